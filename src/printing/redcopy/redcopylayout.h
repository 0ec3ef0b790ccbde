#pragma once

#include "printing/printrun.h"
#include "storage/records.h"

#include <QDate>
#include <span>
#include <vector>

namespace pn {

class TReportPrinter;

// The red-copy layouts: the values of one form printed into the boxes of the official
// pre-printed sheets, without any artwork. A layout is a table of items read by one routine
// (PrintRedCopyItems), in table order; nothing else of a form is code.
//
// Positions are inches from the sheet's top-left corner, Y the text's baseline. An item's Y is
// added to the top of its slot (the slot base plus the vertical alignment offset), its X to the
// horizontal alignment offset. Every form begins in "Courier New" 12.
namespace redcopy {

// Where an item's value comes from.
enum class TSource : std::uint8_t {
    None,          // no value (marks whose condition says it all)
    Payee,         // a field of the payee record
    Payer,         // a field of the payer record
    PayerTIN,      // the payer's EmpIDNum when it is a valid EIN, else its SocSecNum
    PayerAddress,  // Address1, one blank, cut to 31; then Address2; the whole cut to 41
    StateLine1,    // StateName1, one blank, cut to 3; then StateID1; the whole cut to 15
    StateLine2,    // the same with StateName2 and StateID2
    FormCount,     // the 1096: the number of forms
    WithheldTotal, // the 1096: the federal income tax withheld
    AmountTotal,   // the 1096: the total amount reported
    RunDate,       // the day the print job started, "mm/dd/yyyy"
};

struct TValue {
    TSource Kind = TSource::None;
    const TFieldDef* Field = nullptr; // Payee and Payer
};

// When an item is printed. The test reads the item's own value unless the condition names
// another (On).
enum class TTest : std::uint8_t {
    Always,     // also when the text is empty (nothing shows)
    Positive,   // a number above 0; a value that is not a number counts as above
    Flag,       // the flag is set
    NotBlank,   // the text is not blank
    Blank,      // the text is blank
    DateText,   // the text is a valid mm/dd/yyyy date
    ValidPhone, // the text is a telephone number 999-999-9999
    ValidEIN,   // the text is a valid EIN
    NotEIN,     // the text is not a valid EIN
    FormCode,   // the run's form type code is Code
};

struct TCondition {
    TTest Test = TTest::Always;
    TValue On{};  // Kind None: the item's own value
    int Code = 0; // FormCode
};

// How the value becomes text.
enum class TRule : std::uint8_t {
    AsEntered, // the text as stored
    Upper,     // ASCII letters a to z in capitals
    Amount,    // "0.00": two decimals, no thousands separator, "." as decimal point
    Whole,     // a whole number in plain digits
    Mark,      // the letter "X"
};

enum class TAlign : std::uint8_t { Left, Centre, Right };

// The font before the item is printed.
enum class TFontBefore : std::uint8_t {
    Keep,      // the current font
    Fit,       // size FitFontSize(text of FitOf, or the item's own text, FitWidth)
    SavedFit,  // the font saved first, then as Fit; restored after the item
    Twelve,    // size 12
    Signature, // "Coronet" 22
};

// The font after the item is printed.
enum class TFontAfter : std::uint8_t {
    Keep,    // as it is
    Twelve,  // size 12 ("then 12")
    Courier, // "Courier New" 12
    Restore, // the font saved by SavedFit
};

struct TStyle {
    TAlign Align = TAlign::Left;
    TFontBefore Before = TFontBefore::Keep;
    double FitWidth = 0.0; // inches
    TValue FitOf{};        // Kind None: the item's own text
    TFontAfter After = TFontAfter::Keep;
};

// Y of an item that prints on the payer block's next line: 0.17 in below the block's line
// printed last (an item skipped by its condition takes no line).
inline constexpr double kNextLine = -1000.0;
inline constexpr double kPayerLineSpacing = 0.17;

struct TItem {
    const char* Name; // what the item is ("box 1", "payer name"), for tests and review
    TValue What;
    TCondition When;
    double X = 0.0;
    double Y = 0.0; // or kNextLine
    TRule Rule = TRule::AsEntered;
    TStyle Style{};
};

// One form's sheet: its items and where its slots begin.
struct TLayout {
    std::span<const TItem> Items;
    std::vector<double> SlotBases; // inches from the sheet's top; one entry per form on a sheet
};

// The layout of a payee form, and of the 1096 (one form per page, slot base 0).
const TLayout& FormLayout(TFormType form);
const TLayout& Form1096Layout();

// What the items read: the run's payer, form type and the 1096's figures, the payee of the form
// (none on the 1096) and the day the print job started.
struct TValues {
    const TPrintRunState& Run;
    const TRecord* Payee = nullptr;
    QDate RunDate;
};

// Prints the items in table order with their Y added to `top` and their X to `left`, beginning
// with "Courier New" 12.
void PrintItems(TReportPrinter& printer, std::span<const TItem> items, const TValues& values,
                double top, double left);

} // namespace redcopy
} // namespace pn
