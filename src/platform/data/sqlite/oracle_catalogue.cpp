#include "oracle_catalogue.h"
#include "oracle_functions.h"
#include "../../exceptions.h"

#include <sqlite3.h>

#include <QString>

void CreateOracleCatalogue(sqlite3 *db)
{
    // A temporary view is the session's own, never stored in the file: an older file
    // gets it too, and it always follows the tables as they are now. Stored names are
    // "OWNER.TABLE"; Oracle keeps unquoted names in upper case, and so does the view.
    static const char *const sql =
        "CREATE TEMP VIEW IF NOT EXISTS ALL_TAB_COLUMNS AS "
        "SELECT UPPER(SUBSTR(m.name, 1, INSTR(m.name, '.') - 1)) AS OWNER,"
        " UPPER(SUBSTR(m.name, INSTR(m.name, '.') + 1)) AS TABLE_NAME,"
        " UPPER(p.name) AS COLUMN_NAME,"
        " UPPER(CASE WHEN INSTR(p.type, '(') > 0 THEN SUBSTR(p.type, 1, INSTR(p.type, '(') - 1) ELSE p.type END)"
        " AS DATA_TYPE,"
        " p.cid + 1 AS COLUMN_ID,"
        " CASE WHEN p.\"notnull\" = 1 OR p.pk > 0 THEN 'N' ELSE 'Y' END AS NULLABLE"
        " FROM sqlite_schema m JOIN pragma_table_xinfo(m.name) p"
        " WHERE m.type IN ('table', 'view') AND INSTR(m.name, '.') > 1";
    char *err = nullptr;
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err); rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        throw EDatabaseError(QStringLiteral("ORA-00942: não foi possível criar a visão ALL_TAB_COLUMNS (%1)")
                                 .arg(OracleErrorText(rc, msg)));
    }
}
