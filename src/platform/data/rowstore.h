#pragma once
// The rows of a result as typed columns in blocks of 1024 rows: whole numbers, doubles,
// dates as day numbers (days since 1899-12-30, as the database keeps them), texts and
// blob bytes in an arena of the block, a null bit per cell. A QVariant exists only when
// a caller asks for one. Blocks come from the session's pool and go back to it when the
// store is cleared, so the next open of the same session writes into pages it already has.
#include "sqlmemory.h"
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVector>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

enum class SqlCellKind : quint8 {
    None, // no value seen yet: every cell is null
    Int,
    Float,
    Days,
    Text,
    Bytes,
    Number, // whole numbers and doubles mixed (NUMBER columns): the block says which, or a bit per cell
    Variant // the column's values are of more than one kind
};

// The arena's bytes are grown by the size of a text copied in right after, so growing
// leaves them as they are: zeroing them first cost a memset call per text.
struct SqlArenaAllocator : SqlAllocator<char> {
    template <class U>
    struct rebind {
        using other = SqlArenaAllocator;
    };
    static char *allocate(size_t n) { return static_cast<char *>(sqlmemory::AllocateText(n)); }
    static void deallocate(char *p, size_t n) noexcept { sqlmemory::FreeText(p, n); }
    static void construct(char *p) noexcept { ::new (static_cast<void *>(p)) char; }
    static void construct(char *p, char v) noexcept { ::new (static_cast<void *>(p)) char(v); }
};

