// Banco Real CNAB 240: the demo batches 1020-1024 (one family of records each) through the
// export against golden files written by hand from the layout tables, the trailers by the
// independent reader, the run's checks and counters, and the rules of the records on
// single rows.
#include "fixture/scripted_dialogs.h"
#include "remessa_teste.h"
#include "korvafin/exports.h"
#include "maprow.h"
#include "payfiles/u_gerapagamentoeletronicoreal.h"
#include "relatorio_problemas.h"
#include "trailer_reader.h"
#include "u_enviar_pagamento_banco.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
using remessa_teste::kHoje;
using remessa_teste::kPagamento;
const QString kCancelado = QStringLiteral("Envio do arquivo cancelado !");
const QString kModalidade = QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
const int kConta = 12;

// A lote's sum is the nominal value of its rows: A's 120-134, J's 100-114, O's 108-122,
// N's 96-110; B and W add nothing.
const TrailerReader::Leiaute kLeiauteReal{
    .Soma = {24, 18},
    .Valores = {{"A", {120, 15}}, {"J", {100, 15}}, {"O", {108, 15}}, {"N", {96, 15}}},
    .ReconheceJ52 = false,
};

class RemessaReal : public TesteRemessa<ex_gera_pagamento_eletronico_real> {
protected:
    QStringList Arquivos() const { return QDir(sessao.Dir).entryList(QDir::Files); }
    QString Gerado(const QString &nome) const
    {
        return QStringLiteral("Arquivo ") + sessao.Dir + nome + QStringLiteral(" gerado !");
    }
};

TContextoRemessa240 Contexto(const char *modalidade, const char *finalidade = "20")
{
    return ContextoLote240("3", modalidade, finalidade);
}

// A title paid by credit in an account, nothing added or deducted.
MapRow Titulo(const char *modalidade)
{
    return MapRow{{"TIPO", "D"},
                  {"MODALIDADE_PAGAMENTO", modalidade},
                  {"CODIGO_COMPENSACAO", "018"},
                  {"CODIGO_BANCO_FORNECEDOR", "237"},
                  {"CODIGO_AGENCIA_FORNECEDOR", "3344"},
                  {"DIGITO_AGENCIA_FORNECEDOR", "7"},
                  {"CONTA_CORRENTE", "0054321"},
                  {"DIGITO_CONTA_CORRENTE", "8"},
                  {"RAZAO_SOCIAL_FAVORECIDO", "Papelaria São João Ltda"},
                  {"SEQUENCIAL_ITEM_PAGAMENTO", "1850"},
                  {"DATA_VENCIMENTO_SEM_FORMATO", kPagamento},
                  {"VALOR_BRUTO", 1500.0},
                  {"TIPO_PESSOA_FAVORECIDO", "J"},
                  {"CNPJ_FAVORECIDO", "11222333000181"},
                  {"ENDERECO_FORNECEDOR", "Rua das Flores, 123"},
                  {"BAIRRO_FORNECEDOR", "Centro"},
                  {"CIDADE_FORNECEDOR", "São Paulo"},
                  {"CEP_FORNECEDOR", "01310-100"},
                  {"UF_FORNECEDOR", "SP"},
                  {"VALOR_DOCUMENTO", 0.0},
                  {"PAGAMENTO_FGTS", 0},
                  {"NOME_CONTRIBUINTE", "Cooperativa Agroindustrial Vale do Korva Ltda"},
                  {"CODIGO_RECEITA_TRIBUTO", "5952"},
                  {"TIPO_CONTRIBUINTE", "02"},
                  {"ID_CONTRIBUINTE", "11.444.777/0001-61"},
                  {"VALOR_RECEITA_BRUTA_ACUMULADA", 0.0}}
        .NoAmounts()
        .Nulls({"NOSSO_NUMERO", "CAMPO_LIVRE", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "CODIGO_BARRA_BOLETO",
                "EXERCICIO", "NUMERO_REFERENCIA_TRIBUTO", "INSCRICAO_ESTADUAL_TRIBUTO", "CODIGO_DIVIDA_ATIVA",
                "NUMERO_PARCELA_NOTIFICACAO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "ID_FGTS",
                "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "SEQUENCIAL_TITULO_PAGAR",
                "CODIGO_FORNECEDOR"});
}

