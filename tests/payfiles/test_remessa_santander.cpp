// Santander CNAB 240: the demo batches 1025-1029 (one family of records each) through the
// export against golden files written by hand from the layout tables, their trailers by
// the independent reader, the checks and the refusals, and the records' rules on rows.
#include "core/u_funcoes.h"
#include "fixture/scripted_dialogs.h"
#include "remessa_teste.h"
#include "korvafin/exports.h"
#include "maprow.h"
#include "payfiles/u_gerapagamentoeletronicosantander.h"
#include "platform/exceptions.h"
#include "relatorio_problemas.h"
#include "trailer_reader.h"
#include "u_enviar_pagamento_banco.h"
#include <QDir>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>

namespace {
using remessa_teste::kHoje;
using remessa_teste::kPagamento;
const int kConta = 13;
const QString kCancelado = QStringLiteral("Envio do arquivo cancelado !");

// The lote's sum is the rows' gross values: A 120-134, I 113-127, J 153-167, O 108-122,
// N 096-110 (the I of the demo has no additions or deductions).
const TrailerReader::Leiaute kLeiaute{
    .Soma = {24, 18},
    .Valores = {{"A", {120, 15}}, {"I", {113, 15}}, {"J", {153, 15}}, {"O", {108, 15}}, {"N", {96, 15}}},
};

class RemessaSantander : public TesteRemessa<ex_gera_pagamento_eletronico_santander> {};

QString Nome(int n)
{
    return QStringLiteral("PG1512%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

TEST_F(RemessaSantander, EachFamilyOfRecordsGivesItsGoldenFileAndIsRecorded)
{
    struct Caso {
        int Lote;
        const char *Golden;
        double Total;
        int Linhas, Controle;
        QStringList Segmentos; // of every lote, joined
    };
    // Sent one after the other on the same payment date: the file number goes up.
    const Caso casos[] = {
        {1025, "santander240_creditos.txt", 10681.50, 17, 8, {"A B A B", "A B A B", "I"}},
        {1026, "santander240_boletos.txt", 1645.00, 10, 6, {"J J52", "J J52"}},
        {1027, "santander240_contas.txt", 501.77, 6, 4, {"O O"}},
        {1028, "santander240_tributos.txt", 12218.61, 18, 10, {"N B", "N B", "N B", "N B"}},
        {1029, "santander240_veiculos.txt", 2010.65, 14, 8, {"N B", "N B", "N B"}},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Golden);
        const QString nome = Nome(n);
        ScriptedDialogs dialogs;
        Run(c.Lote);
        const QByteArray escrito = sessao.Bytes(nome + QStringLiteral(".TXT"));
        ExpectSameFile(escrito, c.Golden);
        const TrailerReader::Leitura trailers = TrailerReader::Le(escrito, kLeiaute);
        ExpectTrailersHold(trailers);
        QStringList segmentos;
        for (const TrailerReader::Lote &l : trailers.Lotes)
            segmentos << l.Segmentos.join(QLatin1Char(' '));
        EXPECT_EQ(segmentos, c.Segmentos);
        // No blank before the exclamation mark.
        EXPECT_EQ(dialogs.Messages(),
                  QStringList{QStringLiteral("Arquivo ") + sessao.Dir + nome + QStringLiteral(".TXT gerado!")});
        EXPECT_EQ(sessao.Situacao(c.Lote), QStringLiteral("E/") + nome);
        EXPECT_EQ(sessao.Sequencia(kConta), ++n);
        EXPECT_EQ(Senha()->QtdeLinhasArquivo, c.Linhas);
        EXPECT_EQ(Senha()->QtdeLinhasControle, c.Controle);
        EXPECT_DOUBLE_EQ(Senha()->ValorTotalEsperado, c.Total);
        EXPECT_NEAR(Senha()->ValorTotalGerado, c.Total, 1e-6);
    }
}

// The line counters start from zero in every run, whatever the window held: a second
// run in the same confirmation window, in the same minute, writes the same file under
// the next number.
TEST_F(RemessaSantander, TwoRunsInTheSameWindowWriteTheSameFile)
{
    ScriptedDialogs dialogs;
    Abre(1026);
    Senha()->QtdeLinhasControle = 40;
    Senha()->QtdeLinhasArquivo = 7;
    Gera();
    Gera();
    const QByteArray primeiro = sessao.Bytes(QStringLiteral("PG151200.TXT"));
    EXPECT_EQ(primeiro, GoldenBytes("santander240_boletos.txt"));
    EXPECT_EQ(sessao.Bytes(QStringLiteral("PG151201.TXT")), primeiro);
    EXPECT_EQ(Senha()->QtdeLinhasArquivo, 10);
    EXPECT_EQ(Senha()->QtdeLinhasControle, 6);
    EXPECT_EQ(sessao.Situacao(1026), u"E/PG151201");
    EXPECT_EQ(sessao.Sequencia(kConta), 2);
}

// A batch without payments got a file of its trailer alone, which passed the check with
// both totals zero and was recorded as sent.
TEST_F(RemessaSantander, AnEmptyBatchIsRefusedWithoutAFile)
{
    Sql(QStringLiteral("DELETE FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1027"));
    ScriptedDialogs dialogs;
    EXPECT_THROW(Run(1027), EAbort);
    EXPECT_EQ(dialogs.Messages(), QStringList{kCancelado});
    EXPECT_TRUE(QDir(sessao.Dir).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(sessao.NadaRegistrado(1027, kConta));
}

namespace {
struct CasoProblema {
    const char *Nome;
    int Lote;
    std::vector<const char *> Sql;
    QStringList Linhas; // of the problem report; none: the batch passes
};

class ChecagemSantander : public RemessaSantander, public ::testing::WithParamInterface<CasoProblema> {};

const QString kModalidade = QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
const QString kTipoServico = QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");

const CasoProblema kProblemas[] = {
    {"settled title",
     1025,
     {"UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('2026-12-10','YYYY-MM-DD') WHERE SEQUENCIAL_TITULO_PAGAR = 5251"},
     {"5251: Título já está liquidado!"}},
    {"invalid CNPJ of a company",
     1025,
     {"UPDATE KORVA_MAT.FORNECEDOR SET CGC = '11222333000182' WHERE CODIGO_FORNECEDOR = 1"},
     {"5250: CNPJ 11222333000182 está inválido!"}},
    {"invalid CPF of a person",
     1025,
     {"UPDATE KORVA_MAT.FORNECEDOR SET CGC = '52998224724' WHERE CODIGO_FORNECEDOR = 4"},
     {"5252: CPF 52998224724 está inválido!"}},
    // The setting is read for every title row; null is not 1.
    {"taxpayer numbers not checked without the setting",
     1025,
     {"UPDATE KORVA.CONFIG_KORVA SET VALIDAR_CNPJ_CPF = NULL",
      "UPDATE KORVA_MAT.FORNECEDOR SET CGC = '11222333000182' WHERE CODIGO_FORNECEDOR = 1"},
     {}},
    {"title without modality",
     1025,
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = ' ' WHERE SEQUENCIAL_TITULO_PAGAR = 5250"},
     {"5250: Modalidade/Lançamento de pagamento inválida ou não preenchida!", "5250: " + kModalidade}},
    {"transfer without modality",
     1025,
     {"UPDATE KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET MODALIDADE_PAGAMENTO = NULL WHERE SEQUENCIAL_ITEM_PAGAMENTO = 1903"},
     {"0: " + kModalidade}},
    {"title without service type",
     1025,
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 5253"},
     {"5253: " + kTipoServico}},
    // It falls in no lote: the file would leave it out.
    {"transfer without service type",
     1025,
     {"UPDATE KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET FINALIDADE_DOC = NULL WHERE SEQUENCIAL_ITEM_PAGAMENTO = 1903"},
     {"0: " + kTipoServico}},
    // Forms of payment without records of their own: the trailers would count a payment
    // the file does not hold.
    {"modality 13 without its typed line",
     1026,
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '13' WHERE SEQUENCIAL_TITULO_PAGAR = 5254"},
     {"5254: \"Pagamento\" obriga que seja informado a linha digitável do boleto!",
      "5254: Modalidade de pagamento 13 não é aceita pelo Santander!"}},
    {"modality 19 with its typed line",
     1026,
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '19', LINHA_DIGITAVEL_BOLETO = "
      "'03399447152300000001234550101006616680000064000' WHERE SEQUENCIAL_TITULO_PAGAR = 5254"},
     {"5254: Modalidade de pagamento 19 não é aceita pelo Santander!"}},
    // The percentage is the value over this revenue: the writing would fail inside N.
    {"DARF Simples without accumulated gross revenue",
     1028,
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 5260"},
     {"5260: DARF Simples sem a receita bruta acumulada: o percentual não pode ser calculado!"}},
    {"a row left in the log by an earlier run",
     1027,
     {"INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR VALUES (1, 2, 'de outra execução')"},
     {"1: de outra execução"}},
};
} // namespace

TEST_P(ChecagemSantander, AreLoggedAndRefuseTheBatchOrPassIt)
{
    const CasoProblema &c = GetParam();
    for (const char *sql : c.Sql)
        Sql(QString::fromUtf8(sql));
    ScriptedDialogs dialogs;
    if (c.Linhas.isEmpty()) {
        Run(c.Lote);
        EXPECT_EQ(sessao.Situacao(c.Lote), u"E/PG151200");
        return;
    }
    QStringList rows;
    CapturaRelatorioProblemas(dialogs, rows);
    EXPECT_THROW(Run(c.Lote), EAbort);
    EXPECT_EQ(rows, c.Linhas);
    EXPECT_EQ(dialogs.Messages(), QStringList{kCancelado});
    EXPECT_TRUE(QDir(sessao.Dir).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(sessao.NadaRegistrado(c.Lote, kConta));
}

INSTANTIATE_TEST_SUITE_P(Casos, ChecagemSantander, ::testing::ValuesIn(kProblemas),
                         [](const ::testing::TestParamInfo<CasoProblema> &i) {
                             std::string n;
                             for (const char *p = i.param.Nome; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// A value that does not convert stops the writing at its record: the partial file is
// checked, and nothing is recorded.
TEST_F(RemessaSantander, AFailureWhileWritingRecordsNothing)
{
    Sql(QStringLiteral("UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET TIPO_INSCRICAO_EMPRESA = 'CN' "
                       "WHERE SEQUENCIAL_CONTA_CORRENTE = 13"));
    ScriptedDialogs dialogs;
    Run(1027);
    EXPECT_TRUE(sessao.Linhas(QStringLiteral("PG151200.TXT")).isEmpty());
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("O Valor Total a Pagar não confere com a soma \r"
                                         "dos valores de pagamento de cada título!")});
    EXPECT_TRUE(sessao.NadaRegistrado(1027, kConta));
}

// The demo boletos' bar codes: bank, general digit and due-date factor agree (the factor
// of the shared routine, which starts again at 1000 on 22/02/2025).
TEST(SantanderDemo, BoletoBarCodesAgreeWithTheirBankDigitAndDueDate)
{
    struct Caso {
        const char *Barra;
        const char *Banco;
        QDate Vencimento;
    } const casos[] = {
        {"03396166800000640009447123000000001234550101", "033", QDate(2026, 12, 22)},
        {"34191166100001000001091234567830912456787000", "341", QDate(2026, 12, 15)},
    };
    for (const Caso &c : casos) {
        const QString barra = QString::fromLatin1(c.Barra);
        EXPECT_EQ(barra.left(3), QLatin1String(c.Banco));
        EXPECT_EQ(barra.mid(4, 1).toInt(), DigitoCodBarBoleto(barra)) << c.Barra;
        EXPECT_EQ(barra.mid(5, 4).toInt(), FatorVencimento(DateValue(c.Vencimento))) << c.Barra;
    }
}

namespace {
TContextoRemessa240 Contexto(const char *modalidade, const char *finalidade = "20")
{
    static const MapRow parametro{{"IDENTIFICACAO_EMPRESA", "7990447100"},
                                  {"CODIGO_BANCO", "33"},
                                  {"RAZAO_SOCIAL_EMPRESA", "Cooperativa Agroindustrial Vale do Korva Ltda"},
                                  {"CODIGO_CONVENIO_SANTANDER", "447100123"}};
    TContextoRemessa240 c = ContextoLote240("2", modalidade, finalidade);
    c.Parametro = &parametro;
    c.Agora = QDateTime(kHoje, QTime(9, 5, 0));
    return c;
}

MapRow Linha()
{
    return MapRow{{"TIPO", "D"},
                  {"CODIGO_COMPENSACAO", "000"},
                  {"CODIGO_BANCO_FORNECEDOR", "033"},
                  {"CODIGO_AGENCIA_FORNECEDOR", "4471"},
                  {"CONTA_CORRENTE", "13005521"},
                  {"DIGITO_CONTA_CORRENTE", "7"},
                  {"RAZAO_SOCIAL_FAVORECIDO", "Papelaria São João Ltda"},
                  {"TIPO_PESSOA_FAVORECIDO", "J"},
                  {"CNPJ_FAVORECIDO", "11222333000181"},
                  {"SEQUENCIAL_ITEM_PAGAMENTO", "1900"},
                  {"DATA_PAGAMENTO_SEM_FORMATO", kPagamento},
                  {"DATA_VENCIMENTO_SEM_FORMATO", kPagamento},
                  {"VALOR_BRUTO", 1500.0},
                  {"CEP_FORNECEDOR", "01310-100"},
                  {"CODIGO_BARRA_BOLETO", "03396166800000640009447123000000001234550101"},
                  {"TIPO_PESSOA_PAGADOR", "J"},
                  {"CNPJ_CPF_PAGADOR", "11444777000161"},
                  {"NOME_CONTRIBUINTE", "Cooperativa Agroindustrial Vale do Korva Ltda"},
                  {"CODIGO_RECEITA_TRIBUTO", "0462"},
                  {"TIPO_CONTRIBUINTE", "01"},
                  {"ID_CONTRIBUINTE", "11444777000161"},
                  {"EXERCICIO", "112026"}}
        .NoAmounts()
        .Nulls({"NOSSO_NUMERO", "OBSERVACAO_PAGFOR", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR",
                "UF_FORNECEDOR", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR",
                "RAZAO_SOCIAL_SACADOR", "INSCRICAO_ESTADUAL_TRIBUTO", "CODIGO_DIVIDA_ATIVA",
                "NUMERO_PARCELA_NOTIFICACAO", "NUMERO_REFERENCIA_TRIBUTO", "VALOR_RECEITA_BRUTA_ACUMULADA"});
}

QStringList Registros(const MapRow &row, const TContextoRemessa240 &ctx)
{
    int seq = 0;
    return RegistrosDaLinha240(DescricaoRemessaSantander(), row, ctx, seq);
}

// Positions first..first+width-1 (1-based) of a record.
QString At(const QString &r, int first, int width)
{
    return r.mid(first - 1, width);
}
} // namespace

TEST(SantanderRecords, AccountDigitOfOneAndTwoCharacters)
{
    const struct {
        const char *Digito, *Posicoes;
    } casos[] = {{"7", "7 "}, {" X1 ", "X1"}, {"", "  "}};
    for (const auto &c : casos) {
        MapRow r = Linha();
        r.Set("DIGITO_CONTA_CORRENTE", c.Digito);
        const QStringList a = Registros(r, Contexto("01"));
        ASSERT_EQ(a.size(), 2);
        EXPECT_EQ(a[0].size(), 240);
        EXPECT_EQ(At(a[0], 42, 2), QLatin1String(c.Posicoes)) << c.Digito;
    }
}

TEST(SantanderRecords, BarCodesAreWrittenAsStoredInFortyFourDigits)
{
    const QString barra = QStringLiteral("03396166800000640009447123000000001234550101");
    const struct {
        QString Guardado, Escrito;
    } casos[] = {{barra, barra}, {barra.mid(1), QStringLiteral("0") + barra.mid(1)}, {barra + u'7', barra}};
    for (const char *mod : {"30", "11"}) {
        for (const auto &c : casos) {
            MapRow r = Linha();
            r.Set("CODIGO_BARRA_BOLETO", c.Guardado);
            const QStringList l = Registros(r, Contexto(mod));
            ASSERT_FALSE(l.isEmpty());
            EXPECT_EQ(l[0].size(), 240);
            EXPECT_EQ(At(l[0], 18, 44), c.Escrito) << mod << " " << c.Guardado.size();
        }
    }
}

// Lote 31: 1005.00 gross with 10.00 of fine a day late and 5.00 of abatement.
TEST(SantanderRecords, BoletoNominalValueAndTheJ52ThatFollows)
{
    MapRow r = Linha();
    r.Set("VALOR_BRUTO", 1005.0).Set("MULTA", 10.0).Set("DIAS_ATRASO", 1).Set("ABATIMENTO", 5.0);
    const QStringList l = Registros(r, Contexto("31"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(At(l[0], 9, 5), u"00001");
    EXPECT_EQ(At(l[0], 100, 15), u"000000000100000");
    EXPECT_EQ(At(l[0], 115, 30), QString(30, u'0'));
    EXPECT_EQ(At(l[0], 153, 15), u"000000000100500");
    EXPECT_EQ(At(l[0], 168, 15), u"000000000100000");
    EXPECT_EQ(At(l[1], 1, 19), u"0330002300002J 0052");
}

// A discount kept as a percentage is an amount in segment B: 2 % of 2450.00 is 49.00, not
// the 2.00 stored.
TEST(SantanderRecords, APercentageDiscountIsWrittenAsItsAmount)
{
    const struct {
        const char *Tipo;
        double Desconto;
        const char *Escrito;
    } casos[] = {{"P", 2, "000000000004900"}, {"V", 30, "000000000003000"}, {"", 0, "000000000000000"}};
    for (const auto &c : casos) {
        MapRow r = Linha();
        r.Set("VALOR_BRUTO", 2450.0).Set("TIPO_DESCONTO", c.Tipo).Set("DESCONTO", c.Desconto);
        const QStringList l = Registros(r, Contexto("01"));
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(At(l[1], 166, 15), QLatin1String(c.Escrito)) << c.Tipo;
    }
}

// Without an abatement the daily discount counts only while the original due date is
// ahead of today.
TEST(SantanderRecords, DailyDiscountUpToTheOriginalDueDate)
{
    const struct {
        QDate VencimentoOriginal, Pagamento;
        double Deducoes;
    } casos[] = {
        {kHoje.addDays(3), kPagamento, 4.5},
        {kHoje, kHoje, 0},
        // Paid in the past: the frame's rule would deduct a negative 1.50.
        {kHoje.addDays(-1), kHoje.addDays(-2), 0},
    };
    for (const auto &c : casos) {
        MapRow r = Linha();
        r.Set("DESCONTO_DIARIO", 1.5).Set("DATA_VENCIMENTO_ORIGINAL", c.VencimentoOriginal);
        const AcrescimosDeducoes ad = ValoresSantander(r, DateValue(c.Pagamento), DateValue(kHoje));
        EXPECT_DOUBLE_EQ(ad.Deducoes, c.Deducoes) << c.VencimentoOriginal.toString().toStdString();
        EXPECT_DOUBLE_EQ(ad.Acrescimos, 0);
    }
}

TEST(SantanderRecords, TaxVariantsOfSegmentN)
{
    struct Caso {
        const char *Modalidade;
        std::vector<std::pair<const char *, QVariant>> Colunas;
        int Inicio;
        const char *Escrito;
    };
    const Caso casos[] = {
        {"16", {}, 135, "16122026"}, // the payment date, not the period
        {"17", {{"TIPO_CONTRIBUINTE", "0-1"}}, 117, "01"},
        {"18", {{"VALOR_BRUTO", 150.0}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 10000.0}}, 158, "0000150"},
        {"22", {{"INSCRICAO_ESTADUAL_TRIBUTO", ""}}, 143, "000000000000"},
        {"22", {{"INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114"}}, 143, "110042490114"},
        {"22", {{"INSCRICAO_ESTADUAL_TRIBUTO", "10042490114"}}, 143, "010042490114"},
        {"25", {{"NUMERO_PARCELA_NOTIFICACAO", "3"}}, 162, "3 "},
        {"26", {}, 162, "51"},
        {"27", {}, 162, "5 "},
        {"25", {{"PLACA", "ABC1D23"}}, 155, "0000123"},
    };
    for (const Caso &c : casos) {
        MapRow r = Linha();
        r.Nulls({"RENAVAM", "NOVO_RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA"});
        for (const auto &[coluna, valor] : c.Colunas)
            r.Set(coluna, valor);
        const QStringList l = Registros(r, Contexto(c.Modalidade, "22"));
        ASSERT_EQ(l.size(), 2) << c.Modalidade;
        EXPECT_EQ(l[0].size(), 240) << c.Modalidade;
        EXPECT_EQ(At(l[0], 133, 2), QLatin1String(c.Modalidade));
        EXPECT_EQ(At(l[0], c.Inicio, int(strlen(c.Escrito))), QLatin1String(c.Escrito)) << c.Modalidade;
        EXPECT_EQ(At(l[1], 9, 6), u"00002B");
    }
}

// A form of payment outside the eighteen writes nothing (the checks refuse it before),
// and a DARF Simples without revenue stops the writing instead of dividing by zero.
TEST(SantanderRecords, RowsThatCannotBeWritten)
{
    for (const char *mod : {"13", "19", "02", "1"})
        EXPECT_TRUE(Registros(Linha(), Contexto(mod)).isEmpty()) << mod;
    MapRow r = Linha();
    r.Set("VALOR_RECEITA_BRUTA_ACUMULADA", 0.0);
    EXPECT_THROW(Registros(r, Contexto("18", "22")), EConvertError);
}
