/*
 * Drives the calculator dialog with key clicks and mouse clicks, then checks what its display
 * shows, which messages it reports, when the recall button is enabled, and how it closes. Each
 * test builds its own TCalculator and shows it before sending input. Results are read through
 * DisplayText, Button, FieldText and PutKey. A TScriptedInteraction collects any message the
 * calculator reports, so its text, icon and caption can be compared. LastCentDigits sets how many
 * decimals results keep, so init puts it back to 2 before every test.
 */
#include "common/apptexts.h"
#include "controls/calculator.h"
#include "scriptedinteraction.h"

#include <QPushButton>
#include <QTest>

using namespace pn;

class TstCalculator : public QObject {
    Q_OBJECT
private slots:
    // Fixes the locale so number texts use a point as the decimal separator, and the expected
    // strings match on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    // keys changes LastCentDigits for some rows; resetting it here keeps every other test at two
    // decimals.
    void init() { LastCentDigits = 2; }

    void keys_data();
    void keys();
    void buttonsMatchKeys();
    void recallEnabledOnlyWithMemory();
    void getTakesFieldText();
    void escapeAndPut();
    void generalNumberText_data();
    void generalNumberText();
};

// Each row gives the cent digits in force, the keys typed, and the display and message expected
// afterwards. The keys act as buttons: s stores, m adds the entry to memory, l recalls, c clears
// the entry, a clears all, _ changes the sign, r rounds, \b is backspace and \r acts as equals.
void TstCalculator::keys_data() {
    QTest::addColumn<int>("centDigits");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("message");
    QTest::newRow("sum") << 2 << "2+3="
                         << "5"
                         << "";
    QTest::newRow("enter is equals") << 2 << "2*3\r"
                                     << "6"
                                     << "";
    QTest::newRow("quotient") << 2 << "10/4="
                              << "2.5"
                              << "";
    QTest::newRow("rounded to two decimals") << 2 << "1/3="
                                             << "0.33"
                                             << "";
    QTest::newRow("rounded to four decimals") << 4 << "1/3="
                                              << "0.3333"
                                              << "";
    // Operators work left to right with no precedence: 2+3 gives 5, then 5*4 gives 20, not 14.
    QTest::newRow("chained operators") << 2 << "2+3*4="
                                       << "20"
                                       << "";
    // Percent after plus adds that share of the first operand: 15% of 200 is 30, so 230; after
    // minus the same share is subtracted, giving 170.
    QTest::newRow("plus percent") << 2 << "200+15%"
                                  << "230"
                                  << "";
    QTest::newRow("minus percent") << 2 << "200-15%"
                                   << "170"
                                   << "";
    // After times, percent gives the share itself, 200 * 0.15 = 30; after divide it gives 200 /
    // 0.15 = 1333.33 at two decimals.
    QTest::newRow("times percent") << 2 << "200*15%"
                                   << "30"
                                   << "";
    QTest::newRow("divide percent") << 2 << "200/15%"
                                    << "1333.33"
                                    << "";
    // Dividing by zero shows an error message and leaves 5 on the display.
    QTest::newRow("divide by zero keeps first operand") << 2 << "5/0="
                                                        << "5"
                                                        << "You cannot divide by zero";
    // 7 is stored, c clears the entry, m adds 5 to memory for 12, and recall shows it.
    QTest::newRow("store, clear entry, sum, recall") << 2 << "7sc5ml"
                                                     << "12"
                                                     << "";
    // Without c the 5 joins the entry as 75, which m adds to the stored 7, giving 82.
    QTest::newRow("store does not end the entry") << 2 << "7s5ml"
                                                  << "82"
                                                  << "";
    QTest::newRow("all clear keeps memory") << 2 << "7sal"
                                            << "7"
                                            << "";
    QTest::newRow("all clear drops the operation") << 2 << "7+a2="
                                                   << "2"
                                                   << "";
    // The entry keeps the typed text as it stands, so leading zeros are not dropped.
    QTest::newRow("leading zeros stay") << 2 << "007"
                                        << "007"
                                        << "";
    QTest::newRow("decimal point starts 0.") << 2 << "1+.5"
                                             << "0.5"
                                             << "";
    // The second point is ignored, so the digits join as 1.23.
    QTest::newRow("one decimal point only") << 2 << "1.2.3"
                                            << "1.23"
                                            << "";
    QTest::newRow("sign change") << 2 << "12_"
                                 << "-12"
                                 << "";
    QTest::newRow("sign change back") << 2 << "12__"
                                      << "12"
                                      << "";
    QTest::newRow("backspace") << 2 << "123\b"
                               << "12"
                               << "";
    QTest::newRow("backspace to nothing") << 2 << "1\b"
                                          << "0"
                                          << "";
    // Backspace on -5 leaves a lone minus, which shows as 0.
    QTest::newRow("backspace on lone minus") << 2 << "5_\b"
                                             << "0"
                                             << "";
    // Rounding takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    QTest::newRow("round") << 2 << "2.5r"
                           << "3"
                           << "";
    QTest::newRow("round negative") << 2 << "2.5_r"
                                    << "-3"
                                    << "";
    // Eighteen digits are typed; only the first seventeen are kept.
    QTest::newRow("seventeen characters at most") << 2 << "123456789012345678"
                                                  << "12345678901234567"
                                                  << "";
    // Nothing is stored, so l does nothing and 4 stays.
    QTest::newRow("recall disabled without memory") << 2 << "4l"
                                                    << "4"
                                                    << "";
}

