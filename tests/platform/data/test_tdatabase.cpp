// The database component: parameters, attaching the host's handle versus its own
// login and connect routine, transactions, and closing its data sets.
#include "data_support.h"
#include "fixture/raises.h"

namespace {

class Database : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Own logins of "ORACLE" open the same embedded file as a new session.
        TDatabase::RegisterDriver("ORACLE", [this](const TDatabase &d) -> std::shared_ptr<SqlConnection> {
            logins << d.Params->Values("USER NAME");
            auto c = fx->OpenSecond();
            c->OnTrace = [this](const SqlTraceEntry &e) { ownTrace.push_back(e.Sql); };
            return c;
        });
    }
    void TearDown() override
    {
        TDatabase::RegisterDriver("ORACLE", nullptr);
        DataTest::TearDown();
    }
    // The connect routine of the data module, in short.
    void connectRoutine(TDatabase *d)
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(d->DatabaseName());
        q->SQL->Add("SELECT :EMPRESA EMPRESA FROM DUAL");
        bool ok = false;
        const double empresa = d->Params->Values("DEFAULT COMPANY").toDouble(&ok);
        q->ParamByName("EMPRESA")->SetAsFloat(ok ? empresa : 1);
        q->ExecSQL();
        ++connects;
    }
    QStringList logins;
    std::vector<QString> ownTrace;
    int connects = 0;
};

TEST_F(Database, ParametersAreNameValueLinesFoundInAnyCaseFirstWins)
{
    TDatabase d;
    d.SetDatabaseName("Data_Anexos");
    d.Params->SetText("SERVER NAME=X\nLANGUAGE=2\nlanguage=3\nPASSWORD=\n");
    EXPECT_EQ(d.Params->Values("Language"), "2");
    EXPECT_EQ(d.Params->Values("server name"), "X");
    EXPECT_EQ(d.Params->Values("PASSWORD"), "");
    EXPECT_EQ(d.Params->Values("DEFAULT COMPANY"), "");
    EXPECT_EQ(d.Params->IndexOfName("PASSWORD"), 3);
    EXPECT_EQ(d.Params->Names(0), "SERVER NAME");
}

TEST_F(Database, AttachingTheHostHandleNeitherLogsInNorRunsTheConnectRoutine)
{
    TDatabase d;
    d.SetDatabaseName("Data_Attach");
    d.AfterConnect = [this](TDatabase *x) { connectRoutine(x); };
    trace.clear();
    d.SetHandle(conn.get());
    EXPECT_TRUE(d.Connected());
    EXPECT_EQ(d.Handle(), conn.get());
    EXPECT_EQ(connects, 0);
    EXPECT_TRUE(logins.isEmpty());
    EXPECT_TRUE(trace.empty());
    // The parameter list is replaced only while detached.
    EXPECT_TRUE(Raises([&] { d.Params->SetText("LANGUAGE=2"); },
                       QStringLiteral("Data_Attach: Cannot perform this operation on an open database")));
    d.SetHandle(nullptr);
    d.Params->SetText("LANGUAGE=2");
    d.SetHandle(conn.get());
    EXPECT_EQ(connects, 0);
    EXPECT_EQ(d.Params->Values("LANGUAGE"), "2");
}

TEST_F(Database, OwnLoginRunsTheConnectRoutineOnItsOwnSession)
{
    TDatabase d;
    d.SetDatabaseName("Data_Anexos");
    d.Params->SetText("SERVER NAME=KORVA\nUSER NAME=financeiro\nPASSWORD=segredo\nDEFAULT COMPANY=3");
    d.AfterConnect = [this](TDatabase *x) { connectRoutine(x); };
    auto q = query("SELECT COUNT(*) N FROM KORVA_FIN.BANCO");
    q->SetDatabaseName("DATA_ANEXOS");
    q->Open(); // a query on a closed database logs it in
    EXPECT_TRUE(d.Connected());
    EXPECT_EQ(d.Handle(), nullptr);
    EXPECT_EQ(logins, QStringList({"financeiro"}));
    EXPECT_EQ(connects, 1);
    ASSERT_EQ(ownTrace.size(), 2u);
    EXPECT_EQ(ownTrace[0], "SELECT :EMPRESA EMPRESA FROM DUAL");
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 3);
    EXPECT_TRUE(trace.empty()); // nothing on the host's session
    d.Close();
    EXPECT_FALSE(q->Active());
    d.Open();
    EXPECT_EQ(connects, 2);
}

