/*
 * Holds a result set in memory with a cursor, editing and optional cached updates. Open fills
 * store_ and makes one record per stored row; a record reads from the store until a change or a
 * calculated field gives it values of its own. Edit and Insert work in editBuf_, which Post moves
 * into the record and Cancel drops. The state, the cursor and the active buffers together decide
 * where a field's value comes from, and dataEvent tells the attached sources of changes.
 */
#include "tdataset.h"
#include "dbvalue.h"
#include "tdatasource.h"
#include "rowstore.h"
#include "tupdatesql.h"
#include "platform/exceptions.h"
#include <algorithm>

TDataSet::TDataSet(QObject *owner) : QObject(owner), Fields(new TFields(this)), store_(std::make_unique<SqlRowStore>())
{}

TDataSet::~TDataSet()
{
    // Sources and their links must not see a data set that is going away.
    for (TDataSource *s : std::vector<TDataSource *>(sources_))
        s->SetDataSet(nullptr);
    // The update object may outlive this data set, so its pointer back is cleared, unless it
    // already serves another one.
    if (updateObject_ && updateObject_->dataSet_ == this)
        updateObject_->dataSet_ = nullptr;
    delete Fields;
}

void TDataSet::DatabaseError(const QString &message) const
{
    const QString name = objectName();
    throw EDatabaseError(name.isEmpty() ? message : name + QStringLiteral(": ") + message);
}