void TstCalculator::keys() {
    QFETCH(int, centDigits);
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QString, message);
    // Collects the messages the calculator reports during the keys, so they can be compared below.
    TScriptedInteraction user;
    // Set before the calculator is built, so the row's cent digits are in force while the keys are
    // processed.
    LastCentDigits = centDigits;
    TCalculator calculator;
    calculator.show();
    // Every row starts from a display of 0.
    QCOMPARE(calculator.DisplayText(), QStringLiteral("0"));
    QTest::keyClicks(&calculator, keys);
    QCOMPARE(calculator.DisplayText(), display);
    // An empty message column means no message at all.
    QCOMPARE(user.MessageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(user.Messages[0].Icon, TMsgIcon::Error);
        QCOMPARE(user.Messages[0].Caption, kAppTitle);
    }
    // Only P sets PutKey, and no row types it.
    QVERIFY(!calculator.PutKey);
}

// Checks that each caption names a button, and that mouse clicks give the same results as the
// keys.
void TstCalculator::buttonsMatchKeys() {
    TCalculator calculator;
    calculator.show();
    const QStringList captions = {"7", "8",   "9",   "C",   "AC",  "4",   "5",   "6",         "*",
                                  "/", "1",   "2",   "3",   "+",   "-",   "0",   ".",         "+/-",
                                  "%", "Rnd", "Sto", "suM", "rcL", "Get", "Put", "Backspace", "="};
    for (const QString& caption : captions)
        QVERIFY2(calculator.Button(caption), qPrintable(caption));
    QCOMPARE(calculator.Button("%")->toolTip(),
             QStringLiteral("Displays the result of multiplication as a percentage."));
    // 12 + 3 . 5 = with the mouse.
    for (const char* caption : {"1", "2", "+", "3", ".", "5", "="})
        QTest::mouseClick(calculator.Button(QString::fromLatin1(caption)), Qt::LeftButton);
    // 12 + 3.5 = 15.5.
    QCOMPARE(calculator.DisplayText(), QStringLiteral("15.5"));
    QTest::mouseClick(calculator.Button("+/-"), Qt::LeftButton);
    QCOMPARE(calculator.DisplayText(), QStringLiteral("-15.5"));
    QTest::mouseClick(calculator.Button("Rnd"), Qt::LeftButton);
    // Rnd takes -15.5 away from zero, to -16.
    QCOMPARE(calculator.DisplayText(), QStringLiteral("-16"));
    QTest::mouseClick(calculator.Button("Backspace"), Qt::LeftButton);
    // Backspace takes the last character off -16, leaving -1.
    QCOMPARE(calculator.DisplayText(), QStringLiteral("-1"));
    QTest::mouseClick(calculator.Button("C"), Qt::LeftButton);
    QCOMPARE(calculator.DisplayText(), QStringLiteral("0"));
}

