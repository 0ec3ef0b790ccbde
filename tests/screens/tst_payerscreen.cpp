/*
 * Qt Test suite that drives the payer screen (TFrmPayer) with real keystrokes and clicks, then
 * reads the payer record back from the .PR21 file and compares it field by field. Before each test
 * or data row, init gives a fresh scripted user and data module. Open writes a payer-and-one-payee
 * pair under a new name, opens it without the password prompt, and shows the screen active.
 * FilePayer rereads the saved bytes through PayerLayout. Messages the screen raises are read back
 * from FUser, and cleanup destroys the screen before the file is closed.
 */
#include "common/exceptions.h"
#include "controls/dialogparts.h"
#include "controls/filteredit.h"
#include "controls/stateedit.h"
#include "payerfixture.h"
#include "screens/frmpayer.h"
#include "screens/maskedit.h"
#include "screens/screenutils.h"
#include "screentyping.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace fixture;
using namespace typing;

// The payer screen typed into as a user would; what counts is what reaches the .PR21 file.
class TstPayerScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Sets the default locale before any screen is built, so locale-dependent text and input
        // behave the same on every machine.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Installed once for the whole run; the tests that press Return on a focused button rely
        // on it.
        pn::InstallButtonEnterKey(); // as the program does at start-up
    }
    // Qt Test runs init before every test function and before every data row, so each row gets its
    // own scripted user and data module.
    void init();
    void cleanup();

    void controlsAndTexts_data();
    void controlsAndTexts();
    void enterWalksTheFieldsAndOkSaves();
    void enterOnHelpOnlyShowsHelp();
    void payerNameShowsFortyCapitals();
    void closeRules_data();
    void closeRules();
    void emptyPayerAsksForTheName();
    void signerPresentFollowsTheName();
    void storedStateCodes_data();
    void storedStateCodes();
    void maskedFieldsKeepBlanks();

private:
    // Opens a pair whose payer is `payer`; the screen is shown and active.
    void Open(const TRecord& payer);
    // Builds the base payer that closeRules' rows start from; each failing row breaks one rule of
    // it.
    TRecord ValidPayer() const;
    // Reads the payer record back from the .PR21 file saved beside FFile.
    TRecord FilePayer() const;
    // Escape as the user presses it in the focused field.
    void PressEscape();

    // One temporary directory serves the whole run; each Open writes a new file name inside it, so
    // rows never share a file.
    QTemporaryDir FDir;
    // Path returned by WritePair for the latest Open; FilePayer derives the .PR21 name from it.
    QString FFile;
    // Records the messages shown to the user; tests compare MessageTexts() against the expected
    // text.
    std::unique_ptr<TScriptedInteraction> FUser;
    std::unique_ptr<TFrmDataModule> FDm;
    std::unique_ptr<TFrmPayer> FScreen;
};

void TstPayerScreen::init() {
    FUser = std::make_unique<TScriptedInteraction>();
    FDm = std::make_unique<TFrmDataModule>();
}

void TstPayerScreen::cleanup() {
    // The screen is destroyed first because it was built on a reference to *FDm, which must
    // outlive it.
    FScreen.reset();
    // The file is closed only if it is open; Open can stop at a failed QVERIFY before or while
    // opening it.
    if (FDm->RSPayee.Active())
        FDm->ClosePayerFile();
    FDm.reset();
    FUser.reset();
}

TRecord TstPayerScreen::ValidPayer() const {
    TRecord r(PayerLayout());
    r.setText(PayerField::PayerName, QStringLiteral("Acme Tools"));
    r.setText(PayerField::Address1, QStringLiteral("1 Main St"));
    r.setText(PayerField::City, QStringLiteral("Springfield"));
    r.setText(PayerField::State, QStringLiteral("IL"));
    r.setText(PayerField::ZipCode, QStringLiteral("62701"));
    r.setText(PayerField::Contact, QStringLiteral("Ann Lee"));
    r.setText(PayerField::PhoneNum, QStringLiteral("217-555-1234"));
    r.setText(PayerField::EmpIDNum, QStringLiteral("12-3456789"));
    r.setText(PayerField::StateName1, QStringLiteral("IL"));
    r.setText(PayerField::StateID1, QStringLiteral("1234567"));
    return r;
}

