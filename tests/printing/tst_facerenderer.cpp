#include "printing/facerenderer.h"
#include "printing/reportprojectfile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace pn;

namespace {

// A white image of the given size in inches at dpi, with the painter's device DPI set to match.
QImage Sheet(QSizeF inches, double dpi) {
    QImage image(qCeil(inches.width() * dpi), qCeil(inches.height() * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// The bounding box of the ink in the image, in pixels; empty when there is none.
QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 160)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

bool InkWithin(const QRect& ink, const QRectF& inches, const TInchFrame& frame, int slack = 1) {
    const QRectF allowed = frame.Map(inches).adjusted(-slack, -slack, slack, slack);
    return ink.isEmpty() || allowed.contains(QRectF(ink));
}

// A report holding only `item`, drawn without its frame, so that the ink is its text alone.
TReportDef Alone(const TReportDef& report, TFaceItem item) {
    TReportDef single = report;
    item.Framed = false;
    item.Shaded = false;
    single.Items = {item};
    return single;
}

// The ink of `item` alone, drawn as part of `copy` on a sheet the size of the face.
QRect AloneInk(const TReportDef& report, const TFaceItem& item, const TFaceCopy& copy,
               const TInchFrame& frame) {
    QImage image = Sheet(report.FaceBounds().size(), frame.DotsPerInch);
    QPainter painter(&image);
    TFaceRenderer::PaintFace(painter, Alone(report, item), copy, frame);
    painter.end();
    return InkBounds(image);
}

QString Describe(const TReportDef& r, const TFaceItem& item) {
    return r.Name + QLatin1Char(' ') + (item.Id.isEmpty() ? item.Caption.left(30) : item.Id);
}

} // namespace

class TstFaceRenderer : public QObject {
    Q_OBJECT
private slots:
    void captionsStayInsideTheirBoxes_data();
    void captionsStayInsideTheirBoxes();
    void copyLegendsFitTheirColumn();
    void captionsClearTheirSquares();
    void fieldValuesStayInsideTheirFields_data();
    void fieldValuesStayInsideTheirFields();
    void frameMapsInchesAtAnyScale_data();
    void frameMapsInchesAtAnyScale();
    void pagePlacesEveryCopyAtItsTop();

private:
    TReportProjectFile FProject = TReportProjectFile::BuiltIn();
};

void TstFaceRenderer::captionsStayInsideTheirBoxes_data() {
    QTest::addColumn<double>("dpi");
    QTest::newRow("100 %") << 96.0;
    QTest::newRow("200 %") << 192.0;
    QTest::newRow("print") << 300.0;
}

void TstFaceRenderer::captionsStayInsideTheirBoxes() {
    // Every box caption and every text of every face fits its rectangle: nothing runs over a rule
    // into the neighbouring box or off the form, at screen and print scales.
    QFETCH(double, dpi);
    for (const auto& report : FProject.Reports()) {
        const QRectF bounds = report.FaceBounds();
        const TInchFrame frame{QPointF(-bounds.left(), -bounds.top()) * dpi, dpi};
        for (const auto& item : report.Items) {
            if (item.FKind != TFaceItem::Box && item.FKind != TFaceItem::Text &&
                item.FKind != TFaceItem::Title)
                continue;
            const QRect ink = AloneInk(report, item, report.Copies.first(), frame);
            if (item.FKind == TFaceItem::Title) {
                // the title block draws its own frame; it must stay the same size
                QVERIFY(InkWithin(ink, item.Rect, frame, 2));
                continue;
            }
            QVERIFY2(InkWithin(ink, item.Rect, frame), qPrintable(Describe(report, item)));
            if (!item.Caption.isEmpty() || !item.Number.isEmpty())
                QVERIFY2(!ink.isEmpty(), qPrintable(Describe(report, item)));
        }
    }
}

// A box's caption and the check square inside the box keep apart: the caption's ink stays at
// least 0.01 in from the square at print resolution.
void TstFaceRenderer::captionsClearTheirSquares() {
    const double dpi = 300;
    int squares = 0;
    QStringList touching;
    for (const auto& report : FProject.Reports()) {
        const QRectF bounds = report.FaceBounds();
        const TInchFrame frame{QPointF(-bounds.left(), -bounds.top()) * dpi, dpi};
        for (const auto& square : report.Items) {
            if (square.FKind != TFaceItem::Check)
                continue;
            for (const auto& box : report.Items) {
                if (box.FKind != TFaceItem::Box || box.Caption.isEmpty() ||
                    !box.Rect.contains(square.Rect))
                    continue;
                const QRect ink = AloneInk(report, box, report.Copies.first(), frame);
                const QRectF keepOut = frame.Map(square.Rect.adjusted(-0.01, -0.01, 0.01, 0.01));
                if (keepOut.intersects(QRectF(ink)))
                    touching << Describe(report, box) + QStringLiteral(" touches ") +
                                    Describe(report, square);
                ++squares;
            }
        }
    }
    QVERIFY(squares > 10);
    QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral("; "))));
}

