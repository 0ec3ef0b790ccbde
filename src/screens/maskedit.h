#pragma once

#include <QLineEdit>

// A masked entry field: digit positions accept only digits, the literal characters of the mask
// (the hyphens of "999-999-9999") stay in place and belong to the text, and unfilled positions
// are blanks. Text() is what the record stores, so an untouched telephone field reads
// "   -   -    ". The mask is written with "9" for a digit position and any other character as a
// literal.
namespace pn {

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(const QString& mask, QWidget* parent = nullptr);

    const QString& EditMask() const { return FEditMask; }
    // The text with its literals and blanks (QLineEdit::text() would drop the blanks).
    QString Text() const;
    void SetText(const QString& text);

private:
    QString FEditMask;
};

} // namespace pn