void TstPayerScreen::Open(const TRecord& payer) {
    // Static, so the names run P1, P2, … across all tests and rows of the run.
    static int serial = 0;
    // The pair holds the given payer and a single payee named "Someone".
    FFile = WritePair(FDir.filePath(QStringLiteral("P%1").arg(++serial)), payer,
                      {Payee(QStringLiteral("Someone"))});
    // Without this, opening a payer that has a Password (as in enterWalksTheFieldsAndOkSaves)
    // would wait on a prompt.
    FDm->SkipPasswordPrompt = true;
    QVERIFY(FDm->OpenPayerFile(FFile));
    // Built only after the file is open, on the same data module the file was opened in.
    FScreen = std::make_unique<TFrmPayer>(*FDm);
    FScreen->show();
    // Waiting for activation ensures focusWidget() and the key clicks that follow reach this
    // screen.
    QVERIFY(QTest::qWaitForWindowActive(FScreen.get()));
}

TRecord TstPayerScreen::FilePayer() const {
    TRecord r(PayerLayout());
    // chopped(5) drops the last five characters of FFile, and .PR21 is appended in their place to
    // name the payer file.
    const QByteArray bytes = ReadBytes(FFile.chopped(5) + QStringLiteral(".PR21"));
    // Fills the record from the raw file bytes, laid out by PayerLayout.
    r.Assign(bytes.constData(), int(bytes.size()));
    return r;
}

void TstPayerScreen::PressEscape() {
    // focusWidget() can be null when no widget has focus; the key then goes to the screen itself.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : FScreen.get(), Qt::Key_Escape);
}

// Columns: the control's object name, the text of its buddy label, and the expected maxLength and
// ValidChars. maxLength is checked only when the control is a QLineEdit, and validChars only when
// it is a TFilterEdit.
void TstPayerScreen::controlsAndTexts_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("validChars");
    QTest::newRow("payer name") << "PayerName"
                                << "Payer's name" << 40 << "";
    QTest::newRow("trade name") << "TradeName"
                                << "Trade name" << 40 << "";
    QTest::newRow("address 1") << "Address1"
                               << "Address 1" << 30 << "";
    QTest::newRow("address 2") << "Address2"
                               << "Address 2" << 10 << "";
    QTest::newRow("city") << "City"
                          << "City" << 16 << "";
    QTest::newRow("state") << "State"
                           << "State" << 0 << "";
    QTest::newRow("zip") << "ZipCode"
                         << "Zip Code" << 10 << "[0..9,-]";
    QTest::newRow("contact") << "Contact"
                             << "Contact" << 30 << "";
    QTest::newRow("phone") << "PhoneNum"
                           << "Telephone no." << 12 << "";
    QTest::newRow("fax") << "FaxNum"
                         << "Fax number" << 12 << "";
    QTest::newRow("e-mail") << "Email"
                            << "E-mail address" << 40 << "";
    QTest::newRow("EIN") << "EmpIDNum"
                         << "Federal I.D. no." << 10 << "";
    QTest::newRow("SSN") << "SocSecNum"
                         << "or Soc. Sec. no." << 11 << "";
    QTest::newRow("primary state") << "StateName1"
                                   << "Primary state" << 0 << "";
    QTest::newRow("primary id") << "StateID1"
                                << "and I.D. no." << 12 << "[0..9]";
    QTest::newRow("secondary state") << "StateName2"
                                     << "Secondary state" << 0 << "";
    QTest::newRow("secondary id") << "StateID2"
                                  << "and I.D. no." << 12 << "[0..9]";
    QTest::newRow("primary locality") << "Locality1"
                                      << "Primary locality" << 15 << "";
    QTest::newRow("secondary locality") << "Locality2"
                                        << "Secondary locality" << 15 << "";
    QTest::newRow("routing number") << "RTN"
                                    << "Routing number" << 9 << "[0..9]";
    // "[]" and "" are compared as distinct strings, so the signer rows expect a different
    // ValidChars from the rows above.
    QTest::newRow("signer name") << "SignerName"
                                 << "Name" << 30 << "[]";
    QTest::newRow("signer title") << "SignerTitle"
                                  << "Title" << 20 << "[]";
}

