/*
 * Fills the item dialog from a row of a catalogue list, runs it modally and sends the accepted
 * values as a basket line; it also fetches the item's server picture on a worker. The stock,
 * new-item and campaign openers differ only in captions, discount text, which boxes staff may edit
 * and whether the discount panel shows. All three end in gosterVeGonder, which snapshots the row
 * into a Kalem before the dialog runs and sends through kalemiGonder on the main connection. The
 * picture fetch works on a cloned connection kept in a shared state object: the worker fills it
 * and the Await continuation reads it on the interface thread.
 */
#include "sepeteekle.h"

#include "stokayarinti.h"

#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "remote/sonuctablosu.h"
#include "remote/tel.h"
#include "widgets/anabaglam.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/diyalog.h"
#include "widgets/mesaj.h"
#include "widgets/sayikutusu.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSpinBox>

#include <cmath>

namespace zelvar
{

namespace
{

// The item's values the basket line needs, taken before the dialog opens so that nothing
// that happens to the list meanwhile can change what is sent.
struct Kalem {
    int stokno = 0;
    QString barkod;
    QString adi;
    double kdv = 0.0;
    int k = 0;
};

// An out-of-range row gives a Kalem of zeros and empty texts; every public caller checks the row
// before this.
Kalem kalemOku(const SonucTablosu& t, int satir)
{
    Kalem k;
    if (satir < 0 || satir >= t.satirSayisi())
        return k;
    // The stock number and K are read as 64-bit integers and narrowed to int for the call.
    k.stokno = static_cast<int>(t.tamsayi(satir, u"STOK_STOKNO"));
    k.barkod = t.metin(satir, u"BARKOD");
    k.adi = t.metin(satir, u"ADI");
    k.kdv = t.ondalik(satir, u"KDV");
    k.k = static_cast<int>(t.tamsayi(satir, u"K"));
    return k;
}

// What the program shows for an error that ends an action: the error's own text.
void hataBildir(const std::exception& e)
{
    MesajGoster(QString::fromUtf8(e.what()), MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
}

// Sets only the VAT rate and the read-only labels; the price and discount boxes are filled by each
// opener.
void basliklariDoldur(Tstokayarinti& d, const SonucTablosu& t, int satir)
{
    d.setKdvoran(t.ondalik(satir, u"KDV"));
    d.barkod->setText(t.metin(satir, u"BARKOD"));
    d.adi->setText(t.metin(satir, u"ADI"));
    d.marka->setText(t.metin(satir, u"MARKA"));
    d.finishkod->setText(t.metin(satir, u"FINISHKOD"));
    d.model->setText(t.metin(satir, u"MODEL"));
}

void oranlariDoldur(Tstokayarinti& d, const SonucTablosu& t, int satir)
{
    d.edindirim1->setDeger(t.ondalik(satir, u"IND1"));
    d.edindirim2->setDeger(t.ondalik(satir, u"IND2"));
    d.edindirim3->setDeger(t.ondalik(satir, u"IND3"));
    d.edindirim4->setDeger(t.ondalik(satir, u"IND4"));
}

// The row's stock state; -1 when the list does not carry one.
int stokDurumu(const SonucTablosu& t, int satir)
{
    const int s = t.sutunBul(u"DURUM");
    // The column is looked up by name on every call. A table without DURUM gives -1, and so does
    // an empty cell in that row.
    return s < 0 || t.bosHucre(satir, s) ? -1 : static_cast<int>(t.tamsayi(satir, s));
}

void duzenlemeyeAc(Tstokayarinti& d)
{
    // Staff may change the unit price and the four rates; the three total boxes stay read-only for
    // everyone.
    for (SayiKutusu* k : {d.birimfiyat, d.edindirim1, d.edindirim2, d.edindirim3, d.edindirim4})
        k->setSaltOkunur(false);
}

bool personel(AnaBaglam& ana)
{
    // Only customer kinds 1 and 2 count here; every other kind gets read-only price and rates and
    // no discount panel.
    const int tip = ana.bilgi().MusteriTipi();
    return tip == 1 || tip == 2;
}

void kalemiGonder(AnaBaglam& ana, const Kalem& kalem, int miktar, double fiyat, double ind1, double ind2, double ind3,
                  double ind4)
{
    // The session info is copied before the connection check; the copy is moved into the call,
    // while CARINO and Sirano are read from the live session.
    auto kopya = std::make_unique<TSonucBilgisi>();
    kopya->Kopyala(ana.bilgi());
    Baglanti& bagc = ana.baglanti();
    // When the guard fails, the function returns at once: nothing is sent, nothing is closed and
    // the basket is not refreshed.
    if (!BaglantiKontrol(bagc, 1))
        return;
    int sonuc = 0;
    try {
        TServerMethods1Client proxy(bagc);
        // The VAT rate is rounded to a whole number for the call, e.g. 7.6 goes as 8 and 18.0 as
        // 18.
        sonuc = proxy.SepetEkle2(std::move(kopya), ana.bilgi().CARINO(), kalem.stokno, kalem.barkod, kalem.adi, miktar,
                                 std::round(kalem.kdv), fiyat, ind1, ana.bilgi().Sirano(), kalem.k, ind2, ind3, ind4);
    } catch (const std::exception& e) {
        // On failure the connection is closed before the error box is shown.
        bagc.Close();
        hataBildir(e);
        return;
    }
    bagc.Close();
    // Only the answer 1 reloads the basket; any other answer, or a missing basket service, ends
    // silently.
    if (sonuc == 1)
        if (SepetHizmeti* sepet = ana.hizmet<SepetHizmeti>())
            sepet->sepetiYenile();
}

void gosterVeGonder(AnaBaglam& ana, Tstokayarinti& d, const SonucTablosu& t, int satir)
{
    // The snapshot is taken before the dialog runs, so the item sent is the one shown even if the
    // list's table is replaced while the dialog is open.
    const Kalem kalem = kalemOku(t, satir);
    if (DiyalogCalistir(d) != QDialog::Accepted)
        return;
    // Quantity, price and rates come from the dialog as edited; stock number, barcode, name, VAT
    // and K come from the snapshot.
    kalemiGonder(ana, kalem, d.adet->value(), d.birimfiyat->deger(), d.edindirim1->deger(), d.edindirim2->deger(),
                 d.edindirim3->deger(), d.edindirim4->deger());
}

class ResimHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The server picture of an item, read on a worker over an open connection; null when the
// item has none or its bytes do not add up to the announced length.
QImage sunucuResmiOku(Baglanti& bagc, int stokno)
{
    QByteArray akisBaytlari;
    qint64 boy = 0;
    {
        TServerMethods1Client proxy(bagc);
        // ResimVer5 fills `boy` with the announced length alongside the returned bytes; the
        // proxy's scope ends before the bytes are read.
        akisBaytlari = proxy.ResimVer5(stokno, boy);
    }
    QBuffer akis(&akisBaytlari);
    akis.open(QIODevice::ReadOnly);
    akis.seek(0);
    QByteArray bellek;
    if (boy > 0) {
        char blok[1024];
        for (;;) {
            // A read shorter than the block ends the loop, so exactly 2048 bytes take three reads,
            // the last returning 0.
            const qint64 okunan = akis.read(blok, sizeof blok);
            if (okunan > 0)
                bellek.append(blok, okunan);
            if (okunan < qint64(sizeof blok))
                break;
        }
    }
    QImage resim;
    // A zero length or a byte count that differs from it returns a null image without an error;
    // e.g. boy 5000 with 4096 bytes read gives null. Only matching bytes that fail JPEG decoding
    // throw.
    if (boy > 0 && bellek.size() == boy && !resim.loadFromData(bellek, "JPEG"))
        throw ResimHatasi("JPEG resmi okunamadı");
    return resim;
}

} // namespace

namespace
{

// The basket line of an item; 0 when it has none.
int sepetSatiri(const SonucTablosu& sepet, qint64 stokno)
{
    // Without a STOKNO column the loop never runs and 0 comes back. The first matching row wins,
    // and a SIRANO of 0 is read as no line.
    const int sStokno = sepet.sutunBul(u"STOKNO");
    for (int r = 0; sStokno >= 0 && r < sepet.satirSayisi(); ++r)
        if (!sepet.bosHucre(r, sStokno) && sepet.tamsayi(r, sStokno) == stokno)
            return static_cast<int>(sepet.tamsayi(r, u"SIRANO"));
    return 0;
}

} // namespace

void SepettekiniDuzenleYaDaEkle(AnaBaglam& ana, qint64 stokno, std::function<void()> ekle)
{
    SepetHizmeti* hizmet = ana.hizmet<SepetHizmeti>();
    if (!hizmet) {
        ekle();
        return;
    }
    // The service pointer is captured raw into the callback, so the service has to outlive the
    // pending basket fetch.
    hizmet->tazeSepetle([hizmet, stokno, ekle = std::move(ekle)](const SonucTablosu& sepet) {
        if (const int sirano = sepetSatiri(sepet, stokno))
            hizmet->sepetSatiriDuzenle(sirano);
        else
            ekle();
    });
}

void StokSepeteEkle(AnaBaglam& ana, const SonucTablosu& tablo, int satir)
{
    if (satir < 0 || satir >= tablo.satirSayisi())
        return;
    // Only this opener passes the stock number to the dialog constructor, which FormShow uses for
    // the web picture.
    const int stokno = static_cast<int>(tablo.tamsayi(satir, u"STOK_STOKNO"));
    Tstokayarinti d(ana.anaPencere(), stokno);
    DiyalogResminiYukle(ana, d, stokno);
    d.setStokDurumu(stokDurumu(tablo, satir));
    basliklariDoldur(d, tablo, satir);
    if (personel(ana)) {
        duzenlemeyeAc(d);
        d.GridPanel2->setVisible(true);
    }
    const qint64 k = tablo.tamsayi(satir, u"K");
    const QString indirimYazi = tablo.metin(satir, u"INDIRIMYAZI");
    // K picks the captions: 0 keeps the plain price caption with the discount text, a positive K
    // shows the campaign caption. A negative K fills neither the price nor the rates, leaving
    // those boxes at their initial values.
    if (k == 0) {
        d.birimfiyat->setDeger(tablo.ondalik(satir, u"FIYAT"));
        oranlariDoldur(d, tablo, satir);
        d.indirimoran->setText(QStringLiteral("İndirim: %") + indirimYazi);
    } else if (k > 0) {
        d.birimfiyat->setDeger(tablo.ondalik(satir, u"FIYAT"));
        oranlariDoldur(d, tablo, satir);
        d.Label2->setText(QStringLiteral("Kampanyalı Fiyat:"));
        d.indirimoran->setText(QStringLiteral("Kampanyalı ") + indirimYazi);
    }
    gosterVeGonder(ana, d, tablo, satir);
}

void YeniSepeteEkle(AnaBaglam& ana, const SonucTablosu& tablo, int satir)
{
    if (satir < 0 || satir >= tablo.satirSayisi())
        return;
    Tstokayarinti d(ana.anaPencere());
    DiyalogResminiYukle(ana, d, static_cast<int>(tablo.tamsayi(satir, u"STOK_STOKNO")));
    d.setStokDurumu(stokDurumu(tablo, satir));
    basliklariDoldur(d, tablo, satir);
    oranlariDoldur(d, tablo, satir);
    if (personel(ana)) {
        duzenlemeyeAc(d);
        d.GridPanel2->setVisible(true);
    }
    const QString indirimYazi = tablo.metin(satir, u"INDIRIMYAZI");
    d.birimfiyat->setDeger(tablo.ondalik(satir, u"FIYAT"));
    // Written first and overwritten below when K is positive, so a campaign item shows only the
    // campaign text.
    d.indirimoran->setText(QStringLiteral("İndirim:  % ") + indirimYazi);
    if (tablo.tamsayi(satir, u"K") > 0) {
        d.Label2->setText(QStringLiteral("Kampanyalı Fiyat:"));
        d.indirimoran->setText(QStringLiteral("Kampanyalı ") + indirimYazi);
    }
    gosterVeGonder(ana, d, tablo, satir);
}

void KampanyaliSepeteEkle(AnaBaglam& ana, const SonucTablosu& tablo, int satir)
{
    if (satir < 0 || satir >= tablo.satirSayisi())
        return;
    Tstokayarinti d(ana.anaPencere());
    DiyalogResminiYukle(ana, d, static_cast<int>(tablo.tamsayi(satir, u"STOK_STOKNO")));
    d.setStokDurumu(stokDurumu(tablo, satir));
    basliklariDoldur(d, tablo, satir);
    oranlariDoldur(d, tablo, satir);
    // Staff may change price and rates here, but the discount panel stays hidden.
    if (personel(ana))
        duzenlemeyeAc(d);
    // Hidden for every kind here, unlike the other two openers, which show it to staff.
    d.GridPanel2->setVisible(false);
    d.birimfiyat->setDeger(tablo.ondalik(satir, u"FIYAT"));
    d.Label2->setText(QStringLiteral("Kampanyalı Fiyat:"));
    d.indirimoran->setText(QStringLiteral("Kampanyalı ") + tablo.metin(satir, u"INDIRIMYAZI"));
    gosterVeGonder(ana, d, tablo, satir);
}

void SepeteEkleGonder(AnaBaglam& ana, const SonucTablosu& tablo, int satir, int miktar, double fiyat, double ind1,
                      double ind2, double ind3, double ind4)
{
    if (satir < 0 || satir >= tablo.satirSayisi())
        return;
    // Sends with no dialog: the row's values plus the given quantity, price and rates.
    kalemiGonder(ana, kalemOku(tablo, satir), miktar, fiyat, ind1, ind2, ind3, ind4);
}

void SunucuResmiYukle(AnaBaglam& ana, int stokno, QObject* baglam, std::function<void(const QImage&)> bitti)
{
    // State shared by the worker and the continuation. The shared_ptr keeps it alive for both
    // lambdas, whichever of them ends last.
    struct Durum {
        std::unique_ptr<Baglanti> klon;
        QImage resim;
        bool baglanamadi = false;
        QString guvenlik;
        QString hata;
    };
    auto d = std::make_shared<Durum>();
    // The clone is made on the interface thread before the worker starts; the worker then touches
    // only the clone, never the main connection.
    d->klon = ana.baglanti().Clone();
    StartAsync([d, stokno] {
        Baglanti& bagc = *d->klon;
        // On a failed guard, the security error text is kept for the continuation and the clone is
        // dropped on the worker, with no picture attempt.
        if (!BaglantiKontrol(bagc, 0)) {
            d->baglanamadi = true;
            d->guvenlik = bagc.guvenlikHatasi();
            d->klon.reset();
            return;
        }
        try {
            d->resim = sunucuResmiOku(bagc, stokno);
        } catch (const UzakHata& e) {
            // A stream the transport could not take over whole (its bytes differ from the
            // announced length) is a picture whose bytes do not add up: nothing is said.
            if (e.sinif() != tel::kProtokolHatasi)
                d->hata = e.sinif() + QStringLiteral(": ") + e.mesaj();
        } catch (const ResimHatasi& e) {
            d->hata = QStringLiteral("EResimHatasi: ") + QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            d->hata = QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
        }
        bagc.Close();
        // The clone is closed and destroyed on the worker that used it, on every path except the
        // early return above, which only destroys it.
        d->klon.reset();
    })
        ->Await(
            [d, bitti = std::move(bitti)] {
                // A message comes before `bitti`, and `bitti` still runs after a failure, getting
                // the null picture in `d->resim`.
                if (d->baglanamadi)
                    BaglantiHatasiGoster(d->guvenlik);
                else if (!d->hata.isEmpty())
                    DuzMesaj(d->hata);
                if (bitti)
                    bitti(d->resim);
            },
            baglam);
}

void DiyalogResminiYukle(AnaBaglam& ana, Tstokayarinti& d, int stokno)
{
    // The dialog is marked as waiting before the fetch starts, so the loading label can show as
    // soon as the dialog opens.
    d.sunucuResmiBekleniyor();
    Tstokayarinti* diyalog = &d;
    // The dialog itself is the context object, so the raw pointer in the callback is used only
    // while the dialog exists.
    SunucuResmiYukle(ana, stokno, diyalog, [diyalog](const QImage& resim) { diyalog->sunucuResmiGeldi(resim); });
}

} // namespace zelvar
