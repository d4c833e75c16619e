// The cheque window on the host's demo database: the work rows, the account fields and
// the proposed number, and the print run with what it leaves in the movements.
#include "banking/u_impressao_cheque_drobana.h"
#include "banking/u_impressao_cheque_adiciona_drobana.h"
#include "banking/u_impressao_cheque_drobana_numero.h"
#include "banking/u_impressao_cheque_modifica_drobana.h"

#include "core/u_datamodule_library.h"
#include "fixture/korva_test_db.h"
#include "korvafin/exports.h"
#include "platform/data/tdatabase.h"
#include "platform/files/etapas.h"
#include "platform/matrixprint/rdsaida.h"
#include "platform/reports/quickrep.h"
#include "fixture/scripted_dialogs.h"

#include <QRegularExpression>
#include "cheques_fixture.h"
#include "imagem_com_textos.h"
#include "texto_na_impressora.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Holds the helpers that several cases share. A case sets up its scripted answers first, opens the
// window into F with Abre, picks the account with EscolheBradesco and then calls the window's
// handlers directly. Results are read back from two places that can differ: Documentos gives the
// numbers in the movements, Listados the rows still listed in the window.
class JanelaCheque : public ChequesFixture {
protected:
    // A run of faces only, which the printer takes: the four listed cheques numbered 11 to
    // 14, once, and the list left empty.
    void FacesTomadas(ScriptedDialogs &dialogs)
    {
        // The answers are taken in the order the run asks: print the faces, printer set-up, then
        // backs, copies and issued list, the last three declined. A run that asks one question
        // more or less puts the later answers on the wrong question.
        dialogs.Expect(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), IDYES)
            .Answer(mrOk)
            .Answer(IDNO)
            .Answer(IDNO)
            .Answer(IDNO);
        F->B_PrintClick(F->B_Print);
        // The keys stand in payee order, Associação, Gráfica, Oficina, Papelaria, because that is
        // how unnumbered rows are taken. With the range starting at 11 they get 11, 12, 13 and 14;
        // a caller that leaves another start in AdrockSpinEdit3 fails here.
        EXPECT_EQ(
            Documentos({7014, 7012, 7013, 7011}),
            (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")}));
        EXPECT_TRUE(Listados().isEmpty());
        EXPECT_FALSE(F->B_Print->Enabled());
    }
    QStringList Listados()
    {
        // Number and payee are joined by one blank, as in "10 Posto Avenida Ltda", so a single
        // comparison checks the numbering, the payee and the order of the list. A row whose
        // Imprime has gone to 0 no longer shows up here, though Localiza still finds it.
        QStringList l;
        for (const TLinhaWorkCheque &c : F->TB_Work_Cheque->Cheques(F->seq_conta, 1000))
            l << c.Documento + QLatin1Char(' ') + c.Nominal;
        return l;
    }
};

TEST_F(JanelaCheque, OpensWithTheUnprintedChequesAndProposesTheNumericNext)
{
    ScriptedDialogs dialogs;
    Abre();
    EXPECT_EQ(F->Caption(), QStringLiteral("Impressão dos Cheques"));
    // The work rows are loaded on opening, before an account is chosen. The buttons below stay
    // disabled until then, since there is no account to act on.
    EXPECT_EQ(F->TB_Work_Cheque->Linhas.size(), 4u);
    for (TSpeedButton *b : {F->B_Print, F->SpeedButton1, F->b_modifica, F->b_exclui, F->SpeedButton2, F->b_verso,
                            F->b_relacao, F->B_selecionar})
        EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
    EscolheBradesco();
    EXPECT_EQ(F->Edit2->Text(), QStringLiteral("Bradesco"));
    EXPECT_EQ(F->Edit1->Text(), QStringLiteral("1234"));
    EXPECT_EQ(F->Edit3->Text(), QStringLiteral("Cascavel Centro"));
    EXPECT_EQ(F->Edit4->Text(), QStringLiteral("Bradesco movimento"));
    EXPECT_EQ(F->seq_conta, 1);
    // "10" is the highest number, though "9" is the highest text.
    EXPECT_EQ(F->AdrockSpinEdit3->Value(), 11);
    // The end of the proposed range is left wide open, so a run is limited by the number of listed
    // cheques unless a case lowers it.
    EXPECT_EQ(F->AdrockSpinEdit4->Value(), 999999);
    EXPECT_TRUE(F->B_Print->Enabled());
    // Sum of the listed amounts: 150,00 + 2.350,00 + 980,00 + 1.234,26 = 4.714,26. Later cases
    // rely on this same total.
    EXPECT_EQ(F->DBEdit1->Text(), QStringLiteral("4.714,26"));
    EXPECT_EQ(F->TB_Work_Cheque->RecordCount(), 4);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(JanelaCheque, UnknownBankAgencyAndAccountAreRefused)
{
    ScriptedDialogs dialogs;
    Abre();
    // The exit handler is called by hand, so focus has to be placed first; the check after it then
    // shows that a refused bank keeps the user in the field.
    F->AdrockSpinEdit1->SetFocus();
    F->AdrockSpinEdit1->SetValue(999);
    F->AdrockSpinEdit1Exit(F->AdrockSpinEdit1);
    EXPECT_EQ(F->ActiveControl(), F->AdrockSpinEdit1);
    F->AdrockSpinEdit1->SetValue(237);
    F->AdrockSpinEdit1Exit(F->AdrockSpinEdit1);
    F->AdrockSpinEdit2->SetFocus();
    // An account that does not exist must leave seq_conta at 0, so that no list of some other
    // account can be shown. The valid number further down turns it into 1.
    F->AdrockSpinEdit2->SetValue(1111);
    F->AdrockSpinEdit2Exit(F->AdrockSpinEdit2);
    EXPECT_EQ(F->seq_conta, 0);
    F->AdrockSpinEdit2->SetValue(7654321);
    F->AdrockSpinEdit2Exit(F->AdrockSpinEdit2);
    EXPECT_EQ(F->seq_conta, 1);
    F->Edit1->SetFocus();
    F->Edit1->SetText(QStringLiteral("9999"));
    F->Edit1Exit(F->Edit1);
    // One message for each refused value, in the order typed. The valid bank 237 and account
    // 7654321 in between add none.
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Banco Inexistente !"), QStringLiteral("Conta Inexistente !"),
                           QStringLiteral("Agência Inexistente !")}));
    EXPECT_EQ(F->ActiveControl(), F->Edit1);
}

