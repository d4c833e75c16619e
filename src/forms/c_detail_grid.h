#pragma once
// OK/cancel window over the current record of any data set: insert ('N'), change ('A')
// or consultation ('C'). OK posts through the data set's own update mechanism.
#include "forms/c_global_form.h"

class TDataSet;

class TF_Detail_Grid : public TForm {
public:
    explicit TF_Detail_Grid(TComponent *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TBevel *Bevel_Panel;

    char operation = 0;
    TWinControl *FirstTabField = nullptr;

    void NovoRegistro(TDataSet *CurrentTable);
    void AlteraRegistro(TDataSet *CurrentTable);
    void ConsultaRegistro(TDataSet *CurrentTable);

    virtual void FormActivate(TObject *Sender);
    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    virtual void FormClose(TObject *Sender, TCloseAction &Action);
    virtual void FormKeyPress(TObject *Sender, char16_t &Key);

private:
    void Abre(char Operation, TDataSet *CurrentTable);
    void FocusFirstField();
    TDataSet *MainTable = nullptr;
    TWinControl *ObjectField = nullptr;
    QString ObjectFieldClass;
    bool press_ok = false;
    // 'N' and 'C' prepare once per show: a second activation (after a message box)
    // would start another record or disable the controls again.
    bool FPrepared = false;
};
