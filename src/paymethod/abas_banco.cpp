#include "paymethod/abas_banco.h"

#include "paymethod/campos_pagina.h"
#include "paymethod/escolhas_modalidade.h"

#include "platform/exceptions.h"

#include <QByteArray>

#include <algorithm>
#include <set>

namespace {
using P = TTipoPagina;
using R = TPapel;

constexpr const char *kCredito = "Crédito em Conta Corrente";
constexpr const char *kTitulo = "Liquidação de Títulos em Carteira de Cobrança";
constexpr const char *kContas = "Contas e Tributos com Código de Barras";

using L = std::vector<TOpcaoModalidade>;
// Account types, clearings and purposes of the tabs' groups.
const L kContaPoupanca = {{"1", "1 - Conta Corrente"}, {"2", "2 - Poupança"}};
const L kContaDoc = {{"01", "Conta Corrente Individual"},
                     {"02", "Conta Poupança Individual"},
                     {"03", "Cota Depósito judicial/Dep. consignação Individual"},
                     {"11", "Conta Corrente Conjunta"},
                     {"12", "Conta Poupança Conjunta"},
                     {"13", "Conta depósito judicial/Dep. consignação conjunta"}};
const L kContaSantander = {{"CC", "1 - Conta Corrente"}, {"PP", "2 - Poupança"}};
const L kContaPix = {{"01", "Conta Corrente"}, {"02", "Conta Pagamento"}, {"03", "Conta Poupança"}};
const L kChavePix = {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}};
const L kChavePixBanrisul = {
    {"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}, {"05", "Dados Bancários"}};
const L kCamaraDocTed = {{"700", "DOC"}, {"018", "TED"}};
const L kCamaraBanrisul = {{"700", "DOC"}, {"018", "TED"}, {"009", "PIX"}};
const L kCamaraSantander = {{"018", "TED CIP"}, {"810", "TED STR"}, {"700", "DOC"}, {"888", "TED CIP ou STR"}};
const L kCamaraUnibanco = {{"5", "DOC"}, {"7", "TED"}, {"8", "TED Especial"}};
const L kCamaraSafra = {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}};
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
const L kFinalidadeBradesco = {{"01", " Crédito em Conta"},
                               {"02", "Pagamento de Aluguel/Condomínio"},
                               {"03", "Pagamento de Duplicata/Títulos"},
                               {"04", "Pagamento de Dividendos"},
                               {"05", "Pagamento de Mensalidade Escolar"},
                               {"06", "Pagamento de Salários"},
                               {"07", "Pagamento a Fornecedores"},
                               {"08", "Operações de Câmbios/Fundos/Bolsa de Valores"},
                               {"09", "Repasse de Arrecadação/Pagamento de Tributos"},
                               {"10", "Transferência Internacional em Real"},
                               {"11", "DOC para Poupança"},
                               {"12", "DOC para Depósito Judicial"},
                               {"13", "Outros"},
                               {"16", "Pagamento de bolsa auxílio"},
                               {"17", "Remuneração à cooperado"},
                               {"18", "Pagamento de honorários"},
                               {"19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}};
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
const L kFinalidadeBrasil = {{"20", "Pagamento Fornecedor"},
                             {"30", "Pagamento Salários"},
                             {"50", "Pagamento Sinistros Segurados"},
                             {"60", "Pagamento Despesas Viajante em Trânsito"},
                             {"70", "Pagamento Autorizado"},
                             {"75", "Pagamento Credenciados"},
                             {"80", "Pagto Representantes/Vendedores Autorizados"},
                             {"90", "Pagamento Benefícios"},
                             {"98", "Pagamento Diversos"},
                             {"22", "Pagamento de Contas, Tributos e Impostos"}};
const L kFinalidadeReal = {{"03", "Bloqueto Eletrônico"},
                           {"10", "Pagamento Dividendos"},
                           {"14", "Consulta de Tributos a pagar"},
                           {"20", "Pagamento Fornecedor"},
                           {"22", "Pagamento de Contas, Tributos e Impostos"},
                           {"29", "Alegação do Sacado"},
                           {"30", "Pagamento Salários"},
                           {"50", "Pagamento Sinistros Segurados"},
                           {"60", "Pagamento Despesas Viajante em Trânsito"},
                           {"70", "Pagamento Autorizado"},
                           {"75", "Pagamento Credenciados"},
                           {"80", "Pagamento Representantes/Vendedores Autorizados"},
                           {"90", "Pagamento Benefícios"},
                           {"98", "Pagamentos Diversos"}};
const L kFinalidadeSantander = {{"03", "Bloqueto Eletrônico"},
                                {"10", "Pagamento Dividendos"},
                                {"14", "Consulta de Tributos a Pagar"},
                                {"20", "Pagamento Fornecedor"},
                                {"22", "Pagamento de Contas, Tributos e Impostos"},
                                {"29", "Alegação do Sacado"},
                                {"50", "Pagamento Sinistros Segurados"},
                                {"60", "Pagamento Despesas Viajante em Trânsito"},
                                {"70", "Pagamento Autorizado"},
                                {"75", "Pagamento Credenciados"},
                                {"80", "Pagamento Representantes/Vendedores "},
                                {"90", "Pagamento Benefícios"},
                                {"98", "Pagamentos Diversos"}};
const L kFinalidadeItau = {{"10", "Dividendos"},
                           {"15", "Debêntures "},
                           {"20", "Fornecedores"},
                           {"22", "Tributos"},
                           {"30", "Salários"},
                           {"40", "Fundos De Investimentos"},
                           {"50", "Sinistros De Seguros"},
                           {"60", "Despesas Viajante Em Trânsito"},
                           {"80", "Representantes Autorizados"},
                           {"90", "Benefícios"},
                           {"98", "Diversos"}};
const L kFinalidadeUnibanco = {{"1", "Pagamento Salários"},     {"2", "Pagamento de Fornecedores"},
                               {"3", "Pagamento de Terceiros"}, {"4", "Seviços"},
                               {"7", "Ordem de Pagamento"},     {"8", "Cheque Administrativo"}};
const L kFinalidadeTributos = {{"14", "Consulta de Tributos a pagar"},
                               {"22", "Pagamento de Contas, Tributos e Impostos"},
                               {"90", "Pagamento Benefícios"},
                               {"98", "Pagamentos Diversos"}};
const L kFinalidadeTituloItau = {{"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}};
const L kFinalidadeTributoItau = {
    {"22", "Pagamento de Tributos"}, {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}};
// Taxpayer identification: most banks number CNPJ 1, the others 2.
const L kContribuinte1 = {{"1", "CNPJ"},         {"2", "CPF"},    {"3", "NIT / PIS / PASEP"}, {"4", "CEI"}, {"6", "NB"},
                          {"7", "Nº do Título"}, {"8", "DEBCAD"}, {"9", "REFERÊNCIA"}};
const L kContribuinte2 = {{"2", "CNPJ"},         {"1", "CPF"},    {"3", "NIT / PIS / PASEP"}, {"4", "CEI"}, {"6", "NB"},
                          {"7", "Nº do Título"}, {"8", "DEBCAD"}, {"9", "REFERÊNCIA"}};
const L kParcela = {{"1", "Parcela Única com Desconto"},
                    {"2", "Parcela Única sem Desconto"},
                    {"3", "Parcela Nº 1"},
                    {"4", "Parcela Nº 2"},
                    {"5", "Parcela Nº 3"},
                    {"6", "Parcela Nº 4"},
                    {"7", "Parcela Nº 5"},
                    {"8", "Parcela Nº 6"}};
const L kParcelaDpvat = {{"0", "Pagamento de DPVAT"},
                         {"1", "Parcela Única com Desconto"},
                         {"2", "Parcela Única sem Desconto"},
                         {"3", "Parcela Nº 1"},
                         {"4", "Parcela Nº 2"},
                         {"5", "Parcela Nº 3"},
                         {"6", "Parcela Nº 4"},
                         {"7", "Parcela Nº 5"},
                         {"8", "Parcela Nº 6"}};
const L kTipoDocumentoPagFor = {{"01", "01- Nota Fiscal / Fatura"},
                                {"02", "02 - Fatura"},
                                {"03", "03 - Nota Fiscal"},
                                {"04", "04 - Duplicata"},
                                {"05", "05 - Outros"}};
const L kTipoDocumentoSafra = {{"DUP", "Duplicata"}, {"NF", "Nota Fiscal"}, {"REC", "Recibo"},         {"NFF", "NFF"},
                               {"BLQ", "Bloqueto"},  {"OUT", "Outros"},     {"NP", "Nota Promissória"}};
const L kOcorrenciaSafra = {{"01", "Inclusão"},    {"02", "Alteração"}, {"03", "Exclusão"},
                            {"04", "Autorização"}, {"05", "Bloqueio"},  {"06", "Desbloqueio"}};
const L kIndicativoForma = {
    {"01", "Débito em Conta Corrente"}, {"02", "Débito Empréstimo/Financiamento"}, {"03", "Débito Cartão de Crédito"}};

// Built on first use: the modality lists ask the bank registry what each file writes.
const std::vector<TAbaBanco> &Abas()
{
    static const std::vector<TAbaBanco> abas = {
        {.Nome = "TabBrasil",
         .Banco = 1,
         .Legenda = "Banco do Brasil",
         .Sufixo = "BB",
         .Paginas = "pgFormaLancBB",
         .PaginasBanco = {{"TabCreditoCCBB", P::Credito, kCredito},
                          {"TabDupBancariaBB", P::Titulo, kTitulo},
                          {"TabTributoBB", P::Tributo, "Tributo"}},
         .ListaModalidade = "dbFormaLancamento",
         .Modalidades = ItensModalidade(1, TLeiauteAba::Qualquer),
         .Favorecido = {.Painel = "pnlFavorecidoBB", .PainelDados = "pnlDadosFavorecidoBB"},
         .Boleto = {.Edit = "edtCodBarBB",
                    .Layout = "rgTipoLayoutBB",
                    .Limpa = "btnApagaCodBarBB",
                    .Modalidades = {"30", "31"},
                    .Led = {.Led = "ComLed3", .Rotulo = "lblCodBarBrasil"}},
         .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "dbeCodBancoForn"},
                   {P::Titulo, R::NomeBanco, "lblBancoForn"},
                   {P::Titulo, R::CadastroBanco, "cadBanco"},
                   {P::Credito, R::FINALIDADE_DOC, "rgTipoServicoBB"},
                   {P::Titulo, R::FINALIDADE_DOC, "rgTipoServicoDupBB"},
                   {P::Titulo, R::PAGAMENTO_FGTS, "ckPagFGTSBB"},
                   {P::Credito, R::PainelTipoServico, "pnlTipoServPagBB"}},
         .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeBrasil},
                   {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                   {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                   {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte1}}},
        {.Nome = "TabSantander",
         .Banco = 33,
         .Legenda = "Santander",
         .Sufixo = "Santander",
         .Paginas = "pgFormaLancSantander",
         .PaginasBanco = {{"TabCreditoCCSantander", P::Credito, kCredito},
                          {"TabDupBancariaSantander", P::Titulo, kTitulo},
                          {"TabTributoSantander", P::Tributo, "Tributo"},
                          {"TabIpvaSantander", P::Ipva, "IPVA"},
                          {"TabContasTributosComCodigoBarrasSantander", P::ContasTributos, kContas}},
         .ListaModalidade = "dbFormaLancamentoSantander",
         .Modalidades = ItensModalidade(33, TLeiauteAba::Qualquer),
         .Favorecido = {.Painel = "pnlFavorecidoSantander", .PainelDados = "pnlDadosFavorecidoSantander"},
         .Boleto = {.Edit = "edtCodBarSantander",
                    .Layout = "rgTipoLayoutSantander",
                    .Limpa = "SpeedButton23",
                    .Modalidades = {"11", "30", "31"},
                    .GravaCodigoBarra = true,
                    .Led = {.Led = "ComLed8", .Rotulo = "lblCodBarraSantander"}},
         .Contas = {.Grupo = "rgTipoLayoutSantanderCtaTriComCodigoBarra",
                    .Edit = "edtCodBarraSantanderCtaTriComCodigoBarra",
                    .Blocos = "edtLinDig%1SantanderCtaTriComCodigoBarra",
                    .Vencimento = "edtDataVencimentoSantanderCtaTriComCodigoBarra",
                    .Valor = "edtValorSantanderCtaTriComCodigoBarra",
                    .LimpaCodBar = "SpeedButton24",
                    .LimpaLinha = "SpeedButton28",
                    .ValorDocumento = true,
                    .Led = {.Led = "ComLed11", .Rotulo = "lblCodBarraItau", .RotuloDeOutraPagina = true}},
         .Nomes = {{P::Credito, R::PainelTipoConta, "pnlTipoContaSantander"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton14"},
                   {P::Credito, R::PainelCamara, "pnlCamaraCompensacaoSantander"},
                   {P::Credito, R::PainelTipoServico, "pnlTipoServicoSantander"},
                   {P::Credito, R::PainelObservacao, "pnlObservacao"},
                   {P::Credito, R::OBSERVACAO_PAGFOR, "dbmObservacaoPagFor"}},
         .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeSantander},
                   {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeSantander},
                   {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraSantander},
                   {P::Credito, R::TIPO_CONTA, &kContaSantander},
                   {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2},
                   {P::Ipva, R::TIPO_CONTRIBUINTE, &kContribuinte1}}},
        {.Nome = "tabBanrisul",
         .Banco = 41,
         .Legenda = "Banrisul",
         .Sufixo = "Banrisul",
         .Paginas = "pgcBanrisulTipoDocumentos",
         .PaginasBanco = {{"tabBanrisulContaCorrente", P::Credito, kCredito},
                          {"tabBanrisulTT", P::Titulo, kTitulo},
                          {"tabBanrisulContasTributosComCodigoBarras", P::ContasTributos, kContas},
                          {"tabBanrisulTributo", P::Tributo, "Tributo"}},
         .ListaModalidade = "cmbBanrisulModalidade",
         .Fonte = TFonteModalidades::BancoDeDados,
         .Favorecido = {.Painel = "PnlBanrisulFavorecido",
                        .PainelDados = "PnlBanrisulFavorecido",
                        .Razao = "edtBanrisulFavorecido"},
         .Boleto = {.Edit = "edtBanrisulCodBarraTT",
                    .Layout = "rgpBanrisulTipoLayout",
                    .Limpa = "btnBanrisulCodBarraLimpa",
                    .Modalidades = {"30", "31"},
                    .PedeBancoFornecedor = true,
                    .Led = {.Led = "ComLed13", .Rotulo = "lblCodBarBrd", .RotuloDeOutraPagina = true},
                    .MantemLayout = true},
         .Contas = {.Grupo = "RdGTipoLayoutTributosBanrisul",
                    .Edit = "EdtCodBarraBanrisulCtaTriComCodigoBarra",
                    .Blocos = "edtLinDig%1BanrisulCtaTriComCodigoBarra",
                    .Bloco1 = "EdtLinDig%1BanrisulCtaTriComCodigoBarra",
                    .Vencimento = "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
                    .Valor = "edtValorBanrisulCtaTriComCodigoBarra",
                    .LimpaCodBar = "SpeedButton39",
                    .LimpaLinha = "btnBanrisulCodBrrasLimpaLinhaDigitavel",
                    .FocoNoInicio = true,
                    .MantemLayout = true},
         .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "edtBanrisulBancoFornecedor"},
                   {P::Credito, R::BotaoBanco, "btnBanrisulBancoFornecedor"},
                   {P::Credito, R::CODIGO_AGENCIA_FORNECEDOR, "edtBanrisulAgenciaFornecedor"},
                   {P::Credito, R::DIGITO_AGENCIA_FORNECEDOR, "edtBanrisulDigitoAgenciaFornecedor"},
                   {P::Credito, R::CONTA_CORRENTE_FORNECEDOR, "edtBanrisulContaCorrenteFornecedor"},
                   {P::Credito, R::DIGITO_CONTA_FORNECEDOR, "edtBanrisulDigitoContaCorrenteFornecedor"},
                   {P::Credito, R::TIPO_CONTA, "ckb_Banrisul_tipo_conta_pix"},
                   {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "edtBanrisulBancoFornecedorTT"},
                   {P::Titulo, R::BotaoBanco, "btnBanrisulBancoTT"},
                   {P::Titulo, R::NomeBanco, "LblBancoFornBanrisul"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton35"},
                   {P::Titulo, R::BotaoTipo, "btnBanrisulTipoCodigoBarra"},
                   {P::Titulo, R::NomeTipo, "LblTipoCodigoBarraBanrisul"},
                   {P::Titulo, R::ID_TIPO_CODBAR, "edtBanrisulTipoCodBarraTT"},
                   {P::Credito, R::CODIGO_COMPENSACAO, "rgpBanrisulCamaraCompensacao"},
                   {P::Credito, R::TIPO_CHAVE, "ckb_Banrisul_tipo_chave_pix"},
                   {P::Credito, R::CHAVE_PIX, "edt_Banrisul_chave_pix"},
                   {P::Credito, R::PainelPix, "pnlBanrisulPix"},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, "rgpBanrisulTributoTipo"},
                   {P::Tributo, R::EXERCICIO, "LblExercicioBanrisul", TParteCampo::Rotulo},
                   {P::Tributo, R::EXERCICIO, "edtExercicioBanrisul"},
                   {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "lblBanrisulTributoNumeroReferencia",
                    TParteCampo::Rotulo},
                   {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "edtBanrisulTributoNumeroReferencia"},
                   {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "edtBanrisulTributoCodPagamento"},
                   {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "lblBanrisulTributoCodPagamento", TParteCampo::Rotulo},
                   {P::Tributo, R::BotaoCodigoPagamento, "btnBanrisulTributoCodPagamento"},
                   {P::Tributo, R::DESCRICAO_PARAMETRO_PAG_INSS, "ettBanrisulTributoCodPagamento"},
                   {P::Titulo, R::CODIGO_BARRA, "lblBanrisulCodBarras", TParteCampo::Rotulo},
                   {P::ContasTributos, R::LAYOUT, "RdGTipoLayoutTributosBanrisul"},
                   {P::ContasTributos, R::PAGAMENTO_FGTS, "cxDBCheckBox2"}},
         .Itens = {{P::Credito, R::CODIGO_COMPENSACAO, &kCamaraBanrisul},
                   {P::Credito, R::TIPO_CHAVE, &kChavePixBanrisul},
                   {P::Credito, R::TIPO_CONTA, &kContaPix},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2}}},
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
         .Modalidades = ItensModalidade(237, TLeiauteAba::OutroLeiaute),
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
                   {P::Credito, R::TIPO_DOCUMENTO, &kTipoDocumentoPagFor}}},
        {.Nome = "TabBradescoCNAB240",
         .Banco = 237,
         .Leiaute = TLeiauteAba::Cnab240,
         .Legenda = "Bradesco",
         .Sufixo = "Bradesco",
         .Paginas = "pgFormaLancBradesco",
         .PaginasBanco = {{"TabCreditoCCBradesco", P::Credito, kCredito},
                          {"TabDupBancariaBradesco", P::Titulo, kTitulo},
                          {"TabTributoBradesco", P::Tributo, "Tributo"},
                          {"TabIpvaBradeco", P::Ipva, "IPVA"},
                          {"TabContasTributosComCodigoBarras", P::ContasTributos, kContas},
                          {"TabPix", P::Pix, "PIX"}},
         .ListaModalidade = "DBCBFormaLancamentoBradesco",
         .Modalidades = ItensModalidade(237, TLeiauteAba::Cnab240),
         .Favorecido = {.Painel = "pnlFavorecidoBradesco", .PainelDados = "pnlDadosFavorecidoBradesco"},
         .Boleto = {.Edit = "edtCodBarBradesco",
                    .Layout = "rgTipoLayoutBradesco",
                    .Limpa = "SpeedButton26",
                    .Modalidades = {"19", "30", "31"},
                    .Led = {.Led = "ComLed9", .Rotulo = "lblCodBarraItau", .RotuloDeOutraPagina = true},
                    .LayoutDaAba = "TabItau"},
         .Contas = {.Grupo = "rgTipoLayoutBradescoCtaTriComCodigoBarra",
                    .Edit = "edtCodBarraBradescoCtaTriComCodigoBarra",
                    .Blocos = "edtLinDig%1BradescoCtaTriComCodigoBarra",
                    .Vencimento = "edtDataVencimentoCtaTriComCodigoBarra",
                    .Valor = "edtValorCtaTriComCodigoBarra",
                    .LimpaCodBar = "SpeedButton27",
                    .LimpaLinha = "SpeedButton13",
                    .Led = {.Led = "ComLed10", .Rotulo = "lblCodBarraItau", .RotuloDeOutraPagina = true}},
         .Nomes = {{P::Credito, R::BotaoBanco, "psqBancoBradesco"},
                   {P::Titulo, R::BotaoBanco, "psqBancoBradesco1"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton25"},
                   {P::Titulo, R::BotaoTipo, "psqTipoCodBarbradesco"},
                   {P::Tributo, R::BotaoCodigoPagamento, "psqCodigoPagamentoBradesco"},
                   {P::Credito, R::FINALIDADE_DOC, "rgTipoServicoBradesco"},
                   {P::Titulo, R::FINALIDADE_DOC, "rgTipoServicoDupBradesco"},
                   {P::Pix, R::TIPO_CHAVE, "cxDBRG_tipo_chave_pix"},
                   {P::Pix, R::CHAVE_PIX, "DBM_chave_pix"},
                   {P::Pix, R::PIX_QRCODE, "DBM_pix_qrcode"},
                   {P::Pix, R::FINALIDADE_DOC, "cxDBRG_tipo_do_pagamento"}},
         .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeBradesco},
                   {P::Pix, R::FINALIDADE_DOC, &kFinalidadeBradesco},
                   {P::Pix, R::TIPO_CHAVE, &kChavePix},
                   {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeTituloItau},
                   {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributoItau},
                   {P::Pix, R::TIPO_CONTA, &kContaPix},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte1},
                   {P::Ipva, R::TIPO_CONTRIBUINTE, &kContribuinte1},
                   {P::Ipva, R::NUMERO_PARCELA_NOTIFICACAO, &kParcelaDpvat}}},
        {.Nome = "TabItau",
         .Banco = 341,
         .Legenda = "Itaú",
         .Sufixo = "Itau",
         .Paginas = "pgFormaLancItau",
         .PaginasBanco = {{"TabCreditoCCItau", P::Credito, kCredito},
                          {"TabDupBancariaItau", P::Titulo, kTitulo},
                          {"TabTributoItau", P::Tributo, "Tributo"},
                          {"TabIpvaItau", P::Ipva, "IPVA"},
                          {"tbPIX", P::Pix, "PIX"}},
         .ListaModalidade = "dbFormaLancamentoItau",
         .Modalidades = ItensModalidade(341, TLeiauteAba::Qualquer),
         .Favorecido = {.Painel = "pnlFavorecidoItau", .PainelDados = "pnlDadosFavorecidoItau"},
         .Boleto = {.Edit = "edtCodBarItau",
                    .Layout = "rgTipoLayoutItau",
                    .Limpa = "SpeedButton22",
                    .Modalidades = {"13", "19", "28", "30", "31"},
                    .Led = {.Led = "ComLed7", .Rotulo = "lblCodBarraItau"}},
         .Nomes = {{P::Credito, R::FINALIDADE_DOC, "rgTipoServicoItau"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton21"},
                   {P::Tributo, R::BotaoCodigoPagamento, "psqCodigoPagamentoItau"},
                   {P::Titulo, R::FINALIDADE_DOC, "rgTipoServicoDupItau"},
                   {P::Titulo, R::PainelPagador, "pnlPagadorItau"},
                   {P::Titulo, R::RAZAO_SOCIAL_PAGADOR, "dbePagadorItau"},
                   {P::Titulo, R::TIPO_PESSOA_PAGADOR, "rgTipoPessoaPagadorItau"},
                   {P::Titulo, R::CNPJ_CPF_PAGADOR, "dbeCnpjCpfPagadorItau"},
                   {P::Titulo, R::RAZAO_SOCIAL_SACADOR, "dbeSacadorItau"},
                   {P::Titulo, R::TIPO_PESSOA_SACADOR, "rgTipoPessoaSacadorItau"},
                   {P::Titulo, R::CNPJ_CPF_SACADOR, "dbeCnpjCpfSacadorItau"},
                   {P::Pix, R::TIPO_CHAVE, "cxTipoChave"},
                   {P::Pix, R::CHAVE_PIX, "memoChave"},
                   {P::Pix, R::PIX_QRCODE, "memoQRCode"},
                   {P::Pix, R::FINALIDADE_DOC, "cxDBRG_itau_pix"},
                   {P::Tributo, R::pnlCodigoPagamento, "pnlCodigoPagamento"}},
         .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeItau},
                   {P::Pix, R::FINALIDADE_DOC, &kFinalidadeItau},
                   {P::Pix, R::TIPO_CHAVE, &kChavePix},
                   {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeTituloItau},
                   {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributoItau},
                   {P::Pix, R::TIPO_CONTA, &kContaPix},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2},
                   {P::Ipva, R::TIPO_CONTRIBUINTE, &kContribuinte1},
                   {P::Ipva, R::NUMERO_PARCELA_NOTIFICACAO, &kParcelaDpvat}}},
        {.Nome = "TabReal",
         .Banco = 356,
         .Legenda = "Banco Real",
         .Sufixo = "Real",
         .Paginas = "pgFormaLancReal",
         .PaginasBanco = {{"TabCreditoCCReal", P::Credito, kCredito},
                          {"TabDupBancariaReal", P::Titulo, kTitulo},
                          {"TabTributoReal", P::Tributo, "Tributo"},
                          {"TabIpvaReal", P::Ipva, "IPVA"}},
         .ListaModalidade = "dbFormaLancamentoReal",
         .Modalidades = ItensModalidade(356, TLeiauteAba::Qualquer),
         .Favorecido = {.Painel = "pnlFavorecidoReal", .PainelDados = "pnlDadosFavorecidoReal"},
         .Boleto = {.Edit = "edtCodBarReal",
                    .Layout = "rgTipoLayoutReal",
                    .Limpa = "SpeedButton16",
                    .Modalidades = {"30", "31"},
                    .Led = {.Led = "ComLed4", .Rotulo = "lblCodBarraReal"}},
         .Nomes = {{P::Titulo, R::FINALIDADE_DOC, "rgTipoServicoDupReal"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton15"},
                   {P::Titulo, R::PAGAMENTO_FGTS, "ckPagFGTSReal"},
                   // The tax page's exercise and reference keep names without the tab's suffix.
                   {P::Tributo, R::pnlDataExercicio, "pnlDataExercicio"},
                   {P::Tributo, R::EXERCICIO, "lblExercicio", TParteCampo::Rotulo},
                   {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "lblReferenciaTributo", TParteCampo::Rotulo},
                   {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "dbeReferenciaTributo"}},
         .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeReal},
                   {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                   {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                   {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte1}}},
        {.Nome = "TabHSBC",
         .Banco = 399,
         .Legenda = "HSBC",
         .Sufixo = "HSBC",
         .Paginas = "pgFormaLancHSBC",
         .PaginasBanco = {{"TabSheet1", P::Credito, kCredito},
                          {"TabSheet2", P::Titulo, "Liquidação de Títulos em Carteira de Cobrança no HSBC"}},
         .ListaModalidade = "DBComboBox2",
         .Modalidades = ItensModalidade(399, TLeiauteAba::Qualquer),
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
                   {P::Credito, R::TIPO_CONTA, &kContaPoupanca}}},
        {.Nome = "TabUnibanco",
         .Banco = 409,
         .Legenda = "Unibanco",
         .Sufixo = "Unb",
         .Paginas = "pgFormaLancUnb",
         .PaginasBanco = {{"TabCreditoCCUnb", P::Credito, kCredito},
                          {"TabDupBancariaUnb", P::Titulo, kTitulo},
                          {"TabTributoUnb", P::Tributo, "Tributo"}},
         .ListaModalidade = "dbFormaLancamentoUnb",
         .Modalidades = ItensModalidade(409, TLeiauteAba::Qualquer),
         .Favorecido = {.Painel = "pnlFavorecidoUnb", .PainelDados = "pnlDadosFavorecidoUnb"},
         .Boleto = {.Edit = "edtCodBarUnb",
                    .Layout = "rgTipoLayoutUnb",
                    .Limpa = "SpeedButton18",
                    .Modalidades = {"30", "31"},
                    .Led = {.Led = "ComLed5", .Rotulo = "lblCodBarraUnb"}},
         .Nomes = {{P::Credito, R::CODIGO_COMPENSACAO, "rgCamaraCompensacaoUnb"},
                   {P::Credito, R::FINALIDADE_DOC, "rgTipoServicoUnb"},
                   {P::Tributo, R::pnlTipoDocumentoTrib, "pnlTipoDocumentoTribUnb"},
                   {P::Tributo, R::CODIGO_RECEITA_TRIBUTO, "dbeCodReceitaUnb"},
                   {P::Tributo, R::BotaoReceita, "psqCodPagGPSUnb"},
                   {P::Tributo, R::TIPO_DOCUMENTO, "dbeTipoDocUnb"},
                   {P::Tributo, R::BotaoTipoDocumento, "psqTipoDocUnb"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton17"}},
         .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeUnibanco},
                   {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraUnibanco},
                   {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2}}},
        {.Nome = "TabCitibank",
         .Banco = 745,
         .Legenda = "CitiBank",
         .Sufixo = "Ctb",
         .Paginas = "pgFormaLancCtb",
         .PaginasBanco = {{"TabCreditoCCCtb", P::Credito, kCredito}, {"TabDupBancariaCtb", P::Titulo, kTitulo}},
         .ListaModalidade = "dbFormaLancamentoCtb",
         .Modalidades = ItensModalidade(745, TLeiauteAba::Qualquer),
         .Favorecido = {.Painel = "pnlFavorecidoCtb", .PainelDados = "pnlDadosFavorecidoCtb"},
         .Boleto = {.Edit = "edtCodBarCtb",
                    .Layout = "rgTipoLayoutCtb",
                    .Limpa = "SpeedButton20",
                    .Modalidades = {"081"},
                    .AparaAntes = true,
                    .Led = {.Led = "ComLed6", .Rotulo = "lblCodBarraCtb"}},
         .Nomes = {{P::Credito, R::CODIGO_FILIAL, "dbeFilialCitiBank"},
                   {P::Credito, R::BotaoFilial, "psqFilialCitiBank"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton19"},
                   {P::Credito, R::PainelFilial, "pnlFilialCCCtb"},
                   {P::Credito, R::NomeFilial, "lblFilialCitiBank"}}},
        {.Nome = "tabSofisa",
         .Banco = 637,
         .Legenda = "Sofisa",
         .Sufixo = "Sofisa",
         .Paginas = "pgcSofisaTipoDocumentos",
         .PaginasBanco = {{"tabSofisaContaCorrente", P::Credito, kCredito},
                          {"tabSofisaTT", P::Titulo, kTitulo},
                          {"tabSofisaContasTributosComCodigoBarras", P::ContasTributos, kContas},
                          {"tabSofisaTributo", P::Tributo, "Tributo"},
                          {"tabSofisaPIX", P::Pix, "PIX"}},
         .ListaModalidade = "cmbSofisaModalidade",
         .Fonte = TFonteModalidades::BancoDeDados,
         .Favorecido = {.Painel = "pnlSofisaFavorecido",
                        .PainelDados = "pnlSofisaFavorecido",
                        .Razao = "edtSofisaFavorecido"},
         .Boleto = {.Edit = "edtSofisaCodBarraTT",
                    .Layout = "rgpSofisaTipoLayout",
                    .Limpa = "btnSofisaCodBarraLimpa",
                    .Modalidades = {"30", "31"},
                    .PedeBancoFornecedor = true,
                    .Led = {.Led = "ComLed12", .Rotulo = "lblCodBarBrd", .RotuloDeOutraPagina = true},
                    .MantemLayout = true},
         .Contas = {.Grupo = "RdGTipoLayoutTributosSofisa",
                    .Edit = "EdtCodBarraSofisaCtaTriComCodigoBarra",
                    .Blocos = "EdtLinDig%1SofisaCtaTriComCodigoBarra",
                    .Vencimento = "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
                    .Valor = "edtValorSofisaCtaTriComCodigoBarra",
                    .LimpaCodBar = "btnCodBarraSofisaCtaTriComCodigoBarra",
                    .LimpaLinha = "btnSofisaCodBrrasLimpaLinhaDigitavel",
                    .FocoNoInicio = true,
                    .MantemLayout = true},
         .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "edtSofisaBancoFornecedor"},
                   {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "edtSofisaBancoFornecedorTT"},
                   {P::Credito, R::BotaoBanco, "btnSofisaBancoFornecedor"},
                   {P::Titulo, R::BotaoBanco, "btnSofisaBancoTT"},
                   {P::Titulo, R::NomeBanco, "LblBancoFornSofisa"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton36"},
                   {P::Titulo, R::BotaoTipo, "btnSofisaTipoCodigoBarra"},
                   {P::Titulo, R::NomeTipo, "LblTipoCodigoBarraSofisa"},
                   {P::Titulo, R::ID_TIPO_CODBAR, "edtSofisaTipoCodBarraTT"},
                   {P::Credito, R::CODIGO_COMPENSACAO, "rgpSofisaCamaraCompensacao"},
                   {P::Pix, R::CHAVE_PIX, "edt_Sofisa_chave_pix"},
                   {P::Pix, R::TIPO_CHAVE, "ckb_Sofisa_tipo_chave_pix"},
                   {P::Pix, R::PIX_QRCODE, "edt_sofisa_pix_qrcode"},
                   {P::Pix, R::FINALIDADE_DOC, "ckb_sofisa_tipo_do_pagamento"},
                   {P::Tributo, R::EXERCICIO, "LblExercicioSofisa", TParteCampo::Rotulo},
                   {P::Tributo, R::EXERCICIO, "edtExercicioSofisa"},
                   {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "lblSofisaTributoNumeroReferencia", TParteCampo::Rotulo},
                   {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "edtSofisaTributoNumeroReferencia"},
                   {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "edtSofisaTributoCodPagamento"},
                   {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "lblSofisaTributoCodPagamento", TParteCampo::Rotulo},
                   {P::Tributo, R::BotaoCodigoPagamento, "btnSofisaTributoCodPagamento"},
                   {P::Tributo, R::DESCRICAO_PARAMETRO_PAG_INSS, "ettSofisaTributoCodPagamento"},
                   {P::Titulo, R::CODIGO_BARRA, "lblSofisaCodBarras", TParteCampo::Rotulo},
                   {P::ContasTributos, R::LAYOUT, "RdGTipoLayoutTributosSofisa"},
                   {P::ContasTributos, R::PAGAMENTO_FGTS, "cxDBCheckBox1"}},
         .Itens = {{P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                   {P::Credito, R::INDICATIVO_FORMA_PAGAMENTO, &kIndicativoForma},
                   {P::Pix, R::FINALIDADE_DOC, &kFinalidadeBradesco},
                   {P::Pix, R::TIPO_CHAVE, &kChavePix},
                   {P::Pix, R::TIPO_CONTA, &kContaPix},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2}}},
        {.Nome = "TbSSicoob",
         .Banco = 756,
         .Legenda = "SICOOB",
         .Sufixo = "Sicoob",
         .Paginas = "PgCSicoob",
         .PaginasBanco = {{"TbSCreditoCCSicoob", P::Credito, kCredito},
                          {"TbSDupBancariaSicoob", P::Titulo, kTitulo},
                          {"TbSContasTributosComCodigoBarrasSicoob", P::ContasTributos, kContas},
                          {"TbSTributoSicoob", P::Tributo, "Tributo "}},
         .ListaModalidade = "DBLkC_ModalidadeSicoob",
         .Fonte = TFonteModalidades::BancoDeDados,
         .Favorecido = {.Painel = "PnlFavorecidoSicoob", .PainelDados = "PnlFavorecidoCPF_CNPJSicoob"},
         .Boleto = {.Edit = "EdtCodBarraSicoob",
                    .Layout = "RdGTipoLayoutSicoob",
                    .Limpa = "SpBCodigoBarraSicoob",
                    .Modalidades = {"30", "31"},
                    .PedeBancoFornecedor = true,
                    .Led = {.Led = "ComLedSicoob", .Rotulo = "LblCodBarSicoob"}},
         .Contas = {.Grupo = "RdGTipoLayoutTributosSicoob",
                    .Edit = "EdtCodBarraSicoobCtaTriComCodigoBarra",
                    .Blocos = "EdtLinDig%1SicoobCtaTriComCodigoBarra",
                    .Vencimento = "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
                    .Valor = "edtValorSicoobCtaTriComCodigoBarra",
                    .LimpaCodBar = "SpeedButton30",
                    .LimpaLinha = "SpeedButton32",
                    .Led = {.Led = "ComLedCtoSicoob", .Rotulo = "LblCodBarCtoSicoob"}},
         .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "DBEdit156"},
                   {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "DBEdtCodBancoFornSicoob"},
                   {P::Credito, R::BotaoBanco, "SpeedButton29"},
                   {P::Titulo, R::BotaoBanco, "SpBBancoFornSicoob"},
                   {P::Titulo, R::NomeBanco, "LblBancoFornSicoob"},
                   {P::Titulo, R::CadastroBanco, "SpeedButton31"},
                   {P::Titulo, R::ID_TIPO_CODBAR, "DBEdTipoCodBarSicoob"},
                   {P::Titulo, R::BotaoTipo, "SpBTipoCodigoBarraSicoob"},
                   {P::Titulo, R::NomeTipo, "LblTipoCodigoBarraSicoob"},
                   {P::Credito, R::CODIGO_COMPENSACAO, "cxDBRadioGroup28"},
                   {P::ContasTributos, R::LAYOUT, "RdGTipoLayoutTributosSicoob"},
                   {P::Tributo, R::EXERCICIO, "LblExercicioSicoob", TParteCampo::Rotulo},
                   {P::Tributo, R::EXERCICIO, "DBEditExercicioSicoob"},
                   {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "Label310", TParteCampo::Rotulo},
                   {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "DBEdit189"},
                   {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "Edt_CodigoPagamentoSicoob"},
                   {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "Label320", TParteCampo::Rotulo},
                   {P::Tributo, R::BotaoCodigoPagamento, "SpBCodigoPagamentoSicoob"},
                   {P::Tributo, R::DESCRICAO_PARAMETRO_PAG_INSS, "DBText25"},
                   {P::Titulo, R::CODIGO_BARRA, "Label296", TParteCampo::Rotulo},
                   {P::ContasTributos, R::PAGAMENTO_FGTS, "CkBPgtoFGTSSicoob"}},
         .Itens = {{P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                   {P::Credito, R::INDICATIVO_FORMA_PAGAMENTO, &kIndicativoForma},
                   {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2}}},
        {.Nome = "tabSafra",
         .Banco = 422,
         .Legenda = "Safra",
         .Sufixo = "Safra",
         .Paginas = "pgcSafraTipoDocumentos",
         .PaginasBanco = {{"tabSafraContaCorrente", P::Credito, kCredito}, {"tabSafraTitulo", P::Titulo, kTitulo}},
         .ListaModalidade = "cmbSafraModalidade",
         .Fonte = TFonteModalidades::BancoDeDados,
         .Favorecido = {.Painel = "PnlSafraFavorecido",
                        .PainelDados = "PnlSafraFavorecido",
                        .Razao = "edtSafraFavorecido"},
         .Boleto = {.Edit = "edtSafraCodBarraTT",
                    .Layout = "rgpSafraTipoLayout",
                    .Limpa = "btnSafraCodBarraLimpa",
                    .Modalidades = {"CAB", "COB"},
                    .PedeBancoFornecedor = true,
                    .GravaCodigoBarra = true,
                    .Led = {.Led = "ComLed14", .Rotulo = "lblCodBarBrd", .RotuloDeOutraPagina = true},
                    .MantemLayout = true},
         .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "edtSafraBancoFornecedor"},
                   {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "edtSafraBancoFornecedorTT"},
                   {P::Titulo, R::BotaoBanco, "btnSafraBancoTT"},
                   {P::Titulo, R::NomeBanco, "LblBancoFornSafra"},
                   {P::Titulo, R::CadastroBanco, "btnCadastraBancoSafra"},
                   {P::Titulo, R::ID_TIPO_CODBAR, "edtSafraTipoCodBarraTT"},
                   {P::Titulo, R::BotaoTipo, "btnSafraTipoCodigoBarra"},
                   {P::Titulo, R::NomeTipo, "LblTipoCodigoBarraSafra"},
                   {P::Credito, R::CODIGO_COMPENSACAO, "rgpSafraCamaraCompensacao"},
                   {P::Credito, R::PainelCamara, "pnlSafraCamaraCompensacao"},
                   {P::Credito, R::CODIGO_AGENCIA_FORNECEDOR, "edtSafraAgenciaFornecedor"},
                   {P::Credito, R::DIGITO_AGENCIA_FORNECEDOR, "edtSafraDigitoAgenciaFornecedor"},
                   {P::Credito, R::CONTA_CORRENTE_FORNECEDOR, "edtSafraContaCorrenteFornecedor"},
                   {P::Credito, R::DIGITO_CONTA_FORNECEDOR, "edtSafraDigitoContaCorrenteFornecedor"},
                   {P::Credito, R::BotaoBanco, "btnSafraBancoFornecedor"},
                   {P::Titulo, R::CODIGO_BARRA, "lblSafraCodBarras", TParteCampo::Rotulo},
                   {P::Credito, R::INDICATIVO_FORMA_PAGAMENTO, "rgSafraCodigoOcorrencia"},
                   {P::Titulo, R::INDICATIVO_FORMA_PAGAMENTO, "rgSafraCodigoOcorrenciaTT"},
                   {P::Credito, R::TIPO_DOCUMENTO, "rgSafraTipoDocumento"},
                   {P::Titulo, R::TIPO_DOCUMENTO, "rgSafraTipoDocumentoTT"}},
         .Itens = {{P::Credito, R::CODIGO_COMPENSACAO, &kCamaraSafra},
                   {P::Credito, R::INDICATIVO_FORMA_PAGAMENTO, &kOcorrenciaSafra},
                   {P::Titulo, R::INDICATIVO_FORMA_PAGAMENTO, &kOcorrenciaSafra},
                   {P::Credito, R::TIPO_DOCUMENTO, &kTipoDocumentoSafra},
                   {P::Titulo, R::TIPO_DOCUMENTO, &kTipoDocumentoSafra}}},
    };
    return abas;
}
} // namespace

