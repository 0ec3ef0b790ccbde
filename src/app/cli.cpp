// pn1099-cli: the command-line companion. Argument parsing and output only; the work is done by
// the same core the desktop program uses.
#include "app/clicommands.h"
#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/interaction.h"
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
#include <optional>

using namespace pn;

namespace {

enum TExitCode { ExitOk = 0, ExitFailed = 1, ExitBadInput = 2, ExitPassword = 3 };

void PrintLine(std::FILE* stream, const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stream, "%s\n", shown.toLocal8Bit().constData());
}

// The command's result on standard output. A result that cannot be written (a full disk, a
// closed pipe) is an error of the command, not a success.
int WriteResult(const QByteArray& text) {
    if (std::fputs(text.constData(), stdout) < 0 || std::fflush(stdout) != 0) {
        PrintLine(stderr, QStringLiteral("Unable to write the result.\n") + SystemErrorText(errno));
        return ExitFailed;
    }
    return ExitOk;
}

// Messages go to standard error; the password prompt is answered from --password.
class TCliInteraction final : public TInteraction {
public:
    std::optional<QString> Password;
    bool PasswordAsked = false;

    TMsgResult MessageBox(const QString& text, const QString&, TMsgButtons buttons,
                          TMsgIcon) override {
        PrintLine(stderr, text);
        return buttons == TMsgButtons::Ok      ? TMsgResult::Ok
               : buttons == TMsgButtons::YesNo ? TMsgResult::No
                                               : TMsgResult::Cancel;
    }
    bool PickFolder(const QString&, QString&) override { return false; }
    std::optional<QString> AskPassword(const TPasswordRequest&) override {
        PasswordAsked = true;
        return Password;
    }
};

std::optional<QString> OptionValue(const QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    return args[at + 1];
}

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
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--"))) {
        PrintLine(stderr, QStringLiteral("usage: pn1099-cli info PATH.PE21 [--password TEXT]"));
        return ExitBadInput;
    }
    const QString payeeFile = QFileInfo(args[0]).absoluteFilePath();
    if (!payeeFile.toUpper().endsWith(kPayeeExtension)) {
        PrintLine(stderr, QStringLiteral("The selected file is not valid"));
        return ExitBadInput;
    }
    if (!QFileInfo(payeeFile).isFile() ||
        !QFileInfo(ChangeFileExt(payeeFile, kPayerExtension)).isFile()) {
        PrintLine(stderr, QStringLiteral("File not found"));
        return ExitBadInput;
    }

    TCliInteraction interaction;
    interaction.Password = OptionValue(args, QStringLiteral("--password"));
    SetInteraction(&interaction);
    TFrmDataModule dm;
    dm.SetReadOnly(true);
    if (!dm.OpenPayerFile(payeeFile)) {
        SetInteraction(nullptr);
        if (interaction.PasswordAsked) {
            if (!interaction.Password) // a cancelled prompt says nothing by itself
                PrintLine(stderr, QStringLiteral("Incorrect Password"));
            return ExitPassword;
        }
        return ExitFailed;
    }

    QJsonObject json;
    json.insert(QStringLiteral("payer"), PayerJson(dm.CurPayer));
    json.insert(QStringLiteral("payeeCount"), dm.RSPayee.LastRecord());
    QJsonObject forms;
    for (int type = 0; type < kFormTypeCount; ++type) {
        dm.CurrentFormType = TFormType(type);
        dm.FormTotals();
        forms.insert(FormTypeName(TFormType(type)),
                     QJsonObject{{QStringLiteral("count"), dm.FormCount},
                                 {QStringLiteral("withheld"), RoundToDecimals(2, dm.WithheldTotal)},
                                 {QStringLiteral("amount"), RoundToDecimals(2, dm.AmountTotal)}});
    }
    json.insert(QStringLiteral("forms"), forms);
    dm.ClosePayerFile();
    SetInteraction(nullptr);
    return WriteResult(QJsonDocument(json).toJson(QJsonDocument::Indented));
}

int RunTransfer(const QStringList& args) {
    TTransfer transfer;
    transfer.Path = OptionValue(args, QStringLiteral("--from")).value_or(QString());
    transfer.NoOverwrite = !args.contains(QStringLiteral("--overwrite"));
    QStringList found;
    try {
        found = transfer.CheckPath();
    } catch (const ETransferException& e) {
        PrintLine(stderr, e.Message());
        return IsBlankText(transfer.Path) ? ExitBadInput : ExitFailed;
    }
    try {
        transfer.Run(found);
    } catch (const EPn1099Exception& e) {
        PrintLine(stderr, e.Message());
        PrintLine(stderr,
                  QStringLiteral("%1 files transferred before the error").arg(transfer.Count));
        return ExitFailed;
    }
    return WriteResult(transfer.ResultText().toLocal8Bit() + '\n');
}

void PrintUsage() {
    PrintLine(stderr, QStringLiteral("usage: pn1099-cli info PATH.PE21 [--password TEXT]\n"
                                     "       pn1099-cli transfer --from FOLDER [--overwrite]\n"
                                     "       pn1099-cli faces --out FILE.pdf"));
}

int Run(int argc, char* argv[]) {
    // Drawing the faces needs a GUI application of its own, made before any other.
    if (argc >= 2 && QByteArray(argv[1]) == "faces") {
        QStringList args;
        for (int i = 2; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        return RunFacesCommand(args);
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("PN1099"));
    QCoreApplication::setApplicationName(QStringLiteral("2021"));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        PrintUsage();
        return ExitBadInput;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("info"))
        return RunInfo(args);
    if (command == QLatin1String("transfer"))
        return RunTransfer(args);
    PrintUsage();
    return ExitBadInput;
}

} // namespace

// Whatever a command raises ends here with a message and exit code 1, never with an abort.
int main(int argc, char* argv[]) {
    try {
        return Run(argc, argv);
    } catch (const EPn1099Exception& e) {
        PrintLine(stderr, ErrorDisplayText(e.Message()));
    } catch (const std::bad_alloc&) {
        PrintLine(stderr, QStringLiteral("There is not enough memory to complete the command."));
    } catch (const std::exception& e) {
        PrintLine(stderr, ErrorDisplayText(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        PrintLine(stderr, QStringLiteral("The command ended with an unexpected error."));
    }
    return ExitFailed;
}
