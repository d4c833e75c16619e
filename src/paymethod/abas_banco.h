#pragma once
// The payment-method window's bank tabs as data. Each paying bank's tab is one description
// (TAbaBanco): its pages, where its modalities come from and what choosing one writes, its
// favoured-party panel, its bar-code entries with their lamps, the names and choices of its
// own fields, its look-ups and its rules. The window builds, binds and rules every tab from
// it; the code pages, the reader, the look-ups and the rules find their controls through
// NomeNaAba, never by a name of their own.
#include <QString>

#include <deque>
#include <optional>
#include <vector>

// What a page of a bank tab is for; each kind has its fields (campos_pagina.h).
enum class TTipoPagina {
    Credito,        // credit in an account, DOC/TED
    Doc,            // Bradesco PAGFOR DOC/TED
    Titulo,         // collection bill (boleto) by bar code or typed line
    Tributo,        // tax form without bar code
    Ipva,           // vehicle taxes
    ContasTributos, // accounts and taxes with bar code
    Pix,            // PIX by key or QR code
    ChequeOp,       // Bradesco PAGFOR cheque / payment order
    Dda,            // Bradesco PAGFOR tracked titles
};

// Which layout of a paying bank a tab serves (only Bradesco has two tabs).
enum class TLeiauteAba {
    Qualquer,
    Cnab240,      // the bank's layout is exactly "CNAB 240"
    OutroLeiaute, // any other layout, empty included
};

// What a field of a page is: an upper-case role is the record's column it edits, the
// others are the page's own controls (buttons, labels, panels).
// clang-format off
#define KORVA_PAPEIS_ABA(X) \
    X(BANCO_CREDITO) \
    X(CAMPO_LIVRE) \
    X(CHAVE_PIX) \
    X(CNPJ_CPF_PAGADOR) \
    X(CNPJ_CPF_SACADOR) \
    X(CODIGO_AGENCIA_FORNECEDOR) \
    X(CODIGO_BANCO_FORNECEDOR) \
    X(CODIGO_BARRA) \
    X(CODIGO_BARRA_BOLETO) \
    X(CODIGO_COMPENSACAO) \
    X(CODIGO_DIVIDA_ATIVA) \
    X(CODIGO_FILIAL) \
    X(CODIGO_MOTIVO_ALEGACAO) \
    X(CODIGO_MUNICIPIO) \
    X(CODIGO_PARAMETRO_PAG_INSS) \
    X(CODIGO_RASTREAMENTO) \
    X(CODIGO_RECEITA_TRIBUTO) \
    X(COMP_TIPO_SERVICO) \
    X(CONTA_CORRENTE_FORNECEDOR) \
    X(DATA_PAGAMENTO_BOLETO) \
    X(DATA_VENCIMENTO_BOLETO) \
    X(DESCRICAO_PARAMETRO_PAG_INSS) \
    X(DIGITO_AGENCIA_FORNECEDOR) \
    X(DIGITO_CODIGO_BARRA) \
    X(DIGITO_CONTA_FORNECEDOR) \
    X(DIGITO_LACRE_CONECT_SOCIAL) \
    X(EXERCICIO) \
    X(FINALIDADE_DOC) \
    X(FINALIDADE_TED) \
    X(HORA_CONSULTA_SALDO) \
    X(ID_CONTRIBUINTE) \
    X(ID_FGTS) \
    X(ID_TIPO_CODBAR) \
    X(INDICATIVO_FORMA_PAGAMENTO) \
    X(INSCRICAO_ESTADUAL) \
    X(INSTRUCAO) \
    X(LAYOUT) \
    X(LINHA_DIGITAVEL_BLOCO1) \
    X(LINHA_DIGITAVEL_BLOCO2) \
    X(LINHA_DIGITAVEL_BLOCO3) \
    X(LINHA_DIGITAVEL_BLOCO4) \
    X(MOEDA) \
    X(NOME_CONTRIBUINTE) \
    X(NOVO_RENAVAM) \
    X(NUMERO_LACRE_CONECT_SOCIAL) \
    X(NUMERO_PARCELA_NOTIFICACAO) \
    X(NUMERO_REFERENCIA_TRIBUTO) \
    X(OBSERVACAO_PAGFOR) \
    X(PAGAMENTO_FGTS) \
    X(PIX_QRCODE) \
    X(PLACA) \
    X(RAZAO_SOCIAL_PAGADOR) \
    X(RAZAO_SOCIAL_SACADOR) \
    X(RECONHECIMENTO_DIVIDA) \
    X(RENAVAM) \
    X(TIPO_CHAVE) \
    X(TIPO_CONTA) \
    X(TIPO_CONTRIBUINTE) \
    X(TIPO_DOCUMENTO) \
    X(TIPO_PESSOA_PAGADOR) \
    X(TIPO_PESSOA_SACADOR) \
    X(UNIDADE_FEDERATIVA) \
    X(VALOR) \
    X(VALOR_HONORARIO) \
    X(VALOR_OUTRAS_ENTIDADES) \
    X(VALOR_RECEITA_BRUTA_ACUMULADA) \
    X(BotaoBanco) \
    X(BotaoCodigoPagamento) \
    X(BotaoFilial) \
    X(BotaoReceita) \
    X(BotaoTipo) \
    X(BotaoTipoDocumento) \
    X(CadastroBanco) \
    X(FinalidadeDocD) \
    X(GRADE) \
    X(Led) \
    X(LimpaCodBar) \
    X(LimpaCodigo) \
    X(LimpaLinha) \
    X(NomeBanco) \
    X(NomeFilial) \
    X(NomeTipo) \
    X(Painel) \
    X(PainelCamara) \
    X(PainelFilial) \
    X(PainelObservacao) \
    X(PainelPagador) \
    X(PainelPix) \
    X(PainelTipoConta) \
    X(PainelTipoServico) \
    X(pnlCodigoPagamento) \
    X(pnlDataExercicio) \
    X(pnlDividaAtivaTributo) \
    X(pnlFGTS) \
    X(pnlFGTSCtaTri) \
    X(pnlHonorario) \
    X(pnlIeTributo) \
    X(pnlNumReferencia) \
    X(pnlParcelaIpva) \
    X(pnlParcelaTributo) \
    X(pnlReceitaTributo) \
    X(pnlTipoDocumentoTrib) \
    X(pnlTipoServicoTributo) \
    X(pnlValorOutrasEntidades)
