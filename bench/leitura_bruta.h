#pragma once
// The floor of a benchmark that opens an Oracle statement: the same statement, rewritten
// by the dialect, stepped raw through sqlite3 on a connection of its own with the
// dialect's functions and the host's routines registered, its values bound as the dialect
// binds them, inside one read transaction, touching every column of every row.
#include "medidas.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/sqlite/oracle_functions.h"
#include "platform/data/sqlite/oracle_rewriter.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "platform/data/sqlite/oracle_values.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cstdint>
#include <sqlite3.h>

class LeitorBruto {
public:
    // `session` is the session the window reads through: the routines run on it, as they
    // do when the window's statement calls them.
    LeitorBruto(const QString &file, OracleSqliteConnection *session) : session_(session)
    {
        // Without SQLite's mutex, as the session opens: a lock per value is no part of the floor.
        sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        RegisterOracleFunctions(db_, session);
        auto routines = session->Routines();
        ctx_.isRoutine = [routines](const QString &n) { return routines && routines->Contains(n); };
        ctx_.isTable = [db = db_](const QString &n) { return TabelaExiste(db, n); };
    }
    ~LeitorBruto() { sqlite3_close(db_); }
    LeitorBruto(const LeitorBruto &) = delete;
    LeitorBruto &operator=(const LeitorBruto &) = delete;

    struct Leitura {
        std::int64_t Linhas = 0;
        std::int64_t Bytes = 0; // of every column of every row, as sqlite3 hands them over
        double Ms = 0;          // prepare, bind and step, in the transaction
        QString Erro;
        double BytesPorLinha() const { return Linhas ? double(Bytes) / double(Linhas) : 0; }
    };

    Leitura Le(const QString &oracleSql, const QVector<SqlParam> &params)
    {
        Leitura r;
        const OracleStatement st = RewriteOracle(oracleSql, ctx_);
        const QByteArray sql = st.sql.toUtf8();
        QElapsedTimer clock;
        clock.start();
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *q = nullptr;
        if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &q, nullptr) != SQLITE_OK) {
            r.Erro = QString::fromUtf8(sqlite3_errmsg(db_));
        } else {
            for (int i = 0; i < st.paramNames.size(); ++i)
                Liga(q, i + 1, Valor(params, st.paramNames[i]));
            r.Linhas = PassaLinhasBrutas(q, r.Bytes);
        }
        sqlite3_finalize(q);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        r.Ms = double(clock.nsecsElapsed()) / 1e6;
        return r;
    }

private:
    static const SqlParam *Valor(const QVector<SqlParam> &params, const QString &name)
    {
        for (const SqlParam &p : params)
            if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &p;
        return nullptr;
    }

    // As the dialect binds: dates as day numbers, numbers as numbers, an empty text as
    // null, a text for a date or number parameter converted with the session's formats.
    void Liga(sqlite3_stmt *q, int i, const SqlParam *p)
    {
        using namespace OracleValues;
        if (!p || p->Value.isNull()) {
            sqlite3_bind_null(q, i);
            return;
        }
        const QVariant &v = p->Value;
        switch (v.typeId()) {
        case QMetaType::QDate:
            sqlite3_bind_double(q, i, DaysFromDateTime(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC)));
            return;
        case QMetaType::QDateTime: sqlite3_bind_double(q, i, DaysFromDateTime(v.toDateTime())); return;
        case QMetaType::Bool: sqlite3_bind_int(q, i, v.toBool() ? 1 : 0); return;
        case QMetaType::Int:
        case QMetaType::LongLong: sqlite3_bind_int64(q, i, v.toLongLong()); return;
        case QMetaType::Double: sqlite3_bind_double(q, i, v.toDouble()); return;
        default: break;
        }
        const QString s = v.toString();
        const bool data = p->DataType == ftDate || p->DataType == ftDateTime;
        const bool numero = p->DataType == ftFloat || p->DataType == ftInteger || p->DataType == ftCurrency;
        if (s.trimmed().isEmpty()) {
            sqlite3_bind_null(q, i);
        } else if (data) {
            const auto d = ParseDate(s, session_->Nls().DateFormat, true);
            d ? sqlite3_bind_double(q, i, *d) : sqlite3_bind_null(q, i);
        } else if (numero) {
            const auto d = ParseNumber(s, session_->Nls());
            d ? sqlite3_bind_double(q, i, *d) : sqlite3_bind_null(q, i);
        } else {
            const QByteArray u = s.toUtf8();
            sqlite3_bind_text(q, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
    }

    OracleSqliteConnection *session_;
    sqlite3 *db_ = nullptr;
    OracleRewriteContext ctx_;
};
