/*
 * Tests the web update feature against a local HTTP server on the loopback interface. The feature
 * is covered in layers: parsing the update description, the rules for accepted update addresses,
 * the version check, verified installer download, cancellation, and the full menu command with
 * cleanup on the next start. init() builds a fresh scripted user, server and TWebUpdate before
 * every test row, and cleanup() tears them down and empties the work folder. Each test sets the
 * server's routes and the user's queued answers, runs the flow, then checks the recorded messages,
 * the server's request log and the files left in the work folder.
 */
#include "app/frmupdate.h"
#include "app/webupdate.h"
#include "common/errordisplay.h"
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "common/settingsstore.h"
#include "localhttpserver.h"
#include "mainwindow.h"
#include "scriptedinteraction.h"
#include "temphome.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <string>

using namespace pn;
using PnTest::TLocalHttpServer;

namespace {

// Expected dialog texts are compared exactly with FUser->MessageTexts(), so any change of wording
// in the update code must be mirrored here.
const QString kUpToDate = QStringLiteral("Your current version is up-to-date.");
const QString kNoContact = QStringLiteral("Unable to contact server.");
const QString kNoDownload = QStringLiteral("Unable to download update.");
// The line break is a bare carriage return, and the comparison requires that exact character.
const QString kOffer =
    QStringLiteral("There is an update available.\rWould you like to download and install it?");
const QString kShutDown =
    QStringLiteral("The program must shut down in order to install the update.");

// Returns the lowercase hex of the SHA-256, 64 characters long, which the parser turns into 32
// bytes; it builds both the served digest and the expected one.
QByteArray Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Builds the body served as update.txt, with CRLF line ends; with no digest the SHA256 line is
// left out, so Description("2021.01") gives just the section header and one Version line.
QByteArray Description(const QByteArray& version, const QByteArray& sha256 = {}) {
    QByteArray text = "[PN10992021]\r\nVersion=" + version + "\r\n";
    if (!sha256.isEmpty())
        text += "SHA256=" + sha256 + "\r\n";
    return text;
}

bool Exists(const QString& path) {
    return QFileInfo::exists(path);
}

} // namespace

// The update check and download against a real HTTP server on 127.0.0.1, with the user's answers
// scripted and the desktop's "open" recorded instead of run.
class TstWebUpdate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void parseDescription_data();
    void parseDescription();
    void acceptedAddresses_data();
    void acceptedAddresses();
    void checkWithoutUpdate_data();
    void checkWithoutUpdate();
    void unreachableServer_data();
    void unreachableServer();
    void noConnectionAsksFirst_data();
    void noConnectionAsksFirst();
    void newerVersionIsDownloadedAndHandedOver();
    void declinedOfferFetchesNothing();
    void unverifiableInstallerIsRefused_data();
    void unverifiableInstallerIsRefused();
    void cancelledDownloadLeavesNothing();
    void progressWindowCancels();
    void menuUpdateClosesAndNextStartCleansUp();

private:
    // Runs the update flow as the menu command does, with the error display of the shell.
    bool Run(bool connected = true);
    // Path of a file inside this test's work folder, the folder handed to each TWebUpdate.
    QString Work(const QString& name) const { return FWork.filePath(name); }

    // FHome is handed to PnTest::UseHome once for the whole run; FWork is emptied and recreated
    // after every row, so a file left by one row cannot satisfy an Exists check in the next.
    QTemporaryDir FHome;
    QTemporaryDir FWork;
    std::unique_ptr<TScriptedInteraction> FUser;
    std::unique_ptr<TLocalHttpServer> FServer;
    std::unique_ptr<TWebUpdate> FUpdate;
};

void TstWebUpdate::initTestCase() {
    PnTest::UseHome(FHome.path());
    // Fixes Qt's default locale for the run; the C library's LC_NUMERIC is varied separately in
    // checkWithoutUpdate.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstWebUpdate::init() {
    FUser = std::make_unique<TScriptedInteraction>();
    FServer = std::make_unique<TLocalHttpServer>();
    FUpdate = std::make_unique<TWebUpdate>(FServer->BaseUrl(), FWork.path());
    // Rows that must fail fast replace FUpdate with one using a shorter timeout.
    FUpdate->TimeoutMs = 5000;
}

