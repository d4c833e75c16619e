#pragma once
// Boletos of the receivables of outgoing invoices on the continuous forms of a matrix
// printer: only the variable contents, at the line and column of each bank's form. One
// run engine serves the five layouts; each layout is its page set-up and its table of
// positions.
#include "platform/data/tdataset.h"
#include "platform/matrixprint/rdprint.h"

#include <functional>
#include <optional>
#include <vector>

// What a field of the form prints, for the current row of the boleto query.
struct TBoletoContexto {
    TDataSet *Boletos = nullptr;
    double NumeroBoleto = 0;
    QString Campo(const char *Nome) const;
    double Numero(const char *Nome) const;
};

struct TPosicaoBoleto {
    int Linha = 1;
    int Coluna = 1; // first column, or the last one when AlinhaDireita
    bool AlinhaDireita = false;
    std::function<std::optional<QString>(const TBoletoContexto &)> Texto; // nothing: not printed
    TEstilosRD Estilos = 0;
    bool ComEstilo = false; // ImpF rather than Imp
};

struct TLayoutBoleto {
    const char *Nome;
    std::optional<TFonteTamanho> Fonte; // unset: the host's set-up is kept
    std::optional<int> Colunas, Linhas;
    std::optional<TTamanhoLPP> LPP;
    std::vector<TPosicaoBoleto> Posicoes;
};

const TLayoutBoleto &LayoutBoletoBancoDoBrasil();
const TLayoutBoleto &LayoutBoletoBradesco();
const TLayoutBoleto &LayoutBoletoCredinosp();
const TLayoutBoleto &LayoutBoletoReal();
const TLayoutBoleto &LayoutBoletoMirandol();

// Composes one boleto per row, then the set-up; once the printer took the document, each
// receivable gets its boleto number and the printed mark, all in one commit. A cancelled
// set-up prints and marks nothing.
void ImprimeBoletos(const TLayoutBoleto &Layout, TDataSet *Boletos, TRDprint *Impressora);

void ImprimeBoletosNotaSaidaBancoDoBrasil(TDataSet *&Boletos, TRDprint *&Impressora);
void ImprimeBoletosNotaSaidaBradesco(TDataSet *&Boletos, TRDprint *&Impressora);
void ImprimeBoletosNotaSaidaCredinosp(TDataSet *&Boletos, TRDprint *&Impressora);
void ImprimeBoletosNotaSaidaReal(TDataSet *&Boletos, TRDprint *&Impressora);
void ImpressaoBoletoMirandol(TDataSet *&Boletos, TRDprint *&Impressora);

// The invoice observation of a receivable (cooperative installations only): "Nota
// Fiscal: " and its observations joined by "/"; empty when there is none.
QString ObservacaoNotaBoleto(double SequencialTituloReceber);
