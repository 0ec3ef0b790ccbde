/*
 * Drives the help features through a fresh main window built for each test function and checks the
 * help window they open: the topic it shows, its title, the selected index row and its modality.
 * init creates the scripted interaction and then the main window, and cleanup destroys them in the
 * opposite order, so messages and opened URLs recorded in FUser belong to one test function only.
 * The data-driven slots pair a command, an F1 press or a context number with the topic they
 * expect. The other slots check the topic table and its pages, the index search, the IRS
 * instruction commands, the parsing and formatting of memory figures and the about box.
 */
#include "app/aboutbox.h"
#include "app/helpsystem.h"
#include "app/helptopics.h"
#include "app/helpwindow.h"
#include "app/memorystatus.h"
#include "common/fileutils.h"
#include "mainwindow.h"
#include "modalhelper.h"
#include "screens/screenutils.h"
#include "scriptedinteraction.h"
#include "temphome.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

using namespace pn;

// The Help menu: help topics by number and F1, the IRS instruction documents and the about box.
class TstHelpMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void helpCommandsShowTheirTopics_data();
    void helpCommandsShowTheirTopics();
    void f1InAWindow_data();
    void f1InAWindow();
    void f1OnAMenuItem_data();
    void f1OnAMenuItem();
    void printSetupHelpButton();
    void everyTopicHasItsPage();
    void linksStayInsideTheHelp();
    void searchNarrowsTheIndex_data();
    void searchNarrowsTheIndex();
    void passwordPageWarnsItIsNoEncryption();
    void instructionItems();
    void instructionDocument_data();
    void instructionDocument();
    void memoryFigures_data();
    void memoryFigures();
    void aboutBox();

private:
    // Returns the help window held by the main window's help object; it is null until help is
    // first asked for, which the tests rely on because each one gets a new main window.
    THelpWindow* HelpWindow() const;

    // Temporary folder used as the home directory for the whole test case; it outlives every init
    // and cleanup pair.
    QTemporaryDir FHome;
    std::unique_ptr<TScriptedInteraction> FUser;
    std::unique_ptr<PnTest::TMainWindow> FProgram;
    // Points into FProgram, so it is only valid between init and cleanup.
    TFrmMain* FMain = nullptr;
};