void TstWebUpdate::cleanup() {
    // Objects are destroyed in reverse order of creation, then the folder is recreated so it
    // exists for the next row's TWebUpdate.
    FUpdate.reset();
    FServer.reset();
    FUser.reset();
    QDir(FWork.path()).removeRecursively();
    QDir().mkpath(FWork.path());
}

// The lambda answers the connectivity probe. If RunGuarded catches a failure before the
// assignment, mustClose stays false, so only a completed hand-over returns true.
bool TstWebUpdate::Run(bool connected) {
    bool mustClose = false;
    RunGuarded([&] {
        mustClose = RunWebUpdate(
            *FUpdate, [connected] { return connected; }, nullptr);
    });
    return mustClose;
}

// digestBytes is 32 only for a well-formed 64-character digest; a malformed digest leaves Sha256
// empty but keeps the version.
void TstWebUpdate::parseDescription_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("hasVersion");
    QTest::addColumn<double>("version");
    QTest::addColumn<int>("digestBytes");
    const QByteArray digest = Hex("installer");
    QTest::newRow("version and digest") << Description("2021.02", digest) << true << 2021.02 << 32;
    QTest::newRow("names ignore case, blanks trimmed")
        << QByteArray("[pn10992021]\n  version =  2021.05 \n sha256 = " + digest.toUpper() + "\n")
        << true << 2021.05 << 32;
    QTest::newRow("quoted value") << QByteArray("[PN10992021]\nVersion=\"2021.03\"") << true
                                  << 2021.03 << 0;
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF[PN10992021]\nVersion=2021.02") << true << 2021.02 << 0;
    QTest::newRow("first entry wins")
        << QByteArray("[PN10992021]\nVersion=2021.02\nVersion=2030\n") << true << 2021.02 << 0;
    QTest::newRow("section after another")
        << QByteArray("[Other]\nVersion=2030\n[PN10992021]\nVersion=2021.04\n") << true << 2021.04
        << 0;
    QTest::newRow("only another section")
        << QByteArray("[Other]\nVersion=2030\n") << false << 0.0 << 0;
    QTest::newRow("no section") << QByteArray("Version=2030\n") << false << 0.0 << 0;
    QTest::newRow("commented out")
        << QByteArray("[PN10992021]\n;Version=2030\n") << false << 0.0 << 0;
    QTest::newRow("words") << Description("two thousand") << false << 0.0 << 0;
    QTest::newRow("thousands separator") << Description("2,021.02") << false << 0.0 << 0;
    QTest::newRow("infinity") << Description("inf") << false << 0.0 << 0;
    QTest::newRow("not a number") << Description("nan") << false << 0.0 << 0;
    QTest::newRow("empty value") << Description("") << false << 0.0 << 0;
    QTest::newRow("digest too short")
        << Description("2021.02", digest.left(63)) << true << 2021.02 << 0;
    QTest::newRow("digest not hex")
        << Description("2021.02", QByteArray(64, 'g')) << true << 2021.02 << 0;
    QTest::newRow("empty") << QByteArray() << false << 0.0 << 0;
    // A deterministic pattern: since 131 is odd, every byte value appears once in each run of 256
    // positions (k=0 gives 7, k=1 gives 138).
    QByteArray junk(70000, '\0');
    for (int k = 0; k < junk.size(); ++k)
        junk[k] = char((k * 131 + 7) % 256);
    QTest::newRow("binary junk") << junk << false << 0.0 << 0;
    QTest::newRow("unterminated section")
        << QByteArray("[PN10992021\nVersion=2030") << false << 0.0 << 0;
}

