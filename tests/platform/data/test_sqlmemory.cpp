// The column store's memory: arrays of one block's column come from shared chunks and
// large arrays from mappings of their own; neither may hand out memory still in use, lose
// what was written, or fail where the heap would not.
#include "platform/data/dbvalue.h"
#include "platform/data/rowstore.h"
#include "platform/data/sqlmemory.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Every cell of an array holds its owner's number and its index.
void Fill(SqlCells &a, quint64 owner)
{
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = owner << 32 | i;
}
bool Holds(const SqlCells &a, quint64 owner)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != (owner << 32 | i))
            return false;
    return true;
}

TEST(SqlMemory, ColumnArraysGivenBackAndTakenAgainNeverShareMemory)
{
    // More arrays than three chunks hold, given back in a shuffled order and taken again.
    std::vector<std::unique_ptr<SqlCells>> live;
    for (quint64 k = 0; k < 800; ++k) {
        live.push_back(std::make_unique<SqlCells>(SqlRowStore::kBlockRows));
        Fill(*live.back(), k);
    }
    std::mt19937 rnd(7);
    std::shuffle(live.begin(), live.end(), rnd);
    live.resize(300);
    for (size_t k = 0; k < live.size(); ++k)
        Fill(*live[k], k);
    for (quint64 k = 300; k < 1000; ++k) {
        live.push_back(std::make_unique<SqlCells>(SqlRowStore::kBlockRows));
        Fill(*live.back(), k);
    }
    for (size_t k = 0; k < live.size(); ++k)
        ASSERT_TRUE(Holds(*live[k], k)) << k;
    // Growing past one block's size moves the cells to the heap with their values.
    live[5]->resize(size_t(SqlRowStore::kBlockRows) * 3);
    Fill(*live[5], 5);
    EXPECT_TRUE(Holds(*live[5], 5));
    EXPECT_TRUE(Holds(*live[6], 6));
}

TEST(SqlMemory, TextArenasOfWholePagesGivenBackAndTakenAgainNeverShareMemory)
{
    // A block's texts in every size of whole pages up to the largest kept in chunks, and one
    // page past it (the heap), several chunks of the larger ones; some given back, others
    // taken, one grown from size to size: each keeps the bytes its owner wrote.
    using Arena = std::vector<char, SqlArenaAllocator>;
    auto fill = [](Arena &a, size_t owner) {
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = char((owner * 131 + i) % 251);
    };
    auto holds = [](const Arena &a, size_t owner) {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != char((owner * 131 + i) % 251))
                return false;
        return true;
    };
    constexpr size_t page = 4096;
    std::vector<std::unique_ptr<Arena>> live;
    for (size_t k = 0; k < 700; ++k) {
        live.push_back(std::make_unique<Arena>());
        live.back()->reserve(page * (1 + k % (sqlmemory::kArenaMax / page + 1)));
        live.back()->resize(live.back()->capacity());
        fill(*live.back(), k);
    }
    std::mt19937 rnd(11);
    std::shuffle(live.begin(), live.end(), rnd);
    live.resize(300);
    for (size_t k = 0; k < live.size(); ++k)
        fill(*live[k], k);
    for (size_t k = 300; k < 900; ++k) {
        live.push_back(std::make_unique<Arena>(page * (1 + k % 16)));
        fill(*live.back(), k);
    }
    Arena &grown = *live[7];
    for (size_t size = page * 3; size <= sqlmemory::kArenaMax + page; size += page) {
        grown.reserve(size);
        grown.resize(size);
        fill(grown, 7);
    }
    for (size_t k = 0; k < live.size(); ++k)
        ASSERT_TRUE(holds(*live[k], k)) << k;
}

// The kernel's advice flags of the mapping that holds p (VmFlags of /proc/self/smaps), empty
// when the system has no such file.
std::string AdviceOf(const void *p)
{
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &from, &to) == 2)
            inside = at >= from && at < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8) + " ";
    }
    return {};
}

// A block's texts are written page by page: their chunks are not advised for huge pages,
// where the first byte of a small result's texts would map 2 MiB. A block's column, filled
// whole, is.
TEST(SqlMemory, TextArenasAreNotAdvisedForHugePagesAndColumnArraysAre)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer every array comes from the heap (its bounds checked): "
                    "no mapping of the store's to advise";
#endif
    char *text = static_cast<char *>(sqlmemory::AllocateText(size_t(8) << 10));
    text[0] = 1;
    SqlCells column(SqlRowStore::kBlockRows);
    const std::string textFlags = AdviceOf(text), columnFlags = AdviceOf(column.data());
    sqlmemory::FreeText(text, size_t(8) << 10);
    if (textFlags.empty())
        GTEST_SKIP() << "no /proc/self/smaps";
    EXPECT_EQ(textFlags.find(" hg "), std::string::npos) << textFlags;
    EXPECT_NE(columnFlags.find(" hg "), std::string::npos) << columnFlags;
}