// Recall is enabled only while memory holds a value other than zero.
void TstCalculator::recallEnabledOnlyWithMemory() {
    TCalculator calculator;
    calculator.show();
    QPushButton* recall = calculator.Button(QStringLiteral("rcL"));
    QVERIFY(!recall->isEnabled());
    QTest::keyClicks(&calculator, QStringLiteral("5s"));
    QVERIFY(recall->isEnabled());
    QTest::keyClicks(&calculator, QStringLiteral("c5_m"));
    QVERIFY(!recall->isEnabled()); // 5 + -5 = 0
    // L does nothing while recall is disabled, so -5 stays on the display.
    QTest::keyClicks(&calculator, QStringLiteral("L"));
    QCOMPARE(calculator.DisplayText(), QStringLiteral("-5"));
    // Clear the entry, add 7 to the empty memory, then recall: 7.
    QTest::keyClicks(&calculator, QStringLiteral("c7mL"));
    QCOMPARE(calculator.DisplayText(), QStringLiteral("7"));
}

// FieldText is set before any key; g puts it on the display as given, trailing zero included.
void TstCalculator::getTakesFieldText() {
    TCalculator calculator;
    calculator.FieldText = QStringLiteral("1234.50");
    calculator.show();
    QTest::keyClicks(&calculator, QStringLiteral("g"));
    QCOMPARE(calculator.DisplayText(), QStringLiteral("1234.50"));
    // The point of the taken text counts: no second one.
    QTest::keyClicks(&calculator, QStringLiteral("+1=G.5"));
    // The point typed after G started a fresh 0. entry, so 0.5 shows rather than a longer number.
    QCOMPARE(calculator.DisplayText(), QStringLiteral("0.5"));
    QTest::keyClicks(&calculator, QStringLiteral("G*2="));
    // G brings back 1234.50, and doubling it gives 2469, shown without decimals.
    QCOMPARE(calculator.DisplayText(), QStringLiteral("2469"));
}

// Escape closes without setting PutKey; P closes with PutKey set and the display kept.
void TstCalculator::escapeAndPut() {
    {
        TCalculator calculator;
        calculator.show();
        QTest::keyClicks(&calculator, QStringLiteral("12"));
        QTest::keyClick(&calculator, Qt::Key_Escape);
        QVERIFY(!calculator.isVisible());
        QVERIFY(!calculator.PutKey);
    }
    {
        TCalculator calculator;
        calculator.show();
        QTest::keyClicks(&calculator, QStringLiteral("12P"));
        QVERIFY(!calculator.isVisible());
        QVERIFY(calculator.PutKey);
        QCOMPARE(calculator.DisplayText(), QStringLiteral("12"));
    }
}

// Whole values show no decimals. A fifteen-digit value stays plain, while 1e15 and 2.5e-7 take
// exponent form with a capital E.
void TstCalculator::generalNumberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 230.0 << "230";
    QTest::newRow("fraction") << 1333.33 << "1333.33";
    QTest::newRow("negative") << -0.5 << "-0.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("exponent") << 1e15 << "1E15";
    QTest::newRow("small exponent") << 2.5e-7 << "2.5E-7";
}

void TstCalculator::generalNumberText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(GeneralNumberText(value), text);
}

QTEST_MAIN(TstCalculator)
#include "tst_calculator.moc"
