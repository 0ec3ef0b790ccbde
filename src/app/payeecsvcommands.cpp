/*
 * Runs the payee CSV import and export commands over the open payer file. The menu handlers ask
 * for a file with a Qt file dialog and pass it to ImportPayeesFromFile or ExportPayeesToFile.
 * These do the storage work inside a scoped please-wait window and then report the payee count in
 * a message box. Import checks the whole file first, and it adds payees only when no problem was
 * found and the user confirmed.
 */
#include "app/payeecsvcommands.h"

#include "app/frmimportproblems.h"
#include "common/apptexts.h"
#include "common/fileutils.h"
#include "common/interaction.h"
#include "storage/datamodule.h"
#include "storage/payeeexport.h"
#include "storage/payeeimport.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

using namespace pn;

namespace {

const QString kCsvFilter = QStringLiteral("CSV files (*.csv *.CSV);;All files (*)");

// The please-wait window and the wait cursor for the lifetime of the object.
class TPleaseWait {
public:
    explicit TPleaseWait(const QString& text) { Interaction().ShowMessageWindow(kAppTitle, text); }
    ~TPleaseWait() { Interaction().HideMessageWindow(); }
    TPleaseWait(const TPleaseWait&) = delete;
    TPleaseWait& operator=(const TPleaseWait&) = delete;

private:
    TBusyCursor FBusy;
};

QString DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The count with its noun: 1 gives "1 payee", 0 gives "0 payees" and 3 gives "3 payees".
QString Payees(int count) {
    return count == 1 ? QStringLiteral("1 payee") : QStringLiteral("%1 payees").arg(count);
}

} // namespace

void MnuImportPayeesClick(TFrmDataModule& dm, QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Import Payees"), DocumentsFolder(), kCsvFilter);
    dialog.setObjectName(QStringLiteral("ImportPayeesDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling the dialog, or accepting it without a file, does nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ImportPayeesFromFile(dm, dialog.selectedFiles().first(), parent);
}

void MnuExportPayeesClick(TFrmDataModule& dm, QWidget* parent) {
    // Suggests "<payer file base> payees.csv" in Documents. completeBaseName drops only the last
    // suffix, so "main.dat" gives "main payees.csv".
    const QString suggested = QDir(DocumentsFolder())
                                  .filePath(QFileInfo(dm.PayeeFileName).completeBaseName() +
                                            QStringLiteral(" payees.csv"));
    QFileDialog dialog(parent, QStringLiteral("Export Payees"), suggested, kCsvFilter);
    dialog.setObjectName(QStringLiteral("ExportPayeesDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets ".csv" appended.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ExportPayeesToFile(dm, dialog.selectedFiles().first());
}

void ImportPayeesFromFile(TFrmDataModule& dm, const QString& fileName, QWidget* parent) {
    // Called before the file is read, so the CSV is not opened when payees cannot be added.
    CheckPayeesCanBeAdded(dm);
    const QString shown = QFileInfo(fileName).fileName();
    TPayeeCsv csv;
    {
        // The inner block closes the please-wait window before the problem window or the question
        // appears.
        TPleaseWait wait(QStringLiteral("Checking the payees in ") + shown);
        csv = CheckPayeeImport(dm, ReadPayeeCsvFile(fileName));
    }
    // Any problem stops the import: the problems are listed and no payee is added.
    if (!csv.Problems.isEmpty()) {
        TFrmImportProblems window(fileName, csv.Problems, parent);
        window.exec();
        return;
    }
    const QString target = QFileInfo(dm.PayeeFileName).fileName();
    if (ShowMessageBox(QStringLiteral("%1 from %2 will be added to %3.~Do you want to continue?")
                           .arg(Payees(int(csv.Payees.size())), shown, target),
                       kAppTitle, TMsgButtons::OkCancel, TMsgIcon::Question) != TMsgResult::Ok)
        return;
    {
        // Its own block again, so the wait window is gone before the result message.
        TPleaseWait wait(QStringLiteral("Adding the payees from ") + shown);
        AppendPayees(dm, csv.Payees);
    }
    ShowMessageBox((csv.Payees.size() == 1 ? QStringLiteral("%1 was added to %2.")
                                           : QStringLiteral("%1 were added to %2."))
                       .arg(Payees(int(csv.Payees.size())), target),
                   kAppTitle, TMsgButtons::Ok, TMsgIcon::Information);
}

void ExportPayeesToFile(TFrmDataModule& dm, const QString& fileName) {
    int count = 0;
    {
        TPleaseWait wait(QStringLiteral("Exporting the payees to ") +
                         QFileInfo(fileName).fileName());
        count = ExportPayeeCsv(dm, fileName);
    }
    const QString target = QDir::toNativeSeparators(fileName);
    // A count of zero still leaves a file holding the header line, so the text says so instead of
    // reporting 0 payees exported.
    const QString text =
        count == 0 ? QStringLiteral("The payer file has no payees yet. %1 holds the header line "
                                    "only, ready to be filled in and imported.")
                         .arg(target)
                   : (count == 1 ? QStringLiteral("%1 was exported to %2.")
                                 : QStringLiteral("%1 were exported to %2."))
                         .arg(Payees(count), target);
    ShowMessageBox(text, kAppTitle, TMsgButtons::Ok, TMsgIcon::Information);
}
