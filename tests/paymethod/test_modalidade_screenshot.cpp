// tests/ui/screenshot_modalidade.sh runs these on a virtual X server with
// KORVA_SCREENSHOT_DIR set; offscreen they still check that the window paints its texts.
#include "payables/modalidades_fixture.h"

#include "fixture/captura_tela.h"
#include "forms/c_pesquisa_global.h"
#include "paymethod/consultas_aba.h"
#include "paymethod/paginas_codigo.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QToolButton>

#include <functional>

namespace {

// Opens the payment-modality window on a title, drives its controls as a user would, and saves
// what it paints as a picture. The tests share one shape: NaPagina enters the title, OnModal
// registers a handler, and a button click then opens the window and runs that handler. The checks,
// the picture and the closing all happen inside the handler, while M() is the open window and QM()
// its record set. Each handler ends by cancelling the record and setting mrCancel, so what was
// filled in is not posted by the test.
class TelaModalidade : public ModalidadesFixture {
protected:
    void Salva(QWidget *W, const QString &Nome) { SalvaTela(W, Db.TempDir(), Nome); }
};

// One row of the first test: the title to enter, the modality record to open under it, the tab
// that must come up and the picture's name.
struct Tela {
    qint64 Titulo, Id;
    const char *Aba, *Arquivo;
};

TEST_F(TelaModalidade, ModalidadeScreenshotOfThreePayingBanks)
{
    // Each Id must be a modality of the Titulo beside it, because it is located after entering
    // that title: record 6061 is looked for under title 5061 and must open on TabItau.
    const Tela telas[] = {{5021, 6021, "TabBrasil", "modalidade_brasil.png"},
                          {5061, 6061, "TabItau", "modalidade_itau.png"},
                          {5100, 7100, "TabBradesco", "modalidade_bradesco.png"}};
    for (const Tela &t : telas) {
        NaPagina(t.Titulo, [&] {
            // An ASSERT in a lambda returns from that lambda only, so a record that isn't found
            // costs its own picture and the loop goes on to the next title.
            ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), t.Id));
            // Registered before the click below, which opens the window modally and runs this
            // body. The captured row t is still alive then, since the click happens in the same
            // turn of the loop.
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
                // Nothing in this test selects a tab, so the active one must follow from the
                // record that was opened.
                EXPECT_EQ(M()->PageControl1->ActivePage()->Name(), QString::fromLatin1(t.Aba));
                M()->show();
                Salva(M(), QString::fromLatin1(t.Arquivo));
                QM()->Cancel();
                f->SetModalResult(mrCancel);
            });
            // SpeedButton2 opens the record located above; the tests that start a new record click
            // SpeedButton1 instead.
            TModalidadesTitulo::Do(D())->SpeedButton2Click(D()->SpeedButton2);
        });
    }
}

