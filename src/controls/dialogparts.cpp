/*
 * Builds small dialog parts: named push buttons, a right-aligned button row, and an
 * application-wide key filter that turns Enter on a focused, enabled push button into a click. The
 * filter is installed on the application object, which owns it, so it sees key presses before the
 * widgets they are aimed at.
 */
#include "controls/dialogparts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace pn {

namespace {
class TButtonEnterKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only bare Enter or Return passes; the keypad modifier is masked out so keypad Enter
        // counts too.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || button->window()->focusWidget() != button || !button->isEnabled())
            return false;
        // An auto-repeated press is still consumed but clicks nothing, so holding Enter clicks
        // once.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};
} // namespace

void InstallButtonEnterKey() {
    static bool installed = false;
    // The flag is set only once an application object exists, so a call made too early can be
    // repeated later.
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new TButtonEnterKey(qApp));
}

QPushButton* MakeButton(const char* name, const QString& caption, bool autoDefault) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(autoDefault);
    return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace pn
