// Occurrences of a title from its detail window: what each type asks of the complement,
// the user's rights to record and to delete, the order in which title-changing occurrences
// are taken back, the observation viewer and the due dates of a goods-receipt note.
#include "detalhe_titulo_fixture.h"

#include "forms/c_pesquisa_global.h"
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"

namespace {

// Compared by exact equality, so every letter, quote and space counts, including the two spaces
// before "Por favor". The refusal on leaving the code and the one on saving must both produce this
// same text.
const QString kSemPermissao6 = QStringLiteral("Operação não permitida! Usuário: \"KORVA\", não tem permissão na "
                                              "oocorrencia a pagar: \"Sustação de pagamento\".  Por favor, verifique!");

// Adiciona and Exclui each open the windows anew and do their work inside the callback given to
// AbreDetalhe. A test that calls one of them again first frees L and sets it to null, as the
// newest-first test does.
class Ocorrencias : public DetalheTitulo {
protected:
    // Read afresh at each call, so it is meant for use inside the action given to Adiciona, while
    // the entry dialog is up.
    TF_Titulo_Pagar_Detalhe_Ocorrencia *O() const { return F_Titulo_Pagar_Detalhe_Ocorrencia; }
    // The entry dialog edits the current row of this query, which belongs to the detail window.
    // That is why tests can read or set a field here while the dialog is open.
    TQuery *H() const { return D()->Q_HistoricoOcorrencia; }
    // Gives the value in the query's current row, which may still be unsaved; stored values are
    // checked by SQL instead.
    QString Complemento() const { return H()->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString(); }
    // Types the code into the dialog's edit and leaves it.
    void Escolhe(const QString &Codigo)
    {
        // Setting the text is not enough: the rules of the type run from DoExit, which fills in
        // the complement or refuses the type.
        O()->DBEdit1->SetText(Codigo);
        O()->DBEdit1->DoExit();
    }
    // Counts the title's rows of every type in the table itself, not in the page's query.
    int Armazenadas(qint64 Titulo)
    {
        return Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR "
                                    "= %1")
                         .arg(Titulo));
    }
    // Criacao is pasted into the statement as an SQL expression, so "SYSDATE - 2" is worked out by
    // the database. DATA is today for every row written here; rows of different age differ in
    // DATA_CRIACAO.
    void Grava(qint64 Titulo, int Id, int Tipo, const char *Criacao, const char *Extra = "")
    {
        // QString::arg fills the lowest-numbered marker first, so the position of %5 ahead of %1
        // in the text does not matter.
        Commit(
            QStringLiteral("INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, "
                           "SEQUENCIAL_TITULO_PAGAR, ID_OCORRENCIA_PAGAR, DATA, COMPLEMENTO, USUARIO, DATA_CRIACAO%5) "
                           "VALUES (%1, %2, %3, TRUNC(SYSDATE), '10', 'KORVA', %4)")
                .arg(Id)
                .arg(Titulo)
                .arg(Tipo)
                .arg(QString::fromLatin1(Criacao), QString::fromLatin1(Extra)));
    }
    // Adds an occurrence from the page, running Acao in the entry dialog.
    void Adiciona(qint64 Titulo, const std::function<void(TForm *)> &Acao)
    {
        AbreTodos();
        AbreDetalhe(Titulo, Como::Altera, [&] {
            // Must be registered before the click, because the click opens the dialog and Acao has
            // to run while it is up. Acao also has to bring the dialog to an end, by saving or by
            // setting mrCancel.
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), Acao);
            D()->b_add_ocorrencia->Click();
        });
    }
    // Deletes occurrence Id from the page (the confirmation answered yes when asked).
    void Exclui(qint64 Titulo, int Id, bool Pergunta)
    {
        AbreTodos();
        AbreDetalhe(Titulo, Como::Altera, [&] {
            // A failed ASSERT leaves this lambda, so the wrong row is never deleted, but control
            // still returns to the test that called Exclui.
            ASSERT_TRUE(H()->Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), Id));
            // With Pergunta false no question is announced, which suits refusals that come before
            // the confirmation.
            if (Pergunta)
                dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
            // A refusal ends the click with the silent abort.
            EXPECT_NO_THROW(try { D()->b_del_ocorrencia->Click(); } catch (const EAbort &){});
        });
    }
};

