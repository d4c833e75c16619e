// The code entries of the payment-method window, used as its user uses them on the demo
// database: a typed line left on a bank's boleto page becomes its bar code, cut into the
// record by the bank's layout and shown in the field grid, whose corrections reach the
// stored row; a wrong code is refused with its message and the focus back in the edit;
// Santander and Safra keep the converted bar code; an accounts-and-taxes page takes a bar code or
// its four blocks; the PIX key memos filter and check the key; the serial reader on a
// pseudo terminal puts a code, sent in two pieces after a noise byte, into the entry of
// the record's bank.
//
// Codes (where they come from is told in test_codigo_barras.cpp): the Bradesco boleto of
// R$ 3.700,00 due 11/06/2018 (factor 7552), the Santander typed-line example of the bank's
// bar-code manual, the Banco do Brasil example of its boleto manual, and the
// telephone bill 84890000000404201622018060519042958603411122 (collection, modulus 11).
// Its typed line with the fourth digit made 0 and the first block's digit recomputed by
// hand (84800000000, weights 2, 3, 4, ... from the right: 8x2 + 4x3 + 8x4 = 60, 60 mod 11
// = 5, 11 - 5 = 6; the other blocks are unchanged) keeps right block digits and a wrong
// general digit (the telephone bill's 43 other digits give 9).
#include "codigos_exemplo.h"
#include "payables/modalidades_fixture.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/paginas_codigo.h"
#include "platform/serial/comport.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

#include "fixture/pseudo_terminal.h"

#include <QCoreApplication>
#include <QTest>

namespace {

using namespace exemplo;
using namespace recusa;

class Codigos : public ModalidadesFixture {
protected:
    TWinControl *C(const char *Nome) const { return dynamic_cast<TWinControl *>(M()->Controle(QLatin1String(Nome))); }
    TEdit *E(const char *Nome) const { return dynamic_cast<TEdit *>(C(Nome)); }
    TRadioGroup *G(const char *Nome) const { return dynamic_cast<TRadioGroup *>(C(Nome)); }
    // The record's paying bank typed in, and one of its tab's pages shown.
    void Banco(int Codigo, const char *Modalidade, const char *Paginas, const char *Pagina)
    {
        Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(Codigo);
        M()->DBEdit2Exit(M()->DBEdit2);
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QLatin1String(Modalidade));
        dynamic_cast<TPageControl *>(C(Paginas))->SetActivePage(dynamic_cast<TTabSheet *>(C(Pagina)));
    }
    // Types Texto into an edit and leaves it for Depois, as the user does (a refused exit
    // ends in the silent abort, which the event loop swallows).
    void Digita(const char *Edit, const QString &Texto, const char *Depois)
    {
        M()->SetActiveControl(C(Edit));
        if (auto *e = dynamic_cast<TCustomEdit *>(C(Edit)))
            e->SetText(Texto);
        try {
            M()->SetActiveControl(C(Depois));
        } catch (const EAbort &) {}
    }
    // The grid's value of a field by its description.
    QString NaGrade(const char *Descricao) const
    {
        if (!M()->Q_Grid->Locate(QStringLiteral("DESCRICAO_CAMPO"), QString::fromUtf8(Descricao)))
            return QStringLiteral("<none>");
        return M()->Q_Grid->FieldByName(QStringLiteral("VALOR_CAMPO"))->AsString();
    }
    // The boleto of the record's cut columns, as the bar code puts them together.
    QString CodBarDoRegistro() const
    {
        return Registro("CODIGO_BANCO_FORNECEDOR")->AsString().rightJustified(3, QLatin1Char('0')) +
            Registro("MOEDA")->AsString() + Registro("DIGITO_CODIGO_BARRA")->AsString() +
            Registro("FATOR_VENCIMENTO")->AsString() +
            QString::number(qRound64(Registro("VALOR_DOCUMENTO")->AsFloat() * 100))
                .rightJustified(10, QLatin1Char('0')) +
            Registro("CAMPO_LIVRE")->AsString();
    }
};

