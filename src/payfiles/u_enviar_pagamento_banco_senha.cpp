#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "payfiles/recordlayout.h"
#include "platform/exceptions.h"

#include <QIODevice>
#include <charconv>
#include <cmath>

QString CompletaZerosEsquerda(const QString &Texto, int Tamanho)
{
    if (Texto.size() >= Tamanho)
        return Texto;
    return QString(Tamanho - Texto.size(), QLatin1Char('0')) + Texto;
}

QString CompletaBrancosDireita(const QString &Texto, int Tamanho)
{
    if (Texto.size() >= Tamanho)
        return Texto;
    return Texto + QString(Tamanho - Texto.size(), QLatin1Char(' '));
}

namespace {
// The amount in cents as the platform's formatter rounds it to "0.00": its 18
// significant digits, rounded half up at the second decimal. The digits (at least
// three, no leading zeros beyond those) are left at *first, count returned;
// negative: the value is below zero and does not round to zero.
int DigitosCentavos(double value, char (&work)[352], const char *&first, bool &negative)
{
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("Invalid floating point value"));
    char buf[48];
    // As printf's "%.17e" writes it, without going through the C library's printf.
    *std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 17).ptr = 0;
    // buf: [-]d.ddddddddddddddddde[+-]xx
    const bool neg = buf[0] == '-';
    const char *p = buf + (neg ? 1 : 0);
    char digits[20];
    int nd = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && nd < 20)
            digits[nd++] = *p;
    // value = 0.d1d2...d18 x 10^(exp10+1): keep the integer digits and two more
    const int keep = std::atoi(p + 1) + 3;
    char *kept = work + 4; // room in front for a carry and the zero fill
    int nk;
    bool roundUp;
    if (keep <= 0) {
        kept[0] = '0';
        nk = 1;
        roundUp = keep == 0 && digits[0] >= '5';
    } else {
        for (int i = 0; i < keep; ++i)
            kept[i] = i < nd ? digits[i] : '0';
        nk = keep;
        roundUp = keep < nd && digits[keep] >= '5';
    }
    if (roundUp) {
        int i = nk - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            *--kept = '1';
            ++nk;
        }
    }
    while (nk < 3) {
        *--kept = '0';
        ++nk;
    }
    // leading zeros of the integer part go, one digit stays
    while (nk > 3 && *kept == '0') {
        ++kept;
        --nk;
    }
    bool zero = true;
    for (int i = 0; i < nk && zero; ++i)
        zero = kept[i] == '0';
    first = kept;
    negative = neg && !zero;
    return nk;
}

// The amount's cents as digits with their sign, a point before the last two when asked.
QString TextoCentavos(double value, bool ponto)
{
    char work[352];
    const char *d;
    bool neg;
    const int n = DigitosCentavos(value, work, d, neg);
    QString out;
    out.reserve(n + 2);
    if (neg)
        out += QLatin1Char('-');
    if (ponto) {
        out += QLatin1StringView(d, n - 2);
        out += QLatin1Char('.');
        out += QLatin1StringView(d + n - 2, 2);
    } else {
        out += QLatin1StringView(d, n);
    }
    return out;
}
} // namespace

QString FormatFloat00(double value)
{
    return TextoCentavos(value, true);
}

QString CentavosTexto(double value)
{
    return TextoCentavos(value, false);
}

qint64 CentavosArredondados(double value)
{
    return qint64(std::nearbyint(value * 100.0));
}

qint64 StrToIntDelphi(const QString &text)
{
    auto fail = [&]() -> qint64 { throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text)); };
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool neg = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        neg = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= text.size())
        return fail();
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9' || v > (std::numeric_limits<qint64>::max() - 9) / 10)
            return fail();
        v = v * 10 + (c - u'0');
    }
    return neg ? -v : v;
}

