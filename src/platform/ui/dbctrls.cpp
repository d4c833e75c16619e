/*
 * Moves values between a control and one field of the current record. The binder's Show callback
 * puts the field on the control, and its Write callback takes the control's value back. A change
 * by the user first goes through UserChanged, which puts the record into edit; as that can show
 * the old value again, the handlers of a finished choice keep the new one aside, restore it and
 * then commit. FShowing is raised while code sets a control, so that the change signals this
 * causes are not taken for the user's.
 */
#include "platform/ui/dbctrls.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"

TFieldBinder::TFieldBinder()
{
    // Show and Write are looked up when the event comes, not here, so a control can set or replace
    // them after the binder is built. Show also runs with a null field and must cope with it;
    // Write is called with a field that exists.
    OnDataChange = [this] {
        if (Show)
            Show(Field());
    };
    OnUpdateData = [this] {
        if (Write && Field())
            Write(Field());
    };
}

bool TFieldBinder::UserChanged()
{
    if (!Field() || !CanModify() || !Edit()) {
        // Nothing to change: the control shows the field again.
        Reset();
        return false;
    }
    SetModified();
    return true;
}

// Both directions ask this test: a number shown with grouping while it is typed in must lose the
// grouping on its way back, so "1.234,56" goes to the field as "1234,56".
static bool NumeroComFormato(const TField *Field)
{
    return (dbvalue::IsFloatType(Field->DataType()) || dbvalue::IsIntegerType(Field->DataType())) &&
        Field->EditFormat().isEmpty() && IsPlainNumberFormat(Field->DisplayFormat());
}

QString FieldEditText(const TFieldDataLink &Link, TField *Field, bool Focused)
{
    // A control that cannot change the field, or is not being typed in, shows it as the
    // grid does, also while the record is edited ("295,50", not "295,5"); so does a number
    // whose format is digits and grouping alone while it is typed in ("1.234,56").
    const bool digitado = Focused && Link.Editing() && !Link.ReadOnly && !Field->ReadOnly();
    return digitado && !NumeroComFormato(Field) ? Field->Text() : Field->DisplayText();
}

QString FieldTypedText(const TField *Field, const QString &Text)
{
    return NumeroComFormato(Field) ? StripThousandSeparators(Text) : Text;
}

TDBEdit::TDBEdit(TComponent *AOwner) : TDBTextControl<TLineEditOf<TCustomEdit>>(AOwner) {}

void TDBEdit::SetEditMask(const QString &Value)
{
    if (Value == FMask.Text())
        return;
    FMask = TEditMask(Value);
    // The mask rewrites the text: not a change of the user's.
    FShowing = true;
    setInputMask(FMask.QtInputMask());
    FShowing = false;
    FBinder.Refresh();
}

void TDBEdit::ShowText(const QString &Text)
{
    // A masked edit puts the cursor after its last position on every new text: while the
    // user types, it stays where the typing is.
    const int cursor = cursorPosition();
    setText(Text);
    if (!FMask.IsEmpty())
        setCursorPosition(cursor);
}

QString TDBEdit::CurrentText() const
{
    // With a mask, text() would already drop the blanks, so the mask gets the displayed text with
    // its positions intact and works out what to store.
    return FMask.IsEmpty() ? text() : FMask.Stored(displayText());
}

TDBMemo::TDBMemo(TComponent *AOwner) : TDBTextControl<TMemoOf<TCustomMemo>>(AOwner) {}

TDBDateEdit::TDBDateEdit(TComponent *AOwner) : TDBTextControl<TLineEditOf<TCustomDateEdit>>(AOwner)
{
    SetDateMask(this);
    // Replaces the Show set by the base constructor, so the date reads the same with and without
    // the focus. The base's Write stays and reaches WriteText below.
    FBinder.Show = [this](TField *f) {
        FShowing = true;
        setText(f && !f->IsNull() ? FormatShortDate(f->AsDateTime().date()) : QString());
        FShowing = false;
    };
}

void TDBDateEdit::WriteText(TField *Field, const QString &Text)
{
    if (Text.trimmed().isEmpty()) {
        Field->Clear();
        return;
    }
    const QDate d = ParseShortDate(Text);
    // Thrown before the field is touched, so it keeps its value.
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(Text));
    // The time of day becomes midnight, whatever the field held before.
    Field->SetAsDateTime(QDateTime(d, QTime(0, 0)));
}

TDBText::TDBText(TComponent *AOwner) : TQtControl<QLabel, TGraphicControl>(AOwner)
{
    FBinder.ReadOnly = true;
    FBinder.Show = [this](TField *f) { setText(f ? FMask.Format(f->DisplayText()) : QString()); };
}

void TDBText::SetEditMask(const QString &Value)
{
    FMask = TEditMask(Value);
    FBinder.Refresh();
}

