/*
 * Gives single-record windows an exit button, a popup menu and the globals they share. The form's
 * events go to virtual methods, which call the free functions: creation sets FormularioCriado,
 * showing stores the form's name in NomeFormularioAtivo and destruction clears it.
 */
#include "forms/c_form.h"
#include "platform/ui/componentes.h"

#include "core/u_funcoes_bd.h"

void SingleFormCreate()
{
    // Waiting messages are handled before the flag is set, so code they run still sees its earlier
    // value.
    Application->ProcessMessages();
    FormularioCriado = true;
}

void SingleFormShow(TForm *Form)
{
    // Read on showing, so a name set by a derived constructor after this base's own is the one
    // stored.
    NomeFormularioAtivo = Form->Name();
}

void SingleFormDestroy()
{
    // Any single-record window empties it, also one whose name is not the one held.
    NomeFormularioAtivo.clear();
}

TF_Single_Form::TF_Single_Form(TComponent *AOwner) : TF_Global_Form(AOwner)
{
    SetName(QStringLiteral("F_Single_Form"));
    KeyPreview = true;
    PopupMenu3 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu3"));
    Sair1 = AddMenuItem(this, PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Salir"), ShortCut(VK_ESCAPE));
    B_Sair = AddToolButton(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Cerra la pantalla"));
    B_Sair->SetFontColor(clNavy);
    B_Sair->SetBold(true);
    B_Sair->SetFlat(true);
    SetPopupMenu(PopupMenu3);

    B_Sair->OnClick = [this](TObject *s) { B_SairClick(s); };
    Sair1->OnClick = [this](TObject *s) { Sair1Click(s); };
    OnCreate = [this](TObject *s) { FormCreate(s); };
    OnShow = [this](TObject *s) { FormShow(s); };
    OnDestroy = [this](TObject *s) { FormDestroy(s); };
    OnKeyPress = [this](TObject *s, char16_t &Key) { FormKeyPress(s, Key); };
}

void TF_Single_Form::B_SairClick(TObject *Sender)
{
    // The inherited exit handling runs first, while the window has not yet been told to close.
    TF_Global_Form::B_SairClick(Sender);
    Close();
}

// Through the button, so a derived window's exit handler runs for Esc too.
void TF_Single_Form::Sair1Click(TObject *)
{
    B_Sair->Click();
}
void TF_Single_Form::FormCreate(TObject *)
{
    SingleFormCreate();
}
void TF_Single_Form::FormShow(TObject *)
{
    SingleFormShow(this);
}
void TF_Single_Form::FormDestroy(TObject *)
{
    SingleFormDestroy();
}
void TF_Single_Form::FormKeyPress(TObject *, char16_t &Key)
{
    EnterRule(this, Key, eeGridOnly);
}
