#include "sqlconnection.h"
#include "sqltokenizer.h"

static bool isSecretName(const QString &name)
{
    static const char *const words[] = {"PASSWORD", "SENHA", "SECRET"};
    for (const char *w : words)
        if (name.contains(QLatin1String(w), Qt::CaseInsensitive)) return true;
    return false;
}

SqlResult SqlConnection::Execute(const QString &sql, const QVector<SqlParam> &params)
{
    if (OnTrace) {
        SqlTraceEntry entry{sql, params};
        for (SqlParam &p : entry.Params)
            if (isSecretName(p.Name)) p.Value = QVariant();
        OnTrace(entry);
    }
    return DoExecute(sql, params);
}

QStringList SqlParamNames(const QString &sql)
{
    QStringList names;
    for (const SqlToken &t : SqlTokenize(sql)) {
        if (t.kind != SqlToken::Param) continue;
        const QString name = sql.mid(t.pos + 1, t.len - 1);
        bool seen = false;
        for (const QString &n : names)
            if (n.compare(name, Qt::CaseInsensitive) == 0) { seen = true; break; }
        if (!seen) names.append(name);
    }
    return names;
}
