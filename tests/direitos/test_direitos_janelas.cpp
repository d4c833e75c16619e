// What the user's rights forbid, no window that opens a record does, whichever way the
// record is reached: the title list and its detail with the detail's cost lines,
// occurrences and attachments, and, under the bank list, the bank's bar-code types and
// statement histories and a type's boleto fields. Each row opens the
// window on the demo as shipped without one right, tries the forbidden act and finds the
// database as it was; then the right is given and the same act saves, and the next record
// after it.
#include "banking/bancos_fixture.h"

#include "banking/u_banco_detalhe_extrato_bancario.h"
#include "banking/u_copia_config_boleto.h"
#include "forms/c_pesquisa_global5.h"
#include "payables/u_gerarparcelascontaspagar.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_anexos.h"
#include "payables/u_titulo_pagar_detalhe_custo.h"
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"
#include "platform/exceptions.h"

namespace {

// Selects which method of DireitosJanelas a row runs. Titulo stands apart in the test body: its
// method opens the title list itself, before the right is taken away.
enum class Janela {
    Titulo,      // the title list and its detail
    TipoCodBar,  // the bank's bar-code types
    Extrato,     // the bank's statement histories
    CampoBoleto, // a bar-code type's boleto fields
    Produto,     // the bank's financial products
    CopiaTipo    // a bar-code type copied to another bank
};

// The right a row takes away. SemDireito turns the value into three flags for DireitosUsuario, in
// the order insert, update, delete, where a set flag means the right is missing: Visualiza gives
// 0, 1, 0.
enum class Ato {
    Novo,      // without the insert right
    Visualiza, // without the update right: the record shown for reading
    Exclui     // without the delete right
};

// One row of the table at the end of this suite. Nome becomes the test's name, so it has to be
// unique and made of letters, digits or underscores, as GoogleTest asks.
struct CasoJanela {
    const char *Nome;
    Janela Onde;
    Ato Tentativa;
};

// The texts are compared whole with what the windows say, so a change of wording, accent or line
// break in the program has to be made here too.
const QString kSemIncluir = QStringLiteral("Usuário sem permissão para incluir registros.");
const QString kSemExcluir = QStringLiteral("Usuário sem permissão para excluir registros.");
const QString kExcluir = QStringLiteral("Deseja excluir registro?");
// Asked before a bar-code type that still has boleto fields is deleted. It comes on top of
// kExcluir and is answered with IDYES, while kExcluir takes mrYes.
const QString kCamposDoTipo =
    QStringLiteral("Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder continuar?");

// Shared ground of the suites: it changes the user's rights, opens windows through scripted modal
// handlers and reads the stored rows back by SQL. The handlers and answers given to dialogs have
// to be queued before the click that needs them, since the click does not return until the modal
// window is closed.
class DireitosBase : public BancosFixture {
protected:
    void TearDown() override
    {
        // T stays null in the bank rows, which do not call AbreTitulos. Where it was created it
        // has no owner, so it is freed here, before the base fixture takes down what the window
        // still uses, and the global pointer is cleared with it.
        if (T)
            T->Free();
        T = nullptr;
        F_Titulo_Pagar = nullptr;
        BancosFixture::TearDown();
    }

    // The rights row of the session user with only the tried act's right missing, read
    // again by the lists as they are shown.
    void SemDireito(Ato A)
    {
        // One flag at most is set: Ato::Novo gives 1, 0, 0 and Ato::Exclui gives 0, 0, 1. The two
        // other rights stay, so a refusal can come from the tried act's right alone. The recorded
        // dialogs are not cleared here; callers that compare whole message lists clear them
        // afterwards.
        DireitosUsuario(A == Ato::Novo, A == Ato::Visualiza, A == Ato::Exclui);
        Mostra();
    }
    void ComDireitos()
    {
        // Gives all three rights back and shows the lists again. The recorded calls are dropped
        // last, so what is checked after this point holds nothing of the refused attempt.
        DireitosUsuario(0, 0, 0);
        Mostra();
        dialogs.Calls.clear();
    }
    void Mostra()
    {
        // A window that is already visible would not go through its show step again, so it is
        // hidden first. Without this the buttons and captions would keep the state of the rights
        // read earlier.
        L->SetVisible(false);
        L->Show();
        // The title list takes part only once AbreTitulos has created it. That is why the title
        // tests open it before they call SemDireito.
        if (T) {
            T->SetVisible(false);
            T->Show();
        }
    }
    // A single value as text. A missing row and a null both come back as an empty string, so tests
    // that compare two such readings first make sure that there was something to read.
    QString Texto(const QString &Sql) { return DeFora(Sql).toString(); }
    // The dialogs shown so far in one line, added to failed checks so that the log tells which
    // refusal or question came instead of the expected one.
    QString Mensagens() const { return dialogs.Messages().join(QLatin1Char('|')); }

    // ---- the bank's detail and its lists

