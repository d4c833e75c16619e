// Every page control of the windows shows its tabs whole, whatever pages its data shows:
// each shown tab at its text's width, next to the one before it with no room kept for the
// hidden ones, and, when they do not fit on the bar, the scroll arrows with the current
// tab whole.
#include "payables/modalidades_fixture.h"

#include "banking/u_banco.h"
#include "fixture/captura_tela.h"
#include "fixture/texto_inteiro.h"
#include "forms/c_filtro_global.h"
#include "platform/ui/comctrls.h"

#include <QSet>

namespace {

class AbasInteiras : public ModalidadesJanela {
protected:
    void TearDown() override
    {
        if (Bancos)
            Bancos->Free();
        Bancos = nullptr;
        ModalidadesJanela::TearDown();
    }

    // What the page controls of the window show wrong, as they stand and then with each of
    // their shown pages made current in turn: one line per page control and fault.
    static QStringList Defeitos(TForm *Form, const QString &Caso)
    {
        QStringList d;
        Form->grab();
        int vistos = 0;
        for (QTabWidget *w : Form->findChildren<QTabWidget *>()) {
            auto *p = dynamic_cast<TPageControl *>(w);
            if (!p || !p->isVisibleTo(Form))
                continue;
            ++vistos;
            const auto confere = [&](const QString &como) {
                p->grab();
                const QString falta = FaltaNasAbas(p);
                if (!falta.isEmpty())
                    d << QStringLiteral("%1 %2/%3 (%4): %5").arg(Caso, Form->Name(), p->Name(), como, falta);
            };
            confere(QStringLiteral("as shown"));
            TTabSheet *ativa = p->ActivePage();
            for (int i = 0; i < p->PageCount(); ++i)
                if (p->Pages(i)->TabVisible()) {
                    p->SetActivePage(p->Pages(i));
                    confere(p->Pages(i)->Caption() + QStringLiteral(" current"));
                }
            p->SetActivePage(ativa);
        }
        if (vistos == 0)
            d << QStringLiteral("%1 %2: no page control shown").arg(Caso, Form->Name());
        return d;
    }

    // The same with every page of the control shown.
    static QStringList DefeitosComTodas(TForm *Form, TPageControl *P, const QString &Caso)
    {
        std::vector<bool> antes;
        for (int i = 0; i < P->PageCount(); ++i) {
            antes.push_back(P->Pages(i)->TabVisible());
            P->Pages(i)->SetTabVisible(true);
        }
        QStringList d = Defeitos(Form, Caso + QStringLiteral(" every page shown"));
        for (int i = 0; i < P->PageCount(); ++i)
            P->Pages(i)->SetTabVisible(antes[size_t(i)]);
        return d;
    }

    TF_Banco *Bancos = nullptr;
};

// The title detail on the demo's titles, each showing its own pages: a goods-receipt
// title (its note), the partly paid one, a refused one, a forecast, the conversion's
// destination, an advance (its note page renamed); then every page shown at once.
// tests/ui/screenshot_janelas.sh saves the detail with every page shown, its first and its
// last page current.
TEST_F(AbasInteiras, JanelasScreenshotOfTheTitleDetailsTabsWholeForEachTitle)
{
    AbreTodos();
    struct Caso {
        qint64 Titulo;
        const char *Mostrada; // a page only its data shows
    };
    const Caso casos[] = {{7002, "TabSheet6"}, {7004, nullptr},         {7007, nullptr},
                          {7009, nullptr},     {7304, "tbs_Conversao"}, {7010, "TabSheet6"}};
    QStringList defeitos;
    for (const Caso &c : casos)
        AbreDetalhe(c.Titulo, Como::Altera, [&] {
            if (c.Mostrada) {
                auto *pagina = dynamic_cast<TTabSheet *>(D()->FindComponent(QString::fromLatin1(c.Mostrada)));
                ASSERT_NE(pagina, nullptr) << c.Mostrada;
                EXPECT_TRUE(pagina->TabVisible()) << c.Titulo << " " << c.Mostrada;
            }
            // As the tests' pictures take it, laid out before any show, then shown.
            for (const bool mostrada : {false, true}) {
                if (mostrada)
                    D()->show();
                const QString caso = QString::number(c.Titulo) + (mostrada ? QString() : QStringLiteral(" unshown"));
                defeitos << Defeitos(D(), caso);
                if (c.Titulo == 7304)
                    defeitos << DefeitosComTodas(D(), D()->PageControl1, caso);
            }
            if (c.Titulo != 7304)
                return;
            TPageControl *pc = D()->PageControl1;
            for (int i = 0; i < pc->PageCount(); ++i)
                pc->Pages(i)->SetTabVisible(true);
            for (const int i : {0, pc->PageCount() - 1}) {
                pc->SetActivePageIndex(i);
                SalvaTela(D(), Db.TempDir(), QStringLiteral("janela_abas_todas_%1.png").arg(i));
            }
        });
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

// The payment-method window on a demo record: each bank's tab shown alone, as the window
// shows it for a record of that bank, with its inner pages as they stand and all shown.
TEST_F(AbasInteiras, ThePaymentMethodWindowShowsEveryBankTabAndInnerPageWhole)
{
    QStringList defeitos;
    int abas = 0;
    AbreRegistro(5021, 6021, [&] {
        defeitos << Defeitos(M(), QStringLiteral("record 6021 unshown"));
        M()->show();
        defeitos << Defeitos(M(), QStringLiteral("record 6021"));
        for (const TAbaMontada &a : M()->Abas) {
            for (const TAbaMontada &b : M()->Abas)
                b.Tab->SetTabVisible(&b == &a);
            M()->PageControl1->SetActivePage(a.Tab);
            ++abas;
            const QString caso = a.Tab->Caption();
            defeitos << Defeitos(M(), caso);
            if (a.Paginas)
                defeitos << DefeitosComTodas(M(), a.Paginas, caso);
        }
    });
    EXPECT_GT(abas, 10);
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

// The bank detail and the filter window.
TEST_F(AbasInteiras, TheBankDetailAndTheFilterShowEveryTabWhole)
{
    QStringList defeitos;
    QSet<QString> vistas;
    AbreTodos();
    Bancos = CreateForm<TF_Banco>(nullptr);
    Bancos->Show();
    dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *f) {
        vistas << f->Name();
        defeitos << Defeitos(f, QStringLiteral("bank 237 unshown"));
        f->show();
        defeitos << Defeitos(f, QStringLiteral("bank 237"));
        for (QTabWidget *w : f->findChildren<QTabWidget *>())
            if (auto *p = dynamic_cast<TPageControl *>(w))
                defeitos << DefeitosComTodas(f, p, QStringLiteral("bank 237"));
        f->SetModalResult(mrCancel);
    });
    ASSERT_TRUE(Bancos->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 237));
    Bancos->B_Altera->Click();

    auto *filtro = new TF_FiltroGlobal(nullptr);
    filtro->AfterConstruction();
    filtro->FitToContent();
    filtro->show();
    vistas << filtro->Name();
    defeitos << Defeitos(filtro, QStringLiteral("filter"));
    filtro->Free();
    EXPECT_EQ(vistas.size(), 2);
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

} // namespace
