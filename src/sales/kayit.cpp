#include "kayit.h"

#include "seccari.h"

#include "widgets/anabaglam.h"
#include "widgets/diyalog.h"
#include "widgets/sayfakaydi.h"

#include <QPushButton>

namespace zelvar
{

namespace
{

// The console for whoever asks: the sign-in window for staff, and "Başka Cari Seç".
class CariSecimi : public CariSecimHizmeti
{
public:
    explicit CariSecimi(AnaBaglam& ana) : m_ana(ana) {}

    Sonuc cariSec(QWidget* sahip, Baglanti& bag, TSonucBilgisi& bilgi) override
    {
        Tseccari konsol(sahip);
        konsol.bag = &bag;
        konsol.bilgim = &bilgi;
        konsol.hesap = m_ana.hizmet<HesapHizmeti>();
        // A server that cannot be reached is reported once, not once per counter.
        if (konsol.SepetSayisiYaz())
            konsol.TusSonuclari();
        const int sonuc = DiyalogCalistir(konsol);
        if (konsol.surecBitirildi())
            return Sonuc::SurecBitti;
        return sonuc == QDialog::Accepted ? Sonuc::Secildi : Sonuc::Kapatildi;
    }

private:
    AnaBaglam& m_ana;
};

// "Başka Cari Seç": the console, then the whole window follows the (possibly new) dealer.
void BaskaCariSec(AnaBaglam& ana)
{
    CariSecimHizmeti* secim = ana.hizmet<CariSecimHizmeti>();
    if (!secim)
        return;
    if (secim->cariSec(ana.anaPencere(), ana.baglanti(), ana.bilgi()) == CariSecimHizmeti::Sonuc::SurecBitti)
        return;
    ana.cariDegisti();
}

// Shown to staff only, who act for a dealer they choose.
class BaskaCariDugmesi : public QPushButton, public AnaPencereParcasi
{
public:
    BaskaCariDugmesi(AnaBaglam& ana, QWidget* ust) : QPushButton(QStringLiteral("Başka Cari Seç"), ust)
    {
        setObjectName(QStringLiteral("musteritus"));
        setMinimumWidth(fontMetrics().horizontalAdvance(text()) + 24);
        setVisible(false);
        connect(this, &QPushButton::clicked, this, [&ana] { BaskaCariSec(ana); });
    }
    void kullaniciTipineUyarla(int musteriTipi) override { setVisible(musteriTipi == 1 || musteriTipi == 2); }
};

} // namespace

void satisKaydet(SayfaKaydi& kayit)
{
    kayit.yuvaEkle({.yuva = Yuva::AramaCubugu, .sira = 20, .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* {
                        return new BaskaCariDugmesi(ana, ust);
                    }});
    // Made before sign-in, which opens the console for staff.
    kayit.hizmetEkle(
        [](AnaBaglam& ana) { ana.hizmetler().sahiplen<CariSecimHizmeti>(std::make_unique<CariSecimi>(ana)); });
}

} // namespace zelvar
