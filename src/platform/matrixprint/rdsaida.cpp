/*
 * Takes a finished matrix document, or a ready text, to its destination: raw bytes handed to the
 * lp command, a PDF file, or a preview window. Settings and the chosen destination select an
 * output object, whose Envia does the work and returns true only when the document was taken;
 * failures to print or write are raised as exceptions with a message for the user. An installed
 * output overrides every other choice for documents. The PDF outputs keep state between calls,
 * because each new document is added to the pages already written.
 */
#include "platform/matrixprint/rdsaida.h"
#include "platform/files/arquivointeiro.h"
#include "platform/files/errosistema.h"
#include "platform/files/etapas.h"

#include "platform/matrixprint/rdvisualiza.h"
#include "platform/reports/reportrender.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// The environment variable wins over the ini file beside the program. One that is set but empty
// counts as not set, and with no ini file the answer is an empty string.
QString Configuracao(const char *Ambiente, const QString &Chave)
{
    QString env = qEnvironmentVariable(Ambiente);
    if (!env.isEmpty())
        return env;
    const QString ini = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvafin.ini"));
    if (!QFileInfo::exists(ini))
        return QString();
    return QSettings(ini, QSettings::IniFormat).value(QStringLiteral("MatrixPrinter/") + Chave).toString();
}

// Runs the program and waits for it without a time limit, so the caller is blocked until it ends.
// Saida receives its output, or the reason it gave no usable exit code; a crash is therefore
// reported with the same code as a failed start.
int ExecutaProcesso(const QString &Programa, const QStringList &Argumentos, QString &Saida)
{
    if (QStandardPaths::findExecutable(Programa).isEmpty()) {
        Saida = QStringLiteral("o comando não está instalado (pacote cups-client)");
        return TExecutaNaoIniciou;
    }
    QProcess p;
    // Error text goes to the standard error channel; merging it lets Saida carry it into the
    // message the user sees.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Programa, Argumentos);
    if (!p.waitForStarted(-1)) {
        Saida = TextoErroDispositivo(p);
        return TExecutaNaoIniciou;
    }
    p.waitForFinished(-1);
    Saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit) {
        if (Saida.isEmpty())
            Saida = QStringLiteral("o comando terminou de forma anormal");
        return TExecutaNaoIniciou;
    }
    return p.exitCode();
}

TExecutaPrograma &Executor()
{
    static TExecutaPrograma e = ExecutaProcesso;
    return e;
}

TRDSaida *&Instalada()
{
    static TRDSaida *s = nullptr;
    return s;
}

QString SaidaConfigurada()
{
    return Configuracao("KORVA_MATRIX_OUTPUT", QStringLiteral("Output"));
}

bool SoVisualizacao()
{
    return SaidaConfigurada().compare(QLatin1String("preview"), Qt::CaseInsensitive) == 0;
}

// What goes to a printer: the queue, or only the preview when the settings say so.
TRDSaida *Impressora()
{
    // The installed output comes before the settings. The two built-in ones are function statics
    // that last as long as the program, so callers must not delete what they get here.
    if (Instalada())
        return Instalada();
    if (SoVisualizacao()) {
        static TRDSaidaVisualiza visualiza;
        return &visualiza;
    }
    static TRDSaidaFila fila;
    return &fila;
}

} // namespace

QString FilaImpressoraMatricial()
{
    return Configuracao("KORVA_MATRIX_QUEUE", QStringLiteral("Queue"));
}

QString ArquivoImpressoraMatricial()
{
    QString escolha = SaidaConfigurada();
    // The words "printer" and "preview" choose an output and are not file names, so they give an
    // empty string; other values, such as "forms.pdf", are returned as the file to write.
    if (escolha.compare(QLatin1String("printer"), Qt::CaseInsensitive) == 0 || SoVisualizacao())
        return QString();
    return escolha;
}

TRDArquivosPdf::TRDArquivosPdf() = default;
TRDArquivosPdf::~TRDArquivosPdf() = default;

