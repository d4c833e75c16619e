// The numeric edit: which keys get in and what they do to the text, the value read
// back, the painted text without focus and the range check on leaving.
#include "core/numedit.h"
#include "platform/ui/forms.h"

#include <QTest>
#include <string_view>
#include <gtest/gtest.h>

namespace {

class NumEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        TNumEdit::BeepHandler() = [this] { ++Beeps; };
        f = CreateForm<TForm>(nullptr);
        f->SetName(QStringLiteral("F_Num"));
        n = new TNumEdit(f);
        n->SetName(QStringLiteral("NumEdit1"));
        n->SetParent(f);
        other = new TEdit(f);
        other->SetName(QStringLiteral("Edit1"));
        other->SetParent(f);
        f->Show();
        n->SetFocus();
        n->SetText(QString());
    }
    void TearDown() override
    {
        f->Free();
        TNumEdit::BeepHandler() = nullptr;
    }
    // Types the characters one by one; "<" is Backspace, "|n" puts the caret at n.
    void Type(const QString &keys)
    {
        for (int i = 0; i < keys.size(); ++i) {
            const QChar c = keys.at(i);
            if (c == QLatin1Char('<'))
                QTest::keyClick(n, Qt::Key_Backspace);
            else if (c == QLatin1Char('|'))
                n->setCursorPosition(keys.at(++i).digitValue());
            else
                QTest::keyClick(n, c.toLatin1());
        }
    }
    int Beeps = 0;
    TForm *f = nullptr;
    TNumEdit *n = nullptr;
    TEdit *other = nullptr;
};

struct KeyCase {
    const char *start; // text before typing, caret at its end
    int decimals;
    const char *keys;
    const char *text; // text after typing
    int beeps;
};

TEST_F(NumEdit, KeySequencesGiveTextAndBeeps)
{
    const KeyCase cases[] = {
        {"", 2, "12,34", "12,34", 0},     {"", 2, "12.34", "12,34", 0}, // "." is the separator too
        {"", 2, "12,345", "12,34", 1},                                  // decimal part full, caret at the end
        {"", 2, "12,34|45", "12,35", 0},                                // caret between 3 and 4 overwrites
        {"", 2, "12,34|1,", "12,34", 0},                                // separator in the integer part moves only
        {"", 2, "12,34|1,9", "12,93", 0},                               // the digit goes in, the last one drops
        {"", 2, "12,34-", "-12,34", 0},   {"", 2, "12,34--", "12,34", 0},
        {"0,00", 2, "-", "0,00", 0},                                   // zero keeps no sign
        {"", 0, "12,", "12", 1},                                       // no separator without decimals
        {"", 2, "1a2 b", "12", 3},        {"-12", 2, "|05", "-12", 1}, // nothing in front of the minus
        {"", 2, "12,34<", "12,3", 0},                                  // Backspace at the end is let in
        {"12345", 2, "|2,", "12,34", 0},                               // a new separator keeps Decimals digits after it
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.keys);
        n->SetDecimals(c.decimals);
        n->SetText(QString::fromLatin1(c.start));
        n->deselect();
        n->setCursorPosition(n->text().size());
        Beeps = 0;
        Type(QString::fromLatin1(c.keys));
        EXPECT_EQ(n->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(Beeps, c.beeps);
    }
}

TEST_F(NumEdit, MinusReplacesAWholeSelection)
{
    n->SetValue(12.5);
    n->selectAll();
    Type(QStringLiteral("-"));
    EXPECT_EQ(n->Text(), QStringLiteral("-"));
    EXPECT_EQ(n->Value(), 0);
}

TEST_F(NumEdit, TextToValue)
{
    EXPECT_DOUBLE_EQ(n->TextToValue(QStringLiteral("12,34")), 12.34);
    EXPECT_DOUBLE_EQ(n->TextToValue(QStringLiteral("-1.234,5")), -1234.5);
    EXPECT_DOUBLE_EQ(n->TextToValue(QStringLiteral("1,2,3")), 1.23);
    EXPECT_DOUBLE_EQ(n->TextToValue(QStringLiteral("x-5")), 5);      // minus counts at the start only
    EXPECT_DOUBLE_EQ(n->TextToValue(QStringLiteral("NumEdit1")), 0); // the control's own name
    EXPECT_DOUBLE_EQ(n->TextToValue(QString()), 0);
}

