/*
 * Tests the pn1099-cli command-line program from end to end. Each test writes payer and payee
 * files, or last year's files, into a fresh temporary HOME through the fixture helpers. It then
 * runs the built executable through Run and checks the exit code, the standard output and error
 * text, the files written, and that input files stay byte for byte the same. The rows show a
 * pattern of exit codes: 0 for success, 2 for bad usage or a missing file, 3 for a missing or
 * wrong password, and 1 for other refusals and failures. Payee records are 1528 bytes in this
 * year's files and 1520 in last year's, and the size checks and record counts below rest on that.
 */
#include "clirunner.h"
#include "common/fileutils.h"
#include "payerfixture.h"
#include "pdfwords.h"
#include "storage/datamodule.h"
#include "storage/password.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include <sys/stat.h>

using namespace fixture;

// Runs the built pn1099-cli with HOME in a temporary folder.
class TstCli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void infoReportsPayerAndTotals();
    void openRefusals_data();
    void openRefusals();
    void transfer();
    void transferRefusals();
    void printWritesOnePagePerFormInNameOrder();
    void printSplitsByRecipient();
    void printRefusals_data();
    void printRefusals();
    void labelsToEveryFormat();
    void labelsRefusals_data();
    void labelsRefusals();
    void transferOfDamagedPriorFiles_data();
    void transferOfDamagedPriorFiles();
    void oversizedPayeeFile();
    void specialPayeeFileIsRefused();
    void anOpenPairIsReadNotReplaced();
    void resultThatCannotBeWritten();
    void importAndExport();
    void importExitCodes_data();
    void importExitCodes();

private:
    using TResult = PnTest::TCliResult;
    TResult Run(const QStringList& args, const QString& outputFile = QString(),
                const QString& tempFolder = QString());
    // Three payees, two of them with a 1099-NEC, out of name order; returns the .PE21 name.
    QString WriteThreePayees(bool protectedFile = false);
    QString PriorFolder();
    // Serves as HOME for every run of the CLI; init empties it before each test, so no test sees
    // the files, settings or output of another.
    QTemporaryDir FHome;
};

// removeRecursively deletes the temporary folder itself, not only its contents, so mkpath must
// create it again before any test writes into it.
void TstCli::init() {
    QDir(FHome.path()).removeRecursively();
    QDir().mkpath(FHome.path());
}

// outputFile and tempFolder are passed through to the runner unchanged; empty strings leave the
// runner's defaults in place.
TstCli::TResult TstCli::Run(const QStringList& args, const QString& outputFile,
                            const QString& tempFolder) {
    return PnTest::RunCli(QStringLiteral(PN1099_CLI), FHome.path(), args, outputFile, tempFolder);
}

// The 1.0-style totals come from two payees: A has a 1099-NEC amount and withholding, while B has
// only NEC withholding plus a 1098 amount.
void TstCli::infoReportsPayerAndTotals() {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Caf\u00E9 & Co"));
    payer.setText(PayerField::EmpIDNum, QStringLiteral("12-3456789"));
    payer.setFlag(PayerField::SignerPresent, true);
    TRecord a = Payee(QStringLiteral("A"));
    a.setMoney(PayeeField::F1099NEC1, 1234.565);
    a.setMoney(PayeeField::F1099NEC4, 100.0);
    TRecord b = Payee(QStringLiteral("B"));
    b.setMoney(PayeeField::F1099NEC4, 5.0);
    b.setMoney(PayeeField::F1098_1, 300.0);
    // WritePair writes ACME.PR21 and ACME.PE21 and returns the payee file's name, which every
    // command takes as its argument.
    const QString file = WritePair(FHome.filePath(QStringLiteral("ACME")), payer, {a, b});
    // Both files are captured before the run so the end of the test can prove that `info` only
    // reads them.
    const QByteArray payerBefore = ReadBytes(FHome.filePath(QStringLiteral("ACME.PR21")));
    const QByteArray payeesBefore = ReadBytes(file);

    // `info` prints one JSON object on standard output with keys payer, payeeCount and forms.
    const TResult r = Run({QStringLiteral("info"), file});
    QCOMPARE(r.Code, 0);
    const QJsonObject json = QJsonDocument::fromJson(r.Out).object();
    const QJsonObject p = json[QStringLiteral("payer")].toObject();
    QCOMPARE(p[QStringLiteral("PayerName")].toString(), QStringLiteral("Caf\u00E9 & Co"));
    QCOMPARE(p[QStringLiteral("EmpIDNum")].toString(), QStringLiteral("12-3456789"));
    QCOMPARE(p[QStringLiteral("SignerPresent")].toInt(), 1);
    QVERIFY(p.contains(QStringLiteral("ShowPayerOnOpen")));
    // The payer object leaves out the Password field, and the size check pins the number of
    // remaining keys at 25.
    QVERIFY(!p.contains(QStringLiteral("Password")));
    QCOMPARE(p.size(), 25);
    QCOMPARE(json[QStringLiteral("payeeCount")].toInt(), 2);
    const QJsonObject forms = json[QStringLiteral("forms")].toObject();
    // Every form type is reported, including types no payee uses, such as 1099-S with amount 0.
    QCOMPARE(forms.keys(), (QStringList{"1098", "1099-DIV", "1099-INT", "1099-MISC", "1099-NEC",
                                        "1099-R", "1099-S"}));
    const QJsonObject nec = forms[QStringLiteral("1099-NEC")].toObject();
    // The NEC count is 1 although both payees carry NEC withholding; only A has a box 1 amount,
    // and the test expects only A to be counted.
    QCOMPARE(nec[QStringLiteral("count")].toInt(), 1);
    // Withholding sums across both payees: 100.0 from A plus 5.0 from B gives 105.0.
    QCOMPARE(nec[QStringLiteral("withheld")].toDouble(), 105.0);
    // The amount 1234.565 set on A is expected back rounded to two places as 1234.57.
    QCOMPARE(nec[QStringLiteral("amount")].toDouble(), 1234.57);
    QCOMPARE(forms[QStringLiteral("1098")].toObject()[QStringLiteral("count")].toInt(), 1);
    QCOMPARE(forms[QStringLiteral("1099-S")].toObject()[QStringLiteral("amount")].toDouble(), 0.0);

    QCOMPARE(ReadBytes(FHome.filePath(QStringLiteral("ACME.PR21"))), payerBefore);
    QCOMPARE(ReadBytes(file), payeesBefore);
    // A read-only command must not create the per-year settings file under HOME's .config folder.
    QVERIFY(!QFileInfo::exists(FHome.filePath(QStringLiteral(".config/PN1099/2021.conf"))));
}

