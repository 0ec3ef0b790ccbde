#pragma once

#include <QByteArray>
#include <QString>

// The machine's memory figures shown by the about box, read from /proc/meminfo.
namespace pn {

struct TMemoryStatus {
    qint64 TotalKB = -1;     // MemTotal in KiB; -1 when unknown
    qint64 AvailableKB = -1; // MemAvailable (MemFree on kernels without it) in KiB; -1 unknown
    bool IsValid() const { return TotalKB > 0 && AvailableKB >= 0 && AvailableKB <= TotalKB; }
};

// Parses text in the form of /proc/meminfo ("MemTotal:  16318412 kB" lines).
TMemoryStatus ParseMemInfo(const QByteArray& text);
// Reads /proc/meminfo (or `path`); an unreadable file gives an invalid status.
TMemoryStatus ReadMemoryStatus(const QString& path = QStringLiteral("/proc/meminfo"));

// The total memory in KB with thousands separators: "16,318,412 KB".
QString FormatPhysMem(const TMemoryStatus& status);
// The share of memory in use, rounded to a whole percent: "42 %".
QString FormatMemoryLoad(const TMemoryStatus& status);

} // namespace pn