void TstHelpMenu::initTestCase() {
    // Home and locale are set once, before any window exists, so folders and settings land under
    // the temporary home and numbers format with en_US separators such as 8,388,608.
    PnTest::UseHome(FHome.path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstHelpMenu::init() {
    // FUser collects the message boxes and opened URLs the tests inspect; it is created before the
    // main window.
    FUser = std::make_unique<TScriptedInteraction>();
    FProgram = std::make_unique<PnTest::TMainWindow>();
    FMain = &FProgram->Main;
    // Keys and focus changes need an exposed window, so each test waits for it here.
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
}

void TstHelpMenu::cleanup() {
    // The window goes before the interaction it reports to, in the reverse of the order init
    // created them.
    FProgram.reset();
    FUser.reset();
}

THelpWindow* TstHelpMenu::HelpWindow() const {
    return FMain->Help()->Window();
}

void TstHelpMenu::helpCommandsShowTheirTopics_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("topic");
    QTest::newRow("Contents") << "MnuContents" << 1;
    QTest::newRow("Technical Support") << "MnuTechnicalSupport" << 2;
    QTest::newRow("License Agreement") << "MnuLicenseAgreement" << 3;
    QTest::newRow("tool-bar Help button") << "BtnHelp" << 1;
    QTest::newRow("a screen's Help button") << "screen 11" << 11;
}

void TstHelpMenu::helpCommandsShowTheirTopics() {
    QFETCH(QString, command);
    QFETCH(int, topic);
    // No help window may exist yet, because init built a new main window.
    QVERIFY(!HelpWindow());
    // A row named "screen N" asks for topic N directly; for example, "screen 11" gives mid(7) =
    // "11". Any other name clicks the tool-bar button of that name if one exists, and otherwise
    // triggers the menu action.
    if (command.startsWith(QLatin1String("screen ")))
        ShowHelpTopic(command.mid(7).toInt());
    else if (QToolButton* button = FMain->Button(command))
        button->click();
    else
        FMain->Action(command)->trigger();
    QVERIFY(HelpWindow());
    QVERIFY(HelpWindow()->isVisible());
    QCOMPARE(HelpWindow()->CurrentTopic(), topic);
    // The topic's title must appear in the page text and at the end of the window title.
    QVERIFY(HelpWindow()->Viewer->toPlainText().contains(QLatin1String(HelpTopic(topic).Title)));
    // The index list keeps each topic number in Qt::UserRole, and the selected row must be the
    // topic shown.
    QCOMPARE(HelpWindow()->LstTopics->currentItem()->data(Qt::UserRole).toInt(), topic);
    QVERIFY(HelpWindow()->windowTitle().endsWith(QLatin1String(HelpTopic(topic).Title)));
    // Showing help must not raise any message box.
    QVERIFY(FUser->Messages.isEmpty());
}

void TstHelpMenu::f1InAWindow_data() {
    QTest::addColumn<int>("outerContext");
    QTest::addColumn<int>("innerContext");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<int>("topic");
    // An innerContext of -1 means no inner window is built; 0 means an inner window without a
    // helpContext property. An outerContext of 0 likewise leaves the outer window without one.
    QTest::newRow("field of a window with a context") << 20 << -1 << false << 20;
    QTest::newRow("modal window") << 22 << -1 << true << 22;
    // The inner window has no context, so F1 uses its opener's context, 19.
    QTest::newRow("window without one takes its opener's") << 19 << 0 << true << 19;
    QTest::newRow("inner window's own context") << 19 << 23 << true << 23;
    // Neither window has a context, so F1 falls back to topic 1.
    QTest::newRow("no context anywhere: the main window's") << 0 << -1 << false << 1;
}

void TstHelpMenu::f1InAWindow() {
    QFETCH(int, outerContext);
    QFETCH(int, innerContext);
    QFETCH(bool, modal);
    QFETCH(int, topic);
    // A window opened from the main window, and optionally a second one opened from it.
    QDialog outer(FMain);
    if (outerContext)
        outer.setProperty("helpContext", outerContext);
    // Target is the innermost window built, the one whose field gets the focus and the F1 press.
    QDialog* target = &outer;
    std::unique_ptr<QDialog> inner;
    if (innerContext >= 0) {
        inner = std::make_unique<QDialog>(&outer);
        if (innerContext)
            inner->setProperty("helpContext", innerContext);
        target = inner.get();
    }
    auto* field = new QLineEdit(target);
    (new QVBoxLayout(target))->addWidget(field);
    // The list may carry a null inner pointer, which is skipped; the outer window is shown first
    // so the inner one opens over it.
    for (QDialog* window : {&outer, inner.get()}) {
        if (!window)
            continue;
        window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        window->show();
    }
    target->activateWindow();
    field->setFocus();
    // F1 is only sent once the target is the active window, so the key reaches the focused field.
    QVERIFY(QTest::qWaitForWindowActive(target));

    // The F1 press goes to the field, not to the window, so the context has to be found from the
    // focused widget upward.
    QTest::keyClick(field, Qt::Key_F1);
    QVERIFY(HelpWindow());
    QVERIFY(HelpWindow()->isVisible());
    QCOMPARE(HelpWindow()->CurrentTopic(), topic);
    // Over a modal window the help must take input itself, or it could not be read.
    QCOMPARE(HelpWindow()->windowModality(), modal ? Qt::ApplicationModal : Qt::NonModal);
    // F1 must not put any text into the field.
    QVERIFY(field->text().isEmpty());
}

void TstHelpMenu::f1OnAMenuItem_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("topic");
    QTest::newRow("File > Backup") << "MnuFile"
                                   << "MnuBackup" << 8;
    QTest::newRow("File > Print Labels") << "MnuFile"
                                         << "MnuPrintLabels" << 24;
    QTest::newRow("Forms > 1099-NEC") << "MnuForms"
                                      << "Mnu1099NEC" << 26;
    QTest::newRow("Tools > Password") << "MnuTools"
                                      << "MnuPassword" << 22;
    QTest::newRow("IRS Instructions > Form 1099-R") << "MnuIRSInstructions"
                                                    << "MnuForm1099R" << 104;
    // About has no help context of its own, so F1 on it shows topic 1.
    QTest::newRow("item without a context") << "MnuHelp"
                                            << "MnuAbout" << 1;
}

