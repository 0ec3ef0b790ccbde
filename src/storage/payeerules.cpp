/*
 * Keeps the payee screen's checks and derived fields, and tells which form a payee field belongs
 * to. kFormBlocks ties each form to a byte range of the payee record and to its own fields that
 * lie outside that range. FormOfPayeeField searches the table, and HasFormData uses it once to
 * sort the payee layout's fields by form. After that, HasFormData tests each of that form's fields
 * with HoldsValue.
 */
#include "storage/payeerules.h"

#include "common/idchecks.h"
#include "common/numbers.h"
#include "common/textutils.h"

#include <array>
#include <vector>

namespace pn {

namespace {

namespace P = PayeeField;

// Each form's block of boxes (byte offsets, both ends included) and the per-form fields that lie
// before the blocks: account number, CORRECTED, 2nd TIN not. and FATCA.
struct TFormBlock {
    TFormType Form;
    int First;
    int Last;
    // This has four slots, and the forms with fewer own fields leave null pointers at the end,
    // which FormOfPayeeField skips.
    std::array<const TFieldDef*, 4> Own;
};

// The blocks run in form-type order and follow one another from 440 up to 1527, the last byte of
// the 1528-byte payee record.
constexpr TFormBlock kFormBlocks[] = {
    {ft1098, 440, 727, {&P::AcctNum1098, &P::Corrected1098}},
    {ft1099DIV,
     728,
     895,
     {&P::AcctNum1099DIV, &P::Corrected1099DIV, &P::SecTINnot1099DIV, &P::FATCA1099DIV}},
    {ft1099INT,
     896,
     1047,
     {&P::AcctNum1099INT, &P::Corrected1099INT, &P::SecTINnot1099INT, &P::FATCA1099INT}},
    {ft1099MISC,
     1048,
     1191,
     {&P::AcctNum1099MISC, &P::Corrected1099MISC, &P::SecTINnot1099MISC, &P::FATCA1099MISC}},
    {ft1099NEC, 1192, 1247, {&P::AcctNum1099NEC, &P::Corrected1099NEC, &P::SecTINnot1099NEC}},
    {ft1099R, 1248, 1415, {&P::AcctNum1099R, &P::Corrected1099R, &P::FATCA1099R}},
    {ft1099S, 1416, 1527, {&P::AcctNum1099S, &P::Corrected1099S}},
};

// A text of blanks and slashes only: an empty field or a date field left as "  /  /    ".
bool IsEmptyEntry(const QString& text) {
    // Blanks, control characters and slashes are ignored; any other character, such as a digit,
    // makes the entry non-empty.
    for (QChar c : text)
        if (c != QLatin1Char('/') && c.unicode() > 32)
            return false;
    return true;
}

bool HoldsValue(const TRecord& payee, const TFieldDef& field) {
    switch (field.Kind) {
    case TFieldKind::Text:
        return !IsEmptyEntry(payee.text(field));
    case TFieldKind::Money:
        // The amount is rounded to cents first, so a stored 0.004 counts as no value.
        return RoundToDecimals(2, payee.money(field)) != 0;
    case TFieldKind::Flag:
        return payee.flag(field);
    case TFieldKind::Int32:
        return payee.whole(field) != 0;
    }
    return false;
}

} // namespace

const QStringList& StateCodes() {
    // The codes are in alphabetical order and are split on single blanks, so the string must not
    // hold doubled blanks.
    static const QStringList codes =
        QStringLiteral("AK AL AR AZ CA CO CT DC DE FL GA GU HI IA ID IL IN KS KY LA MA MD ME MI MN "
                       "MO MS MT NC ND NE NH NJ NM NV NY OH OK OR PA PR RI SC SD TN TX UT VA VI VT "
                       "WA WI WV WY")
            .split(QLatin1Char(' '));
    return codes;
}

QList<TBoxRuleFailure> PayeeRuleFailures(const TRecord& payee) {
    QList<TBoxRuleFailure> failures;
    auto fail = [&failures](const TFieldDef& field, const char* message) {
        failures.append({&field, QLatin1String(message)});
    };
    auto blank = [&payee](const TFieldDef& field) { return IsBlankText(payee.text(field)); };
    if (payee.flag(P::Individual)) {
        if (blank(P::LastName))
            fail(P::LastName, "Payee's Last name is missing");
        if (blank(P::FirstName))
            fail(P::FirstName, "Payee's First name is missing");
    } else if (blank(P::PayeeName)) {
        fail(P::PayeeName, "Payee's name is missing");
    }
    if (blank(P::Address1))
        fail(P::Address1, "Payee address is missing");
    if (blank(P::City))
        fail(P::City, "Payee's city name is missing");
    // A result of 0 from IndexOfTextIn is taken as not found.
    if (IndexOfTextIn(payee.text(P::State), StateCodes()) == 0)
        fail(P::State, "Payee's State code is missing");
    if (!IsValidZip(payee.text(P::ZipCode)))
        fail(P::ZipCode, "Payee's Zip Code is not valid");
    const QString id = payee.text(P::SSN_IDNum);
    // The number passes if it has either the SSN form or the EIN form.
    if (!IsValidSSN(id) && !IsValidEIN(id))
        fail(P::SSN_IDNum, "Payee's Federal ID number is not valid");
    return failures;
}

std::optional<TBoxRuleFailure> CheckPayeeFields(const TRecord& payee) {
    QList<TBoxRuleFailure> failures = PayeeRuleFailures(payee);
    if (failures.isEmpty())
        return std::nullopt;
    // takeFirst returns the failure found first in check order.
    return failures.takeFirst();
}

void DerivePayeeFields(TRecord& payee) {
    // Only an individual's name is rebuilt; a business keeps the PayeeName it was given.
    if (payee.flag(P::Individual))
        payee.setText(P::PayeeName,
                      payee.text(P::FirstName) + QLatin1Char(' ') + payee.text(P::LastName));
    // "Reno", "NV" and "89501" become "Reno NV 89501", and setText cuts the result to CityStZip's
    // capacity.
    payee.setText(P::CityStZip, payee.text(P::City) + QLatin1Char(' ') + payee.text(P::State) +
                                    QLatin1Char(' ') + payee.text(P::ZipCode));
}

std::optional<TFormType> FormOfPayeeField(const TFieldDef& field) {
    // A block's byte range is tested before its own fields, and the first block that matches wins.
    for (const TFormBlock& block : kFormBlocks) {
        if (field.Offset >= block.First && field.Offset <= block.Last)
            return block.Form;
        for (const TFieldDef* own : block.Own)
            if (own && own->Offset == field.Offset)
                return block.Form;
    }
    return std::nullopt;
}

bool HasFormData(const TRecord& payee, TFormType form) {
    // Built once, on the first call; fields that no form owns are left out of every list.
    static const auto fieldsByForm = [] {
        std::array<std::vector<const TFieldDef*>, kFormTypeCount> lists;
        for (const TFieldDef* field : PayeeLayout().Fields())
            if (const auto owner = FormOfPayeeField(*field))
                lists[std::size_t(*owner)].push_back(field);
        return lists;
    }();
    // The form is used as an index, so it must lie between 0 and kFormTypeCount - 1.
    for (const TFieldDef* field : fieldsByForm[std::size_t(form)])
        if (HoldsValue(payee, *field))
            return true;
    return false;
}

} // namespace pn
