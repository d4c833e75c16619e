#include "tfield.h"
#include "dbvalue.h"
#include "formatsettings.h"
#include "rowstore.h"
#include "tdataset.h"
#include "tstrings.h"
#include "platform/exceptions.h"
#include <cmath>

TField::TField(TDataSet *dataSet, const QString &fieldName, TFieldType type, int size, TFieldKind kind)
    : dataSet_(dataSet), fieldName_(fieldName), dataType_(type), size_(size), kind_(kind)
{}

QString TField::ClassName() const
{
    return dbvalue::FieldClassName(dataType_);
}

void TField::SetRequired(bool v)
{
    if (v != required_ && dataSet_)
        ++dataSet_->fieldsSerial_;
    required_ = v;
}

QVariant TField::Value() const
{
    return dataSet_->slotValue(slot_);
}
void TField::SetValue(const QVariant &v)
{
    dataSet_->setFieldValue(this, v);
}

// The typed readers take the current value straight from the column store when the
// record has no values of its own; the kind of the column says whether it fits. Inline
// (the class keeps it private to this file), so each reader finds its cell without a
// call through the library's symbol table; the hot readers are flattened, so the store's
// cell look-ups inline into them too.
inline const SqlRowStore *TField::storedCell(quint32 &row, SqlCellKind &kind) const
{
    const TDataSet &ds = *dataSet_;
    kind = SqlCellKind::None;
    // Browsing a read record is the hot case: no edit buffer, no record being applied.
    if (ds.state_ == dsBrowse && !ds.applyRec_ && !ds.calcBuf_) {
        if (ds.cur_ < 0 || size_t(ds.cur_) >= ds.rows_.size())
            return nullptr;
        const TDataSet::Record &rec = ds.rows_[size_t(ds.cur_)];
        row = rec.stored;
        if (rec.own() || row == TDataSet::kNoRow)
            return nullptr;
    } else if (ds.currentValues(row) || row == TDataSet::kNoRow) {
        return nullptr;
    }
    const SqlRowStore *store = ds.store_.get();
    if (slot_ < 0 || slot_ >= store->ColumnCount())
        return nullptr;
    kind = store->Kind(slot_);
    return store;
}

// The hot case alone: a read record being browsed (the data set found its place in the
// store when it became current) whose column is of kind `want` (None: of any kind).
// Anything else (an edited record, another kind, no store row) gives null and is read by
// the general path, kept out of line so that this one needs no stack frame.
inline const SqlRowPlace *TField::browsedCell(SqlCellKind want) const
{
    const TDataSet &ds = *dataSet_;
    if (!ds.browsed_.block) [[unlikely]]
        return nullptr;
    const SqlRowStore &store = *ds.store_;
    if (quint32(slot_) >= quint32(store.ColumnCount()) || (want != SqlCellKind::None && store.Kind(slot_) != want))
        [[unlikely]]
        return nullptr;
    return &ds.browsed_;
}

namespace {
// AsInteger and AsLargeInt share this without a call between them.
[[gnu::always_inline]] inline qint64 largeIntOf(const TField &f, const SqlRowStore *store, quint32 row,
                                                SqlCellKind kind, int slot)
{
    quint64 v;
    if (store && kind == SqlCellKind::Int)
        return store->CellIfSetAs<SqlCellKind::Int>(row, slot, v) ? qint64(v) : 0;
    if (store && kind == SqlCellKind::Number && !store->IsDouble(row, slot))
        return store->IsNull(row, slot) ? 0 : store->Int(row, slot);
    return dbvalue::ToInt(f.Value());
}
} // namespace

