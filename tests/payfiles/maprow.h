#pragma once
// A row of named values for the record tests: what a query's current row gives.
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "platform/exceptions.h"
#include <QFile>
#include <gtest/gtest.h>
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
    // Columns of the query that this row leaves null.
    MapRow &Nulls(std::initializer_list<const char *> columns)
    {
        for (const char *c : columns)
            if (!values_.contains(QString::fromLatin1(c)))
                values_.insert(QString::fromLatin1(c), QVariant());
        return *this;
    }
    // The amount columns of a payment row null: nothing added or deducted.
    MapRow &NoAmounts()
    {
        return Nulls({"DESPESAS", "MULTA", "VALOR_MORA", "MORA_DIARIA", "ABATIMENTO", "DESCONTO", "DESCONTO_DIARIO",
                      "DIAS_ATRASO", "TIPO_DESCONTO", "DATA_DESCONTO1", "DATA_VENCIMENTO_ORIGINAL"});
    }
    // A column the row lacks fails as the query's own row does.
    QVariant Get(const char *c) const
    {
        auto it = values_.constFind(QString::fromLatin1(c));
        if (it == values_.constEnd())
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(QString::fromLatin1(c)));
        return *it;
    }
    QString Text(const char *c) const override
    {
        const QVariant v = Get(c);
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        return v.toString();
    }
    double Number(const char *c) const override { return Get(c).toDouble(); }
    double Date(const char *c) const override
    {
        const QVariant v = Get(c);
        if (v.typeId() == QMetaType::QDate)
            return DateTimeValue(v.toDate().startOfDay());
        return DateTimeValue(v.toDateTime());
    }
    bool IsNull(const char *c) const override { return Get(c).isNull(); }

private:
    QHash<QString, QVariant> values_;
};

// The bytes of a golden file of tests/payfiles/data (empty, with a failure, when missing).
inline QByteArray GoldenBytes(const char *name)
{
    QFile f(QStringLiteral(KORVA_TEST_DATA_DIR "/payfiles/data/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden file " << name;
    return f.readAll();
}

// The lines of a golden file of tests/payfiles/data (Windows-1252, CRLF after each).
inline QStringList GoldenLines(const char *name)
{
    QStringList lines;
    for (const QByteArray &l : GoldenBytes(name).split('\n'))
        if (!l.isEmpty())
            lines << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
    return lines;
}

// Line by line against the golden lines; a difference names its line and first position.
inline void ExpectSameLines(const QStringList &got, const QStringList &want)
{
    EXPECT_EQ(got.size(), want.size()) << "lines";
    for (int i = 0; i < qMin(got.size(), want.size()); ++i) {
        EXPECT_EQ(got[i].size(), want[i].size()) << "line " << i + 1;
        for (int p = 0; p < qMin(got[i].size(), want[i].size()); ++p)
            if (got[i][p] != want[i][p]) {
                ADD_FAILURE() << "line " << i + 1 << " position " << p + 1 << ": got \""
                              << got[i].mid(p, 24).toStdString() << "\", expected \""
                              << want[i].mid(p, 24).toStdString() << "\"";
                break;
            }
    }
}

// A written file byte for byte against its golden file, differences shown by line and position.
inline void ExpectSameFile(const QByteArray &got, const char *golden)
{
    const QByteArray want = GoldenBytes(golden);
    EXPECT_TRUE(got == want) << "the file differs from " << golden;
    if (got != want) {
        QStringList g, w;
        for (const QByteArray &l : got.split('\n'))
            g << QString::fromLatin1(l);
        for (const QByteArray &l : want.split('\n'))
            w << QString::fromLatin1(l);
        ExpectSameLines(g, w);
    }
}
