#pragma once

#include "storage/boxrules.h"
#include "storage/records.h"

#include <QList>
#include <QStringList>
#include <optional>

// The payee screen's rules over a payee record, kept apart from the screen so that anything that
// fills payee records (the payee screen, the payee import) checks and derives them the same way.
namespace pn {

// The two-letter codes of the states, territories and the District of Columbia that a payee's
// State may hold, in their fixed order.
const QStringList& StateCodes();

// The payee screen's checks in the screen's order: an individual's last and first name, a
// business's name, street address, city, State (one of StateCodes, letter case ignored), ZIP code,
// and an identification number that is a valid SSN or EIN. Every broken rule, each with the
// field that takes the focus; empty when the payee passes.
QList<TBoxRuleFailure> PayeeRuleFailures(const TRecord& payee);
// The first of them, as the screen raises it.
std::optional<TBoxRuleFailure> CheckPayeeFields(const TRecord& payee);

// The fields the payee screen derives on save: an individual's PayeeName (first name, a blank,
// last name) and CityStZip (city, state and ZIP code with a blank between each), cut to their
// capacities.
void DerivePayeeFields(TRecord& payee);

// The form type whose screen owns a payee field (its boxes, account number and check boxes), or
// nothing for the payee's identity (the payee screen's fields and RecNo).
std::optional<TFormType> FormOfPayeeField(const TFieldDef& field);
// True when a payee record holds anything for the form: a text that is not blank (a date left
// empty as "  /  /    " counts as blank), an amount that is not 0.00, a checked box or a number
// other than 0.
bool HasFormData(const TRecord& payee, TFormType form);

} // namespace pn
