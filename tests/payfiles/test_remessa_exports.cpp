// Whole runs through the exports on the embedded host database: the file byte for
// byte, the recording, and every way a run ends without one.
#include "fixture/korva_test_db.h"
#include "u_enviar_pagamento_banco.h"
#include "core/u_datamodule_library.h"
#include "korvafin/exports.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "payfiles/u_relatorio_log_remessa_pagfor.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs_testing.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
QByteArray Golden(const char *name)
{
    QFile f(QStringLiteral(KORVA_TEST_DATA_DIR "/payfiles/data/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RemessaRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<KorvaTestDb>(true);
        session = db->Session();
        // The host hands its session over, as korva-host does.
        db->Host().WriteHandOver();
        DBSync(0, session.get(), 0);
        dir = db->TempDir() + QStringLiteral("/remessa/");
        QDir().mkpath(dir);
        SetDirectory(dir);
        DefineRelogioEstacao([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30, 5)); });
    }
    void TearDown() override
    {
        DefineRelogioEstacao(nullptr);
        envio.reset();
        DataModule_Library->Database1->SetHandle(nullptr);
    }
    void SetDirectory(const QVariant &d)
    {
        session->Execute(QStringLiteral("UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :D"),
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
    QStringList Texts(const ScriptedDialogs &d) const
    {
        return d.Messages();
    }
    QString Situacao(int batch) const
    {
        return Scalar(QStringLiteral("SELECT NVL(SITUACAO,'-') || '/' || NVL(NOME_ARQUIVO,'-') FROM KORVA_FIN.PAGAMENTO_ELETRONICO "
                                     "WHERE SEQUENCIAL_PAGAMENTO = %1").arg(batch)).toString();
    }
    double Sequencia(int conta) const
    {
        return Scalar(QStringLiteral("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO "
                                     "WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(conta)).toDouble();
    }

    std::unique_ptr<KorvaTestDb> db;
    std::shared_ptr<OracleSqliteConnection> session;
    std::unique_ptr<EnvioPagamento> envio;
    QString dir;
};
}

TEST_F(RemessaRun, CleanBatchesGiveTheFilesByteForByteAndAreRecorded)
{
    struct Case { const char *what; Export e; int batch; int conta; const char *golden; };
    const Case cases[] = {
        {"Bradesco 500", &ex_gera_pagamento_eletronico_bradesco, 1001, 1, "bradesco500_v1.rem"},
        {"Bradesco 500, second edition", &ex_gera_pagamento_eletronico_bradesco_v2, 1001, 1, "bradesco500_v2.rem"},
        {"Safra 400", &ex_gera_pagamento_eletronico_safra, 1002, 2, "safra400.rem"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        session->Execute(QStringLiteral("UPDATE KORVA_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = NULL, SITUACAO = 'A'"));
        for (const QString &f : QDir(dir).entryList(QDir::Files))
            QFile::remove(dir + f);
        const double before = Sequencia(c.conta);
        ScriptedDialogs dialogs;
        Run(c.e, c.batch);
        QFile f(dir + QStringLiteral("PG151200.REM"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray got = f.readAll(), want = Golden(c.golden);
        EXPECT_EQ(got, want);
        const QList<QByteArray> gl = got.split('\n'), wl = want.split('\n');
        for (int i = 0; i < qMin(gl.size(), wl.size()); ++i)
            for (int p = 0; p < qMin(gl[i].size(), wl[i].size()); ++p)
                if (gl[i][p] != wl[i][p]) {
                    ADD_FAILURE() << "line " << i + 1 << " position " << p + 1 << ": got \""
                                  << gl[i].mid(p, 24).toStdString() << "\" expected \"" << wl[i].mid(p, 24).toStdString() << "\"";
                    break;
                }
        EXPECT_EQ(Texts(dialogs), QStringList{QStringLiteral("Arquivo ") + dir + QStringLiteral("PG151200.REM gerado !")});
        EXPECT_EQ(Situacao(c.batch), u"E/PG151200");
        EXPECT_EQ(Sequencia(c.conta), before + 1);
        EXPECT_EQ(ErroValidacao, 0);
    }
    // The other account's sequence did not move.
    EXPECT_EQ(Sequencia(3), 0);
}

TEST_F(RemessaRun, ProblemsAreLoggedReportedAndCancelTheRun)
{
    session->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('2026-12-01','YYYY-MM-DD') WHERE SEQUENCIAL_TITULO_PAGAR = 5001"));
    session->Execute(QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET CGC = '12345678900' WHERE CODIGO_FORNECEDOR = 2"));
    session->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '09' WHERE SEQUENCIAL_TITULO_PAGAR = 5004"));
    ScriptedDialogs dialogs;
    QStringList reportRows;
    QString caption;
    dialogs.OnModal(QStringLiteral("F_Relatorio_Log_Remessa_Pagfor"), [&](TForm *form) {
        auto *r = static_cast<TF_Relatorio_Log_Remessa_Pagfor *>(form);
        caption = r->QRLabel2 + "|" + r->QRLabel11 + "|" + r->QRLabel3;
        for (r->Q_Relatorio->First(); !r->Q_Relatorio->Eof(); r->Q_Relatorio->Next())
            reportRows << r->Q_Relatorio->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + " "
                              + r->Q_Relatorio->FieldByName("NUMERO_TITULO")->AsString() + " "
                              + r->Q_Relatorio->FieldByName("RAZAO_SOCIAL")->AsString() + ": "
                              + r->Q_Relatorio->FieldByName("OBSERVACAO")->AsString();
        form->SetModalResult(mrOk);
    });
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_bradesco, 1001), EAbort);
    EXPECT_EQ(reportRows, (QStringList{
                              "5001 12-34/5 Papelaria São João Ltda: Título já está liquidado!",
                              "5002 NF 778 José da Silva: CPF 12345678900 está inválido!",
                              "5004 Duplicata nº 9 Gráfica Ômega S/A: Modalidade de pagamento inválida ou não preenchida!",
                          }));
    EXPECT_EQ(caption, u"Empresa: Cooperativa Agroindustrial Vale do Korva Ltda|Número Pagamento: 1001|Data Pagamento: 16/12/2026");
    EXPECT_EQ(Texts(dialogs), QStringList{"Envio do arquivo cancelado !"});
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Situacao(1001), u"A/-");
    // The log rows are committed: another session sees them.
    EXPECT_EQ(db->OpenSecond()->Execute("SELECT COUNT(*) FROM KORVA_FIN.LOG_REMESSA_PAGFOR").Rows[0][0].toInt(), 3);
}

TEST_F(RemessaRun, ARowLeftInTheLogCancelsACleanBatch)
{
    session->Execute(QStringLiteral("INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR VALUES (1, 2, 'de outra execução')"));
    ScriptedDialogs dialogs;
    int rows = 0;
    dialogs.OnModal(QStringLiteral("F_Relatorio_Log_Remessa_Pagfor"), [&](TForm *form) {
        rows = static_cast<TF_Relatorio_Log_Remessa_Pagfor *>(form)->Q_Relatorio->RecordCount();
        form->SetModalResult(mrOk);
    });
    EXPECT_THROW(Run(&ex_gera_pagamento_eletronico_safra, 1002), EAbort);
    EXPECT_EQ(dialogs.ModalForms, QStringList{"F_Relatorio_Log_Remessa_Pagfor"});
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(Texts(dialogs), QStringList{"Envio do arquivo cancelado !"});
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Situacao(1002), u"A/-");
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
        EXPECT_EQ(dialogs.Calls.at(0).Text, QStringLiteral("O arquivo ") + dir + "PG151200.REM já existe no diretório! Por favor, digite outro nome!");
        EXPECT_EQ(dialogs.Calls.at(1).Kind, TDialogKind::OpenFile);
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
        // one is created with its name in upper case and recorded as chosen.
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk, dir + "outro.rem").Answer(mrOk, dir + "livre.rem");
        Run(&ex_gera_pagamento_eletronico_bradesco, 1001);
        EXPECT_TRUE(QFile::exists(dir + "LIVRE.REM"));
        EXPECT_FALSE(QFile::exists(dir + "livre.rem"));
        EXPECT_EQ(Texts(dialogs).last(), QStringLiteral("Arquivo ") + dir + "livre.rem gerado !");
        EXPECT_EQ(Situacao(1001), u"E/livre");
    }
}

TEST_F(RemessaRun, AValueTooLongIsRefusedByTheVerificationAndNothingIsRecorded)
{
    session->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CONTA_CORRENTE = '12345678901234' WHERE SEQUENCIAL_TITULO_PAGAR = 5001"));
    ScriptedDialogs dialogs;
    Run(&ex_gera_pagamento_eletronico_bradesco, 1001);
    EXPECT_EQ(Texts(dialogs), QStringList{"Arquivo com erro na linha 2 (Tamanho inválido).\rTente gerá-lo novamente!"});
    EXPECT_EQ(ErroValidacao, 1);
    EXPECT_TRUE(QFile::exists(dir + "PG151200.REM"));
    EXPECT_EQ(Situacao(1001), u"A/-");
    EXPECT_EQ(Sequencia(1), 0);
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
