#pragma once
// The payable-titles window on the demo database handed to the library, with the
// scripted dialogs service, the statements the library sent, and small helpers to add
// titles and read what another session sees.
#include "core/session/core_session.h"

#include "core/u_funcoes_bd.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/data/dbtables.h"
#include "fixture/scripted_dialogs.h"

#include <memory>

class TituloPagarFixture : public Synced {
protected:
    void SetUp() override
    {
        Synced::SetUp();
        Db.Session()->Commit();
        Fora = Db.OpenSecond();
        Params.clear();
        Db.Session()->OnTrace = [this](const SqlTraceEntry &e) {
            Trace << e.Sql;
            QStringList p;
            for (const SqlParam &x : e.Params)
                p << x.Name + QLatin1Char('=') + x.Value.toString();
            Params << p.join(QLatin1Char(';'));
        };
    }
    void TearDown() override
    {
        if (L)
            L->Free();
        L = nullptr;
        F_Titulo_Pagar = nullptr;
        Fora.reset();
        Synced::TearDown();
    }

    // The window made as the export makes it, then shown (the first search opens the list).
    void Abre()
    {
        L = new TF_Titulo_Pagar(nullptr);
        F_Titulo_Pagar = L;
        L->AfterConstruction();
        L->Show();
        Trace.clear();
        Params.clear();
    }
    void Commit(const QString &Sql)
    {
        Exec(Sql);
        Db.Session()->Commit();
    }
    TQuery *Q() const { return L->Q_TituloPagar; }
    TField *Campo(const char *Nome) const { return Q()->FieldByName(QString::fromLatin1(Nome)); }
    // The keys listed, in ascending order.
    QList<qint64> Chaves() const
    {
        QList<qint64> l;
        TField *f = Campo("SEQUENCIAL_TITULO_PAGAR");
        for (int i = 0; i < Q()->RecordCount(); ++i)
            l << f->ValueAt(i).toLongLong();
        std::sort(l.begin(), l.end());
        return l;
    }
    bool Lista(qint64 Chave) const { return Chaves().contains(Chave); }
    void Posiciona(qint64 Chave) { ASSERT_TRUE(Q()->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Chave)); }
    QVariant VistoDeFora(const QString &Sql) { return Fora->Execute(Sql).Rows.value(0).value(0); }
    // The list statement as last sent.
    QString UltimaLista() const
    {
        for (qsizetype i = Trace.size() - 1; i >= 0; --i)
            if (Trace[i].contains(QLatin1String("FROM KORVA_FIN.TITULO_PAGAR T\n")))
                return Trace[i];
        return QString();
    }
    QString ParametrosDaUltimaLista() const
    {
        for (qsizetype i = Trace.size() - 1; i >= 0; --i)
            if (Trace[i].contains(QLatin1String("FROM KORVA_FIN.TITULO_PAGAR T\n")))
                return Params.value(i);
        return QString();
    }

    ScriptedDialogs dialogs;
    std::shared_ptr<OracleSqliteConnection> Fora;
    QStringList Params;
    TF_Titulo_Pagar *L = nullptr;
};
