/*
 * Provides the common window for report parameters, with its toolbar, menu and the guard around
 * the preview and print buttons. The constructor binds the buttons to virtual handlers; FormCreate
 * then takes whatever is bound, keeps it aside and puts Guarded in front of it. Both buttons share
 * one busy flag, so neither report action can start while the other is still running.
 */
#include "forms/c_print_form.h"
#include "platform/ui/componentes.h"

#include "core/u_funcoes_bd.h"
#include "platform/exceptions.h"

TF_Print_Form::TF_Print_Form(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Print_Form"));
    SetCaption(QStringLiteral("Relatorio"));
    KeyPreview = true;
    PrintDialog1 = CriaComponente<TPrintDialog>(this, QStringLiteral("PrintDialog1"));
    PrintDialog1->PageNumbersOption = true;
    PopupMenu1 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Visualiza1 = AddMenuItem(this, PopupMenu1, QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"),
                             ShortCut('L', ssCtrl));
    Imprime1 =
        AddMenuItem(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), ShortCut('P', ssCtrl));
    N1 = AddMenuItem(this, PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"), scNone);
    Sair1 = AddMenuItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), ShortCut(VK_ESCAPE));
    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 87, 26);
    B_Visualiza = AddToolButton(this, ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime = AddToolButton(this, ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprime o relatório"));
    ToolButton7 = CriaControle<TToolButton>(this, ToolBar1, QStringLiteral("ToolButton7"));
    ToolButton7->SetStyle(tbsDivider);
    B_Sair = AddToolButton(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fecha a tela"));
    SetPopupMenu(PopupMenu1);

    B_Visualiza->OnClick = [this](TObject *s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](TObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](TObject *s) { B_SairClick(s); };
    OnCreate = [this](TObject *s) { FormCreate(s); };
    OnShow = [this](TObject *s) { FormShow(s); };
    OnKeyPress = [this](TObject *s, char16_t &Key) { FormKeyPress(s, Key); };
}

// Must run once, after the final handlers are bound. A second run would store the guarded handler
// as the one to call, and the inner pass would find the flag set and abort.
void TF_Print_Form::FormCreate(TObject *)
{
    Application->ProcessMessages();
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](TObject *s) { Guarded(EventoVisualizaFilho, s); };
    B_Imprime->OnClick = [this](TObject *s) { Guarded(EventoImprimeFilho, s); };
    BotaoClicado = false;
}

void TF_Print_Form::Guarded(const TNotifyEvent &Handler, TObject *Sender)
{
    // The focused field's exit processing runs before the report is built.
    SetActiveControl(nullptr);
    // Abort leaves by a silent exception before the release object below exists, so a refused
    // click does not clear the flag of the one still running.
    if (BotaoClicado)
        Abort();
    BotaoClicado = true;
    // The destructor clears the flag even when the handler throws; otherwise both buttons would
    // stay blocked.
    struct Release {
        bool &flag;
        ~Release() { flag = false; }
    } release{BotaoClicado};
    if (Handler)
        Handler(Sender);
}

void TF_Print_Form::FormShow(TObject *)
{
    // Both buttons depend on the same print right, looked up under the form's current name.
    B_Imprime->SetEnabled(VerificaPermissao(QStringLiteral("print"), Name()));
    B_Visualiza->SetEnabled(VerificaPermissao(QStringLiteral("print"), Name()));
}

// Empty here: a derived window overrides these two to produce its report.
void TF_Print_Form::B_VisualizaClick(TObject *) {}
void TF_Print_Form::B_ImprimeClick(TObject *) {}
void TF_Print_Form::B_ConfiguraClick(TObject *)
{
    PrintDialog1->Execute();
}
void TF_Print_Form::B_SairClick(TObject *)
{
    Close();
}
void TF_Print_Form::FormKeyPress(TObject *, char16_t &Key)
{
    EnterRule(this, Key, eeGridOnly);
}
