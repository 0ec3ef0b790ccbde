#pragma once

#include "storage/records.h"

#include <QString>
#include <cstdint>
#include <span>

// The named parameters of the program-generated forms: for each report of TaxForms.RAV a table of
// rows (parameter name, level, value rule, record fields) that one routine reads. A payer-level
// row is set once per run, a payee-level row for every payee, each one every time, so a value
// never carries over from one payee's page to the next.
namespace pn {

class TRvProject;

enum class TParamLevel : std::uint8_t {
    Payer, // once per run (the 1096: its one page)
    Payee, // for every payee
};

// How a row makes its value; "empty" clears the parameter. Payer-level rows read the payer
// record, payee-level rows the payee record.
enum class TValueRule : std::uint8_t {
    AsEntered,     // Field as stored
    Upper,         // Field with ASCII a to z in capitals
    Amount,        // Field ",0.00" when it rounds to more than 0 cents, else empty
    Mark,          // "X" when the flag Field is set, else empty
    Whole,         // Field in plain digits, also 0
    WholeAbove0,   // Field in plain digits when above 0, else empty
    NotBlank,      // Field when it is not blank, else empty
    DateText,      // Field when it is a valid date, else empty
    TwoLineFirst,  // first line of a two-line text: empty when Field2 is blank, else Upper Field
    TwoLineSecond, // second line: Upper Field when Field2 is blank, else Upper Field2
    PayerAddress,  // the payer address line: Address1, one blank (cut to 31), Address2; cut to
                   // 41; Upper
    StateLine,     // Field (the state), one blank (cut to 3), Field2 (its number); cut to 15
    PayerNumber,   // the payer's EIN when valid; else the SSN, masked with the mask option
    PayeeNumber,   // the payee's number, masked with the mask option when it is a valid SSN
    ValidPhone,    // Field when it is a valid telephone number, else empty
    ValidEIN,      // Field when it is a valid EIN, else empty
    FilerSSN,      // 1096: when EmpIDNum is no valid EIN, SocSecNum (masked with the option)
    FormCount,     // 1096: the number of forms, plain digits
    WithheldTotal, // 1096: the withheld total ",0.00" when it rounds to other than 0, else empty
    AmountTotal,   // 1096: the amount total ",0.00", also 0.00
    FormTypeMark,  // 1096: "X" when the run's form type is Code, else empty
};

struct TParamDef {
    const char* Name;
    TParamLevel Level;
    TValueRule Rule;
    const TFieldDef* Field = nullptr;
    const TFieldDef* Field2 = nullptr;
    int Code = 0; // FormTypeMark: the form type code
};

// What the rules read.
struct TParamSource {
    const TRecord* Payer = nullptr;
    const TRecord* Payee = nullptr;
    bool MaskSSN = false;
    TFormType FormType = ft1099NEC;
    int FormCount = 0;
    double WithheldTotal = 0.0;
    double AmountTotal = 0.0;
};

// "Form1098", "Form1099DIV", ... "Form1099S"; "Form1096".
QString GeneratedReportName(TFormType form);
QString Form1096ReportName();
// The rows of a payee form's report and of the 1096's report.
std::span<const TParamDef> GeneratedParams(TFormType form);
std::span<const TParamDef> Form1096Params();

// The value a row gives for the source.
QString ParamValue(const TParamDef& param, const TParamSource& source);
// Sets every row of that level on the project, with an empty value where the rule gives none.
void SetParams(TRvProject& project, std::span<const TParamDef> params, TParamLevel level,
               const TParamSource& source);

} // namespace pn
