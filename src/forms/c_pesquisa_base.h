#pragma once
// What every look-up window is made of: the query on "Data_Base" with its data source,
// the menu of the list (search F3, OK Enter, cancel Esc), the tool panel with OK, cancel
// and the hidden table button, and the modal show that reads the result after OK.
#include "platform/data/dbtables.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <QVariant>
#include <functional>

class TF_PesquisaBase : public TForm {
public:
    // How the generations differ in their tool panel and menu.
    struct TLeiaute {
        QString Nome;             // the window's name
        QString BarraFerramentas; // ToolBar1 or ToolBar2
        QString Separador;        // ToolButton1 or ToolButton2
        TToolButtonStyle EstiloSeparador;
        QString CaptionPesquisar; // of Pesquisar1
        bool TextoSobIcone;       // buttons with the glyph above the caption
    };
    TF_PesquisaBase(TComponent *AOwner, const TLeiaute &Leiaute);

    TQuery *Query;
    TDataSource *DataSource1;
    TPopupMenu *PopupMenu1;
    TMenuItem *Pesquisar1;
    TMenuItem *N1;
    TMenuItem *OK1;
    TMenuItem *Cancela1;
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TBevel *Bevel_Panel;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TSpeedButton *B_Tabela;

    // 1-based number of the column Open returns.
    int ResultField = 1;
    bool WordSearch = false;
    TForm *TableForm = nullptr;

    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    virtual void OK1Click(TObject *Sender);
    virtual void Cancela1Click(TObject *Sender);
    virtual void DBGrid1DblClick(TObject *Sender);
    virtual void DBGrid3D1DblClick(TObject *Sender);

protected:
    TToolBar *FBarra;
    TToolButton *FSeparador;
    // The read-only list over the data source, with the list's menu.
    TDBGrid *CriaGrade();
    // Shows the window modally over Query: the result is read after OK, the query is
    // closed afterwards; on a failure the window (reused by every caller) is hidden
    // again, the query closed and the failure passed on.
    QVariant MostraPesquisa(const std::function<QVariant()> &Resultado);
    // Opens the search's rows: a single row is taken at once, more start at the first.
    void AbreResultadoPesquisa();
};
