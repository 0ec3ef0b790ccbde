/*
 * Table-driven checks of the identifier validators and the SSN mask. checks_data lists a
 * validator, an input and the expected verdict for each row, and checks calls that validator on
 * that input. The validators are passed as plain function pointers, so a new case needs only a new
 * row.
 */
#include "common/idchecks.h"

#include <QTest>

using namespace pn;

class TstIdChecks : public QObject {
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void maskSSN();
};

using TCheck = bool (*)(const QString&);
// Registering the function-pointer type lets QTest store it in a data column and lets QFETCH read
// it back.
Q_DECLARE_METATYPE(TCheck)

void TstIdChecks::checks_data() {
    QTest::addColumn<TCheck>("check");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // SSNs must be exactly NNN-NN-NNNN. These rows reject a leading 9, areas 000 and 666, group
    // 00, serial 0000, the listed advertising number, a missing hyphen, a short value and a
    // leading blank.
    QTest::newRow("SSN valid") << &IsValidSSN << "123-45-6780" << true;
    QTest::newRow("SSN begins with 9") << &IsValidSSN << "900-12-3456" << false;
    QTest::newRow("SSN area 666") << &IsValidSSN << "666-12-3456" << false;
    QTest::newRow("SSN area 000") << &IsValidSSN << "000-12-3456" << false;
    QTest::newRow("SSN group 00") << &IsValidSSN << "123-00-4567" << false;
    QTest::newRow("SSN serial 0000") << &IsValidSSN << "123-45-0000" << false;
    QTest::newRow("SSN advertising number") << &IsValidSSN << "123-45-6789" << false;
    QTest::newRow("SSN without hyphens") << &IsValidSSN << "123456789" << false;
    QTest::newRow("SSN too short") << &IsValidSSN << "123-45-678" << false;
    QTest::newRow("SSN leading blank") << &IsValidSSN << " 123-45-678" << false;
    // EINs take the form NN-NNNNNNN; prefixes 07 and 89 are refused, while 10 is accepted.
    QTest::newRow("EIN valid") << &IsValidEIN << "12-3456789" << true;
    QTest::newRow("EIN prefix 07") << &IsValidEIN << "07-1234567" << false;
    QTest::newRow("EIN prefix 89") << &IsValidEIN << "89-1234567" << false;
    QTest::newRow("EIN prefix 10") << &IsValidEIN << "10-1234567" << true;
    QTest::newRow("EIN without hyphen") << &IsValidEIN << "123456789" << false;
    QTest::newRow("EIN blank for hyphen") << &IsValidEIN << "12 3456789" << false;
    // Phones must be NNN-NNN-NNNN with nothing else, so the untouched mask of blanks and hyphens
    // fails.
    QTest::newRow("phone valid") << &IsValidPhone << "555-123-4567" << true;
    QTest::newRow("phone parentheses") << &IsValidPhone << "(555)123-4567" << false;
    QTest::newRow("phone trailing blank") << &IsValidPhone << "555-123-456 " << false;
    QTest::newRow("phone untouched mask") << &IsValidPhone << "   -   -    " << false;
    // Zips are five digits, optionally followed by a hyphen and four more, and IsZipPlus4 accepts
    // only the nine-digit form.
    QTest::newRow("zip five") << &IsValidZip << "12345" << true;
    QTest::newRow("zip plus four") << &IsValidZip << "12345-6789" << true;
    QTest::newRow("zip four digits") << &IsValidZip << "1234" << false;
    QTest::newRow("zip dangling hyphen") << &IsValidZip << "12345-" << false;
    QTest::newRow("zip nine digits") << &IsValidZip << "123456789" << false;
    QTest::newRow("zip blank for hyphen") << &IsValidZip << "12345 6789" << false;
    QTest::newRow("zip+4 only plus four") << &IsZipPlus4 << "12345" << false;
    QTest::newRow("zip+4 valid") << &IsZipPlus4 << "12345-6789" << true;
    // The first two routing rows differ only in their last digit, so the second fails on its check
    // digit alone.
    QTest::newRow("routing valid") << &IsValidRoutingNumber << "011000015" << true;
    QTest::newRow("routing wrong check digit") << &IsValidRoutingNumber << "011000016" << false;
    QTest::newRow("routing begins with 5") << &IsValidRoutingNumber << "500000005" << false;
    QTest::newRow("routing empty") << &IsValidRoutingNumber << "" << false;
    QTest::newRow("routing eight digits") << &IsValidRoutingNumber << "01100001" << false;
}

void TstIdChecks::checks() {
    QFETCH(TCheck, check);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(check(text), valid);
}

// The last four digits stay and the rest become '*', while an EIN-shaped value and the advertising
// number both yield an empty string.
void TstIdChecks::maskSSN() {
    QCOMPARE(MaskSSN(QStringLiteral("123-45-6780")), QStringLiteral("***-**-6780"));
    QCOMPARE(MaskSSN(QStringLiteral("12-3456789")), QString());
    QCOMPARE(MaskSSN(QStringLiteral("123-45-6789")), QString());
}

QTEST_GUILESS_MAIN(TstIdChecks)
#include "tst_idchecks.moc"
