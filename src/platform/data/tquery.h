#pragma once
// A data set filled by one statement of Oracle SQL on a named database. The SQL is
// kept as lines; its ":NAME" parameters are derived from the text (without regard to
// case, never inside strings or comments) and always travel as named binds.
#include "tdataset.h"
#include "tparams.h"
#include "tstrings.h"
#include <QPointer>

class TDatabase;
class TDataSource;
class TDataLink;

class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject *owner = nullptr);
    ~TQuery() override;

    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString &name);
    // The database of that name in the session (null when there is none).
    TDatabase *Database() const override;

    // Changing the text closes the query and, with ParamCheck, derives the parameters
    // again, keeping the values of parameters whose name stays.
    TStrings *const SQL;
    TParams *const Params;
    bool ParamCheck() const { return paramCheck_; }
    void SetParamCheck(bool v) { paramCheck_ = v; }
    TParam *ParamByName(const QString &name) const { return Params->ParamByName(name); }
    int ParamCount() const { return Params->Count(); }

    void Prepare();
    void UnPrepare() { prepared_ = false; }
    bool Prepared() const { return prepared_; }
    // Runs a statement that returns no rows (or whose rows are not wanted).
    void ExecSQL();
    qint64 RowsAffected() const { return rowsAffected_; }
    // The text as sent (lines joined by line breaks).
    QString Text() const { return SQL->Joined(); }

    // Master-detail: before opening, and whenever the master moves to another record,
    // parameters take the value of the master's field of the same name.
    TDataSource *DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource *source);

protected:
    void InternalOpen(QVector<SqlColumn> &columns, SqlRowStore &rows) override;
    void InternalClose() override;
    void MasterChanged() override;

private:
    class MasterLink;
    SqlConnection *connection();
    QVector<SqlParam> boundParams();
    bool paramsFromMaster();
    void sqlChanged();
    QString databaseName_;
    bool paramCheck_ = true;
    bool prepared_ = false;
    qint64 rowsAffected_ = -1;
    TDataSource *dataSource_ = nullptr;
    std::unique_ptr<MasterLink> masterLink_;
    QPointer<TDatabase> openedOn_;
};
