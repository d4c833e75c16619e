#pragma once
// The run-time pack's own preview window: the viewer with a tool bar for the pages,
// the zoom, printing and saving as PDF.
#include <QDialog>

class QLabel;
class TQRViewer;
class TQuickRep;

class TQRPreview : public QDialog {
    Q_OBJECT
public:
    // Shows a prepared report; opens maximized and zoomed as the report asks.
    explicit TQRPreview(TQuickRep *Report, QWidget *Parent = nullptr);
    TQRViewer *Viewer() const { return Viewer_; }

    // Asks where to save through the dialogs service (PDF is the type offered) and
    // writes the file; a failure is shown as an error message.
    void SaveAsPdf();

private:
    void UpdatePageLabel();
    TQuickRep *Report_;
    TQRViewer *Viewer_;
    QLabel *PageLabel_;
};
