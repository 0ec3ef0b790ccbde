/*
 * Drives the payee screen through real key presses and clicks over a data module opened on a
 * temporary payee file, then checks the saved bytes rather than the widgets alone. Each slot
 * builds payees with Valid and opens them through Open or OpenNew. Both of those end in Show,
 * which waits for the window to become active so that focus and shortcuts work. The slot then
 * types, and reads records back with FilePayee, which cuts the file into 1528-byte records. init
 * gives every slot a fresh scripted interaction and data module, and cleanup destroys the screen
 * before closing the file. Every message box the screen raises lands in FUser, whose Answers
 * script the user's replies.
 */
#include "common/exceptions.h"
#include "common/textutils.h"
#include "controls/filteredit.h"
#include "controls/frmreclist.h"
#include "controls/rsnavigator.h"
#include "controls/stateedit.h"
#include "controls/tabbedlistbox.h"
#include "modalhelper.h"
#include "payerfixture.h"
#include "screens/frmpayee.h"
#include "screentyping.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace fixture;
using namespace typing;
using pn::TRSNavigator;

// The payee screen typed into as a user would; what counts is what reaches the .PE21 file.
class TstPayeeScreen : public QObject {
    Q_OBJECT
private slots:
    // A fixed US locale is set once for all slots, so text the screen formats or parses does not
    // depend on the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void init();
    void cleanup();

    void controlsAndTexts();
    void firstPayeeOfNewFile();
    void nameLabelsStandClearOfTheirFields();
    void individualNamesAndDerivedFields();
    void uncheckingKeepsTheDerivedName();
    void closeRules_data();
    void closeRules();
    void invalidPayeeCannotBeLeftButDeleted();
    void declinedDeleteKeepsTheTyping();
    void movesSaveFirst();
    void newAppendsAnEmptyBusinessPayee();
    void listShowsTheEditedNameInItsPlace();

private:
    void Open(const QList<TRecord>& payees);
    void OpenNew();
    void Show();
    TRecord FilePayee(int number) const;
    int FilePayees() const;
    QString FocusName() const;

    // Holds every file the slots write; Open numbers its files so that repeated opens never share
    // a name.
    QTemporaryDir FDir;
    // Path of the file currently open; FilePayee and FilePayees read it straight from disk, so
    // they see only what was saved.
    QString FFile;
    std::unique_ptr<TScriptedInteraction> FUser;
    std::unique_ptr<TFrmDataModule> FDm;
    // Built on a reference to *FDm, so it must be destroyed before the data module.
    std::unique_ptr<TFrmPayee> FScreen;
};

// A business payee that passes every check.
static TRecord Valid(const QString& name) {
    // Starts from the fixture's Payee(name) and fills every field closeRules checks, so a single
    // edit in a row decides which rule fails.
    TRecord r = Payee(name);
    r.setText(PayeeField::Address1, QStringLiteral("9 Elm St"));
    r.setText(PayeeField::City, QStringLiteral("Peoria"));
    r.setText(PayeeField::State, QStringLiteral("IL"));
    r.setText(PayeeField::ZipCode, QStringLiteral("61602"));
    r.setText(PayeeField::SSN_IDNum, QStringLiteral("12-3456789"));
    // A nonzero amount lets tests see that saving the identity fields leaves other fields
    // untouched.
    r.setMoney(PayeeField::F1099NEC1, 1250.5);
    return r;
}

// Runs before each slot, so no message log or open file carries over between tests.
void TstPayeeScreen::init() {
    FUser = std::make_unique<TScriptedInteraction>();
    FDm = std::make_unique<TFrmDataModule>();
}

void TstPayeeScreen::cleanup() {
    // The screen goes first because it holds a reference to the data module released below.
    FScreen.reset();
    // Closes only when the slot got as far as opening a file.
    if (FDm->RSPayee.Active())
        FDm->ClosePayerFile();
    FDm.reset();
    FUser.reset();
}

void TstPayeeScreen::Open(const QList<TRecord>& payees) {
    // The counter lives across slots, so each Open writes E1, E2 and so on, and a slot that opens
    // twice gets a new file each time.
    static int serial = 0;
    FFile = WritePair(FDir.filePath(QStringLiteral("E%1").arg(++serial)), TRecord(PayerLayout()),
                      payees);
    QVERIFY(FDm->OpenPayerFile(FFile));
    Show();
}

