/*
 * Writes one changed record back by running the insert, modify or delete statement kept for that
 * kind of change. Apply picks the statement, ParamsFor fills its parameters from the data set's
 * current record, and the number of affected rows decides whether the change counts as done. The
 * statement lists belong to this object, while the data set is only referred to.
 */
#include "tupdatesql.h"
#include "tdatabase.h"
#include "platform/exceptions.h"

TUpdateSQL::TUpdateSQL(QObject *owner)
    : QObject(owner), InsertSQL(new TStrings), ModifySQL(new TStrings), DeleteSQL(new TStrings)
{}

TUpdateSQL::~TUpdateSQL()
{
    // The data set may have been given another update object since, whose link must stay.
    if (dataSet_ && dataSet_->updateObject_ == this)
        dataSet_->updateObject_ = nullptr;
    delete InsertSQL;
    delete ModifySQL;
    delete DeleteSQL;
}

TStrings *TUpdateSQL::SQL(TUpdateKind kind) const
{
    switch (kind) {
    case ukInsert: return InsertSQL;
    case ukDelete: return DeleteSQL;
    case ukModify: break;
    }
    return ModifySQL;
}

static QString kindName(TUpdateKind kind)
{
    switch (kind) {
    case ukInsert: return QStringLiteral("insert");
    case ukDelete: return QStringLiteral("delete");
    case ukModify: break;
    }
    return QStringLiteral("modify");
}

QVector<SqlParam> TUpdateSQL::ParamsFor(TUpdateKind kind) const
{
    QVector<SqlParam> out;
    if (!dataSet_)
        return out;
    // Names come from the statement, values from the fields. In "update T set ID = :ID where ID =
    // :OLD_ID" both read field ID: the first binds its current value, the second the value before
    // the edit, which still finds the row. Each bind keeps the full name used in the text.
    for (const QString &name : SqlParamNames(SQL(kind)->Joined())) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QString fieldName = old ? name.mid(4) : name;
        TField *f = dataSet_->FindField(fieldName);
        // The field is used right after this, so the code relies on DatabaseError not returning.
        if (!f)
            dataSet_->DatabaseError(QStringLiteral("Field '%1' not found (parameter '%2' of the %3 statement)")
                                        .arg(fieldName, name, kindName(kind)));
        out.append(SqlParam{name, f->DataType(), old ? f->OldValue() : f->Value()});
    }
    return out;
}

// The first word after blanks and comments.
static QString firstWord(const QString &sql)
{
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            // Stops at the line break, which the next round skips as a blank.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            // The search starts after the opening mark, so its star cannot also close the comment.
            // An unclosed comment runs to the end and gives an empty word.
            const int e = sql.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
        ++j;
    // Upper case lets Apply compare keywords directly: a comment line followed by "begin" yields
    // BEGIN.
    return sql.mid(i, j - i).toUpper();
}

void TUpdateSQL::Apply(TUpdateKind kind)
{
    // Without a data set there is none to raise the error through, so it is thrown here under this
    // object's own name.
    if (!dataSet_)
        throw EDatabaseError(QStringLiteral("%1: no data set to apply").arg(objectName()));
    const QString sql = SQL(kind)->Joined();
    if (sql.trimmed().isEmpty())
        dataSet_->DatabaseError(QStringLiteral("No SQL statement available to %1 the record").arg(kindName(kind)));
    TDatabase *db = dataSet_->Database();
    if (!db)
        dataSet_->DatabaseError(QStringLiteral("No database to apply the changes"));
    const SqlResult r = db->Connection()->Execute(sql, ParamsFor(kind));
    const QString word = firstWord(sql);
    // A plain statement must hit exactly one row: 0 means its condition no longer finds the
    // record, 2 that it matches too many. A PL/SQL block, starting with BEGIN or DECLARE, is
    // exempt from the count. The statement has already run at this point, and raising does not
    // undo it here.
    if (word != QLatin1String("BEGIN") && word != QLatin1String("DECLARE") && r.RowsAffected != 1)
        dataSet_->DatabaseError(QStringLiteral("Update failed: %1 rows affected by the %2 statement instead of one")
                                    .arg(r.RowsAffected)
                                    .arg(kindName(kind)));
}
