/*
 * Exercises the masked date edit, placed in a two-field form. The tests cover its empty mask, the
 * letter shortcuts that move the date, typing digits into the mask, and when an invalid or partial
 * date is reported and blocks leaving the field. They also cover the calendar dialog the edit
 * opens. Most tests fill the edit with SetText, open the form, send keys or clicks, and read Text
 * back. A TScriptedInteraction collects the messages the edit reports. PnTest::OnNextModal runs a
 * callback inside the calendar dialog that the next key or click opens, so the test can act in it
 * before it closes.
 */
#include "common/apptexts.h"
#include "common/dates.h"
#include "controls/dateedit.h"
#include "controls/frmcalendar.h"
#include "modalhelper.h"
#include "scriptedinteraction.h"

#include "fieldform.h"
#include <QCalendarWidget>
#include <QDate>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace pn;

namespace {
// Builds the month/day/year text for a date, for comparing against what the edit shows.
QString DateText(const QDate& d) {
    return JoinDateText(d.month(), d.day(), d.year());
}
} // namespace

using TDateForm = PnTest::TTwoFieldForm<TDateEdit>;

class TstDateEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void emptyField();
    void shortcutKeys_data();
    void shortcutKeys();
    void shortcutsFromEmptyStartToday_data();
    void shortcutsFromEmptyStartToday();
    void typingDigits();
    void invalidDateReportedAtOnceAndOnLeaving();
    void partialDateCannotBeLeft();
    void emptyFieldMayBeLeft();
    void calendarPastesChosenDay();
    void calendarCancelKeepsText();
    void calendarMonthSteps_data();
    void calendarMonthSteps();
    void calendarShowsTodayForNoDate();
};

// An empty edit shows its mask with blanks in place of digits, and that text equals kEmptyText.
void TstDateEdit::emptyField() {
    TDateEdit edit;
    QCOMPARE(edit.Text(), QStringLiteral("  /  /    "));
    QCOMPARE(edit.Text(), TDateEdit::kEmptyText);
}

// Each row starts from a date, types the keys one at a time, and lists the text after each key. H
// goes to month end or, if already there, to the next month's end. M, Y and R go to the month's
// first, January 1 and December 31; when already there they step back, back and forward one
// period. W and K go to the Sunday before and the Saturday after. Lower case acts like upper case.
void TstDateEdit::shortcutKeys_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("dates");
    // January 31 goes to February 28, so the day is clamped to the shorter month; the second H
    // reaches March 31.
    QTest::newRow("H to month end, then next month end")
        << "01/31/2021"
        << "HH" << QStringList{"02/28/2021", "03/31/2021"};
    QTest::newRow("H in a leap February") << "02/29/2020"
                                          << "H" << QStringList{"03/31/2020"};
    QTest::newRow("H mid-month") << "02/10/2020"
                                 << "h" << QStringList{"02/29/2020"};
    QTest::newRow("M on the first") << "03/01/2021"
                                    << "M" << QStringList{"02/01/2021"};
    QTest::newRow("M mid-month") << "03/15/2021"
                                 << "m" << QStringList{"03/01/2021"};
    QTest::newRow("M across the year") << "01/01/2021"
                                       << "M" << QStringList{"12/01/2020"};
    QTest::newRow("Y on January 1") << "01/01/2021"
                                    << "Y" << QStringList{"01/01/2020"};
    QTest::newRow("Y mid-year") << "06/15/2021"
                                << "y" << QStringList{"01/01/2021"};
    QTest::newRow("R on December 31") << "12/31/2021"
                                      << "R" << QStringList{"12/31/2022"};
    QTest::newRow("R mid-year") << "06/15/2021"
                                << "r" << QStringList{"12/31/2021"};
    QTest::newRow("plus across the year") << "12/31/2021"
                                          << "+" << QStringList{"01/01/2022"};
    QTest::newRow("minus across the year") << "01/01/2021"
                                           << "-" << QStringList{"12/31/2020"};
    // June 16, 2021 is a Wednesday: W goes back three days to Sunday the 13th, and K forward three
    // days to Saturday the 19th.
    QTest::newRow("W from Wednesday") << "06/16/2021"
                                      << "W" << QStringList{"06/13/2021"};
    QTest::newRow("K from Wednesday") << "06/16/2021"
                                      << "K" << QStringList{"06/19/2021"};
    QTest::newRow("W from Sunday") << "06/13/2021"
                                   << "w" << QStringList{"06/06/2021"};
    QTest::newRow("K from Saturday") << "06/19/2021"
                                     << "k" << QStringList{"06/26/2021"};
    // A date with blanks in it is left alone by the shortcuts.
    QTest::newRow("W on a partial date does nothing") << "12/  /2021"
                                                      << "W" << QStringList{"12/  /2021"};
    // Keys that are neither digits nor shortcuts leave the text unchanged and raise no message.
    QTest::newRow("a blank is refused") << "06/16/2021"
                                        << " " << QStringList{"06/16/2021"};
    QTest::newRow("letters are no digits") << "06/16/2021"
                                           << "X" << QStringList{"06/16/2021"};
}

