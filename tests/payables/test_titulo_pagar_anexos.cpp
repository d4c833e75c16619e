// Attachments of a title: stored and read back byte for byte through the second
// connection, opened from the private folder under a name that stays in it, never run as a
// program, the host's password never in a trace, the connection closed after a failure; the
// note attachments window.
#include "detalhe_titulo_fixture.h"

#include "core/u_datamodule_library.h"
#include "fixture/captura_tela.h"
#include "fixture/raises.h"
#include "payables/u_titulo_pagar_detalhe_anexos.h"
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"
#include "platform/data/tdatabase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Follows a title's attachments from the file chosen in the dialog to the stored content and on to
// the copy handed to the system's opener. SetUp replaces two program-wide hooks, the ORACLE
// connection factory and the opener, so that statements on the second connection are recorded and
// no file is really launched; TearDown puts both back. Tests add through Adiciona and check what
// was stored through Armazenado. Opening puts a path in Abertos, whose content Aberto reads.
// Further tests cover file names, the note's window and pictures of the pages.
class Anexos : public DetalheTitulo {
protected:
    void SetUp() override
    {
        // The base goes first, so the driver saved on the next line is the one in force after its
        // own setup. TearDown works in the opposite order and restores the driver before the base
        // closes.
        DetalheTitulo::SetUp();
        FDriver = TDatabase::Driver(QStringLiteral("ORACLE"));
        TDatabase::RegisterDriver(
            QStringLiteral("ORACLE"), [this](const TDatabase &) -> std::shared_ptr<SqlConnection> {
                // Each connection made through the factory goes to the same test database, but as
                // a session of its own, with its statements and parameter values recorded apart
                // from those of the main one.
                auto s = Db.OpenSecond();
                s->OnTrace = [this](const SqlTraceEntry &e) {
                    TraceAnexos << e.Sql;
                    for (const SqlParam &p : e.Params)
                        TraceAnexos << p.Value.toString();
                    // The failure is raised from the trace hook at the statement that reads the
                    // content. By then the connection is open, which is the state a test needs to
                    // see whether it gets closed again.
                    if (FalhaNaLeitura && e.Sql.contains(QLatin1String("ARQUIVO FROM")))
                        throw EDatabaseError(QStringLiteral("ORA-03113: end-of-file on communication channel"));
                };
                ++Conexoes;
                return s;
            });
        // Keeps the path and returns true without starting anything, so the written file can be
        // examined afterwards.
        FAbridor = SetAbridorAnexo([this](const QUrl &u) {
            Abertos << u.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        SetAbridorAnexo(FAbridor);
        TDatabase::RegisterDriver(QStringLiteral("ORACLE"), FDriver);
        DetalheTitulo::TearDown();
        // Removes the folder with what the test wrote in it. Some tests count the files there, and
        // leftovers from an earlier one would spoil the count.
        RemovePastaAnexos();
    }
    // Reads the global at each call, so it follows whichever dialog is open at the moment. The
    // tests use it inside modal handlers, while the dialog exists.
    TF_Titulo_Pagar_Detalhe_Anexos *A() const { return F_Titulo_Pagar_Detalhe_Anexos; }
    // Looked up from the open detail window at each call, so it belongs inside the function given
    // to AbreDetalhe.
    TAnexosTitulo *P() const { return TAnexosTitulo::Do(D()); }
    // Writes into the fixture's temporary directory, which is deleted together with the fixture.
    // The file is closed when the function returns, so its content is complete before the dialog
    // reads it.
    QString Arquivo(const QString &Nome, const QByteArray &Conteudo)
    {
        QString caminho = Origem.filePath(Nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Conteudo);
        return caminho;
    }
    // Adds an attachment to title 7004 from the page.
    void Adiciona(const QString &Caminho, const QString &Descricao)
    {
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](TForm *) {
            // The chosen path is queued before the click, because the file selection takes place
            // inside B_AnexoClick.
            dialogs.Answer(mrOk, Caminho);
            A()->B_AnexoClick(A()->B_Anexo);
            A()->edtDescricao->SetText(Descricao);
            A()->B_GravaClick(A()->B_Grava);
        });
        // Called by hand in place of the page being shown, before the button on it is pressed.
        P()->tabAnexosShow(nullptr);
        D()->B_AdicionaAnexos->Click();
    }
    // Finds the content by its description, so a test must give each attachment a different one. A
    // missing row also gives an empty array, and for that reason the tests compare with content
    // that is not empty.
    QByteArray Armazenado(const QString &Descricao)
    {
        return Fora
            ->Execute(QStringLiteral("SELECT ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE DESCRICAO = :d"),
                      {{QStringLiteral("d"), ftString, Descricao}})
            .Rows.value(0)
            .value(0)
            .toByteArray();
    }
    QByteArray Aberto(int i) const
    {
        // The marker text keeps a file that was never written apart from one written empty. An
        // index beyond the list gives an empty path, which fails to open and ends in the same
        // marker.
        QFile f(Abertos.value(i));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<not written>");
    }

