/*
 * Holds the shared command-line helpers and TPayerFile, which opens a payer file read-only for one
 * command. Open checks the name and that both files of the pair exist, then installs its console
 * interaction and lets the data module open the pair. The console prints messages to standard
 * error and hands back the given password. The destructor closes any open file and uninstalls the
 * interaction.
 */
#include "app/clipayerfile.h"

#include "common/apptexts.h"
#include "common/fileutils.h"
#include "common/interaction.h"

#include <QFileInfo>

namespace pn::cli {

void PrintLine(std::FILE* stream, const QString& text) {
    QString shown = text;
    // Every carriage return becomes a line break, so "\r\n" prints as two line breaks.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stream, "%s\n", shown.toLocal8Bit().constData());
}

std::optional<QString> OptionValue(const QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    // Only the first occurrence counts, and a name in last place has no value, e.g. {"x", "--out"}
    // gives at 1, and 1 + 1 is not below 2, so nullopt.
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    return args[at + 1];
}

// Messages go to standard error; the password prompt is answered from the command line.
class TPayerFile::TConsole final : public TInteraction {
public:
    std::optional<QString> Password;
    bool PasswordAsked = false;

    TMsgResult MessageBox(const QString& text, const QString&, TMsgButtons buttons,
                          TMsgIcon) override {
        PrintLine(stderr, text);
        // Declines every question: Ok for an OK-only box, No for yes/no, Cancel for anything else.
        return buttons == TMsgButtons::Ok      ? TMsgResult::Ok
               : buttons == TMsgButtons::YesNo ? TMsgResult::No
                                               : TMsgResult::Cancel;
    }
    bool PickFolder(const QString&, QString&) override { return false; }
    std::optional<QString> AskPassword(const TPasswordRequest&) override {
        // Recording the request lets Open tell a password failure from other failures.
        PasswordAsked = true;
        return Password;
    }
};

TPayerFile::TPayerFile() : FConsole(std::make_unique<TConsole>()) {
    Dm.SetReadOnly(true);
}

TPayerFile::~TPayerFile() {
    // Closes only an open file, so an object whose Open failed needs no close.
    if (Dm.PayerFileOpen)
        Dm.ClosePayerFile();
    SetInteraction(nullptr);
}

int TPayerFile::Open(const QString& path, const std::optional<QString>& password) {
    const QString payeeFile = QFileInfo(path).absoluteFilePath();
    // The name is compared upper-cased, so a lower-case .pe21 also passes.
    if (!payeeFile.toUpper().endsWith(kPayeeExtension)) {
        PrintLine(stderr, QStringLiteral("The selected file is not valid"));
        return ExitBadInput;
    }
    if (!QFileInfo(payeeFile).isFile() ||
        !QFileInfo(ChangeFileExt(payeeFile, kPayerExtension)).isFile()) {
        PrintLine(stderr, QStringLiteral("File not found"));
        return ExitBadInput;
    }
    FConsole->Password = password;
    SetInteraction(FConsole.get());
    // On success the console stays installed until the destructor removes it.
    if (Dm.OpenPayerFile(payeeFile))
        return ExitOk;
    SetInteraction(nullptr);
    if (FConsole->PasswordAsked) {
        if (!FConsole->Password) // a cancelled prompt says nothing by itself
            PrintLine(stderr, QStringLiteral("Incorrect Password"));
        return ExitPassword;
    }
    return ExitFailed;
}

} // namespace pn::cli
