#pragma once

#include "printing/printrun.h"

class TFrmDataModule;

namespace pn {

// Route 2 of the print run, "Pre-Printed IRS red copy": the values of each form printed at the
// fixed positions of its red-copy layout (redcopylayout.h), two or three forms to a sheet, with
// the run's alignment offsets added to every position. Nothing of the form's artwork is drawn.

// Fills layout.PrintRedCopy of a payee form: the form into slot 1, 2 or 3 of the sheet.
void AddRedCopyRoute(TPrintLayout& layout, TFormType form);
// Fills the 1096's route 2: one page for the run's form type. layout.PrintSummary draws route 2
// and hands route 1 to the summary it held before, so the two routes may be added in any order.
void AddRedCopy1096Route(TPrintLayout& layout);

// The print job's name: "Form 1099-NEC Report" ... "Form 1096 Report"; the 1099-S job keeps the
// page printer's default "ReportPrinter Report".
QString RedCopyJobTitle(TFormType form, bool form1096);

// Prints the red copies of `form` from the payer file open in `dm` into `sink`, exactly the
// pages the printer would get, on US Letter; with form1096 the 1096 for that form type. The
// stored printer setup plays no part. Raises EPrintException with the Print button's refusals.
// `dm` may be opened read-only: the run moves through the payees and returns to the current one.
void PrintRedCopies(TFrmDataModule& dm, TFormType form, bool form1096, const TOffsetPair& offsets,
                    TPageSink& sink);
// PrintRedCopies into the file `out`, whose extension picks the format: .pdf, .htm/.html or .ndr
// (the report snapshot). Written beside itself and renamed into place, so a refusal or a failure
// leaves what was there. Returns the number of pages. Raises EPrintException for a refusal and
// EFileError for an unknown extension, a missing folder or a failed write.
int PrintRedCopiesToFile(TFrmDataModule& dm, TFormType form, bool form1096,
                         const TOffsetPair& offsets, const QString& out);

} // namespace pn
