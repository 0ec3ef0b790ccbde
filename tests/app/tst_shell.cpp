/*
 * Runs the main window's commands end to end against payer file pairs written into a temporary
 * home. It covers opening a file from the command line, the menu and the recent-file list, new
 * files, Save As, backup and restore, passwords, the transfer of last year's files, exit, the
 * single-instance link and label printing. Reset builds, in order, a scripted interaction, a
 * settings store, the data module and the main window, and init calls it after emptying the home,
 * so each test starts with no file open. File choices come from lambdas put in OpenFileDialog and
 * SaveFileDialog, and modal windows are answered by PnTest::OnNextModal callbacks registered
 * before the command that opens them. Message boxes and password prompts take the Answers and
 * Passwords queued in FUser.
 */
#include "app/appinteraction.h"
#include "app/dialogs.h"
#include "app/frmmain.h"
#include "app/passworddlg.h"
#include "app/singleinstance.h"
#include "common/fileutils.h"
#include "common/settingsstore.h"
#include "controls/dialogparts.h"
#include "controls/filteredit.h"
#include "modalhelper.h"
#include "payerfixture.h"
#include "report/frmreportpreview.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"
#include "temphome.h"
#include "transfer/frmtransfer.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace fixture;

// The main window's commands driven as a user would, with the file dialogs and message boxes
// answered by the test.
class TstShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noFileOpenState();
    void mainWindowAndSplashOnTheScreen();
    void commandLineFile_data();
    void commandLineFile();
    void recentFilesOrder();
    void recentFileMissing();
    void openRefusesOtherExtensions();
    void refusedPasswordOpensNothing();
    void showPayerOnOpenOnce();
    void newFile();
    void saveAsTakesTheBaseName();
    void backupAndRestoreRoundTrip();
    void backupAndRestoreFailures();
    void passwordWindow();
    void passwordRuleHoldsForWhatIsStored_data();
    void passwordRuleHoldsForWhatIsStored();
    void transferWindow();
    void transferWindowStartsInLastYearsDataFolder();
    void exitSavesAndListsTheFile();
    void passwordPrompt();
    void secondInstanceActivatesTheFirst();
    void printLabels();

private:
    // Writes a .PR21 payer file and a .PE21 payee file holding the payees First and Second, and
    // returns the payee file's path. The payer name defaults to the file name, and a password is
    // stored scrambled.
    QString MakePair(const QString& name, const QString& payerName = QString(),
                     const QString& password = QString());
    // Reads the payer name from the .PR21 file beside the given payee file, straight from disk.
    QString Payer(const QString& payeeFile) const;
    void Reset();

    QTemporaryDir FHome;
    QString FFolder;
    std::unique_ptr<TScriptedInteraction> FUser;
    std::unique_ptr<pn::TSettingsStore> FSettings;
    std::unique_ptr<TFrmDataModule> FDm;
    std::unique_ptr<TFrmMain> FMain;
};

void TstShell::initTestCase() {
    PnTest::UseHome(FHome.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    pn::InstallButtonEnterKey(); // as the program does at start-up
}

void TstShell::init() {
    // The home is emptied and rebuilt so settings, recent files and data folders from earlier
    // tests are gone.
    QDir(FHome.path()).removeRecursively();
    QDir().mkpath(FHome.path());
    // FFolder ends with a slash so file names can be appended to it directly.
    FFolder = FHome.filePath(QStringLiteral("files/"));
    QDir().mkpath(FFolder);
    Reset();
}

void TstShell::Reset() {
    // The main window holds references to the data module and settings store, so it is destroyed
    // first and they follow.
    FMain.reset();
    FDm.reset();
    FSettings.reset();
    FUser = std::make_unique<TScriptedInteraction>();
    FSettings = std::make_unique<pn::TSettingsStore>();
    FDm = std::make_unique<TFrmDataModule>();
    FMain = std::make_unique<TFrmMain>(*FDm, *FSettings);
    // A zero splash time keeps start-up from waiting.
    FMain->SplashMs = 0;
    FMain->show();
    // FormShow with no arguments is a start-up without a file named on the command line.
    FMain->FormShow({});
}

void TstShell::cleanup() {
    FMain.reset();
    FDm.reset();
    FSettings.reset();
    FUser.reset();
}

QString TstShell::MakePair(const QString& name, const QString& payerName, const QString& password) {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, payerName.isEmpty() ? name : payerName);
    if (!password.isEmpty())
        payer.setText(PayerField::Password, ScramblePassword(password));
    return WritePair(FFolder + name, payer,
                     {Payee(QStringLiteral("First")), Payee(QStringLiteral("Second"))});
}

