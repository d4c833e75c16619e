// The cost lines of a payable title: a first line taking the whole value, the rules of a save
// in their order with their messages, the user's permission, the warnings after a delete, the
// lines a goods-receipt note owns, and the cost-line dialog's account and cost-object checks.
#include "detalhe_titulo_fixture.h"

#include "fixture/captura_tela.h"
#include "payables/u_gerarparcelascontaspagar.h"
#include "payables/u_titulo_pagar_detalhe_custo.h"

namespace {

// The helpers reach the open title through D() and the cost-line dialog through C(). Both forms
// work on one data set, Linhas(): a test puts values into its fields and then calls the dialog's
// handlers, and a save or a cancel there shows up in the title's totals.
class Custos : public DetalheTitulo {
protected:
    // Reads the global form pointer on each call instead of keeping a copy, so it follows
    // whichever dialog is open. The tests use it only inside the action they pass to NovaLinha or
    // to a modal handler.
    TF_Titulo_Pagar_Detalhe_Custo *C() const { return F_Titulo_Pagar_Detalhe_Custo; }
    TQuery *Linhas() const { return D()->Q_Custo_Titulo_Pagar; }
    // A null QVariant goes through Clear(), which makes the field NULL. The cases without a cost
    // object or commitment depend on this, because an empty text or a zero would be a different
    // input.
    void Linha(const char *Campo, const QVariant &Valor)
    {
        TField *f = Linhas()->FieldByName(QString::fromLatin1(Campo));
        if (Valor.isNull())
            f->Clear();
        else
            f->SetValue(Valor);
    }
    // "Adiciona" on the title, with Acao run in the cost-line dialog.
    void NovaLinha(const std::function<void()> &Acao)
    {
        // The handler has to be registered before the click, since the click is what opens the
        // dialog. It captures Acao by reference, so it must run before NovaLinha returns.
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](TForm *f) {
            Acao();
            // A saved line leaves the data set in browse state and there is nothing to undo. After
            // a refused save the new line is still pending, and Cancel drops it so that it does
            // not reach the checks that follow.
            if (Linhas()->State() != dsBrowse)
                Linhas()->Cancel();
            // The dialog closes with mrCancel even after a good save. This loses nothing, because
            // B_GravaClick has already stored the line.
            f->SetModalResult(mrCancel);
        });
        D()->b_adicionaClick(D()->b_adiciona);
    }
    // Queries the table instead of the form's data set, so a pending line does not count as
    // stored. Each row becomes a text such as "4101/110 2500.00". Rows are ordered by cost object
    // alone, so two lines with the same cost object would have no fixed order.
    QStringList LinhasDeFora(qint64 Titulo)
    {
        const SqlResult r =
            Fora->Execute(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM "
                                         "KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1 "
                                         "ORDER BY CODIGO_OBJETO_CUSTO")
                              .arg(Titulo));
        QStringList l;
        // QString::number always writes a decimal point and no thousands separator, so these texts
        // read 2500.00 where the form shows 2.500,00.
        for (const auto &row : r.Rows)
            l << QStringLiteral("%1/%2 %3")
                     .arg(row[0].toString(), row[1].toString(), QString::number(row[2].toDouble(), 'f', 2));
        return l;
    }
    void Salva(QWidget *W, const QString &Nome) { SalvaTela(W, Db.TempDir(), Nome, 300); }
};

TEST_F(Custos, AFirstLineTakesTheWholeValueAndIsStoredAtOnce)
{
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        D()->AbreTotaisCusto();
        EXPECT_EQ(D()->DBText12->text(), QStringLiteral("2.500,00")) << "the whole value is still to be distributed";
        NovaLinha([&] {
            // Nothing in this test sets VALOR. The new line arrives with the 2.500,00 still to be
            // distributed, and that is the amount stored below.
            EXPECT_DOUBLE_EQ(Linhas()->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 2500);
            EXPECT_EQ(C()->DBText12->text(), QStringLiteral("2.500,00"));
            Linha("CODIGO_EMPENHO", 4101);
            Linha("CODIGO_OBJETO_CUSTO", QStringLiteral("110"));
            Linha("CODIGO_HISTORICO", 302);
            C()->B_GravaClick(C()->B_Grava);
        });
        // DBText13 shows what is distributed and DBText12 what is left, so one line of 2.500,00
        // moves the whole value from one to the other and leaves 0,00.
        EXPECT_EQ(D()->DBText13->text(), QStringLiteral("2.500,00"));
        EXPECT_EQ(D()->DBText12->text(), QStringLiteral("0,00"));
    });
    EXPECT_EQ(LinhasDeFora(7001), QStringList{QStringLiteral("4101/110 2500.00")});
    // The line was given CODIGO_HISTORICO 302, but the row holds ID_HISTORICO 8102. The save has
    // to translate the code typed into the key of the history.
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT ID_HISTORICO FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE "
                                         "SEQUENCIAL_TITULO_PAGAR = 7001"))
                  .toInt(),
              8102);
}

