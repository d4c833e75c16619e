/*
 * Turns database values between the kinds of QVariant that can arrive and the one form in which
 * each field type is stored, and reads them back as text, numbers, dates, booleans or bytes.
 * Coerce is the way in: it picks the target by field type and hands the work to the To... readers,
 * which can also be called alone. Those readers share one rule for null, which becomes an empty or
 * zero result instead of an error, and most throw EConvertError for a kind they cannot read. Dates
 * travel as UTC-labelled QDateTime or as a count of days, and the label stands for no real zone.
 */
#include "dbvalue.h"
#include "formatsettings.h"
#include "platform/exceptions.h"
#include <cmath>

namespace dbvalue {

// Memo counts as text and not as a blob, so Coerce keeps memo contents as a string and an empty
// memo stays empty text.
bool IsTextType(TFieldType t)
{
    return t == ftString || t == ftFixedChar || t == ftMemo;
}
bool IsIntegerType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint;
}
// Currency and BCD share the storage of plain floats, a double, so they carry no more precision
// than one.
bool IsFloatType(TFieldType t)
{
    return t == ftFloat || t == ftCurrency || t == ftBCD;
}
bool IsDateType(TFieldType t)
{
    return t == ftDate || t == ftTime || t == ftDateTime;
}
bool IsBlobType(TFieldType t)
{
    return t == ftBlob || t == ftGraphic;
}

// Tells integer storage by the variant's own type, not the field's. Bool and QChar are left out on
// purpose of the callers' order: they are handled apart, and Same does not treat a boolean as a
// number.
static bool isIntVariant(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

static bool isFloatVariant(int id)
{
    return id == QMetaType::Double || id == QMetaType::Float;
}
static bool isDateVariant(int id)
{
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

TFieldType TypeOf(const QVariant &v)
{
    const int id = v.typeId();
    // Asks for validity, not for null, so a typed null still reports its type.
    if (!v.isValid())
        return ftUnknown;
    if (id == QMetaType::QString || id == QMetaType::QChar)
        return ftString;
    if (id == QMetaType::Bool)
        return ftBoolean;
    if (id == QMetaType::Int || id == QMetaType::Short || id == QMetaType::UShort || id == QMetaType::Char ||
        id == QMetaType::SChar || id == QMetaType::UChar)
        return ftInteger;
    // What reaches this line is UInt, Long, ULong and the 64-bit kinds. A value stored by Coerce
    // as qint64 therefore reports ftLargeint, even when its field is ftInteger.
    if (isIntVariant(id))
        return ftLargeint;
    if (isFloatVariant(id))
        return ftFloat;
    if (id == QMetaType::QDate)
        return ftDate;
    if (id == QMetaType::QTime)
        return ftTime;
    if (id == QMetaType::QDateTime)
        return ftDateTime;
    if (id == QMetaType::QByteArray)
        return ftBlob;
    return ftUnknown;
}

QDateTime MakeDateTime(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}


double DaysFromDateTime(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Oracle DATE keeps whole seconds.
    const int secs = t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
    // Whole days before the point, the share of the day after it: 1970-01-01 06:00 is 25569 +
    // 21600 / 86400 = 25569.25.
    return double(d.toJulianDay() - kEpochJdn) + secs / 86400.0;
}

QDateTime DateTimeFromDays(double days)
{
    constexpr double kUnixEpochDays = 25569; // 1970-01-01
    // A copy of a zone-less value given its time costs half of making one, which sets the
    // zone up anew every time. One value made on every path: returned without a move.
    static const QDateTime utc = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    QDateTime dt(utc);
    // Most dates are whole days: no time part to round.
    if (std::fabs(days) < 3e6 && double(qint64(days)) == days) {
        // 25570 is one day after the Unix epoch, so it gives 86400000 ms, 1970-01-02 at midnight.
        // The range test comes first in the condition because converting a double too large for
        // qint64 is undefined.
        dt.setMSecsSinceEpoch((qint64(days) - qint64(kUnixEpochDays)) * 86400000);
        return dt;
    }
    // Floor, not truncation, keeps the seconds from being negative: -1.25 is day -2 at 18:00.
    double whole = std::floor(days);
    qint64 secs = qint64(std::llround((days - whole) * 86400.0));
    // Rounding can reach a full day: a fraction of 0.999999 is 86399.91 seconds, rounded to 86400.
    // It must carry into the next day, as a time of day ends at 86399.
    if (secs >= 86400) {
        whole += 1;
        secs -= 86400;
    }
    // Wall-clock values without a zone: a local midnight may not exist on a daylight-saving day.
    if (std::fabs(whole) < 3e6) {
        dt.setMSecsSinceEpoch(((qint64(whole) - qint64(kUnixEpochDays)) * 86400 + secs) * 1000);
        return dt;
    }
    // Days beyond the range of the millisecond path go through the Julian day number instead.
    const qint64 jdn = kEpochJdn + qint64(whole);
    dt = QDateTime(QDate::fromJulianDay(jdn), QTime(0, 0).addSecs(int(secs)), Qt::UTC);
    return dt;
}

// Whole days skip the date-time altogether. Others go through DateTimeFromDays so that a fraction
// rounded up to midnight moves the date as well: 10.999999 gives day 11, not 10.
QDate DateFromDays(double days)
{
    if (std::fabs(days) < 3e6 && double(qint64(days)) == days)
        return QDate::fromJulianDay(qint64(days) + kEpochJdn);
    return DateTimeFromDays(days).date();
}

static QDateTime dateOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return MakeDateTime(v.toDate());
    // A bare time is placed on day zero of the day count, so its number of days is just the
    // fraction.
    case QMetaType::QTime: return MakeDateTime(QDate(1899, 12, 30), v.toTime());
    default: return QDateTime();
    }
}

