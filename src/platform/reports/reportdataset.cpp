#include "platform/reports/reportdataset.h"

#include "platform/data/formatsettings.h"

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
    case QMetaType::QDateTime: return DateTimeToStr(Value.toDateTime());
    case QMetaType::QDate: return DateToStr(Value.toDate().startOfDay());
    case QMetaType::Double:
    case QMetaType::Float: return FloatToStr(Value.toDouble());
    default: return Value.toString();
    }
}
