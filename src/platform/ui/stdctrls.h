#pragma once
// The standard controls, each a thin Qt widget with its role. The role classes
// (TCustomEdit, TCustomMemo, TButtonControl, TCustomCheckBox, TCustomComboBox,
// TCustomGroupBox, TCustomRadioGroup) carry the family the class tests look for.
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>
#include <QImage>

#include "platform/data/tstrings.h"

class QButtonGroup;

// Any edit control: single-line edits, memos, numeric and date edits.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent *AOwner);
    virtual QString Text() const = 0;
    virtual void SetText(const QString &Value) = 0;
    bool ReadOnly() const { return FReadOnly; }
    virtual void SetReadOnly(bool Value);
    virtual void SelectAll() {}
    int MaxLength = 0;
    TNotifyEvent OnChange;
    // Fires OnChange (the text changed by typing or by the program).
    virtual void Change();
    bool SetTextProperty(const QString &Property, const QString &Value) override;
    QString TextProperty(const QString &Property) const override;

protected:
    bool FReadOnly = false;
};

// Single-line edit on a QLineEdit; the base of every line-like edit.
template <class Role>
class TLineEditOf : public TQtControl<QLineEdit, Role> {
public:
    explicit TLineEditOf(TComponent *AOwner) : TQtControl<QLineEdit, Role>(AOwner)
    {
        this->FColor = clWindow;
        QObject::connect(this, &QLineEdit::textChanged, this, [this] {
            if (!FSetting)
                Dispatch([this] { this->Change(); });
        });
    }
    QString Text() const override { return QLineEdit::text(); }
    void SetText(const QString &Value) override
    {
        if (this->Text() == Value)
            return;
        FSetting = true;
        QLineEdit::setText(Value);
        FSetting = false;
        this->Change();
    }
    void SetReadOnly(bool Value) override
    {
        Role::SetReadOnly(Value);
        QLineEdit::setReadOnly(Value);
    }
    void SelectAll() override { QLineEdit::selectAll(); }

private:
    bool FSetting = false;
};

class TEdit : public TLineEditOf<TCustomEdit> {
public:
    explicit TEdit(TComponent *AOwner) : TLineEditOf<TCustomEdit>(AOwner) {}
};

// Memos: multi-line edits.
class TCustomMemo : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    virtual QStringList Lines() const;
    virtual void SetLines(const QStringList &Value);
    bool WantReturns = true;
};

template <class Role>
class TMemoOf : public TQtControl<QPlainTextEdit, Role> {
public:
    explicit TMemoOf(TComponent *AOwner) : TQtControl<QPlainTextEdit, Role>(AOwner)
    {
        this->FColor = clWindow;
        QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (!FSetting)
                Dispatch([this] { this->Change(); });
        });
    }
    QString Text() const override { return QPlainTextEdit::toPlainText(); }
    void SetText(const QString &Value) override
    {
        if (QPlainTextEdit::toPlainText() == Value)
            return;
        FSetting = true;
        QPlainTextEdit::setPlainText(Value);
        FSetting = false;
        this->Change();
    }
    void SetReadOnly(bool Value) override
    {
        Role::SetReadOnly(Value);
        QPlainTextEdit::setReadOnly(Value);
    }
    void SelectAll() override { QPlainTextEdit::selectAll(); }

private:
    bool FSetting = false;
};

class TMemo : public TMemoOf<TCustomMemo> {
public:
    explicit TMemo(TComponent *AOwner) : TMemoOf<TCustomMemo>(AOwner) {}
};

// Whether a typed character has room in an edit (line or memo) that takes at most Limite
// characters: the selected text gives way to what is typed. Keys below a space (Backspace,
// Ctrl+C ...) and a Limite of 0 (no limit) always have room.
bool CabeNoTamanho(const TComponent *Edit, char16_t Key, int Limite);