    QTemporaryDir Origem;
    QStringList Abertos, TraceAnexos;
    int Conexoes = 0;
    // Read by the trace hook at each statement, so a test can switch the failure on and off again
    // within one open detail.
    bool FalhaNaLeitura = false;

private:
    TDatabase::ConnectionFactory FDriver;
    TAbridorAnexo FAbridor;
};

// The same seed gives the same bytes on each run, so a difference can be reproduced. The bound of
// 256 is exclusive, which lets the whole range from 0 to 255 occur.
QByteArray Bytes(int Tamanho, quint32 Semente)
{
    QByteArray b(Tamanho, Qt::Uninitialized);
    QRandomGenerator g(Semente);
    for (int i = 0; i < Tamanho; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

TEST_F(Anexos, ContentComesBackByteForByteThroughTheSecondConnection)
{
    // Holds each byte value once, zero and the line-end characters included, so content treated as
    // text anywhere on the way would come back changed.
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(char(i));
    // The odd 17 bytes bring the size to 6291473, which is no multiple of a round block size. A
    // transfer in blocks that lost its last partial one would show.
    const QByteArray grande = Bytes(6 * 1024 * 1024 + 17, 44);
    const QString pequeno = Arquivo(QStringLiteral("bytes.dat"), todos);
    const QString grandeArq = Arquivo(QStringLiteral("extrato digitalizado.pdf"), grande);
    // The host hands its user's password over with its other parameters.
    Db.Host().WriteHandOver();
    HandOverRow(QStringLiteral("*BDE*PASSWORD"), QStringLiteral("s3nh4-d0-h0st"), 99);
    Sync();
    Db.Session()->Commit();
    // Makes sure that the password really reached the program's parameters. Otherwise the search
    // through the traces at the end would find nothing simply because there was nothing to find.
    ASSERT_EQ(DataModule_Library->Database1->Params->Values(QStringLiteral("PASSWORD")),
              QStringLiteral("s3nh4-d0-h0st"));
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        Adiciona(pequeno, QStringLiteral("Todos os bytes"));
        Adiciona(grandeArq, QStringLiteral("Extrato de seis megabytes"));
        TQuery *q = D()->Q_TituloPagarAnexos;
        for (const char *d : {"Todos os bytes", "Extrato de seis megabytes"}) {
            // AbreAnexo works on the current row of the list, so the row is chosen first. Each
            // opening must also leave the second connection closed for the next.
            ASSERT_TRUE(q->Locate(QStringLiteral("DESCRICAO"), QString::fromUtf8(d)));
            P()->AbreAnexo();
            EXPECT_FALSE(P()->DB_Anexos->Connected()) << "closed once the content is read";
        }
    });
    EXPECT_EQ(Armazenado(QStringLiteral("Todos os bytes")), todos);
    EXPECT_EQ(Armazenado(QStringLiteral("Extrato de seis megabytes")).size(), grande.size());
    ASSERT_EQ(Abertos.size(), 2);
    EXPECT_EQ(Aberto(0), todos);
    // Compared inside EXPECT_TRUE and not with EXPECT_EQ, which would print both six-megabyte
    // values on a failure.
    EXPECT_TRUE(Aberto(1) == grande) << "the 6 MB content differs";
    EXPECT_EQ(QFileInfo(Abertos[1]).fileName(), QStringLiteral("extrato_digitalizado.pdf"));
    EXPECT_EQ(QFileInfo(Abertos[0]).absolutePath(), QFileInfo(PastaAnexos()).absoluteFilePath());
    // Only the owner may read what was written.
    EXPECT_EQ(QFileInfo(PastaAnexos()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    EXPECT_EQ(Conexoes, 2);
    // The second connection logged in with the host's parameters; the password is in no trace.
    EXPECT_TRUE(TraceAnexos.join(u'\n').contains(QLatin1String("SET ROLE KORVA_USER")));
    // Searches the statements and values of the second connection together with what the fixture
    // recorded for the main one.
    for (const QString &t : TraceAnexos + Trace + Params)
        EXPECT_FALSE(t.contains(QLatin1String("s3nh4-d0-h0st"))) << t.toStdString();
}

// Two changes to one attachment. The first saves without choosing a file, so the stored content
// must stay. The second chooses one, and both the content and the stored file name must follow it.
TEST_F(Anexos, ChangingTheDescriptionKeepsTheContentAndAnotherFileReplacesIt)
{
    const QString primeiro = Arquivo(QStringLiteral("a.txt"), QByteArray("primeiro conteúdo"));
    const QString segundo = Arquivo(QStringLiteral("b.txt"), QByteArray("segundo"));
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        Adiciona(primeiro, QStringLiteral("Recibo"));
        ASSERT_TRUE(D()->Q_TituloPagarAnexos->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Recibo")));
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](TForm *) {
            A()->edtDescricao->SetText(QStringLiteral("Recibo assinado"));
            A()->B_GravaClick(A()->B_Grava);
        });
        D()->B_ModificaAnexos->Click();
        EXPECT_EQ(Armazenado(QStringLiteral("Recibo assinado")), QByteArray("primeiro conteúdo"));
        // The list has to be positioned by the new description, since the first change replaced
        // the one used before.
        ASSERT_TRUE(D()->Q_TituloPagarAnexos->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Recibo assinado")));
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](TForm *) {
            dialogs.Answer(mrOk, segundo);
            A()->B_AnexoClick(A()->B_Anexo);
            A()->B_GravaClick(A()->B_Grava);
        });
        D()->B_ModificaAnexos->Click();
    });
    EXPECT_EQ(Armazenado(QStringLiteral("Recibo assinado")), QByteArray("segundo"));
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE DESCRICAO = "
                                         "'Recibo assinado'"))
                  .toString(),
              QStringLiteral("b.txt"));
}

