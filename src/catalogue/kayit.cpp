/*
 * Registers the catalogue with the page registry: four pages, one search-bar slot, then the
 * search-routing service. Each page entry carries a name, caption, icon, sort number, indicator
 * name and a factory lambda that builds the widget under the given parent. The search-bar slot
 * builds no widget of its own. It borrows the bar of the page registered as "sstoklistesi", so
 * that page has to be reachable through ana.sayfa when the slot is built.
 */
#include "kayit.h"

#include "aramayonlendir.h"
#include "duyurular.h"
#include "kalemlistesi.h"
#include "stoklistesi.h"

#include "widgets/anabaglam.h"

namespace zelvar
{

void katalogKaydet(SayfaKaydi& kayit)
{
    kayit.sayfaEkle({.ad = QStringLiteral("sstoklistesi"),
                     .baslik = QStringLiteral("Stok Listesi"),
                     .simge = Simge::Stok,
                     .sira = 10,
                     .gosterge = QStringLiteral("gifstokara"),
                     .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* { return new StokListesi(ana, ust); }});
    // The search box and its buttons lead the search bar.
    kayit.yuvaEkle({.yuva = Yuva::AramaCubugu, .sira = 10, .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* {
                        // The page is found by its registered name. dynamic_cast gives null when
                        // no such page exists or it is not a StokListesi, and the slot then
                        // returns null.
                        auto* s = dynamic_cast<StokListesi*>(ana.sayfa(QStringLiteral("sstoklistesi")));
                        QWidget* cubuk = s ? s->aramaCubugu() : nullptr;
                        if (cubuk) {
                            // Reparenting moves the bar out of the stock list page into the slot's
                            // parent. A reparented Qt widget is hidden, hence the show().
                            cubuk->setParent(ust);
                            cubuk->show();
                        }
                        return cubuk;
                    }});
    kayit.sayfaEkle({.ad = QStringLiteral("syeniler"),
                     .baslik = QStringLiteral("Yeni Stoklar"),
                     .simge = Simge::Yeni,
                     .sira = 50,
                     .gosterge = QStringLiteral("gifyeniler"),
                     .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* {
                         return new KalemListesi(ana, KalemListesi::Tur::Yeni, ust);
                     }});
    kayit.sayfaEkle({.ad = QStringLiteral("skampanyali"),
                     .baslik = QStringLiteral("Kampanyalı Stoklar"),
                     .simge = Simge::Kampanya,
                     .sira = 60,
                     .gosterge = QStringLiteral("gifkampanyali"),
                     .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* {
                         return new KalemListesi(ana, KalemListesi::Tur::Kampanya, ust);
                     },
                     // Kind 4 is offered no campaign.
                     .gorunur = [](int tip) { return tip != 4; }});
    kayit.sayfaEkle({.ad = QStringLiteral("sTabSheetduyuru"),
                     .baslik = QStringLiteral("Duyurular"),
                     .simge = Simge::Duyuru,
                     .sira = 70,
                     .gosterge = QStringLiteral("gifduyuru"),
                     .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* { return new DuyuruListesi(ana, ust); }});
    aramaYonlendirmeHizmetiniKaydet(kayit);
}

} // namespace zelvar
