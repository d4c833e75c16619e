// The data set's bulk append: rows added in one pass, straight into the column store when
// every value fits its field as it is.
#include "tdataset.h"
#include "dbvalue.h"
#include "rowstore.h"
#include "storedappend.h"
#include "sqlmemory.h"
#include "platform/exceptions.h"
#include <algorithm>
#include <array>

QVariant TRecordValues::Value(int field) const
{
    const Cell &c = cells_[size_t(field)];
    switch (c.kind) {
    case Int: return QVariant(c.i);
    case Float: return QVariant(c.d);
    case Days: return dbvalue::DateTimeFromDays(c.d);
    case Text: return QVariant(c.text.toString());
    case Null: break;
    }
    return QVariant();
}

bool TDataSet::storedAppend() const
{
    // Without calculated fields the rows go into the column store like the ones read.
    return store_->ColumnCount() > 0 && slotCount_ <= store_->ColumnCount();
}

// An appended row becomes a record: the store's last row, or values of its own.
void TDataSet::takeAppended(std::unique_ptr<QVector<QVariant>> own)
{
    Record rec;
    rec.id = nextId_++;
    if (cachedUpdates_) {
        rec.change().status = usInserted;
        rec.x->seq = nextSeq_++;
    }
    if (own) {
        rec.change().own = std::move(own);
        calcRecord(*rec.own());
    } else {
        rec.stored = store_->RowCount() - 1;
    }
    // Records appended into reserved room: its pages mapped 2 MiB at a time, in one call each.
    constexpr size_t step = (size_t(2) << 20) / sizeof(Record);
    if (rows_.size() % step == 0 && rows_.size() < rows_.capacity())
        sqlmemory::Prefault(rows_.data() + rows_.size(),
                            std::min(step, rows_.capacity() - rows_.size()) * sizeof(Record));
    rows_.push_back(std::move(rec));
}

void TDataSet::appendDone()
{
    setCur(int(rows_.size()) - 1);
    bof_ = false;
    eof_ = rows_.empty();
    dataEvent(deDataSetChange);
}

void TDataSet::AppendRecords(const std::vector<QVector<QVariant>> &rows)
{
    CheckBrowseMode();
    if (readOnly_)
        DatabaseError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura"));
    const auto &items = Fields->items_;
    std::vector<QVector<QVariant>> byRow;
    byRow.reserve(rows.size());
    for (const QVector<QVariant> &row : rows) {
        QVector<QVariant> v(slotCount_);
        for (int i = 0; i < int(items.size()) && i < row.size(); ++i)
            if (items[size_t(i)]->slot_ >= 0)
                v[items[size_t(i)]->slot_] = dbvalue::Coerce(row[i], items[size_t(i)]->dataType_);
        for (const auto &f : items)
            if (f->required_ && f->kind_ == fkData && v[f->slot_].isNull())
                DatabaseError(QStringLiteral("O campo '%1' deve ter um valor").arg(f->DisplayLabel()));
        byRow.push_back(std::move(v));
    }
    const bool stored = storedAppend();
    try {
        for (QVector<QVariant> &v : byRow) {
            if (!cachedUpdates_ && updateObject_) {
                Record pending;
                pending.change().own = std::make_unique<QVector<QVariant>>(v);
                pending.x->status = usInserted;
                applyOne(pending, ukInsert);
            }
            if (stored) {
                store_->BeginRow();
                for (int c = 0; c < store_->ColumnCount(); ++c)
                    store_->SetVariant(c, v[c]);
                takeAppended(nullptr);
            } else {
                takeAppended(std::make_unique<QVector<QVariant>>(std::move(v)));
            }
        }
    } catch (...) {
        appendDone();
        throw;
    }
    appendDone();
}

