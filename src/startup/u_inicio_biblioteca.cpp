// The library's start-up and shutdown (declared in core/u_biblioteca.h) and the exports that
// start and end it: the one unit that knows both the core and the base windows, which it
// creates at load and frees at LibExit.
#include "core/u_biblioteca.h"
#include "core/u_datamodule_library.h"
#include "core/u_erro.h"
#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global2.h"
#include "forms/c_pesquisa_global5.h"
#include "forms/c_pesquisa_global5_report.h"
#include "korvafin/exports.h"
#include "platform/data/formatsettings.h"
#include "reserva_heap.h"
#if __has_include("services/registra_contratos_servico.h")
#include "services/registra_contratos_servico.h"
#define KORVA_TEM_CONTRATOS_SERVICO 1
#endif

#include <QApplication>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

bool g_inicializada = false;

bool JanelasPossiveis()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void AoCriarAplicacao()
{
    InicializaBiblioteca();
}

// The library is loaded either into a running host (dlopen after the application
// object exists) or together with a program that makes its application object later
// (the test programs): then the load routine runs as that object is made.
__attribute__((constructor)) void AoCarregarBiblioteca()
{
    if (QCoreApplication::instance())
        InicializaBiblioteca();
    else
        qAddPreRoutine(AoCriarAplicacao);
}

template <class T>
void Libera(T *&Global)
{
    T *obj = Global;
    Global = nullptr;
    if (obj)
        obj->Free();
}

} // namespace

bool BibliotecaInicializada()
{
    return g_inicializada;
}

void InicializaBiblioteca()
{
    if (g_inicializada)
        return;
    g_inicializada = true;
    // What the start-up takes of the heap, measured: the contracts' registration about
    // 380 KiB, the five windows 650 KiB to 1 MiB (the more where the host has shown no text).
    const bool Janelas = JanelasPossiveis();
    const TReservaHeap Reserva((Janelas ? 1408 : 448) << 10);
#ifdef KORVA_TEM_CONTRATOS_SERVICO
    RegistraContratosServico();
#endif
    // The grids and editors are our own widgets: nothing to start up for them.
    // Windows need a widget application; a console-only host gets the data module alone.
    if (Janelas) {
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        F_PesquisaGlobal5Report = CreateForm<TF_PesquisaGlobal5Report>(Application);
        F_Erro = CreateForm<TF_Erro>(Application);
    }
    DataModule_Library = new TDataModule_Library(Application);
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void FinalizaBiblioteca()
{
    Application->OnException = nullptr;
    Libera(F_PesquisaGlobal);
    Libera(F_PesquisaGlobal2);
    Libera(F_PesquisaGlobal5);
    Libera(F_PesquisaGlobal5Report);
    Libera(F_Erro);
    Libera(DataModule_Library);
#ifdef KORVA_TEM_CONTRATOS_SERVICO
    FinalizaContratosServico();
#endif
    g_inicializada = false;
}

KORVAFIN_EXPORT void DBSync(std::int32_t, SqlConnection *Handle, std::int32_t)
{
    // The library stays mapped for the whole process (Qt keeps registrations that point
    // into it), so a host that loads it again after LibExit finds it ended: start it again.
    if (!g_inicializada)
        InicializaBiblioteca();
    SincronizaSessao(Handle);
}

KORVAFIN_EXPORT void LibExit()
{
    FinalizaBiblioteca();
}
