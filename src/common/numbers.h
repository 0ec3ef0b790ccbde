#pragma once

#include <QString>

// Number helpers. Texts use "." as decimal point and "," as thousands separator whatever the
// user's locale.
namespace pn {

// The value rounded half away from zero to `digits` (0..6) decimals, judged on its 18-digit decimal
// form (so 2.675, held as 2.67499999999999982, gives 2.67). 0 for NaN and infinities.
double RoundToDecimals(int digits, double value);
// Reads an amount from text after keeping only "-", "." and digits; raises EConvertError when
// what is left is still not a number ("1.2.3").
double TextToAmount(const QString& text);
// Reads a whole number after keeping only "-" and digits; raises EConvertError when malformed.
int TextToWhole(const QString& text);
// Font size in points that lets `text` fit `widthInches` at the red-copy layouts' pitch.
double FitFontSize(const QString& text, double widthInches);
// "#,##0.00": thousands separators and two decimals ("1,234.50", "-0.25"); without thousands
// the pattern "0.00" ("1234.50"). Rounded half away from zero; NaN and infinities give 0.
QString FormatAmount(double value, int decimals = 2, bool thousands = true);
// True when the amount rounded to cents is above zero.
inline bool IsPositiveAmount(double value) {
    return RoundToDecimals(2, value) > 0;
}

} // namespace pn