// Banco do Brasil paying another bank's boleto: the typed line left in the typed-line form
// is cut by the layout of type 1 into the record, the grid shows each field, and the
// record is stored with them and with a value corrected in the grid.
TEST_F(Codigos, ATypedLineOnABankTabBecomesItsBarCode)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 3700 WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(
            Adiciona([&] {
                Banco(1, "31", "pgFormaLancBB", "TabDupBancariaBB");
                Registro("ID_TIPO_CODBAR")->SetAsFloat(1);
                G("rgTipoLayoutBB")->SetItemIndex(1);
                // Nothing cut yet: the grid shows the layout's fields, blank.
                EXPECT_EQ(M()->Q_Grid->RecordCount(), 8);
                EXPECT_EQ(NaGrade("Campo livre 1"), u" ");
                Digita("edtCodBarBB", LinhaBradesco, "dbeRazaoFavorecidoBB");
                EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
                EXPECT_EQ(CodBarDoRegistro(), CodBarBradesco);
                EXPECT_EQ(Registro("FATOR_VENCIMENTO")->AsString(), u"7552");
                EXPECT_DOUBLE_EQ(Registro("VALOR_DOCUMENTO")->AsFloat(), 3700);
                EXPECT_EQ(NaGrade("Fator de vencimento"), u"7552");
                // Each piece of the free field its own.
                EXPECT_EQ(NaGrade("Campo livre 1"), u"33812");
                EXPECT_EQ(NaGrade("Campo livre 2"), u"6000782713");
                EXPECT_EQ(NaGrade("Campo livre 3"), u"9500006330");
                EXPECT_EQ(NaGrade("Valor"), u"3.700,00");
                // The user corrects the free field's last piece in the grid; moving on
                // writes it in its place.
                ASSERT_TRUE(M()->Q_Grid->Locate(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo livre 3")));
                M()->Q_Grid->Edit();
                M()->Q_Grid->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(QStringLiteral("9500006331"));
                M()->Q_Grid->Next();
                EXPECT_EQ(Registro("CAMPO_LIVRE")->AsString(), u"3381260007827139500006331");
                // A factor changed and typed back: the record follows both times.
                for (const QString &fator : {QStringLiteral("7553"), QStringLiteral("7552")}) {
                    ASSERT_TRUE(
                        M()->Q_Grid->Locate(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Fator de vencimento")));
                    M()->Q_Grid->Edit();
                    M()->Q_Grid->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(fator);
                    M()->Q_Grid->Next();
                    EXPECT_EQ(Registro("FATOR_VENCIMENTO")->AsString(), fator);
                }
                // The reader's line is no longer than a typed line.
                M()->SetActiveControl(C("edtCodBarBB"));
                M()->PressKey(WORD('7'));
                EXPECT_EQ(E("edtCodBarBB")->Text(), LinhaBradesco);
            }),
            QString());
    });
    const auto linhas = Armazenadas(kTitulo);
    ASSERT_EQ(linhas.size(), 1u);
    const auto &l = linhas.begin()->second;
    EXPECT_EQ(l.at(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), u"237");
    EXPECT_EQ(l.at(QStringLiteral("MOEDA")), u"9");
    EXPECT_EQ(l.at(QStringLiteral("DIGITO_CODIGO_BARRA")), u"9");
    EXPECT_EQ(l.at(QStringLiteral("FATOR_VENCIMENTO")), u"7552");
    EXPECT_EQ(l.at(QStringLiteral("VALOR_DOCUMENTO")), u"3700");
    EXPECT_EQ(l.at(QStringLiteral("CAMPO_LIVRE")), u"3381260007827139500006331");
    EXPECT_EQ(l.at(QStringLiteral("MODALIDADE_PAGAMENTO")), u"31");
}

// The boleto page's bank name follows its code however the code changes: typed, brought
// by the typed line (Itaú typed first, a Bradesco line cut into the record), or the
// stored record's own when a change is dropped. The grid's amount reads 3.700,00 and is corrected in that form; a
// misgrouped amount is refused and then put right, and the record saved.
TEST_F(Codigos, TheBoletoPagesBankNameFollowsItsCodeAndTheGridShowsAmounts)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 3700 WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    const auto nome = [&] { return dynamic_cast<TLabel *>(M()->Controle(QStringLiteral("lblBancoForn")))->Caption(); };
    const auto corrige = [&](const QString &Valor) {
        // A refused row is still the current one: the user corrects it where it stands.
        if (M()->Q_Grid->FieldByName(QStringLiteral("DESCRICAO_CAMPO"))->AsString() != u"Valor") {
            ASSERT_TRUE(M()->Q_Grid->Locate(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Valor")));
        }
        if (!EmEdicao(M()->Q_Grid))
            M()->Q_Grid->Edit();
        M()->Q_Grid->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(Valor);
        // Moving on writes the row; a refusal says so and ends in the silent abort.
        try {
            M()->Q_Grid->First();
        } catch (const EAbort &) {}
    };
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      Banco(1, "31", "pgFormaLancBB", "TabDupBancariaBB");
                      Registro("ID_TIPO_CODBAR")->SetAsFloat(1);
                      G("rgTipoLayoutBB")->SetItemIndex(1);
                      Digita("dbtCodBancoFornBB", QStringLiteral("341"), "dbeRazaoFavorecidoBB");
                      EXPECT_EQ(nome(), u"Itau Unibanco");
                      Digita("edtCodBarBB", LinhaBradesco, "dbeRazaoFavorecidoBB");
                      EXPECT_EQ(Registro("CODIGO_BANCO_FORNECEDOR")->AsString(), u"237");
                      EXPECT_EQ(nome(), u"Bradesco");
                      EXPECT_EQ(NaGrade("Valor"), u"3.700,00");
                      // Misgrouped: refused, the record keeps its amount; then put right.
                      dialogs.Calls.clear();
                      corrige(QStringLiteral("37.00,00"));
                      EXPECT_DOUBLE_EQ(Registro("VALOR_DOCUMENTO")->AsFloat(), 3700);
                      EXPECT_FALSE(dialogs.Messages().isEmpty());
                      corrige(QStringLiteral("3.600,50"));
                      EXPECT_DOUBLE_EQ(Registro("VALOR_DOCUMENTO")->AsFloat(), 3600.5);
                      EXPECT_EQ(NaGrade("Valor"), u"3.600,50");
                      // Typed back to the line's own amount.
                      corrige(QStringLiteral("3.700,00"));
                      EXPECT_DOUBLE_EQ(Registro("VALOR_DOCUMENTO")->AsFloat(), 3700);
                      // Emptied, the code names no bank.
                      Digita("dbtCodBancoFornBB", QString(), "dbeRazaoFavorecidoBB");
                      EXPECT_EQ(nome(), QString());
                      Digita("dbtCodBancoFornBB", QStringLiteral("237"), "dbeRazaoFavorecidoBB");
                      EXPECT_EQ(nome(), u"Bradesco");
                  }),
                  QString());
        // The stored record opened again: its own bank named; another typed, then the change
        // dropped: the stored one named again.
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            EXPECT_EQ(nome(), u"Bradesco");
            Digita("dbtCodBancoFornBB", QStringLiteral("341"), "dbeRazaoFavorecidoBB");
            EXPECT_EQ(nome(), u"Itau Unibanco");
            QM()->Cancel();
            EXPECT_EQ(Registro("CODIGO_BANCO_FORNECEDOR")->AsString(), u"237");
            EXPECT_EQ(nome(), u"Bradesco");
            f->SetModalResult(mrCancel);
        });
        D()->SpeedButton2->Click();
    });
    const auto linhas = Armazenadas(kTitulo);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.begin()->second.at(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), u"237");
    EXPECT_EQ(linhas.begin()->second.at(QStringLiteral("VALOR_DOCUMENTO")), u"3700");
}

