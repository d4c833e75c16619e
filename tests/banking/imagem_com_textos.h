#pragma once
// Screenshots: a window that drew its texts has enough dark pixels for captions, fields and
// list rows; a blank or unpainted grab has next to none.
#include <QImage>

inline int PixelsEscuros(const QImage &Imagem)
{
    int escuros = 0;
    for (int y = 0; y < Imagem.height(); y += 2)
        for (int x = 0; x < Imagem.width(); x += 2)
            escuros += qGray(Imagem.pixel(x, y)) < 100;
    return escuros;
}
