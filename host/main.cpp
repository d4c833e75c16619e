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
#include "host_tela.h"
#include <QApplication>
#include <QHash>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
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
// Why the run has no display to show a window on (empty when it has one).
QString semTela;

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
        out += QStringLiteral("\n  %1%2").arg(QLatin1String(b.nome), -16).arg(QString::fromUtf8(b.descricao));
    return out;
}

// The demo batches, runs of consecutive numbers as ranges ("1001-1004, 1006").
QString lotesDemo()
{
    QStringList l;
    const std::vector<RemessaDemo> lotes = RemessasDemo();
    for (size_t i = 0; i < lotes.size();) {
        size_t j = i;
        while (j + 1 < lotes.size() && lotes[j + 1].lote == lotes[j].lote + 1)
            ++j;
        l << (j == i ? QString::number(lotes[i].lote) : QStringLiteral("%1-%2").arg(lotes[i].lote).arg(lotes[j].lote));
        i = j + 1;
    }
    return l.join(QStringLiteral(", "));
}

// One command: how it is called, and what it does (the lines under its call).
struct Comando {
    const char *nome;
    const char *uso;
    QString (*texto)();
};

const Comando comandos[] = {
    {"demo", "demo [--db ARQUIVO] [--fresh]",
     [] {
         return QStringLiteral("cria a base do host (estrutura e dados de demonstração) quando ela é nova, grava as\n"
                               "linhas de passagem e mostra o que ela contém; depois gera as remessas de demonstração\n"
                               "(lotes %1) e lê o retorno do lote 1003, numa cópia\n"
                               "da base na pasta demo-remessas/ ao lado dela. --fresh apaga a base antes.")
             .arg(lotesDemo());
     }},
    {"remessa", "remessa --banco BANCO --pagamento N [--dir PASTA] [--yes] [--reenviar] [--db ARQUIVO] [--create]",
     [] {
         return QStringLiteral("gera o arquivo de remessa de um lote (lotes de demonstração %1).\n"
                               "O banco e o leiaute do gerador devem ser os do lote; um lote já enviado é recusado,\n"
                               "salvo com --reenviar; --yes não pergunta nada no terminal; --dir grava o arquivo em\n"
                               "PASTA só nesta execução (a conta guarda a sua pasta, que só muda na janela do banco).\n"
                               "Sai com 0 só quando o arquivo foi conferido e o lote registrado como enviado. BANCO é\n"
                               "um de:%2")
             .arg(lotesDemo(), linhasBancos(BancosRemessa()));
     }},
    {"retorno", "retorno ARQUIVO --banco BANCO [--db ARQUIVO] [--create]",
     [] {
         return QStringLiteral("lê um arquivo de retorno do banco na janela de retorno do host e imprime as suas\n"
                               "linhas, cada ocorrência com a sua descrição; um arquivo de outro banco ou leiaute é\n"
                               "recusado sem nada ler. A baixa dos títulos é do host. BANCO é um de:%1")
             .arg(linhasBancos(BancosRetorno()));
     }},
    {"titulos", "titulos [--db ARQUIVO] [--create]",
     [] {
         return QStringLiteral("abre a janela de títulos a pagar (precisa de uma tela): o título, o seu detalhe\n"
                               "e a forma de pagamento de cada banco.");
     }},
    {"lotes", "lotes [--dir PASTA] [--db ARQUIVO] [--create]",
     [] {
         return QStringLiteral(
             "abre a janela de lotes de pagamento (precisa de uma tela): escolha a conta pagadora e a\n"
             "data de pagamento, marque os títulos em aberto cuja forma de pagamento é do banco\n"
             "da conta, crie o lote e envie-o pela remessa do seu banco (--dir como em remessa); uma\n"
             "forma de pagamento que já está num lote não é oferecida de novo. À mão: titulos (um\n"
             "título e a sua forma de pagamento), lotes, depois retorno com a resposta do banco.");
     }},
    {"cheques", "cheques [--db ARQUIVO] [--create]",
     [] {
         return QStringLiteral("abre a janela de impressão de cheques (precisa de uma tela); a configuração da\n"
                               "impressão escolhe a impressora (uma fila do CUPS) ou um arquivo PDF, que\n"
                               "KORVA_MATRIX_QUEUE e um caminho .pdf em KORVA_MATRIX_OUTPUT só preenchem;\n"
                               "KORVA_MATRIX_OUTPUT=preview mostra os formulários em vez de imprimir.");
     }},
    {"bancos", "bancos [--db ARQUIVO] [--create]",
     [] { return QStringLiteral("abre a lista de bancos e o cadastro de cada banco (precisa de uma tela)."); }},
    {"boletos", "boletos --modelo LEIAUTE --primeiro N --titulos N,N [--yes] [--db ARQUIVO] [--create]",
     [] {
         return QStringLiteral("imprime os boletos dos títulos a receber da lista (demonstração 9101-9105),\n"
                               "numerados a partir de N, na impressora matricial e marca-os; um título que já tem\n"
                               "número só é numerado de novo quando você confirma. Sai com 0 só quando a\n"
                               "impressora os recebeu e eles foram marcados. LEIAUTE é um de: %1.")
             .arg(ModelosBoletos());
     }},
    {"duplicatas", "duplicatas --modelo FORMULARIO (--notas N,N | --titulos N,N) [--yes] [--db ARQUIVO] [--create]",
     [] {
         return QStringLiteral("imprime as duplicatas das notas da lista (kastelmor, demonstração 9001-9003) ou dos\n"
                               "títulos a receber (telvora) e marca-as; FORMULARIO é um de: %1. --yes confirma a\n"
                               "configuração da impressão e aceita as respostas padrão.")
             .arg(ModelosDuplicatas());
     }},
};

