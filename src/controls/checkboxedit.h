#pragma once

#include "controls/editbase.h"

// A check box drawn as a one-character field that shows "X" when checked, so that it lines up
// with the amount fields of a form image. Space and a click toggle it (unless read-only); no other
// key changes it. `Checked` reads the shown text; textChanged fires whenever the text changes.
namespace pn {

class TCheckBoxEdit : public TEditBase {
    Q_OBJECT
public:
    explicit TCheckBoxEdit(QWidget* parent = nullptr);

    bool Checked() const;
    void SetChecked(bool value);

    QSize sizeHint() const override { return {21, 21}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Toggle();

    bool FChecked = false;
    bool FPressed = false;
};

} // namespace pn