// Leaving the code sets the complement as the type asks.
struct CasoComplemento {
    const char *Nome;
    const char *Codigo;
    const char *Digitado; // typed into the complement edit afterwards (null: nothing)
    // Expected content of COMPLEMENTO after the save, whether it was typed, proposed or set by the
    // type.
    const char *Gravado;
    bool EditHabilitado;
    // Expected edit mask right after the code is left; empty means the edit has none.
    const char *Mascara;
};

class ComplementoDoTipo : public Ocorrencias, public ::testing::WithParamInterface<CasoComplemento> {};

TEST_P(ComplementoDoTipo, IsStoredAsTheTypeAsks)
{
    const CasoComplemento &c = GetParam();
    Adiciona(7004, [&](TForm *) {
        Escolhe(QString::fromLatin1(c.Codigo));
        // Checked before anything is typed, so both expectations show what leaving the code did by
        // itself.
        EXPECT_EQ(O()->AdrockMaskEdit1->Enabled(), c.EditHabilitado) << c.Nome;
        EXPECT_EQ(O()->AdrockMaskEdit1->EditMask(), QString::fromLatin1(c.Mascara)) << c.Nome;
        if (c.Digitado) {
            O()->AdrockMaskEdit1->SetFocus();
            O()->AdrockMaskEdit1->SetText(QString::fromUtf8(c.Digitado));
        }
        // When Digitado is null, the save takes whatever leaving the code has put in the
        // complement.
        O()->B_GravaClick(O()->B_Grava);
    });
    // Title 7004 already has occurrences, such as 901 and 902. The bound of 1000 keeps those out
    // and leaves the row just added, whose id must therefore come from 1000 upwards.
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT COMPLEMENTO FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE "
                                         "SEQUENCIAL_TITULO_PAGAR = 7004 AND ID_OCORRENCIA_PAGAR = %1 AND "
                                         "ID_HISTORICO_OCORRENCIA >= 1000")
                              .arg(QString::fromLatin1(c.Codigo)))
                  .toString(),
              QString::fromUtf8(c.Gravado))
        << c.Nome;
}

// Type 4 appears twice to show that the proposal is stored when untouched and is not put back over
// the user's edit. In the date case the 0 between the mask's semicolons means literals are not
// kept, so 20/12/2026 becomes 20122026.
INSTANTIATE_TEST_SUITE_P(Tipos, ComplementoDoTipo,
                         ::testing::Values(
                             // A type without complement stores a full stop and locks the edit.
                             CasoComplemento{"no complement", "3", nullptr, ".", false, ""},
                             // A title-number type proposes the title's number; the user's edit is what is stored.
                             CasoComplemento{"title number proposed", "4", nullptr, "UC 4471920/11", true, ""},
                             CasoComplemento{"title number edited", "4", "UC 4471920/12", "UC 4471920/12", true, ""},
                             // A date is typed through the mask and stored without its slashes.
                             CasoComplemento{"date", "2", "20/12/2026", "20122026", true, "!99/99/0000;0;"},
                             CasoComplemento{"no complement asked by the kind", "5", nullptr, ".", false, ""}),
                         [](const auto &i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "title number edited" becomes title_number_edited. Names
                             // must also stay unique within the suite.
                             std::string n = i.param.Nome;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(Ocorrencias, StoredRowCarriesTheTitleTheUserAndTheServerClock)
{
    Adiciona(7004, [&](TForm *) {
        // Type 3 asks for no complement, so the save can succeed with nothing but the observation
        // typed.
        Escolhe(QStringLiteral("3"));
        O()->DBMemo1->SetText(QStringLiteral("Instrução enviada ao banco por telefone."));
        O()->B_GravaClick(O()->B_Grava);
    });
    // Oracle date differences are in days. The fifth column is the time part of DATA, zero only at
    // midnight, and the last is turned into seconds: a gap of 0.001 day gives 86.4 and would fail
    // the limit of 60.
    const SqlResult r = Fora->Execute(QStringLiteral(
        "SELECT ID_HISTORICO_OCORRENCIA, USUARIO, OBSERVACAO, TRUNC(DATA) - TRUNC(SYSDATE), DATA - TRUNC(DATA), "
        "ABS(DATA_CRIACAO - SYSDATE) * 86400 FROM KORVA_FIN.HISTORICO_OCORRENCIA "
        "WHERE SEQUENCIAL_TITULO_PAGAR = 7004 AND ID_HISTORICO_OCORRENCIA >= 1000"));
    // Asserted rather than expected, because the lines below index the first row.
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0][1].toString(), QStringLiteral("KORVA"));
    EXPECT_EQ(r.Rows[0][2].toString(), QStringLiteral("Instrução enviada ao banco por telefone."));
    EXPECT_EQ(r.Rows[0][3].toDouble(), 0.0);
    EXPECT_EQ(r.Rows[0][4].toDouble(), 0.0) << "the occurrence's date has no time";
    EXPECT_LT(r.Rows[0][5].toDouble(), 60.0);
    // The page lists it after the window reloaded.
    EXPECT_EQ(Armazenadas(7004), 3);
}