void TstPayerScreen::controlsAndTexts() {
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(int, maxLength);
    QFETCH(QString, validChars);
    Open(ValidPayer());
    // Field looks up the control by the row's field name.
    QWidget* control = Field(FScreen.get(), field);
    QLabel* caption = nullptr;
    // The caption is found only through QLabel::buddy; if several labels are buddied to the
    // control, the last one found is kept.
    for (QLabel* l : FScreen->findChildren<QLabel*>())
        if (l->buddy() == control)
            caption = l;
    QVERIFY(caption);
    QCOMPARE(caption->text(), label);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(edit->maxLength(), maxLength);
        // Types five characters more than the limit (45 sevens for the payer name) and checks that
        // no more than maxLength of them show.
        QTest::keyClicks(edit, QString(maxLength + 5, QLatin1Char('7')));
        QVERIFY(edit->displayText().size() <= maxLength);
    }
    if (auto* filter = qobject_cast<pn::TFilterEdit*>(control))
        QCOMPARE(filter->ValidChars(), validChars);
    // These screen-wide checks repeat on every row.
    QCOMPARE(FScreen->windowTitle(), QStringLiteral("Payer Data"));
    QCOMPARE(FScreen->property("helpContext").toInt(), 10);
    QCOMPARE(FScreen->BtnHelp->toolTip(), QStringLiteral("Help with this form"));
    QCOMPARE(FScreen->BtnOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(FScreen->LblSigner->text(),
             QStringLiteral("Person responsible for signing tax forms  (this data is optional, "
                            "however if you enter a name, you must also complete the title "
                            "field). If you complete these fields, the name will be printed on "
                            "the signature line along with the current date:"));
    // The payer's State picker refuses deletion, while both StateName pickers allow it.
    QVERIFY(!FScreen->State->OkToDel());
    QVERIFY(FScreen->StateName1->OkToDel() && FScreen->StateName2->OkToDel());
    QCOMPARE(FScreen->StateID1->CharCase(), pn::TCharCase::Upper);
}

