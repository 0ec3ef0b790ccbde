#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// A file of fixed-size records with one record buffer and a current position. Records are
// numbered from 1; position (n - 1) * RecSize holds record n; there is no header. Position 0 is
// the root before record 1, from which a walk starts with NextRec. The record set knows nothing
// of the layout: its owner moves bytes between RecordBuffer() and its own structures from the
// events. Messages and the delete confirmation go through ShowMessageBox.
//
// Every guarded operation fires its before-event and then tests the veto flag set by Cancel():
// a vetoed operation ends at once with no further effect and no after-event.
//
// Writes that fail (full or failing disk) raise EFileError with the system's reason; an append
// that fails leaves no partial record behind. A write is refused the same way when the file has
// been removed or replaced since it was opened, so no change goes to a file nobody sees. In
// browse-only mode writes are skipped silently.
//
// Only regular files are opened. A file that holds more than MaxRec records is not opened: its
// size is reported (SizeErrText) instead, so a damaged or foreign file is never walked.

enum TFileOpenMode : std::uint8_t { omOpenRead, omOpenWrite, omOpenReadWrite };
enum TFileShareMode : std::uint8_t {
    smShareCompat,
    smShareExclusive,
    smShareDenyWrite,
    smShareDenyRead,
    smShareDenyNone
};

class TRecordSet;
using TNotifyEvent = std::function<void(TRecordSet*)>;

// Base of the non-visual record-set components.
class TRecordSetComponent {
public:
    virtual ~TRecordSetComponent() = default;
};

class TRecordSet : public TRecordSetComponent {
public:
    TRecordSet();
    ~TRecordSet() override;
    TRecordSet(const TRecordSet&) = delete;
    TRecordSet& operator=(const TRecordSet&) = delete;

    virtual void OpenRecSet();
    virtual void CloseRecSet();
    virtual void RootRec();
    virtual void PostRec();
    virtual void NewRec();
    virtual void GetRec();
    virtual void FirstRec();
    virtual void LastRec();
    virtual void NextRec();
    virtual void PriorRec();
    virtual void PushRec();
    virtual void PopRec();
    virtual void NewRecData();
    virtual void DeleteRec();
    void Cancel() { FCancel = true; }
    // Cuts the file back to its first `count` records (0 <= count < LastRecord), to take back
    // records appended by a larger change that failed part way. A current record that was cut off
    // becomes the last one kept; nothing is read and no event fires. Raises EFileError.
    void CutRecords(int count);

