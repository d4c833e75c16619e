#pragma once
// The read-back check of a written remittance file: lengths, header, trailer, counts
// and total, by the bank's layout.
#include <QString>
#include <QStringView>
#include <functional>

class QIODevice;

// Expected line length of the remittance file of a bank and layout; 0 when none fits.
// For bank 745 the length depends on the line (600 for "PAY", 100 for "TRL", others
// not checked): LineLength gives it per line.
struct LeiauteRemessa {
    enum Familia {
        BancoBrasil,
        Bradesco500,
        Cnab240Banco,
        Unibanco320,
        Citibank600,
        Outro
    };
    int CodigoBanco = 0;
    Familia familia = Outro;
    int Comprimento = 0;
    // -1: the line is not checked
    int LineLength(QStringView line) const;
};
LeiauteRemessa LeiautePorBanco(int codigoBanco, const QString &leiaute);

struct TotaisRemessa {
    double QtdeRegistrosGerados = 0;
    double QtdeLinhasArquivo = 0;
    double QtdeLinhasControle = 0;
    double ValorTotalGerado = 0;
    double ValorTotalEsperado = 0;
};

// The read-back verification on an open device holding the file; every fault's
// message goes to show, in order. Returns true when a fault was found. A checked
// header or trailer position that is not a number raises EConvertError.
bool VerificaArquivoRemessa(QIODevice &file, const LeiauteRemessa &leiaute, const TotaisRemessa &totais,
                            const std::function<void(const QString &)> &show);