void TstHelpMenu::f1OnAMenuItem() {
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(int, topic);
    // Most of these items are disabled without an open payer file, and a disabled item cannot be
    // made the active one.
    FMain->EnableMenuItems(true); // as with a payer file open
    auto* popup = FMain->findChild<QMenu*>(menu);
    QVERIFY(popup);
    // The menu is shown as a real popup so F1 goes to it while an item is highlighted.
    popup->popup(FMain->geometry().center());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    popup->setActiveAction(FMain->Action(item));
    QTest::keyClick(popup, Qt::Key_F1);
    QVERIFY(HelpWindow());
    QCOMPARE(HelpWindow()->CurrentTopic(), topic);
    // Asking for help closes the menu.
    QVERIFY(!popup->isVisible());
    QVERIFY(FUser->Messages.isEmpty()); // the item's own command did not run
}

void TstHelpMenu::printSetupHelpButton() {
    FMain->EnableMenuItems(true); // as with a payer file open
    int shown = 0;
    bool modal = false;
    // The setup window is modal, so the checks run inside this callback while it is open. The
    // shown and modal variables carry the results out, and closing both windows lets trigger
    // return.
    PnTest::OnNextModal([&](QWidget* setup) {
        PnTest::FindButton(setup, QStringLiteral("Help"))->click();
        if (HelpWindow()) {
            shown = HelpWindow()->CurrentTopic();
            modal = HelpWindow()->windowModality() == Qt::ApplicationModal;
            HelpWindow()->close();
        }
        setup->close();
    });
    FMain->Action(QStringLiteral("MnuPrintSetup"))->trigger();
    // Topic 19 with application modality shows that the help opened over the modal setup window
    // and can be used there.
    QCOMPARE(shown, 19);
    QVERIFY(modal);
}

void TstHelpMenu::everyTopicHasItsPage() {
    // The help contexts the windows and menu items ask for.
    const QList<int> contexts = {1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 26};
    QList<int> numbers;
    for (const THelpTopic& topic : HelpTopics()) {
        // A duplicate topic number fails and names the page.
        QVERIFY2(!numbers.contains(topic.Number), topic.Page);
        numbers << topic.Number;
        const QString text = HelpTopicText(topic);
        QVERIFY2(text.startsWith(QLatin1String(topic.Title)), topic.Page); // its heading
        // A page must begin with its title and hold more than 200 characters of text.
        QVERIFY2(text.size() > 200, topic.Page);
    }
    for (int context : contexts)
        QVERIFY2(numbers.contains(context), QByteArray::number(context));
    // An unknown number such as 999 falls back to topic 1.
    QCOMPARE(HelpTopic(999).Number, 1);
}

void TstHelpMenu::linksStayInsideTheHelp() {
    // Captures the value of each double-quoted href in a page's HTML.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (const THelpTopic& topic : HelpTopics()) {
        QFile file(QStringLiteral(":/help/") + QLatin1String(topic.Page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto match = href.globalMatch(html); match.hasNext();) {
            // Relative links resolve against the topic's own URL. Links that then carry the qrc
            // scheme must map to a topic, and any other link must be https or mailto.
            const QUrl link = HelpTopicUrl(topic).resolved(QUrl(match.next().captured(1)));
            const QString where =
                QStringLiteral("%1: %2").arg(QLatin1String(topic.Page), link.toString());
            if (link.scheme() == QLatin1String("qrc"))
                QVERIFY2(HelpTopicForUrl(link), qPrintable(where));
            else
                QVERIFY2(link.scheme() == QLatin1String("https") ||
                             link.scheme() == QLatin1String("mailto"),
                         qPrintable(where));
        }
    }
}

void TstHelpMenu::searchNarrowsTheIndex_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("mustFind");
    QTest::addColumn<QList<int>>("mustNotFind");
    QTest::newRow("one word") << "backup" << QList<int>{8, 9} << QList<int>{14};
    // All words must match, ignoring case: topic 19 contains all three words and topic 10 lacks at
    // least one of them.
    QTest::newRow("all words, any case")
        << "RED alignment offsets" << QList<int>{19} << QList<int>{10};
    // A query that matches nothing hides every row, including topics 1 and 19.
    QTest::newRow("nothing") << "zebra-crossing" << QList<int>{} << QList<int>{1, 19};
}

