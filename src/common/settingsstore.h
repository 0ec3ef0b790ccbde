#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

// The one accessor of the program's settings (organization "PN1099", application "2021": the INI
// file ~/.config/PN1099/2021.conf on Linux, HKCU\Software\PN1099\2021 on Windows). It alone knows
// the group and value names; nothing else in the program touches QSettings.
namespace pn {

class TSettingsStore {
public:
    TSettingsStore();
    // A store over the given INI file instead of the user's settings (tools and tests).
    explicit TSettingsStore(const QString& iniFileName);
    ~TSettingsStore();

    static constexpr int kRecentFileCount = 10;
    // Entries RecentFiles/0..9, missing ones empty; always ten entries.
    QStringList ReadRecentFiles() const;
    void WriteRecentFiles(const QStringList& files);

    QString ReadBackupPath() const;
    void WriteBackupPath(const QString& path);

    // The stored printer settings, group "Printer": strings Name, Paper, Bin and the integers
    // Orientation, Collate (0 or 1), Duplex and Copies. Values are handed over as stored; the
    // print setup decides what they mean.
    struct TStoredPrinter {
        QString Name;
        QString Paper;
        QString Bin;
        int Orientation = 0;
        int Collate = 0;
        int Duplex = 0;
        int Copies = 0;
    };
    // Nothing when the group does not exist; a missing or non-numeric value reads as 0 or "".
    std::optional<TStoredPrinter> ReadPrinter() const;
    // Writes all seven values (creating the group).
    void WritePrinter(const TStoredPrinter& printer);

    // Whether the "Offsets" group exists (holds at least one value).
    bool HasOffsets() const;
    // Alignment offsets in inches under "Offsets", each an 8-byte little-endian double
    // (names such as "F1099NECVO", "F1096HO"); 0 when missing or malformed.
    double ReadOffset(const QString& name) const;
    void WriteOffset(const QString& name, double inches);

    // The base address of the update server, "Update/Server"; the vendor's address when unset.
    static const QString kDefaultUpdateServer;
    QString ReadUpdateServer() const;
    void WriteUpdateServer(const QString& server);

    void Sync();

private:
    std::unique_ptr<QSettings> FSettings;
};

} // namespace pn
