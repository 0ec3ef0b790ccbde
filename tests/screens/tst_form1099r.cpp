/*
 * Drives the 1099-R screen through a fixture that is rebuilt before each test, opening a payer
 * file with the one payee Alpha and showing the screen. Box 7's hint label must appear only while
 * box 7 holds the focus, and the focused box must be the one painted cyan. The distribution-code
 * list is first checked on its own. Then it is opened by double clicking box 7: a handler queued
 * before the click chooses a line and answers the modal list, and box 7's text is read afterwards.
 */
#include "controls/filteredit.h"
#include "controls/tabbedlistbox.h"
#include "formfixture.h"
#include "modalhelper.h"
#include "screens/formscreens.h"
#include "screens/frmdistcodes.h"
#include "screentyping.h"
#include "temphome.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;
using namespace formfixture;

// The 1099-R screen's box 7: its hint, the list of distribution codes and how a pick fills the
// box; and the focus highlight all form screens share.
class TstForm1099R : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole run: it points the program's home at the temporary folder and fixes
    // the locale, so formatted text does not depend on the machine.
    void initTestCase();
    void init();
    void cleanup();

    void hintShowsWhileBox7HasTheFocus();
    void highlightFollowsTheFocus();
    void codeList();
    void picks_data();
    void picks();

private:
    // Opens the payer file with the single payee Alpha and shows the 1099-R screen. qFatal ends
    // the run if the file cannot be opened, because no test here can go on without it.
    TFrm1099R* Open();
    // Reads box 7 as displayed, so a row's expected text is compared with what the screen shows
    // rather than with the stored record.
    QString Box7() const { return FScreen->Box(QStringLiteral("F1099R7"))->text(); }

    // Lives for the whole run, while the fixture built in it is replaced for each test.
    QTemporaryDir FHome;
    std::unique_ptr<TFormFixture> F;
    // Points at the screen the fixture showed. It is cleared in cleanup before the fixture is
    // reset, so it never outlives that screen.
    TFrm1099R* FScreen = nullptr;
};