QString TField::AsString() const
{
    quint32 row = 0;
    SqlCellKind kind;
    const SqlRowStore *store = storedCell(row, kind);
    if (store && kind == SqlCellKind::Text)
        return store->IsNull(row, slot_) ? QString() : store->Text(row, slot_);
    return dbvalue::ToString(dataSet_->slotValue(slot_), dataType_);
}
void TField::SetAsString(const QString &v)
{
    SetValue(v);
}
[[gnu::flatten]] QByteArrayView TField::AsUtf8(QByteArray &scratch) const
{
    if (const SqlRowPlace *at = browsedCell(SqlCellKind::Text)) [[likely]]
        return SqlRowStore::BytesIfSetAs<SqlCellKind::Text>(*at, slot_);
    return utf8Slow(scratch);
}
[[gnu::noinline]] QByteArrayView TField::utf8Slow(QByteArray &scratch) const
{
    quint32 row = 0;
    SqlCellKind kind;
    const SqlRowStore *store = storedCell(row, kind);
    if (store && kind == SqlCellKind::Text)
        return store->BytesIfSetAs<SqlCellKind::Text>(row, slot_);
    scratch = AsString().toUtf8();
    return scratch;
}
[[gnu::flatten]] int TField::AsInteger() const
{
    quint64 v;
    if (const SqlRowPlace *at = browsedCell(SqlCellKind::Int)) [[likely]]
        return SqlRowStore::CellIfSetAs<SqlCellKind::Int>(*at, slot_, v) ? int(qint64(v)) : 0;
    return int(largeIntSlow());
}
void TField::SetAsInteger(qint64 v)
{
    SetValue(v);
}
[[gnu::flatten]] qint64 TField::AsLargeInt() const
{
    quint64 v;
    if (const SqlRowPlace *at = browsedCell(SqlCellKind::Int)) [[likely]]
        return SqlRowStore::CellIfSetAs<SqlCellKind::Int>(*at, slot_, v) ? qint64(v) : 0;
    return largeIntSlow();
}
[[gnu::noinline, gnu::flatten]] qint64 TField::largeIntSlow() const
{
    quint32 row = 0;
    SqlCellKind kind;
    const SqlRowStore *store = storedCell(row, kind);
    return largeIntOf(*this, store, row, kind, slot_);
}
[[gnu::flatten]] double TField::AsFloat() const
{
    if (const SqlRowPlace *at = browsedCell(SqlCellKind::None)) [[likely]] {
        // Amounts are Float columns, or Number ones where whole values came as whole numbers.
        const SqlCellKind kind = dataSet_->store_->Kind(slot_);
        quint64 v;
        double d;
        if (kind == SqlCellKind::Float)
            return SqlRowStore::CellIfSetAs<SqlCellKind::Float>(*at, slot_, v) ? SqlRowStore::FloatOfCell(v) : 0;
        if (kind == SqlCellKind::Number)
            return SqlRowStore::NumberIfSet(*at, slot_, d) ? d : 0;
    }
    return floatSlow();
}
[[gnu::noinline, gnu::flatten]] double TField::floatSlow() const
{
    quint32 row = 0;
    SqlCellKind kind;
    const SqlRowStore *store = storedCell(row, kind);
    quint64 v;
    if (store && kind == SqlCellKind::Float)
        return store->CellIfSetAs<SqlCellKind::Float>(row, slot_, v) ? SqlRowStore::FloatOfCell(v) : 0;
    if (store && kind == SqlCellKind::Int)
        return store->CellIfSetAs<SqlCellKind::Int>(row, slot_, v) ? double(qint64(v)) : 0;
    if (store && kind == SqlCellKind::Number) {
        if (store->IsNull(row, slot_))
            return 0;
        return store->IsDouble(row, slot_) ? store->Float(row, slot_) : double(store->Int(row, slot_));
    }
    return dbvalue::ToFloat(dataSet_->slotValue(slot_));
}
void TField::SetAsFloat(double v)
{
    SetValue(v);
}
// A date of whole days from the data set's table when it was made there before, else made
// and kept; any other date made as the column store's day numbers give it.
inline QDateTime TField::dayDate(double days) const
{
    if (!(std::fabs(days) < 3e6) || double(qint64(days)) != days) [[unlikely]]
        return dbvalue::DateTimeFromDays(days);
    const qint64 day = qint64(days);
    auto &dates = dataSet_->dayDates_;
    if (!dates) [[unlikely]]
        dates = std::make_unique<TDataSet::DayDate[]>(TDataSet::kDayDates);
    TDataSet::DayDate &d = dates[size_t(day) & (TDataSet::kDayDates - 1)];
    if (d.day != day) {
        d.value = dbvalue::DateTimeFromDays(days);
        d.day = day;
    }
    return d.value;
}

