#pragma once
// The remittance run frame: what every generator shares (fills, file name, amounts,
// the read-back verification of the written file).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// Texto preceded by zeros up to Tamanho; never cut, never trimmed.
QString CompletaZerosEsquerda(const QString &Texto, int Tamanho);
// Texto followed by blanks up to Tamanho; never cut, never trimmed.
QString CompletaBrancosDireita(const QString &Texto, int Tamanho);

// The platform's FormatFloat(value, "0.00") with "." as separator: the exact value
// to 18 significant digits, then half away from zero at two decimals.
QString FormatFloat00(double value);
// An amount in cents as digits: "0.00" with the separator removed (-12.30 -> "-1230").
QString CentavosTexto(double value);
// An amount in cents as value x 100 rounded to a whole number (the platform's Round:
// halves to even).
qint64 CentavosArredondados(double value);
// Text of a whole number as the platform's StrToInt reads it (leading blanks, a sign,
// digits); anything else raises EConvertError.
qint64 StrToIntDelphi(const QString &text);
// The platform's date-time value: days since 1899-12-30 with the time as fraction;
// a null date is 0.
double DateTimeValue(const QDateTime &dt);

// Remittance file name: "PG" + day + month of today + the remittance number with at
// least two digits.
QString NomeArquivoRemessa(const QDate &today, int remessa);
// The path that is tested and created: the file-name part in upper case (a to z),
// the directory as configured.
QString CaminhoArquivoRemessa(const QString &path);
// The file's name without directory and extension.
QString NomePuroArquivo(const QString &path);

// Amounts of a row.
struct ValoresLinha {
    QString TIPO;
    double DESPESAS = 0, MULTA = 0, VALOR_MORA = 0, MORA_DIARIA = 0, ABATIMENTO = 0;
    double VALOR_BRUTO = 0, DESCONTO = 0, DESCONTO_DIARIO = 0;
    int DIAS_ATRASO = 0;
    QString TIPO_DESCONTO;
    double DATA_DESCONTO1 = 0;            // date values; 0 when empty
    double DATA_VENCIMENTO_ORIGINAL = 0;
};
struct AcrescimosDeducoes {
    double Acrescimos = 0;
    double Deducoes = 0;
};
// dataPagamento and hoje are date values (DateTimeValue).
AcrescimosDeducoes CalculaValoresLinha(const ValoresLinha &row, double dataPagamento, double hoje);

// Expected line length of the remittance file of a bank and layout; 0 when none fits.
// For bank 745 the length depends on the line (600 for "PAY", 100 for "TRL", others
// not checked): LineLength gives it per line.
struct LeiauteRemessa {
    enum Familia { BancoBrasil, Bradesco500, Cnab240Banco, Unibanco320, Citibank600, Outro };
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
bool VerificaArquivoRemessa(QIODevice &file, const LeiauteRemessa &leiaute,
                            const TotaisRemessa &totais,
                            const std::function<void(const QString &)> &show);

// The columns of the current row of a query, as a generator reads them: text as the
// field's text, numbers and date values (0 for null).
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QString Text(const char *column) const = 0;
    virtual double Number(const char *column) const = 0;
    virtual double Date(const char *column) const = 0;
    virtual bool IsNull(const char *column) const = 0;
    // Empty: nothing left after removing leading and trailing blanks.
    bool Empty(const char *column) const;
};

// A date value as text in a Qt format ("yyyyMMdd", "ddMMyy"); the value 0 is 30/12/1899.
QString FormatDateValue(double value, const char *qtFormat);
QDateTime DateTimeFromValue(double value);
// Pos(sub, text) > 0 of the platform: an empty sub is never contained.
bool ContidoEm(const QString &sub, const QString &text);

// The columns of a row that its amounts are made of.
ValoresLinha ValoresDaLinha(const RowSource &row);
