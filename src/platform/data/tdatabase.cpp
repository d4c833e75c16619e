/*
 * Connects named databases and runs statements and transactions on them. A database enters the
 * session's list when made and leaves it when destroyed; Open takes a factory from the driver
 * table and keeps the connection in own_, while SetHandle puts a borrowed one in handle_, which
 * Connection prefers. Close shuts the data sets before the connection goes. Prepared queries
 * travel between the caller and prepared_, which holds them only while nobody uses them.
 */
#include "tdatabase.h"
#include "qtsql/qtsqlconnection.h"
#include "tdataset.h"
#include "tparams.h"
#include "tquery.h"
#include "platform/exceptions.h"
#include <QHash>
#include <algorithm>

TSession *Session()
{
    static TSession session;
    return &session;
}

TDatabase *TSession::FindDatabase(const QString &name) const
{
    // An empty name finds nothing, so several databases may be left unnamed without counting as
    // duplicates in SetDatabaseName.
    if (name.isEmpty())
        return nullptr;
    for (TDatabase *db : databases_)
        if (db->DatabaseName().compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

QStringList TSession::DatabaseNames() const
{
    QStringList out;
    for (TDatabase *db : databases_)
        if (!db->DatabaseName().isEmpty())
            out.append(db->DatabaseName());
    return out;
}

static QHash<QString, TDatabase::ConnectionFactory> &drivers()
{
    // Made on the first call, so a driver may be registered while other static objects are still
    // being built.
    static QHash<QString, TDatabase::ConnectionFactory> map;
    return map;
}

void TDatabase::RegisterDriver(const QString &driverName, ConnectionFactory factory)
{
    // Registering a name again replaces its factory. An empty factory removes the entry, after
    // which Driver falls back to the built-in ones for ORACLE and ODBC.
    if (factory)
        drivers().emplace(driverName.toUpper(), std::move(factory));
    else
        drivers().remove(driverName.toUpper());
}

TDatabase::ConnectionFactory TDatabase::Driver(const QString &driverName)
{
    const QString key = driverName.toUpper();
    auto it = drivers().constFind(key);
    if (it != drivers().constEnd())
        return *it;
    if (key == QLatin1String("ORACLE") || key == QLatin1String("ODBC"))
        return [key](const TDatabase &db) -> std::shared_ptr<SqlConnection> {
            return OpenQtSqlConnection(key, *db.Params);
        };
    return {};
}

TDatabase::TDatabase(QObject *owner) : QObject(owner), Params(new TStrings)
{
    Session()->databases_.push_back(this);
    // Every change of the parameters comes through here first, so they cannot drift from the
    // connection opened with them.
    Params->OnChanging = [this] {
        if (Connected())
            error(QStringLiteral("Cannot perform this operation on an open database"));
    };
}

TDatabase::~TDatabase()
{
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; the connection goes away with us anyway.
    }
    auto &dbs = Session()->databases_;
    dbs.erase(std::remove(dbs.begin(), dbs.end(), this), dbs.end());
    delete Params;
}

void TDatabase::error(const QString &message) const
{
    const QString name = objectName().isEmpty() ? databaseName_ : objectName();
    throw EDatabaseError(name.isEmpty() ? message : name + QStringLiteral(": ") + message);
}

void TDatabase::SetDatabaseName(const QString &name)
{
    // Compared with case, so a change of case alone goes through; the search below then finds this
    // same database, which is no duplicate.
    if (name.compare(databaseName_, Qt::CaseSensitive) == 0)
        return;
    if (Connected())
        error(QStringLiteral("Cannot perform this operation on an open database"));
    TDatabase *other = Session()->FindDatabase(name);
    if (other && other != this)
        error(QStringLiteral("Duplicate database name '%1'").arg(name));
    databaseName_ = name;
}

void TDatabase::SetDriverName(const QString &name)
{
    if (Connected())
        error(QStringLiteral("Cannot perform this operation on an open database"));
    driverName_ = name;
}

void TDatabase::SetHandle(SqlConnection *handle)
{
    // Setting the handle already in use changes nothing. Null goes on to Close, which also ends a
    // connection of our own.
    if (handle == handle_ && handle)
        return;
    if (Connected())
        Close();
    handle_ = handle;
    inTransaction_ = false;
}

void TDatabase::Open()
{
    if (Connected())
        return;
    // Runs before the driver is looked up, so the handler can still set the driver name and the
    // parameters.
    if (BeforeConnect)
        BeforeConnect(this);
    ConnectionFactory factory = Driver(driverName_);
    if (!factory)
        error(QStringLiteral("Driver '%1' is not available").arg(driverName_));
    std::shared_ptr<SqlConnection> conn = factory(*this);
    if (!conn)
        error(QStringLiteral("Driver '%1' gave no connection").arg(driverName_));
    // Stored before AfterConnect runs, since the handler needs Connected and Connection to work
    // for its own statements.
    own_ = std::move(conn);
    inTransaction_ = false;
    try {
        if (AfterConnect)
            AfterConnect(this);
    } catch (...) {
        // Half-configured sessions (no role, no company) are not kept.
        CloseDataSets();
        try {
            own_->Rollback();
        } catch (...) {}
        own_.reset();
        throw;
    }
}

void TDatabase::CloseDataSets()
{
    // Walks a copy, so a data set that takes itself off the list while closing does not disturb
    // the loop; one destroyed meanwhile reads as null and is skipped.
    for (const QPointer<TDataSet> &ds : std::vector<QPointer<TDataSet>>(dataSets_))
        if (ds)
            ds->Close();
    std::erase_if(dataSets_, [](const QPointer<TDataSet> &p) { return p.isNull() || !p->Active(); });
}

void TDatabase::Close()
{
    if (!Connected())
        return;
    // The data sets close while the connection still exists. An attached handle is then just
    // dropped: no rollback and no disconnect events, as these belong to our own connection.
    CloseDataSets();
    if (own_) {
        if (BeforeDisconnect)
            BeforeDisconnect(this);
        try {
            own_->Rollback();
        } catch (...) {}
        own_.reset();
        if (AfterDisconnect)
            AfterDisconnect(this);
    }
    handle_ = nullptr;
    inTransaction_ = false;
}

SqlConnection *TDatabase::Connection() const
{
    if (handle_)
        return handle_;
    if (own_)
        return own_.get();
    error(QStringLiteral("Database is not connected"));
}

void TDatabase::StartTransaction()
{
    // Called for its check alone: it raises when not connected. Nothing is sent to the database
    // here.
    Connection();
    if (inTransaction_)
        error(QStringLiteral("A transaction is already active"));
    inTransaction_ = true;
}

void TDatabase::Commit()
{
    SqlConnection *c = Connection();
    // If this raises, inTransaction_ stays set and the unit can still be rolled back.
    c->Commit();
    inTransaction_ = false;
}

void TDatabase::Rollback()
{
    SqlConnection *c = Connection();
    // Cleared first, so that a failing rollback does not leave the database marked as inside a
    // transaction.
    inTransaction_ = false;
    c->Rollback();
}

qint64 TDatabase::Execute(const QString &sql, const TParams *params)
{
    if (!Connected())
        Open();
    QVector<SqlParam> bound;
    if (params)
        bound = params->ToSqlParams(objectName());
    return Connection()->Execute(sql, bound).RowsAffected;
}

void TDatabase::ApplyUpdates(const std::vector<TDataSet *> &dataSets)
{
    // Outside the try: when a transaction is already active this raises without rolling back the
    // work of whoever started it.
    StartTransaction();
    try {
        for (TDataSet *ds : dataSets)
            ds->ApplyUpdates();
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
    // The caches are let go only after the commit has succeeded; a failure before that leaves them
    // to be applied again.
    for (TDataSet *ds : dataSets)
        ds->CommitUpdates();
}

void TDatabase::addDataSet(TDataSet *ds)
{
    for (const auto &p : dataSets_)
        if (p == ds)
            return;
    dataSets_.emplace_back(ds);
}

void TDatabase::removeDataSet(TDataSet *ds)
{
    std::erase_if(dataSets_, [ds](const QPointer<TDataSet> &p) { return p.isNull() || p == ds; });
}

int TDatabase::DataSetCount() const
{
    return int(std::count_if(dataSets_.begin(), dataSets_.end(), [](const auto &p) { return !p.isNull(); }));
}

TDataSet *TDatabase::DataSets(int index) const
{
    // The index counts live data sets: with a destroyed one between A and B, index 1 gives B.
    int i = 0;
    for (const auto &p : dataSets_)
        if (!p.isNull() && i++ == index)
            return p.data();
    error(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TPreparedQuery TDatabase::PreparedQuery(const QString &sql)
{
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) {
        // The query leaves the map while in use, so a second request for the same text makes
        // another. Both may come back, hence the multimap.
        TQuery *q = it->second.release();
        prepared_.erase(it);
        return TPreparedQuery(q, TPreparedQueryReturn{this});
    }
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(databaseName_);
    q->SQL->SetText(sql);
    // The text is kept on the query itself, as the key under which it is given back.
    q->setProperty("korvaPreparedText", sql);
    return TPreparedQuery(q.release(), TPreparedQueryReturn{this});
}

void TPreparedQueryReturn::operator()(TQuery *q) const
{
    // Kept closed, for the next run of the same text; a bounded number of texts.
    constexpr size_t kKeep = 64;
    // Owns the query from here on: if closing fails, the database is gone or renamed, or the store
    // is full, it is deleted on return.
    std::unique_ptr<TQuery> owned(q);
    try {
        q->Close();
    } catch (...) {
        return;
    }
    // The next run binds every parameter again, from nothing, as on a new query.
    for (int i = 0; i < q->ParamCount(); ++i) {
        TParam *p = q->Params->Items(i);
        p->Assign(TParam(p->Name(), ftUnknown, p->ParamType()));
    }
    // The limit counts queries, so two kept for one text take two places.
    if (Database && q->DatabaseName() == Database->DatabaseName() && Database->prepared_.size() < kKeep)
        Database->prepared_.emplace(q->property("korvaPreparedText").toString(), std::move(owned));
}