// Each row names a command, a way to damage or protect the pair, extra arguments, the expected
// exit code and the trimmed error text, where an empty text means stderr is not checked.
void TstCli::openRefusals_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("info: missing payee file")
        << "info"
        << "missing" << QStringList() << 2 << "File not found";
    QTest::newRow("info: missing payer file")
        << "info"
        << "nopayer" << QStringList() << 2 << "File not found";
    QTest::newRow("info: wrong extension")
        << "info"
        << "extension" << QStringList() << 2 << "The selected file is not valid";
    // With no --password given, a protected file is refused with exit code 3, the same as a wrong
    // password.
    QTest::newRow("info: no password") << "info"
                                       << "protected" << QStringList() << 3 << "Incorrect Password";
    // The wrong password differs from the right one only in the case of its first letter, so the
    // rows also show the comparison is case-sensitive.
    QTest::newRow("info: wrong password")
        << "info"
        << "protected" << QStringList{"--password", "secret9"} << 3 << "Incorrect Password";
    QTest::newRow("info: right password")
        << "info"
        << "protected" << QStringList{"--password", "Secret9"} << 0 << "";
    QTest::newRow("labels: missing payee file")
        << "labels"
        << "missing" << QStringList() << 2 << "File not found";
    QTest::newRow("labels: missing payer file")
        << "labels"
        << "nopayer" << QStringList() << 2 << "File not found";
    QTest::newRow("labels: wrong extension")
        << "labels"
        << "extension" << QStringList() << 2 << "The selected file is not valid";
    QTest::newRow("labels: no password")
        << "labels"
        << "protected" << QStringList() << 3 << "Incorrect Password";
    QTest::newRow("labels: wrong password")
        << "labels"
        << "protected" << QStringList{"--password", "secret9"} << 3 << "Incorrect Password";
    QTest::newRow("labels: right password")
        << "labels"
        << "protected" << QStringList{"--password", "Secret9"} << 0 << "";
    // With lower-case extensions the .pr21 written beside the file holds the password, so the
    // password prompt proves the CLI found the real payer file and did not report it missing.
    QTest::newRow("info: lower-case names, the real payer file asks")
        << "info"
        << "lowercase" << QStringList() << 3 << "Incorrect Password";
    QTest::newRow("info: lower-case names, right password")
        << "info"
        << "lowercase" << QStringList{"--password", "Secret9"} << 0 << "";
    QTest::newRow("labels: lower-case names, the real payer file asks")
        << "labels"
        << "lowercase" << QStringList() << 3 << "Incorrect Password";
}

void TstCli::openRefusals() {
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QStringList, extra);
    QFETCH(int, code);
    QFETCH(QString, message);
    // The same password-protected payer record serves every kind; only the protected and lowercase
    // kinds write it beside a payee file.
    TRecord payer(PayerLayout());
    payer.setText(PayerField::Password, ScramblePassword(QStringLiteral("Secret9")));
    const QString base = FHome.filePath(QStringLiteral("X"));
    // kind "missing" writes nothing, so this name points at no file at all.
    QString file = base + QStringLiteral(".PE21");
    if (kind == QLatin1String("protected")) {
        WritePair(base, payer, {Payee(QStringLiteral("A"))});
    } else if (kind == QLatin1String("nopayer")) {
        // Only a payee file is written, with no .PR21 beside it, which must give "File not found".
        WriteBytes(file, Payee(QStringLiteral("A")).Bytes());
    } else if (kind == QLatin1String("lowercase")) {
        file = base + QStringLiteral(".pe21");
        WriteBytes(base + QStringLiteral(".pr21"), payer.Bytes());
        WriteBytes(file, Payee(QStringLiteral("A")).Bytes());
    } else if (kind == QLatin1String("extension")) {
        // Here the argument is the payer file itself, which the CLI refuses because it expects the
        // .PE21.
        file = base + QStringLiteral(".PR21");
        WriteBytes(file, payer.Bytes());
    }
    // QDir::Files leaves out folders, so creating the out folder below does not change this
    // listing.
    const QStringList before = QDir(FHome.path()).entryList(QDir::Files);
    QStringList args{command, file};
    // `labels` requires --out; the path lies in a subfolder so any stray output would not appear
    // in the listing of HOME.
    if (command == QLatin1String("labels"))
        args << QStringLiteral("--out") << FHome.filePath(QStringLiteral("out/labels.pdf"));
    QDir().mkpath(FHome.filePath(QStringLiteral("out")));
    const TResult r = Run(args + extra);
    QCOMPARE(r.Code, code);
    if (!message.isEmpty())
        QCOMPARE(QString::fromUtf8(r.Err).trimmed(), message);
    // A refused or read-only open must add, remove or rename no file in HOME.
    QCOMPARE(QDir(FHome.path()).entryList(QDir::Files), before);
}

