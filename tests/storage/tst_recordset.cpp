/*
 * Exercises TRecordSet, which keeps a file of fixed-size records open with one record buffer and a
 * current record number counted from 1. Tests set the record size, maximum and share mode, then
 * open the file. They move through it with the navigation calls and change it with PostRec, NewRec
 * and DeleteRec, while watching the OnXxx hooks and the bytes on disk. TScriptedInteraction
 * records each message shown and supplies the Answers to confirmations. Hooks may call Cancel to
 * veto a delete or a close, and a failed write surfaces as EFileError.
 */
#include "common/exceptions.h"
#include "common/fileutils.h"
#include "scriptedinteraction.h"
#include "storage/recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

// Records of 32 bytes whose first byte is their number, so moves are visible.
class TstRecordSet : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each starts with no data.bin in the shared temporary
    // folder.
    void init();
    void autoCreateMakesOneZeroRecord();
    void openFailures();
    void recSizeRules();
    void navigationWraps();
    void walkAndPop();
    void currentRecordIgnoresOutOfRange();
    void newRecRespectsMaxRec();
    void deleteMovesRecordsDown_data();
    void deleteMovesRecordsDown();
    void deleteRefusals();
    void deleteAndWalkManyRecords_data();
    void deleteAndWalkManyRecords();
    void partialAndEmptyFiles();
    void vetoKeepsOpen();
    void browseOnlyFallback();
    void failedWriteIsReported();

private:
    QString MakeFile(int records, int extraBytes = 0);
    QByteArray FileBytes() const;
    QTemporaryDir FDir;
    QString FFile;
};

void TstRecordSet::init() {
    FFile = FDir.filePath(QStringLiteral("data.bin"));
    QFile::remove(FFile);
}

// Writes 32-byte records whose first byte is k for record k, followed by extraBytes zero bytes;
// for example, MakeFile(2, 10) writes 74 bytes.
QString TstRecordSet::MakeFile(int records, int extraBytes) {
    QByteArray bytes(records * 32 + extraBytes, '\0');
    for (int i = 0; i < records; ++i)
        bytes[i * 32] = char(i + 1);
    QFile f(FFile);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return FFile;
}

