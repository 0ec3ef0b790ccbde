#pragma once

#include <QString>
#include <QStringList>

// Converts last year's payer files (NAME.PR20 + NAME.PE20) found in a folder into this year's
// files (NAME.PR21 + NAME.PE21) in the data folder. Names, addresses, TINs, account numbers,
// the password and the second-TIN-notice and FATCA flags are kept; every amount, date, code and
// CORRECTED flag starts empty. The prior-year files are only read.
//
// Each pair is written beside its targets in the data folder and renamed into place only when
// both files are complete, so a failing pair (a full disk, a damaged or special prior-year file)
// leaves the data folder as it was: the two files of a pair appear together or not at all. The
// prior-year files are read record by record and must be regular files; a pair that another
// program of ours has open is not replaced.
class TTransfer {
public:
    TTransfer();

    QString Path;            // folder of the 2020 files
    bool NoOverwrite = true; // "Do not overwrite files": skip pairs whose .PR21 exists
    QString TargetFolder;    // the data folder
    int Count = 0;           // pairs converted by the last run

    // Checks the folder and returns the .PR20 names found there. Adds a trailing separator to
    // Path. Raises ETransferException "Path to 2020 data files is missing" or "There are no
    // 2020 data files in the specified folder".
    QStringList CheckPath();
    // Converts every pair found (after CheckPath); returns Count. Raises EFileError when a file
    // cannot be read or written, ETransferException when a pair holds more payees than the
    // program can handle or its target is open elsewhere; pairs converted before stay converted.
    int Run(const QStringList& priorPayerFiles);
    // Converts one pair, named by its .PR20 file name in Path; counts it unless skipped.
    void TransferData(const QString& priorPayerFile);
    // "Finished! (%d files transferred)"
    QString ResultText() const;
};