// Converts one prior-year pair, then shows that a second run skips it by default and that
// --overwrite converts it again.
void TstCli::transfer() {
    const QString from = FHome.filePath(QStringLiteral("old"));
    QDir().mkpath(from);
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Acme"));
    WriteBytes(from + QStringLiteral("/ACME.PR20"), payer.Bytes());
    // The prior-year payee file holds one record cut to 1520 bytes, last year's record size.
    WriteBytes(from + QStringLiteral("/ACME.PE20"), Payee(QStringLiteral("A")).Bytes().left(1520));
    TResult r = Run({QStringLiteral("transfer"), QStringLiteral("--from"), from});
    QCOMPARE(r.Code, 0);
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(), QStringLiteral("Finished! (1 files transferred)"));
    // The transfer writes into Documents/PN1099/2021/Data under HOME, which exists only after the
    // CLI creates it.
    const QString data = FHome.filePath(QStringLiteral("Documents/PN1099/2021/Data/"));
    // One 1520-byte prior record becomes one 1528-byte record of this year.
    QCOMPARE(QFileInfo(data + QStringLiteral("ACME.PE21")).size(), 1528);
    // Without --overwrite the existing ACME.PR21 causes the pair to be skipped, so the count is 0
    // and not a failure.
    r = Run({QStringLiteral("transfer"), QStringLiteral("--from"), from});
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(), QStringLiteral("Finished! (0 files transferred)"));
    r = Run({QStringLiteral("transfer"), QStringLiteral("--from"), from,
             QStringLiteral("--overwrite")});
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(), QStringLiteral("Finished! (1 files transferred)"));
}

// Without --from the CLI gives the usage-style code 2; an existing folder with no .PR20 files
// gives code 1.
void TstCli::transferRefusals() {
    TResult r = Run({QStringLiteral("transfer")});
    QCOMPARE(r.Code, 2);
    QCOMPARE(QString::fromUtf8(r.Err).trimmed(),
             QStringLiteral("Path to 2020 data files is missing"));
    r = Run({QStringLiteral("transfer"), QStringLiteral("--from"), FHome.path()});
    QCOMPARE(r.Code, 1);
    QCOMPARE(QString::fromUtf8(r.Err).trimmed(),
             QStringLiteral("There are no 2020 data files in the specified folder"));
}

// The record order is Zed, Bob, Alice, deliberately not name order, and Bob has no 1099-NEC, so
// printing must both sort and skip.
QString TstCli::WriteThreePayees(bool protectedFile) {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Acme Widgets LLC"));
    payer.setText(PayerField::EmpIDNum, QStringLiteral("12-3456789"));
    // Only the "wrong password" row of printRefusals asks for a protected file.
    if (protectedFile)
        payer.setText(PayerField::Password, ScramblePassword(QStringLiteral("Secret9")));
    TRecord zed = Payee(QStringLiteral("Zed Zulu"));
    zed.setMoney(PayeeField::F1099NEC1, 1234.5);
    TRecord bob = Payee(QStringLiteral("Bob Brown"));
    TRecord alice = Payee(QStringLiteral("Alice Adams"));
    // Alice's SSN lets the --mask-ssn check look for its last four digits.
    alice.setText(PayeeField::SSN_IDNum, QStringLiteral("123-45-6780"));
    alice.setMoney(PayeeField::F1099NEC1, 50000);
    return WritePair(FHome.filePath(QStringLiteral("ACME")), payer, {zed, bob, alice});
}

// Two NEC payees give exactly two pages, one each; Bob's record yields no page.
void TstCli::printWritesOnePagePerFormInNameOrder() {
    const QString file = WriteThreePayees();
    const QByteArray payerBefore = ReadBytes(FHome.filePath(QStringLiteral("ACME.PR21")));
    const QByteArray payeesBefore = ReadBytes(file);
    const QString pdf = FHome.filePath(QStringLiteral("nec.pdf"));
    const TResult r =
        Run({QStringLiteral("print"), file, QStringLiteral("--form"), QStringLiteral("1099-NEC"),
             QStringLiteral("--copy"), QStringLiteral("generated"), QStringLiteral("--out"), pdf,
             QStringLiteral("--mask-ssn")});
    QCOMPARE(r.Code, 0);
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(), QStringLiteral("Wrote 2 pages to ") + pdf);
    // Printing, like info, leaves both input files and the settings folder untouched; these checks
    // run before the possible skip below so they always take effect.
    QCOMPARE(ReadBytes(FHome.filePath(QStringLiteral("ACME.PR21"))), payerBefore);
    QCOMPARE(ReadBytes(file), payeesBefore);
    QVERIFY(!QFileInfo::exists(FHome.filePath(QStringLiteral(".config/PN1099/2021.conf"))));
    // The page content is read back with pdftotext; without it only the checks above run.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler's pdftotext is not installed");
    const auto words = PnTest::Words(pdf, FHome.filePath(QStringLiteral("words.html")));
    // Alice is the third record but appears on page 1, so the pages follow name order and not
    // record order.
    QVERIFY(PnTest::Find(words, 1, QStringLiteral("ALICE")));
    QVERIFY(PnTest::Find(words, 1, QStringLiteral("50,000.00")));
    // With --mask-ssn only the last four digits of 123-45-6780 remain visible.
    QVERIFY(PnTest::Find(words, 1, QStringLiteral("***-**-6780")));
    QVERIFY(PnTest::Find(words, 2, QStringLiteral("ZULU")));
    // No third page holds Zed again, so no payee is printed twice.
    QVERIFY(!PnTest::Find(words, 3, QStringLiteral("ZULU")));
}

