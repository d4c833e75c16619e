/*
 * Lays out three edits bound to the current row of the data source the caller passes in, with only
 * the payee open to typing.
 */
#include "banking/u_impressao_cheque_modifica_drobana.h"

#include "forms/pesquisa_comum.h"

TF_Impressao_Cheque_Modifica_Drobana::TF_Impressao_Cheque_Modifica_Drobana(TComponent *AOwner, TDataSource *Lista)
    : TF_Detail_Grid(AOwner)
{
    SetName(QStringLiteral("F_Impressao_Cheque_Modifica_Drobana"));
    SetCaption(QStringLiteral("Modificar Cheque"));
    resize(460, 170);
    // Builds one label and edit pair at height y. The label name uses integer division, so y of
    // 50, 80 and 110 gives Label1, Label2 and Label3; a further row needs a y that gives an unused
    // number.
    auto campo = [this, Lista](const QString &nome, const QString &rotulo, const QString &coluna, int y, int w,
                               bool soLeitura, TLabel *&label) {
        label = CriaControle<TLabel>(this, this, QStringLiteral("Label%1").arg(y / 30));
        label->SetCaption(rotulo);
        label->SetBounds(12, y + 3, 70, 16);
        auto *e = CriaControle<TDBEdit>(this, this, nome);
        e->SetBounds(90, y, w, 22);
        e->SetDataSource(Lista);
        e->SetDataField(coluna);
        e->SetReadOnly(soLeitura);
        return e;
    };
    DBEdit1 =
        campo(QStringLiteral("DBEdit1"), QStringLiteral("Nº"), QStringLiteral("DOCUMENTO"), 50, 100, true, Label1);
    DBEdit2 = campo(QStringLiteral("DBEdit2"), QStringLiteral("Valor"), QStringLiteral("VALOR"), 80, 120, true, Label2);
    DBEdit3 =
        campo(QStringLiteral("DBEdit3"), QStringLiteral("Nominal"), QStringLiteral("NOMINAL"), 110, 350, false, Label3);
    DBEdit1->SetTabStop(false);
    DBEdit2->SetTabStop(false);
    FirstTabField = DBEdit3;
}
