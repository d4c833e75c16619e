#pragma once
// One column of a data set. A field holds no row data of its own: it reads and writes
// the data set's current record (or the record buffer being edited), so all rows stay
// in the data set's value vectors.
#include "sqlconnection.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TStrings;
class SqlRowStore;
struct SqlRowPlace;
enum class SqlCellKind : quint8;

enum TFieldKind {
    fkData,
    fkCalculated
};
enum TAlignment {
    taLeftJustify,
    taRightJustify,
    taCenter
};

class TField {
public:
    TField(TDataSet *dataSet, const QString &fieldName, TFieldType type, int size = 0, TFieldKind kind = fkData);

    TDataSet *DataSet() const { return dataSet_; }
    const QString &FieldName() const { return fieldName_; }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    TFieldKind FieldKind() const { return kind_; }
    bool Calculated() const { return kind_ == fkCalculated; }
    int Index() const { return index_; } // position in Fields
    // Class name by type ("TStringField", "TDateTimeField", ...), for checks by class.
    QString ClassName() const;

    // Values of the current record. Writing needs the data set in edit or insert state.
    QVariant Value() const;
    void SetValue(const QVariant &v);
    QVariant AsVariant() const { return Value(); }
    void SetAsVariant(const QVariant &v) { SetValue(v); }
    QString AsString() const;
    void SetAsString(const QString &v);
    int AsInteger() const;
    void SetAsInteger(qint64 v);
    qint64 AsLargeInt() const;
    double AsFloat() const;
    void SetAsFloat(double v);
    double AsCurrency() const { return AsFloat(); }
    void SetAsCurrency(double v) { SetAsFloat(v); }
    QDateTime AsDateTime() const;
    // The date part of AsDateTime, read from the day number without making the date and time.
    QDate AsDate() const;
    void SetAsDateTime(const QDateTime &v);
    bool AsBoolean() const;
    void SetAsBoolean(bool v);
    QByteArray AsBytes() const; // blobs byte for byte
    void SetAsBytes(const QByteArray &v);
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }
    // For hot loops: the value's text as UTF-8, read in place when the column store holds
    // it as text, else made in `scratch`; valid until the record or the data set changes.
    QByteArrayView AsUtf8(QByteArray &scratch) const;

    // The value the record had when it was read from the database (or null on insert).
    QVariant OldValue() const;
    QVariant NewValue() const { return Value(); }
    // Blob content assigned since the record went into edit or insert.
    bool Modified() const { return modified_; }

    // Text shown by grids and data-aware controls: DisplayFormat for numbers and dates.
    QString DisplayText() const;
    QString Text() const { return AsString(); }
    void SetText(const QString &v) { SetAsString(v); }
    // The same, for any row (0-based) without moving the cursor; for grids and listings.
    QVariant ValueAt(int row) const;
    QString DisplayTextAt(int row) const;

    // Presentation, for grids and listings.
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const QString &v) { displayLabel_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    int DisplayWidth() const;
    void SetDisplayWidth(int v) { displayWidth_ = v; }
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString &v);
    QString EditFormat() const { return editFormat_; }
    void SetEditFormat(const QString &v) { editFormat_ = v; }
    TAlignment Alignment() const;
    void SetAlignment(TAlignment a) { alignment_ = int(a); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool Required() const { return required_; }
    void SetRequired(bool v); // a change is a change of the data set's fields (FieldsSerial)

    // Runs after the field's value changed.
    std::function<void(TField *)> OnChange;

private:
    friend class TDataSet;
    friend class TFields;
    QString formatValue(const QVariant &v) const;
    const SqlRowStore *storedCell(quint32 &row, SqlCellKind &kind) const;
    const SqlRowPlace *browsedCell(SqlCellKind want) const;
    // The typed readers' general paths, out of their hot ones.
    QByteArrayView utf8Slow(QByteArray &scratch) const;
    qint64 largeIntSlow() const;
    double floatSlow() const;
    QDateTime dateTimeSlow() const;
    QDate dateSlow() const;
    QDateTime dayDate(double days) const;
    TDataSet *dataSet_;
    QString fieldName_;
    TFieldType dataType_;
    int size_;
    TFieldKind kind_;
    int index_ = -1;
    int slot_ = -1; // position in the record's value vector
    QString displayLabel_, displayFormat_, editFormat_;
    int displayWidth_ = 0;
    int alignment_ = -1;
    bool visible_ = true;
    bool readOnly_ = false;
    bool required_ = false;
    bool modified_ = false;
    bool dynamic_ = false; // made by Open from the columns
};

class TFields {
public:
    explicit TFields(TDataSet *dataSet) : dataSet_(dataSet) {}
    int Count() const { return int(items_.size()); }
    TField *Fields(int index) const;
    TField *operator[](int index) const { return Fields(index); }
    TField *FindField(const QString &name) const;   // without regard to case
    TField *FieldByName(const QString &name) const; // raises EDatabaseError
    void GetFieldNames(TStrings *list) const;

private:
    friend class TDataSet;
    TDataSet *dataSet_;
    std::vector<std::unique_ptr<TField>> items_;
};