    // The bank's detail opened from the list ("Altera", or "Visualiza" without the update
    // right); Acao runs in it, then it is left by "Sair".
    void NoBanco(int Banco, const std::function<void()> &Acao)
    {
        // An ASSERT leaves just the function or lambda it stands in. If the bank is not found
        // NoBanco returns without opening anything; if one fails inside Acao, the handler still
        // goes on to B_Sair and the modal window is closed.
        ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), Banco));
        // Registered before Altera1 is clicked, because that click blocks until the handler has
        // closed the window. Acao may register handlers for further windows, which then open on
        // top of this one.
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
            Acao();
            D->B_Sair->Click();
        });
        L->Altera1->Click();
    }
    // A line of bank 237's list deleted by its button: refused without the right (the first of
    // Ids, the list's Total unchanged), then, once given, each of Ids after its question.
    void ExcluiDoBanco(TQuery *Q, const char *Chave, TControl *Botao, const QString &Pergunta,
                       std::initializer_list<int> Ids, const std::function<qint64(int)> &Linhas,
                       const std::function<qint64()> &Total)
    {
        // Counted before the attempt, so the refusal is checked against the real starting number
        // and not against one fixed here.
        const qint64 antes = Total();
        NoBanco(237, [&] {
            ASSERT_TRUE(Q->Locate(QString::fromLatin1(Chave), *Ids.begin()));
            Botao->Click();
        });
        // Compared as a whole list: one refusal and nothing else. Had the question been asked
        // before the right was checked, its text would be in the list and this would fail.
        EXPECT_EQ(dialogs.Messages(), QStringList{kSemExcluir});
        EXPECT_EQ(Total(), antes);
        ComDireitos();
        // The bank is opened anew for each id, and the first id is the very one refused above.
        // With {3, 2}, 3 is refused, then 3 and 2 are deleted, each after one yes.
        for (int id : Ids) {
            NoBanco(237, [&] {
                ASSERT_TRUE(Q->Locate(QString::fromLatin1(Chave), id));
                // The answer is queued ahead of the click, as the question is asked while the
                // click is still running.
                dialogs.Expect(Pergunta, mrYes);
                Botao->Click();
            });
            // Counted per id as well as in total by the callers, so deleting a neighbouring row by
            // mistake is noticed.
            EXPECT_EQ(Linhas(id), 0) << Chave << " " << id;
        }
    }
    // A bar-code type of the bank opened by a double click on its row.
    void NoTipo(int Banco, int Tipo, const std::function<void(TF_TipoCodBar *)> &Acao)
    {
        // Two modal windows deep: the bank's detail, then the type opened by the double click.
        // NoBanco leaves the bank by its own "Sair", but the type is left to Acao, so callers end
        // theirs with "Grava", "Sair" or Escape.
        NoBanco(Banco, [&] {
            ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), Tipo));
            // D->F_TipoCodBar is read when the handler runs, not when it is registered, so Acao
            // gets the window that is open at that moment.
            dialogs.OnModal(QStringLiteral("F_TipoCodBar"), [&](TForm *) { Acao(D->F_TipoCodBar); });
            D->DBGrid1->DblClick();
        });
    }
    QString DescricaoTipo(int Tipo)
    {
        // Read by SQL and not from the window's dataset, which could show a typed text that was
        // not stored. The other readers below follow the same rule.
        return Texto(QStringLiteral("SELECT DESCRICAO FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = %1").arg(Tipo));
    }
    qint64 Tipos(int Banco)
    {
        return ContaDeFora(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = %1").arg(Banco));
    }
    QString Historico(int Id)
    {
        return Texto(QStringLiteral("SELECT HISTORICO_CORRESPONDENTE FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                    "WHERE ID_HISTOR_CONCILIACAO_EXTRATO = %1")
                         .arg(Id));
    }
    qint64 Historicos(int Banco)
    {
        return ContaDeFora(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = %1")
                .arg(Banco));
    }
    qint64 Campos(int Tipo)
    {
        return ContaDeFora(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1").arg(Tipo));
    }
    // Onde is pasted into the statement as a further SQL condition. Its default, 1 = 1, holds for
    // all rows and so counts all products of the bank.
    qint64 Produtos(int Banco, const QString &Onde = QStringLiteral("1 = 1"))
    {
        return ContaDeFora(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = %1 AND %2")
                .arg(Banco)
                .arg(Onde));
    }
    QString PosicaoCampo(qint64 Sequencial)
    {
        return Texto(QStringLiteral("SELECT POSICAO FROM KORVA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = %1")
                         .arg(Sequencial));
    }

    // A shown-for-reading detail: every act but leaving is off.
    static void SoSair(TF_DetailGrid2 *J)
    {
        // The list type is spelled out so that both buttons are taken as TControl. The checks are
        // EXPECTs: one button left on does not hide the state of the others, and the form and
        // control names tell which one it was.
        for (TControl *b : std::initializer_list<TControl *>{J->B_Novo, J->B_Grava})
            EXPECT_FALSE(b->Enabled()) << J->Name().toStdString() << "." << b->Name().toStdString();
        for (TMenuItem *m : {J->Novo1, J->Grava1})
            EXPECT_FALSE(m->Enabled()) << J->Name().toStdString() << "." << m->Name().toStdString();
        EXPECT_TRUE(J->B_Sair->Enabled());
        EXPECT_TRUE(J->SomenteLeitura());
    }
    // Typed into an edit and left, as a user would.
    static void Digita(TForm *J, TDBEdit *E, const QString &Texto, TWinControl *Depois)
    {
        // Focus goes in, the text is set, and focus moves on to Depois. The last step matters:
        // leaving a data-aware edit is what runs its exit checks and hands the text to the field.
        // Depois therefore has to be a different control from E that can take focus.
        J->SetActiveControl(E);
        E->SetText(Texto);
        J->SetActiveControl(Depois);
    }

    // ---- the title list
    void AbreTitulos()
    {
        // Created without an owner, so TearDown has to free it. AfterConstruction is called by
        // hand, as a plain new ends with the constructor. The two boxes are ticked before the
        // search button is clicked, so the search runs with them on.
        T = new TF_Titulo_Pagar(nullptr);
        F_Titulo_Pagar = T;
        T->AfterConstruction();
        T->Show();
        T->CheckBox2->SetChecked(true);
        T->CheckBox3->SetChecked(true);
        T->B_Pesquisa->Click();
    }
    // Asked of T at each use and valid only after AbreTitulos, since T is null before it.
    TF_Titulo_Pagar_Detalhe *DT() const { return T->F_Titulo_Pagar_Detalhe; }
    // A field of the list's own dataset. The title's detail edits that same dataset, so setting a
    // field here while the detail is open counts as a change made in it, which its "Grava" stores
    // and its "Sair" asks about.
    TField *CampoTitulo(const char *Nome) const { return T->Q_TituloPagar->FieldByName(QString::fromLatin1(Nome)); }
    void PosicionaTitulo(qint64 Chave)
    {
        // Moves the list's cursor, which decides the title that the next "Altera" or "Exclui"
        // works on.
        ASSERT_TRUE(T->Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Chave));
    }
    // NUMERO_TITULO_BANCO is the column the tests mark, with values such as BB-7001, to tell
    // whether a change reached the database.
    QString NumeroBanco(qint64 Chave)
    {
        return Texto(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_PAGAR "
                                    "WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                         .arg(Chave));
    }
    // Onde follows the WHERE directly, so it has to be a complete condition; the default 1 = 1
    // counts the whole table.
    qint64 Titulos(const QString &Onde = QStringLiteral("1 = 1"))
    {
        return ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE ") + Onde);
    }
    qint64 CustosDe(qint64 Chave)
    {
        return ContaDeFora(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                .arg(Chave));
    }

    TF_Titulo_Pagar *T = nullptr;
};

// One method for each kind of window. Except for Titulo, they expect the right to be missing
// already and the recorded dialogs to be empty when they start; each gives the rights back itself
// halfway through.
class DireitosJanelas : public DireitosBase, public ::testing::WithParamInterface<CasoJanela> {
protected:
    void TipoCodBar(Ato A);
    void Extrato(Ato A);
    void CampoBoleto(Ato A);
    void Produto(Ato A);
    void CopiaTipo();
    void Titulo(Ato A);
};

void DireitosJanelas::TipoCodBar(Ato A)
{
    switch (A) {
    case Ato::Novo: {
        // Bank 422 starts with one type. The click is made with no handler for F_TipoCodBar
        // registered, and the list of modal forms below shows that just the bank's detail was
        // opened.
        NoBanco(422, [&] { D->bt_AdicionaTpCodBar->Click(); });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Banco_Detalhe")});
        EXPECT_TRUE(dialogs.Messages().contains(kSemIncluir)) << Mensagens().toStdString();
        EXPECT_EQ(Tipos(422), 1);
        ComDireitos();
        // The second name shows that saving one record leaves the windows fit for the next. The
        // names go through fromUtf8 because of the accent in the first one.
        for (const char *nome : {"Concessionárias", "Tributos"}) {
            NoBanco(422, [&] {
                // Registered inside the bank's handler, so it is in place before the button opens
                // the second window. "Grava" stores the type and ends the window, then NoBanco
                // leaves the bank.
                dialogs.OnModal(QStringLiteral("F_TipoCodBar"), [&](TForm *) {
                    TF_TipoCodBar *t = D->F_TipoCodBar;
                    Digita(t, t->E_Descricao, QString::fromUtf8(nome), t->CB_Padrao);
                    t->B_Grava->Click();
                });
                D->bt_AdicionaTpCodBar->Click();
            });
            EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 422 "
                                                 "AND DESCRICAO = '%1'")
                                      .arg(QString::fromUtf8(nome))),
                      1);
        }
        // The one type there at the start plus the two just added.
        EXPECT_EQ(Tipos(422), 3);
        break;
    }
    case Ato::Visualiza: {
        // The list's own button already tells of the missing right: its caption is changed when
        // the list is shown again, which SemDireito has just caused.
        EXPECT_EQ(L->B_Altera->Caption(), QStringLiteral("&Visualiza"));
        NoTipo(341, 4, [&](TF_TipoCodBar *t) {
            SoSair(t);
            // The text is typed although the window is for reading, then saving is tried by the
            // Ctrl+S shortcut, which does not go through the disabled button. Escape closes the
            // window.
            Digita(t, t->E_Descricao, QStringLiteral("Itau carteira 109"), t->CB_Padrao);
            t->PressKey('S', ssCtrl);
            t->PressKey(VK_ESCAPE);
        });
        // Not even a refusal is expected: the shortcut does nothing, and closing does not offer to
        // save, which it would do if the typed text had counted as a change.
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << Mensagens().toStdString();
        EXPECT_EQ(DescricaoTipo(4), QStringLiteral("Boleto Itau carteira e nosso numero"));
        // The stored text alone would not show an edit still held in the dataset, which a later
        // save could write. So the dataset too must have nothing pending.
        EXPECT_FALSE(D->Q_TipoCodBar->UpdatesPending());
        ComDireitos();
        // The type refused above comes first, then the other type of the bank. The new text holds
        // the type's number, so a save that landed on the wrong row would show.
        for (int tipo : {4, 3}) {
            NoTipo(341, tipo, [&](TF_TipoCodBar *t) {
                EXPECT_TRUE(t->B_Grava->Enabled());
                Digita(t, t->E_Descricao, QStringLiteral("Itau tipo %1").arg(tipo), t->CB_Padrao);
                t->B_Grava->Click();
            });
            EXPECT_EQ(DescricaoTipo(tipo), QStringLiteral("Itau tipo %1").arg(tipo));
        }
        break;
    }
    case Ato::Exclui: {
        // The type must have fields, or the question about them would not come up and the check
        // that they survive would prove nothing.
        const qint64 campos = Campos(4);
        ASSERT_GT(campos, 0);
        NoBanco(341, [&] {
            ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 4));
            // A yes is ready for the question about the fields. Even with it, Campos(4) further
            // down must be unchanged: the fields may not be deleted on the way to a refusal of the
            // type itself.
            dialogs.Expect(kCamposDoTipo, IDYES);
            D->bt_ExcluirTpCodBar->Click();
        });
        EXPECT_TRUE(dialogs.Messages().contains(kSemExcluir)) << Mensagens().toStdString();
        // The final question must not have been asked, since the act was already refused.
        EXPECT_FALSE(dialogs.Messages().contains(kExcluir));
        EXPECT_EQ(Tipos(341), 2);
        EXPECT_EQ(Campos(4), campos);
        ComDireitos();
        for (int tipo : {4, 3}) {
            NoBanco(341, [&] {
                ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), tipo));
                // Asked of the database per type, just before the click, because the question
                // about fields is expected only for a type that has some. kExcluir is queued after
                // it, in the order the two are asked.
                if (Campos(tipo) > 0)
                    dialogs.Expect(kCamposDoTipo, IDYES);
                dialogs.Expect(kExcluir, mrYes);
                D->bt_ExcluirTpCodBar->Click();
            });
            EXPECT_EQ(Campos(tipo), 0);
        }
        // The bank had two types, and both were deleted above, their fields included.
        EXPECT_EQ(Tipos(341), 0);
        break;
    }
    }
}

void DireitosJanelas::Extrato(Ato A)
{
    switch (A) {
    case Ato::Novo: {
        // Bank 237 starts with three histories. As with the types, the modal list below shows that
        // the record's window did not open.
        NoBanco(237, [&] { D->bt_AdicionaExtrato->Click(); });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Banco_Detalhe")});
        EXPECT_TRUE(dialogs.Messages().contains(kSemIncluir)) << Mensagens().toStdString();
        EXPECT_EQ(Historicos(237), 3);
        ComDireitos();
        for (const char *nome : {"TED RECEBIDA", "DOC RECEBIDO"}) {
            NoBanco(237, [&] {
                dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
                    TF_Banco_Detalhe_Extrato_Bancario *h = D->F_Extrato;
                    // Two fields are filled in turn, and the second is left by going back to the
                    // first, so that its text is handed over too before "Grava" is clicked.
                    Digita(h, h->E_Descricao, QString::fromLatin1(nome), h->E_HistoricoCredito);
                    Digita(h, h->E_HistoricoCredito, QStringLiteral("11"), h->E_Descricao);
                    h->B_Grava->Click();
                });
                D->bt_AdicionaExtrato->Click();
            });
            EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                                 "WHERE CODIGO_BANCO = 237 AND HISTORICO_CORRESPONDENTE = '%1'")
                                      .arg(QString::fromLatin1(nome))),
                      1);
        }
        // Three at the start plus TED RECEBIDA and DOC RECEBIDO.
        EXPECT_EQ(Historicos(237), 5);
        break;
    }
    case Ato::Visualiza: {
        NoBanco(237, [&] {
            ASSERT_TRUE(D->Q_Extrato->Locate(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), 1));
            // Register first, double click after: the double click opens the record's window and
            // returns when Escape has closed it.
            dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
                TF_Banco_Detalhe_Extrato_Bancario *h = D->F_Extrato;
                SoSair(h);
                Digita(h, h->E_Descricao, QStringLiteral("DEPOSITO EM DINHEIRO"), h->E_HistoricoCredito);
                h->PressKey('S', ssCtrl);
                h->PressKey(VK_ESCAPE);
            });
            D->DBGridExtrato->DblClick();
        });
        // Neither the shortcut nor closing may say anything, so the list of messages stays empty
        // here.
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << Mensagens().toStdString();
        EXPECT_EQ(Historico(1), QStringLiteral("DEPOSITO"));
        EXPECT_FALSE(D->Q_Extrato->UpdatesPending());
        ComDireitos();
        // Record 1 is the one that kept DEPOSITO above; now it takes HISTORICO 1, and record 2
        // takes HISTORICO 2.
        for (int id : {1, 2}) {
            NoBanco(237, [&] {
                ASSERT_TRUE(D->Q_Extrato->Locate(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), id));
                dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
                    TF_Banco_Detalhe_Extrato_Bancario *h = D->F_Extrato;
                    Digita(h, h->E_Descricao, QStringLiteral("HISTORICO %1").arg(id), h->E_HistoricoCredito);
                    h->B_Grava->Click();
                });
                D->DBGridExtrato->DblClick();
            });
            EXPECT_EQ(Historico(id), QStringLiteral("HISTORICO %1").arg(id));
        }
        break;
    }
    case Ato::Exclui:
        // The dataset and the button are passed as pointers before any bank is opened, so the
        // bank's detail form has to exist by then and remain the same one through all the
        // openings.
        ExcluiDoBanco(
            D->Q_Extrato, "ID_HISTOR_CONCILIACAO_EXTRATO", D->bt_ExcluiExtrato, kExcluir, {3, 2},
            [&](int id) {
                return ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                                  "WHERE ID_HISTOR_CONCILIACAO_EXTRATO = %1")
                                       .arg(id));
            },
            [&] { return Historicos(237); });
        // Of three histories, 3 and 2 are gone and one is left.
        EXPECT_EQ(Historicos(237), 1);
        break;
    }
}

