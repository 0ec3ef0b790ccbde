#include "controls/enterastab.h"

#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pn {

TEnterAsTab::TEnterAsTab(QObject* owner) : QObject(owner) {}

TEnterAsTab::~TEnterAsTab() {
    if (FParentForm)
        qApp->removeEventFilter(this);
}

void TEnterAsTab::SetParentForm(QWidget* form) {
    if (form == FParentForm)
        return;
    // Qt hands a key to the focused widget first; filtering at the application and keeping only
    // the keys aimed into our window gives the window its look at them before the fields.
    qApp->removeEventFilter(this);
    FParentForm = form;
    if (form)
        qApp->installEventFilter(this);
}

bool TEnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !FParentForm || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != FParentForm)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && FEnterAsTabKey) {
        QWidget* focus = QApplication::focusWidget();
        // A push button keeps its Enter (it clicks); a check box moves on like a field.
        if (!focus || focus->window() != FParentForm || qobject_cast<QPushButton*>(focus) ||
            qobject_cast<QToolButton*>(focus))
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &tab);
        return true;
    }
    if (key->key() == Qt::Key_Escape && FEscapeAsClose) {
        FParentForm->close();
        return true;
    }
    return false;
}

} // namespace pn
