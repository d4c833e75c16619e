// The matrix printer: the page buffer, the printer's bytes, the set-up, the raw queue,
// the preview and PDF outputs, and the Brazilian number format.
#include "platform/data/formatsettings.h"
#include "platform/matrixprint/rdprint.h"
#include "platform/matrixprint/rdsaida.h"
#include "platform/matrixprint/rdvisualiza.h"
#include "platform/reports/reportpage.h"
#include "fixture/ambiente.h"
#include "fixture/pagina_visivel.h"
#include "fixture/scripted_dialogs.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray B(const char *s, int n)
{
    return QByteArray(s, n);
}

TEST(RDprint, PlacesTextsInAnyOrderAndPagesByNovapagina)
{
    TRDprint rd;
    rd.TamanhoQteLinhas = 10;
    rd.Abrir();
    rd.Imp(3, 20, QStringLiteral("direita"));
    rd.Imp(3, 1, QStringLiteral("esquerda"));
    rd.Imp(1, 5, QStringLiteral("ABCDEF"));
    rd.Imp(1, 7, QStringLiteral("xy")); // placed later, over the earlier text
    rd.Novapagina();
    rd.ImpF(2, 2, QStringLiteral("B"), negrito);
    ASSERT_EQ(rd.Paginas().size(), 2);
    const TRDPagina &p1 = rd.Paginas()[0];
    EXPECT_EQ(p1.Linha(1), QStringLiteral("    ABxyEF"));
    EXPECT_EQ(p1.Linha(2), QString());
    EXPECT_EQ(p1.Linha(3), QStringLiteral("esquerda           direita"));
    EXPECT_EQ(p1.UltimaLinha(), 3);
    const QVector<TRDTexto> ordem = p1.Ordenados();
    ASSERT_EQ(ordem.size(), 4);
    EXPECT_EQ(ordem[0].Texto, QStringLiteral("ABCDEF"));
    EXPECT_EQ(ordem[1].Texto, QStringLiteral("xy"));
    EXPECT_EQ(ordem[2].Texto, QStringLiteral("esquerda"));
    EXPECT_EQ(ordem[3].Texto, QStringLiteral("direita"));
    EXPECT_EQ(rd.Paginas()[1].Textos[0].Estilos, unsigned(negrito));
}

TEST(RDprint, RefusesTextsOffTheFormAndWithoutADocument)
{
    TRDprint rd;
    EXPECT_THROW(rd.Imp(1, 1, QStringLiteral("x")), EPrinter);
    EXPECT_THROW(rd.Novapagina(), EPrinter);
    rd.TamanhoQteLinhas = 5;
    rd.Abrir();
    EXPECT_THROW(rd.Imp(6, 1, QStringLiteral("x")), EPrinter);
    EXPECT_THROW(rd.Imp(0, 1, QStringLiteral("x")), EPrinter);
    EXPECT_THROW(rd.Imp(1, 0, QStringLiteral("x")), EPrinter);
    rd.Imp(5, 1, QStringLiteral("x"));
    EXPECT_EQ(rd.Paginas()[0].Linha(5), QStringLiteral("x"));
}

// Written by hand from the ESC/P codes: reset, code page 850 assigned to table 1 and
// selected, its codes 128-159 printable (ESC 6), international set USA, 1/8 inch, 4-line form, elite, then line 1 with spaces
// to column 3, bold, condensed pica ("Ç" is 0x80 in code page 850), an absolute move back
// to column 2 after the condensed text, and the form feeds.
TEST(RDprint, PrinterBytesForStylesPositionsAndPages)
{
    TRDDocumento doc;
    doc.Fonte = S12cpp;
    doc.LPP = Oito;
    doc.Linhas = 4;
    doc.Colunas = 40;
    TRDPagina p;
    p.Textos = {{2, 10, QStringLiteral("Ç1"), comp17},
                {1, 3, QStringLiteral("AB"), negrito},
                {2, 2, QStringLiteral("z"), 0},
                {2, 12, QStringLiteral("w"), 0}};
    doc.Paginas = {p, TRDPagina()};
    QByteArray esperado;
    esperado += B("\x1b@", 2);
    esperado += B("\x1b(t\x03\x00\x01\x03\x00\x1bt\x01\x1b"
                  "6\x1bR\x00",
                  16);
    esperado += B("\x1b"
                  "0\x1b"
                  "C\x04\x1bM\x12",
                  8);
    esperado += B("  \x1b"
                  "EAB\x1b"
                  "F",
                  8);
    esperado += B("\r\n", 2);
    esperado += B(" z", 2);
    esperado += B("       \x1bP\x0f\x80"
                  "1\x1bM\x12",
                  15);
    // column 12 at 12 cpi: 11 * 5 = 55 sixtieths of an inch
    esperado += B("\x1b$\x37\x00w", 5);
    esperado += B("\r\x0c", 2);
    esperado += B("\r\x0c", 2);
    EXPECT_EQ(doc.CodigosImpressora().toHex(' ').toStdString(), esperado.toHex(' ').toStdString());
}

