/*
 * Qt Test cases cover TFrmDataModule across whole payer/payee file pairs: creating and opening
 * them, password prompts, closing, the recent-file list, read-only opening, failed saves, and
 * FormTotals. Every pair shares one base path: base plus .PR21 holds the single 448-byte payer
 * record, and base plus .PE21 holds the 1528-byte payee records back to back. A
 * TScriptedInteraction constructed in a test supplies its queued password answers and records the
 * messages and password requests raised while it exists; the tests never pass it to the data
 * module. Tests that open a pair close it with ClosePayerFile, which writes both current records.
 */
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "diskfaults.h"
#include "payerfixture.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

using namespace fixture;

class TstDataModule : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newNameCreatesBothFiles();
    void missingPayerFileIsCreated();
    void lowerCaseNamesOpenTheirPayerFile();
    void closeWritesBothRecordsAndListsTheFile();
    void switchingSavesTheFileLeft();
    void unopenablePayeeFileLeavesNothingOpen();
    void missingFolderCreatesNothing();
    void passwordPrompt_data();
    void passwordPrompt();
    void skipPasswordPromptReopens();
    void scrambling();
    void readOnlyOpenChangesNothing();
    void failedSaveKeepsThePairOpen();
    void failedPayerSaveKeepsThePairOpen();
    void formTotals_data();
    void formTotals();
    void formTotalsKeepsCurrentPayee();
    void formTotalsCountEveryBoxAndNothingElse_data();
    void formTotalsCountEveryBoxAndNothingElse();

private:
    // Writes a pair whose payer is named Acme and carries the scrambled password, with one payee
    // named First, and returns the payee file path.
    QString ProtectedPair(const QString& password);
    QTemporaryDir FDir;
    // Path of the pair without an extension.
    QString FBase;
};

void TstDataModule::init() {
    // The temporary folder lives for the whole run, so it is emptied and remade before each test
    // function.
    QDir(FDir.path()).removeRecursively();
    QDir().mkpath(FDir.path());
    FBase = FDir.filePath(QStringLiteral("ACME"));
}

void TstDataModule::newNameCreatesBothFiles() {
    TFrmDataModule dm;
    int rebuilds = 0;
    dm.OnRecentFilesChanged = [&rebuilds] { ++rebuilds; };
    // Cleared first, so the check below shows that opening sets it again.
    dm.PayeeIndexStale = false;
    QVERIFY(dm.OpenPayerFile(FBase + QStringLiteral(".PE21")));
    QVERIFY(dm.RSPayer.Active() && dm.RSPayee.Active());
    QCOMPARE(dm.PayerFileName, FBase + QStringLiteral(".PR21"));
    // A new pair gets a zeroed payer record and one zeroed payee record.
    QCOMPARE(ReadBytes(FBase + QStringLiteral(".PR21")), QByteArray(448, '\0'));
    QCOMPARE(ReadBytes(FBase + QStringLiteral(".PE21")), QByteArray(1528, '\0'));
    // Record numbers start at 1.
    QCOMPARE(dm.RSPayee.CurrentRecord(), 1);
    QVERIFY(dm.PayeeIndexStale);
    QCOMPARE(rebuilds, 1);
    // The file is added to the recent list only when it is closed, so the first entry is still
    // empty here.
    QCOMPARE(dm.RecentFiles.Files().first(), QString()); // enters the list on close
    dm.ClosePayerFile();
}

void TstDataModule::missingPayerFileIsCreated() {
    const QString payees =
        WritePair(FBase, TRecord(PayerLayout()), {Payee("First"), Payee("Second")});
    QFile::remove(FBase + QStringLiteral(".PR21"));
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(payees));
    // A missing payer file is recreated as a zeroed record, and the payees already in the file
    // stay readable.
    QCOMPARE(ReadBytes(FBase + QStringLiteral(".PR21")), QByteArray(448, '\0'));
    QCOMPARE(dm.CurPayee.text(PayeeField::PayeeName), QStringLiteral("First"));
    QCOMPARE(dm.CurPayer.Bytes(), QByteArray(448, '\0'));
    dm.ClosePayerFile();
}

