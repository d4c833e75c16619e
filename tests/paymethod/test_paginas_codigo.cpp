// The bar-code pages' handlers on a page built with the window's control names: a boleto
// page's exit checks only for its modalities and cuts a typed line, Santander stores the
// converted code only when its general digit agrees, a supplier bank first where a page
// asks for it; a collection page decomposes a bar code or four blocks into the record
// (the derived code checked before it is stored), puts the focus where each bank's page
// puts it, switches its layout; the PIX memos and the reader's lamps.
//
// Codes: the Banco do Brasil, Santander and telephone-bill examples of
// test_codigo_barras.cpp (where they come from is told there).
#include "core/session/core_session.h"
#include "codigos_exemplo.h"
#include "registro_modalidade.h"

#include "paymethod/abas_banco.h"
#include "paymethod/paginas_codigo.h"
#include "platform/data/dbvalue.h"
#include "platform/serial/comport.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include "fixture/pseudo_terminal.h"
#include "fixture/scripted_dialogs.h"

#include <QTest>

namespace {

using namespace exemplo;

// Builds its controls at run time under the names the page handlers look up, so a test reaches a
// control the same way the handler does. The form owns each control created here, and freeing the
// form frees them. An edit whose name is not in the list below does not exist for the handlers.
class Pagina : public TForm {
public:
    Pagina() : TForm(nullptr)
    {
        SetName(QStringLiteral("F_Paginas"));
        for (const char *n :
             {"edtCodBarBB", "edtCodBarSantander", "edtSofisaCodBarraTT", "edtSofisaBancoFornecedorTT",
              "edtCodBarraSantanderCtaTriComCodigoBarra", "edtLinDig1SantanderCtaTriComCodigoBarra",
              "edtLinDig2SantanderCtaTriComCodigoBarra", "edtLinDig3SantanderCtaTriComCodigoBarra",
              "edtLinDig4SantanderCtaTriComCodigoBarra", "edtDataVencimentoSantanderCtaTriComCodigoBarra",
              "edtValorSantanderCtaTriComCodigoBarra", "EdtCodBarraSofisaCtaTriComCodigoBarra",
              "EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
              "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra", "Outro"})
            Edit(QLatin1String(n));
        for (const char *n : {"rgTipoLayoutBB", "rgTipoLayoutSantander", "rgpSofisaTipoLayout",
                              "rgTipoLayoutSantanderCtaTriComCodigoBarra", "RdGTipoLayoutTributosSofisa"}) {
            auto *g = new TRadioGroup(this);
            g->SetName(QLatin1String(n));
            g->SetParent(this);
            g->SetItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
            // Item 0 is the bar-code form and item 1 the typed line. Tests start in the bar-code
            // form and switch with SetItemIndex(1).
            g->SetItemIndex(0);
        }
        // No item is chosen here, so a test that uses the key memo has to pick the key type first.
        auto *tipo = new TRadioGroup(this);
        tipo->SetName(QStringLiteral("cxDBRG_tipo_chave_pix"));
        tipo->SetParent(this);
        tipo->SetItems({QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"),
                        QStringLiteral("Chave Aleatória")});
        auto *memo = new TMemo(this);
        memo->SetName(QStringLiteral("DBM_chave_pix"));
        memo->SetParent(this);
        // Every tab's reader lamp and its caption, as the window builds them.
        for (const TLedAba *l : Leds()) {
            // Looks the name up before creating, so entries that share a lamp or a caption get one
            // component between them. The caption below has its own check because its name may
            // repeat when the lamp's does not.
            if (!FindComponent(QLatin1String(l->Led))) {
                auto *led = new TComLed(this);
                led->SetName(QLatin1String(l->Led));
            }
            if (!FindComponent(QLatin1String(l->Rotulo))) {
                auto *r = new TLabel(this);
                r->SetName(QLatin1String(l->Rotulo));
                r->SetCaption(QStringLiteral("Leitor CodBar"));
            }
        }
    }
    // Gathers the lamp entries of both page kinds of each bank tab, leaving out those with no lamp
    // name. The result holds pointers into the AbasBanco() table, not copies. The lamp tests use
    // the same list to detach the lamps they connected.
    static std::vector<const TLedAba *> Leds()
    {
        std::vector<const TLedAba *> leds;
        for (const TAbaBanco &aba : AbasBanco())
            for (const TLedAba *l : {&aba.Boleto.Led, &aba.Contas.Led})
                if (l->Led)
                    leds.push_back(l);
        return leds;
    }
    // Finds a control by name as type T, a TEdit unless told otherwise. The result is null when
    // the window has no such control, which the missing-lamp test relies on; the other tests
    // dereference it at once, so a misspelt name there crashes the test.
    template <class T = TEdit>
    T *C(const char *Nome) const
    {
        return FindComponentAs<T>(this, QLatin1String(Nome));
    }

private:
    void Edit(const QString &Nome)
    {
        auto *e = new TEdit(this);
        e->SetName(Nome);
        e->SetParent(this);
    }
};

// Gives each test a fresh payment record, a shown window and the J context that ties them together
// for the handlers. The handlers are called directly with J; the tests do not wait for real exit
// or key events.
class Paginas : public Synced {
protected:
    void SetUp() override
    {
        Synced::SetUp();
        Registro = NovoRegistroModalidade();
        // Gives the record a bar-code layout so that a code can be cut into its fields. The test
        // that wants no cutting clears this column.
        Campo("ID_TIPO_CODBAR")->SetAsInteger(1);
        Janela = new Pagina();
        Janela->AfterConstruction();
        Janela->Show();
        J.Janela = Janela;
        // J only borrows the window, the record and the grid. The fixture keeps owning them, so
        // they must outlive every handler call.
        J.Registro = Registro.get();
        J.Grade = &Grade;
        // Lies before 5 June 2018, the date inside the telephone bill's code, so that date is
        // accepted as a due date. Moving this past 5 June would break the due-date expectations.
        J.DataEmissao = QDate(2018, 6, 1);
    }
    void TearDown() override
    {
        // The window goes first, while the record that J also points to still exists, and the base
        // class is torn down last, in the reverse order of SetUp.
        Janela->Free();
        Registro.reset();
        Synced::TearDown();
    }
    TField *Campo(const char *Nome) const { return Registro->FieldByName(QString::fromLatin1(Nome)); }
    // Sets the two columns that select a page: the bank chooses which controls are used, and the
    // modality chooses whether a boleto page checks its code.
    void Banco(int Banco, const char *Modalidade)
    {
        Campo("CODIGO_BANCO_MODALIDADE")->SetAsInteger(Banco);
        Campo("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(Modalidade));
    }
    TEdit *E(const char *Nome) const { return Janela->C(Nome); }
    TRadioGroup *G(const char *Nome) const { return Janela->C<TRadioGroup>(Nome); }
    // Types Texto into the edit and leaves it through Acao, as the window's exit would.
    void Digita(const char *Edit, const QString &Texto)
    {
        // Focus is placed on the edit before the text, so that a later check of ActiveControl
        // starts from a known place. The exit handler is not run here; the test calls it next.
        E(Edit)->SetFocus();
        E(Edit)->SetText(Texto);
    }

    // Keeps every dialog shown during a test. The counts and indexes below are therefore
    // cumulative, and an unchanged count proves that a step showed nothing.
    ScriptedDialogs dialogs;
    std::unique_ptr<TQuery> Registro;
    TGradeCamposBoleto Grade;
    Pagina *Janela = nullptr;
    TJanelaModalidade J;
};

TEST_F(Paginas, BoletoExitChecksTheModalitiesOfThePageAndEnterCuts)
{
    Banco(1, "31");
    // Index 39 falls in the free field, the last 25 of the 44 digits. Changing one digit there
    // leaves the length right but makes the check digit disagree.
    Digita("edtCodBarBB", QString(CodBarBB).replace(39, 1, QLatin1Char('0')));
    EXPECT_THROW(SaiCodigoBoleto(J, 1), EAbort);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito "
                                         "verificador do Código de Barras não confere!")});
    EXPECT_EQ(dialogs.Last()->Type, mtError);
    EXPECT_EQ(Janela->ActiveControl(), E("edtCodBarBB"));
    // The check comes before the cut, so a refused code leaves no field behind in the record.
    EXPECT_TRUE(Campo("CAMPO_LIVRE")->IsNull());

    // The right code passes and, left in the bar-code form too, is cut as Enter cuts it.
    E("edtCodBarBB")->SetText(CodBarBB);
    SaiCodigoBoleto(J, 1);
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("0500940144816060680935031"));
    EXPECT_EQ(Grade.RecordCount(), 6);
    // Emptied so that the value expected next can only come from the Enter key, not from the exit
    // just before.
    Campo("CAMPO_LIVRE")->Clear();
    TeclaCodigoBoleto(J, 1, VK_RETURN);
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("0500940144816060680935031"));

    // A modality the page does not check ("01"): a lettered code is not refused on
    // leaving the edit, but in the typed-line form it is cut, and the cut refuses it.
    Banco(1, "01");
    G("rgTipoLayoutBB")->SetItemIndex(1);
    // The letter lands in the value part of the 47-digit line, so it is the digits-only rule that
    // refuses it.
    E("edtCodBarBB")->SetText(QString(LinhaBB).replace(40, 1, QLatin1Char('x')));
    EXPECT_THROW(SaiCodigoBoleto(J, 1), EAbort);
    EXPECT_EQ(dialogs.Messages().value(1), QStringLiteral("Atenção! A Linha Digitável deve conter somente números!"));
    // Index 32 is the general digit: it follows three fields of 10, 11 and 11 digits, and 10 + 11
    // + 11 = 32. The cut copies it as typed, which is why 9 reaches DIGITO_CODIGO_BARRA below.
    E("edtCodBarBB")->SetText(QString(LinhaBB).replace(32, 1, QLatin1Char('9')));
    SaiCodigoBoleto(J, 1); // a wrong general digit: not this page's check
    EXPECT_EQ(Campo("DIGITO_CODIGO_BARRA")->AsString(), QStringLiteral("9"));
    EXPECT_EQ(dialogs.Messages().size(), 2);

    // Enter neither cuts nor refuses an empty edit or "!"; an empty edit is not checked.
    Banco(1, "31");
    G("rgTipoLayoutBB")->SetItemIndex(0);
    E("edtCodBarBB")->SetText(QStringLiteral("!"));
    TeclaCodigoBoleto(J, 1, VK_RETURN);
    E("edtCodBarBB")->SetText(QString());
    SaiCodigoBoleto(J, 1);
    TeclaCodigoBoleto(J, 1, VK_RETURN);
    EXPECT_EQ(dialogs.Messages().size(), 2);
    // Moves the focus away first, so the last expectation shows that clearing the code brings it
    // back to the edit.
    Janela->C("Outro")->SetFocus();
    LimpaCodigoBoleto(J, 1);
    EXPECT_TRUE(E("edtCodBarBB")->Text().isEmpty());
    EXPECT_EQ(Janela->ActiveControl(), E("edtCodBarBB"));
}