void TstPayerScreen::enterWalksTheFieldsAndOkSaves() {
    // Starts from a payer that holds only a name, a password and the show-on-open flag, so every
    // other field is filled by typing.
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("New File"));
    payer.setText(PayerField::Password, QStringLiteral("scrambled"));
    payer.setFlag(PayerField::ShowPayerOnOpen, true);
    Open(payer);
    // Field, what the user types there (a state field: its letter pressed until the code shows).
    const QList<std::pair<QString, QString>> entries = {
        {"PayerName", "Acme Tools & Dies"},
        {"TradeName", "Acme"},
        {"Address1", "1 Main St"},
        {"Address2", "Suite 4"},
        {"City", "Springfield"},
        {"State", "IL"},
        {"ZipCode", "62701-1234"},
        {"Contact", "Ann Lee"},
        {"PhoneNum", "2175551234"},
        {"FaxNum", ""},
        {"Email", "ann@acme.example"},
        {"EmpIDNum", "123456789"},
        {"SocSecNum", ""},
        {"StateName1", "IL"},
        {"StateID1", "00123"},
        {"StateName2", "MO"},
        {"StateID2", "456"},
        {"Locality1", "Sangamon"},
        {"Locality2", ""},
        {"RTN", "011000015"},
        {"SignerName", "Ann Lee"},
        {"SignerTitle", "Treasurer"},
    };
    // Each step first asserts that focus is on the named field, so the list order is the Enter
    // order the screen must keep.
    for (const auto& [name, typed] : entries) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), name);
        if (auto* state = qobject_cast<pn::TStateEdit*>(focus)) {
            for (int i = 0; i < 12 && state->Code() != typed; ++i)
                QTest::keyClicks(state, typed.left(1));
        } else if (qobject_cast<pn::TMaskEdit*>(focus)) {
            QTest::keyClicks(focus, typed); // the cursor waits at the first blank
        } else {
            // Ctrl+A selects the existing text so typing replaces it; "New File" in PayerName is
            // overwritten this way.
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus, typed);
        }
        // Return moves focus to the next field; after the last field, focus should land on Ok.
        QTest::keyClick(focus, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), FScreen->BtnOk);
    // Return on the focused Ok button saves and hides the screen.
    QTest::keyClick(FScreen->BtnOk, Qt::Key_Return);
    QVERIFY(!FScreen->isVisible());
    // No message means the typed payer passed every close check.
    QVERIFY(FUser->Messages.isEmpty());

    const TRecord r = FilePayer();
    QCOMPARE(r.text(PayerField::PayerName), QStringLiteral("Acme Tools & Dies"));
    QCOMPARE(r.text(PayerField::TradeName), QStringLiteral("Acme"));
    QCOMPARE(r.text(PayerField::Address2), QStringLiteral("Suite 4"));
    QCOMPARE(r.text(PayerField::State), QStringLiteral("IL"));
    QCOMPARE(r.text(PayerField::ZipCode), QStringLiteral("62701-1234"));
    // Derived on save from city, state and zip: "Springfield" + "IL" + "62701-1234" gives
    // "Springfield IL 62701-1234".
    QCOMPARE(r.text(PayerField::CityStZip), QStringLiteral("Springfield IL 62701-1234"));
    // The ten digits typed into the masked field are stored with the mask's hyphens.
    QCOMPARE(r.text(PayerField::PhoneNum), QStringLiteral("217-555-1234"));
    // An untyped masked field is stored as its mask: blanks with the hyphens in place (3-3-4 for
    // fax, 3-2-4 for SSN).
    QCOMPARE(r.text(PayerField::FaxNum), QStringLiteral("   -   -    "));
    QCOMPARE(r.text(PayerField::Email), QStringLiteral("ann@acme.example"));
    // "123456789" typed into the EIN field is stored as "12-3456789".
    QCOMPARE(r.text(PayerField::EmpIDNum), QStringLiteral("12-3456789"));
    QCOMPARE(r.text(PayerField::SocSecNum), QStringLiteral("   -  -    "));
    QCOMPARE(r.text(PayerField::StateName1), QStringLiteral("IL"));
    QCOMPARE(r.text(PayerField::StateID1), QStringLiteral("00123"));
    QCOMPARE(r.text(PayerField::StateName2), QStringLiteral("MO"));
    QCOMPARE(r.text(PayerField::StateID2), QStringLiteral("456"));
    QCOMPARE(r.text(PayerField::Locality1), QStringLiteral("Sangamon"));
    QCOMPARE(r.text(PayerField::Locality2), QString());
    QCOMPARE(r.text(PayerField::RTN), QStringLiteral("011000015"));
    QCOMPARE(r.text(PayerField::SignerName), QStringLiteral("Ann Lee"));
    QCOMPARE(r.text(PayerField::SignerTitle), QStringLiteral("Treasurer"));
    // Set because a signer name was typed; signerPresentFollowsTheName checks that it is cleared
    // again.
    QVERIFY(r.flag(PayerField::SignerPresent));
    // The password and the show-on-open flag are not the screen's to change.
    QCOMPARE(r.text(PayerField::Password), QStringLiteral("scrambled"));
    QVERIFY(r.flag(PayerField::ShowPayerOnOpen));
    // The in-memory payer matches the file byte for byte after saving.
    QCOMPARE(FDm->CurPayer.Bytes(), r.Bytes());
}

// Enter on the focused Help button shows help; it neither checks nor saves nor closes.
void TstPayerScreen::enterOnHelpOnlyShowsHelp() {
    // Kept so the file can be compared with exactly what was written before the screen opened.
    TRecord payer = ValidPayer();
    Open(payer);
    QList<int> topics;
    // Collects each help topic requested. The handler captures the local list by reference, so it
    // is cleared again before the test returns.
    pn::SetHelpHandler([&topics](int topic) { topics << topic; });
    // Makes an unsaved change, so any save would show up in the file.
    QTest::keyClicks(FScreen->PayerName, QStringLiteral(" Inc"));
    FScreen->BtnHelp->setFocus();
    QTest::keyClick(FScreen->BtnHelp, Qt::Key_Return);
    pn::SetHelpHandler(nullptr);
    // Exactly one request, for topic 10, the screen's helpContext checked in controlsAndTexts.
    QCOMPARE(topics, QList<int>{10});
    QVERIFY(FScreen->isVisible());
    // The " Inc" edit never reached the file.
    QCOMPARE(FilePayer().Bytes(), payer.Bytes());
}

