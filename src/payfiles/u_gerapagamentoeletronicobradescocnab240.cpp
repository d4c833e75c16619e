// Bradesco CNAB 240: file header, one lote per (service type, form of payment) of the
// batch, file trailer; the records are the FEBRABAN tables with this bank's positions.
#include "payfiles/u_gerapagamentoeletronicobradescocnab240.h"
#include "bankfiles/brcode.h"
#include "bankfiles/febraban240.h"
#include "core/u_funcoes.h"
#include "payfiles/u_gerapagamentoeletronicobrasil.h"
#include "payfiles/u_gerapagamentoeletronicocnab240.h"
#include <algorithm>

using namespace Steps;
using K = FieldKind;

namespace {
// An amount in cents: value x 100 through the mask of zeros.

bool ModalidadeConta(const QString &m)
{
    // These forms go out as segments A and B under lote version 045. A code added here also needs
    // its place in the Modalidades table, or ProblemasBradescoCnab240 refuses its rows.
    return UmDe(m, {"01", "02", "03", "41", "43", "44"});
}
// Covers both PIX forms, which share the chamber, the lote version and the list of segments;
// QrCode separates "47" where the two differ.
bool ModalidadePix(const QString &m)
{
    return UmDe(m, {"45", "47"});
}
bool ModalidadeBoleto(const QString &m)
{
    return UmDe(m, {"30", "31"});
}
bool ModalidadeTributo(const QString &m)
{
    // Taxes share lote version 012 with form "11" but are written as segment N instead of O, so
    // "11" stays out of this list.
    return UmDe(m, {"16", "17", "18", "21", "22", "23", "24"});
}
bool QrCode(const QString &m)
{
    return m == QLatin1String("47");
}

// A text column read as a number; empty is 0.
double NumeroOuZero(const RowSource &row, const char *column)
{
    // Emptiness is tested before the conversion. A row without a bank code therefore compares as
    // 0, which is not 237, and follows the path of the other banks.
    return row.Empty(column) ? 0 : row.Number(column);
}

// Anything other than exactly "F", an empty column included, gives "2".
QString Pessoa(const RowSource &row, const char *column)
{
    return row.Text(column) == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

// The PIX data of a QR-code row (the checks refuse a row whose code does not read).
BRCodePix Pix(const RowSource &row)
{
    // An unreadable code yields an empty BRCodePix instead of an error here. The check in
    // ProblemasBradescoCnab240 trims and reads the same column the same way, so check and writer
    // agree on which codes are readable.
    return LeBRCodePix(TrimText(row.Text("PIX_QRCODE"))).value_or(BRCodePix{});
}

// The control part of a detail (001-017) with a segment's own positions 018-230.

QString Registro(const TContextoRemessa240 &ctx, int sequencia, const char *segmento, const QString &dados)
{
    // Serves the segments whose own data starts at 018. The PIX segment B and J-52 also write
    // positions 15 to 17, so they call GravaDetalhe240 with ControleDetalhe240 instead.
    return GravaDetalhe240(Detalhe240(), ctx, sequencia, segmento, dados);
}

// Positions 132-240 of J-52, by form.
const RecordLayout &FimJ52(const QString &modalidade)
{
    // Each of the three endings must fill exactly 109 characters, the width of "complemento" in
    // the J-52 layout. Here 132+1=133, 133+15=148, 148+40=188 and 188+53=241, so the last position
    // is 240.
    static const RecordLayout boleto("Bradesco 240 J-52, sacador", 132, 240,
                                     {
                                         {132, 1, K::N, "tipo_inscricao_sacador"},
                                         {133, 15, K::N, Col("CNPJ_CPF_SACADOR"), {Digits, First(15)}},
                                         {148, 40, K::A, Col("RAZAO_SOCIAL_SACADOR"), {Unaccent, First(40), Upper}},
                                         {188, 53, K::A, Blanks},
                                     });
    static const RecordLayout transferencia("Bradesco 240 J-52, PIX por chave", 132, 240, {{132, 109, K::A, Blanks}});
    // 132+79=211 and 211+30=241, so the URL or key and the identifier together fill the same 109
    // characters.
    static const RecordLayout qrCode("Bradesco 240 J-52, PIX por QR Code", 132, 240,
                                     {
                                         {132, 79, K::A, "url_chave"},
                                         {211, 30, K::A, "txid"},
                                     });
    // Forms other than "45" and "47" fall through to the boleto ending; the Modalidades table
    // gives J-52 only to "30", "31", "45" and "47".
    if (modalidade == QLatin1String("45"))
        return transferencia;
    return QrCode(modalidade) ? qrCode : boleto;
}
} // namespace

bool ModalidadeEscritaBradescoCnab240(const QString &m)
{
    // The Modalidades table alone decides what can be written, so the check of a row and the
    // writer cannot drift apart.
    return ModalidadeDescrita(DescricaoRemessaBradescoCnab240(), m) != nullptr;
}

// The version belongs to the whole lote, so HeaderLote asks for it with the lote's form: "31"
// gives 040, "11" gives 012. A form outside the groups gets an empty string, so a new form needs a
// branch here as well as its entry in the Modalidades table.
QString VersaoLoteBradescoCnab240(const QString &m)
{
    if (ModalidadeConta(m) || ModalidadePix(m))
        return QStringLiteral("045");
    if (ModalidadeBoleto(m))
        return QStringLiteral("040");
    if (m == QLatin1String("11") || ModalidadeTributo(m))
        return QStringLiteral("012");
    return {};
}

QString CamaraBradescoCnab240(const RowSource &row)
{
    const QString m = row.Text("MODALIDADE_PAGAMENTO");
    // PIX must be tested before the bank: a PIX payment to a supplier at bank 237 still goes
    // through 009, not 000.
    if (ModalidadePix(m))
        return QStringLiteral("009");
    // The bank comes before the form of transfer. Form "41" to bank 237 gives 000, while the same
    // form to bank 341 passes this test and gives 018 below.
    if (NumeroOuZero(row, "CODIGO_BANCO_FORNECEDOR") == 237)
        return QStringLiteral("000");
    if (m == QLatin1String("03"))
        return QStringLiteral("700");
    if (UmDe(m, {"41", "43", "44"}))
        return QStringLiteral("018");
    // What remains, such as forms "01" and "02" with another bank code or none, also gets 000.
    return QStringLiteral("000");
}

// The headers are the FEBRABAN ones with the company as the writers fill them.
const RecordLayout &BradescoCnab240HeaderArquivo()
{
    // The entries listed replace those positions of the shared company header. "reservado_banco",
    // which HeaderArquivo sets, is not among them and has to exist in the base layout. The literal
    // 237 must match the one passed to the trailers and CodigoBanco.
    static const RecordLayout l("Bradesco 240 header de arquivo", HeaderArquivoEmpresa240(),
                                {
                                    {1, 3, K::N, Lit("237")},
                                    {103, 30, K::A, Lit("BANCO BRADESCO")},
                                    {164, 3, K::N, Lit("089")},
                                    {167, 5, K::N, Lit("01600")},
                                    {192, 20, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BradescoCnab240HeaderLote()
{
    // 225+16=241, so the blanks close the record at 240. "versao_layout" is left to the base
    // layout and filled by HeaderLote.
    static const RecordLayout l("Bradesco 240 header de lote", HeaderLoteEmpresa240(),
                                {
                                    {1, 3, K::N, Lit("237")},
                                    {223, 2, K::N, Lit("01")},
                                    {225, 16, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BradescoCnab240SegmentoA()
{
    // "favorecido" takes positions 21 to 43 as one block rendered beforehand, hence AsIs.
    // SegmentoA must supply exactly 23 characters, either from BrasilFavorecidoA or as blanks.
    static const RecordLayout l("Bradesco 240 segmento A", Cnab240SegmentoA(),
                                {
                                    {21, 23, K::AsIs, "favorecido"},
                                    // The payee's text as far as the field holds it.
                                    {178, 40, K::A, "informacao_pix", {First(40)}},
                                });
    return l;
}

const RecordLayout &BradescoCnab240SegmentoB()
{
    // The three entries join without a gap: 211+15=226, 226+1=227 and 227+14=241, so they own 211
    // to 240.
    static const RecordLayout l("Bradesco 240 segmento B", BrasilSegmentoB(),
                                {
                                    {211, 15, K::A, Blanks},
                                    {226, 1, K::N, Lit("0")},
                                    {227, 14, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BradescoCnab240SegmentoBPix(bool qrCode)
{
    // 63+65=128 and 128+99=227, so the key runs through 226 and takes over the positions that the
    // plain segment B fills with blanks and a 0; the blanks from 227 on stay. The entry at 15 lies
    // in the control part, which is why SegmentoBPix uses ControleDetalhe240.
    static const RecordLayout chave("Bradesco 240 segmento B PIX", BradescoCnab240SegmentoB(),
                                    {
                                        {15, 3, K::A, Col("TIPO_CHAVE")},
                                        {63, 65, K::A, Col("INFORMACAO_PIX"), {First(65)}},
                                        // The key as entered: e-mail and random keys are case-sensitive.
                                        {128, 99, K::A, Col("CHAVE_PIX")},
                                    });
    // The transaction's identifier where the bank's layout has it, not the whole payload.
    static const RecordLayout qr("Bradesco 240 segmento B PIX QR Code", chave, {{33, 30, K::A, "txid"}});
    // The QR layout is built on the key layout, so that one has to be constructed first. Its
    // identifier ends just before the information field: 33+30=63.
    return qrCode ? qr : chave;
}

const RecordLayout &BradescoCnab240SegmentoJ52()
{
    // "forma" sits at 16 and 17, before the usual start of segment data. "complemento" takes the
    // finished text of FimJ52 unchanged, and 132+109=241 closes the record.
    static const RecordLayout l("Bradesco 240 segmento J-52", BrasilSegmentoJ52(),
                                {
                                    {16, 2, K::N, "forma"},
                                    {132, 109, K::AsIs, "complemento"},
                                });
    return l;
}

namespace {
// The file header's agreement field holds 20 characters, the lote header's 9: a longer code
// is cut to the field, where it would make every file of the account fail.
// The agreement code comes cut to the header's own width.
QString Empresa(const RowSource &p, int convenio)
{
    // A code of 12 characters goes whole into the file header but as its first 9 into the lote
    // header. A code shorter than the width stays as it is.
    return BlocoEmpresa240(Empresa240(), p, p.Text("CODIGO_CONVENIO_PAGAMENTO").left(convenio));
}

QString HeaderArquivo(const TContextoRemessa240 &ctx)
{
    // Both ctx.Parametro and ctx.Pagamento are dereferenced without a test, so the caller must
    // have set them.
    return ValoresHeaderArquivo240(BradescoCnab240HeaderArquivo(), ctx, Empresa(*ctx.Parametro, 20))
        .Set("reservado_banco", ctx.Pagamento->Number("REMESSA_PIX") == 1 ? QStringLiteral("PIX") : QString())
        .Render();
}

QString HeaderLote(const TContextoRemessa240 &ctx)
{
    return ValoresHeaderLote240(BradescoCnab240HeaderLote(), ctx, Empresa(*ctx.Parametro, 9))
        .Set("versao_layout", VersaoLoteBradescoCnab240(ctx.ModalidadeLote))
        .Render();
}

QString SegmentoA(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &)
{
    // The form comes from the lote, while CamaraBradescoCnab240 reads it from the row. The two
    // must be the same form, or the chamber would not fit the other fields.
    const QString &mod = ctx.ModalidadeLote;
    const bool pix = ModalidadePix(mod);
    // A PIX payment keeps these blanks in place of bank, branch and account; its key travels in
    // the segment B that follows.
    QString favorecido = Espacos(23);
    if (!pix) {
        favorecido =
            RecordValues(BrasilFavorecidoA(), row).Set("dv_agencia", row.Text("DIGITO_AGENCIA_FORNECEDOR")).Render();
    }
    // Form "03" is left out because its purpose has its own field. For "41" with account type
    // "12", the DOC purpose is blank, the TED purpose comes from FINALIDADE_DOC and the complement
    // is "PP"; account types other than "02" and "12", or none, give "CC". Form "01" leaves all
    // three blank.
    const bool ted = UmDe(mod, {"41", "43", "44"});
    RecordValues v(BradescoCnab240SegmentoA());
    v.Set("camara", CamaraBradescoCnab240(row))
        .Set("favorecido", favorecido)
        .Set("nome_favorecido", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
        .Set("seu_numero", ReferenciaItemCnab240(row))
        .Set("data_pagamento", DDMMYYYY(ctx.DataPagamento))
        .Set("valor_pagamento", ctx.Centavos(row.Number("VALOR_BRUTO")))
        .Set("informacao_pix", pix ? row.Text("INFORMACAO_PIX") : QString())
        .Set("finalidade_doc", mod == QLatin1String("03") ? row.Text("FINALIDADE_DOC") : Espacos(2))
        .Set("finalidade_ted", ted ? row.Text("FINALIDADE_DOC") : Espacos(5))
        .Set("finalidade_complementar",
             UmDe(mod, {"03", "41", "43", "44"})
                 ? (UmDe(row.Text("TIPO_CONTA_TITULO_PAGAR"), {"02", "12"}) ? QStringLiteral("PP")
                                                                            : QStringLiteral("CC"))
                 : QString());
    return Registro(ctx, sequencia, "A", v.Render());
}

QString SegmentoB(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    // The additions and deductions of a credit are handed over here, since SegmentoA ignores them.
    // The due date comes from another column than the one SegmentoJ uses.
    return SegmentoB240(BradescoCnab240SegmentoB(), row, ctx, sequencia, ad,
                        DataCnab240(row, "DATA_VENCIMENTO_SEM_FORMATO"));
}

QString SegmentoBPix(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &)
{
    const bool qr = QrCode(ctx.ModalidadeLote);
    RecordValues v = ValoresSegmentoB240(BradescoCnab240SegmentoBPix(qr), row);
    // "txid" is a field of the QR layout only, so it is set for form "47" alone.
    if (qr)
        v.Set("txid", Pix(row).TxId);
    return GravaDetalhe240(ControleDetalhe240(), ctx, sequencia, "B", v.Render());
}

QString SegmentoJ(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    // VALOR_BRUTO is the amount paid, and the title's own value is worked back from it. With
    // 1050.00 paid, 80.00 of additions and 30.00 of deductions, the title is 1050-80+30=1000.00,
    // so title, discount, additions and payment agree within the record.
    const double bruto = row.Number("VALOR_BRUTO");
    RecordValues v(Cnab240SegmentoJ());
    // The PIX form has no bar code: 44 zeros.
    v.Set("codigo_barras",
          ModalidadePix(ctx.ModalidadeLote) ? QString() : CodigoBarraJ240(row, "DATA_VENCIMENTO_ORIGINAL"))
        .Set("nome_cedente", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
        .Set("data_vencimento", DataCnab240(row, "DATA_VENCIMENTO_ORIGINAL"))
        .Set("valor_titulo", ctx.Centavos(bruto - ad.Acrescimos + ad.Deducoes))
        .Set("desconto", ctx.Centavos(ad.Deducoes))
        .Set("acrescimos", ctx.Centavos(ad.Acrescimos))
        .Set("data_pagamento", DDMMYYYY(ctx.DataPagamento))
        .Set("valor_pagamento", ctx.Centavos(bruto))
        .Set("seu_numero", ReferenciaItemCnab240(row))
        .Set("moeda", row.Text("CODIGO_INDICE"));
    return Registro(ctx, sequencia, "J", v.Render());
}

QString SegmentoJ52(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &)
{
    const QString &mod = ctx.ModalidadeLote;
    // The ending is rendered on its own layout first and then placed whole into "complemento". For
    // form "45" nothing is set, because that layout is all blanks.
    RecordValues fim(FimJ52(mod), row);
    if (QrCode(mod)) {
        const BRCodePix pix = Pix(row);
        // A code that carries a URL is written with it; the key is used only when there is no URL.
        // Both share the one field of 79 characters.
        fim.Set("url_chave", pix.Url.isEmpty() ? pix.Chave : pix.Url).Set("txid", pix.TxId);
    } else if (ModalidadeBoleto(mod)) {
        fim.Set("tipo_inscricao_sacador", Pessoa(row, "TIPO_PESSOA_SACADOR"));
    }
    const QString dados = RecordValues(BradescoCnab240SegmentoJ52(), row)
                              .Set("forma", ModalidadePix(mod) ? QStringLiteral("01") : QStringLiteral("00"))
                              .Set("tipo_inscricao_pagador", Pessoa(row, "TIPO_PESSOA_PAGADOR"))
                              .Set("tipo_inscricao_beneficiario", Pessoa(row, "TIPO_PESSOA_FAVORECIDO"))
                              .Set("complemento", fim.Render())
                              .Render();
    // The record goes out under segment letter "J"; "J-52" is only its name in the Modalidades
    // table.
    return GravaDetalhe240(ControleDetalhe240(), ctx, sequencia, "J", dados);
}

QString SegmentoO(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &)
{
    // The shared block supplies the data of the segment and Registro adds the control part;
    // SegmentoN works the same way.
    return Registro(ctx, sequencia, "O", BlocoSegmentoO240(row, ctx));
}

QString SegmentoN(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &)
{
    return Registro(ctx, sequencia, "N", BlocoSegmentoN240(row, ctx));
}

QString TrailerLote(const TContextoRemessa240 &ctx, int registros, TCentavos total)
{
    return TrailerLote240(QStringLiteral("237"), ctx, registros, total);
}

QString TrailerArquivo(const TContextoRemessa240 &, const QString &qtdeLotes, int linhas)
{
    // The context is not needed here but stays in the signature, because the description stores
    // this function as a pointer. The number of lotes arrives already as text.
    return TrailerArquivo240(QStringLiteral("237"), qtdeLotes, linhas);
}

} // namespace

QList<Problema> ProblemasBradescoCnab240(const RowSource &row, const ConsultasChecagem &q)
{
    // Problems are collected, not stopped at the first: a row of form "31" at bank 237 without
    // account, carteira and nosso número gets three messages. The order of the tests is the order
    // of the list.
    ProblemasLinha p(row);
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    // An empty bank code counts as another bank. Form "31" without one gets the bank message below
    // but none of those that apply to Bradesco alone.
    const bool bradesco = NumeroOuZero(row, "CODIGO_BANCO_FORNECEDOR") == 237;
    auto vazio = [&row](std::initializer_list<const char *> colunas) {
        return std::any_of(colunas.begin(), colunas.end(), [&row](const char *c) { return row.Empty(c); });
    };
    const QString contaIncompleta =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    // This deduces to an initializer_list whose array lives as long as the variable, so both tests
    // below can use it.
    const auto contaFavorecido = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE",
                                  "DIGITO_CONTA_CORRENTE"};
    ChecaTituloLiquidado240(p, row, q);
    // A modality whose records this file does not hold is refused like an empty one, so
    // that the trailers never count a payment that is not in the file.
    if (row.Empty("MODALIDADE_PAGAMENTO") || !ModalidadeEscritaBradescoCnab240(mod))
        p << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if (UmDe(mod, {"03", "41", "43", "44", "31"}) && row.Empty("CODIGO_BANCO_FORNECEDOR"))
        p << QStringLiteral("Código banco fornecedor incorreto!");
    if (mod == QLatin1String("31") && bradesco && vazio(contaFavorecido))
        p << contaIncompleta;
    // Form "02" needs only the branch and its digit; the account is not required.
    if (mod == QLatin1String("02") && vazio({"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR"}))
        p << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    if (UmDe(mod, {"01", "05"}) && vazio(contaFavorecido))
        p << contaIncompleta;
    // For these transfers the branch digit may be empty, unlike for form "01".
    if (UmDe(mod, {"03", "41", "43", "44"}) &&
        vazio({"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"}))
        p << QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
    // Only a boleto of Bradesco itself needs the carteira and, just below, the nosso número; one
    // of another bank passes without them.
    if (mod == QLatin1String("31") && bradesco && row.Empty("CARTEIRA"))
        p << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (mod == QLatin1String("31") && bradesco && row.Empty("NOSSO_NUMERO"))
        p << QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    ChecaNumeroTitulo240(p, row);
    ChecaCodigoBarraBoleto240(p, row);
    ChecaLoteEPercentual240(p, row);
    // The file carries what the code holds (its key or URL and its identifier), never the
    // payload itself: a code that does not read would pay nobody.
    if (QrCode(mod) && !LeBRCodePix(TrimText(row.Text("PIX_QRCODE"))))
        p << QStringLiteral("O Pix QR-CODE não é um código PIX válido (BR Code)!");
    return p.Lista;
}

const TDescricaoRemessa240 &DescricaoRemessaBradescoCnab240()
{
    // GeraRemessa240 is driven by this table, built once on first use. Within a group the segments
    // stand in the order of the records: A before B, J before J-52. Designated initializers must
    // keep the order in which the struct declares its members. The segment writers share one
    // signature, so several take an AcrescimosDeducoes they do not use.
    static const TDescricaoRemessa240 d{
        .Nome = "Bradesco CNAB 240",
        .Tag = "/*PRG #7863*/",
        .HeaderArquivo = THeaderArquivo240::NoPrimeiroLote,
        .Sequencia = TSequencia240::PorRegistro,
        .FiltroLote = TFiltroLote240::ModalidadeEFinalidadeOuNula,
        .Falha = TFalhaEscrita240::MostraECancela,
        .Total = TTotalEsperado240::ValorTotalLinha,
        .LoteVazioSemArquivo = false,
        .GravaHeaderArquivo = &HeaderArquivo,
        .GravaHeaderLote = &HeaderLote,
        // Credits and transfers; PIX by key and by QR code; boletos; bills; taxes.
        .Modalidades = {{{"01", "02", "03", "41", "43", "44"}, {{"A", &SegmentoA}, {"B", &SegmentoB}}},
                        {{"45", "47"},
                         {{"A", &SegmentoA}, {"B", &SegmentoBPix}, {"J", &SegmentoJ}, {"J-52", &SegmentoJ52}}},
                        {{"30", "31"}, {{"J", &SegmentoJ}, {"J-52", &SegmentoJ52}}},
                        {{"11"}, {{"O", &SegmentoO}, {"W", &SegmentoW240, &PagamentoFgts}}},
                        {{"16", "17", "18", "21", "22", "23", "24"}, {{"N", &SegmentoN}}}},
        .Valores = &AcrescimosDeducoesCnab240,
        .ValorNoLote = &ValorBrutoNoLote240,
        .GravaTrailerLote = &TrailerLote,
        .GravaTrailerArquivo = &TrailerArquivo,
        .Problemas = &ProblemasBradescoCnab240,
        .Arredondamento = TArredondamento::Mascara,
        .CodigoBanco = "237",
        .Verificacao = Verificacao::Cnab240,
    };
    return d;
}

void GeraPagamentoEletronicoBradescoCNAB240(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S)
{
    // The window arrives as a pointer to a pointer and is dereferenced once, so F_Pagamento itself
    // must not be null.
    GeraRemessa240(DescricaoRemessaBradescoCnab240(), *F_Pagamento, S);
}
