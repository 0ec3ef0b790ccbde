#include "report/pdfwriter.h"

#include "common/ansi.h"
#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "report/snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <zlib.h>

namespace pn {

TPdfInfo TPdfInfo::Application() {
    const QString vendor = QStringLiteral("Marlowe Quay, Inc.");
    return {kAppTitle, vendor, kAppTitle + QStringLiteral(" Adobe Portable Document"), vendor,
            vendor};
}

namespace {

constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kResources = 4;

// Numbers are written in thousandths of a point, exactly: no drift, no locale, no exponent.
inline qint64 Milli(double points) {
    return qint64(std::llround(points * 1000.0));
}

void PutMilli(std::string& out, qint64 v) {
    char buf[32];
    char* p = buf + sizeof buf;
    const bool negative = v < 0;
    quint64 u = negative ? quint64(-v) : quint64(v);
    quint64 whole = u / 1000;
    unsigned frac = unsigned(u % 1000);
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
    PutMilli(out, v * 1000);
}

// A literal string in WinAnsiEncoding.
void PutText(std::string& out, const QString& text) {
    out.push_back('(');
    for (QChar c : text) {
        const char b = c.unicode() < 128 ? char(c.unicode()) : CharToAnsi(c);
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

} // namespace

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

int TPdfWriter::NewObject() {
    FOffsets.push_back(0);
    return int(FOffsets.size());
}

void TPdfWriter::BeginObject(int number) {
    FOffsets[std::size_t(number - 1)] = FPos + quint64(FOut.size());
    PutInt(FOut, number);
    FOut.append(" 0 obj\n");
}

void TPdfWriter::Write(const std::string& bytes) {
    FFile->Write(0, bytes.data(), qint64(bytes.size()));
    FPos += quint64(bytes.size());
}

QByteArray TPdfWriter::Deflate(const std::string& data) {
    if (!FZ->Ready) {
        if (deflateInit(&FZ->S, 6) != Z_OK)
            throw EFileError(QStringLiteral("Cannot compress the PDF file \"%1\"").arg(FFileName));
        FZ->Ready = true;
    } else {
        deflateReset(&FZ->S);
    }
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
    int& object = FFontObjects[int(face)];
    if (!object)
        object = NewObject();
    return int(face) + 1;
}

void TPdfWriter::BeginDocument(const TDocumentInfo& info) {
    FFile = std::make_unique<TReplaceFiles>();
    FFile->Add(FFileName);
    FCreated = info.Created.isValid() ? info.Created : QDateTime::currentDateTime();
    FPos = 0;
    FOffsets.clear();
    FPageObjects.clear();
    std::fill(std::begin(FFontObjects), std::end(FFontObjects), 0);
    FArtworkObjects.clear();
    for (int i = 0; i < kResources; ++i)
        NewObject();
    FOut.clear();
    FOut.append("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    BeginObject(kCatalog);
    FOut.append("<</Type/Catalog/Pages 2 0 R>>\nendobj\n");
    Write(FOut);
}

void TPdfWriter::Content(std::string& out, const TDrawList& list, double pageHeight) {
    const qint64 top = Milli(pageHeight * 72.0);
    bool inText = false;
    int font = -1;
    double fontSize = -1;
    qint64 lineX = 0, lineY = 0; // start of the current text line, thousandths of a point
    QRgb fill = 0xff000000, stroke = 0xff000000;
    double width = -1;
    TDash dash = TDash::Solid;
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
        if (op.ScreenOnly)
            continue;
        switch (op.Kind) {
        case TOpKind::Text: {
            if (op.Font >= list.Fonts.size())
                break;
            const TPrintFont& wanted = list.Fonts[op.Font];
            if (!inText) {
                out.append("BT\n");
                inText = true;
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
            point(op.X, op.Y + op.Y2);
            out.push_back(' ');
            Put(out, op.X2 * 72.0);
            out.push_back(' ');
            Put(out, op.Y2 * 72.0);
            out.append(doFill && doStroke ? " re B\n" : doFill ? " re f\n" : " re S\n");
            break;
        }
        case TOpKind::Polygon: {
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
            if (pageHeight == 0.0 || it == FArtworkObjects.cend())
                break;
            endText();
            // The form's own origin is the artwork's top-left corner, Y up.
            out.append("q ");
            // The form starts from the page's graphics state; give it the defaults it assumes.
            if (fill != 0xff000000 || stroke != 0xff000000 || dash != TDash::Solid)
                out.append("0 g 0 G []0 d ");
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
    Content(FScratch, artwork.List, 0.0);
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
        for (const QPointF& p : op.Points)
            grow(p.x(), p.y());
    }
    // One inch of room around the anchors covers text runs and line widths.
    const QByteArray data = Deflate(FScratch);
    const int object = NewObject();
    FArtworkObjects.insert(artwork.Id, object);
    FOut.clear();
    BeginObject(object);
    FOut.append("<</Type/XObject/Subtype/Form/BBox[");
    PutInt(FOut, qint64(std::floor((x0 - 1) * 72)));
    FOut.push_back(' ');
    PutInt(FOut, qint64(std::floor(-(y1 + 1) * 72)));
    FOut.push_back(' ');
    PutInt(FOut, qint64(std::ceil((x1 + 1) * 72)));
    FOut.push_back(' ');
    PutInt(FOut, qint64(std::ceil(-(y0 - 1) * 72)));
    FOut.append("]/Resources 4 0 R/Filter/FlateDecode/Length ");
    PutInt(FOut, data.size());
    FOut.append(">>stream\n");
    FOut.append(data.constData(), std::size_t(data.size()));
    FOut.append("\nendstream\nendobj\n");
    Write(FOut);
}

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
    Put(FOut, page.Size.width() * 72.0);
    FOut.push_back(' ');
    Put(FOut, page.Size.height() * 72.0);
    FOut.append("]/Resources 4 0 R/Contents ");
    PutInt(FOut, contents);
    FOut.append(" 0 R>>\nendobj\n");
    Write(FOut);
}

void TPdfWriter::EndDocument() {
    FOut.clear();
    for (int face = 0; face < 12; ++face) {
        if (!FFontObjects[face])
            continue;
        BeginObject(FFontObjects[face]);
        FOut.append("<</Type/Font/Subtype/Type1/BaseFont/");
        FOut.append(Base14Name(TBase14(face)));
        FOut.append("/Encoding/WinAnsiEncoding>>\nendobj\n");
    }
    BeginObject(kResources);
    FOut.append("<</ProcSet[/PDF/Text]/Font<<");
    for (int face = 0; face < 12; ++face) {
        if (!FFontObjects[face])
            continue;
        FOut.append("/F");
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
    FOut.append(InfoText(FCreated.toString(QStringLiteral("'D:'yyyyMMddHHmmss"))));
    FOut.append(">>\nendobj\n");
    Write(FOut);
    const quint64 xref = FPos;
    FOut.clear();
    FOut.append("xref\n0 ");
    PutInt(FOut, qint64(FOffsets.size()) + 1);
    FOut.append("\n0000000000 65535 f \n");
    char entry[21];
    for (quint64 offset : FOffsets) {
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                      static_cast<unsigned long long>(offset));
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
    FFile->Commit();
    FFile.reset();
}

void TPdfWriter::AbortDocument() {
    FFile.reset(); // the temporary goes, the target stays as it was
}

void TPdfWriter::Export(TSnapshotReader& snapshot, const QString& fileName, const TPdfInfo& info) {
    TPdfWriter writer(fileName, info);
    snapshot.CopyTo(writer);
}

} // namespace pn
