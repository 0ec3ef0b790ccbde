/*
 * Turns recorded draw lists into SVG markup inside one HTML document written through
 * TReplaceFiles. BeginDocument opens the replacement file and writes the head and the print
 * stylesheet. AddArtwork writes each artwork as a hidden SVG symbol, and AddPage writes each page
 * as its own svg element whose artwork ops point at those symbols. EndDocument closes the markup
 * and commits the file, while AbortDocument drops the unfinished one. Coordinates arrive in inches
 * and are written as points.
 */
#include "report/htmlwriter.h"

#include "common/exceptions.h"
#include "common/fileutils.h"
#include "report/snapshot.h"

namespace pn {

namespace {

// Converts inches to points with at most three decimals and strips trailing zeros and a bare
// point: 1.5 in gives 108.000, then 108; 0.1 in gives 7.200, then 7.2.
QString Pt(double inches) {
    QString s = QString::number(inches * 72.0, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Drops the alpha byte and pads to six hex digits, so opaque red 0xffff0000 becomes #ff0000.
QString Color(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

// Courier and Script are matched first; any remaining face ordered at or after TimesRoman gets the
// serif list, and anything before it gets the sans-serif list, so this depends on the enum's
// order.
QString Family(const TPrintFont& font) {
    const TBase14 face = Base14For(font);
    if (face == TBase14::Script)
        return QStringLiteral("Z003,'URW Chancery L','Zapf Chancery',cursive");
    if (face >= TBase14::Courier && face <= TBase14::CourierBoldOblique)
        return QStringLiteral("Courier,'Courier New','Nimbus Mono PS',monospace");
    if (face >= TBase14::TimesRoman)
        return QStringLiteral("Times,'Times New Roman','Nimbus Roman',serif");
    return QStringLiteral("Helvetica,Arial,'Nimbus Sans',sans-serif");
}

QString Stroke(const TDrawOp& op) {
    // A pen with zero alpha means no outline; a zero or negative width is written as 0.25 pt
    // rather than left out.
    if (!qAlpha(op.Pen))
        return QStringLiteral(" stroke=\"none\"");
    QString s = QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                    .arg(Color(op.Pen), op.PenWidth > 0 ? Pt(op.PenWidth) : QStringLiteral("0.25"));
    if (op.Dash == TDash::Dot)
        s += QStringLiteral(" stroke-dasharray=\"1 2\"");
    else if (op.Dash == TDash::Dash)
        s += QStringLiteral(" stroke-dasharray=\"4 2\"");
    return s;
}

// Zero alpha leaves the shape unfilled; any other alpha is written as an opaque colour, because
// Color drops the alpha byte.
QString Fill(const TDrawOp& op) {
    return qAlpha(op.Fill) ? QStringLiteral(" fill=\"%1\"").arg(Color(op.Fill))
                           : QStringLiteral(" fill=\"none\"");
}

// Converts one draw list to SVG elements; page is false for artwork bodies, which then skip
// artwork ops. Preview-only ops are dropped, text with an out-of-range font index is skipped, and
// rectangles take X2 and Y2 as width and height.
QString Svg(const TDrawList& list, bool page) {
    QString out;
    for (const TDrawOp& op : list.Ops) {
        if (op.ScreenOnly)
            continue;
        switch (op.Kind) {
        case TOpKind::Text: {
            if (op.Font >= list.Fonts.size())
                break;
            const TPrintFont& f = list.Fonts[op.Font];
            out += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4\"%5%6>"
                                  "%7</text>\n")
                       .arg(Pt(op.X), Pt(op.Y), Family(f), QString::number(f.Size),
                            f.Bold ? QStringLiteral(" font-weight=\"bold\"") : QString(),
                            f.Italic ? QStringLiteral(" font-style=\"italic\"") : QString(),
                            op.Text.toHtmlEscaped());
            break;
        }
        case TOpKind::Line:
            out += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>\n")
                       .arg(Pt(op.X), Pt(op.Y), Pt(op.X2), Pt(op.Y2), Stroke(op));
            break;
        case TOpKind::Rect:
            out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5%6/>\n")
                       .arg(Pt(op.X), Pt(op.Y), Pt(op.X2), Pt(op.Y2), Fill(op), Stroke(op));
            break;
        case TOpKind::Polygon: {
            QString points;
            for (const QPointF& p : op.Points)
                points += Pt(p.x()) + QLatin1Char(',') + Pt(p.y()) + QLatin1Char(' ');
            // Closed point lists become polygons that may be filled; open ones become polylines
            // that are never filled.
            out += QStringLiteral("<%1 points=\"%2\"%3%4/>\n")
                       .arg(op.Closed ? QStringLiteral("polygon") : QStringLiteral("polyline"),
                            points.trimmed(),
                            op.Closed ? Fill(op) : QStringLiteral(" fill=\"none\""), Stroke(op));
            break;
        }
        case TOpKind::Artwork:
            if (!page) // artwork is drawn by pages only
                break;
            // Refers to the symbol id art<n> that AddArtwork writes, placed at the op's position.
            out += QStringLiteral("<use href=\"#art%1\" x=\"%2\" y=\"%3\"/>\n")
                       .arg(op.Artwork)
                       .arg(Pt(op.X), Pt(op.Y));
            break;
        }
    }
    return out;
}

} // namespace

THtmlWriter::THtmlWriter(QString fileName) : FFileName(std::move(fileName)) {}
THtmlWriter::~THtmlWriter() = default;

void THtmlWriter::Write(const QString& text) {
    // Every piece goes to file index 0 of the set that BeginDocument created, so calls must come
    // between BeginDocument and EndDocument.
    FFile->Write(0, text.toUtf8());
}

void THtmlWriter::BeginDocument(const TDocumentInfo& info) {
    // Each document gets a fresh TReplaceFiles; the target is only named here and is replaced at
    // Commit.
    FFile = std::make_unique<TReplaceFiles>();
    FFile->Add(FFileName);
    Write(QStringLiteral(
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
              "<style>\nbody{background:#808080;margin:0;padding:0.25in 0}\n"
              "svg.page{display:block;margin:0 auto 0.25in auto;background:#fff;"
              "box-shadow:2px 2px 6px #404040}\n"
              "text{white-space:pre}\n"
              "@media print{body{background:none;padding:0}svg.page{margin:0;"
              "box-shadow:none;page-break-after:always}}\n"
              "</style>\n</head>\n<body>\n")
              .arg(info.Title.toHtmlEscaped()));
}

void THtmlWriter::AddArtwork(const TArtwork& artwork) {
    Write(QStringLiteral("<svg width=\"0\" height=\"0\" style=\"position:absolute\">"
                         "<defs><symbol id=\"art%1\" overflow=\"visible\">\n")
              .arg(artwork.Id) +
          Svg(artwork.List, false) + QStringLiteral("</symbol></defs></svg>\n"));
}

void THtmlWriter::AddPage(const TRecordedPage& page) {
    // The width and height in inches set the displayed size, and the viewBox in points makes one
    // user unit one point, to match Pt: an 8.5 x 11 page gets viewBox 0 0 612 792.
    Write(QStringLiteral("<svg class=\"page\" id=\"page%1\" xmlns=\"http://www.w3.org/2000/svg\" "
                         "width=\"%2in\" height=\"%3in\" viewBox=\"0 0 %4 %5\">\n")
              .arg(page.Number)
              .arg(page.Size.width())
              .arg(page.Size.height())
              .arg(Pt(page.Size.width()), Pt(page.Size.height())) +
          Svg(page.List, true) + QStringLiteral("</svg>\n"));
}

void THtmlWriter::EndDocument() {
    Write(QStringLiteral("</body>\n</html>\n"));
    // Commit puts the finished file in place; the reset then releases the file set.
    FFile->Commit();
    FFile.reset();
}

void THtmlWriter::AbortDocument() {
    FFile.reset(); // the temporary goes, the target stays as it was
}

void THtmlWriter::Export(TSnapshotReader& snapshot, const QString& fileName) {
    // CopyTo drives this local writer through its page-sink calls for the snapshot's contents.
    THtmlWriter writer(fileName);
    snapshot.CopyTo(writer);
}

} // namespace pn
