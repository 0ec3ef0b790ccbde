/*
 * A non-editable combo that starts with no choice and handles typed characters itself, choosing
 * codes by their first letter. SetCode and Code map between a code and the item index, with -1
 * meaning no code.
 */
#include "controls/stateedit.h"

#include "common/textutils.h"
#include "controls/editbase.h"
#include "storage/payeerules.h"

#include <QKeyEvent>

namespace pn {

const QStringList& TStateEdit::StateList() {
    return StateCodes();
}

TStateEdit::TStateEdit(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    addItems(StateList());
    setCurrentIndex(-1);
    resize(50, sizeHint().height());
}

QSize TStateEdit::sizeHint() const {
    return {50, QComboBox::sizeHint().height()};
}

void TStateEdit::SetCode(const QString& code) {
    // IndexOfTextIn's result less one is the item index, so a code that is not found (0) gives -1.
    setCurrentIndex(IndexOfTextIn(code, StateList()) - 1);
}

QString TStateEdit::Code() const {
    return currentIndex() < 0 ? QString() : currentText();
}

void TStateEdit::keyPressEvent(QKeyEvent* event) {
    // Delete without Alt is consumed even when OkToDel is off, so it never reaches the combo.
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & Qt::AltModifier)) {
        if (FOkToDel)
            setCurrentIndex(-1);
        event->accept();
        return;
    }
    // Keys with no character, such as the arrows, keep the combo's own handling.
    QChar key = KeyChar(event);
    if (key.isNull()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    // Lower-case letters become upper case by subtracting 32, to match the codes.
    if (key >= QLatin1Char('a') && key <= QLatin1Char('z'))
        key = QChar(key.unicode() - 32);
    // Backspace (character 8) clears the choice like Delete does.
    if (key.unicode() == 8) {
        if (FOkToDel)
            setCurrentIndex(-1);
        return;
    }
    const QStringList& list = StateList();
    const int current = currentIndex();
    // Cycling depends on codes with the same first letter being next to each other. At the last of
    // them, the loop below goes back to the first match.
    if (current >= 0 && list[current].front() == key) {
        // The next code with the same letter, wrapping to the first one.
        if (current + 1 < list.size() && list[current + 1].front() == key) {
            setCurrentIndex(current + 1);
            return;
        }
    }
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].front() == key) {
            setCurrentIndex(i);
            return;
        }
    }
}

} // namespace pn
