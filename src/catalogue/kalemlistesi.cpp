/*
 * Serves two lists, new items or campaign items, chosen by Tur when the widget is built. Tur picks
 * the grid's name, columns, stripe order and campaign icons. Rows load through SekmeYukle with the
 * matching server call, then the row count is written into the tab title and the columns are sized
 * by screen width. A double click takes the item number and asks SepettekiniDuzenleYaDaEkle; on
 * its go-ahead the item is found again by number and added to the basket.
 */
#include "kalemlistesi.h"

#include "sepeteekle.h"
#include "sutunlar.h"

#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "widgets/anabaglam.h"
#include "widgets/ikonlar.h"
#include "widgets/izgara.h"
#include "widgets/sekmeyukle.h"

#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

// A screen 1152 wide is fitted to content, while one 1280 wide is sized by weight.
constexpr int kDarEkran = 1152; // this width and below: columns sized to their content
const QColor kGri(239, 239, 239);

} // namespace

KalemListesi::KalemListesi(AnaBaglam& ana, Tur tur, QWidget* ust) : QWidget(ust), m_ana(ana), m_tur(tur)
{
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    m_izgara = new Izgara(this);
    const bool yeni = tur == Tur::Yeni;
    m_izgara->setObjectName(yeni ? QStringLiteral("cxGridDBTableView5")
                                 : QStringLiteral("cxGridDBTableViewkampanyali"));
    m_izgara->setAccessibleName(yeni ? QStringLiteral("Yeni stoklar") : QStringLiteral("Kampanyalı stoklar"));
    m_izgara->setSutunlar(yeni ? yeniStokSutunlari() : kampanyaliSutunlari());
    m_izgara->setSatirYuksekligi(40);
    // The new items start their stripes with white, the other lists with grey.
    if (yeni)
        m_izgara->setSatirRenkleri(Qt::white, kGri);
    else
        m_izgara->setSatirRenkleri(kGri, Qt::white);
    yerlesim->addWidget(m_izgara);

    QMap<qint64, QIcon> durumlar;
    // Status values 0 through 5 each get an icon; any other value has none.
    for (int d = 0; d <= 5; ++d)
        durumlar.insert(d, stokDurumIkonu(d));
    m_izgara->setIkonlar(u"DURUM", durumlar);
    m_izgara->setIkonlar(u"RESIM", {{1, simge(Simge::Resim)}});
    m_izgara->setIkonlar(
        u"Y", {{0, simge(Simge::Hayir, QColor(170, 170, 170))}, {1, simge(Simge::Evet, QColor(0, 140, 60))}});
    QMap<qint64, QIcon> kampanya{{1, simge(Simge::Kampanya, QColor(220, 90, 0))}};
    // Only the campaign list gives value 0 a grey campaign icon; in the new-item list 0 shows no
    // icon.
    if (!yeni)
        kampanya.insert(0, simge(Simge::Kampanya, QColor(200, 200, 200)));
    m_izgara->setIkonlar(u"K", kampanya);

    connect(m_izgara, &Izgara::satirCiftTiklandi, this, [this] { ciftTiklandi(); });
    connect(m_izgara, &Izgara::boyutDegisti, this, [this] {
        // On a resize the new-item list always re-sizes its columns; the campaign list does so
        // only while its grid is enabled.
        if (m_tur == Tur::Yeni || m_izgara->isEnabled())
            SutunGenislikleriniAyarla();
    });
}

const SonucTablosu& KalemListesi::tablo() const
{
    return m_izgara->tablo();
}

QString KalemListesi::sayfaAdi() const
{
    return m_tur == Tur::Yeni ? QStringLiteral("syeniler") : QStringLiteral("skampanyali");
}

