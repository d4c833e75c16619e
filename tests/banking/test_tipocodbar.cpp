// Bar-code types and their field layouts through the bank window: at most one default
// type per bank (the type's own key excluded), the order of new fields, a type deleted
// with its fields in one transaction or not at all, the copy to another bank in one
// transaction, and field names checked against the database's own columns.
#include "bancos_fixture.h"
#include "imagem_com_textos.h"

#include "banking/u_copia_config_boleto.h"
#include "forms/c_pesquisa_global.h"

#include <QDir>

namespace {

// Gives the bar-code type tests two ways of looking at the same data. The row counts ask the
// tables directly, so they show what was stored, while NoTipo drives the windows from inside their
// own modal handlers. D and dialogs come from the base fixture, and D is used only while
// AlteraBanco runs its callback.
class TiposCodBar : public BancosFixture {
protected:
    // Where is joined to the statement as it stands, so callers pass complete SQL conditions with
    // their text quoted; "1 = 1" counts the whole table.
    qint64 Campos(const QString &Where)
    {
        return ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ") + Where);
    }
    qint64 Tipos(const QString &Where)
    {
        return ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE ") + Where);
    }
    // Opens the type window on an Itau type and runs Acao in it.
    void NoTipo(int Tipo, std::function<void(TF_TipoCodBar *)> Acao)
    {
        // The bank is fixed at 341, so Tipo has to be one of its types. A failed ASSERT in here
        // returns from this lambda only, not from the test.
        AlteraBanco(341, [&] {
            ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), Tipo));
            // The handler has to be in place before the click, because the click opens the window
            // modally and Acao runs before it returns. For the same reason the captures by
            // reference are still alive when they are used.
            dialogs.OnModal(QStringLiteral("F_TipoCodBar"), [&](TForm *) { Acao(D->F_TipoCodBar); });
            D->bt_ModificaTpCodBar->Click();
            D->B_Sair->Click();
        });
    }
};

