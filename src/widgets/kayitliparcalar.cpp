/*
 * Builds and keeps the registry's parts. Pages are made in the constructor and added as tabs;
 * place widgets, busy indicators and menu entries are made when the window calls the matching
 * methods. Parts are held through QPointer, so any deleted elsewhere are skipped by lookups and
 * broadcasts. Pages and their definitions sit in parallel lists by index, and tab switches are
 * relayed as hidden and shown events to parts that implement AnaPencereParcasi.
 */
#include "kayitliparcalar.h"

#include "anabaglam.h"
#include "mesgul.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QTabWidget>

namespace zelvar
{

KayitliParcalar::KayitliParcalar(SayfaKaydi kayit, AnaBaglam& ana, QTabWidget* sekmeler)
    : QObject(sekmeler), m_kayit(std::move(kayit)), m_ana(ana), m_sekmeler(sekmeler)
{
    for (const SayfaTanimi& t : m_kayit.sayfalar()) {
        QWidget* s = t.olustur(m_ana, m_sekmeler);
        s->setObjectName(t.ad);
        m_sayfalar.append(s);
        m_tanimlar.append(t);
        m_widgetlar.append(s);
        m_sekmeler->addTab(s, simge(t.simge, Qt::white), t.baslik);
    }
    // Records the starting tab, so that the first switch can tell that page it was hidden.
    m_gosterilen = m_sekmeler->currentWidget();
    connect(m_sekmeler, &QTabWidget::currentChanged, this, &KayitliParcalar::sekmeDegisti);
}

KayitliParcalar::~KayitliParcalar() = default;

void KayitliParcalar::yuvayaKoy(Yuva yuva, QWidget* ust, QBoxLayout* yerlesim)
{
    for (const YuvaTanimi& y : m_kayit.yuvalar(yuva)) {
        // A place's factory may return null, and then nothing is added.
        if (QWidget* w = y.olustur(m_ana, ust)) {
            yerlesim->addWidget(w);
            m_widgetlar.append(w);
        }
    }
}

void KayitliParcalar::gostergeleriKoy(QWidget* ust, QBoxLayout* yerlesim)
{
    // Names are deduplicated in first-declared order, so pages that name the same indicator share
    // one; an empty name asks for none.
    QStringList adlar;
    for (const SayfaTanimi& t : m_tanimlar)
        if (!t.gosterge.isEmpty() && !adlar.contains(t.gosterge))
            adlar << t.gosterge;
    for (const QString& ad : adlar) {
        auto* g = new MesgulGostergesi(ust);
        g->setObjectName(ad);
        g->setAccessibleName(QStringLiteral("Yükleniyor"));
        g->setFixedSize(28, 28);
        g->hide();
        yerlesim->addWidget(g);
        m_gostergeler.append(g);
    }
}

void KayitliParcalar::menuyuKur(QMenu* menu)
{
    m_menu = menu;
    bool ilk = true;
    for (const MenuTanimi& m : m_kayit.menuler()) {
        if (!ilk)
            menu->addSeparator();
        ilk = false;
        QAction* a = menu->addAction(m.baslik);
        a->setObjectName(m.ad);
        if (m.gorunur)
            a->setVisible(false); // decided after sign-in
        if (m.eylem)
            connect(a, &QAction::triggered, this, [this, eylem = m.eylem] { eylem(m_ana); });
    }
}

void KayitliParcalar::kurulumlariCalistir()
{
    for (const auto& kurulum : m_kayit.kurulumlar())
        kurulum(m_ana);
}

QWidget* KayitliParcalar::sayfa(const QString& ad) const
{
    for (const QPointer<QWidget>& s : m_sayfalar)
        if (s && s->objectName() == ad)
            return s;
    return nullptr;
}

MesgulGostergesi* KayitliParcalar::gosterge(const QString& ad) const
{
    for (const QPointer<MesgulGostergesi>& g : m_gostergeler)
        if (g && g->objectName() == ad)
            return g;
    return nullptr;
}

void KayitliParcalar::sekmeBasligiYaz(const QString& sayfaAdi, const QString& baslik)
{
    // An unknown name gives a null page, indexOf returns -1 and no tab changes.
    if (const int i = m_sekmeler->indexOf(sayfa(sayfaAdi)); i >= 0)
        m_sekmeler->setTabText(i, baslik);
}

void KayitliParcalar::sekmeyiAc(const QString& sayfaAdi)
{
    QWidget* s = sayfa(sayfaAdi);
    // A page is opened only while it is still in the tab row and not already current.
    if (s && m_sekmeler->indexOf(s) >= 0 && m_sekmeler->currentWidget() != s)
        m_sekmeler->setCurrentWidget(s);
}

QList<AnaPencereParcasi*> KayitliParcalar::parcalar() const
{
    QList<AnaPencereParcasi*> sonuc;
    for (const QPointer<QWidget>& w : m_widgetlar)
        if (auto* p = dynamic_cast<AnaPencereParcasi*>(w.data()))
            sonuc.append(p);
    return sonuc;
}

void KayitliParcalar::kullaniciTipineUyarla(int musteriTipi)
{
    for (int i = 0; i < m_sayfalar.size(); ++i) {
        const auto& gorunur = m_tanimlar[i].gorunur;
        // Pages whose rule rejects the user kind leave the tab row. They stay findable by name,
        // and nothing here adds them back.
        if (m_sayfalar[i] && gorunur && !gorunur(musteriTipi))
            if (const int sekme = m_sekmeler->indexOf(m_sayfalar[i]); sekme >= 0)
                m_sekmeler->removeTab(sekme);
    }
    if (m_menu)
        for (const MenuTanimi& m : m_kayit.menuler())
            if (m.gorunur)
                if (auto* a = m_menu->findChild<QAction*>(m.ad))
                    a->setVisible(m.gorunur(musteriTipi));
    for (AnaPencereParcasi* p : parcalar())
        p->kullaniciTipineUyarla(musteriTipi);
}

void KayitliParcalar::cariDegisti()
{
    for (AnaPencereParcasi* p : parcalar())
        p->cariDegisti();
}

void KayitliParcalar::sekmeDegisti(int indeks)
{
    QWidget* yeni = m_sekmeler->widget(indeks);
    // Switching to the page already shown does nothing. Otherwise the old page hears sekmeGizlendi
    // before the new one hears sekmeGosterildi.
    if (yeni == m_gosterilen)
        return;
    if (auto* eski = dynamic_cast<AnaPencereParcasi*>(m_gosterilen.data()))
        eski->sekmeGizlendi();
    m_gosterilen = yeni;
    if (auto* p = dynamic_cast<AnaPencereParcasi*>(yeni))
        p->sekmeGosterildi();
}

} // namespace zelvar
