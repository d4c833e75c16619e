/*
 * Gives an SQLite handle Oracle's scalar functions and the WM_CONCAT aggregate, as callbacks
 * SQLite runs while it evaluates a statement. Registration ties each callback to an SQL name and
 * hands it the session's connection, where callbacks find the number and date conventions, the
 * user, the sequences and the routines. A typical callback deals with NULL first, reads its
 * arguments through shared readers that convert text or set an Oracle error, computes, and answers
 * through shared writers. Dates travel as a count of days in a double, marked by a subtype that
 * tells them from plain numbers between nested calls.
 */
#include "oracle_functions.h"
#include "oracle_sqlite.h"
#include "oracle_values.h"
#include "../../exceptions.h"
#include "../../text/win1252.h"
#include <sqlite3.h>
#include <QDate>
#include <cmath>
#include <string>

using namespace OracleValues;

// Rounds halves away from zero: it works on the absolute value scaled by a power of ten and puts
// the sign back at the end, so -2.5 at 0 decimals gives -3. Negative decimals round to the left of
// the point, as p is then a fraction.
double OracleRound(double v, int decimals)
{
    const double p = std::pow(10.0, decimals);
    // For 1.005 at 2 decimals y is 100.49999999999999 and f is 100; the remainder misses 0.5 by
    // far less than the slack, so f becomes 101 and the result is 1.01.
    const double y = std::fabs(v) * p;
    double f = std::floor(y);
    // 1e-9 of slack: a value written as ...5 may be stored just below it.
    if (y - f >= 0.5 - 1e-9 * std::max(1.0, y))
        f += 1;
    // A small negative may leave -0.0 here (-0.2 at 0 decimals); resultNumber turns it into the
    // integer 0.
    return std::copysign(f / p, v);
}

namespace {

// The user data is the pointer given at registration, so this cast holds only for functions
// registered with an OracleSqliteConnection.
OracleSqliteConnection *conn(sqlite3_context *ctx)
{
    return static_cast<OracleSqliteConnection *>(sqlite3_user_data(ctx));
}

bool isNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}
bool isNumeric(sqlite3_value *v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}
// The subtype is the only thing that sets a date apart from a number. SQLite carries it from one
// function's result to the next one's argument but does not store it in a table, so a date read
// from a column looks like a plain number here.
bool isDate(sqlite3_value *v)
{
    return isNumeric(v) && sqlite3_value_subtype(v) == kOracleDateSubtype;
}

QString text(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// A value as Oracle turns it into text (numbers and dates by the session's conventions).
QString asText(sqlite3_context *ctx, sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return IntegerToText(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        // Only the floating case needs the date test: resultDate writes a double even for a whole
        // day, so a date made here does not arrive as an integer.
        if (isDate(v))
            return FormatDate(sqlite3_value_double(v), conn(ctx)->Nls().DateFormat);
        return NumberToText(sqlite3_value_double(v), conn(ctx)->Nls());
    case SQLITE_NULL: return {};
    default: return text(v);
    }
}

// Only records the failure for SQLite, which takes its own copy of the message. The callback goes
// on running, so the caller must return without setting another result.
void error(sqlite3_context *ctx, const QString &msg)
{
    const QByteArray u = msg.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

// Oracle has no empty text: it is NULL.
void resultText(sqlite3_context *ctx, const QString &s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    // The bytes die with this function, hence SQLITE_TRANSIENT, which makes SQLite take its own
    // copy.
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Every date a callback returns must go out through here: without the subtype the next function
// would treat it as a number, and TO_CHAR without a format would print the day count.
void resultDate(sqlite3_context *ctx, double days)
{
    sqlite3_result_double(ctx, days);
    sqlite3_result_subtype(ctx, kOracleDateSubtype);
}

// Gives whole values back as integers, so that 6 / 2 worked out in double reads as 3 and has no
// fraction when turned into text.
void resultNumber(sqlite3_context *ctx, double v)
{
    // Below 9e15 a double still holds each integer exactly (the limit is 2^53, about 9.007e15), so
    // the cast loses nothing. Larger values, infinities and NaN fail the test and stay double.
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        sqlite3_result_int64(ctx, qint64(v));
    else
        sqlite3_result_double(ctx, v);
}

// Reads a number argument; text is converted as Oracle does. False (error set) when invalid.
bool number(sqlite3_context *ctx, sqlite3_value *v, double &out)
{
    // NULL is not handled here: callers test for it first, since it would otherwise be parsed as
    // text.
    if (isNumeric(v)) {
        out = sqlite3_value_double(v);
        return true;
    }
    const auto n = ParseNumber(text(v), conn(ctx)->Nls());
    if (!n) {
        error(ctx, OraNumeroInvalido());
        return false;
    }
    out = *n;
    return true;
}

// Reads a date argument: a stored date, a function's date, or text in the session format.
bool date(sqlite3_context *ctx, sqlite3_value *v, double &out)
{
    // Any number is accepted as a day count, marked or not, because a date stored in a column has
    // lost its subtype.
    if (isNumeric(v)) {
        out = sqlite3_value_double(v);
        return true;
    }
    const auto d = ParseDate(text(v), conn(ctx)->Nls().DateFormat, true);
    if (!d) {
        error(ctx, OraLiteralForaDoFormato());
        return false;
    }
    out = *d;
    return true;
}

// Expands to a loop that returns from the function using it, so it fits only void callbacks whose
// parameters are named ctx and argv. It must come before the readers, which do not expect NULL.
#define NULL_IF_ANY(n)                                                                                                 \
    for (int a_ = 0; a_ < (n); ++a_)                                                                                   \
        if (isNull(argv[a_])) {                                                                                        \
            sqlite3_result_null(ctx);                                                                                  \
            return;                                                                                                    \
        }

// The chosen argument is passed on as it is, with no conversion to the type of the other.
void fnNvl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[1] : argv[0]);
}

void fnNvl2(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[2] : argv[1]);
}

