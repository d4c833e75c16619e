#pragma once
// Small statements of the payables windows: one row read with its parameters bound in
// their own types, a write in its own transaction, and a refusal.
#include "platform/data/dbtables.h"
#include "platform/data/tdatabase.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"

#include <QVariant>
#include <QVector>
#include <utility>

// The first row of a statement on "Data_Base" (empty when none): texts bind as text,
// dates as dates, a null as a null number and the rest as numbers.
inline QVector<QVariant> PrimeiraLinha(const QString &Sql, const QVector<std::pair<QString, QVariant>> &Params = {})
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(Sql);
    for (const auto &[nome, valor] : Params) {
        TParam *p = q.ParamByName(nome);
        switch (valor.metaType().id()) {
        case QMetaType::QString: p->SetAsString(valor.toString()); break;
        case QMetaType::QDateTime: p->SetAsDateTime(valor.toDateTime()); break;
        case QMetaType::UnknownType:
            p->SetDataType(ftFloat);
            p->Clear();
            break;
        default: p->SetAsFloat(valor.toDouble()); break;
        }
    }
    q.Open();
    QVector<QVariant> r;
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            r << q.Fields->Fields(i)->Value();
    return r;
}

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
