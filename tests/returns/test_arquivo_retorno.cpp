// Return files as text: line ends, the code page, and the run's first steps on a file.
#include "fixture/qt_printers.h"
#include "platform/exceptions.h"
#include "retornomemoria.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QStringList Linhas(const QByteArray &bytes)
{
    const TArquivoRetorno a = TArquivoRetorno::DeBytes(bytes);
    QStringList r;
    for (int i = 0; i < a.QuantidadeLinhas(); ++i)
        r << a.Linha(i).toString();
    return r;
}

// Lines that fill the first block the file is read in (64 KiB), the CR of the last one
// its last byte and the LF the next block's first; their texts are added to Linhas.
QByteArray AteOFimDoBloco(QStringList &Linhas)
{
    constexpr qsizetype bloco = 1 << 16;
    QByteArray b;
    while (b.size() + 240 < bloco - 16) {
        b += QByteArray(238, 'y') + "\r\n";
        Linhas << QString(238, u'y');
    }
    const qsizetype resto = bloco - 1 - b.size();
    b += QByteArray(resto, 'y') + "\r\n";
    Linhas << QString(resto, u'y');
    return b;
}
} // namespace

TEST(ArquivoRetorno, LineEnds)
{
    struct Caso {
        QByteArray bytes;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"", {}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\nB\n", {"A", "B"}},
        {"A\r\nB", {"A", "B"}}, // a last line without its end is a line
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"A\r\nB\r\n\x1A", {"A", "B"}}, // DOS end-of-file mark
        {"A\r\n\x1A"
         "B\r\n",
         {"A"}},
        {"A\rB\r", {"A", "B"}}, // carriage returns alone
        {"A\rB", {"A", "B"}},
        {"A\r\rB\r\n", {"A", "", "B"}},
        {"A\n\rB", {"A", "", "B"}},
        {"\xEF\xBB\xBF"
         "A\r\nB\r\n",
         {"A", "B"}}, // a UTF-8 byte-order mark is no part of the first line
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB", {"ï»"}}, // bytes of the code page, as any others
        {"A\r\n\xEF\xBB\xBF"
         "B",
         {"A", "ï»¿B"}}, // only at the start
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Linhas(c.bytes), c.linhas) << c.bytes.toStdString();
}

TEST(ArquivoRetorno, EveryLineEndFoundWhereverItStandsInTheLine)
{
    // Lines of every length up to a few vectors of bytes, each end of line after each of
    // them, and the end-of-file mark after the last one.
    for (const QByteArray &fim : {QByteArray("\n"), QByteArray("\r"), QByteArray("\r\n")}) {
        QByteArray bytes;
        QStringList esperadas;
        for (int n = 0; n <= 70; ++n) {
            const QByteArray linha = QByteArray::number(n).rightJustified(n, '.', true);
            bytes += linha + fim;
            esperadas << QString::fromLatin1(linha);
        }
        SCOPED_TRACE(fim.toHex().toStdString());
        EXPECT_EQ(Linhas(bytes), esperadas);
        for (int n = 0; n <= 40; ++n) {
            const QByteArray linha(n, 'z');
            // Nothing before the mark is no line.
            const QStringList antes = n ? esperadas + QStringList{QString::fromLatin1(linha)} : esperadas;
            EXPECT_EQ(Linhas(bytes + linha + "\x1A" + "depois" + fim), antes) << n;
        }
    }
}

TEST(ArquivoRetorno, ACarriageReturnAndItsLineFeedInDifferentBlocksEndOneLine)
{
    // The file is read in blocks of 64 KiB: the CR ends the first, the LF starts the second.
    QStringList esperadas;
    const QByteArray bytes = AteOFimDoBloco(esperadas);
    ASSERT_EQ(bytes.at((1 << 16) - 1), '\r');
    esperadas << QStringLiteral("B");
    EXPECT_EQ(Linhas(bytes + "B\r\n"), esperadas);
}

TEST(ArquivoRetorno, ALineLongerThanAnyRecordIsAnErrorNamingIt)
{
    const qsizetype maximo = TArquivoRetorno::TamanhoMaximoLinha;
    // The longest line taken, and one more character: in one block and across blocks.
    EXPECT_EQ(Linhas("A\r\n" + QByteArray(maximo, 'x') + "\r\nB").size(), 3);
    for (const QByteArray &bytes :
         {QByteArray("A\r\nB\r\n") + QByteArray(maximo + 1, 'x') + "\r\nC\r\n",
          QByteArray("A\r\nB\r\n") + QByteArray((1 << 16) - 4, 'y') + "\r\n" + QByteArray(3 << 16, 'x')}) {
        SCOPED_TRACE(bytes.size());
        try {
            (void)TArquivoRetorno::DeBytes(bytes);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError &e) {
            EXPECT_EQ(e.Message,
                      QStringLiteral("A linha 3 do arquivo \"\" tem mais de 4096 caracteres: não é um "
                                     "arquivo de retorno."));
        }
    }
}

TEST(ArquivoRetorno, ReadAsWindows1252)
{
    EXPECT_EQ(Linhas("CONCEI\xC7\xC3O \x80 \x93x\x94\r\n"), QStringList{QStringLiteral("CONCEIÇÃO € “x”")});
}

