#pragma once
// The workstation's number and date formats and the conversions that follow them.
// Field texts (AsString, DisplayText) and text-to-value conversions use these; the
// library sets ShortDateFormat at start-up.
#include <QDateTime>
#include <QString>

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy"); // d, m, y as the system writes them
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");    // n is minutes
};

// The process-wide settings (one workstation, one UI thread).
TFormatSettings &FormatSettings();

// Formats in the system's notation ("dd/mm/yyyy hh:nn:ss") to Qt's ("dd/MM/yyyy hh:mm:ss").
QString QtDateTimeFormat(const QString &format);

QString FloatToStr(double value);
// Number format with '0' and '#' digits, ',' for grouping, '.' for the decimal point,
// up to three sections "positive;negative;zero" (",0.00", "##,###,##0.00", ",0.00;-,0.00").
QString FormatFloat(const QString &format, double value);
// The same with given separators (printed forms keep Brazil's whatever the workstation).
QString FormatFloat(const QString &format, double value, const TFormatSettings &settings);
QString DateToStr(const QDateTime &value);
QString TimeToStr(const QDateTime &value);
// Date, and the time after a blank when it is not midnight.
QString DateTimeToStr(const QDateTime &value);

// Conversions of typed text; bad text raises EConvertError with the text in the message.
qint64 StrToInt64(const QString &text);
double StrToFloat(const QString &text);
bool TryStrToFloat(const QString &text, double &value);
// A number typed as it is shown ("2.500,00"): the thousands separators dropped where they
// group whole thousands; any other text comes back as it was (and converts, or is refused,
// as typed).
QString StripThousandSeparators(const QString &text);
// Whether a number format is digits, grouping and decimals alone (",0.00", "##,##0.00"):
// its text converts back once its thousands separators are dropped.
bool IsPlainNumberFormat(const QString &format);
QDateTime StrToDateTime(const QString &text);
bool TryStrToDateTime(const QString &text, QDateTime &value);
