/*
 * Writes recorded pages as a PDF file in one pass. BeginDocument reserves objects 1–4 (catalog,
 * page tree, info and shared resources) and writes the catalog. AddArtwork and AddPage each turn a
 * draw list into a deflated content stream through Content and write it at once. EndDocument then
 * writes the fonts that Content asked for, the resources, the page tree, the info, the
 * cross-reference table and the trailer, and commits the file. BeginObject records each object's
 * byte offset as FPos plus the bytes still buffered in FOut, so every buffer must reach Write
 * before FPos moves. The recording's Y axis, which grows downward, is flipped against the page
 * height.
 */
#include "report/pdfwriter.h"

#include "common/ansi.h"
#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "report/snapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <zlib.h>

namespace pn {

// Fills Title, Author, Subject, Creator and Producer in that order: the title is kAppTitle, the
// subject is kAppTitle with a suffix, and the other three are the vendor string.
TPdfInfo TPdfInfo::Application() {
    const QString vendor = QStringLiteral("Marlowe Quay, Inc.");
    return {kAppTitle, vendor, kAppTitle + QStringLiteral(" Adobe Portable Document"), vendor,
            vendor};
}

namespace {

// Fixed object numbers that BeginDocument reserves before any other object, so the catalog,
// trailer, pages and forms can refer to them by literal number ("2 0 R", "4 0 R").
constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kResources = 4;

// Numbers are written in thousandths of a point, exactly: no drift, no locale, no exponent.
inline qint64 Milli(double points) {
    // Rounds to the nearest thousandth of a point, e.g. 1.23456 pt becomes 1235.
    return qint64(std::llround(points * 1000.0));
}

// Prints a thousandths value as a decimal with trailing fractional zeros dropped and no point when
// the fraction is zero. For example, -12500 gives whole 12 and fraction 500, stripped to 5 with
// one digit, so "-12.5"; 0 gives "0". Digits are built backward from the end of buf.
void PutMilli(std::string& out, qint64 v) {
    char buf[32];
    char* p = buf + sizeof buf;
    const bool negative = v < 0;
    quint64 u = negative ? quint64(-v) : quint64(v);
    quint64 whole = u / 1000;
    unsigned frac = unsigned(u % 1000);
    // The fraction is non-zero here, so the loop that strips zeros always stops.
    if (frac) {
        int digits = 3;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i) {
            *--p = char('0' + frac % 10);
            frac /= 10;
        }
        *--p = '.';
    }
    // do/while so that a whole part of zero still prints one "0".
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (negative)
        *--p = '-';
    out.append(p, buf + sizeof buf - p);
}

inline void Put(std::string& out, double points) {
    PutMilli(out, Milli(points));
}

void PutInt(std::string& out, qint64 v) {
    // Scales to thousandths so that PutMilli prints a plain integer with no fractional part.
    PutMilli(out, v * 1000);
}

// A literal string in WinAnsiEncoding.
void PutText(std::string& out, const QString& text) {
    out.push_back('(');
    for (QChar c : text) {
        // Characters above ASCII are mapped to a single WinAnsi byte through CharToAnsi, matching
        // the /Encoding the fonts declare.
        const char b = c.unicode() < 128 ? char(c.unicode()) : CharToAnsi(c);
        // Parentheses and backslash must be escaped inside a PDF literal string; CR and LF are
        // escaped so that a reader's end-of-line handling cannot alter them.
        switch (b) {
        case '(':
        case ')':
        case '\\':
            out.push_back('\\');
            out.push_back(b);
            break;
        case '\r':
            out.append("\\r", 2);
            break;
        case '\n':
            out.append("\\n", 2);
            break;
        default:
            out.push_back(b);
        }
    }
    out.push_back(')');
}

// Writes a fill (g, rg) or stroke (G, RG) colour operator with 0–255 channels scaled to 0–1. When
// all three channels are equal it uses the one-operand gray form: 128 gives 128000/255 ≈ 502, so
// "0.502 g".
void PutColor(std::string& out, QRgb c, bool stroke) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r == g && g == b) {
        PutMilli(out, qint64(std::lround(r * 1000.0 / 255)));
        out.append(stroke ? " G\n" : " g\n");
        return;
    }
    for (int v : {r, g, b}) {
        PutMilli(out, qint64(std::lround(v * 1000.0 / 255)));
        out.push_back(' ');
    }
    out.append(stroke ? "RG\n" : "rg\n");
}

