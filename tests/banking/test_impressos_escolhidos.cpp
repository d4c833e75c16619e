// Where the print set-up sends the cheques, boletos and duplicatas of the demo: the PDF
// file chosen there is written and read back, and only then are the documents numbered or
// marked; a queue chosen there gets the job whatever the settings preset; a set-up
// cancelled, or a file that cannot be written, prints and marks nothing.
#include "banking/boletos_nota_saida.h"
#include "banking/u_impressao_duplicata_telvora.h"

#include "cheques_fixture.h"
#include "impressao_fixture.h"

#include "fixture/ambiente.h"
#include "fixture/captura_tela.h"
#include "fixture/filas_impressao.h"
#include "fixture/pagina_visivel.h"
#include "fixture/scripted_dialogs.h"
#include "platform/matrixprint/rdsaida.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// lp as the queue would have been asked, with the job's bytes.
struct LpCapturado {
    QStringList Argumentos;
    QByteArray Conteudo;
    int Vezes = 0;
    TExecutaPrograma Anterior;
    LpCapturado()
    {
        Anterior = SetExecutaPrograma([this](const QString &, const QStringList &a, QString &) {
            ++Vezes;
            Argumentos = a;
            QFile f(a.last());
            if (f.open(QIODevice::ReadOnly))
                Conteudo = f.readAll();
            return 0;
        });
    }
    ~LpCapturado() { SetExecutaPrograma(Anterior); }
    LpCapturado(const LpCapturado &) = delete;
    LpCapturado &operator=(const LpCapturado &) = delete;
};

// The file's pages, each read back; the words expected must all be on the page.
void ConfereLido(const QString &Pdf, int Paginas, const QList<QStringList> &Palavras)
{
    QString erro;
    const QVector<QImage> imagens = RasterizaPdf(Pdf, 192, &erro);
    ASSERT_EQ(imagens.size(), Paginas) << erro.toStdString();
    for (int i = 0; i < Palavras.size(); ++i) {
        const QString lido = LeTextoImagem(imagens[i], &erro);
        EXPECT_EQ(PalavrasAusentes(Palavras[i], lido), QStringList()) << "page " << i + 1 << ":\n"
                                                                      << lido.toStdString();
    }
}

// ---- Cheques: "Executa", "Cheque", "Sim", then the set-up ------------------------------

// What the matrix printer's set-up window shows when it comes up, and the user's click.
struct SetUpVisto {
    QString Marcado; // "Impressora" or "ArquivoPdf"
    QString Fila;
    QString Arquivo;
};

// Confirms the set-up as it opens, or with Fila chosen, noting what it showed.
// With Tela, its picture is saved for tests/ui/screenshot_cheques.sh (under PastaTela unless
// KORVA_SCREENSHOT_DIR is set).
std::function<void(QDialog *)> Imprime(std::vector<SetUpVisto> &Vistos, const QString &Fila = QString(),
                                       const QString &Tela = QString(), const QString &PastaTela = QString())
{
    return [&Vistos, Fila, Tela, PastaTela](QDialog *d) {
        auto *impressora = d->findChild<QRadioButton *>(QStringLiteral("Impressora"));
        auto *combo = d->findChild<QComboBox *>(QStringLiteral("Filas"));
        auto *arquivo = d->findChild<QLineEdit *>(QStringLiteral("Arquivo"));
        auto *imprimir = d->findChild<QPushButton *>(QStringLiteral("Imprimir"));
        ASSERT_TRUE(impressora && combo && arquivo && imprimir);
        Vistos.push_back({impressora->isChecked() ? QStringLiteral("Impressora") : QStringLiteral("ArquivoPdf"),
                          combo->currentText(), arquivo->isEnabled() ? arquivo->text() : QString()});
        if (!Tela.isEmpty())
            SalvaTela(d, PastaTela, Tela, 100);
        if (!Fila.isEmpty()) {
            impressora->click();
            combo->setCurrentIndex(combo->findText(Fila));
        }
        imprimir->click();
    };
}

