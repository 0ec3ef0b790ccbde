#pragma once

#include "storage/records.h"

#include <QString>
#include <QStringList>

class TFrmDataModule;

namespace pn {

// Route 1 into files without any window: the print run of a form screen's (or the 1096 screen's)
// Print button with "Program Generated" chosen, the mask option as given, and the report system
// writing to a file instead of showing its preview. Selection, name order, masking and refusals
// (EPrintException with the screens' texts) are the screens'. The payer file is only read.
struct TGeneratedFileJob {
    TFormType Form = ft1099NEC;
    bool Is1096 = false; // the 1096 of Form
    bool MaskSSN = false;
    // One document: .pdf, .htm/.html or .ndr (the snapshot stream). Written beside itself first
    // and renamed over an existing file, so a failure leaves what was there.
    QString OutFile;
    // Instead of OutFile: one PDF per recipient in this existing folder, named by RecipientFile.
    // Nothing is written when one of those files exists, unless Overwrite.
    QString SplitFolder;
    bool Overwrite = false;
};

struct TGeneratedFileResult {
    int Pages = 0;
    QStringList Files; // what was written
};

// Raises EPrintException for a refusal, EFileError for an output that cannot be written (an
// unknown extension, a missing folder, an existing file).
TGeneratedFileResult PrintGeneratedToFiles(TFrmDataModule& dm, const TGeneratedFileJob& job);

// "00012 Alice Smith.pdf": the payee's record number (five digits) and name, safe for every file
// system (see SafeFileName); a payee without a usable name is called "Payee".
QString RecipientFile(int recordNumber, const TRecord& payee);

} // namespace pn
