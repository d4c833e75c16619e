/*
 * Converts dates and numbers to and from their Brazilian text forms, and gives the edit controls
 * their shared behaviour. The numeric edit keeps its value as text and parses it on each read.
 * Property and style setters store a value and pass it to the owning control. In the radio group,
 * a click, a new index and a new edit value all end in SetItemIndex, which raises the events,
 * while FSetting keeps the button marks it makes itself from coming back as clicks.
 */
#include "platform/ui/editors.h"
#include "platform/ui/radiobuttons.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLocale>
#include <cmath>

QString FormatShortDate(const QDate &Date)
{
    return Date.toString(QStringLiteral("dd/MM/yyyy"));
}

void SetDateMask(QLineEdit *Edit)
{
    Edit->setInputMask(QStringLiteral("99/99/9999; "));
}

QString DateEditText(const QLineEdit *Edit)
{
    // The slashes of the mask stay in the text when nothing has been typed, so only a digit shows
    // that there is a date to read.
    const QString t = Edit->text();
    for (const QChar c : t)
        if (c.isDigit())
            return t;
    return QString();
}

QDate ParseShortDate(const QString &Text)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return QDate();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (!d.isValid()) {
        // Qt reads "yy" as 19yy: "15/03/24" comes out as 1924 and is moved to 2024, while
        // "15/03/75" stays in 1975.
        d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
        // Two-digit years fall in the century window the workstation uses.
        if (d.isValid() && d.year() < 1950)
            d = d.addYears(100);
    }
    return d;
}

bool ParseLocalNumber(const QString &Text, double &Value)
{
    QString t = Text.trimmed();
    if (t.isEmpty())
        return false;
    // The decimal separator is the comma; dots group thousands. A lone dot with no
    // comma is taken as the decimal point, as typed on a numeric keypad.
    if (t.contains(QLatin1Char(','))) {
        // The grouping dots must go before the comma becomes a dot, or the decimal point would be
        // removed with them: "1.234,56" becomes "1234.56".
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (t.count(QLatin1Char('.')) > 1) {
        t.remove(QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        Value = v;
    // On failure Value keeps what the caller had in it.
    return ok;
}

QString FormatLocalNumber(double Value, int Decimals, bool Thousands)
{
    QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    if (!Thousands)
        pt.setNumberOptions(QLocale::OmitGroupSeparator);
    // With two decimals, 1234.5 gives "1.234,50", or "1234,50" without grouping.
    return pt.toString(Value, 'f', Decimals < 0 ? 0 : Decimals);
}

double TCustomNumEdit::Value() const
{
    double v = 0;
    // Empty or unreadable text counts as 0, so callers can't tell it from a typed zero.
    return ParseLocalNumber(Text(), v) ? v : 0.0;
}

void TCustomNumEdit::SetValue(double Value)
{
    // Decimals beyond DecimalPlaces are lost here, since Value reads this text back.
    SetText(FormatLocalNumber(Value, DecimalPlaces, true));
}

TCurrencyEdit::TCurrencyEdit(TComponent *AOwner) : TLineEditOf<TCustomNumEdit>(AOwner)
{
    setAlignment(Qt::AlignRight);
}

void TcxCustomEditProperties::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    FOwner->ApplyReadOnly(Value);
}

void TcxEditStyle::SetColor(TColor Value)
{
    FColor = Value;
    FOwner->ApplyStyleColor(Value);
}

void TcxCustomEdit::ApplyStyleColor(TColor Value)
{
    QWidget *w = Widget();
    QPalette pal = w->palette();
    pal.setColor(w->backgroundRole(), ColorToQColor(Value));
    pal.setColor(QPalette::Base, ColorToQColor(Value));
    w->setPalette(pal);
    // Without this the widget may not paint its own background, and the colour set for that role
    // would not show.
    w->setAutoFillBackground(true);
}

void TcxCustomEdit::EditValueChanged()
{
    if (Properties.OnChange)
        Properties.OnChange(this);
    if (Properties.OnEditValueChanged)
        Properties.OnEditValueChanged(this);
}

TcxRadioGroupBase::TcxRadioGroupBase(TComponent *AOwner)
    : TQtControl<QGroupBox, TcxCustomRadioGroup>(AOwner), FGroup(new QButtonGroup(this))
{
    new QGridLayout(this);
    QObject::connect(FGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A change of choice also signals the button being switched off; only the one switched on
        // counts.
        if (on && !FSetting)
            Dispatch([this, id] { SetItemIndex(id); });
    });
}

void TcxRadioGroupBase::SetCaption(const QString &Value)
{
    FCaption = Value;
    setTitle(Value);
}

void TcxRadioGroupBase::ItemsChanged()
{
    QStringList captions;
    for (const auto &item : Properties.Items)
        captions << item.Caption;
    radiobuttons::Reconstroi(FGroup, this, captions, 1);
    // The choice is kept by position, not by caption. With index 2 and the list cut to two items
    // it is cleared, and no change event is raised.
    if (FItemIndex >= int(Properties.Items.size()))
        FItemIndex = -1;
    if (FItemIndex >= 0) {
        FSetting = true;
        radiobuttons::Marca(FGroup, FItemIndex);
        FSetting = false;
    }
}

void TcxRadioGroupBase::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= int(Properties.Items.size()))
        Value = -1;
    // Choosing the current item again raises no events.
    if (Value == FItemIndex)
        return;
    // The index is stored before the events run, so handlers already read the new choice.
    FItemIndex = Value;
    FSetting = true;
    radiobuttons::Marca(FGroup, Value);
    FSetting = false;
    EditValueChanged();
    Click();
}

QVariant TcxRadioGroupBase::EditValue() const
{
    if (FItemIndex < 0)
        return QVariant();
    const auto &item = Properties.Items[size_t(FItemIndex)];
    return item.Value.isValid() ? item.Value : QVariant(item.Caption);
}

void TcxRadioGroupBase::SetEditValue(const QVariant &Value)
{
    int found = -1;
    if (!Value.isNull())
        for (size_t i = 0; i < Properties.Items.size(); ++i) {
            const auto &item = Properties.Items[i];
            const QVariant v = item.Value.isValid() ? item.Value : QVariant(item.Caption);
            // Values are compared as text, so the number 1 matches "1"; the first match wins, and
            // a null or unknown value clears the choice.
            if (v.toString() == Value.toString()) {
                found = int(i);
                break;
            }
        }
    SetItemIndex(found);
}

void TcxRadioGroupBase::ApplyReadOnly(bool Value)
{
    for (QAbstractButton *b : FGroup->buttons())
        b->setAttribute(Qt::WA_TransparentForMouseEvents, Value);
}
