#include "kayit.h"

#include "stoklistesi.h"
#include "sutunlar.h"

#include "widgets/anabaglam.h"
#include "widgets/izgara.h"
#include "widgets/izgarasayfasi.h"

namespace zelvar
{

namespace
{

// The staff see the remaining stock and the ordered quantities; kind 4 is offered no campaign.
void kalemSutunKurali(Izgara& g, int musteriTipi, bool kampanyaSutunlari)
{
    if (musteriTipi == 1 || musteriTipi == 2) {
        for (const char16_t* alan : {u"KALAN", u"ALINANSIPARIS", u"VERILENSIPARIS"})
            g.sutunAyarla(alan, true, true);
    } else if (musteriTipi == 4 && kampanyaSutunlari) {
        g.sutunAyarla(u"KAMPFIYAT", false, false);
        g.sutunAyarla(u"K", false, false);
    }
}

QWidget* kalemListesi(const QString& izgaraAdi, const QList<SutunTanimi>& sutunlar, bool kampanyaSutunlari,
                      QWidget* ust)
{
    auto* s = new IzgaraSayfasi(izgaraAdi, ust);
    s->izgara()->setSutunlar(sutunlar);
    s->setKullaniciTipiKurali([kampanyaSutunlari](Izgara& g, int tip) { kalemSutunKurali(g, tip, kampanyaSutunlari); });
    return s;
}

} // namespace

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
                        auto* s = dynamic_cast<StokListesi*>(ana.sayfa(QStringLiteral("sstoklistesi")));
                        QWidget* cubuk = s ? s->aramaCubugu() : nullptr;
                        if (cubuk) {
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
                     .olustur = [](AnaBaglam&, QWidget* ust) {
                         return kalemListesi(QStringLiteral("cxGridDBTableView5"), yeniStokSutunlari(), true, ust);
                     }});
    kayit.sayfaEkle({.ad = QStringLiteral("skampanyali"),
                     .baslik = QStringLiteral("Kampanyalı Stoklar"),
                     .simge = Simge::Kampanya,
                     .sira = 60,
                     .gosterge = QStringLiteral("gifkampanyali"),
                     .olustur =
                         [](AnaBaglam&, QWidget* ust) {
                             return kalemListesi(QStringLiteral("cxGridDBTableViewkampanyali"), kampanyaliSutunlari(),
                                                 false, ust);
                         },
                     .gorunur = [](int tip) { return tip != 4; }});
    kayit.sayfaEkle({.ad = QStringLiteral("sTabSheetduyuru"),
                     .baslik = QStringLiteral("Duyurular"),
                     .simge = Simge::Duyuru,
                     .sira = 70,
                     .gosterge = QStringLiteral("gifduyuru"),
                     .olustur = [](AnaBaglam&, QWidget* ust) -> QWidget* {
                         return new IzgaraSayfasi(QStringLiteral("cxGridduyuruBandedDuyuru"), ust);
                     }});
}

} // namespace zelvar