// QCOMPARE on doubles uses a fuzzy compare, so a parsed 2021.02 matches the literal. Sha256 holds
// raw bytes, so an uppercase digest must come back as the same bytes and print lowercase through
// toHex.
void TstWebUpdate::parseDescription() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hasVersion);
    QFETCH(double, version);
    QFETCH(int, digestBytes);
    const TUpdateDescription description = ParseUpdateDescription(bytes);
    QCOMPARE(description.Version.has_value(), hasVersion);
    if (hasVersion)
        QCOMPARE(*description.Version, version);
    QCOMPARE(description.Sha256.size(), digestBytes);
    if (digestBytes)
        QCOMPARE(description.Sha256.toHex(), Hex("installer"));
}

// Per the rows, https is accepted for any host and plain http only for loopback hosts (127.x, ::1,
// localhost in any case); private networks, names that merely begin with localhost, other schemes
// and an empty host are refused.
void TstWebUpdate::acceptedAddresses_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << "https://updates.example.com/public/update.txt" << true;
    QTest::newRow("http elsewhere") << "http://updates.example.com/public/update.txt" << false;
    QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080/x" << true;
    QTest::newRow("http 127.0.0.2") << "http://127.0.0.2/x" << true;
    QTest::newRow("http ::1") << "http://[::1]:8080/x" << true;
    QTest::newRow("http localhost") << "http://LocalHost/x" << true;
    QTest::newRow("http private network") << "http://192.168.1.10/x" << false;
    QTest::newRow("http localhost lookalike") << "http://localhost.example.com/x" << false;
    QTest::newRow("ftp") << "ftp://updates.example.com/x" << false;
    QTest::newRow("file") << "file:///tmp/x" << false;
    QTest::newRow("no host") << "https:///x" << false;
}

void TstWebUpdate::acceptedAddresses() {
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QCOMPARE(IsAcceptedUpdateUrl(QUrl(url)), accepted);
}

// Every row ends with exactly one message and no download. The rows imply the running version
// compares as 2021.01: 2021.01 and 2021.010 are up to date, while 2021.02 elsewhere leads to the
// offer. A missing or unreadable version reports up to date with the information icon. HTTP
// errors, an oversized body and a redirect to plain http elsewhere report a contact error. "comma"
// is a marker that the test clears, not a header.
void TstWebUpdate::checkWithoutUpdate_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    const int info = int(TMsgIcon::Information);
    const int error = int(TMsgIcon::Error);
    QTest::newRow("equal version")
        << Description("2021.01") << 200 << QByteArray() << kUpToDate << info;
    QTest::newRow("equal version, comma-decimal C locale")
        << Description("2021.01") << 200 << QByteArray("comma") << kUpToDate << info;
    QTest::newRow("equal version, other spelling")
        << Description("2021.010") << 200 << QByteArray() << kUpToDate << info;
    QTest::newRow("lower version")
        << Description("2020.12") << 200 << QByteArray() << kUpToDate << info;
    QTest::newRow("version missing")
        << QByteArray("[PN10992021]\nSHA256=00\n") << 200 << QByteArray() << kUpToDate << info;
    QTest::newRow("version unreadable")
        << Description("latest") << 200 << QByteArray() << kUpToDate << info;
    QTest::newRow("not found") << QByteArray("missing") << 404 << QByteArray() << kNoContact
                               << error;
    QTest::newRow("server error") << QByteArray("oops") << 500 << QByteArray() << kNoContact
                                  << error;
    QTest::newRow("description too large")
        << QByteArray(Description("2021.02") + QByteArray(70 * 1024, ';')) << 200 << QByteArray()
        << kNoContact << error;
    QTest::newRow("redirect to plain http elsewhere")
        << QByteArray() << 302 << QByteArray("Location: http://updates.example.com/x\r\n")
        << kNoContact << error;
}

