#pragma once
// The second-generation single-record window: Esc through Sair1 to B_Sair, Enter moving
// on except in grids, memos and the suite's grid site.
#include "forms/c_form.h"
#include "forms/c_global_form5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(TComponent *AOwner);

    TSpeedButton *B_Sair;
    TPopupMenu *PopupMenu3;
    TMenuItem *Sair1;

    virtual void B_SairClick(TObject *Sender);
    virtual void Sair1Click(TObject *Sender);
    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void FormDestroy(TObject *Sender);
    virtual void FormKeyPress(TObject *Sender, char16_t &Key);
};
