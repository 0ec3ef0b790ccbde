// The red-copy layouts against golden tables written by hand from the forms' layouts: what is
// printed, where (inches from the sheet's corner, Y = baseline), at which size, in which order,
// for every form and every slot, with alignment offsets; and the same positions read back from
// the PDF.
#include "common/exceptions.h"
#include "payerfixture.h"
#include "pdfwords.h"
#include "printing/formlayouts.h"
#include "printing/redcopy/redcopyroute.h"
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
    return QStringLiteral("acme-consulting-and-design-group-%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Every field of a record filled with a value of its own: amounts the field's offset + 0.25,
// whole numbers the offset, flags set, texts the prefix and the lower-case field name cut to the
// field's capacity.
TRecord Filled(const TRecordLayout& layout, const QString& prefix) {
    TRecord r(layout);
    for (const TFieldDef* f : layout.Fields()) {
        switch (f->Kind) {
        case TFieldKind::Money:
            r.setMoney(*f, f->Offset + 0.25);
            break;
        case TFieldKind::Int32:
            r.setWhole(*f, f->Offset);
            break;
        case TFieldKind::Flag:
            r.setFlag(*f, true);
            break;
        case TFieldKind::Text:
            r.setText(*f, (prefix + QString::fromLatin1(f->Name).toLower()).left(f->Capacity));
            break;
        }
    }
    return r;
}

TRecord FixturePayer() {
    using namespace PayerField;
    TRecord r = Filled(PayerLayout(), QStringLiteral("r"));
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
    r.setText(Contact, QStringLiteral("pat-jones-accounts-payable-dpt"));     // 30
    r.setText(Email, QStringLiteral("accounts.payable@northwind-plumbing.test")); // 40
    r.setText(SignerName, QStringLiteral("Pat-Jones"));
    r.setText(SignerTitle, QStringLiteral("chief-financial-offc")); // 20
    return r;
}

TRecord FixturePayee(int n) {
    using namespace PayeeField;
    TRecord r = Filled(PayeeLayout(), QStringLiteral("e"));
    r.setFlag(Individual, false);
    r.setText(PayeeName, PayeeNameOf(n));
    r.setText(SSN_IDNum, QStringLiteral("987-65-4321"));
    r.setText(F1099R7, QStringLiteral("7"));
    r.setText(F1099RDOP, QStringLiteral("12/31/2021"));
    r.setText(F1098_11, QStringLiteral("03/01/2021"));
    r.setText(F1099INT14, QStringLiteral("cusip-0123456789abcd"));      // 20
    r.setText(F1098_10, QStringLiteral("property-at-42-elm-street")); // 25
    return r;
}

// ---- Golden tables --------------------------------------------------------------------------

// One printed value. What: "=TEXT" a literal text; otherwise a payee field whose filled value is
// printed (amounts as "0.00", whole numbers in digits, texts as stored; "^" in front: in
// capitals). X, Y before the slot base and the offsets; X is the left edge, the centre ('C') or
// the right edge ('R').
struct TGolden {
    const char* What;
    double X, Y;
    double Points = 12.0;
    char Align = 'L';
    const char* Face = "Courier New";
};

const double kNamePoints = 120.0 / 11.25;  // 36 characters in 3.2 in
const double kPayerPoints = 120.0 / 12.5;  // 40 characters in 3.2 in
const double kState115 = 120.0 / 13.04;    // 15 characters in 1.15 in
const double kStateId09 = 120.0 / 13.33;   // 12 characters in 0.9 in
const double kDate075 = 120.0 / 13.33;     // 10 characters in 0.75 in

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

struct TFormCase {
    TFormType Form;
    const QList<TGolden>* Golden;
    QList<double> SlotBases;
};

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
    QString Text;
    double Left, Y, Points;
    QString Face;
    char Align;
    double Anchor; // the position the layout names: left edge, centre or right edge
};

// Courier's advance is 600/1000 em for every character.
double CourierWidth(const QString& text, double points) {
    return text.size() * 0.6 * points / 72.0;
}

QString GoldenText(const TGolden& g, const TRecord& payee, const QDate& runDate) {
    const QString what = QString::fromLatin1(g.What);
    if (what.startsWith(QLatin1Char('=')))
        return what.mid(1);
    if (what == QLatin1String("DATE"))
        return runDate.toString(QStringLiteral("MM/dd/yyyy"));
    const bool upper = what.startsWith(QLatin1Char('^'));
    const TFieldDef* field = PayeeLayout().Find(upper ? what.mid(1) : what);
    if (!field)
        qFatal("no payee field %s", g.What);
    switch (field->Kind) {
    case TFieldKind::Money:
        return QString::number(payee.money(*field), 'f', 2);
    case TFieldKind::Int32:
        return QString::number(payee.whole(*field));
    case TFieldKind::Flag:
        return QStringLiteral("X");
    case TFieldKind::Text:
        return upper ? payee.text(*field).toUpper() : payee.text(*field);
    }
    return QString();
}

