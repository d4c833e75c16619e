#pragma once
// Batch code's append of typed rows straight into a data set's column store: what
// AppendRecord does with a row whose every value fits its field, with the fields' kinds
// worked out once for the batch instead of twice a row, and no row of values in between.
#include "rowstore.h"
#include "tdataset.h"
#include <vector>

class TStoredAppend {
public:
    // The data set's fields as they are now; Begin refuses once they change.
    explicit TStoredAppend(TDataSet &ds);
    quint64 FieldsSerial() const { return serial_; } // the data set's when made

    // Whether `field` takes a value of kind k into the store as it is (what AppendRecord
    // writes without converting it); a required data field takes no Null.
    bool Takes(int field, TRecordValues::Kind k) const { return (takes_[size_t(field)] >> k) & 1; }
    // A new row at the end, every value null. False, with nothing done, when the data set
    // cannot take a row this way now (not browsing, fields changed since, calculated fields,
    // an update object without cached updates): AppendRecord then. A read-only data set
    // raises as AppendRecord does.
    bool Begin();
    // The row's values, each of a kind its field Takes; a field not set stays null.
    void SetInt(int field, qint64 v)
    {
        const Field &f = fields_[size_t(field)];
        if (f.intAsFloat)
            store_->SetFloat(f.slot, double(v));
        else
            store_->SetInt(f.slot, v);
    }
    void SetFloat(int field, double v) { store_->SetFloat(fields_[size_t(field)].slot, v); }
    void SetDays(int field, double days) { store_->SetDays(fields_[size_t(field)].slot, days); }
    void SetText(int field, QStringView v) { store_->SetText(fields_[size_t(field)].slot, v); }
    // The row becomes the last record, as AppendRecord leaves it.
    void Post();

private:
    struct Field {
        int slot = -1;
        bool intAsFloat = false; // a whole number goes in as a double
    };
    TDataSet &ds_;
    SqlRowStore *store_ = nullptr;
    quint64 serial_ = 0;
    std::vector<Field> fields_;
    std::vector<quint8> takes_; // per field, a bit per kind
};
