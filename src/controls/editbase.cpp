/*
 * Provides the shared base of the entry fields. Focus events become one DoEnter per arrival and
 * one DoExit per real departure, tracked by FEntered. A refused exit raises a global counter while
 * its message box and refocusing run, so the focus passages they cause are ignored, and FRefocused
 * lets focusOutEvent enter the field again once DoExit returns. KeyChar maps key presses to the
 * characters the field rules test, and PassKey hands a possibly changed key back to QLineEdit.
 */
#include "controls/editbase.h"

#include "common/apptexts.h"

#include <QKeyEvent>

namespace pn {

namespace {
// While a field reports a refused exit and takes the focus back, the focus passes through other
// fields (the one the user moved to, the message box). Those passages are no enters or exits.
int gRefusingExit = 0;

// Held for the whole of RefuseExit, message boxes included; a count rather than a flag lets nested
// refusals unwind.
struct TRefusalScope {
    TRefusalScope() { ++gRefusingExit; }
    ~TRefusalScope() { --gRefusingExit; }
};

// Focus lost to another window or a popup leaves the field entered, so returning brings no second
// DoEnter.
bool IsWindowSwitch(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

Qt::Alignment ToQtAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QChar KeyChar(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Tab:
        return QChar(9);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return {};
    default:
        break;
    }
    if (mods & Qt::ControlModifier) {
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
            return QChar(char16_t(event->key() - Qt::Key_A + 1));
        return {};
    }
    const QString text = event->text();
    // Only a single character from the space upward, and not DEL, counts; multi-character text
    // gives null.
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127)
        return text[0];
    return {};
}

TEditBase::TEditBase(QWidget* parent) : QLineEdit(parent) {
    setAlignment(ToQtAlignment(FAlignment));
}

QColor TEditBase::Color() const {
    return palette().color(QPalette::Base);
}

void TEditBase::SetColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QColor TEditBase::TextColor() const {
    return palette().color(QPalette::Text);
}

void TEditBase::SetTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void TEditBase::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    setAlignment(ToQtAlignment(alignment));
}

void TEditBase::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // FEntered stops a second focus-in without an exit in between from entering twice.
    if (gRefusingExit > 0 || FEntered)
        return;
    FEntered = true;
    DoEnter();
}

void TEditBase::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (gRefusingExit > 0 || !FEntered || IsWindowSwitch(event->reason()))
        return;
    FEntered = false;
    // Cleared before DoExit so only a RefuseExit inside this DoExit can set it.
    FRefocused = false;
    DoExit();
    // The re-entry runs after DoExit, outside the refusal scope, so DoEnter fires once the exit
    // was refused.
    if (FRefocused) {
        FRefocused = false;
        FEntered = true;
        DoEnter();
    }
}

void TEditBase::DoEnter() {
    emit Entered();
}

void TEditBase::DoExit() {
    emit Exited();
}

void TEditBase::RefuseExit(const QString& message, TMsgIcon icon, const QString& failMessage) {
    TRefusalScope scope;
    ShowMessageBox(message, kAppTitle, TMsgButtons::Ok, icon);
    // A hidden, disabled or unfocusable field cannot take the focus back; it stays left and the
    // failure message shows.
    if (isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus) {
        setFocus(Qt::OtherFocusReason);
        FRefocused = true;
    } else {
        ShowMessageBox(failMessage, kAppTitle, TMsgButtons::Ok, TMsgIcon::Error);
    }
}

void TEditBase::PassKey(QKeyEvent* event, QChar key) {
    // When the key already matches the event text the original event goes through; otherwise a
    // copy carrying the new text is handled and its acceptance copied back.
    if (event->text() == QString(key)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(key),
                      event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

} // namespace pn