TEST_F(JanelaCheque, OpeningAndClosingLeaveTheHostsPendingWorkAlone)
{
    ScriptedDialogs dialogs;
    // This row is deliberately left uncommitted in the session the windows share with the host. If
    // opening or closing a window committed, the row would outlive the Rollback below and the last
    // check would find it.
    Session->Execute(
        QStringLiteral("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (9, 1)"));
    Abre();
    auto *segunda = new TF_Impressao_Cheque_Drobana(nullptr);
    segunda->AfterConstruction();
    // The first window is freed while the second is still open, which is what could take shared
    // work rows away. F is cleared at once so that nothing reaches the freed window through it.
    F->Free();
    F = nullptr;
    // The other window keeps its own rows.
    EXPECT_EQ(segunda->TB_Work_Cheque->Linhas.size(), 4u);
    segunda->Free();
    Session->Rollback();
    EXPECT_TRUE(
        Session->Execute(QStringLiteral("SELECT 1 FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 9")).Rows.isEmpty());
}

TEST_F(JanelaCheque, PrintRunNumbersTheFirstRowsOfTheRangeInOrder)
{
    TRDCaptura captura;
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    // With the start at 11, an end of 12 leaves two numbers for four listed cheques, so the run
    // must stop after the second row and leave the other two untouched.
    F->AdrockSpinEdit4->SetValue(12);
    dialogs.Expect(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), IDYES)
        .Answer(mrOk) // printer set-up
        .Expect(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), IDNO)
        .Expect(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), IDNO)
        .Expect(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), IDNO);
    F->B_PrintClick(F->B_Print);
    // Ordered by payee among the "-": Associação (7014), then Gráfica (7012).
    EXPECT_EQ(Documentos({7014, 7012, 7011, 7013}),
              (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("-"), QStringLiteral("-")}));
    // The keys of the cheques just printed, in print order. The two rows that got no number must
    // not be in it.
    EXPECT_EQ(F->clausula_in_movimento, QStringLiteral("7014,7012"));
    EXPECT_EQ(Listados(),
              (QStringList{QStringLiteral("- Oficina Mecânica Paraná"), QStringLiteral("- Papelaria São João Ltda")}));
    ASSERT_EQ(captura.Documentos.size(), 1u);
    const TRDDocumento &doc = captura.Documentos[0];
    ASSERT_EQ(doc.Paginas.size(), 2); // one cheque a form
    EXPECT_EQ(doc.Linhas, 21);
    EXPECT_EQ(doc.Colunas, 80);
    EXPECT_EQ(doc.Paginas[0].Linha(2).trimmed(), QStringLiteral("(150,00)"));
    // The payee is filled up with asterisks: 25 characters of name and 30 asterisks make 55, which
    // leaves no room to add to the name by hand.
    EXPECT_EQ(doc.Paginas[0].Linha(9).trimmed(),
              QStringLiteral("Associação dos Produtores") + QString(30, QLatin1Char('*')));
    EXPECT_EQ(doc.Paginas[1].Linha(11).trimmed(), QStringLiteral("Cascavel, 15    Dezembro      2026"));

    // The next run starts after them.
    F->AdrockSpinEdit3->SetValue(0);
    // Leaving the account field works out the proposal again. The start is put back to 0 first,
    // and with 11 and 12 now in the movements the next number is 13.
    F->AdrockSpinEdit2Exit(F->AdrockSpinEdit2);
    EXPECT_EQ(F->AdrockSpinEdit3->Value(), 13);
}