TEST_F(Anexos, RequiredFieldsKeepTheDialogOpenAndWriteNothing)
{
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](TForm *f) {
            A()->edtDescricao->SetText(QStringLiteral("Sem arquivo"));
            EXPECT_THROW(A()->B_GravaClick(A()->B_Grava), EAbort);
            EXPECT_EQ(dialogs.Messages().last(),
                      QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
            // The name is set directly in the record, without choosing a file, to get past the
            // first check. The empty description is then the reason for the second refusal.
            A()->MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(QStringLiteral("x.pdf"));
            A()->edtDescricao->SetText(QString());
            EXPECT_THROW(A()->B_GravaClick(A()->B_Grava), EAbort);
            EXPECT_EQ(dialogs.Messages().last(),
                      QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a "
                                     "Descrição do Arquivo. Por favor verifique."));
            // The dialog has edits by now, so a No is queued before it is cancelled. Dialogs that
            // other tests leave unedited are cancelled without one.
            dialogs.Answer(mrNo);
            f->SetModalResult(mrCancel);
        });
        P()->tabAnexosShow(nullptr);
        D()->B_AdicionaAnexos->Click();
    });
    // The two are those title 7004 had before the test: neither refused attempt, nor the cancel,
    // added a third.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = "
                                   "7004")),
              2);
}

TEST_F(Anexos, FailureAfterTheConnectionLeavesItClosed)
{
    // The hexadecimal literal is the five bytes %PDF-, a short known content for the reading that
    // succeeds after the failed one.
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = X'255044462D' WHERE "
                          "ID_TITULO_PAGAR_ANEXOS = 801"));
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        ASSERT_TRUE(D()->Q_TituloPagarAnexos->Locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), 801));
        FalhaNaLeitura = true;
        EXPECT_TRUE(Raises<EDatabaseError>([&] { P()->AbreAnexo(); },
                                           QStringLiteral("ORA-03113: end-of-file on communication channel")));
        EXPECT_FALSE(P()->DB_Anexos->Connected());
        FalhaNaLeitura = false;
        // The same attachment is opened again after the failure. The single entry in Abertos shows
        // that the failed reading handed nothing to the opener.
        P()->AbreAnexo();
    });
    ASSERT_EQ(Abertos.size(), 1);
    EXPECT_EQ(Aberto(0), QByteArray("%PDF-"));
    EXPECT_EQ(QFileInfo(Abertos[0]).fileName(), QStringLiteral("fatura_4471920_11.pdf"));
}

