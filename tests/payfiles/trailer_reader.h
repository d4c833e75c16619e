#pragma once
// An independent reader of a written CNAB 240 file for the tests: it knows nothing of
// the generators' tables and reads the file by literal positions. For every lote it
// counts the lote's own lines and adds up the amounts its detail records carry, then
// holds them against the lote trailer; it holds the file trailer's lote and record
// counts against the file itself.
//
// A test says where a bank's file keeps its amounts (the lote trailer's sum field, and
// the amount field of each segment that adds to it, each maybe for one form of payment
// only); a segment not named adds nothing.
//
//     TrailerReader::Leiaute bb{.Soma = {24, 18}, .Valores = {{"A", {120, 15}}, {"J", {153, 15}}}};
//     ExpectTrailersHold(TrailerReader::Le(bytes, bb));
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TrailerReader {

struct Campo {
    int Inicio = 0; // 1-based
    int Largura = 0;
};
struct ValorSegmento {
    std::string Segmento; // position 014; "J52" for a J whose positions 018-019 are "52"
    Campo Valor;
    std::string Forma{}; // only in lotes of this form of payment (012-013 of their header); empty: in all
};
// A lote trailer whose sum lies elsewhere for one form of payment.
struct SomaDaForma {
    std::string Forma;
    Campo Soma;
};
struct Leiaute {
    Campo Soma{24, 18}; // the lote trailer's sum of amounts, in cents
    std::vector<ValorSegmento> Valores;
    std::vector<SomaDaForma> SomasDaForma{};
    // A J record with "52" at 018-019 is the optional J-52, not a J.
    bool ReconheceJ52 = true;
    Campo QtdeRegistrosLote{18, 6};
    Campo QtdeLotes{18, 6};            // file trailer
    Campo QtdeRegistrosArquivo{24, 6}; // file trailer
};

struct Lote {
    int Numero = 0;       // positions 004-007 of its header
    int Linhas = 0;       // header, details and trailer as found in the file
    int Detalhes = 0;     // records of type 3
    qint64 Soma = 0;      // the amounts of its detail records, in cents
    qint64 Registros = 0; // what its trailer says it holds
    qint64 SomaTrailer = 0;
    QStringList Segmentos; // the segment of every detail, in order ("A", "B", "J52", ...)
};

struct Leitura {
    QStringList Falhas; // every disagreement found, in file order
    std::vector<Lote> Lotes;
    int Linhas = 0;
    qint64 LotesNoTrailer = -1;
    qint64 RegistrosNoTrailer = -1;
};

inline QByteArray Trecho(const QByteArray &linha, Campo c)
{
    return linha.mid(c.Inicio - 1, c.Largura);
}

// The digits of a field as a number; -1 when the field holds anything else.
inline qint64 Numero(const QByteArray &campo)
{
    if (campo.isEmpty())
        return -1;
    qint64 n = 0;
    for (char ch : campo) {
        if (ch < '0' || ch > '9')
            return -1;
        n = n * 10 + (ch - '0');
    }
    return n;
}

// The file's bytes: every record ends with CR LF, the last included.
inline Leitura Le(const QByteArray &arquivo, const Leiaute &l)
{
    Leitura r;
    auto falha = [&r](int linha, const QString &texto) {
        r.Falhas << QStringLiteral("line %1: %2").arg(linha).arg(texto);
    };
    QList<QByteArray> linhas = arquivo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    else
        r.Falhas << QStringLiteral("the file does not end with a line end");
    r.Linhas = int(linhas.size());
    Lote *aberto = nullptr;
    int loteAberto = -1;
    std::string forma; // of the open lote
    for (int i = 0; i < linhas.size(); ++i) {
        QByteArray &linha = linhas[i];
        const int n = i + 1;
        if (!linha.endsWith('\r'))
            falha(n, QStringLiteral("no CR before the LF"));
        else
            linha.chop(1);
        if (linha.size() != 240)
            falha(n, QStringLiteral("%1 characters").arg(linha.size()));
        const char tipo = linha.size() >= 8 ? linha.at(7) : '?';
        const qint64 numeroLote = Numero(linha.mid(3, 4));
        if (i == 0 && tipo != '0')
            falha(n, QStringLiteral("the first record is not a file header"));
        switch (tipo) {
        case '0':
            if (i != 0)
                falha(n, QStringLiteral("a file header after the first line"));
            break;
        case '1':
            if (aberto)
                falha(n, QStringLiteral("a lote header inside lote %1").arg(aberto->Numero));
            r.Lotes.push_back(Lote{});
            aberto = &r.Lotes.back();
            loteAberto = i;
            aberto->Numero = int(numeroLote);
            forma = linha.mid(11, 2).toStdString();
            if (numeroLote != qint64(r.Lotes.size()))
                falha(n, QStringLiteral("lote numbered %1 where %2 was due").arg(numeroLote).arg(r.Lotes.size()));
            break;
        case '3': {
            if (!aberto) {
                falha(n, QStringLiteral("a detail record outside any lote"));
                break;
            }
            if (numeroLote != aberto->Numero)
                falha(n, QStringLiteral("a detail of lote %1 inside lote %2").arg(numeroLote).arg(aberto->Numero));
            ++aberto->Detalhes;
            std::string segmento(1, linha.size() >= 14 ? linha.at(13) : '?');
            if (l.ReconheceJ52 && segmento == "J" && linha.mid(17, 2) == "52")
                segmento = "J52";
            aberto->Segmentos << QString::fromStdString(segmento);
            for (const ValorSegmento &v : l.Valores) {
                if (v.Segmento != segmento || (!v.Forma.empty() && v.Forma != forma))
                    continue;
                const qint64 valor = Numero(Trecho(linha, v.Valor));
                if (valor < 0)
                    falha(n, QStringLiteral("the amount of segment %1 is not a number").arg(segmento.c_str()));
                else
                    aberto->Soma += valor;
            }
            break;
        }
        case '5': {
            if (!aberto) {
                falha(n, QStringLiteral("a lote trailer outside any lote"));
                break;
            }
            if (numeroLote != aberto->Numero)
                falha(n, QStringLiteral("the trailer of lote %1 closes lote %2").arg(numeroLote).arg(aberto->Numero));
            aberto->Linhas = i - loteAberto + 1;
            aberto->Registros = Numero(Trecho(linha, l.QtdeRegistrosLote));
            Campo soma = l.Soma;
            for (const SomaDaForma &f : l.SomasDaForma)
                if (f.Forma == forma)
                    soma = f.Soma;
            aberto->SomaTrailer = Numero(Trecho(linha, soma));
            if (aberto->Registros != aberto->Linhas)
                falha(n,
                      QStringLiteral("lote %1: the trailer counts %2 records, the lote has %3")
                          .arg(aberto->Numero)
                          .arg(aberto->Registros)
                          .arg(aberto->Linhas));
            if (aberto->SomaTrailer != aberto->Soma)
                falha(n,
                      QStringLiteral("lote %1: the trailer sums %2 cents, its details %3")
                          .arg(aberto->Numero)
                          .arg(aberto->SomaTrailer)
                          .arg(aberto->Soma));
            aberto = nullptr;
            break;
        }
        case '9':
            if (aberto)
                falha(n, QStringLiteral("the file trailer inside lote %1").arg(aberto->Numero));
            if (i != linhas.size() - 1)
                falha(n, QStringLiteral("the file trailer is not the last line"));
            r.LotesNoTrailer = Numero(Trecho(linha, l.QtdeLotes));
            r.RegistrosNoTrailer = Numero(Trecho(linha, l.QtdeRegistrosArquivo));
            if (r.LotesNoTrailer != qint64(r.Lotes.size()))
                falha(n,
                      QStringLiteral("the file trailer counts %1 lotes, the file has %2")
                          .arg(r.LotesNoTrailer)
                          .arg(r.Lotes.size()));
            if (r.RegistrosNoTrailer != r.Linhas)
                falha(n,
                      QStringLiteral("the file trailer counts %1 records, the file has %2")
                          .arg(r.RegistrosNoTrailer)
                          .arg(r.Linhas));
            break;
        default: falha(n, QStringLiteral("record type '%1'").arg(QChar::fromLatin1(tipo)));
        }
    }
    if (aberto)
        r.Falhas << QStringLiteral("lote %1 has no trailer").arg(aberto->Numero);
    if (r.LotesNoTrailer < 0)
        r.Falhas << QStringLiteral("the file has no trailer");
    return r;
}

} // namespace TrailerReader

// Every trailer of the file agrees with what the file holds.
inline void ExpectTrailersHold(const TrailerReader::Leitura &r)
{
    for (const QString &f : r.Falhas)
        ADD_FAILURE() << f.toStdString();
}
