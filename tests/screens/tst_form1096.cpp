/*
 * Drives the 1096 screen over a payer file that each test writes afresh through TFormFixture, then
 * checks the labels, figures, messages and stored bytes that result. Open writes the pair, shows
 * the screen and keeps a pointer to it in FScreen; clicks and key presses go through the real
 * widgets. The check boxes pick one form type at a time, and the three figures are recomputed from
 * the payees for that type. Settings and help go through a temporary home folder and a replaceable
 * help handler.
 */
#include "common/settingsstore.h"
#include "controls/checkboxedit.h"
#include "formfixture.h"
#include "printing/printsetup.h"
#include "screens/frm1096.h"
#include "screens/screenutils.h"
#include "temphome.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;
using namespace formfixture;

namespace {

// A fixture payee with 1099-NEC boxes 1 and 4 set; as checkBoxesChooseOneType shows, box 1 feeds
// the total and box 4 the FITW figure.
TRecord NecPayee(const QString& name, double box1, double box4) {
    TRecord r = Payee(name);
    r.setMoney(PayeeField::F1099NEC1, box1);
    r.setMoney(PayeeField::F1099NEC4, box4);
    return r;
}

} // namespace

// The 1096 screen: the filer, the one form type chosen with the check boxes and its figures.
class TstForm1096 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opening();
    void filerLabels_data();
    void filerLabels();
    void checkBoxesChooseOneType();
    void withholdingAloneMakesNoForm();
    void formCountHasNoSeparator();
    void printRefusals();
    void closeWritesNothing();
    void helpAndOffsets();

private:
    // Opens the pair, stops the run if it cannot, and shows the screen; FScreen points into the
    // fixture, which owns the dialog.
    TFrm1096* Open(const TRecord& payer, const QList<TRecord>& payees);
    // The form count, the FITW figure and the total, as the text the screen shows.
    QStringList Figures() const {
        return {FScreen->TotalForms->text(), FScreen->FITW->text(), FScreen->Total->text()};
    }
    // formType indexes CheckBoxes directly, so the ft constants serve as box positions.
    void Click(int formType) { QTest::mouseClick(FScreen->CheckBoxes[formType], Qt::LeftButton); }

    // Home folder for the whole run; each test's payer files also land here, named by the
    // fixture's serial.
    QTemporaryDir FHome;
    std::unique_ptr<TFormFixture> F;
    TFrm1096* FScreen = nullptr;
};

void TstForm1096::initTestCase() {
    // Points the program's home at the temporary folder before any screen opens.
    PnTest::UseHome(FHome.path());
    // en_US grouping gives the 1,000.25 style of the figures compared below.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstForm1096::init() {
    // A fresh fixture per test: a new data module, scripted user and screen, so messages and form
    // type do not carry over.
    F = std::make_unique<TFormFixture>(FHome.path());
}

void TstForm1096::cleanup() {
    // FScreen is cleared before the fixture, which owns the dialog, is destroyed.
    FScreen = nullptr;
    F.reset();
}

TFrm1096* TstForm1096::Open(const TRecord& payer, const QList<TRecord>& payees) {
    if (!F->Open(payer, payees))
        qFatal("cannot open the payer file");
    FScreen = F->Show<TFrm1096>([](TFrmDataModule& dm) { return std::make_unique<TFrm1096>(dm); });
    return FScreen;
}

