/*
 * Records QPainter drawing as TDrawOp entries in a TDrawList instead of rasterising it.
 * TRecordingDevice reports DotsPerInch() as its resolution and its size from inches, and hands
 * QPainter its TRecordingEngine, which it owns. The engine keeps the current pen, brush and
 * transform from updateState. It maps each primitive's points through the transform and divides by
 * DotsPerInch() to get inches. Axis-aligned rectangles become Rect ops, while other rectangles and
 * paths become polygons. Text becomes Text ops whose font is interned in the list's font table,
 * and pixmaps are dropped.
 */
#include "report/recordingdevice.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <cmath>

namespace pn {

class TRecordingEngine : public QPaintEngine {
public:
    explicit TRecordingEngine(TDrawList& target)
        : QPaintEngine(QPaintEngine::AllFeatures), FTarget(target) {}

    // The state is reset on each begin, so a new painter on the device starts from a black pen, no
    // brush and the identity transform, not from an earlier painter's state.
    bool begin(QPaintDevice*) override {
        FPen = QPen(Qt::black);
        FBrush = Qt::NoBrush;
        FTransform = QTransform();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the dirty pen, brush and transform are kept. Clip and other state are ignored.
    void updateState(const QPaintEngineState& state) override {
        const auto dirty = state.state();
        if (dirty & DirtyPen)
            FPen = state.pen();
        if (dirty & DirtyBrush)
            FBrush = state.brush();
        if (dirty & DirtyTransform)
            FTransform = state.transform();
    }

    void drawLines(const QLineF* lines, int count) override {
        if (FPen.style() == Qt::NoPen)
            return;
        for (int i = 0; i < count; ++i) {
            TDrawOp op = Stroked(TOpKind::Line);
            // With the identity transform the device point (7200, 14400) becomes (1, 2) inches.
            const QPointF a = Inches(lines[i].p1()), b = Inches(lines[i].p2());
            op.X = a.x();
            op.Y = a.y();
            op.X2 = b.x();
            op.Y2 = b.y();
            op.Fill = 0;
            FTarget.Ops.push_back(std::move(op));
        }
    }

    void drawRects(const QRectF* rects, int count) override {
        // A transform of type TxScale or lower only translates and scales, so mapRect keeps the
        // rectangle exact. Rotation or shear sends the four corners through drawPolygon, which
        // maps each point.
        const bool axisAligned = FTransform.type() <= QTransform::TxScale;
        for (int i = 0; i < count; ++i) {
            if (!axisAligned) {
                drawPolygon(QPolygonF(rects[i]).constData(), 4, OddEvenMode);
                continue;
            }
            TDrawOp op = Stroked(TOpKind::Rect);
            const QRectF r = FTransform.mapRect(rects[i]).normalized();
            // For Rect ops X2 and Y2 hold the width and height, not a second corner as in Line
            // ops.
            const double k = 1.0 / TRecordingDevice::DotsPerInch();
            op.X = r.x() * k;
            op.Y = r.y() * k;
            op.X2 = r.width() * k;
            op.Y2 = r.height() * k;
            // A rectangle whose pen and fill both have zero alpha is not recorded. This covers
            // NoPen together with a non-solid brush.
            if (qAlpha(op.Pen) || qAlpha(op.Fill))
                FTarget.Ops.push_back(std::move(op));
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        TDrawOp op = Stroked(TOpKind::Polygon);
        // Polyline mode is an open line and never fills. Every other mode is closed.
        op.Closed = mode != PolylineMode;
        if (!op.Closed)
            op.Fill = 0;
        op.Points.reserve(count);
        for (int i = 0; i < count; ++i)
            op.Points.push_back(Inches(points[i]));
        // Polygons with fewer than two points, or invisible ones, are dropped.
        if (count > 1 && (qAlpha(op.Pen) || qAlpha(op.Fill)))
            FTarget.Ops.push_back(std::move(op));
    }

    void drawPath(const QPainterPath& path) override {
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            // A closed subpath repeats its first point at the end, so the last point is dropped. A
            // square's five points become four in odd-even mode. Open subpaths go as polylines.
            const bool closed = polygon.size() > 2 && polygon.isClosed();
            drawPolygon(polygon.constData(), int(polygon.size()) - (closed ? 1 : 0),
                        closed ? OddEvenMode : PolylineMode);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QFont font = item.font();
        // The square root of the absolute determinant is the uniform scale. A painter scaled by 2
        // on both axes has determinant 4 and scale 2, so a 10 pt font is recorded as 20 pt.
        const double scale = std::sqrt(std::abs(FTransform.determinant()));
        double points = font.pointSizeF();
        // A pixel-sized font counts device units at 7200 per inch, so 1000 px gives 10 pt.
        if (points <= 0)
            points = font.pixelSize() * 72.0 / TRecordingDevice::DotsPerInch();
        TPrintFont wanted;
        wanted.Family = font.family();
        // The size is rounded to thousandths of a point, so sizes differing only by floating-point
        // noise share one font entry.
        wanted.Size = std::round(points * scale * 1000.0) / 1000.0;
        wanted.Bold = font.bold();
        wanted.Italic = font.italic();
        TDrawOp op;
        op.Kind = TOpKind::Text;
        op.Font = FTarget.FontIndex(wanted);
        op.Pen = FPen.color().rgba();
        const QPointF at = Inches(p);
        op.X = at.x();
        op.Y = at.y();
        op.Text = text;
        FTarget.Ops.push_back(std::move(op));
    }

    // Pixmaps leave nothing in the recording.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    QPointF Inches(QPointF device) const {
        return FTransform.map(device) / double(TRecordingDevice::DotsPerInch());
    }

    // Shared pen and fill fields for strokes. A cosmetic pen has width 0, the thinnest. Otherwise
    // the width is scaled and converted to inches, so 72 device units at identity give 0.01 in.
    // DotLine maps to Dot, SolidLine to Solid, and every other style to Dash.
    TDrawOp Stroked(TOpKind kind) const {
        TDrawOp op;
        op.Kind = kind;
        if (FPen.style() != Qt::NoPen) {
            op.Pen = FPen.color().rgba();
            const double scale = std::sqrt(std::abs(FTransform.determinant()));
            op.PenWidth =
                FPen.isCosmetic() ? 0.0 : FPen.widthF() * scale / TRecordingDevice::DotsPerInch();
            op.Dash = FPen.style() == Qt::DotLine     ? TDash::Dot
                      : FPen.style() == Qt::SolidLine ? TDash::Solid
                                                      : TDash::Dash;
        } else {
            op.Pen = 0;
        }
        // Only a solid brush fills. Gradients and patterns record fill 0.
        op.Fill = FBrush.style() == Qt::SolidPattern ? FBrush.color().rgba() : 0;
        return op;
    }

    // This is a reference to the caller's list, which must outlive the device and its painter.
    TDrawList& FTarget;
    QPen FPen;
    QBrush FBrush;
    QTransform FTransform;
};

TRecordingDevice::TRecordingDevice(TDrawList& target, QSizeF inches)
    : FInches(inches), FEngine(std::make_unique<TRecordingEngine>(target)) {}

TRecordingDevice::~TRecordingDevice() = default;

QPaintEngine* TRecordingDevice::paintEngine() const {
    return FEngine.get();
}

int TRecordingDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        // An 8.5 in width gives ceil(8.5 × 7200) = 61200 units, and its millimetres are
        // round(215.9) = 216.
        return int(std::ceil(FInches.width() * DotsPerInch()));
    case PdmHeight:
        return int(std::ceil(FInches.height() * DotsPerInch()));
    case PdmWidthMM:
        return int(std::round(FInches.width() * 25.4));
    case PdmHeightMM:
        return int(std::round(FInches.height() * 25.4));
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return DotsPerInch();
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        // Any metric not listed above reports 0.
        return 0;
    }
}

} // namespace pn
