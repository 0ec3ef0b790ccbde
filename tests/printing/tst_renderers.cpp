/*
 * Checks that a recorded report comes out at its inch positions in PDF, HTML, a Qt printer and a
 * plain painter. initTestCase records three pages of a built-in form once, into a snapshot file in
 * a temporary directory. The PDF and HTML tests read that snapshot back and export it, so they
 * depend on initTestCase having run first. PDF positions are checked by running poppler's tools
 * and parsing what they print, and those tests skip when the tools are absent. The painter test
 * builds a page by hand and samples pixels of an image.
 */
#include "common/apptexts.h"
#include "printing/facerenderer.h"
#include "printing/htmlwriter.h"
#include "printing/painterrenderer.h"
#include "printing/pdfwriter.h"
#include "printing/reportprinter.h"
#include "printing/reportprojectfile.h"
#include "printing/snapshot.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;

namespace {

// One word as pdftotext -bbox reports it: its page, counted from 1, its box in points, and its
// text.
struct TWord {
    int Page;
    double XMin, YMin, XMax, YMax;
    QString Text;
};

// The words of a PDF with their boxes in points, as poppler reads them.
QList<TWord> Words(const QString& pdf, const QString& html) {
    QProcess p;
    // pdftotext writes an XHTML file with one word element per word, so the results are read back
    // from that file rather than from standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
    // A timeout or a failing exit gives an empty list, which callers catch through isEmpty or a
    // null Find.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QFile f(html);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    QList<TWord> words;
    // Starts at 0 and goes up at each page element, so words on the first page get 1.
    int page = 0;
    // The alternation matches either a page start or a whole word element. Captures 1 to 4 are the
    // box and 5 is the text exactly as written in the file, with no entity decoding.
    static const QRegularExpression re(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// Returns the first word with this exact text on this page, or null. The pointer is into the list
// and lives only as long as the list does.
const TWord* Find(const QList<TWord>& words, int page, const QString& text) {
    for (const TWord& w : words)
        if (w.Page == page && w.Text == text)
            return &w;
    return nullptr;
}

// Returns standard output only. Exit code and timeout are not checked, so a failure shows up as
// expected lines missing from the text.
QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstRenderers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Fixes the default locale so that formatting which follows it does not vary with the
        // machine running the tests.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(FDir.isValid());
        const TReportProjectFile project = TReportProjectFile::BuiltIn();
        const TReportDef report = project.Report(QStringLiteral("Form1099NEC"));
        TSnapshotWriter writer(FDir.filePath(QStringLiteral("report.ndr")));
        TReportPrinter printer;
        // The printer's output goes to the snapshot writer instead of a device, and the recording
        // lands in report.ndr for the later tests.
        printer.SetOutput(&writer);
        printer.OnPrint = [&](TReportPrinter& p) {
            // NewPage runs only before pages 2 and 3, which gives exactly three pages; the PDF
            // test checks that no page 4 exists.
            for (int i = 1; i <= 3; ++i) {
                if (i > 1)
                    p.NewPage();
                // The same artwork is recorded on every page. The PDF test expects a single Form
                // XObject and the HTML test a single symbol, so the exports must store it once.
                p.DrawArtwork(report.Name, [&](QPainter& painter, const TInchFrame& frame) {
                    for (const TFaceCopy& copy : report.Copies)
                        TFaceRenderer::PaintFace(painter, report, copy, frame.Shifted(0, copy.Top));
                });
                p.SetFont(QStringLiteral("Courier New"), 12);
                // 0.6 in and 1.0 in become 43.2 pt and 72 pt on the exported page.
                p.PrintXY(0.6, 1.0, QStringLiteral("ALPHA%1").arg(i));
                // The right edge sits at 4.4 in, which is 316.8 pt.
                p.PrintRight(QStringLiteral("42"), 4.4);
                p.SetFont(QStringLiteral("Arial"), 9);
                // The word is centred on 4.25 in, which is 306 pt.
                p.PrintCenter(QStringLiteral("CENTRED"), 4.25);
                // Non-ASCII characters, parentheses and a backslash, which must survive escaping
                // in PDF strings and in HTML.
                p.PrintXY(5.0, 10.5, QStringLiteral("Café½(x)\\"));
                // The last argument marks this as screen-only. The HTML test checks that its 0.2
                // in (14.4 pt) box is absent.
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
        const QList<TWord> words = Words(pdf, FDir.filePath(QStringLiteral("words.html")));
        QVERIFY(!words.isEmpty());
        for (int page = 1; page <= 3; ++page) {
            const TWord* alpha = Find(words, page, QStringLiteral("ALPHA%1").arg(page));
            QVERIFY(alpha);
            QVERIFY(qAbs(alpha->XMin - 0.6 * 72) < 0.01);
            // The 1-inch baseline at 72 pt must fall inside the word's box, with the box bottom
            // less than 4 pt below it.
            QVERIFY(alpha->YMin < 72.0 && alpha->YMax > 72.0 && alpha->YMax < 72.0 + 4);
            const TWord* right = Find(words, page, QStringLiteral("42"));
            QVERIFY(right);
            QVERIFY2(qAbs(right->XMax - 4.4 * 72) < 0.01, qPrintable(QString::number(right->XMax)));
            // A Courier advance is 0.6 em, so two characters at 12 pt span 14.4 pt.
            QVERIFY(qAbs(right->XMax - right->XMin - 2 * 0.6 * 12) < 0.01); // Courier widths
            const TWord* centred = Find(words, page, QStringLiteral("CENTRED"));
            QVERIFY(centred);
            QVERIFY(qAbs((centred->XMin + centred->XMax) / 2 - 4.25 * 72) < 0.01);
            QVERIFY(Find(words, page, QStringLiteral("Café½(x)\\")));
            // The face is on every page.
            QVERIFY(Find(words, page, QStringLiteral("1099-NEC")));
        }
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
        // One form object is shared by the three pages. The trailing slash in the page pattern
        // keeps /Type/Pages from matching.
        QCOMPARE(bytes.count("/Subtype/Form"), 1);
        QCOMPARE(bytes.count("/Type/Page/"), 3);
        QVERIFY(bytes.contains("/BaseFont/Courier/Encoding/WinAnsiEncoding"));
        QVERIFY(bytes.contains("/BaseFont/Helvetica/Encoding/WinAnsiEncoding"));
        // No FontFile means the fonts are referenced by their standard names: Courier New maps to
        // Courier and Arial to Helvetica.
        QVERIFY(!bytes.contains("FontFile")); // standard fonts, not embedded
        const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
        // Each pattern requires the field value to end the line, so the metadata from
        // TPdfInfo::Application must match exactly.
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
        // Letter size: 8.5 by 11 inches at 72 points per inch.
        QVERIFY(info.contains(QStringLiteral("612 x 792 pts")));
        QVERIFY(!info.contains(QLatin1String("Syntax Error")));
    }

    // The printer output measured from the sheet's corner: printed into a PDF file through
    // Qt's printer, whose page has margins of its own.
    void printerPlacesTextFromTheSheetCorner() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler's pdftotext is not installed");
        TReportPrinter printer;
        // Setting an output file name sends this print job into a PDF file.
        printer.Settings.OutputFileName = FDir.filePath(QStringLiteral("printed.pdf"));
        printer.OnPrint = [](TReportPrinter& p) {
            p.SetFont(QStringLiteral("Courier New"), 12);
            p.PrintXY(0.6, 1.0, QStringLiteral("ALPHA"));
            p.PrintRight(QStringLiteral("42"), 4.4);
            // Passing true marks the painting as screen-only, so GUIDE must be missing from the
            // printed page.
            p.PaintWith(
                [](QPainter& painter, const TInchFrame& frame) {
                    painter.drawText(frame.Map(QPointF(3, 3)), QStringLiteral("GUIDE"));
                },
                true);
            p.NewPage();
            p.PrintXY(1.0, 10.5, QStringLiteral("BETA"));
        };
        printer.Execute();
        const QList<TWord> words =
            Words(printer.Settings.OutputFileName, FDir.filePath(QStringLiteral("printed.html")));
        const TWord* alpha = Find(words, 1, QStringLiteral("ALPHA"));
        QVERIFY(alpha);
        // The tolerance is 0.3 pt here because the printer must offset the margins of Qt's printer
        // page.
        QVERIFY2(qAbs(alpha->XMin - 43.2) < 0.3, qPrintable(QString::number(alpha->XMin)));
        QVERIFY(alpha->YMin < 72.0 && alpha->YMax > 72.0 && alpha->YMax < 76.0);
        const TWord* right = Find(words, 1, QStringLiteral("42"));
        QVERIFY(right);
        QVERIFY2(qAbs(right->XMax - 4.4 * 72) < 0.3, qPrintable(QString::number(right->XMax)));
        QVERIFY(Find(words, 2, QStringLiteral("BETA")));
        QVERIFY(!Find(words, 1, QStringLiteral("GUIDE")));
    }

    void htmlShowsEachPageAtItsTrueSize() {
        TSnapshotReader snapshot(FDir.filePath(QStringLiteral("report.ndr")));
        const QString html = FDir.filePath(QStringLiteral("report.html"));
        THtmlWriter::Export(snapshot, html);
        QFile f(html);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The artwork is defined once as symbol art1 and placed at the origin on each of the three
        // pages.
        QCOMPARE(text.count(QStringLiteral("<symbol id=\"art1\"")), 1);
        QCOMPARE(text.count(QStringLiteral("<use href=\"#art1\" x=\"0\" y=\"0\"/>")), 3);
        // Each page is sized in inches with a viewBox in points, so one user unit is one point.
        QCOMPARE(
            text.count(QStringLiteral("width=\"8.5in\" height=\"11in\" viewBox=\"0 0 612 792\"")),
            3);
        // y is the 72 pt baseline, not the top of the box.
        QVERIFY(text.contains(QStringLiteral("<text x=\"43.2\" y=\"72\" font-family=\"Courier,")));
        QVERIFY(text.contains(QStringLiteral(">Café½(x)\\</text>")));
        QVERIFY(!text.contains(QStringLiteral("x=\"14.4\" y=\"14.4\" width=\"72\""))); // guide
        // Pages use plain href with no xlink namespace.
        QVERIFY(!text.contains(QLatin1String("http://") + QLatin1String("www.w3.org/1999/xlink")));
        // No src attributes, so the HTML loads no external resources.
        QVERIFY(!text.contains(QLatin1String("src=")));
    }

    // The preview row draws screen-only ops; the printer row must leave them out.
    void painterDrawsInchesOnTheDevice_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<bool>("screen");
        QTest::newRow("preview at 100 dpi") << 100.0 << true;
        QTest::newRow("printer at 300 dpi") << 300.0 << false;
    }
    void painterDrawsInchesOnTheDevice() {
        QFETCH(double, dpi);
        QFETCH(bool, screen);
        TRecordedPage page;
        page.Size = QSizeF(2, 2);
        TDrawOp block;
        block.Kind = TOpKind::Rect;
        block.Pen = 0;
        block.Fill = 0xff000000;
        // X2 and Y2 act as width and height. The checks below find ink at 1.25 inside 1.0 to 1.5
        // but none at 1.55, and at y 0.6 inside 0.5 to 0.75 but none at 0.8.
        block.X = 1.0;
        block.Y = 0.5;
        block.X2 = 0.5;
        block.Y2 = 0.25;
        page.List.Ops.push_back(block);
        // A copy of the block at (0.1, 1.5) that should appear only on screen.
        TDrawOp guide = block;
        guide.X = 0.1;
        guide.Y = 1.5;
        guide.ScreenOnly = true;
        page.List.Ops.push_back(guide);
        QImage image(int(2 * dpi), int(2 * dpi), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // The frame has its origin at the image corner and dpi pixels per inch.
            TPainterRenderer::PaintPage(painter, page, {}, TInchFrame{QPointF(0, 0), dpi}, screen);
        }
        auto ink = [&](double x, double y) {
            // Converts inches to pixels and counts a pixel as inked when its gray value is below
            // 128.
            return qGray(image.pixel(int(x * dpi), int(y * dpi))) < 128;
        };
        QVERIFY(ink(1.25, 0.6));
        QVERIFY(!ink(0.95, 0.6));
        QVERIFY(!ink(1.55, 0.6));
        QVERIFY(!ink(1.25, 0.8));
        // The guide area is inked exactly when rendering for the screen.
        QCOMPARE(ink(0.3, 1.6), screen);
    }

private:
    // Shared by all tests and holds report.ndr between them; it is removed when the test object is
    // destroyed.
    QTemporaryDir FDir;
};

QTEST_MAIN(TstRenderers)
#include "tst_renderers.moc"