const Comando *procuraComando(const QString &nome)
{
    for (const Comando &c : comandos)
        if (nome == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

// The description under a call, indented.
QString recuado(const QString &texto, int margem)
{
    QStringList l = texto.split(u'\n');
    for (QString &linha : l)
        if (!linha.isEmpty())
            linha.prepend(QString(margem, u' '));
    return l.join(u'\n');
}

QString rodapeAjuda()
{
    return QStringLiteral(
               "A base é ARQUIVO, senão $KORVA_DB, senão %1. Só demo, ou --create, cria\n"
               "uma base (estrutura e dados de demonstração) onde o arquivo falta ou está vazio; os outros\n"
               "comandos recusam um arquivo que falta ou está vazio.\n"
               "Ajustes pelo ambiente: KORVA_COMPANY (empresa padrão, 1), KORVA_LANGUAGE (1 português,\n"
               "2 espanhol, 3 inglês), KORVA_DB_PASSWORD (a senha entregue à biblioteca; nenhuma por padrão).")
        .arg(defaultDbPath());
}

const char *const usoGeral = "uso: korva-host COMANDO [OPÇÕES]\n"
                             "     korva-host COMANDO --help   a ajuda do comando\n";

void usage()
{
    QString t = QString::fromUtf8(usoGeral) + QStringLiteral("\ncomandos:\n");
    for (const Comando &c : comandos)
        t += QStringLiteral("  %1\n%2\n").arg(QLatin1String(c.uso), recuado(c.texto(), 6));
    t += QStringLiteral("  --help\n      este texto\n\n") + rodapeAjuda();
    ImprimeLinha(t);
}

void ajudaComando(const Comando &c)
{
    ImprimeLinha(QStringLiteral("uso: korva-host %1\n\n%2\n\n%3")
                     .arg(QLatin1String(c.uso), recuado(c.texto(), 2), rodapeAjuda()));
}

// korva-host without a command: what it takes, on the error output.
int semComando()
{
    QStringList nomes;
    for (const Comando &c : comandos)
        nomes << QLatin1String(c.nome);
    std::fprintf(stderr, "%scomandos: %s (veja korva-host --help)\n", usoGeral,
                 nomes.join(QStringLiteral(", ")).toLocal8Bit().constData());
    return 2;
}

int usoErrado(const char *comando)
{
    const Comando *c = procuraComando(QLatin1String(comando));
    std::fprintf(stderr, "uso: korva-host %s (veja korva-host %s --help)\n", c ? c->uso : comando, comando);
    return 2;
}

// A call the command does not take: what is wrong, then how it is called.
int erroDeUso(const char *comando, const QString &texto)
{
    ErroComando(comando, texto);
    return usoErrado(comando);
}

// A command's options as given: a value option takes the next argument, which must be
// there and be no option itself; a flag takes none.
struct Opcao {
    const char *nome;
    bool valor;
};

struct Argumentos {
    QHash<QString, QString> Valores;
    QStringList Dadas; // every option given, in order
    QStringList Posicionais;
    bool Ajuda = false;

    bool Tem(const char *nome) const { return Dadas.contains(QLatin1String(nome)); }
    QString Valor(const char *nome, const QString &padrao = {}) const
    {
        return Valores.value(QLatin1String(nome), padrao);
    }
};

// nullopt (after the message) when the arguments are not the command's; --help (or -h)
// anywhere asks for the command's help.
std::optional<Argumentos> leArgumentos(const char *comando, const QStringList &args, std::span<const Opcao> opcoes,
                                       int posicionais = 0)
{
    Argumentos a;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            a.Ajuda = true;
            return a;
        }
        if (!arg.startsWith(u'-') || arg == QLatin1String("-")) {
            if (a.Posicionais.size() >= posicionais) {
                erroDeUso(comando, QStringLiteral("argumento a mais: %1").arg(arg));
                return std::nullopt;
            }
            a.Posicionais << arg;
            continue;
        }
        const auto o =
            std::find_if(opcoes.begin(), opcoes.end(), [&](const Opcao &op) { return arg == QLatin1String(op.nome); });
        if (o == opcoes.end()) {
            erroDeUso(comando, QStringLiteral("opção desconhecida %1").arg(arg));
            return std::nullopt;
        }
        a.Dadas << arg;
        if (!o->valor)
            continue;
        if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--"))) {
            erroDeUso(comando, QStringLiteral("falta o valor de %1").arg(arg));
            return std::nullopt;
        }
        a.Valores.insert(arg, args[++i]);
    }
    return a;
}

