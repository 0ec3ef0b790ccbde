#include "common/apptexts.h"
#include "common/exceptions.h"
#include "controls/frmreclist.h"
#include "controls/rsnavigator.h"
#include "controls/tabbedlistbox.h"
#include "modalhelper.h"
#include "payerfixture.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace pn;
using namespace fixture;

class TstNavigator : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void enabledStates_data();
    void enabledStates();
    void clicksAndShortcutsMove();
    void shortcutsNeedExactlyAltAndVisibleButton();
    void vetoAndValidationStopThePress();
    void layoutOfVisibleButtons();
    void hintsAndGlyphs();

    void payeeListChoosesRecord_data();
    void payeeListChoosesRecord();
    void payeeListRefusedForOnePayee();
    void payeeListWindowSize_data();
    void payeeListWindowSize();
    void payeeListOpensWithNoRowChosen();
    void tabbedListPaintsTextOnce();
    void tabbedListColumns();

private:
    QString WriteFile(const QString& base, const QList<TRecord>& payees) {
        return WritePair(FDir.filePath(base), TRecord(PayerLayout()), payees);
    }
    static QString Enabled(const TRSNavigator& nav) {
        QString flags;
        const char letters[] = "FNPLIED";
        for (int i = 0; i < 7; ++i)
            flags += nav.Button(TNavigationButtons(i))->isEnabled() ? QChar(letters[i])
                                                                    : QLatin1Char('-');
        return flags;
    }
    QTemporaryDir FDir;
};

void TstNavigator::enabledStates_data() {
    QTest::addColumn<int>("payees");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("maxRec");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("first of three") << 3 << 1 << 10000 << "-N-LIED";
    QTest::newRow("middle of three") << 3 << 2 << 10000 << "FNPLIED";
    QTest::newRow("last of three") << 3 << 3 << 10000 << "F-P-IED";
    QTest::newRow("only payee") << 1 << 1 << 10000 << "-----E-";
    QTest::newRow("file full") << 3 << 2 << 3 << "FNPLI-D";
}

void TstNavigator::enabledStates() {
    QFETCH(int, payees);
    QFETCH(int, current);
    QFETCH(int, maxRec);
    QFETCH(QString, enabled);
    QList<TRecord> records;
    for (int i = 0; i < payees; ++i)
        records << Payee(QStringLiteral("P%1").arg(i + 1));
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(
        WriteFile(QStringLiteral("EN%1").arg(QTest::currentDataTag()).remove(' '), records)));
    dm.RSPayee.SetMaxRec(maxRec);
    dm.RSPayee.SetCurrentRecord(current);
    TRSNavigator nav;
    QCOMPARE(Enabled(nav), QStringLiteral("-------"));
    nav.SetRecordSet(&dm.RSPayee);
    QCOMPARE(Enabled(nav), enabled);
    nav.SetAutoPerform(false);
    QCOMPARE(Enabled(nav), QStringLiteral("-------"));
    nav.SetAutoPerform(true);
    dm.ClosePayerFile();
    nav.InitNavigator();
    QCOMPARE(Enabled(nav), QStringLiteral("-------"));
}

void TstNavigator::clicksAndShortcutsMove() {
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(WriteFile("MOVE", {Payee("Alpha"), Payee("Beta"), Payee("Gamma")})));
    TRSNavigator nav;
    nav.SetRecordSet(&dm.RSPayee);
    nav.show();
    QStringList seen;
    nav.OnAfterAction = [&](TRSNavigator* n) {
        seen << QStringLiteral("%1:%2")
                    .arg(n->Action())
                    .arg(dm.CurPayee.text(PayeeField::PayeeName));
    };
    QTest::mouseClick(nav.Button(nbNext), Qt::LeftButton);
    QTest::mouseClick(nav.Button(nbLast), Qt::LeftButton);
    QVERIFY(nav.KeyDownHandler(Qt::Key_P, Qt::AltModifier));
    QVERIFY(nav.KeyDownHandler(Qt::Key_F, Qt::AltModifier));
    QCOMPARE(seen, (QStringList{"1:Beta", "3:Gamma", "2:Beta", "0:Alpha"}));
    QCOMPARE(Enabled(nav), QStringLiteral("-N-LIED"));
    // New appends a record and makes it current.
    QVERIFY(nav.KeyDownHandler(Qt::Key_E, Qt::AltModifier));
    QCOMPARE(dm.RSPayee.RecordCount(), 4);
    QCOMPARE(dm.RSPayee.CurrentRecord(), 4);
    QCOMPARE(Enabled(nav), QStringLiteral("F-P-IED"));
    dm.ClosePayerFile();
}

