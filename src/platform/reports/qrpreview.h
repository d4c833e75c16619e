#pragma once
// The run-time pack's own preview window: the viewer with a tool bar for the pages,
// the zoom, printing and saving as PDF.
#include <QDialog>
#include <functional>

class QLabel;
class TQRViewer;
class TQuickRep;

class TQRPreview : public QDialog {
    Q_OBJECT
public:
    // Shows a prepared report; opens maximized and zoomed as the report asks.
    explicit TQRPreview(TQuickRep *Report, QWidget *Parent = nullptr);
    TQRViewer *Viewer() const { return Viewer_; }

    void SaveAsPdf();

    // Asks where to save (suggested name given); an empty answer cancels. Tests and
    // the window layer replace it; by default the file dialog.
    static std::function<QString(const QString &Suggested)> SaveFileNameHandler;

private:
    void UpdatePageLabel();
    TQuickRep *Report_;
    TQRViewer *Viewer_;
    QLabel *PageLabel_;
};
