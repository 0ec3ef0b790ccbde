/*
 * Prints along the program-generated route from each payee form screen and from the 1096 screen.
 * TFileUi stands in for the report system's windows, sending output to a PDF in the temporary home
 * and recording each status text. A handler queued before Print is clicked answers the copy-type
 * dialog with Ok. The PDF's words are then read page by page and searched for names and amounts.
 * The whole run is skipped when pdftotext cannot be found.
 */
#include "controls/checkboxedit.h"
#include "formfixture.h"
#include "modalhelper.h"
#include "pdfwords.h"
#include "screens/formscreens.h"
#include "screens/frm1096.h"
#include "temphome.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;
using namespace formfixture;

namespace {

// The report system's windows, answered: the output goes to a file; the status window's titles
// and texts are kept.
class TFileUi : public TRvSystemUi {
public:
    // PDF path the output options are set to; each test assigns it before printing.
    QString File;
    // Status window titles and texts, in the order the report system sent them.
    QStringList Status;
    // Always chooses file output to File and returns true, so printing goes on without a dialog.
    bool RunOutputOptions(TRvSystem&, TOutputOptions& options) override {
        options.Dest = TReportDest::File;
        options.FileName = File;
        return true;
    }
    void ShowStatus(const QString& title) override { Status << title; }
    void UpdateStatus(const QString& text) override { Status << text; }
    // Never reports a cancel, so every page is generated.
    bool StatusCancelled() override { return false; }
    void HideStatus() override {}
};

// The box that puts a payee on the form's program-generated route.
const TFieldDef& SelectionBox(TFormType form) {
    using namespace PayeeField;
    // Indexed by form type value in the order 1098, DIV, INT, MISC, NEC, R, S, the same order as
    // the form rows 0 to 6 of the screen tests.
    static const TFieldDef* const boxes[kFormTypeCount] = {
        &F1098_1, &F1099DIV1a, &F1099INT1, &F1099MISC1, &F1099NEC1, &F1099R1, &F1099S2};
    return *boxes[form];
}

// Builds a payee with the amount in the form's selection box. A 1099-R payee also gets
// distribution code 7. A 1098 payee also gets a date in box 3, a checked box 7 and 1 in box 9; the
// screen tests show the 1098 rejecting an unchecked box 7 when box 8 is empty.
TRecord FormPayee(const QString& name, TFormType form, double amount) {
    TRecord payee = Payee(name);
    payee.setMoney(SelectionBox(form), amount);
    if (form == ft1099R)
        payee.setText(PayeeField::F1099R7, QStringLiteral("7"));
    if (form == ft1098) {
        payee.setText(PayeeField::F1098_3, QStringLiteral("01/15/2020"));
        payee.setFlag(PayeeField::F1098_7, true);
        payee.setWhole(PayeeField::F1098_9, 1);
    }
    return payee;
}

} // namespace

