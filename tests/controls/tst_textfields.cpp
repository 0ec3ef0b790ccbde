#include "common/apptexts.h"
#include "controls/checkboxedit.h"
#include "controls/dialoginteraction.h"
#include "controls/dialogparts.h"
#include "controls/enterastab.h"
#include "controls/filteredit.h"
#include "controls/stateedit.h"
#include "modalhelper.h"
#include "scriptedinteraction.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace pn;

Q_DECLARE_METATYPE(pn::TCharCase)

// A window holding the fields under test, shown and active so that focus moves as for a user.
class TForm : public QWidget {
public:
    TForm() { new QVBoxLayout(this); }
    template <class T> T* Add() {
        auto* w = new T(this);
        layout()->addWidget(w);
        return w;
    }
    bool Open() {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
    int Closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++Closes;
        QWidget::closeEvent(event);
    }
};

class TstTextFields : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        InstallButtonEnterKey(); // as the program does at start-up
    }

    void filterTyping_data();
    void filterTyping();
    void filterRefusesClipboardKeysOnlyWithASet_data();
    void filterRefusesClipboardKeysOnlyWithASet();
    void filterBadValidCharsKeepsOldSet();
    void filterPasteKeepsAllowedCharacters();
    void filterPasteFiltersBeforeCutting_data();
    void filterPasteFiltersBeforeCutting();
    void filterCaseShortcuts();
    void filterRequiredFieldKeepsFocus_data();
    void filterRequiredFieldKeepsFocus();
    void filterRequiredFieldWithRealMessageBox();
    void filterSelectsAllOnEnter();

    void stateKeys_data();
    void stateKeys();
    void stateDeleteKeys_data();
    void stateDeleteKeys();
    void stateListAndCodes();
    void stateDropDownShowsAboutTenRows();

    void checkBoxKeysAndClicks();
    void checkBoxReadOnly();
    void checkBoxChangeSignal();

    void enterMovesFocusAndWraps();
    void escapeClosesOnlyWhenAsked();
    void enterAsTabOnModalDialog();
    void enterClicksOnlyTheFocusedButton_data();
    void enterClicksOnlyTheFocusedButton();
};

void TstTextFields::filterTyping_data() {
    QTest::addColumn<QString>("validChars");
    QTest::addColumn<pn::TCharCase>("charCase");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits refuse letters, blanks, hyphen")
        << "[0..9]" << TCharCase::Normal << "12a -3"
        << "123";
    QTest::newRow("backspace passes a digit filter") << "[0..9]" << TCharCase::Normal << "12\b3"
                                                     << "13";
    QTest::newRow("default accepts everything") << "[]" << TCharCase::Normal << "a-B *!"
                                                << "a-B *!";
    QTest::newRow("upper case forced before filtering")
        << "[A..Z,0..9,-]" << TCharCase::Upper << "ab-1*z"
        << "AB-1Z";
    QTest::newRow("lower case forced") << "[]" << TCharCase::Normal << "AbC"
                                       << "AbC";
    QTest::newRow("lower case forced, no filter") << "[]" << TCharCase::Lower << "AbC"
                                                  << "abc";
    QTest::newRow("blank item allows a space") << "[A..Z, ]" << TCharCase::Normal << "A B-c"
                                               << "A B";
    QTest::newRow("quoted comma") << "[0..9,',']" << TCharCase::Normal << "1,2;3"
                                  << "1,23";
    QTest::newRow("range and single letters")
        << "[1..9,A..H,J,K,L,M,N,P,Q,R,S,T,U,W]" << TCharCase::Normal << "0AIJZW9OV"
        << "AJW9";
}

void TstTextFields::filterTyping() {
    QFETCH(QString, validChars);
    QFETCH(pn::TCharCase, charCase);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TForm form;
    auto* edit = form.Add<TFilterEdit>();
    edit->SetValidChars(validChars);
    edit->SetCharCase(charCase);
    QVERIFY(form.Open());
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
}

