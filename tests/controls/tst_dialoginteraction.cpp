/*
 * Checks that TDialogInteraction, once installed with SetInteraction, turns ShowMessageBox calls
 * into message boxes with the right title, text, icon, buttons and default button. It also checks
 * that the pressed button maps back to the right result. PnTest::AnswerNextMessage records what
 * the next box shows into a TSeenMessage and presses the named button. Further tests check that a
 * short message box is wide enough for its caption, and that TBusyCursor nests on the
 * application's override cursor.
 */
#include "common/apptexts.h"
#include "controls/dialoginteraction.h"
#include "modalhelper.h"

#include <QTest>

using namespace pn;

// Registered so these enum types can serve as QTest data columns.
Q_DECLARE_METATYPE(pn::TMsgButtons)
Q_DECLARE_METATYPE(pn::TMsgIcon)
Q_DECLARE_METATYPE(pn::TMsgResult)

class TstDialogInteraction : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Every ShowMessageBox call in these tests goes through this object.
        SetInteraction(&FDialogs);
    }
    // Cleared before FDialogs is destroyed along with the test object, so no pointer to it stays
    // installed.
    void cleanupTestCase() { SetInteraction(nullptr); }

    void messageBox_data();
    void messageBox();
    void shortMessageShowsTheWholeCaption();
    void busyCursorNests();

private:
    TDialogInteraction FDialogs;
};

// Single-button boxes default to OK; two-button boxes default to Cancel or No.
void TstDialogInteraction::messageBox_data() {
    QTest::addColumn<pn::TMsgButtons>("buttons");
    QTest::addColumn<pn::TMsgIcon>("icon");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("shownIcon");
    QTest::addColumn<QStringList>("shownButtons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<pn::TMsgResult>("result");
    QTest::newRow("OK, no icon") << TMsgButtons::Ok << TMsgIcon::None << "OK"
                                 << int(QMessageBox::NoIcon) << QStringList{"OK"} << "OK"
                                 << TMsgResult::Ok;
    QTest::newRow("OK, error") << TMsgButtons::Ok << TMsgIcon::Error << "OK"
                               << int(QMessageBox::Critical) << QStringList{"OK"} << "OK"
                               << TMsgResult::Ok;
    QTest::newRow("OK, warning") << TMsgButtons::Ok << TMsgIcon::Warning << "OK"
                                 << int(QMessageBox::Warning) << QStringList{"OK"} << "OK"
                                 << TMsgResult::Ok;
    QTest::newRow("OK, information")
        << TMsgButtons::Ok << TMsgIcon::Information << "OK" << int(QMessageBox::Information)
        << QStringList{"OK"} << "OK" << TMsgResult::Ok;
    QTest::newRow("OK/Cancel answered OK")
        << TMsgButtons::OkCancel << TMsgIcon::Question << "OK" << int(QMessageBox::Question)
        << QStringList{"OK", "Cancel"} << "Cancel" << TMsgResult::Ok;
    QTest::newRow("OK/Cancel answered Cancel")
        << TMsgButtons::OkCancel << TMsgIcon::Question << "Cancel" << int(QMessageBox::Question)
        << QStringList{"OK", "Cancel"} << "Cancel" << TMsgResult::Cancel;
    QTest::newRow("Yes/No answered Yes")
        << TMsgButtons::YesNo << TMsgIcon::Question << "Yes" << int(QMessageBox::Question)
        << QStringList{"Yes", "No"} << "No" << TMsgResult::Yes;
}

void TstDialogInteraction::messageBox() {
    QFETCH(pn::TMsgButtons, buttons);
    QFETCH(pn::TMsgIcon, icon);
    QFETCH(QString, press);
    QFETCH(int, shownIcon);
    QFETCH(QStringList, shownButtons);
    QFETCH(QString, defaultButton);
    QFETCH(pn::TMsgResult, result);
    PnTest::TSeenMessage seen;
    PnTest::AnswerNextMessage(seen, press);
    const TMsgResult answer =
        ShowMessageBox(QStringLiteral("First line~second line"), kAppTitle, buttons, icon);
    QVERIFY(seen.Seen);
    QCOMPARE(seen.Title, QStringLiteral("Pelliton 1099 2021"));
    // The tilde in the message becomes a line break.
    QCOMPARE(seen.Text, QStringLiteral("First line\nsecond line"));
    QCOMPARE(int(seen.Icon), shownIcon);
    // Both lists are sorted, so the check does not depend on the order of the buttons in the box.
    std::sort(seen.Buttons.begin(), seen.Buttons.end());
    std::sort(shownButtons.begin(), shownButtons.end());
    QCOMPARE(seen.Buttons, shownButtons);
    QCOMPARE(seen.DefaultButton, defaultButton);
    QCOMPARE(answer, result);
}

// A window manager draws the caption in its own title font beside its buttons; the box leaves
// room for the caption in a bold face half as large again and for the buttons, however short the
// message.
void TstDialogInteraction::shortMessageShowsTheWholeCaption() {
    PnTest::TSeenMessage seen;
    PnTest::AnswerNextMessage(seen, QStringLiteral("OK"));
    ShowMessageBox(QStringLiteral("Done"), kAppTitle, TMsgButtons::Ok, TMsgIcon::None);
    QVERIFY(seen.Seen);
    QFont title = QApplication::font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.5);
    // Allows 32 pixels for each of three title-bar buttons, 96 in all.
    const int buttons = 3 * 32;
    // The box must be at least as wide as the bold, one-and-a-half-size caption plus the buttons.
    QVERIFY2(seen.Width >= QFontMetrics(title).horizontalAdvance(kAppTitle) + buttons,
             qPrintable(QString::number(seen.Width)));
}

void TstDialogInteraction::busyCursorNests() {
    QVERIFY(!QApplication::overrideCursor());
    {
        TBusyCursor outer;
        // Each TBusyCursor keeps the wait cursor for as long as it lives.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            TBusyCursor inner;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Ending the inner cursor leaves the outer one's cursor in place.
        QVERIFY(QApplication::overrideCursor());
    }
    QVERIFY(!QApplication::overrideCursor());
    // An unmatched "off" does not take away a cursor someone else set.
    QApplication::setOverrideCursor(Qt::IBeamCursor);
    // A SetBusy(false) with no matching call to turn it on.
    FDialogs.SetBusy(false);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    // Restored so no override cursor is left for later tests.
    QApplication::restoreOverrideCursor();
}

QTEST_MAIN(TstDialogInteraction)
#include "tst_dialoginteraction.moc"