TEST(ArquivoRetorno, RunEmptiesTheWindowThenReadsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TJanelaMemoria j;
    j.Itens = {{123, {5001, 7001}}};

    j.Caminho = dir.filePath(QStringLiteral("nao_existe.ret"));
    j.Linhas << TLinhaRetorno();
    EXPECT_THROW(ProcessarRetornoCNAB240Descrito(DescricaoRetornoBrasil(), j), EInOutError);
    EXPECT_EQ(j.Limpezas, 1);
    EXPECT_TRUE(j.Linhas.isEmpty());
    EXPECT_FALSE(j.Processa);

    // An empty file is refused once the window is emptied, and processing stays off.
    j.Caminho = dir.filePath(QStringLiteral("vazio.ret"));
    QFile vazio(j.Caminho);
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    j.Linhas << TLinhaRetorno();
    EXPECT_THROW(ProcessarRetornoCNAB240Descrito(DescricaoRetornoBrasil(), j), EAbort);
    EXPECT_EQ(j.Limpezas, 2);
    EXPECT_TRUE(j.Linhas.isEmpty());
    EXPECT_FALSE(j.Processa);
    EXPECT_EQ(j.Avisos,
              QStringList{QStringLiteral("Atenção! Este arquivo está vazio, e o leitor escolhido lê o "
                                         "banco 001 (CNAB 240). Nada foi lido.")});
    EXPECT_TRUE(j.Consultas.isEmpty());
    j.Avisos.clear();

    // A file with LF ends and no end on its last line reads as with CRLF.
    j.Caminho = dir.filePath(QStringLiteral("lf.ret"));
    QFile lf(j.Caminho);
    ASSERT_TRUE(lf.open(QIODevice::WriteOnly));
    const QStringList linhas = {HeaderArquivo("001"), HeaderLote("001", "01"), SegmentoA("001", "123", "00"),
                                TrailerLote("001"), TrailerArquivo("001")};
    lf.write(ContadoComoOBanco(linhas).join(u'\n').toLatin1());
    lf.close();
    ProcessarRetornoCNAB240Descrito(DescricaoRetornoBrasil(), j);
    ASSERT_EQ(j.Linhas.size(), 1);
    EXPECT_EQ(j.Linhas[0].AsString(crNUMERO_TITULO), "5001");
}

TEST(ArquivoRetorno, SantanderSetsSchedulingBeforeTheGuard)
{
    QTemporaryDir dir;
    TJanelaMemoria j;
    j.Caminho = dir.filePath(QStringLiteral("remessa.rem"));
    QFile f(j.Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((HeaderArquivo("033", "1") + "\r\n").toLatin1());
    f.close();
    EXPECT_THROW(ProcessarRetornoCNAB240Descrito(DescricaoRetornoSantander(), j), EAbort);
    EXPECT_EQ(j.Agendamento, 1);
    EXPECT_EQ(j.Avisos.size(), 1);
}

// The file is read from disk in blocks: lines that cross a block's end, a CRLF split
// between two blocks and an end-of-file mark far into the file read as from memory.
TEST(ArquivoRetorno, LargeFileReadInOrderAndAgain)
{
    QByteArray bytes;
    QStringList esperadas;
    for (int i = 0; i < 1500; ++i) {
        const QByteArray linha = QByteArray::number(i).rightJustified(6, '0') + QByteArray(80 + i % 170, 'x') + "\xC7";
        bytes += linha + (i % 3 ? "\r\n" : "\n");
        esperadas << QString::fromLatin1(linha);
    }
    // A CR as the last byte of the first block and its LF as the first of the next.
    QStringList antes;
    QByteArray alinhado = AteOFimDoBloco(antes) + bytes;
    esperadas = antes + esperadas;
    alinhado += "\x1A"
                "depois do fim\r\n";

    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("grande.ret"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(alinhado);
    f.close();

    const TArquivoRetorno a = TArquivoRetorno::Abrir(caminho);
    ASSERT_EQ(a.QuantidadeLinhas(), esperadas.size());
    EXPECT_EQ(Linhas(alinhado), esperadas);
    for (int i = 0; i < a.QuantidadeLinhas(); i += 7)
        ASSERT_EQ(a.Linha(i).toString(), esperadas[i]) << "line " << i;
    // An earlier line after later ones: the file is read again from its start.
    EXPECT_EQ(a.Linha(3).toString(), esperadas[3]);
    EXPECT_EQ(a.Linha(3).toString(), esperadas[3]);
    EXPECT_EQ(a.Linha(a.QuantidadeLinhas() - 1).toString(), esperadas.back());

    // Gone between the count and the reading: the platform's input/output error.
    const TArquivoRetorno b = TArquivoRetorno::Abrir(caminho);
    ASSERT_TRUE(QFile::remove(caminho));
    EXPECT_THROW(b.Linha(0), EInOutError);
}

TEST(ArquivoRetorno, ManyBlocksOfLinesEndedByACarriageReturnAlone)
{
    // No line feed in a whole block, the code page's 0x80-0x9F inside the lines.
    QByteArray bytes;
    QStringList esperadas;
    for (int i = 0; i < 1500; ++i) {
        const QByteArray linha = QByteArray::number(i) + QByteArray(60 + i % 200, 'z') + (i % 4 ? "" : "\x80\x9F");
        bytes += linha + "\r";
        esperadas << QString::fromLatin1(linha).replace(QChar(0x80), QChar(0x20AC)).replace(QChar(0x9F), QChar(0x0178));
    }
    bytes += "ultima\r\n";
    esperadas << QStringLiteral("ultima");
    EXPECT_EQ(Linhas(bytes), esperadas);
}
