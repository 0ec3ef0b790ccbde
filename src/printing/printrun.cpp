/*
 * Runs one print job of a payee form or of the 1096 summary, by one of two routes chosen in the
 * copy-type dialog. Route 1 goes through the report system, whose OnPrint becomes RunGenerated,
 * and draws one page per payee. Route 2 goes through the page printer, whose OnPrint becomes
 * RunRedCopy, and places two or three payees on each pre-printed sheet. The Print button handlers
 * check for refusals, reset the shared run state and pass the dialog's answer to Run. WalkPayees
 * then visits the payees in index order, keeps those that pass the form's selection test for the
 * route, and counts them in the state.
 */
#include "printing/printrun.h"

#include "common/exceptions.h"
#include "common/numbers.h"
#include "common/settingsstore.h"
#include "printing/printsetup.h"
#include "storage/datamodule.h"

#include <cmath>
#include <initializer_list>

namespace pn {

namespace {

// One row per form type: the money fields that are added up to decide whether a payee prints, on
// each route.
struct TSelection {
    std::initializer_list<const TFieldDef*> Route1; // rounded sum > 0
    std::initializer_list<const TFieldDef*> Route2;
    // Whether route 2 compares its sum through IsPositiveAmount, as route 1 always does, rather
    // than with a plain greater-than-zero test.
    bool Route2Rounded;
};

const TSelection& SelectionOf(TFormType form) {
    using namespace PayeeField;
    // Indexed by int(form), so row k belongs to the form type whose value is k; the seven rows
    // follow that enum order. Route 2 of the 1099-INT adds only boxes 1, 3 and 8.
    static const TSelection table[kFormTypeCount] = {
        {{&F1098_1, &F1098_6}, {&F1098_1, &F1098_6}, false},
        {{&F1099DIV1a, &F1099DIV2a, &F1099DIV3, &F1099DIV9, &F1099DIV10, &F1099DIV11},
         {&F1099DIV1a, &F1099DIV2a, &F1099DIV3, &F1099DIV9, &F1099DIV10, &F1099DIV11},
         false},
        {{&F1099INT1, &F1099INT3, &F1099INT8, &F1099INT10, &F1099INT11, &F1099INT13},
         {&F1099INT1, &F1099INT3, &F1099INT8},
         false},
        {{&F1099MISC1, &F1099MISC2, &F1099MISC3, &F1099MISC5, &F1099MISC6, &F1099MISC8, &F1099MISC9,
          &F1099MISC10, &F1099MISC13},
         {&F1099MISC1, &F1099MISC2, &F1099MISC3, &F1099MISC5, &F1099MISC6, &F1099MISC8, &F1099MISC9,
          &F1099MISC10, &F1099MISC13},
         true},
        {{&F1099NEC1}, {&F1099NEC1}, true},
        {{&F1099R1}, {&F1099R1}, false},
        {{&F1099S2}, {&F1099S2}, false},
    };
    return table[int(form)];
}

} // namespace

TPrintRun::TPrintRun(TFrmDataModule& dm, TFormType form, QString title, TRvSystem& reportSystem,
                     TReportPrinter& reportPrinter, TPrintLayout layout)
    : FDm(dm), FForm(form), FTitle(std::move(title)), FSystem(reportSystem),
      FPrinter(reportPrinter), FLayout(std::move(layout)) {
    // Both routes start every job from the print setup the user stored, unless the screen
    // supplies its own preparation.
    if (!FSystem.OnBeforePrint)
        FSystem.OnBeforePrint = [](TRvSystem& s) {
            // A default is installed only when the owner has not set one, so a screen's own
            // handler is never replaced.
            ReadJobPrinterSettings(TSettingsStore(), s.PrinterSettings);
        };
    if (!FPrinter.OnBeforePrint)
        FPrinter.OnBeforePrint = [](TReportPrinter& p) {
            ReadJobPrinterSettings(TSettingsStore(), p.Settings);
        };
}

int TPrintRun::SlotsPerSheet(TFormType form) {
    return form == ft1099NEC || form == ft1099S ? 3 : 2;
}

bool TPrintRun::Selected(const TRecord& payee, TFormType form, int route) {
    const TSelection& s = SelectionOf(form);
    const auto& fields = route == 1 ? s.Route1 : s.Route2;
    double sum = 0.0;
    for (const TFieldDef* field : fields)
        sum += payee.money(*field);
    // Adding up a NaN amount gives NaN, and NaN fails every comparison, so it is caught first and
    // the payee is printed.
    if (std::isnan(sum))
        return true;
    // On route 2 without rounding, a sum of 0.004 passes sum > 0; on route 1 IsPositiveAmount
    // decides the same sum.
    return route == 1 || s.Route2Rounded ? IsPositiveAmount(sum) : sum > 0;
}

QString TPrintRun::Caption(TFormType form) {
    return QStringLiteral("Form ") + FormTypeName(form);
}

void TPrintRun::BtnPrintClick() {
    // May throw, which stops the print before any state changes.
    if (ValidateAndPost)
        ValidateAndPost();
    // Set before FormTotals and FormCount are read.
    FDm.CurrentFormType = FForm;
    if (FDm.FormTotals() == 0)
        throw EPrintException(FForm == ft1099NEC
                                  ? QStringLiteral("There are no forms available for printing.")
                                  : QStringLiteral("There are no forms available for printing"));
    // Clears the Printed count and the flags left by an earlier run, since one object can serve
    // several clicks.
    FState = TPrintRunState();
    FState.FormType = FForm;
    FState.FormCount = FDm.FormCount;
    Run(SelectFormType ? SelectFormType(FTitle) : TCopyTypeChoice{});
}

void TPrintRun::Btn1096PrintClick(bool formsTicked, int totalForms,
                                  const std::function<void()>& focusFirstBox) {
    if (!formsTicked) {
        if (focusFirstBox)
            focusFirstBox();
        // Runs after the focus has moved, so the user lands on the first check box when the
        // message appears.
        throw EPrintException(QStringLiteral("No forms have been selected for printing"));
    }
    if (totalForms == 0)
        throw EPrintException(
            QStringLiteral("There are no forms of the selected type available for printing"));
    FState = TPrintRunState();
    FState.FormType = FForm;
    FState.Is1096 = true;
    FState.FormCount = totalForms;
    // When there is no dialog, the empty choice has CopyType 0, so Run does nothing.
    Run(SelectFormType ? SelectFormType(QStringLiteral("Form 1096")) : TCopyTypeChoice{});
}

void TPrintRun::Run(const TCopyTypeChoice& choice) {
    FState.MaskSSN = choice.MaskSSN;
    // Any other CopyType, including 0 for a cancelled dialog, prints nothing.
    if (choice.CopyType == 1) {
        FState.Route = 1;
        FSystem.OnPrint = [this](TReportPrinter& page) { RunGenerated(page); };
        FSystem.Execute();
    } else if (choice.CopyType == 2) {
        FState.Route = 2;
        // A cancelled print dialog returns before OnPrint is hooked up, so the printer never
        // starts.
        if (PrintDialog && !PrintDialog())
            return;
        FPrinter.OnPrint = [this](TReportPrinter& printer) { RunRedCopy(printer); };
        FPrinter.Execute();
    }
}

template <typename F> void TPrintRun::WalkPayees(F&& print) {
    TRecordSet& payees = FDm.RSPayee;
    FDm.BuildPayeeIndex();
    // Index entries outside 0..last-1 are skipped; a kept entry selects record Index + 1.
    const int last = payees.LastRecord();
    // The current payee is saved and restored on both the normal path and the exception path, so
    // the screen keeps the payee it showed.
    payees.PushRec();
    try {
        for (const RecIndexData& entry : FDm.PayeeIndex) {
            if (entry.Index < 0 || entry.Index >= last)
                continue;
            payees.SetCurrentRecord(entry.Index + 1);
            payees.GetRec();
            if (!Selected(FDm.CurPayee, FForm, FState.Route))
                continue;
            print(FDm.CurPayee);
            // Counted only after the print callback returns, so the layouts see how many forms
            // came before the current one.
            ++FState.Printed;
        }
    } catch (...) {
        payees.PopRec();
        throw;
    }
    payees.PopRec();
}

void TPrintRun::RunGenerated(TReportPrinter& page) {
    FState.Route = 1;
    FState.Printed = 0;
    // The 1096 is a single page drawn from run totals, so there is no payee walk and no Begin/End
    // pair.
    if (FState.Is1096) {
        if (FLayout.PrintSummary)
            FLayout.PrintSummary(page, FState);
        return;
    }
    if (FLayout.BeginGenerated)
        FLayout.BeginGenerated(page, FState);
    // The destructor runs EndGenerated even when the walk throws, so the report project opened by
    // BeginGenerated is always closed.
    struct TEnd {
        TPrintRun* R;
        TReportPrinter& P;
        ~TEnd() {
            if (R->FLayout.EndGenerated)
                R->FLayout.EndGenerated(P, R->FState);
        }
    } end{this, page};
    WalkPayees([&](const TRecord& payee) {
        // One page per form; the next page is begun only for a form that follows.
        if (FState.Printed > 0)
            page.NewPage();
        if (FLayout.PrintGenerated)
            FLayout.PrintGenerated(page, payee, FState);
    });
}

void TPrintRun::RunRedCopy(TReportPrinter& printer) {
    FState.Route = 2;
    FState.Printed = 0;
    if (FState.Is1096) {
        if (FLayout.PrintSummary)
            FLayout.PrintSummary(printer, FState);
        return;
    }
    const int perSheet = SlotsPerSheet(FForm);
    WalkPayees([&](const TRecord& payee) {
        // With three slots per sheet, Printed 0, 1, 2 give slots 1, 2, 3, and Printed 3 gives slot
        // 1 again, starting a new sheet.
        const int slot = FState.Printed % perSheet + 1;
        if (slot == 1 && FState.Printed > 0)
            printer.NewPage();
        if (FLayout.PrintRedCopy)
            FLayout.PrintRedCopy(printer, payee, slot, FState);
    });
}

void SetupFormReportSystem(TRvSystem& system, const QString& form, bool withFiler) {
    // With withFiler false, an empty work-file name is passed.
    SetupTitledReportSystem(system, form, withFiler ? QStringLiteral("PN1099.RPT") : QString());
}

} // namespace pn
