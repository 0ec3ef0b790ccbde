#pragma once

#include <QString>
#include <span>

// The IRS instruction documents: PDF files shipped beside the program and opened in the user's
// PDF viewer from the Help menu and from the form screens' Help buttons.
namespace pn {

struct TInstructionDoc {
    const char* Item;    // menu item name ("MnuForm1099MISC")
    const char* Caption; // menu caption with its accelerator mark
    const char* File;    // bare file name ("i1099misc21.pdf")
};

// The six documents in menu order.
std::span<const TInstructionDoc> InstructionDocs();

// The Help menu's wording when a document is missing.
inline const QString kInstructionsMissing =
    QStringLiteral("The IRS Instructions cannot no be found");

// Looks for `fileName` where the program keeps its read-only files and opens it with the desktop's
// default handler. A missing file shows `missingMessage` with the error icon; a file that nothing
// could open says so. Never raises.
void OpenInstructionFile(const QString& fileName,
                         const QString& missingMessage = kInstructionsMissing);

} // namespace pn
