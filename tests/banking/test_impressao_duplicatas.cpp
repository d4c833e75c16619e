// Duplicata runs on the host's invoice window over the demo invoices and receivables:
// the Kastelmor "Dup.txt" and the command that takes it to the printer, the Telvora page
// against its form's table, and the marks after a run, a cancel and a failure.
#include "banking/u_impressao_duplicata_kastelmor.h"
#include "banking/u_impressao_duplicata_telvora.h"
#include "texto_na_impressora.h"
#include "textos_matriciais.h"

#include "impressao_fixture.h"

#include "fixture/raises.h"
#include "host/comandos_host.h"
#include "fixture/scripted_dialogs.h"
#include "platform/files/etapas.h"
#include "platform/matrixprint/rdsaida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class Duplicatas : public ImpressaoFixture {
protected:
    std::unique_ptr<NotaFaturada> Host;
    TF_Nota_Faturada *F = nullptr;

    void TearDown() override
    {
        Host.reset();
        ImpressaoFixture::TearDown();
    }
    // The invoice window over the invoices (key 0) or receivables (key 2) listed.
    void Janela(int Chave, const QList<double> &Numeros)
    {
        Lista(Chave, Numeros);
        Host = std::make_unique<NotaFaturada>(Session.get());
        F = Host->F_Nota_Faturada;
    }
    QString Marcas() const { return MarcasDuplicatas(9106); }
    void Executa(const char *Sql)
    {
        Session->Execute(QString::fromUtf8(Sql));
        Session->Commit();
    }
};

// ---- Kastelmor -------------------------------------------------------------------------

// Runs the Kastelmor export in a current directory whose name a shell would split and
// expand; the printer command is captured with the file as it was when sent.
class Kastelmor : public Duplicatas {
protected:
    QString Anterior = QDir::currentPath();
    QString Pasta;
    QString Programa;
    QStringList Argumentos;
    QByteArray Enviado;
    QList<QByteArray> Tomados; // every job the printer took, in order
    int Codigo = 0;
    TExecutaPrograma Executor;

    void SetUp() override
    {
        ImpressaoFixture::SetUp();
        Pasta = QDir(Db.TempDir()).filePath(QStringLiteral("impressão $(touch x); 'a' & b"));
        ASSERT_TRUE(QDir().mkpath(Pasta));
        ASSERT_TRUE(QDir::setCurrent(Pasta));
        Executor = SetExecutaPrograma([this](const QString &P, const QStringList &A, QString &Saida) {
            Programa = P;
            Argumentos = A;
            QFile f(A.value(A.size() - 1));
            Enviado = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
            if (Codigo == 0)
                Tomados << Enviado;
            Saida = Codigo ? QStringLiteral("lp: Error - The printer or class does not exist.") : QString();
            return Codigo;
        });
    }
    void TearDown() override
    {
        DefineEtapas(nullptr);
        SetExecutaPrograma(Executor);
        QDir::setCurrent(Anterior);
        Duplicatas::TearDown();
    }
    void Imprime() { ex_impressao_duplicata_kastelmor(&F); }
};

// The lines of one duplicata as the form's table places them (Windows-1252, CR LF).
QByteArray DuplicataKastelmor(const QByteArray &Emissao, const QByteArray &Nota, const QByteArray &Valor,
                              const QByteArray &Titulo, const QByteArray &Vencimento, const QByteArray &Nome,
                              const QByteArray &Endereco, const QByteArray &Cidade, const QByteArray &Cep,
                              const QByteArray &Cgc, const QByteArray &Ie, const QByteArray &Palavras)
{
    const auto b = [](int n) { return QByteArray(n, ' '); };
    QList<QByteArray> l(36);
    l[0] = "\x1b\x0f";
    l[5] = b(90) + Emissao;
    l[9] = b(38) + Nota + b(17) + Valor + b(17) + Titulo + b(9) + Vencimento;
    l[16] = b(47) + Nome;
    l[17] = b(47) + Endereco;
    l[18] = b(47) + Cidade + b(54) + "PR";
    l[19] = b(47) + Cidade + " - PR" + b(43) + Cep;
    l[20] = l[17];
    l[21] = b(47) + Cgc + b(43) + Ie;
    l[24] = b(47) + Palavras;
    l[25] = b(47);
    l[26] = b(47);
    QByteArray out;
    for (const QByteArray &x : l)
        out += x + "\r\n";
    return out;
}