void TstDateEdit::shortcutKeys() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QStringList, dates);
    TScriptedInteraction user;
    TDateForm form;
    form.Edit->SetText(start);
    QVERIFY(form.Open());
    // SetText can itself report a message, so the list is cleared to keep only what the keys
    // produce.
    user.Messages.clear();
    QStringList seen;
    for (QChar key : keys) {
        // Keys go one at a time so the text after each can be recorded.
        QTest::keyClick(form.Edit, key.toLatin1());
        seen << form.Edit->Text();
    }
    QCOMPARE(seen, dates);
    QVERIFY(user.Messages.isEmpty());
}

void TstDateEdit::shortcutsFromEmptyStartToday_data() {
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("days");
    QTest::newRow("plus gives tomorrow") << '+' << 1;
    QTest::newRow("minus gives yesterday") << '-' << -1;
    QTest::newRow("T gives today") << 't' << 0;
}

void TstDateEdit::shortcutsFromEmptyStartToday() {
    QFETCH(char, key);
    QFETCH(int, days);
    TDateForm form;
    QVERIFY(form.Open());
    // Today is read before and after the key, so the check still holds if midnight passes in
    // between.
    const QDate before = QDate::currentDate();
    QTest::keyClick(form.Edit, key);
    const QDate after = QDate::currentDate();
    const QString shown = form.Edit->Text();
    QVERIFY2(shown == DateText(before.addDays(days)) || shown == DateText(after.addDays(days)),
             qPrintable(shown));
}

void TstDateEdit::typingDigits() {
    TScriptedInteraction user;
    TDateForm form;
    QVERIFY(form.Open());
    // Starts at the first position, so the digits fill the mask from the left.
    form.Edit->setCursorPosition(0);
    QTest::keyClicks(form.Edit, QStringLiteral("06152021"));
    // The eight digits fill month, day and year, skipping the slashes.
    QCOMPARE(form.Edit->Text(), QStringLiteral("06/15/2021"));
    QVERIFY(user.Messages.isEmpty());
}

void TstDateEdit::invalidDateReportedAtOnceAndOnLeaving() {
    TScriptedInteraction user;
    TDateForm form;
    QVERIFY(form.Open());
    form.Edit->setCursorPosition(0);
    // Seven digits leave the year unfinished, so nothing is reported yet.
    QTest::keyClicks(form.Edit, QStringLiteral("1301202"));
    QVERIFY(user.Messages.isEmpty());
    // The eighth digit completes a date with month 13, which is reported at once while focus stays
    // in the edit.
    QTest::keyClick(form.Edit, '1');
    const QString message = QStringLiteral("13/01/2021 is not a valid date.");
    QCOMPARE(user.MessageTexts(), QStringList{message});
    QCOMPARE(user.Messages[0].Icon, TMsgIcon::Error);
    QCOMPARE(user.Messages[0].Caption, kAppTitle);
    QCOMPARE(QApplication::focusWidget(), form.Edit);
    // Tab reports the same message again, and focus does not move on.
    QTest::keyClick(form.Edit, Qt::Key_Tab);
    QCOMPARE(user.MessageTexts(), (QStringList{message, message}));
    QCOMPARE(QApplication::focusWidget(), form.Edit);
}

void TstDateEdit::partialDateCannotBeLeft() {
    TScriptedInteraction user;
    TDateForm form;
    // Ten characters that are no date: reported when the text is set, and again on leaving.
    const QString message = QStringLiteral("12/  /2021 is not a valid date.");
    // Reported here, before the form is even open.
    form.Edit->SetText(QStringLiteral("12/  /2021"));
    QCOMPARE(user.MessageTexts(), QStringList{message});
    QVERIFY(form.Open());
    QTest::keyClick(form.Edit, Qt::Key_Tab);
    QCOMPARE(user.MessageTexts(), (QStringList{message, message}));
    QCOMPARE(QApplication::focusWidget(), form.Edit);
    // Emptied, it may be left.
    form.Edit->SetText(TDateEdit::kEmptyText);
    QTest::keyClick(form.Edit, Qt::Key_Tab);
    // Focus moves on to the next field, and no third message comes.
    QCOMPARE(QApplication::focusWidget(), form.Next);
    QCOMPARE(user.Messages.size(), 2);
}