double DateTimeValue(const QDateTime &dt)
{
    if (!dt.isValid())
        return 0;
    static const QDate epoch(1899, 12, 30);
    const double days = double(epoch.daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // before the epoch the fraction counts away from zero, as the platform stores it
    return days >= 0 ? days + frac : days - frac;
}

double DateValue(const QDate &d)
{
    return d.isValid() ? DateTimeValue(QDateTime(d, QTime(0, 0), Qt::UTC)) : 0;
}

QString NomeArquivoRemessa(const QDate &today, int remessa)
{
    return QStringLiteral("PG") + today.toString(QStringLiteral("dd")) + today.toString(QStringLiteral("MM")) +
        CompletaZerosEsquerda(QString::number(remessa), 2);
}

static qsizetype NameStart(const QString &path)
{
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash + 1;
}

QString CaminhoArquivoRemessa(const QString &path)
{
    const qsizetype at = NameStart(path);
    return path.left(at) + Steps::UpperAZ(path.mid(at));
}

QString NomePuroArquivo(const QString &path)
{
    QString name = path.mid(NameStart(path));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

AcrescimosDeducoes CalculaValoresLinha(const ValoresLinha &r, double dataPagamento, double hoje)
{
    AcrescimosDeducoes out;
    if (r.TIPO != QLatin1String("D"))
        return out;
    double exp = r.DESPESAS != 0 ? r.DESPESAS : 0;
    double fin = 0, reb = 0, dis = 0;
    if (r.DIAS_ATRASO > 0) {
        if (exp == 0) {
            exp = r.MULTA;
            fin = r.VALOR_MORA;
        } else if (r.MULTA > 0) {
            fin = r.MULTA;
        } else if (r.MORA_DIARIA > 0) {
            fin = r.VALOR_MORA;
        }
    }
    if (r.ABATIMENTO > 0)
        reb = r.ABATIMENTO;
    const double desconto = r.TIPO_DESCONTO == QLatin1String("P") ? r.VALOR_BRUTO * r.DESCONTO / 100 : r.DESCONTO;
    const double descontoDiario = r.DESCONTO_DIARIO * (r.DATA_VENCIMENTO_ORIGINAL - hoje);
    if (reb != 0) {
        if (r.DATA_DESCONTO1 >= dataPagamento && r.DESCONTO > 0)
            dis = desconto;
        else if (r.DATA_VENCIMENTO_ORIGINAL >= dataPagamento && r.DESCONTO_DIARIO > 0)
            dis = descontoDiario;
    } else {
        if (r.DATA_DESCONTO1 >= dataPagamento)
            reb = desconto;
        if (r.DATA_VENCIMENTO_ORIGINAL >= dataPagamento && r.DESCONTO_DIARIO > 0)
            dis = descontoDiario;
    }
    out.Acrescimos = exp + fin;
    out.Deducoes = reb + dis;
    return out;
}

int LeiauteRemessa::LineLength(QStringView line) const
{
    if (familia != Citibank600)
        return Comprimento;
    if (line.startsWith(u"PAY"))
        return 600;
    if (line.startsWith(u"TRL"))
        return 100;
    return -1;
}

LeiauteRemessa LeiautePorBanco(int banco, const QString &leiaute)
{
    LeiauteRemessa l;
    l.CodigoBanco = banco;
    const bool c240 = leiaute == QLatin1String("CNAB 240");
    if (banco == 1) {
        l.familia = LeiauteRemessa::BancoBrasil;
        l.Comprimento = 240;
    } else if (banco == 237 && leiaute == QLatin1String("CNAB 500")) {
        l.familia = LeiauteRemessa::Bradesco500;
        l.Comprimento = 500;
    } else if ((banco == 237 && c240) || banco == 341 || banco == 356 || banco == 399) {
        l.familia = LeiauteRemessa::Cnab240Banco;
        l.Comprimento = 240;
    } else if (banco == 409) {
        l.familia = LeiauteRemessa::Unibanco320;
        l.Comprimento = 320;
    } else if (banco == 33 || banco == 756 || c240) {
        l.Comprimento = 240;
    } else if (banco == 745) {
        l.familia = LeiauteRemessa::Citibank600;
        l.Comprimento = 600;
    } else if (leiaute == QLatin1String("CNAB 320")) {
        l.Comprimento = 320;
    } else if (leiaute == QLatin1String("CNAB 400")) {
        l.Comprimento = 400;
    } else if (leiaute == QLatin1String("CNAB 500")) {
        l.Comprimento = 500;
    } else if (leiaute == QLatin1String("CNAB 600")) {
        l.Comprimento = 600;
    }
    return l;
}

namespace {
// Characters first..last (1-based) of a line, as the platform's Copy gives them.
QString Pos(const QString &line, int first, int last)
{
    return line.mid(first - 1, last - first + 1);
}
qint64 IntAt(const QString &line, int first, int last)
{
    return StrToIntDelphi(Pos(line, first, last));
}

// Reads a device line by line (CR LF, CR or LF end a line), as bytes.
class LineReader {
public:
    explicit LineReader(QIODevice &d) : dev_(d) {}
    bool Next(QByteArray &line)
    {
        line.clear();
        for (;;) {
            if (pos_ >= buf_.size()) {
                buf_ = dev_.read(1 << 20);
                pos_ = 0;
                if (buf_.isEmpty()) {
                    if (dev_.atEnd() || !dev_.isReadable()) {
                        const bool had = pendingLine_;
                        pendingLine_ = false;
                        return had;
                    }
                    throw EInOutError(QStringLiteral("I/O error 100: %1").arg(dev_.errorString()));
                }
            }
            if (skipLf_) {
                skipLf_ = false;
                if (buf_.at(pos_) == '\n') {
                    ++pos_;
                    continue;
                }
            }
            const char *b = buf_.constData() + pos_;
            const qsizetype n = buf_.size() - pos_;
            qsizetype i = 0;
            while (i < n && b[i] != '\r' && b[i] != '\n')
                ++i;
            line.append(b, i);
            pendingLine_ = true;
            pos_ += i;
            if (i < n) {
                skipLf_ = b[i] == '\r';
                ++pos_;
                pendingLine_ = false;
                return true;
            }
        }
    }

private:
    QIODevice &dev_;
    QByteArray buf_;
    qsizetype pos_ = 0;
    bool skipLf_ = false;
    bool pendingLine_ = false;
};

const QString kCR = QStringLiteral("\r");
}

bool VerificaArquivoRemessa(QIODevice &file, const LeiauteRemessa &lay, const TotaisRemessa &t,
                            const std::function<void(const QString &)> &show)
{
    bool erro = false;
    auto fault = [&](const QString &msg) {
        erro = true;
        show(msg);
    };

    // One pass gathers what the checks read: the first bad length, the first two
    // lines, the last line and the number of lines.
    LineReader reader(file);
    QByteArray raw;
    qint64 L = 0, badLine = 0;
    QString line1, line2, last;
    while (reader.Next(raw)) {
        ++L;
        if (!badLine) {
            const QString text = QString::fromLatin1(raw);
            const int expected = lay.LineLength(text);
            if (expected >= 0 && raw.size() != expected)
                badLine = L;
        }
        if (L == 1)
            line1 = QString::fromLatin1(raw);
        else if (L == 2)
            line2 = QString::fromLatin1(raw);
        last = QString::fromLatin1(raw);
    }

    // 1. lengths
    if (badLine)
        fault(QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).").arg(badLine) + kCR +
              QStringLiteral("Tente gerá-lo novamente!"));

    // 2. header
    const int bank = lay.CodigoBanco;
    const QString headerArquivo = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
    const QString headerLote = QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!");
    int headerLines = 1;
    switch (lay.familia) {
    case LeiauteRemessa::BancoBrasil:
    case LeiauteRemessa::Cnab240Banco:
        headerLines = 2;
        if (!(IntAt(line1, 1, 3) == bank && IntAt(line1, 8, 8) == 0)) {
            fault(headerArquivo);
            return erro;
        }
        if (!(IntAt(line2, 1, 3) == bank && IntAt(line2, 8, 8) == 1)) {
            fault(headerLote);
            return erro;
        }
        break;
    case LeiauteRemessa::Bradesco500:
        if (!(IntAt(line1, 1, 1) == 0 && IntAt(line1, 495, 500) == 1)) {
            fault(headerArquivo);
            return erro;
        }
        break;
    case LeiauteRemessa::Unibanco320:
        if (!(IntAt(line1, 1, 1) == 0 && IntAt(line1, 315, 320) == 1)) {
            fault(QStringLiteral("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!"));
            return erro;
        }
        break;
    default: break;
    }

    // 3. trailer: the lines after the header lines; the last one is tested
    const bool hasTrailer = L > headerLines;
    const QString faltaTrailer =
        QStringLiteral("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
    auto trailerLinha = [](qint64 n) {
        return QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(n);
    };
    const QString faltaLinhas = QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");
    const bool cnab240Trailer = lay.familia == LeiauteRemessa::Cnab240Banco && bank != 399;
    if (lay.familia == LeiauteRemessa::BancoBrasil || (lay.familia == LeiauteRemessa::Cnab240Banco && bank == 399)) {
        if (!(hasTrailer && IntAt(last, 8, 8) == 9))
            fault(faltaTrailer);
    } else if (cnab240Trailer) {
        if (!(hasTrailer && IntAt(last, 8, 8) == 9))
            fault(trailerLinha(L - 1));
    } else if (lay.familia == LeiauteRemessa::Bradesco500) {
        if (!(hasTrailer && IntAt(last, 1, 1) == 9))
            fault(faltaTrailer);
        else if (IntAt(last, 495, 500) != L)
            fault(faltaLinhas);
    } else if (lay.familia == LeiauteRemessa::Unibanco320) {
        if (!(hasTrailer && IntAt(last, 1, 1) == 9))
            fault(trailerLinha(L));
        else if (IntAt(last, 315, 320) != L)
            fault(faltaLinhas);
    } else if (lay.familia == LeiauteRemessa::Citibank600) {
        if (!(hasTrailer && last.startsWith(QLatin1String("TRL"))))
            fault(trailerLinha(L - 1));
        // The trailer counts the payment lines before it.
        else if (IntAt(last, 4, 18) + 1 != L)
            fault(faltaLinhas);
    }

    // 4. counts
    const QString qtde1 = QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,") +
        kCR + QStringLiteral("não confere com a quantidade gerada!");
    const QString qtde2 = QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,") + kCR +
        QStringLiteral("não confere com a quantidade gerada!");
    switch (lay.familia) {
    case LeiauteRemessa::BancoBrasil:
        if (t.QtdeLinhasArquivo - t.QtdeLinhasControle != t.QtdeRegistrosGerados)
            fault(qtde1);
        break;
    case LeiauteRemessa::Bradesco500:
        if (double(L - 2) != t.QtdeRegistrosGerados)
            fault(qtde2);
        break;
    case LeiauteRemessa::Cnab240Banco:
        if (t.QtdeLinhasArquivo - t.QtdeLinhasControle != t.QtdeRegistrosGerados)
            fault(qtde2);
        break;
    case LeiauteRemessa::Unibanco320:
        if (t.QtdeLinhasArquivo + t.QtdeLinhasControle != t.QtdeRegistrosGerados)
            fault(qtde2);
        break;
    default: break;
    }

    // 5. total
    if (FormatFloat00(t.ValorTotalGerado) != FormatFloat00(t.ValorTotalEsperado))
        fault(QStringLiteral("O Valor Total a Pagar não confere com a soma ") + kCR +
              QStringLiteral("dos valores de pagamento de cada título!"));
    return erro;
}

bool RowSource::Empty(const char *column) const
{
    return Steps::TrimText(Text(column)).isEmpty();
}

QDateTime DateTimeFromValue(double value)
{
    static const QDate epoch(1899, 12, 30);
    const double days = std::floor(value);
    const qint64 ms = qint64(std::llround((value - days) * 86400000.0));
    return QDateTime(epoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
}

QString FormatDateValue(double value, const char *qtFormat)
{
    return DateTimeFromValue(value).toString(QString::fromLatin1(qtFormat));
}

bool ContidoEm(const QString &sub, const QString &text)
{
    return !sub.isEmpty() && text.contains(sub);
}

ValoresLinha ValoresDaLinha(const RowSource &row)
{
    ValoresLinha vl;
    vl.TIPO = row.Text("TIPO");
    vl.DESPESAS = row.Number("DESPESAS");
    vl.MULTA = row.Number("MULTA");
    vl.VALOR_MORA = row.Number("VALOR_MORA");
    vl.MORA_DIARIA = row.Number("MORA_DIARIA");
    vl.ABATIMENTO = row.Number("ABATIMENTO");
    vl.VALOR_BRUTO = row.Number("VALOR_BRUTO");
    vl.DESCONTO = row.Number("DESCONTO");
    vl.DESCONTO_DIARIO = row.Number("DESCONTO_DIARIO");
    vl.DIAS_ATRASO = int(row.Number("DIAS_ATRASO"));
    vl.TIPO_DESCONTO = row.Text("TIPO_DESCONTO");
    vl.DATA_DESCONTO1 = row.Date("DATA_DESCONTO1");
    vl.DATA_VENCIMENTO_ORIGINAL = row.Date("DATA_VENCIMENTO_ORIGINAL");
    return vl;
}

ProblemasLinha::ProblemasLinha(const RowSource &row)
    : Sequencial(row.Number("SEQUENCIAL_TITULO_PAGAR")), Fornecedor(row.Number("CODIGO_FORNECEDOR"))
{}

// ---------------------------------------------------------------------------------
// The run.

#include "core/u_funcoes_bd.h"
#include "korvafin/host_pagamento.h"
#include "payfiles/u_relatorio_log_remessa_pagfor.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include "platform/text/win1252.h"
#include <QFileInfo>

TArquivoRemessa ArqRemessa;
double QtdeRegistrosGerados = 0;
int ErroValidacao = 0;
const QString kDataBase = QStringLiteral("Data_Base");

namespace {
std::function<QDateTime()> &Relogio()
{
    static std::function<QDateTime()> r = [] { return QDateTime::currentDateTime(); };
    return r;
}
}

QDateTime AgoraEstacao()
{
    return Relogio()();
}
void DefineRelogioEstacao(std::function<QDateTime()> relogio)
{
    Relogio() = relogio ? std::move(relogio) : [] { return QDateTime::currentDateTime(); };
}

void TArquivoRemessa::Assign(const QString &path)
{
    if (file_.isOpen())
        file_.close();
    path_ = path;
    file_.setFileName(path);
    record_.clear();
}

void TArquivoRemessa::Fail(const char *what)
{
    const QString why = file_.errorString();
    if (file_.isOpen())
        file_.close();
    throw EInOutError(QStringLiteral("I/O error: %1 %2: %3").arg(QString::fromLatin1(what), path_, why));
}

void TArquivoRemessa::Rewrite()
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        Fail("creating");
}

void TArquivoRemessa::Write(const QString &text)
{
    if (!file_.isOpen())
        throw EInOutError(QStringLiteral("I/O error 103: file not open: %1").arg(path_));
    // Most records are plain ASCII, which Windows-1252 writes byte for byte.
    const char16_t *u = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && u[i] < 0x80)
        ++i;
    if (i < n) {
        record_ += Win1252::Encode(text);
        return;
    }
    const qsizetype at = record_.size();
    record_.resize(at + n);
    char *out = record_.data() + at;
    for (i = 0; i < n; ++i)
        out[i] = char(u[i]);
}

void TArquivoRemessa::WriteLn(const QString &text)
{
    Write(text);
    record_ += "\r\n";
    const QByteArray rec = std::exchange(record_, QByteArray());
    if (file_.write(rec) != rec.size() || !file_.flush())
        Fail("writing");
}

void TArquivoRemessa::Close()
{
    if (!file_.isOpen())
        return;
    if (!record_.isEmpty()) {
        const QByteArray rec = std::exchange(record_, QByteArray());
        if (file_.write(rec) != rec.size())
            Fail("writing");
    }
    if (!file_.flush())
        Fail("closing");
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        Fail("closing");
}

const TField *QueryRow::Field(const char *c) const
{
    const auto it = found_.find(c);
    if (it != found_.end()) {
        const Found &f = it->second;
        // Still that field, still under that name, asked by the same name.
        if (f.Index < q_->Fields->Count() && (*q_->Fields)[f.Index] == f.Field && f.Field->FieldName() == f.FieldName &&
            qstrcmp(f.Column.constData(), c) == 0)
            return f.Field;
    }
    const TField *field = q_->FieldByName(QString::fromLatin1(c));
    found_[c] = Found{QByteArray(c), field, field->Index(), field->FieldName()};
    return field;
}

QString QueryRow::Text(const char *c) const
{
    return Field(c)->AsString();
}
double QueryRow::Number(const char *c) const
{
    return Field(c)->AsFloat();
}
double QueryRow::Date(const char *c) const
{
    const TField *f = Field(c);
    if (f->IsNull())
        return 0;
    // Through a union the column may come as the stored day number.
    if (f->DataType() != ftDate && f->DataType() != ftDateTime)
        return f->AsFloat();
    return DateTimeValue(f->AsDateTime());
}
bool QueryRow::IsNull(const char *c) const
{
    return Field(c)->IsNull();
}

std::unique_ptr<TQuery> NovaQuery(const QStringList &lines)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(kDataBase);
    q->SQL->AddStrings(lines);
    return q;
}

