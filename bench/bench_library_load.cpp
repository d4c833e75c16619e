// Time of registering every service contract, as the library's load does once.
// Registration happens once per process, so each iteration runs it in a fresh
// child (fork) that reports its own registration time through a pipe.
#include "services/registra_contratos_servico.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs Work in a child process; answers the seconds the child measured.
template <class F>
double InChild(F Work)
{
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return -1;
    const pid_t Pid = fork();
    if (Pid == 0) {
        close(Pipe[0]);
        const auto T0 = std::chrono::steady_clock::now();
        Work();
        const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
        const ssize_t N = write(Pipe[1], &Seconds, sizeof Seconds);
        _exit(N == sizeof Seconds ? 0 : 1);
    }
    close(Pipe[1]);
    double Seconds = -1;
    if (read(Pipe[0], &Seconds, sizeof Seconds) != sizeof Seconds)
        Seconds = -1;
    close(Pipe[0]);
    int Status = 0;
    waitpid(Pid, &Status, 0);
    return Seconds;
}

void BM_RegistraContratosServico(benchmark::State &State)
{
    for (auto _ : State) {
        const double Seconds = InChild([] { RegistraContratosServico(); });
        if (Seconds < 0) {
            State.SkipWithError("child process failed");
            break;
        }
        State.SetIterationTime(Seconds);
    }
}
BENCHMARK(BM_RegistraContratosServico)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
