#pragma once
// The bank list on the host database with its demo banks, the library attached, and a
// second session that sees only what the windows committed.
#include "core/session/core_session.h"

#include "banking/u_banco.h"
#include "banking/u_banco_detalhe.h"
#include "banking/u_config_boleto.h"
#include "banking/u_tipocodbar.h"
#include "platform/data/dbtables.h"
#include "platform/ui/dbctrls.h"
#include "fixture/scripted_dialogs.h"

class BancosFixture : public Synced {
protected:
    void SetUp() override
    {
        Synced::SetUp();
        Db.Session()->Commit();
        Fora = Db.OpenSecond();
        L = CreateForm<TF_Banco>(nullptr);
        L->Show();
        D = L->F_Banco_Detalhe;
        Trace.clear();
    }
    void TearDown() override
    {
        L->Free();
        Fora.reset();
        Synced::TearDown();
    }

    // What another session sees: only what was committed.
    QVariant DeFora(const QString &Sql)
    {
        const SqlResult r = Fora->Execute(Sql);
        return r.Rows.isEmpty() ? QVariant() : r.Rows[0].value(0);
    }
    qint64 ContaDeFora(const QString &Sql) { return DeFora(Sql).toLongLong(); }
    TField *CampoBanco(const char *Campo) const { return L->Q_Banco->FieldByName(QString::fromLatin1(Campo)); }
    // Opens the detail of an existing bank and runs Acao in it.
    void AlteraBanco(int Codigo, const std::function<void()> &Acao)
    {
        ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), Codigo));
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [Acao](TForm *) { Acao(); });
        L->B_Altera->Click();
    }

    ScriptedDialogs dialogs;
    std::shared_ptr<OracleSqliteConnection> Fora;
    TF_Banco *L = nullptr;
    TF_Banco_Detalhe *D = nullptr;
};