// New records on the rules' pages: Bradesco CNAB 240's transfer (an entry whose text ends
// in a tab), Santander's tax without bar code, Sicoob's credit, Banrisul's PIX transfer.
TEST_F(TelaModalidade, ModalidadeScreenshotOfTheModalityPages)
{
    // The layout decides which of Bradesco's lists is used: DBCBFormaLancamentoBradesco here under
    // 'CNAB 240', DBComboBox1 in the later test that sets 'CNAB 500'. It is committed before the
    // window opens.
    Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    // Gives bank 41 a code '45' in its list 'M', the same code the Banrisul row below writes into
    // the record.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO, TIPO) "
                          "VALUES (41, 'M', '45', 'Transferências via PIX', 'CREDITO')"));
    // Banrisul's key by phone: the account's fields read-only beside it.
    const auto chaveTelefone = [&] {
        dynamic_cast<TDBRadioGroup *>(M()->Controle(QStringLiteral("ckb_Banrisul_tipo_chave_pix")))->SetItemIndex(0);
        Registro("CHAVE_PIX")->SetAsString(QStringLiteral("+5551999990000"));
    };
    // Sicoob names its modalities from the bank's own list: the chosen one shows there.
    const auto listaSicoob = [&] {
        // The record holds only the code "03"; the look-up has to turn it into this description.
        EXPECT_EQ(dynamic_cast<TDBLookupComboBox *>(M()->Controle(QStringLiteral("DBLkC_ModalidadeSicoob")))->Text(),
                  u"DOC/TED - Transferência para outros Bancos");
    };
    // A row picks its modality in one of two ways: Lista and Entrada name a list and an entry in
    // it, or Lista is null and Modalidade holds the code itself. Depois is an optional extra step,
    // empty unless the row gives one.
    const struct {
        int Banco;
        const char *Lista, *Entrada, *Modalidade, *Arquivo;
        std::function<void()> Depois = {};
    } telas[] = {
        {237, "DBCBFormaLancamentoBradesco", "TED - Outra Titularidade \t", nullptr, "modalidade_bradesco_cnab240.png"},
        {33, "dbFormaLancamentoSantander", "Tributo - GPS (Guia da Previdência Social)", nullptr,
         "modalidade_santander_tributo.png"},
        {756, nullptr, nullptr, "03", "modalidade_sicoob.png", listaSicoob},
        {41, nullptr, nullptr, "45", "modalidade_banrisul_pix.png", chaveTelefone}};
    for (const auto &t : telas) {
        NaPagina(kTitulo, [&] {
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
                Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(t.Banco);
                // Writing the field moves no focus, so the exit handler is called by hand,
                // standing in for the user typing the bank and leaving the edit.
                M()->DBEdit2Exit(M()->DBEdit2);
                if (t.Lista) {
                    auto *l = dynamic_cast<TDBComboBox *>(M()->Controle(QString::fromLatin1(t.Lista)));
                    // indexOf matches the whole text, so the tab that ends the Bradesco entry has
                    // to be in the row too; without it the index would be -1 and the assertion
                    // below would stop the handler.
                    const int i = l->Items().indexOf(QString::fromUtf8(t.Entrada));
                    ASSERT_GE(i, 0) << t.Entrada;
                    l->SetItemIndex(i);
                    // A Qt combo box sends activated only when the user picks an entry, so the
                    // signal is sent by hand after the index is set from code.
                    Q_EMIT l->activated(i);
                } else {
                    // With no list to pick from, the code goes straight into the record and
                    // AplicaModalidade is called in place of the list's signal: bank 41 gets "45"
                    // this way.
                    Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(t.Modalidade));
                    M()->AplicaModalidade();
                }
                // Runs after the modality is applied and before the picture, so its changes are in
                // the image. Calling an empty std::function would throw, hence the test.
                if (t.Depois)
                    t.Depois();
                M()->show();
                Salva(M(), QString::fromLatin1(t.Arquivo));
                QM()->Cancel();
                f->SetModalResult(mrCancel);
            });
            D()->SpeedButton1->Click();
        });
    }
}