// The open dialog and the command line may hand over "acme.pe21"; its payer file is "acme.pr21",
// never a new empty "acme.PR21" beside it.
void TstDataModule::lowerCaseNamesOpenTheirPayerFile() {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Acme Corp"));
    payer.setText(PayerField::Password, ScramblePassword(QStringLiteral("Secret9")));
    const QString base = FDir.filePath(QStringLiteral("acme"));
    WriteBytes(base + QStringLiteral(".pr21"), payer.Bytes());
    WriteBytes(base + QStringLiteral(".pe21"), Payee(QStringLiteral("First")).Bytes());
    TScriptedInteraction script;
    script.Passwords = {QStringLiteral("Secret9")};
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(base + QStringLiteral(".pe21")));
    QCOMPARE(script.PasswordRequests.size(), 1);
    // The payer name keeps the lower-case extension of the payee file it was derived from.
    QCOMPARE(dm.PayerFileName, base + QStringLiteral(".pr21"));
    QCOMPARE(dm.CurPayer.text(PayerField::PayerName), QStringLiteral("Acme Corp"));
    dm.ClosePayerFile();
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("acme.pe21"), QStringLiteral("acme.pr21")}));
}

void TstDataModule::closeWritesBothRecordsAndListsTheFile() {
    const QString payees =
        WritePair(FBase, TRecord(PayerLayout()), {Payee("First"), Payee("Second")});
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(payees));
    // Moves to the second payee, so the change below must land at byte offset 1528.
    dm.RSPayee.NextRec();
    dm.CurPayee.setMoney(PayeeField::F1099NEC1, 600.0);
    dm.CurPayer.setText(PayerField::PayerName, QStringLiteral("Acme & Sons"));
    dm.ClosePayerFile();
    QVERIFY(!dm.RSPayee.Active() && !dm.RSPayer.Active());
    TRecord payer(PayerLayout());
    payer.Assign(ReadBytes(FBase + QStringLiteral(".PR21")), 448);
    QCOMPARE(payer.text(PayerField::PayerName), QStringLiteral("Acme & Sons"));
    const QByteArray bytes = ReadBytes(payees);
    QCOMPARE(bytes.size(), 2 * 1528);
    TRecord second(PayeeLayout());
    second.Assign(bytes.constData() + 1528, 1528);
    QCOMPARE(second.money(PayeeField::F1099NEC1), 600.0);
    // Closing puts the pair at the front of the recent list.
    QCOMPARE(dm.RecentFiles.Files().first(), payees);
}

void TstDataModule::switchingSavesTheFileLeft() {
    const QString a =
        WritePair(FDir.filePath(QStringLiteral("A")), TRecord(PayerLayout()), {Payee("a")});
    const QString b =
        WritePair(FDir.filePath(QStringLiteral("B")), TRecord(PayerLayout()), {Payee("b")});
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(a));
    dm.ClosePayerFile();
    QVERIFY(dm.OpenPayerFile(b));
    // While B is open it is not listed yet; A, closed earlier, leads the list.
    QCOMPARE(dm.RecentFiles.Files().mid(0, 2), (QStringList{a, QString()}));
    dm.ClosePayerFile();
    QVERIFY(dm.OpenPayerFile(a));
    dm.ClosePayerFile();
    // Reopening A moves it back to the front, ahead of B, without listing it twice.
    QCOMPARE(dm.RecentFiles.Files().mid(0, 3), (QStringList{a, b, QString()}));
}

