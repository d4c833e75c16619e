#include "rowstore.h"
#include "dbvalue.h"
#include <algorithm>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// What a session's pool keeps of closed results; beyond it blocks are freed.
constexpr size_t kPoolKeepBytes = size_t(128) << 20;

// UTF-16 to UTF-8 into a buffer kept by the caller (no new array per text); a lone
// surrogate becomes U+FFFD as QString::toUtf8 makes it.
void Utf8Into(QStringView text, std::string &out)
{
    const qsizetype n = text.size();
    out.resize(size_t(n) * 3); // the most a UTF-16 unit gives
    char *o = out.data();
    const char16_t *p = text.utf16(), *end = p + n;
    // Four units at a time while they are ASCII, as most texts of a bank file are.
    while (end - p >= 4) {
        quint64 w;
        std::memcpy(&w, p, 8);
        if (w & 0xff80ff80ff80ff80ull)
            break;
        o[0] = char(p[0]);
        o[1] = char(p[1]);
        o[2] = char(p[2]);
        o[3] = char(p[3]);
        o += 4;
        p += 4;
    }
    for (; p < end; ++p) {
        char32_t u = *p;
        if (u < 0x80) {
            *o++ = char(u);
            continue;
        }
        if (QChar::isHighSurrogate(u) && p + 1 < end && QChar::isLowSurrogate(p[1])) {
            u = QChar::surrogateToUcs4(char16_t(u), p[1]);
            ++p;
        } else if (QChar::isSurrogate(u)) {
            u = 0xFFFD;
        }
        if (u < 0x800) {
            *o++ = char(0xC0 | (u >> 6));
        } else if (u < 0x10000) {
            *o++ = char(0xE0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
        } else {
            *o++ = char(0xF0 | (u >> 18));
            *o++ = char(0x80 | ((u >> 12) & 0x3F));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
        }
        *o++ = char(0x80 | (u & 0x3F));
    }
    out.resize(size_t(o - out.data()));
}

// ASCII texts (most of a bank file's) eight units at a time: whole chunks of eight, and for
// a text of more than eight that is no multiple of eight, a last chunk overlapping the one
// before it. Shorter texts a unit at a time.
#if defined(__SSE2__)
__m128i Units8(const char16_t *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
// Eight ASCII units as their eight bytes (the upper half zero).
__m128i Bytes8(const char16_t *p)
{
    return _mm_packus_epi16(Units8(p), _mm_setzero_si128());
}
#endif

bool AllAscii(const char16_t *p, qsizetype n)
{
#if defined(__SSE2__)
    if (n >= 8) {
        __m128i any = Units8(p + n - 8);
        for (qsizetype i = 0; i < n - 8; i += 8)
            any = _mm_or_si128(any, Units8(p + i));
        const __m128i high = _mm_and_si128(any, _mm_set1_epi16(qint16(0xff80)));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xffff;
    }
#endif
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= p[i];
    return any < 0x80;
}

// Whether n ASCII units are the n bytes at q. The end first: texts of a column that differ
// mostly differ in a number at their end.
bool SameAscii(const char *q, const char16_t *p, qsizetype n)
{
#if defined(__SSE2__)
    if (n >= 8) {
        const auto same = [&](qsizetype i) {
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(q + i));
            return _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, Bytes8(p + i))) == 0xffff;
        };
        if (!same(n - 8))
            return false;
        for (qsizetype i = 0; i < n - 8; i += 8)
            if (!same(i))
                return false;
        return true;
    }
#endif
    qsizetype i = n;
    while (i > 0 && q[i - 1] == char(p[i - 1]))
        --i;
    return i == 0;
}

// n ASCII units written as their bytes at o.
void NarrowAscii(char *o, const char16_t *p, qsizetype n)
{
#if defined(__SSE2__)
    if (n >= 8) {
        for (qsizetype i = 0; i < n - 8; i += 8)
            _mm_storel_epi64(reinterpret_cast<__m128i *>(o + i), Bytes8(p + i));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o + n - 8), Bytes8(p + n - 8));
        return;
    }
