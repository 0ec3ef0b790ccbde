/*
 * Gives the command-line tool what its commands share: writing lines to a stream, finding option
 * values, and an interaction that answers the data module's prompts with no user present. It also
 * opens the payer file named by the first argument and creates an offscreen GUI application. A
 * command calls EnsureGuiApplication first, then constructs a TCliInteraction (which installs
 * itself) and a data module. Only then does it call OpenPayerFileArgument, whose password prompt
 * reaches AskPassword through that installed interaction.
 */
#include "app/clisupport.h"

#include "common/apptexts.h"
#include "common/fileutils.h"
#include "storage/datamodule.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace pn::cli {

void PrintLine(std::FILE* stream, const QString& text) {
    QString shown = text;
    // Messages that break lines with a carriage return, such as copy errors, print as separate
    // lines.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stream, "%s\n", shown.toLocal8Bit().constData());
}

QString PagesText(int pages) {
    // Singular only for exactly one, so 0 gives "0 pages".
    return pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
}

std::optional<QString> OptionValue(const QStringList& args, const QString& name) {
    // indexOf finds the first occurrence, so a repeated option yields its first value. A name
    // given as the last argument has no value and yields nothing.
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    return args[at + 1];
}

TMsgResult TCliInteraction::MessageBox(const QString& text, const QString&, TMsgButtons buttons,
                                       TMsgIcon) {
    PrintLine(stderr, text);
    // Ok is answered Ok, YesNo is answered No, and any other set is answered Cancel. A question is
    // therefore never answered with agreement.
    return buttons == TMsgButtons::Ok      ? TMsgResult::Ok
           : buttons == TMsgButtons::YesNo ? TMsgResult::No
                                           : TMsgResult::Cancel;
}

std::optional<QString> TCliInteraction::AskPassword(const TPasswordRequest&) {
    // Records that the file asked for a password. An empty Password answers as a cancelled prompt.
    PasswordAsked = true;
    return Password;
}

int OpenPayerFileArgument(TFrmDataModule& dm, TCliInteraction& interaction, const QStringList& args,
                          const QString& usage) {
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--"))) {
        PrintLine(stderr, usage);
        return ExitBadInput;
    }
    // Made absolute against the working directory, so the payer file beside it is looked up in the
    // same folder.
    const QString payeeFile = QFileInfo(args[0]).absoluteFilePath();
    // The name is compared in upper case, so the case of the extension typed does not decide it.
    if (!payeeFile.toUpper().endsWith(kPayeeExtension)) {
        PrintLine(stderr, QStringLiteral("The selected file is not valid"));
        return ExitBadInput;
    }
    // Something that exists under the name but is no regular file is refused by the open, with
    // its reason.
    if (!QFileInfo::exists(payeeFile) || !QFileInfo::exists(PayerFileBeside(payeeFile))) {
        PrintLine(stderr, QStringLiteral("File not found"));
        return ExitBadInput;
    }
    // Set before the open so that the prompt raised during OpenPayerFile finds it.
    interaction.Password = OptionValue(args, QStringLiteral("--password"));
    if (dm.OpenPayerFile(payeeFile))
        return ExitOk;
    // A failed open that asked for a password counts as a password failure. A wrong password given
    // with --password returns ExitPassword without a line from here.
    if (interaction.PasswordAsked) {
        if (!interaction.Password) // a cancelled prompt says nothing by itself
            PrintLine(stderr, QStringLiteral("Incorrect Password"));
        return ExitPassword;
    }
    return ExitFailed;
}

bool EnsureGuiApplication(std::unique_ptr<QGuiApplication>& own, const char* command) {
    // An existing application is reused only if it is a GUI one.
    if (QCoreApplication::instance()) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return true;
        std::fprintf(stderr,
                     "pn1099-cli %s: needs a QGuiApplication; run it before a QCoreApplication "
                     "is created\n",
                     command);
        return false;
    }
    // Must be set before the application is constructed. A platform the user chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on the desktop session (no runtime folder, say) mean nothing to a command-line
    // user and would mix with the command's own messages; its errors still come through.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            PrintLine(stderr, text);
    });
    // Static because the application keeps argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "pn1099-cli";
    static char* argv[] = {name, nullptr};
    own = std::make_unique<QGuiApplication>(argc, argv);
    // Set before the command reads any settings.
    QCoreApplication::setOrganizationName(QStringLiteral("PN1099"));
    QCoreApplication::setApplicationName(QStringLiteral("2021"));
    return true;
}

} // namespace pn::cli
