#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Makes Enter move to the next field of a window, as Tab would, and optionally makes Escape close
// the window through its normal close path (so its close handling, validation and saving run).
// The window sees these keys before its fields: the component filters the key presses of every
// widget inside `ParentForm`, so it works on modal dialogs as well as on main windows. A focused
// push button keeps its Enter. Create one per window; it is released with its owner.
namespace pn {

class TEnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit TEnterAsTab(QObject* owner = nullptr);
    ~TEnterAsTab() override;

    bool EnterAsTabKey() const { return FEnterAsTabKey; }
    void SetEnterAsTabKey(bool value) { FEnterAsTabKey = value; }
    bool EscapeAsClose() const { return FEscapeAsClose; }
    void SetEscapeAsClose(bool value) { FEscapeAsClose = value; }

    QWidget* ParentForm() const { return FParentForm; }
    void SetParentForm(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FEnterAsTabKey = true;
    bool FEscapeAsClose = false;
    QPointer<QWidget> FParentForm;
};

} // namespace pn
