#pragma once
// Edit masks as the system writes them: "mask;keep;blank" ("00.000.000/0000-00;0;_"): 0 a
// digit, 9 an optional digit, L/l a letter, A/a a letter or digit, C/c any character
// (capital: required), # a digit or sign; \ takes the next character as it is; > and <
// turn the letters after them to capitals or small letters; ! (blanks to the left) is
// accepted and changes nothing here. Every other character is a literal. keep "0": the
// stored text has only what was typed, without the literals; blank: the character shown
// in a position not yet typed.
#include <QString>
#include <QVector>

class TEditMask {
public:
    TEditMask() = default;
    explicit TEditMask(const QString &EditMask);

    bool IsEmpty() const { return FPositions.isEmpty(); }
    QString Text() const { return FText; }
    // Whether the stored text keeps the literals.
    bool SaveLiterals() const { return FSaveLiterals; }
    QChar Blank() const { return FBlank; }
    // The same mask for QLineEdit::setInputMask.
    QString QtInputMask() const;
    // A stored value shown through the mask: without the literals, each of its characters
    // goes to the next position to be typed; with them, it is shown as it is. A value
    // with more characters than the mask has positions is shown as it is, never cut.
    QString Format(const QString &Value) const;
    // What is stored of a text shown through the mask (every position present, a position
    // not typed holding the blank): the typed characters, and the literals when kept.
    QString Stored(const QString &Shown) const;

private:
    struct Position {
        QChar Char; // the mask character, or the literal itself
        bool Literal = false;
        int Case = 0; // 1 capitals, -1 small letters
    };
    QString FText;
    QVector<Position> FPositions;
    bool FSaveLiterals = true;
    QChar FBlank = u'_';
};
