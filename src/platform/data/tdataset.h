#pragma once
// A data set with every row in memory: navigation, states, editing with events,
// cached updates and notifications to data sources. TQuery fills it from a statement.
#include "rowstore.h"
#include "sqlmemory.h"
#include "tfield.h"
#include <QHash>
#include <QObject>
#include <QStringView>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TUpdateSQL;
class TDatabase;

enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsCalcFields
};
enum TUpdateStatus {
    usUnmodified,
    usModified,
    usInserted,
    usDeleted
};
enum TUpdateKind {
    ukModify,
    ukInsert,
    ukDelete
};
enum TLocateOption {
    loCaseInsensitive = 1,
    loPartialKey = 2
};
using TLocateOptions = int; // or-ed TLocateOption values

// What data links hear of a data set.
enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode
};

using TDataSetNotifyEvent = std::function<void(TDataSet *)>;

// One row for batch code's append, as typed values instead of a QVariant each: per field
// (in Fields order) null, a whole number, a double, a date as a day number (days since
// 1899-12-30, as dbvalue::DaysFromDateTime gives it) or a text. A text is a view: what it
// points to must hold until the row is appended.
class TRecordValues {
public:
    enum Kind : quint8 {
        Null,
        Int,
        Float,
        Days,
        Text
    };
    void Reset(int fields) { cells_.assign(size_t(fields), Cell()); } // every value null
    int Count() const { return int(cells_.size()); }
    void SetNull(int field) { cells_[size_t(field)] = Cell(); }
    void SetInt(int field, qint64 v) { cells_[size_t(field)] = Cell{Int, v, 0, {}}; }
    void SetFloat(int field, double v) { cells_[size_t(field)] = Cell{Float, 0, v, {}}; }
    void SetDays(int field, double days) { cells_[size_t(field)] = Cell{Days, 0, days, {}}; }
    void SetText(int field, QStringView v) { cells_[size_t(field)] = Cell{Text, 0, 0, v}; }

    Kind KindOf(int field) const { return cells_[size_t(field)].kind; }
    qint64 IntAt(int field) const { return cells_[size_t(field)].i; }
    double FloatAt(int field) const { return cells_[size_t(field)].d; } // Float and Days
    QStringView TextAt(int field) const { return cells_[size_t(field)].text; }
    // The value as a row of AppendRecords holds it.
    QVariant Value(int field) const;

private:
    struct Cell {
        Kind kind = Null;
        qint64 i = 0;
        double d = 0;
        QStringView text;
    };
    std::vector<Cell> cells_;
};
using TBookmark = quint32; // 0 is no bookmark

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject *owner = nullptr);
    ~TDataSet() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    // Open/close.
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool v) { v ? Open() : Close(); }
    TDataSetState State() const { return state_; }

    // Navigation. Moving while a record is edited posts it first (or cancels an
    // unchanged insert).
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const; // 1-based; 0 when there is no current record
    void SetRecNo(int recNo);
    int RecordCount() const;
    bool IsEmpty() const;
    // Key fields separated by ';'; values a single value or a QVariantList, one per key.
    bool Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options = 0);
    QVariant Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);
    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark bookmark);
    bool BookmarkValid(TBookmark bookmark) const;
    // The bookmark of a record by its place (0-based) without moving to it; 0 outside.
    TBookmark BookmarkAt(int row) const;
    void FreeBookmark(TBookmark) {}

    // Data-aware controls and details stay quiet while controls are disabled.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Fields.
    TFields *const Fields;
    TField *FieldByName(const QString &name) const;
    TField *FindField(const QString &name) const;
    int FieldCount() const { return Fields->Count(); }
    // Fields made before opening (a calculated field, or data fields that replace the
    // automatic ones: then only the fields made here are shown). Open binds them by name.
    TField *AddField(const QString &fieldName, TFieldType type, int size = 0, TFieldKind kind = fkData);
    // Changes whenever the fields may have changed (each open and close): a reader that
    // resolved its columns keeps them while this stays the same.
    quint64 FieldsSerial() const { return fieldsSerial_; }
    void ClearFields(); // forgets fields made with AddField; only while closed

    // Editing.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modified_; }
    bool CanModify() const { return !readOnly_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    // Lets data-aware controls write what they hold into their fields (before Post).
    void UpdateRecord();
    void CheckBrowseMode();
    // Batch code's append: the rows (values in field order, as Fields holds them) are
    // taken up at the end in one step and left as Append and Post leave a record
    // (inserted in the cache, or sent through the update object), with the required
    // fields checked first; no per-row events. The cursor ends on the last of them.
    void AppendRecords(const std::vector<QVector<QVariant>> &rows);
    // The same for one row of typed values: a value that fits its field's type goes into
    // the column store as it is, without a QVariant; any other is converted as
    // AppendRecords converts it.
    void AppendRecord(const TRecordValues &row);
    // Room for this many records in all (batch code that knows how many rows it may append
    // at most); memory not filled is never touched. Only while the data set is open.
    void ReserveRecords(qsizetype count);

    // Cached updates: posted changes stay in memory until ApplyUpdates sends them
    // through the update object; ApplyUpdates does not commit and keeps the cache, so
    // a failure can be rolled back by the caller and the user's changes saved again.
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool v);
    TUpdateSQL *UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TUpdateSQL *u);
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    void RevertRecord();
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;

    // Events, in the order the system's windows rely on.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete;
    TDataSetNotifyEvent OnCalcFields;

    // The database this data set runs on (TQuery: by DatabaseName); null for none.
    virtual TDatabase *Database() const { return nullptr; }

    // Raises EDatabaseError with the data set's name in front of the text.
    [[noreturn]] void DatabaseError(const QString &message) const;

