#pragma once
// A bank's table of the forms of payment its file writes, as both runs keep it: entries of
// codes (compared whole) and an entry without codes for any other code.
#include <QString>
#include <QStringList>
#include <vector>

// The entry of a form of payment; the entry without codes when no entry names it; null when
// there is neither.
template <class Modalidade>
const Modalidade *EntradaDaModalidade(const std::vector<Modalidade> &tabela, const QString &modalidade)
{
    const Modalidade *outra = nullptr;
    for (const Modalidade &m : tabela) {
        if (m.Codigos.empty())
            outra = &m;
        for (const char *c : m.Codigos)
            if (modalidade == QLatin1String(c))
                return &m;
    }
    return outra;
}

// The codes the table names, in its order.
template <class Modalidade>
QStringList CodigosDaTabela(const std::vector<Modalidade> &tabela)
{
    QStringList codigos;
    for (const Modalidade &m : tabela)
        for (const char *c : m.Codigos)
            codigos << QString::fromLatin1(c);
    return codigos;
}
