// The printer side of the report layer: the printer sink and the page printer's printer
// selection, over Qt's print support.
#include "common/exceptions.h"
#include "printing/painterrenderer.h"
#include "printing/reportprinter.h"

#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace pn {

// The stored paper name is matched against Qt's page size names, ignoring case; an empty or
// unknown name keeps 8.5 by 11 inches. Landscape swaps the sides, giving 11 by 8.5.
QSizeF TPrinterSettings::SheetInches() const {
    QSizeF size(8.5, 11.0);
    if (!Paper.isEmpty())
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
            if (QPageSize::name(QPageSize::PageSizeId(id)).compare(Paper, Qt::CaseInsensitive) ==
                0) {
                size = QPageSize::size(QPageSize::PageSizeId(id), QPageSize::Inch);
                break;
            }
    if (Orientation == TOrientation::Landscape)
        size.transpose();
    return size;
}

namespace {

// The names the print setup shows for Qt's paper sources, in the enumeration's order.
const QStringList& PaperSourceNames() {
    // A name's index is taken as the QPrinter::PaperSource value, so this order must follow Qt's
    // enumeration; Bin is matched by exact text.
    static const QStringList names{QStringLiteral("Upper"),
                                   QStringLiteral("Lower"),
                                   QStringLiteral("Middle"),
                                   QStringLiteral("Manual Feed"),
                                   QStringLiteral("Envelope"),
                                   QStringLiteral("Envelope Manual Feed"),
                                   QStringLiteral("Automatically Select"),
                                   QStringLiteral("Tractor"),
                                   QStringLiteral("Small Format"),
                                   QStringLiteral("Large Format"),
                                   QStringLiteral("Large Capacity"),
                                   QStringLiteral("Cassette"),
                                   QStringLiteral("Form Source"),
                                   QStringLiteral("Max Page Source"),
                                   QStringLiteral("Custom Source")};
    return names;
}

// Turns recorded pages into a Qt print job. BeginDocument must come first: it sets up the printer
// and begins the painter that AddPage paints on. AddArtwork keeps artwork by id for the pages that
// refer to it, and EndDocument or AbortDocument finishes the job.
class TPrinterSink : public TPageSink {
public:
    explicit TPrinterSink(const TPrinterSettings& settings)
        : FSettings(settings), FPrinter(QPrinter::HighResolution) {}

