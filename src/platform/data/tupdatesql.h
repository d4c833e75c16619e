#pragma once
// The statements that write a data set's changes back: InsertSQL, ModifySQL and
// DeleteSQL, whose parameters are the record's fields (":FIELD", the value as edited)
// and their values as read (":OLD_FIELD").
#include "tdataset.h"
#include "tstrings.h"
#include <QObject>

class TUpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit TUpdateSQL(QObject *owner = nullptr);
    ~TUpdateSQL() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    TStrings *const InsertSQL;
    TStrings *const ModifySQL;
    TStrings *const DeleteSQL;
    TStrings *SQL(TUpdateKind kind) const;

    // Set by the data set's SetUpdateObject.
    TDataSet *DataSet() const { return dataSet_; }

    // The parameters the statement of this kind gets from the record being applied.
    QVector<SqlParam> ParamsFor(TUpdateKind kind) const;
    // Runs the statement of this kind for the record being applied. A plain statement
    // must touch exactly one row ("Update failed" otherwise: the row was changed or
    // removed meanwhile); an anonymous block is trusted.
    void Apply(TUpdateKind kind);

private:
    friend class TDataSet;
    TDataSet *dataSet_ = nullptr;
};
