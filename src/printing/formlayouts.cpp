#include "printing/formlayouts.h"

#include "printing/redcopy/redcopyroute.h"

namespace pn {

TPrintLayout FormPrintLayout(TFormType form) {
    TPrintLayout layout;
    AddRedCopyRoute(layout, form);
    return layout;
}

TPrintLayout Form1096PrintLayout() {
    TPrintLayout layout;
    AddRedCopy1096Route(layout);
    return layout;
}

} // namespace pn
