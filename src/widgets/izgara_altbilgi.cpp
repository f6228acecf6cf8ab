/*
 * Paints the grid's footer strip: a background, the row indicator's colour over the indicator's
 * width, a top line, and then each visible column's footer text, right-aligned under its column.
 * Column places come from the shared header and the view's viewport on every paint, so the footer
 * keeps no layout of its own.
 */
#include "izgara_altbilgi.h"

#include "izgara_basliklar.h"
#include "izgara_gorunum.h"

#include <QHeaderView>
#include <QPainter>

namespace zelvar
{

IzgaraAltBilgi::IzgaraAltBilgi(IzgaraOrtak* ortak, QWidget* parent) : QWidget(parent), m_ortak(ortak)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(30);
}

QSize IzgaraAltBilgi::sizeHint() const
{
    return {100, 30};
}

void IzgaraAltBilgi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(225, 230, 236));
    IzgaraGorunumu* g = m_ortak->gorunum;
    // Shifting by the view's top-left turns the viewport rectangle from view coordinates into the
    // parent's coordinates, and its x values are then used directly as footer x values.
    const QRect vp = g->viewport()->geometry().translated(g->geometry().topLeft());
    p.fillRect(QRect(g->geometry().left(), 0, vp.left() - g->geometry().left(), height()), kGostergeRengi);
    p.setPen(kBaslikArka);
    p.drawLine(0, 0, width(), 0);

    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.setClipRect(QRect(vp.left(), 0, vp.width(), height()));
    QHeaderView* b = m_ortak->baslik;
    for (int i = 0; i < b->count(); ++i) {
        if (b->isSectionHidden(i))
            continue;
        const QString metin = m_ortak->altBilgiMetni(i);
        if (metin.isEmpty())
            continue;
        // sectionViewportPosition is relative to the viewport and already includes horizontal
        // scrolling. Adding vp.left() places the cell under its column, and y starts at 1 to stay
        // below the top line.
        const QRect hucre = QRect(vp.left() + b->sectionViewportPosition(i), 1, b->sectionSize(i), height() - 1)
                                .adjusted(kHucreBosluk, 0, -kHucreBosluk, 0);
        p.drawText(hucre, Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(metin, Qt::ElideLeft, hucre.width()));
    }
}

} // namespace zelvar
