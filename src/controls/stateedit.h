#pragma once

#include <QComboBox>
#include <QStringList>

// A drop-down box of the 54 two-letter codes of the US states, territories and the District of
// Columbia, driven from the keyboard by first letters: a letter chooses the next code that begins
// with it (cycling), Backspace and Delete clear the choice when `OkToDel` is on. Typed characters
// never reach the box as text. The choice is the item index; -1 is no code.
namespace pn {

class TStateEdit : public QComboBox {
    Q_OBJECT
public:
    explicit TStateEdit(QWidget* parent = nullptr);

    bool OkToDel() const { return FOkToDel; }
    void SetOkToDel(bool value) { FOkToDel = value; }

    // The built-in codes in their fixed order.
    static const QStringList& StateList();
    // Chooses `code` (letter case ignored); no code when it is not in the list.
    void SetCode(const QString& code);
    // The chosen code, empty when none is chosen.
    QString Code() const;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FOkToDel = true;
};

} // namespace pn
