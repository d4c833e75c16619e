// korva-host's commands run as a user runs them, on a host database file and real
// files: every run ends (bounded), says what happened, and records a batch as sent only
// when its file was written whole and verified.
#include "comandos_host.h"
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

TEST_F(HostComandos, TheReturnCommandAnswersTheReadersWarningOnTheTerminal)
{
    // The demo return as a remittance file of Santander's, whose reader has the guard.
    QByteArray remessa = RetornoComoRemessa();
    remessa.replace(0, 3, "033");
    struct Caso {
        const char *nome;
        QByteArray bytes;
    };
    for (const Caso &c : {Caso{"plain", remessa}, Caso{"after a byte-order mark", "\xEF\xBB\xBF" + remessa}}) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = db.TempDir() + QStringLiteral("/remessa.ret");
        Grava(arquivo, c.bytes);
        const Execucao e = Executa({QStringLiteral("retorno"), arquivo, QStringLiteral("--banco"),
                                    QStringLiteral("santander"), QStringLiteral("--db"), db.Path()});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        // On the error output, as every refusal.
        EXPECT_TRUE(
            e.Erros.contains(QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!")))
            << e;
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("Atenção"))) << e;
        // The warning is the whole answer: no caption and no empty table after it.
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("Confirmação de"))) << e;
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("linha(s)"))) << e;
    }
}

// A return cut short (the demo return of batch 1003 without its last payment and its
// trailers; PAGFOR's without its trailer) is refused on the error output with what is
// wrong, exit 1: no caption, no rows, and the database file as it was.
TEST_F(HostComandos, AReturnCutShortIsRefusedAndNothingIsShown)
{
    const auto sem = [](const QByteArray &bytes, int n) {
        QList<QByteArray> l = bytes.split('\n');
        l.removeLast(); // after the last line end
        return l.mid(0, l.size() - n).join('\n') + '\n';
    };
    const QString demo = HostDatabase::SchemaDir() + QStringLiteral("/../demo/");
    const struct {
        const char *banco;
        QByteArray bytes;
        const char *erro;
    } casos[] = {
        {"brasil", sem(LeArquivo(demo + QStringLiteral("retorno_bb_1003.ret")), 4),
         "Atenção! Este arquivo não está inteiro: o arquivo termina antes do trailer (a última linha, 28, é o header "
         "do lote 0007). Nada foi lido."},
        {"bradesco", sem(LeArquivo(demo + QStringLiteral("retorno_bradesco_1001.ret")), 1),
         "Atenção! Este arquivo não está inteiro: o arquivo termina antes do trailer (a última linha, 5, é um "
         "detalhe). Nada foi lido."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.banco);
        const QString arquivo = db.TempDir() + QStringLiteral("/cortado.ret");
        Grava(arquivo, c.bytes);
        const QByteArray antes = LeArquivo(db.Path());
        const Execucao e = Executa({QStringLiteral("retorno"), arquivo, QStringLiteral("--banco"),
                                    QString::fromLatin1(c.banco), QStringLiteral("--db"), db.Path()});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        EXPECT_TRUE(e.Erros.contains(QString::fromUtf8(c.erro))) << e;
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("Confirmação de"))) << e;
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("linha(s)"))) << e;
        EXPECT_EQ(LeArquivo(db.Path()), antes);
    }
}

TEST_F(HostComandos, ReturnLinesEndedByCarriageReturnsAloneGiveTheSameRows)
{
    const QByteArray crlf = LeArquivo(HostDatabase::SchemaDir() + QStringLiteral("/../demo/retorno_bb_1003.ret"));
    ASSERT_TRUE(crlf.contains("\r\n"));
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    QString saidas[2];
    int i = 0;
    for (const QByteArray &bytes : {crlf, cr}) {
        const QString arquivo = db.TempDir() + QStringLiteral("/retorno%1.ret").arg(i);
        Grava(arquivo, bytes);
        const Execucao e = Executa({QStringLiteral("retorno"), arquivo, QStringLiteral("--banco"),
                                    QStringLiteral("brasil"), QStringLiteral("--db"), db.Path()});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 0) << e;
        // The table without the file's name in its caption line.
        saidas[i++] = e.Saida.section(QStringLiteral("Processa Retorno"), 1);
    }
    EXPECT_FALSE(saidas[0].contains(QStringLiteral("\n0 linha(s)"))) << saidas[0].toStdString();
    EXPECT_EQ(saidas[1], saidas[0]);
}

