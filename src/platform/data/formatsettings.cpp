/*
 * Turns numbers, dates and times into text and typed text back into values, by a shared settings
 * object read at the time of each call, so a change there shows from the next conversion on.
 * Number patterns take two steps: parseSection reduces a section to digit counts and literal text,
 * and renderSection applies these to an absolute value, while FormatFloat picks the section and
 * settles the sign. The Try parsers answer bad text with false; StrToFloat and StrToDateTime wrap
 * them and raise EConvertError instead.
 */
#include "formatsettings.h"
#include "dbvalue.h"
#include "platform/exceptions.h"
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

TFormatSettings &FormatSettings()
{
    // Built on the first call and returned by reference, so an assignment through the result
    // changes the settings for the whole process.
    static TFormatSettings settings;
    return settings;
}

// Maps letter by letter in a single pass, ignoring case. Two successive replacements would not do:
// once n had become m, turning m into M would make the minutes a month.
QString QtDateTimeFormat(const QString &format)
{
    // m after h is minutes in the system's notation only when written as n; m is month.
    QString out;
    out.reserve(format.size());
    for (QChar c : format) {
        if (c == QLatin1Char('m') || c == QLatin1Char('M'))
            out += QLatin1Char('M');
        else if (c == QLatin1Char('n') || c == QLatin1Char('N'))
            out += QLatin1Char('m');
        else if (c == QLatin1Char('D'))
            out += QLatin1Char('d');
        else if (c == QLatin1Char('Y'))
            out += QLatin1Char('y');
        else if (c == QLatin1Char('H'))
            out += QLatin1Char('h');
        else if (c == QLatin1Char('S'))
            out += QLatin1Char('s');
        else
            out += c;
    }
    return out;
}

static QString localiseNumber(QString text)
{
    const TFormatSettings &fs = FormatSettings();
    for (QChar &c : text)
        if (c == QLatin1Char('.'))
            c = fs.DecimalSeparator;
    return text;
}

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Catches negative zero too, which compares equal to 0 and would otherwise print as -0.
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives 0.3. The exponent form
    // starts at 1e15 and below 0.0001.
    QString text = QString::number(value, 'g', 15);
    int e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // 1e+15 -> 1E15, 1.5e-07 -> 1,5E-7
        QString mant = text.left(e);
        int exp = text.mid(e + 1).toInt();
        return localiseNumber(mant) + QLatin1Char('E') + QString::number(exp);
    }
    return localiseNumber(text);
}

namespace {
// What one section of a pattern asks for. When hasDigits is false the section is bare text, held
// whole in prefix.
struct NumberSection {
    QString prefix, suffix;
    int minInt = 0; // '0' digits before the point
    int minFrac = 0, maxFrac = 0;
    bool grouping = false;
    bool hasDigits = false;
};

// What lies outside the first and last pattern characters is literal text. For ",0.00" the result
// is grouping, minInt 1, minFrac 2 and maxFrac 2.
NumberSection parseSection(const QString &fmt)
{
    NumberSection s;
    int first = -1, last = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        QChar c = fmt[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        s.prefix = fmt;
        return s;
    }
    s.hasDigits = true;
    s.prefix = fmt.left(first);
    s.suffix = fmt.mid(last + 1);
    bool afterPoint = false;
    for (int i = first; i <= last; ++i) {
        QChar c = fmt[i];
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!afterPoint)
                s.grouping = true;
        } else if (c == QLatin1Char('0')) {
            if (afterPoint) {
                // A 0 makes itself and the # positions before it compulsory: "0.0#" gives a
                // minimum of 1 and a maximum of 2, "0.#0" gives 2 and 2.
                s.minFrac = ++s.maxFrac;
            } else {
                ++s.minInt;
            }
        } else if (c == QLatin1Char('#')) {
            if (afterPoint)
                ++s.maxFrac;
        }
    }
    return s;
}

QString renderSection(const NumberSection &s, double absValue, const TFormatSettings &fs)
{
    if (!s.hasDigits)
        return s.prefix;
    // Rounding comes before any trimming, so a carry reaches the whole part: 9.999 with two
    // decimals becomes 10.00.
    QString fixed = QString::number(absValue, 'f', s.maxFrac);
    QString intPart = fixed, frac;
    int dot = fixed.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intPart = fixed.left(dot);
        frac = fixed.mid(dot + 1);
    }
    while (frac.size() > s.minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // Without a 0 before the point, a whole part of zero vanishes: 0.5 under "#.00" shows as
    // ",50".
    if (intPart == QLatin1String("0") && s.minInt == 0)
        intPart.clear();
    // Padding precedes grouping, so the added zeros are grouped as well: 12 under "0,000" gives
    // "0.012".
    while (intPart.size() < s.minInt)
        intPart.prepend(QLatin1Char('0'));
    if (s.grouping && intPart.size() > 3) {
        QString grouped;
        int n = intPart.size();
        for (int i = 0; i < n; ++i) {
            // A separator goes in where a multiple of three digits is left: for 1234567, before
            // index 1 and index 4.
            if (i > 0 && (n - i) % 3 == 0)
                grouped += fs.ThousandSeparator;
            grouped += intPart[i];
        }
        intPart = grouped;
    }
    QString out = s.prefix + intPart;
    if (!frac.isEmpty())
        out += fs.DecimalSeparator + frac;
    return out + s.suffix;
}
} // namespace

