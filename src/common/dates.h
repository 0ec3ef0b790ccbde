#pragma once

#include <QString>

// Dates are ten-character texts "mm/dd/yyyy", read month first.
namespace pn {

struct TDateParts {
    int Month = 0;
    int Day = 0;
    int Year = 0;
    friend bool operator==(const TDateParts&, const TDateParts&) = default;
};

bool IsLeap(int year);
int DaysInMonth(int month, int year);
bool IsDateText(const QString& text);
TDateParts SplitDateText(const QString& text);
QString JoinDateText(int month, int day, int year);
QString AddMonthsToDateText(const QString& text, int months);
// low <= date <= high as calendar dates; all three must be valid date texts.
bool IsDateBetween(const QString& date, const QString& low, const QString& high);

} // namespace pn
