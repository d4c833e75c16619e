#pragma once
// The seven small windows that place a part of the cheque (value, the two amount-in-words
// lines, payee, city and date, due date, year) on the current bank row: line and column
// of the form, and for the year and the due date a setting of their own.
#include "forms/c_form.h"

class TDataSource;
class TDBEdit;
class TDBRadioGroup;
class TcxDBSpinEdit;

class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
public:
    TcxDBSpinEdit *E_Linha;
    TcxDBSpinEdit *E_Coluna;

    // The bank detail window's data source; the fields are bound to it.
    void Liga(TDataSource *DS_Banco);
    void FormShow(TObject *Sender) override;
    // The typed value is stored before the window closes.
    void B_SairClick(TObject *Sender) override;

protected:
    TF_Detalhe_Banco_Cheque(TComponent *AOwner, const char *Name, const QString &Caption, const char *Linha,
                            const char *Coluna);
    virtual void LigaExtras(TDataSource *) {}
};

class TF_Detalhe_Banco_Cheque_Valores : public TF_Detalhe_Banco_Cheque {
public:
    explicit TF_Detalhe_Banco_Cheque_Valores(TComponent *AOwner);
};
class TF_Detalhe_Banco_Cheque_Extenso : public TF_Detalhe_Banco_Cheque {
public:
    explicit TF_Detalhe_Banco_Cheque_Extenso(TComponent *AOwner);
};
class TF_Detalhe_Banco_Cheque_Extenso2 : public TF_Detalhe_Banco_Cheque {
public:
    explicit TF_Detalhe_Banco_Cheque_Extenso2(TComponent *AOwner);
};
class TF_Detalhe_Banco_Cheque_Nominal : public TF_Detalhe_Banco_Cheque {
public:
    explicit TF_Detalhe_Banco_Cheque_Nominal(TComponent *AOwner);
};
class TF_Detalhe_Banco_Cheque_Data : public TF_Detalhe_Banco_Cheque {
public:
    explicit TF_Detalhe_Banco_Cheque_Data(TComponent *AOwner);
};
class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Detalhe_Banco_Cheque {
public:
    explicit TF_Detalhe_Banco_Cheque_Vencimento(TComponent *AOwner);
    TDBEdit *E_Descricao;

protected:
    void LigaExtras(TDataSource *DS_Banco) override;
};
class TF_Detalhe_Banco_Cheque_Ano : public TF_Detalhe_Banco_Cheque {
public:
    explicit TF_Detalhe_Banco_Cheque_Ano(TComponent *AOwner);
    TDBRadioGroup *RG_QtdCaracteres;

protected:
    void LigaExtras(TDataSource *DS_Banco) override;
};
