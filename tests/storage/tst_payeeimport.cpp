/*
 * Tests the path of payees from CSV into a payer file through TFrmDataModule, and back out through
 * the export functions. Each test function starts from an emptied temporary directory, writes a
 * payer and its payee records with WritePair, opens them, then calls ImportPayeeCsv, ReadPayeeCsv
 * or an export call. Failed imports must list every problem with its line and column, add nothing,
 * and leave the record count and the file bytes as they were. Successful imports are checked
 * record by record, down to byte offsets. A lowered file-size limit makes a write fail part way,
 * to show that the records already written are rolled back.
 */
#include "common/apptexts.h"
#include "common/exceptions.h"
#include "payerfixture.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"
#include "storage/payeeexport.h"
#include "storage/payeeimport.h"
#include "storage/payeerules.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace fixture;
using namespace pn;

namespace {

namespace P = PayeeField;

// A seven-column header and one row that passes every check. Tests append a column to both so they
// can try one field at a time.
const QByteArray kHeader = "PayeeName,Address1,City,State,ZipCode,SSN_IDNum,F1099NEC1";
const QByteArray kGood = "Acme Supply,1 Main St,Springfield,IL,62701,12-3456789,1234.50";

// Each line gets a CRLF end, the last one too.
QByteArray Csv(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The problems as "line|column|message", for readable comparisons.
QStringList Shown(const QList<TCsvProblem>& problems) {
    QStringList shown;
    for (const TCsvProblem& p : problems)
        shown << QStringLiteral("%1|%2|%3").arg(p.Line).arg(p.Column, p.Message);
    return shown;
}

// Every field as it reads, for records whose bytes cannot match.
QStringList FieldValues(const TRecord& r) {
    QStringList values;
    for (const TFieldDef* f : r.Layout().Fields()) {
        // RecNo is skipped because the import stores 0 there, whatever the source held.
        if (f == &P::RecNo)
            continue;
        QString v;
        // Text is read through the record, so stale characters stored behind a shorter text do not
        // show. roundTrip depends on this to compare its alpha record.
        if (f->Kind == TFieldKind::Text)
            v = r.text(*f);
        else if (f->Kind == TFieldKind::Money)
            v = QString::fromLatin1(QByteArray(r.Data() + f->Offset, 8).toHex());
        else if (f->Kind == TFieldKind::Flag)
            v = r.flag(*f) ? QStringLiteral("1") : QStringLiteral("0");
        else
            v = QString::number(r.whole(*f));
        values << QLatin1String(f->Name) + QLatin1Char('=') + v;
    }
    return values;
}

} // namespace

// Payees from CSV into a payer file and back out: the checks, what is written, the limit and the
// roll-back of a failed write.
class TstPayeeImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void malformedInputs_data();
    void malformedInputs();
    void onlyRegularFilesAreRead();
    void everyProblemAtOnce();
    void acceptedValues_data();
    void acceptedValues();
    void computedColumnsAreDerived();
    void appendsAfterTheExistingPayees();
    void newFileFirstRecordIsFilled();
    void dryRunAndReadOnly();
    void limitOfTheWholeFile();
    void failedWriteLeavesTheFile_data();
    void failedWriteLeavesTheFile();
    void exportFormat();
    void roundTrip();
    void payeeRulesAndFormData();

private:
    TRecord Payer() const;
    QString Pair(const QList<TRecord>& payees);
    // The directory lives as long as the test object, so init empties it before each test function
    // and each data row.
    QTemporaryDir FDir;
    // The payer's path without an extension. Tests append .PR21 or .PE21 to reach the payer or
    // payee file.
    QString FBase;
    // A fresh scripted interaction is made for each test in init and released in cleanup.
    std::unique_ptr<TScriptedInteraction> FUser;
};

void TstPayeeImport::init() {
    // Removing the directory and then recreating it leaves no files from an earlier row or
    // function behind.
    QDir(FDir.path()).removeRecursively();
    QDir().mkpath(FDir.path());
    FBase = FDir.filePath(QStringLiteral("ACME"));
    FUser = std::make_unique<TScriptedInteraction>();
}

void TstPayeeImport::cleanup() {
    FUser.reset();
}

// A payer with a first state line and no second one, no localities.
TRecord TstPayeeImport::Payer() const {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Acme Payer"));
    payer.setText(PayerField::StateName1, QStringLiteral("IL"));
    payer.setText(PayerField::StateID1, QStringLiteral("1234-5678"));
    return payer;
}

QString TstPayeeImport::Pair(const QList<TRecord>& payees) {
    // Writes the payer and these payees under FBase, and returns the path that the tests open with
    // OpenPayerFile.
    return WritePair(FBase, Payer(), payees);
}