void TstFaceRenderer::copyLegendsFitTheirColumn() {
    const double dpi = 150;
    for (const auto& report : FProject.Reports()) {
        const QRectF bounds = report.FaceBounds();
        const TInchFrame frame{QPointF(-bounds.left(), -bounds.top()) * dpi, dpi};
        for (const auto& item : report.Items) {
            if (item.FKind != TFaceItem::Copy)
                continue;
            for (const auto& copy : report.Copies) {
                const QRect ink = AloneInk(report, item, copy, frame);
                QVERIFY2(!ink.isEmpty(), qPrintable(report.Name + QLatin1Char(' ') + copy.Name));
                QVERIFY2(InkWithin(ink, item.Rect, frame),
                         qPrintable(report.Name + QLatin1Char(' ') + copy.Name));
            }
        }
    }
}

void TstFaceRenderer::fieldValuesStayInsideTheirFields_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("own name") << QString();
    QTest::newRow("long amount") << QStringLiteral("123,456,789.00");
    QTest::newRow("40 characters") << QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
}

void TstFaceRenderer::fieldValuesStayInsideTheirFields() {
    // Each value is drawn inside its field, made smaller when it would not fit.
    QFETCH(QString, value);
    const double dpi = 150;
    for (const auto& report : FProject.Reports()) {
        const QRectF bounds = report.FaceBounds();
        const TInchFrame frame{QPointF(-bounds.left(), -bounds.top()) * dpi, dpi};
        for (const auto& field : report.Fields) {
            QImage image = Sheet(bounds.size(), dpi);
            QPainter painter(&image);
            TFaceRenderer::PaintFields(painter, report,
                                       {{field.Name, value.isEmpty() ? field.Name : value}}, frame);
            painter.end();
            const QRect ink = InkBounds(image);
            QVERIFY2(!ink.isEmpty(), qPrintable(report.Name + QLatin1Char(' ') + field.Name));
            QVERIFY2(InkWithin(ink, field.Rect, frame, 2),
                     qPrintable(report.Name + QLatin1Char(' ') + field.Name));
        }
    }
}

void TstFaceRenderer::frameMapsInchesAtAnyScale_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QPointF>("originInches");
    QTest::newRow("screen") << 96.0 << QPointF(0, 0);
    QTest::newRow("zoomed and shifted") << 192.0 << QPointF(0.25, 0.5);
}

void TstFaceRenderer::frameMapsInchesAtAnyScale() {
    // The left rule of 1099-NEC box 1 (X 3.85 in) lands at the same inch position whatever the
    // scale and origin of the device.
    QFETCH(double, dpi);
    QFETCH(QPointF, originInches);
    const TReportDef& nec = FProject.Report(QStringLiteral("Form1099NEC"));
    const TFaceItem* box1 = nec.Item(QStringLiteral("1"));
    QVERIFY(box1);
    TFaceItem frameOnly = *box1;
    frameOnly.Number.clear();
    frameOnly.Caption.clear();
    frameOnly.Dollar = false;
    TReportDef single = nec;
    single.Items = {frameOnly};
    QImage image = Sheet(QSizeF(8.5, 4), dpi);
    QPainter painter(&image);
    TFaceRenderer::PaintFace(painter, single, nec.Copies.first(),
                             TInchFrame{originInches * dpi, dpi});
    painter.end();
    const QRect ink = InkBounds(image);
    const QRectF expected = QRectF(box1->Rect).translated(originInches);
    QVERIFY(qAbs(ink.left() - expected.left() * dpi) <= 1.5);
    QVERIFY(qAbs(ink.top() - expected.top() * dpi) <= 1.5);
    QVERIFY(qAbs(ink.right() - expected.right() * dpi) <= 1.5);
    QVERIFY(qAbs(ink.bottom() - expected.bottom() * dpi) <= 1.5);
}

void TstFaceRenderer::pagePlacesEveryCopyAtItsTop() {
    // A page of the 1099-NEC carries its copies at the slot bases of the official sheet: the value
    // of box 1 appears once per copy, each inside box 1 of that copy.
    const double dpi = 100;
    const TReportDef& nec = FProject.Report(QStringLiteral("Form1099NEC"));
    const TParamField* box1 = nec.Field(QStringLiteral("Box1"));
    QVERIFY(box1);
    QImage image = Sheet(nec.PageSize, dpi);
    QPainter painter(&image);
    TFaceRenderer::PaintPage(painter, nec, {{QStringLiteral("Box1"), QStringLiteral("1,234.50")}},
                             TInchFrame{QPointF(0, 0), dpi}, false);
    painter.end();
    QCOMPARE(nec.Copies.size(), 3);
    for (const auto& copy : nec.Copies) {
        const QRectF area = box1->Rect.translated(0, copy.Top);
        const QImage part = image.copy(TInchFrame{QPointF(0, 0), dpi}.Map(area).toAlignedRect());
        QVERIFY2(!InkBounds(part).isEmpty(), qPrintable(copy.Name));
    }
    // Nothing but the three values was drawn.
    QImage blanked = image;
    QPainter eraser(&blanked);
    for (const auto& copy : nec.Copies)
        eraser.fillRect(TInchFrame{QPointF(0, 0), dpi}
                            .Map(box1->Rect.translated(0, copy.Top))
                            .adjusted(-2, -2, 2, 2),
                        Qt::white);
    eraser.end();
    QVERIFY(InkBounds(blanked).isEmpty());
}

QTEST_MAIN(TstFaceRenderer)
#include "tst_facerenderer.moc"
