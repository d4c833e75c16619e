#pragma once
// The link between a data set and what shows it: data-aware controls register a
// TDataLink (or a TFieldDataLink) with a data source and hear of every change.
#include "tdataset.h"
#include <QObject>
#include <functional>
#include <vector>

class TDataLink;

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject *owner = nullptr);
    ~TDataSource() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    TDataSet *DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet *ds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // Typing into a control puts a browsed record into edit when AutoEdit is on.
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool v) { autoEdit_ = v; }
    // The data set's state, or dsInactive without an (enabled) data set.
    TDataSetState State() const;
    // Edit the data set when AutoEdit allows it and it is browsing.
    void Edit();

    // Field is null when the whole record changed (scroll, open, post, cancel).
    std::function<void(TDataSource *, TField *)> OnDataChange;
    std::function<void(TDataSource *)> OnStateChange;
    std::function<void(TDataSource *)> OnUpdateData;

private:
    friend class TDataSet;
    friend class TDataLink;
    void notify(TDataEvent event, TField *field);
    void activeChanged();
    TDataSet *dataSet_ = nullptr;
    bool enabled_ = true;
    bool autoEdit_ = true;
    std::vector<TDataLink *> links_;
};

// A control's (or a detail data set's) view of a data source.
class TDataLink {
public:
    TDataLink() = default;
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;
    virtual ~TDataLink();

    TDataSource *DataSource() const { return source_; }
    void SetDataSource(TDataSource *s);
    TDataSet *DataSet() const;
    bool Active() const;  // the source has an open data set
    bool Editing() const; // it is in edit or insert state
    bool ReadOnly = false;
    // Puts the data set into edit when the source allows it; true when it is editing.
    bool Edit();

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    // The whole set changed (open, insert, delete, post, cancel).
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled() { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    // A field of the current record changed; null for the whole record.
    virtual void RecordChanged(TField *) {}
    virtual void EditingChanged() {}
    // Write what the control holds into its field (before a post).
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}

private:
    void event(TDataEvent e, TField *field);
    TDataSource *source_ = nullptr;
    bool editing_ = false;
    bool active_ = false;
};

// The link of a control that shows one field.
class TFieldDataLink : public TDataLink {
public:
    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString &name);
    TField *Field() const { return field_; }
    // The control's text differs from the field (set by the control while typing).
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    void Reset(); // field value back into the control
    bool CanModify() const;

    std::function<void()> OnDataChange; // show the field's value
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData; // write the control's value into the field
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField *field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void updateField();
    QString fieldName_;
    TField *field_ = nullptr;
    bool modified_ = false;
};