void TstPayeeImport::malformedInputs_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("problems");
    const QByteArray h = kHeader;
    QTest::newRow("unknown column")
        << Csv({"PayeeName,Address1,City,State,ZipCode,SSN_IDNum,Colour",
                "Acme,1 Main St,Springfield,IL,62701,12-3456789,Red"})
        << QStringList{"1|Colour|Unknown column: the header line names payee fields such as "
                       "PayeeName, SSN_IDNum or F1099NEC1"};
    QTest::newRow("column twice") << Csv({h + ",City", kGood + ",Chicago"})
                                  << QStringList{"1|City|This column appears more than once"};
    // A decimal comma is refused, because the comma is read only as a thousands separator.
    QTest::newRow("decimal comma amount")
        << Csv({h, "Acme,1 Main St,Springfield,IL,62701,12-3456789,\"1.234,50\""})
        << QStringList{"2|F1099NEC1|\"1.234,50\" is not an amount; write it like 1234.50, "
                       "1,234.50 or $1,234.50"};
    // 12,5 is refused because its comma does not stand where a thousands separator would.
    QTest::newRow("comma that is no thousands separator")
        << Csv({h, "Acme,1 Main St,Springfield,IL,62701,12-3456789,\"12,5\""})
        << QStringList{"2|F1099NEC1|\"12,5\" is not an amount; write it like 1234.50, 1,234.50 "
                       "or $1,234.50"};
    QTest::newRow("negative amount")
        << Csv({h, "Acme,1 Main St,Springfield,IL,62701,12-3456789,-5"})
        << QStringList{"2|F1099NEC1|Amounts cannot be negative"};
    // One billion exceeds the largest amount, 999,999,999.99.
    QTest::newRow("amount too large")
        << Csv({h, "Acme,1 Main St,Springfield,IL,62701,12-3456789,1000000000"})
        << QStringList{"2|F1099NEC1|The amount is too large; the largest is 999,999,999.99"};
    // Nine digits without a hyphen are refused as a federal ID. The forms 12-3456789 and
    // 123-45-6780 pass elsewhere in these tests.
    QTest::newRow("bad TIN") << Csv({h, "Acme,1 Main St,Springfield,IL,62701,123456789,5"})
                             << QStringList{"2|SSN_IDNum|Payee's Federal ID number is not valid."};
    // The name has 43 characters against a limit of 40, and the message gives both counts.
    QTest::newRow("over-long text")
        << Csv({h, "Acme Supply Company Of Springfield Illinois,1 Main St,Springfield,IL,62701,"
                   "12-3456789,5"})
        << QStringList{"2|PayeeName|The text is 43 characters long; this field holds at most 40"};
    // The input is UTF-8 with a character that has no Windows-1252 form. The message names that
    // character.
    QTest::newRow("character outside Windows-1252")
        << Csv({h, "\xC5\x81\xC3\xB3"
                   "d\xC5\xBA Co,1 Main St,Springfield,IL,62701,12-3456789,5"})
        << QStringList{QString::fromUtf8("2|PayeeName|The character \"\u0141\" cannot be stored "
                                         "in a payer file")};
    QTest::newRow("wrong column count")
        << Csv({h, kGood, "Short Co,1 Main St"})
        << QStringList{"3||The row has 2 values, but the header line names 7 columns"};
    QTest::newRow("quotes left open")
        << Csv({h, kGood, "\"Open Co,1 Main St,Springfield,IL,62701,12-3456789,5"})
        << QStringList{"3|PayeeName|A quoted value that begins on this line is never closed"};
    QTest::newRow("empty file") << QByteArray() << QStringList{"1||The file is empty"};
    QTest::newRow("only a BOM and line ends")
        << QByteArray("\xEF\xBB\xBF\r\n\r\n") << QStringList{"1||The file is empty"};
    // Rows whose values are all empty or blank are dropped before the column count is checked. The
    // three-field row therefore raises no count problem.
    QTest::newRow("only a header")
        << Csv({h}) << QStringList{"1||The file has a header line but no payee rows"};
    QTest::newRow("a header and blank rows")
        << Csv({h, ",,,,,,", " , ,", ""})
        << QStringList{"1||The file has a header line but no payee rows"};
    // 600.005 is refused, not rounded to a cent.
    QTest::newRow("amount with a fraction of a cent")
        << Csv({h, "Acme,1 Main St,Springfield,IL,62701,12-3456789,600.005"})
        << QStringList{"2|F1099NEC1|\"600.005\" has a fraction of a cent; amounts are in dollars "
                       "and cents"};
    QTest::newRow("bad check mark")
        << Csv({h + ",Individual", kGood + ",maybe"})
        << QStringList{"2|Individual|\"maybe\" is not a check mark; write 1 or 0, X or nothing, "
                       "true or false, yes or no"};
    QTest::newRow("bad whole number")
        << Csv({h + ",F1098_9", kGood + ",2.5"})
        << QStringList{"2|F1098_9|\"2.5\" is not a whole number of 0 or more"};
    // Month 13 makes the date invalid. The yyyy-mm-dd form itself is accepted, as acceptedValues
    // shows.
    QTest::newRow("bad date") << Csv({h + ",F1099S1", kGood + ",2021-13-01"})
                              << QStringList{"2|F1099S1|\"2021-13-01\" is not a date; write it as "
                                             "mm/dd/yyyy"};
    QTest::newRow("account number characters")
        << Csv({h + ",AcctNum1099NEC", kGood + ",A/7"})
        << QStringList{
               "2|AcctNum1099NEC|An account number may hold only letters, digits and hyphens"};
    // A column that every payee needs is reported once, against the header line, not once for each
    // of the two rows.
    QTest::newRow("a column every payee needs is missing")
        << Csv({"PayeeName,Address1,City,State,ZipCode", "A,1 Main St,Springfield,IL,62701",
                "B,1 Main St,Springfield,IL,62701"})
        << QStringList{"1|SSN_IDNum|The file has no such column, and every payee needs it "
                       "(Payee's Federal ID number is not valid.)"};
    // With Individual marked X, a first name is required, and the problem names FirstName.
    QTest::newRow("individual without a first name")
        << Csv({"Individual,LastName,FirstName,Address1,City,State,ZipCode,SSN_IDNum",
                "X,Lee,,1 Main St,Springfield,IL,62701,123-45-6780"})
        << QStringList{"2|FirstName|Payee's First name is missing."};
    // Box 5 data for state 1 needs boxes 6 and 7. The problem names F1099NEC7_1, a column the file
    // does not have.
    QTest::newRow("state box without the state income")
        << Csv({h + ",F1099NEC5_1", kGood + ",10"})
        << QStringList{"2|F1099NEC7_1|Boxes 6 and 7 must not be blank when there is data in "
                       "box 5."};
    QTest::newRow("state income without the payer's second state line")
        << Csv({h + ",F1099NEC7_2", kGood + ",10"})
        << QStringList{"2|1099-NEC|Box 6 must not be blank when there is data in box 7."};
    // An account number alone counts as 1099-S data, and that data then needs a closing date.
    QTest::newRow("1099-S data without a closing date")
        << Csv({h + ",AcctNum1099S", kGood + ",S-1"})
        << QStringList{"2|F1099S1|Date of closing is invalid."};
    QTest::newRow("line numbers count the lines inside quotes")
        << Csv({h, "\"Two\nLines Co\",1 Main St,Springfield,IL,62701,12-3456789,5",
                "Acme,1 Main St,Springfield,IL,1234,12-3456789,5"})
        << QStringList{"2|PayeeName|Line breaks and tabs cannot be stored in this field",
                       "4|ZipCode|Payee's Zip Code is not valid."};
}

