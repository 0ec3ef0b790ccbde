/*
 * Wires route 1 of a print layout to one shared report project. AddGeneratedRoute fills the
 * layout's begin, per-payee and end callbacks: the project is opened and the form's report
 * selected once, payer-level rows are set once, payee-level rows are set before each page is
 * executed, and the project is closed at the end. AddGenerated1096Route wraps PrintSummary so that
 * route 1 draws one 1096 page, while an earlier summary handler still serves the other routes.
 * Every lambda captures the same shared_ptr, so the project lives as long as the layout's
 * callbacks and keeps its parameter values between calls.
 */
#include "printing/generated/generatedroute.h"

#include "printing/generated/generatedparams.h"
#include "printing/generated/rvproject.h"

namespace pn {

namespace {

// Payee stays null for payer-level rows, which read only the payer record; the run's totals and
// options are copied in every time.
TParamSource SourceOf(const TPrintRunState& state, const TRecord* payee = nullptr) {
    TParamSource source;
    source.Payer = state.Payer;
    source.Payee = payee;
    source.MaskSSN = state.MaskSSN;
    source.FormType = state.FormType;
    source.FormCount = state.FormCount;
    source.WithheldTotal = state.WithheldTotal;
    source.AmountTotal = state.AmountTotal;
    return source;
}

// A null argument is replaced by a new project of its own, so callers may pass nullptr.
std::shared_ptr<TRvProject> OrOwn(std::shared_ptr<TRvProject> project) {
    return project ? std::move(project) : std::make_shared<TRvProject>();
}

} // namespace

void AddGeneratedRoute(TPrintLayout& layout, TFormType form, std::shared_ptr<TRvProject> project) {
    project = OrOwn(std::move(project));
    layout.BeginGenerated = [project, form](TReportPrinter&, const TPrintRunState& state) {
        project->Open();
        project->SelectReport(GeneratedReportName(form));
        SetParams(*project, GeneratedParams(form), TParamLevel::Payer, SourceOf(state));
    };
    layout.PrintGenerated = [project, form](TReportPrinter& page, const TRecord& payee,
                                            const TPrintRunState& state) {
        // Payer-level values set in BeginGenerated stay in the project, so only payee-level rows
        // are rewritten before each page.
        SetParams(*project, GeneratedParams(form), TParamLevel::Payee, SourceOf(state, &payee));
        project->Execute(page);
    };
    layout.EndGenerated = [project](TReportPrinter&, const TPrintRunState&) { project->Close(); };
}

void AddGenerated1096Route(TPrintLayout& layout, std::shared_ptr<TRvProject> project) {
    project = OrOwn(std::move(project));
    auto generated = [project](TReportPrinter& page, const TPrintRunState& state) {
        project->Open();
        // The guard closes the project on every way out of the lambda, also when SelectReport,
        // SetParams or Execute throws.
        struct TClose {
            TRvProject& P;
            ~TClose() { P.Close(); }
        } close{*project};
        project->SelectReport(Form1096ReportName());
        SetParams(*project, Form1096Params(), TParamLevel::Payer, SourceOf(state));
        project->Execute(page);
        project->ClearParams();
    };
    // The old handler is moved out and captured before PrintSummary is replaced, so the new one
    // never calls itself; with no old handler, routes other than 1 print nothing.
    auto other = std::move(layout.PrintSummary);
    layout.PrintSummary = [generated, other](TReportPrinter& page, const TPrintRunState& state) {
        if (state.Route == 1)
            generated(page, state);
        else if (other)
            other(page, state);
    };
}

} // namespace pn
