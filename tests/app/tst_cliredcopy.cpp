// pn1099-cli print --copy redcopy, run as a program with HOME in a temporary folder: the PDF's
// pages and positions (read back by poppler), the stored offsets, and the refusals.
#include "clirunner.h"
#include "common/settingsstore.h"
#include "payerfixture.h"
#include "pdfwords.h"
#include "printing/printsetup.h"
#include "storage/password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace fixture;
using namespace pn;

namespace {

double BaselineInches(const PnTest::TWord& w) {
    return PnTest::Baseline(w, PnTest::kCourierMetrics) / 72.0;
}

} // namespace

class TstCliRedCopy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(FHome.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("PN1099"));
        QCoreApplication::setApplicationName(QStringLiteral("2021"));
        qputenv("XDG_CONFIG_HOME",
                QDir(FHome.path()).filePath(QStringLiteral(".config")).toLocal8Bit());
    }
    void init() {
        QDir(FHome.path()).removeRecursively();
        QDir().mkpath(FHome.path());
    }

    // Five 1099-NEC forms: three on the first sheet and two on the second, each where its slot
    // puts it; the payer file is only read.
    void printsFiveNecFormsOnTwoSheets() {
        const QString file = WriteNecFile(5);
        const QByteArray payerBefore = ReadBytes(FHome.filePath(QStringLiteral("ACME.PR21")));
        const QByteArray payeesBefore = ReadBytes(file);
        const TResult r = Print({file, "--form", "1099-NEC", "--copy", "redcopy", "--out", Pdf()});
        QCOMPARE(r.Code, 0);
        QCOMPARE(QString::fromUtf8(r.Out).trimmed(),
                 QStringLiteral("Wrote 2 pages to %1").arg(Pdf()));
        QCOMPARE(ReadBytes(FHome.filePath(QStringLiteral("ACME.PR21"))), payerBefore);
        QCOMPARE(ReadBytes(file), payeesBefore);

        const QList<PnTest::TWord> words = Words();
        QList<double> payers[2];
        for (const PnTest::TWord& w : words)
            if (w.Text == QLatin1String("ACME"))
                payers[w.Page - 1] << BaselineInches(w);
        QCOMPARE(payers[0].size(), 3);
        QCOMPARE(payers[1].size(), 2);
        const double sheet1[] = {1.0, 4.7, 8.35};
        for (int i = 0; i < 3; ++i)
            QVERIFY(std::abs(payers[0][i] - sheet1[i]) < 0.001);
        for (int i = 0; i < 2; ++i)
            QVERIFY(std::abs(payers[1][i] - sheet1[i]) < 0.001);
        // Nothing else: every word is one of the forms' values.
        QCOMPARE(words.size(), 5 * 8);
    }

    // The offsets are the stored ones of the form unless the command line gives its own.
    void offsets_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<double>("x"); // box 1 of the first form
        QTest::addColumn<double>("y");
        QTest::newRow("stored") << QStringList() << 3.95 << 1.93;
        QTest::newRow("vertical given") << QStringList{"--vertical-offset", "-.25"} << 3.95 << 1.58;
        QTest::newRow("both given")
            << QStringList{"--vertical-offset", "0", "--horizontal-offset", "0.2"} << 4.2 << 1.83;
    }
    void offsets() {
        QFETCH(QStringList, extra);
        QFETCH(double, x);
        QFETCH(double, y);
        {
            TSettingsStore store;
            TAlignmentOffsets offsets;
            offsets[TOffsetForm::F1099NEC] = {0.1, -0.05};
            offsets[TOffsetForm::F1099MISC] = {0.5, 0.5};
            offsets.Write(store);
        }
        const QString file = WriteNecFile(1);
        const TResult r = Print(
            QStringList{file, "--form", "1099-nec", "--copy", "redcopy", "--out", Pdf()} + extra);
        QCOMPARE(r.Code, 0);
        const QList<PnTest::TWord> words = Words();
        const PnTest::TWord* box1 = PnTest::Find(words, 1, QStringLiteral("100.00"));
        QVERIFY(box1);
        QVERIFY(std::abs(box1->XMin / 72.0 - x) < 0.001);
        QVERIFY(std::abs(BaselineInches(*box1) - y) < 0.001);
    }

    // The 1096 of a form type: its total number of forms ends at 4.4 in, the mark in its box.
    void prints1096() {
        const QString file = WriteNecFile(5);
        const TResult r = Print(
            {file, "--form", "1096", "--type", "1099-NEC", "--copy", "redcopy", "--out", Pdf()});
        QCOMPARE(r.Code, 0);
        const QList<PnTest::TWord> words = Words();
        const PnTest::TWord* forms = PnTest::Find(words, 1, QStringLiteral("5"));
        QVERIFY(forms);
        QVERIFY(std::abs(forms->XMax / 72.0 - 4.4) < 0.001);
        QVERIFY(std::abs(BaselineInches(*forms) - 3.5) < 0.001);
        const PnTest::TWord* mark = PnTest::Find(words, 1, QStringLiteral("X"));
        QVERIFY(mark);
        QVERIFY(std::abs(mark->XMin / 72.0 - 1.5) < 0.001);
        QVERIFY(std::abs(BaselineInches(*mark) - 4.95) < 0.001);
        QVERIFY(PnTest::Find(words, 1, QStringLiteral("500.00"))); // 5 x 100.00 reported
    }

    // Refusals and failures leave an output file of the same name as it was.
    void refusals_data() {
        QTest::addColumn<QString>("kind"); // which payer file
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message"); // in standard error
        const QStringList nec = {"--form", "1099-NEC", "--copy", "redcopy", "--out", "OUT"};
        QTest::newRow("no 1099-NEC forms")
            << "empty" << nec << 1 << "There are no forms available for printing.";
        QTest::newRow("no 1099-R forms, full stop added")
            << "empty" << QStringList{"--form", "1099-R", "--copy", "redcopy", "--out", "OUT"} << 1
            << "There are no forms available for printing.";
        QTest::newRow("1096 without forms of the type")
            << "empty"
            << QStringList{"--form", "1096", "--type", "1098", "--copy", "redcopy", "--out", "OUT"}
            << 1 << "There are no forms of the selected type available for printing.";
        QTest::newRow("missing file") << "missing" << nec << 2 << "File not found";
        QTest::newRow("wrong password")
            << "protected" << (nec + QStringList{"--password", "x"}) << 3 << "Incorrect Password";
        QTest::newRow("offset above 1") << "nec" << (nec + QStringList{"--vertical-offset", "1.5"})
                                        << 2 << "--vertical-offset takes inches from -1 to 1";
        QTest::newRow("unknown output type")
            << "nec" << QStringList{"--form", "1099-NEC", "--copy", "redcopy", "--out", "x.txt"}
            << 1 << "is not a .pdf, .html or .ndr file";
        QTest::newRow("output folder missing")
            << "nec" << QStringList{"--form", "1099-NEC", "--copy", "redcopy", "--out", "NODIR"}
            << 1 << "does not exist";
    }
    void refusals() {
        QFETCH(QString, kind);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        QString file = FHome.filePath(QStringLiteral("ACME.PE21"));
        if (kind == QLatin1String("nec")) {
            file = WriteNecFile(1);
        } else if (kind == QLatin1String("empty")) {
            file = WritePair(FHome.filePath(QStringLiteral("ACME")), Payer(), {});
        } else if (kind == QLatin1String("protected")) {
            TRecord payer = Payer();
            payer.setText(PayerField::Password, ScramblePassword(QStringLiteral("Secret9")));
            TRecord a = Payee(QStringLiteral("A"));
            a.setMoney(PayeeField::F1099NEC1, 1);
            file = WritePair(FHome.filePath(QStringLiteral("ACME")), payer, {a});
        }
        WriteBytes(Pdf(), "an earlier print");
        args.replaceInStrings(QStringLiteral("NODIR"), FHome.filePath(QStringLiteral("no/x.pdf")));
        args.replaceInStrings(QStringLiteral("OUT"), Pdf());
        const TResult r = Print(QStringList{file} + args);
        QCOMPARE(r.Code, code);
        QVERIFY2(QString::fromUtf8(r.Err).contains(message), r.Err.constData());
        QCOMPARE(ReadBytes(Pdf()), QByteArray("an earlier print"));
        QCOMPARE(QDir(FHome.path()).entryList(QDir::Files | QDir::Hidden).filter(".out"),
                 QStringList());
    }

    // The snapshot and HTML outputs carry the same pages.
    void otherFormats_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("HTML") << "out.html";
        QTest::newRow("snapshot") << "out.ndr";
    }
    void otherFormats() {
        QFETCH(QString, name);
        const QString out = FHome.filePath(name);
        const TResult r =
            Print({WriteNecFile(4), "--form", "1099-NEC", "--copy", "redcopy", "--out", out});
        QCOMPARE(r.Code, 0);
        QCOMPARE(QString::fromUtf8(r.Out).trimmed(),
                 QStringLiteral("Wrote 2 pages to %1").arg(out));
        QVERIFY(QFileInfo(out).size() > 0);
    }

