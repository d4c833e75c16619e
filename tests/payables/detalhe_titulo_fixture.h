#pragma once
// The detail window opened from the list as the list opens it (new, change, view), with
// readers of its controls' settings and of the stored title row.
#include "titulo_pagar_fixture.h"

#include "fixture/texto_inteiro.h"
#include "platform/ui/menus.h"

#include <functional>

enum class Como {
    Altera,
    Novo,
    Visualiza
};

// One setting of one control after the show: E enabled, R read-only, V visible, T page tab
// shown, I the origin item of that stored value enabled, C colour.
struct Esperado {
    const char *Controle;
    char Propriedade;
    int Valor;
};

class DetalheTitulo : public TituloPagarFixture {
protected:
    TF_Titulo_Pagar_Detalhe *D() const { return L->F_Titulo_Pagar_Detalhe; }
    // The list with titles of every state.
    void AbreTodos()
    {
        Abre();
        L->CheckBox2->SetChecked(true);
        L->CheckBox3->SetChecked(true);
        L->B_Pesquisa->Click();
    }
    // Opens the detail as the list does, runs Acao in it and closes it dropping any change.
    void AbreDetalhe(qint64 Chave, Como Modo, const std::function<void()> &Acao)
    {
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *f) {
            Acao();
            if (Q()->State() != dsBrowse || Q()->UpdatesPending())
                Q()->CancelUpdates();
            f->SetModalResult(mrCancel);
        });
        if (Modo == Como::Novo) {
            L->B_Novo->Click();
            return;
        }
        Posiciona(Chave);
        if (Modo == Como::Visualiza) {
            D()->AtivaOuDesativa = false;
            D()->ShowModal();
        } else {
            L->B_AlteraClick(L->B_Altera);
        }
    }
    int Le(const Esperado &e) const
    {
        if (e.Propriedade == 'I')
            return D()->RG_Origem->ItemEnabled(D()->IndiceValorOrigem(QString::fromLatin1(e.Controle)));
        TComponent *c = D()->FindComponent(QString::fromLatin1(e.Controle));
        if (auto *m = dynamic_cast<TMenuItem *>(c))
            return e.Propriedade == 'E' ? m->Enabled() : m->Visible();
        auto *ctl = dynamic_cast<TControl *>(c);
        if (!ctl) {
            ADD_FAILURE() << "no control " << e.Controle;
            return -1;
        }
        switch (e.Propriedade) {
        case 'E': return ctl->Enabled();
        case 'V': return ctl->Visible();
        case 'C': return ctl->Color();
        case 'T': return dynamic_cast<TTabSheet *>(ctl)->TabVisible();
        case 'R':
            if (auto *ed = dynamic_cast<TCustomEdit *>(ctl))
                return ed->ReadOnly();
            if (auto *rg = dynamic_cast<TDBRadioGroup *>(ctl))
                return rg->ReadOnly();
            break;
        default: break;
        }
        ADD_FAILURE() << "cannot read " << e.Propriedade << " of " << e.Controle;
        return -1;
    }
    // The stored row as text, column by column, from another session; Sem: a column left
    // out.
    QStringList LinhaArmazenada(qint64 Chave, const QString &Sem = QString())
    {
        const SqlResult r = Fora->Execute(
            QStringLiteral("SELECT * FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(Chave));
        QStringList l;
        const QVector<QVariant> linha = r.Rows.value(0);
        for (int i = 0; i < linha.size(); ++i) {
            if (!Sem.isEmpty() && r.Columns.value(i).Name.compare(Sem, Qt::CaseInsensitive) == 0)
                continue;
            const QVariant &v = linha[i];
            l << QStringLiteral("%1:%2").arg(v.typeName() ? v.typeName() : "null", v.toString());
        }
        return l;
    }
    int Conta(const QString &Sql) { return VistoDeFora(Sql).toInt(); }
    // The window as the user gets it on open: at its declared size, its pages inside it.
    // What is measured and photographed after this is what the user sees.
    void ConfereTamanhoAberto() const
    {
        EXPECT_EQ(D()->width(), 1008);
        EXPECT_EQ(D()->height(), 574);
        const QString fora = ForaDaJanela(D()->PageControl1->Widget());
        EXPECT_TRUE(fora.isEmpty()) << "PageControl1 " << fora.toStdString();
    }
};
