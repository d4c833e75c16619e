/*
 * Lays out the toolbar window and supplies the helpers that other windows call to build the same
 * panel, buttons and menu items. The helpers take the form as an argument instead of being
 * members, so windows that do not descend from this class can use them too. EnterRule is the
 * shared keyboard rule, called from a form's key-press handler.
 */
#include "forms/c_global_form.h"
#include "platform/ui/fonts.h"
#include "platform/ui/componentes.h"

#include "platform/ui/dbgrids.h"

#include <QFont>

// The pointers are references: the caller's own members are filled in here, so they must not be
// used before this call. The panel comes first because the strip, tool bar and bevel are placed
// inside it.
void BuildToolPanel(TForm *Form, TPanel *&Panel_ToolBar, TPanel *&Panel_TopToolBar, TToolBar *&ToolBar1,
                    TBevel *&Bevel_Panel, int ButtonWidth, int ButtonHeight)
{
    Panel_ToolBar = CriaControle<TPanel>(Form, Form, QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->SetBevelOuter(bvNone);
    Panel_ToolBar->SetColor(clWhite);
    Panel_ToolBar->SetHeight(37);
    Panel_ToolBar->SetAlign(alTop);

    Panel_TopToolBar = CriaControle<TPanel>(Form, Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->SetBevelOuter(bvNone);
    Panel_TopToolBar->SetColor(clWhite);
    Panel_TopToolBar->SetHeight(5);
    Panel_TopToolBar->SetAlign(alTop);

    ToolBar1 = CriaControle<TToolBar>(Form, Panel_ToolBar, QStringLiteral("ToolBar1"));
    ToolBar1->SetColor(clWhite);
    ToolBar1->ButtonWidth = ButtonWidth;
    ToolBar1->ButtonHeight = ButtonHeight;
    ToolBar1->SetAlign(alClient);

    Bevel_Panel = CriaControle<TBevel>(Form, Panel_ToolBar, QStringLiteral("Bevel_Panel"));
    Bevel_Panel->SetShape(bsBottomLine);
    Bevel_Panel->SetHeight(2);
    Bevel_Panel->SetAlign(alBottom);
}

TSpeedButton *AddToolButton(TForm *Form, TToolBar *Bar, const QString &Name, const QString &Caption,
                            const QString &Hint)
{
    auto *b = CriaControle<TSpeedButton>(Form, Bar, Name);
    b->SetCaption(Caption);
    b->SetHint(Hint);
    b->ShowHint = true;
    return b;
}

TMenuItem *AddMenuItem(TForm *Form, TPopupMenu *Menu, const QString &Name, const QString &Caption, TShortCut Key)
{
    auto *m = CriaComponente<TMenuItem>(Form, Name);
    m->SetCaption(Caption);
    m->SetShortCut(Key);
    Menu->Items()->Add(m);
    return m;
}

void EnterRule(TForm *Form, char16_t &Key, TEnterExempt Exempt)
{
    if (Key != 13)
        return;
    TWinControl *active = Form->ActiveControl();
    if (auto *grid = dynamic_cast<TCustomDBGrid *>(active)) {
        // The step wraps at the end: with 5 columns, index 4 gives next = 5, which is not below 5,
        // so column 0 is selected.
        const int count = grid->ColumnCount();
        const int next = grid->SelectedIndex() + 1;
        grid->SetSelectedIndex(next < count ? next : 0);
        return;
    }
    if (Exempt != eeGridOnly && Is<TCustomMemo>(active))
        return;
    if (Exempt == eeMemoAndGridSite && Is<TcxGridSite>(active))
        return;
    // Clearing the key keeps the control being left from handling the Enter as well.
    Key = 0;
    Form->Perform(WM_NEXTDLGCTL, 0, 0);
}

TF_Global_Form::TF_Global_Form(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Global_Form"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 8));
    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 70, 26);
}

void TF_Global_Form::B_SairClick(TObject *)
{
    Close();
}
