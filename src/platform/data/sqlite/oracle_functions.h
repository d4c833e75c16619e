#pragma once
// Oracle's functions on the SQLite handle, and the glue between them and the session.
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_value;
class OracleSqliteConnection;

// Values of dates produced by functions carry this subtype, so TO_CHAR can tell them
// from numbers; stored dates are told apart by their column's declared type.
constexpr unsigned kOracleDateSubtype = 'D';

void RegisterOracleFunctions(sqlite3 *db, OracleSqliteConnection *conn);

// Implemented by the connection.
qint64 OracleNextVal(OracleSqliteConnection *conn, const QString &sequence);
qint64 OracleCurrVal(OracleSqliteConnection *conn, const QString &sequence);
QVariant OracleCallRoutine(OracleSqliteConnection *conn, const QString &name, const QVector<QVariant> &args);
// SQLite's error (result code and message) as the Oracle error a caller of the host expects.
QString OracleErrorText(int rc, const QString &message);
// The handle's last error so: a failure of its file (locked, full, read-only, not a
// database) names the file and the system's cause.
QString OracleErrorText(sqlite3 *db, int rc);
// Runs SQL without results on a handle; SQLite's error raised as EDatabaseError.
void OracleExec(sqlite3 *db, const char *sql);

// Oracle's rounding of a NUMBER: half away from zero at the given decimals, reading the
// value as the decimal it was written as (2.675 -> 2.68).
double OracleRound(double v, int decimals);