void TstPayeeImport::malformedInputs() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, problems);
    // Each case runs against a payer file that already holds two payees.
    const QString file = Pair({CheckedPayee("Zeta Corp"), CheckedPayee("Beta Inc")});
    const QByteArray before = ReadBytes(file);
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(file));
    const TPayeeImport result = ImportPayeeCsv(dm, csv);
    QCOMPARE(Shown(result.Problems), problems);
    QCOMPARE(result.Added, 0);
    QCOMPARE(dm.RSPayee.LastRecord(), 2);
    dm.ClosePayerFile();
    // Closing the module must not write anything either, so the bytes still match those read
    // before the import.
    QCOMPARE(ReadBytes(file), before);
}

void TstPayeeImport::everyProblemAtOnce() {
    const TPayeeCsv csv =
        ReadPayeeCsv(Csv({kHeader + ",Colour", "A,,Springfield,IL,62701,123456789,5,",
                          "B,1 Main St,,XX,1234,12-3456789,\"1.234,50\",", kGood + ",",
                          "C,1 Main St,Springfield,IL,62701,12-3456789,5,Red"}),
                     Payer());
    QCOMPARE(Shown(csv.Problems),
             (QStringList{"1|Colour|Unknown column: the header line names payee fields such as "
                          "PayeeName, SSN_IDNum or F1099NEC1",
                          "2|Address1|Payee address is missing.",
                          "2|SSN_IDNum|Payee's Federal ID number is not valid.",
                          "3|F1099NEC1|\"1.234,50\" is not an amount; write it like 1234.50, "
                          "1,234.50 or $1,234.50",
                          "3|City|Payee's city name is missing.",
                          "3|State|Payee's State code is missing.",
                          "3|ZipCode|Payee's Zip Code is not valid."}));
}

// Each case appends one column to a valid row and gives the value expected in the field: text as
// read, money as std::to_chars prints it, flags as 1 or 0, and whole numbers in decimal.
void TstPayeeImport::acceptedValues_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("stored");
    QTest::newRow("amount") << "F1099NEC1" << QByteArray("1234.5") << "1234.5";
    QTest::newRow("amount, thousands") << "F1099NEC1" << QByteArray("\"1,234.50\"") << "1234.5";
    QTest::newRow("amount, dollar sign")
        << "F1099NEC1" << QByteArray("\"$1,234,567.01\"") << "1234567.01";
    QTest::newRow("amount, blanks") << "F1099NEC1" << QByteArray(" 7 ") << "7";
    QTest::newRow("amount, cents only") << "F1099NEC1" << QByteArray(".5") << "0.5";
    QTest::newRow("amount, point at the end") << "F1099NEC1" << QByteArray("12.") << "12";
    QTest::newRow("amount, empty") << "F1099NEC1" << QByteArray("") << "0";
    QTest::newRow("amount, zeros past the cents") << "F1099NEC1" << QByteArray("12.500") << "12.5";
    // The amount is stored as parsed, with no rounding to cents, and printed back with every
    // digit.
    QTest::newRow("amount, every digit kept")
        << "F1099NEC1" << QByteArray("0.30000000000000004") << "0.30000000000000004";
    // Minus zero keeps its sign in the stored double.
    QTest::newRow("amount, minus zero") << "F1099NEC1" << QByteArray("-0") << "-0";
    for (const char* mark : {"1", "X", "x", "true", "TRUE", "yes", "Yes"})
        QTest::newRow(qPrintable(QStringLiteral("check mark %1").arg(QLatin1String(mark))))
            << "F1099NEC2" << QByteArray(mark) << "1";
    for (const char* mark : {"0", "", "false", "No", " no "})
        QTest::newRow(qPrintable(QStringLiteral("no check mark '%1'").arg(QLatin1String(mark))))
            << "F1099NEC2" << QByteArray(mark) << "0";
    QTest::newRow("whole number") << "F1099R9a" << QByteArray("100") << "100";
    QTest::newRow("whole number, thousands") << "F1099R8a" << QByteArray("\"1,000\"") << "1000";
    QTest::newRow("date m/d/yyyy") << "F1099RDOP" << QByteArray("1/5/2021") << "01/05/2021";
    QTest::newRow("date yyyy-mm-dd") << "F1099RDOP" << QByteArray("2021-01-05") << "01/05/2021";
    // A date left as its blank mask is stored unchanged rather than refused.
    QTest::newRow("date left empty") << "F1099RDOP" << QByteArray("  /  /    ") << "  /  /    ";
    QTest::newRow("state in lower case") << "State" << QByteArray("il") << "IL";
    QTest::newRow("account number in upper case")
        << "AcctNum1099NEC" << QByteArray("ab-12") << "AB-12";
    QTest::newRow("distribution code in upper case") << "F1099R7" << QByteArray("7d") << "7D";
    // The quotes protect the leading and trailing blanks, which are kept.
    QTest::newRow("text kept as it stands") << "CompName" << QByteArray("\" Trade \"") << " Trade ";
    QTest::newRow("Windows-1252 text") << "CompName" << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC")
                                       << QString::fromUtf8("Caf\u00E9 \u20AC");
    QTest::newRow("column name in another case") << "f1099nec4" << QByteArray("3") << "3";
}

