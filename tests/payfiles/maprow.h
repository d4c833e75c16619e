#pragma once
// A row of named values for the record tests: what a query's current row gives.
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include <QFile>
#include <QHash>
#include <QVariant>

class MapRow : public RowSource {
public:
    MapRow() = default;
    MapRow(std::initializer_list<std::pair<const char *, QVariant>> values)
    {
        for (const auto &[k, v] : values)
            values_.insert(QString::fromLatin1(k), v);
    }
    MapRow &Set(const char *k, const QVariant &v)
    {
        values_.insert(QString::fromLatin1(k), v);
        return *this;
    }
    QString Text(const char *c) const override
    {
        const QVariant v = values_.value(QString::fromLatin1(c));
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        return v.toString();
    }
    double Number(const char *c) const override { return values_.value(QString::fromLatin1(c)).toDouble(); }
    double Date(const char *c) const override
    {
        const QVariant v = values_.value(QString::fromLatin1(c));
        if (v.typeId() == QMetaType::QDate)
            return DateTimeValue(v.toDate().startOfDay());
        return DateTimeValue(v.toDateTime());
    }
    bool IsNull(const char *c) const override { return values_.value(QString::fromLatin1(c)).isNull(); }

private:
    QHash<QString, QVariant> values_;
};

// The lines of a golden file of tests/payfiles/data (Windows-1252, CRLF after each).
inline QStringList GoldenLines(const char *name)
{
    QFile f(QStringLiteral(KORVA_TEST_DATA_DIR "/payfiles/data/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    QStringList lines;
    for (const QByteArray &l : all.split('\n'))
        if (!l.isEmpty())
            lines << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
    return lines;
}