// A code the page's checks refuse: its message, the focus back in the edit, nothing cut.
TEST_F(Codigos, AWrongCodeIsRefusedWithTheFocusBack)
{
    QString digito = LinhaBradesco;
    digito[9] = QLatin1Char('9'); // the first field's digit is 8
    QString geral = CodBarBradesco;
    geral[4] = QLatin1Char('8');
    QString letras = LinhaBradesco;
    letras[20] = QLatin1Char('O');
    const struct {
        int Layout;
        QString Codigo, Mensagem;
    } casos[] = {
        {1, digito, DvLinha},
        {1, LinhaBradesco.left(46), QtdLinha},
        {1, LinhaBradesco + QLatin1Char('0'), QtdLinha},
        {1, letras, LetrasLinha},
        {0, geral, DvCodBar},
        {0, CodBarBradesco.left(43), QtdCodBar},
        {0, CodBarBradesco + QStringLiteral("0"), QtdCodBar},
        {0, QString(CodBarBradesco).replace(30, 1, QLatin1Char('-')), LetrasCodBar},
    };
    NaPagina(kTitulo, [&] {
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            Banco(1, "31", "pgFormaLancBB", "TabDupBancariaBB");
            Registro("ID_TIPO_CODBAR")->SetAsFloat(1);
            for (const auto &c : casos) {
                G("rgTipoLayoutBB")->SetItemIndex(c.Layout);
                const size_t antes = dialogs.Calls.size();
                Digita("edtCodBarBB", c.Codigo, "dbeRazaoFavorecidoBB");
                ASSERT_EQ(dialogs.Calls.size(), antes + 1) << c.Codigo.toStdString();
                EXPECT_EQ(dialogs.Calls.back().Text, c.Mensagem) << c.Codigo.toStdString();
                EXPECT_EQ(dialogs.Calls.back().Type, mtError);
                EXPECT_EQ(M()->ActiveControl(), C("edtCodBarBB")) << c.Codigo.toStdString();
                EXPECT_TRUE(Registro("CAMPO_LIVRE")->IsNull()) << c.Codigo.toStdString();
            }
            // A modality the page does not check: the typed line is cut as it is.
            Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
            G("rgTipoLayoutBB")->SetItemIndex(1);
            const size_t antes = dialogs.Calls.size();
            Digita("edtCodBarBB", digito, "dbeRazaoFavorecidoBB");
            EXPECT_EQ(dialogs.Calls.size(), antes);
            EXPECT_EQ(Registro("CAMPO_LIVRE")->AsString(), u"3381260007827139500006330");
            QM()->Cancel();
            f->SetModalResult(mrCancel);
        });
        D()->SpeedButton1->Click();
    });
    EXPECT_TRUE(Armazenadas(kTitulo).empty());
}

