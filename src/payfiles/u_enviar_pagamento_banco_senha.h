#pragma once
// The remittance run frame: what every generator shares (fills, file name, amounts,
// the read-back verification of the written file).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QFile>
#include <QList>
#include <QByteArray>
#include <functional>
#include <memory>
#include <unordered_map>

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
// The value of a date at its midnight, a whole number: a workstation's zone may skip that
// midnight (a daylight-saving start), and the day must not gain an hour.
double DateValue(const QDate &d);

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
    double DATA_DESCONTO1 = 0; // date values; 0 when empty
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

// The look-ups the checks of a row need.
struct ConsultasChecagem {
    // true when the title has a settlement date; codigoFornecedor: the title's supplier
    std::function<bool(double sequencialTitulo, double &codigoFornecedor)> TituloLiquidado;
    std::function<QString(double codigoFornecedor)> TipoPessoaFornecedor;
    std::function<bool()> ValidarCnpjCpf; // ValorConfiguracao('validar_cnpj_cpf') = 1
    std::function<bool(const QString &)> CnpjValido;
    std::function<bool(const QString &)> CpfValido;
};
struct Problema {
    QString Mensagem;
    double SequencialTituloPagar = 0;
    double CodigoFornecedor = 0;
};
// The problems of a row, each with the row's title key and supplier.
struct ProblemasLinha {
    explicit ProblemasLinha(const RowSource &row);
    ProblemasLinha &operator<<(const QString &m)
    {
        Lista.append({m, Sequencial, Fornecedor});
        return *this;
    }
    double Sequencial, Fornecedor;
    QList<Problema> Lista;
};

// ---------------------------------------------------------------------------------
// The run: state, file, checks, problem report, file name, verification, recording.

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class TQuery;
class TField;

// The remittance file: Windows-1252 text, CR LF after every record. Each record goes
// to the disk as one write whose result is checked; a failure raises EInOutError and
// leaves what was written on disk.
class TArquivoRemessa {
public:
    void Assign(const QString &path);
    QString Path() const { return path_; }
    // Creates the file; an existing file is never overwritten.
    void Rewrite();
    // A piece of the current record.
    void Write(const QString &text);
    // The last piece of a record, then the line end.
    void WriteLn(const QString &text);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }

private:
    [[noreturn]] void Fail(const char *what);
    QString path_;
    QFile file_;
    QByteArray record_;
};

// The frame's unit-level state.
extern TArquivoRemessa ArqRemessa;
extern double QtdeRegistrosGerados;
extern int ErroValidacao;

// The workstation's clock (today's date and the time written in the files). Tests
// set another.
QDateTime AgoraEstacao();
void DefineRelogioEstacao(std::function<QDateTime()> relogio);

// The current row of a query as the generators read it. A generator reads some
// sixty columns of every row by name: the field found for a name is kept, and used
// again only while the query still holds that very field under that name (a reopened
// query has new fields).
class QueryRow : public RowSource {
public:
    explicit QueryRow(const TQuery *query) : q_(query) {}
    QString Text(const char *column) const override;
    double Number(const char *column) const override;
    double Date(const char *column) const override;
    bool IsNull(const char *column) const override;

private:
    const TField *Field(const char *column) const;
    struct Found {
        QByteArray Column; // the name asked for, as it was then
        const TField *Field;
        int Index;         // where it stood in the query's fields
        QString FieldName; // its name then
    };
    const TQuery *q_;
    mutable std::unordered_map<const char *, Found> found_;
};

// Step 1: ErroValidacao := 0, the confirmation window's working values := 0, and
// Q_Arquivo reopened on the whole batch.
void ReabreArquivoPagamento(TF_Enviar_Pagamento_Banco *F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);

// The look-ups of the checks with the generator's program tag ("/*PRG #7326*/"). One
// query per statement serves the whole run.
class ConsultasRemessa {
public:
    ConsultasRemessa(TF_Enviar_Pagamento_Banco_Senha *F_Senha, const QString &tag);
    ~ConsultasRemessa();
    const ConsultasChecagem &Consultas() const { return c_; }

private:
    ConsultasChecagem c_;
    std::unique_ptr<TQuery> titulo_, fornecedor_;
};

// Logs every problem of every row of Q_Arquivo with checks.
void ChecaLinhasRemessa(TF_Enviar_Pagamento_Banco *F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha,
                        const std::function<QList<Problema>(const RowSource &)> &checks);

// Step 3: when the statement (the generator's "Select ... from korva_fin.log_remessa_pagfor")
// finds a row: the problem report, "Envio do arquivo cancelado !" and the silent abort.
void TestaLogRemessa(TF_Enviar_Pagamento_Banco *F_Pagamento, const QString &sqlLog);

// File name and creation. The path as built or chosen, and the name without directory
// and extension that is recorded.
struct ArquivoGerado {
    QString Caminho;
    QString Nome;
};
struct OpcoesNomeArquivo {
    QString Extensao = QStringLiteral(".REM");
    bool DiretorioAparado = false; // a directory of blanks counts as empty
};
ArquivoGerado CriaArquivoRemessa(TF_Enviar_Pagamento_Banco *F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha,
                                 const OpcoesNomeArquivo &opcoes = {});

// The three updates (tag: "/*PRG #7326*/") and "Arquivo " + path + " gerado !".
void GravaRemessaEnviada(TF_Enviar_Pagamento_Banco *F_Pagamento, const QString &tag, const ArquivoGerado &arquivo);

// The database the library's statements run on.
extern const QString kDataBase;
// A query on "Data_Base" with the lines as its SQL.
std::unique_ptr<TQuery> NovaQuery(const QStringList &lines);
