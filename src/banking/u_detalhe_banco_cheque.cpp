/*
 * Small windows that edit the print position of one part of a cheque, straight in the bank row of
 * another window's data source. The base class builds the line and column boxes from two column
 * names given by the derived constructor. The controls start unbound, so Liga has to be called
 * before the window is used. Derived classes with a further control bind it in LigaExtras, which
 * Liga calls last.
 */
#include "banking/u_detalhe_banco_cheque.h"

#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"

// Linha and Coluna are names of columns in the bank row, not positions. Derived classes differ in
// these names, the window name and the caption; the layout is shared.
TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(TComponent *AOwner, const char *Name, const QString &Caption,
                                                 const char *Linha, const char *Coluna)
    : TF_Single_Form(AOwner)
{
    SetName(QString::fromLatin1(Name));
    SetCaption(Caption);
    SetBounds(0, 0, 300, 170);
    Rotulo(this, this, QStringLiteral("Linha"), 16, 48);
    E_Linha = Campo<TcxDBSpinEdit>(this, this, "E_Linha", nullptr, Linha, 80, 44, 70);
    Rotulo(this, this, QStringLiteral("Coluna"), 16, 76);
    E_Coluna = Campo<TcxDBSpinEdit>(this, this, "E_Coluna", nullptr, Coluna, 80, 72, 70);
}

// LigaExtras is called here and not in the constructor, where a virtual call would still reach the
// empty base version and leave the derived control unbound.
void TF_Detalhe_Banco_Cheque::Liga(TDataSource *DS_Banco)
{
    E_Linha->SetDataSource(DS_Banco);
    E_Coluna->SetDataSource(DS_Banco);
    LigaExtras(DS_Banco);
}

void TF_Detalhe_Banco_Cheque::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    // The focus is moved after the base class has shown the form, and just when the box can take
    // it.
    if (E_Linha->CanFocus())
        SetActiveControl(E_Linha);
}

void TF_Detalhe_Banco_Cheque::B_SairClick(TObject *Sender)
{
    // Taking the focus off the current box makes it hand its typed text to the bound field. This
    // has to come before the base handler, or the last value typed could still be sitting in the
    // box.
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(Sender);
}

TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(TComponent *AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Valores", QStringLiteral("Detalhes do Valor..."),
                              "LINHA_VALOR", "COLUNA_VALOR")
{}
// The amount in words takes two lines on the cheque, each with its own pair of columns, hence this
// window and the next one.
TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(TComponent *AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Extenso", QStringLiteral("Detalhes do Extenso 1..."),
                              "LINHA_EXTENSO1", "COLUNA_EXTENSO1")
{}
TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(TComponent *AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Extenso2", QStringLiteral("Detalhes do Extenso 2..."),
                              "LINHA_EXTENSO2", "COLUNA_EXTENSO2")
{}
TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(TComponent *AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Nominal", QStringLiteral("Detalhes do Nominal..."),
                              "LINHA_NOMINAL", "COLUNA_NOMINAL")
{}
TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(TComponent *AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Data", QStringLiteral("Detalhes da Cidade e Data..."),
                              "LINHA_DATA", "COLUNA_DATA")
{}

// The due date also has a text of its own, DESCRICAO_VENCIMENTO, placed in a third row below the
// two boxes.
TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(TComponent *AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Vencimento", QStringLiteral("Detalhes Vencimento"),
                              "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO")
{
    Rotulo(this, this, QStringLiteral("Descrição"), 16, 104);
    E_Descricao = Campo<TDBEdit>(this, this, "E_Descricao", nullptr, "DESCRICAO_VENCIMENTO", 80, 100, 180);
}
// An override of LigaExtras must bind what its constructor added, since the base class knows
// nothing of that control.
void TF_Detalhe_Banco_Cheque_Vencimento::LigaExtras(TDataSource *DS_Banco)
{
    E_Descricao->SetDataSource(DS_Banco);
}

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(TComponent *AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Ano", QStringLiteral("Detalhes do Ano..."), "LINHA_ANO",
                              "COLUNA_ANO")
{
    // The group box starts at 100 and is 60 high, so it ends at 160; the base height of 170 is
    // raised to make room for it.
    SetHeight(200);
    RG_QtdCaracteres =
        Campo<TDBRadioGroup>(this, this, "RG_QtdCaracteres", nullptr, "ANO_QUANTIDADE_CASAS", 16, 100, 250, 60);
    RG_QtdCaracteres->SetCaption(QStringLiteral("Qtd. Caracteres"));
    RG_QtdCaracteres->SetItems({QStringLiteral("4 - AAAA"), QStringLiteral("2 - AA")});
    // The value stored is the number of digits of the year, in the same order as the items: "4"
    // for AAAA and "2" for AA.
    RG_QtdCaracteres->Values = {QStringLiteral("4"), QStringLiteral("2")};
}
void TF_Detalhe_Banco_Cheque_Ano::LigaExtras(TDataSource *DS_Banco)
{
    RG_QtdCaracteres->SetDataSource(DS_Banco);
}
