/*
 * Tests PrintGeneratedToFiles, which turns the payer and payee records opened in a data module
 * into form pages. The pages are written to a PDF, HTML or snapshot file, or as one PDF per
 * recipient in a folder. Each test writes a fresh payer/payee file pair through the fixture, opens
 * it read-only in a new TFrmDataModule and runs a job. It then checks page counts, order by name,
 * printed values, masking, the 1096 summary and recipient file names. It also checks the
 * exceptions thrown, and the files left untouched, when a job is refused. cleanup drops the data
 * module after every test.
 */
#include "common/exceptions.h"
#include "memoryrun.h"
#include "payerfixture.h"
#include "pdfwords.h"
#include "printing/generated/generatedfiles.h"
#include "printing/reportprojectfile.h"
#include "report/snapshot.h"
#include "scriptedinteraction.h"
#include "storage/datamodule.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;
using PnTest::Find;
using PnTest::TWord;

namespace {

// Two of three payees have a 1099-NEC; on disk they are out of name order.
QList<TRecord> ThreePayees() {
    // Records are written in this order: the first and third get 1099-NEC amounts and the second
    // only a 1099-MISC one. A NEC run therefore yields two pages, from records 1 and 3.
    TRecord zed = fixture::Payee(QStringLiteral("Zed Zulu"));
    zed.setMoney(PayeeField::F1099NEC1, 1234.5);
    zed.setText(PayeeField::SSN_IDNum, QStringLiteral("234-56-7890"));
    TRecord bob = fixture::Payee(QStringLiteral("Bob Brown"));
    bob.setMoney(PayeeField::F1099MISC1, 99);
    TRecord alice = fixture::Payee(QStringLiteral("Alice Adams"));
    alice.setText(PayeeField::CompName, QStringLiteral("Adams Consulting"));
    alice.setText(PayeeField::SSN_IDNum, QStringLiteral("123-45-6780"));
    // These amounts feed the totals checked in form1096Page: 50,000 + 1,234.50 = 51,234.50, and
    // 5,000.00 from the single box 4 amount.
    alice.setMoney(PayeeField::F1099NEC1, 50000);
    alice.setMoney(PayeeField::F1099NEC4, 5000);
    return {zed, bob, alice};
}

// The payer used unless a test passes its own; its EIN is printed unmasked even when recipient
// numbers are masked.
TRecord Payer() {
    TRecord payer(PayerLayout());
    payer.setText(PayerField::PayerName, QStringLiteral("Acme Widgets LLC"));
    payer.setText(PayerField::EmpIDNum, QStringLiteral("12-3456789"));
    return payer;
}

} // namespace

