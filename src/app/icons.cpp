/*
 * Paints the tool bar icons and the program icon at run time with QPainter onto transparent
 * pixmaps, instead of loading image files. Form icons are a red rounded tile carrying a caption.
 * Every other kind is a 24-pixel glyph drawn in a switch. The program icon is a larger 64-pixel
 * tile showing "1099". Tile and DrawPage are shapes shared by these builders.
 */
#include "app/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap Tile(const QColor& colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    // Insetting by 1.5 pixels and shrinking by 3 keeps the 1-pixel outline inside the pixmap; on a
    // 24-pixel tile the box spans 1.5 to 22.5.
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 4, 4);
    return pixmap;
}

void DrawPage(QPainter& p, const QRectF& r, const QColor& fill) {
    QPainterPath page;
    // The cut corner is 30% of the width. For the 14-pixel-wide page of MakeToolIcon that is 4.2
    // pixels along the top and down the right edge.
    const qreal fold = r.width() * 0.3;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setBrush(fill);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(page);
}

} // namespace

QIcon MakeToolIcon(TIconKind kind, const QString& caption) {
    const int size = 24;
    if (kind == TIconKind::Form) {
        QPixmap tile = Tile(QColor(200, 40, 40), size);
        QPainter t(&tile);
        QFont font = t.font();
        // Longer captions get a smaller font to fit the 24-pixel tile: four or more characters use
        // 7 pixels, up to three use 9.
        font.setPixelSize(caption.size() > 3 ? 7 : 9);
        font.setBold(true);
        t.setFont(font);
        t.setPen(Qt::white);
        t.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, caption);
        return QIcon(tile);
    }
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The page outline used by New: 14 by 18 pixels, spanning x 5 to 19 and y 3 to 21, so it is
    // centred in the 24-pixel square.
    const QRectF page(5, 3, 14, 18);
    switch (kind) {
    case TIconKind::Open: {
        p.setPen(QPen(QColor(120, 80, 0), 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(3, 8, 18, 12));
        p.setBrush(QColor(255, 225, 120));
        QPolygonF flap({QPointF(6, 11), QPointF(23, 11), QPointF(20, 20), QPointF(3, 20)});
        p.drawPolygon(flap);
        break;
    }
    case TIconKind::New:
        DrawPage(p, page, Qt::white);
        p.setPen(QPen(QColor(0, 140, 0), 2.5));
        p.drawLine(QPointF(12, 9), QPointF(12, 17));
        p.drawLine(QPointF(8, 13), QPointF(16, 13));
        break;
    case TIconKind::Payer:
    case TIconKind::Payee: {
        // Payer and Payee share the same person shape and differ only in colour.
        const QColor colour = kind == TIconKind::Payer ? QColor(30, 90, 170) : QColor(0, 130, 110);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(8, 3, 8, 8));
        p.drawRoundedRect(QRectF(4, 12, 16, 10), 4, 4);
        break;
    }
    case TIconKind::Backup:
    case TIconKind::Restore: {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(170, 170, 190));
        p.drawRoundedRect(QRectF(3, 14, 18, 7), 2, 2);
        p.setPen(QPen(QColor(0, 110, 0), 2.5));
        // The shaft is the same for both; only the arrow head moves. For Backup it sits at y 12,
        // pointing down into the tray; for Restore it sits at y 2, pointing up away from it.
        const bool up = kind == TIconKind::Restore;
        p.drawLine(QPointF(12, 2), QPointF(12, 12));
        p.drawLine(QPointF(8, up ? 6 : 8), QPointF(12, up ? 2 : 12));
        p.drawLine(QPointF(16, up ? 6 : 8), QPointF(12, up ? 2 : 12));
        break;
    }
    case TIconKind::SaveAs:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(40, 60, 140));
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.drawRect(QRectF(6, 14, 12, 7));
        break;
    case TIconKind::Form:
        break;
    case TIconKind::Help: {
        p.setPen(QPen(QColor(0, 70, 160), 1));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        QFont font = p.font();
        font.setPixelSize(15);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
    return QIcon(pixmap);
}

QIcon ProgramIcon() {
    QPixmap pixmap = Tile(QColor(0, 128, 128), 64);
    QPainter p(&pixmap);
    QFont font = p.font();
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("1099"));
    return QIcon(pixmap);
}
