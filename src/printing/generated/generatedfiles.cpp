/*
 * Runs a form screen's program-generated print with no window and writes the output to files.
 * PrintGeneratedToFiles first checks the target, then points a report system's stream at a
 * temporary folder. It runs TPrintRun as the Print button would, with the copy-type question
 * answered in code. For a single output file the report system writes it directly. For a split,
 * the kept snapshot is read back and each page becomes its own PDF, named by the RecipientFile
 * names gathered while the pages were drawn.
 */
#include "printing/generated/generatedfiles.h"

#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/textutils.h"
#include "printing/formlayouts.h"
#include "printing/printrun.h"
#include "report/pdfwriter.h"
#include "report/rvsystem.h"
#include "report/snapshot.h"
#include "storage/datamodule.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace pn {

namespace {

constexpr int kNameLength = 60; // characters of the payee's name in a file name

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// One page of the snapshot, with the artwork it draws, as a PDF (the writer puts the file in
// place whole, so a failure leaves an earlier file of that name as it was).
void WritePagePdf(TSnapshotReader& snapshot, int page, const QString& target) {
    TPdfWriter pdf(target, TPdfInfo::Application());
    pdf.BeginDocument(snapshot.Info());
    // Any failure while adding artwork or the page aborts the document so no partial file takes
    // the target's place, then the error goes on to the caller.
    try {
        for (int id : snapshot.ArtworkIds())
            if (const TArtwork* artwork = snapshot.Artwork(id))
                pdf.AddArtwork(*artwork);
        pdf.AddPage(snapshot.Page(page));
        pdf.EndDocument();
    } catch (...) {
        pdf.AbortDocument();
        throw;
    }
}

} // namespace

QString RecipientFile(int recordNumber, const TRecord& payee) {
    QString name = SafeFileName(payee.text(PayeeField::PayeeName), kNameLength);
    // When the payee name gives nothing usable, the sort name is tried, with its tabs turned into
    // spaces first.
    if (name.isEmpty())
        name = SafeFileName(PayeeSortName(payee).replace(QLatin1Char('\t'), QLatin1Char(' ')),
                            kNameLength);
    if (name.isEmpty())
        name = QStringLiteral("Payee");
    // The number is left-padded with zeros to at least five digits, e.g. record 12 with "Alice
    // Smith" gives "00012 Alice Smith.pdf"; a six-digit number is kept whole.
    return QStringLiteral("%1 %2.pdf").arg(recordNumber, 5, 10, QLatin1Char('0')).arg(name);
}

TGeneratedFileResult PrintGeneratedToFiles(TFrmDataModule& dm, const TGeneratedFileJob& job) {
    // A non-empty SplitFolder wins; OutFile is then not checked or used.
    const bool split = !job.SplitFolder.isEmpty();
    if (split) {
        if (job.Is1096)
            throw EFileError(QStringLiteral("The 1096 is one page; it is not split"));
        RequireFolder(job.SplitFolder);
    } else {
        // The suffix test ignores case, so "Out.PDF" passes while "Out.txt" throws before any
        // printing starts.
        static const QStringList known{QStringLiteral("pdf"), QStringLiteral("htm"),
                                       QStringLiteral("html"), QStringLiteral("ndr")};
        const QFileInfo out(job.OutFile);
        if (!known.contains(out.suffix().toLower()))
            throw EFileError(QStringLiteral("\"%1\" is not a .pdf, .html or .ndr file")
                                 .arg(Native(job.OutFile)));
        RequireFolder(out.absolutePath());
    }

    // QTemporaryDir replaces the X's with a unique suffix and removes the folder with its contents
    // when this function returns, so the report stream lives only for this call.
    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("pn1099-print-XXXXXX")));
    if (!work.isValid())
        throw EFileError(
            QStringLiteral("Cannot create a temporary folder: %1").arg(work.errorString()));
    const QString caption = job.Is1096 ? QStringLiteral("Form 1096") : TPrintRun::Caption(job.Form);
    TRvSystem system;
    SetupFormReportSystem(system, caption, !job.Is1096);
    system.SystemFiler.FileName = work.filePath(QStringLiteral("PN1099.RPT"));
    system.SystemFiler.StreamMode = TStreamMode::smFile;
    // Nobody watches: the output-options dialog answers "to the file" (nothing is written for a
    // split, which reads the kept report afterwards).
    TUnattendedUi ui(TReportDest::File, split ? QString() : job.OutFile);
    system.Ui = &ui;

    TPrintLayout layout = job.Is1096 ? Form1096PrintLayout() : FormPrintLayout(job.Form);
    QStringList files; // split: one per page, in page order
    // Wrapping the layout's page callback records one file name, from the payee record current at
    // that moment, before each page is drawn; the names then line up with the snapshot's pages.
    if (split)
        layout.PrintGenerated = [&files, &dm, print = std::move(layout.PrintGenerated)](
                                    TReportPrinter& page, const TRecord& payee,
                                    const TPrintRunState& state) {
            files << RecipientFile(dm.RSPayee.CurrentRecord(), payee);
            print(page, payee, state);
        };
    TReportPrinter printer; // the red-copy route's page printer, not used here
    TPrintRun run(dm, job.Form, caption, system, printer, std::move(layout));
    // The mask choice is written into the data module and stays there after the call.
    dm.MaskSSNOption = job.MaskSSN;
    // Answers the copy-type question with 1, program generated, and the job's mask choice, so no
    // dialog appears.
    run.SelectFormType = [&job](const QString&) { return TCopyTypeChoice{1, job.MaskSSN}; };
    // FormTotals runs after CurrentFormType is set so that FormCount, passed to the 1096 print,
    // counts the chosen form.
    if (job.Is1096) {
        dm.CurrentFormType = job.Form;
        dm.FormTotals();
        run.Btn1096PrintClick(true, dm.FormCount, {});
    } else {
        run.BtnPrintClick();
    }

    TGeneratedFileResult result;
    result.Pages = system.PageCount();
    if (!split) {
        result.Files << job.OutFile;
        return result;
    }

    TSnapshotReader snapshot(system.StreamFileName());
    const QDir folder(job.SplitFolder);
    for (QString& file : files)
        file = folder.filePath(file);
    // Every target is checked before any is written, so one existing file stops the whole split
    // with nothing written.
    if (!job.Overwrite)
        for (const QString& file : files)
            if (QFileInfo::exists(file))
                throw EFileError(
                    QStringLiteral("The file \"%1\" already exists").arg(Native(file)));
    // Bounded by both counts: a snapshot of 3 pages with 2 recorded names writes 2 files, and the
    // file list holds only what was written.
    for (int page = 1; page <= snapshot.PageCount() && page <= files.size(); ++page) {
        WritePagePdf(snapshot, page, files[page - 1]);
        result.Files << files[page - 1];
    }
    return result;
}

} // namespace pn
