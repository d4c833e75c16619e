#pragma once
// The parts of the payable title's detail window: its header and each of its pages owns
// its controls, builds them on the window (Monta) and handles their events. The window
// (u_titulo_pagar_detalhe.h) is made of these parts, so its rules and its tests reach
// every control as a member of the window.
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/stdctrls.h"

class TF_Titulo_Pagar_Detalhe;
class TQuery;
class TDataSet;
class TDataSource;

// The window a part belongs to.
template <class Parte>
class TParteDetalhe {
protected:
    TF_Titulo_Pagar_Detalhe &Janela() { return static_cast<TF_Titulo_Pagar_Detalhe &>(static_cast<Parte &>(*this)); }
    const TF_Titulo_Pagar_Detalhe &Janela() const
    {
        return static_cast<const TF_Titulo_Pagar_Detalhe &>(static_cast<const Parte &>(*this));
    }
};

// Above the pages: company, species, number, supplier, site, contract or enrolment, and
// the origin.
class TCabecalhoDetalhe : public TParteDetalhe<TCabecalhoDetalhe> {
public:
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

    // The origin choice: every origin, "Acadêmico" only where the academic area is used.
    void MontaOrigens();
    int IndiceOrigem(const QString &Caption) const;
    int IndiceValorOrigem(const QString &Valor) const;
    // True while a change of origin has unlinked the title's notes for its next save.
    bool NotasADesvincular() const { return FNotasADesvincular; }

    void b_EmpresaClick(TObject *Sender);
    void B_LocalClick(TObject *Sender);
    void B_EspecieClick(TObject *Sender);
    void b_FornecedorClick(TObject *Sender);
    void B_ContratoClick(TObject *Sender);
    void b_MatriculaClick(TObject *Sender);
    void DBEdit20Exit(TObject *Sender);
    void DBEdit13Exit(TObject *Sender);
    void DBEdit15Exit(TObject *Sender);
    void DBEdit2Exit(TObject *Sender);
    void DBEdit18Exit(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void RG_OrigemEnter(TObject *Sender);
    void RG_OrigemChange(TObject *Sender);
    void RG_OrigemClick(TObject *Sender);
    void RG_OrigemExit(TObject *Sender);

protected:
    void Monta();
    // The notes a change of origin unlinked go with the title's save.
    void DesvinculaNotasPendentes();
    bool FNotasADesvincular = false;

private:
    int CodigoEmpresaDigitado(TDBEdit *Edit);
    bool FRestaurandoOrigem = false;
    int oldOrigem = 0;
};

// "Documento": dates, value and charges, currency, bank, exchange closing, sale order and
// the observations.
class TPaginaDocumento : public TParteDetalhe<TPaginaDocumento> {
public:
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
    // "Usuários": who created, saw, approved and redirected the title, and when.
    TGroupBox *gbUsuarios;
    TDBText *DBTextUsuarioCriacao;
    TDBText *DBTextDataCriacao;
    TDBText *DBTextUsuarioVisto;
    TDBText *DBTextDataVisto;
    TDBText *DBTextUsuarioAprovacao;
    TDBText *DBTextDataAprovacao;
    TDBText *DBTextUsuarioRedirecionamento;
    TDBText *DBTextDataRedirecionamento;

    void b_BancoClick(TObject *Sender);
    void b_indiceClick(TObject *Sender);
    void btnOrdemVendaClick(TObject *Sender);
    void DBEdit10Exit(TObject *Sender);
    void DBEdit4Exit(TObject *Sender);
    void edtOrdemExpExit(TObject *Sender);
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

protected:
    void Monta();

private:
    double ValorCampo(const char *Coluna) const;
    void DescontoSaiu(bool MexeNoTipo);
    void ConfereDataDesconto();
};

// "Distribuição Financeira": the cost lines and the distribution table that fills them.
class TPaginaDistribuicao : public TParteDetalhe<TPaginaDistribuicao> {
public:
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
    TDBText *DBText14; // "Valor Título"
    TDBText *DBText13; // "Distribuído"
    TDBText *DBText12; // "A Distribuir"
    TDataSource *DS_Custo_Titulo_Pagar;
    TDataSource *DS_Total_Custo;

    void SpeedButton4Click(TObject *Sender);
    void SpeedButton5Click(TObject *Sender);

