/*
 * Draws and handles the grid's two headers. The column header paints each section with its caption
 * centred and word-wrapped, a funnel-shaped filter button at the right edge coloured by whether
 * suzgec has a filter on that column, and a small triangle for the sort order. It also derives
 * section widths and its own height from the caption text. A press on a filter button is taken
 * before QHeaderView sees it and turned into filtreIstendi, so it neither sorts nor drags the
 * column. The row indicator paints a fixed-width strip with a white arrow at the view's current
 * row.
 */
#include "izgara_basliklar.h"

#include "izgara_gorunum.h"
#include "izgara_suzgec.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zelvar
{

IzgaraBasligi::IzgaraBasligi(IzgaraOrtak* ortak, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_ortak(ortak)
{
    setFont(baslikYazisi());
    setFixedHeight(kBaslikYuksekligi);
    setHighlightSections(false);
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSortIndicatorShown(true);
    setSortIndicatorClearable(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(false);
    setMinimumSectionSize(kEnAzSutunGenisligi);
    setDefaultSectionSize(100);
    setResizeContentsPrecision(500);
    setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBaslikArka);
    pal.setColor(QPalette::Button, kBaslikArka);
    setPalette(pal);
    setAutoFillBackground(true);
}

QFont IzgaraBasligi::baslikYazisi()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

QRect IzgaraBasligi::filtreDugmesi(const QRect& bolum)
{
    // The button is a third of the section's width, capped at kFiltreDugmesi and never negative. A
    // 15-wide section gives 5, which paintSection and dugmedekiBolum both treat as too small
    // (under 6) to draw or hit.
    const int g = qMin(kFiltreDugmesi, qMax(0, bolum.width() / 3));
    return QRect(bolum.right() - g - 1, bolum.top(), g, bolum.height());
}

void IzgaraBasligi::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    p->save();
    p->fillRect(rect, kBaslikArka);
    p->setPen(QColor(255, 255, 255, 90));
    p->drawLine(rect.topRight(), rect.bottomRight());

    const QRect dugme = filtreDugmesi(rect);
    const QString metin = m_ortak->baslikMetni(logicalIndex);
    p->setFont(baslikYazisi());
    p->setPen(kBaslikYazi);
    p->drawText(metinAlani(rect, metin), Qt::AlignCenter | Qt::TextWordWrap, metin);

    p->setRenderHint(QPainter::Antialiasing);
    // Narrow sections get no funnel, and the same 6-pixel limit in dugmedekiBolum keeps a click
    // where nothing is drawn from asking for a filter.
    if (dugme.width() >= 6) {
        // With no suzgec the funnel is drawn in the inactive colour.
        const bool etkin = m_ortak->suzgec && m_ortak->suzgec->filtreVar(logicalIndex);
        const QPointF m = QRectF(dugme).center();
        QPainterPath huni;
        huni.moveTo(m.x() - 4.5, m.y() - 3);
        huni.lineTo(m.x() + 4.5, m.y() - 3);
        huni.lineTo(m.x() + 1, m.y() + 1);
        huni.lineTo(m.x() + 1, m.y() + 4.5);
        huni.lineTo(m.x() - 1, m.y() + 3.5);
        huni.lineTo(m.x() - 1, m.y() + 1);
        huni.closeSubpath();
        p->setPen(Qt::NoPen);
        p->setBrush(etkin ? kFiltreEtkin : QColor(255, 255, 255, 130));
        p->drawPath(huni);
    }
    // The sort mark sits at the top centre of the section, pointing up for ascending and down for
    // descending.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        const double x = rect.center().x() + 0.5;
        const double y = rect.top() + 3;
        QPainterPath ok;
        if (sortIndicatorOrder() == Qt::AscendingOrder) {
            ok.moveTo(x - 4, y + 4);
            ok.lineTo(x + 4, y + 4);
            ok.lineTo(x, y);
        } else {
            ok.moveTo(x - 4, y);
            ok.lineTo(x + 4, y);
            ok.lineTo(x, y + 4);
        }
        ok.closeSubpath();
        p->setPen(Qt::NoPen);
        p->setBrush(kBaslikYazi);
        p->drawPath(ok);
    }
    p->restore();
}

QRect IzgaraBasligi::metinAlani(const QRect& bolum, const QString& metin)
{
    // The filter button's width is kept free on both sides so captions stay centred; a
    // caption too wide for that takes the left side too.
    const QRect dugme = filtreDugmesi(bolum);
    QRect alan = bolum.adjusted(dugme.width() + 3, 2, -(dugme.width() + 3), -2);
    // The test uses the caption's single-line width, so a caption that would need wrapping in the
    // narrowed area gets the left side as well.
    if (QFontMetrics(baslikYazisi()).horizontalAdvance(metin) > alan.width())
        alan.setLeft(bolum.left() + 3);
    return alan;
}