TEST_F(JanelaCheque, CancelledSetupPrintsAndWritesNothing)
{
    TRDCaptura captura;
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    // Two answers are enough here: cancelling the set-up raises EAbort out of B_PrintClick, so the
    // backs, copies and list are not asked about.
    dialogs.Expect(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), IDYES).Answer(mrCancel);
    EXPECT_THROW(F->B_PrintClick(F->B_Print), EAbort);
    EXPECT_TRUE(captura.Documentos.empty());
    // Nothing may be numbered before the set-up is accepted, or a cancelled run would use up
    // numbers that are on no paper. The movements, the list and the key clause are therefore each
    // checked.
    EXPECT_EQ(Documentos({7011, 7012, 7013, 7014}), QStringList(4, QStringLiteral("-")));
    EXPECT_EQ(Listados().size(), 4);
    EXPECT_TRUE(F->clausula_in_movimento.isEmpty());
}

// Faces only shown in a preview number nothing and take nothing out of the list, but the
// run goes on: the backs, the copies and the issued-cheques list are offered for the same
// cheques, and each shows them as they stand, unnumbered.
TEST_F(JanelaCheque, FacesOnlyPreviewedAreNotNumberedAndTheRestOfTheRunIsOffered)
{
    TRDCaptura captura;
    captura.SoVisualiza = true;
    QByteArray enviado;
    // Stands in for the program that sends raw text to the printer. The last argument is the file
    // to send; its bytes are kept during the call, and the 0 returned reports success.
    const TExecutaPrograma anterior = SetExecutaPrograma([&](const QString &, const QStringList &a, QString &) {
        QFile f(a.last());
        if (f.open(QIODevice::ReadOnly))
            enviado = f.readAll();
        return 0;
    });
    QList<TReportDocument> relacoes;
    const auto previa = TQuickRep::PreviewHandler;
    TQuickRep::PreviewHandler = [&](TQuickRep &r) { relacoes << r.Document(); };
    // Puts back both global hooks when the test ends, also when a failed ASSERT returns early. The
    // hooks refer to local variables of this test, so they must not outlive it; being declared
    // after those locals, volta is destroyed before them.
    struct Volta {
        TExecutaPrograma a;
        std::function<void(TQuickRep &)> p;
        ~Volta()
        {
            SetExecutaPrograma(a);
            TQuickRep::PreviewHandler = p;
        }
    } volta{anterior, previa};
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    ASSERT_EQ(F->AdrockSpinEdit3->Value(), 11);
    dialogs.Expect(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), IDYES)
        .Answer(mrOk) // printer set-up: the output is a preview
        .Expect(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), IDYES)
        .Answer(mrOk)
        .Expect(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), IDYES);
    // Copies are numbered on from the value typed here, so typing 1 gives the headings 1/1, 2/1
    // and 3/1 checked below.
    dialogs.OnModal(QStringLiteral("F_Impressao_Cheque_Drobana_Numero"), [](TForm *f) {
        static_cast<TF_Impressao_Cheque_Drobana_Numero *>(f)->AdrockSpinEdit1->SetValue(1);
        static_cast<TF_Impressao_Cheque_Drobana_Numero *>(f)->B_OK->Click();
    });
    dialogs.Expect(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), IDYES);
    F->B_PrintClick(F->B_Print);

    ASSERT_EQ(captura.Documentos.size(), 2u); // faces, backs
    EXPECT_EQ(captura.Documentos[0].Paginas.size(), 4);
    ASSERT_EQ(captura.Documentos[1].Paginas.size(), 2); // the two cheques that pay titles
    EXPECT_EQ(captura.Documentos[1].Paginas[0].Linha(5),
              QStringLiteral("    Este cheque destina-se ao pagamento de:  NF-90817"));
    // Three copies, each with the cheque's number as it stands: none.
    EXPECT_EQ(enviado.count("\r\n"), 3 * 34);
    ASSERT_TRUE(enviado.startsWith(kInicioTextoBruto));
    const QList<QByteArray> linhas = enviado.mid(kInicioTextoBruto.size()).split('\n');
    for (qsizetype c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(linhas[34 * c].startsWith(QByteArray(46, ' ') + "Copia: " + QByteArray::number(c + 1) + "/1"));
        // The cheque number stands right-justified in ten columns after eight blanks, so an
        // unnumbered cheque shows nine blanks and a dash there.
        EXPECT_TRUE(linhas[34 * c + 5].startsWith(QByteArray(8, ' ') + QByteArray("-").rightJustified(10) +
                                                  QByteArray(30, ' ')))
            << linhas[34 * c + 5].constData();
    }
    ASSERT_EQ(relacoes.size(), 1);
    ASSERT_EQ(relacoes[0].PageCount(), 1);
    EXPECT_NE(relacoes[0].Pages[0].FindText(QStringLiteral("4.714,26")), nullptr); // the four cheques

    Session->Commit(); // whatever the session holds now is what stays
    EXPECT_EQ(Documentos({7011, 7012, 7013, 7014}), QStringList(4, QStringLiteral("-")));
    EXPECT_EQ(Listados(),
              (QStringList{QStringLiteral("- Associação dos Produtores"), QStringLiteral("- Gráfica Ômega S/A"),
                           QStringLiteral("- Oficina Mecânica Paraná"), QStringLiteral("- Papelaria São João Ltda")}));
    EXPECT_TRUE(F->B_Print->Enabled());

    // The next run whose faces the printer takes gives the same numbers, once.
    captura.SoVisualiza = false;
    // Same window and same range as the preview run. Getting 11 to 14 here shows that the preview
    // neither used up numbers nor moved the start of the range.
    FacesTomadas(dialogs);
}

