#pragma once
// A data set (TQuery, ...) as the rows of a report. Moving to a row moves the data
// set's cursor, so band handlers that read the query see the row being printed.
#include "platform/data/tdataset.h"
#include "platform/reports/reportdataset.h"

class TDataSetReportSource : public TReportDataSet {
public:
    explicit TDataSetReportSource(TDataSet *DataSet) : DataSet_(DataSet) {}
    TDataSet *DataSet() const { return DataSet_; }

    int RecordCount() const override;
    void MoveTo(int Index) override;
    int CurrentIndex() const override;
    bool HasField(const QString &FieldName) const override;
    QVariant FieldValue(const QString &FieldName) const override;
    TFieldType FieldType(const QString &FieldName) const override;
    QString FieldText(const QString &FieldName) const override;

private:
    TDataSet *DataSet_;
};
