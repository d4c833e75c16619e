#pragma once
// PIX keys of the payment-method record (TIPO_CHAVE, CHAVE_PIX): how long a key of each
// type may be, which keys a type lets through while typing, and the check on leaving it.
#include "paymethod/codigo_barras.h"

#include <QString>

inline const QString TipoChaveTelefone = QStringLiteral("01");
inline const QString TipoChaveEmail = QStringLiteral("02");
inline const QString TipoChaveCpfCnpj = QStringLiteral("03");
inline const QString TipoChaveAleatoria = QStringLiteral("04");
inline const QString TipoChaveDadosBancarios = QStringLiteral("05");

// The type code of a key-type group's chosen item (item 0 is "01"); empty when none.
QString TipoChavePixDoItem(int ItemIndex);

// 14 for a phone, 77 for an e-mail, 14 for a CPF/CNPJ, 40 for anything else.
int TamanhoMaximoChavePix(const QString &TipoChave);

// A key press on the key memo holding Texto: for a phone or CPF/CNPJ key anything but a
// digit or backspace is dropped (Key becomes 0); a phone key whose text is a single
// digit becomes "+55" and that digit before the key goes in (Texto is rewritten, true
// returned: the caller puts the caret at its end).
bool FiltraTeclaChavePix(const QString &TipoChave, QString &Texto, char16_t &Key);

// The check on leaving a key: an empty key passes for every type. A phone key is a
// mobile number, "+55", an area code in use, 9 and eight digits; an e-mail an address of
// the form name@domain of at most 77 characters; a CPF/CNPJ key 11 or 14 digits whose check digits agree; a random key a
// 36-character identifier (8-4-4-4-12 hexadecimal digits). Any other type passes.
TVerificacaoCodigo ValidaChavePix(const QString &TipoChave, const QString &Chave);