QList<TExpected> Expected(const QList<TGolden>& golden, const TRecord& payee, double top,
                          double left, const QDate& runDate) {
    QList<TExpected> list;
    for (const TGolden& g : golden) {
        TExpected e;
        e.Text = GoldenText(g, payee, runDate);
        e.Points = g.Points;
        e.Face = QString::fromLatin1(g.Face);
        e.Align = g.Align;
        e.Anchor = left + g.X;
        e.Y = top + g.Y;
        const double width = CourierWidth(e.Text, g.Points);
        e.Left = g.Align == 'L' ? e.Anchor : g.Align == 'C' ? e.Anchor - width / 2 : e.Anchor - width;
        list << e;
    }
    return list;
}

// Compares a recorded page with the expected values: the same texts in the same order and
// nothing else, each at its place and size.
void ComparePage(const TRecordedPage& page, const QList<TExpected>& expected) {
    QList<TExpected> drawn;
    for (const TDrawOp& op : page.List.Ops) {
        QCOMPARE(int(op.Kind), int(TOpKind::Text));
        QVERIFY(!op.ScreenOnly);
        const TPrintFont& font = page.List.Fonts[op.Font];
        drawn << TExpected{op.Text, op.X, op.Y, font.Size, font.Family, 'L', op.X};
    }
    QCOMPARE(drawn.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const TExpected& e = expected[i];
        const TExpected& d = drawn[i];
        const QByteArray where = QStringLiteral("item %1 \"%2\"").arg(i).arg(e.Text).toUtf8();
        QVERIFY2(d.Text == e.Text, where + " drawn as \"" + d.Text.toUtf8() + '"');
        QVERIFY2(std::abs(d.Left - e.Left) < 1e-9, where + " x " + QByteArray::number(d.Left));
        QVERIFY2(std::abs(d.Y - e.Y) < 1e-9, where + " y " + QByteArray::number(d.Y));
        QVERIFY2(std::abs(d.Points - e.Points) < 1e-9,
                 where + " size " + QByteArray::number(d.Points));
        QVERIFY2(d.Face == e.Face, where + " face " + d.Face.toUtf8());
    }
}

// ---- PDF words ------------------------------------------------------------------------------

// Ascent and descent per em that poppler gives the standard faces (their font bounding boxes'
// cap and descender values), to find a word's baseline from its box.
struct TFaceMetrics {
    double Ascent, Descent;
};
TFaceMetrics MetricsOf(const QString& face) {
    return face == QLatin1String("Coronet") ? TFaceMetrics{0.683, -0.217}
                                             : TFaceMetrics{0.629, -0.157};
}

} // namespace

