#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers modal windows in widget tests. `OnNextModal` queues an action that runs as soon as a
// new modal window is running its event loop (found through QApplication::activeModalWidget from
// a zero-delay timer, re-queued until the window is up); no waiting on the clock.
namespace PnTest {

inline void OnNextModal(std::function<void(QWidget*)> action) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [before, action, attempt](int left) {
        QWidget* modal = QApplication::activeModalWidget();
        // Run once the window is up and active, so that keys reach its focused widget.
        if (modal && modal != before && modal->isVisible() &&
            (modal->isActiveWindow() || left == 0)) {
            action(modal);
            return;
        }
        if (left > 0)
            QTimer::singleShot(0, [attempt, left] { (*attempt)(left - 1); });
    };
    QTimer::singleShot(0, [attempt] { (*attempt)(10000); });
}

inline QString PlainText(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The button of `window` whose caption (without accelerator marks) is `caption`.
inline QAbstractButton* FindButton(QWidget* window, const QString& caption) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (PlainText(b->text()) == PlainText(caption))
            return b;
    return nullptr;
}

// Clicks the button captioned `caption` of the next modal window.
inline void ClickOnNextModal(const QString& caption) {
    OnNextModal([caption](QWidget* w) {
        if (QAbstractButton* b = FindButton(w, caption))
            b->click();
        else
            w->close();
    });
}

// What a message box showed, filled in when the box is answered.
struct TSeenMessage {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    QString DefaultButton;
    int Width = 0;
    bool Seen = false;
};

// Records the next message box and presses its button `caption` ("OK", "Cancel", ...).
inline void AnswerNextMessage(TSeenMessage& seen, const QString& caption) {
    OnNextModal([&seen, caption](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box) {
            seen.Seen = true;
            seen.Title = box->windowTitle();
            seen.Text = box->text();
            seen.Icon = box->icon();
            seen.Width = box->width();
            for (QAbstractButton* b : box->buttons())
                seen.Buttons << PlainText(b->text());
            if (box->defaultButton())
                seen.DefaultButton = PlainText(box->defaultButton()->text());
        }
        if (QAbstractButton* b = FindButton(w, caption))
            b->click();
        else
            w->close();
    });
}

} // namespace PnTest