class ChequesEscolhidos : public ChequesFixture {
protected:
    QTemporaryDir Dir;
    // The faces of cheques 11 and 12, the set-up answered by Setup; no backs, copies or list.
    void Faces(ScriptedDialogs &Dialogos, const std::function<void(ScriptedDialogs &)> &Setup)
    {
        Abre();
        EscolheBradesco();
        F->AdrockSpinEdit4->SetValue(12);
        Dialogos.Expect(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), IDYES);
        Setup(Dialogos);
        Dialogos.Expect(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), IDNO)
            .Expect(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), IDNO)
            .Expect(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), IDNO);
        F->B_PrintClick(F->B_Print);
    }
};

// A machine with two queues, KORVA_MATRIX_OUTPUT=FILE.pdf set.
class ChequesComFilas : public ChequesEscolhidos {
protected:
    QString Preset = Dir.filePath(QStringLiteral("cheques.pdf"));
    Ambiente Saida{"KORVA_MATRIX_OUTPUT", Preset};
    FilasDaMaquina Filas{{{QStringLiteral("Epson_LX300"), QStringLiteral("OKI_ML320")}, QStringLiteral("Epson_LX300")}};

    // The faces and backs of cheques 11 and 12, each set-up in its own window: NaJanela acts
    // on the faces', the backs' is confirmed as it opens; no copies or list.
    void FacesEVersos(ScriptedDialogs &Dialogos, std::vector<SetUpVisto> &Vistos,
                      const std::function<void(QDialog *)> &NaJanela)
    {
        Abre();
        EscolheBradesco();
        F->AdrockSpinEdit4->SetValue(12);
        Dialogos.Expect(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), IDYES)
            .OnPrinterSetup(NaJanela)
            .Expect(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), IDYES)
            .OnPrinterSetup(Imprime(Vistos))
            .Expect(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), IDNO)
            .Expect(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), IDNO);
        F->B_PrintClick(F->B_Print);
    }
};

TEST_F(ChequesEscolhidos, TheFileChosenInTheSetUpHoldsTheFacesAndTheChequesAreNumbered)
{
    LpCapturado lp;
    const QString pdf = Dir.filePath(QStringLiteral("cheques.pdf"));
    ScriptedDialogs dialogos;
    Faces(dialogos, [&](ScriptedDialogs &d) { d.PrintToFile(pdf); });
    EXPECT_EQ(lp.Vezes, 0) << "lp was run";
    // One cheque a form: Associação (7014) on the first, Gráfica (7012) on the second.
    ConfereLido(pdf, 2,
                {{QStringLiteral("(150,00)"), QStringLiteral("Associação dos Produtores"),
                  QStringLiteral("Cascavel Dezembro 2026")},
                 {QStringLiteral("Gráfica")}});
    EXPECT_EQ(Documentos({7014, 7012, 7011, 7013}),
              (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("-"), QStringLiteral("-")}));
}

TEST_F(ChequesEscolhidos, AQueueChosenGetsTheFacesThoughTheSettingsPresetAFile)
{
    const QString preset = Dir.filePath(QStringLiteral("preset.pdf"));
    Ambiente saida("KORVA_MATRIX_OUTPUT", preset);
    LpCapturado lp;
    ScriptedDialogs dialogos;
    Faces(dialogos, [](ScriptedDialogs &d) { d.Answer(mrOk, QStringLiteral("matricial-cheques")); });
    const ScriptedDialogs::Call *setup = nullptr;
    for (const ScriptedDialogs::Call &c : dialogos.Calls)
        if (c.Kind == TDialogKind::PrinterSetup)
            setup = &c;
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->OfferedFile, preset);
    EXPECT_EQ(lp.Vezes, 1);
    EXPECT_EQ(lp.Argumentos.mid(0, 4),
              (QStringList{QStringLiteral("-d"), QStringLiteral("matricial-cheques"), QStringLiteral("-o"),
                           QStringLiteral("raw")}));
    EXPECT_TRUE(lp.Conteudo.contains("(150,00)"));
    EXPECT_FALSE(QFile::exists(preset));
    EXPECT_EQ(Documentos({7014, 7012}), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
}

