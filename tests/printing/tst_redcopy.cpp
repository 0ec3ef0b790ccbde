// The red-copy layouts against golden tables written by hand from the forms' layouts: what is
// printed, where (inches from the sheet's corner, Y = baseline), at which size, in which order,
// for every form and every slot, with alignment offsets; and the same positions read back from
// the PDF.
#include "common/exceptions.h"
#include "memoryrun.h"
#include "payerfixture.h"
#include "pdfwords.h"
#include "printing/formlayouts.h"
#include "printing/redcopy/redcopyroute.h"
#include "report/painterrenderer.h"
#include "report/pdfwriter.h"
#include "storage/datamodule.h"
#include "temphome.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace pn;

namespace {

// ---- Fixture --------------------------------------------------------------------------------

const QString kPayerName = QStringLiteral("northwind-plumbing-heating-supply-co-ltd"); // 40

// A payee name of 36 characters: fitted to 3.2 in it prints at 120 / 11.25 points.
QString PayeeNameOf(int n) {
    // The prefix is 33 characters and the number is zero-padded to three digits, so every name is
    // 36 characters long. Names also sort in the same order as their numbers, which the tests rely
    // on when they match payees to slots in name order.
    return QStringLiteral("acme-consulting-and-design-group-%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Every field of a record filled with a value of its own: amounts the field's offset + 0.25,
// whole numbers the offset, flags set, texts the prefix and the lower-case field name cut to the
// field's capacity.
TRecord Filled(const TRecordLayout& layout, const QString& prefix) {
    // Starts from an empty record of the given layout and then sets each field once, choosing the
    // setter by the field's kind.
    TRecord r(layout);
    for (const TFieldDef* f : layout.Fields()) {
        switch (f->Kind) {
        case TFieldKind::Money:
            // Adding 0.25 to the offset gives every amount a different, non-zero value with cents.
            // An amount can then be traced back to its field, and none is dropped as a zero
            // amount.
            r.setMoney(*f, f->Offset + 0.25);
            break;
        case TFieldKind::Int32:
            r.setWhole(*f, f->Offset);
            break;
        case TFieldKind::Flag:
            r.setFlag(*f, true);
            break;
        case TFieldKind::Text:
            // The prefix keeps payer and payee texts apart: for example, a payee field named
            // "CompName" becomes "ecompname". The result is cut to the field's capacity so it
            // always fits.
            r.setText(*f, (prefix + QString::fromLatin1(f->Name).toLower()).left(f->Capacity));
            break;
        }
    }
    // All Flag fields are set to true here, so any flag that is not overwritten later prints its
    // mark.
    return r;
}

// Builds the payer that the golden tables are written against. Its texts are given lengths that
// match the fitted sizes in those tables.
TRecord FixturePayer() {
    using namespace PayerField;
    // The "r" prefix is where golden texts such as "RTRADENAME" and "rrtn" come from, once the
    // layout has changed them to capitals or left them as typed.
    TRecord r = Filled(PayerLayout(), QStringLiteral("r"));
    // These two overrides set fields back from the values that Filled gave them: the password
    // becomes empty and the open-on-start flag becomes false.
    r.setText(Password, QString());
    r.setFlag(ShowPayerOnOpen, false);
    r.setText(PayerName, kPayerName);
    r.setText(EmpIDNum, QStringLiteral("12-3456789"));
    r.setText(PhoneNum, QStringLiteral("555-123-4567"));
    r.setText(FaxNum, QStringLiteral("555-765-4321"));
    r.setText(StateName1, QStringLiteral("IL"));
    r.setText(StateID1, QStringLiteral("0123456789ab"));
    r.setText(StateName2, QStringLiteral("WI"));
    r.setText(StateID2, QStringLiteral("wi-77"));
    r.setText(Contact, QStringLiteral("pat-jones-accounts-payable-dpt"));         // 30
    r.setText(Email, QStringLiteral("accounts.payable@northwind-plumbing.test")); // 40
    r.setText(SignerName, QStringLiteral("Pat-Jones"));
    r.setText(SignerTitle, QStringLiteral("chief-financial-offc")); // 20
    return r;
}

// Builds payee n. The filled values feed the field entries of the golden tables, which GoldenText
// turns back into text.
TRecord FixturePayee(int n) {
    using namespace PayeeField;
    // The "e" prefix produces the payee-side golden texts such as "ECOMPNAME" and
    // "eacctnum1099nec".
    TRecord r = Filled(PayeeLayout(), QStringLiteral("e"));
    // Without this, Filled would leave the Individual flag set.
    r.setFlag(Individual, false);
    // Every payee gets a distinct 36-character name, which prints at kNamePoints.
    r.setText(PayeeName, PayeeNameOf(n));
    r.setText(SSN_IDNum, QStringLiteral("987-65-4321"));
    r.setText(F1099R7, QStringLiteral("7"));
    r.setText(F1099RDOP, QStringLiteral("12/31/2021"));
    r.setText(F1098_11, QStringLiteral("03/01/2021"));
    r.setText(F1099INT14, QStringLiteral("cusip-0123456789abcd"));    // 20
    r.setText(F1098_10, QStringLiteral("property-at-42-elm-street")); // 25
    return r;
}

// ---- Golden tables --------------------------------------------------------------------------

// One printed value. What: "=TEXT" a literal text; otherwise a payee field whose filled value is
// printed (amounts as "0.00", whole numbers in digits, texts as stored; "^" in front: in
// capitals). X, Y before the slot base and the offsets; X is the left edge, the centre ('C') or
// the right edge ('R').
struct TGolden {
    // A leading '=' means a literal text. A leading '^' means a payee field printed in capitals.
    // "DATE" stands for the run date. Any other value is the name of a payee field.
    const char* What;
    // Both values are inches. They are measured from the slot base (Y) and the sheet's left edge
    // (X), before any offsets are added. Y is the baseline.
    double X, Y;
    // Left at 12 unless the layout fits the text into a width.
    double Points = 12.0;
    // Alignment code: 'L' for left edge, 'C' for centre, 'R' for right edge. Expected turns it
    // into the left end of the text.
    char Align = 'L';
    const char* Face = "Courier New";
};

// With Courier's 0.6 em advance, n characters fit w inches at 120 * w / n points. Here 36
// characters in 3.2 in gives 120 / 11.25 ≈ 10.67 points, and 36 * 0.6 * 10.67 / 72 = 3.2 in.
const double kNamePoints = 120.0 / 11.25; // 36 characters in 3.2 in
const double kPayerPoints = 120.0 / 12.5; // 40 characters in 3.2 in
// 15 / 1.15 ≈ 13.04 characters per inch, so "IL 0123456789ab" at this size spans exactly 1.15 in.
const double kState115 = 120.0 / 13.04;   // 15 characters in 1.15 in
const double kStateId09 = 120.0 / 13.33;  // 12 characters in 0.9 in
const double kDate075 = 120.0 / 13.33;    // 10 characters in 0.75 in

// The 1099-NEC table. Entries are listed in the order the layout draws them, because ComparePage
// compares the drawn texts in sequence.
const QList<TGolden> kNEC = {
    {"=X", 3.13, 0.0},
    {"=NORTHWIND-PLUMBING-HEATING-SUPPLY-CO-LTD", 0.6, 0.5, kPayerPoints},
    {"=RTRADENAME", 0.6, 0.67, kPayerPoints},
    {"=RADDRESS1 RADDRESS2", 0.6, 0.84},
    {"=RCITYSTZIP", 0.6, 1.01},
    {"=12-3456789", 0.6, 1.33},
    {"=987-65-4321", 2.3, 1.33},
    {"F1099NEC1", 4.0, 1.33},
    {"^PayeeName", 0.6, 1.67, kNamePoints},
    {"=ECOMPNAME", 0.6, 1.83, kNamePoints},
    {"=X", 6.4, 1.6},
    {"=EADDRESS1", 0.6, 2.17},
    {"F1099NEC4", 4.0, 2.33},
    {"=ECITYSTZIP", 0.6, 2.5},
    {"F1099NEC5_1", 4.0, 2.67},
    {"=IL 0123456789ab", 5.05, 2.67}, // 15 characters fit 1.5 in at 12
    {"F1099NEC7_1", 6.85, 2.67},
    {"=eacctnum1099nec", 0.6, 2.83},
    {"=X", 3.45, 2.83},
    {"F1099NEC5_2", 4.0, 2.83},
    {"=WI wi-77", 5.05, 2.83},
    {"F1099NEC7_2", 6.85, 2.83},
};

// The 1099-MISC table. The state line "IL 0123456789ab" is fitted to 1.15 in here, where the
// 1099-NEC table prints it at 12 points.
const QList<TGolden> kMISC = {
    {"=X", 3.15, 0.0},
    {"=NORTHWIND-PLUMBING-HEATING-SUPPLY-CO-LTD", 0.6, 0.5, kPayerPoints},
    {"=RTRADENAME", 0.6, 0.67, kPayerPoints},
    {"=RADDRESS1 RADDRESS2", 0.6, 0.84},
    {"=RCITYSTZIP", 0.6, 1.01},
    {"=555-123-4567", 0.6, 1.18},
    {"F1099MISC1", 4.05, 0.5},
    {"F1099MISC2", 4.05, 1.0},
    {"F1099MISC3", 4.05, 1.33},
    {"F1099MISC4", 5.45, 1.33},
    {"=12-3456789", 0.6, 2.0},
    {"=987-65-4321", 2.3, 2.0},
    {"F1099MISC5", 4.05, 2.0},
    {"F1099MISC6", 5.45, 2.0},
    {"^PayeeName", 0.6, 2.33, kNamePoints},
    {"=ECOMPNAME", 0.6, 2.5, kNamePoints},
    {"=X", 5.0, 2.5},
    {"F1099MISC8", 5.45, 2.5},
    {"=EADDRESS1", 0.6, 3.0},
    {"F1099MISC9", 4.05, 3.0},
    {"F1099MISC10", 5.45, 3.0},
    {"=ECITYSTZIP", 0.6, 3.5},
    {"F1099MISC11", 4.05, 3.5},
    {"F1099MISC12", 5.45, 3.5},
    {"=eacctnum1099misc", 0.6, 4.0},
    {"=X", 2.88, 3.96},
    {"=X", 3.48, 3.96},
    {"F1099MISC13", 4.05, 4.0},
    {"F1099MISC14", 5.45, 4.0},
    {"F1099MISC15_1", 4.05, 4.33},
    {"=IL 0123456789ab", 5.45, 4.33, kState115},
    {"F1099MISC17_1", 6.85, 4.33},
    {"F1099MISC15_2", 4.05, 4.5},
    {"=WI wi-77", 5.45, 4.5},
    {"F1099MISC17_2", 6.85, 4.5},
};

// The 1099-INT table. The state name and the state ID are separate entries, and the ID on the
// first line is fitted to 0.9 in. The cusip is fitted as 20 characters in 1.1 in.
const QList<TGolden> kINT = {
    {"=X", 3.15, -0.03},
    {"=NORTHWIND-PLUMBING-HEATING-SUPPLY-CO-LTD", 0.6, 0.5, kPayerPoints},
    {"=rrtn", 4.1, 0.5},
    {"=RTRADENAME", 0.6, 0.67},
    {"=RADDRESS1 RADDRESS2", 0.6, 0.84},
    {"=RCITYSTZIP", 0.6, 1.01},
    {"=555-123-4567", 0.6, 1.18},
    {"F1099INT1", 4.1, 1.0},
    {"F1099INT2", 4.1, 1.5},
    {"=12-3456789", 0.6, 2.0},
    {"=987-65-4321", 2.3, 2.0},
    {"F1099INT3", 4.1, 2.0},
    {"^PayeeName", 0.6, 2.33, kNamePoints},
    {"=ECOMPNAME", 0.6, 2.5, kNamePoints},
    {"F1099INT4", 4.1, 2.33},
    {"F1099INT5", 5.5, 2.33},
    {"=EADDRESS1", 0.6, 3.0},
    {"F1099INT6", 4.1, 2.67},
    {"=EF1099INT7", 5.5, 2.67},
    {"=ECITYSTZIP", 0.6, 3.5},
    {"F1099INT8", 4.1, 3.17},
    {"F1099INT9", 5.5, 3.17},
    {"F1099INT10", 4.1, 3.67},
    {"F1099INT11", 5.5, 3.67},
    {"=X", 3.48, 3.98},
    {"F1099INT12", 4.1, 4.0},
    {"F1099INT13", 5.5, 4.0},
    {"=X", 3.48, 4.34},
    {"=IL", 5.4, 4.33},
    {"=0123456789ab", 5.75, 4.33, kStateId09},
    {"F1099INT17_1", 6.85, 4.33},
    {"=eacctnum1099int", 0.6, 4.5},
    {"=cusip-0123456789abcd", 4.1, 4.5, 120.0 / 18.18},
    {"=WI", 5.4, 4.5},
    {"=wi-77", 5.75, 4.5},
    {"F1099INT17_2", 6.85, 4.5},
};

// The 1099-DIV table. The corrected mark sits slightly above the slot base (Y -0.02). The first
// state ID is printed at a fixed 8 points.
const QList<TGolden> kDIV = {
    {"=X", 3.13, -0.02},
    {"=NORTHWIND-PLUMBING-HEATING-SUPPLY-CO-LTD", 0.6, 0.5, kPayerPoints},
    {"=RTRADENAME", 0.6, 0.67, kPayerPoints},
    {"=RADDRESS1 RADDRESS2", 0.6, 0.84},
    {"=RCITYSTZIP", 0.6, 1.01},
    {"=555-123-4567", 0.6, 1.18},
    {"F1099DIV1a", 4.1, 0.47},
    {"F1099DIV1b", 4.1, 1.0},
    {"F1099DIV2a", 4.1, 1.33},
    {"F1099DIV2b", 5.5, 1.33},
    {"F1099DIV2c", 4.1, 1.67},
    {"F1099DIV2d", 5.5, 1.67},
    {"=12-3456789", 0.6, 2.0},
    {"=987-65-4321", 2.3, 2.0},
    {"F1099DIV2e", 4.1, 2.0},
    {"F1099DIV2f", 5.5, 2.0},
    {"^PayeeName", 0.6, 2.33, kNamePoints},
    {"=ECOMPNAME", 0.6, 2.5, kNamePoints},
    {"F1099DIV3", 4.1, 2.33},
    {"F1099DIV4", 5.5, 2.33},
    {"=EADDRESS1", 0.6, 3.0},
    {"F1099DIV5", 4.1, 2.67},
    {"F1099DIV6", 5.5, 2.67},
    {"F1099DIV7", 4.1, 3.17},
    {"=EF1099DIV8", 5.4, 3.17},
    {"=ECITYSTZIP", 0.6, 3.5},
    {"F1099DIV9", 4.1, 3.5},
    {"F1099DIV10", 5.5, 3.5},
    {"=X", 3.48, 3.97},
    {"F1099DIV11", 4.1, 4.0},
    {"F1099DIV12", 5.5, 4.0},
    {"=X", 3.48, 4.33},
    {"=IL", 4.1, 4.33},
    {"=0123456789ab", 4.4, 4.33, 8.0}, // 12 characters in 0.8 in
    {"F1099DIV15_1", 5.5, 4.33},
    {"=eacctnum1099div", 0.6, 4.5},
    {"=WI", 4.1, 4.5},
    {"=wi-77", 4.4, 4.5},
    {"F1099DIV15_2", 5.5, 4.5},
};

// The 1099-R table. The three centred entries use 'C', so their left ends depend on their widths.
// The second name line is indented to 0.65. The date of payment is fitted to 0.75 in.
const QList<TGolden> kR = {
    {"=X", 3.17, 0.0},
    {"=NORTHWIND-PLUMBING-HEATING-SUPPLY-CO-LTD", 0.6, 0.5, kPayerPoints},
    {"=RTRADENAME", 0.6, 0.67, kPayerPoints},
    {"=RADDRESS1 RADDRESS2", 0.6, 0.84},
    {"=RCITYSTZIP", 0.6, 1.01},
    {"=555-123-4567", 0.6, 1.18},
    {"F1099R1", 4.0, 0.5},
    {"F1099R2", 4.0, 1.0},
    {"=X", 5.02, 1.29, 12.0, 'C'},
    {"=X", 6.22, 1.29, 12.0, 'C'},
    {"=12-3456789", 0.6, 2.02},
    {"=987-65-4321", 2.3, 2.02},
    {"F1099R3", 4.0, 2.02},
    {"F1099R4", 5.4, 2.02},
    {"^PayeeName", 0.6, 2.52, kNamePoints},
    {"=ECOMPNAME", 0.65, 2.69, kNamePoints},
    {"F1099R5", 4.0, 2.69},
    {"F1099R6", 5.4, 2.69},
    {"=EADDRESS1", 0.6, 3.19},
    {"=7", 4.4, 3.19, 12.0, 'C'},
    {"=X", 5.0, 3.17},
    {"F1099R8", 5.4, 3.17},
    {"F1099R8a", 6.2, 3.17},
    {"=ECITYSTZIP", 0.6, 3.52},
    {"F1099R9a", 4.8, 3.52},
    {"F1099R9b", 5.4, 3.52},
    {"F1099R10", 0.6, 4.02},
    {"=ef10", 2.3, 4.02},
    {"=X", 3.42, 4.0},
    {"F1099R14_1", 4.0, 3.86},
    {"=IL 0123456789ab", 5.4, 3.86, kState115},
    {"F1099R16_1", 6.8, 3.86},
    {"F1099R14_2", 4.0, 4.03},
    {"=WI wi-77", 5.4, 4.03},
    {"F1099R16_2", 6.8, 4.03},
    {"F1099R17_1", 4.0, 4.36},
    {"=rlocality1", 5.4, 4.36},
    {"F1099R19_1", 6.8, 4.36},
    {"=eacctnum1099r", 0.6, 4.53},
    {"=12/31/2021", 3.05, 4.53, kDate075},
    {"F1099R17_2", 4.0, 4.53},
    {"=rlocality2", 5.4, 4.53},
    {"F1099R19_2", 6.8, 4.53},
};

const QList<TGolden> kS = {
    {"=X", 3.17, 0.0},
    {"=NORTHWIND-PLUMBING-HEATING-SUPPLY-CO-LTD", 0.6, 0.5, kPayerPoints},
    {"=RADDRESS1 RADDRESS2", 0.6, 0.67}, // no trade name on the 1099-S
    {"=RCITYSTZIP", 0.6, 0.84},
    {"=555-123-4567", 0.6, 1.01},
    {"=ef1099s1", 4.1, 0.5},
    {"F1099S2", 4.1, 1.0},
    {"=12-3456789", 0.6, 1.33},
    {"=987-65-4321", 2.3, 1.33},
    {"=EF1099S3_1", 4.1, 1.33},
    {"=EF1099S3_2", 4.1, 1.5},
    {"=EF1099S3_3", 4.1, 1.67},
    {"^PayeeName", 0.6, 1.67, kNamePoints},
    {"=ECOMPNAME", 0.6, 1.83}, // fitted by its own length: 9 characters stay at 12
    {"=X", 6.48, 1.95},
    {"=EADDRESS1", 0.6, 2.17},
    {"=X", 6.48, 2.4},
    {"=ECITYSTZIP", 0.6, 2.5},
    {"=eacctnum1099s", 0.6, 2.83},
    {"F1099S6", 4.1, 2.83},
};

// The 1098 table. Box 8 takes seven capitalised lines of about 0.17 in each. The property line is
// fitted as 25 characters in 1.5 in.
const QList<TGolden> k1098 = {
    {"=X", 3.13, 0.0},
    {"=NORTHWIND-PLUMBING-HEATING-SUPPLY-CO-LTD", 0.6, 0.5, kPayerPoints},
    {"=RTRADENAME", 0.6, 0.67, kPayerPoints},
    {"=RADDRESS1 RADDRESS2", 0.6, 0.84}, // fitted by its own length: 19 characters, 12
    {"=RCITYSTZIP", 0.6, 1.01},
    {"=555-123-4567", 0.6, 1.18},
    {"=12-3456789", 0.6, 2.0},
    {"=987-65-4321", 2.3, 2.0},
    {"^PayeeName", 0.6, 2.33, kNamePoints},
    {"=ECOMPNAME", 0.6, 2.5, kNamePoints},
    {"=eaddress1", 0.6, 3.0}, // the borrower's address as typed
    {"=ecitystzip", 0.6, 3.5},
    {"F1098_1", 4.1, 1.33},
    {"F1098_2", 4.1, 1.75},
    {"=ef1098_3", 5.4, 1.75},
    {"F1098_4", 4.1, 2.17},
    {"F1098_5", 5.4, 2.17},
    {"F1098_6", 4.1, 2.5},
    {"=X", 4.02, 2.68},
    {"=EF1098_8_1", 4.0, 3.5},
    {"=EF1098_8_2", 4.0, 3.67},
    {"=EF1098_8_3", 4.0, 3.83},
    {"=EF1098_8_4", 4.0, 4.0},
    {"=EF1098_8_5", 4.0, 4.17},
    {"=EF1098_8_6", 4.0, 4.33},
    {"=EF1098_8_7", 4.0, 4.5},
    {"F1098_9", 0.6, 4.0},
    {"=property-at-42-elm-street", 2.3, 3.83, 120.0 / 16.67},
    {"=eacctnum1098", 0.6, 4.5},
    {"=03/01/2021", 6.7, 4.5},
};

// Ties a form type to its golden table and to the baselines of its slots on a sheet.
struct TFormCase {
    TFormType Form;
    // Points into one of the tables above. The tables live for the whole run, so the pointer never
    // dangles.
    const QList<TGolden>* Golden;
    // One entry per slot, in inches from the top of the sheet. The number of entries is the number
    // of forms on a sheet: for example, 3 for the 1099-NEC and 2 for the 1099-MISC.
    QList<double> SlotBases;
};

// The cases that the parameterised tests run through, by index. Data rows store the index, and the
// test bodies look the case up again here.
const QList<TFormCase> kForms = {
    {ft1099NEC, &kNEC, {0.5, 4.2, 7.85}}, {ft1099MISC, &kMISC, {0.5, 6.03}},
    {ft1099INT, &kINT, {0.5, 6.05}},      {ft1099DIV, &kDIV, {0.5, 6.03}},
    {ft1099R, &kR, {0.5, 6.03}},          {ft1099S, &kS, {0.5, 4.2, 7.86}},
    {ft1098, &k1098, {0.5, 6.03}},
};

// The 1096 of the fixture's 1099-NEC forms: four forms, box 4 F1099NEC4 (1208.25) four times,
// box 5 F1099NEC1 (1192.25) four times; "DATE" stands for the run's date.
const QList<TGolden> k1096 = {
    {"=NORTHWIND-PLUMBING-HEATING-SUPPLY-CO-LTD", 0.8, 1.5, 120.0 / 10.26},
    {"=RTRADENAME", 0.8, 1.66},
    {"=RADDRESS1", 0.8, 2.0},
    {"=RADDRESS2", 0.8, 2.16},
    {"=RCITYSTZIP", 0.8, 2.5},
    {"=PAT-JONES-ACCOUNTS-PAYABLE-DPT", 0.6, 2.83, 10.0},
    {"=555-123-4567", 3.4, 2.83},
    {"=accounts.payable@northwind-plumbing.test", 0.6, 3.16, 7.5},
    {"=555-765-4321", 3.4, 3.12},
    {"=12-3456789", 0.6, 3.5},
    {"=4", 4.4, 3.5, 12.0, 'R'},
    {"=4833.00", 4.7, 3.5},
    {"=4769.00", 6.1, 3.5},
    {"=X", 1.5, 4.95},
    {"=Pat-Jones", 1.1, 6.17, 22.0, 'L', "Coronet"},
    {"=chief-financial-offc", 5.0, 6.17, 120.0 / 15.38},
    {"DATE", 6.7, 6.17},
};

// ---- Expected values on a page --------------------------------------------------------------

struct TExpected {
    // The text as it should be drawn, after '=', '^' or a field lookup has been resolved.
    QString Text;
    // Left is always the left end in inches, whatever the alignment, because that is what a
    // recorded draw operation holds. Y is the baseline and Points the font size.
    double Left, Y, Points;
    QString Face;
    // Kept so that the PDF check can measure the matching edge of a word. ComparePage only
    // compares Left.
    char Align;
    // Equal to Left for 'L'. For 'C' and 'R' it is the centre or right edge that the PDF check
    // measures against.
    double Anchor; // the position the layout names: left edge, centre or right edge
};

// Courier's advance is 600/1000 em for every character.
double CourierWidth(const QString& text, double points) {
    // Worked example: "12" at 12 points is 2 * 0.6 * 12 / 72 = 0.2 in. The count is in UTF-16
    // units, which for these ASCII texts equals the number of characters.
    return text.size() * 0.6 * points / 72.0;
}

// Resolves one golden entry to the exact string the layout must draw for this payee. The run date
// is used only for "DATE" entries.
QString GoldenText(const TGolden& g, const TRecord& payee, const QDate& runDate) {
    const QString what = QString::fromLatin1(g.What);
    // A literal entry: drop the '=' and return the rest unchanged, whatever case it has.
    if (what.startsWith(QLatin1Char('=')))
        return what.mid(1);
    // The date is formatted with two-digit month and day, for example "03/07/2022".
    if (what == QLatin1String("DATE"))
        return runDate.toString(QStringLiteral("MM/dd/yyyy"));
    // The '^' marker is stripped before the field lookup, so "^PayeeName" finds the field
    // "PayeeName".
    const bool upper = what.startsWith(QLatin1Char('^'));
    const TFieldDef* field = PayeeLayout().Find(upper ? what.mid(1) : what);
    // An unknown field name is a broken table. qFatal ends the whole test run instead of failing
    // just one row.
    if (!field)
        qFatal("no payee field %s", g.What);
    // Formats the value the same way the layout does: two decimals with no thousands separators
    // for amounts, plain digits for whole numbers.
    switch (field->Kind) {
    case TFieldKind::Money:
        return QString::number(payee.money(*field), 'f', 2);
    case TFieldKind::Int32:
        return QString::number(payee.whole(*field));
    case TFieldKind::Flag:
        // Flags always give "X". The tables only list flags that the fixture has set, so the value
        // is not checked here.
        return QStringLiteral("X");
    case TFieldKind::Text:
        return upper ? payee.text(*field).toUpper() : payee.text(*field);
    }
    // Only reached if a field kind falls outside the cases handled above.
    return QString();
}

// Builds the expected draw list for one slot. Top is the slot base plus the vertical offset; left
// is the horizontal offset. Entries keep the order of the golden table.
QList<TExpected> Expected(const QList<TGolden>& golden, const TRecord& payee, double top,
                          double left, const QDate& runDate) {
    QList<TExpected> list;
    for (const TGolden& g : golden) {
        TExpected e;
        e.Text = GoldenText(g, payee, runDate);
        e.Points = g.Points;
        e.Face = QString::fromLatin1(g.Face);
        e.Align = g.Align;
        // Worked example: the 1099-NEC box 1 in slot 2 with offsets down 0.1 and left 0.05 gives
        // an anchor of -0.05 + 4.0 = 3.95 and a Y of 4.2 + 0.1 + 1.33 = 5.63.
        e.Anchor = left + g.X;
        e.Y = top + g.Y;
        // The width assumes a fixed-pitch face. For the Coronet signature on the 1096 this is
        // harmless, because that entry is left-aligned and its width is never used.
        const double width = CourierWidth(e.Text, g.Points);
        // Worked example: for 'C', "7" at 12 points is 0.1 in wide, so an anchor of 4.4 gives a
        // left end of 4.35. For 'R', "12" (0.2 in) ending at 4.4 starts at 4.2.
        e.Left = g.Align == 'L'   ? e.Anchor
                 : g.Align == 'C' ? e.Anchor - width / 2
                                  : e.Anchor - width;
        list << e;
    }
    return list;
}

// Compares a recorded page with the expected values: the same texts in the same order and
// nothing else, each at its place and size.
void ComparePage(const TRecordedPage& page, const QList<TExpected>& expected) {
    // Turns each recorded operation into a TExpected so that both lists can be compared field by
    // field. Align and Anchor are filled but not compared.
    QList<TExpected> drawn;
    for (const TDrawOp& op : page.List.Ops) {
        // Only text is allowed on a red copy: a line, box or image on the page fails here.
        QCOMPARE(int(op.Kind), int(TOpKind::Text));
        // Screen-only text would not reach paper, so none may appear on a printed page.
        QVERIFY(!op.ScreenOnly);
        const TPrintFont& font = page.List.Fonts[op.Font];
        // Font is an index into the page's font table. The op's X is the left end of the text,
        // which is why it is compared with the expected Left.
        drawn << TExpected{op.Text, op.X, op.Y, font.Size, font.Family, 'L', op.X};
    }
    // Comparing the counts first catches both missing and extra texts. The loop below then checks
    // order, because item i is matched only to item i.
    QCOMPARE(drawn.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const TExpected& e = expected[i];
        const TExpected& d = drawn[i];
        // The failure message names the item's index and expected text, followed by the value that
        // was actually drawn.
        const QByteArray where = QStringLiteral("item %1 \"%2\"").arg(i).arg(e.Text).toUtf8();
        QVERIFY2(d.Text == e.Text, where + " drawn as \"" + d.Text.toUtf8() + '"');
        // The tolerance of 1e-9 in only absorbs floating-point rounding. Positions must match the
        // tables exactly.
        QVERIFY2(std::abs(d.Left - e.Left) < 1e-9, where + " x " + QByteArray::number(d.Left));
        QVERIFY2(std::abs(d.Y - e.Y) < 1e-9, where + " y " + QByteArray::number(d.Y));
        QVERIFY2(std::abs(d.Points - e.Points) < 1e-9,
                 where + " size " + QByteArray::number(d.Points));
        QVERIFY2(d.Face == e.Face, where + " face " + d.Face.toUtf8());
    }
}

// ---- PDF words ------------------------------------------------------------------------------

// ---- One form through the layout ---------------------------------------------------------

TRecordedPage PrintOne(TFormType form, const TRecord& payer, const TRecord& payee, int slot = 1,
                       TOffsetPair offsets = {}) {
    // Prints one payee's red copy straight through the form's layout, without a data module. Only
    // the first recorded page is returned.
    const TPrintLayout layout = FormPrintLayout(form);
    TPrintRunState state;
    state.FormType = form;
    // Route 2 is the value every call in this file uses, both for the red copies and for the 1096.
    state.Route = 2;
    state.Payer = &payer;
    state.Offsets = offsets;
    // The lambda captures by reference. The layout, payer, payee and state only have to outlive
    // this call, because the state holds a pointer to the payer.
    const TMemorySink sink = PnTest::RunIntoMemory(
        [&](TReportPrinter& p) { layout.PrintRedCopy(p, payee, slot, state); });
    // If nothing was recorded, at(0) fails instead of reading past the end.
    return sink.Pages.at(0);
}

// A 1096 page together with the creation date the sink recorded, so that the date printed on the
// page can be compared with it.
struct TOneSummary {
    TRecordedPage Page;
    QDate RunDate;
};

// Prints only the 1096 summary from the given totals. Forms, withheld and total go straight into
// the run state, bypassing any payees.
TOneSummary PrintSummary(TFormType form, const TRecord& payer, int forms, double withheld,
                         double total, TOffsetPair offsets = {}) {
    const TPrintLayout layout = Form1096PrintLayout();
    TPrintRunState state;
    state.FormType = form;
    state.Is1096 = true;
    state.Route = 2;
    state.Payer = &payer;
    state.Offsets = offsets;
    // These three numbers are printed on the 1096. the1096Figures checks where and how each of
    // them appears.
    state.FormCount = forms;
    state.WithheldTotal = withheld;
    state.AmountTotal = total;
    const TMemorySink sink =
        PnTest::RunIntoMemory([&](TReportPrinter& p) { layout.PrintSummary(p, state); });
    // The date is taken from the sink's creation time, not from a second clock reading, so it
    // matches the run that was printed.
    return {sink.Pages.at(0), sink.Info.Created.date()};
}

// Returns the first text op with exactly this text, or null. Duplicate texts are not told apart,
// so tests only look up texts that are unique on the page.
const TDrawOp* TextOp(const TRecordedPage& page, const QString& text) {
    for (const TDrawOp& op : page.List.Ops)
        if (op.Kind == TOpKind::Text && op.Text == text)
            return &op;
    return nullptr;
}

// The text whose left end lies at (x, y), or nothing.
QString TextAt(const TRecordedPage& page, double x, double y) {
    // The op's X is its left end, so a centred or right-aligned value must be looked up at its
    // computed left end. An empty result means nothing starts there.
    for (const TDrawOp& op : page.List.Ops)
        if (op.Kind == TOpKind::Text && std::abs(op.X - x) < 1e-9 && std::abs(op.Y - y) < 1e-9)
            return op.Text;
    return QString();
}

// Returns -1 for a missing op, so a size comparison fails instead of dereferencing null.
double PointsOf(const TRecordedPage& page, const TDrawOp* op) {
    return op ? page.List.Fonts[op->Font].Size : -1.0;
}

// A sparse payer: fields not set here stay at whatever a new TRecord holds, which is unlike the
// fully filled FixturePayer. The short texts print in capitals as "PAYER", "ADDR " and "CITY".
TRecord SimplePayer() {
    TRecord r(PayerLayout());
    using namespace PayerField;
    r.setText(PayerName, QStringLiteral("payer"));
    r.setText(Address1, QStringLiteral("addr"));
    r.setText(CityStZip, QStringLiteral("city"));
    r.setText(PhoneNum, QStringLiteral("555-123-4567"));
    r.setText(EmpIDNum, QStringLiteral("12-3456789"));
    r.setText(RTN, QStringLiteral("011000015"));
    return r;
}

// "TEXT@y" or "TEXT@x,y" or "TEXT@x,y/points" as the tables below write an expected value.
struct TAt {
    // The text to look for, taken from before the last '@'.
    QString Text;
    // X stays -1 when the written form has no "x,". Points stays -1 when there is no "/points".
    // The fitted-size tests write the size in the Y slot, as "TEXT@points".
    double X = -1, Y = 0, Points = -1;
};
// Parses the mini-notation used in the data rows. Numbers are read with the C locale, so '.' is
// always the decimal point even though initTestCase sets en_US.
TAt ParseAt(const QString& written) {
    TAt at;
    const qsizetype sep = written.lastIndexOf(QLatin1Char('@'));
    at.Text = written.left(sep);
    QString rest = written.mid(sep + 1);
    // The "/points" part is removed before the coordinates are split, so that "0.6,2.33/10" does
    // not leave the size stuck in Y.
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        at.Points = QLocale::c().toDouble(rest.mid(slash + 1));
        rest = rest.left(slash);
    }
    const QStringList xy = rest.split(QLatin1Char(','));
    // Without a comma the list holds a single value, which becomes Y. X then keeps its -1.
    if (xy.size() == 2)
        at.X = QLocale::c().toDouble(xy[0]);
    // The value after the last comma is Y, and it is also the only value when no comma is given.
    at.Y = QLocale::c().toDouble(xy.last());
    return at;
}

} // namespace

// Runs the red-copy printing from the data module down to recorded pages and PDFs. It checks them
// against the golden tables above and against row-by-row cases for single values, payer and payee
// lines, fitted sizes, the 1096 and refusals.
class TstRedCopy : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test. It fixes the locale and points the application's home at a
    // fresh temporary directory.
    void initTestCase() {
        // en_US is set as the default locale so that number and date formatting cannot change with
        // the machine running the tests.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(FHome.isValid());
        // Every fixture file is written under this directory, which QTemporaryDir removes when the
        // test object is destroyed.
        PnTest::UseHome(FHome.path());
    }
    // Drops the data module after each test function and each data row, so that no open payer file
    // carries over to the next case.
    void cleanup() { FDm.reset(); }