void DireitosJanelas::CampoBoleto(Ato A)
{
    const qint64 campos = Campos(4);
    // More than one field is needed, as the reading and deleting cases each work on two rows of
    // this type.
    ASSERT_GT(campos, 1);
    switch (A) {
    case Ato::Novo: {
        NoTipo(341, 4, [&](TF_TipoCodBar *t) {
            t->bt_Adiciona->Click();
            // The type's window is left here, since NoTipo does not close it. Without this the
            // modal window would still be open when the handler ends.
            t->B_Sair->Click();
        });
        // The order counts: the bank, then the type. A third name would mean that the field's
        // window had opened despite the missing right.
        EXPECT_EQ(dialogs.ModalForms, (QStringList{QStringLiteral("F_Banco_Detalhe"), QStringLiteral("F_TipoCodBar")}));
        EXPECT_TRUE(dialogs.Messages().contains(kSemIncluir)) << Mensagens().toStdString();
        EXPECT_EQ(Campos(4), campos);
        ComDireitos();
        for (const char *campo : {"MOEDA", "FATOR_VENCIMENTO"}) {
            const QString igual = QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = "
                                                 "4 AND NOME_CAMPO = '%1' AND POSICAO = 6 AND TAMANHO = 4")
                                      .arg(QString::fromLatin1(campo));
            // The type may already have a field with this name, position and size, so the number
            // is taken before the insert and one more is expected, not exactly one.
            const qint64 iguais = ContaDeFora(igual);
            NoTipo(341, 4, [&](TF_TipoCodBar *t) {
                dialogs.OnModal(QStringLiteral("F_Config_Boleto"), [&](TForm *) {
                    TF_Config_Boleto *c = t->F_Config_Boleto;
                    // Each edit is left for another one, the last one back to the position, so all
                    // three values are in the record when "Grava" is clicked.
                    Digita(c, c->E_Campo, QString::fromLatin1(campo), c->E_Posicao);
                    Digita(c, c->E_Posicao, QStringLiteral("6"), c->E_Tamanho);
                    Digita(c, c->E_Tamanho, QStringLiteral("4"), c->E_Posicao);
                    c->B_Grava->Click();
                });
                t->bt_Adiciona->Click();
                t->B_Sair->Click();
            });
            EXPECT_EQ(ContaDeFora(igual), iguais + 1);
        }
        EXPECT_EQ(Campos(4), campos + 2);
        break;
    }
    case Ato::Visualiza: {
        // Both are filled inside the handler and used after it, as the windows have to be closed
        // before the database is compared.
        qint64 primeiro = 0;
        QString posicao;
        NoTipo(341, 4, [&](TF_TipoCodBar *t) {
            SoSair(t);
            ASSERT_TRUE(t->Q_Config_Boleto->Active());
            t->Q_Config_Boleto->First();
            primeiro = t->Q_Config_Boleto->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->AsInteger();
            // The stored position is read before the attempt, while nothing has been typed yet.
            posicao = PosicaoCampo(primeiro);
            // The third window down is for reading as well: the missing right must carry over from
            // the bank's list to the type and on to its field.
            dialogs.OnModal(QStringLiteral("F_Config_Boleto"), [&](TForm *) {
                TF_Config_Boleto *c = t->F_Config_Boleto;
                SoSair(c);
                Digita(c, c->E_Posicao, QStringLiteral("30"), c->E_Tamanho);
                c->PressKey('S', ssCtrl);
                c->PressKey(VK_ESCAPE);
            });
            t->DBGrid1->DblClick();
            // The first Escape, in the handler, closed the field's window; this one closes the
            // type.
            t->PressKey(VK_ESCAPE);
        });
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << Mensagens().toStdString();
        // If the handler had stopped early, primeiro would still be 0 and both readings would be
        // empty and equal. This check keeps such a run from passing for an unchanged position.
        ASSERT_FALSE(posicao.isEmpty());
        EXPECT_EQ(PosicaoCampo(primeiro), posicao);
        ComDireitos();
        // Row 0 gets position 30 and row 1 gets 31. The key is read from the row under the cursor
        // before its window opens, so the check follows the record that was edited even if the new
        // positions change the order of the rows.
        for (int linha : {0, 1}) {
            qint64 seq = 0;
            NoTipo(341, 4, [&](TF_TipoCodBar *t) {
                t->Q_Config_Boleto->First();
                t->Q_Config_Boleto->MoveBy(linha);
                seq = t->Q_Config_Boleto->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->AsInteger();
                dialogs.OnModal(QStringLiteral("F_Config_Boleto"), [&](TForm *) {
                    TF_Config_Boleto *c = t->F_Config_Boleto;
                    Digita(c, c->E_Posicao, QString::number(30 + linha), c->E_Tamanho);
                    c->B_Grava->Click();
                });
                t->DBGrid1->DblClick();
                t->B_Sair->Click();
            });
            EXPECT_EQ(PosicaoCampo(seq), QString::number(30 + linha));
        }
        break;
    }
    case Ato::Exclui: {
        NoTipo(341, 4, [&](TF_TipoCodBar *t) {
            // The cursor is set on a row first, so the refusal cannot be the effect of having
            // nothing selected.
            t->Q_Config_Boleto->First();
            t->bt_Excluir->Click();
            t->B_Sair->Click();
        });
        EXPECT_EQ(dialogs.Messages(), QStringList{kSemExcluir});
        EXPECT_EQ(Campos(4), campos);
        ComDireitos();
        // The first row is taken both times, as the former first one is gone by then: from n
        // fields, n - 1 remain after the first turn and n - 2 after the second.
        for (int vez = 0; vez < 2; ++vez) {
            NoTipo(341, 4, [&](TF_TipoCodBar *t) {
                t->Q_Config_Boleto->First();
                dialogs.Expect(kExcluir, mrYes);
                t->bt_Excluir->Click();
                t->B_Sair->Click();
            });
            EXPECT_EQ(Campos(4), campos - vez - 1);
        }
        break;
    }
    }
}