TEST(RDprint, CancelledSetupSendsNothingAndConfirmedSetupChoosesThePrinter)
{
    TRDCaptura captura;
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrCancel);
        TRDprint rd;
        rd.Abrir();
        EXPECT_FALSE(rd.Setup());
        rd.Imp(1, 1, QStringLiteral("nada"));
        rd.Fechar();
        EXPECT_TRUE(captura.Documentos.empty());
        EXPECT_FALSE(rd.Aberto());
    }
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk, QStringLiteral("matricial-2"));
        TRDprint rd;
        rd.Impressora = QStringLiteral("matricial-1");
        rd.Abrir();
        EXPECT_TRUE(rd.Setup());
        ASSERT_EQ(dialogs.Calls.size(), 1u);
        EXPECT_EQ(dialogs.Calls[0].Kind, TDialogKind::PrinterSetup);
        // The page set-up in effect at Fechar is the document's.
        rd.TamanhoQteColunas = 120;
        rd.FonteTamanhoPadrao = S12cpp;
        rd.Imp(1, 1, QStringLiteral("algo"));
        rd.Fechar();
        ASSERT_EQ(captura.Documentos.size(), 1u);
        EXPECT_EQ(captura.Impressoras, QStringList{QStringLiteral("matricial-2")});
        EXPECT_EQ(captura.Documentos[0].Colunas, 120);
        EXPECT_EQ(captura.Documentos[0].Fonte, S12cpp);
    }
}

TEST(RDprint, RefusedDocumentClosesAndReportsTheFailure)
{
    TRDCaptura captura;
    captura.Recusa = true;
    TRDprint rd;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("x"));
    EXPECT_THROW(rd.Fechar(), EPrinter);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_TRUE(rd.Paginas().isEmpty());
}

struct ComandoCapturado {
    QString Programa;
    QStringList Argumentos;
    QByteArray Conteudo; // the file as lp would have read it
    int Codigo = 0;
    QString Mensagem;
    TExecutaPrograma Anterior;
    ComandoCapturado()
    {
        Anterior = SetExecutaPrograma([this](const QString &p, const QStringList &a, QString &saida) {
            Programa = p;
            Argumentos = a;
            QFile f(a.last());
            if (f.open(QIODevice::ReadOnly))
                Conteudo = f.readAll();
            saida = Mensagem;
            return Codigo;
        });
    }
    ~ComandoCapturado() { SetExecutaPrograma(Anterior); }
};

TEST(RDprint, RawQueueRunsLpWithArgumentsAndNoShell)
{
    ComandoCapturado lp;
    TRDSaidaFila fila;
    TRDDocumento doc;
    TRDPagina p;
    p.Textos = {{1, 1, QStringLiteral("A; rm -rf ~ $(x)"), 0}};
    doc.Paginas = {p};
    fila.Envia(doc, QStringLiteral("cheque 1"));
    EXPECT_EQ(lp.Programa, QStringLiteral("lp"));
    ASSERT_EQ(lp.Argumentos.size(), 5);
    EXPECT_EQ(
        lp.Argumentos.mid(0, 4),
        (QStringList{QStringLiteral("-d"), QStringLiteral("cheque 1"), QStringLiteral("-o"), QStringLiteral("raw")}));
    EXPECT_TRUE(lp.Argumentos[4].startsWith(QLatin1Char('/')));
    EXPECT_EQ(lp.Conteudo, doc.CodigosImpressora());
}

TEST(RDprint, RawQueueRefusalIsAnErrorWithLpsMessage)
{
    ComandoCapturado lp;
    lp.Codigo = 1;
    lp.Mensagem = QStringLiteral("lp: The printer or class does not exist.");
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Cheque.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    try {
        EnviaArquivoBruto(arquivo, QString());
        FAIL() << "no error";
    } catch (const EPrinter &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Não foi possível enviar o arquivo %1 para a impressora padrão: o comando lp "
                                 "terminou com o código 1: lp: The printer or class does not exist.")
                      .arg(arquivo));
    }
    // No queue given: lp's default printer, no -d.
    EXPECT_EQ(lp.Argumentos, (QStringList{QStringLiteral("-o"), QStringLiteral("raw"), arquivo}));
}

// Without the CUPS client the error names the command, the queue and why, instead of the
// system's bare "No such file or directory".
TEST(RDprint, AMissingQueueCommandIsAnErrorNamingItAndTheQueue)
{
    QTemporaryDir vazio, dir;
    const QString arquivo = dir.filePath(QStringLiteral("boletos.prn"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", vazio.path().toLocal8Bit());
    struct Volta {
        QByteArray p;
        ~Volta() { qputenv("PATH", p); }
    } volta{path};
    try {
        EnviaArquivoBruto(arquivo, QStringLiteral("matricial-1"));
        FAIL() << "no error";
    } catch (const EPrinter &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Não foi possível enviar o arquivo %1 para a fila matricial-1: o comando lp "
                                 "falhou: o comando não está instalado (pacote cups-client)")
                      .arg(arquivo));
    }
}

TEST(RDprint, PdfAndPreviewDrawTheFormsCells)
{
    TRDDocumento doc;
    doc.Fonte = S10cpp;
    doc.LPP = Seis;
    doc.Colunas = 80;
    doc.Linhas = 12;
    TRDPagina p;
    p.Textos = {{2, 11, QStringLiteral("(1.234,56)"), 0}, {4, 1, QStringLiteral("pequeno"), comp20}};
    doc.Paginas = {p, p};
    const TReportDocument modelo = doc.ModeloPaginas();
    ASSERT_EQ(modelo.PageCount(), 2);
    // 80 columns at 10 an inch, 12 lines at 6 an inch.
    EXPECT_NEAR(modelo.PaperSize.width(), 8 * ReportUnitsPerInch, 0.01);
    EXPECT_NEAR(modelo.PaperSize.height(), 2 * ReportUnitsPerInch, 0.01);
    const TReportItem *valor = modelo.Pages[0].FindText(QStringLiteral("(1.234,56)"));
    ASSERT_NE(valor, nullptr);
    EXPECT_NEAR(valor->Rect.left(), ReportUnitsPerInch, 0.01);
    EXPECT_NEAR(valor->Rect.top(), ReportUnitsPerInch / 6, 0.01);
    const TReportItem *pequeno = modelo.Pages[0].FindText(QStringLiteral("pequeno"));
    ASSERT_NE(pequeno, nullptr);
    EXPECT_NEAR(pequeno->Rect.width(), 7 * ReportUnitsPerInch / 20, 0.01);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    TRDSaidaPdf(pdf).Envia(doc, QString());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
    EXPECT_THROW(TRDSaidaPdf(dir.filePath(QStringLiteral("nao/existe.pdf"))).Envia(doc, QString()), EPrinter);

    ScriptedDialogs dialogs;
    int paginas = 0;
    bool desenhou = false;
    dialogs.OnModal(QStringLiteral("RDVisualiza"), [&](TForm *f) {
        auto *v = static_cast<TRDVisualiza *>(f);
        paginas = v->Paginas();
        v->MostraPagina(2);
        const QImage img = v->ImagemPagina();
        // Something darker than the paper was drawn.
        for (int y = 0; y < img.height() && !desenhou; ++y)
            for (int x = 0; x < img.width() && !desenhou; ++x)
                desenhou = qGray(img.pixel(x, y)) < 128;
        v->SetModalResult(mrOk);
    });
    TRDSaidaVisualiza().Envia(doc, QString());
    EXPECT_EQ(paginas, 2);
    EXPECT_TRUE(desenhou);
}

