#include "payfiles/remessa_cnab240.h"
#include "bankfiles/febraban240.h"
#include "korvafin/host_pagamento.h"
#include "payfiles/remessa_arquivo.h"
#include "payfiles/remessa_modalidades.h"
#include "payfiles/remessa_execucao.h"
#include "payfiles/remessa_janela.h"
#include "payfiles/remessa_nome.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include <exception>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace {
const QString kSeq = QStringLiteral("SEQUENCIAL_PAGAMENTO");

// The rows of each lote, taken from Q_Arquivo as the run opened it on the whole batch:
// narrowing the statement to a lote read the whole batch again for every lote, and the
// rows it gave are the same rows, in the same order (the statement orders them by item).
// A lote holds the rows whose form of payment and service type equal its own as the
// database compares them: a null never equals, and an empty value is a null (Oracle), so a
// lote with an empty form of payment has no rows; an empty service type takes the rows
// without one only where the description narrows by "is null".
class LinhasDosLotes {
public:
    explicit LinhasDosLotes(TQuery *arq)
    {
        const TField *mod = arq->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"));
        const TField *fin = arq->FieldByName(QStringLiteral("FINALIDADE_DOC"));
        int linha = 0;
        // A batch's rows come mostly in runs of one form of payment and service type: the
        // lote of the row before is tried first.
        std::pair<QString, QString> chave;
        std::vector<int> *ultimo = nullptr;
        for (arq->First(); !arq->Eof(); arq->Next(), ++linha) {
            if (mod->IsNull())
                continue;
            if (fin->IsNull()) {
                semFinalidade_[mod->AsString()].push_back(linha);
                continue;
            }
            QString m = mod->AsString(), f = fin->AsString();
            if (!ultimo || m != chave.first || f != chave.second) {
                chave = {std::move(m), std::move(f)};
                ultimo = &porChave_[chave];
            }
            ultimo->push_back(linha);
        }
    }
    // 0-based rows of the lote, in the batch's order.
    const std::vector<int> &Do(const TDescricaoRemessa240 &d, const TContextoRemessa240 &ctx) const
    {
        static const std::vector<int> nenhuma;
        const QString &m = ctx.ModalidadeLote, &f = ctx.FinalidadeLote;
        if (m.isEmpty())
            return nenhuma;
        if (f.isEmpty()) {
            if (d.FiltroLote != TFiltroLote240::ModalidadeEFinalidadeOuNula)
                return nenhuma;
            const auto it = semFinalidade_.find(m);
            return it == semFinalidade_.end() ? nenhuma : it->second;
        }
        const auto it = porChave_.find({m, f});
        return it == porChave_.end() ? nenhuma : it->second;
    }

private:
    std::map<std::pair<QString, QString>, std::vector<int>> porChave_;
    std::map<QString, std::vector<int>> semFinalidade_;
};

void AbreLotes(TF_Enviar_Pagamento_Banco *F)
{
    F->Q_Lote->Close();
    F->Q_Lote->ParamByName(kSeq)->SetAsFloat(F->Q_Pagamento->FieldByName(kSeq)->AsFloat());
    F->Q_Lote->Open();
}

