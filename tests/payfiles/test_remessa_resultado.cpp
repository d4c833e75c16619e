// A remittance run reports through its result and asks through the questions it is handed:
// the runs themselves on the embedded host database (no box may open while they run), and
// the frame showing a result as the user sees it.
#include "fixture/raises.h"
#include "fixture/scripted_dialogs.h"
#include "fixture/sessao_remessa.h"
#include "relatorio_problemas.h"
#include "u_enviar_pagamento_banco.h"
#include "payfiles/remessa_cnab240.h"
#include "payfiles/remessa_janela.h"
#include "payfiles/remessa_posicional.h"
#include "payfiles/u_gerapagamentoeletronicobradesco.h"
#include "payfiles/u_gerapagamentoeletronicocnab240.h"
#include "payfiles/u_gerapagamentoeletronicounibanco.h"
#include "platform/exceptions.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {
using Tipo = TResultadoRemessa::Tipo;
using Motor = void (*)(TF_Enviar_Pagamento_Banco *, TF_Enviar_Pagamento_Banco_Senha *, TPerguntasRemessa &,
                       TExecucaoRemessa &);

void Bradesco500(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S, TPerguntasRemessa &p,
                 TExecucaoRemessa &run)
{
    ExecutaRemessaPosicional(DescricaoRemessaBradesco500(), F, S, p, run);
}
void Unibanco320(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S, TPerguntasRemessa &p,
                 TExecucaoRemessa &run)
{
    ExecutaRemessaPosicional(DescricaoRemessaUnibanco320(), F, S, p, run);
}
void Cnab240(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S, TPerguntasRemessa &p,
             TExecucaoRemessa &run)
{
    ExecutaRemessa240(DescricaoRemessaCnab240(), F, S, p, run);
}

// The user's side of the questions: each path asked, answered as the test says.
class Perguntas : public TPerguntasRemessa {
public:
    std::function<std::optional<QString>(const QString &)> Responde;
    QStringList Perguntados;
    std::optional<QString> OutroArquivo(const QString &caminho) override
    {
        Perguntados << caminho;
        return Responde ? Responde(caminho) : std::nullopt;
    }
};

// A message as the result holds it, "E: " for an error box, "I: " for information.
QStringList Mensagens(const TResultadoRemessa &r)
{
    QStringList l;
    for (const TResultadoRemessa::Mensagem &m : r.Mensagens)
        l << (m.Caixa == Tipo::Erro ? QStringLiteral("E: ") : QStringLiteral("I: ")) + m.Texto;
    return l;
}

