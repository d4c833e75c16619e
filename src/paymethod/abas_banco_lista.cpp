// The tabs of the payment-method window, one description a bank and layout, and the
// choices their groups offer.
#include "paymethod/abas_banco.h"

#include "paymethod/codigo_abas.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/lista_aba.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_modalidade.h"

TAbaBanco AbaBrasil();

TAbaBanco AbaSantander();

TAbaBanco AbaReal();

TAbaBanco AbaUnibanco();

TAbaBanco AbaCitibank();

TAbaBanco AbaItau();

TAbaBanco AbaBradescoCnab240();

TAbaBanco AbaSofisa();

TAbaBanco AbaSicoob();

TAbaBanco AbaBanrisul();

TAbaBanco AbaSafra();

namespace {
using P = TTipoPagina;
using R = TPapel;

using namespace OpcoesAbas;

const L kContaDoc = {{"01", "Conta Corrente Individual"},
                     {"02", "Conta Poupança Individual"},
                     {"03", "Cota Depósito judicial/Dep. consignação Individual"},
                     {"11", "Conta Corrente Conjunta"},
                     {"12", "Conta Poupança Conjunta"},
                     {"13", "Conta depósito judicial/Dep. consignação conjunta"}};
const L kTipoDocTed = {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}};
const L kFinalidadeDocC = {{"1", "Crédito em Conta Corrente"},
                           {"2", "Pagamento de Aluguel/Condomínios"},
                           {"3", "Pagamento de Duplicatas/Títulos"},
                           {"4", "Pagamento de Dividendos"},
                           {"5", "Pagamento de Mensalidades Escolares"},
                           {"6", "Pagamento de Salários"},
                           {"7", "Pagamento de Fornec/Honor."},
                           {"8", "Operações de Câmbio/Fundos/Bolsa Valores"},
                           {"9", "Repasse Arrec./Pagto Tributos"},
                           {"10", "Transferência Internac. em Reais"},
                           {"11", "DOC/TED para Poupança"},
                           {"12", "DOC/TED para Depósito Judicial"},
                           {"13", "Pensão Alimentícia"},
                           {"14", "Restituição de Imposto de Renda"},
                           {"99", "Outros"}};
// The purposes a DOC/TED between accounts of the same holder ("D") may have.
const L kFinalidadeDocD = {{"1", "Crédito em Conta Corrente"}, {"12", "DOC/TED para Depósito Judicial"}};
const L kFinalidadeHsbc = {{"10", "Pagamento de Dividendos"},
                           {"20", "Pagamento de Fornecedores"},
                           {"22", "Paramento de Tributos de Impostos"},
                           {"34", "Pagamento de Empréstimos"},
                           {"36", "Pagamento de Comissões"},
                           {"40", "Pagamento de Lojistas "},
                           {"60", "Pagamento Despesas Viajante em Trânsito"},
                           {"61", "Pag. Adiantamento/Acerto despesa de Viagens"},
                           {"62", "Reembolso de Despesas"},
                           {"70", "Reembolso Autorizado"},
                           {"90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)"},
                           {"91", "Pagamento Assistência Médica/Odontológica"},
                           {"92", "Pagamento PIS/PASEP"},
                           {"95", "Pagamento da Guia da Previdência Social"},
                           {"30", "Pagamento Salário"},
                           {"31", "Pagamento Adiantamento Salário"},
                           {"32", "Pagamento Décimo Terceiro"},
                           {"33", "Pagamento de Férias"},
                           {"39", "Pagamento Aposentadoria/Outras"}};
const L kTipoDocumentoPagFor = {{"01", "01- Nota Fiscal / Fatura"},
                                {"02", "02 - Fatura"},
                                {"03", "03 - Nota Fiscal"},
                                {"04", "04 - Duplicata"},
                                {"05", "05 - Outros"}};

// A tab whose list has its own entries offers those its bank's remittance file writes.
TAbaBanco Completa(TAbaBanco Aba)
{
    if (Aba.Escolhas && Aba.Modalidades.empty())
        Aba.Modalidades = ModalidadesOferecidas(Aba);
    return Aba;
}

