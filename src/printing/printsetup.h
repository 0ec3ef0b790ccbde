#pragma once

#include <QList>
#include <QPageSize>
#include <QPrinter>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>

// The user's printing preferences: the printer settings (printer, paper, paper source,
// orientation, collation, two-sided mode, copies) kept in the settings store's "Printer" group and
// applied to every print job just before it starts, and the alignment offsets (inches) that shift
// each form's red-copy printing, kept in the "Offsets" group.
namespace pn {

class TSettingsStore;

// ---- Printer settings ---------------------------------------------------------------------

enum : int { kOrientationPortrait = 0, kOrientationLandscape = 1, kOrientationDefault = 2 };
// Two-sided modes: 1 is the "Tablet" choice (flip on the short edge), 2 the "Book" choice
// (flip on the long edge).
enum : int { kDuplexNone = 0, kDuplexVertical = 1, kDuplexHorizontal = 2 };

struct TPrinterSettings {
    static constexpr int kPrinterNameCapacity = 60;
    static constexpr int kPaperNameCapacity = 40;
    static constexpr int kBinNameCapacity = 40;

    QString PrinterName; // empty: no stored printer
    QString PaperName;
    QString BinName;
    int Orientation = kOrientationPortrait; // 0, 1 or 2
    bool Collate = false;
    int Duplex = kDuplexNone; // 0, 1 or 2
    qint32 Copies = 0;
    // Not stored: when not empty the job prints into this PDF file instead of a printer.
    QString OutputFileName;

    void Clear() { *this = TPrinterSettings(); }
    // The sheet in inches for PaperName (Letter when empty or unknown), turned for landscape.
    QSizeF SheetInches() const;

    // Reads the stored settings. When the "Printer" group does not exist nothing changes and the
    // result is false. Names are cut to their capacity; a stored orientation or duplex value
    // outside 0..2 leaves that field as it was.
    bool Read(const TSettingsStore& store);
    // Writes all seven values (names cut to their capacity).
    void Write(TSettingsStore& store) const;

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
QStringList Printers();
QStringList Papers(const QString& printer); // paper-size names as the printer reports them
QStringList Bins(const QString& printer);

// When no printer is installed: shows "No printers are defined, aborting print job." (error
// icon, OK) and returns false; otherwise true. Called where a print job is about to start.
bool CheckPrintersDefined();

// The display names of Qt's paper sources ("Automatically Select", "Upper", "Lower", ...) and
// back; nothing for an unknown name.
QString PaperSourceName(int source);
int PaperSourceByName(const QString& name); // -1 when unknown

// The entry of `list` that a stored name selects: the equal entry, else (for a name that was
// cut at `capacity` when stored) the first entry that begins with it; -1 when none.
int MatchStoredName(const QStringList& list, const QString& stored, int capacity);

// ---- Applying the settings to a job -------------------------------------------------------

// Prepares `printer` for a job: positions are measured from the sheet's corner (full-page mode,
// no margins), then the stored printer settings are applied: the printer, paper size and paper
// source by name (a name that matches nothing leaves that setting as it was), the orientation
// (unless "printer's default"), collation and two-sided mode where the printer supports them,
// and the copies. With no "Printer" group or an empty/blank printer name the job keeps the
// printer and options it has. Returns whether stored settings were applied.
bool SetPrinterSetup(QPrinter& printer, const TSettingsStore& store);
// Applies settings already read to the job's printer: the printer by name when one is given
// (otherwise the job's printer, or its PDF file, stays), then paper, source, orientation,
// collation, two-sided mode and copies as above.
void ApplyPrinterSettings(QPrinter& printer, const TPrinterSettings& settings);
// The job's two-sided mode for a stored duplex value: "Tablet" flips on the short edge, "Book"
// on the long edge, anything else prints one-sided.
QPrinter::DuplexMode DuplexModeFor(int duplex);

// ---- Alignment offsets --------------------------------------------------------------------

// The forms with an offset pair, in the order the offsets screen lists them.
enum class TOffsetForm { F1096, F1098, F1099DIV, F1099INT, F1099MISC, F1099NEC, F1099R, F1099S };
inline constexpr int kOffsetFormCount = 8;

// "Form 1096", "Form 1098", "Form 1099-DIV" ...
QString OffsetFormCaption(TOffsetForm form);
// The stored value names: "F1096VO" / "F1096HO" ... "F1099SVO" / "F1099SHO".
QString VerticalOffsetName(TOffsetForm form);
QString HorizontalOffsetName(TOffsetForm form);
// The offset form of a form type code (0 = 1098 ... 6 = 1099-S).
TOffsetForm OffsetFormOfType(int formType);

// Inches; a positive vertical offset moves the print down, a positive horizontal one right.
struct TOffsetPair {
    double Vertical = 0;
    double Horizontal = 0;
    bool operator==(const TOffsetPair&) const = default;
};

// The sixteen offsets. A form screen reads its own pair when it opens; the offsets screen reads
// and writes all of them.
class TAlignmentOffsets {
public:
    TOffsetPair& operator[](TOffsetForm form) { return FPairs[static_cast<int>(form)]; }
    const TOffsetPair& operator[](TOffsetForm form) const { return FPairs[static_cast<int>(form)]; }
    // Reads all sixteen values when the "Offsets" group exists (false, nothing changed, when not).
    bool Read(const TSettingsStore& store);
    // Reads one form's pair when the group exists (false, pair unchanged, when not).
    static bool ReadPair(const TSettingsStore& store, TOffsetForm form, TOffsetPair& pair);
    // Writes all sixteen values, creating the group.
    void Write(TSettingsStore& store) const;

private:
    std::array<TOffsetPair, kOffsetFormCount> FPairs{};
};

// The offsets of the running program: all 0 at start; a form screen reloads its form's pair when
// it opens, and the red-copy layouts add them to every position they print.
TAlignmentOffsets& AlignmentOffsets();

} // namespace pn
