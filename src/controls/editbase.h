#pragma once

#include "common/interaction.h"

#include <QColor>
#include <QLineEdit>

class QKeyEvent;

// Common ground of the program's one-line entry fields (filtered text, money and date fields).
namespace pn {

enum class TAlignment { Left, Right, Center };

Qt::Alignment ToQtAlignment(TAlignment alignment);

// The character a key press types as the fields' character rules see it: Backspace is 8, Tab 9,
// Ctrl+letter its control code (Ctrl+C is 3), a printable key its character. Keys that type
// nothing (arrows, Delete, function keys, Alt chords) give the null character, and so do Enter
// and Escape: those belong to the window (default and cancel buttons, Enter-as-Tab).
QChar KeyChar(const QKeyEvent* event);

// A line edit with the enter/exit pair of a data-entry field. `Entered` and `Exited` fire once per
// real move of the focus into and out of the field; switching to another window or opening a
// popup is not an exit. A field that refuses to be left (RefuseExit) shows its message, takes the
// focus back and is entered again.
class TEditBase : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditBase(QWidget* parent = nullptr);

    // Background colour of the field.
    QColor Color() const;
    void SetColor(const QColor& color);
    // Colour of the text.
    QColor TextColor() const;
    void SetTextColor(const QColor& color);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);

signals:
    void Entered();
    void Exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The field's own enter and exit behaviour; the base versions emit Entered and Exited.
    virtual void DoEnter();
    virtual void DoExit();
    // From DoExit: shows `message` and puts the focus back into the field; when the field cannot
    // take the focus, shows `failMessage` (error icon) instead. The field is entered again after
    // DoExit returns.
    void RefuseExit(const QString& message, TMsgIcon icon, const QString& failMessage);
    // Hands the key to the line edit's own handling, typing `key` instead of the key's text.
    void PassKey(QKeyEvent* event, QChar key);

private:
    TAlignment FAlignment = TAlignment::Left;
    bool FEntered = false;
    bool FRefocused = false;
};

} // namespace pn