#endif
    for (qsizetype i = 0; i < n; ++i)
        o[i] = char(p[i]);
}
} // namespace

std::unique_ptr<SqlBlock> SqlBlockPool::Take()
{
    if (free_.empty())
        return std::make_unique<SqlBlock>();
    std::unique_ptr<SqlBlock> b = std::move(free_.back());
    free_.pop_back();
    bytes_ -= b->CapacityBytes();
    return b;
}

void SqlBlockPool::Give(std::unique_ptr<SqlBlock> block)
{
    block->Clear();
    const size_t n = block->CapacityBytes();
    if (bytes_ + n > kPoolKeepBytes)
        return;
    bytes_ += n;
    free_.push_back(std::move(block));
}

void SqlRowStore::Reset(int columns)
{
    // Last block first: the pool hands the first one out first, so a query opened again
    // gets each block's arena back with the room its texts took.
    if (pool_)
        for (auto b = blocks_.rbegin(); b != blocks_.rend(); ++b)
            pool_->Give(std::move(*b));
    blocks_.clear();
    cur_ = nullptr;
    rowNulls_ = nullptr;
    whole_ = false;
    rows_ = 0;
    columns_ = columns;
    words_ = (columns + 63) / 64;
    kinds_.assign(size_t(columns), SqlCellKind::None);
    last_.assign(size_t(columns), kNoText);
    made_.assign(size_t(columns), MadeText());
}

void SqlRowStore::beginRow(quint64 bits, bool whole)
{
    if (!cur_ || quint32(cur_->rows) == kBlockRows) {
        const SqlBlock *before = cur_;
        blocks_.push_back(pool_ ? pool_->Take() : std::make_unique<SqlBlock>());
        cur_ = blocks_.back().get();
        if (cur_->cells.size() < size_t(columns_)) {
            cur_->cells.resize(size_t(columns_));
            cur_->cells32.resize(size_t(columns_));
            cur_->cells16.resize(size_t(columns_));
            cur_->columns.resize(size_t(columns_));
            cur_->numbers.resize(size_t(columns_));
        }
        // Every column starts uniform at its first value in the block; a result that fills a
        // block gets the rest of its room at once, so a small result stays small.
        if (before) {
            cur_->nulls.reserve(size_t(kBlockRows) * size_t(words_));
            const size_t had = cur_->arena.capacity();
            reserveArena(*cur_, before->arena.size() + before->arena.size() / 16);
            // New room, at least what the block before took, is about to take about as much:
            // those pages mapped in one call rather than a fault each as the texts arrive
            // (room kept from an earlier result is mapped already).
            if (cur_->arena.capacity() > had)
                sqlmemory::Prefault(cur_->arena.data(), before->arena.size());
        }
        std::fill(last_.begin(), last_.end(), kNoText);
    }
    SqlBlock &b = *cur_;
    ++b.rows;
    for (int w = 0; w < words_; ++w)
        b.nulls.push_back(bits);
    whole_ = whole;
    row_ = size_t(b.rows - 1);
    rowNulls_ = b.nulls.data() + row_ * size_t(words_);
    ++rows_;
}