class ResultadoRemessa : public ::testing::Test {
protected:
    void TearDown() override
    {
        run.reset();
        envio.reset();
    }
    void Sql(const QString &sql) { sessao.Session->Execute(sql); }
    void Abre(int lote)
    {
        run.reset();
        envio.reset();
        envio = std::make_unique<EnvioPagamento>(sessao.Session.get(), lote);
        run = std::make_unique<TExecucaoRemessa>();
    }
    // The run alone, as the frame makes it; no box may open while it runs.
    void Executa(Motor motor, int lote)
    {
        Abre(lote);
        ScriptedDialogs dialogs;
        motor(envio->F_Enviar_Pagamento_Banco, envio->F_Enviar_Pagamento_Banco_Senha, perguntas, *run);
        EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Calls.front().Text.toStdString();
        EXPECT_TRUE(dialogs.ModalForms.isEmpty()) << dialogs.ModalForms.join(u',').toStdString();
    }
    QStringList Pasta() const { return QDir(sessao.Dir).entryList(QDir::Files | QDir::Hidden); }
    void CriaArquivo(const QString &nome, const QByteArray &bytes)
    {
        QFile f(sessao.Dir + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    int LinhasNoLog() const
    {
        return sessao.Session->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.LOG_REMESSA_PAGFOR"))
            .Rows[0][0]
            .toInt();
    }

    SessaoRemessa sessao{QDateTime(QDate(2026, 12, 15), QTime(10, 30, 5))};
    std::unique_ptr<EnvioPagamento> envio;
    std::unique_ptr<TExecucaoRemessa> run;
    Perguntas perguntas;
};
} // namespace

namespace {
// A run's end: what the user typed before it, what its result holds afterwards.
struct CasoResultado {
    const char *Nome;
    Motor Executa;
    int Lote, Conta;
    std::vector<const char *> Antes;
    std::vector<const char *> Mensagens; // "I: " or "E: " and the text; %DIR% the directory
    bool Relatorio, Cancelada, Enviado;
};

const CasoResultado kCasos[] = {
    {"Bradesco_500_sent", &Bradesco500, 1001, 1, {}, {"I: Arquivo %DIR%PG151200.REM gerado !"}, false, false, true},
    {"CNAB_240_sent", &Cnab240, 1006, 6, {}, {"I: Arquivo %DIR%PG151200.REM gerado !"}, false, false, true},
    {"refused_by_the_checks",
     &Bradesco500,
     1001,
     1,
     {"UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('2026-12-01','YYYY-MM-DD') "
      "WHERE SEQUENCIAL_TITULO_PAGAR = 5001"},
     {"I: Envio do arquivo cancelado !"},
     true,
     true,
     false},
    {"refused_by_the_verification",
     &Bradesco500,
     1001,
     1,
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CONTA_CORRENTE_FORNECEDOR = '12345678901234' "
      "WHERE SEQUENCIAL_TITULO_PAGAR = 5001"},
     {"I: Arquivo com erro na linha 2 (Tamanho inválido).\rTente gerá-lo novamente!"},
     false,
     false,
     false},
    {"refused_by_the_verification_two_faults_in_their_order",
     &Unibanco320,
     1008,
     8,
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '08' WHERE SEQUENCIAL_TITULO_PAGAR = 5081"},
     {"I: Faltando linhas no arquivo, tente gerá-lo novamente!",
      "I: O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!"},
     false,
     false,
     false},
    {"no_directory",
     &Cnab240,
     1006,
     6,
     {"UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '   '"},
     {"E: É necessário parametrizar o diretório do arquivo de remessa!"},
     false,
     true,
     false},
    {"the_setting_of_taxpayer_numbers_unread",
     &Unibanco320,
     1008,
     8,
     {"UPDATE KORVA.CONFIG_KORVA SET VALIDAR_CNPJ_CPF = NULL"},
     {"E: A configuração \"validar_cnpj_cpf\" (KORVA.CONFIG_KORVA) não está preenchida com um número: informe 1 "
      "para validar CNPJ/CPF ou 0 para não validar!"},
     false,
     true,
     false},
    {"CNAB_240_batch_without_lotes",
     &Cnab240,
     1039,
     6,
     {"INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
      "NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) VALUES (1039, 1, 6, 46, TO_DATE('2026-12-17','YYYY-MM-DD'), 'A')"},
     {"I: Envio do arquivo cancelado !"},
     false,
     true,
     false},
};

class ResultadoDaRemessa : public ResultadoRemessa, public ::testing::WithParamInterface<CasoResultado> {};
} // namespace

TEST_P(ResultadoDaRemessa, HoldsWhatTheRunTellsInOrderAndHowItEnded)
{
    const CasoResultado &c = GetParam();
    // An existing file of the name the run would make: a run that ends before the name asks nothing.
    const bool antesDoNome = c.Cancelada;
    if (antesDoNome)
        CriaArquivo(QStringLiteral("PG151200.REM"), "antigo");
    for (const char *s : c.Antes)
        Sql(QString::fromUtf8(s));
    Executa(c.Executa, c.Lote);
    const TResultadoRemessa &r = run->Resultado;
    QStringList esperadas;
    for (const char *m : c.Mensagens)
        esperadas << QString::fromUtf8(m).replace(QStringLiteral("%DIR%"), sessao.Dir);
    EXPECT_EQ(Mensagens(r), esperadas);
    EXPECT_EQ(r.RelatorioProblemas, c.Relatorio);
    EXPECT_EQ(r.Cancelada, c.Cancelada);
    EXPECT_TRUE(perguntas.Perguntados.isEmpty()) << perguntas.Perguntados.join(u',').toStdString();
    // Sent: written, recorded and under its name before the result is shown; otherwise
    // nothing recorded and nothing new in the folder.
    EXPECT_EQ(run->ArqRemessa.Publicado(), c.Enviado);
    if (c.Enviado) {
        EXPECT_EQ(sessao.Situacao(c.Lote), u"E/PG151200");
        EXPECT_EQ(sessao.Sequencia(c.Conta), 1);
        EXPECT_EQ(Pasta(), QStringList{QStringLiteral("PG151200.REM")});
        EXPECT_FALSE(sessao.Linhas(QStringLiteral("PG151200.REM")).isEmpty());
    } else {
        EXPECT_TRUE(sessao.NadaRegistrado(c.Lote, c.Conta));
        EXPECT_EQ(Pasta(), antesDoNome ? QStringList{QStringLiteral("PG151200.REM")} : QStringList());
        if (antesDoNome) {
            EXPECT_EQ(sessao.Bytes(QStringLiteral("PG151200.REM")), "antigo");
        }
    }
    EXPECT_EQ(LinhasNoLog() > 0, c.Relatorio);
}

