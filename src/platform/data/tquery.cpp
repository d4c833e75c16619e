/*
 * Runs one SQL statement on a named database, either as an open row set or through ExecSQL.
 * Editing the SQL lines first closes the query and then rebuilds the parameters from the new text.
 * Both ways of running take the text, get a connected database, copy the master's field values
 * into the parameters and only then build the binds. A link to the data source reports master
 * changes, and MasterChanged reopens the query when a parameter really differs.
 */
#include "tquery.h"
#include "dbvalue.h"
#include "rowstore.h"
#include "tdatabase.h"
#include "tdatasource.h"
#include "platform/exceptions.h"

// Forwards the master's notifications to the query that owns this link. Several may arrive for one
// move of the master, which costs little because MasterChanged compares values before it reopens.
class TQuery::MasterLink : public TDataLink {
public:
    explicit MasterLink(TQuery *q) : query(q) {}
    TQuery *query;

protected:
    void ActiveChanged() override { query->MasterChanged(); }
    void DataSetChanged() override { query->MasterChanged(); }
    void DataSetScrolled() override { query->MasterChanged(); }
    void RecordChanged(TField *field) override
    {
        // Typing in the master changes nothing until it is posted.
        if (!field)
            query->MasterChanged();
    }
};

TQuery::TQuery(QObject *owner) : TDataSet(owner), SQL(new TStrings), Params(new TParams)
{
    SQL->OnChange = [this] { sqlChanged(); };
    // TStrings calls this before it touches its lines, so an error raised by Close leaves the text
    // unchanged.
    SQL->OnChanging = [this] {
        // A new text means a new statement: the old rows go.
        Close();
    };
}

TQuery::~TQuery()
{
    // The link goes first, so no notice from the master can reach the query while it is being
    // taken apart.
    masterLink_.reset();
    if (openedOn_)
        openedOn_->removeDataSet(this);
    // The base destructor must not call back into a half-destroyed query.
    SQL->OnChange = nullptr;
    SQL->OnChanging = nullptr;
    delete SQL;
    delete Params;
}

void TQuery::SetDatabaseName(const QString &name)
{
    // Compared before CheckInactive, so setting the same name again is accepted on an open query
    // too.
    if (name == databaseName_)
        return;
    CheckInactive();
    databaseName_ = name;
    prepared_ = false;
}

TDatabase *TQuery::Database() const
{
    return Session()->FindDatabase(databaseName_);
}

void TQuery::sqlChanged()
{
    prepared_ = false;
    if (paramCheck_)
        Params->ParseSQL(SQL->Joined());
}

SqlConnection *TQuery::connection()
{
    TDatabase *db = Database();
    if (!db)
        DatabaseError(QStringLiteral("Database '%1' not found").arg(databaseName_));
    if (!db->Connected())
        db->Open();
    return db->Connection();
}

void TQuery::Prepare()
{
    // The text is only checked for being there and the database opened if needed; the statement
    // itself is not handed to the connection here.
    if (SQL->Count() == 0 || SQL->Joined().trimmed().isEmpty())
        DatabaseError(QStringLiteral("No SQL statement available"));
    connection();
    prepared_ = true;
}

QVector<SqlParam> TQuery::boundParams()
{
    Params->OwnerName = objectName();
    return Params->ToSqlParams(objectName());
}

void TQuery::ExecSQL()
{
    CheckInactive();
    const QString text = SQL->Joined();
    if (text.trimmed().isEmpty())
        DatabaseError(QStringLiteral("No SQL statement available"));
    SqlConnection *c = connection();
    // Must come before boundParams, which raises for a parameter that only the master would have
    // filled.
    paramsFromMaster();
    rowsAffected_ = c->Execute(text, boundParams()).RowsAffected;
}

// Copies the master's fields into the parameters of the same name and tells whether one of them
// changed. If the master moves from DEPT 10 to DEPT 20 the result is true; moving to another
// record of DEPT 10 gives false. Parameters without such a field keep their values.
bool TQuery::paramsFromMaster()
{
    TDataSet *master = dataSource_ ? dataSource_->DataSet() : nullptr;
    if (!master || !master->Active())
        return false;
    bool changed = false;
    for (int i = 0; i < Params->Count(); ++i) {
        TParam *p = Params->Items(i);
        if (TField *f = master->FindField(p->Name())) {
            // Null is compared on its own, so a step between null and a value counts as a change
            // whatever Same answers.
            if (!p->Bound() || p->DataType() != f->DataType() || !dbvalue::Same(p->Value(), f->Value()) ||
                p->IsNull() != f->IsNull())
                changed = true;
            p->AssignField(f);
        }
    }
    return changed;
}

void TQuery::InternalOpen(QVector<SqlColumn> &columns, SqlRowStore &rows)
{
    const QString text = SQL->Joined();
    if (text.trimmed().isEmpty())
        DatabaseError(QStringLiteral("No SQL statement available"));
    SqlConnection *c = connection();
    paramsFromMaster();
    // The store needs the connection's pool before Execute starts to fill it.
    rows.SetPool(c->BlockPool());
    SqlResult r = c->Execute(text, boundParams(), rows);
    columns = std::move(r.Columns);
    rowsAffected_ = r.RowsAffected;
    prepared_ = true;
    // The database is remembered so that closing signs off from the one signed on to, without
    // looking the name up again.
    openedOn_ = Database();
    if (openedOn_)
        openedOn_->addDataSet(this);
}

void TQuery::InternalClose()
{
    if (openedOn_)
        openedOn_->removeDataSet(this);
    openedOn_ = nullptr;
}

void TQuery::SetDataSource(TDataSource *source)
{
    if (source == dataSource_)
        return;
    // A query that is its own master would reopen itself on its own changes.
    if (source && source->DataSet() == this)
        DatabaseError(QStringLiteral("Circular datalinks are not allowed"));
    dataSource_ = source;
    masterLink_.reset();
    if (source) {
        masterLink_ = std::make_unique<MasterLink>(this);
        masterLink_->SetDataSource(source);
    }
}

void TQuery::MasterChanged()
{
    if (!Active() || !dataSource_)
        return;
    TDataSet *master = dataSource_->DataSet();
    if (!master || !master->Active())
        return;
    // Without this test each notice would run the statement again and lose the detail's current
    // position.
    if (!paramsFromMaster())
        return;
    // The detail follows the master's record: same statement, the master's values.
    Close();
    Open();
}