// The field type matters only for doubles and dates; other kinds print by what the variant holds.
QString ToString(const QVariant &v, TFieldType type)
{
    if (v.isNull())
        return QString();
    const int id = v.typeId();
    if (id == QMetaType::QString)
        return v.toString();
    if (id == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isIntVariant(id))
        return QString::number(v.toLongLong());
    if (isFloatVariant(id)) {
        const double d = v.toDouble();
        // A double in an integer field prints without a fraction. With the default rounding mode
        // halves go to the even neighbour: 2.5 prints as 2 and 3.5 as 4.
        if (IsIntegerType(type) && std::isfinite(d))
            return QString::number(qint64(std::nearbyint(d)));
        return FloatToStr(d);
    }
    if (isDateVariant(id)) {
        const QDateTime dt = dateOf(v);
        if (type == ftDate)
            return DateToStr(dt);
        if (type == ftTime)
            return TimeToStr(dt);
        return DateTimeToStr(dt);
    }
    if (id == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray()); // byte for byte
    return v.toString();
}

qint64 ToInt(const QVariant &v)
{
    if (v.isNull())
        return 0;
    const int id = v.typeId();
    if (isIntVariant(id))
        return v.toLongLong();
    if (isFloatVariant(id)) {
        const double d = v.toDouble();
        // The limit lies just under 2^63, about 9.22e18, so the conversion below cannot overflow;
        // NaN and infinity are refused too.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(FloatToStr(d)));
        return qint64(std::nearbyint(d));
    }
    if (id == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (id == QMetaType::QString) {
        const QString s = v.toString();
        bool ok = false;
        // Read as an integer first, since a double loses digits above 2^53. The second attempt
        // accepts numbers written with a fraction only if it is zero: text is never rounded,
        // unlike a double.
        qint64 i = s.trimmed().toLongLong(&ok);
        if (ok)
            return i;
        double d = 0;
        if (TryStrToFloat(s, d) && d == std::floor(d) && std::fabs(d) < 9.2e18)
            return qint64(d);
        throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(s));
    }
    throw EConvertError(
        QStringLiteral("Value of type %1 cannot be read as an integer").arg(QString::fromLatin1(v.typeName())));
}

double ToFloat(const QVariant &v)
{
    if (v.isNull())
        return 0;
    const int id = v.typeId();
    if (isFloatVariant(id) || isIntVariant(id))
        return v.toDouble();
    if (id == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (id == QMetaType::QString)
        return StrToFloat(v.toString());
    throw EConvertError(
        QStringLiteral("Value of type %1 cannot be read as a number").arg(QString::fromLatin1(v.typeName())));
}

// Numbers are refused here: a count of days has to pass through DateTimeFromDays first.
QDateTime ToDateTime(const QVariant &v)
{
    if (v.isNull())
        return QDateTime();
    if (isDateVariant(v.typeId()))
        return dateOf(v);
    if (v.typeId() == QMetaType::QString)
        return StrToDateTime(v.toString());
    throw EConvertError(
        QStringLiteral("Value of type %1 cannot be read as a date").arg(QString::fromLatin1(v.typeName())));
}

bool ToBool(const QVariant &v)
{
    if (v.isNull())
        return false;
    const int id = v.typeId();
    if (id == QMetaType::Bool)
        return v.toBool();
    if (isIntVariant(id) || isFloatVariant(id))
        return v.toDouble() != 0;
    if (id == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (!s.isEmpty()) {
            const QChar c = s[0].toUpper();
            // Only the first letter decides, in either case, but the digits must be the whole
            // text: "sim" is true, while "10" throws. Blank text throws as well.
            if (c == QLatin1Char('T') || c == QLatin1Char('Y') || c == QLatin1Char('S') || s == QLatin1String("1"))
                return true;
            if (c == QLatin1Char('F') || c == QLatin1Char('N') || s == QLatin1String("0"))
                return false;
        }
        throw EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(v.toString()));
    }
    throw EConvertError(
        QStringLiteral("Value of type %1 cannot be read as a boolean").arg(QString::fromLatin1(v.typeName())));
}

