// Time of registering every service contract, as the library's load does once, beside
// the floor of the same work: every registration step of every module read once and
// kept in a list made large enough beforehand, which is the least a registry can do.
// Registration happens once per process, so each run goes in a fresh child (fork) that
// reports its time, its registrations and its memory through a pipe; the floor's child
// is forked from the same process the same way. Prints the ratio to the floor, the heap
// bytes each registration leaves held (what the registries and their log keep) and the
// peak growth of resident memory, beside the raw bytes of its step. The resident peak
// also counts the library's own file pages (code, constant tables and their texts) that
// the first touch maps into the child, whose file mappings start unpopulated after the
// fork: shared pages of the library, not memory that a registration holds.
#include "medidas.h"

#include "platform/soap/soapregistrationlog.h"
#include "services/registra_contratos_servico.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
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
};

double CpuNow()
{
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return double(T.tv_sec) + 1e-9 * double(T.tv_nsec);
}

// Runs Work in a child process, then Count (off the clock) for what it registered or kept.
TChildRun InChild(void (*Work)(), long (*Count)())
{
    TChildRun Run;
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return Run;
    const pid_t Pid = fork();
    if (Pid == 0) {
        close(Pipe[0]);
        RecomecaPicoMemoria();
        const long Before = MemoriaAtualKb();
        const long long HeapBefore = HeapEmUsoBytes();
        const double Cpu0 = CpuNow();
        const auto T0 = std::chrono::steady_clock::now();
        Work();
        TChildRun Child;
        Child.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
        Child.CpuSeconds = CpuNow() - Cpu0;
        Child.HeldBytes = double(HeapEmUsoBytes() - HeapBefore);
        Child.Registrations = double(Count());
        Child.PeakKb = double(PicoDesdeRecomecoKb() - Before);
        const ssize_t N = write(Pipe[1], &Child, sizeof Child);
        _exit(N == sizeof Child ? 0 : 1);
    }
    close(Pipe[1]);
    if (read(Pipe[0], &Run, sizeof Run) != sizeof Run)
        Run.Seconds = -1;
    close(Pipe[0]);
    int Status = 0;
    waitpid(Pid, &Status, 0);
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
    double LoadSeconds = 0, FloorSeconds = 0, PeakKb = 0, FloorPeakKb = 0, Registrations = 0;
    double LoadCpu = 0, FloorCpu = 0, Held = 0, FloorHeld = 0;
    for (auto _ : State) {
        const TChildRun F = InChild(&Floor, &KeptSteps);
        const TChildRun L = InChild(&RegistraContratosServico, &LoggedRegistrations);
        if (F.Seconds < 0 || L.Seconds < 0) {
            State.SkipWithError("child process failed");
            return;
        }
        if (F.Registrations != L.Registrations) {
            State.SkipWithError("the floor kept another number of steps than the load registered");
            return;
        }
        State.SetIterationTime(L.Seconds);
        LoadSeconds += L.Seconds;
        FloorSeconds += F.Seconds;
        LoadCpu += L.CpuSeconds;
        FloorCpu += F.CpuSeconds;
        PeakKb = std::max(PeakKb, L.PeakKb);
        FloorPeakKb = std::max(FloorPeakKb, F.PeakKb);
        Held = std::max(Held, L.HeldBytes);
        FloorHeld = std::max(FloorHeld, F.HeldBytes);
        Registrations = L.Registrations;
    }
    State.counters["registrations"] = Registrations;
    State.counters["floor_us"] = 1e6 * FloorSeconds / double(State.iterations());
    State.counters["x_floor"] = FloorSeconds > 0 ? LoadSeconds / FloorSeconds : 0;
    State.counters["cpu_ms"] = 1e3 * LoadCpu / double(State.iterations());
    State.counters["floor_cpu_us"] = 1e6 * FloorCpu / double(State.iterations());
    State.counters["held_B/reg"] = Registrations ? Held / Registrations : 0;
    State.counters["floor_held_B/reg"] = Registrations ? FloorHeld / Registrations : 0;
    State.counters["peak_B/reg"] = Registrations ? PeakKb * 1024.0 / Registrations : 0;
    State.counters["floor_peak_B/reg"] = Registrations ? FloorPeakKb * 1024.0 / Registrations : 0;
    State.counters["raw_B/reg"] = RawBytesPerStep();
}
BENCHMARK(BM_RegistraContratosServico)->UseManualTime()->Unit(benchmark::kMillisecond);

// A second call, as a repeated initialization would make it: must cost nothing.
void BM_RegistraContratosServicoAgain(benchmark::State &State)
{
    RegistraContratosServico();
    for (auto _ : State)
        RegistraContratosServico();
}
BENCHMARK(BM_RegistraContratosServicoAgain);

} // namespace

BENCHMARK_MAIN();