void SqlRowStore::spread(SqlBlock &b, int c, size_t rows, size_t size, bool wide)
{
    const quint64 u = b.columns[size_t(c)].uniform;
    const size_t w = size_t(c >> 6);
    const quint64 bit = quint64(1) << (c & 63);
    // Whole numbers and days counted from the block's one value so far: every cell is 0.
    if (qint64 base; !wide && baseOf(c, u, base)) {
        b.columns[size_t(c)].base = base;
        b.cells16[size_t(c)].assign(std::max(rows, size), 0);
        b.columns[size_t(c)].mode = SqlBlock::kNarrow16;
        b.Sync(c);
        return;
    }
    const bool number = kinds_[size_t(c)] == SqlCellKind::Number;
    // A Number column's rows may read the same cell as a whole number or as a double.
    quint32 asInt = 0, asDouble = 0;
    const bool intFits = !wide && narrowable(kinds_[size_t(c)]) && narrowOf(c, u, asInt, false);
    const bool doubleFits = !wide && number && narrowOf(c, u, asDouble, true);
    bool narrow = !wide && narrowable(kinds_[size_t(c)]);
    for (size_t r = 0; r < rows && narrow; ++r)
        if (!(b.nulls[r * size_t(words_) + w] & bit))
            narrow = number && b.IsDouble(quint32(r), c) ? doubleFits : intFits;
    if (narrow) {
        SqlCells32 &col = b.cells32[size_t(c)];
        col.assign(std::max(rows, size), 0);
        for (size_t r = 0; r < rows; ++r)
            if (!(b.nulls[r * size_t(words_) + w] & bit))
                col[r] = number && b.IsDouble(quint32(r), c) ? asDouble : asInt;
        b.columns[size_t(c)].mode = SqlBlock::kNarrow;
        b.Sync(c);
        return;
    }
    SqlCells &col = b.cells[size_t(c)];
    col.assign(std::max(rows, size), 0);
    for (size_t r = 0; r < rows; ++r)
        if (!(b.nulls[r * size_t(words_) + w] & bit))
            col[r] = u;
    b.columns[size_t(c)].mode = SqlBlock::kWide;
    b.Sync(c);
}

void SqlRowStore::reserveArena(SqlBlock &b, size_t bytes)
{
    if (bytes <= b.arena.capacity())
        return;
    // Growing as a vector grows while small; a large arena (a block after a full one was
    // given about what that one held) by a quarter, so that a block whose texts run a little
    // longer does not hold twice their bytes. From a page on, in whole pages, the sizes the
    // store's memory keeps in chunks of its own.
    constexpr size_t page = size_t(4) << 10;
    const size_t have = b.arena.capacity();
    size_t want = std::max(bytes, have >= sqlmemory::kArenaMax ? have + have / 4 : have * 2);
    if (want >= page)
        want = (want + page - 1) & ~(page - 1);
    b.arena.reserve(want);
}

void SqlArena::reserve(size_t bytes)
{
    if (bytes <= capacity_)
        return;
    char *to = SqlArenaAllocator::allocate(bytes);
    if (size_)
        std::memcpy(to, data_, size_);
    if (data_)
        SqlArenaAllocator::deallocate(data_, capacity_);
    data_ = to;
    capacity_ = bytes;
}

void SqlRowStore::putNew(int c, quint64 v, bool isDouble)
{
    nullUntilSet(c);
    SqlBlock &b = *cur_;
    const size_t r = size_t(b.rows - 1);
    const quint8 &narrow = b.columns[size_t(c)].mode;
    if (narrow == SqlBlock::kWide && b.cells[size_t(c)].empty()) {
        // The column's first value in the block: the rows before it are null.
        b.columns[size_t(c)].mode = SqlBlock::kUniform;
        b.columns[size_t(c)].uniform = v;
        b.Sync(c);
        b.nulls[r * size_t(words_) + size_t(c >> 6)] &= ~(quint64(1) << (c & 63));
        return;
    }
    if (narrow == SqlBlock::kUniform)
        // Another value: the cells are written out, all of a block's room at once after a full block.
        spread(b, c, r, blocks_.size() > 1 ? size_t(kBlockRows) : r, false);
    // The cell at r, the rows before it that had none made 0 (null).
    auto putAt = [&](auto &col, auto cell) {
        if (r < col.size()) {
            col[r] = cell;
        } else {
            col.resize(r);
            col.push_back(cell);
            b.Sync(c);
        }
        b.nulls[r * size_t(words_) + size_t(c >> 6)] &= ~(quint64(1) << (c & 63));
    };
    if (narrow == SqlBlock::kNarrow16) {
        if (quint16 n; narrow16Of(b, c, v, n))
            return putAt(b.cells16[size_t(c)], n);
        widen16(b, c);
    }
    quint32 n;
    if (narrow) {
        if (narrowOf(c, v, n, isDouble))
            return putAt(b.cells32[size_t(c)], n);
        widen(b, c);
    }
    putAt(b.cells[size_t(c)], v);
}

