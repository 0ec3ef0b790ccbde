/*
 * Shows an exception in the error message box and skips EAbort. Program exceptions supply their
 * QString message; others supply their what() bytes, read in the local encoding.
 */
#include "common/errordisplay.h"

#include "common/apptexts.h"
#include "common/exceptions.h"
#include "common/interaction.h"

namespace pn {

void ShowException(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error))
        return;
    QString text;
    if (const auto* known = dynamic_cast<const EPn1099Exception*>(&error))
        text = known->Message();
    else
        text = QString::fromLocal8Bit(error.what());
    ShowMessageBox(ErrorDisplayText(text), kAppTitle, TMsgButtons::Ok, TMsgIcon::Error);
}

} // namespace pn
