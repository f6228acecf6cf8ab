#include "izgara_temsilci.h"

#include "izgara_basliklar.h"
#include "izgara_grup.h"

#include <QApplication>
#include <QPainter>

namespace zelvar
{

IzgaraTemsilcisi::IzgaraTemsilcisi(IzgaraOrtak* ortak, QObject* parent) : QStyledItemDelegate(parent), m_ortak(ortak) {}

namespace
{
QRect ortala(const QRect& alan, QSize boyut)
{
    boyut = boyut.boundedTo(alan.size());
    return QRect(alan.x() + (alan.width() - boyut.width()) / 2, alan.y() + (alan.height() - boyut.height()) / 2,
                 boyut.width(), boyut.height());
}
} // namespace

void IzgaraTemsilcisi::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() < 0 || index.column() >= m_ortak->sutunlar.size())
        return;
    if (grupHucresiCiz(m_ortak, p, option, index))
        return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const IzgaraSutunu& s = m_ortak->sutunlar[index.column()];
    const bool secili = opt.state.testFlag(QStyle::State_Selected);
    const QColor arka = secili ? m_ortak->secimArka : (index.row() % 2 == 0 ? m_ortak->ciftSatir : m_ortak->tekSatir);
    const QColor yazi = secili ? m_ortak->secimYazi : opt.palette.color(QPalette::Text);

    p->save();
    p->fillRect(opt.rect, arka);
    p->setClipRect(opt.rect);
    if (s.cizici) {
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
        c.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        c.state |= isaretli ? QStyle::State_On : QStyle::State_Off;
        const QSize boyut(stil->pixelMetric(QStyle::PM_IndicatorWidth, &c, w),
                          stil->pixelMetric(QStyle::PM_IndicatorHeight, &c, w));
        c.rect = ortala(opt.rect, boyut);
        stil->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &c, p, w);
    } else if (s.tanim.tur == GosterimTuru::Ikon) {
        const QVariant v = index.data(Qt::UserRole);
        if (v.isValid()) {
            const auto it = s.ikonlar.constFind(v.toLongLong());
            if (it != s.ikonlar.constEnd())
                it->paint(p, ortala(opt.rect.adjusted(2, 2, -2, -2), QSize(24, 24)));
        }
    } else if (!opt.text.isEmpty()) {
        const QRect alan = opt.rect.adjusted(kHucreBosluk, 1, -kHucreBosluk, -1);
        int bayraklar = static_cast<int>(opt.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        QString metin = opt.text;
        if (s.tanim.tur == GosterimTuru::Sayi) {
            // A number cut at the edge would read as another number: show that it is cut.
            metin = QFontMetrics(opt.font).elidedText(metin, Qt::ElideLeft, alan.width());
        } else {
            bayraklar |= Qt::TextWordWrap;
        }
        p->setFont(opt.font);
        p->setPen(yazi);
        p->drawText(alan, bayraklar, metin);
    }
    p->setClipping(false);
    p->setPen(kCizgiRengi);
    p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
    p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
    p->restore();
}

QSize IzgaraTemsilcisi::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int yukseklik = m_ortak->gosterge ? m_ortak->gosterge->defaultSectionSize() : 40;
    if (index.column() < 0 || index.column() >= m_ortak->sutunlar.size())
        return {0, yukseklik};
    const IzgaraSutunu& s = m_ortak->sutunlar[index.column()];
    if (s.cizici) // drawn by the window: its width is the window's choice
        return {m_ortak->baslik->sectionSize(index.column()), yukseklik};
    if (s.tanim.tur == GosterimTuru::Onay) {
        const QWidget* w = option.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        return {stil->pixelMetric(QStyle::PM_IndicatorWidth, &option, w) + 2 * kHucreBosluk, yukseklik};
    }
    if (s.tanim.tur == GosterimTuru::Ikon)
        return {24 + 2 * kHucreBosluk, yukseklik};
    const QString metin = index.data(Qt::DisplayRole).toString();
    const QFontMetrics fm(option.font);
    int genislik = 0;
    for (const auto& satir : QStringView(metin).split(u'\n'))
        genislik = qMax(genislik, fm.horizontalAdvance(satir.toString()));
    return {genislik + 2 * kHucreBosluk + 2, yukseklik};
}

} // namespace zelvar
