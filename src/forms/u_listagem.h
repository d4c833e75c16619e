#pragma once
// Listing built at run time from the columns of a list window's grid: one heading and
// one data text per column, side by side; turned to landscape when the columns need it.
#include "forms/u_relatorio_default.h"

#include <QVector>

// One column of the grid (or view) being printed, as the listing reads it.
struct TColunaListagem {
    QString Caption; // the column's title caption (grid) or caption (view)
    QString FieldName;
    double Width = 64;
    bool Visible = true;
    Qt::Alignment TitleAlignment = Qt::AlignLeft;
    Qt::Alignment Alignment = Qt::AlignLeft;
    TFieldType FieldType = ftUnknown; // type of the column's field
};

// What a listing is built from: the data set and the columns in column order.
struct TListagemColunas {
    TReportDataSet *DataSet = nullptr;
    QVector<TColunaListagem> Columns;
};
// A data-aware grid (its data source's data set).
struct TListagemGrid : TListagemColunas {};

// Places one heading and one data text for a column, turning the page to landscape
// when it does not fit a portrait page (moving the footer's issue date and page
// number with it); a column that does not fit even then is left out. The two
// generations of listings share it.
void AdicionaColunaListagem(TQuickRep &Report, TQRBand *ColumnHeader, TQRBand *Detail,
                            const QList<TQRPrintable *> &FooterItems, TReportDataSet *DataSet,
                            const TColunaListagem &Column, Qt::Alignment TitleAlignment, Qt::Alignment Alignment);

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject *Owner = nullptr);

    TQRBand *ColumnHeaderBand1;
    TQRBand *DetailBand1;

    // Builds the listing from the grid's visible columns.
    void CriaRelatorio(const TListagemGrid &Grid);
};

extern TF_Listagem *F_Listagem;
