#pragma once
// One-line edit for decimal numbers: while focused it edits the plain number with a
// fixed number of decimals; without the focus it paints the number itself, with
// thousands separators when asked. Only digits, one separator and a leading minus
// get into the text; leaving checks an optional range.
#include "platform/data/tfield.h" // TAlignment
#include "platform/ui/stdctrls.h"

#include <functional>

class TNumEdit : public TLineEditOf<TCustomEdit> {
public:
    explicit TNumEdit(TComponent *AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    int Decimals() const { return FDecimals; }
    void SetDecimals(int Value);
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool Value);
    double MaxValue = 0;
    double MinValue = 0;
    double Value() const;
    void SetValue(double Value);
    TNotifyEvent OnOutOfRange;

    // The text the control paints while it has no focus.
    QString DisplayText() const;
    // The text read as a number: digits and the first separator count, the rest is
    // skipped; a leading "-" negates.
    double TextToValue(const QString &Text) const;
    // True when the value is inside the range (or there is none); otherwise reports it
    // and keeps the focus here.
    bool CheckRange();

    void DoEnter() override;
    void DoExit() override;

    // The default beep of refused keys and refused exits; tests count it.
    static std::function<void()> &BeepHandler();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // The key rules, in order; Key becomes 0 when the key is refused or used up.
    void ProcessKey(char16_t &Key);
    void FilterKey(char16_t &Key);
    void ToggleSign(char16_t &Key);
    void GoToDecimals(char16_t &Key);
    void LimitDecimals(char16_t &Key);
    bool AllSelected() const;
    QString FixedText(double Value) const;
    void SelectAllWhenFocused();
    TAlignment FAlignment = taRightJustify;
    int FDecimals = 2;
    bool FShowSeparator = true;
    bool FKeepingFocus = false;
    // The focus came with a mouse press that is still to be handled.
    bool FFocusByClick = false;
};

void NumEditBeep();