QString cell(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("(vazio)");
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
    const QString contagem = QStringLiteral("select count(*) from korva.korva_session where name like '*BDE*%'");
    const qint64 escritas = host.Session()->Execute(contagem).Rows[0][0].toLongLong();
    KorvaLibrary lib;
    ImprimeLinha(QStringLiteral("\nBiblioteca: %1").arg(lib.Path()));
    lib.DBSync(host.Session().get());
    auto *dm = *static_cast<TDataModule_Library **>(lib.Export("DataModule_Library"));
    ImprimeLinha(QStringLiteral("Parâmetros da sessão %1 após o DBSync:").arg(dm->Database1->DatabaseName()));
    for (const QString &line : dm->Database1->Params->Lines()) {
        const bool secret =
            line.section(QLatin1Char('='), 0, 0).contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive);
        ImprimeLinha(QStringLiteral("  ") +
                     (secret ? line.section(QLatin1Char('='), 0, 0) + QStringLiteral("=********") : line));
    }
    static const char *const names[] = {"português", "espanhol", "inglês"};
    const int lang = dm->siLangDispatcher_Main->ActiveLanguage();
    ImprimeLinha(QStringLiteral("Idioma da interface: %1 (%2)")
                     .arg(lang)
                     .arg(QString::fromUtf8(lang >= 1 && lang <= 3 ? names[lang - 1] : "textos em português")));
    // The library deletes the rows it read inside the host's session; the deletion is kept
    // only by the host's own commit, and this command commits nothing.
    const qint64 restantes = host.Session()->Execute(contagem).Rows[0][0].toLongLong();
    ImprimeLinha(QStringLiteral("Linhas de passagem: %1 gravadas pelo host, %2 na sessão após o DBSync (a biblioteca "
                                "apagou as que leu; a exclusão só fica gravada com um commit do host)")
                     .arg(escritas)
                     .arg(restantes));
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
        ErroComando("demo", QStringLiteral("não foi possível copiar %1 para %2").arg(file, copia));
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
        opcoes.Comando = "demo";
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
            ErroComando("demo", QStringLiteral("nenhum arquivo registrado para o lote %1").arg(l.lote));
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
                      .arg(ValorEmReais(total), ValorEmReais(soma.Rows[0][0].toDouble()));
    }
    ImprimeLinha(QStringLiteral("\nArquivos de remessa:"));
    for (const QString &l : resumo)
        ImprimeLinha(l);
    const QString ret = HostDatabase::SchemaDir() + QStringLiteral("/../demo/retorno_bb_1003.ret");
    ImprimeLinha(QStringLiteral("\nRetorno %1 (brasil):").arg(QFileInfo(ret).absoluteFilePath()));
    return ProcessaRetornoHost(*host, QFileInfo(ret).absoluteFilePath(), QStringLiteral("brasil"));
}

