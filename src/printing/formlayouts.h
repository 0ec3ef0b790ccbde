#pragma once

#include "printing/printrun.h"

namespace pn {

// The printing of each form on both routes, for the Print buttons of the form screens, the 1096
// screen and pn1099-cli: route 1 (program generated) and route 2 (pre-printed red copy).
TPrintLayout FormPrintLayout(TFormType form);
// The 1096 of the run's form type, on either route.
TPrintLayout Form1096PrintLayout();

} // namespace pn