// A refused code left with the Tab key, as the user leaves it: one box, and the focus back
// in the edit; on a boleto page and on an accounts-and-taxes page.
TEST_F(Codigos, ACodeLeftWithTabIsRefusedInOneBox)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    QString digito = LinhaBradesco;
    digito[9] = QLatin1Char('9'); // the first field's digit is 8
    QString letras = CodBarBradesco;
    letras[30] = QLatin1Char('O');
    QString conta = Telefone;
    conta[3] = QLatin1Char('0'); // the general digit no longer agrees
    const struct {
        int Banco;
        const char *Modalidade, *Paginas, *Pagina, *Grupo;
        int Layout;
        const char *Edit;
        QString Codigo, Mensagem;
    } casos[] = {
        {1, "31", "pgFormaLancBB", "TabDupBancariaBB", "rgTipoLayoutBB", 1, "edtCodBarBB", digito, DvLinha},
        {1, "31", "pgFormaLancBB", "TabDupBancariaBB", "rgTipoLayoutBB", 0, "edtCodBarBB", letras, LetrasCodBar},
        {237, "11", "pgFormaLancBradesco", "TabContasTributosComCodigoBarras",
         "rgTipoLayoutBradescoCtaTriComCodigoBarra", 0, "edtCodBarraBradescoCtaTriComCodigoBarra", conta,
         DvArrecadacao},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Edit + std::string(" ") + c.Codigo.toStdString());
        NaPagina(kTitulo, [&] {
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
                Banco(c.Banco, c.Modalidade, c.Paginas, c.Pagina);
                Registro("ID_TIPO_CODBAR")->SetAsFloat(1);
                G(c.Grupo)->SetItemIndex(c.Layout);
                M()->show();
                M()->activateWindow();
                QCoreApplication::processEvents();
                M()->SetActiveControl(C(c.Edit));
                dynamic_cast<TCustomEdit *>(C(c.Edit))->SetText(c.Codigo);
                const size_t antes = dialogs.Calls.size();
                QTest::keyClick(C(c.Edit)->Widget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
                EXPECT_EQ(dialogs.Messages().mid(int(antes)), QStringList{c.Mensagem});
                EXPECT_EQ(M()->ActiveControl(), C(c.Edit));
                QM()->Cancel();
                f->SetModalResult(mrCancel);
            });
            D()->SpeedButton1->Click();
        });
    }
}

// Santander stores the bar code its typed line converts to.
TEST_F(Codigos, SantanderKeepsTheConvertedBarCode)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 178.32 WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      Banco(33, "31", "pgFormaLancSantander", "TabDupBancariaSantander");
                      G("rgTipoLayoutSantander")->SetItemIndex(1);
                      Digita("edtCodBarSantander", LinhaSantander, "dbeRazaoFavorecidoSantander");
                      EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
                      EXPECT_EQ(Registro("CODIGO_BARRA_BOLETO")->AsString(), CodBarSantander);
                      // The clear button empties the edit, not the record.
                      M()->Controle(QStringLiteral("SpeedButton23"))->Click();
                      EXPECT_TRUE(E("edtCodBarSantander")->Text().isEmpty());
                      EXPECT_EQ(M()->ActiveControl(), C("edtCodBarSantander"));
                      EXPECT_EQ(Registro("CODIGO_BARRA_BOLETO")->AsString(), CodBarSantander);
                  }),
                  QString());
    });
    EXPECT_EQ(Armazenadas(kTitulo).begin()->second.at(QStringLiteral("CODIGO_BARRA_BOLETO")), CodBarSantander);
}