void TstNavigator::shortcutsNeedExactlyAltAndVisibleButton() {
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(WriteFile("KEYS", {Payee("Alpha"), Payee("Beta")})));
    TRSNavigator nav;
    nav.SetRecordSet(&dm.RSPayee);
    nav.SetVisibleButtons(NavBtn(nbFirst) | NavBtn(nbNext) | NavBtn(nbPrior) | NavBtn(nbLast) |
                          NavBtn(nbList));
    int actions = 0;
    nav.OnAfterAction = [&](TRSNavigator*) { ++actions; };
    QVERIFY(!nav.KeyDownHandler(Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier));
    QVERIFY(!nav.KeyDownHandler(Qt::Key_N, Qt::ControlModifier));
    QVERIFY(!nav.KeyDownHandler(Qt::Key_N, Qt::NoModifier));
    QVERIFY(!nav.KeyDownHandler(Qt::Key_E, Qt::AltModifier)); // New is hidden
    QVERIFY(!nav.KeyDownHandler(Qt::Key_P, Qt::AltModifier)); // Prior is disabled
    QCOMPARE(actions, 0);
    QCOMPARE(dm.RSPayee.RecordCount(), 2);
    QCOMPARE(dm.RSPayee.CurrentRecord(), 1);
    QVERIFY(nav.KeyDownHandler(Qt::Key_N, Qt::AltModifier));
    QCOMPARE(dm.RSPayee.CurrentRecord(), 2);
    dm.ClosePayerFile();
}

void TstNavigator::vetoAndValidationStopThePress() {
    TScriptedInteraction user;
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(WriteFile("VETO", {Payee("Alpha"), Payee("Beta")})));
    TRSNavigator nav;
    nav.SetRecordSet(&dm.RSPayee);
    nav.show();
    int after = 0;
    nav.OnAfterAction = [&](TRSNavigator*) { ++after; };
    nav.OnBeforeAction = [](TRSNavigator* n) { n->Cancel(); };
    QTest::mouseClick(nav.Button(nbNext), Qt::LeftButton);
    QCOMPARE(dm.RSPayee.CurrentRecord(), 1);
    QCOMPARE(after, 0);
    nav.OnBeforeAction = [](TRSNavigator*) {
        throw EFieldException(QStringLiteral("Payee's name is missing"));
    };
    QTest::mouseClick(nav.Button(nbNext), Qt::LeftButton);
    QCOMPARE(dm.RSPayee.CurrentRecord(), 1);
    QCOMPARE(after, 0);
    QCOMPARE(user.MessageTexts(), QStringList{QStringLiteral("Payee's name is missing.")});
    QCOMPARE(user.Messages[0].Icon, TMsgIcon::Error);
    // The veto does not stick: the next press goes through.
    nav.OnBeforeAction = nullptr;
    QTest::mouseClick(nav.Button(nbNext), Qt::LeftButton);
    QCOMPARE(dm.RSPayee.CurrentRecord(), 2);
    QCOMPARE(after, 1);
    dm.ClosePayerFile();
}

void TstNavigator::layoutOfVisibleButtons() {
    TRSNavigator nav;
    QCOMPARE(nav.size(), QSize(154, 22));
    nav.resize(154, 25);
    nav.SetVisibleButtons(NavBtn(nbFirst) | NavBtn(nbNext) | NavBtn(nbPrior) | NavBtn(nbLast) |
                          NavBtn(nbList));
    QCOMPARE(nav.width(), 110);
    const TNavigationButtons order[] = {nbFirst, nbNext, nbPrior, nbLast, nbList};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(nav.Button(order[i])->geometry(), QRect(22 * i, 0, 22, 25));
        QVERIFY(!nav.Button(order[i])->isHidden());
    }
    QVERIFY(nav.Button(nbNew)->isHidden());
    QVERIFY(nav.Button(nbDelete)->isHidden());
}