void ReabreArquivoPagamento(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S)
{
    ErroValidacao = 0;
    // A second run in the same window starts from zero, whatever the first one left.
    S->ValorTotalGerado = 0;
    S->ValorTotalEsperado = 0;
    S->QtdeLinhasControle = 0;
    S->QtdeLinhasArquivo = 0;
    F->Q_Arquivo->Close();
    F->Q_Arquivo->SQL->SetText(F->SQL_INICIAL_Arquivo);
    F->Q_Arquivo->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
        ->SetAsFloat(F->Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsFloat());
    F->Q_Arquivo->ParamByName(QStringLiteral("DATA_PAGAMENTO"))
        ->SetAsDateTime(F->Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDateTime());
    F->Q_Arquivo->Open();
}

ConsultasRemessa::ConsultasRemessa(TF_Enviar_Pagamento_Banco_Senha *S, const QString &tag)
{
    titulo_ = NovaQuery(
        {QStringLiteral("SELECT %1 sequencial_titulo_pagar, codigo_fornecedor from korva_fin.Titulo_Pagar ").arg(tag),
         QStringLiteral("  where sequencial_titulo_pagar = :sequencial"),
         QStringLiteral("    and data_baixa is not null")});
    fornecedor_ = NovaQuery({QStringLiteral("select %1 tipo_pessoa from korva_mat.fornecedor").arg(tag),
                             QStringLiteral(" where codigo_fornecedor = :codigo_fornecedor")});
    TQuery *t = titulo_.get(), *f = fornecedor_.get();
    c_.TituloLiquidado = [t](double seq, double &fornecedor) {
        t->Close();
        t->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(seq);
        t->Open();
        if (t->IsEmpty())
            return false;
        fornecedor = t->FieldByName(QStringLiteral("codigo_fornecedor"))->AsFloat();
        return true;
    };
    c_.TipoPessoaFornecedor = [f](double codigo) {
        f->Close();
        f->ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(codigo);
        f->Open();
        return f->IsEmpty() ? QString() : f->FieldByName(QStringLiteral("tipo_pessoa"))->AsString();
    };
    // Read for every title row.
    c_.ValidarCnpjCpf = [] {
        const QVariant v = ValorConfiguracao(QStringLiteral("validar_cnpj_cpf"));
        return !v.isNull() && v.toDouble() == 1;
    };
    c_.CnpjValido = [S](const QString &cgc) {
        S->CheckCGC1->CGC = cgc;
        return S->CheckCGC1->Valid();
    };
    c_.CpfValido = [S](const QString &cpf) {
        S->CheckCPF1->CPF = cpf;
        return S->CheckCPF1->Valid();
    };
}

