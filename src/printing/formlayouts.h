#pragma once

#include "printing/printrun.h"
#include "storage/records.h"

// The drawing behind the Print buttons: what each form prints on the program-generated and the
// red-copy route, and the 1096's page. The form screens take their layout from here and never
// build one themselves, so a form's routes are added in this one place.
namespace pn {

// The layout of a payee form (1098 ... 1099-S).
TPrintLayout FormPrintLayout(TFormType form);
// The layout of the 1096 transmittal.
TPrintLayout Form1096PrintLayout();

} // namespace pn
