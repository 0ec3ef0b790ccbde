/*
 * Checks the text, number and date helpers with Qt Test: cutting and filtering strings, rounding,
 * reading amounts and whole numbers, sizing and formatting, and MM/DD/YYYY validation and
 * arithmetic. Data slots feed their rows to the paired slots through QFETCH. The locale test
 * changes the C library numeric locale and sets it back before comparing.
 */
#include "common/dates.h"
#include "common/exceptions.h"
#include "common/numbers.h"
#include "common/textutils.h"

#include <QTest>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using namespace pn;

class TstTextUtils : public QObject {
    Q_OBJECT
private slots:
    void cutting();
    void filteringAndBlanks();
    void roundToDecimals_data();
    void roundToDecimals();
    void textToAmount_data();
    void textToAmount();
    void textToAmountUnderACommaLocale();
    void malformedNumbersRaise();
    void textToWhole();
    void fitFontSize();
    void formatAmount_data();
    void formatAmount();
    void isDateText_data();
    void isDateText();
    void dateArithmetic();
};

// Positions are 1-based, so TextMid from 2 for 3 gives bcd. Counts past the end are clipped; zero
// or negative counts, or a start past the end, give empty text; and TextBefore gives empty text
// when the separator is missing.
void TstTextUtils::cutting() {
    QCOMPARE(TextRight(QStringLiteral("1234"), 10), QStringLiteral("1234"));
    QCOMPARE(TextRight(QStringLiteral("1234"), 2), QStringLiteral("34"));
    QCOMPARE(TextLeft(QStringLiteral("abc"), 0), QString());
    QCOMPARE(TextLeft(QStringLiteral("abc"), -3), QString());
    QCOMPARE(TextLeft(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    QCOMPARE(TextMid(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    QCOMPARE(TextMid(QStringLiteral("abcdef"), 5, 10), QStringLiteral("ef"));
    QCOMPARE(TextMid(QStringLiteral("abc"), 4, 1), QString());
    QCOMPARE(TextBefore(QStringLiteral("FILE.PE21"), QLatin1Char('.')), QStringLiteral("FILE"));
    QCOMPARE(TextBefore(QStringLiteral("FILE"), QLatin1Char('.')), QString());
}

void TstTextUtils::filteringAndBlanks() {
    QCOMPARE(KeepChars(QStringLiteral("$1,234.50"), MakeCharSet("-.0123456789")),
             QStringLiteral("1234.50"));
    QCOMPARE(KeepChars(QStringLiteral("a\u20ACb"), CharRange('a', 'z')), QStringLiteral("ab"));
    QCOMPARE(TildesToLineBreaks(QStringLiteral("a~~b")), QStringLiteral("a\r\rb"));
    QCOMPARE(DoubleAmpersands(QStringLiteral("Smith & Sons")), QStringLiteral("Smith && Sons"));
    QVERIFY(IsBlankText(QStringLiteral(" \t\r ")));
    QVERIFY(IsBlankText(QString()));
    QVERIFY(!IsBlankText(QStringLiteral("  x ")));
    QCOMPARE(TrimBlanks(QStringLiteral("\t x y \n")), QStringLiteral("x y"));
    // The match is case-sensitive, so ab is found at index 1 rather than at AB.
    QCOMPARE(IndexOfTextIn(QStringLiteral("ab"), {QStringLiteral("AB"), QStringLiteral("ab")}), 1);
    QCOMPARE(IndexOfTextIn(QStringLiteral("ac"), {QStringLiteral("AB"), QStringLiteral("ab")}), 0);
}

// Halves round away from zero for both signs. 2.675 has no exact binary form and is stored just
// below, so it rounds down. NaN and infinity give 0.0, and 1e300 comes back unchanged.
void TstTextUtils::roundToDecimals_data() {
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("half up") << 2 << 0.125 << 0.13;
    QTest::newRow("half away from zero") << 2 << -0.125 << -0.13;
    QTest::newRow("binary below half") << 2 << 2.675 << 2.67;
    QTest::newRow("zero digits up") << 0 << 2.5 << 3.0;
    QTest::newRow("zero digits negative") << 0 << -2.5 << -3.0;
    QTest::newRow("tiny to zero") << 2 << 0.004 << 0.0;
    QTest::newRow("half cent") << 2 << 0.005 << 0.01;
    QTest::newRow("carry") << 2 << 9.999 << 10.0;
    QTest::newRow("large kept") << 2 << 123456789012.345 << 123456789012.35;
    QTest::newRow("four digits") << 4 << 1.23456 << 1.2346;
    QTest::newRow("nan") << 2 << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("infinity") << 2 << std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("huge") << 2 << 1e300 << 1e300;
}

void TstTextUtils::roundToDecimals() {
    QFETCH(int, digits);
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(RoundToDecimals(digits, value), expected);
}

// Currency signs and separators are dropped before reading; text with no digits gives 0.0, and a
// trailing point is allowed.
void TstTextUtils::textToAmount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("currency text") << "$1,234.50" << 1234.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("minus alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("negative") << "-12.5" << -12.5;
    QTest::newRow("trailing point") << "7." << 7.0;
}

void TstTextUtils::textToAmount() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(TextToAmount(text), expected);
}

void TstTextUtils::textToAmountUnderACommaLocale() {
    // The program runs with the user's C library locale; amounts still read "." as the point.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // Installed locale names differ between systems, so several spellings are tried, and the test
    // is skipped if none exists.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    if (!comma)
        QSKIP("no comma-decimal locale installed");
    const double value = TextToAmount(QStringLiteral("1,234.56"));
    const double point = TextToAmount(QStringLiteral(".5"));
    // The locale is restored before comparing, since a failing QCOMPARE returns at once and would
    // leave the comma locale in place for later tests.
    std::setlocale(LC_NUMERIC, before.c_str());
    QCOMPARE(value, 1234.56);
    QCOMPARE(point, 0.5);
}

// A second point, a minus after a digit, a doubled minus, and 99999999999, which is larger than a
// 32-bit int holds, all raise EConvertError.
void TstTextUtils::malformedNumbersRaise() {
    QVERIFY_THROWS_EXCEPTION(EConvertError, TextToAmount(QStringLiteral("1.2.3")));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TextToAmount(QStringLiteral("1-2")));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TextToWhole(QStringLiteral("--1")));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TextToWhole(QStringLiteral("99999999999")));
}

