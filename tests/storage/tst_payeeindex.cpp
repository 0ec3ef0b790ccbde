/*
 * Checks the payee sort-name rule and the in-memory payee index that TFrmDataModule builds from a
 * payer file. Each test writes a payer record and its payees with WritePair into a temporary
 * folder, opens the result with OpenPayerFile, calls BuildPayeeIndex and reads PayeeIndex and
 * PayeeIndexCount back through Sorted. The tests also check that a build returns the record set to
 * the record it stood on, and that PayeeIndexStale decides whether a later build picks up changes.
 */
#include "payerfixture.h"
#include "storage/datamodule.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fixture;

class TstPayeeIndex : public QObject {
    Q_OBJECT
private slots:
    void sortNames_data();
    void sortNames();
    void sortsByNameIgnoringCase();
    void singlePayeeGivesOneEntry();
    void rebuildsOnlyWhenStale();

private:
    QStringList Sorted(TFrmDataModule& dm) const;
    QTemporaryDir FDir;
};

void TstPayeeIndex::sortNames_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("expected");
    QTest::newRow("individual") << "Jones"
                                << "Mary"
                                << ""
                                << "Jones\tMary";
    QTest::newRow("company") << ""
                             << ""
                             << "Acme Jones"
                             << "Acme Jones";
    // A 20-character first name comes back as 19 characters after the tab, while the 20-character
    // last name stays whole.
    QTest::newRow("long names lose the last character")
        << QString(20, QLatin1Char('L')) << QString(20, QLatin1Char('F')) << ""
        << QString(20, QLatin1Char('L')) + QLatin1Char('\t') + QString(19, QLatin1Char('F'));
}

void TstPayeeIndex::sortNames() {
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, company);
    QFETCH(QString, expected);
    // An empty company selects an individual payee built from last and first names; otherwise a
    // company payee is built.
    const TRecord payee = company.isEmpty() ? Individual(last, first) : Payee(company);
    QCOMPARE(PayeeSortName(payee), expected);
}

// Renders each entry as name@record; Index counts from zero, so 1 is added to match the numbers
// SetCurrentRecord uses (smith, the fourth payee written, shows as @4).
QStringList TstPayeeIndex::Sorted(TFrmDataModule& dm) const {
    QStringList rows;
    for (int i = 0; i < dm.PayeeIndexCount; ++i)
        rows << QStringLiteral("%1@%2").arg(dm.PayeeIndex[i].Name).arg(dm.PayeeIndex[i].Index + 1);
    return rows;
}

void TstPayeeIndex::sortsByNameIgnoringCase() {
    TFrmDataModule dm;
    const QString file =
        WritePair(FDir.filePath(QStringLiteral("IDX")), TRecord(PayerLayout()),
                  {Payee("SMITH"), Individual("Jones", "Mary"), Payee("Acme Jones"), Payee("smith"),
                   Payee("\u00C9lan"), Individual("jones", "Adam"), Payee("Zeta")});
    QVERIFY(dm.OpenPayerFile(file));
    // Stands on record 4 and loads it before the build, so the checks after it can show that both
    // the position and the CurPayee contents are put back.
    dm.RSPayee.SetCurrentRecord(4);
    dm.RSPayee.GetRec();
    dm.BuildPayeeIndex();
    QVERIFY(!dm.PayeeIndexStale);
    // Case is ignored: jones\tAdam precedes Jones\tMary because the names tie up to the tab and
    // Adam sorts before Mary; SMITH@1 and smith@4 compare equal and keep file order.
    QCOMPARE(Sorted(dm), (QStringList{"Acme Jones@3", "\u00C9lan@5", "jones\tAdam@6",
                                      "Jones\tMary@2", "SMITH@1", "smith@4", "Zeta@7"}));
    QCOMPARE(dm.RSPayee.CurrentRecord(), 4);
    QCOMPARE(dm.CurPayee.text(PayeeField::PayeeName), QStringLiteral("smith"));
    dm.ClosePayerFile();
}

void TstPayeeIndex::singlePayeeGivesOneEntry() {
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(
        WritePair(FDir.filePath(QStringLiteral("ONE")), TRecord(PayerLayout()), {Payee("Only")})));
    dm.BuildPayeeIndex();
    QCOMPARE(dm.PayeeIndexCount, 1);
    QCOMPARE(dm.PayeeIndex.size(), 1);
    QCOMPARE(dm.PayeeIndex[0].Index, 0);
    // With a single payee the build still leaves PayeeIndexStale set, unlike the seven-payee
    // build.
    QVERIFY(dm.PayeeIndexStale);
    dm.ClosePayerFile();
}

void TstPayeeIndex::rebuildsOnlyWhenStale() {
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(WritePair(FDir.filePath(QStringLiteral("STALE")),
                                       TRecord(PayerLayout()), {Payee("B"), Payee("A")})));
    dm.BuildPayeeIndex();
    QCOMPARE(Sorted(dm), (QStringList{"A@2", "B@1"}));
    // A rename without the stale flag is not picked up; adding a payee marks the index stale.
    dm.CurPayee.setText(PayeeField::PayeeName, QStringLiteral("C"));
    dm.RSPayee.PostRec();
    dm.BuildPayeeIndex();
    QCOMPARE(Sorted(dm), (QStringList{"A@2", "B@1"}));
    // NewRec sets the stale flag, so the next build shows both the new record and the earlier
    // rename of record 1 to C.
    dm.RSPayee.NewRec();
    QVERIFY(dm.PayeeIndexStale);
    dm.CurPayee.setText(PayeeField::PayeeName, QStringLiteral("0 first"));
    dm.RSPayee.PostRec();
    dm.BuildPayeeIndex();
    QCOMPARE(Sorted(dm), (QStringList{"0 first@3", "A@2", "C@1"}));
    // After the build the set stands on the newly added record 3, the one it was on before.
    QCOMPARE(dm.RSPayee.CurrentRecord(), 3);
    dm.ClosePayerFile();
}

QTEST_GUILESS_MAIN(TstPayeeIndex)
#include "tst_payeeindex.moc"