TDBCheckBox::TDBCheckBox(TComponent *AOwner) : TQtControl<QCheckBox, TCustomCheckBox>(AOwner)
{
    // A field that is not boolean is ticked when its text equals ValueChecked, whatever the case:
    // with the default, "TRUE" ticks and "S" does not. A null field shows unticked.
    FBinder.Show = [this](TField *f) {
        bool on = false;
        if (f && !f->IsNull()) {
            if (f->DataType() == ftBoolean)
                on = f->AsBoolean();
            else
                on = f->AsString().compare(ValueChecked, Qt::CaseInsensitive) == 0;
        }
        FShowing = true;
        setChecked(on);
        FShowing = false;
    };
    FBinder.Write = [this](TField *f) {
        if (f->DataType() == ftBoolean)
            f->SetAsBoolean(isChecked());
        else
            f->SetAsString(isChecked() ? ValueChecked : ValueUnchecked);
    };
    QObject::connect(this, &QCheckBox::toggled, this, [this] {
        if (FShowing)
            return;
        Dispatch([this] {
            // Read before UserChanged, which can show the field's old state again. The tick is
            // then put back under FShowing, so that toggled does not start over, and written at
            // once rather than on leaving.
            const bool on = isChecked();
            if (!FBinder.UserChanged())
                return;
            FShowing = true;
            setChecked(on);
            FShowing = false;
            FBinder.Commit();
            Click();
        });
    });
}

void TDBCheckBox::SetCaption(const QString &Value)
{
    FCaption = Value;
    setText(Value);
}

void TDBCheckBox::SetChecked(bool Value)
{
    setChecked(Value);
}

TDBComboBox::TDBComboBox(TComponent *AOwner) : TComboOf<TCustomComboBox>(AOwner)
{
    SetStyle(csDropDown);
    FBinder.Show = [this](TField *f) {
        FShowing = true;
        SetText(f ? f->Text() : QString());
        FShowing = false;
    };
    FBinder.Write = [this](TField *f) {
        const QString t = Text();
        if (t.isEmpty())
            f->Clear();
        else
            f->SetText(t);
    };
    // Typing marks the change as pending and writes nothing yet; DoExit commits it. Text set
    // without the focus is not counted as typed.
    QObject::connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!FShowing && hasFocus())
            Dispatch([this] { FBinder.UserChanged(); });
    });
}

void TDBComboBox::SetReadOnly(bool Value)
{
    FBinder.ReadOnly = Value;
    if (lineEdit())
        lineEdit()->setReadOnly(Value);
}

void TDBComboBox::UserSelected()
{
    const QString chosen = Text();
    if (FBinder.UserChanged()) {
        if (Text() != chosen) {
            FShowing = true;
            SetText(chosen);
            FShowing = false;
        }
        FBinder.Commit();
    }
    TComboOf<TCustomComboBox>::UserSelected();
}

void TDBComboBox::DoExit()
{
    FBinder.Commit();
    TCustomComboBox::DoExit();
}

TDBRadioGroup::TDBRadioGroup(TComponent *AOwner) : TRadioGroupBase(AOwner)
{
    FBinder.Show = [this](TField *f) {
        // Stays -1, no item, for a null field or a value that matches none. The search goes on
        // after a match, so among items with equal values the last one is taken.
        int found = -1;
        if (f && !f->IsNull())
            for (int i = 0; i < Items().size(); ++i)
                if (ItemValue(i) == f->AsString())
                    found = i;
        FShowing = true;
        SetItemIndex(found);
        FShowing = false;
    };
    FBinder.Write = [this](TField *f) {
        if (ItemIndex() < 0)
            f->Clear();
        else
            f->SetAsString(ItemValue(ItemIndex()));
    };
}

QString TDBRadioGroup::ItemValue(int Index) const
{
    // An absent or empty entry falls back to the caption: with Values {"1", ""} and items "Sim"
    // and "Não", index 1 gives "Não".
    return Index < Values.size() && !Values[Index].isEmpty() ? Values[Index] : Items().value(Index);
}

void TDBRadioGroup::Click()
{
    if (!FShowing) {
        const int chosen = ItemIndex();
        if (FBinder.UserChanged()) {
            if (ItemIndex() != chosen) {
                FShowing = true;
                SetItemIndex(chosen);
                FShowing = false;
            }
            FBinder.Commit();
        }
    }
    TRadioGroupBase::Click();
    if (!FShowing && OnChange)
        OnChange(this);
}

class TDBLookupComboBox::ListLink : public TDataLink {
public:
    explicit ListLink(TDBLookupComboBox *Owner) : FOwner(Owner) {}

protected:
    void ActiveChanged() override { FOwner->ListChanged(); }
    void DataSetChanged() override { FOwner->ListChanged(); }
    // Moving through the list does not change what is offered.
    void DataSetScrolled() override {}

private:
    TDBLookupComboBox *FOwner;
};