const std::vector<TAbaBanco> &AbasBanco()
{
    return Abas();
}

const char *TextoPapel(TPapel Papel)
{
    switch (Papel) {
#define KORVA_PAPEL(P)                                                                                                 \
    case TPapel::P: return #P;
        KORVA_PAPEIS_ABA(KORVA_PAPEL)
#undef KORVA_PAPEL
    }
    return "";
}

bool LeiauteServe(TLeiauteAba Leiaute, const QString &LeiauteBanco)
{
    switch (Leiaute) {
    case TLeiauteAba::Cnab240: return LeiauteBanco == QLatin1String("CNAB 240");
    case TLeiauteAba::OutroLeiaute: return LeiauteBanco != QLatin1String("CNAB 240");
    case TLeiauteAba::Qualquer: break;
    }
    return true;
}

bool AbaServe(const TAbaBanco &Aba, int Banco, const QString &Leiaute)
{
    return Aba.Banco == Banco && LeiauteServe(Aba.Leiaute, Leiaute);
}

const TAbaBanco *AbaDoBanco(int Banco, const QString &Leiaute)
{
    for (const TAbaBanco &a : Abas())
        if (AbaServe(a, Banco, Leiaute))
            return &a;
    return nullptr;
}

bool ModalidadesDoBancoDeDados(int Banco)
{
    return std::any_of(Abas().begin(), Abas().end(), [Banco](const TAbaBanco &a) {
        return a.Banco == Banco && a.Fonte == TFonteModalidades::BancoDeDados;
    });
}

