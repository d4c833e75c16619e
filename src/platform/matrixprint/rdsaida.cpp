#include "platform/matrixprint/rdsaida.h"

#include "platform/matrixprint/rdvisualiza.h"
#include "platform/reports/reportrender.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryFile>

namespace {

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

int ExecutaProcesso(const QString &Programa, const QStringList &Argumentos, QString &Saida)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Programa, Argumentos);
    if (!p.waitForStarted(-1)) {
        Saida = p.errorString();
        return -1;
    }
    p.waitForFinished(-1);
    Saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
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

} // namespace

QString FilaImpressoraMatricial()
{
    return Configuracao("KORVA_MATRIX_QUEUE", QStringLiteral("Queue"));
}

TRDSaida *SaidaMatricial()
{
    if (Instalada())
        return Instalada();
    const QString escolha = Configuracao("KORVA_MATRIX_OUTPUT", QStringLiteral("Output"));
    if (escolha.compare(QLatin1String("preview"), Qt::CaseInsensitive) == 0) {
        static TRDSaidaVisualiza visualiza;
        return &visualiza;
    }
    if (!escolha.isEmpty() && escolha.compare(QLatin1String("printer"), Qt::CaseInsensitive) != 0) {
        static TRDSaidaPdf *pdf = nullptr;
        static QString caminho;
        if (!pdf || caminho != escolha) {
            delete pdf;
            caminho = escolha;
            pdf = new TRDSaidaPdf(escolha);
        }
        return pdf;
    }
    static TRDSaidaFila fila;
    return &fila;
}

TRDSaida *SetSaidaMatricial(TRDSaida *Saida)
{
    TRDSaida *anterior = Instalada();
    Instalada() = Saida;
    return anterior;
}

TExecutaPrograma SetExecutaPrograma(TExecutaPrograma NovoExecutor)
{
    TExecutaPrograma anterior = Executor();
    Executor() = NovoExecutor ? std::move(NovoExecutor) : TExecutaPrograma(ExecutaProcesso);
    return anterior;
}

void EnviaArquivoBruto(const QString &Arquivo, const QString &Fila)
{
    QStringList args;
    // Without -d lp takes the workstation's default printer.
    if (!Fila.isEmpty())
        args << QStringLiteral("-d") << Fila;
    // An absolute path never starts with "-", so lp cannot take it for an option.
    args << QStringLiteral("-o") << QStringLiteral("raw") << QFileInfo(Arquivo).absoluteFilePath();
    QString saida;
    const int codigo = Executor()(QStringLiteral("lp"), args, saida);
    if (codigo != 0)
        throw EPrinter(QStringLiteral("A impressora não aceitou o arquivo %1%2")
                           .arg(Arquivo, saida.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + saida));
}

bool TRDSaidaFila::Envia(const TRDDocumento &Documento, const QString &Impressora)
{
    QTemporaryFile arquivo(QDir::temp().filePath(QStringLiteral("korva-matricial-XXXXXX.prn")));
    const QByteArray bytes = Documento.CodigosImpressora();
    if (!arquivo.open() || arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw EPrinter(QStringLiteral("Não foi possível gravar o arquivo de impressão: ") + arquivo.errorString());
    arquivo.close();
    EnviaArquivoBruto(arquivo.fileName(), Impressora);
    return true;
}

bool TRDSaidaPdf::Envia(const TRDDocumento &Documento, const QString &)
{
    QString erro;
    if (!WriteReportPdf(Documento.ModeloPaginas(), FArquivo, &erro))
        throw EPrinter(erro);
    return true;
}

bool TRDSaidaVisualiza::Envia(const TRDDocumento &Documento, const QString &)
{
    auto *janela = new TRDVisualiza(Documento, nullptr);
    janela->AfterConstruction();
    struct Libera {
        TRDVisualiza *j;
        ~Libera() { j->Free(); }
    } libera{janela};
    janela->ShowModal();
    return false;
}
