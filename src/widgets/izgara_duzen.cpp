// The grid's remembered layout: order, hand-given widths, the user's column choices, sort.

#include "izgara.h"

#include "izgara_basliklar.h"
#include "izgara_gorunum.h"
#include "izgara_ortak.h"
#include "izgara_suzgec.h"
#include "platform/duzendeposu.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

namespace zelvar
{

namespace
{
// When a layout is read, stored widths above this are ignored, like those under
// kEnAzSutunGenisligi.
constexpr int kEnGenisSutun = 3000;
}

QString Izgara::kendiAdi() const
{
    // The path of class names (and object names where given) from the window down, with the
    // place among siblings of the same class: the same grid gets the same name every run.
    QStringList parcalar;
    for (const QObject* n = this; n; n = n->parent()) {
        QString parca = QString::fromLatin1(n->metaObject()->className());
        if (!n->objectName().isEmpty())
            parca += QLatin1Char(':') + n->objectName();
        if (const QObject* ust = n->parent()) {
            // sira counts earlier siblings of exactly the same class. The first of its class gets
            // no suffix, and the second gets #1.
            int sira = 0;
            for (const QObject* k : ust->children()) {
                if (k == n)
                    break;
                if (k->metaObject() == n->metaObject())
                    ++sira;
            }
            if (sira > 0)
                parca += QLatin1Char('#') + QString::number(sira);
        }
        parcalar.prepend(parca);
        // The window's own part is added before the walk stops, so the name does not depend on
        // where the window itself sits.
        if (n->isWidgetType() && static_cast<const QWidget*>(n)->isWindow())
            break;
    }
    return parcalar.join(QLatin1Char('/'));
}

void Izgara::setDuzenAdi(const QString& ad)
{
    // The same name rereads nothing. A new name drops the choices kept for the old one before the
    // stored layout is applied, so nothing carries across.
    if (ad == m_duzenAdi)
        return;
    m_duzenAdi = ad;
    m_secilenGorunurluk.clear();
    m_elleGenislikler.clear();
    duzenUygula();
}

void Izgara::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A grid with no name given gets its path name at first show, when its parents are in place; a
    // name set earlier is kept.
    if (m_duzenAdi.isEmpty())
        setDuzenAdi(kendiAdi());
    // Only filled when empty, so a name the window set is not overwritten.
    if (m_ortak->gorunum->accessibleName().isEmpty())
        m_ortak->gorunum->setAccessibleName(erisimAdi());
}

QString Izgara::erisimAdi() const
{
    // What a screen reader says for the table: the grid's own name when the window gave one,
    // else the tab or window it is in.
    if (!accessibleName().isEmpty())
        return accessibleName();
    // Going up from the grid, the nearest ancestor with an accessible name wins.
    for (const QWidget* w = this; w; w = w->parentWidget()) {
        if (w != this && !w->accessibleName().isEmpty())
            return w->accessibleName();
        const QWidget* ust = w->parentWidget();
        // A page of a QTabWidget has the tab widget's internal stack as its parent, so the tab
        // widget is the grandparent; indexOf confirms that w is one of its pages.
        const auto* sekmeler = ust ? qobject_cast<const QTabWidget*>(ust->parentWidget()) : nullptr;
        if (sekmeler && sekmeler->indexOf(const_cast<QWidget*>(w)) >= 0) {
            QString ad = sekmeler->tabText(sekmeler->indexOf(const_cast<QWidget*>(w)));
            ad.remove(QRegularExpression(QStringLiteral("^\\s*\\d+\\s*=\\s*"))); // "120=Stok Listesi"
            // '&' marks a shortcut letter in tab text and is not part of the name.
            ad.remove(QLatin1Char('&'));
            if (!ad.trimmed().isEmpty())
                return ad.trimmed();
        }
        if (w->isWindow() && !w->windowTitle().isEmpty())
            return w->windowTitle();
    }
    return QStringLiteral("Liste");
}