QString TstShell::Payer(const QString& payeeFile) const {
    TRecord payer(PayerLayout());
    payer.Assign(ReadBytes(pn::ChangeFileExt(payeeFile, QStringLiteral(".PR21"))), 448);
    return payer.text(PayerField::PayerName);
}

void TstShell::noFileOpenState() {
    QVERIFY(FMain->MessagePanel()->isVisible());
    QVERIFY(!FMain->Action(QStringLiteral("Mnu1099NEC"))->isEnabled());
    QVERIFY(!FMain->Button(QStringLiteral("Btn1099NEC"))->isEnabled());
    QVERIFY(!FMain->Action(QStringLiteral("MnuSaveAs"))->isEnabled());
    QVERIFY(FMain->Action(QStringLiteral("MnuTransfer"))->isEnabled());
    QVERIFY(FMain->Action(QStringLiteral("MnuOpen"))->isEnabled());
    QCOMPARE(FMain->windowTitle(), QStringLiteral("Pelliton 1099 Version 2021.01"));
    // Start-up creates this year's data folder under the documents folder.
    QVERIFY(QFileInfo(FHome.filePath(QStringLiteral("Documents/PN1099/2021/Data"))).isDir());
}

// The main window has a single border (fixed size; minimise and the system menu, no maximise)
// and, like the splash, sits in the middle of the screen.
void TstShell::mainWindowAndSplashOnTheScreen() {
    const Qt::WindowFlags flags = FMain->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QCOMPARE(FMain->minimumSize(), FMain->maximumSize());
    const QPoint screenCentre = FMain->screen()->availableGeometry().center();
    // The centres may differ by up to 8 pixels in all, which allows for rounding and the window
    // frame.
    QVERIFY((FMain->frameGeometry().center() - screenCentre).manhattanLength() <= 8);

    // With the main window moved to a corner, a centred splash shows that it centres on the screen
    // and not on its parent.
    FMain->move(0, 0); // the splash does not follow the main window
    TFrmWelcome splash(FMain.get());
    splash.show();
    QVERIFY((splash.frameGeometry().center() - screenCentre).manhattanLength() <= 8);
}

void TstShell::commandLineFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("opens");
    // @ is replaced by FFolder without its trailing slash, giving an absolute path.
    QTest::newRow("one argument") << QStringList{"@/ACME.PE21"} << true;
    // A path containing a blank arrives as two arguments and must be joined back together with the
    // blank.
    QTest::newRow("split at a blank") << QStringList{"@/My", "Files/ACME.PE21"} << true;
    // The lower-case copy exists, so the refusal is due to the extension alone.
    QTest::newRow("lower-case extension") << QStringList{"@/ACME.pe21"} << false;
    QTest::newRow("missing file") << QStringList{"@/NONE.PE21"} << false;
}

void TstShell::commandLineFile() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, opens);
    MakePair(QStringLiteral("ACME"), QStringLiteral("Smith & Sons"));
    QDir().mkpath(FFolder + QStringLiteral("My Files"));
    MakePair(QStringLiteral("My Files/ACME"), QStringLiteral("Smith & Sons"));
    QFile::copy(FFolder + QStringLiteral("ACME.PE21"), FFolder + QStringLiteral("ACME.pe21"));
    // The loop variable is a reference, so the replacements change the list passed to FormShow.
    for (QString& argument : arguments)
        argument.replace(QLatin1Char('@'), FFolder.chopped(1));
    FMain->FormShow(arguments);
    QCOMPARE(FDm->PayerFileOpen, opens);
    QCOMPARE(FMain->MessagePanel()->isVisible(), !opens);
    if (opens)
        QCOMPARE(FMain->windowTitle(),
                 QStringLiteral("Pelliton 1099 Version 2021.01 - Smith & Sons"));
    QVERIFY(FUser->Messages.isEmpty());
}

