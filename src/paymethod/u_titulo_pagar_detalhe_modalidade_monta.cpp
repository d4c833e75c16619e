// The payment-method window built: its controls, and each bank tab from its description.
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"

#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"
#include "paymethod/chave_pix.h"
#include "paymethod/consultas_aba.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/grade_campos_boleto.h"
#include "paymethod/leitor_codbar.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/paginas_codigo.h"
#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/serial/comport.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"

#include <QFontMetrics>
#include <QGridLayout>

#include <algorithm>

#include "paymethod/u_titulo_pagar_detalhe_modalidade_interno.h"

using namespace modalidade_janela;

namespace {
// How a field of a bank page is shown.
enum class TTipoCampo {
    Edit,
    Data,
    Memo,
    Grupo,       // data-bound radio group over the tab's choices
    Marca,       // data-bound check box ("1" / "0")
    Texto,       // data-bound label
    Lista,       // data-bound look-up over the bank's database list
    BotaoBanco,  // the favoured bank's look-up button
    CodigoBarra, // the string typed or read (not bound: cut into the record)
    Layout,      // "Código de Barra" / "Linha Digitável"
    Grade,       // room of the bar-code field grid
    Rotulo,      // a caption the rules write (not bound)
    DoTitulo,    // the title's own text, shown read-only
    Botao,       // a button of the page (its name is the page's: the clear buttons)
    Led,         // the reader's lamp, with its label
    Pessoa,      // the person type ("F" Física, "J" Jurídica) with its label, as the favoured party's
    Painel,      // starts a named panel that holds the next fields up to the next panel
};

struct TCampoPagina {
    const char *Papel; // the column, or a role
    const char *Legenda;
    TTipoCampo Tipo;
    const char *Nome; // default name; "%" stands for the tab's suffix (else it ends the name)
    int Largura;
    bool Opcional = false; // only where the tab names it or gives its choices
    bool NovaLinha = false;
    const char *Rotulo = nullptr; // the caption's name, made as Nome's (else unnamed)
    const char *Coluna = nullptr; // the column where the role is not one (a second group of it)
};

using T = TTipoCampo;

// The favoured account; "#" is where a second page's names differ (the DOC page's).
const std::vector<TCampoPagina> kConta = {
    {"CODIGO_BANCO_FORNECEDOR", "Banco", T::Edit, "dbeCodBancoForn#%", 45, false, true},
    {"BotaoBanco", "...", T::BotaoBanco, "psqBanco#%1", 23},
    {"BANCO_CREDITO", "", T::Texto, "dbtBancoCredito#%", 240},
    {"CODIGO_AGENCIA_FORNECEDOR", "Agência", T::Edit, "dbAgForn#%", 60, false, true, "lblAgForn#%"},
    {"DIGITO_AGENCIA_FORNECEDOR", "Dígito", T::Edit, "dbDigAgForn#%", 30, false, false, "lblDigAgForn#%"},
    {"CONTA_CORRENTE_FORNECEDOR", "Conta Corrente", T::Edit, "dbCcForn#%", 110, false, false, "lblContaForn#%"},
    {"DIGITO_CONTA_FORNECEDOR", "Dígito", T::Edit, "dbDigCcForn#%", 30, false, false, "lblDigContaForn#%"},
};

std::vector<TCampoPagina> CamposDaPagina(TTipoPagina Tipo, bool ListaDoBanco)
{
    std::vector<TCampoPagina> c;
    const auto junta = [&c](const std::vector<TCampoPagina> &l) { c.insert(c.end(), l.begin(), l.end()); };
    switch (Tipo) {
    case TTipoPagina::Credito:
        junta(kConta);
        junta({{"PainelTipoConta", "", T::Painel, "pnlTipoConta%", 0, true, true},
               {"TIPO_CONTA", "Tipo de Conta", T::Grupo, "rgTipoConta%", 200, true, true},
               {"PainelCamara", "", T::Painel, "pnlCamaraCompensacao%", 0, true},
               {"CODIGO_COMPENSACAO", "Câmara de Compensação", T::Grupo, "rgCamaraCompensacao%", 240, true},
               {"INDICATIVO_FORMA_PAGAMENTO", "Forma de Pagamento", T::Grupo, "rgIndicativoForma%", 260, true},
               {"TIPO_DOCUMENTO", "Tipo de Documento", T::Grupo, "rgTipoDocumento%", 300, true},
               {"HORA_CONSULTA_SALDO", "Hora Consulta Saldo", T::Edit, "dbeHoraConsultaSaldo%", 50, true, false,
                "lblHoraConsultaSaldo%"},
               {"PainelFilial", "", T::Painel, "pnlFilialCC%", 0, true, true},
               {"CODIGO_FILIAL", "Filial", T::Edit, "dbeFilial%", 40, true, true},
               {"BotaoFilial", "...", T::BotaoBanco, "psqFilial%", 23, true},
               {"NomeFilial", "", T::Rotulo, "lblFilial%", 200, true},
               {"CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento", T::Edit, "dbeCodigoPagamento%", 50, true, true,
                "lblCodigoPagamento%"},
               {"BotaoCodigoPagamento", "...", T::BotaoBanco, "psqCodigoPagamento%", 23, true},
               {"DESCRICAO_PARAMETRO_PAG_INSS", "", T::Texto, "dbtDescricaoPagamento%", 420, true},
               {"PainelPix", "", T::Painel, "pnlPix%", 0, true, true},
               {"TIPO_CHAVE", "Tipo PIX", T::Grupo, "rgTipoChave%", 420, true},
               {"CHAVE_PIX", "CHAVE PIX", T::Memo, "edtChavePix%", 300, true}});
        if (ListaDoBanco)
            junta({{"FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento", T::Lista, "cmbFinalidadeDoc%", 300, false,
                    true},
                   {"COMP_TIPO_SERVICO", "Complemento", T::Lista, "cmbCompTipoServico%", 250},
                   {"FINALIDADE_TED", "Finalidade TED", T::Lista, "cmbFinalidadeTed%", 250, false, true}});
        else
            junta({{"PainelTipoServico", "", T::Painel, "pnlTipoServico%", 0, true, true},
                   {"FINALIDADE_DOC", "Finalidade", T::Grupo, "rgTipoServico%", 860, true, true}});
        junta({{"PainelObservacao", "", T::Painel, "pnlObservacao%", 0, true, true},
               {"OBSERVACAO_PAGFOR", "Observação Pagamento Eletrônico", T::DoTitulo, "dbmObservacao%", 600, true}});
        break;
    case TTipoPagina::Doc:
        junta(kConta);
        junta({{"CAMPO_LIVRE", "Tipo DOC/TED", T::Grupo, "rgTipoDocTed%", 360, true, true},
               {"HORA_CONSULTA_SALDO", "Hora Consulta Saldo", T::Edit, "dbeHoraConsultaSaldoDoc%", 50, false, false,
                "lblHoraConsultaSaldo#%"},
               {"TIPO_CONTA", "Tipo de Conta", T::Grupo, "rgTipoContaDoc%", 860, true, true},
               {"FINALIDADE_DOC", "Finalidade", T::Grupo, "rgFinalidadeDoc%", 860, true, true},
               // a DOC/TED to the same holder has purposes of its own
               {"FinalidadeDocD", "Finalidade", T::Grupo, "rgFinalidadeDocD%", 860, true, true, nullptr,
                "FINALIDADE_DOC"}});
        break;
    case TTipoPagina::Titulo:
        // The bank that issued the bill and its bar-code type, each with its name shown.
        junta({{"CODIGO_BANCO_FORNECEDOR", "Banco", T::Edit, "dbtCodBancoForn%", 45, false, true},
               {"BotaoBanco", "...", T::BotaoBanco, "psqBanco%", 23},
               {"NomeBanco", "", T::Rotulo, "lblBancoForn%", 240},
               {"CadastroBanco", "Cadastrar Bancos", T::Botao, "cadBanco%", 60},
               {"ID_TIPO_CODBAR", "Tipo Código Barra", T::Edit, "dbtTipoCodBar%", 50, false, true},
               {"BotaoTipo", "...", T::BotaoBanco, "psqTipoCodBar%", 23},
               {"NomeTipo", "", T::Rotulo, "lblTipoCodBar%", 300},
               {"LAYOUT", " Tipo Lay-Out ", T::Layout, "", 300, false, true},
               {"Led", "Leitor CodBar", T::Led, "", 14},
               {"CODIGO_BARRA", "Código de Barras / Linha Digitável", T::CodigoBarra, "", 440, false, true},
               {"LimpaCodigo", "Limpar", T::Botao, "", 60},
               {"GRADE", "", T::Grade, "pnlGradeCampos%", 860, false, true},
               {"PAGAMENTO_FGTS", "Pagamento de FGTS", T::Marca, "ckPagFGTS%", 160, true, true},
               {"FINALIDADE_DOC", "Tipo de Serviço", T::Grupo, "rgTipoServicoTT%", 500, true, true},
               {"INDICATIVO_FORMA_PAGAMENTO", "Código de Ocorrência", T::Grupo, "rgOcorrenciaTT%", 300, true, true},
               {"TIPO_DOCUMENTO", "Tipo de Documento", T::Grupo, "rgTipoDocumentoTT%", 500, true},
               // The payer and the drawer, one line each.
               {"PainelPagador", "", T::Painel, "pnlPagador%", 0, true, true},
               {"RAZAO_SOCIAL_PAGADOR", "Pagador", T::Edit, "dbePagador%", 300, true},
               {"TIPO_PESSOA_PAGADOR", "Pessoa", T::Pessoa, "rgTipoPessoaPagador%", 190, true},
               {"CNPJ_CPF_PAGADOR", "CNPJ/CPF", T::Edit, "dbeCnpjCpfPagador%", 120, true},
               {"RAZAO_SOCIAL_SACADOR", "Sacador", T::Edit, "dbeSacador%", 300, true, true},
               {"TIPO_PESSOA_SACADOR", "Pessoa", T::Pessoa, "rgTipoPessoaSacador%", 190, true},
               {"CNPJ_CPF_SACADOR", "CNPJ/CPF", T::Edit, "dbeCnpjCpfSacador%", 120, true}});
        break;
    case TTipoPagina::Tributo:
        junta({{"CODIGO_RECEITA_TRIBUTO", "Código Receita", T::Edit, "dbeCodigoReceita%", 60, false, true},
               {"BotaoReceita", "...", T::BotaoBanco, "psqCodReceita%", 23, true},
               {"ID_CONTRIBUINTE", "Identificação Contribuinte", T::Edit, "dbeIdContribuinte%", 150},
               {"NOME_CONTRIBUINTE", "Nome Contribuinte", T::Edit, "dbeNomeContribuinte%", 250},
               {"TIPO_CONTRIBUINTE", "Tipo Contribuinte", T::Grupo, "rgTipoContribuinte%", 860, true, true},
               {"pnlDataExercicio", "", T::Painel, "pnlDataExercicio%", 0, false, true},
               {"EXERCICIO", "Exercício", T::Edit, "dbeExercicio%", 90},
               {"pnlNumReferencia", "", T::Painel, "pnlNumReferencia%", 0},
               {"NUMERO_REFERENCIA_TRIBUTO", "Número Referência", T::Edit, "dbeReferenciaTributo%", 130},
               {"pnlParcelaTributo", "", T::Painel, "pnlParcelaTributo%", 0},
               {"NUMERO_PARCELA_NOTIFICACAO", "Parcela / Notificação", T::Edit, "dbeParcela%", 110},
               {"pnlReceitaTributo", "", T::Painel, "pnlReceitaTributo%", 0, false, true},
               {"VALOR_RECEITA_BRUTA_ACUMULADA", "Receita Bruta Acumulada", T::Edit, "dbeReceitaBruta%", 100},
               {"pnlValorOutrasEntidades", "", T::Painel, "pnlValorOutrasEntidades%", 0},
               {"VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades", T::Edit, "dbeOutrasEntidades%", 100},
               {"pnlHonorario", "", T::Painel, "pnlHonorario%", 0},
               {"VALOR_HONORARIO", "Honorários", T::Edit, "dbeHonorario%", 100},
               {"pnlIeTributo", "", T::Painel, "pnlIeTributo%", 0, false, true},
               {"INSCRICAO_ESTADUAL", "Inscrição Estadual / Município", T::Edit, "dbeInscricaoEstadual%", 130},
               {"pnlDividaAtivaTributo", "", T::Painel, "pnlDividaAtivaTributo%", 0},
               {"CODIGO_DIVIDA_ATIVA", "Dívida Ativa / Etiqueta", T::Edit, "dbeDividaAtiva%", 130},
               {"pnlCodigoPagamento", "", T::Painel, "pnlCodigoPagamento%", 0, false, true},
               {"CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento", T::Edit, "dbtCodigoPagamento%", 50, false, false,
                "lblCodigoPagamento%"},
               {"BotaoCodigoPagamento", "...", T::BotaoBanco, "psqCodigoPagamento%", 23, true},
               {"DESCRICAO_PARAMETRO_PAG_INSS", "", T::Texto, "dbtDescricaoPagamento%", 420},
               {"pnlTipoDocumentoTrib", "", T::Painel, "pnlTipoDocumentoTrib%", 0, true, true},
               {"TIPO_DOCUMENTO", "Tipo Documento", T::Edit, "dbeTipoDocumentoTrib%", 40, true},
               {"BotaoTipoDocumento", "...", T::BotaoBanco, "psqTipoDocumentoTrib%", 23, true},
               {"pnlFGTS", "", T::Painel, "pnlFGTS%", 0, false, true},
               {"ID_FGTS", "Identificação FGTS", T::Edit, "dbeIdFgts%", 140},
               {"NUMERO_LACRE_CONECT_SOCIAL", "Lacre", T::Edit, "dbeLacre%", 90},
               {"DIGITO_LACRE_CONECT_SOCIAL", "Dígito", T::Edit, "dbeDigitoLacre%", 30},
               {"pnlTipoServicoTributo", "", T::Painel, "pnlTipoServicoTributo%", 0, false, true},
               {"FINALIDADE_DOC", "Tipo de Serviço", T::Grupo, "rgTipoServicoTributo%", 500, true}});
        if (ListaDoBanco)
            c.back() = {"FINALIDADE_DOC", "Tipo do Serviço", T::Lista, "cmbFinalidadeDocTributo%", 300};
        break;
    case TTipoPagina::Ipva:
        junta({{"RENAVAM", "RENAVAM", T::Edit, "dbeRenavam%", 110, false, true},
               {"NOVO_RENAVAM", "Novo RENAVAM", T::Edit, "dbeNovoRenavam%", 110},
               {"PLACA", "Placa", T::Edit, "dbePlaca%", 80},
               {"UNIDADE_FEDERATIVA", "UF", T::Edit, "dbeUf%", 30, false, true},
               {"CODIGO_MUNICIPIO", "Município", T::Edit, "dbeMunicipio%", 70},
               {"EXERCICIO", "Exercício", T::Edit, "dbeExercicioIpva%", 60},
               {"ID_CONTRIBUINTE", "Identificação Contribuinte", T::Edit, "dbeIdContribuinteIpva%", 150, false, true},
               {"TIPO_CONTRIBUINTE", "Tipo Contribuinte", T::Grupo, "rgTipoContribuinteIpva%", 860, true, true},
               {"pnlParcelaIpva", "", T::Painel, "pnlParcelaIpva%", 0, false, true},
               {"NUMERO_PARCELA_NOTIFICACAO", "Parcela", T::Grupo, "rgParcelaIpva%", 860, true}});
        break;
    case TTipoPagina::ContasTributos:
        // The names of the entry's controls are the collection page's (paginas_codigo.h).
        junta({{"LAYOUT", " Tipo Lay-Out ", T::Layout, "", 300, false, true},
               {"Led", "Leitor CodBar", T::Led, "", 14, true},
               {"CODIGO_BARRA_BOLETO", "Código de Barras", T::Edit, "", 340, false, true},
               {"LimpaCodBar", "Limpar", T::Botao, "", 60},
               {"LINHA_DIGITAVEL_BLOCO1", "Linha Digitável", T::Edit, "", 100, false, true},
               {"LINHA_DIGITAVEL_BLOCO2", "", T::Edit, "", 100},
               {"LINHA_DIGITAVEL_BLOCO3", "", T::Edit, "", 100},
               {"LINHA_DIGITAVEL_BLOCO4", "", T::Edit, "", 100},
               {"LimpaLinha", "Limpar", T::Botao, "", 60},
               {"DATA_VENCIMENTO_BOLETO", "Vencimento", T::Data, "", 90, false, true},
               {"DATA_PAGAMENTO_BOLETO", "Pagamento", T::Data, "dbePagamentoCtaTri%", 90},
               {"VALOR", "Valor", T::Edit, "", 110},
               {"PAGAMENTO_FGTS", "Pagamento de FGTS", T::Marca, "ckPagFGTS%", 160},
               {"pnlFGTSCtaTri", "", T::Painel, "pnlFGTSCtaTri%", 0, false, true},
               {"ID_FGTS", "Identificação FGTS", T::Edit, "dbeIdFgtsCtaTri%", 140},
               {"NUMERO_LACRE_CONECT_SOCIAL", "Lacre", T::Edit, "dbeLacreCtaTri%", 90},
               {"DIGITO_LACRE_CONECT_SOCIAL", "Dígito", T::Edit, "dbeDigitoLacreCtaTri%", 30}});
        break;
    case TTipoPagina::Pix:
        junta({{"TIPO_CHAVE", "Tipo de Chave", T::Grupo, "rgTipoChavePix%", 420, false, true},
               {"CHAVE_PIX", "Chave Pix", T::Memo, "memoChavePix%", 400, false, true},
               {"PIX_QRCODE", "Pix QRCode", T::Memo, "memoQRCodePix%", 400},
               {"TIPO_CONTA", "Tipo de Conta", T::Grupo, "rgTipoContaPix%", 420, true, true},
               {"FINALIDADE_DOC", "Tipo de Serviço", T::Grupo, "rgTipoServicoPix%", 860, true, true}});
        break;
    case TTipoPagina::ChequeOp: junta({{"INSTRUCAO", "Instrução", T::Edit, "dbeInstrucao%", 500, false, true}}); break;
    case TTipoPagina::Dda:
        junta({{"CODIGO_BANCO_FORNECEDOR", "Banco", T::Edit, "dbeCodBancoFornDda%", 45, false, true},
               {"BotaoBanco", "...", T::BotaoBanco, "psqBancoDda%", 23},
               {"BANCO_CREDITO", "", T::Texto, "dbtBancoCreditoDda%", 240},
               {"CODIGO_RASTREAMENTO", "Código Rastreamento", T::Edit, "dbeRastreamento%", 220, false, true},
               {"TIPO_CONTA", "Tipo de Conta", T::Grupo, "rgTipoContaDda%", 300, true, true},
               {"TIPO_DOCUMENTO", "Tipo de Documento", T::Grupo, "rgTipoDocumentoDda%", 500, true, true},
               {"Painel", "", T::Painel, "pnlDda%", 0, false, true},
               {"MOEDA", "Moeda", T::Edit, "dbeMoeda%", 30},
               {"CAMPO_LIVRE", "Campo Livre", T::Edit, "dbeCampoLivre%", 230},
               {"DIGITO_CODIGO_BARRA", "Dígito Código Barra", T::Edit, "dbeDigitoCodigoBarra%", 30},
               {"RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida", T::Edit, "dbeReconhecimentoDivida%", 30},
               {"CODIGO_MOTIVO_ALEGACAO", "Código Motivo Alegação", T::Edit, "dbeMotivoAlegacao%", 50}});
        break;
    }
    return c;
}

const char *PapelDaPagina(TTipoPagina Tipo)
{
    switch (Tipo) {
    case TTipoPagina::Credito: return "Credito";
    case TTipoPagina::Doc: return "Doc";
    case TTipoPagina::Titulo: return "Titulo";
    case TTipoPagina::Tributo: return "Tributo";
    case TTipoPagina::Ipva: return "Ipva";
    case TTipoPagina::ContasTributos: return "ContasTributos";
    case TTipoPagina::Pix: return "Pix";
    case TTipoPagina::ChequeOp: return "ChequeOp";
    case TTipoPagina::Dda: return "Dda";
    }
    return "";
}

bool NomeProprio(const TAbaBanco &Aba, const QString &Papel)
{
    return std::any_of(Aba.Nomes.begin(), Aba.Nomes.end(),
                       [&Papel](const auto &n) { return Papel == QLatin1String(n.first); });
}

// The name of a field on a page: the tab's own for "Page.Role" or "Role", else the default.
QString NomeDoCampo(const TAbaBanco &Aba, const QString &Papel, const char *Padrao)
{
    const QString semPagina = Papel.section(QLatin1Char('.'), 1);
    if (NomeProprio(Aba, Papel))
        return NomeCampoAba(Aba, Papel, "");
    if (!semPagina.isEmpty() && NomeProprio(Aba, semPagina))
        return NomeCampoAba(Aba, semPagina, "");
    QString p = QString::fromLatin1(Padrao);
    p.replace(QLatin1Char('#'), Papel.startsWith(QLatin1String("Doc.")) ? QStringLiteral("Doc") : QString());
    const QString sufixo = QString::fromLatin1(Aba.Sufixo);
    return p.contains(QLatin1Char('%')) ? p.replace(QLatin1Char('%'), sufixo) : p + sufixo;
}

// Places controls left to right in rows on one parent, wrapping at its width, and knows
// how far they reach (a panel is made as large as what it holds).
struct TFluxo {
    TForm *Form;
    TWinControl *Pai;
    int Largura;
    int x = 8, y = 6, altura = 0;
    int largo = 0; // the right edge of what was placed
    void Quebra()
    {
        if (x == 8)
            return;
        x = 8;
        y += std::max(altura, 22) + 4;
        altura = 0;
    }
    void Poe(TControl *C, int W, int H)
    {
        if (x + W > Largura - 4 && x > 8)
            Quebra();
        C->SetBounds(x, y, W, H);
        x += W + 4;
        largo = std::max(largo, x);
        altura = std::max(altura, H);
    }
    // A caption; with the width of the control it names, both go to the next row when the
    // control would not fit beside it on this one.
    void Rotulo(const QString &Texto, const QString &Nome = QString(), int Controle = 0)
    {
        if (Texto.isEmpty())
            return;
        auto *l = CriaControle<TLabel>(Form, Pai, Nome);
        l->SetCaption(Texto);
        // The form's widths were drawn for a narrower type: a caption is never cut.
        const int largura = QFontMetrics(l->Widget()->font()).horizontalAdvance(Texto) + 4;
        if (Controle > 0 && x + largura + 4 + Controle > Largura - 4)
            Quebra();
        Poe(l, largura, 20);
    }
    int Fim() const { return y + std::max(altura, 22) + 6; }
};


int AlturaGrupo(int Itens, int Colunas)
{
    return 22 + 20 * ((Itens + Colunas - 1) / Colunas);
}

// A group's choices in rows as tight as the lines of a form: the long purpose lists fit
// their page.
void Compacta(TRadioGroupBase *G)
{
    if (auto *grade = qobject_cast<QGridLayout *>(G->Widget()->layout())) {
        grade->setContentsMargins(8, 2, 8, 4);
        grade->setVerticalSpacing(0);
    }
}

// A person-type group ("F" Física, "J" Jurídica) placed after its caption.
TDBRadioGroup *GrupoPessoa(TForm *Form, TFluxo &Fila, TWinControl *Pai, const QString &Nome, TDataSource *Fonte,
                           const char *Coluna)
{
    Fila.Rotulo(QStringLiteral("Pessoa"), QString(), 190);
    auto *g = Liga(CriaControle<TDBRadioGroup>(Form, Pai, Nome), Fonte, Coluna);
    g->Columns = 2;
    g->Values = {QStringLiteral("F"), QStringLiteral("J")};
    g->SetItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
    Compacta(g);
    Fila.Poe(g, std::max(190, g->Widget()->sizeHint().width()), std::max(26, g->Widget()->sizeHint().height()));
    return g;
}
const std::vector<TOpcaoModalidade> kLayoutCodigoBarra = {{"0", "Código de Barra"}, {"1", "Linha Digitável"}};

// The names that the code entries' handlers look for (paginas_codigo.h): the boleto
// page's clear button and lamp, and the collection page's controls.
QString NomeDaEntrada(const TAbaBanco &Aba, TTipoPagina Tipo, const QString &Papel)
{
    if (Tipo == TTipoPagina::Titulo) {
        if (Papel == u"LimpaCodigo")
            return PaginaBoletoDoBanco(Aba.Banco, LeiauteDaAba(Aba)).Limpa;
        if (Papel == u"Led")
            return LedLeitorDaPagina(Aba.Banco, LeiauteDaAba(Aba), false).Led;
        return {};
    }
    if (Tipo != TTipoPagina::ContasTributos)
        return {};
    const TPaginaArrecadacao p = PaginaArrecadacaoDoBanco(Aba.Banco);
    if (!p.Banco)
        return {};
    for (int k = 0; k < 4; ++k)
        if (Papel == QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(k + 1))
            return p.Blocos[k];
    const std::pair<const char *, QString> nomes[] = {
        {"LAYOUT", p.Grupo},
        {"CODIGO_BARRA_BOLETO", p.CodBar},
        {"DATA_VENCIMENTO_BOLETO", p.Vencimento},
        {"VALOR", p.Valor},
        {"LimpaCodBar", p.LimpaCodBar},
        {"LimpaLinha", p.LimpaLinha},
        {"Led", LedLeitorDaPagina(Aba.Banco, LeiauteDaAba(Aba), true).Led}};
    for (const auto &[papel, nome] : nomes)
        if (Papel == QLatin1String(papel))
            return nome;
    return {};
}
} // namespace



TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(TComponent *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    SetCaption(QStringLiteral("Modalidade de Pagamento"));
    resize(920, 700);
    // The detail's list and its title: every field of the window edits that row.
    if (auto *dono = dynamic_cast<QObject *>(AOwner)) {
        FFonte = dono->findChild<TDataSource *>(QStringLiteral("DS_Titulo_Modalidade"));
        FFonteTitulo = dono->findChild<TDataSource *>(QStringLiteral("DS_TituloPagar"));
    }
    B_AtualizaCadForn =
        AddToolButton(this, ToolBar1, QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
                      QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor = AddToolButton(this, ToolBar1, QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                             QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));

    const auto consulta = [this](const char *Nome, const char *Sql) {
        auto *q = CriaComponente<TQuery>(this, QString::fromLatin1(Nome));
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL->SetText(QString::fromUtf8(Sql));
        return q;
    };
    const auto fonte = [this](const char *Nome, TDataSet *Dados) {
        auto *d = CriaComponente<TDataSource>(this, QString::fromLatin1(Nome));
        d->SetDataSet(Dados);
        return d;
    };
    Q_Grid = new TGradeCamposBoleto(this);
    Q_Grid->setObjectName(QStringLiteral("Q_Grid"));
    DS_Grid = fonte("DS_Grid", Q_Grid);
    ComPortLeitor = CriaComponente<TComPort>(this, QStringLiteral("ComPortLeitor"));
    ComDataPacketLeitor = CriaComponente<TComDataPacket>(this, QStringLiteral("ComDataPacketLeitor"));
    ComDataPacketLeitor->SetComPort(ComPortLeitor);
    ComDataPacketLeitor->OnPacket = [this](TObject *s, const QString &Pacote) { ComDataPacketLeitorPacket(s, Pacote); };
    B_Leitor->OnClick = [this](TObject *s) { B_LeitorClick(s); };
    Q_ModalidadePagFor =
        consulta("Q_ModalidadePagFor",
                 "SELECT /*PRG #6018 */ MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, "
                 "EVIAR_OBSERVACAO\n  FROM KORVA_FIN.V_DESCRICAO_MODALIDADE_PAGTO\n"
                 " WHERE CODIGO_BANCO = :codigo_banco\n ORDER BY DESCRICAO_MODALIDADE");
    Q_FinalidadeDocPagto = consulta("Q_FinalidadeDocPagto",
                                    "SELECT /*PRG #6018 */ FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO\n"
                                    "  FROM KORVA_FIN.V_FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    Q_CompTipoServicoPagto =
        consulta("Q_CompTipoServicoPagto",
                 "SELECT /*PRG #6018 */ COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO\n"
                 "  FROM KORVA_FIN.V_COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    Q_FinalidadeTedPagto = consulta("Q_FinalidadeTedPagto",
                                    "SELECT /*PRG #6018 */ FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO\n"
                                    "  FROM KORVA_FIN.V_FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    DS_ModalidadePagFor = fonte("DS_ModalidadePagFor", Q_ModalidadePagFor);
    DS_FinalidadeDocPagto = fonte("DS_FinalidadeDocPagto", Q_FinalidadeDocPagto);
    DS_CompTipoServicoPagto = fonte("DS_CompTipoServicoPagto", Q_CompTipoServicoPagto);
    DS_FinalidadeTedPagto = fonte("DS_FinalidadeTedPagto", Q_FinalidadeTedPagto);

    pnlCabecalho = CriaControle<TPanel>(this, this, QStringLiteral("pnlCabecalho"), 0, 40, 920, 34);
    TFluxo h{this, pnlCabecalho, 920};
    h.Rotulo(QStringLiteral("Banco"));
    DBEdit2 =
        Liga(CriaControle<TDBEdit>(this, pnlCabecalho, QStringLiteral("DBEdit2")), FFonte, "CODIGO_BANCO_MODALIDADE");
    h.Poe(DBEdit2, 50, 22);
    SpeedButton6 = CriaControle<TSpeedButton>(this, pnlCabecalho, QStringLiteral("SpeedButton6"));
    SpeedButton6->SetCaption(QStringLiteral("..."));
    h.Poe(SpeedButton6, 23, 22);
    DBTextBancoModalidade = Liga(CriaControle<TDBText>(this, pnlCabecalho, QStringLiteral("DBTextBancoModalidade")),
                                 FFonte, "BANCO_MODALIDADE");
    h.Poe(DBTextBancoModalidade, 400, 22);
    DBEdit2->OnExit = [this](TObject *s) { DBEdit2Exit(s); };
    DBEdit2->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == VK_F3)
            SpeedButton6->Click();
    };
    SpeedButton6->OnClick = [this](TObject *s) { SpeedButton6Click(s); };

    PageControl1 = CriaControle<TPageControl>(this, this, QStringLiteral("PageControl1"), 0, 76, 920, 624);
    PageControl1->OnChange = [this](TObject *) { AplicaModalidade(); };
    for (const TAbaBanco &a : AbasBanco())
        MontaAba(a);
    FirstTabField = DBEdit2;

    // Every named component, so the rules find them; a name given twice is a fault.
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent *c = Components(i);
        auto *ctl = dynamic_cast<TControl *>(c);
        if (!ctl || c->Name().isEmpty())
            continue;
        if (FControles.contains(c->Name()))
            throw Exception(QStringLiteral("Controle repetido na janela de modalidade: %1").arg(c->Name()));
        FControles.insert(c->Name(), ctl);
    }
    LigaEntradas();
    LigaConsultas(*this);
    for (const TAbaMontada &a : Abas) {
        if (QString::fromLatin1(a.Aba->Nome) == u"TabBradesco") {
            DBEdit1 = static_cast<TWinControl *>(Controle(NomeDoCampo(*a.Aba, QStringLiteral("VALOR"), "")));
            DBComboBox1 = a.ListaModalidade;
        }
    }
    FRegrasModalidade = std::make_shared<TRegrasModalidade>(*this);
    LigaEscolhas(*this);
    LigaManipuladores();
}

