/*
 * Checks the report project that TReportProjectFile loads, using the built-in copy held in
 * FProject and throw-away files written to temporary folders. Data-driven slots pair a _data
 * method that adds QTest rows with a test method that runs once per row: the expected parameter
 * names, the screen labels and controls, and the red-copy positions. Other slots check page
 * geometry, copy legends and face items across all reports. The last group writes broken or
 * altered JSON, built by editing the built-in project, to disk. It then checks that FromFile
 * throws an EPrintException with a clear message, and that Locate searches its folders in order
 * and falls back to the built-in copy.
 */
#include "common/exceptions.h"
#include "printing/reportprojectfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace pn;

namespace {

// Takes the list by value and sorts that copy, so comparisons ignore order while the caller's list
// stays as built.
QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

// Builds names for every number from from through to, both ends included. For example,
// Range("Box", 1, 3) gives Box1, Box2, Box3, and Range("Box8_", 1, 2, "x") gives Box8_1x, Box8_2x.
// If from is greater than to, the list is empty.
QStringList Range(const QString& prefix, int from, int to, const QString& suffix = QString()) {
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + QString::number(i) + suffix;
    return names;
}

// Payer, recipient and account parameters that every payee form but the 1098 carries.
QStringList CommonPayeeFormParameters(bool secondPayerName, const QString& telephone) {
    // The telephone name is passed in because it differs between forms: the 1099-R row passes
    // "PayerPhoneNum" and the others pass "PayerTelephone". This gives twelve names, or thirteen
    // with PayerName2.
    QStringList names{"PayerName1",     "PayerAddress",      "PayerCityStateZip", telephone,
                      "PayerFIDN",      "Corrected",         "RecipientFIDN",     "RecipientName1",
                      "RecipientName2", "RecipientAddress1", "RecipientAddress2", "AcctNum"};
    // Only the 1099-S row passes false, so its expected list has no PayerName2.
    if (secondPayerName)
        names << "PayerName2";
    return names;
}

// Ten label keys that the screen layouts share. TradeName is added for every caller but the 1099-S
// row. The 1096 row does not use this helper and lists its own labels.
QStringList CommonScreenLabels(bool tradeName) {
    QStringList names{"PayerName", "Address",   "CityStZip",     "PhoneNum",      "EmpIDNum",
                      "SSN_IDNum", "PayeeName", "PayeeCompName", "PayeeAddress1", "PayeeAddress2"};
    if (tradeName)
        names << "TradeName";
    return names;
}

// Returns the raw bytes of the built-in project so the tests can edit them into new files. If the
// file cannot be opened, the result is empty; QJsonDocument::fromJson then yields an empty object,
// which the QVERIFY on the root in badProjectFilesAreRefusedClearly_data catches.
QByteArray BuiltInJson() {
    QFile file(TReportProjectFile::BuiltInPath());
    TReportProjectFile::BuiltIn(); // makes sure the resource is registered
    // The open comes after the BuiltIn() call, so the resource path exists by the time it is read.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Writes the bytes to path, replacing any file already there. QVERIFY marks the test failed if the
// file cannot be opened. QFile closes the file when it goes out of scope, so the bytes are on disk
// before the caller loads that path.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One value position of the pre-printed (red-copy) layouts: X from the sheet's left edge, Y the
// text baseline below the top of the form, and the face item the value belongs in.
struct TRedCopyItem {
    // Report name, looked up with FProject.Report(). It is also the first half of the data row's
    // name.
    const char* Report;
    // Label used only to name the data row, such as "Form1099NEC box 1"; it is never looked up.
    const char* Item;
    // Position of the value relative to the top of the face, in the units of the report's PageSize
    // (8.5 by 11 for the built-in reports).
    double X, Y;
    // Id passed to TReportDef::Item(); several positions can share one id, as with the payer lines
    // or the two lines of a box.
    const char* BoxId;
};

// The positions of every value of the pre-printed layouts of the eight forms. A face drawn with its
// top at a slot base must have each of them inside the box it belongs to.
const TRedCopyItem kRedCopyItems[] = {
    // 1099-NEC
    {"Form1099NEC", "corrected", 3.13, 0, "corrected"},
    {"Form1099NEC", "payer name", 0.6, 0.5, "payer"},
    {"Form1099NEC", "trade name / address", 0.6, 0.67, "payer"},
    {"Form1099NEC", "address / city", 0.6, 0.84, "payer"},
    {"Form1099NEC", "city after trade name", 0.6, 1.01, "payer"},
    {"Form1099NEC", "payer TIN", 0.6, 1.33, "payerTin"},
    {"Form1099NEC", "recipient TIN", 2.3, 1.33, "recipientTin"},
    {"Form1099NEC", "box 1", 4.0, 1.33, "1"},
    {"Form1099NEC", "recipient name upper", 0.6, 1.67, "recipientName"},
    {"Form1099NEC", "recipient name", 0.6, 1.83, "recipientName"},
    {"Form1099NEC", "box 2 mark", 6.4, 1.6, "2 square"},
    {"Form1099NEC", "street", 0.6, 2.17, "street"},
    {"Form1099NEC", "box 4", 4.0, 2.33, "4"},
    {"Form1099NEC", "city", 0.6, 2.5, "city"},
    {"Form1099NEC", "box 5 line 1", 4.0, 2.67, "5"},
    {"Form1099NEC", "box 6 line 1", 5.05, 2.67, "6"},
    {"Form1099NEC", "box 7 line 1", 6.85, 2.67, "7"},
    {"Form1099NEC", "account", 0.6, 2.83, "account"},
    {"Form1099NEC", "2nd TIN not.", 3.45, 2.83, "2nd TIN not. square"},
    {"Form1099NEC", "box 5 line 2", 4.0, 2.83, "5"},
    {"Form1099NEC", "box 6 line 2", 5.05, 2.83, "6"},
    {"Form1099NEC", "box 7 line 2", 6.85, 2.83, "7"},
    // 1099-MISC
    {"Form1099MISC", "corrected", 3.15, 0, "corrected"},
    {"Form1099MISC", "payer name", 0.6, 0.5, "payer"},
    {"Form1099MISC", "payer line 2", 0.6, 0.67, "payer"},
    {"Form1099MISC", "payer line 3", 0.6, 0.84, "payer"},
    {"Form1099MISC", "payer line 4", 0.6, 1.01, "payer"},
    {"Form1099MISC", "telephone after trade name", 0.6, 1.18, "payer"},
    {"Form1099MISC", "box 1", 4.05, 0.5, "1"},
    {"Form1099MISC", "box 2", 4.05, 1.0, "2"},
    {"Form1099MISC", "box 3", 4.05, 1.33, "3"},
    {"Form1099MISC", "box 4", 5.45, 1.33, "4"},
    {"Form1099MISC", "payer TIN", 0.6, 2.0, "payerTin"},
    {"Form1099MISC", "recipient TIN", 2.3, 2.0, "recipientTin"},
    {"Form1099MISC", "box 5", 4.05, 2.0, "5"},
    {"Form1099MISC", "box 6", 5.45, 2.0, "6"},
    {"Form1099MISC", "recipient name upper", 0.6, 2.33, "recipientName"},
    {"Form1099MISC", "recipient name", 0.6, 2.5, "recipientName"},
    {"Form1099MISC", "box 7 mark", 5.0, 2.5, "7 square"},
    {"Form1099MISC", "box 8", 5.45, 2.5, "8"},
    {"Form1099MISC", "street", 0.6, 3.0, "street"},
    {"Form1099MISC", "box 9", 4.05, 3.0, "9"},
    {"Form1099MISC", "box 10", 5.45, 3.0, "10"},
    {"Form1099MISC", "city", 0.6, 3.5, "city"},
    {"Form1099MISC", "box 11", 4.05, 3.5, "11"},
    {"Form1099MISC", "box 12", 5.45, 3.5, "12"},
    {"Form1099MISC", "account", 0.6, 4.0, "account"},
    {"Form1099MISC", "FATCA", 2.88, 3.96, "FATCA square"},
    {"Form1099MISC", "2nd TIN not.", 3.48, 3.96, "2nd TIN not. square"},
    {"Form1099MISC", "box 13", 4.05, 4.0, "13"},
    {"Form1099MISC", "box 14", 5.45, 4.0, "14"},
    {"Form1099MISC", "box 15 line 1", 4.05, 4.33, "15"},
    {"Form1099MISC", "box 16 line 1", 5.45, 4.33, "16"},
    {"Form1099MISC", "box 17 line 1", 6.85, 4.33, "17"},
    {"Form1099MISC", "box 15 line 2", 4.05, 4.5, "15"},
    {"Form1099MISC", "box 16 line 2", 5.45, 4.5, "16"},
    {"Form1099MISC", "box 17 line 2", 6.85, 4.5, "17"},
    // 1099-INT
    {"Form1099INT", "corrected", 3.15, -0.03, "corrected"},
    {"Form1099INT", "payer name", 0.6, 0.5, "payer"},
    {"Form1099INT", "payer line 2", 0.6, 0.67, "payer"},
    {"Form1099INT", "payer line 3", 0.6, 0.84, "payer"},
    {"Form1099INT", "payer line 4", 0.6, 1.01, "payer"},
    {"Form1099INT", "payer line 5", 0.6, 1.18, "payer"},
    {"Form1099INT", "payer's RTN", 4.1, 0.5, "rtn"},
    {"Form1099INT", "box 1", 4.1, 1.0, "1"},
    {"Form1099INT", "box 2", 4.1, 1.5, "2"},
    {"Form1099INT", "payer TIN", 0.6, 2.0, "payerTin"},
    {"Form1099INT", "recipient TIN", 2.3, 2.0, "recipientTin"},
    {"Form1099INT", "box 3", 4.1, 2.0, "3"},
    {"Form1099INT", "recipient name upper", 0.6, 2.33, "recipientName"},
    {"Form1099INT", "recipient name", 0.6, 2.5, "recipientName"},
    {"Form1099INT", "box 4", 4.1, 2.33, "4"},
    {"Form1099INT", "box 5", 5.5, 2.33, "5"},
    {"Form1099INT", "street", 0.6, 3.0, "street"},
    {"Form1099INT", "box 6", 4.1, 2.67, "6"},
    {"Form1099INT", "box 7", 5.5, 2.67, "7"},
    {"Form1099INT", "city", 0.6, 3.5, "city"},
    {"Form1099INT", "box 8", 4.1, 3.17, "8"},
    {"Form1099INT", "box 9", 5.5, 3.17, "9"},
    {"Form1099INT", "box 10", 4.1, 3.67, "10"},
    {"Form1099INT", "box 11", 5.5, 3.67, "11"},
    {"Form1099INT", "FATCA", 3.48, 3.98, "FATCA square"},
    {"Form1099INT", "box 12", 4.1, 4.0, "12"},
    {"Form1099INT", "box 13", 5.5, 4.0, "13"},
    {"Form1099INT", "2nd TIN not.", 3.48, 4.34, "2nd TIN not. square"},
    {"Form1099INT", "box 15 line 1", 5.4, 4.33, "15"},
    {"Form1099INT", "box 16 line 1", 5.75, 4.33, "16"},
    {"Form1099INT", "box 17 line 1", 6.85, 4.33, "17"},
    {"Form1099INT", "account", 0.6, 4.5, "account"},
    {"Form1099INT", "box 14", 4.1, 4.5, "14"},
    {"Form1099INT", "box 15 line 2", 5.4, 4.5, "15"},
    {"Form1099INT", "box 16 line 2", 5.75, 4.5, "16"},
    {"Form1099INT", "box 17 line 2", 6.85, 4.5, "17"},
    // 1099-DIV
    {"Form1099DIV", "corrected", 3.13, -0.02, "corrected"},
    {"Form1099DIV", "payer name", 0.6, 0.5, "payer"},
    {"Form1099DIV", "payer line 2", 0.6, 0.67, "payer"},
    {"Form1099DIV", "payer line 3", 0.6, 0.84, "payer"},
    {"Form1099DIV", "payer line 4", 0.6, 1.01, "payer"},
    {"Form1099DIV", "payer line 5", 0.6, 1.18, "payer"},
    {"Form1099DIV", "box 1a", 4.1, 0.47, "1a"},
    {"Form1099DIV", "box 1b", 4.1, 1.0, "1b"},
    {"Form1099DIV", "box 2a", 4.1, 1.33, "2a"},
    {"Form1099DIV", "box 2b", 5.5, 1.33, "2b"},
    {"Form1099DIV", "box 2c", 4.1, 1.67, "2c"},
    {"Form1099DIV", "box 2d", 5.5, 1.67, "2d"},
    {"Form1099DIV", "payer TIN", 0.6, 2.0, "payerTin"},
    {"Form1099DIV", "recipient TIN", 2.3, 2.0, "recipientTin"},
    {"Form1099DIV", "box 2e", 4.1, 2.0, "2e"},
    {"Form1099DIV", "box 2f", 5.5, 2.0, "2f"},
    {"Form1099DIV", "recipient name upper", 0.6, 2.33, "recipientName"},
    {"Form1099DIV", "recipient name", 0.6, 2.5, "recipientName"},
    {"Form1099DIV", "box 3", 4.1, 2.33, "3"},
    {"Form1099DIV", "box 4", 5.5, 2.33, "4"},
    {"Form1099DIV", "street", 0.6, 3.0, "street"},
    {"Form1099DIV", "box 5", 4.1, 2.67, "5"},
    {"Form1099DIV", "box 6", 5.5, 2.67, "6"},
    {"Form1099DIV", "box 7", 4.1, 3.17, "7"},
    {"Form1099DIV", "box 8", 5.4, 3.17, "8"},
    {"Form1099DIV", "city", 0.6, 3.5, "city"},
    {"Form1099DIV", "box 9", 4.1, 3.5, "9"},
    {"Form1099DIV", "box 10", 5.5, 3.5, "10"},
    {"Form1099DIV", "FATCA", 3.48, 3.97, "FATCA square"},
    {"Form1099DIV", "box 11", 4.1, 4.0, "11"},
    {"Form1099DIV", "box 12", 5.5, 4.0, "12"},
    {"Form1099DIV", "2nd TIN not.", 3.48, 4.33, "2nd TIN not. square"},
    {"Form1099DIV", "state line 1", 4.1, 4.33, "13"},
    {"Form1099DIV", "state number line 1", 4.4, 4.33, "14"},
    {"Form1099DIV", "state tax line 1", 5.5, 4.33, "15"},
    {"Form1099DIV", "account", 0.6, 4.5, "account"},
    {"Form1099DIV", "state line 2", 4.1, 4.5, "13"},
    {"Form1099DIV", "state number line 2", 4.4, 4.5, "14"},
    {"Form1099DIV", "state tax line 2", 5.5, 4.5, "15"},
    // 1099-R
    {"Form1099R", "corrected", 3.17, 0, "corrected"},
    {"Form1099R", "payer name", 0.6, 0.5, "payer"},
    {"Form1099R", "payer line 2", 0.6, 0.67, "payer"},
    {"Form1099R", "payer line 3", 0.6, 0.84, "payer"},
    {"Form1099R", "payer line 4", 0.6, 1.01, "payer"},
    {"Form1099R", "payer line 5", 0.6, 1.18, "payer"},
    {"Form1099R", "box 1", 4.0, 0.5, "1"},
    {"Form1099R", "box 2a", 4.0, 1.0, "2a"},
    {"Form1099R", "box 2b not determined", 5.02, 1.29, "2b not determined"},
    {"Form1099R", "box 2b total distribution", 6.22, 1.29, "2b total distribution"},
    {"Form1099R", "payer TIN", 0.6, 2.02, "payerTin"},
    {"Form1099R", "recipient TIN", 2.3, 2.02, "recipientTin"},
    {"Form1099R", "box 3", 4.0, 2.02, "3"},
    {"Form1099R", "box 4", 5.4, 2.02, "4"},
    {"Form1099R", "recipient name upper", 0.6, 2.52, "recipientName"},
    {"Form1099R", "recipient name", 0.65, 2.69, "recipientName"},
    {"Form1099R", "box 5", 4.0, 2.69, "5"},
    {"Form1099R", "box 6", 5.4, 2.69, "6"},
    {"Form1099R", "street", 0.6, 3.19, "street"},
    {"Form1099R", "box 7 code", 4.4, 3.19, "7"},
    {"Form1099R", "box 7 IRA/SEP/SIMPLE", 5.0, 3.17, "IRA/SEP/SIMPLE square"},
    {"Form1099R", "box 8", 5.4, 3.17, "8"},
    {"Form1099R", "box 8 percentage", 6.2, 3.17, "8"},
    {"Form1099R", "city", 0.6, 3.52, "city"},
    {"Form1099R", "box 9a", 4.8, 3.52, "9a"},
    {"Form1099R", "box 9b", 5.4, 3.52, "9b"},
    {"Form1099R", "box 10", 0.6, 4.02, "10"},
    {"Form1099R", "box 11", 2.3, 4.02, "11"},
    {"Form1099R", "FATCA", 3.42, 4.0, "12 square"},
    {"Form1099R", "box 14 line 1", 4.0, 3.86, "14"},
    {"Form1099R", "box 15 line 1", 5.4, 3.86, "15"},
    {"Form1099R", "box 16 line 1", 6.8, 3.86, "16"},
    {"Form1099R", "box 14 line 2", 4.0, 4.03, "14"},
    {"Form1099R", "box 15 line 2", 5.4, 4.03, "15"},
    {"Form1099R", "box 16 line 2", 6.8, 4.03, "16"},
    {"Form1099R", "box 17 line 1", 4.0, 4.36, "17"},
    {"Form1099R", "box 18 line 1", 5.4, 4.36, "18"},
    {"Form1099R", "box 19 line 1", 6.8, 4.36, "19"},
    {"Form1099R", "account", 0.6, 4.53, "account"},
    {"Form1099R", "box 13 date of payment", 3.05, 4.53, "13"},
    {"Form1099R", "box 17 line 2", 4.0, 4.53, "17"},
    {"Form1099R", "box 18 line 2", 5.4, 4.53, "18"},
    {"Form1099R", "box 19 line 2", 6.8, 4.53, "19"},
    // 1099-S
    {"Form1099S", "corrected", 3.17, 0, "corrected"},
    {"Form1099S", "filer name", 0.6, 0.5, "filer"},
    {"Form1099S", "filer address", 0.6, 0.67, "filer"},
    {"Form1099S", "filer city", 0.6, 0.84, "filer"},
    {"Form1099S", "filer telephone", 0.6, 1.01, "filer"},
    {"Form1099S", "box 1", 4.1, 0.5, "1"},
    {"Form1099S", "box 2", 4.1, 1.0, "2"},
    {"Form1099S", "filer TIN", 0.6, 1.33, "filerTin"},
    {"Form1099S", "transferor TIN", 2.3, 1.33, "transferorTin"},
    {"Form1099S", "box 3 line 1", 4.1, 1.33, "3"},
    {"Form1099S", "box 3 line 2", 4.1, 1.5, "3"},
    {"Form1099S", "box 3 line 3", 4.1, 1.67, "3"},
    {"Form1099S", "transferor name upper", 0.6, 1.67, "transferorName"},
    {"Form1099S", "transferor name", 0.6, 1.83, "transferorName"},
    {"Form1099S", "box 4", 6.48, 1.95, "4 square"},
    {"Form1099S", "street", 0.6, 2.17, "street"},
    {"Form1099S", "box 5", 6.48, 2.4, "5 square"},
    {"Form1099S", "city", 0.6, 2.5, "city"},
    {"Form1099S", "account", 0.6, 2.83, "account"},
    {"Form1099S", "box 6", 4.1, 2.83, "6"},
    // 1098
    {"Form1098", "corrected", 3.13, 0, "corrected"},
    {"Form1098", "lender name", 0.6, 0.5, "recipient"},
    {"Form1098", "lender line 2", 0.6, 0.67, "recipient"},
    {"Form1098", "lender line 3", 0.6, 0.84, "recipient"},
    {"Form1098", "lender line 4", 0.6, 1.01, "recipient"},
    {"Form1098", "lender line 5", 0.6, 1.18, "recipient"},
    {"Form1098", "lender TIN", 0.6, 2.0, "recipientTin"},
    {"Form1098", "borrower TIN", 2.3, 2.0, "payerTin"},
    {"Form1098", "borrower name upper", 0.6, 2.33, "payerName"},
    {"Form1098", "borrower name", 0.6, 2.5, "payerName"},
    {"Form1098", "street", 0.6, 3.0, "street"},
    {"Form1098", "city", 0.6, 3.5, "city"},
    {"Form1098", "box 1", 4.1, 1.33, "1"},
    {"Form1098", "box 2", 4.1, 1.75, "2"},
    {"Form1098", "box 3", 5.4, 1.75, "3"},
    {"Form1098", "box 4", 4.1, 2.17, "4"},
    {"Form1098", "box 5", 5.4, 2.17, "5"},
    {"Form1098", "box 6", 4.1, 2.5, "6"},
    {"Form1098", "box 7", 4.02, 2.68, "7 square"},
    {"Form1098", "box 8 line 1", 4.0, 3.5, "8"},
    {"Form1098", "box 8 line 2", 4.0, 3.67, "8"},
    {"Form1098", "box 8 line 3", 4.0, 3.83, "8"},
    {"Form1098", "box 8 line 4", 4.0, 4.0, "8"},
    {"Form1098", "box 8 line 5", 4.0, 4.17, "8"},
    {"Form1098", "box 8 line 6", 4.0, 4.33, "8"},
    {"Form1098", "box 8 line 7", 4.0, 4.5, "8"},
    {"Form1098", "box 9", 0.6, 4.0, "9"},
    {"Form1098", "box 10", 2.3, 3.83, "10"},
    {"Form1098", "account", 0.6, 4.5, "account"},
    {"Form1098", "box 11", 6.7, 4.5, "11"},
    // 1096 (one form per page, positions from the top of the sheet)
    {"Form1096", "filer name", 0.8, 1.5, "filerName"},
    {"Form1096", "filer second name line", 0.8, 1.66, "filerName"},
    {"Form1096", "street", 0.8, 2.0, "filerStreet"},
    {"Form1096", "address second part", 0.8, 2.16, "filerStreet"},
    {"Form1096", "city", 0.8, 2.5, "filerCity"},
    {"Form1096", "contact", 0.6, 2.83, "contact"},
    {"Form1096", "telephone", 3.4, 2.83, "telephone"},
    {"Form1096", "email", 0.6, 3.16, "email"},
    {"Form1096", "fax", 3.4, 3.12, "fax"},
    {"Form1096", "box 1", 0.6, 3.5, "1"},
    {"Form1096", "box 2", 2.1, 3.5, "2"},
    {"Form1096", "box 3 (text ends here)", 4.39, 3.5, "3"},
    {"Form1096", "box 4", 4.7, 3.5, "4"},
    {"Form1096", "box 5", 6.1, 3.5, "5"},
    {"Form1096", "1098 mark", 1.45, 4.28, "1098"},
    {"Form1096", "1099-DIV mark", 5.75, 4.28, "1099-DIV"},
    {"Form1096", "1099-INT mark", 6.6, 4.28, "1099-INT"},
    {"Form1096", "1099-MISC mark", 1.05, 4.95, "1099-MISC"},
    {"Form1096", "1099-NEC mark", 1.5, 4.95, "1099-NEC"},
    {"Form1096", "1099-R mark", 3.6, 4.95, "1099-R"},
    {"Form1096", "1099-S mark", 4.05, 4.95, "1099-S"},
    {"Form1096", "signature", 1.1, 6.17, "signature"},
    {"Form1096", "title", 5.0, 6.17, "title"},
    {"Form1096", "date", 6.7, 6.17, "date"},
};

} // namespace

// QtTest fixture. Each private slot is run as a test function in declaration order, and every slot
// ending in _data supplies the rows for the slot of the same name without that suffix.
class TstReportProject : public QObject {
    Q_OBJECT
private slots:
    void builtInHoldsTheEightReports();
    // QtTest calls this before parameterNames and runs parameterNames once per row it adds; the
    // other _data slots work the same way.
    void parameterNames_data();
    void parameterNames();
    void screenRectangles_data();
    void screenRectangles();
    void fieldsLieOnThePageAndApart();
    void redCopyPositionsFallInTheirBoxes_data();
    void redCopyPositionsFallInTheirBoxes();
    void copiesCarryTheRecipientLegend();
    void badProjectFilesAreRefusedClearly_data();
    void badProjectFilesAreRefusedClearly();
    void locatePrefersFilesAndFallsBackToBuiltIn();
    void unknownReportNameRaises();

private:
    // Loaded once, when the fixture is constructed and before any slot runs. Every slot except the
    // file tests reads this same project rather than loading its own.
    TReportProjectFile FProject = TReportProjectFile::BuiltIn();
};

// Checks what each built-in report has in common: version 1, an 8.5 by 11 page, at least one copy
// and tax year 2021. It then checks that the report names are exactly the known names and that
// each report's Omb value matches the map.
void TstReportProject::builtInHoldsTheEightReports() {
    QCOMPARE(FProject.Version(), 1);
    QStringList names;
    for (const auto& r : FProject.Reports()) {
        names << r.Name;
        QCOMPARE(r.PageSize, QSizeF(8.5, 11.0));
        QVERIFY2(!r.Copies.isEmpty(), qPrintable(r.Name));
        QCOMPARE(r.TaxYear, QStringLiteral("2021"));
    }
    // Both sides are sorted before comparing, so the order of reports does not matter. A missing,
    // extra or duplicated report name still changes the list and fails the check.
    QCOMPARE(Sorted(names), Sorted(TReportProjectFile::KnownReportNames()));
    const QMap<QString, QString> omb{{"Form1099MISC", "1545-0116"}, {"Form1099NEC", "1545-0116"},
                                     {"Form1099INT", "1545-0112"},  {"Form1099DIV", "1545-0110"},
                                     {"Form1099R", "1545-0119"},    {"Form1099S", "1545-0997"},
                                     {"Form1098", "1545-1380"},     {"Form1096", "1545-0108"}};
    // Report() throws EPrintException for a name it does not know (see unknownReportNameRaises).
    // So a key in this map that is absent from the project stops the test rather than comparing.
    for (auto it = omb.begin(); it != omb.end(); ++it)
        QCOMPARE(FProject.Report(it.key()).Omb, it.value());
}

// Each row pairs a report name with the complete list of parameter names its fields must carry.
// The list is the shared payee names plus the names specific to that form. For example, the
// 1099-NEC row is 13 shared names (PayerName2 included) plus 10 of its own, so 23 fields.
void TstReportProject::parameterNames_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("1099-NEC") << "Form1099NEC"
                              << CommonPayeeFormParameters(true, "PayerTelephone") +
                                     QStringList{"Box6a", "Box6b", "Box1",  "Box2",  "Box4",
                                                 "Box5a", "Box5b", "Box7a", "Box7b", "SecTINnot"};
    // Range("Box", 1, 14) gives Box1 through Box14, so this row expects 13 + 14 + 8 = 35 names.
    QTest::newRow("1099-MISC") << "Form1099MISC"
                               << CommonPayeeFormParameters(true, "PayerTelephone") +
                                      Range("Box", 1, 14) +
                                      QStringList{"Box16a", "Box16b", "Box15a", "Box15b",
                                                  "Box17a", "Box17b", "FATCA",  "SecTINnot"};
    QTest::newRow("1099-INT") << "Form1099INT"
                              << CommonPayeeFormParameters(true, "PayerTelephone") +
                                     Range("Box", 1, 14) +
                                     QStringList{"PayerRTN", "Box15_1", "Box15_2",
                                                 "Box16_1",  "Box16_2", "Box17_1",
                                                 "Box17_2",  "FATCA",   "SecTINnot"};
    // The range starts at 3 because boxes 1 and 2 appear only with letters (Box1a, Box2a through
    // Box2f); Box3 through Box12 add ten plain names.
    QTest::newRow("1099-DIV") << "Form1099DIV"
                              << CommonPayeeFormParameters(true, "PayerTelephone") +
                                     Range("Box", 3, 12) +
                                     QStringList{"Box13_1", "Box13_2", "Box14_1", "Box14_2",
                                                 "Box1a",   "Box1b",   "Box2a",   "Box2b",
                                                 "Box2c",   "Box2d",   "Box2e",   "Box2f",
                                                 "Box15_1", "Box15_2", "FATCA",   "SecTINnot"};
    // 1099-R passes "PayerPhoneNum" for the telephone and adds Box1 through Box6 plus 22 names of
    // its own.
    QTest::newRow("1099-R") << "Form1099R"
                            << CommonPayeeFormParameters(true, "PayerPhoneNum") +
                                   Range("Box", 1, 6) +
                                   QStringList{"Box13a", "Box13b", "Box16a", "Box16b", "Box2b1",
                                               "Box2b2", "Box7",   "Box7a",  "Box8",   "Box8a",
                                               "Box9a",  "Box9b",  "Box10",  "Box11",  "FATCA",
                                               "Box14a", "Box14b", "DOP",    "Box17a", "Box17b",
                                               "Box19a", "Box19b"};
    // No second payer name here, so the row expects 12 shared names plus eight box names.
    QTest::newRow("1099-S") << "Form1099S"
                            << CommonPayeeFormParameters(false, "PayerTelephone") +
                                   QStringList{"Box1",   "Box2", "Box3_1", "Box3_2",
                                               "Box3_3", "Box4", "Box5",   "Box6"};
    // The 1098 does not use the shared payee list; it has its own recipient and payer names. Its
    // expected list is 16 names plus Box1 to Box7 plus Box8_1 to Box8_7 (one per line of box 8),
    // so 30 in all, with no plain Box8.
    QTest::newRow("1098") << "Form1098"
                          << QStringList{"RecipientName1",
                                         "RecipientName2",
                                         "RecipientAddress",
                                         "RecipientCityStateZip",
                                         "RecipientTelephone",
                                         "RecipientID",
                                         "Corrected",
                                         "PayerID",
                                         "PayerName1",
                                         "PayerName2",
                                         "PayerAddress1",
                                         "PayerAddress2",
                                         "AcctNum",
                                         "Box9",
                                         "Box10",
                                         "Box11"} +
                                 Range("Box", 1, 7) + Range("Box8_", 1, 7);
    // The 1096 has no payee or box names; its 21 names cover the filer, the contact, the totals
    // and one CB name per other form.
    QTest::newRow("1096")
        << "Form1096"
        << QStringList{
               "FilerName1",    "FilerName2", "FilerAddress1", "FilerAddress2", "FilerCityStateZip",
               "ContactPerson", "Email",      "TelNum",        "FaxNum",        "EIN",
               "SSN",           "TotalForms", "FITW",          "Total",         "CB1098",
               "CB1099DIV",     "CB1099INT",  "CB1099MISC",    "CB1099NEC",     "CB1099R",
               "CB1099S"};
}