void TstDataModule::unopenablePayeeFileLeavesNothingOpen() {
    // A folder in place of the payee file cannot be opened as a file.
    QVERIFY(QDir().mkpath(FBase + QStringLiteral(".PE21")));
    TScriptedInteraction user;
    TFrmDataModule dm;
    QVERIFY(!dm.OpenPayerFile(FBase + QStringLiteral(".PE21")));
    QVERIFY(!dm.RSPayer.Active() && !dm.RSPayee.Active());
    QVERIFY(!dm.PayerFileOpen);
    QVERIFY(!QFileInfo::exists(FBase + QStringLiteral(".PR21"))); // nothing made beside it
    // Parts of the message are separated by '\r': a heading, the full path, and the reason.
    QCOMPARE(user.MessageTexts(),
             QStringList{QStringLiteral("Unable to open database file\r%1.PE21\rNot a regular file")
                             .arg(FBase)});
}

void TstDataModule::missingFolderCreatesNothing() {
    TScriptedInteraction user;
    TFrmDataModule dm;
    QVERIFY(!dm.OpenPayerFile(FDir.filePath(QStringLiteral("gone/ACME.PE21"))));
    QVERIFY(!dm.RSPayer.Active() && !dm.RSPayee.Active());
    // The error names the .PR21 path, with the system text for ENOENT.
    QCOMPARE(user.MessageTexts(),
             QStringList{QStringLiteral("Unable to open database file\r%1\r%2")
                             .arg(FDir.filePath(QStringLiteral("gone/ACME.PR21")),
                                  pn::SystemErrorText(ENOENT))});
    // The missing folder is not created.
    QVERIFY(!QFileInfo::exists(FDir.filePath(QStringLiteral("gone"))));
}

QString TstDataModule::ProtectedPair(const QString& password) {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Acme"));
    payer.setText(PayerField::Password, ScramblePassword(password));
    return WritePair(FBase, payer, {Payee("First")});
}

void TstDataModule::passwordPrompt_data() {
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("exact text") << std::optional<QString>(QStringLiteral("SeCret7")) << true
                                << QStringList();
    QTest::newRow("other case") << std::optional<QString>(QStringLiteral("secret7")) << false
                                << QStringList{QStringLiteral("Incorrect Password")};
    // An empty optional answers the prompt as cancelled, which shows no message.
    QTest::newRow("cancelled") << std::optional<QString>() << false << QStringList();
}

void TstDataModule::passwordPrompt() {
    QFETCH(std::optional<QString>, typed);
    QFETCH(bool, opens);
    QFETCH(QStringList, messages);
    const QString payees = ProtectedPair(QStringLiteral("SeCret7"));
    const QByteArray payerBefore = ReadBytes(FBase + QStringLiteral(".PR21"));
    const QByteArray payeesBefore = ReadBytes(payees);
    TScriptedInteraction user;
    user.Passwords = {typed};
    TFrmDataModule dm;
    // The password is matched exactly, so "secret7" fails against "SeCret7".
    QCOMPARE(dm.OpenPayerFile(payees), opens);
    QCOMPARE(user.PasswordRequests.size(), 1);
    QCOMPARE(user.PasswordRequests[0].Prompt, QStringLiteral("Enter File Password"));
    QCOMPARE(user.PasswordRequests[0].Caption, QStringLiteral("Pelliton 1099 2021"));
    QCOMPARE(user.MessageTexts(), messages);
    QCOMPARE(dm.RSPayee.Active(), opens);
    QCOMPARE(dm.RSPayer.Active(), opens);
    if (!opens) {
        QVERIFY(dm.PayeeFileName.isEmpty());
        QVERIFY(dm.RSPayee.FileName().isEmpty());
    }
    // Closing after a failed open must not write anything, as the byte comparisons below show.
    dm.ClosePayerFile();
    if (!opens) {
        QCOMPARE(ReadBytes(FBase + QStringLiteral(".PR21")), payerBefore);
        QCOMPARE(ReadBytes(payees), payeesBefore);
        // A pair that failed to open is never listed.
        QCOMPARE(dm.RecentFiles.Files().first(), QString());
    }
}