// --split writes one PDF per recipient into the folder, named by the five-digit record number and
// the payee name.
void TstCli::printSplitsByRecipient() {
    const QString file = WriteThreePayees();
    const QString folder = FHome.filePath(QStringLiteral("copies"));
    QVERIFY(QDir().mkpath(folder));
    const QStringList args{QStringLiteral("print"),   file,
                           QStringLiteral("--form"),  QStringLiteral("1099-NEC"),
                           QStringLiteral("--copy"),  QStringLiteral("generated"),
                           QStringLiteral("--split"), folder};
    TResult r = Run(args);
    QCOMPARE(r.Code, 0);
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(),
             QStringLiteral("Wrote 2 pages to 2 files in ") + folder);
    // Zed is record 1 and Alice record 3; Bob, record 2, has no NEC form and so gets no file.
    QCOMPARE(QDir(folder).entryList(QDir::Files),
             (QStringList{"00001 Zed Zulu.pdf", "00003 Alice Adams.pdf"}));
    // Running again with the same arguments fails with exit code 1 because the per-recipient files
    // already exist, and --overwrite lets it run.
    r = Run(args);
    QCOMPARE(r.Code, 1);
    QVERIFY(QString::fromUtf8(r.Err).contains(QStringLiteral("already exists")));
    QCOMPARE(Run(args + QStringList{QStringLiteral("--overwrite")}).Code, 0);
}

// The args column holds what follows the payee file, and message must only be contained in stderr,
// not equal to it.
void TstCli::printRefusals_data() {
    QTest::addColumn<QStringList>("args"); // after the payee file
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Relative OUT.* names are turned into paths under HOME by printRefusals, so nothing is
    // written into the working folder.
    const QStringList generated{"--copy", "generated", "--out", "OUT.pdf"};
    QTest::newRow("no forms of the kind") << QStringList{"--form", "1099-S"} + generated << 1
                                          << "There are no forms available for printing.";
    // Form 1096 needs --type to say which form type it summarizes.
    QTest::newRow("1096 without a form type") << QStringList{"--form", "1096"} + generated << 1
                                              << "No forms have been selected for printing.";
    QTest::newRow("1096 of a form type without forms")
        << QStringList{"--form", "1096", "--type", "1099-R"} + generated << 1
        << "There are no forms of the selected type available for printing.";
    QTest::newRow("red copy of a form without forms")
        << QStringList{"--form", "1099-S", "--copy", "redcopy", "--out", "OUT.pdf"} << 1
        << "There are no forms available for printing.";
    QTest::newRow("unknown output type")
        << QStringList{"--form", "1099-NEC", "--copy", "generated", "--out", "OUT.txt"} << 1
        << "is not a .pdf, .html or .ndr file";
    QTest::newRow("wrong password")
        << QStringList{"--form", "1099-NEC", "--password", "nope"} + generated << 3
        << "Incorrect Password";
    // Misuse of options gives exit code 2 while a valid request with nothing to print gives exit
    // code 1.
    QTest::newRow("unknown form") << QStringList{"--form", "1099-X"} + generated << 2
                                  << "unknown form";
    QTest::newRow("no copy type") << QStringList{"--form", "1099-NEC", "--out", "OUT.pdf"} << 2
                                  << "--copy";
    QTest::newRow("out and split")
        << QStringList{"--form", "1099-NEC", "--split", "."} + generated << 2 << "either";
    // A horizontal offset of 1.5 inches is outside the range the CLI accepts.
    QTest::newRow("offset out of range") << QStringList{"--form",
                                                        "1099-NEC",
                                                        "--copy",
                                                        "redcopy",
                                                        "--out",
                                                        "OUT.pdf",
                                                        "--horizontal-offset",
                                                        "1.5"}
                                         << 2 << "--horizontal-offset takes inches";
    // Offsets apply only to printing onto preprinted forms, so combining them with the generated
    // copy is a usage error.
    QTest::newRow("offset with the generated copy")
        << QStringList{"--form", "1099-NEC", "--vertical-offset", "0.1"} + generated << 2
        << "offsets";
}

