#pragma once
// What one remittance run shares: the run itself (its file, the count the check reads and
// whether a fault was found), the workstation's clock, the library's queries and the
// reopening of the batch's rows.
#include "payfiles/remessa_arquivo.h"
#include "platform/data/tdatabase.h"
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class TQuery;

// One run of a generator, made by the generator for one call of its export.
struct TExecucaoRemessa {
    TArquivoRemessa ArqRemessa;
    // What the generator counts while writing (for most layouts the detail records).
    double QtdeRegistrosGerados = 0;
    // 1 once the verification, or the writing, found a fault: nothing is recorded.
    int ErroValidacao = 0;
};

// The workstation's clock (today's date and the time written in the files). Tests
// set another.
QDateTime AgoraEstacao();
void DefineRelogioEstacao(std::function<QDateTime()> relogio);

// Step 1: the confirmation window's working values := 0, and
// Q_Arquivo reopened on the whole batch.
void ReabreArquivoPagamento(TF_Enviar_Pagamento_Banco *F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);

// The database the library's statements run on.
extern const QString kDataBase;
// A query on "Data_Base" with the lines as its SQL.
std::unique_ptr<TQuery> NovaQuery(const QStringList &lines);
// A statement run again and again (for every row of a batch): prepared once on the
// session's "Data_Base" and bound again each time.
TPreparedQuery QueryPreparada(const QStringList &lines);
