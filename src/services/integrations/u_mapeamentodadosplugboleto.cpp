#include "services/integrations/u_mapeamentodadosplugboleto.h"

namespace U_MapeamentoDadosPlugBoleto {

using UDeDadosParaJSON::TJSONTipoCampo;

TListaCampos *ListaCamposTitulo = nullptr;
TListaCampos *ListaCamposImpressao = nullptr;
TListaCampos *ListaCamposCedente = nullptr;
TListaCampos *ListaCamposConta = nullptr;
TListaCampos *ListaCamposConvenio = nullptr;

int TListaCampos::AddObject(const QString &Chave, TDeDadosParaJSON *Item)
{
    FEntradas.append({Chave, Item});
    return int(FEntradas.size()) - 1;
}

int TListaCampos::IndexOf(const QString &Chave) const
{
    for (int I = 0; I < FEntradas.size(); ++I)
        if (FEntradas[I].Chave.compare(Chave, Qt::CaseInsensitive) == 0)
            return I;
    return -1;
}

namespace {

int InitCount = 0;

struct TCampo {
    const char *Coluna; // data-set column, or the key of the last three lists
    const char *API;    // null in the last three lists
    TJSONTipoCampo Tipo;
};

// ListaCamposTitulo: data-set column (also the key), API field, JSON type.
const TCampo CamposTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", TJSONTipoCampo::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", TJSONTipoCampo::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", TJSONTipoCampo::tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", TJSONTipoCampo::tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", TJSONTipoCampo::tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", TJSONTipoCampo::tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", TJSONTipoCampo::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", TJSONTipoCampo::tpString},
    {"BAIRRO", "SacadoEnderecoBairro", TJSONTipoCampo::tpString},
    {"CEP", "SacadoEnderecoCep", TJSONTipoCampo::tpString},
    {"CIDADE", "SacadoEnderecoCidade", TJSONTipoCampo::tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", TJSONTipoCampo::tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", TJSONTipoCampo::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", TJSONTipoCampo::tpString},
    {"UF", "SacadoEnderecoUf", TJSONTipoCampo::tpString},
    {"NOME_CLIENTE", "SacadoNome", TJSONTipoCampo::tpString},
    {"SacadoTelefone", "SacadoTelefone", TJSONTipoCampo::tpString},
    {"SacadoCelular", "SacadoCelular", TJSONTipoCampo::tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", TJSONTipoCampo::tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", TJSONTipoCampo::tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", TJSONTipoCampo::tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", TJSONTipoCampo::tpString},
    {"VALOR", "TituloValor", TJSONTipoCampo::tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", TJSONTipoCampo::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", TJSONTipoCampo::tpString},
    {"", "TituloCodDesconto", TJSONTipoCampo::tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", TJSONTipoCampo::tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", TJSONTipoCampo::tpString},
    {"", "TituloCodDesconto2", TJSONTipoCampo::tpString},
    {"", "TituloDataDesconto2", TJSONTipoCampo::tpString},
    {"", "TituloValorDescontoTaxa2", TJSONTipoCampo::tpString},
    {"", "TituloCodigoJuros", TJSONTipoCampo::tpString},
    {"", "TituloDataJuros", TJSONTipoCampo::tpString},
    {"", "TituloValorJuros", TJSONTipoCampo::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", TJSONTipoCampo::tpString},
    {"TituloDataMulta", "TituloDataMulta", TJSONTipoCampo::tpString},
    {"MULTA", "TituloValorMultaTaxa", TJSONTipoCampo::tpString},
    {"CODIGO_PROTESTO", "titulocodprotesto", TJSONTipoCampo::tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", TJSONTipoCampo::tpString},
    {"", "TituloCodBaixaDevolucao", TJSONTipoCampo::tpString},
    {"", "TituloPrazoBaixa", TJSONTipoCampo::tpString},
    {"", "TituloSacadorAvalista", TJSONTipoCampo::tpString},
    {"", "TituloSacadorAvalistaEndereco", TJSONTipoCampo::tpString},
    {"", "TituloSacadorAvalistaCidade", TJSONTipoCampo::tpString},
    {"", "TituloSacadorAvalistaCEP", TJSONTipoCampo::tpString},
    {"", "TituloSacadorAvalistaUF", TJSONTipoCampo::tpString},
    {"", "TituloInscricaoSacadorAvalista", TJSONTipoCampo::tpString},
    {"", "TituloEmissaoBoleto", TJSONTipoCampo::tpString},
    {"", "TituloCategoria", TJSONTipoCampo::tpString},
    {"", "TituloPostagemBoleto", TJSONTipoCampo::tpString},
    {"", "TituloCodEmissaoBloqueto", TJSONTipoCampo::tpString},
    {"", "TituloOutrosAcrescimos", TJSONTipoCampo::tpString},
    {"", "TituloInformacoesAdicionais", TJSONTipoCampo::tpString},
    {"", "TituloInstrucoes", TJSONTipoCampo::tpString},
    {"", "TituloParcela", TJSONTipoCampo::tpString},
    {"", "TituloVariacaoCarteira", TJSONTipoCampo::tpString},
    {"", "TituloCodigoReferencia", TJSONTipoCampo::tpString},
    {"", "TituloTipoCobranca", TJSONTipoCampo::tpString},
    {"hibrido", "hibrido", TJSONTipoCampo::tpBoolean},
};
// ListaCamposCedente: key (API field), JSON type.
const TCampo CamposCedente[] = {
    {"CedenteRazaoSocial", nullptr, TJSONTipoCampo::tpString},
    {"CedenteNomeFantasia", nullptr, TJSONTipoCampo::tpString},
    {"CedenteCPFCNPJ", nullptr, TJSONTipoCampo::tpString},
    {"CedenteEnderecoLogradouro", nullptr, TJSONTipoCampo::tpString},
    {"CedenteEnderecoNumero", nullptr, TJSONTipoCampo::tpString},
    {"CedenteEnderecoComplemento", nullptr, TJSONTipoCampo::tpString},
    {"CedenteEnderecoBairro", nullptr, TJSONTipoCampo::tpString},
    {"CedenteEnderecoCEP", nullptr, TJSONTipoCampo::tpString},
    {"CedenteEnderecoCidadeIBGE", nullptr, TJSONTipoCampo::tpString},
    {"CedenteTelefone", nullptr, TJSONTipoCampo::tpString},
    {"CedenteEmail", nullptr, TJSONTipoCampo::tpString},
};
// ListaCamposConta: key (API field), JSON type.
const TCampo CamposConta[] = {
    {"ContaCodigoBanco", nullptr, TJSONTipoCampo::tpString},
    {"ContaAgencia", nullptr, TJSONTipoCampo::tpString},
    {"ContaAgenciaDV", nullptr, TJSONTipoCampo::tpString},
    {"ContaNumero", nullptr, TJSONTipoCampo::tpString},
    {"ContaNumeroDV", nullptr, TJSONTipoCampo::tpString},
    {"ContaTipo", nullptr, TJSONTipoCampo::tpString},
    {"ContaCodigoBeneficiario", nullptr, TJSONTipoCampo::tpString},
    {"ContaCodigoEmpresa", nullptr, TJSONTipoCampo::tpString},
    {"ContaValidacaoAtiva", nullptr, TJSONTipoCampo::tpBoolean},
    {"ContaImpressaoAtualizada", nullptr, TJSONTipoCampo::tpBoolean},
};
// ListaCamposConvenio: key (API field), JSON type.
const TCampo CamposConvenio[] = {
    {"ConvenioNumero", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioDescricao", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioCarteira", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioEspecie", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioPadraoCNAB", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioReiniciarDiariamente", nullptr, TJSONTipoCampo::tpBoolean},
    {"ConvenioNumeroRemessa", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioUtilizaVan", nullptr, TJSONTipoCampo::tpBoolean},
    {"Conta", nullptr, TJSONTipoCampo::tpInteger},
    {"ConvenioDensidaDeRemessa", nullptr, TJSONTipoCampo::tpInteger},
    {"ConvenioApiId", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioApiKey", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioApiSecret", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioEstacao", nullptr, TJSONTipoCampo::tpString},
    {"ConvenioNossoNumeroBanco", nullptr, TJSONTipoCampo::tpBoolean},
};

const TCampo CamposImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", TJSONTipoCampo::tpInteger},
};

// The first two lists: keyed by the data-set column, the item carries both names.
template <size_t N>
TListaCampos *ListaPorColuna(const TCampo (&Campos)[N])
{
    auto *Lista = new TListaCampos;
    for (const TCampo &C : Campos) {
        const QString Coluna = QString::fromLatin1(C.Coluna);
        Lista->AddObject(Coluna, new TDeDadosParaJSON(Coluna, QString::fromLatin1(C.API), C.Tipo));
    }
    return Lista;
}

// The record lists: keyed by the API field; only the key and the type say anything.
template <size_t N>
TListaCampos *ListaPorCampoAPI(const TCampo (&Campos)[N])
{
    auto *Lista = new TListaCampos;
    for (const TCampo &C : Campos)
        Lista->AddObject(QString::fromLatin1(C.Coluna), new TDeDadosParaJSON(QString(), QString(), C.Tipo));
    return Lista;
}

} // namespace

void LiberaListaCampos(TListaCampos *&Lista)
{
    if (!Lista)
        return;
    const int Count = Lista->Count();
    for (int I = 0; I < Count; ++I)
        delete Lista->Objects(I);
    // Cleared before the list goes, so that a second call finds nothing to free.
    TListaCampos *Antiga = Lista;
    Lista = nullptr;
    delete Antiga;
}

void InitializeModule()
{
    if (InitCount-- != 0)
        return;
    ListaCamposTitulo = ListaPorColuna(CamposTitulo);
    ListaCamposImpressao = ListaPorColuna(CamposImpressao);
    ListaCamposCedente = ListaPorCampoAPI(CamposCedente);
    ListaCamposConta = ListaPorCampoAPI(CamposConta);
    ListaCamposConvenio = ListaPorCampoAPI(CamposConvenio);
}

void FinalizeModule()
{
    if (++InitCount != 0)
        return;
    LiberaListaCampos(ListaCamposTitulo);
    LiberaListaCampos(ListaCamposImpressao);
    LiberaListaCampos(ListaCamposCedente);
    LiberaListaCampos(ListaCamposConta);
    LiberaListaCampos(ListaCamposConvenio);
}

} // namespace U_MapeamentoDadosPlugBoleto
