#pragma once
// Amount in words in Brazilian Portuguese, for receipts, cheques and duplicatas.
//
// Style: "mil" without "um"; "e" only inside a hundred ("cento e um") and before the
// last group when that group is below one hundred or a round hundred ("mil e
// duzentos", "mil duzentos e trinta"); "de" before the currency after an exact
// million or more ("um milhão de reais"); cents joined by "e" ("um real e cinquenta
// centavos"); no cents words for whole amounts, no "zero reais e" before cents.
// Lower case, letters and blanks only, so callers may upper-case and cut it by
// position.
#include <QString>

class TExtenso {
public:
    TExtenso() = default;

    // Currency words; the defaults are the real's.
    QString MoedaSingular = QStringLiteral("real");
    QString MoedaPlural = QStringLiteral("reais");
    QString CentavoSingular = QStringLiteral("centavo");
    QString CentavoPlural = QStringLiteral("centavos");

    // The amount whose words Text gives.
    double Value = 0.0;

    QString Text() const { return GetExtenso(Value); }

    // Words of an amount rounded to cents. Negative amounts begin with "menos".
    // Throws EConvertError for a value that is not a number or is 10^15 or more.
    QString GetExtenso(double Valor) const;
};
