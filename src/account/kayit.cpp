#include "kayit.h"

#include "hesappencereleri.h"
#include "raporform.h"

#include "widgets/anabaglam.h"
#include "widgets/izgara.h"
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
    kayit.sayfaEkle({.ad = QStringLiteral("sonceki"),
                     .baslik = QStringLiteral("Önceki Siparişler"),
                     .simge = Simge::Siparis,
                     .sira = 30,
                     .gosterge = QStringLiteral("gifoncekiler"),
                     .olustur = [](AnaBaglam&, QWidget* ust) -> QWidget* {
                         auto* s = new IzgaraSayfasi(QStringLiteral("cxGridOnceki"), ust);
                         // This grid marks its selection with the header colours.
                         s->izgara()->setSecimRenkleri(QColor(0, 64, 128), Qt::white);
                         return s;
                     }});
    kayit.sayfaEkle({.ad = QStringLiteral("sccariekstre"),
                     .baslik = QStringLiteral("Cari Ekstre"),
                     .simge = Simge::Ekstre,
                     .sira = 40,
                     .gosterge = QStringLiteral("gifekstre"),
                     .olustur = izgaraSayfasi(QStringLiteral("cxGridEkstre"))});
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
                     .olustur = izgaraSayfasi(QStringLiteral("cxGridPos"))});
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
