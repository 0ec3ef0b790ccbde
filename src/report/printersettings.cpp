/*
 * Computes the sheet size of stored printer settings, lists the printers, paper sizes and paper
 * sources the system offers, and applies the settings to a QPrinter. Every query goes through
 * PrinterCatalog(), which returns the catalogue installed with SetPrinterCatalog or else a
 * file-level catalogue built on QPrinterInfo. Stored names are matched against those lists with
 * MatchStoredName, which also accepts a name that was cut at its capacity. ApplyPrinterSettings
 * chooses the printer first, because paper sizes, bins and abilities are then looked up for that
 * printer. It resets the margins before and after, so positions stay measured from the sheet
 * corner.
 */
#include "report/printersettings.h"

#include "common/textutils.h"

#include <QMarginsF>
#include <QPrinter>
#include <QPrinterInfo>

namespace pn {

// ---- Printer settings ---------------------------------------------------------------------

QSizeF TPrinterSettings::SheetInches() const {
    // Letter portrait is the result when PaperName is empty or matches no standard page size name.
    QSizeF size(8.5, 11.0);
    // Each standard page size id from 0 to LastPageSize is compared case-insensitively by its Qt
    // name, and the first match wins.
    if (!PaperName.isEmpty())
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
            if (QPageSize::name(QPageSize::PageSizeId(id))
                    .compare(PaperName, Qt::CaseInsensitive) == 0) {
                size = QPageSize::size(QPageSize::PageSizeId(id), QPageSize::Inch);
                break;
            }
    // Only landscape swaps the sides, so Letter becomes 11 x 8.5. kOrientationDefault keeps the
    // portrait sides, as portrait does.
    if (Orientation == kOrientationLandscape)
        size.transpose();
    return size;
}

// ---- Printers known to the system ---------------------------------------------------------

namespace {

// A Qt paper source with its display name. Both lookups scan kSourceNames in order, so the first
// entry for a value or name wins.
struct TSourceName {
    QPrinter::PaperSource Source;
    const char* Name;
};

// Upper and OnlyOne are one value in Qt; "Upper" is the name shown for it.
constexpr TSourceName kSourceNames[] = {
    {QPrinter::Auto, "Automatically Select"},
    {QPrinter::Upper, "Upper"},
    {QPrinter::Lower, "Lower"},
    {QPrinter::Middle, "Middle"},
    {QPrinter::Manual, "Manual Feed"},
    {QPrinter::Envelope, "Envelope"},
    {QPrinter::EnvelopeManual, "Envelope Manual Feed"},
    {QPrinter::Tractor, "Tractor"},
    {QPrinter::SmallFormat, "Small Format"},
    {QPrinter::LargeFormat, "Large Format"},
    {QPrinter::LargeCapacity, "Large Capacity"},
    {QPrinter::Cassette, "Cassette"},
    {QPrinter::FormSource, "Form Source"},
};

// The catalogue used whenever SetPrinterCatalog has installed nothing.
class TSystemPrinterCatalog : public TPrinterCatalog {
public:
    QStringList Printers() const override { return QPrinterInfo::availablePrinterNames(); }

    QList<QPageSize> PaperSizes(const QString& printer) const override {
        // The empty name lists every standard size id in id order, leaving out Custom.
        if (printer.isEmpty()) {
            QList<QPageSize> sizes;
            for (int id = 0; id <= QPageSize::LastPageSize; ++id)
                if (id != QPageSize::Custom)
                    sizes << QPageSize(static_cast<QPageSize::PageSizeId>(id));
            return sizes;
        }
        return QPrinterInfo::printerInfo(printer).supportedPageSizes();
    }

    QStringList Bins(const QString& printer) const override {
        // An unknown printer name gives no bins at all.
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull())
            return {};
#if defined(Q_OS_WIN)
        // A QPrinter for the device is asked for its supported paper sources. Sources without a
        // display name in kSourceNames are dropped, and each name is kept once, so every returned
        // name maps back through PaperSourceByName.
        QPrinter device(info);
        QStringList names;
        for (QPrinter::PaperSource source : device.supportedPaperSources()) {
            const QString name = PaperSourceName(source);
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
        return names;
#else
        // Qt offers no list of input trays over CUPS, and a job's tray comes from the printer's
        // own defaults there; the one honest choice is automatic selection.
        return {PaperSourceName(QPrinter::Auto)};
#endif
    }

    bool SupportCollate(const QString& printer) const override {
        // CUPS collates copies for every queue; Qt has no per-printer query.
        return !QPrinterInfo::printerInfo(printer).isNull();
    }

    // True only when a long-side or short-side mode is listed. An unknown printer gives false.
    bool SupportDuplex(const QString& printer) const override {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull())
            return false;
        const QList<QPrinter::DuplexMode> modes = info.supportedDuplexModes();
        return modes.contains(QPrinter::DuplexLongSide) ||
               modes.contains(QPrinter::DuplexShortSide);
    }
};

// SystemCatalog is a static object, and InstalledCatalog does not own what it points to. An
// installed catalogue must stay alive while it is installed.
TSystemPrinterCatalog SystemCatalog;
TPrinterCatalog* InstalledCatalog = nullptr;

// Names keep the order of sizes, so an index found in the names selects the matching QPageSize.
QStringList PageSizeNames(const QList<QPageSize>& sizes) {
    QStringList names;
    for (const QPageSize& size : sizes)
        names << size.name();
    return names;
}

} // namespace