// A block's texts and blob bytes, grown by the store at the end: the bytes of a text are
// room taken and then copied into, with one check of the room in the common case.
class SqlArena {
public:
    SqlArena() = default;
    ~SqlArena()
    {
        if (data_)
            SqlArenaAllocator::deallocate(data_, capacity_);
    }
    SqlArena(const SqlArena &) = delete;
    SqlArena &operator=(const SqlArena &) = delete;
    char *data() { return data_; }
    const char *data() const { return data_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    // Room for this many bytes in all; what is there is kept.
    void reserve(size_t bytes);
    // `bytes` more at the end, to be written; the room must be there (Room).
    char *Extend(size_t bytes)
    {
        char *p = data_ + size_;
        size_ += bytes;
        return p;
    }
    bool Room(size_t bytes) const { return capacity_ - size_ >= bytes; }

private:
    char *data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
};

using SqlCells = std::vector<quint64, SqlAllocator<quint64>>;
using SqlCells32 = std::vector<quint32, SqlAllocator<quint32>>;
using SqlCells16 = std::vector<quint16, SqlAllocator<quint16>>;

struct SqlBlock {
    // Column by column: a column's cells exist up to its last value in the block (or all
    // of them, in a block after a full one), so a column that is null in every row of the
    // block costs nothing. A text's cell is
    // offset << 32 | length.
    std::vector<SqlCells> cells;
    // A column of whole numbers, whole days, amounts or texts whose values fit in 32 bits
    // keeps them here instead, at half the bytes (a text: offset << 8 | length, under 16 MiB
    // of arena and 256 bytes; a double: in hundredths, when that many hundredths give the
    // same double back, as amounts of money do); the first value that does not fit moves
    // the block's column to cells.
    std::vector<SqlCells32> cells32;
    // A column of whole numbers or whole days whose values lie within 32767 of the block's
    // first one (ids, dates of a few years) keeps the difference from it in 16 bits; the
    // first value that does not fit moves the column to 32 bits, or to cells.
    std::vector<SqlCells16> cells16;
    // Per column, what a cell's store or read asks first, in one place: where its cells are
    // (mode; a column whose every value in the block is the same keeps that one value,
    // uniform, and no cells at all until another value comes), the cells of that mode and
    // how many there are, and the value a 16-bit cell is counted from (base). `cells` and
    // `size` are those of the vector the mode names, as Sync sets them after it changes.
    static constexpr quint8 kWide = 0, kNarrow = 1, kUniform = 2, kNarrow16 = 3;
    struct Column {
        void *cells = nullptr;
        quint32 size = 0;
        quint8 mode = kWide;
        qint64 base = 0;
        quint64 uniform = 0;
    };
    std::vector<Column> columns;
    void Sync(int c)
    {
        Column &k = columns[size_t(c)];
        switch (k.mode) {
        case kWide: k.cells = cells[size_t(c)].data(), k.size = quint32(cells[size_t(c)].size()); break;
        case kNarrow: k.cells = cells32[size_t(c)].data(), k.size = quint32(cells32[size_t(c)].size()); break;
        case kNarrow16: k.cells = cells16[size_t(c)].data(), k.size = quint32(cells16[size_t(c)].size()); break;
        default: k.cells = nullptr, k.size = 0; break;
        }
    }
    // Per Number column: whether its values in the block are all whole numbers, all doubles
    // or both; only a column of both has a bit per row (in doubles, from kMixed on: its
    // bits' place there), so a block whose columns each keep one kind has no bitmap at all.
    static constexpr quint32 kNoNumber = 0, kAllWhole = 1, kAllDouble = 2, kMixed = 3;
    static constexpr quint32 kDoublesWords = 1024 / 64; // a column's bits for a block's rows
    std::vector<quint32> numbers;
    bool IsDouble(quint32 r, int c) const
    {
        const quint32 f = numbers[size_t(c)];
        if (f < kMixed)
            return f == kAllDouble;
        return (doubles[size_t(f - kMixed) * kDoublesWords + (r >> 6)] >> (r & 63)) & 1;
    }
    // The bits come from the heap: a block's null bits are 8 KiB whatever its columns, and a
    // chunk of 2 MiB mapped whole for them stays mostly unused under 256 blocks.
    std::vector<quint64> nulls;   // one bit per cell, row by row
    std::vector<quint64> doubles; // per column of both kinds, a bit per row: the cell is a double
    SqlArena arena;               // texts (UTF-8) and blob bytes
    std::vector<QVariant> variants;
    int rows = 0;
    // Keeps what was reserved, for the next result in the same session.
    void Clear()
    {
        for (auto &c : cells)
            c.clear();
        for (auto &c : cells32)
            c.clear();
        for (auto &c : cells16)
            c.clear();
        std::fill(columns.begin(), columns.end(), Column());
        std::fill(numbers.begin(), numbers.end(), kNoNumber);
        nulls.clear();
        doubles.clear();
        arena.clear();
        variants.clear();
        rows = 0;
    }
    size_t CapacityBytes() const
    {
        // The column vectors themselves, then what each holds.
        size_t n = cells.capacity() * sizeof(SqlCells); // NOLINT(bugprone-sizeof-container)
        for (const auto &c : cells)
            n += c.capacity() * 8;
        n += cells32.capacity() * sizeof(SqlCells32) + // NOLINT(bugprone-sizeof-container)
            columns.capacity() * sizeof(Column);
        for (const auto &c : cells32)
            n += c.capacity() * 4;
        n += cells16.capacity() * sizeof(SqlCells16) + numbers.capacity() * 4; // NOLINT(bugprone-sizeof-container)
        for (const auto &c : cells16)
            n += c.capacity() * 2;
        return n + nulls.capacity() * 8 + doubles.capacity() * 8 + arena.capacity() +
            variants.capacity() * sizeof(QVariant);
    }
};

// A row of a store found once for many reads: its block, its row there and where its null
// bits start. The block stays where it is while the store keeps its rows, rows appended or
// not; what its cells are is asked at each read.
struct SqlRowPlace {
    const SqlBlock *block = nullptr;
    quint32 r = 0;
    quint32 nulls = 0;
};

// Free blocks of one session, kept up to a bound.
class SqlBlockPool {
public:
    std::unique_ptr<SqlBlock> Take();
    void Give(std::unique_ptr<SqlBlock> block);
    size_t KeptBytes() const { return bytes_; }

private:
    std::vector<std::unique_ptr<SqlBlock>> free_;
    size_t bytes_ = 0;
};

class SqlRowStore {
public:
    static constexpr int kShift = 10;
    static constexpr quint32 kBlockRows = 1u << kShift;
    static_assert(SqlBlock::kDoublesWords * 64 == kBlockRows);

    explicit SqlRowStore(std::shared_ptr<SqlBlockPool> pool = {}) : pool_(std::move(pool)) {}
    ~SqlRowStore() { Clear(); }
    SqlRowStore(const SqlRowStore &) = delete;
    SqlRowStore &operator=(const SqlRowStore &) = delete;

    // Forgets the rows (the blocks go back to the pool) and starts over with these columns.
    void Reset(int columns);
    void Clear() { Reset(0); }
    void SetPool(std::shared_ptr<SqlBlockPool> pool) { pool_ = std::move(pool); }

    int ColumnCount() const { return columns_; }
    quint32 RowCount() const { return rows_; }
    SqlCellKind Kind(int column) const { return kinds_[size_t(column)]; }

