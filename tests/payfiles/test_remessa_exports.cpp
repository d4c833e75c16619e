// Whole runs through the exports on the embedded host database: the file byte for
// byte, the recording, and every way a run ends without one.
#include "fixture/korva_test_db.h"
#include "fixture/sessao_remessa.h"
#include "maprow.h"
#include "u_enviar_pagamento_banco.h"
#include "core/u_datamodule_library.h"
#include "korvafin/exports.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "payfiles/u_relatorio_log_remessa_pagfor.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"
#include "platform/reports/qrpreview.h"
#include "platform/reports/reportrender.h"
#include "fixture/pagina_visivel.h"
#include "fixture/scripted_dialogs.h"
#include "fixture/raises.h"
#include <QDir>
#include <functional>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// The problem report of the preview shown, as it was laid out.
TF_Relatorio_Log_Remessa_Pagfor *RelatorioDaPrevia(TForm *form)
{
    auto *preview = dynamic_cast<TQRPreview *>(form);
    return preview ? dynamic_cast<TF_Relatorio_Log_Remessa_Pagfor *>(preview->Report()) : nullptr;
}

// One line per detail row of the report's pages: its five fields, in the order
// they stand, joined by " | "; a field wrapped on the page is joined back with blanks.
QStringList LinhasDoRelatorio(const TReportDocument &doc)
{
    QStringList out;
    for (const TReportPage &page : doc.Pages) {
        const qsizetype n = page.ItemsNamed(QStringLiteral("QRDBText1")).size();
        for (qsizetype i = 0; i < n; ++i) {
            QStringList campos;
            double top = -1;
            for (const char *nome : {"QRDBText1", "QRDBText2", "QRDBText3", "QRDBText4", "QRDBText5"}) {
                const auto itens = page.ItemsNamed(QString::fromLatin1(nome));
                if (itens.size() != n) {
                    ADD_FAILURE() << nome << " is not on every detail line";
                    return out;
                }
                if (top >= 0) {
                    EXPECT_DOUBLE_EQ(itens[i]->Rect.top(), top) << nome << " off its line";
                }
                top = itens[i]->Rect.top();
                campos << itens[i]->Lines.join(QLatin1Char(' '));
            }
            out << campos.join(QStringLiteral(" | "));
        }
    }
    return out;
}

class RemessaRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host hands its session over, as korva-host does.
        sessao = std::make_unique<SessaoRemessa>(QDateTime(QDate(2026, 12, 15), QTime(10, 30, 5)));
        db = sessao->Db.get();
        session = sessao->Session;
        dir = sessao->Dir;
    }
    void TearDown() override
    {
        envio.reset();
        sessao.reset();
    }
    void SetDirectory(const QVariant &d)
    {
        session->Execute(
            QStringLiteral("UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :D"),
            {{QStringLiteral("D"), ftString, d}});
    }
    QVariant Scalar(const QString &sql) const
    {
        const SqlResult r = session->Execute(sql);
        return r.Rows.isEmpty() ? QVariant() : r.Rows[0][0];
    }
    using Export = void (*)(TF_Enviar_Pagamento_Banco **, TF_Enviar_Pagamento_Banco_Senha *);
    void Run(Export e, double batch)
    {
        envio.reset();
        envio = std::make_unique<EnvioPagamento>(session.get(), batch);
        e(&envio->F_Enviar_Pagamento_Banco, envio->F_Enviar_Pagamento_Banco_Senha);
    }
    QStringList Texts(const ScriptedDialogs &d) const { return d.Messages(); }
    QString Situacao(int batch) const { return sessao->Situacao(batch); }
    double Sequencia(int conta) const { return sessao->Sequencia(conta); }

    std::unique_ptr<SessaoRemessa> sessao;
    KorvaTestDb *db = nullptr;
    std::shared_ptr<OracleSqliteConnection> session;
    std::unique_ptr<EnvioPagamento> envio;
    QString dir;
};
}

