#pragma once
// A return window in memory for the readers' line tests, and a way to write CNAB 240
// lines by their positions.
#include "returns/retornocnab240.h"
#include "returns/retornolayoutbanco.h"
#include <QSet>
#include <QMap>
#include <algorithm>
#include <initializer_list>
#include <utility>

// A line of blanks with the texts placed at their 1-based positions.
inline QString LinhaDe(int tamanho, std::initializer_list<std::pair<int, const char *>> campos)
{
    QString l(tamanho, u' ');
    for (const auto &[pos, texto] : campos) {
        const QString t = QString::fromUtf8(texto);
        l.replace(pos - 1, t.size(), t);
    }
    return l;
}
inline QString Linha240(std::initializer_list<std::pair<int, const char *>> campos)
{
    return LinhaDe(240, campos);
}

struct TJanelaMemoria : TDestinoRetorno {
    QString Caminho;
    QList<TLinhaRetorno> Linhas;
    QString Label8 = LegendaAgendamento; // the design caption
    int Agendamento = -1;
    bool Processa = false;
    QStringList Avisos;
    QList<qint64> Consultas; // keys looked up, in order
    QStringList Sqls;
    int Limpezas = 0;
    // sequencial -> (title, payment-method record); settled items are left out
    QMap<qint64, std::pair<qint64, qint64>> Itens;
    QSet<qint64> Transferencias; // open transfer items
    QList<qint64> ConsultasTransferencia;
    // Conferences: the numbers whose records fit their transfer, and those that fit their
    // title item; each one asked, as "T" or "D", the number and its bound values.
    QSet<qint64> TransferenciasConferidas, TitulosConferidos;
    QStringList Conferencias;
    QMap<QString, qint64> Rastreios;               // tracking code -> payment method
    QMap<qint64, QList<qint64>> ItensDaModalidade; // payment method -> its items, settled ones too

    QString CaminhoArquivo() override { return Caminho; }
    void LimparRetorno() override
    {
        Linhas.clear();
        ++Limpezas;
    }
    void DefinirLegenda(const QString &t) override { Label8 = t; }
    void DefinirAgendamento(int v) override { Agendamento = v; }
    void HabilitarProcessa(bool h) override { Processa = h; }
    void Aviso(const QString &t) override { Avisos << t; }
    bool LocalizarItem(const QString &sql, qint64 s, TItem &item) override
    {
        Sqls << sql;
        Consultas << s;
        auto it = Itens.constFind(s);
        if (it == Itens.constEnd())
            return false;
        item.SequencialTituloPagar = it->first;
        item.IdTituloPagarModalidade = it->second;
        return true;
    }
    bool LocalizarTransferencia(const QString &sql, qint64 id) override
    {
        Sqls << sql;
        ConsultasTransferencia << id;
        return Transferencias.contains(id);
    }
    bool Existe(const QString &sql, qint64 s, const TValoresConsulta &valores) override
    {
        const bool transferencia = sql.contains(QLatin1String("item_pagamento_transferencia"));
        QStringList c{transferencia ? QStringLiteral("T") : QStringLiteral("D"), QString::number(s)};
        for (const auto &[nome, valor] : valores)
            c << nome + u'=' + valor.toString();
        Conferencias << c.join(u' ');
        return transferencia ? TransferenciasConferidas.contains(s) : TitulosConferidos.contains(s);
    }
    bool LocalizarRastreamento(const QString &sql, const QString &sqlItem, const QString &codigo,
                               TRastreado &achado) override
    {
        Sqls << sql;
        const auto it = Rastreios.constFind(codigo);
        if (it == Rastreios.constEnd())
            return false;
        achado.IdTituloPagarModalidade = *it;
        achado.SequencialItem = QVariant();
        const QList<qint64> itens = ItensDaModalidade.value(*it);
        if (itens.isEmpty())
            return true;
        for (qint64 i : itens) {
            TItem item;
            if (LocalizarItem(sqlItem, i, item)) {
                achado.SequencialItem = i;
                return true;
            }
        }
        return false;
    }
    int AgendamentoAtual() const override { return Agendamento; }
    void AdicionarLinha(const TLinhaRetorno &l) override { Linhas << l; }
    void PrimeiraLinha() override {}

