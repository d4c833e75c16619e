/*
 * Puts edit controls for dates, numbers, memos, check boxes and radio groups on Qt widgets. The
 * Tcx editors come in two halves: a role class carrying Properties, Style and the
 * EditValue/SetEditValue pair, and a template that joins the role to a Qt widget and implements
 * the pair. Line editors and memos keep no separate value, so EditValue reads the shown text on
 * each call. Typing arrives through Qt's change signals and code goes through the setters; for
 * these text editors both end in EditValueChanged, with FSetting keeping one change from being
 * announced twice.
 */
#pragma once
// Date, number and grid-suite editors. The grid-suite editors (names beginning Tcx) keep
// their read-only switch in Properties and their colour in Style; the others keep both
// on the control, as the control tables expect.
#include "platform/ui/stdctrls.h"

#include <QDate>
#include <QVariant>

// Short date format of the system: "dd/mm/yyyy".
QString FormatShortDate(const QDate &Date);
// A date typed as dd/mm/yyyy (or dd/mm/yy); null when the text is no date.
QDate ParseShortDate(const QString &Text);
// Numbers as typed on the workstation: "1.234,56" or "1234.56".
bool ParseLocalNumber(const QString &Text, double &Value);
QString FormatLocalNumber(double Value, int Decimals, bool Thousands);

// Date edits type through the mask "  /  /    ": "10122026" is 10/12/2026.
void SetDateMask(QLineEdit *Edit);
// The text of a date edit: empty while no digit was typed (the mask's literals alone).
QString DateEditText(const QLineEdit *Edit);

// Date edit of the currency-and-date pack: an edit whose text is a date.
class TCustomDateEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    // Null when the text holds no date.
    QDate Date() const { return ParseShortDate(Text()); }
    // An invalid date clears the edit, so a null date written here is read back as null by Date().
    void SetDate(const QDate &Value) { SetText(Value.isValid() ? FormatShortDate(Value) : QString()); }
};

class TDateEdit : public TLineEditOf<TCustomDateEdit> {
public:
    explicit TDateEdit(TComponent *AOwner) : TLineEditOf<TCustomDateEdit>(AOwner) { SetDateMask(this); }
    // Date() parses what this override returns: with only the mask's slashes in the edit it sees
    // empty text, not a malformed date.
    QString Text() const override { return DateEditText(this); }
};

// Number edit of the same pack (currency edits): Value with fixed decimals.
class TCustomNumEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    double Value() const;
    void SetValue(double Value);
    // A plain field: changing it does not by itself rewrite text that is already shown.
    int DecimalPlaces = 2;
};

class TCurrencyEdit : public TLineEditOf<TCustomNumEdit> {
public:
    explicit TCurrencyEdit(TComponent *AOwner);
};

// The grid suite's editors.
class TcxCustomEdit;

// Lives inside the editor it points back to, so FOwner is valid as long as this object is.
class TcxCustomEditProperties {
public:
    explicit TcxCustomEditProperties(TcxCustomEdit *Owner) : FOwner(Owner) {}
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TNotifyEvent OnChange;
    TNotifyEvent OnEditValueChanged;
    // Radio groups: the items' captions and stored values.
    struct Item {
        QString Caption;
        QVariant Value;
    };
    // Changing this list builds nothing by itself; a radio group's buttons follow when its
    // ItemsChanged is called.
    std::vector<Item> Items;
    // Check boxes: the stored values of the two states.
    QVariant ValueChecked = 1;
    QVariant ValueUnchecked = 0;

private:
    TcxCustomEdit *FOwner;
    bool FReadOnly = false;
};

class TcxEditStyle {
public:
    explicit TcxEditStyle(TcxCustomEdit *Owner) : FOwner(Owner) {}
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

private:
    TcxCustomEdit *FOwner;
    TColor FColor = clWindow;
};

class TcxCustomEdit : public TWinControl {
public:
    // Both parts receive the editor while it is still under construction. Their constructors only
    // store the pointer and must not call the editor's virtual methods.
    explicit TcxCustomEdit(TComponent *AOwner) : TWinControl(AOwner), Properties(this), Style(this) {}
    TcxCustomEditProperties Properties;
    TcxEditStyle Style;
    // The value being edited; null when empty.
    virtual QVariant EditValue() const = 0;
    virtual void SetEditValue(const QVariant &Value) = 0;
    // Works for editors whose value does not come from text, such as the check box. An editor
    // whose EditValue reads Text() must override this, or the two would call each other without
    // end.
    virtual QString Text() const { return EditValue().toString(); }
    // Fires the properties' change events.
    virtual void EditValueChanged();

protected:
    // SetReadOnly and SetColor are called on the parts, which need this access to reach the
    // editor's protected Apply methods.
    friend class TcxCustomEditProperties;
    friend class TcxEditStyle;
    virtual void ApplyReadOnly(bool Value) = 0;
    void ApplyStyleColor(TColor Value);
};

