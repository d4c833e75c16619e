#pragma once
// The toolbar window every library window starts from: a white tool panel across the
// top with a row of speed buttons, and the keyboard rules the windows share.
#include "platform/ui/comctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

class TF_Global_Form : public TForm {
public:
    explicit TF_Global_Form(TComponent *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;

    virtual void B_SairClick(TObject *Sender);
};

// Classes that keep the Enter key for themselves, beside the data-aware grid.
enum TEnterExempt {
    eeGridOnly,
    eeMemo,
    eeMemoAndGridSite
};

// Enter on the window: in a data-aware grid the next column (wrapping, key kept); in an
// exempt control nothing; elsewhere the key is swallowed and the focus moves on.
void EnterRule(TForm *Form, char16_t &Key, TEnterExempt Exempt);

// The tool panel with its strip, tool bar and bottom line, as the base windows lay it out.
void BuildToolPanel(TForm *Form, TPanel *&Panel_ToolBar, TPanel *&Panel_TopToolBar, TToolBar *&ToolBar1,
                    TBevel *&Bevel_Panel, int ButtonWidth, int ButtonHeight);
TSpeedButton *AddToolButton(TForm *Form, TToolBar *Bar, const QString &Name, const QString &Caption,
                            const QString &Hint);
TMenuItem *AddMenuItem(TForm *Form, TPopupMenu *Menu, const QString &Name, const QString &Caption, TShortCut Key);
