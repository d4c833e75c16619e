// A PDF file chosen in the matrix printer's set-up replaces another file only when the user
// said so there, and never one that another run wrote after the choice: those boletos were
// numbered and marked, and their file stays whole.
#include "banking/boletos_nota_saida.h"

#include "impressao_fixture.h"

#include "fixture/pagina_visivel.h"
#include "fixture/scripted_dialogs.h"
#include "host/comandos_host.h"
#include "platform/files/etapas.h"
#include "platform/matrixprint/rdsaida.h"
#include "platform/ui/configuraimpressora.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Le(const QString &Arquivo)
{
    QFile f(Arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text read back from each page of the file.
QStringList Lido(const QString &Pdf)
{
    QString erro;
    QStringList l;
    for (const QImage &pagina : RasterizaPdf(Pdf, 192, &erro))
        l << LeTextoImagem(pagina, &erro);
    EXPECT_FALSE(l.isEmpty()) << Pdf.toStdString() << ": " << erro.toStdString();
    return l;
}

class PdfSubstituido : public ImpressaoFixture {
protected:
    QTemporaryDir Dir;
    QString Anterior = Dir.filePath(QStringLiteral("boletos.pdf"));
    QString Outro = Dir.filePath(QStringLiteral("boletos-2.pdf"));

    void SetUp() override
    {
        ImpressaoFixture::SetUp();
        DefineEtapas(nullptr);
    }
    void TearDown() override
    {
        DefineEtapas(nullptr);
        ImpressaoFixture::TearDown();
    }
    // The file an earlier run printed to, a page of its own.
    QByteArray ArquivoAnterior()
    {
        TRDDocumento d;
        TRDPagina p;
        p.Textos = {{3, 10, QStringLiteral("REMESSA ANTERIOR"), 0}};
        d.Paginas = {p};
        EXPECT_TRUE(TRDSaidaPdf(Anterior).Envia(d, TRDDestino()));
        return Le(Anterior);
    }
    void Desmarca()
    {
        Session->Execute(
            QStringLiteral("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, SITUACAO = 'A' "
                           "WHERE SEQUENCIAL_TITULO_RECEBER <= 9103"));
        Session->Commit();
    }
};

// The set-up's window as the user answers it: a name typed and "Imprimir"; a name that is
// there already brings the question, whose "Não" keeps the window open for another name.
TEST_F(PdfSubstituido, AnExistingFileChosenInTheSetUpIsReplacedOnlyWhenTheUserSaysSo)
{
    enum Acao {
        Nenhuma,
        Substitui,   // "Sim"
        OutroNome,   // "Não", then another name
        NaoECancela, // "Não", then "Cancelar"
    };
    struct Caso {
        const char *nome;
        bool existe;
        Acao acao;
    };
    const QStringList marcados{QStringLiteral("1234 I"), QStringLiteral("1235 I"), QStringLiteral("- A")};
    for (const Caso &c :
         {Caso{"a new name", false, Nenhuma}, Caso{"an existing name refused, another chosen", true, OutroNome},
          Caso{"an existing name refused, then the set-up cancelled", true, NaoECancela},
          Caso{"an existing name accepted", true, Substitui}}) {
        SCOPED_TRACE(c.nome);
        QFile::remove(Anterior);
        QFile::remove(Outro);
        Desmarca();
        const QByteArray anterior = c.existe ? ArquivoAnterior() : QByteArray();
        Lista(2, {9101, 9102});
        ImpressaoBoletos host(Session.get(), 1234);
        TDataSet *ds = host.Q_Impressao_Boleto;
        ScriptedDialogs dialogos;
        bool abertaAposNao = false;
        dialogos.OnPrinterSetup([&](QDialog *d) {
            auto *pdf = d->findChild<QRadioButton *>(QStringLiteral("ArquivoPdf"));
            auto *arquivo = d->findChild<QLineEdit *>(QStringLiteral("Arquivo"));
            auto *imprimir = d->findChild<QPushButton *>(QStringLiteral("Imprimir"));
            ASSERT_TRUE(pdf && arquivo && imprimir);
            pdf->click();
            arquivo->setText(Anterior);
            imprimir->click();
            if (c.acao != OutroNome && c.acao != NaoECancela)
                return;
            abertaAposNao = d->isVisible();
            if (c.acao == NaoECancela) {
                d->findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
                return;
            }
            arquivo->setText(Outro);
            imprimir->click();
        });
        if (c.acao != Nenhuma)
            dialogos.Expect(PerguntaSubstituiArquivo(Anterior), c.acao == Substitui ? mrYes : mrNo);
        ImprimeBoletosNotaSaidaBancoDoBrasil(ds, host.RDprint1);

        if (c.acao == OutroNome || c.acao == NaoECancela) {
            EXPECT_TRUE(abertaAposNao) << "the set-up closed on \"Não\"";
        }
        if (c.existe && c.acao != Substitui) {
            EXPECT_EQ(Le(Anterior), anterior) << "the earlier run's file was changed";
        }
        if (c.acao == NaoECancela) {
            EXPECT_EQ(host.RDprint1->Impressos(), 0);
            EXPECT_FALSE(QFile::exists(Outro));
            EXPECT_EQ(MarcasBoletos(), QStringList(3, QStringLiteral("- A")));
            continue;
        }
        const QString escrito = c.acao == OutroNome ? Outro : Anterior;
        const QStringList paginas = Lido(escrito);
        ASSERT_EQ(paginas.size(), 2);
        for (const QString &p : paginas) {
            EXPECT_EQ(PalavrasAusentes({QStringLiteral("PROTESTAR 05 DIAS"), QStringLiteral("Cascavel")}, p),
                      QStringList())
                << p.toStdString();
            EXPECT_FALSE(p.contains(QStringLiteral("REMESSA ANTERIOR"))) << p.toStdString();
        }
        EXPECT_EQ(MarcasBoletos(), marcados);
    }
}

// Two runs print to the same file: this one is held after its boletos are in their file but
// before that file takes the name, while another user's run of receivable 9103 prints there
// whole. This run then refuses, naming the file, and numbers and marks nothing; the other
// run's file stays as it wrote it. The next run, to another name, prints and marks.
TEST_F(PdfSubstituido, ARunWhoseFileAnotherRunWroteMeanwhileRefusesAndMarksNothing)
{
    Lista(2, {9101, 9102});
    ImpressaoBoletos host(Session.get(), 1234);
    TDataSet *ds = host.Q_Impressao_Boleto;
    QByteArray daOutra;
    int chegadas = 0;
    DefineEtapas([&](const QString &etapa) {
        if (etapa != QLatin1String("impressao.pdf.pronto") || chegadas++ > 0)
            return;
        Ambiente a;
        a.Variaveis = {{QStringLiteral("KORVA_MATRIX_OUTPUT"), Anterior}};
        a.Sem = {QStringLiteral("KORVA_MATRIX_QUEUE")};
        const Execucao e =
            Executa({QStringLiteral("boletos"), QStringLiteral("--modelo"), QStringLiteral("banco-do-brasil"),
                     QStringLiteral("--primeiro"), QStringLiteral("500"), QStringLiteral("--titulos"),
                     QStringLiteral("9103"), QStringLiteral("--yes"), QStringLiteral("--db"), Db.Path()},
                    a);
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 0) << e;
        daOutra = Le(Anterior);
    });
    ScriptedDialogs dialogos;
    dialogos.PrintToFile(Anterior);
    try {
        ImprimeBoletosNotaSaidaBancoDoBrasil(ds, host.RDprint1);
        ADD_FAILURE() << "the run replaced the other run's file";
    } catch (const EPrinter &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("O arquivo %1 foi gravado por outra impressão depois de escolhido: ele fica "
                                 "como está e nada foi impresso. Escolha outro nome de arquivo.")
                      .arg(Anterior));
    }
    DefineEtapas(nullptr);
    ASSERT_EQ(chegadas, 1);
    EXPECT_EQ(host.RDprint1->Impressos(), 0);
    EXPECT_EQ(MarcasBoletos(), (QStringList{QStringLiteral("- A"), QStringLiteral("- A"), QStringLiteral("500 I")}));
    ASSERT_TRUE(daOutra.startsWith("%PDF"));
    EXPECT_EQ(Le(Anterior), daOutra);
    EXPECT_EQ(Lido(Anterior).size(), 1);
    // Nothing of this run is left beside the file.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("boletos.pdf")});

    // The next run, to a name of its own.
    dialogos.PrintToFile(Outro);
    ImprimeBoletosNotaSaidaBancoDoBrasil(ds, host.RDprint1);
    EXPECT_EQ(host.RDprint1->Impressos(), 1);
    const QStringList paginas = Lido(Outro);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(PalavrasAusentes({QStringLiteral("PROTESTAR 05 DIAS"), QStringLiteral("Cascavel")}, paginas[0]),
              QStringList())
        << paginas[0].toStdString();
    EXPECT_EQ(MarcasBoletos(),
              (QStringList{QStringLiteral("1234 I"), QStringLiteral("1235 I"), QStringLiteral("500 I")}));
    EXPECT_EQ(Le(Anterior), daOutra);
}

} // namespace
