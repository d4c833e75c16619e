#pragma once
// The session on a real database through Qt Sql: Oracle by QOCI or ODBC by QODBC,
// chosen by the database component's driver name. Statements go to the server as
// written (Oracle SQL), with named binds.
#include "platform/data/sqlconnection.h"
#include <QSqlDatabase>
#include <memory>

class TStrings;

class QtSqlConnection : public SqlConnection {
public:
    // qtDriver: "QOCI", "QODBC" (or any Qt driver, such as "QSQLITE" for a local file).
    QtSqlConnection(const QString &qtDriver, const QString &databaseName, const QString &userName,
                    const QString &password, const QString &hostName = QString(), int port = -1);
    ~QtSqlConnection() override;

    void Commit() override;
    void Rollback() override;
    QString DriverName() const override;

protected:
    SqlResult DoExecute(const QString &sql, const QVector<SqlParam> &params) override;

private:
    void begin();
    QString connectionName_;
};

// Opens the connection for a database component's driver ("ORACLE" or "ODBC") from its
// parameters: "SERVER NAME" (the TNS name or ODBC data source), "USER NAME",
// "PASSWORD"; "HOST NAME" and "PORT" when given; "QT DRIVER" overrides the Qt driver.
std::unique_ptr<SqlConnection> OpenQtSqlConnection(const QString &driverName, const TStrings &params);
