// Banco do Brasil CNAB 240: file header, one lote per (service type, form of payment)
// of the batch, file trailer.
#include "payfiles/u_gerapagamentoeletronicobrasil.h"
#include "payfiles/remessa_codigo_barras.h"
#include "bankfiles/febraban240.h"
#include "core/u_funcoes.h"
#include "payfiles/u_gerapagamentoeletronicocnab240.h"
#include "platform/exceptions.h"
#include <cmath>
#include <initializer_list>
#include <utility>

using namespace Steps;
using K = FieldKind;

namespace {

// A text column read as a number; empty is 0, as the database's empty text is null.
double NumeroOuZero(const RowSource &row, const char *column)
{
    // Without this guard the code would read a number from an empty column.
    // CodigoCompensacaoBrasil relies on the 0: a row with no favoured bank code must simply fail
    // the comparison with bank 1.
    return row.Empty(column) ? 0 : row.Number(column);
}

// These two modalities are the ones DescricaoRemessaBrasil writes as J and J-52. The same test
// picks the lote trailer in TrailerLoteBrasil and the title checks in ProblemasBrasil, so a new
// title modality has to be added both here and in that table.
bool ModalidadeBoleto(const QString &m)
{
    return UmDe(m, {"30", "31"});
}

// Only the characters 0-9, A-Z and a-z, in their order.
QString SomenteLetrasNumeros(const QString &s)
{
    // Accented letters, spaces and punctuation are dropped, not converted, because the comparison
    // is with plain ASCII ranges. "12.345.678/0001-95" becomes "12345678000195", which is exactly
    // the fourteen positions segment W has for it.
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            r += c;
    }
    return r;
}
}

// The answer comes from the writer's own table, so what ProblemasBrasil accepts and what is
// written cannot drift apart. ProblemasBrasil and the description refer to each other, but
// building the description only stores function addresses. Calling this function while that static
// is still being initialised would re-enter it.
bool ModalidadeEscritaBrasil(const QString &m)
{
    return ModalidadeDescrita(DescricaoRemessaBrasil(), m) != nullptr;
}

// The bank's records are the FEBRABAN tables with its own positions: the detail frames of
// remessa_cnab240 around each segment's own positions.

const RecordLayout &BrasilEmpresa()
{
    // The agreement in nine digits, then the product code.
    static const RecordLayout l("Brasil 240 empresa", Empresa240(),
                                {
                                    {33, 9, K::N, "convenio", {First(9)}},
                                    {42, 4, K::N, Lit("0126")},
                                    {46, 7, K::A, Blanks},
                                });
    // The three fields run without a gap from 033 to 052 (9 + 4 + 7 positions). Changing one width
    // means moving the starts that follow it. Both the file header and the lote headers take this
    // block through EmpresaBrasil.
    return l;
}