// Collects the name of every field in the report's Fields list. Because each field adds one entry,
// a duplicated field name makes the lists differ even when every expected name is present.
void TstReportProject::parameterNames() {
    QFETCH(QString, report);
    QFETCH(QStringList, expected);
    QStringList names;
    for (const auto& f : FProject.Report(report).Fields)
        names << f.Name;
    // Every parameter the program sets has a field, and the report has no field nobody fills.
    QCOMPARE(Sorted(names), Sorted(expected));
}

// Each row gives a report, the exact set of keys expected in its ScreenLabels and the exact set
// expected in its ScreenControls.
void TstReportProject::screenRectangles_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("controls");
    // 1099-NEC: the eleven shared labels (TradeName included) plus two state ids, and ten
    // controls.
    QTest::newRow("1099-NEC")
        << "Form1099NEC" << CommonScreenLabels(true) + QStringList{"PayerStateID1", "PayerStateID2"}
        << QStringList{"Corrected", "F1099NEC1",   "F1099NEC2",   "F1099NEC4",   "AcctNum1099NEC",
                       "SecTINnot", "F1099NEC5_1", "F1099NEC7_1", "F1099NEC5_2", "F1099NEC7_2"};
    QTest::newRow("1099-MISC") << "Form1099MISC"
                               << CommonScreenLabels(true) +
                                      QStringList{"PayerStateID1", "PayerStateID2"}
                               << Range("F1099MISC", 1, 14) +
                                      QStringList{"Corrected",     "AcctNum1099MISC",
                                                  "FATCA",         "SecTINnot",
                                                  "F1099MISC15_1", "F1099MISC17_1",
                                                  "F1099MISC15_2", "F1099MISC17_2"};
    QTest::newRow("1099-INT") << "Form1099INT"
                              << CommonScreenLabels(true) + QStringList{"PayerRTN", "StateID1_1",
                                                                        "StateID1_2", "StateID2_1",
                                                                        "StateID2_2"}
                              << Range("F1099INT", 1, 14) +
                                     QStringList{"Corrected", "FATCA",        "AcctNum1099INT",
                                                 "SecTINnot", "F1099INT17_1", "F1099INT17_2"};
    QTest::newRow("1099-DIV") << "Form1099DIV"
                              << CommonScreenLabels(true) + QStringList{"StateName1_1",
                                                                        "StateName1_2",
                                                                        "StateID2_1", "StateID2_2"}
                              << Range("F1099DIV", 3, 12) +
                                     QStringList{"Corrected",    "F1099DIV1a",     "F1099DIV1b",
                                                 "F1099DIV2a",   "F1099DIV2b",     "F1099DIV2c",
                                                 "F1099DIV2d",   "F1099DIV2e",     "F1099DIV2f",
                                                 "FATCA",        "AcctNum1099DIV", "SecTINnot",
                                                 "F1099DIV15_1", "F1099DIV15_2"};
    QTest::newRow("1099-R")
        << "Form1099R"
        << CommonScreenLabels(true) +
               QStringList{"PayerStateID1", "PayerStateID2", "PayerLocality1", "PayerLocality2",
                           "LblBox7Hint"}
        << Range("F1099R", 1, 6) +
               QStringList{"Corrected",  "F1099R2b1",    "F1099R2b2",  "F1099R7",    "F1099R7a",
                           "F1099R8",    "F1099R8a",     "F1099R9a",   "F1099R9b",   "F1099R10",
                           "F1099R11",   "FATCA",        "F1099R14_1", "F1099R16_1", "F1099R14_2",
                           "F1099R16_2", "AcctNum1099R", "F1099RDOP",  "F1099R17_1", "F1099R19_1",
                           "F1099R17_2", "F1099R19_2"};
    QTest::newRow("1099-S") << "Form1099S" << CommonScreenLabels(false)
                            << QStringList{"Corrected",    "F1099S1",   "F1099S2", "F1099S3_1",
                                           "F1099S3_2",    "F1099S3_3", "F1099S4", "F1099S5",
                                           "AcctNum1099S", "F1099S6"};
    // The 1098 keeps every shared label, TradeName included. Its controls follow the parameter
    // pattern with an F1098_ prefix: F1098_1 to F1098_7, F1098_8_1 to F1098_8_7, then the rest.
    QTest::newRow("1098") << "Form1098" << CommonScreenLabels(true)
                          << Range("F1098_", 1, 7) + Range("F1098_8_", 1, 7) +
                                 QStringList{"Corrected", "F1098_9", "F1098_10", "AcctNum1098",
                                             "F1098_11"};
    // The 1096 lists all its labels itself; they do not follow the shared list (SocSecNum and
    // Address1 appear instead of SSN_IDNum and Address). Its controls are only the seven CB check
    // boxes.
    QTest::newRow("1096") << "Form1096"
                          << QStringList{"PayerName", "TradeName", "Address1",  "Address2",
                                         "CityStZip", "Contact",   "PhoneNum",  "Email",
                                         "FaxNum",    "EmpIDNum",  "SocSecNum", "TotalForms",
                                         "FITW",      "Total"}
                          << QStringList{"CB1098",    "CB1099DIV", "CB1099INT", "CB1099MISC",
                                         "CB1099NEC", "CB1099R",   "CB1099S"};
}

