/*
 * Writes and reads the snapshot file that holds a generated report. The file has a 32-byte header,
 * then tagged blocks: one 'D' document block, 'A' artwork and 'P' page blocks in call order, and a
 * final 'X' index of block offsets. TSnapshotWriter appends the blocks through TReplaceFiles and
 * tracks each block's start in FPos. Its calls must come as BeginDocument, any number of
 * AddArtwork or AddPage, then EndDocument or AbortDocument. TSnapshotReader checks the header and
 * index when it opens, then parses pages on demand and caches artworks by id. ReadList rejects
 * counts, sizes and coordinates beyond fixed limits, and every malformed field ends in EFileError
 * through Damaged.
 */
#include "report/snapshot.h"

#include "common/exceptions.h"
#include "common/fileutils.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>

namespace pn {

namespace {

// The eight-byte signature at offset 0, compared byte for byte when a file is opened.
constexpr char kMagic[8] = {'P', 'N', 'N', 'D', 'R', '\r', '\n', '\x1a'};
// Header layout: bytes 0-7 signature, 8-11 version, 12-15 zero, 16-23 index offset, 24-27 page
// count, 28-31 artwork count.
constexpr int kHeaderSize = 32;
// 256 << 20 is 268,435,456 bytes. ReadBlock checks a block's length against it before reading the
// payload.
constexpr quint32 kMaxBlock = 256u << 20; // no page or artwork comes near this

// What a report of this program stays far inside. A file beyond these is damaged (or made to do
// harm): huge or endless numbers overflow the writers' arithmetic and make painting take minutes.
constexpr double kMaxSheetInches = 100.0; // the largest sheet side
// Pen width, in the same units as the sheet; checked by ReadList's pen lambda.
constexpr double kMaxPenInches = 1.0;
constexpr double kMaxFontPoints = 500.0;
constexpr qsizetype kMaxTextLength = 4096; // characters of one text
constexpr quint32 kMaxCorners = 65536;     // of one shape
constexpr quint32 kMaxOps = 1000000;       // of one page or artwork

// Where a list may draw: a page its sheet with a margin of the sheet's own size on every side,
// artwork (placed on a page) a region of that size around the largest sheet.
struct TBounds {
    double Left, Top, Right, Bottom;
    // Example: an 8.5 x 11 sheet allows x from -8.5 to 17 and y from -11 to 22.
    static TBounds AroundSheet(double width, double height) {
        return {-width, -height, 2 * width, 2 * height};
    }
    bool Contains(double x, double y) const {
        return x >= Left && x <= Right && y >= Top && y <= Bottom; // false for NaN
    }
};

// Appending little-endian numbers and texts to a block.
class TOut {
public:
    // Keeps a reference, so the string must outlive this object.
    explicit TOut(std::string& bytes) : B(bytes) {}
    template <typename T> void Num(T value) {
        const T le = qToLittleEndian(value);
        B.append(reinterpret_cast<const char*>(&le), sizeof(T));
    }
    void F64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        Num<quint64>(bits);
    }
    // Writes a u32 byte count, then UTF-8 bytes. "Total" is 5 then five bytes; "Größe" goes
    // through toUtf8 and is written as 7 bytes.
    void Text(const QString& s) {
        // Latin-1 texts (nearly all) are their own UTF-8 below 0x80; others go through Qt.
        const qsizetype n = s.size();
        const QChar* c = s.constData();
        qsizetype i = 0;
        while (i < n && c[i].unicode() < 0x80)
            ++i;
        // All characters are below 0x80, so each UTF-16 unit is its own single UTF-8 byte.
        if (i == n) {
            Num<quint32>(quint32(n));
            for (qsizetype k = 0; k < n; ++k)
                B.push_back(char(c[k].unicode()));
            return;
        }
        const QByteArray utf8 = s.toUtf8();
        Num<quint32>(quint32(utf8.size()));
        B.append(utf8.constData(), std::size_t(utf8.size()));
    }
    std::string& B;
};

// Reading a block back; every read is bounded by the block.
class TIn {
public:
    // Every Fail passed in this file calls Damaged, which throws, so a failed Need never lets a
    // read run past End.
    TIn(const QByteArray& bytes, std::function<void(const QString&)> fail)
        : P(bytes.constData()), End(bytes.constData() + bytes.size()), Fail(std::move(fail)) {}
    template <typename T> T Num() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, P, sizeof(T));
        P += sizeof(T);
        return qFromLittleEndian(v);
    }
    double F64() {
        const quint64 bits = Num<quint64>();
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    QString Text() {
        const quint32 n = Num<quint32>();
        Need(n);
        const QString s = QString::fromUtf8(P, qsizetype(n));
        P += n;
        return s;
    }
    // P only advances after Need succeeds, so End - P is never negative.
    void Need(std::size_t n) {
        if (std::size_t(End - P) < n)
            Fail(QStringLiteral("a block ends early"));
    }
    bool AtEnd() const { return P == End; }
    const char* P;
    const char* End;
    std::function<void(const QString&)> Fail;
};

