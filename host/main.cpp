// korva-host: the reference host. It owns the host database (one embedded file), writes
// the hand-over rows and runs the library's operations one per command.
#include "host_database.h"
#include "host_dialogos.h"
#include "host_remessa_comando.h"
#include "host_cheques_comando.h"
#include "host_impressao_comando.h"
#include "host_janela_comando.h"
#include "host_retorno_comando.h"
#include "u_lote_pagamento.h"
#include "korva_library.h"
#include "korvafin/boletos.h"
// The demo reads what the library made of the hand-over (inline members only).
#include "core/u_datamodule_library.h"
#include "platform/data/tdatabase.h"
#include "platform/exceptions.h"
#include "host_saida.h"
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <functional>
#include <span>
#include <vector>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

namespace {

// Every command's questions and messages: answered on the terminal, never in a window.
TerminalDialogs *dialogos = nullptr;

QString defaultDbPath()
{
    const QByteArray env = qgetenv("KORVA_DB");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // build/host/korva-host -> build/korva-demo.db
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
        .absoluteFilePath(QStringLiteral("korva-demo.db"));
}

// A registry's entries as usage lines: "key" and its caption.
QString linhasBancos(std::span<const BancoExportacao> bancos)
{
    QString out;
    for (const BancoExportacao &b : bancos)
        out += QStringLiteral("      %1%2\n").arg(QLatin1String(b.nome), -16).arg(QString::fromUtf8(b.descricao));
    return out;
}

QString lotesDemo()
{
    QStringList l;
    for (const RemessaDemo &d : RemessasDemo())
        l << QString::number(d.lote);
    return l.join(QStringLiteral(", "));
}

void usage()
{
    ImprimeLinha(
        QStringLiteral(
            "usage: korva-host COMMAND [OPTIONS]\n"
            "\n"
            "commands:\n"
            "  demo [--db FILE] [--fresh]   create the host database (schema and demo data) when it is\n"
            "                               new, write the hand-over rows and show what it holds; then write\n"
            "                               the demo remittances (batches %2) and read the return\n"
            "                               of batch 1003 on a copy of it in demo-remessas/ beside the database\n"
            "  remessa --banco BANK --pagamento N [--dir DIR] [--yes] [--reenviar] [--db FILE] [--create]\n"
            "                               write a batch's remittance file (demo batches %2);\n"
            "                               the bank must be the batch's; a batch already sent is refused\n"
            "                               unless --reenviar; --yes asks nothing on the terminal; exit 0\n"
            "                               only when the file was verified and the batch recorded as sent;\n"
            "                               --dir writes it in DIR for this run only (the account keeps its\n"
            "                               folder, which changes only in the bank's window).\n"
            "                               BANK is one of:\n"
            "%3"
            "  retorno FILE --banco BANK [--db FILE] [--create]\n"
            "                               read a bank return file into the host's return window and\n"
            "                               print its rows. BANK is one of:\n"
            "%4"
            "  titulos [--db FILE] [--create]\n"
            "                               open the payable-titles window (needs a display)\n"
            "  lotes [--dir DIR] [--db FILE] [--create]\n"
            "                               open the batch window (needs a display): choose the paying\n"
            "                               account and payment date, tick the open titles whose payment\n"
            "                               method is on that account's bank, make the batch and send it\n"
            "                               through the remittance of its bank (--dir as for remessa); a\n"
            "                               payment method already in a batch is not offered again. By hand:\n"
            "                               titulos (a title and its payment method), lotes, then retorno\n"
            "                               with the bank's answer to the file\n"
            "  cheques [--db FILE] [--create]\n"
            "                               open the cheque printing window (needs a display); the printer\n"
            "                               is KORVA_MATRIX_QUEUE (a CUPS queue), KORVA_MATRIX_OUTPUT=preview\n"
            "                               shows the forms instead, a path ending in .pdf writes them there\n"
            "  bancos [--db FILE] [--create]\n"
            "                               open the bank list and its bank detail (needs a display)\n"
            "  boletos --modelo LAYOUT --primeiro N --titulos N,N [--yes] [--db FILE] [--create]\n"
            "                               print the boletos of the listed receivables (demo 9101-9105),\n"
            "                               numbered from N, on the matrix printer and mark them; a receivable\n"
            "                               that has a number is numbered again only when you say so; exit 0\n"
            "                               only when the printer took them and they were marked. LAYOUT is\n"
            "                               one of %5\n"
            "  duplicatas --modelo FORM (--notas N,N | --titulos N,N) [--yes] [--db FILE] [--create]\n"
            "                               print the duplicatas of the listed invoices (kastelmor, demo\n"
            "                               9001-9003) or receivables (telvora) and mark them; FORM is one of\n"
            "                               %6; --yes confirms the print set-up and takes the\n"
            "                               default answers\n"
            "  --help                       this text\n"
            "\n"
            "The database file is FILE, else $KORVA_DB, else %1. Only demo, or --create, makes\n"
            "a database (schema and demo data) where the file is missing or empty; the other commands\n"
            "refuse a missing or empty file.\n"
            "Settings from the environment: KORVA_COMPANY (default company, 1), KORVA_LANGUAGE (1 Portuguese,\n"
            "2 Spanish, 3 English), KORVA_DB_PASSWORD (the login password handed to the library; none by default).")
            .arg(defaultDbPath(), lotesDemo(), linhasBancos(BancosRemessa()), linhasBancos(BancosRetorno()),
                 ModelosBoletos(), ModelosDuplicatas()));
}

QString cell(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("(null)");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(%1 bytes)").arg(v.toByteArray().size());
    return v.toString();
}

// Loads the library, hands the host's session over and shows what it produced. The
// library is ended once per process: without encerra it only lets the session go.
// The data module's type information lives in the library, loaded at run time: the
// sanitizer's check of dynamic types cannot see it from here.
__attribute__((no_sanitize("vptr"))) int handOver(HostDatabase &host, bool encerra = true)
{
    KorvaLibrary lib;
    ImprimeLinha(QStringLiteral("\nLibrary: %1").arg(lib.Path()));
    lib.DBSync(host.Session().get());
    auto *dm = *static_cast<TDataModule_Library **>(lib.Export("DataModule_Library"));
    ImprimeLinha(QStringLiteral("Session parameters of %1 after DBSync:").arg(dm->Database1->DatabaseName()));
    for (const QString &line : dm->Database1->Params->Lines()) {
        const bool secret =
            line.section(QLatin1Char('='), 0, 0).contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive);
        ImprimeLinha(QStringLiteral("  ") +
                     (secret ? line.section(QLatin1Char('='), 0, 0) + QStringLiteral("=********") : line));
    }
    static const char *const names[] = {"Portuguese", "Spanish", "English"};
    const int lang = dm->siLangDispatcher_Main->ActiveLanguage();
    ImprimeLinha(QStringLiteral("Interface language: %1 (%2)")
                     .arg(lang)
                     .arg(QString::fromLatin1(lang >= 1 && lang <= 3 ? names[lang - 1] : "Portuguese texts")));
    const SqlResult left =
        host.Session()->Execute(QStringLiteral("select count(*) from korva.korva_session where name like '*BDE*%'"));
    ImprimeLinha(
        QStringLiteral("Hand-over rows left in the host's session: %1 (the deletion waits for the host's commit)")
            .arg(left.Rows[0][0].toLongLong()));
    if (encerra)
        lib.LibExit();
    else
        dm->Database1->SetHandle(nullptr);
    host.Session()->Rollback();
    return 0;
}

