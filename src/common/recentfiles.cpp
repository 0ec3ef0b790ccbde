/*
 * Keeps the ten-entry most-recently-used list, padded with empty strings so its size never
 * changes.
 */
#include "common/recentfiles.h"

namespace pn {

TRecentFiles::TRecentFiles() {
    Assign({});
}

void TRecentFiles::Assign(const QStringList& files) {
    FFiles = files.mid(0, kCount);
    while (FFiles.size() < kCount)
        FFiles << QString();
}

void TRecentFiles::AddRecentFile(const QString& fileName) {
    QStringList rest;
    for (const QString& entry : FFiles)
        if (entry != fileName)
            rest << entry;
    // Example: adding c to [a, b, c, ...] gives [c, a, b, ...].
    rest = rest.mid(0, kCount - 1);
    while (rest.size() < kCount - 1)
        rest << QString();
    rest.prepend(fileName);
    FFiles = rest;
}

} // namespace pn
