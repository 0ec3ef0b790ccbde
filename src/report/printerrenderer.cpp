// The printer side of the report layer: the printer sink and the page printer's printer
// selection, over Qt's print support.
#include "common/exceptions.h"
#include "report/painterrenderer.h"
#include "report/printersettings.h"
#include "report/reportprinter.h"

#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace pn {

namespace {

// Prints a recorded document through a printer and painter, or to a PDF file when the settings
// name an output file. Artworks are kept by id so that pages can draw them later.
class TPrinterSink : public TPageSink {
public:
    explicit TPrinterSink(const TPrinterSettings& settings)
        : FSettings(settings), FPrinter(QPrinter::HighResolution) {}

    void BeginDocument(const TDocumentInfo& info) override {
        if (!FSettings.OutputFileName.isEmpty()) {
            FPrinter.setOutputFormat(QPrinter::PdfFormat);
            FPrinter.setOutputFileName(FSettings.OutputFileName);
            // A file has no paper of its own: Letter unless the settings name another.
            FPrinter.setPageSize(QPageSize(QPageSize::Letter));
        }
        FPrinter.setDocName(info.Title);
        ApplyPrinterSettings(FPrinter, FSettings);
        // A copy count below one is raised to one after the settings are applied.
        if (FSettings.Copies < 1)
            FPrinter.setCopyCount(1);
        if (!FPainter.begin(&FPrinter))
            throw EPrintException(QStringLiteral("The printer could not begin the print job"));
    }
    void AddArtwork(const TArtwork& artwork) override { FArtworks.insert(artwork.Id, artwork); }
    void AddPage(const TRecordedPage& page) override {
        // Every page except the first starts a new sheet.
        if (FPages++ > 0)
            FPrinter.newPage();
        // Full-page mode: the painter's origin is the sheet's corner.
        const TInchFrame frame{QPointF(0, 0), double(FPrinter.resolution())};
        TPainterRenderer::PaintPage(
            FPainter, page,
            [this](int id) -> const TArtwork* {
                auto it = FArtworks.constFind(id);
                // Unknown ids yield nullptr, which PaintPage receives for artwork that was never
                // added.
                return it == FArtworks.cend() ? nullptr : &*it;
            },
            frame, false);
    }
    void EndDocument() override { FPainter.end(); }
    void AbortDocument() override {
        // Only an active job is aborted and ended; a failed begin leaves nothing to undo.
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

} // namespace

std::unique_ptr<TPageSink> CreatePrinterSink(const TPrinterSettings& settings) {
    return std::make_unique<TPrinterSink>(settings);
}

bool PrinterMakesCopies(const TPrinterSettings& settings) {
    // File output is never a printer job, so copies are not left to a device.
    if (!settings.OutputFileName.isEmpty())
        return false;
    // With no name given, the printer is QPrinter's default.
    QPrinter printer;
    if (!settings.PrinterName.isEmpty())
        printer.setPrinterName(settings.PrinterName);
    return printer.supportsMultipleCopies();
}

bool TReportPrinter::NoPrinters() {
    // The static and const members below forward to the free printer-catalog functions, using this
    // report's printer name where one is needed.
    return pn::NoPrinters();
}

QStringList TReportPrinter::Printers() {
    return pn::Printers();
}

QStringList TReportPrinter::Papers() const {
    return pn::Papers(Settings.PrinterName);
}

QStringList TReportPrinter::Bins() const {
    return pn::Bins(Settings.PrinterName);
}

bool TReportPrinter::SupportCollate() const {
    return PrinterCatalog().SupportCollate(Settings.PrinterName);
}

bool TReportPrinter::SupportDuplex() const {
    return PrinterCatalog().SupportDuplex(Settings.PrinterName);
}

} // namespace pn
