/*
 * Paints recorded draw lists with QPainter through an inch frame. PaintList builds the device
 * fonts once per list and sets the pen and brush for each op. It paints artwork by recursing into
 * the artwork's own list with a frame shifted to the op's position, one level deep. The painter
 * state is saved and restored around each list, so callers keep their pen, brush and font.
 */
#include "report/painterrenderer.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <vector>

namespace pn {

void TPainterRenderer::PaintPage(QPainter& painter, const TRecordedPage& page,
                                 const TArtworkLookup& artworks, const TInchFrame& frame,
                                 bool screen) {
    PaintList(painter, page.List, artworks, frame, screen);
}

void TPainterRenderer::PaintList(QPainter& painter, const TDrawList& list,
                                 const TArtworkLookup& artworks, const TInchFrame& frame,
                                 bool screen, int depth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QPaintDevice* device = painter.device();
    // Uses 72 dpi when the painter has no device, and clamps a reported dpi below 1 to 1 so the
    // division below stays finite.
    const double deviceDpi = device ? std::max(device->logicalDpiY(), 1) : 72.0;
    std::vector<QFont> fonts;
    fonts.reserve(list.Fonts.size());
    for (const TPrintFont& wanted : list.Fonts) {
        QFont font = DeviceFont(wanted);
        // Qt takes point sizes at the device's own resolution; the frame may zoom.
        font.setPointSizeF(std::max(wanted.Size * frame.DotsPerInch / deviceDpi, 0.01));
        fonts.push_back(font);
    }
    // A zero-alpha pen means no outline, and a width of 0 or less becomes Qt's zero-width cosmetic
    // pen, one device pixel at any zoom. Flat caps keep line ends at the recorded coordinates.
    auto setPen = [&](const TDrawOp& op) {
        if (!qAlpha(op.Pen)) {
            painter.setPen(Qt::NoPen);
            return;
        }
        QPen pen{QColor::fromRgba(op.Pen)};
        pen.setWidthF(op.PenWidth > 0 ? frame.Length(op.PenWidth) : 0.0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setStyle(op.Dash == TDash::Dot    ? Qt::DotLine
                     : op.Dash == TDash::Dash ? Qt::DashLine
                                              : Qt::SolidLine);
        painter.setPen(pen);
    };
    auto setBrush = [&](const TDrawOp& op) {
        painter.setBrush(qAlpha(op.Fill) ? QBrush(QColor::fromRgba(op.Fill)) : QBrush());
    };
    for (const TDrawOp& op : list.Ops) {
        // Preview-only ops are skipped unless painting for the screen.
        if (op.ScreenOnly && !screen)
            continue;
        switch (op.Kind) {
        case TOpKind::Text:
            if (op.Font < fonts.size()) {
                painter.setFont(fonts[op.Font]);
                // Text ignores the pen width and is drawn in opaque black when the recorded pen
                // has zero alpha.
                painter.setPen(QColor::fromRgba(qAlpha(op.Pen) ? op.Pen : 0xff000000));
                painter.drawText(frame.Map(QPointF(op.X, op.Y)), op.Text);
            }
            break;
        case TOpKind::Line:
            setPen(op);
            painter.drawLine(frame.Map(QPointF(op.X, op.Y)), frame.Map(QPointF(op.X2, op.Y2)));
            break;
        case TOpKind::Rect: {
            // X2 and Y2 are the width and height, not the opposite corner.
            const QRectF r = frame.Map(QRectF(op.X, op.Y, op.X2, op.Y2));
            // The fill is painted first and the outline afterwards with no brush, so the outline
            // lies over the fill.
            if (qAlpha(op.Fill))
                painter.fillRect(r, QColor::fromRgba(op.Fill));
            if (qAlpha(op.Pen)) {
                setPen(op);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            break;
        }
        case TOpKind::Polygon: {
            QPolygonF polygon;
            polygon.reserve(qsizetype(op.Points.size()));
            for (const QPointF& p : op.Points)
                polygon << frame.Map(p);
            setPen(op);
            setBrush(op);
            if (op.Closed)
                painter.drawPolygon(polygon);
            else
                painter.drawPolyline(polygon);
            break;
        }
        case TOpKind::Artwork:
            // Artwork does not nest in recordings; the bound keeps a damaged file from looping.
            if (depth == 0 && artworks)
                if (const TArtwork* artwork = artworks(op.Artwork))
                    PaintList(painter, artwork->List, artworks, frame.Shifted(op.X, op.Y), screen,
                              depth + 1);
            break;
        }
    }
    // Undoes the save above, including the render hints, pen, brush and font set while painting.
    painter.restore();
}

} // namespace pn
