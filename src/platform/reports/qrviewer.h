#pragma once
// The report viewer: shows one page of a prepared report at a zoom, with scroll bars,
// page navigation and print. The library's viewer window and the run-time pack's
// preview window are built on it.
#include <QColor>
#include <QScrollArea>

class TQuickRep;
struct TReportDocument;

class TQRViewer : public QScrollArea {
    Q_OBJECT
public:
    enum TZoomSetting {
        zsPageWidth,
        zsWholePage,
        zs100Percent,
        zsPercentage
    };

    explicit TQRViewer(QWidget *Parent = nullptr);

    // Shows the report (prepared first when it has not been) from its first page.
    void SetReport(TQuickRep *Report);
    TQuickRep *Report() const { return Report_; }
    // Has the report produced again, every page of it, and stays on the current page
    // where the new report still has it.
    void RefreshReport();

    int AbsolutePageNo() const { return Page_; } // 1-based; 0 without pages
    int PageCount() const;
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void GotoPage(int PageNo); // held within the report's pages

    TZoomSetting ZoomSetting() const { return Zoom_; }
    void SetZoomSetting(TZoomSetting Setting);
    void SetZoomPercentage(int Percent); // and the setting becomes zsPercentage
    int ZoomPercentage() const;          // the zoom in effect

    int DeadSpace() const { return DeadSpace_; }
    void SetDeadSpace(int Pixels);
    QColor PageColor() const { return PageColor_; }
    void SetPageColor(const QColor &Color);

    QString Status() const { return Status_; }
    // Prints the report through its print set-up (a printer or a PDF file); false when
    // cancelled or failed, a failure shown as an error message with its cause.
    bool Print();

    // The page as drawn now (scroll position aside), for screenshots and checks.
    QImage PageImage() const;

signals:
    void PageChange();
    void StatusChange();

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    friend class TQRPageView;
    const TReportDocument *Document() const;
    double Scale() const; // screen pixels per report unit
    void Relayout();
    void SetStatus(const QString &Text);
    void ShowPage(int PageNo);

    TQuickRep *Report_ = nullptr;
    int Page_ = 0;
    TZoomSetting Zoom_ = zsPageWidth;
    int Percent_ = 100;
    int DeadSpace_ = 30;
    QColor PageColor_ = Qt::white;
    QString Status_;
    QWidget *View_ = nullptr;
};