    // Every form, every slot of a sheet and the first slot of the next, with offsets: the
    // golden table's values at their places, in its order, and nothing else on the pages.
    void everyFormMatchesItsGoldenTable_data() {
        // Each form gets three rows: no offsets, a small offset down and left, and a larger offset
        // up and right. Negative vertical values move up and negative horizontal values move left.
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("vertical");
        QTest::addColumn<double>("horizontal");
        for (int i = 0; i < kForms.size(); ++i) {
            const QString name = FormTypeName(kForms[i].Form);
            QTest::addRow("%s, offsets 0", qPrintable(name)) << i << 0.0 << 0.0;
            QTest::addRow("%s, down 0.1, left 0.05", qPrintable(name)) << i << 0.1 << -0.05;
            QTest::addRow("%s, up 0.25, right 0.3", qPrintable(name)) << i << -0.25 << 0.3;
        }
    }
    // Prints one sheet plus one more form of the case's type through the full red-copy path. It
    // then checks both pages against the golden table, slot by slot.
    void everyFormMatchesItsGoldenTable() {
        QFETCH(int, index);
        QFETCH(double, vertical);
        QFETCH(double, horizontal);
        const TFormCase& c = kForms[index];
        // The number of slots per sheet is the number of slot bases for this form.
        const int perSheet = int(c.SlotBases.size());
        // One payee more than a sheet holds forces a second page with a single form on it.
        const QList<TRecord> payees = OpenFixture(perSheet + 1);
        TMemorySink sink;
        // Offsets are passed vertical first, then horizontal. The false selects the forms
        // themselves rather than the 1096.
        PrintRedCopies(*FDm, c.Form, false, {vertical, horizontal}, sink);

        // Exactly two pages: one full sheet and one sheet holding only the extra form.
        QCOMPARE(int(sink.Pages.size()), 2);
        // No artwork may be emitted, so the pages contain nothing but the values.
        QVERIFY(sink.Artworks.empty());
        for (int page = 0; page < 2; ++page) {
            QList<TExpected> expected;
            // The payees come back in name order, so the payee for slot s on page p is at index p
            // * perSheet + s. On the second page only slot 0 is used.
            const int onPage = page == 0 ? perSheet : 1;
            for (int slot = 0; slot < onPage; ++slot)
                expected << Expected(*c.Golden, payees[page * perSheet + slot],
                                     c.SlotBases[slot] + vertical, horizontal, {});
            // A default QDate is passed to Expected because none of the form tables contain a
            // "DATE" entry.
            ComparePage(sink.Pages[std::size_t(page)], expected);
            // Each page must be a US Letter sheet of 8.5 by 11 in.
            QCOMPARE(sink.Pages[std::size_t(page)].Size, QSizeF(8.5, 11.0));
        }
    }