// Every page of the Santander tab, reached by each entry of its list, lies whole inside
// the window at the window's own size: nothing under its lower edge. The title page (the
// tallest, with its service-kind group) is saved as a picture.
TEST_F(TelaModalidade, ModalidadeScreenshotOfEverySantanderPageWholeAtTheDefaultSize)
{
    NaPagina(kTitulo, [&] {
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            // Taken before any page is chosen, as the size every later page is held to.
            const QSize tamanho = M()->size();
            Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(33);
            M()->DBEdit2Exit(M()->DBEdit2);
            auto *lista = dynamic_cast<TDBComboBox *>(M()->Controle(QStringLiteral("dbFormaLancamentoSantander")));
            auto *paginas = dynamic_cast<TPageControl *>(M()->Controle(QStringLiteral("pgFormaLancSantander")));
            ASSERT_NE(lista, nullptr);
            ASSERT_NE(paginas, nullptr);
            M()->show();
            // Names of the pages really reached. Entries without a visible page are skipped below,
            // so without this list the loop could pass having measured nothing.
            QStringList vistas;
            for (int i = 0; i < lista->Items().size(); ++i) {
                lista->SetItemIndex(i);
                Q_EMIT lista->activated(i);
                M()->grab(); // lays the page out as it is drawn
                // If the window grew to fit a page, the containment check below would pass without
                // proving anything about the default size.
                EXPECT_EQ(M()->size(), tamanho);
                TTabSheet *pagina = paginas->ActivePage();
                if (!pagina || !pagina->TabVisible())
                    continue;
                vistas << pagina->Name();
                const QRect janela = M()->rect();
                for (QWidget *w : pagina->findChildren<QWidget *>()) {
                    // isVisibleTo leaves out controls the page hides for this entry, and the cast
                    // leaves out Qt's own helper widgets, which are not TControl.
                    if (!w->isVisibleTo(M()) || !dynamic_cast<TControl *>(w))
                        continue;
                    // Moves the control's corner into window coordinates, whatever panels it is
                    // nested in. In a window 600 high, a control at y 580 with height 24 would end
                    // at 604 and fail, reported as "at 580+24 in 600".
                    const QRect r(w->mapTo(M(), QPoint()), w->size());
                    EXPECT_TRUE(janela.contains(r))
                        << lista->Items()[i].toStdString() << ": " << dynamic_cast<TControl *>(w)->Name().toStdString()
                        << " at " << r.y() << "+" << r.height() << " in " << janela.height();
                }
                if (pagina->Name() == u"TabDupBancariaSantander")
                    Salva(M(), QStringLiteral("modalidade_santander_titulo.png"));
            }
            EXPECT_TRUE(vistas.contains(QStringLiteral("TabDupBancariaSantander"))) << vistas.join(u' ').toStdString();
            EXPECT_TRUE(vistas.contains(QStringLiteral("TabCreditoCCSantander"))) << vistas.join(u' ').toStdString();
            QM()->Cancel();
            f->SetModalResult(mrCancel);
        });
        D()->SpeedButton1->Click();
    });
}

