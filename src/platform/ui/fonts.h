#pragma once
// The windows and reports were drawn in Windows' types at 96 dots an inch. Each family
// they name is shown here in a family with the same advance widths (installed by
// ./korva), at the pixel height Windows gives the point size, so that the widths and
// positions of the layouts hold whatever the screen's resolution.
#include <QFont>
#include <QString>

// The installed family that stands in for a Windows family (the family itself when it
// is none of those).
QString CompatibleFamily(const QString &Family);
// A Windows font: family and points as the layouts give them.
QFont WindowsFont(const QString &Family, int Points, bool Bold = false);
// The pixel height of a point size at 96 dots an inch, rounded as Windows rounds it.
int WindowsPixelSize(int Points);
// Puts the stand-ins in Qt's substitution table (once), for fonts made by name alone.
void InstallFontSubstitutes();