    // Writing, row by row: a new row is all nulls until its cells are set.
    void BeginRow() { beginRow(~quint64(0), false); }
    // A row whose writer gives every cell, a value (Set...<true>) or SetNull: the row starts
    // with no null bits set, so that a value's store leaves its bit alone.
    void BeginWholeRow() { beginRow(0, true); }
    void SetNull(int c) { rowNulls_[c >> 6] |= quint64(1) << (c & 63); }
    // Inline, each writing as its kind writes (the kind's checks only), so that a fetch
    // loop takes them in without a call per cell. Whole: the row was begun by BeginWholeRow.
    template <bool Whole = false>
    void SetInt(int c, qint64 v)
    {
        switch (numberFor(c, SqlCellKind::Int)) {
        case SqlCellKind::Int: put<SqlCellKind::Int, Whole>(c, quint64(v)); break;
        case SqlCellKind::Number: putNumber<Whole>(c, quint64(v), false); break;
        default: setVariant(c, QVariant(v)); break;
        }
    }
    template <bool Whole = false>
    void SetFloat(int c, double v)
    {
        switch (numberFor(c, SqlCellKind::Float)) {
        case SqlCellKind::Float: put<SqlCellKind::Float, Whole>(c, bitsOf(v)); break;
        case SqlCellKind::Number: putNumber<Whole>(c, bitsOf(v), true); break;
        default: setVariant(c, QVariant(v)); break;
        }
    }
    template <bool Whole = false>
    void SetDays(int c, double days)
    {
        if (kindFor(c, SqlCellKind::Days) == SqlCellKind::Days) [[likely]]
            put<SqlCellKind::Days, Whole>(c, bitsOf(days));
        else
            daysVariant(c, days);
    }
    template <bool Whole = false>
    void SetText(int c, const char *utf8, qsizetype size)
    {
        if (kindFor(c, SqlCellKind::Text) == SqlCellKind::Text) [[likely]]
            putArena<SqlCellKind::Text, Whole>(c, utf8, size);
        else
            textVariant(c, utf8, size);
    }
    void SetText(int c, QStringView text); // made UTF-8 on the way in
    template <bool Whole = false>
    void SetBytes(int c, const char *data, qsizetype size)
    {
        if (kindFor(c, SqlCellKind::Bytes) == SqlCellKind::Bytes) [[likely]]
            putArena<SqlCellKind::Bytes, Whole>(c, data, size);
        else
            bytesVariant(c, data, size);
    }
    void SetVariant(int c, const QVariant &v); // by the value's type; null leaves the cell null
    void AppendRow(const QVector<QVariant> &row);

