#include "platform/ui/fonts.h"

namespace {

struct Stand {
    const char *Windows;
    const char *Here;
};
// Liberation Sans has Arial's widths; MS Sans Serif and Tahoma were drawn to the same
// average width at 8 points, so the layouts' captions keep their room.
constexpr Stand kStands[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},  {"MS Shell Dlg 2", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},        {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},     {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},   {"Courier", "Liberation Mono"},
};

} // namespace

QString CompatibleFamily(const QString &Family)
{
    for (const Stand &s : kStands)
        if (Family.compare(QLatin1String(s.Windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.Here);
    return Family;
}

int WindowsPixelSize(int Points)
{
    return (Points * 96 + 36) / 72;
}

QFont WindowsFont(const QString &Family, int Points, bool Bold)
{
    InstallFontSubstitutes();
    QFont f(CompatibleFamily(Family));
    f.setPixelSize(WindowsPixelSize(Points));
    f.setBold(Bold);
    return f;
}

void InstallFontSubstitutes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const Stand &s : kStands)
        QFont::insertSubstitution(QString::fromLatin1(s.Windows), QString::fromLatin1(s.Here));
}
