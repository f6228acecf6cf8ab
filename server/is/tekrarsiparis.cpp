// Ordering again: the lines of an earlier order go back into the account's basket at today's
// prices, all of them or none.

#include "fiyatlar.h"
#include "oturum.h"
#include "para.h"

#include <QDateTime>

namespace zelvar::is
{

namespace
{

using A = AlanTuru;

// One row per line of the order that still has a quantity, in the order's line order. EKLENDI
// is 1 for a line put into the basket (SEPETSIRANO its new basket line) and 0 for an item that
// is no longer sold.
constexpr SutunTanimi kSonuc[] = {
    {"STOKNO", A::Integer}, {"BARKOD", A::String, 30}, {"STOKADI", A::String, 100},
    {"MIKTAR", A::Float},   {"EKLENDI", A::Integer},   {"SEPETSIRANO", A::Integer},
};

struct EskiSatir {
    int stokno = 0;
    QString barkod;
    QString stokadi;
    double miktar = 0;
};

// The catalogue's side of an item today; `satista` false when it is withdrawn from sale.
struct Katalog {
    bool satista = false;
    QString barkod, adi;
    double kdv = 0;
    double liste = 0;
    double kampanyaFiyati = 0;
    bool kampanya = false;
};

Katalog katalogdan(Veritabani& db, int stokno)
{
    Sorgu q(db, QStringLiteral("SELECT s.barkod, s.adi, s.kdv, s.listefiyat, s.kampfiyat, s.kampanya, k.stokno "
                               "FROM stok s LEFT JOIN satistan_kalkan k ON k.stokno = s.stokno WHERE s.stokno = ?"));
    q.calistir(stokno);
    Katalog k;
    if (!q.sonraki() || !q.bosMu(6))
        return k;
    k.satista = true;
    k.barkod = q.metin(0);
    k.adi = q.metin(1);
    k.kdv = q.ondalik(2);
    k.liste = q.ondalik(3);
    k.kampanyaFiyati = q.ondalik(4);
    k.kampanya = q.tamsayi(5) != 0;
    return k;
}

void tekrarSiparisVer(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    const int carino = b.tamsayi(1);
    const Oturum o = oturumAc(db, b.bilgi(0), carino);
    const int idno = b.tamsayi(2);

    // One transaction: every line goes into the basket, or (on any failure) none does.
    YazmaIslemi islem(db);
    {
        Sorgu q(db, QStringLiteral("SELECT carino FROM siparis WHERE idno = ?"));
        q.calistir(idno);
        // The same answer for an unknown order and another account's: nothing is told about
        // orders the caller may not see, not even the number asked for (the check before this
        // handler gives another dealer's order a number of its own).
        if (!q.sonraki() || q.tamsayi(0) != carino)
            red(QStringLiteral("Sipariş bulunamadı"));
    }
    QList<EskiSatir> satirlar;
    {
        Sorgu q(db, QStringLiteral("SELECT stokno, barkod, stokadi, miktar FROM siparis_satir WHERE idno = ? "
                                   "ORDER BY sirano"));
        q.calistir(idno);
        // A line whose balance was cancelled before anything was delivered orders nothing.
        while (q.sonraki())
            if (q.ondalik(3) > 0)
                satirlar.append({q.tamsayi(0), q.metin(1), q.metin(2), q.ondalik(3)});
    }

    const Oranlar cari = cariOranlari(db, carino);
    const QString simdi = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    TabloYazici& t = b.tabloBasla(kSonuc);
    for (const EskiSatir& s : std::as_const(satirlar)) {
        const Katalog k = katalogdan(db, s.stokno);
        int sepetSirano = 0;
        if (k.satista) {
            // Today's catalogue price with the account's own rates, as a dealer's new line
            // gets it; a campaign item keeps only the first rate.
            const bool kampanyali = k.kampanya && o.tip != 4;
            const double fiyat = kampanyali ? k.kampanyaFiyati : k.liste;
            const Oranlar oranlar = kampanyali ? Oranlar{cari[0], 0, 0, 0} : cari;
            const SatirTutarlari tt = SatirHesapla(s.miktar, fiyat, oranlar, k.kdv);
            Sorgu ekle(
                db, QStringLiteral("INSERT INTO sepet (carino, stokno, barkod, stokadi, miktar, birimfiyat, kdv, ind1, "
                                   "ind2, ind3, ind4, tutar, indirimtutar, nettutar, vergitutari, netbirimfiyat, sec, "
                                   "kampanya, verenid, tarih) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,?,?,?) "
                                   "RETURNING sirano"));
            ekle.calistir(carino, s.stokno, k.barkod, k.adi, s.miktar, fiyat, int(k.kdv), oranlar[0], oranlar[1],
                          oranlar[2], oranlar[3], tt.tutar, tt.indirimTutar, tt.netTutar, tt.vergiTutari,
                          tt.netBirimFiyat, kampanyali ? 1 : 0, o.sirano, simdi);
            if (!ekle.sonraki())
                red(QStringLiteral("Sepet satırı eklenemedi"));
            sepetSirano = ekle.tamsayi(0);
        }
        t.satirBasla();
        t.tamsayi(s.stokno);
        t.metin(k.satista ? k.barkod : s.barkod);
        t.metin(k.satista ? k.adi : s.stokadi);
        t.ondalik(s.miktar);
        t.tamsayi(sepetSirano > 0 ? 1 : 0);
        t.tamsayi(sepetSirano);
        t.satirBitir();
    }
    t.bitir();
    islem.onayla();
}

} // namespace

void tekrarSiparisIsleriniKaydet(rpc::Dagitici& d)
{
    d.kaydet("TekrarSiparisVer", tekrarSiparisVer);
}

} // namespace zelvar::is
