/*
 * Edits a number whose only store is the control's text: Value() parses it on each call, and
 * SetValue, SetDecimals and DoEnter write it back through FixedText. A key that yields a character
 * becomes a code, passes the rules of ProcessKey and reaches QLineEdit only if it is not zeroed on
 * the way. Focus decides the drawing: QLineEdit paints the focused control, paintEvent draws
 * DisplayText otherwise. DoExit checks the range before the inherited exit runs, and a refused
 * exit takes the focus back.
 */
#include "core/numedit.h"

#include <QFocusEvent>
#include <utility>

#include "platform/data/formatsettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <cmath>

// Returned by reference so that a caller can replace the handler; it may also be emptied, which
// NumEditBeep tests before calling.
std::function<void()> &TNumEdit::BeepHandler()
{
    static std::function<void()> handler = [] { QApplication::beep(); };
    return handler;
}

void NumEditBeep()
{
    if (TNumEdit::BeepHandler())
        TNumEdit::BeepHandler()();
}

namespace {
// The ASCII control codes of the Ctrl+letter keys (C is the 3rd letter, V the 22nd, X the 24th),
// so that the key rules handle commands and characters alike.
constexpr char16_t CtrlC = 3, CtrlV = 22, CtrlX = 24, Backspace = 8;

QChar Separator()
{
    return FormatSettings().DecimalSeparator;
}
} // namespace

TNumEdit::TNumEdit(TComponent *AOwner) : TLineEditOf<TCustomEdit>(AOwner)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TNumEdit::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    setAlignment((Value == taLeftJustify  ? Qt::AlignLeft
                      : Value == taCenter ? Qt::AlignHCenter
                                          : Qt::AlignRight) |
                 Qt::AlignVCenter);
    SelectAllWhenFocused();
}

void TNumEdit::SetDecimals(int Value)
{
    // Read before FDecimals changes, then written again with the new count: 12,37 cut to one
    // decimal becomes 12,4, and the dropped digit is gone for good.
    const double v = this->Value();
    FDecimals = qBound(0, Value, 255);
    SetText(FixedText(v));
    SelectAllWhenFocused();
    update();
}

void TNumEdit::SetShowSeparator(bool Value)
{
    if (Value == FShowSeparator)
        return;
    FShowSeparator = Value;
    update();
}

double TNumEdit::TextToValue(const QString &Text) const
{
    // A text equal to the control's own name counts as zero, even when the name contains digits.
    if (!Name().isEmpty() && Text == Name())
        return 0;
    // The leading 0 keeps the string convertible when the text is empty or starts with the
    // separator. With a comma as separator, "-1.234,50" collects "01234.50" and gives -1234.5.
    QString d = QStringLiteral("0");
    bool separator = false;
    for (QChar c : Text) {
        if (c.isDigit() && c.unicode() < 128)
            d += c;
        else if (c == Separator() && !separator) {
            d += QLatin1Char('.');
            separator = true;
        }
    }
    const double v = d.toDouble();
    // With no digit or separator collected, a lone "-" gives plain 0 instead of a negative zero.
    return (d != QLatin1String("0") && Text.startsWith(QLatin1Char('-'))) ? -v : v;
}

double TNumEdit::Value() const
{
    return TextToValue(Text());
}

QString TNumEdit::FixedText(double Value) const
{
    QString s = QString::number(Value, 'f', FDecimals);
    // Tested while s still has "." from QString::number. Where the separator is a comma the point
    // is skipped, which changes the size of the number but not whether it is zero.
    if (s.startsWith(QLatin1Char('-')) && TextToValue(s) == 0)
        s.remove(0, 1); // -0,00 is zero
    s.replace(QLatin1Char('.'), Separator());
    return s;
}

void TNumEdit::SetValue(double Value)
{
    SetText(FixedText(Value));
    SelectAllWhenFocused();
    update();
}

