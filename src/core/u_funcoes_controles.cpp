// Switching a window's controls between viewing and editing.
// The data-aware classes (TDBEdit, TDBMemo, TDBLookupComboBox, TDBComboBox, TDBDateEdit,
// TDBCheckBox, TcxDBDateEdit, TcxDBCalcEdit, TcxDBMemo, TcxDBRadioGroup, TcxDBSpinEdit,
// TcxDBCheckBox) and the grid TcxGrid join these tests as the window platform grows them.
#include "core/u_funcoes_bd.h"

#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

namespace {

bool EhBotao(const TControl *c)
{
    return Is<TButton>(c) || Is<TSpeedButton>(c);
}

void Editavel(TCustomEdit *e, int Modo, bool TabStopSempre)
{
    if (Modo != 0) {
        e->SetEnabled(true);
        e->SetReadOnly(false);
        e->SetTabStop(true);
        e->SetColor(clWhite);
    } else {
        e->SetReadOnly(true);
        e->SetTabStop(TabStopSempre);
        e->SetColor(clMenu);
    }
}

void EditavelCx(TcxCustomEdit *e, int Modo)
{
    if (Modo != 0) {
        e->SetEnabled(true);
        e->Properties.SetReadOnly(false);
        e->SetTabStop(true);
        e->Style.SetColor(clWhite);
    } else {
        e->Properties.SetReadOnly(true);
        e->SetTabStop(false);
        e->Style.SetColor(clMenu);
    }
}

} // namespace

void HabilitaControles(TWinControl *Container, bool Habilita)
{
    for (int i = 0; i < Container->ControlCount(); ++i) {
        TControl *c = Container->Controls(i);
        if (auto *w = dynamic_cast<TWinControl *>(c); w && w->ControlCount() > 0)
            HabilitaControles(w, Habilita);
        if (auto *e = dynamic_cast<TEdit *>(c))
            e->SetReadOnly(!Habilita);
        else if (Is<TCustomEdit>(c) || EhBotao(c) || Is<TCustomRadioGroup>(c) || Is<TcxCustomRadioGroup>(c)
                 || Is<TCheckBox>(c) || Is<TcxCustomCheckBox>(c) || Is<TcxCustomDateEdit>(c)
                 || Is<TcxCustomSpinEdit>(c))
            c->SetEnabled(Habilita);
    }
}

void HabilitaCampos(TWinControl *Container, int Modo)
{
    for (int i = 0; i < Container->ControlCount(); ++i) {
        TControl *c = Container->Controls(i);
        if (auto *w = dynamic_cast<TWinControl *>(c); w && w->ControlCount() > 1) {
            HabilitaCampos(w, Modo);
            continue;
        }
        if (Is<TCustomEdit>(c) || Is<TcxCustomDateEdit>(c))
            HabilitaCampo(c, Modo);
        else if (EhBotao(c) || Is<TCustomRadioGroup>(c) || Is<TcxRadioGroup>(c) || Is<TCheckBox>(c))
            c->SetEnabled(Modo == 1);
    }
}

void HabilitaCampo(TControl *Controle, int Modo)
{
    // Exact classes only: a descendant keeps the state its window gave it.
    if (IsExactly<TEdit>(Controle))
        Editavel(static_cast<TEdit *>(Controle), Modo, false);
    else if (IsExactly<TMemo>(Controle))
        Editavel(static_cast<TMemo *>(Controle), Modo, true);
    else if (IsExactly<TcxDateEdit>(Controle))
        EditavelCx(static_cast<TcxDateEdit *>(Controle), Modo);
}

void HabilitaCampoEdicao(TControl *Controle, bool Habilita)
{
    HabilitaCampo(Controle, Habilita ? 1 : 0);
}