void TstPayeeImport::acceptedValues() {
    QFETCH(QString, column);
    QFETCH(QByteArray, value);
    QFETCH(QString, stored);
    const QByteArray header = "PayeeName,Address1,City,State,ZipCode,SSN_IDNum";
    const QByteArray row = "Acme,1 Main St,Springfield,IL,62701,12-3456789";
    // The header already has State, so for that case the header and row are rebuilt with State
    // moved to the end. Adding it a second time would be refused as a repeated column.
    const bool replacesState = column == QLatin1String("State");
    const TPayeeCsv csv = ReadPayeeCsv(
        Csv({replacesState ? "PayeeName,Address1,City,ZipCode,SSN_IDNum,State"
                           : header + ',' + column.toLatin1(),
             (replacesState ? "Acme,1 Main St,Springfield,62701,12-3456789" : row) + ',' + value}),
        Payer());
    QCOMPARE(Shown(csv.Problems), QStringList());
    QCOMPARE(csv.Payees.size(), 1);
    const TRecord& payee = csv.Payees.first();
    const TFieldDef* field = nullptr;
    // The field is looked up without regard to case, so the f1099nec4 case still finds its field.
    for (const TFieldDef* f : PayeeLayout().Fields())
        if (column.compare(QLatin1String(f->Name), Qt::CaseInsensitive) == 0)
            field = f;
    QVERIFY(field);
    QString actual;
    switch (field->Kind) {
    case TFieldKind::Text:
        actual = payee.text(*field);
        break;
    case TFieldKind::Money: {
        char digits[64];
        // std::to_chars with no format or precision gives the shortest text that reads back as the
        // same double, so the expected strings show exactly what was stored.
        const auto end = std::to_chars(digits, digits + sizeof digits, payee.money(*field)).ptr;
        actual = QString::fromLatin1(digits, end - digits);
        break;
    }
    case TFieldKind::Flag:
        actual = payee.flag(*field) ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case TFieldKind::Int32:
        actual = QString::number(payee.whole(*field));
        break;
    }
    QCOMPARE(actual, stored);
}

void TstPayeeImport::computedColumnsAreDerived() {
    // RecNo, PayeeName and CityStZip are given in the file, but the import does not take them.
    // RecNo becomes 0, the individual's PayeeName is built from first and last name, and CityStZip
    // is built from City, the upper-cased State and ZipCode. That is why the over-long name raises
    // no problem.
    const TPayeeCsv csv = ReadPayeeCsv(
        Csv({"RecNo,Individual,LastName,FirstName,PayeeName,CityStZip,Address1,City,State,"
             "ZipCode,SSN_IDNum",
             "77,yes,Lee,Ann,A Name Far Too Long For The Payee Name Field,Nowhere,1 Main St,"
             "Springfield,il,62701-1234,"
             "123-45-6780"}),
        Payer());
    QCOMPARE(Shown(csv.Problems), QStringList());
    const TRecord& payee = csv.Payees.first();
    QCOMPARE(payee.whole(P::RecNo), 0);
    QCOMPARE(payee.text(P::PayeeName), QStringLiteral("Ann Lee"));
    QCOMPARE(payee.text(P::CityStZip), QStringLiteral("Springfield IL 62701-1234"));
}

