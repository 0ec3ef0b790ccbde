#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

// The one accessor of the program's settings (organization "PN1099", application "2021": the INI
// file ~/.config/PN1099/2021.conf on Linux, HKCU\Software\PN1099\2021 on Windows). It alone knows
// the group and value names; nothing else in the program touches QSettings.
namespace pn {

class TSettingsStore {
public:
    TSettingsStore();
    ~TSettingsStore();

    static constexpr int kRecentFileCount = 10;
    // Entries RecentFiles/0..9, missing ones empty; always ten entries.
    QStringList ReadRecentFiles() const;
    void WriteRecentFiles(const QStringList& files);

    QString ReadBackupPath() const;
    void WriteBackupPath(const QString& path);

    // Alignment offsets in inches under "Offsets", each an 8-byte little-endian double
    // (names such as "F1099NECVO", "F1096HO"); 0 when missing or malformed.
    double ReadOffset(const QString& name) const;
    void WriteOffset(const QString& name, double inches);

    void Sync();

private:
    std::unique_ptr<QSettings> FSettings;
};

} // namespace pn