TEST_F(RemessaRun, CleanBatchesGiveTheFilesByteForByteAndAreRecorded)
{
    struct Case {
        const char *what;
        Export e;
        int batch;
        int conta;
        const char *golden;
    };
    const Case cases[] = {
        {"Bradesco 500", &ex_gera_pagamento_eletronico_bradesco, 1001, 1, "bradesco500_v1.rem"},
        {"Bradesco 500, second edition", &ex_gera_pagamento_eletronico_bradesco_v2, 1001, 1, "bradesco500_v2.rem"},
        {"Safra 400", &ex_gera_pagamento_eletronico_safra, 1002, 2, "safra400.rem"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        session->Execute(
            QStringLiteral("UPDATE KORVA_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = NULL, SITUACAO = 'A'"));
        for (const QString &f : QDir(dir).entryList(QDir::Files))
            QFile::remove(dir + f);
        const double before = Sequencia(c.conta);
        ScriptedDialogs dialogs;
        Run(c.e, c.batch);
        QFile f(dir + QStringLiteral("PG151200.REM"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ExpectSameFile(f.readAll(), c.golden);
        EXPECT_EQ(Texts(dialogs),
                  QStringList{QStringLiteral("Arquivo ") + dir + QStringLiteral("PG151200.REM gerado !")});
        EXPECT_EQ(Situacao(c.batch), u"E/PG151200");
        EXPECT_EQ(Sequencia(c.conta), before + 1);
    }
    // The other account's sequence did not move.
    EXPECT_EQ(Sequencia(3), 0);
}

TEST_F(RemessaRun, ProblemsAreLoggedReportedAndCancelTheRun)
{
    session->Execute(QStringLiteral(
        "UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('2026-12-01','YYYY-MM-DD') WHERE SEQUENCIAL_TITULO_PAGAR = 5001"));
    session->Execute(QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET CGC = '12345678900' WHERE CODIGO_FORNECEDOR = 2"));
    session->Execute(QStringLiteral(
        "UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '09' WHERE SEQUENCIAL_TITULO_PAGAR = 5004"));
    ScriptedDialogs dialogs;
    QStringList reportRows, texts;
    QString caption;
    bool ownedByTheBatchWindow = false, global = false, captionsInOrder = false, codeRightAligned = false;
    dialogs.OnModal(QStringLiteral("QRPreview"), [&](TForm *form) {
        TF_Relatorio_Log_Remessa_Pagfor *r = RelatorioDaPrevia(form);
        ASSERT_NE(r, nullptr);
        ownedByTheBatchWindow = r->parent() == envio->F_Enviar_Pagamento_Banco;
        global = F_Relatorio_Log_Remessa_Pagfor == r;
        caption = form->Caption();
        const TReportDocument &doc = r->Document();
        ASSERT_EQ(doc.PageCount(), 1);
        const TReportPage &page = doc.Pages[0];
        texts = page.Texts();
        if (const TReportItem *n = page.Item(QStringLiteral("QRSysData2")))
            texts << QStringLiteral("page ") + n->Text();
        reportRows = LinhasDoRelatorio(doc);
        auto top = [&](const char *name) {
            const TReportItem *i = page.Item(QString::fromLatin1(name));
            return i ? i->Rect.top() : -1.0;
        };
        captionsInOrder = top("QRLabel1") < top("QRLabel2") && top("QRLabel2") < top("QRLabel11") &&
            top("QRLabel11") < top("QRLabel3") && top("QRLabel3") < top("QRLabel7") &&
            top("QRLabel7") < top("QRDBText1");
        const auto codes = page.ItemsNamed(QStringLiteral("QRDBText3"));
        codeRightAligned = !codes.isEmpty() && codes[0]->Alignment == Qt::AlignRight;
        form->SetModalResult(mrOk);
    });
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_bradesco, 1001), EAbort);
    EXPECT_EQ(dialogs.ModalForms, QStringList{"QRPreview"});
    EXPECT_EQ(reportRows,
              (QStringList{
                  "5001 | 12-34/5 | 1 | Papelaria São João Ltda | Título já está liquidado!",
                  "5002 | NF 778 | 2 | José da Silva | CPF 12345678900 está inválido!",
                  "5004 | Duplicata nº 9 | 3 | Gráfica Ômega S/A | Modalidade de pagamento inválida ou não preenchida!",
              }));
    EXPECT_EQ(caption, u"Inconsistências Arquivo Remessa Pag-For");
    for (const char *t :
         {"Inconsistências Arquivo Remessa Pag-For", "Empresa: Cooperativa Agroindustrial Vale do Korva Ltda",
          "Número Pagamento: 1001", "Data Pagamento: 16/12/2026", "Chave", "Título", "Fornecedor", "Observação",
          "KORVA - Sistemas Corporativos", "Emissão:", "Página:", "page 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(captionsInOrder);
    EXPECT_TRUE(codeRightAligned);
    EXPECT_TRUE(ownedByTheBatchWindow);
    EXPECT_TRUE(global);
    EXPECT_EQ(F_Relatorio_Log_Remessa_Pagfor, nullptr); // freed once the preview closed
    EXPECT_EQ(envio->F_Enviar_Pagamento_Banco->findChild<TF_Relatorio_Log_Remessa_Pagfor *>(), nullptr);
    EXPECT_EQ(Texts(dialogs), QStringList{"Envio do arquivo cancelado !"});
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Situacao(1001), u"A/-");
    // The log rows are committed: another session sees them.
    EXPECT_EQ(db->OpenSecond()->Execute("SELECT COUNT(*) FROM KORVA_FIN.LOG_REMESSA_PAGFOR").Rows[0][0].toInt(), 3);
}

// A supplier's name without a blank, longer than its column many times over, is broken
// into lines that read it whole, and the report comes up with it.
TEST_F(RemessaRun, ALongUnbrokenSupplierNameReadsWholeInTheProblemReport)
{
    QString nome;
    while (nome.size() < 5000)
        nome += QStringLiteral("PapelariaSãoJoão");
    nome.truncate(5000);
    session->Execute(QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET RAZAO_SOCIAL = :N WHERE CODIGO_FORNECEDOR = 1"),
                     {{QStringLiteral("N"), ftString, nome}});
    session->Execute(QStringLiteral(
        "UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('2026-12-01','YYYY-MM-DD') WHERE SEQUENCIAL_TITULO_PAGAR = 5001"));
    ScriptedDialogs dialogs;
    QString lido;
    QStringList observacoes;
    dialogs.OnModal(QStringLiteral("QRPreview"), [&](TForm *form) {
        TF_Relatorio_Log_Remessa_Pagfor *r = RelatorioDaPrevia(form);
        ASSERT_NE(r, nullptr);
        for (const TReportPage &page : r->Document().Pages) {
            for (const TReportItem *item : page.ItemsNamed(QStringLiteral("QRDBText4")))
                lido += item->Lines.join(QString());
            for (const TReportItem *item : page.ItemsNamed(QStringLiteral("QRDBText5")))
                observacoes << item->Lines.join(QLatin1Char(' '));
        }
        form->SetModalResult(mrOk);
    });
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_bradesco, 1001), EAbort);
    EXPECT_EQ(lido, nome);
    EXPECT_EQ(observacoes, QStringList{QStringLiteral("Título já está liquidado!")});
    EXPECT_EQ(Texts(dialogs), QStringList{"Envio do arquivo cancelado !"});
}

// Every text the schema allows shows whole on the problem report: a title number of 20
// characters on its one line (how the user finds the refused title), keys of ten digits;
// the model cuts nothing and the report's PDF reads back with them.
TEST_F(RemessaRun, TheProblemReportShowsATwentyCharacterTitleNumberAndTenDigitKeysWhole)
{
    const QString numero = QStringLiteral("X2026/00012345678901");
    ASSERT_EQ(numero.size(), 20);
    session->Execute(
        QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET NUMERO_TITULO = :N, "
                       "DATA_BAIXA = TO_DATE('2026-12-01','YYYY-MM-DD') WHERE SEQUENCIAL_TITULO_PAGAR = 5001"),
        {{QStringLiteral("N"), ftString, numero}});
    // Left by another run, whose title and supplier have ten-digit keys.
    session->Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR VALUES (2026004711, 1234567890, 'Conta do favorecido encerrada')"));
    const QString pdf = dir + QStringLiteral("problemas.pdf");
    ScriptedDialogs dialogs;
    QStringList cortados, numeros;
    QString erroPdf;
    bool escrito = false;
    QStringList semFolga;
    dialogs.OnModal(QStringLiteral("QRPreview"), [&](TForm *form) {
        TF_Relatorio_Log_Remessa_Pagfor *r = RelatorioDaPrevia(form);
        ASSERT_NE(r, nullptr);
        const TReportDocument &doc = r->Document();
        for (const TReportPage &page : doc.Pages)
            for (const TReportItem &i : page.Items) {
                if (i.Text().contains(QChar(0x2026)))
                    cortados << i.Name + QStringLiteral(": ") + i.Text();
                if (i.Name == QStringLiteral("QRDBText2") && !i.Text().isEmpty())
                    numeros << i.Lines.join(QStringLiteral(" | "));
            }
        semFolga = TextosSemFolga(doc);
        escrito = WriteReportPdf(doc, pdf, &erroPdf);
        form->SetModalResult(mrOk);
    });
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_bradesco, 1001), EAbort);
    EXPECT_EQ(cortados, QStringList());
    EXPECT_EQ(semFolga, QStringList());
    // Two problems of the title (settled; a number Bradesco's documents refuse), each line
    // with the number whole on one line.
    EXPECT_EQ(numeros, (QStringList{numero, numero}));
    ASSERT_TRUE(escrito) << erroPdf.toStdString();
    QString erro;
    const QVector<QImage> paginas = RasterizaPdf(pdf, 200, &erro);
    ASSERT_EQ(paginas.size(), 1) << erro.toStdString();
    const QString lido = LeTextoImagem(paginas[0], &erro);
    EXPECT_EQ(PalavrasAusentes({numero, QStringLiteral("2026004711"), QStringLiteral("1234567890"),
                                QStringLiteral("Papelaria São João Ltda"), QStringLiteral("Título já está liquidado!"),
                                QStringLiteral("Conta do favorecido encerrada")},
                               lido),
              QStringList())
        << lido.toStdString();
}