void TstPayeeImport::appendsAfterTheExistingPayees() {
    const QString file = Pair({CheckedPayee("Zeta Corp"), CheckedPayee("Beta Inc")});
    const QByteArray before = ReadBytes(file);
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(file));
    // Moving to record 2 and building the index gives a current record and a fresh index, so the
    // test can see what the import does to each.
    dm.RSPayee.NextRec();
    dm.BuildPayeeIndex();
    QVERIFY(!dm.PayeeIndexStale);
    const TPayeeImport result =
        ImportPayeeCsv(dm, Csv({kHeader, kGood, "Delta LLC,2 Oak Ave,Peoria,IL,61602,123-45-6780,",
                                "Gamma Co,3 Elm St,Joliet,IL,60431,98-7654321,0.01"}));
    QCOMPARE(Shown(result.Problems), QStringList());
    QCOMPARE(result.Added, 3);
    QCOMPARE(dm.RSPayee.LastRecord(), 5);
    // The import leaves the current record on Beta Inc, but it marks the index stale because the
    // index lacks the new payees.
    QCOMPARE(dm.RSPayee.CurrentRecord(), 2);
    QCOMPARE(dm.CurPayee.text(P::PayeeName), QStringLiteral("Beta Inc"));
    QVERIFY(dm.PayeeIndexStale);
    dm.BuildPayeeIndex();
    QStringList names;
    for (const RecIndexData& entry : dm.PayeeIndex)
        names << entry.Name;
    // The rebuilt index lists names alphabetically, not in file order.
    QCOMPARE(names, (QStringList{"Acme Supply", "Beta Inc", "Delta LLC", "Gamma Co", "Zeta Corp"}));
    dm.ClosePayerFile();

    const QByteArray after = ReadBytes(file);
    // Three records of 1528 bytes were appended, and the two old ones are untouched.
    QCOMPARE(after.size(), 5 * 1528);
    QCOMPARE(after.left(2 * 1528), before);
    // The first added record, byte by byte where the layout puts its values.
    const QByteArray added = after.mid(2 * 1528, 1528);
    QCOMPARE(added.left(5), QByteArray(5, '\0')); // RecNo 0, not an individual
    // A text is stored as a count byte followed by its characters: 11, then Acme Supply.
    QCOMPARE(added.mid(5, 12), QByteArray("\x0B"
                                          "Acme Supply"));
    QCOMPARE(added.mid(129, 10), QByteArray("\x09"
                                            "1 Main St"));
    QCOMPARE(added.mid(177, 3), QByteArray("\x02"
                                           "IL"));
    // CityStZip is filled even though the file has no such column.
    QCOMPARE(added.mid(191, 21), QByteArray("\x14"
                                            "Springfield IL 62701"));
    QCOMPARE(added.mid(222, 11), QByteArray("\x0A"
                                            "12-3456789"));
    QCOMPARE(added.mid(1192, 8), QByteArray::fromHex("00000000004a9340")); // 1234.5
    // Nothing else was set in the record's tail, so its last 328 bytes are zero.
    QCOMPARE(added.mid(1200, 328), QByteArray(328, '\0'));
}

void TstPayeeImport::newFileFirstRecordIsFilled() {
    TFrmDataModule dm;
    // Opening a payee file that does not yet exist gives one unused record. The import fills that
    // record with the first payee and appends the second, so there are 2 records, not 3, and the
    // current payee is Acme Supply.
    QVERIFY(dm.OpenPayerFile(FBase + QStringLiteral(".PE21")));
    QCOMPARE(dm.RSPayee.LastRecord(), 1);
    const TPayeeImport result = ImportPayeeCsv(
        dm, Csv({kHeader, kGood, "Delta LLC,2 Oak Ave,Peoria,IL,61602,123-45-6780,"}));
    QCOMPARE(result.Added, 2);
    QCOMPARE(dm.RSPayee.LastRecord(), 2);
    QCOMPARE(dm.CurPayee.text(P::PayeeName), QStringLiteral("Acme Supply"));
    dm.ClosePayerFile();
    QCOMPARE(ReadBytes(FBase + QStringLiteral(".PE21")).size(), 2 * 1528);
}

void TstPayeeImport::dryRunAndReadOnly() {
    const QString file = Pair({CheckedPayee("Zeta Corp")});
    const QByteArray before = ReadBytes(file);
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(file));
    // The true argument makes this a dry run: the row counts as checked, but nothing is written.
    const TPayeeImport dry = ImportPayeeCsv(dm, Csv({kHeader, kGood}), true);
    QCOMPARE(dry.Checked, 1);
    QCOMPARE(dry.Added, 0);
    QCOMPARE(dm.RSPayee.LastRecord(), 1);
    dm.ClosePayerFile();
    QCOMPARE(ReadBytes(file), before);

    // Read-only, the file still opens, but the import throws EFileError and leaves the bytes as
    // they were.
    dm.SetReadOnly(true);
    QVERIFY(dm.OpenPayerFile(file));
    QVERIFY_THROWS_EXCEPTION(EFileError, ImportPayeeCsv(dm, Csv({kHeader, kGood})));
    dm.ClosePayerFile();
    QCOMPARE(ReadBytes(file), before);
}

void TstPayeeImport::limitOfTheWholeFile() {
    QByteArray many;
    const QByteArray one = CheckedPayee("Existing").Bytes();
    // kMaxPayees - 1 copies of one record make a payee file just under the limit. The payer file
    // is written beside it.
    for (int i = 0; i < kMaxPayees - 1; ++i)
        many += one;
    WriteBytes(FBase + QStringLiteral(".PR21"), Payer().Bytes());
    const QString file = FBase + QStringLiteral(".PE21");
    WriteBytes(file, many);
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(file));
    const TPayeeImport over = ImportPayeeCsv(
        dm, Csv({kHeader, kGood, "Delta LLC,2 Oak Ave,Peoria,IL,61602,123-45-6780,"}));
    QCOMPARE(Shown(over.Problems),
             QStringList{"3||A payer file holds at most 10,000 payees: it has 9,999, and the file "
                         "would add 2"});
    QCOMPARE(dm.RSPayee.LastRecord(), kMaxPayees - 1);
    // A single row fits exactly and brings the file to kMaxPayees records.
    const TPayeeImport last = ImportPayeeCsv(dm, Csv({kHeader, kGood}));
    QCOMPARE(last.Added, 1);
    QCOMPARE(dm.RSPayee.LastRecord(), kMaxPayees);
    dm.ClosePayerFile();
    QCOMPARE(ReadBytes(file).size(), qsizetype(kMaxPayees) * 1528);
}

