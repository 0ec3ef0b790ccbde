#pragma once

#include "printing/reportprojectfile.h"
#include "report/inchframe.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;

namespace pn {

// Paints form faces and parameter values. Stateless; everything comes from the report's data, so
// a change of artwork is a change of TaxForms.RAV only. Fonts are asked for by the names the
// forms use ("Arial" for the artwork, the report's field font for values) at their point sizes,
// whatever the device's own resolution.
class TFaceRenderer {
public:
    // The face of one copy, its (0, 0) (sheet's left edge, top of the form) at frame.Origin.
    static void PaintFace(QPainter& painter, const TReportDef& report, const TFaceCopy& copy,
                          const TInchFrame& frame);
    // The values of the named parameters in their field rectangles, in face coordinates from
    // frame.Origin. A value that is wider than its field is drawn smaller so that it fits.
    static void PaintFields(QPainter& painter, const TReportDef& report,
                            const QHash<QString, QString>& values, const TInchFrame& frame);
    // A whole page: for every copy of the report its face (when paintFaces) with the top at the
    // copy's Top, and the values in every copy. frame.Origin is the page's top left corner.
    static void PaintPage(QPainter& painter, const TReportDef& report,
                          const QHash<QString, QString>& values, const TInchFrame& frame,
                          bool paintFaces = true);
    // A font of `points` size as it must be set on the painter's device so that it measures
    // `points` at the frame's scale.
    static QFont Font(const QString& family, double points, bool bold, const QPainter& painter,
                      const TInchFrame& frame);
    static QString ArtworkFontFamily() { return QStringLiteral("Arial"); }
};

} // namespace pn
