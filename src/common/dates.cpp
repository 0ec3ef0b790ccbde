/*
 * Checks, splits, builds and shifts "mm/dd/yyyy" date texts. Every reader first passes the text
 * through IsDateText, so SplitDateText can read fixed positions and DateKey can compare dates as
 * plain numbers.
 */
#include "common/dates.h"

#include "common/numbers.h"

#include <QStringList>

namespace pn {

bool IsLeap(int year) {
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns 0 for a month outside 1 to 12, so any day then fails the range check in IsDateText.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

static bool ReadNumber(const QString& part, int maxDigits, int& value) {
    // Accepts only 1 to maxDigits ASCII digits; signs and blanks fail.
    if (part.isEmpty() || part.size() > maxDigits)
        return false;
    value = 0;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return true;
}

bool IsDateText(const QString& text) {
    int dateChars = 0;
    for (QChar c : text)
        if (c == QLatin1Char('/') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            ++dateChars;
    // At least ten slashes and digits, with parts of at most 2, 2 and 4 digits, allows only the
    // zero-padded form: "1/5/2021" has 8 and is refused.
    if (dateChars < 10)
        return false;
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    int month = 0, day = 0, year = 0;
    if (!ReadNumber(parts[0], 2, month) || !ReadNumber(parts[1], 2, day) || parts[2].size() != 4 ||
        !ReadNumber(parts[2], 4, year))
        return false;
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

TDateParts SplitDateText(const QString& text) {
    if (!IsDateText(text))
        return {};
    // Any conversion failure yields an all-zero TDateParts.
    try {
        return {TextToWhole(text.mid(0, 2)), TextToWhole(text.mid(3, 2)),
                TextToWhole(text.mid(6, 4))};
    } catch (...) {
        return {};
    }
}

QString JoinDateText(int month, int day, int year) {
    return QStringLiteral("%1/%2/%3")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(year);
}

QString AddMonthsToDateText(const QString& text, int months) {
    if (!IsDateText(text))
        return QString();
    const TDateParts d = SplitDateText(text);
    // Counts months from year 0 so that carrying into the year takes one division. 01/31/2021 plus
    // 1 gives 24253, so year 2021 and month 2, and the day min(31, 28) gives "02/28/2021".
    const int total = d.Year * 12 + (d.Month - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    const int day = qMin(d.Day, DaysInMonth(month, year));
    return JoinDateText(month, day, year);
}

static int DateKey(const QString& text) {
    const TDateParts d = SplitDateText(text);
    // Gives yyyymmdd as one number, so 03/15/2021 becomes 20210315; an invalid text gives 0.
    return d.Year * 10000 + d.Month * 100 + d.Day;
}

bool IsDateBetween(const QString& date, const QString& low, const QString& high) {
    const int key = DateKey(date);
    return DateKey(low) <= key && key <= DateKey(high);
}

} // namespace pn