void TstPayeeImport::failedWriteLeavesTheFile_data() {
    QTest::addColumn<bool>("newFile");
    QTest::newRow("payees after existing ones") << false;
    QTest::newRow("unused first record of a new file") << true;
}

void TstPayeeImport::failedWriteLeavesTheFile() {
    QFETCH(bool, newFile);
    // With newFile, the payee file does not yet exist, and the import starts by filling its one
    // unused record.
    const QString file = newFile ? FBase + QStringLiteral(".PE21")
                                 : Pair({CheckedPayee("Zeta Corp"), CheckedPayee("Beta Inc")});
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(file));
    // The current record is moved to the last one, whose bytes must be the same after the failed
    // import.
    dm.RSPayee.LastRec();
    const QByteArray current = dm.CurPayee.Bytes();
    const QByteArray before = ReadBytes(file);

    // A file-size limit that lets one more record in and not two stands in for a full disk.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    // The file may grow by one 1528-byte record plus 100 bytes, so writing three payees fails part
    // way through.
    small.rlim_cur = rlim_t(before.size() + 1528 + 100);
    // Growing a file past RLIMIT_FSIZE raises SIGXFSZ, which would end the process. With the
    // signal ignored, the write fails with an error instead, and the import must report it as
    // EFileError.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const QByteArray csv = Csv({kHeader, kGood, "Delta LLC,2 Oak Ave,Peoria,IL,61602,123-45-6780,",
                                "Gamma Co,3 Elm St,Joliet,IL,60431,98-7654321,0.01"});
    bool failed = false;
    try {
        ImportPayeeCsv(dm, csv);
    } catch (const EFileError&) {
        failed = true;
    }
    // The old limit is restored before any check. A failing QVERIFY returns at once and would
    // otherwise leave the limit in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(failed);
    QCOMPARE(ReadBytes(file), before);
    QCOMPARE(dm.RSPayee.LastRecord(), int(before.size() / 1528));
    QCOMPARE(dm.CurPayee.Bytes(), current);
    // The bytes, the record count and the current record all match their state before the attempt,
    // and the index is still marked stale.
    QVERIFY(dm.PayeeIndexStale);
    dm.ClosePayerFile();
    QCOMPARE(ReadBytes(file), before);
}

void TstPayeeImport::exportFormat() {
    TRecord lee(PayeeLayout());
    lee.setWhole(P::RecNo, 7);
    lee.setFlag(P::Individual, true);
    lee.setText(P::PayeeName, QStringLiteral("Ann Lee"));
    lee.setText(P::LastName, QStringLiteral("Lee"));
    lee.setText(P::FirstName, QStringLiteral("Ann"));
    lee.setText(P::CompName, QString::fromUtf8("Caf\u00E9, \"Best\""));
    lee.setMoney(P::F1098_1, 1234.5);
    lee.setWhole(P::F1098_9, 2);
    TRecord acme = Payee(QStringLiteral("Acme"));
    acme.setMoney(P::F1099NEC1, 0.1);
    acme.setFlag(P::F1099NEC2, true);
    // The all-zero record sits between the two payees, so the export has to skip it.
    const QString file = Pair({lee, TRecord(PayeeLayout()), acme});
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(file));
    int count = 0;
    // PayeeCsvBytes sets count to the payees written, 2 of the 3 records, and leaves the module on
    // record 1.
    const QByteArray bytes = PayeeCsvBytes(dm, count);
    QCOMPARE(count, 2);
    QCOMPARE(dm.RSPayee.CurrentRecord(), 1);
    dm.ClosePayerFile();

    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 4); // header, two payees, nothing after the last line end
    // The header starts with a BOM, and the comma counts below show it has one column for each
    // layout field, RecNo included.
    QVERIFY(lines[0].startsWith("\xEF\xBB\xBF"
                                "RecNo,Individual,PayeeName,LastName,FirstName,"
                                "CompName,Address1,City,State,ZipCode,CityStZip,SSN_IDNum,"
                                "AcctNum1098,"));
    QVERIFY(lines[0].endsWith(",F1099S4,F1099S5,F1099S6\r"));
    // Name order: Acme before Lee; the all-zero record is no payee.
    QVERIFY(lines[1].startsWith(",,Acme,,,,,,,,,,,"));
    QVERIFY(lines[1].contains(",0.1,1,"));
    // RecNo is exported as stored, even though the import ignores it. The text with a comma and
    // quotes is quoted, with its quotes doubled, and its accented letter is written as UTF-8.
    QVERIFY(lines[2].startsWith(QByteArray("7,1,Ann Lee,Lee,Ann,\"Caf\xC3\xA9, \"\"Best\"\"\",")));
    QVERIFY(lines[2].contains(",1234.5,"));
    // One comma fewer than the number of fields means every field gets a column.
    QCOMPARE(lines[1].count(','), PayeeLayout().Fields().size() - 1);
    QCOMPARE(lines[2].count(','), PayeeLayout().Fields().size() - 1 + 1); // one inside quotes
    // The lambda lets a new module be opened and the export called as the single expression the
    // macro takes. Exporting to x.pe21 must throw EFileError.
    QVERIFY_THROWS_EXCEPTION(EFileError, ([&] {
                                 TFrmDataModule again;
                                 again.OpenPayerFile(file);
                                 ExportPayeeCsv(again, FDir.filePath(QStringLiteral("x.pe21")));
                             }()));
}