QByteArray ToBytes(const QVariant &v)
{
    if (v.isNull())
        return QByteArray();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Latin-1 gives one byte per character, the reverse of what ToString does with bytes;
    // characters outside Latin-1 do not survive.
    if (v.typeId() == QMetaType::QString)
        return v.toString().toLatin1();
    return ToString(v, ftUnknown).toLatin1();
}

// The storage forms are QString for text, qint64 for integers, double for floats, QDateTime for
// dates and times, bool, and QByteArray for blobs. Same and the readers accept others too, but a
// stored value should have passed here.
QVariant Coerce(const QVariant &v, TFieldType type)
{
    if (v.isNull())
        return QVariant();
    // A value already in the field's storage form stays as it is.
    const int given = v.typeId();
    if ((given == QMetaType::QString && IsTextType(type)) || (given == QMetaType::LongLong && IsIntegerType(type)) ||
        (given == QMetaType::Double && IsFloatType(type)))
        return v;
    const bool emptyText = v.typeId() == QMetaType::QString && v.toString().isEmpty();
    // Must come before the empty-text test below: an empty string is a value in a text field, but
    // means null in a number, date or boolean field.
    if (IsTextType(type))
        return ToString(v, type);
    if (emptyText && type != ftUnknown && !IsBlobType(type))
        return QVariant();
    if (IsIntegerType(type))
        return ToInt(v);
    if (IsFloatType(type))
        return ToFloat(v);
    if (IsDateType(type)) {
        QDateTime dt = ToDateTime(v);
        // A date field loses its time of day, so two values of one day compare equal. A time field
        // keeps whatever date came with it.
        if (type == ftDate)
            dt = MakeDateTime(dt.date());
        return dt;
    }
    if (type == ftBoolean)
        return ToBool(v);
    if (IsBlobType(type))
        return ToBytes(v);
    // Unknown type: keep the kind of value, in its storage form.
    const int id = v.typeId();
    if (isIntVariant(id))
        return v.toLongLong();
    if (id == QMetaType::Float)
        return v.toDouble();
    if (id == QMetaType::QDate || id == QMetaType::QTime)
        return dateOf(v);
    return v;
}

// Null equals only null, so null and zero differ.
bool Same(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const int ia = a.typeId(), ib = b.typeId();
    const bool na = isIntVariant(ia) || isFloatVariant(ia), nb = isIntVariant(ib) || isFloatVariant(ib);
    if (na && nb) {
        // Two integers are compared exactly, as doubles cannot tell 9007199254740993 from
        // 9007199254740992. An integer against a double is compared as doubles, so 5 equals 5.0.
        if (isIntVariant(ia) && isIntVariant(ib))
            return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    if (isDateVariant(ia) && isDateVariant(ib)) {
        const QDateTime x = dateOf(a), y = dateOf(b);
        // Compares the clock reading, not the instant, so the zone label has no say. A QDate
        // equals a date-time at midnight of that day.
        return x.date() == y.date() && x.time() == y.time();
    }
    if (ia == QMetaType::QString && ib == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

QString FieldClassName(TFieldType t)
{
    switch (t) {
    case ftString:
    case ftFixedChar: return QStringLiteral("TStringField");
    case ftSmallint: return QStringLiteral("TSmallintField");
    case ftInteger: return QStringLiteral("TIntegerField");
    case ftWord: return QStringLiteral("TWordField");
    case ftLargeint: return QStringLiteral("TLargeintField");
    case ftBoolean: return QStringLiteral("TBooleanField");
    case ftFloat: return QStringLiteral("TFloatField");
    case ftCurrency: return QStringLiteral("TCurrencyField");
    case ftBCD: return QStringLiteral("TBCDField");
    case ftDate: return QStringLiteral("TDateField");
    case ftTime: return QStringLiteral("TTimeField");
    case ftDateTime: return QStringLiteral("TDateTimeField");
    case ftMemo: return QStringLiteral("TMemoField");
    case ftBlob: return QStringLiteral("TBlobField");
    case ftGraphic: return QStringLiteral("TGraphicField");
    // Unknown leaves the switch for the plain base name, as does a type not listed above.
    case ftUnknown: break;
    }
    return QStringLiteral("TField");
}

} // namespace dbvalue
