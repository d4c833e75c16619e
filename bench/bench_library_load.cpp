// The library's load, two ways, each run in a fresh process.
//
// The whole load as a widget host pays it: carga_host (a widget application with its own
// main window up, built as korva-host is, with the data layer linked and its database
// session open, and again linking nothing of the product, with its window up and bare)
// opens libkorvafin.so as korva-host's loader does and binds the exports of its first call
// and its first window; the dlopen maps and relocates the library and what of its
// dependencies the host lacks and runs its start-up (contracts registered, the global
// windows and the data module made). The floor is the same host opening an empty library
// with the same two exports; the load without its start-up is the same opening before the
// application exists (the start-up then waits for it), so the start-up's share is the
// difference.
//
// The registration alone, against the least a registry can do: every registration step of
// every module read once and kept in a list made large enough beforehand. Registration
// happens once per process, so each run goes in a fresh process (this program started
// again) that reports its time, its registrations and its memory through a pipe; the floor
// runs the same way. Prints the time against the floor, the heap bytes each registration
// leaves held (what the registries and their log keep), the page faults, and the growth of
// resident memory split into anonymous memory and file pages: the latter are the library's
// own code, constant tables and texts (and Qt's) mapped on first touch, shared pages that
// no registration holds.
#include "carga_host.h"
#include "medidas.h"

#include "platform/soap/soapregistrationlog.h"
#include "services/registra_contratos_servico.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct TChildRun {
    double Seconds = -1;
    double CpuSeconds = 0; // the child's own processor time over the work
    double Registrations = 0;
    double PeakKb = 0;    // growth of the resident peak over the work
    double HeldBytes = 0; // heap in use after the work less before it
    double Faults = 0;    // page faults the work took (first touches of pages)
    double AnonKb = 0;    // growth of resident anonymous memory (heap, stack)
    double FileKb = 0;    // growth of resident file pages (the library's code, tables, texts)
};

// Resident anonymous and file-backed memory now, in KiB.
void ResidentSplitKb(long &Anon, long &File)
{
    Anon = File = 0;
    if (FILE *F = std::fopen("/proc/self/status", "r")) {
        char Line[256];
        while (std::fgets(Line, sizeof Line, F)) {
            if (std::strncmp(Line, "RssAnon:", 8) == 0)
                Anon = std::strtol(Line + 8, nullptr, 10);
            else if (std::strncmp(Line, "RssFile:", 8) == 0)
                File = std::strtol(Line + 8, nullptr, 10);
        }
        std::fclose(F);
    }
}

// Measures Work in this process (a fresh image of the bench) and writes the figures to Fd,
// then Count (off the clock) for what it registered or kept.
int MeasureHere(void (*Work)(), long (*Count)(), int Fd)
{
    RecomecaPicoMemoria();
    const long Before = MemoriaAtualKb();
    long Anon0, File0, Anon1, File1;
    ResidentSplitKb(Anon0, File0);
    const long long HeapBefore = HeapEmUsoBytes();
    const long Faults0 = MinorFaults();
    const double Cpu0 = CpuNow();
    const auto T0 = std::chrono::steady_clock::now();
    Work();
    TChildRun Child;
    Child.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
    Child.CpuSeconds = CpuNow() - Cpu0;
    Child.Faults = double(MinorFaults() - Faults0);
    ResidentSplitKb(Anon1, File1);
    Child.AnonKb = double(Anon1 - Anon0);
    Child.FileKb = double(File1 - File0);
    Child.HeldBytes = double(HeapEmUsoBytes() - HeapBefore);
    Child.PeakKb = double(PicoDesdeRecomecoKb() - Before);
    Child.Registrations = double(Count());
    return write(Fd, &Child, sizeof Child) == sizeof Child ? 0 : 1;
}

const char ChildFlag[] = "--load-child=";