ConsultasRemessa::~ConsultasRemessa() = default;

void ChecaLinhasRemessa(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S,
                        const std::function<QList<Problema>(const RowSource &)> &checks)
{
    const QueryRow row(F->Q_Arquivo);
    for (F->Q_Arquivo->First(); !F->Q_Arquivo->Eof(); F->Q_Arquivo->Next())
        for (const Problema &p : checks(row))
            S->GravaLogRemessa(p.Mensagem, p.SequencialTituloPagar, p.CodigoFornecedor);
}

void TF_Enviar_Pagamento_Banco_Senha::GravaLogRemessa(const QString &Mensagem, double SequencialTituloPagar,
                                                      double CodigoFornecedor)
{
    auto q = NovaQuery(
        {QStringLiteral("Begin "),
         QStringLiteral(
             "INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "),
         QStringLiteral(" VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); "), QStringLiteral(" COMMIT; "),
         QStringLiteral("End; ")});
    q->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(SequencialTituloPagar);
    q->ParamByName(QStringLiteral("codigo"))->SetAsFloat(CodigoFornecedor);
    q->ParamByName(QStringLiteral("mensagem"))->SetAsString(Mensagem);
    q->ExecSQL();
}

void TestaLogRemessa(TF_Enviar_Pagamento_Banco *F, const QString &sqlLog)
{
    {
        auto q = NovaQuery({sqlLog});
        q->Open();
        if (q->IsEmpty())
            return;
    }
    ErroValidacao = 1;
    TF_Relatorio_Log_Remessa_Pagfor *r = nullptr;
    try {
        r = new TF_Relatorio_Log_Remessa_Pagfor(F);
        F_Relatorio_Log_Remessa_Pagfor = r;
        const TQuery *pag = F->Q_Pagamento;
        r->QRLabel2->Caption =
            QStringLiteral("Empresa: ") + pag->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString();
        r->QRLabel11->Caption =
            QStringLiteral("Número Pagamento: ") + pag->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsString();
        r->QRLabel3->Caption =
            QStringLiteral("Data Pagamento: ") + pag->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsString();
        r->Q_Relatorio->Close();
        r->Q_Relatorio->Open();
        r->Preview();
    } catch (...) {
        // Whatever failed, the run is cancelled all the same.
    }
    delete r;
    F_Relatorio_Log_Remessa_Pagfor = nullptr;
    MessageDlg(QStringLiteral("Envio do arquivo cancelado !"), mtInformation, mbOK);
    Abort();
}