void TstWebUpdate::checkWithoutUpdate() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QByteArray, headers);
    QFETCH(QString, message);
    QFETCH(int, icon);
    // The C library's number format must not matter (LC_NUMERIC with "," as decimal point).
    const bool comma = headers == "comma";
    if (comma)
        headers.clear();
    // Copied into a std::string because the pointer setlocale returns may be overwritten by the
    // next setlocale call.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // Two common spellings of the locale are tried; if neither is installed, setlocale changes
    // nothing and the row runs in the current locale.
    if (comma && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        std::setlocale(LC_NUMERIC, "de_DE.utf8");
    FServer->Set("/public/update.txt", {status, body, headers});
    const bool mustClose = Run();
    // Restored before any check, because a failing QCOMPARE returns at once and would leave the
    // process in the changed locale.
    std::setlocale(LC_NUMERIC, before.c_str());
    QVERIFY(!mustClose);
    QCOMPARE(FUser->MessageTexts(), QStringList{message});
    QCOMPARE(int(FUser->Messages[0].Icon), icon);
    QCOMPARE(FUser->Messages[0].Caption, QStringLiteral("Pelliton 1099 2021"));
    // The "Contacting Server" window is shown exactly once, and depths of zero mean every window
    // and busy state opened was closed again.
    QCOMPARE(FUser->MessageWindowTexts,
             QStringList{QStringLiteral("Contacting Server... Please Wait")});
    QCOMPARE(FUser->MessageWindowDepth, 0);
    QCOMPARE(FUser->BusyDepth, 0);
    QCOMPARE(FServer->Requests, QList<QByteArray>{"/public/update.txt"});
    QVERIFY(FUser->Opened.isEmpty());
    QVERIFY(!Exists(FUpdate->InstallerFile()));
}

void TstWebUpdate::unreachableServer_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("silent");
    // Listening on a free port and closing it gives an address where nothing is listening.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString closedPort = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    QTest::newRow("nothing listening") << closedPort << false;
    QTest::newRow("plain http elsewhere") << "http://updates.example.com" << false;
    QTest::newRow("not an address") << "::nonsense::" << false;
    // The empty address is replaced in the test by the local server with a route whose fourth
    // field is true, which leaves the request unanswered, as the cancel tests also rely on.
    QTest::newRow("server never answers") << QString() << true;
}

void TstWebUpdate::unreachableServer() {
    QFETCH(QString, server);
    QFETCH(bool, silent);
    if (silent) {
        FServer->Set("/public/update.txt", {200, {}, {}, true});
        server = FServer->BaseUrl();
    }
    // Rebuilt with the row's address and a 300 ms timeout so the unanswered row fails quickly.
    FUpdate = std::make_unique<TWebUpdate>(server, FWork.path());
    FUpdate->TimeoutMs = 300;
    QVERIFY(!Run());
    QCOMPARE(FUser->MessageTexts(), QStringList{kNoContact});
    QCOMPARE(int(FUser->Messages[0].Icon), int(TMsgIcon::Error));
    QCOMPARE(FUser->MessageWindowDepth, 0);
    QCOMPARE(FUser->BusyDepth, 0);
    QVERIFY(!Exists(FUpdate->DescriptionFile()));
}

// When the probe reports no connection, a question comes first: Cancel ends with no further
// message, and Ok continues to the normal check.
void TstWebUpdate::noConnectionAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    const QString question =
        QStringLiteral("An internet connection was not detected. Proceed anyway?");
    QTest::newRow("cancel ends silently") << int(TMsgResult::Cancel) << QStringList{question};
    QTest::newRow("ok goes on") << int(TMsgResult::Ok) << QStringList{question, kUpToDate};
}

void TstWebUpdate::noConnectionAsksFirst() {
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    FServer->Set("/public/update.txt", Description("2021.01"));
    FUser->Answers = {TMsgResult(answer)};
    QVERIFY(!Run(false));
    QCOMPARE(FUser->MessageTexts(), messages);
    QCOMPARE(int(FUser->Messages[0].Icon), int(TMsgIcon::Question));
    // One request when the user went on, none when they cancelled.
    QCOMPARE(FServer->Requests.size(), messages.size() - 1);
}

