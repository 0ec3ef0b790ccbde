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
} // namespace

TSettingsStore::TSettingsStore()
    : FSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("PN1099"), QStringLiteral("2021"))) {}

TSettingsStore::~TSettingsStore() = default;

QStringList TSettingsStore::ReadRecentFiles() const {
    QStringList files;
    for (int k = 0; k < kRecentFileCount; ++k)
        files << FSettings->value(kRecentGroup + QLatin1Char('/') + QString::number(k)).toString();
    return files;
}

void TSettingsStore::WriteRecentFiles(const QStringList& files) {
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

double TSettingsStore::ReadOffset(const QString& name) const {
    const QByteArray bytes =
        FSettings->value(kOffsetsGroup + QLatin1Char('/') + name).toByteArray();
    if (bytes.size() != 8)
        return 0.0;
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
    double value;
    std::memcpy(&value, &bits, 8);
    return std::isfinite(value) ? value : 0.0;
}

void TSettingsStore::WriteOffset(const QString& name, double inches) {
    quint64 bits;
    std::memcpy(&bits, &inches, 8);
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(bits, bytes.data());
    FSettings->setValue(kOffsetsGroup + QLatin1Char('/') + name, bytes);
}

void TSettingsStore::Sync() {
    FSettings->sync();
}

} // namespace pn
