#pragma once
// Heap room for a burst of allocations, its pages mapped in one call ahead of them.
#include <cstddef>

// Each page the heap hands out for the first time is mapped by a fault of its own as it is
// first written; mapping a run of pages in one call costs a fraction of that a page (on a
// virtual machine a tenth). The reserve takes blocks from the heap's top, maps their pages,
// and gives them back behind a guard block: they stay free inside the heap, not returned to
// the system as its top would be, for the allocations that follow to take. The guard goes
// with the reserve, and whatever of the room was not taken then goes back with the top.
// Where a block comes from elsewhere than the top (the heap had room free), it is mapped all
// the same; it goes back where it was.
class TReservaHeap {
public:
    explicit TReservaHeap(std::size_t Bytes);
    ~TReservaHeap();
    TReservaHeap(const TReservaHeap &) = delete;
    TReservaHeap &operator=(const TReservaHeap &) = delete;
    // The room's bytes, its pages mapped ahead where the system can.
    std::size_t Mapeados() const { return FMapeados; }

private:
    void *FGuarda = nullptr;
    std::size_t FMapeados = 0;
};
