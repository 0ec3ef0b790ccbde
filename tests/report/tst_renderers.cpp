#include "pdfwords.h"
#include "report/painterrenderer.h"
#include "report/reportprinter.h"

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
            p.PrintXY(0.6, 1.0, QStringLiteral("ALPHA"));
            p.PrintRight(QStringLiteral("42"), 4.4);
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
        QVERIFY2(qAbs(alpha->XMin - 43.2) < 0.3, qPrintable(QString::number(alpha->XMin)));
        QVERIFY(alpha->YMin < 72.0 && alpha->YMax > 72.0 && alpha->YMax < 76.0);
        const TWord* right = Find(words, 1, QStringLiteral("42"));
        QVERIFY(right);
        QVERIFY2(qAbs(right->XMax - 4.4 * 72) < 0.3, qPrintable(QString::number(right->XMax)));
        QVERIFY(Find(words, 2, QStringLiteral("BETA")));
        QVERIFY(!Find(words, 1, QStringLiteral("GUIDE")));
    }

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
        QImage image(int(2 * dpi), int(2 * dpi), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TPainterRenderer::PaintPage(painter, page, {}, TInchFrame{QPointF(0, 0), dpi}, screen);
        }
        auto ink = [&](double x, double y) {
            return qGray(image.pixel(int(x * dpi), int(y * dpi))) < 128;
        };
        QVERIFY(ink(1.25, 0.6));
        QVERIFY(!ink(0.95, 0.6));
        QVERIFY(!ink(1.55, 0.6));
        QVERIFY(!ink(1.25, 0.8));
        QCOMPARE(ink(0.3, 1.6), screen);
    }

private:
    QTemporaryDir FDir;
};

QTEST_MAIN(TstRenderers)
#include "tst_renderers.moc"