// A payer's name of 40 capitals shows whole: nothing scrolls out at the left.
void TstPayerScreen::payerNameShowsFortyCapitals() {
    Open(ValidPayer());
    QLineEdit* name = FScreen->PayerName;
    // Twice A–Z is 52 letters; left(40) keeps A–Z followed by A–N.
    const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(2).left(40);
    name->setText(capitals);
    // Cursor at the end, where a line edit scrolls furthest to the left.
    name->setCursorPosition(40);
    name->repaint(); // the line edit scrolls while it paints
    // A point 6 px in from the left edge must still map to position 0, so the first letter is
    // still visible.
    QCOMPARE(name->cursorPositionAt(QPoint(6, name->height() / 2)), 0);
}

// Row names start with the number of the rule they break. The last row breaks rules 3, 9 and 15 at
// once and expects only the city message, so rules are checked in number order.
void TstPayerScreen::closeRules_data() {
    // Edits applied to a payer that passes: "Field=text" is typed; "*Field=text" is stored in
    // the file before the screen opens. An empty message means the close succeeds.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Two spaces count as blank.
    QTest::newRow("1 name blank") << QStringList{"PayerName=  "} << "Payer name is missing."
                                  << "PayerName";
    QTest::newRow("2 address blank") << QStringList{"Address1="} << "Payer address 1 is missing."
                                     << "Address1";
    QTest::newRow("3 city blank") << QStringList{"City= "} << "Payer's city name is missing."
                                  << "City";
    // Stored rather than typed, since the picker offers only listed codes; an unlisted code shows
    // blank (see storedStateCodes), which fails the state rule.
    QTest::newRow("4 state not in list")
        << QStringList{"*State=XX"} << "Payer's state name is missing."
        << "State";
    // Five digits or five plus four pass; five plus three fails.
    QTest::newRow("5 zip 12345-678")
        << QStringList{"ZipCode=12345-678"} << "Payer's Zip Code is invalid."
        << "ZipCode";
    QTest::newRow("5 zip 12345") << QStringList{"ZipCode=12345"} << ""
                                 << "";
    QTest::newRow("5 zip 12345-6789") << QStringList{"ZipCode=12345-6789"} << ""
                                      << "";
    QTest::newRow("6 contact blank")
        << QStringList{"Contact="} << "Payer's contact person is missing."
        << "Contact";
    // Nine digits, one short of a full number.
    QTest::newRow("7 phone short")
        << QStringList{"PhoneNum=217555123"} << "Payer's telephone number is invalid."
        << "PhoneNum";
    QTest::newRow("8 no EIN, no SSN")
        << QStringList{"EmpIDNum="} << "Payer's Employer I.D. or Social security number is invalid."
        << "EmpIDNum";
    // Nine digits starting 07, refused even though its length is right.
    QTest::newRow("8 refused EIN prefix")
        << QStringList{"EmpIDNum=071234567"}
        << "Payer's Employer I.D. or Social security number is invalid."
        << "EmpIDNum";
    // Clearing the EIN passes when a Social Security number is typed instead.
    QTest::newRow("8 only an SSN") << QStringList{"EmpIDNum=", "SocSecNum=123456780"} << ""
                                   << "";
    QTest::newRow("9 routing eight digits")
        << QStringList{"RTN=01100001"} << "Routing number is invalid."
        << "RTN";
    // Differs from the valid row only in the last digit.
    QTest::newRow("9 routing bad check digit")
        << QStringList{"RTN=011000016"} << "Routing number is invalid."
        << "RTN";
    QTest::newRow("9 routing valid") << QStringList{"RTN=011000015"} << ""
                                     << "";
    // Both halves empty give a combined message, and focus goes to the code.
    QTest::newRow("10 primary pair empty") << QStringList{"StateName1=", "StateID1="}
                                           << "Primary State Code and ID number are missing."
                                           << "StateName1";
    // ValidPayer has StateID1, so clearing only the code leaves an ID without a code.
    QTest::newRow("11 primary id without code")
        << QStringList{"StateName1="} << "Primary State Code is invalid."
        << "StateName1";
    QTest::newRow("12 primary code without id")
        << QStringList{"StateID1="} << "Primary state ID number is missing."
        << "StateID1";
    // Focus goes to the missing code, not to the ID that was typed.
    QTest::newRow("13 secondary id without code")
        << QStringList{"StateID2=55"} << "Secondary State Code is missing."
        << "StateName2";
    QTest::newRow("14 secondary code without id")
        << QStringList{"StateName2=CA"} << "Secondary state ID number is missing."
        << "StateID2";
    QTest::newRow("14 secondary pair complete") << QStringList{"StateName2=CA", "StateID2=77"} << ""
                                                << "";
    QTest::newRow("15 signer without title")
        << QStringList{"SignerName=Bo Smith"} << "Signer title is missing."
        << "SignerTitle";
    // The rule is one-sided: a title alone passes, while a name alone fails.
    QTest::newRow("15 title without signer") << QStringList{"SignerTitle=CEO"} << ""
                                             << "";
    QTest::newRow("first failing rule wins")
        << QStringList{"RTN=1", "City=", "SignerName=X"} << "Payer's city name is missing."
        << "City";
}

