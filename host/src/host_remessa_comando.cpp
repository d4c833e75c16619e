#include "host_remessa_comando.h"
#include "host_database.h"
#include "host_dialogos.h"
#include "host_saida.h"
#include "korva_library.h"
#include "korvafin/host_pagamento.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "platform/files/etapas.h"
#include "platform/files/publicacao.h"
#include "u_enviar_pagamento_banco.h"
#include <utility>
#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <cstdio>

namespace {
const BancoExportacao bancos[] = {
#define KORVA_REMESSA(key, exportacao, motor, descritor, banco, leiaute, demo, descricao)                              \
    {key, #exportacao, banco, leiaute, descricao},
#include "korvafin/bancos.inc"
};

const RemessaDemo demos[] = {
#define KORVA_REMESSA(key, exportacao, motor, descritor, banco, leiaute, demo, descricao) {key, demo},
#define KORVA_REMESSA_DEMO(key, demo) {key, demo},
#include "korvafin/bancos.inc"
};

// The command the run's messages are told under (remessa, lotes, demo).
const char *g_comando = "remessa";

void Erro(const QString &texto)
{
    ErroComando(g_comando, texto);
}

// Tells the run's messages under the command for as long as it lives.
struct ComandoDaRemessa {
    explicit ComandoDaRemessa(const char *c) : anterior(std::exchange(g_comando, c)) {}
    ~ComandoDaRemessa() { g_comando = anterior; }
    ComandoDaRemessa(const ComandoDaRemessa &) = delete;
    ComandoDaRemessa &operator=(const ComandoDaRemessa &) = delete;
    const char *anterior;
};

struct EstadoLote {
    bool Existe = false;
    QString Situacao, NomeArquivo, Leiaute;
    int CodigoBanco = 0;
    double ContaCorrente = 0;
    QString Empresa;
    bool EmpresaPermitida = false; // the session user may use the batch's company
};

EstadoLote LeLote(OracleSqliteConnection &s, double pagamento)
{
    const SqlResult r = s.Execute(
        QStringLiteral(
            "SELECT V.SITUACAO, V.NOME_ARQUIVO, V.CODIGO_BANCO, V.LEIAUTE_PAGFOR, V.SEQUENCIAL_CONTA_CORRENTE,"
            "       V.CODIGO_EMPRESA, KORVA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA)"
            "  FROM KORVA_FIN.V_PAGAMENTO_ELETRONICO V"
            " WHERE V.SEQUENCIAL_PAGAMENTO = :P"),
        {{QStringLiteral("P"), ftFloat, pagamento}});
    EstadoLote e;
    if (r.Rows.isEmpty())
        return e;
    const auto &l = r.Rows[0];
    e.Existe = true;
    e.Situacao = l[0].toString();
    e.NomeArquivo = l[1].toString();
    e.CodigoBanco = l[2].toInt();
    e.Leiaute = l[3].toString();
    e.ContaCorrente = l[4].toDouble();
    e.Empresa = l[5].toString();
    e.EmpresaPermitida = l[6].toLongLong() == 1;
    return e;
}

// The titles of a batch whose company the session user may not use, as "title (company)".
QStringList TitulosNaoPermitidos(OracleSqliteConnection &s, double pagamento)
{
    const SqlResult r = s.Execute(
        // A title paid by several methods has an item for each: it is named once.
        QStringLiteral("SELECT DISTINCT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.CODIGO_EMPRESA"
                       "  FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                       "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
                       " WHERE I.SEQUENCIAL_PAGAMENTO = :P AND KORVA.PERMISSAO_EMPRESA(T.CODIGO_EMPRESA) <> 1"
                       " ORDER BY T.SEQUENCIAL_TITULO_PAGAR"),
        {{QStringLiteral("P"), ftFloat, pagamento}});
    QStringList l;
    for (const auto &row : r.Rows)
        l << QStringLiteral("título %1 (%2) da empresa %3")
                 .arg(row[0].toString(), row[1].toString(), row[2].toString());
    return l;
}

QString Enviado(const EstadoLote &e, double pagamento)
{
    return QStringLiteral("o lote %1 já foi enviado (arquivo %2); --reenviar o gera de novo")
        .arg(pagamento, 0, 'f', 0)
        .arg(e.NomeArquivo.isEmpty() ? QStringLiteral("sem nome") : e.NomeArquivo);
}

// The bank's layout as the messages name it: an account without one says so.
QString Leiaute(const QString &leiaute)
{
    return leiaute.trimmed().isEmpty() ? QStringLiteral("sem leiaute") : leiaute;
}

// A to z in upper case, as the generators write the file's name.
QString MaiusculasAZ(QString s)
{
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return s;
}

// Whether the batch is recorded as sent (its own row, as the last commit left it) with the
// file of that path: its NOME_ARQUIVO is the file's name as the generators write it.
bool RegistradoCom(OracleSqliteConnection &s, double pagamento, const QString &caminho)
{
    if (caminho.isEmpty())
        return false;
    const SqlResult r = s.Execute(QStringLiteral("SELECT NOME_ARQUIVO FROM KORVA_FIN.PAGAMENTO_ELETRONICO "
                                                 "WHERE SEQUENCIAL_PAGAMENTO = :P AND SITUACAO = 'E'"),
                                  {{QStringLiteral("P"), ftFloat, pagamento}});
    return !r.Rows.isEmpty() && MaiusculasAZ(r.Rows[0][0].toString()) == QFileInfo(caminho).completeBaseName();
}
} // namespace

QStringList AcertaRemessasDeixadasHost(HostDatabase &host, double conta, const OpcoesRemessa &opcoes)
{
    const ComandoDaRemessa comando(opcoes.Comando);
    OracleSqliteConnection &s = *host.Session();
    QString dir = opcoes.Diretorio;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    if (dir.isEmpty()) {
        const SqlResult r = s.Execute(QStringLiteral("SELECT DIRETORIO_ARQUIVO_REMESSA FROM "
                                                     "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO "
                                                     "WHERE SEQUENCIAL_CONTA_CORRENTE = :C"),
                                      {{QStringLiteral("C"), ftFloat, conta}});
        dir = r.Rows.isEmpty() ? QString() : r.Rows[0][0].toString();
    }
    if (dir.isEmpty())
        return {};
    // The folder of a name joined to the directory, as the generators join them.
    return AcertaOcultos(QFileInfo(dir + QStringLiteral("X")).path(),
                         [&](qint64 lote, const QString &destino) { return RegistradoCom(s, double(lote), destino); });
}

std::span<const BancoExportacao> BancosRemessa()
{
    return bancos;
}

std::vector<RemessaDemo> RemessasDemo()
{
    std::vector<RemessaDemo> l;
    for (const RemessaDemo &d : demos)
        if (d.lote)
            l.push_back(d);
    std::sort(l.begin(), l.end(), [](const RemessaDemo &a, const RemessaDemo &b) { return a.lote < b.lote; });
    return l;
}

const char *ExportacaoRemessa(const QString &banco)
{
    return ProcuraExportacao(bancos, banco);
}

const BancoExportacao *GeradorDoLote(int codigoBanco, const QString &leiaute)
{
    const auto serve = [&](const BancoExportacao &b) { return !b.leiaute || leiaute == QLatin1String(b.leiaute); };
    for (const BancoExportacao &b : bancos)
        if (b.codigoBanco == codigoBanco && serve(b))
            return &b;
    for (const BancoExportacao &b : bancos)
        if (b.codigoBanco == 0 && b.leiaute && serve(b))
            return &b;
    return nullptr;
}

int ProcessaRemessaHost(HostDatabase &host, const QString &banco, double pagamento, const OpcoesRemessa &opcoes,
                        double *totalGerado, QString *arquivoEnviado)
{
    const ComandoDaRemessa comando(opcoes.Comando);
    const BancoExportacao *gerador = ProcuraBanco(bancos, banco);
    if (!gerador) {
        Erro(QStringLiteral("não há gerador de remessa para o banco '%1' (um de: %2)")
                 .arg(banco, NomesBancos(bancos, ", ")));
        return 2;
    }
    OracleSqliteConnection &s = *host.Session();
    const EstadoLote lote = LeLote(s, pagamento);
    if (!lote.Existe) {
        Erro(QStringLiteral("o lote %1 não existe em %2").arg(pagamento, 0, 'f', 0).arg(host.File()));
        return 1;
    }
    if ((gerador->codigoBanco != 0 && lote.CodigoBanco != gerador->codigoBanco) ||
        (gerador->leiaute && lote.Leiaute != QLatin1String(gerador->leiaute))) {
        Erro(QStringLiteral("o lote %1 é do banco %2 (%3); o gerador %4 escreve %5 (%6)")
                 .arg(pagamento, 0, 'f', 0)
                 .arg(lote.CodigoBanco)
                 .arg(Leiaute(lote.Leiaute), QLatin1String(gerador->nome))
                 .arg(gerador->codigoBanco ? QStringLiteral("o banco %1").arg(gerador->codigoBanco)
                                           : QStringLiteral("qualquer banco"))
                 .arg(gerador->leiaute ? QLatin1String(gerador->leiaute) : QStringLiteral("qualquer leiaute")));
        return 2;
    }
    // Only the companies the user may use: the batch's, and those of its titles.
    if (!lote.EmpresaPermitida) {
        Erro(QStringLiteral("o lote %1 é da empresa %2, que o usuário %3 não pode usar; nada foi enviado")
                 .arg(pagamento, 0, 'f', 0)
                 .arg(lote.Empresa, host.Settings().User));
        return 1;
    }
    if (const QStringList outros = TitulosNaoPermitidos(s, pagamento); !outros.isEmpty()) {
        Erro(QStringLiteral("o lote %1 tem %2, que o usuário %3 não pode usar; nada foi enviado")
                 .arg(pagamento, 0, 'f', 0)
                 .arg(outros.join(QStringLiteral(", ")), host.Settings().User));
        return 1;
    }
    Etapa("remessa.inicio");
    // A run killed on the way left its file hidden: named now if its batch was recorded.
    for (const QString &l : AcertaRemessasDeixadasHost(host, lote.ContaCorrente, opcoes))
        ImprimeLinha(l);
    if (lote.Situacao == u"E" && !opcoes.Reenviar) {
        Erro(Enviado(lote, pagamento));
        return 1;
    }
    ImprimeLinha(QStringLiteral("Lote %1: banco %2, %3, situação %4")
                     .arg(pagamento, 0, 'f', 0)
                     .arg(lote.CodigoBanco)
                     .arg(Leiaute(lote.Leiaute), lote.Situacao));
    std::fflush(stdout);

    KorvaLibrary lib;
    host.HandOver([&] { lib.DBSync(host.Session().get()); });
    // From here to the commit this run holds the database's write lock: a second run on
    // the same batch waits, then finds it sent.
    s.Execute(QStringLiteral("UPDATE KORVA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = SITUACAO "
                             "WHERE SEQUENCIAL_PAGAMENTO = :P"),
              {{QStringLiteral("P"), ftFloat, pagamento}});
    Etapa("remessa.lote");
    const EstadoLote agora = LeLote(s, pagamento);
    if (agora.Situacao == u"E" && !opcoes.Reenviar) {
        s.Rollback();
        Erro(Enviado(agora, pagamento));
        return 1;
    }
    // The generators expect an empty problem log: what an earlier run left is gone.
    s.Execute(QStringLiteral("DELETE FROM KORVA_FIN.LOG_REMESSA_PAGFOR"));

    EnvioPagamento envio(host.Session().get(), pagamento);
    TF_Enviar_Pagamento_Banco *janela = envio.F_Enviar_Pagamento_Banco;
    if (!opcoes.Diretorio.isEmpty() && !janela->Q_Parametro->IsEmpty()) {
        // This run's folder only: the window shows it to the generator, the account keeps
        // its own (it changes only in the bank's window).
        QString d = opcoes.Diretorio;
        if (!d.endsWith(QLatin1Char('/')))
            d += QLatin1Char('/');
        TQuery *p = janela->Q_Parametro;
        p->Edit();
        p->FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"))->SetAsString(d);
        p->Post();
    }
    const TF_Enviar_Pagamento_Banco_Senha *senha = envio.F_Enviar_Pagamento_Banco_Senha;
    // The run is judged by its own batch as its commit left it and by the file it put in the
    // folder, never by what other runs change meanwhile (the account's counter moves with
    // every batch of the account). What it did not write is never its to remove: a file it
    // wrote but did not name went with the run, and one it named belongs to a recorded batch.
    QString falha;
    try {
        lib.Function<void (*)(TF_Enviar_Pagamento_Banco **, TF_Enviar_Pagamento_Banco_Senha *)>(gerador->exportacao)(
            &janela, envio.F_Enviar_Pagamento_Banco_Senha);
    } catch (const EAbort &) {
        // the run showed its message and was cancelled
    } catch (const Exception &e) {
        falha = e.Message.isEmpty() ? QStringLiteral("a remessa falhou") : e.Message;
    }
    Etapa("remessa.fim");
    const QString arquivo = senha->ArquivoEnviado;
    if (!RegistradoCom(s, pagamento, arquivo)) {
        s.Rollback();
        if (!falha.isEmpty())
            Erro(falha);
        Erro(QStringLiteral("lote %1: nada foi registrado").arg(pagamento, 0, 'f', 0));
        return 1;
    }
    try {
        s.Commit();
    } catch (const Exception &e) {
        // The recording was committed by the run itself, before its file had its name.
        Erro(e.Message);
    }
    if (!falha.isEmpty())
        Erro(falha);
    if (arquivoEnviado)
        *arquivoEnviado = arquivo;
    // Banco do Brasil's layout adds nothing up: its zeros are no total of the file.
    if (senha->ValorTotalGerado == 0 && senha->ValorTotalEsperado == 0)
        ImprimeLinha(QStringLiteral("Total não conferido: este leiaute não soma os valores dos pagamentos"));
    else
        ImprimeLinha(QStringLiteral("Total gerado %1, esperado %2")
                         .arg(ValorEmReais(senha->ValorTotalGerado), ValorEmReais(senha->ValorTotalEsperado)));
    if (totalGerado)
        *totalGerado = senha->ValorTotalGerado;
    return 0;
}
