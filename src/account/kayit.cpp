/*
 * Registers the account's four pages, the Raporlar menu item and a setup step with the main
 * window's SayfaKaydi. Each page entry holds a factory lambda, so a page object is built only when
 * the registry calls it with an AnaBaglam and a parent.
 */
#include "kayit.h"

#include "bakiyelersayfasi.h"
#include "cariekstre.h"
#include "hesaphizmeti.h"
#include "oncekisiparisler.h"
#include "raporform.h"
#include "sanalpos.h"

#include "widgets/anabaglam.h"

#include <memory>

namespace zelvar
{

namespace
{

bool personel(int tip)
{
    // This is the visibility test of the Raporlar item: it is true only for type 1 or 2.
    return tip == 1 || tip == 2;
}

} // namespace

void hesapKaydet(SayfaKaydi& kayit)
{
    // The gosterge name here is the one OncekiSiparisler looks up through AnaBaglam while it
    // loads.
    kayit.sayfaEkle(
        {.ad = QStringLiteral("sonceki"),
         .baslik = QStringLiteral("Önceki Siparişler"),
         .simge = Simge::Siparis,
         .sira = 30,
         .gosterge = QStringLiteral("gifoncekiler"),
         .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* { return new OncekiSiparisler(ana, ust); }});
    kayit.sayfaEkle({.ad = QStringLiteral("sccariekstre"),
                     .baslik = QStringLiteral("Cari Ekstre"),
                     .simge = Simge::Ekstre,
                     .sira = 40,
                     .gosterge = QStringLiteral("gifekstre"),
                     .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* { return new CariEkstre(ana, ust); }});
    kayit.sayfaEkle(
        {.ad = QStringLiteral("sTabbakiyeler"),
         .baslik = QStringLiteral("Bakiyeler"),
         .simge = Simge::Bakiye,
         .sira = 80,
         .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* { return new BakiyelerSayfasi(ana, ust); }});
    kayit.sayfaEkle({.ad = QStringLiteral("ss"),
                     .baslik = QStringLiteral("Sanal Pos"),
                     .simge = Simge::Pos,
                     .sira = 90,
                     .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* { return new SanalPos(ana, ust); }});
    // The action takes the main window, the connection and the sign-in details from AnaBaglam each
    // time it runs.
    kayit.menuEkle({.ad = QStringLiteral("R1"),
                    .baslik = QStringLiteral("Raporlar"),
                    .sira = 50,
                    .eylem = [](AnaBaglam& ana) { RaporlariGoster(ana.anaPencere(), ana.baglanti(), ana.bilgi()); },
                    .gorunur = personel});
    // The balances and the order history for the other pages (previous orders, stock list,
    // staff console).
    kayit.kurulumEkle(
        [](AnaBaglam& ana) { ana.hizmetler().sahiplen<HesapHizmeti>(std::make_unique<HesapPencereleri>(ana)); });
}

} // namespace zelvar