class TLabel : public TQtControl<QLabel, TGraphicControl> {
public:
    explicit TLabel(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    void SetFontColor(TColor Value);
    void SetBold(bool Value);
};

class TButtonControl : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TButton : public TQtControl<QPushButton, TButtonControl> {
public:
    explicit TButton(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    // A button with a modal result ends its window's modal show when clicked.
    TModalResult ModalResult = 0;
    bool Default = false;
    bool Cancel = false;
    void Click() override;
};

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkYes,
    bkNo,
    bkClose,
    bkAbort
};

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent *AOwner) : TButton(AOwner) {}
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind Value);

private:
    TBitBtnKind FKind = bkCustom;
};

// Tool-bar button that never takes the focus; with a GroupIndex it stays down, one of
// its group at a time.
class TSpeedButton : public TQtControl<QToolButton, TGraphicControl> {
public:
    explicit TSpeedButton(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    void SetFontColor(TColor Value);
    void SetBold(bool Value);

private:
    void UserClick();
    bool FDown = false;
    bool FFlat = false;
};

class TCustomCheckBox : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool Value) = 0;
};

class TCheckBox : public TQtControl<QCheckBox, TCustomCheckBox> {
public:
    explicit TCheckBox(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    bool Checked() const override { return isChecked(); }
    // Changing the tick fires OnClick, also when the program changes it.
    void SetChecked(bool Value) override;
};

class TRadioButton : public TQtControl<QRadioButton, TButtonControl> {
public:
    explicit TRadioButton(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    bool Checked() const { return isChecked(); }
    void SetChecked(bool Value);
};

// List boxes: a column of texts, one chosen (ItemIndex, -1 for none). A sorted list keeps
// its items in alphabetical order, letter case ignored, whoever adds them.
class TCustomListBox : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TListBox : public TQtControl<QListWidget, TCustomListBox> {
public:
    explicit TListBox(TComponent *AOwner);
    ~TListBox() override;
    // Any change of the items leaves no item chosen.
    TStrings *const Items;
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);

private:
    void ItemsChanged();
    bool FSorted = false;
    bool FSorting = false;
    int FItemIndex = -1;
};

enum TComboBoxStyle {
    csDropDown,
    csDropDownList
};

class TCustomComboBox : public TWinControl {
public:
    using TWinControl::TWinControl;
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;
};

// A combo box answers a change of its font by building its drop-down list (a popup window
// with its own view, models and connections), the dearest part of the box, when it only
// has to hand the list the font. A box placed on its window gets the window's font so, and
// most lists are never opened: while the list is unbuilt and the box's size never asked
// (Qt keeps it once asked), the font waits and is given to the list as Qt builds it.
template <class Role>
class TQtComboBox : public TQtControl<QComboBox, Role> {
public:
    using TQtControl<QComboBox, Role>::TQtControl;
    QSize sizeHint() const override
    {
        FSizeAsked = true;
        return QComboBox::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        FSizeAsked = true;
        return QComboBox::minimumSizeHint();
    }

protected:
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::FontChange && !FSizeAsked && !ListBuilt()) {
            FListFontOwed = true;
            QWidget::changeEvent(e); // NOLINT(bugprone-parent-virtual-call): QComboBox's builds the list
            return;
        }
        QComboBox::changeEvent(e);
    }
    bool event(QEvent *e) override
    {
        if (FListFontOwed && e->type() == QEvent::ChildAdded) {
            auto *list = qobject_cast<QWidget *>(static_cast<QChildEvent *>(e)->child());
            if (list && list->isWindow()) {
                FListFontOwed = false;
                list->setFont(this->font());
            }
        }
        return QComboBox::event(e);
    }

private:
    // The list is the box's one child that is a window of its own.
    bool ListBuilt() const
    {
        for (QObject *o : this->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow())
                return true;
        return false;
    }
    mutable bool FSizeAsked = false;
    bool FListFontOwed = false;
};

