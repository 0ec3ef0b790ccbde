#include "common/exceptions.h"
#include "common/fileutils.h"
#include "payerfixture.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace fixture;

// What the record files and the data module do with files that are not what they should be, and
// with a payer file that two programs open at once.
class TstFileSafety : public QObject {
    Q_OBJECT
private slots:
    void init();
    void recordLimit_data();
    void recordLimit();
    void specialFiles_data();
    void specialFiles();
    void secondOpenerBrowsesOnly();
    void readerTakesNoLock();
    void pairCopyRefusesAnOpenPair();

private:
    QString Pair(const QString& name, int payees);
    QTemporaryDir FDir;
};

void TstFileSafety::init() {
    QDir(FDir.path()).removeRecursively();
    QDir().mkpath(FDir.path());
}

QString TstFileSafety::Pair(const QString& name, int payees) {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, name);
    QList<TRecord> records;
    for (int i = 1; i <= payees; ++i)
        records << Payee(name + QString::number(i));
    return WritePair(FDir.filePath(name), payer, records);
}

void TstFileSafety::recordLimit_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("opens");
    QTest::newRow("10,000 payees") << qint64(10'000) * 1528 << true;
    QTest::newRow("a partial record beyond 10,000") << qint64(10'000) * 1528 + 1527 << true;
    QTest::newRow("10,001 payees") << qint64(10'001) * 1528 << false;
    QTest::newRow("15 GB") << qint64(15'000'000'000) << false;
    QTest::newRow("past 2^31 records") << qint64(3'280'000'000'000) << false;
}

// The count is taken in 64 bits from the file's size; a file beyond the payee limit is refused
// with its true count, without a walk through its records, and is left as it was.
void TstFileSafety::recordLimit() {
    QFETCH(qint64, bytes);
    QFETCH(bool, opens);
    const QString file = Pair(QStringLiteral("BIG"), 1);
    QFile payees(file);
    if (!payees.resize(bytes))
        QSKIP("this file system holds no sparse file of that size");
    TScriptedInteraction user;
    TFrmDataModule dm;
    QCOMPARE(dm.OpenPayerFile(file), opens);
    if (opens) {
        QCOMPARE(dm.RSPayee.LastRecord(), 10'000);
        QCOMPARE(user.Messages.size(), 0);
        dm.ClosePayerFile();
    } else {
        QVERIFY(!dm.RSPayee.Active() && !dm.RSPayer.Active());
        QCOMPARE(user.MessageTexts(),
                 QStringList{QStringLiteral("Unable to open database file\r%1 holds %2 payee "
                                            "records; this version of the program\rcan handle "
                                            "at most 10000 payees.")
                                 .arg(file)
                                 .arg(bytes / 1528)});
        QCOMPARE(user.Messages[0].Icon, pn::TMsgIcon::Error);
    }
    QCOMPARE(QFileInfo(file).size(), bytes);
}

void TstFileSafety::specialFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
}

// A payee file that is not a regular file is not opened (a pipe is not waited on), and the payer
// file beside it stays as it was.
void TstFileSafety::specialFiles() {
    QFETCH(QString, kind);
    const QString file = FDir.filePath(QStringLiteral("X.PE21"));
    WriteBytes(FDir.filePath(QStringLiteral("X.PR21")), TRecord(PayerLayout()).Bytes());
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    else
        QVERIFY(QDir().mkpath(file));
    TScriptedInteraction user;
    TFrmDataModule dm;
    QVERIFY(!dm.OpenPayerFile(file));
    QCOMPARE(user.MessageTexts(),
             QStringList{
                 QStringLiteral("Unable to open database file\r%1\rNot a regular file").arg(file)});
    QVERIFY(!dm.RSPayer.Active());
    QCOMPARE(ReadBytes(FDir.filePath(QStringLiteral("X.PR21"))), TRecord(PayerLayout()).Bytes());
}

// A second program opening a pair that is open elsewhere gets browse-only mode with the record
// set's notice and writes nothing, so the first program's saves are never overwritten.
void TstFileSafety::secondOpenerBrowsesOnly() {
    const QString file = Pair(QStringLiteral("ACME"), 2);
    const QString payerFile = pn::ChangeFileExt(file, QStringLiteral(".PR21"));
    TScriptedInteraction user;
    TFrmDataModule first;
    QVERIFY(first.OpenPayerFile(file));
    QVERIFY(!first.RSPayee.BrowseOnly());
    QCOMPARE(user.Messages.size(), 0);

    TFrmDataModule second;
    QVERIFY(second.OpenPayerFile(file));
    QVERIFY(second.RSPayee.BrowseOnly());
    QCOMPARE(user.MessageTexts(),
             QStringList{file + QStringLiteral(" is already in use!\r\rThe file has been opened "
                                               "in browse only mode. You will not be able to "
                                               "record any changes.")});
    QCOMPARE(user.Messages[0].Icon, pn::TMsgIcon::Information);
    QCOMPARE(second.CurPayee.text(PayeeField::PayeeName), QStringLiteral("ACME1"));

    first.CurPayer.setText(PayerField::PayerName, QStringLiteral("Saved by the first"));
    first.RSPayer.PostRec();
    first.CurPayee.setText(PayeeField::PayeeName, QStringLiteral("First's payee"));
    first.RSPayee.PostRec();
    const QByteArray payees = ReadBytes(file);
    const QByteArray payer = ReadBytes(payerFile);

    second.CurPayer.setText(PayerField::PayerName, QStringLiteral("Stale"));
    second.RSPayer.PostRec();
    second.CurPayee.setText(PayeeField::PayeeName, QStringLiteral("Stale"));
    second.RSPayee.PostRec();
    second.ClosePayerFile();
    QCOMPARE(ReadBytes(file), payees);
    QCOMPARE(ReadBytes(payerFile), payer);

    first.ClosePayerFile();
    TRecord saved(PayerLayout());
    saved.Assign(ReadBytes(payerFile), 448);
    QCOMPARE(saved.text(PayerField::PayerName), QStringLiteral("Saved by the first"));

    // Closed by the first, the pair opens for writing again.
    TFrmDataModule third;
    QVERIFY(third.OpenPayerFile(file));
    QVERIFY(!third.RSPayee.BrowseOnly());
    third.ClosePayerFile();
}

// A reader (the command-line companion) neither waits for nor takes the lock.
void TstFileSafety::readerTakesNoLock() {
    const QString file = Pair(QStringLiteral("ACME"), 1);
    TScriptedInteraction user;
    TFrmDataModule reader;
    reader.SetReadOnly(true);
    QVERIFY(reader.OpenPayerFile(file));
    TFrmDataModule writer;
    QVERIFY(writer.OpenPayerFile(file));
    QVERIFY(!writer.RSPayee.BrowseOnly());

    TFrmDataModule secondReader;
    secondReader.SetReadOnly(true);
    QVERIFY(secondReader.OpenPayerFile(file));
    QVERIFY(!secondReader.RSPayee.BrowseOnly());
    QCOMPARE(user.Messages.size(), 0);
    secondReader.ClosePayerFile();
    writer.ClosePayerFile();
    reader.ClosePayerFile();
}

// Save As, Backup and Restore copy pairs; a target pair that a program has open is not replaced.
void TstFileSafety::pairCopyRefusesAnOpenPair() {
    const QString source = Pair(QStringLiteral("NEW"), 2);
    const QString target = Pair(QStringLiteral("OPEN"), 1);
    const QString targetPayer = pn::ChangeFileExt(target, QStringLiteral(".PR21"));
    const QByteArray before = ReadBytes(target);
    TScriptedInteraction user;
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(target));
    try {
        pn::CopyPairOrRaise(source, pn::ChangeFileExt(source, QStringLiteral(".PR21")), target,
                            targetPayer);
        QFAIL("an open pair was replaced");
    } catch (const ECopyFileException& e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("The following error occured during the copy file process:\r%1 "
                                "is in use by another program")
                     .arg(target));
    }
    QVERIFY(pn::CopyFailed());
    QCOMPARE(ReadBytes(target), before);
    dm.ClosePayerFile();
    pn::CopyPairOrRaise(source, pn::ChangeFileExt(source, QStringLiteral(".PR21")), target,
                        targetPayer);
    QVERIFY(!pn::CopyFailed());
    QCOMPARE(ReadBytes(target), ReadBytes(source));
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

QTEST_GUILESS_MAIN(TstFileSafety)
#include "tst_filesafety.moc"
