/*
 * Keeps a file of fixed-size records open through a POSIX descriptor and moves one record at a
 * time between it and a single buffer. OpenRecSet opens or creates the file, optionally under an
 * advisory flock, and falls back to read-only browsing when a deny-write open is refused. The
 * navigation methods set the current record, GetRec reads it, and PostRec and NewRec write it.
 * Reads of consecutive records are served from a read-ahead window that every write keeps in step,
 * and DeleteRec shifts later records down through a gathered contiguous write before it truncates
 * the file. Each before-event can be vetoed through the one-shot cancel flag.
 */
#include "storage/recordset.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/interaction.h"
#include "common/textutils.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pn;

namespace {

// A blank caption falls back to the application title. It is filled at the moment of use, so a
// caption set after construction still counts.
void FillCaption(QString& caption) {
    if (IsBlankText(caption))
        caption = kAppTitle;
}

} // namespace

// FRecSize is declared before FBuffer, so the buffer starts at its default of 32 zero bytes. The
// message texts use '~' between their parts, and ShowOpenError joins its extra lines the same way.
TRecordSet::TRecordSet()
    : FBuffer(FRecSize, 0), FOpenErrText(QStringLiteral("Unable to open database file")),
      FNewErrText(QStringLiteral("Unable to create new record.~You have reached the maximum number "
                                 "of records that~can be created with this version of the "
                                 "program.")),
      FDelErrText(QStringLiteral("Unable to delete current record~you cannot delete the first "
                                 "record when~its the only record in the database.")),
      FDelMsgText(QStringLiteral("Confirm request~Delete current record from database?")),
      FSizeErrText(QStringLiteral("Unable to open database file~%1 holds %2 records; this "
                                  "version of the program~can handle at most %3.")) {}

TRecordSet::~TRecordSet() {
    // Owners close through CloseRecSet; this only releases the handle of one that did not.
    CloseHandle();
}

void TRecordSet::SetRecSize(int size) {
    // Sizes below 32 are ignored. An unchanged size keeps the buffer's contents, while a new size
    // gives a fresh all-zero buffer.
    if (size == FRecSize || size < 32)
        return;
    FRecSize = size;
    FBuffer.assign(size, 0);
}

void TRecordSet::Fire(const TNotifyEvent& event) {
    if (event)
        event(this);
}

// Reading the flag also clears it, so one Cancel() vetoes only the operation whose before-event
// set it.
bool TRecordSet::Vetoed() {
    if (!FCancel)
        return false;
    FCancel = false;
    return true;
}

