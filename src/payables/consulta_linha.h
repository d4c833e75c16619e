#pragma once
// Small statements of the payables windows: one row read with its parameters bound in
// their own types, and a refusal.
#include "platform/data/dbtables.h"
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
