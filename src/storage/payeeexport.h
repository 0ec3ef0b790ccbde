#pragma once

#include <QByteArray>
#include <QString>

class TFrmDataModule;

// Payees taken out to a CSV file that ImportPayeeCsv reads back: a header line with every payee
// field name in record order, then one row per payee in the order of the payee index (by name),
// UTF-8 with a byte order mark, comma-separated, CRLF. Texts as stored (their length byte's
// characters); amounts in the shortest decimal form that reads back as the same double ("1234.5",
// "0.1"), empty for 0; whole numbers in decimal, empty for 0; check marks "1" or empty. A record
// that is all zeros (the unused first record of a new payee file) is no payee and is left out.
//
// Importing the file into a payer file without payees gives records whose every field reads the
// same; their bytes are the same except RecNo (0), reserved bytes (0) and the bytes behind a
// text's length, which a record keeps from longer earlier values and an imported record holds
// as zeros.
namespace pn {

// The CSV bytes of every payee of the open payer file; `count` receives the number of payees
// written. Moves through RSPayee and returns to the current payee.
QByteArray PayeeCsvBytes(TFrmDataModule& dm, int& count);

// Writes them to `fileName` through a temporary file in the same folder that replaces it only
// when complete; returns the number of payees. Raises EFileError when the file cannot be written
// or is named like a payer file (.PE21, .PR21), which it would destroy.
int ExportPayeeCsv(TFrmDataModule& dm, const QString& fileName);

} // namespace pn
