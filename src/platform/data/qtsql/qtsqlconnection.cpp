/*
 * Runs statements on a database through a named entry in Qt's connection registry. The object
 * keeps just the name and fetches a handle when it needs one, because no handle may be alive when
 * the entry is removed. The constructor opens the session and starts a transaction, Commit and
 * Rollback each start the next one, and the destructor rolls back what was not committed.
 * DoExecute binds by name and copies the rows into its result, which then no longer depends on the
 * query.
 */
#include "qtsqlconnection.h"
#include "platform/data/dbvalue.h"
#include "platform/data/tstrings.h"
#include "platform/exceptions.h"
#include <QAtomicInt>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

// Prefers the database's own message; Qt's general text serves when there is none.
static QString errorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t;
}

// Dates, times and date-times share ftDateTime, as QDateTime is the one storage form for them.
static TFieldType fieldTypeOf(const QSqlField &f)
{
    switch (f.metaType().id()) {
    case QMetaType::QString: return ftString;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort: return ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float: return ftFloat;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return ftDateTime;
    case QMetaType::QByteArray: return ftBlob;
    case QMetaType::Bool: return ftBoolean;
    default: return ftUnknown;
    }
}

static QVariant bindValue(const SqlParam &p)
{
    if (p.Value.isNull()) {
        // A typed null, so the driver binds the right kind.
        switch (p.DataType) {
        // The integer kinds share a 64-bit null, matching the qint64 storage form; types not
        // listed, ftBoolean among them, get a text null.
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint: return QVariant(QMetaType(QMetaType::LongLong));
        case ftFloat:
        case ftCurrency:
        case ftBCD: return QVariant(QMetaType(QMetaType::Double));
        case ftDate:
        case ftTime:
        case ftDateTime: return QVariant(QMetaType(QMetaType::QDateTime));
        case ftBlob:
        case ftGraphic: return QVariant(QMetaType(QMetaType::QByteArray));
        default: return QVariant(QMetaType(QMetaType::QString));
        }
    }
    return p.Value;
}

QtSqlConnection::QtSqlConnection(const QString &qtDriver, const QString &databaseName, const QString &userName,
                                 const QString &password, const QString &hostName, int port)
{
    static QAtomicInt counter;
    // Qt replaces an existing entry of the same name, so each object draws a new number: korva-0,
    // korva-1 and so on.
    connectionName_ = QStringLiteral("korva-%1").arg(counter.fetchAndAddRelaxed(1));
    if (!QSqlDatabase::isDriverAvailable(qtDriver))
        throw EDatabaseError(QStringLiteral("O driver %1 do Qt Sql não está instalado").arg(qtDriver));
    QSqlDatabase db = QSqlDatabase::addDatabase(qtDriver, connectionName_);
    db.setDatabaseName(databaseName);
    db.setUserName(userName);
    db.setPassword(password);
    if (!hostName.isEmpty())
        db.setHostName(hostName);
    if (port > 0)
        db.setPort(port);
    // Asks the driver for numbers as doubles, one of the storage forms, rather than as
    // high-precision text.
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open()) {
        // The message is read while the handle still exists; the handle is then cleared so that
        // removeDatabase finds the entry unused. The removal belongs here because the destructor
        // does not run when the constructor throws.
        const QString msg = errorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw EDatabaseError(msg);
    }
    begin();
}

QtSqlConnection::~QtSqlConnection()
{
    {
        // The inner block ends this handle's life before removeDatabase. Passing false keeps
        // database() from reopening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) {
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

void QtSqlConnection::begin()
{
    // Oracle's session is always inside a transaction: no autocommit.
    QSqlDatabase::database(connectionName_, false).transaction();
}

void QtSqlConnection::Commit()
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    // A false result without an error, as from a driver with no transaction support, is let
    // through.
    if (!db.commit() && db.lastError().isValid())
        throw EDatabaseError(errorText(db.lastError()));
    begin();
}

void QtSqlConnection::Rollback()
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (!db.rollback() && db.lastError().isValid())
        throw EDatabaseError(errorText(db.lastError()));
    begin();
}

QString QtSqlConnection::DriverName() const
{
    return QSqlDatabase::database(connectionName_, false).driverName();
}

SqlResult QtSqlConnection::DoExecute(const QString &sql, const QVector<SqlParam> &params)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    QSqlQuery q(db);
    // Must be set before exec; it spares the driver from caching rows, and the loop below only
    // moves forward.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw EDatabaseError(errorText(q.lastError()));
    // Bind under the spelling the statement uses; parameters match in any case.
    for (const QString &name : SqlParamNames(sql)) {
        const SqlParam *found = nullptr;
        for (const SqlParam &p : params)
            if (p.Name.compare(name, Qt::CaseInsensitive) == 0) {
                // The first match wins. Parameters the statement does not name are ignored, but a
                // name without a value stops it before it runs.
                found = &p;
                break;
            }
        if (!found)
            throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(name));
        q.bindValue(QLatin1Char(':') + name, bindValue(*found));
    }
    if (!q.exec())
        throw EDatabaseError(errorText(q.lastError()));
    SqlResult result;
    if (q.isSelect()) {
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        result.Columns.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QSqlField f = rec.field(i);
            // Qt reports an unknown length as -1, which is stored as 0.
            result.Columns.append(SqlColumn{f.name(), fieldTypeOf(f), f.length() > 0 ? f.length() : 0});
        }
        while (q.next()) {
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = dbvalue::Coerce(q.value(i), ftUnknown);
            result.Rows.append(std::move(row));
        }
    } else {
        // Qt gives -1 when the driver cannot tell the number of rows.
        result.RowsAffected = q.numRowsAffected();
    }
    return result;
}

std::unique_ptr<SqlConnection> OpenQtSqlConnection(const QString &driverName, const TStrings &params)
{
    QString qtDriver = params.Values(QStringLiteral("QT DRIVER"));
    // Without an override, ODBC in any letter case selects QODBC and every other name falls to
    // QOCI.
    if (qtDriver.isEmpty())
        qtDriver = driverName.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("QODBC")
                                                                                       : QStringLiteral("QOCI");
    // A port that is not a number becomes -1, which the constructor does not pass on, so the
    // driver's default stands.
    bool portOk = false;
    int port = params.Values(QStringLiteral("PORT")).toInt(&portOk);
    return std::make_unique<QtSqlConnection>(
        qtDriver, params.Values(QStringLiteral("SERVER NAME")), params.Values(QStringLiteral("USER NAME")),
        params.Values(QStringLiteral("PASSWORD")), params.Values(QStringLiteral("HOST NAME")), portOk ? port : -1);
}
