/*
 * Paints and sizes the grid's cells from the shared grid state in IzgaraOrtak. A cell that
 * grupHucresiCiz draws itself stops there. Every other cell gets its row colour and is then drawn
 * by the column's own painter, as a tick box, as an icon looked up by its UserRole value, or as
 * text. Text is split by metniSigdir into whole lines that fit the cell's text area, while numbers
 * are cut from the left in one line. Each painted cell ends with its right and bottom grid lines,
 * and sizeHint measures widths by the same column kinds.
 */
#include "izgara_temsilci.h"

#include "izgara_basliklar.h"
#include "izgara_grup.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace zelvar
{

IzgaraTemsilcisi::IzgaraTemsilcisi(IzgaraOrtak* ortak, QObject* parent) : QStyledItemDelegate(parent), m_ortak(ortak) {}

namespace
{
// Centres a box of `boyut` in `alan`, first shrunk to fit. For example, a 24x24 icon in a 100x30
// rect at the origin lands at x 38, y 3.
QRect ortala(const QRect& alan, QSize boyut)
{
    boyut = boyut.boundedTo(alan.size());
    return QRect(alan.x() + (alan.width() - boyut.width()) / 2, alan.y() + (alan.height() - boyut.height()) / 2,
                 boyut.width(), boyut.height());
}
} // namespace

namespace
{
// Air above and below the text, so that accents and descenders are never on the grid line.
constexpr int kDikeyBosluk = 2;
} // namespace

// The paint path lays text out in this rect, so the lines measured and the lines drawn share one
// width.
QRect hucreMetinAlani(const QRect& hucre)
{
    return hucre.adjusted(kHucreBosluk, kDikeyBosluk, -kHucreBosluk, -kDikeyBosluk);
}

// Zero or negative counts are treated as one line. With a lineSpacing of 16, three lines give 48 +
// 4 + 1 = 53.
int satirlarIcinYukseklik(const QFontMetrics& fm, int satirlar)
{
    return qMax(1, satirlar) * fm.lineSpacing() + 2 * kDikeyBosluk + 1; // + the grid line
}

SiganMetin metniSigdir(const QFont& yazi, const QString& metin, QSize alan)
{
    SiganMetin s;
    const QFontMetrics fm(yazi);
    // The last line needs no leading below it.
    // The view hands line breaks over as line separators already.
    QString duz = metin;
    // Newlines become line separators so that QTextLayout breaks there, and one contains() test
    // finds forced breaks of either kind.
    duz.replace(u'\n', QChar::LineSeparator);
    if (!duz.contains(QChar::LineSeparator) && fm.horizontalAdvance(duz) <= alan.width()) {
        s.satirlar << duz; // the usual cell: one line that fits
        return s;
    }
    // Lines that fit: one leading is added before dividing because the last line needs none below
    // it. For example, height 47, leading 1 and spacing 16 give 48 / 16 = 3 lines. The result is
    // never below 1.
    const int sigan = qMax(1, (alan.height() + qMax(0, fm.leading())) / fm.lineSpacing());
    QTextLayout dizgi(duz, yazi);
    QTextOption secenek;
    // Breaks at spaces where it can and inside a word otherwise, so a long word never runs past
    // the line width.
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    dizgi.setTextOption(secenek);
    dizgi.beginLayout();
    // The loop ends when the text runs out (kesik stays false) or at the last line that fits.
    for (QTextLine satir = dizgi.createLine(); satir.isValid(); satir = dizgi.createLine()) {
        satir.setLineWidth(alan.width());
        // The last line that fits gathers the remaining text, with its breaks flattened to spaces.
        // kesik is set when that rest still held a break or when eliding shortened it.
        if (s.satirlar.size() == sigan - 1) {
            // The last line that fits takes the rest, cut when it does not fit.
            QString kalan = duz.mid(satir.textStart());
            const bool birdenCok = kalan.trimmed().contains(QChar::LineSeparator);
            kalan.replace(QChar::LineSeparator, u' ');
            kalan = kalan.trimmed();
            const QString son = fm.elidedText(kalan, Qt::ElideRight, alan.width());
            s.kesik = birdenCok || son != kalan;
            s.satirlar << son;
            break;
        }
        QString parca = duz.mid(satir.textStart(), satir.textLength());
        // A break's separator and its surrounding spaces are dropped, so no line begins or ends
        // with them.
        parca.remove(QChar::LineSeparator);
        s.satirlar << parca.trimmed();
    }
    dizgi.endLayout();
    return s;
}

void IzgaraTemsilcisi::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A column outside the declarations gets nothing painted, not even grid lines.
    if (index.column() < 0 || index.column() >= m_ortak->sutunlar.size())
        return;
    if (grupHucresiCiz(m_ortak, p, option, index))
        return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const IzgaraSutunu& s = m_ortak->sutunlar[index.column()];
    const bool secili = opt.state.testFlag(QStyle::State_Selected);
    // Selected rows take the selection colours; other rows alternate ciftSatir and tekSatir by the
    // index's row parity.
    const QColor arka = secili ? m_ortak->secimArka : (index.row() % 2 == 0 ? m_ortak->ciftSatir : m_ortak->tekSatir);
    const QColor yazi = secili ? m_ortak->secimYazi : opt.palette.color(QPalette::Text);

    p->save();
    p->fillRect(opt.rect, arka);
    // Clipping to the cell keeps custom painters and long text out of the neighbouring cells.
    p->setClipRect(opt.rect);
    if (s.cizici) {
        // The column's painter gets a copy of the option carrying the chosen background, and the
        // text colour for both normal and highlighted text. The inner save/restore keeps its pen
        // or transform changes away from the grid lines drawn afterwards.
        QStyleOptionViewItem c(opt);
        c.backgroundBrush = arka;
        c.palette.setColor(QPalette::Text, yazi);
        c.palette.setColor(QPalette::HighlightedText, yazi);
        p->save();
        s.cizici(p, c, m_ortak->tabloSatiri(index));
        p->restore();
    } else if (s.tanim.tur == GosterimTuru::Onay) {
        const QWidget* w = opt.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        QStyleOptionViewItem c(opt);
        c.features |= QStyleOptionViewItem::HasCheckIndicator;
        const bool isaretli = index.data(Qt::UserRole).toLongLong() != 0;
        c.checkState = isaretli ? Qt::Checked : Qt::Unchecked;
        // Selection and focus are removed from the state so the style draws the box as unselected
        // on the background already filled. Any non-zero UserRole value counts as ticked.
        c.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        c.state |= isaretli ? QStyle::State_On : QStyle::State_Off;
        const QSize boyut(stil->pixelMetric(QStyle::PM_IndicatorWidth, &c, w),
                          stil->pixelMetric(QStyle::PM_IndicatorHeight, &c, w));
        c.rect = ortala(opt.rect, boyut);
        stil->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &c, p, w);
    } else if (s.tanim.tur == GosterimTuru::Ikon) {
        const QVariant v = index.data(Qt::UserRole);
        if (v.isValid()) {
            // The icon is found by the cell's UserRole value as an integer key; a value with no
            // entry draws nothing.
            const auto it = s.ikonlar.constFind(v.toLongLong());
            if (it != s.ikonlar.constEnd())
                it->paint(p, ortala(opt.rect.adjusted(2, 2, -2, -2), QSize(24, 24)));
        }
    } else if (!opt.text.isEmpty()) {
        const QRect alan = hucreMetinAlani(opt.rect);
        // The horizontal alignment comes from the model, and every line is centred vertically in
        // its own rect.
        const int bayraklar = static_cast<int>(opt.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        const QFontMetrics fm(opt.font);
        QStringList satirlar;
        if (s.tanim.tur == GosterimTuru::Sayi) {
            // A number cut at the edge would read as another number: show that it is cut.
            satirlar << fm.elidedText(opt.text, Qt::ElideLeft, alan.width());
        } else {
            // Whole lines only: a line cut through its middle loses accents and dots.
            satirlar = metniSigdir(opt.font, opt.text, alan.size()).satirlar;
        }
        p->setFont(opt.font);
        p->setPen(yazi);
        // Block height is the lines times the spacing, minus the unused trailing leading. For
        // example, two lines at spacing 16 with leading 1 make 31, which starts 2 pixels down in a
        // 36-high area.
        const int yukseklik = satirlar.size() * fm.lineSpacing() - qMax(0, fm.leading());
        int y = alan.top() + (alan.height() - yukseklik) / 2;
        for (const QString& satir : std::as_const(satirlar)) {
            p->drawText(QRect(alan.left(), y, alan.width(), fm.height()), bayraklar, satir);
            y += fm.lineSpacing();
        }
    }
    // The right and bottom edge lines are drawn in kCizgiRengi after every kind of content,
    // including empty text.
    p->setClipping(false);
    p->setPen(kCizgiRengi);
    p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
    p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
    p->restore();
}