const QByteArray kMercado = "Mercado Bom Pre\xe7o Ltda";
const QByteArray kMilDuzentos = "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS";

TEST_F(Kastelmor, TheListedInvoicesOpenReceivablesGoToThePrinterInDupTxtAndAreMarked)
{
    Janela(0, {9002, 9001});
    Imprime();

    QByteArray esperado;
    for (const auto &[titulo, vencimento] : {std::pair{"15230/1", "09/01/2027"}, std::pair{"15230/2", "08/02/2027"}})
        esperado += DuplicataKastelmor("10/12/2026", "015230", "1.234,56", titulo, vencimento, kMercado,
                                       "Rua Sete de Setembro, 2210", "Cascavel", "85801-140", "45723018000150",
                                       "9087654321", kMilDuzentos);
    esperado += DuplicataKastelmor("11/12/2026", "015244", "86,90", "15244/1", "10/01/2027", "Maria Aparecida Souza",
                                   "Av. Brasil, 455", "Toledo", "85905-020", "52998224725", "ISENTO",
                                   "OITENTA E SEIS REAIS E NOVENTA CENTAVOS");
    esperado += "\x1b\x12\r\n";

    const QString arquivo = QDir(Pasta).filePath(QStringLiteral("Dup.txt"));
    EXPECT_EQ(F->Arquivo_Duplicata, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), esperado);
    // The printer reads it in the table its job selects: "Preço" with 0x87 for "ç".
    EXPECT_EQ(Enviado.toHex(' ').toStdString(), (kInicioTextoBruto + NaTabela850(esperado)).toHex(' ').toStdString());
    EXPECT_TRUE(Enviado.contains("Mercado Bom Pre\x87o Ltda"));
    // No shell: lp gets its job file as one argument.
    EXPECT_EQ(Programa, QStringLiteral("lp"));
    ASSERT_EQ(Argumentos.size(), 3);
    EXPECT_EQ(Argumentos.mid(0, 2), (QStringList{QStringLiteral("-o"), QStringLiteral("raw")}));
    EXPECT_TRUE(QFileInfo(Argumentos[2]).isAbsolute());
    EXPECT_FALSE(QFileInfo::exists(QDir(Pasta).filePath(QStringLiteral("x"))));
    // The settled 15230/3 is not printed; the run leaves its marks to the host's commit.
    EXPECT_EQ(Marcas(), QStringLiteral("IIIGGG"));
    EXPECT_EQ(F->Extenso_Linha1, QString::fromLatin1("OITENTA E SEIS REAIS E NOVENTA CENTAVOS"));
    EXPECT_TRUE(F->Extenso_Linha2.isEmpty());
}

TEST_F(Kastelmor, AReceivableAlreadyPrintedPrintsAgainAndStaysPrinted)
{
    Executa("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I' WHERE SEQUENCIAL_TITULO_RECEBER = 9103");
    Janela(0, {9002});
    Imprime();
    EXPECT_EQ(Enviado.count("\r\n"), 36 + 1);
    EXPECT_TRUE(Enviado.contains("15244/1"));
    EXPECT_EQ(Marcas(), QStringLiteral("GGIGGG"));
}

TEST_F(Kastelmor, AnInvoiceWithoutItsOwnReceivablesPrintsThoseOfItsShippingListOnce)
{
    Janela(0, {9003});
    const QString base = F->SQL_Duplicata;
    Imprime();
    EXPECT_EQ(Enviado.count("\r\n"), 36 + 1);
    EXPECT_TRUE(Enviado.contains("015251"));
    EXPECT_TRUE(Enviado.contains("15251/1"));
    EXPECT_EQ(Marcas(), QStringLiteral("GGGIGG"));
    // The shipping list's text served this run only.
    EXPECT_EQ(F->SQL_Duplicata, base);
}

