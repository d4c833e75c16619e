// Itau CNAB 240: the demo batches 1015-1019 (one per family of records, and one of every
// family) through the export against golden files written by hand from the layout tables,
// the trailers by the independent reader, the checks, the failures of a run, and the
// rules of the records on single rows.
#include "fixture/scripted_dialogs.h"
#include "remessa_teste.h"
#include "korvafin/exports.h"
#include "bankfiles/brcode.h"
#include "maprow.h"
#include "payfiles/u_gerapagamentoeletronicoitau.h"
#include "platform/exceptions.h"
#include "relatorio_problemas.h"
#include "trailer_reader.h"
#include "u_enviar_pagamento_banco.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using remessa_teste::kHoje;
using remessa_teste::kPagamento;
const int kConta = 11;
const QString kCancelado = QStringLiteral("Envio do arquivo cancelado !");
const QString kModalidade = QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");

// Where the amounts lie: a credit's in segment A (a QR-code payment's J repeats it), a
// boleto's in J, a bill's in O, a tax's in N at the tax's own place; a tax lote's trailer
// sums in 14 digits.
const TrailerReader::Leiaute kLeiauteItau{
    .Soma = {24, 18},
    .Valores = {{"A", {120, 15}},
                {"J", {153, 15}, "30"},
                {"J", {153, 15}, "31"},
                {"O", {107, 15}},
                {"N", {86, 14}, "17"},
                {"N", {106, 14}, "16"},
                {"N", {106, 14}, "18"},
                {"N", {125, 14}, "22"},
                {"N", {95, 14}, "25"},
                {"N", {95, 14}, "27"}},
    .SomasDaForma =
        {{"16", {24, 14}}, {"17", {24, 14}}, {"18", {24, 14}}, {"22", {24, 14}}, {"25", {24, 14}}, {"27", {24, 14}}},
};

class RemessaItau : public TesteRemessa<ex_gera_pagamento_eletronico_itau> {};

TContextoRemessa240 Contexto(const char *modalidade, const char *finalidade = "20")
{
    return ContextoLote240("3", modalidade, finalidade);
}

const char *const kUrl = "qrpix.copel.com/v2/cobv/4f8e2a6c0b1d4e7f9a3c5b2d8e6f1a07";
// A BR Code from its tags up to the check's id and length, and its check.
QString ComCrc(const QString &semCrc)
{
    return semCrc + CrcBRCode(semCrc);
}
// A dynamic BR Code whose merchant account holds the URL above.
const char *const kQRDinamicoSemCrc = "00020101021226780014br.gov.bcb.pix2556qrpix.copel.com/v2/cobv/"
                                      "4f8e2a6c0b1d4e7f9a3c5b2d8e6f1a075204000053039865802BR5918COPEL DISTRIBUICAO"
                                      "6008CURITIBA62070503***6304";

