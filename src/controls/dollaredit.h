#pragma once

#include "controls/editbase.h"

// The entry field of every amount. It takes digits, one decimal point and (when `MinusKey` is on)
// a leading minus, limits the characters before the point (`DollarDigits`, the minus included)
// and the digits after it (`CentDigits`), checks the optional bounds as the user types, shows the
// amount with thousands separators (and "$" with `Currency`) when it is not focused, in red when
// negative, and opens the calculator on the C key or a double-click.
//
// `Value` is the amount: reading it reads the text as an amount; writing it stores the amount
// (capped at 999,999,999,999.99) and shows it formatted. Texts are locale-independent: "." is the
// decimal point and "," the thousands separator.
namespace pn {

class TDollarEdit : public TEditBase {
    Q_OBJECT
public:
    static constexpr double kMaxAmount = 999999999999.99;

    explicit TDollarEdit(QWidget* parent = nullptr);

    int DollarDigits() const { return FDollarDigits; }
    void SetDollarDigits(int value);
    int CentDigits() const { return FCentDigits; }
    void SetCentDigits(int value);
    bool MinusKey() const { return FMinuskey; }
    void SetMinusKey(bool value) { FMinuskey = value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool value);
    bool RequiredField() const { return FRequired; }
    void SetRequiredField(bool value) { FRequired = value; }
    QColor FontColor() const { return FontClr; }
    void SetFontColor(const QColor& color);

    // The amount in the field's text; raises EConvertError for a text that is no amount.
    double Value() const;
    void SetValue(double value);

    // The most characters the user may type: DollarDigits + CentDigits + 1.
    int MaxLength() const { return FDollarDigits + FCentDigits + 1; }

    // Opens the calculator with this field's text; Put brings its display back.
    void OpenCalculator();

    QSize sizeHint() const override { return {121, 21}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void Redisplay();
    void ReadTextBack();
    void CheckBound(bool upper, QChar& key);

    int FDollarDigits = 9;
    int FCentDigits = 2;
    bool FMinuskey = true;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FCurrency = false;
    bool FRequired = false;
    QColor FontClr;
    double FieldValue = 0;
    QColor FDefaultColor;
    bool FirstTime = false;
};

// "0", "0.0", "0.00" ... for 0 to 6 decimals.
QString ZeroAmountText(int centDigits);
// The amount written with thousands separators and `centDigits` decimals, with "$" in front
// when asked for (only for 0 or 2 decimals): "$1,234.50", "-$5.00", "1,234.5000".
QString FormatDollarText(double value, int centDigits, bool currency);

} // namespace pn
