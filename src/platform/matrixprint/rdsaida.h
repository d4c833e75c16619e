#pragma once
// Where a finished matrix document goes, and how a raw file reaches the printer.
//
// The print set-up chooses the destination: a print queue, or a PDF file instead. The
// settings (environment first, then korvafin.ini beside the executable) only preset it:
//   KORVA_MATRIX_QUEUE  / [MatrixPrinter] Queue   the CUPS queue offered
//   KORVA_MATRIX_OUTPUT / [MatrixPrinter] Output  "printer" (default); the path of a PDF
//                                                  file offered; or "preview": what goes
//                                                  to a printer is only shown
#include "platform/files/substituicao.h"
#include "platform/matrixprint/rdprint.h"
#include "platform/reports/reportpage.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Where the set-up sends a document: a print queue (empty: the workstation's default
// printer), or, when Arquivo is given, that PDF file instead of a printer.
struct TRDDestino {
    TRDDestino(QString AImpressora = QString(), QString AArquivo = QString())
        : Impressora(std::move(AImpressora)), Arquivo(std::move(AArquivo))
    {}
    QString Impressora;
    QString Arquivo;
};

class TRDSaida {
public:
    virtual ~TRDSaida() = default;
    // Sends the document: true when the output took it (the queue accepted it, the file
    // was written and closed whole), false when it was only shown (the preview). Raises
    // EPrinter when it was not accepted.
    virtual bool Envia(const TRDDocumento &Documento, const TRDDestino &Destino) = 0;
    // Where a document sent to Destino goes, as a user is told it: "na impressora padrão",
    // "no arquivo /tmp/boletos.pdf".
    virtual QString Destino(const TRDDestino &Destino) const;
};

class TRDSaidaPdf;

// The PDF files one printer component wrote, one output a file, so that a file keeps
// every document the component sent to it.
class TRDArquivosPdf {
public:
    TRDArquivosPdf();
    ~TRDArquivosPdf();
    TRDSaidaPdf &Saida(const QString &Arquivo);

private:
    std::map<QString, std::unique_ptr<TRDSaidaPdf>> FSaidas;
};

// The output of a document sent to Destino: the one installed (tests); else the PDF file
// chosen, kept in Arquivos; else the printer as the settings have it (the queue, or the
// preview).
TRDSaida *SaidaMatricial(const TRDDestino &Destino, TRDArquivosPdf &Arquivos);
// Where a document sent to Destino goes, as a user is told it.
QString DestinoMatricial(const TRDDestino &Destino);
QString NoArquivo(const QString &Arquivo); // "no arquivo /tmp/boletos.pdf"
// Installs an output (tests); returns the previous one. Null goes back to the settings.
TRDSaida *SetSaidaMatricial(TRDSaida *Saida);

// What the settings preset in the print set-up: the queue, and the PDF file (empty when
// the output is a printer or the preview).
QString FilaImpressoraMatricial();
QString ArquivoImpressoraMatricial();

// Sends a file to a print queue untouched: "lp -d QUEUE -o raw FILE", started without
// a shell, waited for. Raises EPrinter naming the file (or Nome, the one the user knows),
// the queue, the command and the cause when lp cannot run or the queue refuses the file.
void EnviaArquivoBruto(const QString &Arquivo, const QString &Fila, const QString &Nome = QString());
// Sends a text written in Windows-1252 (the cheque copies, "Dup.txt") to a print queue
// as a job that prints it as it reads (CodigosTextoWin1252). Raises EPrinter as
// EnviaArquivoBruto does, naming Nome, or naming it and a character the printer's table
// has not.
void EnviaTextoBruto(const QByteArray &Texto, const QString &Nome, const QString &Fila);
// Writes the text whole to Arquivo (EInOutError when it cannot) and sends those same bytes
// to the queue: never the file read back, which another run in the same folder may have
// written over in between.
void GravaEEnviaTexto(const QString &Arquivo, const QByteArray &Texto, const QString &Fila);

// Runs a program with its arguments (no shell) and answers its exit code; Saida gets
// what it wrote, or why it could not run (then TExecutaNaoIniciou: not installed, not
// started, crashed). Replaceable so tests capture the command instead of printing.
constexpr int TExecutaNaoIniciou = -1;
using TExecutaPrograma = std::function<int(const QString &Programa, const QStringList &Argumentos, QString &Saida)>;
TExecutaPrograma SetExecutaPrograma(TExecutaPrograma Executor);

// The outputs.
class TRDSaidaFila : public TRDSaida {
public:
    bool Envia(const TRDDocumento &Documento, const TRDDestino &Destino) override;
};

// A PDF file that holds every document sent to this output, in the order sent: each send
// writes the file anew with all of them, so a document is taken only when the file that
// holds it and every earlier one was written whole. It replaces only the file its user
// agreed to replace (Aceita; else what the name held when the output was made), and after
// a send the file it wrote. A name another run wrote to meanwhile is refused (EPrinter
// naming the file) and left as it is.
class TRDSaidaPdf : public TRDSaida {
public:
    explicit TRDSaidaPdf(QString Arquivo) : FArquivo(std::move(Arquivo)), FAceito(ArquivoNoNome(FArquivo)) {}
    bool Envia(const TRDDocumento &Documento, const TRDDestino &Destino) override;
    QString Destino(const TRDDestino &) const override { return NoArquivo(FArquivo); }
    int Documentos() const { return FDocumentos; }
    // What the user agreed to replace, as the name held it when chosen.
    void Aceita(const TArquivoNoNome &Arquivo) { FAceito = Arquivo; }
    // Whether the name still holds the file this output wrote, unchanged.
    bool Propria() const { return FDocumentos > 0 && ArquivoNoNome(FArquivo) == FAceito; }

private:
    QString FArquivo;
    TReportDocument FPaginas; // of every document the file holds
    int FDocumentos = 0;
    TArquivoNoNome FAceito;
};

// Only a preview: nothing it shows counts as printed.
class TRDSaidaVisualiza : public TRDSaida {
public:
    bool Envia(const TRDDocumento &Documento, const TRDDestino &Destino) override;
    QString Destino(const TRDDestino &) const override { return QStringLiteral("na visualização"); }
};

// Keeps every document sent, wherever the set-up sent it, installed for its lifetime.
// Recusa makes the next sends fail as a refused print job would; SoVisualiza makes them
// a preview's.
class TRDCaptura : public TRDSaida {
public:
    TRDCaptura() : FAnterior(SetSaidaMatricial(this)) {}
    ~TRDCaptura() override { SetSaidaMatricial(FAnterior); }
    bool Envia(const TRDDocumento &Documento, const TRDDestino &Destino) override
    {
        if (Recusa)
            throw EPrinter(QStringLiteral("A impressora recusou o documento."));
        Documentos.push_back(Documento);
        Impressoras << Destino.Impressora;
        Arquivos << Destino.Arquivo;
        return !SoVisualiza;
    }
    bool Recusa = false;
    bool SoVisualiza = false;
    std::vector<TRDDocumento> Documentos;
    QStringList Impressoras; // the queue of each document
    QStringList Arquivos;    // and the PDF file chosen instead (empty: the queue)

private:
    TRDSaida *FAnterior;
};
