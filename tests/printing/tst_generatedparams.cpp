/*
 * Checks the parameter tables that map payer and payee records onto the fields of the generated
 * form reports. Each table is compared name for name with the fields of the built-in report
 * project. ParamValue is then driven with hand-filled TRecords and a TParamSource to pin the
 * printed text of single parameters, both for the payee forms and for the 1096 summary. Two more
 * tests go through a TRvProject. One applies SetParams for a payer, a full payee and then an empty
 * payee to show that payee values are overwritten. The other records Execute into memory to check
 * that the face is drawn once while the values appear in every copy.
 */
#include "memoryrun.h"
#include "printing/generated/generatedparams.h"
#include "printing/generated/rvproject.h"
#include "printing/reportprojectfile.h"

#include <QSet>
#include <QTest>
#include <QVariantMap>

using namespace pn;

// Registers TFormType with the meta-type system so that QTest data columns and QFETCH can carry
// it; addColumn<TFormType> needs this to build.
Q_DECLARE_METATYPE(TFormType)

namespace {

// Sets the named fields of a record: texts from strings, amounts from doubles, flags from bools,
// whole numbers from ints.
void Fill(TRecord& record, const QVariantMap& values) {
    // Walks the map in key order and looks each name up in the record's own layout, so the same
    // helper fills both payer and payee records.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const TFieldDef* field = record.Layout().Find(it.key());
        // An unknown name stops the whole test program through qFatal rather than failing one row,
        // so a misspelt key in a data row shows at once.
        if (!field)
            qFatal("no field %s", qPrintable(it.key()));
        switch (field->Kind) {
        case TFieldKind::Text:
            record.setText(*field, it.value().toString());
            break;
        case TFieldKind::Money:
            record.setMoney(*field, it.value().toDouble());
            break;
        case TFieldKind::Flag:
            record.setFlag(*field, it.value().toBool());
            break;
        case TFieldKind::Int32:
            record.setWhole(*field, it.value().toInt());
            break;
        }
    }
}

// Searches the table by parameter name in order; returns a pointer into the span, or nullptr when
// no row has the name, which callers turn into a QVERIFY failure.
const TParamDef* Row(std::span<const TParamDef> rows, const QString& name) {
    for (const TParamDef& row : rows)
        if (name == QLatin1String(row.Name))
            return &row;
    return nullptr;
}

// Keeps table order and any duplicates, so a caller can spot a name used twice by comparing the
// list's size with the size of a set.
QStringList Names(std::span<const TParamDef> rows) {
    QStringList names;
    for (const TParamDef& row : rows)
        names << QLatin1String(row.Name);
    return names;
}

// A record with every field of the form's payee rows filled with something printable.
TRecord EverythingFilled(std::span<const TParamDef> rows) {
    // Only a fresh payee-layout record is filled; payer-level rows are skipped because the payer
    // record is set up separately.
    TRecord payee(PayeeLayout());
    for (const TParamDef& row : rows) {
        if (row.Level != TParamLevel::Payee)
            continue;
        // A row may name up to two fields; whichever of them is null is skipped.
        for (const TFieldDef* field : {row.Field, row.Field2}) {
            if (!field)
                continue;
            // Each kind gets a non-empty value. DateText rows get a well-formed date string, since
            // a text that is not one prints empty, as the date rows of payeeFormValues show. Money
            // gets 12.5, flags get true and any other kind gets 7.
            if (field->Kind == TFieldKind::Text)
                payee.setText(*field, row.Rule == TValueRule::DateText ? "03/15/2021" : "Text");
            else if (field->Kind == TFieldKind::Money)
                payee.setMoney(*field, 12.5);
            else if (field->Kind == TFieldKind::Flag)
                payee.setFlag(*field, true);
            else
                payee.setWhole(*field, 7);
        }
    }
    // The identification number is set last and overrides any generic text written above, so the
    // number rules have a well-formed value to print.
    payee.setText(PayeeField::SSN_IDNum, QStringLiteral("123-45-6780"));
    return payee;
}

} // namespace