// A payment row with every column the records read.
MapRow Linha(const char *modalidade)
{
    return MapRow{{"TIPO", "D"},
                  {"MODALIDADE_PAGAMENTO", modalidade},
                  {"FINALIDADE_DOC", "20"},
                  {"SEQUENCIAL_TITULO_PAGAR", 5190},
                  {"CODIGO_FORNECEDOR", 1},
                  {"CGC_FORNECEDOR", "11222333000181"},
                  {"VALOR_BRUTO", 250.0},
                  {"CODIGO_BANCO_FORNECEDOR", "237"},
                  {"CODIGO_AGENCIA_FORNECEDOR", "3344"},
                  {"CONTA_CORRENTE", "54321"},
                  {"DIGITO_CONTA_CORRENTE", "8"},
                  {"RAZAO_SOCIAL_FAVORECIDO", "Papelaria São João Ltda"},
                  {"TIPO_PESSOA_FAVORECIDO", "J"},
                  {"CNPJ_FAVORECIDO", "11222333000181"},
                  {"SEQUENCIAL_ITEM_PAGAMENTO", "1790"},
                  {"DATA_PAGAMENTO_SEM_FORMATO", kPagamento},
                  {"DATA_VENCIMENTO_SEM_FORMATO", QDate(2026, 12, 20)},
                  {"CODIGO_ISPB", "60746948"},
                  {"ENDERECO_FORNECEDOR", "Rua das Flores, 123"},
                  {"BAIRRO_FORNECEDOR", "Centro"},
                  {"CIDADE_FORNECEDOR", "São Paulo"},
                  {"CEP_FORNECEDOR", "01310-100"},
                  {"UF_FORNECEDOR", "SP"},
                  {"EMAIL_FORNECEDOR", "compras@papelaria.com.br"},
                  {"FONE_FORNECEDOR", "(11) 3243-3400"},
                  {"TIPO_CHAVE", "02"},
                  {"CHAVE_PIX", "Compras@Papelaria.com.br"},
                  {"PIX_QRCODE", ComCrc(QString::fromLatin1(kQRDinamicoSemCrc))},
                  {"DIGITO_CODIGO_BARRA", "1"},
                  {"FATOR_VENCIMENTO", "1667"},
                  {"VALOR_DOCUMENTO", 250.0},
                  {"CAMPO_LIVRE", "1091234567830912456787000"},
                  {"TIPO_PESSOA_PAGADOR", "J"},
                  {"CNPJ_CPF_PAGADOR", "11444777000161"},
                  {"RAZAO_SOCIAL_PAGADOR", "Cooperativa Agroindustrial Vale do Korva Ltda"},
                  {"LINHA_DIGITAVEL_BOLETO", "836400000036124700752026512201234567890123545670"},
                  {"NOME_CONTRIBUINTE", "Cooperativa Agroindustrial Vale do Korva Ltda"},
                  {"ID_CONTRIBUINTE", "11444777000161"},
                  {"TIPO_CONTRIBUINTE", "2"},
                  {"EXERCICIO", "112026"},
                  {"CODIGO_RECEITA_TRIBUTO", "5952"},
                  {"CODIGO_PARAMETRO_PAG_INSS", "2100"},
                  {"VALOR_RECEITA_BRUTA_ACUMULADA", 100000.0},
                  {"RENAVAM", "123456789"},
                  {"UNIDADE_FEDERATIVA", "PR"},
                  {"CODIGO_MUNICIPIO", "07510"},
                  {"PLACA", "BEE4R22"},
                  {"NUMERO_PARCELA_NOTIFICACAO", "1"},
                  {"VALOR_HONORARIO", 0.0}}
        .NoAmounts()
        .Nulls({"TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "RAZAO_SOCIAL_SACADOR", "NUMERO_REFERENCIA_TRIBUTO",
                "INSCRICAO_ESTADUAL_TRIBUTO", "CODIGO_DIVIDA_ATIVA"});
}

QStringList Registros(const MapRow &row, const TContextoRemessa240 &ctx)
{
    int seq = 0;
    return RegistrosDaLinha240(DescricaoRemessaItau(), row, ctx, seq);
}

QStringList Textos(const QList<Problema> &problemas)
{
    QStringList t;
    for (const Problema &p : problemas)
        t << QStringLiteral("%1/%2 %3").arg(p.SequencialTituloPagar).arg(p.CodigoFornecedor).arg(p.Mensagem);
    return t;
}
} // namespace

