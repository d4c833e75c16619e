#pragma once
// Small statements of the payables windows: a write in its own transaction and a refusal
// (the one-row read, PrimeiraLinha, is core/u_funcoes_bd.h's).
#include "core/u_funcoes_bd.h"
#include "platform/data/dbtables.h"
#include "platform/data/tdatabase.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"

#include <QVariant>
#include <QVector>
#include <utility>

// A refusal: the message with one OK button, then the silent abort.
[[noreturn]] inline void Recusa(const QString &Texto, TMsgDlgType Tipo)
{
    MessageDlg(Texto, Tipo, mbOK);
    Abort();
}

// Faz inside the caller's transaction when one is open (its commit takes the work), else
// in a transaction of its own, committed, or rolled back on any error.
template <class Acao>
void NaTransacao(TDatabase *Db, Acao &&Faz)
{
    if (Db->InTransaction()) {
        Faz();
        return;
    }
    Db->StartTransaction();
    try {
        Faz();
        Db->Commit();
    } catch (...) {
        try {
            Db->Rollback();
        } catch (...) {}
        throw;
    }
}