// The lotes and the file trailer; counters as the verification reads them.
void GravaLotes(const TDescricaoRemessa240 &d, TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S,
                TExecucaoRemessa &run)
{
    TQuery *arq = F->Q_Arquivo;
    TQuery *lotes = F->Q_Lote;
    const QueryRow row(arq), pagamento(F->Q_Pagamento), parametro(F->Q_Parametro), lote(lotes);
    const LinhasDosLotes linhas(arq);
    TContextoRemessa240 ctx;
    ctx.Descricao = &d;
    ctx.Le(pagamento, parametro);

    const TNumericosRemessa::Gravacao numericos(run.Numericos);
    auto escreve = [&](const QString &registro, bool controle) {
        GravaRegistro(run, registro);
        S->QtdeLinhasArquivo += 1;
        if (controle)
            S->QtdeLinhasControle += 1;
    };
    QString qtdeLotes = QStringLiteral("0");
    int registrosLote = 1;
    TCentavos totalLote;
    bool primeiro = true;
    if (d.HeaderArquivo == THeaderArquivo240::SempreNoInicio) {
        escreve(d.GravaHeaderArquivo(ctx), true);
        primeiro = false;
    }
    for (lotes->First(); !lotes->Eof(); lotes->Next()) {
        ctx.NumeroLote = lote.Text("NUMERO_LOTE");
        ctx.FinalidadeLote = lote.Text("FINALIDADE_DOC");
        ctx.ModalidadeLote = lote.Text("MODALIDADE_PAGAMENTO");
        qtdeLotes = lote.Text("QTDE_LOTES");
        if (primeiro) {
            escreve(d.GravaHeaderArquivo(ctx), true);
            primeiro = false;
        }
        bool headerLote = false;
        auto gravaHeaderLote = [&] {
            escreve(d.GravaHeaderLote(ctx), true);
            ++registrosLote;
            headerLote = true;
        };
        ctx.AcrescimosLote = {};
        ctx.DeducoesLote = {};
        if (d.HeaderLote == THeaderLote240::NoInicioDoLote)
            gravaHeaderLote();
        int sequencia = 0;
        for (const int linha : linhas.Do(d, ctx)) {
            arq->SetRecNo(linha + 1);
            AcrescimosDeducoes ad;
            const QStringList registros = RegistrosDaLinha240(d, row, ctx, sequencia, &ad);
            if (!headerLote && !registros.isEmpty())
                gravaHeaderLote();
            run.Numericos.DaLinha(row);
            for (const QString &registro : registros) {
                escreve(registro, false);
                run.QtdeRegistrosGerados += 1;
                ++registrosLote;
            }
            run.Numericos.SemTitulo();
            // A row that wrote nothing counts in no trailer.
            if (registros.isEmpty())
                continue;
            totalLote += CentavosPor(d.Arredondamento, d.ValorNoLote(row, ad));
            ctx.AcrescimosLote += CentavosPor(d.Arredondamento, ad.Acrescimos);
            ctx.DeducoesLote += CentavosPor(d.Arredondamento, ad.Deducoes);
            if (d.Total == TTotalEsperado240::ValorTotalLinha) {
                // As the check compares them: "0.00".
                run.ValorTotalGerado += TCentavos::MetadeAfastada(row.Number("VALOR_BRUTO"));
                MostraTotais(run, S);
            }
        }
        escreve(d.GravaTrailerLote(ctx, registrosLote, totalLote), true);
        registrosLote = 1;
        totalLote = {};
    }
    // The trailer counts itself.
    S->QtdeLinhasArquivo += 1;
    S->QtdeLinhasControle += 1;
    GravaRegistro(run, d.GravaTrailerArquivo(ctx, qtdeLotes, int(S->QtdeLinhasArquivo)));
}

void FalhaAoGravar(TExecucaoRemessa &run, const ArquivoGerado &arquivo, const QString &causa)
{
    run.Resultado.Cancela(QStringLiteral("Erro ao gravar o arquivo ") + arquivo.Caminho + QStringLiteral(": ") + causa,
                          TResultadoRemessa::Tipo::Erro);
}
} // namespace

TCentavos CentavosPor(TArredondamento regra, double valor)
{
    switch (regra) {
    case TArredondamento::MetadeAfastada: return TCentavos::MetadeAfastada(valor);
    case TArredondamento::Mascara: return TCentavos::MascaraMetadeAfastada(valor);
    case TArredondamento::MetadePar: break;
    }
    return TCentavos::MetadePar(valor);
}

QString TContextoRemessa240::Centavos(double valor) const
{
    if (!Descricao)
        throw ELayoutError("an amount written outside a bank's run");
    switch (Descricao->Arredondamento) {
    case TArredondamento::MetadeAfastada: return CentavosMetadeAfastada(valor);
    case TArredondamento::Mascara: return CentavosMascaraMetadeAfastada(valor);
    case TArredondamento::MetadePar: break;
    }
    return CentavosMetadeParTexto(valor);
}

using namespace Steps;
using K = FieldKind;