    // Reading; row is 0-based over the whole store.
    bool IsNull(quint32 row, int c) const
    {
        const SqlBlock &b = *blocks_[row >> kShift];
        const quint32 i = (row & (kBlockRows - 1)) * quint32(words_) + quint32(c >> 6);
        return (b.nulls[i] >> (c & 63)) & 1;
    }
    // A Number column's cell: a double (Float), else a whole number (Int).
    bool IsDouble(quint32 row, int c) const { return blocks_[row >> kShift]->IsDouble(row & (kBlockRows - 1), c); }
    // The cell of a value in one look-up of its block: false for null.
    bool CellIfSet(quint32 row, int c, quint64 &v) const
    {
        const SqlBlock &b = *blocks_[row >> kShift];
        const quint32 r = row & (kBlockRows - 1);
        if ((b.nulls[r * quint32(words_) + quint32(c >> 6)] >> (c & 63)) & 1)
            return false;
        v = cellOf(b, r, c);
        return true;
    }
    // A text's or blob's bytes the same way; an empty view for null.
    QByteArrayView BytesIfSet(quint32 row, int c) const
    {
        const SqlBlock &b = *blocks_[row >> kShift];
        const quint32 r = row & (kBlockRows - 1);
        if ((b.nulls[r * quint32(words_) + quint32(c >> 6)] >> (c & 63)) & 1)
            return {};
        const quint64 v = cellOf(b, r, c);
        return QByteArrayView(b.arena.data() + (v >> 32), qsizetype(v & 0xffffffffu));
    }
    // Where a row is: its block and its place there, found once for the reads of many cells.
    SqlRowPlace PlaceOf(quint32 row) const
    {
        const quint32 r = row & (kBlockRows - 1);
        return {blocks_[row >> kShift].get(), r, r * quint32(words_)};
    }
    // The same for a column the caller knows to be of kind K (Int, Float, Days, Text or
    // Bytes), decoded without asking the kind again. A set value always has its cell, so
    // past the null bit there is no bound to check.
    template <SqlCellKind K>
    [[gnu::always_inline]] bool CellIfSetAs(quint32 row, int c, quint64 &v) const
    {
        return CellIfSetAs<K>(PlaceOf(row), c, v);
    }
    template <SqlCellKind K>
    [[gnu::always_inline]] static bool CellIfSetAs(const SqlRowPlace &at, int c, quint64 &v)
    {
        const SqlBlock &b = *at.block;
        const quint32 r = at.r;
        if (nullAt(at, c))
            return false;
        const SqlBlock::Column &col = b.columns[size_t(c)];
        const quint8 mode = col.mode;
        // Only whole numbers and days keep 16-bit cells (baseOf): the others never look for them.
        constexpr bool cells16 = K != SqlCellKind::Float && K != SqlCellKind::Text && K != SqlCellKind::Bytes;
        if (cells16 && mode == SqlBlock::kNarrow16) {
            const quint64 n = plus16(col.base, static_cast<const quint16 *>(col.cells)[r]);
            if constexpr (K == SqlCellKind::Days)
                v = bitsOf(double(qint64(n)));
            else
                v = n;
        } else if (mode == SqlBlock::kUniform) {
            v = col.uniform;
        } else if (mode == SqlBlock::kNarrow) {
            const quint32 n = static_cast<const quint32 *>(col.cells)[r];
            if constexpr (K == SqlCellKind::Int)
                v = quint64(qint64(qint32(n)));
            else if constexpr (K == SqlCellKind::Days)
                v = bitsOf(double(qint32(n)));
            else if constexpr (K == SqlCellKind::Float)
                v = bitsOf(ofHundredths(n));
            else if constexpr (K == SqlCellKind::Text || K == SqlCellKind::Bytes)
                v = quint64(n >> 8) << 32 | (n & 0xffu);
            else
                v = n;
        } else {
            v = static_cast<const quint64 *>(col.cells)[r];
        }
        return true;
    }
    // A Days column's cell: 0 for null, 1 for a whole day kept in 16 or 32 bits (in `day`,
    // without the double it would be made into), 2 for any other (its cell in `v`).
    [[gnu::always_inline]] int DayIfSet(quint32 row, int c, qint64 &day, quint64 &v) const
    {
        return DayIfSet(PlaceOf(row), c, day, v);
    }
    [[gnu::always_inline]] static int DayIfSet(const SqlRowPlace &at, int c, qint64 &day, quint64 &v)
    {
        const SqlBlock &b = *at.block;
        const quint32 r = at.r;
        if (nullAt(at, c))
            return 0;
        const SqlBlock::Column &col = b.columns[size_t(c)];
        const quint8 mode = col.mode;
        if (mode == SqlBlock::kNarrow16) {
            day = qint64(plus16(col.base, static_cast<const quint16 *>(col.cells)[r]));
            return 1;
        }
        if (mode == SqlBlock::kNarrow) {
            day = qint32(static_cast<const quint32 *>(col.cells)[r]);
            return 1;
        }
        v = mode == SqlBlock::kUniform ? col.uniform : static_cast<const quint64 *>(col.cells)[r];
        return 2;
    }
    // A text's or blob's bytes that way; an empty view for null.
    template <SqlCellKind K>
    [[gnu::always_inline]] QByteArrayView BytesIfSetAs(quint32 row, int c) const
    {
        return BytesIfSetAs<K>(PlaceOf(row), c);
    }
    template <SqlCellKind K>
    [[gnu::always_inline]] static QByteArrayView BytesIfSetAs(const SqlRowPlace &at, int c)
    {
        quint64 v;
        if (!CellIfSetAs<K>(at, c, v))
            return {};
        return QByteArrayView(at.block->arena.data() + (v >> 32), qsizetype(v & 0xffffffffu));
    }
    // A Number column's value as a double (a whole number converted); false for null. A
    // Number column has no 16-bit cells.
    [[gnu::always_inline]] bool NumberIfSet(quint32 row, int c, double &d) const
    {
        return NumberIfSet(PlaceOf(row), c, d);
    }
    [[gnu::always_inline]] static bool NumberIfSet(const SqlRowPlace &at, int c, double &d)
    {
        const SqlBlock &b = *at.block;
        const quint32 r = at.r;
        if (nullAt(at, c))
            return false;
        const bool isDouble = b.IsDouble(r, c);
        const SqlBlock::Column &col = b.columns[size_t(c)];
        const quint8 mode = col.mode;
        if (mode == SqlBlock::kNarrow) {
            const quint32 n = static_cast<const quint32 *>(col.cells)[r];
            d = isDouble ? ofHundredths(n) : double(qint32(n));
            return true;
        }
        const quint64 v = mode == SqlBlock::kUniform ? col.uniform : static_cast<const quint64 *>(col.cells)[r];
        d = isDouble ? floatOf(v) : double(qint64(v));
        return true;
    }
    static double FloatOfCell(quint64 v) { return floatOf(v); }
    qint64 Int(quint32 row, int c) const { return qint64(cell(row, c)); }
    double Float(quint32 row, int c) const { return floatOf(cell(row, c)); }
    double Days(quint32 row, int c) const { return floatOf(cell(row, c)); }
    // A text's UTF-8 bytes or a blob's bytes; valid while the store holds its rows.
    QByteArrayView Bytes(quint32 row, int c) const
    {
        const SqlBlock &b = *blocks_[row >> kShift];
        const quint64 v = cell(row, c);
        return QByteArrayView(b.arena.data() + (v >> 32), qsizetype(v & 0xffffffffu));
    }
    const QVariant &VariantAt(quint32 row, int c) const
    {
        const SqlBlock &b = *blocks_[row >> kShift];
        return b.variants[size_t(cell(row, c))];
    }
    QString Text(quint32 row, int c) const;
    // The value as the connection would have delivered it (null QVariant for null).
    QVariant Value(quint32 row, int c) const;
    QVector<QVariant> RowValues(quint32 row, int width) const;

private:
    [[gnu::always_inline]] static bool nullAt(const SqlRowPlace &at, int c)
    {
        return (at.block->nulls[at.nulls + quint32(c >> 6)] >> (c & 63)) & 1;
    }
    static quint64 bitsOf(double v)
    {
        quint64 u;
        std::memcpy(&u, &v, 8);
        return u;
    }
    static double floatOf(quint64 u)
    {
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    // A 16-bit cell's value: counted round 64 bits, as narrow16Of counts the difference.
    static quint64 plus16(qint64 base, quint16 n) { return quint64(base) + quint64(qint64(qint16(n))); }
    static double ofHundredths(quint32 n) { return double(qint32(n)) / 100.0; }
    // A double as a whole number of hundredths, when that number gives it back bit for bit.
    static bool hundredthsOf(quint64 v, quint32 &n)
    {
        const double h = floatOf(v) * 100.0;
        if (!(h > -2147483648.0 && h < 2147483647.0)) // NaN and the infinities too
            return false;
        const qint32 k = qint32(h < 0 ? h - 0.5 : h + 0.5);
        if (bitsOf(double(k) / 100.0) != v)
            return false;
        n = quint32(k);
        return true;
    }
    // A cell past the column's last value in its block is null: it reads as 0 (a null cell of
    // a uniform column reads as the column's one value: callers look at the null bit first).
    quint64 cell(quint32 row, int c) const { return cellOf(*blocks_[row >> kShift], row & (kBlockRows - 1), c); }
    quint64 cellOf(const SqlBlock &b, quint32 r, int c) const
    {
        const SqlBlock::Column &col = b.columns[size_t(c)];
        if (const quint8 mode = col.mode) {
            if (mode == SqlBlock::kUniform)
                return col.uniform;
            if (mode == SqlBlock::kNarrow16)
                return r < col.size ? wide16(b, c, static_cast<const quint16 *>(col.cells)[r]) : 0;
            return r < col.size ? wide(b, r, c, static_cast<const quint32 *>(col.cells)[r]) : 0;
        }
        return r < col.size ? static_cast<const quint64 *>(col.cells)[r] : 0;
    }
    // A narrow cell as the column's kind reads it (0 stays 0).
    quint64 wide(const SqlBlock &b, quint32 r, int c, quint32 n) const
    {
        switch (kinds_[size_t(c)]) {
        case SqlCellKind::Int: return quint64(qint64(qint32(n)));
        case SqlCellKind::Days: return bitsOf(double(qint32(n)));
        case SqlCellKind::Float: return bitsOf(ofHundredths(n));
        case SqlCellKind::Number: return b.IsDouble(r, c) ? bitsOf(ofHundredths(n)) : quint64(qint64(qint32(n)));
        case SqlCellKind::Text:
        case SqlCellKind::Bytes: return quint64(n >> 8) << 32 | (n & 0xffu);
        default: return n;
        }
    }
    // A 16-bit cell as the column's kind (Int or Days) reads it.
    quint64 wide16(const SqlBlock &b, int c, quint16 n) const
    {
        const quint64 v = plus16(b.columns[size_t(c)].base, n);
        return kinds_[size_t(c)] == SqlCellKind::Days ? bitsOf(double(qint64(v))) : v;
    }
    // The base of a column's 16-bit cells when its block's first value can be one: a whole
    // number, or a whole day.
    bool baseOf(int c, quint64 v, qint64 &base) const
    {
        quint32 n;
        switch (kinds_[size_t(c)]) {
        case SqlCellKind::Int: base = qint64(v); return true;
        case SqlCellKind::Days:
            if (!wholeDouble(v, n))
                return false;
            base = qint32(n);
            return true;
        default: return false;
        }
    }
    // A value as a 16-bit cell of the block's column (Int or Days), when it gives it back.
    bool narrow16Of(const SqlBlock &b, int c, quint64 v, quint16 &n) const
    {
        return kinds_[size_t(c)] == SqlCellKind::Int ? narrow16As<SqlCellKind::Int>(b, c, v, n)
                                                     : narrow16As<SqlCellKind::Days>(b, c, v, n);
    }
    template <SqlCellKind K>
    [[gnu::always_inline]] static bool narrow16As(const SqlBlock &b, int c, quint64 v, quint16 &n)
    {
        const qint64 base = b.columns[size_t(c)].base;
        qint64 d;
        if constexpr (K == SqlCellKind::Int) {
            // Counted round 64 bits: whatever the two values, base + d gives v back.
            d = qint64(v - quint64(base));
        } else {
            const double e = floatOf(v) - double(base);
            if (!(e >= -32768.0 && e <= 32767.0))
                return false;
            d = qint64(e);
            if (bitsOf(double(base + d)) != v) // a time of day, or -0.0
                return false;
        }
        if (d < -32768 || d > 32767)
            return false;
        n = quint16(qint16(d));
        return true;
    }
    static bool narrowable(SqlCellKind k)
    {
        return k == SqlCellKind::Int || k == SqlCellKind::Days || k == SqlCellKind::Float || k == SqlCellKind::Number ||
            k == SqlCellKind::Text || k == SqlCellKind::Bytes;
    }
    static bool wholeDouble(quint64 v, quint32 &n)
    {
        const double d = floatOf(v);
        if (!(d >= -2147483648.0 && d <= 2147483647.0) || bitsOf(double(qint32(d))) != v)
            return false;
        n = quint32(qint32(d));
        return true;
    }
    static bool int32Of(quint64 v, quint32 &n)
    {
        if (qint64(v) != qint64(qint32(qint64(v))))
            return false;
        n = quint32(qint32(qint64(v)));
        return true;
    }
    // isDouble: a Number column's value is a double.
    bool narrowOf(int c, quint64 v, quint32 &n, bool isDouble) const
    {
        switch (kinds_[size_t(c)]) {
        case SqlCellKind::Int: return narrowAs<SqlCellKind::Int>(v, n, isDouble);
        case SqlCellKind::Days: return narrowAs<SqlCellKind::Days>(v, n, isDouble);
        case SqlCellKind::Float: return narrowAs<SqlCellKind::Float>(v, n, isDouble);
        case SqlCellKind::Number: return narrowAs<SqlCellKind::Number>(v, n, isDouble);
        case SqlCellKind::Text:
        case SqlCellKind::Bytes: return narrowAs<SqlCellKind::Text>(v, n, isDouble);
        default: return false;
        }
    }
    // The same for a column known to be of kind K.
    template <SqlCellKind K>
    [[gnu::always_inline]] static bool narrowAs(quint64 v, quint32 &n, bool isDouble)
    {
        if constexpr (K == SqlCellKind::Int) {
            return int32Of(v, n);
        } else if constexpr (K == SqlCellKind::Days) {
            return wholeDouble(v, n);
        } else if constexpr (K == SqlCellKind::Float) {
            return hundredthsOf(v, n);
        } else if constexpr (K == SqlCellKind::Number) {
            return isDouble ? hundredthsOf(v, n) : int32Of(v, n);
        } else if constexpr (K == SqlCellKind::Text || K == SqlCellKind::Bytes) {
            if ((v >> 32) >= (quint64(1) << 24) || (v & 0xffffffffu) >= 256)
                return false;
            n = quint32((v >> 32) << 8 | (v & 0xffu));
            return true;
        } else {
            return false;
        }
    }
    [[gnu::always_inline]] SqlCellKind kindFor(int c, SqlCellKind k)
    {
        if (kinds_[size_t(c)] == k) [[likely]]
            return k;
        return kindChange(c, k);
    }
    // As kindFor, for a number: a column holding both kinds already (its first values whole,
    // later ones doubles) takes it without the call too.
    [[gnu::always_inline]] SqlCellKind numberFor(int c, SqlCellKind k)
    {
        const SqlCellKind have = kinds_[size_t(c)];
        if (have == k || have == SqlCellKind::Number) [[likely]]
            return have;
        return kindChange(c, k);
    }
    // A row's start, its null bits all `bits`.
    void beginRow(quint64 bits, bool whole);
    // A column's first value, or one of another kind than the column's so far.
    SqlCellKind kindChange(int c, SqlCellKind k);
    // Out of line, the column's rows are gone over as a row begun by BeginRow has them: in a
    // whole row, the cell being stored is null until it is.
    SqlCellKind kindChangeOf(int c, SqlCellKind k);
    void nullUntilSet(int c)
    {
        if (whole_)
            SetNull(c);
    }
    // The common store (a cell the block's column already has) inline; the rest out of line.
    // K is the column's kind, as kindFor gave it; Whole as the Set... that calls it.
    template <SqlCellKind K, bool Whole = false>
    [[gnu::always_inline]] void put(int c, quint64 v, bool isDouble = false)
    {
        SqlBlock &b = *cur_;
        const size_t r = row_;
        SqlBlock::Column &col = b.columns[size_t(c)];
        const quint8 mode = col.mode;
        constexpr bool cells16 = K == SqlCellKind::Int || K == SqlCellKind::Days;
        if (mode == SqlBlock::kUniform) {
            if (v == col.uniform) [[likely]] {
                markSet<Whole>(c);
                return;
            }
        } else if (cells16 && mode == SqlBlock::kNarrow16) {
            quint16 n = 0;
            if (putIn<Whole>(r, c, col, n, narrow16As<K>(b, c, v, n)))
                return;
        } else if (mode == SqlBlock::kNarrow) {
            quint32 n = 0;
            if (putIn<Whole>(r, c, col, n, narrowAs<K>(v, n, isDouble)))
                return;
        } else if (mode == SqlBlock::kWide && putIn<Whole>(r, c, col, v, true)) {
            return;
        }
        putNew(c, v, isDouble);
    }
    // The cell at r when the column's cells reach it and the value fits them.
    template <bool Whole, class Cell>
    [[gnu::always_inline]] bool putIn(size_t r, int c, SqlBlock::Column &col, const Cell &n, bool fits)
    {
        if (r < col.size && fits) [[likely]] {
            static_cast<Cell *>(col.cells)[r] = n;
            markSet<Whole>(c);
            return true;
        }
        return false;
    }
    // The current row's cell c has its value: in a whole row its bit is clear already.
    template <bool Whole>
    [[gnu::always_inline]] void markSet(int c)
    {
        if constexpr (!Whole)
            rowNulls_[c >> 6] &= ~(quint64(1) << (c & 63));
    }
    // A cell past the column's end in the block (the rows before it had no value: their
    // cells are 0), the column's first one in the block (it starts uniform), a value other
    // than a uniform column's, or a value its narrow cells cannot hold.
    void putNew(int c, quint64 v, bool isDouble);
    // Writes out the cells of a uniform column for its first `rows` rows (null rows 0), at
    // least `size` of them, narrow when the value fits and `wide` is not asked for.
    void spread(SqlBlock &b, int c, size_t rows, size_t size, bool wide);
    // Moves a block's narrow or uniform cells of c to wide ones (every block's: widenAll).
    void widen(SqlBlock &b, int c);
    // Moves a block's 16-bit cells of c to 32-bit ones when they all fit there, else to wide.
    void widen16(SqlBlock &b, int c);
    void widenAll(int c);
    static bool numeric(SqlCellKind k)
    {
        return k == SqlCellKind::Int || k == SqlCellKind::Float || k == SqlCellKind::Number;
    }
    template <bool Whole>
    void putNumber(int c, quint64 v, bool isDouble)
    {
        put<SqlCellKind::Number, Whole>(c, v, isDouble);
        SqlBlock &b = *cur_;
        quint32 &f = b.numbers[size_t(c)];
        const quint32 kind = isDouble ? SqlBlock::kAllDouble : SqlBlock::kAllWhole;
        if (f == kind) [[likely]]
            return;
        if (f == SqlBlock::kNoNumber) {
            f = kind;
            return;
        }
        if (f < SqlBlock::kMixed)
            mixNumbers(b, c);
        const quint32 r = quint32(b.rows - 1);
        quint64 &w = b.doubles[size_t(f - SqlBlock::kMixed) * SqlBlock::kDoublesWords + (r >> 6)];
        const quint64 bit = quint64(1) << (r & 63);
        w = isDouble ? (w | bit) : (w & ~bit);
    }
    // A Number column's first value of the other kind in its block: the column gets its bits,
    // the rows before as the block's one kind says.
    void mixNumbers(SqlBlock &b, int c);
    void setVariant(int c, const QVariant &v);
    // A value of another kind than its column's, kept as a QVariant.
    void daysVariant(int c, double days);
    void textVariant(int c, const char *utf8, qsizetype size);
    void bytesVariant(int c, const char *data, qsizetype size);
    static constexpr quint64 kNoText = ~quint64(0);
    static quint64 word(const char *p)
    {
        quint64 w;
        std::memcpy(&w, p, 8);
        return w;
    }
    // Whether two texts of `size` bytes are the same. A column's texts are mostly short: up to
    // 32 bytes they are compared a word at a time from both ends (the words may overlap), with
    // no call; the last word first, as texts of one column that differ mostly differ in a
    // number at their end.
    [[gnu::always_inline]] static bool sameBytes(const char *a, const char *b, size_t size)
    {
        if (size >= 8 && size <= 32) {
            const size_t e = size - 8;
            if (word(a + e) != word(b + e) || word(a) != word(b))
                return false;
            return size <= 16 || (word(a + 8) == word(b + 8) && (size <= 24 || word(a + 16) == word(b + 16)));
        }
        return std::memcmp(a, b, size) == 0;
    }
    // The same for a copy, with no call: from 16 bytes to 32 two 16-byte moves from both ends
    // (they may overlap), from 8 to 16 two words. Each store holds its place in the store
    // queue until its line of the arena is owned, so a text takes as few of them as it can.
    [[gnu::always_inline]] static void copyBytes(char *to, const char *from, size_t size)
    {
        if (size >= 16 && size <= 32) {
            char head[16], tail[16];
            std::memcpy(head, from, 16);
            std::memcpy(tail, from + size - 16, 16);
            std::memcpy(to, head, 16);
            std::memcpy(to + size - 16, tail, 16);
            return;
        }
        if (size >= 8 && size < 16) {
            const quint64 head = word(from), tail = word(from + size - 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + size - 8, &tail, 8);
            return;
        }
        std::memcpy(to, from, size);
    }
    // A text's or blob's bytes into the block's arena, of a column of kind K (Text or Bytes).
    template <SqlCellKind K, bool Whole = false>
    [[gnu::always_inline]] void putArena(int c, const char *data, qsizetype size)
    {
        SqlBlock &b = *cur_;
        // A text that repeats the column's previous one in this block shares its bytes.
        const quint64 prev = last_[size_t(c)];
        if (prev != kNoText && qsizetype(prev & 0xffffffffu) == size &&
            sameBytes(b.arena.data() + (prev >> 32), data, size_t(size))) {
            put<K, Whole>(c, prev);
            return;
        }
        const quint64 v = quint64(b.arena.size()) << 32 | quint64(size);
        // One copy of the bytes: with an allocator of our own, the vector's insert copies them
        // one by one.
        if (size > 0)
            copyBytes(arenaRoom(b, size_t(size)), data, size_t(size));
        last_[size_t(c)] = v;
        put<K, Whole>(c, v);
    }
    static void reserveArena(SqlBlock &b, size_t bytes); // room for this many bytes in all
    // This many bytes more at the end, to be written.
    [[gnu::always_inline]] static char *arenaRoom(SqlBlock &b, size_t bytes)
    {
        if (!b.arena.Room(bytes)) [[unlikely]]
            reserveArena(b, b.arena.size() + bytes);
        return b.arena.Extend(bytes);
    }
    // An ASCII text (most of a bank file's) into a Text column's arena as putArena puts its
    // UTF-8, without a copy of its own on the way; false, and nothing put, for any other text.
    bool putAscii(int c, QStringView text);
    void toVariants(int c);
    void toNumbers(int c);

    std::shared_ptr<SqlBlockPool> pool_;
    std::vector<std::unique_ptr<SqlBlock>> blocks_;
    std::vector<SqlCellKind> kinds_;
    std::vector<quint64> last_; // per column: the cell of the last text put in the current block
    std::string utf8_;          // a text being made UTF-8, kept from text to text
    // Per column: the last text made into a QString; a shared text read again (the same
    // cell of the same block) is handed out again without decoding.
    struct MadeText {
        const SqlBlock *Block = nullptr;
        quint64 Cell = 0;
        QString Text;
    };
    mutable std::vector<MadeText> made_;
    SqlBlock *cur_ = nullptr;
    // The current row in cur_, and its null bits (beginRow is the only one to grow them).
    size_t row_ = 0;
    quint64 *rowNulls_ = nullptr;
    // The current row was begun whole: its cells not yet given read as set.
    bool whole_ = false;
    int columns_ = 0, words_ = 0;
    quint32 rows_ = 0;
};