// Starts Program with Args and, last, the descriptor of a pipe, and reads Size bytes of
// figures from that pipe; false when the process failed. Wall: its start to its figures.
bool RunFresh(const char *Program, std::vector<std::string> Args, void *Figures, size_t Size, double *Wall = nullptr)
{
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return false;
    Args.push_back(std::to_string(Pipe[1]));
    std::vector<char *> Argv;
    Argv.reserve(Args.size() + 1);
    for (std::string &A : Args)
        Argv.push_back(A.data());
    Argv.push_back(nullptr);
    const auto T0 = std::chrono::steady_clock::now();
    const pid_t Pid = fork();
    if (Pid == 0) {
        close(Pipe[0]);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        execv(Program, Argv.data());
        _exit(127);
    }
    close(Pipe[1]);
    bool Ok = read(Pipe[0], Figures, Size) == ssize_t(Size);
    if (Wall)
        *Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
    close(Pipe[0]);
    int Status = 0;
    waitpid(Pid, &Status, 0);
    return Ok && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// Runs one role ("load" or "floor") in a fresh image of this program, as a host that has
// just loaded the library: a forked copy would share this process's written pages, and
// its first writes to them would be copies the library's load never makes.
TChildRun InChild(const char *Role)
{
    TChildRun Run;
    if (!RunFresh("/proc/self/exe", {"bench_library_load", std::string(ChildFlag) + Role}, &Run, sizeof Run))
        Run.Seconds = -1;
    return Run;
}

// A step as the floor keeps it: where it points and how long its texts are.
struct TKeptStep {
    const TSoapRegStep *Step;
    size_t TextLength;
};

size_t Length(const char16_t *S)
{
    return S ? std::char_traits<char16_t>::length(S) : 0;
}

std::vector<TKeptStep> Kept;

void Floor()
{
    const QList<std::span<const TSoapRegTable>> Modules = TabelasRegistroServico();
    size_t Steps = 0;
    for (const auto &Tables : Modules)
        for (const TSoapRegTable &T : Tables)
            Steps += size_t(T.Count);
    Kept.reserve(Steps);
    for (const auto &Tables : Modules)
        for (const TSoapRegTable &T : Tables)
            for (int I = 0; I < T.Count; ++I) {
                const TSoapRegStep &S = T.Steps[I];
                Kept.push_back({&S, Length(S.A) + Length(S.B) + Length(S.C)});
            }
    benchmark::DoNotOptimize(Kept.data());
}

long KeptSteps()
{
    return long(Kept.size());
}

// Each step of a table makes one call on a registry, and each call one log entry.
long LoggedRegistrations()
{
    return long(SoapRegistrationLog().Entries().size());
}

// Raw bytes of all the modules' steps: the step records and their UTF-16 texts.
double RawBytesPerStep()
{
    double Bytes = 0, Steps = 0;
    for (const auto &Tables : TabelasRegistroServico())
        for (const TSoapRegTable &T : Tables)
            for (int I = 0; I < T.Count; ++I) {
                const TSoapRegStep &S = T.Steps[I];
                Bytes += double(sizeof S) + 2.0 * double(Length(S.A) + Length(S.B) + Length(S.C));
                ++Steps;
            }
    return Steps ? Bytes / Steps : 0;
}

void BM_RegistraContratosServico(benchmark::State &State)
{
    std::vector<double> Load, FloorWall, LoadCpu, FloorCpu;
    double PeakKb = 0, FloorPeakKb = 0, Registrations = 0, Held = 0, FloorHeld = 0;
    double Faults = 0, FloorFaults = 0, AnonKb = 0, FileKb = 0;
    for (auto _ : State) {
        const TChildRun F = InChild("floor");
        const TChildRun L = InChild("load");
        if (F.Seconds < 0 || L.Seconds < 0) {
            State.SkipWithError("child process failed");
            return;
        }
        if (F.Registrations != L.Registrations) {
            State.SkipWithError("the floor kept another number of steps than the load registered");
            return;
        }
        State.SetIterationTime(L.Seconds);
        Load.push_back(L.Seconds);
        FloorWall.push_back(F.Seconds);
        LoadCpu.push_back(L.CpuSeconds);
        FloorCpu.push_back(F.CpuSeconds);
        PeakKb = std::max(PeakKb, L.PeakKb);
        FloorPeakKb = std::max(FloorPeakKb, F.PeakKb);
        Held = std::max(Held, L.HeldBytes);
        FloorHeld = std::max(FloorHeld, F.HeldBytes);
        AnonKb = std::max(AnonKb, L.AnonKb);
        FileKb = std::max(FileKb, L.FileKb);
        Faults += L.Faults;
        FloorFaults += F.Faults;
        Registrations = L.Registrations;
    }
    if (Load.empty() || Registrations <= 0)
        return;
    const double Runs = double(Load.size());
    const double PerReg = 1.0 / Registrations;
    State.counters["registrations"] = Registrations;
    State.counters["floor_us"] = 1e6 * Mediana(FloorWall);
    State.counters["x_floor"] = Mediana(Load) / Mediana(FloorWall);
    State.counters["cpu_ms"] = 1e3 * Mediana(LoadCpu);
    State.counters["floor_cpu_us"] = 1e6 * Mediana(FloorCpu);
    State.counters["faults"] = Faults / Runs;
    State.counters["floor_faults"] = FloorFaults / Runs;
    State.counters["held_B/reg"] = Held * PerReg;
    State.counters["floor_held_B/reg"] = FloorHeld * PerReg;
    State.counters["anon_B/reg"] = AnonKb * 1024.0 * PerReg;
    State.counters["file_B/reg"] = FileKb * 1024.0 * PerReg;
    State.counters["peak_B/reg"] = PeakKb * 1024.0 * PerReg;
    State.counters["floor_peak_B/reg"] = FloorPeakKb * 1024.0 * PerReg;
    State.counters["raw_B/reg"] = RawBytesPerStep();
    // The memory a registration holds is the heap the registries keep for it; the rest of
    // the resident growth is file pages of the library and of Qt mapped on first touch,
    // shared with every process that maps them and not held by any registration.
    std::printf("\nLoad of %.0f registrations, %.0f runs in fresh processes (median; the floor beside it):\n"
                "  wall %.2f ms (floor %.2f ms, %.1fx), cpu %.2f ms (floor %.2f ms)\n"
                "  heap held %.0f B per registration (floor %.0f B) (target: within 1024 B)\n"
                "  resident growth %.0f B per registration: %.0f B anonymous (heap and stack), %.0f B file pages"
                " of the library and Qt mapped on first touch (floor's peak %.0f B); %.0f page faults"
                " (floor %.0f)\n",
                Registrations, Runs, 1e3 * Mediana(Load), 1e3 * Mediana(FloorWall), Mediana(Load) / Mediana(FloorWall),
                1e3 * Mediana(LoadCpu), 1e3 * Mediana(FloorCpu), Held * PerReg, FloorHeld * PerReg,
                PeakKb * 1024.0 * PerReg, AnonKb * 1024.0 * PerReg, FileKb * 1024.0 * PerReg,
                FloorPeakKb * 1024.0 * PerReg, Faults / Runs, FloorFaults / Runs);
    std::fflush(stdout);
}
BENCHMARK(BM_RegistraContratosServico)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

// One load in a fresh host; Seconds < 0 when it failed. Wall is the parent's time from the
// start of the process to its figures, the host's own start included.
TCargaHost InHost(const char *Host, const char *Role, const char *Library, double &Wall)
{
    TCargaHost Run;
    if (!RunFresh(Host, {"carga_host", Role, Library}, &Run, sizeof Run, &Wall))
        Run.Seconds = -1;
    return Run;
}
void BM_CargaHostJanelas(benchmark::State &State)
{
    struct TSide {
        const char *Host, *Role, *Library;
        bool Made; // the library's windows must exist after the load
        std::vector<double> Load, Cpu, Process;
        double Faults = 0, ResidentKb = 0, PeakKb = 0;
    };
    // The headline host is korva-host as it opens its finance module: its main window up
    // and its database session open through the data layer, which it links (the session it
    // hands over is one of the layer's connections). Beside it, a widget application that
    // links nothing of the product, whose load of the library also maps and relocates the
    // data layer and its dependencies; with its window up and bare, where the library's
    // windows meet Qt's text stack first (the font database and the first font engine)
    // and pay its one-time load.
    const char *Sessao = KORVA_CARGA_HOST_SESSAO, *Nada = KORVA_CARGA_HOST;
    TSide Floor{Sessao, "window", KORVA_BIBLIOTECA_VAZIA, false, {}, {}, {}};
    TSide Load{Sessao, "window", KORVA_BIBLIOTECA, true, {}, {}, {}};
    TSide Relocation{Sessao, "relocation", KORVA_BIBLIOTECA, false, {}, {}, {}};
    TSide AloneFloor{Nada, "window", KORVA_BIBLIOTECA_VAZIA, false, {}, {}, {}};
    TSide Alone{Nada, "window", KORVA_BIBLIOTECA, true, {}, {}, {}};
    TSide AloneRelocation{Nada, "relocation", KORVA_BIBLIOTECA, false, {}, {}, {}};
    TSide BareFloor{Nada, "load", KORVA_BIBLIOTECA_VAZIA, false, {}, {}, {}};
    TSide Bare{Nada, "load", KORVA_BIBLIOTECA, true, {}, {}, {}};
    TSide *Order[] = {&Floor, &Load, &Relocation, &AloneFloor, &Alone, &AloneRelocation, &BareFloor, &Bare};
    constexpr int Sides = int(std::size(Order));
    int Round = 0;
    for (auto _ : State) {
        // The order turns every round, so no side always runs after the same one.
        for (int I = 0; I < Sides; ++I) {
            TSide &Side = *Order[(Round + I) % Sides];
            double Wall = 0;
            const TCargaHost Run = InHost(Side.Host, Side.Role, Side.Library, Wall);
            if (Run.Seconds < 0) {
                State.SkipWithError("the host could not load the library");
                return;
            }
            if (Side.Made && Run.WindowsMade != 1) {
                State.SkipWithError("the library's start-up made no windows inside the load");
                return;
            }
            if (&Side == &Load)
                State.SetIterationTime(Run.Seconds);
            Side.Load.push_back(Run.Seconds);
            Side.Cpu.push_back(Run.CpuSeconds);
            Side.Process.push_back(Wall);
            Side.Faults += Run.Faults;
            Side.ResidentKb = std::max(Side.ResidentKb, Run.ResidentKb);
            Side.PeakKb = std::max(Side.PeakKb, Run.PeakKb);
        }
        ++Round;
    }
    if (Load.Load.empty())
        return;
    const double Runs = double(Load.Load.size());
    const double Whole = Mediana(Load.Load), Base = Mediana(Floor.Load), Without = Mediana(Relocation.Load);
    const double AloneWhole = Mediana(Alone.Load), AloneWithout = Mediana(AloneRelocation.Load);
    const double BareWhole = Mediana(Bare.Load);
    State.counters["floor_ms"] = 1e3 * Base;
    State.counters["without_startup_ms"] = 1e3 * Without;
    State.counters["startup_ms"] = 1e3 * (Whole - Without);
    State.counters["alone_ms"] = 1e3 * AloneWhole;
    State.counters["alone_startup_ms"] = 1e3 * (AloneWhole - AloneWithout);
    State.counters["bare_ms"] = 1e3 * BareWhole;
    State.counters["bare_startup_ms"] = 1e3 * (BareWhole - AloneWithout);
    State.counters["cpu_ms"] = 1e3 * Mediana(Load.Cpu);
    State.counters["process_ms"] = 1e3 * Mediana(Load.Process);
    State.counters["floor_process_ms"] = 1e3 * Mediana(Floor.Process);
    State.counters["faults"] = Load.Faults / Runs;
    State.counters["peak_MiB"] = Load.PeakKb / 1024.0;
    std::printf(
        "\nWhole load in a widget host, %.0f runs of each side in fresh processes, alternated (median):\n"
        "  korva-host's way (main window up, its database session open through the data layer): dlopen to the first"
        " window's export bound %.2f ms (floor %.2f ms: an empty library), cpu %.2f ms (target: within 20 ms)\n"
        "    of which the start-up %.2f ms (the load without it %.2f ms, cpu %.2f ms) (target: within 5 ms)\n"
        "    the host's process to that point %.2f ms (floor %.2f ms)\n"
        "    %.0f page faults (floor %.0f), resident growth %.1f MiB (floor %.1f MiB), peak %.1f MiB (floor %.1f MiB)\n"
        "  a host that links nothing of the product, main window up: %.2f ms (floor %.2f ms), of which the start-up"
        " %.2f ms, the load without it %.2f ms (the data layer and its dependencies mapped too); %.0f page faults\n"
        "  the same host bare (nothing shown yet): %.2f ms (floor %.2f ms), of which the start-up %.2f ms, Qt's text"
        " stack's first load included; %.0f page faults\n",
        Runs, 1e3 * Whole, 1e3 * Base, 1e3 * Mediana(Load.Cpu), 1e3 * (Whole - Without), 1e3 * Without,
        1e3 * Mediana(Relocation.Cpu), 1e3 * Mediana(Load.Process), 1e3 * Mediana(Floor.Process), Load.Faults / Runs,
        Floor.Faults / Runs, Load.ResidentKb / 1024.0, Floor.ResidentKb / 1024.0, Load.PeakKb / 1024.0,
        Floor.PeakKb / 1024.0, 1e3 * AloneWhole, 1e3 * Mediana(AloneFloor.Load), 1e3 * (AloneWhole - AloneWithout),
        1e3 * AloneWithout, Alone.Faults / Runs, 1e3 * BareWhole, 1e3 * Mediana(BareFloor.Load),
        1e3 * (BareWhole - AloneWithout), Bare.Faults / Runs);
    std::fflush(stdout);
}
BENCHMARK(BM_CargaHostJanelas)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

// A second call, as a repeated initialization would make it: must cost nothing.
void BM_RegistraContratosServicoAgain(benchmark::State &State)
{
    RegistraContratosServico();
    for (auto _ : State)
        RegistraContratosServico();
}
BENCHMARK(BM_RegistraContratosServicoAgain);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strncmp(argv[1], ChildFlag, sizeof ChildFlag - 1) == 0) {
        const std::string Role = argv[1] + sizeof ChildFlag - 1;
        const int Fd = std::atoi(argv[2]);
        if (Role == "load")
            return MeasureHere(&RegistraContratosServico, &LoggedRegistrations, Fd);
        if (Role == "floor")
            return MeasureHere(&Floor, &KeptSteps, Fd);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
