#include "common/apptexts.h"
#include "controls/calculator.h"
#include "controls/dollaredit.h"
#include "fieldform.h"
#include "modalhelper.h"
#include "scriptedinteraction.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace pn;

using TMoneyForm = PnTest::TTwoFieldForm<TDollarEdit>;

class TstDollarEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void typing_data();
    void typing();
    void boundsClearTheField_data();
    void boundsClearTheField();
    void firstKeyReplacesOldAmount();
    void emptyOrMinusReadsAsZero_data();
    void emptyOrMinusReadsAsZero();
    void display_data();
    void display();
    void valueReadsTheText();
    void valueIsCapped();
    void negativeIsRed();
    void requiredRefusesZero();
    void calculatorPutsItsDisplay_data();
    void calculatorPutsItsDisplay();
    void calculatorEscapeLeavesField();
    void calculatorByDoubleClickUsesFieldDecimals();
};

void TstDollarEdit::typing_data() {
    QTest::addColumn<int>("dollarDigits");
    QTest::addColumn<int>("centDigits");
    QTest::addColumn<bool>("minusKey");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("focusedText");
    QTest::addColumn<QString>("leftText");
    QTest::newRow("nine dollar digits, tenth refused") << 9 << 2 << true << "1234567890"
                                                       << "123456789"
                                                       << "123,456,789.00";
    QTest::newRow("point and cents after full dollars") << 9 << 2 << true << "123456789.45"
                                                        << "123456789.45"
                                                        << "123,456,789.45";
    QTest::newRow("third decimal refused") << 9 << 2 << true << "1.456"
                                           << "1.45"
                                           << "1.45";
    QTest::newRow("second point refused") << 9 << 2 << true << "1.2.3"
                                          << "1.23"
                                          << "1.23";
    QTest::newRow("letters and signs refused") << 9 << 2 << true << "1a+2$ 3"
                                               << "123"
                                               << "123.00";
    QTest::newRow("leading minus") << 9 << 2 << true << "-12"
                                   << "-12"
                                   << "-12.00";
    QTest::newRow("minus after a digit refused") << 9 << 2 << true << "1-2"
                                                 << "12"
                                                 << "12.00";
    QTest::newRow("second minus refused") << 9 << 2 << true << "--5"
                                          << "-5"
                                          << "-5.00";
    QTest::newRow("minus refused when MinusKey off") << 9 << 2 << false << "-5"
                                                     << "5"
                                                     << "5.00";
    QTest::newRow("backspace") << 9 << 2 << true << "12\b3"
                               << "13"
                               << "13.00";
    QTest::newRow("minus counts as a dollar place") << 1 << 4 << true << "-0.5"
                                                    << "-.5"
                                                    << "-0.5000";
    QTest::newRow("zero cent digits") << 9 << 0 << true << "12.7"
                                      << "12."
                                      << "12";
}

void TstDollarEdit::typing() {
    QFETCH(int, dollarDigits);
    QFETCH(int, centDigits);
    QFETCH(bool, minusKey);
    QFETCH(QString, typed);
    QFETCH(QString, focusedText);
    QFETCH(QString, leftText);
    TScriptedInteraction user;
    TMoneyForm form;
    form.Edit->SetDollarDigits(dollarDigits);
    form.Edit->SetCentDigits(centDigits);
    form.Edit->SetMinusKey(minusKey);
    QVERIFY(form.Open());
    QTest::keyClicks(form.Edit, typed);
    QCOMPARE(form.Edit->text(), focusedText);
    form.Leave();
    QCOMPARE(form.Edit->text(), leftText);
    QVERIFY(user.Messages.isEmpty());
}

void TstDollarEdit::boundsClearTheField_data() {
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("above the maximum") << 0.0 << 1.0 << "1.5"
                                       << ""
                                       << "This field does not accept amounts greater than 1";
    QTest::newRow("up to the maximum") << 0.0 << 1.0 << "0.9999"
                                       << "0.9999"
                                       << "";
    QTest::newRow("negative with no lower bound") << 0.0 << 1.0 << "-.5"
                                                  << "-.5"
                                                  << "";
    QTest::newRow("below the minimum") << -0.25 << 0.0 << "-.5"
                                       << ""
                                       << "This field does not accept amounts less than -0.25";
    QTest::newRow("fractional bound in general form")
        << 0.0 << 0.25 << "0.3"
        << ""
        << "This field does not accept amounts greater than 0.25";
}