std::string InfoText(const QString& text) {
    std::string out;
    PutText(out, text);
    return out;
}

// A Type 1 font program as a PDF embeds it: the clear-text part, the encrypted part and the
// trailer of zeros, back to back, with their lengths; the name, box, slant and capital height
// read from the clear text.
struct TType1Program {
    // Set only when the font name and a four-number box were found and both the clear and binary
    // parts are non-empty; otherwise the writer falls back to a non-embedded face.
    bool Valid = false;
    QByteArray Bytes;
    // Byte counts of the clear, binary and trailer parts inside Bytes, written as /Length1–3 of
    // the font file stream.
    qint64 Length1 = 0, Length2 = 0, Length3 = 0;
    QByteArray FontName;
    qint64 BBox[4] = {};
    double ItalicAngle = 0;
    qint64 CapHeight = 0;
};

// The installed Type 1 file of URW Z003: in a PFB file (segments with headers) or a plain one.
QString ScriptFontFile() {
    // Searched in order inside each generic data location, and the first file that exists wins; an
    // empty result makes LoadType1 return an invalid program.
    static const char* const candidates[] = {"fonts/X11/Type1/Z003-MediumItalic.pfb",
                                             "fonts/type1/urw-base35/Z003-MediumItalic.t1",
                                             "fonts/type1/gsfonts/z003034l.pfb"};
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        for (const char* candidate : candidates) {
            const QString path = QDir(folder).filePath(QLatin1String(candidate));
            if (QFileInfo::exists(path))
                return path;
        }
    return {};
}

// A number after `key` in the clear text ("/ItalicAngle -14 def"), or the four of a box.
QList<double> ClearTextNumbers(const QByteArray& clear, const char* key) {
    // Takes the text from just after key up to "def", turns braces and brackets into spaces, and
    // parses whitespace-separated words until the first one that is not a number. For example,
    // "/FontBBox{-100 -200 900 800}readonly def" yields four numbers and stops at "readonly". An
    // absent key yields an empty list.
    const qsizetype at = clear.indexOf(key);
    if (at < 0)
        return {};
    qsizetype end = clear.indexOf("def", at);
    if (end < 0)
        end = clear.size();
    QByteArray value = clear.mid(at + qsizetype(std::strlen(key)), end - at);
    for (char& c : value)
        if (c == '{' || c == '}' || c == '[' || c == ']')
            c = ' ';
    QList<double> numbers;
    for (const QByteArray& word : value.simplified().split(' ')) {
        double number = 0;
        const auto [ptr, error] =
            std::from_chars(word.constData(), word.constData() + word.size(), number);
        if (error != std::errc() || word.isEmpty())
            break;
        numbers << number;
    }
    return numbers;
}

