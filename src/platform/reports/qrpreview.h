#pragma once
// The run-time pack's own preview window: the viewer with a tool bar for the pages,
// the zoom, printing and saving as PDF. A window of the window layer, so its modal
// show goes through the dialogs service like every other.
#include "platform/ui/forms.h"

class QLabel;
class TQRViewer;
class TQuickRep;

class TQRPreview : public TForm {
public:
    // Shows a prepared report; opens maximized and zoomed as the report asks.
    TQRPreview(TQuickRep *Report, TComponent *AOwner);
    TQRViewer *Viewer() const { return Viewer_; }
    TQuickRep *Report() const { return Report_; }

    // Asks where to save through the dialogs service (PDF is the type offered) and
    // writes the file; a failure is shown as an error message.
    void SaveAsPdf();

private:
    void UpdatePageLabel();
    TQuickRep *Report_;
    TQRViewer *Viewer_;
    QLabel *PageLabel_;
};
