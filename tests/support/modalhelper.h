#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Answers modal windows in widget tests. `OnNextModal` queues an action that runs as soon as a
// new modal window is running its event loop (found through QApplication::activeModalWidget from
// a zero-delay timer, re-queued until the window is up); no waiting on the clock.
namespace PnTest {

namespace Detail {
// One pending OnNextModal: each zero-delay timer owns the attempt it runs, so the attempt is freed
// as soon as it has run its action or given up.
struct TModalAttempt {
    QPointer<QWidget> Before;
    std::function<void(QWidget*)> Action;
};

inline void TryModal(std::shared_ptr<TModalAttempt> attempt, int left) {
    QWidget* modal = QApplication::activeModalWidget();
    // Run once the window is up and active, so that keys reach its focused widget.
    if (modal && modal != attempt->Before && modal->isVisible() &&
        (modal->isActiveWindow() || left == 0)) {
        attempt->Action(modal);
        return;
    }
    if (left > 0)
        QTimer::singleShot(0, [attempt = std::move(attempt), left]() mutable {
            TryModal(std::move(attempt), left - 1);
        });
}
} // namespace Detail

inline void OnNextModal(std::function<void(QWidget*)> action) {
    auto attempt = std::make_shared<Detail::TModalAttempt>(
        Detail::TModalAttempt{QApplication::activeModalWidget(), std::move(action)});
    QTimer::singleShot(0, [attempt]() mutable { Detail::TryModal(std::move(attempt), 10000); });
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
