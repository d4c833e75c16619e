#pragma once
// The bank tabs' own handlers that are not look-ups: the Bradesco PAGFOR and HSBC modality
// lists (each entry's code, page, caption and what else it sets, one table per list), the
// PAGFOR DOC/TED page's defaults and the supplier register's update. The handlers are the
// payment-method window's methods; their bodies are here.
#include "paymethod/abas_banco.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// The entries of the PAGFOR list (237, any layout but CNAB 240) or the HSBC list (399), by
// position; empty for any other bank.
const std::vector<TOpcaoModalidade> &ItensListaAba(int Banco, TLeiauteAba Leiaute);

// An update of the supplier register the user confirmed: the payment-method record's save
// carries it out inside its own transaction; a record not saved leaves the register as it was.
struct TAtualizacaoFornecedor {
    QString Sql;
    std::vector<std::pair<QString, QVariant>> Parametros; // by name; a null value binds null
    bool Avisa = false; // "Dados atualizados!" once saved (the account; the PIX key says nothing)
};