TEST_F(JanelaCheque, RefusedPrintLeavesNoNumberTheNextRunWouldGiveAgain)
{
    TRDCaptura captura;
    captura.Recusa = true;
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    dialogs.Expect(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), IDYES).Answer(mrOk);
    // The refusal comes out of B_PrintClick as EPrinter and ends the run at the faces, so no
    // answers for the backs, copies and list are queued. Commit follows before the movements are
    // read: a number written ahead of the failed print and merely left pending would then show up.
    EXPECT_THROW(F->B_PrintClick(F->B_Print), EPrinter);
    Session->Commit(); // whatever the session holds now is what stays
    EXPECT_EQ(Documentos({7011, 7012, 7013, 7014}), QStringList(4, QStringLiteral("-")));
    EXPECT_EQ(Listados().size(), 4);

    // The printer takes the second run: the same numbers go on the cheques once.
    captura.Recusa = false;
    FacesTomadas(dialogs);
}

TEST_F(JanelaCheque, NoFacesStillNumbersTheListButNotTheMovements)
{
    TRDCaptura captura;
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    // A range of 11 to 11 holds a single number, which goes to the first row by payee, 7014.
    F->AdrockSpinEdit4->SetValue(11);
    // Four refusals: faces, backs, copies and issued list. Declining the faces also skips the
    // printer set-up, so there is no mrOk among them.
    dialogs.Answer(IDNO).Answer(IDNO).Answer(IDNO).Answer(IDNO);
    F->B_PrintClick(F->B_Print);
    EXPECT_TRUE(captura.Documentos.empty());
    EXPECT_EQ(Documentos({7014}), QStringList{QStringLiteral("-")});
    // Here the work row and the movement part ways on purpose: the row carries "11" and Imprime 0,
    // which takes it out of the list, while the movement keeps "-". Code that needs the number on
    // record must read the movement.
    EXPECT_EQ(F->TB_Work_Cheque->Localiza(7014)->Documento, QStringLiteral("11"));
    EXPECT_EQ(F->TB_Work_Cheque->Localiza(7014)->Imprime, 0);
    EXPECT_EQ(Listados().size(), 3);
}

TEST_F(JanelaCheque, ZeroOrInvertedRangeIsRefused)
{
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    // Both ranges are turned down before the first question, which is why no answers are queued.
    // The second is inverted because the start is still the proposed 11 and the end is 5.
    F->AdrockSpinEdit4->SetValue(0);
    F->B_PrintClick(F->B_Print);
    F->AdrockSpinEdit4->SetValue(5);
    F->B_PrintClick(F->B_Print);
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Número inicial e/ou final não pode ser ZERO !"),
                           QStringLiteral("Número inicial não pode ser maior que o final !")}));
}