void DireitosJanelas::Titulo(Ato A)
{
    // The list has to exist before the right is taken away, because SemDireito shows T again only
    // when it is there. In the other order its buttons would keep the state of full rights.
    AbreTitulos();
    SemDireito(A);
    switch (A) {
    case Ato::Novo: {
        // The number of titles in the whole table, so a title created under any number would be
        // noticed.
        const qint64 antes = Titulos();
        EXPECT_FALSE(T->B_Novo->Enabled());
        EXPECT_FALSE(T->Novo1->Enabled());
        // The list's own handler reached all the same: refused, nothing shown.
        T->B_NovoClick(T->B_Novo);
        // A disabled button does not react to a click, so the handler was called directly; the
        // right is checked there too and the detail stays closed.
        EXPECT_TRUE(dialogs.ModalForms.isEmpty());
        // "Novo" inside the change of a title: offered by no button, refused before it
        // saves the title or generates its costs.
        PosicionaTitulo(7001);
        // The costs are counted as well, because the detail's "Novo" can save the open title and
        // generate its costs before it starts a new one.
        const qint64 custos = CustosDe(7001);
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
            EXPECT_FALSE(DT()->B_Novo->Enabled());
            EXPECT_FALSE(DT()->Novo1->Enabled());
            // A change is left waiting on purpose. If "Novo" saved the title before checking the
            // right, BB-7001 would be in the database at the end.
            CampoTitulo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-7001"));
            // The refusal leaves by EAbort, the silent exception, after its message. The dataset
            // must not have gone into insert, or the change of title 7001 would have been lost to
            // a blank record.
            EXPECT_THROW(DT()->B_NovoClick(DT()->B_Novo), EAbort);
            EXPECT_NE(T->Q_TituloPagar->State(), dsInsert);
            // The waiting change is still there when the detail is left, so closing asks about it.
            // IDNO drops it, which keeps the title as stored.
            dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), IDNO);
            DT()->B_Sair->Click();
        });
        T->B_AlteraClick(T->B_Altera);
        // One refusal came from the list's handler and one from the detail's.
        EXPECT_EQ(dialogs.Messages().count(kSemIncluir), 2) << Mensagens().toStdString();
        EXPECT_EQ(Titulos(), antes);
        EXPECT_EQ(CustosDe(7001), custos);
        EXPECT_NE(NumeroBanco(7001), QStringLiteral("BB-7001"));
        ComDireitos();
        EXPECT_TRUE(T->B_Novo->Enabled());
        for (const char *numero : {"NF 7101", "NF 7102"}) {
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
                EXPECT_TRUE(DT()->B_Novo->Enabled());
                // The supplier's code and name are set straight into the fields, without the
                // lookup. Together with number, value and due date they are what this test gives a
                // new title before "Grava".
                CampoTitulo("CODIGO_FORNECEDOR")->SetAsInteger(1);
                CampoTitulo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("Papelaria São João Ltda"));
                CampoTitulo("NUMERO_TITULO")->SetAsString(QString::fromLatin1(numero));
                CampoTitulo("VALOR")->SetAsFloat(320.45);
                // Counted from the issue date the new record already holds, so the due date is 20
                // days later on whatever day the test runs: issued on the 1st, due on the 21st.
                CampoTitulo("DATA_VENCIMENTO")->SetAsDateTime(CampoTitulo("DATA_EMISSAO")->AsDateTime().addDays(20));
                DT()->B_Grava->Click();
            });
            T->B_Novo->Click();
            EXPECT_EQ(Titulos(QStringLiteral("NUMERO_TITULO = '%1'").arg(QString::fromLatin1(numero))), 1)
                << Mensagens().toStdString();
        }
        EXPECT_EQ(Titulos(), antes + 2);
        break;
    }
    case Ato::Visualiza: {
        EXPECT_EQ(T->B_Altera->Caption(), QStringLiteral("&Visualiza"));
        const QString antes = NumeroBanco(7001);
        PosicionaTitulo(7001);
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
            SoSair(DT());
            // The field is set directly, which gets around the disabled edits. The shortcut must
            // then do nothing, and the save handler must refuse by its message and EAbort.
            CampoTitulo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-7001"));
            DT()->PressKey('S', ssCtrl);
            EXPECT_THROW(DT()->B_GravaClick(DT()->B_Grava), EAbort);
            DT()->PressKey(VK_ESCAPE);
        });
        T->B_AlteraClick(T->B_Altera);
        // The save reached by its handler is refused with its message; closing asks nothing.
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Usuário sem permissão para alterar registros.")});
        EXPECT_EQ(NumeroBanco(7001), antes);
        EXPECT_FALSE(T->Q_TituloPagar->UpdatesPending());
        ComDireitos();
        EXPECT_EQ(T->B_Altera->Caption(), QStringLiteral("&Altera"));
        // Title 7001 was refused above and is now saved by the same steps; 7004 follows. The key
        // in the text ties each value to its title.
        for (qint64 chave : {7001, 7004}) {
            PosicionaTitulo(chave);
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
                EXPECT_TRUE(DT()->B_Grava->Enabled());
                CampoTitulo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-%1").arg(chave));
                DT()->B_Grava->Click();
            });
            T->B_AlteraClick(T->B_Altera);
            EXPECT_EQ(NumeroBanco(chave), QStringLiteral("BB-%1").arg(chave)) << Mensagens().toStdString();
        }
        break;
    }
    case Ato::Exclui: {
        EXPECT_FALSE(T->B_Exclui->Enabled());
        EXPECT_FALSE(T->Exclui1->Enabled());
        PosicionaTitulo(7001);
        // Called directly, because the button is off. The whole-list check below shows one refusal
        // and no question.
        T->B_ExcluiClick(T->B_Exclui);
        EXPECT_EQ(dialogs.Messages(), QStringList{kSemExcluir});
        EXPECT_EQ(Titulos(QStringLiteral("SEQUENCIAL_TITULO_PAGAR = 7001")), 1);
        ComDireitos();
        for (qint64 chave : {7001, 7004}) {
            PosicionaTitulo(chave);
            dialogs.Expect(kExcluir, mrYes);
            // With the right back, the real button is used, so this also shows that it was turned
            // on again.
            T->B_Exclui->Click();
            EXPECT_EQ(Titulos(QStringLiteral("SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)), 0)
                << Mensagens().toStdString();
        }
        break;
    }
    }
}

// A product is linked to the bank only with the right to insert, and unlinked only with
// the right to delete: refused, nothing asked and nothing written; once given, linked or
// unlinked at once, and the next one too.
void DireitosJanelas::Produto(Ato A)
{
    // The text for products differs from kExcluir in wording and spacing, so it is kept apart and
    // passed to ExcluiDoBanco.
    const QString kExcluirProduto = QStringLiteral("Deseja excluir o registro ?");
    // The totals below rest on this start: 2 + 2 = 4 after linking, 2 - 2 = 0 after unlinking.
    ASSERT_EQ(Produtos(237), 2);
    if (A == Ato::Novo) {
        NoBanco(237, [&] { D->bt_AdicionaProduto->Click(); });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Banco_Detalhe")});
        EXPECT_EQ(dialogs.Messages(), QStringList{kSemIncluir});
        EXPECT_EQ(Produtos(237), 2);
        ComDireitos();
        for (int produto : {2, 3}) {
            NoBanco(237, [&] {
                // A product is picked in the search window: the handler puts the search's cursor
                // on the code and confirms. The same step opens no window in the refused attempt
                // above.
                dialogs.OnModal(QStringLiteral("F_PesquisaGlobal5"), [&](TForm *) {
                    ASSERT_TRUE(F_PesquisaGlobal5->Query->Locate(QStringLiteral("Código"), produto));
                    F_PesquisaGlobal5->B_OK->Click();
                });
                D->bt_AdicionaProduto->Click();
            });
            EXPECT_EQ(Produtos(237, QStringLiteral("ID_PRODUTO_FINANCEIRO = %1").arg(produto)), 1);
        }
        EXPECT_EQ(Produtos(237), 4);
        // What follows is the deleting case. The table has no row that opens products without the
        // update right, so two branches are enough.
        return;
    }
    // Products 1 and 4 are the two linked at the start. Product 1 is first refused, then unlinked,
    // then 4.
    ExcluiDoBanco(
        D->Q_Produto, "ID_PRODUTO_FINANCEIRO", D->bt_ExcluiProduto, kExcluirProduto, {1, 4},
        [&](int produto) { return Produtos(237, QStringLiteral("ID_PRODUTO_FINANCEIRO = %1").arg(produto)); },
        [&] { return Produtos(237); });
    EXPECT_EQ(Produtos(237), 0);
}

// A copy makes a new type and its fields at the other bank: without the right to insert it
// is refused before its dialog opens; once given, the type goes to one bank, then the next.
void DireitosJanelas::CopiaTipo()
{
    // The number of fields of the source type, which each copy has to reach. It must be above
    // zero, or a copy without fields would pass.
    const qint64 campos = Campos(2);
    ASSERT_GT(campos, 0);
    // Counts cannot be negative, so a sum of zero means that neither bank has a type yet. The
    // later counts of exactly one rest on this.
    ASSERT_EQ(Tipos(41) + Tipos(756), 0);
    NoBanco(237, [&] {
        ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 2));
        D->b_copiaTpCodBar->Click();
    });
    EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Banco_Detalhe")});
    EXPECT_EQ(dialogs.Messages(), QStringList{kSemIncluir});
    EXPECT_EQ(Tipos(41), 0);
    ComDireitos();
    for (int destino : {41, 756}) {
        NoBanco(237, [&] {
            ASSERT_TRUE(D->Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 2));
            // The handler gets the window as a plain TForm. The cast relies on the name given to
            // OnModal, which is that of the copy window.
            dialogs.OnModal(QStringLiteral("F_Copia_Config_Boleto"), [&](TForm *f) {
                auto *c = static_cast<TF_Copia_Config_Boleto *>(f);
                c->E_BancoDestino->SetText(QString::number(destino));
                c->B_OK->Click();
            });
            D->b_copiaTpCodBar->Click();
        });
        EXPECT_EQ(Tipos(destino), 1) << Mensagens().toStdString();
        // Counted by bank and not by type, because the number given to the new type is not known
        // here.
        EXPECT_EQ(
            ContaDeFora(
                QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = %1").arg(destino)),
            campos);
    }
}

// The right is taken away, the dialogs are cleared, and the method for the window does the rest:
// the refused attempt, ComDireitos, then the same act on two records.
TEST_P(DireitosJanelas, RefusedWithoutTheRightThenDoneOnceGivenAndTheNextRecordToo)
{
    const CasoJanela c = GetParam();
    // Goes its own way because the title list has to be open before the right is removed; Titulo
    // does both in that order.
    if (c.Onde == Janela::Titulo) {
        Titulo(c.Tentativa);
        return;
    }
    SemDireito(c.Tentativa);
    // The methods compare whole lists of messages and modal forms, so nothing recorded while the
    // list was shown again may be left over.
    dialogs.Calls.clear();
    switch (c.Onde) {
    case Janela::TipoCodBar: TipoCodBar(c.Tentativa); break;
    case Janela::Extrato: Extrato(c.Tentativa); break;
    case Janela::CampoBoleto: CampoBoleto(c.Tentativa); break;
    case Janela::Produto: Produto(c.Tentativa); break;
    case Janela::CopiaTipo: CopiaTipo(); break;
    // Not reached, as titles returned above; it keeps the switch complete for all values of
    // Janela.
    case Janela::Titulo: break;
    }
}

// Lists just the pairs that have a meaning: products are not opened for change, and a copy is an
// insert only. A new pair needs a branch in its method as well as a row here. The last argument
// names the tests after Nome instead of a number.
INSTANTIATE_TEST_SUITE_P(, DireitosJanelas,
                         ::testing::Values(CasoJanela{"TituloNovo", Janela::Titulo, Ato::Novo},
                                           CasoJanela{"TituloVisualiza", Janela::Titulo, Ato::Visualiza},
                                           CasoJanela{"TituloExclui", Janela::Titulo, Ato::Exclui},
                                           CasoJanela{"TipoCodBarNovo", Janela::TipoCodBar, Ato::Novo},
                                           CasoJanela{"TipoCodBarVisualiza", Janela::TipoCodBar, Ato::Visualiza},
                                           CasoJanela{"TipoCodBarExclui", Janela::TipoCodBar, Ato::Exclui},
                                           CasoJanela{"ExtratoNovo", Janela::Extrato, Ato::Novo},
                                           CasoJanela{"ExtratoVisualiza", Janela::Extrato, Ato::Visualiza},
                                           CasoJanela{"ExtratoExclui", Janela::Extrato, Ato::Exclui},
                                           CasoJanela{"CampoBoletoNovo", Janela::CampoBoleto, Ato::Novo},
                                           CasoJanela{"CampoBoletoVisualiza", Janela::CampoBoleto, Ato::Visualiza},
                                           CasoJanela{"CampoBoletoExclui", Janela::CampoBoleto, Ato::Exclui},
                                           CasoJanela{"ProdutoNovo", Janela::Produto, Ato::Novo},
                                           CasoJanela{"ProdutoExclui", Janela::Produto, Ato::Exclui},
                                           CasoJanela{"CopiaTipoNovo", Janela::CopiaTipo, Ato::Novo}),
                         [](const auto &info) { return std::string(info.param.Nome); });

} // namespace