// Oracle compares numbers as numbers, anything else as text.
int compare(sqlite3_context *ctx, sqlite3_value *a, sqlite3_value *b)
{
    if (isNumeric(a) && isNumeric(b)) {
        const double x = sqlite3_value_double(a), y = sqlite3_value_double(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // With a number on one side, the text on the other is tried as a number: 9 against '10' is
    // then less, where a comparison as text would put '10' first. Text that is no number falls
    // through to the text comparison below.
    if (isNumeric(a) || isNumeric(b)) {
        double x = 0, y = 0;
        const auto tx =
            isNumeric(a) ? std::optional<double>(sqlite3_value_double(a)) : ParseNumber(text(a), conn(ctx)->Nls());
        const auto ty =
            isNumeric(b) ? std::optional<double>(sqlite3_value_double(b)) : ParseNumber(text(b), conn(ctx)->Nls());
        if (tx && ty) {
            x = *tx;
            y = *ty;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    // Both sides as text, by QString's order of code units: case-sensitive and without regard to
    // language.
    return asText(ctx, a).compare(asText(ctx, b));
}

// The arguments are the value, then pairs of search and result, then an optional default. The
// function is registered for any number of arguments, so the minimum of three is checked here.
void fnDecode(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc < 3) {
        error(ctx, QStringLiteral("ORA-00938: argumentos insuficientes para a função (DECODE)"));
        return;
    }
    // The condition i + 1 < argc keeps a lone last argument, the default, from being taken as a
    // search value: with 4 arguments only i = 1 is tried.
    for (int i = 1; i + 1 < argc; i += 2) {
        // Unlike an SQL comparison, NULL matches NULL here; a NULL on one side only is no match,
        // and compare is not given a NULL.
        const bool match =
            isNull(argv[0]) ? isNull(argv[i]) : (!isNull(argv[i]) && compare(ctx, argv[0], argv[i]) == 0);
        if (match) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    // The value and its pairs make an odd count, so an even count means a default is present:
    // DECODE(v, 1, 'a', 'b') has 4 arguments and falls back to 'b'.
    if (argc % 2 == 0)
        sqlite3_result_value(ctx, argv[argc - 1]);
    else
        sqlite3_result_null(ctx);
}

// Keeps the index of the best argument so far and returns that argument unchanged. The comparison
// is strict, so the first of several equal arguments wins. One NULL makes the whole result NULL.
void fnGreatestLeast(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool greatest)
{
    NULL_IF_ANY(argc);
    int best = 0;
    for (int i = 1; i < argc; ++i) {
        const int c = compare(ctx, argv[i], argv[best]);
        if (greatest ? c > 0 : c < 0)
            best = i;
    }
    sqlite3_result_value(ctx, argv[best]);
}
void fnGreatest(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    fnGreatestLeast(ctx, argc, argv, true);
}
void fnLeast(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    fnGreatestLeast(ctx, argc, argv, false);
}

// Cuts a date down to the unit named by the format, ignoring case and outer spaces. The whole part
// of days is the day and the fraction the time. An unknown format sets ok to false and returns
// days untouched; the caller must look at ok before using the result.
double truncDate(double days, const QString &fmt, bool &ok)
{
    ok = true;
    const QString f = fmt.trimmed().toUpper();
    const QDateTime dt = DateTimeFromDays(days);
    const QDate d = dt.date();
    if (f.isEmpty() || f == QLatin1String("DD") || f == QLatin1String("DDD") || f == QLatin1String("J"))
        return std::floor(days);
    if (f == QLatin1String("MM") || f == QLatin1String("MON") || f == QLatin1String("MONTH") ||
        f == QLatin1String("RM"))
        return DaysFromDateTime(QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0), Qt::UTC));
    if (f == QLatin1String("YYYY") || f == QLatin1String("YYY") || f == QLatin1String("YY") ||
        f == QLatin1String("Y") || f == QLatin1String("YEAR") || f == QLatin1String("SYYYY") ||
        f == QLatin1String("RRRR") || f == QLatin1String("RR"))
        return DaysFromDateTime(QDateTime(QDate(d.year(), 1, 1), QTime(0, 0), Qt::UTC));
    // Integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7, so 1
    // July.
    if (f == QLatin1String("Q"))
        return DaysFromDateTime(QDateTime(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1), QTime(0, 0), Qt::UTC));
    // Qt numbers Monday 1 to Sunday 7, and % 7 makes Sunday 0: a Wednesday goes back 3 days, a
    // Sunday stays.
    if (f == QLatin1String("D") || f == QLatin1String("DY") || f == QLatin1String("DAY"))
        return std::floor(days) - d.dayOfWeek() % 7; // back to Sunday
    if (f == QLatin1String("HH") || f == QLatin1String("HH24") || f == QLatin1String("HH12"))
        return std::floor(days) + dt.time().hour() / 24.0;
    if (f == QLatin1String("MI"))
        return std::floor(days) + (dt.time().hour() * 60 + dt.time().minute()) / 1440.0;
    ok = false;
    return days;
}

// TRUNC serves both dates and numbers, so the first task is to tell which was meant; the result is
// then written as a date or as a number to match.
void fnTrunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    // A text second argument is a date format and makes the first a date, even an unmarked number
    // from a column. A number there is a count of decimals.
    const bool dateFmt = argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT;
    // A lone text argument is tried as a number first and is read as a date in the session format
    // only when that fails.
    if (isDate(argv[0]) || dateFmt ||
        (sqlite3_value_type(argv[0]) == SQLITE_TEXT && argc == 1 && !ParseNumber(text(argv[0]), conn(ctx)->Nls()))) {
        double d;
        if (!date(ctx, argv[0], d))
            return;
        bool ok;
        const double r = truncDate(d, dateFmt ? text(argv[1]) : QString(), ok);
        if (!ok) {
            error(ctx, QStringLiteral("ORA-01898: excesso de especificadores de precisão"));
            return;
        }
        resultDate(ctx, r);
        return;
    }
    double v;
    if (!number(ctx, argv[0], v))
        return;
    // Negative digits cut to the left of the point: 1234 with -2 is scaled to 12.34, cut to 12 and
    // scaled back to 1200.
    const int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const double p = std::pow(10.0, digits);
    // Read the value as written (1.15 * 100 is 114.999...).
    const double scaled = v * p;
    // Truncation gives way to rounding only when the scaled value is within a hair of a whole
    // number: 1.15 at 2 digits becomes 115 and returns 1.15, while 1.159 scales to about 115.9 and
    // is still cut to 115.
    double t = std::trunc(scaled);
    if (std::fabs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, std::fabs(scaled)))
        t = std::round(scaled);
    resultNumber(ctx, t / p);
}

