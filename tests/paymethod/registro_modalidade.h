#pragma once
// A payment-method record being inserted, as the payment-method window edits it: a
// query of KORVA_FIN.TITULO_PAGAR_MODALIDADE on "Data_Base" with cached updates, so
// nothing reaches the database.
#include "platform/data/tquery.h"

#include <memory>

// With the four 12-digit blocks of the typed line as the window's query shows them.
inline std::unique_ptr<TQuery> NovoRegistroModalidade()
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL->Add(QStringLiteral("SELECT M.*, SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1, "
                               "SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2, "
                               "SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3, "
                               "SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4 "
                               "FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M WHERE 1 = 0"));
    q->SetCachedUpdates(true);
    q->Open();
    q->Insert();
    return q;
}