QString NomePadraoAba(const TAbaBanco &Aba, TTipoPagina Pagina, const char *Padrao)
{
    QString p = QString::fromLatin1(Padrao);
    p.replace(QLatin1Char('#'), Pagina == TTipoPagina::Doc ? QStringLiteral("Doc") : QString());
    const QString sufixo = QString::fromLatin1(Aba.Sufixo);
    return p.contains(QLatin1Char('%')) ? p.replace(QLatin1Char('%'), sufixo) : p + sufixo;
}

bool NomeProprio(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel, TParteCampo Parte)
{
    return std::any_of(Aba.Nomes.begin(), Aba.Nomes.end(),
                       [&](const TNomeCampo &n) { return n.Pagina == Pagina && n.Papel == Papel && n.Parte == Parte; });
}

namespace {
QString Nome(const char *Nome)
{
    return Nome ? QString::fromLatin1(Nome) : QString();
}

QString NomeDoLed(const TLedAba &Led)
{
    return Nome(Led.Led);
}
} // namespace

QString NomeDeEntrada(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel)
{
    if (Pagina == TTipoPagina::Titulo) {
        switch (Papel) {
        case TPapel::CODIGO_BARRA: return Nome(Aba.Boleto.Edit);
        case TPapel::LAYOUT: return Nome(Aba.Boleto.Layout);
        case TPapel::LimpaCodigo: return Nome(Aba.Boleto.Limpa);
        case TPapel::Led: return NomeDoLed(Aba.Boleto.Led);
        default: return {};
        }
    }
    const TContasAba &c = Aba.Contas;
    if (Pagina != TTipoPagina::ContasTributos || !c.Edit)
        return {};
    switch (Papel) {
    case TPapel::LAYOUT: return Nome(c.Grupo);
    case TPapel::CODIGO_BARRA_BOLETO: return Nome(c.Edit);
    case TPapel::LINHA_DIGITAVEL_BLOCO1: return Nome(c.Bloco1 ? c.Bloco1 : c.Blocos).arg(1);
    case TPapel::LINHA_DIGITAVEL_BLOCO2: return Nome(c.Blocos).arg(2);
    case TPapel::LINHA_DIGITAVEL_BLOCO3: return Nome(c.Blocos).arg(3);
    case TPapel::LINHA_DIGITAVEL_BLOCO4: return Nome(c.Blocos).arg(4);
    case TPapel::DATA_VENCIMENTO_BOLETO: return Nome(c.Vencimento);
    case TPapel::VALOR: return Nome(c.Valor);
    case TPapel::LimpaCodBar: return Nome(c.LimpaCodBar);
    case TPapel::LimpaLinha: return Nome(c.LimpaLinha);
    case TPapel::Led: return NomeDoLed(c.Led);
    default: return {};
    }
}

