#pragma once

#include <QStringList>

// Commands of pn1099-cli beyond the dispatcher itself. Each takes the arguments that follow the
// command word and returns the process exit code (0 success, 1 failure, 2 bad usage).

// faces --out FILE.pdf [--project TaxForms.RAV]
// Writes one page per report of the report project, every parameter field showing its own name,
// so that the artwork and the place of every value can be reviewed. Needs a QGuiApplication; it
// creates one (offscreen when no platform is set) unless the caller already has one, so call it
// before any QCoreApplication is created.
int RunFacesCommand(const QStringList& args);

// print PATH.PE21 --form FORM --copy generated|redcopy (--out FILE | --split DIR [--overwrite])
//       [--type FORM] [--mask-ssn] [--password TEXT] [--vertical-offset IN]
//       [--horizontal-offset IN]
// Prints a form's copies (or, with --form 1096 --type FORM, the 1096 of that form type) into a
// file whose extension picks the format (.pdf, .html, .ndr), as the form screens' Print does:
// same selection, name order, masking and refusals (exit 1 with the screens' text); exit 2 and 3
// as for info. Only reads the payer file. Needs a QGuiApplication.
int RunPrintCommand(const QStringList& args);
// Its usage lines.
QString PrintUsageText();
