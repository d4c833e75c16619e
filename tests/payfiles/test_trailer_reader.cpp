// The tests' trailer reader finds what a wrong file gets wrong: each case spoils the
// Banco do Brasil golden file in one way and names the disagreement it must report.
#include "maprow.h"
#include "trailer_reader.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {
const TrailerReader::Leiaute kBrasil{
    .Soma = {24, 18}, .Valores = {{"A", {120, 15}}, {"J", {153, 15}}, {"O", {108, 15}}, {"N", {96, 15}}}};

QList<QByteArray> Golden()
{
    QList<QByteArray> lines = GoldenBytes("brasil240.rem").split('\n');
    lines.removeLast();
    return lines; // each still ends with its CR
}
QByteArray Join(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + '\n';
    return out;
}
void Put(QByteArray &line, int start, const char *text)
{
    line.replace(start - 1, qsizetype(qstrlen(text)), text);
}
} // namespace

TEST(TrailerReader, TheGoldenFileHolds)
{
    const TrailerReader::Leitura r = TrailerReader::Le(Join(Golden()), kBrasil);
    EXPECT_TRUE(r.Falhas.isEmpty()) << r.Falhas.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.Lotes.size(), 7u);
    EXPECT_EQ(r.Lotes[0].Segmentos, (QStringList{"A", "B"}));
    EXPECT_EQ(r.Lotes[5].Segmentos, (QStringList{"J", "J52"}));
    EXPECT_EQ(r.Linhas, 32);
}

TEST(TrailerReader, ReportsWhatASpoiledFileGetsWrong)
{
    struct Caso {
        const char *nome;
        void (*estraga)(QList<QByteArray> &);
        const char *falha;
    };
    const Caso casos[] = {
        {"a detail's amount one cent more", [](QList<QByteArray> &l) { Put(l[2], 134, "1"); },
         "line 5: lote 1: the trailer sums"},
        {"the J-52 read as a J would add its positions", [](QList<QByteArray> &l) { Put(l[25], 18, "53"); },
         "the amount of segment J is not a number"},
        {"a detail record lost", [](QList<QByteArray> &l) { l.removeAt(3); },
         "lote 1: the trailer counts 4 records, the lote has 3"},
        {"a lote trailer lost", [](QList<QByteArray> &l) { l.removeAt(4); }, "a lote header inside lote 1"},
        {"the file trailer's record count", [](QList<QByteArray> &l) { Put(l[31], 24, "000031"); },
         "the file trailer counts 31 records, the file has 32"},
        {"the file trailer's lote count", [](QList<QByteArray> &l) { Put(l[31], 18, "000006"); },
         "the file trailer counts 6 lotes, the file has 7"},
        {"no file trailer", [](QList<QByteArray> &l) { l.removeLast(); }, "the file has no trailer"},
        {"a line one character short", [](QList<QByteArray> &l) { l[6].remove(200, 1); }, "line 7: 239 characters"},
        {"a line end without CR", [](QList<QByteArray> &l) { l[9].chop(1); }, "line 10: no CR before the LF"},
        {"lotes out of order", [](QList<QByteArray> &l) { Put(l[5], 4, "0003"); },
         "line 6: lote numbered 3 where 2 was due"},
    };
    for (const Caso &c : casos) {
        QList<QByteArray> lines = Golden();
        c.estraga(lines);
        const TrailerReader::Leitura r = TrailerReader::Le(Join(lines), kBrasil);
        const QString all = r.Falhas.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QLatin1String(c.falha))) << c.nome << ": " << all.toStdString();
    }
}