TRDSaidaPdf &TRDArquivosPdf::Saida(const QString &Arquivo)
{
    // The absolute path is the key, so a relative name and its full path reach the same output and
    // its collected pages. A new key starts with a null pointer, filled just below.
    std::unique_ptr<TRDSaidaPdf> &s = FSaidas[QFileInfo(Arquivo).absoluteFilePath()];
    if (!s)
        s = std::make_unique<TRDSaidaPdf>(Arquivo);
    return *s;
}

// A PDF output returned here belongs to Arquivos and must not be used after it is gone.
TRDSaida *SaidaMatricial(const TRDDestino &Destino, TRDArquivosPdf &Arquivos)
{
    if (Instalada() || Destino.Arquivo.isEmpty())
        return Impressora();
    return &Arquivos.Saida(Destino.Arquivo);
}

QString DestinoMatricial(const TRDDestino &Destino)
{
    // Must test the same conditions as SaidaMatricial, or the user would be told of a place the
    // document does not go to.
    if (Instalada() || Destino.Arquivo.isEmpty())
        return Impressora()->Destino(Destino);
    return NoArquivo(Destino.Arquivo);
}

TRDSaida *SetSaidaMatricial(TRDSaida *Saida)
{
    // Only the pointer is stored: the caller keeps ownership and can put the previous output back
    // with the returned value. Null removes the installed one.
    TRDSaida *anterior = Instalada();
    Instalada() = Saida;
    return anterior;
}

TExecutaPrograma SetExecutaPrograma(TExecutaPrograma NovoExecutor)
{
    TExecutaPrograma anterior = Executor();
    // An empty function brings back the real process runner, so Executor can be called without a
    // check.
    Executor() = NovoExecutor ? std::move(NovoExecutor) : TExecutaPrograma(ExecutaProcesso);
    return anterior;
}

namespace {

// The job goes to lp as a file of its own; an error names Nome, the file the user knows.
void EnviaJob(const QByteArray &Bytes, const QString &Nome, const QString &Fila)
{
    QTemporaryFile arquivo(QDir::temp().filePath(QStringLiteral("korva-matricial-XXXXXX.prn")));
    // The flush brings out write errors, such as a full disk, before lp is given a file that is
    // cut short.
    if (!arquivo.open() || arquivo.write(Bytes) != Bytes.size() || !arquivo.flush())
        throw EPrinter(QStringLiteral("Não foi possível gravar o arquivo de impressão: ") +
                       TextoErroDispositivo(arquivo));
    // Closing keeps the file on disk; it is removed when the object goes out of scope, which is
    // after the executor has returned.
    arquivo.close();
    EnviaArquivoBruto(arquivo.fileName(), Fila, Nome.isEmpty() ? arquivo.fileName() : Nome);
}

} // namespace

void EnviaTextoBruto(const QByteArray &Texto, const QString &Nome, const QString &Fila)
{
    QByteArray job;
    try {
        // The whole text is converted before anything is sent, so a character the table lacks
        // stops the job with no part of it printed. The error is raised again with the file name
        // added.
        job = CodigosTextoWin1252(Texto);
    } catch (const EPrinter &e) {
        throw EPrinter(QStringLiteral("Arquivo %1: %2").arg(Nome, e.Message));
    }
    EnviaJob(job, Nome, Fila);
}

void GravaEEnviaTexto(const QString &Arquivo, const QByteArray &Texto, const QString &Fila)
{
    const QString nome = QFileInfo(Arquivo).absoluteFilePath();
    QString causa;
    // Saving comes first: if it fails nothing is printed, and if printing fails the file is
    // already saved. The file keeps the bytes as given; only the print job is converted.
    if (!GravaArquivoInteiro(Arquivo, Texto, &causa))
        throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, causa));
    Etapa("impressao.texto.gravado");
    EnviaTextoBruto(Texto, nome, Fila);
}

