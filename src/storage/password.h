#pragma once

#include "common/interaction.h"

#include <QString>

// File passwords are kept in the payer record in a scrambled form: a fixed substitution over the
// 62 letters and digits. Other characters are dropped. The scrambled form is part of the file
// format (prior-year files carry it unchanged), so it is not a secure hash.
QString ScramblePassword(const QString& plain);
QString UnscramblePassword(const QString& scrambled);

// The password prompt: Execute asks through the installed interaction and is true only when the
// typed text equals Password exactly.
class TPasswordDialog {
public:
    QString Caption; // the application title when empty
    QString Password;
    QString Prompt;
    pn::TCharCase PasswordCase = pn::TCharCase::Normal;

    bool Execute();
    // True when the last Execute ended without OK.
    bool Cancel() const { return FCancel; }

private:
    bool FCancel = false;
};
