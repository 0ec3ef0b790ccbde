#pragma once

#include <QByteArray>
#include <QString>

// Conversion between QString and the Windows-1252 single-byte texts of the record files.
// Characters that Windows-1252 cannot hold become "?". The five byte values that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number, so
// every byte survives a round trip.
namespace pn {

QString AnsiToString(const char* bytes, qsizetype length);
inline QString AnsiToString(const QByteArray& bytes) {
    return AnsiToString(bytes.constData(), bytes.size());
}
QByteArray StringToAnsi(const QString& text);
char CharToAnsi(QChar c);

} // namespace pn
