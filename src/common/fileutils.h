#pragma once

#include <QString>
#include <QStringList>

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

// Set by every CopyFileOrRaise: true when its copy failed.
bool CopyFailed();
// Copies source to target, replacing an existing target unless failIfExists. The target is
// written beside itself first and then renamed over, so a failed copy leaves it as it was.
// Raises ECopyFileException "The following error occured during the copy file process:" + the
// reason on a new line.
void CopyFileOrRaise(const QString& source, const QString& target, bool failIfExists);
// Moves a file, replacing the target; works across file systems. Raises EFileError.
void MoveFileReplacing(const QString& source, const QString& target);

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

// An empty file beside its target with the target's extension (".NAME-xxxxxxxx.EXT"), for
// writing the target's content before it is renamed into place, so a failed write leaves what
// was there; removed again unless committed. Created like any new file (its permissions follow
// the user's file-creation mask), unlike a QTemporaryFile's private ones. Raises EFileError when
// the folder refuses it.
class TPartialFile {
public:
    explicit TPartialFile(const QString& target);
    ~TPartialFile();
    TPartialFile(const TPartialFile&) = delete;
    TPartialFile& operator=(const TPartialFile&) = delete;

    const QString& FileName() const { return FName; }
    // Renames the written file to the target, over an existing one only when replace is set.
    void Commit(bool replace);

private:
    QString FTarget;
    QString FName;
};

} // namespace pn