void TstWebUpdate::newerVersionIsDownloadedAndHandedOver() {
    // 300 KiB of 'x' behind "MZ", 307202 bytes; the digest is taken after the prepend so that it
    // matches what is served.
    QByteArray installer(300 * 1024, 'x');
    installer.prepend("MZ");
    FServer->Set("/public/update.txt", Description("2021.02", Hex(installer)));
    FServer->Set("/public/PN1099_21.EXE", installer);
    // The first Ok accepts the offer, the second acknowledges the shut-down notice.
    FUser->Answers = {TMsgResult::Ok, TMsgResult::Ok};

    QVERIFY(Run());
    QCOMPARE(FUser->MessageTexts(), (QStringList{kOffer, kShutDown}));
    QCOMPARE(int(FUser->Messages[0].Icon), int(TMsgIcon::Question));
    QCOMPARE(int(FUser->Messages[0].Buttons), int(TMsgButtons::OkCancel));
    QCOMPARE(int(FUser->Messages[1].Icon), int(TMsgIcon::None));
    QCOMPARE(FServer->Requests, (QList<QByteArray>{"/public/update.txt", "/public/PN1099_21.EXE"}));
    QCOMPARE(FUpdate->InstallerFile(), Work(QStringLiteral("PN1099_21.EXE")));
    QFile file(FUpdate->InstallerFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), installer);
    QVERIFY(Exists(Work(QStringLiteral("update.ini"))));
    // Only the final file remains; no ".part" file is left beside it.
    QVERIFY(!Exists(FUpdate->InstallerFile() + QStringLiteral(".part")));
    QCOMPARE(FUser->Opened, QList<QUrl>{QUrl::fromLocalFile(FUpdate->InstallerFile())});
}

void TstWebUpdate::declinedOfferFetchesNothing() {
    // 2022 is above the running version, so the offer is made; Cancel must stop before the
    // installer is requested.
    FServer->Set("/public/update.txt", Description("2022", Hex("x")));
    FUser->Answers = {TMsgResult::Cancel};
    QVERIFY(!Run());
    QCOMPARE(FUser->MessageTexts(), QStringList{kOffer});
    QCOMPARE(FServer->Requests, QList<QByteArray>{"/public/update.txt"});
}

// A mismatch or a 404 is found only after fetching the installer; a missing or malformed digest is
// refused before any fetch. Each case ends in the download error with no files left.
void TstWebUpdate::unverifiableInstallerIsRefused_data() {
    QTest::addColumn<QByteArray>("digest");
    QTest::addColumn<int>("installerStatus");
    QTest::addColumn<bool>("installerFetched");
    QTest::newRow("digest mismatch") << Hex("another installer") << 200 << true;
    QTest::newRow("digest missing") << QByteArray() << 200 << false;
    QTest::newRow("digest malformed") << QByteArray("1234") << 200 << false;
    QTest::newRow("installer missing") << Hex("installer") << 404 << true;
}

void TstWebUpdate::unverifiableInstallerIsRefused() {
    QFETCH(QByteArray, digest);
    QFETCH(int, installerStatus);
    QFETCH(bool, installerFetched);
    FServer->Set("/public/update.txt", Description("2021.02", digest));
    // The body's hash equals Hex("installer"), so in the 404 row only the status causes the
    // failure.
    FServer->Set("/public/PN1099_21.EXE", {installerStatus, "installer", {}});
    FUser->Answers = {TMsgResult::Ok};
    QVERIFY(!Run());
    QCOMPARE(FUser->MessageTexts(), (QStringList{kOffer, kNoDownload}));
    QCOMPARE(int(FUser->Messages[1].Icon), int(TMsgIcon::Error));
    QCOMPARE(FServer->Requests.contains("/public/PN1099_21.EXE"), installerFetched);
    QVERIFY(!Exists(FUpdate->InstallerFile()));
    QVERIFY(!Exists(FUpdate->InstallerFile() + QStringLiteral(".part")));
    QVERIFY(FUser->Opened.isEmpty());
}

