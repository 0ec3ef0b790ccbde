#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// File and folder helpers. Folder names returned here end with a separator.
namespace pn {

// Entries (files and folders, hidden ones included) matching a path whose last part may hold the
// wildcards "*" and "?"; letter case is ignored, as the files may come from a Windows disk.
QStringList MatchingFiles(const QString& pattern);
int CountMatchingFiles(const QString& pattern);
QString WithTrailingBackslash(const QString& folder);
// The name with the text from its last "." on replaced by `extension` (".PR21"); a name without an
// extension gets it appended.
QString ChangeFileExt(const QString& fileName, const QString& extension);
// The payer file that goes with a payee file: the file beside it with the same base name and the
// extension ".PR21" written in any letter case ("acme.pe21" finds "acme.pr21"). An existing file
// always wins, the one whose extension is written like the payee file's first; when there is none,
// base name + ".PR21".
QString PayerFileBeside(const QString& payeeFileName);

// Set by every CopyFileOrRaise and CopyFilesOrRaise: true when its copy failed.
bool CopyFailed();
// Copies source to target, replacing an existing target unless failIfExists. The target is
// written beside itself first and then renamed over, so a failed copy leaves it as it was.
// Raises ECopyFileException "The following error occured during the copy file process:" + the
// reason on a new line.
void CopyFileOrRaise(const QString& source, const QString& target, bool failIfExists);
// Copies each source to its target (replacing existing targets) so that the targets change
// together: all of them are replaced, or, when any copy fails, none. Raises as CopyFileOrRaise.
void CopyFilesOrRaise(const QList<std::pair<QString, QString>>& sourcesAndTargets);
// Copies a payer file pair (payee file and payer file) onto another, both files together as
// CopyFilesOrRaise does. A target pair that another program of ours has open (its payee file
// locked, see TFileLock) is refused: "... is in use by another program".
void CopyPairOrRaise(const QString& payeeSource, const QString& payerSource,
                     const QString& payeeTarget, const QString& payerTarget);

// Opens an existing regular file for reading and returns its descriptor (close it with
// ::close). Anything else (a folder, a device, a pipe, a link to one of these) is refused
// without waiting on it. Raises EFileError "Unable to read NAME." + the reason on a new line.
int OpenRegularFile(const QString& fileName);
// Reads up to `size` bytes at the descriptor's position, fewer only at the end of the file;
// returns the count. Raises EFileError naming `fileName` with the system's reason.
qint64 ReadFully(int fd, char* data, qint64 size, const QString& fileName);

// New contents for a group of files that replace their targets together. Each target gets a
// temporary file in its own folder, filled with Write and flushed to the disk by Commit, which
// then renames the temporaries over their targets in the order they were added. A failure
// before the renames leaves every target as it was; a rename that fails puts the targets already
// replaced back (their earlier contents where the file system keeps a second link, otherwise
// they are removed), so the group appears together or not at all. Temporaries left uncommitted
// are removed by the destructor. Errors raise EFileError with the system's reason ("No space
// left on device").
class TReplaceFiles {
public:
    TReplaceFiles() = default;
    ~TReplaceFiles();
    TReplaceFiles(const TReplaceFiles&) = delete;
    TReplaceFiles& operator=(const TReplaceFiles&) = delete;

    // Starts the new contents of `target`, with the permissions `mode` (before the umask);
    // returns the number to write to.
    int Add(const QString& target, unsigned mode = 0666);
    // Starts `target` as a copy of `source` (a regular file), with its permissions.
    int AddCopyOf(const QString& source, const QString& target);
    void Write(int file, const char* data, qint64 size);
    void Write(int file, const QByteArray& bytes) { Write(file, bytes.constData(), bytes.size()); }
    // Writes at a position of the new contents (after the end it leaves a hole of zeros).
    void WriteAt(int file, qint64 offset, const char* data, qint64 size);
    void Commit();
    // Whether Commit flushes the new contents to the disk before the renames (the default). Work
    // files that a crash may lose can skip the wait.
    void SetFlushToDisk(bool flush) { FFlush = flush; }

private:
    struct TEntry {
        QString Target;
        QString Temporary;
        int Fd = -1;
    };
    void Discard();
    QList<TEntry> FEntries;
    bool FFlush = true;
};

// An exclusive advisory lock (flock) on an existing file, held until destruction. The open payer
// file holds one on its payee file, so that other programs of ours notice it is in use.
class TFileLock {
public:
    TFileLock() = default;
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    // Takes the lock without waiting. True when it is held now, or when there is no such file;
    // false when another open of the file holds a lock on it.
    bool TryLock(const QString& fileName);

private:
    int FFd = -1;
};

// The system's text for an error number ("No space left on device").
QString SystemErrorText(int error);

// A name for a file, from any text, that every common file system accepts: characters that a
// path or Windows refuses ("/", "\\", ":", "*", "?", quotes, "<", ">", "|" and control
// characters) become "_", leading and trailing blanks and dots go, a reserved Windows device name
// (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9) gets a "_" in front, and the result is cut to
// maxLength characters. Empty when nothing usable is left.
QString SafeFileName(const QString& text, int maxLength);

// The user's data folder (Documents/PN1099/2021/Data/), not created here. Documents is the
// platform's documents folder (on Linux the XDG one).
QString DataFolder();
// Where last year's program kept its data: Documents/PN1099/2020/Data/.
QString PriorYearDataFolder();
// The executable's folder.
QString ProgramFolder();
// Where files the program only reads (IRS instruction documents, the report project) are looked
// for: the program folder, then the installed data folder <prefix>/share/pn1099/.
QStringList ReadOnlyFileFolders();
// The first of those folders' files named `name`, or an empty text.
QString FindProgramFile(const QString& name);
// The per-user folder for files the program writes for itself (reports, downloads, transfer
// intermediates); created on demand.
QString WorkFolder();
// Creates a folder and its parents; raises EFileError when that fails.
void ForceFolder(const QString& folder);
// Raises EFileError "The folder ... does not exist" unless it does.
void RequireFolder(const QString& folder);

} // namespace pn