// Fechar answers whether the output took the document, and only such a document counts.
TEST(RDprint, OnlyADocumentTheOutputTookIsPrinted)
{
    TRDCaptura captura;
    struct Caso {
        const char *nome;
        bool visualiza, cancela;
        bool impresso;
    };
    TRDprint rd;
    int impressos = 0;
    for (const Caso &c : {Caso{"printed", false, false, true}, Caso{"previewed", true, false, false},
                          Caso{"set-up cancelled", false, true, false}, Caso{"printed again", false, false, true}}) {
        SCOPED_TRACE(c.nome);
        captura.SoVisualiza = c.visualiza;
        ScriptedDialogs dialogs;
        dialogs.Answer(c.cancela ? mrCancel : mrOk);
        rd.Abrir();
        rd.Imp(1, 1, QStringLiteral("x"));
        rd.Setup();
        EXPECT_EQ(rd.Fechar(), c.impresso);
        impressos += c.impresso ? 1 : 0;
        EXPECT_EQ(rd.Impressos(), impressos);
    }
    // A document already closed is not printed twice.
    EXPECT_FALSE(rd.Fechar());
    EXPECT_EQ(rd.Impressos(), 2);

    ScriptedDialogs dialogs;
    dialogs.OnModal(QStringLiteral("RDVisualiza"), [](TForm *f) { f->SetModalResult(mrOk); });
    EXPECT_FALSE(TRDSaidaVisualiza().Envia(TRDDocumento(), QString()));
}

TEST(RDprint, APdfThatCannotBeWrittenWholeIsAnErrorWithItsCause)
{
    TRDDocumento doc;
    TRDPagina p;
    p.Textos = {{1, 1, QStringLiteral("boleto"), 0}};
    doc.Paginas = {p};
    try {
        TRDSaidaPdf(QStringLiteral("/dev/full")).Envia(doc, QString());
        FAIL() << "no error";
    } catch (const EPrinter &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Não foi possível gravar o arquivo /dev/full: não há espaço livre no dispositivo"));
    }
    QTemporaryDir dir;
    EXPECT_TRUE(TRDSaidaPdf(dir.filePath(QStringLiteral("boleto.pdf"))).Envia(doc, QString()));
}

TEST(RDprint, BrazilianNumbersWhateverTheWorkstationSays)
{
    const TFormatSettings antes = FormatSettings();
    FormatSettings().DecimalSeparator = QLatin1Char('.');
    FormatSettings().ThousandSeparator = QLatin1Char(',');
    struct Restaura {
        TFormatSettings s;
        ~Restaura() { FormatSettings() = s; }
    } restaura{antes};
    const struct {
        double valor;
        const char *mascara;
        const char *texto;
    } casos[] = {
        {1234.56, "###,###,##0.00", "1.234,56"},           {0, "###,###,##0.00", "0,00"},
        {123456789.1, "###,###,##0.00", "123.456.789,10"}, {999.999, "###,###,##0.00", "1.000,00"},
        {1234567.5, "#,###,##0.00", "1.234.567,50"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatFloatBR(QString::fromLatin1(c.mascara), c.valor), QString::fromUtf8(c.texto)) << c.valor;
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
}

} // namespace

namespace {

// Each pitch and line spacing: the preview's type keeps every glyph (ascent and descent)
// inside its line and every character on its column.
struct Passo {
    TFonteTamanho Fonte;
    TTamanhoLPP LPP;
    TEstilosRD Estilos;
    double Cpp;
};
class PassoDaLinha : public ::testing::TestWithParam<Passo> {};

TEST_P(PassoDaLinha, EveryGlyphIsWholeInItsLineAndEveryCharacterOnItsColumn)
{
    const Passo p = GetParam();
    TRDDocumento doc;
    doc.Fonte = p.Fonte;
    doc.LPP = p.LPP;
    doc.Linhas = 20;
    TRDPagina pagina;
    const QString texto = QStringLiteral("(150,00) REAIS Açúcar gj");
    pagina.Textos = {{3, 5, texto, p.Estilos}};
    doc.Paginas = {pagina};
    const TReportDocument modelo = doc.ModeloPaginas();
    const TReportItem *item = modelo.Pages[0].FindText(texto);
    ASSERT_NE(item, nullptr);
    const double linha = ReportUnitsPerInch / (p.LPP == Oito ? 8 : 6);
    EXPECT_NEAR(item->Rect.height(), linha, 0.01);
    const QFontMetricsF fm(item->Font);
    EXPECT_LE(fm.ascent() + fm.descent(), linha + 0.01) << "ascent and descent inside the line";
    // Each character is drawn in its own cell of the text's pitch, the type no wider.
    EXPECT_NEAR(item->Pitch, ReportUnitsPerInch / p.Cpp, 0.001);
    EXPECT_LE(fm.horizontalAdvance(QLatin1Char('M')), item->Pitch + 0.01) << "one column a character";
    EXPECT_GE(fm.horizontalAdvance(QLatin1Char('M')), item->Pitch * 0.6) << "a type that can still be read";
    // The raw stream is the printer's: the same bytes whatever the preview's type
    // ("ç" 0x87, "ú" 0xA3 in code page 850).
    EXPECT_TRUE(doc.CodigosImpressora().contains(QByteArray("(150,00) REAIS A\x87\xA3"
                                                            "car gj")));
}

INSTANTIATE_TEST_SUITE_P(Formularios, PassoDaLinha,
                         ::testing::Values(Passo{S10cpp, Seis, 0, 10}, Passo{S10cpp, Oito, 0, 10},
                                           Passo{S12cpp, Oito, 0, 12}, Passo{S12cpp, Oito, negrito, 12},
                                           Passo{S12cpp, Seis, comp17, 17}, Passo{S10cpp, Oito, comp20, 20}));

} // namespace

