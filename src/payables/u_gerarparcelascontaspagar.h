#pragma once
// Gerar Parcelas Contas Pagar: further instalments of the payable title being edited in the
// detail window, each a copy of the stored title with the next instalment number, its own due
// date and value, and the title's cost lines adjusted to that value. All the instalments of
// one run are written by one statement, so a run that fails leaves none behind.
#include "core/numedit.h"
#include "forms/c_form.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

#include "platform/data/dbtables.h"

#include <QDate>
#include <QStringList>

class TF_Titulo_Pagar_Detalhe;

// The parts of a title number an instalment number is made of.
struct TNumeroTitulo {
    QString Prefixo;
    QString Sufixo;
    QString Parcela;
};
// Separators are "-" and "/": prefix before the first, instalment up to the second, suffix
// after it. A number without a separator is the instalment, with an empty prefix.
TNumeroTitulo DecompoeNumeroTitulo(const QString &Numero);
// The number of the first instalment created: the source's instalment plus one, 1 when it
// is not a number.
int PrimeiraParcelaCriada(const TNumeroTitulo &Numero);
// prefix-n, then "/" and the suffix when there is one.
QString NumeroParcela(const TNumeroTitulo &Numero, int Parcela);

enum class TModoVencimento {
    DataFixa,
    DiaFixo,
    ProjecaoDias
};
// The due date of instalment I (1 the first created) from the start date: the start date
// itself; I months later on the fixed day (the last day of a shorter month; without a fixed
// day, the start's day, a month's last day staying the last); or I times Dias days later.
QDate VencimentoParcela(TModoVencimento Modo, const QDate &Inicio, int I, int Dias, int DiaFixo);

class TF_GerarParcelasContasPagar : public TF_Single_Form {
public:
    explicit TF_GerarParcelasContasPagar(TComponent *AOwner);

    TSpeedButton *B_OK;
    TLabel *Label1;
    TEdit *Edit1;
    TLabel *Label4;
    TLabel *Label7;
    TRadioGroup *AdrockRadioGroup1;
    TLabel *Label2;
    TcxDateEdit *cxDateEdit1;
    TNumEdit *edtDiaFixo;
    TEdit *Edit2;
    TRadioGroup *cxRadioGroup1;
    TPanel *Panel2;
    TEdit *EditEmpresaLocal;
    TSpeedButton *B_Local;
    TLabel *Label10;
    TcxDateEdit *cxDateEdit2;

    QString v_numero_titulo;
    double v_new_sequencial = 0;

    void FormShow(TObject *Sender) override;
    void Edit1Exit(TObject *Sender);
    void AdrockRadioGroup1Click(TObject *Sender);
    void cxRadioGroup1Click(TObject *Sender);
    void B_LocalClick(TObject *Sender);
    void EditEmpresaLocalExit(TObject *Sender);
    void B_OKClick(TObject *Sender);
    // The lines of title Fonte for the new title Nova, adjusted to add up to Valor: their
    // statements join the run's block (Sufixo names their values), written with it or not at all.
    void CopiaCustoParcela(double Fonte, double Nova, double Valor, const QString &Sufixo, QStringList &Bloco,
                           TParams &Params);

    // The detail whose title the instalments copy.
    TF_Titulo_Pagar_Detalhe *Detalhe = nullptr;

private:
    TModoVencimento Modo() const;
};