    void BeginDocument(const TDocumentInfo& info) override {
        // An output file wins over a printer name, so the job becomes a PDF even when a printer is
        // set; with neither, QPrinter's default printer stays.
        if (!FSettings.OutputFileName.isEmpty()) {
            FPrinter.setOutputFormat(QPrinter::PdfFormat);
            FPrinter.setOutputFileName(FSettings.OutputFileName);
        } else if (!FSettings.PrinterName.isEmpty()) {
            FPrinter.setPrinterName(FSettings.PrinterName);
        }
        // Full-page mode with zero margins puts the origin at the sheet's corner, matching the
        // zero offset of the frame in AddPage.
        FPrinter.setFullPage(true);
        FPrinter.setDocName(info.Title);
        const QSizeF sheet = FSettings.SheetInches();
        // SheetInches has already swapped the sides for landscape, so they are swapped back and
        // the orientation is set on its own: an 11 by 8.5 sheet is passed as 8.5 by 11, Landscape.
        const QSizeF portrait =
            FSettings.Orientation == TOrientation::Landscape ? sheet.transposed() : sheet;
        FPrinter.setPageSize(QPageSize(portrait, QPageSize::Inch));
        FPrinter.setPageOrientation(FSettings.Orientation == TOrientation::Landscape
                                        ? QPageLayout::Landscape
                                        : QPageLayout::Portrait);
        FPrinter.setPageMargins(QMarginsF(0, 0, 0, 0));
        FPrinter.setCollateCopies(FSettings.Collate);
        FPrinter.setDuplex(FSettings.Duplex == TDuplex::Vertical     ? QPrinter::DuplexLongSide
                           : FSettings.Duplex == TDuplex::Horizontal ? QPrinter::DuplexShortSide
                                                                     : QPrinter::DuplexNone);
        // A stored count of 0 or less still prints one copy.
        FPrinter.setCopyCount(std::max(1, FSettings.Copies));
        const qsizetype source = PaperSourceNames().indexOf(FSettings.Bin);
        // An unknown bin name leaves the printer's own paper source.
        if (source >= 0)
            FPrinter.setPaperSource(QPrinter::PaperSource(source));
        if (!FPainter.begin(&FPrinter))
            throw EPrintException(QStringLiteral("The printer could not begin the print job"));
    }
    void AddArtwork(const TArtwork& artwork) override { FArtworks.insert(artwork.Id, artwork); }
    void AddPage(const TRecordedPage& page) override {
        // The post-increment counts every page, but a new sheet is started only from the second
        // page on.
        if (FPages++ > 0)
            FPrinter.newPage();
        // Full-page mode: the painter's origin is the sheet's corner.
        const TInchFrame frame{QPointF(0, 0), double(FPrinter.resolution())};
        TPainterRenderer::PaintPage(
            FPainter, page,
            [this](int id) -> const TArtwork* {
                // An id the page uses but that was never added gives null.
                auto it = FArtworks.constFind(id);
                return it == FArtworks.cend() ? nullptr : &*it;
            },
            frame, false);
    }
    void EndDocument() override { FPainter.end(); }
    void AbortDocument() override {
        // Only a job whose painter began is aborted; if BeginDocument threw before that, there is
        // nothing to end.
        if (FPainter.isActive()) {
            FPrinter.abort();
            FPainter.end();
        }
    }

private:
    TPrinterSettings FSettings;
    QPrinter FPrinter;
    QPainter FPainter;
    QHash<int, TArtwork> FArtworks;
    int FPages = 0;
};

// An empty name means the system default printer; an unknown name gives a null QPrinterInfo, which
// Bins and SupportCollate count as no support.
QPrinterInfo SelectedPrinter(const TPrinterSettings& settings) {
    return settings.PrinterName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                          : QPrinterInfo::printerInfo(settings.PrinterName);
}

} // namespace

std::unique_ptr<TPageSink> CreatePrinterSink(const TPrinterSettings& settings) {
    return std::make_unique<TPrinterSink>(settings);
}

bool PrinterMakesCopies(const TPrinterSettings& settings) {
    // Output to a file returns false without asking any printer.
    if (!settings.OutputFileName.isEmpty())
        return false;
    QPrinter printer;
    if (!settings.PrinterName.isEmpty())
        printer.setPrinterName(settings.PrinterName);
    return printer.supportsMultipleCopies();
}

bool TReportPrinter::NoPrinters() {
    return QPrinterInfo::availablePrinterNames().isEmpty();
}
QStringList TReportPrinter::Printers() {
    return QPrinterInfo::availablePrinterNames();
}

QStringList TReportPrinter::Papers() const {
    QStringList names;
    for (const QPageSize& size : SelectedPrinter(Settings).supportedPageSizes())
        names << size.name();
    return names;
}

QStringList TReportPrinter::Bins() const {
    // No printer, or an unknown one, offers no bins.
    if (SelectedPrinter(Settings).isNull())
        return {};
#if defined(Q_OS_WIN)
    QPrinter printer;
    if (!Settings.PrinterName.isEmpty())
        printer.setPrinterName(Settings.PrinterName);
    QStringList names;
    // Sources with no entry in the name list are skipped instead of being indexed past its end.
    for (QPrinter::PaperSource source : printer.supportedPaperSources())
        if (int(source) >= 0 && int(source) < PaperSourceNames().size())
            names << PaperSourceNames()[int(source)];
    return names;
#else
    // Qt lists a printer's paper sources on Windows only; elsewhere the printer's automatic
    // selection stands for all of them.
    return {PaperSourceNames()[int(QPrinter::Auto)]};
#endif
}

bool TReportPrinter::SupportCollate() const {
    return !SelectedPrinter(Settings).isNull();
}

bool TReportPrinter::SupportDuplex() const {
    // A printer that reports fewer than two duplex modes counts as not supporting duplex.
    return SelectedPrinter(Settings).supportedDuplexModes().size() > 1;
}

} // namespace pn