bool TRecordSet::OpenHandle(TFileOpenMode access, TFileShareMode share, bool create) {
    int flags = O_CLOEXEC;
    switch (access) {
    case omOpenRead:
        flags |= O_RDONLY;
        break;
    case omOpenWrite:
        flags |= O_WRONLY;
        break;
    case omOpenReadWrite:
        flags |= O_RDWR;
        break;
    }
    // O_EXCL makes creation fail when a file of that name appeared after the caller found none,
    // rather than taking that file over.
    if (create)
        flags |= O_CREAT | O_EXCL;
    // Non-blocking for the open only, so that a pipe is refused below instead of waited on.
    const int fd = ::open(QFile::encodeName(FFileName).constData(), flags | O_NONBLOCK, 0666);
    if (fd < 0) {
        FOpenFailure = SystemErrorText(errno);
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        FOpenFailure = QStringLiteral("Not a regular file");
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Sharing modes other than "deny none" are advisory locks: a writer that denies others'
    // writes, or anything exclusive, holds the lock alone; a reader denying writes shares it.
    int lock = 0;
    // For example, read plus deny-write takes LOCK_SH, read-write plus deny-write takes LOCK_EX,
    // compat and exclusive take LOCK_EX, and deny-none takes no lock. LOCK_NB makes a held lock
    // fail at once instead of waiting.
    if (share == smShareDenyWrite && access == omOpenRead)
        lock = LOCK_SH;
    else if (share != smShareDenyNone)
        lock = LOCK_EX;
    if (lock && ::flock(fd, lock | LOCK_NB) != 0) {
        ::close(fd);
        FOpenFailure = QStringLiteral("The file is in use by another program");
        return false;
    }
    FFileHandle = fd;
    return true;
}

void TRecordSet::CloseHandle() {
    if (FFileHandle >= 0)
        ::close(FFileHandle);
    FFileHandle = -1;
    // The window belongs to the descriptor just closed, so it is dropped with it.
    DropReadAhead();
}

void TRecordSet::ShowOpenError() {
    // The file and the system's reason under the message, so that the user can act on it.
    const QString text = FOpenFailure.isEmpty() ? FOpenErrText
                                                : FOpenErrText + QLatin1Char('~') + FFileName +
                                                      QLatin1Char('~') + FOpenFailure;
    ShowMessageBox(text, FOpenErrCaption, TMsgButtons::Ok, TMsgIcon::Error);
}

// Integer division drops a trailing partial record: 100 bytes at RecSize 32 count as 3.
std::int64_t TRecordSet::RecordCount() const {
    if (!FActive)
        return 0;
    struct stat info;
    if (::fstat(FFileHandle, &info) != 0)
        return 0;
    return std::int64_t(info.st_size) / FRecSize;
}

bool TRecordSet::RefuseOversizedFile() {
    // This needs FActive already set, because RecordCount returns 0 while inactive.
    const std::int64_t count = RecordCount();
    if (count <= FMaxRec)
        return false;
    // The handle is closed directly, so no close events fire for a set that was never fully
    // opened.
    CloseHandle();
    FActive = false;
    ShowMessageBox(FSizeErrText.arg(FFileName, QString::number(count), QString::number(FMaxRec)),
                   FOpenErrCaption, TMsgButtons::Ok, TMsgIcon::Error);
    return true;
}

std::int64_t TRecordSet::CheckFileInPlace() {
    // A file removed or renamed over since it was opened (by another program, or with its folder)
    // still takes writes, which nobody will ever read: refuse them instead.
    struct stat open, named;
    if (::fstat(FFileHandle, &open) != 0)
        throw EFileError(
            QStringLiteral("Unable to write to %1.\r%2").arg(FFileName, SystemErrorText(errno)));
    // A link count of zero means the open file was unlinked. A different device or inode under the
    // name means another file now stands there. The returned size lets WriteAt undo a failed
    // append.
    if (open.st_nlink == 0 || ::stat(QFile::encodeName(FFileName).constData(), &named) != 0 ||
        named.st_dev != open.st_dev || named.st_ino != open.st_ino)
        throw EFileError(QStringLiteral("Unable to write to %1.\rThe file has been removed or "
                                        "replaced since it was opened.")
                             .arg(FFileName));
    return std::int64_t(open.st_size);
}

void TRecordSet::OpenRecSet() {
    if (FActive)
        return;
    FillCaption(FOpenErrCaption);
    FillCaption(FAppTitle);
    Fire(OnBeforeOpen);
    // A veto leaves the set inactive and fires no after-event.
    if (Vetoed())
        return;
    FOpenFailure.clear();
    if (IsBlankText(FFileName)) {
        ShowOpenError();
        return;
    }
    FBrowseOnly = false;
    bool created = false;
    if (QFile::exists(FFileName)) {
        // When the configured open is refused under deny-write, a plain read with no lock is
        // tried, and a success opens the file browse-only. If that also fails, FOpenFailure holds
        // the second attempt's reason.
        if (!OpenHandle(FFileOpenMode, FFileShareMode, false)) {
            if (FFileShareMode != smShareDenyWrite ||
                !OpenHandle(omOpenRead, smShareDenyNone, false)) {
                ShowOpenError();
                return;
            }
            FBrowseOnly = true;
        }
        FActive = true;
        if (RefuseOversizedFile())
            return;
        // FCurRec starts at 1 even for an empty file, where FLastRec is 0. PostRec then counts
        // record 1 once it is written.
        FCurRec = 1;
        FLastRec = int(RecordCount());
        if (FBrowseOnly && FShowOpenMode)
            ShowMessageBox(FFileName +
                               QStringLiteral(" is already in use!~~The file has been "
                                              "opened in browse only") +
                               QStringLiteral(" mode. You will not be able to record any "
                                              "changes."),
                           FAppTitle, TMsgButtons::Ok, TMsgIcon::Information);
    } else {
        // Without auto-create, the missing file is reported with the system's text for "no such
        // file".
        if (!FAutoCreate)
            FOpenFailure = SystemErrorText(ENOENT);
        if (!FAutoCreate || !OpenHandle(omOpenReadWrite, FFileShareMode, true)) {
            ShowOpenError();
            return;
        }
        FActive = true;
        FCurRec = FLastRec = 1;
        // A new file gets one zeroed record, so it starts with RecordCount 1.
        NewRecData();
        try {
            WriteRecord(1);
        } catch (const EFileError& e) {
            // A file that cannot even take its first record is not left behind half made.
            CloseHandle();
            FActive = false;
            QFile::remove(FFileName);
            // Only the system reason after the last '\r' is kept, because ShowOpenError adds the
            // file name itself.
            FOpenFailure = e.Message().section(QLatin1Char('\r'), -1);
            ShowOpenError();
            return;
        }
        created = true;
    }
    if (created)
        Fire(OnCreateFile);
    Fire(OnAfterOpen);
}

void TRecordSet::CloseRecSet() {
    if (!FActive)
        return;
    Fire(OnBeforeClose);
    // A vetoed close leaves the file open and active.
    if (Vetoed())
        return;
    CloseHandle();
    FActive = false;
    Fire(OnAfterClose);
}

void TRecordSet::SetCurrentRecord(int n) {
    if (!FActive || n < 1 || n > FLastRec)
        return;
    FCurRec = n;
}

namespace {
// The read-ahead window is at least 256 KiB, or one record if records are larger. A gathered
// delete block is flushed once it reaches 1 MiB.
constexpr std::size_t kReadAheadBytes = 256 * 1024;
constexpr std::size_t kDeferredBytes = 1024 * 1024;
} // namespace

void TRecordSet::ReadAt(char* to, std::size_t size, std::int64_t offset, std::size_t& got) {
    got = 0;
    while (got < size) {
        // Short reads are continued and EINTR is retried. End of file stops the loop with got <
        // size, and the caller zero-fills the rest.
        const ssize_t n = ::pread(FFileHandle, to + got, size - got, off_t(offset) + off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EFileError(QStringLiteral("Unable to read from %1.\r%2")
                                 .arg(FFileName, SystemErrorText(errno)));
        if (n == 0)
            break;
        got += std::size_t(n);
    }
}

void TRecordSet::WriteAt(const char* from, std::size_t size, std::int64_t offset) {
    // The size before writing decides below whether a failed write was an append that must be cut
    // back.
    const std::int64_t sizeBefore = CheckFileInPlace();
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pwrite(FFileHandle, from + done, size - done, off_t(offset) + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A pwrite that returns 0 makes no progress and is reported as a full disk.
            const QString reason = SystemErrorText(n < 0 ? errno : ENOSPC);
            // A write that was to lengthen the file (an append) leaves no partial record.
            if (offset + std::int64_t(size) > sizeBefore)
                ::ftruncate(FFileHandle, off_t(sizeBefore));
            DropReadAhead();
            throw EFileError(QStringLiteral("Unable to write to %1.\r%2").arg(FFileName, reason));
        }
        done += std::size_t(n);
    }
    // Keep the read-ahead window in step with what this record set wrote.
    const std::int64_t windowEnd = FReadAheadStart + std::int64_t(FReadAheadLength);
    // Only the overlap of the write with the filled part of the window is copied. For a window at
    // 0 of length 262144, a 32-byte write at 64 copies 32 bytes to window offset 64. A write past
    // the window's end is not added, so a later read of it refills the window.
    const std::int64_t from64 = std::max(offset, FReadAheadStart);
    const std::int64_t to64 = std::min(offset + std::int64_t(size), windowEnd);
    if (from64 < to64)
        std::memcpy(FReadAhead.data() + (from64 - FReadAheadStart), from + (from64 - offset),
                    std::size_t(to64 - from64));
}

void TRecordSet::DropReadAhead() {
    FReadAheadLength = 0;
    FReadAheadNext = 0;
}

void TRecordSet::ReadRecord(int n) {
    // Record n starts at (n - 1) * RecSize: record 3 at RecSize 32 starts at byte 64.
    const std::int64_t offset = std::int64_t(n - 1) * FRecSize;
    const std::size_t size = FBuffer.size();
    std::size_t got = 0;
    // Only the record after the last one read uses the window. It is refilled at this record's
    // offset when the record is not wholly inside, so after a refill windowEnd >= offset and got
    // cannot go negative.
    if (n == FReadAheadNext) {
        const std::int64_t windowEnd = FReadAheadStart + std::int64_t(FReadAheadLength);
        if (offset < FReadAheadStart || offset + std::int64_t(size) > windowEnd) {
            if (FReadAhead.size() < std::max(kReadAheadBytes, size))
                FReadAhead.resize(std::max(kReadAheadBytes, size));
            FReadAheadLength = 0;
            ReadAt(FReadAhead.data(), FReadAhead.size(), offset, FReadAheadLength);
            FReadAheadStart = offset;
        }
        got = std::min<std::size_t>(
            size, std::size_t(FReadAheadStart + std::int64_t(FReadAheadLength) - offset));
        std::memcpy(FBuffer.data(), FReadAhead.data() + (offset - FReadAheadStart), got);
    } else {
        // A jump drops the window, so no later sequential read can be served from it.
        DropReadAhead();
        ReadAt(FBuffer.data(), size, offset, got);
    }
    FReadAheadNext = n + 1;
    // Past the end of the file the record reads as zeros.
    std::memset(FBuffer.data() + got, 0, size - got);
}

void TRecordSet::WriteRecord(int n) {
    // In browse-only mode the write is skipped with no error.
    if (FBrowseOnly)
        return;
    const std::int64_t offset = std::int64_t(n - 1) * FRecSize;
    if (FDeferWrites) {
        // The gathered block is written out first when this record does not follow it directly or
        // when it has reached 1 MiB. The reserve covers the largest size a block can reach, so
        // appends never reallocate.
        if (!FDeferred.empty() && (FDeferredStart + std::int64_t(FDeferred.size()) != offset ||
                                   FDeferred.size() >= kDeferredBytes))
            FlushDeferredWrites();
        if (FDeferred.empty()) {
            FDeferredStart = offset;
            FDeferred.reserve(kDeferredBytes + FBuffer.size());
        }
        FDeferred.insert(FDeferred.end(), FBuffer.begin(), FBuffer.end());
        return;
    }
    WriteAt(FBuffer.data(), FBuffer.size(), offset);
}

void TRecordSet::FlushDeferredWrites() {
    if (FDeferred.empty())
        return;
    std::vector<char> block;
    block.swap(FDeferred); // nothing is left deferred, whether the write succeeds or throws
    WriteAt(block.data(), block.size(), FDeferredStart);
    block.clear();
    FDeferred.swap(block); // keeps its capacity for the next block
}

void TRecordSet::GetRec() {
    // At the root (0) there is no record to read, and OnAfterRead does not fire.
    if (!FActive || FCurRec < 1)
        return;
    ReadRecord(FCurRec);
    Fire(OnAfterRead);
}

void TRecordSet::PostRec() {
    if (!FActive)
        return;
    Fire(OnBeforePost);
    // The veto is tested before the root check, so the before-event fires even at position 0.
    if (Vetoed())
        return;
    if (FCurRec < 1)
        return;
    WriteRecord(FCurRec);
    // An empty file's record 1 exists once it has been written.
    if (!FBrowseOnly && FCurRec > FLastRec)
        FLastRec = FCurRec;
    Fire(OnAfterPost);
}

void TRecordSet::FirstRec() {
    if (!FActive)
        return;
    SetCurrentRecord(FFirstRec);
    GetRec();
}

void TRecordSet::LastRec() {
    if (!FActive)
        return;
    SetCurrentRecord(FLastRec);
    GetRec();
}

void TRecordSet::NextRec() {
    if (!FActive)
        return;
    // Moving on from the last record wraps to the first, and moving back from the first wraps to
    // the last. From the root, NextRec lands on record 1. When LastRecord is 0, SetCurrentRecord
    // refuses every target and nothing moves.
    if (FCurRec + 1 > FLastRec)
        SetCurrentRecord(FFirstRec);
    else
        SetCurrentRecord(FCurRec + 1);
    GetRec();
}

void TRecordSet::PriorRec() {
    if (!FActive)
        return;
    if (FCurRec - 1 < FFirstRec)
        SetCurrentRecord(FLastRec);
    else
        SetCurrentRecord(FCurRec - 1);
    GetRec();
}

void TRecordSet::PushRec() {
    // Only one position is remembered: each push overwrites the last one, and PopRec does not
    // clear it.
    if (FActive)
        FPriorRec = FCurRec;
}

void TRecordSet::PopRec() {
    if (!FActive)
        return;
    // A remembered position that is now out of range is ignored, and the current record is re-read
    // instead.
    SetCurrentRecord(FPriorRec);
    GetRec();
}

void TRecordSet::RootRec() {
    if (!FActive)
        return;
    PushRec();
    // The position is set directly because SetCurrentRecord refuses 0.
    FCurRec = 0;
    DropReadAhead();
    FReadAheadNext = 1; // a walk reads ahead from its first record
}

void TRecordSet::NewRecData() {
    std::fill(FBuffer.begin(), FBuffer.end(), 0);
}

void TRecordSet::NewRec() {
    if (!FActive)
        return;
    // The record limit is checked before OnBeforeNewRec, so a full file never fires the event.
    if (FLastRec >= FMaxRec) {
        FillCaption(FNewErrCaption);
        ShowMessageBox(FNewErrText, FNewErrCaption, TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    Fire(OnBeforeNewRec);
    if (Vetoed())
        return;
    NewRecData();
    WriteRecord(FLastRec + 1); // only a record that reached the disk is counted
    ++FLastRec;
    SetCurrentRecord(FLastRec);
    // Reading back the new record fires OnAfterRead with the zeroed buffer.
    GetRec();
    Fire(OnAfterNewRec);
}

void TRecordSet::CutRecords(int count) {
    // Only 0 <= count < LastRecord is accepted. Browse-only and inactive sets are left unchanged.
    if (!FActive || FBrowseOnly || count < 0 || count >= FLastRec)
        return;
    // The window may hold bytes of records about to be cut, so it is dropped first.
    DropReadAhead();
    if (::ftruncate(FFileHandle, off_t(count) * FRecSize) != 0)
        throw EFileError(
            QStringLiteral("Unable to shorten %1.\r%2").arg(FFileName, SystemErrorText(errno)));
    FLastRec = count;
    FCurRec = std::min(FCurRec, FLastRec);
}

void TRecordSet::DeleteRec() {
    if (!FActive)
        return;
    // The count comes from the file itself, so a file holding one record or none is refused before
    // the confirmation.
    if (RecordCount() <= 1) {
        FillCaption(FDelErrCaption);
        ShowMessageBox(FDelErrText, FDelErrCaption, TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    FillCaption(FDelMsgCaption);
    if (ShowMessageBox(FDelMsgText, FDelMsgCaption, TMsgButtons::OkCancel, TMsgIcon::Question) !=
        TMsgResult::Ok)
        return;
    Fire(OnBeforeDelete);
    if (Vetoed())
        return;
    TBusyCursor busy;
    int current = FCurRec;
    FDeferWrites = true;
    try {
        DropReadAhead();
        // Each later record is read and then written one place lower. With 5 records and record 2
        // current, 3 goes to 2, 4 to 3 and 5 to 4. The writes gather into one block starting at
        // record 2's offset, while the reads run sequentially through the window. Deleting the
        // last record runs no iterations.
        FReadAheadNext = current + 1;
        for (int i = current; i <= FLastRec - 1; ++i) {
            SetCurrentRecord(i + 1);
            GetRec();
            WriteRecord(i);
        }
        FDeferWrites = false;
        FlushDeferredWrites();
    } catch (...) {
        FDeferWrites = false;
        FDeferred.clear();
        DropReadAhead();
        throw;
    }
    DropReadAhead();
    if (!FBrowseOnly && ::ftruncate(FFileHandle, off_t(FLastRec - 1) * FRecSize) != 0)
        throw EFileError(
            QStringLiteral("Unable to shorten %1.\r%2").arg(FFileName, SystemErrorText(errno)));
    // The last record is taken from the file after truncation and capped at MaxRec. When the
    // deleted record was the last one, the position returns to record 1.
    FLastRec = int(std::min<std::int64_t>(RecordCount(), FMaxRec));
    if (FLastRec < current)
        current = 1;
    SetCurrentRecord(current);
    GetRec();
    Fire(OnAfterDelete);
}