// The demo's remittances and return run on a copy of the demo database beside the files,
// so the batches stay open and the next demo finds them as before.
int demoRemessasRetorno(const QString &file)
{
    const QString dir = QFileInfo(file).absoluteDir().absoluteFilePath(QStringLiteral("demo-remessas"));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QString copia = QDir(dir).filePath(QStringLiteral("korva-demo.db"));
    if (!QFile::copy(file, copia)) {
        std::fprintf(stderr, "korva-host demo: cannot copy %s to %s\n", qPrintable(file), qPrintable(copia));
        return 1;
    }
    auto host = HostDatabase::OpenExisting(copia, HostSettings::FromEnvironment());
    dialogos->SemPerguntas(true);
    // Every demo batch of the bank registry, in batch order.
    const std::vector<RemessaDemo> lotes = RemessasDemo();
    QStringList resumo;
    for (const RemessaDemo &l : lotes) {
        ImprimeLinha(QStringLiteral("\nRemessa %1 do lote %2:").arg(QLatin1String(l.banco)).arg(l.lote));
        double total = 0;
        OpcoesRemessa opcoes;
        opcoes.Diretorio = dir;
        if (const int rc = ProcessaRemessaHost(*host, QLatin1String(l.banco), l.lote, opcoes, &total))
            return rc;
        const SqlResult r = host->Session()->Execute(
            QStringLiteral("SELECT NOME_ARQUIVO FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :P"),
            {{QStringLiteral("P"), ftInteger, l.lote}});
        const QString nome = r.Rows.isEmpty() ? QString() : r.Rows[0][0].toString();
        // The batch records the file name without its extension.
        const QStringList achados =
            nome.isEmpty() ? QStringList() : QDir(dir).entryList({nome + QStringLiteral(".*")}, QDir::Files);
        const QString caminho = achados.isEmpty() ? QString() : QDir(dir).filePath(achados.first());
        QFile f(caminho);
        if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "korva-host demo: no file recorded for batch %d\n", l.lote);
            return 1;
        }
        const qsizetype registros = f.readAll().count("\r\n");
        // The batch's own sum: not every generator keeps a running total (Banco do Brasil's stays 0).
        const SqlResult soma = host->Session()->Execute(
            QStringLiteral(
                "SELECT (SELECT NVL(SUM(VALOR_PAGAMENTO), 0) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :P)"
                " + (SELECT NVL(SUM(VALOR_TRANSFERENCIA), 0) FROM KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = :P)"
                " FROM DUAL"),
            {{QStringLiteral("P"), ftInteger, l.lote}});
        resumo << QStringLiteral("  %1  %2 registros  total gerado %3  lote %4")
                      .arg(caminho)
                      .arg(registros)
                      .arg(total, 0, 'f', 2)
                      .arg(soma.Rows[0][0].toDouble(), 0, 'f', 2);
    }
    ImprimeLinha(QStringLiteral("\nArquivos de remessa:"));
    for (const QString &l : resumo)
        ImprimeLinha(l);
    const QString ret = HostDatabase::SchemaDir() + QStringLiteral("/../demo/retorno_bb_1003.ret");
    ImprimeLinha(QStringLiteral("\nRetorno %1 (brasil):").arg(QFileInfo(ret).absoluteFilePath()));
    return ProcessaRetornoHost(*host, QFileInfo(ret).absoluteFilePath(), QStringLiteral("brasil"));
}