TEST_F(Kastelmor, AShippingListWithNothingOpenIsTriedOnceAndSendsAnEmptyFile)
{
    // The list counts a receivable, but it is settled: both texts find nothing.
    Executa("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('2026-12-20','YYYY-MM-DD') "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 9104");
    Janela(0, {9003});
    Imprime();
    EXPECT_EQ(Enviado, kInicioTextoBruto + QByteArray("\x1b\x12\r\n"));
    EXPECT_EQ(Marcas(), QStringLiteral("GGGGGG"));
}

TEST_F(Kastelmor, APrinterThatRefusesTheFileMarksNothing)
{
    Codigo = 1;
    Janela(0, {9001, 9002});
    EXPECT_TRUE(Raises<EPrinter>([this] { Imprime(); }, QStringLiteral("The printer or class does not exist.")));
    EXPECT_EQ(Marcas(), QStringLiteral("GGGGGG"));
}

// A letter the printer's table has not stops the run before the printer, naming it and its
// line; nothing is marked, and the name corrected prints.
TEST_F(Kastelmor, ALetterThePrintersTableHasNotSendsAndMarksNothing)
{
    Executa("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Casa do Câmbio € Ltda' WHERE CODIGO_CLIENTE = 501");
    Janela(0, {9001});
    EXPECT_TRUE(Raises<EPrinter>([this] { Imprime(); },
                                 QStringLiteral("(linha 17, coluna 1): o caractere \"€\" (U+20AC) não existe na "
                                                "tabela de caracteres da impressora (PC850).")));
    EXPECT_TRUE(Programa.isEmpty()) << "lp was run";
    EXPECT_EQ(Marcas(), QStringLiteral("GGGGGG"));

    Executa("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Casa do Câmbio Ltda' WHERE CODIGO_CLIENTE = 501");
    Imprime();
    EXPECT_TRUE(Enviado.contains(QByteArray(47, ' ') + "Casa do C\x83mbio Ltda\r\n"));
    EXPECT_EQ(Marcas(), QStringLiteral("IIGGGG"));
}

TEST_F(Kastelmor, AFileThatCannotBeWrittenSendsAndMarksNothing)
{
    // Dup.txt is a folder here: the file cannot be made.
    ASSERT_TRUE(QDir(Pasta).mkdir(QStringLiteral("Dup.txt")));
    Janela(0, {9001});
    EXPECT_TRUE(Raises<EInOutError>([this] { Imprime(); }, QStringLiteral("Dup.txt")));
    EXPECT_TRUE(Programa.isEmpty());
    EXPECT_EQ(Marcas(), QStringLiteral("GGGGGG"));
}

// The stand-in print queue of another process: each job it takes kept in its folder, in
// order; with KORVA_TESTE_LP_RECUSA set it refuses, as a queue that does not exist.
const char *const kLpSubstituto = R"(#!/bin/sh
for a in "$@"; do arquivo=$a; done
if [ -n "$KORVA_TESTE_LP_RECUSA" ]; then
    echo "lp: Error - The printer or class does not exist." >&2
    exit 1
fi
n=$(ls "$KORVA_TESTE_LP" | wc -l)
cp "$arquivo" "$KORVA_TESTE_LP/job$n"
)";

