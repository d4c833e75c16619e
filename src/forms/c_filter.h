#pragma once
// The OK/cancel dialog. Both buttons close it, so a modal show ends cancelled; a derived
// dialog that accepts sets the OK result after its own checks.
#include "forms/c_global_form.h"

class TFilter : public TForm {
public:
    explicit TFilter(TComponent *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TBevel *Bevel_Panel;

    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    virtual void FormKeyPress(TObject *Sender, char16_t &Key);
};
