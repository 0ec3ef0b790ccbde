/*
 * Format checks for SSNs, EINs, phone numbers, ZIP codes and bank routing numbers. Most of them
 * rest on MatchesPattern, which compares the text position by position, counting from 1, against a
 * pattern in which '9' stands for any digit.
 */
#include "common/idchecks.h"

#include "common/numbers.h"
#include "common/textutils.h"

namespace pn {

namespace {

bool IsDigitAt(const QString& text, int pos) {
    // Positions count from 1; a position outside the text is never a digit.
    if (pos < 1 || pos > text.size())
        return false;
    const QChar c = text[pos - 1];
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsCharAt(const QString& text, int pos, char expected) {
    return pos >= 1 && pos <= text.size() && text[pos - 1] == QLatin1Char(expected);
}

// `pattern` uses '9' for a digit and any other character for itself.
bool MatchesPattern(const QString& text, const char* pattern) {
    const QString pat = QString::fromLatin1(pattern);
    // The trimmed length must equal the pattern's; each position is then checked on the text as
    // given. For example, "12-3456789" passes "99-9999999".
    if (TrimBlanks(text).size() != pat.size())
        return false;
    for (int i = 1; i <= pat.size(); ++i) {
        const char p = pat[i - 1].toLatin1();
        if (p == '9' ? !IsDigitAt(text, i) : !IsCharAt(text, i, p))
            return false;
    }
    return true;
}

} // namespace

bool IsValidSSN(const QString& text) {
    // Also refuses any SSN that begins with 9.
    if (!MatchesPattern(text, "999-99-9999") || IsCharAt(text, 1, '9'))
        return false;
    const QString area = text.left(3);
    // Refuses area 666 or 000, group 00, serial 0000 and the sample 123-45-6789.
    return area != QLatin1String("666") && area != QLatin1String("000") &&
           text.mid(4, 2) != QLatin1String("00") && text.mid(7, 4) != QLatin1String("0000") &&
           text != QLatin1String("123-45-6789");
}

bool IsValidEIN(const QString& text) {
    if (!MatchesPattern(text, "99-9999999"))
        return false;
    static const QStringList refused = {
        QStringLiteral("00"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
        QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("28"),
        QStringLiteral("29"), QStringLiteral("49"), QStringLiteral("69"), QStringLiteral("70"),
        QStringLiteral("78"), QStringLiteral("79"), QStringLiteral("89")};
    // The first two digits are looked up among the refused prefixes with IndexOfTextIn; the EIN
    // passes only when that lookup gives 0.
    return IndexOfTextIn(text.left(2), refused) == 0;
}

bool IsValidPhone(const QString& text) {
    return MatchesPattern(text, "999-999-9999");
}

bool IsValidZip(const QString& text) {
    return MatchesPattern(text, "99999") || MatchesPattern(text, "99999-9999");
}

bool IsZipPlus4(const QString& text) {
    return MatchesPattern(text, "99999-9999");
}

bool IsValidRoutingNumber(const QString& text) {
    // The second test makes the positions read below exist in the text.
    if (TrimBlanks(text).size() != 9 || text.size() < 9)
        return false;
    static const int weights[] = {3, 7, 1, 3, 7, 1, 3, 7};
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        int digit = 0;
        try {
            // A character that is not a whole number counts as 0.
            digit = TextToWhole(text.mid(i, 1));
        } catch (...) {
            digit = 0;
        }
        sum += digit * weights[i];
    }
    // For "011000015": 0·3+1·7+1·1+0+0+0+0+1·7 = 15, so the check digit is 10-5 = 5, which matches
    // the ninth character. A sum ending in 0 gives check digit 0.
    int check = 10 - sum % 10;
    if (check == 10)
        check = 0;
    // A routing number beginning with 5 is refused even when its check digit matches.
    return text.mid(8, 1) == QString::number(check) && text[0] != QLatin1Char('5');
}

QString MaskSSN(const QString& text) {
    // An invalid SSN yields an empty text, so no part of it is shown.
    return IsValidSSN(text) ? QStringLiteral("***-**-") + TextRight(text, 4) : QString();
}

} // namespace pn