TEST_F(Paginas, SantanderStoresTheConvertedCodeOnlyWhenItsGeneralDigitAgrees)
{
    Banco(33, "31");
    G("rgTipoLayoutSantander")->SetItemIndex(1);
    Campo("ID_TIPO_CODBAR")->Clear(); // no layout: nothing is cut, the stored code is what is left
    // Only the general digit at index 32 is altered. The three fields before it keep their own
    // right digits, so the refusal has to come from the general check.
    Digita("edtCodBarSantander", QString(LinhaSantander).replace(32, 1, QLatin1Char('5')));
    EXPECT_THROW(SaiCodigoBoleto(J, 33), EAbort);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Atenção! Linha Digitável Incorreta!\rDígito verificador geral da Linha "
                                         "Digitável não confere!")});
    EXPECT_TRUE(Campo("CODIGO_BARRA_BOLETO")->IsNull());
    E("edtCodBarSantander")->SetText(LinhaSantander);
    SaiCodigoBoleto(J, 33);
    // The 47-digit line is stored in its 44-digit bar-code form, not as typed.
    EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO")->AsString(), CodBarSantander);
    G("rgTipoLayoutSantander")->SetItemIndex(0);
    // In the bar-code form there is nothing to convert, and a valid code that starts with another
    // bank's number is stored unchanged on this page.
    E("edtCodBarSantander")->SetText(CodBarBB);
    SaiCodigoBoleto(J, 33);
    EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO")->AsString(), CodBarBB);
}

