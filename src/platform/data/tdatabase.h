#pragma once
// The named database connection component. Queries find it by DatabaseName (any case)
// through the session. It either adopts a connection the host opened (Handle: no
// login, no connect routine, never closed by us) or logs in by itself through the
// driver registered for DriverName, and then runs AfterConnect.
#include "sqlconnection.h"
#include "tstrings.h"
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TDataSet;
class TParams;
class TQuery;
class TDatabase;

// Gives a prepared query back to its database, closed, when the caller is done with it.
struct TPreparedQueryReturn {
    QPointer<TDatabase> Database;
    void operator()(TQuery *q) const;
};
using TPreparedQuery = std::unique_ptr<TQuery, TPreparedQueryReturn>;

class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject *owner = nullptr);
    ~TDatabase() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    // Unique in the session, without regard to case.
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString &name);
    QString DriverName() const { return driverName_; }
    void SetDriverName(const QString &name);
    // name=value connection parameters; may change only while not connected.
    TStrings *const Params;
    bool LoginPrompt = false; // never prompts: the parameters hold the login

    // Adopt the host's open connection (null detaches). Attaching neither logs in nor
    // runs AfterConnect; closing or detaching never closes the host's connection.
    SqlConnection *Handle() const { return handle_; }
    void SetHandle(SqlConnection *handle);

    bool Connected() const { return handle_ || own_; }
    void SetConnected(bool v) { v ? Open() : Close(); }
    // Own login through the driver of DriverName, then AfterConnect. A failing
    // AfterConnect closes the new connection again and raises.
    void Open();
    // Closes every data set on this database, then the own connection (rolling back
    // what it did not commit) or drops the attached handle.
    void Close();
    void CloseDataSets();

    // The connection in use; raises EDatabaseError when not connected.
    SqlConnection *Connection() const;

    std::function<void(TDatabase *)> BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    // The session is always inside a transaction (Oracle); StartTransaction marks the
    // start of the unit that Commit or Rollback ends. Both end all pending work of the
    // session, the host's included.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

    // A statement run again and again with new values (a look-up per row): the query is
    // made once per text and kept on this session, with its parameters found once; the
    // caller binds every parameter, opens and reads it, and gives it back by letting go
    // of it. A text in use is handed out once more as a query of its own.
    TPreparedQuery PreparedQuery(const QString &sql);

    // One statement with optional parameters; gives the rows affected.
    qint64 Execute(const QString &sql, const TParams *params = nullptr);
    // Applies the cached updates of the data sets in one transaction and commits; on a
    // failure rolls back and raises, every cache kept.
    void ApplyUpdates(const std::vector<TDataSet *> &dataSets);

    int DataSetCount() const;
    TDataSet *DataSets(int index) const;

    using ConnectionFactory = std::function<std::shared_ptr<SqlConnection>(const TDatabase &)>;
    // Who opens a connection when a database of this driver logs in by itself. The
    // Qt Sql drivers are there by default for "ORACLE" (QOCI) and "ODBC" (QODBC); the
    // embedded host replaces "ORACLE" with its own database.
    static void RegisterDriver(const QString &driverName, ConnectionFactory factory);
    static ConnectionFactory Driver(const QString &driverName);

private:
    friend class TQuery;
    void addDataSet(TDataSet *ds);
    void removeDataSet(TDataSet *ds);
    [[noreturn]] void error(const QString &message) const;
    QString databaseName_, driverName_ = QStringLiteral("ORACLE");
    SqlConnection *handle_ = nullptr;
    std::shared_ptr<SqlConnection> own_;
    bool inTransaction_ = false;
    std::vector<QPointer<TDataSet>> dataSets_;
    friend struct TPreparedQueryReturn;
    std::unordered_multimap<QString, std::unique_ptr<TQuery>> prepared_; // free ones, by text
};

// The databases of the process by name.
class TSession {
public:
    TDatabase *FindDatabase(const QString &name) const; // without regard to case
    QStringList DatabaseNames() const;

private:
    friend class TDatabase;
    std::vector<TDatabase *> databases_;
};

TSession *Session();
