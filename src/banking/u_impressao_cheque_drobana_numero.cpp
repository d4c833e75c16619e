/*
 * Builds a small dialog that takes a whole cheque copy number, starting at 0; confirming sets
 * mrOk, and the figure is then read through Numero().
 */
#include "banking/u_impressao_cheque_drobana_numero.h"

#include "forms/pesquisa_comum.h"

TF_Impressao_Cheque_Drobana_Numero::TF_Impressao_Cheque_Drobana_Numero(TComponent *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Impressao_Cheque_Drobana_Numero"));
    SetCaption(QStringLiteral("Informe o número da cópia cheque..."));
    resize(300, 110);
    Label1 = CriaControle<TLabel>(this, this, QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Cópia"));
    Label1->SetBounds(16, 56, 60, 16);
    AdrockSpinEdit1 = CriaControle<TCurrencyEdit>(this, this, QStringLiteral("AdrockSpinEdit1"));
    AdrockSpinEdit1->DecimalPlaces = 0;
    AdrockSpinEdit1->SetBounds(80, 52, 120, 22);
    AdrockSpinEdit1->SetValue(0);
}

void TF_Impressao_Cheque_Drobana_Numero::B_OKClick(TObject *Sender)
{
    // The base handler runs first, so an exception thrown there skips the mrOk below.
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}