// The parameters of the program-generated forms: the tables against the report project, and the
// values the rules give.
class TstGeneratedParams : public QObject {
    Q_OBJECT
private slots:
    // Fixes the default locale so that expected amounts such as 1,234.50 match: comma grouping and
    // a dot before the cents.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // One row per form type index from 0 to kFormTypeCount - 1, named after its report, plus the
    // 1096 summary marked by form -1.
    void tablesNameEveryFieldOfTheirReport_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("form"); // -1: the 1096
        for (int f = 0; f < kFormTypeCount; ++f)
            QTest::newRow(qPrintable(GeneratedReportName(TFormType(f))))
                << GeneratedReportName(TFormType(f)) << f;
        QTest::newRow("Form1096") << Form1096ReportName() << -1;
    }
    void tablesNameEveryFieldOfTheirReport() {
        QFETCH(QString, report);
        QFETCH(int, form);
        // A negative form selects the 1096 table; every other value is cast to TFormType.
        const std::span<const TParamDef> rows =
            form < 0 ? Form1096Params() : GeneratedParams(TFormType(form));
        const QStringList names = Names(rows);
        // Each parameter once, so no row replaces another's value before the page is drawn.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        // The report's own field list in the built-in project is the reference. Both lists are
        // sorted, so only membership is compared, not order.
        QStringList fields;
        for (const TParamField& field : FProject.Report(report).Fields)
            fields << field.Name;
        fields.sort();
        QStringList sorted = names;
        sorted.sort();
        // A misspelt or missing name, or a field nobody fills, fails here.
        QCOMPARE(sorted, fields);
    }

    // Each row names one parameter of one form, the payer and payee fields to fill, whether SSN
    // masking is on, and the exact text ParamValue must return.
    void payeeFormValues_data() {
        QTest::addColumn<TFormType>("form");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QVariantMap>("payer");
        QTest::addColumn<QVariantMap>("payee");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<QString>("expected");
        // none leaves a record with no field set.
        const QVariantMap none;
        // a30 and b10 hold 30 and 10 letters for the address join; n40 holds 40 characters to show
        // that a long name is not cut.
        const QString a30 = QString(30, QLatin1Char('a'));
        const QString b10 = QString(10, QLatin1Char('b'));
        const QString n40 = QStringLiteral("abcdefghij").repeated(4);
        // Wraps QTest::newRow so each case fits one call; the order of the values streamed here
        // must match the addColumn calls above.
        auto row = [](const char* name, TFormType form, const char* param, QVariantMap payer,
                      QVariantMap payee, bool mask, const QString& expected) {
            QTest::newRow(name) << form << QString::fromLatin1(param) << payer << payee << mask
                                << expected;
        };
        // Amounts, marks and whole numbers.
        row("box 4 of 0 is empty", ft1099NEC, "Box4", none, {{"F1099NEC4", 0.0}}, false, "");
        // Money prints with two decimals and comma grouping, so 1234.5 becomes 1,234.50; a zero
        // amount prints nothing.
        row("box 4 of 1234.5", ft1099NEC, "Box4", none, {{"F1099NEC4", 1234.5}}, false, "1,234.50");
        // Amounts are rounded to cents before the zero test: 0.004 rounds to 0.00 and prints
        // empty, while 0.005 rounds up to 0.01.
        row("a fraction of a cent is empty", ft1099NEC, "Box1", none, {{"F1099NEC1", 0.004}}, false,
            "");
        row("half a cent rounds up", ft1099NEC, "Box1", none, {{"F1099NEC1", 0.005}}, false,
            "0.01");
        // 1234567.891 rounds to 1234567.89 and gets two group separators.
        row("millions", ft1099NEC, "Box1", none, {{"F1099NEC1", 1234567.891}}, false,
            "1,234,567.89");
        // Flags print X when set and nothing when clear.
        row("direct sales mark", ft1099NEC, "Box2", none, {{"F1099NEC2", true}}, false, "X");
        row("no mark", ft1099NEC, "SecTINnot", none, {{"SecTINnot1099NEC", false}}, false, "");
        row("corrected", ft1099MISC, "Corrected", none, {{"Corrected1099MISC", true}}, false, "X");
        // Zero whole numbers differ by rule: box 9 of the 1098 prints 0, while box 8a of the
        // 1099-R prints empty. A non-zero value such as 25 prints as plain digits.
        row("1098 box 9 of 0", ft1098, "Box9", none, {{"F1098_9", 0}}, false, "0");
        row("1099-R box 8a of 0", ft1099R, "Box8a", none, {{"F1099R8a", 0}}, false, "");
        row("1099-R box 9a of 25", ft1099R, "Box9a", none, {{"F1099R9a", 25}}, false, "25");
        // Texts.
        row("date of payment", ft1099R, "DOP", none, {{"F1099RDOP", "03/15/2021"}}, false,
            "03/15/2021");
        // Date text prints only in the two-digit month and day form; without the leading zeros the
        // value is dropped.
        row("no date of payment", ft1099R, "DOP", none, {{"F1099RDOP", "2/3/2021"}}, false, "");
        // A day that does not exist is dropped even when written in the right pattern, so the
        // check goes beyond the pattern alone.
        row("1098 box 11 not a date", ft1098, "Box11", none, {{"F1098_11", "02/29/2021"}}, false,
            "");
        // A text made only of blanks prints as empty.
        row("1098 box 3 blank", ft1098, "Box3", none, {{"F1098_3", "   "}}, false, "");
        row("1099-R box 11", ft1099R, "Box11", none, {{"F1099R11", "2019"}}, false, "2019");
        // Some texts are upper-cased, but the accented letters in the next case stay lower-case,
        // so only plain ASCII letters change.
        row("foreign country in capitals", ft1099INT, "Box7", none, {{"F1099INT7", "canada"}},
            false, "CANADA");
        row("capitals leave accents", ft1099DIV, "RecipientName2", none,
            {{"PayeeName", "caf\u00e9 zo\u00eb"}}, false, "CAF\u00e9 ZO\u00eb");
        // Account numbers, and box 1 of the 1099-S below, print exactly as entered, with no case
        // change and no date check.
        row("account as entered", ft1099NEC, "AcctNum", none, {{"AcctNum1099NEC", "ab-12"}}, false,
            "ab-12");
        row("1099-S box 1 as entered", ft1099S, "Box1", none, {{"F1099S1", "01/05/2021"}}, false,
            "01/05/2021");
        // Two-line names.
        row("payer without trade name: first line empty", ft1099NEC, "PayerName1",
            {{"PayerName", "Acme & co"}}, none, false, "");
        // A payer with no trade name prints on the second name line, upper-cased, and the first
        // line stays empty.
        row("payer without trade name: second line", ft1099NEC, "PayerName2",
            {{"PayerName", "Acme & co"}}, none, false, "ACME & CO");
        // With a trade name, the second payer line carries the trade name.
        row("payer with trade name", ft1099MISC, "PayerName2",
            {{"PayerName", "Acme"}, {"TradeName", "Widgets"}}, none, false, "WIDGETS");
        // The 1099-S puts the payer name on the first line whatever the trade name is.
        row("1099-S payer name whatever the trade name", ft1099S, "PayerName1",
            {{"PayerName", "Acme"}, {"TradeName", "Widgets"}}, none, false, "ACME");
        // The payee's own name takes the first recipient line even when a company name is also
        // present.
        row("payee with company", ft1099INT, "RecipientName1", {},
            {{"PayeeName", "Ann Lee"}, {"CompName", "Lee LLC"}}, false, "ANN LEE");
        // A 40-character name prints whole, only upper-cased.
        row("40-character name in full", ft1099NEC, "RecipientName2", none, {{"PayeeName", n40}},
            false, n40.toUpper());
        // On the 1098 the roles swap: the payer record's name prints in the recipient block and
        // the payee's name in the payer block.
        row("1098: the lender in the recipient's place", ft1098, "RecipientName2",
            {{"PayerName", "First Bank"}}, none, false, "FIRST BANK");
        row("1098: the borrower in the payer's place", ft1098, "PayerName2", none,
            {{"PayeeName", "Ann Lee"}}, false, "ANN LEE");
        // The payer's address and state lines.
        row("address of 30 and 10 characters", ft1099NEC, "PayerAddress",
            {{"Address1", a30}, {"Address2", b10}}, none, false, (a30 + ' ' + b10).toUpper());
        // The two address parts are joined with one blank, so 30 plus 10 letters give 41
        // characters. A missing second part still leaves the trailing blank.
        row("address without second part", ft1099R, "PayerAddress", {{"Address1", "1 Main St"}},
            none, false, "1 MAIN ST ");
        // State lines join the state name and number with a blank: NY plus a 12-character number
        // fills 15 characters. A number without a name keeps the leading blank.
        row("state line", ft1099NEC, "Box6a", {{"StateName1", "IL"}, {"StateID1", "1234-5678"}},
            none, false, "IL 1234-5678");
        row("state line of 15 characters", ft1099MISC, "Box16b",
            {{"StateName2", "NY"}, {"StateID2", "123456789012"}}, none, false, "NY 123456789012");
        row("state number alone", ft1099R, "Box13a", {{"StateID1", "99"}}, none, false, " 99");
        // The 1099-INT prints the state number in its own field, without the state name.
        row("1099-INT state and number apart", ft1099INT, "Box16_2", {{"StateID2", "77-1"}}, none,
            false, "77-1");
        row("localities in box 18", ft1099R, "Box18a", {{"Locality1", "springfield"}}, none, false,
            "SPRINGFIELD");
        // Box 16a of the 1099-R is the payee's distribution amount; the payer's locality does not
        // reach it.
        row("state distribution in box 16", ft1099R, "Box16a", {{"Locality1", "springfield"}},
            {{"F1099R16_1", 500.0}}, false, "500.00");
        row("routing number", ft1099INT, "PayerRTN", {{"RTN", "011000015"}}, none, false,
            "011000015");
        // Identification numbers.
        row("payee SSN", ft1099NEC, "RecipientFIDN", none, {{"SSN_IDNum", "123-45-6780"}}, false,
            "123-45-6780");
        // With masking on, an SSN in the three-two-four pattern keeps only its last four digits;
        // an EIN pattern prints in full.
        row("payee SSN masked", ft1099NEC, "RecipientFIDN", none, {{"SSN_IDNum", "123-45-6780"}},
            true, "***-**-6780");
        row("payee EIN never masked", ft1099MISC, "RecipientFIDN", none,
            {{"SSN_IDNum", "12-3456789"}}, true, "12-3456789");
        // This payee number prints as entered even with masking on, whereas the invalid payer SSN
        // below prints empty when masked.
        row("payee invalid SSN as entered", ft1099MISC, "RecipientFIDN", none,
            {{"SSN_IDNum", "123-45-6789"}}, true, "123-45-6789");
        // A payer with both numbers prints the EIN.
        row("payer EIN with the mask", ft1099NEC, "PayerFIDN",
            {{"EmpIDNum", "12-3456789"}, {"SocSecNum", "123-45-6780"}}, none, true, "12-3456789");
        row("payer SSN masked", ft1099NEC, "PayerFIDN", {{"SocSecNum", "123-45-6780"}}, none, true,
            "***-**-6780");
        row("payer SSN unmasked", ft1099NEC, "PayerFIDN", {{"SocSecNum", "123-45-6780"}}, none,
            false, "123-45-6780");
        row("payer invalid SSN masked is empty", ft1099NEC, "PayerFIDN",
            {{"SocSecNum", "123456789"}}, none, true, "");
        // The 1098 masks both the lender's number and the borrower's number.
        row("1098 lender number masked", ft1098, "RecipientID", {{"SocSecNum", "123-45-6780"}},
            none, true, "***-**-6780");
        row("1098 borrower number masked", ft1098, "PayerID", none, {{"SSN_IDNum", "123-45-6780"}},
            true, "***-**-6780");
    }
    // Builds the payer and payee records from the row's maps and finds the parameter in the form's
    // table. It then compares the single value that ParamValue computes from those records and the
    // mask flag.
    void payeeFormValues() {
        QFETCH(TFormType, form);
        QFETCH(QString, param);
        QFETCH(QVariantMap, payer);
        QFETCH(QVariantMap, payee);
        QFETCH(bool, mask);
        QFETCH(QString, expected);
        TRecord payerRecord(PayerLayout()), payeeRecord(PayeeLayout());
        Fill(payerRecord, payer);
        Fill(payeeRecord, payee);
        const TParamDef* row = Row(GeneratedParams(form), param);
        QVERIFY(row);
        TParamSource source;
        source.Payer = &payerRecord;
        source.Payee = &payeeRecord;
        source.MaskSSN = mask;
        QCOMPARE(ParamValue(*row, source), expected);
    }

    // Cases for the 1096 summary: the payer record, the form type, the withheld and amount totals,
    // the mask flag and the expected text.
    void form1096Values_data() {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QVariantMap>("payer");
        QTest::addColumn<TFormType>("form");
        QTest::addColumn<double>("withheld");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<QString>("expected");
        const QVariantMap none;
        // ein holds both numbers and ssn only the social security number, to show which one the
        // summary picks.
        const QVariantMap ein{{"EmpIDNum", "12-3456789"}, {"SocSecNum", "123-45-6780"}};
        const QVariantMap ssn{{"SocSecNum", "123-45-6780"}};
        // The withheld total prints nothing at zero or below half a cent, while the amount total
        // prints 0.00 at zero.
        QTest::newRow("FITW empty when 0")
            << "FITW" << none << ft1099NEC << 0.0 << 15000.0 << false << "";
        QTest::newRow("FITW of a fraction of a cent")
            << "FITW" << none << ft1099NEC << 0.004 << 1.0 << false << "";
        QTest::newRow("FITW") << "FITW" << none << ft1099MISC << 1234.5 << 1.0 << false
                              << "1,234.50";
        QTest::newRow("total of 0") << "Total" << none << ft1099S << 0.0 << 0.0 << false << "0.00";
        QTest::newRow("total") << "Total" << none << ft1099NEC << 0.0 << 15000.0 << false
                               << "15,000.00";
        // TotalForms comes from FormCount, which the test body fixes at 12.
        QTest::newRow("number of forms")
            << "TotalForms" << none << ft1099NEC << 0.0 << 0.0 << false << "12";
        // The EIN field prints only when an EIN is entered, and the SSN field only when there is
        // no EIN; masking applies to the SSN.
        QTest::newRow("EIN") << "EIN" << ein << ft1098 << 0.0 << 0.0 << true << "12-3456789";
        QTest::newRow("no SSN beside an EIN") << "SSN" << ein << ft1098 << 0.0 << 0.0 << true << "";
        QTest::newRow("SSN masked")
            << "SSN" << ssn << ft1098 << 0.0 << 0.0 << true << "***-**-6780";
        QTest::newRow("SSN") << "SSN" << ssn << ft1098 << 0.0 << 0.0 << false << "123-45-6780";
        QTest::newRow("no EIN") << "EIN" << ssn << ft1098 << 0.0 << 0.0 << false << "";
        // A telephone number written with parentheses prints empty, while the dashed fax number
        // prints as entered.
        QTest::newRow("telephone in parentheses is not printed")
            << "TelNum" << QVariantMap{{"PhoneNum", "(555) 123-4567"}} << ft1098 << 0.0 << 0.0
            << false << "";
        QTest::newRow("fax") << "FaxNum" << QVariantMap{{"FaxNum", "555-123-4567"}} << ft1098 << 0.0
                             << 0.0 << false << "555-123-4567";
        // A single address line goes to FilerAddress2 and leaves FilerAddress1 empty; with two
        // lines, the first one takes FilerAddress1.
        QTest::newRow("one address line: first empty")
            << "FilerAddress1" << QVariantMap{{"Address1", "1 Main St"}} << ft1098 << 0.0 << 0.0
            << false << "";
        QTest::newRow("one address line: second")
            << "FilerAddress2" << QVariantMap{{"Address1", "1 Main St"}} << ft1098 << 0.0 << 0.0
            << false << "1 MAIN ST";
        QTest::newRow("two address lines")
            << "FilerAddress1" << QVariantMap{{"Address1", "1 Main St"}, {"Address2", "Ste 4"}}
            << ft1098 << 0.0 << 0.0 << false << "1 MAIN ST";
        QTest::newRow("contact in capitals")
            << "ContactPerson" << QVariantMap{{"Contact", "Ann Lee"}} << ft1098 << 0.0 << 0.0
            << false << "ANN LEE";
        // A form-type box is marked X only when it matches source.FormType.
        QTest::newRow("mark of the form type")
            << "CB1099NEC" << none << ft1099NEC << 0.0 << 0.0 << false << "X";
        QTest::newRow("no mark for another form type")
            << "CB1098" << none << ft1099NEC << 0.0 << 0.0 << false << "";
    }
    // The payee pointer is never set here, so the 1096 values come only from the payer record and
    // the totals.
    void form1096Values() {
        QFETCH(QString, param);
        QFETCH(QVariantMap, payer);
        QFETCH(TFormType, form);
        QFETCH(double, withheld);
        QFETCH(double, amount);
        QFETCH(bool, mask);
        QFETCH(QString, expected);
        TRecord payerRecord(PayerLayout());
        Fill(payerRecord, payer);
        const TParamDef* row = Row(Form1096Params(), param);
        QVERIFY(row);
        TParamSource source;
        source.Payer = &payerRecord;
        source.MaskSSN = mask;
        source.FormType = form;
        // FormCount is the same for every row, which the TotalForms case relies on.
        source.FormCount = 12;
        source.WithheldTotal = withheld;
        source.AmountTotal = amount;
        QCOMPARE(ParamValue(*row, source), expected);
    }

    // A payee with every box filled followed by one with nothing: after the second payee's
    // parameters are set, no field of the report shows anything of the first.
    void nothingCarriesOverToTheNextPayee_data() {
        // One row per form type, named by FormTypeName.
        QTest::addColumn<TFormType>("form");
        for (int f = 0; f < kFormTypeCount; ++f)
            QTest::newRow(qPrintable(FormTypeName(TFormType(f)))) << TFormType(f);
    }
    void nothingCarriesOverToTheNextPayee() {
        QFETCH(TFormType, form);
        const std::span<const TParamDef> rows = GeneratedParams(form);
        // The project is opened before a report is selected; the fields checked below belong to
        // the selected report.
        TRvProject project;
        project.Open();
        project.SelectReport(GeneratedReportName(form));
        TRecord payer(PayerLayout());
        payer.setText(PayerField::PayerName, QStringLiteral("Acme"));
        TParamSource source;
        source.Payer = &payer;
        // Payer parameters are set only once, so the two payee passes must leave them untouched.
        SetParams(project, rows, TParamLevel::Payer, source);
        const TRecord full = EverythingFilled(rows);
        source.Payee = &full;
        // The full payee writes a value into every payee field, so the pass with the empty record
        // has something to clear.
        SetParams(project, rows, TParamLevel::Payee, source);
        const TRecord empty(PayeeLayout());
        source.Payee = &empty;
        SetParams(project, rows, TParamLevel::Payee, source);
        // Every field of the report must have a table row; a field without one fails the QVERIFY.
        for (const TParamField& field : project.Report().Fields) {
            const TParamDef* row = Row(rows, field.Name);
            QVERIFY(row);
            // Payee values are those of the empty payee; the payer's stay.
            const QString expected = row->Level == TParamLevel::Payer ? ParamValue(*row, source)
                                     : row->Rule == TValueRule::Whole ? QStringLiteral("0")
                                                                      : QString();
            // On failure the message shows the field name and the value left behind.
            QVERIFY2(project.Param(field.Name) == expected,
                     qPrintable(field.Name + QStringLiteral(": ") + project.Param(field.Name)));
        }
    }

    // The project draws the selected report's face once per run and every value in every copy,
    // a value too wide for its field smaller so it stays inside.
    void pagesCarryTheValuesInEveryCopy() {
        // Uses fixed field names and values rather than a table, so only the project's drawing is
        // under test here.
        TRvProject project;
        project.Open();
        project.SelectReport(QStringLiteral("Form1099NEC"));
        const TReportDef& report = project.Report();
        // The test expects a smaller font for these forty characters, so they must not fit the
        // RecipientName2 field at its own size.
        const QString wide = QStringLiteral("W").repeated(40);
        project.SetParam(QStringLiteral("Box1"), QStringLiteral("1,234.50"));
        project.SetParam(QStringLiteral("RecipientName2"), wide);
        // A parameter with no matching field is stored and can be read back, but it is not drawn;
        // the unexpected-text check below would fail if it were.
        project.SetParam(QStringLiteral("NoSuchField"), QStringLiteral("kept, not drawn"));
        // Both runs record into one memory sink: page 1 carries both values, and Box1 is cleared
        // before page 2 is drawn.
        const TMemorySink sink = PnTest::RunIntoMemory([&](TReportPrinter& page) {
            project.Execute(page);
            page.NewPage();
            project.SetParam(QStringLiteral("Box1"), QString());
            project.Execute(page);
        });
        // The form's face is recorded once as artwork shared by both pages; the pages hold only
        // the drawn values.
        QCOMPARE(int(sink.Artworks.size()), 1);
        QCOMPARE(int(sink.Pages.size()), 2);
        QCOMPARE(project.Param(QStringLiteral("NoSuchField")), QStringLiteral("kept, not drawn"));
        const TParamField* box1 = report.Field(QStringLiteral("Box1"));
        const TParamField* name = report.Field(QStringLiteral("RecipientName2"));
        QList<double> box1Tops, nameTops;
        // Only text ops on the first page are checked. Any text other than the two set values
        // fails, so the face adds no text ops to the page list.
        for (const TDrawOp& op : sink.Pages[0].List.Ops) {
            if (op.Kind != TOpKind::Text)
                continue;
            const TPrintFont& font = sink.Pages[0].List.Fonts[op.Font];
            // The right edge is X plus the text's measured width in the op's own font; this is how
            // right alignment is checked.
            const double right = op.X + TextWidth(font, op.Text);
            if (op.Text == QLatin1String("1,234.50")) {
                // Box1 uses the named font family and ends at its field's right edge, within 1e-9.
                QCOMPARE(font.Family, QStringLiteral("Courier New"));
                QVERIFY(qAbs(right - box1->Rect.right()) < 1e-9); // right-aligned
                box1Tops << op.Y;
            } else if (op.Text == wide) {
                // The wide name gets a smaller font than the field's FontSize. It starts at the
                // field's left edge and ends inside its right edge.
                QVERIFY(font.Size < name->FontSize);
                QVERIFY(right <= name->Rect.right() + 1e-9);
                QCOMPARE(op.X, name->Rect.left());
                nameTops << op.Y;
            } else {
                QFAIL(qPrintable(QStringLiteral("unexpected text ") + op.Text));
            }
        }
        // Each value appears once per copy of the form on the sheet, in copy order.
        QCOMPARE(box1Tops.size(), report.Copies.size());
        QCOMPARE(nameTops.size(), report.Copies.size());
        for (int c = 0; c < report.Copies.size(); ++c) {
            // Each copy's field is the report field moved down by that copy's Top, and the
            // baseline must fall in the lower half of that rectangle.
            const QRectF field = box1->Rect.translated(0, report.Copies[c].Top);
            QVERIFY(box1Tops[c] > field.center().y() && box1Tops[c] < field.bottom());
        }
        // The cleared parameter is gone from the second page.
        for (const TDrawOp& op : sink.Pages[1].List.Ops)
            QVERIFY(op.Text != QLatin1String("1,234.50"));
    }

private:
    // The built-in report project, used as the reference list of field names; it is built once for
    // the test object.
    TReportProjectFile FProject = TReportProjectFile::BuiltIn();
};

// Generates main for this test class; the moc include that follows is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstGeneratedParams)
#include "tst_generatedparams.moc"