INSTANTIATE_TEST_SUITE_P(Casos, ResultadoDaRemessa, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoResultado> &i) { return std::string(i.param.Nome); });

namespace {
class PerguntaDaRemessa : public ResultadoRemessa, public ::testing::WithParamInterface<Motor> {};
} // namespace

// The file name is asked only when the file exists, after the checks passed and before any
// file is made; what the user chose is created, recorded and told.
TEST_P(PerguntaDaRemessa, AnExistingFileIsAskedForAfterTheChecksAndBeforeAnyFile)
{
    const Motor motor = GetParam();
    const int lote = motor == &Cnab240 ? 1006 : 1001;
    const QString dir = sessao.Dir;
    CriaArquivo(QStringLiteral("PG151200.REM"), "antigo");
    CriaArquivo(QStringLiteral("OUTRO.REM"), "outro");
    QStringList pastaAoPerguntar, situacaoAoPerguntar;
    QList<int> logAoPerguntar;
    QStringList respostas{dir + QStringLiteral("outro.rem"), dir + QStringLiteral("livre.rem")};
    perguntas.Responde = [&](const QString &) -> std::optional<QString> {
        pastaAoPerguntar << Pasta().join(u',');
        situacaoAoPerguntar << sessao.Situacao(lote);
        logAoPerguntar << LinhasNoLog();
        return respostas.takeFirst();
    };
    Executa(motor, lote);
    // Asked for the built name, then for the chosen one as typed, whose upper-case file exists.
    EXPECT_EQ(perguntas.Perguntados,
              (QStringList{dir + QStringLiteral("PG151200.REM"), dir + QStringLiteral("outro.rem")}));
    // Each time: only the two old files in the folder, nothing recorded, the checks done.
    EXPECT_EQ(pastaAoPerguntar,
              (QStringList{QStringLiteral("OUTRO.REM,PG151200.REM"), QStringLiteral("OUTRO.REM,PG151200.REM")}));
    EXPECT_EQ(situacaoAoPerguntar, (QStringList{QStringLiteral("A/-"), QStringLiteral("A/-")}));
    EXPECT_EQ(logAoPerguntar, (QList<int>{0, 0}));
    EXPECT_EQ(Mensagens(run->Resultado),
              QStringList{QStringLiteral("I: Arquivo ") + dir + QStringLiteral("LIVRE.REM gerado !")});
    EXPECT_FALSE(run->Resultado.Cancelada);
    EXPECT_EQ(sessao.Situacao(lote), u"E/livre");
    EXPECT_EQ(Pasta(),
              (QStringList{QStringLiteral("LIVRE.REM"), QStringLiteral("OUTRO.REM"), QStringLiteral("PG151200.REM")}));
    EXPECT_EQ(sessao.Bytes(QStringLiteral("PG151200.REM")), "antigo");
    EXPECT_EQ(sessao.Bytes(QStringLiteral("OUTRO.REM")), "outro");
}

