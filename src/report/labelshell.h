#pragma once

#include <functional>

namespace pn {

class TReportPrinter;

// Label sheets the shell knows by name.
enum class TLabelBrand {
    lbCustom, // geometry set property by property
    lbAV5160, // Avery 5160: 3 across, 10 down, 2.625 x 1 in, letter sheet
};

// The layout of labels on sheets: places one label after the other on the page canvas, row by
// row (left to right across a row, then the next row down), begins a new page after the last
// label of a sheet when another label follows, and calls its owner back for the contents.
// Inches throughout.
//
// The label in row r and column c (both from 1) has its top-left corner at
// (SpacingLeft + (c - 1) * SpacingWidth, SpacingTop + (r - 1) * SpacingHeight) on the sheet.
// While OnLabelPrint runs, the canvas's positions are relative to that corner, Println lines
// begin Border in from the label's left edge, and the current position is (Border, Border).
// With DrawExtents each label's outline (a rounded rectangle, corner radius 0.2) is recorded for
// the preview only: it never reaches paper, PDF or HTML.
//
// Execute: OnReportBefore; then labels while they follow: OnLabelPrint, OnLabelAfter (which says
// whether another label follows; without it one label is printed); then OnReportAfter. The first
// label is always printed: a caller with nothing to print does not run the shell.
class TLabelShell {
public:
    TLabelShell() { SetLabelBrand(TLabelBrand::lbAV5160); }

    // Sets the geometry of a brand (lbCustom leaves it as it is).
    void SetLabelBrand(TLabelBrand brand);
    TLabelBrand LabelBrand() const { return FLabelBrand; }

    int Columns = 3; // labels across
    int Rows = 10;   // labels down
    double LabelWidth = 2.625, LabelHeight = 1.0;
    double SpacingLeft = 0.188, SpacingTop = 0.5;
    double SpacingWidth = 2.75, SpacingHeight = 1.0;
    double Border = 0.13;
    bool DrawExtents = true;
    static constexpr double kExtentRadius = 0.2;

    std::function<void(TLabelShell&, TReportPrinter&)> OnReportBefore;
    std::function<void(TLabelShell&, TReportPrinter&)> OnLabelPrint;
    std::function<bool(TLabelShell&, TReportPrinter&)> OnLabelAfter;
    std::function<void(TLabelShell&, TReportPrinter&)> OnReportAfter;

    // Runs the labels on a started page canvas.
    void Execute(TReportPrinter& page);

    int LabelsPerSheet() const { return Columns * Rows; }
    // While a label prints: its row and column (from 1) and its corner on the sheet.
    int Row() const { return FRow; }
    int Column() const { return FColumn; }
    double LabelLeft() const;
    double LabelTop() const;

private:
    void PrintLabel(TReportPrinter& page);

    TLabelBrand FLabelBrand = TLabelBrand::lbCustom;
    int FRow = 1, FColumn = 1;
};

} // namespace pn
