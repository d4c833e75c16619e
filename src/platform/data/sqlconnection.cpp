#include "sqlconnection.h"
#include "rowstore.h"
#include "sqltokenizer.h"
#include <QSet>
#include <algorithm>

static bool isSecretName(const QString &name)
{
    static const char *const words[] = {"PASSWORD", "SENHA", "SECRET"};
    for (const char *w : words)
        if (name.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}

// "SET ROLE r IDENTIFIED BY pw" (and CREATE/ALTER USER) carries a password that cannot be
// bound: the trace shows it masked.
static QString maskIdentifiedBy(const QString &sql)
{
    if (!sql.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive))
        return sql;
    const QVector<SqlToken> toks = SqlTokenize(sql);
    QString out = sql;
    int state = 0; // 1 after IDENTIFIED, 2 after BY
    for (int k = 0; k < toks.size(); ++k) {
        const SqlToken &t = toks[k];
        if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment)
            continue;
        const QStringView text = SqlTokenText(sql, t);
        if (state == 2) {
            out.replace(t.pos, t.len, QString(t.len, u'*'));
            state = 0;
        } else if (t.kind == SqlToken::Word && text.compare(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive) == 0) {
            state = 1;
        } else if (state == 1 && t.kind == SqlToken::Word &&
                   text.compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0) {
            state = 2;
        } else {
            state = 0;
        }
    }
    return out;
}

void SqlConnection::trace(const QString &sql, const QVector<SqlParam> &params)
{
    if (!OnTrace)
        return;
    SqlTraceEntry entry{maskIdentifiedBy(sql), params};
    for (SqlParam &p : entry.Params)
        if (isSecretName(p.Name))
            p.Value = QVariant();
    OnTrace(entry);
}

SqlResult SqlConnection::Execute(const QString &sql, const QVector<SqlParam> &params)
{
    trace(sql, params);
    return DoExecute(sql, params);
}

SqlResult SqlConnection::Execute(const QString &sql, const QVector<SqlParam> &params, SqlRowStore &rows)
{
    trace(sql, params);
    return DoExecuteInto(sql, params, rows);
}

SqlResult SqlConnection::DoExecuteInto(const QString &sql, const QVector<SqlParam> &params, SqlRowStore &rows)
{
    SqlResult r = DoExecute(sql, params);
    rows.Reset(int(r.Columns.size()));
    for (const QVector<QVariant> &row : std::as_const(r.Rows))
        rows.AppendRow(row);
    r.Rows = {};
    return r;
}

const std::shared_ptr<SqlBlockPool> &SqlConnection::BlockPool()
{
    if (!pool_)
        pool_ = std::make_shared<SqlBlockPool>();
    return pool_;
}

QStringList SqlParamNames(const QString &sql)
{
    // A name seen before is the same name whatever its case. ASCII names are found again
    // through their lower-case spelling, which is what the comparison makes of them; a name
    // with any other character is compared with every name, as a character outside ASCII
    // may fold onto an ASCII letter (the Kelvin sign onto k).
    QStringList names;
    QSet<QString> ascii;      // lower-case spellings of the ASCII names in names
    QList<qsizetype> outside; // where in names the others are
    for (const SqlToken &t : SqlTokenize(sql)) {
        if (t.kind != SqlToken::Param)
            continue;
        const QStringView name = QStringView(sql).mid(t.pos + 1, t.len - 1);
        bool seen = false;
        const bool isAscii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (isAscii) {
            const QString lower = name.toString().toLower();
            seen = ascii.contains(lower);
            for (qsizetype k = 0; k < outside.size() && !seen; ++k)
                seen = names[outside[k]].compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                ascii.insert(lower);
        } else {
            for (const QString &n : std::as_const(names))
                if (n.compare(name, Qt::CaseInsensitive) == 0) {
                    seen = true;
                    break;
                }
            if (!seen)
                outside.append(names.size());
        }
        if (!seen)
            names.append(name.toString());
    }
    return names;
}