void TstDataModule::skipPasswordPromptReopens() {
    const QString payees = ProtectedPair(QStringLiteral("abcde"));
    TScriptedInteraction user;
    user.Passwords = {QStringLiteral("abcde")};
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(payees));
    dm.ClosePayerFile();
    dm.SkipPasswordPrompt = true;
    // With SkipPasswordPrompt set, reopening the payee set also opens the payer without asking, so
    // the request count stays at 1.
    dm.RSPayee.OpenRecSet();
    dm.SkipPasswordPrompt = false;
    QVERIFY(dm.PayerFileOpen && dm.RSPayee.Active());
    QCOMPARE(user.PasswordRequests.size(), 1);
    dm.ClosePayerFile();
    // The one queued answer was used up, so this prompt is answered as cancelled.
    QVERIFY(!dm.OpenPayerFile(payees)); // asked again; no answer left means cancelled
    QCOMPARE(user.PasswordRequests.size(), 2);
}

void TstDataModule::scrambling() {
    const QString all =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QString scrambled = ScramblePassword(all);
    // 62 characters in give 62 characters out, and the round trip restores them.
    QCOMPARE(scrambled.size(), 62);
    QVERIFY(scrambled != all);
    QCOMPARE(UnscramblePassword(scrambled), all);
    // Characters other than letters and digits do not survive scrambling: "ab-c d!e" comes back as
    // "abcde".
    QCOMPARE(UnscramblePassword(ScramblePassword(QStringLiteral("ab-c d!e"))),
             QStringLiteral("abcde"));
}

void TstDataModule::readOnlyOpenChangesNothing() {
    const QString payees =
        WritePair(FBase, TRecord(PayerLayout()), {Payee("First"), Payee("Second")});
    // A trailing partial record must survive too.
    QFile f(payees);
    QVERIFY(f.open(QIODevice::Append));
    f.write("tail");
    f.close();
    const QByteArray before = ReadBytes(payees);
    const QDateTime modified = QFileInfo(payees).lastModified();
    // A pause long enough that any rewrite of the file would change its modification time.
    QTest::qSleep(20);
    TFrmDataModule dm;
    dm.SetReadOnly(true);
    QVERIFY(dm.OpenPayerFile(payees));
    dm.CurPayee.setText(PayeeField::PayeeName, QStringLiteral("changed"));
    dm.CurrentFormType = ft1099NEC;
    dm.FormTotals();
    dm.ClosePayerFile();
    QCOMPARE(ReadBytes(payees), before);
    QCOMPARE(QFileInfo(payees).lastModified(), modified);

    QFile::remove(FBase + QStringLiteral(".PR21"));
    TScriptedInteraction user;
    QVERIFY(!dm.OpenPayerFile(payees));
    // Unlike a normal open, a read-only open fails when the payer file is missing and does not
    // create it.
    QVERIFY(!QFileInfo::exists(FBase + QStringLiteral(".PR21")));
}

void TstDataModule::failedSaveKeepsThePairOpen() {
    // An empty payee file: closing writes payee 1 at its end, which a file-size limit refuses.
    WriteBytes(FBase + QStringLiteral(".PR21"), TRecord(PayerLayout()).Bytes());
    WriteBytes(FBase + QStringLiteral(".PE21"), QByteArray());
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(FBase + QStringLiteral(".PE21")));
    dm.CurPayer.setText(PayerField::PayerName, QStringLiteral("Unsaved"));
    try {
        // Limits file size to 100 bytes while this object is in scope, well below one 1528-byte
        // payee record, so the write fails with EFBIG.
        PnTest::TFileSizeLimit limit(100);
        dm.ClosePayerFile();
        QFAIL("a write to a full disk was reported as success");
    } catch (const EFileError& e) {
        QVERIFY(e.Message().startsWith(QStringLiteral("Unable to write to ")));
        // The system's own reason, in the user's language ("File too large").
        QVERIFY(e.Message().endsWith(pn::SystemErrorText(EFBIG)));
    }
    // The refused write left no partial record behind.
    QCOMPARE(QFileInfo(FBase + QStringLiteral(".PE21")).size(), 0); // no partial record
    // Nothing was closed behind the user's back: the pair is still open for another try.
    QVERIFY(dm.RSPayee.Active() && dm.RSPayer.Active());
    QCOMPARE(dm.CurPayer.text(PayerField::PayerName), QStringLiteral("Unsaved"));
}