namespace {

// An approved title whose company does not allow changing approved titles is shown for
// reading: whatever is typed into a field still enabled there does not reach the title,
// "Grava" saves nothing and closing asks nothing. Once the company allows it, the same
// typing is saved, and the next title after it.
class TituloAprovado : public DireitosBase {};

// Here it is the company's setting that closes the title, not the user's rights, which this test
// leaves as the fixture made them. Title 7006 is tried by typing into all it offers, then the
// setting is changed and 7006 and 7001 are saved.
TEST_F(TituloAprovado, ShownForReadingTakesNoTypingThenSavesOnceTheCompanyAllowsIt)
{
    AbreTitulos();
    // Every field of the title still enabled and writable, on whatever page it is, typed
    // into as a user would.
    const auto digitaEmTudo = [&] {
        // Counted so that the caller can demand at least one. Were all edits disabled, the test
        // would type nothing and still find the title unchanged.
        int digitados = 0;
        for (int i = 0; i < DT()->ComponentCount(); ++i) {
            auto *e = dynamic_cast<TDBEdit *>(DT()->Components(i));
            // Left out are components that are no data edits, those disabled or read-only, those
            // without a field, and those bound to a dataset other than the title's, whose changes
            // say nothing about the title.
            if (!e || !e->Enabled() || e->ReadOnly() || !e->Field() || e->Field()->DataSet() != T->Q_TituloPagar)
                continue;
            // Climbs from the edit to the nearest tab sheet around it and brings that page to the
            // front, because an edit on a hidden page cannot take focus. Pages whose tab is hidden
            // are left as they are.
            for (TControl *p = e->Parent(); p; p = p->Parent())
                if (auto *pagina = dynamic_cast<TTabSheet *>(p)) {
                    if (pagina->TabVisible() && pagina->PageControl()) {
                        pagina->PageControl()->SetActivePage(pagina);
                        // Setting the active page from code does not raise the change event, so
                        // the handler is called by hand, as if the user had clicked the tab. Other
                        // page controls on the form have no such call here.
                        if (pagina->PageControl() == DT()->PageControl1)
                            DT()->PageControl1Change(DT()->PageControl1);
                    }
                    break;
                }
            // An edit still out of reach, for example on a page whose tab is hidden, is passed
            // over and not counted.
            if (!e->CanFocus())
                continue;
            DT()->SetActiveControl(e);
            // String fields take a word, the others a 1, which can be read as a number.
            e->SetText(e->Field()->DataType() == ftString ? QStringLiteral("AJUSTE") : QStringLiteral("1"));
            // A field's own check on leaving may refuse what the title holds; it goes on.
            try {
                // Taking the focus away makes the edit hand over its text and run its checks. A
                // refusal there ends in EAbort, is caught, and the edit still counts as typed
                // into.
                DT()->SetActiveControl(nullptr);
            } catch (const EAbort &) {}
            ++digitados;
        }
        return digitados;
    };
    const auto armazenado = [&](qint64 Chave) {
        const SqlResult r = Fora->Execute(
            QStringLiteral("SELECT * FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(Chave));
        QStringList l;
        // Without a row, value(0) gives an empty one and the list stays empty; the ASSERT on antes
        // catches a title that is not there, which would otherwise compare equal to itself.
        for (const QVariant &v : r.Rows.value(0))
            l << v.toString();
        return l;
    };
    // The whole row is kept, since the typing goes into many fields and any column could have
    // changed.
    const QStringList antes = armazenado(7006);
    ASSERT_FALSE(antes.isEmpty());
    PosicionaTitulo(7006);
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
        EXPECT_FALSE(DT()->AtivaOuDesativa);
        EXPECT_FALSE(DT()->B_Novo->Enabled());
        EXPECT_GT(digitaEmTudo(), 0);
        // Typing must not even have put the dataset into edit. If it had, "Grava" or closing could
        // still store the text.
        EXPECT_EQ(T->Q_TituloPagar->State(), dsBrowse);
        DT()->B_Grava->Click();
    });
    T->B_AlteraClick(T->B_Altera);
    // The question would be the sign that some typing had counted as a change.
    EXPECT_FALSE(dialogs.Messages().contains(QStringLiteral("Dados alterados. Deseja gravar o registro?")));
    EXPECT_EQ(armazenado(7006), antes);
    EXPECT_FALSE(T->Q_TituloPagar->UpdatesPending());
    // The list's own fields take typing again for the titles it opens for change.
    EXPECT_TRUE(DT()->DS_TituloPagar->AutoEdit());

    // There is no WHERE, so all rows of the settings take the value. It is committed at once, so
    // that it no longer depends on an open transaction when the titles are opened again.
    Exec(QStringLiteral("UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1"));
    Db.Session()->Commit();
    // Title 7006, closed a moment ago, comes first. It is opened in the same window, which must
    // have dropped its reading state.
    for (qint64 chave : {7006, 7001}) {
        PosicionaTitulo(chave);
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *) {
            EXPECT_TRUE(DT()->AtivaOuDesativa);
            CampoTitulo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-%1").arg(chave));
            DT()->B_Grava->Click();
        });
        T->B_AlteraClick(T->B_Altera);
        EXPECT_EQ(NumeroBanco(chave), QStringLiteral("BB-%1").arg(chave)) << Mensagens().toStdString();
    }
}

} // namespace