// clang-format on

enum class TPapel {
#define KORVA_PAPEL(P) P,
    KORVA_PAPEIS_ABA(KORVA_PAPEL)
#undef KORVA_PAPEL
};
// The role as written: for a column role, the column's name.
const char *TextoPapel(TPapel Papel);

// The control of a field, or the caption beside it.
enum class TParteCampo {
    Controle,
    Rotulo
};

struct TPaginaBanco {
    const char *Nome;
    TTipoPagina Tipo;
    const char *Legenda;
};

struct TOpcaoModalidade {
    const char *Codigo;
    const char *Texto;
};

// A field of a page that the tab names itself rather than by its suffix.
struct TNomeCampo {
    TTipoPagina Pagina;
    TPapel Papel;
    const char *Nome;
    TParteCampo Parte = TParteCampo::Controle;
};

// The choices of a group where the bank has its own.
struct TItensCampo {
    TTipoPagina Pagina;
    TPapel Papel;
    const std::vector<TOpcaoModalidade> *Itens;
};

// Where the tab's modality list takes its entries from.
enum class TFonteModalidades {
    Janela,       // the window's own entries (Modalidades)
    BancoDeDados, // the bank's codes in KORVA_FIN.V_DESCRICAO_MODALIDADE_PAGTO
};

// The favoured party above the pages: its panel, the person type and number panel inside
// it (the same panel where the tab has none of its own), and the fields named otherwise
// than by the suffix.
struct TFavorecidoAba {
    const char *Painel = nullptr;
    const char *PainelDados = nullptr;
    const char *Razao = nullptr;   // RAZAO_SOCIAL_FAVORECIDO; default dbeRazaoFavorecido + suffix
    const char *Valor = nullptr;   // VALOR; default dbeValor + suffix
    const char *CnpjCpf = nullptr; // CNPJ_CPF_FAVORECIDO; default dbeCnpjCpfFavorecido + suffix
};