void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isDate(argv[0])) {
        // Adding half a day before the floor sends noon and later to the next day, and anything
        // earlier back to midnight of the same day.
        const double d = sqlite3_value_double(argv[0]);
        resultDate(ctx, std::floor(d + 0.5));
        return;
    }
    double v;
    if (!number(ctx, argv[0], v))
        return;
    resultNumber(ctx, OracleRound(v, argc > 1 ? sqlite3_value_int(argv[1]) : 0));
}

void fnMod(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(2);
    double a, b;
    if (!number(ctx, argv[0], a) || !number(ctx, argv[1], b))
        return;
    // A zero divisor returns the dividend, as in Oracle, and avoids the division. The quotient is
    // cut toward zero, so the result takes the dividend's sign: MOD(-11, 4) is -11 - 4 * -2 = -3.
    resultNumber(ctx, b == 0 ? a : a - b * std::trunc(a / b));
}

void fnFloor(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    double a;
    if (number(ctx, argv[0], a))
        resultNumber(ctx, std::floor(a));
}
void fnCeil(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    double a;
    if (number(ctx, argv[0], a))
        resultNumber(ctx, std::ceil(a));
}
void fnSign(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    double a;
    if (number(ctx, argv[0], a))
        sqlite3_result_int(ctx, a > 0 ? 1 : (a < 0 ? -1 : 0));
}
void fnPower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(2);
    double a, b;
    if (number(ctx, argv[0], a) && number(ctx, argv[1], b))
        resultNumber(ctx, std::pow(a, b));
}

