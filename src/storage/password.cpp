/*
 * Converts passwords to and from their stored form by looking each character up in two parallel
 * tables, and asks for a password through the installed interaction, comparing the typed text with
 * the expected one.
 */
#include "storage/password.h"

#include "common/apptexts.h"

namespace {

// The two tables: entry j of the cipher table stands for entry j of the plain table.
constexpr char16_t kPlainTable[] =
    u"gaBfzURQ78eiEXPcVHhbxJYCqmnsNGj4IdWOwlFyTL6rD5pMukK31A90t2oSvZ";
constexpr char16_t kCipherTable[] =
    u"KEPMIwsnuxT4zFOCclt3yYHvd1VUhJqWgDmfX2e8R9N5LBQar0SA6iG7kbZojp";
// Each table holds 62 characters plus the terminating zero, which keeps the 62-entry loop in
// Substitute inside both tables.
static_assert(sizeof kPlainTable / sizeof(char16_t) == 63);
static_assert(sizeof kCipherTable / sizeof(char16_t) == 63);

// A character found in none of the 62 positions adds nothing, so the result can be shorter than
// the input.
QString Substitute(const QString& text, const char16_t* from, const char16_t* to) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        for (int j = 0; j < 62; ++j)
            if (c.unicode() == from[j]) {
                result.append(QChar(to[j]));
                break;
            }
    return result;
}

} // namespace

QString ScramblePassword(const QString& plain) {
    return Substitute(plain, kPlainTable, kCipherTable);
}

QString UnscramblePassword(const QString& scrambled) {
    return Substitute(scrambled, kCipherTable, kPlainTable);
}

bool TPasswordDialog::Execute() {
    pn::TPasswordRequest request;
    request.Caption = Caption.isEmpty() ? pn::kAppTitle : Caption;
    request.Prompt = Prompt;
    request.PasswordCase = PasswordCase;
    // Reset before asking, so Cancel reports only on this call.
    FCancel = false;
    const std::optional<QString> typed = pn::Interaction().AskPassword(request);
    if (!typed) {
        FCancel = true;
        return false;
    }
    return *typed == Password;
}