QString TNumEdit::DisplayText() const
{
    if (!FShowSeparator)
        return FixedText(Value());
    // Two decimals give the mask ",0.00": the comma asks for thousands separators, and the zeros
    // keep the decimals fixed.
    QString format = QStringLiteral(",0");
    if (FDecimals > 0)
        format += QLatin1Char('.') + QString(FDecimals, QLatin1Char('0'));
    return FormatFloat(format, Value());
}

void TNumEdit::SelectAllWhenFocused()
{
    if (Focused())
        selectAll();
}

bool TNumEdit::AllSelected() const
{
    // Also true for an empty text (0 = 0), so a minus or separator typed there is left for the
    // edit to insert.
    return selectedText().length() == text().length();
}

void TNumEdit::DoEnter()
{
    // Rewrites the text in its fixed form, so editing starts with exactly FDecimals decimals.
    SetText(FixedText(Value()));
    // Kept back by a refused exit: the control never lost the focus for its handlers.
    if (!FKeepingFocus)
        TLineEditOf<TCustomEdit>::DoEnter();
    selectAll();
    update();
}

void TNumEdit::DoExit()
{
    // Returning here skips the inherited DoExit, so a value out of range does not count as an
    // exit.
    if (!CheckRange())
        return;
    update();
    TLineEditOf<TCustomEdit>::DoExit();
}

bool TNumEdit::CheckRange()
{
    // Both limits at zero mean no range. One zero limit still counts: with MinValue 0 and MaxValue
    // 100, -1 is refused.
    if (MaxValue == 0 && MinValue == 0)
        return true;
    const double v = Value();
    if (MinValue <= v && v <= MaxValue)
        return true;
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        NumEditBeep();
    selectAll();
    if (ParentForm() && CanFocus()) {
        FKeepingFocus = true;
        // Clears the flag even if SetFocus raises; left set, it would suppress the inherited
        // DoEnter on later entries.
        struct Reset {
            bool &flag;
            ~Reset() { flag = false; }
        } reset{FKeepingFocus};
        SetFocus();
    }
    return false;
}

void TNumEdit::FilterKey(char16_t &Key)
{
    // Either key stands for the configured separator, so the numeric keypad's key works under both
    // conventions.
    if (Key == u',' || Key == u'.')
        Key = Separator().unicode();
    const bool known = (Key >= u'0' && Key <= u'9') || Key == Separator().unicode() || Key == u'-' ||
        Key == Backspace || Key == CtrlC || Key == CtrlV || Key == CtrlX;
    bool refused = !known;
    // Nothing may be typed in front of the minus sign.
    if (!refused && Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && Key != u'-')
        refused = true;
    if (!refused && Key == Separator().unicode() && FDecimals == 0)
        refused = true;
    if (refused) {
        NumEditBeep();
        Key = 0;
    }
}

void TNumEdit::ToggleSign(char16_t &Key)
{
    // With everything selected the minus goes on to replace the text, starting a new negative
    // number.
    if (Key != u'-' || AllSelected())
        return;
    Key = 0;
    // Otherwise the minus flips the sign wherever the caret is, and the caret keeps its place
    // among the digits: "12,30" with caret 2 becomes "-12,30" with caret 3. A zero value uses up
    // the key and changes nothing.
    const double v = Value();
    const int caret = cursorPosition();
    if (v > 0) {
        SetText(QStringLiteral("-") + text());
        setCursorPosition(caret + 1);
    } else if (v < 0) {
        SetText(text().mid(1));
        setCursorPosition(qMax(0, caret - 1));
    }
}

void TNumEdit::GoToDecimals(char16_t &Key)
{
    if (Key != Separator().unicode() || AllSelected())
        return;
    // A second separator is not inserted: the caret jumps to the first decimal instead.
    const int p = text().indexOf(Separator());
    if (p >= 0) {
        Key = 0;
        setCursorPosition(p + 1);
        return;
    }
    const int caret = cursorPosition();
    // Cuts the tail so that at most FDecimals characters follow the separator about to be
    // inserted: "12345" with caret 1 and two decimals becomes "123", then "1,23".
    SetText(text().left(caret + FDecimals));
    setCursorPosition(caret);
}

