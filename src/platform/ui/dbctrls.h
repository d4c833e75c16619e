#pragma once
// Data-aware controls: each shows one field of its data source's current record and,
// once the user changes it, puts the record into edit and writes the field (on leaving
// the control, and before the record is posted).
#include "platform/data/dbvalue.h"
#include "platform/data/tdatasource.h"
#include "platform/data/tfield.h"
#include "platform/ui/editmask.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <type_traits>

// The link of one control to one field.
class TFieldBinder : public TFieldDataLink {
public:
    // Show: put the field's value (null field: nothing) on the control.
    // Write: put the control's value into the field.
    std::function<void(TField *)> Show;
    std::function<void(TField *)> Write;
    TFieldBinder();
    // The user changed the control: true when the record is (now) in edit and the
    // change stands; false when the field cannot change (the control is put back).
    bool UserChanged();
    // Writes a pending change now (leaving the control).
    void Commit() { UpdateData(); }
    void Refresh() { Reset(); }
};

// What every data-aware control offers: DataSource and DataField (for the grid suite's
// editors also reached as DataBinding()).
class TDBControlLink {
public:
    TDataSource *DataSource() const { return FBinder.DataSource(); }
    void SetDataSource(TDataSource *Value) { FBinder.SetDataSource(Value); }
    QString DataField() const { return FBinder.FieldName(); }
    void SetDataField(const QString &Value) { FBinder.SetFieldName(Value); }
    TField *Field() const { return FBinder.Field(); }
    TDBControlLink *DataBinding() { return this; }

protected:
    TFieldBinder FBinder;
};

// Text of a field for a control: the display text while browsing, the plain text while
// the record is edited and the control has the focus (an amount without a format reads
// "2100" there); a number whose display format is digits and grouping alone keeps it while
// typed in ("2.100,00"), and its typed text goes back without the thousands separators.
QString FieldEditText(const TFieldDataLink &Link, TField *Field, bool Focused);
QString FieldTypedText(const TField *Field, const QString &Text);

// A data-aware line or memo edit over a text-like control. `Bind` is called by the
// constructors below with the control's own text access.
template <class Base>
class TDBTextControl : public Base, public TDBControlLink {
public:
    explicit TDBTextControl(TComponent *AOwner) : Base(AOwner)
    {
        FBinder.Show = [this](TField *f) {
            FShowing = true;
            ShowText(f ? FieldEditText(FBinder, f, FFocused) : QString());
            FShowing = false;
        };
        FBinder.Write = [this](TField *f) { WriteText(f, this->CurrentText()); };
    }
    void SetReadOnly(bool Value) override
    {
        Base::SetReadOnly(Value);
        FBinder.ReadOnly = Value;
    }
    // Every change of the text, typed or set by the program, counts as the user's.
    void Change() override
    {
        if (Clip())
            return;
        Typed();
        Base::Change();
    }
    // The most characters the edit takes: its own MaxLength, else its text field's size.
    int MaxLengthOfField() const
    {
        if (this->MaxLength > 0)
            return this->MaxLength;
        TField *f = Field();
        return f && dbvalue::IsTextType(f->DataType()) && f->Size() > 0 ? f->Size() : 0;
    }
    void DoEnter() override
    {
        FFocused = true;
        ShowFieldTextIfOther();
        Base::DoEnter();
    }
    void DoExit() override
    {
        FBinder.Commit();
        FFocused = false;
        Base::DoExit();
        // Left for good (a refused exit has taken the focus back): the display text again.
        if (!FFocused)
            ShowFieldTextIfOther();
    }

protected:
    virtual QString CurrentText() const = 0;
    virtual void ShowText(const QString &Text) = 0;
    virtual void WriteText(TField *Field, const QString &Text)
    {
        if (Text.isEmpty())
            Field->Clear();
        else
            Field->SetText(FieldTypedText(Field, Text));
    }
    // A text longer than the edit takes is cut to it; the cut text comes back as the
    // change.
    bool Clip()
    {
        if (FShowing)
            return false;
        const int limit = MaxLengthOfField();
        const QString t = this->CurrentText();
        if (limit <= 0 || t.size() <= limit)
            return false;
        ShowText(t.left(limit));
        if constexpr (std::is_base_of_v<QPlainTextEdit, Base>)
            this->moveCursor(QTextCursor::End);
        return true;
    }
    // Called on every change the user typed.
    void Typed()
    {
        if (FShowing)
            return;
        const QString typed = CurrentText();
        if (!FBinder.UserChanged())
            return;
        // Putting the record into edit shows the field again; the typed text stays.
        if (CurrentText() != typed) {
            FShowing = true;
            ShowText(typed);
            FShowing = false;
        }
    }
    // The field's text for the focus as it now is, where a number or date reads otherwise
    // than the control; a text field, or a change not yet written (an exit handler's), stays.
    void ShowFieldTextIfOther()
    {
        TField *f = Field();
        if (f && !dbvalue::IsTextType(f->DataType()) && !FBinder.Modified() &&
            FieldEditText(FBinder, f, FFocused) != CurrentText())
            FBinder.Refresh();
    }
    bool FShowing = false;
    bool FFocused = false;
};