// Bank 341 starts with type 3 as its default and type 4 as an ordinary one. Type 4 is therefore
// refused the mark, while type 3 can be saved with it because a type is not compared with itself.
TEST_F(TiposCodBar, ASecondDefaultTypeOfABankIsRefusedButTheDefaultItselfSaves)
{
    // More than one field is required so that finding ORDEM 1 on the current row says something
    // about the sorting.
    const qint64 campos = Campos(QStringLiteral("ID_TIPO_CODBAR = 4"));
    ASSERT_GT(campos, 1);
    NoTipo(4, [&](TF_TipoCodBar *T) {
        EXPECT_EQ(T->ActiveControl(), T->E_Descricao);
        EXPECT_EQ(T->Q_Config_Boleto->RecordCount(), campos);
        EXPECT_EQ(T->Q_Config_Boleto->FieldByName(QStringLiteral("ORDEM"))->AsInteger(), 1);
        T->CB_Padrao->SetChecked(true);
        // The refusal shows its message and then raises EAbort out of the click, leaving the type
        // window open with the edit still in hand.
        EXPECT_THROW(T->B_Grava->Click(), EAbort);
        ASSERT_FALSE(dialogs.Calls.empty());
        EXPECT_EQ(
            dialogs.Last()->Text,
            QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
        EXPECT_EQ(dialogs.Last()->Caption, QStringLiteral(".:: Informação ::."));
        // A refused save must leave no transaction open, since the same window goes on to save the
        // corrected type a few lines below.
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
        // Clearing the mark removes the conflict. It is stored as 0, not as null, which the count
        // after the window closes depends on.
        T->CB_Padrao->SetChecked(false);
        T->E_Descricao->SetText(QStringLiteral("Itau carteira 109"));
        T->B_Grava->Click();
    });
    EXPECT_EQ(Tipos(QStringLiteral("CODIGO_BANCO = 341 AND CODIGO_BARRA_PADRAO = 1")), 1);
    EXPECT_EQ(
        Tipos(QStringLiteral("ID_TIPO_CODBAR = 4 AND CODIGO_BARRA_PADRAO = 0 AND DESCRICAO = 'Itau carteira 109'")), 1);

    // Only the description of the default type changes here. If the search for another default did
    // not leave out type 3's own key, it would find type 3 itself and refuse this save.
    NoTipo(3, [&](TF_TipoCodBar *T) {
        EXPECT_TRUE(T->CB_Padrao->Checked());
        T->E_Descricao->SetText(QStringLiteral("FEBRABAN"));
        T->B_Grava->Click();
    });
    EXPECT_EQ(Tipos(QStringLiteral("ID_TIPO_CODBAR = 3 AND CODIGO_BARRA_PADRAO = 1 AND DESCRICAO = 'FEBRABAN'")), 1);
    // A default of another bank does not count.
    EXPECT_EQ(Tipos(QStringLiteral("CODIGO_BARRA_PADRAO = 1")), 10); // one for each bank of the demo but 341's second
}

// The three fields are of kinds 1, 0 and 1. Numbering within each kind would offer 1, 1 and 2;
// numbering over the whole type offers 1, 2 and 3, which is what is expected.
TEST_F(TiposCodBar, NewFieldsAreNumberedAfterEveryFieldOfTheTypeWhateverTheirKind)
{
    AlteraBanco(422, [&] {
        dialogs.OnModal(QStringLiteral("F_TipoCodBar"), [&](TForm *) {
            TF_TipoCodBar *T = D->F_TipoCodBar;
            EXPECT_EQ(D->Q_TipoCodBar->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->AsInteger(), 0);
            T->E_Descricao->SetText(QStringLiteral("Concessionárias"));
            // Adds one field through its window. Ordem is the number the window is expected to
            // offer by itself, so it is compared and never typed.
            const auto campo = [&](const char *Nome, int Tipo, int Ordem) {
                dialogs.OnModal(QStringLiteral("F_Config_Boleto"), [&](TForm *) {
                    TF_Config_Boleto *C = T->F_Config_Boleto;
                    EXPECT_EQ(C->E_Ordem->Text(), QString::number(Ordem));
                    // The kind starts at 0 for each new field, so the 1 chosen for the first field
                    // is not carried over to the second.
                    EXPECT_EQ(C->RG_Tipo->ItemIndex(), 0);
                    // The name is typed with the focus in its box, and the focus then moves on,
                    // because leaving the box is what runs the check of the name.
                    C->SetActiveControl(C->E_Campo);
                    C->E_Campo->SetText(QString::fromLatin1(Nome));
                    C->SetActiveControl(C->E_Posicao);
                    C->E_Posicao->SetText(QStringLiteral("1"));
                    C->E_Tamanho->SetText(QStringLiteral("3"));
                    C->RG_Tipo->SetItemIndex(Tipo);
                    C->B_Grava->Click();
                });
                T->bt_Adiciona->Click();
            };
            campo("CODIGO_BANCO_FORNECEDOR", 1, 1);
            // The type was saved before its first field, and is being edited again.
            EXPECT_EQ(D->Q_TipoCodBar->State(), dsEdit);
            campo("MOEDA", 0, 2);
            campo("CAMPO_LIVRE", 1, 3);
            T->B_Grava->Click();
        });
        // The handler above runs inside this click, and the three fields are added within it while
        // the new type's window is still open.
        D->bt_AdicionaTpCodBar->Click();
        D->B_Sair->Click();
    });
    // Each OR branch names one complete row, so name, order and kind have to agree together.
    // Fields added in this window are stored without CODIGO_BANCO, whereas the copy tests below
    // find the destination bank in it.
    EXPECT_EQ(Campos(QStringLiteral("CODIGO_BANCO IS NULL AND ((NOME_CAMPO = 'CODIGO_BANCO_FORNECEDOR' AND ORDEM = 1 "
                                    "AND TIPO = 1) OR (NOME_CAMPO = 'MOEDA' AND ORDEM = 2 AND TIPO = 0) OR "
                                    "(NOME_CAMPO = 'CAMPO_LIVRE' AND ORDEM = 3 AND TIPO = 1))")),
              3);
    EXPECT_EQ(Tipos(QStringLiteral("CODIGO_BANCO = 422 AND DESCRICAO = 'Concessionárias'")), 1);
}

// A name is checked twice, on leaving its box and again on saving. The look-up offers the same set
// of names, so a name picked there passes both checks.
TEST_F(TiposCodBar, FieldNamesAreTheColumnsOfThePaymentMethod)
{
    // The order the next field should get is read beforehand, so the test does not depend on how
    // many fields type 4 has. With a highest ORDEM of 7 it would expect 8.
    const qint64 ordem =
        ContaDeFora(QStringLiteral("SELECT MAX(ORDEM) + 1 FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 4"));
    NoTipo(4, [&](TF_TipoCodBar *T) {
        dialogs.OnModal(QStringLiteral("F_Config_Boleto"), [&](TForm *) {
            TF_Config_Boleto *C = T->F_Config_Boleto;
            EXPECT_EQ(C->ActiveControl(), C->E_Campo);
            C->E_Campo->SetText(QStringLiteral("NOSSO_NUMERO_X"));
            // Moving the focus away is what triggers the first message; setting the text alone
            // does not leave the box.
            C->SetActiveControl(C->E_Posicao);
            EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Nome de Campo Inválido!"));
            EXPECT_EQ(C->E_Descricao->Text(), QString());
            // Saving checks the name again, which accounts for the second message, and EAbort
            // stops it before the row is written.
            EXPECT_THROW(C->B_Grava->Click(), EAbort);
            EXPECT_EQ(dialogs.Messages().size(), 2);
            // The look-up lists the columns; the chosen one is taken.
            dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [&](TForm *) {
                EXPECT_TRUE(F_PesquisaGlobal->Query->Locate(QStringLiteral("Nome do Campo"),
                                                            QStringLiteral("CODIGO_BARRA_BOLETO")));
                // SEQUENCIAL_CONFIG_BOLETO is the key of the layout table itself. Its absence
                // shows that the list is not taken from the table the layouts are stored in.
                EXPECT_FALSE(F_PesquisaGlobal->Query->Locate(QStringLiteral("Nome do Campo"),
                                                             QStringLiteral("SEQUENCIAL_CONFIG_BOLETO")));
                ASSERT_TRUE(
                    F_PesquisaGlobal->Query->Locate(QStringLiteral("Nome do Campo"), QStringLiteral("NOSSO_NUMERO")));
                // OK takes the current row, so the search for NOSSO_NUMERO has to be the last one
                // before it.
                F_PesquisaGlobal->B_OK->Click();
            });
            // F3 acts on the control that has the focus, which the earlier check had moved to
            // E_Posicao.
            C->SetActiveControl(C->E_Campo);
            C->PressKey(VK_F3);
            EXPECT_EQ(C->E_Campo->Text(), QStringLiteral("NOSSO_NUMERO"));
            C->SetActiveControl(C->E_Posicao);
            // Leaving the box with a valid name fills the empty description with that name.
            EXPECT_EQ(C->E_Descricao->Text(), QStringLiteral("NOSSO_NUMERO"));
            C->E_Posicao->SetText(QStringLiteral("23"));
            C->E_Tamanho->SetText(QStringLiteral("8"));
            C->B_Grava->Click();
        });
        T->bt_Adiciona->Click();
        // The type window is left without saving. The field is counted below all the same, because
        // its own window had already stored it.
        T->B_Sair->Click();
    });
    EXPECT_EQ(
        Campos(QStringLiteral("ID_TIPO_CODBAR = 4 AND NOME_CAMPO = 'NOSSO_NUMERO' AND POSICAO = 23 AND ORDEM = ") +
               QString::number(ordem)),
        1);
    EXPECT_EQ(Campos(QStringLiteral("NOME_CAMPO = 'NOSSO_NUMERO_X'")), 0);
}

