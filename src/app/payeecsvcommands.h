#pragma once

#include <QString>

class QWidget;
class TFrmDataModule;

// Tools > Import Payees... and Tools > Export Payees... of the main window, over the open payer
// file. Both ask for the CSV file with a file dialog and then run the ...File function.
void MnuImportPayeesClick(TFrmDataModule& dm, QWidget* parent);
void MnuExportPayeesClick(TFrmDataModule& dm, QWidget* parent);

// Checks the CSV file with the please-wait window up; shows every problem in the problem window
// and adds nothing, or asks to add the payees, adds them and tells how many were added. Failures
// to read the file or to write the payees are raised for the error display; a failed write
// leaves the payee file as it was.
void ImportPayeesFromFile(TFrmDataModule& dm, const QString& fileName, QWidget* parent);
// Writes every payee to the CSV file and tells how many were written.
void ExportPayeesToFile(TFrmDataModule& dm, const QString& fileName);
