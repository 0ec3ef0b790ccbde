#pragma once

#include "common/interaction.h"
#include "storage/datamodule.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

// What the commands of pn1099-cli share: exit codes, output lines, options, and a payer file
// opened for reading only.

enum TExitCode { ExitOk = 0, ExitFailed = 1, ExitBadInput = 2, ExitPassword = 3 };

// One line on stream; line breaks of messages ("\r") become "\n".
void PrintLine(std::FILE* stream, const QString& text);
// The argument after `name`, if both are there.
std::optional<QString> OptionValue(const QStringList& args, const QString& name);

// Messages go to standard error; the password prompt is answered from --password.
class TCliInteraction final : public pn::TInteraction {
public:
    std::optional<QString> Password;
    bool PasswordAsked = false;

    pn::TMsgResult MessageBox(const QString& text, const QString& caption, pn::TMsgButtons buttons,
                              pn::TMsgIcon icon) override;
    bool PickFolder(const QString&, QString&) override { return false; }
    std::optional<QString> AskPassword(const pn::TPasswordRequest&) override;
};

// A payer file opened for reading only: nothing is created, locked, posted or written, so both
// files stay byte-for-byte as they were. The interaction is installed while the object lives;
// the file is closed when it goes.
class TCliPayerFile {
public:
    TCliPayerFile();
    ~TCliPayerFile();
    TCliPayerFile(const TCliPayerFile&) = delete;
    TCliPayerFile& operator=(const TCliPayerFile&) = delete;

    // Opens PATH.PE21. ExitOk, or after saying why on standard error: ExitBadInput (not a .PE21
    // name, a file of the pair missing), ExitPassword (wrong or missing password), ExitFailed.
    int Open(const QString& payeeFile, const std::optional<QString>& password);

    TFrmDataModule Dm;

private:
    TCliInteraction FInteraction;
};
