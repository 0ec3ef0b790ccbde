#pragma once

#include "controls/stateedit.h"
#include "screens/frmpayee.h"
#include "screens/frmpayer.h"
#include "screens/maskedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

// Typing into the screens as a user would: click into a field, replace its text key by key,
// pick a state code with its first letter.
namespace typing {

// The field of `window` named `name`.
inline QWidget* Field(QWidget* window, const QString& name) {
    QWidget* field = window->findChild<QWidget*>(name);
    if (!field)
        qFatal("no field %s", qPrintable(name));
    return field;
}

// Presses the code's first letter until the state field shows it; an empty code clears the
// choice with Delete.
inline void ChooseState(pn::TStateEdit* state, const QString& code) {
    state->setFocus(Qt::MouseFocusReason);
    if (code.isEmpty()) {
        QTest::keyClick(state, Qt::Key_Delete);
        return;
    }
    for (int i = 0; i < 12 && state->Code() != code; ++i)
        QTest::keyClicks(state, code.left(1));
}

// Replaces the field's text by typing `text`; an empty text clears it.
inline void Retype(QWidget* field, const QString& text) {
    if (auto* state = qobject_cast<pn::TStateEdit*>(field)) {
        ChooseState(state, text);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (!edit)
        qFatal("%s is not a text field", qPrintable(field->objectName()));
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    edit->home(false);
    QTest::keyClicks(edit, text);
}

inline void Retype(QWidget* window, const QString& name, const QString& text) {
    Retype(Field(window, name), text);
}

// A payer that passes every check, typed field by field.
inline void TypeValidPayer(TFrmPayer* payer) {
    Retype(payer->PayerName, QStringLiteral("Acme Tools"));
    Retype(payer->Address1, QStringLiteral("1 Main St"));
    Retype(payer->City, QStringLiteral("Springfield"));
    Retype(payer->State, QStringLiteral("IL"));
    Retype(payer->ZipCode, QStringLiteral("62701"));
    Retype(payer->Contact, QStringLiteral("Ann Lee"));
    Retype(payer->PhoneNum, QStringLiteral("2175551234"));
    Retype(payer->EmpIDNum, QStringLiteral("123456789"));
    Retype(payer->StateName1, QStringLiteral("IL"));
    Retype(payer->StateID1, QStringLiteral("1234567"));
}

// A business payee that passes every check.
inline void TypeValidPayee(TFrmPayee* payee, const QString& name) {
    if (payee->Individual->isChecked())
        payee->Individual->click();
    Retype(payee->PayeeName, name);
    Retype(payee->Address1, QStringLiteral("9 Elm St"));
    Retype(payee->City, QStringLiteral("Peoria"));
    Retype(payee->State, QStringLiteral("IL"));
    Retype(payee->ZipCode, QStringLiteral("61602"));
    Retype(payee->SSN_IDNum, QStringLiteral("12-3456789"));
}

} // namespace typing
