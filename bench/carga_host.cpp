// The host that bench_library_load starts for each load it times: a widget application
// that opens a library by its path, as korva-host's loader does (dlopen, RTLD_NOW, not
// resident), and binds the exports of its first call and its first window. It links
// nothing of the product, so the library's whole load (its dependencies mapped and
// relocated, its start-up) is paid inside dlopen, as in a host that has never seen it.
//
// carga_host ROLE LIBRARY FD, ROLE one of:
//   load        the application made, then the library opened and bound (timed);
//   relocation  the library opened and bound before the application exists (timed): the
//               start-up waits for the application, so this is the load without it;
// then writes its figures to FD.
#include "carga_host.h"
#include "medidas.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Opens the library and binds the two exports; false when either fails.
bool Load(const char *Library, TCargaHost &Run)
{
    const long Faults0 = MinorFaults();
    const long Resident0 = MemoriaAtualKb();
    const double Cpu0 = CpuNow();
    const auto T0 = std::chrono::steady_clock::now();
    void *Handle = dlopen(Library, RTLD_NOW | RTLD_LOCAL);
    const bool Bound = Handle && dlsym(Handle, "DBSync") && dlsym(Handle, "ex_titulo_pagar");
    Run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
    Run.CpuSeconds = CpuNow() - Cpu0;
    Run.Faults = double(MinorFaults() - Faults0);
    Run.ResidentKb = double(MemoriaAtualKb() - Resident0);
    if (!Bound) {
        std::fprintf(stderr, "carga_host: %s\n", Handle ? "export missing" : dlerror());
        return false;
    }
    // The library's start-up makes its global windows (the empty library has none).
    if (void *Window = dlsym(Handle, "F_PesquisaGlobal"))
        Run.WindowsMade = *static_cast<void **>(Window) ? 1 : 0;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const char *Role = argv[1];
    TCargaHost Run;
    bool Ok = false;
    if (std::strcmp(Role, "relocation") == 0) {
        Ok = Load(argv[2], Run);
    } else if (std::strcmp(Role, "load") == 0) {
        static int Argc = 1;
        new QApplication(Argc, argv); // lives until the process leaves
        Ok = Load(argv[2], Run);
    } else {
        return 2;
    }
    rusage U{};
    getrusage(RUSAGE_SELF, &U);
    Run.PeakKb = double(U.ru_maxrss);
    if (Ok && write(std::atoi(argv[3]), &Run, sizeof Run) != sizeof Run)
        Ok = false;
    // Nothing after the figures is measured: leave without the library's shutdown.
    std::fflush(nullptr);
    _exit(Ok ? 0 : 1);
}