void SqlRowStore::widen16(SqlBlock &b, int c)
{
    if (b.columns[size_t(c)].mode != SqlBlock::kNarrow16)
        return;
    SqlCells16 &from = b.cells16[size_t(c)];
    const size_t w = size_t(c >> 6);
    const quint64 bit = quint64(1) << (c & 63);
    // Only a value's row is read: a null row's cell is 0, which is the base and not 0.
    auto isSet = [&](size_t r) { return r < size_t(b.rows) && !(b.nulls[r * size_t(words_) + w] & bit); };
    bool fits = true;
    quint32 n;
    for (size_t r = 0; r < from.size() && fits; ++r)
        fits = !isSet(r) || narrowOf(c, wide16(b, c, from[r]), n, false);
    if (fits) {
        SqlCells32 &to = b.cells32[size_t(c)];
        to.assign(from.size(), 0);
        for (size_t r = 0; r < from.size(); ++r)
            if (isSet(r) && narrowOf(c, wide16(b, c, from[r]), n, false))
                to[r] = n;
        b.columns[size_t(c)].mode = SqlBlock::kNarrow;
    } else {
        SqlCells &to = b.cells[size_t(c)];
        to.assign(from.size(), 0);
        for (size_t r = 0; r < from.size(); ++r)
            if (isSet(r))
                to[r] = wide16(b, c, from[r]);
        b.columns[size_t(c)].mode = SqlBlock::kWide;
    }
    SqlCells16().swap(from);
    b.Sync(c);
}

void SqlRowStore::daysVariant(int c, double days)
{
    setVariant(c, dbvalue::DateTimeFromDays(days));
}

void SqlRowStore::textVariant(int c, const char *utf8, qsizetype size)
{
    setVariant(c, QString::fromUtf8(utf8, size));
}

void SqlRowStore::bytesVariant(int c, const char *data, qsizetype size)
{
    setVariant(c, QByteArray(data, size));
}

// Inline into SetText: one call a text.
[[gnu::always_inline]] inline bool SqlRowStore::putAscii(int c, QStringView text)
{
    const qsizetype n = text.size();
    const char16_t *p = text.utf16();
    if (!AllAscii(p, n))
        return false;
    SqlBlock &b = *cur_;
    // A text that repeats the column's previous one in this block shares its bytes.
    quint64 v = last_[size_t(c)];
    if (v == kNoText || qsizetype(v & 0xffffffffu) != n || !SameAscii(b.arena.data() + (v >> 32), p, n)) {
        v = quint64(b.arena.size()) << 32 | quint64(n);
        NarrowAscii(arenaRoom(b, size_t(n)), p, n);
        last_[size_t(c)] = v;
    }
    put<SqlCellKind::Text>(c, v);
    return true;
}

void SqlRowStore::SetText(int c, QStringView text)
{
    if (kindFor(c, SqlCellKind::Text) == SqlCellKind::Text && putAscii(c, text))
        return;
    Utf8Into(text, utf8_);
    SetText(c, utf8_.data(), qsizetype(utf8_.size()));
}

SqlCellKind SqlRowStore::kindChange(int c, SqlCellKind k)
{
    if (!whole_)
        return kindChangeOf(c, k);
    // The store that follows gives the cell its value.
    SetNull(c);
    const SqlCellKind to = kindChangeOf(c, k);
    rowNulls_[c >> 6] &= ~(quint64(1) << (c & 63));
    return to;
}

