// Switching a window's controls between viewing and editing.
#include "core/u_funcoes_bd.h"

#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

namespace {

bool EhBotao(const TControl *c)
{
    return Is<TButton>(c) || Is<TSpeedButton>(c);
}

template <class T>
void Editavel(T *e, int Modo, bool TabStopSempre)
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
        else if (auto *d = dynamic_cast<TDBEdit *>(c))
            d->SetReadOnly(!Habilita);
        else if (Is<TCustomEdit>(c) || EhBotao(c) || Is<TCustomRadioGroup>(c) || Is<TcxRadioGroup>(c) ||
                 Is<TcxDBRadioGroup>(c) || Is<TCheckBox>(c) || Is<TDBCheckBox>(c) || Is<TcxDBCheckBox>(c) ||
                 Is<TcxDateEdit>(c) || Is<TcxDBDateEdit>(c) || Is<TDBLookupComboBox>(c) || Is<TcxGrid>(c) ||
                 Is<TcxDBSpinEdit>(c))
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
        if (Is<TCustomEdit>(c) || Is<TcxDateEdit>(c) || Is<TcxDBDateEdit>(c) || Is<TDBLookupComboBox>(c) ||
            Is<TcxDBCalcEdit>(c) || Is<TDBComboBox>(c))
            HabilitaCampo(c, Modo);
        else if (EhBotao(c) || Is<TCustomRadioGroup>(c) || Is<TcxRadioGroup>(c) || Is<TCheckBox>(c) ||
                 Is<TDBCheckBox>(c))
            c->SetEnabled(Modo == 1);
        else if (auto *r = dynamic_cast<TcxDBRadioGroup *>(c))
            r->Properties.SetReadOnly(Modo == 0);
    }
}

void HabilitaCampo(TControl *Controle, int Modo)
{
    // Exact classes only: a descendant keeps the state its window gave it.
    if (IsExactly<TEdit>(Controle))
        Editavel(static_cast<TEdit *>(Controle), Modo, false);
    else if (IsExactly<TDBEdit>(Controle))
        Editavel(static_cast<TDBEdit *>(Controle), Modo, false);
    else if (IsExactly<TMemo>(Controle))
        Editavel(static_cast<TMemo *>(Controle), Modo, true);
    else if (IsExactly<TDBMemo>(Controle))
        Editavel(static_cast<TDBMemo *>(Controle), Modo, true);
    else if (IsExactly<TcxDateEdit>(Controle))
        EditavelCx(static_cast<TcxDateEdit *>(Controle), Modo);
    else if (IsExactly<TcxDBDateEdit>(Controle))
        EditavelCx(static_cast<TcxDBDateEdit *>(Controle), Modo);
    else if (IsExactly<TcxDBCalcEdit>(Controle))
        EditavelCx(static_cast<TcxDBCalcEdit *>(Controle), Modo);
    else if (IsExactly<TDBLookupComboBox>(Controle))
        Editavel(static_cast<TDBLookupComboBox *>(Controle), Modo, false);
    else if (IsExactly<TDBDateEdit>(Controle))
        Editavel(static_cast<TDBDateEdit *>(Controle), Modo, false);
    else if (IsExactly<TDBComboBox>(Controle))
        Editavel(static_cast<TDBComboBox *>(Controle), Modo, false);
    else if (IsExactly<TcxDBMemo>(Controle)) {
        // Enabled state and tab stop stay as the window set them.
        auto *m = static_cast<TcxDBMemo *>(Controle);
        m->Properties.SetReadOnly(Modo == 0);
        m->Style.SetColor(Modo != 0 ? clWhite : clMenu);
    }
}

void HabilitaCampoEdicao(TControl *Controle, bool Habilita)
{
    HabilitaCampo(Controle, Habilita ? 1 : 0);
}