TEST_F(Paginas, ACodeBeforeTheSupplierBankIsAWarningAndTheFocusGoesToTheBank)
{
    Banco(637, "01"); // whatever the modality
    Digita("edtSofisaCodBarraTT", CodBarBB);
    EXPECT_THROW(SaiCodigoBoleto(J, 637), EAbort);
    // Stops the test here if no dialog appeared, since the next lines dereference Last().
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
    EXPECT_EQ(dialogs.Last()->Caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs.Last()->Type, mtWarning);
    EXPECT_EQ(Janela->ActiveControl(), E("edtSofisaBancoFornecedorTT"));
    // Text in the edit is enough to satisfy the rule; the test writes no supplier bank to the
    // record.
    E("edtSofisaBancoFornecedorTT")->SetText(QStringLiteral("1"));
    SaiCodigoBoleto(J, 637);
    EXPECT_EQ(dialogs.Calls.size(), 1u);
}

TEST_F(Paginas, CollectionBarCodeIsDecomposedIntoTheRecord)
{
    Banco(33, "11");
    // A value the code does not contain. Finding it still there after the refusal proves that
    // VALOR was not touched.
    Campo("VALOR")->SetAsFloat(1);
    // In a collection code the general digit is the fourth one, index 3. The telephone bill has 9
    // there, so 8 makes the whole code fail.
    Digita("edtCodBarraSantanderCtaTriComCodigoBarra", QString(Telefone).replace(3, 1, QLatin1Char('8')));
    EXPECT_THROW(SaiCodBarArrecadacao(J), EAbort);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Atenção! Dígito Verificador não confere!")});
    EXPECT_EQ(Janela->ActiveControl(), E("edtCodBarraSantanderCtaTriComCodigoBarra"));
    EXPECT_TRUE(Campo("LINHA_DIGITAVEL_BOLETO")->IsNull());
    EXPECT_DOUBLE_EQ(Campo("VALOR")->AsFloat(), 1);

    E("edtCodBarraSantanderCtaTriComCodigoBarra")->SetText(Telefone);
    SaiCodBarArrecadacao(J);
    EXPECT_EQ(Campo("LINHA_DIGITAVEL_BOLETO")->AsString(), LinhaTelefone);
    EXPECT_EQ(Campo("LINHA_DIGITAVEL_BLOCO1")->AsString(), LinhaTelefone.left(12));
    EXPECT_EQ(Campo("LINHA_DIGITAVEL_BLOCO4")->AsString(), LinhaTelefone.mid(36));
    // The value is the eleven digits from index 4, in cents: 00000004042 gives 40.42.
    EXPECT_DOUBLE_EQ(Campo("VALOR")->AsFloat(), 40.42);
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO")->AsFloat(), 40.42); // Santander's page
    // The eight digits from index 19 read 20180605, hence 5 June 2018.
    EXPECT_EQ(Campo("DATA_VENCIMENTO_BOLETO")->AsDateTime().date(), QDate(2018, 6, 5));
    // A date taken from the code locks the edit, so it cannot be typed over. With no usable date,
    // as in the second half of this test, the edit opens again.
    EXPECT_TRUE(E("edtDataVencimentoSantanderCtaTriComCodigoBarra")->ReadOnly());

    // A title emitted after that date: the code's date is none, the column keeps its own.
    J.DataEmissao = QDate(2018, 7, 1);
    SaiCodBarArrecadacao(J);
    EXPECT_EQ(Campo("DATA_VENCIMENTO_BOLETO")->AsDateTime().date(), QDate(2018, 6, 5));
    EXPECT_FALSE(E("edtDataVencimentoSantanderCtaTriComCodigoBarra")->ReadOnly());
}