TEST_F(Custos, ASaveIsRefusedByTheFirstRuleThatFails)
{
    // Each case passes the rules before the one it names, so its message shows the order of the
    // checks. The pair 4102/130 appears twice: normally the cost object check stops it, and under
    // METODO_C it gets past that check and fails on the commitment and cost object not belonging
    // together.
    const struct {
        const char *Nome;
        QVariant Empenho, Objeto;
        const char *Antes;
        const char *Mensagem;
        TMsgDlgType Tipo;
    } casos[] = {
        {"commitment not the user's", 71, QStringLiteral("110"), nullptr,
         "Empenho Inexistente ou não permitido para o usuário!", mtWarning},
        {"cost object not the user's", 4102, QStringLiteral("130"), nullptr,
         "Objeto Custo Inexistente ou não permitido para o usuário!", mtWarning},
        {"no cost object", 4101, QVariant(), nullptr, "Empenho não cadastrado ou não permitido para o objeto de custo!",
         mtWarning},
        {"inactive commitment", 4105, QStringLiteral("120"), nullptr,
         "Empenho não cadastrado ou não permitido para o objeto de custo!", mtWarning},
        {"METODO_C skips the user's checks", 4102, QStringLiteral("130"),
         "UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'",
         "Empenho não cadastrado ou não permitido para o objeto de custo!", mtWarning},
        {"revenue group", 4104, QStringLiteral("120"), nullptr,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", mtError},
        {"commitment's minimum term", 4101, QStringLiteral("110"),
         "INSERT INTO KORVA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, "
         "4101, 60)",
         "O prazo de vencimento deve ser maior que 60 dias!", mtInformation},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Nome);
        // What a case commits in Antes would last into the next ones, so the settings are put back
        // first. Without this, METODO_C would still be active for the revenue group case. Antes
        // must run after these statements, or they would wipe it out.
        Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = NULL"));
        // Gives company 1 the same ID_PARAMETRO that the minimum term case uses for its
        // PARAMETROS_EMPENHO row.
        Commit(QStringLiteral("UPDATE KORVA_FIN.PARAMETROS SET ID_PARAMETRO = 1 WHERE CODIGO_EMPRESA = 1"));
        Commit(QStringLiteral("DELETE FROM KORVA_FIN.PARAMETROS_EMPENHO"));
        if (c.Antes)
            Commit(QString::fromUtf8(c.Antes));
        // Emptied for each case so that the last call recorded cannot be a message left by the
        // case before.
        dialogs.Calls.clear();
        AbreTodos();
        AbreDetalhe(7001, Como::Altera, [&] {
            NovaLinha([&] {
                Linha("CODIGO_EMPENHO", c.Empenho);
                Linha("CODIGO_OBJETO_CUSTO", c.Objeto);
                // The exception is caught here, inside the action, so NovaLinha still goes on to
                // cancel the pending line and close the dialog.
                EXPECT_THROW(C()->B_GravaClick(C()->B_Grava), EAbort);
            });
        });
        // This is an ASSERT because back() on an empty container is undefined.
        ASSERT_FALSE(dialogs.Calls.empty());
        EXPECT_EQ(dialogs.Calls.back().Text, QString::fromUtf8(c.Mensagem));
        EXPECT_EQ(dialogs.Calls.back().Type, c.Tipo);
        EXPECT_TRUE(LinhasDeFora(7001).isEmpty());
        // The pointer is cleared together with the form, so the next pass opens the list again
        // without a stale L.
        L->Free();
        L = nullptr;
    }
}