QByteArray TstRecordSet::FileBytes() const {
    QFile f(FFile);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Makes every tested hook append its name to log in call order; reads log read plus the buffer's
// first byte, so a zeroed record shows as read0.
static void Recorder(TRecordSet& rs, QStringList& log) {
    auto add = [&log](const char* name) {
        return [&log, name](TRecordSet*) { log << QLatin1String(name); };
    };
    rs.OnCreateFile = add("create");
    rs.OnAfterOpen = add("afterOpen");
    rs.OnAfterRead = [&log](TRecordSet* s) {
        log << QStringLiteral("read%1").arg(int(s->RecordBuffer()[0]));
    };
    rs.OnBeforeDelete = add("beforeDelete");
    rs.OnAfterDelete = add("afterDelete");
    rs.OnBeforeNewRec = add("beforeNew");
    rs.OnAfterNewRec = add("afterNew");
    rs.OnAfterClose = add("afterClose");
}

void TstRecordSet::autoCreateMakesOneZeroRecord() {
    TRecordSet rs;
    QStringList log;
    Recorder(rs, log);
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    QVERIFY(rs.Active());
    QCOMPARE(rs.LastRecord(), 1);
    QCOMPARE(rs.CurrentRecord(), 1);
    // Creating the missing file fires OnCreateFile before OnAfterOpen, and the open fires no read
    // entry.
    QCOMPARE(log, (QStringList{"create", "afterOpen"}));
    QCOMPARE(FileBytes(), QByteArray(32, '\0'));
    rs.CloseRecSet();
}

void TstRecordSet::openFailures() {
    TScriptedInteraction user;
    TRecordSet rs;
    rs.OpenRecSet(); // blank name
    QVERIFY(!rs.Active());
    rs.SetFileName(FDir.filePath(QStringLiteral("missing/folder/x.bin")));
    rs.OpenRecSet();
    QVERIFY(!rs.Active());
    rs.SetFileName(FFile);
    // Without auto-create, a missing file is an open failure and no file is made.
    rs.SetAutoCreate(false);
    rs.OpenRecSet();
    QVERIFY(!rs.Active());
    QVERIFY(!QFile::exists(FFile));
    // Under the message: the file and the system's reason (none for a blank name).
    const QString open = QStringLiteral("Unable to open database file");
    const QString missing = pn::SystemErrorText(ENOENT);
    // Both named failures report the ENOENT text: one path has a missing folder and the other a
    // missing file, each joined to the heading by carriage returns.
    QCOMPARE(user.MessageTexts(),
             (QStringList{open,
                          open + QLatin1Char('\r') +
                              FDir.filePath(QStringLiteral("missing/folder/x.bin")) +
                              QLatin1Char('\r') + missing,
                          open + QLatin1Char('\r') + FFile + QLatin1Char('\r') + missing}));
    QCOMPARE(user.Messages[0].Caption, QStringLiteral("Pelliton 1099 2021"));
    QCOMPARE(user.Messages[0].Icon, pn::TMsgIcon::Error);
}

void TstRecordSet::recSizeRules() {
    TRecordSet rs;
    // Sizes below 32 are raised to 32.
    rs.SetRecSize(31);
    QCOMPARE(rs.RecSize(), 32);
    rs.RecordBuffer()[0] = 'x';
    rs.SetRecSize(32); // same size: buffer kept
    QCOMPARE(rs.RecordBuffer()[0], 'x');
    // Growing the size leaves the buffer all zero, with the x gone.
    rs.SetRecSize(448);
    QCOMPARE(rs.RecSize(), 448);
    QCOMPARE(QByteArray(rs.RecordBuffer(), 448), QByteArray(448, '\0'));
}

void TstRecordSet::navigationWraps() {
    MakeFile(3);
    TRecordSet rs;
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    // On the last record Eof is true; NextRec from there wraps to record 1, and PriorRec from 1
    // wraps back to 3, each loading that record.
    rs.LastRec();
    QVERIFY(rs.Eof());
    rs.NextRec();
    QCOMPARE(rs.CurrentRecord(), 1);
    QCOMPARE(int(rs.RecordBuffer()[0]), 1);
    rs.PriorRec();
    QCOMPARE(rs.CurrentRecord(), 3);
    QCOMPARE(int(rs.RecordBuffer()[0]), 3);
    rs.FirstRec();
    QVERIFY(rs.Bof());
    rs.CloseRecSet();
}

void TstRecordSet::walkAndPop() {
    MakeFile(4);
    TRecordSet rs;
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    rs.SetCurrentRecord(3);
    rs.GetRec();
    QStringList log;
    rs.OnAfterRead = [&log](TRecordSet* s) { log << QString::number(int(s->RecordBuffer()[0])); };
    // RootRec moves before record 1 (number 0) without a read, so LastRecord calls to NextRec read
    // records 1 to 4; PopRec then returns to 3, where the set stood before RootRec, and reads it
    // again.
    rs.RootRec();
    QCOMPARE(rs.CurrentRecord(), 0);
    for (int i = 0; i < rs.LastRecord(); ++i)
        rs.NextRec();
    rs.PopRec();
    QCOMPARE(log, (QStringList{"1", "2", "3", "4", "3"}));
    QCOMPARE(rs.CurrentRecord(), 3);
    rs.CloseRecSet();
}

void TstRecordSet::currentRecordIgnoresOutOfRange() {
    MakeFile(2);
    TRecordSet rs;
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    rs.SetCurrentRecord(2);
    // Both 0 and numbers above LastRecord are ignored, so the current record stays 2.
    rs.SetCurrentRecord(0);
    QCOMPARE(rs.CurrentRecord(), 2);
    rs.SetCurrentRecord(3);
    QCOMPARE(rs.CurrentRecord(), 2);
    rs.CloseRecSet();
}

void TstRecordSet::newRecRespectsMaxRec() {
    MakeFile(2);
    TScriptedInteraction user;
    TRecordSet rs;
    QStringList log;
    Recorder(rs, log);
    rs.SetFileName(FFile);
    // With two records and MaxRec 3 only one NewRec fits; the next one is refused with a message,
    // fires no hook and leaves the file at 96 bytes.
    rs.SetMaxRec(3);
    rs.OpenRecSet();
    log.clear();
    rs.NewRec();
    // NewRec appends a zeroed record, makes it current and reads it, so read0 falls between the
    // before and after hooks.
    QCOMPARE(log, (QStringList{"beforeNew", "read0", "afterNew"}));
    QCOMPARE(rs.CurrentRecord(), 3);
    QCOMPARE(FileBytes().size(), 3 * 32);
    log.clear();
    rs.NewRec();
    QVERIFY(log.isEmpty());
    QCOMPARE(FileBytes().size(), 3 * 32);
    QCOMPARE(user.Messages.size(), 1);
    QVERIFY(user.Messages[0].Text.startsWith(QStringLiteral("Unable to create new record.\r")));
    rs.CloseRecSet();
}

void TstRecordSet::deleteMovesRecordsDown_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QByteArray>("remaining");
    QTest::addColumn<int>("current");
    // Later records shift down one place; deleting the last record leaves the current record at 1,
    // and otherwise the current number is kept.
    QTest::newRow("middle of five") << 2 << QByteArray("\1\3\4\5") << 2;
    QTest::newRow("first of five") << 1 << QByteArray("\2\3\4\5") << 1;
    QTest::newRow("last of five") << 5 << QByteArray("\1\2\3\4") << 1;
}

