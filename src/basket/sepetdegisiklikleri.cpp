/*
 * Turns the server's rows of changed basket lines into SepetDegisikligi values, computing old and
 * new line amounts with SatirHesapla. yeniToplamlar then walks the basket's ticked rows and uses a
 * change's new amounts when its SIRANO matches, and the basket's own amounts otherwise.
 * stokDurumuAdi gives the display name of a stock-state code.
 */
#include "sepetdegisiklikleri.h"

#include <QHash>

#include <cmath>

namespace zelvar
{

bool SepetDegisikligi::fiyatDegisti() const
{
    // Prices count as different only from a gap of 1e-7 up, so floating-point noise is not
    // reported as a change. Tax rates are whole numbers and compared exactly.
    auto farkli = [](double a, double b) { return std::abs(a - b) >= 0.0000001; };
    if (farkli(eskiFiyat, yeniFiyat) || eskiKdv != yeniKdv)
        return true;
    // eskiOranlar and yeniOranlar share the Oranlar type, so they are the same length, and each
    // rate is compared pairwise.
    for (size_t i = 0; i < eskiOranlar.size(); ++i)
        if (farkli(eskiOranlar[i], yeniOranlar[i]))
            return true;
    return false;
}

QList<SepetDegisikligi> sepetDegisiklikleriOku(const SonucTablosu& t)
{
    QList<SepetDegisikligi> l;
    // The ESKIDURUM column may be missing. Then, or when its cell is blank, the old state is -1
    // and durumDegisti stays false.
    const int eskiDurum = t.sutunBul(u"ESKIDURUM");
    for (int r = 0; r < t.satirSayisi(); ++r) {
        SepetDegisikligi d;
        d.sirano = int(t.tamsayi(r, u"SIRANO"));
        d.stokno = int(t.tamsayi(r, u"STOKNO"));
        d.barkod = t.metin(r, u"BARKOD");
        d.stokadi = t.metin(r, u"STOKADI");
        d.miktar = t.ondalik(r, u"MIKTAR");
        d.eskiFiyat = t.ondalik(r, u"ESKIFIYAT");
        d.yeniFiyat = t.ondalik(r, u"YENIFIYAT");
        d.eskiOranlar = {t.ondalik(r, u"ESKIIND1"), t.ondalik(r, u"ESKIIND2"), t.ondalik(r, u"ESKIIND3"),
                         t.ondalik(r, u"ESKIIND4")};
        d.yeniOranlar = {t.ondalik(r, u"YENIIND1"), t.ondalik(r, u"YENIIND2"), t.ondalik(r, u"YENIIND3"),
                         t.ondalik(r, u"YENIIND4")};
        d.eskiIndirim = t.metin(r, u"ESKIINDIRIMYAZI");
        d.yeniIndirim = t.metin(r, u"YENIINDIRIMYAZI");
        d.eskiKdv = int(t.tamsayi(r, u"ESKIKDV"));
        d.yeniKdv = int(t.tamsayi(r, u"YENIKDV"));
        d.eskiDurum = eskiDurum >= 0 && !t.bosHucre(r, eskiDurum) ? int(t.tamsayi(r, eskiDurum)) : -1;
        d.yeniDurum = int(t.tamsayi(r, u"YENIDURUM"));
        d.eski = SatirHesapla(d.miktar, d.eskiFiyat, d.eskiOranlar, d.eskiKdv);
        d.yeni = SatirHesapla(d.miktar, d.yeniFiyat, d.yeniOranlar, d.yeniKdv);
        l.append(d);
    }
    return l;
}

Toplamlar yeniToplamlar(const SonucTablosu& sepet, const QList<SepetDegisikligi>& degisiklikler)
{
    // Keyed by SIRANO; a duplicate SIRANO keeps the later change. The pointers refer into
    // `degisiklikler` and are used only inside this call.
    QHash<int, const SepetDegisikligi*> yeni;
    for (const SepetDegisikligi& d : degisiklikler)
        yeni.insert(d.sirano, &d);
    const int sec = sepet.sutunBul(u"SEC");
    const int sira = sepet.sutunBul(u"SIRANO");
    YuruyenToplam t;
    // Without a SEC column, no row counts and the totals are those of an empty YuruyenToplam.
    for (int r = 0; sec >= 0 && r < sepet.satirSayisi(); ++r) {
        // Only rows whose SEC is exactly 1 are counted; blank or 0 means the line is not ticked.
        if (sepet.bosHucre(r, sec) || sepet.ondalik(r, sec) != 1.0)
            continue;
        // Without a SIRANO column, every ticked row is counted at the basket's own amounts.
        const SepetDegisikligi* d = sira >= 0 ? yeni.value(int(sepet.tamsayi(r, sira)), nullptr) : nullptr;
        if (d)
            t.ekle(d->yeni.tutar, d->yeni.indirimTutar, d->yeni.vergiTutari);
        else
            t.ekle(sepet.ondalik(r, u"TUTAR"), sepet.ondalik(r, u"INDIRIMTUTAR"), sepet.ondalik(r, u"VERGITUTARI"));
    }
    return t.satirVergileriyle();
}

QString stokDurumuAdi(int durum)
{
    static const char* const adlar[] = {"Yok", "Var", "Telefon Açınız", "Yolda", "Özel Sipariş", "Tedarik Sürecinde"};
    // Codes 0 to 5 have names; for example, 3 gives "Yolda". Any other value, -1 included, gives
    // an empty string.
    return durum >= 0 && durum < int(std::size(adlar)) ? QString::fromUtf8(adlar[durum]) : QString();
}

} // namespace zelvar