void TstPayeeScreen::OpenNew() {
    FFile = FDir.filePath(QStringLiteral("FRESH.PE21"));
    // Opening this path must leave exactly one payee in the file, which the next line checks
    // before the screen is built.
    QVERIFY(FDm->OpenPayerFile(FFile));
    QCOMPARE(FilePayees(), 1);
    Show();
}

void TstPayeeScreen::Show() {
    // The screen is built over the data module as it stands, so Open and OpenNew must open the
    // file before calling Show.
    FScreen = std::make_unique<TFrmPayee>(*FDm);
    FScreen->show();
    // Activation gives the window keyboard focus; keyClick on focusWidget and FocusName both rely
    // on it.
    QVERIFY(QTest::qWaitForWindowActive(FScreen.get()));
}

TRecord TstPayeeScreen::FilePayee(int number) const {
    TRecord r(PayeeLayout());
    // Payee numbers are 1-based: payee 3 is the 1528 bytes starting at offset (3 - 1) * 1528 =
    // 3056.
    const QByteArray bytes = ReadBytes(FFile).mid((number - 1) * 1528, 1528);
    r.Assign(bytes.constData(), int(bytes.size()));
    return r;
}

int TstPayeeScreen::FilePayees() const {
    // Integer division, so a trailing partial record is not counted.
    return int(ReadBytes(FFile).size() / 1528);
}

QString TstPayeeScreen::FocusName() const {
    QWidget* focus = QApplication::focusWidget();
    // Tests compare against member names, which the screen's widgets carry as object names.
    return focus ? focus->objectName() : QString();
}

void TstPayeeScreen::controlsAndTexts() {
    Open({Valid(QStringLiteral("Acme"))});
    QCOMPARE(FScreen->windowTitle(), QStringLiteral("Payee Data"));
    QCOMPARE(FScreen->property("helpContext").toInt(), 11);
    QCOMPARE(FScreen->Individual->text(), QStringLiteral("Indi&vidual*"));
    // Each entry gives the edit, the caption of the QLabel buddied to it, and its maxLength;
    // ZipCode's empty caption means no label names it as buddy.
    const QList<std::tuple<QLineEdit*, QString, int>> fields = {
        {FScreen->LastName, "Last name", 20},      {FScreen->FirstName, "First name", 20},
        {FScreen->PayeeName, "Payee's name:", 40}, {FScreen->CompName, "Trade name", 40},
        {FScreen->Address1, "Street Address", 30}, {FScreen->City, "City, State, Zip", 16},
        {FScreen->ZipCode, QString(), 10},         {FScreen->SSN_IDNum, "Federal ID no.", 11}};
    for (const auto& [edit, label, length] : fields) {
        QCOMPARE(edit->maxLength(), length);
        QString caption;
        // If several labels share one buddy, the last one found wins.
        for (QLabel* l : FScreen->findChildren<QLabel*>())
            if (l->buddy() == edit)
                caption = l->text();
        QCOMPARE(caption, label);
    }
    QCOMPARE(FScreen->ZipCode->ValidChars(), QStringLiteral("[0..9,-]"));
    QCOMPARE(FScreen->SSN_IDNum->ValidChars(), QStringLiteral("[0..9,-]"));
    QVERIFY(!FScreen->State->OkToDel());
    QCOMPARE(FScreen->LblNote->text(),
             QStringLiteral("* If the Payee is an Individual, then check the box and enter the "
                            "Payee's Last and First \n"
                            "   name. If the Payee is a Corporation,  Limited Liability Company,  "
                            "or Trust,  then leave \n"
                            "   the box un-checked and enter the Payee's complete name in the "
                            "second field."));
    const QStringList hints = {"First Payee (Alt + F)",  "Next Payee (Alt + N)",
                               "Prior Payee (Alt + P)",  "Last Payee (Alt + L)",
                               "List Payee (Alt + I)",   "New Record (Alt + E)",
                               "Delete Record (Alt + D)"};
    // Buttons are indexed 0 to 6 in the order of hints: First, Next, Prior, Last, List, New,
    // Delete.
    for (int b = 0; b < 7; ++b) {
        QCOMPARE(FScreen->RSNavigator->Hint(pn::TNavigationButtons(b)), hints[b]);
        QVERIFY(FScreen->RSNavigator->Button(pn::TNavigationButtons(b))->isVisible());
    }
    QCOMPARE(FScreen->RSNavigator->size(), QSize(154, 25));
    QCOMPARE(FScreen->BtnHelp->toolTip(), QStringLiteral("Help with this form"));
    // Tab order, walked with Enter from the check box.
    FScreen->Individual->setFocus();
    QStringList order;
    // Eight Enter presses from Individual visit nine widgets; with the box clear, LastName and
    // FirstName are disabled, so Enter goes straight to PayeeName.
    for (int i = 0; i < 8; ++i) {
        order << FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    order << FocusName();
    // A button takes Enter as a press; Tab moves on from there.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << FocusName();
    }
    FScreen->Individual->click(); // name fields swap: the last and first names come in
    // Focus is put back on the box so the walk starts there, whatever the click did with focus.
    FScreen->Individual->setFocus();
    // Now that the box is checked, Enter reaches LastName and FirstName and skips the disabled
    // PayeeName on the way to CompName.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        order << FocusName();
    }
    QCOMPARE(order, (QStringList{"Individual", "PayeeName", "CompName", "Address1", "City", "State",
                                 "ZipCode", "SSN_IDNum", "BtnOk", "BtnHelp", "Individual",
                                 "LastName", "FirstName", "CompName"}));
}

