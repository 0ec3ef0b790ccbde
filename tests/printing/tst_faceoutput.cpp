/*
 * Checks how the report engine handles form artwork from start to finish. initTestCase records
 * three pages of the built-in 1099-NEC face, plus sample text, into a snapshot file in a temporary
 * folder, and each later test reads that same snapshot back. The PDF tests export it and check
 * word positions through pdftotext and document metadata through pdfinfo. The HTML test checks the
 * SVG markup, and the last test records into memory to count how often the artwork callback runs.
 * Positions are compared in points, 72 to the inch.
 */
#include "memoryrun.h"
#include "pdfwords.h"
#include "printing/facerenderer.h"
#include "printing/reportprojectfile.h"
#include "report/htmlwriter.h"
#include "report/pdfwriter.h"
#include "report/reportprinter.h"
#include "report/snapshot.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;
using PnTest::Find;
using PnTest::TWord;
using PnTest::Words;

namespace {

// Runs a program to completion, waiting at most 60 seconds, and returns only its standard output,
// so callers see a failure only as missing text.
QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Form faces through the report engine: recorded once per run, carried once by the PDF and the
// HTML output, with the values at their recorded positions.
class TstFaceOutput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Fixes the default locale so any locale-dependent formatting in the recording is the same
        // on every machine.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(FDir.isValid());
        const TReportProjectFile project = TReportProjectFile::BuiltIn();
        const TReportDef report = project.Report(QStringLiteral("Form1099NEC"));
        // Every later test opens this file, so it must be written here; QTest runs initTestCase
        // before any other test slot.
        TSnapshotWriter writer(FDir.filePath(QStringLiteral("report.ndr")));
        TReportPrinter printer;
        printer.SetOutput(&writer);
        // The lambda captures report and writer-related locals by reference, so it is only valid
        // while initTestCase is still running.
        printer.OnPrint = [&](TReportPrinter& p) {
            // Three pages, each starting with the artwork and then the same text, so the PDF test
            // can look for ALPHA1 to ALPHA3 on their own pages.
            for (int i = 1; i <= 3; ++i) {
                if (i > 1)
                    p.NewPage();
                // Each copy of the face is painted inside the artwork frame, shifted down by that
                // copy's Top in inches.
                p.DrawArtwork(report.Name, [&](QPainter& painter, const TInchFrame& frame) {
                    for (const TFaceCopy& copy : report.Copies)
                        TFaceRenderer::PaintFace(painter, report, copy, frame.Shifted(0, copy.Top));
                });
                p.SetFont(QStringLiteral("Courier New"), 12);
                // 0.6 in across and 1 in down, which is 43.2 and 72 points: the values the PDF and
                // HTML tests expect.
                p.PrintXY(0.6, 1.0, QStringLiteral("ALPHA%1").arg(i));
                // Right edge at 4.4 in, which is 316.8 pt in the PDF.
                p.PrintRight(QStringLiteral("42"), 4.4);
                p.SetFont(QStringLiteral("Arial"), 9);
                // Centred on 4.25 in, the middle of an 8.5 in page, which is 306 pt.
                p.PrintCenter(QStringLiteral("CENTRED"), 4.25);
                // Carries an accented letter and a fraction sign, plus parentheses and a
                // backslash, which PDF string syntax treats specially, so the tests can show they
                // come through unchanged.
                p.PrintXY(5.0, 10.5, QStringLiteral("Café½(x)\\"));
                p.Rectangle(0.2, 0.2, 1, 1, 0, 0, true); // preview guide only
            }
        };
        printer.Execute();
    }

    void pdfTextLandsAtTheRecordedPositions() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler's pdftotext is not installed");
        TSnapshotReader snapshot(FDir.filePath(QStringLiteral("report.ndr")));
        const QString pdf = FDir.filePath(QStringLiteral("report.pdf"));
        TPdfWriter::Export(snapshot, pdf, TPdfInfo::Application());
        // Word boxes from the exported PDF, each with its page number and its bounds in points.
        const QList<TWord> words = Words(pdf, FDir.filePath(QStringLiteral("words.html")));
        QVERIFY(!words.isEmpty());
        for (int page = 1; page <= 3; ++page) {
            const TWord* alpha = Find(words, page, QStringLiteral("ALPHA%1").arg(page));
            QVERIFY(alpha);
            QVERIFY(qAbs(alpha->XMin - 0.6 * 72) < 0.01);
            // The word's box must straddle the 1 in line at 72 pt and end less than 4 pt below it.
            QVERIFY(alpha->YMin < 72.0 && alpha->YMax > 72.0 && alpha->YMax < 72.0 + 4);
            const TWord* right = Find(words, page, QStringLiteral("42"));
            QVERIFY(right);
            QVERIFY2(qAbs(right->XMax - 4.4 * 72) < 0.01, qPrintable(QString::number(right->XMax)));
            // Two Courier characters at 12 pt, each 0.6 em wide, span 2 × 0.6 × 12 = 14.4 pt.
            QVERIFY(qAbs(right->XMax - right->XMin - 2 * 0.6 * 12) < 0.01); // Courier widths
            const TWord* centred = Find(words, page, QStringLiteral("CENTRED"));
            QVERIFY(centred);
            QVERIFY(qAbs((centred->XMin + centred->XMax) / 2 - 4.25 * 72) < 0.01);
            QVERIFY(Find(words, page, QStringLiteral("Café½(x)\\")));
            // The face is on every page.
            QVERIFY(Find(words, page, QStringLiteral("1099-NEC")));
        }
        // Only three pages were recorded, so a fourth must be absent.
        QVERIFY(!Find(words, 4, QStringLiteral("ALPHA4")));
    }

    void pdfCarriesTheFaceOnceAndTheDocumentInformation() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler's pdfinfo is not installed");
        TSnapshotReader snapshot(FDir.filePath(QStringLiteral("report.ndr")));
        const QString pdf = FDir.filePath(QStringLiteral("info.pdf"));
        TPdfWriter::Export(snapshot, pdf, TPdfInfo::Application());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // A single Form XObject means the artwork is stored once and reused by all three pages;
        // the trailing slash in the page key keeps the /Type/Pages node out of the count.
        QCOMPARE(bytes.count("/Subtype/Form"), 1);
        QCOMPARE(bytes.count("/Type/Page/"), 3);
        // Courier New and Arial come out as the standard Courier and Helvetica fonts with WinAnsi
        // encoding.
        QVERIFY(bytes.contains("/BaseFont/Courier/Encoding/WinAnsiEncoding"));
        QVERIFY(bytes.contains("/BaseFont/Helvetica/Encoding/WinAnsiEncoding"));
        QVERIFY(!bytes.contains("FontFile")); // standard fonts, not embedded
        const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
        // Each Info entry is matched as a whole line of pdfinfo's output, and the full output is
        // shown if the title check fails.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +Pelliton 1099 2021\n"))),
                 qPrintable(info));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Author: +Marlowe Quay, Inc.\n"))));
        QVERIFY(
            info.contains(QRegularExpression(QStringLiteral("Creator: +Marlowe Quay, Inc.\n"))));
        QVERIFY(
            info.contains(QRegularExpression(QStringLiteral("Producer: +Marlowe Quay, Inc.\n"))));
        QVERIFY(info.contains(QRegularExpression(
            QStringLiteral("Subject: +Pelliton 1099 2021 Adobe Portable Document\n"))));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages: +3\n"))));
        // Letter size: 8.5 by 11 in at 72 pt per inch.
        QVERIFY(info.contains(QStringLiteral("612 x 792 pts")));
        QVERIFY(!info.contains(QLatin1String("Syntax Error")));
    }

    void htmlShowsEachPageAtItsTrueSize() {
        TSnapshotReader snapshot(FDir.filePath(QStringLiteral("report.ndr")));
        const QString html = FDir.filePath(QStringLiteral("report.html"));
        THtmlWriter::Export(snapshot, html);
        QFile f(html);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The artwork is one SVG symbol, referenced at the origin by each of the three pages.
        QCOMPARE(text.count(QStringLiteral("<symbol id=\"art1\"")), 1);
        QCOMPARE(text.count(QStringLiteral("<use href=\"#art1\" x=\"0\" y=\"0\"/>")), 3);
        // Each page is sized in inches with a viewBox in points, so one SVG unit is one point.
        QCOMPARE(
            text.count(QStringLiteral("width=\"8.5in\" height=\"11in\" viewBox=\"0 0 612 792\"")),
            3);
        // The ALPHA text sits at 43.2, 72 pt, which is 0.6 in, 1 in, set in Courier.
        QVERIFY(text.contains(QStringLiteral("<text x=\"43.2\" y=\"72\" font-family=\"Courier,")));
        QVERIFY(text.contains(QStringLiteral(">Café½(x)\\</text>")));
        // The guide rectangle at 0.2 in (14.4 pt) and 1 in (72 pt) wide must not appear in the
        // HTML.
        QVERIFY(!text.contains(QStringLiteral("x=\"14.4\" y=\"14.4\" width=\"72\""))); // guide
        // No xlink namespace is used; the use elements rely on a plain href.
        QVERIFY(!text.contains(QLatin1String("http://") + QLatin1String("www.w3.org/1999/xlink")));
        // No src attributes, so the page refers to no outside file.
        QVERIFY(!text.contains(QLatin1String("src=")));
    }

    // Records four pages into memory instead of a file, so the test can count artwork callbacks
    // and inspect the recorded operations.
    void artworkIsRecordedOncePerRun() {
        int painted = 0;
        const TReportProjectFile project = TReportProjectFile::BuiltIn();
        const TReportDef& report = project.Report(QStringLiteral("Form1099NEC"));
        const TMemorySink sink = PnTest::RunIntoMemory([&](TReportPrinter& p) {
            for (int i = 0; i < 4; ++i) {
                if (i)
                    p.NewPage();
                p.DrawArtwork(report.Name, [&](QPainter& painter, const TInchFrame& frame) {
                    ++painted;
                    for (const TFaceCopy& copy : report.Copies)
                        TFaceRenderer::PaintFace(painter, report, copy, frame.Shifted(0, copy.Top));
                });
                p.PrintXY(1, 1, QStringLiteral("value"));
            }
        });
        // The painter callback runs once, although DrawArtwork is called on all four pages.
        QCOMPARE(painted, 1);
        QCOMPARE(int(sink.Artworks.size()), 1);
        QCOMPARE(int(sink.Pages.size()), 4);
        for (const auto& page : sink.Pages) {
            // Each page opens with an artwork operation pointing at the Id of that single artwork.
            QCOMPARE(page.List.Ops.front().Kind, TOpKind::Artwork);
            QCOMPARE(page.List.Ops.front().Artwork, sink.Artworks[0].Id);
        }
        // The face came through QPainter as rules, boxes and captions in inches.
        const TArtwork& face = sink.Artworks[0];
        int texts = 0, strokes = 0;
        bool formNumber = false;
        for (const TDrawOp& op : face.List.Ops) {
            if (op.Kind == TOpKind::Text) {
                ++texts;
                formNumber |= op.Text.contains(QLatin1String("1099-NEC"));
                // Text positions are recorded in inches on a letter page, not in device pixels.
                QVERIFY(op.X >= 0 && op.X <= 8.5 && op.Y >= 0 && op.Y <= 11.0);
            } else {
                ++strokes;
            }
        }
        QVERIFY(formNumber);
        // Loose lower bounds on the face's content, enough to show that it was really drawn.
        QVERIFY(texts > 30);
        QVERIFY(strokes > 20);
    }

private:
    // Shared by every test: it holds report.ndr from initTestCase and is deleted along with the
    // test object.
    QTemporaryDir FDir;
};

QTEST_MAIN(TstFaceOutput)
#include "tst_faceoutput.moc"
