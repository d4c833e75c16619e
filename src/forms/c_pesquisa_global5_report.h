#pragma once
// The look-up of report parameters on the suite's grid: the caller fills
// parametrosPesquisa and calls Open; in multi-select mode the user ticks rows and Open
// returns the ticked keys; in single selection (or when a search leaves one row) every
// column of the chosen row. The ticks live only in the query's cache.
#include "forms/c_pesquisa_global2.h"

#include <QStringList>
#include <optional>

struct TParametrosPesquisa {
    QString Sql;
    // Multi-select: position, counted from 0, of the column whose values are returned.
    int ResultField = 1;
    // 1-based position preselected in ComboBox1 and in ComboBox2.
    int DefaultField = 2;
    int DefaultOperator = 3;
    // Name (upper case) of the column that is 1 for an active row.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal5Report(TComponent *AOwner);

    TPanel *Panel1;
    TPopupMenu *PopupMenu2;
    TMenuItem *Localizar1;
    TToolBar *ToolBar2;
    TToolButton *ToolButton2;
    TPanel *Panel2;
    TSpeedButton *B_Localiza;
    TPanel *Panel3;
    TRadioButton *RadioMaiuscula;
    TRadioButton *RadioMinuscula;
    TRadioButton *RadioIdentico;
    TPanel *Panel4;
    TPanel *Panel5;
    TComboBox *ComboBox1;
    TComboBox *ComboBox2;
    TEdit *Word_Search;
    TPanel *pnlAtivo;
    TCheckBox *chkAtivos;
    TCheckBox *chkInativos;
    TPanel *pnlMultiplasSelecao;
    TSpeedButton *b_SelecionarTodos;
    TSpeedButton *b_DesmarcarTodos;
    TSpeedButton *b_InverterSelecao;
    TcxGrid *cxGrid1;
    TcxGridDBTableView *cxGrid1DBTableView1;
    TcxGridDBColumn *grdColunSelecionado;
    // The nine data columns, cxGrid1DBTableView1Column2 to ...Column10.
    TcxGridDBColumn *cxGrid1DBTableView1Column[9];
    TComponent *cxGrid1Level1;
    TcxGridDBColumn *grdAtivo;
    TUpdateSQL *UPD_Query;

    TParametrosPesquisa parametrosPesquisa;

    // The chosen values, or none (cancelled, or the look-up failed: the failure is shown
    // and the caller gets no half-built list).
    std::optional<QStringList> Open();
    QString Predicado(const QString &operador, const QString &valor) const;

    // The view's column at a position (0 the check box, 1 to 9 the data, 10 the flag).
    TcxGridDBColumn *ColunaGrade(int Posicao) const;

    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void FormCloseQuery(TObject *Sender, bool &CanClose);
    virtual void Pesquisar1Click(TObject *Sender);
    virtual void Localizar1Click(TObject *Sender);
    virtual void Word_SearchChange(TObject *Sender);
    virtual void Word_SearchKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void chkAtivosClick(TObject *Sender);
    virtual void chkInativosClick(TObject *Sender);
    virtual void B_LocalizaClick(TObject *Sender);
    virtual void cxGrid1DBTableView1DblClick(TObject *Sender);
    virtual void b_SelecionarTodosClick(TObject *Sender);
    virtual void b_DesmarcarTodosClick(TObject *Sender);
    virtual void b_InverterSelecaoClick(TObject *Sender);
    virtual void cxGrid1DBTableView1CustomDrawCell(TDataGridBase *Sender, TCellDrawInfo &Info);
    virtual void B_SairClick(TObject *Sender);
    virtual void B_SairClick2(TObject *Sender);

private:
    void MontaSQLPesquisa();
    void LimpaParametrosPesquisa();
    enum TMarcacao {
        mcMarca,
        mcDesmarca,
        mcInverte
    };
    void MarcaLinhas(TMarcacao Marcacao);
    std::optional<QStringList> Resultado();
};

// Created when the library loads, freed at LibExit.
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
