#include "app/clisupport.h"

#include "common/apptexts.h"
#include "common/fileutils.h"

#include <QFileInfo>

using namespace pn;

void PrintLine(std::FILE* stream, const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stream, "%s\n", shown.toLocal8Bit().constData());
}

std::optional<QString> OptionValue(const QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    return args[at + 1];
}

TMsgResult TCliInteraction::MessageBox(const QString& text, const QString&, TMsgButtons buttons,
                                       TMsgIcon) {
    PrintLine(stderr, text);
    return buttons == TMsgButtons::Ok      ? TMsgResult::Ok
           : buttons == TMsgButtons::YesNo ? TMsgResult::No
                                           : TMsgResult::Cancel;
}

std::optional<QString> TCliInteraction::AskPassword(const TPasswordRequest&) {
    PasswordAsked = true;
    return Password;
}

TCliPayerFile::TCliPayerFile() {
    SetInteraction(&FInteraction);
    Dm.SetReadOnly(true);
}

TCliPayerFile::~TCliPayerFile() {
    try {
        if (Dm.PayerFileOpen)
            Dm.ClosePayerFile();
    } catch (...) {
        // Read-only: closing writes nothing that could fail.
    }
    SetInteraction(nullptr);
}

int TCliPayerFile::Open(const QString& path, const std::optional<QString>& password) {
    const QString payeeFile = QFileInfo(path).absoluteFilePath();
    if (!payeeFile.toUpper().endsWith(kPayeeExtension)) {
        PrintLine(stderr, QStringLiteral("The selected file is not valid"));
        return ExitBadInput;
    }
    if (!QFileInfo(payeeFile).isFile() ||
        !QFileInfo(ChangeFileExt(payeeFile, kPayerExtension)).isFile()) {
        PrintLine(stderr, QStringLiteral("File not found"));
        return ExitBadInput;
    }
    FInteraction.Password = password;
    if (Dm.OpenPayerFile(payeeFile))
        return ExitOk;
    if (FInteraction.PasswordAsked) {
        if (!FInteraction.Password) // a cancelled prompt says nothing by itself
            PrintLine(stderr, QStringLiteral("Incorrect Password"));
        return ExitPassword;
    }
    return ExitFailed;
}
