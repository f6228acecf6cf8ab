/*
 * Splits tab captions of the form count=title and paints them through a proxy style. drawControl
 * paints the label from the split title and adds a badge. sizeFromContents changes the tab's
 * length by the difference between title plus badge and the raw caption. styleHint turns eliding
 * off so the raw caption, now measured against the title's width, is not cut. Horizontal tabs lay
 * out their own icon and text; other shapes pass a copy holding the title to the base style.
 */
#include "sekmeboyayici.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>

namespace zelvar
{

TSonuc SekmeBasligiAyir(const QString& baslik)
{
    TSonuc s;
    // "25=Stok Listesi" has "=" at index 2: the title becomes "Stok Listesi" and "25" gives 25. A
    // caption without "=" keeps its whole text, untruncated, with count 0.
    const qsizetype esit = baslik.indexOf(u'=');
    if (esit < 0) {
        s.baslik = baslik;
        return s;
    }
    s.baslik = baslik.mid(esit + 1);
    if (s.baslik.size() > kSekmeBaslikSiniri) {
        // Never cut a character in half.
        qsizetype n = kSekmeBaslikSiniri;
        // If the 100th character is the first half of a surrogate pair, the cut moves to 99 so the
        // whole pair is dropped.
        if (s.baslik.at(n - 1).isHighSurrogate())
            --n;
        s.baslik.truncate(n);
    }
    bool tamam = false;
    // Spaces around the count are trimmed, so " 7 =x" gives 7.
    const int sayi = QStringView(baslik).left(esit).trimmed().toInt(&tamam, 10);
    s.sayi = tamam ? sayi : 0;
    return s;
}

namespace
{

bool yatay(QTabBar::Shape sekil)
{
    return sekil == QTabBar::RoundedNorth || sekil == QTabBar::RoundedSouth || sekil == QTabBar::TriangularNorth ||
           sekil == QTabBar::TriangularSouth;
}

QString rozetMetni(int sayi)
{
    return u'(' + QString::number(sayi) + u')';
}

void rozetCiz(QPainter* p, const QRect& metinAlani, int sayi, const QFont& yazi)
{
    // Zero and negative counts draw nothing, matching sizeFromContents, which adds room only for
    // counts above 0.
    if (sayi <= 0)
        return;
    p->save();
    p->setFont(yazi);
    p->setPen(kSekmeRozetRengi);
    // Moves in 2 pixels on each side and out 3 pixels up and down, undoing part of the callers'
    // 5-pixel inset so the badge sits near the top-right corner.
    p->drawText(metinAlani.adjusted(2, -3, -2, 3), Qt::AlignTop | Qt::AlignRight, rozetMetni(sayi));
    p->restore();
}

} // namespace

TTabColorControlStyleHook::TTabColorControlStyleHook(QStyle* temel) : QProxyStyle(temel) {}

void TTabColorControlStyleHook::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                            const QWidget* widget) const
{
    const auto* sekme = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (element != CE_TabBarTabLabel || !sekme) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const TSonuc s = SekmeBasligiAyir(sekme->text);
    if (!yatay(sekme->shape)) {
        // Side tabs keep the base drawing of the title, turned with the tab.
        QStyleOptionTab kopya(*sekme);
        kopya.text = s.baslik;
        QProxyStyle::drawControl(element, &kopya, painter, widget);
        rozetCiz(painter, sekme->rect.adjusted(0, 5, 0, -5), s.sayi, painter->font());
        return;
    }

    QRect alan = sekme->rect;
    // Button areas, such as a close button, plus a 4-pixel gap are taken off the ends so the text
    // does not run under them.
    if (sekme->leftButtonSize.isValid() && !sekme->leftButtonSize.isEmpty())
        alan.setLeft(alan.left() + sekme->leftButtonSize.width() + 4);
    if (sekme->rightButtonSize.isValid() && !sekme->rightButtonSize.isEmpty())
        alan.setRight(alan.right() - sekme->rightButtonSize.width() - 4);
    if (!sekme->icon.isNull()) {
        QSize boyut = sekme->iconSize;
        if (!boyut.isValid() || boyut.isEmpty()) {
            const int pm = proxy()->pixelMetric(PM_TabBarIconSize, option, widget);
            boyut = QSize(pm, pm);
        }
        const QRect ikon(alan.left() + 3, alan.top() + (alan.height() - boyut.height()) / 2, boyut.width(),
                         boyut.height());
        const QIcon::Mode kip = !(sekme->state & State_Enabled)   ? QIcon::Disabled
                                : (sekme->state & State_Selected) ? QIcon::Active
                                                                  : QIcon::Normal;
        sekme->icon.paint(painter, ikon, Qt::AlignCenter, kip,
                          (sekme->state & State_Selected) ? QIcon::On : QIcon::Off);
        alan.setLeft(ikon.right() + 1);
    }
    const QRect metinAlani = alan.adjusted(0, 5, 0, -5);
    proxy()->drawItemText(painter, metinAlani, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          sekme->palette, sekme->state & State_Enabled, s.baslik, QPalette::WindowText);
    rozetCiz(painter, metinAlani, s.sayi, painter->font());
}

QSize TTabColorControlStyleHook::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                                  const QWidget* widget) const
{
    const auto* sekme = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (type != CT_TabBarTab || !sekme)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // The tab bar measured the raw caption; measure the title and the badge instead.
    const TSonuc s = SekmeBasligiAyir(sekme->text);
    const QFontMetrics& fm = option->fontMetrics;
    // For "25=Stok" the title is narrower than the caption, so fark starts negative by the width
    // of "25="; the width of "(25)" plus 4 pixels is then added back.
    int fark = fm.size(Qt::TextShowMnemonic, s.baslik).width() - fm.size(Qt::TextShowMnemonic, sekme->text).width();
    if (s.sayi > 0)
        fark += fm.horizontalAdvance(rozetMetni(s.sayi)) + 4;
    QSize icerik = size;
    if (yatay(sekme->shape))
        icerik.setWidth(qMax(0, icerik.width() + fark));
    else
        icerik.setHeight(qMax(0, icerik.height() + fark));
    return QProxyStyle::sizeFromContents(type, option, icerik, widget);
}

int TTabColorControlStyleHook::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                         QStyleHintReturn* returnData) const
{
    // The tab bar would elide the raw caption to the width measured for the title.
    if (hint == SH_TabBar_ElideMode)
        return Qt::ElideNone;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void sekmeBoyayicisiniKur(QStyle* temel)
{
    QStyle* simdiki = QApplication::style();
    // Already installed: the handed-over style is deleted and nothing else changes.
    if (qobject_cast<TTabColorControlStyleHook*>(simdiki)) {
        delete temel;
        return;
    }
    // The application owns and deletes its current style, so the painter wraps a fresh one.
    if (!temel && simdiki)
        temel = QStyleFactory::create(simdiki->name());
    QApplication::setStyle(new TTabColorControlStyleHook(temel));
}

} // namespace zelvar
