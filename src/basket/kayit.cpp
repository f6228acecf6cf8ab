#include "kayit.h"

#include "hizlisiparis.h"
#include "sepetsayfasi.h"

#include "widgets/anabaglam.h"

#include "widgets/sayfakaydi.h"

namespace zelvar
{

void sepetKaydet(SayfaKaydi& kayit)
{
    kayit.sayfaEkle({.ad = QStringLiteral("ssepet"),
                     .baslik = QStringLiteral("Sepet"),
                     .simge = Simge::Sepet,
                     .sira = 20,
                     .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* { return new SepetSayfasi(ana, ust); }});
    // First in the general menu: the quickest way to a full basket. The basket tab follows
    // the lines that were added.
    kayit.menuEkle({.ad = QStringLiteral("HizliSiparis1"),
                    .baslik = QStringLiteral("Hızlı Sipariş"),
                    .sira = 5,
                    .eylem = [](AnaBaglam& ana) {
                        if (HizliSiparisAc(ana) > 0)
                            ana.sekmeyiAc(QStringLiteral("ssepet"));
                    }});
}

} // namespace zelvar