void TstDollarEdit::boundsClearTheField() {
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TScriptedInteraction user;
    TMoneyForm form;
    form.Edit->SetDollarDigits(1);
    form.Edit->SetCentDigits(4);
    form.Edit->SetMinValue(minValue);
    form.Edit->SetMaxValue(maxValue);
    QVERIFY(form.Open());
    QTest::keyClicks(form.Edit, typed);
    QCOMPARE(form.Edit->text(), text);
    if (message.isEmpty()) {
        QVERIFY(user.Messages.isEmpty());
    } else {
        QCOMPARE(user.MessageTexts(), QStringList{message});
        QCOMPARE(user.Messages[0].Icon, TMsgIcon::Error);
        QCOMPARE(user.Messages[0].Caption, kAppTitle);
    }
}

void TstDollarEdit::firstKeyReplacesOldAmount() {
    TMoneyForm form;
    form.Edit->SetValue(1234);
    QCOMPARE(form.Edit->text(), QStringLiteral("1,234.00"));
    QVERIFY(form.Open());
    QCOMPARE(form.Edit->text(), QStringLiteral("1234.00"));
    // The user clicks into the middle of the text, then types.
    form.Edit->deselect();
    form.Edit->setCursorPosition(2);
    QTest::keyClick(form.Edit, '7');
    QCOMPARE(form.Edit->text(), QStringLiteral("7"));
    QTest::keyClick(form.Edit, '8');
    QCOMPARE(form.Edit->text(), QStringLiteral("78"));
}

void TstDollarEdit::emptyOrMinusReadsAsZero_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("only minus") << "-";
}

void TstDollarEdit::emptyOrMinusReadsAsZero() {
    QFETCH(QString, typed);
    TMoneyForm form;
    QVERIFY(form.Open());
    form.Edit->clear();
    QTest::keyClicks(form.Edit, typed);
    form.Leave();
    QCOMPARE(form.Edit->text(), QStringLiteral("0.00"));
    form.Edit->setFocus();
    QCOMPARE(form.Edit->text(), QStringLiteral("0.00"));
    QCOMPARE(form.Edit->Value(), 0.0);
}

void TstDollarEdit::display_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("centDigits");
    QTest::addColumn<bool>("currency");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two decimals") << 1234.5 << 2 << false << "1,234.50";
    QTest::newRow("currency, two decimals") << 1234.5 << 2 << true << "$1,234.50";
    QTest::newRow("currency, negative") << -5.0 << 2 << true << "-$5.00";
    QTest::newRow("currency, no decimals") << 1234.4 << 0 << true << "$1,234";
    QTest::newRow("no currency sign with three decimals") << 1234.5 << 3 << true << "1,234.500";
    QTest::newRow("six decimals") << 0.1234567 << 6 << false << "0.123457";
    QTest::newRow("millions") << 1234567.891 << 2 << false << "1,234,567.89";
}

void TstDollarEdit::display() {
    QFETCH(double, value);
    QFETCH(int, centDigits);
    QFETCH(bool, currency);
    QFETCH(QString, shown);
    TDollarEdit edit;
    edit.SetCentDigits(centDigits);
    edit.SetCurrency(currency);
    edit.SetValue(value);
    QCOMPARE(edit.text(), shown);
}

void TstDollarEdit::valueReadsTheText() {
    TDollarEdit edit;
    edit.SetCurrency(true);
    edit.SetValue(1234.5);
    QCOMPARE(edit.Value(), 1234.5);
    edit.setText(QStringLiteral("-7.25"));
    QCOMPARE(edit.Value(), -7.25);
}

void TstDollarEdit::valueIsCapped() {
    TDollarEdit edit;
    edit.SetValue(1e15);
    QCOMPARE(edit.text(), QStringLiteral("999,999,999,999.99"));
    edit.SetValue(std::nan(""));
    QCOMPARE(edit.text(), QStringLiteral("999,999,999,999.99"));
}

