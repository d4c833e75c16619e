#pragma once
// Adds cheques of the window's account to its list: unprinted ones, or printed ones of
// a period for printing again.
#include "forms/c_form.h"
#include "platform/data/dbtables.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

class TF_Impressao_Cheque_Drobana;

class TF_Impressao_Cheque_Adiciona_Drobana : public TF_Single_Form {
public:
    TF_Impressao_Cheque_Adiciona_Drobana(TComponent *AOwner, TF_Impressao_Cheque_Drobana *Janela);

    TRadioGroup *RadioGroup1;
    TDateEdit *DateEdit1;
    TDateEdit *DateEdit2;
    TSpeedButton *b_executa;
    TSpeedButton *b_cancela;
    TDBGrid *DBGrid1;
    TQuery *Q_Movimento;
    TDataSource *DS_Movimento;

    virtual void RadioGroup1Click(TObject *Sender);
    virtual void b_executaClick(TObject *Sender);
    void B_SairClick(TObject *Sender) override; // "&OK": adds the current row
    virtual void b_cancelaClick(TObject *Sender);

private:
    void Consulta();
    TF_Impressao_Cheque_Drobana *FJanela;
    bool FConsultou = false;
};
