/*
 * Builds the second-generation listing, in which a column's alignment follows its field type. The
 * three CriaRelatorio overloads differ only in the flag they hand to Monta, which sets the data
 * set and adds the columns through the AdicionaColunaListagem shared with the first generation.
 */
#include "forms/u_listagem5.h"

TF_Listagem5 *F_Listagem5 = nullptr;

namespace {

// Right-justified field types: numbers in a grid listing; in a view listing also
// text and date-time fields.
Qt::Alignment AlinhamentoPorTipo(TFieldType Type, bool View)
{
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftLargeint: return Qt::AlignRight;
    // These two types are the only ones that depend on the source: a string column is left-aligned
    // from a grid and right-aligned from a view.
    case ftString:
    case ftDateTime: return View ? Qt::AlignRight : Qt::AlignLeft;
    default: return Qt::AlignLeft;
    }
}

} // namespace

TF_Listagem5::TF_Listagem5(QObject *Owner) : TF_Relatorio_Default5(Owner)
{
    setObjectName(QStringLiteral("F_Listagem5"));
    QRBand2->Height = 66;
    QRImage1->Height = 61;
    QRLabel1->Top = 36;
    QRShape2->Enabled = false;
    ShapeRodape->Enabled = false;
    QRBand4->Frame.DrawTop = true;

    DetailBand1 = new TQRBand(this, rbDetail, QStringLiteral("DetailBand1"), 17);
    ColumnHeaderBand1 = new TQRBand(this, rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
}

void TF_Listagem5::Monta(TReportDataSet *Source, const QVector<TColunaListagem> &Columns, bool View)
{
    DataSet = Source;
    if (!DataSet)
        return;
    const QList<TQRPrintable *> footer{QRLabel5, QRSysData1, QRLabel6, QRSysData2};
    for (const TColunaListagem &column : Columns) {
        // One alignment serves both heading and data; the column's own TitleAlignment and
        // Alignment are not read here, nor is Visible.
        const Qt::Alignment alignment = AlinhamentoPorTipo(column.FieldType, View);
        AdicionaColunaListagem(*this, ColumnHeaderBand1, DetailBand1, footer, DataSet, column, alignment, alignment);
    }
}

void TF_Listagem5::CriaRelatorio(const TListagemGrid &Grid)
{
    Monta(Grid.DataSet, Grid.Columns, false);
}
void TF_Listagem5::CriaRelatorio(const TListagemTableView &cxGridTV)
{
    Monta(cxGridTV.DataSet, cxGridTV.Columns, true);
}
void TF_Listagem5::CriaRelatorio(const TListagemBandedTableView &cxGridBDTV)
{
    Monta(cxGridBDTV.DataSet, cxGridBDTV.Columns, true);
}