void TstShell::recentFilesOrder() {
    // The & in the name shows how the recent-file menu handles an accelerator character.
    const QString a = MakePair(QStringLiteral("A&B"));
    const QString b = MakePair(QStringLiteral("B"));
    // Opening A, B and A closes B and A in turn; each closed file goes to the front of the list,
    // leaving B, then A, with the third slot empty.
    QStringList chosen{a, b, a};
    FMain->OpenFileDialog = [&chosen] { return chosen.takeFirst(); };
    for (int i = 0; i < 3; ++i)
        FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QCOMPARE(FDm->RecentFiles.Files().mid(0, 3), (QStringList{b, a, QString()}));
    QAction* first = FMain->Action(QStringLiteral("MnuMRU0"));
    QCOMPARE(first->text(), QStringLiteral("&0 ") + b);
    QCOMPARE(FMain->Action(QStringLiteral("MnuMRU1"))->text(),
             QStringLiteral("&1 ") + FFolder + QStringLiteral("A&&B.PE21"));
    QVERIFY(first->isVisible());
    // Empty slots are hidden.
    QVERIFY(!FMain->Action(QStringLiteral("MnuMRU2"))->isVisible());
    // MnuMRU0 opens B and closes A, so A moves to the front and B follows it.
    FMain->Action(QStringLiteral("MnuMRU0"))->trigger(); // opens B, closing A
    QCOMPARE(FDm->PayeeFileName, b);
    QCOMPARE(FDm->RecentFiles.Files().mid(0, 2), (QStringList{a, b}));
}

void TstShell::recentFileMissing() {
    const QString a = MakePair(QStringLiteral("A"));
    const QString gone = MakePair(QStringLiteral("GONE"));
    // The list names a file that is then deleted before it is chosen.
    FDm->RecentFiles.Assign({gone});
    FMain->RebuildRecentFilesMenu();
    QFile::remove(gone);
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    FMain->Action(QStringLiteral("MnuMRU0"))->trigger();
    // Choosing the missing entry only says File not found; the file already open stays open.
    QCOMPARE(FUser->MessageTexts(), QStringList{QStringLiteral("File not found")});
    QVERIFY(FDm->PayerFileOpen);
    QCOMPARE(FDm->PayeeFileName, a);
}

void TstShell::openRefusesOtherExtensions() {
    const QString a = MakePair(QStringLiteral("A"));
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    // Choosing the .PR21 half of a pair is refused, and the open pair stays.
    FMain->OpenFileDialog = [a] { return pn::ChangeFileExt(a, QStringLiteral(".PR21")); };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QCOMPARE(FUser->MessageTexts(), QStringList{QStringLiteral("The selected file is not valid")});
    QVERIFY(FDm->PayerFileOpen);
    QCOMPARE(FDm->PayeeFileName, a);
}

void TstShell::refusedPasswordOpensNothing() {
    const QString a = MakePair(QStringLiteral("LOCKED"), QString(), QStringLiteral("Open5esame"));
    const QByteArray payer = ReadBytes(pn::ChangeFileExt(a, QStringLiteral(".PR21")));
    const QByteArray payees = ReadBytes(a);
    // The password prompt is answered with a wrong password.
    FUser->Passwords = {QStringLiteral("wrong")};
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QCOMPARE(FUser->MessageTexts(), QStringList{QStringLiteral("Incorrect Password")});
    // Nothing is left open after the refusal, and the no-file panel is back.
    QVERIFY(!FDm->PayerFileOpen && !FDm->RSPayee.Active() && !FDm->RSPayer.Active());
    QVERIFY(FMain->MessagePanel()->isVisible());
    // Closing must not write anything back: both files keep their bytes and the recent list gets
    // no entry.
    FMain->close();
    QCOMPARE(ReadBytes(pn::ChangeFileExt(a, QStringLiteral(".PR21"))), payer);
    QCOMPARE(ReadBytes(a), payees);
    QCOMPARE(FDm->RecentFiles.Files().first(), QString());
}

void TstShell::showPayerOnOpenOnce() {
    TRecord payer(PayerLayout());
    // The flag asks for the payer screen when the file opens; after two opens only one Payer
    // screen may be recorded.
    payer.setFlag(PayerField::ShowPayerOnOpen, true);
    const QString a =
        WritePair(FFolder + QStringLiteral("SHOW"), payer, {Payee(QStringLiteral("x"))});
    QList<TScreen> shown;
    FMain->ShowScreen = [&shown](TScreen screen) { shown << screen; };
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    FMain->Action(QStringLiteral("MnuOpen"))->trigger(); // close and open again
    QCOMPARE(shown, QList<TScreen>{TScreen::Payer});
}

