#pragma once

#include <QList>
#include <QPageSize>
#include <QPrinter>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The printer side of a print job as the report layer sees it: the printer settings (printer,
// paper, paper source, orientation, collation, two-sided mode, copies) as a plain value, the
// printers the system offers, and applying the settings to a job's QPrinter. Where the settings
// are kept is the caller's business; the report layer only receives them.
namespace pn {

// ---- Printer settings ---------------------------------------------------------------------

enum : int { kOrientationPortrait = 0, kOrientationLandscape = 1, kOrientationDefault = 2 };
// Two-sided modes: 1 is the "Tablet" choice (flip on the short edge), 2 the "Book" choice
// (flip on the long edge).
enum : int { kDuplexNone = 0, kDuplexVertical = 1, kDuplexHorizontal = 2 };

struct TPrinterSettings {
    // The longest names a stored setting keeps; a longer name is cut to this many characters.
    static constexpr int kPrinterNameCapacity = 60;
    static constexpr int kPaperNameCapacity = 40;
    static constexpr int kBinNameCapacity = 40;
    // The most copies the print setup takes (its field holds two digits).
    static constexpr int kMaxCopies = 99;

    QString PrinterName; // empty: no printer chosen
    QString PaperName;
    QString BinName;
    int Orientation = kOrientationPortrait; // 0, 1 or 2
    bool Collate = false;
    int Duplex = kDuplexNone; // 0, 1 or 2
    qint32 Copies = 0;
    // When not empty the job prints into this PDF file instead of a printer.
    QString OutputFileName;

    void Clear() { *this = TPrinterSettings(); }
    // The sheet in inches for PaperName (Letter when empty or unknown), turned for landscape.
    QSizeF SheetInches() const;

    bool operator==(const TPrinterSettings&) const = default;
};

// ---- Printers known to the system ---------------------------------------------------------

// Where printer, paper-size and paper-source lists come from. The system catalogue asks Qt's
// print support (CUPS on Linux); tests install their own.
class TPrinterCatalog {
public:
    virtual ~TPrinterCatalog();
    virtual QStringList Printers() const = 0;
    // Paper sizes of a printer; for the empty name (PDF output) every standard size.
    virtual QList<QPageSize> PaperSizes(const QString& printer) const = 0;
    // Paper-source names of a printer (see PaperSourceNames).
    virtual QStringList Bins(const QString& printer) const = 0;
    virtual bool SupportCollate(const QString& printer) const = 0;
    virtual bool SupportDuplex(const QString& printer) const = 0;
};

// The installed catalogue (never null). Installing nullptr restores the system catalogue.
TPrinterCatalog& PrinterCatalog();
void SetPrinterCatalog(TPrinterCatalog* catalog);

// The page printer's printer queries over the installed catalogue.
bool NoPrinters();
// The check every job makes before it goes to a printer: with no printer installed it shows "No
// printers are defined, aborting print job." (error icon, the application title) and is false.
bool CheckPrintersDefined();
QStringList Printers();
QStringList Papers(const QString& printer); // paper-size names as the printer reports them
QStringList Bins(const QString& printer);

// The display names of Qt's paper sources ("Automatically Select", "Upper", "Lower", ...) and
// back; nothing for an unknown name.
QString PaperSourceName(int source);
int PaperSourceByName(const QString& name); // -1 when unknown

// The entry of `list` that a stored name selects: the equal entry, else (for a name that was
// cut at `capacity` when stored) the first entry that begins with it; -1 when none.
int MatchStoredName(const QStringList& list, const QString& stored, int capacity);

// ---- Applying the settings to a job -------------------------------------------------------

// Positions are measured from the sheet's corner: full-page mode, no margins.
void MeasureFromSheetCorner(QPrinter& printer);
// Prepares `printer` for a job (measured from the sheet's corner) and applies settings: the
// printer by name when one is given (otherwise the job's printer, or its PDF file, stays), the
// paper size and paper source by name (a name that matches nothing leaves that setting as it
// was), the orientation (unless "printer's default"), collation and two-sided mode where the
// printer supports them, and the copies.
void ApplyPrinterSettings(QPrinter& printer, const TPrinterSettings& settings);
// The job's two-sided mode for a duplex value: "Tablet" flips on the short edge, "Book" on the
// long edge, anything else prints one-sided.
QPrinter::DuplexMode DuplexModeFor(int duplex);

} // namespace pn