// A double click on the list, or on either grid of the notes page, changes the current attachment.
TEST_F(Anexos, DoubleClickOnTheListOrTheNotesGridsChangesTheCurrentAttachment)
{
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        P()->tabAnexosShow(nullptr);
        for (TDBGrid *g : {D()->cxGridAnexos, D()->cxGrid2, D()->cxGrid1}) {
            dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](TForm *f) {
                EXPECT_EQ(A()->edtArquivo->Text(), QStringLiteral("fatura_4471920_11.pdf")) << g->Name().toStdString();
                f->SetModalResult(mrCancel);
            });
            // Checked before the call, because a grid without a handler has nothing to call.
            ASSERT_TRUE(g->OnDblClick);
            g->OnDblClick(g);
        }
    });
    // The expectation on the file name sits inside the modal handler and would be skipped if no
    // dialog opened. The count proves that each of the three grids opened it.
    EXPECT_EQ(dialogs.ModalForms.count(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos")), 3);
}

// Stored names and the file each becomes in the folder.
struct Nome {
    const char *Armazenado;
    const char *Arquivo;
};

class NomesArmazenados : public ::testing::TestWithParam<Nome> {};

TEST_P(NomesArmazenados, BecomeOneFileOfTheFolder)
{
    EXPECT_EQ(NomeArquivoAnexo(QString::fromUtf8(GetParam().Armazenado)), QString::fromUtf8(GetParam().Arquivo));
}

// The rules behind the pairs: separators, control characters, spaces and inner dots become
// underscores, so ../../x turns into six of them and an x, while the last dot stays when a real
// extension follows. In recibo.p/../df none does, and its dot is replaced too. Reserved device
// names in any case, and names with no stem, get the anexo_ prefix; COM10 is not reserved and
// stays. Spaces and dots at the end are dropped before the extension is judged.
INSTANTIATE_TEST_SUITE_P(
    Nomes, NomesArmazenados,
    ::testing::Values(Nome{"Nota 1/2023.pdf", "Nota_1_2023.pdf"}, Nome{"a.b.pdf", "a_b.pdf"},
                      Nome{"x.pdf_old.pdf", "x_old.pdf"}, Nome{"sem extensao", "sem_extensao"},
                      Nome{"../../x", "______x"}, Nome{"..\\..\\boleto.pdf", "______boleto.pdf"},
                      Nome{"/etc/passwd", "_etc_passwd"}, Nome{"C:\\Windows\\win.ini", "C__Windows_win.ini"},
                      Nome{"a\001b\nc\177.txt", "a_b_c_.txt"}, Nome{"CON", "anexo_CON"},
                      Nome{"nul.txt", "anexo_nul.txt"}, Nome{"Com1.pdf", "anexo_Com1.pdf"}, Nome{"", "anexo_"},
                      Nome{".pdf", "anexo_.pdf"}, Nome{"recibo.p/../df", "recibo_p____df"},
                      Nome{"Fatura março ñ.pdf", "Fatura_março_ñ.pdf"},
                      // What a name's end hides is no part of it; an extension of any letters.
                      Nome{"boleto.pdf ", "boleto.pdf"}, Nome{"boleto.pdf. . ", "boleto.pdf"},
                      Nome{"relatorio.ção", "relatorio.ção"}, Nome{"nota\u200B.pdf\u200B", "nota_.pdf"},
                      // Line and paragraph separators, and the devices Windows also reserves.
                      Nome{"linha\u2028um\u2029dois.txt", "linha_um_dois.txt"}, Nome{"COM¹.pdf", "anexo_COM¹.pdf"},
                      Nome{"lpt³", "anexo_lpt³"}, Nome{"CLOCK$", "anexo_CLOCK$"},
                      Nome{"clock$.txt", "anexo_clock$.txt"}, Nome{"COM10.pdf", "COM10.pdf"}));

// A name the column holds but a file name cannot, in bytes: shortened by whole characters,
// keeping its extension, and written.
TEST_F(Anexos, ANameLongerThanTheFolderTakesIsShortenedKeepingItsExtension)
{
    struct Caso {
        QString armazenado, esperado;
    };
    // The limit is 255 bytes in UTF-8 and includes the extension. A ç takes two bytes, so 125 of
    // them and .pdf make 254, and one more would make 256. An emoji takes four: 60 letters, 47
    // emoji and .txt make 252, and a 48th would pass the limit.
    const Caso casos[] = {
        {QString(140, u'ç') + QStringLiteral(".pdf"), QString(125, u'ç') + QStringLiteral(".pdf")},
        {QString(300, u'a'), QString(255, u'a')},
        // A character outside the basic plane is never split.
        {QString(60, u'a') + QString::fromUtf8("😀").repeated(60) + QStringLiteral(".txt"),
         QString(60, u'a') + QString::fromUtf8("😀").repeated(47) + QStringLiteral(".txt")},
    };
    for (const Caso &c : casos) {
        const QString nome = NomeArquivoAnexo(c.armazenado);
        EXPECT_EQ(nome, c.esperado);
        EXPECT_LE(nome.toUtf8().size(), 255);
        const QString caminho = AbreConteudoAnexo(c.armazenado, QByteArray("conteúdo"));
        EXPECT_EQ(QFileInfo(caminho).fileName(), c.esperado);
        QFile f(caminho);
        // Opening the file proves that the file system accepted the shortened name, which the
        // length check alone does not.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.errorString().toStdString();
        EXPECT_EQ(f.readAll(), QByteArray("conteúdo"));
    }
}

// Hostile names written through the opener all land inside the folder.
TEST_F(Anexos, HostileNamesStayInsideTheFolder)
{
    const QString pasta = QFileInfo(PastaAnexos()).absoluteFilePath();
    const char *nomes[] = {"../../x", "/tmp/absoluto.txt", "..\\..\\y.pdf", "a\001\033[2J.txt", "CON", "aux.pdf", ".."};
    for (const char *n : nomes)
        AbreConteudoAnexo(QString::fromUtf8(n), QByteArray("conteúdo"));
    ASSERT_EQ(Abertos.size(), int(std::size(nomes)));
    for (const QString &a : Abertos) {
        EXPECT_EQ(QFileInfo(a).absolutePath(), pasta) << a.toStdString();
        EXPECT_TRUE(QFileInfo(a).isFile()) << a.toStdString();
    }
    // As many files as names: no two of them were reduced to the same name, with the later one
    // overwriting the earlier.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), qsizetype(std::size(nomes)));
    // Called here to check its effect. TearDown calls it again, so it has to accept a folder that
    // is already gone.
    RemovePastaAnexos();
    EXPECT_FALSE(QFileInfo::exists(pasta)) << "the folder goes with what was written in it";
}

TEST_F(Anexos, ProgramIsNeverOpened)
{
    // Also when the end of its name hides the extension as typed.
    for (const char *n : {"setup.exe", "limpa.BAT", "instala.sh", "atalho.desktop", "nota.pdf.js", "setup.exe.",
                          "setup.exe ", "app.desktop.", "r.sh\u200B", "x.jar\u00A0", "y.py\t"}) {
        // The content is the same for all the names, so the name is what decides. Upper case, a
        // trailing dot or space, a tab, a no-break space and a zero-width space must not hide the
        // extension from the check.
        EXPECT_THROW(AbreConteudoAnexo(QString::fromUtf8(n), QByteArray("MZ")), EAbort) << n;
        EXPECT_TRUE(dialogs.Messages().last().startsWith(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O anexo \""))) << n;
    }
    EXPECT_TRUE(Abertos.isEmpty());
    // The refusal comes before the writing: the program is neither handed to the opener nor left
    // in the folder.
    EXPECT_EQ(QDir(PastaAnexos()).entryList(QDir::Files), QStringList());
}

