#include "screens/maskedit.h"

namespace pn {

TMaskEdit::TMaskEdit(const QString& mask, QWidget* parent) : QLineEdit(parent), FEditMask(mask) {
    // Qt's "9" is a required digit: a blank cannot be typed into a digit position. Every other
    // mask character used here is a literal. The blank after ";" is the fill character.
    setInputMask(mask + QStringLiteral("; "));
}

QString TMaskEdit::Text() const {
    return displayText();
}

void TMaskEdit::SetText(const QString& text) {
    setText(text);
}

} // namespace pn
