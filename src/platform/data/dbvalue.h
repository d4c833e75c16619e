#pragma once
// Conversions between field values and the types their users ask for, shared by
// fields and parameters. Storage forms (as the connection delivers them): null
// QVariant, QString, qint64, double, QDateTime, QByteArray, bool.
#include "sqlconnection.h"
#include <QDateTime>
#include <QVariant>

namespace dbvalue {

bool IsTextType(TFieldType t);
bool IsIntegerType(TFieldType t);
bool IsFloatType(TFieldType t);
bool IsDateType(TFieldType t);
bool IsBlobType(TFieldType t); // ftBlob, ftGraphic (ftMemo is text)

// The field type a value of this kind gets when no type was given.
TFieldType TypeOf(const QVariant &v);

// Converts to the storage form of the type; EConvertError when the value cannot be.
// An empty text given to a non-text type is null.
QVariant Coerce(const QVariant &v, TFieldType type);

QString ToString(const QVariant &v, TFieldType type); // null gives ""
qint64 ToInt(const QVariant &v);                      // null gives 0
double ToFloat(const QVariant &v);                    // null gives 0
QDateTime ToDateTime(const QVariant &v);              // null gives an invalid date
bool ToBool(const QVariant &v);                       // null gives false
QByteArray ToBytes(const QVariant &v);

// A date and time as the database keeps it: wall-clock, no zone (held as UTC, so no
// daylight-saving gap can move a midnight and no zone look-up is paid per value).
QDateTime MakeDateTime(const QDate &date, const QTime &time = QTime(0, 0));
// Dates as the database keeps them: days since 1899-12-30, the time a fraction of the day.
double DaysFromDateTime(const QDateTime &dt);
QDateTime DateTimeFromDays(double days);
// The day a day number falls on (its date part), without making the date and time.
QDate DateFromDays(double days);
constexpr qint64 kEpochJdn = 2415019; // 1899-12-30
// The same for a whole day number, as the column store keeps most dates.
inline QDate DateFromDay(qint64 day)
{
    if (day > -3000000 && day < 3000000) [[likely]]
        return QDate::fromJulianDay(day + kEpochJdn);
    return DateFromDays(double(day));
}

// Equality as the data layer sees it (numbers by value, dates by their wall clock, text exact).
bool Same(const QVariant &a, const QVariant &b);

// VCL-style class name of a field of this type ("TStringField", "TDateTimeField", ...).
QString FieldClassName(TFieldType t);

} // namespace dbvalue