namespace {

// The PDF as a person sees it: every character of every pitch and line spacing in its own
// cell, none cut, none spilling over, and the page read back as it was placed.
TEST(RDprintPdf, EveryCharacterOfEveryPitchShowsInItsCell)
{
    struct Caso {
        const char *nome;
        TFonteTamanho fonte;
        TTamanhoLPP lpp;
    };
    QTemporaryDir dir;
    for (const Caso &c : {Caso{"10 cpi, 6 lpi", S10cpp, Seis}, Caso{"12 cpi, 8 lpi", S12cpp, Oito}}) {
        SCOPED_TRACE(c.nome);
        TRDDocumento doc;
        doc.Fonte = c.fonte;
        doc.LPP = c.lpp;
        doc.Colunas = 80;
        doc.Linhas = 12;
        TRDPagina p;
        p.Textos = {{1, 3, QStringLiteral("(150,00)"), 0},
                    {1, 20, QStringLiteral("09/01/2027"), negrito | comp12},
                    {3, 1, QStringLiteral("CENTO E CINQUENTA REAIS*********)"), 0},
                    {5, 2, QStringLiteral("Agropecuária Três Rios Ltda"), comp17},
                    {5, 40, QStringLiteral("45.723.018/0001-50"), comp20},
                    {7, 10, QStringLiteral("Cascavel, 14    Dezembro"), 0},
                    {7, 60, QStringLiteral("2026"), 0}};
        doc.Paginas = {p};
        const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
        ASSERT_TRUE(TRDSaidaPdf(pdf).Envia(doc, QString()));
        QString erro;
        const QVector<QImage> paginas = RasterizaPdf(pdf, 192, &erro);
        ASSERT_EQ(paginas.size(), 1) << erro.toStdString();
        EXPECT_EQ(FaltasMatriciais(doc, paginas, 192), QStringList());
        const QString lido = LeTextoImagem(paginas[0], &erro);
        EXPECT_EQ(PalavrasAusentes({QStringLiteral("(150,00)"), QStringLiteral("09/01/2027"),
                                    QStringLiteral("CENTO CINQUENTA"), QStringLiteral("Cascavel Dezembro 2026")},
                                   lido),
                  QStringList())
            << lido.toStdString();
    }
}

// Every document sent to one PDF output stays in its file, one after the other, each with
// its own paper; the file is whole after each send.
TEST(RDprintPdf, TheFileHoldsEveryDocumentSentToIt)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("duplicatas.pdf"));
    TRDSaidaPdf saida(pdf);
    TRDDocumento a, b;
    a.Linhas = 12;
    b.Linhas = 24;
    b.Fonte = S12cpp;
    TRDPagina p;
    p.Textos = {{2, 5, QStringLiteral("PRIMEIRA"), 0}};
    a.Paginas = {p};
    p.Textos = {{3, 7, QStringLiteral("SEGUNDA"), 0}};
    b.Paginas = {p, p};
    ASSERT_TRUE(saida.Envia(a, QString()));
    ASSERT_TRUE(saida.Envia(b, QString()));
    EXPECT_EQ(saida.Documentos(), 2);
    QString erro;
    const QVector<QImage> paginas = RasterizaPdf(pdf, 96, &erro);
    ASSERT_EQ(paginas.size(), 3) << erro.toStdString();
    EXPECT_EQ(FaltasMatriciais(a, paginas.mid(0, 1), 96), QStringList());
    EXPECT_EQ(FaltasMatriciais(b, paginas.mid(1, 2), 96), QStringList());
    // 12 and 24 lines at 6 an inch.
    EXPECT_NEAR(paginas[0].height(), 2 * 96, 1);
    EXPECT_NEAR(paginas[1].height(), 4 * 96, 1);
}

TEST(RDprint, TheUserIsToldWhereADocumentGoes)
{
    EXPECT_EQ(TRDSaidaFila().Destino(QString()), QStringLiteral("na impressora padrão"));
    EXPECT_EQ(TRDSaidaFila().Destino(QStringLiteral("matricial-1")), QStringLiteral("na impressora matricial-1"));
    EXPECT_EQ(TRDSaidaPdf(QStringLiteral("/tmp/b.pdf")).Destino(QString()), QStringLiteral("no arquivo /tmp/b.pdf"));
    EXPECT_EQ(TRDSaidaVisualiza().Destino(QString()), QStringLiteral("na visualização"));
}

} // namespace