namespace {

// The title's own sub-lists, each record opened from the title detail as the page offers
// it: cost lines, occurrences and attachments. Without the insert right none is added;
// without the update right the title shown for reading changes through none of them (a
// cost line or attachment is shown for reading, an occurrence that changes the title is
// refused while one that does not is still recorded); without the delete right none goes.
// The database stays as it was; then the right is given and the same act saves, and the
// next record after it.
enum class Lista {
    Custo,      // "Distribuição Financeira"
    Ocorrencia, // "Ocorrências"
    Anexo,      // "Anexos"
    Parcela,    // "Gerar Parcelas": new titles copied from the title
    Tabela      // the cost lines of a distribution table
};

// The counterpart of CasoJanela for the lists inside a title, with the same rule that Nome has to
// be unique within its suite.
struct CasoLista {
    const char *Nome;
    Lista Onde;
    Ato Tentativa;
};

const QString kSemAlterar = QStringLiteral("Usuário sem permissão para alterar registros.");
// Closing the detail asks this when the title has a change that was not stored. Tests either
// expect it with IDNO or check that it did not come.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

class DireitosSubListas : public DireitosBase, public ::testing::WithParamInterface<CasoLista> {
protected:
    // The title's detail opened from the list (change, or shown for reading without the
    // update right) on one of its pages; Acao runs there, then "Sair" leaves it.
    void NoTitulo(qint64 Chave, TTabSheet *(*Pagina)(TF_Titulo_Pagar_Detalhe *), const std::function<void()> &Acao)
    {
        // Puts the list's cursor on the title first, as the detail opens on the row the cursor is
        // at.
        PosicionaTitulo(Chave);
        // Pagina is a plain function pointer, copied into the handler. It picks the page from the
        // detail once that is open.
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&, Pagina](TForm *) {
            DT()->PageControl1->SetActivePage(Pagina(DT()));
            // Called by hand because changing the page from code does not raise the event;
            // otherwise the page would not get the preparation a user's click gives it.
            DT()->PageControl1Change(DT()->PageControl1);
            Acao();
            DT()->B_Sair->Click();
        });
        // The handler is used and not the button, so the detail opens the same way with the update
        // right or without it.
        T->B_AlteraClick(T->B_Altera);
    }
    // Static, so that it and its two neighbours can be passed as the plain function pointer
    // NoTitulo takes.
    static TTabSheet *PaginaCusto(TF_Titulo_Pagar_Detalhe *J) { return J->TabSheet2; }
    static TTabSheet *PaginaOcorrencia(TF_Titulo_Pagar_Detalhe *J) { return J->TabSheet5; }
    static TTabSheet *PaginaAnexo(TF_Titulo_Pagar_Detalhe *J) { return J->tabAnexos; }

    // One string per row, its columns joined by a slash, which lets whole results be compared in
    // one check. Null is written as <null> so that it differs from an empty text: a cost line
    // reads like 15/4101/110/1000/<null>.
    QStringList Linhas(const QString &Sql)
    {
        QStringList l;
        for (const QVector<QVariant> &r : Fora->Execute(Sql).Rows) {
            QStringList c;
            for (const QVariant &v : r)
                c << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            l << c.join(QLatin1Char('/'));
        }
        return l;
    }
    QStringList CustosArmazenados(qint64 Chave)
    {
        // Ordered by key, so two readings of the same rows are equal and a line added later comes
        // after the earlier ones.
        return Linhas(QStringLiteral("SELECT ID_CUSTO_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, "
                                     "OBSERVACAO FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1 "
                                     "ORDER BY ID_CUSTO_TITULO_PAGAR")
                          .arg(Chave));
    }
    QStringList OcorrenciasArmazenadas(qint64 Chave)
    {
        // Oldest first, so new occurrences appear at the end and a test can expect the former list
        // followed by the new entries.
        return Linhas(QStringLiteral("SELECT ID_OCORRENCIA_PAGAR, COMPLEMENTO FROM KORVA_FIN.HISTORICO_OCORRENCIA "
                                     "WHERE SEQUENCIAL_TITULO_PAGAR = %1 ORDER BY DATA_CRIACAO, "
                                     "ID_HISTORICO_OCORRENCIA")
                          .arg(Chave));
    }
    QStringList AnexosArmazenados(qint64 Chave)
    {
        return Linhas(QStringLiteral("SELECT ID_TITULO_PAGAR_ANEXOS, DESCRICAO, NOME_ARQUIVO FROM "
                                     "KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = %1 ORDER BY "
                                     "ID_TITULO_PAGAR_ANEXOS")
                          .arg(Chave));
    }
    // The stored title, column by column; Sem: a column left out.
    QStringList TituloArmazenado(qint64 Chave, const QString &Sem = QString())
    {
        const SqlResult r = Fora->Execute(
            QStringLiteral("SELECT * FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(Chave));
        QStringList l;
        const QVector<QVariant> linha = r.Rows.value(0);
        // Each value carries its column's name, so a failed comparison tells which column changed.
        // The name given in Sem is matched without regard to case.
        for (int i = 0; i < linha.size(); ++i)
            if (r.Columns.value(i).Name.compare(Sem, Qt::CaseInsensitive) != 0)
                l << r.Columns.value(i).Name + QLatin1Char('=') +
                        (linha[i].isNull() ? QStringLiteral("<null>") : linha[i].toString());
        return l;
    }
    // Every act of the page off, as a title shown for reading has them.
    void AtosDesligados(std::initializer_list<TControl *> Botoes, std::initializer_list<TMenuItem *> Itens)
    {
        // A loop of EXPECTs over buttons and one over menu items: an act is often offered by both,
        // and one of the two left on would be enough to get in.
        for (TControl *b : Botoes)
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        for (TMenuItem *m : Itens)
            EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
    }
    // A handler reached all the same (its silent abort is the refusal).
    template <class F>
    static void Tenta(F &&Acao)
    {
        // Only EAbort is swallowed. Any other exception goes on and fails the test, so a real
        // error is not taken for a refusal.
        try {
            Acao();
        } catch (const EAbort &) {}
    }

    void Custo(Ato A);
    void Ocorrencia(Ato A);
    void Anexo(Ato A);
    void Parcela();
    void Tabela();
};

TF_Titulo_Pagar_Detalhe_Custo *Custos()
{
    // Read from the global at each call, so the handlers use the window as it is when they run.
    return F_Titulo_Pagar_Detalhe_Custo;
}

void DireitosSubListas::Custo(Ato A)
{
    // The detail's dataset of cost lines. It is read at the start, so the title list and its
    // detail have to exist already; the test body sees to that.
    TQuery *linhas = DT()->Q_Custo_Titulo_Pagar;
    const auto campo = [linhas](const char *c) { return linhas->FieldByName(QString::fromLatin1(c)); };
    // Two lines of title 7001 typed as a user would: 1000.00 and 1500.00 of its 2500.00.
    const auto duasLinhas = [&] {
        // The two values add up to the title's whole 2500.00. The title is opened anew for each
        // line, so the second is added to what the first has already stored.
        for (const auto &linha : {std::tuple{4101, "110", 1000.0}, std::tuple{4102, "120", 1500.0}}) {
            const auto &[empenho, objeto, valor] = linha;
            // The names are captured again with initialisers, since before C++20 a lambda may not
            // capture structured bindings as they are.
            NoTitulo(7001, PaginaCusto, [&, empenho = empenho, objeto = objeto, valor = valor] {
                dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](TForm *) {
                    campo("CODIGO_EMPENHO")->SetAsInteger(empenho);
                    campo("CODIGO_OBJETO_CUSTO")->SetAsString(QString::fromLatin1(objeto));
                    campo("VALOR")->SetAsFloat(valor);
                    // The save handler is called inside the modal handler, which was registered
                    // before b_adiciona opens the window.
                    Custos()->B_GravaClick(Custos()->B_Grava);
                });
                DT()->b_adiciona->Click();
            });
        }
    };
    switch (A) {
    case Ato::Novo: {
        // Title 7001 has no line: the first would take its whole value.
        NoTitulo(7001, PaginaCusto, [&] {
            // Three ways to the same act: the button, the menu item and the handler called
            // directly. Each has to refuse by itself, hence the count of 3 below.
            DT()->b_adiciona->Click();
            DT()->Adiciona1->Click();
            DT()->b_adicionaClick(DT()->b_adiciona);
        });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Titulo_Pagar_Detalhe")});
        EXPECT_EQ(dialogs.Messages().count(kSemIncluir), 3) << Mensagens().toStdString();
        EXPECT_TRUE(CustosArmazenados(7001).isEmpty());
        ComDireitos();
        duasLinhas();
        const QStringList l = CustosArmazenados(7001);
        ASSERT_EQ(l.size(), 2) << Mensagens().toStdString();
        // Only the end of the row is compared, because the key in front is given by the database.
        // The amount 1000.0 is written as 1000, and the remark was not filled in.
        EXPECT_TRUE(l[0].endsWith(QStringLiteral("/4101/110/1000/<null>"))) << l[0].toStdString();
        EXPECT_TRUE(l[1].endsWith(QStringLiteral("/4102/120/1500/<null>"))) << l[1].toStdString();
        break;
    }
    case Ato::Visualiza: {
        // 7201 is the number of the title and also that of its first cost line; the second line is
        // 7202.
        const QStringList antes = CustosArmazenados(7201);
        const QStringList titulo = TituloArmazenado(7201);
        NoTitulo(7201, PaginaCusto, [&] {
            AtosDesligados({DT()->b_adiciona, DT()->b_modifica, DT()->b_exclui, DT()->SpeedButton5},
                           {DT()->Adiciona1, DT()->Modifica1, DT()->Exclui1});
            // The cursor is put on a real line first, so that the handlers called next have
            // something they could open or delete.
            ASSERT_TRUE(linhas->Locate(QStringLiteral("ID_CUSTO_TITULO_PAGAR"), 7201));
            // Reached anyway (a double click, the handlers), nothing opens and nothing goes.
            DT()->DBGrid2->DblClick();
            DT()->b_modificaClick(DT()->b_modifica);
            DT()->b_adicionaClick(DT()->b_adiciona);
            DT()->b_excluiClick(DT()->b_exclui);
        });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Titulo_Pagar_Detalhe")});
        // Just the question is ruled out here. The handlers called directly may state a refusal,
        // so the list of messages is not required to be empty.
        EXPECT_FALSE(dialogs.Messages().contains(kDadosAlterados)) << Mensagens().toStdString();
        EXPECT_EQ(CustosArmazenados(7201), antes);
        EXPECT_EQ(TituloArmazenado(7201), titulo);
        EXPECT_FALSE(linhas->UpdatesPending());
        ComDireitos();
        // The double click that opened nothing above now opens the line for change, and the remark
        // with the line's number shows that the right one was saved.
        for (qint64 id : {7201, 7202}) {
            NoTitulo(7201, PaginaCusto, [&] {
                ASSERT_TRUE(linhas->Locate(QStringLiteral("ID_CUSTO_TITULO_PAGAR"), id));
                dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](TForm *) {
                    EXPECT_TRUE(Custos()->B_Grava->Enabled());
                    campo("OBSERVACAO")->SetAsString(QStringLiteral("Linha %1 conferida").arg(id));
                    Custos()->B_GravaClick(Custos()->B_Grava);
                });
                DT()->DBGrid2->DblClick();
            });
            EXPECT_EQ(Texto(QStringLiteral("SELECT OBSERVACAO FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE "
                                           "ID_CUSTO_TITULO_PAGAR = %1")
                                .arg(id)),
                      QStringLiteral("Linha %1 conferida").arg(id))
                << Mensagens().toStdString();
        }
        break;
    }
    case Ato::Exclui: {
        // Two lines of title 7001 typed as a user would, while the right was there.
        ComDireitos();
        duasLinhas();
        const QStringList antes = CustosArmazenados(7001);
        ASSERT_EQ(antes.size(), 2) << Mensagens().toStdString();
        // The key is the part before the first slash: from 15/4101/110/1000/<null> it is 15. It is
        // needed because the database numbered the lines.
        const qint64 primeira = antes[0].section(QLatin1Char('/'), 0, 0).toLongLong();
        const qint64 segunda = antes[1].section(QLatin1Char('/'), 0, 0).toLongLong();
        SemDireito(Ato::Exclui);
        // Entering the lines recorded dialogs after ComDireitos had cleared them, so they are
        // cleared again before refusals are counted.
        dialogs.Calls.clear();
        NoTitulo(7001, PaginaCusto, [&] {
            ASSERT_TRUE(linhas->Locate(QStringLiteral("ID_CUSTO_TITULO_PAGAR"), segunda));
            // The button and the menu item are tried in turn, which makes two refusals. The
            // question must not come up.
            DT()->b_exclui->Click();
            DT()->Exclui1->Click();
        });
        EXPECT_EQ(dialogs.Messages().count(kSemExcluir), 2) << Mensagens().toStdString();
        EXPECT_FALSE(dialogs.Messages().contains(kExcluir));
        EXPECT_EQ(CustosArmazenados(7001), antes);
        ComDireitos();
        // The last line goes first, the same one refused above, then the other one in a new
        // opening of the title.
        for (qint64 id : {segunda, primeira}) {
            NoTitulo(7001, PaginaCusto, [&] {
                ASSERT_TRUE(linhas->Locate(QStringLiteral("ID_CUSTO_TITULO_PAGAR"), id));
                dialogs.Expect(kExcluir, mrYes);
                DT()->b_exclui->Click();
            });
            EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE "
                                                 "ID_CUSTO_TITULO_PAGAR = %1")
                                      .arg(id)),
                      0)
                << Mensagens().toStdString();
        }
        break;
    }
    }
}