void TstNavigator::hintsAndGlyphs() {
    TRSNavigator nav;
    QCOMPARE(nav.Hint(nbFirst), QStringLiteral("First Record"));
    QCOMPARE(nav.Hint(nbList), QStringLiteral("List Records"));
    nav.SetBtnNextHint(QStringLiteral("Next Payee (Alt + N)"));
    QCOMPARE(nav.Button(nbNext)->toolTip(), QStringLiteral("Next Payee (Alt + N)"));
    for (int i = 0; i < 7; ++i) {
        QVERIFY(!nav.Button(TNavigationButtons(i))->icon().isNull());
        QVERIFY(nav.Button(TNavigationButtons(i))->text().isEmpty());
    }
    QCOMPARE(nav.Button(nbDelete)->objectName(), QStringLiteral("NavBtnDelete"));
}

void TstNavigator::payeeListChoosesRecord_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("record");
    QTest::newRow("company sorted first") << "Acme Jones" << true << 3;
    QTest::newRow("individual by last name") << "Jones\tMary" << true << 2;
    QTest::newRow("upper-case twin") << "SMITH" << true << 1;
    QTest::newRow("lower-case twin") << "smith" << true << 4;
    QTest::newRow("cancel keeps the current payee") << "smith" << false << 2;
}

void TstNavigator::payeeListChoosesRecord() {
    QFETCH(QString, row);
    QFETCH(bool, ok);
    QFETCH(int, record);
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(WriteFile("LIST", {Payee("SMITH"), Individual("Jones", "Mary"),
                                                Payee("Acme Jones"), Payee("smith")})));
    dm.RSPayee.SetCurrentRecord(2);
    dm.RSPayee.GetRec();
    QStringList rows;
    int selectedOnShow = 0;
    QString title;
    PnTest::OnNextModal([&](QWidget* modal) {
        auto* list = qobject_cast<TFrmRecList*>(modal);
        title = modal->windowTitle();
        selectedOnShow = list->RecordListBox->selectedItems().size();
        for (int i = 0; i < list->RecordListBox->count(); ++i)
            rows << list->RecordListBox->item(i)->text();
        const int at = int(rows.indexOf(row));
        list->RecordListBox->setCurrentRow(at);
        QTest::keyClick(list->RecordListBox, ok ? Qt::Key_Return : Qt::Key_Escape);
    });
    ShowPayeeList(dm);
    QCOMPARE(title, QStringLiteral("Payee List"));
    QCOMPARE(selectedOnShow, 0);
    QCOMPARE(rows, (QStringList{"Acme Jones", "Jones\tMary", "SMITH", "smith"}));
    QCOMPARE(dm.RSPayee.CurrentRecord(), record);
    QCOMPARE(dm.CurPayee.text(PayeeField::PayeeName),
             record == 2 ? QStringLiteral("Mary Jones") : row);
    dm.ClosePayerFile();
}

void TstNavigator::payeeListRefusedForOnePayee() {
    TScriptedInteraction user;
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(WriteFile("SINGLE", {Payee("Only")})));
    TRSNavigator nav;
    nav.SetRecordSet(&dm.RSPayee);
    nav.OnBtnListClick = [&dm](TRSNavigator*) { ShowPayeeList(dm); };
    QVERIFY(!nav.KeyDownHandler(Qt::Key_I, Qt::AltModifier)); // List is disabled
    ShowPayeeList(dm);
    QCOMPARE(user.MessageTexts(),
             QStringList{QStringLiteral("The list window is not available when\rthere is only 1 "
                                        "record in the database")});
    QCOMPARE(user.Messages[0].Icon, TMsgIcon::None);
    QCOMPARE(user.Messages[0].Caption, kAppTitle);
    dm.ClosePayerFile();
}

void TstNavigator::payeeListWindowSize_data() {
    QTest::addColumn<int>("payees");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("buttonsTop");
    QTest::addColumn<int>("listHeight");
    QTest::newRow("2") << 2 << 121 << 48 << 33;
    QTest::newRow("5") << 5 << 153 << 80 << 70;
    QTest::newRow("9") << 9 << 205 << 132 << 121;
    QTest::newRow("10") << 10 << 217 << 144 << 134;
    QTest::newRow("25") << 25 << 217 << 144 << 134;
}