class TDBEdit : public TDBTextControl<TLineEditOf<TCustomEdit>> {
public:
    explicit TDBEdit(TComponent *AOwner);
    // The edit mask of the shown field (see editmask.h): typing follows it, and the field
    // gets the typed characters, with the literals only when the mask keeps them.
    QString EditMask() const { return FMask.Text(); }
    void SetEditMask(const QString &Value);

protected:
    QString CurrentText() const override;
    void ShowText(const QString &Text) override;

private:
    TEditMask FMask;
};

class TDBMemo : public TDBTextControl<TMemoOf<TCustomMemo>> {
public:
    explicit TDBMemo(TComponent *AOwner);

protected:
    QString CurrentText() const override { return toPlainText(); }
    void ShowText(const QString &Text) override { setPlainText(Text); }
};

class TDBDateEdit : public TDBTextControl<TLineEditOf<TCustomDateEdit>> {
public:
    explicit TDBDateEdit(TComponent *AOwner);
    QString Text() const override { return DateEditText(this); }

protected:
    QString CurrentText() const override { return DateEditText(this); }
    void ShowText(const QString &Text) override { setText(Text); }
    void WriteText(TField *Field, const QString &Text) override;
};

// Text of a field as a label.
class TDBText : public TQtControl<QLabel, TGraphicControl>, public TDBControlLink {
public:
    explicit TDBText(TComponent *AOwner);
    // The edit mask of the shown field: its text is shown through it.
    QString EditMask() const { return FMask.Text(); }
    void SetEditMask(const QString &Value);

private:
    TEditMask FMask;
};

class TDBCheckBox : public TQtControl<QCheckBox, TCustomCheckBox>, public TDBControlLink {
public:
    explicit TDBCheckBox(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    bool Checked() const override { return isChecked(); }
    void SetChecked(bool Value) override;
    bool ReadOnly() const { return FBinder.ReadOnly; }
    void SetReadOnly(bool Value) { FBinder.ReadOnly = Value; }
    // Stored values of the two states (a boolean field takes true and false).
    QString ValueChecked = QStringLiteral("True");
    QString ValueUnchecked = QStringLiteral("False");

private:
    bool FShowing = false;
};

class TDBComboBox : public TComboOf<TCustomComboBox>, public TDBControlLink {
public:
    explicit TDBComboBox(TComponent *AOwner);
    bool ReadOnly() const { return FBinder.ReadOnly; }
    void SetReadOnly(bool Value);
    void DoExit() override;

protected:
    void UserSelected() override;

private:
    bool FShowing = false;
};

class TDBRadioGroup : public TRadioGroupBase, public TDBControlLink {
public:
    explicit TDBRadioGroup(TComponent *AOwner);
    // Stored values per item; the item captions when empty.
    QStringList Values;
    bool ReadOnly() const { return FBinder.ReadOnly; }
    void SetReadOnly(bool Value) { FBinder.ReadOnly = Value; }
    void Click() override;
    // The choice changed by the user or the program, not by showing the field's value.
    TNotifyEvent OnChange;

private:
    QString ItemValue(int Index) const;
    bool FShowing = false;
};

// Look-up combo: offers the rows of ListSource (showing ListField) and keeps the
// KeyField value of the chosen row as KeyValue (and in DataField when bound).
class TDBLookupComboBox : public TQtComboBox<TWinControl>, public TDBControlLink {
public:
    explicit TDBLookupComboBox(TComponent *AOwner);
    ~TDBLookupComboBox() override;
    TDataSource *ListSource() const;
    void SetListSource(TDataSource *Value);
    QString KeyField() const { return FKeyField; }
    void SetKeyField(const QString &Value);
    QString ListField() const { return FListField; }
    void SetListField(const QString &Value);
    QVariant KeyValue() const { return FKeyValue; }
    void SetKeyValue(const QVariant &Value);
    QString Text() const { return currentText(); }
    bool ReadOnly() const { return FBinder.ReadOnly; }
    void SetReadOnly(bool Value);
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnChange;

