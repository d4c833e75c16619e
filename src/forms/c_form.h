#pragma once
// The single-record window: an exit button that Esc reaches through Sair1, Enter moving
// to the next field, and the bookkeeping of the window shown last.
#include "forms/c_global_form.h"

class TF_Single_Form : public TF_Global_Form {
public:
    explicit TF_Single_Form(TComponent *AOwner);

    TPopupMenu *PopupMenu3;
    TMenuItem *Sair1;
    TSpeedButton *B_Sair;

    void B_SairClick(TObject *Sender) override;
    virtual void Sair1Click(TObject *Sender);
    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void FormDestroy(TObject *Sender);
    virtual void FormKeyPress(TObject *Sender, char16_t &Key);
};

// The bindings and the handlers both single-record generations share.
void SingleFormCreate();
void SingleFormShow(TForm *Form);
void SingleFormDestroy();