TDBLookupComboBox::TDBLookupComboBox(TComponent *AOwner)
    : TQtComboBox<TWinControl>(AOwner), FListLink(new ListLink(this))
{
    FColor = clWindow;
    // Keeps the key even when the list has no row for it, so ListChanged can find it once the list
    // is loaded.
    FBinder.Show = [this](TField *f) {
        FKeyValue = f && !f->IsNull() ? f->Value() : QVariant();
        ShowKey();
    };
    FBinder.Write = [this](TField *f) {
        if (FKeyValue.isNull())
            f->Clear();
        else
            f->SetValue(FKeyValue);
    };
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this,
                     [this](int index) { Dispatch([this, index] { Chosen(index); }); });
}

TDBLookupComboBox::~TDBLookupComboBox()
{
    // The link calls back into this control and must not outlive it.
    delete FListLink;
}

TDataSource *TDBLookupComboBox::ListSource() const
{
    return FListLink->DataSource();
}

void TDBLookupComboBox::SetListSource(TDataSource *Value)
{
    FListLink->SetDataSource(Value);
    ListChanged();
}

void TDBLookupComboBox::SetKeyField(const QString &Value)
{
    FKeyField = Value;
    ListChanged();
}

void TDBLookupComboBox::SetListField(const QString &Value)
{
    FListField = Value;
    ListChanged();
}

void TDBLookupComboBox::SetReadOnly(bool Value)
{
    FBinder.ReadOnly = Value;
}

void TDBLookupComboBox::ListChanged()
{
    // FKeys and the items are rebuilt together, as Chosen takes the item's index as the key's.
    // Without a key field the list stays empty; without a list field the key itself is shown.
    // FKeyValue is left alone and looked up again at the end.
    FShowing = true;
    clear();
    FKeys.clear();
    TDataSet *ds = FListLink->DataSet();
    TField *key = ds && ds->Active() && !FKeyField.isEmpty() ? ds->FindField(FKeyField) : nullptr;
    TField *list = ds && ds->Active() && !FListField.isEmpty() ? ds->FindField(FListField) : nullptr;
    if (key) {
        const int n = ds->RecordCount();
        for (int row = 0; row < n; ++row) {
            FKeys << key->ValueAt(row);
            addItem((list ? list : key)->DisplayTextAt(row));
        }
    }
    FShowing = false;
    ShowKey();
}

void TDBLookupComboBox::ShowKey()
{
    int found = -1;
    // Keys are compared as text, so a number 5 finds "5". A key not in the list shows no row but
    // remains the KeyValue.
    if (!FKeyValue.isNull())
        for (int i = 0; i < FKeys.size(); ++i)
            if (FKeys[i].toString() == FKeyValue.toString()) {
                found = i;
                break;
            }
    FShowing = true;
    setCurrentIndex(found);
    FShowing = false;
}

void TDBLookupComboBox::SetKeyValue(const QVariant &Value)
{
    // Changes the control alone: the field is not written and OnChange is not called.
    FKeyValue = Value;
    ShowKey();
}

void TDBLookupComboBox::Chosen(int Index)
{
    if (FShowing || Index < 0 || Index >= FKeys.size())
        return;
    // Copied first: UserChanged can run Show, which sets FKeyValue back to the field's value. The
    // new key is set after it and before Commit, whose Write reads FKeyValue. A refused choice
    // returns to the old row and calls no handler.
    const QVariant key = FKeys[Index];
    if (!DataField().isEmpty()) {
        if (ReadOnly() || !FBinder.UserChanged()) {
            ShowKey();
            return;
        }
        FKeyValue = key;
        FBinder.Commit();
        ShowKey();
    } else {
        FKeyValue = key;
    }
    if (OnChange)
        OnChange(this);
    Click();
    if (OnCloseUp)
        OnCloseUp(this);
}

TcxDBDateEdit::TcxDBDateEdit(TComponent *AOwner) : TcxDBEditOf<TcxDateEditOf<TcxCustomDateEdit>>(AOwner) {}

TcxDBCalcEdit::TcxDBCalcEdit(TComponent *AOwner) : TcxDBEditOf<TcxNumberEditOf<TcxCustomCalcEdit>>(AOwner) {}

TcxDBSpinEdit::TcxDBSpinEdit(TComponent *AOwner) : TcxDBEditOf<TcxNumberEditOf<TcxCustomSpinEdit>>(AOwner) {}

TcxDBMemo::TcxDBMemo(TComponent *AOwner) : TcxDBEditOf<TcxMemoOf<TcxCustomMemo>>(AOwner) {}

TcxDBCheckBox::TcxDBCheckBox(TComponent *AOwner) : TcxDBEditOf<TcxCheckBoxOf<TcxCustomCheckBox>>(AOwner)
{
    // EditValueChanged then commits on the spot instead of leaving the value pending until DoExit;
    // the radio group below does the same.
    FWriteAtOnce = true;
}

TcxDBRadioGroup::TcxDBRadioGroup(TComponent *AOwner) : TcxDBEditOf<TcxRadioGroupBase>(AOwner)
{
    FWriteAtOnce = true;
}
