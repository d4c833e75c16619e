#pragma once
// Duplicatas of outgoing invoices: the CNPJ and CPF as the forms print them, and the
// Kastelmor form's text file of 36 lines per duplicata with the printer's condensed-mode
// codes.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class TExtenso;

// The digits of a CNPJ (14) or CPF (11) with their separators: "11.444.777/0001-61",
// "529.982.247-25". Separators already there are dropped and missing leading zeros put
// back; a text without digits, or with more than 18, is an EConvertError naming it.
QString FormataCNPJ(const QString &Texto);
QString FormataCPF(const QString &Texto);

// One row of the Kastelmor duplicata query.
struct TDuplicataKastelmor {
    QDate DataEmissao;
    qint64 NotaSaida = 0;
    double Valor = 0;
    QString NumeroTitulo;
    QDate DataVencimento;
    QString RazaoSocial;
    QString Endereco;
    QString Descricao; // the client's city
    QString Uf;
    QString Cep;
    QString Cgc;
    QString InscricaoEstadual;
};

// The 36 lines of one duplicata, the first one switching condensed printing on; the
// amount in words comes from Extenso1, its Value set to the duplicata's.
QStringList LinhasDuplicataKastelmor(const TDuplicataKastelmor &D, TExtenso &Extenso1);
// "Dup.txt": the duplicatas' lines, then condensed printing off; Windows-1252, CR LF.
QByteArray ArquivoDuplicatasKastelmor(const QList<QStringList> &Duplicatas);
