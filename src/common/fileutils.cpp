/*
 * Provides path helpers, the pairing of a payee file with its payer file, raw reads that refuse
 * non-regular files, and the folder locations of the program. Whole-file replacement runs through
 * TReplaceFiles: Add or AddCopyOf opens a hidden temporary beside each target, Write and WriteAt
 * fill it by the returned index, and Commit renames all temporaries over their targets or rolls
 * back. The copy functions build on that class, reword its file errors, and record the outcome in
 * a flag that CopyFailed reports. TFileLock marks a payee file as open with flock, and
 * CopyPairOrRaise checks that lock before it copies.
 */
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
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pn {

namespace {
// Reset at the start of each copy call and set only by RaiseCopyError, just before it throws.
bool gCopyFailed = false;
} // namespace

QStringList MatchingFiles(const QString& pattern) {
    const QFileInfo info(pattern);
    QDir dir(info.path());
    // A pattern ending in "/" lists the whole folder; otherwise its last part is the name filter.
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
    // Accepts either separator as already present, but only ever appends "/".
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QLatin1Char('/');
}

QString ChangeFileExt(const QString& fileName, const QString& extension) {
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Covers both a name without a dot (-1 <= -1) and a dot that sits only in a folder part. For
    // example, "data.v2/acme" has its dot at 4 and its slash at 7, so ".PR21" is appended.
    if (dot <= slash)
        return fileName + extension;
    return fileName.left(dot) + extension;
}

// For "/d/acme.pe21": standard is "/d/acme.PR21", stem is "/d/acme" and base is "acme".
QString PayerFileBeside(const QString& payeeFileName) {
    const QString standard = ChangeFileExt(payeeFileName, kPayerExtension);
    const QString stem = standard.chopped(kPayerExtension.size());
    const QFileInfo info(standard);
    const QString base = info.fileName().chopped(kPayerExtension.size());
    // ".PR21" spelt with the letter case of the payee file's own extension: "acme.pe21" pairs
    // with "acme.pr21", "acme.Pe21" with "acme.Pr21".
    const QString payeeExtension = QFileInfo(payeeFileName).suffix();
    QString likePayee = kPayerExtension;
    // Lowers each letter whose counterpart in the payee extension is lower case. "pe21" turns
    // ".PR21" into ".pr21"; digits stay as they are.
    for (qsizetype i = 1; i < likePayee.size() && i - 1 < payeeExtension.size(); ++i)
        if (payeeExtension[i - 1].isLower())
            likePayee[i] = likePayee[i].toLower();

    QString found;
    for (const QString& name : info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The remainder after the base must be the extension alone, so "acme2.pr21" is skipped for
        // base "acme". The prefix test is case-sensitive.
        const QString extension = name.mid(base.size());
        if (!name.startsWith(base) || extension.compare(kPayerExtension, Qt::CaseInsensitive) != 0)
            continue;
        if (extension == likePayee)
            return stem + extension;
        // With no case match, ".PR21" exactly is preferred; failing that, the first other spelling
        // in the listing is kept.
        if (found.isEmpty() || extension == kPayerExtension)
            found = extension;
    }
    return stem + (found.isEmpty() ? kPayerExtension : found);
}

QString SystemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace {

// A file error that keeps its parts apart, so that a copy can word its own message.
class EFileErrorParts : public EFileError {
public:
    // The message reads "what name." with the reason on the next line. Keeping FileName and Reason
    // apart lets CopyFilesOrRaise put them in its own order.
    EFileErrorParts(const QString& what, const QString& fileName, const QString& reason)
        : EFileError(QStringLiteral("%1 %2.\r%3").arg(what, fileName, reason)), FileName(fileName),
          Reason(reason) {}
    QString FileName;
    QString Reason;
};

[[noreturn]] void RaiseFileError(const QString& what, const QString& fileName, int error) {
    throw EFileErrorParts(what, fileName, SystemErrorText(error));
}

QString FolderOf(const QString& fileName) {
    const QFileInfo info(fileName);
    // Uses the absolute path, so targets named relatively and absolutely in one folder are counted
    // once when Commit syncs folders.
    return info.absolutePath();
}

void SyncFolder(const QString& folder) {
    // Makes the renames durable; a file system that cannot sync a folder loses nothing by it.
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

int OpenRegularFile(const QString& fileName) {
    // Non-blocking, so that a pipe or a device is refused rather than waited on.
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        RaiseFileError(QStringLiteral("Unable to read"), fileName, errno);
    struct stat info;
    // The check uses fstat on the opened descriptor, so it judges the very file that was opened. A
    // link to a regular file is followed and accepted.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw EFileErrorParts(QStringLiteral("Unable to read"), fileName,
                              QStringLiteral("Not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

qint64 ReadFully(int fd, char* data, qint64 size, const QString& fileName) {
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, std::size_t(size - got));
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseFileError(QStringLiteral("Unable to read"), fileName, errno);
        // A zero-byte read is the end of the file, so the count can come back below size.
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// ---- TReplaceFiles -----------------------------------------------------------------------

TReplaceFiles::~TReplaceFiles() {
    // Discard removes any temporaries still present. After a successful Commit the list is empty
    // and nothing happens.
    Discard();
}

void TReplaceFiles::Discard() {
    for (TEntry& entry : FEntries) {
        if (entry.Fd >= 0)
            ::close(entry.Fd);
        entry.Fd = -1;
        if (!entry.Temporary.isEmpty())
            ::unlink(QFile::encodeName(entry.Temporary).constData());
        entry.Temporary.clear();
    }
    FEntries.clear();
}

int TReplaceFiles::Add(const QString& target, unsigned mode) {
    // Beside the target, so that the final rename stays on one file system; hidden and marked, so
    // that a temporary left by a crash is neither listed as a payer file nor mistaken for one.
    const QFileInfo info(target);
    // For "/d/acme.PR21" the temporary is "/d/.acme.PR21." followed by a base-36 random number and
    // ".tmp".
    const QString stem = WithTrailingBackslash(info.absolutePath()) + QLatin1Char('.') +
                         info.fileName() + QLatin1Char('.');
    for (int attempt = 0;; ++attempt) {
        const QString temporary = stem +
                                  QString::number(QRandomGenerator::global()->generate(), 36) +
                                  QStringLiteral(".tmp");
        const int fd = ::open(QFile::encodeName(temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
        if (fd >= 0) {
            FEntries.append({target, temporary, fd});
            // The returned index into FEntries is the file number that Write, WriteAt and callers
            // use.
            return int(FEntries.size()) - 1;
        }
        // Any other error raises at once; collisions are retried until 101 names have been tried.
        if (errno != EEXIST || attempt == 100)
            RaiseFileError(QStringLiteral("Unable to write"), target, errno);
    }
}

int TReplaceFiles::AddCopyOf(const QString& source, const QString& target) {
    const int in = OpenRegularFile(source);
    try {
        struct stat info;
        const int out =
            Add(target, ::fstat(in, &info) == 0 ? unsigned(info.st_mode & 07777) : 0666);
        std::vector<char> buffer(1 << 20);
        for (;;) {
            const qint64 got = ReadFully(in, buffer.data(), qint64(buffer.size()), source);
            if (got == 0)
                break;
            // The loop ends on a zero-length read. The output entry stays in FEntries on failure,
            // and Discard or the destructor removes it.
            Write(out, buffer.data(), got);
        }
        ::close(in);
        return out;
    } catch (...) {
        ::close(in);
        throw;
    }
}

void TReplaceFiles::Write(int file, const char* data, qint64 size) {
    WriteAt(file, -1, data, size);
}

void TReplaceFiles::WriteAt(int file, qint64 offset, const char* data, qint64 size) {
    TEntry& entry = FEntries[file];
    qint64 done = 0;
    while (done < size) {
        // A negative offset means sequential write at the current position, which is how Write
        // calls it. Otherwise pwrite advances by offset plus done across partial writes.
        const ssize_t n = offset < 0 ? ::write(entry.Fd, data + done, std::size_t(size - done))
                                     : ::pwrite(entry.Fd, data + done, std::size_t(size - done),
                                                off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // A short write is followed by another, which then reports why the disk refused.
        if (n < 0)
            RaiseFileError(QStringLiteral("Unable to write"), entry.Target, errno);
        if (n == 0)
            RaiseFileError(QStringLiteral("Unable to write"), entry.Target, ENOSPC);
        done += n;
    }
}

// Works in stages: flush and close each temporary, link each existing target to a ".old" name,
// rename in the order of Add, and roll back on a failed rename. Then it removes the links and
// syncs each folder.
void TReplaceFiles::Commit() {
    for (TEntry& entry : FEntries) {
        // Delayed allocation may only now find the disk full.
        if (FFlush && ::fsync(entry.Fd) != 0 && errno != EINVAL)
            RaiseFileError(QStringLiteral("Unable to write"), entry.Target, errno);
        // An EINTR from close is taken as closed. Fd is set to -1 before raising, so Discard does
        // not close the number again.
        if (::close(entry.Fd) != 0 && errno != EINTR) {
            entry.Fd = -1;
            RaiseFileError(QStringLiteral("Unable to write"), entry.Target, errno);
        }
        entry.Fd = -1;
    }
    // A second link to each existing target keeps its earlier contents until all renames are
    // done, so that a failed rename can put them back.
    QStringList previous;
    for (const TEntry& entry : FEntries) {
        QString keep;
        if (QFileInfo::exists(entry.Target)) {
            keep = entry.Temporary + QStringLiteral(".old");
            // A failed hard link, for instance on a file system without them, leaves keep empty.
            // Rollback then removes that target rather than restoring it.
            if (::link(QFile::encodeName(entry.Target).constData(),
                       QFile::encodeName(keep).constData()) != 0)
                keep.clear();
        }
        // previous stays index-aligned with FEntries, one entry per target.
        previous << keep;
    }
    for (qsizetype i = 0; i < FEntries.size(); ++i) {
        if (std::rename(QFile::encodeName(FEntries[i].Temporary).constData(),
                        QFile::encodeName(FEntries[i].Target).constData()) == 0) {
            // Cleared so that Discard does not unlink a name that no longer holds the temporary.
            FEntries[i].Temporary.clear();
            continue;
        }
        const int error = errno;
        for (qsizetype j = 0; j < i; ++j) {
            const QByteArray target = QFile::encodeName(FEntries[j].Target);
            // A target that did not exist before has no keep, so it is removed, which puts back
            // its absence.
            if (previous[j].isEmpty() ||
                std::rename(QFile::encodeName(previous[j]).constData(), target.constData()) != 0)
                ::unlink(target.constData());
        }
        // Removes the links that were not renamed back, those of entry i and later.
        for (const QString& keep : previous)
            if (!keep.isEmpty())
                ::unlink(QFile::encodeName(keep).constData());
        // Copied first, because Discard clears FEntries.
        const QString target = FEntries[i].Target;
        Discard();
        RaiseFileError(QStringLiteral("Unable to write"), target, error);
    }
    QStringList folders;
    for (qsizetype i = 0; i < FEntries.size(); ++i) {
        if (!previous[i].isEmpty())
            ::unlink(QFile::encodeName(previous[i]).constData());
        const QString folder = FolderOf(FEntries[i].Target);
        if (!folders.contains(folder))
            folders << folder;
    }
    // Leaves nothing for the destructor to remove.
    FEntries.clear();
    if (FFlush)
        for (const QString& folder : folders)
            SyncFolder(folder);
}

// ---- TFileLock ---------------------------------------------------------------------------

TFileLock::~TFileLock() {
    if (FFd >= 0)
        ::close(FFd);
}

bool TFileLock::TryLock(const QString& fileName) {
    if (FFd >= 0)
        ::close(FFd);
    FFd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (FFd < 0)
        return true; // nothing there to hold
    // flock locks belong to the open file description, so another open of the same file, even in
    // this process, is refused.
    if (::flock(FFd, LOCK_EX | LOCK_NB) == 0)
        return true;
    ::close(FFd);
    FFd = -1;
    return false;
}

// ---- Copies ------------------------------------------------------------------------------

bool CopyFailed() {
    return gCopyFailed;
}

static void RaiseCopyError(const QString& reason) {
    // Set before the throw so that CopyFailed is true once the exception is caught.
    gCopyFailed = true;
    throw ECopyFileException(
        QStringLiteral("The following error occured during the copy file process:\r") + reason);
}

void CopyFilesOrRaise(const QList<std::pair<QString, QString>>& sourcesAndTargets) {
    gCopyFailed = false;
    // All sources are checked before any temporary is created, so a missing one changes nothing on
    // disk.
    for (const auto& [source, target] : sourcesAndTargets)
        if (!QFileInfo::exists(source))
            RaiseCopyError(
                QStringLiteral("The system cannot find the file specified: %1").arg(source));
    try {
        TReplaceFiles files;
        for (const auto& [source, target] : sourcesAndTargets)
            files.AddCopyOf(source, target);
        files.Commit();
    } catch (const EFileErrorParts& e) {
        // Rewords a file error as "reason: name", for example "No such file or directory:
        // /d/acme.PR21". Other exceptions pass through without setting the flag.
        RaiseCopyError(e.Reason + QStringLiteral(": ") + e.FileName);
    }
}

void CopyPairOrRaise(const QString& payeeSource, const QString& payerSource,
                     const QString& payeeTarget, const QString& payerTarget) {
    // The lock is held for the whole copy and released when inUse goes out of scope.
    TFileLock inUse;
    if (!inUse.TryLock(payeeTarget))
        RaiseCopyError(QStringLiteral("%1 is in use by another program").arg(payeeTarget));
    // The payer file first: should the second rename never happen, no payee file stands alone
    // (opening one alone would make an empty payer record for it).
    CopyFilesOrRaise({{payerSource, payerTarget}, {payeeSource, payeeTarget}});
}

void CopyFileOrRaise(const QString& source, const QString& target, bool failIfExists) {
    gCopyFailed = false;
    if (failIfExists && QFileInfo::exists(target)) {
        // When both apply, a missing source is reported before the existing target.
        if (!QFileInfo::exists(source))
            RaiseCopyError(
                QStringLiteral("The system cannot find the file specified: %1").arg(source));
        RaiseCopyError(QStringLiteral("The file exists: %1").arg(target));
    }
    CopyFilesOrRaise({{source, target}});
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
    // A negative maxLength is taken as 0, which gives an empty name.
    name.truncate(std::max(maxLength, 0));
    // "Acme Co. Ltd" cut to 8 gives "Acme Co.", and this trim makes it "Acme Co".
    trim(name); // a cut may end on a blank or a dot
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(name).hasMatch()) {
        name.prepend(QLatin1Char('_'));
        // The prefix can push the name past maxLength again, so it is cut once more: "NUL" with
        // maxLength 3 becomes "_NU".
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
    // With no application object the current directory stands in.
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
        // The first folder in ReadOnlyFileFolders order wins. isFile follows links and rejects
        // folders.
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return {};
}

QString WorkFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Used only when the platform gives no per-user data location.
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/PN1099/2021");
    // The folder is created on every call, so a failure raises EFileError here.
    ForceFolder(folder);
    return WithTrailingBackslash(folder);
}

void ForceFolder(const QString& folder) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw EFileError(QStringLiteral("Unable to create the folder %1").arg(folder));
}

void RequireFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        throw EFileError(QStringLiteral("The folder \"%1\" does not exist")
                             .arg(QDir::toNativeSeparators(folder)));
}

} // namespace pn