void TstCli::printRefusals() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    // The data tag picks the protected pair for the single row that needs a password.
    const QString file =
        WriteThreePayees(QTest::currentDataTag() == QLatin1String("wrong password"));
    const QByteArray payeesBefore = ReadBytes(file);
    for (QString& a : args)
        if (a.startsWith(QLatin1String("OUT.")))
            a = FHome.filePath(a);
    // Hidden entries are listed too, so a stray dot file or settings folder written by a refused
    // print would also show up.
    const QStringList before = QDir(FHome.path()).entryList(QDir::Files | QDir::Hidden);
    const TResult r = Run(QStringList{QStringLiteral("print"), file} + args);
    QCOMPARE(r.Code, code);
    // On failure the whole stderr is shown to explain the mismatch.
    QVERIFY2(QString::fromUtf8(r.Err).contains(message), r.Err.constData());
    QCOMPARE(QDir(FHome.path()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(ReadBytes(file), payeesBefore);
}

// Thirty-one payees fill one sheet of 30 labels and put exactly one label on a second sheet.
void TstCli::labelsToEveryFormat() {
    // 31 payees in record order: L01 ... L31, every other one with a ZIP+4.
    QList<TRecord> payees;
    for (int n = 1; n <= 31; ++n) {
        // Names are zero-padded to two digits so "L1" can never match inside "L10" when the words
        // are searched.
        TRecord p = Payee(QStringLiteral("L%1").arg(n, 2, 10, QLatin1Char('0')));
        p.setText(PayeeField::Address1, QStringLiteral("A%1").arg(n));
        // Odd n get a ZIP+4, even n a plain ZIP, which decides the expected baseline below.
        p.setText(PayeeField::CityStZip,
                  n % 2 ? QStringLiteral("Town, ST 12345-6789") : QStringLiteral("Town, ST 12345"));
        payees << p;
    }
    const QString file =
        WritePair(FHome.filePath(QStringLiteral("ACME")), TRecord(PayerLayout()), payees);
    const QByteArray payerBefore = ReadBytes(FHome.filePath(QStringLiteral("ACME.PR21")));
    const QByteArray payeesBefore = ReadBytes(file);

    const QString pdf = FHome.filePath(QStringLiteral("labels.pdf"));
    TResult r = Run({QStringLiteral("labels"), file, QStringLiteral("--out"), pdf});
    QCOMPARE(r.Code, 0);
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(), QStringLiteral("Wrote 2 pages to ") + pdf);
    // Avery 5160: the name of label n begins 0.13 in inside its label's corner; the first line's
    // baseline is 0.25 in down with a bar code under the address, 0.38 in without.
    const QList<PnTest::TWord> words = PnTest::Words(pdf, FHome.filePath(QStringLiteral("w.html")));
    QVERIFY(!words.isEmpty());
    // For n = 5: onSheet = 4, column 1, row 1, so x = (0.188 + 2.75 + 0.13) * 72 = 220.9 points; n
    // is odd, so the baseline is (0.5 + 1 + 0.25) * 72 = 126 points.
    for (int n = 1; n <= 31; ++n) {
        // Label 31 wraps to position 0 of page 2, since (31 - 1) % 30 = 0 and (31 - 1) / 30 + 1 =
        // 2.
        const int onSheet = (n - 1) % 30;
        const auto* word = PnTest::Find(words, (n - 1) / 30 + 1,
                                        QStringLiteral("L%1").arg(n, 2, 10, QLatin1Char('0')));
        QVERIFY2(word, qPrintable(QString::number(n)));
        // Columns are 2.75 inches apart from a 0.188-inch left margin; multiplying inches by 72
        // gives PDF points.
        const double x = (0.188 + (onSheet % 3) * 2.75 + 0.13) * 72;
        // Rows are one inch apart below a 0.5-inch top margin.
        const double baseline = (0.5 + (onSheet / 3) + (n % 2 ? 0.25 : 0.38)) * 72;
        // The name must start within half a point of the computed x.
        QVERIFY2(std::abs(word->XMin - x) < 0.5, qPrintable(QString::number(word->XMin)));
        // The word's box must reach across the baseline, allowing 2 points below it.
        QVERIFY(word->YMin < baseline && word->YMax > baseline - 2);
    }
    // Counting every word on page 2 proves that label 31 alone is there.
    int onSecond = 0;
    for (const auto& w : words)
        onSecond += w.Page == 2;
    QCOMPARE(onSecond, 5); // "L31", "A31", "Town,", "ST", "12345-6789"

    // The same labels are written as HTML and as the program's own .ndr format, chosen by the
    // extension of --out.
    const QString html = FHome.filePath(QStringLiteral("labels.html"));
    r = Run({QStringLiteral("labels"), file, QStringLiteral("--out"), html});
    QCOMPARE(r.Code, 0);
    QVERIFY(ReadBytes(html).contains("L31"));
    const QString ndr = FHome.filePath(QStringLiteral("labels.ndr"));
    r = Run({QStringLiteral("labels"), file, QStringLiteral("--out"), ndr});
    QCOMPARE(r.Code, 0);
    // Only the leading signature of the .ndr file is checked, not its layout.
    QVERIFY(ReadBytes(ndr).startsWith("PNNDR"));

    // The payer file is only read, and the desktop program's work file is left alone.
    QCOMPARE(ReadBytes(FHome.filePath(QStringLiteral("ACME.PR21"))), payerBefore);
    QCOMPARE(ReadBytes(file), payeesBefore);
    QVERIFY(
        !QFileInfo::exists(FHome.filePath(QStringLiteral(".local/share/PN1099/2021/PN1099.RPT"))));

    // One sheet is counted as the print command counts it.
    const QString single = WritePair(FHome.filePath(QStringLiteral("ONE")), TRecord(PayerLayout()),
                                     {Payee(QStringLiteral("Solo"))});
    // The single label fills one page and the message uses the singular "page", the same wording
    // the print command uses.
    r = Run({QStringLiteral("labels"), single, QStringLiteral("--out"), pdf});
    QCOMPARE(r.Code, 0);
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(), QStringLiteral("Wrote 1 page to ") + pdf);
}