// Two windows printing copies in one folder: the other writes "Cheque.txt" whole and sends
// it while this one is held between writing the file and sending it. Each job carries the
// copies its own window wrote; the other window's next copies go once more, its own.
TEST_F(JanelaCheque, CopiesAnotherWindowWritesMeanwhileReachThePrinterOnlyInItsOwnJob)
{
    QList<QByteArray> jobs;
    // The bytes are read at the moment of sending, because the windows share one file name and its
    // content changes later. A file that cannot be opened leaves a marker in the list, so the job
    // still counts and the comparison shows what went wrong.
    const TExecutaPrograma anterior = SetExecutaPrograma([&](const QString &, const QStringList &a, QString &) {
        QFile f(a.last());
        jobs << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)"));
        return 0;
    });
    // Clears the step hook as well as the program launcher, however the test is left. Both call
    // back into local variables of this test.
    struct Volta {
        TExecutaPrograma a;
        ~Volta()
        {
            DefineEtapas(nullptr);
            SetExecutaPrograma(a);
        }
    } volta{anterior};
    const auto le = [](const QString &Caminho) {
        QFile f(Caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ScriptedDialogs dialogs;
    // The first copy numbers typed: this window's, the other's, the other's next.
    for (int numero : {5, 50, 60})
        dialogs.OnModal(QStringLiteral("F_Impressao_Cheque_Drobana_Numero"), [numero](TForm *f) {
            static_cast<TF_Impressao_Cheque_Drobana_Numero *>(f)->AdrockSpinEdit1->SetValue(numero);
            static_cast<TF_Impressao_Cheque_Drobana_Numero *>(f)->B_OK->Click();
        });
    Abre();
    EscolheBradesco();
    // The second window is made inside the step hook but used again afterwards, so it is owned out
    // here. The deleter calls Free, the way the other cases dispose of a window.
    std::unique_ptr<TF_Impressao_Cheque_Drobana, void (*)(TF_Impressao_Cheque_Drobana *)> outra(
        nullptr, [](TF_Impressao_Cheque_Drobana *j) { j->Free(); });
    QByteArray desta, daOutra;
    int chegadas = 0;
    // Runs at the step between writing the copies and sending them. Printing from the other window
    // reaches the same step again, nested in this call; the counter lets that second arrival
    // return at once, otherwise each arrival would open one more window.
    DefineEtapas([&](const QString &etapa) {
        if (etapa != QLatin1String("impressao.texto.gravado") || chegadas++ > 0)
            return;
        // What this window wrote has to be read now, because the other window is about to
        // overwrite the same file.
        desta = le(F->ArquivoCopias);
        outra.reset(new TF_Impressao_Cheque_Drobana(nullptr));
        outra->AfterConstruction();
        // Both windows are pointed at one file, which creates the clash the case is about.
        outra->ArquivoCopias = F->ArquivoCopias;
        outra->AdrockSpinEdit1->SetValue(237);
        outra->AdrockSpinEdit1Exit(outra->AdrockSpinEdit1);
        outra->b_executaClick(outra->b_executa);
        outra->SpeedButton1Click(outra->SpeedButton1);
        daOutra = le(F->ArquivoCopias);
    });
    F->SpeedButton1Click(F->SpeedButton1);
    DefineEtapas(nullptr);
    // One arrival from this window and one from the other. Fewer would mean that the two prints
    // never overlapped and the checks below prove nothing.
    ASSERT_EQ(chegadas, 2);
    // The slash closes the number, so "Copia: 5/1" is not found inside "Copia: 50/1" and the two
    // sets can be told apart.
    ASSERT_TRUE(desta.contains("Copia: 5/1") && !desta.contains("Copia: 50/1"));
    ASSERT_TRUE(daOutra.contains("Copia: 50/1") && !daOutra.contains("Copia: 5/1"));
    ASSERT_EQ(jobs.size(), 2);
    // The nested print finishes first, so job 0 is the other window's and job 1 is this one's,
    // sent after the file had been overwritten. Comparing as hex keeps accented bytes readable
    // when a check fails.
    EXPECT_EQ(jobs[0].toHex(' ').toStdString(), (kInicioTextoBruto + NaTabela850(daOutra)).toHex(' ').toStdString());
    EXPECT_EQ(jobs[1].toHex(' ').toStdString(), (kInicioTextoBruto + NaTabela850(desta)).toHex(' ').toStdString());
    // Sending must not write this window's text back: the file still holds the copies written
    // last.
    EXPECT_EQ(le(F->ArquivoCopias), daOutra);

    // The hook has been removed by now, so this print runs straight through, with 60 as its first
    // copy number.
    outra->SpeedButton1Click(outra->SpeedButton1);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_TRUE(jobs[2].contains("Copia: 60/1") && !jobs[2].contains("Copia: 5/1"));
    EXPECT_EQ(jobs[2].toHex(' ').toStdString(),
              (kInicioTextoBruto + NaTabela850(le(F->ArquivoCopias))).toHex(' ').toStdString());
}

TEST_F(JanelaCheque, BacksAndCopiesOfTheRunsCheques)
{
    TRDCaptura captura;
    QStringList argumentos;
    QByteArray enviado;
    const TExecutaPrograma anterior = SetExecutaPrograma([&](const QString &p, const QStringList &a, QString &) {
        // Program and arguments are kept together, giving "lp", "-o", "raw" and the file: four
        // entries, checked in size before the fourth is read.
        argumentos = QStringList{p} + a;
        QFile f(a.last());
        if (f.open(QIODevice::ReadOnly))
            enviado = f.readAll();
        return 0;
    });
    struct Volta {
        TExecutaPrograma a;
        ~Volta() { SetExecutaPrograma(a); }
    } volta{anterior};
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    // A range of exactly four numbers for four cheques: Associação 20, Gráfica 21, Oficina 22,
    // Papelaria 23. The first copy below belongs to Gráfica and so shows 21.
    F->AdrockSpinEdit3->SetValue(20);
    F->AdrockSpinEdit4->SetValue(23);
    // Faces and backs each bring up their own printer set-up, hence an mrOk after each of the
    // first two IDYES. The copies ask for their first number instead, in the dialog handled below.
    dialogs.Answer(IDYES).Answer(mrOk).Answer(IDYES).Answer(mrOk).Answer(IDYES);
    dialogs.OnModal(QStringLiteral("F_Impressao_Cheque_Drobana_Numero"), [](TForm *f) {
        static_cast<TF_Impressao_Cheque_Drobana_Numero *>(f)->AdrockSpinEdit1->SetValue(5);
        static_cast<TF_Impressao_Cheque_Drobana_Numero *>(f)->B_OK->Click();
    });
    dialogs.Answer(IDNO);
    F->B_PrintClick(F->B_Print);
    ASSERT_EQ(captura.Documentos.size(), 2u); // faces, backs
    const TRDDocumento &versos = captura.Documentos[1];
    // Two of the four cheques pay titles; the others take no form.
    ASSERT_EQ(versos.Paginas.size(), 2);
    EXPECT_EQ(versos.Paginas[0].Linha(5), QStringLiteral("    Este cheque destina-se ao pagamento de:  NF-90817"));
    EXPECT_EQ(versos.Paginas[1].Linha(5),
              QStringLiteral("    Este cheque destina-se ao pagamento de:  DUP-4471, DUP-237000"));
    EXPECT_EQ(versos.Paginas[1].Linha(6), QStringLiteral("    04472"));

    EXPECT_EQ(F->inicial_copia, 5);
    ASSERT_EQ(argumentos.size(), 4);
    EXPECT_EQ(argumentos.mid(0, 3), (QStringList{QStringLiteral("lp"), QStringLiteral("-o"), QStringLiteral("raw")}));
    // The printer gets the file as it reads, in the table its job selects; the file stays
    // in Windows-1252.
    EXPECT_TRUE(QFileInfo(argumentos[3]).isAbsolute());
    QFile arquivo(F->ArquivoCopias);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray escrito = arquivo.readAll();
    EXPECT_EQ(enviado.toHex(' ').toStdString(), (kInicioTextoBruto + NaTabela850(escrito)).toHex(' ').toStdString());
    const QList<QByteArray> linhas = escrito.split('\n');
    // Three copies of 34 lines: Gráfica (titles), Oficina (commitment), Papelaria (titles).
    EXPECT_EQ(escrito.count("\r\n"), 3 * 34);
    EXPECT_TRUE(linhas[0].startsWith(QByteArray(46, ' ') + "Copia: 5/1"));
    EXPECT_TRUE(linhas[34].startsWith(QByteArray(46, ' ') + "Copia: 6/1"));
    EXPECT_TRUE(linhas[68].startsWith(QByteArray(46, ' ') + "Copia: 7/1"));
    EXPECT_EQ(linhas[5], QByteArray("                21                              2.350,00\r"));
    // The payee literal is split after \xe1 because a hex escape takes in as many hex digits as
    // follow, and the "f" of "fica" would be read as one of them. The expected bytes are
    // Windows-1252, as in the file.
    EXPECT_EQ(linhas[12],
              QByteArray("      NF 90817      ") +
                  QByteArray("Gr\xe1"
                             "fica \xd4mega S/A")
                      .leftJustified(40) +
                  QByteArray("     2.350,00\r"));
    EXPECT_EQ(linhas[34 + 12],
              QByteArray("       -  -         ") + QByteArray("Manutencao da frota - dezembro").leftJustified(38) +
                  QByteArray("       980,00\r"));
}

TEST_F(JanelaCheque, AddListsUnprintedAndPrintedChequesAgain)
{
    TRDCaptura captura;
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    F->AdrockSpinEdit4->SetValue(11);
    dialogs.Answer(IDNO).Answer(IDNO).Answer(IDNO).Answer(IDNO);
    F->B_PrintClick(F->B_Print); // 7014 numbered in the list only, out of it
    ASSERT_EQ(Listados().size(), 3);

    QStringList naoImpressos, impressos;
    // The whole visit to the dialog is scripted in this one handler, which runs while the dialog
    // is open. B_Sair adds the current cheque and leaves the dialog open; b_cancela at the end is
    // what closes it.
    dialogs.OnModal(QStringLiteral("F_Impressao_Cheque_Adiciona_Drobana"), [&](TForm *f) {
        auto *d = static_cast<TF_Impressao_Cheque_Adiciona_Drobana *>(f);
        // The period applies to printed cheques, so the dates are disabled while the dialog looks
        // for unprinted ones.
        EXPECT_FALSE(d->DateEdit1->Enabled());
        d->b_executa->Click();
        for (d->Q_Movimento->First(); !d->Q_Movimento->Eof(); d->Q_Movimento->Next())
            naoImpressos << d->Q_Movimento->FieldByName(QStringLiteral("Nominal"))->AsString();
        d->B_Sair->Click(); // its movement is still "-": listed again
        EXPECT_TRUE(d->Q_Movimento->IsEmpty());

        d->RadioGroup1->SetItemIndex(1);
        // Searched three times: first with blank dates, then from the 9th back to the 1st, which
        // are refused with one message each, and last from the 1st to the 8th, which finds the two
        // printed cheques.
        d->b_executa->Click();
        d->DateEdit1->SetDate(QDate(2026, 12, 9));
        d->DateEdit2->SetDate(QDate(2026, 12, 1));
        d->b_executa->Click();
        d->DateEdit1->SetDate(QDate(2026, 12, 1));
        d->DateEdit2->SetDate(QDate(2026, 12, 8));
        d->b_executa->Click();
        for (d->Q_Movimento->First(); !d->Q_Movimento->Eof(); d->Q_Movimento->Next())
            impressos << d->Q_Movimento->FieldByName(QStringLiteral("Documento"))->AsString();
        // The loop above has run to the end of the rows, and B_Sair takes the current one, so the
        // cursor must go back to the first.
        d->Q_Movimento->First();
        d->B_Sair->Click(); // "10" sorts first as text
        d->b_cancela->Click();
    });
    F->b_adicionaClick(F->b_adiciona);
    EXPECT_EQ(naoImpressos, QStringList{QStringLiteral("Associação dos Produtores")});
    EXPECT_EQ(impressos, (QStringList{QStringLiteral("10"), QStringLiteral("9")}));
    // The first four messages are the questions of the print run above; the dialog's own begin
    // after them.
    EXPECT_EQ(dialogs.Messages().mid(4),
              (QStringList{QStringLiteral("Período inicial e/ou final não pode ficar em branco !"),
                           QStringLiteral("Período inicial não pode ser maior que o final !")}));
    // The re-listed cheque keeps its number of the last numbering, the reprint its old one.
    EXPECT_EQ(Listados(),
              (QStringList{QStringLiteral("- Gráfica Ômega S/A"), QStringLiteral("- Oficina Mecânica Paraná"),
                           QStringLiteral("- Papelaria São João Ltda"), QStringLiteral("10 Posto Avenida Ltda"),
                           QStringLiteral("11 Associação dos Produtores")}));
    // The four cheques are listed again, 4.714,26, plus 295,50 for the reprint to Posto Avenida:
    // 5.009,76.
    EXPECT_EQ(F->DBEdit1->Text(), QStringLiteral("5.009,76"));
}

TEST_F(JanelaCheque, ChangedPayeeIsPrintedAndWrittenToTheMovement)
{
    TRDCaptura captura;
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    // The change dialog works on the current row, so the cheque is made current by its key first.
    ASSERT_TRUE(F->TB_Work_Cheque->Locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), 7014.0));
    dialogs.OnModal(QStringLiteral("F_Impressao_Cheque_Modifica_Drobana"), [](TForm *f) {
        auto *d = static_cast<TF_Impressao_Cheque_Modifica_Drobana *>(f);
        EXPECT_TRUE(d->DBEdit1->ReadOnly());
        EXPECT_EQ(d->ActiveControl(), d->DBEdit3);
        d->DBEdit3->SetText(QStringLiteral("Assoc. Produtores Rurais"));
        d->B_OK->Click();
    });
    F->b_modificaClick(F->b_modifica);
    EXPECT_EQ(F->TB_Work_Cheque->Localiza(7014)->Nominal, QStringLiteral("Assoc. Produtores Rurais"));
    // One number only, for the first row by payee. The new name still sorts ahead of Gráfica, so
    // the changed cheque is the one printed.
    F->AdrockSpinEdit4->SetValue(11);
    dialogs.Answer(IDYES).Answer(mrOk).Answer(IDNO).Answer(IDNO).Answer(IDNO);
    F->B_PrintClick(F->B_Print);
    ASSERT_EQ(captura.Documentos.size(), 1u);
    EXPECT_TRUE(captura.Documentos[0].Paginas[0].Linha(9).contains(QStringLiteral("Assoc. Produtores Rurais****")));
    // Read over a second connection, which sees committed data only: the run itself must have
    // committed the new payee.
    auto outra = Db.OpenSecond();
    EXPECT_EQ(outra
                  ->Execute(QStringLiteral("SELECT NOMINAL FROM KORVA_FIN.MOVIMENTO_BANCARIO "
                                           "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 7014"))
                  .Rows.value(0)
                  .value(0)
                  .toString(),
              QStringLiteral("Assoc. Produtores Rurais"));
}

