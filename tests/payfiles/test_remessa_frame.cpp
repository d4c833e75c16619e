// The run frame's own rules: fills, amounts, file name, and the read-back
// verification with its table of line lengths.
#include "maprow.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "payfiles/remessa_arquivo.h"
#include "platform/exceptions.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>

TEST(RemessaFrame, FillsNeverShortenNorTrim)
{
    EXPECT_EQ(CompletaZerosEsquerda("42", 5), u"00042");
    EXPECT_EQ(CompletaZerosEsquerda("", 3), u"000");
    EXPECT_EQ(CompletaZerosEsquerda("123456", 3), u"123456");
    EXPECT_EQ(CompletaZerosEsquerda(" 1 ", 5), u"00 1 ");
    EXPECT_EQ(CompletaBrancosDireita("ab", 4), u"ab  ");
    EXPECT_EQ(CompletaBrancosDireita("", 2), u"  ");
    EXPECT_EQ(CompletaBrancosDireita("abcdef", 3), u"abcdef");
    EXPECT_EQ(CompletaBrancosDireita(" a", 3), u" a ");
}

TEST(RemessaFrame, AmountsAreRoundedOnceAsTheFormatterDoes)
{
    struct Case {
        double v;
        const char *text;
    };
    const Case cases[] = {
        {0, "0.00"},
        {1234.5, "1234.50"},
        {0.125, "0.13"},
        {1.005, "1.00"},
        {2.675, "2.67"},
        {0.005, "0.01"},
        {-12.3, "-12.30"},
        {99.995, "100.00"},
        {1e-10, "0.00"},
        {123456789012.34, "123456789012.34"},
        {0.1 + 0.2, "0.30"},
        // A negative amount that rounds to nothing has no sign; the 18 digits decide a half.
        {-0.004, "0.00"},
        {-0.0, "0.00"},
        {-0.005, "-0.01"},
        {9999999.995, "9999999.99"},
        {1e20, "100000000000000000000.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloat00(c.v), QString::fromLatin1(c.text)) << c.v;
    EXPECT_EQ(CentavosMetadeAfastada(1234.5), u"123450");
    EXPECT_EQ(CentavosMetadeAfastada(0), u"000");
    EXPECT_EQ(CentavosMetadeAfastada(-0.005), u"-001");
    EXPECT_EQ(CentavosMetadeAfastada(0.07), u"007");
    EXPECT_EQ(CentavosMetadePar(1234.5), 123450);
    EXPECT_EQ(CentavosMetadePar(402.9), 40290);
}

// Amounts of whole cents, as a batch holds them, from a cent to the largest below a
// billion, each written as its number of cents.
TEST(RemessaFrame, WholeCentsAreWrittenAsTheirCents)
{
    for (const qint64 k : {1LL, 7LL, 99LL, 100LL, 1234LL, 40290LL, 147500LL, 999999LL, 1000001LL, 123456789LL,
                           9999999999LL, 99999999999LL, 99999999999LL - 1}) {
        for (const qint64 cents : {k, -k}) {
            const QString digits = QString::number(qAbs(cents)).rightJustified(3, QLatin1Char('0'));
            const QString sign = cents < 0 ? QStringLiteral("-") : QString();
            EXPECT_EQ(CentavosMetadeAfastada(double(cents) / 100), sign + digits) << cents;
            EXPECT_EQ(FormatFloat00(double(cents) / 100), sign + digits.chopped(2) + u'.' + digits.right(2)) << cents;
        }
    }
    // Sums of amounts are whole cents too, with the error of their additions.
    double soma = 0;
    for (int i = 0; i < 100000; ++i)
        soma += 12.34;
    EXPECT_EQ(CentavosMetadeAfastada(soma), u"123400000");
}

TEST(RemessaFrame, FileNameAndPath)
{
    const QDate d(2026, 12, 5);
    EXPECT_EQ(NomeArquivoRemessa(d, 0), u"PG051200");
    EXPECT_EQ(NomeArquivoRemessa(d, 7), u"PG051207");
    EXPECT_EQ(NomeArquivoRemessa(d, 100), u"PG0512100");
    // Only the name is upper-cased; the directory stays as configured.
    EXPECT_EQ(CaminhoArquivoRemessa("/srv/Remessa/pg051200.rem"), u"/srv/Remessa/PG051200.REM");
    // A directory without its separator prefixes the name.
    EXPECT_EQ(CaminhoArquivoRemessa("/srv/remessa"
                                    "PG051200.REM"),
              u"/srv/REMESSAPG051200.REM");
    EXPECT_EQ(NomePuroArquivo("/srv/Remessa/pg0512x.rem"), u"pg0512x");
    EXPECT_EQ(NomePuroArquivo("/srv/Remessa/PG051200"), u"PG051200");
}

TEST(RemessaFrame, AmountsOfARow)
{
    const double pag = 46372; // payment date as a date value
    const double hoje = 46371;
    struct Case {
        const char *what;
        ValoresLinha row;
        double acr, ded;
    };
    auto late = [](double despesas, double multa, double mora, double moraDiaria) {
        ValoresLinha r;
        r.TIPO = "D";
        r.VALOR_BRUTO = 100;
        r.DIAS_ATRASO = 3;
        r.DESPESAS = despesas;
        r.MULTA = multa;
        r.VALOR_MORA = mora;
        r.MORA_DIARIA = moraDiaria;
        return r;
    };
    ValoresLinha transfer = late(10, 5, 2, 0);
    transfer.TIPO = "T";
    ValoresLinha onTime = late(10, 5, 2, 0);
    onTime.DIAS_ATRASO = 0;
    ValoresLinha rebate;
    rebate.TIPO = "D";
    rebate.VALOR_BRUTO = 200;
    rebate.ABATIMENTO = 10;
    rebate.DESCONTO = 5;
    rebate.TIPO_DESCONTO = "P";
    rebate.DATA_DESCONTO1 = pag;
    rebate.DESCONTO_DIARIO = 1.5;
    rebate.DATA_VENCIMENTO_ORIGINAL = hoje + 3;
    ValoresLinha noRebate = rebate;
    noRebate.ABATIMENTO = 0;
    ValoresLinha lateDiscount = noRebate;
    lateDiscount.DATA_DESCONTO1 = pag - 1;
    ValoresLinha noDate = noRebate;
    noDate.DATA_DESCONTO1 = 0;
    noDate.DESCONTO_DIARIO = 0;
    const Case cases[] = {
        {"expenses and fine, interest dropped", late(10, 5, 2, 0), 15, 0},
        {"fine and interest without expenses", late(0, 5, 2, 0), 7, 0},
        {"expenses, no fine, daily interest", late(10, 0, 2, 0.5), 12, 0},
        {"expenses only", late(10, 0, 2, 0), 10, 0},
        {"on time: expenses only", onTime, 10, 0},
        {"a transfer has none", transfer, 0, 0},
        {"rebate and discount", rebate, 0, 10 + 10},
        {"discount and daily discount without rebate", noRebate, 0, 10 + 4.5},
        {"discount date passed: no test on the amount", lateDiscount, 0, 4.5},
        {"empty discount date never reaches the payment date", noDate, 0, 0},
    };
    for (const Case &c : cases) {
        const AcrescimosDeducoes r = CalculaValoresLinha(c.row, pag, hoje);
        EXPECT_DOUBLE_EQ(r.Acrescimos, c.acr) << c.what;
        EXPECT_DOUBLE_EQ(r.Deducoes, c.ded) << c.what;
    }
}

TEST(RemessaFrame, ExpectedLengthByBankAndLayout)
{
    struct Case {
        int bank;
        const char *layout;
        int length;
        LeiauteRemessa::Familia f;
    };
    const Case cases[] = {
        {1, "CNAB 500", 240, LeiauteRemessa::BancoBrasil},
        {237, "CNAB 500", 500, LeiauteRemessa::Bradesco500},
        {237, "CNAB 240", 240, LeiauteRemessa::Cnab240Banco},
        {237, "CNAB 400", 400, LeiauteRemessa::Outro},
        {341, "CNAB 400", 240, LeiauteRemessa::Cnab240Banco},
        {356, "", 240, LeiauteRemessa::Cnab240Banco},
        {399, "", 240, LeiauteRemessa::Cnab240Banco},
        {409, "CNAB 240", 320, LeiauteRemessa::Unibanco320},
        {33, "", 240, LeiauteRemessa::Outro},
        {756, "", 240, LeiauteRemessa::Outro},
        {104, "CNAB 240", 240, LeiauteRemessa::Outro},
        {745, "CNAB 240", 240, LeiauteRemessa::Outro},
        {745, "", 600, LeiauteRemessa::Citibank600},
        {422, "CNAB 400", 400, LeiauteRemessa::Outro},
        {422, "CNAB 320", 320, LeiauteRemessa::Outro},
        {422, "CNAB 600", 600, LeiauteRemessa::Outro},
        {422, "CNAB 500", 500, LeiauteRemessa::Outro},
        {422, "CNAB 999", 0, LeiauteRemessa::Outro},
    };
    for (const Case &c : cases) {
        const LeiauteRemessa l = LeiautePorBanco(c.bank, QString::fromLatin1(c.layout));
        EXPECT_EQ(l.Comprimento, c.length) << c.bank << c.layout;
        EXPECT_EQ(l.familia, c.f) << c.bank << c.layout;
    }
    const LeiauteRemessa citi = LeiautePorBanco(745, "");
    EXPECT_EQ(citi.LineLength(u"PAY123"), 600);
    EXPECT_EQ(citi.LineLength(u"TRL123"), 100);
    EXPECT_EQ(citi.LineLength(u"HDR"), -1);
}

namespace {
QStringList Verify(const QByteArray &content, int bank, const char *layout, const TotaisRemessa &t,
                   bool *erro = nullptr)
{
    QByteArray data = content;
    QBuffer buf(&data);
    buf.open(QIODevice::ReadOnly);
    QStringList shown;
    const bool e = VerificaArquivoRemessa(buf, LeiautePorBanco(bank, QString::fromLatin1(layout)), t,
                                          [&](const QString &m) { shown << m; });
    if (erro)
        *erro = e;
    return shown;
}
QByteArray Join(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}
const QString kLen3 = QStringLiteral("Arquivo com erro na linha 3 (Tamanho inválido).\rTente gerá-lo novamente!");
const QString kTrailer =
    QStringLiteral("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
const QString kCount2 =
    QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!");
const QString kTotal =
    QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!");
}

TEST(RemessaVerification, Bradesco500)
{
    const QStringList golden = GoldenLines("bradesco500_v1.rem");
    ASSERT_EQ(golden.size(), 6);
    TotaisRemessa t;
    t.QtdeRegistrosGerados = 4;
    t.ValorTotalGerado = 2100;
    t.ValorTotalEsperado = 2100.004;
    bool erro = true;
    EXPECT_TRUE(Verify(Join(golden), 237, "CNAB 500", t, &erro).isEmpty());
    EXPECT_FALSE(erro);

    // A line one position longer: the length pass names it, nothing else fails.
    QStringList longer = golden;
    longer[2] += QLatin1Char('0');
    EXPECT_EQ(Verify(Join(longer), 237, "CNAB 500", t, &erro), QStringList{kLen3});
    EXPECT_TRUE(erro);

    // Missing trailer: the trailer message, then the count.
    QStringList noTrailer = golden.mid(0, 5);
    EXPECT_EQ(Verify(Join(noTrailer), 237, "CNAB 500", t), (QStringList{kTrailer, kCount2}));

    // One cent apart fails the total only.
    TotaisRemessa cent = t;
    cent.ValorTotalEsperado = 2100.01;
    EXPECT_EQ(Verify(Join(golden), 237, "CNAB 500", cent), QStringList{kTotal});

    // A trailer that counts the wrong number of lines.
    QStringList wrongCount = golden;
    wrongCount[5].replace(494, 6, QStringLiteral("000007"));
    EXPECT_EQ(Verify(Join(wrongCount), 237, "CNAB 500", t),
              QStringList{QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!")});

    // A header fault ends the verification.
    QStringList badHeader = golden;
    badHeader[0].replace(494, 6, QStringLiteral("000002"));
    EXPECT_EQ(Verify(Join(badHeader), 237, "CNAB 500", cent),
              QStringList{QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!")});

    // A checked position that is not a number reaches the caller.
    QStringList letters = golden;
    letters[0].replace(494, 6, QStringLiteral("00000A"));
    EXPECT_THROW(Verify(Join(letters), 237, "CNAB 500", t), EConvertError);
}

// A control byte left in a line, whatever its kind and place, is refused after the lengths;
// the rest of the file is checked as ever. Windows-1252's letters beyond ASCII pass.
TEST(RemessaVerification, AControlByteLeftInALineIsRefused)
{
    const QStringList golden = GoldenLines("bradesco500_v1.rem");
    TotaisRemessa t;
    t.QtdeRegistrosGerados = 4;
    t.ValorTotalGerado = 2100;
    t.ValorTotalEsperado = 2100;
    struct Caso {
        int linha, posicao; // 1-based
        char byte;
    };
    const Caso casos[] = {
        {2, 20, '\0'},   {3, 1, '\t'},     {4, 17, '\x1b'},  {5, 500, '\x7f'},
        {2, 33, '\x0c'}, {3, 250, '\x01'}, {4, 100, '\x81'}, {6, 2, '\x9d'},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "line " << c.linha << " position " << c.posicao << " byte "
                                        << int(uchar(c.byte)));
        QByteArray file = Join(golden);
        file[(c.linha - 1) * 502 + c.posicao - 1] = c.byte;
        bool erro = false;
        EXPECT_EQ(Verify(file, 237, "CNAB 500", t, &erro),
                  QStringList{QStringLiteral("Arquivo com erro na linha %1 (caractere de controle na posição %2).\r"
                                             "Tente gerá-lo novamente!")
                                  .arg(c.linha)
                                  .arg(c.posicao)});
        EXPECT_TRUE(erro);
    }
    // Two lines with controls: the first is named.
    QByteArray two = Join(golden);
    two[2 * 502 + 9] = '\t';
    two[1 * 502 + 29] = '\x01';
    EXPECT_EQ(
        Verify(two, 237, "CNAB 500", t).value(0),
        QStringLiteral("Arquivo com erro na linha 2 (caractere de controle na posição 30).\rTente gerá-lo novamente!"));
    // Letters beyond ASCII, the euro and the typographic quotes are text.
    QByteArray letters = Join(golden);
    letters.replace(502 + 40, 6, "\xC7\xE9\x80\x91\x92\xA0");
    EXPECT_TRUE(Verify(letters, 237, "CNAB 500", t).isEmpty());
}

TEST(RemessaVerification, Cnab240Families)
{
    const QString blank(240, QLatin1Char(' '));
    auto line = [&](const char *start) {
        QString l = blank;
        l.replace(0, int(qstrlen(start)), QString::fromLatin1(start));
        return l;
    };
    const QStringList itau = {line("34100000"), line("34100011"), line("34100013"), line("34100015"), line("34199999")};
    TotaisRemessa t;
    t.QtdeLinhasArquivo = 5;
    t.QtdeLinhasControle = 4;
    t.QtdeRegistrosGerados = 1;
    EXPECT_TRUE(Verify(Join(itau), 341, "CNAB 240", t).isEmpty());
    // Without its trailer the Itau file names the line before the last.
    EXPECT_EQ(Verify(Join(itau.mid(0, 4)), 341, "CNAB 240", t),
              QStringList{QStringLiteral("Problemas com o registro Trailler(linha 3)! Tente gerá-lo novamente!")});
    // Banco do Brasil: the other messages.
    const QStringList bb = {line("00100000"), line("00100011"), line("00100013"), line("00100015")};
    t.QtdeRegistrosGerados = 2;
    EXPECT_EQ(Verify(Join(bb), 1, "CNAB 240", t),
              (QStringList{kTrailer,
                           QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\r"
                                          "não confere com a quantidade gerada!")}));
    // A lote header that is not one stops at once.
    const QStringList noLote = {line("00100000"), line("00100013")};
    EXPECT_EQ(Verify(Join(noLote), 1, "CNAB 240", t),
              QStringList{QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!")});
    // Other CNAB 240 banks are measured only.
    EXPECT_TRUE(Verify(Join(noLote), 33, "CNAB 240", t).isEmpty());
}

TEST(RemessaVerification, CitibankCountsItsPaymentLines)
{
    QString pay(600, QLatin1Char(' '));
    pay.replace(0, 3, QStringLiteral("PAY"));
    QString trl(100, QLatin1Char(' '));
    trl.replace(0, 18, QStringLiteral("TRL000000000000002"));
    TotaisRemessa t;
    EXPECT_TRUE(Verify(Join({pay, pay, trl}), 745, "", t).isEmpty());
    EXPECT_EQ(Verify(Join({pay, trl}), 745, "", t),
              QStringList{QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!")});
}

TEST(RemessaVerification, LineEndsAsTheReaderSeesThem)
{
    // CR LF, lone LF and a last line without its end all count as lines.
    const QByteArray mixed =
        "0" + QByteArray(399, ' ') + "\r\n" + QByteArray(400, '1') + "\n" + "9" + QByteArray(399, ' ');
    TotaisRemessa t;
    EXPECT_TRUE(Verify(mixed, 422, "CNAB 400", t).isEmpty());
    EXPECT_EQ(Verify(mixed, 422, "CNAB 320", t).size(), 1);
}

namespace {
// Record i of the file: its number, blanks, a Windows-1252 letter at position 500.
QString Registro(int i)
{
    return QString::number(i).rightJustified(8, u'0') + QString(491, u' ') + QChar(u'Ç');
}
} // namespace

TEST(RemessaFile, AFileLargerThanItsBufferIsWrittenWholeRecordByRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PG151200.REM"));
    TArquivoRemessa arq;
    arq.Assign(path);
    arq.Rewrite();
    constexpr int kRegistros = 5000; // 2.5 MB,: the buffer goes to the file several times
    for (int i = 1; i <= kRegistros; ++i)
        arq.WriteLn(Registro(i));
    arq.Close();
    arq.Publica();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    ASSERT_EQ(all.size(), kRegistros * 502);
    for (const int i : {1, 2089, 2090, 4177, 5000}) {
        const qsizetype at = qsizetype(i - 1) * 502;
        EXPECT_EQ(all.mid(at, 8), QByteArray::number(i).rightJustified(8, '0')) << i;
        EXPECT_EQ(all.mid(at + 8, 491), QByteArray(491, ' ')) << i;
        EXPECT_EQ(all.mid(at + 499, 3), QByteArray("\xC7\r\n")) << i;
    }
}

// A character beyond ASCII anywhere in a record, in the first sixteen, in a later run of
// sixteen or in the record's last few: the record is written in Windows-1252 all the same.
TEST(RemessaFile, ACharacterBeyondAsciiAnywhereInARecordIsWrittenInWindows1252)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PG151201.REM"));
    TArquivoRemessa arq;
    arq.Assign(path);
    arq.Rewrite();
    const QList<int> where = {0, 15, 16, 17, 31, 40, 44};
    for (const int at : where) {
        QString record(45, QLatin1Char('a'));
        record[at] = QChar(u'Ç');
        arq.WriteLn(record);
    }
    arq.WriteLn(QString(45, QLatin1Char('z')));
    arq.Close();
    arq.Publica();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray expected;
    for (const int at : where) {
        QByteArray record(45, 'a');
        record[at] = '\xC7';
        expected += record + "\r\n";
    }
    expected += QByteArray(45, 'z') + "\r\n";
    EXPECT_EQ(f.readAll(), expected);
}

TEST(RemessaFile, AWriteThatFailsMidFileEndsInAnInputOutputError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PG151200.REM"));
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 1500000; // the second piece does not fit
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    int written = 0;
    try {
        TArquivoRemessa arq;
        arq.Assign(path);
        arq.Rewrite();
        for (int i = 1; i <= 5000; ++i, ++written)
            arq.WriteLn(Registro(i));
        arq.Close();
    } catch (const EInOutError &e) {
        message = e.Message;
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Erro de E/S ao gravar ") + path)) << qPrintable(message);
    EXPECT_LT(written, 5000);
    // What the disk took is gone with the writer, under whatever name it had.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

// Until it is published the file is nowhere in its folder, not even under a name of its
// own, and it reads back as written; a file never published goes with its writer.
TEST(RemessaFile, TheFileAppearsUnderItsNameOnlyWhenPublished)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PG151200.REM"));
    const auto visiveis = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); };
    {
        TArquivoRemessa arq;
        arq.Assign(path);
        arq.Rewrite();
        arq.WriteLn(QStringLiteral("0HEADER"));
        arq.WriteLn(QStringLiteral("9TRAILER"));
        arq.Close();
        EXPECT_FALSE(QFileInfo::exists(path));
        for (const QString &f : visiveis())
            EXPECT_FALSE(f.endsWith(QLatin1String(".REM"), Qt::CaseInsensitive)) << qPrintable(f);
        EXPECT_EQ(arq.Conteudo().readAll(), QByteArray("0HEADER\r\n9TRAILER\r\n"));
        arq.Publica();
    }
    EXPECT_EQ(visiveis(), QStringList{QStringLiteral("PG151200.REM")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0HEADER\r\n9TRAILER\r\n"));
    f.close();

    // A file of that name made meanwhile is never written over, and the new one goes.
    const QString outro = dir.filePath(QStringLiteral("PG151201.REM"));
    {
        TArquivoRemessa arq;
        arq.Assign(outro);
        arq.Rewrite();
        arq.WriteLn(QStringLiteral("NOVO"));
        arq.Close();
        QFile alheio(outro);
        ASSERT_TRUE(alheio.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        alheio.write("ALHEIO");
        alheio.close();
        try {
            arq.Publica();
            ADD_FAILURE() << "published over another file";
        } catch (const EInOutError &e) {
            EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Erro de E/S ao nomear ") + outro))
                << qPrintable(e.Message);
        }
    }
    QFile alheio(outro);
    ASSERT_TRUE(alheio.open(QIODevice::ReadOnly));
    EXPECT_EQ(alheio.readAll(), QByteArray("ALHEIO"));
    EXPECT_EQ(visiveis(), (QStringList{QStringLiteral("PG151200.REM"), QStringLiteral("PG151201.REM")}));

    // An existing file is never written over, nor is a file made beside it.
    TArquivoRemessa again;
    again.Assign(path);
    EXPECT_THROW(again.Rewrite(), EInOutError);
    EXPECT_EQ(visiveis().size(), 2);
}

// Every control character of a record is written as a blank, in a run of plain ASCII, in
// one that the SIMD path reads sixteen at a time and beside a character beyond ASCII.
TEST(RemessaFile, ControlCharactersAreWrittenAsBlanks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PG151202.REM"));
    struct Caso {
        const char *what;
        QString texto;
        QByteArray esperado;
    };
    const QString controles = QString::fromUtf16(u"\t\u0001\u001b\u007f\f\r\n\u0085\u009d") + QChar(u'\0');
    const Caso casos[] = {
        {"short ASCII", QStringLiteral("AB") + controles + QStringLiteral("CD"), "AB" + QByteArray(10, ' ') + "CD"},
        {"long ASCII", QString(20, u'x') + controles + QString(20, u'y'),
         QByteArray(20, 'x') + QByteArray(10, ' ') + QByteArray(20, 'y')},
        {"beside an accent", QStringLiteral("ÇÃO") + controles + QStringLiteral("é"),
         QByteArray("\xC7\xC3O") + QByteArray(10, ' ') + "\xE9"},
    };
    TArquivoRemessa arq;
    arq.Assign(path);
    arq.Rewrite();
    QByteArray esperado;
    for (const Caso &c : casos) {
        arq.WriteLn(c.texto);
        esperado += c.esperado + "\r\n";
    }
    arq.Close();
    EXPECT_EQ(arq.Conteudo().readAll(), esperado);
}