    // The cost lines (u_titulo_pagar_detalhe_custos.cpp).
    void b_adicionaClick(TObject *Sender);
    void b_modificaClick(TObject *Sender);
    void b_excluiClick(TObject *Sender);
    // Whether the user may add (0), change (1) or delete (2) lines; a refusal has been shown.
    bool PermissaoDistribuicao(int Acao);
    // Refuses (message and silent abort) when the title's stored lines do not add up to its
    // value and its species requires that they do.
    void Verifica_Rateio();
    // The lines of a title raised by a goods-receipt note, written again from the note.
    void GeraCustoTituloPagar();
    void AbreTotaisCusto();
    void Q_Custo_Titulo_PagarAfterOpen(TDataSet *DataSet);
    void Q_Custo_Titulo_PagarAfterInsert(TDataSet *DataSet);
    void Q_Custo_Titulo_PagarBeforePost(TDataSet *DataSet);
    void Q_Custo_Titulo_PagarAfterPost(TDataSet *DataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(TDataSet *DataSet);
    void Q_Total_CustoAfterOpen(TDataSet *DataSet);

protected:
    void Monta();

private:
    QString DescricaoTabelaRateio(const QString &Tabela) const;
    // True when the title's goods-receipt note owns its distribution.
    bool CustoDaNota() const;
    void RegrasUsuario(TQuery *Linha, bool Unificado, int ObjetosDaConta);
    void RegraPrazo(TQuery *Linha);
    void RegrasConta(TQuery *Linha);
};

// "Favorecido": the party paid in the supplier's place and its account.
class TPaginaFavorecido : public TParteDetalhe<TPaginaFavorecido> {
public:
    TTabSheet *tbFavorecido;
    TDBEdit *edtFavorecido;
    TSpeedButton *btnFavorecido;
    TDBText *txtFavorecido;
    TLabel *lblCNPJ;
    TDBText *txtCNPJ;
    TDBText *txtBanco;
    TDBText *txtAgencia;
    TDBText *txtConta;

    void btnFavorecidoClick(TObject *Sender);
    void edtFavorecidoExit(TObject *Sender);
    // The favoured party's document by its person type: "CNPJ" or "CPF" and the
    // configuration's mask for it.
    void MostraDocumentoFavorecido(const QString &TipoPessoa);

protected:
    void Monta();
};

// "Modalidade Pagamento": how the title is paid, bank by bank.
class TPaginaModalidade : public TParteDetalhe<TPaginaModalidade> {
public:
    TTabSheet *TabSheet4;
    TDBText *DBText17;
    TDBGrid *DBGrid3;
    TSpeedButton *SpeedButton1;
    TSpeedButton *SpeedButton2;
    TSpeedButton *SpeedButton3;

protected:
    void Monta();
};

// "Histórico Pagamento": the payments and the values in each currency.
class TPaginaHistorico : public TParteDetalhe<TPaginaHistorico> {
public:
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

    void MostraPaineisMoeda(bool Estrangeira);

protected:
    void Monta();
    // The currency of each value row, by the title's and its payments' currencies.
    void CaptionsMoeda();
    QString FMoedaNacional, FMoedaEstrangeira1;
};

// "Ocorrências".
class TPaginaOcorrencias : public TParteDetalhe<TPaginaOcorrencias> {
public:
    TTabSheet *TabSheet5;
    TDBGrid *DBGrid4;
    TSpeedButton *b_add_ocorrencia;
    TSpeedButton *b_del_ocorrencia;

protected:
    void Monta();
};

// "Anexos".
class TPaginaAnexos : public TParteDetalhe<TPaginaAnexos> {
public:
    TTabSheet *tabAnexos;
    TDBGrid *cxGridAnexos;
    TSpeedButton *B_AdicionaAnexos;
    TSpeedButton *B_ExcluiAnexos;
    TSpeedButton *B_ModificaAnexos;

protected:
    void Monta();
};

// "Nota Entrada", or "Compensação" for an advance: the notes, and what compensated it.
class TPaginaNotaEntrada : public TParteDetalhe<TPaginaNotaEntrada> {
public:
    TTabSheet *TabSheet6;
    TGroupBox *gbNotaEntrada;
    TDBGrid *cxGrid2;
    TSpeedButton *SpeedButton6;
    TSpeedButton *B_AnexosNotaEntrada;
    TGroupBox *gbTipoBaixa;
    TDBGrid *cxGrid1;
    TPanel *p_Total;

protected:
    void Monta();
};

// "Histórico Cancelamento PagFor": the title's cancelled electronic payments.
class TPaginaCancelamentoPagFor : public TParteDetalhe<TPaginaCancelamentoPagFor> {
public:
    TTabSheet *TabSheet7;
    TDBGrid *DBGrid6;

protected:
    void Monta();
};

// "Conversão": the titles the conversion took and those it made.
class TPaginaConversao : public TParteDetalhe<TPaginaConversao> {
public:
    TTabSheet *tbs_Conversao;
    TDBText *DBTextConversao;
    TDBText *DBTextDataConversao;
    TDBText *DBTextValorConversao;
    TGroupBox *gb_Origem;
    TDBGrid *dbg_Origem;
    TGroupBox *gb_Destino;
    TDBGrid *dbg_Destino;

protected:
    void Monta();
};

// "Títulos de Adiantamento": the advances this title used.
class TPaginaAdiantamentos : public TParteDetalhe<TPaginaAdiantamentos> {
public:
    TTabSheet *tabTitulosAdiantamento;
    TDBGrid *DBGrid7;

protected:
    void Monta();
};

// "Hist. Cancelamento Baixa": the write-offs cancelled.
class TPaginaCancelamentoBaixa : public TParteDetalhe<TPaginaCancelamentoBaixa> {
public:
    TTabSheet *tbHistoricoCancelamentoBaixa;
    TDBGrid *grdHistorico;

protected:
    void Monta();
};

// "Histórico Aprovação".
class TPaginaAprovacao : public TParteDetalhe<TPaginaAprovacao> {
public:
    TTabSheet *tbsHistoricoAprovacao;
    TDBGrid *grdHistoricoAprovacao;

protected:
    void Monta();
};