void TstDateEdit::emptyFieldMayBeLeft() {
    TScriptedInteraction user;
    TDateForm form;
    QVERIFY(form.Open());
    QTest::keyClick(form.Edit, Qt::Key_Tab);
    QVERIFY(user.Messages.isEmpty());
    QCOMPARE(QApplication::focusWidget(), form.Next);
}

// c opens the calendar on the edit's date. Next moves to February, where day 31 becomes the last
// day, 28, and Paste writes that date back into the edit.
void TstDateEdit::calendarPastesChosenDay() {
    TDateForm form;
    form.Edit->SetText(QStringLiteral("01/31/2021"));
    QVERIFY(form.Open());
    QString panel;
    QString title;
    QColor colourWhileOpen;
    // The callback runs inside the calendar opened by the key below; the values it captures are
    // checked after that key returns.
    PnTest::OnNextModal([&](QWidget* modal) {
        auto* calendar = qobject_cast<TFrmCalendar*>(modal);
        title = modal->windowTitle();
        // The edit is yellow while the calendar is open, and goes back to its earlier colour
        // afterwards.
        colourWhileOpen = form.Edit->Color();
        QTest::mouseClick(calendar->BtnNext, Qt::LeftButton);
        panel = calendar->Panel->text();
        QTest::mouseClick(calendar->BtnPasteDate, Qt::LeftButton);
    });
    const QColor before = form.Edit->Color();
    QTest::keyClick(form.Edit, 'c');
    QCOMPARE(title, QStringLiteral("CALENDAR"));
    QCOMPARE(panel, QStringLiteral("February, 2021"));
    QCOMPARE(colourWhileOpen, QColor(Qt::yellow));
    QCOMPARE(form.Edit->Text(), QStringLiteral("02/28/2021"));
    QCOMPARE(form.Edit->Color(), before);
}

void TstDateEdit::calendarCancelKeepsText() {
    TDateForm form;
    form.Edit->SetText(QStringLiteral("06/15/2021"));
    QVERIFY(form.Open());
    PnTest::OnNextModal([](QWidget* modal) {
        // Keys go to the focused widget in the dialog, or to the dialog itself if nothing has
        // focus. Escape cancels, so the PageDown month step is dropped.
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_PageDown);
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
    });
    // A double click also opens the calendar.
    QTest::mouseDClick(form.Edit, Qt::LeftButton);
    QCOMPARE(form.Edit->Text(), QStringLiteral("06/15/2021"));
}

// PageDown and PageUp step one month, clamping the day to the month's length. With Alt they go to
// January 1 of the next or previous year. Return accepts the date shown.
void TstDateEdit::calendarMonthSteps_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("panel");
    QTest::newRow("page down from January 31")
        << "01/31/2021" << int(Qt::Key_PageDown) << false << "02/28/2021"
        << "February, 2021";
    QTest::newRow("page up across the year")
        << "01/15/2021" << int(Qt::Key_PageUp) << false << "12/15/2020"
        << "December, 2020";
    QTest::newRow("alt page down") << "06/15/2021" << int(Qt::Key_PageDown) << true << "01/01/2022"
                                   << "January, 2022";
    QTest::newRow("alt page up") << "06/15/2021" << int(Qt::Key_PageUp) << true << "01/01/2020"
                                 << "January, 2020";
}

void TstDateEdit::calendarMonthSteps() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(bool, alt);
    QFETCH(QString, date);
    QFETCH(QString, panel);
    TDateForm form;
    form.Edit->SetText(start);
    QVERIFY(form.Open());
    QString seenPanel;
    PnTest::OnNextModal([&](QWidget* modal) {
        auto* calendar = qobject_cast<TFrmCalendar*>(modal);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
        QTest::keyClick(target, Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
        seenPanel = calendar->Panel->text();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                        Qt::Key_Return);
    });
    QTest::keyClick(form.Edit, 'C');
    QCOMPARE(seenPanel, panel);
    QCOMPARE(form.Edit->Text(), date);
}

// An empty date selects today. A full date goes in with PutDate, comes back unchanged from
// GetDate, and sets the month panel.
void TstDateEdit::calendarShowsTodayForNoDate() {
    TFrmCalendar calendar;
    const QDate today = QDate::currentDate();
    calendar.PutDate(QStringLiteral("  /  /    "));
    QCOMPARE(calendar.Calendar->selectedDate(), today);
    QCOMPARE(calendar.Calendar->firstDayOfWeek(), Qt::Sunday);
    calendar.PutDate(QStringLiteral("03/05/2021"));
    QCOMPARE(calendar.GetDate(), QStringLiteral("03/05/2021"));
    QCOMPARE(calendar.GetMonthYear(), QStringLiteral("March, 2021"));
    QCOMPARE(calendar.Panel->text(), QStringLiteral("March, 2021"));
}

QTEST_MAIN(TstDateEdit)
#include "tst_dateedit.moc"
