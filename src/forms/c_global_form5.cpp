/*
 * Builds the same tool panel through BuildToolPanel and then puts a one-pixel separator into the
 * tool bar.
 */
#include "forms/c_global_form5.h"
#include "platform/ui/fonts.h"
#include "platform/ui/componentes.h"

#include <QFont>

TF_Global_Form5::TF_Global_Form5(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 8));
    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 70, 26);
    // The separator goes inside ToolBar1, so BuildToolPanel must have filled that pointer first.
    Panel_Separator_1 = CriaControle<TPanel>(this, ToolBar1, QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->SetBevelOuter(bvNone);
    Panel_Separator_1->SetColor(clWhite);
    Panel_Separator_1->SetWidth(1);
}
