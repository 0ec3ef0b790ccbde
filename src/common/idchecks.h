#pragma once

#include <QString>

// Format checks of identification numbers and contact data. The length test uses the trimmed
// text; every character test uses the untrimmed text, so a leading blank fails.
namespace pn {

bool IsValidSSN(const QString& text);
bool IsValidEIN(const QString& text);
bool IsValidPhone(const QString& text);
bool IsValidZip(const QString& text);
bool IsZipPlus4(const QString& text);
bool IsValidRoutingNumber(const QString& text);
// "***-**-" and the last four digits of a valid SSN; empty for anything else.
QString MaskSSN(const QString& text);

} // namespace pn