// Line-based grid-suite editor (date, calc, spin, text) on a QLineEdit.
template <class Role>
class TcxLineEditOf : public TQtControl<QLineEdit, Role> {
public:
    explicit TcxLineEditOf(TComponent *AOwner) : TQtControl<QLineEdit, Role>(AOwner)
    {
        this->FColor = clWindow;
        // textChanged also fires for setText. The flag lets only changes made outside SetText
        // through here, since SetText announces its own.
        QObject::connect(this, &QLineEdit::textChanged, this, [this] {
            if (!FSetting)
                Dispatch([this] { this->EditValueChanged(); });
        });
    }
    QString Text() const override { return QLineEdit::text(); }
    void SetText(const QString &Value)
    {
        // Setting the text already shown fires no event, so writing a value back from a change
        // handler does not loop.
        if (this->Text() == Value)
            return;
        FSetting = true;
        QLineEdit::setText(Value);
        FSetting = false;
        this->EditValueChanged();
    }

protected:
    void ApplyReadOnly(bool Value) override { QLineEdit::setReadOnly(Value); }

private:
    bool FSetting = false;
};

class TcxCustomTextEdit : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
};

class TcxCustomDateEdit : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    QDate Date() const { return ParseShortDate(Text()); }
    void SetDate(const QDate &Value) { SetEditValue(Value.isValid() ? QVariant(Value) : QVariant()); }
};

template <class Role>
class TcxDateEditOf : public TcxLineEditOf<Role> {
public:
    explicit TcxDateEditOf(TComponent *AOwner) : TcxLineEditOf<Role>(AOwner) { SetDateMask(this); }
    QString Text() const override { return DateEditText(this); }
    QVariant EditValue() const override
    {
        // Text that is no date gives null just as an empty edit does; compare Text() to tell the
        // two apart.
        const QDate d = ParseShortDate(this->Text());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    void SetEditValue(const QVariant &Value) override
    {
        // A value that cannot become a date clears the edit. QVariant reads a string as an ISO
        // date, so "2026-12-10" is shown as 10/12/2026.
        const QDate d = Value.isNull() ? QDate() : Value.toDate();
        this->SetText(d.isValid() ? FormatShortDate(d) : QString());
    }
};

class TcxDateEdit : public TcxDateEditOf<TcxCustomDateEdit> {
public:
    explicit TcxDateEdit(TComponent *AOwner) : TcxDateEditOf<TcxCustomDateEdit>(AOwner) {}
};

class TcxCustomCalcEdit : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    // Empty or unreadable text gives 0 here; EditValue gives null for it and so tells it from a
    // typed zero.
    double Value() const { return EditValue().toDouble(); }
    void SetValue(double Value) { SetEditValue(Value); }
    int Decimals = 2;
};

// Role must supply a Decimals member, which SetEditValue reads each time it formats.
template <class Role>
class TcxNumberEditOf : public TcxLineEditOf<Role> {
public:
    using TcxLineEditOf<Role>::TcxLineEditOf;
    QVariant EditValue() const override
    {
        double v = 0;
        return ParseLocalNumber(this->Text(), v) ? QVariant(v) : QVariant();
    }
    void SetEditValue(const QVariant &Value) override
    {
        // The formatted text is all that is kept, so EditValue later returns the number to the
        // precision shown, not the one passed in.
        this->SetText(Value.isNull() ? QString() : FormatLocalNumber(Value.toDouble(), this->Decimals, false));
    }
};

class TcxCalcEdit : public TcxNumberEditOf<TcxCustomCalcEdit> {
public:
    explicit TcxCalcEdit(TComponent *AOwner) : TcxNumberEditOf<TcxCustomCalcEdit>(AOwner) {}
};

class TcxCustomSpinEdit : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    double Value() const { return EditValue().toDouble(); }
    void SetValue(double Value) { SetEditValue(Value); }
    int Decimals = 0;
};

