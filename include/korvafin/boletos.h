#pragma once
// What the boleto runs and the host that numbers them agree on.
#include <QtGlobal>

// The largest boleto number: NUMERO_TITULO_BANCO keeps the number's digits, and the
// data set's number field holds a whole number exactly up to 15 digits.
constexpr qint64 kMaiorNumeroBoleto = 999'999'999'999'999;