void TNumEdit::LimitDecimals(char16_t &Key)
{
    const QString t = text();
    const int p = t.indexOf(Separator());
    const int caret = cursorPosition();
    // Only a caret behind the separator, with the decimals full and nothing selected, is handled
    // here; the integer part has no limit.
    if (p < 0 || caret <= p || hasSelectedText() || t.length() - p - 1 < FDecimals)
        return;
    if (caret < t.length()) {
        // Makes room by dropping the last decimal: typing 9 right after the comma of "1,23" leaves
        // "1,2", then gives "1,92".
        SetText(t.left(t.length() - 1));
        setCursorPosition(caret);
    } else if (Key != Backspace) {
        NumEditBeep();
        Key = 0;
    }
}

void TNumEdit::ProcessKey(char16_t &Key)
{
    // Each step runs only while the key survives, since a zeroed key has been refused or already
    // carried out.
    FilterKey(Key);
    if (Key != 0)
        ToggleSign(Key);
    if (Key != 0)
        GoToDecimals(Key);
    if (Key != 0)
        LimitDecimals(Key);
}

void TNumEdit::keyPressEvent(QKeyEvent *e)
{
    char16_t key = 0;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl && e->key() == Qt::Key_C)
        key = CtrlC;
    else if (ctrl && e->key() == Qt::Key_V)
        key = CtrlV;
    else if (ctrl && e->key() == Qt::Key_X)
        key = CtrlX;
    else if (e->key() == Qt::Key_Backspace)
        key = Backspace;
    else if (!e->text().isEmpty())
        key = e->text().at(0).unicode();
    else {
        // Moves, Delete, Home, End: no character comes out of them.
        QLineEdit::keyPressEvent(e);
        return;
    }
    const char16_t typed = key;
    Dispatch([&] { ProcessKey(key); });
    if (key == 0)
        return;
    if (key == typed || key == Backspace || key == CtrlC || key == CtrlV || key == CtrlX) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // The original event still carries the character typed, so a converted separator needs an
    // event of its own.
    QKeyEvent replaced(QEvent::KeyPress, e->key(), e->modifiers(), QString(QChar(key)));
    QLineEdit::keyPressEvent(&replaced);
}

void TNumEdit::focusInEvent(QFocusEvent *e)
{
    // Qt gives the focus before it hands the press over: the press must know that the
    // control had none.
    FFocusByClick = e->reason() == Qt::MouseFocusReason;
    TLineEditOf<TCustomEdit>::focusInEvent(e);
}

void TNumEdit::mousePressEvent(QMouseEvent *e)
{
    // A click that brought the focus counts as unfocused although Focused() is already true;
    // exchange clears the mark so that the next click just places the caret.
    const bool hadFocus = Focused() && !std::exchange(FFocusByClick, false);
    QLineEdit::mousePressEvent(e);
    // Selected after the base handler, which places the caret and would undo an earlier selection.
    if (!hadFocus && e->button() == Qt::LeftButton)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *e)
{
    if (Focused()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, ColorToQColor(Color()));
    if (hasFrame()) {
        p.setPen(palette().color(QPalette::WindowText));
        // One less in width and height, because a one-pixel outline is drawn one pixel beyond the
        // rectangle's size.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    const int margin = hasFrame() ? 2 : 0;
    const QString s = DisplayText();
    const int w = fontMetrics().horizontalAdvance(s);
    int x = r.left() + margin;
    if (FAlignment == taRightJustify)
        x = r.right() - w - margin - 1;
    else if (FAlignment == taCenter)
        x = r.left() + (r.width() - w) / 2;
    p.setClipRect(r);
    p.setPen(Enabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    // drawText takes the baseline at this point, hence the ascent added to the top.
    p.drawText(QPoint(x, r.top() + margin + fontMetrics().ascent()), s);
}
