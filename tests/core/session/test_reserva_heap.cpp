// The start-up's heap room: the allocations that follow it take its pages without a fault
// a page, and it leaves nothing held once it goes.
#include "startup/reserva_heap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/resource.h>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
namespace {
long FaltasDaThread()
{
    rusage U{};
    getrusage(RUSAGE_THREAD, &U);
    return U.ru_minflt;
}

// Bytes of the heap in pieces of Tamanho, each written whole, as a window's widgets take
// it; the faults it took go to Faltas.
std::vector<void *> Rajada(std::size_t Bytes, std::size_t Tamanho, long &Faltas)
{
    std::vector<void *> Blocos;
    Blocos.reserve(Bytes / Tamanho + 1);
    const long Antes = FaltasDaThread();
    for (std::size_t Feito = 0; Feito < Bytes; Feito += Tamanho) {
        auto *P = static_cast<char *>(std::malloc(Tamanho));
        std::memset(P, 0x5a, Tamanho);
        Blocos.push_back(P);
    }
    Faltas = FaltasDaThread() - Antes;
    return Blocos;
}

void Libera(std::vector<void *> &Blocos)
{
    for (void *P : Blocos)
        std::free(P);
    Blocos.clear();
}

// Every page the heap holds free given back to the system, so that a burst meets pages
// not yet mapped wherever it takes them.
void HeapSemFolga()
{
    malloc_trim(0);
}

// Each burst of several sizes with the reserve and without; the figures to stderr, exit
// status 0 when every one holds.
[[noreturn]] void MedeAsRajadas()
{
    constexpr std::size_t kReserva = std::size_t(1) << 20;
    constexpr std::size_t kRajada = kReserva * 3 / 4; // 192 pages
    bool Vale = true;
    for (const std::size_t Tamanho : {48, 200, 1000, 6000}) {
        long Sem = 0, Com = 0;
        // Without the reserve the burst faults its pages in one by one.
        HeapSemFolga();
        std::vector<void *> Blocos = Rajada(kRajada, Tamanho, Sem);
        Libera(Blocos);

        HeapSemFolga();
        std::size_t Mapeados = 0;
        {
            const TReservaHeap Reserva(kReserva);
            Mapeados = Reserva.Mapeados();
            Blocos = Rajada(kRajada, Tamanho, Com);
        }
        Libera(Blocos);

        // Made and gone with nothing taken: the heap no larger than before by more than the
        // slack it keeps at its top.
        HeapSemFolga();
        const std::size_t Antes = mallinfo2().arena;
        {
            const TReservaHeap Reserva(kReserva);
        }
        const std::size_t Depois = mallinfo2().arena;

        const bool Esta = Sem >= 150 && Com <= 40 && Mapeados >= kReserva && Depois <= Antes + (std::size_t(256) << 10);
        std::fprintf(stderr,
                     "%zu bytes a piece: %ld faults without the reserve, %ld with it; %zu mapped; heap %zu -> %zu%s\n",
                     Tamanho, Sem, Com, Mapeados, Antes, Depois, Esta ? "" : " FAILS");
        Vale = Vale && Esta;
    }
    std::fprintf(stderr, Vale ? "all hold\n" : "some fail\n");
    std::fflush(stderr);
    std::_Exit(Vale ? 0 : 1);
}
} // namespace
#endif

// In a process of its own, started afresh: the heap a long test run leaves behind (free room
// in pieces of every size, given back to the system) would take the burst before the
// reserve could.
TEST(ReservaHeap, TheAllocationsThatFollowTakeItsPagesWithoutAFaultEachAndItLeavesNothingHeld)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the reserve is made for the C library's own heap";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(MedeAsRajadas(), ::testing::ExitedWithCode(0), "all hold");
#endif
}