class TstRedCopy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(FHome.isValid());
        PnTest::UseHome(FHome.path());
    }
    void cleanup() { FDm.reset(); }

    // Every form, every slot of a sheet and the first slot of the next, with offsets: the
    // golden table's values at their places, in its order, and nothing else on the pages.
    void everyFormMatchesItsGoldenTable_data() {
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
    void everyFormMatchesItsGoldenTable() {
        QFETCH(int, index);
        QFETCH(double, vertical);
        QFETCH(double, horizontal);
        const TFormCase& c = kForms[index];
        const int perSheet = int(c.SlotBases.size());
        const QList<TRecord> payees = OpenFixture(perSheet + 1);
        TMemorySink sink;
        PrintRedCopies(*FDm, c.Form, false, {vertical, horizontal}, sink);

        QCOMPARE(int(sink.Pages.size()), 2);
        QVERIFY(sink.Artworks.empty());
        for (int page = 0; page < 2; ++page) {
            QList<TExpected> expected;
            const int onPage = page == 0 ? perSheet : 1;
            for (int slot = 0; slot < onPage; ++slot)
                expected << Expected(*c.Golden, payees[page * perSheet + slot],
                                     c.SlotBases[slot] + vertical, horizontal, {});
            ComparePage(sink.Pages[std::size_t(page)], expected);
            QCOMPARE(sink.Pages[std::size_t(page)].Size, QSizeF(8.5, 11.0));
        }
    }

    void the1096MatchesItsGoldenTable() {
        OpenFixture(4);
        TMemorySink sink;
        PrintRedCopies(*FDm, ft1099NEC, true, {0.2, 0.1}, sink);
        QCOMPARE(int(sink.Pages.size()), 1);
        ComparePage(sink.Pages[0],
                    Expected(k1096, FDm->CurPayee, 0.2, 0.1, sink.Info.Created.date()));
        QCOMPARE(sink.Info.Title, QStringLiteral("Form 1096 Report"));
    }

    // Where every value of every form lands on the PDF page, read back by poppler: within
    // 0.01 in of the golden position (left edge, centre or right edge; baseline), every word
    // accounted for and no other word on the page.
    void pdfPositionsMatchTheGoldenTables_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < kForms.size(); ++i)
            QTest::addRow("%s", qPrintable(FormTypeName(kForms[i].Form))) << i;
        QTest::addRow("1096") << -1;
    }
    void pdfPositionsMatchTheGoldenTables() {
        QFETCH(int, index);
        const double vertical = 0.13, horizontal = -0.07;
        const bool is1096 = index < 0;
        const TFormCase c = is1096 ? TFormCase{ft1099NEC, &k1096, {0.0}} : kForms[index];
        const int perSheet = is1096 ? 1 : int(c.SlotBases.size());
        const QList<TRecord> payees = OpenFixture(is1096 ? 4 : perSheet + 1);
        const QString pdf = FHome.filePath(QStringLiteral("redcopy.pdf"));
        QDate runDate;
        {
            TPdfWriter writer(pdf, TPdfInfo::Application());
            PrintRedCopies(*FDm, c.Form, is1096, {vertical, horizontal}, writer);
            runDate = QDate::currentDate();
        }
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
        const int pages = is1096 ? 1 : 2;
        for (int page = 0; page < pages; ++page) {
            const int onPage = page == 0 ? perSheet : 1;
            for (int slot = 0; slot < onPage; ++slot) {
                const TRecord& payee = is1096 ? FDm->CurPayee : payees[page * perSheet + slot];
                for (const TExpected& e : Expected(*c.Golden, payee,
                                                   c.SlotBases[slot] + vertical, horizontal,
                                                   runDate)) {
                    // Words are split at blanks; a later word of a fixed-pitch text starts
                    // where its characters put it.
                    qsizetype at = 0;
                    for (const QString& w : e.Text.split(QLatin1Char(' '))) {
                        const double left = e.Left + CourierWidth(e.Text.left(at), e.Points);
                        wanted << TWant{page + 1, w, at == 0 ? e.Anchor : left, e.Y,
                                        at == 0 ? e.Align : 'L', e.Face};
                        at += w.size() + 1;
                    }
                }
            }
        }
        QCOMPARE(words.size(), wanted.size());

        QList<bool> used(words.size(), false);
        double largest = 0.0;
        for (const TWant& w : wanted) {
            double best = std::numeric_limits<double>::max();
            int bestAt = -1;
            for (int i = 0; i < words.size(); ++i) {
                const PnTest::TWord& word = words[i];
                if (used[i] || word.Page != w.Page || word.Text != w.Text)
                    continue;
                const TFaceMetrics m = MetricsOf(w.Face);
                const double points = (word.YMax - word.YMin) / (m.Ascent - m.Descent);
                const double baseline = (word.YMax + m.Descent * points) / 72.0;
                const double x = (w.Align == 'L'   ? word.XMin
                                  : w.Align == 'C' ? (word.XMin + word.XMax) / 2
                                                   : word.XMax) /
                                 72.0;
                const double off = std::max(std::abs(x - w.Anchor), std::abs(baseline - w.Y));
                if (off < best) {
                    best = off;
                    bestAt = i;
                }
            }
            QVERIFY2(bestAt >= 0, qPrintable(QStringLiteral("page %1: no word \"%2\"")
                                                 .arg(w.Page)
                                                 .arg(w.Text)));
            QVERIFY2(best <= 0.01, qPrintable(QStringLiteral("page %1: \"%2\" %3 in off")
                                                  .arg(w.Page)
                                                  .arg(w.Text)
                                                  .arg(best)));
            used[bestAt] = true;
            largest = std::max(largest, best);
        }
        qInfo("largest deviation %.5f in", largest);
    }

private:
    // Opens a payer file of the fixture payer and `count` fixture payees, written in reverse
    // name order; returns the payees in name order.
    QList<TRecord> OpenFixture(int count) {
        QList<TRecord> payees, onDisk;
        for (int n = 1; n <= count; ++n)
            payees << FixturePayee(n);
        for (int n = count; n >= 1; --n)
            onDisk << payees[n - 1];
        const QString file = fixture::WritePair(
            FHome.filePath(QStringLiteral("FIX%1").arg(++FFiles)), FixturePayer(), onDisk);
        FDm = std::make_unique<TFrmDataModule>();
        [&] { QVERIFY(FDm->OpenPayerFile(file)); }();
        return payees;
    }

    QTemporaryDir FHome;
    int FFiles = 0;
    std::unique_ptr<TFrmDataModule> FDm;
};

QTEST_MAIN(TstRedCopy)
#include "tst_redcopy.moc"