TEST_F(HostComandos, AControlCharacterInANameIsShownAndTheRowPrintedWhole)
{
    QByteArray bytes = LeArquivo(HostDatabase::SchemaDir() + QStringLiteral("/../demo/retorno_bb_1003.ret"));
    // The third line is a detail: its favoured party's name starts at position 44.
    const qsizetype linha3 = bytes.indexOf('\n', bytes.indexOf('\n') + 1) + 1;
    ASSERT_EQ(bytes.mid(linha3 + 7, 1), "3");
    const QByteArray nome = bytes.mid(linha3 + 43, 8);
    // An escape, which would drive the terminal (a NUL makes the file no text: refused).
    bytes[linha3 + 46] = '\x1B';
    const QString arquivo = db.TempDir() + QStringLiteral("/escape.ret");
    Grava(arquivo, bytes);
    const Execucao e = Executa({QStringLiteral("retorno"), arquivo, QStringLiteral("--banco"), QStringLiteral("brasil"),
                                QStringLiteral("--db"), db.Path()});
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 0) << e;
    const QString mostrado =
        QString::fromLatin1(nome.left(3)) + QChar(0x241B) + QString::fromLatin1(nome.mid(4)).toUpper();
    const QStringList linhas = e.Saida.split(u'\n');
    const auto it = std::find_if(linhas.begin(), linhas.end(),
                                 [&](const QString &l) { return l.contains(mostrado, Qt::CaseInsensitive); });
    ASSERT_NE(it, linhas.end()) << e;
    // The row goes on after the name: its amount and dates are there.
    EXPECT_TRUE(it->contains(QStringLiteral("16/12/2026"))) << it->toStdString();
}

TEST_F(HostComandos, OnlyDemoOrCreateMakesADatabase)
{
    const QString faltando = db.TempDir() + QStringLiteral("/digitado-errado.db");
    const QString vazio = db.TempDir() + QStringLiteral("/vazio.db");
    const QString estranho = db.TempDir() + QStringLiteral("/estranho.db");
    Grava(vazio, {});
    const QByteArray lixo(8192, 'x');
    Grava(estranho, lixo);
    const QString retorno = db.TempDir() + QStringLiteral("/r.ret");
    Grava(retorno, LeArquivo(HostDatabase::SchemaDir() + QStringLiteral("/../demo/retorno_bb_1003.ret")));
    for (const QString &base : {faltando, vazio, estranho}) {
        const QByteArray antes = LeArquivo(base);
        const bool existia = QFile::exists(base);
        for (const QStringList &args :
             {QStringList{QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("brasil"),
                          QStringLiteral("--pagamento"), QStringLiteral("1003"), QStringLiteral("--dir"), remessas,
                          QStringLiteral("--yes"), QStringLiteral("--db"), base},
              QStringList{QStringLiteral("retorno"), retorno, QStringLiteral("--banco"), QStringLiteral("brasil"),
                          QStringLiteral("--db"), base}}) {
            SCOPED_TRACE((base + u' ' + args[0]).toStdString());
            const Execucao e = Executa(args);
            ASSERT_TRUE(e.Terminou) << e;
            EXPECT_EQ(e.Codigo, 1) << e;
            EXPECT_TRUE(e.Erros.contains(base)) << e;
            EXPECT_EQ(QFile::exists(base), existia);
            EXPECT_EQ(LeArquivo(base), antes);
            EXPECT_FALSE(QFile::exists(base + QStringLiteral("-wal")));
            EXPECT_TRUE(ArquivosRemessa().isEmpty());
        }
    }

    // Asked for, the database is made with the demo batches and the batch goes out.
    const Execucao e =
        Executa({QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("brasil"),
                 QStringLiteral("--pagamento"), QStringLiteral("1003"), QStringLiteral("--dir"), remessas,
                 QStringLiteral("--yes"), QStringLiteral("--db"), faltando, QStringLiteral("--create")});
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 0) << e;
    EXPECT_EQ(ArquivosRemessa().size(), 1);
}