// The code pages, reached as the user does: the modality picked in the tab's list, the
// supplier's bank typed and left, then the code typed and left. A boleto's typed line cut
// into its field grid (Banco do Brasil), and the accounts-and-taxes page of Bradesco
// CNAB 240 with a telephone bill decomposed.
TEST_F(TelaModalidade, ModalidadeScreenshotOfTheCodePages)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    // Gives null for a control that is not a TWinControl; rotulo therefore asks Controle itself
    // and casts to TLabel.
    const auto controle = [&](const char *n) { return dynamic_cast<TWinControl *>(M()->Controle(QLatin1String(n))); };
    const auto escolhe = [&](const char *Lista, const char *Entrada) {
        auto *l = dynamic_cast<TDBComboBox *>(controle(Lista));
        const int i = l->Items().indexOf(QString::fromUtf8(Entrada));
        // Leaves only escolhe when it fails; the handler that called it carries on with the
        // modality unchanged.
        ASSERT_GE(i, 0) << Entrada;
        l->SetItemIndex(i);
        Q_EMIT l->activated(i);
    };
    // Types as a user does: focus enters Edit, the text is set, and focus moves on to Depois. That
    // last move is what makes Edit lose the focus, so Depois must be another control able to take
    // it.
    const auto digita = [&](const char *Edit, const QString &Texto, const char *Depois) {
        ASSERT_NE(controle(Depois), nullptr) << Depois;
        M()->SetActiveControl(controle(Edit));
        dynamic_cast<TCustomEdit *>(controle(Edit))->SetText(Texto);
        M()->SetActiveControl(controle(Depois));
    };
    const auto rotulo = [&](const char *n) {
        return dynamic_cast<TLabel *>(M()->Controle(QLatin1String(n)))->Caption();
    };
    // Returns the caption of the active inner page, checking on the way that its tab is visible.
    const auto aba = [&](const char *Paginas) {
        auto *p = dynamic_cast<TPageControl *>(controle(Paginas));
        EXPECT_TRUE(p->ActivePage()->TabVisible()) << Paginas;
        return p->ActivePage()->Caption();
    };
    NaPagina(kTitulo, [&] {
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(1);
            M()->DBEdit2Exit(M()->DBEdit2);
            escolhe("dbFormaLancamento", "Pagamento de Títulos de outros Bancos");
            // The supplier's bank goes in before the code, and it agrees with it: the line typed
            // below also begins with 237.
            digita("dbtCodBancoFornBB", QStringLiteral("237"), "dbeRazaoFavorecidoBB");
            dynamic_cast<TRadioGroup *>(controle("rgTipoLayoutBB"))->SetItemIndex(1);
            // A typed line of 47 digits, entered after the layout group is set to its second
            // option, index 1.
            digita("edtCodBarBB", QStringLiteral("23793381286000782713695000063305975520000370000"),
                   "dbeRazaoFavorecidoBB");
            // No dialog may have come up while the bank, the modality and the code were entered;
            // if one did, its text is printed with the failure.
            EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
            EXPECT_EQ(M()->PageControl1->ActivePage()->Name(), u"TabBrasil");
            // Two levels of pages: PageControl1 follows the paying bank, and the page control
            // inside the bank's tab follows the modality.
            EXPECT_EQ(dynamic_cast<TPageControl *>(controle("pgFormaLancBB"))->ActivePage()->Name(),
                      u"TabDupBancariaBB");
            EXPECT_EQ(aba("pgFormaLancBB"), u"Liquidação de Títulos em Carteira de Cobrança");
            EXPECT_EQ(rotulo("lblBancoForn"), u"Bradesco");
            EXPECT_FALSE(rotulo("lblTipoCodBarBB").isEmpty());
            M()->show();
            Salva(M(), QStringLiteral("modalidade_boleto.png"));

            // The same record is turned over to another bank in the window that is already shown,
            // so the second picture also covers the change from one tab to the other.
            Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(237);
            M()->DBEdit2Exit(M()->DBEdit2);
            escolhe("DBCBFormaLancamentoBradesco", "Pagamento de Contas e Tributos com Código de Barras\t");
            // This code has 44 digits, against the 47 of the boleto line above.
            digita("edtCodBarraBradescoCtaTriComCodigoBarra",
                   QStringLiteral("84890000000404201622018060519042958603411122"), "dbeRazaoFavorecidoBradesco");
            EXPECT_EQ(aba("pgFormaLancBradesco"), u"Contas e Tributos com Código de Barras");
            Salva(M(), QStringLiteral("modalidade_contas.png"));
            QM()->Cancel();
            f->SetModalResult(mrCancel);
        });
        D()->SpeedButton1->Click();
    });
}