QStringList Registros(const MapRow &row, const TContextoRemessa240 &ctx)
{
    int sequencia = 0;
    return RegistrosDaLinha240(DescricaoRemessaReal(), row, ctx, sequencia);
}
} // namespace

TEST_F(RemessaReal, EachFamilyOfRecordsHasItsBatchAndGoldenFile)
{
    struct Caso {
        int Lote;
        const char *Golden;
        double Total;
        std::vector<QStringList> Segmentos; // per lote
    };
    const Caso casos[] = {
        {1020, "real240_creditos.rem", 7889.45, {{"A", "B"}, {"A", "B"}, {"A", "B"}, {"A", "B"}}},
        {1021, "real240_boletos.rem", 3131.30, {{"J"}, {"J", "J"}}},
        {1022, "real240_contas.rem", 2614.55, {{"O", "O", "W"}}},
        {1023, "real240_tributos.rem", 9805.00, {{"N"}, {"N"}, {"N"}}},
        {1024, "real240_estaduais.rem", 5192.11, {{"N"}, {"N"}, {"N"}}},
    };
    // Sent one after the other on the same payment date: the file number goes up.
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Golden);
        const QString nome = QStringLiteral("PG1512%1.REM").arg(n, 2, 10, QLatin1Char('0'));
        ScriptedDialogs dialogs;
        Run(c.Lote);
        const QByteArray escrito = sessao.Bytes(nome);
        ExpectSameFile(escrito, c.Golden);
        const TrailerReader::Leitura trailers = TrailerReader::Le(escrito, kLeiauteReal);
        ExpectTrailersHold(trailers);
        ASSERT_EQ(trailers.Lotes.size(), c.Segmentos.size());
        for (size_t i = 0; i < c.Segmentos.size(); ++i)
            EXPECT_EQ(trailers.Lotes[i].Segmentos, c.Segmentos[i]) << "lote " << i + 1;
        EXPECT_EQ(dialogs.Messages(), QStringList{Gerado(nome)});
        EXPECT_EQ(sessao.Situacao(c.Lote), QStringLiteral("E/") + nome.chopped(4));
        EXPECT_EQ(sessao.Sequencia(kConta), ++n);
        EXPECT_DOUBLE_EQ(Senha()->ValorTotalEsperado, c.Total);
        EXPECT_NEAR(Senha()->ValorTotalGerado, c.Total, 1e-6);
    }
}

// The window's counters start from zero in every run: a second run in the same
// confirmation window writes the same file (counting on from the first run's lines gave
// a file trailer of 36 lines and a failed count check).
TEST_F(RemessaReal, TwoRunsInTheSameConfirmationWindowWriteTheSameFile)
{
    ScriptedDialogs dialogs;
    Abre(1020);
    Senha()->QtdeLinhasArquivo = 7;
    Senha()->QtdeLinhasControle = 3;
    Gera();
    Gera();
    const QByteArray primeiro = sessao.Bytes(QStringLiteral("PG151200.REM"));
    ExpectSameFile(primeiro, "real240_creditos.rem");
    EXPECT_EQ(sessao.Bytes(QStringLiteral("PG151201.REM")), primeiro);
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{Gerado(QStringLiteral("PG151200.REM")), Gerado(QStringLiteral("PG151201.REM"))}));
    EXPECT_EQ(Senha()->QtdeLinhasArquivo, 18);
    EXPECT_EQ(Senha()->QtdeLinhasControle, 10);
    EXPECT_EQ(sessao.Sequencia(kConta), 2);
}

