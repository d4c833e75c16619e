#pragma once
// Money in whole cents, and the roundings that turn a stored amount (a double, as the data
// layer's fields hold it) into cents: each routine is named by its rule, so files and totals
// written by one rule stay written by it. Shared by the remittances, payables and the host.
#include <QString>
#include <compare>
#include <concepts>

// The platform's FormatFloat(value, "0.00") takes the value's 18 significant digits and
// rounds half away from zero at two decimals; its Round takes value x 100 and rounds halves
// to the even neighbour.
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
// Whether the value is a number that whole cents of 64 bits hold ("0.00" rounding): the
// routines above raise EConvertError for any other.
bool CabeEmCentavos(double valor);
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
    // Numerador / Denominador of the amount (a line's share of a total), counted exactly and
    // rounded half away from zero, as the database's ROUND(x, 2) on its decimal numbers.
    static TCentavos ParteMetadeAfastada(TCentavos Todo, qint64 Numerador, qint64 Denominador);
    // Percentual % of the amount, the percentage taken as the digits it is written with
    // (1.5 is three halves), half away from zero.
    static TCentavos PercentualMetadeAfastada(TCentavos Valor, double Percentual);
    constexpr qint64 Valor() const { return v_; }
    // As the host window's Double fields hold an amount.
    double Reais() const { return double(v_) / 100; }
    // The digits, a sign in front when negative.
    QString Texto() const { return QString::number(v_); }
    // As the platform's "0.00" writes it, "." before the cents ("-12.30", "0.05").
    QString ComPonto() const;
    // A sum past 64 bits is a conversion error, never a wrapped total.
    constexpr TCentavos &operator+=(TCentavos o)
    {
        qint64 r = 0;
        if (__builtin_add_overflow(v_, o.v_, &r))
            SomaForaDoLimite(v_, '+', o.v_);
        v_ = r;
        return *this;
    }
    constexpr TCentavos &operator-=(TCentavos o)
    {
        qint64 r = 0;
        if (__builtin_sub_overflow(v_, o.v_, &r))
            SomaForaDoLimite(v_, '-', o.v_);
        v_ = r;
        return *this;
    }
    friend constexpr TCentavos operator+(TCentavos a, TCentavos b) { return a += b; }
    friend constexpr TCentavos operator-(TCentavos a, TCentavos b) { return a -= b; }
    friend constexpr bool operator==(TCentavos a, TCentavos b) = default;
    friend constexpr auto operator<=>(TCentavos a, TCentavos b) = default;

private:
    [[noreturn]] static void SomaForaDoLimite(qint64 a, char op, qint64 b);
    qint64 v_ = 0;
};