QString StripThousandSeparators(const QString &text)
{
    const TFormatSettings &fs = FormatSettings();
    const QString t = text.trimmed();
    const qsizetype decimal = t.indexOf(fs.DecimalSeparator);
    const QStringList groups = (decimal < 0 ? t : t.left(decimal)).split(fs.ThousandSeparator);
    if (groups.size() < 2)
        return text;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // The minus is set aside for the digit check alone; the join below uses the original
        // groups and so keeps it.
        const QString g = i == 0 && groups[i].startsWith(QLatin1Char('-')) ? groups[i].mid(1) : groups[i];
        const bool digits = !g.isEmpty() && std::all_of(g.begin(), g.end(), [](QChar c) { return c.isDigit(); });
        // The first group may have one to three digits, later ones exactly three. "2.500,00"
        // passes and becomes "2500,00"; "1.5" comes back unchanged, so it cannot turn into 15.
        if (!digits || (i == 0 ? g.size() > 3 : g.size() != 3))
            return text;
    }
    return groups.join(QString()) + (decimal < 0 ? QString() : t.mid(decimal));
}

bool IsPlainNumberFormat(const QString &format)
{
    // Semicolons and literal text do not match, so a pattern with several sections or a currency
    // sign is refused.
    static const QRegularExpression plain(QStringLiteral("^[#0,]*[0#](\\.[0#]+)?$"));
    return plain.match(format).hasMatch();
}

QString FormatFloat(const QString &format, double value)
{
    return FormatFloat(format, value, FormatSettings());
}

QString FormatFloat(const QString &format, double value, const TFormatSettings &fs)
{
    if (format.isEmpty())
        return FloatToStr(value);
    const QStringList sections = format.split(QLatin1Char(';'));
    NumberSection pos = parseSection(sections.value(0));
    // Only an exact 0 takes the zero section; a small value that rounds to zero still uses the
    // positive or negative one.
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return renderSection(parseSection(sections[2]), 0, fs);
    if (value < 0) {
        // The section gets the absolute value, so a sign must be part of its own text:
        // ",0.00;(,0.00)" shows -5 as "(5,00)".
        if (sections.size() >= 2 && !sections[1].isEmpty())
            return renderSection(parseSection(sections[1]), -value, fs);
        QString text = renderSection(pos, -value, fs);
        // A value that rounds to zero shows no sign.
        bool allZero = true;
        for (QChar c : text)
            if (c.isDigit() && c != QLatin1Char('0'))
                allZero = false;
        return allZero ? text : QLatin1Char('-') + text;
    }
    return renderSection(pos, value, fs);
}

QString DateToStr(const QDateTime &value)
{
    // An invalid date is what dbvalue::ToDateTime gives for null, so null shows as empty text.
    if (!value.isValid())
        return QString();
    return value.date().toString(QtDateTimeFormat(FormatSettings().ShortDateFormat));
}

QString TimeToStr(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    return value.time().toString(QtDateTimeFormat(FormatSettings().LongTimeFormat));
}

QString DateTimeToStr(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    if (value.time() == QTime(0, 0))
        return DateToStr(value);
    return DateToStr(value) + QLatin1Char(' ') + TimeToStr(value);
}

qint64 StrToInt64(const QString &text)
{
    bool ok = false;
    // Overflow past 64 bits clears ok just as stray characters do, so both end in the exception.
    qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
    return v;
}

// With a comma as separator "2,5" is read as 2.5 and "2.5" is refused. A failed conversion may
// still set value to 0, so callers must go by the result.
bool TryStrToFloat(const QString &text, double &value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QChar sep = FormatSettings().DecimalSeparator;
    // Only the workstation's decimal separator is a decimal point in typed text.
    if (sep != QLatin1Char('.') && t.contains(QLatin1Char('.')))
        return false;
    t.replace(sep, QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

double StrToFloat(const QString &text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(text));
    return v;
}

// Takes the date up to the first blank and an optional time after it. value is written only on
// success.
bool TryStrToDateTime(const QString &text, QDateTime &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const TFormatSettings &fs = FormatSettings();
    const QString datePart = t.section(QLatin1Char(' '), 0, 0);
    const QString timePart = t.section(QLatin1Char(' '), 1).trimmed();
    QDate d = QDate::fromString(datePart, QtDateTimeFormat(fs.ShortDateFormat));
    if (!d.isValid()) {
        // Day and month may be written with one digit.
        static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
        auto m = dmy.match(datePart);
        // "1/2/2024" is day 1 of month 2; an impossible date such as 31/2/2024 gives an invalid
        // QDate and is refused below.
        if (m.hasMatch())
            d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (!d.isValid())
        return false;
    QTime tm(0, 0);
    if (!timePart.isEmpty()) {
        // Times are read in two fixed shapes, with or without seconds, whatever LongTimeFormat
        // says.
        tm = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(timePart, QStringLiteral("H:mm"));
        if (!tm.isValid())
            return false;
    }
    value = dbvalue::MakeDateTime(d, tm);
    return true;
}

QDateTime StrToDateTime(const QString &text)
{
    QDateTime v;
    if (!TryStrToDateTime(text, v))
        throw EConvertError(QStringLiteral("'%1' não é uma data e hora válidas").arg(text));
    return v;
}
