/*
 * Holds the table of instruction documents shown in the Help menu and opens one of them by name.
 * The file is looked up among the program's files and then passed to the desktop's default
 * handler.
 */
#include "common/instructions.h"

#include "common/apptexts.h"
#include "common/fileutils.h"
#include "common/interaction.h"

namespace pn {

namespace {
constexpr TInstructionDoc kDocs[] = {
    {"MnuForm1098", "Form 109&8", "i1098_21.pdf"},
    {"MnuForm1099DIV", "Form 1099-&DIV", "i1099div21.pdf"},
    {"MnuForm1099INT", "Form 1099-&INT", "i1099int21.pdf"},
    {"MnuForm1099MISC", "Form 1099-&MISC/NEC", "i1099misc21.pdf"},
    {"MnuForm1099R", "Form 1099-&R", "i1099r21.pdf"},
    {"MnuForm1099S", "Form 1099-&S", "i1099s21.pdf"},
};
} // namespace

std::span<const TInstructionDoc> InstructionDocs() {
    return kDocs;
}

void OpenInstructionFile(const QString& fileName, const QString& missingMessage) {
    const QString path = FindProgramFile(fileName);
    // An empty path counts as not found, and only in that case is the caller's message shown.
    if (path.isEmpty()) {
        ShowMessageBox(missingMessage, kAppTitle, TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    OpenDocument(path);
}

} // namespace pn