// Route 1 into files, as pn1099-cli print uses it: the pages, their order and values, the output
// formats, one file per recipient, and what is refused.
class TstGeneratedFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(FDir.isValid());
        // Points the XDG per-user data location into the temporary folder, so on platforms that
        // honour it the run does not touch the user's own data.
        qputenv("XDG_DATA_HOME", FDir.filePath(QStringLiteral("data")).toLocal8Bit());
    }
    // Runs after each test and releases the data module, so the next test's Open starts from a new
    // one.
    void cleanup() { FDm.reset(); }

    void pdfHasOnePagePerFormInNameOrder() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler's pdftotext is not installed");
        const QString payees = Open(ThreePayees());
        const QByteArray before = fixture::ReadBytes(payees);
        const QString pdf = Out(QStringLiteral("nec.pdf"));
        const TGeneratedFileResult result = Print(ft1099NEC, pdf);
        // Two pages, because the second payee has no 1099-NEC amount and gets no page.
        QCOMPARE(result.Pages, 2);
        QCOMPARE(result.Files, QStringList{pdf});
        const QList<TWord> words = PnTest::Words(pdf, Out(QStringLiteral("nec.html")));
        // Page 1 belongs to the payee who comes first by name, although that record is last on
        // disk; names print in capitals.
        QVERIFY(Find(words, 1, QStringLiteral("ALICE")) && Find(words, 1, QStringLiteral("ADAMS")));
        QVERIFY(Find(words, 1, QStringLiteral("CONSULTING")));
        QVERIFY(!Find(words, 1, QStringLiteral("ZULU")));
        QVERIFY(Find(words, 2, QStringLiteral("ZULU")));
        QVERIFY(Find(words, 2, QStringLiteral("1,234.50")));
        QVERIFY(!Find(words, 3, QStringLiteral("ZULU")));
        // The payer's EIN appears on the page alongside the recipient's number.
        QVERIFY(Find(words, 1, QStringLiteral("12-3456789")));
        QVERIFY(Find(words, 1, QStringLiteral("123-45-6780")));
        // Box 1 in each of the three copies, right-aligned in its field.
        const TReportDef& report = FProject.Report(QStringLiteral("Form1099NEC"));
        const QRectF box1 = report.Field(QStringLiteral("Box1"))->Rect;
        int copies = 0;
        // The loop takes the words in the order they appear: the n-th match of the box 1 value is
        // checked against the n-th copy's Top.
        for (const TWord& w : words) {
            if (w.Page != 1 || w.Text != QLatin1String("50,000.00"))
                continue;
            const double top = report.Copies[copies++].Top;
            // The right edge must be within 0.5 pt of the field's right side (72 pt per inch), and
            // the word must fall inside the field moved down by the copy's Top.
            QVERIFY(qAbs(w.XMax - box1.right() * 72) < 0.5);
            QVERIFY(w.YMin >= (top + box1.top()) * 72 && w.YMax <= (top + box1.bottom()) * 72);
        }
        QCOMPARE(copies, 3);
        // Printing must leave the payee file byte for byte as it was.
        QCOMPARE(fixture::ReadBytes(payees), before);
    }

    void maskedNumbersOnThePage() {
        Open(ThreePayees());
        const QString ndr = Out(QStringLiteral("masked.ndr"));
        // The last argument sets MaskSSN.
        Print(ft1099NEC, ndr, true);
        TSnapshotReader snapshot(ndr);
        QCOMPARE(snapshot.PageCount(), 2);
        // A masked recipient number keeps only its last four digits.
        QVERIFY(PnTest::PageTexts(snapshot.Page(1)).contains(QStringLiteral("***-**-6780")));
        QVERIFY(!PnTest::PageTexts(snapshot.Page(1)).contains(QStringLiteral("123-45-6780")));
        QVERIFY(PnTest::PageTexts(snapshot.Page(1))
                    .contains(QStringLiteral("12-3456789"))); // payer's EIN
    }

    void dateOfPaymentIsNotCarriedToTheNextPayee() {
        TRecord first = fixture::Payee(QStringLiteral("A First"));
        first.setMoney(PayeeField::F1099R1, 100);
        first.setText(PayeeField::F1099RDOP, QStringLiteral("03/15/2021"));
        first.setMoney(PayeeField::F1099R16_1, 40);
        TRecord second = fixture::Payee(QStringLiteral("B Second"));
        second.setMoney(PayeeField::F1099R1, 200);
        TRecord payer = Payer();
        payer.setText(PayerField::Locality1, QStringLiteral("Springfield"));
        // The records are written second-first but printed in name order, so page 1 belongs to the
        // record that has the date.
        Open({second, first}, payer);
        const QString ndr = Out(QStringLiteral("r.ndr"));
        Print(ft1099R, ndr);
        TSnapshotReader snapshot(ndr);
        QCOMPARE(snapshot.PageCount(), 2);
        const QStringList one = PnTest::PageTexts(snapshot.Page(1)),
                          two = PnTest::PageTexts(snapshot.Page(2));
        // The date of payment belongs to its own payee only; page 2 must not inherit it from page
        // 1.
        QVERIFY(one.contains(QStringLiteral("03/15/2021")));
        QVERIFY(!two.contains(QStringLiteral("03/15/2021")));
        // Box 16 holds the state distribution, box 18 the payer's locality, on every page.
        QVERIFY(one.contains(QStringLiteral("40.00")));
        QVERIFY(!two.contains(QStringLiteral("40.00")));
        QCOMPARE(two.count(QStringLiteral("SPRINGFIELD")), 2); // two copies
    }

    void form1096Page() {
        Open(ThreePayees());
        const QString ndr = Out(QStringLiteral("1096.ndr"));
        TGeneratedFileJob job;
        job.Form = ft1099NEC;
        job.Is1096 = true;
        job.OutFile = ndr;
        // A 1096 job gives one summary page for the form type.
        QCOMPARE(PrintGeneratedToFiles(*FDm, job).Pages, 1);
        TSnapshotReader snapshot(ndr);
        QCOMPARE(snapshot.PageCount(), 1);
        const TRecordedPage page = snapshot.Page(1);
        const QStringList texts = PnTest::PageTexts(page);
        // Totals from ThreePayees: box 1 amounts 50,000 + 1,234.50, the single box 4 amount, and a
        // count of 2 forms.
        QVERIFY(texts.contains(QStringLiteral("51,234.50")));
        QVERIFY(texts.contains(QStringLiteral("5,000.00")));
        QVERIFY(texts.contains(QStringLiteral("2")));
        QVERIFY(texts.contains(QStringLiteral("ACME WIDGETS LLC")));
        // Exactly one X, the mark for the form type.
        QCOMPARE(texts.count(QStringLiteral("X")), 1);
        const QRectF mark =
            FProject.Report(QStringLiteral("Form1096")).Field(QStringLiteral("CB1099NEC"))->Rect;
        // Each X is tested against the 1099-NEC check field, using a point taken 0.01 in above the
        // op's Y.
        for (const TDrawOp& op : page.List.Ops)
            if (op.Text == QLatin1String("X"))
                QVERIFY(mark.contains(QPointF(op.X, op.Y - 0.01)));
    }

    void outputFormats() {
        Open(ThreePayees());
        const QString html = Out(QStringLiteral("nec.html"));
        Print(ft1099NEC, html);
        const QByteArray bytes = fixture::ReadBytes(html);
        QVERIFY(bytes.contains("<svg"));
        QVERIFY(bytes.contains("ALICE ADAMS"));
        // The HTML keeps name order too.
        QVERIFY(bytes.indexOf("ALICE ADAMS") < bytes.indexOf("ZED ZULU"));
        // An existing file is replaced, and nothing is left beside it.
        const QString pdf = Out(QStringLiteral("again.pdf"));
        // A stale file is put in place first, so that replacing it can be seen.
        fixture::WriteBytes(pdf, "old");
        Print(ft1099NEC, pdf);
        QVERIFY(fixture::ReadBytes(pdf).startsWith("%PDF-"));
        // Files with "again" in their name, hidden ones included, must be only the output, so no
        // side file is left.
        QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden).filter("again"),
                 QStringList{"again.pdf"});
    }

    void splitWritesOnePdfPerRecipient() {
        Open(ThreePayees());
        const QString folder = Out(QStringLiteral("split"));
        QVERIFY(QDir().mkpath(folder));
        TGeneratedFileJob job;
        // With SplitFolder set, each recipient gets a PDF of their own in that folder, and OutFile
        // is left empty.
        job.SplitFolder = folder;
        const TGeneratedFileResult result = PrintGeneratedToFiles(*FDm, job);
        QCOMPARE(result.Pages, 2);
        // File numbers come from each record's place on disk (1 and 3), padded to five digits,
        // while Files lists the files in name order.
        const QString alice = folder + QStringLiteral("/00003 Alice Adams.pdf");
        const QString zed = folder + QStringLiteral("/00001 Zed Zulu.pdf");
        QCOMPARE(result.Files, (QStringList{alice, zed}));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"00001 Zed Zulu.pdf", "00003 Alice Adams.pdf"}));
        for (const QString& file : result.Files) {
            const QByteArray bytes = fixture::ReadBytes(file);
            // Each file has one page and its own copy of the artwork.
            QCOMPARE(bytes.count("/Type/Page/"), 1);
            QCOMPARE(bytes.count("/Subtype/Form"), 1);
        }
        // The text check runs only when pdftotext exists.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            const QList<TWord> words = PnTest::Words(zed, Out(QStringLiteral("zed.html")));
            QVERIFY(Find(words, 1, QStringLiteral("ZULU")));
            QVERIFY(!Find(words, 1, QStringLiteral("ALICE")));
        }

        // Existing files are kept: nothing is written unless replacing is asked for.
        fixture::WriteBytes(zed, "mine");
        QFile::remove(alice);
        QVERIFY_THROWS_EXCEPTION(EFileError, PrintGeneratedToFiles(*FDm, job));
        QCOMPARE(fixture::ReadBytes(zed), QByteArray("mine"));
        QVERIFY(!QFile::exists(alice));
        // With Overwrite set, the existing file is replaced and the folder still holds exactly two
        // files.
        job.Overwrite = true;
        PrintGeneratedToFiles(*FDm, job);
        QVERIFY(fixture::ReadBytes(zed).startsWith("%PDF-"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void recipientFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("individual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Alice Adams" << false << "00012 Alice Adams.pdf";
        // Slash, backslash, colon, asterisk and question mark each become an underscore; spaces
        // stay.
        QTest::newRow("path characters") << "A/B \\ C: D*?" << false << "00012 A_B _ C_ D__.pdf";
        // An individual with a blank name falls back to the name parts the fixture gave the
        // person.
        QTest::newRow("blank name of an individual") << "" << true << "00012 Lee Ann.pdf";
        // A name with nothing but spaces and a dot gives the word Payee.
        QTest::newRow("nothing usable") << " . " << false << "00012 Payee.pdf";
    }
    void recipientFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, individual);
        QFETCH(QString, expected);
        TRecord payee = individual
                            ? fixture::Individual(QStringLiteral("Lee"), QStringLiteral("Ann"))
                            : fixture::Payee(name);
        // Set after the fixture, so the row's name, blank included, replaces whatever the fixture
        // put there.
        payee.setText(PayeeField::PayeeName, name);
        // The number 12 is padded to 00012.
        QCOMPARE(RecipientFile(12, payee), expected);
    }

    void refusals_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("is1096");
        QTest::addColumn<QString>("message");
        // Every row uses the same data: one payee with only a 1099-MISC box 11 amount.
        QTest::newRow("no 1099-NEC")
            << int(ft1099NEC) << false << "There are no forms available for printing.";
        QTest::newRow("no 1099-S")
            << int(ft1099S) << false << "There are no forms available for printing";
        // A box 11 amount alone is not enough for a 1099-MISC page.
        QTest::newRow("box 11 alone gives no page")
            << int(ft1099MISC) << false << "There are no forms available for printing";
        // A 1096 for a form type that has no forms gives its own message.
        QTest::newRow("1096 without forms of the type")
            << int(ft1099R) << true
            << "There are no forms of the selected type available for printing";
    }
    void refusals() {
        QFETCH(int, form);
        QFETCH(bool, is1096);
        QFETCH(QString, message);
        TRecord payee = fixture::Payee(QStringLiteral("Only Box 11"));
        payee.setMoney(PayeeField::F1099MISC11, 10);
        Open({payee});
        TGeneratedFileJob job;
        job.Form = TFormType(form);
        job.Is1096 = is1096;
        job.OutFile = Out(QStringLiteral("refused.pdf"));
        try {
            PrintGeneratedToFiles(*FDm, job);
            QFAIL("not refused");
        } catch (const EPrintException& e) {
            // Messages are compared exactly, trailing punctuation included.
            QCOMPARE(e.Message(), message);
        }
        // A refused job leaves no output file behind.
        QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden).filter("refused"),
                 QStringList());
    }

    void badOutputs() {
        Open(ThreePayees());
        TGeneratedFileJob job;
        // A .txt target is refused.
        job.OutFile = Out(QStringLiteral("nec.txt"));
        QVERIFY_THROWS_EXCEPTION(EFileError, PrintGeneratedToFiles(*FDm, job));
        // A target whose folder does not exist is refused.
        job.OutFile = Out(QStringLiteral("missing/nec.pdf"));
        QVERIFY_THROWS_EXCEPTION(EFileError, PrintGeneratedToFiles(*FDm, job));
        job.OutFile.clear();
        // A split folder that does not exist is refused.
        job.SplitFolder = Out(QStringLiteral("missing"));
        QVERIFY_THROWS_EXCEPTION(EFileError, PrintGeneratedToFiles(*FDm, job));
        job.SplitFolder = FDir.path();
        job.Is1096 = true;
        // A 1096 cannot be split into files per recipient.
        QVERIFY_THROWS_EXCEPTION(EFileError, PrintGeneratedToFiles(*FDm, job));
        // None of the refused jobs created the text file.
        QVERIFY(!QFile::exists(Out(QStringLiteral("nec.txt"))));
    }