// The reader's lamp of a bar-code page and the caption its handler rewrites. A lamp that
// shares another page's handler rewrites that page's caption and has one of its own beside
// it, named "lbl" and the lamp's name.
struct TLedAba {
    const char *Led = nullptr;
    const char *Rotulo = nullptr;
    bool RotuloDeOutraPagina = false;
};

// The boleto page's bar-code entry: the edit the reader fills, its layout group, the clear
// button, the modalities whose codes are checked on leaving the edit, whether the supplier's
// bank must be filled first, whether the page stores the checked bar code and whether the
// text is trimmed before Enter's tests.
struct TBoletoAba {
    const char *Edit = nullptr;
    const char *Layout = nullptr;
    const char *Limpa = nullptr;
    std::vector<const char *> Modalidades = {};
    bool PedeBancoFornecedor = false;
    bool GravaCodigoBarra = false;
    bool AparaAntes = false;
    TLedAba Led = {};
    // The tab whose layout handler the group shares (that tab's caption, with its group's item).
    const char *LayoutDaAba = nullptr;
    // The group's handler is the tab's own code (PAGFOR's, bound by its Liga).
    bool LayoutProprio = false;
    // The group keeps its item when a record is shown (else it starts on "Código de Barra").
    bool MantemLayout = false;
};

// The accounts-and-taxes page's entry (a tab without that page leaves Edit null): layout
// group, bar-code edit (the reader's entry for modality "11"), the typed-line blocks, due
// date, value, the two clear buttons; whether the
// document value is set too and whether a refused block sends the focus back to the start.
struct TContasAba {
    const char *Grupo = nullptr;
    const char *Edit = nullptr;
    const char *Blocos = nullptr; // %1: the block's number
    const char *Bloco1 = nullptr; // the first block, where its name is another
    const char *Vencimento = nullptr;
    const char *Valor = nullptr;
    const char *LimpaCodBar = nullptr;
    const char *LimpaLinha = nullptr;
    bool ValorDocumento = false;
    bool FocoNoInicio = false;
    TLedAba Led = {};
    // The group keeps its item when a record is shown (else it starts on "Código de Barra").
    bool MantemLayout = false;
};

// What F3 in a look-up's edit asks before it clicks the edit's button.
enum class TGuarda {
    Nenhuma,
    EditHabilitado,
    BotaoHabilitado,
    BotaoVisivel,
    BotaoHabilitadoVisivel,
    SemF3, // the edit has no F3
};

// How a credit page's supplier-bank exit treats its code.
enum class TRegraCredito {
    Comum,      // the name, or none; an empty code empties it
    Brasil,     // the name; bank 1 has no clearing code; an empty code changes nothing
    Bradesco,   // as Comum, and a bank without a name is refused (the focus back, no abort)
    Lista,      // a typed code must exist: refused and aborted when it does not
    Hsbc,       // only a code other than 0; failures ignored
    Silenciosa, // the name whatever the code; failures ignored
    Dda,        // the name, and the DDA panel only for another bank than Bradesco
    SoConsulta, // no exit of its own (the PAGFOR DOC page: the credit page's follows)
};

// The supplier's bank look-up of a page (credit, PAGFOR DOC, DDA): its code edit
// (CODIGO_BANCO_FORNECEDOR) and button (BotaoBanco).
struct TConsultaBanco {
    TTipoPagina Pagina = TTipoPagina::Credito;
    TRegraCredito Regra = TRegraCredito::Comum;
    TGuarda Guarda = TGuarda::Nenhuma;
};

// The boleto page's look-ups of the bank that issued the bill and of its bar-code type:
// whether a bank without a name is refused, whether the type's look-up refuses without a
// bank, whether failures reading the names are ignored, and what F3 asks in each edit.
struct TConsultaTitulo {
    bool RecusaSemNome = false;
    bool TipoPedeBanco = false;
    bool Quieto = true;
    TGuarda GuardaBanco = TGuarda::EditHabilitado;
    TGuarda GuardaTipo = TGuarda::BotaoHabilitado;
};

