// The fixed modality lists: each entry's code and what choosing it writes, on a new record
// and on a changed one, then the page the engine shows for it.
#include "regras_fixture.h"

#include "paymethod/escolhas_modalidade.h"

namespace {

using TColunas = std::map<const char *, const char *>;

// Each test opens the payment window on one record, picks entries in a bank's list through Escolhe
// and reads the record's columns back with Confere. NovoRegistro starts a new record for a bank,
// with a layout where the bank has more than one, and AbreRegistro opens a stored one. The checks
// run in the lambda handed to them. Within one lambda the record is shared, so a choice begins
// with whatever the previous one left, and many checks rely on that order to show that a column
// was cleared or replaced.
class EscolhasModalidade : public RegrasModalidade {
protected:
    // Compares only the columns listed, so a column left out of the map may hold anything without
    // failing. The map is ordered by the addresses of its literals, not by their text: walk it as
    // here, and do not look a name up in it.
    void Confere(const TColunas &Esperado, const char *Contexto)
    {
        for (const auto &[coluna, valor] : Esperado) {
            // A null pointer asks for a NULL column, which is a stricter demand than an empty
            // text.
            if (valor) {
                // The expected texts are UTF-8 bytes, with accents as in "Gráfica Ômega S/A", so
                // they are decoded before the comparison.
                EXPECT_EQ(Registro(coluna)->AsString(), QString::fromUtf8(valor)) << Contexto << " " << coluna;
            } else {
                EXPECT_TRUE(Registro(coluna)->IsNull())
                    << Contexto << " " << coluna << " = " << Registro(coluna)->AsString().toStdString();
            }
        }
    }
};

TEST_F(EscolhasModalidade, RealWritesWhatEachEntryFixes)
{
    // Without a value, Fgts leaves PAGAMENTO_FGTS untouched instead of resetting it. The 1 set by
    // the third case is therefore not taken back by the loop for the cases that follow.
    struct Caso {
        const char *Texto;
        std::optional<int> Fgts;
        TColunas Depois;
    };
    // The order matters. The first case leaves TIPO_PESSOA_FAVORECIDO as "J", so the NULL expected
    // after DARF Simples shows a real clearing. The bar-code entry comes twice in a row because
    // its purpose depends on the FGTS mark: 98 with 0, 22 with 1.
    const Caso casos[] = {
        {"Crédito em Conta Corrente",
         {},
         {{"MODALIDADE_PAGAMENTO", "01"},
          {"CODIGO_BANCO_FORNECEDOR", "356"},
          {"TIPO_CONTRIBUINTE", nullptr},
          // the supplier's number already says it is a company
          {"FINALIDADE_DOC", "20"},
          {"TIPO_PESSOA_FAVORECIDO", "J"}}},
        {"Pagamento de Contas e Tributos com Código de Barras",
         0,
         {{"MODALIDADE_PAGAMENTO", "11"}, {"FINALIDADE_DOC", "98"}}},
        {"Pagamento de Contas e Tributos com Código de Barras", 1, {{"FINALIDADE_DOC", "22"}}},
        {"Tributo - DARF Simples",
         {},
         {{"MODALIDADE_PAGAMENTO", "18"},
          {"CODIGO_RECEITA_TRIBUTO", "6106"},
          {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"},
          {"RAZAO_SOCIAL_FAVORECIDO", nullptr},
          {"TIPO_PESSOA_FAVORECIDO", nullptr},
          {"TIPO_CONTRIBUINTE", "2"}}},
        {"Recibo (OP à Disposição)",
         {},
         {{"MODALIDADE_PAGAMENTO", "10"}, {"CODIGO_BANCO_FORNECEDOR", "356"}, {"CONTA_CORRENTE_FORNECEDOR", nullptr}}},
    };
    NovoRegistro(356, {}, [&] {
        // Filled once, before the loop: the first choice has to clear it, and the later passes
        // check that no entry brings it back.
        Registro("CODIGO_PARAMETRO_PAG_INSS")->SetAsString(QStringLiteral("2100"));
        for (const Caso &c : casos) {
            // Set before the choice, because the purpose written by the choice depends on it.
            if (c.Fgts)
                Registro("PAGAMENTO_FGTS")->SetAsString(QString::number(*c.Fgts));
            Escolhe("dbFormaLancamentoReal", QString::fromUtf8(c.Texto));
            Confere(c.Depois, c.Texto);
            EXPECT_TRUE(Registro("CODIGO_PARAMETRO_PAG_INSS")->IsNull()) << c.Texto;
        }
        // Checked after the loop, so this is the page of the last case, the Recibo entry, and not
        // of the others.
        EXPECT_EQ(PaginasOferecidas("pgFormaLancReal"), QStringList{QStringLiteral("TabCreditoCCReal")});
    });
}

// On a changed record the entries without "new record" write too: DPVAT its instalment
// and purpose and no favoured party; a TED keeps the party.
TEST_F(EscolhasModalidade, RealOnAChangedRecord)
{
    // The column list and the value list are matched by position. These three values are what the
    // TED must keep and the DPVAT must replace or clear.
    InsereModalidade(9201, kTitulo, 100,
                     QStringLiteral("RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, FINALIDADE_DOC"),
                     QStringLiteral("'Gráfica Ômega S/A', 'J', '07'"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 356 "
                          "WHERE ID_TITULO_PAGAR_MODALIDADE = 9201"));
    AbreRegistro(kTitulo, 9201, [&] {
        // The premise of the whole test: the record is being edited, not inserted. A failed ASSERT
        // leaves only the lambda, which skips the choices below.
        ASSERT_EQ(QM()->State(), dsEdit);
        Escolhe("dbFormaLancamentoReal", QStringLiteral("TED - Mesma Titularidade"));
        Confere({{"MODALIDADE_PAGAMENTO", "43"},
                 {"RAZAO_SOCIAL_FAVORECIDO", "Gráfica Ômega S/A"},
                 {"TIPO_PESSOA_FAVORECIDO", "J"},
                 {"FINALIDADE_DOC", "07"}},
                "TED");
        // Chosen on the record the TED left, where the party is still filled and the purpose is
        // still 07. The NULLs and the 22 can then only come from this choice.
        Escolhe("dbFormaLancamentoReal", QStringLiteral("Tributo - DPVAT SP"));
        Confere({{"MODALIDADE_PAGAMENTO", "27"},
                 {"NUMERO_PARCELA_NOTIFICACAO", "5"},
                 {"FINALIDADE_DOC", "22"},
                 {"RAZAO_SOCIAL_FAVORECIDO", nullptr},
                 {"TIPO_PESSOA_FAVORECIDO", nullptr}},
                "DPVAT");
        EXPECT_EQ(PaginasOferecidas("pgFormaLancReal"), QStringList{QStringLiteral("TabIpvaReal")});
    });
}

// The same entry text has different codes from bank to bank: "Tributo - DARF Simples" is 05 for
// bank 409 and 18 for bank 1. Expectations cannot be carried over from one block to another.
TEST_F(EscolhasModalidade, UnibancoCitibankAndBancoDoBrasil)
{
    NovoRegistro(409, {}, [&] {
        Escolhe("dbFormaLancamentoUnb", QStringLiteral("Tributo - DARF Simples"));
        Confere({{"MODALIDADE_PAGAMENTO", "05"},
                 {"TIPO_CONTRIBUINTE", "1"},
                 {"FINALIDADE_DOC", "6"},
                 {"CODIGO_RECEITA_TRIBUTO", "6106"},
                 {"CODIGO_COMPENSACAO", "5"}},
                "DARF Simples");
        // The DARF above left contributor type 1 and purpose 6, so this entry must clear the first
        // and overwrite the second with 7.
        Escolhe("dbFormaLancamentoUnb", QStringLiteral("Ordem Pagamento/Cheque Administrativo"));
        Confere({{"MODALIDADE_PAGAMENTO", "04"},
                 {"CODIGO_BANCO_FORNECEDOR", "409"},
                 {"FINALIDADE_DOC", "7"},
                 {"TIPO_CONTRIBUINTE", nullptr}},
                "OP");
    });
    NovoRegistro(745, {}, [&] {
        // Branch and clearing code are both filled beforehand to tell the entries apart: the
        // cheque keeps branch 008 and clears 018, while the TED after it clears the branch too,
        // and the branch label goes from BRASILIA to empty with it.
        Registro("CODIGO_FILIAL")->SetAsString(QStringLiteral("008"));
        Registro("CODIGO_COMPENSACAO")->SetAsString(QStringLiteral("018"));
        Escolhe("dbFormaLancamentoCtb", QStringLiteral("Cheque administrativo"));
        Confere({{"MODALIDADE_PAGAMENTO", "073"},
                 {"CODIGO_FILIAL", "008"},
                 {"CODIGO_COMPENSACAO", nullptr},
                 {"FINALIDADE_DOC", nullptr}},
                "cheque");
        EXPECT_EQ(dynamic_cast<TLabel *>(C("lblFilialCitiBank"))->Caption(), u"BRASILIA");
        Escolhe("dbFormaLancamentoCtb", QStringLiteral("TED (novo)"));
        Confere({{"MODALIDADE_PAGAMENTO", "083"}, {"CODIGO_FILIAL", nullptr}}, "TED");
        EXPECT_EQ(dynamic_cast<TLabel *>(C("lblFilialCitiBank"))->Caption(), QString());
    });
    NovoRegistro(1, {}, [&] {
        Escolhe("dbFormaLancamento", QStringLiteral("Cartão Salário"));
        Confere({{"MODALIDADE_PAGAMENTO", "04"}, {"FINALIDADE_DOC", "30"}, {"TIPO_PESSOA_FAVORECIDO", "J"}}, "cartão");
        // Without a number the new record's party is a person.
        Registro("CNPJ_CPF_FAVORECIDO")->Clear();
        Registro("TIPO_PESSOA_FAVORECIDO")->Clear();
        // Applies the rules again without touching the list, which still stands on "Cartão
        // Salário". The same entry gave "J" a moment ago, so the "F" comes from the missing
        // number.
        AplicaFormaLancamentoBB(*M());
        EXPECT_EQ(Registro("TIPO_PESSOA_FAVORECIDO")->AsString(), u"F");
        Escolhe("dbFormaLancamento", QStringLiteral("Tributo - DARF Simples"));
        Confere({{"MODALIDADE_PAGAMENTO", "18"}, {"FINALIDADE_DOC", "98"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}}, "DARF");
        EXPECT_EQ(PaginasOferecidas("pgFormaLancBB"), QStringList{QStringLiteral("TabTributoBB")});
    });
}

TEST_F(EscolhasModalidade, ItauPixTakesTheSuppliersKey)
{
    // Committed before the record is opened, since the choice takes both the key and its type from
    // the supplier.
    Commit(QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET TIPO_CHAVE = '03', CHAVE_PIX = '11222333000181' "
                          "WHERE CODIGO_FORNECEDOR = 1"));
    NovoRegistro(341, {}, [&] {
        // Bank and account are filled first so that their NULLs after the PIX show that the choice
        // cleared them.
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
        Registro("CONTA_CORRENTE_FORNECEDOR")->SetAsString(QStringLiteral("44102"));
        Escolhe("dbFormaLancamentoItau", QStringLiteral("PIX TRANSFERÊNCIA"));
        Confere({{"MODALIDADE_PAGAMENTO", "45"},
                 {"CHAVE_PIX", "11222333000181"},
                 {"TIPO_CHAVE", "03"},
                 {"CODIGO_BANCO_FORNECEDOR", nullptr},
                 {"CONTA_CORRENTE_FORNECEDOR", nullptr},
                 {"FINALIDADE_DOC", "20"}},
                "PIX");
        EXPECT_EQ(PaginasOferecidas("pgFormaLancItau"), QStringList{QStringLiteral("tbPIX")});
        // Being the only page offered is not enough; the page control must also have turned to it.
        EXPECT_EQ(dynamic_cast<TPageControl *>(C("pgFormaLancItau"))->ActivePage()->Name(), u"tbPIX");
        Escolhe("dbFormaLancamentoItau", QStringLiteral("CRÉDITO EM CONTA CORRENTE NO ITAÚ"));
        EXPECT_EQ(PaginasOferecidas("pgFormaLancItau"), QStringList{QStringLiteral("TabCreditoCCItau")});
    });
}

TEST_F(EscolhasModalidade, SantanderOwnAccountAndTheTitlesRemark)
{
    const QString aviso = QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                                         "selecionada não permite o envio.\r\nPor Favor verificar.");
    // The two updates prepare the two messages: a supplier whose bank is 341 and not 33, and a
    // title that carries a remark.
    Commit(QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 341 WHERE CODIGO_FORNECEDOR = 1"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET OBSERVACAO_PAGFOR = 'NF 3310 parcela 1' "
                          "WHERE SEQUENCIAL_TITULO_PAGAR = %1")
               .arg(kTitulo));
    NovoRegistro(33, {}, [&] {
        // Drops whatever was recorded while the record opened, so the counts below start at the
        // first choice and then add up: 1 after the credit, still 1 after the savings, 2 after the
        // DARF.
        dialogs.Calls.clear();
        Escolhe("dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        ASSERT_EQ(dialogs.Calls.size(), 1u);
        EXPECT_EQ(dialogs.Calls[0].Text,
                  QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma "
                                 "conta no Banco Santander para efetuar o pagamento!!"));
        EXPECT_EQ(dialogs.Calls[0].Caption, u".:: Somente Transferência Bancária ::.");
        // The warning does not stop the entry from writing: the bank becomes 33 although the
        // supplier's is 341.
        Confere({{"CODIGO_BANCO_FORNECEDOR", "33"}, {"CODIGO_COMPENSACAO", "000"}, {"FINALIDADE_DOC", "20"}}, "credit");
        // Another entry brings the supplier's own bank back.
        Escolhe("dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Poupança"));
        Confere({{"CODIGO_BANCO_FORNECEDOR", "341"}}, "savings");
        EXPECT_EQ(dialogs.Calls.size(), 1u) << "the savings credit sends the remark";
        Escolhe("dbFormaLancamentoSantander", QStringLiteral("Tributo - DARF Normal"));
        ASSERT_EQ(dialogs.Calls.size(), 2u);
        EXPECT_EQ(dialogs.Calls[1].Text, aviso);
        EXPECT_EQ(dialogs.Calls[1].Type, mtWarning);
        Confere({{"MODALIDADE_PAGAMENTO", "16"}}, "the choice stands");
    });
}

