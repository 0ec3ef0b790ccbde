/*
 * Encodes text as POSTNET bars and draws them. Bars keeps only the digits, appends the digit from
 * CheckDigit, expands each digit through DigitBars, and puts a full frame bar at each end.
 * TPostnetBarCode derives both its width and its drawing from that same bar list, so the two
 * always agree.
 */
#include "report/postnet.h"

#include "common/textutils.h"
#include "report/reportprinter.h"

namespace pn {

namespace Postnet {

QString Digits(const QString& text) {
    static const TCharSet digits = CharRange('0', '9');
    return KeepChars(text, digits);
}

int CheckDigit(const QString& digits) {
    int sum = 0;
    for (QChar c : digits)
        sum += c.unicode() - '0';
    // For example, "12345" sums to 15, giving (10 − 5) % 10 = 5; a sum of 20 gives 0, not 10.
    return (10 - sum % 10) % 10;
}

std::vector<bool> DigitBars(int digit) {
    // The two full bars are the weights that add up to the digit; 0 takes 7 + 4 = 11.
    static constexpr int kWeights[5] = {7, 4, 2, 1, 0};
    const int value = digit == 0 ? 11 : digit;
    std::vector<bool> bars(5, false);
    // Searches for the pair of weights that adds up to the value. For example, 3 = 2 + 1 sets bars
    // 2 and 3, giving half, half, full, full, half. A value that no pair matches returns five half
    // bars.
    for (int first = 0; first < 5; ++first)
        for (int second = first + 1; second < 5; ++second)
            if (kWeights[first] + kWeights[second] == value) {
                bars[std::size_t(first)] = bars[std::size_t(second)] = true;
                return bars;
            }
    return bars;
}

std::vector<bool> Bars(const QString& text) {
    QString digits = Digits(text);
    // Even text with no digits gets a check digit, so the result always has at least seven bars.
    digits += QChar(u'0' + CheckDigit(digits));
    std::vector<bool> bars{true};
    bars.reserve(std::size_t(digits.size()) * 5 + 2);
    for (QChar c : digits) {
        const std::vector<bool> digit = DigitBars(c.unicode() - '0');
        bars.insert(bars.end(), digit.begin(), digit.end());
    }
    bars.push_back(true);
    return bars;
}

} // namespace Postnet

double TPostnetBarCode::Width() const {
    // The bar count is at least seven, so count − 1 never wraps. Nine digits give 52 bars, so the
    // width is 51 × BarPitch + BarWidth.
    const std::size_t count = Postnet::Bars(Text).size();
    return double(count - 1) * BarPitch + BarWidth;
}

void TPostnetBarCode::Print(TReportPrinter& page) const {
    const std::vector<bool> bars = Postnet::Bars(Text);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double height = bars[i] ? BarHeight : HalfBarHeight();
        // Y grows downward here: each bar runs from Bottom − height up to Bottom, so full and half
        // bars share a baseline.
        page.FillRect(Left + double(i) * BarPitch, Bottom - height, BarWidth, height);
    }
}

} // namespace pn
