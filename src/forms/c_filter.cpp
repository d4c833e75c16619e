/*
 * Builds the base dialog in code, a tool bar with two buttons that both just close the window, and
 * passes key presses to the shared Enter handling.
 */
#include "forms/c_filter.h"

TFilter::TFilter(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("Filter"));
    SetCaption(QStringLiteral("Filter"));
    KeyPreview = true;
    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 67, 25);
    ToolBar1->ShowHint = true;
    B_OK = AddToolButton(this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = AddToolButton(this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    // The lambdas call virtual methods, so an override in a derived dialog runs without being
    // wired again.
    B_OK->OnClick = [this](TObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TObject *s) { B_CancelaClick(s); };
    OnKeyPress = [this](TObject *s, char16_t &Key) { FormKeyPress(s, Key); };
}

void TFilter::B_OKClick(TObject *)
{
    Close();
}
void TFilter::B_CancelaClick(TObject *)
{
    Close();
}
void TFilter::FormKeyPress(TObject *, char16_t &Key)
{
    EnterRule(this, Key, eeMemo);
}
