/*
 * Paints printed form faces and their filled-in values with a QPainter, working in inches that a
 * TInchFrame maps to device units. PaintPage walks the report's copies, shifting the frame down by
 * each copy's Top, then paints that copy's face when asked and its field values. PaintFace fills
 * every shaded box first, then hands each item to a helper chosen by its kind. Every font goes
 * through Font, which registers substitute families once and rescales point sizes from the frame's
 * resolution to the device's logical resolution. Painter state is saved and restored around face
 * and field painting, so callers get their pen, font and hints back.
 */
#include "printing/facerenderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace pn {

namespace {

// Taken off both sides of a box, so captions and title lines sit this far in from each frame edge.
constexpr double kPad = 0.025;          // inner margin of a box, inches
constexpr double kPointsPerInch = 72.0; // typographic points

// The weight in points becomes inches (divided by 72) and then device units through frame.Length.
// A negative result is clamped to 0, which Qt draws as a one-pixel cosmetic line. Flat caps and
// miter joins keep line ends and box corners at the mapped coordinates instead of letting them
// grow by half the pen width.
QPen RulePen(double points, const TInchFrame& frame, bool dashed = false) {
    QPen pen(Qt::black);
    pen.setWidthF(std::max(frame.Length(points / kPointsPerInch), 0.0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (dashed)
        pen.setStyle(Qt::DotLine);
    return pen;
}

// Text wrapped into rect (device units); returns the height used.
double DrawWrapped(QPainter& painter, const QRectF& rect, const QString& text, int flags) {
    // The bounding rectangle Qt reports is in device units, so callers divide its height by
    // frame.DotsPerInch to move down in inches.
    QRectF used;
    painter.drawText(rect, flags | Qt::TextWordWrap, text, &used);
    return used.height();
}

// Positions are worked out in inches from item.Rect and then mapped; measured widths come back in
// device units and are turned into inches by dividing by frame.DotsPerInch.
void PaintBox(QPainter& painter, const TReportDef& report, const TFaceItem& item,
              const TInchFrame& frame) {
    Q_UNUSED(report);
    const QRectF r = frame.Map(item.Rect);
    // PaintFace passes a copy with Shaded cleared, so this fill only happens when PaintBox is
    // called some other way.
    if (item.Shaded)
        painter.fillRect(r, QColor(210, 210, 210));
    if (item.Framed) {
        painter.setPen(RulePen(0.5, frame));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
    painter.setPen(Qt::black);
    // Running left edge of the text in inches; it moves right past the number, if any, so the
    // caption starts after it.
    double x = item.Rect.left() + kPad + item.Indent;
    const double top = item.Rect.top() + 0.012;
    // Lowest text bottom so far, in inches; the dollar sign is placed from it.
    double captionBottom = top;
    if (!item.Number.isEmpty()) {
        const QFont numberFont = TFaceRenderer::Font(TFaceRenderer::ArtworkFontFamily(),
                                                     item.NumberSize, true, painter, frame);
        painter.setFont(numberFont);
        const QFontMetricsF fm(numberFont, painter.device());
        const QPointF at = frame.Map(QPointF(x, top));
        painter.drawText(QRectF(at, QSizeF(fm.horizontalAdvance(item.Number) + 2, fm.height())),
                         Qt::AlignLeft | Qt::AlignTop, item.Number);
        // Example at 300 dpi: a number 60 units wide moves x by 0.2 + 0.045 = 0.245 inch before
        // the caption starts.
        x += fm.horizontalAdvance(item.Number) / frame.DotsPerInch + 0.045;
        captionBottom = top + fm.height() / frame.DotsPerInch;
    }
    if (!item.Caption.isEmpty()) {
        const QFont captionFont = TFaceRenderer::Font(TFaceRenderer::ArtworkFontFamily(), item.Size,
                                                      item.Bold, painter, frame);
        painter.setFont(captionFont);
        // A positive CaptionWidth limits the caption to that distance from the box's left edge;
        // otherwise it runs to the right edge less the pad.
        const double right =
            item.CaptionWidth > 0 ? item.Rect.left() + item.CaptionWidth : item.Rect.right() - kPad;
        // The floor values keep the area usable when x has already passed `right` or the box is
        // very short: the width is then 0.1 inch and the height 0.05 inch.
        const QRectF area = frame.Map(QRectF(x, top + 0.004, std::max(right - x, 0.1),
                                             std::max(item.Rect.bottom() - top, 0.05)));
        const double used = DrawWrapped(painter, area, item.Caption, Qt::AlignLeft | Qt::AlignTop);
        captionBottom = std::max(captionBottom, top + 0.004 + used / frame.DotsPerInch);
    }
    if (item.Dollar) {
        const QFont dollarFont =
            TFaceRenderer::Font(TFaceRenderer::ArtworkFontFamily(), 7.5, false, painter, frame);
        painter.setFont(dollarFont);
        // A positive DollarBaseline fixes the baseline from the box top. Otherwise it falls 0.17
        // inch below the text, but no lower than 0.05 inch above the box bottom: with the text
        // ending at 1.30 and the bottom at 1.40, min(1.47, 1.35) gives 1.35.
        const double baseline = item.DollarBaseline > 0
                                    ? item.Rect.top() + item.DollarBaseline
                                    : std::min(captionBottom + 0.17, item.Rect.bottom() - 0.05);
        // drawText at a point treats the point as the baseline, not the top of the glyphs.
        painter.drawText(frame.Map(QPointF(item.Rect.left() + kPad + 0.005, baseline)),
                         QStringLiteral("$"));
    }
}

// The white fill covers any shading painted earlier, so the box always shows empty.
void PaintCheck(QPainter& painter, const TFaceItem& item, const TInchFrame& frame) {
    const QRectF r = frame.Map(item.Rect);
    painter.setPen(RulePen(0.6, frame));
    painter.setBrush(Qt::white);
    painter.drawRect(r);
    painter.setBrush(Qt::NoBrush);
    if (item.Caption.isEmpty())
        return;
    const QFont font = TFaceRenderer::Font(TFaceRenderer::ArtworkFontFamily(), item.Size, item.Bold,
                                           painter, frame);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF fm(font, painter.device());
    // Four device units of slack are added to the measured caption width.
    const double w = fm.horizontalAdvance(item.Caption) + 4;
    const double gap = frame.Length(0.05);
    // The label rectangle is three box heights tall and starts one height above the box, so
    // vertical centring puts the caption level with the box. It sits 0.05 inch to the left or to
    // the right of the box.
    const QRectF label = item.LabelLeft
                             ? QRectF(r.left() - gap - w, r.top() - r.height(), w, r.height() * 3)
                             : QRectF(r.right() + gap, r.top() - r.height(), w, r.height() * 3);
    painter.drawText(label, (item.LabelLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                     item.Caption);
}

void PaintText(QPainter& painter, const TFaceItem& item, const TInchFrame& frame) {
    QFont font = TFaceRenderer::Font(TFaceRenderer::ArtworkFontFamily(), item.Size, item.Bold,
                                     painter, frame);
    font.setItalic(item.Italic);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Align holds Qt alignment flags; 0 means left and top. Word wrap is always added by
    // DrawWrapped.
    DrawWrapped(painter, frame.Map(item.Rect), item.Caption,
                item.Align ? item.Align : int(Qt::AlignLeft | Qt::AlignTop));
}

// The tax year goes in the band from 0.2 inch below the top to 0.25 inch above the bottom, since
// the height is in.height() - 0.45 starting at top + 0.2.
void PaintTitle(QPainter& painter, const TReportDef& report, const TFaceItem& item,
                const TInchFrame& frame) {
    const QRectF in = item.Rect;
    painter.setPen(RulePen(0.5, frame));
    painter.drawRect(frame.Map(in));
    painter.setPen(Qt::black);
    const QString family = TFaceRenderer::ArtworkFontFamily();
    painter.setFont(TFaceRenderer::Font(family, 6.5, false, painter, frame));
    painter.drawText(
        frame.Map(QRectF(in.left() + kPad, in.top() + 0.02, in.width() - 2 * kPad, 0.12)),
        Qt::AlignLeft | Qt::AlignTop, QStringLiteral("OMB No. ") + report.Omb);
    painter.setFont(TFaceRenderer::Font(family, 20, true, painter, frame));
    painter.drawText(frame.Map(QRectF(in.left(), in.top() + 0.2, in.width(), in.height() - 0.45)),
                     Qt::AlignCenter, report.TaxYear);
    // "Form" small, the number bold, at the bottom left.
    const QFont small = TFaceRenderer::Font(family, 6.5, false, painter, frame);
    const QFont number = TFaceRenderer::Font(family, 9.5, true, painter, frame);
    // Mapped once, so the bold number can be placed by adding the device-unit width of "Form " to
    // it.
    const QPointF base = frame.Map(QPointF(in.left() + kPad, in.bottom() - 0.06));
    painter.setFont(small);
    const QString form = QStringLiteral("Form ");
    painter.drawText(base, form);
    const double w = QFontMetricsF(small, painter.device()).horizontalAdvance(form);
    painter.setFont(number);
    painter.drawText(base + QPointF(w, 0), report.FormNumber);
}

// Name, For and Legend are stacked from the top. y moves down by each block's wrapped height plus
// its spacing, and an empty text takes no room. Each block may use the height left down to the box
// bottom: a Name 42 units tall at 300 dpi moves y by 0.14 inch.
void PaintCopy(QPainter& painter, const TFaceCopy& copy, const TFaceItem& item,
               const TInchFrame& frame) {
    const QString family = TFaceRenderer::ArtworkFontFamily();
    const double left = item.Rect.left() + 0.06;
    const double width = item.Rect.width() - 0.08;
    double y = item.Rect.top() + 0.04;
    painter.setPen(Qt::black);
    auto block = [&](const QString& text, double points, bool bold, double after) {
        if (text.isEmpty())
            return;
        painter.setFont(TFaceRenderer::Font(family, points, bold, painter, frame));
        const double used =
            DrawWrapped(painter, frame.Map(QRectF(left, y, width, item.Rect.bottom() - y)), text,
                        Qt::AlignLeft | Qt::AlignTop);
        y += used / frame.DotsPerInch + after;
    };
    block(copy.Name, 10, true, 0.0);
    block(copy.For, 7.5, true, 0.08);
    block(copy.Legend, 6, false, 0.0);
}

// The left part sits on a baseline at 72% of the height. The URL and the agency line are centred
// vertically in the whole rectangle, one centred across it and one aligned right.
void PaintFooter(QPainter& painter, const TReportDef& report, const TFaceCopy& copy,
                 const TFaceItem& item, const TInchFrame& frame) {
    const QString family = TFaceRenderer::ArtworkFontFamily();
    const QRectF in = item.Rect;
    const QFont small = TFaceRenderer::Font(family, 6.5, false, painter, frame);
    const QFont number = TFaceRenderer::Font(family, 8, true, painter, frame);
    const double baseline = in.top() + in.height() * 0.72;
    painter.setPen(Qt::black);
    QPointF at = frame.Map(QPointF(in.left(), baseline));
    painter.setFont(small);
    painter.drawText(at, QStringLiteral("Form "));
    // `at` is already in device units, so measured advances are added directly.
    at.rx() += QFontMetricsF(small, painter.device()).horizontalAdvance(QStringLiteral("Form "));
    painter.setFont(number);
    painter.drawText(at, report.FormNumber);
    at.rx() += QFontMetricsF(number, painter.device()).horizontalAdvance(report.FormNumber);
    // The small font is set back for the note and both right-hand texts.
    painter.setFont(small);
    if (!copy.Note.isEmpty())
        painter.drawText(at + QPointF(frame.Length(0.06), 0), copy.Note);
    const QRectF line = frame.Map(in);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, report.Url);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Department of the Treasury - Internal Revenue Service"));
}

// The forms ask for "Arial" and "Courier New". Where those are missing, fontconfig knows the
// metric-compatible URW and Liberation faces, but Qt's own font database does not always follow
// fontconfig's aliases, so name the substitutes once.
void EnsureSubstitutes() {
    // A function-local static is initialised once, so the substitutions are inserted on the first
    // call and later calls only read `done`.
    static const bool done = [] {
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("Liberation Sans"),
                                    QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
        QFont::insertSubstitutions(QStringLiteral("Courier New"),
                                   {QStringLiteral("Liberation Mono"),
                                    QStringLiteral("Nimbus Mono PS"), QStringLiteral("Courier")});
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

// Example: 10 pt with a frame at 150 dpi on a 96-dpi screen gives 10 × 150 / 96 = 15.625 pt on the
// device. When the frame matches the device's resolution, the size is unchanged. A painter with no
// device counts as 72 dpi, and the max guards against dividing by 0.
QFont TFaceRenderer::Font(const QString& family, double points, bool bold, const QPainter& painter,
                          const TInchFrame& frame) {
    EnsureSubstitutes();
    QFont font(family);
    // The style hint steers Qt's fallback toward a monospaced or sans face when no listed family
    // is found. The "Courier" test is case-sensitive.
    font.setStyleHint(family.contains(QLatin1String("Courier")) ? QFont::TypeWriter
                                                                : QFont::SansSerif);
    const QPaintDevice* device = painter.device();
    const int deviceDpi = device ? device->logicalDpiY() : 72;
    // Point sizes are taken by Qt at the device's own resolution; the frame may draw at another
    // scale (a zoomed screen background), so convert.
    font.setPointSizeF(points * frame.DotsPerInch / std::max(deviceDpi, 1));
    font.setBold(bold);
    // Without hinting, glyph widths follow the outlines instead of the pixel grid, so measurements
    // scale in proportion with the frame.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

void TFaceRenderer::PaintFace(QPainter& painter, const TReportDef& report, const TFaceCopy& copy,
                              const TInchFrame& frame) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Shades and frames first, so that no later fill hides a rule or a caption.
    for (const auto& item : report.Items)
        if (item.FKind == TFaceItem::Box && item.Shaded)
            painter.fillRect(frame.Map(item.Rect), QColor(210, 210, 210));
    // Boxes are drawn from a copy with Shaded cleared, because their shading was already filled in
    // the first pass.
    for (const auto& item : report.Items) {
        switch (item.FKind) {
        case TFaceItem::Box: {
            TFaceItem unshaded = item;
            unshaded.Shaded = false;
            PaintBox(painter, report, unshaded, frame);
            break;
        }
        case TFaceItem::Check:
            PaintCheck(painter, item, frame);
            break;
        case TFaceItem::Text:
            PaintText(painter, item, frame);
            break;
        case TFaceItem::Rule:
            // LineWidth is in points and From/To are inch positions on the face.
            painter.setPen(RulePen(item.LineWidth, frame, item.Dashed));
            painter.drawLine(frame.Map(item.From), frame.Map(item.To));
            break;
        case TFaceItem::Title:
            PaintTitle(painter, report, item, frame);
            break;
        case TFaceItem::Copy:
            PaintCopy(painter, copy, item, frame);
            break;
        case TFaceItem::Footer:
            PaintFooter(painter, report, copy, item, frame);
            break;
        }
    }
    painter.restore();
}

// QHash::value gives an empty string for a name that has no value, so such fields are skipped like
// empty ones. The shrink happens once, in proportion and with a 2% margin: at 10 pt, a value 300
// units wide in 240 units of room gets 10 × 240 / 300 × 0.98 = 7.84 pt. Because of the 4 pt floor,
// a very long value can still be wider than its field.
void TFaceRenderer::PaintFields(QPainter& painter, const TReportDef& report,
                                const QHash<QString, QString>& values, const TInchFrame& frame) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::black);
    for (const auto& field : report.Fields) {
        const QString value = values.value(field.Name);
        if (value.isEmpty())
            continue;
        double points = field.FontSize;
        QFont font = Font(field.FontFamily, points, false, painter, frame);
        const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(value);
        const double room = frame.Length(field.Rect.width());
        if (width > room && width > 0) {
            points = std::max(points * room / width * 0.98, 4.0);
            font = Font(field.FontFamily, points, false, painter, frame);
        }
        painter.setFont(font);
        // Values are always centred vertically; an Align of 0 means left.
        painter.drawText(frame.Map(field.Rect),
                         (field.Align ? field.Align : int(Qt::AlignLeft)) | Qt::AlignVCenter,
                         value);
    }
    painter.restore();
}

// Each copy gets a frame moved down by its Top in inches. Fields are drawn for every copy even
// when faces are skipped. A report with no copies paints nothing.
void TFaceRenderer::PaintPage(QPainter& painter, const TReportDef& report,
                              const QHash<QString, QString>& values, const TInchFrame& frame,
                              bool paintFaces) {
    for (const auto& copy : report.Copies) {
        const TInchFrame at = frame.Shifted(0, copy.Top);
        if (paintFaces)
            PaintFace(painter, report, copy, at);
        PaintFields(painter, report, values, at);
    }
}

} // namespace pn