TType1Program LoadType1(const QString& fileName) {
    TType1Program program;
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return program;
    const QByteArray data = file.readAll();
    QByteArray clear, binary, trailer;
    // A file that starts with the segment marker byte is read as segments; any other file is split
    // by searching for its text markers.
    if (data.startsWith('\x80')) {
        // PFB: segments of type 1 (text) and 2 (binary), each with a 6-byte header.
        qsizetype at = 0;
        int texts = 0;
        // Each segment has a 0x80 marker, a type byte and a 4-byte little-endian length. Type 3
        // ends the file, and a segment running past the end makes the whole load fail.
        while (at + 6 <= data.size() && quint8(data[at]) == 0x80 && quint8(data[at + 1]) != 3) {
            const int type = data[at + 1];
            const qint64 length = qFromLittleEndian<quint32>(data.constData() + at + 2);
            if (at + 6 + length > data.size())
                return program;
            const QByteArray part = data.mid(at + 6, length);
            if (type == 2)
                binary += part;
            else if (texts++ == 0)
                clear += part;
            else
                trailer += part;
            at += 6 + length;
        }
    } else {
        // A plain program: clear text up to "eexec" and its line end, the trailer from the
        // zeros before "cleartomark".
        qsizetype eexec = data.indexOf("eexec");
        if (eexec < 0)
            return program;
        // Moves past the keyword and its line end, so the binary part begins at the first
        // encrypted byte.
        eexec += 5;
        while (eexec < data.size() && (data[eexec] == '\r' || data[eexec] == '\n'))
            ++eexec;
        qsizetype zeros = data.lastIndexOf("cleartomark");
        if (zeros < eexec)
            return program;
        // Walks back over the zeros and whitespace before "cleartomark", so the trailer holds all
        // of them and the binary part none.
        while (zeros > eexec && (data[zeros - 1] == '0' || data[zeros - 1] == '\r' ||
                                 data[zeros - 1] == '\n' || data[zeros - 1] == ' '))
            --zeros;
        clear = data.left(eexec);
        binary = data.mid(eexec, zeros - eexec);
        trailer = data.mid(zeros);
    }
    const qsizetype name = clear.indexOf("/FontName");
    const QList<double> box = ClearTextNumbers(clear, "/FontBBox");
    if (clear.isEmpty() || binary.isEmpty() || name < 0 || box.size() != 4)
        return program;
    // The font name is the next name token after "/FontName": from its slash up to the next
    // whitespace, with the slash left out.
    qsizetype from = clear.indexOf('/', name + 1);
    qsizetype to = from;
    while (to + 1 < clear.size() && !QChar::isSpace(uchar(clear[to + 1])))
        ++to;
    program.FontName = clear.mid(from + 1, to - from);
    for (int i = 0; i < 4; ++i)
        program.BBox[i] = qint64(std::llround(box[i]));
    const QList<double> angle = ClearTextNumbers(clear, "/ItalicAngle");
    program.ItalicAngle = angle.isEmpty() ? 0.0 : angle.first();
    // The capital height as the outputs draw the face.
    QFont measuring = DeviceFont(TPrintFont{QStringLiteral("Coronet"), 10});
    measuring.setPixelSize(1000);
    program.CapHeight = qint64(std::llround(QFontMetricsF(measuring).capHeight()));
    // The three parts are concatenated in file order, and their lengths are kept so a reader can
    // split them again.
    program.Bytes = clear + binary + trailer;
    program.Length1 = clear.size();
    program.Length2 = binary.size();
    program.Length3 = trailer.size();
    program.Valid = !program.FontName.isEmpty();
    return program;
}

} // namespace

// Holds one zlib stream reused for every Deflate call. deflateEnd runs only if deflateInit
// succeeded, since Ready is set only then.
struct TPdfWriter::TZ {
    z_stream S{};
    bool Ready = false;
    ~TZ() {
        if (Ready)
            deflateEnd(&S);
    }
};

TPdfWriter::TPdfWriter(QString fileName, TPdfInfo info)
    : FFileName(std::move(fileName)), FInfo(std::move(info)), FZ(std::make_unique<TZ>()) {}

TPdfWriter::~TPdfWriter() = default;

// Hands out the next 1-based object number with a placeholder offset of 0; BeginObject must later
// fill in the real offset before EndDocument writes the cross-reference table.
int TPdfWriter::NewObject() {
    FOffsets.push_back(0);
    return int(FOffsets.size());
}

void TPdfWriter::BeginObject(int number) {
    // The object starts after the bytes already written (FPos) plus whatever FOut holds before
    // this header, so callers must call this just before appending the object's text to FOut.
    FOffsets[std::size_t(number - 1)] = FPos + quint64(FOut.size());
    PutInt(FOut, number);
    FOut.append(" 0 obj\n");
}

void TPdfWriter::Write(const std::string& bytes) {
    FFile->Write(0, bytes.data(), qint64(bytes.size()));
    // FPos counts every byte written, which both the object offsets and the startxref value depend
    // on.
    FPos += quint64(bytes.size());
}