void TstShell::newFile() {
    // The name has 46 characters; 45 are typed below, followed by a * that must not end up in the
    // file name.
    const QString name = QStringLiteral("A Very Long Payer File Name That Runs To 45 Ch");
    QCOMPARE(name.size(), 46);
    QList<TScreen> shown;
    FMain->ShowScreen = [&shown](TScreen screen) { shown << screen; };
    PnTest::OnNextModal([name](QWidget* w) {
        auto* dialog = qobject_cast<TFrmNewFileDlg*>(w);
        QTest::keyClicks(dialog->NewFileName, name.left(45) + QStringLiteral("*"));
        dialog->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuNew"))->trigger();
    const QString file = pn::DataFolder() + name.left(45) + QStringLiteral(".PE21");
    QVERIFY(QFileInfo::exists(file));
    // The payer name keeps only the first 40 characters of the file name.
    QCOMPARE(FDm->CurPayer.text(PayerField::PayerName), name.left(40));
    // A new file shows the payer screen and then the payee screen, and enables the form commands.
    QCOMPARE(shown, (QList<TScreen>{TScreen::Payer, TScreen::Payee}));
    QVERIFY(FMain->Action(QStringLiteral("Mnu1099NEC"))->isEnabled());
    // The same name again is refused, and the open pair stays open.
    PnTest::OnNextModal([name](QWidget* w) {
        auto* dialog = qobject_cast<TFrmNewFileDlg*>(w);
        // The same 45 characters name a file that now exists.
        QTest::keyClicks(dialog->NewFileName, name.left(45));
        dialog->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuNew"))->trigger();
    QCOMPARE(FUser->MessageTexts(), QStringList{QStringLiteral("File already exists!")});
    QCOMPARE(FDm->PayeeFileName, file);
    // A blank name is a cancel.
    PnTest::OnNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<TFrmNewFileDlg*>(w);
        // Only blanks are typed, so no file is made.
        QTest::keyClicks(dialog->NewFileName, QStringLiteral("   "));
        dialog->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuNew"))->trigger();
    QCOMPARE(FDm->PayeeFileName, file);
}

void TstShell::saveAsTakesTheBaseName() {
    const QString a =
        MakePair(QStringLiteral("ACME"), QStringLiteral("Acme"), QStringLiteral("Secret5"));
    FUser->Passwords = {QStringLiteral("Secret5")};
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    // Only the base name Q1 of the chosen file is used, so the pair is saved as Q1.PE21 and
    // Q1.PR21.
    FMain->SaveFileDialog = [this] { return FFolder + QStringLiteral("Q1.REPORT"); };
    FMain->Action(QStringLiteral("MnuSaveAs"))->trigger();
    QCOMPARE(FUser->MessageTexts(),
             QStringList{QStringLiteral("Files have been successfully saved")});
    QCOMPARE(FUser->MessageWindowTexts,
             QStringList{QStringLiteral("Saving ") + a + QStringLiteral(" as ") + FFolder +
                         QStringLiteral("Q1.PE21")});
    QCOMPARE(FUser->MessageWindowDepth, 0);
    QCOMPARE(FDm->PayeeFileName, FFolder + QStringLiteral("Q1.PE21"));
    QVERIFY(FDm->PayerFileOpen);
    // The password was asked for once, at the first open; reopening the saved copy does not ask
    // again.
    QCOMPARE(FUser->PasswordRequests.size(), 1); // the reopen does not ask
    QCOMPARE(ReadBytes(FFolder + QStringLiteral("Q1.PR21")),
             ReadBytes(FFolder + QStringLiteral("ACME.PR21")));
    // The file that was open before saving goes to the front of the recent list.
    QCOMPARE(FDm->RecentFiles.Files().first(), a);
    // Replacing an existing file is asked for; Cancel leaves everything as it was.
    FMain->Action(QStringLiteral("MnuSaveAs"))->trigger();
    QCOMPARE(FUser->Messages.last().Text,
             QStringLiteral("This file already exists. Do you want to replace it?"));
    QCOMPARE(FDm->PayeeFileName, FFolder + QStringLiteral("Q1.PE21"));
}

void TstShell::backupAndRestoreRoundTrip() {
    const QString a = MakePair(QStringLiteral("ACME"), QStringLiteral("Acme"));
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    const QString backup = FHome.filePath(QStringLiteral("backup"));
    QDir().mkpath(backup);
    PnTest::OnNextModal([backup](QWidget* w) {
        auto* dialog = qobject_cast<TFrmBackup*>(w);
        // The backup window shows the file name without its folder.
        QCOMPARE(dialog->LblFileName->text(), QStringLiteral("ACME.PE21"));
        dialog->FPath->setText(backup);
        dialog->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuBackup"))->trigger();
    QCOMPARE(FUser->MessageTexts(), QStringList{QStringLiteral("Backup completed successfully")});
    QCOMPARE(ReadBytes(backup + QStringLiteral("/ACME.PE21")), ReadBytes(a));
    // After the backup the current payee is the first record again.
    QCOMPARE(FDm->RSPayee.CurrentRecord(), 1);

    // The payer name is changed and posted, so the restore can be seen bringing Acme back in both
    // the caption and the file.
    FDm->CurPayer.setText(PayerField::PayerName, QStringLiteral("Changed"));
    FDm->RSPayer.PostRec();
    FMain->UpdateFormCaption();
    QString offered;
    PnTest::OnNextModal([&offered](QWidget* w) {
        auto* dialog = qobject_cast<TFrmBackup*>(w);
        offered = dialog->FPath->text();
        dialog->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuRestore"))->trigger();
    // Restore offers the folder last used for backup, which is also stored in the settings file
    // under Backup/Path.
    QCOMPARE(offered, backup);
    QCOMPARE(FUser->MessageTexts().last(), QStringLiteral("File restore completed successfully"));
    QCOMPARE(FMain->windowTitle(), QStringLiteral("Pelliton 1099 Version 2021.01 - Acme"));
    QCOMPARE(Payer(a), QStringLiteral("Acme"));
    QSettings ini(FHome.filePath(QStringLiteral(".config/PN1099/2021.conf")), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Backup/Path")).toString(), backup);
}

void TstShell::backupAndRestoreFailures() {
    const QString a = MakePair(QStringLiteral("ACME"), QStringLiteral("Acme"));
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    PnTest::OnNextModal([this](QWidget* w) {
        auto* dialog = qobject_cast<TFrmBackup*>(w);
        // The backup goes to a folder that does not exist.
        dialog->FPath->setText(FHome.filePath(QStringLiteral("no/such/folder")));
        dialog->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuBackup"))->trigger();
    QCOMPARE(FUser->Messages.size(), 1);
    QVERIFY(FUser->Messages[0].Text.startsWith(
        QStringLiteral("The following error occured during the copy file process:\r")));
    QCOMPARE(FUser->Messages[0].Icon, pn::TMsgIcon::Error);
    // A failed backup keeps the file open.
    QVERIFY(FDm->PayerFileOpen && FDm->RSPayee.Active());

    // A backup folder that lacks the payer file replaces nothing.
    const QString half = FHome.filePath(QStringLiteral("half"));
    QDir().mkpath(half);
    // This folder holds only a payee file, so the restore must name the missing ACME.PR21 and
    // leave the open file and its current payee untouched.
    WriteBytes(half + QStringLiteral("/ACME.PE21"), Payee(QStringLiteral("Other")).Bytes());
    const QByteArray before = ReadBytes(a);
    FUser->Messages.clear();
    PnTest::OnNextModal([half](QWidget* w) {
        auto* dialog = qobject_cast<TFrmBackup*>(w);
        dialog->FPath->setText(half);
        dialog->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuRestore"))->trigger();
    QCOMPARE(FUser->Messages.size(), 1);
    QVERIFY(FUser->Messages[0].Text.contains(QStringLiteral("ACME.PR21")));
    QVERIFY(FDm->PayerFileOpen);
    QCOMPARE(ReadBytes(a), before);
    QCOMPARE(FDm->CurPayee.text(PayeeField::PayeeName), QStringLiteral("First"));
}

void TstShell::passwordWindow() {
    const QString a = MakePair(QStringLiteral("ACME"));
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    TFrmPassword window(*FDm, FMain.get());
    window.show();
    // The - is dropped as it is typed, leaving Ab12, four characters, which is below the
    // five-character minimum.
    QTest::keyClicks(window.PW1, QStringLiteral("Ab1-2"));
    QCOMPARE(window.PW1->text(), QStringLiteral("Ab12"));
    QCOMPARE(window.PW1->displayText(), QStringLiteral("****"));
    QTest::keyClicks(window.PW2, QStringLiteral("Ab12"));
    window.BtnOk->click();
    QCOMPARE(FUser->MessageTexts(),
             QStringList{QStringLiteral("The Password cannot be less than 5 characters")});
    // PW1 becomes Ab123 while PW2 is still Ab12, so the lengths pass and the fields do not match.
    QTest::keyClicks(window.PW1, QStringLiteral("3"));
    window.BtnOk->click();
    QCOMPARE(FUser->MessageTexts().last(),
             QStringLiteral("The Password and Confirmation fields don't match"));
    // PW2 takes typed characters only up to 12, so it stops at Ab123456789X.
    QTest::keyClicks(window.PW2, QStringLiteral("3456789XYZ"));
    QCOMPARE(window.PW2->text(),
             QStringLiteral("Ab123456789X")); // a 13th character cannot be typed
    // Both fields now hold the same 12 characters.
    window.PW1->setText(window.PW2->text());
    window.BtnOk->setFocus();
    QTest::keyClick(window.BtnOk, Qt::Key_Return); // Enter on the focused Ok is a click
    QCOMPARE(window.result(), int(QDialog::Accepted));
    TRecord payer(PayerLayout());
    payer.Assign(ReadBytes(FFolder + QStringLiteral("ACME.PR21")), 448);
    QCOMPARE(UnscramblePassword(payer.text(PayerField::Password)), QStringLiteral("Ab123456789X"));

    // Reopening asks for it; OK on a cleared first field removes it even with text in the second.
    TFrmPassword again(*FDm, FMain.get());
    QCOMPARE(again.PW1->text(), QStringLiteral("Ab123456789X"));
    QVERIFY(again.PW2->text().isEmpty());
    again.PW1->clear();
    again.PW2->setText(QStringLiteral("ignored"));
    again.BtnOk->click();
    payer.Assign(ReadBytes(FFolder + QStringLiteral("ACME.PR21")), 448);
    QVERIFY(payer.text(PayerField::Password).isEmpty());
}

void TstShell::passwordRuleHoldsForWhatIsStored_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    // A paste goes through the field's character filter, while set calls setText and bypasses it.
    // Stored is what the file holds afterwards, and Secret9 means the old password was kept.
    QTest::newRow("pasted marks only") << "paste"
                                       << "!!!!!"
                                       << ""
                                       << ""
                                       << "";
    // Only four letters are left after the marks are dropped, so the window refuses and the old
    // password stays.
    QTest::newRow("pasted, four letters left") << "paste"
                                               << "ab!!!cd"
                                               << "abcd"
                                               << "Secret9"
                                               << "The Password cannot be less than 5 characters";
    QTest::newRow("pasted, five left") << "paste"
                                       << "ab!1!cd"
                                       << "ab1cd"
                                       << "ab1cd"
                                       << "";
    // The marks are dropped and the rest is cut at 12 characters.
    QTest::newRow("pasted past twelve") << "paste"
                                        << "a-b-c-d-e-f-g-h-i-j-k-l-m"
                                        << "abcdefghijkl"
                                        << "abcdefghijkl"
                                        << "";
    // setText shows the marks, but only four storable characters remain, so the window refuses
    // just as it does for the paste.
    QTest::newRow("set, four storable") << "set"
                                        << "ab!!!cd"
                                        << "ab!!!cd"
                                        << "Secret9"
                                        << "The Password cannot be less than 5 characters";
}

// Whatever reaches the fields, the five-character rule is judged on the letters and digits that
// will be stored, so the window never reports success while leaving the file unprotected.
void TstShell::passwordRuleHoldsForWhatIsStored() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    const QString a = MakePair(QStringLiteral("ACME"), QString(), QStringLiteral("Secret9"));
    FUser->Passwords = {QStringLiteral("Secret9")};
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QVERIFY(FDm->PayerFileOpen);
    TFrmPassword window(*FDm, FMain.get());
    window.show();
    // Both fields get the same text, so any refusal comes from the length rule and never from a
    // mismatch.
    for (QLineEdit* field : {window.PW1, window.PW2}) {
        if (how == QLatin1String("paste")) {
            field->clear();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            field->setText(text);
        }
        QCOMPARE(field->text(), shown);
    }
    window.BtnOk->click();
    QCOMPARE(FUser->MessageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    TRecord payer(PayerLayout());
    payer.Assign(ReadBytes(FFolder + QStringLiteral("ACME.PR21")), 448);
    QCOMPARE(UnscramblePassword(payer.text(PayerField::Password)), stored);
}

void TstShell::transferWindow() {
    TFrmTransfer window;
    // A zero pause keeps the transfer from waiting between steps.
    window.PauseMs = 0;
    window.show();
    // An empty path is refused with a message, and the window stays usable.
    window.Path->clear();
    window.BtnOk->click();
    QCOMPARE(FUser->MessageTexts(),
             QStringList{QStringLiteral("Path to 2020 data files is missing.")});
    QVERIFY(window.BtnOk->isEnabled());

    // Unchecking asks once; No checks the box again.
    FUser->Messages.clear();
    // The box starts checked; with no answer queued, clicking it brings up one warning that needs
    // Yes or No.
    window.ChkNoOverwrite->click();
    QVERIFY(window.ChkNoOverwrite->isChecked());
    QCOMPARE(FUser->Messages.size(), 1);
    QVERIFY(FUser->Messages[0].Text.startsWith(
        QStringLiteral("                          WARNING!\r\r")));
    QCOMPARE(FUser->Messages[0].Buttons, pn::TMsgButtons::YesNo);
    FUser->Answers = {pn::TMsgResult::Yes};
    window.ChkNoOverwrite->click();
    QVERIFY(!window.ChkNoOverwrite->isChecked());

    const QString from = FHome.filePath(QStringLiteral("old"));
    QDir().mkpath(from);
    WriteBytes(from + QStringLiteral("/A.PR20"), TRecord(PayerLayout()).Bytes());
    // This pair in the old folder is the one file expected to be transferred.
    WriteBytes(from + QStringLiteral("/A.PE20"), QByteArray(1520, '\0'));
    window.Path->setText(from);
    window.BtnOk->click();
    // After the transfer the window only offers Exit, and the path field shows the result.
    QCOMPARE(window.Path->text(), QStringLiteral("Finished! (1 files transferred)"));
    QVERIFY(window.Path->isReadOnly());
    QVERIFY(!window.BtnOk->isEnabled() && !window.BtnBrowse->isEnabled());
    QVERIFY(window.BtnCancel->isEnabled());
    QCOMPARE(window.BtnCancel->text(), QStringLiteral("E&xit"));
    QCOMPARE(FUser->MessageWindowTexts,
             QStringList{QStringLiteral("Transferring files... please wait")});
    QCOMPARE(FUser->BusyDepth, 0);
    // The file arrives in this year's data folder with the .PE21 extension.
    QVERIFY(QFileInfo::exists(pn::DataFolder() + QStringLiteral("A.PE21")));
}

// Last year's files lie where last year's program kept them: the data folder of 2020 under the
// user's documents folder as the desktop names it.
void TstShell::transferWindowStartsInLastYearsDataFolder() {
    const QString documents = FHome.filePath(QStringLiteral("Dokumente"));
    QDir().mkpath(documents);
    QDir().mkpath(FHome.filePath(QStringLiteral(".config")));
    // The desktop's documents folder is renamed to Dokumente; the file is removed as soon as the
    // window is built, so only the constructor could have read it.
    WriteBytes(FHome.filePath(QStringLiteral(".config/user-dirs.dirs")),
               "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    TFrmTransfer window;
    QFile::remove(FHome.filePath(QStringLiteral(".config/user-dirs.dirs")));
    QCOMPARE(window.Path->text(),
             QDir::toNativeSeparators(documents + QStringLiteral("/PN1099/2020/Data/")));
}

void TstShell::exitSavesAndListsTheFile() {
    const QString a = MakePair(QStringLiteral("ACME"));
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    // The edit is not posted, so the saving is left to Exit.
    FDm->CurPayee.setText(PayeeField::PayeeName, QStringLiteral("Edited"));
    FMain->Action(QStringLiteral("MnuExit"))->trigger();
    QVERIFY(!FMain->isVisible());
    QVERIFY(!FDm->RSPayee.Active());
    TRecord first(PayeeLayout());
    first.Assign(ReadBytes(a), 1528);
    QCOMPARE(first.text(PayeeField::PayeeName), QStringLiteral("Edited"));
    QSettings ini(FHome.filePath(QStringLiteral(".config/PN1099/2021.conf")), QSettings::IniFormat);
    // Exit also writes the open file into the recent list in the settings file.
    QCOMPARE(ini.value(QStringLiteral("RecentFiles/0")).toString(), a);
}

void TstShell::passwordPrompt() {
    // With FUser gone, the interaction set below shows real windows.
    FUser.reset(); // the real dialogs answer
    TAppInteraction dialogs;
    pn::SetInteraction(&dialogs);
    PnTest::OnNextModal([](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Pelliton 1099 2021"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Enter File Password"));
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("Password"));
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, QStringLiteral("abc"));
        QCOMPARE(field->displayText(), QStringLiteral("***"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    pn::TPasswordRequest request;
    request.Prompt = QStringLiteral("Enter File Password");
    // With upper case asked for, the typed abc comes back as ABC.
    request.PasswordCase = pn::TCharCase::Upper;
    QCOMPARE(dialogs.AskPassword(request), std::optional<QString>(QStringLiteral("ABC")));
    // Cancel gives an empty optional rather than an empty string.
    PnTest::ClickOnNextModal(QStringLiteral("&Cancel"));
    QCOMPARE(dialogs.AskPassword(request), std::optional<QString>());
    // The interaction pointer is cleared before the local object goes out of scope.
    pn::SetInteraction(nullptr);
}

void TstShell::secondInstanceActivatesTheFirst() {
    // The process id is part of the name so separate test runs do not meet each other's instance.
    const QString name = QStringLiteral("pn1099-test-%1").arg(QCoreApplication::applicationPid());
    TOnlyOne first(name);
    QVERIFY(!first.ActivateRunningInstance()); // nobody there yet
    first.Listen();
    first.SetWindow(FMain.get());
    FMain->showMinimized();
    TOnlyOne second(name);
    // The second instance reaches the first and asks it to restore its window; QTRY_VERIFY waits
    // because the request arrives through the event loop.
    QVERIFY(second.ActivateRunningInstance());
    QTRY_VERIFY(!FMain->isMinimized());
}

void TstShell::printLabels() {
    QAction* command = FMain->Action(QStringLiteral("MnuPrintLabels"));
    QCOMPARE(command->text(), QStringLiteral("Print &Labels"));
    QCOMPARE(command->property("helpContext").toInt(), 24);
    QVERIFY(!command->isEnabled());
    const QString a = MakePair(QStringLiteral("ACME"));
    FMain->OpenFileDialog = [a] { return a; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QVERIFY(command->isEnabled());

    // The labels open in the preview; the current payee is the same afterwards.
    FDm->RSPayee.SetCurrentRecord(2);
    FDm->RSPayee.GetRec();
    QString caption, status;
    // The preview is modal; its caption and status text are read before it is closed.
    PnTest::OnNextModal([&](QWidget* window) {
        if (auto* preview = qobject_cast<pn::TFrmReportPreview*>(window)) {
            caption = preview->windowTitle();
            status = preview->StatusBar->currentMessage();
        }
        window->close();
    });
    command->trigger();
    QCOMPARE(caption, QStringLiteral("Payee Labels Preview (Avery 5160)"));
    QCOMPARE(status, QStringLiteral(" Page 1 of 1"));
    QCOMPARE(FDm->RSPayee.CurrentRecord(), 2);
    QCOMPARE(FDm->CurPayee.text(PayeeField::PayeeName), QStringLiteral("Second"));
    QVERIFY(FUser->Messages.isEmpty());
    // The work file goes when the program ends.
    const QString work = pn::WorkFolder() + QStringLiteral("PN1099.RPT");
    QVERIFY(QFileInfo::exists(work));

    // A payer file without payees says so.
    const QString empty = WritePair(FFolder + QStringLiteral("EMPTY"), TRecord(PayerLayout()), {});
    FMain->OpenFileDialog = [empty] { return empty; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    command->trigger();
    QCOMPARE(FUser->MessageTexts(),
             QStringList{QStringLiteral("There are no payees available for printing.")});

    // Closing the main window deletes the work file.
    FMain->close();
    QVERIFY(!QFileInfo::exists(work));
}

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
