#pragma once

#include "report/drawlist.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <memory>
#include <string>
#include <vector>

// The snapshot stream (".ndr"): a recorded report written page by page while it is generated,
// so memory stays flat whatever the page count, and read back one page at a time.
//
// Layout, all numbers little-endian:
//   header   "PNNDR\r\n\x1a", u32 version (1), u32 0, u64 index offset, u32 pages, u32 artworks
//   blocks   u8 tag ('D' document, 'A' artwork, 'P' page), u32 payload length, payload
//   index    u8 'X', u32 length, u64 offset of each page block, then (u32 id, u64 offset) of
//            each artwork block
// The header's index offset is written last; 0 marks a report whose generation did not end.
// Texts are u32 byte count + UTF-8, coordinates f64 inches.
namespace pn {

class TReplaceFiles;

class TSnapshotWriter : public TPageSink {
public:
    // Writes the report beside the file from BeginDocument on and puts it in place (replacing an
    // earlier file) at EndDocument; an aborted or failed run leaves the earlier file as it was.
    // Write failures raise EFileError with the system's reason.
    explicit TSnapshotWriter(QString fileName);
    ~TSnapshotWriter() override;

    void BeginDocument(const TDocumentInfo& info) override;
    void AddArtwork(const TArtwork& artwork) override;
    void AddPage(const TRecordedPage& page) override;
    void EndDocument() override;
    void AbortDocument() override;

    const QString& FileName() const { return FFileName; }
    int PageCount() const { return int(FPageOffsets.size()); }

private:
    void WriteBlock(char tag, const std::string& payload);

    QString FFileName;
    std::unique_ptr<TReplaceFiles> FFile; // the report until EndDocument
    quint64 FPos = 0;
    std::string FBuffer;
    std::vector<quint64> FPageOffsets;
    std::vector<std::pair<quint32, quint64>> FArtworkOffsets;
};

// Reads a snapshot file: the index at open, pages and artwork on demand (artwork is kept once
// read). A file that is not a snapshot, is incomplete or damaged raises EFileError with a text
// naming the file and the fault; no read goes outside the file or the block it belongs to. So do
// values no report of this program draws, which would overflow the writers or keep a painter busy
// for minutes: a sheet side over 100 inches, a point farther outside its sheet than the sheet's
// own size (or than 100 inches for artwork), a line over an inch thick, a font over 500 points, a
// text over 4,096 characters, a shape of over 65,536 corners, a list of over 1,000,000 operations.
class TSnapshotReader {
public:
    explicit TSnapshotReader(const QString& fileName);
    ~TSnapshotReader();

    const QString& FileName() const { return FFileName; }
    const TDocumentInfo& Info() const { return FInfo; }
    int PageCount() const { return int(FPageOffsets.size()); }
    // Page number (1-based).
    TRecordedPage Page(int number);
    const TArtwork* Artwork(int id);
    std::vector<int> ArtworkIds() const;
    // Hands the whole document to a sink (its artwork first, then every page); a failure aborts
    // the sink's document and goes on to the caller.
    void CopyTo(TPageSink& sink);

    static constexpr quint32 Version() { return 1; }

private:
    QByteArray ReadBlock(quint64 offset, char tag);
    [[noreturn]] void Damaged(const QString& what) const;

    QString FFileName;
    QFile FFile;
    quint64 FSize = 0;
    TDocumentInfo FInfo;
    std::vector<quint64> FPageOffsets;
    QHash<int, quint64> FArtworkOffsets;
    QHash<int, std::shared_ptr<TArtwork>> FArtworks;
};

} // namespace pn