    // Reloads the offered rows from the list data set.
    void ListChanged();

private:
    class ListLink;
    void Chosen(int Index);
    void ShowKey();
    ListLink *FListLink;
    QString FKeyField;
    QString FListField;
    QVariant FKeyValue;
    QVariantList FKeys;
    bool FShowing = false;
};

// The grid suite's data-aware editors.
template <class Base>
class TcxDBEditOf : public Base, public TDBControlLink {
public:
    explicit TcxDBEditOf(TComponent *AOwner) : Base(AOwner)
    {
        FBinder.Show = [this](TField *f) {
            FShowing = true;
            this->SetEditValue(f && !f->IsNull() ? f->Value() : QVariant());
            FShowing = false;
        };
        FBinder.Write = [this](TField *f) {
            const QVariant v = this->EditValue();
            if (v.isNull())
                f->Clear();
            else
                f->SetValue(v);
        };
    }
    void EditValueChanged() override
    {
        if (!FShowing) {
            const QVariant v = this->EditValue();
            if (FBinder.UserChanged()) {
                if (this->EditValue() != v) {
                    FShowing = true;
                    this->SetEditValue(v);
                    FShowing = false;
                }
                if (FWriteAtOnce)
                    FBinder.Commit();
            }
        }
        Base::EditValueChanged();
    }
    void DoExit() override
    {
        FBinder.Commit();
        Base::DoExit();
    }

protected:
    void ApplyReadOnly(bool Value) override
    {
        Base::ApplyReadOnly(Value);
        FBinder.ReadOnly = Value;
    }
    bool FShowing = false;
    bool FWriteAtOnce = false;
};

class TcxDBDateEdit : public TcxDBEditOf<TcxDateEditOf<TcxCustomDateEdit>> {
public:
    explicit TcxDBDateEdit(TComponent *AOwner);
};

class TcxDBCalcEdit : public TcxDBEditOf<TcxNumberEditOf<TcxCustomCalcEdit>> {
public:
    explicit TcxDBCalcEdit(TComponent *AOwner);
};

class TcxDBSpinEdit : public TcxDBEditOf<TcxNumberEditOf<TcxCustomSpinEdit>> {
public:
    explicit TcxDBSpinEdit(TComponent *AOwner);
};

class TcxDBMemo : public TcxDBEditOf<TcxMemoOf<TcxCustomMemo>> {
public:
    explicit TcxDBMemo(TComponent *AOwner);
};

class TcxDBCheckBox : public TcxDBEditOf<TcxCheckBoxOf<TcxCustomCheckBox>> {
public:
    explicit TcxDBCheckBox(TComponent *AOwner);
};

class TcxDBRadioGroup : public TcxDBEditOf<TcxRadioGroupBase> {
public:
    explicit TcxDBRadioGroup(TComponent *AOwner);
};
