#include "sqlmemory.h"
#include <sys/mman.h>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace {
constexpr size_t kHuge = size_t(2) << 20;   // one huge page, the unit of the mappings
constexpr size_t kSlot = size_t(8) << 10;   // a block's column: 1024 cells of 8 bytes
constexpr size_t kSlot32 = size_t(4) << 10; // or of 4 bytes
constexpr size_t kSlot16 = size_t(2) << 10; // or of 2 bytes

// A mapping of whole huge pages aligned to one, advised for huge pages when `huge`; null
// when the system refuses the mapping (the caller then takes the heap).
char *MapHuge(size_t bytes, bool huge = true)
{
    void *raw = mmap(nullptr, bytes + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    char *const start = static_cast<char *>(raw);
    const size_t lead = (kHuge - reinterpret_cast<std::uintptr_t>(raw) % kHuge) % kHuge;
    if (lead)
        munmap(start, lead);
    char *p = start + lead;
    if (const size_t tail = kHuge - lead)
        munmap(p + bytes, tail);
    if (huge)
        madvise(p, bytes, MADV_HUGEPAGE); // advice only: without it the pages are plain ones
    return p;
}

// Chunks of 2 MiB cut into slots of one size. A slot never used is taken from the chunk's
// untouched end, so a chunk's pages are first touched by the cells written into them.
class SlotChunks {
public:
    // populate: a new chunk's pages are mapped at once (its slots are filled whole, as a
    // block's cells are); else as they are written, and not advised for huge pages: the
    // first byte written would map 2 MiB (a small result's texts, the first block's texts
    // at each size they grow through).
    SlotChunks(size_t slot, bool populate) : slot_(slot), perChunk_(kHuge / slot), populate_(populate) {}
    void *Take()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_.empty()) {
            char *base = MapHuge(kHuge, populate_);
            if (!base)
                return nullptr;
            // Its slots are handed out in order, so the chunk is filled at once: the kernel
            // maps its pages in one call, some twice as fast as a fault per page (advice
            // only: a kernel without it faults them in as they are written).
            if (populate_)
                madvise(base, kHuge, MADV_POPULATE_WRITE);
            auto c = std::make_unique<Chunk>();
            c->base = base;
            open_.push_back(c.get());
            chunks_.emplace(reinterpret_cast<std::uintptr_t>(base), std::move(c));
        }
        Chunk &c = *open_.back();
        void *p;
        if (c.free) {
            p = c.free;
            c.free = *static_cast<void **>(p);
        } else {
            p = c.base + c.untouched++ * slot_;
        }
        if (++c.used == perChunk_)
            open_.pop_back();
        return p;
    }
    // False when p is no slot of a chunk.
    bool Give(void *p) noexcept
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = chunks_.find(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(kHuge - 1));
        if (it == chunks_.end())
            return false;
        Chunk *c = it->second.get();
        if (c->used == perChunk_)
            open_.push_back(c);
        *static_cast<void **>(p) = c->free;
        c->free = p;
        if (--c->used == 0 && open_.size() > 1) {
            // An empty chunk goes back to the system unless it is the only one with room.
            open_.erase(std::find(open_.begin(), open_.end(), c));
            munmap(c->base, kHuge);
            chunks_.erase(it);
        }
        return true;
    }

private:
    struct Chunk {
        char *base = nullptr;
        size_t untouched = 0, used = 0;
        void *free = nullptr; // slots given back, linked through their first bytes
    };
    const size_t slot_, perChunk_;
    const bool populate_;
    std::mutex mutex_;
    std::unordered_map<std::uintptr_t, std::unique_ptr<Chunk>> chunks_;
    std::vector<Chunk *> open_; // chunks with a free slot
};

// Never destroyed: stores may outlive static destruction. Null for other sizes.
SlotChunks *Slots(size_t bytes)
{
    static SlotChunks *const slots = new SlotChunks(kSlot, true);
    static SlotChunks *const slots32 = new SlotChunks(kSlot32, true);
    static SlotChunks *const slots16 = new SlotChunks(kSlot16, true);
    return bytes == kSlot ? slots : bytes == kSlot32 ? slots32 : bytes == kSlot16 ? slots16 : nullptr;
}

// Every whole number of pages up to kArenaMax, the sizes the store gives a block's texts:
// from the heap, the texts of block after block would keep moving its top, and SQLite's
// short-lived allocations of each statement would then keep meeting pages the heap has just
// been given or has just given back. Apart from the columns' slots, so that a small result's
// texts do not open a chunk whose pages are all mapped at once.
SlotChunks *TextSlots(size_t bytes)
{
    if (bytes == 0 || bytes % kSlot32 || bytes > sqlmemory::kArenaMax)
        return nullptr;
    constexpr size_t kinds = sqlmemory::kArenaMax / kSlot32;
    static SlotChunks *const *const arenas = [] {
        auto **a = new SlotChunks *[kinds];
        for (size_t i = 0; i < kinds; ++i)
            a[i] = new SlotChunks((i + 1) * kSlot32, false);
        return a;
    }();
    return arenas[bytes / kSlot32 - 1];
}

struct BigMappings {
    std::mutex mutex;
    std::unordered_set<void *> maps;
};
BigMappings &Bigs()
{
    static BigMappings *bigs = new BigMappings;
    return *bigs;
}

size_t RoundHuge(size_t bytes)
{
    return (bytes + kHuge - 1) & ~(kHuge - 1);
}
} // namespace

// Under AddressSanitizer every array comes from the heap, so its bounds stay checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMappings = false;
#else
constexpr bool kMappings = true;
#endif

void *sqlmemory::Allocate(size_t bytes)
{
    if constexpr (!kMappings)
        return ::operator new(bytes);
    if (SlotChunks *slots = Slots(bytes)) {
        if (void *p = slots->Take())
            return p;
    } else if (bytes >= kHuge) {
        if (char *p = MapHuge(RoundHuge(bytes))) {
            BigMappings &b = Bigs();
            std::lock_guard<std::mutex> lock(b.mutex);
            b.maps.insert(p);
            return p;
        }
    }
    return ::operator new(bytes);
}

void sqlmemory::Free(void *p, size_t bytes) noexcept
{
    if (!p)
        return;
    if constexpr (!kMappings) {
        ::operator delete(p);
        return;
    }
    if (SlotChunks *slots = Slots(bytes); slots && slots->Give(p))
        return;
    if (bytes >= kHuge) {
        BigMappings &b = Bigs();
        std::lock_guard<std::mutex> lock(b.mutex);
        if (b.maps.erase(p)) {
            munmap(p, RoundHuge(bytes));
            return;
        }
    }
    ::operator delete(p);
}

void *sqlmemory::AllocateText(size_t bytes)
{
    if constexpr (kMappings)
        if (SlotChunks *slots = TextSlots(bytes))
            if (void *p = slots->Take())
                return p;
    return Allocate(bytes);
}

void sqlmemory::FreeText(void *p, size_t bytes) noexcept
{
    if constexpr (kMappings)
        if (SlotChunks *slots = TextSlots(bytes); p && slots && slots->Give(p))
            return;
    Free(p, bytes);
}

void sqlmemory::Prefault(void *p, size_t bytes) noexcept
{
    constexpr std::uintptr_t page = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (end > first)
        madvise(static_cast<char *>(p) + (first - start), end - first, MADV_POPULATE_WRITE);
}
