#pragma once

#include "printing/printrun.h"

// The print layouts of the form screens: what each route draws for a payee form and for the 1096.
// A screen hands its layout to TPrintRun; the run walks the payees and calls the layout.
namespace pn {

// Route 1 (the report of TaxForms.RAV with the form's parameters) and route 2 (the red copy) of a
// payee form.
TPrintLayout FormPrintLayout(TFormType form);
// The 1096 on both routes, for the run's form type and totals.
TPrintLayout Form1096PrintLayout();

} // namespace pn