// The checks ask the CNPJ/CPF setting and the supplier's type for every title row: the
// setting is read once for the run, a supplier's type once for each supplier.
TEST_F(RemessaRun, TheSettingAndEachSuppliersTypeAreReadOnceForABradescoRun)
{
    // A second title of supplier 1 in the batch.
    session->Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
        "TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_TITULO, ORIGEM) SELECT 5091, CODIGO_EMPRESA, "
        "CODIGO_FORNECEDOR, '56-78/9', TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_TITULO, ORIGEM "
        "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5001"));
    session->Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, "
        "CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, "
        "DIGITO_CONTA_FORNECEDOR, TIPO_CONTA, ID_TITULO_PAGAR_MODALIDADE) "
        "VALUES (5091, '01', '237', '1234', '5', '123456', '7', '1', 6091)"));
    session->Execute(
        QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                       "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO) VALUES (191, 1001, 5091, 10)"));
    QStringList settings, suppliers;
    session->OnTrace = [&](const SqlTraceEntry &e) {
        if (e.Sql.contains(QStringLiteral("validar_cnpj_cpf"), Qt::CaseInsensitive))
            settings << e.Sql;
        if (e.Sql.contains(QStringLiteral("from korva_mat.fornecedor"), Qt::CaseInsensitive))
            suppliers << e.Sql;
    };
    ScriptedDialogs dialogs;
    Run(&ex_gera_pagamento_eletronico_bradesco, 1001);
    session->OnTrace = nullptr;
    EXPECT_EQ(settings.size(), 1);
    EXPECT_EQ(suppliers.size(), 3); // suppliers 1, 2 and 3; four title rows
    EXPECT_EQ(Situacao(1001).left(1), u"E");
    const QStringList files = QDir(dir).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(sessao->Linhas(files[0]).size(), 7); // header, five details, trailer
}