void TstDataModule::failedPayerSaveKeepsThePairOpen() {
    // The payer file is renamed over while the pair is open, so that its record (and only its
    // record) cannot be written; a second link keeps the open file to be put back.
    const QString payees = WritePair(FBase, TRecord(PayerLayout()), {Payee("First")});
    const QByteArray payer = QFile::encodeName(FBase + QStringLiteral(".PR21"));
    const QByteArray kept = payer + ".kept", other = payer + ".other";
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(payees));
    dm.CurPayer.setText(PayerField::PayerName, QStringLiteral("Unsaved"));
    // A second name for the open payer file, used below to put it back.
    QCOMPARE(::link(payer.constData(), kept.constData()), 0);
    WriteBytes(QFile::decodeName(other), TRecord(PayerLayout()).Bytes());
    QCOMPARE(::rename(other.constData(), payer.constData()), 0);
    try {
        dm.ClosePayerFile();
        QFAIL("a payer record that did not reach its file was reported as saved");
    } catch (const EFileError& e) {
        QVERIFY2(e.Message().startsWith(QStringLiteral("Unable to write to ") +
                                        QFile::decodeName(payer)),
                 qPrintable(e.Message()));
    }
    // Not a closed pair that still looks open: both files stay open with the user's changes, and
    // the next try saves them.
    QVERIFY(dm.RSPayee.Active() && dm.RSPayer.Active());
    QCOMPARE(dm.CurPayer.text(PayerField::PayerName), QStringLiteral("Unsaved"));
    // The payer path names the open file again, so the second close can write the record.
    QCOMPARE(::rename(kept.constData(), payer.constData()), 0);
    dm.ClosePayerFile();
    QVERIFY(!dm.RSPayee.Active() && !dm.RSPayer.Active());
    TRecord stored(PayerLayout());
    stored.Assign(ReadBytes(QFile::decodeName(payer)).constData(), 448);
    QCOMPARE(stored.text(PayerField::PayerName), QStringLiteral("Unsaved"));
}

// A money box to set on a payee and the value to put in it.
struct TBox {
    const TFieldDef* Field;
    double Value;
};
// Registers QList<TBox> so it can be used as a QTest column type.
Q_DECLARE_METATYPE(QList<TBox>)

