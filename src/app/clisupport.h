#pragma once

#include "common/interaction.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>

class QGuiApplication;
class TFrmDataModule;

// What the commands of pn1099-cli share: exit codes, output, options and opening a payer file.
namespace pn::cli {

enum TExitCode { ExitOk = 0, ExitFailed = 1, ExitBadInput = 2, ExitPassword = 3 };

// One line of text, a carriage return inside it starting a new line.
void PrintLine(std::FILE* stream, const QString& text);
// "1 page", "2 pages": the count of a command's closing line.
QString PagesText(int pages);
// The value after option `name` ("--password TEXT"), or nothing.
std::optional<QString> OptionValue(const QStringList& args, const QString& name);

// The interaction of a command: messages go to standard error, the password prompt is answered
// from Password (nothing: cancelled), every question gets its safe answer. Installed for its
// lifetime.
class TCliInteraction final : public TInteraction {
public:
    TCliInteraction() { SetInteraction(this); }
    ~TCliInteraction() override { SetInteraction(nullptr); }
    TCliInteraction(const TCliInteraction&) = delete;
    TCliInteraction& operator=(const TCliInteraction&) = delete;

    std::optional<QString> Password;
    bool PasswordAsked = false;

    TMsgResult MessageBox(const QString& text, const QString&, TMsgButtons buttons,
                          TMsgIcon) override;
    bool PickFolder(const QString&, QString&) override { return false; }
    std::optional<QString> AskPassword(const TPasswordRequest&) override;
};

// Opens the payer file named by the first argument (PATH.PE21, beside its .PR21) in `dm`, for
// reading only when `dm` is set so, answering the password prompt from the --password option.
// Returns ExitOk, or prints why not and returns ExitBadInput (no file named: `usage` is printed;
// a name that is not .PE21; either file missing), ExitPassword (the file has a password that was
// not given or is wrong) or ExitFailed (the files cannot be opened).
int OpenPayerFileArgument(TFrmDataModule& dm, TCliInteraction& interaction, const QStringList& args,
                          const QString& usage);

// Drawing text and writing PDF need the GUI side of Qt, never a display. Makes a
// QGuiApplication into own (offscreen unless a platform is set) unless one exists; false, with a
// message on stderr, when another kind of application exists already.
bool EnsureGuiApplication(std::unique_ptr<QGuiApplication>& own, const char* command);

} // namespace pn::cli
