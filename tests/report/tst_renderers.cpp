/*
 * Tests the report output paths. Qt's printer output is printed to a PDF file and checked with
 * poppler's pdftotext and pdffonts, and TPdfWriter output is checked for font embedding and for
 * the bounding box of artwork forms. TPainterRenderer is checked for scaling inches to pixels on
 * the device. All files go into one temporary directory held by the test object.
 */
#include "pdfwords.h"
#include "report/painterrenderer.h"
#include "report/pdfwriter.h"
#include "report/reportprinter.h"

#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>

#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pn;
using PnTest::Find;
using PnTest::TWord;
using PnTest::Words;

class TstRenderers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Every test writes into FDir, so a failed temporary directory would make all of them
        // meaningless.
        QVERIFY(FDir.isValid());
    }

    // The printer output measured from the sheet's corner: printed into a PDF file through
    // Qt's printer, whose page has margins of its own.
    void printerPlacesTextFromTheSheetCorner() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler's pdftotext is not installed");
        TReportPrinter printer;
        printer.Settings.OutputFileName = FDir.filePath(QStringLiteral("printed.pdf"));
        printer.OnPrint = [](TReportPrinter& p) {
            p.SetFont(QStringLiteral("Courier New"), 12);
            // 0.6 in is 43.2 pt and 1.0 in is 72 pt; the word box checked below must cross the 72
            // pt line and end less than 4 pt below it.
            p.PrintXY(0.6, 1.0, QStringLiteral("ALPHA"));
            // The right edge of "42" must fall at 4.4 × 72 = 316.8 pt.
            p.PrintRight(QStringLiteral("42"), 4.4);
            // The true flag keeps GUIDE off printed output, as the check that page 1 has no GUIDE
            // requires.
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
        // Positions are in points from the sheet's corner, so any margin that Qt's printer page
        // adds must not shift them beyond 0.3 pt.
        QVERIFY2(qAbs(alpha->XMin - 43.2) < 0.3, qPrintable(QString::number(alpha->XMin)));
        QVERIFY(alpha->YMin < 72.0 && alpha->YMax > 72.0 && alpha->YMax < 76.0);
        const TWord* right = Find(words, 1, QStringLiteral("42"));
        QVERIFY(right);
        QVERIFY2(qAbs(right->XMax - 4.4 * 72) < 0.3, qPrintable(QString::number(right->XMax)));
        QVERIFY(Find(words, 2, QStringLiteral("BETA")));
        QVERIFY(!Find(words, 1, QStringLiteral("GUIDE")));
    }

    // "Coronet" (the 1096 signature) is URW Z003 on screen, on the printer and in PDF files; the
    // PDF embeds the face and sets it at the widths the layouts measure with.
    void scriptFaceOnEveryOutput() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
            QSKIP("poppler's pdffonts is not installed");
        const TPrintFont coronet{QStringLiteral("Coronet"), 22};
        // The family name Coronet must resolve to an installed face whose family starts with Z003.
        QVERIFY2(QFontInfo(DeviceFont(coronet)).family().startsWith(QLatin1String("Z003")),
                 qPrintable(QFontInfo(DeviceFont(coronet)).family()));
        const auto draw = [](TReportPrinter& p) {
            p.SetFont(QStringLiteral("Coronet"), 22);
            p.GotoXY(0, 3.0);
            p.PrintRight(QStringLiteral("Ann Lee"), 6.0);
        };

        const QString exported = FDir.filePath(QStringLiteral("script.pdf"));
        {
            TPdfWriter writer(exported, TPdfInfo::Application());
            TReportPrinter printer;
            printer.SetOutput(&writer);
            printer.OnPrint = draw;
            printer.Execute();
        }
        QFile f(exported);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The raw bytes must name the face as the base font and carry an embedded font file entry.
        QVERIFY(bytes.contains("/BaseFont/Z003-MediumItalic"));
        QVERIFY(bytes.contains("/FontFile "));
        const QString fonts = PnTest::ToolOutput(QStringLiteral("pdffonts"), {exported});
        // The regex accepts the Z003 line listed as Type 1 with a "yes" later on the same line.
        QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("Z003-MediumItalic +Type 1 +"
                                                                  "[^\n]*yes"))),
                 qPrintable(fonts));
        const QList<TWord> words = Words(exported, FDir.filePath(QStringLiteral("script.html")));
        const TWord* lee = Find(words, 1, QStringLiteral("Lee"));
        QVERIFY(lee);
        QVERIFY2(qAbs(lee->XMax - 6.0 * 72) < 0.5, qPrintable(QString::number(lee->XMax)));

        // The same drawing runs again through Qt's printer to a PDF file, which must also use the
        // Z003 face.
        TReportPrinter printer;
        printer.Settings.OutputFileName = FDir.filePath(QStringLiteral("printed-script.pdf"));
        printer.OnPrint = draw;
        printer.Execute();
        QVERIFY2(PnTest::ToolOutput(QStringLiteral("pdffonts"), {printer.Settings.OutputFileName})
                     .contains(QLatin1String("Z003")),
                 "the printer draws with Z003");
    }

    // A viewer clips a form to its bounding box: a long caption that runs to the right, far from
    // anything else the face draws, must lie inside it.
    void artworkBoxHoldsItsLongestTextRun() {
        const QString exported = FDir.filePath(QStringLiteral("artwork.pdf"));
        // Only the size is set; the family stays at TPrintFont's default.
        TPrintFont caption;
        caption.Size = 10;
        const QString text = QStringLiteral("Dividends and Distributions of every kind");
        {
            TPdfWriter writer(exported, TPdfInfo::Application());
            TReportPrinter printer;
            printer.SetOutput(&writer);
            printer.OnPrint = [&](TReportPrinter& p) {
                p.DrawArtwork(QStringLiteral("Face"),
                              [&](QPainter& painter, const TInchFrame& frame) {
                                  painter.setFont(DeviceFont(caption));
                                  painter.drawText(frame.Map(QPointF(5.5, 1.0)), text);
                              });
            };
            printer.Execute();
        }
        QFile f(exported);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Captures the four integers of the first form's BBox; the third is the right edge in
        // points.
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/Subtype/Form/BBox\\[(-?\\d+) (-?\\d+) (-?\\d+) "
                                              "(-?\\d+)\\]"))
                .match(QString::fromLatin1(f.readAll()));
        QVERIFY(box.hasMatch());
        // Where the caption actually ends, in points: its anchor at 5.5 in plus its measured
        // width, times 72.
        const double right = (5.5 + TextWidth(caption, text)) * 72;
        QVERIFY(right > (5.5 + 1) * 72); // more than the inch of room around the anchor
        QVERIFY2(box.captured(3).toDouble() >= right,
                 qPrintable(box.captured(0) + QStringLiteral(" < ") + QString::number(right)));
    }

    void painterDrawsInchesOnTheDevice_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<bool>("screen");
        QTest::newRow("preview at 100 dpi") << 100.0 << true;
        QTest::newRow("printer at 300 dpi") << 300.0 << false;
    }
    // On a 2 by 2 inch page, a printed block 0.5 × 0.25 in sits at (1, 0.5), and a screen-only
    // copy of it sits at (0.1, 1.5).
    void painterDrawsInchesOnTheDevice() {
        QFETCH(double, dpi);
        QFETCH(bool, screen);
        TRecordedPage page;
        page.Size = QSizeF(2, 2);
        TDrawOp block;
        block.Kind = TOpKind::Rect;
        // Pen 0 has zero alpha, so only the opaque black fill makes ink.
        block.Pen = 0;
        block.Fill = 0xff000000;
        block.X = 1.0;
        block.Y = 0.5;
        block.X2 = 0.5;
        block.Y2 = 0.25;
        page.List.Ops.push_back(block);
        TDrawOp guide = block;
        guide.X = 0.1;
        guide.Y = 1.5;
        guide.ScreenOnly = true;
        page.List.Ops.push_back(guide);
        // One pixel per dot across two inches, for example 600 by 600 pixels at 300 dpi.
        QImage image(int(2 * dpi), int(2 * dpi), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TPainterRenderer::PaintPage(painter, page, {}, TInchFrame{QPointF(0, 0), dpi}, screen);
        }
        auto ink = [&](double x, double y) {
            return qGray(image.pixel(int(x * dpi), int(y * dpi))) < 128;
        };
        // At 300 dpi the block spans pixels 300 to 450 across and 150 to 225 down; the samples at
        // 285, 465 and a depth of 240 fall just outside it.
        QVERIFY(ink(1.25, 0.6));
        QVERIFY(!ink(0.95, 0.6));
        QVERIFY(!ink(1.55, 0.6));
        QVERIFY(!ink(1.25, 0.8));
        // The screen-only guide shows ink only in the preview case.
        QCOMPARE(ink(0.3, 1.6), screen);
    }

private:
    // Removed with its contents when the test object is destroyed, so output files never outlive
    // the run.
    QTemporaryDir FDir;
};

QTEST_MAIN(TstRenderers)
#include "tst_renderers.moc"
