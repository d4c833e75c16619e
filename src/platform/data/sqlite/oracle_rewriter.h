#pragma once
// Turns one Oracle statement into what SQLite runs. Works on tokens only, so literals,
// quoted names and comments are never touched.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

struct OracleStatement {
    enum Kind {
        Query,
        Dml,
        Ddl,
        Block,
        NoOp,
        Commit,
        Rollback,
        Call,
        CreateSequence,
        DropSequence,
        AlterSession
    };
    Kind kind = Dml;
    QString sql;            // SQLite text; parameters are ?1, ?2 ... in ParamNames order
    QStringList paramNames; // unique, first spelling kept
    QStringList
        paramColumns;      // per parameter: upper-case column it is compared with/stored in, or "" ("#3": 3rd column)
    QStringList tables;    // stored table names the statement names (upper case)
    QStringList itemHints; // select items: "D" a date, "C:NAME" a column, "P:n" a parameter, "" unknown
    bool writes = false;   // needs the write transaction before it runs
    QString preSql;        // run first (CREATE OR REPLACE VIEW drops the old one)
    // Call: routine name; sql (if not empty) evaluates its arguments.
    QString routine;
    // Sequences: name, start, step. AlterSession: the parameter and its value.
    QString name;
    qint64 start = 1, step = 1;
    QString value;
    QStringList blockStatements; // Block: the statements in order
};

struct OracleRewriteContext {
    std::function<bool(const QString &upperName)> isRoutine;
    std::function<bool(const QString &upperName)> isTable;
};

// Known schemas of the host; a name qualified by one of these is a stored table or routine.
bool IsOracleSchema(const QString &upperName);

// Throws EDatabaseError for what the stand-in cannot run (an unregistered routine, a
// ROWNUM it cannot place, a malformed block).
OracleStatement RewriteOracle(const QString &sql, const OracleRewriteContext &ctx);

// Splits a script into statements: ';' ends one; a block runs to its END; a line with
// only "/" also ends one.
QStringList SplitOracleScript(const QString &script);