TEST_F(HostComandos, ABatchAlreadySentIsRefusedUnlessItIsSentAgainOnPurpose)
{
    const Execucao primeira = Executa(Remessa("brasil", 1003));
    ASSERT_TRUE(primeira.Terminou) << primeira;
    ASSERT_EQ(primeira.Codigo, 0) << primeira;
    const QStringList arquivos = ArquivosRemessa();
    ASSERT_EQ(arquivos.size(), 1);
    const QString nome = arquivos[0].section(u'.', 0, 0);
    EXPECT_EQ(Lote(1003), QStringLiteral("E/") + nome);
    EXPECT_EQ(Sequencia(3), 1);
    const QStringList enviado = Estado();

    const Execucao segunda = Executa(Remessa("brasil", 1003));
    ASSERT_TRUE(segunda.Terminou) << segunda;
    EXPECT_EQ(segunda.Codigo, 1) << segunda;
    EXPECT_TRUE(segunda.Erros.contains(QStringLiteral("o lote 1003 já foi enviado (arquivo %1)").arg(nome))) << segunda;
    EXPECT_EQ(ArquivosRemessa(), arquivos);
    EXPECT_EQ(Estado(), enviado);

    const Execucao outra = Executa(Remessa("brasil", 1003, {QStringLiteral("--reenviar")}));
    ASSERT_TRUE(outra.Terminou) << outra;
    EXPECT_EQ(outra.Codigo, 0) << outra;
    const QStringList agora = ArquivosRemessa();
    ASSERT_EQ(agora.size(), 2);
    EXPECT_EQ(Lote(1003), QStringLiteral("E/") + agora[1].section(u'.', 0, 0));
    EXPECT_EQ(Sequencia(3), 2);
}

TEST_F(HostComandos, TwoRunsAtOnceSendTheBatchOnce)
{
    const qint64 antes = Sequencia(3);
    auto a = Inicia(Remessa("brasil", 1003));
    auto b = Inicia(Remessa("brasil", 1003));
    const Execucao ea = Espera(*a), eb = Espera(*b);
    ASSERT_TRUE(ea.Terminou) << ea;
    ASSERT_TRUE(eb.Terminou) << eb;
    const Execucao &enviou = ea.Codigo == 0 ? ea : eb;
    const Execucao &recusada = ea.Codigo == 0 ? eb : ea;
    EXPECT_EQ(enviou.Codigo, 0) << enviou;
    EXPECT_EQ(recusada.Codigo, 1) << recusada;
    EXPECT_TRUE(recusada.Erros.contains(QStringLiteral("o lote 1003 já foi enviado"))) << recusada;
    const QStringList arquivos = ArquivosRemessa();
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_EQ(Lote(1003), QStringLiteral("E/") + arquivos[0].section(u'.', 0, 0));
    EXPECT_EQ(Sequencia(3), antes + 1);
}

TEST_F(HostComandos, TheProblemLogIsEmptiedWhenARunStarts)
{
    // A problem left by an earlier, cancelled run.
    db.Session()->Execute(QStringLiteral("INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR, "
                                         "CODIGO_FORNECEDOR, OBSERVACAO) VALUES (5021, 1, 'Conta inválida')"));
    db.Session()->Commit();
    const Execucao e = Executa(Remessa("brasil", 1003));
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 0) << e;
    EXPECT_EQ(ArquivosRemessa().size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.LOG_REMESSA_PAGFOR")).toLongLong(), 0);
}

