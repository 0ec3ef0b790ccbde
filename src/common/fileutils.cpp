#include "common/fileutils.h"

#include "common/apptexts.h"
#include "common/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pn {

namespace {
bool gCopyFailed = false;

QString SystemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

QStringList MatchingFiles(const QString& pattern) {
    const QFileInfo info(pattern);
    QDir dir(info.path());
    const QString mask = pattern.endsWith(QLatin1Char('/')) ? QStringLiteral("*") : info.fileName();
    if (!dir.exists())
        return {};
    dir.setNameFilters({mask});
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name);
    return dir.entryList();
}

int CountMatchingFiles(const QString& pattern) {
    return int(MatchingFiles(pattern).size());
}

QString WithTrailingBackslash(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QLatin1Char('/');
}

QString ChangeFileExt(const QString& fileName, const QString& extension) {
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return fileName + extension;
    return fileName.left(dot) + extension;
}

QString PayerFileBeside(const QString& payeeFileName) {
    const QString standard = ChangeFileExt(payeeFileName, kPayerExtension);
    const QString stem = standard.chopped(kPayerExtension.size());
    const QFileInfo info(standard);
    const QString base = info.fileName().chopped(kPayerExtension.size());
    // ".PR21" spelt with the letter case of the payee file's own extension: "acme.pe21" pairs
    // with "acme.pr21", "acme.Pe21" with "acme.Pr21".
    const QString payeeExtension = QFileInfo(payeeFileName).suffix();
    QString likePayee = kPayerExtension;
    for (qsizetype i = 1; i < likePayee.size() && i - 1 < payeeExtension.size(); ++i)
        if (payeeExtension[i - 1].isLower())
            likePayee[i] = likePayee[i].toLower();

    QString found;
    for (const QString& name : info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString extension = name.mid(base.size());
        if (!name.startsWith(base) || extension.compare(kPayerExtension, Qt::CaseInsensitive) != 0)
            continue;
        if (extension == likePayee)
            return stem + extension;
        if (found.isEmpty() || extension == kPayerExtension)
            found = extension;
    }
    return stem + (found.isEmpty() ? kPayerExtension : found);
}

bool CopyFailed() {
    return gCopyFailed;
}

static void RaiseCopyError(const QString& reason) {
    gCopyFailed = true;
    throw ECopyFileException(
        QStringLiteral("The following error occured during the copy file process:\r") + reason);
}

void CopyFileOrRaise(const QString& source, const QString& target, bool failIfExists) {
    gCopyFailed = false;
    if (!QFileInfo::exists(source))
        RaiseCopyError(QStringLiteral("The system cannot find the file specified: %1").arg(source));
    if (failIfExists && QFileInfo::exists(target))
        RaiseCopyError(QStringLiteral("The file exists: %1").arg(target));
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    QFile in(source);
    QFile out(partial);
    if (!in.open(QIODevice::ReadOnly))
        RaiseCopyError(in.errorString() + QStringLiteral(": ") + source);
    if (!out.open(QIODevice::WriteOnly))
        RaiseCopyError(out.errorString() + QStringLiteral(": ") + target);
    char buffer[1 << 16];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        if (got < 0) {
            out.close();
            QFile::remove(partial);
            RaiseCopyError(in.errorString() + QStringLiteral(": ") + source);
        }
        if (got == 0)
            break;
        if (out.write(buffer, got) != got) {
            const QString reason = out.errorString();
            out.close();
            QFile::remove(partial);
            RaiseCopyError(reason + QStringLiteral(": ") + target);
        }
    }
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        const QString reason = out.errorString();
        out.close();
        QFile::remove(partial);
        RaiseCopyError(reason + QStringLiteral(": ") + target);
    }
    out.close();
    out.setPermissions(in.permissions());
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        QFile::remove(partial);
        RaiseCopyError(SystemErrorText(error) + QStringLiteral(": ") + target);
    }
}