// Safra's file carries the boleto's bar code itself, so its boleto page keeps the bar code
// a typed line converts to (a Santander boleto paid through Safra), and refuses a typed line
// whose general digit is wrong instead of sending the bank a code that does not exist.
class CodigosSafra : public Codigos {
protected:
    void LinhaNoSafra(const QString &Linha)
    {
        Banco(422, "COB", "pgcSafraTipoDocumentos", "tabSafraTitulo");
        M()->AplicaModalidade(); // the tab's rules show its collection page
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(33);
        dynamic_cast<TCustomEdit *>(C("edtSafraBancoFornecedorTT"))->SetText(QStringLiteral("33"));
        dynamic_cast<TRadioGroupBase *>(C("rgpSafraTipoLayout"))->SetItemIndex(1);
        Digita("edtSafraCodBarraTT", Linha, "edtSafraFavorecido");
    }
};

TEST_F(CodigosSafra, KeepsTheConvertedBarCode)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 178.32 WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      LinhaNoSafra(LinhaSantander);
                      EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
                      EXPECT_EQ(Registro("CODIGO_BARRA_BOLETO")->AsString(), CodBarSantander);
                  }),
                  QString());
    });
    EXPECT_EQ(Armazenadas(kTitulo).begin()->second.at(QStringLiteral("CODIGO_BARRA_BOLETO")), CodBarSantander);
}

TEST_F(CodigosSafra, RefusesATypedLineWhoseGeneralDigitIsWrong)
{
    QString errada = LinhaSantander; // position 33 is the general digit
    errada[32] = errada[32] == u'9' ? u'0' : QChar(errada[32].unicode() + 1);
    NaPagina(kTitulo, [&] {
        Adiciona([&] {
            LinhaNoSafra(errada);
            EXPECT_EQ(dialogs.Messages().value(0),
                      QStringLiteral("Atenção! Linha Digitável Incorreta!\rDígito verificador geral da Linha "
                                     "Digitável não confere!"));
            EXPECT_EQ(M()->ActiveControl(), C("edtSafraCodBarraTT"));
            EXPECT_TRUE(Registro("CODIGO_BARRA_BOLETO")->AsString().isEmpty());
        });
    });
}

// Each bank's accounts-and-taxes page: its layout group switches the entry between the bar
// code and the four blocks; for code 11 the rules of the banks that the database lists
// take the form from the group the bank reads (Banrisul's and Sofisa's boleto page, Sicoob
// its own).
TEST_F(Codigos, EachAccountsPageSwitchesItsEntryForm)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    const struct {
        int Banco;
        const char *Grupo, *CodBar, *Bloco1, *Bloco4, *GrupoDaRegra;
    } paginas[] = {
        {33, "rgTipoLayoutSantanderCtaTriComCodigoBarra", "edtCodBarraSantanderCtaTriComCodigoBarra",
         "edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra", nullptr},
        {41, "RdGTipoLayoutTributosBanrisul", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
         "EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra", "rgpBanrisulTipoLayout"},
        {237, "rgTipoLayoutBradescoCtaTriComCodigoBarra", "edtCodBarraBradescoCtaTriComCodigoBarra",
         "edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra", nullptr},
        {637, "RdGTipoLayoutTributosSofisa", "EdtCodBarraSofisaCtaTriComCodigoBarra",
         "EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra", "rgpSofisaTipoLayout"},
        {756, "RdGTipoLayoutTributosSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
         "EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra", "RdGTipoLayoutTributosSicoob"},
    };
    const auto somenteLeitura = [&](const char *n) { return dynamic_cast<TCustomEdit *>(C(n))->ReadOnly(); };
    const auto porBlocos = [&](const auto &p, bool Blocos) {
        EXPECT_EQ(somenteLeitura(p.CodBar), Blocos) << p.Banco;
        EXPECT_EQ(somenteLeitura(p.Bloco1), !Blocos) << p.Banco;
        EXPECT_EQ(somenteLeitura(p.Bloco4), !Blocos) << p.Banco;
    };
    NaPagina(kTitulo, [&] {
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](TForm *f) {
            for (const auto &p : paginas) {
                Registro("CODIGO_BANCO_MODALIDADE")->SetAsFloat(p.Banco);
                M()->DBEdit2Exit(M()->DBEdit2);
                Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("11"));
                M()->AplicaModalidade();
                G(p.Grupo)->SetItemIndex(1);
                porBlocos(p, true);
                G(p.Grupo)->SetItemIndex(0);
                porBlocos(p, false);
                if (p.GrupoDaRegra) {
                    G(p.GrupoDaRegra)->SetItemIndex(1);
                    M()->AplicaModalidade();
                    porBlocos(p, true);
                    G(p.GrupoDaRegra)->SetItemIndex(0);
                    M()->AplicaModalidade();
                    porBlocos(p, false);
                }
            }
            EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
            QM()->Cancel();
            f->SetModalResult(mrCancel);
        });
        D()->SpeedButton1->Click();
    });
}