SqlCellKind SqlRowStore::kindChangeOf(int c, SqlCellKind k)
{
    SqlCellKind &have = kinds_[size_t(c)];
    if (have == SqlCellKind::None) {
        have = k;
        return k;
    }
    if (numeric(have) && numeric(k)) {
        if (have != SqlCellKind::Number)
            toNumbers(c);
        return SqlCellKind::Number;
    }
    if (have != SqlCellKind::Variant)
        toVariants(c);
    return SqlCellKind::Variant;
}

void SqlRowStore::setVariant(int c, const QVariant &v)
{
    SqlBlock &b = *cur_;
    b.variants.push_back(v);
    put<SqlCellKind::Variant>(c, quint64(b.variants.size() - 1));
}

void SqlRowStore::SetVariant(int c, const QVariant &v)
{
    if (v.isNull())
        return;
    switch (v.typeId()) {
    case QMetaType::LongLong: SetInt(c, v.toLongLong()); return;
    case QMetaType::Double: SetFloat(c, v.toDouble()); return;
    case QMetaType::QString: SetText(c, QStringView(*static_cast<const QString *>(v.constData()))); return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        SetBytes(c, bytes.constData(), bytes.size());
        return;
    }
    case QMetaType::QDateTime: {
        // A zone-less date of whole seconds is what a day number gives back exactly.
        const QDateTime dt = v.toDateTime();
        if (dt.isValid() && dt.timeSpec() == Qt::UTC && dt.time().msec() == 0) {
            SetDays(c, dbvalue::DaysFromDateTime(dt));
            return;
        }
        break;
    }
    default: break;
    }
    {
        // Any other type (a zoned date, a bool from a driver) is kept as it came.
        kindFor(c, SqlCellKind::Variant);
        setVariant(c, v);
    }
}

void SqlRowStore::AppendRow(const QVector<QVariant> &row)
{
    BeginRow();
    const int n = std::min(int(row.size()), columns_);
    for (int c = 0; c < n; ++c)
        SetVariant(c, row[c]);
}

void SqlRowStore::widen(SqlBlock &b, int c)
{
    if (b.columns[size_t(c)].mode == SqlBlock::kUniform) {
        spread(b, c, size_t(b.rows), 0, true);
        return;
    }
    widen16(b, c);
    if (!b.columns[size_t(c)].mode)
        return;
    SqlCells32 &from = b.cells32[size_t(c)];
    SqlCells &to = b.cells[size_t(c)];
    to.resize(from.size());
    // A cell of 0 reads as 0 in any kind; only a value's row is decoded.
    for (size_t r = 0; r < from.size(); ++r)
        to[r] = from[r] ? wide(b, quint32(r), c, from[r]) : 0;
    SqlCells32().swap(from); // its pages are not kept beside the wide ones
    b.columns[size_t(c)].mode = SqlBlock::kWide;
    b.Sync(c);
}

void SqlRowStore::widenAll(int c)
{
    for (auto &bp : blocks_)
        widen(*bp, c);
}

void SqlRowStore::toVariants(int c)
{
    widenAll(c); // read by the kind it had
    const SqlCellKind was = kinds_[size_t(c)];
    kinds_[size_t(c)] = SqlCellKind::Variant;
    quint32 row = 0;
    for (auto &bp : blocks_) {
        SqlBlock &b = *bp;
        for (int r = 0; r < b.rows; ++r, ++row) {
            if (IsNull(row, c))
                continue;
            const quint64 v = cell(row, c);
            QVariant value;
            switch (was) {
            case SqlCellKind::Int: value = QVariant(qint64(v)); break;
            case SqlCellKind::Float: value = QVariant(floatOf(v)); break;
            case SqlCellKind::Days: value = dbvalue::DateTimeFromDays(floatOf(v)); break;
            case SqlCellKind::Text:
                value = QString::fromUtf8(b.arena.data() + (v >> 32), qsizetype(v & 0xffffffffu));
                break;
            case SqlCellKind::Bytes: value = QByteArray(b.arena.data() + (v >> 32), qsizetype(v & 0xffffffffu)); break;
            case SqlCellKind::Number: value = IsDouble(row, c) ? QVariant(floatOf(v)) : QVariant(qint64(v)); break;
            default: break;
            }
            b.variants.push_back(std::move(value));
            b.cells[size_t(c)][size_t(r)] = quint64(b.variants.size() - 1);
        }
    }
    last_[size_t(c)] = kNoText;
}

