// The cheque's printed texts: the amount-in-words lines, the payee, the face's
// positions, the back and the text copy, against hand-made examples.
#include "banking/cheque_impressao.h"
#include "banking/u_impressao_cheque_drobana.h"

#include "fixture/qt_printers.h"
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

QString Palavras(int n)
{
    // A words text of exactly n characters (letters and blanks, as the amount in words is).
    QString w;
    while (w.size() < n)
        w += QStringLiteral("ABCDE FGHI ");
    return w.left(n - 1) + QLatin1Char('Z');
}

QString Stars(int n)
{
    return QString(n, QLatin1Char('*'));
}

TEST(ChequeExtenso, LinesOfTheAmountInWords)
{
    const QString w40 = Palavras(40), w30 = Palavras(30), w70 = Palavras(70);
    const struct {
        const char *caso;
        QString w;
        bool comValor;
        QString v;
        QString linha1, linha2;
    } casos[] = {
        {"40 characters, words only", w40, false, QString(), QLatin1Char('(') + w40 + Stars(13) + QLatin1Char(')'),
         QLatin1Char('(') + Stars(54) + QLatin1Char(')')},
        {"30 characters after the figures", w30, true, QStringLiteral("1.234,56"),
         QStringLiteral("(1.234,56)(") + w30 + Stars(12) + QLatin1Char(')'),
         QLatin1Char('(') + Stars(57) + QLatin1Char(')')},
        {"70 characters fill the first line", w70, false, QString(), QLatin1Char('(') + w70.left(55),
         w70.mid(55) + Stars(38) + QLatin1Char(')')},
        // 54 characters: the first blank is position 55, the second would be 56, past
        // the line: the words end on the second line at once.
        {"54 characters", Palavras(54), false, QString(), QLatin1Char('(') + Palavras(54),
         Stars(53) + QLatin1Char(')')},
    };
    for (const auto &c : casos) {
        const TLinhasExtenso l = LinhasExtensoCheque(c.w, c.comValor, c.v);
        EXPECT_EQ(l.Linha1, c.linha1) << c.caso;
        EXPECT_EQ(l.Linha2, c.linha2) << c.caso;
    }
    EXPECT_EQ(LinhasExtensoCheque(w40, false, QString()).Linha1.size(), 55);
    EXPECT_EQ(LinhasExtensoCheque(w30, true, QStringLiteral("1.234,56")).Linha1.size(), 54);
}

TEST(ChequeExtenso, WordsLongerThanBothLinesAreCut)
{
    const QString w = Palavras(130);
    const TLinhasExtenso l = LinhasExtensoCheque(w, false, QString());
    EXPECT_EQ(l.Linha1, QLatin1Char('(') + w.left(55));
    EXPECT_EQ(l.Linha2, w.mid(55, 55)); // no closing ")": the words did not end
}

TEST(ChequeFace, PayeeDateAndFigures)
{
    EXPECT_EQ(NominalCheque(QString(40, QLatin1Char('N'))), QString(40, QLatin1Char('N')) + Stars(15));
    EXPECT_EQ(NominalCheque(QString(60, QLatin1Char('N'))), QString(60, QLatin1Char('N')));
    EXPECT_EQ(CidadeDataCheque(QStringLiteral("Cascavel"), QDateTime(QDate(2026, 9, 5), QTime(0, 0), Qt::UTC)),
              QStringLiteral("Cascavel, 05    Setembro"));
    EXPECT_EQ(ExtensoCheque(1234.56),
              QStringLiteral("MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"));
}

