// pn1099-cli: the command-line companion. Argument parsing and output only; the work is done by
// the same core the desktop program uses.
#include "app/clicommands.h"
#include "app/clisupport.h"
#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/numbers.h"
#include "common/textutils.h"
#include "storage/datamodule.h"
#include "transfer/transfer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>

using namespace pn;
using namespace pn::cli;

namespace {

// Walks the payer layout's fields in order and leaves out the password field. Text fields become
// strings and flags become 1 or 0; fields of any other kind are not written.
QJsonObject PayerJson(const TRecord& payer) {
    QJsonObject json;
    for (const TFieldDef* field : payer.Layout().Fields()) {
        if (field == &PayerField::Password)
            continue;
        const QString name = QLatin1String(field->Name);
        if (field->Kind == TFieldKind::Text)
            json.insert(name, payer.text(*field));
        else if (field->Kind == TFieldKind::Flag)
            json.insert(name, payer.flag(*field) ? 1 : 0);
    }
    return json;
}

int RunInfo(const QStringList& args) {
    TCliInteraction interaction;
    TFrmDataModule dm;
    // Read-only, so reporting on a payer file never changes it.
    dm.SetReadOnly(true);
    // A nonzero code means the pair could not be opened and the reason is already printed; that
    // code becomes the exit code.
    if (const int code = OpenPayerFileArgument(
            dm, interaction, args,
            QStringLiteral("usage: pn1099-cli info PATH.PE21 [--password TEXT]")))
        return code;

    QJsonObject json;
    json.insert(QStringLiteral("payer"), PayerJson(dm.CurPayer));
    // payeeCount is RSPayee.LastRecord() as it stands right after opening.
    json.insert(QStringLiteral("payeeCount"), dm.RSPayee.LastRecord());
    QJsonObject forms;
    // For each form type, CurrentFormType is set before FormTotals is called, and FormCount,
    // WithheldTotal and AmountTotal are read after it, so each entry holds that type's totals.
    // Money is rounded to two decimals.
    for (int type = 0; type < kFormTypeCount; ++type) {
        dm.CurrentFormType = TFormType(type);
        dm.FormTotals();
        forms.insert(FormTypeName(TFormType(type)),
                     QJsonObject{{QStringLiteral("count"), dm.FormCount},
                                 {QStringLiteral("withheld"), RoundToDecimals(2, dm.WithheldTotal)},
                                 {QStringLiteral("amount"), RoundToDecimals(2, dm.AmountTotal)}});
    }
    json.insert(QStringLiteral("forms"), forms);
    // The file is closed before the JSON is printed.
    dm.ClosePayerFile();
    // The write is not checked here; the flush check in main reports a failed write.
    std::fputs(QJsonDocument(json).toJson(QJsonDocument::Indented).constData(), stdout);
    return ExitOk;
}

int RunTransfer(const QStringList& args) {
    TTransfer transfer;
    // A missing --from leaves Path empty, and it still goes on to CheckPath.
    transfer.Path = OptionValue(args, QStringLiteral("--from")).value_or(QString());
    // Overwriting is off unless --overwrite is given.
    transfer.NoOverwrite = !args.contains(QStringLiteral("--overwrite"));
    QStringList found;
    try {
        found = transfer.CheckPath();
    } catch (const ETransferException& e) {
        PrintLine(stderr, e.Message());
        // A refused path counts as bad usage (exit 2) when it is blank, and as a failure (exit 1)
        // otherwise.
        return IsBlankText(transfer.Path) ? ExitBadInput : ExitFailed;
    }
    try {
        transfer.Run(found);
    } catch (const EPn1099Exception& e) {
        PrintLine(stderr, e.Message());
        // Count tells how many files were done before Run threw.
        PrintLine(stderr,
                  QStringLiteral("%1 files transferred before the error").arg(transfer.Count));
        return ExitFailed;
    }
    PrintLine(stdout, transfer.ResultText());
    return ExitOk;
}

void PrintUsage() {
    PrintLine(stderr,
              QStringLiteral("usage: pn1099-cli info PATH.PE21 [--password TEXT]\n"
                             "       pn1099-cli import PATH.PE21 FILE.csv [--dry-run] "
                             "[--password TEXT]\n"
                             "       pn1099-cli export PATH.PE21 FILE.csv [--password TEXT]\n"
                             "       pn1099-cli transfer --from FOLDER [--overwrite]\n"
                             "       pn1099-cli faces --out FILE.pdf\n"
                             "       pn1099-cli labels PATH.PE21 --out FILE.pdf|.html|.ndr "
                             "[--password TEXT]\n") +
                  PrintUsageText());
}

int Run(int argc, char* argv[]) {
    // Drawing needs a GUI application of its own, made before any other.
    const QByteArray command = argc >= 2 ? QByteArray(argv[1]) : QByteArray();
    // These commands create their own QGuiApplication, so no QCoreApplication may exist yet. Their
    // arguments are therefore taken straight from argv, decoded as local 8-bit, skipping the
    // program name and the command word.
    if (command == "faces" || command == "labels" || command == "print") {
        QStringList args;
        for (int i = 2; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        return command == "faces"    ? RunFacesCommand(args)
               : command == "labels" ? RunLabelsCommand(args)
                                     : RunPrintCommand(args);
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("PN1099"));
    QCoreApplication::setApplicationName(QStringLiteral("2021"));
    // mid(1) drops the program name; an empty list means no command word was given, which exits 2.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        PrintUsage();
        return ExitBadInput;
    }
    // Drops the command word, so each command sees only the arguments after it.
    args.removeFirst();
    if (command == "info")
        return RunInfo(args);
    if (command == "transfer")
        return RunTransfer(args);
    if (command == "import")
        return RunImportCommand(args);
    if (command == "export")
        return RunExportCommand(args);
    // An unknown command word prints the usage and exits 2.
    PrintUsage();
    return ExitBadInput;
}

} // namespace

// Whatever a command raises ends here with a message and exit code 1, never with an abort; so does
// a result that could not be written (a full disk, a closed pipe).
int main(int argc, char* argv[]) {
    // Starts as a failure so that any caught exception ends with exit code 1.
    int code = ExitFailed;
    try {
        code = Run(argc, argv);
    } catch (const EPn1099Exception& e) {
        PrintLine(stderr, ErrorDisplayText(e.Message()));
    } catch (const std::bad_alloc&) {
        PrintLine(stderr, QStringLiteral("There is not enough memory to complete the command."));
    } catch (const std::exception& e) {
        PrintLine(stderr, ErrorDisplayText(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        PrintLine(stderr, QStringLiteral("The command ended with an unexpected error."));
    }
    // errno is cleared first, so a value read after fflush comes from the flush alone.
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    const int error = errno;
    // ferror also catches an error from earlier writes to stdout, even when this last flush
    // succeeds.
    if (flushFailed || std::ferror(stdout)) {
        PrintLine(stderr, QStringLiteral("Unable to write the result.") +
                              (error ? QStringLiteral("\n") + SystemErrorText(error) : QString()));
        // A failed write replaces the command's own exit code with 1.
        return ExitFailed;
    }
    return code;
}