void TstPayeeImport::roundTrip() {
    // The records between them cover every field kind: money that binary cannot hold exactly, text
    // with quotes, ';' and non-ASCII characters, a blank date mask, whole numbers, and flags on
    // several forms.
    TRecord zeta = CheckedPayee(QStringLiteral("Zeta Corp"));
    zeta.setWhole(P::RecNo, 1);
    zeta.setText(P::CompName, QStringLiteral("Zeta Trading"));
    zeta.setText(P::ZipCode, QStringLiteral("62701-1234"));
    zeta.setText(P::CityStZip, QStringLiteral("Springfield IL 62701-1234"));
    zeta.setMoney(P::F1099NEC1, 1234.56);
    zeta.setMoney(P::F1099NEC4, 100.0);
    zeta.setFlag(P::F1099NEC2, true);
    zeta.setText(P::AcctNum1099NEC, QStringLiteral("Z-1"));
    zeta.setFlag(P::Corrected1099NEC, true);
    zeta.setFlag(P::SecTINnot1099NEC, true);

    TRecord lee = CheckedPayee(QStringLiteral("Ann Lee"));
    lee.setWhole(P::RecNo, 2);
    lee.setFlag(P::Individual, true);
    lee.setText(P::LastName, QStringLiteral("Lee"));
    lee.setText(P::FirstName, QStringLiteral("Ann"));
    lee.setText(P::SSN_IDNum, QStringLiteral("123-45-6780"));
    lee.setText(P::Address1, QString::fromUtf8("12 Caf\u00E9 Row \u20AC"));
    // 0.1 + 0.2 is not 0.3 in binary. The byte comparison below shows the export writes enough
    // digits to restore that exact double.
    lee.setMoney(P::F1099INT1, 0.1 + 0.2);
    lee.setMoney(P::F1099INT6, 5.0);
    lee.setText(P::F1099INT7, QStringLiteral("Canada"));
    lee.setMoney(P::F1099DIV1a, 10.0);
    lee.setMoney(P::F1099DIV1b, 10.0);
    lee.setMoney(P::F1099MISC1, 500.0);
    lee.setMoney(P::F1099R1, 1000.0);
    lee.setMoney(P::F1099R2, 1000.0);
    lee.setText(P::F1099R7, QStringLiteral("7D"));
    lee.setWhole(P::F1099R8a, 50);
    lee.setWhole(P::F1099R9a, 100);
    lee.setText(P::F1099RDOP, QStringLiteral("03/15/2021"));
    lee.setText(P::F1099S1, QStringLiteral("06/30/2021"));
    lee.setMoney(P::F1099S2, 250000.0);
    lee.setText(P::F1099S3_1, QStringLiteral("12 Elm; lot \"7\""));
    lee.setMoney(P::F1098_1, 1200.75);
    lee.setText(P::F1098_3, QStringLiteral("01/02/2020"));
    lee.setText(P::F1098_11, QStringLiteral("  /  /    "));
    lee.setFlag(P::F1098_7, true);
    lee.setWhole(P::F1098_9, 1);

    TRecord cafe = CheckedPayee(QString::fromUtf8("Caf\u00E9 M\u00FCller & S\u00F6hne, \"Best\""));
    cafe.setMoney(P::F1099MISC2, 99.99);
    cafe.setMoney(P::F1099MISC15_1, 3.0);
    cafe.setMoney(P::F1099MISC17_1, 99.99);

    // Written over time: stale characters behind shorter texts, a reserved byte and a flag byte
    // other than 1, none of which a CSV file can carry.
    TRecord alpha = CheckedPayee(QStringLiteral("Alpha Longer Name Corporation"));
    alpha.setText(P::PayeeName, QStringLiteral("Alpha"));
    alpha.setText(P::City, QStringLiteral("Springfield Heights"));
    alpha.setText(P::City, QStringLiteral("Springfield"));
    alpha.setByte(423, 7);
    alpha.setByte(P::Corrected1099MISC.Offset, 2);
    alpha.setWhole(P::RecNo, 9);

    const QList<TRecord> source = {zeta, lee, cafe, alpha};
    const QString from = Pair(source);
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(from));
    const QString csvFile = FDir.filePath(QStringLiteral("payees.csv"));
    // All four records are exported.
    QCOMPARE(ExportPayeeCsv(dm, csvFile), 4);
    dm.ClosePayerFile();

    WriteBytes(FDir.filePath(QStringLiteral("EMPTY.PR21")), Payer().Bytes());
    const QString to = FDir.filePath(QStringLiteral("EMPTY.PE21"));
    QVERIFY(dm.OpenPayerFile(to)); // a new payee file: one unused record
    // ReadPayeeCsvFile returns the file's bytes, which ImportPayeeCsv then checks and writes.
    const TPayeeImport result = ImportPayeeCsv(dm, ReadPayeeCsvFile(csvFile));
    QCOMPARE(Shown(result.Problems), QStringList());
    QCOMPARE(result.Added, 4);
    dm.ClosePayerFile();

    const QByteArray imported = ReadBytes(to);
    QCOMPARE(imported.size(), 4 * 1528);
    // Name order: Alpha, Cafe, Lee (by last name), Zeta.
    const QList<const TRecord*> order = {&alpha, &cafe, &lee, &zeta};
    for (int i = 0; i < 4; ++i) {
        TRecord back(PayeeLayout());
        // The records are read straight from the file, at 1528-byte steps.
        back.Assign(imported.constData() + i * 1528, 1528);
        TRecord expected = *order[i];
        // The import stores RecNo 0, so the expected record is set to match.
        expected.setWhole(P::RecNo, 0);
        if (order[i] == &alpha) {
            QCOMPARE(FieldValues(back), FieldValues(expected));
            // Alpha's stale bytes cannot survive CSV. Only its field values match, and its bytes
            // must differ.
            QVERIFY(back.Bytes() != expected.Bytes());
        } else {
            // Every other record must come back byte for byte. The hex form makes a mismatch
            // readable in the test output.
            QCOMPARE(back.Bytes().toHex(), expected.Bytes().toHex());
        }
    }
}