void TstTextFields::filterRefusesClipboardKeysOnlyWithASet_data() {
    QTest::addColumn<QString>("validChars");
    QTest::addColumn<QString>("afterPaste");
    QTest::addColumn<QString>("afterCut");
    QTest::newRow("digit filter") << "[0..9]"
                                  << "123"
                                  << "123";
    QTest::newRow("no filter") << "[]"
                               << "99"
                               << "";
}

void TstTextFields::filterRefusesClipboardKeysOnlyWithASet() {
    QFETCH(QString, validChars);
    QFETCH(QString, afterPaste);
    QFETCH(QString, afterCut);
    TForm form;
    auto* edit = form.Add<TFilterEdit>();
    edit->SetValidChars(validChars);
    QVERIFY(form.Open());
    edit->setFocus();
    edit->setText(QStringLiteral("123"));
    QApplication::clipboard()->setText(QStringLiteral("99"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), afterPaste);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), afterCut);
}

void TstTextFields::filterPasteKeepsAllowedCharacters() {
    TForm form;
    auto* edit = form.Add<TFilterEdit>();
    edit->SetValidChars(QStringLiteral("[A..Z,a..z, ]"));
    QVERIFY(form.Open());
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    edit->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("../x y/"));
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier); // paste without Ctrl+V
    QCOMPARE(edit->text(), QStringLiteral("ax yb"));
    QCOMPARE(edit->cursorPosition(), 4);
    edit->setText(QStringLiteral("set/by/program")); // the program's own texts stay as they are
    QCOMPARE(edit->text(), QStringLiteral("set/by/program"));
}

void TstTextFields::filterPasteFiltersBeforeCutting_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("Shift+Insert") << "keys";
    QTest::newRow("context menu") << "menu";
    QTest::newRow("drop") << "drop";
}

// A ZIP field holding "45402" (10 places) given "ab12-3x": the refused letters must not use up
// the room left, so all of "12-3" arrives.
void TstTextFields::filterPasteFiltersBeforeCutting() {
    QFETCH(QString, route);
    TForm form;
    auto* edit = form.Add<TFilterEdit>();
    edit->SetValidChars(QStringLiteral("[0..9,-]"));
    edit->setMaxLength(10);
    QVERIFY(form.Open());
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("45402"));
    const QString pasted = QStringLiteral("ab12-3x");
    QGuiApplication::clipboard()->setText(pasted);
    if (route == QLatin1String("keys")) {
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == QLatin1String("menu")) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste")))
                action->trigger();
        menu->close();
    } else {
        QMimeData data;
        data.setText(pasted);
        const QPointF end(edit->width() - 2, edit->height() / 2);
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
    }
    QCOMPARE(edit->text(), QStringLiteral("4540212-3"));
}

void TstTextFields::filterBadValidCharsKeepsOldSet() {
    TForm form;
    auto* edit = form.Add<TFilterEdit>();
    edit->SetValidChars(QStringLiteral("[0..9]"));
    edit->SetValidChars(QStringLiteral("0..9"));
    QCOMPARE(edit->ValidChars(), QStringLiteral("Invalid format 0..9"));
    QVERIFY(form.Open());
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("4x2"));
    QCOMPARE(edit->text(), QStringLiteral("42"));

    // Back to the default: everything is accepted again.
    edit->SetValidChars(QStringLiteral("[]"));
    QTest::keyClicks(edit, QStringLiteral("x"));
    QCOMPARE(edit->text(), QStringLiteral("42x"));
}