void TstRecordSet::deleteMovesRecordsDown() {
    QFETCH(int, deleted);
    QFETCH(QByteArray, remaining);
    QFETCH(int, current);
    MakeFile(5);
    TScriptedInteraction user;
    user.Answers = {pn::TMsgResult::Ok};
    TRecordSet rs;
    QStringList log;
    Recorder(rs, log);
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    rs.SetCurrentRecord(deleted);
    log.clear();
    rs.DeleteRec();
    QCOMPARE(user.Messages.size(), 1);
    QCOMPARE(user.Messages[0].Text,
             QStringLiteral("Confirm request\rDelete current record from database?"));
    QCOMPARE(user.Messages[0].Buttons, pn::TMsgButtons::OkCancel);
    // A BusyDepth of 0 after the delete shows that every busy start was matched by an end.
    QCOMPARE(user.BusyDepth, 0);
    const QByteArray bytes = FileBytes();
    QCOMPARE(bytes.size(), 4 * 32);
    QByteArray firsts;
    for (int i = 0; i < 4; ++i)
        firsts += bytes[i * 32];
    QCOMPARE(firsts, remaining);
    QCOMPARE(rs.LastRecord(), 4);
    QCOMPARE(rs.CurrentRecord(), current);
    QCOMPARE(log.first(), QStringLiteral("beforeDelete"));
    QCOMPARE(log.last(), QStringLiteral("afterDelete"));
    // Between the two hook entries come 5 - deleted + 1 other entries; for example, deleting
    // record 2 logs 6 entries in all.
    QCOMPARE(log.size(), 2 + (5 - deleted) + 1);
    rs.CloseRecSet();
}

namespace {
// A payee-sized record whose every byte tells which record it started as.
QByteArray Numbered(int number) {
    // 1528 bytes is the size of one record here; every byte depends on number and position, and
    // the first four bytes hold number itself, so a shifted or cut record no longer matches.
    QByteArray record(1528, '\0');
    for (int j = 0; j < record.size(); ++j)
        record[j] = char((number * 31 + j * 7) & 0xFF);
    std::memcpy(record.data(), &number, sizeof number);
    return record;
}
} // namespace