TEST_F(HostComandos, AGeneratorForAnotherBankOrLayoutIsRefused)
{
    const QStringList antes = Estado();
    struct Caso {
        const char *banco;
        int pagamento;
        const char *texto;
    };
    const Caso casos[] = {
        {"safra", 1003, "o lote 1003 é do banco 1 (CNAB 240); o gerador safra escreve o banco 422 (CNAB 400)"},
        {"bradesco", 1003, "o lote 1003 é do banco 1 (CNAB 240)"},
        {"brasil", 1001,
         "o lote 1001 é do banco 237 (CNAB 500); o gerador brasil escreve o banco 1 (qualquer leiaute)"},
        {"bradesco_v2", 1002, "o lote 1002 é do banco 422 (CNAB 400)"},
        // Any bank, but only of its layout.
        {"cnab240", 1001, "o lote 1001 é do banco 237 (CNAB 500); o gerador cnab240 escreve qualquer banco (CNAB 240)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        const Execucao e = Executa(Remessa(c.banco, c.pagamento));
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 2) << e;
        EXPECT_TRUE(e.Erros.contains(QString::fromUtf8(c.texto))) << e;
        EXPECT_TRUE(ArquivosRemessa().isEmpty());
    }
    EXPECT_EQ(Estado(), antes);
}

TEST_F(HostComandos, TheCitibankAndUnibancoBatchesGoOutThroughTheirCommands)
{
    struct Caso {
        const char *banco;
        int pagamento, conta;
    } const casos[] = {{"citibank", 1007, 7}, {"unibanco", 1008, 8}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        const QStringList antes = ArquivosRemessa();
        const Execucao e = Executa(Remessa(c.banco, c.pagamento));
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 0) << e;
        const QStringList depois = ArquivosRemessa();
        ASSERT_EQ(depois.size(), antes.size() + 1);
        EXPECT_TRUE(Lote(c.pagamento).startsWith(QStringLiteral("E/PG"))) << Lote(c.pagamento).toStdString();
        EXPECT_EQ(Sequencia(c.conta), 1);
    }
    // Each generator writes its own bank only.
    const Execucao e = Executa(Remessa("unibanco", 1007));
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 2) << e;
    EXPECT_TRUE(e.Erros.contains(QStringLiteral("o gerador unibanco escreve o banco 409"))) << e;
}

// Batch 1003 with this many more credits in Banco do Brasil accounts: a file of some
// hundred kilobytes.
void AumentaLote1003(OracleSqliteConnection &s, int titulos)
{
    for (int i = 1; i <= titulos; ++i) {
        const QVector<SqlParam> p{{QStringLiteral("t"), ftInteger, 90000 + i},
                                  {QStringLiteral("m"), ftInteger, 190000 + i},
                                  {QStringLiteral("i"), ftInteger, 290000 + i}};
        s.Execute(QStringLiteral(
                      "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                      "NUMERO_TITULO, TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
                      "VALOR_TITULO) SELECT :t, CODIGO_EMPRESA, CODIGO_FORNECEDOR, 'NF ' || :t, TIPO_DOCUMENTO, "
                      "DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR_TITULO "
                      "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5021"),
                  p);
        s.Execute(
            QStringLiteral(
                "INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, "
                "FINALIDADE_DOC, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, "
                "CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, "
                "CNPJ_CPF_FAVORECIDO, ID_TITULO_PAGAR_MODALIDADE) SELECT :t, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, "
                "CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, "
                "DIGITO_CONTA_FORNECEDOR, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, :m "
                "FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 5021"),
            p);
        s.Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                                 "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                                 "ID_TITULO_PAGAR_MODALIDADE) VALUES (:i, 1003, :t, 1475, :m)"),
                  p);
    }
    s.Commit();
}

// The log of the database file emptied into it: the child's few writes start at its
// beginning, within any file-size limit of a hundred kilobytes.
void EsvaziaLog(const QString &arquivo)
{
    sqlite3 *h = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &h), SQLITE_OK);
    char *erro = nullptr;
    const int rc = sqlite3_exec(h, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, &erro);
    EXPECT_EQ(rc, SQLITE_OK) << (erro ? erro : "");
    sqlite3_free(erro);
    sqlite3_close(h);
}

