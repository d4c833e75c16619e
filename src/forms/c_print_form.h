#pragma once
// The print-parameter window: preview and print buttons whose derived handlers are
// kept from running twice at once, and the print right asked on show.
#include "forms/c_global_form.h"

class TF_Print_Form : public TForm {
public:
    explicit TF_Print_Form(TComponent *AOwner);

    TPrintDialog *PrintDialog1;
    TPopupMenu *PopupMenu1;
    TMenuItem *Visualiza1;
    TMenuItem *Imprime1;
    TMenuItem *N1;
    TMenuItem *Sair1;
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_Visualiza;
    TSpeedButton *B_Imprime;
    TToolButton *ToolButton7;
    TSpeedButton *B_Sair;
    TBevel *Bevel_Panel;

    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void B_VisualizaClick(TObject *Sender);
    virtual void B_ImprimeClick(TObject *Sender);
    virtual void B_ConfiguraClick(TObject *Sender);
    virtual void B_SairClick(TObject *Sender);
    virtual void FormKeyPress(TObject *Sender, char16_t &Key);

private:
    void Guarded(const TNotifyEvent &Handler, TObject *Sender);
    bool BotaoClicado = false;
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;
};