namespace {

// The job's preamble as written by hand: reset, code page 850 assigned to table 1
// (ESC ( t 3 0 1 3 0), table 1 selected (ESC t 1), its codes 128-159 printed as
// characters, not taken for control codes (ESC 6), international set USA (ESC R 0),
// 1/6 inch, a 66-line form, pica.
const QByteArray kPreambulo("\x1b@"
                            "\x1b(t\x03\x00\x01\x03\x00"
                            "\x1bt\x01"
                            "\x1b"
                            "6"
                            "\x1bR\x00"
                            "\x1b"
                            "2\x1b"
                            "CB\x1bP\x12",
                            26);

QByteArray JobDeUmTexto(const QString &Texto)
{
    TRDDocumento doc;
    TRDPagina p;
    p.Textos = {{1, 1, Texto, 0}};
    doc.Paginas = {p};
    return doc.CodigosImpressora();
}

// The bytes of each text against the code page 850 chart.
TEST(RDprintTabela, TheJobSelectsCodePage850AndItsTextsAreWrittenInIt)
{
    const struct {
        const char *texto;
        QByteArray bytes;
    } casos[] = {
        {"ÇÃÓÉçãóé", QByteArray("\x80\xC7\xE0\x90\x87\xC6\xA2\x82")},
        {"PROTESTAR 05 DIAS APÓS O VENCIMENTO", QByteArray("PROTESTAR 05 DIAS AP\xE0S O VENCIMENTO")},
        {"Mercado Bom Preço Ltda", QByteArray("Mercado Bom Pre\x87o Ltda")},
        {"Nº 12, 1ª via, 30°", QByteArray("N\xA7 12, 1\xA6 via, 30\xF8")},
        {"ÁÉÍÓÚ ÂÊÔ ÀÜÕ", QByteArray("\xB5\x90\xD6\xE0\xE9 \xB6\xD2\xE2 \xB7\x9A\xE5")},
        {"R$ 1.234,56 #7 @x", QByteArray("R$ 1.234,56 #7 @x")},
        // Typographic quotes and dashes, which the table has not, as their plain forms.
        {"“Sé” – d’Ávila — ok", QByteArray("\"S\x82\" - d'\xB5vila - ok")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const QByteArray job = JobDeUmTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(job.toHex(' ').toStdString(), (kPreambulo + c.bytes + "\r\x0c").toHex(' ').toStdString());
    }
}

// A character the table has not, or a control character, stops the job before lp with a
// message naming it; the corrected text then prints.
TEST(RDprintTabela, ACharacterTheTableHasNotIsRefusedAndNothingGoesOut)
{
    const struct {
        const char *texto;
        const char *caractere;
        const char *codigo;
    } casos[] = {
        {"Total € 10", "€", "20AC"},
        {"Łódź", "Ł", "0141"},
        {"A\x1b"
         "E",
         "\x1b", "001B"},
        {"linha\tdois", "\t", "0009"},
        {"ok 😀", "😀", "1F600"},
    };
    ComandoCapturado lp;
    TRDprint rd;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        lp.Programa.clear();
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk, QStringLiteral("matricial-1"));
        rd.Abrir();
        rd.Imp(3, 7, QString::fromUtf8(c.texto));
        ASSERT_TRUE(rd.Setup());
        try {
            rd.Fechar();
            ADD_FAILURE() << "no error";
        } catch (const EPrinter &e) {
            EXPECT_EQ(e.Message,
                      QStringLiteral("Não é possível imprimir \"%1\" (linha 3, coluna 7): o caractere \"%2\" (U+%3) "
                                     "não existe na tabela de caracteres da impressora (PC850).")
                          .arg(QString::fromUtf8(c.texto), QString::fromUtf8(c.caractere), QLatin1String(c.codigo)));
        }
        EXPECT_TRUE(lp.Programa.isEmpty()) << "lp was run";
        EXPECT_FALSE(rd.Aberto());
        EXPECT_EQ(rd.Impressos(), 0);
    }
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk, QStringLiteral("matricial-1"));
    rd.Abrir();
    rd.Imp(3, 7, QStringLiteral("Total R$ 10"));
    ASSERT_TRUE(rd.Setup());
    EXPECT_TRUE(rd.Fechar());
    EXPECT_EQ(rd.Impressos(), 1);
    EXPECT_EQ(lp.Programa, QStringLiteral("lp"));
    EXPECT_TRUE(lp.Conteudo.contains("Total R$ 10"));
}

// A text file of Windows-1252 as its job carries it: reset, the documents' table, then its
// lines in that table ("ç" 0xE7 becomes 0x87, "ã" 0xE3 0xC6, "Ó" 0xD3 0xE0), typographic
// quotes and dashes as their plain forms, its own codes (condensed on and off) and line
// ends as they are.
TEST(RDprintTabela, ATextFileIsWrittenInTheTableItsJobSelectsWithItsOwnCodes)
{
    const QByteArray arquivo("\x1b\x0f\r\n"
                             "Mercado Bom Pre\xe7o Ltda\r\n"
                             "S\xe3o Jo\xe3o \x93\xd3tica\x94 \x96 R$ 1.234,56\r\n"
                             "\r\n"
                             "\x1b\x12\r\n");
    const QByteArray esperado = QByteArray("\x1b@") + kPreambulo.mid(2, 16) +
        QByteArray("\x1b\x0f\r\n"
                   "Mercado Bom Pre\x87o Ltda\r\n"
                   "S\xc6o Jo\xc6o \"\xe0tica\" - R$ 1.234,56\r\n"
                   "\r\n"
                   "\x1b\x12\r\n");
    EXPECT_EQ(CodigosTextoWin1252(arquivo).toHex(' ').toStdString(), esperado.toHex(' ').toStdString());
    // An empty file still selects the table.
    EXPECT_EQ(CodigosTextoWin1252(QByteArray()), esperado.left(18));
}

