#pragma once
// Oracle's DATE and NUMBER conversions as the stand-in needs them.
// Dates are stored as days since 1899-12-30 (REAL; midnight is a whole number), so that
// d + 1, d1 - d2 and TRUNC(d) give Oracle's answers with plain arithmetic.
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace OracleValues {

// Julian day number of 1899-12-30 00:00, the zero of stored dates.
constexpr double kEpochJulianDay = 2415018.5;

double DaysFromDateTime(const QDateTime &dt);
QDateTime DateTimeFromDays(double days);

// The session's conventions (NLS_DATE_FORMAT, NLS_NUMERIC_CHARACTERS).
struct Nls {
    QString DateFormat = QStringLiteral("DD/MM/YYYY");
    QChar Decimal = u',';
    QChar Group = u'.';
};

// TO_CHAR(date, fmt) and TO_DATE(text, fmt) with Oracle format models
// (DD, MM, YYYY, YY, RR, HH24, HH, MI, SS, MON, MONTH, DY, DAY, D, Q, FM, AM, "text").
QString FormatDate(double days, QStringView fmt);
// Empty optional when the text does not match the model. allowTrailingTime accepts a time
// of day after a date-only model, as the session does for bound text.
std::optional<double> ParseDate(QStringView text, QStringView fmt, bool allowTrailingTime = false);

// True when fmt is a date model rather than a number model.
bool IsDateFormat(QStringView fmt);

// TO_CHAR(number) without a model: Oracle's shortest text (".5" has no leading zero).
QString NumberToText(double v, const Nls &nls);
QString IntegerToText(qint64 v);
// TO_CHAR(number, fmt): 9 0 . , D G S MI FM; "#" when the value does not fit.
std::optional<QString> FormatNumber(double v, QStringView fmt, const Nls &nls);
// The same for a whole number, exactly (18-digit values do not fit a double).
std::optional<QString> FormatInteger(qint64 v, QStringView fmt, const Nls &nls);
// A text of digits with an optional sign, read exactly; empty when it is anything else.
std::optional<qint64> ParseInteger(QStringView text);
// TO_NUMBER(text [, fmt]); empty optional for an invalid number.
std::optional<double> ParseNumber(QStringView text, const Nls &nls, QStringView fmt = {});

} // namespace OracleValues