void TstDollarEdit::negativeIsRed() {
    TScriptedInteraction user;
    TMoneyForm form;
    form.Edit->SetFontColor(Qt::blue);
    form.Edit->SetValue(-3);
    QCOMPARE(form.Edit->TextColor(), QColor(Qt::red));
    form.Edit->SetValue(0);
    QCOMPARE(form.Edit->TextColor(), QColor(Qt::blue));
    // Typed amounts are coloured when the field is left.
    QVERIFY(form.Open());
    QTest::keyClicks(form.Edit, QStringLiteral("-4"));
    form.Leave();
    QCOMPARE(form.Edit->text(), QStringLiteral("-4.00"));
    QCOMPARE(form.Edit->TextColor(), QColor(Qt::red));
}

void TstDollarEdit::requiredRefusesZero() {
    TScriptedInteraction user;
    TMoneyForm form;
    form.Edit->SetRequiredField(true);
    QVERIFY(form.Open());
    form.Leave();
    QCOMPARE(user.MessageTexts(), QStringList{QStringLiteral("This field is required!")});
    QCOMPARE(user.Messages[0].Icon, TMsgIcon::Warning);
    QCOMPARE(QApplication::focusWidget(), form.Edit);
    QCOMPARE(form.Edit->text(), QStringLiteral("0.00"));
    QTest::keyClicks(form.Edit, QStringLiteral("0.01"));
    form.Leave();
    QCOMPARE(QApplication::focusWidget(), form.Next);
    QCOMPARE(form.Edit->text(), QStringLiteral("0.01"));
    QCOMPARE(user.Messages.size(), 1);
}

void TstDollarEdit::calculatorPutsItsDisplay_data() {
    QTest::addColumn<bool>("minusKey");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("a sum") << true << "2+3="
                           << "5"
                           << "";
    QTest::newRow("twelve characters fit") << true << "123456789012"
                                           << "123456789012"
                                           << "";
    QTest::newRow("thirteen characters do not")
        << true << "1234567890123"
        << "55"
        << "The calculator display will not\rfit into the data entry field!";
    QTest::newRow("negative into a field without minus")
        << false << "2-5="
        << "0.00"
        << "This field does not accept negative amounts!";
}

void TstDollarEdit::calculatorPutsItsDisplay() {
    QFETCH(bool, minusKey);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TScriptedInteraction user;
    TMoneyForm form;
    form.Edit->SetMinusKey(minusKey);
    QVERIFY(form.Open());
    QTest::keyClicks(form.Edit, QStringLiteral("55"));
    QColor colourWhileOpen;
    bool opened = false;
    PnTest::OnNextModal([&](QWidget* modal) {
        opened = qobject_cast<TCalculator*>(modal) != nullptr;
        colourWhileOpen = form.Edit->Color();
        QTest::keyClicks(modal, keys);
        QTest::keyClick(modal, 'p');
    });
    const QColor before = form.Edit->Color();
    QTest::keyClick(form.Edit, 'c');
    QVERIFY(opened);
    QCOMPARE(colourWhileOpen, QColor(Qt::yellow));
    QCOMPARE(form.Edit->Color(), before);
    QCOMPARE(form.Edit->text(), text);
    QCOMPARE(user.MessageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TstDollarEdit::calculatorEscapeLeavesField() {
    TMoneyForm form;
    form.Edit->SetValue(12.5);
    QVERIFY(form.Open());
    PnTest::OnNextModal([](QWidget* modal) {
        QTest::keyClicks(modal, QStringLiteral("99"));
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(form.Edit, 'C');
    QCOMPARE(form.Edit->text(), QStringLiteral("12.50"));
}

void TstDollarEdit::calculatorByDoubleClickUsesFieldDecimals() {
    TMoneyForm form;
    form.Edit->SetCentDigits(4);
    form.Edit->SetValue(1);
    QVERIFY(form.Open());
    QString display;
    PnTest::OnNextModal([&display](QWidget* modal) {
        // Get the field's amount and divide it by 3.
        QTest::keyClicks(modal, QStringLiteral("g/3="));
        display = modal->findChild<QLabel*>(QStringLiteral("Display"))->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::mouseDClick(form.Edit, Qt::LeftButton);
    QCOMPARE(display, QStringLiteral("0.3333"));
}

QTEST_MAIN(TstDollarEdit)
#include "tst_dollaredit.moc"