TEST_P(PerguntaDaRemessa, ACancelledChoiceEndsTheRunSilentlyWritingNothing)
{
    const Motor motor = GetParam();
    const int lote = motor == &Cnab240 ? 1006 : 1001;
    const int conta = motor == &Cnab240 ? 6 : 1;
    CriaArquivo(QStringLiteral("PG151200.REM"), "antigo");
    Executa(motor, lote);
    EXPECT_EQ(perguntas.Perguntados, QStringList{sessao.Dir + QStringLiteral("PG151200.REM")});
    EXPECT_TRUE(run->Resultado.Mensagens.isEmpty());
    EXPECT_TRUE(run->Resultado.Cancelada);
    EXPECT_FALSE(run->Resultado.RelatorioProblemas);
    EXPECT_FALSE(run->ArqRemessa.IsOpen());
    EXPECT_EQ(Pasta(), QStringList{QStringLiteral("PG151200.REM")});
    EXPECT_EQ(sessao.Bytes(QStringLiteral("PG151200.REM")), "antigo");
    EXPECT_TRUE(sessao.NadaRegistrado(lote, conta));
}

INSTANTIATE_TEST_SUITE_P(Motores, PerguntaDaRemessa, ::testing::Values(&Bradesco500, &Cnab240),
                         [](const ::testing::TestParamInfo<Motor> &i) {
                             return std::string(i.param == &Cnab240 ? "CNAB_240" : "Bradesco_500");
                         });

// A failure that reaches the host leaves the run with what it had told so far, and the file
// it refused is still held out of sight until the run goes, so the frame shows the messages
// first, as they happened.
TEST_F(ResultadoRemessa, AFailureLeavesTheRunWithWhatItToldAndTheRefusedFileStillHeld)
{
    Sql(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CONTA_CORRENTE_FORNECEDOR = '45A78' "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = 5081"));
    EXPECT_TRUE(Raises<EConvertError>([&] { Executa(&Unibanco320, 1008); }, "45A78"));
    EXPECT_EQ(Mensagens(run->Resultado),
              (QStringList{QStringLiteral("I: Problemas com o registro Trailler(linha 1)! Tente gerá-lo novamente!"),
                           QStringLiteral("I: A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere "
                                          "com a quantidade gerada!"),
                           QStringLiteral("I: O Valor Total a Pagar não confere com a soma \rdos valores de "
                                          "pagamento de cada título!")}));
    EXPECT_FALSE(run->Resultado.Cancelada);
    EXPECT_EQ(run->ErroValidacao, 1);
    // The header line written before the failure, out of sight.
    QIODevice &escrito = run->ArqRemessa.Conteudo();
    escrito.seek(0);
    EXPECT_EQ(escrito.readAll().count('\n'), 1);
    EXPECT_EQ(Pasta(), QStringList());
    run.reset();
    EXPECT_EQ(Pasta(), QStringList());
    EXPECT_TRUE(sessao.NadaRegistrado(1008, 8));
}

