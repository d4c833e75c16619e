/*
 * Standard controls built on Qt widgets: setters keep the value in a field and hand it to the
 * widget, while Qt's signals come back through Dispatch into Click and its relatives. The list box
 * and the radio group change their widgets under a flag (FSorting, FSetting), so that the signals
 * this raises are not taken for a user's choice. The radio button helpers work on any button group
 * whose owner has a grid layout, and rely on their caller for that flag.
 */
#include "platform/ui/stdctrls.h"
#include "platform/ui/radiobuttons.h"
#include "platform/ui/forms.h"
#include "platform/ui/fitting.h"

#include <QButtonGroup>
#include <QTextCursor>
#include <algorithm>
#include <QGridLayout>
#include <QPainter>
#include <QAbstractButton>

TCustomEdit::TCustomEdit(TComponent *AOwner) : TWinControl(AOwner)
{
    FColor = clWindow;
}

void TCustomEdit::SetReadOnly(bool Value)
{
    FReadOnly = Value;
}

void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

bool TCustomEdit::SetTextProperty(const QString &Property, const QString &Value)
{
    if (Property.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) {
        SetText(Value);
        return true;
    }
    return TWinControl::SetTextProperty(Property, Value);
}

QString TCustomEdit::TextProperty(const QString &Property) const
{
    if (Property.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
        return Text();
    return TWinControl::TextProperty(Property);
}

QStringList TCustomMemo::Lines() const
{
    const QString t = Text();
    // Splitting an empty text would give one empty line, so it is answered with no lines. A
    // trailing break does count: "a\n" gives "a" and "".
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TCustomMemo::SetLines(const QStringList &Value)
{
    // No break is added after the last line, so a list of one empty string joins to the same text
    // as an empty list.
    SetText(Value.join(QLatin1Char('\n')));
}

TLabel::TLabel(TComponent *AOwner) : TQtControl<QLabel, TGraphicControl>(AOwner) {}

void TLabel::SetCaption(const QString &Value)
{
    FCaption = Value;
    // "&Banco" shows "Banco": the ampersand marks the key, as on the buttons.
    setText(ShownCaption(Value));
    adjustSize();
}

// Sets both text roles, because labels draw with WindowText and buttons with ButtonText.
static void SetWidgetFontColor(QWidget *w, TColor c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ColorToQColor(c));
    pal.setColor(QPalette::ButtonText, ColorToQColor(c));
    w->setPalette(pal);
}

static void SetWidgetBold(QWidget *w, bool b)
{
    QFont f = w->font();
    f.setBold(b);
    w->setFont(f);
}

void TLabel::SetFontColor(TColor Value)
{
    SetWidgetFontColor(this, Value);
}

void TLabel::SetBold(bool Value)
{
    SetWidgetBold(this, Value);
}

TButton::TButton(TComponent *AOwner) : TQtControl<QPushButton, TButtonControl>(AOwner)
{
    QObject::connect(this, &QPushButton::clicked, this, [this] { Dispatch([this] { Click(); }); });
}

void TButton::SetCaption(const QString &Value)
{
    FCaption = Value;
    setText(Value);
}

void TButton::Click()
{
    // The result is set before the inherited Click, so whatever runs there sees it and can still
    // change it. A modal window closes only after the handler returns.
    if (ModalResult != mrNone)
        if (TForm *form = ParentForm())
            form->SetModalResult(ModalResult);
    TButtonControl::Click();
}

void TBitBtn::SetKind(TBitBtnKind Value)
{
    FKind = Value;
    switch (Value) {
    case bkOK: ModalResult = mrOk; break;
    case bkCancel: ModalResult = mrCancel; break;
    case bkYes: ModalResult = mrYes; break;
    case bkNo: ModalResult = mrNo; break;
    case bkAbort: ModalResult = mrAbort; break;
    // These kinds leave ModalResult as it was, so a value set earlier stays in force.
    case bkClose:
    case bkCustom: break;
    }
}

TSpeedButton::TSpeedButton(TComponent *AOwner) : TQtControl<QToolButton, TGraphicControl>(AOwner)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Goes to UserClick, not Click, so that the group's down state is settled before the click is
    // handled.
    QObject::connect(this, &QToolButton::clicked, this, [this] { Dispatch([this] { UserClick(); }); });
}