    // Four fixture 1099-NEC forms go into the 1096, offset 0.2 down and 0.1 right. The k1096
    // totals are four times the filled amounts of box 4 and box 5.
    void the1096MatchesItsGoldenTable() {
        OpenFixture(4);
        TMemorySink sink;
        // True selects the 1096 summary instead of the red copies of the forms.
        PrintRedCopies(*FDm, ft1099NEC, true, {0.2, 0.1}, sink);
        QCOMPARE(int(sink.Pages.size()), 1);
        // k1096 contains no payee fields, so the current payee only satisfies the signature of
        // Expected. The run date comes from the sink and is used for the "DATE" entry.
        ComparePage(sink.Pages[0],
                    Expected(k1096, FDm->CurPayee, 0.2, 0.1, sink.Info.Created.date()));
        // The document title recorded for the 1096 run.
        QCOMPARE(sink.Info.Title, QStringLiteral("Form 1096 Report"));
    }

    // Where every value of every form lands on the PDF page, read back by poppler: within
    // 0.01 in of the golden position (left edge, centre or right edge; baseline), every word
    // accounted for and no other word on the page.
    // Also through the printer output printing to a file (what the print dialog's "print to
    // file" gives), which embeds its font.
    void pdfPositionsMatchTheGoldenTables_data() {
        // The rows cover each form written by the PDF writer, the 1096 (index -1) by the PDF
        // writer, and each form again through the printer sink.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("printer");
        for (int i = 0; i < kForms.size(); ++i)
            QTest::addRow("%s", qPrintable(FormTypeName(kForms[i].Form))) << i << false;
        // Index -1 marks the 1096 row. The test body builds its case for it instead of looking one
        // up in kForms.
        QTest::addRow("1096") << -1 << false;
        for (int i = 0; i < kForms.size(); ++i)
            QTest::addRow("%s, printer output", qPrintable(FormTypeName(kForms[i].Form)))
                << i << true;
    }
    // Writes a real PDF and reads the words back with their boxes. Every expected word must lie
    // within 0.01 in of its golden position, and the PDF must contain no other word.
    void pdfPositionsMatchTheGoldenTables() {
        QFETCH(int, index);
        QFETCH(bool, printer);
        // Non-round offsets in both directions make sure that the offsets are actually applied,
        // and not lost in the rounding of the PDF coordinates.
        const double vertical = 0.13, horizontal = -0.07;
        const bool is1096 = index < 0;
        // The 1096 has a single slot with base 0, so its table is measured from the top of the
        // sheet plus the offset.
        const TFormCase c = is1096 ? TFormCase{ft1099NEC, &k1096, {0.0}} : kForms[index];
        const int perSheet = is1096 ? 1 : int(c.SlotBases.size());
        // The 1096 sums four 1099-NEC forms. A form case needs one more payee than its sheet
        // holds, giving two pages.
        const QList<TRecord> payees = OpenFixture(is1096 ? 4 : perSheet + 1);
        const QString pdf = FHome.filePath(QStringLiteral("redcopy.pdf"));
        QDate runDate;
        {
            TPrinterSettings settings;
            settings.OutputFileName = pdf;
            // The printer sink is given only an output file name. The PDF writer writes directly
            // to that file with the application's document info.
            const std::unique_ptr<TPageSink> sink =
                printer ? CreatePrinterSink(settings)
                        : std::make_unique<TPdfWriter>(pdf, TPdfInfo::Application());
            PrintRedCopies(*FDm, c.Form, is1096, {vertical, horizontal}, *sink);
            // Read right after printing, this date is used for the 1096's "DATE" entry.
            runDate = QDate::currentDate();
        }
        // The metrics are read from the font embedded in the file. They are only required to be
        // usable for the printer output, which embeds its font.
        const PnTest::TFontMetrics embedded = PnTest::EmbeddedFontMetrics(pdf);
        // A usable font must have a positive ascent and a negative descent. Baselines are derived
        // from these, and they depend on the font.
        if (printer)
            QVERIFY(embedded.Ascent > 0 && embedded.Descent < 0);
        // The HTML path is where the word listing is written during extraction, inside the
        // temporary home.
        const QList<PnTest::TWord> words =
            PnTest::Words(pdf, FHome.filePath(QStringLiteral("redcopy.html")));
        QVERIFY2(!words.isEmpty(), "pdftotext read no words");

        // The expected words with the position each must have.
        struct TWant {
            int Page;
            QString Text;
            double Anchor, Y;
            char Align;
            QString Face;
        };
        QList<TWant> wanted;
        // The 1096 is a single page. Each form case has two pages, as in the recorded-page test.
        const int pages = is1096 ? 1 : 2;
        for (int page = 0; page < pages; ++page) {
            // The slot layout is the same as in the recorded-page test: a full first page and one
            // form on the second.
            const int onPage = page == 0 ? perSheet : 1;
            for (int slot = 0; slot < onPage; ++slot) {
                // The 1096 golden table reads no payee field, so the current payee is passed only
                // because a record is required.
                const TRecord& payee = is1096 ? FDm->CurPayee : payees[page * perSheet + slot];
                for (const TExpected& e : Expected(*c.Golden, payee, c.SlotBases[slot] + vertical,
                                                   horizontal, runDate)) {
                    // Words are split at blanks; a later word of a fixed-pitch text starts
                    // where its characters put it.
                    qsizetype at = 0;
                    // The PDF text is split into words at blanks, so each space-separated piece of
                    // an expected text becomes its own wanted word.
                    for (const QString& w : e.Text.split(QLatin1Char(' '))) {
                        // Worked example: "IL 0123456789ab" at 12 points starting at 4.98 puts its
                        // second word at 4.98 + width("IL ") = 4.98 + 0.3 = 5.28.
                        const double left = e.Left + CourierWidth(e.Text.left(at), e.Points);
                        // Only the first word keeps the text's anchor and alignment. Every later
                        // word is placed by its left edge.
                        wanted << TWant{
                            page + 1, w, at == 0 ? e.Anchor : left, e.Y, at == 0 ? e.Align : 'L',
                            e.Face};
                        // Skips past the word and the single blank that followed it. Two blanks in
                        // a row would yield an empty word here.
                        at += w.size() + 1;
                    }
                }
            }
        }
        // Equal counts, combined with the one-to-one matching below, mean that no word on the page
        // is left unexplained.
        QCOMPARE(words.size(), wanted.size());

        // Marks the words already matched, so that two identical texts, such as repeated "X" marks
        // or amounts, each claim a different word.
        QList<bool> used(words.size(), false);
        double largest = 0.0;
        for (const TWant& w : wanted) {
            // Starts at the largest double, so that the first candidate word always becomes the
            // best match.
            double best = std::numeric_limits<double>::max();
            int bestAt = -1;
            for (int i = 0; i < words.size(); ++i) {
                const PnTest::TWord& word = words[i];
                // A candidate must be unused, on the same page and carry the same text. Among
                // those, the nearest one wins.
                if (used[i] || word.Page != w.Page || word.Text != w.Text)
                    continue;
                // Printer output is measured with the embedded font. The PDF writer's output uses
                // standard Courier metrics, or Times metrics for the Coronet signature.
                const PnTest::TFontMetrics m = printer ? embedded
                                               : w.Face == QLatin1String("Coronet")
                                                   ? PnTest::kTimesMetrics
                                                   : PnTest::kCourierMetrics;
                // The baseline is derived from the word's box and the font's ascent and descent,
                // then converted from points to inches.
                const double baseline = PnTest::Baseline(word, m) / 72.0;
                // The word's box edge is chosen to match the anchor's kind: left edge, centre of
                // the box or right edge. It is converted from points to inches.
                const double x = (w.Align == 'L'   ? word.XMin
                                  : w.Align == 'C' ? (word.XMin + word.XMax) / 2
                                                   : word.XMax) /
                                 72.0;
                // The distance is the larger of the two axis errors, so a word passes only if both
                // x and y are within the tolerance.
                const double off = std::max(std::abs(x - w.Anchor), std::abs(baseline - w.Y));
                // A strict comparison keeps the first of two equally near words in the list.
                if (off < best) {
                    best = off;
                    bestAt = i;
                }
            }
            // Fails if every word with this text on this page is already used, or if there is none
            // at all.
            QVERIFY2(bestAt >= 0,
                     qPrintable(QStringLiteral("page %1: no word \"%2\"").arg(w.Page).arg(w.Text)));
            // The 0.01 in bound covers rounding in the PDF coordinates and the text extraction.
            QVERIFY2(
                best <= 0.01,
                qPrintable(
                    QStringLiteral("page %1: \"%2\" %3 in off").arg(w.Page).arg(w.Text).arg(best)));
            // The match is greedy: a wanted word claims its nearest word. A later wanted word with
            // the same text can only take one that is still left.
            used[bestAt] = true;
            largest = std::max(largest, best);
        }
        // The worst deviation is logged even when the test passes, to show how close to the bound
        // the output came.
        qInfo("largest deviation %.5f in", largest);
    }