class TcxSpinEdit : public TcxNumberEditOf<TcxCustomSpinEdit> {
public:
    explicit TcxSpinEdit(TComponent *AOwner) : TcxNumberEditOf<TcxCustomSpinEdit>(AOwner) {}
};

class TcxCustomMemo : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
};

template <class Role>
class TcxMemoOf : public TQtControl<QPlainTextEdit, Role> {
public:
    explicit TcxMemoOf(TComponent *AOwner) : TQtControl<QPlainTextEdit, Role>(AOwner)
    {
        this->FColor = clWindow;
        // As in the line editors, FSetting separates typing from SetEditValue, which calls
        // EditValueChanged itself.
        QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (!FSetting)
                Dispatch([this] { this->EditValueChanged(); });
        });
    }
    QString Text() const override { return QPlainTextEdit::toPlainText(); }
    QVariant EditValue() const override
    {
        const QString t = Text();
        // Empty text counts as null, so an empty string that was set comes back as null.
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    void SetEditValue(const QVariant &Value) override
    {
        const QString t = Value.isNull() ? QString() : Value.toString();
        // Compared as text before writing: an unchanged value fires no event and leaves the cursor
        // and undo history alone.
        if (t == Text())
            return;
        FSetting = true;
        QPlainTextEdit::setPlainText(t);
        FSetting = false;
        this->EditValueChanged();
    }

protected:
    void ApplyReadOnly(bool Value) override { QPlainTextEdit::setReadOnly(Value); }

private:
    bool FSetting = false;
};

class TcxMemo : public TcxMemoOf<TcxCustomMemo> {
public:
    explicit TcxMemo(TComponent *AOwner) : TcxMemoOf<TcxCustomMemo>(AOwner) {}
};

class TcxCustomCheckBox : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
};

template <class Role>
class TcxCheckBoxOf : public TQtControl<QCheckBox, Role> {
public:
    explicit TcxCheckBoxOf(TComponent *AOwner) : TQtControl<QCheckBox, Role>(AOwner)
    {
        // toggled fires for the user's clicks and for SetChecked alike, so a tick changed by code
        // also runs Click, after the change events. Setting the state the box already has emits
        // nothing.
        QObject::connect(this, &QCheckBox::toggled, this, [this] {
            Dispatch([this] {
                this->EditValueChanged();
                this->Click();
            });
        });
    }
    void SetCaption(const QString &Value) override
    {
        this->FCaption = Value;
        QCheckBox::setText(Value);
    }
    bool Checked() const { return QCheckBox::isChecked(); }
    void SetChecked(bool Value) { QCheckBox::setChecked(Value); }
    QVariant EditValue() const override
    {
        return Checked() ? this->Properties.ValueChecked : this->Properties.ValueUnchecked;
    }
    void SetEditValue(const QVariant &Value) override
    {
        // Compared as text, so with ValueChecked 1 both the number 1 and the string "1" tick the
        // box. Null or another value, such as 2, clears it, and EditValue then returns
        // ValueUnchecked rather than the value passed in.
        SetChecked(!Value.isNull() && Value.toString() == this->Properties.ValueChecked.toString());
    }

protected:
    // A read-only check box keeps its tick.
    void ApplyReadOnly(bool Value) override { QCheckBox::setAttribute(Qt::WA_TransparentForMouseEvents, Value); }
};

class TcxCheckBox : public TcxCheckBoxOf<TcxCustomCheckBox> {
public:
    explicit TcxCheckBox(TComponent *AOwner) : TcxCheckBoxOf<TcxCustomCheckBox>(AOwner) {}
};

class TcxCustomRadioGroup : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
};

// Radio group of the suite: Properties.Items give captions and stored values.
class TcxRadioGroupBase : public TQtControl<QGroupBox, TcxCustomRadioGroup> {
public:
    explicit TcxRadioGroupBase(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    // Builds the buttons from Properties.Items.
    void ItemsChanged();
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    QVariant EditValue() const override;
    void SetEditValue(const QVariant &Value) override;

protected:
    void ApplyReadOnly(bool Value) override;

private:
    QButtonGroup *FGroup;
    // Starts at -1, which is no valid index into Properties.Items: no choice made yet.
    int FItemIndex = -1;
    bool FSetting = false;
};

class TcxRadioGroup : public TcxRadioGroupBase {
public:
    explicit TcxRadioGroup(TComponent *AOwner) : TcxRadioGroupBase(AOwner) {}
};