void TstDataModule::formTotals_data() {
    using namespace PayeeField;
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<TBox>>("boxes"); // all on one payee
    // Expected number of payees that count for the form, which FormTotals returns and stores in
    // FormCount.
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("withheld");
    QTest::addColumn<double>("amount");
    // The withholding box is summed even though this payee is not counted.
    QTest::newRow("NEC withholding only")
        << int(ft1099NEC) << QList<TBox>{{&F1099NEC4, 5.0}} << 0 << 5.0 << 0.0;
    QTest::newRow("NEC box 1") << int(ft1099NEC)
                               << QList<TBox>{{&F1099NEC1, 600.0}, {&F1099NEC4, 60.0}} << 1 << 60.0
                               << 600.0;
    QTest::newRow("1098 points only")
        << int(ft1098) << QList<TBox>{{&F1098_6, 120.0}} << 1 << 0.0 << 120.0;
    // Box 2 is not a counted box, so a 1098 holding only box 2 is not counted.
    QTest::newRow("1098 principal only")
        << int(ft1098) << QList<TBox>{{&F1098_2, 90000.0}} << 0 << 0.0 << 0.0;
    QTest::newRow("MISC box 11") << int(ft1099MISC) << QList<TBox>{{&F1099MISC11, 10.0}} << 1 << 0.0
                                 << 10.0;
    QTest::newRow("MISC box 12 and 14")
        << int(ft1099MISC) << QList<TBox>{{&F1099MISC12, 10.0}, {&F1099MISC14, 5.0}} << 0 << 0.0
        << 0.0;
    QTest::newRow("DIV 2b only") << int(ft1099DIV) << QList<TBox>{{&F1099DIV2b, 10.0}} << 0 << 0.0
                                 << 0.0;
    QTest::newRow("DIV 2a") << int(ft1099DIV) << QList<TBox>{{&F1099DIV2a, 10.0}, {&F1099DIV4, 1.0}}
                            << 1 << 1.0 << 10.0;
    // 1 + 2 + 4 + 8 + 16 + 32 = 63. Box 2 (64) is not part of the amount.
    QTest::newRow("INT summed boxes")
        << int(ft1099INT)
        << QList<TBox>{{&F1099INT1, 1.0},  {&F1099INT3, 2.0},   {&F1099INT8, 4.0},
                       {&F1099INT10, 8.0}, {&F1099INT11, 16.0}, {&F1099INT13, 32.0},
                       {&F1099INT2, 64.0}}
        << 1 << 0.0 << 63.0;
    QTest::newRow("R box 1") << int(ft1099R) << QList<TBox>{{&F1099R1, 1000.0}, {&F1099R4, 100.0}}
                             << 1 << 100.0 << 1000.0;
    QTest::newRow("S box 2") << int(ft1099S) << QList<TBox>{{&F1099S2, 250000.0}} << 1 << 0.0
                             << 250000.0;
    // 0.004 is added to the amount, but the payee is not counted for it.
    QTest::newRow("under half a cent")
        << int(ft1099NEC) << QList<TBox>{{&F1099NEC1, 0.004}} << 0 << 0.0 << 0.004;
    // NaN and infinity add nothing to either total.
    QTest::newRow("damaged amount")
        << int(ft1099NEC)
        << QList<TBox>{{&F1099NEC1, std::numeric_limits<double>::quiet_NaN()},
                       {&F1099NEC4, std::numeric_limits<double>::infinity()}}
        << 0 << 0.0 << 0.0;
}

void TstDataModule::formTotals() {
    QFETCH(int, type);
    QFETCH(QList<TBox>, boxes);
    QFETCH(int, count);
    QFETCH(double, withheld);
    QFETCH(double, amount);
    TRecord payee = Payee("One");
    for (const TBox& box : boxes)
        payee.setMoney(*box.Field, box.Value);
    TRecord other = Payee("Two");
    // Placed before the tested payee in the file, so every row also shows that this amount is not
    // summed.
    other.setMoney(PayeeField::F1099MISC12, 7.0); // plays no part in any form's totals
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(WritePair(FBase, TRecord(PayerLayout()), {other, payee})));
    dm.CurrentFormType = TFormType(type);
    QCOMPARE(dm.FormTotals(), count);
    QCOMPARE(dm.FormCount, count);
    QCOMPARE(dm.WithheldTotal, withheld);
    QCOMPARE(dm.AmountTotal, amount);
    dm.ClosePayerFile();
}

void TstDataModule::formTotalsKeepsCurrentPayee() {
    QList<TRecord> payees;
    for (int i = 0; i < 5; ++i) {
        TRecord p = Payee(QStringLiteral("P%1").arg(i));
        p.setMoney(PayeeField::F1099NEC1, 1000.0 * (i + 1));
        payees << p;
    }
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(WritePair(FBase, TRecord(PayerLayout()), payees)));
    // Record 3 (numbers start at 1) holds P2, so the checks below show that FormTotals restores
    // both the cursor and the loaded payee.
    dm.RSPayee.SetCurrentRecord(3);
    dm.RSPayee.GetRec();
    dm.CurrentFormType = ft1099NEC;
    QCOMPARE(dm.FormTotals(), 5);
    // 1000 + 2000 + 3000 + 4000 + 5000 = 15000.
    QCOMPARE(dm.AmountTotal, 15000.0);
    QCOMPARE(dm.RSPayee.CurrentRecord(), 3);
    QCOMPARE(dm.CurPayee.text(PayeeField::PayeeName), QStringLiteral("P2"));
    dm.ClosePayerFile();
}