// "@" in args stands for the payee file and is replaced in labelsRefusals; an empty message means
// any non-empty stderr is accepted.
void TstCli::labelsRefusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString usage = QStringLiteral(
        "usage: pn1099-cli labels PATH.PE21 --out FILE.pdf|.html|.ndr [--password TEXT]");
    QTest::newRow("no --out") << QStringList{"@"} << 2 << usage;
    QTest::newRow("--out without a name") << QStringList{"@", "--out"} << 2 << usage;
    QTest::newRow("unknown output format") << QStringList{"@", "--out", "x.txt"} << 2 << usage;
    // Without a payee file before --out, the command has no pair to open and shows the usage line.
    QTest::newRow("no payer file named") << QStringList{"--out", "x.pdf"} << 2 << usage;
    QTest::newRow("no payees") << QStringList{"@", "--out", "x.pdf"} << 1
                               << "There are no payees available for printing.";
    // Under /proc no folder can be created, so writing the output must fail.
    QTest::newRow("unwritable target")
        << QStringList{"@", "--out", "/proc/no/such/x.pdf"} << 1 << "";
}

void TstCli::labelsRefusals() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    // The default pair has no payees, so the "no payees" row fails before any output is tried.
    const QString file =
        WritePair(FHome.filePath(QStringLiteral("EMPTY")), TRecord(PayerLayout()), {});
    // For the unwritable-target row the pair is rewritten with one payee, so the failure comes
    // from the output path and not from an empty file.
    if (QTest::currentDataTag() == QLatin1String("unwritable target"))
        WritePair(FHome.filePath(QStringLiteral("EMPTY")), TRecord(PayerLayout()),
                  {Payee(QStringLiteral("A"))});
    args.replaceInStrings(QStringLiteral("@"), file);
    const TResult r = Run(QStringList{QStringLiteral("labels")} + args);
    QCOMPARE(r.Code, code);
    if (message.isEmpty())
        QVERIFY(!r.Err.trimmed().isEmpty());
    else
        QCOMPARE(QString::fromUtf8(r.Err).trimmed(), message);
    // A refused labels run must print nothing on standard output, not even a partial success line.
    QVERIFY(r.Out.isEmpty());
}

// A folder of last year's files with the payer file ACME.PR20.
QString TstCli::PriorFolder() {
    const QString from = FHome.filePath(QStringLiteral("old/"));
    QDir().mkpath(from);
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Acme"));
    WriteBytes(from + QStringLiteral("ACME.PR20"), payer.Bytes());
    return from;
}

void TstCli::transferOfDamagedPriorFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "Not a regular file";
    QTest::newRow("pipe") << "fifo"
                          << "Not a regular file";
    QTest::newRow("folder") << "folder"
                            << "Not a regular file";
    // 8,589,934,592 / 1520 = 5,651,272 whole records, with 1152 bytes left over, which the count
    // in the message reflects.
    QTest::newRow("8 GB sparse file")
        << "sparse"
        << "holds 5651272 payee records; this version of the program can handle "
           "at most 10000 payees.";
    // 10,001 records of 1520 bytes each is one more than the 10,000 the program accepts.
    QTest::newRow("one payee too many")
        << "10001"
        << "holds 10001 payee records; this version of the program can handle at "
           "most 10000 payees.";
}

