#pragma once

#include <QString>

// Texts that both printing routes put together the same way from the payer's fields.
namespace pn {

// The payer's address line: Address1, one blank, cut to 31 characters, then Address2, the whole
// cut to 41 characters.
QString PayerAddressLine(const QString& address1, const QString& address2);
// A state line: the state, one blank, cut to 3 characters, then the state number, the whole cut
// to 15 characters.
QString StateLineText(const QString& state, const QString& number);

} // namespace pn
