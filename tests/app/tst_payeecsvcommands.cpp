/*
 * Exercises the payee import and export commands against a real payer file pair written in a
 * temporary home. init writes a pair named ACME holding one payee, then makes a new scripted
 * interaction and main window; most tests open the pair through OpenAcme before running a command.
 * File dialogs are answered by ChooseInNextFileDialog and the problem window by a callback, both
 * registered with PnTest::OnNextModal before the command runs. Afterwards the tests compare the
 * messages, progress windows and busy counts recorded by FUser, and the payer file's bytes.
 */
#include "app/frmimportproblems.h"
#include "app/frmmain.h"
#include "app/payeecsvcommands.h"
#include "common/errordisplay.h"
#include "mainwindow.h"
#include "modalhelper.h"
#include "payerfixture.h"
#include "scriptedinteraction.h"
#include "temphome.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace fixture;

namespace {

// The header names seven columns, which is the count the problem window quotes for a short row.
const QByteArray kHeader = "PayeeName,Address1,City,State,ZipCode,SSN_IDNum,F1099NEC1\r\n";
// Two valid rows; the second leaves the amount empty and uses an SSN-style number.
const QByteArray kRows = "Acme Supply,1 Main St,Springfield,IL,62701,12-3456789,1234.50\r\n"
                         "Delta LLC,2 Oak Ave,Peoria,IL,61602,123-45-6780,\r\n";

// Chooses `fileName` in the next file dialog.
void ChooseInNextFileDialog(const QString& fileName) {
    // Registers a one-shot handler for the next modal window; anything that is not a file dialog
    // is closed so the command can return.
    PnTest::OnNextModal([fileName](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        // Typed into the name field, as a user would; the dialog's list fills in the background.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(fileName);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept checks the name
        // If the name check keeps the dialog open, rejecting it ends the modal loop and the
        // command gets no file.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

// Tools > Import Payees... and Export Payees... driven as a user would: the file dialogs, the
// problem window and the messages answered by the test.
class TstPayeeCsvCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandsNeedAnOpenFile();
    void importAddsAndTellsHowMany();
    void declinedImportAddsNothing();
    void problemsAreShownAtOnce();
    void exportWritesEveryPayee();
    void failedExportIsReported();

private:
    // Opens FFile through the main window without a file dialog and fails the calling test if no
    // payer file is open afterwards.
    void OpenAcme();
    QTemporaryDir FHome;
    QString FFile;
    QString FCsv;
    std::unique_ptr<TScriptedInteraction> FUser;
    std::unique_ptr<PnTest::TMainWindow> FWindow;
};

void TstPayeeCsvCommands::initTestCase() {
    PnTest::UseHome(FHome.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstPayeeCsvCommands::init() {
    // The home is emptied before each test so files written by earlier tests, such as an exported
    // CSV, do not remain.
    QDir(FHome.path()).removeRecursively();
    QDir().mkpath(FHome.path());
    // Writes the ACME pair with one checked payee, Zeta Corp, and keeps the returned payee file
    // path.
    FFile = WritePair(FHome.filePath(QStringLiteral("ACME")), TRecord(PayerLayout()),
                      {CheckedPayee(QStringLiteral("Zeta Corp"))});
    FCsv = FHome.filePath(QStringLiteral("vendors.csv"));
    FUser = std::make_unique<TScriptedInteraction>();
    FWindow = std::make_unique<PnTest::TMainWindow>();
}

void TstPayeeCsvCommands::cleanup() {
    FWindow.reset();
    FUser.reset();
}

void TstPayeeCsvCommands::OpenAcme() {
    // OpenFileDialog is replaced by a lambda returning FFile, so MnuOpenClick opens the pair
    // without showing a dialog.
    FWindow->Main.OpenFileDialog = [this] { return FFile; };
    FWindow->Main.MnuOpenClick();
    QVERIFY(FWindow->Dm.PayerFileOpen);
}

void TstPayeeCsvCommands::commandsNeedAnOpenFile() {
    QAction* import = FWindow->Main.Action(QStringLiteral("MnuImportPayees"));
    QAction* exporting = FWindow->Main.Action(QStringLiteral("MnuExportPayees"));
    QVERIFY(import && exporting);
    QCOMPARE(import->text(), QStringLiteral("&Import Payees..."));
    QCOMPARE(exporting->text(), QStringLiteral("&Export Payees..."));
    // Both commands share help context 105.
    QCOMPARE(import->property("helpContext").toInt(), 105);
    QCOMPARE(exporting->property("helpContext").toInt(), 105);
    // Both stay disabled until a payer file is open.
    QVERIFY(!import->isEnabled() && !exporting->isEnabled());
    OpenAcme();
    QVERIFY(import->isEnabled() && exporting->isEnabled());
}

void TstPayeeCsvCommands::importAddsAndTellsHowMany() {
    OpenAcme();
    WriteBytes(FCsv, kHeader + kRows);
    // Ok is queued as the answer to the confirmation question.
    FUser->Answers = {pn::TMsgResult::Ok};
    ChooseInNextFileDialog(FCsv);
    FWindow->Main.Action(QStringLiteral("MnuImportPayees"))->trigger();
    // The confirmation with the row count comes first, then the result; \r separates lines within
    // one message.
    QCOMPARE(FUser->MessageTexts(),
             (QStringList{"2 payees from vendors.csv will be added to ACME.PE21.\rDo you want to "
                          "continue?",
                          "2 payees were added to ACME.PE21."}));
    QCOMPARE(FUser->MessageWindowTexts, (QStringList{"Checking the payees in vendors.csv",
                                                     "Adding the payees from vendors.csv"}));
    // A depth of 0 means every progress window and busy state that was opened was also closed.
    QCOMPARE(FUser->MessageWindowDepth, 0);
    QCOMPARE(FUser->BusyDepth, 0);
    // Zeta Corp plus the two imported payees make 3 records, and the current record goes back to
    // the first.
    QCOMPARE(FWindow->Dm.RSPayee.LastRecord(), 3);
    QCOMPARE(FWindow->Dm.RSPayee.CurrentRecord(), 1);
}

void TstPayeeCsvCommands::declinedImportAddsNothing() {
    OpenAcme();
    WriteBytes(FCsv, kHeader + kRows);
    const QByteArray before = ReadBytes(FFile);
    // Cancel answers the confirmation, so nothing may be written.
    FUser->Answers = {pn::TMsgResult::Cancel};
    // The import function is called directly with the CSV path, without the file dialog.
    ImportPayeesFromFile(FWindow->Dm, FCsv, &FWindow->Main);
    QCOMPARE(FUser->Messages.size(), 1);
    QCOMPARE(FWindow->Dm.RSPayee.LastRecord(), 1);
    QCOMPARE(ReadBytes(FFile), before);
}

void TstPayeeCsvCommands::problemsAreShownAtOnce() {
    OpenAcme();
    WriteBytes(FCsv, kHeader + "Acme Supply,,Springfield,IL,62701,12-3456789,abc\r\n" + kRows +
                         "Short\r\n");
    const QByteArray before = ReadBytes(FFile);
    QString summary;
    QStringList rows;
    QString copied;
    // The problem window is modal. The callback reads the summary, each table row as
    // line|column|problem and the copy text, then closes the window.
    PnTest::OnNextModal([&](QWidget* w) {
        auto* window = qobject_cast<TFrmImportProblems*>(w);
        if (window) {
            summary = window->LblSummary->text();
            const QAbstractItemModel* model = window->Problems->model();
            for (int r = 0; r < model->rowCount(); ++r)
                rows << QStringLiteral("%1|%2|%3")
                            .arg(model->index(r, 0).data().toString(),
                                 model->index(r, 1).data().toString(),
                                 model->index(r, 2).data().toString());
            copied = window->TableText();
            window->BtnClose->click();
        } else {
            w->close();
        }
    });
    ImportPayeesFromFile(FWindow->Dm, FCsv, &FWindow->Main);
    QCOMPARE(summary, QStringLiteral("3 problems were found in vendors.csv. No payees were added.\n"
                                     "Correct the file and import it again."));
    // A problem that is not tied to one column, such as the short row, leaves the column empty.
    QCOMPARE(rows, (QStringList{"2|F1099NEC1|\"abc\" is not an amount; write it like 1234.50, "
                                "1,234.50 or $1,234.50",
                                "2|Address1|Payee address is missing.",
                                "5||The row has 1 value, but the header line names 7 columns"}));
    // The copy text is tab-separated, with a heading row first.
    QVERIFY(copied.startsWith(QStringLiteral("Line\tColumn\tProblem\n2\tF1099NEC1\t\"abc\"")));
    // The problem window is the only report, so no message box appears.
    QCOMPARE(FUser->Messages.size(), 0);
    QCOMPARE(FWindow->Dm.RSPayee.LastRecord(), 1);
    QCOMPARE(ReadBytes(FFile), before);
}

void TstPayeeCsvCommands::exportWritesEveryPayee() {
    OpenAcme();
    const QString target = FHome.filePath(QStringLiteral("out.csv"));
    ChooseInNextFileDialog(target);
    FWindow->Main.Action(QStringLiteral("MnuExportPayees"))->trigger();
    QCOMPARE(FUser->MessageTexts(),
             QStringList{QStringLiteral("1 payee was exported to ") +
                         QDir::toNativeSeparators(target) + QLatin1Char('.')});
    // Splitting on \n gives three pieces: the header, the one payee and the empty rest after the
    // last line break.
    const QList<QByteArray> lines = ReadBytes(target).split('\n');
    QCOMPARE(lines.size(), 3);
    // The payee row starts with two empty fields before the name.
    QVERIFY(lines[1].startsWith(",,Zeta Corp,"));
    // Export writes through a temporary file beside the target, and that file must be gone
    // afterwards.
    QVERIFY(!QFileInfo::exists(FHome.filePath(QStringLiteral("out.csv.tmp"))));
}

void TstPayeeCsvCommands::failedExportIsReported() {
    OpenAcme();
    const QString target = FHome.filePath(QStringLiteral("no such folder/out.csv"));
    // RunGuarded returns false when the export throws, and the error is shown as one message
    // through FUser.
    QVERIFY(!pn::RunGuarded([&] { ExportPayeesToFile(FWindow->Dm, target); }));
    QCOMPARE(FUser->Messages.size(), 1);
    QVERIFY(FUser->Messages[0].Text.startsWith(QStringLiteral("Unable to write ") + target));
    QCOMPARE(FUser->Messages[0].Icon, pn::TMsgIcon::Error);
    QCOMPARE(FUser->MessageWindowDepth, 0);
    // A failed export leaves no target file behind.
    QVERIFY(!QFileInfo::exists(target));
}

QTEST_MAIN(TstPayeeCsvCommands)
#include "tst_payeecsvcommands.moc"
