#pragma once
// Modalidade de Pagamento: how one payable title is paid through a paying bank (bank,
// modality, the favoured party's account, bar code or typed line, tax-form fields, PIX
// key). Created by the title detail and kept for its lifetime; it edits the current row
// of the detail's payment-method list, which the detail's record rules check before the
// row is posted. Its bank tabs are built from their description (abas_banco.h).
#include "forms/c_detail_grid2.h"
#include "paymethod/abas_banco.h"
#include "paymethod/paginas_codigo.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

class TQuery;
class TGradeCamposBoleto;
class TComPort;
class TComDataPacket;
class TDataSet;
class TField;
class TDataSource;
class TWinControl;
class TPageControl;
class TTabSheet;
class TPanel;
class TDBEdit;
class TDBText;
class TEdit;
class TRadioGroup;
class TRegrasModalidade;
class TDBGrid;

// One bank tab as built: its sheet, inner pages and the title page's bar-code controls.
struct TAbaMontada {
    const TAbaBanco *Aba = nullptr;
    TTabSheet *Tab = nullptr;
    TPageControl *Paginas = nullptr;
    std::vector<TTabSheet *> PaginasBanco; // in the description's order
    TWinControl *ListaModalidade = nullptr;
    TPanel *PainelFavorecido = nullptr;
    TPanel *PainelDadosFavorecido = nullptr;
    // The title page: the string typed or read, its entry form and the field grid's room.
    TEdit *CodigoBarra = nullptr;
    TRadioGroup *LayoutCodigoBarra = nullptr;
    TPanel *PainelGrade = nullptr;
    TDBGrid *GradeCampos = nullptr;
};

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(TComponent *AOwner);

    TSpeedButton *B_AtualizaCadForn;
    TSpeedButton *B_Leitor;
    TPanel *pnlCabecalho;
    TDBEdit *DBEdit2;
    TSpeedButton *SpeedButton6;
    TDBText *DBTextBancoModalidade;
    TPageControl *PageControl1;
    std::vector<TAbaMontada> Abas; // in the order of AbasBanco()

    // The value edit and the modality list of the Bradesco PAGFOR tab, focused by the
    // record rules that refuse them.
    TWinControl *DBEdit1 = nullptr;
    TWinControl *DBComboBox1 = nullptr;

    // The bar-code field grid: one row per field of the bank's bar-code layout.
    TGradeCamposBoleto *Q_Grid;
    TDataSource *DS_Grid;
    // The serial bar-code reader.
    TComPort *ComPortLeitor;
    TComDataPacket *ComDataPacketLeitor;
    // The database-listed banks' codes (Banrisul, Safra, Sofisa, Sicoob).
    TQuery *Q_ModalidadePagFor;
    TQuery *Q_FinalidadeDocPagto;
    TQuery *Q_CompTipoServicoPagto;
    TQuery *Q_FinalidadeTedPagto;
    TDataSource *DS_ModalidadePagFor;
    TDataSource *DS_FinalidadeDocPagto;
    TDataSource *DS_CompTipoServicoPagto;
    TDataSource *DS_FinalidadeTedPagto;

    // The paying bank's remittance layout ("CNAB 240" picks Bradesco's CNAB 240 tab).
    QString leiaute_pagfor;
    // The favoured bank code last used to pick a default bar-code type.
    double NovoCodBanco = 0;

    void Grava() override;
    void B_GravaClick(TObject *Sender) override;
    // The PIX key of the Bradesco CNAB 240 tab, checked as it is left.
    void DBM_chave_pixExit(TObject *Sender);
    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    // Shows the tab of the record's paying bank and applies its modality.
    void MostraTabBanco();
    // Fits the record's bank tab to its modality.
    void AplicaModalidade();
    void AbreListasBanco();
    void DBEdit2Exit(TObject *Sender);
    void SpeedButton6Click(TObject *Sender);
    // The bar-code field grid's values into the record: the current field, or all.
    void SetaValorCampoBoleto(bool todosCampos);
    // The code of the record's bank's boleto entry cut into the record; the grid rebuilt.
    void SetarCodBarraBoleto();
    // The field grid of the record's bank's layout and entry form.
    void MontaGridCamposBoleto();
    // What the code entries' handlers work on (paginas_codigo.h): this window, its
    // record, the paying bank's layout, the grid and the title's emission date.
    TJanelaModalidade Janela() const;
    // A packet of the reader: into the entry of the record's bank, which gets the focus.
    void ComDataPacketLeitorPacket(TObject *Sender, const QString &Pacote);
    void B_LeitorClick(TObject *Sender);

    // The supplier register's update (manipuladores_aba.cpp).
    void B_AtualizaCadFornClick(TObject *Sender);

    // A control of the window by name; a name the window does not have is an error.
    TControl *Controle(const QString &Nome) const;
    // The built tab of a paying bank and layout; null for a bank without one.
    const TAbaMontada *AbaDoRegistro() const;

    // Exits of the code look-ups that other handlers run (consultas_aba.h): the PAGFOR
    // and HSBC favoured banks, the PAGFOR bar-code type, the Banrisul boleto page's bank.
    void edBancoExit(TObject *Sender);
    void DBEdit6Exit(TObject *Sender);
    void DBEdit13Exit(TObject *Sender);
    void DBEdit19Exit(TObject *Sender);
    void dbtTipoCodBarExit(TObject *Sender);
    void edtBanrisulBancoFornecedorTTExit(TObject *Sender);

    // The built-in look-up lists (social-security codes, Citibank branches).
    const QString &SqlTipoDocUnb() const { return SQL_TipoDocUnb; }
    const QString &SqlFilialCitiBank() const { return SQL_FilialCitiBank; }

private:
    void LigaManipuladores();
    void AtualizaContaFornecedor();
    // One statement on the title's supplier in the register, committed at once; the
    // database's refusal comes back as its text.
    QString AtualizaFornecedor(const QString &Sql, const std::vector<std::pair<QString, QVariant>> &Parametros);
    void MontaAba(const TAbaBanco &Aba);
    // The bar-code entries, field grids, PIX key memos and lamps to their handlers.
    void LigaEntradas();
    void ModalidadeEscolhida(const TAbaMontada &Aba, int Indice);
    void TravaFavorecido(bool Trava);
    TDataSet *Titulo() const;
    TDataSource *FFonte = nullptr;
    TDataSource *FFonteTitulo = nullptr;
    QString SQL_TipoDocUnb;
    QString SQL_FilialCitiBank;
    QString V_ModalidadePagamento;
    QHash<QString, TControl *> FControles;
    std::vector<TControl *> FPaineisPagador;              // the payer panels the tabs name, hidden on every show
    TDBEdit *FBancoPagFor = nullptr;                      // the PAGFOR credit page's favoured bank
    std::vector<TWinControl *> FTravados;                 // made read-only for a title's own favoured party
    std::shared_ptr<TRegrasModalidade> FRegrasModalidade; // the bank tabs' page rules (regras_modalidade.h)
    // The paying bank whose tab MostraTabBanco last fitted, and whether a save runs the
    // pending exit (the bank's exit then only acts on a bank changed since).
    QVariant FBancoDaAba;
    bool FGravacaoEmCurso = false;
    // What each boleto edit last gave the record (paginas_codigo.h).
    mutable TCodigosTomados FCodigosTomados;
};