TEST_F(RemessaRun, ARowLeftInTheLogCancelsACleanBatch)
{
    session->Execute(QStringLiteral("INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR VALUES (1, 2, 'de outra execução')"));
    ScriptedDialogs dialogs;
    QStringList rows;
    dialogs.OnModal(QStringLiteral("QRPreview"), [&](TForm *form) {
        TF_Relatorio_Log_Remessa_Pagfor *r = RelatorioDaPrevia(form);
        ASSERT_NE(r, nullptr);
        rows = LinhasDoRelatorio(r->Document());
        form->SetModalResult(mrOk);
    });
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_safra, 1002), EAbort);
    EXPECT_EQ(dialogs.ModalForms, QStringList{"QRPreview"});
    // No such title: its number and supplier name stay empty.
    EXPECT_EQ(rows, QStringList{"1 |  | 2 |  | de outra execução"});
    EXPECT_EQ(Texts(dialogs), QStringList{"Envio do arquivo cancelado !"});
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Situacao(1002), u"A/-");
}

TEST_F(RemessaRun, TheProblemReportRunsOverPagesAndCutsNoText)
{
    // Enough problems for several pages, one of them longer than its column.
    const QString longo = QStringLiteral("Conta corrente do favorecido encerrada no banco de destino; "
                                         "confirme os dados bancários com o fornecedor antes de reenviar o título");
    for (int i = 1; i <= 80; ++i)
        session->Execute(QStringLiteral("INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR VALUES (:S, 1, :O)"),
                         {{QStringLiteral("S"), ftInteger, i == 40 ? 5001 : 100 + i},
                          {QStringLiteral("O"), ftString, i == 40 ? longo : QStringLiteral("problema %1").arg(i)}});
    ScriptedDialogs dialogs;
    QStringList rows;
    int pages = 0;
    bool headingsOnEveryPage = true;
    dialogs.OnModal(QStringLiteral("QRPreview"), [&](TForm *form) {
        TF_Relatorio_Log_Remessa_Pagfor *r = RelatorioDaPrevia(form);
        ASSERT_NE(r, nullptr);
        const TReportDocument &doc = r->Document();
        pages = doc.PageCount();
        for (const TReportPage &page : doc.Pages)
            for (const char *t :
                 {"Inconsistências Arquivo Remessa Pag-For", "Número Pagamento: 1001", "Chave", "Observação"})
                headingsOnEveryPage = headingsOnEveryPage && page.FindText(QString::fromUtf8(t));
        rows = LinhasDoRelatorio(doc);
        form->SetModalResult(mrOk);
    });
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_bradesco, 1001), EAbort);
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(headingsOnEveryPage);
    ASSERT_EQ(rows.size(), 80);
    EXPECT_EQ(rows[0], u"101 |  | 1 |  | problema 1");
    EXPECT_EQ(rows[39], QStringLiteral("5001 | 12-34/5 | 1 | Papelaria São João Ltda | ") + longo);
    EXPECT_EQ(rows[79], u"180 |  | 1 |  | problema 80");
}

