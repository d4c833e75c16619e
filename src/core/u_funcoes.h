#pragma once
// Plain text and check-digit routines shared by the remittance generators, the return
// readers, the payment-method window and the printed documents. No state; positions
// are counted from 1 as the bank manuals count them.
#include <QDateTime>
#include <QString>
#include <cstdint>

// Digits "0" to "9" of the text, in their order.
QString SomenteNumeros(const QString &Texto);
// The same into `Em`, whose buffer is used again (a reader filtering every record).
void SomenteNumeros(QStringView Texto, QString &Em);

// Blanks (U+0020 only) off the end, off the start, or both.
QString TiraEspacosDireita(const QString &Texto);
QString TiraEspacosEsquerda(const QString &Texto);
QString TiraEspacos(const QString &Texto);
// Blanks and control characters (U+0000 to U+0020) off both ends: a line as a reader or
// a device sends it.
QString TiraControles(const QString &Texto);

// Caractere repeated Quantidade times; empty for 0 or less.
QString Replica(QChar Caractere, int Quantidade);
QString Espacos(int Quantidade);

// The trimmed text right-aligned in Tamanho positions; a longer text is never cut.
QString PreencheEspacosEsquerda(const QString &Texto, int Tamanho);
QString PreencheZerosEsquerda(const QString &Texto, int Tamanho);

// "Janeiro" .. "Dezembro"; an empty text outside 1 to 12.
QString NomeMes(int Mes);

struct TDataHoraDecodificada {
    std::uint16_t Ano = 0;
    std::uint16_t Mes = 0;
    std::uint16_t Dia = 0;
    std::uint16_t Hora = 0;
    std::uint16_t Minuto = 0;
    std::uint16_t Segundo = 0;
    std::uint16_t Milissegundo = 0;
};
// All fields 0 for an invalid date and time.
TDataHoraDecodificada DecodificaDataHora(const QDateTime &DataHora);

// Accented letters to plain ones, quotes and a few symbols to a blank: one character
// for one, so fixed-width fields keep their width.
QString RemoveAcentos(const QString &Texto);

// The digits of the text as a whole number, zero-filled to at least 14 (8) digits.
QString DigitosZeros14(const QString &Texto);
QString DigitosZeros8(const QString &Texto);

QString SubstituiCaractere(const QString &Texto, QChar De, QChar Para);

// General check digit (position 5) of a 44-digit boleto bar code. Throws
// EConvertError on a character that is not a digit; false when the code is longer
// than 44 or too short to hold position 5.
bool ValidaCodBarBoleto(const QString &CodBar);

// The three field check digits (positions 10, 21, 32) of a 47-digit typed line.
// Throws EConvertError on a non-digit; false when longer than 47 or shorter than 32.
bool ValidaLinhaDigitavel(const QString &Linha);

// The general check digit (1 to 9) for a bar code being built; never throws.
int DigitoCodBarBoleto(const QString &CodBar);

// Check digit of a Bradesco agency or account number, "0" to "9", in Digito.
// Throws EConvertError on a non-digit.
void DigitoContaBradesco(const QString &Numero, QString &Digito);

// Modulus 10 or 11 digit of a number of any length (non-digits skipped); 0 for any
// other modulus.
int CalculaDigitoModulo(const QString &Numero, int Modulo);