// The text goes to the queue as its job and to its file as written; a letter the table has
// not stops it before lp, naming the file, the line and the letter; lp's refusal names the
// file the user knows; a file that cannot be written sends nothing.
TEST(RDprintTabela, ATextSentToTheQueueReadsAsItsJobAndItsFileStaysAsWritten)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Cheque.txt"));
    const auto lido = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ComandoCapturado lp;
    GravaEEnviaTexto(arquivo,
                     "  Gr\xe1"
                     "fica \xd4mega S/A\r\n",
                     QStringLiteral("matricial-1"));
    ASSERT_EQ(lp.Argumentos.size(), 5);
    EXPECT_EQ(lp.Argumentos.mid(0, 4),
              (QStringList{QStringLiteral("-d"), QStringLiteral("matricial-1"), QStringLiteral("-o"),
                           QStringLiteral("raw")}));
    EXPECT_NE(lp.Argumentos[4], arquivo);
    EXPECT_EQ(lp.Conteudo,
              QByteArray("\x1b@") + kPreambulo.mid(2, 16) +
                  "  Gr\xa0"
                  "fica \xe2mega S/A\r\n");
    EXPECT_EQ(lido(),
              QByteArray("  Gr\xe1"
                         "fica \xd4mega S/A\r\n"));

    lp.Programa.clear();
    try {
        GravaEEnviaTexto(arquivo, "Copia: 1/1\r\nCasa do Euro \x80 Ltda\r\n", QStringLiteral("matricial-1"));
        ADD_FAILURE() << "no error";
    } catch (const EPrinter &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Arquivo %1: Não é possível imprimir \"Casa do Euro € Ltda\" (linha 2, "
                                 "coluna 1): o caractere \"€\" (U+20AC) não existe na tabela de "
                                 "caracteres da impressora (PC850).")
                      .arg(arquivo));
    }
    EXPECT_TRUE(lp.Programa.isEmpty()) << "lp was run";

    lp.Codigo = 1;
    lp.Mensagem = QStringLiteral("lp: The printer or class does not exist.");
    try {
        GravaEEnviaTexto(arquivo, "Copia: 1/1\r\n", QStringLiteral("matricial-9"));
        ADD_FAILURE() << "no error";
    } catch (const EPrinter &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Não foi possível enviar o arquivo %1 para a fila matricial-9: o comando lp "
                                 "terminou com o código 1: lp: The printer or class does not exist.")
                      .arg(arquivo));
    }

    lp.Programa.clear();
    const QString semPasta = dir.filePath(QStringLiteral("nao/existe/Dup.txt"));
    try {
        GravaEEnviaTexto(semPasta, "Copia: 1/1\r\n", QStringLiteral("matricial-1"));
        ADD_FAILURE() << "no error";
    } catch (const EInOutError &e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + semPasta + ": "))
            << e.Message.toStdString();
    }
    EXPECT_TRUE(lp.Programa.isEmpty()) << "lp was run";
}

int PaginasPdf(const QString &Pdf)
{
    return int(RasterizaPdf(Pdf, 48).size());
}

// The PDF file chosen in the set-up is the output: written, read back as placed, and only
// then the document counts as printed; no queue is asked. The same component's next
// document to that file joins it; a queue chosen next gets the job and the file stays.
TEST(RDprintDestino, TheFileChosenInTheSetUpIsWrittenAndThenTheQueueChosenNext)
{
    ComandoCapturado lp;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    TRDprint rd;
    rd.Impressora = QStringLiteral("matricial-1");
    rd.TamanhoQteLinhas = 12;
    ScriptedDialogs dialogs;
    dialogs.PrintToFile(pdf);
    rd.Abrir();
    rd.Imp(2, 5, QStringLiteral("PAGAMENTO DE DUPLICATA"));
    rd.Imp(5, 5, QStringLiteral("CASCAVEL DEZEMBRO 2026"));
    ASSERT_TRUE(rd.Setup());
    EXPECT_EQ(dialogs.Calls[0].Offered, QStringLiteral("matricial-1"));
    EXPECT_TRUE(dialogs.Calls[0].OfferedFile.isEmpty());
    EXPECT_TRUE(rd.Fechar());
    EXPECT_EQ(rd.Impressos(), 1);
    EXPECT_TRUE(lp.Programa.isEmpty()) << "lp was run";
    QString erro;
    const QVector<QImage> paginas = RasterizaPdf(pdf, 192, &erro);
    ASSERT_EQ(paginas.size(), 1) << erro.toStdString();
    const QString lido = LeTextoImagem(paginas[0], &erro);
    EXPECT_EQ(
        PalavrasAusentes({QStringLiteral("PAGAMENTO DE DUPLICATA"), QStringLiteral("CASCAVEL DEZEMBRO 2026")}, lido),
        QStringList())
        << lido.toStdString();

    // The set-up offers the file it chose; confirmed, the second document joins it.
    dialogs.Answer(mrOk);
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("SEGUNDO"));
    ASSERT_TRUE(rd.Setup());
    EXPECT_EQ(dialogs.Calls[1].OfferedFile, pdf);
    EXPECT_TRUE(rd.Fechar());
    EXPECT_EQ(PaginasPdf(pdf), 2);
    EXPECT_TRUE(lp.Programa.isEmpty()) << "lp was run";

    // A queue chosen: it gets the job, the file is left as it was.
    dialogs.Answer(mrOk, QStringLiteral("matricial-2"));
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("TERCEIRO"));
    ASSERT_TRUE(rd.Setup());
    EXPECT_TRUE(rd.Fechar());
    EXPECT_EQ(rd.Impressos(), 3);
    EXPECT_EQ(lp.Argumentos.mid(0, 2), (QStringList{QStringLiteral("-d"), QStringLiteral("matricial-2")}));
    EXPECT_TRUE(lp.Conteudo.contains("TERCEIRO"));
    EXPECT_EQ(PaginasPdf(pdf), 2);
    EXPECT_TRUE(rd.Arquivo.isEmpty());
}

