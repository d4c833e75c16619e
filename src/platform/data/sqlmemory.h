#pragma once
#include <cstddef>

// Memory of the column store and of the data sets' record arrays. Filling a large result
// is dominated by the first touch of its pages, so an array of one block's column (8 KiB,
// or 4 or 2 KiB of narrow cells) comes from chunks of 2 MiB, and an array of 2 MiB or more is
// mapped on its own, both aligned and advised for huge pages (the kernel backs them when it can; otherwise they are
// plain pages, as from the heap). Any other size comes from the heap.
namespace sqlmemory {
// Sizes in whole 4 KiB pages up to this (a block's texts) come from chunks as well, their
// pages mapped as they are written.
constexpr size_t kArenaMax = size_t(64) << 10;
void *Allocate(size_t bytes);
void Free(void *p, size_t bytes) noexcept;
// A block's texts: whole pages up to kArenaMax from chunks of their own, not populated here
// (a block's texts are often a few pages; the store maps the room it knows will be filled);
// any other size as Allocate gives it.
void *AllocateText(size_t bytes);
void FreeText(void *p, size_t bytes) noexcept;
// Maps the whole pages of [p, p + bytes) in one call, ahead of writing them (a hint: where the
// system cannot, they are faulted in as they are written).
void Prefault(void *p, size_t bytes) noexcept;
} // namespace sqlmemory

template <class T>
struct SqlAllocator {
    using value_type = T;
    SqlAllocator() = default;
    template <class U>
    SqlAllocator(const SqlAllocator<U> &) // NOLINT(google-explicit-constructor)
    {}
    T *allocate(size_t n) { return static_cast<T *>(sqlmemory::Allocate(n * sizeof(T))); }
    void deallocate(T *p, size_t n) noexcept { sqlmemory::Free(p, n * sizeof(T)); }
    friend bool operator==(const SqlAllocator &, const SqlAllocator &) { return true; }
};