TEST(ChequeFace, FieldsAtTheBanksPositionsShiftedByTheWidth)
{
    TLayoutCheque l;
    l.QuantidadeLinhas = 20;
    l.Largura = 90;
    l.QuantidadeCheques = 2;
    l.LinhaValor = 2, l.ColunaValor = 60;
    l.LinhaExtenso1 = 5, l.ColunaExtenso1 = 10;
    l.LinhaExtenso2 = 6, l.ColunaExtenso2 = 2;
    l.LinhaNominal = 8, l.ColunaNominal = 6;
    l.LinhaData = 10, l.ColunaData = 30;
    l.LinhaAno = 10, l.ColunaAno = 62;
    TRDprint rd;
    PreparaFormularioCheque(rd, l, true);
    EXPECT_EQ(rd.TamanhoQteColunas, 180);
    EXPECT_EQ(rd.TamanhoQteLinhas, 20);
    EXPECT_EQ(rd.TamanhoQteLPP, Seis);
    rd.Abrir();
    const QDateTime data(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC);
    ImprimeFaceCheque(rd, l, 1, {QStringLiteral("Papelaria São João Ltda"), 1234.26, data, false},
                      QStringLiteral("Cascavel"));
    const TRDPagina &p = rd.Paginas()[0];
    EXPECT_EQ(p.Linha(2), QString(149, QLatin1Char(' ')) + QStringLiteral("(1.234,26)"));
    EXPECT_EQ(p.Linha(5).mid(99), QStringLiteral("(MIL DUZENTOS E TRINTA E QUATRO REAIS E VINTE E SEIS CEN"));
    EXPECT_EQ(p.Linha(6).mid(91), QStringLiteral("TAVOS") + Stars(48) + QLatin1Char(')'));
    EXPECT_EQ(p.Linha(8).mid(95), QStringLiteral("Papelaria São João Ltda") + Stars(32));
    EXPECT_EQ(p.Linha(10).mid(119),
              QStringLiteral("Cascavel, 15    Dezembro") + QString(8, QLatin1Char(' ')) + QStringLiteral("2026"));
}

TEST(ChequeVerso, TitlesTextAndLines)
{
    EXPECT_EQ(TextoVersoCheque({{QStringLiteral("DUP "), QStringLiteral("4471"), QStringLiteral("-")},
                                {QStringLiteral("DUP"), QStringLiteral("4472"), QStringLiteral("23700004472")},
                                {QStringLiteral("NF"), QStringLiteral(" 90817"), QStringLiteral(".")}}),
              QStringLiteral("DUP-4471, DUP-23700004472, NF-90817"));
    TLayoutCheque l;
    l.QuantidadeLinhas = 20;
    l.Largura = 80;
    l.QuantidadeCheques = 3;
    l.LinhaExtenso1 = 6;
    TRDprint rd;
    rd.TamanhoQteLinhas = 20;
    rd.Abrir();
    const QString texto = QStringLiteral("DUP-1, DUP-2, NF-3333"); // 21 characters
    const QString t25 = texto + QStringLiteral(", NF");            // 25
    ImprimeVersoCheque(rd, l, 2, t25);
    const TRDPagina &p = rd.Paginas()[0];
    EXPECT_EQ(p.Linha(6),
              QString(164, QLatin1Char(' ')) + QStringLiteral("Este cheque destina-se ao pagamento de:  ") +
                  t25.left(20));
    EXPECT_EQ(p.Linha(7), QString(164, QLatin1Char(' ')) + t25.mid(20));
    EXPECT_EQ(p.Linha(8), QString());
    // 400 characters: 20, then five lines of 60, the rest cut.
    TRDprint rd2;
    rd2.TamanhoQteLinhas = 20;
    rd2.Abrir();
    QString longo;
    for (int i = 0; i < 400; ++i)
        longo += QChar(u'A' + i % 26);
    ImprimeVersoCheque(rd2, l, 0, longo);
    EXPECT_EQ(rd2.Paginas()[0].Textos.size(), 7);
    EXPECT_EQ(rd2.Paginas()[0].Linha(11), QStringLiteral("    ") + longo.mid(260, 60));
    EXPECT_EQ(rd2.Paginas()[0].Linha(12), QString());
}