TEST_F(RemessaItau, EachFamilyOfRecordsGivesItsGoldenFileAndIsRecorded)
{
    struct Caso {
        int Lote;
        const char *Golden;
        double Total;
        QStringList Segmentos; // of every lote, in file order
    };
    // Sent one after the other on the same payment date: the file number goes up.
    const Caso casos[] = {
        {1015, "itau240_creditos.rem", 10333.75, {"AB", "AB", "AB", "ABAB", "ABJJ52"}},
        {1016, "itau240_boletos.rem", 1955.80, {"JJ52B", "JJ52B"}},
        {1017, "itau240_concessionarias.rem", 1492.47, {"O", "O"}},
        {1018, "itau240_tributos.rem", 12902.35, {"NB", "NB", "NB", "NB", "NB", "NB"}},
        {1019, "itau240.rem", 3266.60, {"AB", "AB", "ABJJ52", "O", "NB", "JJ52B"}},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Golden);
        const QString nome = QStringLiteral("PG1512%1").arg(n, 2, 10, QLatin1Char('0'));
        ScriptedDialogs dialogs;
        Run(c.Lote);
        const QByteArray escrito = sessao.Bytes(nome + QStringLiteral(".REM"));
        ExpectSameFile(escrito, c.Golden);
        const TrailerReader::Leitura trailers = TrailerReader::Le(escrito, kLeiauteItau);
        ExpectTrailersHold(trailers);
        QStringList segmentos;
        for (const TrailerReader::Lote &l : trailers.Lotes)
            segmentos << l.Segmentos.join(QString());
        EXPECT_EQ(segmentos, c.Segmentos);
        EXPECT_EQ(dialogs.Messages(),
                  QStringList{QStringLiteral("Arquivo ") + sessao.Dir + nome + QStringLiteral(".REM gerado !")});
        EXPECT_EQ(sessao.Situacao(c.Lote), QStringLiteral("E/") + nome);
        EXPECT_EQ(sessao.Sequencia(kConta), ++n);
        EXPECT_DOUBLE_EQ(Senha()->ValorTotalEsperado, c.Total);
        EXPECT_NEAR(Senha()->ValorTotalGerado, c.Total, 1e-6);
    }
}

// The tax lotes' trailers carry more than the sum: the IPVA discounts, the GPS total
// again, the additions and the total again.
TEST_F(RemessaItau, TheTaxLoteTrailersCarryTheirSecondAmountsAndAdditions)
{
    ScriptedDialogs dialogs;
    Run(1018);
    const QStringList l = sessao.Linhas(QStringLiteral("PG151200.REM"));
    ASSERT_EQ(l.size(), 26);
    struct Caso {
        int Linha; // the lote's trailer
        const char *Forma;
        const char *Somas; // positions 024-079
    };
    const Caso casos[] = {
        {5, "16",
         "00000000046500"
         "00000000000000"
         "00000000000930"
         "00000000046500"}, // DARF paid late
        {9, "17",
         "00000000160000"
         "00000000160000"
         "00000000000000"
         "00000000160000"}, // GPS: the total again
        {13, "18",
         "00000000774000"
         "00000000000000"
         "00000000000000"
         "00000000774000"}, // DARF Simples
        {17, "22",
         "00000000200000"
         "00000000000000"
         "00000000001240"
         "00000000200000"}, // GARE paid late
        {21, "25",
         "00000000099910"
         "00000000002910"
         "00000000000000"
         "00000000099910"}, // IPVA: its discount
        {25, "27",
         "00000000010565"
         "00000000000000"
         "00000000000000"
         "00000000010565"}, // DPVAT adds none
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Forma);
        EXPECT_EQ(l[c.Linha - 4].mid(11, 2), QLatin1String(c.Forma));
        EXPECT_EQ(l[c.Linha - 1].mid(7, 1), u"5");
        EXPECT_EQ(l[c.Linha - 1].mid(23, 56), QLatin1String(c.Somas));
        EXPECT_EQ(l[c.Linha - 1].mid(79, 151), QString(151, u' '));
    }
}

// A QR code's payload does not fit the 77 positions of J-52: the address it carries does,
// and the file passes (written whole, every such file was refused). A PIX key keeps its
// letters as stored, where capitals would change an e-mail or a random key.
TEST_F(RemessaItau, PixByKeyAndByQRCodeAsTheBankReadsThem)
{
    ScriptedDialogs dialogs;
    Run(1015);
    const QStringList l = sessao.Linhas(QStringLiteral("PG151200.REM"));
    ASSERT_EQ(l.size(), 26);
    // Lote 4: PIX transfers by e-mail key and by random key.
    EXPECT_EQ(l[14].mid(0, 14), u"3410004300001A");
    EXPECT_EQ(l[14].mid(17, 26), QStringLiteral("009") + QString(23, u' '));
    EXPECT_EQ(l[14].mid(104, 15), u"607469480400000");
    EXPECT_EQ(l[15].mid(13, 4), u"B02 ");
    EXPECT_EQ(l[15].mid(127, 100), QStringLiteral("Financeiro@TranspAraucaria.com.br").leftJustified(100));
    EXPECT_EQ(l[17].mid(13, 4), u"B04 ");
    EXPECT_EQ(l[17].mid(127, 36), u"7d9f0335-8dcc-4054-9bf9-0dbd61c2f9b6");
    // Lote 5: the QR code's four records numbered 1 to 4, J without bar code, J-52 with
    // the payload's URL.
    EXPECT_EQ(l[20].mid(8, 6), u"00001A");
    EXPECT_EQ(l[21].mid(8, 6), u"00002B");
    EXPECT_EQ(l[22].mid(8, 6), u"00003J");
    EXPECT_EQ(l[22].mid(17, 44), QString(44, u'0'));
    EXPECT_EQ(l[23].mid(8, 11), u"00004J00052");
    EXPECT_EQ(l[23].mid(131, 77), QString::fromLatin1(kUrl).leftJustified(77));
    EXPECT_EQ(sessao.Situacao(1015), u"E/PG151200");
}