// With a format, the format and not the value's type decides between date and number, so a date
// from a column, which has lost its mark, still prints as a date. With no format, or a NULL one,
// the session's conventions apply.
void fnToChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc == 1 || isNull(argv[1])) {
        resultText(ctx, asText(ctx, argv[0]));
        return;
    }
    const QString fmt = text(argv[1]);
    if (IsDateFormat(fmt)) {
        double d;
        if (!date(ctx, argv[0], d))
            return;
        resultText(ctx, FormatDate(d, fmt));
        return;
    }
    std::optional<QString> s;
    // Integers, and text that holds one, are formatted without passing through double, which would
    // change digits beyond 2^53. Only the rest go through number and FormatNumber.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        s = FormatInteger(sqlite3_value_int64(argv[0]), fmt, conn(ctx)->Nls());
    } else if (const auto i = sqlite3_value_type(argv[0]) == SQLITE_TEXT ? ParseInteger(text(argv[0])) : std::nullopt) {
        s = FormatInteger(*i, fmt, conn(ctx)->Nls());
    } else {
        double v;
        if (!number(ctx, argv[0], v))
            return;
        s = FormatNumber(v, fmt, conn(ctx)->Nls());
    }
    if (!s) {
        error(ctx, QStringLiteral("ORA-01481: modelo de formato de número inválido"));
        return;
    }
    resultText(ctx, *s);
}

void fnToNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // A number comes back untouched, whatever format is given with it.
    if (isNumeric(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    if (argc == 1) {
        // Whole numbers are tried first, so a long one keeps all its digits as a 64-bit integer;
        // ParseNumber's result goes through double.
        if (const auto i = ParseInteger(text(argv[0]))) {
            sqlite3_result_int64(ctx, *i);
            return;
        }
    }
    const auto n =
        ParseNumber(text(argv[0]), conn(ctx)->Nls(), argc > 1 && !isNull(argv[1]) ? text(argv[1]) : QString());
    if (!n) {
        error(ctx, OraNumeroInvalido());
        return;
    }
    resultNumber(ctx, *n);
}

void fnToDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // The fraction is dropped, so a value of 10.75 days becomes day 10 at midnight.
    if (isNumeric(argv[0])) {
        // A date given where text was expected goes through the session format.
        resultDate(ctx, std::floor(sqlite3_value_double(argv[0])));
        return;
    }
    // A NULL format counts as none given. The last argument of ParseDate is true only when the
    // session's own format is used.
    const bool explicitFmt = argc > 1 && !isNull(argv[1]);
    const QString fmt = explicitFmt ? text(argv[1]) : conn(ctx)->Nls().DateFormat;
    const auto d = ParseDate(text(argv[0]), fmt, !explicitFmt);
    if (!d) {
        error(ctx, OraLiteralForaDoFormato());
        return;
    }
    resultDate(ctx, *d);
}

// The last day of a month goes to the last day of the target month: 28 February 2023 plus 1 is 31
// March. Other days keep their number unless the target month is too short: 30 January 2023 plus 1
// is 28 February.
QDate addMonths(QDate d, int months)
{
    const bool lastDay = d.day() == d.daysInMonth();
    // The shift is made from day 1, which exists in every month, so the day can be chosen
    // afterwards with the target month's length known.
    QDate first = QDate(d.year(), d.month(), 1).addMonths(months);
    const int day = lastDay ? first.daysInMonth() : qMin(d.day(), first.daysInMonth());
    return QDate(first.year(), first.month(), day);
}

void fnAddMonths(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(2);
    double d, m;
    if (!date(ctx, argv[0], d) || !number(ctx, argv[1], m))
        return;
    // The time of day is carried over unchanged, and a fractional count of months is cut toward
    // zero: 1.9 adds one month, -1.9 takes one off.
    const QDateTime dt = DateTimeFromDays(d);
    resultDate(ctx, DaysFromDateTime(QDateTime(addMonths(dt.date(), int(std::trunc(m))), dt.time(), Qt::UTC)));
}

void fnLastDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    double d;
    if (!date(ctx, argv[0], d))
        return;
    // Only the day changes; the time of day stays with the result.
    const QDateTime dt = DateTimeFromDays(d);
    const QDate x = dt.date();
    resultDate(ctx, DaysFromDateTime(QDateTime(QDate(x.year(), x.month(), x.daysInMonth()), dt.time(), Qt::UTC)));
}