protected:
    // Fills columns and rows; called by Open between BeforeOpen and AfterOpen.
    virtual void InternalOpen(QVector<SqlColumn> &columns, SqlRowStore &rows) = 0;
    virtual void InternalClose() {}
    // Sends one cached or direct change to the database (through the update object).
    virtual void ApplyRecord(TUpdateKind kind);
    // Master-detail: a data source whose data set changed record (TQuery reopens).
    virtual void MasterChanged() {}
    void CheckActive() const;
    void CheckInactive() const;

private:
    friend class TField;
    friend class TFields;
    friend class TDataSource;
    friend class TUpdateSQL;
    friend class TStoredAppend;

    static constexpr quint32 kNoRow = 0xffffffffu;
    // A record is its row in the column store plus, once edited, inserted or calculated,
    // values of its own. What only a changed record has is kept apart, made at the first
    // change: a record of a read result is 16 bytes.
    struct Record {
        struct Change {
            std::unique_ptr<QVector<QVariant>> own;
            std::unique_ptr<QVector<QVariant>> old; // values as read, while the record has cached changes
            quint32 seq = 0;                        // order of the first cached change
            quint8 status = usUnmodified;
            bool oldStored = false; // the values as read are the stored row
        };
        quint32 stored = kNoRow; // row in store_
        quint32 id = 0;          // bookmark
        std::unique_ptr<Change> x;

        QVector<QVariant> *own() const { return x ? x->own.get() : nullptr; }
        const QVector<QVariant> *old() const { return x ? x->old.get() : nullptr; }
        quint32 seq() const { return x ? x->seq : 0; }
        quint8 status() const { return x ? x->status : quint8(usUnmodified); }
        bool oldStored() const { return x && x->oldStored; }
        Change &change()
        {
            if (!x)
                x = std::make_unique<Change>();
            return *x;
        }
    };
    struct Deleted {
        Record rec;
        int at = 0; // where it stood
    };

    // Where the current record's values are: a vector, or (null) the row `stored` of the store.
    const QVector<QVariant> *currentValues(quint32 &stored) const;
    QVariant slotValue(int slot) const;
    QVariant oldSlotValue(int slot) const;
    QVariant rowSlotValue(int row, int slot) const;
    QVariant recordSlot(const Record &rec, int slot) const;
    QVector<QVariant> recordValues(const Record &rec) const;
    void ensureOwn(Record &rec);
    void restoreOld(Record &rec);
    void setFieldValue(TField *field, const QVariant &v);
    void bindFields(const QVector<SqlColumn> &columns);
    void calcRecord(QVector<QVariant> &values);
    void calcAll();
    void setState(TDataSetState s);
    void dataEvent(TDataEvent event, TField *field = nullptr);
    void fire(const TDataSetNotifyEvent &e)
    {
        if (e)
            e(this);
    }
    void beginInsertAppend(bool append);
    void discardEdit();
    bool moveTo(int row);
    // Every change of the current record's place goes through here.
    void setCur(int row)
    {
        cur_ = row;
        browse();
    }
    // Works out browsed_ again: after anything that may change the state, the record being
    // applied or calculated, the current record, its place or its values of its own.
    void browse();
    void applyOne(Record &rec, TUpdateKind kind);
    bool storedAppend() const;
    static int slotOf(const TField &f) { return f.slot_; }
    void takeAppended(std::unique_ptr<QVector<QVariant>> own);
    void appendDone();
    void clearCache();
    void addSource(TDataSource *s);
    void removeSource(TDataSource *s);

    std::unique_ptr<SqlRowStore> store_;
    std::vector<Record, SqlAllocator<Record>> rows_;
    std::vector<Deleted> deleted_; // cached deletions
    QVector<QVariant> editBuf_;
    int cur_ = -1;
    bool bof_ = true, eof_ = true;
    TDataSetState state_ = dsInactive;
    bool modified_ = false;
    bool insertPending_ = false; // rows_[cur_] is the placeholder of an insert
    bool readOnly_ = false;
    bool cachedUpdates_ = false;
    TUpdateSQL *updateObject_ = nullptr;
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    int slotCount_ = 0;
    quint32 nextId_ = 1, nextSeq_ = 1;
    quint64 fieldsSerial_ = 0;
    bool persistentFields_ = false;
    QHash<QString, TField *> fieldIndex_;
    std::vector<TDataSource *> sources_;
    Record *applyRec_ = nullptr; // the record an update statement is reading
    QVector<QVariant> *calcBuf_ = nullptr;
    // The typed readers' hot case, found once per move rather than at each read: while a read
    // record with no values of its own is browsed (no edit buffer, no record being applied,
    // none being calculated), its place in the store; else no block.
    SqlRowPlace browsed_;
    // The typed readers' dates of whole days, made once per day number and copied again
    // (a column's due or issue dates repeat within a few years); made at the first read.
    struct DayDate {
        qint64 day = kNoDay;
        QDateTime value;
    };
    static constexpr qint64 kNoDay = -(qint64(1) << 62); // no date made in the entry yet
    static constexpr size_t kDayDates = 1024;
    mutable std::unique_ptr<DayDate[]> dayDates_;
};
