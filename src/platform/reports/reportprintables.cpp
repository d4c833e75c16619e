#include "platform/reports/reportprintables.h"

namespace {
template <class T>
T *NovoTexto(TQRBand *Band, const QString &Name, const TQRLugar &Lugar, const TQRFormaTexto &Forma)
{
    auto *t = Band->AddPrintable<T>(Name);
    t->AutoSize = Forma.AutoSize;
    t->Alignment = Forma.Alignment;
    t->WordWrap = Forma.WordWrap;
    t->AutoStretch = Forma.AutoStretch;
    if (Forma.Negrito)
        t->SetFont(Negrito(Band->Font()));
    t->SetBounds(Lugar.Left, Lugar.Top, Lugar.Width, Lugar.Height);
    return t;
}
} // namespace

TQRLabel *NovoRotulo(TQRBand *Band, const QString &Name, const QString &Caption, const TQRLugar &Lugar,
                     const TQRFormaTexto &Forma)
{
    auto *l = NovoTexto<TQRLabel>(Band, Name, Lugar, Forma);
    l->Caption = Caption;
    return l;
}

TQRDBText *NovoCampo(TQRBand *Band, const QString &Name, const QString &Field, const TQRLugar &Lugar,
                     const TQRFormaTexto &Forma, TReportDataSet *DataSet)
{
    auto *t = NovoTexto<TQRDBText>(Band, Name, Lugar, Forma);
    t->DataSet = DataSet;
    t->DataField = Field;
    if (!Forma.DisplayFormat.isEmpty())
        t->DisplayFormat = Forma.DisplayFormat;
    return t;
}

TQRExpr *NovaSoma(TQRBand *Band, const QString &Name, const QString &Field, const TQRLugar &Lugar,
                  const TQRFormaTexto &Forma)
{
    auto *e = NovoTexto<TQRExpr>(Band, Name, Lugar, Forma);
    e->DataField = Field;
    if (!Forma.DisplayFormat.isEmpty())
        e->DisplayFormat = Forma.DisplayFormat;
    return e;
}

TQRMemo *NovoMemo(TQRBand *Band, const QString &Name, const TQRLugar &Lugar)
{
    auto *m = Band->AddPrintable<TQRMemo>(Name);
    m->SetBounds(Lugar.Left, Lugar.Top, Lugar.Width, Lugar.Height);
    return m;
}

TQRSysData *NovoSysData(TQRBand *Band, const QString &Name, TQRSysDataType Data, const TQRLugar &Lugar,
                        const TQRFormaTexto &Forma)
{
    auto *s = NovoTexto<TQRSysData>(Band, Name, Lugar, Forma);
    s->Data = Data;
    return s;
}

TQRShape *NovaLinha(TQRBand *Band, const QString &Name, const TQRLugar &Lugar)
{
    auto *s = Band->AddPrintable<TQRShape>(Name);
    s->Shape = qrsHorLine;
    s->SetBounds(Lugar.Left, Lugar.Top, Lugar.Width, Lugar.Height);
    return s;
}

QFont Negrito(const QFont &Font, int Pontos)
{
    QFont f = Font;
    f.setBold(true);
    if (Pontos)
        f.setPointSize(Pontos);
    return f;
}
