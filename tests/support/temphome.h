#pragma once

#include <QDir>
#include <QString>
#include <QtGlobal>

namespace PnTest {

// Points the user's folders at `home` (a test's temporary folder): settings land in
// home/.config/PN1099/2021.conf, work files in home/.local/share, the data folder in
// home/Documents/PN1099/2021/Data.
inline void UseHome(const QString& home) {
    const QDir dir(home);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral(".local/share")).toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
}

} // namespace PnTest