TEST(ItauRecords, TheAddressAQRCodePointsTo)
{
    const struct {
        const char *nome;
        QString payload;
        QString esperado;
    } casos[] = {
        {"dynamic: its URL", ComCrc(QString::fromLatin1(kQRDinamicoSemCrc)), QString::fromLatin1(kUrl)},
        {"static: its key",
         ComCrc(u"00020126580014br.gov.bcb.pix0136c4f1e2d3-a5b6-4c7d-8e9f-0a1b2c3d4e5f5204000053039865802BR6304"_s),
         u"c4f1e2d3-a5b6-4c7d-8e9f-0a1b2c3d4e5f"_s},
        {"another scheme's template first",
         ComCrc(u"00020126200010br.com.xyz0102ab27300014BR.GOV.BCB.PIX0108+55459996304"_s), u"+5545999"_s},
        {"an address already", QString::fromLatin1(kUrl), QString::fromLatin1(kUrl)},
        {"a check that fails", QString::fromLatin1(kQRDinamicoSemCrc) + u"0000"_s,
         QString::fromLatin1(kQRDinamicoSemCrc) + u"0000"_s},
        {"a payload cut short", u"000201267800"_s, u"000201267800"_s},
        {"empty", QString(), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EnderecoQRCodePix(c.payload), c.esperado) << c.nome;
}

TEST(ItauRecords, EdgeCasesOfTheRecords)
{
    struct Caso {
        const char *nome;
        const char *modalidade;
        std::vector<std::pair<const char *, QVariant>> valores;
        int registro; // which record of the row
        int inicio;   // 1-based
        QString esperado;
        int tamanho = 240;
    };
    const Caso casos[] = {
        {"PIX transfer: ISPB, 04, zeros", "45", {}, 0, 105, u"607469480400000"_s},
        {"PIX transfer: the key type and a blank", "45", {}, 1, 15, u"02 "_s},
        {"random key as stored",
         "45",
         {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "7d9f0335-8dcc"}},
         1,
         128,
         u"7d9f0335-8dcc "_s},
        {"CPF key", "45", {{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "52998224725"}}, 1, 128, u"52998224725 "_s},
        {"credit: the supplier's e-mail unaccented and in capitals",
         "01",
         {{"EMAIL_FORNECEDOR", "joão@papelaria.com.br"}},
         1,
         128,
         u"JOAO@PAPELARIA.COM.BR "_s},
        {"credit: no key type", "01", {}, 1, 15, u"   2"_s},
        {"another bank: one digit after a blank", "41", {}, 0, 18, u"00023703344 000000054321 8"_s},
        {"another bank: two digits", "41", {{"DIGITO_CONTA_CORRENTE", "1X"}}, 0, 42, u"1X"_s},
        {"another bank: no digit", "41", {{"DIGITO_CONTA_CORRENTE", " "}}, 0, 42, u"  P"_s},
        {"Itau: agency of four, account of five",
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CODIGO_AGENCIA_FORNECEDOR", "12345"}},
         0,
         18,
         u"00034101234 000000054321 8"_s},
        {"Itau cheque: no account", "02", {{"CODIGO_BANCO_FORNECEDOR", "341"}}, 0, 18, u"00034103344 000000000000 0"_s},
        {"Itau account of six digits lengthens A",
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CONTA_CORRENTE", "123456"}},
         0,
         37,
         u"123456 8"_s,
         241},
        {"a key longer than 100 lengthens B",
         "45",
         {{"CHAVE_PIX", QString(101, u'k')}},
         1,
         128,
         QString(101, u'k'),
         241},
        {"QR code: J without bar code", "47", {}, 2, 18, QString(44, u'0')},
        {"QR code: J-52 holds the address and the key as stored",
         "47",
         {},
         3,
         132,
         QString::fromLatin1(kUrl).leftJustified(77) + u"Compras@Papelaria.com.br"_s.leftJustified(32)},
        {"a QR text of 78 that is no payload lengthens J-52",
         "47",
         {{"PIX_QRCODE", QString(78, u'q')}},
         3,
         132,
         QString(78, u'q'),
         241},
        {"boleto: J-52 with the drawer",
         "31",
         {{"TIPO_PESSOA_SACADOR", "F"}, {"CNPJ_CPF_SACADOR", "123.456.789-09"}, {"RAZAO_SOCIAL_SACADOR", "José"}},
         1,
         132,
         u"1000012345678909JOSE "_s},
        // Late with a fine and interest: the fine is the addition; J carries the nominal
        // value in both fields and interest plus fine between them.
        {"late boleto",
         "31",
         {{"DIAS_ATRASO", 2}, {"MULTA", 10.0}, {"VALOR_MORA", 1.0}},
         0,
         100,
         u"000000000023900"
         "000000000000000"
         "000000000001100"
         "16122026"
         "000000000023900"_s},
        {"a discount date on or after payment: the percentage as abatement",
         "31",
         {{"TIPO_DESCONTO", "P"}, {"DESCONTO", 10.0}, {"DATA_DESCONTO1", kPagamento}},
         0,
         100,
         u"000000000027500"
         "000000000002500"_s},
        // Expenses, fine and interest: expenses and fine are added, the interest is not.
        {"GPS with expenses, fine and interest",
         "17",
         {{"DIAS_ATRASO", 5}, {"DESPESAS", 5.0}, {"MULTA", 9.3}, {"MORA_DIARIA", 0.5}, {"VALOR_MORA", 2.5}},
         0,
         18,
         u"012100112026114447770001610000000002500000000000001430000000000000000000000002357016122026"_s},
        {"supplier's address unaccented, then in capitals", "01", {{"ENDERECO_FORNECEDOR", "Ação"}}, 1, 33, u"ACAO "_s},
        {"DARF Simples: revenue and percentage", "18", {{"VALOR_BRUTO", 1234.56}}, 0, 47, u"0100000000123    "_s},
        {"vehicle: the plate's digits", "25", {{"PLACA", "ABC1D23"}}, 0, 59, u"00001231"_s},
        // The eleven digits of today's RENAVAM lose their leading zeros, not their end.
        {"vehicle: an eleven-digit RENAVAM",
         "27",
         {{"RENAVAM", "00998877665"}, {"EXERCICIO", "2026"}},
         0,
         18,
         u"08    211444777000161"
         "2026998877665PR07510"_s},
        {"bill: the contributor's name as stored",
         "13",
         {{"NOME_CONTRIBUINTE", "Copel Distribuição"}},
         0,
         66,
         u"Copel Distribuição"_s.leftJustified(30) + u"20122026REA"_s},
        {"GARE's B: telephone, additions, fees",
         "22",
         {{"DIAS_ATRASO", 1}, {"MULTA", 3.0}, {"VALOR_HONORARIO", 12.5}},
         1,
         128,
         u"1132433400 0000000000030000000000001250 "_s},
        {"other tax's B: blanks", "16", {}, 1, 128, QString(40, u' ')},
    };
    for (const Caso &c : casos) {
        MapRow r = Linha(c.modalidade);
        for (const auto &[k, v] : c.valores)
            r.Set(k, v);
        const QStringList regs = Registros(r, Contexto(c.modalidade));
        ASSERT_GT(regs.size(), c.registro) << c.nome;
        EXPECT_EQ(regs[c.registro].size(), c.tamanho) << c.nome;
        EXPECT_EQ(regs[c.registro].mid(c.inicio - 1, c.esperado.size()), c.esperado) << c.nome;
    }
}

