#pragma once

#include <QPointF>
#include <QRectF>

namespace pn {

// Where inches land on a paint device: device point = Origin + inches * DotsPerInch. The same
// drawing is painted on a screen background (screen DPI times zoom), a printer or PDF page (its
// resolution) and the report layer's page recording, each with its own frame.
struct TInchFrame {
    QPointF Origin;            // device position of the inch point (0, 0)
    double DotsPerInch = 72.0; // device units per inch

    QPointF Map(QPointF inches) const { return Origin + inches * DotsPerInch; }
    QRectF Map(const QRectF& inches) const {
        return {Map(inches.topLeft()), inches.size() * DotsPerInch};
    }
    double Length(double inches) const { return inches * DotsPerInch; }
    // The frame of a copy whose top is `top` inches below this frame's origin.
    TInchFrame Shifted(double x, double y) const { return {Map(QPointF(x, y)), DotsPerInch}; }
};

} // namespace pn
