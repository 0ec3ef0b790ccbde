#include "printing/formlayouts.h"

namespace pn {

// The routes of the forms are not drawn yet: an empty layout lets a run walk the payees and
// produce empty pages. Each form's parameter filling (program generated) and red-copy table
// plug in here.
TPrintLayout FormPrintLayout(TFormType form) {
    Q_UNUSED(form);
    return {};
}

TPrintLayout Form1096PrintLayout() {
    return {};
}

} // namespace pn
