#pragma once

#include "printing/printrun.h"

#include <memory>

namespace pn {

class TRvProject;

// Route 1 ("Program Generated") of a print layout: the report of TaxForms.RAV for the form, its
// payer-level parameters set when the run begins, every payee-level parameter set again for each
// payee before its page is drawn, the project closed when the run ends.
//
// Fills BeginGenerated, PrintGenerated and EndGenerated. `project` is the report project the run
// opens; by default one of the layout's own that finds TaxForms.RAV as the program does.
void AddGeneratedRoute(TPrintLayout& layout, TFormType form,
                       std::shared_ptr<TRvProject> project = nullptr);

// Route 1 of the 1096: one page of the report "Form1096" for the run's form type with its totals.
// PrintSummary serves both routes, so a summary printer the layout already has keeps route 2.
void AddGenerated1096Route(TPrintLayout& layout, std::shared_ptr<TRvProject> project = nullptr);

} // namespace pn