void IzgaraBasligi::yuksekligiAyarla()
{
    const QFontMetrics fm(baslikYazisi());
    int yukseklik = kBaslikYuksekligi;
    for (int i = 0; i < count(); ++i) {
        if (isSectionHidden(i))
            continue;
        const QString metin = m_ortak->baslikMetni(i);
        // Each caption is measured in the same area paintSection gives it, at the section's
        // present width, inside a 1000-high box so wrapping is never cut short.
        const QRect alan = metinAlani(QRect(0, 0, sectionSize(i), 1000), metin);
        const QRect gereken =
            fm.boundingRect(QRect(0, 0, alan.width(), 1000), Qt::AlignCenter | Qt::TextWordWrap, metin);
        // This leaves 6 px beyond the text, which covers the 2 px that metinAlani trims at the top
        // and at the bottom.
        yukseklik = qMax(yukseklik, gereken.height() + 6);
    }
    // Only a real change resizes and signals, so repeated calls that change no wrapping do
    // nothing.
    if (yukseklik != height()) {
        setFixedHeight(yukseklik);
        emit geometriesChanged(); // the view makes room
    }
}

QSize IzgaraBasligi::sectionSizeFromContents(int logicalIndex) const
{
    const QFontMetrics fm(baslikYazisi());
    int genislik = 0;
    // Each line of a multi-line caption is measured on its own, and the widest line decides.
    for (const auto& parca : QStringView(m_ortak->baslikMetni(logicalIndex)).split(u'\n'))
        genislik = qMax(genislik, fm.horizontalAdvance(parca.toString()));
    // This reserves the button plus a 3 px gap on both sides, as metinAlani does, plus 6. The text
    // area then exceeds the widest line, so a section sized to its contents shows each line
    // without wrapping.
    return {genislik + 2 * (kFiltreDugmesi + 3) + 6, kBaslikYuksekligi};
}

int IzgaraBasligi::dugmedekiBolum(const QPoint& konum) const
{
    const int bolum = logicalIndexAt(konum);
    if (bolum < 0)
        return -1;
    // This is the section's rectangle in viewport coordinates, the same frame as the mouse
    // position.
    const QRect r(sectionViewportPosition(bolum), 0, sectionSize(bolum), height());
    const QRect dugme = filtreDugmesi(r);
    return dugme.width() >= 6 && dugme.contains(konum) ? bolum : -1;
}

void IzgaraBasligi::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const int bolum = dugmedekiBolum(e->position().toPoint());
        if (bolum >= 0) {
            // Remembered so the matching release is swallowed too; otherwise QHeaderView would get
            // a release with no press.
            m_dugmeBasili = true;
            const QRect r(sectionViewportPosition(bolum), 0, sectionSize(bolum), height());
            // The point given is the section's bottom-left on screen, just under the caption.
            emit filtreIstendi(bolum, viewport()->mapToGlobal(r.bottomLeft()));
            e->accept();
            return;
        }
        // Any other left press may start a resize or a drag. fareBasili lets the layout save wait
        // for the drag to rest.
        m_fareBasili = true;
    }
    QHeaderView::mousePressEvent(e);
}

void IzgaraBasligi::mouseReleaseEvent(QMouseEvent* e)
{
    // Cleared on every release, whichever button, before either path returns.
    m_fareBasili = false;
    if (m_dugmeBasili) {
        m_dugmeBasili = false;
        e->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(e);
}

void IzgaraBasligi::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click on the button is swallowed so it does nothing beyond the filter request that
    // its first press already made.
    if (dugmedekiBolum(e->position().toPoint()) >= 0) {
        e->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(e);
}

// ---------------------------------------------------------------------------------------
// IzgaraGostergesi

IzgaraGostergesi::IzgaraGostergesi(IzgaraOrtak* ortak, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), m_ortak(ortak)
{
    // Row heights are set by the grid and cannot be dragged. A minimum of 1 accepts any height the
    // grid chooses.
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setDefaultSectionSize(40);
    setHighlightSections(false);
    setSectionsClickable(true);
    setFixedWidth(kGostergeGenisligi);
    setResizeContentsPrecision(500);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGostergeRengi);
    pal.setColor(QPalette::Button, kGostergeRengi);
    setPalette(pal);
    setAutoFillBackground(true);
}

QSize IzgaraGostergesi::sizeHint() const
{
    // The width is pinned to kGostergeGenisligi whatever the base class asks for.
    return {kGostergeGenisligi, QHeaderView::sizeHint().height()};
}

void IzgaraGostergesi::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const
{
    p->save();
    p->fillRect(rect, kGostergeRengi);
    p->setPen(QColor(90, 90, 90));
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    // gorunum may still be null. Only the current row gets the arrow, so moving the current row
    // needs this header repainted.
    if (m_ortak->gorunum && m_ortak->gorunum->currentIndex().row() == logicalIndex) {
        const double x = rect.left() + 3;
        const double y = rect.center().y() + 0.5;
        QPainterPath ok;
        ok.moveTo(x, y - 4);
        ok.lineTo(x + 5, y);
        ok.lineTo(x, y + 4);
        ok.closeSubpath();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(Qt::white);
        p->drawPath(ok);
    }
    p->restore();
}

} // namespace zelvar