void DireitosSubListas::Ocorrencia(Ato A)
{
    TQuery *h = DT()->Q_HistoricoOcorrencia;
    TF_Titulo_Pagar_Detalhe_Ocorrencia *o = F_Titulo_Pagar_Detalhe_Ocorrencia;
    // The code typed and left, then the complement typed, and "Grava".
    const auto registra = [&](const char *Codigo, const char *Complemento) {
        // Both texts are captured by value, because the handler runs after this lambda has
        // returned and its parameters are gone. The dataset and the window belong to the
        // surrounding method and may be captured by reference.
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [&, Codigo, Complemento](TForm *) {
            Digita(o, o->DBEdit1, QString::fromLatin1(Codigo), o->DBMemo1);
            // With a null pointer the complement is left alone; such an occurrence is then stored
            // with a single dot, as the 3/. expected below shows.
            if (Complemento)
                o->AdrockMaskEdit1->SetText(QString::fromLatin1(Complemento));
            Tenta([&] { o->B_GravaClick(o->B_Grava); });
            // After a refusal the new record is still open in the dataset. It is cancelled and the
            // window is closed by hand; otherwise the next occurrence would start on a half-made
            // row.
            if (h->State() != dsBrowse) {
                h->Cancel();
                o->SetModalResult(mrCancel);
            }
        });
    };
    switch (A) {
    case Ato::Novo: {
        const QStringList antes = OcorrenciasArmazenadas(7004);
        NoTitulo(7004, PaginaOcorrencia, [&] {
            DT()->b_add_ocorrencia->Click();
            // The list's menu items are reached through the object that TOcorrenciasTitulo::Do
            // gives for this detail. Button and menu item make the two refusals counted below.
            TOcorrenciasTitulo::Do(DT())->Adiciona2->Click();
        });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Titulo_Pagar_Detalhe")});
        EXPECT_EQ(dialogs.Messages().count(kSemIncluir), 2) << Mensagens().toStdString();
        EXPECT_EQ(OcorrenciasArmazenadas(7004), antes);
        ComDireitos();
        for (const char *codigo : {"3", "5"}) {
            NoTitulo(7004, PaginaOcorrencia, [&] {
                // The handler comes first, then the click that opens the window it fills.
                registra(codigo, nullptr);
                DT()->b_add_ocorrencia->Click();
            });
        }
        EXPECT_EQ(OcorrenciasArmazenadas(7004), antes + (QStringList{QStringLiteral("3/."), QStringLiteral("5/.")}))
            << Mensagens().toStdString();
        break;
    }
    case Ato::Visualiza: {
        const QStringList antes = OcorrenciasArmazenadas(7004);
        // What an occurrence changes of the title: its rebate, number and due date.
        const auto mudancas = [&] {
            // NVL turns a missing rebate into 0, so the row starts with 0/ whether the column is
            // null or zero.
            return Linhas(QStringLiteral("SELECT NVL(ABATIMENTO, 0), NUMERO_TITULO, DATA_VENCIMENTO FROM "
                                         "KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 7004"));
        };
        const QStringList titulo = mudancas();
        // The start has to be a rebate of zero, so that the 150 read at the end can only come from
        // the occurrence recorded here.
        ASSERT_TRUE(titulo.value(0).startsWith(QStringLiteral("0/"))) << titulo.value(0).toStdString();
        auto *oc = TOcorrenciasTitulo::Do(DT());
        // Shown for reading, the title's occurrences take nothing, however reached.
        NoTitulo(7004, PaginaOcorrencia, [&] {
            // In this first part the whole title is for reading: the acts are off, and the
            // handlers called directly return without a word and without a window.
            AtosDesligados({DT()->b_add_ocorrencia, DT()->b_del_ocorrencia}, {oc->Adiciona2, oc->Exclui2});
            oc->b_add_ocorrenciaClick(DT()->b_add_ocorrencia);
            ASSERT_TRUE(h->Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), 902));
            oc->b_del_ocorrenciaClick(DT()->b_del_ocorrencia);
        });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Titulo_Pagar_Detalhe")});
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << Mensagens().toStdString();
        EXPECT_EQ(OcorrenciasArmazenadas(7004), antes);
        // A title open for change whose user loses the right meanwhile (the rights are read
        // at each act): an abatement or a new number would change it and is refused, and so
        // is taking back its last change; an instruction that changes nothing is recorded.
        ComDireitos();
        NoTitulo(7004, PaginaOcorrencia, [&] {
            // The rights row is changed under the open detail. SemDireito is not used, because it
            // would hide and show the lists while the modal window is open.
            DireitosUsuario(0, 1, 0);
            registra("1", "150");
            DT()->b_add_ocorrencia->Click();
            registra("4", "NF 4471920-A");
            DT()->b_add_ocorrencia->Click();
            registra("3", nullptr);
            DT()->b_add_ocorrencia->Click();
            ASSERT_TRUE(h->Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), 902));
            // A yes is queued, yet occurrence 902 has to stay: taking it back would change the
            // title, which needs the update right and not just the right to delete.
            dialogs.Expect(kExcluir, mrYes);
            Tenta([&] { DT()->b_del_ocorrencia->Click(); });
        });
        // Code 1, code 4 and the removal of 902 are refused, which makes three. Code 3 changes
        // nothing in the title and goes through.
        EXPECT_EQ(dialogs.Messages().count(kSemAlterar), 3) << Mensagens().toStdString();
        EXPECT_FALSE(dialogs.Messages().contains(kDadosAlterados)) << Mensagens().toStdString();
        // The former list plus the one accepted entry.
        EXPECT_EQ(OcorrenciasArmazenadas(7004), antes + QStringList{QStringLiteral("3/.")});
        EXPECT_EQ(mudancas(), titulo);
        ComDireitos();
        NoTitulo(7004, PaginaOcorrencia, [&] {
            // The same two occurrences that were refused above, now with all rights and within one
            // opening of the title.
            registra("1", "150");
            DT()->b_add_ocorrencia->Click();
            registra("4", "NF 4471920-A");
            DT()->b_add_ocorrencia->Click();
        });
        // 3/. is the entry accepted while the right was missing; the two others follow in the
        // order they were recorded.
        EXPECT_EQ(OcorrenciasArmazenadas(7004),
                  antes +
                      (QStringList{QStringLiteral("3/."), QStringLiteral("1/150"), QStringLiteral("4/NF 4471920-A")}))
            << Mensagens().toStdString();
        // The title saved before the next occurrence takes the abatement recorded.
        EXPECT_TRUE(mudancas().value(0).startsWith(QStringLiteral("150/"))) << mudancas().value(0).toStdString();
        break;
    }
    case Ato::Exclui: {
        const QStringList antes = OcorrenciasArmazenadas(7004);
        NoTitulo(7004, PaginaOcorrencia, [&] {
            ASSERT_TRUE(h->Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), 901));
            // The refusal may leave by EAbort, so both ways are wrapped in Tenta; without it the
            // first one would end the handler before the menu item is tried.
            Tenta([&] { DT()->b_del_ocorrencia->Click(); });
            Tenta([&] { TOcorrenciasTitulo::Do(DT())->Exclui2->Click(); });
        });
        EXPECT_EQ(dialogs.Messages().count(kSemExcluir), 2) << Mensagens().toStdString();
        EXPECT_FALSE(dialogs.Messages().contains(kExcluir));
        EXPECT_EQ(OcorrenciasArmazenadas(7004), antes);
        ComDireitos();
        // The title-changing one first, as they are taken back newest first.
        for (qint64 id : {902, 901}) {
            NoTitulo(7004, PaginaOcorrencia, [&] {
                ASSERT_TRUE(h->Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), id));
                dialogs.Expect(kExcluir, mrYes);
                DT()->b_del_ocorrencia->Click();
            });
            EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE "
                                                 "ID_HISTORICO_OCORRENCIA = %1")
                                      .arg(id)),
                      0)
                << Mensagens().toStdString();
        }
        // Occurrences 901 and 902 were all this title had.
        EXPECT_TRUE(OcorrenciasArmazenadas(7004).isEmpty());
        break;
    }
    }
}

