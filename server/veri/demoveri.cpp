/*
 * Fills an empty database with demo data and carries out two operator changes: registering a
 * workstation to a user and applying a password-change request from the outbox. demoVeriKur works
 * inside one write transaction and returns false, writing nothing, once the "veri" setting exists.
 * It writes salespeople, accounts, users with their workstations, delivery and cargo tables,
 * parts, a year of older dispatched orders, recent orders in every state, baskets, statements,
 * withdrawn items, announcements and settings, in that order. Random choices come from Zar
 * instances with fixed seeds. The older orders draw from their own Zar, so adding or removing them
 * leaves the later random choices as they were. istasyonKaydet and parolaIsteginiUygula throw
 * std::invalid_argument for input they refuse, and both end the sessions tied to the user or
 * workstation they change.
 */
#include "demoveri.h"

#include "gorseller.h"
#include "katlama.h"
#include "kodlar.h"
#include "para.h"
#include "parola.h"
#include "sema.h"
#include "veritabani.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <array>
#include <optional>
#include <stdexcept>

namespace zelvar::veri
{

namespace
{

// A small deterministic generator (splitmix64): the same seed gives the same data everywhere.
class Zar
{
public:
    // The state starts at the seed. Every value drawn advances it, so inserting or removing one
    // draw anywhere shifts every later value.
    explicit Zar(quint64 tohum) : m_durum(tohum) {}
    quint64 sonraki()
    {
        quint64 z = (m_durum += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included, so aralik(1, 9) yields 1 through 9. ust must not be below alt.
    int aralik(int alt, int ust) { return alt + int(sonraki() % quint64(ust - alt + 1)); }
    // Compares a value from 0 to 99 with `yuzde`, so olasilik(60) is true for 60 of the 100
    // outcomes.
    bool olasilik(int yuzde) { return int(sonraki() % 100) < yuzde; }
    // The list must not be empty, since its size is the divisor.
    template <typename T> const T& sec(const QList<T>& l) { return l[int(sonraki() % quint64(l.size()))]; }

private:
    quint64 m_durum;
};

// `fiyat` is the base list price before the per-part spread. `takim` makes the unit "TAKIM"
// instead of "ADET".
struct ParcaTuru {
    const char* adi;
    const char* digerAdi;
    const char* grup;
    double fiyat;
    bool takim;
};

// Parts take their kind from this table in turn: part i uses entry (i - 1) mod 42. Part 43 is
// therefore again the first entry, and the table size sets the spacing of the shared OEM numbers
// in stoklariYaz.
const ParcaTuru kParcaTurleri[] = {
    {"FREN BALATASI ÖN", "ÖN BALATA TAKIMI", "FREN", 420, true},
    {"FREN BALATASI ARKA", "ARKA BALATA TAKIMI", "FREN", 380, true},
    {"FREN DİSKİ ÖN", "ÖN DİSK", "FREN", 690, false},
    {"FREN DİSKİ ARKA", "ARKA DİSK", "FREN", 610, false},
    {"FREN KALİPERİ SOL", "KALİPER", "FREN", 1450, false},
    {"ABS SENSÖRÜ ÖN", "TEKER HIZ SENSÖRÜ", "FREN", 520, false},
    {"YAĞ FİLTRESİ", "MOTOR YAĞ FİLTRESİ", "FİLTRE", 110, false},
    {"HAVA FİLTRESİ", "MOTOR HAVA FİLTRESİ", "FİLTRE", 180, false},
    {"POLEN FİLTRESİ", "KABİN FİLTRESİ", "FİLTRE", 150, false},
    {"YAKIT FİLTRESİ", "MAZOT FİLTRESİ", "FİLTRE", 240, false},
    {"AMORTİSÖR ÖN SAĞ", "ÖN SÜSPANSİYON AMORTİSÖRÜ", "SÜSPANSİYON", 1250, false},
    {"AMORTİSÖR ARKA", "ARKA AMORTİSÖR", "SÜSPANSİYON", 980, false},
    {"SALINCAK ÖN ALT SOL", "ALT KOL", "SÜSPANSİYON", 870, false},
    {"ROTİL ALT", "ROTİL", "SÜSPANSİYON", 260, false},
    {"ROT BAŞI", "ROT UCU", "SÜSPANSİYON", 210, false},
    {"VİRAJ DEMİR LASTİĞİ", "Z ROT BURCU", "SÜSPANSİYON", 90, false},
    {"TRİGER SETİ", "EKSANTRİK KAYIŞ SETİ", "MOTOR", 1850, true},
    {"SU POMPASI", "DEVİRDAİM POMPASI", "SOĞUTMA", 760, false},
    {"TERMOSTAT", "TERMOSTAT GÖVDESİ", "SOĞUTMA", 230, false},
    {"RADYATÖR", "MOTOR SOĞUTMA RADYATÖRÜ", "SOĞUTMA", 2300, false},
    {"SİLİNDİR KAPAK CONTASI", "KAPAK CONTASI", "MOTOR", 540, false},
    {"KRANK KEÇESİ ÖN", "KRANK KEÇE", "MOTOR", 120, false},
    {"MOTOR KULAĞI SAĞ", "MOTOR TAKOZU", "MOTOR", 480, false},
    {"BUJİ", "ATEŞLEME BUJİSİ", "ELEKTRİK", 95, false},
    {"ATEŞLEME BOBİNİ", "BOBİN", "ELEKTRİK", 640, false},
    {"MARŞ MOTORU", "STARTER", "ELEKTRİK", 3100, false},
    {"ŞARJ DİNAMOSU", "ALTERNATÖR", "ELEKTRİK", 3600, false},
    {"ISI SENSÖRÜ", "HARARET MÜŞÜRÜ", "ELEKTRİK", 160, false},
    {"DEBRİYAJ SETİ", "KAVRAMA SETİ", "ŞANZIMAN", 2650, true},
    {"DEBRİYAJ RULMANI", "BASKI RULMANI", "ŞANZIMAN", 420, false},
    {"AKS KÖRÜĞÜ", "AKS TOZ KÖRÜĞÜ", "ŞANZIMAN", 140, false},
    {"TEKER RULMANI ÖN", "PORYA RULMANI", "ŞANZIMAN", 560, false},
    {"FAR SOL", "ÖN FAR SOL", "AYDINLATMA", 1900, false},
    {"STOP LAMBASI SAĞ", "ARKA STOP SAĞ", "AYDINLATMA", 780, false},
    {"SİS FARI", "ÖN SİS LAMBASI", "AYDINLATMA", 450, false},
    {"ÇAMURLUK ÖN SOL", "ÖN ÇAMURLUK", "KAPORTA", 1150, false},
    {"DİKİZ AYNASI SOL", "YAN AYNA SOL", "KAPORTA", 890, false},
    {"KAPI KOLU DIŞ", "DIŞ KAPI KOLU", "KAPORTA", 210, false},
    {"CAM KRİKOSU ÖN SAĞ", "CAM MEKANİZMASI", "KAPORTA", 680, false},
    {"SİLECEK SÜPÜRGESİ", "SİLECEK LASTİĞİ", "KAPORTA", 130, true},
    {"V KAYIŞI", "ALTERNATÖR KAYIŞI", "MOTOR", 170, false},
    {"EGZOZ SUSTURUCU ARKA", "ARKA SUSTURUCU", "MOTOR", 940, false},
};

struct Marka {
    const char* adi;
    QList<const char*> modeller;
};

// Built once, on the first call, and shared by every later call.
const QList<Marka>& markalar()
{
    static const QList<Marka> l = {
        {"DORVEN", {"D3 1.4", "D3 1.6", "D5 SEDAN", "D5 COMBI", "DX VAN"}},
        {"KALMIRA", {"K2 1.2", "K4 1.5 DCI", "K7 PLUS"}},
        {"TESSOR", {"T-ONE", "T-LINE 2.0", "T-CARGO"}},
        {"VIRANO", {"V1 1.0", "V3 1.3", "V3 SPORT", "V8 PANELVAN"}},
        {"ORMENA", {"ORA 1.6", "ORA 2.0 TDI", "ORX"}},
        {"BELTAR", {"B10", "B20 HB", "B40 KAMYONET"}},
        {"KUVANO", {"KV MINI", "KV CITY 1.2"}},
        {"ALTORA", {"A4 1.4 T", "A6 2.0", "A9 SUV"}},
        {"MIRVEL", {"M-CITY", "M-TOUR 1.6"}},
        {"NOVESSA", {"N5", "N7 HYBRID"}},
    };
    return l;
}

// `satici` is one of the salesperson numbers 1 to 3 written by demoVeriKur. `oranlar` holds the
// account's four discount rates and `vade` its payment term in days.
struct CariTanimi {
    const char* kod;
    const char* adi;
    const char* yetkili;
    const char* ilce;
    const char* il;
    int satici;
    Oranlar oranlar;
    int vade;
};

// An account's number is its position here plus one, so the first entry becomes account 1. Order
// counts and the overdue choice in demoVeriKur depend on that numbering.
const CariTanimi kCariler[] = {
    {"120.01.001", "Akdeniz Oto Yedek Parça Ltd. Şti.", "Orhan Tekin", "Muratpaşa", "Antalya", 1, {25, 10, 5, 0}, 30},
    {"120.01.002", "Boğaziçi Otomotiv San. ve Tic. A.Ş.", "Kemal Şahin", "Kağıthane", "İstanbul", 1, {20, 5, 0, 0}, 45},
    {"120.01.003", "Çukurova Parça Dünyası", "Tuncay Yücel", "Seyhan", "Adana", 2, {30, 0, 0, 0}, 30},
    {"120.01.004", "Dörtyol Oto Market", "Osman Güler", "Dörtyol", "Hatay", 2, {15, 5, 2.5, 0}, 60},
    {"120.01.005", "Ege Yıldızı Otomotiv", "Zeynep Öztürk", "Bornova", "İzmir", 3, {22, 8, 0, 0}, 30},
    {"120.01.006", "Fırat Oto Yedek", "Hasan Çelik", "Merkez", "Elazığ", 3, {18, 0, 0, 0}, 30},
    {"120.01.007", "Güneydoğu Parça Merkezi", "Mehmet Aras", "Şehitkamil", "Gaziantep", 2, {25, 5, 0, 0}, 45},
    {"120.01.008", "Hisar Otomotiv", "Ayşe Karaca", "Osmangazi", "Bursa", 1, {20, 10, 0, 0}, 30},
    {"120.01.009", "Işıklar Oto Elektrik", "Burak Işık", "Yenimahalle", "Ankara", 3, {12, 0, 0, 0}, 15},
    {"120.01.010", "Kaçkar Oto Parça", "Gökhan Uzun", "Merkez", "Rize", 1, {28, 4, 0, 0}, 30},
    {"120.01.011", "Meriç Otomotiv", "Selim Doğan", "Merkez", "Edirne", 2, {20, 0, 0, 0}, 30},
    {"120.01.012", "Sakarya Yedek Parça Ltd.", "Ebru Aksoy", "Adapazarı", "Sakarya", 3, {24, 6, 3, 1}, 45},
};

// The literals in this file are UTF-8, so the Turkish letters survive the conversion.
QString yazi(const char* s)
{
    return QString::fromUtf8(s);
}

QString tarihMetni(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Times are written as yyyy-MM-ddTHH:mm:ss with seconds always 00. Because this text sorts like
// the date, it can be compared with a yyyy-MM-dd prefix.
QString zamanMetni(const QDate& d, int saat, int dakika)
{
    return QDateTime(d, QTime(saat, dakika)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// The part fields that orders and baskets need, kept for a sample of the parts so later steps need
// not read the stock table back.
struct Parca {
    int stokno;
    QString barkod, adi;
    double fiyat;
    double kampfiyat;
    double kdv;
    bool kampanya;
    int durum;
};

// One prepared statement is bound anew for each part. The 30 bindings must follow the 30 columns
// in order, and the random draws must keep their order for the data to stay the same.
void stoklariYaz(Veritabani& vt, int n, QList<Parca>& ornekler)
{
    Zar zar(0x5A454C564152ull);
    const QString sql = QStringLiteral(
        "INSERT INTO stok (stokno, barkod, adi, digeradi, marka, model, finishkod, oem1, oem2, oem3, oem4, oemno, "
        "ureticikodu, anagrup, ozelkod, birim, dpkod, pkod, barkod_barkodno, departman, durum, resim, yeni, "
        "kampanya, kdv, listefiyat, kampfiyat, kalan, alinansiparis, verilensiparis) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery& q = vt.hazirla(sql);
    const int turSayisi = int(std::size(kParcaTurleri));
    const auto& mlist = markalar();
    QStringList ilkOemler; // OEM1 of every part so far, by part number - 1
    ilkOemler.reserve(n);
    // Parts are numbered from 1 while barcodes count from 0, so part 1 has barcode "ZV000000".
    for (int i = 1; i <= n; ++i) {
        const ParcaTuru& t = kParcaTurleri[(i - 1) % turSayisi];
        const Marka& m = mlist[int(zar.sonraki() % quint64(mlist.size()))];
        const QString model = yazi(m.modeller[int(zar.sonraki() % quint64(m.modeller.size()))]);
        const QString barkod = QStringLiteral("ZV%1").arg(i - 1, 6, 10, QLatin1Char('0'));
        const QString adi = yazi(t.adi) + QLatin1Char(' ') + model;
        // Each call draws five values for a code shaped like a digit, a letter and a digit, then
        // two groups of three digits, for example "3K7 482 915".
        auto oem = [&] {
            return QStringLiteral("%1%2%3 %4 %5")
                .arg(zar.aralik(1, 9))
                .arg(QChar(u'A' + zar.aralik(0, 25)))
                .arg(zar.aralik(0, 9))
                .arg(zar.aralik(100, 999))
                .arg(zar.aralik(100, 999));
        };
        const QString oem1 = oem();
        QString oem2 = zar.olasilik(60) ? oem() : QString();
        // Now and then a part of another make replaces the same original part as an earlier
        // one of its kind: the OEM number then leads to both.
        if (i % 40 == 0 && i > turSayisi)
            oem2 = ilkOemler[i - 1 - turSayisi];
        // When the earlier part's OEM1 replaces oem2, the olasilik draw and any oem() draw have
        // already happened, so later values do not move. The index points to the part exactly 42
        // places earlier, which has the same kind: part 80 takes the OEM1 of part 38. The i > 42
        // condition keeps the index from going negative, which is why part 40 is skipped.
        ilkOemler.append(oem1);
        const QString oem3 = zar.olasilik(30) ? oem() : QString();
        const QString oem4 = zar.olasilik(10) ? oem() : QString();
        const QString uretici = QStringLiteral("KP-%1").arg(zar.aralik(10000, 99999));
        const QString finish = QStringLiteral("F%1").arg(zar.aralik(10000, 99999));
        const int d = zar.aralik(0, 99);
        // d runs from 0 to 99, so status 1 covers 55 % of the parts, 0 covers 10 %, 2 covers 8 %,
        // 3 covers 12 %, 4 covers 7 % and 5 covers 8 %.
        const int durum = d < 55 ? 1 : d < 65 ? 0 : d < 73 ? 2 : d < 85 ? 3 : d < 92 ? 4 : 5;
        const bool resim = zar.olasilik(60);
        // The part the announcements point to is always among the new items.
        const bool yeni = zar.olasilik(3) || i == kTanitimParcasi;
        const bool kampanya = zar.olasilik(6);
        const double kdv = zar.olasilik(95) ? 20.0 : 10.0;
        // The base price is scaled by 70 to 160 percent: a base of 420 gives 294 to 672 before
        // rounding. A campaign price is 85 % of that, and parts without a campaign get 0.
        const double fiyat = Yuvarla(t.fiyat * (70 + zar.aralik(0, 90)) / 100.0);
        const double kampfiyat = kampanya ? Yuvarla(fiyat * 0.85) : 0.0;
        // Only status 1 gets a remaining stock count, from 1 to 200; every other status has 0.
        const double kalan = durum == 1 ? zar.aralik(1, 200) : 0;
        int k = 0;
        // Binds by position with a running index, so moving a b(...) call changes the column it
        // lands in.
        auto b = [&](const auto& v) { q.bindValue(k++, baglanacak(v)); };
        b(i);
        b(barkod);
        b(adi);
        b(yazi(t.digerAdi));
        b(yazi(m.adi));
        b(model);
        b(finish);
        b(oem1);
        b(oem2);
        b(oem3);
        b(oem4);
        b(bitisik(oem1).toUpper());
        b(uretici);
        b(yazi(t.grup));
        b(QString(QChar(u'A' + zar.aralik(0, 2))));
        b(t.takim ? QStringLiteral("TAKIM") : QStringLiteral("ADET"));
        b(QStringLiteral("DP%1").arg(zar.aralik(100, 999)));
        b(QStringLiteral("P%1").arg(zar.aralik(1000, 9999)));
        // The barcode number is "869" followed by ten zero-padded digits, 13 characters in all.
        const QString barkodNo =
            QStringLiteral("869%1").arg(quint64(zar.sonraki() % 10000000000ull), 10, 10, QLatin1Char('0'));
        b(barkodNo);
        b(yazi(t.grup));
        b(durum);
        b(resim ? 1 : 0);
        b(yeni ? 1 : 0);
        b(kampanya ? 1 : 0);
        b(kdv);
        b(fiyat);
        b(kampfiyat);
        b(kalan);
        b(double(zar.aralik(0, 40)));
        b(double(zar.aralik(0, 25)));
        // A failed insert is passed to Veritabani::hata with the table name.
        if (!q.exec())
            Veritabani::hata(q, QStringLiteral("stok"));

        QString dizin = QStringList{barkod,           oem1,        oem2,  oem3,        oem4, uretici, finish, adi,
                                    yazi(t.digerAdi), yazi(m.adi), model, yazi(t.grup)}
                            .join(QLatin1Char(' '));
        // Non-empty codes are also added to the search text in their bitisik form, next to the
        // words taken from the codes as written.
        QStringList ekler;
        for (const QString& kod : {oem1, oem2, oem3, oem4, uretici})
            if (!kod.isEmpty())
                ekler << bitisik(kod);
        aramaDizinineEkle(vt, i,
                          kelimeler(dizin).join(QLatin1Char(' ')) + QLatin1Char(' ') + ekler.join(QLatin1Char(' ')));
        kodDizinineEkle(vt, i, {barkod, barkodNo}, {oem1, oem2, oem3, oem4}, {uretici});
        // The sample holds at most 400 parts: the first 40 plus every (n / 400)-th part. With 3000
        // parts the step is 7, so it takes parts 1 to 40 and the multiples of 7 until 400 are
        // collected. The minimum of 50 parts guarantees a non-empty sample for zar.sec.
        if (ornekler.size() < 400 && (i % std::max(1, n / 400) == 0 || i <= 40))
            ornekler.append(Parca{i, barkod, adi, fiyat, kampfiyat, kdv, kampanya, durum});
    }
    q.finish();
}

// `fiyatCarpani` gives the lines the prices of their day: older orders were priced lower.
int siparisYaz(Veritabani& vt, Zar& zar, const QList<Parca>& parcalar, int carino, const Oranlar& oranlar, int verenid,
               const QString& veren, const QDate& tarih, int durum, QList<int>* satirlar, double fiyatCarpani = 1.0)
{
    // The empty entries mean no note: two of the five choices for the order note, two of the four
    // for the answer note.
    static const QStringList notlar = {QString(), QStringLiteral("Acil gönderilmesini rica ederiz."),
                                       QStringLiteral("Faturayı şubeye kesiniz."), QString(),
                                       QStringLiteral("Eksik ürünleri sonra gönderebilirsiniz.")};
    static const QStringList alanNotlari = {QString(), QStringLiteral("Siparişiniz hazırlanıyor."),
                                            QStringLiteral("Kargo takip numarası SMS ile gönderilecek."), QString()};
    Sorgu bas(vt, QStringLiteral("INSERT INTO siparis (carino, tarih, verenid, veren, teslimid, kargoid, kargofirma, "
                                 "durum, aciklama, alannotu, saticinotu) VALUES (?,?,?,?,?,?,?,?,?,?,?) "
                                 "RETURNING idno"));
    // The firm follows the cargo type: type 1 gives firm 11 or 12, type 2 gives 21 or 22, and type
    // 3 gives 31. These match the kargo_firma rows written in demoVeriKur.
    const int kargoid = zar.aralik(1, 3);
    const int firma = kargoid == 3 ? 31 : kargoid * 10 + zar.aralik(1, 2);
    // The answer note appears only from the approved state on, and the salesperson's note only
    // from the prepared state on, in 30 % of those orders. Both depend on how the status constants
    // compare.
    bas.calistir(carino, zamanMetni(tarih, zar.aralik(8, 17), zar.aralik(0, 59)), verenid, veren, zar.aralik(1, 3),
                 kargoid, firma, durum, zar.sec(notlar), durum >= Onaylandi ? zar.sec(alanNotlari) : QString(),
                 durum >= Hazirlandi && zar.olasilik(30) ? QStringLiteral("Cari vadesi yaklaşıyor.") : QString());
    // The order number comes back through RETURNING, and the lines need it before they can be
    // inserted.
    if (!bas.sonraki())
        throw VeritabaniHatasi("sipariş numarası alınamadı");
    const int idno = bas.tamsayi(0);
    bas.ham().finish();
    // One to six lines per order; the same part can appear more than once.
    const int n = zar.aralik(1, 6);
    for (int s = 0; s < n; ++s) {
        const Parca& p = zar.sec(parcalar);
        const double miktar = zar.aralik(1, 12);
        // A line takes the campaign price when the part has one, scaled by the multiplier: 100 ×
        // 0.88 gives 88.
        const double fiyat = Yuvarla((p.kampanya ? p.kampfiyat : p.fiyat) * fiyatCarpani);
        // Campaign lines keep only the account's first discount: {25, 10, 5, 0} becomes {25, 0, 0,
        // 0}.
        const Oranlar o = p.kampanya ? Oranlar{oranlar[0], 0, 0, 0} : oranlar;
        const int kdv = int(p.kdv);
        const auto t = SatirHesapla(miktar, fiyat, o, kdv);
        // The delivered quantity depends on the status. A dispatched line is delivered in full in
        // 80 % of cases and otherwise half, rounded down (7 gives 3). A prepared or partly
        // prepared line gets half or nothing, and every other status gets nothing. The remainder
        // is stored as kalan.
        double teslim = 0;
        if (durum == SevkEdildi)
            teslim = zar.olasilik(80) ? miktar : std::floor(miktar / 2);
        else if (durum == ParcaliHazirlandi || durum == Hazirlandi)
            teslim = zar.olasilik(50) ? std::floor(miktar / 2) : 0;
        Sorgu satir(vt,
                    QStringLiteral(
                        "INSERT INTO siparis_satir (idno, stokno, barkod, stokadi, miktar, birimfiyat, ilkfiyat, kdv, "
                        "ind1, ind2, ind3, ind4, tutar, indirimtutar, nettutar, vergitutari, netbirimfiyat, "
                        "teslimedilen, kalan, kampanya, sepettarih) "
                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) RETURNING sirano"));
        satir.calistir(idno, p.stokno, p.barkod, p.adi, miktar, fiyat, fiyat, kdv, o[0], o[1], o[2], o[3], t.tutar,
                       t.indirimTutar, t.netTutar, t.vergiTutari, t.netBirimFiyat, teslim, miktar - teslim,
                       p.kampanya ? 1 : 0, zamanMetni(tarih.addDays(-zar.aralik(0, 2)), 9, 0));
        if (satir.sonraki() && satirlar)
            satirlar->append(satir.tamsayi(0));
    }
    return idno;
}

// The statement starts with the balance carried over from this many days ago; older invoices are
// inside that balance.
constexpr int kEkstreGunu = 150;

// Writes one account's statement. It holds the opening balance, a sales invoice for each
// dispatched order since the statement start, a debit payment, a return invoice, and up to 16
// collections. `gecikmis` decides whether collections cover all that is due or only 40 % of it.
void ekstreYaz(Veritabani& vt, Zar& zar, int carino, int vade, const QDate& bugun, bool gecikmis)
{
    // Each movement gets a random time between 09:00 and 17:59. The new movement number is
    // returned, or 0 when none comes back.
    auto hareket = [&](const QDate& tarih, const QString& tur, const QString& evrak, double borc, double alacak,
                       int vadeGun, const QString& aciklama, const QString& cins, int siparisIdno) {
        Sorgu h(vt, QStringLiteral("INSERT INTO cari_hareket (carino, tarih, saat, turadi, evrak, borc, alacak, vade, "
                                   "aciklama, cins, siparisidno) VALUES (?,?,?,?,?,?,?,?,?,?,?) RETURNING idno"));
        h.calistir(carino, tarihMetni(tarih),
                   QStringLiteral("%1:%2:00")
                       .arg(zar.aralik(9, 17), 2, 10, QLatin1Char('0'))
                       .arg(zar.aralik(0, 59), 2, 10, QLatin1Char('0')),
                   tur, evrak, borc, alacak, vadeGun, aciklama, cins, siparisIdno);
        return h.sonraki() ? h.tamsayi(0) : 0;
    };

    const QDate bas = bugun.addDays(-kEkstreGunu);
    // The opening balance is between 5000 and 40000, plus 0 or 0.5.
    const double devir = Yuvarla(zar.aralik(5000, 40000) + 0.5 * zar.aralik(0, 1));
    hareket(bas, QStringLiteral("Devir"), QStringLiteral("DVR%1").arg(carino, 4, 10, QLatin1Char('0')), devir, 0, 0,
            QStringLiteral("Önceki dönemden devir"), QString(), 0);
    // Invoice numbers start after 1000 + account × 100 and are incremented before use, so account
    // 3's first invoice is ZVF001301.
    int faturaNo = 1000 + carino * 100;
    // Invoices from the dispatched orders of the account, each with its lines.
    Sorgu siparisler(vt, QStringLiteral("SELECT idno, tarih FROM siparis WHERE carino = ? AND durum = ? AND tarih >= ? "
                                        "ORDER BY idno"));
    // Only dispatched orders from the statement start on get invoices; older ones are inside the
    // opening balance. The stored timestamps compare as text against the date.
    siparisler.calistir(carino, int(SevkEdildi), tarihMetni(bas));
    // The orders are read to the end and the query finished before the loop starts writing.
    QList<QPair<int, QDate>> sevkler;
    while (siparisler.sonraki())
        sevkler.append({siparisler.tamsayi(0), QDate::fromString(siparisler.metin(1).left(10), Qt::ISODate)});
    siparisler.ham().finish();
    double vadesiGelen = devir;
    struct FS {
        int stokno;
        double miktar, fiyat, i1, i2;
        int kdv;
    };
    std::optional<FS> iadeSatiri; // one piece of the first invoiced line comes back
    for (const auto& [idno, tarih] : sevkler) {
        const QDate faturaTarihi = tarih.addDays(1);
        const QString evrak = QStringLiteral("ZVF%1").arg(++faturaNo, 6, 10, QLatin1Char('0'));
        // The invoice is inserted with a debit of 0 and updated once its lines are summed.
        const int hid = hareket(faturaTarihi, QStringLiteral("Satış Faturası"), evrak, 0, 0, vade,
                                QStringLiteral("%1 numaralı sipariş").arg(idno), QString(), idno);
        // Only delivered lines are invoiced, for the delivered quantity, and only the first two
        // discounts carry over.
        Sorgu satirlar(vt, QStringLiteral("SELECT stokno, teslimedilen, birimfiyat, ind1, ind2, kdv FROM siparis_satir "
                                          "WHERE idno = ? AND teslimedilen > 0 ORDER BY sirano"));
        satirlar.calistir(idno);
        double borc = 0;
        QList<FS> fs;
        while (satirlar.sonraki())
            fs.append({satirlar.tamsayi(0), satirlar.ondalik(1), satirlar.ondalik(2), satirlar.ondalik(3),
                       satirlar.ondalik(4), satirlar.tamsayi(5)});
        satirlar.ham().finish();
        for (const FS& f : fs) {
            const auto t = SatirHesapla(f.miktar, f.fiyat, Oranlar{f.i1, f.i2, 0, 0}, f.kdv);
            Sorgu ek(vt,
                     QStringLiteral("INSERT INTO fatura_satir (hareket, stokno, miktar, birimfiyat, ind1, ind2, kdv, "
                                    "tutar, indirim, masraf, nettutar, vergi, irsaliyeno, aciklama) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
            ek.calistir(hid, f.stokno, f.miktar, f.fiyat, f.i1, f.i2, f.kdv, t.tutar, t.indirimTutar, 0.0, t.netTutar,
                        t.vergiTutari, QStringLiteral("IRS%1").arg(faturaNo), QString());
            borc += t.netTutar + t.vergiTutari;
        }
        // The return takes one piece of the first line of the first invoice that had any lines.
        if (!iadeSatiri && !fs.isEmpty())
            iadeSatiri = fs.first();
        borc = Yuvarla(borc);
        Sorgu(vt, QStringLiteral("UPDATE cari_hareket SET borc = ? WHERE idno = ?")).calistir(borc, hid);
        // An invoice counts as due when its date plus the term lies before today: with a 30-day
        // term, an invoice from 40 days ago is due.
        if (faturaTarihi.addDays(vade) < bugun)
            vadesiGelen += borc;
    }
    // The payment of 250 is booked as a debit, 70 days ago.
    const double tediye = 250;
    hareket(bugun.addDays(-70), QStringLiteral("Tediye"), QStringLiteral("TDY%1").arg(carino * 10), tediye, 0, 0,
            QStringLiteral("Prim iadesi ödemesi"), QStringLiteral("Havale"), 0);
    // A return invoice with its line, credited with tax.
    double iade = Yuvarla(120.0 + carino * 7.5);
    // Without a returned line, the credit stays at 120 + account × 7.5, which is 135 for account
    // 2. With one, it becomes that single piece's net amount plus tax.
    const int iadeNo =
        hareket(bugun.addDays(-40), QStringLiteral("İade Faturası"), QStringLiteral("ZVI%1").arg(carino * 10 + 1), 0,
                iade, 0, QStringLiteral("Hasarlı ürün iadesi"), QString(), 0);
    if (iadeSatiri) {
        const FS& f = *iadeSatiri;
        const auto t = SatirHesapla(1, f.fiyat, Oranlar{f.i1, f.i2, 0, 0}, f.kdv);
        Sorgu(vt,
              QStringLiteral("INSERT INTO fatura_satir (hareket, stokno, miktar, birimfiyat, ind1, ind2, kdv, tutar, "
                             "indirim, masraf, nettutar, vergi, irsaliyeno, aciklama) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))
            .calistir(iadeNo, f.stokno, 1.0, f.fiyat, f.i1, f.i2, f.kdv, t.tutar, t.indirimTutar, 0.0, t.netTutar,
                      t.vergiTutari, QString(), QStringLiteral("Hasarlı ürün iadesi"));
        iade = Yuvarla(t.netTutar + t.vergiTutari);
        Sorgu(vt, QStringLiteral("UPDATE cari_hareket SET alacak = ? WHERE idno = ?")).calistir(iade, iadeNo);
    }
    // The amount due is the opening balance plus the due invoices plus the payment, minus the
    // return.
    vadesiGelen = Yuvarla(vadesiGelen + tediye - iade);

    // Collections every week or two: cash, card, bank transfer and online card payments (with a
    // receipt), so that every statement is longer than a screen. A sound account has paid
    // everything that is due; an overdue one only part of it.
    double odenecek = gecikmis ? Yuvarla(vadesiGelen * 0.4) : vadesiGelen;
    // Collection numbers follow 5000 + account × 100, so account 1's first is THS5101.
    int tahsilatNo = 5000 + carino * 100;
    constexpr int kTahsilat = 16;
    // The loop ends early once less than half a cent remains; the sixteenth collection takes
    // whatever is left.
    for (int i = 0; i < kTahsilat && odenecek > 0.004; ++i) {
        // Each share is the remainder divided by the collections left, plus 0 to 100, capped at
        // the remainder. With 16000 left at i = 0, that is 1000 plus the draw.
        const double t = i == kTahsilat - 1
                             ? odenecek
                             : std::min(odenecek, Yuvarla(odenecek / (kTahsilat - i) + zar.aralik(0, 100)));
        odenecek = Yuvarla(odenecek - t);
        // Collections start about 145 days ago and come in steps of 9 days plus 0 to 6; the last
        // one falls between 10 and 4 days ago.
        const QDate tarih = bugun.addDays(-145 + i * 9 + zar.aralik(0, 6));
        // Kinds rotate through cash, card, online card and bank transfer. Only online card
        // collections also get a sanalpos row, with a masked card number and an approval code.
        const int cinsNo = i % 4;
        const QString cins = cinsNo == 0   ? QStringLiteral("Nakit")
                             : cinsNo == 1 ? QStringLiteral("Kredi Kartı")
                             : cinsNo == 2 ? QStringLiteral("Sanal POS")
                                           : QStringLiteral("Havale");
        const int hid = hareket(tarih, QStringLiteral("Tahsilat"), QStringLiteral("THS%1").arg(++tahsilatNo), 0, t, 0,
                                QStringLiteral("%1 tahsilatı").arg(cins), cins, 0);
        if (cinsNo == 2) {
            Sorgu(vt, QStringLiteral("INSERT INTO sanalpos (hareket, carino, tarih, tutar, kart, onaykodu) "
                                     "VALUES (?,?,?,?,?,?)"))
                .calistir(hid, carino, zamanMetni(tarih, 14, 5), t,
                          QStringLiteral("4%1 **** **** %2").arg(zar.aralik(100, 999)).arg(zar.aralik(1000, 9999)),
                          QStringLiteral("%1").arg(zar.aralik(100000, 999999)));
        }
    }
}

} // namespace

// Each demo user has a fixed workstation id. One user is inactive but still gets a workstation, so
// its login attempt reaches the user check.
const QList<DemoKullanici>& demoKullanicilari()
{
    static const QList<DemoKullanici> l = {
        {QStringLiteral("ORHAN"), QStringLiteral("ZV1000"), 0, 1, true, QStringLiteral("DEMO-BAYI-0"),
         QStringLiteral("bayi (tip 0), gecikmiş bakiyesi var")},
        {QStringLiteral("KEMAL"), QStringLiteral("ZV3000"), 3, 2, true, QStringLiteral("DEMO-BAYI-3"),
         QStringLiteral("bayi (tip 3): sipariş durumlarını görmez")},
        {QStringLiteral("TUNCAY"), QStringLiteral("ZV4000"), 4, 3, true, QStringLiteral("DEMO-BAYI-4"),
         QStringLiteral("bayi (tip 4): kampanyaları görmez")},
        {QStringLiteral("SELMA"), QStringLiteral("ZV1100"), 1, 1, true, QStringLiteral("DEMO-PERSONEL-1"),
         QStringLiteral("satış personeli (tip 1)")},
        {QStringLiteral("MURAT"), QStringLiteral("ZV2200"), 2, 1, true, QStringLiteral("DEMO-PERSONEL-2"),
         QStringLiteral("yönetici personel (tip 2): bakiye fiyatlarını değiştirir")},
        {QStringLiteral("OSMAN"), QStringLiteral("ZV0400"), 0, 4, false, QStringLiteral("DEMO-PASIF"),
         QStringLiteral("pasif bayi kullanıcısı: giriş reddedilir")},
    };
    return l;
}

// Only the presence of the "veri" row counts, not its value. demoVeriKur writes that row as its
// last step.
bool veriVarMi(Veritabani& vt)
{
    Sorgu q(vt, QStringLiteral("SELECT deger FROM ayar WHERE anahtar = ?"));
    q.calistir(QStringLiteral("veri"));
    return q.sonraki();
}

namespace
{

// A new password or name ends the user's sessions at once.
void oturumlariBitir(Veritabani& vt, int kullanici)
{
    // Removes every session of the user, from any workstation.
    Sorgu(vt, QStringLiteral("DELETE FROM oturum WHERE kullanici = ?")).calistir(kullanici);
}

} // namespace

// Checks run in order: workstation id, name, type 0 to 4, a non-empty password, an existing
// account. Each failure throws std::invalid_argument. The password is not trimmed; only an empty
// one is refused.
int istasyonKaydet(Veritabani& vt, const QString& bilgisayarId, const QString& adi, const QString& sifre, int tip,
                   int carino)
{
    if (bilgisayarId.trimmed().isEmpty())
        throw std::invalid_argument("bilgisayar kimliği boş olamaz");
    if (adi.trimmed().isEmpty())
        throw std::invalid_argument("kullanıcı adı boş olamaz");
    if (tip < 0 || tip > 4)
        throw std::invalid_argument("kullanıcı tipi 0 ile 4 arasında olmalı");
    if (sifre.isEmpty())
        throw std::invalid_argument("parola boş olamaz");
    Sorgu cari(vt, QStringLiteral("SELECT carino FROM cari WHERE carino = ?"));
    cari.calistir(carino);
    if (!cari.sonraki())
        throw std::invalid_argument(QStringLiteral("%1 numaralı cari yok").arg(carino).toStdString());
    // The account lookup is finished before the next statement runs.
    cari.ham().finish();

    Sorgu var(vt, QStringLiteral("SELECT sirano FROM kullanici WHERE adi = ?"));
    var.calistir(adi);
    int sirano = 0;
    // An existing name gets a new password hash, type and account and loses its sessions, while
    // its active flag stays as it was. A new name is created active, with a mail address built
    // from the name in lower case.
    if (var.sonraki()) {
        sirano = var.tamsayi(0);
        var.ham().finish();
        Sorgu(vt, QStringLiteral("UPDATE kullanici SET sifre = ?, tip = ?, carino = ? WHERE sirano = ?"))
            .calistir(parolaOzeti(sifre), tip, carino, sirano);
        oturumlariBitir(vt, sirano);
    } else {
        var.ham().finish();
        Sorgu ekle(vt,
                   QStringLiteral("INSERT INTO kullanici (adi, sifre, aktif, tip, carino, mail) VALUES (?,?,1,?,?,?) "
                                  "RETURNING sirano"));
        ekle.calistir(adi, parolaOzeti(sifre), tip, carino, QStringLiteral("%1@bayi.example").arg(adi.toLower()));
        if (!ekle.sonraki())
            throw VeritabaniHatasi("kullanıcı numarası alınamadı");
        sirano = ekle.tamsayi(0);
    }
    // Sessions opened from the workstation end with its old registration.
    Sorgu(vt, QStringLiteral("DELETE FROM oturum WHERE bilgisayarid = ?")).calistir(bilgisayarId);
    // The workstation's old sessions and registration are removed first, so a workstation is
    // always registered to at most one user.
    Sorgu(vt, QStringLiteral("DELETE FROM istasyon WHERE bilgisayarid = ?")).calistir(bilgisayarId);
    Sorgu(vt, QStringLiteral("INSERT INTO istasyon (bilgisayarid, kullanici, kayit) VALUES (?,?,?)"))
        .calistir(bilgisayarId, sirano, QDateTime::currentDateTime().toString(Qt::ISODate));
    return sirano;
}

QString parolaIsteginiUygula(Veritabani& vt, int istekNo)
{
    // The request is read with the clause vt.kilit() appends, inside the transaction the caller
    // opened.
    Sorgu istek(vt, QStringLiteral("SELECT tur, bilgisayarid, kullaniciadi, sifre FROM giden_posta WHERE sirano = ?") +
                        vt.kilit());
    istek.calistir(istekNo);
    if (!istek.sonraki())
        throw std::invalid_argument(QStringLiteral("%1 numaralı posta yok").arg(istekNo).toStdString());
    const QString tur = istek.metin(0);
    const QString bilgisayarId = istek.metin(1);
    const QString istenenAd = istek.metin(2).trimmed();
    const QString ozet = istek.metin(3);
    istek.ham().finish();
    // Only outbox rows of kind "istek" are password-change requests.
    if (tur != QLatin1String("istek"))
        throw std::invalid_argument(
            QStringLiteral("%1 numaralı posta bir şifre değiştirme isteği değil").arg(istekNo).toStdString());
    // The stored value must already be a password hash. After a request is applied it is '', so a
    // second apply of the same number fails here.
    if (!parolaOzetiMi(ozet))
        throw std::invalid_argument(QStringLiteral("%1 numaralı istekte uygulanacak parola yok (uygulanmış ya da boş)")
                                        .arg(istekNo)
                                        .toStdString());

    // The user is found through the workstation that sent the request, not through the name
    // written in it.
    Sorgu istasyon(vt,
                   QStringLiteral("SELECT k.sirano, k.adi FROM istasyon i JOIN kullanici k ON k.sirano = i.kullanici "
                                  "WHERE i.bilgisayarid = ?"));
    istasyon.calistir(bilgisayarId);
    if (!istasyon.sonraki())
        throw std::invalid_argument(QStringLiteral("isteğin bilgisayarı (%1) hiçbir kullanıcıya kayıtlı değil")
                                        .arg(bilgisayarId)
                                        .toStdString());
    const int kullanici = istasyon.tamsayi(0);
    QString ad = istasyon.metin(1);
    istasyon.ham().finish();

    // An empty requested name keeps the current one. A different name is taken only if no other
    // user already has it.
    if (!istenenAd.isEmpty() && istenenAd != ad) {
        Sorgu baska(vt, QStringLiteral("SELECT sirano FROM kullanici WHERE adi = ? AND sirano <> ?"));
        baska.calistir(istenenAd, kullanici);
        if (baska.sonraki())
            throw std::invalid_argument(
                QStringLiteral("istenen kullanıcı adı (%1) başka bir kullanıcının").arg(istenenAd).toStdString());
        baska.ham().finish();
        ad = istenenAd;
    }
    // The stored hash is written as it is, without hashing it again.
    Sorgu(vt, QStringLiteral("UPDATE kullanici SET adi = ?, sifre = ? WHERE sirano = ?")).calistir(ad, ozet, kullanici);
    oturumlariBitir(vt, kullanici);
    // Once applied, the request keeps no password, not even its hash.
    Sorgu(vt, QStringLiteral("UPDATE giden_posta SET sifre = '' WHERE sirano = ?")).calistir(istekNo);
    return ad;
}

// Fewer than 50 parts is refused before the transaction opens. The data check runs inside the
// transaction, and everything below is confirmed together at the end.
bool demoVeriKur(Veritabani& vt, int parcaSayisi, const QDate& bugun)
{
    if (parcaSayisi < 50)
        throw std::invalid_argument("en az 50 parça gerekir");
    YazmaIslemi islem(vt);
    if (veriVarMi(vt))
        return false;
    // The main generator; the older orders use their own, so this sequence does not depend on
    // them.
    Zar zar(0x42324253ull);

    auto ayar = [&](const QString& anahtar, const QString& deger) {
        Sorgu(vt, QStringLiteral("INSERT INTO ayar (anahtar, deger) VALUES (?, ?)")).calistir(anahtar, deger);
    };

    // Salespeople get numbers 1 to 3, the numbers CariTanimi.satici refers to. Each mail address
    // uses the first word of the name.
    const QStringList saticilar = {QStringLiteral("Selma Aydemir"), QStringLiteral("Murat Kılınç"),
                                   QStringLiteral("Deniz Erkan")};
    for (int i = 0; i < saticilar.size(); ++i)
        Sorgu(vt, QStringLiteral("INSERT INTO satici (saticino, adi, telefon, mail) VALUES (?,?,?,?)"))
            .calistir(i + 1, saticilar[i], QStringLiteral("0 532 000 00 %1").arg(10 + i),
                      QStringLiteral("%1@zelvar.example").arg(bitisik(saticilar[i].section(QLatin1Char(' '), 0, 0))));

    int carino = 0;
    for (const CariTanimi& c : kCariler) {
        ++carino;
        const QString adi = yazi(c.adi);
        // The arama column holds the folded code, name, contact, district and city for searching.
        // The special code is B1 to B3 from the account number mod 3, and accounts 1 to 6 fall in
        // region 1.
        Sorgu(vt,
              QStringLiteral(
                  "INSERT INTO cari (carino, carikod, cariadi, arama, saticino, yetkili, ozelkod, kod1, kod2, tel1, "
                  "tel2, gsm, fax1, email, mail, adres1, adres2, ilce, il, ulke, vergidairesi, vergino, anagrup, "
                  "altgrup, ind1, ind2, ind3, ind4, vade, vadekontrolgun, vadekontrolay) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))
            .calistir(
                carino, yazi(c.kod), adi,
                katla(QStringList{yazi(c.kod), adi, yazi(c.yetkili), yazi(c.ilce), yazi(c.il)}.join(QLatin1Char(' '))),
                c.satici, yazi(c.yetkili), QStringLiteral("B%1").arg(carino % 3 + 1), QStringLiteral("BAYİ"),
                carino <= 6 ? QStringLiteral("BÖLGE-1") : QStringLiteral("BÖLGE-2"),
                QStringLiteral("0 %1 %2 00 %3").arg(200 + carino * 13).arg(300 + carino).arg(10 + carino), QString(),
                QStringLiteral("0 533 %1 00 00").arg(400 + carino),
                QStringLiteral("0 %1 %2 00 99").arg(200 + carino * 13).arg(300 + carino),
                QStringLiteral("muhasebe@bayi%1.example").arg(carino),
                QStringLiteral("siparis@bayi%1.example").arg(carino),
                QStringLiteral("Sanayi Sitesi %1. Blok No:%2").arg(carino % 5 + 1).arg(carino * 3),
                carino % 2 ? QStringLiteral("Oto Çarşısı Girişi") : QString(), yazi(c.ilce), yazi(c.il),
                QStringLiteral("Türkiye"), yazi(c.il) + QStringLiteral(" Vergi Dairesi"),
                QStringLiteral("%1").arg(1000000000 + carino * 7919), QStringLiteral("BAYİ"),
                carino % 3 == 0 ? QStringLiteral("TOPTAN") : QStringLiteral("PERAKENDE"), c.oranlar[0], c.oranlar[1],
                c.oranlar[2], c.oranlar[3], c.vade, c.vade + 15, 2);
    }

    // Maps each account to the dealer user who appears as the orderer on its orders.
    QHash<int, QPair<int, QString>> cariKullanicisi; // account -> (user number, name) of its dealer user
    for (const DemoKullanici& k : demoKullanicilari()) {
        Sorgu ekle(vt, QStringLiteral("INSERT INTO kullanici (adi, sifre, aktif, tip, carino, mail, demo) "
                                      "VALUES (?,?,?,?,?,?,1) RETURNING sirano"));
        ekle.calistir(k.adi, parolaOzeti(k.sifre), k.aktif ? 1 : 0, k.tip, k.carino,
                      QStringLiteral("%1@zelvar-bayi.example").arg(k.adi.toLower()));
        // The user number is 0 when no row comes back.
        const int sirano = ekle.sonraki() ? ekle.tamsayi(0) : 0;
        ekle.ham().finish();
        // Staff types 1 and 2 and inactive users never become an account's orderer. Among the
        // rest, a later user for the same account would replace an earlier one.
        if (k.tip != 1 && k.tip != 2 && k.aktif)
            cariKullanicisi.insert(k.carino, {sirano, k.adi});
        // Every demo user gets a workstation, inactive ones included.
        Sorgu(vt, QStringLiteral("INSERT INTO istasyon (bilgisayarid, kullanici, kayit) VALUES (?,?,?)"))
            .calistir(k.bilgisayarId, sirano, tarihMetni(bugun));
    }

    const QStringList teslimler = {QStringLiteral("Gel Al"), QStringLiteral("Kargo ile Gönderim"),
                                   QStringLiteral("Servis ile Teslim")};
    for (int i = 0; i < teslimler.size(); ++i)
        Sorgu(vt, QStringLiteral("INSERT INTO teslim (sirano, adi) VALUES (?,?)")).calistir(i + 1, teslimler[i]);
    const QStringList turler = {QStringLiteral("Alıcı Ödemeli"), QStringLiteral("Gönderici Ödemeli"),
                                QStringLiteral("Anlaşmalı Ambar")};
    for (int i = 0; i < turler.size(); ++i)
        Sorgu(vt, QStringLiteral("INSERT INTO kargo_tur (sirano, adi) VALUES (?,?)")).calistir(i + 1, turler[i]);
    struct Firma {
        int no, tur;
        QString adi, uyari;
    };
    // These firm numbers are the ones siparisYaz picks from the cargo type.
    const QList<Firma> firmalar = {
        {11, 1, QStringLiteral("Anadolu Kargo"), QStringLiteral("Alıcı ödemeli gönderilerde ücret teslimde alınır.")},
        {12, 1, QStringLiteral("Marmara Lojistik"), QStringLiteral("Cumartesi teslimat yapılmaz.")},
        {21, 2, QStringLiteral("Anadolu Kargo"), QStringLiteral("Kargo ücreti faturaya eklenir.")},
        {22, 2, QStringLiteral("Kuzey Ekspres"), QStringLiteral("Büyük koliler için hacim ücreti alınır.")},
        {23, 2, QStringLiteral("Marmara Lojistik"), QString()},
        {31, 3, QStringLiteral("Merkez Ambarı"), QStringLiteral("Ambar teslimleri ertesi iş günü yapılır.")},
    };
    for (const Firma& f : firmalar)
        Sorgu(vt, QStringLiteral("INSERT INTO kargo_firma (sirano, turno, adi, uyari) VALUES (?,?,?,?)"))
            .calistir(f.no, f.tur, f.adi, f.uyari);

    QList<Parca> parcalar;
    // Parts come before orders because orders and baskets draw from the sample this fills.
    stoklariYaz(vt, parcaSayisi, parcalar);

    // A year of history before that: an order about every three weeks, dispatched and delivered
    // in full. These come first so that order numbers follow the dates; they draw from their
    // own dice so the rest of the data stays as it was. Their invoices are part of the
    // statement's opening balance.
    {
        Zar eski(0x59494C4Cull);
        for (int c = 1; c <= int(std::size(kCariler)); ++c) {
            // Accounts without an active dealer user get orderer 0, named "TELEFON".
            const auto veren = cariKullanicisi.value(c, {0, QStringLiteral("TELEFON")});
            // The first order falls 355 to 365 days ago and each next one 18 to 26 days later,
            // while it is still more than 150 days ago. These orders are therefore never invoiced
            // on the statement.
            for (int gunOnce = 365 - eski.aralik(0, 10); gunOnce > kEkstreGunu; gunOnce -= eski.aralik(18, 26)) {
                // The prices of their day, lower than today's.
                const int idno = siparisYaz(vt, eski, parcalar, c, kCariler[c - 1].oranlar, veren.first, veren.second,
                                            bugun.addDays(-gunOnce), SevkEdildi, nullptr, 0.88);
                // Delivered in full, overriding the partial delivery siparisYaz may have drawn.
                Sorgu(vt, QStringLiteral("UPDATE siparis_satir SET teslimedilen = miktar, kalan = 0 WHERE idno = ?"))
                    .calistir(idno);
            }
        }
    }

    // Order history: every state for every account, oldest first.
    const int durumlar[] = {SevkEdildi, SevkEdildi, SevkEdildi, Hazirlandi, ParcaliHazirlandi,
                            Goruldu,    Onaylandi,  Alindi,     SevkEdildi, Alindi};
    // Each account gets ten orders. The dispatched ones fall 130 - 12i days ago (130, 118, 106,
    // then 34 for i = 8); the others fall 2(10 - i) days ago, from 14 down to 2. Orders older than
    // 60 days take 92 % of today's prices.
    for (int c = 1; c <= int(std::size(kCariler)); ++c) {
        const Oranlar o = kCariler[c - 1].oranlar;
        const auto veren = cariKullanicisi.value(c, {0, QStringLiteral("TELEFON")});
        const int n = int(std::size(durumlar));
        for (int i = 0; i < n; ++i) {
            const int durum = durumlar[i];
            const int gunOnce = durum == SevkEdildi ? 130 - i * 12 : (n - i) * 2;
            // Prices have risen about 8 % since the orders of two months ago.
            siparisYaz(vt, zar, parcalar, c, o, veren.first, veren.second, bugun.addDays(-gunOnce), durum, nullptr,
                       gunOnce > 60 ? 0.92 : 1.0);
        }
        // A basket with a few lines, the last one not ticked.
        const int sepetSatiri = c <= 3 ? 3 : zar.aralik(0, 3);
        // Accounts 1 to 3 always get three basket lines, the others 0 to 3. The part is picked
        // from the sample at index (account × 7 + line × 13) mod sample size, so account 2's
        // second line is entry 27.
        for (int s = 0; s < sepetSatiri; ++s) {
            const Parca& p = parcalar[(c * 7 + s * 13) % parcalar.size()];
            const double fiyat = p.kampanya ? p.kampfiyat : p.fiyat;
            const Oranlar po = p.kampanya ? Oranlar{o[0], 0, 0, 0} : o;
            const double miktar = s + 1;
            const auto t = SatirHesapla(miktar, fiyat, po, p.kdv);
            Sorgu(vt,
                  QStringLiteral("INSERT INTO sepet (carino, stokno, barkod, stokadi, miktar, birimfiyat, kdv, ind1, "
                                 "ind2, ind3, ind4, tutar, indirimtutar, nettutar, vergitutari, netbirimfiyat, sec, "
                                 "kampanya, verenid, tarih, durum) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))
                .calistir(c, p.stokno, p.barkod, p.adi, miktar, fiyat, int(p.kdv), po[0], po[1], po[2], po[3], t.tutar,
                          t.indirimTutar, t.netTutar, t.vergiTutari, t.netBirimFiyat, s + 1 < sepetSatiri ? 1 : 0,
                          p.kampanya ? 1 : 0, veren.first, zamanMetni(bugun.addDays(-1), 10 + s, 0), p.durum);
        }
        // Accounts 1, 4, 8 and 12 are the overdue ones.
        ekstreYaz(vt, zar, c, kCariler[c - 1].vade, bugun, c == 1 || c % 4 == 0);
    }

    // The item of the first line of each account's oldest order has been withdrawn from sale
    // since: ordering that order again leaves it out and says so.
    {
        // For each account's lowest order number it takes the lowest line's item; DISTINCT counts
        // an item shared by several accounts once. The lowest numbers belong to the older history,
        // which was written first.
        Sorgu q(vt, QStringLiteral("SELECT DISTINCT l.stokno FROM siparis_satir l WHERE l.sirano IN ("
                                   "SELECT MIN(l2.sirano) FROM siparis_satir l2 WHERE l2.idno IN ("
                                   "SELECT MIN(o.idno) FROM siparis o GROUP BY o.carino) GROUP BY l2.idno) "
                                   "ORDER BY l.stokno"));
        q.calistir();
        QList<int> kalkanlar;
        while (q.sonraki())
            kalkanlar << q.tamsayi(0);
        q.ham().finish();
        for (int stokno : std::as_const(kalkanlar))
            Sorgu(vt, QStringLiteral("INSERT INTO satistan_kalkan (stokno, tarih) VALUES (?,?)"))
                .calistir(stokno, tarihMetni(bugun.addDays(-20)));
    }

    // Announcements and opening screens with the search words their pictures lead to: the
    // campaign list, the new items, a part number, plain searches, and one without a word.
    struct Duyuru {
        QString baslik, alt, arama;
    };
    // The barcode of the introduced part; barcodes count from 0, hence the minus one.
    const QString parcaNo = QStringLiteral("ZV%1").arg(kTanitimParcasi - 1, 6, 10, QLatin1Char('0'));
    const QList<Duyuru> duyurular = {
        {QStringLiteral("Fren Grubunda Büyük Kampanya"),
         QStringLiteral("Balata ve disklerde liste fiyatına %15 indirim"), QStringLiteral("#KAMPANYA#")},
        {QStringLiteral("Yeni Ürünler Geldi"), QStringLiteral("Bu hafta eklenen parçaları inceleyin"),
         QStringLiteral("#YENİ#")},
        {QStringLiteral("Filtre Haftası"), QStringLiteral("Yağ, hava, polen ve yakıt filtreleri"),
         QStringLiteral("FİLTRE")},
        {QStringLiteral("Aynı Gün Kargo"), QStringLiteral("Saat 15:00'e kadar verilen siparişler aynı gün kargoda"),
         QString()},
        {QStringLiteral("Triger Setleri"), QStringLiteral("Tüm markalar için stokta"), QStringLiteral("TRİGER SETİ")},
        {QStringLiteral("Haftanın Parçası"), QStringLiteral("Parça numarası ") + parcaNo, parcaNo},
        {QStringLiteral("Amortisörlerde Yaz Bakımı"), QStringLiteral("Ön ve arka amortisörler"),
         QStringLiteral("AMORTİSÖR")},
        {QStringLiteral("Ateşleme Grubu"), QStringLiteral("Buji ve bobinlerde geniş stok"), QStringLiteral("BUJİ")},
        {QStringLiteral("Debriyaj Setleri"), QStringLiteral("Kavrama setleri ve rulmanlar"),
         QStringLiteral("DEBRİYAJ SETİ")},
        {QStringLiteral("Kaporta Parçaları"), QStringLiteral("Çamurluk, ayna ve kapı kolları"),
         QStringLiteral("KAPORTA")},
    };
    // Announcement pictures are numbered 1 to 10 and opening screens continue from 11.
    for (int i = 0; i < duyurular.size(); ++i)
        Sorgu(vt, QStringLiteral("INSERT INTO duyuru (sirano, baslik, arama, resim) VALUES (?,?,?,?)"))
            .calistir(i + 1, duyurular[i].baslik, duyurular[i].arama,
                      duyuruResmi(i + 1, duyurular[i].baslik, duyurular[i].alt));
    const QList<Duyuru> acilisEkranlari = {
        {QStringLiteral("Haftanın Parçası"), QStringLiteral("Tıklayın: ") + parcaNo, parcaNo},
        {QStringLiteral("Kampanyalı Ürünler"), QStringLiteral("Bu ayın kampanyalarını kaçırmayın"),
         QStringLiteral("#KAMPANYA#")},
    };
    for (int i = 0; i < acilisEkranlari.size(); ++i)
        Sorgu(vt, QStringLiteral("INSERT INTO acilis_ekrani (sirano, baslik, arama, resim) VALUES (?,?,?,?)"))
            .calistir(i + 1, acilisEkranlari[i].baslik, acilisEkranlari[i].arama,
                      duyuruResmi(11 + i, acilisEkranlari[i].baslik, acilisEkranlari[i].alt));
    Sorgu(vt, QStringLiteral("INSERT INTO banner (sirano, veri) VALUES (?,?)")).calistir(1, basBanner());
    Sorgu(vt, QStringLiteral("INSERT INTO banner (sirano, veri) VALUES (?,?)")).calistir(2, seritBanner());
    Sorgu(vt, QStringLiteral("INSERT INTO banner (sirano, veri) VALUES (?,?)")).calistir(3, altBanner());

    ayar(QStringLiteral("kayanyazi"),
         QStringLiteral("<b>Zelvar Otomotiv B2B</b> · Fren grubunda <font color=\"#E67814\">%15 kampanya</font> · "
                        "Saat 15:00'e kadar verilen siparişler aynı gün kargoda · <i>Yeni ürünler için Yeni Stoklar "
                        "sekmesine bakınız</i>"));
    // veritabaniniHazirla reads this back to tell when a later --demo-items differs.
    ayar(QStringLiteral("parca_sayisi"), QString::number(parcaSayisi));
    ayar(QStringLiteral("kurulus"), tarihMetni(bugun));
    // The marker that veriVarMi checks. Once confirmed, later calls return false and write
    // nothing.
    ayar(QStringLiteral("veri"), QStringLiteral("demo"));
    islem.onayla();
    return true;
}

} // namespace zelvar::veri