// Print on the program-generated route from the form screens and the 1096 screen: the copy-type
// dialog answered "Program Generated", the report system's output to a PDF file.
class TstFormPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        PnTest::UseHome(FHome.path());
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // QSKIP ends the whole run here, because the PDF's words are read by that tool.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler's pdftotext is not installed");
    }
    void init() { F = std::make_unique<TFormFixture>(FHome.path()); }
    void cleanup() { F.reset(); }

    // One row per form type, named after the form.
    void formScreensPrintOnePagePerPayee_data() {
        QTest::addColumn<int>("form");
        for (int f = 0; f < kFormTypeCount; ++f)
            QTest::newRow(qPrintable(FormTypeName(TFormType(f)))) << f;
    }
    void formScreensPrintOnePagePerPayee() {
        QFETCH(int, form);
        const TFormType type = TFormType(form);
        // File order is Zeta, Mu, Alpha; only Zeta and Alpha carry an amount in the selection box.
        QVERIFY(F->Open(Payer(), {FormPayee(QStringLiteral("Zeta"), type, 1234.5),
                                  Payee(QStringLiteral("Mu")),
                                  FormPayee(QStringLiteral("Alpha"), type, 10)}));
        TFrmFormScreen* screen = F->Show<TFrmFormScreen>(
            [type](TFrmDataModule& dm) { return CreateFormScreen(type, dm); });
        const QString caption = QStringLiteral("Form ") + FormTypeName(type);
        // The preview title and the report work file name are both fixed when the screen is built,
        // before anything is printed.
        QCOMPARE(screen->ReportSystem.TitlePreview, caption + QStringLiteral(" Preview"));
        QCOMPARE(screen->ReportSystem.SystemFiler.FileName, QStringLiteral("PN1099.RPT"));
        TFileUi ui;
        ui.File = FHome.filePath(QStringLiteral("form%1.pdf").arg(form));
        // Points at a local object, which lives until the print below has returned.
        screen->ReportSystem.Ui = &ui;
        // Shared so that the queued handler, which holds its own copy, writes to the same string
        // this test reads.
        auto asked = std::make_shared<QString>();
        PnTest::OnNextModal([asked](QWidget* dialog) {
            *asked = dialog->windowTitle();
            PnTest::FindButton(dialog, QStringLiteral("Ok"))->click();
        });
        QTest::mouseClick(screen->BtnPrint, Qt::LeftButton);
        // On failure, the message texts are joined with '|' into the failure report.
        QVERIFY2(F->User->Messages.isEmpty(), qPrintable(F->User->MessageTexts().join('|')));
        QCOMPARE(*asked, caption);
        // Two pages for three payees: Mu, with no amount in the selection box, gets no page.
        QCOMPARE(ui.Status, (QStringList{caption + QStringLiteral(" Status"), "Generating page 1",
                                         "Generating page 2"}));

        const auto words = PnTest::Words(ui.File, FHome.filePath(QStringLiteral("words.html")));
        // The 1098's borrower is named where the form's payer goes; the others as recipient.
        QVERIFY(PnTest::Find(words, 1, QStringLiteral("ALPHA")));
        QVERIFY(!PnTest::Find(words, 1, QStringLiteral("ZETA")));
        QVERIFY(PnTest::Find(words, 2, QStringLiteral("ZETA")));
        // Zeta's 1234.5 is printed in the en_US format set in initTestCase.
        QVERIFY(PnTest::Find(words, 2, QStringLiteral("1,234.50")));
        QVERIFY(!PnTest::Find(words, 3, QStringLiteral("ZETA")));
        QVERIFY(!PnTest::Find(words, 1, QStringLiteral("MU")) &&
                !PnTest::Find(words, 2, QStringLiteral("MU")));
        // The screen shows the payee it showed before.
        QCOMPARE(F->Dm->RSPayee.CurrentRecord(), 1);
    }

    // Ticks the 1099-NEC check box and prints the 1096 with both NEC payees.
    void form1096ScreenPrintsItsPage() {
        QVERIFY(F->Open(Payer(), {FormPayee(QStringLiteral("Zeta"), ft1099NEC, 1234.5),
                                  FormPayee(QStringLiteral("Alpha"), ft1099NEC, 10)}));
        auto* screen =
            F->Show<TFrm1096>([](TFrmDataModule& dm) { return std::make_unique<TFrm1096>(dm); });
        QTest::mouseClick(screen->CheckBoxes[ft1099NEC], Qt::LeftButton);
        TFileUi ui;
        ui.File = FHome.filePath(QStringLiteral("1096.pdf"));
        screen->ReportSystem.Ui = &ui;
        // Queues an Ok for the copy-type dialog before Print is clicked.
        PnTest::ClickOnNextModal(QStringLiteral("Ok"));
        QTest::mouseClick(screen->BtnPrint, Qt::LeftButton);
        QVERIFY2(F->User->Messages.isEmpty(), qPrintable(F->User->MessageTexts().join('|')));
        QCOMPARE(ui.Status.first(), QStringLiteral("Form 1096 Status"));
        QVERIFY(screen->ReportSystem.SystemFiler.FileName.isEmpty()); // no work file
        const auto words = PnTest::Words(ui.File, FHome.filePath(QStringLiteral("words.html")));
        // The total is 1234.5 + 10 for the two payees, printed as 1,244.50.
        QVERIFY(PnTest::Find(words, 1, QStringLiteral("1,244.50")));
        QVERIFY(PnTest::Find(words, 1, QStringLiteral("ACME")));
        QVERIFY(PnTest::Find(words, 1, QStringLiteral("X")));
        // The payer's name is missing from page 2, so the 1096 fills a single page.
        QVERIFY(!PnTest::Find(words, 2, QStringLiteral("ACME")));
    }

private:
    QTemporaryDir FHome;
    std::unique_ptr<TFormFixture> F;
};

QTEST_MAIN(TstFormPrinting)
#include "tst_formprinting.moc"
