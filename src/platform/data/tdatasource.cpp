/*
 * Carries data set events to the links of the controls that show the data. A source registers with
 * its data set, and a link enters itself in the source's links_. Events come in through notify,
 * which serves the links first and the source's own handler after them. A link compares state
 * events with the state it remembers and passes other events to its virtual methods only while
 * active. The field link also keeps a field pointer, looked up again on activation and layout
 * changes, and a flag for text not yet written.
 */
#include "tdatasource.h"
#include <algorithm>

TDataSource::TDataSource(QObject *owner) : QObject(owner) {}

TDataSource::~TDataSource()
{
    // The owner's handlers may already be gone; links still hear that we go.
    OnDataChange = nullptr;
    OnStateChange = nullptr;
    OnUpdateData = nullptr;
    SetDataSet(nullptr);
    // Runs over a copy, since SetDataSource(nullptr) takes the link out of links_.
    for (TDataLink *l : std::vector<TDataLink *>(links_))
        l->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet *ds)
{
    if (ds == dataSet_)
        return;
    if (dataSet_)
        dataSet_->removeSource(this);
    dataSet_ = ds;
    if (dataSet_)
        dataSet_->addSource(this);
    activeChanged();
}

void TDataSource::SetEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    // Calls activeChanged directly, because notify drops everything while disabled and the links
    // would not hear of the switch-off.
    activeChanged();
}

TDataSetState TDataSource::State() const
{
    return (dataSet_ && enabled_) ? dataSet_->State() : dsInactive;
}

void TDataSource::Edit()
{
    // State() gives dsBrowse only with an enabled data set present, so dataSet_ needs no test of
    // its own.
    if (autoEdit_ && State() == dsBrowse)
        dataSet_->Edit();
}

void TDataSource::activeChanged()
{
    // A handler may unlink or destroy other links. The copy keeps the loop valid, and the search
    // in links_ skips pointers that have left before they are used.
    for (TDataLink *l : std::vector<TDataLink *>(links_))
        if (std::find(links_.begin(), links_.end(), l) != links_.end())
            l->event(deUpdateState, nullptr);
    if (OnStateChange)
        OnStateChange(this);
}

void TDataSource::notify(TDataEvent event, TField *field)
{
    if (!enabled_)
        return;
    for (TDataLink *l : std::vector<TDataLink *>(links_))
        if (std::find(links_.begin(), links_.end(), l) != links_.end())
            l->event(event, field);
    switch (event) {
    case deUpdateState:
        if (OnStateChange)
            OnStateChange(this);
        break;
    case deFieldChange:
        if (OnDataChange)
            OnDataChange(this, field);
        break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange)
            OnDataChange(this, nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    case deCheckBrowseMode: break;
    }
}

// ---- TDataLink -------------------------------------------------------------------

TDataLink::~TDataLink()
{
    // Leaves the list by hand: SetDataSource(nullptr) would call event, and by now the overrides
    // of derived classes are no longer reachable.
    if (source_)
        source_->links_.erase(std::remove(source_->links_.begin(), source_->links_.end(), this), source_->links_.end());
}

void TDataLink::SetDataSource(TDataSource *s)
{
    if (s == source_)
        return;
    if (source_)
        source_->links_.erase(std::remove(source_->links_.begin(), source_->links_.end(), this), source_->links_.end());
    source_ = s;
    if (source_)
        source_->links_.push_back(this);
    // Comes after source_ is set, as event works out the new state from it.
    event(deUpdateState, nullptr);
}

TDataSet *TDataLink::DataSet() const
{
    return source_ ? source_->DataSet() : nullptr;
}

bool TDataLink::Active() const
{
    return source_ && source_->State() != dsInactive;
}

bool TDataLink::Editing() const
{
    const TDataSetState s = source_ ? source_->State() : dsInactive;
    return s == dsEdit || s == dsInsert;
}

bool TDataLink::Edit()
{
    if (!ReadOnly && source_)
        source_->Edit();
    // The result is the state itself, so a ReadOnly link also returns true when the set is already
    // in edit.
    return Editing();
}

void TDataLink::event(TDataEvent e, TField *field)
{
    if (e == deUpdateState) {
        const bool active = Active();
        // Going from browse to edit leaves active as it was and calls only EditingChanged; closing
        // during an edit calls ActiveChanged first, then EditingChanged. Each new value is stored
        // before its call, so a nested event does not report it twice.
        if (active != active_) {
            active_ = active;
            ActiveChanged();
        }
        const bool editing = Editing();
        if (editing != editing_) {
            editing_ = editing;
            EditingChanged();
        }
        return;
    }
    if (!active_)
        return;
    switch (e) {
    case deFieldChange: RecordChanged(field); break;
    case deRecordChange: RecordChanged(nullptr); break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateData(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deUpdateState: break;
    }
}

// ---- TFieldDataLink --------------------------------------------------------------------

void TFieldDataLink::SetFieldName(const QString &name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    updateField();
}

void TFieldDataLink::updateField()
{
    TField *f = nullptr;
    // Active() implies a source with a data set, so DataSet() is not null here.
    if (Active() && !fieldName_.isEmpty())
        f = DataSet()->FindField(fieldName_);
    field_ = f;
    modified_ = false;
    // Also runs when no field was found, so that the control can drop the old value.
    if (OnDataChange)
        OnDataChange();
}

bool TFieldDataLink::CanModify() const
{
    return !ReadOnly && field_ && !field_->ReadOnly() && DataSet() && DataSet()->CanModify();
}

void TFieldDataLink::Reset()
{
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::ActiveChanged()
{
    updateField();
    if (OnActiveChange)
        OnActiveChange();
}

void TFieldDataLink::LayoutChanged()
{
    updateField();
}

void TFieldDataLink::RecordChanged(TField *field)
{
    // A change of another field leaves typed text alone; null stands for the whole record and
    // always passes, discarding that text.
    if (field && field != field_)
        return;
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData()
{
    // Only a control with typed text writes to its field. An exception from the handler skips the
    // reset below.
    if (modified_ && field_ && OnUpdateData)
        OnUpdateData();
    modified_ = false;
}