void TstPayeeScreen::nameLabelsStandClearOfTheirFields() {
    Open({Valid(QStringLiteral("Acme"))});
    for (QLineEdit* field : {FScreen->LastName, FScreen->FirstName, FScreen->PayeeName}) {
        QLabel* label = nullptr;
        for (QLabel* l : FScreen->findChildren<QLabel*>())
            if (l->buddy() == field)
                label = l;
        QVERIFY(label);
        // The right edge of the drawn caption in form coordinates is the label's content left plus
        // the text's advance width; a label at x 10 with 60 px of text and a field at x 76 leaves
        // a gap of 6 px and passes.
        const int textRight = label->mapTo(FScreen.get(), label->contentsRect().topLeft()).x() +
                              label->fontMetrics().horizontalAdvance(label->text());
        const int fieldLeft = field->mapTo(FScreen.get(), QPoint(0, 0)).x();
        // At least 4 px must separate caption and field; on failure, the message gives the label
        // and the gap it actually found.
        QVERIFY2(
            fieldLeft - textRight >= 4,
            qPrintable(QStringLiteral("%1: %2 px").arg(label->text()).arg(fieldLeft - textRight)));
    }
}

void TstPayeeScreen::firstPayeeOfNewFile() {
    OpenNew();
    QCOMPARE(FocusName(), QStringLiteral("PayeeName"));
    // Escape tries to close, and the empty payee fails the name check, so the screen stays open
    // with focus back on the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(FUser->MessageTexts(), QStringList{QStringLiteral("Payee's name is missing.")});
    QCOMPARE(FUser->Messages.first().Icon, pn::TMsgIcon::Error);
    QVERIFY(FScreen->isVisible());
    QCOMPARE(FocusName(), QStringLiteral("PayeeName"));
    // Nothing was saved: the only record is still all zero bytes.
    QCOMPARE(FilePayee(1).Bytes(), QByteArray(1528, '\0'));
}