QString NomeNaAba(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel, TParteCampo Parte)
{
    if (Parte == TParteCampo::Controle)
        if (const QString entrada = NomeDeEntrada(Aba, Pagina, Papel); !entrada.isEmpty())
            return entrada;
    for (const TNomeCampo &n : Aba.Nomes)
        if (n.Pagina == Pagina && n.Papel == Papel && n.Parte == Parte)
            return QString::fromLatin1(n.Nome);
    for (const TCampoPagina &c : CamposDaPagina(Pagina, Aba.Fonte == TFonteModalidades::BancoDeDados))
        if (c.Papel == Papel) {
            const char *padrao = Parte == TParteCampo::Rotulo ? c.Rotulo : c.Nome;
            return padrao && *padrao ? NomePadraoAba(Aba, Pagina, padrao) : QString();
        }
    return {};
}

const char *NomeFixoNaAba(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel, TParteCampo Parte)
{
    const QString nome = NomeNaAba(Aba, Pagina, Papel, Parte);
    if (nome.isEmpty())
        throw Exception(QStringLiteral("A aba %1 não tem o campo %2")
                            .arg(QLatin1String(Aba.Nome), QLatin1String(TextoPapel(Papel))));
    // Nodes of a set never move: the text stays where it was given.
    static std::set<QByteArray> guardados;
    return guardados.insert(nome.toLatin1()).first->constData();
}

