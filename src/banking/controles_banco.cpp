/*
 * Builds labels, data-bound check boxes, queries and data sources in one call each, so a window's
 * constructor can list its parts line by line. Parts made here belong to the Owner passed in. The
 * last three functions work on data instead: one reopens a query on the same row, one returns a
 * record to edit, and one reads a single value.
 */
#include "banking/controles_banco.h"

TLabel *NovoRotulo(TComponent *Owner, TWinControl *Parent, const QString &Caption, int Left, int Top)
{
    auto *l = new TLabel(Owner);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    // The width is estimated at 8 pixels a character plus 8: a caption of 4 characters gets 40.
    l->SetBounds(Left, Top, 8 * int(Caption.size()) + 8, 16);
    return l;
}

TDBCheckBox *NovaCaixaUmZero(TComponent *Owner, TWinControl *Parent, const char *Name, const QString &Caption,
                             TDataSource *Fonte, const char *Campo, int Left, int Top, int Width)
{
    auto *c = NovoCampo<TDBCheckBox>(Owner, Parent, Name, Fonte, Campo, Left, Top, Width, 17);
    c->SetCaption(Caption);
    c->ValueChecked = QStringLiteral("1");
    c->ValueUnchecked = QStringLiteral("0");
    return c;
}

TQuery *NovaConsulta(QObject *Owner, const char *Name, const QString &Sql, TUpdateSQL *&Update, const QString &Insert,
                     const QString &Modify, const QString &Delete)
{
    auto *q = new TQuery(Owner);
    q->SetName(QString::fromLatin1(Name));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL->SetText(Sql);
    Update = new TUpdateSQL(Owner);
    // The first letter of the query's name is replaced by U, so "Q_Tipo" gets an update object
    // named "U_Tipo".
    Update->SetName(QStringLiteral("U") + QString::fromLatin1(Name).mid(1));
    if (!Insert.isEmpty())
        Update->InsertSQL->SetText(Insert);
    if (!Modify.isEmpty())
        Update->ModifySQL->SetText(Modify);
    if (!Delete.isEmpty())
        Update->DeleteSQL->SetText(Delete);
    q->SetCachedUpdates(true);
    q->SetUpdateObject(Update);
    return q;
}

TDataSource *NovaFonte(QObject *Owner, const char *Name, TDataSet *DataSet)
{
    auto *d = new TDataSource(Owner);
    d->SetName(QString::fromLatin1(Name));
    d->SetDataSet(DataSet);
    return d;
}

void ReabreMantendo(TQuery *Query, const QString &Chave)
{
    // The key must be read before Close, which drops the rows. A closed or empty query leaves it
    // null, and no row is then searched for.
    const QVariant atual = Query->Active() && !Query->IsEmpty() ? Query->FieldByName(Chave)->Value() : QVariant();
    Query->Close();
    Query->Open();
    if (!atual.isNull())
        Query->Locate(Chave, atual);
}

void VoltaEdicao(TDataSet *DataSet)
{
    if (DataSet && DataSet->Active() && DataSet->State() == dsBrowse)
        DataSet->Edit();
}

QVariant ValorConsulta(const QString &Sql, const QList<QPair<QString, QVariant>> &Parametros)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(Sql);
    for (const auto &p : Parametros)
        q.ParamByName(p.first)->SetValue(p.second);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields->Fields(0)->Value();
}
