/*
 * Implements the box rules behind CheckFormBoxes. A TChecker wraps the payee and payer records for
 * one call, turning money boxes into whole cents and text boxes into blank tests, and supplies the
 * shared state-or-local-line rule. Each CheckXXX function runs its form's rules in screen order
 * and returns the first failure, naming the field to focus and the message; CheckFormBoxes chooses
 * the function by form type. The 1099-R distribution codes come from a static list built on first
 * use.
 */
#include "storage/boxrules.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/textutils.h"

#include <algorithm>
#include <cmath>

namespace pn {

namespace {

namespace P = PayeeField;

// Amounts are compared in whole cents, so 0.1 + 0.2 against 0.30 is exact.
qint64 Cents(double amount) {
    // Rounding to two decimals before scaling makes the ×100 land within a hair of a whole number,
    // which llround then settles, e.g. 0.1 + 0.2 gives 30 cents, the same as Cents(0.30).
    return std::llround(RoundToDecimals(2, amount) * 100);
}

// Holds references to both records, so a checker must not outlive them; it lives only for the
// duration of one CheckFormBoxes call.
class TChecker {
public:
    TChecker(const TRecord& payee, const TRecord& payer) : FPayee(payee), FPayer(payer) {}

    qint64 Amount(const TFieldDef& field) const { return Cents(FPayee.money(field)); }
    bool Blank(const TFieldDef& field) const { return IsBlankText(FPayee.text(field)); }

    // The payer's state line as the screens show it: the state code, a blank, the state number.
    bool StateLineBlank(int line) const {
        const auto& name = line == 1 ? PayerField::StateName1 : PayerField::StateName2;
        const auto& id = line == 1 ? PayerField::StateID1 : PayerField::StateID2;
        // Code and number are joined as the screen shows them and tested as one text.
        return IsBlankText(FPayer.text(name) + QLatin1Char(' ') + FPayer.text(id));
    }
    bool LocalityBlank(int line) const {
        return IsBlankText(FPayer.text(line == 1 ? PayerField::Locality1 : PayerField::Locality2));
    }

