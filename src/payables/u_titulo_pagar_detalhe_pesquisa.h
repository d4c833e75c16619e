#pragma once
// The look-ups the detail window's parts open from their buttons.
#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global5.h"
#include "platform/data/dbtables.h"
#include "platform/ui/controls.h"

#include <QVariant>
#include <QVector>
#include <utility>

inline void Foca(TWinControl *C)
{
    if (C && C->CanFocus())
        C->SetFocus();
}

// The fifth-generation look-up with the word-search style and no order field; null when
// the user cancels.
inline QVariant Pesquisa5(const char *Sql, int Resultado, int CampoPadrao, int Operador,
                          const TParams *Parametros = nullptr)
{
    return F_PesquisaGlobal5->Open(QString::fromUtf8(Sql), Resultado, CampoPadrao, Operador, pgWordSearch, QString(),
                                   Parametros);
}

// The first-generation look-up over the statement with its parameters bound as text.
inline QVariant Pesquisa1(const char *Sql, int Resultado, bool WordSearch,
                          const QVector<std::pair<QString, QString>> &Parametros = {})
{
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL->SetText(QString::fromUtf8(Sql));
    for (const auto &[nome, valor] : Parametros)
        q->ParamByName(nome)->SetAsString(valor);
    F_PesquisaGlobal->ResultField = Resultado;
    F_PesquisaGlobal->WordSearch = WordSearch;
    return F_PesquisaGlobal->Open();
}