TEST_F(HostComandos, AFileSizeLimitIsReportedWithItsCauseAndNothingIsRecorded)
{
    AumentaLote1003(*db.Session(), 200);
    EsvaziaLog(db.Path());
    const QStringList antes = Estado();
    constexpr rlim_t Limite = rlim_t(64) * 1024;
    const Execucao e = Executa(Remessa("brasil", 1003), [] {
        struct rlimit r {};
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = Limite;
        setrlimit(RLIMIT_FSIZE, &r);
    });
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 1) << e;
    // The cause, as the run's message box or its error tells it.
    EXPECT_TRUE((e.Saida + e.Erros).contains(QStringLiteral("o arquivo ficou grande demais"))) << e;
    EXPECT_TRUE(e.Erros.contains(QStringLiteral("lote 1003: nada foi registrado"))) << e;
    // What the disk took never appears in the bank's folder.
    EXPECT_EQ(QDir(remessas).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(e.Erros.contains(QStringLiteral("fica no disco"))) << e;
    EXPECT_EQ(Estado(), antes);
}

// A file the read-back refuses never reaches the bank's folder: the command says why and
// leaves the database as it was.
TEST_F(HostComandos, AFileTheReadBackRefusesNeverAppearsInTheFolder)
{
    {
        auto s = db.Session();
        s->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CONTA_CORRENTE_FORNECEDOR = "
                                  "'12345678901234' WHERE SEQUENCIAL_TITULO_PAGAR = 5001"));
        s->Commit();
    }
    const QStringList antes = Estado();
    const Execucao e = Executa(Remessa("bradesco", 1001));
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 1) << e;
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("Arquivo com erro na linha 2 (Tamanho inválido)."))) << e;
    EXPECT_TRUE(e.Erros.contains(QStringLiteral("lote 1001: nada foi registrado"))) << e;
    EXPECT_EQ(QDir(remessas).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(Estado(), antes);
}

TEST_F(HostComandos, AFullDiskIsReportedWithItsCauseAndNothingIsRecorded)
{
    // The remittance directory on a file system of one page, filled up before the run; in
    // a mount namespace of the run's own, gone with it.
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "no unshare on this machine";
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=4k tmpfs \"$1\" || exit 97; head -c 1048576 /dev/zero > \"$1/cheio\" 2>/dev/null; "
        "shift; exec \"$@\"");
    // What a full disk took is neither checked (Unibanco's records cut short hold no
    // numbers, Citibank's empty file no trailer) nor left: only the write's own failure is
    // told.
    for (const auto &[banco, lote] :
         {std::pair{"brasil", 1003}, std::pair{"unibanco", 1008}, std::pair{"citibank", 1007}}) {
        SCOPED_TRACE(banco);
        const QStringList args = QStringList{QStringLiteral("-m"),          QStringLiteral("sh"),
                                             QStringLiteral("-c"),          script,
                                             QStringLiteral("sh"),          remessas,
                                             QStringLiteral(KORVA_HOST_EXE)} +
            Remessa(banco, lote);
        const QStringList antes = Estado();
        auto p = Inicia(args, QStringLiteral("unshare"));
        const Execucao e = Espera(*p);
        ASSERT_TRUE(e.Terminou) << e;
        if (e.Codigo == 97 || (e.Codigo != 0 && e.Erros.contains(QLatin1String("unshare"))))
            GTEST_SKIP() << "this machine gives no private tmpfs: " << e.Erros.toStdString();
        EXPECT_EQ(e.Codigo, 1) << e;
        // The cause in the session's language.
        const QString saida = e.Saida + e.Erros;
        EXPECT_TRUE(saida.contains(QStringLiteral("não há espaço livre no dispositivo"))) << e;
        EXPECT_TRUE(e.Erros.contains(QStringLiteral("lote %1: nada foi registrado").arg(lote))) << e;
        EXPECT_FALSE((e.Saida + e.Erros).contains(QStringLiteral("não é um número inteiro válido"))) << e;
        EXPECT_FALSE((e.Saida + e.Erros).contains(QStringLiteral("Trailler"))) << e;
        EXPECT_FALSE(e.Erros.contains(QStringLiteral("fica no disco"))) << e;
        EXPECT_EQ(Estado(), antes);
    }
}

} // namespace

