#pragma once
// How a window declares its parts: every component named and owned by the window, every
// control also placed on its parent, so a window's constructor reads as its form would.
#include <QString>

class TWinControl;

template <class T, class Owner>
T *CriaComponente(Owner *Dono, const QString &Name)
{
    auto *c = new T(Dono);
    c->SetName(Name);
    return c;
}

// A null parent leaves the control unplaced (menus and tool buttons placed later).
template <class T, class Owner>
T *CriaControle(Owner *Dono, TWinControl *Parent, const QString &Name)
{
    T *c = CriaComponente<T>(Dono, Name);
    if (Parent)
        c->SetParent(Parent);
    return c;
}

template <class T, class Owner>
T *CriaControle(Owner *Dono, TWinControl *Parent, const QString &Name, int Left, int Top, int Width, int Height)
{
    T *c = CriaControle<T>(Dono, Parent, Name);
    c->SetBounds(Left, Top, Width, Height);
    return c;
}
