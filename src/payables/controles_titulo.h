#pragma once
// How the payables windows make their components: named, on their parent, queries on
// "Data_Base".
#include "platform/data/dbtables.h"
#include "platform/ui/componentes.h"
#include "platform/ui/forms.h"

template <class T>
T *Componente(TForm *Form, TWinControl *Pai, const char *Nome)
{
    return CriaControle<T>(Form, Pai, QString::fromLatin1(Nome));
}

inline TQuery *NovaQuery(QObject *Dono, const char *Nome, const QString &Sql)
{
    auto *q = CriaComponente<TQuery>(Dono, QString::fromLatin1(Nome));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL->SetText(Sql);
    return q;
}
