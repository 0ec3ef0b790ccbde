/*
 * Qt Test cases drive the main window through its menu actions, buttons and keyboard, and answer
 * each modal screen from a callback queued with PnTest::OnNextModal before the command fires. init
 * builds a fresh settings store, data module and main window against an emptied data folder, and
 * cleanup destroys them in the reverse order. Each test then checks one or more of these: the
 * window caption, the files written to the data folder, the messages FUser collected, the current
 * form type, and that no QDialog child of the main window is left behind.
 */
#include "app/dialogs.h"
#include "app/frmmain.h"
#include "common/fileutils.h"
#include "common/settingsstore.h"
#include "controls/filteredit.h"
#include "formfixture.h"
#include "modalhelper.h"
#include "payerfixture.h"
#include "screens/formscreens.h"
#include "screens/frm1096.h"
#include "screentyping.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"
#include "temphome.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace fixture;
using namespace typing;

// The main window's payer and payee commands open the real screens.
class TstShellScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newFileShowsPayerThenPayee();
    void payerCommandRefreshesTheCaption();
    void screensAreReleased();
    void formsMenuOpensTheNecScreen();
    void formButtonsOpenTheirScreens();

private:
    // Lives for the whole run; initTestCase hands its path to PnTest::UseHome once, before any
    // test function builds a window.
    QTemporaryDir FHome;
    std::unique_ptr<TScriptedInteraction> FUser;
    std::unique_ptr<pn::TSettingsStore> FSettings;
    std::unique_ptr<TFrmDataModule> FDm;
    // Holds references to *FDm and *FSettings, so it is created after them in init and reset
    // before them in cleanup.
    std::unique_ptr<TFrmMain> FMain;
};

void TstShellScreens::initTestCase() {
    PnTest::UseHome(FHome.path());
    // Fixes the default locale so that locale-dependent text does not follow the machine's
    // settings.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstShellScreens::init() {
    // Wiped per test function, so files written by an earlier test never show up in a later one.
    QDir(pn::DataFolder()).removeRecursively();
    FUser = std::make_unique<TScriptedInteraction>();
    FSettings = std::make_unique<pn::TSettingsStore>();
    FDm = std::make_unique<TFrmDataModule>();
    FMain = std::make_unique<TFrmMain>(*FDm, *FSettings);
    FMain->SplashMs = 0;
    FMain->show();
    FMain->FormShow({});
}

void TstShellScreens::cleanup() {
    // Reverse of construction order: the window goes first because it refers to the data module
    // and the settings store.
    FMain.reset();
    FDm.reset();
    FSettings.reset();
    FUser.reset();
}

