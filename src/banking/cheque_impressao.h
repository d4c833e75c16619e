#pragma once
// What the cheque window prints, apart from the window: the face of a cheque at the
// bank's positions, the back with the titles it pays, and the text copy of
// "Cheque.txt". The window reads the rows; these routines only place texts.
#include "platform/matrixprint/rdprint.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// The cheque layout of a bank (its KORVA_FIN.BANCO row).
struct TLayoutCheque {
    int QuantidadeLinhas = 0;
    int Largura = 0;
    int QuantidadeCheques = 1;
    bool ImpressaoOitavos = false;
    int LinhaValor = 0, ColunaValor = 0;
    int LinhaExtenso1 = 0, ColunaExtenso1 = 0;
    int LinhaExtenso2 = 0, ColunaExtenso2 = 0;
    int LinhaNominal = 0, ColunaNominal = 0;
    int LinhaData = 0, ColunaData = 0;
    int LinhaAno = 0, ColunaAno = 0;
};

// One cheque to print.
struct TChequeFace {
    QString Nominal;
    double Valor = 0;
    QDateTime Data;
    bool ImprimirValorExtenso = false; // the company's IMPRIMIR_VALOR_EXTENSO <> 0
};

// The two lines of the amount in words: W scanned by position, the blank rest filled
// with "*" and closed by ")"; with ImprimirValor the amount in figures first.
struct TLinhasExtenso {
    QString Linha1;
    QString Linha2;
};
TLinhasExtenso LinhasExtensoCheque(const QString &Extenso, bool ImprimirValor, const QString &ValorFormatado);

// The upper-case amount in words the cheque prints.
QString ExtensoCheque(double Valor);
// The payee followed by "*" up to 55 characters.
QString NominalCheque(const QString &Nominal);
// "CITY, DD    Month".
QString CidadeDataCheque(const QString &Cidade, const QDateTime &Data);

// The page set-up of the faces (and, without the lines per inch, of the backs).
void PreparaFormularioCheque(TRDprint &Rd, const TLayoutCheque &Layout, bool ComLPP);
// Places cheque number Posicao (0 = leftmost) of the current form.
void ImprimeFaceCheque(TRDprint &Rd, const TLayoutCheque &Layout, int Posicao, const TChequeFace &Cheque,
                       const QString &Cidade);

// A title a cheque pays, as its back and its copy name it.
struct TTituloVerso {
    QString CodigoEspecie;
    QString NumeroTitulo;
    QString NumeroTituloBanco;
};
// "KIND-NUMBER, KIND-NUMBER": the bank's number unless it is "." or "-".
QString TextoVersoCheque(const QVector<TTituloVerso> &Titulos);
// Places one back at form position Posicao; nothing for an empty text.
void ImprimeVersoCheque(TRDprint &Rd, const TLayoutCheque &Layout, int Posicao, const QString &Texto);

// One row of a cheque's text copy.
struct TLinhaCopia {
    QString Documento;
    QString NomeBanco;
    QDateTime Data;
    QString Nominal;
    QString CodigoEspecie;
    QString NumeroTitulo;
    QString RazaoSocial;
    double ValorLiquido = 0;
};
// The lines of one cheque's copy (continuation pages after 14 rows), without ends.
QStringList LinhasCopiaCheque(int NumeroCopia, const QString &CodigoAgencia, double ValorCheque,
                              const QVector<TLinhaCopia> &Linhas);