void TDataSet::CheckActive() const
{
    if (state_ == dsInactive)
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const
{
    if (state_ != dsInactive)
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

// ---- fields ---------------------------------------------------------------------

namespace {
// Up to this many fields a name is found by comparing, without an index to build.
constexpr int kFieldsWithoutIndex = 16;

// The index's key of a name (its upper case), in a buffer kept by the thread: a look-up
// by name makes no new text.
const QString &IndexKey(const QString &name)
{
    // The reference returned holds good until the next call on this thread, so callers use it at
    // once.
    thread_local QString key;
    const qsizetype n = name.size();
    key.resize(n);
    const char16_t *in = reinterpret_cast<const char16_t *>(name.utf16());
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t u = in[i];
        // One character outside ASCII sends the whole name through toUpper. The index is filled
        // with toUpper keys, so both ways must give the same text.
        if (u >= 0x80) {
            key = name.toUpper();
            return key;
        }
        out[i] = (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
    }
    return key;
}
} // namespace

TField *TDataSet::FindField(const QString &name) const
{
    // The index is filled by bindFields for larger field lists and emptied on Close, so a closed
    // data set comes this way too.
    if (fieldIndex_.isEmpty()) {
        // From the end: a calculated field named like a column is the one found, as in the index.
        const auto &items = Fields->items_;
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if ((*it)->FieldName().compare(name, Qt::CaseInsensitive) == 0)
                return it->get();
        return nullptr;
    }
    return fieldIndex_.value(IndexKey(name), nullptr);
}

TField *TDataSet::FieldByName(const QString &name) const
{
    if (TField *f = FindField(name))
        return f;
    DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

TField *TDataSet::AddField(const QString &fieldName, TFieldType type, int size, TFieldKind kind)
{
    CheckInactive();
    if (FindField(fieldName))
        DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(fieldName));
    // The serial changes whenever the field list does, which lets code that worked out slots
    // beforehand notice that they are stale.
    ++fieldsSerial_;
    auto f = std::make_unique<TField>(this, fieldName, type, size, kind);
    f->index_ = Fields->Count();
    Fields->items_.push_back(std::move(f));
    return Fields->items_.back().get();
}

void TDataSet::ClearFields()
{
    // The fields are destroyed here, so pointers to them that callers kept are no longer valid.
    CheckInactive();
    Fields->items_.clear();
    fieldIndex_.clear();
    ++fieldsSerial_;
}

// Ties the fields to the columns of a result. Without data fields of the caller's own, one dynamic
// field is made per column; otherwise just the given ones are used, and each must name a column.
// Slots below the column count are column positions, and calculated fields take those after them.
void TDataSet::bindFields(const QVector<SqlColumn> &columns)
{
    auto columnOf = [&](const QString &name) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    ++fieldsSerial_;
    auto &items = Fields->items_;
    std::erase_if(items, [](const auto &f) { return f->dynamic_; });
    bool dataFieldsGiven = false;
    for (const auto &f : items)
        if (f->kind_ == fkData) {
            dataFieldsGiven = true;
            if (columnOf(f->fieldName_) < 0)
                DatabaseError(QStringLiteral("Field '%1' not found").arg(f->fieldName_));
        }
    // Moved out only after the names have been checked, so a missing column raises with the
    // caller's fields still in the list.
    std::vector<std::unique_ptr<TField>> persistent = std::move(items);
    items.clear();
    fieldIndex_.clear();
    const bool indexed = columns.size() + int(persistent.size()) > kFieldsWithoutIndex;
    auto taken = [&](const QString &name) {
        if (indexed)
            return fieldIndex_.contains(IndexKey(name));
        return std::any_of(items.begin(), items.end(),
                           [&](const auto &f) { return f->fieldName_.compare(name, Qt::CaseInsensitive) == 0; });
    };
    if (!dataFieldsGiven) {
        items.reserve(size_t(columns.size()) + persistent.size());
        for (int i = 0; i < columns.size(); ++i) {
            // Three columns named ID become ID, ID_1 and ID_2.
            QString name = columns[i].Name;
            // A second column of the same name gets a suffix.
            for (int n = 1; taken(name); ++n)
                name = columns[i].Name + QStringLiteral("_%1").arg(n);
            auto f = std::make_unique<TField>(this, name, columns[i].DataType, columns[i].Size);
            f->dynamic_ = true;
            f->slot_ = i;
            if (indexed)
                fieldIndex_.insert(name.toUpper(), f.get());
            items.push_back(std::move(f));
        }
    }
    // With 5 columns and 2 calculated fields, the fields get slots 5 and 6, and slotCount_ ends as
    // 7.
    int calcSlot = int(columns.size());
    for (auto &f : persistent) {
        if (f->kind_ == fkCalculated) {
            f->slot_ = calcSlot++;
        } else {
            const int col = columnOf(f->fieldName_);
            f->slot_ = col;
            // What the caller left open, the type or a size of 0, comes from the column; what was
            // given stays.
            if (f->dataType_ == ftUnknown)
                f->dataType_ = columns[col].DataType;
            if (f->size_ == 0)
                f->size_ = columns[col].Size;
        }
        if (indexed)
            fieldIndex_.insert(f->fieldName_.toUpper(), f.get());
        items.push_back(std::move(f));
    }
    for (int i = 0; i < int(items.size()); ++i)
        items[size_t(i)]->index_ = i;
    slotCount_ = calcSlot;
}

// Finds where the current values are. A record being applied comes first, then the buffer being
// calculated, the edit buffer, and last the record at the cursor. A null result with stored set
// means a row of the store; null with kNoRow means there are no values.
const QVector<QVariant> *TDataSet::currentValues(quint32 &stored) const
{
    stored = kNoRow;
    const Record *rec = applyRec_;
    if (!rec) {
        if (calcBuf_)
            return calcBuf_;
        if (state_ == dsEdit || state_ == dsInsert)
            return &editBuf_;
        if (state_ == dsInactive || cur_ < 0 || cur_ >= int(rows_.size()))
            return nullptr;
        rec = &rows_[size_t(cur_)];
    }
    if (QVector<QVariant> *own = rec->own())
        return own;
    stored = rec->stored;
    return nullptr;
}

QVariant TDataSet::recordSlot(const Record &rec, int slot) const
{
    if (const QVector<QVariant> *own = rec.own())
        return slot < own->size() ? own->at(slot) : QVariant();
    // The store holds columns alone, so a calculated slot of a record without its own values reads
    // as null.
    if (rec.stored == kNoRow || slot >= store_->ColumnCount())
        return QVariant();
    return store_->Value(rec.stored, slot);
}

QVector<QVariant> TDataSet::recordValues(const Record &rec) const
{
    if (const QVector<QVariant> *own = rec.own()) {
        // A copy shorter than slotCount_ is filled up with nulls, so callers can index it by any
        // bound slot.
        QVector<QVariant> v = *own;
        if (v.size() < slotCount_)
            v.resize(slotCount_);
        return v;
    }
    if (rec.stored == kNoRow)
        return QVector<QVariant>(slotCount_);
    return store_->RowValues(rec.stored, slotCount_);
}

void TDataSet::ensureOwn(Record &rec)
{
    // The link to the stored row stays, so the values as read can still be found after the copy is
    // changed.
    if (!rec.own())
        rec.change().own = std::make_unique<QVector<QVariant>>(recordValues(rec));
}

// The values as read come back (a cancelled or reverted change).
void TDataSet::restoreOld(Record &rec)
{
    if (!rec.x)
        return;
    Record::Change &x = *rec.x;
    // The earlier values are either a kept copy, which moves back, or the stored row, which shows
    // again once the record's own copy is dropped.
    if (x.old)
        x.own = std::move(x.old);
    else if (x.oldStored)
        x.own.reset();
    x.old.reset();
    x.oldStored = false;
}

QVariant TDataSet::slotValue(int slot) const
{
    if (slot < 0)
        return QVariant();
    quint32 stored;
    if (const QVector<QVariant> *v = currentValues(stored))
        return slot < v->size() ? v->at(slot) : QVariant();
    if (stored == kNoRow || slot >= store_->ColumnCount())
        return QVariant();
    return store_->Value(stored, slot);
}

// Gives the value before the change: null for an inserted record, the kept copy or stored row for
// a modified one, and the record's present value otherwise. During an edit that last case still
// gives what was there before typing, because the edit lives in editBuf_.
QVariant TDataSet::oldSlotValue(int slot) const
{
    if (slot < 0)
        return QVariant();
    const Record *rec = applyRec_;
    if (!rec) {
        if (state_ == dsInactive || cur_ < 0 || cur_ >= int(rows_.size()) || state_ == dsInsert)
            return QVariant();
        rec = &rows_[size_t(cur_)];
    }
    if (rec->status() == usInserted)
        return QVariant();
    if (const QVector<QVariant> *old = rec->old())
        return slot < old->size() ? old->at(slot) : QVariant();
    if (rec->oldStored())
        return rec->stored == kNoRow || slot >= store_->ColumnCount() ? QVariant() : store_->Value(rec->stored, slot);
    return recordSlot(*rec, slot);
}

QVariant TDataSet::rowSlotValue(int row, int slot) const
{
    if (slot < 0 || row < 0 || row >= int(rows_.size()))
        return QVariant();
    // The row being edited shows what has been typed so far; other rows show their records.
    if (row == cur_ && (state_ == dsEdit || state_ == dsInsert))
        return editBuf_[slot];
    return recordSlot(rows_[size_t(row)], slot);
}

void TDataSet::setFieldValue(TField *field, const QVariant &v)
{
    // Inside OnCalcFields the handler may set calculated fields alone; assignments to other fields
    // are ignored, and no change events are sent.
    if (state_ == dsCalcFields && calcBuf_) {
        if (field->kind_ == fkCalculated)
            (*calcBuf_)[field->slot_] = dbvalue::Coerce(v, field->dataType_);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
    if (field->readOnly_)
        DatabaseError(QStringLiteral("O campo '%1' não pode ser modificado").arg(field->fieldName_));
    // A value that cannot be converted raises here, before the buffer or modified_ has changed.
    editBuf_[field->slot_] = dbvalue::Coerce(v, field->dataType_);
    modified_ = true;
    if (dbvalue::IsBlobType(field->dataType_) || field->dataType_ == ftMemo)
        field->modified_ = true;
    // Calculated fields depend on data fields, so they are worked out again before the sources
    // hear of the change.
    if (field->kind_ == fkData)
        calcRecord(editBuf_);
    dataEvent(deFieldChange, field);
    if (field->OnChange)
        field->OnChange(field);
}

void TDataSet::calcRecord(QVector<QVariant> &values)
{
    if (!OnCalcFields || slotCount_ <= 0)
        return;
    bool any = false;
    for (const auto &f : Fields->items_)
        if (f->kind_ == fkCalculated) {
            // Cleared first, so a value the handler does not set this time ends as null instead of
            // keeping the last result.
            values[f->slot_] = QVariant();
            any = true;
        }
    if (!any)
        return;
    const TDataSetState saved = state_;
    // Set directly, as setState would clear modified_ and notify the sources in the middle of an
    // edit.
    state_ = dsCalcFields;
    // Puts the state and the buffer back when the handler raises as well. The call to browse comes
    // last because it looks at both.
    struct Restore {
        TDataSet *ds;
        TDataSetState s;
        ~Restore()
        {
            ds->state_ = s;
            ds->calcBuf_ = nullptr;
            ds->browse();
        }
    } restore{this, saved};
    calcBuf_ = &values;
    // With calcBuf_ set this drops the direct place in the store, so the handler's reads come from
    // the buffer.
    browse();
    OnCalcFields(this);
}

void TDataSet::calcAll()
{
    // No slots beyond the store's columns means no calculated fields, and the records can stay
    // without copies of their own.
    if (!OnCalcFields || slotCount_ <= store_->ColumnCount())
        return;
    // Calculated values live beside the record's own copy of its values.
    for (Record &r : rows_) {
        ensureOwn(r);
        calcRecord(*r.own());
    }
    // The current record now has its own values, so the place worked out earlier no longer
    // applies.
    browse();
}

// ---- notifications ---------------------------------------------------------------

void TDataSet::addSource(TDataSource *s)
{
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end())
        sources_.push_back(s);
}

void TDataSet::removeSource(TDataSource *s)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void TDataSet::browse()
{
    // Sets the shortcut for reading the current record straight from the store, and leaves it
    // empty unless the data set is browsing an unchanged stored record. It must run again after a
    // change of state, cursor, buffer or record, or reads would come from the wrong row.
    browsed_ = SqlRowPlace();
    // cur_ of -1 compares as past the end.
    if (state_ != dsBrowse || applyRec_ || calcBuf_ || size_t(quint32(cur_)) >= rows_.size())
        return;
    // A record with changes of any kind is read the general way.
    const Record &rec = rows_[size_t(cur_)];
    if (!rec.x && rec.stored != kNoRow)
        browsed_ = store_->PlaceOf(rec.stored);
}

void TDataSet::setState(TDataSetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    browse();
    // Each change of state starts with nothing typed. Setting the present state again returns
    // above and leaves modified_ as it is.
    modified_ = false;
    dataEvent(deUpdateState);
}

void TDataSet::dataEvent(TDataEvent event, TField *field)
{
    // State changes always reach the links (they drop fields of a closed set);
    // everything else waits while controls are disabled.
    const bool always = event == deUpdateState || event == deUpdateRecord || event == deCheckBrowseMode;
    if (disableCount_ > 0 && !always) {
        changedWhileDisabled_ = true;
        return;
    }
    if (sources_.empty()) // batch code's data sets mostly have none: no copy of the list
        return;
    // A handler may attach or detach sources. The loop therefore walks a copy, and the search
    // skips a source that was detached before its turn.
    for (TDataSource *s : std::vector<TDataSource *>(sources_))
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end())
            s->notify(event, field);
}

void TDataSet::DisableControls()
{
    // Calls nest: two of these need two EnableControls before events flow again.
    ++disableCount_;
}

void TDataSet::EnableControls()
{
    if (disableCount_ == 0)
        return;
    // However many events were held back, the sources get a single deDataSetChange at the last
    // call.
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        dataEvent(deDataSetChange);
    }
}

