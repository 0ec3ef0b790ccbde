/*
 * Builds fixed-width payer text lines by joining two fields with a blank and cutting each stage
 * with TextLeft.
 */
#include "printing/formtexts.h"

#include "common/textutils.h"

namespace pn {

QString PayerAddressLine(const QString& address1, const QString& address2) {
    return TextLeft(TextLeft(address1 + QLatin1Char(' '), 31) + address2, 41);
}

QString StateLineText(const QString& state, const QString& number) {
    return TextLeft(TextLeft(state + QLatin1Char(' '), 3) + number, 15);
}

} // namespace pn