// The social-security payment code's look-up of a page; a silent one shows no message.
struct TConsultaCodigoPagamento {
    TTipoPagina Pagina = TTipoPagina::Tributo;
    bool Calado = false;
    TGuarda Guarda = TGuarda::BotaoHabilitadoVisivel;
};

// A look-up of a built-in list: the button, the edit whose column takes the chosen row's
// column, which list (the GPS codes, else the Citibank branches) and what F3 asks.
struct TConsultaLista {
    TTipoPagina Pagina;
    TPapel Botao, Edit;
    bool Gps;
    int Coluna;
    TGuarda Guarda;
};

// The tab's look-ups. Every tab's boleto page has its bank and type look-ups (Titulo).
struct TConsultasAba {
    std::vector<TConsultaBanco> Bancos = {};
    TConsultaTitulo Titulo = {};
    std::vector<TConsultaCodigoPagamento> CodigosPagamento = {};
    std::vector<TConsultaLista> Listas = {};
    // The favoured party's name, once typed, makes it a person unless its number says otherwise.
    bool NomeFavorecidoPessoa = false;
    // The credit page's bank button is switched off while a title names its own favoured party.
    bool TravaBotaoBanco = false;
};

struct TAbaBanco;
struct TRegrasBanco;   // regras_modalidade.h
struct TEscolhasBanco; // escolhas_modalidade.h
class TF_Titulo_Pagar_Detalhe_Modalidade;

// The tab's own code beyond its data, which the window runs at its steps (null: none).
struct TCodigoAba {
    using TPasso = void (*)(TF_Titulo_Pagar_Detalhe_Modalidade &);
    // Once the window is built: the tab's own handlers bound; a control it lacks is refused.
    TPasso Liga = nullptr;
    // A stored record of the tab shown, before its modality's rules run: the tab fitted to it.
    TPasso Mostra = nullptr;
    // Before a record of the tab is saved: what the tab refuses aborts the save.
    TPasso ConfereGravacao = nullptr;
};

// A paying bank's own checks of a title's payment method as the title detail saves it
// (conferencia_titulo.h), at the three points of the save that differ by bank (null: none).
class TConferenciaTitulo;
struct TConfereTitulo {
    using TPasso = void (*)(const TConferenciaTitulo &);
    // The paying banks checked (empty: the tab's own).
    std::vector<int> Bancos = {};
    // First of all: PIX and the favoured party's number.
    TPasso Favorecido = nullptr;
    // Once the paying bank is known: the modalities between accounts of one bank or of two.
    TPasso Contas = nullptr;
    // Last: what the bank completes or requires.
    TPasso Completa = nullptr;
};

struct TAbaBanco {
    const char *Nome = nullptr;
    int Banco = 0;
    TLeiauteAba Leiaute = TLeiauteAba::Qualquer;
    const char *Legenda = nullptr;
    const char *Sufixo = nullptr; // ends the names of the tab's own fields ("BB": dbAgFornBB)
    const char *Paginas = nullptr;
    std::vector<TPaginaBanco> PaginasBanco = {};
    const char *ListaModalidade = nullptr;
    TFonteModalidades Fonte = TFonteModalidades::Janela;
    // The window's entries by position (Fonte Janela).
    std::vector<TOpcaoModalidade> Modalidades = {};
    TFavorecidoAba Favorecido = {};
    TBoletoAba Boleto = {};
    TContasAba Contas = {};
    std::vector<TNomeCampo> Nomes = {};
    std::vector<TItensCampo> Itens = {};
    TConsultasAba Consultas = {};
    // A new PIX key type empties the key already typed (Itaú's PIX page).
    bool TipoChaveEsvaziaChave = false;
    // The list's entries with what choosing each writes (Fonte Janela; null: the list writes
    // the code of Modalidades alone).
    const TEscolhasBanco &(*Escolhas)() = nullptr;
    // What the record's modality shows, hides and writes on the tab (null: nothing), its
    // controls named by their roles on this tab.
    TRegrasBanco (*Regras)(const TAbaBanco &) = nullptr;
    TCodigoAba Codigo = {};
    // The supplier register's update takes a PIX modality's key ("45", "47"), not the account.
    bool CadastroComChavePix = false;
    TConfereTitulo ConfereTitulo = {};
    // The page whose FGTS box makes a new FGTS payment identify its taxpayer by CNPJ.
    std::optional<TTipoPagina> CaixaFgts = {};
};