// Last year's payee file is read record by record and must be a regular file of at most 10,000
// payees: anything else is refused with a message (no abort, no wait, no memory exhaustion),
// and the data folder gets no file of the pair.
void TstCli::transferOfDamagedPriorFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString from = PriorFolder();
    const QString payees = from + QStringLiteral("ACME.PE20");
    if (kind == QLatin1String("zero")) {
        // A symbolic link to a device that never ends would exhaust memory or never finish if read
        // to its end.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), payees));
    } else if (kind == QLatin1String("fifo")) {
        // Opening a pipe with no writer would block, so the CLI must check the file type before it
        // reads.
        QCOMPARE(::mkfifo(QFile::encodeName(payees).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(payees));
    } else {
        QFile file(payees);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize extends the file with zeros without writing them; on file systems with sparse
        // files this costs no disk space.
        const qint64 size = kind == QLatin1String("sparse") ? 8'589'934'592 : 10'001 * 1520;
        if (!file.resize(size))
            QSKIP("this file system holds no sparse file of that size");
    }
    // --overwrite ensures nothing is skipped, so every row reaches the damaged file.
    const TResult r = Run({QStringLiteral("transfer"), QStringLiteral("--from"), from,
                           QStringLiteral("--overwrite")});
    QCOMPARE(r.Code, 1);
    QVERIFY2(QString::fromUtf8(r.Err).contains(message), r.Err.constData());
    // The message names the prior-year payee file so the user can tell which pair failed.
    QVERIFY(QString::fromUtf8(r.Err).contains(payees));
    const QString data = FHome.filePath(QStringLiteral("Documents/PN1099/2021/Data/"));
    // The data folder must hold no file at all, hidden ones included, so neither target nor any
    // half-written file of the pair remains.
    QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A payee file far beyond the payee limit (a sparse file of 3.28 TB) is refused at once with
// its true record count.
void TstCli::oversizedPayeeFile() {
    // The pair starts with one valid payee and is then stretched by resize.
    const QString file = WritePair(FHome.filePath(QStringLiteral("BIG")), TRecord(PayerLayout()),
                                   {Payee(QStringLiteral("A"))});
    QFile payees(file);
    // 3,280,000,000,000 / 1528 = 2,146,596,858 whole records, with 976 bytes left over, the count
    // the message must give.
    if (!payees.resize(3'280'000'000'000))
        QSKIP("this file system holds no sparse file of that size");
    const TResult r = Run({QStringLiteral("info"), file});
    QCOMPARE(r.Code, 1);
    QCOMPARE(QString::fromUtf8(r.Err).trimmed(),
             QStringLiteral("Unable to open database file\n%1 holds 2146596858 payee records; this "
                            "version of the program\ncan handle at most 10000 payees.")
                 .arg(file));
    // The size is unchanged, so the refused file was only read, never truncated or rewritten.
    QCOMPARE(payees.size(), 3'280'000'000'000);
}

// A payee file that is no regular file is refused with its name and the reason.
void TstCli::specialPayeeFileIsRefused() {
    // Only the payee file is a pipe; the payer file beside it is a normal record, so the refusal
    // comes from the payee file.
    const QString file = FHome.filePath(QStringLiteral("PIPE.PE21"));
    WriteBytes(FHome.filePath(QStringLiteral("PIPE.PR21")), TRecord(PayerLayout()).Bytes());
    QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    const TResult r = Run({QStringLiteral("info"), file});
    QCOMPARE(r.Code, 1);
    QCOMPARE(QString::fromUtf8(r.Err).trimmed(),
             QStringLiteral("Unable to open database file\n%1\nNot a regular file").arg(file));
}

// While the program has a pair open (here: this test process, the CLI another process with
// another temporary folder), `info` reads it unhindered and `transfer --overwrite` refuses to
// replace it; the open pair's later saves land in the file on disk.
void TstCli::anOpenPairIsReadNotReplaced() {
    // The prior folder holds a one-payee pair, so a successful transfer would shrink the target to
    // one record.
    const QString from = PriorFolder();
    WriteBytes(from + QStringLiteral("ACME.PE20"), Payee(QStringLiteral("Old")).Bytes().left(1520));
    const QString data = FHome.filePath(QStringLiteral("Documents/PN1099/2021/Data/"));
    QDir().mkpath(data);
    // The target pair starts with two payees, 2 * 1528 bytes.
    const QString file = WritePair(data + QStringLiteral("ACME"), TRecord(PayerLayout()),
                                   {Payee(QStringLiteral("A")), Payee(QStringLiteral("B"))});
    const QString otherTemp = FHome.filePath(QStringLiteral("othertmp"));
    QDir().mkpath(otherTemp);

    // TFrmDataModule opens the pair inside this test process and holds it open until
    // ClosePayerFile.
    TFrmDataModule dm;
    QVERIFY(dm.OpenPayerFile(file));
    // `info` on the open pair succeeds, with no warning at all on stderr.
    TResult r = Run({QStringLiteral("info"), file}, QString(), otherTemp);
    QCOMPARE(r.Code, 0);
    QCOMPARE(QJsonDocument::fromJson(r.Out).object()[QStringLiteral("payeeCount")].toInt(), 2);
    QCOMPARE(r.Err, QByteArray());

    r = Run(
        {QStringLiteral("transfer"), QStringLiteral("--from"), from, QStringLiteral("--overwrite")},
        QString(), otherTemp);
    // The refusal has exit code 1 and the message starts with the target's path.
    QCOMPARE(r.Code, 1);
    QVERIFY2(QString::fromUtf8(r.Err).startsWith(
                 file + QStringLiteral(" is open in another program; close it there and run the "
                                       "transfer again.")),
             r.Err.constData());
    // The change to the current payee is only on disk after ClosePayerFile, which the reads below
    // show.
    dm.CurPayee.setText(PayeeField::PayeeName, QStringLiteral("Saved"));
    dm.ClosePayerFile();
    TRecord first(PayeeLayout());
    first.Assign(ReadBytes(file).left(1528), 1528);
    QCOMPARE(first.text(PayeeField::PayeeName), QStringLiteral("Saved"));
    // The file still holds two records, so the refused transfer did not replace it and the save
    // went into the same file.
    QCOMPARE(QFileInfo(file).size(), 2 * 1528);

    // Closed, the pair is replaced as asked.
    r = Run({QStringLiteral("transfer"), QStringLiteral("--from"), from,
             QStringLiteral("--overwrite")});
    QCOMPARE(r.Code, 0);
    // After closing, the one-payee prior pair replaces the two-record target: 1528 bytes.
    QCOMPARE(QFileInfo(file).size(), 1528);
}

// A result that cannot be written is a failure of the command, with the system's reason.
void TstCli::resultThatCannotBeWritten() {
    // /dev/full accepts opening but fails every write with "no space left on device".
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this system");
    const QString file =
        WritePair(FHome.filePath(QStringLiteral("ACME")), TRecord(PayerLayout()), {Payee("A")});
    // The output file argument sends the CLI's standard output to /dev/full, so printing the JSON
    // result fails.
    const TResult r = Run({QStringLiteral("info"), file}, QStringLiteral("/dev/full"));
    QCOMPARE(r.Code, 1);
    QCOMPARE(QString::fromUtf8(r.Err).trimmed(),
             QStringLiteral("Unable to write the result.\n") + pn::SystemErrorText(ENOSPC));
}

namespace {

// The header names 7 columns and rows end in CRLF; Delta LLC leaves the last column empty and has
// an SSN instead of an EIN.
const QByteArray kPayeeCsv = "PayeeName,Address1,City,State,ZipCode,SSN_IDNum,F1099NEC1\r\n"
                             "Acme Supply,1 Main St,Springfield,IL,62701,12-3456789,1234.50\r\n"
                             "Delta LLC,2 Oak Ave,Peoria,IL,61602,123-45-6780,\r\n";

} // namespace

void TstCli::importAndExport() {
    // CheckedPayee gives the pair one existing payee, so the sizes show that import adds to the
    // file and does not replace it.
    const QString file = WritePair(FHome.filePath(QStringLiteral("ACME")), TRecord(PayerLayout()),
                                   {CheckedPayee(QStringLiteral("Zeta Corp"))});
    const QString csv = FHome.filePath(QStringLiteral("in.csv"));
    WriteBytes(csv, kPayeeCsv);
    TResult r = Run({QStringLiteral("import"), file, csv});
    QCOMPARE(r.Code, 0);
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(), QStringLiteral("2 payees added to ACME.PE21"));
    // One existing plus two imported payees gives 3 * 1528 bytes.
    QCOMPARE(ReadBytes(file).size(), 3 * 1528);

    const QString out = FHome.filePath(QStringLiteral("out.csv"));
    r = Run({QStringLiteral("export"), file, out});
    QCOMPARE(r.Code, 0);
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(), QStringLiteral("3 payees exported to ") + out);
    // Splitting on '\n' gives five parts: the header, three payee rows and an empty part after the
    // final newline.
    const QList<QByteArray> lines = ReadBytes(out).split('\n');
    QCOMPARE(lines.size(), 5);
    // The header's first columns are RecNo, Individual and PayeeName, behind leading bytes that
    // the check includes.
    QVERIFY(lines[0].startsWith("\xEF\xBB\xBFRecNo,Individual,PayeeName,"));
    // The rows start with two empty columns and are expected in name order: Acme, Delta, Zeta.
    QVERIFY(lines[1].startsWith(",,Acme Supply,"));
    QVERIFY(lines[2].startsWith(",,Delta LLC,"));
    QVERIFY(lines[3].startsWith(",,Zeta Corp,"));
}

