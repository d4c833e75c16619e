#pragma once
// The report viewer as a control of a window: the viewer with the page-change and
// status-change events the windows bind.
#include "platform/reports/qrviewer.h"
#include "platform/ui/controls.h"

class TppViewer : public TQtControl<TQRViewer, TWinControl> {
public:
    explicit TppViewer(TComponent *AOwner);
    TNotifyEvent OnPageChange;
    TNotifyEvent OnStatusChange;
};
