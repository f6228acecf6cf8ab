#include "tanitimlar.h"

#include "acilisreklam.h"
#include "hareketliresim.h"
#include "kayanyazi.h"

#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "remote/tel.h"
#include "widgets/anabaglam.h"
#include "widgets/arayuz.h"
#include "widgets/baglantikontrol.h"
#include "widgets/diyalog.h"
#include "widgets/hizmetler.h"
#include "widgets/mesaj.h"

#include <QLocale>

namespace zelvar
{

namespace
{

// A start item's server work on its own clone of the main connection, opened through the
// reporting guard (which has told the user when it gave up). An error of the call ends the
// item; `bildir` shows its text, and the start list goes on with the next item either way.
bool ogeCalistir(AnaBaglam& ana, const std::function<void(TServerMethods1Client&)>& is, bool bildir = true)
{
    std::unique_ptr<Baglanti> klon;
    ArayuzdeCalistir([&] { klon = ana.baglanti().Clone(); });
    if (!BaglantiKontrol(*klon, 1))
        return false;
    try {
        TServerMethods1Client p(*klon);
        is(p);
    } catch (const std::exception& e) {
        klon->Close();
        if (bildir)
            MesajGoster(QString::fromUtf8(e.what()), MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
        return false;
    }
    klon->Close();
    return true;
}

enum class Banner {
    Bos,   // announced size 0
    Eksik, // the bytes do not add up to the announced size: dropped without a word
    Tam,
};

using BannerMetodu = QByteArray (TServerMethods1Client::*)(qint64&);

Banner bannerIndir(TServerMethods1Client& p, BannerMetodu metot, QByteArray& bellek)
{
    qint64 boy = 0;
    QByteArray akis;
    try {
        akis = (p.*metot)(boy);
    } catch (const UzakHata& e) {
        // The transport refuses a stream whose bytes differ from the length announced with it.
        if (e.sinif() == tel::kProtokolHatasi)
            return Banner::Eksik;
        throw;
    }
    if (boy == 0)
        return Banner::Bos;
    if (akis.size() != boy)
        return Banner::Eksik;
    bellek = std::move(akis);
    return Banner::Tam;
}

} // namespace

void KayanYaziAl(AnaBaglam& ana, TanitimYuzeyleri& y)
{
    QString metin;
    if (!ogeCalistir(ana, [&](TServerMethods1Client& p) { metin = p.KayanYaziGetir(); }))
        return;
    ArayuzdeCalistir([&] {
        KayanYazi* k = y.kayanyazi;
        if (!k)
            return;
        k->durdur();
        k->temizle();
        if (!metin.trimmed().isEmpty())
            k->metinEkle(metin, true);
        k->baslat(); // also with nothing to show
    });
}

void BannerREsimAl(AnaBaglam& ana, TanitimYuzeyleri& y)
{
    QByteArray bellek;
    Banner sonuc = Banner::Eksik;
    if (!ogeCalistir(ana, [&](TServerMethods1Client& p) {
            sonuc = bannerIndir(p, &TServerMethods1Client::BannerResimVer, bellek);
        }))
        return;
    // Empty: the header keeps what it shows.
    if (sonuc != Banner::Tam)
        return;
    ArayuzdeCalistir([&] {
        if (y.RxGIFAnimator1)
            y.RxGIFAnimator1->yukle(bellek);
    });
}

void BannerREsimAlUst(AnaBaglam& ana, TanitimYuzeyleri& y)
{
    QByteArray bellek;
    Banner sonuc = Banner::Eksik;
    if (!ogeCalistir(ana, [&](TServerMethods1Client& p) {
            sonuc = bannerIndir(p, &TServerMethods1Client::BannerResimVer2, bellek);
        }))
        return;
    if (sonuc == Banner::Eksik)
        return;
    ArayuzdeCalistir([&] {
        HareketliResim* serit = y.RxGIFAnimator2;
        if (!serit)
            return;
        if (sonuc == Banner::Bos)
            serit->temizle(); // collapses to zero height
        else
            serit->yukle(bellek); // takes the picture's height
    });
}

void BannerREsimAlAlt(AnaBaglam& ana, TanitimYuzeyleri& y)
{
    QByteArray bellek;
    Banner sonuc = Banner::Eksik;
    if (!ogeCalistir(ana, [&](TServerMethods1Client& p) {
            sonuc = bannerIndir(p, &TServerMethods1Client::BannerResimVer3, bellek);
        }))
        return;
    if (sonuc == Banner::Eksik)
        return;
    ArayuzdeCalistir([&] {
        QWidget* bant = y.altBant;
        KayanYazi* afis = y.RealTimeMarquee1;
        if (!bant || !afis)
            return;
        if (sonuc == Banner::Bos) {
            bant->setFixedHeight(40);
            return;
        }
        // Ten bytes or fewer hold no picture; bytes that are no picture are passed over too.
        QPixmap resim;
        if (bellek.size() <= 10 || !resim.loadFromData(bellek))
            return;
        y.Image3 = resim;
        afis->temizle();
        afis->resimEkle(y.Image3);
        afis->setFixedHeight(resim.height());
        afis->show();
        afis->baslat();
        bant->setFixedHeight(resim.height() + 40); // the ticker keeps its 40 pixels below
    });
}

void AcilisReklamAdetAl(AnaBaglam& ana, TanitimYuzeyleri& y)
{
    y._acilisadet = 0;
    int adet = 0;
    // An error leaves the count 0, so no opening screen is shown, and the caption alone.
    if (!ogeCalistir(
            ana, [&](TServerMethods1Client& p) { adet = p.AcilisReklamAdet(); }, false))
        return;
    y._acilisadet = adet;
    ArayuzdeCalistir([&] {
        ana.sekmeBasligiYaz(QStringLiteral("sTabSheetduyuru"), QString::number(adet) + QStringLiteral("=Duyurular"));
    });
}

void BalonYaz(AnaBaglam& ana, TanitimYuzeyleri&)
{
    auto kopya = std::make_unique<TSonucBilgisi>();
    ArayuzdeCalistir([&] { kopya->Kopyala(ana.bilgi()); });
    SonucTablosu sayaclar;
    if (!ogeCalistir(ana, [&](TServerMethods1Client& p) {
            sayaclar = p.BalonGetir(std::move(kopya));
            if (sayaclar.sutunSayisi() < kSayacSekmeleri.size())
                throw UzakHata(tel::kProtokolHatasi, QStringLiteral("Sayaç satırında %1 alan var, %2 bekleniyordu")
                                                         .arg(sayaclar.sutunSayisi())
                                                         .arg(kSayacSekmeleri.size()));
        }))
        return;
    // Normally one row; no row leaves every caption as it is.
    for (int r = 0; r < sayaclar.satirSayisi(); ++r) {
        const QStringList basliklar = BalonBasliklari(sayaclar, r);
        ArayuzdeCalistir([&] {
            for (int i = 0; i < kSayacSekmeleri.size(); ++i)
                ana.sekmeBasligiYaz(kSayacSekmeleri[i], basliklar[i]);
        });
    }
}

QStringList BalonBasliklari(const SonucTablosu& t, int satir)
{
    return {
        QString::number(t.tamsayi(satir, 0)) + QStringLiteral("=Sepet"),
        QString::number(t.tamsayi(satir, 1)) + QStringLiteral("=Yeni Stoklar"),
        QString::number(t.tamsayi(satir, 2)) + QStringLiteral("=Kampanyalı"),
        QString::number(t.tamsayi(satir, 3)) + QStringLiteral("=Duyurular"),
        BakiyeSayaci(t.ondalik(satir, 4)) + QStringLiteral("=Bakiyeler"),
    };
}

QString BakiyeSayaci(double deger)
{
    QLocale yerel;
    yerel.setNumberOptions(yerel.numberOptions() | QLocale::OmitGroupSeparator);
    return yerel.toString(deger, 'f', QLocale::FloatingPointShortest);
}

void AcilisEkraniGoster(AnaBaglam& ana, TanitimYuzeyleri& y)
{
    if (y._acilisadet <= 0)
        return;
    QString arama;
    int sonuc = QDialog::Rejected;
    {
        Tacilisreklam pencere(ana.anaPencere());
        pencere.Ac(ana.anaPencere(), ana.baglanti(), ana.bilgi());
        sonuc = DiyalogCalistir(pencere);
        arama = pencere.arama;
    }
    // The window is gone before the search runs.
    if (sonuc != QDialog::Accepted || arama.trimmed().isEmpty())
        return;
    if (AramaYonlendirmeHizmeti* h = ana.hizmet<AramaYonlendirmeHizmeti>())
        h->aramaYonlendir(arama);
}

} // namespace zelvar