// First compares the label and control keys against the row, ignoring order. It then places every
// label and every control rectangle in one list, so that the containment and overlap checks also
// compare labels against controls.
void TstReportProject::screenRectangles() {
    QFETCH(QString, report);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, controls);
    const TReportDef& r = FProject.Report(report);
    QCOMPARE(Sorted(r.ScreenLabels.keys()), Sorted(labels));
    QCOMPARE(Sorted(r.ScreenControls.keys()), Sorted(controls));
    // Every control and label lies on the face, and none covers another.
    QList<QPair<QString, QRectF>> all;
    for (auto it = r.ScreenLabels.begin(); it != r.ScreenLabels.end(); ++it)
        all.append({it.key(), it.value()});
    for (auto it = r.ScreenControls.begin(); it != r.ScreenControls.end(); ++it)
        all.append({it.key(), it.value()});
    const QRectF face = r.FaceBounds();
    // Each pair (i, j) with i < j is checked once. Checking n rectangles therefore takes n(n-1)/2
    // intersections, and a failure names both keys.
    for (int i = 0; i < all.size(); ++i) {
        QVERIFY2(face.contains(all[i].second), qPrintable(all[i].first));
        for (int j = i + 1; j < all.size(); ++j) {
            const QRectF overlap = all[i].second.intersected(all[j].second);
            // Rectangles that only share an edge intersect with zero width or height and count as
            // apart. For example, one ending at x = 2.0 and one starting at x = 2.0 pass. The 1e-9
            // margin absorbs rounding in the decimal coordinates.
            QVERIFY2(overlap.width() <= 1e-9 || overlap.height() <= 1e-9,
                     qPrintable(all[i].first + QStringLiteral(" covers ") + all[j].first));
        }
    }
}

