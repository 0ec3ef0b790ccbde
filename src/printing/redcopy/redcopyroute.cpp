/*
 * Wires route 2 into a print run and drives that run with no user choices, into any page sink or
 * into a file. AddRedCopyRoute and AddRedCopy1096Route put lambdas on a TPrintLayout.
 * PrintRedCopies builds a TPrintRun with that layout, a TReportPrinter writing to the sink, and a
 * fixed copy-type answer, then presses the run's Print or 1096 Print. PrintRedCopiesToFile chooses
 * a writer by file extension and wraps it in TCountingSink so it can return how many pages passed
 * through.
 */
#include "printing/redcopy/redcopyroute.h"

#include "common/exceptions.h"
#include "common/fileutils.h"
#include "printing/redcopy/redcopylayout.h"
#include "report/htmlwriter.h"
#include "report/pdfwriter.h"
#include "report/snapshot.h"
#include "storage/datamodule.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace pn {

namespace {

// Hands the pages on and counts them.
class TCountingSink final : public TPageSink {
public:
    // Holds only a reference to the target, which must outlive this sink; every call is forwarded
    // unchanged.
    explicit TCountingSink(TPageSink& target) : FTarget(target) {}
    void BeginDocument(const TDocumentInfo& info) override { FTarget.BeginDocument(info); }
    void AddArtwork(const TArtwork& artwork) override { FTarget.AddArtwork(artwork); }
    void AddPage(const TRecordedPage& page) override {
        FTarget.AddPage(page);
        // Counts after the target has accepted the page, so a page whose AddPage throws is not
        // counted.
        ++Pages;
    }
    void EndDocument() override { FTarget.EndDocument(); }
    void AbortDocument() override { FTarget.AbortDocument(); }
    int Pages = 0;

private:
    TPageSink& FTarget;
};

} // namespace

void AddRedCopyRoute(TPrintLayout& layout, TFormType form) {
    layout.PrintRedCopy = [form](TReportPrinter& printer, const TRecord& payee, int slot,
                                 const TPrintRunState& state) {
        const redcopy::TLayout& sheet = redcopy::FormLayout(form);
        // Slot is 1-based: slot 3 of a 1099-NEC reads index 2, base 7.85. at() throws
        // std::out_of_range for a slot the layout has no base for.
        const double base = sheet.SlotBases.at(std::size_t(slot - 1));
        // The vertical offset shifts the whole slot. For example, slot 2 of a 1099-MISC with a
        // vertical offset of 0.1 gives top 6.13, so the payer name (Y 0.5) prints at 6.63 in.
        redcopy::PrintItems(printer, sheet.Items, {state, &payee, printer.RunDate().date()},
                            base + state.Offsets.Vertical, state.Offsets.Horizontal);
    };
}

void AddRedCopy1096Route(TPrintLayout& layout) {
    // Moves the summary already on the layout into the capture, so route 1 keeps working after
    // this call replaces PrintSummary.
    layout.PrintSummary = [generated = std::move(layout.PrintSummary)](
                              TReportPrinter& printer, const TPrintRunState& state) {
        // Any route other than 2 goes to the held summary; when there was none, nothing is drawn.
        if (state.Route != 2) {
            if (generated)
                generated(printer, state);
            return;
        }
        const redcopy::TLayout& page = redcopy::Form1096Layout();
        // The 1096 has a single base of 0, so its item Ys are sheet positions plus the vertical
        // offset.
        redcopy::PrintItems(printer, page.Items, {state, nullptr, printer.RunDate().date()},
                            page.SlotBases.front() + state.Offsets.Vertical,
                            state.Offsets.Horizontal);
    };
}

QString RedCopyJobTitle(TFormType form, bool form1096) {
    if (form1096)
        return QStringLiteral("Form 1096 Report");
    if (form == ft1099S)
        return QStringLiteral("ReportPrinter Report");
    return TPrintRun::Caption(form) + QStringLiteral(" Report");
}

void PrintRedCopies(TFrmDataModule& dm, TFormType form, bool form1096, const TOffsetPair& offsets,
                    TPageSink& sink) {
    TPrintLayout layout;
    if (form1096)
        AddRedCopy1096Route(layout);
    else
        AddRedCopyRoute(layout, form);
    // Passed to the run only because its constructor takes one.
    TRvSystem unused;
    TReportPrinter printer;
    printer.Title = RedCopyJobTitle(form, form1096);
    printer.SetOutput(&sink);
    // The pages as laid out, on Letter: no stored paper size or printer plays a part.
    printer.OnBeforePrint = [](TReportPrinter&) {};
    TPrintRun run(dm, form, TPrintRun::Caption(form), unused, printer, std::move(layout));
    // Gives the choice {2, false} for any caption, so the run takes route 2 without a prompt.
    run.SelectFormType = [](const QString&) { return TCopyTypeChoice{2, false}; };
    run.Offsets = offsets;
    if (!form1096) {
        run.BtnPrintClick();
        return;
    }
    // Set before FormTotals so the count is taken for `form`.
    dm.CurrentFormType = form;
    const int forms = dm.FormTotals();
    run.Btn1096PrintClick(true, forms, {});
}

int PrintRedCopiesToFile(TFrmDataModule& dm, TFormType form, bool form1096,
                         const TOffsetPair& offsets, const QString& out) {
    const QFileInfo target(out);
    // Lower-cased, so "OUT.PDF" is accepted as a PDF.
    const QString suffix = target.suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("htm") &&
        suffix != QLatin1String("html") && suffix != QLatin1String("ndr"))
        throw EFileError(QStringLiteral("\"%1\" is not a .pdf, .html or .ndr file")
                             .arg(QDir::toNativeSeparators(out)));
    RequireFolder(target.absolutePath());
    // Each writer puts its file in place whole: a failed run leaves an earlier file as it was.
    std::unique_ptr<TPageSink> file;
    if (suffix == QLatin1String("pdf"))
        file = std::make_unique<TPdfWriter>(out, TPdfInfo::Application());
    else if (suffix == QLatin1String("ndr"))
        file = std::make_unique<TSnapshotWriter>(out);
    else
        file = std::make_unique<THtmlWriter>(out);
    // Declared after `file`, so it is destroyed first and never outlives the writer it refers to.
    TCountingSink counting(*file);
    PrintRedCopies(dm, form, form1096, offsets, counting);
    return counting.Pages;
}

} // namespace pn
