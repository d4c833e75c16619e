#pragma once
// A payment-method record being inserted, as the payment-method window edits it: a
// query of KORVA_FIN.TITULO_PAGAR_MODALIDADE on "Data_Base" with cached updates, so
// nothing reaches the database.
#include "platform/data/tquery.h"

#include <memory>

inline std::unique_ptr<TQuery> NovoRegistroModalidade()
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL->Add(QStringLiteral("SELECT * FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE 1 = 0"));
    q->SetCachedUpdates(true);
    q->Open();
    q->Insert();
    return q;
}