TEST_F(Database, AFailingConnectRoutineLeavesNoConnection)
{
    TDatabase d;
    d.SetDatabaseName("Data_Anexos");
    d.AfterConnect = [](TDatabase *) { throw EDatabaseError("ORA-01924: role not granted"); };
    EXPECT_TRUE(Raises([&] { d.Open(); }, QStringLiteral("ORA-01924")));
    EXPECT_FALSE(d.Connected());
    TDatabase e;
    e.SetDatabaseName("Data_Outro");
    e.SetDriverName("SYBASE");
    EXPECT_TRUE(Raises([&] { e.Open(); }, QStringLiteral("Data_Outro: Driver 'SYBASE' is not available")));
}

TEST_F(Database, CloseClosesItsDataSetsButNeverTheHostConnection)
{
    auto a = query("SELECT * FROM KORVA_FIN.BANCO", "Q_A");
    auto b = query("SELECT * FROM KORVA_FIN.AGENCIA", "Q_B");
    a->Open();
    b->Open();
    EXPECT_EQ(db->DataSetCount(), 2);
    b->Close();
    EXPECT_EQ(db->DataSetCount(), 1);
    b->Open();
    conn->Execute("UPDATE KORVA_FIN.BANCO SET NOME = 'pendente' WHERE CODIGO_BANCO = 1");
    db->Close();
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_FALSE(db->Connected());
    EXPECT_EQ(db->DataSetCount(), 0);
    // The host's session goes on, its pending work intact.
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 1").toString(), "pendente");
    a.reset();
    db->SetHandle(conn.get());
    b->Open();
    EXPECT_EQ(db->DataSetCount(), 1);
}

TEST_F(Database, NamesAreUniqueWithoutRegardToCase)
{
    TDatabase other;
    EXPECT_TRUE(
        Raises([&] { other.SetDatabaseName("DATA_BASE"); }, QStringLiteral("Duplicate database name 'DATA_BASE'")));
    EXPECT_EQ(Session()->FindDatabase("data_BASE"), db.get());
    EXPECT_EQ(Session()->FindDatabase("nada"), nullptr);
    db.reset();
    other.SetDatabaseName("DATA_BASE");
    EXPECT_EQ(Session()->FindDatabase("Data_Base"), &other);
}

TEST_F(Database, TransactionsCommitAndRollBackTheSession)
{
    auto other = otherSession();
    other->Rollback(); // its log-in blocks hold the embedded file's one write lock
    auto ativos = [&] {
        const int n = other->Execute("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE ATIVO = 1").Rows[0][0].toInt();
        other->Rollback(); // ends its read, so it neither holds a snapshot nor a lock
        return n;
    };
    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    EXPECT_TRUE(Raises([&] { db->StartTransaction(); }, QStringLiteral("Data_Base: A transaction is already active")));
    TParams p;
    p.CreateParam(ftInteger, "ATIVO")->SetAsInteger(1);
    EXPECT_EQ(db->Execute("UPDATE KORVA_FIN.BANCO SET ATIVO = :ativo", &p), 3);
    EXPECT_EQ(ativos(), 2); // not yet visible to another session
    db->Rollback();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE ATIVO = 1").toInt(), 2);
    db->StartTransaction();
    db->Execute("UPDATE KORVA_FIN.BANCO SET ATIVO = :ativo", &p);
    db->Commit();
    EXPECT_EQ(ativos(), 3);
}

} // namespace
