#pragma once

#include "report/printersettings.h"
#include "report/reportprinter.h"

#include <QSize>
#include <QString>
#include <functional>

namespace pn {

class TRvSystem;
class TSnapshotReader;

enum class TReportDest { Preview, Printer, File };
enum class TStreamMode { smMemory, smTempFile, smFile };

// What the output-options dialog lets the user choose.
struct TOutputOptions {
    TReportDest Dest = TReportDest::Preview;
    int Copies = 1;
    bool Collate = false;
    int Duplex = kDuplexNone;
    QString FileName; // destination File: .pdf, .htm/.html or a snapshot (.ndr)
};

// The windows of a report run. The application installs the real ones (output-options dialog,
// status window, see frmoutputoptions.h and frmreportstatus.h); tests install a scripted one.
class TRvSystemUi {
public:
    virtual ~TRvSystemUi();
    // The output-options dialog; false when cancelled.
    virtual bool RunOutputOptions(TRvSystem& system, TOutputOptions& options) = 0;
    virtual void ShowStatus(const QString& title) = 0;
    // Shows the status text and lets the window's Cancel be pressed.
    virtual void UpdateStatus(const QString& text) = 0;
    virtual bool StatusCancelled() = 0;
    virtual void HideStatus() = 0;
};

// The report system of a screen: runs a report through the output-options dialog and the status
// window into the snapshot stream, then shows it in the preview, prints it or writes it to a
// file. Its page object is a TReportPrinter, so every report draws with the canvas operations.
//
// Execute: OnBeforePrint (the stored printer settings) - output-options dialog (when allowed;
// cancel ends the run) - generation into the stream with "Generating page %p" - preview
// (OverridePreview), printer ("Printing page %p") or file - OnAfterPrint. Cancel in the status
// window stops the run after the current page.
class TRvSystem {
public:
    // Options (all on by default).
    enum : unsigned {
        soShowStatus = 1,
        soAllowPrintFromPreview = 2,
        soAllowSaveFromPreview = 4,
        soPreviewModal = 8,
        soAllowSetupFromPreview = 16,
    };
    // What the output-options dialog offers (all by default); without ssAllowSetup it is skipped.
    enum : unsigned {
        ssAllowSetup = 1,
        ssAllowCopies = 2,
        ssAllowCollate = 4,
        ssAllowDuplex = 8,
        ssAllowDestPreview = 16,
        ssAllowDestPrinter = 32,
        ssAllowDestFile = 64,
        ssAllowPrinterSetup = 128,
        ssAllowPreviewSetup = 256,
    };

    TRvSystem();
    ~TRvSystem();
    TRvSystem(const TRvSystem&) = delete;
    TRvSystem& operator=(const TRvSystem&) = delete;

    QString TitleSetup{QStringLiteral("Output Options")};
    QString TitleStatus{QStringLiteral("Report Status")};
    QString TitlePreview{QStringLiteral("Report Preview")};
    struct {
        QString FileName; // relative names go to the work folder
        TStreamMode StreamMode = TStreamMode::smMemory;
        QString StatusFormat{QStringLiteral("Generating page %p")};
    } SystemFiler;
    struct {
        bool Maximized = false;
        QSize Size{800, 600};
        double MarginPercent = 0.0;
        int ShadowDepth = 0;
        double ZoomFactor = 100.0;
    } SystemPreview;
    struct {
        QString Title{QStringLiteral("ReportPrinter Report")};
        QString StatusFormat{QStringLiteral("Printing page %p")};
        int ScaleX = 100, ScaleY = 100;
        double UnitsFactor = 1.0;
    } SystemPrinter;
    unsigned SystemOptions = soShowStatus | soAllowPrintFromPreview | soAllowSaveFromPreview |
                             soPreviewModal | soAllowSetupFromPreview;
    unsigned SystemSetups = 511;
    TReportDest DefaultDest = TReportDest::Preview;
    TPrinterSettings PrinterSettings; // filled by OnBeforePrint

    std::function<void(TRvSystem&)> OnBeforePrint;
    std::function<void(TReportPrinter&)> OnPrint;
    std::function<void(TRvSystem&)> OnAfterPrint;
    // Shows the generated report (StreamFileName()); without it the report is not previewed.
    std::function<void(TRvSystem&)> OverridePreview;
    // The output-options dialog's printer setup button.
    std::function<void(TRvSystem&)> OnPrinterSetup;

    // The windows used by every report system without its own (nullptr: no dialog, no status).
    static void SetDefaultUi(TRvSystemUi* ui);
    static TRvSystemUi* DefaultUi();
    TRvSystemUi* Ui = nullptr;
    // Where relative filer names and temporary streams go (default: the per-user work folder).
    static void SetWorkFolder(const QString& folder);
    static QString WorkFolder();

    void Execute();

    // The last run.
    const QString& StreamFileName() const { return FStreamFileName; }
    const TOutputOptions& Output() const { return FOutput; }
    bool Aborted() const { return FAborted; }
    int PageCount() const { return FPageCount; }

    // Prints a snapshot on the printer of settings with "Printing page %p" in the status window
    // (Cancel stops after the current page). No printers: the page printer's message.
    void PrintSnapshot(TSnapshotReader& snapshot, const TPrinterSettings& settings);

private:
    TRvSystemUi* ActiveUi() const { return Ui ? Ui : DefaultUi(); }
    void WriteFile(const TOutputOptions& options);

    QString FStreamFileName;
    TOutputOptions FOutput;
    bool FAborted = false;
    int FPageCount = 0;
};

// Titles a report system after its report: "<title> Setup", "<title> Status", "<title> Preview"
// and the print job <title>; a maximized preview at 100 % with 1.5 % margin and shadow 5; status
// texts "Generating page %p" and "Printing page %p"; and, when streamFile is not empty, the
// generated report kept on disk in that file.
void SetupTitledReportSystem(TRvSystem& system, const QString& title, const QString& streamFile);

} // namespace pn
