/*
 * Table-driven Qt Test cases check CheckFormBoxes. rules() builds an empty payer record and an
 * empty payee record, fills them from each row's assignment strings, and compares the failure's
 * message and focus field name with the row. An empty message means no failure, and an empty focus
 * means no focus field. distributionCodes checks the list returned by ValidDistributionCodes and
 * the answers IsValidDistributionCode gives for a few sample codes.
 */
#include "storage/boxrules.h"

#include <QLocale>
#include <QTest>
#include <algorithm>

using namespace pn;

// Each row fills a payee (and the payer's state and locality lines) from "Field=value" pairs and
// names the message and focus field expected, or an empty message when the boxes pass.
class TstBoxRules : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void distributionCodes();
};

namespace {

// Pairs split on ';' with empty pieces skipped. The name is the text before the first '=' and the
// value is everything after it, so a value may itself contain '='.
void Fill(TRecord& record, const QString& assignments) {
    for (const QString& pair : assignments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        const TFieldDef* field = record.Layout().Find(name);
        // A name missing from the layout records a failure that names it.
        QVERIFY2(field, qPrintable(name));
        switch (field->Kind) {
        case TFieldKind::Money:
            // The C locale is used so that '.' is always the decimal separator, whatever the
            // default locale is.
            record.setMoney(*field, QLocale::c().toDouble(value));
            break;
        case TFieldKind::Flag:
            // Only the exact text "1" sets a flag; any other value clears it.
            record.setFlag(*field, value == QLatin1String("1"));
            break;
        case TFieldKind::Int32:
            // A value that is not a number becomes 0.
            record.setWhole(*field, value.toInt());
            break;
        case TFieldKind::Text:
            // Stored as given, so values made only of spaces or date masks reach the rules
            // unchanged.
            record.setText(*field, value);
            break;
        }
    }
}

const QString kStateLines = QStringLiteral("StateName1=OH;StateID1=123;StateName2=KY;StateID2=456");

} // namespace