private:
    QString Out(const QString& name) const { return FDir.filePath(name); }

    // Writes the pair and opens it for reading only; returns the payee file.
    QString Open(const QList<TRecord>& payees, const TRecord& payer = Payer()) {
        // Replaces any module from an earlier call; it is opened read-only so that printing cannot
        // change the files.
        FDm = std::make_unique<TFrmDataModule>();
        FDm->SetReadOnly(true);
        // FFiles gives each call a new file name within the shared temporary folder.
        const QString file =
            fixture::WritePair(Out(QStringLiteral("PAYER%1").arg(++FFiles)), payer, payees);
        // qFatal aborts the whole run, since no test here can go on without open data.
        if (!FDm->OpenPayerFile(file))
            qFatal("cannot open %s", qPrintable(file));
        return file;
    }

    // Writes to a single output file; as outputFormats and badOutputs show, the format follows the
    // file's extension.
    TGeneratedFileResult Print(TFormType form, const QString& out, bool mask = false) {
        TGeneratedFileJob job;
        job.Form = form;
        job.OutFile = out;
        job.MaskSSN = mask;
        return PrintGeneratedToFiles(*FDm, job);
    }

    TScriptedInteraction FUser;
    QTemporaryDir FDir;
    // Built-in report definitions, used to look up the field rectangles the tests check against.
    TReportProjectFile FProject = TReportProjectFile::BuiltIn();
    // Owned here: created by Open and released by cleanup.
    std::unique_ptr<TFrmDataModule> FDm;
    int FFiles = 0;
};

QTEST_MAIN(TstGeneratedFiles)
#include "tst_generatedfiles.moc"
