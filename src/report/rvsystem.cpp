/*
 * Runs one report from settings to output. Execute takes the stored printer settings through
 * OnBeforePrint and lets the output-options dialog change the destination, copies, collation and
 * duplex. It then records every page through a TReportPrinter into a snapshot file, and hands that
 * file to the preview hook, to PrintSnapshot or to WriteFile. The default UI and the work folder
 * are process-wide globals shared by every TRvSystem. TStatusScope ties the status window to a C++
 * scope, so that it closes on every exit path.
 */
#include "report/rvsystem.h"

#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/interaction.h"
#include "report/htmlwriter.h"
#include "report/painterrenderer.h"
#include "report/pdfwriter.h"
#include "report/snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace pn {

namespace {

// Used by every TRvSystem whose own Ui is null; the pointer is only stored here, never deleted.
TRvSystemUi* gDefaultUi = nullptr;
// Empty means WorkFolder falls back to the per-user data location.
QString gWorkFolder;

// Status window shown for the lifetime of the object.
class TStatusScope {
public:
    // A null ui turns every member into a no-op; callers pass null when soShowStatus is clear.
    TStatusScope(TRvSystemUi* ui, const QString& title) : FUi(ui) {
        if (FUi)
            FUi->ShowStatus(title);
    }
    ~TStatusScope() {
        if (FUi)
            FUi->HideStatus();
    }
    void Update(const QString& text) {
        if (FUi)
            FUi->UpdateStatus(text);
    }
    // Without a UI nothing can be cancelled, so this is false.
    bool Cancelled() const { return FUi && FUi->StatusCancelled(); }

private:
    TRvSystemUi* FUi;
};

} // namespace

TRvSystemUi::~TRvSystemUi() = default;

TRvSystem::TRvSystem() = default;
TRvSystem::~TRvSystem() = default;

void TRvSystem::SetDefaultUi(TRvSystemUi* ui) {
    gDefaultUi = ui;
}
TRvSystemUi* TRvSystem::DefaultUi() {
    return gDefaultUi;
}
void TRvSystem::SetWorkFolder(const QString& folder) {
    gWorkFolder = folder;
}