void TstTextFields::filterCaseShortcuts() {
    TForm form;
    auto* edit = form.Add<TFilterEdit>();
    auto* readOnly = form.Add<TFilterEdit>();
    QVERIFY(form.Open());
    edit->setFocus();
    const QString original = QStringLiteral("  jOHN  sMITH ");
    edit->setText(original);
    QTest::keyClick(edit, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("John  Smith"));
    edit->setText(original);
    QTest::keyClick(edit, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("  JOHN  SMITH "));
    // Ctrl+Shift+L is no shortcut.
    edit->setText(original);
    QTest::keyClick(edit, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit->text(), original);
    // A blank text becomes empty.
    edit->setText(QStringLiteral("   "));
    QTest::keyClick(edit, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());

    readOnly->setText(original);
    readOnly->setReadOnly(true);
    readOnly->setFocus();
    QTest::keyClick(readOnly, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(readOnly->text(), original);
}

void TstTextFields::filterRequiredFieldKeepsFocus_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("only blanks") << "   " << true;
    QTest::newRow("a value") << " x " << false;
}

void TstTextFields::filterRequiredFieldKeepsFocus() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    TScriptedInteraction user;
    TForm form;
    auto* required = form.Add<TFilterEdit>();
    auto* next = form.Add<TFilterEdit>();
    next->SetRequiredField(true); // never checked: the focus does not stay there
    required->SetRequiredField(true);
    QSignalSpy exits(required, &TEditBase::Exited);
    QVERIFY(form.Open());
    required->setFocus();
    required->setText(text);
    QTest::keyClick(required, Qt::Key_Tab);
    QCOMPARE(exits.count(), 1);
    if (refused) {
        QCOMPARE(user.MessageTexts(), QStringList{QStringLiteral("This field is required!")});
        QCOMPARE(user.Messages[0].Caption, kAppTitle);
        QCOMPARE(user.Messages[0].Icon, TMsgIcon::Warning);
        QCOMPARE(QApplication::focusWidget(), required);
        // Each attempt to leave asks again.
        QTest::keyClick(required, Qt::Key_Tab);
        QCOMPARE(user.Messages.size(), 2);
        QCOMPARE(QApplication::focusWidget(), required);
    } else {
        QVERIFY(user.Messages.isEmpty());
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TstTextFields::filterRequiredFieldWithRealMessageBox() {
    // The same refusal with a real modal message box in between: the focus passes through the
    // next field and the box and comes back, and neither field counts that as an exit.
    TDialogInteraction dialogs;
    SetInteraction(&dialogs);
    TForm form;
    auto* required = form.Add<TFilterEdit>();
    auto* next = form.Add<TFilterEdit>();
    required->SetRequiredField(true);
    next->SetRequiredField(true);
    QSignalSpy nextEnters(next, &TEditBase::Entered);
    QVERIFY(form.Open());
    required->setFocus();
    PnTest::TSeenMessage seen;
    PnTest::AnswerNextMessage(seen, QStringLiteral("OK"));
    QTest::keyClick(required, Qt::Key_Tab);
    SetInteraction(nullptr);
    QVERIFY(seen.Seen);
    QCOMPARE(seen.Text, QStringLiteral("This field is required!"));
    QCOMPARE(seen.Title, kAppTitle);
    QCOMPARE(seen.Icon, QMessageBox::Warning);
    QCOMPARE(form.focusWidget(), required);
    QCOMPARE(nextEnters.count(), 0);
}

void TstTextFields::filterSelectsAllOnEnter() {
    TForm form;
    auto* first = form.Add<TFilterEdit>();
    auto* second = form.Add<TFilterEdit>();
    second->setText(QStringLiteral("old"));
    QVERIFY(form.Open());
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), second);
    QCOMPARE(second->selectedText(), QStringLiteral("old"));
    QTest::keyClicks(second, QStringLiteral("new"));
    QCOMPARE(second->text(), QStringLiteral("new"));
}