void TstHelpMenu::searchNarrowsTheIndex() {
    QFETCH(QString, query);
    QFETCH(QList<int>, mustFind);
    QFETCH(QList<int>, mustNotFind);
    // Showing topic 1 creates the help window whose index is filtered.
    FMain->Help()->ShowTopic(1);
    THelpWindow* window = HelpWindow();
    // The filter is expected to act as soon as the text is set, because the hidden flags are read
    // below without running the event loop.
    window->EdtSearch->setText(query);
    QList<int> shown;
    for (int row = 0; row < window->LstTopics->count(); ++row)
        if (!window->LstTopics->item(row)->isHidden())
            shown << window->LstTopics->item(row)->data(Qt::UserRole).toInt();
    for (int topic : mustFind)
        QVERIFY2(shown.contains(topic), QByteArray::number(topic));
    for (int topic : mustNotFind)
        QVERIFY2(!shown.contains(topic), QByteArray::number(topic));
    // Clearing the search must unhide every row, one row per topic.
    window->EdtSearch->clear();
    int visible = 0;
    for (int row = 0; row < window->LstTopics->count(); ++row)
        visible += window->LstTopics->item(row)->isHidden() ? 0 : 1;
    QCOMPARE(visible, int(HelpTopics().size()));
}

void TstHelpMenu::passwordPageWarnsItIsNoEncryption() {
    // Simplifying collapses line breaks and runs of blanks, so a phrase split across lines in the
    // page still matches.
    const QString text = HelpTopicText(HelpTopic(22)).simplified();
    QVERIFY(text.contains(QLatin1String("not encryption"), Qt::CaseInsensitive));
    QVERIFY(text.contains(QLatin1String("plain text"), Qt::CaseInsensitive));
}

void TstHelpMenu::instructionItems() {
    auto* submenu = FMain->findChild<QMenu*>(QStringLiteral("MnuIRSInstructions"));
    QVERIFY(submenu);
    QStringList captions;
    for (QAction* action : submenu->actions())
        captions << action->objectName() + QLatin1Char('=') + action->text();
    // Each caption is objectName=text in menu order; & marks the accelerator letter, so the item
    // count and their order are checked too.
    QCOMPARE(captions,
             (QStringList{"MnuForm1098=Form 109&8", "MnuForm1099DIV=Form 1099-&DIV",
                          "MnuForm1099INT=Form 1099-&INT", "MnuForm1099MISC=Form 1099-&MISC/NEC",
                          "MnuForm1099R=Form 1099-&R", "MnuForm1099S=Form 1099-&S"}));
}

void TstHelpMenu::instructionDocument_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("viewerFound");
    // The present column says whether the PDF is put in the program folder; viewerFound is the
    // scripted result of asking the desktop to open it.
    QTest::newRow("1099-MISC/NEC present") << "MnuForm1099MISC"
                                           << "i1099misc21.pdf" << true << true;
    QTest::newRow("1099-MISC/NEC absent") << "MnuForm1099MISC"
                                          << "i1099misc21.pdf" << false << true;
    QTest::newRow("1098 absent") << "MnuForm1098"
                                 << "i1098_21.pdf" << false << true;
    QTest::newRow("1099-S present, no viewer") << "MnuForm1099S"
                                               << "i1099s21.pdf" << true << false;
}

void TstHelpMenu::instructionDocument() {
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(bool, present);
    QFETCH(bool, viewerFound);
    // The documents are looked for in the program folder, here the test's own folder.
    const QString path = ProgramFolder() + file;
    // Any copy left from an earlier row is removed first, so a row marked absent really has no
    // file.
    QFile::remove(path);
    if (present) {
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        // A bare PDF header is enough, since opening it goes through the scripted interaction.
        pdf.write("%PDF-1.4\n");
    }
    FUser->ShellOpenSucceeds = viewerFound;
    FMain->Action(item)->trigger();
    // The file is removed straight after the command, so the folder is clean for the next row.
    QFile::remove(path);

    // When the file exists, exactly one open is attempted with its absolute path, even if no
    // viewer is found.
    if (present) {
        QCOMPARE(FUser->Opened,
                 QList<QUrl>{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())});
    } else {
        QVERIFY(FUser->Opened.isEmpty());
    }
    // A missing file and a failed viewer each give one error message. Only the missing file has a
    // fixed text; the failed open names the file.
    if (present && viewerFound) {
        QVERIFY(FUser->Messages.isEmpty());
    } else {
        QCOMPARE(FUser->Messages.size(), 1);
        QCOMPARE(int(FUser->Messages[0].Icon), int(TMsgIcon::Error));
        QCOMPARE(FUser->Messages[0].Caption, QStringLiteral("Pelliton 1099 2021"));
        if (!present)
            QCOMPARE(FUser->Messages[0].Text,
                     QStringLiteral("The IRS Instructions cannot no be found"));
        else
            QVERIFY(FUser->Messages[0].Text.contains(file));
    }
}

