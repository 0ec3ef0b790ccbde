/*
 * Reads the kernel's memory table and turns it into the two strings shown by the about box. Field
 * picks one named value out of a line. ParseMemInfo collects MemTotal and MemAvailable, falling
 * back to MemFree, into a TMemoryStatus. The Format functions print that status, giving "Unknown"
 * when the figures are missing.
 */
#include "app/memorystatus.h"

#include "common/numbers.h"

#include <QFile>
#include <QList>
#include <charconv>

namespace pn {

namespace {

// The number of a "Name:   1234 kB" line, or -1.
qint64 Field(const QByteArray& line, QByteArrayView name) {
    // The colon check rejects names that merely start the same way, so "MemFree" does not match a
    // "MemFreeX:" line.
    if (!line.startsWith(name) || line.size() <= name.size() || line[name.size()] != ':')
        return -1;
    const QByteArray rest = line.mid(name.size() + 1).trimmed();
    qint64 value = -1;
    const char* first = rest.constData();
    const char* last = first + rest.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first || value < 0)
        return -1;
    const QByteArray unit = QByteArray(end, last - end).trimmed();
    // Traced: "MemTotal:  16318412 kB" leaves rest "16318412 kB", from_chars reads 16318412, and
    // the unit "kB" is accepted. Any other unit, such as "MB", gives -1.
    return unit.isEmpty() || unit == "kB" ? value : -1;
}

const QString kUnknown = QStringLiteral("Unknown");

} // namespace

TMemoryStatus ParseMemInfo(const QByteArray& text) {
    TMemoryStatus status;
    qint64 free = -1;
    for (const QByteArray& line : text.split('\n')) {
        if (const qint64 v = Field(line, "MemTotal"); v >= 0)
            status.TotalKB = v;
        else if (const qint64 a = Field(line, "MemAvailable"); a >= 0)
            status.AvailableKB = a;
        else if (const qint64 f = Field(line, "MemFree"); f >= 0)
            free = f;
    }
    // Without a MemAvailable line, MemFree stands in. If both are missing, AvailableKB stays -1
    // and the status is invalid.
    if (status.AvailableKB < 0)
        status.AvailableKB = free;
    return status;
}

TMemoryStatus ReadMemoryStatus(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMemInfo(file.read(64 * 1024));
}

QString FormatPhysMem(const TMemoryStatus& status) {
    if (status.TotalKB <= 0)
        return kUnknown;
    return FormatAmount(double(status.TotalKB), 0) + QStringLiteral(" KB");
}

QString FormatMemoryLoad(const TMemoryStatus& status) {
    if (!status.IsValid())
        return kUnknown;
    const qint64 used = status.TotalKB - status.AvailableKB;
    // Rounds to the nearest percent: total 1000 and available 575 give used 425, and (42500 + 500)
    // / 1000 = 43.
    const qint64 percent = (used * 100 + status.TotalKB / 2) / status.TotalKB;
    return QString::fromLatin1(QByteArray::number(percent)) + QStringLiteral(" %");
}

} // namespace pn
