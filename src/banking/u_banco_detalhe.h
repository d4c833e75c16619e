#pragma once
// One bank: its electronic-payment settings, its cheque form (the drawn cheque whose
// parts open the position windows), its bar-code types, statement histories and
// financial products. Every child edit first saves the bank and puts it back into edit.
#include "forms/c_detail_grid2.h"

class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TF_Banco_Detalhe_Extrato_Bancario;
class TF_TipoCodBar;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TUpdateSQL;

// Whether an account of one of the bank's agencies has certified boletos, or is the
// correspondent account of one that has.
bool BancoHomologado(const QVariant &CodigoBanco);

class TF_Banco_Detalhe : public TF_DetailGrid2 {
public:
    explicit TF_Banco_Detalhe(TComponent *AOwner);

    TDataSource *DS_Banco;
    TDBEdit *E_Codigo;
    TDBEdit *E_Nome;
    TDBEdit *E_HomePage;
    TDBCheckBox *CB_BancoCorrespondente;
    TPageControl *PageControl1;

    TTabSheet *ts_PagamentoEletronico;
    TDBEdit *E_GeraRemessa;
    TDBEdit *E_ProcessaRetorno;
    TDBComboBox *CB_Leiaute;
    TDBEdit *E_CodigoISPB;
    TDBEdit *E_VersaoLeiaute;
    TDBEdit *E_Densidade;
    TDBEdit *E_NumeroInicialRemessa;

    TTabSheet *ts_Cheque;
    TDBEdit *E_QuantidadeLinhas;
    TDBEdit *E_Largura;
    TDBEdit *E_DigitoImpressora;
    TDBEdit *E_QuantidadeCheques;
    TPanel *P_Cheque;
    TSpeedButton *b_valor;
    TSpeedButton *b_extenso1;
    TSpeedButton *b_extenso2;
    TSpeedButton *b_nominal;
    TSpeedButton *b_cidade;
    TSpeedButton *b_ano;
    TSpeedButton *btVencimento;

    TTabSheet *ts_TipoCodBar;
    TQuery *Q_TipoCodBar;
    TUpdateSQL *U_TipoCodBar;
    TDataSource *DS_TipoCodBar;
    TDBGrid *DBGrid1;
    TSpeedButton *bt_AdicionaTpCodBar;
    TSpeedButton *bt_ModificaTpCodBar;
    TSpeedButton *bt_ExcluirTpCodBar;
    TSpeedButton *b_copiaTpCodBar;
    TPopupMenu *PopupMenuTpCodBar;
    TF_TipoCodBar *F_TipoCodBar;

    TTabSheet *ts_Extrato;
    TQuery *Q_Extrato;
    TUpdateSQL *U_Extrato;
    TDataSource *DS_Extrato;
    TDBGrid *DBGridExtrato;
    TSpeedButton *bt_AdicionaExtrato;
    TSpeedButton *bt_ModificaExtrato;
    TSpeedButton *bt_ExcluiExtrato;
    TPopupMenu *PopupMenuExtrato;
    TF_Banco_Detalhe_Extrato_Bancario *F_Extrato;

    TTabSheet *ts_Produtos;
    TQuery *Q_Produto;
    TUpdateSQL *U_Produto;
    TDataSource *DS_Produto;
    TDBGrid *DBGridProduto;
    TSpeedButton *bt_AdicionaProduto;
    TSpeedButton *bt_ExcluiProduto;

    // The list window's bank query, edited here.
    void Liga(TQuery *Q_Banco);
    void FormShow(TObject *Sender) override;
    void FormDestroy(TObject *Sender);
    void E_CodigoExit(TObject *Sender);
    void E_CodigoISPBKeyPress(TObject *Sender, char16_t &Key);
    void E_CodigoISPBChange(TObject *Sender);
    void BotaoChequeClick(TObject *Sender);

    void bt_AdicionaTpCodBarClick(TObject *Sender);
    void bt_ModificaTpCodBarClick(TObject *Sender);
    void bt_ExcluirTpCodBarClick(TObject *Sender);
    void b_copiaTpCodBarClick(TObject *Sender);
    void Q_TipoCodBarNewRecord(TDataSet *DataSet);
    void Q_TipoCodBarBeforePost(TDataSet *DataSet);

    void bt_AdicionaExtratoClick(TObject *Sender);
    void bt_ModificaExtratoClick(TObject *Sender);
    void bt_ExcluiExtratoClick(TObject *Sender);
    void Q_ExtratoNewRecord(TDataSet *DataSet);

    void bt_AdicionaProdutoClick(TObject *Sender);
    void bt_ExcluiProdutoClick(TObject *Sender);

    // Saves the bank when it is being edited and puts it back into edit.
    void GravaBancoEmEdicao();
    // The bank code new histories, products and types get.
    QVariant CodigoBanco() const;

private:
    void AbreFilhos();
    // Whether the fields of the type being deleted go with it (answered before).
    bool FExcluiCamposDoTipo = false;
    QVariant FIdTipoExcluido;
    // The bank code as it stood when the focus came to its edit.
    QVariant FCodigoAoEntrar;
};
