#pragma once

#include "app/helpwindow.h"

#include <QObject>
#include <QPointer>

// The program's help: shows topics in the help window and answers F1 everywhere. F1 on a menu
// item shows the item's help context; F1 in a window shows the help context of the focused
// widget's nearest window that has one ("helpContext" property, on windows and menu actions),
// else Contents. Installs itself as the screens' help handler while it lives.
class THelpSystem : public QObject {
    Q_OBJECT
public:
    // `owner`: the main window, parent of the help window.
    explicit THelpSystem(QWidget* owner);
    ~THelpSystem() override;

    void ShowTopic(int number);
    // The help window once a topic has been shown, else nullptr.
    THelpWindow* Window() const { return FWindow; }

    // The help context F1 asks for with the keyboard in `target` (a menu or any widget).
    static int HelpContextFor(QObject* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> FOwner;
    QPointer<THelpWindow> FWindow;
};
