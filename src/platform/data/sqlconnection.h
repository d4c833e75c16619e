#pragma once
// One database session, as the host hands it over ("the host's database handle").
// The data sets (TDatabase, TQuery, ...) talk only to this interface; behind it is
// either the embedded SQLite stand-in that speaks the host's Oracle dialect
// (sqlite/oracle_sqlite.h) or a Qt Sql connection to a real Oracle.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class SqlRowStore;
class SqlBlockPool;

// Field and parameter data types, named as the data layer's users know them.
enum TFieldType {
    ftUnknown,
    ftString,
    ftFixedChar,
    ftSmallint,
    ftInteger,
    ftWord,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,
    ftBlob,
    ftGraphic
};

// Values travel as QVariant: a null QVariant is SQL NULL; text QString; whole numbers
// qint64; other numbers double; dates QDateTime; blobs QByteArray.
struct SqlParam {
    QString Name; // without the colon
    TFieldType DataType = ftUnknown;
    QVariant Value;
};

struct SqlColumn {
    QString Name; // as the statement names it (alias), case kept
    TFieldType DataType = ftUnknown;
    int Size = 0; // text width where the declared type gives one
};

struct SqlResult {
    QVector<SqlColumn> Columns; // empty when the statement returns no rows
    QVector<QVector<QVariant>> Rows;
    qint64 RowsAffected = 0;
};

// What a trace sees of one statement: the text as sent and its parameters' names
// and types. Values are kept only for parameters whose name does not suggest a secret.
struct SqlTraceEntry {
    QString Sql;
    QVector<SqlParam> Params; // Value is cleared for PASSWORD / SENHA / SECRET names
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // Runs one statement written in Oracle SQL (an anonymous block counts as one).
    // Named parameters ":NAME" are matched to params without regard to case.
    // Failures raise EDatabaseError with the database's own text; the session stays usable.
    SqlResult Execute(const QString &sql, const QVector<SqlParam> &params = {});
    // The same, with the rows written into a column store instead of Rows (which stays
    // empty): no QVariant is made per value. The trace sees the same statement.
    SqlResult Execute(const QString &sql, const QVector<SqlParam> &params, SqlRowStore &rows);
    // The blocks this session's stores reuse from one open to the next.
    const std::shared_ptr<SqlBlockPool> &BlockPool();

    // Oracle session semantics: work is always inside a transaction.
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual QString DriverName() const = 0;

    // Trace sink; empty by default. Tests install one to see which statements ran.
    std::function<void(const SqlTraceEntry &)> OnTrace;

protected:
    virtual SqlResult DoExecute(const QString &sql, const QVector<SqlParam> &params) = 0;
    // By default the rows of DoExecute copied over; a connection that can do better fills
    // the store as it steps.
    virtual SqlResult DoExecuteInto(const QString &sql, const QVector<SqlParam> &params, SqlRowStore &rows);

private:
    void trace(const QString &sql, const QVector<SqlParam> &params);
    std::shared_ptr<SqlBlockPool> pool_;
};

// Parameter names of a statement in order of first appearance, without colons;
// names inside string literals, quoted names and comments are not parameters, nor is "::".
QStringList SqlParamNames(const QString &sql);
