#pragma once
// The host's outgoing-invoice window, as the duplicata runs see it. The host creates and
// owns it and fills its queries; the runs use only the members declared here.
#include "platform/data/tquery.h"
#include "platform/ui/forms.h"

#include <QString>

class TExtenso;
class TRDprint;

class TF_Nota_Faturada : public TForm {
public:
    explicit TF_Nota_Faturada(TComponent *AOwner);
    ~TF_Nota_Faturada() override;

    TExtenso *Extenso1 = nullptr;             // amount in words
    TQuery *Q_Impressao_Duplicata = nullptr;  // its SQL is set by the runs
    TQuery *Q_Nota_Faturada = nullptr;        // the window's invoices, open; SEQUENCIAL_ROMANEIO
    TQuery *Q_Quantidade_Romaneio = nullptr;  // :SEQUENCIAL_ROMANEIO -> QUANTIDADE
    TQuery *Q_Duplicata_Romaneio = nullptr;   // its SQL: the duplicatas of a shipping list
    TQuery *Q_Observacao_Duplicata = nullptr; // its SQL is set by the Telvora run
    TRDprint *RDprint_Duplicata = nullptr;    // the matrix printer of the Telvora forms
    QString SQL_Duplicata;                    // base text of the Kastelmor query
    QString Arquivo_Duplicata;                // the text file the Kastelmor run writes
    QString Extenso;                          // amount in words of the current duplicata
    QString Extenso_Linha1, Extenso_Linha2, Extenso_Linha3;
    bool Condicoes_Especiais_Perguntadas = false; // asked once per window
    QString Condicoes_Especiais;
};
