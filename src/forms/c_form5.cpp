/*
 * Builds a record window that closes through one exit path and steps through its fields with
 * Enter. The constructor creates the button and menu first, then ties the events to virtual
 * handlers, so a descendant changes behaviour by overriding. The create, show and destroy handlers
 * only pass on to shared functions.
 */
#include "forms/c_form5.h"
#include "platform/ui/componentes.h"

TF_Single_Form5::TF_Single_Form5(TComponent *AOwner) : TF_Global_Form5(AOwner)
{
    SetName(QStringLiteral("F_Single_Form5"));
    // Without KeyPreview the form's OnKeyPress would not see Enter before the focused control
    // does.
    KeyPreview = true;
    B_Sair = AddToolButton(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a tela"));
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    PopupMenu3 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu3"));
    Sair1 = AddMenuItem(this, PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Sair"), ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu3);

    B_Sair->OnClick = [this](TObject *s) { B_SairClick(s); };
    Sair1->OnClick = [this](TObject *s) { Sair1Click(s); };
    OnCreate = [this](TObject *s) { FormCreate(s); };
    OnShow = [this](TObject *s) { FormShow(s); };
    OnDestroy = [this](TObject *s) { FormDestroy(s); };
    OnKeyPress = [this](TObject *s, char16_t &Key) { FormKeyPress(s, Key); };
}

void TF_Single_Form5::B_SairClick(TObject *)
{
    Close();
}
void TF_Single_Form5::Sair1Click(TObject *)
{
    // Going through the button makes Esc end in the same B_SairClick as the mouse.
    B_Sair->Click();
}
void TF_Single_Form5::FormCreate(TObject *)
{
    SingleFormCreate();
}
void TF_Single_Form5::FormShow(TObject *)
{
    SingleFormShow(this);
}
void TF_Single_Form5::FormDestroy(TObject *)
{
    SingleFormDestroy();
}
void TF_Single_Form5::FormKeyPress(TObject *, char16_t &Key)
{
    EnterRule(this, Key, eeMemoAndGridSite);
}