// Layout: a u16 font count and each font (family text, f64 size, a style byte with bit 1 bold and
// bit 2 italic), then a u32 op count and each op as a kind byte, a flag byte and its kind's
// fields.
void WriteList(TOut& out, const TDrawList& list) {
    out.Num<quint16>(quint16(list.Fonts.size()));
    for (const TPrintFont& f : list.Fonts) {
        out.Text(f.Family);
        out.F64(f.Size);
        out.Num<quint8>(quint8((f.Bold ? 1 : 0) | (f.Italic ? 2 : 0)));
    }
    out.Num<quint32>(quint32(list.Ops.size()));
    for (const TDrawOp& op : list.Ops) {
        out.Num<quint8>(quint8(op.Kind));
        // Dash takes bits 0-1, Closed bit 2 and ScreenOnly bit 3. For example, dash 2, closed and
        // screen-only give 2|4|8 = 14.
        out.Num<quint8>(quint8(int(op.Dash) | (op.Closed ? 4 : 0) | (op.ScreenOnly ? 8 : 0)));
        switch (op.Kind) {
        case TOpKind::Text:
            out.Num<quint16>(op.Font);
            out.Num<quint32>(op.Pen);
            out.F64(op.X);
            out.F64(op.Y);
            out.Text(op.Text);
            break;
        case TOpKind::Line:
        case TOpKind::Rect:
            out.Num<quint32>(op.Pen);
            out.Num<quint32>(op.Fill);
            out.F64(op.PenWidth);
            out.F64(op.X);
            out.F64(op.Y);
            out.F64(op.X2);
            out.F64(op.Y2);
            break;
        case TOpKind::Polygon:
            out.Num<quint32>(op.Pen);
            out.Num<quint32>(op.Fill);
            out.F64(op.PenWidth);
            out.Num<quint32>(quint32(op.Points.size()));
            for (const QPointF& p : op.Points) {
                out.F64(p.x());
                out.F64(p.y());
            }
            break;
        case TOpKind::Artwork:
            out.Num<qint32>(op.Artwork);
            out.F64(op.X);
            out.F64(op.Y);
            break;
        }
    }
}

