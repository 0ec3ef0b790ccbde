#include "app/helpsystem.h"

#include "app/helpwindow.h"
#include "screens/screenutils.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

namespace {

int ContextOf(const QObject* object) {
    return object ? object->property("helpContext").toInt() : 0;
}

} // namespace

THelpSystem::THelpSystem(QWidget* owner) : QObject(owner), FOwner(owner) {
    qApp->installEventFilter(this);
    pn::SetHelpHandler([this](int number) { ShowTopic(number); });
}

THelpSystem::~THelpSystem() {
    qApp->removeEventFilter(this);
    pn::SetHelpHandler(nullptr);
    delete FWindow;
}

void THelpSystem::ShowTopic(int number) {
    if (!FWindow)
        FWindow = new THelpWindow(FOwner);
    // Over a modal window the help window must be modal too, or the dialog would block it.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted =
        modal && modal != FWindow ? Qt::ApplicationModal : Qt::NonModal;
    if (FWindow->windowModality() != wanted) {
        FWindow->hide();
        FWindow->setWindowModality(wanted);
    }
    FWindow->ShowTopic(number);
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

int THelpSystem::HelpContextFor(QObject* target) {
    if (auto* menu = qobject_cast<QMenu*>(target)) {
        // A disabled item is not made active by every style; the one under the mouse counts too.
        QAction* item = menu->activeAction();
        if (!item)
            item = menu->actionAt(menu->mapFromGlobal(QCursor::pos()));
        if (const int context = ContextOf(item))
            return context;
    }
    // The focused widget and its windows outward: a field of a dialog takes the dialog's context,
    // a dialog without one takes that of the window that opened it.
    for (QWidget* w = qobject_cast<QWidget*>(target); w; w = w->parentWidget())
        if (const int context = ContextOf(w))
            return context;
    return 1;
}

bool THelpSystem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (FWindow && widget->window() == FWindow)
        return false;
    const int context = HelpContextFor(widget);
    // Like a menu item's own command, its help closes the menus first.
    if (qobject_cast<QMenu*>(widget))
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    ShowTopic(context);
    return true;
}