ArquivoGerado CriaArquivoRemessa(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S,
                                 const OpcoesNomeArquivo &opcoes)
{
    F->Q_Remessa->Close();
    F->Q_Remessa->ParamByName(QStringLiteral("data"))
        ->SetAsDateTime(F->Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsDateTime());
    F->Q_Remessa->Open();
    ArquivoGerado a;
    a.Nome = QStringLiteral("PG") + AgoraEstacao().date().toString(QStringLiteral("ddMM")) +
        CompletaZerosEsquerda(F->Q_Remessa->FieldByName(QStringLiteral("REMESSA"))->AsString(), 2);
    const QString dir = F->Q_Parametro->FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"))->AsString();
    if (opcoes.DiretorioAparado ? Steps::TrimText(dir).isEmpty() : dir.isEmpty()) {
        MessageDlg(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"), mtError, mbOK);
        Abort();
    }
    a.Caminho = dir + a.Nome + opcoes.Extensao;
    // The path tested is the path created: the name in upper case, the directory as it is.
    while (QFileInfo::exists(CaminhoArquivoRemessa(a.Caminho))) {
        MessageDlg(QStringLiteral("O arquivo ") + a.Caminho +
                       QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"),
                   mtWarning, mbOK);
        S->OpenDialog1->FileName = a.Caminho;
        if (!S->OpenDialog1->Execute())
            Abort();
        a.Caminho = S->OpenDialog1->FileName;
        a.Nome = NomePuroArquivo(a.Caminho);
    }
    ArqRemessa.Assign(CaminhoArquivoRemessa(a.Caminho));
    ArqRemessa.Rewrite();
    return a;
}

void TF_Enviar_Pagamento_Banco_Senha::ValidaArquivoRemessa(TF_Enviar_Pagamento_Banco *F_Pagamento)
{
    const TQuery *pag = F_Pagamento->Q_Pagamento;
    const LeiauteRemessa lay = LeiautePorBanco(int(pag->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat()),
                                               pag->FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString());
    TotaisRemessa t;
    t.QtdeRegistrosGerados = QtdeRegistrosGerados;
    t.QtdeLinhasArquivo = QtdeLinhasArquivo;
    t.QtdeLinhasControle = QtdeLinhasControle;
    t.ValorTotalGerado = ValorTotalGerado;
    t.ValorTotalEsperado = ValorTotalEsperado;
    QFile f(ArqRemessa.Path());
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("I/O error: reading %1: %2").arg(f.fileName(), f.errorString()));
    if (VerificaArquivoRemessa(f, lay, t, [](const QString &m) { MessageDlg(m, mtInformation, mbOK); }))
        ErroValidacao = 1;
}