// Deleting a type with fields asks two questions, first about the fields and then about the type.
// The three rounds answer No, then Yes and No, then Yes and Yes, and only the last may change the
// tables.
TEST_F(TiposCodBar, ATypeGoesWithItsFieldsOrNotAtAll)
{
    const qint64 campos = Campos(QStringLiteral("ID_TIPO_CODBAR = 4"));
    ASSERT_GT(campos, 0);
    AlteraBanco(341, [&] {
        ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 4));
        const QString pergunta = QStringLiteral(
            "Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder continuar?");
        // No to the fields: nothing is deleted.
        dialogs.Expect(pergunta, IDNO);
        D->bt_ExcluirTpCodBar->Click();
        // Yes to the fields, then no to the type itself: the type keeps its fields.
        dialogs.Expect(pergunta, IDYES).Expect(QStringLiteral("Deseja excluir registro?"), mrNo);
        // The deletion of the fields is accepted before the type's own question is asked, so the
        // No to the second question must leave the fields in place. The count has to be campos
        // again, neither 0 nor some part of it.
        D->bt_ExcluirTpCodBar->Click();
        EXPECT_EQ(Campos(QStringLiteral("ID_TIPO_CODBAR = 4")), campos);
        EXPECT_EQ(Tipos(QStringLiteral("ID_TIPO_CODBAR = 4")), 1);
        // Yes to both: both go, in one commit.
        dialogs.Expect(pergunta, IDYES).Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
        D->bt_ExcluirTpCodBar->Click();
        EXPECT_EQ(Campos(QStringLiteral("ID_TIPO_CODBAR = 4")), 0);
        EXPECT_EQ(Tipos(QStringLiteral("ID_TIPO_CODBAR = 4")), 0);
        // The commit of the deletion must not end the edit of the bank that is going on around it,
        // or the bank window would lose its editing state.
        EXPECT_EQ(L->Q_Banco->State(), dsEdit);
        // A type without fields is deleted after the standard question alone.
        ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 3));
        // Type 3 is emptied behind the window's back, so the question about the fields has no
        // reason to appear and only the standard one is scripted.
        Exec(QStringLiteral("DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 3"));
        dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
        D->bt_ExcluirTpCodBar->Click();
        EXPECT_TRUE(D->Q_TipoCodBar->IsEmpty());
        // Clearing the record makes indexes 0 and 1 below the messages of the next two clicks.
        // With the list empty, each button only gives its message: no question is asked and no
        // copy dialog opens.
        dialogs.Calls.clear();
        D->bt_ExcluirTpCodBar->Click();
        D->b_copiaTpCodBar->Click();
        ASSERT_EQ(dialogs.Calls.size(), 2u);
        EXPECT_EQ(dialogs.Calls[0].Text,
                  QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"));
        EXPECT_EQ(dialogs.Calls[1].Text,
                  QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"));
        EXPECT_EQ(dialogs.Calls[1].Caption, QStringLiteral(".:: Advertência ::."));
        D->B_Sair->Click();
    });
    EXPECT_EQ(Tipos(QStringLiteral("CODIGO_BANCO = 341")), 0);
}

