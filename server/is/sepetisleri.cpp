// The basket of an account, delivery and cargo choices, and turning the ticked basket lines
// into an order.

#include "fiyatlar.h"
#include "hesap.h"
#include "oturum.h"
#include "para.h"
#include "sepetkontrolu.h"
#include "sutunlar.h"

#include <QDateTime>

#include <optional>

namespace zelvar::is
{

namespace
{

using A = AlanTuru;

// A basket line is an order line not yet sent: the order line's columns up to the item's
// codes without the first price (a basket line has only the price it was added at), then the
// item's state and stock; the tick in front and the campaign flag at the end.
std::span<const SutunTanimi> sepetSutunlari()
{
    // Built on first use and then shared by every call. The order here must match sepetVer2's
    // SELECT column by column.
    static const std::vector<SutunTanimi> sutunlar = [] {
        std::vector<SutunTanimi> s{{"SEC", A::Integer}};
        for (const auto& parca : {sutunAraligi(kSiparisSatiriSutunlari, "VERILISTARIHI", "PKOD", {"ILKFIYAT"}),
                                  sutunlarAdla(kSiparisSatiriSutunlari, {"DURUM", "KALAN"})})
            s.insert(s.end(), parca.begin(), parca.end());
        s.push_back({"K", A::Integer});
        return s;
    }();
    return sutunlar;
}

// Shared by TeslimVer and KargoVer: number and name of each choice.
constexpr SutunTanimi kSecenek[] = {{"SIRANO", A::Integer}, {"ADI", A::String, 50}};
// TURNO is the cargo type a company belongs to. siparisYap requires it to equal the chosen type.
constexpr SutunTanimi kKargoFirmasi[] = {
    {"SIRANO", A::Integer}, {"ADI", A::String, 50}, {"UYARI", A::String, 200}, {"TURNO", A::Integer}};

// The re-check's changed lines: old and new side by side.
constexpr SutunTanimi kDegisiklik[] = {
    {"SIRANO", A::Integer},
    {"STOKNO", A::Integer},
    {"BARKOD", A::String, 30},
    {"STOKADI", A::String, 100},
    {"MIKTAR", A::Float},
    {"ESKIFIYAT", A::Float},
    {"YENIFIYAT", A::Float},
    {"ESKIIND1", A::Float},
    {"ESKIIND2", A::Float},
    {"ESKIIND3", A::Float},
    {"ESKIIND4", A::Float},
    {"YENIIND1", A::Float},
    {"YENIIND2", A::Float},
    {"YENIIND3", A::Float},
    {"YENIIND4", A::Float},
    {"ESKIINDIRIMYAZI", A::String, 50},
    {"YENIINDIRIMYAZI", A::String, 50},
    {"ESKIKDV", A::Integer},
    {"YENIKDV", A::Integer},
    {"ESKIDURUM", A::Integer},
    {"YENIDURUM", A::Integer},
};

// Local time to the second, with no zone. The text sorts in time order, so the reports can compare
// it with plain yyyy-MM-dd bounds as text.
QString simdi()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Lists one account's basket (parameter 0) in line-number order. The literal 0, '', 'TL' and 1
// columns stand in for order-line columns a basket line does not have.
void sepetVer2(IstekBaglami& b)
{
    Sorgu q(vt(b), QStringLiteral(
                       "SELECT p.sec, p.tarih, p.sirano, 0, p.carino, p.tarih, 0, p.stokno, p.barkod, s.finishkod, "
                       "s.oemno, p.stokadi, p.miktar, p.birimfiyat, p.tutar, '', p.ind1, p.ind2, p.ind3, p.ind4, "
                       "p.indirimtutar, p.netbirimfiyat, p.kdv, p.vergitutari, p.nettutar, 'TL', 1, p.verenid, "
                       "p.tarih, 0, 0, p.aciklama, 0, p.verenid, COALESCE(u.adi, ''), c.carikod, c.cariadi, s.oem1, "
                       "s.oem2, s.oem3, s.oem4, p.stokno, s.ureticikodu, s.digeradi, s.dpkod, s.marka, s.model, "
                       "s.anagrup, s.ozelkod, s.pkod, s.durum, s.kalan, p.kampanya "
                       "FROM sepet p JOIN stok s ON s.stokno = p.stokno JOIN cari c ON c.carino = p.carino "
                       "LEFT JOIN kullanici u ON u.sirano = p.verenid WHERE p.carino = ? ORDER BY p.sirano"));
    q.calistir(b.tamsayi(0));
    TabloYazici& t = b.tabloBasla(sepetSutunlari());
    satirlariYaz(t, q);
    t.bitir();
}

Oranlar oranlarDenetle(double i1, double i2, double i3, double i4)
{
    const QString ne = QStringLiteral("İndirim oranı");
    return {sayiDenetle(i1, 0, 100, ne), sayiDenetle(i2, 0, 100, ne), sayiDenetle(i3, 0, 100, ne),
            sayiDenetle(i4, 0, 100, ne)};
}

// Refuses NaN, infinity, zero, negatives and anything above 100000.
double miktarDenetle(double m)
{
    if (!std::isfinite(m) || m <= 0 || m > 100000)
        red(QStringLiteral("Miktar 0'dan büyük ve en fazla 100000 olmalı"));
    return m;
}

// Parameters: 1 is the account and 2 the stock item; 5 is the quantity. For staff, 6 is the tax
// rate, 7 the price, and 8, 11, 12 and 13 the rates. An unknown stock item returns 0 and writes
// nothing.
void sepetEkle2(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    const int carino = b.tamsayi(1);
    const Oturum o = oturumAc(db, b.bilgi(0), carino);
    const int stokno = b.tamsayi(2);
    const double miktar = miktarDenetle(b.ondalik(5));

    QString barkod, adi;
    double fiyat = 0;
    double kdv = 0;
    int durum = -1;
    Oranlar oranlar{};
    bool kampanyali = false;
    FiyatKurali kural;
    // Users of kind 4 never get the campaign price. Only non-staff callers have the account's own
    // rates passed into the price rule.
    kural.kampanyaGorur = o.tip != 4;
    if (!o.personel())
        kural.oranlar = cariOranlari(db, carino);
    {
        Sorgu q(db, QStringLiteral(
                        "SELECT barkod, adi, kdv, listefiyat, kampfiyat, kampanya, durum FROM stok WHERE stokno = ?"));
        q.calistir(stokno);
        if (!q.sonraki()) {
            b.tamsayiDon(0);
            return;
        }
        barkod = q.metin(0);
        adi = q.metin(1);
        kdv = q.ondalik(2);
        durum = q.tamsayi(6);
        const KatalogFiyati k = katalogFiyati(kural, q.tamsayi(5) != 0, q.ondalik(3), q.ondalik(4));
        kampanyali = k.kampanyali;
        fiyat = k.fiyat;
        oranlar = k.oranlar;
    }
    if (o.personel()) {
        // Staff may set price, discounts and tax rate; dealers get the catalogue's.
        fiyat = sayiDenetle(b.ondalik(7), 0, 1e9, QStringLiteral("Fiyat"));
        oranlar = oranlarDenetle(b.ondalik(8), b.ondalik(11), b.ondalik(12), b.ondalik(13));
        // Rounded to a whole percent because the line stores the tax rate as an integer.
        kdv = std::round(sayiDenetle(b.ondalik(6), 0, 100, QStringLiteral("KDV oranı")));
    }
    const SatirTutarlari t = SatirHesapla(miktar, fiyat, oranlar, kdv);
    YazmaIslemi islem(db);
    // New lines start ticked (sec = 1). The stock state at adding time is stored so the re-check
    // can report a change, and elle marks a line whose figures staff set.
    Sorgu(db, QStringLiteral("INSERT INTO sepet (carino, stokno, barkod, stokadi, miktar, birimfiyat, kdv, ind1, ind2, "
                             "ind3, ind4, tutar, indirimtutar, nettutar, vergitutari, netbirimfiyat, sec, kampanya, "
                             "verenid, tarih, durum, elle) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,?,?,?,?,?)"))
        .calistir(carino, stokno, barkod, adi, miktar, fiyat, int(kdv), oranlar[0], oranlar[1], oranlar[2], oranlar[3],
                  t.tutar, t.indirimTutar, t.netTutar, t.vergiTutari, t.netBirimFiyat, kampanyali ? 1 : 0, o.sirano,
                  simdi(), durum, o.personel() ? 1 : 0);
    islem.onayla();
    b.tamsayiDon(1);
}

// Parameter 10 is the line number. The line is read with a lock inside the write transaction, and
// only within the session's account, so an unknown or foreign line returns 0. For a dealer, only
// the quantity changes and the stored price, rates and tax are kept with their amounts recomputed.
void sepetGuncelle2(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    const int carino = b.tamsayi(1);
    const Oturum o = oturumAc(db, b.bilgi(0), carino);
    const double miktar = miktarDenetle(b.ondalik(5));
    const int sirano = b.tamsayi(10);
    YazmaIslemi islem(db);
    double fiyat = 0;
    double kdv = 0;
    Oranlar oranlar{};
    {
        Sorgu q(db, QStringLiteral("SELECT birimfiyat, kdv, ind1, ind2, ind3, ind4 FROM sepet "
                                   "WHERE sirano = ? AND carino = ?") +
                        db.kilit());
        q.calistir(sirano, carino);
        if (!q.sonraki()) {
            b.tamsayiDon(0);
            return;
        }
        fiyat = q.ondalik(0);
        kdv = q.tamsayi(1);
        oranlar = {q.ondalik(2), q.ondalik(3), q.ondalik(4), q.ondalik(5)};
    }
    if (o.personel()) {
        fiyat = sayiDenetle(b.ondalik(7), 0, 1e9, QStringLiteral("Fiyat"));
        oranlar = oranlarDenetle(b.ondalik(8), b.ondalik(11), b.ondalik(12), b.ondalik(13));
        kdv = std::round(sayiDenetle(b.ondalik(6), 0, 100, QStringLiteral("KDV oranı")));
    }
    const SatirTutarlari t = SatirHesapla(miktar, fiyat, oranlar, kdv);
    // A line whose price staff set keeps it: the re-check before sending does not reprice it.
    Sorgu(db, QStringLiteral("UPDATE sepet SET miktar = ?, birimfiyat = ?, kdv = ?, ind1 = ?, ind2 = ?, ind3 = ?, "
                             "ind4 = ?, tutar = ?, indirimtutar = ?, nettutar = ?, vergitutari = ?, netbirimfiyat = ?, "
                             "elle = CASE WHEN ? = 1 THEN 1 ELSE elle END WHERE sirano = ?"))
        .calistir(miktar, fiyat, int(kdv), oranlar[0], oranlar[1], oranlar[2], oranlar[3], t.tutar, t.indirimTutar,
                  t.netTutar, t.vergiTutari, t.netBirimFiyat, o.personel() ? 1 : 0, sirano);
    islem.onayla();
    b.tamsayiDon(1);
}

void sepetSatirSil(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    const TSonucBilgisi* bilgi = b.bilgi(0);
    // The account comes from the session record, not from a request parameter. The delete is
    // limited to it, so another account's line number deletes nothing and returns 0.
    const Oturum o = oturumAc(db, bilgi, bilgi ? bilgi->CARINO() : 0);
    YazmaIslemi islem(db);
    Sorgu q(db, QStringLiteral("DELETE FROM sepet WHERE sirano = ? AND carino = ?"));
    q.calistir(b.tamsayi(1), o.carino);
    const int silinen = q.etkilenen();
    islem.onayla();
    b.tamsayiDon(silinen > 0 ? 1 : 0);
}

void sepetHepsiniSil(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    const TSonucBilgisi* bilgi = b.bilgi(0);
    const Oturum o = oturumAc(db, bilgi, bilgi ? bilgi->CARINO() : 0);
    YazmaIslemi islem(db);
    Sorgu q(db, QStringLiteral("DELETE FROM sepet WHERE carino = ?"));
    q.calistir(o.carino);
    const int silinen = q.etkilenen();
    islem.onayla();
    // Returns how many lines went, 0 for an empty basket.
    b.tamsayiDon(silinen);
}

// Parameter 0 is the line and 1 the new tick, which must be 0 or 1. Staff may tick any account's
// line. Others reach only their own account's lines, and a missing caller binds -1 so no account
// matches. No matching line is refused.
void sepetSecimGuncelle(IstekBaglami& b)
{
    const int secim = b.tamsayi(1);
    if (secim != 0 && secim != 1)
        red(QStringLiteral("Seçim 0 ya da 1 olmalı"));
    Veritabani& db = vt(b);
    const Arayan* a = arayan(b);
    YazmaIslemi islem(db);
    // The caller's account again, so that a line made after the check cannot be reached.
    Sorgu q(db, QStringLiteral("UPDATE sepet SET sec = ? WHERE sirano = ? AND (? = 1 OR carino = ?)"));
    q.calistir(secim, b.tamsayi(0), a && a->personel() ? 1 : 0, a ? a->carino : -1);
    if (q.etkilenen() < 1)
        red(QStringLiteral("Sepet satırı bulunamadı"));
    islem.onayla();
}

void secenekler(IstekBaglami& b, const QString& tablo)
{
    // The table name is formatted into the SQL. Callers pass only the two fixed names registered
    // below.
    Sorgu q(vt(b), QStringLiteral("SELECT sirano, adi FROM %1 ORDER BY sirano").arg(tablo));
    q.calistir();
    TabloYazici& t = b.tabloBasla(kSecenek);
    satirlariYaz(t, q);
    t.bitir();
}

// Cargo companies of one cargo type (parameter 0).
void kargolarVer(IstekBaglami& b)
{
    Sorgu q(vt(b), QStringLiteral("SELECT sirano, adi, uyari, turno FROM kargo_firma WHERE turno = ? ORDER BY sirano"));
    q.calistir(b.tamsayi(0));
    TabloYazici& t = b.tabloBasla(kKargoFirmasi);
    satirlariYaz(t, q);
    t.bitir();
}

// A ticked line takes the price, rates and tax rate it is ordered at, its amounts computed
// again, and the stock state it was shown with.
void satiriYenidenFiyatla(Veritabani& db, const KontrolSatiri& s)
{
    // Runs inside siparisYap's transaction, before the lines are copied, so the copy picks up the
    // new figures.
    const SatirTutarlari t = SatirHesapla(s.miktar, s.yeniFiyat, s.yeniOranlar, s.yeniKdv);
    Sorgu(db, QStringLiteral("UPDATE sepet SET birimfiyat = ?, kdv = ?, ind1 = ?, ind2 = ?, ind3 = ?, ind4 = ?, "
                             "tutar = ?, indirimtutar = ?, nettutar = ?, vergitutari = ?, netbirimfiyat = ?, "
                             "kampanya = ?, durum = ? WHERE sirano = ?"))
        .calistir(s.yeniFiyat, s.yeniKdv, s.yeniOranlar[0], s.yeniOranlar[1], s.yeniOranlar[2], s.yeniOranlar[3],
                  t.tutar, t.indirimTutar, t.netTutar, t.vergiTutari, t.netBirimFiyat, s.yeniKampanyali ? 1 : 0,
                  s.yeniDurum, s.sirano);
}

// Name of a choice by number, empty when there is none. siparisYap uses the empty result to refuse
// unknown numbers.
QString adVer(Veritabani& db, const QString& tablo, int sirano)
{
    Sorgu q(db, QStringLiteral("SELECT adi FROM %1 WHERE sirano = ?").arg(tablo));
    q.calistir(sirano);
    return q.sonraki() ? q.metin(0) : QString();
}

// What an order call came to.
enum class SiparisSonucu { Yok = 0, Kaydedildi = 1, Degisti = 2 };

// SiparisKaydet and SiparisKaydet2. With `kontrol` the ticked lines are ordered at the figures
// they have now, and only when those are still what the re-check under that number showed.
SiparisSonucu siparisYap(IstekBaglami& b, std::optional<qint64> kontrol)
{
    // The delivery choice, cargo type and cargo company are all checked before the transaction
    // starts. The company must belong to the chosen cargo type.
    Veritabani& db = vt(b);
    const int carino = b.tamsayi(1);
    const Oturum o = oturumAc(db, b.bilgi(0), carino);
    const int teslim = b.tamsayi(2);
    const int kargo = b.tamsayi(3);
    const QString aciklama = metinDenetle(b.metin(4), 2000, QStringLiteral("Sipariş notu"));
    const int firma = b.tamsayi(6);
    if (adVer(db, QStringLiteral("teslim"), teslim).isEmpty())
        red(QStringLiteral("Geçersiz teslim durumu: %1").arg(teslim));
    if (adVer(db, QStringLiteral("kargo_tur"), kargo).isEmpty())
        red(QStringLiteral("Geçersiz kargo türü: %1").arg(kargo));
    {
        Sorgu q(db, QStringLiteral("SELECT turno FROM kargo_firma WHERE sirano = ?"));
        q.calistir(firma);
        if (!q.sonraki() || q.tamsayi(0) != kargo)
            red(QStringLiteral("Seçilen kargo firması bu kargo türüne ait değil"));
    }

    // One transaction: the ticked lines become the order's lines and leave the basket, so a
    // line is ordered exactly once even when the same account sends from two places. The
    // lines are taken by number as they were locked: a line added meanwhile by another
    // connection is neither ordered nor removed.
    YazmaIslemi islem(db);
    QList<int> satirlar;
    // The check runs with true here and with false in sepetDegisiklikVer. If the code differs from
    // the one the client was shown, nothing is written and Degisti is returned before onayla, so
    // the client must fetch the changes again.
    if (kontrol) {
        const SepetKontrolu k = sepetiKontrolEt(db, o, true);
        if (k.satirlar.isEmpty())
            return SiparisSonucu::Yok;
        if (k.kod != *kontrol)
            return SiparisSonucu::Degisti;
        for (const KontrolSatiri& s : k.satirlar) {
            satirlar.append(s.sirano);
            if (s.fiyatDegisti())
                satiriYenidenFiyatla(db, s);
        }
    } else {
        // Without a code, the ticked lines are taken as they stand, locked, in line-number order.
        Sorgu q(db,
                QStringLiteral("SELECT sirano FROM sepet WHERE carino = ? AND sec = 1 ORDER BY sirano") + db.kilit());
        q.calistir(carino);
        while (q.sonraki())
            satirlar.append(q.tamsayi(0));
    }
    if (satirlar.isEmpty())
        return SiparisSonucu::Yok;
    int idno = 0;
    {
        // Every new order starts in state 2. RETURNING gives the new order number, which the line
        // copy below needs.
        Sorgu q(db, QStringLiteral("INSERT INTO siparis (carino, tarih, verenid, veren, teslimid, kargoid, kargofirma, "
                                   "durum, aciklama) VALUES (?,?,?,?,?,?,?,2,?) RETURNING idno"));
        q.calistir(carino, simdi(), o.sirano, o.adi, teslim, kargo, firma, aciklama);
        if (!q.sonraki())
            red(QStringLiteral("Sipariş numarası alınamadı"));
        idno = q.tamsayi(0);
    }
    // In groups of a fixed size, so the statements stay the same and are prepared once.
    constexpr int kGrup = 32;
    QString yerler = QStringLiteral("?");
    for (int i = 1; i < kGrup; ++i)
        yerler += QStringLiteral(",?");
    // ilkfiyat keeps the price at ordering time. Nothing is delivered yet, so teslimedilen is 0
    // and kalan equals the quantity. sepetsirano keeps the basket line it came from, and the CAST
    // gives the order number a fixed integer type.
    const QString aktar =
        QStringLiteral(
            "INSERT INTO siparis_satir (idno, sepetsirano, stokno, barkod, stokadi, miktar, birimfiyat, ilkfiyat, kdv, "
            "ind1, "
            "ind2, ind3, ind4, tutar, indirimtutar, nettutar, vergitutari, netbirimfiyat, teslimedilen, kalan, "
            "kampanya, "
            "sepettarih, aciklama) SELECT CAST(? AS INTEGER), sirano, stokno, barkod, stokadi, miktar, birimfiyat, "
            "birimfiyat, kdv, ind1, ind2, ind3, ind4, tutar, indirimtutar, nettutar, vergitutari, netbirimfiyat, 0, "
            "miktar, "
            "kampanya, tarih, aciklama FROM sepet WHERE sirano IN (%1) ORDER BY sirano")
            .arg(yerler);
    const QString sil = QStringLiteral("DELETE FROM sepet WHERE sirano IN (%1)").arg(yerler);
    for (int bas = 0; bas < satirlar.size(); bas += kGrup) {
        QVariantList grup;
        for (int i = 0; i < kGrup; ++i)
            grup << satirlar[std::min<qsizetype>(bas + i, satirlar.size() - 1)]; // repeats are harmless in IN
        Sorgu(db, aktar).calistirListe(QVariantList{idno} + grup);
        Sorgu(db, sil).calistirListe(grup);
    }
    islem.onayla();
    return SiparisSonucu::Kaydedildi;
}

// True only when an order was written. No ticked lines gives false.
void siparisKaydet(IstekBaglami& b)
{
    b.mantiksalDon(siparisYap(b, std::nullopt) == SiparisSonucu::Kaydedildi);
}

// Parameter 7 is the code from SepetDegisiklikVer. The client gets 0 for nothing to order, 1 for
// saved and 2 for changed since the re-check.
void siparisKaydet2(IstekBaglami& b)
{
    b.tamsayiDon(int(siparisYap(b, b.uzun(7))));
}

// The ticked lines whose price, rates, tax rate or stock state differ from when they were
// added; the number for SiparisKaydet2 goes to the out parameter.
void sepetDegisiklikVer(IstekBaglami& b)
{
    // Writes only the lines that changed. The check's code goes out even when no line changed, and
    // SiparisKaydet2 needs it back.
    Veritabani& db = vt(b);
    const Oturum o = oturumAc(db, b.bilgi(0), b.tamsayi(1));
    const SepetKontrolu k = sepetiKontrolEt(db, o, false);
    TabloYazici& t = b.tabloBasla(kDegisiklik);
    for (const KontrolSatiri& s : k.satirlar) {
        if (!s.degisti())
            continue;
        t.satirBasla();
        t.tamsayi(s.sirano);
        t.tamsayi(s.stokno);
        t.metin(s.barkod);
        t.metin(s.stokadi);
        t.ondalik(s.miktar);
        t.ondalik(s.eskiFiyat);
        t.ondalik(s.yeniFiyat);
        for (double r : s.eskiOranlar)
            t.ondalik(r);
        for (double r : s.yeniOranlar)
            t.ondalik(r);
        t.metin(IndirimYazisi(s.eskiOranlar));
        t.metin(IndirimYazisi(s.yeniOranlar));
        t.tamsayi(s.eskiKdv);
        t.tamsayi(s.yeniKdv);
        // A negative old state is written as an empty cell rather than a number.
        if (s.eskiDurum < 0)
            t.bos();
        else
            t.tamsayi(s.eskiDurum);
        t.tamsayi(s.yeniDurum);
        t.satirBitir();
    }
    t.bitir();
    b.ciktiDon(k.kod);
}

// Same overdue rule as the bulk report, as of today: due debits minus all credits. Movements with
// an unreadable date are never due. For example, 200 due and 150 paid gives a reminder for 50.
// Zero or less gives empty text.
void cariVadeGunGecmismiBul(IstekBaglami& b)
{
    Sorgu q(vt(b), QStringLiteral("SELECT tarih, vade, borc, alacak FROM cari_hareket WHERE carino = ?"));
    q.calistir(b.tamsayi(0));
    const QDate bugun = QDate::currentDate();
    double vadesiGelen = 0;
    double odenen = 0;
    while (q.sonraki()) {
        const QDate tarih = QDate::fromString(q.metin(0).left(10), Qt::ISODate);
        const double borc = q.ondalik(2);
        odenen += q.ondalik(3);
        if (borc > 0 && tarih.isValid() && tarih.addDays(q.tamsayi(1)) < bugun)
            vadesiGelen += borc;
    }
    const double gecikmis = Yuvarla(vadesiGelen - odenen);
    if (gecikmis > 0)
        b.metinDon(QStringLiteral("Vadesi geçmiş %1 TL borcunuz bulunmaktadır. Lütfen ödemenizi yapınız.")
                       .arg(paraYazisi(gecikmis)));
    else
        b.metinDon(QString());
}

} // namespace

// Binds each basket handler to its method name. TeslimVer and KargoVer share secenekler with
// different fixed tables.
void sepetIsleriniKaydet(rpc::Dagitici& d)
{
    d.kaydet("SepetVer2", sepetVer2);
    d.kaydet("SepetEkle2", sepetEkle2);
    d.kaydet("SepetGuncelle2", sepetGuncelle2);
    d.kaydet("SepetSatirSil", sepetSatirSil);
    d.kaydet("SepetHepsiniSil", sepetHepsiniSil);
    d.kaydet("SepetSecimGuncelle", sepetSecimGuncelle);
    d.kaydet("TeslimVer", [](IstekBaglami& b) { secenekler(b, QStringLiteral("teslim")); });
    d.kaydet("KargoVer", [](IstekBaglami& b) { secenekler(b, QStringLiteral("kargo_tur")); });
    d.kaydet("KargolarVer", kargolarVer);
    d.kaydet("SiparisKaydet", siparisKaydet);
    d.kaydet("SiparisKaydet2", siparisKaydet2);
    d.kaydet("SepetDegisiklikVer", sepetDegisiklikVer);
    d.kaydet("CariVadeGunGecmismiBul", cariVadeGunGecmismiBul);
}

} // namespace zelvar::is