// Falls back in order: the set folder, then the per-user data folder, then the system temp folder.
// The folder is created on each call so callers can write into it straight away.
QString TRvSystem::WorkFolder() {
    QString folder = gWorkFolder.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                         : gWorkFolder;
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

void TRvSystem::Execute() {
    // Reset first, so that a run ended by the dialog reports no pages and not aborted.
    FAborted = false;
    FPageCount = 0;
    // The stored printer settings first, so that the dialog opens with them and what the user
    // picks there wins for this run.
    if (OnBeforePrint)
        OnBeforePrint(*this);
    TOutputOptions options;
    options.Dest = DefaultDest;
    // A stored Copies of 0 or less becomes 1.
    options.Copies = std::max(1, PrinterSettings.Copies);
    options.Collate = PrinterSettings.Collate;
    options.Duplex = PrinterSettings.Duplex;
    TRvSystemUi* ui = ActiveUi();
    // The dialog appears only with ssAllowSetup and a UI. Its cancel ends the run before any file
    // is made, and OnAfterPrint is not called.
    if ((SystemSetups & ssAllowSetup) && ui && !ui->RunOutputOptions(*this, options))
        return;
    // Written back so that PrintSnapshot and the next run's OnAfterPrint see what was chosen.
    FOutput = options;
    PrinterSettings.Copies = options.Copies;
    PrinterSettings.Collate = options.Collate;
    PrinterSettings.Duplex = options.Duplex;

    // The stream: the filer's file when it keeps one, else a temporary file removed at the end.
    const bool keep =
        SystemFiler.StreamMode == TStreamMode::smFile && !SystemFiler.FileName.isEmpty();
    std::unique_ptr<QTemporaryFile> temporary;
    // A relative filer name lands in the work folder, and an absolute one stays as given. Both
    // smMemory and smTempFile take the temporary branch.
    if (keep) {
        FStreamFileName = QDir(WorkFolder()).absoluteFilePath(SystemFiler.FileName);
    } else {
        // QTemporaryFile fills in the XXXXXX and removes the file when this pointer is destroyed
        // at the end of Execute.
        temporary =
            std::make_unique<QTemporaryFile>(WorkFolder() + QStringLiteral("/report-XXXXXX.ndr"));
        if (!temporary->open())
            throw EFileError(
                QStringLiteral("Cannot create a report file in \"%1\"").arg(WorkFolder()));
        FStreamFileName = temporary->fileName();
        // Closed so the snapshot writer can open the file by name; the object still owns its
        // removal.
        temporary->close();
    }

    // From here on, OnAfterPrint runs on every exit: normal end, abort, or an exception from
    // generation or output.
    struct TAfter {
        TRvSystem* S;
        ~TAfter() {
            if (S->OnAfterPrint)
                S->OnAfterPrint(*S);
        }
    } after{this};

    {
        // The status window closes at the end of this block, before the output step; PrintSnapshot
        // opens its own.
        TStatusScope status(SystemOptions & soShowStatus ? ui : nullptr, TitleStatus);
        TSnapshotWriter writer(FStreamFileName);
        TReportPrinter page;
        page.Title = SystemPrinter.Title;
        page.StatusFormat = SystemFiler.StatusFormat;
        page.UnitsFactor = SystemPrinter.UnitsFactor;
        page.ScaleX = SystemPrinter.ScaleX;
        page.ScaleY = SystemPrinter.ScaleY;
        page.Settings = PrinterSettings;
        page.SetOutput(&writer);
        // Cancel is only noticed when the page object reports status; it then aborts at that
        // point.
        page.OnStatus = [&](const QString& text) {
            status.Update(text);
            if (status.Cancelled())
                page.Abort();
        };
        page.OnPrint = [this](TReportPrinter& p) {
            if (OnPrint)
                OnPrint(p);
        };
        page.Execute();
        // Read inside the block, while the page object and writer still exist.
        FAborted = page.Aborted();
        FPageCount = writer.PageCount();
    }
    // An aborted run produces no output, but OnAfterPrint still runs.
    if (FAborted)
        return;

    switch (options.Dest) {
    case TReportDest::Preview:
        // Without OverridePreview, a Preview destination leaves only the stream file.
        if (OverridePreview)
            OverridePreview(*this);
        break;
    case TReportDest::Printer: {
        TSnapshotReader snapshot(FStreamFileName);
        PrintSnapshot(snapshot, PrinterSettings);
        break;
    }
    case TReportDest::File:
        WriteFile(options);
        break;
    }
}

// The output is chosen by the lowercased suffix. "Out.PDF" becomes a PDF export, ".htm" and
// ".html" an HTML export, and any other name a byte copy of the stream. An empty name writes
// nothing.
void TRvSystem::WriteFile(const TOutputOptions& options) {
    if (options.FileName.isEmpty())
        return;
    const QString suffix = QFileInfo(options.FileName).suffix().toLower();
    if (suffix == QLatin1String("pdf") || suffix == QLatin1String("htm") ||
        suffix == QLatin1String("html")) {
        TSnapshotReader snapshot(FStreamFileName);
        if (suffix == QLatin1String("pdf"))
            TPdfWriter::Export(snapshot, options.FileName, TPdfInfo::Application());
        else
            THtmlWriter::Export(snapshot, options.FileName);
        return;
    }
    // Skips copying the kept stream file onto itself.
    if (QFileInfo(options.FileName).absoluteFilePath() ==
        QFileInfo(FStreamFileName).absoluteFilePath())
        return;
    // Put in place only once whole: a failed copy leaves an earlier file of that name as it was.
    TReplaceFiles copy;
    copy.AddCopyOf(FStreamFileName, options.FileName);
    copy.Commit();
}

// When printing to a device rather than to an output file, the run stops if CheckPrintersDefined
// returns false.
void TRvSystem::PrintSnapshot(TSnapshotReader& snapshot, const TPrinterSettings& settings) {
    if (settings.OutputFileName.isEmpty() && !CheckPrintersDefined())
        return;
    TRvSystemUi* ui = ActiveUi();
    TStatusScope status(SystemOptions & soShowStatus ? ui : nullptr, TitleStatus);
    // A printer that cannot make copies gets the pages as many times as copies were asked.
    TPrinterSettings device = settings;
    // Example: Copies 3 on a printer without copy support gives 3 passes with device Copies 1, so
    // pages 1..N go out three times.
    int passes = 1;
    if (settings.Copies > 1 && !PrinterMakesCopies(settings)) {
        passes = settings.Copies;
        device.Copies = 1;
    }
    std::unique_ptr<TPageSink> printer = CreatePrinterSink(device);
    TDocumentInfo info = snapshot.Info();
    info.Title = SystemPrinter.Title;
    // The print job takes SystemPrinter.Title, not the title stored in the snapshot.
    printer->BeginDocument(info);
    try {
        // Artwork is sent once, in ascending id order, before any page, however many passes there
        // are.
        for (int id : snapshot.ArtworkIds())
            if (const TArtwork* artwork = snapshot.Artwork(id))
                printer->AddArtwork(*artwork);
        int printed = 0;
        for (int pass = 0; pass < passes; ++pass)
            for (int n = 1; n <= snapshot.PageCount(); ++n) {
                // The counter runs across passes, so 3 passes of 4 pages show "%p" as 1 to 12.
                status.Update(QString(SystemPrinter.StatusFormat)
                                  .replace(QLatin1String("%p"), QString::number(++printed)));
                // Checked before each page is added, so the page just announced is not sent, and
                // EndDocument is skipped.
                if (status.Cancelled()) {
                    printer->AbortDocument();
                    return;
                }
                printer->AddPage(snapshot.Page(n));
            }
        printer->EndDocument();
    } catch (...) {
        // Any failure aborts the printer document and is rethrown to the caller.
        printer->AbortDocument();
        throw;
    }
}

void SetupTitledReportSystem(TRvSystem& system, const QString& title, const QString& streamFile) {
    system.TitleSetup = title + QStringLiteral(" Setup");
    system.TitleStatus = title + QStringLiteral(" Status");
    system.TitlePreview = title + QStringLiteral(" Preview");
    // An empty streamFile leaves the filer's name and stream mode as they were.
    if (!streamFile.isEmpty()) {
        system.SystemFiler.FileName = streamFile;
        system.SystemFiler.StreamMode = TStreamMode::smFile;
    }
    system.SystemFiler.StatusFormat = QStringLiteral("Generating page %p");
    system.SystemPreview.Maximized = true;
    system.SystemPreview.MarginPercent = 1.5;
    system.SystemPreview.ShadowDepth = 5;
    system.SystemPreview.ZoomFactor = 100;
    system.SystemPrinter.Title = title;
    system.SystemPrinter.StatusFormat = QStringLiteral("Printing page %p");
    system.SystemPrinter.ScaleX = system.SystemPrinter.ScaleY = 100;
    system.SystemPrinter.UnitsFactor = 1;
}

} // namespace pn
