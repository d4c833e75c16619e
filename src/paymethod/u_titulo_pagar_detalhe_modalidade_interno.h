#pragma once
// What the payment-method window's building and its handlers both ask of a tab.

#include "paymethod/abas_banco.h"

#include <QString>

namespace modalidade_janela {
// The layout a tab serves as the paying bank states it ("CNAB 240" or another).
QString LeiauteDaAba(const TAbaBanco &Aba);
} // namespace modalidade_janela