void fnMonthsBetween(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(2);
    double a, b;
    if (!date(ctx, argv[0], a) || !date(ctx, argv[1], b))
        return;
    const QDateTime x = DateTimeFromDays(a), y = DateTimeFromDays(b);
    const int months = (x.date().year() - y.date().year()) * 12 + x.date().month() - y.date().month();
    // The same day of the month, or the last day of both months, counts as whole months and the
    // time of day is ignored: 31 March against 28 February 2023 is exactly 1.
    const bool whole = x.date().day() == y.date().day() ||
        (x.date().day() == x.date().daysInMonth() && y.date().day() == y.date().daysInMonth());
    if (whole) {
        resultNumber(ctx, months);
        return;
    }
    // The rest is counted in months of 31 days, time included, and may be negative: 1 March
    // against 15 January is 2 + (1 - 15) / 31, about 1.55.
    const double fa = x.date().day() + (a - std::floor(a)), fb = y.date().day() + (b - std::floor(b));
    sqlite3_result_double(ctx, months + (fa - fb) / 31.0);
}

// Shared body of LPAD and RPAD. The length is the size of the result, not the amount added, and is
// counted in QString's UTF-16 units.
void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left)
{
    NULL_IF_ANY(argc);
    const QString s = asText(ctx, argv[0]);
    double nd;
    if (!number(ctx, argv[1], nd))
        return;
    const int n = int(nd);
    const QString p = argc > 2 ? asText(ctx, argv[2]) : QStringLiteral(" ");
    // An empty fill must be refused here, as the loop below would never end with it.
    if (n <= 0 || p.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    // Text that is too long loses its end in both functions, even when padding on the left.
    if (s.size() >= n) {
        resultText(ctx, s.left(n));
        return;
    }
    // The fill is repeated past the need and then cut: LPAD('7', 4, 'ab') needs 3 characters,
    // builds 'abab', keeps 'aba' and gives 'aba7'.
    QString fill;
    while (fill.size() < n - s.size())
        fill += p;
    fill.truncate(n - s.size());
    resultText(ctx, left ? fill + s : s + fill);
}
void fnLpad(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    pad(ctx, argc, argv, true);
}
void fnRpad(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    pad(ctx, argc, argv, false);
}

void fnSubstr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    NULL_IF_ANY(argc);
    const QString s = asText(ctx, argv[0]);
    double pd, ld = 0;
    if (!number(ctx, argv[1], pd) || (argc > 2 && !number(ctx, argv[2], ld)))
        return;
    // Positions count from 1, and 0 is taken as 1. A negative one counts from the end: -2 in
    // 'ABCDE' becomes 5 - 2 + 1 = 4 and gives 'DE'. One outside the text gives NULL, not a
    // shortened piece.
    qsizetype pos = qsizetype(std::trunc(pd));
    if (pos == 0)
        pos = 1;
    if (pos < 0)
        pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc > 2) {
        const qsizetype len = qsizetype(std::trunc(ld));
        if (len < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, s.mid(pos - 1, len));
    } else {
        resultText(ctx, s.mid(pos - 1));
    }
}

// Finds the given occurrence of a text, searching forward from a positive start or backward from a
// negative one. The answer is counted from 1 from the beginning in both directions, and 0 means
// not found.
void fnInstr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    NULL_IF_ANY(argc);
    const QString s = asText(ctx, argv[0]), sub = asText(ctx, argv[1]);
    double pd = 1, od = 1;
    if ((argc > 2 && !number(ctx, argv[2], pd)) || (argc > 3 && !number(ctx, argv[3], od)))
        return;
    const qsizetype pos = qsizetype(pd), occ = qsizetype(od);
    if (pos == 0 || occ < 1) {
        // The occurrence is checked first, so a bad one is an error even when the start is 0,
        // which otherwise simply finds nothing.
        if (occ < 1) {
            error(ctx, QStringLiteral("ORA-01428: o argumento '%1' está fora da faixa").arg(occ));
            return;
        }
        sqlite3_result_int(ctx, 0);
        return;
    }
    qsizetype found = -1, count = 0;
    if (pos > 0) {
        qsizetype from = pos - 1;
        while ((found = s.indexOf(sub, from)) >= 0) {
            if (++count == occ)
                break;
            // Moves on by one character, not by the length of the match, so overlapping matches
            // count: the second 'AA' in 'AAAA' is at 2.
            from = found + 1;
        }
    } else {
        // A start of -1 is the last character. In 'CORPORATE' the search for 'OR' begins at index
        // 8 and finds index 4, giving 5; the second occurrence is looked for from index 3 and
        // gives 2.
        qsizetype from = s.size() + pos;
        // The test on from must come first, since QString reads a negative start as counted from
        // the end and the search would begin again there.
        while (from >= 0 && (found = s.lastIndexOf(sub, from)) >= 0) {
            if (++count == occ)
                break;
            from = found - 1;
        }
        if (from < 0)
            found = -1;
    }
    // The count is compared too: a search that ran out before the wanted occurrence answers 0.
    sqlite3_result_int64(ctx, found >= 0 && count == occ ? found + 1 : 0);
}