void GravaRemessaEnviada(TF_Enviar_Pagamento_Banco *F, const QString &tag, const ArquivoGerado &a)
{
    const TQuery *pag = F->Q_Pagamento;
    const double conta = pag->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
    const double seq = pag->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsFloat();
    {
        auto q =
            NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ").arg(tag),
                       QStringLiteral("   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 "),
                       QStringLiteral(" WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL")});
        q->ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(conta);
        q->ExecSQL();
    }
    {
        auto q = NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PAGAMENTO_ELETRONICO ").arg(tag),
                            QStringLiteral("   SET NOME_ARQUIVO = :nome_arquivo_puro "),
                            QStringLiteral("WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento ")});
        q->ParamByName(QStringLiteral("nome_arquivo_puro"))->SetAsString(a.Nome);
        q->ParamByName(QStringLiteral("sequencial_pagamento"))->SetAsFloat(seq);
        q->ExecSQL();
    }
    {
        auto q = NovaQuery({QStringLiteral("UPDATE %1 KORVA_FIN.PAGAMENTO_ELETRONICO ").arg(tag),
                            QStringLiteral("   SET SITUACAO = 'E' "),
                            QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento")});
        q->ParamByName(QStringLiteral("sequencial_pagamento"))->SetAsFloat(seq);
        q->ExecSQL();
    }
    MessageDlg(QStringLiteral("Arquivo ") + a.Caminho + QStringLiteral(" gerado !"), mtInformation, mbOK);
}
