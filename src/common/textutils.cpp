/*
 * Free helpers over QString, all without shared state: 1-based cuts that return an empty string on
 * out-of-range input instead of failing, filtering through a 256-bit character set, trimming and
 * testing of blanks (codes 0 to 32), and ASCII-only case changes and comparison. KeepChars relies
 * on InCharSet and IndexOfTextIn on SameTextAscii.
 */
#include "common/textutils.h"

namespace pn {

TCharSet MakeCharSet(std::string_view chars) {
    TCharSet set;
    for (unsigned char c : chars)
        set.set(c);
    return set;
}

// Both bounds are read as unsigned bytes, so CharRange('\x80', '\xFF') covers 128 to 255. The
// counter is an int so that a last of 255 ends the loop instead of wrapping. A first above last
// gives an empty set.
TCharSet CharRange(char first, char last) {
    TCharSet set;
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c)
        set.set(c);
    return set;
}

QString TextLeft(const QString& text, int count) {
    return count <= 0 ? QString() : text.left(count);
}

QString TextRight(const QString& text, int count) {
    return count <= 0 ? QString() : text.right(count);
}

// A start below 1 uses up part of count: TextMid("abcdef", -1, 4) drops the two positions before 1
// and returns "ab". A start past the end, or a count used up that way, gives an empty string.
QString TextMid(const QString& text, int start, int count) {
    if (count <= 0 || start > text.size())
        return QString();
    if (start < 1) {
        count -= 1 - start;
        start = 1;
        if (count <= 0)
            return QString();
    }
    return text.mid(start - 1, count);
}

QString TextBefore(const QString& text, QChar c) {
    const qsizetype at = text.indexOf(c);
    // Empty both when c is missing and when it is the first character.
    return at < 0 ? QString() : text.left(at);
}

QString KeepChars(const QString& text, const TCharSet& allowed) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (InCharSet(allowed, c))
            result.append(c);
    return result;
}

// Only space and the control characters below it count; other white space, such as the no-break
// space (160), does not.
static bool IsBlankChar(QChar c) {
    return c.unicode() <= 32;
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlankChar(text[first]))
        ++first;
    while (last > first && IsBlankChar(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// True for an empty string as well.
bool IsBlankText(const QString& text) {
    for (QChar c : text)
        if (!IsBlankChar(c))
            return false;
    return true;
}

QString TildesToLineBreaks(const QString& text) {
    QString result = text;
    // Each tilde becomes one carriage return, not a CR LF pair.
    result.replace(QLatin1Char('~'), QLatin1Char('\r'));
    return result;
}

QString DoubleAmpersands(const QString& text) {
    QString result = text;
    // In Qt captions a single & marks a shortcut letter, while a doubled one shows as a plain &.
    result.replace(QLatin1Char('&'), QLatin1String("&&"));
    return result;
}

QString UpperAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

QString LowerAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    return result;
}

// Only A to Z are folded, by adding 32, so "É" and "é" stay different. Texts of different length
// never match.
bool SameTextAscii(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

int IndexOfTextIn(const QString& text, const QStringList& list) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (SameTextAscii(text, list[i]))
            return int(i) + 1;
    return 0;
}

} // namespace pn