TLinhaCopia Linha(int i)
{
    TLinhaCopia l;
    l.Documento = QStringLiteral("11");
    l.NomeBanco = QStringLiteral("Bradesco");
    l.Data = QDateTime(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC);
    l.Nominal = QStringLiteral("Papelaria São João Ltda");
    l.CodigoEspecie = QStringLiteral("DUP");
    l.NumeroTitulo = QStringLiteral("44%1").arg(i, 2, 10, QLatin1Char('0'));
    l.RazaoSocial = QStringLiteral("Papelaria São João Ltda").leftJustified(40);
    l.ValorLiquido = 100 + i;
    return l;
}

// Written out by hand from the copy's layout.
TEST(ChequeCopia, OneCopyByteForByte)
{
    const QVector<TLinhaCopia> linhas = {Linha(1), Linha(2)};
    const QStringList copia = LinhasCopiaCheque(7, QStringLiteral("1234"), 1234.26, linhas);
    const QString razao = QStringLiteral("Papelaria São João Ltda                 ");
    QStringList esperado = {
        QStringLiteral("                                              Copia: 7/1"),
        QStringLiteral("            Bradesco"),
        QStringLiteral("            1234                                            15/12/2026"),
        QString(),
        QString(),
        QStringLiteral("                11                              1.234,26"),
        QString(),
        QStringLiteral("       MIL DUZENTOS E TRINTA E QUATRO REAIS E VINTE E SEIS CENTAVOS"),
        QStringLiteral("       "),
        QString(),
        QStringLiteral("                             Papelaria São João Ltda"),
        QStringLiteral("     =====================================================================")};
    esperado << QStringLiteral("     DUP     4401 ") + razao + QStringLiteral("       101,00");
    esperado << QStringLiteral("     DUP     4402 ") + razao + QStringLiteral("       102,00");
    for (int i = 0; i < 20; ++i)
        esperado << QString();
    EXPECT_EQ(copia, esperado);
    EXPECT_EQ(copia.size(), 34);

    QByteArray bytes = ArquivoCopiasCheque({copia});
    QByteArray feito;
    for (const QString &l : esperado)
        feito += l.toLatin1() + "\r\n";
    EXPECT_EQ(bytes, feito);
    EXPECT_EQ(bytes.count("\r\n"), 34);
    EXPECT_TRUE(bytes.contains("S\xe3o Jo\xe3o")); // Windows-1252
    EXPECT_TRUE(ArquivoCopiasCheque({}).isEmpty());
}

TEST(ChequeCopia, FourteenRowsAreOnePageFifteenContinue)
{
    QVector<TLinhaCopia> linhas;
    for (int i = 1; i <= 14; ++i)
        linhas << Linha(i);
    const QStringList um = LinhasCopiaCheque(3, QStringLiteral("1234"), 1500, linhas);
    EXPECT_EQ(um.size(), 34);
    EXPECT_FALSE(um.join(QLatin1Char('\n')).contains(QStringLiteral("CONTINUA")));

    linhas << Linha(15);
    const QStringList dois = LinhasCopiaCheque(3, QStringLiteral("1234"), 1500, linhas);
    ASSERT_EQ(dois.size(), 68);
    EXPECT_TRUE(dois[25].contains(QStringLiteral("4414")));
    for (int i = 26; i < 30; ++i)
        EXPECT_EQ(dois[i], QString()) << i;
    EXPECT_EQ(dois[30], QStringLiteral("       CONTINUA NA PROXIMA COPIA"));
    EXPECT_EQ(dois[34], QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         Copia: 3/2"));
    EXPECT_EQ(dois[35], QStringLiteral("            Bradesco"));
    EXPECT_EQ(dois[36], QStringLiteral("            1234                                            15/12/2026"));
    for (int i = 37; i < 45; ++i)
        EXPECT_EQ(dois[i], QString()) << i;
    EXPECT_EQ(dois[45], QStringLiteral("                             Papelaria São João Ltda"));
    EXPECT_TRUE(dois[46].endsWith(QStringLiteral("=====")));
    EXPECT_TRUE(dois[47].contains(QStringLiteral("4415")));
    for (int i = 48; i < 68; ++i)
        EXPECT_EQ(dois[i], QString()) << i;
}

} // namespace
