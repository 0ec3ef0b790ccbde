/*
 * Reads and writes the program's settings through one owned QSettings object, either the
 * platform's native per-user store or a named INI file. Each group uses fixed key names. The
 * readers turn missing or malformed values into empty strings, zeros or defaults instead of
 * failing. QSettings may hold writes back until Sync or until the store is destroyed.
 */
#include "common/settingsstore.h"

#include <QSettings>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace pn {

namespace {
const QString kRecentGroup = QStringLiteral("RecentFiles");
const QString kBackupPath = QStringLiteral("Backup/Path");
const QString kOffsetsGroup = QStringLiteral("Offsets");
const QString kPrinterGroup = QStringLiteral("Printer");
const QString kUpdateServer = QStringLiteral("Update/Server");
} // namespace

const QString TSettingsStore::kDefaultUpdateServer = QStringLiteral("https://www.pelliton.com");

TSettingsStore::TSettingsStore()
    : FSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("PN1099"), QStringLiteral("2021"))) {}

TSettingsStore::TSettingsStore(const QString& iniFileName)
    : FSettings(std::make_unique<QSettings>(iniFileName, QSettings::IniFormat)) {}

TSettingsStore::~TSettingsStore() = default;

QStringList TSettingsStore::ReadRecentFiles() const {
    QStringList files;
    // Exactly kRecentFileCount keys are read, so the caller always gets ten strings, with missing
    // keys as empty.
    for (int k = 0; k < kRecentFileCount; ++k)
        files << FSettings->value(kRecentGroup + QLatin1Char('/') + QString::number(k)).toString();
    return files;
}

void TSettingsStore::WriteRecentFiles(const QStringList& files) {
    // Every slot is written, with empty strings past the end of `files`, so entries left over from
    // a longer earlier list are overwritten.
    for (int k = 0; k < kRecentFileCount; ++k)
        FSettings->setValue(kRecentGroup + QLatin1Char('/') + QString::number(k),
                            k < files.size() ? files[k] : QString());
}

QString TSettingsStore::ReadBackupPath() const {
    return FSettings->value(kBackupPath).toString();
}

void TSettingsStore::WriteBackupPath(const QString& path) {
    FSettings->setValue(kBackupPath, path);
}

QString TSettingsStore::ReadUpdateServer() const {
    // A blank or whitespace-only value counts as unset and yields the default address.
    const QString server = FSettings->value(kUpdateServer).toString().trimmed();
    return server.isEmpty() ? kDefaultUpdateServer : server;
}

void TSettingsStore::WriteUpdateServer(const QString& server) {
    FSettings->setValue(kUpdateServer, server);
}

std::optional<TSettingsStore::TStoredPrinter> TSettingsStore::ReadPrinter() const {
    // Existence is judged by the group alone, so a group holding only some keys still yields a
    // printer, with the other fields empty or 0.
    if (!FSettings->childGroups().contains(kPrinterGroup))
        return std::nullopt;
    const auto key = [](const char* name) {
        return kPrinterGroup + QLatin1Char('/') + QLatin1String(name);
    };
    const auto whole = [this, &key](const char* name) {
        bool ok = false;
        const int value = FSettings->value(key(name)).toInt(&ok);
        // A value that does not convert to an int reads as 0.
        return ok ? value : 0;
    };
    TStoredPrinter printer;
    printer.Name = FSettings->value(key("Name")).toString();
    printer.Paper = FSettings->value(key("Paper")).toString();
    printer.Bin = FSettings->value(key("Bin")).toString();
    printer.Orientation = whole("Orientation");
    printer.Collate = whole("Collate");
    printer.Duplex = whole("Duplex");
    printer.Copies = whole("Copies");
    return printer;
}

void TSettingsStore::WritePrinter(const TStoredPrinter& printer) {
    // beginGroup and endGroup must be paired. The plain names below are stored as Printer/Name and
    // so on, the same keys that ReadPrinter builds in full.
    FSettings->beginGroup(kPrinterGroup);
    FSettings->setValue(QStringLiteral("Name"), printer.Name);
    FSettings->setValue(QStringLiteral("Paper"), printer.Paper);
    FSettings->setValue(QStringLiteral("Bin"), printer.Bin);
    FSettings->setValue(QStringLiteral("Orientation"), printer.Orientation);
    FSettings->setValue(QStringLiteral("Collate"), printer.Collate);
    FSettings->setValue(QStringLiteral("Duplex"), printer.Duplex);
    FSettings->setValue(QStringLiteral("Copies"), printer.Copies);
    FSettings->endGroup();
}

bool TSettingsStore::HasOffsets() const {
    return FSettings->childGroups().contains(kOffsetsGroup);
}

double TSettingsStore::ReadOffset(const QString& name) const {
    const QByteArray bytes =
        FSettings->value(kOffsetsGroup + QLatin1Char('/') + name).toByteArray();
    // Anything other than exactly eight bytes, including a missing key, reads as 0.
    if (bytes.size() != 8)
        return 0.0;
    // Decoding from little-endian gives the same value from the stored bytes on any host. memcpy
    // moves the bits into the double without going through a pointer cast.
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
    double value;
    std::memcpy(&value, &bits, 8);
    // A non-finite result also reads as 0.
    return std::isfinite(value) ? value : 0.0;
}

void TSettingsStore::WriteOffset(const QString& name, double inches) {
    quint64 bits;
    std::memcpy(&bits, &inches, 8);
    // No initial fill is needed, because qToLittleEndian overwrites all eight bytes.
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(bits, bytes.data());
    FSettings->setValue(kOffsetsGroup + QLatin1Char('/') + name, bytes);
}

void TSettingsStore::Sync() {
    FSettings->sync();
}

} // namespace pn