void TstWebUpdate::cancelledDownloadLeavesNothing() {
    FServer->Set("/public/update.txt", Description("2021.02", Hex("installer")));
    FServer->Set("/public/PN1099_21.EXE", {200, {}, {}, true});
    // The check and the download are called directly rather than through Run, so the EAbort
    // reaches this test instead of being handled by RunGuarded.
    QVERIFY(FUpdate->IsUpdateAvailable());
    bool aborted = false;
    try {
        FUpdate->DownloadUpdate([this](TDownload& download) {
            // The callback runs while the download is in progress; QTRY_VERIFY spins the event
            // loop until the server has seen the request, so the cancel hits a transfer that has
            // begun.
            QTRY_VERIFY(FServer->Requests.contains("/public/PN1099_21.EXE"));
            download.Cancel();
        });
    } catch (const EAbort&) {
        aborted = true;
    }
    QVERIFY(aborted);
    QVERIFY(!Exists(FUpdate->InstallerFile()));
    QVERIFY(!Exists(FUpdate->InstallerFile() + QStringLiteral(".part")));
}

void TstWebUpdate::progressWindowCancels() {
    FServer->Set("/public/PN1099_21.EXE", {200, {}, {}, true});
    QNetworkAccessManager network;
    // TDownload and TFrmUpdate are driven directly, on a network manager owned by this test, with
    // the installer route left unanswered.
    TDownload download(network);
    download.Start(FUpdate->InstallerUrl(), FUpdate->InstallerFile(), 1 << 20, 5000);
    TFrmUpdate window(download);
    QCOMPARE(window.windowTitle(), QStringLiteral("Pelliton 1099 2021"));
    QCOMPARE(window.LblMsg->text(), QStringLiteral("Downloading Update... Please Wait"));
    window.show();
    QTRY_VERIFY(FServer->Requests.contains("/public/PN1099_21.EXE"));
    window.BtnCancel->click();
    // The state is Cancelled as soon as click() returns, while hiding the window is checked with
    // QTRY because it happens later in the event loop.
    QCOMPARE(download.State(), TDownload::TState::Cancelled);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!Exists(FUpdate->InstallerFile() + QStringLiteral(".part")));
}

void TstWebUpdate::menuUpdateClosesAndNextStartCleansUp() {
    const QByteArray installer = "installer bytes";
    FServer->Set("/public/update.txt", Description("2021.02", Hex(installer)));
    FServer->Set("/public/PN1099_21.EXE", installer);
    FUser->Answers = {TMsgResult::Ok, TMsgResult::Ok};
    // This path comes from the application's WorkFolder(), not FWork, so cleanup() does not remove
    // it; this test relies on the next start for that.
    const QString installerFile = WorkFolder() + QStringLiteral("PN1099_21.EXE");
    {
        // The store is scoped so that it is destroyed before the main window is built.
        TSettingsStore settings;
        settings.WriteUpdateServer(FServer->BaseUrl());
    }
    {
        PnTest::TMainWindow program;
        program.Main.IsInternetConnected = [] { return true; };
        program.Main.Action(QStringLiteral("MnuWebUpdate"))->trigger();
        QCOMPARE(FUser->MessageTexts(), (QStringList{kOffer, kShutDown}));
        QCOMPARE(FUser->Opened, QList<QUrl>{QUrl::fromLocalFile(installerFile)});
        QVERIFY(!program.Main.isVisible());
        // An empty server setting reads back as the default https server.
        program.Settings.WriteUpdateServer(QString());
        QCOMPARE(program.Settings.ReadUpdateServer(), QStringLiteral("https://www.pelliton.com"));
    }
    QVERIFY(Exists(installerFile));
    QVERIFY(Exists(WorkFolder() + QStringLiteral("update.ini")));
    // A stray partial file is created so the next start has to remove it too.
    QFile part(installerFile + QStringLiteral(".part"));
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.close();

    // Constructing a second main window alone must delete the installer, the partial file and
    // update.ini.
    const PnTest::TMainWindow next(false);
    QVERIFY(!Exists(installerFile));
    QVERIFY(!Exists(installerFile + QStringLiteral(".part")));
    QVERIFY(!Exists(WorkFolder() + QStringLiteral("update.ini")));
}

// QTEST_MAIN creates the application object that the widget tests need before running the slots.
QTEST_MAIN(TstWebUpdate)
#include "tst_webupdate.moc"
