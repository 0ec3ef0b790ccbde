/*
 * Tests the move of prior-year payer files (.PR20/.PE20) into the current data folder as
 * .PR21/.PE21. init gives each test an empty home, with a source folder named 2020 and a data
 * folder that does not exist yet. Each test writes prior files, sets TargetFolder and Path on a
 * TTransfer, and calls CheckPath before Run, passing CheckPath's result into Run. It then checks
 * Run's returned count and the bytes that were written, including which parts of a payee record
 * carry over and which are zeroed.
 */
#include "common/exceptions.h"
#include "payerfixture.h"
#include "storage/password.h"
#include "transfer/transfer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace fixture;

class TstTransfer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void convertsPayerAndPayees();
    void emptyPayeeFile();
    void overwriteRule_data();
    void overwriteRule();
    void refusals();
    void missingPayeeFileLeavesDataFolderAlone();

private:
    void WritePriorPair(const QString& base, const TRecord& payer, const QList<QByteArray>& payees);
    QByteArray PriorPayee(const QString& name, int fill);
    QTemporaryDir FHome;
    QString FFrom, FData;
};

// Runs before every test. Because the temporary home is removed, the 2020 folder has to be created
// again. FData is not created here, so a test that needs existing data files must make that folder
// itself.
void TstTransfer::init() {
    qputenv("XDG_DATA_HOME", FHome.filePath(QStringLiteral("share")).toLocal8Bit());
    QDir(FHome.path()).removeRecursively();
    FFrom = FHome.filePath(QStringLiteral("2020/"));
    FData = FHome.filePath(QStringLiteral("Data/"));
    QDir().mkpath(FFrom);
}

// A 1520-byte prior-year payee: identity fields set, every other byte `fill`.
QByteArray TstTransfer::PriorPayee(const QString& name, int fill) {
    TRecord r(PayeeLayout());
    std::memset(r.Data(), fill, 1528);
    r.setFlag(PayeeField::Individual, true);
    r.setText(PayeeField::PayeeName, name);
    r.setText(PayeeField::LastName, name);
    r.setText(PayeeField::SSN_IDNum, QStringLiteral("123-45-6780"));
    r.setText(PayeeField::AcctNum1099S, QStringLiteral("S-ACCOUNT"));
    return r.Bytes().left(1520);
}

// An empty payee list writes an empty .PE20 file, not a missing one.
void TstTransfer::WritePriorPair(const QString& base, const TRecord& payer,
                                 const QList<QByteArray>& payees) {
    WriteBytes(FFrom + base + QStringLiteral(".PR20"), payer.Bytes());
    WriteBytes(FFrom + base + QStringLiteral(".PE20"), payees.join());
}

// Uses three different fills so each record shows its own fill: 0x11 makes carried-over bytes easy
// to tell from zeroed ones.
void TstTransfer::convertsPayerAndPayees() {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Acme"));
    payer.setText(PayerField::Password, ScramblePassword(QStringLiteral("Secret1")));
    payer.setFlag(PayerField::SignerPresent, true);
    payer.setFlag(PayerField::ShowPayerOnOpen, true);
    payer.Data()[PayerField::City.Offset] = char(200); // damaged length byte: clamped to 16
    WritePriorPair(QStringLiteral("ACME"), payer,
                   {PriorPayee("One", 0x11), PriorPayee("Two", 0x01), PriorPayee("Three", 0x00)});
    const QByteArray priorBefore = ReadBytes(FFrom + QStringLiteral("ACME.PE20"));

    TTransfer transfer;
    transfer.TargetFolder = FData;
    transfer.Path = FHome.filePath(QStringLiteral("2020"));
    QCOMPARE(transfer.Run(transfer.CheckPath()), 1);
    QCOMPARE(transfer.ResultText(), QStringLiteral("Finished! (1 files transferred)"));

    TRecord newPayer(PayerLayout());
    const QByteArray payerBytes = ReadBytes(FData + QStringLiteral("ACME.PR21"));
    // The new payer file must be exactly 448 bytes long.
    QCOMPARE(payerBytes.size(), 448);
    newPayer.Assign(payerBytes, 448);
    QCOMPARE(newPayer.text(PayerField::PayerName), QStringLiteral("Acme"));
    QCOMPARE(UnscramblePassword(newPayer.text(PayerField::Password)), QStringLiteral("Secret1"));
    QVERIFY(newPayer.flag(PayerField::SignerPresent));
    // SignerPresent carries over, but ShowPayerOnOpen is expected to come out cleared even though
    // it was set in the prior file.
    QVERIFY(!newPayer.flag(PayerField::ShowPayerOnOpen));
    QCOMPARE(newPayer.byte(PayerField::City.Offset), std::uint8_t(16));
    QCOMPARE(newPayer.byte(PayerField::PayerName.Offset + 5), std::uint8_t(0)); // nothing behind

    const QByteArray payees = ReadBytes(FData + QStringLiteral("ACME.PE21"));
    QCOMPARE(payees.size(), 3 * 1528);
    TRecord first(PayeeLayout());
    first.Assign(payees.constData(), 1528);
    // Records are numbered from 1 in file order, as the check on the third record confirms.
    QCOMPARE(first.whole(PayeeField::RecNo), 1);
    QVERIFY(first.flag(PayeeField::Individual));
    QCOMPARE(first.text(PayeeField::PayeeName), QStringLiteral("One"));
    QCOMPARE(first.text(PayeeField::SSN_IDNum), QStringLiteral("123-45-6780"));
    QCOMPARE(first.text(PayeeField::AcctNum1099S), QStringLiteral("S-ACCOUNT"));
    // In the first record, bytes 430 to 438 keep the prior fill, while 416 to 429 and everything
    // from 439 to the end come out as zero.
    for (int offset = 430; offset <= 438; ++offset)
        QCOMPARE(first.byte(offset), std::uint8_t(0x11));
    for (int offset = 416; offset < 430; ++offset)
        QCOMPARE(first.byte(offset), std::uint8_t(0));
    QCOMPARE(payees.mid(439, 1528 - 439), QByteArray(1528 - 439, '\0'));
    TRecord third(PayeeLayout());
    third.Assign(payees.constData() + 2 * 1528, 1528);
    QCOMPARE(third.whole(PayeeField::RecNo), 3);
    QCOMPARE(third.text(PayeeField::PayeeName), QStringLiteral("Three"));
    // The source file must not be changed by the transfer.
    QCOMPARE(ReadBytes(FFrom + QStringLiteral("ACME.PE20")), priorBefore);
}

