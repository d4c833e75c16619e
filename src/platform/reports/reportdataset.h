#pragma once
// What a band report reads of its data: a row provider with random access to rows
// (every row of an open query is in memory), so that a group footer can print with
// the values of the group's last row. A query adapter implements it over TQuery;
// TReportRows holds rows of its own.
#include "platform/data/sqlconnection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TReportDataSet {
public:
    virtual ~TReportDataSet() = default;
    virtual int RecordCount() const = 0;
    // Makes row Index (0-based) the current one; handlers of the bands read it.
    virtual void MoveTo(int Index) = 0;
    virtual int CurrentIndex() const = 0;
    virtual bool HasField(const QString &FieldName) const = 0;
    virtual QVariant FieldValue(const QString &FieldName) const = 0;
    virtual TFieldType FieldType(const QString &FieldName) const = 0;
    // The field's display text; by default the value in the library's formats.
    virtual QString FieldText(const QString &FieldName) const;

    bool IsEmpty() const { return RecordCount() == 0; }
};

// Rows held by the report itself (and by tests): named, typed columns.
class TReportRows : public TReportDataSet {
public:
    struct Column {
        QString Name;
        TFieldType DataType = ftString;
    };
    TReportRows() = default;
    explicit TReportRows(QVector<Column> Columns) : Columns_(std::move(Columns)) {}

    void AddColumn(const QString &Name, TFieldType DataType);
    void AppendRow(QVector<QVariant> Values);
    void Clear()
    {
        Rows_.clear();
        Current_ = 0;
    }

    int RecordCount() const override { return int(Rows_.size()); }
    void MoveTo(int Index) override { Current_ = Index; }
    int CurrentIndex() const override { return Current_; }
    bool HasField(const QString &FieldName) const override { return ColumnIndex(FieldName) >= 0; }
    QVariant FieldValue(const QString &FieldName) const override;
    TFieldType FieldType(const QString &FieldName) const override;

private:
    int ColumnIndex(const QString &FieldName) const;
    QVector<Column> Columns_;
    QVector<QVector<QVariant>> Rows_;
    int Current_ = 0;
};

// A value as the library shows it (the workstation's formats): dates dd/mm/yyyy with
// the time when it has one, numbers with the decimal comma, null as empty text.
QString ReportValueText(const QVariant &Value);