void EnviaArquivoBruto(const QString &Arquivo, const QString &Fila, const QString &Nome)
{
    const QString nome = Nome.isEmpty() ? Arquivo : Nome;
    QStringList args;
    // Without -d lp takes the workstation's default printer.
    if (!Fila.isEmpty())
        args << QStringLiteral("-d") << Fila;
    // An absolute path never starts with "-", so lp cannot take it for an option.
    args << QStringLiteral("-o") << QStringLiteral("raw") << QFileInfo(Arquivo).absoluteFilePath();
    QString saida;
    const QString programa = QStringLiteral("lp");
    const int codigo = Executor()(programa, args, saida);
    if (codigo == 0)
        return;
    const QString fila = Fila.isEmpty() ? QStringLiteral("a impressora padrão") : QStringLiteral("a fila ") + Fila;
    if (codigo == TExecutaNaoIniciou)
        throw EPrinter(QStringLiteral("Não foi possível enviar o arquivo %1 para %2: o comando %3 falhou: %4")
                           .arg(nome, fila, programa, saida));
    throw EPrinter(QStringLiteral("Não foi possível enviar o arquivo %1 para %2: o comando %3 terminou com o código "
                                  "%4%5")
                       .arg(nome, fila, programa)
                       .arg(codigo)
                       .arg(saida.isEmpty() ? QString() : QStringLiteral(": ") + saida));
}

QString NoArquivo(const QString &Arquivo)
{
    return QStringLiteral("no arquivo ") + Arquivo;
}

QString TRDSaida::Destino(const TRDDestino &Destino) const
{
    if (!Destino.Arquivo.isEmpty())
        return NoArquivo(Destino.Arquivo);
    return Destino.Impressora.isEmpty() ? QStringLiteral("na impressora padrão")
                                        : QStringLiteral("na impressora ") + Destino.Impressora;
}

bool TRDSaidaFila::Envia(const TRDDocumento &Documento, const TRDDestino &Destino)
{
    // Success means that lp accepted the job, not that the paper has come out; any failure leaves
    // by exception.
    EnviaJob(Documento.CodigosImpressora(), QString(), Destino.Impressora);
    return true;
}

bool TRDSaidaPdf::Envia(const TRDDocumento &Documento, const TRDDestino &)
{
    // The file is the paper tray: it holds every document sent to it, one after the other,
    // so a run of several documents loses none.
    const TReportDocument novo = Documento.ModeloPaginas();
    // Works on a copy, and the paper size of the first document stays that of the whole set.
    TReportDocument todos = FDocumentos == 0 ? novo : FPaginas;
    if (FDocumentos > 0)
        todos.Pages += novo.Pages;
    int numero = 0;
    // Page numbers run through the whole file: a document of two pages followed by one of three
    // gives 1 to 5.
    for (TReportPage &p : todos.Pages)
        p.Number = ++numero;
    const auto falha = [&](const QString &causa) {
        return EPrinter(QStringLiteral("Não foi possível gravar o arquivo ") + FArquivo +
                        (causa.isEmpty() ? QString() : QStringLiteral(": ") + causa));
    };
    QByteArray pdf;
    if (!ReportPdfBytes(todos, pdf))
        throw falha(QString());
    QString causa;
    bool outro = false;
    // The complete file is written anew each time. The flag outro separates a file changed by
    // another print since it was chosen, which gets its own message, from an ordinary write error.
    if (!SubstituiAceito(FArquivo, pdf, FAceito, &causa, &outro)) {
        if (outro)
            throw EPrinter(QStringLiteral("O arquivo %1 foi gravado por outra impressão depois de escolhido: ele "
                                          "fica como está e nada foi impresso. Escolha outro nome de arquivo.")
                               .arg(FArquivo));
        throw falha(causa);
    }
    // Kept only after the write succeeded, so a document that failed does not turn up in the file
    // with the next one.
    FPaginas = std::move(todos);
    ++FDocumentos;
    return true;
}

bool TRDSaidaVisualiza::Envia(const TRDDocumento &Documento, const TRDDestino &)
{
    auto *janela = TerminaCriacao(new TRDVisualiza(Documento, nullptr));
    // Frees the window on leaving the function, even when ShowModal throws.
    struct Libera {
        TRDVisualiza *j;
        ~Libera() { j->Free(); }
    } libera{janela};
    janela->ShowModal();
    // A preview prints nothing, so Fechar does not count the document.
    return false;
}