// KORVA_MATRIX_OUTPUT and KORVA_MATRIX_QUEUE only preset the set-up: what the user
// confirms there is where the document goes, and a cancelled set-up sends nothing.
TEST(RDprintDestino, TheSettingsOnlyPresetTheSetUp)
{
    enum Resposta {
        Confirma,
        Fila,
        OutroArquivo,
        Cancela
    };
    const struct {
        const char *nome;
        Resposta resposta;
        bool impresso;
        const char *fila; // the queue that got the job, if any
        bool presetEscrito, outroEscrito;
    } casos[] = {
        {"confirmed as offered", Confirma, true, nullptr, true, false},
        {"a queue chosen", Fila, true, "matricial-2", false, false},
        {"another file chosen", OutroArquivo, true, nullptr, false, true},
        {"cancelled", Cancela, false, nullptr, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString preset = dir.filePath(QStringLiteral("preset.pdf"));
        const QString outro = dir.filePath(QStringLiteral("outro.pdf"));
        Ambiente saida("KORVA_MATRIX_OUTPUT", preset);
        Ambiente fila("KORVA_MATRIX_QUEUE", QStringLiteral("matricial-1"));
        ComandoCapturado lp;
        ScriptedDialogs dialogs;
        switch (c.resposta) {
        case Confirma: dialogs.Answer(mrOk); break;
        case Fila: dialogs.Answer(mrOk, QStringLiteral("matricial-2")); break;
        case OutroArquivo: dialogs.PrintToFile(outro); break;
        case Cancela: dialogs.Answer(mrCancel); break;
        }
        TRDprint rd;
        rd.Abrir();
        rd.Imp(1, 1, QStringLiteral("BOLETO"));
        EXPECT_EQ(rd.Setup(), c.resposta != Cancela);
        ASSERT_EQ(dialogs.Calls.size(), 1u);
        EXPECT_EQ(dialogs.Calls[0].Offered, QStringLiteral("matricial-1"));
        EXPECT_EQ(dialogs.Calls[0].OfferedFile, preset);
        EXPECT_EQ(rd.Fechar(), c.impresso);
        EXPECT_EQ(rd.Impressos(), c.impresso ? 1 : 0);
        if (c.fila) {
            EXPECT_EQ(lp.Argumentos.mid(0, 2), (QStringList{QStringLiteral("-d"), QLatin1String(c.fila)}));
        } else {
            EXPECT_TRUE(lp.Programa.isEmpty()) << "lp was run";
        }
        EXPECT_EQ(QFile::exists(preset), c.presetEscrito);
        EXPECT_EQ(QFile::exists(outro), c.outroEscrito);
        if (c.presetEscrito) {
            EXPECT_EQ(PaginasPdf(preset), 1);
        }
        if (c.outroEscrito) {
            EXPECT_EQ(PaginasPdf(outro), 1);
        }
    }
}

// With the preview standing in for the printer, a printer chosen is only shown; a file
// chosen is still written. The user is told which.
TEST(RDprintDestino, WithThePreviewSetAFileChosenIsStillWritten)
{
    Ambiente saida("KORVA_MATRIX_OUTPUT", QStringLiteral("preview"));
    ComandoCapturado lp;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boletos.pdf"));
    EXPECT_EQ(DestinoMatricial({QStringLiteral("matricial-1")}), QStringLiteral("na visualização"));
    EXPECT_EQ(DestinoMatricial({QStringLiteral("matricial-1"), pdf}), QStringLiteral("no arquivo ") + pdf);
    TRDprint rd;
    EXPECT_TRUE(rd.Arquivo.isEmpty());
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk, QStringLiteral("matricial-1"));
    dialogs.OnModal(QStringLiteral("RDVisualiza"), [](TForm *f) { f->SetModalResult(mrOk); });
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("BOLETO"));
    ASSERT_TRUE(rd.Setup());
    EXPECT_FALSE(rd.Fechar());
    EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("RDVisualiza")});

    dialogs.PrintToFile(pdf);
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("BOLETO"));
    ASSERT_TRUE(rd.Setup());
    EXPECT_TRUE(rd.Fechar());
    EXPECT_EQ(PaginasPdf(pdf), 1);
    EXPECT_EQ(dialogs.ModalForms.size(), 1);
    EXPECT_EQ(rd.Impressos(), 1);
    EXPECT_TRUE(lp.Programa.isEmpty()) << "lp was run";
}

} // namespace