const RecordLayout &Empresa240()
{
    static const RecordLayout l("CNAB 240 empresa", 18, 72,
                                {
                                    {18, 1, K::N, "tipo_inscricao"},
                                    {19, 14, K::N, "inscricao", {Digits, First(14)}},
                                    {33, 20, K::A, "convenio"},
                                    {53, 5, K::N, "agencia", {First(5)}},
                                    {58, 1, K::A, "dv_agencia", {First(1)}},
                                    {59, 12, K::N, "conta", {First(12)}},
                                    {71, 1, K::A, "dv_conta", {First(1), Upper}},
                                    {72, 1, K::A, "dv_conta", {From(2), First(1), Upper}},
                                });
    return l;
}

const RecordLayout &HeaderArquivoEmpresa240()
{
    static const RecordLayout l("CNAB 240 header de arquivo da empresa", TabelaHeaderArquivo240(),
                                {
                                    {4, 4, K::N, Lit("0000")},
                                    {8, 1, K::N, Lit("0")},
                                    {18, 55, K::AsIs, "empresa"},
                                    {73, 30, K::A, "nome_empresa", {First(30), Upper, Unaccent}},
                                    {143, 1, K::N, Lit("1")},
                                });
    return l;
}

const RecordLayout &HeaderLoteEmpresa240()
{
    static const RecordLayout l("CNAB 240 header de lote da empresa", TabelaHeaderLote240(),
                                {
                                    {8, 1, K::N, Lit("1")},
                                    {9, 1, K::A, Lit("C")},
                                    {18, 55, K::AsIs, "empresa"},
                                    {73, 30, K::A, "nome_empresa", {First(30), Upper, Unaccent}},
                                    {103, 40, K::A, Blanks},
                                    {143, 30, K::A, "logradouro", {First(30), Upper, Unaccent}},
                                    {173, 20, K::A, Blanks},
                                    {193, 20, K::A, "cidade", {First(20), Upper, Unaccent}},
                                    {218, 3, K::N, "complemento_cep"},
                                    {221, 2, K::A, "uf", {First(2), Upper, Unaccent}},
                                    {223, 18, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &Detalhe240()
{
    static const RecordLayout l("CNAB 240 detalhe", TabelaDetalhe240(),
                                {
                                    {8, 1, K::N, Lit("3")},
                                    {15, 1, K::N, Lit("0")},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 213, K::AsIs, "dados_segmento"},
                                    {231, 10, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &ControleDetalhe240()
{
    static const RecordLayout l("CNAB 240 controle de detalhe", TabelaDetalhe240(),
                                {
                                    {8, 1, K::N, Lit("3")},
                                    {15, 226, K::AsIs, "dados_segmento"},
                                });
    return l;
}

const RecordLayout &SegmentoAReais240()
{
    static const RecordLayout l("CNAB 240 segmento A em reais", TabelaSegmentoA240(),
                                {
                                    {102, 3, K::A, Lit("BRL")},
                                    {105, 15, K::N, Zeros},
                                    {135, 20, K::A, Blanks},
                                    {155, 8, K::N, Zeros},
                                    {163, 15, K::N, Zeros},
                                    {230, 1, K::N, Lit("0")},
                                });
    return l;
}

const RecordLayout &SegmentoB240()
{
    static const RecordLayout l("CNAB 240 segmento B", TabelaSegmentoB240(),
                                {
                                    {19, 14, K::N, "inscricao", {Digits, First(14)}},
                                    {33, 30, K::A, "logradouro", {Unaccent, First(30), Upper}},
                                    {63, 20, K::A, Blanks},
                                    {83, 15, K::A, "bairro", {Unaccent, First(15), Upper}},
                                    {98, 20, K::A, "cidade", {Unaccent, First(20), Upper}},
                                    {126, 2, K::A, "uf", {Upper}},
                                });
    return l;
}

const RecordLayout &CodigoBarrasPartes240()
{
    static const RecordLayout l("CNAB 240 J codigo de barras", 18, 61,
                                {
                                    {18, 3, K::N, "banco"},
                                    {21, 1, K::N, Lit("9")},
                                    // Filled: an empty digit must not shorten the line.
                                    {22, 1, K::N, "digito", {First(1)}},
                                    {23, 4, K::N, "fator_vencimento"},
                                    {27, 10, K::N, "valor"},
                                    {37, 25, K::A, "campo_livre", {Unaccent, Upper}},
                                });
    return l;
}

QString CodigoBarrasPartes240(const RowSource &row, const QString &valorCentavos)
{
    return RecordValues(CodigoBarrasPartes240())
        .Set("banco", row.Text("CODIGO_BANCO_FORNECEDOR"))
        .Set("digito", row.Text("DIGITO_CODIGO_BARRA"))
        .Set("fator_vencimento", row.Text("FATOR_VENCIMENTO"))
        .Set("valor", valorCentavos)
        .Set("campo_livre", row.Text("CAMPO_LIVRE"))
        .Render();
}

const RecordLayout *TributoN240Febraban(const QString &modalidade)
{
    // The others are DARF's block with their own positions from 135.
    static const RecordLayout darf("CNAB 240 N DARF", 111, 230,
                                   {
                                       {111, 6, K::A, "codigo_receita", {First(6)}},
                                       {117, 2, K::N, "tipo_contribuinte", {First(2)}},
                                       {119, 14, K::N, "id_contribuinte", {Digits, First(14)}},
                                       {133, 2, K::A, "codigo_tributo", {First(2)}},
                                       {135, 8, K::N, "periodo", {First(8)}},
                                       {143, 17, K::N, "referencia", {First(17)}},
                                       {160, 15, K::N, "valor_principal"},
                                       {175, 15, K::N, "multa"},
                                       {190, 15, K::N, "juros"},
                                       {205, 8, K::N, "data_vencimento"},
                                       {213, 18, K::A, Blanks},
                                   });
    static const RecordLayout gps("CNAB 240 N GPS", darf,
                                  {
                                      {135, 6, K::N, "competencia", {First(6)}},
                                      {141, 15, K::N, "valor_tributo"},
                                      {156, 15, K::N, "valor_outras_entidades"},
                                      {171, 15, K::N, Zeros}, // no monetary update
                                      {186, 45, K::A, Blanks},
                                  });
    static const RecordLayout simples("CNAB 240 N DARF Simples", darf,
                                      {
                                          {135, 8, K::N, "periodo", {First(8)}},
                                          {143, 15, K::N, "receita_bruta"},
                                          {158, 7, K::N, "percentual"},
                                          {165, 15, K::N, "valor_principal"},
                                          {180, 15, K::N, "multa"},
                                          {195, 15, K::N, "juros"},
                                          {210, 21, K::A, Blanks},
                                      });
    static const RecordLayout gare("CNAB 240 N GARE-SP", darf,
                                   {
                                       {135, 8, K::N, "data_vencimento"},
                                       {143, 12, K::N, "inscricao_estadual", {Digits, Unaccent, First(12)}},
                                       {155, 13, K::N, "divida_ativa", {Digits, Unaccent, First(13)}},
                                       {168, 6, K::N, "periodo", {First(6)}},
                                       {174, 13, K::N, "parcela", {Digits, Unaccent, First(13)}},
                                       {187, 15, K::N, "valor_receita"},
                                       {202, 14, K::N, "juros"},
                                       {216, 14, K::N, "multa"},
                                       {230, 1, K::A, Blanks},
                                   });
    static const RecordLayout veiculo("CNAB 240 N IPVA, licenciamento e DPVAT", darf,
                                      {
                                          {135, 4, K::N, "exercicio", {First(4)}},
                                          {139, 9, K::N, "renavam", {Digits, Unaccent, First(9)}},
                                          {148, 2, K::A, "uf", {First(2)}},
                                          {150, 5, K::N, "municipio", {Digits, Unaccent, First(5)}},
                                          {155, 7, K::N, "placa", {Digits, Unaccent, First(7)}},
                                          {162, 1, K::A, "opcao_pagamento", {First(1)}},
                                          {163, 1, K::A, "licenciamento"},
                                          {164, 67, K::A, Blanks},
                                      });
    if (modalidade == QLatin1String("16"))
        return &darf;
    if (modalidade == QLatin1String("17"))
        return &gps;
    if (modalidade == QLatin1String("18"))
        return &simples;
    if (UmDe(modalidade, {"22", "23", "24"}))
        return &gare;
    if (UmDe(modalidade, {"25", "26", "27"}))
        return &veiculo;
    return nullptr;
}

namespace {
// Sets only the values the bank's table has a field for, reading the row only for them: a
// table derived from a shared one may leave a shared field blank (and its row need not
// hold the column), and a field it names that nothing set still fails when rendered.
struct ValoresDaTabela {
    RecordValues &v;
    template <class Valor>
    ValoresDaTabela &Set(const char *key, const Valor &valor)
    {
        const int slot = v.Layout().Slot(key);
        if (slot < 0)
            return *this;
        if constexpr (std::is_invocable_v<Valor>)
            v.Set(slot, valor());
        else
            v.Set(slot, valor);
        return *this;
    }
    ValoresDaTabela &Coluna(const char *key, const RowSource &row, const char *coluna)
    {
        return Set(key, [&] { return row.Text(coluna); });
    }
};
} // namespace

RecordValues ValoresEmpresa240(const RecordLayout &empresa, const RowSource &p, const QString &convenio)
{
    RecordValues v(empresa, p);
    // Read as a number and written as its shortest text ("02" gives "2").
    ValoresDaTabela{v}
        .Set("tipo_inscricao", [&] { return QString::number(StrToIntDelphi(p.Text("TIPO_INSCRICAO_EMPRESA"))); })
        .Coluna("inscricao", p, "CNPJ_EMPRESA")
        .Set("convenio", convenio)
        .Coluna("agencia", p, "CODIGO_AGENCIA")
        .Coluna("dv_agencia", p, "DIGITO_AGENCIA")
        .Coluna("conta", p, "NUMERO_CONTA")
        .Coluna("dv_conta", p, "DIGITO_CONTA");
    return v;
}

QString BlocoEmpresa240(const RecordLayout &empresa, const RowSource &p, const QString &convenio)
{
    return ValoresEmpresa240(empresa, p, convenio).Render();
}

RecordValues ValoresHeaderArquivo240(const RecordLayout &header, const TContextoRemessa240 &ctx, const QString &empresa)
{
    RecordValues v(header, *ctx.Parametro);
    ValoresDaTabela{v}
        .Set("empresa", empresa)
        .Coluna("nome_empresa", *ctx.Parametro, "RAZAO_SOCIAL_EMPRESA")
        .Set("data_geracao", [&] { return ctx.Agora.date().toString(QStringLiteral("ddMMyyyy")); })
        .Set("hora_geracao", [&] { return ctx.Agora.time().toString(QStringLiteral("hhmmss")); })
        .Set("sequencial_arquivo", [&] { return ctx.Pagamento->Text("NUMERO_PAGAMENTO"); });
    return v;
}

QString GravaHeaderArquivo240(const RecordLayout &header, const TContextoRemessa240 &ctx, const QString &empresa)
{
    return ValoresHeaderArquivo240(header, ctx, empresa).Render();
}

RecordValues ValoresHeaderLote240(const RecordLayout &header, const TContextoRemessa240 &ctx, const QString &empresa)
{
    const RowSource &p = *ctx.Parametro;
    RecordValues v(header, p);
    ValoresDaTabela{v}
        .Set("lote", ctx.NumeroLote)
        .Set("servico", ctx.FinalidadeLote)
        .Set("forma_lancamento", ctx.ModalidadeLote)
        .Set("empresa", empresa)
        .Coluna("nome_empresa", p, "RAZAO_SOCIAL_EMPRESA")
        .Coluna("logradouro", p, "ENDERECO")
        .Coluna("cidade", p, "CIDADE")
        .Coluna("cep", p, "CEP")
        .Coluna("complemento_cep", p, "COMPLEMENTO_CEP")
        .Coluna("uf", p, "UF");
    return v;
}

RecordValues ValoresSegmentoA240(const RecordLayout &segmento, const RowSource &row)
{
    RecordValues v(segmento, row);
    ValoresDaTabela{v}
        .Coluna("camara", row, "CODIGO_COMPENSACAO")
        .Coluna("banco_favorecido", row, "CODIGO_BANCO_FORNECEDOR")
        .Coluna("agencia", row, "CODIGO_AGENCIA_FORNECEDOR")
        .Coluna("dv_agencia", row, "DIGITO_AGENCIA_FORNECEDOR")
        .Coluna("conta", row, "CONTA_CORRENTE")
        .Coluna("dv_conta", row, "DIGITO_CONTA_CORRENTE")
        .Coluna("dv_agencia_conta", row, "DIGITO_CONTA_CORRENTE")
        .Coluna("nome_favorecido", row, "RAZAO_SOCIAL_FAVORECIDO");
    return v;
}

RecordValues ValoresSegmentoB240(const RecordLayout &segmento, const RowSource &row)
{
    RecordValues v(segmento, row);
    ValoresDaTabela{v}
        .Set("tipo_inscricao",
             [&] {
                 return row.Text("TIPO_PESSOA_FAVORECIDO") == QLatin1String("F") ? QStringLiteral("1")
                                                                                 : QStringLiteral("2");
             })
        .Coluna("inscricao", row, "CNPJ_FAVORECIDO")
        .Coluna("logradouro", row, "ENDERECO_FORNECEDOR")
        .Coluna("bairro", row, "BAIRRO_FORNECEDOR")
        .Coluna("cidade", row, "CIDADE_FORNECEDOR")
        .Coluna("cep", row, "CEP_FORNECEDOR")
        .Coluna("uf", row, "UF_FORNECEDOR");
    return v;
}

QString GravaDetalhe240(const RecordLayout &frame, const TContextoRemessa240 &ctx, int sequencia, const char *segmento,
                        const QString &dados)
{
    RecordValues v(frame);
    ValoresDaTabela{v}.Set("banco", [&] {
        return ctx.Descricao && ctx.Descricao->CodigoBanco ? QString::fromLatin1(ctx.Descricao->CodigoBanco)
                                                           : ctx.Parametro->Text("CODIGO_BANCO");
    });
    v.Set("lote", ctx.NumeroLote)
        .Set("numero_registro", QString::number(sequencia))
        .Set("segmento", QString::fromLatin1(segmento))
        .Set("dados_segmento", dados);
    return v.Render();
}

bool PagamentoFgts(const RowSource &row)
{
    return row.Number("PAGAMENTO_FGTS") == 1;
}

double ValorBrutoNoLote240(const RowSource &row, const AcrescimosDeducoes &)
{
    return row.Number("VALOR_BRUTO");
}

AcrescimosDeducoes ValoresDaLinha240(const RowSource &row, const TContextoRemessa240 &ctx)
{
    return CalculaValoresLinha(ValoresDaLinha(row), ctx.DataPagamento, ctx.Hoje);
}

QStringList RegistrosDaLinha240(const TDescricaoRemessa240 &d, const RowSource &row, const TContextoRemessa240 &ctx,
                                int &sequencia, AcrescimosDeducoes *valores)
{
    if (ctx.Descricao != &d) {
        // A lote's context made apart from a run takes the description it is written by.
        TContextoRemessa240 deste = ctx;
        deste.Descricao = &d;
        return RegistrosDaLinha240(d, row, deste, sequencia, valores);
    }
    QStringList out;
    const TModalidade240 *modalidade = ModalidadeDescrita(d, ctx.ModalidadeLote);
    if (!modalidade)
        return out;
    bool algum = false;
    for (const TSegmentoModalidade &s : modalidade->Segmentos)
        algum = algum || !s.SoSe || s.SoSe(row);
    if (!algum)
        return out;
    const AcrescimosDeducoes ad = d.Valores(row, ctx);
    if (valores)
        *valores = ad;
    if (d.Sequencia == TSequencia240::PorLinha)
        ++sequencia;
    for (const TSegmentoModalidade &s : modalidade->Segmentos) {
        if (s.SoSe && !s.SoSe(row))
            continue;
        if (d.Sequencia == TSequencia240::PorRegistro)
            ++sequencia;
        out << s.Grava(row, ctx, sequencia, ad);
    }
    return out;
}

const TModalidade240 *ModalidadeDescrita(const TDescricaoRemessa240 &d, const QString &modalidade)
{
    return EntradaDaModalidade(d.Modalidades, modalidade);
}

QStringList RegistrosDaModalidade(const TDescricaoRemessa240 &d, const QString &modalidade)
{
    QStringList nomes;
    if (const TModalidade240 *m = ModalidadeDescrita(d, modalidade))
        for (const TSegmentoModalidade &s : m->Segmentos)
            nomes << QString::fromLatin1(s.Nome);
    return nomes;
}

QStringList ModalidadesDescritas(const TDescricaoRemessa240 &d)
{
    return CodigosDaTabela(d.Modalidades);
}

void ExecutaRemessa240(const TDescricaoRemessa240 &d, TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S,
                       TPerguntasRemessa &perguntas, TExecucaoRemessa &run)
{
    const QString tag = QString::fromLatin1(d.Tag);
    // The window's totals and line counts start from zero; the batch's total is the one
    // expected before the checks.
    const bool checada =
        ChecaRemessa(F, S, {d.Tag, d.Problemas, d.LimpaLogAntes, d.ValidarLidoUmaVez}, run.Resultado, [&] {
            // A total that is no amount comes of a title's amount that is none: that title's
            // problem, found by the checks, stops the run.
            if (d.Total != TTotalEsperado240::ValorTotalLinha || F->Q_Arquivo->IsEmpty())
                return;
            const double total = F->Q_Arquivo->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
            if (CabeEmCentavos(total)) {
                run.ValorTotalEsperado = TCentavos::MetadeAfastada(total);
                MostraTotais(run, S);
            }
        });
    if (!checada)
        return;
    if (F->Q_Parametro->IsEmpty()) {
        run.Resultado.Cancela(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"),
                              TResultadoRemessa::Tipo::Erro);
        return;
    }
    if (d.LoteVazioSemArquivo) {
        AbreLotes(F);
        if (F->Q_Lote->IsEmpty()) {
            run.Resultado.Cancela(QStringLiteral("Envio do arquivo cancelado !"), TResultadoRemessa::Tipo::Informacao);
            return;
        }
    }
    OpcoesNomeArquivo opcoes;
    opcoes.Extensao = QString::fromLatin1(d.Extensao);
    opcoes.DiretorioAparado = true;
    const std::optional<ArquivoGerado> criado = CriaArquivoRemessa(F, run, perguntas, opcoes);
    if (!criado)
        return;
    const ArquivoGerado &arquivo = *criado;

    S->QtdeLinhasArquivo = 0;
    S->QtdeLinhasControle = 0;
    run.ValorTotalGerado = {};
    MostraTotais(run, S);
    std::exception_ptr falhaLote, falha;
    QString mensagemFalha;
    if (!d.LoteVazioSemArquivo) {
        try {
            AbreLotes(F);
        } catch (const Exception &) {
            falhaLote = std::current_exception();
        }
    }
    if (!falhaLote) {
        try {
            GravaLotes(d, F, S, run);
        } catch (const Exception &e) {
            // Writing stops at the failing record; what the records hold so far still goes
            // to the disk below, as the bank's policy asks.
            falha = std::current_exception();
            mensagemFalha = e.Message;
        }
    }
    // The file goes to the disk in one write: a failure there stops the run with its
    // cause, whatever the bank's policy, and nothing is recorded (a short file is never
    // left to the length check alone).
    try {
        run.ArqRemessa.Close();
    } catch (const EInOutError &e) {
        if (d.Falha == TFalhaEscrita240::ChegaAoHost)
            throw;
        return FalhaAoGravar(run, arquivo, e.Message);
    }
    if (falha) {
        switch (d.Falha) {
        case TFalhaEscrita240::VerificaOEscrito:
            // The verification of the partial file tells the user what is missing.
            break;
        case TFalhaEscrita240::MostraECancela: return FalhaAoGravar(run, arquivo, mensagemFalha);
        case TFalhaEscrita240::ChegaAoHost: std::rethrow_exception(falha);
        }
    }
    if (falhaLote) {
        // The empty file is verified as any other; the failure itself reaches the host.
        try {
            S->ValidaArquivoRemessa(F, run);
        } catch (const Exception &) {}
        std::rethrow_exception(falhaLote);
    }
    S->ValidaArquivoRemessa(F, run);
    if (falha)
        run.ErroValidacao = 1; // a file whose writing failed is never recorded
    if (run.ErroValidacao == 0)
        GravaRemessaEnviada(F, tag, arquivo, run, QString::fromLatin1(d.FimMensagem));
}

void GeraRemessa240(const TDescricaoRemessa240 &d, TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S)
{
    ExecutaNaJanela(
        F, S, [&](TPerguntasRemessa &perguntas, TExecucaoRemessa &run) { ExecutaRemessa240(d, F, S, perguntas, run); });
}
