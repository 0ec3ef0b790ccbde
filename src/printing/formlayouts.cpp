#include "printing/formlayouts.h"

#include "printing/generated/generatedroute.h"

namespace pn {

TPrintLayout FormPrintLayout(TFormType form) {
    TPrintLayout layout;
    AddGeneratedRoute(layout, form);
    return layout;
}

TPrintLayout Form1096PrintLayout() {
    TPrintLayout layout;
    AddGenerated1096Route(layout);
    return layout;
}

} // namespace pn
