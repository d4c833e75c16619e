#include "platform/reports/reportsource.h"

int TDataSetReportSource::RecordCount() const
{
    return DataSet_ && DataSet_->Active() ? DataSet_->RecordCount() : 0;
}

void TDataSetReportSource::MoveTo(int Index)
{
    if (RecordCount() > 0 && DataSet_->RecNo() != Index + 1)
        DataSet_->SetRecNo(Index + 1);
}

int TDataSetReportSource::CurrentIndex() const
{
    return DataSet_ ? DataSet_->RecNo() - 1 : -1;
}

bool TDataSetReportSource::HasField(const QString &FieldName) const
{
    return DataSet_ && DataSet_->FindField(FieldName);
}

QVariant TDataSetReportSource::FieldValue(const QString &FieldName) const
{
    TField *f = DataSet_ ? DataSet_->FindField(FieldName) : nullptr;
    return f && RecordCount() > 0 ? f->Value() : QVariant();
}

TFieldType TDataSetReportSource::FieldType(const QString &FieldName) const
{
    TField *f = DataSet_ ? DataSet_->FindField(FieldName) : nullptr;
    return f ? f->DataType() : ftUnknown;
}

QString TDataSetReportSource::FieldText(const QString &FieldName) const
{
    TField *f = DataSet_ ? DataSet_->FindField(FieldName) : nullptr;
    return f && RecordCount() > 0 ? f->DisplayText() : QString();
}
