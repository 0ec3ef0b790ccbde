#pragma once

#include "report/drawlist.h"
#include "report/inchframe.h"
#include "report/printersettings.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace pn {

// The page canvas of every printed report. Positions are inches from the top-left corner of the
// physical sheet, Y down; for text Y is the baseline. X is the text's left edge for PrintXY and
// PrintLeft, its right edge for PrintRight and its centre for PrintCenter. Font sizes are points.
//
// Each page is recorded as a display list and handed to the output (a TPageSink) when it ends:
// the snapshot stream of a preview, or the printer when no output is set. A form face drawn with
// DrawArtwork is recorded once per run and referred to by each page.
//
// Execute = Start, OnPrint, Finish; Finish runs also when OnPrint raises. Abort() (the status
// window's Cancel) makes the next NewPage raise EAbort, which Execute absorbs; the output is then
// dropped.
class TReportPrinter {
public:
    TReportPrinter();
    virtual ~TReportPrinter();
    TReportPrinter(const TReportPrinter&) = delete;
    TReportPrinter& operator=(const TReportPrinter&) = delete;

    // Design-time properties.
    double UnitsFactor = 1.0; // inches
    int ScaleX = 100, ScaleY = 100;
    QString Title{QStringLiteral("ReportPrinter Report")};
    QString StatusFormat{QStringLiteral("Printing page %p")};
    TPrinterSettings Settings; // applied by OnBeforePrint
    std::function<void(TReportPrinter&)> OnBeforePrint;
    std::function<void(TReportPrinter&)> OnPrint;
    std::function<void(TReportPrinter&)> OnNewPage;
    std::function<void(TReportPrinter&)> OnAfterPrint;
    // Status text at every new page ("Printing page 3").
    std::function<void(const QString&)> OnStatus;

    // Where pages go; nullptr (the default) prints on the printer named in Settings (or into
    // Settings.OutputFileName).
    void SetOutput(TPageSink* sink) { FOutput = sink; }
    TPageSink* Output() const { return FOutput; }

    // Job control.
    void Execute();
    bool Start(); // false when nothing was started (no printer)
    void NewPage();
    void Finish();
    void Abort() { FAborted = true; }
    bool Aborted() const { return FAborted; }
    bool Printing() const { return FPrinting; }
    int CurrentPage() const { return FPage; }
    QDateTime RunDate() const { return FRunDate; }
    QSizeF PageSize() const { return FPageSize; }

    // Drawing.
    void SetFont(const QString& family, double points);
    void SetFontSize(double points);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    const TPrintFont& Font() const { return FFont; }
    void PushFont();
    void PopFont();
    void GotoXY(double x, double y);
    void PrintXY(double x, double y, const QString& text);
    void PrintLeft(const QString& text, double x);
    void PrintRight(const QString& text, double x);
    void PrintCenter(const QString& text, double x);
    void Println(const QString& text);
    void SetYPos(double y) { FY = y; }
    double GetYPos() const { return FY; }
    double GetXPos() const { return FX; }
    // Where Println starts the next line.
    void SetLeftMargin(double x) { FLeftMargin = x; }
    double LineHeight() const;
    double TextWidth(const QString& text) const;
    // Lines and rectangles; width in inches (0 = thinnest). screenOnly: preview guides.
    void Line(double x1, double y1, double x2, double y2, double width = 0.0);
    void Rectangle(double x, double y, double w, double h, double width = 0.0, QRgb fill = 0,
                   bool screenOnly = false);
    void FillRect(double x, double y, double w, double h, QRgb fill = 0xff000000);

    // Draws with QPainter into the current page; the frame maps inches to the painter.
    // screenOnly: guides the preview shows and no printer or file gets (label outlines).
    void PaintWith(const std::function<void(QPainter&, const TInchFrame&)>& paint,
                   bool screenOnly = false);
    // Draws the artwork named key with its origin at (x, y): paint runs once per run, the first
    // time the key is used; later pages refer to the same recording.
    void DrawArtwork(const QString& key,
                     const std::function<void(QPainter&, const TInchFrame&)>& paint, double x = 0.0,
                     double y = 0.0);

    // Printer selection (the system's printers).
    static bool NoPrinters();
    static QStringList Printers();
    void SelectPrinter(const QString& name) { Settings.PrinterName = name; }
    QStringList Papers() const;
    QStringList Bins() const;
    void SelectPaper(const QString& name) { Settings.PaperName = name; }
    void SelectBin(const QString& name) { Settings.BinName = name; }
    bool SupportCollate() const;
    bool SupportDuplex() const;

    static QString NoPrintersText() {
        return QStringLiteral("No printers are defined, aborting print job.");
    }

private:
    void BeginPage();
    void EmitPage();
    void AddText(double x, const QString& text);

    TPageSink* FOutput = nullptr;
    std::unique_ptr<TPageSink> FOwnedOutput; // the printer when no output is set
    TPageSink* FSink = nullptr;              // the output of the running job
    bool FPrinting = false;
    bool FAborted = false;
    int FPage = 0;
    QDateTime FRunDate;
    QSizeF FPageSize{8.5, 11.0};
    TRecordedPage FCurrent;
    double FX = 0.0, FY = 0.0, FLeftMargin = 0.0;
    TPrintFont FFont;
    int FFontIndex = -1; // FFont in the current page's font table; -1 = not looked up
    std::vector<TPrintFont> FFontStack;
    QHash<QString, int> FArtworkIds;
};

} // namespace pn