void TSpeedButton::SetCaption(const QString &Value)
{
    FCaption = Value;
    setText(Value);
}

void TSpeedButton::SetFlat(bool Value)
{
    FFlat = Value;
    setAutoRaise(Value);
}

void TSpeedButton::SetFontColor(TColor Value)
{
    SetWidgetFontColor(this, Value);
}

void TSpeedButton::SetBold(bool Value)
{
    SetWidgetBold(this, Value);
}

// Only a button with a GroupIndex can be down. Releasing it is refused unless AllowAllUp is set,
// so a group with a button down keeps one; pressing it releases the others of the same group and
// parent.
void TSpeedButton::SetDown(bool Value)
{
    if (GroupIndex == 0) {
        FDown = false;
        return;
    }
    if (FDown == Value)
        return;
    if (!Value && !AllowAllUp)
        return;
    FDown = Value;
    // Must come before setChecked, which Qt ignores on a button that is not checkable.
    setCheckable(true);
    setChecked(Value);
    // One button of a group is down at a time (the group lives in one parent).
    if (Value && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto *b = dynamic_cast<TSpeedButton *>(Parent()->Controls(i)))
                if (b != this && b->GroupIndex == GroupIndex && b->FDown) {
                    // Written directly, because SetDown(false) would refuse on a button without
                    // AllowAllUp.
                    b->FDown = false;
                    b->setChecked(false);
                }
}

void TSpeedButton::UserClick()
{
    if (GroupIndex != 0) {
        if (FDown && AllowAllUp)
            SetDown(false);
        else
            SetDown(true);
        // Qt has already toggled a checkable button when clicked arrives. Pressing the down button
        // of a group without AllowAllUp leaves FDown true but the widget unchecked; this checks it
        // again.
        setChecked(FDown);
    }
    Click();
}

TCheckBox::TCheckBox(TComponent *AOwner) : TQtControl<QCheckBox, TCustomCheckBox>(AOwner)
{
    // Bound to toggled, so a change made through SetChecked runs Click too, while setting the
    // current value runs nothing.
    QObject::connect(this, &QCheckBox::toggled, this, [this] { Dispatch([this] { Click(); }); });
}

void TCheckBox::SetCaption(const QString &Value)
{
    FCaption = Value;
    setText(Value);
}

void TCheckBox::SetChecked(bool Value)
{
    setChecked(Value);
}

TRadioButton::TRadioButton(TComponent *AOwner) : TQtControl<QRadioButton, TButtonControl>(AOwner)
{
    QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // Choosing a button also switches its neighbour off; ignoring that signal leaves one
        // Click, on the newly chosen button.
        if (on)
            Dispatch([this] { Click(); });
    });
}

void TRadioButton::SetCaption(const QString &Value)
{
    FCaption = Value;
    setText(Value);
}

void TRadioButton::SetChecked(bool Value)
{
    setChecked(Value);
}

TListBox::TListBox(TComponent *AOwner) : TQtControl<QListWidget, TCustomListBox>(AOwner), Items(new TStrings)
{
    FColor = clWindow;
    Items->OnChange = [this] { ItemsChanged(); };
    QObject::connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // While the rows are being rebuilt Qt moves the current row by itself; the flag keeps
        // those moves out of FItemIndex.
        if (!FSorting)
            FItemIndex = row;
    });
    QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this] { Dispatch([this] { DblClick(); }); });
}

TListBox::~TListBox()
{
    // The callback holds this list, so it is dropped before the strings are deleted.
    Items->OnChange = nullptr;
    delete Items;
}

