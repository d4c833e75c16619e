#pragma once
// The host's outgoing-invoice window (declared in korvafin/host_nota_faturada.h) with its
// queries on the host's database component, and the host's boleto query: what the host
// puts in front of the duplicata and boleto exports.
#include "korvafin/host_nota_faturada.h"
#include "platform/data/tdatabase.h"

#include <QList>
#include <memory>

class SqlConnection;
class TRDprint;

// The Kastelmor base text and its shipping-list variant (the duplicata columns).
QString SqlDuplicataNota();
QString SqlDuplicataRomaneio();

// Lists the ids under a key of KORVA.CLAUSULA_IN (0 invoices, 2 receivables), replacing
// what the key held.
void ListaClausulaIn(SqlConnection *Session, int Chave, const QList<double> &Numeros);

// The invoice window over the invoices listed under key 0.
class NotaFaturada {
public:
    explicit NotaFaturada(SqlConnection *Session);
    ~NotaFaturada();
    TF_Nota_Faturada *F_Nota_Faturada = nullptr;

private:
    std::unique_ptr<TDatabase> database_;
};

// The host's boleto query over the receivables listed under key 2, the first boleto
// numbered Primeiro, and its matrix printer.
class ImpressaoBoletos {
public:
    ImpressaoBoletos(SqlConnection *Session, double Primeiro);
    ~ImpressaoBoletos();
    TQuery *Q_Impressao_Boleto = nullptr;
    TRDprint *RDprint1 = nullptr;

private:
    std::unique_ptr<TDatabase> database_;
};