    // Single values at the places the layouts give them, with offsets and slots.
    void singleValues_data() {
        // Each row sets one payee field to a value, prints one slot with the given offsets, and
        // names the text expected at a left end and baseline.
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("slot");
        QTest::addColumn<double>("vertical");
        QTest::addColumn<double>("horizontal");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("x"); // left end of the text
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("text"); // empty: nothing printed there
        using V = QVariant;
        // The slot base is 4.2 for slot 2. With offsets, box 1's position becomes x 4.0 - 0.05 =
        // 3.95 and y 4.2 + 0.1 + 1.33 = 5.63.
        QTest::newRow("1099-NEC box 1 of the second form, down 0.1 and left 0.05")
            << int(ft1099NEC) << 2 << 0.1 << -0.05 << "F1099NEC1" << V(12.5) << 3.95 << 5.63
            << "12.50";
        // A zero amount prints nothing at all: the expected empty string means no text starts at
        // that place.
        QTest::newRow("1099-NEC amount of 0 is not printed")
            << int(ft1099NEC) << 1 << 0.0 << 0.0 << "F1099NEC4" << V(0.0) << 4.0 << 2.83 << "";
        QTest::newRow("1099-NEC amount without thousands separators")
            << int(ft1099NEC) << 1 << 0.0 << 0.0 << "F1099NEC4" << V(1234567.891) << 4.0 << 2.83
            << "1234567.89";
        // A NaN amount is still printed and formats as "0.00". The row name records that this is
        // what the layout does.
        QTest::newRow("1099-NEC amount that is not a number counts as above 0")
            << int(ft1099NEC) << 1 << 0.0 << 0.0 << "F1099NEC4"
            << V(std::numeric_limits<double>::quiet_NaN()) << 4.0 << 2.83 << "0.00";
        // The position is slot 3's base (7.85) plus the account line (2.83), at the left margin.
        QTest::newRow("1099-NEC third form's account number")
            << int(ft1099NEC) << 3 << 0.0 << 0.0 << "AcctNum1099NEC" << V("A-1") << 0.6
            << 7.85 + 2.83 << "A-1";
        QTest::newRow("1099-MISC second form's box 17, second line")
            << int(ft1099MISC) << 2 << 0.0 << 0.0 << "F1099MISC17_2" << V(3.0) << 6.85 << 6.03 + 4.5
            << "3.00";
        // The 1099-INT mark sits 0.03 above its slot base: 6.05 - 0.03 = 6.02.
        QTest::newRow("1099-INT corrected mark of the second form")
            << int(ft1099INT) << 2 << 0.0 << 0.0 << "Corrected1099INT" << V(true) << 3.15 << 6.02
            << "X";
        // Unlike other amounts, box 17 prints "0.00" even when its value is zero.
        QTest::newRow("1099-INT box 17 of 0 prints 0.00, first line")
            << int(ft1099INT) << 1 << 0.0 << 0.0 << "F1099INT17_1" << V(0.0) << 6.85 << 4.83
            << "0.00";
        QTest::newRow("1099-INT box 17 of 0 prints 0.00, second line")
            << int(ft1099INT) << 2 << 0.0 << 0.0 << "F1099INT17_2" << V(0.0) << 6.85 << 6.05 + 4.5
            << "0.00";
        QTest::newRow("1099-INT box 10 alone is printed where it belongs")
            << int(ft1099INT) << 1 << 0.0 << 0.0 << "F1099INT10" << V(3.0) << 4.1 << 4.17 << "3.00";
        QTest::newRow("1099-DIV state tax of 0 is not printed")
            << int(ft1099DIV) << 1 << 0.0 << 0.0 << "F1099DIV15_1" << V(0.0) << 5.5 << 4.83 << "";
        QTest::newRow("1099-DIV corrected mark above the slot base")
            << int(ft1099DIV) << 2 << 0.0 << 0.0 << "Corrected1099DIV" << V(true) << 3.13 << 6.01
            << "X";
        // Worked example: "7" is 0.1 in wide at 12 points, so when centred on 4.4 it starts at
        // 4.35.
        QTest::newRow("1099-R one-character distribution code centred on 4.4")
            << int(ft1099R) << 1 << 0.0 << 0.0 << "F1099R7" << V("7") << 4.35 << 3.69 << "7";
        // Worked example: "7D" is 0.2 in wide, so when centred on 4.4 it starts at 4.3.
        QTest::newRow("1099-R two-character distribution code centred on 4.4")
            << int(ft1099R) << 1 << 0.0 << 0.0 << "F1099R7" << V("7D") << 4.3 << 3.69 << "7D";
        QTest::newRow("1099-R percentage in plain digits")
            << int(ft1099R) << 1 << 0.0 << 0.0 << "F1099R8a" << V(25) << 6.2 << 3.67 << "25";
        QTest::newRow("1099-R box 11 blank is not printed")
            << int(ft1099R) << 1 << 0.0 << 0.0 << "F1099R11" << V("  ") << 2.3 << 4.52 << "";
        // Only the text "2/3/2021" is given here; whether a date is valid is decided by the
        // layout, and this one is expected to print nothing.
        QTest::newRow("1099-R invalid date of payment is not printed")
            << int(ft1099R) << 1 << 0.0 << 0.0 << "F1099RDOP" << V("2/3/2021") << 3.05 << 5.03
            << "";
        QTest::newRow("1099-S corrected mark of the third form, down 0.1")
            << int(ft1099S) << 3 << 0.1 << 0.0 << "Corrected1099S" << V(true) << 3.17 << 7.96
            << "X";
        QTest::newRow("1099-S box 3 in capitals") << int(ft1099S) << 1 << 0.0 << 0.0 << "F1099S3_2"
                                                  << V("lot 7b") << 4.1 << 2.0 << "LOT 7B";
        QTest::newRow("1098 box 5 with box 4 empty stays on its line at the right")
            << int(ft1098) << 1 << 0.0 << 0.0 << "F1098_5" << V(5.0) << 5.4 << 2.67 << "5.00";
        // An Int32 box 9 of zero still prints as "0", unlike a zero amount.
        QTest::newRow("1098 box 9 of 0 prints 0")
            << int(ft1098) << 1 << 0.0 << 0.0 << "F1098_9" << V(0) << 0.6 << 4.5 << "0";
        QTest::newRow("1098 borrower's address as typed")
            << int(ft1098) << 1 << 0.0 << 0.0 << "Address1" << V("12 Elm st") << 0.6 << 3.5
            << "12 Elm st";
        // Month 13 makes the date invalid, so nothing is printed at box 11's place.
        QTest::newRow("1098 invalid box 11 date is not printed")
            << int(ft1098) << 1 << 0.0 << 0.0 << "F1098_11" << V("13/01/2021") << 6.7 << 5.0 << "";
    }
    // Prints one slot with a single field of the fixture payee changed. The text that starts
    // exactly at the given left end and baseline must equal the expected text, or be empty.
    void singleValues() {
        QFETCH(int, form);
        QFETCH(int, slot);
        QFETCH(double, vertical);
        QFETCH(double, horizontal);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, text);
        // A fixture payee named "Payee", built by the fixture helper. Only the field under test is
        // set on top of it.
        TRecord payee = fixture::Payee(QStringLiteral("Payee"));
        // The field name in the row must exist in the payee layout, or the row fails before
        // anything is printed.
        const TFieldDef* def = PayeeLayout().Find(field);
        QVERIFY(def);
        // The QVariant is converted to the type the field stores, so rows can write 12.5, 25, true
        // or "7D" alike.
        switch (def->Kind) {
        case TFieldKind::Money:
            payee.setMoney(*def, value.toDouble());
            break;
        case TFieldKind::Int32:
            payee.setWhole(*def, value.toInt());
            break;
        case TFieldKind::Flag:
            payee.setFlag(*def, value.toBool());
            break;
        case TFieldKind::Text:
            payee.setText(*def, value.toString());
            break;
        }
        // The simple payer keeps the payer block short and known, so that only the payee field
        // under test varies between rows.
        const TRecordedPage page =
            PrintOne(TFormType(form), SimplePayer(), payee, slot, {vertical, horizontal});
        // Compares texts at an exact position. A value printed at the right text but the wrong
        // place gives an empty result and fails.
        QCOMPARE(TextAt(page, x, y), text);
    }

    // The payer block: each line 0.17 in below the one before, the trade name taking a line
    // only when there is one (never on the 1099-S).
    void payerBlockLines_data() {
        // Each row gives the expected payer-block lines as TEXT@y, or TEXT@x,y where x is not 0.6,
        // for slot 1 with no offsets.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("tradeName");
        QTest::addColumn<QStringList>("lines"); // TEXT@y, slot 1, offsets 0
        const QString trade = QStringLiteral("trade");
        // Without a trade name the lines fall at 1.0, 1.17 and 1.34: the slot base of 0.5 plus
        // 0.5, 0.67 and 0.84. "ADDR " keeps the blank that the empty second address line leaves
        // behind.
        const QStringList noTrade = {"PAYER@1.0", "ADDR @1.17", "CITY@1.34"};
        // A trade name takes the second line, and every line below it moves down by 0.17.
        const QStringList withTrade = {"PAYER@1.0", "TRADE@1.17", "ADDR @1.34", "CITY@1.51"};
        // The telephone line follows the block: at 1.51 without a trade name and at 1.68 with one.
        const QString phone = QStringLiteral("555-123-4567@");
        QTest::newRow("1099-NEC without trade name") << int(ft1099NEC) << "" << noTrade;
        QTest::newRow("1099-NEC with trade name") << int(ft1099NEC) << trade << withTrade;
        QTest::newRow("1099-MISC without trade name")
            << int(ft1099MISC) << "" << (noTrade + QStringList{phone + "1.51"});
        QTest::newRow("1099-MISC with trade name")
            << int(ft1099MISC) << trade << (withTrade + QStringList{phone + "1.68"});
        // On the 1099-INT the payer's RTN "011000015" prints at x 4.1 on the name line (1.0),
        // whether or not there is a trade name.
        QTest::newRow("1099-INT with trade name, the RTN on the name line")
            << int(ft1099INT) << trade
            << (withTrade + QStringList{phone + "1.68", "011000015@4.1,1.0"});
        // A trade name made only of blanks counts as none, so it takes no line.
        QTest::newRow("1099-INT blank trade name takes no line")
            << int(ft1099INT) << "   " << (noTrade + QStringList{phone + "1.51"});
        QTest::newRow("1099-DIV with trade name")
            << int(ft1099DIV) << trade << (withTrade + QStringList{phone + "1.68"});
        QTest::newRow("1099-R without trade name")
            << int(ft1099R) << "" << (noTrade + QStringList{phone + "1.51"});
        QTest::newRow("1099-R with trade name")
            << int(ft1099R) << trade << (withTrade + QStringList{phone + "1.68"});
        // The trade name is given but never printed on the 1099-S, so the block keeps the
        // positions it has without one.
        QTest::newRow("1099-S never prints the trade name")
            << int(ft1099S) << trade << (noTrade + QStringList{phone + "1.51"});
        QTest::newRow("1098 with trade name")
            << int(ft1098) << trade << (withTrade + QStringList{phone + "1.68"});
    }
    // Checks that each listed payer line starts at its x (0.6 unless given) and sits on its
    // baseline.
    void payerBlockLines() {
        QFETCH(int, form);
        QFETCH(QString, tradeName);
        QFETCH(QStringList, lines);
        TRecord payer = SimplePayer();
        // The trade name is stored as given. It is printed in capitals as "TRADE".
        payer.setText(PayerField::TradeName, tradeName);
        // The payee is irrelevant here. Only the payer block is inspected.
        const TRecordedPage page =
            PrintOne(TFormType(form), payer, fixture::Payee(QStringLiteral("p")));
        for (const QString& line : lines) {
            const TAt at = ParseAt(line);
            const TDrawOp* op = TextOp(page, at.Text);
            QVERIFY2(op, qPrintable(at.Text));
            // When a line gives no x, ParseAt leaves -1, and the default left margin of 0.6 is
            // used.
            QCOMPARE(op->X, at.X < 0 ? 0.6 : at.X);
            // The baseline is compared with a tolerance, because values like 1.17 come from sums
            // that need not equal the literal exactly.
            QVERIFY2(std::abs(op->Y - at.Y) < 1e-9, qPrintable(line));
        }
        // The trade name is printed only where a line is listed for it.
        QCOMPARE(TextOp(page, QStringLiteral("TRADE")) != nullptr,
                 lines.contains(QStringLiteral("TRADE@1.17")));
    }

    // One name line or two: without a second name line the name is on the lower line.
    void recipientNameLines_data() {
        // Each row lists where the payee name ("NAME") and the second name line ("COMP") start,
        // for slot 1 with no offsets.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("compName");
        QTest::addColumn<QStringList>("lines"); // TEXT@x,y, slot 1, offsets 0
        // With one name line the name moves to the lower line: 0.5 + 1.83 = 2.33 on the 1099-NEC.
        QTest::newRow("1099-NEC one line") << int(ft1099NEC) << "" << QStringList{"NAME@0.6,2.33"};
        QTest::newRow("1099-NEC blank second line counts as none")
            << int(ft1099NEC) << "  " << QStringList{"NAME@0.6,2.33"};
        // With a second name line the name takes the upper line (2.17) and "COMP" the lower one
        // (2.33).
        QTest::newRow("1099-NEC two lines")
            << int(ft1099NEC) << "comp" << QStringList{"NAME@0.6,2.17", "COMP@0.6,2.33"};
        QTest::newRow("1099-MISC one line") << int(ft1099MISC) << "" << QStringList{"NAME@0.6,3.0"};
        QTest::newRow("1099-MISC two lines")
            << int(ft1099MISC) << "comp" << QStringList{"NAME@0.6,2.83", "COMP@0.6,3.0"};
        QTest::newRow("1099-INT two lines")
            << int(ft1099INT) << "comp" << QStringList{"NAME@0.6,2.83", "COMP@0.6,3.0"};
        QTest::newRow("1099-DIV one line") << int(ft1099DIV) << "" << QStringList{"NAME@0.6,3.0"};
        // On the 1099-R the lower name line is indented to 0.65, and that holds for a lone name
        // too.
        QTest::newRow("1099-R one line, indented")
            << int(ft1099R) << "" << QStringList{"NAME@0.65,3.19"};
        QTest::newRow("1099-R two lines, the second indented")
            << int(ft1099R) << "comp" << QStringList{"NAME@0.6,3.02", "COMP@0.65,3.19"};
        QTest::newRow("1099-S two lines")
            << int(ft1099S) << "comp" << QStringList{"NAME@0.6,2.17", "COMP@0.6,2.33"};
        QTest::newRow("1098 one line") << int(ft1098) << "" << QStringList{"NAME@0.6,3.0"};
    }
    // Checks that each listed name line is at its place, and that "COMP" is printed exactly when
    // the row lists two lines.
    void recipientNameLines() {
        QFETCH(int, form);
        QFETCH(QString, compName);
        QFETCH(QStringList, lines);
        TRecord payee = fixture::Payee(QStringLiteral("name"));
        // An empty or all-blank second name line must produce no "COMP" text.
        payee.setText(PayeeField::CompName, compName);
        const TRecordedPage page = PrintOne(TFormType(form), SimplePayer(), payee);
        for (const QString& line : lines) {
            const TAt at = ParseAt(line);
            // The check uses an exact position, so a name printed on the wrong line leaves the
            // expected place empty and fails.
            QCOMPARE(TextAt(page, at.X, at.Y), at.Text);
        }
        // One listed line means the second name line must be absent from the page. Two listed
        // lines mean it must be present.
        QCOMPARE(TextOp(page, QStringLiteral("COMP")) != nullptr, lines.size() == 2);
    }

    // Fitted sizes: FitFontSize of the text's length (or of another text's), kept or set back
    // to 12 as each form's table says.
    void fittedSizes_data() {
        // Each row sets the trade name, the payee name and the second name line, then lists the
        // points size each named text must have.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("tradeName");
        QTest::addColumn<QString>("payeeName");
        QTest::addColumn<QString>("compName");
        QTest::addColumn<QStringList>("sizes"); // TEXT@points
        const QString forty(40, QLatin1Char('n'));
        const QString FORTY(40, QLatin1Char('N'));
        const QString thirtySix(36, QLatin1Char('t')); // 120 / 11.25 in 3.2 in
        // Writes the size with 17 significant digits, so that ParseAt reads back exactly the same
        // double.
        const auto at = [](const QString& text, double points) {
            return text + QLatin1Char('@') + QString::number(points, 'g', 17);
        };
        // p40 = 120 * 3.2 / 40 = 9.6, the size of the 40-character payer name.
        const double p40 = 9.6, p36 = 120.0 / 11.25;
        // The trade name takes the payer name's fitted size, and the address goes back to 12. "P"
        // is the payee name "p" in capitals, at 12.
        QTest::newRow("1099-NEC trade name at the payer name's size, then 12")
            << int(ft1099NEC) << "trade"
            << "p"
            << "" << QStringList{at(FORTY, p40), at("TRADE", p40), at("ADDR ", 12), at("P", 12)};
        // Without a trade name on the 1099-NEC, the address, city and payer ID keep the payer
        // name's 9.6. The payee lines are at 12.
        QTest::newRow("1099-NEC without trade name the block keeps the payer name's size")
            << int(ft1099NEC) << ""
            << "p"
            << "" << QStringList{at(FORTY, p40),        at("ADDR ", p40), at("CITY", p40),
                                 at("12-3456789", p40), at("P", 12),      at("EADDR", 12)};
        // A 40-character payee name fits at 9.6, and the second name line "COMP" takes the same
        // size.
        QTest::newRow("1099-NEC second name line at the payee name's size")
            << int(ft1099NEC) << "trade" << forty << "comp"
            << QStringList{at(FORTY, p40), at("COMP", p40), at("EADDR", 12)};
        // On the 1099-INT a 36-character trade name gets its own fitted size, 120 / 11.25. The RTN
        // and the address stay at 12.
        QTest::newRow("1099-INT trade name fitted by its own length")
            << int(ft1099INT) << thirtySix << "p"
            << ""
            << QStringList{at(FORTY, p40), at("011000015", 12),
                           at(QString(36, QLatin1Char('T')), p36), at("ADDR ", 12)};
        QTest::newRow("1099-DIV trade name at the payer name's size")
            << int(ft1099DIV) << "t"
            << "p"
            << "" << QStringList{at(FORTY, p40), at("T", p40), at("ADDR ", 12)};
        QTest::newRow("1099-R block at 12 after the names, also without a trade name")
            << int(ft1099R) << ""
            << "p"
            << "" << QStringList{at(FORTY, p40), at("ADDR ", 12), at("CITY", 12)};
        QTest::newRow("1099-S payer name then 12")
            << int(ft1099S) << ""
            << "p"
            << "" << QStringList{at(FORTY, p40), at("ADDR ", 12)};
        // On the 1099-S the second name line is fitted by its own length. "COMP" is short, so it
        // stays at 12 even after a 9.6-point name.
        QTest::newRow("1099-S each name line fitted by its own length")
            << int(ft1099S) << "" << forty << "comp" << QStringList{at(FORTY, p40), at("COMP", 12)};
        QTest::newRow("1098 trade name at the payer name's size")
            << int(ft1098) << "trade"
            << "p"
            << "" << QStringList{at(FORTY, p40), at("TRADE", p40)};
    }
    // The payer name is always 40 characters, so it always prints at 9.6. Each row changes only
    // the trade and payee name lines.
    void fittedSizes() {
        QFETCH(int, form);
        QFETCH(QString, tradeName);
        QFETCH(QString, payeeName);
        QFETCH(QString, compName);
        QFETCH(QStringList, sizes);
        TRecord payer = SimplePayer();
        // Forty 'n' characters print in capitals, which matches the FORTY text in the rows.
        payer.setText(PayerField::PayerName, QString(40, QLatin1Char('n')));
        payer.setText(PayerField::TradeName, tradeName);
        TRecord payee = fixture::Payee(payeeName);
        payee.setText(PayeeField::CompName, compName);
        // A known payee address, "EADDR" in capitals, lets the rows check that the size after the
        // name lines is back to 12.
        payee.setText(PayeeField::Address1, QStringLiteral("eaddr"));
        const TRecordedPage page = PrintOne(TFormType(form), payer, payee);
        for (const QString& size : sizes) {
            // In this notation the number after '@' is a size. ParseAt stores it in Y.
            const TAt at = ParseAt(size);
            const TDrawOp* op = TextOp(page, at.Text);
            QVERIFY2(op, qPrintable(at.Text));
            // The failure message shows the written row together with the size that was actually
            // drawn.
            QVERIFY2(std::abs(PointsOf(page, op) - at.Y) < 1e-9,
                     qPrintable(QStringLiteral("%1 at %2").arg(size).arg(PointsOf(page, op))));
        }
    }

    // The lender's address line of the 1098 is fitted to 3.2 in by its own length: 41
    // characters print at 120 / 12.81 points.
    void lenderAddressIsFittedByItsLength() {
        // Worked example: 30 'a' characters, a blank and "suite-1234" make 41 characters. Fitted
        // to 3.2 in, that is 120 * 3.2 / 41 = 120 / 12.81 points.
        TRecord payer = SimplePayer();
        payer.setText(PayerField::Address1, QString(30, QLatin1Char('a')));
        payer.setText(PayerField::Address2, QStringLiteral("suite-1234"));
        const TRecordedPage page = PrintOne(ft1098, payer, fixture::Payee(QStringLiteral("p")));
        // The printed line is the two address fields joined by a blank and put in capitals.
        const QString line = QString(30, QLatin1Char('A')) + QStringLiteral(" SUITE-1234");
        // An exact compare. The size must be computed the same way the layout computes it.
        QCOMPARE(PointsOf(page, TextOp(page, line)), 120.0 / 12.81);
    }

    // The 1099-R date of payment is fitted to 0.75 in with the font saved before and restored
    // after, so what follows is at 12 points whether the date printed or not.
    void rDateOfPaymentRestoresTheFont_data() {
        // One valid date and one day that does not exist, 02/30.
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("printed");
        QTest::newRow("valid date") << "12/31/2021" << true;
        // February 30 is expected to be rejected, so the date is not printed.
        QTest::newRow("invalid date") << "02/30/2021" << false;
    }
    // Puts a second state amount after the date of payment. That amount must print at 12 points
    // whether or not the date printed.
    void rDateOfPaymentRestoresTheFont() {
        QFETCH(QString, date);
        QFETCH(bool, printed);
        TRecord payee = fixture::Payee(QStringLiteral("p"));
        payee.setText(PayeeField::F1099RDOP, date);
        // A known amount that the layout draws after the date, so its size shows which font was in
        // effect after the date.
        payee.setMoney(PayeeField::F1099R17_2, 4.0);
        const TRecordedPage page = PrintOne(ft1099R, SimplePayer(), payee);
        const TDrawOp* op = TextOp(page, date);
        // The date is printed only when it is valid.
        QCOMPARE(op != nullptr, printed);
        if (op) {
            QCOMPARE(op->X, 3.05);
            QCOMPARE(PointsOf(page, op), 120.0 / 13.33);
        }
        // If the fitted font leaked past the date, "4.00" would be at 9.0 points instead of 12.
        QCOMPARE(PointsOf(page, TextOp(page, QStringLiteral("4.00"))), 12.0);
    }

    // The 1096's form type marks: one "X" in the box of the run's form type.
    void the1096MarksTheFormType_data() {
        // Each row gives where the single "X" for the run's form type must start, with offsets of
        // 0.2 down and 0.1 right.
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("x"); // offsets 0.2 down, 0.1 right
        QTest::addColumn<double>("y");
        QTest::newRow("1098") << int(ft1098) << 1.55 << 4.48;
        QTest::newRow("1099-DIV") << int(ft1099DIV) << 5.85 << 4.48;
        QTest::newRow("1099-INT") << int(ft1099INT) << 6.7 << 4.48;
        QTest::newRow("1099-MISC") << int(ft1099MISC) << 1.15 << 5.15;
        QTest::newRow("1099-NEC") << int(ft1099NEC) << 1.6 << 5.15;
        QTest::newRow("1099-R") << int(ft1099R) << 3.7 << 5.15;
        QTest::newRow("1099-S") << int(ft1099S) << 4.15 << 5.15;
    }
    // Prints a 1096 summary for the row's form type and checks that it has exactly one "X", placed
    // in that type's box.
    void the1096MarksTheFormType() {
        QFETCH(int, form);
        QFETCH(double, x);
        QFETCH(double, y);
        // Three forms, nothing withheld and a total of 30. None of these are checked here, only
        // the mark.
        const TOneSummary s =
            PrintSummary(TFormType(form), SimplePayer(), 3, 0.0, 30.0, {0.2, 0.1});
        // Every op whose text is "X" is counted. With the simple payer, no other value on the page
        // is an X.
        int marks = 0;
        for (const TDrawOp& op : s.Page.List.Ops)
            marks += op.Text == QLatin1String("X");
        // Exactly one mark: no other form type's box may be marked.
        QCOMPARE(marks, 1);
        QCOMPARE(TextAt(s.Page, x, y), QStringLiteral("X"));
    }

    // 1099-NEC, 12 forms, nothing withheld, 15000 reported: 12 ends at 4.4, box 4 empty,
    // 15000.00 in box 5.
    void the1096Figures() {
        // The number of forms is right-aligned on 4.4. Worked example: "12" is 0.2 in wide, so it
        // starts at 4.2.
        const TOneSummary s = PrintSummary(ft1099NEC, SimplePayer(), 12, 0.0, 15000.0);
        const TDrawOp* forms = TextOp(s.Page, QStringLiteral("12"));
        QVERIFY(forms);
        // The right end is computed as the left end plus the Courier width, because ops record
        // only the left end.
        QVERIFY(std::abs(forms->X + CourierWidth(QStringLiteral("12"), 12) - 4.4) < 1e-9);
        QCOMPARE(forms->Y, 3.5);
        // Nothing withheld means box 4 stays empty.
        QCOMPARE(TextAt(s.Page, 4.7, 3.5), QString());
        QCOMPARE(TextAt(s.Page, 6.1, 3.5), QStringLiteral("15000.00"));
        // A second run with 1234.5 withheld checks that box 4 prints the amount with two decimals.
        const TOneSummary withheld = PrintSummary(ft1099NEC, SimplePayer(), 2, 1234.5, 20.0);
        QCOMPARE(TextAt(withheld.Page, 4.7, 3.5), QStringLiteral("1234.50"));
    }

    // Box 1 or box 2, the telephone numbers only in the one accepted layout, and the signature
    // line only for a payer with a signer.
    void the1096FilerAndSignature() {
        // The EIN carries a prefix the layout refuses, and the phone number is not in the accepted
        // layout. The SSN and the fax are expected to print.
        TRecord payer = SimplePayer();
        using namespace PayerField;
        payer.setText(EmpIDNum, QStringLiteral("07-1234567")); // refused prefix
        payer.setText(SocSecNum, QStringLiteral("123-45-6780"));
        payer.setText(PhoneNum, QStringLiteral("(555) 123-4567"));
        payer.setText(FaxNum, QStringLiteral("555-765-4321"));
        payer.setText(SignerName, QStringLiteral("Pat Jones"));
        payer.setText(SignerTitle, QStringLiteral("owner"));
        TOneSummary s = PrintSummary(ft1099MISC, payer, 1, 0.0, 5.0);
        // The refused EIN leaves its place at 0.6 empty, and the SSN goes to the box at 2.1
        // instead.
        QCOMPARE(TextAt(s.Page, 0.6, 3.5), QString());
        QCOMPARE(TextAt(s.Page, 2.1, 3.5), QStringLiteral("123-45-6780"));
        // The phone number in parentheses is not printed. The fax number below it still is.
        QCOMPARE(TextAt(s.Page, 3.4, 2.83), QString());
        QCOMPARE(TextAt(s.Page, 3.4, 3.12), QStringLiteral("555-765-4321"));
        // A signer name and title alone are not enough: without the SignerPresent flag, nothing is
        // printed at or below 6.0 in, where the signature line is.
        for (const TDrawOp& op : s.Page.List.Ops)
            QVERIFY2(op.Y < 6.0, qPrintable(op.Text)); // no signer: nothing below the marks

        // Once the flag is set, the signature, the title and the run date appear on the 6.17
        // baseline.
        payer.setFlag(SignerPresent, true);
        s = PrintSummary(ft1099MISC, payer, 1, 0.0, 5.0);
        const TDrawOp* signature = TextOp(s.Page, QStringLiteral("Pat Jones"));
        QVERIFY(signature);
        QCOMPARE(signature->X, 1.1);
        QCOMPARE(signature->Y, 6.17);
        // The signature is printed in the Coronet face at 22 points. The title goes back to
        // Courier New at 12.
        QCOMPARE(s.Page.List.Fonts[signature->Font].Family, QStringLiteral("Coronet"));
        QCOMPARE(s.Page.List.Fonts[signature->Font].Size, 22.0);
        const TDrawOp* title = TextOp(s.Page, QStringLiteral("owner"));
        QVERIFY(title);
        QCOMPARE(title->X, 5.0);
        QCOMPARE(s.Page.List.Fonts[title->Font].Family, QStringLiteral("Courier New"));
        QCOMPARE(s.Page.List.Fonts[title->Font].Size, 12.0);
        // The date must match the run's creation date in MM/dd/yyyy form.
        QCOMPARE(TextAt(s.Page, 6.7, 6.17), s.RunDate.toString(QStringLiteral("MM/dd/yyyy")));
    }

    // Three forms to a 1099-NEC sheet and two to the others; a sheet follows only for a form
    // that needs one.
    void sheetsFillSlotBySlot_data() {
        // Each row gives the form type, the number of payees, and the payer-name baselines
        // expected on each page.
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("forms");
        // Each entry lists one sheet's payer-name baselines, separated by blanks. The number of
        // entries is the expected number of pages.
        QTest::addColumn<QStringList>("sheets"); // payer-name baselines per sheet
        // The payer name sits 0.5 below each slot base: 0.5 gives 1, 4.2 gives 4.7 and 7.85 gives
        // 8.35. Seven forms fill sheets of three, three and one.
        QTest::newRow("seven 1099-NEC: 3, 3, 1")
            << int(ft1099NEC) << 7 << QStringList{"1 4.7 8.35", "1 4.7 8.35", "1"};
        QTest::newRow("four 1099-MISC: 2, 2")
            << int(ft1099MISC) << 4 << QStringList{"1 6.53", "1 6.53"};
        QTest::newRow("three 1099-S: 3") << int(ft1099S) << 3 << QStringList{"1 4.7 8.36"};
        QTest::newRow("three 1099-INT: 2, 1") << int(ft1099INT) << 3 << QStringList{"1 6.55", "1"};
    }
    // Prints the given number of fixture forms with no offsets. Pages are then recognised by where
    // the payer name appears on each.
    void sheetsFillSlotBySlot() {
        QFETCH(int, form);
        QFETCH(int, forms);
        QFETCH(QStringList, sheets);
        OpenFixture(forms);
        TMemorySink sink;
        // Offsets of zero keep the baselines at the slot base plus 0.5.
        PrintRedCopies(*FDm, TFormType(form), false, {}, sink);
        QCOMPARE(int(sink.Pages.size()), sheets.size());
        for (int i = 0; i < sheets.size(); ++i) {
            QStringList ys;
            // The payer name prints in capitals once per slot, so its baselines show which slots
            // were used.
            for (const TDrawOp& op : sink.Pages[std::size_t(i)].List.Ops)
                if (op.Text == UpperPayerName())
                    ys << QString::number(op.Y, 'g', 6);
            // Six significant digits turn sums like 4.2 + 0.5 back into "4.7" for a text compare.
            QCOMPARE(ys.join(QLatin1Char(' ')), sheets[i]);
        }
    }

    // Tries to print from a payer file with no payees. Each attempt must throw a print exception
    // carrying the expected message, and no page may be produced.
    void refusals() {
        TMemorySink sink;
        // Captures by reference, so each call uses the data module that FDm holds at call time,
        // which is the one opened below. An empty result means nothing was thrown.
        const auto refusal = [&](TFormType form, bool is1096) {
            try {
                PrintRedCopies(*FDm, form, is1096, {}, sink);
            } catch (const EPrintException& e) {
                return e.Message();
            }
            return QString();
        };
        // A payer file without payees has no form of any type.
        const QString file =
            fixture::WritePair(FHome.filePath(QStringLiteral("EMPTY")), FixturePayer(), {});
        // Replaces any earlier module. cleanup resets it after this test.
        FDm = std::make_unique<TFrmDataModule>();
        QVERIFY(FDm->OpenPayerFile(file));
        // Each call must fail with exactly this text.
        QCOMPARE(refusal(ft1099NEC, false),
                 QStringLiteral("There are no forms available for printing."));
        QCOMPARE(refusal(ft1099R, false),
                 QStringLiteral("There are no forms available for printing"));
        QCOMPARE(refusal(ft1098, true),
                 QStringLiteral("There are no forms of the selected type available for printing"));
        // The sink is shared by all three calls, and none of the failed runs may have added a page
        // to it.
        QVERIFY(sink.Pages.empty());
    }

