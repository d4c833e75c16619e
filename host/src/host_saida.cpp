/*
 * Terminal input and output for the commands, plus the parsing of typed numbers and lookups in a
 * bank table the caller passes in. Text is converted to the local 8-bit encoding on its way out
 * and back from it when read. The question reader and the error writer flush standard output
 * first, so earlier lines appear before them.
 */
#include "host_saida.h"
#include "platform/data/formatsettings.h"
#include <QStringList>
#include <algorithm>
#include <cstdio>

void ImprimeLinha(const QString &s)
{
    // Control characters read from files are shown, never obeyed: a NUL would end the
    // line early, an escape would drive the terminal.
    QString t = s;
    // Adding 0x2400 lands on the Unicode control pictures: escape, 0x1B, becomes U+241B.
    for (QChar &c : t)
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
            c = QChar(0x2400 + c.unicode());
    const QByteArray b = t.toLocal8Bit();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fputc('\n', stdout);
}

void ErroComando(const char *comando, const QString &texto)
{
    std::fflush(stdout);
    std::fprintf(stderr, "korva-host %s: %s\n", comando, texto.toLocal8Bit().constData());
}

QString ValorEmReais(double valor)
{
    return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), valor);
}

QStringList Tabela(const QStringList &titulos, const QList<QStringList> &linhas, const QList<bool> &direita)
{
    QList<qsizetype> largura;
    for (const QString &t : titulos)
        largura << t.size();
    // Cells beyond the headings have no column, so they are ignored here and in monta; a short row
    // gets blank cells.
    for (const QStringList &l : linhas)
        for (qsizetype i = 0; i < l.size() && i < largura.size(); ++i)
            largura[i] = std::max(largura[i], l[i].size());
    const auto monta = [&](const QStringList &l) {
        QStringList c;
        for (qsizetype i = 0; i < largura.size(); ++i) {
            const QString v = l.value(i);
            c << (direita.value(i) ? v.rightJustified(largura[i]) : v.leftJustified(largura[i]));
        }
        QString t = c.join(QStringLiteral("  "));
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    QStringList saida{monta(titulos)};
    for (const QStringList &l : linhas)
        saida << monta(l);
    return saida;
}

QString LeLinhaTerminal()
{
    std::fflush(stdout);
    QByteArray linha;
    char bloco[256];
    // At most 255 bytes arrive per call, so a longer line is gathered until its newline or the
    // input's end.
    while (std::fgets(bloco, sizeof bloco, stdin)) {
        linha += bloco;
        if (linha.endsWith('\n'))
            break;
    }
    return QString::fromLocal8Bit(linha).trimmed();
}

std::optional<qint64> NumeroInteiro(const QString &Texto, qint64 Maximo)
{
    const QString t = Texto.trimmed();
    // Eighteen digits stay below the qint64 limit of about 9.2e18, so the conversion cannot
    // overflow; leading zeros count too.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n < 1 || n > Maximo)
        return std::nullopt;
    return n;
}

// The pointer leads into the caller's table and lives no longer than it; of two equal names the
// first wins.
const BancoExportacao *ProcuraBanco(std::span<const BancoExportacao> bancos, const QString &banco)
{
    for (const BancoExportacao &b : bancos)
        if (banco.compare(QLatin1String(b.nome), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

QString NomesBancos(std::span<const BancoExportacao> bancos, const char *sep)
{
    QStringList nomes;
    for (const BancoExportacao &b : bancos)
        nomes << QString::fromLatin1(b.nome);
    return nomes.join(QLatin1String(sep));
}

const char *ProcuraExportacao(std::span<const BancoExportacao> bancos, const QString &banco)
{
    const BancoExportacao *b = ProcuraBanco(bancos, banco);
    return b ? b->exportacao : nullptr;
}