// The messages show how the action numbers are read: 0 adds a line, 1 alters one and 2 deletes
// one.
TEST_F(Custos, PermissionIsAnsweredAndARefusalSaysWhy)
{
    // Each Ajuste works on the employee row restored at the end of the previous pass, so the cases
    // do not build on each other. The first one runs on the row the fixture supplies.
    const struct {
        const char *Nome;
        qint64 Titulo;
        const char *Ajuste;
        int Acao;
        bool Permitido;
        const char *Mensagem;
    } casos[] = {
        {"employee may edit lines", 7001, nullptr, 0, true, nullptr},
        {"employee may not", 7001, "UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0", 2, false,
         "Usuário não possui permissão para excluir a Distribuição Financeira !"},
        {"no employee row", 7001, "DELETE FROM KORVA_RH.FUNCIONARIO", 0, false,
         "Usuário não possui permissão para adicionar a Distribuição Financeira !"},
        {"approved title without the right", 7006, "UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0", 1, false,
         "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !"},
        {"approved title with the right", 7006, "UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 1", 1, true,
         nullptr},
    };
    // Committed once before the loop, as no case changes it.
    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Nome);
        if (c.Ajuste)
            Commit(QString::fromUtf8(c.Ajuste));
        dialogs.Calls.clear();
        // Starts as the opposite of the expected answer, so the case fails if the detail form
        // never runs the action.
        bool permitido = !c.Permitido;
        AbreTodos();
        AbreDetalhe(c.Titulo, Como::Visualiza, [&] { permitido = D()->PermissaoDistribuicao(c.Acao); });
        EXPECT_EQ(permitido, c.Permitido);
        // Compares the whole list of messages: a permission that is granted must be silent, and a
        // refusal must give its reason once and nothing else.
        EXPECT_EQ(dialogs.Messages(), c.Mensagem ? QStringList{QString::fromUtf8(c.Mensagem)} : QStringList{});
        L->Free();
        L = nullptr;
        // The row is deleted and inserted again, not updated, because one case removes it
        // altogether. ALTERAR_DISTRIBUICAO is not in the insert and so returns to the column's
        // default.
        Commit(QStringLiteral("DELETE FROM KORVA_RH.FUNCIONARIO"));
        Commit(QStringLiteral("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, CODIGO_FUNCIONARIO, "
                              "PERMITE_EXCLUIR_DISTRIB_FIN) VALUES (1, 'Administrador Financeiro', 'KORVA', 1, 1)"));
    }
}

TEST_F(Custos, DeletingLinesWarnsOfWhatIsLeftToDistribute)
{
    AbreTodos();
    AbreDetalhe(7201, Como::Altera, [&] {
        // A failed ASSERT leaves only this lambda, so the check of the table after AbreDetalhe
        // would still run.
        ASSERT_EQ(Linhas()->RecordCount(), 2);
        // The answer must be ready before the click, because the question is asked while
        // b_excluiClick runs.
        dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
        D()->b_excluiClick(D()->b_exclui);
        EXPECT_EQ(dialogs.Messages().last(),
                  QStringLiteral("Atenção! Faltam 740,74 a serem distribuídos na apuração dos custos!!!"));
        // After the first delete 740,74 of the 1.234,56 is missing, so the remaining line is worth
        // 493,82. Deleting it leaves the whole value to distribute.
        dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
        D()->b_excluiClick(D()->b_exclui);
        EXPECT_EQ(dialogs.Messages().last(),
                  QStringLiteral("Atenção! Faltam 1234,56 a serem distribuídos na apuração dos custos!!!"));
        EXPECT_EQ(D()->DBText12->text(), QStringLiteral("1.234,56"));
        // Its species wants the lines to add up: leaving now is refused.
        EXPECT_THROW(D()->Verifica_Rateio(), EAbort);
        EXPECT_EQ(
            dialogs.Messages().last(),
            QStringLiteral("O total do rateio custo ( 0,00 ) não confere com o \nvalor do título ( 1.234,56 ) !"));
        D()->AtivaOuDesativa = false;
    });
    // Both deletes are already in the table. The refusal by Verifica_Rateio does not bring the
    // lines back.
    EXPECT_TRUE(LinhasDeFora(7201).isEmpty());
}