namespace {
// A typed value that its field takes as it is (what Coerce would leave unchanged, or a
// whole number for a double field).
bool FitsAsIs(TRecordValues::Kind k, TFieldType t)
{
    switch (k) {
    case TRecordValues::Null: return true;
    case TRecordValues::Int: return dbvalue::IsIntegerType(t) || dbvalue::IsFloatType(t);
    case TRecordValues::Float: return dbvalue::IsFloatType(t);
    case TRecordValues::Days: return t == ftDateTime;
    case TRecordValues::Text: return dbvalue::IsTextType(t);
    }
    return false;
}

// Per field type, one bit per kind that FitsAsIs takes, and kIntAsFloat when a whole number
// goes in as a double: worked out once, not three calls per value.
constexpr quint8 kIntAsFloat = 0x80;
const std::array<quint8, ftGraphic + 1> &Fits()
{
    static const std::array<quint8, ftGraphic + 1> table = [] {
        std::array<quint8, ftGraphic + 1> t{};
        for (int type = 0; type <= ftGraphic; ++type) {
            for (int k = TRecordValues::Null; k <= TRecordValues::Text; ++k)
                if (FitsAsIs(TRecordValues::Kind(k), TFieldType(type)))
                    t[size_t(type)] |= quint8(1u << k);
            if (dbvalue::IsFloatType(TFieldType(type)))
                t[size_t(type)] |= kIntAsFloat;
        }
        return t;
    }();
    return table;
}
} // namespace

void TDataSet::AppendRecord(const TRecordValues &row)
{
    CheckBrowseMode();
    if (readOnly_)
        DatabaseError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura"));
    const auto &items = Fields->items_;
    const int n = std::min(int(items.size()), row.Count());
    const auto &fits = Fits();
    // One pass: whether every value goes in as it is, and the first required field without one.
    bool asIs = storedAppend() && (cachedUpdates_ || !updateObject_);
    const TField *missing = nullptr;
    for (int i = 0; i < int(items.size()) && asIs; ++i) {
        const TField &f = *items[size_t(i)];
        const TRecordValues::Kind k = i < n ? row.KindOf(i) : TRecordValues::Null;
        asIs = (fits[size_t(f.dataType_)] >> k) & 1;
        if (!missing && k == TRecordValues::Null && f.required_ && f.kind_ == fkData)
            missing = &f;
    }
    if (!asIs) {
        QVector<QVariant> v(n);
        for (int i = 0; i < n; ++i)
            v[i] = row.Value(i);
        AppendRecords({v});
        return;
    }
    if (missing)
        DatabaseError(QStringLiteral("O campo '%1' deve ter um valor").arg(missing->DisplayLabel()));
    store_->BeginRow();
    for (int i = 0; i < n; ++i) {
        const TField &f = *items[size_t(i)];
        switch (row.KindOf(i)) {
        case TRecordValues::Null: break;
        case TRecordValues::Int:
            if (fits[size_t(f.dataType_)] & kIntAsFloat)
                store_->SetFloat(f.slot_, double(row.IntAt(i)));
            else
                store_->SetInt(f.slot_, row.IntAt(i));
            break;
        case TRecordValues::Float: store_->SetFloat(f.slot_, row.FloatAt(i)); break;
        case TRecordValues::Days: store_->SetDays(f.slot_, row.FloatAt(i)); break;
        case TRecordValues::Text: store_->SetText(f.slot_, row.TextAt(i)); break;
        }
    }
    takeAppended(nullptr);
    appendDone();
}

TStoredAppend::TStoredAppend(TDataSet &ds) : ds_(ds), serial_(ds.fieldsSerial_)
{
    const auto &fits = Fits();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField &f = *ds.Fields->Fields(i);
        const quint8 kinds = fits[size_t(f.DataType())];
        const bool required = f.Required() && f.FieldKind() == fkData;
        takes_.push_back(quint8(kinds & ~kIntAsFloat & ~(required ? 1u << TRecordValues::Null : 0u)));
        fields_.push_back({TDataSet::slotOf(f), (kinds & kIntAsFloat) != 0});
    }
}

bool TStoredAppend::Begin()
{
    // What AppendRecord would find before it writes a row as it is; anything else is its own.
    TDataSet &d = ds_;
    if (d.fieldsSerial_ != serial_ || d.state_ != dsBrowse || d.readOnly_ || !d.storedAppend() ||
        (!d.cachedUpdates_ && d.updateObject_))
        return false;
    d.CheckBrowseMode();
    store_ = d.store_.get();
    store_->BeginRow();
    return true;
}

void TStoredAppend::Post()
{
    ds_.takeAppended(nullptr);
    ds_.appendDone();
}

void TDataSet::ReserveRecords(qsizetype count)
{
    CheckActive();
    if (count > 0 && size_t(count) > rows_.capacity())
        rows_.reserve(size_t(count));
}
