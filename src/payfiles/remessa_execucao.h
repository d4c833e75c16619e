#pragma once
// What one remittance run shares: the counters the check reads, the workstation's
// clock, the library's queries and the reopening of the batch's rows.
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class TQuery;

extern double QtdeRegistrosGerados;
extern int ErroValidacao;

// The workstation's clock (today's date and the time written in the files). Tests
// set another.
QDateTime AgoraEstacao();
void DefineRelogioEstacao(std::function<QDateTime()> relogio);

// Step 1: ErroValidacao := 0, the confirmation window's working values := 0, and
// Q_Arquivo reopened on the whole batch.
void ReabreArquivoPagamento(TF_Enviar_Pagamento_Banco *F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);

// The database the library's statements run on.
extern const QString kDataBase;
// A query on "Data_Base" with the lines as its SQL.
std::unique_ptr<TQuery> NovaQuery(const QStringList &lines);