// Whole numbers and doubles in one column keep their cells and their own types: a
// NUMBER column of SQLite gives 100 as a whole number and 100.5 as a double.
void SqlRowStore::toNumbers(int c)
{
    // Narrow whole numbers read the same as a Number column's (their doubles bit is 0).
    const bool wasFloat = kinds_[size_t(c)] == SqlCellKind::Float;
    // A Number column keeps no 16-bit cells: they are made 32-bit ones while still read as Int.
    for (auto &bp : blocks_)
        widen16(*bp, c);
    kinds_[size_t(c)] = SqlCellKind::Number;
    // Each block's values so far are of the one kind the column had.
    const quint64 bit = quint64(1) << (c & 63);
    for (auto &bp : blocks_) {
        SqlBlock &b = *bp;
        bool any = false;
        for (int r = 0; r < b.rows && !any; ++r)
            any = !(b.nulls[size_t(r) * size_t(words_) + size_t(c >> 6)] & bit);
        b.numbers[size_t(c)] = !any ? SqlBlock::kNoNumber : wasFloat ? SqlBlock::kAllDouble : SqlBlock::kAllWhole;
    }
}

void SqlRowStore::mixNumbers(SqlBlock &b, int c)
{
    quint32 &f = b.numbers[size_t(c)];
    const bool wereDoubles = f == SqlBlock::kAllDouble;
    const size_t at = b.doubles.size();
    b.doubles.resize(at + SqlBlock::kDoublesWords, 0);
    if (wereDoubles) {
        // Only the values' rows, as their bits were always kept.
        const quint64 bit = quint64(1) << (c & 63);
        for (int r = 0; r < b.rows - 1; ++r)
            if (!(b.nulls[size_t(r) * size_t(words_) + size_t(c >> 6)] & bit))
                b.doubles[at + size_t(r >> 6)] |= quint64(1) << (r & 63);
    }
    f = SqlBlock::kMixed + quint32(at / SqlBlock::kDoublesWords);
}

QVariant SqlRowStore::Value(quint32 row, int c) const
{
    if (IsNull(row, c))
        return QVariant();
    switch (kinds_[size_t(c)]) {
    case SqlCellKind::Int: return QVariant(Int(row, c));
    case SqlCellKind::Float: return QVariant(Float(row, c));
    case SqlCellKind::Days: return dbvalue::DateTimeFromDays(Days(row, c));
    case SqlCellKind::Text: return Text(row, c);
    case SqlCellKind::Bytes: {
        const QByteArrayView b = Bytes(row, c);
        return QByteArray(b.data(), b.size());
    }
    case SqlCellKind::Number: return IsDouble(row, c) ? QVariant(Float(row, c)) : QVariant(Int(row, c));
    case SqlCellKind::Variant: return VariantAt(row, c);
    case SqlCellKind::None: break;
    }
    return QVariant();
}

QString SqlRowStore::Text(quint32 row, int c) const
{
    const SqlBlock *block = blocks_[row >> kShift].get();
    const quint64 v = cell(row, c);
    MadeText &m = made_[size_t(c)];
    if (m.Block == block && m.Cell == v)
        return m.Text;
    const QByteArrayView b = Bytes(row, c);
    // An empty text is empty, not null, as the connection gives it.
    m.Text = b.isEmpty() ? QString::fromUtf8("", 0) : QString::fromUtf8(b.data(), b.size());
    m.Block = block;
    m.Cell = v;
    return m.Text;
}

QVector<QVariant> SqlRowStore::RowValues(quint32 row, int width) const
{
    QVector<QVariant> out(std::max(width, columns_));
    for (int c = 0; c < columns_; ++c)
        out[c] = Value(row, c);
    return out;
}
