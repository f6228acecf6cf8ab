/*
 * Extends QTableView with four things for the grid. It draws a placeholder text supplied by Izgara
 * over the rows area and mirrors that text into the accessible description. It shows tooltips only
 * for text and number cells whose text is cut, and it reapplies the row height when the font
 * changes. It also sends type-ahead keys to Izgara's incremental search. The search text lives in
 * Izgara; this view only forwards keys and ends the search on Escape or on focus loss.
 */
#include "izgara_gorunum.h"

#include "izgara_temsilci.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

namespace zelvar
{

IzgaraGorunumu::IzgaraGorunumu(Izgara* izgara, IzgaraOrtak* ortak, QWidget* parent)
    : QTableView(parent), m_izgara(izgara), m_ortak(ortak)
{
}

void IzgaraGorunumu::paintEvent(QPaintEvent* e)
{
    QTableView::paintEvent(e);
    const QString metin = m_izgara->yerTutucuMetni();
    // Set only when the text differs, so repainting does not keep resetting it.
    if (accessibleDescription() != metin)
        setAccessibleDescription(metin);
    if (metin.isEmpty())
        return;
    // Below the header, where the first rows would be, so it reads as the list's content.
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const QRect alan = viewport()->rect().adjusted(kHucreBosluk, kHucreBosluk, -kHucreBosluk, -kHucreBosluk);
    p.drawText(alan, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, metin);
}

bool IzgaraGorunumu::viewportEvent(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(e);
    // The whole text of a cell that does not fit, and nothing for one that does.
    auto* olay = static_cast<QHelpEvent*>(e);
    const QModelIndex i = indexAt(olay->pos());
    QString ipucu;
    if (i.isValid() && i.column() < m_ortak->sutunlar.size()) {
        const IzgaraSutunu& s = m_ortak->sutunlar[i.column()];
        // Columns with their own drawer, and types other than text and number, never get a
        // tooltip.
        const bool metinli = !s.cizici && (s.tanim.tur == GosterimTuru::Metin || s.tanim.tur == GosterimTuru::Sayi);
        const QString metin = metinli ? i.data(Qt::DisplayRole).toString() : QString();
        if (!metin.isEmpty()) {
            const QRect alan = hucreMetinAlani(visualRect(i));
            // A number is one line, so its width alone decides; text is checked by metniSigdir
            // against the whole area of the cell.
            const bool kesik = s.tanim.tur == GosterimTuru::Sayi ? fontMetrics().horizontalAdvance(metin) > alan.width()
                                                                 : metniSigdir(font(), metin, alan.size()).kesik;
            if (kesik)
                ipucu = metin;
        }
    }
    // Hiding the tip when there is none removes one left from a previous cell. Returning true
    // keeps QTableView from showing the model's own tooltip.
    if (ipucu.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(olay->globalPos(), ipucu, viewport(), visualRect(i));
    return true;
}

void IzgaraGorunumu::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange && m_ortak->gosterge)
        m_ortak->satirYuksekliginiUygula();
}

void IzgaraGorunumu::keyboardSearch(const QString& search)
{
    // Qt's own type-ahead is replaced by the grid's search.
    m_izgara->artimliAra(search);
}

void IzgaraGorunumu::keyPressEvent(QKeyEvent* e)
{
    const QString arama = m_izgara->aramaMetni();
    // While a search runs and no modifier is held, these keys edit the search instead of acting on
    // the table.
    if (!arama.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        switch (e->key()) {
        case Qt::Key_Backspace: {
            // Backspace ends the search and restarts it with one character fewer, or leaves it
            // ended when nothing is left.
            const QString kisa = arama.left(arama.size() - 1);
            m_izgara->aramayiBitir();
            if (!kisa.isEmpty())
                m_izgara->artimliAra(kisa);
            e->accept();
            return;
        }
        case Qt::Key_Escape:
            m_izgara->aramayiBitir();
            e->accept();
            return;
        case Qt::Key_Space:
            m_izgara->artimliAra(QStringLiteral(" "));
            e->accept();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(e);
}

void IzgaraGorunumu::focusOutEvent(QFocusEvent* e)
{
    // The search ends whenever focus leaves the view.
    m_izgara->aramayiBitir();
    QTableView::focusOutEvent(e);
}

} // namespace zelvar