TEST(ItauRecords, RecordsOfEachFormOfPaymentNumberedInWritingOrder)
{
    const struct {
        const char *modalidade;
        const char *segmentos;
    } casos[] = {{"01", "AB"}, {"45", "AB"}, {"47", "ABJJ"}, {"30", "JJB"}, {"31", "JJB"}, {"13", "O"},
                 {"19", "O"},  {"28", "O"},  {"16", "NB"},   {"17", "NB"},  {"18", "NB"},  {"22", "NB"},
                 {"25", "NB"}, {"27", "NB"}, {"60", "AB"},   {"99", ""}};
    for (const auto &c : casos) {
        int seq = 4;
        const QStringList regs =
            RegistrosDaLinha240(DescricaoRemessaItau(), Linha(c.modalidade), Contexto(c.modalidade), seq);
        QString segmentos;
        for (int i = 0; i < regs.size(); ++i) {
            segmentos += regs[i].mid(13, 1);
            EXPECT_EQ(regs[i].mid(8, 5), QStringLiteral("%1").arg(5 + i, 5, 10, QLatin1Char('0'))) << c.modalidade;
            EXPECT_EQ(regs[i].mid(0, 8), u"34100033") << c.modalidade;
        }
        EXPECT_EQ(segmentos, QLatin1String(c.segmentos)) << c.modalidade;
    }
}

