#pragma once
// What the bank files' fields are made of, shared by every writer and reader: the two
// fills, the steps a value goes through before its fill, amounts in cents (each routine
// named by its rounding rule), the platform's dates and whole numbers, and the tests of
// a code against a list of codes.
#include "bankfiles/recordlayout.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <concepts>
#include <initializer_list>

// Texto preceded by zeros up to Tamanho; never cut, never trimmed.
QString CompletaZerosEsquerda(const QString &Texto, int Tamanho);
// Texto followed by blanks up to Tamanho; never cut, never trimmed.
QString CompletaBrancosDireita(const QString &Texto, int Tamanho);

// DigitosZeros8 and DigitosZeros14 of the core (digits only, read as a whole number,
// zero-filled to the width), a text already of that many digits handed back as it is.
QString Digitos8(const QString &s);
QString Digitos14(const QString &s);
// RemoveAcentos of the core, the text itself handed back when it would not change.
QString SemAcentos(const QString &s);

namespace Steps {
// RemoveAcentos: accented letters plain, quotes and some symbols blank, one for one.
extern const FieldStep Unaccent;
// The characters 0 to 9, in order.
extern const FieldStep Digits;
// The postal code's digits, zero-filled to eight (DigitosZeros8).
extern const FieldStep Cep8;
}

// Amounts in cents. The platform's FormatFloat(value, "0.00") takes the value's 18
// significant digits and rounds half away from zero at two decimals; its Round takes
// value x 100 and rounds halves to the even neighbour. Files written by one rule stay
// written by it.
// "0.00" with "." as separator.
QString FormatFloat00(double value);
// "0.00" with the separator removed (-12.30 -> "-1230").
QString CentavosMetadeAfastada(double value);
// value x 100 through the platform's mask of zeros (FormatFloat(value * 100, "000")):
// the product's 18 significant digits rounded half away from zero to a whole number;
// digits only, a sign in front when negative (-12.30 -> "-1230").
QString CentavosMascaraMetadeAfastada(double value);
// value x 100, halves to even.
qint64 CentavosMetadePar(double value);
// The same as digits (with a sign when negative).
QString CentavosMetadeParTexto(double value);

// An amount in whole cents: what a run adds up (its total, a lote's sum), so that a sum of
// many amounts never drifts. A double becomes cents only through a routine that names its
// rounding.
class TCentavos {
public:
    constexpr TCentavos() = default;
    // A whole number of cents is exact; a double converts only through a named rounding.
    template <std::integral I>
    constexpr TCentavos(I centavos) : v_(qint64(centavos)) // NOLINT: cents as counted
    {}
    TCentavos(double) = delete;
    static constexpr TCentavos De(qint64 centavos)
    {
        TCentavos c;
        c.v_ = centavos;
        return c;
    }
    // The platform's "0.00": half away from zero (CentavosMetadeAfastada).
    static TCentavos MetadeAfastada(double valor);
    // value x 100, halves to the even neighbour (CentavosMetadePar).
    static TCentavos MetadePar(double valor) { return De(CentavosMetadePar(valor)); }
    // value x 100 through the mask of zeros (CentavosMascaraMetadeAfastada).
    static TCentavos MascaraMetadeAfastada(double valor);
    constexpr qint64 Valor() const { return v_; }
    // As the host window's Double fields hold an amount.
    double Reais() const { return double(v_) / 100; }
    // The digits, a sign in front when negative.
    QString Texto() const { return QString::number(v_); }
    // As the platform's "0.00" writes it, "." before the cents ("-12.30", "0.05").
    QString ComPonto() const;
    constexpr TCentavos &operator+=(TCentavos o)
    {
        v_ += o.v_;
        return *this;
    }
    friend constexpr TCentavos operator+(TCentavos a, TCentavos b) { return De(a.v_ + b.v_); }
    friend constexpr bool operator==(TCentavos a, TCentavos b) = default;

private:
    qint64 v_ = 0;
};
// Amount fields written through the mask of zeros of their width: the cents of the value x
// 100 (CentavosMascaraMetadeAfastada), a sign before the zeros (so a negative amount
// lengthens the record).
QString CentavosMascara(double valor, int largura);
QString CentavosMascara(TCentavos centavos, int largura);

// Text of a whole number as the platform's StrToInt reads it (leading blanks, a sign,
// digits); anything else raises EConvertError.
qint64 StrToIntDelphi(const QString &text);
// The platform's date-time value: days since 1899-12-30 with the time as fraction;
// a null date is 0.
double DateTimeValue(const QDateTime &dt);
// The value of a date at its midnight, a whole number: a workstation's zone may skip that
// midnight (a daylight-saving start), and the day must not gain an hour.
double DateValue(const QDate &d);
// The date and time of a value, without a zone (Qt::UTC), as the data layer gives them.
QDateTime DateTimeFromValue(double value);
// A date value as text in a Qt format ("yyyyMMdd", "ddMMyy"); the value 0 is 30/12/1899.
QString FormatDateValue(double value, const char *qtFormat);
// Day, month and four-digit year.
QString DDMMYYYY(double dateValue);

// The code is one of the list (compared whole, as text).
bool UmDe(const QString &codigo, std::initializer_list<const char *> lista);
// Pos(sub, text) > 0 of the platform: an empty sub is never contained.
bool ContidoEm(const QString &sub, const QString &text);

// The due-date factor of a boleto bar code: days since 07/10/1997, four digits; from
// 22/02/2025, when it would reach 10000, it starts again at 1000 (cycles of 9000 days).
int FatorVencimento(double dataVencimento);