void DireitosSubListas::Anexo(Ato A)
{
    TQuery *q = DT()->Q_TituloPagarAnexos;
    TF_Titulo_Pagar_Detalhe_Anexos *a = F_Titulo_Pagar_Detalhe_Anexos;
    auto *p = TAnexosTitulo::Do(DT());
    // Writes a small file into the test's temporary folder and gives back its path. The file is
    // closed when f goes out of scope, so its content is complete before the window reads it.
    // EXPECT is used because ASSERT cannot stand in a lambda that returns a value.
    const auto arquivo = [&](const QString &Nome) {
        QString caminho = Db.TempDir() + QLatin1Char('/') + Nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 recibo");
        return caminho;
    };
    switch (A) {
    case Ato::Novo: {
        const QStringList antes = AnexosArmazenados(7004);
        NoTitulo(7004, PaginaAnexo, [&] {
            // The page's show handler is run by hand before anything is done on the page, here and
            // in the cases below.
            p->tabAnexosShow(DT()->tabAnexos);
            DT()->B_AdicionaAnexos->Click();
            p->MenuItem4->Click();
        });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Titulo_Pagar_Detalhe")});
        EXPECT_EQ(dialogs.Messages().count(kSemIncluir), 2) << Mensagens().toStdString();
        EXPECT_EQ(AnexosArmazenados(7004), antes);
        ComDireitos();
        for (const char *nome : {"recibo_1.pdf", "recibo_2.pdf"}) {
            const QString caminho = arquivo(QString::fromLatin1(nome));
            NoTitulo(7004, PaginaAnexo, [&] {
                dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](TForm *) {
                    // The path is queued as the answer of the file dialog before B_AnexoClick
                    // opens it; after that the description is typed and the record saved.
                    dialogs.Answer(mrOk, caminho);
                    a->B_AnexoClick(a->B_Anexo);
                    a->edtDescricao->SetText(QStringLiteral("Recibo %1").arg(QString::fromLatin1(nome)));
                    a->B_GravaClick(a->B_Grava);
                });
                p->tabAnexosShow(DT()->tabAnexos);
                DT()->B_AdicionaAnexos->Click();
            });
            // The file's content must be there too, not just its name, so the column holding it is
            // checked for null.
            EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE "
                                                 "SEQUENCIAL_TITULO_PAGAR = 7004 AND NOME_ARQUIVO = '%1' AND "
                                                 "ARQUIVO IS NOT NULL")
                                      .arg(QString::fromLatin1(nome))),
                      1)
                << Mensagens().toStdString();
        }
        EXPECT_EQ(AnexosArmazenados(7004).size(), antes.size() + 2);
        break;
    }
    case Ato::Visualiza: {
        const QStringList antes = AnexosArmazenados(7004);
        const QStringList titulo = TituloArmazenado(7004);
        NoTitulo(7004, PaginaAnexo, [&] {
            p->tabAnexosShow(DT()->tabAnexos);
            // The three buttons and their three menu items, all off for a title shown for reading.
            AtosDesligados({DT()->B_AdicionaAnexos, DT()->B_ModificaAnexos, DT()->B_ExcluiAnexos},
                           {p->MenuItem4, p->MenuItem5, p->MenuItem7});
            // Puts the cursor on an existing attachment, so the calls that follow have a record
            // they could change or delete.
            ASSERT_TRUE(q->Locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), 801));
            // Reached anyway (a double click, the handlers), nothing opens and nothing goes.
            DT()->cxGridAnexos->DblClick();
            p->B_ModificaAnexosClick(DT()->B_ModificaAnexos);
            p->B_AdicionaAnexosClick(DT()->B_AdicionaAnexos);
            p->B_ExcluiAnexosClick(DT()->B_ExcluiAnexos);
        });
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Titulo_Pagar_Detalhe")});
        EXPECT_FALSE(dialogs.Messages().contains(kDadosAlterados)) << Mensagens().toStdString();
        EXPECT_EQ(AnexosArmazenados(7004), antes);
        // The title's own row is compared as well, since an act on its attachments could have
        // saved the title along the way.
        EXPECT_EQ(TituloArmazenado(7004), titulo);
        EXPECT_FALSE(q->UpdatesPending());
        ComDireitos();
        // The same double click now opens the attachment, and the description holds its number to
        // tie the save to the row.
        for (qint64 id : {801, 802}) {
            NoTitulo(7004, PaginaAnexo, [&] {
                p->tabAnexosShow(DT()->tabAnexos);
                ASSERT_TRUE(q->Locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), id));
                dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](TForm *) {
                    EXPECT_TRUE(a->B_Grava->Enabled());
                    a->edtDescricao->SetText(QStringLiteral("Anexo %1 conferido").arg(id));
                    a->B_GravaClick(a->B_Grava);
                });
                DT()->cxGridAnexos->DblClick();
            });
            EXPECT_EQ(Texto(QStringLiteral("SELECT DESCRICAO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE "
                                           "ID_TITULO_PAGAR_ANEXOS = %1")
                                .arg(id)),
                      QStringLiteral("Anexo %1 conferido").arg(id))
                << Mensagens().toStdString();
        }
        break;
    }
    case Ato::Exclui: {
        const QStringList antes = AnexosArmazenados(7004);
        NoTitulo(7004, PaginaAnexo, [&] {
            p->tabAnexosShow(DT()->tabAnexos);
            ASSERT_TRUE(q->Locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), 802));
            // The button, then the menu item: two refusals and no question.
            DT()->B_ExcluiAnexos->Click();
            p->MenuItem7->Click();
        });
        EXPECT_EQ(dialogs.Messages().count(kSemExcluir), 2) << Mensagens().toStdString();
        EXPECT_FALSE(dialogs.Messages().contains(kExcluir));
        EXPECT_EQ(AnexosArmazenados(7004), antes);
        ComDireitos();
        // Attachment 802, refused above, goes first; 801 is the other one the title has.
        for (qint64 id : {802, 801}) {
            NoTitulo(7004, PaginaAnexo, [&] {
                p->tabAnexosShow(DT()->tabAnexos);
                ASSERT_TRUE(q->Locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), id));
                dialogs.Expect(kExcluir, mrYes);
                DT()->B_ExcluiAnexos->Click();
            });
            EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE "
                                                 "ID_TITULO_PAGAR_ANEXOS = %1")
                                      .arg(id)),
                      0)
                << Mensagens().toStdString();
        }
        EXPECT_TRUE(AnexosArmazenados(7004).isEmpty());
        break;
    }
    }
}

// Without the insert right no instalment is made and the title is not stored for them;
// once given, one instalment of a title, then one of the next title.
void DireitosSubListas::Parcela()
{
    // The part not given to a payment method is the window's own to store when it shows.
    const QStringList titulo = TituloArmazenado(7201, QStringLiteral("VALOR_CARTEIRA"));
    const qint64 antes = Titulos();
    NoTitulo(7201, PaginaCusto, [&] {
        // The title changed on the page: refused before it is stored.
        CampoTitulo("OBSERVACAO")->SetAsString(QStringLiteral("Parcelas do contrato"));
        // Tried by the button and by its handler, hence two refusals. The changed remark must not
        // be stored by either of them.
        DT()->b_parcela->Click();
        DT()->b_parcelaClick(DT()->b_parcela);
        // Queued last, for the "Sair" that NoTitulo clicks when this lambda is done; the answer no
        // drops the changed remark.
        dialogs.Expect(kDadosAlterados, IDNO);
    });
    EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Titulo_Pagar_Detalhe")});
    EXPECT_EQ(dialogs.Messages().count(kSemIncluir), 2) << Mensagens().toStdString();
    EXPECT_EQ(Titulos(), antes);
    EXPECT_EQ(TituloArmazenado(7201, QStringLiteral("VALOR_CARTEIRA")), titulo);
    ComDireitos();
    for (qint64 chave : {7201, 7001}) {
        // Used only to tell in the log which title failed.
        const QString numero =
            Texto(QStringLiteral("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                      .arg(chave));
        // Counted anew for each title, because the instalment made for the first one has already
        // raised the total.
        const qint64 feitos = Titulos();
        NoTitulo(chave, PaginaCusto, [&] {
            dialogs.OnModal(QStringLiteral("F_GerarParcelasContasPagar"), [&](TForm *f) {
                auto *g = static_cast<TF_GerarParcelasContasPagar *>(f);
                // One instalment is asked for, so exactly one new title is expected. The question
                // is queued before B_OKClick asks it.
                g->Edit1->SetText(QStringLiteral("1"));
                dialogs.Expect(QStringLiteral("Confirma a criação das parcelas?"), mrYes);
                g->B_OKClick(g->B_OK);
                // Closes the window by hand once the instalment is made, so that the detail
                // underneath can go on to its own "Sair".
                f->SetModalResult(mrCancel);
            });
            DT()->b_parcela->Click();
        });
        EXPECT_EQ(Titulos(), feitos + 1) << numero.toStdString() << " " << Mensagens().toStdString();
    }
}

// Without the insert right a distribution table writes no cost line and the title is not
// stored for it; once given, the table's lines of a title, then of the next title.
void DireitosSubListas::Tabela()
{
    // The text contains the name of the table that code 6001 finds, so it also checks that the
    // right table was taken.
    const QString pergunta =
        QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela Frota: manutencao e fretes?");
    const QStringList titulo = TituloArmazenado(7001, QStringLiteral("VALOR_CARTEIRA"));
    NoTitulo(7001, PaginaCusto, [&] {
        CampoTitulo("OBSERVACAO")->SetAsString(QStringLiteral("Rateio da frota"));
        DT()->Edit2->SetText(QStringLiteral("6001"));
        DT()->SpeedButton5->Click();
        dialogs.Expect(kDadosAlterados, IDNO);
    });
    // The whole list in its order: the refusal, then the question on leaving. The question about
    // the table must not have been asked.
    EXPECT_EQ(dialogs.Messages(), (QStringList{kSemIncluir, kDadosAlterados}));
    EXPECT_TRUE(CustosArmazenados(7001).isEmpty());
    EXPECT_EQ(TituloArmazenado(7001, QStringLiteral("VALOR_CARTEIRA")), titulo);
    ComDireitos();
    // 6001 is here the number of a title, while the 6001 typed into the edit is that of the table.
    // Each title ends with the table's two lines.
    for (qint64 chave : {7001, 6001}) {
        NoTitulo(chave, PaginaCusto, [&] {
            DT()->Edit2->SetText(QStringLiteral("6001"));
            dialogs.Expect(pergunta, mrYes);
            DT()->SpeedButton5->Click();
        });
        EXPECT_EQ(CustosArmazenados(chave).size(), 2) << Mensagens().toStdString();
    }
}

// As above, but with a title list for every row: the methods read the detail's datasets in their
// first lines, so AbreTitulos has to come first, and SemDireito after it so that the open list
// takes the missing right.
TEST_P(DireitosSubListas, RefusedWithoutTheRightThenDoneOnceGivenAndTheNextRecordToo)
{
    const CasoLista c = GetParam();
    AbreTitulos();
    SemDireito(c.Tentativa);
    // Opening the list and showing it again may have recorded calls; the counts and lists in the
    // methods start from none.
    dialogs.Calls.clear();
    switch (c.Onde) {
    case Lista::Custo: Custo(c.Tentativa); break;
    case Lista::Ocorrencia: Ocorrencia(c.Tentativa); break;
    case Lista::Anexo: Anexo(c.Tentativa); break;
    case Lista::Parcela: Parcela(); break;
    case Lista::Tabela: Tabela(); break;
    }
}

// Instalments and the distribution table both add records, so they appear without the insert right
// only; their methods take no Ato for that reason.
INSTANTIATE_TEST_SUITE_P(, DireitosSubListas,
                         ::testing::Values(CasoLista{"CustoNovo", Lista::Custo, Ato::Novo},
                                           CasoLista{"CustoVisualiza", Lista::Custo, Ato::Visualiza},
                                           CasoLista{"CustoExclui", Lista::Custo, Ato::Exclui},
                                           CasoLista{"OcorrenciaNovo", Lista::Ocorrencia, Ato::Novo},
                                           CasoLista{"OcorrenciaVisualiza", Lista::Ocorrencia, Ato::Visualiza},
                                           CasoLista{"OcorrenciaExclui", Lista::Ocorrencia, Ato::Exclui},
                                           CasoLista{"AnexoNovo", Lista::Anexo, Ato::Novo},
                                           CasoLista{"AnexoVisualiza", Lista::Anexo, Ato::Visualiza},
                                           CasoLista{"AnexoExclui", Lista::Anexo, Ato::Exclui},
                                           CasoLista{"ParcelaNovo", Lista::Parcela, Ato::Novo},
                                           CasoLista{"TabelaNovo", Lista::Tabela, Ato::Novo}),
                         [](const auto &info) { return std::string(info.param.Nome); });

} // namespace
