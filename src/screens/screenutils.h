#pragma once

#include "common/interaction.h"
#include "controls/dialogparts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small pieces shared by the data-entry screens.
namespace pn {

class TFilterEdit;
class TRSNavigator;

// Gives a window the first look at every key pressed in it, before its fields (the navigator
// shortcuts must not be typed into a text field). `OnKeyDown` returns true when it used the key.
class TKeyPreview : public QObject {
    Q_OBJECT
public:
    explicit TKeyPreview(QWidget* form);
    ~TKeyPreview() override;

    std::function<bool(QKeyEvent*)> OnKeyDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> FForm;
};

// An Alt chord that no shortcut took (Alt+N on the last payee, Alt+X): on this platform a text
// field would type its letter, which on a data-entry screen is never wanted.
bool IsUnusedAltChord(const QKeyEvent* event);

// A broken field rule: puts the focus into `field` and raises EFieldException with `message`.
[[noreturn]] void RaiseFieldError(QWidget* field, const QString& message);

// The save of a data-entry screen that is closing: true when the screen may close. A broken rule
// is shown and keeps the screen open. A write that failed (a full disk, a file removed under the
// program) is shown, and the user may close without saving rather than be held in a screen whose
// changes can never be written.
bool SavedForClosing(const std::function<void()>& save);

// Help: the screens' Help buttons ask for a topic by its context number; the application installs
// the handler that shows it. Without a handler nothing is shown.
void SetHelpHandler(std::function<void(int)> handler);
void ShowHelpTopic(int helpContext);

// The hints of a payee navigator's buttons: "First Payee (Alt + F)" ... "List Payee (Alt + I)",
// "New Record (Alt + E)", "Delete Record (Alt + D)".
void SetPayeeNavigatorHints(TRSNavigator* navigator);

// Centres a top-level window on the screen it is on.
void CentreOnScreen(QWidget* window);

// Sizes a text field for `chars` characters of its font.
void FitToChars(QLineEdit* edit, int chars);
// Sizes a text field so that `sample` shows whole in it.
void FitToText(QLineEdit* edit, const QString& sample);
// A named text field sized for `maxLength` characters.
QLineEdit* TextField(const char* name, int maxLength);
// A named filtered field sized for `maxLength` characters.
TFilterEdit* FilterField(const char* name, int maxLength, const char* validChars,
                         TCharCase charCase = TCharCase::Normal);

// A caption label (plain text: an "&" is shown as it is).
QLabel* MakeLabel(const QString& caption, QWidget* buddy = nullptr);

} // namespace pn