// The frame shows a result as the user sees it: the problem report first, then every message
// in its box with an OK button, in order; then the failure goes on, or the silent abort.
TEST_F(ResultadoRemessa, TheFrameShowsTheResultInOrderThenEndsAsTheRunDid)
{
    Abre(1001);
    Sql(QStringLiteral("INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR VALUES (5001, 1, 'de outra execução')"));
    TF_Enviar_Pagamento_Banco *F = envio->F_Enviar_Pagamento_Banco;
    {
        TResultadoRemessa r;
        r.RelatorioProblemas = true;
        r.Cancela(QStringLiteral("Envio do arquivo cancelado !"), Tipo::Informacao);
        ScriptedDialogs dialogs;
        QStringList linhas, vistoAoRelatorio;
        CapturaRelatorioProblemas(dialogs, linhas);
        dialogs.AoMostrar = [&](const QString &t) {
            vistoAoRelatorio << (dialogs.ModalForms.isEmpty() ? "antes: " : "depois: ") + t;
        };
        EXPECT_THROW(ConcluiRemessa(F, r), EAbort);
        EXPECT_EQ(linhas, QStringList{QStringLiteral("5001: de outra execução")});
        EXPECT_EQ(vistoAoRelatorio, QStringList{QStringLiteral("depois: Envio do arquivo cancelado !")});
        ASSERT_EQ(dialogs.Calls.size(), 1u);
        EXPECT_EQ(dialogs.Calls[0].Type, mtInformation);
        EXPECT_EQ(dialogs.Calls[0].Buttons, mbOK);
    }
    {
        TResultadoRemessa r;
        r.Informa(QStringLiteral("primeira"));
        r.Informa(QStringLiteral("segunda"));
        ScriptedDialogs dialogs;
        ConcluiRemessa(F, r);
        ASSERT_EQ(dialogs.Calls.size(), 2u);
        EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda")}));
        for (const ScriptedDialogs::Call &call : dialogs.Calls) {
            EXPECT_EQ(call.Type, mtInformation);
            EXPECT_EQ(call.Buttons, mbOK);
        }
        EXPECT_TRUE(dialogs.ModalForms.isEmpty());
    }
    {
        TResultadoRemessa r;
        r.Cancela(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"), Tipo::Erro);
        ScriptedDialogs dialogs;
        EXPECT_THROW(ConcluiRemessa(F, r), EAbort);
        ASSERT_EQ(dialogs.Calls.size(), 1u);
        EXPECT_EQ(dialogs.Calls[0].Type, mtError);
        EXPECT_EQ(dialogs.Calls[0].Buttons, mbOK);
    }
    {
        // A failure after a message: the message, then the failure itself, even for a
        // result that was to be cancelled.
        TResultadoRemessa r;
        r.Informa(QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!"));
        r.Cancela();
        ScriptedDialogs dialogs;
        EXPECT_TRUE(Raises<EInOutError>(
            [&] { ConcluiRemessa(F, r, std::make_exception_ptr(EInOutError(QStringLiteral("disco cheio")))); },
            "disco cheio"));
        EXPECT_EQ(dialogs.Messages(),
                  QStringList{QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!")});
    }
}

namespace {
// The scripted dialogs, keeping the file name each file dialog was opened on.
class DialogosArquivo : public ScriptedDialogs {
public:
    QStringList AbertosEm;
    TDialogAnswer Ask(const TDialogRequest &r) override
    {
        if (r.Kind == TDialogKind::OpenFile || r.Kind == TDialogKind::SaveFile)
            AbertosEm << r.Value;
        return ScriptedDialogs::Ask(r);
    }
};
} // namespace

// The confirmation window's question: the warning, then its file dialog on the path.
TEST_F(ResultadoRemessa, TheWindowsQuestionWarnsThenOpensTheDialogOnThePath)
{
    Abre(1001);
    TPerguntasJanelaRemessa janela(envio->F_Enviar_Pagamento_Banco_Senha);
    const QString caminho = sessao.Dir + QStringLiteral("PG151200.REM");
    {
        DialogosArquivo dialogs;
        dialogs.Answer(mrOk, sessao.Dir + QStringLiteral("outro.rem"));
        EXPECT_EQ(janela.OutroArquivo(caminho), std::optional<QString>(sessao.Dir + QStringLiteral("outro.rem")));
        ASSERT_EQ(dialogs.Calls.size(), 2u);
        EXPECT_EQ(dialogs.Calls[0].Kind, TDialogKind::Message);
        EXPECT_EQ(dialogs.Calls[0].Text,
                  QStringLiteral("O arquivo ") + caminho +
                      QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"));
        EXPECT_EQ(dialogs.Calls[0].Type, mtWarning);
        EXPECT_EQ(dialogs.Calls[0].Buttons, mbOK);
        // A new name is asked for: the dialog saves, it does not open an existing file.
        EXPECT_EQ(dialogs.Calls[1].Kind, TDialogKind::SaveFile);
        EXPECT_EQ(dialogs.AbertosEm, QStringList{caminho});
    }
    {
        DialogosArquivo dialogs;
        dialogs.Answer(mrCancel);
        EXPECT_EQ(janela.OutroArquivo(caminho), std::nullopt);
        ASSERT_EQ(dialogs.Calls.size(), 2u);
        EXPECT_EQ(dialogs.Calls[0].Type, mtWarning);
        EXPECT_EQ(dialogs.AbertosEm, QStringList{caminho});
    }
}
