#pragma once
// Taxpayer-number validators: CPF (persons, 11 digits) and CNPJ, called CGC by the
// system (companies, 14 digits). Set the number, read Valid. The number may come
// formatted ("123.456.789-09", "11.222.333/0001-81") or as bare digits; any other
// character, another count of digits, or all digits equal is invalid.
#include <QString>

class TCheckCPF {
public:
    QString CPF;

    bool Valid() const { return IsValid(CPF); }
    bool IsValid() const { return IsValid(CPF); }
    static bool IsValid(const QString &Numero);
};

class TCheckCGC {
public:
    QString CGC;

    bool Valid() const { return IsValid(CGC); }
    bool IsValid() const { return IsValid(CGC); }
    static bool IsValid(const QString &Numero);
};