// Adds the way into the copy dialog to the helpers of the type tests. The copies start from bank
// 341's type 4, and each test decides in Acao what to type or pick as the destination.
class CopiaTipo : public TiposCodBar {
protected:
    // Copies Itau's type 4 from the bank window, typing Destinos one after the other.
    void Copia(std::function<void(TF_Copia_Config_Boleto *)> Acao)
    {
        AlteraBanco(341, [&] {
            ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 4));
            dialogs.OnModal(QStringLiteral("F_Copia_Config_Boleto"), [&](TForm *f) {
                auto *c = static_cast<TF_Copia_Config_Boleto *>(f);
                // The source is already set when the dialog opens: it comes from the row selected
                // in the bank window, and the user only gives the destination.
                EXPECT_EQ(c->codigoBancoOrigem, 341);
                EXPECT_EQ(c->idTipoCodBarOrigem, 4);
                EXPECT_EQ(c->L_BancoOrigem->Caption(), QStringLiteral("341 - Itau Unibanco"));
                EXPECT_EQ(c->L_TipoCodBar->Caption(), QStringLiteral("4 - Boleto Itau carteira e nosso numero"));
                Acao(c);
            });
            D->b_copiaTpCodBar->Click();
            // The list must still stand on the type that was copied, even when the copy went to
            // the same bank and the list may have a new row.
            EXPECT_EQ(D->Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsInteger(), 4);
            D->B_Sair->Click();
        });
    }
    // Types a destination as a user would: into the box, the code, and out again. Dropping the
    // focus leaves the box, and callers read the bank's name from the label straight afterwards.
    static void Destino(TF_Copia_Config_Boleto *c, const QString &Codigo)
    {
        c->SetActiveControl(c->E_BancoDestino);
        c->E_BancoDestino->SetText(Codigo);
        c->SetActiveControl(nullptr);
    }
};

