#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "payfiles/recordlayout.h"
#include "platform/exceptions.h"

#include <QIODevice>
#include <cmath>
#include <cstdio>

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

QString FormatFloat00(double value)
{
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("Invalid floating point value"));
    // 18 significant digits, as the platform's formatter sees its extended value.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.17e", value);
    // buf: [-]d.ddddddddddddddddde[+-]xx
    const bool neg = buf[0] == '-';
    const char *p = buf + (neg ? 1 : 0);
    QByteArray digits;
    digits.reserve(18);
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    const int exp10 = std::atoi(p + 1);
    // value = 0.d1d2...d18 x 10^(exp10+1); the digits left of the point:
    const int intDigits = exp10 + 1;
    // keep intDigits + 2 digits, round half up on the next one
    const int keep = intDigits + 2;
    QByteArray kept;
    bool roundUp = false;
    if (keep <= 0) {
        kept = "0";
        roundUp = keep == 0 && digits.at(0) >= '5';
    } else {
        QByteArray d = digits;
        while (d.size() < keep + 1)
            d.append('0');
        kept = d.left(keep);
        roundUp = d.at(keep) >= '5';
    }
    // kept is the number of cents in decimal digits
    if (roundUp) {
        int i = int(kept.size()) - 1;
        while (i >= 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
                --i;
            } else {
                kept[i] = char(kept[i] + 1);
                break;
            }
        }
        if (i < 0)
            kept.prepend('1');
    }
    while (kept.size() < 3)
        kept.prepend('0');
    // strip leading zeros of the integer part, keep at least one digit
    int lead = 0;
    while (lead < int(kept.size()) - 3 && kept.at(lead) == '0')
        ++lead;
    kept = kept.mid(lead);
    const bool zero = kept.count('0') == kept.size();
    QString out = QString::fromLatin1(kept.left(kept.size() - 2)) + QLatin1Char('.')
                  + QString::fromLatin1(kept.right(2));
    return (neg && !zero) ? QLatin1Char('-') + out : out;
}

QString CentavosTexto(double value)
{
    QString s = FormatFloat00(value);
    s.remove(QLatin1Char('.'));
    return s;
}

qint64 CentavosArredondados(double value)
{
    return qint64(std::nearbyint(value * 100.0));
}

qint64 StrToIntDelphi(const QString &text)
{
    auto fail = [&]() -> qint64 {
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    };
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

QString NomeArquivoRemessa(const QDate &today, int remessa)
{
    return QStringLiteral("PG") + today.toString(QStringLiteral("dd")) + today.toString(QStringLiteral("MM"))
           + CompletaZerosEsquerda(QString::number(remessa), 2);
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
        l.familia = LeiauteRemessa::BancoBrasil; l.Comprimento = 240;
    } else if (banco == 237 && leiaute == QLatin1String("CNAB 500")) {
        l.familia = LeiauteRemessa::Bradesco500; l.Comprimento = 500;
    } else if ((banco == 237 && c240) || banco == 341 || banco == 356 || banco == 399) {
        l.familia = LeiauteRemessa::Cnab240Banco; l.Comprimento = 240;
    } else if (banco == 409) {
        l.familia = LeiauteRemessa::Unibanco320; l.Comprimento = 320;
    } else if (banco == 33 || banco == 756 || c240) {
        l.Comprimento = 240;
    } else if (banco == 745) {
        l.familia = LeiauteRemessa::Citibank600; l.Comprimento = 600;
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
        fault(QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).").arg(badLine) + kCR
              + QStringLiteral("Tente gerá-lo novamente!"));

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
    default:
        break;
    }

    // 3. trailer: the lines after the header lines; the last one is tested
    const bool hasTrailer = L > headerLines;
    const QString faltaTrailer = QStringLiteral(
        "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
    auto trailerLinha = [](qint64 n) {
        return QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(n);
    };
    const QString faltaLinhas = QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");
    const bool cnab240Trailer = lay.familia == LeiauteRemessa::Cnab240Banco && bank != 399;
    if (lay.familia == LeiauteRemessa::BancoBrasil
        || (lay.familia == LeiauteRemessa::Cnab240Banco && bank == 399)) {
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
    const QString qtde1 = QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,")
                          + kCR + QStringLiteral("não confere com a quantidade gerada!");
    const QString qtde2 = QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,") + kCR
                          + QStringLiteral("não confere com a quantidade gerada!");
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
    default:
        break;
    }

    // 5. total
    if (FormatFloat00(t.ValorTotalGerado) != FormatFloat00(t.ValorTotalEsperado))
        fault(QStringLiteral("O Valor Total a Pagar não confere com a soma ") + kCR
              + QStringLiteral("dos valores de pagamento de cada título!"));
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