TEST_F(Ocorrencias, TypeTheUserMayNotUseIsRefusedOnLeavingTheCodeAndOnSaving)
{
    Adiciona(7004, [&](TForm *f) {
        // Escolhe is not used here, so that the throw is pinned to DoExit and not to setting the
        // text.
        O()->DBEdit1->SetText(QStringLiteral("6"));
        EXPECT_THROW(O()->DBEdit1->DoExit(), EAbort);
        EXPECT_EQ(dialogs.Messages().value(dialogs.Messages().size() - 1), kSemPermissao6);
        EXPECT_EQ(dialogs.Last()->Type, mtError);
        // Written past the code's check, the save refuses it again.
        H()->FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(QStringLiteral("x"));
        // The complement is filled by now, so the missing-complement refusal cannot be what stops
        // this save.
        EXPECT_THROW(O()->B_GravaClick(O()->B_Grava), EAbort);
        EXPECT_EQ(dialogs.Messages().value(dialogs.Messages().size() - 1), kSemPermissao6);
        // The refused entry is still pending, so closing the dialog asks about it. The answer has
        // to be lined up before mrCancel is set, and No drops the row.
        dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        f->SetModalResult(mrCancel);
    });
    // Two is the number of rows the title had before, so neither attempt stored anything.
    EXPECT_EQ(Armazenadas(7004), 2);
}

TEST_F(Ocorrencias, SaveWithoutComplementIsRefused)
{
    Adiciona(7004, [&](TForm *f) {
        // Unlike type 4, type 1 proposes no value, so the complement is still empty when the save
        // runs.
        Escolhe(QStringLiteral("1"));
        EXPECT_THROW(O()->B_GravaClick(O()->B_Grava), EAbort);
        EXPECT_EQ(dialogs.Messages().value(dialogs.Messages().size() - 1),
                  QStringLiteral("Por Favor informe o Complemento!"));
        EXPECT_EQ(dialogs.Last()->Type, mtWarning);
        dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        f->SetModalResult(mrCancel);
    });
    EXPECT_EQ(Armazenadas(7004), 2);
}

TEST_F(Ocorrencias, LookUpOffersOnlyTheTypesTheUserMayUse)
{
    Adiciona(7004, [&](TForm *f) {
        // This handler is for a second modal window, opened from within the entry dialog, and so
        // is registered while that dialog's own action is running.
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [&](TForm *p) {
            TQuery *q = F_PesquisaGlobal->Query;
            QStringList codigos;
            for (int i = 0; i < q->RecordCount(); ++i)
                codigos << q->Fields->Fields(1)->ValueAt(i).toString();
            // Sorted so that the check does not depend on the order of the search. Type 6, which
            // this user may not use, must be absent.
            codigos.sort();
            EXPECT_EQ(codigos.join(u','), QStringLiteral("1,2,3,4,5"));
            // The current row is what the search hands back on mrOk, so the cursor has to stand on
            // code 4 first.
            ASSERT_TRUE(q->Locate(QStringLiteral("Código"), 4));
            p->SetModalResult(mrOk);
        });
        O()->b_ocorrenciaClick(O()->b_ocorrencia);
        // The test never leaves the code edit here: choosing from the search must by itself set
        // the type and propose the title's number.
        EXPECT_EQ(H()->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->AsInteger(), 4);
        EXPECT_EQ(Complemento(), QStringLiteral("UC 4471920/11"));
        dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        f->SetModalResult(mrCancel);
    });
}