// The daily discount is taken only while today is before the due date: a payment date
// already past gave a negative discount.
TEST(ItauRecords, TheDailyDiscountOnlyBeforeTheDueDate)
{
    const struct {
        QDate pagamento, vencimento;
        const char *desconto;
    } casos[] = {
        {QDate(2026, 12, 14), QDate(2026, 12, 14), "000000000000000"},
        {kPagamento, QDate(2026, 12, 20), "000000000001000"}, // 5 days of 2.00
    };
    for (const auto &c : casos) {
        MapRow r = Linha("31");
        r.Set("DESCONTO_DIARIO", 2.0).Set("DATA_VENCIMENTO_ORIGINAL", c.vencimento);
        TContextoRemessa240 ctx = Contexto("31");
        ctx.DataPagamento = DateValue(c.pagamento);
        EXPECT_EQ(Registros(r, ctx)[0].mid(114, 15), QLatin1String(c.desconto))
            << c.vencimento.toString().toStdString();
    }
}

TEST(ItauRecords, HeadersAndTrailers)
{
    MapRow parametro{{"TIPO_INSCRICAO_EMPRESA", "02"},
                     {"CNPJ_EMPRESA", "11.444.777/0001-61"},
                     {"CODIGO_AGENCIA", "1572"},
                     {"NUMERO_CONTA", "34819"},
                     {"DIGITO_CONTA", ""},
                     {"RAZAO_SOCIAL_EMPRESA", "Ação Ltda"},
                     {"ENDERECO", "Avenida das Araucárias"},
                     {"CIDADE", "Cascavel"},
                     {"CEP", "85818"},
                     {"COMPLEMENTO_CEP", "560"},
                     {"UF", "pr"}};
    const TDescricaoRemessa240 &d = DescricaoRemessaItau();
    TContextoRemessa240 ctx = Contexto("01", "5");
    ctx.Parametro = &parametro;
    ctx.Agora = QDateTime(kHoje, QTime(8, 5, 9));
    // Upper case, then unaccented: a small ç ends as a plain c; an empty digit is a zero.
    const QString arquivo = d.GravaHeaderArquivo(ctx);
    EXPECT_EQ(arquivo.mid(14, 58), u"080211444777000161"_s + QString(20, u' ') + u"01572 000000034819 0"_s);
    EXPECT_EQ(arquivo.mid(72, 30), u"AcaO LTDA"_s.leftJustified(30));
    EXPECT_EQ(arquivo.mid(142, 15), u"115122026080509"_s);
    const QString lote = d.GravaHeaderLote(ctx);
    EXPECT_EQ(lote.mid(0, 17), u"34100031C0501040 "_s);
    EXPECT_EQ(lote.mid(142, 30), u"AVENIDA DAS ARAUCaRIAS"_s.leftJustified(30));
    EXPECT_EQ(lote.mid(212, 10), u"85818560PR"_s);

    struct Caso {
        const char *modalidade;
        QString somas; // from position 024
    };
    const Caso casos[] = {
        {"25",
         u"00000000099910"
         "00000000002910"
         "00000000001240"
         "00000000099910"_s +
             QString(151, u' ')},
        {"27",
         u"00000000099910"
         "00000000000000"
         "00000000001240"
         "00000000099910"_s +
             QString(151, u' ')},
        {"17",
         u"00000000099910"
         "00000000099910"
         "00000000001240"
         "00000000099910"_s +
             QString(151, u' ')},
        {"13",
         u"000000000000099910"
         "000000000099910"_s +
             QString(174, u' ')},
        {"47",
         u"000000000000099910"
         "000000000000000000"_s +
             QString(171, u' ')},
        {"30",
         u"000000000000099910"
         "000000000000000000"_s +
             QString(171, u' ')},
    };
    for (const Caso &c : casos) {
        TContextoRemessa240 t = Contexto(c.modalidade);
        t.AcrescimosLote = 1240;
        t.DeducoesLote = 2910;
        const QString trailer = d.GravaTrailerLote(t, 4, 99910);
        EXPECT_EQ(trailer.size(), 240) << c.modalidade;
        EXPECT_EQ(trailer.mid(0, 23), u"34100035         000004"_s) << c.modalidade;
        EXPECT_EQ(trailer.mid(23), c.somas + QString(10, u' ')) << c.modalidade;
    }
    EXPECT_EQ(d.GravaTrailerArquivo(ctx, QStringLiteral("3"), 12),
              u"34199999         000003000012"_s + QString(211, u' '));
}

