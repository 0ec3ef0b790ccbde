#pragma once

#include "report/reportprinter.h"
#include "report/rvsystem.h"
#include "storage/records.h"

#include <QString>
#include <functional>

class TFrmDataModule;

namespace pn {

// The answer of the copy-type dialog: 1 "Program Generated", 2 "Pre-Printed IRS red copy",
// 0 cancelled; and the state of its mask box when it closed.
struct TCopyTypeChoice {
    int CopyType = 0;
    bool MaskSSN = false;
};

// What the layouts of a run see.
struct TPrintRunState {
    TFormType FormType = ft1099NEC;
    bool Is1096 = false;
    int Route = 1;        // 1 program generated, 2 red copy
    bool MaskSSN = false; // mask option of the copy-type dialog (route 1 only)
    int FormCount = 0;    // forms of the form type (the form totals)
    int Printed = 0;      // forms printed so far
};

// The drawing a form supplies to the run. The frame walks the payees; these only draw.
struct TPrintLayout {
    // Route 1, around the payee walk: open the report project and set the payer-level values;
    // close it again.
    std::function<void(TReportPrinter& page, const TPrintRunState& state)> BeginGenerated;
    std::function<void(TReportPrinter& page, const TPrintRunState& state)> EndGenerated;
    // Route 1: one payee's page.
    std::function<void(TReportPrinter& page, const TRecord& payee, const TPrintRunState& state)>
        PrintGenerated;
    // Route 2: one payee's form into slot 1, 2 or 3 of the current sheet.
    std::function<void(TReportPrinter& printer, const TRecord& payee, int slot,
                       const TPrintRunState& state)>
        PrintRedCopy;
    // The 1096: its one page on either route.
    std::function<void(TReportPrinter& page, const TPrintRunState& state)> PrintSummary;
};

// The Print button of a form screen or the 1096 screen, as one entry point:
//   TPrintRun run(dm, ft1099NEC, "Form 1099-NEC", ReportSystem, ReportPrinter, layout);
//   run.ValidateAndPost = [this] { ... };  run.SelectFormType = ...;  run.PrintDialog = ...;
//   run.BtnPrintClick();
// Refusals raise EPrintException with the screens' texts. Every payee route walks the payee
// index (name order), prints the payees that pass the form's selection test for the route, and
// leaves the current payee as it found it. A new page or sheet is begun only when another form
// follows, so no empty sheet ends a run.
class TPrintRun {
public:
    TPrintRun(TFrmDataModule& dm, TFormType form, QString title, TRvSystem& reportSystem,
              TReportPrinter& reportPrinter, TPrintLayout layout);

    // The screen's checks, copy and post (they raise to stop the print).
    std::function<void()> ValidateAndPost;
    // The copy-type dialog, given its caption; required.
    std::function<TCopyTypeChoice(const QString& caption)> SelectFormType;
    // Route 2's print dialog; true when the user confirmed. Without one the run goes on.
    std::function<bool()> PrintDialog;

    // A payee form screen's Print button.
    void BtnPrintClick();
    // The 1096 screen's Print button: formsTicked is whether any form check box is ticked,
    // totalForms the screen's total-forms figure; focusFirstBox moves the focus to CB1098.
    void Btn1096PrintClick(bool formsTicked, int totalForms,
                           const std::function<void()>& focusFirstBox);

    // The printing handlers of the two routes (the report system's and the page printer's
    // OnPrint while a run is on).
    void RunGenerated(TReportPrinter& page);
    void RunRedCopy(TReportPrinter& printer);

    const TPrintRunState& State() const { return FState; }

    // Forms on one red-copy sheet: 3 for the 1099-NEC and 1099-S, 2 for the others.
    static int SlotsPerSheet(TFormType form);
    // The selection test of a form on a route (1 or 2); an amount that is not a number passes.
    static bool Selected(const TRecord& payee, TFormType form, int route);
    // "Form 1099-NEC", ...
    static QString Caption(TFormType form);

private:
    void Run(const TCopyTypeChoice& choice);
    template <typename F> void WalkPayees(F&& print);

    TFrmDataModule& FDm;
    TFormType FForm;
    QString FTitle;
    TRvSystem& FSystem;
    TReportPrinter& FPrinter;
    TPrintLayout FLayout;
    TPrintRunState FState;
};

// The report system of a form screen ("Form 1099-NEC", ...), titled after its form; the payee
// forms keep the generated report in the work file "PN1099.RPT", the 1096 (withFiler false) does
// not.
void SetupFormReportSystem(TRvSystem& system, const QString& form, bool withFiler = true);

} // namespace pn
