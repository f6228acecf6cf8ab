/*
 * Computes an account's prices and streams part lists as a table, with net and tax-inclusive
 * prices for each row. cariOranlari reads the account's four discount rates. katalogFiyati and
 * parcalariYazT apply the same rule: a campaign part, when the rule allows campaigns, takes its
 * campaign price and the first rate only; any other part takes its list price and all four rates.
 * parcaListesi reads rows through a direct SQLite query when one is available and through Qt SQL
 * otherwise, and feeds both to one templated writer through small adapters. kParca must match the
 * writer's output order, and parcaSecimi's select list must match the indices the writer reads.
 */
#include "fiyatlar.h"

#include "veri/hizlisorgu.h"

namespace zelvar::is
{

using A = AlanTuru;

Oranlar cariOranlari(Veritabani& vt, int carino)
{
    // Account 0 means no account: every rate is zero and no query runs.
    if (carino == 0)
        return {};
    Sorgu q(vt, QStringLiteral("SELECT ind1, ind2, ind3, ind4 FROM cari WHERE carino = ?"));
    q.calistir(carino);
    // An unknown account number is refused through red rather than priced with zero rates.
    if (!q.sonraki())
        red(QStringLiteral("Cari bulunamadı: %1").arg(carino));
    return {q.ondalik(0), q.ondalik(1), q.ondalik(2), q.ondalik(3)};
}

KatalogFiyati katalogFiyati(const FiyatKurali& kural, bool parcaKampanyali, double listeFiyati, double kampanyaFiyati)
{
    KatalogFiyati f;
    f.kampanyali = kural.kampanyaGorur && parcaKampanyali;
    f.fiyat = f.kampanyali ? kampanyaFiyati : listeFiyati;
    // For example, rates {10, 5, 0, 0} on a campaign part become {10, 0, 0, 0}, applied to the
    // campaign price.
    f.oranlar = f.kampanyali ? Oranlar{kural.oranlar[0], 0, 0, 0} : kural.oranlar;
    return f;
}

namespace
{

// The writer emits cells in exactly this order, 39 in all. The last two are written only for list
// answers, which is why kParcaTemel leaves them out, giving 37 columns for a stock search.
constexpr SutunTanimi kParca[] = {
    {"STOK_STOKNO", A::Integer},
    {"BARKOD", A::String, 30},
    {"ADI", A::String, 100},
    {"DIGERADI", A::String, 100},
    {"MARKA", A::String, 50},
    {"MODEL", A::String, 50},
    {"FINISHKOD", A::String, 30},
    {"OEM1", A::String, 30},
    {"OEM2", A::String, 30},
    {"OEM3", A::String, 30},
    {"OEM4", A::String, 30},
    {"OEMNO", A::String, 30},
    {"URETICIKODU", A::String, 30},
    {"ANAGRUP", A::String, 50},
    {"OZELKOD", A::String, 30},
    {"BIRIM", A::String, 10},
    {"DPKOD", A::String, 30},
    {"PKOD", A::String, 30},
    {"BARKOD_BARKODNO", A::String, 30},
    {"DURUM", A::Integer},
    {"RESIM", A::Integer},
    {"Y", A::Integer},
    {"K", A::Integer},
    {"KDV", A::Float},
    {"FIYAT", A::Float},
    {"LISTEFIYAT1", A::Float},
    {"KAMPFIYAT", A::Float},
    {"NETFIYAT", A::Float},
    {"KDVDAHIL", A::Float},
    {"IND1", A::Float},
    {"IND2", A::Float},
    {"IND3", A::Float},
    {"IND4", A::Float},
    {"INDIRIMYAZI", A::String, 50},
    {"KALAN", A::Float},
    {"ALINANSIPARIS", A::Float},
    {"VERILENSIPARIS", A::Float},
    {"ESKIFIYAT", A::Float},
    {"INDIRIM", A::Float},
};
constexpr size_t kParcaTemel = std::size(kParca) - 2;

} // namespace

const std::span<const SutunTanimi> kParcaSutunlari(kParca, kParcaTemel);
const std::span<const SutunTanimi> kParcaListesiSutunlari(kParca, std::size(kParca));

QString parcaSecimi()
{
    // The 29 columns are read by position: 0 is the stock number, 1 to 18 are texts, 19 to 21 are
    // integers, 22 is the campaign flag, 23 the tax rate, 24 the list price, 25 the campaign
    // price, and 26 to 28 are copied to the last three base columns. The trailing space lets
    // callers append FROM directly.
    return QStringLiteral(
        "SELECT s.stokno, s.barkod, s.adi, s.digeradi, s.marka, s.model, s.finishkod, s.oem1, s.oem2, s.oem3, "
        "s.oem4, s.oemno, s.ureticikodu, s.anagrup, s.ozelkod, s.birim, s.dpkod, s.pkod, s.barkod_barkodno, "
        "s.durum, s.resim, s.yeni, s.kampanya, s.kdv, s.listefiyat, s.kampfiyat, s.kalan, s.alinansiparis, "
        "s.verilensiparis ");
}

namespace
{

// Row access for the part writer: through Qt SQL, or straight from SQLite.
struct QtSatiri {
    QSqlQuery& h;
    bool sonraki() { return h.next(); }
    qint64 tamsayi(int i) const { return h.value(i).toLongLong(); }
    double ondalik(int i) const { return h.value(i).toDouble(); }
    void metin(TabloYazici& t, int i) const { t.metin(h.value(i).toString()); }
};

struct HizliSatir {
    veri::HizliSorgu& q;
    bool sonraki() { return q.sonraki(); }
    qint64 tamsayi(int i) const { return q.tamsayi(i); }
    double ondalik(int i) const { return q.ondalik(i); }
    void metin(TabloYazici& t, int i) const { t.metinUtf8(q.metin(i)); }
};

// S needs only sonraki, tamsayi, ondalik and metin, which both adapters provide. The limit is
// checked before a row starts, so sinir rows pass, and the red refusal comes only when row sinir+1
// arrives.
template <typename S> int parcalariYazT(TabloYazici& t, S& s, const FiyatKurali& kural, bool listeSutunlari, int sinir)
{
    // The discount text is the same for every row of one kind.
    const Oranlar kampanyaOranlari{kural.oranlar[0], 0, 0, 0};
    const std::string normalYazi = IndirimYazisi(kural.oranlar).toStdString();
    const std::string kampanyaYazi = IndirimYazisi(kampanyaOranlari).toStdString();
    while (s.sonraki()) {
        if (t.satirSayisi() >= sinir)
            red(QStringLiteral("Arama %1 satırdan fazla sonuç verdi; lütfen aramayı daraltın").arg(sinir));
        t.satirBasla();
        t.tamsayi(s.tamsayi(0));
        for (int i = 1; i <= 18; ++i)
            s.metin(t, i);
        t.tamsayi(s.tamsayi(19)); // DURUM
        t.tamsayi(s.tamsayi(20)); // RESIM
        t.tamsayi(s.tamsayi(21)); // Y
        // Any nonzero value in column 22 marks the part as a campaign part.
        const bool kampanyali = kural.kampanyaGorur && s.tamsayi(22) != 0;
        const double kdv = s.ondalik(23);
        const double liste = s.ondalik(24);
        const double kamp = s.ondalik(25);
        const double fiyat = kampanyali ? kamp : liste;
        const Oranlar& oranlar = kampanyali ? kampanyaOranlari : kural.oranlar;
        const double net = NetFiyat(fiyat, oranlar);
        t.tamsayi(kampanyali ? 1 : 0); // K
        t.ondalik(kdv);
        t.ondalik(fiyat);
        t.ondalik(liste);
        // KAMPFIYAT is written as 0 for any row not sold at its campaign price, even when the part
        // has one.
        t.ondalik(kampanyali ? kamp : 0.0);
        t.ondalik(net);
        t.ondalik(VergiDahil(net, kdv));
        for (double o : oranlar)
            t.ondalik(o);
        t.metinUtf8(kampanyali ? kampanyaYazi : normalYazi);
        t.ondalik(s.ondalik(26));
        t.ondalik(s.ondalik(27));
        t.ondalik(s.ondalik(28));
        // INDIRIM is the account's first rate whether or not the row is a campaign row, because
        // the campaign rates keep that rate.
        if (listeSutunlari) {
            t.ondalik(liste);
            t.ondalik(oranlar[0]);
        }
        t.satirBitir();
    }
    return t.satirSayisi();
}

int parcalariYaz(TabloYazici& t, Sorgu& q, const FiyatKurali& kural, bool listeSutunlari, int sinir)
{
    QtSatiri s{q.ham()};
    return parcalariYazT(t, s, kural, listeSutunlari, sinir);
}

int parcalariYaz(TabloYazici& t, veri::HizliSorgu& q, const FiyatKurali& kural, bool listeSutunlari, int sinir)
{
    HizliSatir s{q};
    return parcalariYazT(t, s, kural, listeSutunlari, sinir);
}

} // namespace

void parcaListesi(IstekBaglami& b, const QString& sql, const QVariantList& degerler, const FiyatKurali& kural,
                  bool listeSutunlari)
{
    Veritabani& db = vt(b);
    const int sinir = b.kaynak<IsKaynagi>().ayarlar.aramaSiniri;
    TabloYazici& t = b.tabloBasla(listeSutunlari ? kParcaListesiSutunlari : kParcaSutunlari);
    if (veri::HizliSorgu::kullanilabilir(db)) {
        veri::HizliSorgu q(db, sql);
        for (int i = 0; i < degerler.size(); ++i) {
            // Values are bound by position: QString values go in as text, and every other type is
            // converted to a 64-bit integer.
            if (degerler[i].typeId() == QMetaType::QString)
                q.bagla(i, degerler[i].toString());
            else
                q.bagla(i, degerler[i].toLongLong());
        }
        parcalariYaz(t, q, kural, listeSutunlari, sinir);
    } else {
        Sorgu q(db, sql);
        q.calistirListe(degerler);
        parcalariYaz(t, q, kural, listeSutunlari, sinir);
    }
    t.bitir();
}

} // namespace zelvar::is