    // A state or local line: tax withheld needs the payer's line and the income beside it;
    // income needs the payer's line.
    std::optional<TBoxRuleFailure> Line(const TFieldDef& withheld, const TFieldDef& income,
                                        bool payerLineBlank, const QString& withheldMessage,
                                        const QString& incomeMessage) const {
        // Withholding with a blank payer line or a zero income fails with the focus on the income
        // box, e.g. withheld 5.00 and income 0.00; this test runs first, so when both rules break
        // the withholding message wins.
        if (Amount(withheld) > 0 && (payerLineBlank || Amount(income) == 0))
            return TBoxRuleFailure{&income, withheldMessage};
        if (Amount(income) > 0 && payerLineBlank)
            return TBoxRuleFailure{nullptr, incomeMessage};
        return std::nullopt;
    }

private:
    const TRecord& FPayee;
    const TRecord& FPayer;
};

TBoxRuleFailure Fail(const TFieldDef& focus, const QString& message) {
    // Only failures built here have "~" turned into line breaks; Line passes its messages through
    // unchanged.
    return {&focus, TildesToLineBreaks(message)};
}

std::optional<TBoxRuleFailure> Check1099NEC(const TChecker& c) {
    const QString withheld =
        QStringLiteral("Boxes 6 and 7 must not be blank when there is data in box 5.");
    const QString income = QStringLiteral("Box 6 must not be blank when there is data in box 7.");
    if (auto f = c.Line(P::F1099NEC5_1, P::F1099NEC7_1, c.StateLineBlank(1), withheld, income))
        return f;
    return c.Line(P::F1099NEC5_2, P::F1099NEC7_2, c.StateLineBlank(2), withheld, income);
}

std::optional<TBoxRuleFailure> Check1099MISC(const TChecker& c) {
    const QString withheld =
        QStringLiteral("Boxes 16 and 17 must not be blank when there is data in box 15.");
    // The two lines word the box 16 rule differently.
    if (auto f = c.Line(P::F1099MISC15_1, P::F1099MISC17_1, c.StateLineBlank(1), withheld,
                        QStringLiteral("Box 16 must be completed when there is data in box 17.")))
        return f;
    return c.Line(P::F1099MISC15_2, P::F1099MISC17_2, c.StateLineBlank(2), withheld,
                  QStringLiteral("Box 16 must not be blank when there is data in box 17."));
}

std::optional<TBoxRuleFailure> Check1099INT(const TChecker& c) {
    // Box 6 and box 7 must be filled together: an amount without box 7 puts the focus on box 7,
    // and box 7 without a positive amount puts it on box 6, including when box 6 is negative.
    if (c.Amount(P::F1099INT6) > 0 && c.Blank(P::F1099INT7))
        return Fail(P::F1099INT7,
                    QStringLiteral("If you enter an amount in box 6, you must complete box 7"));
    if (!c.Blank(P::F1099INT7) && c.Amount(P::F1099INT6) <= 0)
        return Fail(P::F1099INT6,
                    QStringLiteral("If you complete box 7, you must enter an amount in box 6"));
    return std::nullopt;
}

std::optional<TBoxRuleFailure> Check1099DIV(const TChecker& c) {
    // Box 1a is read once because it bounds boxes 1b, 2e and 5.
    const qint64 box1a = c.Amount(P::F1099DIV1a);
    // Compared in cents: 1a 100.00 against 1b 100.01 is 10001 > 10000 and fails, while equal
    // values pass.
    if (c.Amount(P::F1099DIV1b) > box1a)
        return Fail(P::F1099DIV1b,
                    QStringLiteral("Value of Box 1b cannot be greater than the value of Box 1a"));
    // Box 2e is not part of the capital gain sum.
    if (c.Amount(P::F1099DIV2b) + c.Amount(P::F1099DIV2c) + c.Amount(P::F1099DIV2d) +
            c.Amount(P::F1099DIV2f) >
        c.Amount(P::F1099DIV2a))
        return Fail(
            P::F1099DIV2a,
            QStringLiteral(
                "Value of Box 2a must not be less than the sum Value of boxes 2b, 2c, 2d and 2f"));
    // Box 2e is bounded by box 1a, not by box 2a.
    if (c.Amount(P::F1099DIV2e) > box1a)
        return Fail(P::F1099DIV2e,
                    QStringLiteral("Value of box 2e cannot be greater than th value of box 1a"));
    if (c.Amount(P::F1099DIV5) > box1a)
        return Fail(P::F1099DIV5,
                    QStringLiteral("Value of Box 5 cannot be greater than the value of Box 1a"));
    // The same two-way pairing as boxes 6 and 7 of the 1099-INT.
    if (c.Amount(P::F1099DIV7) > 0 && c.Blank(P::F1099DIV8))
        return Fail(P::F1099DIV8,
                    QStringLiteral("If you enter an amount in box 7, you must complete box 8"));
    if (!c.Blank(P::F1099DIV8) && c.Amount(P::F1099DIV7) <= 0)
        return Fail(P::F1099DIV7,
                    QStringLiteral("If you complete box 8, you must enter an amount in box 7"));
    return std::nullopt;
}

std::optional<TBoxRuleFailure> Check1099R(const TChecker& c, const TRecord& payee) {
    // With box 2a ≤ box 1 and box 3 ≤ box 2a, box 3 can never exceed box 1 once both pass.
    if (c.Amount(P::F1099R2) > c.Amount(P::F1099R1))
        return Fail(P::F1099R2, QStringLiteral("Box 2a cannot be greater than box 1"));
    if (c.Amount(P::F1099R3) > c.Amount(P::F1099R2))
        return Fail(P::F1099R3, QStringLiteral("Box 3 cannot be greater than box 2a"));
    // The distribution code is required and validated only when box 1 holds a positive amount;
    // with box 1 at zero any box 7 text passes.
    if (c.Amount(P::F1099R1) > 0) {
        // Blank is tested before validity so an empty code gets the "missing" message.
        if (c.Blank(P::F1099R7))
            return Fail(P::F1099R7, QStringLiteral("Distribution code is missing."));
        if (!IsValidDistributionCode(payee.text(P::F1099R7)))
            return Fail(
                P::F1099R7,
                QStringLiteral(
                    "Distribution Code is invalid.~~Check the specific IRS instructions~regarding "
                    "the correct combinations~of Distribution Codes for box 7."));
    }
    const QString stateWithheld =
        QStringLiteral("Boxes 15 and 16 must not be blank when there is data in box 14.");
    const QString stateIncome =
        QStringLiteral("Box 15 must not be blank when there is data in box 16.");
    if (auto f =
            c.Line(P::F1099R14_1, P::F1099R16_1, c.StateLineBlank(1), stateWithheld, stateIncome))
        return f;
    if (auto f =
            c.Line(P::F1099R14_2, P::F1099R16_2, c.StateLineBlank(2), stateWithheld, stateIncome))
        return f;
    const QString localWithheld =
        QStringLiteral("Boxes 18 and 19 must not be blank when there is data in box 17.");
    const QString localIncome =
        QStringLiteral("Box 18 must not be blank when there is data in box 19.");
    // The local lines depend only on the payer's locality fields, not on the state fields.
    if (auto f =
            c.Line(P::F1099R17_1, P::F1099R19_1, c.LocalityBlank(1), localWithheld, localIncome))
        return f;
    return c.Line(P::F1099R17_2, P::F1099R19_2, c.LocalityBlank(2), localWithheld, localIncome);
}

// Every payee the 1099-S screen leaves needs a closing date in 2021, whatever else it holds.
std::optional<TBoxRuleFailure> Check1099S(const TRecord& payee) {
    // This rule ignores the payer record and every amount; it applies to each 1099-S payee.
    const QString date = payee.text(P::F1099S1);
    // The format is checked before the range, so an unparseable date gets its own message.
    if (!IsDateText(date))
        return Fail(P::F1099S1, QStringLiteral("Date of closing is invalid"));
    if (!IsDateBetween(date, QStringLiteral("01/01/2021"), QStringLiteral("12/31/2021")))
        return Fail(P::F1099S1,
                    QStringLiteral("Date of closing must be within calendar year 2021"));
    return std::nullopt;
}

std::optional<TBoxRuleFailure> Check1098(const TChecker& c, const TRecord& payee) {
    // With box 1 and box 6 both at zero none of the 1098 rules apply, so an empty payee passes.
    if (c.Amount(P::F1098_1) == 0 && c.Amount(P::F1098_6) == 0)
        return std::nullopt;
    if (!IsDateText(payee.text(P::F1098_3)))
        return Fail(P::F1098_3, QStringLiteral("Mortgage origination date is invalid"));
    // The seven lines of box 8; any one filled line satisfies the rule below.
    const TFieldDef* lines[] = {&P::F1098_8_1, &P::F1098_8_2, &P::F1098_8_3, &P::F1098_8_4,
                                &P::F1098_8_5, &P::F1098_8_6, &P::F1098_8_7};
    const bool box8Blank =
        std::all_of(std::begin(lines), std::end(lines), [&](auto* f) { return c.Blank(*f); });
    // A checked box 7 waives box 8; otherwise the focus goes to the first line of box 8.
    if (!payee.flag(P::F1098_7) && box8Blank)
        return Fail(
            P::F1098_8_1,
            QStringLiteral(
                "When box 7 is not checked; you must complete~atleast one line within box 8"));
    // Checked last, so any earlier 1098 failure is reported first.
    if (payee.whole(P::F1098_9) == 0)
        return Fail(P::F1098_9,
                    QStringLiteral("Number of properties securing the mortgage must not be zero"));
    return std::nullopt;
}

} // namespace

std::optional<TBoxRuleFailure> CheckFormBoxes(TFormType form, const TRecord& payee,
                                              const TRecord& payer) {
    // Built even for the 1099-S, whose rules read only the payee record.
    const TChecker c(payee, payer);
    switch (form) {
    case ft1098:
        return Check1098(c, payee);
    case ft1099DIV:
        return Check1099DIV(c);
    case ft1099INT:
        return Check1099INT(c);
    case ft1099MISC:
        return Check1099MISC(c);
    case ft1099NEC:
        return Check1099NEC(c);
    case ft1099R:
        return Check1099R(c, payee);
    case ft1099S:
        return Check1099S(payee);
    }
    // A form value matching no case reports no failure.
    return std::nullopt;
}

const QStringList& ValidDistributionCodes() {
    // The lambda runs once, on first call; C++ makes the initialisation of this local static
    // happen a single time even with concurrent callers.
    static const QStringList codes = [] {
        QStringList list =
            QStringLiteral("1 2 3 4 5 6 7 8 9 A B C D E F G H J K L M N P Q R S T U W")
                .split(QLatin1Char(' '));
        list += QStringLiteral(
                    "18 1B 1D 1K 1L 1M 1P 28 2B 2D 2K 2L 2M 2P 3D 48 4A 4B 4D 4G 4H 4K 4L 4M 4P "
                    "6W 7A 7B 7D 7K 7L 7M 81 82 84 8B 8J 8K A4 A7 B1 B2 B4 B7 B8 BG BL BM BP BU "
                    "CD D1 D2 D3 D4 D7 DC G4 GB GK H4 J8 JP K1 K2 K4 K7 K8 KG L1 L2 L4 L7 LB M1 "
                    "M2 M4 M7 MB P1 P2 P4 PB PJ UB W6")
                    .split(QLatin1Char(' '));
        return list;
    }();
    return codes;
}

bool IsValidDistributionCode(const QString& code) {
    return IndexOfTextIn(code, ValidDistributionCodes()) > 0;
}

} // namespace pn
