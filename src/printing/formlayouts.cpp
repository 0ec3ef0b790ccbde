#include "printing/formlayouts.h"

#include "printing/generated/generatedroute.h"
#include "printing/redcopy/redcopyroute.h"

namespace pn {

// Route 1 fills the program-generated members (and the 1096's summary on route 1); the red-copy
// route adds its own members beside them.
TPrintLayout FormPrintLayout(TFormType form) {
    TPrintLayout layout;
    AddGeneratedRoute(layout, form);
    AddRedCopyRoute(layout, form);
    return layout;
}

TPrintLayout Form1096PrintLayout() {
    TPrintLayout layout;
    AddGenerated1096Route(layout);
    AddRedCopy1096Route(layout);
    return layout;
}

} // namespace pn
