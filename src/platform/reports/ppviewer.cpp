/*
 * Passes the viewer's page-change and status-change signals on to the handlers a window binds,
 * through Dispatch, looking up the handler at each signal.
 */
#include "platform/reports/ppviewer.h"

TppViewer::TppViewer(TComponent *AOwner) : TQtControl<TQRViewer, TWinControl>(AOwner)
{
    QObject::connect(this, &TQRViewer::PageChange, this, [this] {
        Dispatch([this] {
            if (OnPageChange)
                OnPageChange(this);
        });
    });
    QObject::connect(this, &TQRViewer::StatusChange, this, [this] {
        Dispatch([this] {
            if (OnStatusChange)
                OnStatusChange(this);
        });
    });
}