// The table's heights are the outer window's for 13-pixel rows; whatever the rows' height here,
// up to ten payees show without scrolling and no empty band sits under the buttons.
void TstNavigator::payeeListWindowSize() {
    QFETCH(int, payees);
    QFETCH(int, height);
    QFETCH(int, buttonsTop);
    QFETCH(int, listHeight);
    const TRecListGeometry design = RecListClientGeometry(payees, 13, 4);
    QCOMPARE(design.WindowHeight + kRecListFrameHeight, height);
    QCOMPARE(design.ButtonsTop, buttonsTop);
    QCOMPARE(design.ListHeight, listHeight);

    QStringList names;
    for (int i = 0; i < payees; ++i)
        names << QStringLiteral("Payee %1").arg(i);
    TFrmRecList list(names, payees);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    TTabbedListBox* box = list.RecordListBox;
    QCOMPARE(box->count(), payees);
    QCOMPARE(box->verticalScrollBar()->maximum() > 0, payees > 10);
    for (int i = 0; i < std::min(payees, 10); ++i)
        QVERIFY2(box->viewport()->rect().contains(box->visualItemRect(box->item(i))),
                 qPrintable(QStringLiteral("row %1 is not shown whole").arg(i)));
    QVERIFY(list.BtnOk->y() > box->geometry().bottom());
    QCOMPARE(list.BtnCancel->y(), list.BtnOk->y());
    QVERIFY(list.height() - list.BtnOk->geometry().bottom() <= 20);
    QVERIFY(list.BtnOk->isDefault());
}

// The list opens with no row chosen and no row looking chosen; Down then picks the first one.
void TstNavigator::payeeListOpensWithNoRowChosen() {
    TFrmRecList list({QStringLiteral("Acme"), QStringLiteral("Jones\tMary")}, 2);
    list.show();
    list.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    QTRY_VERIFY(list.RecordListBox->hasFocus());
    QCOMPARE(list.RecordListBox->currentRow(), -1);
    QVERIFY(list.RecordListBox->selectedItems().isEmpty());
    QTest::keyClick(list.RecordListBox, Qt::Key_Down);
    QCOMPARE(list.RecordListBox->currentRow(), 0);
    QVERIFY(list.RecordListBox->item(0)->isSelected());
}

// Each part of a row is drawn once, at its column: nothing lies between "Lee" and the tab stop
// where "Ann" begins (the style used to draw the whole text as well).
void TstNavigator::tabbedListPaintsTextOnce() {
    TTabbedListBox box;
    box.TabStops().Add(20);
    box.addItem(QStringLiteral("Lee\tAnn"));
    box.resize(400, 60);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage image = box.viewport()->grab().toImage();
    const QRect row = box.visualItemRect(box.item(0));
    const QList<int> columns = box.ColumnPositions(QStringLiteral("Lee\tAnn"));
    const int gapFrom =
        row.left() + 2 + box.fontMetrics().horizontalAdvance(QStringLiteral("Lee")) + 2;
    const int gapTo = row.left() + 2 + columns[1] - 2;
    const QRgb background = image.pixel(row.right() - 2, row.center().y());
    QVERIFY(gapTo - gapFrom > 20);
    int inked = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = gapFrom; x < gapTo; ++x)
            inked += image.pixel(x, y) != background;
    QCOMPARE(inked, 0);
    int ann = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = gapTo + 2; x < gapTo + 30; ++x)
            ann += image.pixel(x, y) != background;
    QVERIFY(ann > 0);
}

void TstNavigator::tabbedListColumns() {
    TTabbedListBox box;
    box.TabStops().Add(20);
    const int average = box.fontMetrics().averageCharWidth();
    QCOMPARE(box.ColumnPositions(QStringLiteral("Jones\tMary")), (QList<int>{0, 20 * average}));
    QCOMPARE(box.ColumnPositions(QStringLiteral("Acme Jones")), QList<int>{0});
    QVERIFY_THROWS_EXCEPTION(EListError, box.TabStops().Add(-1));

    // A horizontal extent wider than the box scrolls sideways when the scroll bar is on.
    box.resize(200, 100);
    box.addItem(QStringLiteral("Jones\tMary"));
    box.SetHorzScrollBar(true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.horizontalScrollBar()->maximum(), 0);
    box.SetHorzExtent(1000);
    QCoreApplication::processEvents();
    QVERIFY(box.horizontalScrollBar()->maximum() > 700);
}

QTEST_MAIN(TstNavigator)
#include "tst_navigator.moc"