// Sorting reorders Items itself, so switching it off later does not bring the earlier order back.
void TListBox::SetSorted(bool Value)
{
    FSorted = Value;
    ItemsChanged();
}

void TListBox::SetItemIndex(int Value)
{
    // An index outside the items means no selection.
    FItemIndex = Value >= 0 && Value < Items->Count() ? Value : -1;
    FSorting = true;
    setCurrentRow(FItemIndex);
    FSorting = false;
}

void TListBox::ItemsChanged()
{
    // Assign below changes Items and so calls back into this method; the flag stops that second
    // round.
    if (FSorting)
        return;
    FSorting = true;
    if (FSorted) {
        QStringList lines = Items->Lines();
        // Case is ignored and equal entries keep their order: "b", "A", "a" becomes "A", "a", "b".
        std::stable_sort(lines.begin(), lines.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        if (lines != Items->Lines())
            Items->Assign(lines);
    }
    clear();
    addItems(Items->Lines());
    // The rows are rebuilt from scratch, so a change to the strings clears the selection.
    FItemIndex = -1;
    setCurrentRow(-1);
    FSorting = false;
}

TComboBox::TComboBox(TComponent *AOwner, TComboBoxStyle Style) : TComboOf<TCustomComboBox>(AOwner)
{
    SetStyle(Style);
}

void TGroupBox::SetCaption(const QString &Value)
{
    FCaption = Value;
    setTitle(Value);
}

void radiobuttons::Reconstroi(QButtonGroup *Group, QWidget *Owner, const QStringList &Captions, int Columns)
{
    // buttons() returns a copy of the list, so the group can shrink during the loop.
    for (QAbstractButton *b : Group->buttons()) {
        Group->removeButton(b);
        delete b;
    }
    // The cast is unchecked: Owner must already have a QGridLayout, as the TRadioGroupBase
    // constructor provides.
    auto *grid = static_cast<QGridLayout *>(Owner->layout());
    // The choices sit as close as the layouts drew them: little margin, no gap between rows.
    grid->setContentsMargins(6, 0, 4, 0);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(4);
    const int cols = Columns < 1 ? 1 : Columns;
    // Rounds up, and the buttons then fill column by column: 5 captions in 2 columns give 3 rows,
    // with items 0 to 2 in the first column and 3 and 4 in the second.
    const int rows = (int(Captions.size()) + cols - 1) / cols;
    for (int i = 0; i < Captions.size(); ++i) {
        auto *b = new QRadioButton(Captions[i], Owner);
        b->setFocusPolicy(Qt::NoFocus);
        Group->addButton(b, i);
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
}

void radiobuttons::Marca(QButtonGroup *Group, int Index)
{
    if (Index >= 0) {
        // Index must be the id of an existing button; TRadioGroupBase checks the range before
        // calling.
        Group->button(Index)->setChecked(true);
    } else if (QAbstractButton *b = Group->checkedButton()) {
        // An exclusive group never lets its last checked button go.
        Group->setExclusive(false);
        b->setChecked(false);
        Group->setExclusive(true);
    }
}

TRadioGroupBase::TRadioGroupBase(TComponent *AOwner)
    : TQtControl<QGroupBox, TCustomRadioGroup>(AOwner), FGroup(new QButtonGroup(this))
{
    new QGridLayout(this);
    QObject::connect(FGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A new choice sends an off for the old button and an on for the new one; only the on
        // counts, and only when code is not setting it.
        if (on && !FSetting)
            Dispatch([this, id] { SetItemIndex(id); });
    });
}

void TRadioGroupBase::SetCaption(const QString &Value)
{
    FCaption = Value;
    setTitle(Value);
}

// Keeps the chosen index if it still fits and otherwise drops it to -1, without a Click either
// way: index 2 does not survive a list of two. The buttons are new, so items disabled earlier are
// enabled again.
void TRadioGroupBase::SetItems(const QStringList &Value)
{
    FItems = Value;
    radiobuttons::Reconstroi(FGroup, this, Value, Columns);
    if (FItemIndex >= Value.size())
        FItemIndex = -1;
    if (FItemIndex >= 0) {
        FSetting = true;
        radiobuttons::Marca(FGroup, FItemIndex);
        FSetting = false;
    }
}

bool TRadioGroupBase::ItemEnabled(int Index) const
{
    QAbstractButton *b = FGroup->button(Index);
    // False for an index without a button, and also while the whole group is disabled, since Qt
    // disables the children with their parent.
    return b && b->isEnabled();
}

void TRadioGroupBase::SetItemEnabled(int Index, bool Value)
{
    if (QAbstractButton *b = FGroup->button(Index))
        b->setEnabled(Value);
}

// User choices and calls from code both end here. An index out of range becomes -1, an unchanged
// one does nothing, and a new one is stored before Click, so the handler reads the new value.
void TRadioGroupBase::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= FItems.size())
        Value = -1;
    if (Value == FItemIndex)
        return;
    FItemIndex = Value;
    FSetting = true;
    radiobuttons::Marca(FGroup, Value);
    FSetting = false;
    Click();
}