constexpr Opcao opcoesBase[] = {{"--db", true}, {"--create", false}};

int demo(const Argumentos &a)
{
    const QString file = a.Valor("--db", defaultDbPath());
    if (a.Tem("--fresh"))
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto host = HostDatabase::Open(file, HostSettings::FromEnvironment(), true);
    ImprimeLinha(QStringLiteral("Base do host: %1 (%2)")
                     .arg(QFileInfo(file).absoluteFilePath(),
                          host->Created() ? QStringLiteral("criada a partir de %1").arg(HostDatabase::SchemaDir())
                                          : QStringLiteral("aberta")));
    host->WriteHandOver();
    auto s = host->Session();

    ImprimeLinha(QStringLiteral("\nTabelas:"));
    const SqlResult tables = s->Execute(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE 'KORVA%' ORDER BY name"));
    for (const auto &row : tables.Rows) {
        const QString name = row[0].toString();
        if (name == QLatin1String("KORVA$SEQUENCES"))
            continue;
        const SqlResult n = s->Execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name));
        ImprimeLinha(QStringLiteral("  %1 %2 linhas").arg(name.leftJustified(44, u'.')).arg(n.Rows[0][0].toLongLong()));
    }
    ImprimeLinha(
        QStringLiteral("\nEmpresa da sessão (KORVA.PKG_KORVA.GET_EMPRESA): %1")
            .arg(cell(s->Execute(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")).Rows[0][0])));
    const SqlResult emp = s->Execute(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE || '-' || UF CIDADE FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    for (const auto &row : emp.Rows)
        ImprimeLinha(
            QStringLiteral("  %1  %2  CNPJ %3  %4").arg(cell(row[0]), cell(row[1]), cell(row[2]), cell(row[3])));
    ImprimeLinha(QStringLiteral("\nLinhas de passagem (korva.korva_session):"));
    const SqlResult ho = s->Execute(
        QStringLiteral("select name, c_value from korva.korva_session where name like '*BDE*%' order by n_value"));
    for (const auto &row : ho.Rows) {
        const bool secret = row[0].toString().contains(QLatin1String("PASSWORD"));
        ImprimeLinha(
            QStringLiteral("  %1 = %2").arg(row[0].toString(), secret ? QStringLiteral("********") : cell(row[1])));
    }
    ImprimeLinha(QStringLiteral("\nRotinas armazenadas registradas: %1").arg(host->Routines()->Names().size()));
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
std::unique_ptr<HostDatabase> abreBase(const Argumentos &a)
{
    const QString file = a.Valor("--db", defaultDbPath());
    const bool criar = a.Tem("--create");
    const HostSettings settings = HostSettings::FromEnvironment();
    if (criar)
        QDir().mkpath(QFileInfo(file).absolutePath());
    auto host = criar ? HostDatabase::Open(file, settings, true) : HostDatabase::OpenExisting(file, settings);
    const SqlResult r = host->Session()->Execute(QStringLiteral("SELECT KORVA.PERMISSAO_EMPRESA(:E) FROM DUAL"),
                                                 {{QStringLiteral("E"), ftFloat, double(settings.Company)}});
    if (r.Rows.value(0).value(0).toLongLong() != 1)
        throw EDatabaseError(QStringLiteral("KORVA_COMPANY: o usuário %1 não pode usar a empresa %2")
                                 .arg(settings.User)
                                 .arg(settings.Company));
    return host;
}

int retorno(const Argumentos &a)
{
    if (a.Posicionais.isEmpty() || !a.Tem("--banco"))
        return usoErrado("retorno");
    if (!ProcuraBanco(BancosRetorno(), a.Valor("--banco")))
        return erroDeUso("retorno",
                         QStringLiteral("não há leitor de retorno para o banco '%1' (um de: %2)")
                             .arg(a.Valor("--banco"), NomesBancos(BancosRetorno(), ", ")));
    auto host = abreBase(a);
    return ProcessaRetornoHost(*host, a.Posicionais[0], a.Valor("--banco"));
}

int remessa(const Argumentos &a)
{
    if (!a.Tem("--banco") || !a.Tem("--pagamento"))
        return usoErrado("remessa");
    if (!ProcuraBanco(BancosRemessa(), a.Valor("--banco")))
        return erroDeUso("remessa",
                         QStringLiteral("não há gerador de remessa para o banco '%1' (um de: %2)")
                             .arg(a.Valor("--banco"), NomesBancos(BancosRemessa(), ", ")));
    OpcoesRemessa opcoes;
    opcoes.Diretorio = a.Valor("--dir");
    opcoes.Reenviar = a.Tem("--reenviar");
    // The batch's key: a NUMBER(10) column.
    const QString lote = a.Valor("--pagamento");
    const std::optional<qint64> pagamento = NumeroInteiro(lote, 9'999'999'999);
    if (!pagamento) {
        return erroDeUso("remessa", QStringLiteral("--pagamento: '%1' não é um número de lote").arg(lote.trimmed()));
    }
    dialogos->SemPerguntas(a.Tem("--yes"));
    auto host = abreBase(a);
    return ProcessaRemessaHost(*host, a.Valor("--banco"), double(*pagamento), opcoes);
}

// titulos, lotes, cheques, bancos: one window of the library. A window waits for its
// user, so without a display nothing is opened.
int janela(const char *comando, const Argumentos &a, const std::function<int(HostDatabase &)> &abre)
{
    // The display answered, yet Qt could not use it (its access refused): Qt went on offscreen.
    if (SemTelaNoAplicativo()) {
        ErroComando(comando, QStringLiteral("a janela precisa de uma tela: a tela não aceitou a conexão"));
        return 2;
    }
    auto host = abreBase(a);
    // The window is on the screen: its user answers its boxes there.
    SetDialogService(nullptr);
    const int codigo = abre(*host);
    SetDialogService(dialogos);
    return codigo;
}

int impressao(const char *comando, const Argumentos &a)
{
    const bool boletos = qstrcmp(comando, "boletos") == 0;
    OpcoesImpressao opcoes;
    opcoes.Confirma = a.Tem("--yes");
    opcoes.Modelo = a.Valor("--modelo");
    QStringList listas; // the list options given, in order
    for (const QString &o : a.Dadas)
        if (o == QLatin1String("--titulos") || o == QLatin1String("--notas"))
            listas << o;
    if (opcoes.Modelo.isEmpty() || listas.isEmpty() || (boletos && !a.Tem("--primeiro")))
        return usoErrado(comando);
    if (const QString erro = ModeloDesconhecido(boletos, opcoes.Modelo); !erro.isEmpty())
        return erroDeUso(comando, erro);
    // Each form prints one kind of list: the invoices' or the receivables'.
    const char *esperada = boletos ? "--titulos" : ListaDuplicatas(opcoes.Modelo);
    if (esperada && (listas.size() > 1 || listas[0] != QLatin1String(esperada))) {
        return erroDeUso(comando,
                         QStringLiteral("%1 imprime só a lista de %2 (dada: %3)")
                             .arg(opcoes.Modelo, QLatin1String(esperada), listas.join(QStringLiteral(" e "))));
    }
    // Keys of NUMBER(10) columns.
    const QString lista = a.Valor(qPrintable(listas.last()));
    for (const QString &n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<qint64> v = NumeroInteiro(n, 9'999'999'999);
        if (!v) {
            return erroDeUso(comando,
                             QStringLiteral("%1: '%2' não é número de %3")
                                 .arg(listas.last(), n.trimmed(),
                                      listas.last() == QLatin1String("--notas") ? QStringLiteral("nota")
                                                                                : QStringLiteral("título a receber")));
        }
        // A number given twice is printed once.
        if (!opcoes.Numeros.contains(*v))
            opcoes.Numeros << *v;
    }
    if (opcoes.Numeros.isEmpty())
        return usoErrado(comando);
    if (boletos) {
        const QString primeiro = a.Valor("--primeiro");
        const std::optional<qint64> v = NumeroInteiro(primeiro, kMaiorNumeroBoleto);
        if (!v) {
            return erroDeUso(comando,
                             QStringLiteral("--primeiro: '%1' não é número de boleto (de 1 a %2)")
                                 .arg(primeiro.trimmed())
                                 .arg(kMaiorNumeroBoleto));
        }
        opcoes.Primeiro = *v;
    }
    // Without --yes the questions of the run are asked on the terminal.
    dialogos->SemPerguntas(opcoes.Confirma);
    opcoes.SemTela = semTela;
    auto host = abreBase(a);
    return boletos ? ImprimeBoletosHost(*host, opcoes) : ImprimeDuplicatasHost(*host, opcoes);
}

// The options each command takes, and how many plain arguments.
struct Chamada {
    const char *nome;
    std::vector<Opcao> opcoes;
    int posicionais;
    std::function<int(const Argumentos &)> roda;
    bool janela; // a window of the library, which needs a display
};

std::vector<Opcao> comBase(std::initializer_list<Opcao> proprias)
{
    std::vector<Opcao> v(proprias);
    v.insert(v.end(), std::begin(opcoesBase), std::end(opcoesBase));
    return v;
}

std::vector<Chamada> chamadas()
{
    const auto abreTitulos = [](HostDatabase &h) { return AbreJanelaHost(h, "titulos", "ex_titulo_pagar"); };
    const auto abreBancos = [](HostDatabase &h) { return AbreJanelaHost(h, "bancos", "ex_banco"); };
    return {
        {"demo", {{"--db", true}, {"--fresh", false}}, 0, demo, false},
        {"remessa",
         comBase({{"--banco", true}, {"--pagamento", true}, {"--dir", true}, {"--yes", false}, {"--reenviar", false}}),
         0, remessa, false},
        {"retorno", comBase({{"--banco", true}}), 1, retorno, false},
        {"titulos", comBase({}), 0, [=](const Argumentos &a) { return janela("titulos", a, abreTitulos); }, true},
        {"lotes", comBase({{"--dir", true}}), 0,
         [](const Argumentos &a) {
             OpcoesRemessa opcoes;
             opcoes.Diretorio = a.Valor("--dir");
             return janela("lotes", a, [&opcoes](HostDatabase &h) { return AbreLotesHost(h, opcoes); });
         },
         true},
        {"cheques", comBase({}), 0, [](const Argumentos &a) { return janela("cheques", a, AbreChequesHost); }, true},
        {"bancos", comBase({}), 0, [=](const Argumentos &a) { return janela("bancos", a, abreBancos); }, true},
        {"boletos", comBase({{"--modelo", true}, {"--primeiro", true}, {"--titulos", true}, {"--yes", false}}), 0,
         [](const Argumentos &a) { return impressao("boletos", a); }, false},
        {"duplicatas", comBase({{"--modelo", true}, {"--notas", true}, {"--titulos", true}, {"--yes", false}}), 0,
         [](const Argumentos &a) { return impressao("duplicatas", a); }, false},
    };
}

// Qt warns on every start when XDG_RUNTIME_DIR is unset, then uses a folder of its own
// under the temporary path: that same folder is named here, made private first.
void pastaDeExecucao()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray pasta = QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(::getuid());
    ::mkdir(pasta.constData(), 0700);
    struct stat st {};
    if (::lstat(pasta.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 0777) == 0700)
        qputenv("XDG_RUNTIME_DIR", pasta);
}

// QApplication's arguments: the program's, then the platform chosen for the run. They live
// as long as the application.
std::vector<char *> argumentosQt(int argc, char **argv, const QByteArray &plataforma)
{
    static QByteArray opcao("-platform"), valor;
    valor = plataforma;
    std::vector<char *> v(argv, argv + argc);
    if (!plataforma.isEmpty()) {
        v.push_back(opcao.data());
        v.push_back(valor.data());
    }
    v.push_back(nullptr);
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    pastaDeExecucao();
    // A file-size limit makes the write fail with its cause instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The command line is read before Qt is started: which command it is decides the platform.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        return semComando();
    const QString cmd = args.takeFirst();
    const bool ajudaGeral =
        cmd == QLatin1String("--help") || cmd == QLatin1String("-h") || cmd == QLatin1String("help");
    const std::vector<Chamada> todas = chamadas();
    const auto c =
        std::find_if(todas.begin(), todas.end(), [&](const Chamada &x) { return cmd == QLatin1String(x.nome); });
    if (!ajudaGeral && c == todas.end()) {
        std::fprintf(stderr, "korva-host: comando desconhecido %s\n", cmd.toLocal8Bit().constData());
        return semComando();
    }
    std::optional<Argumentos> a;
    if (!ajudaGeral) {
        a = leArgumentos(c->nome, args, c->opcoes, c->posicionais);
        if (!a)
            return 2;
    }
    // Help and the terminal commands run on no display; a window needs one that answers,
    // and so does the printers' preview, shown where one does.
    const bool janela = !ajudaGeral && !a->Ajuda && c->janela;
    const bool visualiza = !ajudaGeral && !a->Ajuda &&
        (qstrcmp(c->nome, "boletos") == 0 || qstrcmp(c->nome, "duplicatas") == 0) &&
        SoVisualizacaoMatricial(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    EscolhaTela tela = EscolhePlataforma(janela || visualiza);
    if (janela && !tela.SemTela.isEmpty()) {
        ErroComando(c->nome, QStringLiteral("a janela precisa de uma tela: %1").arg(tela.SemTela));
        return 2;
    }
    std::vector<char *> argv2 = argumentosQt(argc, argv, tela.Plataforma);
    int argc2 = int(argv2.size()) - 1;
    std::optional<PlataformaEmInicio> inicio(std::in_place);
    // A widget application: the library's windows live in the host's process.
    QApplication app(argc2, argv2.data());
    inicio.reset();
    // Qt holds its own connection now: the check's may go without the display resetting.
    tela.Conexoes.Fecha();
    if (SemTelaNoAplicativo())
        semTela = !tela.SemTela.isEmpty() ? tela.SemTela
            : visualiza                   ? QStringLiteral("a tela não aceitou a conexão")
                                          : QStringLiteral("a execução não tem tela");
    TerminalDialogs terminal(true);
    dialogos = &terminal;
    if (ajudaGeral) {
        usage();
        return 0;
    }
    if (a->Ajuda) {
        ajudaComando(*procuraComando(cmd));
        return 0;
    }
    try {
        return c->roda(*a);
    } catch (const Exception &e) {
        std::fprintf(stderr, "korva-host %s: %s\n", c->nome, e.what());
        return 1;
    } catch (const std::exception &e) {
        // Whatever else ends a command (memory refused) ends it with its message, not an abort.
        std::fprintf(stderr, "korva-host %s: %s\n", c->nome, e.what());
        return 1;
    }
}