TEST(SqlMemory, LargeArraysKeepTheirValuesThroughGrowthAndRelease)
{
    for (int round = 0; round < 3; ++round) {
        std::vector<quint64, SqlAllocator<quint64>> big;
        big.reserve(size_t(1) << 19);                        // 4 MiB
        for (quint64 i = 0; i < (quint64(1) << 20) + 3; ++i) // past the reservation: a new mapping
            big.push_back(i * 3 + quint64(round));
        quint64 wrong = 0;
        for (quint64 i = 0; i < big.size(); ++i)
            wrong += big[i] != i * 3 + quint64(round);
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(SqlMemory, AStoreOfManyBlocksReadsBackEveryCellAfterAReset)
{
    auto pool = std::make_shared<SqlBlockPool>();
    SqlRowStore store(pool);
    for (int round = 0; round < 2; ++round) {
        store.Reset(3);
        for (int r = 0; r < 5000; ++r) {
            store.BeginRow();
            store.SetInt(0, r + round);
            if (r % 3)
                store.SetFloat(1, r * 0.5);
            store.SetText(2, QStringLiteral("linha %1").arg(r / 2));
        }
        int wrong = 0;
        for (quint32 r = 0; r < 5000; ++r) {
            wrong += store.Int(r, 0) != qint64(r) + round;
            wrong += store.IsNull(r, 1) != (r % 3 == 0);
            if (r % 3)
                wrong += store.Float(r, 1) != r * 0.5;
            wrong += store.Text(r, 2) != QStringLiteral("linha %1").arg(r / 2);
        }
        EXPECT_EQ(wrong, 0) << round;
    }
}

TEST(SqlMemory, CellsKeptInHalfTheBytesReadBackExactlyWhateverComesLater)
{
    // Per column a value that no 32-bit cell holds comes in the second block, after values
    // that fit, then values that fit again; each column reads back value for value and type
    // for type, across the change and across a change of the column's kind.
    auto pool = std::make_shared<SqlBlockPool>();
    SqlRowStore store(pool);
    const int n = 4000;
    store.Reset(6);
    std::vector<std::vector<QVariant>> want(6, std::vector<QVariant>(size_t(n)));
    const QString longa(300, u'é');
    for (int r = 0; r < n; ++r) {
        store.BeginRow();
        const bool odd = r == 1500 || r == 3000;
        auto set = [&](int c, const QVariant &v) {
            want[size_t(c)][size_t(r)] = v;
            store.SetVariant(c, v);
        };
        set(0, QVariant(odd ? (qint64(1) << 40) + r : qint64(r % 7 ? -r : r)));
        if (r % 5)
            set(1, dbvalue::DateTimeFromDays(odd ? 46000.25 : 46000.0 + r % 40));
        set(2, odd ? QVariant(longa) : QVariant(QStringLiteral("t%1").arg(r % 9)));
        // Whole numbers, then doubles from the second block (one of them whole).
        set(3, r < 1100 ? QVariant(qint64(r)) : QVariant(r % 2 ? r + 0.5 : double(r)));
        // Whole numbers that become values of mixed kinds in the third block.
        set(4, r == 2100 ? QVariant(QStringLiteral("texto")) : QVariant(qint64(r * 3)));
        set(5, QVariant(QByteArray(odd ? 260 : 3, char('a' + r % 20))));
    }
    int wrong = 0;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < n; ++r) {
            const QVariant got = store.Value(quint32(r), c);
            const QVariant &w = want[size_t(c)][size_t(r)];
            if (got.typeId() != w.typeId() || got != w) {
                if (++wrong < 5)
                    ADD_FAILURE() << "column " << c << " row " << r << ": " << qPrintable(got.toString()) << " vs "
                                  << qPrintable(w.toString());
            }
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(store.Kind(3), SqlCellKind::Number);
    EXPECT_TRUE(store.IsDouble(1200, 3));
    EXPECT_EQ(store.Float(1200, 3), 1200.0);
    EXPECT_FALSE(store.IsDouble(5, 3));
    EXPECT_EQ(store.Kind(4), SqlCellKind::Variant);
}

#if !defined(__SANITIZE_ADDRESS__)
// Of the pages from p on, how many are mapped.
int MappedPages(const char *p, int pages)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    void *start = const_cast<char *>(p - reinterpret_cast<std::uintptr_t>(p) % page);
    std::vector<unsigned char> in(size_t(pages) + 1);
    if (mincore(start, size_t(pages) * page, in.data()) != 0)
        return -1;
    return int(std::count_if(in.begin(), in.begin() + pages, [](unsigned char v) { return v & 1; }));
}

TEST(SqlMemory, ABlockAfterAFullOneHasItsTextsPagesMappedAsItOpens)
{
    // Four texts of 60 bytes a row: a full block holds 240 KiB of them, and the next block's
    // room for as much is mapped in one call as it opens, rather than a page at a time as
    // its texts arrive.
    SqlRowStore store;
    store.Reset(4);
    char text[80];
    const auto put = [&](int r, int c) {
        std::snprintf(text, sizeof text, "%08d-%d-%049d", r, c, r * 7 + c);
        store.SetText(c, text, 60);
    };
    const int block = int(SqlRowStore::kBlockRows);
    for (int r = 0; r < block; ++r) {
        store.BeginRow();
        for (int c = 0; c < 4; ++c)
            put(r, c);
    }
#ifdef __GLIBC__
    malloc_trim(0); // the heap's free pages unmapped, wherever the new room comes from
#endif
    store.BeginRow();
    put(block, 0);
    const char *room = store.Bytes(quint32(block), 0).data();
    // 240 KiB is 60 pages; the last may be shared with what follows the room.
    EXPECT_GE(MappedPages(room, 58), 57);
    for (int c = 1; c < 4; ++c)
        put(block, c);
    for (int r = block + 1; r < 3 * block; ++r) {
        store.BeginRow();
        for (int c = 0; c < 4; ++c)
            put(r, c);
    }
    int wrong = 0;
    for (int r = 0; r < 3 * block; r += 37)
        for (int c = 0; c < 4; ++c) {
            std::snprintf(text, sizeof text, "%08d-%d-%049d", r, c, r * 7 + c);
            wrong += store.Bytes(quint32(r), c) != QByteArrayView(text, 60);
        }
    EXPECT_EQ(wrong, 0);
}
#endif

} // namespace
