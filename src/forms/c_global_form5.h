#pragma once
// The second generation of the toolbar window: the same tool panel with a thin white
// separator in the tool bar.
#include "forms/c_global_form.h"

class TF_Global_Form5 : public TForm {
public:
    explicit TF_Global_Form5(TComponent *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TPanel *Panel_Separator_1;
    TBevel *Bevel_Panel;
};
