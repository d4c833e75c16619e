#pragma once
// The payable title's detail window: it edits the current row of the list window's title
// query and shows on its pages what hangs off the title (cost lines, favoured party,
// payment methods, payment history, occurrences, attachments, goods-receipt notes or
// advance compensation, cancelled electronic payments, conversions, advances used,
// cancelled write-offs, approval history). Every show reloads its queries and runs one
// ordered table of enabling rules (u_titulo_pagar_detalhe_regras.cpp).
#include "forms/c_detail_grid2.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/stdctrls.h"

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

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
public:
    explicit TF_Titulo_Pagar_Detalhe(TComponent *AOwner);
    ~TF_Titulo_Pagar_Detalhe() override;

    TDataSource *DS_TituloPagar;
    TToolButton *ToolButton1;
    TSpeedButton *b_parcela;

    // Header.
    TPanel *Panel1;
    TDBText *DBText1;
    TDBEdit *DBEdit20;
    TSpeedButton *b_Empresa;
    TDBText *DBText2;
    TDBEdit *DBEdit15;
    TSpeedButton *B_Especie;
    TDBText *DBText3;
    TDBEdit *DBEdit1;
    TDBEdit *DBEdit2;
    TSpeedButton *b_Fornecedor;
    TDBText *DBText4;
    TDBText *DBText25;
    TDBEdit *DBEdit13;
    TSpeedButton *B_Local;
    TDBText *DBText16;
    TLabel *Label40;
    TDBEdit *DBEdit18;
    TSpeedButton *B_Contrato;
    TLabel *lblDocumento;
    TDBEdit *dbdtDocumento;
    TSpeedButton *b_Matricula;
    TLabel *Label32;
    TDBRadioGroup *RG_Origem;
    TLabel *Label46;
    TDBText *DBText32;

    TPageControl *PageControl1;
    // "Documento".
    TTabSheet *TabSheet1;
    TLabel *Label6;
    TDBDateEdit *DBDateEdit1;
    TDBDateEdit *DBDateEdit2;
    TDBDateEdit *DBDateEdit3;
    TDBEdit *DBEdit7;
    TDBEdit *AdrockDBCalcEdit4;
    TDBComboBox *DBComboBox1;
    TDBDateEdit *DBDateEdit4;
    TDBEdit *DBEdit16;
    TDBEdit *DBEdit8;
    TDBEdit *dbMultaPerc;
    TDBEdit *DBEdit9;
    TDBEdit *dbMoraPerc;
    TDBEdit *DBEdit12;
    TDBEdit *DBEdit14;
    TDBText *DBText26;
    TDBEdit *dbEdtTaxaBoleto;
    TDBText *DBText7;
    TDBEdit *DBEdit4;
    TSpeedButton *b_indice;
    TDBText *DBText5;
    TLabel *Label45;
    TDBText *DBText28;
    TDBEdit *DBEdit11;
    TDBEdit *DBEdit10;
    TSpeedButton *b_Banco;
    TDBText *DBText6;
    TPanel *pnlFechamentoCambio;
    TDBDateEdit *cxDBDateEdit1;
    TDBEdit *DBEdit3;
    TPageControl *pgcObservacao;
    TTabSheet *tsObservacao;
    TTabSheet *tsObservacaoPagEletronico;
    TDBMemo *edmObservacao;
    TDBMemo *edmObservacaoPagEletronico;
    TPanel *pnlOrdemVenda;
    TDBEdit *edtOrdemExp;
    TSpeedButton *btnOrdemVenda;
    TLabel *lblOrdemVenda;
    // "Distribuição Financeira".
    TTabSheet *TabSheet2;
    TDBGrid *DBGrid2;
    TSpeedButton *b_adiciona;
    TSpeedButton *b_modifica;
    TSpeedButton *b_exclui;
    TPanel *Panel12;
    TEdit *Edit2;
    TSpeedButton *SpeedButton4;
    TSpeedButton *SpeedButton5;
    TLabel *Label44;
    // "Favorecido".
    TTabSheet *tbFavorecido;
    TDBEdit *edtFavorecido;
    TSpeedButton *btnFavorecido;
    TDBText *txtFavorecido;
    TLabel *lblCNPJ;
    TDBText *txtCNPJ;
    TDBText *txtBanco;
    TDBText *txtAgencia;
    TDBText *txtConta;
    // "Modalidade Pagamento".
    TTabSheet *TabSheet4;
    TDBText *DBText17;
    TDBGrid *DBGrid3;
    TSpeedButton *SpeedButton1;
    TSpeedButton *SpeedButton2;
    TSpeedButton *SpeedButton3;
    // "Histórico Pagamento".
    TTabSheet *TabSheet3;
    TDBGrid *DBGrid1;
    TPanel *Panel3;
    TPanel *pLegenda;
    TPanel *pMoedaNacional;
    TLabel *lbMoedaNacional;
    TDBText *DBText8;
    TDBText *DBText9;
    TLabel *LbNacional;
    TDBText *DBText10;
    TLabel *LbEstrangeira1;
    TDBText *DBText27;
    TLabel *LbEstrangeira2;
    TDBText *DBText15;
    TLabel *Label42;
    TDBText *DBText11;
    TPanel *pCotacao;
    TDBText *DBText30;
    TDBText *DBText31;
    TDBText *DBText35;
    TPanel *pMoedaEstrangeira;
    TLabel *lbMoedaEstrangeira;
    TDBText *DBText36;
    TDBText *DBText37;
    TDBText *DBText42;
    TDBText *DBText38;
    TDBText *DBText41;
    TDBText *DBText43;
    TPanel *Panel11;
    TSpeedButton *b_imprimir;
    // "Ocorrências".
    TTabSheet *TabSheet5;
    TDBGrid *DBGrid4;
    TSpeedButton *b_add_ocorrencia;
    TSpeedButton *b_del_ocorrencia;
    // "Anexos".
    TTabSheet *tabAnexos;
    TDBGrid *cxGridAnexos;
    TSpeedButton *B_AdicionaAnexos;
    TSpeedButton *B_ExcluiAnexos;
    TSpeedButton *B_ModificaAnexos;
    // "Nota Entrada" / "Compensação".
    TTabSheet *TabSheet6;
    TGroupBox *gbNotaEntrada;
    TDBGrid *cxGrid2;
    TSpeedButton *SpeedButton6;
    TSpeedButton *B_AnexosNotaEntrada;
    TGroupBox *gbTipoBaixa;
    TDBGrid *cxGrid1;
    TPanel *p_Total;
    // The other pages.
    TTabSheet *TabSheet7;
    TDBGrid *DBGrid6;
    TTabSheet *tbs_Conversao;
    TDBGrid *dbg_Origem;
    TDBGrid *dbg_Destino;
    TTabSheet *tabTitulosAdiantamento;
    TDBGrid *DBGrid7;
    TTabSheet *tbHistoricoCancelamentoBaixa;
    TDBGrid *grdHistorico;
    TTabSheet *tbsHistoricoAprovacao;
    TDBGrid *grdHistoricoAprovacao;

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

    // The origin choice: every origin, "Acadêmico" only where the academic area is used.
    void MontaOrigens();
    int IndiceOrigem(const QString &Caption) const;
    int IndiceValorOrigem(const QString &Valor) const;
    // Cost lines written from the title after it is saved; the cost lines' own work.
    virtual void GeraCustoTituloPagar() {}
    virtual void Verifica_Rateio() {}
    void desabilita_origem_avulso();
    void habilita_origem_previsao();

    void LocalCobrancaUsuario();
    void ValidaEmpresaPermitida(int Codigo_Empresa, TWinControl *Controle);
    void AjustaCambio();
    QString CifraMoeda(double Codigo_Indice);
    void MostraPaineisMoeda(bool Estrangeira);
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

    // Header field handlers (u_titulo_pagar_detalhe_cabecalho.cpp), bound to their controls.
    void b_EmpresaClick(TObject *Sender);
    void B_LocalClick(TObject *Sender);
    void B_EspecieClick(TObject *Sender);
    void b_FornecedorClick(TObject *Sender);
    void b_BancoClick(TObject *Sender);
    void b_indiceClick(TObject *Sender);
    void B_ContratoClick(TObject *Sender);
    void b_MatriculaClick(TObject *Sender);
    void btnFavorecidoClick(TObject *Sender);
    void btnOrdemVendaClick(TObject *Sender);
    void SpeedButton4Click(TObject *Sender);
    void SpeedButton5Click(TObject *Sender);
    void DBEdit20Exit(TObject *Sender);
    void DBEdit13Exit(TObject *Sender);
    void DBEdit15Exit(TObject *Sender);
    void DBEdit2Exit(TObject *Sender);
    void DBEdit10Exit(TObject *Sender);
    void DBEdit4Exit(TObject *Sender);
    void DBEdit18Exit(TObject *Sender);
    void edtOrdemExpExit(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void DBEdit7Exit(TObject *Sender);
    void dbMultaPercExit(TObject *Sender);
    void dbMoraPercExit(TObject *Sender);
    void DBEdit12Exit(TObject *Sender);
    void DBEdit9Exit(TObject *Sender);
    void DBEdit16Exit(TObject *Sender);
    void AdrockDBCalcEdit4Exit(TObject *Sender);
    void DBComboBox1Exit(TObject *Sender);
    void DBEdit8Exit(TObject *Sender);
    void dbEdtTaxaBoletoExit(TObject *Sender);
    void DBDateEdit2Exit(TObject *Sender);
    void DBDateEdit3Exit(TObject *Sender);
    void RG_OrigemEnter(TObject *Sender);
    void RG_OrigemChange(TObject *Sender);
    void RG_OrigemClick(TObject *Sender);
    void RG_OrigemExit(TObject *Sender);
    void edtFavorecidoExit(TObject *Sender);
    // The favoured party's document by its person type: "CNPJ" or "CPF" and the
    // configuration's mask for it.
    void MostraDocumentoFavorecido(const QString &TipoPessoa);
    void Q_CotacaoBeforeOpen(TDataSet *DataSet);
    // True while a change of origin has unlinked the title's notes for its next save.
    bool NotasADesvincular() const { return FNotasADesvincular; }

    // The rules' facts as the show has them now; tests read them too.
    TFatosDetalhe LeFatos() const;
    // Refreshes the facts that the rules before change (state, origin, enabled index).
    void AtualizaFatos(TFatosDetalhe &Fatos) const;

    // The workstation's date for the net value (a test sets it).
    std::function<QDate()> Hoje;

private:
    friend const std::vector<TRegraDetalhe> &RegrasExibicaoDetalhe();
    // Binds the rule tables to the built window (a control they name and it lacks fails here).
    void LigaRegras();
    void Aplica(const std::optional<TRegrasDetalhe> &Regras, TFatosDetalhe &Fatos);
    std::optional<TRegrasDetalhe> FExibicao, FModo, FOrigemAvulso, FOrigemPrevisao;
    void AbreComChave(TQuery *Q, const char *Parametro);
    void CaptionsMoeda();
    QVariant Chave() const;
    void LigaEventosCabecalho();
    TField *CampoTitulo(const char *Nome) const;
    double ValorCampo(const char *Coluna) const;
    bool TituloEmEdicao() const;
    bool EscreveEscolha(TWinControl *Edit, const char *Coluna, const QVariant &Valor);
    int CodigoEmpresaDigitado(TDBEdit *Edit);
    void DescontoSaiu(bool MexeNoTipo);
    void ConfereDataDesconto();
    void DesvinculaNotasPendentes();
    QString DescricaoTabelaRateio(const QString &Tabela) const;
    bool FNotasADesvincular = false;
    bool FRestaurandoOrigem = false;
    QString sql_baixa;
    int oldOrigem = 0;
    QString FMoedaNacional, FMoedaEstrangeira1;
};

// The statements of the detail window's queries, by query name ("Cifras": the currency
// symbols of the show).
QString SqlDetalhe(const QString &Query);
// The title number with accented vowels made plain and the listed signs made dots.
QString NumeroTituloSemAcentos(const QString &Numero);
// The stored title as RecarregaTitulo reads it again.
QString SqlRecarregaTitulo();