[[gnu::flatten]] QDateTime TField::AsDateTime() const
{
    quint64 v;
    if (const SqlRowPlace *at = browsedCell(SqlCellKind::Days)) [[likely]] {
        if (SqlRowStore::CellIfSetAs<SqlCellKind::Days>(*at, slot_, v))
            return dayDate(SqlRowStore::FloatOfCell(v));
        return QDateTime();
    }
    return dateTimeSlow();
}
[[gnu::noinline, gnu::flatten]] QDateTime TField::dateTimeSlow() const
{
    quint32 row = 0;
    SqlCellKind kind;
    const SqlRowStore *store = storedCell(row, kind);
    quint64 v;
    if (store && kind == SqlCellKind::Days) {
        if (store->CellIfSetAs<SqlCellKind::Days>(row, slot_, v))
            return dbvalue::DateTimeFromDays(SqlRowStore::FloatOfCell(v));
        return QDateTime();
    }
    return dbvalue::ToDateTime(dataSet_->slotValue(slot_));
}
[[gnu::flatten]] QDate TField::AsDate() const
{
    quint64 v;
    if (const SqlRowPlace *at = browsedCell(SqlCellKind::Days)) [[likely]] {
        qint64 day;
        switch (SqlRowStore::DayIfSet(*at, slot_, day, v)) {
        case 0: return QDate();
        case 1: return dbvalue::DateFromDay(day);
        default: return dbvalue::DateFromDays(SqlRowStore::FloatOfCell(v));
        }
    }
    return dateSlow();
}
[[gnu::noinline]] QDate TField::dateSlow() const
{
    return AsDateTime().date();
}
void TField::SetAsDateTime(const QDateTime &v)
{
    SetValue(v.isValid() ? QVariant(v) : QVariant());
}
bool TField::AsBoolean() const
{
    return dbvalue::ToBool(dataSet_->slotValue(slot_));
}
void TField::SetAsBoolean(bool v)
{
    SetValue(v);
}
QByteArray TField::AsBytes() const
{
    return dbvalue::ToBytes(dataSet_->slotValue(slot_));
}
void TField::SetAsBytes(const QByteArray &v)
{
    SetValue(v);
}
[[gnu::flatten]] bool TField::IsNull() const
{
    quint32 row = 0;
    SqlCellKind kind;
    const SqlRowStore *store = storedCell(row, kind);
    if (store && kind != SqlCellKind::Variant)
        return store->IsNull(row, slot_);
    return dataSet_->slotValue(slot_).isNull();
}
QVariant TField::OldValue() const
{
    return dataSet_->oldSlotValue(slot_);
}

QString TField::formatValue(const QVariant &v) const
{
    if (v.isNull())
        return QString();
    if (!displayFormat_.isEmpty()) {
        if (dbvalue::IsFloatType(dataType_) || dbvalue::IsIntegerType(dataType_))
            return FormatFloat(displayFormat_, dbvalue::ToFloat(v));
        if (dbvalue::IsDateType(dataType_)) {
            const QDateTime dt = dbvalue::ToDateTime(v);
            return dt.toString(QtDateTimeFormat(displayFormat_));
        }
    }
    return dbvalue::ToString(v, dataType_);
}

QString TField::DisplayText() const
{
    return formatValue(dataSet_->slotValue(slot_));
}
QVariant TField::ValueAt(int row) const
{
    return dataSet_->rowSlotValue(row, slot_);
}
QString TField::DisplayTextAt(int row) const
{
    return formatValue(ValueAt(row));
}

int TField::DisplayWidth() const
{
    if (displayWidth_ > 0)
        return displayWidth_;
    if (dbvalue::IsTextType(dataType_))
        return size_ > 0 ? size_ : 20;
    if (dbvalue::IsDateType(dataType_))
        return dataType_ == ftDateTime ? 18 : 10;
    return 10;
}

void TField::SetDisplayFormat(const QString &v)
{
    // An unchanged format must not have every grid over the set measure its rows again.
    if (displayFormat_ == v)
        return;
    displayFormat_ = v;
    if (dataSet_->Active())
        dataSet_->dataEvent(deLayoutChange);
}

TAlignment TField::Alignment() const
{
    if (alignment_ >= 0)
        return TAlignment(alignment_);
    return dbvalue::IsFloatType(dataType_) || dbvalue::IsIntegerType(dataType_) ? taRightJustify : taLeftJustify;
}

TField *TFields::Fields(int index) const
{
    if (index < 0 || index >= Count())
        dataSet_->DatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[size_t(index)].get();
}

TField *TFields::FindField(const QString &name) const
{
    return dataSet_->FindField(name);
}

TField *TFields::FieldByName(const QString &name) const
{
    return dataSet_->FieldByName(name);
}

void TFields::GetFieldNames(TStrings *list) const
{
    list->BeginUpdate();
    list->Clear();
    for (const auto &f : items_)
        list->Add(f->FieldName());
    list->EndUpdate();
}