// The PAGFOR and HSBC lists after a choice: PAGFOR's TED to the same holder (its own purposes
// in the others' place, the balance-check time) and third party's boleto (its bank named),
// HSBC's federal taxes (the social-security code shown, the account read-only).
TEST_F(TelaModalidade, ModalidadeScreenshotOfThePagForAndHsbcChoices)
{
    // BancoFavorecido is the supplier's bank to put in the record; 0 means the field is left
    // alone.
    const struct {
        int Banco;
        const char *Lista, *Entrada, *Arquivo;
        int BancoFavorecido;
    } telas[] = {{237, "DBComboBox1", "TED STR", "modalidade_pagfor_ted.png", 0},
                 {237, "DBComboBox1", "Título de Terceiro (Boleto Bancário)", "modalidade_pagfor_titulo.png", 1},
                 {399, "DBComboBox2", "Arrecadação de Tributos Federais", "modalidade_hsbc_tributos.png", 0}};
    Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237"));
    for (const auto &t : telas) {
        NaPagina(kTitulo, [&] {
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
                Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(t.Banco);
                M()->DBEdit2Exit(M()->DBEdit2);
                // Comparing through string_view compares the text, not the pointers. Only the "TED
                // STR" row passes: the boleto row has a BancoFavorecido of 1 and the HSBC row uses
                // DBComboBox2.
                if (t.Lista == std::string_view("DBComboBox1") && !t.BancoFavorecido) {
                    Registro("CAMPO_LIVRE")->SetAsString(QStringLiteral("D"));
                    Registro("FINALIDADE_DOC")->SetAsString(QStringLiteral("12"));
                    Registro("HORA_CONSULTA_SALDO")->SetAsString(QStringLiteral("1030"));
                }
                // Set before the entry is chosen, so the bank is already in the record when the
                // choice puts its page up.
                if (t.BancoFavorecido)
                    Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(t.BancoFavorecido);
                auto *l = dynamic_cast<TDBComboBox *>(M()->Controle(QString::fromLatin1(t.Lista)));
                const int i = l->Items().indexOf(QString::fromUtf8(t.Entrada));
                ASSERT_GE(i, 0) << t.Entrada;
                l->SetItemIndex(i);
                Q_EMIT l->activated(i);
                M()->show();
                Salva(M(), QString::fromLatin1(t.Arquivo));
                QM()->Cancel();
                f->SetModalResult(mrCancel);
            });
            D()->SpeedButton1->Click();
        });
    }
}

// The Itaú boleto page after its supplier bank was chosen in the look-up: the bank's name,
// its default bar-code type named beside it and the type's field grid.
TEST_F(TelaModalidade, ModalidadeScreenshotOfABankChosenInItsLookUp)
{
    NaPagina(kTitulo, [&] {
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(341);
            M()->DBEdit2Exit(M()->DBEdit2);
            auto *l = dynamic_cast<TDBComboBox *>(M()->Controle(QStringLiteral("dbFormaLancamentoItau")));
            const int i = l->Items().indexOf(QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"));
            ASSERT_GE(i, 0);
            l->SetItemIndex(i);
            Q_EMIT l->activated(i);
            // Emptied after the modality is chosen, so the type named in the label further down
            // has to come from the look-up and not from an earlier value.
            Registro("ID_TIPO_CODBAR")->Clear();
            M()->show();
            // Registered from inside the first handler, because the look-up opens on top of the
            // modality window. Its answer is the row that is current when it closes with mrOk,
            // here bank 341.
            dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [](TForm *p) {
                ASSERT_TRUE(F_PesquisaGlobal->Query->Locate(QStringLiteral("Código"), 341));
                p->SetModalResult(mrOk);
            });
            // Returns once the look-up has closed, so the label can be checked right after it.
            ClicaConsulta(*M(), QStringLiteral("psqBancoItau"));
            EXPECT_EQ(dynamic_cast<TLabel *>(M()->Controle(QStringLiteral("lblTipoCodBarItau")))->Caption(),
                      u"Boleto FEBRABAN");
            // The payer and the drawer of the title, inside their panel and on the page.
            auto *pagador = dynamic_cast<TWinControl *>(M()->Controle(QStringLiteral("pnlPagadorItau")));
            ASSERT_TRUE(pagador->Visible());
            const QRect pagina =
                dynamic_cast<TWinControl *>(M()->Controle(QStringLiteral("TabDupBancariaItau")))->Widget()->rect();
            // geometry() is relative to the parent and rect() starts at 0,0, so the two compare
            // directly only for a panel placed straight on its page.
            EXPECT_TRUE(pagina.contains(pagador->Widget()->geometry())) << "the panel runs off its page";
            for (const char *n : {"dbePagadorItau", "rgTipoPessoaPagadorItau", "dbeCnpjCpfPagadorItau",
                                  "dbeSacadorItau", "rgTipoPessoaSacadorItau", "dbeCnpjCpfSacadorItau"}) {
                auto *c = dynamic_cast<TControl *>(M()->Controle(QLatin1String(n)));
                // The parent is checked first because the containment check on the next line
                // measures the control in its parent's coordinates.
                EXPECT_EQ(c->Parent(), pagador) << n;
                EXPECT_TRUE(pagador->Widget()->rect().contains(c->Widget()->geometry())) << n;
            }
            Salva(M(), QStringLiteral("modalidade_consulta_banco.png"));
            QM()->Cancel();
            f->SetModalResult(mrCancel);
        });
        D()->SpeedButton1->Click();
    });
}