void TstPayeeScreen::individualNamesAndDerivedFields() {
    OpenNew();
    QVERIFY(FScreen->PayeeName->isEnabled());
    QVERIFY(!FScreen->LastName->isEnabled() && !FScreen->FirstName->isEnabled());
    // Alt+V is the mnemonic from the check box caption "Indi&vidual*".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(FScreen->Individual->isChecked()); // a mnemonic presses with a short animation
    QVERIFY(!FScreen->PayeeName->isEnabled());
    QVERIFY(FScreen->LastName->isEnabled() && FScreen->FirstName->isEnabled());
    QCOMPARE(FocusName(), QStringLiteral("LastName"));
    // Typed the way a user goes: Enter after each field.
    for (const char* typed : {"Lee", "Ann", "", "14 Oak Ave", "Springfield"}) {
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(FocusName(), QStringLiteral("State"));
    // Each press on the state field steps to the next code starting with I, so three presses end
    // on IL.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I); // IA, ID, IL
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The letter a is not among ZipCode's valid chars [0..9,-], so it is dropped and the field
    // holds 62701-1234.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("62701-12a34"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123-45-6780"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(FocusName(), QStringLiteral("BtnOk"));
    // Enter on BtnOk presses it; a valid payee closes the screen without any message.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(FUser->Messages.isEmpty());
    QVERIFY(!FScreen->isVisible());

    const TRecord r = FilePayee(1);
    QVERIFY(r.flag(PayeeField::Individual));
    QCOMPARE(r.text(PayeeField::LastName), QStringLiteral("Lee"));
    QCOMPARE(r.text(PayeeField::FirstName), QStringLiteral("Ann"));
    // PayeeName is derived as first name, a space, then last name; CityStZip joins city, state
    // code and zip with single spaces.
    QCOMPARE(r.text(PayeeField::PayeeName), QStringLiteral("Ann Lee"));
    QCOMPARE(r.text(PayeeField::CompName), QString());
    QCOMPARE(r.text(PayeeField::Address1), QStringLiteral("14 Oak Ave"));
    QCOMPARE(r.text(PayeeField::ZipCode), QStringLiteral("62701-1234"));
    QCOMPARE(r.text(PayeeField::CityStZip), QStringLiteral("Springfield IL 62701-1234"));
    QCOMPARE(r.text(PayeeField::SSN_IDNum), QStringLiteral("123-45-6780"));
    // Nothing beyond the identity is touched.
    QCOMPARE(r.Bytes().mid(234), QByteArray(1528 - 234, '\0'));
}

void TstPayeeScreen::uncheckingKeepsTheDerivedName() {
    TRecord lee = Valid(QStringLiteral("Ann Lee"));
    lee.setFlag(PayeeField::Individual, true);
    lee.setText(PayeeField::LastName, QStringLiteral("Lee"));
    lee.setText(PayeeField::FirstName, QStringLiteral("Ann"));
    Open({lee});
    QCOMPARE(FocusName(), QStringLiteral("LastName"));
    // Unchecking enables PayeeName again, moves focus to it and keeps the derived name in it.
    QTest::mouseClick(FScreen->Individual, Qt::LeftButton);
    QVERIFY(FScreen->PayeeName->isEnabled());
    QCOMPARE(FScreen->PayeeName->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(FocusName(), QStringLiteral("PayeeName"));
    // The typed text ends up after the kept name, giving Ann Lee Holdings.
    QTest::keyClicks(FScreen->PayeeName, QStringLiteral(" Holdings"));
    FScreen->BtnOk->click();
    const TRecord r = FilePayee(1);
    QVERIFY(!r.flag(PayeeField::Individual));
    QCOMPARE(r.text(PayeeField::PayeeName), QStringLiteral("Ann Lee Holdings"));
    // The last and first names stay in the record even though the payee is no longer an
    // individual.
    QCOMPARE(r.text(PayeeField::LastName), QStringLiteral("Lee"));
    QCOMPARE(r.text(PayeeField::FirstName), QStringLiteral("Ann"));
    QCOMPARE(r.money(PayeeField::F1099NEC1), 1250.5);
}

void TstPayeeScreen::closeRules_data() {
    // "Field=text" typed, "Individual" clicks the check box. Empty message: the close succeeds.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("1 last name missing")
        << QStringList{"Individual", "FirstName=Ann"} << "Payee's Last name is missing"
        << "LastName";
    QTest::newRow("2 first name missing")
        << QStringList{"Individual", "LastName=Lee", "FirstName=  "}
        << "Payee's First name is missing"
        << "FirstName";
    // A single space counts as missing, as does the two-space first name in row 2, so blank text
    // fails the same as empty text.
    QTest::newRow("3 name missing") << QStringList{"PayeeName= "} << "Payee's name is missing"
                                    << "PayeeName";
    QTest::newRow("4 address missing") << QStringList{"Address1="} << "Payee address is missing"
                                       << "Address1";
    QTest::newRow("5 city missing") << QStringList{"City="} << "Payee's city name is missing"
                                    << "City";
    // Four digits fail the zip check.
    QTest::newRow("7 zip 1234") << QStringList{"ZipCode=1234"} << "Payee's Zip Code is not valid"
                                << "ZipCode";
    // Nine digits without hyphens fail; of these rows, only the 123-45-6780 and 12-3456789 layouts
    // pass.
    QTest::newRow("8 id without hyphens")
        << QStringList{"SSN_IDNum=123456789"} << "Payee's Federal ID number is not valid"
        << "SSN_IDNum";
    QTest::newRow("8 id empty") << QStringList{"SSN_IDNum="}
                                << "Payee's Federal ID number is not valid"
                                << "SSN_IDNum";
    QTest::newRow("8 SSN") << QStringList{"SSN_IDNum=123-45-6780"} << ""
                           << "";
    QTest::newRow("8 EIN") << QStringList{"SSN_IDNum=12-3456789"} << ""
                           << "";
    // With the box checked, PayeeName is disabled and set by the program, so its text does not
    // stop the close.
    QTest::newRow("individual complete")
        << QStringList{"Individual", "LastName=Lee", "FirstName=Ann", "PayeeName=ignored"} << ""
        << "";
    // Address1 is checked before City and SSN_IDNum, so its message is the only one shown: the
    // close stops at the first failure.
    QTest::newRow("first failing rule wins")
        << QStringList{"SSN_IDNum=", "City=", "Address1="} << "Payee address is missing"
        << "Address1";
}

void TstPayeeScreen::closeRules() {
    QFETCH(QStringList, edits);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Every row edits the same valid payee, so only the row's edits can make the close fail.
    Open({Valid(QStringLiteral("Acme"))});
    // Saved bytes before any typing, to prove that a rejected close writes nothing.
    const QByteArray before = FilePayee(1).Bytes();
    for (const QString& edit : edits) {
        if (edit == QLatin1String("Individual")) {
            FScreen->Individual->click();
            continue;
        }
        QWidget* field = Field(FScreen.get(), edit.section('=', 0, 0));
        // The payee name can be typed while the field is disabled only by the program.
        if (!field->isEnabled())
            static_cast<QLineEdit*>(field)->setText(edit.section('=', 1));
        else
            Retype(field, edit.section('=', 1));
    }
    // Escape attempts the close that runs the checks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    if (message.isEmpty()) {
        QVERIFY2(FUser->Messages.isEmpty(), qPrintable(FUser->MessageTexts().join('|')));
        QVERIFY(!FScreen->isVisible());
        return;
    }
    // Shown messages end with a period that the data rows leave out.
    QCOMPARE(FUser->MessageTexts(), QStringList{message + QLatin1Char('.')});
    QVERIFY(FScreen->isVisible());
    QCOMPARE(FocusName(), focus);
    QCOMPARE(FilePayee(1).Bytes(), before);
}

void TstPayeeScreen::invalidPayeeCannotBeLeftButDeleted() {
    Open({Valid(QStringLiteral("Acme")), Valid(QStringLiteral("Beta")),
          Valid(QStringLiteral("Gamma"))});
    Retype(FScreen->PayeeName, QString());
    const QString shown = QStringLiteral("Payee's name is missing.");
    QTest::keyClick(FScreen->PayeeName, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(FScreen->PayeeName->text(), QString()); // not typed into the field either
    QTest::mouseClick(FScreen->RSNavigator->Button(pn::nbNext), Qt::LeftButton);
    QTest::mouseClick(FScreen->RSNavigator->Button(pn::nbList), Qt::LeftButton);
    QTest::keyClick(FScreen->PayeeName, Qt::Key_I, Qt::AltModifier);
    QTest::keyClick(FScreen->PayeeName, Qt::Key_E, Qt::AltModifier);
    QCOMPARE(FUser->MessageTexts(), QStringList(5, shown));
    // Still on record 1, with three payees in the file and the saved Acme name untouched by the
    // blank field.
    QCOMPARE(FDm->RSPayee.CurrentRecord(), 1);
    QCOMPARE(FilePayees(), 3);
    QCOMPARE(FilePayee(1).text(PayeeField::PayeeName), QStringLiteral("Acme"));
    // Delete asks the record set's question and removes the payee without checking it.
    FUser->Answers = {pn::TMsgResult::Ok};
    QTest::keyClick(FScreen->PayeeName, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(FUser->Messages.last().Text, pn::TildesToLineBreaks(FDm->RSPayee.DelMsgText()));
    QCOMPARE(FilePayees(), 2);
    QCOMPARE(FilePayee(1).text(PayeeField::PayeeName), QStringLiteral("Beta"));
    QCOMPARE(FScreen->PayeeName->text(), QStringLiteral("Beta"));
    // Deleting shifts the record numbers, and the payee index is flagged stale.
    QVERIFY(FDm->PayeeIndexStale);
    FScreen->BtnOk->click();
    QVERIFY(!FScreen->isVisible());
}

void TstPayeeScreen::declinedDeleteKeepsTheTyping() {
    Open({Valid(QStringLiteral("Acme")), Valid(QStringLiteral("Beta"))});
    Retype(FScreen->City, QStringLiteral("Joliet"));
    // Cancel declines the delete; the typed city must survive it and then be saved by OK.
    FUser->Answers = {pn::TMsgResult::Cancel};
    QTest::keyClick(FScreen->City, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(FUser->Messages.size(), 1);
    QCOMPARE(FilePayees(), 2);
    QCOMPARE(FScreen->City->text(), QStringLiteral("Joliet"));
    FScreen->BtnOk->click();
    // The typing reached the file only through OK, after the declined delete.
    QCOMPARE(FilePayee(1).text(PayeeField::CityStZip), QStringLiteral("Joliet IL 61602"));
}

void TstPayeeScreen::movesSaveFirst() {
    Open({Valid(QStringLiteral("Acme")), Valid(QStringLiteral("Beta")),
          Valid(QStringLiteral("Gamma"))});
    Retype(FScreen->CompName, QStringLiteral("Acme Trading"));
    // Alt+L jumps to the last payee and saves Acme's edit first; fields the screen does not show,
    // such as the money amount, keep their values.
    QTest::keyClick(FScreen->CompName, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(FScreen->PayeeName->text(), QStringLiteral("Gamma"));
    QCOMPARE(FilePayee(1).text(PayeeField::CompName), QStringLiteral("Acme Trading"));
    QCOMPARE(FilePayee(1).text(PayeeField::CityStZip), QStringLiteral("Peoria IL 61602"));
    QCOMPARE(FilePayee(1).money(PayeeField::F1099NEC1), 1250.5);
    Retype(FScreen->ZipCode, QStringLiteral("61603"));
    // Prior from record 3 saves the zip change to payee 3 before moving to Beta.
    QTest::mouseClick(FScreen->RSNavigator->Button(pn::nbPrior), Qt::LeftButton);
    QCOMPARE(FScreen->PayeeName->text(), QStringLiteral("Beta"));
    QCOMPARE(FilePayee(3).text(PayeeField::ZipCode), QStringLiteral("61603"));
    // Alt+F returns to record 1, where Prior is disabled.
    QTest::keyClick(FScreen->ZipCode, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(FScreen->CompName->text(), QStringLiteral("Acme Trading"));
    QVERIFY(!FScreen->RSNavigator->Button(pn::nbPrior)->isEnabled());
    // A shortcut of a disabled button, or no shortcut at all, types nothing into the field.
    QTest::keyClick(FScreen->CompName, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(FScreen->CompName, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(FScreen->CompName->text(), QStringLiteral("Acme Trading"));
    // Neither key moved away from record 1.
    QCOMPARE(FDm->RSPayee.CurrentRecord(), 1);
}

void TstPayeeScreen::newAppendsAnEmptyBusinessPayee() {
    TRecord lee = Valid(QStringLiteral("Ann Lee"));
    lee.setFlag(PayeeField::Individual, true);
    lee.setText(PayeeField::LastName, QStringLiteral("Lee"));
    lee.setText(PayeeField::FirstName, QStringLiteral("Ann"));
    Open({lee});
    // The edited first name is saved when New is pressed, and PayeeName is rebuilt as Annie Lee.
    Retype(FScreen->FirstName, QStringLiteral("Annie"));
    QTest::keyClick(FScreen->FirstName, Qt::Key_E, Qt::AltModifier);
    QCOMPARE(FilePayees(), 2);
    QCOMPARE(FDm->RSPayee.CurrentRecord(), 2);
    QCOMPARE(FilePayee(1).text(PayeeField::PayeeName), QStringLiteral("Annie Lee"));
    // The appended record is all zeros, so its Individual flag is clear and every field is empty.
    QCOMPARE(FilePayee(2).Bytes(), QByteArray(1528, '\0'));
    QVERIFY(!FScreen->Individual->isChecked());
    for (QLineEdit* e :
         {FScreen->LastName, FScreen->FirstName, FScreen->PayeeName, FScreen->Address1,
          FScreen->City, static_cast<QLineEdit*>(FScreen->ZipCode)})
        QCOMPARE(e->text(), QString());
    QCOMPARE(FScreen->State->Code(), QString());
    QCOMPARE(FocusName(), QStringLiteral("PayeeName"));
    // The new payee is typed and saved where it was appended.
    TypeValidPayee(FScreen.get(), QStringLiteral("Zeta Corp"));
    FScreen->BtnOk->click();
    QVERIFY(!FScreen->isVisible());
    QCOMPARE(FilePayee(2).text(PayeeField::PayeeName), QStringLiteral("Zeta Corp"));
    QCOMPARE(FilePayee(2).text(PayeeField::CityStZip), QStringLiteral("Peoria IL 61602"));
}

void TstPayeeScreen::listShowsTheEditedNameInItsPlace() {
    Open({Valid(QStringLiteral("Delta")), Valid(QStringLiteral("Beta")),
          Valid(QStringLiteral("Gamma"))});
    // The index is built fresh so the next check shows that typing alone makes it stale.
    FDm->BuildPayeeIndex();
    QVERIFY(!FDm->PayeeIndexStale);
    Retype(FScreen->PayeeName, QStringLiteral("Alpha"));
    QVERIFY(FDm->PayeeIndexStale);
    QStringList rows;
    // Runs when the list dialog opens modally: it records the rows, picks the row at index 2 and
    // presses OK.
    PnTest::OnNextModal([&rows](QWidget* w) {
        auto* list = qobject_cast<pn::TFrmRecList*>(w);
        QVERIFY(list);
        for (int i = 0; i < list->RecordListBox->count(); ++i)
            rows << list->RecordListBox->item(i)->text();
        list->RecordListBox->setCurrentRow(2);
        list->BtnOk->click();
    });
    QTest::keyClick(FScreen->PayeeName, Qt::Key_I, Qt::AltModifier);
    // The first row shows the typed Alpha, not the saved Delta; index 2 is Gamma, which is record
    // 3.
    QCOMPARE(rows, (QStringList{"Alpha", "Beta", "Gamma"}));
    QCOMPARE(FScreen->PayeeName->text(), QStringLiteral("Gamma"));
    QCOMPARE(FDm->RSPayee.CurrentRecord(), 3);
    // Opening the list saved the edit to record 1.
    QCOMPARE(FilePayee(1).text(PayeeField::PayeeName), QStringLiteral("Alpha"));
    // With one payee the list only says so.
    FScreen->BtnOk->click();
    // The screen is dropped before the file closes, the same order that cleanup uses.
    FScreen.reset();
    FDm->ClosePayerFile();
    Open({Valid(QStringLiteral("Solo"))});
    QTest::mouseClick(FScreen->RSNavigator->Button(pn::nbList), Qt::LeftButton);
    QTest::keyClick(FScreen->PayeeName, Qt::Key_I, Qt::AltModifier);
    QVERIFY(FUser->Messages.isEmpty()); // List is disabled: nothing happens
}

QTEST_MAIN(TstPayeeScreen)
#include "tst_payeescreen.moc"