template <class Role>
class TComboOf : public TQtComboBox<Role> {
public:
    explicit TComboOf(TComponent *AOwner) : TQtComboBox<Role>(AOwner)
    {
        this->FColor = clWindow;
        // The user's choice fires OnChange; the program's does not.
        QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this,
                         [this](int) { Dispatch([this] { this->UserSelected(); }); });
    }
    QStringList Items() const
    {
        QStringList l;
        for (int i = 0; i < QComboBox::count(); ++i)
            l << QComboBox::itemText(i);
        return l;
    }
    void SetItems(const QStringList &Value)
    {
        const QString text = QComboBox::currentText();
        QComboBox::clear();
        QComboBox::addItems(Value);
        QComboBox::setCurrentIndex(-1);
        if (FStyle == csDropDown)
            QComboBox::setEditText(text);
    }
    int ItemIndex() const { return QComboBox::currentIndex(); }
    void SetItemIndex(int Value) { QComboBox::setCurrentIndex(Value); }
    QString Text() const { return QComboBox::currentText(); }
    void SetText(const QString &Value)
    {
        const int i = QComboBox::findText(Value);
        if (FStyle == csDropDownList)
            QComboBox::setCurrentIndex(i);
        else
            QComboBox::setEditText(Value);
    }
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value)
    {
        FStyle = Value;
        QComboBox::setEditable(Value == csDropDown);
    }

protected:
    virtual void UserSelected()
    {
        if (this->OnSelect)
            this->OnSelect(this);
        if (this->OnChange)
            this->OnChange(this);
        if (this->OnCloseUp)
            this->OnCloseUp(this);
    }
    void showPopup() override
    {
        Dispatch([this] {
            if (this->OnDropDown)
                this->OnDropDown(this);
        });
        QComboBox::showPopup();
    }
    TComboBoxStyle FStyle = csDropDown;
};

class TComboBox : public TComboOf<TCustomComboBox> {
public:
    explicit TComboBox(TComponent *AOwner, TComboBoxStyle Style = csDropDown);
};

class TCustomGroupBox : public TWinControl {
public:
    explicit TCustomGroupBox(TComponent *AOwner) : TWinControl(AOwner) { FTabStop = false; }
};

class TGroupBox : public TQtControl<QGroupBox, TCustomGroupBox> {
public:
    explicit TGroupBox(TComponent *AOwner) : TQtControl<QGroupBox, TCustomGroupBox>(AOwner) {}
    void SetCaption(const QString &Value) override;
};

// Radio groups: a set of choices, one chosen (ItemIndex, -1 for none).
class TCustomRadioGroup : public TCustomGroupBox {
public:
    explicit TCustomRadioGroup(TComponent *AOwner) : TCustomGroupBox(AOwner) { FTabStop = true; }
};

class TRadioGroupBase : public TQtControl<QGroupBox, TCustomRadioGroup> {
public:
    explicit TRadioGroupBase(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    QStringList Items() const { return FItems; }
    void SetItems(const QStringList &Value);
    int ItemIndex() const { return FItemIndex; }
    // Changing the choice fires OnClick, also when the program changes it.
    void SetItemIndex(int Value);
    // One choice offered or not (a disabled one cannot be chosen by the user).
    bool ItemEnabled(int Index) const;
    void SetItemEnabled(int Index, bool Value);
    int Columns = 1;

private:
    QStringList FItems;
    int FItemIndex = -1;
    QButtonGroup *FGroup;
    bool FSetting = false;
};

class TRadioGroup : public TRadioGroupBase {
public:
    explicit TRadioGroup(TComponent *AOwner) : TRadioGroupBase(AOwner) {}
};

enum TPanelBevel {
    bvNone,
    bvLowered,
    bvRaised
};

class TCustomPanel : public TWinControl {
public:
    explicit TCustomPanel(TComponent *AOwner) : TWinControl(AOwner) { FTabStop = false; }
};

class TPanel : public TQtControl<QFrame, TCustomPanel> {
public:
    explicit TPanel(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    void SetBevelOuter(TPanelBevel Value);

protected:
    void paintEvent(QPaintEvent *e) override;
};

enum TBevelShape {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine
};

class TBevel : public TQtControl<QFrame, TGraphicControl> {
public:
    explicit TBevel(TComponent *AOwner);
    void SetShape(TBevelShape Value);
};

class TImage : public TQtControl<QLabel, TGraphicControl> {
public:
    explicit TImage(TComponent *AOwner);
    void SetPicture(const QImage &Image);
    QImage Picture() const { return FPicture; }
    bool Stretch = false;

private:
    QImage FPicture;
};