void TstTextFields::stateKeys_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("W cycles and wraps") << ""
                                        << "WWWWW" << QStringList{"WA", "WI", "WV", "WY", "WA"};
    QTest::newRow("M four times") << ""
                                  << "MMMM" << QStringList{"MA", "MD", "ME", "MI"};
    QTest::newRow("lower-case letters count") << ""
                                              << "nn" << QStringList{"NC", "ND"};
    QTest::newRow("D on DE goes back to DC") << "DE"
                                             << "D" << QStringList{"DC"};
    QTest::newRow("other letter starts over") << "MA"
                                              << "T" << QStringList{"TN"};
    QTest::newRow("X changes nothing") << "CA"
                                       << "X" << QStringList{"CA"};
    QTest::newRow("digits and signs change nothing") << "CA"
                                                     << "5-" << QStringList{"CA", "CA"};
}

void TstTextFields::stateKeys() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QStringList, codes);
    TForm form;
    auto* state = form.Add<TStateEdit>();
    state->SetCode(start);
    QVERIFY(form.Open());
    state->setFocus();
    QStringList seen;
    for (QChar key : keys) {
        QTest::keyClick(state, key.toLatin1());
        seen << state->Code();
    }
    QCOMPARE(seen, codes);
}

void TstTextFields::stateDeleteKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("okToDel");
    QTest::addColumn<QString>("code");
    QTest::newRow("Backspace clears") << int(Qt::Key_Backspace) << true << "";
    QTest::newRow("Backspace refused") << int(Qt::Key_Backspace) << false << "TX";
    QTest::newRow("Delete clears") << int(Qt::Key_Delete) << true << "";
    QTest::newRow("Delete refused") << int(Qt::Key_Delete) << false << "TX";
}

void TstTextFields::stateDeleteKeys() {
    QFETCH(int, key);
    QFETCH(bool, okToDel);
    QFETCH(QString, code);
    TForm form;
    auto* state = form.Add<TStateEdit>();
    state->SetOkToDel(okToDel);
    state->SetCode(QStringLiteral("tx"));
    QVERIFY(form.Open());
    state->setFocus();
    QTest::keyClick(state, Qt::Key(key));
    QCOMPARE(state->Code(), code);
    QCOMPARE(state->currentIndex(), code.isEmpty() ? -1 : state->findText(code));
}

void TstTextFields::stateListAndCodes() {
    TStateEdit state;
    QCOMPARE(state.count(), 54);
    QCOMPARE(state.itemText(0), QStringLiteral("AK"));
    QCOMPARE(state.itemText(53), QStringLiteral("WY"));
    QCOMPARE(state.currentIndex(), -1);
    state.SetCode(QStringLiteral("pr"));
    QCOMPARE(state.Code(), QStringLiteral("PR"));
    state.SetCode(QStringLiteral("ZZ"));
    QCOMPARE(state.currentIndex(), -1);
    QCOMPARE(state.Code(), QString());
}

// The drop-down is a short list to scroll, not a column the height of the screen.
void TstTextFields::stateDropDownShowsAboutTenRows() {
    TForm form;
    auto* state = form.Add<TStateEdit>();
    QVERIFY(form.Open());
    state->showPopup();
    QWidget* popup = state->view()->window();
    QTRY_VERIFY(popup->isVisible());
    const int rows = state->view()->viewport()->height() / state->view()->sizeHintForRow(0);
    state->hidePopup();
    QVERIFY2(rows >= 9 && rows <= 11, qPrintable(QString::number(rows)));
}

void TstTextFields::checkBoxKeysAndClicks() {
    TForm form;
    auto* box = form.Add<TCheckBoxEdit>();
    QVERIFY(form.Open());
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("xX1"));
    QCOMPARE(box->text(), QString());
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(box->text(), QStringLiteral("X"));
    QVERIFY(box->Checked());
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("X"));
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!box->Checked());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->Checked());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->Checked());
    // A double-click (press, release, double-click, release) is one click for the field.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseDClick(box, Qt::LeftButton);
    QTest::mouseRelease(box, Qt::LeftButton);
    QVERIFY(box->Checked());
}

void TstTextFields::checkBoxReadOnly() {
    TForm form;
    auto* box = form.Add<TCheckBoxEdit>();
    box->SetChecked(true);
    box->setReadOnly(true);
    QVERIFY(form.Open());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->Checked());
    QCOMPARE(box->text(), QStringLiteral("X"));
}

