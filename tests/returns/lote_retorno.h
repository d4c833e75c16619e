#pragma once
// The batch items a return is matched against, on the fixture's host database (the host
// schema holds the item table with its payment-method key and return mark).
#include "fixture/korva_test_db.h"
#include "platform/data/dbtables.h"
#include "platform/data/sqlite/oracle_sqlite.h"

// One title item of batch 1000; retorno 'O' marks it settled.
inline void InsereItem(OracleSqliteConnection &s, qint64 item, qint64 titulo, qint64 modalidade,
                       const char *retorno = nullptr)
{
    s.Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                             "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                             "ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (:i, 1000, :t, 100, :m, :r)"),
              {{QStringLiteral("i"), ftInteger, item},
               {QStringLiteral("t"), ftInteger, titulo},
               {QStringLiteral("m"), ftInteger, modalidade},
               {QStringLiteral("r"), ftString, retorno ? QVariant(QString::fromLatin1(retorno)) : QVariant()}});
}
