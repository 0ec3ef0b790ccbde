#pragma once

#include <QWidget>
#include <functional>

class QToolButton;
class TRecordSet;

// The button bar that moves a screen through the records of a record set: First, Next, Prior,
// Last, List, New and Delete. Buttons are enabled by the position in the set; every press runs
// OnBeforeAction (which may veto with Cancel() or raise a validation error that is shown and
// stops the press), the action, OnAfterAction, and refreshes the enabled states. Alt+F, N, P, L,
// I, E and D press the visible, enabled buttons when the screen hands its keys to
// KeyDownHandler.
namespace pn {

enum TNavigationButtons { nbFirst, nbNext, nbPrior, nbLast, nbList, nbNew, nbDelete };
enum TButtonAction { baFirst, baNext, baPrior, baLast, baList, baNew, baDelete };
using TNavBtns = unsigned; // bit set of TNavigationButtons
constexpr TNavBtns NavBtn(TNavigationButtons b) {
    return 1u << b;
}
constexpr TNavBtns kAllNavBtns = 0x7Fu;

class TRSNavigator : public QWidget {
    Q_OBJECT
public:
    using TNavEvent = std::function<void(TRSNavigator*)>;

    explicit TRSNavigator(QWidget* parent = nullptr);

    TRecordSet* RecordSet() const { return FRecordSet; }
    void SetRecordSet(TRecordSet* recordSet);
    TNavBtns VisibleButtons() const { return FNavBtns; }
    void SetVisibleButtons(TNavBtns buttons);
    bool AutoPerform() const { return FPerform; }
    void SetAutoPerform(bool value);
    TButtonAction Action() const { return FAction; }

    void SetBtnFirstHint(const QString& hint) { SetHint(nbFirst, hint); }
    void SetBtnNextHint(const QString& hint) { SetHint(nbNext, hint); }
    void SetBtnPriorHint(const QString& hint) { SetHint(nbPrior, hint); }
    void SetBtnLastHint(const QString& hint) { SetHint(nbLast, hint); }
    void SetBtnListHint(const QString& hint) { SetHint(nbList, hint); }
    void SetBtnNewHint(const QString& hint) { SetHint(nbNew, hint); }
    void SetBtnDeleteHint(const QString& hint) { SetHint(nbDelete, hint); }
    QString Hint(TNavigationButtons button) const;

    TNavEvent OnBeforeAction;
    TNavEvent OnAfterAction;
    TNavEvent OnBtnListClick;

    // Refreshes the enabled states.
    void InitNavigator();
    // Keyboard shortcuts: true when the key pressed a button.
    bool KeyDownHandler(int key, Qt::KeyboardModifiers modifiers);
    // From OnBeforeAction: stops the action under way.
    void Cancel() { FCancel = true; }
    // Presses a button as a click does.
    void Press(TNavigationButtons button);

    QToolButton* Button(TNavigationButtons button) const { return FButtons[button]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetHint(TNavigationButtons button, const QString& hint);
    void LayoutButtons();
    void UpdateButtons();

    TRecordSet* FRecordSet = nullptr;
    TNavBtns FNavBtns = kAllNavBtns;
    bool FPerform = true;
    bool FCancel = false;
    TButtonAction FAction = baFirst;
    QToolButton* FButtons[7] = {};
};

} // namespace pn
