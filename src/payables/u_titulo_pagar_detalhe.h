#pragma once
// The payable title's detail window: it edits the current row of the list window's title
// query and shows on its pages what hangs off the title (cost lines, favoured party,
// payment methods, payment history, occurrences, attachments, goods-receipt notes or
// advance compensation, cancelled electronic payments, conversions, advances used,
// cancelled write-offs, approval history). Every show reloads its queries and runs one
// ordered table of enabling rules (u_titulo_pagar_detalhe_regras.cpp).
#include "forms/c_detail_grid2.h"
#include "payables/u_titulo_pagar_detalhe_paginas.h"
#include "platform/ui/componentes.h"

#include <functional>
#include <optional>
#include <vector>

class TQuery;
class TUpdateSQL;
class TDataSource;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;

extern TF_Titulo_Pagar_Detalhe_Custo *F_Titulo_Pagar_Detalhe_Custo;
extern TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade;
extern TF_GerarParcelasContasPagar *F_GerarParcelasContasPagar;
extern TF_Titulo_Pagar_Detalhe_Ocorrencia *F_Titulo_Pagar_Detalhe_Ocorrencia;
extern TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos;

class TF_Titulo_Pagar_Detalhe;

// What the show's rules decide on: the title's state and columns, the settings and the
// user's rights, read as the show reaches each rule.
struct TFatosDetalhe {
    bool Inserindo = false;
    bool Editando = false;
    QString Origem;
    QString Situacao;           // SITUACAO_APROVACAO of the edited row
    QString SituacaoArmazenada; // the same of the stored row
    bool AprovacaoPagamento = false;
    bool ReplicacaoDados = false;
    bool MetodoC = false;
    bool Academico = false;
    bool PlanoUnificado = false;
    bool AtivaOuDesativa = true;
    bool AlteraTituloPagar = false;          // the company allows changing approved titles
    std::optional<bool> AlterarDistribuicao; // none: the user has no employee row
    bool TemBaixas = false;                  // the payment history has rows
    bool TributacaoEntrada = false;
    bool Integrado = false;       // DATA_INTEGRACAO filled and NUMERO_RECNO_DATAFLEX not 0
    bool RecnoArmazenado = false; // the stored row has an integration record number
    int DiasVencimento = 0;       // original due date minus today, for the stored title
    bool ListaVisivel = false;
    bool IndiceEditavel = false;          // DBEdit4 enabled when its rule is reached
    bool AlteraDistribuicaoAtual = false; // the window's altera_distribuicao when the rule is reached
};

using TRegraDetalhe = TRegra<TF_Titulo_Pagar_Detalhe, TFatosDetalhe>;
using TAcaoDetalhe = TAcao<TF_Titulo_Pagar_Detalhe, TFatosDetalhe>;
// A rule table bound to one window, its controls found when the window was built.
using TRegrasDetalhe = TRegrasJanela<TF_Titulo_Pagar_Detalhe, TFatosDetalhe>;

// The show's steps in their order (later steps override earlier ones).
const std::vector<TRegraDetalhe> &RegrasExibicaoDetalhe();
// The mode rule (AtivaDesativaControle), run by the show among its steps.
const std::vector<TRegraDetalhe> &RegrasAtivaDesativa();