// ---- open / close ------------------------------------------------------------------

void TDataSet::Open()
{
    if (Active())
        return;
    fire(BeforeOpen);
    QVector<SqlColumn> columns;
    try {
        // Nothing counts as open yet if this raises, so only the store is emptied; once it has
        // succeeded, a failure in bindFields must also undo it with InternalClose.
        InternalOpen(columns, *store_);
    } catch (...) {
        store_->Clear();
        throw;
    }
    try {
        bindFields(columns);
    } catch (...) {
        store_->Clear();
        InternalClose();
        throw;
    }

    const quint32 n = store_->RowCount();
    rows_.clear();
    rows_.resize(size_t(n));
    for (quint32 i = 0; i < n; ++i) {
        rows_[i].stored = i;
        // Ids run on from one opening to the next, so a bookmark from an earlier opening does not
        // match a new record.
        rows_[i].id = nextId_++;
    }
    deleted_.clear();
    // The cursor starts on the first row with bof_ set; an empty result has cursor -1 and both
    // flags set.
    setCur(rows_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = rows_.empty();
    insertPending_ = false;
    // Done before the state changes, so sources told of the opening already find the calculated
    // values.
    calcAll();
    setState(dsBrowse);
    dataEvent(deDataSetChange);
    fire(AfterOpen);
    if (!IsEmpty())
        fire(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    fire(BeforeClose);
    // An edit in progress is dropped here, not posted.
    editBuf_.clear();
    insertPending_ = false;
    // Links drop their fields before the fields go.
    setState(dsInactive);
    // Swapping with an empty container gives the memory back, which clear would keep.
    decltype(rows_)().swap(rows_);
    decltype(deleted_)().swap(deleted_);
    store_->Clear();
    ++fieldsSerial_;
    setCur(-1);
    bof_ = eof_ = true;
    auto &items = Fields->items_;
    // Dynamic fields go with the result. The caller's fields stay, renumbered and with slot -1,
    // which reads as null until the next opening.
    std::erase_if(items, [](const auto &f) { return f->dynamic_; });
    for (int i = 0; i < int(items.size()); ++i) {
        items[size_t(i)]->index_ = i;
        items[size_t(i)]->slot_ = -1;
    }
    fieldIndex_.clear();
    InternalClose();
    fire(AfterClose);
}

// ---- navigation --------------------------------------------------------------------

int TDataSet::RecordCount() const
{
    CheckActive();
    // A row being inserted is already in rows_ but does not count until it is posted.
    return int(rows_.size()) - (insertPending_ ? 1 : 0);
}

bool TDataSet::IsEmpty() const
{
    if (!Active())
        return true;
    // During an insert there is a current row to work on, so the data set is not empty although
    // RecordCount may be 0.
    return RecordCount() == 0 && state_ != dsInsert;
}

int TDataSet::RecNo() const
{
    if (!Active() || cur_ < 0)
        return 0;
    return cur_ + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    // From record 3, asking for 10 is a move by 7; MoveBy stops at either end and sets its flag.
    MoveBy(recNo - RecNo());
}

bool TDataSet::moveTo(int row)
{
    // The result tells the caller whether the cursor changed, and so whether a scroll event is
    // due.
    if (row == cur_)
        return false;
    setCur(row);
    return true;
}

void TDataSet::First()
{
    CheckBrowseMode();
    fire(BeforeScroll);
    const bool moved = !rows_.empty() && moveTo(0);
    // Set even when the cursor was already on the first row; eof_ is cleared unless there are no
    // rows.
    bof_ = true;
    eof_ = rows_.empty();
    if (moved)
        dataEvent(deDataSetScroll);
    fire(AfterScroll);
}

void TDataSet::Last()
{
    CheckBrowseMode();
    fire(BeforeScroll);
    const bool moved = !rows_.empty() && moveTo(int(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.empty();
    if (moved)
        dataEvent(deDataSetScroll);
    fire(AfterScroll);
}

void TDataSet::Next()
{
    MoveBy(1);
}
void TDataSet::Prior()
{
    MoveBy(-1);
}

// Moves by a distance and gives the number of rows really moved. The end flags are set by trying
// to pass an end, not by reaching it: on the last of 3 rows a move by 1 stays on row 2, returns 0
// and sets eof_, so a loop with Next still handles the last record.
int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    fire(BeforeScroll);
    int moved = 0;
    const int n = int(rows_.size());
    if (distance > 0 && !eof_) {
        int target = cur_ + distance;
        // From row 1 of 3 a move by 5 aims at 6, is cut to 2 and counts as 1, with eof_ set.
        if (target > n - 1) {
            target = n - 1;
            eof_ = true;
        }
        moved = target - cur_;
        setCur(target);
        if (moved > 0)
            bof_ = false;
    } else if (distance < 0 && !bof_) {
        int target = cur_ + distance;
        if (target < 0) {
            target = 0;
            bof_ = true;
        }
        moved = target - cur_;
        setCur(target);
        if (moved < 0)
            eof_ = false;
    }
    if (moved != 0)
        dataEvent(deDataSetScroll);
    fire(AfterScroll);
    return moved;
}

// Compares one cell with one key. A null key matches just null cells. Text is compared as text
// under the options; for other types the options do not apply, and the key is first converted to
// the field's type.
static bool keyMatches(const TField *f, const QVariant &cell, const QVariant &key, TLocateOptions options)
{
    if (key.isNull())
        return cell.isNull();
    if (cell.isNull())
        return false;
    const TFieldType t = f->DataType();
    if (dbvalue::IsTextType(t) || t == ftUnknown) {
        const QString a = dbvalue::ToString(cell, t), b = dbvalue::ToString(key, ftUnknown);
        const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return (options & loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    }
    try {
        return dbvalue::Same(cell, dbvalue::Coerce(key, t));
    } catch (const EConvertError &) {
        // A key that cannot be a value of the field's type matches no row, instead of ending the
        // search with an error.
        return false;
    }
}

static int findRow(const TDataSet *ds, int rowCount, const std::vector<TField *> &fields, const QVariantList &keys,
                   TLocateOptions options)
{
    // Searches from the first row whatever the cursor, so the earliest match is found and the cost
    // grows with the number of rows.
    for (int row = 0; row < rowCount; ++row) {
        bool all = true;
        for (size_t k = 0; k < fields.size() && all; ++k)
            all = keyMatches(fields[k], fields[k]->ValueAt(row), keys[int(k)], options);
        if (all)
            return row;
    }
    return -1;
}

static void splitKeys(const TDataSet *ds, const QString &keyFields, const QVariant &keyValues,
                      std::vector<TField *> &fields, QVariantList &keys)
{
    for (const QString &name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields.push_back(ds->FieldByName(name.trimmed()));
    // One field takes a plain value or a list of one; names such as A;B need a list of two values
    // in the same order.
    if (fields.size() > 1 || keyValues.typeId() == QMetaType::QVariantList)
        keys = keyValues.toList();
    else
        keys = QVariantList{keyValues};
    if (size_t(keys.size()) != fields.size())
        ds->DatabaseError(QStringLiteral("Key fields and key values do not match (%1)").arg(keyFields));
}

bool TDataSet::Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    std::vector<TField *> fields;
    QVariantList keys;
    splitKeys(this, keyFields, keyValues, fields, keys);
    fire(BeforeScroll);
    const int row = findRow(this, int(rows_.size()), fields, keys, options);
    // A failed search leaves the cursor and the end flags alone and fires no AfterScroll, though a
    // pending edit has been posted or cancelled and BeforeScroll has run.
    if (row < 0)
        return false;
    bof_ = eof_ = false;
    if (moveTo(row))
        dataEvent(deDataSetScroll);
    fire(AfterScroll);
    return true;
}

QVariant TDataSet::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    CheckBrowseMode();
    std::vector<TField *> fields;
    QVariantList keys;
    splitKeys(this, keyFields, keyValues, fields, keys);
    // Compares in full and with case. The cursor stays where it is and no scroll events are sent.
    const int row = findRow(this, int(rows_.size()), fields, keys, 0);
    if (row < 0)
        return QVariant();
    const QStringList names = resultFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // One result field gives its bare value, several give a list in the order named; no match
    // gives a null value.
    if (names.size() == 1)
        return FieldByName(names[0].trimmed())->ValueAt(row);
    QVariantList out;
    for (const QString &n : names)
        out.append(FieldByName(n.trimmed())->ValueAt(row));
    return out;
}

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || cur_ < 0 || cur_ >= int(rows_.size()) || state_ == dsInsert)
        return 0;
    // An id and not a position, so it still finds its record after rows before it are inserted or
    // deleted. 0 stands for no bookmark.
    return rows_[size_t(cur_)].id;
}

TBookmark TDataSet::BookmarkAt(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].id : 0;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const
{
    return bookmark != 0 && std::any_of(rows_.begin(), rows_.end(), [&](const Record &r) { return r.id == bookmark; });
}

void TDataSet::GotoBookmark(TBookmark bookmark)
{
    // Must come before the search: posting or cancelling a pending edit can change rows_.
    CheckBrowseMode();
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Record &r) { return r.id == bookmark; });
    if (bookmark == 0 || it == rows_.end())
        DatabaseError(QStringLiteral("Registro não encontrado"));
    fire(BeforeScroll);
    bof_ = eof_ = false;
    if (moveTo(int(it - rows_.begin())))
        dataEvent(deDataSetScroll);
    fire(AfterScroll);
}