    int RecSize() const { return FRecSize; }
    void SetRecSize(int size);
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& name) { FFileName = name; }
    TFileOpenMode FileOpenMode() const { return FFileOpenMode; }
    void SetFileOpenMode(TFileOpenMode mode) { FFileOpenMode = mode; }
    TFileShareMode FileShareMode() const { return FFileShareMode; }
    void SetFileShareMode(TFileShareMode mode) { FFileShareMode = mode; }
    int MaxRec() const { return FMaxRec; }
    void SetMaxRec(int value) { FMaxRec = value; }
    bool AutoCreate() const { return FAutoCreate; }
    void SetAutoCreate(bool value) { FAutoCreate = value; }
    bool ShowOpenMode() const { return FShowOpenMode; }
    void SetShowOpenMode(bool value) { FShowOpenMode = value; }

    const QString& OpenErrText() const { return FOpenErrText; }
    void SetOpenErrText(const QString& text) { FOpenErrText = text; }
    const QString& OpenErrCaption() const { return FOpenErrCaption; }
    void SetOpenErrCaption(const QString& text) { FOpenErrCaption = text; }
    const QString& NewErrText() const { return FNewErrText; }
    void SetNewErrText(const QString& text) { FNewErrText = text; }
    const QString& NewErrCaption() const { return FNewErrCaption; }
    void SetNewErrCaption(const QString& text) { FNewErrCaption = text; }
    const QString& DelErrText() const { return FDelErrText; }
    void SetDelErrText(const QString& text) { FDelErrText = text; }
    const QString& DelErrCaption() const { return FDelErrCaption; }
    void SetDelErrCaption(const QString& text) { FDelErrCaption = text; }
    const QString& DelMsgText() const { return FDelMsgText; }
    void SetDelMsgText(const QString& text) { FDelMsgText = text; }
    const QString& DelMsgCaption() const { return FDelMsgCaption; }
    void SetDelMsgCaption(const QString& text) { FDelMsgCaption = text; }
    // "%1" the file name, "%2" its record count, "%3" MaxRec.
    const QString& SizeErrText() const { return FSizeErrText; }
    void SetSizeErrText(const QString& text) { FSizeErrText = text; }
    const QString& AppTitle() const { return FAppTitle; }
    void SetAppTitle(const QString& text) { FAppTitle = text; }

    char* RecordBuffer() { return FBuffer.data(); }
    const char* RecordBuffer() const { return FBuffer.data(); }
    int CurrentRecord() const { return FCurRec; }
    // Moves to record n when 1 <= n <= LastRecord; other values change nothing. Never reads.
    void SetCurrentRecord(int n);
    int FirstRecord() const { return FFirstRec; }
    int PriorRecord() const { return FPriorRec; }
    int LastRecord() const { return FLastRec; }
    // Whole records in the file (a trailing partial record is not counted); 0 while inactive.
    std::int64_t RecordCount() const;
    bool Active() const { return FActive; }
    bool Bof() const { return FCurRec == FFirstRec; }
    bool Eof() const { return FCurRec == FLastRec; }
    bool BrowseOnly() const { return FBrowseOnly; }

    TNotifyEvent OnCreateFile, OnAfterClose, OnAfterDelete, OnAfterNewRec, OnAfterOpen, OnAfterPost,
        OnAfterRead, OnBeforeClose, OnBeforeDelete, OnBeforeNewRec, OnBeforeOpen, OnBeforePost;

private:
    void Fire(const TNotifyEvent& event);
    bool Vetoed();
    bool OpenHandle(TFileOpenMode access, TFileShareMode share, bool create);
    void CloseHandle();
    void ShowOpenError();
    bool RefuseOversizedFile();
    std::int64_t CheckFileInPlace(); // returns the file's size
    void ReadRecord(int n);
    void WriteRecord(int n);
    void ReadAt(char* to, std::size_t size, std::int64_t offset, std::size_t& got);
    void WriteAt(const char* from, std::size_t size, std::int64_t offset);
    void DropReadAhead();
    void FlushDeferredWrites();

    int FRecSize = 32;
    std::vector<char> FBuffer;
    QString FFileName;
    TFileOpenMode FFileOpenMode = omOpenReadWrite;
    TFileShareMode FFileShareMode = smShareDenyNone;
    int FFileHandle = -1;
    int FFirstRec = 1;
    int FPriorRec = 0;
    int FLastRec = 0;
    int FCurRec = 0;
    int FMaxRec = 10000;
    bool FActive = false;
    bool FAutoCreate = true;
    bool FCancel = false;
    bool FShowOpenMode = true;
    bool FBrowseOnly = false;
    // Read-ahead for sequential walks: a window of the file that serves only the record that
    // follows the one read last; any other read goes to the file, and the window is refilled
    // from the file whenever it runs out, so data is never older than the walk it serves.
    std::vector<char> FReadAhead;
    std::size_t FReadAheadLength = 0;
    std::int64_t FReadAheadStart = 0;
    int FReadAheadNext = 0;
    // While a delete moves records down, their writes are gathered into one contiguous block.
    bool FDeferWrites = false;
    std::vector<char> FDeferred;
    std::int64_t FDeferredStart = 0;
    QString FOpenErrText, FOpenErrCaption, FNewErrText, FNewErrCaption, FDelErrText, FDelErrCaption,
        FDelMsgText, FDelMsgCaption, FSizeErrText, FAppTitle;
    QString FOpenFailure; // why the last open attempt failed, shown under the open error
};