private:
    // Opens a payer file of the fixture payer and `count` fixture payees, written in reverse
    // name order; returns the payees in name order.
    QList<TRecord> OpenFixture(int count) {
        // Builds the payees in name order and writes them to a new payer file in reverse. Tests
        // that compare slots with the returned list therefore expect printing in name order.
        QList<TRecord> payees, onDisk;
        for (int n = 1; n <= count; ++n)
            payees << FixturePayee(n);
        // Reverses the list, so the order on disk is the opposite of the name order.
        for (int n = count; n >= 1; --n)
            onDisk << payees[n - 1];
        // The counter gives each call its own file name. A second call in the same test never
        // overwrites a file that is open.
        const QString file = fixture::WritePair(
            FHome.filePath(QStringLiteral("FIX%1").arg(++FFiles)), FixturePayer(), onDisk);
        FDm = std::make_unique<TFrmDataModule>();
        // QVERIFY returns from the function it is in, so it is wrapped in a lambda that returns
        // void. A failed open is recorded, and the payees are still returned.
        [&] { QVERIFY(FDm->OpenPayerFile(file)); }();
        return payees;
    }

    // The payer name as every layout prints it. Pages are recognised by this text.
    static QString UpperPayerName() { return kPayerName.toUpper(); }

    // The temporary home for fixture files and PDFs. It is removed together with its contents when
    // the test object is destroyed.
    QTemporaryDir FHome;
    // Counts the fixture files written so far, and is used to name each one.
    int FFiles = 0;
    // The data module of the payer file that is open, or null between tests and before the first
    // open.
    std::unique_ptr<TFrmDataModule> FDm;
};

// Creates the application and runs every private slot of TstRedCopy, including each data row.
QTEST_MAIN(TstRedCopy)
#include "tst_redcopy.moc"