TEST_F(NumEdit, FocusedTextIsPlainAndThePaintedOneGrouped)
{
    n->SetValue(12345.678);
    EXPECT_EQ(n->Text(), QStringLiteral("12345,68"));
    EXPECT_EQ(n->selectedText(), n->Text()); // select all while focused
    other->SetFocus();
    EXPECT_EQ(n->DisplayText(), QStringLiteral("12.345,68"));
    n->SetShowSeparator(false);
    EXPECT_EQ(n->DisplayText(), QStringLiteral("12345,68"));
    n->SetDecimals(0);
    EXPECT_EQ(n->Text(), QStringLiteral("12346"));
    n->SetValue(-0.001);
    EXPECT_EQ(n->Text(), QStringLiteral("0"));
    // Entering writes the value again with the decimals and selects it all.
    n->SetDecimals(3);
    n->SetText(QStringLiteral("7"));
    n->SetFocus();
    EXPECT_EQ(n->Text(), QStringLiteral("7,000"));
    EXPECT_EQ(n->selectedText(), QStringLiteral("7,000"));
    // The painter runs without focus.
    other->SetFocus();
    EXPECT_FALSE(n->grab().isNull());
}

TEST_F(NumEdit, LeavingOutsideTheRangeKeepsTheFocus)
{
    int outOfRange = 0, exits = 0;
    n->OnExit = [&](TObject *) { ++exits; };
    n->MinValue = 1;
    n->MaxValue = 31;
    n->SetValue(0);
    other->SetFocus();
    EXPECT_EQ(f->ActiveControl(), n);
    EXPECT_EQ(Beeps, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(n->selectedText(), n->Text());

    n->OnOutOfRange = [&](TObject *Sender) {
        EXPECT_EQ(Sender, n);
        ++outOfRange;
    };
    n->SetValue(32);
    other->SetFocus();
    EXPECT_EQ(f->ActiveControl(), n);
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(Beeps, 1);

    n->SetValue(31);
    other->SetFocus();
    EXPECT_EQ(f->ActiveControl(), other);
    EXPECT_EQ(exits, 1);

    // Both bounds 0: no range.
    n->MinValue = n->MaxValue = 0;
    n->SetFocus();
    n->SetValue(-500);
    other->SetFocus();
    EXPECT_EQ(f->ActiveControl(), other);
}

// A click into the edit: without the focus it selects all, so what is typed replaces the
// number (the page box showing 1, a click, 3: page 3); with the focus it only places the
// caret. Each case is tried twice: leaving for the other edit and clicking back in.
struct CliqueCaso {
    const char *Nome;
    bool JaFocado;
    int Decimais;
    double Valor;
    const char *Digitado;
    const char *Texto;
};

TEST_F(NumEdit, AClickWithoutTheFocusSelectsAllAndWithItOnlyPlacesTheCaret)
{
    const CliqueCaso casos[] = {
        {"PaginaSemFoco", false, 0, 1, "3", "3"},
        {"ValorSemFoco", false, 2, 1234.5, "7,25", "7,25"},
        {"PaginaComFoco", true, 0, 1, "3", "13"},
    };
    // Qt gives the focus on a click only in the active window.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    for (const CliqueCaso &c : casos) {
        SCOPED_TRACE(c.Nome);
        n->SetDecimals(c.Decimais);
        n->resize(120, n->height());
        for (int vez = 0; vez < 2; ++vez) {
            other->SetFocus();
            n->SetValue(c.Valor);
            if (c.JaFocado) {
                n->SetFocus();
                n->deselect();
            }
            ASSERT_EQ(c.JaFocado, n->hasFocus());
            // Clicked at the right end, where the number stands.
            QTest::mouseClick(n, Qt::LeftButton, {}, QPoint(n->width() - 4, n->height() / 2));
            EXPECT_TRUE(n->hasFocus());
            EXPECT_EQ(n->hasSelectedText(), !c.JaFocado) << n->selectedText().toStdString();
            for (const char ch : std::string_view(c.Digitado))
                QTest::keyClick(n, ch);
            EXPECT_EQ(n->Text().toStdString(), c.Texto);
        }
    }
}

} // namespace
