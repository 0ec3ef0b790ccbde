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

// import PATH.PE21 FILE.csv [--dry-run] [--password TEXT]
// Checks every payee row of the CSV file and, when none has a problem, appends the payees to the
// payer file. Problems are printed one per line ("LINE: COLUMN: MESSAGE") and nothing is written.
// --dry-run checks only and writes nothing. Exit codes: 0 added (or, with --dry-run, would add),
// 1 problems found or the payees could not be written (the payee file is left as it was),
// 2 bad usage or a missing file, 3 a missing or wrong password.
int RunImportCommand(const QStringList& args);

// export PATH.PE21 FILE.csv [--password TEXT]
// Writes every payee, in name order, to the CSV file. Exit codes as for import.
int RunExportCommand(const QStringList& args);