// Bradesco CNAB 240, accounts and taxes with a bar code: the code decomposed into the
// blocks, the typed line, the value and its due date; in the typed-line form the four
// blocks make the code, checked whole before it is stored.
TEST_F(Codigos, AnAccountsPageTakesABarCodeOrItsBlocks)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_EMISSAO = DATE '2018-05-20' "
                          "WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    const char *bloco[] = {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
                           "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"};
    const char *codigo = "edtCodBarraBradescoCtaTriComCodigoBarra";
    const char *fora = "dbeRazaoFavorecidoBradesco";
    const auto somenteLeitura = [&](const char *n) { return dynamic_cast<TCustomEdit *>(C(n))->ReadOnly(); };
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(
            Adiciona([&] {
                Banco(237, "11", "pgFormaLancBradesco", "TabContasTributosComCodigoBarras");
                ASSERT_EQ(M()->PageControl1->ActivePage()->Name(), u"TabBradescoCNAB240");
                G("rgTipoLayoutBradescoCtaTriComCodigoBarra")->SetItemIndex(1);
                G("rgTipoLayoutBradescoCtaTriComCodigoBarra")->SetItemIndex(0);
                EXPECT_FALSE(somenteLeitura(codigo));
                EXPECT_TRUE(somenteLeitura(bloco[0]));
                EXPECT_TRUE(somenteLeitura("edtValorCtaTriComCodigoBarra"));
                Digita(codigo, Telefone, fora);
                EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
                EXPECT_EQ(Registro("LINHA_DIGITAVEL_BOLETO")->AsString(), LinhaTelefone);
                EXPECT_EQ(Registro("LINHA_DIGITAVEL_BLOCO3")->AsString(), LinhaTelefone.mid(24, 12));
                EXPECT_DOUBLE_EQ(Registro("VALOR")->AsFloat(), 40.42);
                EXPECT_EQ(Registro("DATA_VENCIMENTO_BOLETO")->AsDateTime().date(), QDate(2018, 6, 5));
                EXPECT_TRUE(somenteLeitura("edtDataVencimentoCtaTriComCodigoBarra"));

                // The typed-line form, started again from empty blocks.
                G("rgTipoLayoutBradescoCtaTriComCodigoBarra")->SetItemIndex(1);
                EXPECT_TRUE(somenteLeitura(codigo));
                EXPECT_FALSE(somenteLeitura(bloco[0]));
                M()->Controle(QStringLiteral("SpeedButton13"))->Click();
                EXPECT_TRUE(Registro("LINHA_DIGITAVEL_BOLETO")->IsNull());
                Digita(bloco[1], LinhaTelefone.mid(12, 12), fora);
                EXPECT_EQ(dialogs.Messages().value(0),
                          QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais "
                                         "blocos. Por favor verifique."));
                EXPECT_EQ(dialogs.Calls.back().Type, mtWarning);
                EXPECT_EQ(M()->ActiveControl(), C(bloco[1]));
                // The user empties it to go back to block 1.
                dynamic_cast<TCustomEdit *>(C(bloco[1]))->SetText(QString());
                Digita(bloco[0], LinhaTelefone.left(11) + QLatin1Char('3'), fora);
                EXPECT_EQ(dialogs.Messages().value(1), QStringLiteral("Atenção! Dígito Verificardo não confere!"));
                EXPECT_EQ(M()->ActiveControl(), C(bloco[0]));
                // Right blocks but a wrong general digit: refused, and nothing stored.
                const QString errada = QStringLiteral("848000000006404201622015806051904292586034111220");
                Registro("CODIGO_BARRA_BOLETO")->Clear();
                for (int k = 0; k < 4; ++k)
                    Digita(bloco[k], errada.mid(qsizetype(12) * k, 12), fora);
                EXPECT_EQ(dialogs.Messages().value(2), QStringLiteral("Atenção! Dígito Verificador não confere!"));
                EXPECT_EQ(M()->ActiveControl(), C(bloco[3]));
                EXPECT_TRUE(Registro("CODIGO_BARRA_BOLETO")->IsNull());
                // Block 1 mended, the line is whole when block 4 is left again.
                dynamic_cast<TCustomEdit *>(C(bloco[0]))->SetText(LinhaTelefone.left(12));
                M()->SetActiveControl(C(fora));
                EXPECT_EQ(dialogs.Calls.size(), 3u);
                EXPECT_EQ(Registro("CODIGO_BARRA_BOLETO")->AsString(), Telefone);
                Registro("DATA_PAGAMENTO_BOLETO")->SetAsDateTime(QDateTime(QDate(2018, 6, 4), QTime(0, 0), Qt::UTC));
            }),
            QString());
    });
    const auto l = Armazenadas(kTitulo).begin()->second;
    EXPECT_EQ(l.at(QStringLiteral("CODIGO_BARRA_BOLETO")), Telefone);
    EXPECT_EQ(l.at(QStringLiteral("LINHA_DIGITAVEL_BOLETO")), LinhaTelefone);
    EXPECT_EQ(l.at(QStringLiteral("VALOR")), u"40.42");
}