TControl *TF_Titulo_Pagar_Detalhe_Modalidade::Controle(const QString &Nome) const
{
    TControl *c = FControles.value(Nome);
    if (!c)
        throw Exception(QStringLiteral("A janela de modalidade não tem o controle %1").arg(Nome));
    return c;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaAba(const TAbaBanco &Aba)
{
    TAbaMontada m;
    m.Aba = &Aba;
    const QString sufixo = QString::fromLatin1(Aba.Sufixo);
    m.Tab = new TTabSheet(this);
    m.Tab->SetName(QString::fromLatin1(Aba.Nome));
    m.Tab->SetPageControl(PageControl1);
    m.Tab->SetCaption(QString::fromUtf8(Aba.Legenda));
    const int largura = 908;

    // The modality: a list of the window's own entries, or of the bank's codes.
    TFluxo topo{this, m.Tab, largura};
    topo.Rotulo(QStringLiteral("Forma de Lançamento"));
    if (!Aba.Modalidades.empty()) {
        auto *lista = Liga(CriaControle<TDBComboBox>(this, m.Tab, QString::fromLatin1(Aba.ListaModalidade)), FFonte,
                           "DESCRICAO_MODALIDADE");
        lista->SetStyle(csDropDownList);
        QStringList itens;
        for (const TOpcaoModalidade &o : Aba.Modalidades)
            itens << QString::fromUtf8(o.Texto);
        lista->SetItems(itens);
        topo.Poe(lista, 440, 22);
        m.ListaModalidade = lista;
    } else {
        auto *lista = Liga(CriaControle<TDBLookupComboBox>(this, m.Tab, QString::fromLatin1(Aba.ListaModalidade)),
                           FFonte, "MODALIDADE_PAGAMENTO");
        lista->SetListSource(DS_ModalidadePagFor);
        lista->SetKeyField(QStringLiteral("MODALIDADE_PAGAMENTO"));
        lista->SetListField(QStringLiteral("DESCRICAO_MODALIDADE"));
        topo.Poe(lista, 440, 22);
        m.ListaModalidade = lista;
    }

    // The favoured party: name and amount; its person type and number inside.
    m.PainelFavorecido =
        CriaControle<TPanel>(this, m.Tab, QString::fromLatin1(Aba.PainelFavorecido), 0, topo.Fim(), largura, 62);
    m.PainelFavorecido->SetBevelOuter(bvNone);
    TFluxo fav{this, m.PainelFavorecido, largura};
    fav.Rotulo(QStringLiteral("Favorecido"));
    fav.Poe(
        Liga(CriaControle<TDBEdit>(this, m.PainelFavorecido,
                                   NomeDoCampo(Aba, QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), "dbeRazaoFavorecido%")),
             FFonte, "RAZAO_SOCIAL_FAVORECIDO"),
        380, 22);
    fav.Rotulo(QStringLiteral("Valor"));
    fav.Poe(
        Liga(CriaControle<TDBEdit>(this, m.PainelFavorecido, NomeDoCampo(Aba, QStringLiteral("VALOR"), "dbeValor%")),
             FFonte, "VALOR"),
        110, 22);
    fav.Quebra();
    TWinControl *dadosPai = m.PainelFavorecido;
    TFluxo dados{this, m.PainelFavorecido, largura, 8, fav.y};
    if (qstrcmp(Aba.PainelDadosFavorecido, Aba.PainelFavorecido) != 0) {
        m.PainelDadosFavorecido = CriaControle<TPanel>(
            this, m.PainelFavorecido, QString::fromLatin1(Aba.PainelDadosFavorecido), 0, fav.y - 2, largura, 30);
        m.PainelDadosFavorecido->SetBevelOuter(bvNone);
        dadosPai = m.PainelDadosFavorecido;
        dados = TFluxo{this, dadosPai, largura, 8, 2};
    } else {
        m.PainelDadosFavorecido = m.PainelFavorecido;
    }
    GrupoPessoa(this, dados, dadosPai,
                NomeDoCampo(Aba, QStringLiteral("TIPO_PESSOA_FAVORECIDO"), "rgTipoPessoaFavorecido%"), FFonte,
                "TIPO_PESSOA_FAVORECIDO");
    dados.Rotulo(QStringLiteral("CNPJ/CPF"));
    dados.Poe(
        Liga(CriaControle<TDBEdit>(this, dadosPai,
                                   NomeDoCampo(Aba, QStringLiteral("CNPJ_CPF_FAVORECIDO"), "dbeCnpjCpfFavorecido%")),
             FFonte, "CNPJ_CPF_FAVORECIDO"),
        140, 22);

    // The panels as tall as what they hold.
    if (m.PainelDadosFavorecido != m.PainelFavorecido) {
        m.PainelDadosFavorecido->SetHeight(dados.Fim());
        m.PainelFavorecido->SetHeight(m.PainelDadosFavorecido->Top() + dados.Fim());
    } else {
        m.PainelFavorecido->SetHeight(dados.Fim());
    }

    // The pages, each with the fields of its kind.
    const int alto = 624 - 26;
    const int topoPaginas = m.PainelFavorecido->Top() + m.PainelFavorecido->Height() + 2;
    m.Paginas = CriaControle<TPageControl>(this, m.Tab, QString::fromLatin1(Aba.Paginas), 0, topoPaginas, largura,
                                           alto - topoPaginas);
    for (const TPaginaBanco &p : Aba.PaginasBanco) {
        auto *pagina = new TTabSheet(this);
        pagina->SetName(QString::fromLatin1(p.Nome));
        pagina->SetPageControl(m.Paginas);
        pagina->SetCaption(QString::fromUtf8(p.Legenda));
        m.PaginasBanco.push_back(pagina);
        const QString papelPagina = QString::fromLatin1(PapelDaPagina(p.Tipo));
        TFluxo f{this, pagina, largura - 8};
        TWinControl *pai = pagina;
        TPanel *painel = nullptr;
        TFluxo fp{this, pagina, largura - 8};
        // A named panel holds the fields after it up to the next panel.
        const auto fechaPainel = [&] {
            if (!painel)
                return;
            f.Poe(painel, std::max(fp.largo, 40), fp.Fim() - 2);
            painel = nullptr;
            pai = pagina;
        };
        for (const TCampoPagina &c : CamposDaPagina(p.Tipo, DaLista(Aba.Banco))) {
            const QString papel = papelPagina + QLatin1Char('.') + QString::fromLatin1(c.Papel);
            const std::vector<TOpcaoModalidade> *itens = ItensAba(Aba, papel);
            const QString daEntrada = NomeDaEntrada(Aba, p.Tipo, QString::fromLatin1(c.Papel));
            if (c.Tipo == T::Led && daEntrada.isEmpty())
                continue;
            if (c.Opcional && !itens && !NomeProprio(Aba, papel) && daEntrada.isEmpty())
                continue;
            if (c.Tipo == T::Grupo && !itens)
                continue;
            const QString nome = c.Tipo == T::CodigoBarra              ? QString::fromLatin1(Aba.CodigoBarra)
                : c.Tipo == T::Layout && p.Tipo == TTipoPagina::Titulo ? QString::fromLatin1(Aba.LayoutCodigoBarra)
                : !daEntrada.isEmpty()                                 ? daEntrada
                                                                       : NomeDoCampo(Aba, papel, c.Nome);
            if (c.Tipo == T::Painel) {
                fechaPainel();
                if (c.NovaLinha)
                    f.Quebra();
                painel = CriaControle<TPanel>(this, pagina, nome);
                painel->SetBevelOuter(bvNone);
                pai = painel;
                fp = TFluxo{this, painel, 0, 4, 2};
                fp.Largura = largura - 16;
                continue;
            }
            TFluxo &fila = painel ? fp : f;
            if (c.NovaLinha && !painel)
                fila.Quebra();
            const QString coluna = QString::fromLatin1(c.Papel);
            const QString legenda = QString::fromUtf8(c.Legenda);
            switch (c.Tipo) {
            case T::Edit:
            case T::Data:
            case T::Memo: {
                const bool referencia = coluna == u"NUMERO_REFERENCIA_TRIBUTO" || coluna == u"EXERCICIO";
                QString rotulo = referencia && p.Tipo == TTipoPagina::Tributo
                    ? (coluna == u"EXERCICIO"
                           ? NomeDoCampo(Aba, QStringLiteral("lblExercicio"), "lblExercicio%")
                           : NomeDoCampo(Aba, QStringLiteral("lblReferenciaTributo"), "lblReferenciaTributo%"))
                    : QString();
                if (c.Rotulo)
                    rotulo = NomeDoCampo(Aba, papel + QStringLiteral(".Rotulo"), c.Rotulo);
                fila.Rotulo(legenda, rotulo, c.Largura);
                TControl *ctl = nullptr;
                if (c.Tipo == T::Memo)
                    ctl = Liga(CriaControle<TDBMemo>(this, pai, nome), FFonte, c.Papel);
                else if (c.Tipo == T::Data)
                    ctl = Liga(CriaControle<TDBDateEdit>(this, pai, nome), FFonte, c.Papel);
                else
                    ctl = Liga(CriaControle<TDBEdit>(this, pai, nome), FFonte, c.Papel);
                fila.Poe(ctl, c.Largura, c.Tipo == T::Memo ? 44 : 22);
                break;
            }
            case T::Texto:
                fila.Poe(Liga(CriaControle<TDBText>(this, pai, nome), FFonte, c.Papel), c.Largura, 22);
                break;
            case T::Marca: {
                auto *m2 = Liga(CriaControle<TDBCheckBox>(this, pai, nome), FFonte, c.Papel);
                m2->SetCaption(legenda);
                m2->ValueChecked = QStringLiteral("1");
                m2->ValueUnchecked = QStringLiteral("0");
                fila.Poe(m2, c.Largura, 22);
                break;
            }
            case T::Grupo: {
                auto *g = Liga(CriaControle<TDBRadioGroup>(this, pai, nome), FFonte, c.Coluna ? c.Coluna : c.Papel);
                g->SetCaption(legenda);
                QStringList rotulos, valores;
                int maior = 0;
                for (const TOpcaoModalidade &o : *itens) {
                    rotulos << QString::fromUtf8(o.Texto);
                    valores << QString::fromUtf8(o.Codigo);
                    maior = std::max(maior, QFontMetrics(g->Widget()->font()).horizontalAdvance(rotulos.back()));
                }
                const int colunas = std::clamp(c.Largura / (maior + 36), 1, int(rotulos.size()));
                g->Columns = colunas;
                g->Values = valores;
                g->SetItems(rotulos);
                Compacta(g);
                const QSize dica = g->Widget()->sizeHint();
                const int titulo = QFontMetrics(g->Widget()->font()).horizontalAdvance(legenda) + 24;
                fila.Poe(g, std::max({std::min(c.Largura, colunas * (maior + 36) + 12), titulo, dica.width()}),
                         std::max(AlturaGrupo(int(rotulos.size()), colunas), dica.height()));
                break;
            }
            case T::Lista: {
                fila.Rotulo(legenda);
                auto *l = Liga(CriaControle<TDBLookupComboBox>(this, pai, nome), FFonte, c.Papel);
                l->SetListSource(coluna == u"FINALIDADE_DOC"          ? DS_FinalidadeDocPagto
                                     : coluna == u"COMP_TIPO_SERVICO" ? DS_CompTipoServicoPagto
                                                                      : DS_FinalidadeTedPagto);
                l->SetKeyField(coluna);
                l->SetListField(coluna == u"FINALIDADE_DOC"          ? QStringLiteral("DESCRICAO_FINALIDADE_DOC")
                                    : coluna == u"COMP_TIPO_SERVICO" ? QStringLiteral("DESCRICAO_COMP_TIPO_SERVICO")
                                                                     : QStringLiteral("DESCRICAO_FINALIDADE_TED"));
                fila.Poe(l, c.Largura, 22);
                break;
            }
            case T::BotaoBanco: {
                auto *b = CriaControle<TSpeedButton>(this, pai, nome);
                b->SetCaption(legenda);
                fila.Poe(b, c.Largura, 22);
                break;
            }
            case T::CodigoBarra: {
                fila.Rotulo(legenda, NomeDoCampo(Aba, QStringLiteral("Titulo.RotuloCodigoBarra"), "lblCodBar%"));
                auto *e = CriaControle<TEdit>(this, pai, nome);
                fila.Poe(e, c.Largura, 22);
                m.CodigoBarra = e;
                break;
            }
            case T::Layout: {
                auto *g = CriaControle<TRadioGroup>(this, pai, nome);
                g->SetCaption(legenda);
                g->Columns = 2;
                g->SetItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
                g->SetItemIndex(0);
                Compacta(g);
                fila.Poe(g, c.Largura, std::max(30, g->Widget()->sizeHint().height()));
                if (p.Tipo == TTipoPagina::Titulo)
                    m.LayoutCodigoBarra = g;
                break;
            }
            case T::Grade: {
                auto *g = CriaControle<TPanel>(this, pai, nome);
                g->SetBevelOuter(bvLowered);
                // Room for the nine or so fields of a layout without scrolling.
                fila.Poe(g, c.Largura, 184);
                m.PainelGrade = g;
                // One row per field of the layout: its description, and its value to correct.
                auto *grade = CriaControle<TDBGrid>(this, g, NomeDoCampo(Aba, papel, "dbgCamposBoleto%"), 2, 2,
                                                    c.Largura - 4, 180);
                grade->SetDataSource(DS_Grid);
                grade->AddColumn(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo"))->SetReadOnly(true);
                grade->AddColumn(QStringLiteral("VALOR_CAMPO"), QStringLiteral("Valor"));
                grade->SetColumnAutoWidth(true);
                m.GradeCampos = grade;
                break;
            }
            case T::Botao: {
                auto *b = CriaControle<TSpeedButton>(this, pai, nome);
                b->SetCaption(legenda);
                fila.Poe(b, std::max(c.Largura, QFontMetrics(b->Widget()->font()).horizontalAdvance(legenda) + 16), 22);
                break;
            }
            case T::Led: {
                fila.Poe(CriaControle<TComLed>(this, pai, nome), c.Largura, 14);
                const TLedLeitor led = LedLeitorDaPagina(Aba.Banco, LeiauteDaAba(Aba), p.Tipo != TTipoPagina::Titulo);
                // The one label the form shows switched off; the others say only what they are.
                fila.Rotulo(led.RotuloDaPagina == u"lblCodBarBrd" ? QStringLiteral("Leitor CodBar desativado")
                                                                  : legenda,
                            led.RotuloDaPagina);
                break;
            }
            case T::Rotulo: fila.Poe(CriaControle<TLabel>(this, pai, nome), c.Largura, 22); break;
            case T::DoTitulo: {
                fila.Rotulo(legenda);
                auto *memo = Liga(CriaControle<TDBMemo>(this, pai, nome), FFonteTitulo, c.Papel);
                memo->SetReadOnly(true);
                fila.Poe(memo, c.Largura, 44);
                break;
            }
            case T::Pessoa: GrupoPessoa(this, fila, pai, nome, FFonte, c.Papel); break;
            case T::Painel: break;
            }
        }
        fechaPainel();
    }
    Abas.push_back(m);
    const size_t indice = Abas.size() - 1;
    if (auto *lista = dynamic_cast<TDBComboBox *>(m.ListaModalidade))
        lista->OnChange = [this, indice, lista](TObject *) { ModalidadeEscolhida(Abas[indice], lista->ItemIndex()); };
    else if (auto *lista2 = dynamic_cast<TDBLookupComboBox *>(m.ListaModalidade))
        lista2->OnChange = [this, lista2](TObject *) {
            if (EditaOuInsere())
                Campo("DESCRICAO_MODALIDADE")->SetAsString(lista2->Text());
            AplicaModalidade();
        };
}