// Each handler queues the next screen's handler before it presses OK, so the handler is already
// waiting when that press opens the next modal. A screen of an unexpected class is recorded and
// closed, so the test fails on the comparison of shown rather than hanging on an unanswered modal.
void TstShellScreens::newFileShowsPayerThenPayee() {
    QStringList shown;
    PnTest::OnNextModal([&shown](QWidget* w) {
        auto* dialog = qobject_cast<TFrmNewFileDlg*>(w);
        QVERIFY(dialog);
        // The screens that follow are answered as they come up.
        PnTest::OnNextModal([&shown](QWidget* w) {
            auto* payer = qobject_cast<TFrmPayer*>(w);
            shown << QString::fromLatin1(w->metaObject()->className());
            PnTest::OnNextModal([&shown](QWidget* w) {
                auto* payee = qobject_cast<TFrmPayee*>(w);
                shown << QString::fromLatin1(w->metaObject()->className());
                if (!payee) {
                    w->close();
                    return;
                }
                TypeValidPayee(payee, QStringLiteral("First Payee Inc"));
                // The saved payee name checked at the end shows that Escape on a completed payee
                // still keeps it.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
            if (!payer) {
                w->close();
                return;
            }
            // The payer name starts out as the file name typed into the new-file dialog.
            QCOMPARE(payer->PayerName->text(), QStringLiteral("Smith & Sons"));
            TypeValidPayer(payer);
            // Renamed so the caption check below can tell the payer screen's name apart from the
            // file name.
            Retype(payer->PayerName, QStringLiteral("Smith and Sons Ltd"));
            payer->BtnOk->click();
        });
        QTest::keyClicks(dialog->NewFileName, QStringLiteral("Smith & Sons"));
        dialog->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuNew"))->trigger();
    QCOMPARE(shown, (QStringList{"TFrmPayer", "TFrmPayee"}));
    // On failure, the message lists every recorded text joined by '|'.
    QVERIFY2(FUser->Messages.isEmpty(), qPrintable(FUser->MessageTexts().join('|')));
    QCOMPARE(FMain->windowTitle(),
             QStringLiteral("Pelliton 1099 Version 2021.01 - Smith and Sons Ltd"));
    QVERIFY(FMain->Action(QStringLiteral("Mnu1099NEC"))->isEnabled());
    // The payee file is named after the typed text with the .PE21 extension. The payer file is the
    // same path with .PR21.
    const QString payeeFile = pn::DataFolder() + QStringLiteral("Smith & Sons.PE21");
    TRecord payer(PayerLayout());
    const QByteArray payerBytes = ReadBytes(pn::ChangeFileExt(payeeFile, QStringLiteral(".PR21")));
    payer.Assign(payerBytes.constData(), int(payerBytes.size()));
    QCOMPARE(payer.text(PayerField::PayerName), QStringLiteral("Smith and Sons Ltd"));
    QCOMPARE(payer.text(PayerField::CityStZip), QStringLiteral("Springfield IL 62701"));
    const QByteArray payeeBytes = ReadBytes(payeeFile);
    // One payee record is 1528 bytes, so the file holds exactly the one payee typed on the screen.
    QCOMPARE(payeeBytes.size(), 1528);
    TRecord payee(PayeeLayout());
    payee.Assign(payeeBytes.constData(), 1528);
    QCOMPARE(payee.text(PayeeField::PayeeName), QStringLiteral("First Payee Inc"));
}

void TstShellScreens::payerCommandRefreshesTheCaption() {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Old Name"));
    QDir().mkpath(pn::DataFolder());
    const QString file =
        WritePair(pn::DataFolder() + QStringLiteral("OLD"), payer, {Payee(QStringLiteral("x"))});
    // Stands in for the file dialog, so MnuOpen opens this pair directly.
    FMain->OpenFileDialog = [file] { return file; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QCOMPARE(FMain->windowTitle(), QStringLiteral("Pelliton 1099 Version 2021.01 - Old Name"));
    PnTest::OnNextModal([](QWidget* w) {
        auto* screen = qobject_cast<TFrmPayer*>(w);
        QVERIFY(screen);
        // An incomplete payer keeps the window open; completing it lets it close.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The Escape raised "Payer address 1 is missing.", checked after the command, and the
        // screen stayed open.
        QVERIFY(screen->isVisible());
        TypeValidPayer(screen);
        Retype(screen->PayerName, QStringLiteral("New Name"));
        screen->BtnOk->click();
    });
    FMain->Button(QStringLiteral("BtnPayer"))->click();
    QCOMPARE(FUser->MessageTexts(), QStringList{QStringLiteral("Payer address 1 is missing.")});
    // The caption follows the name saved from the payer screen, not the name the file was opened
    // with.
    QCOMPARE(FMain->windowTitle(), QStringLiteral("Pelliton 1099 Version 2021.01 - New Name"));
}

void TstShellScreens::screensAreReleased() {
    QDir().mkpath(pn::DataFolder());
    TRecord payer(PayerLayout());
    const QString file = WritePair(pn::DataFolder() + QStringLiteral("REL"), payer,
                                   {Payee(QStringLiteral("a")), Payee(QStringLiteral("b"))});
    FMain->OpenFileDialog = [file] { return file; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    // Becomes null once the screen object is deleted, which shows the payee screen is destroyed by
    // the time the command returns.
    QPointer<QWidget> seen;
    PnTest::OnNextModal([&seen](QWidget* w) {
        seen = w;
        QVERIFY(qobject_cast<TFrmPayee*>(w));
        TypeValidPayee(static_cast<TFrmPayee*>(w), QStringLiteral("Kept"));
        static_cast<TFrmPayee*>(w)->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuPayee"))->trigger();
    QVERIFY(seen.isNull()); // released when the command ended
    QVERIFY(FMain->findChildren<QDialog*>().isEmpty());
}

void TstShellScreens::formsMenuOpensTheNecScreen() {
    QDir().mkpath(pn::DataFolder());
    const QString file = WritePair(pn::DataFolder() + QStringLiteral("NEC"), formfixture::Payer(),
                                   {formfixture::Payee(QStringLiteral("Alpha"))});
    FMain->OpenFileDialog = [file] { return file; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    // The Alt shortcut reaches the menu bar only while the main window is active, so the test
    // waits for activation.
    FMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FMain.get()));
    QString caption, focus;
    PnTest::OnNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        // Captured on entry, which shows box 1 has the focus when the 1099-NEC screen opens.
        focus = QApplication::focusWidget()->objectName();
        QVERIFY(qobject_cast<pn::TFrm1099NEC*>(w));
        // The amount is typed and then Escape is pressed; the file read back below holds 1234.5,
        // so Escape saved the record.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // Alt+O opens the Forms menu; N picks 1099-NEC.
    QTest::keyClick(FMain.get(), Qt::Key_O, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("MnuForms"));
    QTest::keyClick(menu, Qt::Key_N);
    QCOMPARE(caption, QStringLiteral("Form 1099-NEC Nonemployee Compensation"));
    QCOMPARE(focus, QStringLiteral("F1099NEC1"));
    // Opening the 1099-NEC screen sets the data module's form type.
    QCOMPARE(FDm->CurrentFormType, ft1099NEC);
    TRecord saved(PayeeLayout());
    const QByteArray bytes = ReadBytes(file);
    saved.Assign(bytes.constData(), int(bytes.size()));
    QCOMPARE(saved.money(PayeeField::F1099NEC1), 1234.5);
    QVERIFY(FMain->findChildren<QDialog*>().isEmpty());
}

void TstShellScreens::formButtonsOpenTheirScreens() {
    QDir().mkpath(pn::DataFolder());
    const QString file = WritePair(pn::DataFolder() + QStringLiteral("BTN"), formfixture::Payer(),
                                   {formfixture::Payee(QStringLiteral("Alpha"))});
    FMain->OpenFileDialog = [file] { return file; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QStringList shown;
    // Each click gets its own handler, which records the screen class and the form type current
    // while the screen is up, then escapes.
    for (const char* button : {"Btn1098", "Btn1099DIV", "Btn1099INT", "Btn1099MISC", "Btn1099NEC",
                               "Btn1099R", "Btn1099S", "Btn1096"}) {
        PnTest::OnNextModal([&](QWidget* w) {
            shown << QStringLiteral("%1 %2")
                         .arg(QString::fromLatin1(w->metaObject()->className()))
                         .arg(int(FDm->CurrentFormType));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        FMain->Button(QLatin1String(button))->click();
    }
    // The 1096 leaves the form type as the last form screen set it.
    QCOMPARE(shown, (QStringList{"pn::TFrm1098 0", "pn::TFrm1099DIV 1", "pn::TFrm1099INT 2",
                                 "pn::TFrm1099MISC 3", "pn::TFrm1099NEC 4", "pn::TFrm1099R 5",
                                 "pn::TFrm1099S 6", "pn::TFrm1096 6"}));
    // None of the eight screens left a message when it was escaped.
    QVERIFY(FUser->Messages.isEmpty());
}

QTEST_MAIN(TstShellScreens)
#include "tst_shellscreens.moc"
