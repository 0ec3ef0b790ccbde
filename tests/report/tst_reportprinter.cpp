/*
 * Tests TReportPrinter by running print jobs into a TMemorySink, either through
 * PnTest::RunIntoMemory or by setting the sink as output, and then reading the recorded pages.
 * Each page holds a list of draw ops, whose X, Y and X2 are in inches, and a font table that an
 * op's Font field indexes. The tests cover text placement and alignment, the font stack, line
 * advance, page numbering, the order of the job's callbacks and landscape pages. They also cover a
 * throwing or aborted job, drawing through QPainter, and a machine without printers.
 */
#include "common/exceptions.h"
#include "memoryrun.h"
#include "report/reportprinter.h"
#include "scriptedinteraction.h"

#include <QPainter>
#include <QTest>

using namespace pn;

namespace {

// Returns the first text op whose text matches exactly, or nullptr. The pointer points into the
// page, so it stays valid only as long as the sink does.
const TDrawOp* FindText(const TRecordedPage& page, const QString& text) {
    for (const TDrawOp& op : page.List.Ops)
        if (op.Kind == TOpKind::Text && op.Text == text)
            return &op;
    return nullptr;
}

// Runs one job into memory.
TMemorySink Run(const std::function<void(TReportPrinter&)>& print) {
    return PnTest::RunIntoMemory(print);
}

} // namespace

class TstReportPrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void textLandsOnTheGivenLine_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Four rows. PrintXY alone. PrintLeft keeping the y of the PrintXY before it. PrintLeft
        // after GotoXY, where its own x (3.0) replaces GotoXY's 0.1 while y 7.5 is kept. PrintLeft
        // after SetYPos, which GetYPos must read back as 9.125.
        QTest::newRow("PrintXY") << "xy" << 0.6 << 1.0;
        QTest::newRow("PrintLeft after PrintXY") << "left-after-xy" << 2.25 << 1.0;
        QTest::newRow("PrintLeft after GotoXY") << "left-after-goto" << 3.0 << 7.5;
        QTest::newRow("PrintLeft after SetYPos") << "left-after-ypos" << 1.5 << 9.125;
    }
    void textLandsOnTheGivenLine() {
        QFETCH(QString, how);
        QFETCH(double, x);
        QFETCH(double, y);
        const TMemorySink sink = Run([&](TReportPrinter& p) {
            p.SetFont(QStringLiteral("Courier New"), 12);
            if (how == QLatin1String("xy")) {
                p.PrintXY(x, y, QStringLiteral("V"));
            } else if (how == QLatin1String("left-after-xy")) {
                p.PrintXY(0.5, y, QStringLiteral("first"));
                p.PrintLeft(QStringLiteral("V"), x);
            } else if (how == QLatin1String("left-after-goto")) {
                p.PrintXY(0.5, 2.0, QStringLiteral("first"));
                p.GotoXY(0.1, y);
                p.PrintLeft(QStringLiteral("V"), x);
            } else {
                p.SetYPos(y);
                QCOMPARE(p.GetYPos(), y);
                p.PrintLeft(QStringLiteral("V"), x);
            }
        });
        // Every row must produce one page with one op for "V" at the expected (x, y), in Courier
        // New 12.
        QCOMPARE(int(sink.Pages.size()), 1);
        const TDrawOp* op = FindText(sink.Pages[0], QStringLiteral("V"));
        QVERIFY(op);
        QCOMPARE(op->X, x);
        QCOMPARE(op->Y, y);
        const TPrintFont& font = sink.Pages[0].List.Fonts[op->Font];
        QCOMPARE(font.Family, QStringLiteral("Courier New"));
        QCOMPARE(font.Size, 12.0);
    }

    void alignedTextEndsOrCentresAtX_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("text");
        QTest::newRow("two digits, Courier New 12") << "Courier New" << 12.0 << "42";
        QTest::newRow("amount, Courier New 10") << "Courier New" << 10.0 << "1,234.50";
        QTest::newRow("name, Arial 9") << "Arial" << 9.0 << "WALLACE & GROMIT LLC";
    }
    void alignedTextEndsOrCentresAtX() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(QString, text);
        const TMemorySink sink = Run([&](TReportPrinter& p) {
            p.SetFont(family, points);
            p.GotoXY(0, 5.0);
            // PrintRight ends the text at x and PrintCenter centres it on x. For "42" in Courier
            // New 12 the width is 2 × 0.6 × 12 / 72 = 0.2 inch, so PrintRight starts at 4.2 and
            // PrintCenter at 4.15.
            p.PrintRight(text, 4.4);
            p.GotoXY(0, 6.0);
            p.PrintCenter(text, 4.25);
        });
        const auto& ops = sink.Pages[0].List.Ops;
        QCOMPARE(int(ops.size()), 2);
        // Both ops use the same font, so the width measured with the first op's font serves both
        // checks.
        const double width = TextWidth(sink.Pages[0].List.Fonts[ops[0].Font], text);
        QVERIFY(width > 0);
        QCOMPARE(ops[0].X + width, 4.4);
        QCOMPARE(ops[0].Y, 5.0);
        QCOMPARE(ops[1].X + width / 2, 4.25);
        // For Courier the width must also match the monospaced formula; Arial is checked only
        // through TextWidth.
        if (family.startsWith(QLatin1String("Courier")))
            QCOMPARE(width, text.size() * 0.6 * points / 72.0); // 600 units per em
    }

    void fontsArePushedAndPopped() {
        const TMemorySink sink = Run([](TReportPrinter& p) {
            // PushFont saves Courier New 12 and PopFont restores it. SetFontSize then changes only
            // the size, so "small" is Courier New 8.5, and "still small" must use an equal font.
            p.SetFont(QStringLiteral("Courier New"), 12);
            p.PushFont();
            p.SetFont(QStringLiteral("Coronet"), 22);
            p.PrintXY(1, 1, QStringLiteral("sig"));
            p.PopFont();
            p.SetFontSize(8.5);
            p.PrintXY(1, 2, QStringLiteral("small"));
            p.PopFont(); // unbalanced pop: no effect
            p.PrintXY(1, 3, QStringLiteral("still small"));
        });
        const auto& page = sink.Pages[0];
        const auto font = [&](const QString& t) {
            return page.List.Fonts[FindText(page, t)->Font];
        };
        QCOMPARE(font(QStringLiteral("sig")).Family, QStringLiteral("Coronet"));
        QCOMPARE(font(QStringLiteral("sig")).Size, 22.0);
        QCOMPARE(font(QStringLiteral("small")).Family, QStringLiteral("Courier New"));
        QCOMPARE(font(QStringLiteral("small")).Size, 8.5);
        QCOMPARE(font(QStringLiteral("still small")), font(QStringLiteral("small")));
    }

    void printlnMovesDownOneLineFromTheMargin() {
        const TMemorySink sink = Run([](TReportPrinter& p) {
            p.SetFont(QStringLiteral("Arial"), 9);
            p.SetLeftMargin(0.318);
            p.GotoXY(0.318, 0.38);
            // The first Println writes at the GotoXY position. Each Println then moves down one
            // line height of the current font and back to the left margin, so "two" lands at
            // (0.318, 0.38 + line).
            p.Println(QStringLiteral("one"));
            p.Println(QStringLiteral("two"));
        });
        const auto& page = sink.Pages[0];
        const TDrawOp* one = FindText(page, QStringLiteral("one"));
        const TDrawOp* two = FindText(page, QStringLiteral("two"));
        const double line = LineHeight(page.List.Fonts[one->Font]);
        // For 9-point Arial the line height must lie between 9 and 12 points, that is between
        // 0.125 and about 0.167 inch.
        QVERIFY(line > 9.0 / 72 && line < 12.0 / 72);
        QCOMPARE(two->X, 0.318);
        QCOMPARE(two->Y, 0.38 + line);
    }

    void pagesAreNumberedAndHandedOnInOrder() {
        QStringList status;
        TMemorySink sink;
        TReportPrinter printer;
        printer.SetOutput(&sink);
        printer.Title = QStringLiteral("Sample Report");
        // OnStatus collects one status text per page. OnBeforePrint and OnAfterPrint must each run
        // once, and Printing() must already be false inside OnAfterPrint.
        printer.OnStatus = [&](const QString& s) { status << s; };
        int before = 0, after = 0;
        printer.OnBeforePrint = [&](TReportPrinter&) { ++before; };
        printer.OnAfterPrint = [&](TReportPrinter& p) {
            ++after;
            QVERIFY(!p.Printing());
        };
        printer.OnPrint = [](TReportPrinter& p) {
            for (int i = 1; i <= 3; ++i) {
                if (i > 1)
                    p.NewPage();
                // CurrentPage reports the page being drawn, so page N carries the text "N".
                p.PrintXY(1, 1, QString::number(p.CurrentPage()));
            }
        };
        printer.Execute();
        QCOMPARE(before, 1);
        QCOMPARE(after, 1);
        // Ended must be set for a job that finishes normally, and the printer's Title reaches the
        // sink's document info.
        QVERIFY(sink.Ended);
        QCOMPARE(sink.Info.Title, QStringLiteral("Sample Report"));
        QCOMPARE(int(sink.Pages.size()), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(sink.Pages[i].Number, i + 1);
            QVERIFY(FindText(sink.Pages[i], QString::number(i + 1)));
        }
        QCOMPARE(status, QStringList({"Printing page 1", "Printing page 2", "Printing page 3"}));
    }

    void landscapeSettingsTurnTheSheet() {
        TMemorySink sink;
        TReportPrinter printer;
        printer.SetOutput(&sink);
        // The orientation set here already shapes page 1: 8.5 × 11 inches becomes 11 × 8.5. The
        // job has no OnPrint and still records a page.
        printer.OnBeforePrint = [](TReportPrinter& p) {
            p.Settings.Orientation = kOrientationLandscape;
        };
        printer.Execute();
        QCOMPARE(sink.Pages[0].Size, QSizeF(11.0, 8.5));
    }

    void failingDrawingStillFinishesTheJob() {
        TMemorySink sink;
        TReportPrinter printer;
        printer.SetOutput(&sink);
        bool afterPrint = false;
        printer.OnAfterPrint = [&](TReportPrinter&) { afterPrint = true; };
        printer.OnPrint = [](TReportPrinter& p) {
            p.NewPage();
            // The exception from OnPrint reaches the caller of Execute. Before that, OnAfterPrint
            // must have run, the sink must be marked aborted, and the printer must have left its
            // printing state.
            throw EPrintException(QStringLiteral("broken layout"));
        };
        QVERIFY_THROWS_EXCEPTION(EPrintException, printer.Execute());
        QVERIFY(afterPrint);
        QVERIFY(sink.Aborted);
        QVERIFY(!printer.Printing());
    }

    void cancelStopsTheRunAtTheNextPage() {
        TMemorySink sink;
        TReportPrinter printer;
        printer.SetOutput(&sink);
        int drawn = 0;
        // Page 1 exists when OnPrint starts. The first NewPage begins page 2, whose status ends in
        // " 2" and calls Abort. drawn becomes 1 and the second NewPage ends the run, so the loop
        // body completes once and Execute returns normally.
        printer.OnStatus = [&](const QString& s) {
            if (s.endsWith(QLatin1String(" 2")))
                printer.Abort();
        };
        printer.OnPrint = [&](TReportPrinter& p) {
            for (int i = 0; i < 10; ++i) {
                p.NewPage();
                ++drawn;
            }
        };
        printer.Execute(); // no exception reaches the caller
        QCOMPARE(drawn, 1);
        QVERIFY(sink.Aborted);
        // An aborted job must not also be reported as ended.
        QVERIFY(!sink.Ended);
    }

    void paintedTextKeepsItsPlaceAndSize() {
        const TMemorySink sink = Run([](TReportPrinter& p) {
            // PaintWith hands over a QPainter and a TInchFrame whose Map turns inch positions into
            // painter coordinates. What is painted must come back as ops in inches, with the text
            // keeping its place and its 10-point size.
            p.PaintWith([](QPainter& painter, const TInchFrame& frame) {
                QFont font(QStringLiteral("Courier New"));
                font.setPointSizeF(10);
                painter.setFont(font);
                painter.drawText(frame.Map(QPointF(1.25, 2.5)), QStringLiteral("X"));
                painter.drawLine(frame.Map(QPointF(0.5, 3.0)), frame.Map(QPointF(8.0, 3.0)));
            });
        });
        const auto& page = sink.Pages[0];
        const TDrawOp* x = FindText(page, QStringLiteral("X"));
        QVERIFY(x);
        QCOMPARE(x->X, 1.25);
        QCOMPARE(x->Y, 2.5);
        QCOMPARE(page.List.Fonts[x->Font].Size, 10.0);
        // The text is the first op and the line the second, so the line's end x of 8.0 is read
        // from Ops[1].
        QCOMPARE(page.List.Ops[1].Kind, TOpKind::Line);
        QCOMPARE(page.List.Ops[1].X2, 8.0);
    }

    void withoutPrintersNothingIsPrinted() {
        // Runs only where no printer is installed. The job must show one message through
        // TScriptedInteraction and never call OnPrint.
        if (!TReportPrinter::NoPrinters())
            QSKIP("this machine has printers");
        TScriptedInteraction user;
        TReportPrinter printer;
        bool printed = false;
        printer.OnPrint = [&](TReportPrinter&) { printed = true; };
        printer.Execute();
        QVERIFY(!printed);
        QCOMPARE(user.MessageTexts(),
                 QStringList{QStringLiteral("No printers are defined, aborting print job.")});
    }
};

QTEST_MAIN(TstReportPrinter)
#include "tst_reportprinter.moc"