// payees is the expected number of 1528-byte records afterwards, and -1 skips the size check when
// no pair exists.
void TstCli::importExitCodes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("payees");
    QTest::newRow("problems") << "bad" << QStringList() << 1
                              << "3: SSN_IDNum: Payee's Federal ID number is not valid.\n"
                                 "4: The row has 1 value, but the header line names 7 columns"
                              << "2 problems found; no payees were added" << 1;
    QTest::newRow("dry run") << "good" << QStringList{"--dry-run"} << 0
                             << "No problems found: 2 payees would be added to X.PE21"
                             << "" << 1;
    // A missing CSV gives exit code 2 with nothing on standard output; its stderr is not compared.
    QTest::newRow("missing CSV file") << "nocsv" << QStringList() << 2 << ""
                                      << "" << 1;
    QTest::newRow("no CSV file named") << "noargument" << QStringList() << 2 << ""
                                       << "usage: pn1099-cli import PATH.PE21 FILE.csv "
                                          "[--dry-run] [--password TEXT]"
                                       << 1;
    QTest::newRow("missing payer file") << "nopair" << QStringList() << 2 << ""
                                        << "File not found" << -1;
    QTest::newRow("no password") << "protected" << QStringList() << 3 << ""
                                 << "Incorrect Password" << 1;
    QTest::newRow("wrong password")
        << "protected" << QStringList{"--password", "secret9"} << 3 << ""
        << "Incorrect Password" << 1;
    // With the right password both CSV rows are added to the one existing payee, so the file holds
    // 3 records.
    QTest::newRow("right password")
        << "protected" << QStringList{"--password", "Secret9"} << 0 << "2 payees added to X.PE21"
        << "" << 3;
}

void TstCli::importExitCodes() {
    QFETCH(QString, kind);
    QFETCH(QStringList, extra);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, payees);
    TRecord payer(PayerLayout());
    if (kind == QLatin1String("protected"))
        payer.setText(PayerField::Password, ScramblePassword(QStringLiteral("Secret9")));
    const QString base = FHome.filePath(QStringLiteral("X"));
    const QString file = base + QStringLiteral(".PE21");
    // For "nopair" nothing is written, so ReadBytes below reads missing files and the import must
    // fail with "File not found".
    if (kind != QLatin1String("nopair"))
        WritePair(base, payer, {CheckedPayee(QStringLiteral("Zeta Corp"))});
    const QString csv = FHome.filePath(QStringLiteral("in.csv"));
    if (kind == QLatin1String("bad"))
        WriteBytes(csv, kPayeeCsv.left(kPayeeCsv.indexOf("Delta")) +
                            "Delta LLC,2 Oak Ave,Peoria,IL,61602,123456789,\r\nShort\r\n");
    else if (kind != QLatin1String("nocsv"))
        WriteBytes(csv, kPayeeCsv);
    const QByteArray payerBefore = ReadBytes(base + QStringLiteral(".PR21"));
    const QByteArray payeesBefore = ReadBytes(file);

    QStringList args{QStringLiteral("import"), file};
    // Without a CSV argument the command prints its usage line and exits with code 2.
    if (kind != QLatin1String("noargument"))
        args << csv;
    const TResult r = Run(args + extra);
    QCOMPARE(r.Code, code);
    QCOMPARE(QString::fromUtf8(r.Out).trimmed(), out);
    if (!err.isEmpty())
        QCOMPARE(QString::fromUtf8(r.Err).trimmed(), err);
    if (payees >= 0)
        QCOMPARE(ReadBytes(file).size(), payees * 1528);
    // Any failure and any dry run must leave both files as they were: import adds all rows or
    // none.
    if (code != 0 || extra.contains(QStringLiteral("--dry-run"))) {
        QCOMPARE(ReadBytes(file), payeesBefore);
        QCOMPARE(ReadBytes(base + QStringLiteral(".PR21")), payerBefore);
    }
}

// The test runs without a GUI application object, since it only starts processes and reads files.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