void TstTextFields::checkBoxChangeSignal() {
    TCheckBoxEdit box;
    QSignalSpy changes(&box, &QLineEdit::textChanged);
    box.SetChecked(false);
    QCOMPARE(changes.count(), 0);
    box.SetChecked(true);
    QCOMPARE(changes.count(), 1);
    box.SetChecked(true);
    QCOMPARE(changes.count(), 1);
    box.SetChecked(false);
    QCOMPARE(changes.count(), 2);
}

void TstTextFields::enterMovesFocusAndWraps() {
    TForm form;
    auto* name = form.Add<TFilterEdit>();
    auto* state = form.Add<TStateEdit>();
    auto* box = form.Add<TCheckBoxEdit>();
    TEnterAsTab enterAsTab(&form);
    enterAsTab.SetParentForm(&form);
    QVERIFY(form.Open());
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), state);
    QTest::keyClick(state, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->text(), QString());

    enterAsTab.SetEnterAsTabKey(false);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), name);
}

void TstTextFields::escapeClosesOnlyWhenAsked() {
    TForm form;
    auto* name = form.Add<TFilterEdit>();
    TEnterAsTab enterAsTab(&form);
    enterAsTab.SetParentForm(&form);
    QVERIFY(form.Open());
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QCOMPARE(form.Closes, 0);
    enterAsTab.SetEscapeAsClose(true);
    QTest::keyClick(name, Qt::Key_Escape);
    QCOMPARE(form.Closes, 1);
    QVERIFY(!form.isVisible());
}

void TstTextFields::enterAsTabOnModalDialog() {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = new TFilterEdit(&dialog);
    auto* second = new TFilterEdit(&dialog);
    layout->addWidget(first);
    layout->addWidget(second);
    auto* enterAsTab = new TEnterAsTab(&dialog);
    enterAsTab->SetParentForm(&dialog);
    enterAsTab->SetEscapeAsClose(true);
    QWidget* focusAfterEnter = nullptr;
    bool closedByEscape = false;
    PnTest::OnNextModal([&](QWidget* modal) {
        first->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        focusAfterEnter = QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        closedByEscape = !modal->isVisible();
        if (modal->isVisible())
            modal->close();
    });
    dialog.exec();
    QCOMPARE(focusAfterEnter, second);
    QVERIFY(closedByEscape);
}

void TstTextFields::enterClicksOnlyTheFocusedButton_data() {
    QTest::addColumn<bool>("enterAsTab");
    QTest::addColumn<bool>("withDefault");
    QTest::newRow("beside the default button") << false << true;
    QTest::newRow("no default button") << false << false;
    QTest::newRow("Enter-as-Tab window") << true << true;
    QTest::newRow("Enter-as-Tab, no default") << true << false;
}

// Enter on a focused push button clicks that button: not the window's default button, and not
// "nothing" because the button is not auto-default.
void TstTextFields::enterClicksOnlyTheFocusedButton() {
    QFETCH(bool, enterAsTab);
    QFETCH(bool, withDefault);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new TFilterEdit(&dialog));
    QPushButton* ok = MakeButton("BtnOk", QStringLiteral("&Ok"), false);
    QPushButton* help = MakeButton("BtnHelp", QStringLiteral("Help"), false);
    ok->setDefault(withDefault);
    layout->addLayout(ButtonRow({ok, help}));
    if (enterAsTab)
        (new TEnterAsTab(&dialog))->SetParentForm(&dialog);
    int okClicks = 0;
    int helpClicks = 0;
    connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
    connect(help, &QPushButton::clicked, [&] { ++helpClicks; });
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    for (QPushButton* focused : {help, ok}) {
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), focused);
    }
    QCOMPARE(helpClicks, 1);
    QCOMPARE(okClicks, 1);
}

QTEST_MAIN(TstTextFields)
#include "tst_textfields.moc"