void TstPayerScreen::closeRules() {
    QFETCH(QStringList, edits);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TRecord payer = ValidPayer();
    // First pass: starred edits are written into the record before the file exists. The text
    // before '=' is looked up in PayerLayout, and the text after it is stored.
    for (const QString& edit : edits)
        if (edit.startsWith(QLatin1Char('*')))
            payer.setText(*PayerLayout().Find(edit.mid(1).section('=', 0, 0)),
                          edit.section('=', 1));
    Open(payer);
    const QByteArray before = FilePayer().Bytes();
    // Second pass: unstarred edits are retyped into the open screen in row order.
    for (const QString& edit : edits)
        if (!edit.startsWith(QLatin1Char('*')))
            Retype(FScreen.get(), edit.section('=', 0, 0), edit.section('=', 1));
    // Escape runs the same close checks as Ok.
    PressEscape();
    if (message.isEmpty()) {
        QVERIFY2(FUser->Messages.isEmpty(), qPrintable(FUser->MessageTexts().join('|')));
        QVERIFY(!FScreen->isVisible());
        // A passing row must have saved, and every passing row's edit differs from ValidPayer, so
        // the bytes change.
        QVERIFY(FilePayer().Bytes() != before || edits.isEmpty());
        return;
    }
    // Exactly one message, with the expected text.
    QCOMPARE(FUser->MessageTexts(), QStringList{message});
    QCOMPARE(FUser->Messages.first().Icon, pn::TMsgIcon::Error);
    QVERIFY(FScreen->isVisible());
    // The screen moves focus to the field whose rule failed.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(FilePayer().Bytes(), before); // nothing was written
    // Ok is refused the same way.
    FScreen->BtnOk->click();
    // The second refusal adds a second message.
    QCOMPARE(FUser->Messages.size(), 2);
    QVERIFY(FScreen->isVisible());
}

void TstPayerScreen::emptyPayerAsksForTheName() {
    // All fields blank, so the first rule (the payer's name) fails.
    Open(TRecord(PayerLayout()));
    // Escape is pressed in Address1, but focus is moved to PayerName.
    QTest::keyClick(FScreen->Address1, Qt::Key_Escape);
    QCOMPARE(FUser->MessageTexts(), QStringList{QStringLiteral("Payer name is missing.")});
    QVERIFY(FScreen->isVisible());
    QCOMPARE(QApplication::focusWidget(), FScreen->PayerName);
    // Completing the payer lets the window close, and the file holds the payer.
    TypeValidPayer(FScreen.get());
    PressEscape();
    QVERIFY(!FScreen->isVisible());
    QCOMPARE(FilePayer().text(PayerField::PhoneNum), QStringLiteral("217-555-1234"));
    QCOMPARE(FilePayer().text(PayerField::CityStZip), QStringLiteral("Springfield IL 62701"));
}