// Two runs in one folder (two users of one terminal server): another user's korva-host
// writes "Dup.txt" whole and sends it while this run is held between writing it and
// sending it. Each job a printer takes carries the duplicatas of its own run, and a run
// marks only those; the other run refused by its printer gets nothing of its own sent
// through this one, and its duplicata prints and is marked when it is run again.
TEST_F(Kastelmor, ARunWritingDupTxtWhileAnotherIsAboutToSendLeavesEachRunItsOwnJobAndMarks)
{
    const QString arquivo = QDir(Pasta).filePath(QStringLiteral("Dup.txt"));
    const QString bin = QDir(Db.TempDir()).filePath(QStringLiteral("bin"));
    const QString fila = QDir(Db.TempDir()).filePath(QStringLiteral("fila"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(fila));
    {
        QFile lp(QDir(bin).filePath(QStringLiteral("lp")));
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        lp.write(kLpSubstituto);
        lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const auto outraExecucao = [&](bool Recusa) {
        Ambiente a;
        a.Variaveis = {{QStringLiteral("PATH"), bin + u':' + qEnvironmentVariable("PATH")},
                       {QStringLiteral("KORVA_TESTE_LP"), fila}};
        if (Recusa)
            a.Variaveis.insert(QStringLiteral("KORVA_TESTE_LP_RECUSA"), QStringLiteral("1"));
        a.Sem = {QStringLiteral("KORVA_MATRIX_OUTPUT"), QStringLiteral("KORVA_MATRIX_QUEUE")};
        return ::Executa({QStringLiteral("duplicatas"), QStringLiteral("--modelo"), QStringLiteral("kastelmor"),
                          QStringLiteral("--notas"), QStringLiteral("9002"), QStringLiteral("--yes"),
                          QStringLiteral("--db"), Db.Path()},
                         a);
    };
    const auto tomadosDaOutra = [&] {
        QList<QByteArray> l;
        for (const QString &j : QDir(fila).entryList(QDir::Files, QDir::Name))
            l << LeArquivo(QDir(fila).filePath(j));
        return l;
    };

    for (const bool recusada : {false, true}) {
        SCOPED_TRACE(recusada ? "the other run refused by its printer" : "both runs taken");
        Executa("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G'");
        for (const QString &j : QDir(fila).entryList(QDir::Files))
            QFile::remove(QDir(fila).filePath(j));
        Tomados.clear();
        Host.reset();
        Janela(0, {9001}); // this run: 15230/1 and 15230/2
        QByteArray desta, daOutra;
        int chegadas = 0;
        DefineEtapas([&](const QString &etapa) {
            if (etapa != QLatin1String("impressao.texto.gravado") || chegadas++ > 0)
                return;
            desta = LeArquivo(arquivo);
            // The other user's run of invoice 9002 (15244/1), whole, in the same folder.
            const Execucao e = outraExecucao(recusada);
            ASSERT_TRUE(e.Terminou) << e;
            EXPECT_EQ(e.Codigo, recusada ? 1 : 0) << e;
            daOutra = LeArquivo(arquivo);
        });
        Imprime();
        DefineEtapas(nullptr);
        ASSERT_EQ(chegadas, 1);
        ASSERT_TRUE(desta.contains("15230/1") && desta.contains("15230/2")) << desta.constData();
        ASSERT_TRUE(daOutra.contains("15244/1") && !daOutra.contains("15230/")) << daOutra.constData();

        ASSERT_EQ(Tomados.size(), 1);
        EXPECT_EQ(Tomados[0].toHex(' ').toStdString(),
                  (kInicioTextoBruto + NaTabela850(desta)).toHex(' ').toStdString());
        const QList<QByteArray> outros = tomadosDaOutra();
        ASSERT_EQ(outros.size(), recusada ? 0 : 1);
        if (!recusada) {
            EXPECT_EQ(outros[0].toHex(' ').toStdString(),
                      (kInicioTextoBruto + NaTabela850(daOutra)).toHex(' ').toStdString());
        }
        // This session's marks beside the other run's committed ones.
        EXPECT_EQ(Marcas(), recusada ? QStringLiteral("IIGGGG") : QStringLiteral("IIIGGG"));
        // The name holds the last file written, as its run wrote it.
        EXPECT_EQ(LeArquivo(arquivo), daOutra);
        Session->Commit();

        // The other user's next run prints its duplicata and marks it.
        const Execucao e = outraExecucao(false);
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 0) << e;
        ASSERT_EQ(tomadosDaOutra().size(), recusada ? 1 : 2);
        EXPECT_EQ(tomadosDaOutra().last().toHex(' ').toStdString(),
                  (kInicioTextoBruto + NaTabela850(daOutra)).toHex(' ').toStdString());
        EXPECT_EQ(Marcas(), QStringLiteral("IIIGGG"));
    }
}

// ---- Telvora ---------------------------------------------------------------------------

class Telvora : public Duplicatas {
protected:
    TRDCaptura Captura;
    ScriptedDialogs Dialogos;

    void Imprime()
    {
        auto ex = reinterpret_cast<TExportaDuplicatas>(dlsym(RTLD_DEFAULT, "ex_impressao_duplicata_telvora"));
        ASSERT_NE(ex, nullptr);
        TF_Nota_Faturada *antes = F;
        ex(&F);
        EXPECT_EQ(F, antes);
    }
};

using Texto = TextoMatricial;

QString Palavras(const char *Extenso)
{
    return QString::fromUtf8(Extenso) + QLatin1Char(' ') + QString(135, QLatin1Char('*'));
}

TEST_F(Telvora, ADuplicataDueOnPresentationWithTheRebateOfACommercialAgreement)
{
    Dialogos.Answer(mrOk, QStringLiteral("5,00%")).Answer(mrOk);
    Janela(2, {9104});
    Imprime();
    ASSERT_EQ(Captura.Documentos.size(), 1u);
    ASSERT_EQ(Captura.Documentos[0].Paginas.size(), 1);
    ASSERT_EQ(Dialogos.Calls.size(), 2u);
    EXPECT_EQ(Dialogos.Calls[0].Kind, TDialogKind::Input);
    EXPECT_EQ(Dialogos.Calls[0].Caption, QStringLiteral("Condições Especiais"));
    EXPECT_EQ(Dialogos.Calls[0].Value, QStringLiteral("5,00%"));
    const QString w = Palavras("QUATRO MIL SETECENTOS E OITENTA REAIS");
    const QVector<Texto> esperado{
        {7, 56, QStringLiteral("14 DE DEZEMBRO DE 2026"), 0},
        {9, 7, QStringLiteral("DEZEMBRO"), 0},
        {9, 22, QStringLiteral("2026"), 0},
        {11, 29, QStringLiteral("15251/1"), comp17},
        {11, 38, QStringLiteral("R$"), 0},
        {11, 41, QStringLiteral("  4.780,00"), 0},
        {11, 53, QStringLiteral("15251/1"), comp17},
        {11, 62, QStringLiteral("C/Apresen."), comp12},
        {13, 36, QStringLiteral("R$ 150 REF. ACORDO COMERCIAL"), comp17},
        {14, 38, QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"), comp17},
        {14, 90, QStringLiteral(" "), 0},
        {15, 39, QStringLiteral("Agropecuária Três Rios Ltda"), 0},
        {16, 39, QStringLiteral("Rodovia BR-277, km 590"), 0},
        {17, 39, QStringLiteral("Realeza"), 0},
        {17, 66, QStringLiteral("85770-000"), comp17},
        {17, 77, QStringLiteral("PR "), comp17},
        {18, 39, QStringLiteral("Rua Marechal Deodoro, 1012 - CEP.85770-000 - Realeza-PR"), comp17},
        {19, 39, QStringLiteral("Centro"), comp17},
        {20, 39, QStringLiteral("08.456.392/0001-00"), comp17},
        {20, 66, QStringLiteral("4190012345"), comp17},
        {22, 38, w.mid(0, 43), 0},
        {23, 38, w.mid(43, 43), 0},
        {24, 38, w.mid(86, 43), 0},
        // Line 31 stays blank: the receivable comes from a shipping list, not an invoice.
        {32, 29, QStringLiteral("Cobrança bancária"), 0},
        {33, 29, QStringLiteral("REPRESENTANTE.: 7 - Ana Lúcia Prado"), 0}};
    EXPECT_EQ(TextosMatriciais(Captura.Documentos[0].Paginas[0]), esperado);
    EXPECT_EQ(Marcas(), QStringLiteral("GGGIGG"));
}

TEST_F(Telvora, ObservationsDiscountProducerAndOneDocumentPerReceivable)
{
    // A CPF stored short of its leading zero.
    Executa("UPDATE KORVA_FIN.CLIENTE SET CGC = '7184623940' WHERE CODIGO_CLIENTE = 504");
    Dialogos.Answer(mrOk, QStringLiteral("5,00%")).Answer(mrOk).Answer(mrOk).Answer(mrOk);
    // 9106 is settled: listed, but no duplicata.
    Janela(2, {9105, 9101, 9106, 9103});
    Imprime();
    ASSERT_EQ(Captura.Documentos.size(), 3u);
    for (const TRDDocumento &d : Captura.Documentos)
        EXPECT_EQ(d.Paginas.size(), 1);

    const TRDPagina &mercado = Captura.Documentos[0].Paginas[0];
    // Invoice 15230 left on the 10th; the due date differs from the issue date.
    EXPECT_EQ(mercado.Linha(31), QString(28, QLatin1Char(' ')) + QStringLiteral("10"));
    EXPECT_EQ(mercado.Linha(33).mid(28), QStringLiteral("REPRESENTANTE.: 12 - Carlos Menezes"));
    const QVector<Texto> t = TextosMatriciais(mercado);
    const auto em = [&t](int Linha, int Coluna) {
        for (const Texto &x : t)
            if (x.Linha == Linha && x.Coluna == Coluna)
                return x;
        return Texto{Linha, Coluna, QStringLiteral("(nothing)"), 0};
    };
    EXPECT_EQ(em(11, 62), (Texto{11, 62, QStringLiteral("09/01/2027"), comp12}));
    // No rebate: the discount and its date.
    EXPECT_EQ(em(13, 38), (Texto{13, 38, QStringLiteral("24,69"), 0}));
    EXPECT_EQ(em(13, 60), (Texto{13, 60, QStringLiteral("04/01/2027"), 0}));
    EXPECT_EQ(em(18, 39), (Texto{18, 39, QStringLiteral("Caixa Postal 118 - CEP.85801-970 - Cascavel-PR"), comp17}));
    // No billing district: the client's district.
    EXPECT_EQ(em(19, 39), (Texto{19, 39, QStringLiteral("Centro"), comp17}));
    EXPECT_EQ(em(20, 39), (Texto{20, 39, QStringLiteral("45.723.018/0001-50"), comp17}));
    // Two observation rows from line 13 down, each at its four columns.
    const QVector<Texto> observacoes{{13, 2, QStringLiteral("NF"), 0},      {13, 5, QStringLiteral("15230"), 0},
                                     {13, 13, QStringLiteral("Lote A"), 0}, {13, 17, QStringLiteral("    617,28"), 0},
                                     {14, 2, QStringLiteral("NF"), 0},      {14, 5, QStringLiteral("15231"), 0},
                                     {14, 13, QStringLiteral("Lote B"), 0}, {14, 17, QStringLiteral("    617,28"), 0}};
    EXPECT_EQ(t.mid(t.size() - 8), observacoes);

    const TRDPagina &maria = Captura.Documentos[1].Paginas[0];
    EXPECT_EQ(maria.Linha(20).mid(38, 14), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(maria.Linha(31).mid(28), QStringLiteral("12"));
    EXPECT_EQ(maria.Linha(32).mid(28), QStringLiteral("Carteira"));
    EXPECT_EQ(maria.Linha(33).mid(28), QStringLiteral("REPRESENTANTE.: 7 - Ana Lúcia Prado"));

    // The producer's property takes the place of the client's address and registration.
    const TRDPagina &produtor = Captura.Documentos[2].Paginas[0];
    const QVector<Texto> p = TextosMatriciais(produtor);
    const QVector<Texto> endereco{{15, 39, QStringLiteral("João Carlos Pereira"), 0},
                                  {16, 39, QStringLiteral("Estrada Linha Guaraci, Lote 14"), 0},
                                  {17, 39, QStringLiteral("Pato Bragado"), 0},
                                  {17, 66, QStringLiteral("85948-000"), comp17},
                                  {17, 77, QStringLiteral("PR "), comp17},
                                  {18, 39, QString(), comp17},
                                  // No district anywhere.
                                  {19, 39, QStringLiteral(" - "), comp17},
                                  // The ten digits gain their leading zero.
                                  {20, 39, QStringLiteral("071.846.239-40"), comp17},
                                  {20, 66, QStringLiteral("PR-0918273-4"), comp17}};
    EXPECT_EQ(p.mid(12, 9), endereco);
    EXPECT_EQ(produtor.Linha(13).mid(37),
              (QStringLiteral("6,25") + QString(18, QLatin1Char(' ')) + QStringLiteral("10/03/2027")));
    EXPECT_TRUE(p.contains(Texto{22, 38, Palavras("TREZENTOS E DOZE REAIS E QUARENTA CENTAVOS").left(43), 0}));
    // Without a representative, only the caption.
    EXPECT_EQ(produtor.Linha(33).mid(28), QStringLiteral("REPRESENTANTE.:"));
    EXPECT_EQ(Marcas(), QStringLiteral("IGIGIG"));
}

TEST_F(Telvora, TheSpecialConditionsAreAskedOncePerWindowAndABlankAnswerLeavesTheBlankOnly)
{
    Dialogos.Answer(mrOk, QStringLiteral("  ")).Answer(mrOk).Answer(mrOk);
    Janela(2, {9101});
    Imprime();
    Imprime();
    ASSERT_EQ(Captura.Documentos.size(), 2u);
    EXPECT_EQ(Dialogos.Calls.size(), 3u); // one question, two set-ups
    for (const TRDDocumento &d : Captura.Documentos) {
        const QVector<Texto> t = TextosMatriciais(d.Paginas[0]);
        EXPECT_TRUE(t.contains(Texto{14, 38, QString(), comp17}));
        EXPECT_TRUE(t.contains(Texto{14, 40, QStringLiteral(" "), 0}));
    }
}

TEST_F(Telvora, TheOriginalDueDateWhenTheSettingSaysSo)
{
    Executa("UPDATE KORVA.CONFIG_KORVA SET IMPRESSAO_VENCIMENTO_FAT = 'O'");
    Dialogos.Answer(mrOk, QStringLiteral("5,00%")).Answer(mrOk);
    Janela(2, {9101});
    Imprime();
    ASSERT_EQ(Captura.Documentos.size(), 1u);
    EXPECT_TRUE(TextosMatriciais(Captura.Documentos[0].Paginas[0])
                    .contains(Texto{11, 62, QStringLiteral("05/01/2027"), comp12}));
}

TEST_F(Telvora, ADeclinedSetUpSendsAndMarksNothingOfThatReceivable)
{
    Dialogos.Answer(mrOk, QStringLiteral("5,00%")).Answer(mrOk).Answer(mrCancel).Answer(mrOk);
    Janela(2, {9101, 9102, 9103});
    Imprime();
    ASSERT_EQ(Captura.Documentos.size(), 2u);
    EXPECT_TRUE(Captura.Documentos[0].Paginas[0].Linha(11).contains(QStringLiteral("15230/1")));
    EXPECT_TRUE(Captura.Documentos[1].Paginas[0].Linha(11).contains(QStringLiteral("15244/1")));
    EXPECT_EQ(Marcas(), QStringLiteral("IGIGGG"));
}

TEST_F(Telvora, APreviewMarksNothing)
{
    Dialogos.Answer(mrOk, QStringLiteral("5,00%")).Answer(mrOk).Answer(mrOk);
    Janela(2, {9101, 9103});
    Captura.SoVisualiza = true;
    Imprime();
    EXPECT_EQ(Captura.Documentos.size(), 2u);
    EXPECT_EQ(Marcas(), QStringLiteral("GGGGGG"));
}

TEST_F(Telvora, APrinterThatRefusesADocumentStopsTheRunAndLeavesItUnmarked)
{
    Dialogos.Answer(mrOk, QStringLiteral("5,00%")).Answer(mrOk).Answer(mrOk);
    Janela(2, {9101, 9102, 9103});
    // The first document goes out; the second is refused.
    struct Recusa : TRDSaida {
        int Aceitos = 1;
        bool Envia(const TRDDocumento &, const TRDDestino &) override
        {
            if (Aceitos-- <= 0)
                throw EPrinter(QStringLiteral("A impressora recusou o documento."));
            return true;
        }
    } recusa;
    TRDSaida *anterior = SetSaidaMatricial(&recusa);
    EXPECT_TRUE(Raises<EPrinter>([this] { Imprime(); }, QStringLiteral("recusou")));
    SetSaidaMatricial(anterior);
    EXPECT_EQ(Marcas(), QStringLiteral("IGGGGG"));
}

TEST_F(Telvora, AClientWithoutDigitsInItsCnpjStopsTheRunBeforeAnyDocument)
{
    Executa("UPDATE KORVA_FIN.CLIENTE SET CGC = 'ISENTO' WHERE CODIGO_CLIENTE = 502");
    Dialogos.Answer(mrOk, QStringLiteral("5,00%"));
    Janela(2, {9101, 9103});
    EXPECT_THROW(ImpressaoDuplicataTelvora(F), EAbort);
    EXPECT_TRUE(Captura.Documentos.empty());
    EXPECT_EQ(Dialogos.Messages(),
              QStringList{
                  QStringLiteral("Duplicata 15244/1: 'ISENTO' não é um CPF válido. Nenhuma duplicata foi impressa.")});
    EXPECT_EQ(Marcas(), QStringLiteral("GGGGGG"));
}

} // namespace