QByteArray TPdfWriter::Deflate(const std::string& data) {
    if (!FZ->Ready) {
        // The stream is initialised once at level 6 and reset on later calls, so the same stream
        // serves pages, forms and the font file.
        if (deflateInit(&FZ->S, 6) != Z_OK)
            throw EFileError(QStringLiteral("Cannot compress the PDF file \"%1\"").arg(FFileName));
        FZ->Ready = true;
    } else {
        deflateReset(&FZ->S);
    }
    // The output is sized to deflateBound, so a single Z_FINISH call must finish the stream;
    // anything other than Z_STREAM_END is treated as a failure.
    QByteArray out(int(deflateBound(&FZ->S, uLong(data.size()))), Qt::Uninitialized);
    FZ->S.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    FZ->S.avail_in = uInt(data.size());
    FZ->S.next_out = reinterpret_cast<Bytef*>(out.data());
    FZ->S.avail_out = uInt(out.size());
    if (deflate(&FZ->S, Z_FINISH) != Z_STREAM_END)
        throw EFileError(QStringLiteral("Cannot compress the PDF file \"%1\"").arg(FFileName));
    out.truncate(qsizetype(FZ->S.total_out));
    return out;
}

int TPdfWriter::FontResource(TBase14 face) {
    // The font object number is reserved lazily, the first time a page or form uses the face, and
    // EndDocument writes only faces with a number. The resource name is /F followed by face + 1.
    int& object = FFontObjects[int(face)];
    if (!object)
        object = NewObject();
    return int(face) + 1;
}