TEST_F(CopiaTipo, AnUnknownBankKeepsTheDialogOpenThenTheTypeAndItsFieldsAreCopied)
{
    const qint64 campos = Campos(QStringLiteral("ID_TIPO_CODBAR = 4"));
    ASSERT_GT(campos, 1);
    Copia([&](TF_Copia_Config_Boleto *c) {
        Destino(c, QStringLiteral("999"));
        EXPECT_EQ(c->L_NomeBancoDestino->Caption(), QString());
        // OK refuses the unknown bank with a warning and EAbort. The dialog stays open with the
        // focus back on the destination, so the next code can be typed in the same run.
        EXPECT_THROW(c->B_OK->Click(), EAbort);
        EXPECT_EQ(dialogs.Last()->Text,
                  QStringLiteral("Banco Destino informado (999) não encontrado !\nInforme um Banco válido!"));
        EXPECT_EQ(dialogs.Last()->Type, mtWarning);
        EXPECT_EQ(c->ActiveControl(), c->E_BancoDestino);
        Destino(c, QStringLiteral("422"));
        EXPECT_EQ(c->L_NomeBancoDestino->Caption(), QStringLiteral("Banco Safra S.A."));
        c->B_OK->Click();
    });
    // The copy does not take on a default mark: the column stays null, so copying into a bank that
    // already has a default cannot give it a second one.
    EXPECT_EQ(Tipos(QStringLiteral("CODIGO_BANCO = 422 AND DESCRICAO = 'Boleto Itau carteira e nosso numero' "
                                   "AND CODIGO_BARRA_PADRAO IS NULL")),
              1);
    // The new key is generated, so it is read back by description. The count just above has shown
    // that bank 422 has a single type with this name.
    const qint64 novo =
        DeFora(QStringLiteral("SELECT ID_TIPO_CODBAR FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 422 "
                              "AND DESCRICAO LIKE 'Boleto Itau%'"))
            .toLongLong();
    EXPECT_GE(novo, 1000);
    // Every field, with its place, kind and order, now of the new type and bank.
    EXPECT_EQ(
        ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO N JOIN KORVA_FIN.CONFIG_BOLETO O "
                                   "ON O.ID_TIPO_CODBAR = 4 AND O.ORDEM = N.ORDEM AND O.NOME_CAMPO = N.NOME_CAMPO "
                                   "AND O.POSICAO = N.POSICAO AND O.TAMANHO = N.TAMANHO AND O.TIPO = N.TIPO "
                                   "AND O.DESCRICAO = N.DESCRICAO WHERE N.CODIGO_BANCO = 422 AND N.ID_TIPO_CODBAR = ") +
                    QString::number(novo)),
        campos);
    EXPECT_EQ(Campos(QStringLiteral("ID_TIPO_CODBAR = 4")), campos);
    // The join shows that campos fields match; this total shows that the new type has no others
    // besides them.
    EXPECT_EQ(Campos(QStringLiteral("ID_TIPO_CODBAR = ") + QString::number(novo)), campos);
}

// Here the destination is picked with F3 instead of typed. The chosen row fills both the code and
// the name, without the box having to be left first.
TEST_F(CopiaTipo, ToItsOwnBankGivesASecondTypeAlike)
{
    Copia([&](TF_Copia_Config_Boleto *c) {
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [&](TForm *) {
            ASSERT_TRUE(F_PesquisaGlobal->Query->Locate(QStringLiteral("Código"), 341));
            F_PesquisaGlobal->B_OK->Click();
        });
        c->SetActiveControl(c->E_BancoDestino);
        c->PressKey(VK_F3);
        EXPECT_EQ(c->E_BancoDestino->Text(), QStringLiteral("341"));
        EXPECT_EQ(c->L_NomeBancoDestino->Caption(), QStringLiteral("Itau Unibanco"));
        c->B_OK->Click();
    });
    EXPECT_EQ(Tipos(QStringLiteral("CODIGO_BANCO = 341 AND DESCRICAO = 'Boleto Itau carteira e nosso numero'")), 2);
    EXPECT_EQ(Campos(QStringLiteral("CODIGO_BANCO = 341 AND NOME_CAMPO = 'NOSSO_NUMERO'")), 6);
}