// Reads exactly what WriteList writes and checks each value as it arrives; any failure throws out
// of the loop.
void ReadList(TIn& in, TDrawList& list, const TBounds& bounds) {
    const auto inside = [&](double x, double y) {
        if (!bounds.Contains(x, y))
            in.Fail(QStringLiteral("a drawing operation lies far outside its sheet"));
    };
    const auto pen = [&](double width) {
        // Written as a negated range test so that NaN fails as well.
        if (!(width >= 0 && width <= kMaxPenInches))
            in.Fail(QStringLiteral("a line is too thick"));
    };
    const quint16 fonts = in.Num<quint16>();
    list.Fonts.reserve(fonts);
    for (int i = 0; i < fonts; ++i) {
        TPrintFont f;
        f.Family = in.Text();
        f.Size = in.F64();
        if (!(f.Size > 0 && f.Size <= kMaxFontPoints))
            in.Fail(QStringLiteral("a font size is out of range"));
        const quint8 style = in.Num<quint8>();
        f.Bold = style & 1;
        f.Italic = style & 2;
        list.Fonts.push_back(f);
    }
    const quint32 ops = in.Num<quint32>();
    if (ops > kMaxOps)
        in.Fail(QStringLiteral("a page has too many drawing operations"));
    // Example: 1,000,000 ops claimed in a 100-byte block fail here, before reserve allocates for
    // them.
    in.Need(std::size_t(ops) * 2); // every operation takes at least two bytes
    list.Ops.reserve(ops);
    for (quint32 i = 0; i < ops; ++i) {
        TDrawOp op;
        const quint8 kind = in.Num<quint8>();
        const quint8 flags = in.Num<quint8>();
        // Kinds beyond Artwork, and dash value 3, are rejected.
        if (kind > quint8(TOpKind::Artwork) || (flags & 3) > 2)
            in.Fail(QStringLiteral("unknown drawing operation"));
        op.Kind = TOpKind(kind);
        op.Dash = TDash(flags & 3);
        op.Closed = flags & 4;
        op.ScreenOnly = flags & 8;
        switch (op.Kind) {
        case TOpKind::Text:
            op.Font = in.Num<quint16>();
            // Fonts are read before any op, so a valid index always refers to a font already in
            // the list.
            if (op.Font >= list.Fonts.size())
                in.Fail(QStringLiteral("text names a missing font"));
            op.Pen = in.Num<quint32>();
            op.X = in.F64();
            op.Y = in.F64();
            inside(op.X, op.Y);
            op.Text = in.Text();
            if (op.Text.size() > kMaxTextLength)
                in.Fail(QStringLiteral("a text is too long"));
            break;
        case TOpKind::Line:
        case TOpKind::Rect:
            op.Pen = in.Num<quint32>();
            op.Fill = in.Num<quint32>();
            op.PenWidth = in.F64();
            pen(op.PenWidth);
            op.X = in.F64();
            op.Y = in.F64();
            op.X2 = in.F64();
            op.Y2 = in.F64();
            inside(op.X, op.Y);
            // A line's second point, a rectangle's far corner (X2, Y2 being its size).
            if (op.Kind == TOpKind::Line)
                inside(op.X2, op.Y2);
            else
                inside(op.X + op.X2, op.Y + op.Y2);
            break;
        case TOpKind::Polygon: {
            op.Pen = in.Num<quint32>();
            op.Fill = in.Num<quint32>();
            op.PenWidth = in.F64();
            pen(op.PenWidth);
            const quint32 n = in.Num<quint32>();
            if (n > kMaxCorners)
                in.Fail(QStringLiteral("a shape has too many corners"));
            // Each corner takes two f64 values, 16 bytes; checked before reserve, like the op
            // count.
            in.Need(std::size_t(n) * 16);
            op.Points.reserve(n);
            for (quint32 k = 0; k < n; ++k) {
                const double x = in.F64();
                const double y = in.F64();
                inside(x, y);
                op.Points.emplace_back(x, y);
            }
            break;
        }
        case TOpKind::Artwork:
            op.Artwork = in.Num<qint32>();
            op.X = in.F64();
            op.Y = in.F64();
            inside(op.X, op.Y);
            break;
        }
        list.Ops.push_back(std::move(op));
    }
}

} // namespace

// Writer ------------------------------------------------------------------------------------------

TSnapshotWriter::TSnapshotWriter(QString fileName) : FFileName(std::move(fileName)) {}
TSnapshotWriter::~TSnapshotWriter() = default;

// The header is written with zeros at bytes 16-31. A file whose EndDocument never ran therefore
// reads back as "not finished".
void TSnapshotWriter::BeginDocument(const TDocumentInfo& info) {
    FFile = std::make_unique<TReplaceFiles>();
    FFile->SetFlushToDisk(false); // the report's work file: a crash loses the run, nothing more
    FFile->Add(FFileName);
    FPageOffsets.clear();
    FArtworkOffsets.clear();
    std::string header(kHeaderSize, '\0');
    std::memcpy(header.data(), kMagic, 8);
    qToLittleEndian<quint32>(TSnapshotReader::Version(), header.data() + 8);
    FFile->Write(0, header.data(), kHeaderSize);
    FPos = kHeaderSize;
    std::string payload;
    TOut out(payload);
    out.Text(info.Title);
    // An invalid date is stored as 0, which the reader leaves unset.
    out.Num<qint64>(info.Created.isValid() ? info.Created.toMSecsSinceEpoch() : 0);
    WriteBlock('D', payload);
}

// A block is a tag byte, a u32 payload length and the payload, so FPos advances by 5 plus the
// payload size. FBuffer is reused across blocks.
void TSnapshotWriter::WriteBlock(char tag, const std::string& payload) {
    FBuffer.clear();
    FBuffer.push_back(tag);
    TOut out(FBuffer);
    out.Num<quint32>(quint32(payload.size()));
    FBuffer.append(payload);
    FFile->Write(0, FBuffer.data(), qint64(FBuffer.size()));
    FPos += FBuffer.size();
}