TEST_F(Custos, ANoteOwnsTheLinesOfItsTitles)
{
    // The note's total of 1960 equals the sum of its two cost lines, 1470 and 490, so the title's
    // share can be worked out exactly.
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ORIGEM, "
                          "DATA_ENTRADA, VALOR_TOTAL) VALUES (880, '1207', 'M', TRUNC(SYSDATE) - 40, 1960)"));
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.CUSTO_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
                          "CODIGO_OBJETO_CUSTO, VALOR) VALUES (880, 4101, '110', 1470)"));
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.CUSTO_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
                          "CODIGO_OBJETO_CUSTO, VALOR) VALUES (880, 4102, '120', 490)"));
    // The date lies 100 days back and the note's entry 40 days back, so the note falls after it.
    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 100"));
    AbreTodos();
    AbreDetalhe(7002, Como::Altera, [&] {
        // No line is typed for this title. The two lines counted next are generated from the
        // note's two cost lines.
        D()->GeraCustoTituloPagar();
        EXPECT_EQ(Linhas()->RecordCount(), 2);
        NovaLinha([&] {
            Linha("CODIGO_EMPENHO", 4102);
            Linha("CODIGO_OBJETO_CUSTO", QStringLiteral("110"));
            EXPECT_THROW(C()->B_GravaClick(C()->B_Grava), EAbort);
        });
        EXPECT_EQ(dialogs.Messages().last(),
                  QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos "
                                 "originados de Notas de Entrada, é necessário ajustar a Distribuição Financeira da "
                                 "Nota!"));
        dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
        // The deletion throws even though the confirmation has been answered with yes, so the
        // refusal does not come from the user's answer.
        EXPECT_THROW(D()->b_excluiClick(D()->b_exclui), EAbort);
    });
    // The note's 1.960,00 over the title's 980,00.
    EXPECT_EQ(LinhasDeFora(7002), (QStringList{QStringLiteral("4101/110 735.00"), QStringLiteral("4102/120 245.00")}));
}

TEST_F(Custos, TheUnifiedChartTakesTheAccountsCostObject)
{
    // With this setting CODIGO_EMPENHO carries an account code such as 3110401 in place of a
    // commitment such as 4101.
    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1"));
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        NovaLinha([&] {
            EXPECT_EQ(C()->Label3->Caption(), QStringLiteral("Conta Contábil"));
            EXPECT_FALSE(C()->L_Conta_Contabil->Visible());
            EXPECT_FALSE(C()->Panelhistorico->Visible()) << "no accounting parameter";
            // One cost object configured for the account: it is filled in and locked.
            Linha("CODIGO_EMPENHO", 3110401);
            // Setting the field from code does not move the focus, so the exit handler is called
            // by hand to run the lookup a user would trigger by leaving the edit.
            C()->DBEdit3Exit(C()->DBEdit3);
            EXPECT_EQ(Linhas()->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString(), QStringLiteral("110"));
            EXPECT_EQ(Linhas()->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->AsString(),
                      QStringLiteral("(3110401) Manutenção de máquinas"));
            EXPECT_FALSE(C()->b_objeto->Enabled());
            EXPECT_TRUE(C()->DBEdit2->ReadOnly());
            // An account without cost centre takes none.
            Linha("CODIGO_EMPENHO", 3210103);
            C()->DBEdit3Exit(C()->DBEdit3);
            // The previous account had filled in 110, so this shows that the old cost object is
            // removed and not merely left unfilled.
            EXPECT_TRUE(Linhas()->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->IsNull());
            EXPECT_FALSE(C()->b_objeto->Enabled());
            // A commitment that is no account of the company is refused on leaving it.
            Linha("CODIGO_EMPENHO", 4101);
            EXPECT_THROW(C()->DBEdit3Exit(C()->DBEdit3), EAbort);
            // The refused code must be replaced before the save. DBEdit3Exit is not called again,
            // yet the stored row carries cost object 110.
            Linha("CODIGO_EMPENHO", 3110401);
            C()->B_GravaClick(C()->B_Grava);
        });
    });
    EXPECT_EQ(LinhasDeFora(7001), QStringList{QStringLiteral("3110401/110 2500.00")});
    // Only the refused commitment 4101 leaves a message. The two accounts and the save go through
    // silently.
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não "
                                         "estar marcada como visível para o módulo financeiro! Verifique o cadastro de "
                                         "Conta Contábil!")});
}