TEST_F(RemessaRun, NoDirectoryConfigured)
{
    SetDirectory(QVariant());
    ScriptedDialogs dialogs;
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_bradesco, 1001), EAbort);
    ASSERT_EQ(dialogs.Calls.size(), 1u);
    EXPECT_EQ(dialogs.Calls[0].Text, u"É necessário parametrizar o diretório do arquivo de remessa!");
    EXPECT_EQ(dialogs.Calls[0].Type, mtError);
    EXPECT_EQ(Situacao(1001), u"A/-");
}

TEST_F(RemessaRun, AnExistingNameIsAskedAgainUntilAFreeOneOrCancel)
{
    QFile old(dir + "PG151200.REM");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    {
        // Cancelled: nothing is written, the old file is untouched.
        ScriptedDialogs dialogs;
        dialogs.Answer(mrCancel);
        EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_bradesco, 1001), EAbort);
        EXPECT_EQ(dialogs.Calls.at(0).Text,
                  QStringLiteral("O arquivo ") + dir +
                      "PG151200.REM já existe no diretório! Por favor, digite outro nome!");
        EXPECT_EQ(dialogs.Calls.at(1).Kind, TDialogKind::SaveFile);
        EXPECT_EQ(Situacao(1001), u"A/-");
        QFile check(dir + "PG151200.REM");
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        EXPECT_EQ(check.readAll(), "antigo");
    }
    QFile taken(dir + "OUTRO.REM");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    {
        // A chosen name that is taken too (its upper-case form) is asked again; the free
        // one is created with its name in upper case, recorded as chosen and named in the
        // message as it stands in the folder.
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk, dir + "outro.rem").Answer(mrOk, dir + "livre.rem");
        Run(&ex_gera_pagamento_eletronico_bradesco, 1001);
        EXPECT_TRUE(QFile::exists(dir + "LIVRE.REM"));
        EXPECT_FALSE(QFile::exists(dir + "livre.rem"));
        EXPECT_EQ(Texts(dialogs).last(), QStringLiteral("Arquivo ") + dir + "LIVRE.REM gerado !");
        EXPECT_EQ(Situacao(1001), u"E/livre");
    }
}