// The header and each page are parts of their own (u_titulo_pagar_detalhe_paginas.h); the
// window builds them in their order, and keeps the title's queries, the show and saving.
class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2,
                                public TCabecalhoDetalhe,
                                public TPaginaDocumento,
                                public TPaginaDistribuicao,
                                public TPaginaFavorecido,
                                public TPaginaModalidade,
                                public TPaginaHistorico,
                                public TPaginaOcorrencias,
                                public TPaginaAnexos,
                                public TPaginaNotaEntrada,
                                public TPaginaCancelamentoPagFor,
                                public TPaginaConversao,
                                public TPaginaAdiantamentos,
                                public TPaginaCancelamentoBaixa,
                                public TPaginaAprovacao {
public:
    explicit TF_Titulo_Pagar_Detalhe(TComponent *AOwner);
    ~TF_Titulo_Pagar_Detalhe() override;

    TDataSource *DS_TituloPagar;
    TToolButton *ToolButton1;
    TSpeedButton *b_parcela;
    TPageControl *PageControl1;

    // Queries (statements in u_titulo_pagar_detalhe_sql.cpp).
    TQuery *Q_Baixa;
    TQuery *Q_Custo_Titulo_Pagar;
    TUpdateSQL *Upd_Custo_Titulo_Pagar;
    TQuery *Q_Total_Custo;
    TQuery *Q_Conversao;
    TQuery *Q_ConversaoOrigem;
    TQuery *Q_ConversaoDestino;
    TQuery *Q_Titulo_Modalidade;
    TUpdateSQL *Upd_Titulo_Modalidade;
    TQuery *Q_Total_Modalidade;
    TQuery *Q_HistoricoOcorrencia;
    TUpdateSQL *Upd_HistoricoOcorrencia;
    TQuery *Q_Resumo;
    TQuery *Q_ConfigKorva;
    TQuery *Q_ValorAtualizado;
    TQuery *Q_NotaEntrada;
    TQuery *Q_HistoricoCancelamentoPagFor;
    TQuery *Q_TitulosAdiantamento;
    TQuery *Q_TituloPagarAnexos;
    TUpdateSQL *UPD_TituloPagarAnexos;
    TQuery *Q_TipoBaixa;
    TQuery *Q_Total;
    TQuery *Q_HistoricoCancelamento;
    TQuery *Q_Aux;
    TQuery *Q_HistoricoAprovacao;
    TQuery *Q_Parametros;
    TQuery *Q_Cotacao;
    TDataSource *DSQ_Baixa;
    TDataSource *DS_Resumo;
    TDataSource *Ds_Total;

    // True: new, delete, or a change the title allows; False: only shown.
    bool AtivaOuDesativa = true;
    // Set while the title is a supplier advance.
    bool AdiantamentoFornecedorDetalhe = false;
    int gerou_parcela = 0;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void FormDestroy(TObject *Sender);
    void B_GravaClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender) override;

    void desabilita_origem_avulso();
    void habilita_origem_previsao();

    void LocalCobrancaUsuario();
    void ValidaEmpresaPermitida(int Codigo_Empresa, TWinControl *Controle);
    void AjustaCambio();
    QString CifraMoeda(double Codigo_Indice);
    void AtivaDesativaControle();
    void PageControl1Change(TObject *Sender);
    void HabilitaDataEmissao();
    void ContaTitulosCompensados();
    void Q_BaixaAfterOpen(TDataSet *DataSet);

    // Saving, closing, reloading.
    void Gravar(TQuery *Tabela);
    void RecarregaTitulo();

    // Net, updated and open values.
    double AtualizaValores();
    void Calcula_Valor_Liquido();
    double ValorIndice(double Indice);
    static double ArredondaValor(quint8 Casas, double Valor);
    double FiltraBaixasModalidade();

    void Q_CotacaoBeforeOpen(TDataSet *DataSet);

    // The instalments of the title (u_gerarparcelascontaspagar.cpp).
    void b_parcelaClick(TObject *Sender);

    // The exits of the title's own fields as members of the window, each running its
    // part's handler: callers hold them as one kind of member pointer.
    void DBEdit20Exit(TObject *Sender) { TCabecalhoDetalhe::DBEdit20Exit(Sender); }
    void DBEdit13Exit(TObject *Sender) { TCabecalhoDetalhe::DBEdit13Exit(Sender); }
    void DBEdit15Exit(TObject *Sender) { TCabecalhoDetalhe::DBEdit15Exit(Sender); }
    void DBEdit2Exit(TObject *Sender) { TCabecalhoDetalhe::DBEdit2Exit(Sender); }
    void DBEdit18Exit(TObject *Sender) { TCabecalhoDetalhe::DBEdit18Exit(Sender); }
    void DBEdit1Exit(TObject *Sender) { TCabecalhoDetalhe::DBEdit1Exit(Sender); }
    void RG_OrigemExit(TObject *Sender) { TCabecalhoDetalhe::RG_OrigemExit(Sender); }
    void DBEdit10Exit(TObject *Sender) { TPaginaDocumento::DBEdit10Exit(Sender); }
    void DBEdit4Exit(TObject *Sender) { TPaginaDocumento::DBEdit4Exit(Sender); }
    void edtOrdemExpExit(TObject *Sender) { TPaginaDocumento::edtOrdemExpExit(Sender); }
    void DBEdit7Exit(TObject *Sender) { TPaginaDocumento::DBEdit7Exit(Sender); }
    void dbMultaPercExit(TObject *Sender) { TPaginaDocumento::dbMultaPercExit(Sender); }
    void dbMoraPercExit(TObject *Sender) { TPaginaDocumento::dbMoraPercExit(Sender); }
    void DBEdit12Exit(TObject *Sender) { TPaginaDocumento::DBEdit12Exit(Sender); }
    void DBEdit9Exit(TObject *Sender) { TPaginaDocumento::DBEdit9Exit(Sender); }
    void DBEdit16Exit(TObject *Sender) { TPaginaDocumento::DBEdit16Exit(Sender); }
    void AdrockDBCalcEdit4Exit(TObject *Sender) { TPaginaDocumento::AdrockDBCalcEdit4Exit(Sender); }
    void DBComboBox1Exit(TObject *Sender) { TPaginaDocumento::DBComboBox1Exit(Sender); }
    void DBEdit8Exit(TObject *Sender) { TPaginaDocumento::DBEdit8Exit(Sender); }
    void dbEdtTaxaBoletoExit(TObject *Sender) { TPaginaDocumento::dbEdtTaxaBoletoExit(Sender); }
    void DBDateEdit2Exit(TObject *Sender) { TPaginaDocumento::DBDateEdit2Exit(Sender); }
    void DBDateEdit3Exit(TObject *Sender) { TPaginaDocumento::DBDateEdit3Exit(Sender); }
    void edtFavorecidoExit(TObject *Sender) { TPaginaFavorecido::edtFavorecidoExit(Sender); }


    // The rules' facts as the show has them now; tests read them too.
    TFatosDetalhe LeFatos() const;
    // Refreshes the facts that the rules before change (state, origin, enabled index).
    void AtualizaFatos(TFatosDetalhe &Fatos) const;

    // The workstation's date for the net value (a test sets it).
    std::function<QDate()> Hoje;

    // What the parts read and write the title through.
    TField *CampoTitulo(const char *Nome) const;
    bool TituloEmEdicao() const;
    // Writes a look-up's choice into the edited title and focuses its edit; false when
    // nothing was chosen or the title is only shown.
    bool EscreveEscolha(TWinControl *Edit, const char *Coluna, const QVariant &Valor);
    QVariant Chave() const;
    // Reopens a query with the title's key in the parameter.
    void AbreComChave(TQuery *Q, const char *Parametro);

private:
    friend const std::vector<TRegraDetalhe> &RegrasExibicaoDetalhe();
    // The show's steps in three stretches, in their order.
    static const std::vector<TRegraDetalhe> &RegrasCarga();
    static const std::vector<TRegraDetalhe> &RegrasEstado();
    static const std::vector<TRegraDetalhe> &RegrasOrigem();
    // The queries, between the document page and the others (the pages after show them).
    void CriaConsultas();
    // Binds the rule tables to the built window (a control they name and it lacks fails here).
    void LigaRegras();
    void Aplica(const std::optional<TRegrasDetalhe> &Regras, TFatosDetalhe &Fatos);
    std::optional<TRegrasDetalhe> FExibicao, FModo, FOrigemAvulso, FOrigemPrevisao;
    QString sql_baixa;
};

// The statements of the detail window's queries, by query name ("Cifras": the currency
// symbols of the show).
QString SqlDetalhe(const QString &Query);
// The title number with accented vowels made plain and the listed signs made dots.
QString NumeroTituloSemAcentos(const QString &Numero);
// The stored title as RecarregaTitulo reads it again.
QString SqlRecarregaTitulo();
