#pragma once

#include <QString>
#include <QStringList>
#include <bitset>
#include <string_view>

// Text helpers. Character positions count from 1. A "blank" is a space or any control character.
namespace pn {

// A set of character codes 0..255; characters above 255 are never members.
using TCharSet = std::bitset<256>;
TCharSet MakeCharSet(std::string_view chars);
TCharSet CharRange(char first, char last);
inline bool InCharSet(const TCharSet& set, QChar c) {
    return c.unicode() < 256 && set.test(c.unicode());
}

QString TextLeft(const QString& text, int count);
QString TextRight(const QString& text, int count);
QString TextMid(const QString& text, int start, int count);
QString TextBefore(const QString& text, QChar c);
QString KeepChars(const QString& text, const TCharSet& allowed);
QString TrimBlanks(const QString& text);
bool IsBlankText(const QString& text);
QString TildesToLineBreaks(const QString& text);
QString DoubleAmpersands(const QString& text);
// Position (from 1) of the first entry equal to text ignoring ASCII letter case; 0 when none is.
int IndexOfTextIn(const QString& text, const QStringList& list);
bool SameTextAscii(const QString& a, const QString& b);
// ASCII-only case changes: the letters a to z in capitals (or A to Z in small letters); every
// other character as it is (the forms print names in capitals without touching accented letters).
QString UpperAscii(const QString& text);
QString LowerAscii(const QString& text);

} // namespace pn