// For every report and every copy, each field, shifted down by the copy's Top, must lie on the
// page. No two fields of a report may overlap. The overlap check uses the unshifted rectangles,
// because every field of a copy moves by the same amount.
void TstReportProject::fieldsLieOnThePageAndApart() {
    for (const auto& r : FProject.Reports()) {
        const QRectF page(QPointF(0, 0), r.PageSize);
        for (const auto& copy : r.Copies) {
            for (int i = 0; i < r.Fields.size(); ++i) {
                const TParamField& a = r.Fields[i];
                const QRectF onPage = a.Rect.translated(0, copy.Top);
                QVERIFY2(page.contains(onPage), qPrintable(r.Name + QLatin1Char(' ') + a.Name));
                for (int j = i + 1; j < r.Fields.size(); ++j) {
                    const QRectF overlap = a.Rect.intersected(r.Fields[j].Rect);
                    QVERIFY2(overlap.width() <= 1e-9 || overlap.height() <= 1e-9,
                             qPrintable(r.Name + QLatin1Char(' ') + a.Name +
                                        QStringLiteral(" overlaps ") + r.Fields[j].Name));
                }
            }
        }
        // Copies on one page do not run into each other.
        for (int c = 1; c < r.Copies.size(); ++c)
            QVERIFY2(r.Copies[c - 1].Top + r.FaceBounds().bottom() <=
                         r.Copies[c].Top + r.FaceBounds().top(),
                     qPrintable(r.Name));
        // The loop above requires each copy's face to end at or before the next copy's face
        // begins, so the copies are in ascending Top order. The last copy is then the lowest one
        // on the page, and checking that its face fits on the page covers the bottom edge for all
        // copies.
        QVERIFY2(page.contains(r.FaceBounds().translated(0, r.Copies.last().Top)),
                 qPrintable(r.Name));
    }
}

