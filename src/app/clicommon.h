#pragma once

#include "common/interaction.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>

class QGuiApplication;
class TFrmDataModule;

// What the commands of pn1099-cli share: exit codes, output, options, the non-interactive
// answers to the core's questions, and opening a payer file for reading.
namespace pn::cli {

enum TExitCode { ExitOk = 0, ExitFailed = 1, ExitBadInput = 2, ExitPassword = 3 };

// One line to stdout or stderr ("\r" line breaks of the core's messages become "\n").
void PrintLine(std::FILE* stream, const QString& text);
// The value after option name ("--out FILE"), if given.
std::optional<QString> OptionValue(const QStringList& args, const QString& name);

// The core's questions while a command runs: messages go to standard error; the password prompt
// is answered from Password (--password). Installed for its lifetime.
class TCliInteraction final : public TInteraction {
public:
    TCliInteraction();
    ~TCliInteraction() override;
    TCliInteraction(const TCliInteraction&) = delete;
    TCliInteraction& operator=(const TCliInteraction&) = delete;

    std::optional<QString> Password;
    bool PasswordAsked = false;

    TMsgResult MessageBox(const QString& text, const QString& caption, TMsgButtons buttons,
                          TMsgIcon icon) override;
    bool PickFolder(const QString&, QString&) override { return false; }
    std::optional<QString> AskPassword(const TPasswordRequest&) override;
};

// Opens the payer file named by args[0] (a .PE21 name) for reading only, the password taken from
// "--password TEXT". Returns ExitOk with the pair open in dm, or prints why not and returns
// ExitBadInput (no name: usage; not a .PE21 name; a file of the pair missing), ExitPassword
// (wrong or missing password) or ExitFailed.
int OpenPayerFileReadOnly(TFrmDataModule& dm, TCliInteraction& interaction, const QStringList& args,
                          const QString& usage);

// Drawing text and writing PDF need the GUI side of Qt, never a display. Makes a
// QGuiApplication into own (offscreen unless a platform is set) unless one exists; false, with a
// message on stderr, when another kind of application exists already.
bool EnsureGuiApplication(std::unique_ptr<QGuiApplication>& own, const char* command);

} // namespace pn::cli