TEST_F(Custos, PlainModeShowsTheAccountAndRefusesAnotherUsersCostObject)
{
    // This parameter makes the history panel visible. The unified chart test leaves it out and
    // expects the panel to be hidden.
    Commit(QStringLiteral("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES "
                          "('p$_visualiza_historico_titulo_pagar', 1)"));
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        NovaLinha([&] {
            EXPECT_EQ(C()->Label3->Caption(), QStringLiteral("Empenho"));
            EXPECT_TRUE(C()->Panelhistorico->Visible());
            Linha("CODIGO_EMPENHO", 4101);
            C()->DBEdit3Exit(C()->DBEdit3);
            Linha("CODIGO_OBJETO_CUSTO", QStringLiteral("110"));
            C()->DBEdit2Exit(C()->DBEdit2);
            // The account is found from the line's commitment and cost object: 4101 with 110 gives
            // 3110401.
            EXPECT_EQ(C()->L_Conta_Contabil->Caption(), QStringLiteral("3110401 - Manutenção de máquinas"));
            EXPECT_EQ(Linhas()->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->AsString(),
                      QStringLiteral("Oficina mecânica"));
            Linha("CODIGO_OBJETO_CUSTO", QStringLiteral("130"));
            // The exit handler refuses 130 straight away, before a save is tried. The test then
            // puts 120 in its place to go on with the history.
            EXPECT_THROW(C()->DBEdit2Exit(C()->DBEdit2), EAbort);
            Linha("CODIGO_OBJETO_CUSTO", QStringLiteral("120"));
            Linha("CODIGO_HISTORICO", 301);
            C()->DBEdit4Exit(C()->DBEdit4);
            EXPECT_EQ(Linhas()->FieldByName(QStringLiteral("DESCRICAO_HISTORICO"))->AsString(),
                      QStringLiteral("Pagamento de serviços contratados"));
            // An empty commitment is refused before anything is sent.
            Linha("CODIGO_OBJETO_CUSTO", QVariant());
            Linha("CODIGO_EMPENHO", QVariant());
            // Commitment and cost object are both empty here, and the message is the one about the
            // commitment, so that check comes first.
            EXPECT_THROW(C()->B_GravaClick(C()->B_Grava), EAbort);
        });
    });
    // The exact list shows that the valid entries raised no message and that each of the two
    // refusals raised one, in this order.
    EXPECT_EQ(
        dialogs.Messages(),
        (QStringList{QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o "
                                    "usuário, pode não estar ativo ou não pertencer a este empenho! Verifique no "
                                    "cadastro de empenho!"),
                     QStringLiteral("Cadastre um empenho válido!")}));
    EXPECT_TRUE(LinhasDeFora(7001).isEmpty());
}

// tests/ui/screenshot_custos_parcelas.sh runs these on a virtual X server with
// KORVA_SCREENSHOT_DIR set; offscreen they still check that the windows paint their texts.
TEST_F(Custos, CustosParcelasScreenshotOfTheCostLineOfADemoTitle)
{
    Commit(QStringLiteral("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES "
                          "('p$_visualiza_historico_titulo_pagar', 1)"));
    AbreTodos();
    AbreDetalhe(7201, Como::Altera, [&] {
        // Must be registered before b_modificaClick below, which opens the dialog on an existing
        // line instead of a new one.
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](TForm *f) {
            C()->show();
            EXPECT_EQ(C()->L_Conta_Contabil->Caption(), QStringLiteral("3110401 - Manutenção de máquinas"));
            Salva(C(), QStringLiteral("custos_parcelas_linha.png"));
            // Drops the edit that b_modificaClick began, so the demo line keeps its values for the
            // second picture.
            Linhas()->Cancel();
            f->SetModalResult(mrCancel);
        });
        D()->b_modificaClick(D()->b_modifica);
        // The distribution page is brought to the front only after the dialog has closed, so the
        // second picture shows the title's own window.
        D()->PageControl1->SetActivePage(D()->TabSheet2);
        D()->show();
        Salva(D(), QStringLiteral("custos_parcelas_distribuicao.png"));
    });
}

TEST_F(Custos, CustosParcelasScreenshotOfTheInstalmentsOfADemoTitle)
{
    AbreTodos();
    AbreDetalhe(7201, Como::Altera, [&] {
        dialogs.OnModal(QStringLiteral("F_GerarParcelasContasPagar"), [&](TForm *f) {
            // The cast is not checked at run time. It relies on the handler being registered under
            // this form's name.
            auto *g = static_cast<TF_GerarParcelasContasPagar *>(f);
            g->Edit1->SetText(QStringLiteral("3"));
            g->AdrockRadioGroup1->SetItemIndex(1);
            g->edtDiaFixo->SetValue(10);
            g->cxRadioGroup1->SetItemIndex(1);
            // The dialog must show the same text as DBText16 on the title it was opened from.
            EXPECT_EQ(g->Label10->Caption(), D()->DBText16->text());
            g->show();
            Salva(g, QStringLiteral("custos_parcelas_geracao.png"));
            // Closes the dialog without confirming, so the options set above serve only the
            // picture.
            f->SetModalResult(mrCancel);
        });
        D()->b_parcelaClick(D()->b_parcela);
    });
}

} // namespace
