/*
 * Builds a printed listing from column descriptions supplied at run time. CriaRelatorio takes over
 * the data set and passes the visible columns, in order, to AdicionaColunaListagem, which puts a
 * heading in one band and a data text in the other. The bands come from the constructor, and the
 * page orientation is shared state: one wide column can change it for the whole report.
 */
#include "forms/u_listagem.h"

TF_Listagem *F_Listagem = nullptr;

namespace {
// How far the footer's issue date and page number move when the page turns.
constexpr double DeslocamentoPaisagem = 328;
} // namespace

void AdicionaColunaListagem(TQuickRep &Report, TQRBand *ColumnHeader, TQRBand *Detail,
                            const QList<TQRPrintable *> &FooterItems, TReportDataSet *DataSet,
                            const TColunaListagem &Column, Qt::Alignment TitleAlignment, Qt::Alignment Alignment)
{
    auto *label = ColumnHeader->AddPrintable<TQRLabel>(QStringLiteral("QRLabel_") + Column.FieldName);
    label->AutoSize = false;
    label->Caption = Column.Caption;
    label->Width = Column.Width;
    QFont bold = label->Font();
    bold.setBold(true);
    label->SetFont(bold);
    label->Alignment = TitleAlignment;
    label->Transparent = true;
    label->Top = 2;

    auto *text = Detail->AddPrintable<TQRDBText>(QStringLiteral("QRDBText_") + Column.FieldName);
    text->AutoSize = false;
    text->DataSet = DataSet;
    text->DataField = Column.FieldName;
    text->Width = label->Width;
    // The data text copies the heading's left edge and width, so the fit tests below hold for
    // both.
    text->Left = label->Left;
    text->Alignment = Alignment;
    text->Top = 1;

    // Turning happens at most once per report, because the orientation is no longer portrait
    // afterwards; the footer items therefore shift by 328 a single time.
    if (text->Right() > Detail->Width() && Report.Page.Orientation == poPortrait) {
        Report.Page.Orientation = poLandscape;
        for (auto *item : FooterItems)
            item->Left += DeslocamentoPaisagem;
    }
    // The right edge is tested again after a possible turn. Heading and text go together, so no
    // heading stands without data.
    if (text->Right() > Detail->Width()) {
        delete label;
        delete text;
    }
}

TF_Listagem::TF_Listagem(QObject *Owner) : TF_Relatorio_Default(Owner)
{
    setObjectName(QStringLiteral("F_Listagem"));
    QRBand2->Height = 49;
    QRImage1->Height = 41;
    QRShape1->Enabled = false;
    QRShape2->Enabled = false;
    QRBand4->Frame.DrawTop = true;

    ColumnHeaderBand1 = new TQRBand(this, rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), 18);
    ColumnHeaderBand1->Transparent = false;
    ColumnHeaderBand1->Color = QColor(0xC0, 0xC0, 0xC0);
    DetailBand1 = new TQRBand(this, rbDetail, QStringLiteral("DetailBand1"), 14);
    DetailBand1->Transparent = false;
    DetailBand1->Color = Qt::white;
    DetailBand1->SetFont(QFont(QStringLiteral("Arial"), 9));
}

void TF_Listagem::CriaRelatorio(const TListagemGrid &Grid)
{
    DataSet = Grid.DataSet;
    if (!DataSet)
        return;
    const QList<TQRPrintable *> footer{QRLabel5, QRSysData1, QRLabel6, QRSysData2};
    for (const TColunaListagem &column : Grid.Columns)
        if (column.Visible)
            AdicionaColunaListagem(*this, ColumnHeaderBand1, DetailBand1, footer, DataSet, column,
                                   column.TitleAlignment, column.Alignment);
}
