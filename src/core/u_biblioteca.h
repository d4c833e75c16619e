#pragma once
// The library's life: the load routine and shutdown (made above the core, in startup/), the
// session hand-over, and the show routine of the window exports.
#include "platform/ui/forms.h"

#include <QDateTime>
#include <QString>
#include <functional>

class SqlConnection;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// The look-up windows created at load and freed at LibExit, reused by every look-up.
extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;

// The library's start-up and shutdown, made by startup/u_inicio_biblioteca.cpp (the one
// unit above both the core and the base windows).
// Runs once when the library is loaded (as soon as the application object exists):
// the service contracts register first, then the six global objects are created and the
// short date format becomes "dd/mm/yyyy".
void InicializaBiblioteca();
bool BibliotecaInicializada();
// The body of the export LibExit.
void FinalizaBiblioteca();

// The host's "*BDE*" rows of korva.korva_session as name=value lines, in n_value order,
// each followed by a line break; the rows are deleted (not committed).
void ParametrosSessaoBDE(QString &Parametros);

// The body of the export DBSync once the library has started.
void SincronizaSessao(SqlConnection *Handle);

// The workstation's clock as MostraFormulario reads it; tests may set another.
std::function<QDateTime()> &RelogioLocal();

// Shows a window made by a window export. The server's clock is read first in both
// cases. Modeless: shown and left alone. Modal: shown when the server's and the
// workstation's clocks are at most 0.125 day apart (else a warning and no show), then
// freed and LimpaGlobal called.
void MostraFormulario(TForm *Form, bool Modal, const std::function<void()> &LimpaGlobal);

// A window export: the window is created with the application as owner and put in its
// global before its creation handlers run; a failure while it is made (already shown to
// the user) frees the window, clears the global again and is not shown.
template <class T>
void ExportaJanela(T *&Global, bool Modal)
{
    T *form = new T(Application);
    Global = form;
    try {
        form->AfterConstruction();
    } catch (...) {
        Global = nullptr;
        form->Free();
        throw;
    }
    MostraFormulario(form, Modal, [&Global] { Global = nullptr; });
}