// tests/ui/screenshot_cheques.sh runs this on a virtual X server with KORVA_SCREENSHOT_DIR set:
// the window with Bradesco's list and the PDF of the faces of its cheques.
TEST_F(JanelaCheque, ChequeScreenshotWindowAndPdfOfTheFaces)
{
    TRDCaptura captura;
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    F->resize(720, 520);
    // Taken before printing, since the run empties the list. The count of dark pixels then rules
    // out a picture of a blank window.
    const QImage shot = F->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(PixelsEscuros(shot), 500);

    dialogs.Answer(IDYES).Answer(mrOk).Answer(IDNO).Answer(IDNO).Answer(IDNO);
    F->B_PrintClick(F->B_Print);
    ASSERT_EQ(captura.Documentos.size(), 1u);
    ASSERT_EQ(captura.Documentos[0].Paginas.size(), 4);
    QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = Db.TempDir();
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("cheques_janela.png"))));
    const QString pdf = QDir(dir).filePath(QStringLiteral("cheques_faces.pdf"));
    // The captured pages are sent on to the PDF output, so the PDF shows the very faces this run
    // produced.
    TRDSaidaPdf(pdf).Envia(captura.Documentos[0], QString());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // "/Type /Page" also matches inside "/Type /Pages", so those hits are taken off: with one page
    // tree node, 5 - 1 = 4 pages.
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 4);
}

} // namespace

