#pragma once
// The filter and sort builder of the list windows. The user composes a criterion (free
// text, helped by the operator buttons) and a sort list over the list's columns; OK
// proves the composed statement with a trial open that fetches no rows. Values typed
// through the buttons never enter the statement text: each becomes an entry of the
// parameter list, which the caller binds to its query together with the statement.
#include "platform/data/dbtables.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <QVector>

// One parameter the composed statement needs: its value, its name and its data type.
struct TParametroFiltro {
    QVariant Value;
    QString Name;
    TFieldType DataType = ftUnknown;
};
using TParametrosFiltro = QVector<TParametroFiltro>;

// Gives every parameter of Params that an entry names (letter case ignored) that
// entry's data type and value; parameters no entry names are left as they are.
void AtribuiParametrosFiltro(TParams *Params, const TParametrosFiltro &Lista);

class TF_FiltroGlobal : public TForm {
public:
    explicit TF_FiltroGlobal(TComponent *AOwner);

    TPageControl *PageControl1;
    TTabSheet *TabSheet1;
    TTabSheet *TabSheet2;
    TListBox *ListFieldOrder;
    TListBox *ListFieldOrderSelect;
    TSpeedButton *B_adiciona;
    TSpeedButton *B_Remove;
    TMemo *MemoWhere;
    TListBox *ListFieldWhere;
    TLabel *Label1;
    TLabel *Label2;
    TGroupBox *GroupBox1;
    TSpeedButton *SpeedButton3;
    TSpeedButton *SpeedButton4;
    TSpeedButton *SpeedButton5;
    TSpeedButton *SpeedButton6;
    TSpeedButton *SpeedButton7;
    TSpeedButton *SpeedButton8;
    TSpeedButton *SpeedButton9;
    TSpeedButton *SpeedButton10;
    TSpeedButton *SpeedButton11;
    TSpeedButton *SpeedButton12;
    TSpeedButton *SpeedButton13;
    TSpeedButton *SpeedButton14;
    TSpeedButton *SpeedButton15;
    TSpeedButton *SpeedButton16;
    TLabel *Label3;
    TLabel *Label4;
    TSpeedButton *SpeedButton1;
    TSpeedButton *SpeedButton2;
    TQuery *Query1;
    TCheckBox *ckDesc;
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TBevel *Bevel_Panel;

    QString SQLCommand;
    // The composed statement, after OK.
    QString ResultCommand;
    // The parameters the statement may need: those of the list's query, then one per
    // value typed through the operator buttons.
    TParametrosFiltro ParametersValues;
    int ParametersCount = 0;
    QString Valor;
    // The list's starting statement; every filter starts again from it.
    QString SQL_MAINTABLE;
    // Always combined with the criterion.
    QString CONDICAO_EXTRA;

    // Prepares the window from the list's query, then proves and composes at once
    // (Oculto) or shows the window. Returns the composed statement after OK, the
    // query's current text after cancel. A failing trial in hidden mode aborts silently.
    QString Filtro(TQuery *&MainTable, bool Oculto);
    // Asks a value and returns a comparison of the selected column with it, or an
    // empty text.
    QString Expressao(const QString &titulo, const QString &operador);
    // Asks a value and returns a pattern match on the selected column: 1 "Iniciado por",
    // 2 "Contendo", 3 "Finalizado por".
    QString ExpressaoLike(int opcao);

    virtual void SpeedButton1Click(TObject *Sender);
    virtual void SpeedButton2Click(TObject *Sender);
    virtual void SpeedButton3Click(TObject *Sender);
    virtual void SpeedButton4Click(TObject *Sender);
    virtual void SpeedButton5Click(TObject *Sender);
    virtual void SpeedButton6Click(TObject *Sender);
    virtual void SpeedButton7Click(TObject *Sender);
    virtual void SpeedButton8Click(TObject *Sender);
    virtual void SpeedButton9Click(TObject *Sender);
    virtual void SpeedButton10Click(TObject *Sender);
    virtual void SpeedButton11Click(TObject *Sender);
    virtual void SpeedButton12Click(TObject *Sender);
    virtual void SpeedButton13Click(TObject *Sender);
    virtual void SpeedButton14Click(TObject *Sender);
    virtual void SpeedButton15Click(TObject *Sender);
    virtual void SpeedButton16Click(TObject *Sender);
    virtual void B_adicionaClick(TObject *Sender);
    virtual void B_RemoveClick(TObject *Sender);
    virtual void ListFieldOrderDblClick(TObject *Sender);
    virtual void ListFieldOrderSelectDblClick(TObject *Sender);
    virtual void ListFieldWhereDblClick(TObject *Sender);
    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);

private:
    // The sort list as ORDER BY text.
    QString AjustaOrdenacao() const;
    // Makes the typed text a new parameter entry for the selected column and returns
    // its reference (":NAME"). A date column refuses a text that is no date.
    QString FormataValor(const QString &Texto);
    QString NovoParametro(const QVariant &Value, TFieldType DataType);
    QString CampoSelecionado() const;
    void AcrescentaCriterio(const QString &Texto);

    TQuery *MTable = nullptr;
    QString StrWhere;
};

// The filter window while a list builds a filter.
extern TF_FiltroGlobal *F_FiltroGlobal;