// A PIX key memo and its key-type group, as a tab names them on one of its pages.
struct TChavePixAba {
    const TAbaBanco *Aba;
    TTipoPagina Pagina;
    QString Chave;     // CHAVE_PIX
    QString TipoChave; // TIPO_CHAVE
};

// Every tab, in the order the window sets them: the list's (abas_banco_lista.cpp), then those
// registered since.
const std::deque<TAbaBanco> &AbasBanco();
// A tab declared outside the list, one of the window's for as long as the registration lives
// (the last one registered goes first). Windows built meanwhile must be gone before it goes.
class TRegistroAba {
public:
    explicit TRegistroAba(TAbaBanco Aba);
    ~TRegistroAba();
    TRegistroAba(const TRegistroAba &) = delete;
    TRegistroAba &operator=(const TRegistroAba &) = delete;
    const TAbaBanco &Aba() const;
};
// Changes whenever the tabs change, so that what is derived from them is derived again.
int GeracaoAbas();
// A value derived from the tabs, derived again after they change. Earlier values stay where
// they are, for the windows built on them.
template <class T, class F>
const T &DerivadoDasAbas(F Deriva)
{
    static std::deque<T> valores;
    static int geracao = -1;
    if (geracao != GeracaoAbas()) {
        valores.push_back(Deriva());
        geracao = GeracaoAbas();
    }
    return valores.back();
}
// The tab of a paying bank and its layout; null for a bank without one.
const TAbaBanco *AbaDoBanco(int Banco, const QString &Leiaute);
// Whether a tab of that kind serves a paying bank of that layout.
bool LeiauteServe(TLeiauteAba Leiaute, const QString &LeiauteBanco);
// Whether the tab serves that paying bank and layout.
bool AbaServe(const TAbaBanco &Aba, int Banco, const QString &Leiaute);
// Whether a tab of the bank lists the bank's codes from the database.
bool ModalidadesDoBancoDeDados(int Banco);
// Whether the tab names that field of that page itself.
bool NomeProprio(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel, TParteCampo Parte = TParteCampo::Controle);
// The names of the bar-code entries' controls (Boleto, Contas); empty for another field.
QString NomeDeEntrada(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel);
// The name of a field of a page on the window: the bar-code entries' (Boleto, Contas), the
// tab's own, else the page's default for the tab's suffix; empty for a field the page has not.
QString NomeNaAba(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel, TParteCampo Parte = TParteCampo::Controle);
// A default name made for the tab: "%" stands for the suffix (else it ends the name), "#"
// for "Doc" on the PAGFOR DOC page.
QString NomePadraoAba(const TAbaBanco &Aba, TTipoPagina Pagina, const char *Padrao);
// The same kept for the life of the program, for the tables that hold names as text; a
// field the page has not is refused.
const char *NomeFixoNaAba(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel,
                          TParteCampo Parte = TParteCampo::Controle);
// The name of the tab's page of that kind; null for a kind the tab has not.
const char *PaginaDaAba(const TAbaBanco &Aba, TTipoPagina Pagina);
// The tab of that name (AbasBanco()'s Nome); a name no tab has is refused.
const TAbaBanco &AbaDeNome(const char *Nome);
// The tab's own choices for a group, or null.
const std::vector<TOpcaoModalidade> *ItensAba(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel);
// Every PIX key a tab names itself with its key-type group, in the tabs' order.
std::vector<TChavePixAba> ChavesPixDasAbas();
// The favoured party's fields on the tab.
QString NomeRazaoFavorecido(const TAbaBanco &Aba);
QString NomeValorFavorecido(const TAbaBanco &Aba);
QString NomeCnpjCpfFavorecido(const TAbaBanco &Aba);
