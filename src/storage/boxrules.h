#pragma once

#include "storage/records.h"

#include <QString>
#include <QStringList>
#include <optional>

// The box rules of the information-return screens, kept apart from the screens so that anything
// that fills payee records (the screens, the payee import) checks them the same way.
namespace pn {

// A broken box rule: the message as the user sees it (a "~" already turned into a line break),
// and the payee field whose box takes the focus, or nullptr when the rule leaves the focus where
// it is.
struct TBoxRuleFailure {
    const TFieldDef* Focus = nullptr;
    QString Message;
};

// The rules of a form type's screen, in the screen's order, over a payee record that holds the
// values of the screen's boxes; the payer record supplies the state and locality lines that the
// screens show beside the boxes. Amounts are compared to the cent. Returns the first broken rule,
// or nothing when every rule holds.
std::optional<TBoxRuleFailure> CheckFormBoxes(TFormType form, const TRecord& payee,
                                              const TRecord& payer);

// The 1099-R box 7 codes: the 29 single codes and the 86 code pairs, in that order.
const QStringList& ValidDistributionCodes();
// True when the text is one of them, ignoring letter case.
bool IsValidDistributionCode(const QString& code);

} // namespace pn