TEST_F(EscolhasModalidade, BradescoCnab240StoresItsEntrysText)
{
    NovoRegistro(237, QStringLiteral("CNAB 240"), [&] {
        Escolhe("DBCBFormaLancamentoBradesco", QStringLiteral("Pix QR-CODE"));
        Confere({{"MODALIDADE_PAGAMENTO", "47"},
                 {"DESCRICAO_MODALIDADE", "Pix QR-CODE"},
                 {"FINALIDADE_DOC", "01"},
                 {"TIPO_CHAVE", nullptr}},
                "QR");
        EXPECT_EQ(PaginasOferecidas("pgFormaLancBradesco"), QStringList{QStringLiteral("TabPix")});
        // The blank and the tab at the end belong to the entry's text. They are needed to find it,
        // and DESCRICAO_MODALIDADE must store them untrimmed.
        Escolhe("DBCBFormaLancamentoBradesco", QStringLiteral("TED - Outra Titularidade \t"));
        Confere({{"MODALIDADE_PAGAMENTO", "41"}, {"DESCRICAO_MODALIDADE", "TED - Outra Titularidade \t"}}, "TED");
        EXPECT_EQ(PaginasOferecidas("pgFormaLancBradesco"), QStringList{QStringLiteral("TabCreditoCCBradesco")});
    });
}

