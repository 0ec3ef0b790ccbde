/*
 * Keeps the user's print preferences in the settings store and applies them to jobs. The printer
 * settings are read with range checks, written back, and copied onto a job by the before-print
 * handlers, while the job keeps its output file name. The alignment offsets are eight
 * vertical/horizontal pairs, one per form. Their stored names come from a fixed caption/stem
 * table, and one program-wide instance holds the values.
 */
#include "printing/printsetup.h"

#include "common/apptexts.h"
#include "common/interaction.h"
#include "common/settingsstore.h"
#include "common/textutils.h"
#include "report/reportprinter.h"
#include "report/rvsystem.h"

namespace pn {

// ---- Stored printer settings --------------------------------------------------------------

bool ReadPrinterSettings(const TSettingsStore& store, TPrinterSettings& settings) {
    // A stored record that is absent means the "Printer" group does not exist; settings then stay
    // untouched.
    const auto stored = store.ReadPrinter();
    if (!stored)
        return false;
    settings.PrinterName = stored->Name.left(TPrinterSettings::kPrinterNameCapacity);
    settings.PaperName = stored->Paper.left(TPrinterSettings::kPaperNameCapacity);
    settings.BinName = stored->Bin.left(TPrinterSettings::kBinNameCapacity);
    // Out-of-range stored codes are ignored field by field, so a damaged value does not pass
    // through to a job.
    if (stored->Orientation >= 0 && stored->Orientation <= 2)
        settings.Orientation = stored->Orientation;
    if (stored->Duplex >= 0 && stored->Duplex <= 2)
        settings.Duplex = stored->Duplex;
    settings.Collate = stored->Collate != 0;
    // A hand-edited count beyond what the print setup holds would have a printer that makes no
    // copies itself get the report that many times.
    if (stored->Copies >= 0 && stored->Copies <= TPrinterSettings::kMaxCopies)
        settings.Copies = stored->Copies;
    return true;
}

void WritePrinterSettings(TSettingsStore& store, const TPrinterSettings& settings) {
    TSettingsStore::TStoredPrinter stored;
    stored.Name = settings.PrinterName.left(TPrinterSettings::kPrinterNameCapacity);
    stored.Paper = settings.PaperName.left(TPrinterSettings::kPaperNameCapacity);
    stored.Bin = settings.BinName.left(TPrinterSettings::kBinNameCapacity);
    stored.Orientation = settings.Orientation;
    stored.Collate = settings.Collate ? 1 : 0;
    stored.Duplex = settings.Duplex;
    stored.Copies = settings.Copies;
    store.WritePrinter(stored);
}

bool SetPrinterSetup(TPrinterSettings& job, const TSettingsStore& store) {
    TPrinterSettings stored;
    // Reading goes into a fresh object, so a stored field that fails its range check gets the
    // fresh default, not the job's current value.
    if (!ReadPrinterSettings(store, stored) || IsBlankText(stored.PrinterName))
        return false;
    // The output file belongs to the job and is not stored, so it is carried over before the whole
    // struct is replaced.
    stored.OutputFileName = job.OutputFileName;
    job = stored;
    return true;
}

void ReportBeforePrint(TReportPrinter& printer) {
    // The result is dropped: when nothing is stored, the job simply goes on with its own printer.
    SetPrinterSetup(printer.Settings, TSettingsStore());
}

void ReportBeforePrint(TRvSystem& system) {
    SetPrinterSetup(system.PrinterSettings, TSettingsStore());
}

// ---- Alignment offsets --------------------------------------------------------------------

namespace {
struct TOffsetNames {
    const char* Caption;
    const char* Stem;
};
// Row k belongs to the TOffsetForm whose value is k; the stems give the stored names, e.g.
// "F1099NEC" gives "F1099NECVO" and "F1099NECHO".
constexpr TOffsetNames kOffsetNames[kOffsetFormCount] = {
    {"Form 1096", "F1096"},        {"Form 1098", "F1098"},          {"Form 1099-DIV", "F1099DIV"},
    {"Form 1099-INT", "F1099INT"}, {"Form 1099-MISC", "F1099MISC"}, {"Form 1099-NEC", "F1099NEC"},
    {"Form 1099-R", "F1099R"},     {"Form 1099-S", "F1099S"},
};
const TOffsetNames& NamesOf(TOffsetForm form) {
    return kOffsetNames[static_cast<int>(form)];
}
} // namespace

QString OffsetFormCaption(TOffsetForm form) {
    return QLatin1String(NamesOf(form).Caption);
}

QString VerticalOffsetName(TOffsetForm form) {
    return QLatin1String(NamesOf(form).Stem) + QStringLiteral("VO");
}

QString HorizontalOffsetName(TOffsetForm form) {
    return QLatin1String(NamesOf(form).Stem) + QStringLiteral("HO");
}

TOffsetForm OffsetFormOfType(int formType) {
    // Form type codes run 1098, 1099-DIV ... 1099-S: the offset forms after the 1096.
    if (formType < 0 || formType >= kOffsetFormCount - 1)
        return TOffsetForm::F1096;
    return static_cast<TOffsetForm>(formType + 1);
}

bool TAlignmentOffsets::ReadPair(const TSettingsStore& store, TOffsetForm form, TOffsetPair& pair) {
    if (!store.HasOffsets())
        return false;
    pair.Vertical = store.ReadOffset(VerticalOffsetName(form));
    pair.Horizontal = store.ReadOffset(HorizontalOffsetName(form));
    return true;
}

bool TAlignmentOffsets::Read(const TSettingsStore& store) {
    if (!store.HasOffsets())
        return false;
    // ReadPair's result is not checked because the group was already found to exist.
    for (int k = 0; k < kOffsetFormCount; ++k)
        ReadPair(store, static_cast<TOffsetForm>(k), FPairs[k]);
    return true;
}

void TAlignmentOffsets::Write(TSettingsStore& store) const {
    for (int k = 0; k < kOffsetFormCount; ++k) {
        const auto form = static_cast<TOffsetForm>(k);
        store.WriteOffset(VerticalOffsetName(form), FPairs[k].Vertical);
        store.WriteOffset(HorizontalOffsetName(form), FPairs[k].Horizontal);
    }
}

TAlignmentOffsets& AlignmentOffsets() {
    // Created on first use with every pair zero, and shared by every caller for the whole run.
    static TAlignmentOffsets offsets;
    return offsets;
}

} // namespace pn