// The PIX key memos: Itaú's filters a phone key and empties it on a new type; a key of
// the wrong form is refused with the focus kept; the key is stored in capitals.
TEST_F(Codigos, ThePixKeyMemosFilterAndCheckTheKey)
{
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      Banco(341, "45", "pgFormaLancItau", "tbPIX");
                      auto *tipo = dynamic_cast<TDBRadioGroup *>(C("cxTipoChave"));
                      auto *memo = dynamic_cast<TDBMemo *>(C("memoChave"));
                      tipo->SetItemIndex(0);
                      EXPECT_EQ(Registro("TIPO_CHAVE")->AsString(), u"01");
                      M()->SetActiveControl(memo);
                      for (WORD k : {WORD('1'), WORD('A'), WORD('1')})
                          M()->PressKey(k);
                      EXPECT_EQ(memo->Text(), u"+5511");
                      tipo->SetItemIndex(1);
                      EXPECT_TRUE(memo->Text().isEmpty());
                      Digita("memoChave", QStringLiteral("financeiro.korva.com.br"), "dbeRazaoFavorecidoItau");
                      EXPECT_EQ(dialogs.Messages().value(0),
                                QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
                      EXPECT_EQ(M()->ActiveControl(), memo);
                      EXPECT_EQ(memo->Text(), u"financeiro.korva.com.br");
                      Digita("memoChave", QStringLiteral("financeiro@korva.com.br"), "dbeRazaoFavorecidoItau");
                      EXPECT_EQ(dialogs.Calls.size(), 1u);
                      EXPECT_EQ(memo->Text(), u"FINANCEIRO@KORVA.COM.BR");
                      Registro("FINALIDADE_DOC")->SetAsString(QStringLiteral("20"));
                  }),
                  QString());
    });
    EXPECT_EQ(Armazenadas(kTitulo).begin()->second.at(QStringLiteral("CHAVE_PIX")), u"FINANCEIRO@KORVA.COM.BR");
}

// Banrisul's credit page: the clearing "PIX" opens the PIX panel and is refused for a
// modality other than "45" (the choice stays); another clearing closes it and drops the
// key; a key type makes the account's fields read-only, "Dados Bancários" writable. The
// focus is still in the paying bank, where the window put it: the save keeps the key type
// chosen since.
TEST_F(Codigos, BanrisulsPixChoiceSwitchesItsPanelAndAccount)
{
    const QString somentePix =
        QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    const char *conta[] = {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                           "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                           "edtBanrisulDigitoContaCorrenteFornecedor"};
    const auto contaEditavel = [&](bool Editavel) {
        for (const char *n : conta)
            EXPECT_EQ(dynamic_cast<TCustomEdit *>(C(n))->ReadOnly(), !Editavel) << n;
        EXPECT_EQ(M()->Controle(QStringLiteral("btnBanrisulBancoFornecedor"))->Enabled(), Editavel);
    };
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      Banco(41, "01", "pgcBanrisulTipoDocumentos", "tabBanrisulContaCorrente");
                      auto *camara = dynamic_cast<TDBRadioGroup *>(C("rgpBanrisulCamaraCompensacao"));
                      auto *tipo = dynamic_cast<TDBRadioGroup *>(C("ckb_Banrisul_tipo_chave_pix"));
                      auto *chave = dynamic_cast<TCustomEdit *>(C("edt_Banrisul_chave_pix"));
                      EXPECT_THROW(camara->SetItemIndex(2), EAbort);
                      ASSERT_EQ(dialogs.Messages(), QStringList{somentePix});
                      EXPECT_EQ(dialogs.Calls.back().Caption, u".:: Opção Não Disponível ::.");
                      EXPECT_EQ(dialogs.Calls.back().Type, mtInformation);
                      EXPECT_EQ(Registro("CODIGO_COMPENSACAO")->AsString(), u"009");
                      EXPECT_TRUE(C("pnlBanrisulPix")->Enabled());
                      EXPECT_FALSE(chave->ReadOnly());
                      // TED: the panel closes and a key typed before goes.
                      Registro("TIPO_CHAVE")->SetAsString(QStringLiteral("02"));
                      Registro("CHAVE_PIX")->SetAsString(QStringLiteral("FINANCEIRO@KORVA.COM.BR"));
                      camara->SetItemIndex(1);
                      EXPECT_EQ(Registro("CODIGO_COMPENSACAO")->AsString(), u"018");
                      EXPECT_FALSE(C("pnlBanrisulPix")->Enabled());
                      EXPECT_FALSE(tipo->Enabled());
                      EXPECT_TRUE(chave->ReadOnly());
                      EXPECT_TRUE(Registro("CHAVE_PIX")->IsNull());
                      EXPECT_TRUE(Registro("TIPO_CHAVE")->IsNull());
                      // A PIX transfer takes the PIX clearing without a word.
                      Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("45"));
                      M()->AplicaModalidade(); // as choosing the modality does
                      camara->SetItemIndex(2);
                      EXPECT_EQ(dialogs.Calls.size(), 1u);
                      EXPECT_TRUE(tipo->Enabled());
                      tipo->SetItemIndex(0);
                      contaEditavel(false);
                      tipo->SetItemIndex(4);
                      contaEditavel(true);
                  }),
                  QString());
    });
    const auto l = Armazenadas(kTitulo).begin()->second;
    EXPECT_EQ(l.at(QStringLiteral("CODIGO_COMPENSACAO")), u"009");
    EXPECT_EQ(l.at(QStringLiteral("TIPO_CHAVE")), u"05");
}

