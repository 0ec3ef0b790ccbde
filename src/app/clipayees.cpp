// pn1099-cli import and export: payees in and out of a payer file as CSV.
#include "app/clicommands.h"
#include "app/clisupport.h"
#include "common/exceptions.h"
#include "storage/datamodule.h"
#include "storage/payeeexport.h"
#include "storage/payeeimport.h"

#include <QFileInfo>

using namespace pn;
using namespace pn::cli;

namespace {

// The CSV file named by the second argument, or the exit code with the reason printed.
int CsvArgument(const QStringList& args, const QString& usage, QString& csvFile) {
    if (args.size() < 2 || args[1].startsWith(QLatin1String("--"))) {
        PrintLine(stderr, usage);
        return ExitBadInput;
    }
    csvFile = QFileInfo(args[1]).absoluteFilePath();
    return ExitOk;
}

QString Payees(qsizetype count) {
    return count == 1 ? QStringLiteral("1 payee") : QStringLiteral("%1 payees").arg(count);
}

// Every problem on a line of its own: "LINE: COLUMN: MESSAGE", the column left out when the
// problem concerns the row as a whole.
int PrintProblems(const QList<TCsvProblem>& problems) {
    for (const TCsvProblem& p : problems)
        PrintLine(stdout, p.Column.isEmpty()
                              ? QStringLiteral("%1: %2").arg(p.Line).arg(p.Message)
                              : QStringLiteral("%1: %2: %3").arg(p.Line).arg(p.Column, p.Message));
    PrintLine(stderr,
              (problems.size() == 1 ? QStringLiteral("1 problem found")
                                    : QStringLiteral("%1 problems found").arg(problems.size())) +
                  QStringLiteral("; no payees were added"));
    return ExitFailed;
}

} // namespace

int RunImportCommand(const QStringList& args) {
    const QString usage =
        QStringLiteral("usage: pn1099-cli import PATH.PE21 FILE.csv [--dry-run] [--password TEXT]");
    QString csvFile;
    if (const int code = CsvArgument(args, usage, csvFile))
        return code;
    if (!QFileInfo::exists(csvFile)) { // what exists but is no regular file is refused on reading
        PrintLine(stderr, QStringLiteral("File not found: ") + csvFile);
        return ExitBadInput;
    }
    QByteArray bytes;
    try {
        bytes = ReadPayeeCsvFile(csvFile);
    } catch (const EFileError& e) {
        PrintLine(stderr, e.Message());
        return ExitBadInput;
    }

    // The rows are checked with the files opened for reading only, so that a file with problems,
    // or a dry run, leaves the payer file untouched to the last byte.
    TCliInteraction interaction;
    TFrmDataModule dm;
    dm.SetReadOnly(true);
    if (const int code = OpenPayerFileArgument(dm, interaction, args, usage))
        return code;
    const TPayeeCsv csv = CheckPayeeImport(dm, bytes);
    if (!csv.Problems.isEmpty())
        return PrintProblems(csv.Problems);
    if (args.contains(QStringLiteral("--dry-run"))) {
        PrintLine(stdout,
                  QStringLiteral("No problems found: %1 would be added to %2")
                      .arg(Payees(csv.Payees.size()), QFileInfo(dm.PayeeFileName).fileName()));
        return ExitOk;
    }

    dm.ClosePayerFile();
    dm.SetReadOnly(false);
    dm.SkipPasswordPrompt = true; // the password was checked by the first open
    const bool open = dm.OpenPayerFile(dm.PayeeFileName);
    dm.SkipPasswordPrompt = false;
    if (!open)
        return ExitFailed;
    const TPayeeImport result = ImportPayeeCsv(dm, bytes);
    if (!result.Problems.isEmpty())
        return PrintProblems(result.Problems);
    // The payees are in the file now; a payer record that cannot be written on closing is
    // reported after this, not as a failed import.
    PrintLine(stdout, QStringLiteral("%1 added to %2")
                          .arg(Payees(result.Added), QFileInfo(dm.PayeeFileName).fileName()));
    dm.ClosePayerFile();
    return ExitOk;
}

int RunExportCommand(const QStringList& args) {
    const QString usage =
        QStringLiteral("usage: pn1099-cli export PATH.PE21 FILE.csv [--password TEXT]");
    QString csvFile;
    if (const int code = CsvArgument(args, usage, csvFile))
        return code;
    TCliInteraction interaction;
    TFrmDataModule dm;
    dm.SetReadOnly(true);
    if (const int code = OpenPayerFileArgument(dm, interaction, args, usage))
        return code;
    const int count = ExportPayeeCsv(dm, csvFile);
    dm.ClosePayerFile();
    PrintLine(stdout, QStringLiteral("%1 exported to %2").arg(Payees(count), csvFile));
    return ExitOk;
}
