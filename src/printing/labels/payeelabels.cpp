/*
 * Prints one mailing label per payee through a report system and a label shell. The report
 * system's print handler builds the run's POSTNET bar code object and runs the shell. The shell's
 * callbacks remember the current payee and go to the first record, draw each label from the
 * current payee, and step to the next record. After printing, the bar code object is dropped and
 * the remembered payee is restored. A restore error is held and rethrown by Execute once the
 * report system has returned.
 */
#include "printing/labels/payeelabels.h"

#include "common/exceptions.h"
#include "common/idchecks.h"
#include "common/textutils.h"
#include "printing/printsetup.h"
#include "storage/datamodule.h"

#include <utility>

namespace pn {

const TPayeeLabelLayout& PayeeLabelLayout() {
    // Built on first use and returned by reference; TPayeeLabels keeps only a reference to its
    // layout, which this static outlives.
    static const TPayeeLabelLayout layout{
        .Brand = TLabelBrand::lbAV5160,
        .Border = 0.13,
        .DrawExtents = true,
        .FontName = "Arial",
        .FontSize = 9,
        .Lines = {&PayeeField::PayeeName, &PayeeField::Address1, &PayeeField::CityStZip},
        .LineLength = 30,
        .FirstBaselineWithBarCode = 0.25,
        .FirstBaseline = 0.38,
        .BarCodeDrop = 0.13,
        .BarCodeLeft = 0.13,
        .BarWidth = 0.02,
        .BarHeight = 0.13,
    };
    return layout;
}

QString LabelZipPlus4(const TRecord& payee) {
    // For "SPRINGFIELD, IL 62704-1234" the last ten characters are "62704-1234"; anything
    // IsZipPlus4 rejects gives an empty string and no bar code.
    const QString zip = TextRight(payee.text(PayeeField::CityStZip), 10);
    return IsZipPlus4(zip) ? zip : QString();
}

void PrintPayeeLabel(TReportPrinter& page, const TRecord& payee, TPostnetBarCode& barCode,
                     const TPayeeLabelLayout& layout) {
    const QString zip = LabelZipPlus4(payee);
    // A label with a bar code starts higher (0.25 against 0.38 inches by default) to leave room
    // for the bars under the third line.
    page.SetYPos(zip.isEmpty() ? layout.FirstBaseline : layout.FirstBaselineWithBarCode);
    for (const TFieldDef* line : layout.Lines)
        page.Println(TextLeft(payee.text(*line), layout.LineLength));
    if (zip.isEmpty())
        return;
    // The one bar code object is reused for every label, so its Text and Bottom are set again each
    // time.
    barCode.Text = zip;
    barCode.Bottom = page.GetYPos() + layout.BarCodeDrop;
    barCode.Print(page);
}

TPayeeLabels::TPayeeLabels(TFrmDataModule& dm, const TPayeeLabelLayout& layout)
    : FDm(dm), FLayout(layout) {
    SetupTitledReportSystem(Rpt1099Labels, QStringLiteral("Payee Labels"),
                            QStringLiteral("PN1099.RPT"));
    Rpt1099Labels.TitlePreview = QStringLiteral("Payee Labels Preview (Avery 5160)");
    Rpt1099Labels.SystemPrinter.Title = QStringLiteral("Pelliton 1099 Labels");
    // The handlers capture this, so the object must outlive the report system's runs; copying is
    // deleted so the captures never point at another object.
    Rpt1099Labels.OnBeforePrint = [this](TRvSystem& s) { Rpt1099LabelsBeforePrint(s); };
    Rpt1099Labels.OnPrint = [this](TReportPrinter& page) { Rpt1099LabelsPrint(page); };
    Rpt1099Labels.OnAfterPrint = [this](TRvSystem& s) { Rpt1099LabelsAfterPrint(s); };

    LabelShell.SetLabelBrand(layout.Brand);
    LabelShell.Border = layout.Border;
    LabelShell.DrawExtents = layout.DrawExtents;
    LabelShell.OnReportBefore = [this](TLabelShell& s, TReportPrinter& p) {
        LabelShellReportBefore(s, p);
    };
    LabelShell.OnLabelPrint = [this](TLabelShell& s, TReportPrinter& p) {
        LabelShellLabelPrint(s, p);
    };
    LabelShell.OnLabelAfter = [this](TLabelShell& s, TReportPrinter& p) {
        return LabelShellLabelAfter(s, p);
    };
}

void TPayeeLabels::Execute() {
    // The label layout always prints its first label; a file without payees has none to give.
    if (!FDm.RSPayee.Active() || FDm.RSPayee.LastRecord() < 1)
        throw EPrintException(NoPayeesText());
    // Cleared before each run, so an error from an earlier run is never raised by this one.
    FRestoreError = nullptr;
    Rpt1099Labels.Execute();
    if (FRestoreError)
        std::rethrow_exception(std::exchange(FRestoreError, nullptr));
}

void TPayeeLabels::Rpt1099LabelsBeforePrint(TRvSystem& system) {
    ReportBeforePrint(system);
}

void TPayeeLabels::Rpt1099LabelsPrint(TReportPrinter& page) {
    // Made for each print pass and released in AfterPrint; LabelShellLabelPrint dereferences it,
    // so labels can only print inside this pass.
    FBarCode = std::make_unique<TPostnetBarCode>();
    FBarCode->Left = FLayout.BarCodeLeft;
    FBarCode->BarWidth = FLayout.BarWidth;
    FBarCode->BarHeight = FLayout.BarHeight;
    LabelShell.Execute(page);
}

void TPayeeLabels::Rpt1099LabelsAfterPrint(TRvSystem&) {
    FBarCode.reset();
    if (!FRemembered)
        return;
    // The report system calls this from its clean-up, where nothing may be raised: an error is
    // kept for Execute.
    try {
        FRemembered->Restore();
    } catch (...) {
        FRestoreError = std::current_exception();
    }
    FRemembered.reset();
}

void TPayeeLabels::LabelShellReportBefore(TLabelShell&, TReportPrinter& page) {
    // The current payee is remembered before the move to the first record, so AfterPrint can
    // return to it.
    FRemembered.emplace(FDm.RSPayee);
    FDm.RSPayee.FirstRec();
    page.SetFont(QLatin1String(FLayout.FontName), FLayout.FontSize);
}

void TPayeeLabels::LabelShellLabelPrint(TLabelShell&, TReportPrinter& page) {
    PrintPayeeLabel(page, FDm.CurPayee, *FBarCode, FLayout);
}

bool TPayeeLabels::LabelShellLabelAfter(TLabelShell&, TReportPrinter&) {
    TRecordSet& payees = FDm.RSPayee;
    // With 3 payees, labels print at records 1, 2 and 3; at record 3 this is false and the shell
    // stops.
    const bool more = payees.CurrentRecord() < payees.LastRecord();
    // The last label needs no read of the next record (it would be record 1 again).
    if (more)
        payees.NextRec();
    return more;
}

} // namespace pn