void TPdfWriter::BeginDocument(const TDocumentInfo& info) {
    // Output goes to a TReplaceFiles, which EndDocument commits and AbortDocument discards.
    FFile = std::make_unique<TReplaceFiles>();
    FFile->Add(FFileName);
    FCreated = info.Created.isValid() ? info.Created : QDateTime::currentDateTime();
    FPos = 0;
    FOffsets.clear();
    FPageObjects.clear();
    std::fill(std::begin(FFontObjects), std::end(FFontObjects), 0);
    FArtworkObjects.clear();
    // Reserves objects 1–4 in the order of the k constants, so NewObject returns exactly those
    // numbers.
    for (int i = 0; i < kResources; ++i)
        NewObject();
    FOut.clear();
    // Header line followed by a comment line of high bytes.
    FOut.append("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    BeginObject(kCatalog);
    FOut.append("<</Type/Catalog/Pages 2 0 R>>\nendobj\n");
    Write(FOut);
}

// Turns a draw list into content-stream operators appended to out. It tracks the current font,
// size, colours, line width and dash so that each operator is written only when its value changes.
// pageHeight is in inches; 0 puts the origin at the list's top-left with Y negated, as forms use.
void TPdfWriter::Content(std::string& out, const TDrawList& list, double pageHeight) {
    // PDF Y grows upward from the bottom edge, so each Y is taken from the page top in
    // thousandths: top minus the recorded Y.
    const qint64 top = Milli(pageHeight * 72.0);
    bool inText = false;
    int font = -1;
    double fontSize = -1;
    // Td moves relative to the start of the current line, so positions are sent as differences
    // from the last text position. For example, text at (72000, 720000) then at (72000, 706000)
    // gives "72 720 Td" and then "0 -14 Td".
    qint64 lineX = 0, lineY = 0; // start of the current text line, thousandths of a point
    QRgb fill = 0xff000000, stroke = 0xff000000;
    double width = -1;
    TDash dash = TDash::Solid;
    // Text state must be closed with ET before any path operators; each graphics case calls this
    // first.
    auto endText = [&] {
        if (inText) {
            out.append("ET\n");
            inText = false;
        }
    };
    auto strokeStyle = [&](const TDrawOp& op) {
        if (op.Pen != stroke) {
            PutColor(out, op.Pen, true);
            stroke = op.Pen;
        }
        const double w = op.PenWidth * 72.0;
        if (w != width) {
            Put(out, w);
            out.append(" w\n");
            width = w;
        }
        if (op.Dash != dash) {
            out.append(op.Dash == TDash::Dot    ? "[1 2]0 d\n"
                       : op.Dash == TDash::Dash ? "[4 2]0 d\n"
                                                : "[]0 d\n");
            dash = op.Dash;
        }
    };
    auto point = [&](double x, double y) {
        Put(out, x * 72.0);
        out.push_back(' ');
        PutMilli(out, top - Milli(y * 72.0));
    };
    for (const TDrawOp& op : list.Ops) {
        // Screen-only operations never reach the PDF.
        if (op.ScreenOnly)
            continue;
        switch (op.Kind) {
        case TOpKind::Text: {
            // An out-of-range font index drops the text silently.
            if (op.Font >= list.Fonts.size())
                break;
            const TPrintFont& wanted = list.Fonts[op.Font];
            if (!inText) {
                out.append("BT\n");
                inText = true;
                // BT resets the text line matrix to the origin, so the relative Td positions start
                // from zero again.
                lineX = lineY = 0;
            }
            const int f = FontResource(Base14For(wanted));
            if (f != font || wanted.Size != fontSize) {
                out.append("/F");
                PutInt(out, f);
                out.push_back(' ');
                Put(out, wanted.Size);
                out.append(" Tf\n");
                font = f;
                fontSize = wanted.Size;
            }
            // A pen with zero alpha falls back to opaque black instead of leaving the text
            // unpainted.
            const QRgb color = qAlpha(op.Pen) ? op.Pen : 0xff000000;
            if (color != fill) {
                PutColor(out, color, false);
                fill = color;
            }
            const qint64 x = Milli(op.X * 72.0), y = top - Milli(op.Y * 72.0);
            PutMilli(out, x - lineX);
            out.push_back(' ');
            PutMilli(out, y - lineY);
            out.append(" Td");
            lineX = x;
            lineY = y;
            PutText(out, op.Text);
            out.append("Tj\n");
            break;
        }
        case TOpKind::Line:
            // A fully transparent pen means no line is drawn at all.
            if (!qAlpha(op.Pen))
                break;
            endText();
            strokeStyle(op);
            point(op.X, op.Y);
            out.append(" m ");
            point(op.X2, op.Y2);
            out.append(" l S\n");
            break;
        case TOpKind::Rect: {
            const bool doFill = qAlpha(op.Fill), doStroke = qAlpha(op.Pen);
            if (!doFill && !doStroke)
                break;
            endText();
            if (doStroke)
                strokeStyle(op);
            if (doFill && op.Fill != fill) {
                PutColor(out, op.Fill, false);
                fill = op.Fill;
            }
            // The rectangle operator takes the lower-left corner, which in flipped coordinates is
            // the recorded top Y plus the height. For example, Y = 1 and height 0.5 on an 11-inch
            // page gives 792 − 108 = 684 pt.
            point(op.X, op.Y + op.Y2);
            out.push_back(' ');
            Put(out, op.X2 * 72.0);
            out.push_back(' ');
            Put(out, op.Y2 * 72.0);
            // B fills and strokes, f only fills, and S only strokes.
            out.append(doFill && doStroke ? " re B\n" : doFill ? " re f\n" : " re S\n");
            break;
        }
        case TOpKind::Polygon: {
            // An open polygon is never filled, only stroked.
            const bool doFill = op.Closed && qAlpha(op.Fill), doStroke = qAlpha(op.Pen);
            if (op.Points.size() < 2 || (!doFill && !doStroke))
                break;
            endText();
            if (doStroke)
                strokeStyle(op);
            if (doFill && op.Fill != fill) {
                PutColor(out, op.Fill, false);
                fill = op.Fill;
            }
            for (std::size_t i = 0; i < op.Points.size(); ++i) {
                point(op.Points[i].x(), op.Points[i].y());
                out.append(i ? " l\n" : " m\n");
            }
            if (op.Closed)
                out.append("h ");
            out.append(doFill && doStroke ? "B\n" : doFill ? "f\n" : "S\n");
            break;
        }
        case TOpKind::Artwork: {
            // Artwork is drawn by pages only; a form that drew a form could loop in a viewer.
            const auto it = FArtworkObjects.constFind(op.Artwork);
            // In a form (pageHeight 0) artwork is skipped, as is any artwork not yet added by
            // AddArtwork, so forms must arrive before the pages that draw them.
            if (pageHeight == 0.0 || it == FArtworkObjects.cend())
                break;
            endText();
            // The form's own origin is the artwork's top-left corner, Y up.
            out.append("q ");
            // The form starts from the page's graphics state; give it the defaults it assumes.
            if (fill != 0xff000000 || stroke != 0xff000000 || dash != TDash::Solid)
                out.append("0 g 0 G []0 d ");
            // A translation matrix that puts the form's origin at the artwork's position on the
            // page; Q afterwards restores the page state, so the tracked colours and dash stay
            // valid.
            out.append("1 0 0 1 ");
            point(op.X, op.Y);
            out.append(" cm /A");
            PutInt(out, op.Artwork);
            out.append(" Do Q\n");
            break;
        }
        }
    }
    endText();
}

void TPdfWriter::AddArtwork(const TArtwork& artwork) {
    // Content in the form's space: pageHeight 0 puts the origin at the artwork's top-left corner.
    FScratch.clear();
    // Renders the artwork's list with pageHeight 0, so its Y values become negative and the form's
    // origin is its top-left corner.
    Content(FScratch, artwork.List, 0.0);
    // The box starts at the origin, so the origin always lies inside it.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto grow = [&](double x, double y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    };
    for (const TDrawOp& op : artwork.List.Ops) {
        grow(op.X, op.Y);
        if (op.Kind == TOpKind::Line)
            grow(op.X2, op.Y2);
        else if (op.Kind == TOpKind::Rect)
            grow(op.X + op.X2, op.Y + op.Y2);
        else if (op.Kind == TOpKind::Text && op.Font < artwork.List.Fonts.size())
            grow(op.X + TextWidth(artwork.List.Fonts[op.Font], op.Text), op.Y);
        for (const QPointF& p : op.Points)
            grow(p.x(), p.y());
    }
    // The form is clipped to its box: one inch of room around what it draws covers the ascent and
    // descent of text and the widths of lines.
    const QByteArray data = Deflate(FScratch);
    const int object = NewObject();
    FArtworkObjects.insert(artwork.Id, object);
    FOut.clear();
    BeginObject(object);
    FOut.append("<</Type/XObject/Subtype/Form/BBox[");
    // Converts the inch box to points with Y negated, widened by one inch on each side. For ops
    // spanning x 0–2 and y 0–1 this gives [-72 -144 216 72].
    PutInt(FOut, qint64(std::floor((x0 - 1) * 72)));
    FOut.push_back(' ');
    PutInt(FOut, qint64(std::floor(-(y1 + 1) * 72)));
    FOut.push_back(' ');
    PutInt(FOut, qint64(std::ceil((x1 + 1) * 72)));
    FOut.push_back(' ');
    PutInt(FOut, qint64(std::ceil(-(y0 - 1) * 72)));
    // Forms share resource object 4, so the fonts they use appear in the same dictionary as the
    // pages'.
    FOut.append("]/Resources 4 0 R/Filter/FlateDecode/Length ");
    PutInt(FOut, data.size());
    FOut.append(">>stream\n");
    FOut.append(data.constData(), std::size_t(data.size()));
    FOut.append("\nendstream\nendobj\n");
    Write(FOut);
}

// Writes the deflated content stream and then the page object that points at it, and keeps the
// page number for the page tree that EndDocument writes.
void TPdfWriter::AddPage(const TRecordedPage& page) {
    FScratch.clear();
    Content(FScratch, page.List, page.Size.height());
    const QByteArray data = Deflate(FScratch);
    const int contents = NewObject();
    const int pageObject = NewObject();
    FPageObjects.push_back(pageObject);
    FOut.clear();
    BeginObject(contents);
    FOut.append("<</Filter/FlateDecode/Length ");
    PutInt(FOut, data.size());
    FOut.append(">>stream\n");
    FOut.append(data.constData(), std::size_t(data.size()));
    FOut.append("\nendstream\nendobj\n");
    BeginObject(pageObject);
    FOut.append("<</Type/Page/Parent 2 0 R/MediaBox[0 0 ");
    // The page size is in inches and the MediaBox in points, at 72 to the inch.
    Put(FOut, page.Size.width() * 72.0);
    FOut.push_back(' ');
    Put(FOut, page.Size.height() * 72.0);
    FOut.append("]/Resources 4 0 R/Contents ");
    PutInt(FOut, contents);
    FOut.append(" 0 R>>\nendobj\n");
    Write(FOut);
}

void TPdfWriter::WriteScriptFont(int object) {
    // Without an installed font file the face is written as a non-embedded Times-Italic, still
    // carrying the script face's widths.
    const TType1Program program = LoadType1(ScriptFontFile());
    int descriptor = 0, fontFile = 0;
    if (program.Valid) {
        // The descriptor and font file objects are reserved only when the program loaded.
        descriptor = NewObject();
        fontFile = NewObject();
    }
    BeginObject(object);
    FOut.append("<</Type/Font/Subtype/Type1/BaseFont/");
    FOut.append(program.Valid ? program.FontName.constData() : "Times-Italic");
    // The widths every output lays the text out with.
    FOut.append("/FirstChar 32/LastChar 255/Widths[");
    // 224 widths for codes 32–255, in thousandths of an em, with a line break after each run of
    // 16.
    for (int code = 32; code <= 255; ++code) {
        if (code > 32)
            FOut.push_back(code % 16 ? ' ' : '\n');
        PutInt(FOut, qint64(std::llround(AdvanceEm(TBase14::Script, std::uint8_t(code)) * 1000)));
    }
    FOut.append("]");
    if (program.Valid) {
        FOut.append("/FontDescriptor ");
        PutInt(FOut, descriptor);
        FOut.append(" 0 R");
    }
    FOut.append("/Encoding/WinAnsiEncoding>>\nendobj\n");
    if (!program.Valid)
        return;
    BeginObject(descriptor);
    FOut.append("<</Type/FontDescriptor/FontName/");
    FOut.append(program.FontName.constData());
    // Non-symbolic (standard Latin glyph names), italic, script.
    FOut.append("/Flags 104/FontBBox[");
    for (int i = 0; i < 4; ++i) {
        if (i)
            FOut.push_back(' ');
        PutInt(FOut, program.BBox[i]);
    }
    FOut.append("]/ItalicAngle ");
    Put(FOut, program.ItalicAngle);
    FOut.append("/Ascent ");
    // Ascent and descent come from the top and bottom of the font box.
    PutInt(FOut, program.BBox[3]);
    FOut.append("/Descent ");
    PutInt(FOut, program.BBox[1]);
    FOut.append("/CapHeight ");
    PutInt(FOut, program.CapHeight);
    FOut.append("/StemV 80/FontFile ");
    PutInt(FOut, fontFile);
    FOut.append(" 0 R>>\nendobj\n");
    const QByteArray data =
        Deflate(std::string(program.Bytes.constData(), std::size_t(program.Bytes.size())));
    BeginObject(fontFile);
    FOut.append("<</Filter/FlateDecode/Length ");
    PutInt(FOut, data.size());
    FOut.append("/Length1 ");
    // Length1–3 give the sizes of the clear, binary and trailer parts before compression; /Length
    // is the size after it.
    PutInt(FOut, program.Length1);
    FOut.append("/Length2 ");
    PutInt(FOut, program.Length2);
    FOut.append("/Length3 ");
    PutInt(FOut, program.Length3);
    FOut.append(">>stream\n");
    FOut.append(data.constData(), std::size_t(data.size()));
    FOut.append("\nendstream\nendobj\n");
}

void TPdfWriter::EndDocument() {
    FOut.clear();
    // Every font used is appended to FOut together with the resource dictionary and written at
    // once, so their offsets all follow from FPos.
    for (int face = 0; face < kOutputFaceCount; ++face) {
        if (!FFontObjects[face])
            continue;
        if (TBase14(face) == TBase14::Script) {
            WriteScriptFont(FFontObjects[face]);
            continue;
        }
        BeginObject(FFontObjects[face]);
        FOut.append("<</Type/Font/Subtype/Type1/BaseFont/");
        FOut.append(Base14Name(TBase14(face)));
        FOut.append("/Encoding/WinAnsiEncoding>>\nendobj\n");
    }
    BeginObject(kResources);
    FOut.append("<</ProcSet[/PDF/Text]/Font<<");
    for (int face = 0; face < kOutputFaceCount; ++face) {
        if (!FFontObjects[face])
            continue;
        FOut.append("/F");
        // The resource name must match the /F number that FontResource gave Content: face + 1.
        PutInt(FOut, face + 1);
        FOut.push_back(' ');
        PutInt(FOut, FFontObjects[face]);
        FOut.append(" 0 R");
    }
    FOut.append(">>");
    if (!FArtworkObjects.isEmpty()) {
        FOut.append("/XObject<<");
        for (auto it = FArtworkObjects.cbegin(); it != FArtworkObjects.cend(); ++it) {
            FOut.append("/A");
            PutInt(FOut, it.key());
            FOut.push_back(' ');
            PutInt(FOut, it.value());
            FOut.append(" 0 R");
        }
        FOut.append(">>");
    }
    FOut.append(">>\nendobj\n");
    Write(FOut);
    FOut.clear();
    BeginObject(kPages);
    FOut.append("<</Type/Pages/Count ");
    PutInt(FOut, qint64(FPageObjects.size()));
    FOut.append("/Kids[");
    for (std::size_t i = 0; i < FPageObjects.size(); ++i) {
        if (i)
            FOut.append(i % 10 ? " " : "\n");
        PutInt(FOut, FPageObjects[i]);
        FOut.append(" 0 R");
        // The Kids array and the cross-reference table are flushed at about 1 MiB, so their
        // buffers stay bounded for long documents.
        if (FOut.size() > (1u << 20)) {
            Write(FOut);
            FOut.clear();
        }
    }
    FOut.append("]>>\nendobj\n");
    BeginObject(kInfo);
    FOut.append("<</Title");
    FOut.append(InfoText(FInfo.Title));
    FOut.append("/Author");
    FOut.append(InfoText(FInfo.Author));
    FOut.append("/Subject");
    FOut.append(InfoText(FInfo.Subject));
    FOut.append("/Creator");
    FOut.append(InfoText(FInfo.Creator));
    FOut.append("/Producer");
    FOut.append(InfoText(FInfo.Producer));
    FOut.append("/CreationDate");
    // The quoted 'D:' is a format literal, giving a date string such as D:yyyyMMddHHmmss.
    FOut.append(InfoText(FCreated.toString(QStringLiteral("'D:'yyyyMMddHHmmss"))));
    FOut.append(">>\nendobj\n");
    Write(FOut);
    // Everything so far has gone through Write, so FPos is the byte offset of the xref keyword
    // that startxref points to.
    const quint64 xref = FPos;
    FOut.clear();
    FOut.append("xref\n0 ");
    // One more than the object count, because entry 0 is the free head of the list.
    PutInt(FOut, qint64(FOffsets.size()) + 1);
    FOut.append("\n0000000000 65535 f \n");
    for (quint64 offset : FOffsets) {
        // "nnnnnnnnnn 00000 n \n": the offset in ten digits with leading zeros.
        char entry[20] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                          ' ', '0', '0', '0', '0', '0', ' ', 'n', ' ', '\n'};
        char digits[20];
        const auto written = std::to_chars(digits, digits + sizeof digits, offset);
        const std::size_t length = std::size_t(written.ptr - digits);
        std::memcpy(entry + 10 - std::min<std::size_t>(length, 10), digits,
                    std::min<std::size_t>(length, 10));
        FOut.append(entry, 20);
        if (FOut.size() > (1u << 20)) {
            Write(FOut);
            FOut.clear();
        }
    }
    FOut.append("trailer\n<</Size ");
    PutInt(FOut, qint64(FOffsets.size()) + 1);
    FOut.append("/Root 1 0 R/Info 3 0 R>>\nstartxref\n");
    PutInt(FOut, qint64(xref));
    FOut.append("\n%%EOF\n");
    Write(FOut);
    // The committed file takes the place of the target only here, after every byte is written.
    FFile->Commit();
    FFile.reset();
}

void TPdfWriter::AbortDocument() {
    FFile.reset(); // the temporary goes, the target stays as it was
}

void TPdfWriter::Export(TSnapshotReader& snapshot, const QString& fileName, const TPdfInfo& info) {
    // The writer lives for this call only; the snapshot supplies the document to it as a sink.
    TPdfWriter writer(fileName, info);
    snapshot.CopyTo(writer);
}

} // namespace pn