namespace {

// What the user marks with clicks, Shift and Ctrl clicks is what the window's commands take
// (the receipts), in list order; the marks are the cheques': a row removed, the list shown
// again or the change dialog's post leave the others marked.
TEST_F(JanelaCheque, TheRowsTheUserMarksAreTheSelectedCheques)
{
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    ASSERT_EQ(F->TB_Work_Cheque->RecordCount(), 4);
    // The keys are noted while the list is whole. Row numbers shift once a cheque is removed, so
    // later checks name the cheques by these keys.
    const QList<qint64> todas{Chave(0), Chave(1), Chave(2), Chave(3)};
    EXPECT_TRUE(F->Selecionados().isEmpty()) << "nothing is marked before the user marks it";

    // The steps build on each other: each click starts from the marks the previous one left, so
    // the order of the table matters.
    struct Passo {
        const char *oque;
        int linha;
        Qt::KeyboardModifiers teclas;
        QList<int> marcadas;
    } const passos[] = {
        {"a click marks its row alone", 3, Qt::NoModifier, {3}},
        {"another click moves the mark", 0, Qt::NoModifier, {0}},
        {"Shift marks the rows from the first", 2, Qt::ShiftModifier, {0, 1, 2}},
        {"Ctrl unmarks a marked row", 1, Qt::ControlModifier, {0, 2}},
        {"Ctrl marks one more, the list's order kept", 3, Qt::ControlModifier, {0, 2, 3}},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.oque);
        Clica(p.linha, p.teclas);
        QList<qint64> esperadas;
        for (int l : p.marcadas)
            esperadas << todas[l];
        // Checked twice because the two can drift apart: the keys the commands will take, and the
        // rows the grid draws as marked.
        EXPECT_EQ(F->Selecionados(), esperadas);
        EXPECT_EQ(F->DBGrid1->SelectedRows(), p.marcadas) << "drawn as marked";
    }