// A data file is no program: it is written and handed to the opener.
TEST_F(Anexos, ADataFileIsOpened)
{
    for (const char *n : {".bin", "firmware.bin", "planilha.xlsx"})
        AbreConteudoAnexo(QString::fromUtf8(n), QByteArray("\x01\x02"));
    ASSERT_EQ(Abertos.size(), 3);
    // A name that is nothing but an extension gets the prefix as its stem, as in the table of
    // stored names, and is still opened.
    EXPECT_EQ(QFileInfo(Abertos[0]).fileName(), QStringLiteral("anexo_.bin"));
    EXPECT_EQ(QFileInfo(Abertos[1]).fileName(), QStringLiteral("firmware.bin"));
    EXPECT_EQ(Aberto(0), QByteArray("\x01\x02"));
}

// Two notes are prepared: 881 belongs to title 7004 and has an attachment of its own, 882 belongs
// to title 7001 and has none. The window should list the note's attachment together with the two
// of the title.
TEST_F(Anexos, NoteWindowListsTheNoteAndItsTitlesAndWarnsWhenEmpty)
{
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL) "
                          "VALUES (881, '4410', 3000)"));
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL) "
                          "VALUES (882, '4411', 1200)"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 881, ORIGEM = 'M' WHERE "
                          "SEQUENCIAL_TITULO_PAGAR = 7004"));
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 882, ORIGEM = 'M' WHERE "
                          "SEQUENCIAL_TITULO_PAGAR = 7001"));
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, "
                          "DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (71, 881, 'DANFE', '../DANFE 4410.pdf', X'2550')"));
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        QStringList origens;
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [&](TForm *f) {
            auto *w = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada *>(f);
            TQuery *q = w->Q_NotaEntradaAnexos;
            // ValueAt reads by row number, without moving the current row. The values are sorted
            // before the comparison, so the test does not depend on the order of the query.
            for (int i = 0; i < q->RecordCount(); ++i)
                origens << q->FieldByName(QStringLiteral("ORIGEM"))->ValueAt(i).toString();
            ASSERT_TRUE(q->Locate(QStringLiteral("ID_ANEXO"), 71));
            w->AbreArquivo();
            f->SetModalResult(mrOk);
        });
        P()->B_AnexosNotaEntradaClick(nullptr);
        origens.sort();
        EXPECT_EQ(origens,
                  QStringList({QStringLiteral("Nota Entrada"), QStringLiteral("Título - UC 4471920/11"),
                               QStringLiteral("Título - UC 4471920/11")}));
    });
    ASSERT_EQ(Abertos.size(), 1);
    // The two dots and the slash before DANFE become three underscores, so a name from the note's
    // attachments follows the same rule as one from the title's.
    EXPECT_EQ(QFileInfo(Abertos[0]).fileName(), QStringLiteral("___DANFE_4410.pdf"));
    EXPECT_EQ(Aberto(0), QByteArray("%P"));
    // Title 7001's note has nothing attached.
    L->Free();
    // Cleared at once, so that the fixture does not keep a pointer to the freed window while
    // AbreTodos opens a new one.
    L = nullptr;
    AbreTodos();
    // No modal handler is registered for this title: the warning is expected in place of the
    // window.
    AbreDetalhe(7001, Como::Altera, [&] { P()->B_AnexosNotaEntradaClick(nullptr); });
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."));
}