TEST_F(Paginas, CollectionBlocksAreCheckedAndTheirCodeCheckedWholeBeforeItIsStored)
{
    Banco(33, "11");
    const char *blocos[] = {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
                            "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"};
    // In the bar-code form the block exits do nothing.
    Digita(blocos[1], QStringLiteral("123"));
    // The handler is given the edit being left, which tells it which of the four blocks to check.
    // In the typed-line form this three-digit text would be refused for its length.
    SaiBlocoArrecadacao(J, E(blocos[1]));
    EXPECT_TRUE(dialogs.Calls.empty());

    G("rgTipoLayoutSantanderCtaTriComCodigoBarra")->SetItemIndex(1);
    Digita(blocos[1], LinhaTelefone.mid(12, 12));
    // Block 2 is itself right here. It is refused only because block 1 is still empty, and on this
    // page the focus stays in the block being left.
    EXPECT_THROW(SaiBlocoArrecadacao(J, E(blocos[1])), EAbort);
    EXPECT_EQ(dialogs.Last()->Text,
              QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os "
                             "demais blocos. Por favor verifique."));
    EXPECT_EQ(Janela->ActiveControl(), E(blocos[1]));

    // Four blocks, each right, whose bar code has a wrong general digit (8 for 9): refused,
    // nothing stored.
    const QString errada = QStringLiteral("848800000000404201622015806051904292586034111220");
    // Cuts the 48 digits into four blocks of 12: k = 1 takes indexes 12 to 23, k = 3 takes 36 to
    // 47.
    for (int k = 0; k < 4; ++k)
        E(blocos[k])->SetText(errada.mid(12 * qsizetype(k), 12));
    E(blocos[3])->SetFocus();
    // Leaving the last block with all four filled is what builds the bar code and checks it whole.
    // Each block's own digit agrees, so only that final check can catch the error.
    EXPECT_THROW(SaiBlocoArrecadacao(J, E(blocos[3])), EAbort);
    EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("Atenção! Dígito Verificador não confere!"));
    EXPECT_TRUE(Campo("CODIGO_BARRA_BOLETO")->IsNull());
    EXPECT_TRUE(Campo("LINHA_DIGITAVEL_BOLETO")->IsNull());

    for (int k = 0; k < 4; ++k)
        E(blocos[k])->SetText(LinhaTelefone.mid(12 * qsizetype(k), 12));
    SaiBlocoArrecadacao(J, E(blocos[3]));
    // The bar code is the blocks without their twelfth digit, 4 x 11 = 44. Block 1, 848900000000,
    // contributes 84890000000. The result goes to the record and also to the bar-code edit.
    EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO")->AsString(), Telefone);
    EXPECT_EQ(E("edtCodBarraSantanderCtaTriComCodigoBarra")->Text(), Telefone);
    EXPECT_EQ(Campo("LINHA_DIGITAVEL_BOLETO")->AsString(), LinhaTelefone);
    EXPECT_DOUBLE_EQ(Campo("VALOR")->AsFloat(), 40.42);

    // The clear buttons.
    LimpaLinhaArrecadacao(J);
    EXPECT_TRUE(E(blocos[2])->Text().isEmpty());
    // The two clear buttons divide the work: this one empties the blocks and the typed-line
    // column, the next empties the bar-code edit and its column and takes the focus there.
    EXPECT_TRUE(Campo("LINHA_DIGITAVEL_BOLETO")->IsNull());
    LimpaCodBarArrecadacao(J);
    EXPECT_TRUE(E("edtCodBarraSantanderCtaTriComCodigoBarra")->Text().isEmpty());
    EXPECT_TRUE(Campo("CODIGO_BARRA_BOLETO")->IsNull());
    EXPECT_EQ(Janela->ActiveControl(), E("edtCodBarraSantanderCtaTriComCodigoBarra"));
}

