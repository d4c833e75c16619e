/*
 * Declares a modal window around a report viewer, entered through Execute. The constructor creates
 * the controls and connects their events to the virtual handlers below, and those handlers mostly
 * forward to ppViewer1. FExecuted is the one piece of state the form adds: it is cleared on show
 * and set by the first entry into the page box.
 */
#pragma once
// The library's report viewer window: the report's pages with navigation, a page box,
// zoom and print.
#include "core/numedit.h"
#include "platform/reports/ppviewer.h"
#include "platform/reports/quickrep.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"


class TF_Preview : public TForm {
public:
    explicit TF_Preview(TComponent *AOwner);

    // Gives the report to the viewer and shows the window modally.
    void Execute(TQuickRep *Report);

    // The form is the owner of the controls, including those placed inside panels; these pointers
    // are for access and must not be deleted separately.
    TppViewer *ppViewer1;
    TPanel *Panel1;
    TLabel *Label1;
    TLabel *L_Status;
    TToolBar *ToolBar1;
    TToolButton *B_Imprime;
    TToolButton *ToolButton7;
    TToolButton *B_Sair;
    TPanel *Panel4;
    TPanel *Panel2;
    TSpeedButton *SpeedButton3;
    TSpeedButton *SpeedButton4;
    TSpeedButton *SpeedButton5;
    TSpeedButton *SpeedButton6;
    TNumEdit *NumEdit1;
    TLabel *Label2;
    TPanel *Panel3;
    TLabel *Label3;
    TPopupMenu *PopupMenu1;
    TMenuItem *Imprime1;
    TMenuItem *N1;
    TMenuItem *Irparapgina1;
    TMenuItem *Zoom1;
    TMenuItem *N3;
    TMenuItem *Sair1;
    TComboBox *AdrockComboBox1;

    // The connected events call these methods virtually, so an override in a derived form takes
    // effect without touching the connections.
    virtual void FormShow(TObject *Sender);
    virtual void SpeedButton3Click(TObject *Sender);
    virtual void SpeedButton4Click(TObject *Sender);
    virtual void SpeedButton5Click(TObject *Sender);
    virtual void SpeedButton6Click(TObject *Sender);
    virtual void B_ImprimeClick(TObject *Sender);
    virtual void B_SairClick(TObject *Sender);
    virtual void SpeedButton1Click(TObject *Sender);
    virtual void SpeedButton2Click(TObject *Sender);
    virtual void Imprime1Click(TObject *Sender);
    virtual void Sair1Click(TObject *Sender);
    virtual void Irparapgina1Click(TObject *Sender);
    virtual void Zoom1Click(TObject *Sender);
    virtual void ppViewer1PageChange(TObject *Sender);
    virtual void ppViewer1StatusChange(TObject *Sender);
    virtual void NumEdit1Enter(TObject *Sender);
    virtual void NumEdit1Exit(TObject *Sender);
    virtual void NumEdit1KeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void AdrockComboBox1Change(TObject *Sender);

    // False again after each show, until the page box has been entered and the refresh has
    // finished.
    bool Executed() const { return FExecuted; }

private:
    bool FExecuted = false; // the report was produced for the page box since the show
};

extern TF_Preview *F_Preview;
