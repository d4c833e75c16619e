#pragma once
// Where a finished matrix document goes, and how a raw file reaches the printer.
//
// Settings (environment first, then korvafin.ini beside the executable):
//   KORVA_MATRIX_QUEUE  / [MatrixPrinter] Queue   the CUPS queue of the raw output
//   KORVA_MATRIX_OUTPUT / [MatrixPrinter] Output  "printer" (default), "preview",
//                                                  or the path of a PDF file
#include "platform/matrixprint/rdprint.h"
#include "platform/reports/reportpage.h"

#include <QStringList>
#include <functional>
#include <vector>

class TRDSaida {
public:
    virtual ~TRDSaida() = default;
    // Sends the document: true when the output took it (the queue accepted it, the file
    // was written and closed whole), false when it was only shown (the preview). Raises
    // EPrinter when it was not accepted.
    virtual bool Envia(const TRDDocumento &Documento, const QString &Impressora) = 0;
    // Where a document sent to the printer Impressora goes, as a user is told it:
    // "na impressora padrão", "no arquivo /tmp/boletos.pdf".
    virtual QString Destino(const QString &Impressora) const;
};

// The output in use: the one installed, else the settings' choice.
TRDSaida *SaidaMatricial();
// Installs an output (tests); returns the previous one. Null goes back to the settings.
TRDSaida *SetSaidaMatricial(TRDSaida *Saida);

QString FilaImpressoraMatricial();

// Sends a file to a print queue untouched: "lp -d QUEUE -o raw FILE", started without
// a shell, waited for. Raises EPrinter naming the file, the queue, the command and the
// cause when lp cannot run or the queue refuses the file.
void EnviaArquivoBruto(const QString &Arquivo, const QString &Fila);

// Runs a program with its arguments (no shell) and answers its exit code; Saida gets
// what it wrote, or why it could not run (then TExecutaNaoIniciou: not installed, not
// started, crashed). Replaceable so tests capture the command instead of printing.
constexpr int TExecutaNaoIniciou = -1;
using TExecutaPrograma = std::function<int(const QString &Programa, const QStringList &Argumentos, QString &Saida)>;
TExecutaPrograma SetExecutaPrograma(TExecutaPrograma Executor);

// The outputs.
class TRDSaidaFila : public TRDSaida {
public:
    bool Envia(const TRDDocumento &Documento, const QString &Impressora) override;
};

// A PDF file that holds every document sent to this output, in the order sent: each
// send writes the file anew with all of them, so a document is taken only when the file
// that holds it and every earlier one was written whole.
class TRDSaidaPdf : public TRDSaida {
public:
    explicit TRDSaidaPdf(QString Arquivo) : FArquivo(std::move(Arquivo)) {}
    bool Envia(const TRDDocumento &Documento, const QString &Impressora) override;
    QString Destino(const QString &) const override { return QStringLiteral("no arquivo ") + FArquivo; }
    int Documentos() const { return FDocumentos; }

private:
    QString FArquivo;
    TReportDocument FPaginas; // of every document the file holds
    int FDocumentos = 0;
};

// Only a preview: nothing it shows counts as printed.
class TRDSaidaVisualiza : public TRDSaida {
public:
    bool Envia(const TRDDocumento &Documento, const QString &Impressora) override;
    QString Destino(const QString &) const override { return QStringLiteral("na visualização"); }
};

// Keeps every document sent, installed for its lifetime. Recusa makes the next
// sends fail as a refused print job would; SoVisualiza makes them a preview's.
class TRDCaptura : public TRDSaida {
public:
    TRDCaptura() : FAnterior(SetSaidaMatricial(this)) {}
    ~TRDCaptura() override { SetSaidaMatricial(FAnterior); }
    bool Envia(const TRDDocumento &Documento, const QString &Impressora) override
    {
        if (Recusa)
            throw EPrinter(QStringLiteral("A impressora recusou o documento."));
        Documentos.push_back(Documento);
        Impressoras << Impressora;
        return !SoVisualiza;
    }
    bool Recusa = false;
    bool SoVisualiza = false;
    std::vector<TRDDocumento> Documentos;
    QStringList Impressoras;

private:
    TRDSaida *FAnterior;
};
