#include "common/numbers.h"

#include "common/exceptions.h"
#include "common/textutils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pn {

double RoundToDecimals(int digits, double value) {
    if (!std::isfinite(value))
        return 0.0;
    if (digits < 0)
        digits = 0;
    if (digits > 6)
        digits = 6;
    if (value == 0.0)
        return 0.0;

    // Fast path: scale and round. The scaled value differs from the scaled 18-digit decimal form
    // by far less than its distance to the half-way point, so both round the same way; only
    // values within that error of a half fall through to the exact decimal route below.
    static constexpr double kScale[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * kScale[digits];
    if (scaled < 1e15) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > scaled * 1e-15 + 1e-300) {
            const double rounded = (fraction > 0.5 ? whole + 1.0 : whole) / kScale[digits];
            return value < 0 ? -rounded : rounded;
        }
    }

    // 18 significant digits: d.ddddddddddddddddde±x
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    char mantissa[18];
    mantissa[0] = buf[0];
    for (int i = 0; i < 17; ++i)
        mantissa[i + 1] = buf[i + 2];
    const int exponent = std::atoi(buf + 20);

    // Number of significant digits that stay in front of the rounding position.
    const int kept = exponent + 1 + digits;
    if (kept >= 18)
        return value;
    if (kept < 0)
        return 0.0;

    unsigned long long whole = 0;
    for (int i = 0; i < kept; ++i)
        whole = whole * 10 + static_cast<unsigned>(mantissa[i] - '0');
    if (mantissa[kept] >= '5')
        ++whole;
    if (whole == 0)
        return 0.0;

    std::snprintf(buf, sizeof buf, "%llue-%d", whole, digits);
    const double result = std::strtod(buf, nullptr);
    return value < 0 ? -result : result;
}

static QString NumberText(const QString& text, const TCharSet& allowed, bool allowPoint) {
    QString kept = KeepChars(text, allowed);
    if (IsBlankText(kept))
        return QStringLiteral("0");
    if (kept == QLatin1String("-"))
        return QStringLiteral("-0");
    if (allowPoint && kept == QLatin1String("."))
        return QStringLiteral("0.");
    return kept;
}

// "-"? digits* ("." digits*)? with at least one digit.
static bool IsDecimalText(const QString& text, bool allowPoint) {
    qsizetype i = 0;
    if (i < text.size() && text[i] == QLatin1Char('-'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digit = true;
        } else if (allowPoint && c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

double TextToAmount(const QString& text) {
    static const TCharSet allowed = MakeCharSet("-.0123456789");
    const QString number = NumberText(text, allowed, true);
    if (!IsDecimalText(number, true))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(number));
    // from_chars reads "." whatever the C library's locale says (strtod would stop at it under
    // a comma-decimal locale and drop the cents).
    const QByteArray latin = number.toLatin1();
    double value = 0.0;
    std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    return value;
}

int TextToWhole(const QString& text) {
    static const TCharSet allowed = MakeCharSet("-0123456789");
    const QString number = NumberText(text, allowed, false);
    bool ok = IsDecimalText(number, false);
    long long value = 0;
    if (ok)
        value = number.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(number));
    return int(value);
}

double FitFontSize(const QString& text, double widthInches) {
    if (widthInches <= 0)
        return 12.0;
    const double cpi = RoundToDecimals(2, double(text.size()) / widthInches);
    return cpi > 10.0 ? 120.0 / cpi : 12.0;
}

QString FormatAmount(double value, int decimals) {
    const double rounded = RoundToDecimals(decimals, value);
    QString digits = QString::number(std::fabs(rounded), 'f', decimals);
    const qsizetype point = decimals > 0 ? digits.indexOf(QLatin1Char('.')) : digits.size();
    for (qsizetype at = point - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return rounded < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace pn
