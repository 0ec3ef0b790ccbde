#pragma once

#include "report/rvsystem.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace pn {

class TSnapshotReader;
class TPageView;

// The report preview: shows a generated report (a snapshot file) one page at a time, pages,
// zooms and scrolls with buttons, keys and the mouse wheel, prints it, saves it as a snapshot
// and exports it as PDF or HTML. What may be printed or saved follows the report system's
// options. Keys reach the window before its controls.
class TFrmReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFrmReportPreview(QWidget* parent = nullptr);
    ~TFrmReportPreview() override;

    TRvSystem* ReportSystem = nullptr;
    QString InputFileName; // the report to show
    // Asks for a file name (open when !save); the default runs a file dialog. Tests replace it.
    std::function<QString(const QString& title, const QString& filter, const QString& suffix,
                          bool save)>
        AskFileName;

    // The room around the page (per cent of its width) and the depth of its shadow (pixels);
    // a new window has 2.5 % and no shadow, its creator gives it the report system's settings.
    void SetPreviewLook(double marginPercent, int shadowDepth);
    // Opens InputFileName (others may still read it) and shows page 1.
    void InitFromRPSystem();
    // Shows another snapshot file; the window owns it from now on.
    void OpenFile(const QString& fileName);
    void UpdateToolButtons();

    int CurrentPage() const { return FPage; }
    int PageCount() const;
    double ZoomFactor() const { return FZoom; }
    void SetZoomFactor(double zoom);
    bool AlternateNDRLoaded() const { return FAlternateNDRLoaded; }
    // Closes the shown file.
    void ReleaseStream();

    // Commands.
    void BtnOpenClick();
    void BtnSaveClick();
    void BtnPrintClick();
    void BtnExportPDFClick();
    void BtnExportHTMLClick();
    void GotoPage(int page);
    void ZoomIn() { SetZoomFactor(FZoom + kZoomStep); }
    void ZoomOut() { SetZoomFactor(FZoom - kZoomStep); }
    void ZoomToWidth();
    void ZoomToPage();

    QToolBar* ToolBar1;
    QScrollArea* ScrollBox1;
    QStatusBar* StatusBar;
    QToolButton *BtnOpen, *BtnSave, *BtnPrint, *BtnFirst, *BtnPrior, *BtnNext, *BtnLast,
        *BtnExportPDF, *BtnExportHTML, *BtnZoomIn, *BtnZoomOut, *BtnZoomWidth, *BtnZoomFit,
        *BtnZoomActual, *BtnExit;

    static constexpr double kZoomStep = 10.0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HandleKey(QKeyEvent* event); // true when consumed
    void ShowPage(int page, bool atBottom);
    // Shows a page of `reader`; raises (and changes nothing) when it cannot be read.
    void ShowPageOf(TSnapshotReader* reader, int page, bool atBottom);
    void UpdateStatus();
    double PixelsPerInchAt100() const;
    bool Allowed(unsigned option) const;

    std::unique_ptr<TSnapshotReader> FReader;
    TPageView* FView = nullptr;
    int FPage = 0;
    double FZoom = 100.0;
    bool FAlternateNDRLoaded = false;
    bool FShown = false;
    QKeyEvent* FHandledKey = nullptr;
};

// The preview hook of every report system: creates the preview window owned by owner with the
// system's preview title and size, shows the generated report modally (or waits while a
// non-modal preview is open, processing window messages every 250 ms) and frees it.
void ReportSystemOverridePreview(TRvSystem& system, QWidget* owner);

} // namespace pn