// ---- editing -------------------------------------------------------------------------

void TDataSet::UpdateRecord()
{
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
    // Sent even while controls are disabled, so sources can put their pending input into the
    // fields before it is posted.
    dataEvent(deUpdateRecord);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    // A handler may itself end the edit, so the state is looked at afterwards.
    dataEvent(deCheckBrowseMode);
    if (state_ == dsEdit || state_ == dsInsert) {
        UpdateRecord();
        // Read after UpdateRecord, which may have brought in new input. An untouched insert is
        // cancelled and its row disappears; if Post raises, the caller's move or search does not
        // take place.
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::Edit()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    // Editing an empty data set starts an insert instead.
    if (RecordCount() == 0) {
        Insert();
        return;
    }
    if (readOnly_)
        DatabaseError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura"));
    fire(BeforeEdit);
    // The edit works on a copy: the record keeps its values until Post, and Cancel has only the
    // buffer to drop.
    editBuf_ = recordValues(rows_[size_t(cur_)]);
    for (const auto &f : Fields->items_)
        f->modified_ = false;
    setState(dsEdit);
    dataEvent(deRecordChange);
    fire(AfterEdit);
}

void TDataSet::Insert()
{
    beginInsertAppend(false);
}
void TDataSet::Append()
{
    beginInsertAppend(true);
}

void TDataSet::beginInsertAppend(bool append)
{
    CheckBrowseMode();
    if (readOnly_)
        DatabaseError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura"));
    fire(BeforeInsert);
    fire(BeforeScroll);
    // The pending record's values are editBuf_ until Post moves them in: it holds none
    // of its own meanwhile.
    Record rec;
    rec.id = nextId_++;
    // With the cursor on row 2 of 5, Insert puts the new row at 2 and moves the old one to 3,
    // while Append puts it at 5.
    const int pos = (append || cur_ < 0) ? int(rows_.size()) : cur_;
    rows_.insert(rows_.begin() + pos, std::move(rec));
    setCur(pos);
    insertPending_ = true;
    editBuf_ = QVector<QVariant>(slotCount_);
    for (const auto &f : Fields->items_)
        f->modified_ = false;
    bof_ = eof_ = false;
    // The state comes before OnNewRecord, because the handler can set fields only in an insert or
    // edit. If it raises, the pending row is taken out again.
    setState(dsInsert);
    try {
        fire(OnNewRecord);
        calcRecord(editBuf_);
    } catch (...) {
        discardEdit();
        setState(dsBrowse);
        dataEvent(deDataSetChange);
        throw;
    }
    // Defaults set by OnNewRecord do not count as typing, so leaving the row without further input
    // cancels it.
    modified_ = false;
    dataEvent(deDataSetChange);
    fire(AfterInsert);
    fire(AfterScroll);
}

void TDataSet::discardEdit()
{
    if (insertPending_) {
        // During an insert the cursor is on the pending row, so this removes the right one. If it
        // was row 5 of 6, the cursor moves to 4, the new last row.
        rows_.erase(rows_.begin() + cur_);
        insertPending_ = false;
        // Another record stands where the insert was.
        setCur(std::min(cur_, int(rows_.size()) - 1));
        if (rows_.empty())
            bof_ = eof_ = true;
    }
    editBuf_.clear();
    for (const auto &f : Fields->items_)
        f->modified_ = false;
}

// Ends the edit by giving the record the contents of editBuf_. With an update object and no cached
// updates the change is sent first; with cached updates it is marked for ApplyUpdates; otherwise
// it stays in memory. UpdateRecord raises outside an edit or insert.
void TDataSet::Post()
{
    UpdateRecord();
    dataEvent(deCheckBrowseMode);
    fire(BeforePost);
    // Checked before the record is touched, so a missing value leaves the user in the edit with
    // everything typed.
    for (const auto &f : Fields->items_)
        if (f->required_ && f->kind_ == fkData && editBuf_[f->slot_].isNull())
            DatabaseError(QStringLiteral("O campo '%1' deve ter um valor").arg(f->DisplayLabel()));
    const bool inserting = state_ == dsInsert;
    Record &rec = rows_[size_t(cur_)];
    if (!cachedUpdates_ && updateObject_) {
        // Sent at once; on failure the record stays in edit with what was typed.
        Record pending;
        // A temporary record carries the new and old values, so the real one changes only after
        // the statement has succeeded.
        Record::Change &p = pending.change();
        p.own = std::make_unique<QVector<QVariant>>(editBuf_);
        if (!inserting)
            p.old = std::make_unique<QVector<QVariant>>(recordValues(rec));
        p.status = inserting ? usInserted : usModified;
        applyOne(pending, inserting ? ukInsert : ukModify);
    } else if (cachedUpdates_) {
        if (inserting) {
            rec.change().status = usInserted;
            rec.x->seq = nextSeq_++;
        } else if (rec.status() == usUnmodified) {
            Record::Change &x = rec.change();
            if (x.own)
                x.old = std::move(x.own);
            else
                x.oldStored = true;
            x.status = usModified;
            x.seq = nextSeq_++;
        }
    }
    rec.change().own = std::make_unique<QVector<QVariant>>(std::move(editBuf_));
    editBuf_.clear();
    insertPending_ = false;
    for (const auto &f : Fields->items_)
        f->modified_ = false;
    // Comes after the record has its new values, since browse decides from the record whether the
    // store may be read directly.
    setState(dsBrowse);
    dataEvent(deDataSetChange);
    fire(AfterPost);
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    dataEvent(deCheckBrowseMode);
    fire(BeforeCancel);
    // An inserted row is taken out; an edited record still has its former values, because the
    // typing went to the buffer.
    discardEdit();
    setState(dsBrowse);
    dataEvent(deDataSetChange);
    fire(AfterCancel);
}

void TDataSet::Delete()
{
    CheckActive();
    // A row not yet posted exists nowhere else, so deleting it is the same as cancelling the
    // insert.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (RecordCount() == 0)
        DatabaseError(QStringLiteral("Não é possível executar esta operação em um conjunto de dados vazio"));
    if (readOnly_)
        DatabaseError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura"));
    dataEvent(deCheckBrowseMode);
    fire(BeforeDelete);
    fire(BeforeScroll);
    Record &rec = rows_[size_t(cur_)];
    // Sent while the record is still in place, so an error leaves the data set as it was.
    if (!cachedUpdates_ && updateObject_)
        applyOne(rec, ukDelete);
    // A deleted record is kept with its position until the updates are applied or undone. One
    // inserted in the cache is simply dropped, as the database has not received it.
    if (cachedUpdates_ && rec.status() != usInserted) {
        Record::Change &x = rec.change();
        x.status = usDeleted;
        // A record changed earlier keeps its number, and with it its place in the order of
        // changes.
        if (x.seq == 0)
            x.seq = nextSeq_++;
        deleted_.push_back({std::move(rec), cur_});
    }
    rows_.erase(rows_.begin() + cur_);
    editBuf_.clear();
    // The next record moves up under the cursor. Deleting row 4 of 5 rows, the last, gives min(4,
    // 3) = 3; deleting the only row gives -1.
    setCur(std::min(cur_, int(rows_.size()) - 1));
    bof_ = eof_ = rows_.empty();
    setState(dsBrowse);
    dataEvent(deDataSetChange);
    fire(AfterDelete);
    fire(AfterScroll);
}
