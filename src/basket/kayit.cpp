#include "kayit.h"

#include "sepetsayfasi.h"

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
}

} // namespace zelvar