void TstForm1099R::initTestCase() {
    PnTest::UseHome(FHome.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstForm1099R::init() {
    F = std::make_unique<TFormFixture>(FHome.path());
    FScreen = Open();
}

void TstForm1099R::cleanup() {
    // Clears the pointer first, then drops the fixture, which ends this test's screen.
    FScreen = nullptr;
    F.reset();
}

TFrm1099R* TstForm1099R::Open() {
    if (!F->Open(Payer(), {Payee(QStringLiteral("Alpha"))}))
        qFatal("cannot open the payer file");
    return F->Show<TFrm1099R>([](TFrmDataModule& dm) { return std::make_unique<TFrm1099R>(dm); });
}

// The hint starts hidden. A click on box 7 shows it; Return moves on to box 7a and hides it;
// Shift+Tab comes back and shows it again; a click on box 1 hides it once more.
void TstForm1099R::hintShowsWhileBox7HasTheFocus() {
    QLabel* hint = FScreen->LblBox7Hint;
    QCOMPARE(hint->text(),
             QStringLiteral(" Double click within    box 7 for a list of   Distribution codes "));
    TEditBase* box7 = FScreen->Box(QStringLiteral("F1099R7"));
    QCOMPARE(box7->toolTip(),
             QStringLiteral("Double click for a list of valid Distribution codes"));
    QCOMPARE(box7->property("tag").toInt(), 100);
    QVERIFY(!hint->isVisible());
    QTest::mouseClick(box7, Qt::LeftButton);
    QVERIFY(hint->isVisible());
    F->Press(Qt::Key_Return);
    QCOMPARE(F->FocusName(), QStringLiteral("F1099R7a"));
    QVERIFY(!hint->isVisible());
    // The key goes to whichever widget holds the focus now, which is box 7a after the Return
    // above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(F->FocusName(), QStringLiteral("F1099R7"));
    QVERIFY(hint->isVisible());
    QTest::mouseClick(FScreen->Box(QStringLiteral("F1099R1")), Qt::LeftButton);
    QVERIFY(!hint->isVisible());
}

// Box 1 has the focus when the screen opens and is painted cyan (0, 255, 255), while box 2 has the
// shared box colour. After Return the two colours swap, and the screen's OldColor holds the shared
// box colour.
void TstForm1099R::highlightFollowsTheFocus() {
    TEditBase* box1 = FScreen->Box(QStringLiteral("F1099R1"));
    TEditBase* box2 = FScreen->Box(QStringLiteral("F1099R2"));
    QCOMPARE(F->FocusName(), QStringLiteral("F1099R1"));
    QCOMPARE(box1->Color(), QColor(0, 255, 255));
    QCOMPARE(box2->Color(), TFrmFaceScreen::BoxColor());
    F->Press(Qt::Key_Return);
    QCOMPARE(box1->Color(), TFrmFaceScreen::BoxColor());
    QCOMPARE(box2->Color(), QColor(0, 255, 255));
    QCOMPARE(FScreen->OldColor, TFrmFaceScreen::BoxColor());
}

void TstForm1099R::codeList() {
    TFrmDistCodes list;
    QCOMPARE(list.windowTitle(), QStringLiteral("Form 1099-R Box 7 Distribution codes"));
    QCOMPARE(list.DistCodesList->count(), 29);
    QCOMPARE(list.DistCodesList->TabStops().Count(), 1);
    QCOMPARE(list.DistCodesList->item(1)->text(),
             QStringLiteral("2\tEarly distribution, exeption applies."));
    QCOMPARE(list.DistCodesList->item(12)->text(),
             QStringLiteral("D\tAnnuity payments from noqualified annuities and distributions "
                            "from insurance contracts that may be subject to tax under section "
                            "1411."));
    QCOMPARE(list.DistCodesList->item(26)->text(),
             QStringLiteral("T\tRoth IRA distribution, exception applies. "));
    QCOMPARE(list.DistCodesList->item(28)->text().left(2), QStringLiteral("W\t"));
    QCOMPARE(TFrmDistCodes::Codes().join(QString()),
             QStringLiteral("123456789ABCDEFGHJKLMNPQRSTUW"));
    QVERIFY(list.BtnOk->isDefault());
}

void TstForm1099R::picks_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("after");
    QTest::newRow("G then 4 builds the pair G4") << "G"
                                                 << "ok" << 3 << "G4";
    QTest::newRow("a pair is replaced: G4 then 1 gives 1") << "G4"
                                                           << "ok" << 0 << "1";
    QTest::newRow("an empty box takes the code") << ""
                                                 << "ok" << 6 << "7";
    QTest::newRow("double click on a line picks it") << "D"
                                                     << "doubleclick" << 6 << "D7";
    QTest::newRow("Enter picks the chosen line") << ""
                                                 << "enter" << 28 << "W";
    QTest::newRow("Escape changes nothing") << "G4"
                                            << "escape" << 0 << "G4";
    QTest::newRow("Cancel changes nothing") << "G"
                                            << "cancel" << 3 << "G";
    QTest::newRow("Ok without a chosen line changes nothing") << "G"
                                                              << "ok" << -1 << "G";
}

// Box 7 is retyped to the row's starting text, then the list is opened by a double click. The
// answer is queued before that click, and the handler records the list's caption and then answers
// it.
void TstForm1099R::picks() {
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(int, line);
    QFETCH(QString, after);
    TEditBase* box7 = FScreen->Box(QStringLiteral("F1099R7"));
    typing::Retype(box7, before);
    QString caption;
    PnTest::OnNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        auto* list = w->findChild<TTabbedListBox*>(QStringLiteral("DistCodesList"));
        // With line -1 nothing is chosen, so Ok is clicked with no current item.
        QListWidgetItem* item = line >= 0 ? list->item(line) : nullptr;
        if (item) {
            list->setCurrentItem(item);
            item->setSelected(true);
        }
        // Ok and Cancel are clicked as buttons, Enter and Escape are sent to the list itself, and
        // a double click lands at x = 20 on the chosen line's centre.
        if (how == QLatin1String("ok"))
            PnTest::FindButton(w, QStringLiteral("Ok"))->click();
        else if (how == QLatin1String("cancel"))
            PnTest::FindButton(w, QStringLiteral("Cancel"))->click();
        else if (how == QLatin1String("doubleclick"))
            // Through the window, as the platform delivers a double click.
            QTest::mouseDClick(
                w->windowHandle(), Qt::LeftButton, {},
                list->viewport()->mapTo(w, QPoint(20, list->visualItemRect(item).center().y())));
        else if (how == QLatin1String("enter"))
            QTest::keyClick(list, Qt::Key_Return);
        else
            QTest::keyClick(list, Qt::Key_Escape);
    });
    QTest::mouseDClick(box7, Qt::LeftButton);
    // Proves the modal that came up was the distribution-code list and not some other dialog.
    QCOMPARE(caption, QStringLiteral("Form 1099-R Box 7 Distribution codes"));
    QCOMPARE(Box7(), after);
    // Every answer, including Escape and Cancel, leaves the 1099-R screen shown.
    QVERIFY(FScreen->isVisible());
    QVERIFY(!FScreen->findChild<TFrmDistCodes*>()); // released after its answer was read
}

QTEST_MAIN(TstForm1099R)
#include "tst_form1099r.moc"
