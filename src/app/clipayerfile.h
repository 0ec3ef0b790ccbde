#pragma once

#include "storage/datamodule.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>

// What the commands of pn1099-cli share: exit codes, output lines, options, and a payer file
// opened read-only.
namespace pn::cli {

enum TExitCode { ExitOk = 0, ExitFailed = 1, ExitBadInput = 2, ExitPassword = 3 };

// Writes one line (carriage returns of message texts become line breaks).
void PrintLine(std::FILE* stream, const QString& text);
// The value that follows `name` in args, if any.
std::optional<QString> OptionValue(const QStringList& args, const QString& name);

// A payer file opened read-only for one command: messages go to standard error and the password
// prompt is answered from the given password. Nothing is created, locked or written, so both
// files stay byte for byte as they were. Closed when the object goes.
class TPayerFile {
public:
    TPayerFile();
    ~TPayerFile();
    TPayerFile(const TPayerFile&) = delete;
    TPayerFile& operator=(const TPayerFile&) = delete;

    // Opens PATH.PE21 and the PATH.PR21 beside it. Returns ExitOk, or the exit code after
    // telling why not on standard error: ExitBadInput for a name that is not a .PE21 or a
    // missing file, ExitPassword for a wrong or missing password, ExitFailed otherwise.
    int Open(const QString& path, const std::optional<QString>& password);

    TFrmDataModule Dm;

private:
    class TConsole;
    std::unique_ptr<TConsole> FConsole;
};

} // namespace pn::cli
