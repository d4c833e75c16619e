#include "platform/reports/reportdataset.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

QString TReportDataSet::FieldText(const QString &FieldName) const
{
    return ReportValueText(FieldValue(FieldName));
}

void TReportRows::AddColumn(const QString &Name, TFieldType DataType)
{
    Columns_.append({Name, DataType});
    for (auto &row : Rows_)
        row.resize(Columns_.size());
}

void TReportRows::AppendRow(QVector<QVariant> Values)
{
    Values.resize(Columns_.size());
    Rows_.append(std::move(Values));
}

int TReportRows::ColumnIndex(const QString &FieldName) const
{
    for (int i = 0; i < Columns_.size(); ++i)
        if (Columns_[i].Name.compare(FieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TReportRows::FieldValue(const QString &FieldName) const
{
    const int c = ColumnIndex(FieldName);
    if (c < 0 || Current_ < 0 || Current_ >= Rows_.size())
        return {};
    return Rows_[Current_][c];
}

TFieldType TReportRows::FieldType(const QString &FieldName) const
{
    const int c = ColumnIndex(FieldName);
    return c < 0 ? ftUnknown : Columns_[c].DataType;
}

QString ReportValueText(const QVariant &Value)
{
    if (!Value.isValid() || Value.isNull())
        return {};
    switch (Value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = Value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QDate:
        return Value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
    case QMetaType::Float: {
        QString s = QString::number(Value.toDouble(), 'g', 15);
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    default:
        return Value.toString();
    }
}

namespace {

QString FormatSection(const QString &Section, double Value)
{
    int begin = -1, end = -1;
    for (int i = 0; i < Section.size(); ++i) {
        const QChar c = Section[i];
        if (c == u'#' || c == u'0' || ((c == u',' || c == u'.') && begin >= 0)) {
            if (begin < 0)
                begin = i;
            end = i;
        }
    }
    if (begin < 0)
        return Section;
    const QString prefix = Section.left(begin);
    const QString suffix = Section.mid(end + 1);
    const QString core = Section.mid(begin, end - begin + 1);
    const bool thousands = core.contains(u',');
    const int point = int(core.indexOf(u'.'));
    const QString intPart = point < 0 ? core : core.left(point);
    const QString decPart = point < 0 ? QString() : core.mid(point + 1);
    const int minInt = int(intPart.count(u'0'));
    const int maxDec = int(decPart.count(u'0') + decPart.count(u'#'));
    const int minDec = int(decPart.count(u'0'));

    QString digits = QString::number(std::fabs(Value), 'f', maxDec);
    QString whole = digits, frac;
    if (const int dot = int(digits.indexOf(u'.')); dot >= 0) {
        whole = digits.left(dot);
        frac = digits.mid(dot + 1);
    }
    while (frac.size() > minDec && frac.endsWith(u'0'))
        frac.chop(1);
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (thousands)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, u'.');
    QString out = prefix + whole;
    if (!frac.isEmpty())
        out += u',' + frac;
    return out + suffix;
}

} // namespace

QString FormatReportNumber(const QString &Mask, double Value)
{
    const QStringList sections = Mask.split(u';');
    if (Value < 0 && sections.size() > 1)
        return FormatSection(sections[1], Value);
    QString s = FormatSection(sections[0], Value);
    // A negative that rounds to zero prints without its sign.
    if (Value < 0 && std::any_of(s.begin(), s.end(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        s.prepend(u'-');
    return s;
}
