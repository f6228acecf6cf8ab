/*
 * Draws the 48-pixel console button pictures from lines, ellipses and paths, with a 3-pixel navy
 * pen that has round ends, and no image files. Numbers 0 to 7 each pick a drawing; any other
 * number returns a transparent blank icon.
 */
#include "durumsimgeleri.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zelvar
{

namespace
{

const QColor kLacivert(0, 64, 128);

// Draws a box body at 30 by 24 pixels under a lid, filled from the bottom by the given fraction.
// At 0.5 the fill is 12 pixels high with its top at 41 - 12 = 29. At 0 no fill is drawn.
void kutu(QPainter& g, double doluluk)
{
    const QRectF govde(9, 17, 30, 24);
    if (doluluk > 0) {
        // save and restore keep the fill's missing pen and orange brush from reaching the outline
        // drawn next.
        g.save();
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(230, 150, 40));
        g.drawRect(
            QRectF(govde.left(), govde.bottom() - govde.height() * doluluk, govde.width(), govde.height() * doluluk));
        g.restore();
    }
    g.drawRect(govde);
    g.drawPolyline(QPolygonF({QPointF(9, 17), QPointF(15, 8), QPointF(33, 8), QPointF(39, 17)}));
    g.drawLine(QPointF(24, 8), QPointF(24, 17));
}

} // namespace

QIcon durumSimgesi(int durum)
{
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kLacivert, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (durum) {
    case 0: // people
        g.drawEllipse(QRectF(10, 8, 12, 12));
        g.drawArc(QRectF(4, 24, 24, 22), 0, 180 * 16);
        g.drawEllipse(QRectF(27, 12, 10, 10));
        g.drawArc(QRectF(23, 26, 20, 18), 0, 180 * 16);
        break;
    case 1: // basket
        g.drawPolyline(QPolygonF(
            {QPointF(4, 10), QPointF(11, 10), QPointF(16, 32), QPointF(37, 32), QPointF(42, 17), QPointF(13, 17)}));
        g.drawEllipse(QPointF(18, 39), 3, 3);
        g.drawEllipse(QPointF(34, 39), 3, 3);
        break;
    case 2: // a new order: a sheet with a star
        g.drawRect(QRectF(10, 6, 24, 34));
        for (int y : {15, 22, 29})
            g.drawLine(15, y, 29, y);
        // The red disc is drawn after the sheet and with no pen, so it sits as a badge over the
        // sheet's lower right corner.
        g.setBrush(QColor(220, 40, 40));
        g.setPen(Qt::NoPen);
        g.drawEllipse(QPointF(36, 36), 8, 8);
        break;
    case 3: // approved
        g.drawRect(QRectF(10, 6, 24, 34));
        g.setPen(QPen(QColor(40, 160, 60), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(22, 30), QPointF(29, 37), QPointF(43, 20)}));
        break;
    case 4: { // seen: an eye
        QPainterPath goz;
        goz.moveTo(4, 24);
        // Two quadratic curves between the same end points, bending up and then down, make the
        // eye's outline. The pupil is then filled with the pen colour.
        goz.quadTo(24, 4, 44, 24);
        goz.quadTo(24, 44, 4, 24);
        g.drawPath(goz);
        g.setBrush(kLacivert);
        g.drawEllipse(QPointF(24, 24), 6, 6);
        break;
    }
    case 5: // partly prepared
        kutu(g, 0.5);
        break;
    case 6: // prepared
        kutu(g, 1.0);
        break;
    case 7: // dispatched: a lorry
        g.drawRect(QRectF(3, 12, 26, 20));
        g.drawPolyline(
            QPolygonF({QPointF(29, 18), QPointF(38, 18), QPointF(45, 26), QPointF(45, 32), QPointF(29, 32)}));
        g.drawEllipse(QPointF(12, 37), 4, 4);
        g.drawEllipse(QPointF(37, 37), 4, 4);
        break;
    default:
        break;
    }
    // The painter has to finish with the pixmap before the icon is made from it.
    g.end();
    return QIcon(p);
}

} // namespace zelvar
