#pragma once
// The host's payment-batch windows, as the remittance generators see them. The host
// creates and owns both; the generators use only the members declared here.
//
// The routines of the confirmation window (GravaLogRemessa, ValidaArquivoRemessa)
// belong to the library and are defined there; the windows' construction and inner
// working are the host's.
#include "platform/data/tquery.h"
#include "platform/text/checkdoc.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QString>

// The batch window: the batch being sent and its rows.
class TF_Enviar_Pagamento_Banco : public TForm {
public:
    explicit TF_Enviar_Pagamento_Banco(TComponent *AOwner);
    ~TF_Enviar_Pagamento_Banco() override;

    TQuery *Q_Pagamento = nullptr; // KORVA_FIN.V_PAGAMENTO_ELETRONICO, on the batch
    TQuery *Q_Parametro = nullptr; // the paying account's settings, company and bank
    TQuery *Q_Arquivo = nullptr;   // the batch's rows (TIPO "D" titles, "T" transfers)
    TQuery *Q_Remessa = nullptr;   // :data -> REMESSA, the next file number of that date
    TQuery *Q_Lote = nullptr;      // :SEQUENCIAL_PAGAMENTO -> the CNAB 240 lotes
    QString SQL_INICIAL_Arquivo;   // the full SQL text of Q_Arquivo
};

// The confirmation window: the file dialog, the taxpayer-number checks and the
// totals the generators keep while writing.
struct TExecucaoRemessa;
class TF_Enviar_Pagamento_Banco_Senha : public TForm {
public:
    explicit TF_Enviar_Pagamento_Banco_Senha(TComponent *AOwner);
    ~TF_Enviar_Pagamento_Banco_Senha() override;

    TOpenDialog *OpenDialog1 = nullptr; // default extension "REM"
    TCheckCGC *CheckCGC1 = nullptr;
    TCheckCPF *CheckCPF1 = nullptr;

    double ValorTotalGerado = 0;
    double ValorTotalEsperado = 0;
    double QtdeLinhasControle = 0;
    double QtdeLinhasArquivo = 0;
    // The file the last run put under its name in the folder, as it stands there; empty when
    // it put none there (the host judges its run by it and by its own batch's recording).
    QString ArquivoEnviado;

    // Library routines of the remittance frame.
    // Inserts one problem into KORVA_FIN.LOG_REMESSA_PAGFOR and commits.
    void GravaLogRemessa(const QString &Mensagem, double SequencialTituloPagar, double CodigoFornecedor);
    // Reads the run's file back and checks it; one message per fault in the run's result,
    // and the run's ErroValidacao := 1.
    void ValidaArquivoRemessa(TF_Enviar_Pagamento_Banco *F_Pagamento, TExecucaoRemessa &Execucao);
};