TEST(ItauRecords, ChecksInTheirOrder)
{
    ConsultasChecagem q;
    q.TituloLiquidado = [](double seq, double &forn) {
        forn = 77;
        return seq == 9;
    };
    q.ValidarCnpjCpf = [] { return true; };
    q.TipoPessoaFornecedor = [](double codigo) { return codigo == 2 ? QStringLiteral("F") : QStringLiteral("J"); };
    q.CnpjValido = [](const QString &c) { return c == QLatin1String("11222333000181"); };
    q.CpfValido = [](const QString &c) { return c == QLatin1String("52998224725"); };
    struct Caso {
        const char *nome;
        std::vector<std::pair<const char *, QVariant>> valores;
        QStringList textos;
    };
    const Caso casos[] = {
        {"a clean credit", {}, {}},
        {"settled, with an invalid CNPJ",
         {{"SEQUENCIAL_TITULO_PAGAR", 9}, {"CGC_FORNECEDOR", "11222333000100"}},
         {"9/77 Título já está liquidado!", "9/1 CNPJ 11222333000100 está inválido!"}},
        {"a person with an invalid CPF",
         {{"CODIGO_FORNECEDOR", 2}, {"CGC_FORNECEDOR", "52998224700"}},
         {"5190/2 CPF 52998224700 está inválido!"}},
        {"no form of payment: both texts",
         {{"MODALIDADE_PAGAMENTO", " "}},
         {"5190/1 Modalidade/Lançamento de pagamento inválida ou não preenchida!", "5190/1 " + kModalidade}},
        {"no service type", {{"FINALIDADE_DOC", " "}}, {"5190/1 \"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"a bill without its typed line",
         {{"MODALIDADE_PAGAMENTO", "19"}, {"LINHA_DIGITAVEL_BOLETO", " "}},
         {"5190/1 \"Pagamento\" obriga que seja informado a linha digitável do boleto!"}},
        // Codes the lote would write no record for are refused before any file.
        {"a code of no group", {{"MODALIDADE_PAGAMENTO", "11"}}, {"5190/1 " + kModalidade}},
        {"a code with a blank, as the lote compares it", {{"MODALIDADE_PAGAMENTO", "01 "}}, {"5190/1 " + kModalidade}},
        {"DARF Simples without accumulated gross revenue",
         {{"MODALIDADE_PAGAMENTO", "18"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 0.0}},
         {"5190/1 DARF Simples sem a receita bruta acumulada: o percentual não pode ser calculado!"}},
        {"a QR code that does not read",
         {{"MODALIDADE_PAGAMENTO", "47"}, {"PIX_QRCODE", QString::fromLatin1(kUrl)}},
         {"5190/1 O Pix QR-CODE não é um código PIX válido (BR Code)!"}},
        // A transfer: no title checks, the form of payment only.
        {"a transfer without form of payment",
         {{"TIPO", "T"}, {"SEQUENCIAL_TITULO_PAGAR", 0}, {"CODIGO_FORNECEDOR", 0}, {"MODALIDADE_PAGAMENTO", ""}},
         {"0/0 " + kModalidade}},
    };
    for (const Caso &c : casos) {
        MapRow r = Linha("01");
        for (const auto &[k, v] : c.valores)
            r.Set(k, v);
        EXPECT_EQ(Textos(ProblemasItau(r, q)), c.textos) << c.nome;
    }
}

TEST_F(RemessaItau, AnUnknownFormOfPaymentIsRefusedBeforeAnyFile)
{
    Sql(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '44' "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = 5152"));
    ScriptedDialogs dialogs;
    QStringList rows;
    CapturaRelatorioProblemas(dialogs, rows);
    EXPECT_THROW(Run(1015), EAbort);
    EXPECT_EQ(rows, QStringList{"5152: " + kModalidade});
    EXPECT_EQ(dialogs.Messages(), QStringList{kCancelado});
    EXPECT_TRUE(QDir(sessao.Dir).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(sessao.NadaRegistrado(1015, kConta));
}

// A failure while the records are written reaches the user with its cause and nothing is
// recorded (discarded, it left only the verification's guess about the file).
TEST_F(RemessaItau, AFailureWhileWritingShowsItsCauseAndNothingIsRecorded)
{
    Sql(QStringLiteral("UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET TIPO_INSCRICAO_EMPRESA = 'CN' "
                       "WHERE SEQUENCIAL_CONTA_CORRENTE = 11"));
    ScriptedDialogs dialogs;
    EXPECT_THROW(Run(1017), EAbort);
    // The file's path and the cause: the company's kind of registration is no number.
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Erro ao gravar o arquivo ") + sessao.Dir +
                          QStringLiteral("PG151200.REM: 'CN' não é um número inteiro válido")});
    EXPECT_TRUE(sessao.NadaRegistrado(1017, kConta));
}

