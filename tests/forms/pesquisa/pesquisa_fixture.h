#pragma once
// The library synced to a host database whose bank table holds the demo banks and two
// with a quote, an accent and a percent sign in their names; windows answer through
// scripted dialogs.
#include "core/session/core_session.h"

#include "platform/data/dbtables.h"
#include "fixture/scripted_dialogs.h"

class PesquisaTest : public Synced {
protected:
    void SetUp() override
    {
        Synced::SetUp();
        // Demo banks: 1 Banco do Brasil, 237 Bradesco, 341 Itau Unibanco, 422 Banco Safra S.A.; the
        // searches are written for those four, so the other demo banks go.
        Exec(QStringLiteral(
            "DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO IN (33, 41, 104, 275, 356, 399, 409, 637, 745, 756)"));
        Exec(QStringLiteral("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (655, 'D''Ávila 100% Banco')"));
        Exec(QStringLiteral("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (756, 'Banco 100 Juros')"));
        Trace.clear();
    }

    // The statements sent that read the bank table.
    QStringList BankStatements() const
    {
        QStringList l;
        for (const QString &s : Trace)
            if (s.contains(QLatin1String("BANCO"), Qt::CaseInsensitive))
                l << s;
        return l;
    }

    static QStringList Column(TDataSet *ds, const QString &field)
    {
        QStringList l;
        TField *f = ds->FieldByName(field);
        for (int r = 0; r < ds->RecordCount(); ++r)
            l << f->DisplayTextAt(r);
        return l;
    }

    ScriptedDialogs dialogs;
};
