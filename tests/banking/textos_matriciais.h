#pragma once
// A matrix page's texts as a test compares them: line, column, text and styles, in the
// order they were placed.
#include "platform/matrixprint/rdprint.h"

#include <QVector>
#include <ostream>

struct TextoMatricial {
    int Linha, Coluna;
    QString Texto;
    TEstilosRD Estilos;
    bool operator==(const TextoMatricial &o) const = default;
};

inline void PrintTo(const TextoMatricial &t, std::ostream *os)
{
    *os << t.Linha << ":" << t.Coluna << " \"" << t.Texto.toStdString() << "\" " << t.Estilos;
}

inline QVector<TextoMatricial> TextosMatriciais(const TRDPagina &P)
{
    QVector<TextoMatricial> l;
    for (const TRDTexto &t : P.Textos)
        l.push_back({t.Linha, t.Coluna, t.Texto, t.Estilos});
    return l;
}