TEST_F(RemessaRun, AValueTooLongIsRefusedByTheVerificationAndNothingIsRecorded)
{
    session->Execute(QStringLiteral(
        "UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CONTA_CORRENTE_FORNECEDOR = '12345678901234' WHERE SEQUENCIAL_TITULO_PAGAR = 5001"));
    ScriptedDialogs dialogs;
    Run(&ex_gera_pagamento_eletronico_bradesco, 1001);
    EXPECT_EQ(Texts(dialogs), QStringList{"Arquivo com erro na linha 2 (Tamanho inválido).\rTente gerá-lo novamente!"});
    // Refused: it never appears in the folder.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(sessao->NadaRegistrado(1001, 1));
}

TEST_F(RemessaRun, AnUnwritableDirectoryEndsWithAnInputOutputError)
{
    const QString ro = db->TempDir() + "/somente_leitura/";
    QDir().mkpath(ro);
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString target = ro;
    if (QFileInfo(ro).isWritable()) {
        // Rights that ignore permissions: a directory that is a plain file fails alike.
        QFile plain(db->TempDir() + "/arquivo_comum");
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        target = plain.fileName() + "/";
    }
    SetDirectory(target);
    ScriptedDialogs dialogs;
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_bradesco, 1001), EInOutError);
    EXPECT_TRUE(dialogs.Calls.empty());
    EXPECT_EQ(Situacao(1001), u"A/-");
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(RemessaRun, ARowReadsTheQueryAsItIsNowAfterAReopen)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(QStringLiteral("SELECT 'a' A, 'b' B FROM DUAL"));
    q.Open();
    const QueryRow row(&q);
    EXPECT_EQ(row.Text("A"), u"a");
    EXPECT_EQ(row.Text("b"), u"b");
    // Reopened on another text: new fields, in other places.
    q.Close();
    q.SQL->SetText(QStringLiteral("SELECT 'x' B, 'y' C, 'z' A FROM DUAL"));
    q.Open();
    EXPECT_EQ(row.Text("A"), u"z");
    EXPECT_EQ(row.Text("b"), u"x");
    // A name asked through a buffer whose text changed.
    char name[2] = "C";
    EXPECT_EQ(row.Text(name), u"y");
    name[0] = 'A';
    EXPECT_EQ(row.Text(name), u"z");
    q.Close();
    q.SQL->SetText(QStringLiteral("SELECT 1 N FROM DUAL"));
    q.Open();
    EXPECT_TRUE(Raises([&] { row.Text("A"); }, QStringLiteral("Field 'A' not found")));
    EXPECT_EQ(row.Number("N"), 1);
    // The record tests' row double fails on a column it lacks as this row does, for every
    // accessor, so a record reading an unlisted column cannot pass on an empty value.
    const MapRow dupla{{"N", 1}, {"V", QVariant()}};
    for (const auto &ler : std::initializer_list<std::function<void(const RowSource &)>>{
             [](const RowSource &r) { r.Text("A"); }, [](const RowSource &r) { r.Number("A"); },
             [](const RowSource &r) { r.Date("A"); }, [](const RowSource &r) { r.IsNull("A"); }}) {
        EXPECT_TRUE(Raises([&] { ler(row); }, QStringLiteral("Field 'A' not found")));
        EXPECT_TRUE(Raises([&] { ler(dupla); }, QStringLiteral("Field 'A' not found")));
    }
    EXPECT_TRUE(dupla.IsNull("V"));
    EXPECT_EQ(dupla.Number("N"), row.Number("N"));
}

