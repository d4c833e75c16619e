#pragma once
// A new payment-method record of the title on a paying bank, shown as the window shows it,
// and a walk of modality choices checked after each step.
#include "payables/modalidades_fixture.h"

#include "paymethod/regras_modalidade.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

#include <map>
#include <optional>

// One choice and what the tab shows after it.
struct Passo {
    const char *Modalidade;
    std::optional<int> Fgts;                           // PAGAMENTO_FGTS set before the choice
    QStringList Paginas;                               // the pages whose tabs are offered, in order
    const char *Ativa;                                 // the active page (null: not checked)
    std::map<const char *, bool> Visiveis = {};        // panels and fields: shown?
    std::map<const char *, bool> Habilitados = {};     // enabled?
    std::map<const char *, QString> Legendas = {};     // captions (labels and page tabs)
    std::map<const char *, const char *> Valores = {}; // record columns after (nullptr: null)
};

class RegrasModalidade : public ModalidadesFixture {
protected:
    // A new record of the title on the paying bank, shown as the window shows it.
    void NovoRegistro(int Banco, const QString &Leiaute, const std::function<void()> &Acao)
    {
        if (!Leiaute.isEmpty())
            Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = %2")
                       .arg(Leiaute)
                       .arg(Banco));
        NaPagina(kTitulo, [&] {
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
                Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(Banco);
                M()->DBEdit2Exit(M()->DBEdit2);
                Acao();
                if (QM()->State() != dsBrowse)
                    QM()->Cancel();
                f->SetModalResult(mrCancel);
            });
            D()->SpeedButton1->Click();
        });
    }
    // The user picks an entry of a modality list by its text.
    void Escolhe(const char *Lista, const QString &Texto)
    {
        auto *l = dynamic_cast<TDBComboBox *>(C(Lista));
        ASSERT_NE(l, nullptr) << Lista;
        const int i = l->Items().indexOf(Texto);
        ASSERT_GE(i, 0) << Texto.toStdString();
        // As the user picks it: the list stores its text, then its change runs.
        l->SetItemIndex(i);
        Q_EMIT l->activated(i);
    }
    TComponent *C(const char *Nome) const { return M()->Controle(QString::fromLatin1(Nome)); }
    QStringList PaginasOferecidas(const char *Paginas) const
    {
        auto *p = dynamic_cast<TPageControl *>(C(Paginas));
        QStringList l;
        for (int i = 0; i < p->PageCount(); ++i)
            if (p->Pages(i)->TabVisible())
                l << p->Pages(i)->Name();
        return l;
    }
    void Percorre(const char *Paginas, const std::vector<Passo> &Passos)
    {
        for (const Passo &p : Passos) {
            SCOPED_TRACE(p.Modalidade);
            if (p.Fgts)
                Registro("PAGAMENTO_FGTS")->SetAsString(QString::number(*p.Fgts));
            Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(p.Modalidade));
            M()->AplicaModalidade();
            EXPECT_EQ(PaginasOferecidas(Paginas), p.Paginas);
            if (p.Ativa) {
                EXPECT_EQ(dynamic_cast<TPageControl *>(C(Paginas))->ActivePage()->Name(), QString::fromLatin1(p.Ativa));
            }
            for (const auto &[nome, visivel] : p.Visiveis)
                EXPECT_EQ(static_cast<TControl *>(C(nome))->Visible(), visivel) << nome;
            for (const auto &[nome, habilitado] : p.Habilitados)
                EXPECT_EQ(static_cast<TControl *>(C(nome))->Enabled(), habilitado) << nome;
            for (const auto &[nome, legenda] : p.Legendas)
                EXPECT_EQ(static_cast<TControl *>(C(nome))->Caption(), legenda) << nome;
            for (const auto &[coluna, valor] : p.Valores) {
                if (valor) {
                    EXPECT_EQ(Registro(coluna)->AsString(), QString::fromUtf8(valor)) << coluna;
                } else {
                    EXPECT_TRUE(Registro(coluna)->IsNull())
                        << coluna << " = " << Registro(coluna)->AsString().toStdString();
                }
            }
        }
    }
    bool Item(const char *Grupo, int i) const { return dynamic_cast<TRadioGroupBase *>(C(Grupo))->ItemEnabled(i); }
};