// Two records of one title in one window, HSBC's then Bradesco PAGFOR's: the second shows
// its own tab, whole, with no scroll arrows left from the first.
TEST_F(TelaModalidade, ModalidadeScreenshotOfTwoPayingBanksInOneWindow)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237"));
    // Columns and values pair up by position, and the values are already quoted for SQL; a column
    // added here needs its value at the same place below.
    const QString colunas = QStringLiteral("DESCRICAO_MODALIDADE, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, "
                                           "CNPJ_CPF_FAVORECIDO");
    const QString favorecido = QStringLiteral("'Crédito Conta Corrente', 'Papelaria São João Ltda', 'J', "
                                              "'11222333000181'");
    InsereModalidade(9501, kTitulo, 100, colunas, favorecido);
    InsereModalidade(9502, kTitulo, 100, colunas, favorecido);
    // Only 9501 is moved to bank 399; 9502 keeps the bank it was inserted with and is expected on
    // TabBradesco.
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 399 "
                          "WHERE ID_TITULO_PAGAR_MODALIDADE = 9501"));
    const struct {
        qint64 Id;
        const char *Aba, *Arquivo;
    } telas[] = {{9501, "TabHSBC", "modalidade_dois_bancos_hsbc.png"},
                 {9502, "TabBradesco", "modalidade_dois_bancos_bradesco.png"}};
    // The window on the screen while it is shown, as the user has it: its tabs change there.
    struct NaTela : ScriptedDialogs {
        // Has the scripted dialogs put the window on the screen themselves, which is why this
        // handler never calls show().
        bool ShowsWindows() const override { return true; }
    };
    NaPagina(kTitulo, [&] {
        NaTela tela;
        // The order matters: HSBC's record goes first, so that anything its tab leaves behind
        // would show up on Bradesco's.
        for (const auto &t : telas) {
            ASSERT_TRUE(QM()->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), t.Id));
            tela.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
                // Lets pending show and layout events run, since the tab rectangles read below may
                // otherwise be out of date.
                QCoreApplication::processEvents();
                QTabBar *barra = M()->PageControl1->tabBar();
                const int aba = M()->PageControl1->indexOf(M()->PageControl1->ActivePage());
                EXPECT_EQ(M()->PageControl1->ActivePage()->Name(), QString::fromLatin1(t.Aba));
                EXPECT_TRUE(barra->rect().contains(barra->tabRect(aba))) << t.Aba;
                // tabRect gives an empty rectangle for a hidden tab or an index out of range, so
                // this catches an active page that has no tab to show.
                EXPECT_FALSE(barra->tabRect(aba).isEmpty()) << t.Aba;
                // QTabBar keeps its scroll arrows as tool-button children even when they are not
                // needed, so what counts is whether they are visible, not whether they exist.
                for (QToolButton *seta : barra->findChildren<QToolButton *>())
                    EXPECT_FALSE(seta->isVisible()) << t.Aba << ": a scroll arrow";
                Salva(M(), QString::fromLatin1(t.Arquivo));
                QM()->Cancel();
                f->SetModalResult(mrCancel);
            });
            TModalidadesTitulo::Do(D())->SpeedButton2Click(D()->SpeedButton2);
        }
    });
}

} // namespace