void TstRecordSet::deleteAndWalkManyRecords_data() {
    QTest::addColumn<QList<int>>("deleted"); // positions at the time of each delete
    // 3,000 records of 1,528 bytes cross the read-ahead window (256 KiB, not a whole number of
    // records) and the blocks in which a delete writes the records it moves down (1 MiB) many
    // times over.
    QTest::newRow("first") << QList<int>{1};
    // 256 KiB is 262,144 bytes: 171 records end at byte 261,288, while record 172 runs to byte
    // 262,816, past the end of the window.
    QTest::newRow("last of the first read-ahead window") << QList<int>{171};
    QTest::newRow("straddling the first window's end") << QList<int>{172};
    // The second delete at position 1500 removes the record that moved into that place, which was
    // originally 1501.
    QTest::newRow("middle, twice") << QList<int>{1500, 1500};
    QTest::newRow("next to last, then last") << QList<int>{2999, 2998};
}

// After each delete the file holds exactly the other records in their order, and a walk reads
// every one of them whole.
void TstRecordSet::deleteAndWalkManyRecords() {
    QFETCH(QList<int>, deleted);
    constexpr int kRecords = 3000;
    QList<int> expected;
    QByteArray bytes;
    for (int k = 1; k <= kRecords; ++k) {
        expected << k;
        bytes += Numbered(k);
    }
    QFile f(FFile);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    TScriptedInteraction user;
    TRecordSet rs;
    rs.SetRecSize(1528);
    rs.SetMaxRec(10000);
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    int walked = 0;
    int wrong = 0;
    // Each read compares the buffer with the record expected at the current position and counts
    // mismatches rather than failing inside the hook.
    rs.OnAfterRead = [&](TRecordSet* s) {
        if (s->CurrentRecord() < 1 || s->CurrentRecord() > expected.size() ||
            QByteArray(s->RecordBuffer(), 1528) != Numbered(expected[s->CurrentRecord() - 1]))
            ++wrong;
        ++walked;
    };
    const auto walk = [&] {
        walked = wrong = 0;
        rs.RootRec();
        for (int i = 0; i < rs.LastRecord(); ++i)
            rs.NextRec();
        QCOMPARE(walked, int(expected.size()));
        QCOMPARE(wrong, 0);
    };
    walk(); // a read-ahead window in use when the delete starts
    for (int position : deleted) {
        user.Answers = {pn::TMsgResult::Ok};
        rs.SetCurrentRecord(position);
        rs.DeleteRec();
        // Removes the deleted record from expected as well, so the file, its size and the walk are
        // all checked against the records that remain.
        expected.removeAt(position - 1);
        QCOMPARE(rs.LastRecord(), int(expected.size()));
        QByteArray file = FileBytes();
        QCOMPARE(file.size(), qsizetype(expected.size()) * 1528);
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(file.mid(i * 1528, 1528) == Numbered(expected[i]),
                     qPrintable(QStringLiteral("record %1").arg(i + 1)));
        walk();
    }
    rs.CloseRecSet();
}

void TstRecordSet::deleteRefusals() {
    MakeFile(1);
    TScriptedInteraction user;
    TRecordSet rs;
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    rs.DeleteRec(); // only record: refused without asking
    QCOMPARE(user.Messages.size(), 1);
    QCOMPARE(user.Messages[0].Buttons, pn::TMsgButtons::Ok);
    QVERIFY(user.Messages[0].Text.startsWith(QStringLiteral("Unable to delete current record")));
    rs.NewRec();
    user.Messages.clear();
    rs.DeleteRec(); // asked; the scripted default is Cancel
    QCOMPARE(user.Messages.size(), 1);
    // Cancelling the confirmation leaves both 32-byte records on disk.
    QCOMPARE(FileBytes().size(), 2 * 32);
    bool vetoed = false;
    // Even with Ok answered, Cancel from OnBeforeDelete stops the delete.
    rs.OnBeforeDelete = [&vetoed](TRecordSet* s) {
        vetoed = true;
        s->Cancel();
    };
    user.Answers = {pn::TMsgResult::Ok};
    rs.DeleteRec();
    QVERIFY(vetoed);
    QCOMPARE(FileBytes().size(), 2 * 32);
    rs.CloseRecSet();
}