void KalemListesi::kullaniciTipineUyarla(int musteriTipi)
{
    // Kinds 1 and 2 set the three columns with both flags true. Kind 4 hides the campaign price
    // and mark only in the new-item list. Any other kind leaves the columns unchanged.
    if (musteriTipi == 1 || musteriTipi == 2) {
        for (const char16_t* alan : {u"KALAN", u"ALINANSIPARIS", u"VERILENSIPARIS"})
            m_izgara->sutunAyarla(alan, true, true);
    } else if (musteriTipi == 4 && m_tur == Tur::Yeni) {
        // Kind 4 is offered no campaign; its campaign tab is gone altogether.
        m_izgara->sutunAyarla(u"KAMPFIYAT", false, false);
        m_izgara->sutunAyarla(u"K", false, false);
    }
}

void KalemListesi::yukle()
{
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    // The customer number and kind are read now and captured by value into the call.
    const int carino = m_ana.bilgi().CARINO();
    const int tip = m_ana.bilgi().MusteriTipi();
    const Tur tur = m_tur;

    SekmeYukleme y;
    y.pencere = this;
    y.izgara = m_izgara;
    y.gosterge = m_ana.gosterge(tur == Tur::Yeni ? QStringLiteral("gifyeniler") : QStringLiteral("gifkampanyali"));
    // The campaign list is asked with the user kind in `satici`, never a salesperson number.
    y.cagri = [tur, carino, tip](TServerMethods1Client& p) {
        return tur == Tur::Yeni ? p.YenilerVer2(carino) : p.KampanyaliVer2(carino, tip);
    };
    // The guard is cleared before anything else. On success the title becomes the row count plus
    // the list name, so 37 rows give "37=Yeni Stoklar".
    y.sonra = [this](bool hata) {
        m_yukleniyor = false;
        if (!hata) {
            const QString ek = m_tur == Tur::Yeni ? QStringLiteral("=Yeni Stoklar") : QStringLiteral("=Kampanyalı");
            m_ana.sekmeBasligiYaz(sayfaAdi(), QString::number(tablo().satirSayisi()) + ek);
            SutunGenislikleriniAyarla();
        }
        emit yuklendi(hata);
    };
    SekmeYukle(m_ana.baglanti(), std::move(y));
}

void KalemListesi::ciftTiklandi()
{
    // Double clicks are ignored while a load runs.
    if (m_yukleniyor)
        return;
    const int satir = m_izgara->odakSatiri();
    // A negative row means there is no focused row.
    if (satir < 0)
        return;
    const qint64 stokno = tablo().tamsayi(satir, u"STOK_STOKNO");
    // Decided on the fresh basket; the list may have been loaded again meanwhile, so the item
    // is looked up by its number when the decision comes.
    QPointer<KalemListesi> liste(this);
    // The QPointer makes the callback do nothing if the list has been deleted before the decision
    // comes.
    SepettekiniDuzenleYaDaEkle(m_ana, stokno, [liste, stokno] {
        if (!liste)
            return;
        const SonucTablosu& t = liste->tablo();
        // If the item is no longer in the reloaded list, nothing is added.
        for (int r = 0; r < t.satirSayisi(); ++r) {
            if (t.tamsayi(r, u"STOK_STOKNO") != stokno)
                continue;
            if (liste->m_tur == Tur::Yeni)
                YeniSepeteEkle(liste->m_ana, t, r);
            else
                KampanyaliSepeteEkle(liste->m_ana, t, r);
            return;
        }
    });
}

void KalemListesi::SutunGenislikleriniAyarla()
{
    int ekran = 0;
    // An injected width function takes precedence over the screen. With neither, the width stays 0
    // and the narrow-screen fitting is used.
    if (m_ekranGenisligi) {
        ekran = m_ekranGenisligi();
    } else if (const QScreen* s = screen()) {
        ekran = s->geometry().width();
    }
    if (ekran > kDarEkran)
        m_izgara->agirligaGoreBoyutla(30);
    else
        m_izgara->enIyiSigdir();
}

} // namespace zelvar
