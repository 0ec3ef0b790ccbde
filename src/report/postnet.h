#pragma once

#include <QString>
#include <vector>

namespace pn {

class TReportPrinter;

// The USPS POSTNET bar code: each digit is five bars, two of them full and three half, read with
// the weights 7, 4, 2, 1, 0 (0 is written as 7 + 4); a check digit makes the sum of all digits a
// multiple of 10; a full frame bar stands at each end.
namespace Postnet {

// The digits of text in their order; every other character is left out ("12345-6789" ->
// "123456789").
QString Digits(const QString& text);
// The digit that brings the sum of digits to a multiple of 10.
int CheckDigit(const QString& digits);
// The five bars of one digit (0 - 9), left to right; true is a full bar.
std::vector<bool> DigitBars(int digit);
// The bars of the digits of text, left to right: frame bar, five per digit, five for the check
// digit, frame bar; true is a full bar.
std::vector<bool> Bars(const QString& text);

} // namespace Postnet

// A POSTNET bar code drawn on the page canvas, without human-readable text. Inches, in the
// canvas's current origin. Bars are BarWidth wide, one every BarPitch; full bars BarHeight
// high, half bars 0.4 of that (the USPS 0.050 to 0.125 in proportion); all stand on Bottom.
class TPostnetBarCode {
public:
    QString Text; // the digits to encode; other characters are left out
    double Left = 0.0;
    double Bottom = 0.0;
    double BarWidth = 0.02;
    double BarHeight = 0.13;
    double BarPitch = 1.0 / 22.0; // USPS nominal: 22 bars to the inch

    static constexpr double kHalfBarRatio = 0.4;
    double HalfBarHeight() const { return BarHeight * kHalfBarRatio; }
    // From the left edge of the first bar to the right edge of the last.
    double Width() const;
    void Print(TReportPrinter& page) const;
};

} // namespace pn