QSize IzgaraTemsilcisi::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Every hint uses the vertical header's default section size as its height, or 40 when there
    // is no such header.
    const int yukseklik = m_ortak->gosterge ? m_ortak->gosterge->defaultSectionSize() : 40;
    if (index.column() < 0 || index.column() >= m_ortak->sutunlar.size())
        return {0, yukseklik};
    const IzgaraSutunu& s = m_ortak->sutunlar[index.column()];
    // Reporting the header's current width means sizing to contents leaves this column as it is.
    if (s.cizici) // drawn by the window: its width is the window's choice
        return {m_ortak->baslik->sectionSize(index.column()), yukseklik};
    if (s.tanim.tur == GosterimTuru::Onay) {
        const QWidget* w = option.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        return {stil->pixelMetric(QStyle::PM_IndicatorWidth, &option, w) + 2 * kHucreBosluk, yukseklik};
    }
    if (s.tanim.tur == GosterimTuru::Ikon)
        return {24 + 2 * kHucreBosluk, yukseklik};
    // The width is that of the widest newline-separated line plus padding on both sides and 2;
    // wrapping is not considered.
    const QString metin = index.data(Qt::DisplayRole).toString();
    const QFontMetrics fm(option.font);
    int genislik = 0;
    for (const auto& satir : QStringView(metin).split(u'\n'))
        genislik = qMax(genislik, fm.horizontalAdvance(satir.toString()));
    return {genislik + 2 * kHucreBosluk + 2, yukseklik};
}

} // namespace zelvar
