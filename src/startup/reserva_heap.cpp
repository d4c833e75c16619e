#include "reserva_heap.h"
#include "platform/data/sqlmemory.h"

#include <cstdlib>
#include <vector>

namespace {
// Below the smallest size the heap maps on its own (128 KiB), so each block comes from the
// heap and goes back to it.
constexpr std::size_t kBloco = std::size_t(120) << 10;
} // namespace

TReservaHeap::TReservaHeap(std::size_t Bytes)
{
    std::vector<void *> Blocos;
    Blocos.reserve((Bytes + kBloco - 1) / kBloco);
    for (std::size_t Tomado = 0; Tomado < Bytes; Tomado += kBloco) {
        void *Bloco = std::malloc(kBloco);
        if (!Bloco)
            break;
        sqlmemory::Prefault(Bloco, kBloco);
        FMapeados += kBloco;
        Blocos.push_back(Bloco);
    }
    // Taken last, from the heap's top, so the blocks given back lie below it; as large as a
    // block, since a small one would come from the heap's free lists, anywhere.
    if (!Blocos.empty())
        FGuarda = std::malloc(kBloco);
    for (void *Bloco : Blocos)
        std::free(Bloco);
}

TReservaHeap::~TReservaHeap()
{
    std::free(FGuarda);
}