// Takes the place of SQLite's own upper, which changes only ASCII letters; QString also turns 'ã'
// into 'Ã'.
void fnUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    resultText(ctx, asText(ctx, argv[0]).toUpper());
}
void fnLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    resultText(ctx, asText(ctx, argv[0]).toLower());
}
// Lowers the whole text, then raises the first letter or digit after anything that is neither:
// 'são-TOMÉ' becomes 'São-Tomé'. A digit uses up the start of a word, so '3RD' becomes '3rd'.
void fnInitcap(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    QString s = asText(ctx, argv[0]).toLower();
    bool start = true;
    for (QChar &c : s) {
        if (c.isLetterOrNumber()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else
            start = true;
    }
    resultText(ctx, s);
}

// The second argument is a set of characters, not a word: trimming 'xyxabc' on the left with 'xy'
// leaves 'abc'. Each loop stops where the other end stands, so text made up only of the set ends
// empty and is returned as NULL.
void trim(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left, bool right)
{
    NULL_IF_ANY(argc);
    const QString s = asText(ctx, argv[0]);
    const QString set = argc > 1 ? asText(ctx, argv[1]) : QStringLiteral(" ");
    qsizetype a = 0, b = s.size();
    if (left)
        while (a < b && set.contains(s[a]))
            ++a;
    if (right)
        while (b > a && set.contains(s[b - 1]))
            --b;
    resultText(ctx, s.mid(a, b - a));
}
void fnTrim(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    trim(ctx, argc, argv, true, true);
}
void fnLtrim(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    trim(ctx, argc, argv, true, false);
}
void fnRtrim(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    trim(ctx, argc, argv, false, true);
}

// Only a NULL first argument gives NULL. A NULL search text leaves the value as it is, and a
// missing or NULL replacement deletes each match.
void fnReplace(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = asText(ctx, argv[0]);
    const QString what = asText(ctx, argv[1]);
    const QString with = argc > 2 ? asText(ctx, argv[2]) : QString();
    if (!what.isEmpty())
        s.replace(what, with);
    resultText(ctx, s);
}

// NULL adds nothing here instead of making the result NULL, as Oracle's || does; the result is
// NULL only when nothing at all was joined.
void fnConcat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QString s;
    for (int i = 0; i < argc; ++i)
        s += asText(ctx, argv[i]);
    resultText(ctx, s);
}

// Only the low byte of the code counts, so 321 gives the same character as 65, 'A'.
void fnChr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    // Oracle's CHR gives a character of the database character set (Windows-1252 here).
    const QByteArray b(1, char(sqlite3_value_int(argv[0]) & 0xff));
    resultText(ctx, Win1252::Decode(b));
}

void fnAscii(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    const QString s = asText(ctx, argv[0]);
    if (s.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, s[0].unicode());
}

void fnLength(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    NULL_IF_ANY(1);
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) { // DBMS_LOB.GETLENGTH of a BLOB: bytes
        sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
        return;
    }
    const QString s = asText(ctx, argv[0]);
    if (s.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, s.size());
}

// LIKE as Oracle: case-sensitive, % and _, optional escape character.
bool likeMatch(const QChar *p, const QChar *pe, const QChar *s, const QChar *se, QChar esc, bool hasEsc)
{
    while (p < pe) {
        // An escaped character is compared as itself, before % and _ get their meaning. An escape
        // at the very end of the pattern has nothing to protect and is treated as an ordinary
        // character.
        if (hasEsc && *p == esc && p + 1 < pe) {
            if (s >= se || *s != p[1])
                return false;
            p += 2;
            ++s;
            continue;
        }
        if (*p == u'%') {
            // A run of % means the same as one; skipping it here saves a nested search for each,
            // and a % at the end accepts whatever is left.
            while (p < pe && *p == u'%')
                ++p;
            if (p == pe)
                return true;
            // Tries the rest of the pattern at each later position: for 'A%C' on 'ABC' the rest
            // 'C' fails at 'B' and matches at 'C'.
            for (const QChar *t = s; t <= se; ++t)
                if (likeMatch(p, pe, t, se, esc, hasEsc))
                    return true;
            return false;
        }
        if (s >= se)
            return false;
        if (*p != u'_' && *p != *s)
            return false;
        ++p;
        ++s;
    }
    return s == se;
}