void TstTransfer::emptyPayeeFile() {
    // A payer with an empty payee file still produces a .PE21 file, and it has zero length.
    WritePriorPair(QStringLiteral("EMPTY"), TRecord(PayerLayout()), {});
    TTransfer transfer;
    transfer.TargetFolder = FData;
    transfer.Path = FFrom;
    transfer.Run(transfer.CheckPath());
    QVERIFY(QFileInfo::exists(FData + QStringLiteral("EMPTY.PE21")));
    QCOMPARE(QFileInfo(FData + QStringLiteral("EMPTY.PE21")).size(), 0);
}

void TstTransfer::overwriteRule_data() {
    QTest::addColumn<bool>("noOverwrite");
    QTest::addColumn<bool>("payerFileToo");
    QTest::addColumn<int>("count");
    // With NoOverwrite, A is skipped when its .PE21 already exists, even if A.PR21 is missing, so
    // only B counts. Without it, both pairs are written and A's data changes.
    QTest::newRow("do not overwrite") << true << true << 1;
    QTest::newRow("do not overwrite a lone payee file") << true << false << 1;
    QTest::newRow("overwrite") << false << true << 2;
}

void TstTransfer::overwriteRule() {
    QFETCH(bool, noOverwrite);
    QFETCH(bool, payerFileToo);
    QFETCH(int, count);
    WritePriorPair(QStringLiteral("A"), TRecord(PayerLayout()), {PriorPayee("new", 0)});
    WritePriorPair(QStringLiteral("B"), TRecord(PayerLayout()), {PriorPayee("new", 0)});
    QDir().mkpath(FData);
    WritePair(FData + QStringLiteral("A"), TRecord(PayerLayout()), {Payee("kept")});
    if (!payerFileToo)
        QFile::remove(FData + QStringLiteral("A.PR21"));
    const QByteArray existing = ReadBytes(FData + QStringLiteral("A.PE21"));
    TTransfer transfer;
    transfer.TargetFolder = FData;
    transfer.Path = FFrom;
    transfer.NoOverwrite = noOverwrite;
    QCOMPARE(transfer.Run(transfer.CheckPath()), count);
    // A.PE21 keeps its bytes exactly when NoOverwrite is set.
    QCOMPARE(ReadBytes(FData + QStringLiteral("A.PE21")) == existing, noOverwrite);
    QVERIFY(QFileInfo::exists(FData + QStringLiteral("B.PE21")));
}

void TstTransfer::refusals() {
    TTransfer transfer;
    transfer.TargetFolder = FData;
    // A path of only spaces counts as missing.
    transfer.Path = QStringLiteral("  ");
    try {
        transfer.CheckPath();
        QFAIL("blank path accepted");
    } catch (const ETransferException& e) {
        QCOMPARE(e.Message(), QStringLiteral("Path to 2020 data files is missing"));
    }
    // init already created this folder, but it holds no prior files.
    transfer.Path = FHome.filePath(QStringLiteral("2020"));
    try {
        transfer.CheckPath();
        QFAIL("folder without files accepted");
    } catch (const ETransferException& e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("There are no 2020 data files in the specified folder"));
    }
    // The folder path was given without a trailing separator, and CheckPath changed Path to end in
    // "/", so it now equals FFrom.
    QCOMPARE(transfer.Path, FFrom); // a separator was added
}

void TstTransfer::missingPayeeFileLeavesDataFolderAlone() {
    // B has a payer file but no payee file. Run transfers A, then throws an EFileError at B. By
    // then Count is 1, A.PE21 exists, and B.PR21 was never written.
    WritePriorPair(QStringLiteral("A"), TRecord(PayerLayout()), {PriorPayee("a", 0)});
    WriteBytes(FFrom + QStringLiteral("B.PR20"), TRecord(PayerLayout()).Bytes());
    TTransfer transfer;
    transfer.TargetFolder = FData;
    transfer.Path = FFrom;
    QVERIFY_THROWS_EXCEPTION(EFileError, transfer.Run(transfer.CheckPath()));
    QCOMPARE(transfer.Count, 1);
    QVERIFY(QFileInfo::exists(FData + QStringLiteral("A.PE21")));
    QVERIFY(!QFileInfo::exists(FData + QStringLiteral("B.PR21")));
}

QTEST_GUILESS_MAIN(TstTransfer)
#include "tst_transfer.moc"