const RecordLayout &BrasilHeaderArquivo()
{
    // Positions are counted from 1 over the whole record. Each entry replaces those positions in
    // the base table, and what is not listed stays as the base has it. The tail is contiguous: 164
    // to 166, 167 to 171, 172 to 225, 226 to 228 and 229 to 240.
    static const RecordLayout l("Brasil 240 header de arquivo", HeaderArquivoEmpresa240(),
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {103, 30, K::A, Lit("BANCO DO BRASIL")},
                                    {164, 3, K::N, Lit("030")},
                                    {167, 5, K::N, Lit("00000")},
                                    {172, 54, K::A, Blanks},
                                    {226, 3, K::N, Lit("000")},
                                    {229, 12, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilHeaderLote()
{
    // The value at 014 to 016 is a literal, so every lote carries 020 whatever its modality. The
    // rest of the header, including the company block, comes from the base table and from
    // ValoresHeaderLote240.
    static const RecordLayout l("Brasil 240 header de lote", HeaderLoteEmpresa240(),
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {14, 3, K::N, Lit("020")},
                                });
    return l;
}

const RecordLayout &BrasilFavorecidoA()
{
    // This is a table of its own, not an override: it spans 021 to 043, 23 positions, and has to
    // fill them exactly, because segment A inserts the result as it is. The account digit column
    // may hold two characters: "7" gives "7" at 042 and a blank at 043, while "12" gives "1" and
    // "2". The agency digit is not read from a column here because SegmentoA decides whether it is
    // written.
    static const RecordLayout l("Brasil 240 favorecido A", 21, 43,
                                {
                                    {21, 3, K::N, Col("CODIGO_BANCO_FORNECEDOR")},
                                    {24, 5, K::N, Col("CODIGO_AGENCIA_FORNECEDOR")},
                                    {29, 1, K::A, "dv_agencia", {First(1)}},
                                    {30, 12, K::N, Col("CONTA_CORRENTE")},
                                    {42, 1, K::A, Col("DIGITO_CONTA_CORRENTE"), {Trim, First(1)}},
                                    {43, 1, K::A, Col("DIGITO_CONTA_CORRENTE"), {Trim, From(2), First(1)}},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoA()
{
    // The 23 characters at 021 are copied as they are, so whoever sets "favorecido" must deliver
    // that exact width or the fields after it shift. The clearing house, payment date and amount
    // keep their places in the base table and are set by SegmentoA.
    static const RecordLayout l(
        "Brasil 240 segmento A", SegmentoAReais240(),
        {
            {21, 23, K::AsIs, "favorecido"},
            {44, 30, K::A, Col("RAZAO_SOCIAL_FAVORECIDO").Como("nome_favorecido"), {First(30), Upper, Unaccent}},
            {74, 20, K::A, Col("SEQUENCIAL_ITEM_PAGAMENTO").Como("seu_numero"), {Trim}},
            {178, 52, K::A, Blanks},
        });
    return l;
}

const RecordLayout &BrasilSegmentoB()
{
    // FEBRABAN's favoured party with the postal code made of its digits, the title's
    // amounts and nothing after them.
    static const RecordLayout l(
        "Brasil 240 segmento B", SegmentoB240(),
        {
            {118, 5, K::N, Col("CEP_FORNECEDOR").Como("cep"), {Cep8, First(5)}},
            {123, 3, K::A, Col("CEP_FORNECEDOR").Como("complemento_cep"), {Cep8, From(6), First(3)}},
            {196, 15, K::N, Zeros},
            {211, 30, K::A, Blanks},
        });
    return l;
}

const RecordLayout &BrasilSegmentoJ()
{
    // Positions 092 to 167 are not listed, so they stay with the base table. SegmentoJ sets the
    // dates and amounts there. The bar code has no column of its own because it is put together by
    // CodigoBarraJBrasil.
    static const RecordLayout l(
        "Brasil 240 segmento J", TabelaSegmentoJ240(),
        {
            {18, 44, K::N, "codigo_barras", {Unaccent, Upper}},
            {62, 30, K::A, Col("RAZAO_SOCIAL_FAVORECIDO").Como("nome_cedente"), {First(30), Upper, Unaccent}},
            {168, 15, K::N, Zeros},
            {183, 20, K::A, Col("SEQUENCIAL_ITEM_PAGAMENTO").Como("seu_numero"), {First(20), Upper, Unaccent}},
            {203, 20, K::A, Col("NOSSO_NUMERO").Como("nosso_numero"), {First(20)}},
            {223, 2, K::N, Col("CODIGO_INDICE").Como("moeda")},
        });
    return l;
}

// Punctuation is removed from the document numbers before they are cut to 15 characters; cutting
// first would lose digits from a formatted number. The widths add up from 015 to 240, so the table
// leaves no position undefined.
const RecordLayout &BrasilSegmentoJ52()
{
    // From position 15: the movement's kind is blank.
    static const RecordLayout l("Brasil 240 segmento J-52", 15, 240,
                                {
                                    {15, 1, K::A, Blanks},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 2, K::N, Lit("52")},
                                    {20, 1, K::N, "tipo_inscricao_pagador"},
                                    {21, 15, K::N, Col("CNPJ_CPF_PAGADOR"), {Digits, First(15)}},
                                    {36, 40, K::A, Col("RAZAO_SOCIAL_PAGADOR"), {Unaccent, First(40), Upper}},
                                    {76, 1, K::N, "tipo_inscricao_beneficiario"},
                                    {77, 15, K::N, Col("CNPJ_FAVORECIDO"), {Digits, First(15)}},
                                    {92, 40, K::A, Col("RAZAO_SOCIAL_FAVORECIDO"), {Unaccent, First(40), Upper}},
                                    {132, 1, K::N, "tipo_inscricao_sacador"},
                                    {133, 15, K::N, Col("CNPJ_CPF_SACADOR"), {Digits, First(15)}},
                                    {148, 40, K::A, Col("RAZAO_SOCIAL_SACADOR"), {Unaccent, First(40), Upper}},
                                    {188, 53, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoO()
{
    // Here the bar code is copied from its column, unlike segment J, where it is assembled from
    // parts. Positions 092 to 122 remain with the base table, and SegmentoO sets the two dates and
    // the amount.
    static const RecordLayout l(
        "Brasil 240 segmento O", TabelaSegmentoO240(),
        {
            {18, 44, K::A, Col("CODIGO_BARRA_BOLETO").Como("codigo_barras"), {First(44), Unaccent, Upper}},
            {62, 30, K::A, Col("RAZAO_SOCIAL_FAVORECIDO").Como("nome_concessionaria"), {First(30), Upper, Unaccent}},
            {123, 20, K::A, Col("SEQUENCIAL_ITEM_PAGAMENTO").Como("seu_numero"), {First(20), Upper, Unaccent}},
            {143, 20, K::A, Col("NOSSO_NUMERO").Como("nosso_numero"), {First(20)}},
        });
    return l;
}

const RecordLayout &BrasilSegmentoW()
{
    // The contributor's number is stripped of punctuation before it is cut to 14. In the opposite
    // order "12.345.678/0001-95" would be cut to "12.345.678/000" and lose its last digits. The
    // seal number and its check digits are separate columns and separate fields.
    static const RecordLayout l("Brasil 240 segmento W", 15, 240,
                                {
                                    {15, 1, K::N, Lit("1")},
                                    {16, 1, K::N, Lit("1")},
                                    {17, 160, K::A, Blanks},
                                    {177, 2, K::N, Lit("01")},
                                    {179, 6, K::A, Col("CODIGO_RECEITA_TRIBUTO"), {First(6)}},
                                    {185, 2, K::A, Col("TIPO_CONTRIBUINTE"), {First(2)}},
                                    {187, 14, K::A, Col("ID_CONTRIBUINTE"), {Via(&SomenteLetrasNumeros), First(14)}},
                                    {201, 16, K::A, Col("ID_FGTS"), {First(16)}},
                                    {217, 9, K::N, Col("NUMERO_LACRE_CONECT_SOCIAL"), {First(9)}},
                                    {226, 2, K::N, Col("DIGITO_LACRE_CONECT_SOCIAL"), {First(2)}},
                                    {228, 13, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoN()
{
    // The block at 111 to 230 is rendered beforehand from the table of the tax and copied as it
    // is, so each table returned by BrasilTributoN has to produce 120 characters. Positions 088 to
    // 110 stay with the base table for the payment date and the total.
    static const RecordLayout l(
        "Brasil 240 segmento N", TabelaSegmentoN240(),
        {
            {18, 20, K::A, Col("SEQUENCIAL_ITEM_PAGAMENTO").Como("seu_numero"), {First(20), Upper, Unaccent}},
            {38, 20, K::A, Blanks},
            {58, 30, K::A, Col("NOME_CONTRIBUINTE").Como("nome_contribuinte"), {First(30), Upper, Unaccent}},
            {111, 120, K::AsIs, "dados_tributo"},
        });
    return l;
}

// The tax information of segment N (positions 111-230), by modality: FEBRABAN's blocks with
// the revenue code as a number, and the DARJ.
const RecordLayout *BrasilTributoN(const QString &modalidade)
{
    // Copies the FEBRABAN tax table of a modality and replaces only 111 to 116, so that the
    // revenue code is written as a number. The looked-up pointer is dereferenced at once, so the
    // modality passed must be one that TributoN240Febraban knows.
    auto receitaNumero = [](const char *nome, const char *m) {
        return RecordLayout(nome, *TributoN240Febraban(QString::fromLatin1(m)),
                            {{111, 6, K::N, "codigo_receita", {First(6)}}});
    };
    static const RecordLayout darf = receitaNumero("Brasil 240 N DARF", "16");
    static const RecordLayout gps = receitaNumero("Brasil 240 N GPS", "17");
    static const RecordLayout simples = receitaNumero("Brasil 240 N DARF Simples", "18");
    static const RecordLayout gare = receitaNumero("Brasil 240 N GARE-SP", "22");
    // Built on the DARF table above, which must therefore be declared first. Positions 111 to 132
    // are inherited from it and 133 to 230 are redefined. The document numbers are reduced to
    // digits before they are cut to the field width.
    static const RecordLayout darj("Brasil 240 N DARJ", darf,
                                   {
                                       {133, 8, K::N, "inscricao_estadual", {Digits, Unaccent, First(8)}},
                                       {141, 16, K::N, "documento_origem", {Digits, Unaccent, First(16)}},
                                       {157, 15, K::N, "valor_principal"},
                                       {172, 15, K::N, Zeros},
                                       {187, 15, K::N, "mora"},
                                       {202, 15, K::N, "multa"},
                                       {217, 8, K::N, "data_vencimento"},
                                       {225, 6, K::N, "periodo", {First(6)}},
                                   });
    if (modalidade == QLatin1String("16"))
        return &darf;
    if (modalidade == QLatin1String("17"))
        return &gps;
    if (modalidade == QLatin1String("18"))
        return &simples;
    if (modalidade == QLatin1String("21"))
        return &darj;
    // Three modalities share one table; they still differ in the record, because TributoN240
    // receives the modality itself and sets it as "codigo_tributo".
    if (UmDe(modalidade, {"22", "23", "24"}))
        return &gare;
    // SegmentoN dereferences the result without a test, so each modality listed under segment N in
    // DescricaoRemessaBrasil needs a table here. Adding one there alone would end in a null
    // pointer.
    return nullptr;
}

// Works out the additions and deductions of a title once per row, for the segment writers to
// share. Rows whose TIPO is not "D" return before the title columns are read.
AcrescimosDeducoes AcrescimosDeducoesBrasil(const RowSource &row, double dataPagamento, double hoje)
{
    AcrescimosDeducoes ad;
    if (row.Text("TIPO") != QLatin1String("D"))
        return ad;
    ad.Acrescimos = row.Number("DESPESAS") + row.Number("TAXA_BOLETO") + row.Number("VALOR_MORA") + row.Number("MULTA");
    ad.Deducoes = row.Number("ABATIMENTO");
    // An empty date is the date 0, which never reaches the payment date.
    if (row.Date("DATA_DESCONTO1") >= dataPagamento) {
        // A discount of type "P" is a percentage of the gross amount, otherwise it is an amount of
        // money. With 1000.00 gross and a discount of 2, type "P" deducts 20.00 and other types
        // deduct 2.00.
        const double bruto = row.Number("VALOR_BRUTO"), desconto = row.Number("DESCONTO");
        ad.Deducoes += row.Text("TIPO_DESCONTO") == QLatin1String("P") ? bruto * desconto / 100 : desconto;
    }
    // The daily discount is multiplied by the days from hoje to the original due date, not from
    // the payment date: 0.50 a day with ten days left deducts 5.00. The test on hoje keeps the
    // difference from turning negative, which would make the deduction an addition.
    const double vencimento = row.Date("DATA_VENCIMENTO_ORIGINAL");
    if (vencimento >= dataPagamento && hoje < vencimento)
        ad.Deducoes += row.Number("DESCONTO_DIARIO") * (vencimento - hoje);
    return ad;
}

// The order of the tests matters. A favoured account at bank 1 and modalities 02, 04 and 05 give
// 000 before the row's own clearing code is looked at, so a code filled in on such a row has no
// effect.
QString CodigoCompensacaoBrasil(const RowSource &row)
{
    if (NumeroOuZero(row, "CODIGO_BANCO_FORNECEDOR") == 1)
        return QStringLiteral("000");
    if (UmDe(row.Text("MODALIDADE_PAGAMENTO"), {"02", "04", "05"}))
        return QStringLiteral("000");
    const QString codigo = row.Text("CODIGO_COMPENSACAO");
    // The condition of the conditional operator is the whole "or": either amount reaching 5000
    // keeps 018. With both at 4999.99 the code becomes 700, and with one at exactly 5000 it stays
    // 018.
    if (codigo == QLatin1String("018"))
        return row.Number("VALOR_DOCUMENTO") >= 5000 || row.Number("VALOR_BRUTO") >= 5000 ? QStringLiteral("018")
                                                                                          : QStringLiteral("700");
    // Other codes are cut to three characters and then filled with zeros on the left, so "7" is
    // written as "007".
    return RemoveAcentos(CompletaZerosEsquerda(UpperAZ(codigo.left(3)), 3));
}

namespace {
QString EmpresaBrasil(const RowSource &parametro)
{
    // The agreement number is passed separately from the parameter row because it is the one value
    // that BrasilEmpresa takes by key and not from a column.
    return BlocoEmpresa240(BrasilEmpresa(), parametro, parametro.Text("CODIGO_CONVENIO_PAGAMENTO"));
}

QString SegmentoA(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &)
{
    // The modality is taken from the lote and not from the row, so a record always agrees with the
    // lote it is written in.
    const QString &mod = ctx.ModalidadeLote;
    // A payment order has no favoured bank, agency or account; a DOC no agency digit.
    const QString favorecido = mod == QLatin1String("10")
        ? Espacos(23)
        : RecordValues(BrasilFavorecidoA(), row)
              .Set("dv_agencia", mod == QLatin1String("03") ? QString() : row.Text("DIGITO_AGENCIA_FORNECEDOR"))
              .Render();
    const QString dados = RecordValues(BrasilSegmentoA(), row)
                              .Set("camara", CodigoCompensacaoBrasil(row))
                              .Set("favorecido", favorecido)
                              .Set("data_pagamento", DDMMYYYY(ctx.DataPagamento))
                              .Set("valor_pagamento", ctx.Centavos(row.Number("VALOR_BRUTO")))
                              .Render();
    // The frame depends on where the segment's own data begins. Detalhe240 is used here and for J,
    // O and N, while J-52 and W, whose tables start at 015, go through ControleDetalhe240.
    // Swapping the two would shift the record.
    return GravaDetalhe240(Detalhe240(), ctx, sequencia, "A", dados);
}

QString Pessoa(const RowSource &row, const char *column)
{
    // Only "F" gives 1. An empty column or another value gives 2, so a missing person type is
    // written as a company and raises no error.
    return row.Text(column) == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

QString SegmentoJ(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    // VALOR_BRUTO is the amount to pay, so the title's face value is worked back from it. With
    // 1050.00 to pay, 70.00 of additions and 20.00 of deductions, the title is written as 1000.00,
    // and 1000.00 - 20.00 + 70.00 gives the payment again.
    const double bruto = row.Number("VALOR_BRUTO");
    const QString dados = RecordValues(BrasilSegmentoJ(), row)
                              .Set("codigo_barras", CodigoBarraJBrasil(row))
                              .Set("data_vencimento", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
                              .Set("valor_titulo", ctx.Centavos(bruto - ad.Acrescimos + ad.Deducoes))
                              .Set("desconto", ctx.Centavos(ad.Deducoes))
                              .Set("acrescimos", ctx.Centavos(ad.Acrescimos))
                              .Set("data_pagamento", DDMMYYYY(ctx.DataPagamento))
                              .Set("valor_pagamento", ctx.Centavos(bruto))
                              .Render();
    return GravaDetalhe240(Detalhe240(), ctx, sequencia, "J", dados);
}

QString SegmentoO(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &)
{
    // The bar code, name and numbers come straight from the row through the table; only the dates
    // and the amount need formatting here. The additions and deductions are not used, but the
    // parameter stays because the description's writers share one signature.
    const QString dados = RecordValues(BrasilSegmentoO(), row)
                              .Set("data_vencimento", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
                              .Set("data_pagamento", DDMMYYYY(ctx.DataPagamento))
                              .Set("valor_pagamento", ctx.Centavos(row.Number("VALOR_BRUTO")))
                              .Render();
    return GravaDetalhe240(Detalhe240(), ctx, sequencia, "O", dados);
}

QString SegmentoN(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &)
{
    // The tax block is rendered first by TributoN240, with the due date already as text, and then
    // placed whole in the segment. The amount in the segment is the same VALOR_BRUTO that the tax
    // table receives as its principal value.
    const QString dados = RecordValues(BrasilSegmentoN(), row)
                              .Set("data_pagamento", DDMMYYYY(ctx.DataPagamento))
                              .Set("valor_total", ctx.Centavos(row.Number("VALOR_BRUTO")))
                              .Set("dados_tributo",
                                   TributoN240(*BrasilTributoN(ctx.ModalidadeLote), row, ctx.ModalidadeLote,
                                               DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO"))))
                              .Render();
    return GravaDetalhe240(Detalhe240(), ctx, sequencia, "N", dados);
}

QString SegmentoB(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    // Binds the general SegmentoB240 to this bank's table and due date column, giving it the
    // signature the description needs.
    return SegmentoB240(BrasilSegmentoB(), row, ctx, sequencia, ad, DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")));
}
} // namespace

// Takes the table and the formatted due date as arguments, so it holds no choice that is specific
// to one bank. The segment table passed in has to accept the keys set below.
QString SegmentoB240(const RecordLayout &segmento, const RowSource &row, const TContextoRemessa240 &ctx, int sequencia,
                     const AcrescimosDeducoes &ad, const QString &vencimento)
{
    const QString dados = ValoresSegmentoB240(segmento, row)
                              .Set("data_vencimento", vencimento)
                              .Set("valor_documento", ctx.Centavos(row.Number("VALOR_BRUTO")))
                              .Set("abatimento", ctx.Centavos(row.Number("ABATIMENTO")))
                              .Set("desconto", ctx.Centavos(ad.Deducoes))
                              .Set("mora", ctx.Centavos(row.Number("VALOR_MORA")))
                              .Render();
    return GravaDetalhe240(ControleDetalhe240(), ctx, sequencia, "B", dados);
}

QString SegmentoJ52Brasil(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &)
{
    const QString dados = RecordValues(BrasilSegmentoJ52(), row)
                              .Set("tipo_inscricao_pagador", Pessoa(row, "TIPO_PESSOA_PAGADOR"))
                              .Set("tipo_inscricao_beneficiario", Pessoa(row, "TIPO_PESSOA_FAVORECIDO"))
                              .Set("tipo_inscricao_sacador", Pessoa(row, "TIPO_PESSOA_SACADOR"))
                              .Render();
    // The record goes out under the letter J, like the segment before it; the 52 at 018 and 019 is
    // what tells them apart. It takes its own sequence number.
    return GravaDetalhe240(ControleDetalhe240(), ctx, sequencia, "J", dados);
}

QString SegmentoW240(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &)
{
    // Every value comes from a literal or a column of the table, so there is nothing to set by
    // hand.
    return GravaDetalhe240(ControleDetalhe240(), ctx, sequencia, "W", RecordValues(BrasilSegmentoW(), row).Render());
}

// One routine fills the tax block of every table by offering each value under its key and dropping
// those the table does not have. A new table therefore only needs to reuse these key names; a key
// that is not offered here would be left without its value.
QString TributoN240(const RecordLayout &tributo, const RowSource &row, const QString &modalidade,
                    const QString &vencimento)
{
    RecordValues t(tributo);
    const double bruto = row.Number("VALOR_BRUTO");
    const double mora = row.Number("VALOR_MORA"), outras = row.Number("VALOR_OUTRAS_ENTIDADES");
    // Only the values of the modality's own table are set.
    auto set = [&t, &tributo](const char *key, const QString &value) {
        if (tributo.Slot(key) >= 0)
            t.Set(key, value);
    };
    // EXERCICIO is offered under two keys because the tables name the period differently. The text
    // goes in unformatted, and cutting or stripping it is left to the field rules of each table.
    for (const auto &[campo, coluna] : std::initializer_list<std::pair<const char *, const char *>>{
             {"codigo_receita", "CODIGO_RECEITA_TRIBUTO"},
             {"tipo_contribuinte", "TIPO_CONTRIBUINTE"},
             {"id_contribuinte", "ID_CONTRIBUINTE"},
             {"periodo", "EXERCICIO"},
             {"competencia", "EXERCICIO"},
             {"referencia", "NUMERO_REFERENCIA_TRIBUTO"},
             {"inscricao_estadual", "INSCRICAO_ESTADUAL_TRIBUTO"},
             {"documento_origem", "NUMERO_TITULO"},
             {"divida_ativa", "CODIGO_DIVIDA_ATIVA"},
             {"parcela", "NUMERO_PARCELA_NOTIFICACAO"},
         })
        set(campo, row.Text(coluna));
    set("codigo_tributo", modalidade);
    // Three names for the same amount: the tables differ in what they call the principal. The
    // "juros" key is interest plus other entities' amount, while "mora" is interest alone, so a
    // table must choose the key that matches its field.
    for (const char *campo : {"valor_principal", "valor_tributo", "valor_receita"})
        set(campo, CentavosMetadeParTexto(bruto));
    set("multa", CentavosMetadeParTexto(row.Number("MULTA")));
    set("mora", CentavosMetadeParTexto(mora));
    set("juros", CentavosMetadeParTexto(mora + outras));
    set("valor_outras_entidades", CentavosMetadeParTexto(outras));
    set("data_vencimento", vencimento);
    // Only a table with a "percentual" field reads the accumulated gross revenue, so other taxes
    // may leave it at zero.
    if (tributo.Slot("percentual") >= 0) {
        const double receita = row.Number("VALOR_RECEITA_BRUTA_ACUMULADA");
        // Zero is refused before the division, since dividing doubles by zero raises no error by
        // itself and the result could not be converted to an integer. With 150.00 due on revenue
        // of 20000.00 the ratio is 0.0075, written as 75, that is 0.75%.
        if (receita == 0)
            throw EConvertError(QStringLiteral("Divisão por zero"));
        set("receita_bruta", CentavosMetadeParTexto(receita));
        // Hundredths of a percent, halves to the even number.
        set("percentual", QString::number(qint64(std::nearbyint(bruto / receita * 10000))));
    }
    return t.Render();
}

// Assembles the 44 characters of a title's bar code: bank 3, currency 1, check digit 1, due date
// factor 4, amount 10 and free field 25. Bank 1, digit 7, factor 1000 and 123.45 give "001" "9"
// "7" "1000" "0000012345" followed by the free field.
QString CodigoBarraJ240(const RowSource &row, const char *colunaVencimento)
{
    const QString banco = CompletaZerosEsquerda(row.Text("CODIGO_BANCO_FORNECEDOR"), 3);
    const QString livre = CompletaBrancosDireita(UpperAZ(RemoveAcentos(row.Text("CAMPO_LIVRE"))), 25);
    QString codigo;
    // A document amount other than zero means that the digit and factor stored in the row are used
    // as they are. In that case the check digit is not recomputed here.
    if (row.Number("VALOR_DOCUMENTO") != 0) {
        codigo = banco + QStringLiteral("9") + CompletaZerosEsquerda(row.Text("DIGITO_CODIGO_BARRA").left(1), 1) +
            CompletaZerosEsquerda(row.Text("FATOR_VENCIMENTO"), 4) +
            CompletaZerosEsquerda(CentavosMetadeParTexto(row.Number("VALOR_DOCUMENTO")), 10) + livre;
    } else {
        // Rebuilt from the title, with the check digit computed for it.
        codigo = banco + QStringLiteral("90") +
            CompletaZerosEsquerda(QString::number(FatorVencimento(row.Date(colunaVencimento))), 4) +
            CompletaZerosEsquerda(CentavosMetadeParTexto(row.Number("VALOR_BRUTO")), 10) + livre;
        // The fifth character was a 0 holding the place of the check digit. The digit is computed
        // over the string with that 0 in it and then replaces it, so the length stays the same.
        codigo = codigo.left(4) + QString::number(DigitoCodBarBoleto(codigo)) + codigo.mid(5);
    }
    return codigo;
}

// Both SegmentoJ and ProblemasBrasil obtain the bar code here, so the code that is checked is
// assembled in the same way as the one that is written.
QString CodigoBarraJBrasil(const RowSource &row)
{
    return CodigoBarraJ240(row, "DATA_VENCIMENTO_SEM_FORMATO");
}

QString HeaderArquivoBrasil(const RowSource &parametro, const RowSource &pagamento, const QDateTime &agora)
{
    // The context holds pointers to the caller's rows and lives only for this call. Only the
    // fields set here are filled in; no lote exists yet for the file header.
    TContextoRemessa240 ctx;
    ctx.Parametro = &parametro;
    ctx.Pagamento = &pagamento;
    ctx.Agora = agora;
    return GravaHeaderArquivo240(BrasilHeaderArquivo(), ctx, EmpresaBrasil(parametro));
}

QString HeaderLoteBrasil(const RowSource &parametro, const ContextoBrasil &ctx)
{
    return ValoresHeaderLote240(BrasilHeaderLote(), ctx, EmpresaBrasil(parametro)).Render();
}

QStringList SegmentosBrasil(const RowSource &row, const ContextoBrasil &ctx, int &sequencia)
{
    // The sequence is passed by reference because one row may produce two records, each with its
    // own number, and the next row has to go on from there.
    return RegistrosDaLinha240(DescricaoRemessaBrasil(), row, ctx, sequencia);
}

const RecordLayout &BrasilTrailerLote()
{
    // A credit lote has no debit notice number: blanks from 060.
    static const RecordLayout l("Brasil 240 trailer de lote", Cnab240TrailerLote(), {{60, 171, K::A, Blanks}});
    return l;
}

QString TrailerLoteBrasil(const ContextoBrasil &ctx, int registros, TCentavos total)
{
    // Only modalities 30 and 31 keep the FEBRABAN trailer unchanged. Transfers, bills by bar code
    // and taxes alike get the table with blanks from 060 to 230.
    return TrailerLote240(ModalidadeBoleto(ctx.ModalidadeLote) ? Cnab240TrailerLote() : BrasilTrailerLote(),
                          QStringLiteral("001"), ctx, registros, total);
}

QString TrailerArquivoBrasil(const QString &qtdeLotes, int linhas)
{
    // The bank code is given as a literal and must stay equal to the one in the header tables, the
    // lote trailer and the description's CodigoBanco.
    return TrailerArquivo240(QStringLiteral("001"), qtdeLotes, linhas);
}

QList<Problema> ProblemasBrasil(const RowSource &row, const ConsultasChecagem &q)
{
    // Problems are collected rather than stopping at the first, so one pass reports what is wrong
    // with the row. The rules on purpose apply only to rows of TIPO "D", while the modality, the
    // service type and the bar code are checked for other rows too.
    ProblemasLinha p(row);
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    const QString fin = row.Text("FINALIDADE_DOC");
    if (row.Text("TIPO") == QLatin1String("D")) {
        ChecaTituloLiquidado(p, row, q);
        if (mod == QLatin1String("04") && fin != QLatin1String("30"))
            p << QStringLiteral(
                "Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!");
        if (mod == QLatin1String("05") && fin == QLatin1String("20"))
            p << QStringLiteral(
                "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!");
        if (ModalidadeBoleto(mod) && fin != QLatin1String("98"))
            p << QStringLiteral(
                "Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!");
        // This check and the one above exclude each other: a missing free field is reported only
        // once the purpose is 98.
        if (ModalidadeBoleto(mod) && fin == QLatin1String("98") && row.Empty("CAMPO_LIVRE"))
            p << QStringLiteral(
                "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!");
    }
    // A modality whose records this file does not hold is refused like an empty one, so
    // that the trailers never count a payment that is not in the file.
    if (row.Empty("MODALIDADE_PAGAMENTO") || !ModalidadeEscritaBrasil(mod))
        p << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    // Without a service type the payment falls in no lote and would be left out of a
    // file that is then recorded as sent.
    if (row.Empty("FINALIDADE_DOC"))
        p << QStringLiteral("Finalidade (tipo de serviço) do pagamento não preenchida!");
    // What segment J or O carries is what the bank reads.
    if (ModalidadeBoleto(mod))
        ChecaBoletoDasPartes(p, row, CodigoBarraJBrasil(row));
    // Modality 11 is checked on the same column that segment O copies into the record. Taxes
    // written in segment N carry no bar code and are not checked for one.
    if (mod == QLatin1String("11"))
        ChecaCodigoBarras(p, row.Text("CODIGO_BARRA_BOLETO"), TCodigoBarras::ContaOuTributo);
    return p.Lista;
}

const TDescricaoRemessa240 &DescricaoRemessaBrasil()
{
    // The segments of a modality are written in the order listed, so A comes before B and J before
    // J-52. W has a condition as its third member and is written only for rows that PagamentoFgts
    // accepts. ValorNoLote must return the amount the segments write as paid, VALOR_BRUTO in each
    // of them, or the lote total would not match its records.
    static const TDescricaoRemessa240 d{
        .Nome = "Banco do Brasil CNAB 240",
        .Tag = "/*PRG #7863*/",
        .HeaderArquivo = THeaderArquivo240::NoPrimeiroLote,
        .Sequencia = TSequencia240::PorRegistro,
        .FiltroLote = TFiltroLote240::ModalidadeEFinalidade,
        .Falha = TFalhaEscrita240::VerificaOEscrito,
        .Total = TTotalEsperado240::Nenhum,
        .LoteVazioSemArquivo = false,
        .GravaHeaderArquivo =
            [](const TContextoRemessa240 &c) { return HeaderArquivoBrasil(*c.Parametro, *c.Pagamento, c.Agora); },
        .GravaHeaderLote = [](const TContextoRemessa240 &c) { return HeaderLoteBrasil(*c.Parametro, c); },
        .Modalidades = {{{"01", "02", "03", "04", "05", "10"}, {{"A", &SegmentoA}, {"B", &SegmentoB}}},
                        {{"30", "31"}, {{"J", &SegmentoJ}, {"J-52", &SegmentoJ52Brasil}}},
                        {{"11"}, {{"O", &SegmentoO}, {"W", &SegmentoW240, &PagamentoFgts}}},
                        {{"16", "17", "18", "21", "22", "23", "24"}, {{"N", &SegmentoN}}}},
        .Valores = [](const RowSource &r,
                      const TContextoRemessa240 &c) { return AcrescimosDeducoesBrasil(r, c.DataPagamento, c.Hoje); },
        .ValorNoLote = [](const RowSource &r, const AcrescimosDeducoes &) { return r.Number("VALOR_BRUTO"); },
        .GravaTrailerLote = &TrailerLoteBrasil,
        .GravaTrailerArquivo = [](const TContextoRemessa240 &, const QString &lotes,
                                  int linhas) { return TrailerArquivoBrasil(lotes, linhas); },
        .Problemas = &ProblemasBrasil,
        .CodigoBanco = "001",
        .Verificacao = Verificacao::BancoDoBrasil,
    };
    return d;
}

void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S)
{
    // The outer pointer is dereferenced here, so it must not be null when this is called. The flow
    // of the generation itself is in GeraRemessa240, which is driven by the description.
    GeraRemessa240(DescricaoRemessaBrasil(), *F_Pagamento, S);
}
