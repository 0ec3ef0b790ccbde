#pragma once

#include "report/printersettings.h"

#include <QString>
#include <array>

// The user's printing preferences: the printer settings (the report layer's TPrinterSettings)
// kept in the settings store's "Printer" group and applied to every print job just before it
// starts, and the alignment offsets (inches) that shift each form's red-copy printing, kept in
// the "Offsets" group.
namespace pn {

class TReportPrinter;
class TRvSystem;
class TSettingsStore;

// ---- Stored printer settings --------------------------------------------------------------

// Reads the stored settings into `settings`. When the "Printer" group does not exist nothing
// changes and the result is false. Names are cut to their capacity; a stored orientation or
// duplex value outside 0..2, or a copy count outside 0..kMaxCopies, leaves that field as it was.
// OutputFileName is never stored.
bool ReadPrinterSettings(const TSettingsStore& store, TPrinterSettings& settings);
// Writes all seven values (names cut to their capacity).
void WritePrinterSettings(TSettingsStore& store, const TPrinterSettings& settings);
// Applies the stored printer settings to a job that is about to start, given the settings the
// job will use (a page printer's Settings, a report system's PrinterSettings). With no "Printer"
// group, or a stored printer name that is empty or blank, nothing changes: the job keeps the
// printer and options it already has, and the result is false. Otherwise the stored printer,
// paper size, paper source, orientation, collation, two-sided mode and copies replace the job's
// (its output file stays); the job's device then selects each by name where the printer has it.
bool SetPrinterSetup(TPrinterSettings& job, const TSettingsStore& store);

// The OnBeforePrint handlers of every page printer and report system of the program: each runs
// SetPrinterSetup on its job with the program's settings store.
void ReportBeforePrint(TReportPrinter& printer);
void ReportBeforePrint(TRvSystem& system);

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
