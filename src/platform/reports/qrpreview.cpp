/*
 * Builds a preview window around a TQRViewer. The tool bar drives the viewer, which holds the
 * current page and zoom, and the viewer's StatusChange signal brings the page label up to date.
 * Printing goes through the viewer, while saving as PDF goes straight to the report. The window
 * keeps only a pointer to the report, which must outlive it.
 */
#include "platform/reports/qrpreview.h"

#include "platform/reports/quickrep.h"
#include "platform/reports/qrviewer.h"

#include "platform/ui/dialogs.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>


TQRPreview::TQRPreview(TQuickRep *Report, TComponent *AOwner)
    : TForm(AOwner), Report_(Report), Viewer_(new TQRViewer(this)), PageLabel_(new QLabel(this))
{
    SetName(QStringLiteral("QRPreview"));
    SetCaption(Report->ReportTitle.isEmpty() ? QStringLiteral("Visualização") : Report->ReportTitle);
    auto *bar = new QToolBar(this);
    bar->addAction(QStringLiteral("Primeira"), Viewer_, &TQRViewer::FirstPage);
    bar->addAction(QStringLiteral("Anterior"), Viewer_, &TQRViewer::PriorPage);
    bar->addAction(QStringLiteral("Próxima"), Viewer_, &TQRViewer::NextPage);
    bar->addAction(QStringLiteral("Última"), Viewer_, &TQRViewer::LastPage);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Página inteira"), this, [this] { Viewer_->SetZoomSetting(TQRViewer::zsWholePage); });
    bar->addAction(QStringLiteral("100%"), this, [this] { Viewer_->SetZoomSetting(TQRViewer::zs100Percent); });
    bar->addAction(QStringLiteral("Largura da página"), this,
                   [this] { Viewer_->SetZoomSetting(TQRViewer::zsPageWidth); });
    bar->addSeparator();
    // The result is dropped because the viewer's Print shows its own error message on failure.
    bar->addAction(QStringLiteral("Imprimir"), this, [this] { Dispatch([this] { Viewer_->Print(); }); });
    bar->addAction(QStringLiteral("Salvar PDF"), this, [this] { Dispatch([this] { SaveAsPdf(); }); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Fechar"), this, [this] { Dispatch([this] { Close(); }); });
    bar->addSeparator();
    bar->addWidget(PageLabel_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(Viewer_, 1);

    // The zoom can be set before the viewer has a report: the setting is stored and the layout
    // uses A4 until a document is there.
    switch (Report->PreviewZoom) {
    case qrZoomToFit: Viewer_->SetZoomSetting(TQRViewer::zsWholePage); break;
    case qrZoomToWidth: Viewer_->SetZoomSetting(TQRViewer::zsPageWidth); break;
    case qrZoom100: Viewer_->SetZoomSetting(TQRViewer::zs100Percent); break;
    }
    // Connected before SetReport, which already changes the status when it shows the first page.
    connect(Viewer_, &TQRViewer::StatusChange, this, &TQRPreview::UpdatePageLabel);
    // Lays the report out only when it is not prepared yet, so a report coming from
    // TQuickRep::Preview is not run a second time.
    Viewer_->SetReport(Report);
    UpdatePageLabel();
    resize(900, 700);
    if (Report->PreviewMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TQRPreview::UpdatePageLabel()
{
    PageLabel_->setText(Viewer_->Status());
}

void TQRPreview::SaveAsPdf()
{
    // A report titled "Vendas" is offered as "Vendas.pdf", one without a title as "relatorio.pdf".
    const QString suggested =
        (Report_->ReportTitle.isEmpty() ? QStringLiteral("relatorio") : Report_->ReportTitle) + QStringLiteral(".pdf");
    TSaveDialog dialog;
    dialog.Title = QStringLiteral("Salvar relatório");
    dialog.FileName = suggested;
    dialog.Filter = QStringLiteral("Documento PDF (*.pdf)|*.pdf");
    dialog.DefaultExt = QStringLiteral("pdf");
    // The export writes over an existing file: the dialog asks first.
    dialog.OverwritePrompt = true;
    // An empty name counts as a cancel: nothing is written and no message appears.
    if (!dialog.Execute() || dialog.FileName.isEmpty())
        return;
    QString error;
    if (!Report_->ExportToPdf(dialog.FileName, &error))
        MessageDlg(error, mtError, mbOK);
}
