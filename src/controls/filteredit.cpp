/*
 * Implements the filtered text field. Typed keys are case-forced and checked against FValidCharSet
 * before PassKey hands them to the line edit, pasted text goes through Kept by way of the paste
 * filter, and any other user edit is filtered again after it happens. SetValidChars parses the
 * bracket grammar into FValidCharSet, and an empty set turns every filter off. On entry the text
 * is selected; on exit a required field left blank refuses the exit.
 */
#include "controls/filteredit.h"

#include "controls/pastefilter.h"

#include <QApplication>
#include <QKeyEvent>

namespace pn {

TFilterEdit::TFilterEdit(QWidget* parent) : TEditBase(parent) {
    resize(121, 21);
    // Typed keys are filtered before they reach the field; text pasted or dropped by the user is
    // kept to the allowed characters (in the field's letter case) before it is cut to the maximum
    // length. Texts the program sets are left as they are.
    FPaste = new TPasteFilter(this, [this](const QString& text) { return Kept(text); });
    // Any other way in (an input method, say) is filtered afterwards.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& edited) {
        // With no valid characters set, every edit stands.
        if (FValidCharSet.none())
            return;
        QString kept;
        // The cursor moves back one for each removed character before it: "a#b" with the cursor at
        // 2 and "#" refused becomes "ab" with the cursor at 1.
        int cursor = cursorPosition();
        for (qsizetype i = 0; i < edited.size(); ++i) {
            if (InCharSet(FValidCharSet, edited[i]))
                kept.append(edited[i]);
            else if (i < cursorPosition())
                --cursor;
        }
        // setText runs only when something was removed, since it resets the cursor and the undo
        // history.
        if (kept != edited) {
            setText(kept);
            setCursorPosition(cursor);
        }
    });
}

QString TFilterEdit::Kept(const QString& text) const {
    // Case is forced before filtering, so with Upper case and "[A..Z]" a pasted "ab1" keeps "AB".
    const QString cased = FCharCase == TCharCase::Upper   ? UpperAscii(text)
                          : FCharCase == TCharCase::Lower ? LowerAscii(text)
                                                          : text;
    if (FValidCharSet.none())
        return cased;
    QString kept;
    for (const QChar c : cased)
        if (InCharSet(FValidCharSet, c))
            kept.append(c);
    return kept;
}

bool TFilterEdit::ParseValidChars(const QString& text, TCharSet& set) {
    if (!text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']')))
        return false;
    TCharSet result;
    char16_t low = 0;
    char16_t high = 0;
    bool range = false;
    const auto at = [&text](qsizetype i) -> char16_t {
        return i < text.size() ? text[i].unicode() : char16_t(0);
    };
    for (qsizetype i = 1; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        // A comma or the closing bracket ends an item: a range adds every code from low to high, a
        // single item adds low, and codes from 256 up are never added.
        if (c == u',' || c == u']') {
            // Code 0 cannot be typed; an empty item ("[]", a trailing ",") adds nothing.
            if (range) {
                for (char16_t code = std::max<char16_t>(low, 1); code <= high && code < 256; ++code)
                    result.set(code);
            } else if (low != 0 && low < 256) {
                result.set(low);
            }
            low = high = 0;
            range = false;
            // Zeroing c keeps the separator itself out of low and high below.
            c = 0;
        }
        // In "a..z" both dots first land in high, then "z" replaces them.
        if (c == u'.')
            range = true;
        // The quoted character becomes the item and the index skips past the closing quote, so
        // "','" adds a comma without ending the item.
        if (c == u'\'') {
            c = at(i + 1);
            i += 2;
        }
        if (range)
            high = c;
        else
            low = c;
    }
    // A text without brackets returned earlier, leaving the caller's set untouched.
    set = result;
    return true;
}

void TFilterEdit::SetValidChars(const QString& value) {
    if (value == FValidChars)
        return;
    TCharSet set;
    if (ParseValidChars(value, set)) {
        FValidChars = value;
        FValidCharSet = set;
    } else {
        // The stored text now differs from the value, so setting the same refused text again
        // parses it again.
        FValidChars = QStringLiteral("Invalid format ") + value;
    }
}

void TFilterEdit::CapitalizeFirst() {
    QString result = TrimBlanks(text());
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 0 || result[i - 1] == QLatin1Char(' ')) {
            const QChar c = result[i];
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                result[i] = QChar(c.unicode() - 32);
        }
    }
    setText(result);
}

void TFilterEdit::keyPressEvent(QKeyEvent* event) {
    // Case shortcuts work on the whole text; a read-only field keeps its text.
    if (event->modifiers() == Qt::ControlModifier &&
        (event->key() == Qt::Key_L || event->key() == Qt::Key_U)) {
        if (!isReadOnly()) {
            if (event->key() == Qt::Key_L) {
                setText(LowerAscii(text()));
                CapitalizeFirst();
            } else {
                setText(UpperAscii(text()));
            }
        }
        event->accept();
        return;
    }

    QChar key = KeyChar(event);
    if (key.isNull()) {
        // Keys KeyChar maps to null, such as arrows, still get the paste check before the normal
        // handling.
        if (FPaste->HandlePasteKey(event)) // Shift+Insert
            event->accept();
        else
            TEditBase::keyPressEvent(event);
        return;
    }
    const bool backspace = key.unicode() == 8;
    // Backspace skips both the case forcing and the set check.
    if (!backspace) {
        if (FCharCase == TCharCase::Upper && key >= QLatin1Char('a') && key <= QLatin1Char('z'))
            key = QChar(key.unicode() - 32);
        else if (FCharCase == TCharCase::Lower && key >= QLatin1Char('A') &&
                 key <= QLatin1Char('Z'))
            key = QChar(key.unicode() + 32);
    }
    // A refused key is swallowed, with a beep when BeepOnInvalid is on; an empty set skips this
    // check.
    if (FValidCharSet.any() && !backspace && !InCharSet(FValidCharSet, key)) {
        if (FBeepOnInvalid)
            QApplication::beep();
        event->accept();
        return;
    }
    // Ctrl+V arrives as code 22, so it gets here only with an empty set or one holding that code.
    if (FPaste->HandlePasteKey(event)) { // Ctrl+V where no set refuses it
        event->accept();
        return;
    }
    PassKey(event, key);
}

void TFilterEdit::DoEnter() {
    selectAll();
    TEditBase::DoEnter();
}

void TFilterEdit::DoExit() {
    // Exited is emitted before the required check, so listeners see the exit even when it is then
    // refused.
    TEditBase::DoExit();
    if (FRequiredField && IsBlankText(text()))
        RefuseExit(QStringLiteral("This field is required!"), TMsgIcon::Warning,
                   QStringLiteral("A non-fatal error has occured in the\r\nprogram. Click on Ok "
                                  "to continue."));
}

} // namespace pn
