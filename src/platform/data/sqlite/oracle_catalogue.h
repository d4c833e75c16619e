#pragma once
// Oracle's column dictionary on the embedded database: ALL_TAB_COLUMNS answers from the
// file's own tables and views, so a column list or a name check reads what the schema
// really holds.
struct sqlite3;

// Creates the session's dictionary view; raises EDatabaseError when SQLite refuses it.
void CreateOracleCatalogue(sqlite3 *db);