const char *PaginaDaAba(const TAbaBanco &Aba, TTipoPagina Pagina)
{
    for (const TPaginaBanco &p : Aba.PaginasBanco)
        if (p.Tipo == Pagina)
            return p.Nome;
    return nullptr;
}

const TAbaBanco &AbaDeNome(const char *Nome)
{
    for (const TAbaBanco &a : Abas())
        if (qstrcmp(a.Nome, Nome) == 0)
            return a;
    throw Exception(QStringLiteral("A janela de modalidade não tem a aba %1").arg(QLatin1String(Nome)));
}

const std::vector<TOpcaoModalidade> *ItensAba(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel)
{
    for (const TItensCampo &i : Aba.Itens)
        if (i.Pagina == Pagina && i.Papel == Papel)
            return i.Itens;
    return nullptr;
}

QString NomeRazaoFavorecido(const TAbaBanco &Aba)
{
    return Aba.Favorecido.Razao ? QString::fromLatin1(Aba.Favorecido.Razao)
                                : NomePadraoAba(Aba, TTipoPagina::Credito, "dbeRazaoFavorecido%");
}

QString NomeValorFavorecido(const TAbaBanco &Aba)
{
    return Aba.Favorecido.Valor ? QString::fromLatin1(Aba.Favorecido.Valor)
                                : NomePadraoAba(Aba, TTipoPagina::Credito, "dbeValor%");
}

QString NomeCnpjCpfFavorecido(const TAbaBanco &Aba)
{
    return Aba.Favorecido.CnpjCpf ? QString::fromLatin1(Aba.Favorecido.CnpjCpf)
                                  : NomePadraoAba(Aba, TTipoPagina::Credito, "dbeCnpjCpfFavorecido%");
}
