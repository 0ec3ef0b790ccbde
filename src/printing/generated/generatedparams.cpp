/*
 * Maps each report parameter of the generated forms and the 1096 to a record field and a value
 * rule. FormOf gives each form its report name and an ordered list of row tables. GeneratedParams
 * concatenates those lists once into one row vector per form, and ParamValue turns a single row
 * into text by its rule, reading the payer or payee record the row's level names. SetParams
 * applies only the rows of one level to a project, so payer and payee parameters can be set at
 * separate times from separate sources.
 */
#include "printing/generated/generatedparams.h"

#include "common/dates.h"
#include "common/idchecks.h"
#include "common/numbers.h"
#include "common/textutils.h"
#include "printing/formtexts.h"
#include "printing/generated/rvproject.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace pn {

namespace {

using enum TParamLevel;
using enum TValueRule;
namespace Pr = PayerField;
namespace Pe = PayeeField;

// ---- Rows shared by the payee forms ------------------------------------------------------------

constexpr TParamDef kPayerNames[] = {
    {"PayerName1", Payer, TwoLineFirst, &Pr::PayerName, &Pr::TradeName},
    {"PayerName2", Payer, TwoLineSecond, &Pr::PayerName, &Pr::TradeName},
};

// The PayerAddress and PayerNumber rows name no field: ParamValue reads Address1/Address2, and
// EmpIDNum/SocSecNum, of the payer record itself for those rules.
constexpr TParamDef kPayerBlock[] = {
    {"PayerAddress", Payer, PayerAddress},
    {"PayerCityStateZip", Payer, Upper, &Pr::CityStZip},
    {"PayerFIDN", Payer, PayerNumber},
};

// RecipientAddress2 carries the city, state and ZIP line; both address lines are uppercased, while
// the number row reads SSN_IDNum directly and masks it by the source's option.
constexpr TParamDef kRecipientBlock[] = {
    {"RecipientFIDN", Payee, PayeeNumber},
    {"RecipientName1", Payee, TwoLineFirst, &Pe::PayeeName, &Pe::CompName},
    {"RecipientName2", Payee, TwoLineSecond, &Pe::PayeeName, &Pe::CompName},
    {"RecipientAddress1", Payee, Upper, &Pe::Address1},
    {"RecipientAddress2", Payee, Upper, &Pe::CityStZip},
};

// ---- The forms' own rows -----------------------------------------------------------------------

constexpr TParamDef k1099NEC[] = {
    {"PayerTelephone", Payer, AsEntered, &Pr::PhoneNum},
    {"Box6a", Payer, StateLine, &Pr::StateName1, &Pr::StateID1},
    {"Box6b", Payer, StateLine, &Pr::StateName2, &Pr::StateID2},
    {"Corrected", Payee, Mark, &Pe::Corrected1099NEC},
    {"AcctNum", Payee, AsEntered, &Pe::AcctNum1099NEC},
    {"Box1", Payee, Amount, &Pe::F1099NEC1},
    {"Box2", Payee, Mark, &Pe::F1099NEC2},
    {"Box4", Payee, Amount, &Pe::F1099NEC4},
    {"Box5a", Payee, Amount, &Pe::F1099NEC5_1},
    {"Box5b", Payee, Amount, &Pe::F1099NEC5_2},
    {"Box7a", Payee, Amount, &Pe::F1099NEC7_1},
    {"Box7b", Payee, Amount, &Pe::F1099NEC7_2},
    {"SecTINnot", Payee, Mark, &Pe::SecTINnot1099NEC},
};

// The 1099-MISC state rows join each state's name and ID into one StateLine value, whereas the
// 1099-INT and 1099-DIV below give name and ID separate parameters, as entered.
constexpr TParamDef k1099MISC[] = {
    {"PayerTelephone", Payer, AsEntered, &Pr::PhoneNum},
    {"Box16a", Payer, StateLine, &Pr::StateName1, &Pr::StateID1},
    {"Box16b", Payer, StateLine, &Pr::StateName2, &Pr::StateID2},
    {"Corrected", Payee, Mark, &Pe::Corrected1099MISC},
    {"AcctNum", Payee, AsEntered, &Pe::AcctNum1099MISC},
    {"Box1", Payee, Amount, &Pe::F1099MISC1},
    {"Box2", Payee, Amount, &Pe::F1099MISC2},
    {"Box3", Payee, Amount, &Pe::F1099MISC3},
    {"Box4", Payee, Amount, &Pe::F1099MISC4},
    {"Box5", Payee, Amount, &Pe::F1099MISC5},
    {"Box6", Payee, Amount, &Pe::F1099MISC6},
    {"Box7", Payee, Mark, &Pe::F1099MISC7},
    {"Box8", Payee, Amount, &Pe::F1099MISC8},
    {"Box9", Payee, Amount, &Pe::F1099MISC9},
    {"Box10", Payee, Amount, &Pe::F1099MISC10},
    {"Box11", Payee, Amount, &Pe::F1099MISC11},
    {"Box12", Payee, Amount, &Pe::F1099MISC12},
    {"Box13", Payee, Amount, &Pe::F1099MISC13},
    {"Box14", Payee, Amount, &Pe::F1099MISC14},
    {"Box15a", Payee, Amount, &Pe::F1099MISC15_1},
    {"Box15b", Payee, Amount, &Pe::F1099MISC15_2},
    {"Box17a", Payee, Amount, &Pe::F1099MISC17_1},
    {"Box17b", Payee, Amount, &Pe::F1099MISC17_2},
    {"FATCA", Payee, Mark, &Pe::FATCA1099MISC},
    {"SecTINnot", Payee, Mark, &Pe::SecTINnot1099MISC},
};

// Box7 and Box14 are text, uppercased and as entered, not amounts; this form's own rows come
// before the shared tables in FormOf, which changes only the order they are set in.
constexpr TParamDef k1099INT[] = {
    {"PayerRTN", Payer, AsEntered, &Pr::RTN},
    {"PayerTelephone", Payer, AsEntered, &Pr::PhoneNum},
    {"Box15_1", Payer, AsEntered, &Pr::StateName1},
    {"Box15_2", Payer, AsEntered, &Pr::StateName2},
    {"Box16_1", Payer, AsEntered, &Pr::StateID1},
    {"Box16_2", Payer, AsEntered, &Pr::StateID2},
    {"Corrected", Payee, Mark, &Pe::Corrected1099INT},
    {"AcctNum", Payee, AsEntered, &Pe::AcctNum1099INT},
    {"Box1", Payee, Amount, &Pe::F1099INT1},
    {"Box2", Payee, Amount, &Pe::F1099INT2},
    {"Box3", Payee, Amount, &Pe::F1099INT3},
    {"Box4", Payee, Amount, &Pe::F1099INT4},
    {"Box5", Payee, Amount, &Pe::F1099INT5},
    {"Box6", Payee, Amount, &Pe::F1099INT6},
    {"Box7", Payee, Upper, &Pe::F1099INT7},
    {"Box8", Payee, Amount, &Pe::F1099INT8},
    {"Box9", Payee, Amount, &Pe::F1099INT9},
    {"Box10", Payee, Amount, &Pe::F1099INT10},
    {"Box11", Payee, Amount, &Pe::F1099INT11},
    {"Box12", Payee, Amount, &Pe::F1099INT12},
    {"Box13", Payee, Amount, &Pe::F1099INT13},
    {"Box14", Payee, AsEntered, &Pe::F1099INT14},
    {"Box17_1", Payee, Amount, &Pe::F1099INT17_1},
    {"Box17_2", Payee, Amount, &Pe::F1099INT17_2},
    {"FATCA", Payee, Mark, &Pe::FATCA1099INT},
    {"SecTINnot", Payee, Mark, &Pe::SecTINnot1099INT},
};

// Box8 is uppercased text rather than an amount; the state names and IDs go to boxes 13 and 14 as
// separate parameters.
constexpr TParamDef k1099DIV[] = {
    {"PayerTelephone", Payer, AsEntered, &Pr::PhoneNum},
    {"Box13_1", Payer, AsEntered, &Pr::StateName1},
    {"Box13_2", Payer, AsEntered, &Pr::StateName2},
    {"Box14_1", Payer, AsEntered, &Pr::StateID1},
    {"Box14_2", Payer, AsEntered, &Pr::StateID2},
    {"Corrected", Payee, Mark, &Pe::Corrected1099DIV},
    {"AcctNum", Payee, AsEntered, &Pe::AcctNum1099DIV},
    {"Box1a", Payee, Amount, &Pe::F1099DIV1a},
    {"Box1b", Payee, Amount, &Pe::F1099DIV1b},
    {"Box2a", Payee, Amount, &Pe::F1099DIV2a},
    {"Box2b", Payee, Amount, &Pe::F1099DIV2b},
    {"Box2c", Payee, Amount, &Pe::F1099DIV2c},
    {"Box2d", Payee, Amount, &Pe::F1099DIV2d},
    {"Box2e", Payee, Amount, &Pe::F1099DIV2e},
    {"Box2f", Payee, Amount, &Pe::F1099DIV2f},
    {"Box3", Payee, Amount, &Pe::F1099DIV3},
    {"Box4", Payee, Amount, &Pe::F1099DIV4},
    {"Box5", Payee, Amount, &Pe::F1099DIV5},
    {"Box6", Payee, Amount, &Pe::F1099DIV6},
    {"Box7", Payee, Amount, &Pe::F1099DIV7},
    {"Box8", Payee, Upper, &Pe::F1099DIV8},
    {"Box9", Payee, Amount, &Pe::F1099DIV9},
    {"Box10", Payee, Amount, &Pe::F1099DIV10},
    {"Box11", Payee, Amount, &Pe::F1099DIV11},
    {"Box12", Payee, Amount, &Pe::F1099DIV12},
    {"Box15_1", Payee, Amount, &Pe::F1099DIV15_1},
    {"Box15_2", Payee, Amount, &Pe::F1099DIV15_2},
    {"FATCA", Payee, Mark, &Pe::FATCA1099DIV},
    {"SecTINnot", Payee, Mark, &Pe::SecTINnot1099DIV},
};

// The payer's localities go to box 18 under names of their own: "Box16a" and "Box16b" are the
// state distributions of each payee, which would otherwise replace them before any page is drawn.
constexpr TParamDef k1099R[] = {
    {"PayerPhoneNum", Payer, AsEntered, &Pr::PhoneNum},
    {"Box13a", Payer, StateLine, &Pr::StateName1, &Pr::StateID1},
    {"Box13b", Payer, StateLine, &Pr::StateName2, &Pr::StateID2},
    {"Box18a", Payer, Upper, &Pr::Locality1},
    {"Box18b", Payer, Upper, &Pr::Locality2},
    {"Corrected", Payee, Mark, &Pe::Corrected1099R},
    {"AcctNum", Payee, AsEntered, &Pe::AcctNum1099R},
    {"Box1", Payee, Amount, &Pe::F1099R1},
    {"Box2", Payee, Amount, &Pe::F1099R2},
    {"Box3", Payee, Amount, &Pe::F1099R3},
    {"Box4", Payee, Amount, &Pe::F1099R4},
    {"Box5", Payee, Amount, &Pe::F1099R5},
    {"Box6", Payee, Amount, &Pe::F1099R6},
    {"Box2b1", Payee, Mark, &Pe::F1099R2b1},
    {"Box2b2", Payee, Mark, &Pe::F1099R2b2},
    {"Box7", Payee, AsEntered, &Pe::F1099R7},
    {"Box7a", Payee, Mark, &Pe::F1099R7a},
    {"Box8", Payee, Amount, &Pe::F1099R8},
    {"Box8a", Payee, WholeAbove0, &Pe::F1099R8a},
    {"Box9a", Payee, WholeAbove0, &Pe::F1099R9a},
    {"Box9b", Payee, Amount, &Pe::F1099R9b},
    {"Box10", Payee, Amount, &Pe::F1099R10},
    {"Box11", Payee, NotBlank, &Pe::F1099R11},
    {"FATCA", Payee, Mark, &Pe::FATCA1099R},
    {"Box14a", Payee, Amount, &Pe::F1099R14_1},
    {"Box14b", Payee, Amount, &Pe::F1099R14_2},
    {"Box16a", Payee, Amount, &Pe::F1099R16_1},
    {"Box16b", Payee, Amount, &Pe::F1099R16_2},
    {"DOP", Payee, DateText, &Pe::F1099RDOP},
    {"Box17a", Payee, Amount, &Pe::F1099R17_1},
    {"Box17b", Payee, Amount, &Pe::F1099R17_2},
    {"Box19a", Payee, Amount, &Pe::F1099R19_1},
    {"Box19b", Payee, Amount, &Pe::F1099R19_2},
};

// The 1099-S prints the payer's name alone, whatever the trade name.
constexpr TParamDef k1099S[] = {
    {"PayerName1", Payer, Upper, &Pr::PayerName},
    {"PayerTelephone", Payer, AsEntered, &Pr::PhoneNum},
    {"Corrected", Payee, Mark, &Pe::Corrected1099S},
    {"AcctNum", Payee, AsEntered, &Pe::AcctNum1099S},
    {"Box1", Payee, AsEntered, &Pe::F1099S1},
    {"Box2", Payee, Amount, &Pe::F1099S2},
    {"Box3_1", Payee, AsEntered, &Pe::F1099S3_1},
    {"Box3_2", Payee, AsEntered, &Pe::F1099S3_2},
    {"Box3_3", Payee, AsEntered, &Pe::F1099S3_3},
    {"Box4", Payee, Mark, &Pe::F1099S4},
    {"Box5", Payee, Mark, &Pe::F1099S5},
    {"Box6", Payee, Amount, &Pe::F1099S6},
};

// On the 1098 the lender (the payer record) stands in the recipient's place and the borrower
// (the payee record) in the payer's; the names follow the form.
constexpr TParamDef k1098[] = {
    {"RecipientName1", Payer, TwoLineFirst, &Pr::PayerName, &Pr::TradeName},
    {"RecipientName2", Payer, TwoLineSecond, &Pr::PayerName, &Pr::TradeName},
    {"RecipientAddress", Payer, PayerAddress},
    {"RecipientCityStateZip", Payer, Upper, &Pr::CityStZip},
    {"RecipientTelephone", Payer, AsEntered, &Pr::PhoneNum},
    {"RecipientID", Payer, PayerNumber},
    {"Corrected", Payee, Mark, &Pe::Corrected1098},
    {"PayerID", Payee, PayeeNumber},
    {"PayerName1", Payee, TwoLineFirst, &Pe::PayeeName, &Pe::CompName},
    {"PayerName2", Payee, TwoLineSecond, &Pe::PayeeName, &Pe::CompName},
    {"PayerAddress1", Payee, Upper, &Pe::Address1},
    {"PayerAddress2", Payee, Upper, &Pe::CityStZip},
    {"AcctNum", Payee, AsEntered, &Pe::AcctNum1098},
    {"Box1", Payee, Amount, &Pe::F1098_1},
    {"Box2", Payee, Amount, &Pe::F1098_2},
    {"Box3", Payee, NotBlank, &Pe::F1098_3},
    {"Box4", Payee, Amount, &Pe::F1098_4},
    {"Box5", Payee, Amount, &Pe::F1098_5},
    {"Box6", Payee, Amount, &Pe::F1098_6},
    {"Box7", Payee, Mark, &Pe::F1098_7},
    {"Box8_1", Payee, Upper, &Pe::F1098_8_1},
    {"Box8_2", Payee, Upper, &Pe::F1098_8_2},
    {"Box8_3", Payee, Upper, &Pe::F1098_8_3},
    {"Box8_4", Payee, Upper, &Pe::F1098_8_4},
    {"Box8_5", Payee, Upper, &Pe::F1098_8_5},
    {"Box8_6", Payee, Upper, &Pe::F1098_8_6},
    {"Box8_7", Payee, Upper, &Pe::F1098_8_7},
    {"Box9", Payee, Whole, &Pe::F1098_9},
    {"Box10", Payee, AsEntered, &Pe::F1098_10},
    {"Box11", Payee, DateText, &Pe::F1098_11},
};

// The filer's address uses the two-line rules on Address1 and Address2, the phone, fax and EIN
// rows print blank unless valid, and the count, totals and CB marks take no field because they
// come from the source rather than a record.
constexpr TParamDef k1096[] = {
    {"FilerName1", Payer, TwoLineFirst, &Pr::PayerName, &Pr::TradeName},
    {"FilerName2", Payer, TwoLineSecond, &Pr::PayerName, &Pr::TradeName},
    {"FilerAddress1", Payer, TwoLineFirst, &Pr::Address1, &Pr::Address2},
    {"FilerAddress2", Payer, TwoLineSecond, &Pr::Address1, &Pr::Address2},
    {"FilerCityStateZip", Payer, Upper, &Pr::CityStZip},
    {"ContactPerson", Payer, Upper, &Pr::Contact},
    {"Email", Payer, AsEntered, &Pr::Email},
    {"TelNum", Payer, ValidPhone, &Pr::PhoneNum},
    {"FaxNum", Payer, ValidPhone, &Pr::FaxNum},
    {"EIN", Payer, ValidEIN, &Pr::EmpIDNum},
    {"SSN", Payer, FilerSSN},
    {"TotalForms", Payer, FormCount},
    {"FITW", Payer, WithheldTotal},
    {"Total", Payer, AmountTotal},
    {"CB1098", Payer, FormTypeMark, nullptr, nullptr, ft1098},
    {"CB1099DIV", Payer, FormTypeMark, nullptr, nullptr, ft1099DIV},
    {"CB1099INT", Payer, FormTypeMark, nullptr, nullptr, ft1099INT},
    {"CB1099MISC", Payer, FormTypeMark, nullptr, nullptr, ft1099MISC},
    {"CB1099NEC", Payer, FormTypeMark, nullptr, nullptr, ft1099NEC},
    {"CB1099R", Payer, FormTypeMark, nullptr, nullptr, ft1099R},
    {"CB1099S", Payer, FormTypeMark, nullptr, nullptr, ft1099S},
};

// A form's report and the tables whose rows make its parameters, in the order they are set.
struct TGeneratedForm {
    // The report's name, handed out as-is by GeneratedReportName.
    const char* Report;
    // Tables in the order GeneratedParams concatenates them, which is also the order their rows
    // are set in.
    std::initializer_list<std::span<const TParamDef>> Tables;
};

// Forms are found by position, so the entries must follow the numbering of TFormType: 1098 at
// index 0, then DIV, INT, MISC, NEC, R and S.
const TGeneratedForm& FormOf(TFormType form) {
    static const TGeneratedForm forms[kFormTypeCount] = {
        {"Form1098", {k1098}},
        {"Form1099DIV", {kPayerNames, kPayerBlock, kRecipientBlock, k1099DIV}},
        {"Form1099INT", {k1099INT, kPayerNames, kPayerBlock, kRecipientBlock}},
        {"Form1099MISC", {kPayerNames, kPayerBlock, kRecipientBlock, k1099MISC}},
        {"Form1099NEC", {kPayerNames, kPayerBlock, kRecipientBlock, k1099NEC}},
        {"Form1099R", {kPayerNames, kPayerBlock, kRecipientBlock, k1099R}},
        {"Form1099S", {k1099S, kPayerBlock, kRecipientBlock}},
    };
    // The form must be one of the kFormTypeCount values; there is no range check.
    return forms[int(form)];
}

// A missing record or a row without a field both give an empty string, which every rule below then
// treats as a blank box.
QString Text(const TRecord* record, const TFieldDef* field) {
    return record && field ? record->text(*field) : QString();
}

// Amounts that IsPositiveAmount rejects, such as zero, leave the box empty; others get
// FormatAmount's two-decimal text.
QString AmountText(double value) {
    return IsPositiveAmount(value) ? FormatAmount(value, 2) : QString();
}

// The payer's SSN where the EIN is not valid: masked (empty when not a valid SSN) with the mask
// option, else as entered.
QString PayerSSN(const TRecord* payer, bool mask) {
    // Which SSN text comes back under the mask is decided entirely by MaskSSN.
    const QString ssn = Text(payer, &Pr::SocSecNum);
    return mask ? MaskSSN(ssn) : ssn;
}

} // namespace