// tests/ui/screenshot_ocorrencias_anexos.sh saves these on a virtual X server: the two pages
// of the detail and their dialogs, as the user sees them with demo data.
class TelaOcorrenciasAnexos : public Anexos {
protected:
    void Salva(TForm *W, const QString &Nome)
    {
        // The size is adjusted before the picture is taken, so that the window's whole content is
        // in it.
        W->FitToContent();
        SalvaTela(W, Db.TempDir(), Nome, 200);
    }
};

// Saves four pictures in turn: the occurrences page, its dialog, the attachments page and its
// dialog. Each dialog is saved from its modal handler, the one place where it is open.
TEST_F(TelaOcorrenciasAnexos, OcorrenciasAnexosScreenshotOfPagesAndDialogs)
{
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        ConfereTamanhoAberto();
        D()->PageControl1->SetActivePage(D()->TabSheet5);
        Salva(D(), QStringLiteral("ocorrencias_pagina.png"));
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [&](TForm *f) {
            auto *o = F_Titulo_Pagar_Detalhe_Ocorrencia;
            o->DBEdit1->SetText(QStringLiteral("4"));
            // Setting the text does not leave the field, so its exit is run by hand, as when the
            // user moves on to the next one.
            o->DBEdit1->DoExit();
            o->DBMemo1->SetText(QStringLiteral("Número corrigido conforme a segunda via enviada pelo fornecedor."));
            Salva(f, QStringLiteral("ocorrencias_dialogo.png"));
            dialogs.Answer(mrNo);
            f->SetModalResult(mrCancel);
        });
        D()->b_add_ocorrencia->Click();
        D()->PageControl1->SetActivePage(D()->tabAnexos);
        // Run before the picture and before Locate, as the page's display would do it, so that the
        // list is ready for both.
        P()->tabAnexosShow(nullptr);
        Salva(D(), QStringLiteral("anexos_pagina.png"));
        ASSERT_TRUE(D()->Q_TituloPagarAnexos->Locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), 802));
        dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](TForm *f) {
            Salva(f, QStringLiteral("anexos_dialogo.png"));
            f->SetModalResult(mrCancel);
        });
        D()->B_ModificaAnexos->Click();
    });
}

} // namespace