// SQLite turns "value LIKE pattern" into like(pattern, value), so the pattern is the first
// argument. Registering this function changes the LIKE operator itself, which in SQLite ignores
// the case of ASCII letters by default.
void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    NULL_IF_ANY(argc);
    const QString pattern = asText(ctx, argv[0]), value = asText(ctx, argv[1]);
    QChar esc;
    bool hasEsc = false;
    if (argc > 2) {
        const QString e = asText(ctx, argv[2]);
        if (e.size() != 1) {
            error(ctx,
                  QStringLiteral("ORA-01425: o caractere de escape deve ser uma string de caracteres de tamanho 1"));
            return;
        }
        esc = e[0];
        hasEsc = true;
    }
    sqlite3_result_int(ctx,
                       likeMatch(pattern.constData(), pattern.constData() + pattern.size(), value.constData(),
                                 value.constData() + value.size(), esc, hasEsc));
}

void fnSysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultDate(ctx, DaysFromDateTime(QDateTime::currentDateTime()));
}

void fnUser(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, conn(ctx)->UserName().toUpper());
}

void fnNextval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // An Exception must not leave the callback, as it would unwind through SQLite's C code; it is
    // turned into an error of the statement. The same holds for the other callbacks that reach the
    // sequences and routines.
    try {
        sqlite3_result_int64(ctx, OracleNextVal(conn(ctx), text(argv[0])));
    } catch (const Exception &e) {
        error(ctx, e.Message);
    }
}

void fnCurrval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    try {
        sqlite3_result_int64(ctx, OracleCurrVal(conn(ctx), text(argv[0])));
    } catch (const Exception &e) {
        error(ctx, e.Message);
    }
}

// Turns an argument into what a routine receives. A marked date becomes a QDateTime, while one
// read straight from a column arrives as a number; NULL becomes an invalid QVariant.
QVariant toVariant(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        if (isDate(v))
            return DateTimeFromDays(double(sqlite3_value_int64(v)));
        return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        if (isDate(v))
            return DateTimeFromDays(sqlite3_value_double(v));
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: return text(v);
    case SQLITE_BLOB: return QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return QVariant();
    }
}

// Runs a routine by name: the first argument is the name and the others are passed on in order.
// The type of the QVariant that comes back picks the SQL type, with a date marked again so that
// functions around the call know it; types not listed go out as text.
void fnCall(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QString name = text(argv[0]);
    QVector<QVariant> args;
    args.reserve(argc - 1);
    for (int i = 1; i < argc; ++i)
        args.append(toVariant(argv[i]));
    try {
        const QVariant r = OracleCallRoutine(conn(ctx), name, args);
        switch (r.typeId()) {
        case QMetaType::UnknownType: sqlite3_result_null(ctx); break;
        case QMetaType::QDateTime: resultDate(ctx, DaysFromDateTime(r.toDateTime())); break;
        case QMetaType::QDate: resultDate(ctx, DaysFromDateTime(QDateTime(r.toDate(), QTime(0, 0), Qt::UTC))); break;
        case QMetaType::Double:
        case QMetaType::Float: sqlite3_result_double(ctx, r.toDouble()); break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool: sqlite3_result_int64(ctx, r.toLongLong()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = r.toByteArray();
            sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: resultText(ctx, r.toString()); break;
        }
    } catch (const Exception &e) {
        error(ctx, e.Message);
    } catch (const std::exception &e) {
        error(ctx, OraRotinaFalhou(name, e));
    }
}

// WM_CONCAT: the non-null values of the group joined by commas, in the order read.
struct WmConcat {
    // A pointer, because SQLite hands out the aggregate's memory as zeroed bytes and runs no
    // constructor: null means no value has been seen yet. The step creates the string and the
    // final call deletes it.
    std::string *Text;
};
void wmConcatStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Leaves before asking for the context, so a group holding only NULLs has none when the final
    // call comes.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto *agg = static_cast<WmConcat *>(sqlite3_aggregate_context(ctx, sizeof(WmConcat)));
    if (!agg)
        return sqlite3_result_error_nomem(ctx);
    const char *v = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    // The test is on the pointer, not on the text's length, so an empty first value still counts:
    // '' followed by 'b' gives ',b'.
    if (!agg->Text)
        agg->Text = new std::string(v ? v : "");
    else {
        agg->Text->push_back(',');
        agg->Text->append(v ? v : "");
    }
}
void wmConcatFinal(sqlite3_context *ctx)
{
    // A size of 0 asks for the existing context without creating one; null means no value was
    // added, and the answer is NULL.
    auto *agg = static_cast<WmConcat *>(sqlite3_aggregate_context(ctx, 0));
    if (!agg || !agg->Text)
        return sqlite3_result_null(ctx);
    // SQLite copies the text here, so the string can be deleted on the next line.
    sqlite3_result_text(ctx, agg->Text->data(), int(agg->Text->size()), SQLITE_TRANSIENT);
    delete agg->Text;
    agg->Text = nullptr;
}

} // namespace