// Who may delete which occurrence.
struct Exclusao {
    const char *Nome;
    // Split at semicolons, so no statement may contain one, even inside a quoted text. An empty
    // string runs nothing.
    const char *Preparo; // statements committed before the window opens
    int Id;
    const char *Mensagem; // the refusal, or null when the row goes
    // Read only when Mensagem is set.
    TMsgDlgType Tipo;
    bool Pergunta = false; // the refusal comes after the confirmation
};

class DireitoDeExcluir : public Ocorrencias, public ::testing::WithParamInterface<Exclusao> {};

TEST_P(DireitoDeExcluir, DecidesWhetherTheRowGoes)
{
    const Exclusao &e = GetParam();
    for (const QString &s : QString::fromUtf8(e.Preparo).split(u';', Qt::SkipEmptyParts))
        Commit(s);
    // Taken after the preparation, since one case inserts row 903 itself and that row must be part
    // of the starting count.
    const int antes = Armazenadas(7004);
    // The question is expected when the row goes or when the refusal follows it. "allowed" gives
    // true through its null message, the missing flag gives false, and the fixed-day case gives
    // true through Pergunta.
    Exclui(7004, e.Id, e.Mensagem == nullptr || e.Pergunta);
    if (e.Mensagem) {
        // Stops here if no message came, because last() must not be called on an empty list.
        ASSERT_FALSE(dialogs.Messages().isEmpty());
        EXPECT_EQ(dialogs.Messages().last(), QString::fromUtf8(e.Mensagem)) << e.Nome;
        EXPECT_EQ(dialogs.Last()->Type, e.Tipo) << e.Nome;
        EXPECT_EQ(Armazenadas(7004), antes) << e.Nome;
    } else {
        EXPECT_EQ(Armazenadas(7004), antes - 1) << e.Nome;
    }
}

// Row 903 is inserted by SQL because the entry dialog refuses type 6. The 55 in the logistics
// message is the id of the linked logistics row, and the fixed-day case is the one refused after
// the confirmation.
INSTANTIATE_TEST_SUITE_P(
    Direitos, DireitoDeExcluir,
    ::testing::Values(
        Exclusao{"allowed", "", 901, nullptr, mtInformation},
        Exclusao{"employee without the flag", "UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0", 901,
                 "Usuário não possui permissão para excluir a Ocorrência !", mtInformation},
        Exclusao{"no employee row", "DELETE FROM KORVA_RH.FUNCIONARIO", 901,
                 "Usuário não possui permissão para excluir a Ocorrência !", mtInformation},
        Exclusao{"type the user may not use",
                 "INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
                 "ID_OCORRENCIA_PAGAR, DATA, COMPLEMENTO, USUARIO, DATA_CRIACAO) VALUES (903, 7004, 6, TRUNC(SYSDATE), "
                 "'x', 'KORVA', SYSDATE)",
                 903,
                 "Operação não permitida! Usuário: \"KORVA\", não tem permissão na Ocorrência à pagar.  Por favor, "
                 "verifique!",
                 mtError},
        Exclusao{"made by a logistics occurrence",
                 "INSERT INTO KORVA_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA) VALUES "
                 "(55, 901)",
                 901,
                 "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (55). Por favor, efetue a "
                 "exclusão pela tela de Ocorrência de Logística.",
                 mtInformation},
        Exclusao{"made by the fixed-day due-date rule",
                 "UPDATE KORVA_FIN.HISTORICO_OCORRENCIA SET SEQUENCIAL_NOTA_ENTRADA = 880, ORIGEM = 'A', "
                 "OBSERVACAO = '(CVF) vencimento em dia fixo' WHERE ID_HISTORICO_OCORRENCIA = 901",
                 901,
                 "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias "
                 "Fixo. Por favor verifique.",
                 mtError, true}),
    [](const auto &i) {
        std::string n = i.param.Nome;
        std::replace(n.begin(), n.end(), ' ', '_');
        // Needed for "fixed-day" and "due-date", since a hyphen is not allowed in a test name
        // either.
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

// Title-changing occurrences go newest first: A (older) cannot go while B is there.
TEST_F(Ocorrencias, TitleChangingOccurrencesAreDeletedNewestFirst)
{
    // Both rows change the title and bear today's DATA; 911 was created a day before 912, so 912
    // has to go first.
    Grava(7001, 911, 1, "SYSDATE - 2");
    Grava(7001, 912, 4, "SYSDATE - 1");
    const QString recusa = QStringLiteral(
        "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
        "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.");
    // Gives a yes without naming a question, while Exclui is told to expect none; the refusal must
    // be the last message either way.
    dialogs.Answer(mrYes);
    Exclui(7001, 911, false);
    EXPECT_EQ(dialogs.Messages().last(), recusa);
    EXPECT_EQ(Armazenadas(7001), 2);
    // Exclui opens the windows again, so the earlier ones are freed first, and the pointer is
    // cleared so that it does not dangle.
    L->Free();
    L = nullptr;
    Exclui(7001, 912, true);
    EXPECT_EQ(Armazenadas(7001), 1);
    L->Free();
    L = nullptr;
    // The same row that was refused above now goes, because with 912 deleted it is the newest one
    // left.
    Exclui(7001, 911, true);
    EXPECT_EQ(Armazenadas(7001), 0);
}

TEST_F(Ocorrencias, ObservationOpensFromTheFifthColumnOnly)
{
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        ASSERT_TRUE(H()->Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), 901));
        // Declared outside the handler so that the text can be checked after the viewer has
        // closed.
        QString mostrado;
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Ocorrencia"), [&](TForm *f) {
            mostrado = static_cast<TF_Titulo_Pagar_Ocorrencia *>(f)->mObservacao->Text();
            f->SetModalResult(mrOk);
        });
        // Column indexes count from zero, so 4 is the fifth column.
        TOcorrenciasTitulo::Do(D())->DBGrid4CellClick(4);
        EXPECT_EQ(mostrado,
                  QStringLiteral("Pagamento autorizado somente após conferência da medição de novembro pela "
                                 "engenharia."));
        // The observation column itself and a row without observation open nothing.
        TOcorrenciasTitulo::Do(D())->DBGrid4CellClick(6);
        // The same column is clicked as in the case that opened the viewer, so only the row's
        // missing observation can make the difference.
        ASSERT_TRUE(H()->Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), 902));
        TOcorrenciasTitulo::Do(D())->DBGrid4CellClick(4);
    });
    // Three clicks were made and one viewer opened, which proves that the last two did nothing.
    EXPECT_EQ(dialogs.ModalForms.count(QStringLiteral("F_Titulo_Pagar_Ocorrencia")), 1);
}