TEST_F(ChequesEscolhidos, ACancelledSetUpWritesNoFileAndNumbersNothing)
{
    const QString preset = Dir.filePath(QStringLiteral("preset.pdf"));
    Ambiente saida("KORVA_MATRIX_OUTPUT", preset);
    LpCapturado lp;
    ScriptedDialogs dialogos;
    Abre();
    EscolheBradesco();
    dialogos.Expect(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), IDYES).Answer(mrCancel);
    EXPECT_THROW(F->B_PrintClick(F->B_Print), EAbort);
    EXPECT_FALSE(QFile::exists(preset));
    EXPECT_EQ(lp.Vezes, 0);
    Session->Commit(); // whatever the session holds now is what stays
    EXPECT_EQ(Documentos({7011, 7012, 7013, 7014}), QStringList(4, QStringLiteral("-")));
}

// The faces' set-up and the backs' set-up of the run open on the preset file; "Imprimir" writes both into it, numbers the
// cheques and sends nothing to a queue.
TEST_F(ChequesComFilas, TheFacesAndBacksGoToThePresetFile)
{
    LpCapturado lp;
    ScriptedDialogs dialogos;
    std::vector<SetUpVisto> vistos;
    FacesEVersos(dialogos, vistos,
                 Imprime(vistos, QString(), QStringLiteral("cheques_configura_impressao.png"), Db.TempDir()));
    ASSERT_EQ(vistos.size(), 2u);
    for (const SetUpVisto &v : vistos) {
        EXPECT_EQ(v.Marcado, QStringLiteral("ArquivoPdf"));
        EXPECT_EQ(v.Arquivo, Preset);
    }
    EXPECT_EQ(lp.Vezes, 0) << "lp was run";
    // The two faces, then the back of the one that pays titles (Gráfica's).
    ConfereLido(Preset, 3,
                {{QStringLiteral("(150,00)"), QStringLiteral("Associação dos Produtores")},
                 {QStringLiteral("Gráfica")},
                 {QStringLiteral("Este cheque destina-se ao pagamento de"), QStringLiteral("NF-90817")}});
    EXPECT_EQ(Documentos({7014, 7012, 7011, 7013}),
              (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("-"), QStringLiteral("-")}));
}

// The queue the user picks in the faces' set-up gets the faces, and is what the backs'
// set-up offers next; the preset file is never written.
TEST_F(ChequesComFilas, AQueuePickedInTheSetUpWindowGetsTheFacesAndIsOfferedForTheBacks)
{
    LpCapturado lp;
    ScriptedDialogs dialogos;
    std::vector<SetUpVisto> vistos;
    FacesEVersos(dialogos, vistos, Imprime(vistos, QStringLiteral("OKI_ML320")));
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].Marcado, QStringLiteral("ArquivoPdf"));
    EXPECT_EQ(vistos[1].Marcado, QStringLiteral("Impressora"));
    EXPECT_EQ(vistos[1].Fila, QStringLiteral("OKI_ML320"));
    EXPECT_EQ(lp.Vezes, 2);
    EXPECT_EQ(lp.Argumentos.mid(0, 2), (QStringList{QStringLiteral("-d"), QStringLiteral("OKI_ML320")}));
    EXPECT_TRUE(lp.Conteudo.contains("Este cheque destina-se ao pagamento de:"));
    EXPECT_FALSE(QFile::exists(Preset));
    EXPECT_EQ(Documentos({7014, 7012}), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
}

// ---- Boletos ---------------------------------------------------------------------------

class BoletosEscolhidos : public ImpressaoFixture {
protected:
    QTemporaryDir Dir;
};