TEST_F(Paginas, SofisasRefusedBlocksSendTheFocusBackToTheStart)
{
    Banco(637, "11");
    G("RdGTipoLayoutTributosSofisa")->SetItemIndex(1);
    // The same mistake as on bank 33's page, block 2 before block 1, but here the focus goes to
    // the bar-code edit instead of staying in the block.
    Digita("EdtLinDig2SofisaCtaTriComCodigoBarra", LinhaTelefone.mid(12, 12));
    EXPECT_THROW(SaiBlocoArrecadacao(J, E("EdtLinDig2SofisaCtaTriComCodigoBarra")), EAbort);
    EXPECT_EQ(Janela->ActiveControl(), E("EdtCodBarraSofisaCtaTriComCodigoBarra"));

    E("EdtLinDig1SofisaCtaTriComCodigoBarra")->SetText(LinhaTelefone.left(12));
    // The right block ends in 5. With 6 only the block's own check digit is wrong, and the focus
    // goes to block 1, not to the block at fault.
    E("EdtLinDig2SofisaCtaTriComCodigoBarra")->SetText(QStringLiteral("404201622016"));
    E("EdtLinDig2SofisaCtaTriComCodigoBarra")->SetFocus();
    EXPECT_THROW(SaiBlocoArrecadacao(J, E("EdtLinDig2SofisaCtaTriComCodigoBarra")), EAbort);
    EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("Atenção! Dígito Verificardo não confere!"));
    EXPECT_EQ(Janela->ActiveControl(), E("EdtLinDig1SofisaCtaTriComCodigoBarra"));

    // A short block goes back to itself on every page.
    E("EdtLinDig2SofisaCtaTriComCodigoBarra")->SetText(QStringLiteral("40420162201"));
    E("EdtLinDig2SofisaCtaTriComCodigoBarra")->SetFocus();
    EXPECT_THROW(SaiBlocoArrecadacao(J, E("EdtLinDig2SofisaCtaTriComCodigoBarra")), EAbort);
    EXPECT_EQ(dialogs.Last()->Type, mtWarning);
    EXPECT_EQ(Janela->ActiveControl(), E("EdtLinDig2SofisaCtaTriComCodigoBarra"));
}