// The reader on a pseudo terminal: the window opens the port the workstation's settings
// name, its lamp says so, and a code sent in two pieces after a noise byte reaches the
// entry of the record's bank with the focus; Enter cuts it into the record.
TEST_F(Codigos, TheReadersCodeReachesTheEntryOfTheRecordsBank)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    Commit(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
                          "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                          "CONTROLE_FLUXO_LEITOR) VALUES (%1, '%2', '%3', 9600, 8, 1, 'Nenhum', 'Nenhum')")
               .arg(EmpresaAtual().toLongLong())
               .arg(NomeEstacao().toUpper(), pty.Porta()));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 7101"));
    const auto chega = [](const std::function<bool()> &c) { return QTest::qWaitFor(c, 5000); };
    NaPagina(kTitulo, [&] {
        EXPECT_EQ(Adiciona([&] {
                      ASSERT_TRUE(M()->ComPortLeitor->Connected()) << dialogs.Messages().join(u'|').toStdString();
                      EXPECT_EQ(dynamic_cast<TLabel *>(M()->Controle(QStringLiteral("lblCodBarBrasil")))->Caption(),
                                u"Leitor CodBar ativado");
                      Banco(1, "31", "pgFormaLancBB", "TabDupBancariaBB");
                      Registro("ID_TIPO_CODBAR")->SetAsFloat(1);
                      M()->SetActiveControl(C("dbeRazaoFavorecidoBB"));
                      ASSERT_TRUE(pty.Envia(QByteArray("\x00", 1) + CodBarBB.left(20).toLatin1()));
                      ASSERT_TRUE(chega([&] { return M()->ComDataPacketLeitor->Pending() == 21; }));
                      EXPECT_TRUE(E("edtCodBarBB")->Text().isEmpty());
                      ASSERT_TRUE(pty.Envia(CodBarBB.mid(20).toLatin1() + "\r\n"));
                      ASSERT_TRUE(chega([&] { return !E("edtCodBarBB")->Text().isEmpty(); }));
                      EXPECT_EQ(E("edtCodBarBB")->Text(), CodBarBB);
                      EXPECT_EQ(M()->ActiveControl(), C("edtCodBarBB"));
                      EXPECT_TRUE(Registro("CAMPO_LIVRE")->IsNull());
                      M()->PressKey(VK_RETURN);
                      EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
                      EXPECT_EQ(CodBarDoRegistro(), CodBarBB);
                      M()->ComPortLeitor->Close();
                      EXPECT_EQ(dynamic_cast<TLabel *>(M()->Controle(QStringLiteral("lblCodBarBrasil")))->Caption(),
                                u"Leitor CodBar desativado");
                  }),
                  QString());
    });
    EXPECT_EQ(Armazenadas(kTitulo).begin()->second.at(QStringLiteral("CAMPO_LIVRE")), u"0500940144816060680935031");
}

} // namespace