#include "fixture/filas_impressao.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The matrix printer's set-up as the workstation shows it, driven by the user: it opens on
// the output preset (the file when one is, else the queue, else the machine's default
// queue), queues on the machine or not, and what is confirmed there is where the document
// goes.
TEST(RDprintDestino, TheSetUpOpensOnThePresetOutputWithOrWithoutQueues)
{
    enum Acao {
        Confirma,
        EscolheOki,
        DigitaArquivo,
        Cancela
    };
    const QStringList duas{QStringLiteral("Epson_LX300"), QStringLiteral("OKI_ML320")};
    const struct {
        const char *nome;
        QStringList filas;
        const char *fila;    // KORVA_MATRIX_QUEUE
        bool comArquivo;     // KORVA_MATRIX_OUTPUT=FILE.pdf
        const char *marcado; // the choice selected when it opens
        const char *filaMostrada;
        Acao acao;
        const char *lp; // the queue that gets the job; null: the file is written
    } casos[] = {
        {"a file preset, queues on the machine", duas, "", true, "ArquivoPdf", "OKI_ML320", Confirma, nullptr},
        {"a file and a queue preset", duas, "Epson_LX300", true, "ArquivoPdf", "Epson_LX300", Confirma, nullptr},
        {"a queue preset", duas, "Epson_LX300", false, "Impressora", "Epson_LX300", Confirma, "Epson_LX300"},
        {"nothing preset: the default queue", duas, "", false, "Impressora", "OKI_ML320", Confirma, "OKI_ML320"},
        {"a queue the machine does not list", duas, "remota", false, "Impressora", "remota", Confirma, "remota"},
        {"a file preset, a queue chosen", duas, "", true, "ArquivoPdf", "OKI_ML320", EscolheOki, "OKI_ML320"},
        {"no queue on the machine, a file preset", {}, "", true, "ArquivoPdf", "", Confirma, nullptr},
        {"no queue and nothing preset: a file typed", {}, "", false, "ArquivoPdf", "", DigitaArquivo, nullptr},
        {"cancelled", duas, "", true, "ArquivoPdf", "OKI_ML320", Cancela, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString preset = dir.filePath(QStringLiteral("cheques.pdf"));
        const QString digitado = dir.filePath(QStringLiteral("digitado.pdf"));
        FilasDaMaquina filas({c.filas, c.filas.isEmpty() ? QString() : QStringLiteral("OKI_ML320")});
        Ambiente fila("KORVA_MATRIX_QUEUE", QLatin1String(c.fila));
        Ambiente saida("KORVA_MATRIX_OUTPUT", c.comArquivo ? preset : QStringLiteral("printer"));
        ComandoCapturado lp;
        TRDprint rd;
        QString marcado, mostrada, arquivo;
        bool impressoraHabilitada = false, filasHabilitadas = true, arquivoHabilitado = false, semFilas = false;
        bool imprimirAntes = true, visto = false;
        QString erro;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d) {
                erro = QStringLiteral("no dialog came up");
                return;
            }
            visto = true;
            auto *impressora = d->findChild<QRadioButton *>(QStringLiteral("Impressora"));
            auto *pdf = d->findChild<QRadioButton *>(QStringLiteral("ArquivoPdf"));
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("Filas"));
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("Arquivo"));
            auto *imprimir = d->findChild<QPushButton *>(QStringLiteral("Imprimir"));
            auto *cancelar = d->findChild<QPushButton *>(QStringLiteral("Cancelar"));
            auto *aviso = d->findChild<QLabel *>(QStringLiteral("SemImpressoras"));
            if (!impressora || !pdf || !combo || !edit || !imprimir || !cancelar || !aviso) {
                erro = QStringLiteral("a control is missing");
                d->reject();
                return;
            }
            marcado = impressora->isChecked() ? impressora->objectName()
                : pdf->isChecked()            ? pdf->objectName()
                                              : QString();
            mostrada = combo->currentText();
            arquivo = edit->text();
            impressoraHabilitada = impressora->isEnabled();
            filasHabilitadas = combo->isEnabled();
            arquivoHabilitado = edit->isEnabled();
            semFilas = aviso->isVisibleTo(d);
            imprimirAntes = imprimir->isEnabled();
            switch (c.acao) {
            case Confirma: imprimir->click(); break;
            case EscolheOki:
                impressora->click();
                combo->setCurrentIndex(combo->findText(QStringLiteral("OKI_ML320")));
                imprimir->click();
                break;
            case DigitaArquivo:
                edit->setText(digitado);
                imprimir->click();
                break;
            case Cancela: cancelar->click(); break;
            }
            if (d->isVisible()) {
                erro = QStringLiteral("the dialog stayed open");
                d->reject();
            }
        });
        rd.Abrir();
        rd.Imp(1, 1, QStringLiteral("CHEQUE 000123"));
        const bool confirmado = rd.Setup();
        ASSERT_TRUE(visto) << erro.toStdString();
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(marcado, QLatin1String(c.marcado));
        EXPECT_EQ(mostrada, QLatin1String(c.filaMostrada));
        EXPECT_EQ(arquivo, c.comArquivo ? preset : QString());
        // What is not chosen is greyed; with no queue only the file can be chosen.
        EXPECT_EQ(filasHabilitadas, marcado == QLatin1String("Impressora"));
        EXPECT_EQ(arquivoHabilitado, marcado == QLatin1String("ArquivoPdf"));
        EXPECT_EQ(impressoraHabilitada, !c.filas.isEmpty());
        EXPECT_EQ(semFilas, c.filas.isEmpty());
        EXPECT_EQ(imprimirAntes, c.acao != DigitaArquivo);
        EXPECT_EQ(confirmado, c.acao != Cancela);
        EXPECT_EQ(rd.Fechar(), c.acao != Cancela);
        if (c.lp) {
            EXPECT_EQ(lp.Argumentos.mid(0, 2), (QStringList{QStringLiteral("-d"), QLatin1String(c.lp)}));
            EXPECT_TRUE(lp.Conteudo.contains("CHEQUE 000123"));
            EXPECT_TRUE(rd.Arquivo.isEmpty());
        } else {
            EXPECT_TRUE(lp.Programa.isEmpty()) << "lp was run";
        }
        const bool presetEscrito = c.comArquivo && !c.lp && c.acao == Confirma;
        EXPECT_EQ(QFile::exists(preset), presetEscrito);
        EXPECT_EQ(QFile::exists(digitado), c.acao == DigitaArquivo);
        if (presetEscrito) {
            EXPECT_EQ(PaginasPdf(preset), 1);
        }
    }
}

} // namespace
