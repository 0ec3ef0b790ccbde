/*
 * Paints each icon on a fresh transparent 16x16 pixmap with antialiasing, mostly in one dark blue
 * ink. The navigator pictures are built from a shared triangle helper and filled bars. New and
 * Delete use green and red instead, and the Help picture draws a circle with a centred bold
 * question mark. An unknown navigator name returns a null icon.
 */
#include "controls/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pn {

namespace {
constexpr int kSize = 16;

QPixmap Canvas() {
    QPixmap pixmap(kSize, kSize);
    // A transparent fill lets the button's own background show around the shape.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A filled triangle pointing left or right, its tip at x.
void Triangle(QPainter& p, qreal x, bool right, const QColor& color) {
    // The tip sits at height 8 and the base runs from 3 to 13, 5 pixels away, so the triangle is
    // centred vertically. For example, right with x = 11 gives (11,8), (6,3) and (6,13).
    QPainterPath path;
    const qreal w = 5;
    if (right) {
        path.moveTo(x, 8);
        path.lineTo(x - w, 3);
        path.lineTo(x - w, 13);
    } else {
        path.moveTo(x, 8);
        path.lineTo(x + w, 3);
        path.lineTo(x + w, 13);
    }
    path.closeSubpath();
    p.fillPath(path, color);
}

const QColor kInk(0, 0, 128);
} // namespace

QIcon ArrowGlyph(bool right) {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A tip at 11 pointing right or at 5 pointing left puts either arrow in the middle columns,
    // 6..11 or 5..10.
    Triangle(p, right ? 11 : 5, right, kInk);
    return QIcon(pixmap);
}

QIcon NavGlyph(const QString& name) {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("NAV_FIRST")) {
        // The bar covers x 3..5 and the left triangle runs from 6 to 11, so the triangle starts
        // right after the bar.
        p.fillRect(QRectF(3, 3, 2, 10), kInk);
        Triangle(p, 6, false, kInk);
    } else if (name == QLatin1String("NAV_PRIOR")) {
        Triangle(p, 5, false, kInk);
    } else if (name == QLatin1String("NAV_NEXT")) {
        Triangle(p, 11, true, kInk);
    } else if (name == QLatin1String("NAV_LAST")) {
        // This mirrors First: the triangle spans 5..10 and the bar covers 11..13.
        Triangle(p, 10, true, kInk);
        p.fillRect(QRectF(11, 3, 2, 10), kInk);
    } else if (name == QLatin1String("NAV_LIST")) {
        // There are four rows 3 pixels apart, at y 3, 6, 9 and 12, each a 2-pixel bullet and a
        // 9-pixel line.
        for (int row = 0; row < 4; ++row) {
            p.fillRect(QRectF(2, 3 + row * 3, 2, 2), kInk);
            p.fillRect(QRectF(5, 3 + row * 3, 9, 2), kInk);
        }
    } else if (name == QLatin1String("NAV_NEW")) {
        p.fillRect(QRectF(7, 2, 2, 12), QColor(0, 128, 0));
        p.fillRect(QRectF(2, 7, 12, 2), QColor(0, 128, 0));
    } else if (name == QLatin1String("NAV_DELETE")) {
        p.fillRect(QRectF(2, 7, 12, 2), QColor(192, 0, 0));
    } else {
        return {};
    }
    p.end();
    return QIcon(pixmap);
}

QIcon HelpGlyph() {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(220, 235, 255));
    // The 1.5-pixel inset keeps the 1-pixel pen inside the 16-pixel pixmap.
    p.drawEllipse(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    return QIcon(pixmap);
}

} // namespace pn