// Built on first use: the modality lists ask the bank registry what each file writes.
std::deque<TAbaBanco> &Abas()
{
    static std::deque<TAbaBanco> abas = {
        AbaBrasil(),
        AbaSantander(),
        AbaBanrisul(),
        {.Nome = "TabBradesco",
         .Banco = 237,
         .Leiaute = TLeiauteAba::OutroLeiaute,
         .Legenda = "Bradesco",
         .Sufixo = "PagFor",
         .Paginas = "PageControl2",
         .PaginasBanco = {{"TabSheet_cc", P::Credito, kCredito},
                          {"TabSheet_doc", P::Doc, "DOC - Documento de Ordem de Crédito"},
                          {"TabSheet_terceiro", P::Titulo, "Título de Terceiro"},
                          {"TabSheet_ChequeOp", P::ChequeOp, "Cheque OP"},
                          {"TabDDA", P::Dda, "Rastreamento de Títulos (DDA)"}},
         .ListaModalidade = "DBComboBox1",
         .Modalidades = OpcoesDaLista(ListaPagFor()),
         .Favorecido = {.Painel = "pnlFavorecidoPagFor",
                        .PainelDados = "pnlDadosFavorecidoPagFor",
                        .Razao = "DBEdit32",
                        .Valor = "DBEdit1"},
         .Boleto = {.Edit = "ed_Codigo_Barra",
                    .Layout = "rg_Linha_Barra",
                    .Limpa = "SpeedButton1",
                    .Modalidades = {"31"},
                    .Led = {.Led = "ComLed1", .Rotulo = "lblCodBarBrd"},
                    .LayoutDaJanela = true},
         .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "DBEdit19"},
                   {P::Credito, R::BotaoBanco, "SpeedButton2"},
                   {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "edBanco"},
                   {P::Titulo, R::BotaoBanco, "B_Banco_Pagfor"},
                   {P::Titulo, R::NomeBanco, "lbbanco"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton5"},
                   {P::Titulo, R::BotaoTipo, "psqTipoCodBar"},
                   {P::Titulo, R::NomeTipo, "lblTipoCodBar"},
                   {P::Doc, R::CODIGO_BANCO_FORNECEDOR, "DBEdit26"},
                   {P::Doc, R::BotaoBanco, "SpeedButton3"},
                   {P::Dda, R::CODIGO_BANCO_FORNECEDOR, "DBEdit115"},
                   {P::Dda, R::BotaoBanco, "SpeedButton4"},
                   {P::Titulo, R::ID_TIPO_CODBAR, "dbtTipoCodBar"},
                   {P::Dda, R::Painel, "Panel14"},
                   {P::Dda, R::TIPO_CONTA, "cxDBRadioGroup10"},
                   {P::Dda, R::TIPO_DOCUMENTO, "cxDBRadioGroup18"},
                   {P::Credito, R::HORA_CONSULTA_SALDO, "dbeHoraConsultaSaldoPagFor"},
                   {P::Doc, R::CAMPO_LIVRE, "AdrockRadioGroup2"},
                   {P::Doc, R::HORA_CONSULTA_SALDO, "AdrockDBDateTimeEdit4"},
                   {P::Doc, R::TIPO_CONTA, "AdrockDBRadioGroup1"},
                   {P::Doc, R::FINALIDADE_DOC, "AdrockRadioGroup3"},
                   {P::Doc, R::FinalidadeDocD, "AdrockRadioGroup4"},
                   {P::Titulo, R::CODIGO_BARRA, "lb_Linha_Barra", TParteCampo::Rotulo}},
         .Itens = {{P::Credito, R::TIPO_CONTA, &kContaPoupanca},
                   {P::Doc, R::TIPO_CONTA, &kContaDoc},
                   {P::Dda, R::TIPO_CONTA, &kContaPoupanca},
                   {P::Dda, R::TIPO_DOCUMENTO, &kTipoDocumentoPagFor},
                   {P::Doc, R::CAMPO_LIVRE, &kTipoDocTed},
                   {P::Doc, R::FINALIDADE_DOC, &kFinalidadeDocC},
                   {P::Doc, R::FinalidadeDocD, &kFinalidadeDocD},
                   {P::Credito, R::TIPO_DOCUMENTO, &kTipoDocumentoPagFor}},
         .Consultas = {.Bancos = {{.Regra = TRegraCredito::Silenciosa},
                                  {.Pagina = P::Doc, .Regra = TRegraCredito::SoConsulta},
                                  {.Pagina = P::Dda, .Regra = TRegraCredito::Dda}},
                       .Titulo = {.GuardaBanco = TGuarda::Nenhuma},
                       .NomeFavorecidoPessoa = true,
                       .TravaBotaoBanco = true},
         .Regras = RegrasPagFor,
         .Codigo = {.Liga = LigaPagFor, .Mostra = MostraPagFor},
         .CadastroComChavePix = true},
        AbaBradescoCnab240(),
        AbaItau(),
        AbaReal(),
        {.Nome = "TabHSBC",
         .Banco = 399,
         .Legenda = "HSBC",
         .Sufixo = "HSBC",
         .Paginas = "pgFormaLancHSBC",
         .PaginasBanco = {{"TabSheet1", P::Credito, kCredito},
                          {"TabSheet2", P::Titulo, "Liquidação de Títulos em Carteira de Cobrança no HSBC"}},
         .ListaModalidade = "DBComboBox2",
         .Modalidades = OpcoesDaLista(ListaHsbc()),
         .Favorecido = {.Painel = "pnlFavorecidoHSBC",
                        .PainelDados = "pnlDadosFavorecidoHSBC",
                        .Razao = "DBEdit4",
                        .CnpjCpf = "DBEdit5"},
         .Boleto = {.Edit = "edtCodBarHSBC",
                    .Layout = "rgTipoLayoutHSBC",
                    .Limpa = "SpeedButton12",
                    .Modalidades = {"31"},
                    .Led = {.Led = "ComLed2", .Rotulo = "lblCodBarHSBC"}},
         .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "DBEdit6"},
                   {P::Credito, R::BotaoBanco, "SpeedButton8"},
                   {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "DBEdit13"},
                   {P::Titulo, R::BotaoBanco, "SpeedButton10"},
                   {P::Titulo, R::NomeBanco, "Label21"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton11"},
                   {P::Credito, R::BotaoCodigoPagamento, "SpeedButton9"},
                   {P::Credito, R::DESCRICAO_PARAMETRO_PAG_INSS, "dbtDescricaoPagamentoHSBC"},
                   {P::Credito, R::CODIGO_PARAMETRO_PAG_INSS, "DBEdit11"},
                   {P::Credito, R::TIPO_CONTA, "AdrockDBRadioGroup6"},
                   {P::Titulo, R::CODIGO_BARRA, "Label20", TParteCampo::Rotulo}},
         .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeHsbc},
                   {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                   {P::Credito, R::TIPO_CONTA, &kContaPoupanca}},
         .Consultas = {.Bancos = {{.Regra = TRegraCredito::Hsbc}},
                       .Titulo = {.GuardaBanco = TGuarda::Nenhuma},
                       .CodigosPagamento = {{.Pagina = P::Credito, .Calado = true, .Guarda = TGuarda::Nenhuma}},
                       .NomeFavorecidoPessoa = true,
                       .TravaBotaoBanco = true},
         .Regras = RegrasHsbc,
         .Codigo = {.Liga = LigaHsbc, .Mostra = MostraHsbc}},
        AbaUnibanco(),
        AbaCitibank(),
        AbaSofisa(),
        AbaSicoob(),
        AbaSafra(),
    };
    // Each list of the window's own offers what its bank's remittance file writes.
    static const bool completas = [] {
        for (TAbaBanco &a : abas)
            a = Completa(std::move(a));
        return true;
    }();
    (void)completas;
    return abas;
}
} // namespace

const std::deque<TAbaBanco> &AbasBanco()
{
    return Abas();
}

namespace {
int geracao = 0;
}

int GeracaoAbas()
{
    return geracao;
}

TRegistroAba::TRegistroAba(TAbaBanco Aba)
{
    Abas().push_back(Completa(std::move(Aba)));
    ++geracao;
}

TRegistroAba::~TRegistroAba()
{
    Abas().pop_back();
    ++geracao;
}

const TAbaBanco &TRegistroAba::Aba() const
{
    return Abas().back();
}