void TstForm1096::opening() {
    // Set before opening to show that the screen neither checks the matching box nor changes the
    // type.
    F->Dm->CurrentFormType = ft1099R;
    Open(Payer(), {NecPayee(QStringLiteral("Alpha"), 10, 0)});
    QCOMPARE(
        FScreen->windowTitle(),
        QStringLiteral("Form 1096 Annual Summary and Transmittal of U.S. Information Returns"));
    // Topic 12 is also what helpAndOffsets expects the Help button to raise.
    QCOMPARE(FScreen->property("helpContext").toInt(), 12);
    QCOMPARE(FScreen->BtnPrint->text(), QStringLiteral("&Print"));
    QCOMPARE(FScreen->BtnClose->text(), QStringLiteral("&Close"));
    QCOMPARE(FScreen->BtnHelp->toolTip(), QStringLiteral("Help with this form"));
    QVERIFY(FScreen->NoFormTypeChosen);
    QCOMPARE(Figures(), (QStringList{"0", "0.00", "0.00"}));
    QCOMPARE(FScreen->TotalForms->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(FScreen->FITW->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(F->FocusName(), QStringLiteral("CB1098"));
    QStringList order{F->FocusName()};
    // Six presses of Return walk the focus through the other six boxes in order.
    for (int i = 0; i < 6; ++i) {
        F->Press(Qt::Key_Return);
        order << F->FocusName();
    }
    QCOMPARE(order, (QStringList{"CB1098", "CB1099DIV", "CB1099INT", "CB1099MISC", "CB1099NEC",
                                 "CB1099R", "CB1099S"}));
    for (TCheckBoxEdit* box : FScreen->CheckBoxes)
        QVERIFY(!box->Checked());
    QCOMPARE(F->Dm->CurrentFormType, ft1099R); // opening leaves the form type alone
}

void TstForm1096::filerLabels_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("name line") << true << "PayerName"
                               << "Acme Tools";
    QTest::newRow("trade name line, ampersand shown") << true << "TradeName"
                                                      << "Acme & Sons";
    QTest::newRow("first address line") << true << "Address1"
                                        << "1 Main St";
    QTest::newRow("second address line") << true << "Address2"
                                         << "Suite 4";
    QTest::newRow("EIN") << true << "EmpIDNum"
                         << "12-3456789";
    QTest::newRow("no SSN beside an EIN") << true << "SocSecNum"
                                          << "";
    QTest::newRow("contact") << true << "Contact"
                             << "Ann Lee";
    QTest::newRow("email") << true << "Email"
                           << "ann@acme.example";
    QTest::newRow("telephone as stored") << true << "PhoneNum"
                                         << "217-555-1234";
    QTest::newRow("fax as stored") << true << "FaxNum"
                                   << "   -   -    ";
    QTest::newRow("city line") << true << "CityStZip"
                               << "Springfield IL 62701";
    QTest::newRow("no trade name: first line empty") << false << "PayerName"
                                                     << "";
    QTest::newRow("no trade name: name on the second") << false << "TradeName"
                                                       << "Acme Tools";
    QTest::newRow("no second address: first empty") << false << "Address1"
                                                    << "";
    QTest::newRow("no second address: street below") << false << "Address2"
                                                     << "1 Main St";
    QTest::newRow("no valid EIN: empty") << false << "EmpIDNum"
                                         << "";
    QTest::newRow("no valid EIN: the SSN") << false << "SocSecNum"
                                           << "123-45-6789";
}

void TstForm1096::filerLabels() {
    QFETCH(bool, full);
    QFETCH(QString, label);
    QFETCH(QString, text);
    TRecord payer = Payer();
    payer.setText(PayerField::Contact, QStringLiteral("Ann Lee"));
    payer.setText(PayerField::Email, QStringLiteral("ann@acme.example"));
    payer.setText(PayerField::FaxNum, QStringLiteral("   -   -    "));
    // Blanking the trade name, leaving a space as the second address and only the separator in the
    // EIN shifts the lines: the name moves to TradeName, the street to Address2, and the SSN
    // stands in for the EIN.
    if (!full) {
        payer.setText(PayerField::TradeName, QString());
        payer.setText(PayerField::Address2, QStringLiteral(" "));
        payer.setText(PayerField::EmpIDNum, QStringLiteral("  -       "));
    }
    Open(payer, {Payee(QStringLiteral("Alpha"))});
    QLabel* shown = FScreen->Label(label);
    QVERIFY(shown);
    QCOMPARE(shown->text(), text);
    // Plain text format keeps the ampersand in Acme & Sons, and any other stored text, from being
    // read as markup.
    QCOMPARE(shown->textFormat(), Qt::PlainText);
}

void TstForm1096::checkBoxesChooseOneType() {
    TRecord interest = Payee(QStringLiteral("Gamma"));
    interest.setMoney(PayeeField::F1099INT1, 10);
    Open(Payer(), {NecPayee(QStringLiteral("Alpha"), 1234.5, 600),
                   NecPayee(QStringLiteral("Beta"), 2000, 400.25), interest});
    Click(ft1099NEC);
    QVERIFY(!FScreen->NoFormTypeChosen);
    QCOMPARE(F->Dm->CurrentFormType, ft1099NEC);
    // NEC counts two payees: 600 + 400.25 = 1,000.25 withheld and 1,234.50 + 2,000 = 3,234.50 in
    // all; the interest payee is left out.
    QCOMPARE(Figures(), (QStringList{"2", "1,000.25", "3,234.50"}));
    // Choosing another type clears the first, by click or by the space bar.
    FScreen->CheckBoxes[ft1099INT]->setFocus();
    F->Press(Qt::Key_Space);
    QVERIFY(!FScreen->CheckBoxes[ft1099NEC]->Checked());
    QVERIFY(FScreen->CheckBoxes[ft1099INT]->Checked());
    QCOMPARE(F->Dm->CurrentFormType, ft1099INT);
    // INT counts only Gamma's 10.00, with nothing withheld.
    QCOMPARE(Figures(), (QStringList{"1", "0.00", "10.00"}));
    // Unchecking the checked one leaves none and shows zeros; the form type stays.
    Click(ft1099INT);
    for (TCheckBoxEdit* box : FScreen->CheckBoxes)
        QVERIFY(!box->Checked());
    QVERIFY(FScreen->NoFormTypeChosen);
    QCOMPARE(F->Dm->CurrentFormType, ft1099INT);
    QCOMPARE(Figures(), (QStringList{"0", "0.00", "0.00"}));
    // The totals walk moves through the payees, yet the current payee is the first again
    // afterwards.
    QCOMPARE(F->Dm->RSPayee.CurrentRecord(), 1); // the totals walk gave the payee back
}

void TstForm1096::withholdingAloneMakesNoForm() {
    Open(Payer(), {NecPayee(QStringLiteral("Alpha"), 0, 5)});
    Click(ft1099NEC);
    // Box 4 alone does not count the payee as a form, and its 5.00 is left out of the FITW figure
    // too.
    QCOMPARE(Figures(), (QStringList{"0", "0.00", "0.00"}));
}

void TstForm1096::formCountHasNoSeparator() {
    QList<TRecord> payees;
    for (int i = 0; i < 1000; ++i)
        payees << NecPayee(QStringLiteral("P%1").arg(i), 1.5, 0.25);
    Open(Payer(), payees);
    Click(ft1099NEC);
    // 1,000 payees give 1,000 x 0.25 = 250.00 and 1,000 x 1.5 = 1,500.00; the count shows as 1000,
    // with no group separator unlike the amounts.
    QCOMPARE(Figures(), (QStringList{"1000", "250.00", "1,500.00"}));
}

void TstForm1096::printRefusals() {
    Open(Payer(), {NecPayee(QStringLiteral("Alpha"), 100, 0)});
    // Focus is put on a later box first so the test can see the refusal move it back to the first
    // box.
    FScreen->CheckBoxes[ft1099S]->setFocus();
    QTest::mouseClick(FScreen->BtnPrint, Qt::LeftButton);
    QCOMPARE(F->User->MessageTexts(),
             QStringList{QStringLiteral("No forms have been selected for printing.")});
    QCOMPARE(F->FocusName(), QStringLiteral("CB1098"));
    // MISC is chosen though the only payee has NEC amounts, so nothing of that type can print.
    Click(ft1099MISC);
    QTest::mouseClick(FScreen->BtnPrint, Qt::LeftButton);
    QCOMPARE(F->User->MessageTexts().last(),
             QStringLiteral("There are no forms of the selected type available for printing."));
    QCOMPARE(F->User->Messages.last().Icon, TMsgIcon::Error);
}

void TstForm1096::closeWritesNothing() {
    Open(Payer(), {NecPayee(QStringLiteral("Alpha"), 100, 0)});
    // Bytes taken before the click; Escape must close without writing, so they must still match
    // afterwards.
    const QByteArray payees = F->FileBytes();
    Click(ft1099NEC);
    F->Press(Qt::Key_Escape);
    QVERIFY(!FScreen->isVisible());
    QVERIFY(F->User->Messages.isEmpty());
    QCOMPARE(F->FileBytes(), payees);
    // Leaving a check box gives it the window colour.
    Open(Payer(), {NecPayee(QStringLiteral("Alpha"), 100, 0)});
    // The focused first box is drawn cyan, and tabbing away gives it the palette's Base colour.
    QCOMPARE(FScreen->CheckBoxes[0]->Color(), QColor(0, 255, 255));
    F->Press(Qt::Key_Tab);
    QCOMPARE(FScreen->CheckBoxes[0]->Color(), FScreen->palette().color(QPalette::Base));
    QTest::mouseClick(FScreen->BtnClose, Qt::LeftButton);
    QVERIFY(!FScreen->isVisible());
}

void TstForm1096::helpAndOffsets() {
    {
        // The store lives in its own block so it is synced and gone before the screen reads the
        // offsets.
        TSettingsStore store;
        store.WriteOffset(QStringLiteral("F1096VO"), -0.0625);
        store.WriteOffset(QStringLiteral("F1096HO"), 0.5);
        store.Sync();
    }
    QList<int> topics;
    // The handler captures the local list by reference, so it is cleared with {} before this
    // function returns.
    SetHelpHandler([&topics](int topic) { topics << topic; });
    Open(Payer(), {Payee(QStringLiteral("Alpha"))});
    QCOMPARE(AlignmentOffsets()[TOffsetForm::F1096], (TOffsetPair{-0.0625, 0.5}));
    QTest::mouseClick(FScreen->BtnHelp, Qt::LeftButton);
    SetHelpHandler({});
    QCOMPARE(topics, QList<int>{12});
}

QTEST_MAIN(TstForm1096)
#include "tst_form1096.moc"