void TstBoxRules::rules_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("payer");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString nec5 =
        QStringLiteral("Boxes 6 and 7 must not be blank when there is data in box 5.");
    const QString nec7 = QStringLiteral("Box 6 must not be blank when there is data in box 7.");
    QTest::newRow("NEC empty") << int(ft1099NEC) << QString() << QString() << QString()
                               << QString();
    // Boxes 1 and 4 are not state boxes, so an empty payer state line does not matter here.
    QTest::newRow("NEC state boxes zero, no payer line")
        << int(ft1099NEC) << QString() << QStringLiteral("F1099NEC1=500;F1099NEC4=50") << QString()
        << QString();
    QTest::newRow("NEC box 5 without box 7")
        << int(ft1099NEC) << kStateLines << QStringLiteral("F1099NEC5_1=10") << nec5
        << QStringLiteral("F1099NEC7_1");
    // Even with both box 5 and box 7 filled, the missing payer state line gives the box 5 message,
    // with focus on box 7.
    QTest::newRow("NEC box 5 without payer line")
        << int(ft1099NEC) << QString() << QStringLiteral("F1099NEC5_1=10;F1099NEC7_1=100") << nec5
        << QStringLiteral("F1099NEC7_1");
    // When box 7 alone is filled, the message carries no focus field.
    QTest::newRow("NEC box 7 without payer line")
        << int(ft1099NEC) << QString() << QStringLiteral("F1099NEC7_1=100") << nec7 << QString();
    QTest::newRow("NEC payer state code only passes")
        << int(ft1099NEC) << QStringLiteral("StateName1=OH")
        << QStringLiteral("F1099NEC5_1=10;F1099NEC7_1=100") << QString() << QString();
    QTest::newRow("NEC second line") << int(ft1099NEC) << QStringLiteral("StateName1=OH")
                                     << QStringLiteral("F1099NEC5_2=10;F1099NEC7_2=100") << nec5
                                     << QStringLiteral("F1099NEC7_2");
    // 0.004 rounds to no cents, so box 7 counts as blank and no state line is required.
    QTest::newRow("NEC half a cent counts as zero")
        << int(ft1099NEC) << QString() << QStringLiteral("F1099NEC7_1=0.004") << QString()
        << QString();

    // The two lines word the same rule differently ("must be completed" against "must not be
    // blank"), and neither gives a focus field.
    QTest::newRow("MISC first line wording")
        << int(ft1099MISC) << QString() << QStringLiteral("F1099MISC17_1=5")
        << QStringLiteral("Box 16 must be completed when there is data in box 17.") << QString();
    QTest::newRow("MISC second line wording")
        << int(ft1099MISC) << QStringLiteral("StateName1=OH;StateID1=1")
        << QStringLiteral("F1099MISC17_2=5")
        << QStringLiteral("Box 16 must not be blank when there is data in box 17.") << QString();
    QTest::newRow("MISC box 15 second line")
        << int(ft1099MISC) << kStateLines << QStringLiteral("F1099MISC15_2=5")
        << QStringLiteral("Boxes 16 and 17 must not be blank when there is data in box 15.")
        << QStringLiteral("F1099MISC17_2");
    QTest::newRow("MISC boxes 1 to 14 are free")
        << int(ft1099MISC) << QString()
        << QStringLiteral("F1099MISC1=1;F1099MISC10=2;F1099MISC14=3;F1099MISC7=1") << QString()
        << QString();

    // Box 7 holding only spaces counts as blank.
    QTest::newRow("INT box 6 without country")
        << int(ft1099INT) << QString() << QStringLiteral("F1099INT6=3;F1099INT7=   ")
        << QStringLiteral("If you enter an amount in box 6, you must complete box 7")
        << QStringLiteral("F1099INT7");
    QTest::newRow("INT country without box 6")
        << int(ft1099INT) << QString() << QStringLiteral("F1099INT7=Canada")
        << QStringLiteral("If you complete box 7, you must enter an amount in box 6")
        << QStringLiteral("F1099INT6");
    // State tax amounts on 1099-INT raise nothing, even with no payer state lines.
    QTest::newRow("INT state tax never stops")
        << int(ft1099INT) << QString() << QStringLiteral("F1099INT17_1=9;F1099INT17_2=9")
        << QString() << QString();

    QTest::newRow("DIV 1b equal to 1a")
        << int(ft1099DIV) << QString() << QStringLiteral("F1099DIV1a=5;F1099DIV1b=5") << QString()
        << QString();
    QTest::newRow("DIV 1b above 1a")
        << int(ft1099DIV) << QString() << QStringLiteral("F1099DIV1a=5;F1099DIV1b=5.01")
        << QStringLiteral("Value of Box 1b cannot be greater than the value of Box 1a")
        << QStringLiteral("F1099DIV1b");
    // 0.10 + 0.20 in binary doubles comes out just above 0.30, so this row passes only if the
    // check does not compare the raw double sum with box 2a.
    QTest::newRow("DIV sum equal to 2a")
        << int(ft1099DIV) << QString()
        << QStringLiteral("F1099DIV2a=0.30;F1099DIV2b=0.10;F1099DIV2c=0.20") << QString()
        << QString();
    QTest::newRow("DIV sum above 2a")
        << int(ft1099DIV) << QString()
        << QStringLiteral("F1099DIV2a=0.29;F1099DIV2b=0.10;F1099DIV2c=0.20")
        << QStringLiteral(
               "Value of Box 2a must not be less than the sum Value of boxes 2b, 2c, 2d and 2f")
        << QStringLiteral("F1099DIV2a");
    // Sum of 2b, 2c, 2d and 2f is 0.10, equal to 2a. Box 2e (5) is checked only against 1a (9).
    QTest::newRow("DIV 2e not in the sum")
        << int(ft1099DIV) << QString()
        << QStringLiteral("F1099DIV1a=9;F1099DIV2a=0.10;F1099DIV2e=5;F1099DIV2f=0.10") << QString()
        << QString();
    // With 1a empty, even one cent in box 2e fails.
    QTest::newRow("DIV 2e above 1a of zero")
        << int(ft1099DIV) << QString() << QStringLiteral("F1099DIV2e=0.01")
        << QStringLiteral("Value of box 2e cannot be greater than th value of box 1a")
        << QStringLiteral("F1099DIV2e");
    QTest::newRow("DIV 5 above 1a")
        << int(ft1099DIV) << QString() << QStringLiteral("F1099DIV1a=1;F1099DIV5=2")
        << QStringLiteral("Value of Box 5 cannot be greater than the value of Box 1a")
        << QStringLiteral("F1099DIV5");
    QTest::newRow("DIV 7 without country")
        << int(ft1099DIV) << QString() << QStringLiteral("F1099DIV7=2")
        << QStringLiteral("If you enter an amount in box 7, you must complete box 8")
        << QStringLiteral("F1099DIV8");
    QTest::newRow("DIV country without 7")
        << int(ft1099DIV) << QString() << QStringLiteral("F1099DIV8=France")
        << QStringLiteral("If you complete box 8, you must enter an amount in box 7")
        << QStringLiteral("F1099DIV7");

    // Lines are separated by '\r', with a blank line after the first sentence.
    const QString badCode = QStringLiteral(
        "Distribution Code is invalid.\r\rCheck the specific IRS instructions\rregarding the "
        "correct combinations\rof Distribution Codes for box 7.");
    // With box 1 at zero the code is not checked, so even "11" passes.
    QTest::newRow("R box 1 zero, any code")
        << int(ft1099R) << QString() << QStringLiteral("F1099R7=11") << QString() << QString();
    QTest::newRow("R code missing")
        << int(ft1099R) << QString() << QStringLiteral("F1099R1=10")
        << QStringLiteral("Distribution code is missing.") << QStringLiteral("F1099R7");
    QTest::newRow("R pair D7") << int(ft1099R) << QString()
                               << QStringLiteral("F1099R1=10;F1099R7=D7") << QString() << QString();
    // Letters in codes are accepted in lower case.
    QTest::newRow("R lower case pair")
        << int(ft1099R) << QString() << QStringLiteral("F1099R1=10;F1099R7=g4") << QString()
        << QString();
    QTest::newRow("R two sevens") << int(ft1099R) << QString()
                                  << QStringLiteral("F1099R1=10;F1099R7=77") << badCode
                                  << QStringLiteral("F1099R7");
    QTest::newRow("R 2a equal to 1")
        << int(ft1099R) << QString() << QStringLiteral("F1099R1=10;F1099R2=10;F1099R7=7")
        << QString() << QString();
    QTest::newRow("R 2a above 1") << int(ft1099R) << QString()
                                  << QStringLiteral("F1099R1=10;F1099R2=10.01;F1099R7=7")
                                  << QStringLiteral("Box 2a cannot be greater than box 1")
                                  << QStringLiteral("F1099R2");
    // Box 3 is limited by box 2a (10), not by the larger box 1 (50).
    QTest::newRow("R 3 above 2a with larger 1")
        << int(ft1099R) << QString() << QStringLiteral("F1099R1=50;F1099R2=10;F1099R3=11;F1099R7=7")
        << QStringLiteral("Box 3 cannot be greater than box 2a") << QStringLiteral("F1099R3");
    QTest::newRow("R state withheld without distribution")
        << int(ft1099R) << kStateLines << QStringLiteral("F1099R14_1=5")
        << QStringLiteral("Boxes 15 and 16 must not be blank when there is data in box 14.")
        << QStringLiteral("F1099R16_1");
    QTest::newRow("R local distribution without locality")
        << int(ft1099R) << QStringLiteral("Locality1=Dayton") << QStringLiteral("F1099R19_2=5")
        << QStringLiteral("Box 18 must not be blank when there is data in box 19.") << QString();
    QTest::newRow("R local withheld")
        << int(ft1099R) << QStringLiteral("Locality1=Dayton") << QStringLiteral("F1099R17_1=5")
        << QStringLiteral("Boxes 18 and 19 must not be blank when there is data in box 17.")
        << QStringLiteral("F1099R19_1");

    // The blank date mask counts as an invalid date, not as an empty box.
    QTest::newRow("S no data, no date")
        << int(ft1099S) << QString() << QStringLiteral("F1099S1=  /  /    ")
        << QStringLiteral("Date of closing is invalid") << QStringLiteral("F1099S1");
    QTest::newRow("S last day of the year")
        << int(ft1099S) << QString() << QStringLiteral("F1099S1=12/31/2021") << QString()
        << QString();
    QTest::newRow("S next year") << int(ft1099S) << QString()
                                 << QStringLiteral("F1099S1=01/01/2022")
                                 << QStringLiteral(
                                        "Date of closing must be within calendar year 2021")
                                 << QStringLiteral("F1099S1");
    // Well-formed digits that name no real day are still rejected.
    QTest::newRow("S February 30")
        << int(ft1099S) << QString() << QStringLiteral("F1099S1=02/30/2021")
        << QStringLiteral("Date of closing is invalid") << QStringLiteral("F1099S1");
    QTest::newRow("S partly typed")
        << int(ft1099S) << QString() << QStringLiteral("F1099S1=03/5 /2021")
        << QStringLiteral("Date of closing is invalid") << QStringLiteral("F1099S1");

    QTest::newRow("1098 nothing to check")
        << int(ft1098) << QString() << QStringLiteral("F1098_2=5000") << QString() << QString();
    // Box 7 checked with box 8 empty passes, since box 8 is needed only when box 7 is clear.
    QTest::newRow("1098 box 7 checked")
        << int(ft1098) << QString()
        << QStringLiteral("F1098_1=100;F1098_3=05/01/2019;F1098_7=1;F1098_9=1") << QString()
        << QString();
    QTest::newRow("1098 box 8 empty")
        << int(ft1098) << QString() << QStringLiteral("F1098_1=100;F1098_3=05/01/2019;F1098_9=1")
        << QStringLiteral(
               "When box 7 is not checked; you must complete\ratleast one line within box 8")
        << QStringLiteral("F1098_8_1");
    QTest::newRow("1098 box 9 zero")
        << int(ft1098) << QString()
        << QStringLiteral("F1098_1=100;F1098_3=05/01/2019;F1098_8_4=12 Elm St")
        << QStringLiteral("Number of properties securing the mortgage must not be zero")
        << QStringLiteral("F1098_9");
    // Box 6 alone with no box 1 still triggers the date check, and month 13 fails it.
    QTest::newRow("1098 points alone, bad date")
        << int(ft1098) << QString() << QStringLiteral("F1098_6=10;F1098_3=13/01/2019")
        << QStringLiteral("Mortgage origination date is invalid") << QStringLiteral("F1098_3");
}

