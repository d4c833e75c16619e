#pragma once
// korva-host boletos and korva-host duplicatas: the library's printing exports on the
// host's boleto query, matrix printer and invoice window, over the receivables or
// invoices listed for them.
#include <QList>
#include <QString>

class HostDatabase;

struct OpcoesImpressao {
    QString Modelo;        // boletos: the layout; duplicatas: kastelmor or telvora
    qint64 Primeiro = 0;   // boletos: number of the first boleto
    QList<qint64> Numeros; // receivables (boletos, telvora) or invoices (kastelmor)
    bool Confirma = false; // --yes: the print set-up confirmed, questions take their default
    QString SemTela;       // why no preview can be shown (empty: the run is on a display)
};

// Whether the matrix printer's settings make its output a preview (KORVA_MATRIX_OUTPUT, or
// [MatrixPrinter] Output of korvafin.ini beside the program): read before Qt is started,
// since the preview needs the run on a display.
bool SoVisualizacaoMatricial(const QString &Programa);

// The layouts and their exports, for the usage text.
QString ModelosBoletos();
QString ModelosDuplicatas();
// The option that lists what a duplicata form prints: "--notas" for the invoices'
// form, "--titulos" for the receivables'; null for an unknown form.
const char *ListaDuplicatas(const QString &modelo);
// Why a form named on the command line is none of boletos' (Boletos) or duplicatas';
// empty when it is one.
QString ModeloDesconhecido(bool Boletos, const QString &Nome);

// Checks the listed receivables or invoices (unknown ones, and those of a company the
// user may not use, are refused by name; settled ones are left out), runs the export on
// the host's session and prints each receivable's mark afterwards. Returns the process
// exit code: 0 only when the output took something and its marks were committed.
int ImprimeBoletosHost(HostDatabase &host, const OpcoesImpressao &opcoes);
int ImprimeDuplicatasHost(HostDatabase &host, const OpcoesImpressao &opcoes);
