#pragma once
// The payment-method record: one row of KORVA_FIN.TITULO_PAGAR_MODALIDADE per way a
// payable title is paid. The title detail lists a title's records in one query with
// cached updates; the payment-method window edits its current row and the remittance
// generators read what it saved, so the stored columns, the list's statement and the
// update object are declared here once.
#include <QString>
#include <QStringList>

class QObject;
class TQuery;
class TUpdateSQL;

// Every stored column the window writes, key first, in the record's order.
const QStringList &ColunasModalidade();

// The title's records with the favoured account defaulted from the supplier (else from
// the first active account of the supplier's entity), the banks' names, the paying
// bank's layout, the social-security code and the title's sums. Parameter
// SEQUENCIAL_TITULO_PAGAR.
QString SqlTituloModalidade();

// The update object of that query: insert of every column, update of all but the key by
// the key, delete by the key; the query gets cached updates through it.
TUpdateSQL *AtualizacaoModalidade(QObject *Dono, TQuery *Q);