void TstReportProject::redCopyPositionsFallInTheirBoxes_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QString>("boxId");
    for (const auto& item : kRedCopyItems)
        QTest::addRow("%s %s", item.Report, item.Item)
            << QString::fromLatin1(item.Report) << QPointF(item.X, item.Y)
            << QString::fromLatin1(item.BoxId);
}

// Looks up the face item by id and requires the value's position to fall inside that item's
// rectangle. The position is relative to the top of the face, matching how a face is drawn with
// its top at the slot base.
void TstReportProject::redCopyPositionsFallInTheirBoxes() {
    QFETCH(QString, report);
    QFETCH(QPointF, position);
    QFETCH(QString, boxId);
    const TFaceItem* box = FProject.Report(report).Item(boxId);
    // Item() returns null for an id the report does not have. QVERIFY2 returns from the test at
    // that point, so box is never dereferenced when null.
    QVERIFY2(box, qPrintable(QStringLiteral("no item ") + boxId));
    // The baseline point and a point at capital height above it: the printed text stands in the
    // box, not on its top rule.
    QVERIFY2(box->Rect.contains(position),
             qPrintable(QStringLiteral("baseline outside %1 %2,%3 %4x%5")
                            .arg(boxId)
                            .arg(box->Rect.x())
                            .arg(box->Rect.y())
                            .arg(box->Rect.width())
                            .arg(box->Rect.height())));
    // Example: 1099-NEC box 1 at (4.0, 1.33) needs the box to cover y from 1.27 to 1.33 at x =
    // 4.0. A "corrected" entry with Y = 0 needs a box reaching up to y = -0.06; the 1099-INT one
    // at -0.03 needs it to reach -0.09.
    QVERIFY2(box->Rect.contains(position - QPointF(0, 0.06)), "text top outside the box");
}