TEST_F(RemessaRun, AFailingPreviewStillFreesTheReportAndCancels)
{
    session->Execute(QStringLiteral("INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR VALUES (5001, 1, 'de outra execução')"));
    ScriptedDialogs dialogs;
    dialogs.OnModal(QStringLiteral("QRPreview"),
                    [&](TForm *) { throw EInOutError(QStringLiteral("impressora indisponível")); });
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_bradesco, 1001), EAbort);
    EXPECT_EQ(F_Relatorio_Log_Remessa_Pagfor, nullptr);
    EXPECT_EQ(envio->F_Enviar_Pagamento_Banco->findChild<TF_Relatorio_Log_Remessa_Pagfor *>(), nullptr);
    EXPECT_EQ(Texts(dialogs), QStringList{"Envio do arquivo cancelado !"});
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Situacao(1001), u"A/-");
}

TEST_F(RemessaRun, ANameChosenInTheDialogDoesNotStopTheNextNumberOfItsDay)
{
    // Batches of the same payment date, one of them named freely in the file dialog.
    session->Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
        "NUMERO_PAGAMENTO, DATA_PAGAMENTO, NOME_ARQUIVO, SITUACAO) "
        "VALUES (1101, 1, 1, 50, TO_DATE('2026-12-16','YYYY-MM-DD'), 'livre', 'E')"));
    session->Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
        "NUMERO_PAGAMENTO, DATA_PAGAMENTO, NOME_ARQUIVO, SITUACAO) "
        "VALUES (1102, 1, 1, 51, TO_DATE('2026-12-16','YYYY-MM-DD'), 'PG151203', 'E')"));
    ScriptedDialogs dialogs;
    Run(&ex_gera_pagamento_eletronico_bradesco, 1001);
    EXPECT_EQ(Texts(dialogs), QStringList{QStringLiteral("Arquivo ") + dir + QStringLiteral("PG151204.REM gerado !")});
    EXPECT_EQ(Situacao(1001), u"E/PG151204");
}

TEST_F(RemessaRun, ABatchWithoutRowsEndsWithoutFileOrMessage)
{
    session->Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
        "NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) VALUES (1109, 1, 1, 59, TO_DATE('2026-12-16','YYYY-MM-DD'), 'A')"));
    session->Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
        "NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) VALUES (1110, 1, 2, 60, TO_DATE('2026-12-16','YYYY-MM-DD'), 'A')"));
    for (const auto &[e, batch] : {std::pair{&ex_gera_pagamento_eletronico_bradesco, 1109},
                                   std::pair{&ex_gera_pagamento_eletronico_bradesco_v2, 1109},
                                   std::pair{&ex_gera_pagamento_eletronico_safra, 1110}}) {
        ScriptedDialogs dialogs;
        Run(e, batch);
        EXPECT_TRUE(dialogs.Calls.empty()) << batch;
        EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty()) << batch;
        EXPECT_EQ(Situacao(batch), u"A/-");
    }
    EXPECT_EQ(Sequencia(1), 0);
    EXPECT_EQ(Sequencia(2), 0);
}
