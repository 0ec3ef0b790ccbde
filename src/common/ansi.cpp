/*
 * Converts between QString and single-byte text. Bytes 0x80..0x9F map through the table of code
 * points, and every other byte maps to the code point of the same value. The reverse looks each
 * character up the same way and writes '?' for anything the mapping cannot hold.
 */
#include "common/ansi.h"

#include <array>

namespace pn {

namespace {

// Code points of bytes 0x80..0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ByteToUnicode(unsigned char b) {
    // For example, byte 0xE9 gives U+00E9, and byte 0x80 gives the table's first entry.
    return b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b);
}

} // namespace

QString AnsiToString(const char* bytes, qsizetype length) {
    // One character per byte, so the size is known up front.
    QString result(length, Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(ByteToUnicode(static_cast<unsigned char>(bytes[i])));
    return result;
}

char CharToAnsi(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    // Searches the 32-entry table from the start; a character found at index i becomes byte 0x80 +
    // i.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray StringToAnsi(const QString& text) {
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one character to the user: one "?".
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // After a skipped high surrogate this is the low one, which maps to '?'.
        result.append(CharToAnsi(text[i]));
    }
    return result;
}

} // namespace pn