    void Ler(const TDescricaoRetorno &d, const QStringList &linhas)
    {
        LerDetalhesCNAB240(d, TArquivoRetorno::DeBytes(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"), *this);
    }
    void Ler(const TDescricaoLayoutBanco &d, const QStringList &linhas)
    {
        LerDetalhesLayoutBanco(d, TArquivoRetorno::DeBytes(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"),
                               *this);
    }
};

// The touched columns of a row as "NAME=value" in the window's order (untouched
// columns are left out, emptied ones show as "NAME="), for column-by-column checks.
inline QString Descreve(const TLinhaRetorno &l)
{
    QStringList partes;
    for (int c = 0; c < crQuantidade; ++c)
        if (l.Touched(TColunaRetorno(c)))
            partes << QString::fromLatin1(ColunasRetorno()[size_t(c)].Nome) + u'=' + l.AsString(TColunaRetorno(c));
    return partes.join(u' ');
}

// FEBRABAN records, with the values that the tests vary.
inline QString HeaderArquivo(const char *banco, const char *remessaRetorno = "2")
{
    return Linha240({{1, banco},
                     {4, "0000"},
                     {8, "0"},
                     {18, "2"},
                     {19, "12345678000199"},
                     {73, "EMPRESA DEMONSTRACAO LTDA"},
                     {143, remessaRetorno},
                     {144, "20012027"},
                     {164, "089"}});
}
inline QString HeaderLote(const char *banco, const char *forma)
{
    return Linha240({{1, banco}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, "20"}, {12, forma}, {14, "045"}});
}
inline QString TrailerLote(const char *banco)
{
    return Linha240({{1, banco}, {4, "0001"}, {8, "5"}});
}
inline QString TrailerArquivo(const char *banco)
{
    return Linha240({{1, banco}, {4, "9999"}, {8, "9"}});
}

inline QString SegmentoA(const char *banco, const char *item, const char *codigos, const char *dataReal = "16012027",
                         const char *valorReal = "000000000012300")
{
    return Linha240({{1, banco},      {4, "0001"},
                     {8, "3"},        {9, "00001"},
                     {14, "A"},       {15, "0"},
                     {16, "00"},      {18, "018"},
                     {21, "237"},     {24, "01234"},
                     {29, "5"},       {30, "000000056789"},
                     {42, "X"},       {44, "FORNECEDOR DE PECAS E SERVICOS"},
                     {74, item},      {94, "15012027"},
                     {102, "BRL"},    {120, "000000000012345"},
                     {155, dataReal}, {163, valorReal},
                     {231, codigos}});
}
inline QString SegmentoJ(const char *banco, const char *item, const char *codigos, const char *movimento = "0",
                         const char *barras = "23791123400000450001234")
{
    return Linha240({{1, banco},
                     {4, "0001"},
                     {8, "3"},
                     {9, "00002"},
                     {14, "J"},
                     {15, movimento},
                     {16, "00"},
                     {18, barras},
                     {62, "CEDENTE BOLETO INDUSTRIA SA"},
                     {92, "10022027"},
                     {100, "000000000004500"},
                     {145, "09022027"},
                     {153, "000000000004490"},
                     {183, item},
                     {231, codigos}});
}
// A J-52 with an item number and an amount where a J has them, so that a reader that
// takes it up as a J gives a row.
inline QString SegmentoJ52(const char *banco, const char *item)
{
    return Linha240({{1, banco},
                     {4, "0001"},
                     {8, "3"},
                     {9, "00003"},
                     {14, "J"},
                     {15, " "},
                     {16, "00"},
                     {18, "52"},
                     {21, "12345678000199"},
                     {36, "EMPRESA DEMONSTRACAO LTDA"},
                     {100, "000000000004500"},
                     {153, "000000000004490"},
                     {183, item}});
}
inline QString SegmentoO(const char *banco, const char *barras, const char *item, const char *codigos)
{
    return Linha240({{1, banco},
                     {4, "0001"},
                     {8, "3"},
                     {9, "00004"},
                     {14, "O"},
                     {15, "0"},
                     {16, "00"},
                     {18, barras},
                     {62, "COMPANHIA DE AGUA E ESGOTO"},
                     {92, "20022027"},
                     {100, "19022027"},
                     {108, "000000000009870"},
                     {123, item},
                     {231, codigos}});
}
inline QString SegmentoN(const char *banco, const char *item, const char *codigos, const char *data = "25022027")
{
    return Linha240({{1, banco},
                     {4, "0001"},
                     {8, "3"},
                     {9, "00005"},
                     {14, "N"},
                     {15, "0"},
                     {16, "00"},
                     {18, item},
                     {58, "EMPRESA DEMONSTRACAO LTDA"},
                     {88, data},
                     {96, "000000000150000"},
                     {231, codigos}});
}

// A return's lines as the bank writes them, from lines a test wrote with the framing left
// blank: the CNAB 240 trailers count their lote's and the file's records, a PAGFOR 500 or
// Safra 400 record carries its number and PAGFOR's trailer the file's records, and
// Unibanco's trailer its details. A field the test filled is left as it stands.
inline QStringList ContadoComoOBanco(QStringList linhas)
{
    if (linhas.isEmpty())
        return linhas;
    const auto poe = [](QString &l, int pos, int n, qsizetype valor) {
        if (l.size() >= pos - 1 + n && l.mid(pos - 1, n).trimmed().isEmpty())
            l.replace(pos - 1, n, QString::number(valor).rightJustified(n, u'0'));
    };
    const QString &h = linhas.first();
    const auto registros = [&] {
        return std::count_if(linhas.begin(), linhas.end(), [](const QString &l) { return !l.trimmed().isEmpty(); });
    };
    if (h.size() == 240 && h.mid(7, 1) == u"0") {
        qsizetype lote = 0, lotes = 0;
        for (QString &l : linhas) {
            if (l.trimmed().isEmpty())
                continue;
            const QChar tipo = l.size() > 7 ? l[7] : u' ';
            if (tipo == u'1') {
                lote = 1;
                ++lotes;
            } else if (tipo == u'5') {
                poe(l, 18, 6, ++lote);
            } else if (tipo == u'9') {
                poe(l, 18, 6, lotes);
                poe(l, 24, 6, registros());
            } else {
                ++lote;
            }
        }
    } else if ((h.size() == 500 && h.startsWith(u'0') && !h.startsWith(QLatin1String("02RETORNO"))) ||
               h.size() == 400) {
        const int sequencia = h.size() == 500 ? 495 : 395;
        qsizetype n = 0;
        for (QString &l : linhas) {
            if (l.trimmed().isEmpty())
                continue;
            poe(l, sequencia, 6, ++n);
            if (h.size() == 500 && n > 1 && l.startsWith(u'9'))
                poe(l, 2, 6, registros());
        }
    } else if (h.startsWith(QLatin1String("02RETORNO"))) {
        for (QString &l : linhas)
            if (&l != &linhas.first() && l.startsWith(u'9'))
                poe(l, 2, 6, registros() - 2);
    }
    return linhas;
}
