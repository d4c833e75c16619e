#pragma once
// Second-generation listing: every column of a grid or of a table view, aligned by
// the type of its field.
#include "forms/u_listagem.h"
#include "forms/u_relatorio_default5.h"

// A DevExpress data-aware table view, and a banded one (the data controller's data set).
struct TListagemTableView : TListagemColunas {};
struct TListagemBandedTableView : TListagemColunas {};

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject *Owner = nullptr);

    TQRBand *DetailBand1;
    TQRBand *ColumnHeaderBand1;

    // Build the listing from all the columns (hidden ones too).
    void CriaRelatorio(const TListagemGrid &Grid);
    void CriaRelatorio(const TListagemTableView &cxGridTV);
    void CriaRelatorio(const TListagemBandedTableView &cxGridBDTV);

private:
    void Monta(TReportDataSet *Source, const QVector<TColunaListagem> &Columns, bool View);
};

extern TF_Listagem5 *F_Listagem5;