// SignerPresent is recomputed at each save from whether the signer name is blank.
void TstPayerScreen::signerPresentFollowsTheName() {
    Open(ValidPayer());
    Retype(FScreen->SignerName, QStringLiteral("Ann Lee"));
    Retype(FScreen->SignerTitle, QStringLiteral("Owner"));
    // Saves and hides; show() reopens the same screen on the same file.
    FScreen->BtnOk->click();
    QVERIFY(FilePayer().flag(PayerField::SignerPresent));
    FScreen->show();
    // Three spaces count as no name, so the close passes even though the title "Owner" is still
    // there.
    Retype(FScreen->SignerName, QStringLiteral("   "));
    FScreen->BtnOk->click();
    QVERIFY(!FScreen->isVisible());
    QVERIFY(!FilePayer().flag(PayerField::SignerPresent));
    // The name is still stored exactly as typed, spaces included.
    QCOMPARE(FilePayer().text(PayerField::SignerName), QStringLiteral("   "));
    // The flag's byte is zero at its offset, not merely read back as false.
    QCOMPARE(FilePayer().byte(PayerField::SignerPresent.Offset), 0);
}

// A listed code shows as stored, a lower-case code shows upper-cased, and an unlisted or empty
// code shows blank.
void TstPayerScreen::storedStateCodes_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("listed") << "MO"
                            << "MO";
    QTest::newRow("lower case") << "ca"
                                << "CA";
    QTest::newRow("not in the list") << "XX"
                                     << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstPayerScreen::storedStateCodes() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TRecord payer = ValidPayer();
    payer.setText(PayerField::State, stored);
    payer.setText(PayerField::StateName2, stored);
    // An ID is given so the secondary pair's rules depend only on the code.
    payer.setText(PayerField::StateID2, QStringLiteral("9"));
    Open(payer);
    QCOMPARE(FScreen->State->Code(), shown);
    QCOMPARE(FScreen->StateName2->Code(), shown);
    PressEscape();
    // A blank State fails rule 4, which is checked before the secondary-state rules.
    if (shown.isEmpty()) {
        QCOMPARE(FUser->MessageTexts(),
                 QStringList{QStringLiteral("Payer's state name is missing.")});
        return;
    }
    QVERIFY(!FScreen->isVisible());
    QCOMPARE(FilePayer().text(PayerField::State), shown);
    // The city line uses the shown code; for example, a stored "ca" saves as "Springfield CA
    // 62701".
    QCOMPARE(FilePayer().text(PayerField::CityStZip),
             QStringLiteral("Springfield ") + shown + QStringLiteral(" 62701"));
}

void TstPayerScreen::maskedFieldsKeepBlanks() {
    Open(ValidPayer());
    // Digits only; the hyphens stay in place; a half-typed number keeps its blanks.
    Retype(FScreen->FaxNum, QStringLiteral("21x7-5"));
    QCOMPARE(FScreen->FaxNum->Text(), QStringLiteral("217-5  -    "));
    Retype(FScreen->SocSecNum, QStringLiteral("123456780"));
    // Nine digits fill the 3-2-4 mask completely.
    QCOMPARE(FScreen->SocSecNum->Text(), QStringLiteral("123-45-6780"));
    // An Alt chord types nothing.
    QTest::keyClick(FScreen->SocSecNum, Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(FScreen->Email, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(FScreen->Email->text(), QString());
    // A half-typed fax does not block saving, and the blanks are stored as shown.
    FScreen->BtnOk->click();
    QCOMPARE(FilePayer().text(PayerField::FaxNum), QStringLiteral("217-5  -    "));
    QCOMPARE(FilePayer().text(PayerField::SocSecNum), QStringLiteral("123-45-6780"));
}

QTEST_MAIN(TstPayerScreen)
#include "tst_payerscreen.moc"