    // The current row is the last clicked (3): removing it leaves 0 and 2 marked.
    dialogs.Answer(IDYES);
    F->b_excluiClick(F->b_exclui);
    EXPECT_EQ(F->TB_Work_Cheque->RecordCount(), 3);
    EXPECT_EQ(F->Selecionados(), (QList<qint64>{todas[0], todas[2]}));

    // The payee changed through the change dialog, then the list shown again.
    dialogs.OnModal(QStringLiteral("F_Impressao_Cheque_Modifica_Drobana"), [](TForm *f) {
        static_cast<TF_Impressao_Cheque_Modifica_Drobana *>(f)->DBEdit3->SetText(QStringLiteral("Outro Nome"));
        f->SetModalResult(mrOk);
    });
    F->b_modificaClick(F->b_modifica);
    EXPECT_EQ(F->Selecionados(), (QList<qint64>{todas[0], todas[2]}));
    F->b_executaClick(F->b_executa);
    EXPECT_EQ(F->Selecionados(), (QList<qint64>{todas[0], todas[2]}));
    // Rows are looked up by key here, not assumed to be 0 and 2, because a changed payee can move
    // a cheque to another place in the list.
    EXPECT_EQ(F->DBGrid1->SelectedRows(), (QList<int>{Linha(todas[0]), Linha(todas[2])}));

    F->B_selecionar->Click();
    EXPECT_EQ(F->Selecionados(), (QList<qint64>{Chave(0), Chave(1), Chave(2)}));
}

TEST_F(JanelaCheque, SelectAllMarksEveryListedRowAndTheChangeDialogShowsTheAmountAsTheList)
{
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    const int n = F->TB_Work_Cheque->RecordCount();
    ASSERT_GE(n, 2);
    F->B_selecionar->Click();
    EXPECT_EQ(F->DBGrid1->SelectedRows().size(), n) << "every row drawn marked, not only the last";
    // The dialog opens on the current row, so the list is put on a known row and its text noted
    // before the two are compared.
    F->TB_Work_Cheque->First();
    const QString lista = F->TB_Work_Cheque->FieldByName(QStringLiteral("VALOR"))->DisplayText();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(",\\d\\d$")).match(lista).hasMatch()) << lista.toStdString();
    QString dialogo;
    // Closed with mrCancel, as the case only reads the amount the dialog shows and has nothing to
    // post.
    dialogs.OnModal(QStringLiteral("F_Impressao_Cheque_Modifica_Drobana"), [&](TForm *f) {
        dialogo = static_cast<TF_Impressao_Cheque_Modifica_Drobana *>(f)->DBEdit2->Text();
        f->SetModalResult(mrCancel);
    });
    F->b_modificaClick(F->b_modifica);
    EXPECT_EQ(dialogo, lista);
}

} // namespace