void TSnapshotWriter::AddArtwork(const TArtwork& artwork) {
    std::string payload;
    TOut out(payload);
    out.Num<qint32>(artwork.Id);
    out.Text(artwork.Key);
    WriteList(out, artwork.List);
    // Recorded before WriteBlock, so the offset is this block's tag byte, which is where ReadBlock
    // expects to find it.
    FArtworkOffsets.emplace_back(quint32(artwork.Id), FPos);
    WriteBlock('A', payload);
}

void TSnapshotWriter::AddPage(const TRecordedPage& page) {
    std::string payload;
    payload.reserve(4096);
    TOut out(payload);
    out.Num<qint32>(page.Number);
    out.F64(page.Size.width());
    out.F64(page.Size.height());
    WriteList(out, page.List);
    FPageOffsets.push_back(FPos);
    WriteBlock('P', payload);
}

// The index payload is every page offset as a u64 in page order, then a (u32 id, u64 offset) pair
// per artwork. For 3 pages and 1 artwork that is 36 bytes, the size the reader checks.
void TSnapshotWriter::EndDocument() {
    std::string payload;
    TOut out(payload);
    for (quint64 offset : FPageOffsets)
        out.Num<quint64>(offset);
    for (const auto& [id, offset] : FArtworkOffsets) {
        out.Num<quint32>(id);
        out.Num<quint64>(offset);
    }
    const quint64 indexOffset = FPos;
    WriteBlock('X', payload);
    std::string tail;
    TOut t(tail);
    t.Num<quint64>(indexOffset);
    t.Num<quint32>(quint32(FPageOffsets.size()));
    t.Num<quint32>(quint32(FArtworkOffsets.size()));
    // The 16-byte tail fills header bytes 16-31: the index offset, then the page and artwork
    // counts.
    FFile->WriteAt(0, 16, tail.data(), qint64(tail.size()));
    FFile->Commit();
    FFile.reset();
}

void TSnapshotWriter::AbortDocument() {
    FFile.reset(); // the temporary goes, an earlier file stays as it was
}

// Reader ------------------------------------------------------------------------------------------

TSnapshotReader::TSnapshotReader(const QString& fileName) : FFileName(fileName), FFile(fileName) {
    // Reads in a fixed order: the header first, then the index it points to, then the document
    // block at offset 32.
    if (!FFile.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open the report file \"%1\": %2")
                             .arg(fileName, FFile.errorString()));
    FSize = quint64(FFile.size());
    const QByteArray header = FFile.read(kHeaderSize);
    if (header.size() < kHeaderSize || std::memcmp(header.constData(), kMagic, 8) != 0)
        Damaged(QStringLiteral("it is not a report snapshot"));
    const quint32 version = qFromLittleEndian<quint32>(header.constData() + 8);
    if (version != Version())
        Damaged(QStringLiteral("it was written in an unknown version %1").arg(version));
    const quint64 indexOffset = qFromLittleEndian<quint64>(header.constData() + 16);
    const quint32 pages = qFromLittleEndian<quint32>(header.constData() + 24);
    const quint32 artworks = qFromLittleEndian<quint32>(header.constData() + 28);
    // A zero index offset means EndDocument never filled in the header tail.
    if (indexOffset == 0)
        Damaged(QStringLiteral("the report was not finished"));
    const QByteArray index = ReadBlock(indexOffset, 'X');
    if (quint64(index.size()) != quint64(pages) * 8 + quint64(artworks) * 12)
        Damaged(QStringLiteral("the page index does not match the header"));
    const auto fail = [this](const QString& what) { Damaged(what); };
    TIn in(index, fail);
    FPageOffsets.reserve(pages);
    for (quint32 i = 0; i < pages; ++i) {
        const quint64 offset = in.Num<quint64>();
        // Only a range check here; whether the offset starts a block of the right tag is checked
        // when the block is read.
        if (offset < kHeaderSize || offset >= indexOffset)
            Damaged(QStringLiteral("the page index points outside the pages"));
        FPageOffsets.push_back(offset);
    }
    for (quint32 i = 0; i < artworks; ++i) {
        const int id = int(in.Num<quint32>());
        const quint64 offset = in.Num<quint64>();
        if (offset < kHeaderSize || offset >= indexOffset)
            Damaged(QStringLiteral("the artwork index points outside the pages"));
        // A repeated id keeps the later offset.
        FArtworkOffsets.insert(id, offset);
    }
    const QByteArray doc = ReadBlock(kHeaderSize, 'D');
    TIn d(doc, fail);
    FInfo.Title = d.Text();
    const qint64 ms = d.Num<qint64>();
    // 0 stands for "no creation date", matching the writer.
    if (ms)
        FInfo.Created = QDateTime::fromMSecsSinceEpoch(ms);
}

