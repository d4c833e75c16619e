// The data set's cached updates: pending rows sent through the update object, committed,
// cancelled or reverted.
#include "tdataset.h"
#include "rowstore.h"
#include "tupdatesql.h"
#include "platform/exceptions.h"

void TDataSet::SetCachedUpdates(bool v)
{
    if (v == cachedUpdates_)
        return;
    // Switching the mode off on an open set drops the pending changes instead of sending them. A
    // closed set skips this, as CancelUpdates starts with CheckActive.
    if (!v && Active())
        CancelUpdates();
    cachedUpdates_ = v;
}

void TDataSet::SetUpdateObject(TUpdateSQL *u)
{
    // The old object is let go only while it still points here; by now it may serve another data
    // set.
    if (updateObject_ && updateObject_->dataSet_ == this)
        updateObject_->dataSet_ = nullptr;
    updateObject_ = u;
    if (u)
        u->dataSet_ = this;
}

bool TDataSet::UpdatesPending() const
{
    // Deleted records are kept in deleted_, apart from rows_, so the scan below would miss them.
    if (!deleted_.empty())
        return true;
    return std::any_of(rows_.begin(), rows_.end(), [](const Record &r) { return r.status() != usUnmodified; });
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (state_ == dsInsert)
        return usInserted;
    if (!Active() || cur_ < 0 || cur_ >= int(rows_.size()))
        return usUnmodified;
    return TUpdateStatus(rows_[size_t(cur_)].status());
}

void TDataSet::ApplyRecord(TUpdateKind kind)
{
    if (!updateObject_)
        DatabaseError(QStringLiteral("No update object to apply the changes"));
    updateObject_->Apply(kind);
}

void TDataSet::applyOne(Record &rec, TUpdateKind kind)
{
    // Put back when the scope ends, also on an exception.
    struct Applying {
        // browse() follows each change of applyRec_, because the fields' quick readers go by
        // browsed_ and do not look at applyRec_.
        TDataSet &ds;
        Record *saved;
        ~Applying()
        {
            ds.applyRec_ = saved;
            ds.browse();
        }
    } guard{*this, applyRec_};
    applyRec_ = &rec;
    browse();
    ApplyRecord(kind);
}

void TDataSet::ApplyUpdates()
{
    CheckActive();
    if (!cachedUpdates_)
        DatabaseError(QStringLiteral("Not in cached update mode"));
    CheckBrowseMode();
    std::vector<Record *> pending;
    for (Record &r : rows_)
        if (r.status() != usUnmodified)
            pending.push_back(&r);
    for (Deleted &d : deleted_)
        pending.push_back(&d.rec);
    // Kept and deleted rows merge into one order by seq: rows with 2 and 5 and a deletion with 3
    // go out as 2, 3, 5. The pointers lead into rows_ and deleted_, so neither may grow or shrink
    // before the loop ends.
    std::sort(pending.begin(), pending.end(), [](const Record *a, const Record *b) { return a->seq() < b->seq(); });
    // The cache stays as it is until CommitUpdates: a failure leaves every change in it.
    for (Record *r : pending) {
        const TUpdateKind kind = r->status() == usInserted ? ukInsert : r->status() == usDeleted ? ukDelete : ukModify;
        applyOne(*r, kind);
    }
}

void TDataSet::clearCache()
{
    for (Record &r : rows_) {
        if (!r.x)
            continue;
        // A record left with no values of its own is a plain one again.
        if (!r.x->own) {
            r.x.reset();
            continue;
        }
        // The record's own values stay as the current ones; only the bookkeeping for undoing and
        // sending them goes.
        r.x->status = usUnmodified;
        r.x->seq = 0;
        r.x->old.reset();
        r.x->oldStored = false;
    }
    deleted_.clear();
    browse();
}

// Sends nothing itself. Called without a successful ApplyUpdates, it forgets the pending changes
// while the rows go on showing them.
void TDataSet::CommitUpdates()
{
    CheckActive();
    clearCache();
}

void TDataSet::CancelUpdates()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        discardEdit();
        setState(dsBrowse);
    }
    std::erase_if(rows_, [](const Record &r) { return r.status() == usInserted; });
    for (Record &r : rows_)
        if (r.status() == usModified)
            restoreOld(r);
    // Deleted records go back where they stood, the latest deletion first.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        Record rec = std::move(it->rec);
        restoreOld(rec);
        // Rows A B C, with A and then B deleted, both at 0: B goes back first, then A before it,
        // giving A B C. The clamp covers positions past the end, since inserted rows are already
        // gone.
        const int pos = std::clamp(it->at, 0, int(rows_.size()));
        rows_.insert(rows_.begin() + pos, std::move(rec));
    }
    // Must come after the restoring, which picks its rows by the status cleared here.
    clearCache();
    if (OnCalcFields)
        calcAll();
    // The records round the current place changed: it is found again either way.
    setCur(std::clamp(cur_, rows_.empty() ? -1 : 0, int(rows_.size()) - 1));
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    dataEvent(deDataSetChange);
}

void TDataSet::RevertRecord()
{
    CheckActive();
    // An open edit is only cancelled; a change cached earlier for this record stays pending until
    // the next call.
    if (state_ == dsEdit || state_ == dsInsert) {
        Cancel();
        return;
    }
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return;
    Record &rec = rows_[size_t(cur_)];
    if (rec.status() == usInserted) {
        rows_.erase(rows_.begin() + cur_);
        // The following record becomes current, or the last one: erasing row 4 of 5 gives min(4,
        // 3) = 3, and erasing the only row gives -1.
        setCur(std::min(cur_, int(rows_.size()) - 1));
        bof_ = eof_ = rows_.empty();
    } else if (rec.status() == usModified) {
        restoreOld(rec);
        rec.x->status = usUnmodified;
        rec.x->seq = 0;
        // Slots past the store's columns have no place in the store, so the record needs values of
        // its own to hold the calculated ones.
        if (OnCalcFields && slotCount_ > store_->ColumnCount()) {
            ensureOwn(rec);
            calcRecord(*rec.own());
        }
        browse();
    }
    dataEvent(deDataSetChange);
}