// A note's due dates: its own titles without due-date rows and those the rows link, each once.
TEST_F(Ocorrencias, NoteDueDatesListEachTitleOnce)
{
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL) "
                          "VALUES (881, '4410', 3000)"));
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL) "
                          "VALUES (882, '4411', 1200)"));
    // 7001 points to the note and has a due-date row for it; 7003 points to it but has a
    // row only for another note; 7006 is linked by a row alone.
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 881 WHERE "
                          "SEQUENCIAL_TITULO_PAGAR IN (7001, 7003)"));
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
                          "VALOR) VALUES (881, 7001, 2500)"));
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
                          "VALOR) VALUES (882, 7003, 1200)"));
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
                          "VALOR) VALUES (881, 7006, 500)"));
    AbreTodos();
    // L becomes the owner, so AbreTodos has to run first.
    auto *v = CreateForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(L);
    // Set before ShowModal, because the handler reads the rows for this note while the window is
    // up.
    v->pb_Sequencial_Nota_Entrada = 881;
    QStringList linhas;
    // Runs inside ShowModal, while v still exists; the rows are copied out as strings, so they
    // outlast the Free below.
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"), [&](TForm *f) {
        TQuery *q = v->Q_VencimentosNotaEntrada;
        for (int i = 0; i < q->RecordCount(); ++i)
            linhas << q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->ValueAt(i).toString() + u' ' +
                    q->FieldByName(QStringLiteral("ORIGEM"))->ValueAt(i).toString();
        f->SetModalResult(mrOk);
    });
    v->ShowModal();
    v->Free();
    linhas.sort();
    // 7001 matches both ways yet appears once. 7003 is left out although it points to note 881,
    // because it has a due-date row, for note 882. 7006 comes in through its row alone. A repeated
    // title would show as an extra entry, since sorting removes nothing.
    EXPECT_EQ(linhas, QStringList({QStringLiteral("7001 Outras Despesas"), QStringLiteral("7006 Outras Despesas")}));
}

} // namespace