TSnapshotReader::~TSnapshotReader() = default;

// Always throws, so callers never continue past a failed check.
void TSnapshotReader::Damaged(const QString& what) const {
    throw EFileError(
        QStringLiteral("The report file \"%1\" cannot be read: %2").arg(FFileName, what));
}

QByteArray TSnapshotReader::ReadBlock(quint64 offset, char tag) {
    // Example: in a 100-byte file, offset 96 fails because 96 + 5 = 101 exceeds the size.
    if (offset + 5 > FSize || !FFile.seek(qint64(offset)))
        Damaged(QStringLiteral("a block lies beyond the end of the file"));
    const QByteArray head = FFile.read(5);
    if (head.size() != 5 || head[0] != tag)
        Damaged(QStringLiteral("a block is not where the index says"));
    const quint32 length = qFromLittleEndian<quint32>(head.constData() + 1);
    // Both checks happen before the read, so a bogus length never allocates a huge buffer.
    if (length > kMaxBlock || offset + 5 + length > FSize)
        Damaged(QStringLiteral("a block lies beyond the end of the file"));
    const QByteArray payload = FFile.read(length);
    if (quint32(payload.size()) != length)
        Damaged(QStringLiteral("a block cannot be read"));
    return payload;
}

// Page numbers start at 1. Each call seeks, rereads and reparses the block; nothing is cached.
TRecordedPage TSnapshotReader::Page(int number) {
    if (number < 1 || number > PageCount())
        Damaged(QStringLiteral("it has no page %1").arg(number));
    const QByteArray payload = ReadBlock(FPageOffsets[std::size_t(number - 1)], 'P');
    const auto fail = [this](const QString& what) { Damaged(what); };
    TIn in(payload, fail);
    TRecordedPage page;
    page.Number = in.Num<qint32>();
    const double w = in.F64();
    const double h = in.F64();
    // The negated form also rejects NaN sizes.
    if (!(w > 0 && w <= kMaxSheetInches && h > 0 && h <= kMaxSheetInches))
        Damaged(QStringLiteral("a page has no usable size"));
    page.Size = QSizeF(w, h);
    ReadList(in, page.List, TBounds::AroundSheet(w, h));
    if (!in.AtEnd())
        Damaged(QStringLiteral("a page block has trailing bytes"));
    return page;
}

// The result is cached in FArtworks, and the pointer stays valid while the reader lives. An id
// missing from the index gives nullptr.
const TArtwork* TSnapshotReader::Artwork(int id) {
    if (auto it = FArtworks.constFind(id); it != FArtworks.cend())
        return it->get();
    const auto offset = FArtworkOffsets.constFind(id);
    if (offset == FArtworkOffsets.cend())
        return nullptr;
    const QByteArray payload = ReadBlock(*offset, 'A');
    const auto fail = [this](const QString& what) { Damaged(what); };
    TIn in(payload, fail);
    auto artwork = std::make_shared<TArtwork>();
    artwork->Id = in.Num<qint32>();
    artwork->Key = in.Text();
    // Artwork is checked against the region around the largest allowed sheet: -100 to 200 on each
    // axis.
    ReadList(in, artwork->List, TBounds::AroundSheet(kMaxSheetInches, kMaxSheetInches));
    // The artwork is cached only after all checks pass, so a damaged block is parsed again, and
    // fails again, on a later call.
    if (artwork->Id != id || !in.AtEnd())
        Damaged(QStringLiteral("an artwork block does not match the index"));
    FArtworks.insert(id, artwork);
    return artwork.get();
}

std::vector<int> TSnapshotReader::ArtworkIds() const {
    // Sorted so that sinks receive artwork in ascending id order, whatever the order of the
    // container.
    std::vector<int> ids(FArtworkOffsets.keyBegin(), FArtworkOffsets.keyEnd());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Sends artwork first, then pages 1..PageCount. Any exception aborts the sink and is rethrown.
void TSnapshotReader::CopyTo(TPageSink& sink) {
    sink.BeginDocument(Info());
    try {
        for (int id : ArtworkIds())
            if (const TArtwork* artwork = Artwork(id))
                sink.AddArtwork(*artwork);
        for (int n = 1; n <= PageCount(); ++n)
            sink.AddPage(Page(n));
        sink.EndDocument();
    } catch (...) {
        sink.AbortDocument();
        throw;
    }
}

} // namespace pn