TEST_F(HostComandos, TheGenericCnab240BatchIsWrittenAndRecordedThroughItsCommand)
{
    const Execucao run = Executa(Remessa("cnab240", 1006));
    ASSERT_TRUE(run.Terminou) << run;
    ASSERT_EQ(run.Codigo, 0) << run;
    const QStringList arquivos = ArquivosRemessa();
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_EQ(Lote(1006), QStringLiteral("E/") + arquivos[0].section(u'.', 0, 0));
    EXPECT_EQ(Sequencia(6), 1);
    const QList<QByteArray> linhas = LeArquivo(remessas + u'/' + arquivos[0]).split('\n');
    ASSERT_EQ(linhas.size(), 35); // 34 records, each ended by CR LF
    EXPECT_EQ(linhas[0].left(8), "34100000");
    EXPECT_EQ(linhas[33].left(35), "34199999         000008000034000000");
}

// korva-host retorno on the demo returns of the banks' own layouts and of HSBC: each read by
// its bank's reader to the rows of its demo batch.
TEST_F(HostComandos, TheReturnCommandReadsEachBanksDemoReturn)
{
    struct Caso {
        const char *banco, *arquivo, *legenda, *linhas, *primeira;
    };
    for (const Caso &c : {
             Caso{"bradesco", "retorno_bradesco_1001.ret", "Confirmação de Pagamentos", "\n4 linha(s)", "12-34/5"},
             Caso{"safra", "retorno_safra_1002.ret", "Confirmação de Agendamento", "\n3 linha(s)", "NF202600"},
             Caso{"hsbc", "retorno_hsbc_1004.ret", "Confirmação de Pagamentos", "\n3 linha(s)", "5041"},
             Caso{"unibanco", "retorno_unibanco_1008.ret", "Confirmação de Agendamento", "\n10 linha(s)", "5081"},
         }) {
        SCOPED_TRACE(c.banco);
        const Execucao e =
            Executa({QStringLiteral("retorno"), HostDatabase::SchemaDir() + QStringLiteral("/../demo/") + c.arquivo,
                     QStringLiteral("--banco"), QString::fromLatin1(c.banco), QStringLiteral("--db"), db.Path()});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 0) << e;
        EXPECT_TRUE(e.Saida.startsWith(QString::fromUtf8(c.legenda) + u':')) << e;
        EXPECT_TRUE(e.Saida.contains(QLatin1String(c.linhas))) << e;
        EXPECT_TRUE(e.Saida.contains(QLatin1String(c.primeira))) << e;
    }
}

namespace {

// The window commands need a display: without one each says so and opens nothing (the
// bank list's export itself is shown by the banking tests).
TEST_F(HostComandos, TheWindowCommandsIncludingTheBankListNeedADisplay)
{
    for (const char *comando : {"bancos", "cheques", "titulos", "lotes"}) {
        const Execucao e = Executa({QString::fromLatin1(comando), QStringLiteral("--db"), db.Path()});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 2) << e;
        EXPECT_TRUE(e.Erros.contains(QStringLiteral("korva-host %1: a janela precisa de uma tela").arg(comando))) << e;
    }
    const Execucao ajuda = Executa({QStringLiteral("--help")});
    for (const char *uso : {"bancos [--db ARQUIVO] [--create]", "lotes [--dir PASTA] [--db ARQUIVO] [--create]"})
        EXPECT_TRUE(ajuda.Saida.contains(QLatin1String(uso)) || ajuda.Erros.contains(QLatin1String(uso))) << ajuda;
}

} // namespace
