#pragma once
// Building blocks the bank windows lay themselves out with: a named control on its
// parent at a place, a data-aware control on a field, and a caption beside it.
#include "platform/data/dbtables.h"
#include "platform/data/tupdatesql.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"

template <class T>
T *NovoControle(TComponent *Owner, TWinControl *Parent, const char *Name, int Left, int Top, int Width, int Height)
{
    return CriaControle<T>(Owner, Parent, QString::fromLatin1(Name), Left, Top, Width, Height);
}

template <class T>
T *NovoCampo(TComponent *Owner, TWinControl *Parent, const char *Name, TDataSource *Fonte, const char *Campo, int Left,
             int Top, int Width, int Height = 21)
{
    T *c = NovoControle<T>(Owner, Parent, Name, Left, Top, Width, Height);
    c->SetDataSource(Fonte);
    c->SetDataField(QString::fromLatin1(Campo));
    return c;
}

TLabel *NovoRotulo(TComponent *Owner, TWinControl *Parent, const QString &Caption, int Left, int Top);
// A check box whose field holds 1 when checked and 0 when not.
TDBCheckBox *NovaCaixaUmZero(TComponent *Owner, TWinControl *Parent, const char *Name, const QString &Caption,
                             TDataSource *Fonte, const char *Campo, int Left, int Top, int Width);
// A cached-updates query on "Data_Base" with its update statements (empty: none).
TQuery *NovaConsulta(QObject *Owner, const char *Name, const QString &Sql, TUpdateSQL *&Update, const QString &Insert,
                     const QString &Modify, const QString &Delete);
TDataSource *NovaFonte(QObject *Owner, const char *Name, TDataSet *DataSet);
// Reopens a query keeping the current row when its key is still there.
void ReabreMantendo(TQuery *Query, const QString &Chave);
// Puts the record into edit when it is only browsed.
void VoltaEdicao(TDataSet *DataSet);
// The first column of the first row of a statement on "Data_Base" with its parameters
// bound by name; null when there is no row.
QVariant ValorConsulta(const QString &Sql, const QList<QPair<QString, QVariant>> &Parametros = {});