QString GeneratedReportName(TFormType form) {
    return QLatin1String(FormOf(form).Report);
}

QString Form1096ReportName() {
    return QStringLiteral("Form1096");
}

std::span<const TParamDef> GeneratedParams(TFormType form) {
    // Built on first use; C++ makes this static initialisation happen once even with concurrent
    // callers. For the 1099-NEC the vector holds 2 payer-name rows, 3 payer-block rows, 5
    // recipient rows and its own 13, 23 in all.
    static const std::array<std::vector<TParamDef>, kFormTypeCount> rows = [] {
        std::array<std::vector<TParamDef>, kFormTypeCount> all;
        for (int f = 0; f < kFormTypeCount; ++f)
            for (std::span<const TParamDef> table : FormOf(TFormType(f)).Tables)
                all[std::size_t(f)].insert(all[std::size_t(f)].end(), table.begin(), table.end());
        return all;
    }();
    // The span points into the static vector, so it stays valid for the rest of the program.
    return rows[std::size_t(form)];
}

// The 1096 has a single table, so its rows are returned without building a vector.
std::span<const TParamDef> Form1096Params() {
    return k1096;
}

QString ParamValue(const TParamDef& param, const TParamSource& source) {
    // A Payer-level row reads source.Payer and every other level reads source.Payee; a null one
    // makes field-based rules yield an empty string.
    const TRecord* record = param.Level == Payer ? source.Payer : source.Payee;
    const QString text = Text(record, param.Field);
    switch (param.Rule) {
    case AsEntered:
        return text;
    case Upper:
        return UpperAscii(text);
    case Amount:
        // Amount reads the money value, not the text, so the format is FormatAmount's whatever was
        // typed.
        return record && param.Field ? AmountText(record->money(*param.Field)) : QString();
    case Mark:
        return record && param.Field && record->flag(*param.Field) ? QStringLiteral("X")
                                                                   : QString();
    case Whole:
    // Whole prints every value, even 0 or a missing record's 0; WholeAbove0 prints only values
    // above zero, so 0 and -3 give an empty box.
    case WholeAbove0: {
        const int value = record && param.Field ? record->whole(*param.Field) : 0;
        return param.Rule == Whole || value > 0 ? QString::number(value) : QString();
    }
    case NotBlank:
        return IsBlankText(text) ? QString() : text;
    case DateText:
        return IsDateText(text) ? text : QString();
    case TwoLineFirst:
        // The two name lines pair up: "Jo Roe" with company "Roe LLC" gives "JO ROE" then "ROE
        // LLC"; with a blank company the first line is empty and the second is "JO ROE".
        return IsBlankText(Text(record, param.Field2)) ? QString() : UpperAscii(text);
    case TwoLineSecond: {
        const QString second = Text(record, param.Field2);
        return UpperAscii(IsBlankText(second) ? text : second);
    }
    case PayerAddress:
        // Ignores the row's fields and reads Address1 and Address2 of whichever record the level
        // picked, which is how the 1098 puts the lender's address in the recipient box.
        return UpperAscii(
            PayerAddressLine(Text(record, &Pr::Address1), Text(record, &Pr::Address2)));
    case StateLine:
        // The first field is the state name and Field2 the ID; StateLineText joins them.
        return StateLineText(text, Text(record, param.Field2));
    case PayerNumber: {
        // A valid EIN prints as entered even with the mask option on; only the SSN fallback is
        // masked.
        const QString ein = Text(record, &Pr::EmpIDNum);
        return IsValidEIN(ein) ? ein : PayerSSN(record, source.MaskSSN);
    }
    case PayeeNumber: {
        const QString number = Text(record, &Pe::SSN_IDNum);
        // Masking applies only to a valid SSN with the option on; an invalid or EIN-shaped number
        // prints as entered either way.
        return source.MaskSSN && IsValidSSN(number) ? MaskSSN(number) : number;
    }
    case ValidPhone:
        return IsValidPhone(text) ? text : QString();
    case ValidEIN:
        return IsValidEIN(text) ? text : QString();
    case FilerSSN:
        // Blank whenever the EIN is valid, so beside the ValidEIN row the 1096 shows at most one
        // of EIN and SSN.
        return IsValidEIN(Text(record, &Pr::EmpIDNum)) ? QString()
                                                       : PayerSSN(record, source.MaskSSN);
    case FormCount:
        // Printed even when the count is 0.
        return QString::number(source.FormCount);
    case WithheldTotal:
        // Rounded to cents before the test, so 0.004 leaves the box empty while 0.01 prints.
        return RoundToDecimals(2, source.WithheldTotal) != 0 ? FormatAmount(source.WithheldTotal, 2)
                                                             : QString();
    case AmountTotal:
        // Unlike the withheld total, this prints even when it is zero.
        return FormatAmount(source.AmountTotal, 2);
    case FormTypeMark:
        // The row's Code holds the form it stands for, so of the seven CB rows only the one
        // matching source.FormType is marked "X".
        return int(source.FormType) == param.Code ? QStringLiteral("X") : QString();
    }
    // Reached only for a rule the switch does not handle, which then prints as an empty box.
    return QString();
}

void SetParams(TRvProject& project, std::span<const TParamDef> params, TParamLevel level,
               const TParamSource& source) {
    // Rows of other levels are skipped; each matching row sets the parameter named in its row, so
    // a name repeated within one level would take the later row's value.
    for (const TParamDef& param : params)
        if (param.Level == level)
            project.SetParam(param.Name, ParamValue(param, source));
}

} // namespace pn