int demo(const QStringList &args)
{
    QString file = defaultDbPath();
    bool fresh = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            file = args[++i];
        else if (args[i] == QLatin1String("--fresh"))
            fresh = true;
        else {
            std::fprintf(stderr, "korva-host demo: unknown option %s\n", qPrintable(args[i]));
            return 2;
        }
    }
    if (fresh)
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto host = HostDatabase::Open(file, HostSettings::FromEnvironment(), true);
    ImprimeLinha(QStringLiteral("Host database: %1 (%2)")
                     .arg(QFileInfo(file).absoluteFilePath(),
                          host->Created() ? QStringLiteral("created from %1").arg(HostDatabase::SchemaDir())
                                          : QStringLiteral("opened")));
    host->WriteHandOver();
    auto s = host->Session();

    ImprimeLinha(QStringLiteral("\nTables:"));
    const SqlResult tables = s->Execute(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE 'KORVA%' ORDER BY name"));
    for (const auto &row : tables.Rows) {
        const QString name = row[0].toString();
        if (name == QLatin1String("KORVA$SEQUENCES"))
            continue;
        const SqlResult n = s->Execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name));
        ImprimeLinha(QStringLiteral("  %1 %2 rows").arg(name.leftJustified(44, u'.')).arg(n.Rows[0][0].toLongLong()));
    }
    ImprimeLinha(
        QStringLiteral("\nCompany of the session (KORVA.PKG_KORVA.GET_EMPRESA): %1")
            .arg(cell(s->Execute(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")).Rows[0][0])));
    const SqlResult emp = s->Execute(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE || '-' || UF CIDADE FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    for (const auto &row : emp.Rows)
        ImprimeLinha(
            QStringLiteral("  %1  %2  CNPJ %3  %4").arg(cell(row[0]), cell(row[1]), cell(row[2]), cell(row[3])));
    ImprimeLinha(QStringLiteral("\nHand-over rows (korva.korva_session):"));
    const SqlResult ho = s->Execute(
        QStringLiteral("select name, c_value from korva.korva_session where name like '*BDE*%' order by n_value"));
    for (const auto &row : ho.Rows) {
        const bool secret = row[0].toString().contains(QLatin1String("PASSWORD"));
        ImprimeLinha(
            QStringLiteral("  %1 = %2").arg(row[0].toString(), secret ? QStringLiteral("********") : cell(row[1])));
    }
    ImprimeLinha(QStringLiteral("\nStored routines registered: %1").arg(host->Routines()->Names().size()));
    for (const QString &n : host->Routines()->Names())
        ImprimeLinha(QStringLiteral("  ") + n);
    if (const int rc = handOver(*host, false))
        return rc;
    s.reset();
    host.reset();                     // the last session folds the log into the file before it is copied
    return demoRemessasRetorno(file); // the return run ends the library
}

// The database of a command other than demo: made only when asked.
// The session's company is one the user may use: the library binds it wherever it reads
// the current company.
std::unique_ptr<HostDatabase> abreBase(const QString &file, bool criar)
{
    const HostSettings settings = HostSettings::FromEnvironment();
    if (criar)
        QDir().mkpath(QFileInfo(file).absolutePath());
    auto host = criar ? HostDatabase::Open(file, settings, true) : HostDatabase::OpenExisting(file, settings);
    const SqlResult r = host->Session()->Execute(QStringLiteral("SELECT KORVA.PERMISSAO_EMPRESA(:E) FROM DUAL"),
                                                 {{QStringLiteral("E"), ftFloat, double(settings.Company)}});
    if (r.Rows.value(0).value(0).toLongLong() != 1)
        throw EDatabaseError(
            QStringLiteral("KORVA_COMPANY: user %1 may not use company %2").arg(settings.User).arg(settings.Company));
    return host;
}

// retorno FILE --banco BANK [--db FILE] [--create]
int retorno(const QStringList &args)
{
    QString file = defaultDbPath(), arquivo, banco;
    bool criar = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            file = args[++i];
        else if (args[i] == QLatin1String("--create"))
            criar = true;
        else if (args[i] == QLatin1String("--banco") && i + 1 < args.size())
            banco = args[++i];
        else if (arquivo.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            arquivo = args[i];
        else {
            std::fprintf(stderr, "korva-host retorno: unknown option %s\n", qPrintable(args[i]));
            return 2;
        }
    }
    if (arquivo.isEmpty() || banco.isEmpty()) {
        std::fprintf(stderr, "usage: korva-host retorno FILE --banco BANK [--db FILE] [--create]\n");
        return 2;
    }
    auto host = abreBase(file, criar);
    return ProcessaRetornoHost(*host, arquivo, banco);
}

// remessa --banco BANK --pagamento N [--dir DIR] [--yes] [--reenviar] [--db FILE] [--create]
int remessa(const QStringList &args)
{
    QString file = defaultDbPath(), banco, lote;
    bool sim = false, criar = false;
    OpcoesRemessa opcoes;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            file = args[++i];
        else if (args[i] == QLatin1String("--banco") && i + 1 < args.size())
            banco = args[++i];
        else if (args[i] == QLatin1String("--pagamento") && i + 1 < args.size())
            lote = args[++i];
        else if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            opcoes.Diretorio = args[++i];
        else if (args[i] == QLatin1String("--yes"))
            sim = true;
        else if (args[i] == QLatin1String("--reenviar"))
            opcoes.Reenviar = true;
        else if (args[i] == QLatin1String("--create"))
            criar = true;
        else {
            std::fprintf(stderr, "korva-host remessa: unknown option %s\n", qPrintable(args[i]));
            return 2;
        }
    }
    if (banco.isEmpty() || lote.isEmpty()) {
        std::fprintf(stderr,
                     "usage: korva-host remessa --banco BANK --pagamento N [--dir DIR] [--yes] [--reenviar] "
                     "[--db FILE] [--create]\n");
        return 2;
    }
    // The batch's key: a NUMBER(10) column.
    const std::optional<qint64> pagamento = NumeroInteiro(lote, 9'999'999'999);
    if (!pagamento) {
        std::fprintf(stderr, "korva-host remessa: --pagamento: '%s' is not a batch number\n",
                     qPrintable(lote.trimmed()));
        return 2;
    }
    dialogos->SemPerguntas(sim);
    auto host = abreBase(file, criar);
    return ProcessaRemessaHost(*host, banco, double(*pagamento), opcoes);
}

// titulos, cheques, bancos [--db FILE] [--create]: one window of the library.
int janela(const char *comando, const QStringList &args, const std::function<int(HostDatabase &)> &abre)
{
    QString file = defaultDbPath();
    bool criar = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size()) {
            file = args[++i];
        } else if (args[i] == QLatin1String("--create")) {
            criar = true;
        } else {
            std::fprintf(stderr, "korva-host %s: unknown option %s\n", comando, qPrintable(args[i]));
            return 2;
        }
    }
    auto host = abreBase(file, criar);
    // The window is on the screen: its user answers its boxes there.
    SetDialogService(nullptr);
    const int codigo = abre(*host);
    SetDialogService(dialogos);
    return codigo;
}

// boletos --modelo LAYOUT --primeiro N --titulos N,N [--yes] [--db FILE] [--create]
// duplicatas --modelo FORM (--notas N,N | --titulos N,N) [--yes] [--db FILE] [--create]
int impressao(const char *comando, const QStringList &args)
{
    const bool boletos = qstrcmp(comando, "boletos") == 0;
    const char *const uso = boletos
        ? "boletos --modelo LAYOUT --primeiro N --titulos N,N [--yes] [--db FILE] [--create]"
        : "duplicatas --modelo FORM (--notas N,N | --titulos N,N) [--yes] [--db FILE] [--create]";
    QString file = defaultDbPath();
    bool criar = false;
    OpcoesImpressao opcoes;
    QString primeiro;
    QStringList listas; // the list options given, in order
    QString lista;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            file = args[++i];
        else if (args[i] == QLatin1String("--create"))
            criar = true;
        else if (args[i] == QLatin1String("--yes"))
            opcoes.Confirma = true;
        else if (args[i] == QLatin1String("--modelo") && i + 1 < args.size())
            opcoes.Modelo = args[++i];
        else if (boletos && args[i] == QLatin1String("--primeiro") && i + 1 < args.size())
            primeiro = args[++i];
        else if ((args[i] == QLatin1String("--titulos") || (!boletos && args[i] == QLatin1String("--notas"))) &&
                 i + 1 < args.size()) {
            listas << args[i];
            lista = args[++i];
        } else {
            std::fprintf(stderr, "korva-host %s: unknown option %s\n", comando, qPrintable(args[i]));
            return 2;
        }
    }
    if (opcoes.Modelo.isEmpty() || listas.isEmpty() || (boletos && primeiro.isEmpty())) {
        std::fprintf(stderr, "usage: korva-host %s\n", uso);
        return 2;
    }
    // Each form prints one kind of list: the invoices' or the receivables'.
    const char *esperada = boletos ? "--titulos" : ListaDuplicatas(opcoes.Modelo);
    if (esperada && (listas.size() > 1 || listas[0] != QLatin1String(esperada))) {
        std::fprintf(stderr, "korva-host %s: %s prints the list of %s only (%s given)\n", comando,
                     qPrintable(opcoes.Modelo), esperada, qPrintable(listas.join(QStringLiteral(" and "))));
        return 2;
    }
    // Keys of NUMBER(10) columns.
    for (const QString &n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<qint64> v = NumeroInteiro(n, 9'999'999'999);
        if (!v) {
            std::fprintf(stderr, "korva-host %s: %s: '%s' is not %s number\n", comando, qPrintable(listas[0]),
                         qPrintable(n.trimmed()),
                         listas[0] == QLatin1String("--notas") ? "an invoice" : "a receivable");
            return 2;
        }
        opcoes.Numeros << *v;
    }
    if (opcoes.Numeros.isEmpty()) {
        std::fprintf(stderr, "usage: korva-host %s\n", uso);
        return 2;
    }
    if (boletos) {
        const std::optional<qint64> v = NumeroInteiro(primeiro, kMaiorNumeroBoleto);
        if (!v) {
            std::fprintf(stderr, "korva-host boletos: --primeiro: '%s' is not a boleto number (1 to %lld)\n",
                         qPrintable(primeiro.trimmed()), static_cast<long long>(kMaiorNumeroBoleto));
            return 2;
        }
        opcoes.Primeiro = *v;
    }
    // Without --yes the questions of the run are asked on the terminal.
    dialogos->SemPerguntas(opcoes.Confirma);
    auto host = abreBase(file, criar);
    return boletos ? ImprimeBoletosHost(*host, opcoes) : ImprimeDuplicatasHost(*host, opcoes);
}

} // namespace

int main(int argc, char **argv)
{
    // A widget application: the library's windows live in the host's process.
    // A terminal without a display still runs the batch commands; windows then stay offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A file-size limit makes the write fail with its cause instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    TerminalDialogs terminal(true);
    dialogos = &terminal;
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h") ||
        args[0] == QLatin1String("help")) {
        usage();
        return args.isEmpty() ? 2 : 0;
    }
    const QString cmd = args.takeFirst();
    try {
        if (cmd == QLatin1String("demo"))
            return demo(args);
        if (cmd == QLatin1String("retorno"))
            return retorno(args);
        if (cmd == QLatin1String("remessa"))
            return remessa(args);
        if (cmd == QLatin1String("boletos") || cmd == QLatin1String("duplicatas"))
            return impressao(qPrintable(cmd), args);
        if (cmd == QLatin1String("cheques"))
            return janela("cheques", args, AbreChequesHost);
        if (cmd == QLatin1String("titulos"))
            return janela("titulos", args,
                          [](HostDatabase &h) { return AbreJanelaHost(h, "titulos", "ex_titulo_pagar"); });
        if (cmd == QLatin1String("lotes")) {
            // --dir is this command's own; the rest are every window's.
            OpcoesRemessa opcoes;
            QStringList resto;
            for (int i = 0; i < args.size(); ++i) {
                if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
                    opcoes.Diretorio = args[++i];
                else
                    resto << args[i];
            }
            return janela("lotes", resto, [&opcoes](HostDatabase &h) { return AbreLotesHost(h, opcoes); });
        }
        if (cmd == QLatin1String("bancos"))
            return janela("bancos", args, [](HostDatabase &h) { return AbreJanelaHost(h, "bancos", "ex_banco"); });
        std::fprintf(stderr, "korva-host: unknown command %s (see korva-host --help)\n", qPrintable(cmd));
        return 2;
    } catch (const Exception &e) {
        std::fprintf(stderr, "korva-host: %s\n", e.what());
        return 1;
    } catch (const std::exception &e) {
        // Whatever else ends a command (memory refused) ends it with its message, not an abort.
        std::fprintf(stderr, "korva-host %s: %s\n", qPrintable(cmd), e.what());
        return 1;
    }
}