// The connection is lent, not handed over: no destructor is registered, so it must stay alive as
// long as statements on db may call these functions. A name and argument count that SQLite already
// has, such as round or like, is replaced for this handle alone.
void RegisterOracleFunctions(sqlite3 *db, OracleSqliteConnection *c)
{
    using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);
    // SQLite may compute a deterministic call with constant arguments once for the whole
    // statement. The clock, the sequences and the routines are therefore registered without that
    // flag: korva_nextval with a fixed name must run again for each row.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const int vol = SQLITE_UTF8;
    // One entry per argument count, so SQLite itself refuses a count not listed when it prepares
    // the statement; -1 accepts any number and leaves the check to the callback.
    const struct {
        const char *name;
        int args;
        int flags;
        Fn fn;
    } fns[] = {
        {"nvl", 2, det, fnNvl},
        {"nvl2", 3, det, fnNvl2},
        {"decode", -1, det, fnDecode},
        {"greatest", -1, det, fnGreatest},
        {"least", -1, det, fnLeast},
        {"trunc", 1, det, fnTrunc},
        {"trunc", 2, det, fnTrunc},
        {"round", 1, det, fnRound},
        {"round", 2, det, fnRound},
        {"mod", 2, det, fnMod},
        {"floor", 1, det, fnFloor},
        {"ceil", 1, det, fnCeil},
        {"sign", 1, det, fnSign},
        {"power", 2, det, fnPower},
        {"to_char", 1, det, fnToChar},
        {"to_char", 2, det, fnToChar},
        {"to_number", 1, det, fnToNumber},
        {"to_number", 2, det, fnToNumber},
        {"to_date", 1, det, fnToDate},
        {"to_date", 2, det, fnToDate},
        {"add_months", 2, det, fnAddMonths},
        {"last_day", 1, det, fnLastDay},
        {"months_between", 2, det, fnMonthsBetween},
        {"lpad", 2, det, fnLpad},
        {"lpad", 3, det, fnLpad},
        {"rpad", 2, det, fnRpad},
        {"rpad", 3, det, fnRpad},
        {"substr", 2, det, fnSubstr},
        {"substr", 3, det, fnSubstr},
        {"instr", 2, det, fnInstr},
        {"instr", 3, det, fnInstr},
        {"instr", 4, det, fnInstr},
        {"upper", 1, det, fnUpper},
        {"lower", 1, det, fnLower},
        {"initcap", 1, det, fnInitcap},
        {"trim", 1, det, fnTrim},
        {"trim", 2, det, fnTrim},
        {"ltrim", 1, det, fnLtrim},
        {"ltrim", 2, det, fnLtrim},
        {"rtrim", 1, det, fnRtrim},
        {"rtrim", 2, det, fnRtrim},
        {"replace", 2, det, fnReplace},
        {"replace", 3, det, fnReplace},
        {"korva_concat", -1, det, fnConcat},
        {"concat", 2, det, fnConcat},
        {"chr", 1, det, fnChr},
        {"ascii", 1, det, fnAscii},
        {"length", 1, det, fnLength},
        {"like", 2, det, fnLike},
        {"like", 3, det, fnLike},
        {"korva_sysdate", 0, vol, fnSysdate},
        {"korva_user", 0, det, fnUser},
        {"korva_nextval", 1, vol, fnNextval},
        {"korva_currval", 1, vol, fnCurrval},
        {"korva_call", -1, vol, fnCall},
    };
    for (const auto &f : fns)
        sqlite3_create_function_v2(db, f.name, f.args, f.flags, c, f.fn, nullptr, nullptr, nullptr);
    // An aggregate passes its step and final functions in place of the scalar one, so it cannot go
    // through the table above.
    sqlite3_create_function_v2(db, "wm_concat", 1, det, c, nullptr, wmConcatStep, wmConcatFinal, nullptr);
    // The lambda captures nothing, which lets it convert to the plain function pointer SQLite
    // takes; the connection reaches it through the user data.
    sqlite3_create_function_v2(
        db, "korva_uid", 0, det, c,
        [](sqlite3_context *ctx, int, sqlite3_value **) {
            sqlite3_result_int64(ctx, static_cast<OracleSqliteConnection *>(sqlite3_user_data(ctx))->Uid());
        },
        nullptr, nullptr, nullptr);
}