void TstPayeeImport::payeeRulesAndFormData() {
    TRecord empty(PayeeLayout());
    QStringList messages;
    // An empty record fails the six basic payee rules in this order. These messages have no final
    // period, unlike the same texts in the import problems.
    for (const TBoxRuleFailure& f : PayeeRuleFailures(empty))
        messages << QLatin1String(f.Focus->Name) + QLatin1Char(':') + f.Message;
    QCOMPARE(
        messages,
        (QStringList{"PayeeName:Payee's name is missing", "Address1:Payee address is missing",
                     "City:Payee's city name is missing", "State:Payee's State code is missing",
                     "ZipCode:Payee's Zip Code is not valid",
                     "SSN_IDNum:Payee's Federal ID number is not valid"}));
    // A payee from CheckedPayee passes CheckPayeeFields, which then returns an empty optional.
    QCOMPARE(CheckPayeeFields(CheckedPayee(QStringLiteral("Ok"))).has_value(), false);

    QCOMPARE(FormOfPayeeField(P::AcctNum1099S), std::optional<TFormType>(ft1099S));
    QCOMPARE(FormOfPayeeField(P::FATCA1099R), std::optional<TFormType>(ft1099R));
    QCOMPARE(FormOfPayeeField(P::F1098_11), std::optional<TFormType>(ft1098));
    // CityStZip belongs to no form.
    QCOMPARE(FormOfPayeeField(P::CityStZip), std::optional<TFormType>());
    TRecord payee = CheckedPayee(QStringLiteral("Ok"));
    // A blank date mask is not 1099-S data. An amount of 0.004 is not 1099-NEC data, while 0.005
    // is.
    payee.setText(P::F1099S1, QStringLiteral("  /  /    "));
    payee.setMoney(P::F1099NEC1, 0.004);
    QVERIFY(!HasFormData(payee, ft1099S));
    QVERIFY(!HasFormData(payee, ft1099NEC));
    payee.setMoney(P::F1099NEC1, 0.005);
    QVERIFY(HasFormData(payee, ft1099NEC));
    // A set Corrected1098 flag alone is enough to count as 1098 data.
    payee.setFlag(P::Corrected1098, true);
    QVERIFY(HasFormData(payee, ft1098));
}

QTEST_GUILESS_MAIN(TstPayeeImport)
// A pipe or a device chosen as the file to import is refused at once: never waited on, never read
// until memory runs out; a file beyond the size limit is refused too.
void TstPayeeImport::onlyRegularFilesAreRead() {
    const QString pipe = FDir.filePath(QStringLiteral("pipe.csv"));
    // A FIFO would block an open for reading until a writer appeared, and the link leads to a
    // device with no end of data. Both, and the directory itself, must be refused before any read.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = FDir.filePath(QStringLiteral("zero.csv"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& name : {pipe, zero, FDir.path()}) {
        try {
            ReadPayeeCsvFile(name);
            QFAIL(qPrintable(name + QStringLiteral(" was read")));
        } catch (const EFileError& e) {
            // The message joins the file name and the reason with a CR.
            QCOMPARE(e.Message(),
                     QStringLiteral("Unable to read %1.\rNot a regular file").arg(name));
        }
    }
    QFile large(FDir.filePath(QStringLiteral("large.csv")));
    // resize makes the file one byte larger than kMaxPayeeCsvBytes without writing its contents.
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(kMaxPayeeCsvBytes + 1));
    large.close();
    QVERIFY_THROWS_EXCEPTION(EFileError, ReadPayeeCsvFile(large.fileName()));
    const QByteArray csv = Csv({kHeader, kGood});
    WriteBytes(FDir.filePath(QStringLiteral("good.csv")), csv);
    // A regular file within the limit is returned byte for byte.
    QCOMPARE(ReadPayeeCsvFile(FDir.filePath(QStringLiteral("good.csv"))), csv);
}

#include "tst_payeeimport.moc"