// A record only browsed: the list's change writes nothing.
TEST_F(EscolhasModalidade, ABrowsedRecordIsNotWrittenByAChoice)
{
    InsereModalidade(9202, kTitulo, 100, QStringLiteral("FINALIDADE_DOC"), QStringLiteral("'20'"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 356, "
                          "MODALIDADE_PAGAMENTO = '01' WHERE ID_TITULO_PAGAR_MODALIDADE = 9202"));
    AbreRegistro(kTitulo, 9202, [&] {
        // Leaves the edit state while the window stays open, which is the situation under test.
        QM()->Cancel();
        auto *l = dynamic_cast<TDBComboBox *>(C("dbFormaLancamentoReal"));
        l->SetItemIndex(15);
        // The handler is called directly, as a user's change would call it. It must neither raise
        // an error nor alter the stored 01 and 20.
        EXPECT_NO_THROW(l->OnChange(l));
        Confere({{"MODALIDADE_PAGAMENTO", "01"}, {"FINALIDADE_DOC", "20"}}, "browse");
    });
}

} // namespace

namespace {

// The layout groups: a bill page's caption follows its group (Bradesco CNAB 240's writes
// Itau's caption with Itau's item).
TEST_F(EscolhasModalidade, LayoutGroupsRewriteTheirCaption)
{
    NovoRegistro(1, {}, [&] {
        auto *grupo = dynamic_cast<TRadioGroupBase *>(C("rgTipoLayoutBB"));
        grupo->SetItemIndex(1);
        EXPECT_EQ(static_cast<TControl *>(C("lblCodBarBB"))->Caption(), u"Linha Digitável");
        grupo->SetItemIndex(0);
        EXPECT_EQ(static_cast<TControl *>(C("lblCodBarBB"))->Caption(), u"Código de Barra");
        // The two groups are moved in turn so that the last step is a real change: Itau ends on
        // item 1 and Bradesco on 0, then Bradesco goes to 1. The window is open for bank 1, yet
        // the other banks' controls exist and respond.
        dynamic_cast<TRadioGroupBase *>(C("rgTipoLayoutItau"))->SetItemIndex(1);
        dynamic_cast<TRadioGroupBase *>(C("rgTipoLayoutBradesco"))->SetItemIndex(1);
        dynamic_cast<TRadioGroupBase *>(C("rgTipoLayoutItau"))->SetItemIndex(0);
        dynamic_cast<TRadioGroupBase *>(C("rgTipoLayoutBradesco"))->SetItemIndex(0);
        dynamic_cast<TRadioGroupBase *>(C("rgTipoLayoutItau"))->SetItemIndex(1);
        // Taken just before the last change, to show that Bradesco's own caption does not move
        // with its group.
        const QString bradesco = static_cast<TControl *>(C("lblCodBarBradesco"))->Caption();
        dynamic_cast<TRadioGroupBase *>(C("rgTipoLayoutBradesco"))->SetItemIndex(1);
        EXPECT_EQ(static_cast<TControl *>(C("lblCodBarItau"))->Caption(), u"Linha Digitável");
        EXPECT_EQ(static_cast<TControl *>(C("lblCodBarBradesco"))->Caption(), bradesco);
    });
}

// Ticking FGTS on a new Real bill: the taxpayer by CNPJ and the tax page beside the bill's.
TEST_F(EscolhasModalidade, TheFgtsBoxShowsTheTaxPage)
{
    NovoRegistro(356, {}, [&] {
        Escolhe("dbFormaLancamentoReal", QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
        // Starts from 1 so that the 2 read below is the box's doing.
        Registro("TIPO_CONTRIBUINTE")->SetAsInteger(1);
        auto *caixa = dynamic_cast<TDBCheckBox *>(C("ckPagFGTSReal"));
        caixa->SetChecked(true);
        EXPECT_EQ(Registro("PAGAMENTO_FGTS")->AsString(), u"1");
        EXPECT_EQ(Registro("TIPO_CONTRIBUINTE")->AsString(), u"2");
        EXPECT_EQ(PaginasOferecidas("pgFormaLancReal"),
                  (QStringList{QStringLiteral("TabDupBancariaReal"), QStringLiteral("TabTributoReal")}));
        EXPECT_TRUE(static_cast<TControl *>(C("pnlFGTSReal"))->Visible());
        caixa->SetChecked(false);
        EXPECT_EQ(PaginasOferecidas("pgFormaLancReal"), QStringList{QStringLiteral("TabDupBancariaReal")});
    });
}

// The PAGFOR and HSBC lists take no keys; the exit defaults of their account types.
TEST_F(EscolhasModalidade, TwoListsRefuseTheKeyboardAndTwoGroupsDefaultOnExit)
{
    NovoRegistro(399, {}, [&] {
        auto *lista = dynamic_cast<TDBComboBox *>(C("DBComboBox2"));
        lista->SetItemIndex(2);
        // The keys go to the window, which needs the list as its active control for them to reach
        // it.
        M()->SetActiveControl(lista);
        for (WORD k : {WORD('C'), WORD(VK_DOWN), WORD(VK_UP)})
            M()->PressKey(k);
        EXPECT_EQ(lista->ItemIndex(), 2);
        Registro("FINALIDADE_DOC")->Clear();
        static_cast<TWinControl *>(C("AdrockDBRadioGroup6"))->OnExit(C("AdrockDBRadioGroup6"));
        EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"20");
        // An empty purpose became 20 on leaving the group; one already filled, here 95, must
        // survive the same exit.
        Registro("FINALIDADE_DOC")->SetAsString(QStringLiteral("95"));
        static_cast<TWinControl *>(C("AdrockDBRadioGroup6"))->OnExit(C("AdrockDBRadioGroup6"));
        EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"95");
    });
    NovoRegistro(237, QStringLiteral("CNAB 500"), [&] {
        // The modality is written straight to the record, so AplicaModalidade has to be called for
        // the window to follow it.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("30"));
        M()->AplicaModalidade();
        Registro("TIPO_DOCUMENTO")->Clear();
        auto *conta = static_cast<TWinControl *>(C("cxDBRadioGroup10"));
        conta->OnExit(conta);
        EXPECT_EQ(Registro("TIPO_DOCUMENTO")->AsString(), u"01");
        // Its document type hidden: nothing defaulted.
        Registro("TIPO_DOCUMENTO")->Clear();
        // The default hangs on the visibility of this group, not of the one being left. The column
        // was emptied again first, so NULL means the exit wrote nothing.
        static_cast<TControl *>(C("cxDBRadioGroup18"))->SetVisible(false);
        conta->OnExit(conta);
        EXPECT_TRUE(Registro("TIPO_DOCUMENTO")->IsNull());
    });
}

} // namespace