// Every report but the 1096 must print Copy B first, with a legend holding the fixed sentence
// below. Each of those reports must also have at least one item of the Copy, Title and Footer
// kinds, and a face item with the id "corrected".
void TstReportProject::copiesCarryTheRecipientLegend() {
    for (const auto& r : FProject.Reports()) {
        if (r.Name == QLatin1String("Form1096"))
            continue;
        const TFaceCopy& first = r.Copies.first();
        QCOMPARE(first.Name, QStringLiteral("Copy B"));
        QVERIFY2(first.Legend.contains(
                     QStringLiteral("important tax information and is being furnished to the IRS")),
                 qPrintable(r.Name));
        // Each flag is ORed over all items, so it ends true if any item has that kind, whatever
        // the order of the items.
        bool hasCopyItem = false, hasTitle = false, hasFooter = false;
        for (const auto& item : r.Items) {
            hasCopyItem |= item.FKind == TFaceItem::Copy;
            hasTitle |= item.FKind == TFaceItem::Title;
            hasFooter |= item.FKind == TFaceItem::Footer;
        }
        QVERIFY2(hasCopyItem && hasTitle && hasFooter, qPrintable(r.Name));
        QVERIFY(r.Item(QStringLiteral("corrected")));
    }
}

// Each row holds file content with one defect and the text its error message must contain. Apart
// from the first two rows, the content is the built-in project with a single edit, so the loader
// fails on exactly that defect and nothing else.
void TstReportProject::badProjectFilesAreRefusedClearly_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QJsonObject root = QJsonDocument::fromJson(BuiltInJson()).object();
    // If the built-in bytes could not be read, the rows built from root below would be
    // meaningless, so the data function stops here.
    QVERIFY(!root.isEmpty());
    QTest::newRow("not JSON") << QByteArray("{ this is not json") << "is not valid JSON";
    QTest::newRow("JSON but no project")
        << QByteArray("[1, 2, 3]") << "does not hold a JSON object";
    // Copying root here leaves root unchanged when newer is edited, so each later row starts again
    // from the unaltered built-in project.
    QJsonObject newer = root;
    newer["version"] = 2;
    QTest::newRow("newer version") << QJsonDocument(newer).toJson() << "version 2 is not supported";
    QJsonObject unknown = root;
    // toArray() and toObject() return copies, so each edited level must be written back: the
    // object into the array, then the array into the root. Without those assignments the rename
    // would be lost and the row would load without error.
    QJsonArray reports = unknown["reports"].toArray();
    QJsonObject renamed = reports[0].toObject();
    renamed["name"] = "Form1099X";
    reports[0] = renamed;
    unknown["reports"] = reports;
    QTest::newRow("unknown report")
        << QJsonDocument(unknown).toJson() << "unknown report \"Form1099X\"";
    QJsonObject missing = root;
    QJsonArray fewer = missing["reports"].toArray();
    // Dropping the last report leaves one of the known reports absent from the file, which the
    // loader must report as missing.
    fewer.removeLast();
    missing["reports"] = fewer;
    QTest::newRow("report missing") << QJsonDocument(missing).toJson() << "is missing";
    // Points the first report's "PayerName" screen label at a field name that no field carries.
    // This shows that label values are checked against the report's field names.
    QJsonObject badScreen = root;
    QJsonArray r2 = badScreen["reports"].toArray();
    QJsonObject first = r2[0].toObject();
    QJsonObject screen = first["screen"].toObject();
    QJsonObject labels = screen["labels"].toObject();
    labels["PayerName"] = "NoSuchField";
    screen["labels"] = labels;
    first["screen"] = screen;
    r2[0] = first;
    badScreen["reports"] = r2;
    QTest::newRow("screen names no field")
        << QJsonDocument(badScreen).toJson() << "names no field \"NoSuchField\"";
}