void TstDataModule::formTotalsCountEveryBoxAndNothingElse_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("withheld");
    QTest::addColumn<QStringList>("counted");
    QTest::newRow("1098") << int(ft1098) << "" << QStringList{"F1098_1", "F1098_6"};
    QTest::newRow("1099-DIV") << int(ft1099DIV) << "F1099DIV4"
                              << QStringList{"F1099DIV1a", "F1099DIV2a", "F1099DIV3",
                                             "F1099DIV9",  "F1099DIV10", "F1099DIV11"};
    QTest::newRow("1099-INT") << int(ft1099INT) << "F1099INT4"
                              << QStringList{"F1099INT1",  "F1099INT3",  "F1099INT8",
                                             "F1099INT10", "F1099INT11", "F1099INT13"};
    QTest::newRow("1099-MISC") << int(ft1099MISC) << "F1099MISC4"
                               << QStringList{"F1099MISC1", "F1099MISC2",  "F1099MISC3",
                                              "F1099MISC5", "F1099MISC6",  "F1099MISC8",
                                              "F1099MISC9", "F1099MISC10", "F1099MISC11",
                                              "F1099MISC13"};
    QTest::newRow("1099-NEC") << int(ft1099NEC) << "F1099NEC4" << QStringList{"F1099NEC1"};
    QTest::newRow("1099-R") << int(ft1099R) << "F1099R4" << QStringList{"F1099R1"};
    QTest::newRow("1099-S") << int(ft1099S) << "" << QStringList{"F1099S2"};
}

// Every counted box of the form holds its own power of two, the withholding box a quarter or a
// half, and every other amount of the record a sentinel: a box left out, or one counted that
// should not be, shows in the sums. A payee with only sentinels and withholding has no form.
void TstDataModule::formTotalsCountEveryBoxAndNothingElse() {
    QFETCH(int, type);
    QFETCH(QString, withheld);
    QFETCH(QStringList, counted);
    constexpr double kSentinel = 1000000.0;
    TRecord full = Payee("Full");
    TRecord none = Payee("Sentinels only");
    double amount = 0.0;
    for (const TFieldDef* field : PayeeLayout().Fields()) {
        if (field->Kind != TFieldKind::Money)
            continue;
        const QString name = QLatin1String(field->Name);
        const qsizetype at = counted.indexOf(name);
        if (at >= 0) {
            // The box at index at gets 2^at, so for 1099-MISC the ten counted boxes sum to 1023.
            full.setMoney(*field, double(1 << at));
            amount += double(1 << at);
        } else if (name == withheld) {
            full.setMoney(*field, 0.5);
            none.setMoney(*field, 0.25);
        } else {
            full.setMoney(*field, kSentinel);
            none.setMoney(*field, kSentinel);
        }
    }
    // If a listed name is not a money field of the layout, its bit never gets set and this sum
    // falls short.
    QCOMPARE(amount, double((1 << counted.size()) - 1)); // every counted box exists
    TFrmDataModule dm;
    // Payee order: sentinels only, full, sentinels only.
    QVERIFY(dm.OpenPayerFile(WritePair(FBase, TRecord(PayerLayout()), {none, full, none})));
    dm.CurrentFormType = TFormType(type);
    // Only the full payee counts, since sentinels and withholding alone never make a form.
    QCOMPARE(dm.FormTotals(), 1);
    QCOMPARE(dm.AmountTotal, amount);
    // 0.5 from the full payee plus 0.25 from each of the two other payees gives 1.0, so
    // withholding is summed even for payees that are not counted.
    QCOMPARE(dm.WithheldTotal, withheld.isEmpty() ? 0.0 : 1.0);
    dm.ClosePayerFile();
}

QTEST_GUILESS_MAIN(TstDataModule)
#include "tst_datamodule.moc"
