#pragma once
// The bank records of the host database edited through a cached-updates query, as the
// bank list and its detail window do, with the user's rights set per test and the
// statements the library sent kept from the session's trace.
#include "core/session/core_session.h"

#include "platform/data/dbtables.h"
#include "platform/data/tupdatesql.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "fixture/scripted_dialogs.h"

#include <memory>

// The bank list's query with its update statements, cached updates on.
inline void MontaQueryBanco(TQuery *Q, TUpdateSQL *U)
{
    Q->SetName(QStringLiteral("Q_Banco"));
    Q->SetDatabaseName(QStringLiteral("Data_Base"));
    Q->SQL->Add(QStringLiteral("SELECT CODIGO_BANCO, NOME, LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO"));
    Q->SQL->Add(QStringLiteral("ORDER BY CODIGO_BANCO"));
    U->InsertSQL->Add(QStringLiteral("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR) "
                                     "VALUES (:CODIGO_BANCO, :NOME, :LEIAUTE_PAGFOR)"));
    U->ModifySQL->Add(QStringLiteral("UPDATE KORVA_FIN.BANCO SET CODIGO_BANCO = :CODIGO_BANCO, "
                                     "NOME = :NOME, LEIAUTE_PAGFOR = :LEIAUTE_PAGFOR "
                                     "WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    U->DeleteSQL->Add(QStringLiteral("DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    Q->SetCachedUpdates(true);
    Q->SetUpdateObject(U);
}

class BancoFixture : public Synced {
protected:
    void SetUp() override
    {
        Synced::SetUp();
        // The windows are tried on the four banks of the first demo batches (and a new 745):
        // the other demo banks go.
        Exec(QStringLiteral(
            "DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO IN (33, 41, 104, 275, 356, 399, 409, 637, 745, 756)"));
        // The hand-over is made permanent so that another session can be opened now and
        // look at what the windows commit.
        Db.Session()->Commit();
        Fora = Db.OpenSecond();
        Q = std::make_unique<TQuery>();
        U = std::make_unique<TUpdateSQL>();
        MontaQueryBanco(Q.get(), U.get());
        Q->Open();
        Trace.clear();
    }
    void TearDown() override
    {
        Q.reset();
        U.reset();
        Fora.reset();
        Synced::TearDown();
    }

    // The session user's rights row (committed, as the host's administration would).
    void Direitos(int NoInsert, int NoUpdate, int NoDelete)
    {
        DireitosUsuario(NoInsert, NoUpdate, NoDelete);
        Trace.clear();
    }

    // How many times the rights were asked since the trace was last cleared.
    int LeiturasDeDireitos() const
    {
        int n = 0;
        for (const QString &s : Trace)
            n += s.contains(QLatin1String("get_NO_UPDATE"), Qt::CaseInsensitive);
        return n;
    }

    // What another session sees: only what was committed.
    qint64 BancosVistosDeFora(const QString &Where)
    {
        return Fora->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE ") + Where)
            .Rows[0][0]
            .toLongLong();
    }
    qint64 Bancos(const QString &Where)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE ") + Where);
    }

    TField *Campo(const char *Nome) const { return Q->FieldByName(QString::fromLatin1(Nome)); }

    ScriptedDialogs dialogs;
    std::shared_ptr<OracleSqliteConnection> Fora;
    std::unique_ptr<TQuery> Q;
    std::unique_ptr<TUpdateSQL> U;
};

// The controls a bank detail window lays out over the edited query, for both generations.
template <class Base>
class TF_BancoDetalheT : public Base {
public:
    explicit TF_BancoDetalheT(TComponent *AOwner) : Base(AOwner)
    {
        this->SetName(QStringLiteral("F_Banco_Detalhe"));
        DS_Banco = new TDataSource(this);
        DS_Banco->SetName(QStringLiteral("DS_Banco"));
        E_Nome = new TDBEdit(this);
        E_Nome->SetName(QStringLiteral("E_Nome"));
        E_Nome->SetParent(this);
        E_Nome->SetDataSource(DS_Banco);
        E_Nome->SetDataField(QStringLiteral("NOME"));
        E_Leiaute = new TEdit(this);
        E_Leiaute->SetName(QStringLiteral("E_Leiaute"));
        E_Leiaute->SetParent(this);
        Grid_Agencias = new TDBGrid(this);
        Grid_Agencias->SetName(QStringLiteral("Grid_Agencias"));
        Grid_Agencias->SetParent(this);
        B_Extra = new TSpeedButton(this);
        B_Extra->SetName(QStringLiteral("B_Extra"));
        B_Extra->SetParent(this->ToolBar1);
        this->FirstTabField = E_Nome;
    }
    void Edita(TQuery *Q) { DS_Banco->SetDataSet(Q); }

    TDataSource *DS_Banco;
    TDBEdit *E_Nome;
    TEdit *E_Leiaute;
    TDBGrid *Grid_Agencias;
    TSpeedButton *B_Extra;
};