// A file that cannot be written prints and marks nothing; the file chosen next is written
// and the boletos numbered.
TEST_F(BoletosEscolhidos, TheFileChosenIsWrittenBeforeAnyBoletoIsMarked)
{
    LpCapturado lp;
    Lista(2, {9101, 9102, 9103});
    ImpressaoBoletos host(Session.get(), 1234);
    TDataSet *ds = host.Q_Impressao_Boleto;
    ScriptedDialogs dialogos;
    dialogos.PrintToFile(Dir.filePath(QStringLiteral("nao-existe/boletos.pdf")));
    EXPECT_THROW(ImprimeBoletosNotaSaidaBancoDoBrasil(ds, host.RDprint1), EPrinter);
    EXPECT_EQ(MarcasBoletos(), QStringList(3, QStringLiteral("- A")));

    const QString pdf = Dir.filePath(QStringLiteral("boletos.pdf"));
    dialogos.PrintToFile(pdf);
    ImprimeBoletosNotaSaidaBancoDoBrasil(ds, host.RDprint1);
    EXPECT_EQ(lp.Vezes, 0) << "lp was run";
    EXPECT_EQ(host.RDprint1->Impressos(), 1);
    ConfereLido(pdf, 3,
                {{QStringLiteral("PROTESTAR 05 DIAS"), QStringLiteral("Cascavel"), QStringLiteral("1.234,56")}});
    EXPECT_EQ(MarcasBoletos(),
              (QStringList{QStringLiteral("1234 I"), QStringLiteral("1235 I"), QStringLiteral("1236 I")}));
}

// The queue chosen in the set-up gets the boletos in code page 850: "APÓS" and "Preço"
// as 0xE0 and 0x87.
TEST_F(BoletosEscolhidos, AQueueChosenGetsTheBoletosInTheTableTheJobSelects)
{
    LpCapturado lp;
    Lista(2, {9101});
    ImpressaoBoletos host(Session.get(), 1234);
    TDataSet *ds = host.Q_Impressao_Boleto;
    ScriptedDialogs dialogos;
    dialogos.Answer(mrOk, QStringLiteral("matricial-boletos"));
    ImprimeBoletosNotaSaidaBancoDoBrasil(ds, host.RDprint1);
    ASSERT_EQ(lp.Vezes, 1);
    EXPECT_EQ(lp.Argumentos.mid(0, 2), (QStringList{QStringLiteral("-d"), QStringLiteral("matricial-boletos")}));
    EXPECT_TRUE(lp.Conteudo.startsWith(QByteArray("\x1b@\x1b(t\x03\x00\x01\x03\x00\x1bt\x01\x1b"
                                                  "6",
                                                  15)));
    EXPECT_TRUE(lp.Conteudo.contains("PROTESTAR 05 DIAS AP\xE0S O VENCIMENTO"));
    EXPECT_TRUE(lp.Conteudo.contains("Mercado Bom Pre\x87o Ltda"));
    EXPECT_FALSE(lp.Conteudo.contains("\xD3"));
    EXPECT_FALSE(lp.Conteudo.contains("\xE7"));
    EXPECT_EQ(MarcasBoletos(), (QStringList{QStringLiteral("1234 I"), QStringLiteral("- A"), QStringLiteral("- A")}));
}

// ---- Telvora duplicatas: a set-up per duplicata ----------------------------------------

class TelvoraEscolhida : public ImpressaoFixture {
protected:
    QTemporaryDir Dir;
};

// The file chosen at the first set-up is offered at the next; each duplicata joins it, and
// one cancelled set-up leaves its duplicata unmarked.
TEST_F(TelvoraEscolhida, EveryDuplicataSentToTheFileChosenIsInItAndMarked)
{
    LpCapturado lp;
    const QString pdf = Dir.filePath(QStringLiteral("duplicatas.pdf"));
    ScriptedDialogs dialogos;
    dialogos.Answer(mrOk, QStringLiteral("5,00%")).PrintToFile(pdf).Answer(mrCancel).Answer(mrOk);
    Lista(2, {9101, 9103, 9104});
    NotaFaturada host(Session.get());
    ImpressaoDuplicataTelvora(host.F_Nota_Faturada);
    EXPECT_EQ(lp.Vezes, 0) << "lp was run";
    EXPECT_EQ(host.F_Nota_Faturada->RDprint_Duplicata->Impressos(), 2);
    QStringList oferecidos;
    for (const ScriptedDialogs::Call &c : dialogos.Calls)
        if (c.Kind == TDialogKind::PrinterSetup)
            oferecidos << c.OfferedFile;
    EXPECT_EQ(oferecidos, (QStringList{QString(), pdf, pdf}));
    ConfereLido(pdf, 2, {{QStringLiteral("DEZEMBRO 2026")}, {QStringLiteral("DEZEMBRO 2026")}});
    EXPECT_EQ(MarcasDuplicatas(9105), QStringLiteral("IGGIG"));
}

} // namespace
