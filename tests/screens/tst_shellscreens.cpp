#include "app/dialogs.h"
#include "app/frmmain.h"
#include "common/fileutils.h"
#include "common/settingsstore.h"
#include "controls/filteredit.h"
#include "modalhelper.h"
#include "payerfixture.h"
#include "screentyping.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"
#include "temphome.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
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

private:
    QTemporaryDir FHome;
    std::unique_ptr<TScriptedInteraction> FUser;
    std::unique_ptr<pn::TSettingsStore> FSettings;
    std::unique_ptr<TFrmDataModule> FDm;
    std::unique_ptr<TFrmMain> FMain;
};

void TstShellScreens::initTestCase() {
    PnTest::UseHome(FHome.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstShellScreens::init() {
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
    FMain.reset();
    FDm.reset();
    FSettings.reset();
    FUser.reset();
}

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
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
            if (!payer) {
                w->close();
                return;
            }
            QCOMPARE(payer->PayerName->text(), QStringLiteral("Smith & Sons"));
            TypeValidPayer(payer);
            Retype(payer->PayerName, QStringLiteral("Smith and Sons Ltd"));
            payer->BtnOk->click();
        });
        QTest::keyClicks(dialog->NewFileName, QStringLiteral("Smith & Sons"));
        dialog->BtnOk->click();
    });
    FMain->Action(QStringLiteral("MnuNew"))->trigger();
    QCOMPARE(shown, (QStringList{"TFrmPayer", "TFrmPayee"}));
    QVERIFY2(FUser->Messages.isEmpty(), qPrintable(FUser->MessageTexts().join('|')));
    QCOMPARE(FMain->windowTitle(),
             QStringLiteral("Pelliton 1099 Version 2021.01 - Smith and Sons Ltd"));
    QVERIFY(FMain->Action(QStringLiteral("Mnu1099NEC"))->isEnabled());
    const QString payeeFile = pn::DataFolder() + QStringLiteral("Smith & Sons.PE21");
    TRecord payer(PayerLayout());
    const QByteArray payerBytes = ReadBytes(pn::ChangeFileExt(payeeFile, QStringLiteral(".PR21")));
    payer.Assign(payerBytes.constData(), int(payerBytes.size()));
    QCOMPARE(payer.text(PayerField::PayerName), QStringLiteral("Smith and Sons Ltd"));
    QCOMPARE(payer.text(PayerField::CityStZip), QStringLiteral("Springfield IL 62701"));
    const QByteArray payeeBytes = ReadBytes(payeeFile);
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
    FMain->OpenFileDialog = [file] { return file; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
    QCOMPARE(FMain->windowTitle(), QStringLiteral("Pelliton 1099 Version 2021.01 - Old Name"));
    PnTest::OnNextModal([](QWidget* w) {
        auto* screen = qobject_cast<TFrmPayer*>(w);
        QVERIFY(screen);
        // An incomplete payer keeps the window open; completing it lets it close.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(screen->isVisible());
        TypeValidPayer(screen);
        Retype(screen->PayerName, QStringLiteral("New Name"));
        screen->BtnOk->click();
    });
    FMain->Button(QStringLiteral("BtnPayer"))->click();
    QCOMPARE(FUser->MessageTexts(), QStringList{QStringLiteral("Payer address 1 is missing.")});
    QCOMPARE(FMain->windowTitle(), QStringLiteral("Pelliton 1099 Version 2021.01 - New Name"));
}

void TstShellScreens::screensAreReleased() {
    QDir().mkpath(pn::DataFolder());
    TRecord payer(PayerLayout());
    const QString file = WritePair(pn::DataFolder() + QStringLiteral("REL"), payer,
                                   {Payee(QStringLiteral("a")), Payee(QStringLiteral("b"))});
    FMain->OpenFileDialog = [file] { return file; };
    FMain->Action(QStringLiteral("MnuOpen"))->trigger();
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

QTEST_MAIN(TstShellScreens)
#include "tst_shellscreens.moc"