void TstBoxRules::rules() {
    QFETCH(int, form);
    QFETCH(QString, payer);
    QFETCH(QString, payee);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TRecord payerRecord(PayerLayout());
    TRecord payeeRecord(PayeeLayout());
    Fill(payerRecord, payer);
    Fill(payeeRecord, payee);

    const auto failure = CheckFormBoxes(TFormType(form), payeeRecord, payerRecord);
    QCOMPARE(failure ? failure->Message : QString(), message);
    // The focus name is compared only when there is a failure that names a field.
    QCOMPARE(failure && failure->Focus ? QString::fromLatin1(failure->Focus->Name) : QString(),
             focus);
}

void TstBoxRules::distributionCodes() {
    const QStringList& codes = ValidDistributionCodes();
    // 115 codes in total, with no duplicates: removeDuplicates on a copy returns how many entries
    // it dropped.
    QCOMPARE(codes.size(), 115);
    QCOMPARE(QStringList(codes).removeDuplicates(), 0);
    // Every pair is listed in both orders.
    for (const QString& code : codes)
        if (code.size() == 2)
            QVERIFY2(codes.contains(QString(code.at(1)) + code.at(0)), qPrintable(code));
    // Lower-case letters are accepted, and "12" and the empty string are not.
    QVERIFY(IsValidDistributionCode(QStringLiteral("b1")));
    QVERIFY(!IsValidDistributionCode(QStringLiteral("12")));
    QVERIFY(!IsValidDistributionCode(QString()));
}

QTEST_GUILESS_MAIN(TstBoxRules)
#include "tst_boxrules.moc"
