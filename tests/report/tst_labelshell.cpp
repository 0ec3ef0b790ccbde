/*
 * Tests the label shell by running it into an in-memory sink and inspecting the recorded pages.
 * RunLabels installs a print callback that stamps each label's running number at the label's (0,
 * 0), and an after callback that stops the run after count labels. The tests check four things:
 * how labels fill sheets row by row, that drawing coordinates are relative to each label, that
 * rounded outlines reach the preview but not paper, and that DrawExtents turns the outlines off.
 */
#include "memoryrun.h"
#include "report/labelshell.h"
#include "report/painterrenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace pn;

namespace {

// Runs count labels, each printing its number at the label's (0, 0) and a Println line.
TMemorySink RunLabels(TLabelShell& shell, int count) {
    // Both callbacks capture this counter by reference: the print callback increments it, and the
    // after callback compares it with count, so the run ends once count labels have been printed.
    int printed = 0;
    shell.OnLabelPrint = [&](TLabelShell&, TReportPrinter& page) {
        page.PrintXY(0, 0, QString::number(++printed));
        page.Println(QStringLiteral("line"));
    };
    shell.OnLabelAfter = [&](TLabelShell&, TReportPrinter&) { return printed < count; };
    return PnTest::RunIntoMemory([&](TReportPrinter& page) { shell.Execute(page); });
}

// Matches the whole text exactly, so looking up "1" never returns the op for "10"; returns nullptr
// when no text op matches.
const TDrawOp* FindText(const TRecordedPage& page, const QString& text) {
    for (const TDrawOp& op : page.List.Ops)
        if (op.Kind == TOpKind::Text && op.Text == text)
            return &op;
    return nullptr;
}

// Starts from opposite extremes so that the first point sets every side; an op with no points
// would yield an inverted rectangle.
QRectF Bounds(const TDrawOp& op) {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const QPointF& p : op.Points) {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

class TstLabelShell : public QObject {
    Q_OBJECT
private slots:
    // Fixes the default locale so that results do not depend on the machine the test runs on.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // The default sheet holds 30 labels in 3 columns and 10 rows, so exactly 30 labels must not
    // open an empty second sheet, and 31 puts one label on sheet two.
    void fillsSheetsRowByRow_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("one label") << 1 << 1;
        QTest::newRow("one row and one") << 4 << 1;
        QTest::newRow("a full sheet, no empty second") << 30 << 1;
        QTest::newRow("31: one label on the second sheet") << 31 << 2;
        QTest::newRow("61: three sheets") << 61 << 3;
    }
    void fillsSheetsRowByRow() {
        QFETCH(int, count);
        QFETCH(int, pages);
        TLabelShell shell; // Avery 5160 unless told otherwise
        QCOMPARE(shell.LabelBrand(), TLabelBrand::lbAV5160);
        const TMemorySink sink = RunLabels(shell, count);
        QCOMPARE(int(sink.Pages.size()), pages);
        for (int n = 1; n <= count; ++n) {
            // Position on the sheet, worked for n = 14: onSheet 13, so row 5 and column 2, which
            // gives X 0.188 + 2.75 = 2.938 and Y 0.5 + 4 = 4.5; for n = 31, onSheet is 0 on the
            // second page.
            const int onSheet = (n - 1) % 30;
            const int row = onSheet / 3 + 1, column = onSheet % 3 + 1;
            const auto& page = sink.Pages[std::size_t((n - 1) / 30)];
            const TDrawOp* number = FindText(page, QString::number(n));
            QVERIFY2(number, qPrintable(QString::number(n)));
            QCOMPARE(number->X, 0.188 + (column - 1) * 2.75);
            QCOMPARE(number->Y, 0.5 + (row - 1) * 1.0);
        }
        const auto& last = sink.Pages.back();
        int labelsOnLast = 0;
        for (const TDrawOp& op : last.List.Ops)
            labelsOnLast += op.Kind == TOpKind::Text && op.Text != QLatin1String("line");
        // For example, 61 labels leave (60 % 30) + 1 = 1 label on the third sheet, and 30 labels
        // leave 30 on the only sheet.
        QCOMPARE(labelsOnLast, (count - 1) % 30 + 1);
    }

    // Inside the print callback the cursor starts at the label's inner margin of 0.13 in, and all
    // drawing is shifted by the label's corner on the sheet.
    void labelPositionsAreTheLabelsOwn() {
        TLabelShell shell;
        int label = 0;
        double lineHeight = 0;
        shell.OnReportBefore = [](TLabelShell&, TReportPrinter& page) {
            page.SetFont(QStringLiteral("Arial"), 9);
        };
        shell.OnLabelPrint = [&](TLabelShell& s, TReportPrinter& page) {
            ++label;
            QCOMPARE(page.GetXPos(), 0.13);
            QCOMPARE(page.GetYPos(), 0.13);
            QCOMPARE(s.LabelLeft(), 0.188 + (s.Column() - 1) * 2.75);
            lineHeight = page.LineHeight();
            page.SetYPos(0.25);
            page.Println(QStringLiteral("a"));
            page.Println(QStringLiteral("b"));
            page.Line(0, 0.5, 1, 0.5);
        };
        shell.OnLabelAfter = [&](TLabelShell&, TReportPrinter&) { return label < 5; };
        double originAfter = -1;
        const TMemorySink sink = PnTest::RunIntoMemory([&](TReportPrinter& page) {
            shell.Execute(page);
            // Sums the origin and left margin after Execute; the check below requires all three to
            // be zero, so the shell must undo its per-label offsets.
            originAfter = page.OriginX() + page.OriginY() + page.LeftMargin();
        });
        QCOMPARE(originAfter, 0.0);
        // Label 5: row 2, column 2.
        const double left = 0.188 + 2.75, top = 1.5;
        const TDrawOp* a = nullptr;
        const TDrawOp* b = nullptr;
        const TDrawOp* line = nullptr;
        for (const TDrawOp& op : sink.Pages[0].List.Ops) {
            // Keeps only ops at or right of label 5's left edge and below its top; labels 2 and 3
            // also lie that far right but draw above y 1.5.
            if (op.Kind == TOpKind::Text && op.X > left - 0.01 && op.Y > top)
                (op.Text == QLatin1String("a") ? a : b) = &op;
            if (op.Kind == TOpKind::Line && op.X > left - 0.01 && op.Y > top)
                line = &op;
        }
        QVERIFY(a && b && line);
        QCOMPARE(a->X, left + 0.13); // lines begin at the label's inner margin
        QCOMPARE(b->X, left + 0.13);
        QCOMPARE(a->Y, top + 0.25);
        // The second Println lands one LineHeight lower, using the height read under the 9 pt font
        // that OnReportBefore set.
        QCOMPARE(b->Y, top + 0.25 + lineHeight);
        // Lines are offset by the label's corner only, not by the 0.13 inner margin where printed
        // text begins.
        QCOMPARE(line->X, left);
        QCOMPARE(line->Y2, top + 0.5);
    }

    // Outlines are rounded rectangles around each label, recorded for the preview only.
    void outlinesForThePreviewOnly() {
        // Ops marked ScreenOnly are the outlines; every other op must be a printed number or
        // "line" text.
        TLabelShell shell;
        const TMemorySink sink = RunLabels(shell, 4);
        std::vector<const TDrawOp*> outlines;
        for (const TDrawOp& op : sink.Pages[0].List.Ops) {
            if (op.ScreenOnly)
                outlines.push_back(&op);
            else
                QCOMPARE(op.Kind, TOpKind::Text);
        }
        QCOMPARE(int(outlines.size()), 4);
        for (int n = 0; n < 4; ++n) {
            const TDrawOp& op = *outlines[std::size_t(n)];
            QCOMPARE(op.Kind, TOpKind::Polygon);
            QVERIFY(op.Closed);
            QCOMPARE(qAlpha(op.Fill), 0);
            // Each outline is 2.625 in wide on a 2.75 in column pitch; for n = 3 the expected
            // rectangle is (0.188, 1.5, 2.625, 1.0), the first label of row 2.
            const QRectF expected(0.188 + (n % 3) * 2.75, 0.5 + (n / 3) * 1.0, 2.625, 1.0);
            const QRectF bounds = Bounds(op);
            // The rounded corners come out as a point list, so the bounds are compared with a
            // tolerance of 0.001 in.
            QVERIFY2(std::abs(bounds.left() - expected.left()) < 1e-3 &&
                         std::abs(bounds.top() - expected.top()) < 1e-3 &&
                         std::abs(bounds.right() - expected.right()) < 1e-3 &&
                         std::abs(bounds.bottom() - expected.bottom()) < 1e-3,
                     qPrintable(QStringLiteral("label %1").arg(n + 1)));
            // Rounded by 0.2: no point near the sharp corner, the straight edge begins 0.2 in.
            for (const QPointF& p : op.Points)
                QVERIFY(QLineF(p, expected.topLeft()).length() > 0.05);
            // A point on the top edge exactly 0.2 in right of the corner marks where the straight
            // edge begins after the rounded corner.
            bool edgeStart = false;
            for (const QPointF& p : op.Points)
                edgeStart |= std::abs(p.y() - expected.top()) < 1e-3 &&
                             std::abs(p.x() - (expected.left() + 0.2)) < 1e-3;
            QVERIFY(edgeStart);
        }

        // Paper never gets them; the preview does.
        const QRectF first(0.188, 0.5, 2.625, 1.0);
        // At 100 pixels per inch and origin (0, 0), the 850 by 1100 image covers an 8.5 by 11 inch
        // page.
        const TInchFrame frame{QPointF(0, 0), 100};
        for (bool screen : {false, true}) {
            QImage image(850, 1100, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            TPainterRenderer::PaintPage(painter, sink.Pages[0], {}, frame, screen);
            painter.end();
            // Midway along the first label's bottom edge.
            const QPoint edge = frame.Map(QPointF(first.center().x(), first.bottom())).toPoint();
            int darkest = 255;
            // Three rows around the edge are sampled, so antialiasing or rounding of the edge
            // position cannot hide the stroke.
            for (int dy = -1; dy <= 1; ++dy)
                darkest = std::min(darkest, qGray(image.pixel(edge + QPoint(0, dy))));
            // The preview must darken the edge below gray 200, and paper rendering must leave it
            // pure white.
            QVERIFY2(screen ? darkest < 200 : darkest == 255, screen ? "preview" : "paper");
        }
    }

    // With DrawExtents off, no outline polygons are recorded, so every op on the page must be
    // text.
    void noOutlinesWithoutDrawExtents() {
        TLabelShell shell;
        shell.DrawExtents = false;
        const TMemorySink sink = RunLabels(shell, 2);
        for (const TDrawOp& op : sink.Pages[0].List.Ops)
            QCOMPARE(op.Kind, TOpKind::Text);
    }
};

QTEST_MAIN(TstLabelShell)
#include "tst_labelshell.moc"
