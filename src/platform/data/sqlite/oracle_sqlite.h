#pragma once
// The embedded stand-in for the host's Oracle database: one SQLite file that runs the
// Oracle statements of the system unchanged (see oracle_rewriter.h for what is taught).
#include "../sqlconnection.h"
#include "oracle_values.h"
#include <QHash>
#include <exception>

class OracleSession;
struct sqlite3;

// A stored routine of the host (function or procedure), written in C++.
// Procedures return a null QVariant.
using OracleRoutine = std::function<QVariant(OracleSession &session, const QVector<QVariant> &args)>;

// The host's stored routines by full name ("KORVA.PKG_KORVA.GET_EMPRESA"), any case.
// The host fills it; the data layer only looks names up.
class OracleRoutines {
public:
    void Register(const QString &name, OracleRoutine routine);
    const OracleRoutine *Find(const QString &name) const;
    bool Contains(const QString &name) const { return Find(name) != nullptr; }
    QStringList Names() const;

private:
    QHash<QString, OracleRoutine> routines_;
};

// What a routine sees of the session that called it: the same connection (its
// transaction) and the session's package state.
class OracleSession {
public:
    virtual ~OracleSession() = default;
    virtual SqlResult Run(const QString &sql, const QVector<SqlParam> &params = {}) = 0;
    // Package variables of this session (e.g. the company PKG_KORVA.SET_EMPRESA chose).
    QHash<QString, QVariant> Variables;
    virtual QString UserName() const = 0;
    virtual OracleValues::Nls &Nls() = 0;
};

struct OracleSqliteOptions {
    QString User = QStringLiteral("KORVA");   // what USER returns
    qint64 Uid = 100;                         // what UID returns
    std::shared_ptr<OracleRoutines> Routines; // shared by the host's connections
    int BusyTimeoutMs = 5000;                 // wait for another session's commit
};

class OracleSqliteConnection : public SqlConnection, public OracleSession {
public:
    OracleSqliteConnection(const QString &file, const OracleSqliteOptions &options);
    ~OracleSqliteConnection() override;

    void Commit() override;
    void Rollback() override;
    QString DriverName() const override { return QStringLiteral("ORACLE-SQLITE"); }

    SqlResult Run(const QString &sql, const QVector<SqlParam> &params = {}) override { return DoExecute(sql, params); }
    QString UserName() const override { return options_.User; }
    qint64 Uid() const { return options_.Uid; }
    OracleValues::Nls &Nls() override { return nls_; }

    // Runs a script of statements (schema files): ';' or a "/" line ends each.
    void ExecuteScript(const QString &script);
    bool InTransaction() const;
    std::shared_ptr<OracleRoutines> Routines() const { return options_.Routines; }

    struct Impl;

protected:
    SqlResult DoExecute(const QString &sql, const QVector<SqlParam> &params) override;
    SqlResult DoExecuteInto(const QString &sql, const QVector<SqlParam> &params, SqlRowStore &rows) override;

private:
    friend qint64 OracleNextVal(OracleSqliteConnection *, const QString &);
    friend qint64 OracleCurrVal(OracleSqliteConnection *, const QString &);
    OracleSqliteOptions options_;
    OracleValues::Nls nls_;
    std::unique_ptr<Impl> d;
};

// Opens (creating when absent) the database file. Raises EDatabaseError when it cannot,
// naming the file and the system's cause.
std::shared_ptr<OracleSqliteConnection> OpenOracleSqlite(const QString &file, const OracleSqliteOptions &options = {});

// Why SQLite refused a file (an open, a read, a write), in Portuguese: a read-only file
// system where the file (Arquivo, else the handle's), a side file or its folder is on one,
// else the system's error where there was one, else the kind of failure.
QString CausaSqlite(sqlite3 *Db, int Codigo, const QString &Arquivo = {});
// The kind of failure a result code tells, in Portuguese.
QString CausaCodigo(int Codigo);

// Refusals told by more than one part of the embedded database and its routines, in the
// words of Oracle's Brazilian messages: the code a caller looks for, the object named.
QString OraComandoInvalido();                        // ORA-00900
QString OraNumeroInvalido();                         // ORA-01722
QString OraLiteralForaDoFormato();                   // ORA-01861
QString OraNaoDeclarado(const QString &Nome);        // ORA-06550: PLS-00201
QString OraArgumentosErrados(const QString &Rotina); // ORA-06550: PLS-00306
// ORA-06512: a routine that failed inside the C++ library, with what failed in Portuguese.
QString OraRotinaFalhou(const QString &Rotina, const std::exception &Falha);
