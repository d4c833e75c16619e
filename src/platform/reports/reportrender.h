#pragma once
// Renders the page model: to any QPainter (the preview), to a printer through Qt
// Print Support, to PDF.
#include "platform/reports/reportpage.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

// Paints one page with the painter's origin at the paper's top left corner; Scale is
// device pixels per report unit. The paper itself is not filled.
void PaintReportPage(QPainter &Painter, const TReportPage &Page, double Scale);

// One page as an image, on white paper.
QImage RenderReportPage(const TReportPage &Page, double Scale);

// Prints every page (or FromPage..ToPage, 1-based) on the printer, paper and
// orientation as the report sets them up. False when the printer cannot be used or did
// not take the pages (a PDF printer's file not written whole).
// Error gets the cause of a failure.
bool PrintReportDocument(const TReportDocument &Doc, QPrinter &Printer, int FromPage = 0, int ToPage = 0,
                         QString *Error = nullptr);

// Writes every page (or FromPage..ToPage) to a PDF file; true only when the file was
// written, flushed and closed without error, else false and Error with the cause.
bool WriteReportPdf(const TReportDocument &Doc, const QString &Path, QString *Error = nullptr);
bool WriteReportPdfPages(const TReportDocument &Doc, const QString &Path, int FromPage, int ToPage,
                         QString *Error = nullptr);
// The PDF file of every page, in memory; false when the pages could not be drawn.
bool ReportPdfBytes(const TReportDocument &Doc, QByteArray &Pdf, int FromPage = 1, int ToPage = 0);