private:
    using TResult = PnTest::TCliResult;

    TResult Print(const QStringList& args) {
        return PnTest::RunCli(QStringLiteral(PN1099_CLI), FHome.path(),
                              QStringList{QStringLiteral("print")} + args);
    }

    QString Pdf() const { return FHome.filePath(QStringLiteral("out.pdf")); }

    QList<PnTest::TWord> Words() const {
        return PnTest::Words(Pdf(), FHome.filePath(QStringLiteral("out.html")));
    }

    static TRecord Payer() {
        TRecord payer(PayerLayout());
        payer.setText(PayerField::PayerName, QStringLiteral("Acme"));
        payer.setText(PayerField::EmpIDNum, QStringLiteral("12-3456789"));
        return payer;
    }

    // count payees with 100.00 in 1099-NEC box 1; each form prints eight words: payer name,
    // payer TIN, address line, city line, recipient TIN, box 1, recipient name, and nothing else
    // (their other fields are empty).
    QString WriteNecFile(int count) {
        QList<TRecord> payees;
        for (int i = count; i >= 1; --i) {
            TRecord p = Payee(QStringLiteral("Payee%1").arg(i));
            p.setText(PayeeField::SSN_IDNum, QStringLiteral("123-45-678%1").arg(i));
            p.setMoney(PayeeField::F1099NEC1, 100.0);
            payees << p;
        }
        TRecord payer = Payer();
        payer.setText(PayerField::Address1, QStringLiteral("1-Main"));
        payer.setText(PayerField::CityStZip, QStringLiteral("Dayton"));
        payer.setText(PayerField::StateName1, QStringLiteral("OH"));
        return WritePair(FHome.filePath(QStringLiteral("ACME")), payer, payees);
    }

    QTemporaryDir FHome;
};

QTEST_GUILESS_MAIN(TstCliRedCopy)
#include "tst_cliredcopy.moc"