void TstRecordSet::partialAndEmptyFiles() {
    // Writes 74 bytes: the 10 bytes after two whole records do not count as a record.
    MakeFile(2, 10);
    TRecordSet rs;
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    QCOMPARE(rs.LastRecord(), 2);
    rs.CloseRecSet();
    MakeFile(0);
    // An existing zero-length file opens with LastRecord 0.
    rs.OpenRecSet();
    QVERIFY(rs.Active());
    QCOMPARE(rs.LastRecord(), 0);
    rs.GetRec(); // reading past the end gives a zero record, not garbage
    QCOMPARE(QByteArray(rs.RecordBuffer(), 32), QByteArray(32, '\0'));
    // What is posted there becomes the first record: a new one is added after it, not over it.
    rs.RecordBuffer()[0] = 'a';
    rs.PostRec();
    QCOMPARE(rs.LastRecord(), 1);
    rs.NewRec();
    QCOMPARE(rs.CurrentRecord(), 2);
    rs.RecordBuffer()[0] = 'b';
    rs.PostRec();
    rs.CloseRecSet();
    const QByteArray bytes = FileBytes();
    QCOMPARE(bytes.size(), 64);
    QCOMPARE(bytes[0], 'a');
    QCOMPARE(bytes[32], 'b');
}

void TstRecordSet::vetoKeepsOpen() {
    MakeFile(1);
    TRecordSet rs;
    QStringList log;
    Recorder(rs, log);
    // Cancel in OnBeforeClose keeps the file open and skips OnAfterClose; clearing the hook lets
    // the second close go through.
    rs.OnBeforeClose = [](TRecordSet* s) { s->Cancel(); };
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    rs.CloseRecSet();
    QVERIFY(rs.Active());
    QVERIFY(!log.contains(QStringLiteral("afterClose")));
    rs.OnBeforeClose = nullptr;
    rs.CloseRecSet();
    QVERIFY(!rs.Active());
}

void TstRecordSet::browseOnlyFallback() {
    MakeFile(2);
    TScriptedInteraction user;
    TRecordSet first, second;
    for (TRecordSet* rs : {&first, &second}) {
        rs->SetFileName(FFile);
        // Both opens deny others write access, so the second falls back to browse-only and tells
        // the user with an information message.
        rs->SetFileShareMode(smShareDenyWrite);
        rs->OpenRecSet();
        QVERIFY(rs->Active());
    }
    QVERIFY(!first.BrowseOnly());
    QVERIFY(second.BrowseOnly());
    QCOMPARE(user.Messages.size(), 1);
    QCOMPARE(user.Messages[0].Text,
             FFile + QStringLiteral(" is already in use!\r\rThe file has been opened in browse "
                                    "only mode. You will not be able to record any changes."));
    QCOMPARE(user.Messages[0].Icon, pn::TMsgIcon::Information);
    second.RecordBuffer()[0] = 9;
    second.PostRec(); // no effect, nothing reported
    QCOMPARE(int(FileBytes()[0]), 1);
    second.CloseRecSet();
    first.CloseRecSet();
}

void TstRecordSet::failedWriteIsReported() {
    MakeFile(2);
    TRecordSet rs;
    rs.SetFileName(FFile);
    rs.OpenRecSet();
    // A file-size limit below the next record stands in for a full disk.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    // 64 bytes covers only the two existing records, so appending a third goes past the limit.
    small.rlim_cur = 2 * 32;
    // Ignoring SIGXFSZ makes the oversized write fail with an error instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    QVERIFY_THROWS_EXCEPTION(EFileError, rs.NewRec());
    // Restores the old limit before the checks below, which return early when they fail.
    setrlimit(RLIMIT_FSIZE, &old);
    // The failed append leaves both the record count and the file size at two records.
    QCOMPARE(rs.LastRecord(), 2);
    QCOMPARE(FileBytes().size(), 2 * 32);
    rs.CloseRecSet();
}

QTEST_GUILESS_MAIN(TstRecordSet)
#include "tst_recordset.moc"