// Writes the row's content under the project's file name in a new temporary folder, which is
// removed when dir leaves scope. FromFile must throw an EPrintException whose message holds the
// expected text and the name "TaxForms.RAV".
void TstReportProject::badProjectFilesAreRefusedClearly() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(TReportProjectFile::FileName());
    WriteFile(path, content);
    try {
        TReportProjectFile::FromFile(path);
        // Reached only when FromFile returned normally, which means the defect was accepted.
        QFAIL("a bad project was accepted");
    } catch (const EPrintException& e) {
        QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(QStringLiteral("TaxForms.RAV")), qPrintable(e.Message()));
    }
    // Where the program looks for its project, a bad file is reported and the built-in copy used.
    QString error;
    // The same bad file, found by Locate in its only folder, must not throw. Instead, error
    // receives the same message with a mention of "built-in", and the returned project is the
    // built-in one with all eight reports.
    const TReportProjectFile used = TReportProjectFile::Locate({dir.path()}, &error);
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(error.contains(QStringLiteral("built-in")));
    QCOMPARE(used.Source(), TReportProjectFile::BuiltInPath());
    QCOMPARE(used.Reports().size(), 8);
}

// Covers the three outcomes of Locate: no file anywhere, a file in one folder only, and files in
// two folders. It also checks that FromFile on a path with no file throws.
void TstReportProject::locatePrefersFilesAndFallsBackToBuiltIn() {
    QTemporaryDir programFolder, shareFolder, emptyFolder;
    // Nothing found: the built-in copy, without complaint.
    QString error = QStringLiteral("stale");
    QCOMPARE(TReportProjectFile::Locate({emptyFolder.path()}, &error).Source(),
             TReportProjectFile::BuiltInPath());
    QVERIFY(error.isEmpty());
    // A missing file named directly is an error that says which file.
    try {
        // FromFile does not fall back to the built-in project: a path with no file throws, with
        // "cannot be read" in the message.
        TReportProjectFile::FromFile(emptyFolder.filePath(QStringLiteral("TaxForms.RAV")));
        QFAIL("a missing file was accepted");
    } catch (const EPrintException& e) {
        QVERIFY2(e.Message().contains(QStringLiteral("cannot be read")), qPrintable(e.Message()));
    }
    // A file in the installed data folder is used; one in the program folder comes first.
    QJsonObject root = QJsonDocument::fromJson(BuiltInJson()).object();
    QJsonArray reports = root["reports"].toArray();
    // Returns the built-in project with only the Form1099NEC title replaced. root and reports are
    // captured by reference but only read, so each call starts from the unaltered built-in data.
    auto withTitle = [&](const QString& title) {
        QJsonArray changed = reports;
        for (int i = 0; i < changed.size(); ++i) {
            QJsonObject o = changed[i].toObject();
            if (o["name"] == QLatin1String("Form1099NEC"))
                o["title"] = title;
            changed[i] = o;
        }
        QJsonObject copy = root;
        copy["reports"] = changed;
        return QJsonDocument(copy).toJson();
    };
    // Only the second folder holds a file at first, so the project must come from there, which the
    // title "from share" shows.
    WriteFile(shareFolder.filePath(QStringLiteral("TaxForms.RAV")), withTitle("from share"));
    const QStringList folders{programFolder.path(), shareFolder.path()};
    QCOMPARE(TReportProjectFile::Locate(folders, &error).Report("Form1099NEC").Title,
             QStringLiteral("from share"));
    // With a file in both folders, the earlier folder in the list wins, so the title is now "from
    // program".
    WriteFile(programFolder.filePath(QStringLiteral("TaxForms.RAV")), withTitle("from program"));
    QCOMPARE(TReportProjectFile::Locate(folders, &error).Report("Form1099NEC").Title,
             QStringLiteral("from program"));
    // Neither lookup with a valid file may leave an error message.
    QVERIFY(error.isEmpty());
}

// Asking for a report name the project does not hold must throw EPrintException, and the message
// must quote the name in double quotes.
void TstReportProject::unknownReportNameRaises() {
    try {
        FProject.Report(QStringLiteral("Form1099K"));
        QFAIL("an unknown report was found");
    } catch (const EPrintException& e) {
        QVERIFY2(e.Message().contains(QStringLiteral("\"Form1099K\"")), qPrintable(e.Message()));
    }
}

// Generates main() with a QCoreApplication, so the tests run without a GUI. The .moc include below
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstReportProject)
#include "tst_reportproject.moc"
