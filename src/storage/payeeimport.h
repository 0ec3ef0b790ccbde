#pragma once

#include "storage/payeecsv.h"
#include "storage/records.h"

#include <QByteArrayView>
#include <QList>

class TFrmDataModule;

// Payees brought in from a CSV file. The header line names payee record fields (PayeeName,
// Individual, LastName, SSN_IDNum, F1099NEC1, ...; letter case ignored) in any order and any
// subset; a missing column leaves its field empty. The computed columns RecNo and CityStZip, and
// PayeeName of an individual, are not read: they are derived as the payee screen derives them.
//
// Values: texts as they stand (not trimmed), at most the field's capacity, in characters that
// Windows-1252 holds, without line breaks or tabs; account numbers and the 1099-R distribution
// code in upper case with the characters their screen fields accept; a State in any letter case;
// dates as mm/dd/yyyy, m/d/yyyy or yyyy-mm-dd, stored as mm/dd/yyyy (a date left empty stays
// as it is); amounts as 1234.5, 1,234.50 or $1,234.50 (a point before the cents, whatever the
// locale; not negative, below one billion dollars; empty is 0); whole numbers as digits; check
// marks as 1/0, X/empty, true/false or yes/no. Rows whose values are all blank are skipped.
//
// Each row is then checked as the payee screen checks a payee, and with each form screen's box
// rules for every form the row holds data for (HasFormData): a row without 1099-S data is not
// asked for a closing date. The payer record supplies the state and locality lines those rules
// look at.
namespace pn {

// The largest CSV file read; 10,000 payees with every column fill far less.
inline constexpr qsizetype kMaxPayeeCsvBytes = 64 * 1024 * 1024;

struct TPayeeCsv {
    QList<TRecord> Payees;       // one per row, derived fields filled; use only without Problems
    QList<int> Lines;            // the line each payee's row begins on
    QList<TCsvProblem> Problems; // every problem found, in line order
};

// Reads and checks the payee rows of a CSV file.
TPayeeCsv ReadPayeeCsv(QByteArrayView bytes, const TRecord& payer);

// Raises EFileError when no payees can be added: no payer file is open, or it is open for reading
// only (browse-only mode), where writes would be skipped.
void CheckPayeesCanBeAdded(TFrmDataModule& dm);

// Appends the payees to the open payee file through RSPayee, as new records after the existing
// ones; the only record of a new payee file, still all zeros, is filled instead of being left
// empty before them. The payee that was current stays current and the payee index is marked
// stale. A write that fails cuts the file back and restores that record, so the payee file is as
// it was, and the failure is raised (EFileError). Refused as CheckPayeesCanBeAdded says; the caller
// checks the payee limit first (ImportPayeeCsv does).
void AppendPayees(TFrmDataModule& dm, const QList<TRecord>& payees);

// Reads the CSV file's bytes; raises EFileError when it cannot be read or is larger than
// kMaxPayeeCsvBytes.
QByteArray ReadPayeeCsvFile(const QString& fileName);

// ReadPayeeCsv against the open payer file (its payer record for the box rules), with the limit
// of payees per payer file (RSPayee's MaxRec) among the checks. Reads but never writes.
TPayeeCsv CheckPayeeImport(TFrmDataModule& dm, QByteArrayView bytes);

struct TPayeeImport {
    QList<TCsvProblem> Problems;
    int Checked = 0; // payee rows that passed: all of them, when there are no problems
    int Added = 0;   // payees written
};

// CheckPayeeImport, then, when nothing was found and this is no dry run, AppendPayees. Nothing is
// written when there is any problem.
TPayeeImport ImportPayeeCsv(TFrmDataModule& dm, QByteArrayView bytes, bool dryRun = false);

} // namespace pn