// Forces a key collision in the middle of the copy and then compares whole tables, so a leftover
// row would show under whatever bank or type it had been written.
TEST_F(CopiaTipo, AFailureHalfWayLeavesNothing)
{
    // The second field's key is already taken: the type and the first field were
    // written when the copy fails.
    const qint64 proximo = Db.Session()
                               ->Execute(QStringLiteral("SELECT KORVA_FIN.SQ_CONFIG_BOLETO.NEXTVAL FROM DUAL"))
                               .Rows[0][0]
                               .toLongLong();
    // The sequence goes up by one. If proximo is 500, the copy's first field gets 501 and is
    // written, and its second gets 502, which this row already holds. Nothing else may draw from
    // the sequence between the two steps.
    Exec(QStringLiteral("INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, "
                        "NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (:k, 1, 99, 'MOEDA', 4, 1, 0)"),
         {{QStringLiteral("k"), ftInteger, proximo + 2}});
    // Committed so that the row stays whatever the copy undoes. The counts are taken after it and
    // so already include it.
    Db.Session()->Commit();
    const qint64 tiposAntes = Tipos(QStringLiteral("1 = 1"));
    const qint64 camposAntes = Campos(QStringLiteral("1 = 1"));
    Copia([&](TF_Copia_Config_Boleto *c) {
        Destino(c, QStringLiteral("1"));
        // Unlike the unknown bank, this failure does not raise out of the click; it is caught and
        // shown as a message.
        c->B_OK->Click();
        ASSERT_FALSE(dialogs.Calls.empty());
        EXPECT_TRUE(
            dialogs.Last()->Text.startsWith(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\n\n")));
        // The fixed opening is 47 characters long with its two line breaks, so more than 50 means
        // that the cause of the failure follows it.
        EXPECT_GT(dialogs.Last()->Text.size(), 50);
        EXPECT_EQ(dialogs.Last()->Caption, QStringLiteral(".:: Advertência ::."));
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    });
    EXPECT_EQ(Tipos(QStringLiteral("1 = 1")), tiposAntes);
    EXPECT_EQ(Campos(QStringLiteral("1 = 1")), camposAntes);
    EXPECT_EQ(Tipos(QStringLiteral("CODIGO_BANCO = 1 AND DESCRICAO LIKE 'Boleto Itau%'")), 0);
}

// A type with no fields is a valid source: the copy writes the type alone and shows no message, so
// the total of fields stays as it was.
TEST_F(CopiaTipo, ATypeWithoutFieldsIsCopiedAlone)
{
    Exec(QStringLiteral("DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 4"));
    Db.Session()->Commit();
    const qint64 campos = Campos(QStringLiteral("1 = 1"));
    Copia([&](TF_Copia_Config_Boleto *c) {
        Destino(c, QStringLiteral("237"));
        c->B_OK->Click();
        EXPECT_TRUE(dialogs.Calls.empty());
    });
    EXPECT_EQ(Tipos(QStringLiteral("CODIGO_BANCO = 237 AND DESCRICAO = 'Boleto Itau carteira e nosso numero'")), 1);
    EXPECT_EQ(Campos(QStringLiteral("1 = 1")), campos);
}

// tests/ui/screenshot_bancos.sh runs this on a virtual X server with KORVA_SCREENSHOT_DIR set.
TEST_F(TiposCodBar, BancoScreenshotChequeTabAndBarCodeLayout)
{
    QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = Db.TempDir();
    // Saving an image does not create folders, so the folder is made first; one that already
    // exists is no problem.
    QDir().mkpath(dir);
    // Both pictures are taken inside the handler, while the type window is open over the bank
    // window. The dark pixels are counted so that a blank picture does not pass.
    NoTipo(4, [&](TF_TipoCodBar *T) {
        D->PageControl1->SetActivePage(D->ts_Cheque);
        const QImage banco = D->grab().toImage();
        const QImage tipo = T->grab().toImage();
        ASSERT_FALSE(banco.isNull());
        ASSERT_FALSE(tipo.isNull());
        EXPECT_GT(PixelsEscuros(banco), 500);
        EXPECT_GT(PixelsEscuros(tipo), 500);
        EXPECT_TRUE(banco.save(QDir(dir).filePath(QStringLiteral("bancos_detalhe_cheque.png"))));
        EXPECT_TRUE(tipo.save(QDir(dir).filePath(QStringLiteral("bancos_tipo_codbar.png"))));
        T->B_Sair->Click();
    });
}

// The bank's only type, its default, is the current row of the list: the window gives the
// focus to the code field, and the row must read as well then as once the list has it.
// tests/ui/screenshot_bancos.sh keeps both pictures.
TEST_F(TiposCodBar, BancoScreenshotTheCurrentTypeReadsWithAndWithoutTheFocus)
{
    QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = Db.TempDir();
    QDir().mkpath(dir);
    // The cell's background (just inside its edge) and its text: the pixels far from it.
    struct Celula {
        QColor Fundo;
        int Texto = 0;
        int Azul = 0;  // text pixels clearly blue
        int Claro = 0; // text pixels near white
    };
    // Measures one cell of a picture. The background is sampled one pixel in from the corner to
    // miss the border, and the other pixels are judged by their distance from it.
    const auto le = [&](const QImage &Imagem, const QRect &R) {
        Celula c;
        c.Fundo = Imagem.pixelColor(R.left() + 1, R.top() + 1);
        // The right and bottom of a QRect are its last pixels, not one past them, so the loops
        // include both ends.
        for (int y = R.top(); y <= R.bottom(); ++y)
            for (int x = R.left(); x <= R.right(); ++x) {
                const QColor p = Imagem.pixelColor(x, y);
                // The sum of the differences in red, green and blue, from 0 to 765. On white, pure
                // blue is 510 away and counts as text; a pale edge of 230, 230, 255 is only 50
                // away and is skipped.
                const int d =
                    qAbs(p.red() - c.Fundo.red()) + qAbs(p.green() - c.Fundo.green()) + qAbs(p.blue() - c.Fundo.blue());
                if (d < 120)
                    continue;
                ++c.Texto;
                // The comparison adds 0 or 1. Blue has to lead both other channels by more than
                // 60, so black and grey text is not counted.
                c.Azul += p.blue() > p.red() + 60 && p.blue() > p.green() + 60;
                c.Claro += qGray(p.rgb()) > 200;
            }
        return c;
    };
    AlteraBanco(1, [&] {
        D->PageControl1->SetActivePage(D->ts_TipoCodBar);
        // The cell read below is in row 0, so it belongs to the default type only if that type is
        // the bank's single one.
        ASSERT_EQ(D->Q_TipoCodBar->RecordCount(), 1);
        ASSERT_EQ(D->Q_TipoCodBar->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->AsInteger(), 1);
        // If the list already had the focus, the first picture would show the same state as the
        // second.
        ASSERT_NE(D->ActiveControl(), D->DBGrid1);
        // The rectangle is in the coordinates of the viewport, which is why the viewport is
        // grabbed for measuring and not the whole grid.
        const QRect celula = D->DBGrid1->visualRect(D->DBGrid1->model()->index(0, 1));
        ASSERT_TRUE(celula.isValid());

        const QImage semFoco = D->DBGrid1->viewport()->grab().toImage();
        const Celula sem = le(semFoco, celula);
        // "Boleto FEBRABAN" in the default's blue, on a band that is not the window's white.
        EXPECT_GT(sem.Texto, 40);
        // More than half is enough, because the smoothed edges of the letters mix with the
        // background and are not clearly blue.
        EXPECT_GT(sem.Azul, sem.Texto / 2);
        EXPECT_NE(sem.Fundo, ColorToQColor(clWindow));
        EXPECT_TRUE(D->grab().toImage().save(QDir(dir).filePath(QStringLiteral("bancos_tipos_sem_foco.png"))));

        // Nothing but the focus changes between the two pictures, so a different colour in the
        // same cell comes from the focus alone.
        D->DBGrid1->SetFocus();
        D->DBGrid1->viewport()->update();
        const QImage comFoco = D->DBGrid1->viewport()->grab().toImage();
        const Celula com = le(comFoco, celula);
        // White on the highlight.
        EXPECT_EQ(com.Fundo, ColorToQColor(clHighlight));
        EXPECT_GT(com.Texto, 40);
        // With the focus the text has to turn near white: the default's blue is no longer what is
        // looked for once the highlight is behind it.
        EXPECT_GT(com.Claro, com.Texto / 2);
        EXPECT_TRUE(D->grab().toImage().save(QDir(dir).filePath(QStringLiteral("bancos_tipos_com_foco.png"))));
        D->B_Sair->Click();
    });
}

} // namespace