void Izgara::duzenUygula()
{
    DuzenDeposu& depo = DuzenDeposu::ortak();
    // Nothing is read without a layout name and a user.
    if (m_duzenAdi.isEmpty() || depo.kullanici().isEmpty())
        return;
    const QJsonObject duzen = depo.oku(m_duzenAdi);
    if (duzen.isEmpty())
        return;
    IzgaraOrtak* o = m_ortak.get();
    // While this flag is set, duzenKaydetBekle returns at once, so the moves and resizes below do
    // not write the layout back while it is being read.
    m_duzenUygulaniyor = true;
    int yer = 0;
    // Each stored column that is found goes to the next visual slot (yer), so the stored columns
    // come first in stored order and any others follow them.
    for (const QJsonValue& v : duzen.value(QStringLiteral("sutunlar")).toArray()) {
        const QJsonObject s = v.toObject();
        const QString alan = s.value(QStringLiteral("alan")).toString();
        const int i = alan.isEmpty() ? -1 : sutunIndeksi(alan);
        if (i < 0)
            continue; // a column this version no longer has
        const QString ad = o->sutunlar[i].tanim.alan;
        // moveSection takes visual indices, hence the lookup of where the column stands now.
        o->baslik->moveSection(o->baslik->visualIndex(i), yer++);
        const QJsonValue gorunur = s.value(QStringLiteral("gorunur"));
        // The user-kind rules win: a column they hide or take from the menu stays so.
        if (gorunur.isBool() && o->sutunlar[i].tanim.sunulan && !o->sutunlar[i].kuralKilitli) {
            // Kept so that the next save writes this choice again.
            m_secilenGorunurluk.insert(ad, gorunur.toBool());
            gorunurlukUygula(i, gorunur.toBool(), true);
        }
        const int genislik = s.value(QStringLiteral("genislik")).toInt(0);
        // A missing width (toInt gives 0) or one out of range leaves the section as it is.
        if (genislik >= kEnAzSutunGenisligi && genislik <= kEnGenisSutun) {
            m_elleGenislikler.insert(ad, genislik);
            o->baslik->resizeSection(i, genislik);
        }
    }
    const QJsonObject sira = duzen.value(QStringLiteral("siralama")).toObject();
    const int sutun = sutunIndeksi(sira.value(QStringLiteral("alan")).toString());
    // A missing 'artan' counts as ascending.
    if (sutun >= 0 && !sira.value(QStringLiteral("alan")).toString().isEmpty())
        o->gorunum->sortByColumn(sutun, sira.value(QStringLiteral("artan")).toBool(true) ? Qt::AscendingOrder
                                                                                         : Qt::DescendingOrder);
    m_duzenUygulaniyor = false;
}

void Izgara::duzenKaydetBekle()
{
    // Saving is skipped while a layout is being applied or reset, and when there is no name or no
    // user.
    if (m_duzenUygulaniyor || m_duzenAdi.isEmpty() || DuzenDeposu::ortak().kullanici().isEmpty())
        return;
    m_duzenBekliyor = true;
    // A drag writes once it rests; any other change at once, as the program may end without
    // tearing its windows down.
    if (m_ortak->baslik->fareBasili())
        m_duzenZamani->start();
    else
        duzenKaydet();
}

void Izgara::duzenKaydet()
{
    // Only a pending request writes, so a second call after a write does nothing.
    if (!m_duzenBekliyor)
        return;
    m_duzenBekliyor = false;
    IzgaraOrtak* o = m_ortak.get();
    QJsonArray sutunlar;
    // Columns are written in visual order, so reading them back in array order restores the
    // arrangement.
    for (int v = 0; v < o->baslik->count(); ++v) {
        const int i = o->baslik->logicalIndex(v);
        if (i < 0 || i >= o->sutunlar.size())
            continue;
        const QString alan = o->sutunlar[i].tanim.alan;
        QJsonObject s;
        s.insert(QStringLiteral("alan"), alan);
        // Only the visibility and widths the user chose are written; other columns follow their
        // defaults on the next run.
        if (m_secilenGorunurluk.contains(alan))
            s.insert(QStringLiteral("gorunur"), m_secilenGorunurluk.value(alan));
        if (m_elleGenislikler.contains(alan))
            s.insert(QStringLiteral("genislik"), m_elleGenislikler.value(alan));
        sutunlar.append(s);
    }
    QJsonObject duzen;
    duzen.insert(QStringLiteral("sutunlar"), sutunlar);
    // With no sort this is -1 and no 'siralama' is written, so reading the layout leaves the sort
    // alone.
    const int sutun = o->baslik->sortIndicatorSection();
    if (sutun >= 0 && sutun < o->sutunlar.size()) {
        QJsonObject sira;
        sira.insert(QStringLiteral("alan"), o->sutunlar[sutun].tanim.alan);
        sira.insert(QStringLiteral("artan"), o->baslik->sortIndicatorOrder() == Qt::AscendingOrder);
        duzen.insert(QStringLiteral("siralama"), sira);
    }
    DuzenDeposu::ortak().yaz(m_duzenAdi, duzen);
}

void Izgara::varsayilanDuzen()
{
    IzgaraOrtak* o = m_ortak.get();
    m_duzenUygulaniyor = true;
    m_secilenGorunurluk.clear();
    m_elleGenislikler.clear();
    // Going up in i, each column moves to its declared place without disturbing those already
    // placed.
    for (int i = 0; i < o->sutunlar.size(); ++i) {
        o->baslik->moveSection(o->baslik->visualIndex(i), i);
        const IzgaraSutunu& s = o->sutunlar[i];
        // A rule's visibility wins over the column's default.
        gorunurlukUygula(i, s.kuralGorunur.value_or(s.varsayilanGorunur), true);
        // A weight of 2 gives 120 px, and no weight gives 80.
        o->baslik->resizeSection(i, s.tanim.agirlik > 0 ? 60 * s.tanim.agirlik : 80);
    }
    o->baslik->setSortIndicator(-1, Qt::AscendingOrder);
    o->suzgec->sort(-1);
    m_duzenUygulaniyor = false;
    // A pending or timed save is dropped so it cannot write the old layout after the store is
    // emptied.
    m_duzenBekliyor = false;
    m_duzenZamani->stop();
    // An empty object is stored for this name, and duzenUygula stops on an empty layout.
    DuzenDeposu::ortak().yaz(m_duzenAdi, {});
    tabanlariUygula(false);
    emit boyutDegisti();
}

} // namespace zelvar
