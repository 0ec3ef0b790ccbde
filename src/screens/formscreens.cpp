/*
 * Describes each of the seven payee form screens as constant data and builds the screen classes
 * over that data. Small constexpr row makers turn a field and a hint into a TBoxDef, and each
 * form's row array lists its boxes in tab order. kScreens joins each array with its caption, help
 * topic, instruction file and extra payer labels, and is indexed by form type code. FormScreenDef
 * hands a description to the TFrmFormScreen constructor of each screen class, and CreateFormScreen
 * picks the class for a form type. Only the 1099-R screen adds behaviour: a hint panel for box 7
 * and a code list opened by a double click, whose choice PickDistributionCode merges into the box.
 */
#include "screens/formscreens.h"

#include "controls/filteredit.h"
#include "screens/frmdistcodes.h"

#include <QLabel>

namespace pn {

namespace {

namespace P = PayeeField;
using enum TBoxKind;

// Row makers: a control is named after its field unless a name is given.
constexpr TBoxDef Corrected(const TFieldDef& field) {
    // The first row of every form. It is always named "Corrected", whatever its field, and TabStop
    // is false so Tab passes over it. The left alignment, "[]" filter and normal case are written
    // out only because aggregate initialisation must go through them to reach TabStop.
    return {"Corrected",       Check, &field, "CORRECTED (if checked)", 0, TAlignment::Left, "[]",
            TCharCase::Normal, false};
}
// A Money row. MaxLength stays 0 because the kind fixes the amount's digits, and alignment,
// filter, case and tab stop keep their defaults.
constexpr TBoxDef Amount(const TFieldDef& field, const char* hint) {
    return {field.Name, Money, &field, hint};
}
// A check-box row. The optional name lets the FATCA and second-TIN boxes of several forms share
// the control names "FATCA" and "SecTINnot", so their face rectangles are looked up under those
// names rather than under the field's name.
constexpr TBoxDef Tick(const TFieldDef& field, const char* hint, const char* name = nullptr) {
    return {name ? name : field.Name, Check, &field, hint};
}
// Every account-number row gets the same hint. Its length and characters come from the AcctNum
// kind, so MaxLength stays 0.
constexpr TBoxDef Account(const TFieldDef& field) {
    return {field.Name, AcctNum, &field, "Account number (see instructions)"};
}
// A Plain row of the given length: for example, 12 characters for the INT and DIV country boxes
// and 25 for each 1099-S address line.
constexpr TBoxDef Text(const TFieldDef& field, const char* hint, int maxLength) {
    return {field.Name, Plain, &field, hint, maxLength};
}
// A Filtered row of 25 characters with the default "[]" filter and normal case. The F1099INT14 row
// is written out in full because it needs its own filter, upper case and a length of 15.
constexpr TBoxDef FreeText(const TFieldDef& field, const char* hint) {
    return {field.Name, Filtered, &field, hint, 25};
}
// A Digits row: for example, 3 right-aligned digits for the 1099-R percentage boxes and 4 centred
// digits for box 11.
constexpr TBoxDef Number(const TFieldDef& field, const char* hint, int maxLength,
                         TAlignment align) {
    return {field.Name, Digits, &field, hint, maxLength, align};
}
// A Date row with MaxLength 10, which is the length of "mm/dd/yyyy".
constexpr TBoxDef DateBox(const TFieldDef& field, const char* hint, TAlignment align) {
    return {field.Name, Date, &field, hint, 10, align};
}

// Short names that keep the row tables on one line per row.
constexpr TAlignment kLeft = TAlignment::Left;
constexpr TAlignment kRight = TAlignment::Right;
constexpr TAlignment kCentre = TAlignment::Center;

// In every table the row order is the screen's tab order. Moving a row changes where Tab goes, not
// where the box is drawn, because the position comes from the report project.
const TBoxDef k1099NEC[] = {
    Corrected(P::Corrected1099NEC),
    Amount(P::F1099NEC1, "1 Nonemployee compensation"),
    Tick(P::F1099NEC2, "2 Payer made direct sales totaling $5,000 or more of consumer products "
                       "to recipient for resale"),
    Amount(P::F1099NEC4, "4 Federal income tax withheld"),
    Account(P::AcctNum1099NEC),
    Tick(P::SecTINnot1099NEC, "2nd TIN not.", "SecTINnot"),
    Amount(P::F1099NEC5_1, "5 State tax withheld, first line"),
    Amount(P::F1099NEC7_1, "7 State income, first line"),
    Amount(P::F1099NEC5_2, "5 State tax withheld, second line"),
    Amount(P::F1099NEC7_2, "7 State income, second line"),
};

const TBoxDef k1099MISC[] = {
    Corrected(P::Corrected1099MISC),
    Amount(P::F1099MISC1, "1 Rents"),
    Amount(P::F1099MISC2, "2 Royalties"),
    Amount(P::F1099MISC3, "3 Other income"),
    Amount(P::F1099MISC4, "4 Federal income tax withheld"),
    Amount(P::F1099MISC5, "5 Fishing boat proceeds"),
    Amount(P::F1099MISC6, "6 Medical and health care payments"),
    Tick(P::F1099MISC7, "7 Payer made direct sales totaling $5,000 or more of consumer products "
                        "to recipient for resale"),
    Amount(P::F1099MISC8, "8 Substitute payments in lieu of dividends or interest"),
    Amount(P::F1099MISC9, "9 Crop insurance proceeds"),
    Amount(P::F1099MISC10, "10 Gross proceeds paid to an attorney"),
    Amount(P::F1099MISC11, "11 Fish purchased for resale"),
    Amount(P::F1099MISC12, "12 Section 409A deferrals"),
    Account(P::AcctNum1099MISC),
    Tick(P::FATCA1099MISC, "FATCA filing requirement", "FATCA"),
    Tick(P::SecTINnot1099MISC, "2nd TIN not.", "SecTINnot"),
    Amount(P::F1099MISC13, "13 Excess golden parachute payments"),
    Amount(P::F1099MISC14, "14 Nonqualified deferred compensation"),
    Amount(P::F1099MISC15_1, "15 State tax withheld, first line"),
    Amount(P::F1099MISC17_1, "17 State income, first line"),
    Amount(P::F1099MISC15_2, "15 State tax withheld, second line"),
    Amount(P::F1099MISC17_2, "17 State income, second line"),
};

const TBoxDef k1099INT[] = {
    Corrected(P::Corrected1099INT),
    Amount(P::F1099INT1, "1 Interest income"),
    Amount(P::F1099INT2, "2 Early withdrawal penalty"),
    Amount(P::F1099INT3, "3 Interest on U.S. Savings Bonds and Treasury obligations"),
    Amount(P::F1099INT4, "4 Federal income tax withheld"),
    Amount(P::F1099INT5, "5 Investment expenses"),
    Amount(P::F1099INT6, "6 Foreign tax paid"),
    Text(P::F1099INT7, "7 Foreign country or U.S. possession", 12),
    Amount(P::F1099INT8, "8 Tax-exempt interest"),
    Amount(P::F1099INT9, "9 Specified private activity bond interest"),
    Amount(P::F1099INT10, "10 Market discount"),
    Amount(P::F1099INT11, "11 Bond premium"),
    Tick(P::FATCA1099INT, "FATCA filing requirement", "FATCA"),
    Amount(P::F1099INT12, "12 Bond premium on Treasury obligations"),
    Amount(P::F1099INT13, "13 Bond premium on tax-exempt bond"),
    Account(P::AcctNum1099INT),
    Tick(P::SecTINnot1099INT, "2nd TIN not.", "SecTINnot"),
    {"F1099INT14", Filtered, &P::F1099INT14, "14 Tax-exempt and tax credit bond CUSIP no.", 15,
     kLeft, "[A..Z,0..9]", TCharCase::Upper},
    Amount(P::F1099INT17_1, "17 State tax withheld, first line"),
    Amount(P::F1099INT17_2, "17 State tax withheld, second line"),
};

const TBoxDef k1099DIV[] = {
    Corrected(P::Corrected1099DIV),
    Amount(P::F1099DIV1a, "1a Total ordinary dividends"),
    Amount(P::F1099DIV1b, "1b Qualified dividends"),
    Amount(P::F1099DIV2a, "2a Total capital gain distr."),
    Amount(P::F1099DIV2b, "2b Unrecap. Sec. 1250 gain"),
    Amount(P::F1099DIV2c, "2c Section 1202 gain"),
    Amount(P::F1099DIV2d, "2d Collectibles (28%) gain"),
    Amount(P::F1099DIV2e, "2e Section 897 ordinary dividends"),
    Amount(P::F1099DIV2f, "2f Section 897 capital gain"),
    Amount(P::F1099DIV3, "3 Nondividend distributions"),
    Amount(P::F1099DIV4, "4 Federal income tax withheld"),
    Amount(P::F1099DIV5, "5 Section 199A dividends"),
    Amount(P::F1099DIV6, "6 Investment expenses"),
    Amount(P::F1099DIV7, "7 Foreign tax paid"),
    Text(P::F1099DIV8, "8 Foreign country or U.S. possession", 12),
    Amount(P::F1099DIV9, "9 Cash liquidation distributions"),
    Amount(P::F1099DIV10, "10 Noncash liquidation distributions"),
    Tick(P::FATCA1099DIV, "FATCA filing requirement", "FATCA"),
    Amount(P::F1099DIV11, "11 Exempt-interest dividends"),
    Amount(P::F1099DIV12, "12 Specified private activity bond interest dividends"),
    Account(P::AcctNum1099DIV),
    Tick(P::SecTINnot1099DIV, "2nd TIN not.", "SecTINnot"),
    Amount(P::F1099DIV15_1, "15 State tax withheld, first line"),
    Amount(P::F1099DIV15_2, "15 State tax withheld, second line"),
};

// The box 7 row is written out because it is the only DistCode row: two characters, centred.
// TFrm1099R::IsCodeField recognises its control by the kind's tag.
const TBoxDef k1099R[] = {
    Corrected(P::Corrected1099R),
    Amount(P::F1099R1, "1 Gross distribution"),
    Amount(P::F1099R2, "2a Taxable amount"),
    Tick(P::F1099R2b1, "2b Taxable amount not determined"),
    Tick(P::F1099R2b2, "2b Total distribution"),
    Amount(P::F1099R3, "3 Capital gain (included in box 2a)"),
    Amount(P::F1099R4, "4 Federal income tax withheld"),
    Amount(P::F1099R5, "5 Employee contributions/Designated Roth contributions or insurance "
                       "premiums"),
    Amount(P::F1099R6, "6 Net unrealized appreciation in employer's securities"),
    {"F1099R7", DistCode, &P::F1099R7, "Double click for a list of valid Distribution codes", 2,
     kCentre},
    Tick(P::F1099R7a, "7 IRA/SEP/SIMPLE"),
    Amount(P::F1099R8, "8 Other"),
    Number(P::F1099R8a, "8 Other, percentage", 3, kRight),
    Number(P::F1099R9a, "9a Your percentage of total distribution", 3, kRight),
    Amount(P::F1099R9b, "9b Total employee contributions"),
    Amount(P::F1099R10, "10 Amount allocable to IRR within 5 years"),
    Number(P::F1099R11, "11 1st year of desig. Roth contrib.", 4, kCentre),
    Tick(P::FATCA1099R, "12 FATCA filing requirement", "FATCA"),
    Amount(P::F1099R14_1, "14 State tax withheld, first line"),
    Amount(P::F1099R16_1, "16 State distribution, first line"),
    Amount(P::F1099R14_2, "14 State tax withheld, second line"),
    Amount(P::F1099R16_2, "16 State distribution, second line"),
    Account(P::AcctNum1099R),
    DateBox(P::F1099RDOP, "13 Date of payment", kCentre),
    Amount(P::F1099R17_1, "17 Local tax withheld, first line"),
    Amount(P::F1099R19_1, "19 Local distribution, first line"),
    Amount(P::F1099R17_2, "17 Local tax withheld, second line"),
    Amount(P::F1099R19_2, "19 Local distribution, second line"),
};

const TBoxDef k1099S[] = {
    Corrected(P::Corrected1099S),
    DateBox(P::F1099S1, "1 Date of closing", kLeft),
    Amount(P::F1099S2, "2 Gross proceeds"),
    Text(P::F1099S3_1, "3 Address or legal description, line 1", 25),
    Text(P::F1099S3_2, "3 Address or legal description, line 2", 25),
    Text(P::F1099S3_3, "3 Address or legal description, line 3", 25),
    Tick(P::F1099S4, "4 Transferor received or will receive property or services as part of the "
                     "consideration"),
    Tick(P::F1099S5, "5 Transferor is a foreign person"),
    Account(P::AcctNum1099S),
    Amount(P::F1099S6, "6 Buyer's part of real estate tax"),
};

// The 1098 is the only form that uses FreeText rows, one for each of the seven
// property-description lines and one for box 10.
const TBoxDef k1098[] = {
    Corrected(P::Corrected1098),
    Amount(P::F1098_1, "1 Mortgage interest received from payer(s)/borrower(s)"),
    Amount(P::F1098_2, "2 Outstanding mortgage principal"),
    DateBox(P::F1098_3, "3 Mortgage origination date", kCentre),
    Amount(P::F1098_4, "4 Refund of overpaid interest"),
    Amount(P::F1098_5, "5 Mortgage insurance premiums"),
    Amount(P::F1098_6, "6 Points paid on purchase of principal residence"),
    Tick(P::F1098_7, "7 Address of property securing mortgage is the same as payer's/borrower's "
                     "address"),
    FreeText(P::F1098_8_1, "8 Address or description of property securing mortgage, line 1"),
    FreeText(P::F1098_8_2, "8 Address or description of property securing mortgage, line 2"),
    FreeText(P::F1098_8_3, "8 Address or description of property securing mortgage, line 3"),
    FreeText(P::F1098_8_4, "8 Address or description of property securing mortgage, line 4"),
    FreeText(P::F1098_8_5, "8 Address or description of property securing mortgage, line 5"),
    FreeText(P::F1098_8_6, "8 Address or description of property securing mortgage, line 6"),
    FreeText(P::F1098_8_7, "8 Address or description of property securing mortgage, line 7"),
    Number(P::F1098_9, "9 Number of properties securing the mortgage", 3, kCentre),
    FreeText(P::F1098_10, "10 Other"),
    Account(P::AcctNum1098),
    DateBox(P::F1098_11, "11 Mortgage acquisition date", kCentre),
};

// Extra payer labels beyond name, address, phone and TIN. 1099-MISC and 1099-NEC share
// kStateLines, while the 1098 and 1099-S descriptions pass an empty span.
const char* const kStateLines[] = {"PayerStateID1", "PayerStateID2"};
const char* const kDivStateLines[] = {"StateName1_1", "StateName1_2", "StateID2_1", "StateID2_2"};
const char* const kIntStateLines[] = {"StateID1_1", "StateID1_2", "StateID2_1", "StateID2_2",
                                      "PayerRTN"};
const char* const kRStateLines[] = {"PayerStateID1", "PayerStateID2", "PayerLocality1",
                                    "PayerLocality2"};

// These are the messages for a missing instruction file. 1099-MISC and 1099-NEC use kNotFound;
// every other form uses kNotFoundNo.
constexpr const char* kNotFound = "The IRS Instructions cannot be found";
constexpr const char* kNotFoundNo = "The IRS Instructions cannot no be found";

// By form type code.
const TFormScreenDef kScreens[kFormTypeCount] = {
    {ft1098,
     "Form 1098 Mortgage Interest Statement",
     13,
     "i1098_21.pdf",
     kNotFoundNo,
     true,
     {},
     k1098},
    {ft1099DIV, "Form 1099-DIV Dividends and Distributions", 14, "i1099div21.pdf", kNotFoundNo,
     true, kDivStateLines, k1099DIV},
    {ft1099INT, "Form 1099-INT Interest Income", 15, "i1099int21.pdf", kNotFoundNo, true,
     kIntStateLines, k1099INT},
    {ft1099MISC, "Form 1099-MISC Miscellaneous Information", 16, "i1099misc21.pdf", kNotFound, true,
     kStateLines, k1099MISC},
    {ft1099NEC, "Form 1099-NEC Nonemployee Compensation", 0, "i1099misc21.pdf", kNotFound, true,
     kStateLines, k1099NEC},
    {ft1099R,
     "Form 1099-R Distributions From Pensions, Annuities, Retirement or Profit Sharing Plans, "
     "IRAs. Insurance Contracts, etc.",
     17, "i1099r21.pdf", kNotFoundNo, true, kRStateLines, k1099R},
    {ft1099S,
     "Form 1099-S Proceeds From Real Estate Transactions",
     18,
     "i1099s21.pdf",
     kNotFoundNo,
     false,
     {},
     k1099S},
};

} // namespace

// Indexes kScreens by the form's integer code with no range check. The rows of kScreens must
// therefore stand in code order, and form must be one of the kFormTypeCount types. In that table
// the 1099-NEC row has help context 0, so it has no F1 topic, and it uses the 1099-MISC
// instruction file. Only the 1099-S row sets TradeNameLine to false.
const TFormScreenDef& FormScreenDef(TFormType form) {
    return kScreens[int(form)];
}

// Each plain screen class only binds the common form screen to its own description.
TFrm1098::TFrm1098(TFrmDataModule& dm, QWidget* parent)
    : TFrmFormScreen(dm, FormScreenDef(ft1098), parent) {}
TFrm1099DIV::TFrm1099DIV(TFrmDataModule& dm, QWidget* parent)
    : TFrmFormScreen(dm, FormScreenDef(ft1099DIV), parent) {}
TFrm1099INT::TFrm1099INT(TFrmDataModule& dm, QWidget* parent)
    : TFrmFormScreen(dm, FormScreenDef(ft1099INT), parent) {}
TFrm1099MISC::TFrm1099MISC(TFrmDataModule& dm, QWidget* parent)
    : TFrmFormScreen(dm, FormScreenDef(ft1099MISC), parent) {}
TFrm1099NEC::TFrm1099NEC(TFrmDataModule& dm, QWidget* parent)
    : TFrmFormScreen(dm, FormScreenDef(ft1099NEC), parent) {}
TFrm1099S::TFrm1099S(TFrmDataModule& dm, QWidget* parent)
    : TFrmFormScreen(dm, FormScreenDef(ft1099S), parent) {}

// Builds the box 7 hint panel. It is word-wrapped inside a one-pixel box frame, uses the screen's
// font, and fills its background yellow with black text; autofill is needed for the Window colour
// to show.
TFrm1099R::TFrm1099R(TFrmDataModule& dm, QWidget* parent)
    : TFrmFormScreen(dm, FormScreenDef(ft1099R), parent) {
    LblBox7Hint = AddLabel(QStringLiteral("LblBox7Hint"), Qt::AlignHCenter);
    LblBox7Hint->setText(
        QStringLiteral(" Double click within    box 7 for a list of   Distribution codes "));
    LblBox7Hint->setWordWrap(true);
    LblBox7Hint->setFrameShape(QFrame::Box);
    LblBox7Hint->setLineWidth(1);
    LblBox7Hint->setAutoFillBackground(true);
    LblBox7Hint->setFont(font());
    QPalette palette = LblBox7Hint->palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    LblBox7Hint->setPalette(palette);
    // The panel starts hidden; FieldEnter and FieldExit show it only while the code field has the
    // focus.
    LblBox7Hint->hide();
}

// A control counts as the code field only when it is a TFilterEdit whose "tag" property equals
// kDistCodeTag. A nullptr fails the qobject_cast, so it gives false.
bool TFrm1099R::IsCodeField(const TEditBase* field) {
    return qobject_cast<const TFilterEdit*>(field) &&
           field->property("tag").toInt() == kDistCodeTag;
}

// The base handler runs first, so the common enter behaviour happens before the panel is shown;
// FieldExit keeps the same order before hiding it.
void TFrm1099R::FieldEnter(TEditBase* field) {
    TFrmFormScreen::FieldEnter(field);
    if (IsCodeField(field))
        LblBox7Hint->show();
}

void TFrm1099R::FieldExit(TEditBase* field) {
    TFrmFormScreen::FieldExit(field);
    if (IsCodeField(field))
        LblBox7Hint->hide();
}

// A double click into any other box returns false, exactly as the base does, so the screen leaves
// it unused.
bool TFrm1099R::BoxDoubleClick(TEditBase* box) {
    if (!IsCodeField(box))
        return false;
    F1099R7DblClick();
    return true;
}

// Runs the code list modally inside a block, so the dialog is destroyed before the box is written.
// Selected is -1 after Cancel, Escape or OK with no row chosen, and the box is then left as it
// was. Otherwise the code at that row is merged in. For example, a box holding "X" with "Y" picked
// becomes "XY", and an empty box or a two-character box becomes "Y".
void TFrm1099R::F1099R7DblClick() {
    TEditBase* box = Box(QStringLiteral("F1099R7"));
    int selected = -1;
    {
        TFrmDistCodes list(this);
        list.exec();
        selected = list.Selected;
    }
    if (selected < 0)
        return;
    box->setText(PickDistributionCode(box->text(), TFrmDistCodes::Codes().value(selected)));
}

// The caller owns the returned screen. A value outside the seven cases yields nullptr.
std::unique_ptr<TFrmFormScreen> CreateFormScreen(TFormType form, TFrmDataModule& dm,
                                                 QWidget* parent) {
    switch (form) {
    case ft1098:
        return std::make_unique<TFrm1098>(dm, parent);
    case ft1099DIV:
        return std::make_unique<TFrm1099DIV>(dm, parent);
    case ft1099INT:
        return std::make_unique<TFrm1099INT>(dm, parent);
    case ft1099MISC:
        return std::make_unique<TFrm1099MISC>(dm, parent);
    case ft1099NEC:
        return std::make_unique<TFrm1099NEC>(dm, parent);
    case ft1099R:
        return std::make_unique<TFrm1099R>(dm, parent);
    case ft1099S:
        return std::make_unique<TFrm1099S>(dm, parent);
    }
    return nullptr;
}

} // namespace pn
