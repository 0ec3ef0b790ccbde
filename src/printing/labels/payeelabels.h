#pragma once

#include "printing/printrun.h"
#include "report/labelshell.h"
#include "report/postnet.h"
#include "report/rvsystem.h"
#include "storage/records.h"

#include <exception>
#include <memory>
#include <optional>

class TFrmDataModule;

namespace pn {

// The payee mailing label, inches from the label's top-left corner: three text lines, each cut
// to LineLength characters and printed as entered; the first baseline at
// FirstBaselineWithBarCode when the payee's ZIP code is a ZIP+4 (which then gets a POSTNET bar
// code under the third line) and at FirstBaseline otherwise.
struct TPayeeLabelLayout {
    TLabelBrand Brand;
    double Border;    // the label's inner margin on all sides
    bool DrawExtents; // label outlines in the preview
    const char* FontName;
    double FontSize; // points; lines follow each other at the font's line height
    const TFieldDef* Lines[3];
    int LineLength;
    double FirstBaselineWithBarCode;
    double FirstBaseline;
    // The bars stand on the line where a fourth text line would print, plus BarCodeDrop.
    double BarCodeDrop;
    double BarCodeLeft;
    double BarWidth;
    double BarHeight; // full bars
};

// Avery 5160, Arial 9: PayeeName, Address1, CityStZip.
const TPayeeLabelLayout& PayeeLabelLayout();

// The ZIP+4 that a payee's label encodes: the last ten characters of CityStZip when IsZipPlus4
// accepts them, otherwise empty (no bar code).
QString LabelZipPlus4(const TRecord& payee);

// Draws one payee's label on a canvas whose origin is the label's corner, the font already set;
// barCode is the run's bar code object (its size and left edge set from the layout).
void PrintPayeeLabel(TReportPrinter& page, const TRecord& payee, TPostnetBarCode& barCode,
                     const TPayeeLabelLayout& layout = PayeeLabelLayout());

// "Print Labels": one mailing label for every payee of the open payer file, in record order
// whatever forms it has, 30 to an Avery 5160 sheet, through the report system Rpt1099Labels
// (output options, status, preview, printer, PDF, HTML or snapshot). The current payee is the
// same afterwards. The caller sets Rpt1099Labels.OverridePreview (the preview window).
class TPayeeLabels {
public:
    explicit TPayeeLabels(TFrmDataModule& dm, const TPayeeLabelLayout& layout = PayeeLabelLayout());
    TPayeeLabels(const TPayeeLabels&) = delete;
    TPayeeLabels& operator=(const TPayeeLabels&) = delete;

    TRvSystem Rpt1099Labels;
    TLabelShell LabelShell;

    // Runs the report. A payer file without payees (or none open) is refused with
    // EPrintException and NoPayeesText().
    void Execute();
    static QString NoPayeesText() {
        return QStringLiteral("There are no payees available for printing");
    }

    // The handlers of the report system and the label layout.
    void Rpt1099LabelsBeforePrint(TRvSystem& system);
    void Rpt1099LabelsPrint(TReportPrinter& page);
    void Rpt1099LabelsAfterPrint(TRvSystem& system);
    void LabelShellReportBefore(TLabelShell& shell, TReportPrinter& page);
    void LabelShellLabelPrint(TLabelShell& shell, TReportPrinter& page);
    bool LabelShellLabelAfter(TLabelShell& shell, TReportPrinter& page);

private:
    TFrmDataModule& FDm;
    const TPayeeLabelLayout& FLayout;
    std::unique_ptr<TPostnetBarCode> FBarCode;
    std::optional<TRememberedPayee> FRemembered;
    // An error while going back to the remembered payee, raised once the report system is done.
    std::exception_ptr FRestoreError;
};

} // namespace pn
