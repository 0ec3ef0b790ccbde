#include "controls/checkboxedit.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace pn {

TCheckBoxEdit::TCheckBoxEdit(QWidget* parent) : TEditBase(parent) {
    SetAlignment(TAlignment::Center);
    setMaxLength(1);
    setCursor(Qt::PointingHandCursor);
    QFont f(QStringLiteral("Tahoma"), 10);
    f.setBold(true);
    setFont(f);
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(21, 21);
}

bool TCheckBoxEdit::Checked() const {
    return text() == QLatin1String("X");
}

void TCheckBoxEdit::SetChecked(bool value) {
    if (value == FChecked)
        return;
    FChecked = value;
    setText(value ? QStringLiteral("X") : QString());
}

void TCheckBoxEdit::Toggle() {
    if (!isReadOnly())
        SetChecked(!Checked());
}

void TCheckBoxEdit::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape belong to the window; every other key is the field's own: only Space
    // does something, and there is no caret movement or deletion.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    event->accept();
    if (KeyChar(event) == QLatin1Char(' '))
        Toggle();
}

void TCheckBoxEdit::mousePressEvent(QMouseEvent* event) {
    FPressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TCheckBoxEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click of the pair has toggled already.
    FPressed = false;
    event->accept();
}

void TCheckBoxEdit::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void TCheckBoxEdit::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = FPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    FPressed = false;
    event->accept();
    if (click)
        Toggle();
}

} // namespace pn