TPrinterCatalog::~TPrinterCatalog() = default;

TPrinterCatalog& PrinterCatalog() {
    return InstalledCatalog ? *InstalledCatalog : SystemCatalog;
}

void SetPrinterCatalog(TPrinterCatalog* catalog) {
    InstalledCatalog = catalog;
}

// This asks the installed catalogue, so a catalogue with an empty printer list makes it true.
bool NoPrinters() {
    return PrinterCatalog().Printers().isEmpty();
}

QStringList Printers() {
    return PrinterCatalog().Printers();
}

QStringList Papers(const QString& printer) {
    return PageSizeNames(PrinterCatalog().PaperSizes(printer));
}

QStringList Bins(const QString& printer) {
    return PrinterCatalog().Bins(printer);
}

// The int is compared with the PaperSource values. An unknown value gives an empty string.
QString PaperSourceName(int source) {
    for (const TSourceName& entry : kSourceNames)
        if (entry.Source == source)
            return QLatin1String(entry.Name);
    return {};
}

// The comparison is exact and case-sensitive.
int PaperSourceByName(const QString& name) {
    for (const TSourceName& entry : kSourceNames)
        if (name == QLatin1String(entry.Name))
            return entry.Source;
    return -1;
}

// An empty stored name gives -1, so it never matches the first entry as a prefix. With capacity
// 40, a stored 40-character name that equals no entry selects the first entry starting with those
// 40 characters. A shorter stored name must match exactly.
int MatchStoredName(const QStringList& list, const QString& stored, int capacity) {
    if (stored.isEmpty())
        return -1;
    const qsizetype exact = list.indexOf(stored);
    if (exact >= 0)
        return static_cast<int>(exact);
    // A longer name was cut when it was stored; the printer still reports it in full.
    if (stored.size() == capacity)
        for (qsizetype k = 0; k < list.size(); ++k)
            if (list[k].startsWith(stored))
                return static_cast<int>(k);
    return -1;
}

// ---- Applying the settings to a job -------------------------------------------------------

void MeasureFromSheetCorner(QPrinter& printer) {
    // Full-page mode with zero margins puts the painter's origin at the sheet's corner.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

void ApplyPrinterSettings(QPrinter& printer, const TPrinterSettings& settings) {
    MeasureFromSheetCorner(printer);
    const TPrinterCatalog& catalog = PrinterCatalog();

    const QStringList printers = catalog.Printers();
    // A blank printer name gives -1, so the job's current printer or PDF file stays.
    const int chosen = IsBlankText(settings.PrinterName)
                           ? -1
                           : MatchStoredName(printers, settings.PrinterName,
                                             TPrinterSettings::kPrinterNameCapacity);
    if (chosen >= 0 && printer.printerName() != printers[chosen])
        printer.setPrinterName(printers[chosen]);
    // Paper sizes, sources and abilities are those of the printer the job now goes to.
    QString target;
    // The target is the matched printer, else the job's native printer. For PDF output it stays
    // empty, which makes the system catalogue offer every standard size, no bins and no collation
    // or duplex.
    if (chosen >= 0)
        target = printers[chosen];
    else if (printer.outputFormat() == QPrinter::NativeFormat)
        target = printer.printerName();

    const QList<QPageSize> sizes = catalog.PaperSizes(target);
    // The index into the names also indexes sizes, because PageSizeNames keeps their order.
    const int paper = MatchStoredName(PageSizeNames(sizes), settings.PaperName,
                                      TPrinterSettings::kPaperNameCapacity);
    if (paper >= 0)
        printer.setPageSize(sizes[paper]);

    const QStringList bins = catalog.Bins(target);
    const int bin = MatchStoredName(bins, settings.BinName, TPrinterSettings::kBinNameCapacity);
    if (bin >= 0) {
        // Bin names are display names and are turned back into a Qt source here. A name missing
        // from kSourceNames gives -1 and leaves the paper source as it was.
        const int source = PaperSourceByName(bins[bin]);
        if (source >= 0)
            printer.setPaperSource(static_cast<QPrinter::PaperSource>(source));
    }

    // kOrientationDefault matches neither branch, so the printer keeps its own orientation.
    if (settings.Orientation == kOrientationPortrait)
        printer.setPageOrientation(QPageLayout::Portrait);
    else if (settings.Orientation == kOrientationLandscape)
        printer.setPageOrientation(QPageLayout::Landscape);

    if (catalog.SupportCollate(target))
        printer.setCollateCopies(settings.Collate);
    // Qt keeps a two-sided mode only for a device that offers it.
    if (catalog.SupportDuplex(target))
        printer.setDuplex(DuplexModeFor(settings.Duplex));
    // A stored 0 (or a hand-edited negative number) would ask for no output at all.
    if (settings.Copies >= 1)
        printer.setCopyCount(settings.Copies);

    // Changing the paper or printer can bring the device's margins back.
    MeasureFromSheetCorner(printer);
}

// Every value other than 1 and 2, including out-of-range ones, gives DuplexNone.
QPrinter::DuplexMode DuplexModeFor(int duplex) {
    switch (duplex) {
    case kDuplexVertical:
        return QPrinter::DuplexShortSide;
    case kDuplexHorizontal:
        return QPrinter::DuplexLongSide;
    default:
        return QPrinter::DuplexNone;
    }
}

} // namespace pn