void TstHelpMenu::memoryFigures_data() {
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("physMem");
    QTest::addColumn<QString>("inUse");
    // These are /proc/meminfo style lines; only the keys and kB values matter to the parser.
    const QByteArray typical = "MemTotal:       16318412 kB\n"
                               "MemFree:         1204400 kB\n"
                               "MemAvailable:    9438212 kB\n"
                               "Buffers:          402112 kB\n";
    // Use is taken from MemAvailable: 9438212 / 16318412 is about 0.578 available, so 42 % is in
    // use.
    QTest::newRow("typical") << typical << "en_US"
                             << "16,318,412 KB"
                             << "42 %";
    // The German locale is set only while parsing, so a number parsed with a comma decimal
    // separator would change the result; the expected text still uses en_US formatting.
    QTest::newRow("comma-decimal locale") << typical << "de_DE"
                                          << "16,318,412 KB"
                                          << "42 %";
    // Key order does not matter: 4194304 of 8388608 kB available gives 50 % in use.
    QTest::newRow("8 GB, half in use")
        << QByteArray("MemAvailable: 4194304 kB\nMemTotal: 8388608 kB\n") << "en_US"
        << "8,388,608 KB"
        << "50 %";
    // Without MemAvailable, MemFree is used: 250 of 1000 kB free gives 75 % in use.
    QTest::newRow("older kernel without MemAvailable")
        << QByteArray("MemTotal: 1000 kB\nMemFree: 250 kB\n") << "en_US"
        << "1,000 KB"
        << "75 %";
    // A total that is not a number gives Unknown for both figures, as does empty input.
    QTest::newRow("unreadable") << QByteArray("MemTotal: lots\n\x01\x02") << "en_US"
                                << "Unknown"
                                << "Unknown";
    QTest::newRow("empty") << QByteArray() << "en_US"
                           << "Unknown"
                           << "Unknown";
}

void TstHelpMenu::memoryFigures() {
    QFETCH(QByteArray, meminfo);
    QFETCH(QString, locale);
    QFETCH(QString, physMem);
    QFETCH(QString, inUse);
    // Only ParseMemInfo runs under the row's locale. The default returns to en_US before
    // formatting, so the comparisons test the parser rather than the formatter.
    QLocale::setDefault(QLocale(locale));
    const TMemoryStatus status = ParseMemInfo(meminfo);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QCOMPARE(FormatPhysMem(status), physMem);
    QCOMPARE(FormatMemoryLoad(status), inUse);
}

void TstHelpMenu::aboutBox() {
    // 2097152 of 8388608 kB available is a quarter, so the box must show 75 % in use.
    TFrmAboutBox box(ParseMemInfo("MemTotal: 8388608 kB\nMemAvailable: 2097152 kB\n"), FMain);
    QCOMPARE(box.windowTitle(), QStringLiteral("About Pelliton 1099"));
    QCOMPARE(box.LblProductName->text(), QStringLiteral("Pelliton 1099 2021"));
    QCOMPARE(box.LblVersion->text(), QStringLiteral("Version 2021.01"));
    QCOMPARE(box.PhysMem->text(), QStringLiteral("8,388,608 KB"));
    QCOMPARE(box.FreeRes->text(), QStringLiteral("75 %"));
    QVERIFY(box.findChild<QLabel*>()); // the figures' captions
    QStringList captions;
    for (QLabel* label : box.findChildren<QLabel*>())
        captions << label->text();
    QVERIFY(captions.contains(QStringLiteral("Physical Memory Available to Windows:")));
    QVERIFY(captions.contains(QStringLiteral("Memory in Use:")));
    box.show();
    // The link's signal is emitted directly with kWebSite. The box must open the address through
    // the interaction and then close itself as accepted.
    emit box.LblWebSite->linkActivated(TFrmAboutBox::kWebSite);
    QCOMPARE(FUser->Opened, QList<QUrl>{QUrl(QStringLiteral("https://www.pelliton.com/"))});
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TstHelpMenu)
#include "tst_helpmenu.moc"