void MoveFileReplacing(const QString& source, const QString& target) {
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) == 0)
        return;
    if (errno != EXDEV)
        throw EFileError(QStringLiteral("Unable to move %1 to %2: %3")
                             .arg(source, target, SystemErrorText(errno)));
    try {
        CopyFileOrRaise(source, target, false);
    } catch (const ECopyFileException& e) {
        throw EFileError(e.Message());
    }
    QFile::remove(source);
}

QString SafeFileName(const QString& text, int maxLength) {
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString name;
    name.reserve(text.size());
    for (QChar c : text)
        name +=
            c.unicode() < 32 || c.unicode() == 127 || refused.contains(c) ? QLatin1Char('_') : c;
    const auto trim = [](QString& s) {
        const auto blankOrDot = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
        while (!s.isEmpty() && blankOrDot(s.front()))
            s.remove(0, 1);
        while (!s.isEmpty() && blankOrDot(s.back()))
            s.chop(1);
    };
    trim(name);
    name.truncate(std::max(maxLength, 0));
    trim(name); // a cut may end on a blank or a dot
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(name).hasMatch()) {
        name.prepend(QLatin1Char('_'));
        name.truncate(std::max(maxLength, 0));
    }
    return name;
}

static QString YearDataFolder(const char* year) {
    return WithTrailingBackslash(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
        QStringLiteral("/PN1099/") + QLatin1String(year) + QStringLiteral("/Data"));
}

QString DataFolder() {
    return YearDataFolder("2021");
}

QString PriorYearDataFolder() {
    return YearDataFolder("2020");
}

QString ProgramFolder() {
    if (QCoreApplication::instance())
        return WithTrailingBackslash(QCoreApplication::applicationDirPath());
    return WithTrailingBackslash(QDir::currentPath());
}

QStringList ReadOnlyFileFolders() {
    const QString program = ProgramFolder();
    // <prefix>/bin/../share/pn1099
    return {program,
            WithTrailingBackslash(QDir::cleanPath(program + QStringLiteral("../share/pn1099")))};
}

QString FindProgramFile(const QString& name) {
    for (const QString& folder : ReadOnlyFileFolders()) {
        const QFileInfo info(folder + name);
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return {};
}

QString WorkFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/PN1099/2021");
    ForceFolder(folder);
    return WithTrailingBackslash(folder);
}

void ForceFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw EFileError(QStringLiteral("Unable to create the folder %1").arg(folder));
}

void RequireFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        throw EFileError(QStringLiteral("The folder \"%1\" does not exist")
                             .arg(QDir::toNativeSeparators(folder)));
}

TPartialFile::TPartialFile(const QString& target) : FTarget(target) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100 && FName.isEmpty(); ++attempt) {
        const QString name = info.dir().filePath(
            QStringLiteral(".%1-%2.%3")
                .arg(info.completeBaseName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                .arg(info.suffix()));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            FName = name;
        else if (!QFileInfo::exists(name)) // not a clash of names: the folder refuses
            throw EFileError(QStringLiteral("Cannot write \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(target), file.errorString()));
    }
    if (FName.isEmpty())
        throw EFileError(
            QStringLiteral("Cannot write \"%1\"").arg(QDir::toNativeSeparators(target)));
}

TPartialFile::~TPartialFile() {
    if (!FName.isEmpty())
        QFile::remove(FName);
}

void TPartialFile::Commit(bool replace) {
    if (replace) {
        MoveFileReplacing(FName, FTarget);
    } else if (!QFile::rename(FName, FTarget)) {
        const QString shown = QDir::toNativeSeparators(FTarget);
        throw EFileError(QFileInfo::exists(FTarget)
                             ? QStringLiteral("The file \"%1\" already exists").arg(shown)
                             : QStringLiteral("Cannot write \"%1\"").arg(shown));
    }
    FName.clear();
}

} // namespace pn