TPanel::TPanel(TComponent *AOwner) : TQtControl<QFrame, TCustomPanel>(AOwner)
{
    SetBevelOuter(bvRaised);
    ApplyColor();
}

void TPanel::SetCaption(const QString &Value)
{
    FCaption = Value;
    update();
}

void TPanel::SetBevelOuter(TPanelBevel Value)
{
    switch (Value) {
    case bvNone: setFrameStyle(QFrame::NoFrame); break;
    case bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

void TPanel::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    if (FCaption.isEmpty())
        return;
    QPainter p(this);
    // drawText would print the ampersands here, so they are removed: "&Total" is drawn as "Total".
    p.drawText(contentsRect(), Qt::AlignCenter, QString(FCaption).remove(QLatin1Char('&')));
}

TBevel::TBevel(TComponent *AOwner) : TQtControl<QFrame, TGraphicControl>(AOwner)
{
    SetShape(bsBox);
}

void TBevel::SetShape(TBevelShape Value)
{
    switch (Value) {
    case bsTopLine:
    // Qt has one horizontal line style, so top and bottom look the same; likewise left and right
    // below.
    case bsBottomLine: setFrameStyle(QFrame::HLine | QFrame::Sunken); break;
    case bsLeftLine:
    case bsRightLine: setFrameStyle(QFrame::VLine | QFrame::Sunken); break;
    case bsBox:
    case bsFrame: setFrameStyle(QFrame::Box | QFrame::Sunken); break;
    }
}

TImage::TImage(TComponent *AOwner) : TQtControl<QLabel, TGraphicControl>(AOwner) {}

void TImage::SetPicture(const QImage &Image)
{
    FPicture = Image;
    setScaledContents(Stretch);
    setPixmap(QPixmap::fromImage(Image));
}

// Tells whether typing Key keeps the text within Limite characters. The selection is subtracted
// because typing replaces it: with a limit of 5 and 5 characters, the key is refused, but with 2
// of them selected 3 remain and it fits.
bool CabeNoTamanho(const TComponent *Edit, char16_t Key, int Limite)
{
    // No positive limit means no limit, and control characters such as backspace pass.
    if (Limite <= 0 || Key < u' ')
        return true;
    qsizetype tamanho = 0, selecionado = 0;
    if (const auto *l = dynamic_cast<const QLineEdit *>(Edit)) {
        tamanho = l->text().size();
        selecionado = l->selectedText().size();
    } else if (const auto *m = dynamic_cast<const QPlainTextEdit *>(Edit)) {
        tamanho = m->toPlainText().size();
        selecionado = m->textCursor().selectedText().size();
    } else if (const auto *e = dynamic_cast<const TCustomEdit *>(Edit)) {
        // The selection is not known for other edits and counts as none, so a full one refuses the
        // key even with text selected.
        tamanho = e->Text().size();
    }
    return tamanho - selecionado < Limite;
}
