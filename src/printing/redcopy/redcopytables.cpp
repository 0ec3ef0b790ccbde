// The red-copy layouts of the eight forms, one table each, in printing order. X and Y are inches
// before the slot base and the alignment offsets; kNextLine is the payer block's next line.
#include "printing/redcopy/redcopylayout.h"

namespace pn::redcopy {

namespace {

namespace pe = PayeeField;
namespace pr = PayerField;

// Keeps the field's address rather than a copy. The field definition must therefore stay alive for
// as long as these static tables are used.
constexpr TValue Payee(const TFieldDef& field) {
    return {TSource::Payee, &field};
}
// Same as Payee, but for a field of the run's payer record.
constexpr TValue Payer(const TFieldDef& field) {
    return {TSource::Payer, &field};
}
// Derived values with no field: PrintItems builds their text. Only 1099-NEC, 1099-MISC and 1099-R
// use kStateLine1 and kStateLine2. 1099-INT and 1099-DIV instead print StateName and StateID as
// two separate items at their own X.
constexpr TValue kPayerTIN{TSource::PayerTIN};
constexpr TValue kPayerAddress{TSource::PayerAddress};
constexpr TValue kStateLine1{TSource::StateLine1};
constexpr TValue kStateLine2{TSource::StateLine2};
// Has Kind None and a null field. As FitOf it means "fit the item's own text". As What it appears
// only in the 1096's form type marks, where the FormCode condition alone decides whether the "X"
// is printed.
constexpr TValue kNone{};

// Conditions.
constexpr TCondition kAlways{};
// Used for most money boxes, so an amount of 0 leaves its box empty. Some boxes use kAlways and
// are printed whatever their value, for example 1099-R box 1, 1099-S box 2, 1099-INT box 17 and
// 1096 box 5.
constexpr TCondition kPositive{TTest::Positive};
// Used with kMark on every check box (corrected, FATCA, second TIN notice and the like), so an "X"
// appears only when the payee's flag is set.
constexpr TCondition kFlag{TTest::Flag};
constexpr TCondition kNotBlank{TTest::NotBlank};
// Only 1099-R box 13 and 1098 box 11 use it, so text that is not a valid mm/dd/yyyy date leaves
// the box empty.
constexpr TCondition kDateText{TTest::DateText};
// Used only on the 1096's telephone and fax. The payee forms print the payer telephone with
// kAlways, however it is written.
constexpr TCondition kValidPhone{TTest::ValidPhone};
// 1096 box 1 only: the EmpIDNum is printed only when it is a valid EIN.
constexpr TCondition kValidEIN{TTest::ValidEIN};
// Tests the payer's EmpIDNum, while the item it guards prints SocSecNum. On the 1096, box 1
// (kValidEIN) and box 2 (kNoEIN) test the same text with opposite tests, so exactly one of the two
// numbers is printed.
constexpr TCondition kNoEIN{TTest::NotEIN, Payer(pr::EmpIDNum)};
// Together with kTwoNameLines this splits on whether CompName is blank, and exactly one branch
// holds. On the 1099-NEC a blank CompName puts PayeeName alone at 1.83. Otherwise PayeeName goes
// up to 1.67 and CompName sits below it at 1.83.
constexpr TCondition kOneNameLine{TTest::Blank, Payee(pe::CompName)};
constexpr TCondition kTwoNameLines{TTest::NotBlank, Payee(pe::CompName)};
// Gates the 1096's signature, title and date together on the payer's SignerPresent flag, so all
// three print or none does.
constexpr TCondition kSigner{TTest::Flag, Payer(pr::SignerPresent)};
constexpr TCondition FormCode(TFormType form) {
    // Stores the form type's number in Code and tests the run's form type rather than the item's
    // value. Each of the seven 1096 marks has its own position, and only the mark matching the run
    // passes.
    return {TTest::FormCode, {}, int(form)};
}

// Text rules.
constexpr TRule kAsEntered = TRule::AsEntered;
constexpr TRule kUpper = TRule::Upper;
// Gives money boxes their "0.00" text, for example 1234.5 becomes "1234.50".
constexpr TRule kAmount = TRule::Amount;
// Used for the 1099-R percentage and box 9a, 1098 box 9 and the 1096 form count, so none of these
// shows decimals.
constexpr TRule kWhole = TRule::Whole;
// Prints "X" whatever the value, so the condition alone decides whether a box is marked.
constexpr TRule kMark = TRule::Mark;

// Fonts and alignment.
constexpr TStyle kPlain{};
// Fit w (of another text's length when `of` is given), the size kept afterwards.
constexpr TStyle Fit(double width, TValue of = kNone) {
    // The fitted size stays in force afterwards. On the 1099-NEC the payer name is fitted to 3.2
    // in and the trade name (kThen12) prints at that size before the font returns to 12. This
    // keeps the two name lines the same size.
    return {TAlign::Left, TFontBefore::Fit, width, of, TFontAfter::Keep};
}
// Fit w, then 12.
constexpr TStyle FitThen12(double width, TValue of = kNone) {
    // Used where the item's own size must not carry on, for example recipient names, state ID
    // lines and 1096 contact and e-mail. Each is fitted to its own width and the next item starts
    // at 12.
    return {TAlign::Left, TFontBefore::Fit, width, of, TFontAfter::Twelve};
}
// The size in force (a name line above set it), then 12.
constexpr TStyle kThen12{TAlign::Left, TFontBefore::Keep, 0.0, kNone, TFontAfter::Twelve};
// Back to 12 before the item.
constexpr TStyle kTwelve{TAlign::Left, TFontBefore::Twelve};
// Fit w with the font saved before and restored after.
constexpr TStyle SavedFit(double width) {
    // Only 1099-R box 13 (width 0.75) uses it. The font in force before the date is restored
    // afterwards, so the items after it keep their size even if that was not 12.
    return {TAlign::Left, TFontBefore::SavedFit, width, kNone, TFontAfter::Restore};
}
// Used by the 1099-R box 2b marks and its box 7 code, which are centred on their X rather than
// starting at it.
constexpr TStyle kCentred{TAlign::Centre};
constexpr TStyle kRight{TAlign::Right};
// The signature changes the typeface as well as the size, so the items after it need Courier New
// restored rather than just size 12. The title after it is then fitted to 1.3 in from that Courier
// New font.
constexpr TStyle kSignature{TAlign::Left, TFontBefore::Signature, 0.0, kNone, TFontAfter::Courier};

// ---- 1099-NEC -------------------------------------------------------------------------------

const TItem k1099NEC[] = {
    {"corrected mark", Payee(pe::Corrected1099NEC), kFlag, 3.13, 0.0, kMark},
    {"payer name", Payer(pr::PayerName), kAlways, 0.6, 0.5, kUpper, Fit(3.2)},
    {"trade name", Payer(pr::TradeName), kNotBlank, 0.6, kNextLine, kUpper, kThen12},
    {"payer address line", kPayerAddress, kAlways, 0.6, kNextLine, kUpper},
    {"payer city line", Payer(pr::CityStZip), kAlways, 0.6, kNextLine, kUpper},
    {"payer TIN", kPayerTIN, kAlways, 0.6, 1.33, kAsEntered},
    {"recipient TIN", Payee(pe::SSN_IDNum), kAlways, 2.3, 1.33, kAsEntered},
    {"box 1", Payee(pe::F1099NEC1), kPositive, 4.0, 1.33, kAmount},
    {"recipient name", Payee(pe::PayeeName), kOneNameLine, 0.6, 1.83, kUpper, FitThen12(3.2)},
    {"recipient name, upper line", Payee(pe::PayeeName), kTwoNameLines, 0.6, 1.67, kUpper,
     Fit(3.2)},
    {"recipient name, second line", Payee(pe::CompName), kTwoNameLines, 0.6, 1.83, kUpper, kThen12},
    {"box 2 mark", Payee(pe::F1099NEC2), kFlag, 6.4, 1.6, kMark},
    {"street address", Payee(pe::Address1), kAlways, 0.6, 2.17, kUpper},
    {"box 4", Payee(pe::F1099NEC4), kPositive, 4.0, 2.33, kAmount},
    {"city, state, ZIP", Payee(pe::CityStZip), kAlways, 0.6, 2.5, kUpper},
    {"box 5, first line", Payee(pe::F1099NEC5_1), kPositive, 4.0, 2.67, kAmount},
    {"box 6, first line", kStateLine1, kAlways, 5.05, 2.67, kAsEntered, FitThen12(1.5)},
    {"box 7, first line", Payee(pe::F1099NEC7_1), kPositive, 6.85, 2.67, kAmount},
    {"account number", Payee(pe::AcctNum1099NEC), kAlways, 0.6, 2.83, kAsEntered},
    {"2nd TIN not. mark", Payee(pe::SecTINnot1099NEC), kFlag, 3.45, 2.83, kMark},
    {"box 5, second line", Payee(pe::F1099NEC5_2), kPositive, 4.0, 2.83, kAmount},
    {"box 6, second line", kStateLine2, kAlways, 5.05, 2.83, kAsEntered, FitThen12(1.5)},
    {"box 7, second line", Payee(pe::F1099NEC7_2), kPositive, 6.85, 2.83, kAmount},
};

// ---- 1099-MISC ------------------------------------------------------------------------------

const TItem k1099MISC[] = {
    {"corrected mark", Payee(pe::Corrected1099MISC), kFlag, 3.15, 0.0, kMark},
    {"payer name", Payer(pr::PayerName), kAlways, 0.6, 0.5, kUpper, Fit(3.2)},
    {"trade name", Payer(pr::TradeName), kNotBlank, 0.6, kNextLine, kUpper, kThen12},
    {"payer address line", kPayerAddress, kAlways, 0.6, kNextLine, kUpper},
    {"payer city line", Payer(pr::CityStZip), kAlways, 0.6, kNextLine, kUpper},
    {"payer telephone", Payer(pr::PhoneNum), kAlways, 0.6, kNextLine, kAsEntered},
    {"box 1", Payee(pe::F1099MISC1), kPositive, 4.05, 0.5, kAmount},
    {"box 2", Payee(pe::F1099MISC2), kPositive, 4.05, 1.0, kAmount},
    {"box 3", Payee(pe::F1099MISC3), kPositive, 4.05, 1.33, kAmount},
    {"box 4", Payee(pe::F1099MISC4), kPositive, 5.45, 1.33, kAmount},
    {"payer TIN", kPayerTIN, kAlways, 0.6, 2.0, kAsEntered},
    {"recipient TIN", Payee(pe::SSN_IDNum), kAlways, 2.3, 2.0, kAsEntered},
    {"box 5", Payee(pe::F1099MISC5), kPositive, 4.05, 2.0, kAmount},
    {"box 6", Payee(pe::F1099MISC6), kPositive, 5.45, 2.0, kAmount},
    {"recipient name", Payee(pe::PayeeName), kOneNameLine, 0.6, 2.5, kUpper, FitThen12(3.2)},
    {"recipient name, upper line", Payee(pe::PayeeName), kTwoNameLines, 0.6, 2.33, kUpper,
     Fit(3.2)},
    {"recipient name, second line", Payee(pe::CompName), kTwoNameLines, 0.6, 2.5, kUpper, kThen12},
    {"box 7 mark", Payee(pe::F1099MISC7), kFlag, 5.0, 2.5, kMark},
    {"box 8", Payee(pe::F1099MISC8), kPositive, 5.45, 2.5, kAmount},
    {"street address", Payee(pe::Address1), kAlways, 0.6, 3.0, kUpper},
    {"box 9", Payee(pe::F1099MISC9), kPositive, 4.05, 3.0, kAmount},
    {"box 10", Payee(pe::F1099MISC10), kPositive, 5.45, 3.0, kAmount},
    {"city, state, ZIP", Payee(pe::CityStZip), kAlways, 0.6, 3.5, kUpper},
    {"box 11", Payee(pe::F1099MISC11), kPositive, 4.05, 3.5, kAmount},
    {"box 12", Payee(pe::F1099MISC12), kPositive, 5.45, 3.5, kAmount},
    {"account number", Payee(pe::AcctNum1099MISC), kAlways, 0.6, 4.0, kAsEntered},
    {"FATCA mark", Payee(pe::FATCA1099MISC), kFlag, 2.88, 3.96, kMark},
    {"2nd TIN not. mark", Payee(pe::SecTINnot1099MISC), kFlag, 3.48, 3.96, kMark},
    {"box 13", Payee(pe::F1099MISC13), kPositive, 4.05, 4.0, kAmount},
    {"box 14", Payee(pe::F1099MISC14), kPositive, 5.45, 4.0, kAmount},
    {"box 15, first line", Payee(pe::F1099MISC15_1), kPositive, 4.05, 4.33, kAmount},
    {"box 16, first line", kStateLine1, kAlways, 5.45, 4.33, kAsEntered, FitThen12(1.15)},
    {"box 17, first line", Payee(pe::F1099MISC17_1), kPositive, 6.85, 4.33, kAmount},
    {"box 15, second line", Payee(pe::F1099MISC15_2), kPositive, 4.05, 4.5, kAmount},
    {"box 16, second line", kStateLine2, kAlways, 5.45, 4.5, kAsEntered, FitThen12(1.15)},
    {"box 17, second line", Payee(pe::F1099MISC17_2), kPositive, 6.85, 4.5, kAmount},
};

// ---- 1099-INT -------------------------------------------------------------------------------

const TItem k1099INT[] = {
    {"corrected mark", Payee(pe::Corrected1099INT), kFlag, 3.15, -0.03, kMark},
    {"payer name", Payer(pr::PayerName), kAlways, 0.6, 0.5, kUpper, FitThen12(3.2)},
    {"payer's RTN", Payer(pr::RTN), kAlways, 4.1, 0.5, kAsEntered},
    {"trade name", Payer(pr::TradeName), kNotBlank, 0.6, kNextLine, kUpper, FitThen12(3.2)},
    {"payer address line", kPayerAddress, kAlways, 0.6, kNextLine, kUpper},
    {"payer city line", Payer(pr::CityStZip), kAlways, 0.6, kNextLine, kUpper},
    {"payer telephone", Payer(pr::PhoneNum), kAlways, 0.6, kNextLine, kAsEntered},
    {"box 1", Payee(pe::F1099INT1), kPositive, 4.1, 1.0, kAmount},
    {"box 2", Payee(pe::F1099INT2), kPositive, 4.1, 1.5, kAmount},
    {"payer TIN", kPayerTIN, kAlways, 0.6, 2.0, kAsEntered},
    {"recipient TIN", Payee(pe::SSN_IDNum), kAlways, 2.3, 2.0, kAsEntered},
    {"box 3", Payee(pe::F1099INT3), kPositive, 4.1, 2.0, kAmount},
    {"recipient name", Payee(pe::PayeeName), kOneNameLine, 0.6, 2.5, kUpper, FitThen12(3.2)},
    {"recipient name, upper line", Payee(pe::PayeeName), kTwoNameLines, 0.6, 2.33, kUpper,
     Fit(3.2)},
    {"recipient name, second line", Payee(pe::CompName), kTwoNameLines, 0.6, 2.5, kUpper, kThen12},
    {"box 4", Payee(pe::F1099INT4), kPositive, 4.1, 2.33, kAmount},
    {"box 5", Payee(pe::F1099INT5), kPositive, 5.5, 2.33, kAmount},
    {"street address", Payee(pe::Address1), kAlways, 0.6, 3.0, kUpper},
    {"box 6", Payee(pe::F1099INT6), kPositive, 4.1, 2.67, kAmount},
    {"box 7", Payee(pe::F1099INT7), kAlways, 5.5, 2.67, kUpper},
    {"city, state, ZIP", Payee(pe::CityStZip), kAlways, 0.6, 3.5, kUpper},
    {"box 8", Payee(pe::F1099INT8), kPositive, 4.1, 3.17, kAmount},
    {"box 9", Payee(pe::F1099INT9), kPositive, 5.5, 3.17, kAmount},
    {"box 10", Payee(pe::F1099INT10), kPositive, 4.1, 3.67, kAmount},
    {"box 11", Payee(pe::F1099INT11), kPositive, 5.5, 3.67, kAmount},
    {"FATCA mark", Payee(pe::FATCA1099INT), kFlag, 3.48, 3.98, kMark},
    {"box 12", Payee(pe::F1099INT12), kPositive, 4.1, 4.0, kAmount},
    {"box 13", Payee(pe::F1099INT13), kPositive, 5.5, 4.0, kAmount},
    {"2nd TIN not. mark", Payee(pe::SecTINnot1099INT), kFlag, 3.48, 4.34, kMark},
    {"box 15, first line", Payer(pr::StateName1), kAlways, 5.4, 4.33, kAsEntered},
    {"box 16, first line", Payer(pr::StateID1), kAlways, 5.75, 4.33, kAsEntered, FitThen12(0.9)},
    {"box 17, first line", Payee(pe::F1099INT17_1), kAlways, 6.85, 4.33, kAmount},
    {"account number", Payee(pe::AcctNum1099INT), kAlways, 0.6, 4.5, kAsEntered},
    {"box 14", Payee(pe::F1099INT14), kAlways, 4.1, 4.5, kAsEntered, FitThen12(1.1)},
    {"box 15, second line", Payer(pr::StateName2), kAlways, 5.4, 4.5, kAsEntered},
    {"box 16, second line", Payer(pr::StateID2), kAlways, 5.75, 4.5, kAsEntered, FitThen12(0.9)},
    {"box 17, second line", Payee(pe::F1099INT17_2), kAlways, 6.85, 4.5, kAmount},
};

// ---- 1099-DIV -------------------------------------------------------------------------------

const TItem k1099DIV[] = {
    {"corrected mark", Payee(pe::Corrected1099DIV), kFlag, 3.13, -0.02, kMark},
    {"payer name", Payer(pr::PayerName), kAlways, 0.6, 0.5, kUpper, Fit(3.2)},
    {"trade name", Payer(pr::TradeName), kNotBlank, 0.6, kNextLine, kUpper, kThen12},
    {"payer address line", kPayerAddress, kAlways, 0.6, kNextLine, kUpper},
    {"payer city line", Payer(pr::CityStZip), kAlways, 0.6, kNextLine, kUpper},
    {"payer telephone", Payer(pr::PhoneNum), kAlways, 0.6, kNextLine, kAsEntered},
    {"box 1a", Payee(pe::F1099DIV1a), kPositive, 4.1, 0.47, kAmount},
    {"box 1b", Payee(pe::F1099DIV1b), kPositive, 4.1, 1.0, kAmount},
    {"box 2a", Payee(pe::F1099DIV2a), kPositive, 4.1, 1.33, kAmount},
    {"box 2b", Payee(pe::F1099DIV2b), kPositive, 5.5, 1.33, kAmount},
    {"box 2c", Payee(pe::F1099DIV2c), kPositive, 4.1, 1.67, kAmount},
    {"box 2d", Payee(pe::F1099DIV2d), kPositive, 5.5, 1.67, kAmount},
    {"payer TIN", kPayerTIN, kAlways, 0.6, 2.0, kAsEntered},
    {"recipient TIN", Payee(pe::SSN_IDNum), kAlways, 2.3, 2.0, kAsEntered},
    {"box 2e", Payee(pe::F1099DIV2e), kPositive, 4.1, 2.0, kAmount},
    {"box 2f", Payee(pe::F1099DIV2f), kPositive, 5.5, 2.0, kAmount},
    {"recipient name", Payee(pe::PayeeName), kOneNameLine, 0.6, 2.5, kUpper, FitThen12(3.2)},
    {"recipient name, upper line", Payee(pe::PayeeName), kTwoNameLines, 0.6, 2.33, kUpper,
     Fit(3.2)},
    {"recipient name, second line", Payee(pe::CompName), kTwoNameLines, 0.6, 2.5, kUpper, kThen12},
    {"box 3", Payee(pe::F1099DIV3), kPositive, 4.1, 2.33, kAmount},
    {"box 4", Payee(pe::F1099DIV4), kPositive, 5.5, 2.33, kAmount},
    {"street address", Payee(pe::Address1), kAlways, 0.6, 3.0, kUpper},
    {"box 5", Payee(pe::F1099DIV5), kPositive, 4.1, 2.67, kAmount},
    {"box 6", Payee(pe::F1099DIV6), kPositive, 5.5, 2.67, kAmount},
    {"box 7", Payee(pe::F1099DIV7), kPositive, 4.1, 3.17, kAmount},
    {"box 8", Payee(pe::F1099DIV8), kAlways, 5.4, 3.17, kUpper},
    {"city, state, ZIP", Payee(pe::CityStZip), kAlways, 0.6, 3.5, kUpper},
    {"box 9", Payee(pe::F1099DIV9), kPositive, 4.1, 3.5, kAmount},
    {"box 10", Payee(pe::F1099DIV10), kPositive, 5.5, 3.5, kAmount},
    {"FATCA mark", Payee(pe::FATCA1099DIV), kFlag, 3.48, 3.97, kMark},
    {"box 11", Payee(pe::F1099DIV11), kPositive, 4.1, 4.0, kAmount},
    {"box 12", Payee(pe::F1099DIV12), kPositive, 5.5, 4.0, kAmount},
    {"2nd TIN not. mark", Payee(pe::SecTINnot1099DIV), kFlag, 3.48, 4.33, kMark},
    {"state, first line", Payer(pr::StateName1), kAlways, 4.1, 4.33, kAsEntered},
    {"state number, first line", Payer(pr::StateID1), kAlways, 4.4, 4.33, kAsEntered,
     FitThen12(0.8)},
    {"state tax withheld, first line", Payee(pe::F1099DIV15_1), kPositive, 5.5, 4.33, kAmount},
    {"account number", Payee(pe::AcctNum1099DIV), kAlways, 0.6, 4.5, kAsEntered},
    {"state, second line", Payer(pr::StateName2), kAlways, 4.1, 4.5, kAsEntered},
    {"state number, second line", Payer(pr::StateID2), kAlways, 4.4, 4.5, kAsEntered,
     FitThen12(0.8)},
    {"state tax withheld, second line", Payee(pe::F1099DIV15_2), kPositive, 5.5, 4.5, kAmount},
};

// ---- 1099-R ---------------------------------------------------------------------------------

const TItem k1099R[] = {
    {"corrected mark", Payee(pe::Corrected1099R), kFlag, 3.17, 0.0, kMark},
    {"payer name", Payer(pr::PayerName), kAlways, 0.6, 0.5, kUpper, Fit(3.2)},
    {"trade name", Payer(pr::TradeName), kNotBlank, 0.6, kNextLine, kUpper},
    // The names are done: the rest of the block is at 12 points.
    {"payer address line", kPayerAddress, kAlways, 0.6, kNextLine, kUpper, kTwelve},
    {"payer city line", Payer(pr::CityStZip), kAlways, 0.6, kNextLine, kUpper},
    {"payer telephone", Payer(pr::PhoneNum), kAlways, 0.6, kNextLine, kAsEntered},
    {"box 1", Payee(pe::F1099R1), kAlways, 4.0, 0.5, kAmount},
    {"box 2a", Payee(pe::F1099R2), kPositive, 4.0, 1.0, kAmount},
    {"box 2b, taxable amount not determined", Payee(pe::F1099R2b1), kFlag, 5.02, 1.29, kMark,
     kCentred},
    {"box 2b, total distribution", Payee(pe::F1099R2b2), kFlag, 6.22, 1.29, kMark, kCentred},
    {"payer TIN", kPayerTIN, kAlways, 0.6, 2.02, kAsEntered},
    {"recipient TIN", Payee(pe::SSN_IDNum), kAlways, 2.3, 2.02, kAsEntered},
    {"box 3", Payee(pe::F1099R3), kPositive, 4.0, 2.02, kAmount},
    {"box 4", Payee(pe::F1099R4), kPositive, 5.4, 2.02, kAmount},
    {"recipient name", Payee(pe::PayeeName), kOneNameLine, 0.65, 2.69, kUpper, FitThen12(3.2)},
    {"recipient name, upper line", Payee(pe::PayeeName), kTwoNameLines, 0.6, 2.52, kUpper,
     Fit(3.2)},
    {"recipient name, second line", Payee(pe::CompName), kTwoNameLines, 0.65, 2.69, kUpper,
     kThen12},
    {"box 5", Payee(pe::F1099R5), kPositive, 4.0, 2.69, kAmount},
    {"box 6", Payee(pe::F1099R6), kPositive, 5.4, 2.69, kAmount},
    {"street address", Payee(pe::Address1), kAlways, 0.6, 3.19, kUpper},
    {"box 7, distribution code", Payee(pe::F1099R7), kAlways, 4.4, 3.19, kAsEntered, kCentred},
    {"box 7, IRA/SEP/SIMPLE", Payee(pe::F1099R7a), kFlag, 5.0, 3.17, kMark},
    {"box 8", Payee(pe::F1099R8), kPositive, 5.4, 3.17, kAmount},
    {"box 8, percentage", Payee(pe::F1099R8a), kPositive, 6.2, 3.17, kWhole},
    {"city, state, ZIP", Payee(pe::CityStZip), kAlways, 0.6, 3.52, kUpper},
    {"box 9a", Payee(pe::F1099R9a), kPositive, 4.8, 3.52, kWhole},
    {"box 9b", Payee(pe::F1099R9b), kPositive, 5.4, 3.52, kAmount},
    {"box 10", Payee(pe::F1099R10), kPositive, 0.6, 4.02, kAmount},
    {"box 11", Payee(pe::F1099R11), kNotBlank, 2.3, 4.02, kAsEntered},
    {"FATCA mark", Payee(pe::FATCA1099R), kFlag, 3.42, 4.0, kMark},
    {"box 14, first line", Payee(pe::F1099R14_1), kPositive, 4.0, 3.86, kAmount},
    {"box 15, first line", kStateLine1, kAlways, 5.4, 3.86, kAsEntered, FitThen12(1.15)},
    {"box 16, first line", Payee(pe::F1099R16_1), kPositive, 6.8, 3.86, kAmount},
    {"box 14, second line", Payee(pe::F1099R14_2), kPositive, 4.0, 4.03, kAmount},
    {"box 15, second line", kStateLine2, kAlways, 5.4, 4.03, kAsEntered, FitThen12(1.15)},
    {"box 16, second line", Payee(pe::F1099R16_2), kPositive, 6.8, 4.03, kAmount},
    {"box 17, first line", Payee(pe::F1099R17_1), kPositive, 4.0, 4.36, kAmount},
    {"box 18, first line", Payer(pr::Locality1), kAlways, 5.4, 4.36, kAsEntered},
    {"box 19, first line", Payee(pe::F1099R19_1), kPositive, 6.8, 4.36, kAmount},
    {"account number", Payee(pe::AcctNum1099R), kAlways, 0.6, 4.53, kAsEntered},
    {"box 13, date of payment", Payee(pe::F1099RDOP), kDateText, 3.05, 4.53, kAsEntered,
     SavedFit(0.75)},
    {"box 17, second line", Payee(pe::F1099R17_2), kPositive, 4.0, 4.53, kAmount},
    {"box 18, second line", Payer(pr::Locality2), kAlways, 5.4, 4.53, kAsEntered},
    {"box 19, second line", Payee(pe::F1099R19_2), kPositive, 6.8, 4.53, kAmount},
};

// ---- 1099-S ---------------------------------------------------------------------------------

const TItem k1099S[] = {
    {"corrected mark", Payee(pe::Corrected1099S), kFlag, 3.17, 0.0, kMark},
    {"payer name", Payer(pr::PayerName), kAlways, 0.6, 0.5, kUpper, FitThen12(3.2)},
    {"payer address line", kPayerAddress, kAlways, 0.6, kNextLine, kUpper},
    {"payer city line", Payer(pr::CityStZip), kAlways, 0.6, kNextLine, kUpper},
    {"payer telephone", Payer(pr::PhoneNum), kAlways, 0.6, kNextLine, kAsEntered},
    {"box 1, date of closing", Payee(pe::F1099S1), kAlways, 4.1, 0.5, kAsEntered},
    {"box 2, gross proceeds", Payee(pe::F1099S2), kAlways, 4.1, 1.0, kAmount},
    {"payer TIN", kPayerTIN, kAlways, 0.6, 1.33, kAsEntered},
    {"recipient TIN", Payee(pe::SSN_IDNum), kAlways, 2.3, 1.33, kAsEntered},
    {"box 3, line 1", Payee(pe::F1099S3_1), kAlways, 4.1, 1.33, kUpper},
    {"box 3, line 2", Payee(pe::F1099S3_2), kAlways, 4.1, 1.5, kUpper},
    {"box 3, line 3", Payee(pe::F1099S3_3), kAlways, 4.1, 1.67, kUpper},
    {"transferor's name", Payee(pe::PayeeName), kOneNameLine, 0.6, 1.83, kUpper, FitThen12(3.2)},
    {"transferor's name, upper line", Payee(pe::PayeeName), kTwoNameLines, 0.6, 1.67, kUpper,
     Fit(3.2)},
    {"transferor's name, second line", Payee(pe::CompName), kTwoNameLines, 0.6, 1.83, kUpper,
     FitThen12(3.2)},
    {"box 4", Payee(pe::F1099S4), kFlag, 6.48, 1.95, kMark},
    {"street address", Payee(pe::Address1), kAlways, 0.6, 2.17, kUpper},
    {"box 5", Payee(pe::F1099S5), kFlag, 6.48, 2.4, kMark},
    {"city, state, ZIP", Payee(pe::CityStZip), kAlways, 0.6, 2.5, kUpper},
    {"account number", Payee(pe::AcctNum1099S), kAlways, 0.6, 2.83, kAsEntered},
    {"box 6", Payee(pe::F1099S6), kPositive, 4.1, 2.83, kAmount},
};

// ---- 1098 (the payer record is the lender, the payee record the borrower) -------------------

const TItem k1098[] = {
    {"corrected mark", Payee(pe::Corrected1098), kFlag, 3.13, 0.0, kMark},
    {"lender name", Payer(pr::PayerName), kAlways, 0.6, 0.5, kUpper, Fit(3.2)},
    {"lender trade name", Payer(pr::TradeName), kNotBlank, 0.6, kNextLine, kUpper},
    {"lender address line", kPayerAddress, kAlways, 0.6, kNextLine, kUpper, Fit(3.2)},
    {"lender city line", Payer(pr::CityStZip), kAlways, 0.6, kNextLine, kUpper},
    {"lender telephone", Payer(pr::PhoneNum), kAlways, 0.6, kNextLine, kAsEntered},
    {"lender's TIN", kPayerTIN, kAlways, 0.6, 2.0, kAsEntered},
    {"borrower's TIN", Payee(pe::SSN_IDNum), kAlways, 2.3, 2.0, kAsEntered},
    {"borrower's name", Payee(pe::PayeeName), kOneNameLine, 0.6, 2.5, kUpper, FitThen12(3.2)},
    {"borrower's name, upper line", Payee(pe::PayeeName), kTwoNameLines, 0.6, 2.33, kUpper,
     Fit(3.2)},
    {"borrower's name, second line", Payee(pe::CompName), kTwoNameLines, 0.6, 2.5, kUpper, kThen12},
    {"street address", Payee(pe::Address1), kAlways, 0.6, 3.0, kAsEntered},
    {"city, state, ZIP", Payee(pe::CityStZip), kAlways, 0.6, 3.5, kAsEntered},
    {"box 1", Payee(pe::F1098_1), kPositive, 4.1, 1.33, kAmount},
    {"box 2", Payee(pe::F1098_2), kPositive, 4.1, 1.75, kAmount},
    {"box 3", Payee(pe::F1098_3), kNotBlank, 5.4, 1.75, kAsEntered},
    {"box 4", Payee(pe::F1098_4), kPositive, 4.1, 2.17, kAmount},
    {"box 5", Payee(pe::F1098_5), kPositive, 5.4, 2.17, kAmount},
    {"box 6", Payee(pe::F1098_6), kPositive, 4.1, 2.5, kAmount},
    {"box 7", Payee(pe::F1098_7), kFlag, 4.02, 2.68, kMark},
    {"box 8, line 1", Payee(pe::F1098_8_1), kAlways, 4.0, 3.5, kUpper},
    {"box 8, line 2", Payee(pe::F1098_8_2), kAlways, 4.0, 3.67, kUpper},
    {"box 8, line 3", Payee(pe::F1098_8_3), kAlways, 4.0, 3.83, kUpper},
    {"box 8, line 4", Payee(pe::F1098_8_4), kAlways, 4.0, 4.0, kUpper},
    {"box 8, line 5", Payee(pe::F1098_8_5), kAlways, 4.0, 4.17, kUpper},
    {"box 8, line 6", Payee(pe::F1098_8_6), kAlways, 4.0, 4.33, kUpper},
    {"box 8, line 7", Payee(pe::F1098_8_7), kAlways, 4.0, 4.5, kUpper},
    {"box 9", Payee(pe::F1098_9), kAlways, 0.6, 4.0, kWhole},
    {"box 10", Payee(pe::F1098_10), kAlways, 2.3, 3.83, kAsEntered, FitThen12(1.5)},
    {"account number", Payee(pe::AcctNum1098), kAlways, 0.6, 4.5, kAsEntered},
    {"box 11", Payee(pe::F1098_11), kDateText, 6.7, 4.5, kAsEntered},
};

// ---- 1096 (one form per page) ---------------------------------------------------------------

const TItem k1096[] = {
    {"filer's name", Payer(pr::PayerName), kAlways, 0.8, 1.5, kUpper, Fit(3.9)},
    {"filer's second name line", Payer(pr::TradeName), kAlways, 0.8, 1.66, kUpper, FitThen12(3.9)},
    {"street address", Payer(pr::Address1), kAlways, 0.8, 2.0, kUpper},
    {"address, second part", Payer(pr::Address2), kAlways, 0.8, 2.16, kUpper},
    {"city, state, ZIP", Payer(pr::CityStZip), kAlways, 0.8, 2.5, kUpper},
    {"contact person", Payer(pr::Contact), kAlways, 0.6, 2.83, kUpper, FitThen12(2.5)},
    {"telephone", Payer(pr::PhoneNum), kValidPhone, 3.4, 2.83, kAsEntered},
    {"e-mail address", Payer(pr::Email), kAlways, 0.6, 3.16, kAsEntered, FitThen12(2.5)},
    {"fax number", Payer(pr::FaxNum), kValidPhone, 3.4, 3.12, kAsEntered},
    {"box 1, employer identification number", Payer(pr::EmpIDNum), kValidEIN, 0.6, 3.5, kAsEntered},
    {"box 2, social security number", Payer(pr::SocSecNum), kNoEIN, 2.1, 3.5, kAsEntered},
    {"box 3, total number of forms", {TSource::FormCount}, kAlways, 4.4, 3.5, kWhole, kRight},
    {"box 4, federal income tax withheld", {TSource::WithheldTotal}, kPositive, 4.7, 3.5, kAmount},
    {"box 5, total amount reported", {TSource::AmountTotal}, kAlways, 6.1, 3.5, kAmount},
    {"form type mark, 1098", kNone, FormCode(ft1098), 1.45, 4.28, kMark},
    {"form type mark, 1099-DIV", kNone, FormCode(ft1099DIV), 5.75, 4.28, kMark},
    {"form type mark, 1099-INT", kNone, FormCode(ft1099INT), 6.6, 4.28, kMark},
    {"form type mark, 1099-MISC", kNone, FormCode(ft1099MISC), 1.05, 4.95, kMark},
    {"form type mark, 1099-NEC", kNone, FormCode(ft1099NEC), 1.5, 4.95, kMark},
    {"form type mark, 1099-R", kNone, FormCode(ft1099R), 3.6, 4.95, kMark},
    {"form type mark, 1099-S", kNone, FormCode(ft1099S), 4.05, 4.95, kMark},
    {"signature", Payer(pr::SignerName), kSigner, 1.1, 6.17, kAsEntered, kSignature},
    {"title", Payer(pr::SignerTitle), kSigner, 5.0, 6.17, kAsEntered, FitThen12(1.3)},
    {"date", {TSource::RunDate}, kSigner, 6.7, 6.17, kAsEntered},
};

} // namespace

const TLayout& FormLayout(TFormType form) {
    // Built once, on the first call. The 1099-NEC and 1099-S print three forms to a sheet (bases
    // 0.5, 4.2 and 7.85 or 7.86), the others two (0.5 and 6.03, 6.05 for the 1099-INT). For
    // example, 1099-NEC box 1 in slot 3 prints at 7.85 + 1.33 = 9.18 in, plus the vertical offset.
    static const TLayout layouts[kFormTypeCount] = {
        {k1098, {0.5, 6.03}},         // 1098
        {k1099DIV, {0.5, 6.03}},      // 1099-DIV
        {k1099INT, {0.5, 6.05}},      // 1099-INT
        {k1099MISC, {0.5, 6.03}},     // 1099-MISC
        {k1099NEC, {0.5, 4.2, 7.85}}, // 1099-NEC
        {k1099R, {0.5, 6.03}},        // 1099-R
        {k1099S, {0.5, 4.2, 7.86}},   // 1099-S
    };
    // Indexed by the form type's number, so the initializers must stay in TFormType's order.
    // `form` must be a payee form type whose number falls within the array.
    return layouts[int(form)];
}

const TLayout& Form1096Layout() {
    // One slot with base 0, because the 1096 is one form per page and its item Ys are measured
    // from the sheet's top. For example, the filer's name is at 1.5 in plus the vertical offset.
    static const TLayout layout{k1096, {0.0}};
    return layout;
}

} // namespace pn::redcopy