// The confirmation window's line counts start from zero in every run, whatever a
// window used before holds.
TEST_F(RemessaItau, TheLineCountsStartFromZero)
{
    Abre(1017);
    Senha()->QtdeLinhasControle = 9;
    Senha()->QtdeLinhasArquivo = 9;
    ScriptedDialogs dialogs;
    Gera();
    EXPECT_EQ(Senha()->QtdeLinhasControle, 6);
    EXPECT_EQ(Senha()->QtdeLinhasArquivo, 8);
    EXPECT_EQ(sessao.Situacao(1017), u"E/PG151200");
}

// A value longer than its field is refused by the verification, nothing recorded.
TEST_F(RemessaItau, AnItauAccountOfSixDigitsIsRefusedByTheVerification)
{
    Sql(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CONTA_CORRENTE_FORNECEDOR = '123456' "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = 5151"));
    ScriptedDialogs dialogs;
    sessao.GuardaRecusado(dialogs);
    Run(1015);
    EXPECT_EQ(dialogs.Messages().value(0),
              u"Arquivo com erro na linha 3 (Tamanho inválido).\rTente gerá-lo novamente!");
    EXPECT_EQ(sessao.RecusadoLinhas().value(2).size(), 241);
    EXPECT_FALSE(QFile::exists(sessao.Dir + QStringLiteral("PG151200.REM")));
    EXPECT_TRUE(sessao.NadaRegistrado(1015, kConta));
}
