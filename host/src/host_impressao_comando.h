#pragma once
// korva-host boletos and korva-host duplicatas: the library's printing exports on the
// host's boleto query, matrix printer and invoice window, over the receivables or
// invoices listed for them.
#include <QList>
#include <QString>

class HostDatabase;

struct OpcoesImpressao {
    QString Modelo;        // boletos: the layout; duplicatas: kastelmor or telvora
    double Primeiro = 0;   // boletos: number of the first boleto
    QList<double> Numeros; // receivables (boletos, telvora) or invoices (kastelmor)
    bool Confirma = false; // --yes: the print set-up confirmed, questions take their default
};

// The layouts and their exports, for the usage text.
QString ModelosBoletos();
QString ModelosDuplicatas();

// Runs the export on the host's session and prints each receivable's mark afterwards;
// returns the process exit code (0 only when the run ended normally and its marks were
// committed).
int ImprimeBoletosHost(HostDatabase &host, const OpcoesImpressao &opcoes);
int ImprimeDuplicatasHost(HostDatabase &host, const OpcoesImpressao &opcoes);
