#include "kayit.h"

#include "cariekstre.h"
#include "hesaphizmeti.h"
#include "oncekisiparisler.h"
#include "sanalpos.h"

#include "widgets/anabaglam.h"
#include "widgets/izgarasayfasi.h"

#include <memory>

namespace zelvar
{

namespace
{

bool personel(int tip)
{
    return tip == 1 || tip == 2;
}

ParcaUretici izgaraSayfasi(const QString& izgaraAdi)
{
    return [izgaraAdi](AnaBaglam&, QWidget* ust) -> QWidget* { return new IzgaraSayfasi(izgaraAdi, ust); };
}

} // namespace

void hesapKaydet(SayfaKaydi& kayit)
{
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
    kayit.sayfaEkle({.ad = QStringLiteral("sTabbakiyeler"),
                     .baslik = QStringLiteral("Bakiyeler"),
                     .simge = Simge::Bakiye,
                     .sira = 80,
                     .olustur = izgaraSayfasi(QStringLiteral("cxGridBakiye"))});
    kayit.sayfaEkle({.ad = QStringLiteral("ss"),
                     .baslik = QStringLiteral("Sanal Pos"),
                     .simge = Simge::Pos,
                     .sira = 90,
                     .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* { return new SanalPos(ana, ust); }});
    kayit.menuEkle({.ad = QStringLiteral("R1"), .baslik = QStringLiteral("Raporlar"), .sira = 50, .gorunur = personel});
    kayit.kurulumEkle(
        [](AnaBaglam& ana) { ana.hizmetler().sahiplen<HesapHizmeti>(std::make_unique<HesapPencereleri>(ana)); });
}

} // namespace zelvar