// The problem log is emptied first: a row another run left there does not cancel this one.
TEST_F(RemessaReal, ARowLeftInTheLogByAnotherRunIsDeletedFirst)
{
    Sql(QStringLiteral("INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR VALUES (1, 2, 'de outra execução')"));
    ScriptedDialogs dialogs;
    Run(1021);
    EXPECT_EQ(dialogs.Messages(), QStringList{Gerado(QStringLiteral("PG151200.REM"))});
    EXPECT_EQ(sessao.Situacao(1021), u"E/PG151200");
    EXPECT_EQ(
        sessao.Session->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.LOG_REMESSA_PAGFOR")).Rows[0][0].toInt(),
        0);
}

// A setting that holds no number stops the run with a message naming it, before any check
// (read as a number it ended the run in a conversion error).
TEST_F(RemessaReal, ASettingValidarCnpjCpfWithoutANumberIsAClearMessage)
{
    for (const char *valor : {"NULL", "'sim'"}) {
        SCOPED_TRACE(valor);
        Sql(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET VALIDAR_CNPJ_CPF = %1").arg(QLatin1String(valor)));
        ScriptedDialogs dialogs;
        EXPECT_THROW(Run(1020), EAbort);
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_TRUE(dialogs.Messages().first().contains(QStringLiteral("\"validar_cnpj_cpf\"")))
            << dialogs.Messages().first().toStdString();
        EXPECT_TRUE(Arquivos().isEmpty());
        EXPECT_TRUE(sessao.NadaRegistrado(1020, kConta));
    }
}

namespace {
struct CasoProblema {
    const char *Nome;
    std::vector<const char *> Sql;
    QStringList Linhas; // of the problem report; none: the file is written
};

class ChecagemReal : public RemessaReal, public ::testing::WithParamInterface<CasoProblema> {};

const CasoProblema kProblemas[] = {
    {"settled title",
     {"UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('2026-12-10','YYYY-MM-DD') WHERE SEQUENCIAL_TITULO_PAGAR = 5201"},
     {"5201: Título já está liquidado!"}},
    {"invalid CNPJ of a company",
     {"UPDATE KORVA_MAT.FORNECEDOR SET CGC = '11222333000100' WHERE CODIGO_FORNECEDOR = 1"},
     {"5201: CNPJ 11222333000100 está inválido!"}},
    {"invalid CPF of a person",
     {"UPDATE KORVA_MAT.FORNECEDOR SET CGC = '52998224700' WHERE CODIGO_FORNECEDOR = 4"},
     {"5202: CPF 52998224700 está inválido!"}},
    {"invalid CNPJ with the setting 0",
     {"UPDATE KORVA_MAT.FORNECEDOR SET CGC = '11222333000100' WHERE CODIGO_FORNECEDOR = 1",
      "UPDATE KORVA.CONFIG_KORVA SET VALIDAR_CNPJ_CPF = 0"},
     {}},
    {"blank modality",
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '  ' WHERE SEQUENCIAL_TITULO_PAGAR = 5201"},
     {"5201: " + kModalidade}},
    {"transfer without modality",
     {"UPDATE KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET MODALIDADE_PAGAMENTO = NULL WHERE SEQUENCIAL_ITEM_PAGAMENTO = 1804"},
     {"0: " + kModalidade}},
    // Modality 19 has no tax fields: its segment N was a record of 120 characters. Any other
    // code outside the nineteen of the bank's tab would be written as a credit.
    {"modality 19",
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '19' WHERE SEQUENCIAL_TITULO_PAGAR = 5201"},
     {"5201: " + kModalidade}},
    {"a modality the bank does not offer",
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '05' WHERE SEQUENCIAL_TITULO_PAGAR = 5202"},
     {"5202: " + kModalidade}},
    {"a modality with a blank after it",
     {"UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '01 ' WHERE SEQUENCIAL_TITULO_PAGAR = 5201"},
     {"5201: " + kModalidade}},
};
} // namespace

TEST_P(ChecagemReal, AreLoggedBeforeAnyFileOrLetTheBatchPass)
{
    const CasoProblema &c = GetParam();
    for (const char *sql : c.Sql)
        Sql(QString::fromUtf8(sql));
    ScriptedDialogs dialogs;
    if (c.Linhas.isEmpty()) {
        Run(1020);
        EXPECT_EQ(sessao.Situacao(1020), u"E/PG151200");
        return;
    }
    QStringList linhas;
    CapturaRelatorioProblemas(dialogs, linhas);
    EXPECT_THROW(Run(1020), EAbort);
    EXPECT_EQ(linhas, c.Linhas);
    EXPECT_EQ(dialogs.Messages(), QStringList{kCancelado});
    EXPECT_TRUE(Arquivos().isEmpty());
    EXPECT_TRUE(sessao.NadaRegistrado(1020, kConta));
}

INSTANTIATE_TEST_SUITE_P(Casos, ChecagemReal, ::testing::ValuesIn(kProblemas),
                         [](const ::testing::TestParamInfo<CasoProblema> &i) {
                             std::string n;
                             for (const char *p = i.param.Nome; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// The file is checked when read back and recorded only when it passes.
TEST_F(RemessaReal, FilesTheVerificationRefusesAreNotRecorded)
{
    struct Caso {
        const char *Nome;
        int Lote;
        const char *Sql;
        QString Mensagem; // the verification's first message
    };
    const Caso casos[] = {
        // No revenue, no percentage: the writing stops at that record.
        {"DARF Simples without accumulated gross revenue", 1023,
         "UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = NULL "
         "WHERE SEQUENCIAL_TITULO_PAGAR = 5211",
         QStringLiteral("Problemas com o registro Trailler(linha 7)! Tente gerá-lo novamente!")},
        {"a supplier's state of three characters", 1020,
         "UPDATE KORVA_MAT.FORNECEDOR SET UF = 'SPX' WHERE CODIGO_FORNECEDOR = 1",
         QStringLiteral("Arquivo com erro na linha 4 (Tamanho inválido).\rTente gerá-lo novamente!")},
        // Without a service type no item falls in a lote: a file of its trailer alone.
        {"a batch without lotes", 1021,
         "UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = NULL WHERE SEQUENCIAL_TITULO_PAGAR IN "
         "(5204, 5205, 5206)",
         QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Nome);
        Sql(QString::fromUtf8(c.Sql));
        ScriptedDialogs dialogs;
        Run(c.Lote);
        ASSERT_FALSE(dialogs.Messages().isEmpty());
        EXPECT_EQ(dialogs.Messages().first(), c.Mensagem);
        for (const QString &m : dialogs.Messages())
            EXPECT_FALSE(m.endsWith(QStringLiteral(" gerado !"))) << m.toStdString();
        EXPECT_TRUE(sessao.NadaRegistrado(c.Lote, kConta));
        // The refused file never appears in the folder.
        EXPECT_EQ(Arquivos(), QStringList());
    }
}

TEST(RealRecords, ValuesOfACreditRow)
{
    struct Caso {
        const char *Nome;
        std::vector<std::pair<const char *, QVariant>> Valores;
        QString Nominal;  // segment A, 120-134
        QString Deducoes; // segment B, 151-180: ABATIMENTO, then the row's deductions
    };
    const QString zeros = QString(30, u'0');
    const Caso casos[] = {
        {"nothing added or deducted", {}, QStringLiteral("000000000150000"), zeros},
        // The late interest is left out where there are expenses and a fine.
        {"late with expenses, fine and interest",
         {{"DESPESAS", 3.0}, {"MULTA", 10.0}, {"VALOR_MORA", 2.0}, {"DIAS_ATRASO", 1}},
         QStringLiteral("000000000148700"),
         zeros},
        {"late with fine and interest",
         {{"MULTA", 10.0}, {"VALOR_MORA", 2.0}, {"DIAS_ATRASO", 1}},
         QStringLiteral("000000000148800"),
         zeros},
        {"not late: the expenses only",
         {{"DESPESAS", 3.0}, {"MULTA", 10.0}, {"VALOR_MORA", 2.0}, {"DIAS_ATRASO", 0}},
         QStringLiteral("000000000149700"),
         zeros},
        // A percentage discount without abatement becomes the abatement amount: the column
        // ABATIMENTO stays zero and the deductions carry it.
        {"percentage discount on the payment date",
         {{"TIPO_DESCONTO", "P"}, {"DESCONTO", 10.0}, {"DATA_DESCONTO1", kPagamento}},
         QStringLiteral("000000000165000"),
         QStringLiteral("000000000000000000000000015000")},
        {"percentage discount a day before the payment date",
         {{"TIPO_DESCONTO", "P"}, {"DESCONTO", 10.0}, {"DATA_DESCONTO1", kPagamento.addDays(-1)}},
         QStringLiteral("000000000150000"),
         zeros},
        {"daily discount for the three days to the due date",
         {{"DESCONTO_DIARIO", 1.5}, {"DATA_VENCIMENTO_ORIGINAL", kHoje.addDays(3)}},
         QStringLiteral("000000000150450"),
         QStringLiteral("000000000000000000000000000450")},
        {"abatement with a fixed discount",
         {{"ABATIMENTO", 5.0}, {"DESCONTO", 2.5}, {"DATA_DESCONTO1", kPagamento}},
         QStringLiteral("000000000150750"),
         QStringLiteral("000000000000500000000000000750")},
        {"a transfer: nothing added or deducted",
         {{"TIPO", "T"}, {"MULTA", 10.0}, {"DIAS_ATRASO", 1}, {"ABATIMENTO", 5.0}},
         QStringLiteral("000000000150000"),
         QStringLiteral("000000000000500000000000000000")},
    };
    for (const Caso &c : casos) {
        MapRow r = Titulo("01");
        for (const auto &[k, v] : c.Valores)
            r.Set(k, v);
        const QStringList regs = Registros(r, Contexto("01"));
        ASSERT_EQ(regs.size(), 2) << c.Nome;
        EXPECT_EQ(regs[0].mid(119, 15), c.Nominal) << c.Nome;
        EXPECT_EQ(regs[1].mid(150, 30), c.Deducoes) << c.Nome;
    }
}

TEST(RealRecords, EdgeCasesOfTheRecords)
{
    struct Caso {
        const char *Nome;
        const char *ModalidadeLote;
        std::vector<std::pair<const char *, QVariant>> Valores;
        int Registro; // which record of the row
        int Inicio;   // 1-based
        QString Esperado;
        int Tamanho = 240;
    };
    const Caso casos[] = {
        {"segment A numbered 1, B 2", "01", {}, 0, 9, QStringLiteral("00001A000018237033447000000054321")},
        {"segment B numbered 2", "01", {}, 1, 9, QStringLiteral("00002B   211222333000181")},
        {"a one-character account digit leaves 043 blank",
         "01",
         {{"DIGITO_CONTA_CORRENTE", " 8 "}},
         0,
         42,
         QStringLiteral("8 PAPELARIA SaO JOaO LTDA")},
        {"a two-character account digit", "01", {{"DIGITO_CONTA_CORRENTE", "8x"}}, 0, 42, QStringLiteral("8xPAP")},
        // The supplier's address: accents removed first, then all in capitals.
        {"supplier address unaccented, then upper case",
         "01",
         {{"ENDERECO_FORNECEDOR", "Avenida São João, 1200 - térreo"}},
         1,
         33,
         QStringLiteral("AVENIDA SAO JOAO, 1200 - TERRE")},
        {"postal code of eight digits", "01", {{"CEP_FORNECEDOR", "1310100"}}, 1, 118, QStringLiteral("01310100SP")},
        {"a supplier's state of three characters lengthens B",
         "01",
         {{"UF_FORNECEDOR", "spx"}},
         1,
         126,
         QStringLiteral("SPX00000000"),
         241},
        {"a person's CPF",
         "01",
         {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"CNPJ_FAVORECIDO", "529.982.247-25"}},
         1,
         18,
         QStringLiteral("100052998224725")},
        {"payment with authentication: A and B", "20", {{"MODALIDADE_PAGAMENTO", "20"}}, 1, 14, QStringLiteral("B")},
        // Boletos: the stored parts without a digit computed, the document value at 153.
        {"boleto by its stored parts",
         "31",
         {{"CODIGO_BANCO_FORNECEDOR", "341"},
          {"DIGITO_CODIGO_BARRA", "4"},
          {"FATOR_VENCIMENTO", "1666"},
          {"VALOR_DOCUMENTO", 1250.0},
          {"CAMPO_LIVRE", "1091234567812345678901230"}},
         0,
         18,
         QStringLiteral("34194166600001250001091234567812345678901230")},
        {"boleto by its stored parts: the document value",
         "31",
         {{"VALOR_DOCUMENTO", 1250.0}},
         0,
         153,
         QStringLiteral("000000000125000")},
        // Rebuilt from the title: the factor of its due date, the gross value, the digit.
        {"boleto rebuilt from the title",
         "31",
         {{"CODIGO_BANCO_FORNECEDOR", "341"},
          {"VALOR_BRUTO", 876.3},
          {"DATA_VENCIMENTO_SEM_FORMATO", QDate(2026, 12, 22)},
          {"CAMPO_LIVRE", "1091234567830912456787000"}},
         0,
         18,
         QStringLiteral("34198166800000876301091234567830912456787000")},
        {"boleto rebuilt: no document value", "31", {}, 0, 153, QStringLiteral("000000000000000")},
        // The due-date factor restarts at 1000 on 22/02/2025 instead of growing a fifth
        // digit that made the record 241 characters long.
        {"due-date factor on 21/02/2025",
         "31",
         {{"DATA_VENCIMENTO_SEM_FORMATO", QDate(2025, 2, 21)}},
         0,
         23,
         QStringLiteral("9999")},
        {"due-date factor on 22/02/2025",
         "31",
         {{"DATA_VENCIMENTO_SEM_FORMATO", QDate(2025, 2, 22)}},
         0,
         23,
         QStringLiteral("1000")},
        {"boleto with a fine and an abatement",
         "31",
         {{"VALOR_BRUTO", 1005.0}, {"MULTA", 10.0}, {"DIAS_ATRASO", 1}, {"ABATIMENTO", 5.0}},
         0,
         100,
         QStringLiteral("000000000100000000000000000500000000000001000")},
        {"GARE without state registration",
         "22",
         {{"MODALIDADE_PAGAMENTO", "22"}},
         0,
         133,
         QStringLiteral("2216122026000000000000")},
        {"GARE registration with dots",
         "22",
         {{"MODALIDADE_PAGAMENTO", "22"}, {"INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114"}},
         0,
         143,
         QStringLiteral("110042490114")},
        {"GARE registration of eleven digits",
         "23",
         {{"MODALIDADE_PAGAMENTO", "23"}, {"INSCRICAO_ESTADUAL_TRIBUTO", "10042490114"}},
         0,
         143,
         QStringLiteral("010042490114")},
        {"licensing writes 1 at 163",
         "26",
         {{"MODALIDADE_PAGAMENTO", "26"}, {"PLACA", "ABC1234"}, {"NUMERO_PARCELA_NOTIFICACAO", "3"}},
         0,
         155,
         QStringLiteral("000123431 ")},
        {"IPVA leaves 163 blank",
         "25",
         {{"MODALIDADE_PAGAMENTO", "25"}, {"PLACA", "ABC1D23"}, {"NUMERO_PARCELA_NOTIFICACAO", "3"}},
         0,
         155,
         QStringLiteral("00001233  ")},
        {"DARF Simples: hundredths of a percent",
         "18",
         {{"MODALIDADE_PAGAMENTO", "18"}, {"VALOR_BRUTO", 150.0}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 10000.0}},
         0,
         143,
         QStringLiteral("0000000010000000000150000000000015000")},
        // Halves go to the even number: 1.125 % is written 112.
        {"DARF Simples: a half to the even number",
         "18",
         {{"MODALIDADE_PAGAMENTO", "18"}, {"VALOR_BRUTO", 112.5}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 10000.0}},
         0,
         158,
         QStringLiteral("0000112")},
        {"GPS: its code, competence and additions",
         "17",
         {{"MODALIDADE_PAGAMENTO", "17"}, {"EXERCICIO", "11202699"}, {"MULTA", 10.0}, {"DIAS_ATRASO", 2}},
         0,
         133,
         QStringLiteral("17112026000000000149000000000000001000")},
        {"DARF: nominal value, fine and interest",
         "16",
         {{"MODALIDADE_PAGAMENTO", "16"},
          {"EXERCICIO", "30112026"},
          {"MULTA", 10.0},
          {"VALOR_MORA", 2.0},
          {"DIAS_ATRASO", 1}},
         0,
         135,
         QStringLiteral("3011202600000000000000000000000000148800000000000001000000000000000200")},
    };
    for (const Caso &c : casos) {
        MapRow r = Titulo("01");
        for (const auto &[k, v] : c.Valores)
            r.Set(k, v);
        const QStringList regs = Registros(r, Contexto(c.ModalidadeLote));
        ASSERT_GT(regs.size(), c.Registro) << c.Nome;
        EXPECT_EQ(regs[c.Registro].size(), c.Tamanho) << c.Nome;
        EXPECT_EQ(regs[c.Registro].mid(c.Inicio - 1, c.Esperado.size()), c.Esperado) << c.Nome;
    }
}

TEST(RealRecords, SegmentsOfARowByTheLotesModality)
{
    struct Caso {
        const char *Modalidade;
        int Fgts;
        QString Segmentos; // position 014 of each record, with its number
    };
    const Caso casos[] = {
        {"01", 0, QStringLiteral("1A 2B")},
        {"02", 0, QStringLiteral("1A 2B")},
        {"03", 0, QStringLiteral("1A 2B")},
        {"10", 0, QStringLiteral("1A 2B")},
        {"20", 0, QStringLiteral("1A 2B")},
        {"41", 0, QStringLiteral("1A 2B")},
        {"43", 0, QStringLiteral("1A 2B")},
        {"30", 0, QStringLiteral("1J")},
        {"31", 0, QStringLiteral("1J")},
        {"11", 0, QStringLiteral("1O")},
        {"11", 1, QStringLiteral("1O 2W")},
        {"16", 0, QStringLiteral("1N")},
        {"17", 0, QStringLiteral("1N")},
        {"18", 0, QStringLiteral("1N")},
        {"22", 0, QStringLiteral("1N")},
        {"23", 0, QStringLiteral("1N")},
        {"24", 0, QStringLiteral("1N")},
        {"25", 0, QStringLiteral("1N")},
        {"26", 0, QStringLiteral("1N")},
        {"27", 0, QStringLiteral("1N")},
        // Refused by the checks; never a short record.
        {"19", 0, QString()},
    };
    for (const Caso &c : casos) {
        MapRow r = Titulo(c.Modalidade);
        r.Set("PAGAMENTO_FGTS", c.Fgts).Set("VALOR_RECEITA_BRUTA_ACUMULADA", 100000.0);
        QStringList s;
        for (const QString &l : Registros(r, Contexto(c.Modalidade))) {
            EXPECT_EQ(l.size(), 240) << c.Modalidade;
            s << QString::number(l.mid(8, 5).toInt()) + l.mid(13, 1);
        }
        EXPECT_EQ(s.join(u' '), c.Segmentos) << c.Modalidade << " FGTS " << c.Fgts;
        EXPECT_EQ(ModalidadeEscritaReal(QString::fromLatin1(c.Modalidade)), !c.Segmentos.isEmpty()) << c.Modalidade;
    }
}

TEST(RealRecords, TheLoteHeaderVersionAndTheCompanyFields)
{
    struct Versao {
        const char *Modalidade;
        const char *Esperada;
    };
    for (const Versao &v :
         {Versao{"01", "030"}, Versao{"02", "030"}, Versao{"03", "030"}, Versao{"10", "030"}, Versao{"20", "010"},
          Versao{"41", "030"}, Versao{"43", "030"}, Versao{"11", "010"}, Versao{"16", "010"}, Versao{"17", "010"},
          Versao{"18", "010"}, Versao{"22", "010"}, Versao{"27", "010"}, Versao{"30", "030"}, Versao{"31", "030"}})
        EXPECT_EQ(VersaoLoteReal(QString::fromLatin1(v.Modalidade)), QLatin1String(v.Esperada)) << v.Modalidade;

    MapRow parametro{{"TIPO_INSCRICAO_EMPRESA", "01"},
                     {"CNPJ_EMPRESA", "114.447.770-01"},
                     {"CODIGO_AGENCIA", "552"},
                     {"DIGITO_AGENCIA", "7"},
                     {"NUMERO_CONTA", "37194650"},
                     {"DIGITO_CONTA", "x"},
                     {"RAZAO_SOCIAL_EMPRESA", "Cooperativa São José"},
                     {"ENDERECO", "Praça da Sé, 1"},
                     {"CIDADE", "São José dos Campos do Norte"},
                     {"CEP", "12210"},
                     {"COMPLEMENTO_CEP", "1"},
                     {"UF", "sp"}};
    MapRow pagamento{{"NUMERO_PAGAMENTO", "61"}};
    TContextoRemessa240 ctx = Contexto("20");
    ctx.Parametro = &parametro;
    ctx.Pagamento = &pagamento;
    ctx.Agora = QDateTime(kHoje, QTime(9, 5, 7));
    const TDescricaoRemessa240 &d = DescricaoRemessaReal();
    const QString arquivo = d.GravaHeaderArquivo(ctx), lote = d.GravaHeaderLote(ctx);
    ASSERT_EQ(arquivo.size(), 240);
    ASSERT_EQ(lote.size(), 240);
    // Inscription type as its shortest number, the code at the bank from the first four
    // of the agency and seven of the account, a one-character digit and a blank after it.
    const QString empresa = QStringLiteral("10001144477700105523719465PG       005527000037194650X ");
    EXPECT_EQ(arquivo.mid(17, 55), empresa);
    EXPECT_EQ(lote.mid(17, 55), empresa);
    // Upper case first, accents removed after: the small accented letters stay small.
    EXPECT_EQ(arquivo.mid(72, 30), QStringLiteral("COOPERATIVA SaO JOSe          "));
    EXPECT_EQ(arquivo.mid(142, 29), QStringLiteral("11512202609050700006104000000"));
    EXPECT_EQ(lote.mid(0, 17), QStringLiteral("35600031C2020010 "));
    EXPECT_EQ(lote.mid(142, 30), QStringLiteral("PRAcA DA Se, 1                "));
    EXPECT_EQ(lote.mid(192, 30), QStringLiteral("SaO JOSe DOS CAMPOS 12210001SP"));
}

TEST(RealRecords, TheTrailersCountAndSum)
{
    const TDescricaoRemessa240 &d = DescricaoRemessaReal();
    const QString lote = d.GravaTrailerLote(Contexto("01"), 4, 150000);
    EXPECT_EQ(lote.size(), 240);
    EXPECT_EQ(lote.left(65), QStringLiteral("35600035         000004000000000000150000") + QString(24, u'0'));
    EXPECT_EQ(lote.mid(65), QString(175, u' '));
    const QString arquivo = d.GravaTrailerArquivo(Contexto("01"), QStringLiteral("0"), 1);
    EXPECT_EQ(arquivo.left(35), QStringLiteral("35699999         000000000001000000"));
    EXPECT_EQ(arquivo.mid(35), QString(205, u' '));
}