void TstTextUtils::textToWhole() {
    QCOMPARE(TextToWhole(QStringLiteral("12.5")), 125); // the point is dropped, not read
    QCOMPARE(TextToWhole(QString()), 0);
    QCOMPARE(TextToWhole(QStringLiteral("-")), 0);
    // Non-digits such as '%' are skipped, while a leading minus still counts.
    QCOMPARE(TextToWhole(QStringLiteral("-42%")), -42);
}

void TstTextUtils::fitFontSize() {
    // 32 characters at 3.2 give 12.0; 40 characters give 9.6, which is 12 scaled by 32/40.
    QCOMPARE(FitFontSize(QString(32, QLatin1Char('x')), 3.2), 12.0);
    QCOMPARE(FitFontSize(QString(40, QLatin1Char('x')), 3.2), 120.0 / 12.5);
}

// Amounts get comma grouping and exactly two decimals, so 1234567.891 rounds to .89, and NaN
// formats as 0.00.
void TstTextUtils::formatAmount_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("thousands") << 1234.5 << "1,234.50";
    QTest::newRow("millions") << 1234567.891 << "1,234,567.89";
    QTest::newRow("negative") << -1000.0 << "-1,000.00";
    QTest::newRow("not a number") << std::nan("") << "0.00";
}

void TstTextUtils::formatAmount() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatAmount(value), expected);
}

// Dates must be MM/DD/YYYY with a two-digit month and day, a real month, and a day that exists in
// that month and year.
void TstTextUtils::isDateText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("short form") << "2/3/2021" << false;
    QTest::newRow("no leap day 2021") << "02/29/2021" << false;
    QTest::newRow("leap day 2020") << "02/29/2020" << true;
    QTest::newRow("untouched mask") << "  /  /    " << false;
    QTest::newRow("month 13") << "13/01/2021" << false;
    QTest::newRow("day 31 of April") << "04/31/2021" << false;
    QTest::newRow("new year's eve") << "12/31/2021" << true;
    QTest::newRow("letters") << "ab/cd/efgh" << false;
}

void TstTextUtils::isDateText() {
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsDateText(text), expected);
}

// AddMonthsToDateText keeps the day unless the target month is shorter, then uses its last day:
// 01/31/2021 plus 1 is 02/28, and 03/31/2020 minus 1 is the leap day 02/29. Bad input gives empty
// text, SplitDateText returns default parts for an impossible day, and IsDateBetween includes its
// end date.
void TstTextUtils::dateArithmetic() {
    QCOMPARE(JoinDateText(2, 3, 2021), QStringLiteral("02/03/2021"));
    QCOMPARE(SplitDateText(QStringLiteral("12/31/2021")), (TDateParts{12, 31, 2021}));
    QCOMPARE(SplitDateText(QStringLiteral("12/32/2021")), TDateParts{});
    QCOMPARE(AddMonthsToDateText(QStringLiteral("01/31/2021"), 1), QStringLiteral("02/28/2021"));
    QCOMPARE(AddMonthsToDateText(QStringLiteral("03/31/2020"), -1), QStringLiteral("02/29/2020"));
    QCOMPARE(AddMonthsToDateText(QStringLiteral("01/15/2021"), -13), QStringLiteral("12/15/2019"));
    QCOMPARE(AddMonthsToDateText(QStringLiteral("bad"), 1), QString());
    QVERIFY(IsDateBetween(QStringLiteral("12/31/2021"), QStringLiteral("01/01/2021"),
                          QStringLiteral("12/31/2021")));
    QVERIFY(!IsDateBetween(QStringLiteral("01/01/2022"), QStringLiteral("01/01/2021"),
                           QStringLiteral("12/31/2021")));
    // Century years are leap only when divisible by 400, so 2000 is leap and 1900 is not.
    QVERIFY(IsLeap(2000) && !IsLeap(1900) && IsLeap(2024) && !IsLeap(2021));
}

QTEST_GUILESS_MAIN(TstTextUtils)
#include "tst_textutils.moc"
