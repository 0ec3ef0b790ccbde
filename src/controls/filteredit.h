#pragma once

#include "common/textutils.h"
#include "controls/editbase.h"

// A one-line text field that refuses, key by key, every character outside the set written in
// `ValidChars`, can force the case of typed letters, can demand a value when it is left, and
// offers Ctrl+L (capitalise words) and Ctrl+U (upper case).
//
// `ValidChars` grammar: "[" items separated by "," "]"; an item is one character or a range
// "low..high"; a quoted character ('x') stands for itself, so "','" is a comma and "' '" or a
// plain blank item is a space. "[]" allows everything. A text without the brackets is refused:
// the property then reads "Invalid format " followed by that text and the set stays as it was.
namespace pn {

class TPasteFilter;

class TFilterEdit : public TEditBase {
    Q_OBJECT
public:
    explicit TFilterEdit(QWidget* parent = nullptr);

    bool BeepOnInvalid() const { return FBeepOnInvalid; }
    void SetBeepOnInvalid(bool value) { FBeepOnInvalid = value; }
    bool RequiredField() const { return FRequiredField; }
    void SetRequiredField(bool value) { FRequiredField = value; }
    TCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TCharCase value) { FCharCase = value; }

    const QString& ValidChars() const { return FValidChars; }
    void SetValidChars(const QString& value);
    // The characters the field accepts; empty means every character.
    const TCharSet& ValidCharSet() const { return FValidCharSet; }

    // Trims the text and turns its first letter and every letter after a space into upper case.
    void CapitalizeFirst();

    // Parses the bracketed grammar; false when the brackets are missing.
    static bool ParseValidChars(const QString& text, TCharSet& set);

    QSize sizeHint() const override { return {121, 21}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void DoEnter() override;
    void DoExit() override;

private:
    // `text` in the field's letter case with the characters outside the set removed.
    QString Kept(const QString& text) const;

    TPasteFilter* FPaste;
    bool FBeepOnInvalid = false;
    bool FRequiredField = false;
    TCharCase FCharCase = TCharCase::Normal;
    QString FValidChars = QStringLiteral("[]");
    TCharSet FValidCharSet;
};

} // namespace pn