TEST_F(Paginas, LayoutOfTheCollectionPage)
{
    Banco(33, "11");
    // The layout switch reads the code from the record, not from the edit, so the column is filled
    // before each call.
    Campo("CODIGO_BARRA_BOLETO")->SetAsString(Telefone);
    // "B" opens the bar-code edit and locks the blocks; "L" does the reverse. The value stays
    // locked in both, while the due date depends on whether the code carries one.
    AplicaLayoutContasTributos(J, QStringLiteral("B"));
    EXPECT_FALSE(E("edtCodBarraSantanderCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_TRUE(E("edtLinDig1SantanderCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_TRUE(E("edtLinDig4SantanderCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_TRUE(E("edtDataVencimentoSantanderCtaTriComCodigoBarra")->ReadOnly()); // the code has its date
    EXPECT_TRUE(E("edtValorSantanderCtaTriComCodigoBarra")->ReadOnly());
    // From index 19 this code reads 10018097, whose month would be 80, so it gives no date and the
    // due-date edit must stay open for typing.
    Campo("CODIGO_BARRA_BOLETO")->SetAsString(QStringLiteral("83620000000667800481001809756573100158963608"));
    AplicaLayoutContasTributos(J, QStringLiteral("L"));
    EXPECT_TRUE(E("edtCodBarraSantanderCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_FALSE(E("edtLinDig3SantanderCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_FALSE(E("edtDataVencimentoSantanderCtaTriComCodigoBarra")->ReadOnly()); // no date in that code
    EXPECT_TRUE(E("edtValorSantanderCtaTriComCodigoBarra")->ReadOnly());
}

TEST_F(Paginas, PixKeyMemo)
{
    auto *memo = Janela->C<TMemo>("DBM_chave_pix");
    auto *tipo = G("cxDBRG_tipo_chave_pix");
    tipo->SetItemIndex(1); // E-mail
    MudaTipoChavePix(memo, tipo, false);
    EXPECT_EQ(memo->MaxLength, 77);
    memo->SetFocus();
    memo->SetText(QStringLiteral("fulano.empresa.com"));
    // The key has no @, so it does not fit the e-mail type. A refused key keeps its text and the
    // focus; an accepted one is rewritten in capitals, as the next exit shows.
    EXPECT_THROW(SaiChavePix(memo, tipo), EAbort);
    EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
    EXPECT_EQ(memo->Text(), QStringLiteral("fulano.empresa.com")); // left as typed
    EXPECT_EQ(Janela->ActiveControl(), memo);
    memo->SetText(QStringLiteral("fulano@empresa.com"));
    SaiChavePix(memo, tipo);
    EXPECT_EQ(memo->Text(), QStringLiteral("FULANO@EMPRESA.COM"));

    // Phone: the type's length, the key kept on a change of type unless the page empties it.
    tipo->SetItemIndex(0);
    MudaTipoChavePix(memo, tipo, false);
    // Room for +55 and the eleven digits of a mobile number with area code: 3 + 11 = 14.
    EXPECT_EQ(memo->MaxLength, 14);
    EXPECT_EQ(memo->Text(), QStringLiteral("FULANO@EMPRESA.COM"));
    // The last argument decides whether changing the type also empties the key. The call just
    // before, with false, kept the old e-mail text.
    MudaTipoChavePix(memo, tipo, true);
    EXPECT_TRUE(memo->Text().isEmpty());
    QString typed;
    for (char16_t k : {u'1', u'1', u'x', u'9', u'8', u'7', u'6', u'5', u'4', u'3', u'2', u'1', u'0', u'9'}) {
        // The handler may set the key to zero to refuse it, so k is read again afterwards. The
        // loop then adds the accepted character itself, as the memo would.
        TeclaChavePix(memo, tipo, k);
        if (k)
            memo->SetText(memo->Text() + QChar(k));
    }
    // The +55 comes from the handler, since no such key is typed. The letter x is dropped, and
    // 11987654321 fills the memo to 14 characters, so the 0 typed after it is turned away as well.
    EXPECT_EQ(memo->Text(), QStringLiteral("+5511987654321")); // the last 9 did not fit
    SaiChavePix(memo, tipo);
    EXPECT_EQ(dialogs.Calls.size(), 1u);
}

TEST_F(Paginas, TheLampsFollowThePortAndRewriteTheirLabels)
{
    // Provides a port that can really be opened without a reader attached.
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    TComPort porta;
    porta.Port = pty.Porta();
    porta.FlowControl = fcNone;
    // Connected before the port opens, so the lamps see both the opening and the closing and
    // rewrite their captions each time.
    LigaLedsLeitor(Janela, &porta);
    porta.Open();
    EXPECT_EQ(Janela->C<TLabel>("lblCodBarBrasil")->Caption(), QStringLiteral("Leitor CodBar ativado"));
    EXPECT_EQ(Janela->C<TLabel>("lblCodBarBrd")->Caption(), QStringLiteral("Leitor CodBar ativado"));
    porta.Close();
    EXPECT_EQ(Janela->C<TLabel>("lblCodBarBrasil")->Caption(), QStringLiteral("Leitor CodBar desativado"));
    // The port is local and ends with this test, while the window lives until TearDown. Detaching
    // the lamps first keeps them from holding a pointer to a destroyed port.
    for (const TLedAba *l : Pagina::Leds())
        Janela->C<TComLed>(l->Led)->SetComPort(nullptr);
}

TEST_F(Paginas, ATabsLampOrCaptionTheWindowLacksIsRefused)
{
    TComPort porta;
    Janela->C<TComLed>("ComLed8")->Free();
    EXPECT_THROW(LigaLedsLeitor(Janela, &porta), Exception);
    // The refused call may already have connected some lamps, so all are detached. The null test
    // is needed because ComLed8 no longer exists.
    for (const TLedAba *l : Pagina::Leds())
        if (auto *led = Janela->C<TComLed>(l->Led))
            led->SetComPort(nullptr);
    // Puts the lamp back so that the second refusal can only come from the missing caption.
    auto *led = new TComLed(Janela);
    led->SetName(QStringLiteral("ComLed8"));
    Janela->C<TLabel>("lblCodBarraSantander")->Free();
    EXPECT_THROW(LigaLedsLeitor(Janela, &porta), Exception);
    for (const TLedAba *l : Pagina::Leds())
        if (auto *led = Janela->C<TComLed>(l->Led))
            led->SetComPort(nullptr);
}

} // namespace

namespace {

// Reads the page tables alone, with no window or record, so it does not need the fixture.
TEST(PaginasCodigo, EachBanksPages)
{
    // For bank 237 the file layout chooses the page: CNAB 500 and CNAB 240 use different edits and
    // check different modalities. The other banks are asked for with an empty layout.
    const TPaginaBoleto pagfor = PaginaBoletoDoBanco(237, QStringLiteral("CNAB 500"));
    EXPECT_EQ(pagfor.Edit, QStringLiteral("ed_Codigo_Barra"));
    EXPECT_EQ(pagfor.Modalidades, QStringList{QStringLiteral("31")});
    const TPaginaBoleto cnab = PaginaBoletoDoBanco(237, QStringLiteral("CNAB 240"));
    EXPECT_EQ(cnab.Edit, QStringLiteral("edtCodBarBradesco"));
    EXPECT_EQ(cnab.Limpa, QStringLiteral("SpeedButton26"));
    EXPECT_EQ(cnab.Modalidades, (QStringList{QStringLiteral("19"), QStringLiteral("30"), QStringLiteral("31")}));
    EXPECT_TRUE(PaginaBoletoDoBanco(745, QString()).AparaAntes);
    EXPECT_EQ(PaginaBoletoDoBanco(422, QString()).Modalidades,
              (QStringList{QStringLiteral("CAB"), QStringLiteral("COB")}));
    EXPECT_EQ(PaginaBoletoDoBanco(756, QString()).BancoFornecedor, QStringLiteral("DBEdtCodBancoFornSicoob"));
    // A bank with no boleto page gives an entry whose Banco is 0, which callers can test for. The
    // collection table answers the same way for bank 1 below.
    EXPECT_EQ(PaginaBoletoDoBanco(104, QString()).Banco, 0);
    const TPaginaArrecadacao banrisul = PaginaArrecadacaoDoBanco(41);
    // The comparison is case-sensitive: the first block's name begins with Edt and the fourth's
    // with edt, so the table has to keep each spelling as it is.
    EXPECT_EQ(banrisul.Blocos[0], QStringLiteral("EdtLinDig1BanrisulCtaTriComCodigoBarra"));
    EXPECT_EQ(banrisul.Blocos[3], QStringLiteral("edtLinDig4BanrisulCtaTriComCodigoBarra"));
    EXPECT_TRUE(banrisul.FocoNoInicio);
    EXPECT_EQ(PaginaArrecadacaoDoBanco(1).Banco, 0);
}

} // namespace
