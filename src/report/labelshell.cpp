/*
 * Lays out labels on sheets for a report canvas. A brand table fills in the geometry, and Execute
 * walks the label slots row by row. PrintLabel moves the canvas origin and left margin to each
 * label's corner around the OnLabelPrint callback and then puts them back.
 */
#include "report/labelshell.h"

#include "report/reportprinter.h"

#include <QPainter>

namespace pn {

namespace {

struct TBrandGeometry {
    TLabelBrand Brand;
    int Columns, Rows;
    double LabelWidth, LabelHeight, SpacingLeft, SpacingTop, SpacingWidth, SpacingHeight;
};

// Only one brand has an entry, so lbCustom and any brand not listed leave the geometry as it is.
constexpr TBrandGeometry kBrands[] = {
    {TLabelBrand::lbAV5160, 3, 10, 2.625, 1.0, 0.188, 0.5, 2.75, 1.0},
};

} // namespace

void TLabelShell::SetLabelBrand(TLabelBrand brand) {
    FLabelBrand = brand;
    for (const TBrandGeometry& g : kBrands)
        if (g.Brand == brand) {
            Columns = g.Columns;
            Rows = g.Rows;
            LabelWidth = g.LabelWidth;
            LabelHeight = g.LabelHeight;
            SpacingLeft = g.SpacingLeft;
            SpacingTop = g.SpacingTop;
            SpacingWidth = g.SpacingWidth;
            SpacingHeight = g.SpacingHeight;
        }
}

// On an Avery 5160 sheet, column 2 starts at 0.188 + 1 * 2.75 = 2.938 in.
double TLabelShell::LabelLeft() const {
    return SpacingLeft + (FColumn - 1) * SpacingWidth;
}
double TLabelShell::LabelTop() const {
    return SpacingTop + (FRow - 1) * SpacingHeight;
}

void TLabelShell::Execute(TReportPrinter& page) {
    if (OnReportBefore)
        OnReportBefore(*this, page);
    // Both are clamped to at least 1, so zero Columns or Rows cannot cause a division by zero or a
    // sheet that never fills.
    const int perSheet = std::max(1, LabelsPerSheet());
    const int columns = std::max(1, Columns);
    int onSheet = 0;
    for (bool more = true; more;) {
        // The break comes before the next label, so no empty page follows the last one; with 30
        // per sheet, the 31st label starts page 2 at row 1, column 1.
        if (onSheet == perSheet) {
            page.NewPage();
            onSheet = 0;
        }
        FRow = onSheet / columns + 1;
        FColumn = onSheet % columns + 1;
        PrintLabel(page);
        ++onSheet;
        // Without OnLabelAfter, exactly one label prints.
        more = OnLabelAfter && OnLabelAfter(*this, page);
    }
    if (OnReportAfter)
        OnReportAfter(*this, page);
}

void TLabelShell::PrintLabel(TReportPrinter& page) {
    const double left = LabelLeft(), top = LabelTop();
    if (DrawExtents)
        page.PaintWith(
            [&](QPainter& painter, const TInchFrame& frame) {
                painter.setPen(QPen(Qt::gray, 0));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(frame.Map(QRectF(left, top, LabelWidth, LabelHeight)),
                                        frame.Length(kExtentRadius), frame.Length(kExtentRadius));
            },
            true);
    // The label draws in its own corner's positions; the sheet's come back afterwards, also when
    // the label fails.
    struct TRestore {
        TReportPrinter& Page;
        double X, Y, Margin;
        // Runs both on normal exit and when OnLabelPrint throws, so the sheet's origin and left
        // margin come back either way.
        ~TRestore() {
            Page.SetOrigin(X, Y);
            Page.SetLeftMargin(Margin);
        }
    } restore{page, page.OriginX(), page.OriginY(), page.LeftMargin()};
    // The label's corner is added to the origin in force before, so any outer offset still
    // applies.
    page.SetOrigin(restore.X + left, restore.Y + top);
    page.SetLeftMargin(Border);
    page.GotoXY(Border, Border);
    if (OnLabelPrint)
        OnLabelPrint(*this, page);
}

} // namespace pn
