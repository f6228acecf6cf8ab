// Quick order: a dealer's list of part codes and quantities matched against the parts, and the
// chosen lines put into the basket in one transaction at the account's own prices.

#include "fiyatlar.h"
#include "oturum.h"
#include "para.h"
#include "veri/kodlar.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace zelvar::is
{

namespace
{

using A = AlanTuru;

// A list with more non-blank lines than this is refused as a whole, in both handlers.
constexpr int kEnFazlaSatir = 5000;
// A code longer than this gets no key and its line is reported as unreadable; the echoed code is
// cut to this length.
constexpr int kEnUzunKod = 100;
constexpr int kEnFazlaAday = 20; // candidates listed for one ambiguous code
constexpr double kEnFazlaMiktar = 100000;
constexpr int kGrup = 200; // codes or parts per query; the statement is the same every time

// How a list line came out.
enum Sonuc { Bulunamadi = 0, Bulundu = 1, Belirsiz = 2, Hatali = 3 };

// The first five columns describe the list line and are written by `bas`. The remaining 17
// describe one candidate part, or are all left empty by `parcasiz`. A column added after HATA
// needs the count in parcasiz and the candidate writes changed together.
constexpr SutunTanimi kEslesme[] = {
    {"SATIR", A::Integer},
    {"KOD", A::String, kEnUzunKod},
    {"MIKTAR", A::Float},
    {"SONUC", A::Integer},
    {"HATA", A::String, 200},
    {"STOK_STOKNO", A::Integer},
    {"BARKOD", A::String, 30},
    {"ADI", A::String, 100},
    {"MARKA", A::String, 50},
    {"MODEL", A::String, 50},
    {"ESLESEN", A::String, 50},
    {"DURUM", A::Integer},
    {"K", A::Integer},
    {"KDV", A::Float},
    {"FIYAT", A::Float},
    {"NETFIYAT", A::Float},
    {"IND1", A::Float},
    {"IND2", A::Float},
    {"IND3", A::Float},
    {"IND4", A::Float},
    {"INDIRIMYAZI", A::String, 50},
    {"SEPETTEKI", A::Float},
};

struct Girdi {
    // The line number as the client sent it, reported back so the client can match results to its
    // list.
    int satir = 0;
    QString kod;
    // Kept as text, so a bad quantity becomes an error on its own line instead of refusing the
    // whole list.
    QString miktar;
};

// "line TAB code TAB quantity" lines; anything else is a malformed request.
QList<Girdi> girdileriOku(const QString& metin)
{
    QList<Girdi> girdiler;
    // Blank lines are dropped before counting.
    const QList<QStringView> satirlar = QStringView(metin).split(u'\n', Qt::SkipEmptyParts);
    if (satirlar.size() > kEnFazlaSatir)
        red(QStringLiteral("Hızlı siparişte en fazla %1 satır olabilir").arg(kEnFazlaSatir));
    for (QStringView s : satirlar) {
        const QList<QStringView> alanlar = s.split(u'\t');
        bool tamam = false;
        const int no = alanlar.size() == 3 ? alanlar[0].toInt(&tamam) : 0;
        // One malformed line refuses the whole request, unlike a bad quantity or code. Exactly
        // three tab-separated fields and a positive line number are needed.
        if (!tamam || no <= 0)
            red(QStringLiteral("Hızlı sipariş listesi okunamadı"));
        // Trimming also removes a carriage return left at the end of the quantity by Windows line
        // ends.
        girdiler.append({no, alanlar[1].trimmed().toString(), alanlar[2].trimmed().toString()});
    }
    return girdiler;
}

// A whole positive number of pieces. A fraction written with zeros only ("5,00", as a sheet
// formatted for money shows 5) is the whole number; "1.000" is refused rather than guessed.
QString miktarOku(int satir, const QString& metin, double& miktar)
{
    // Returns the error text, or an empty string on success. `miktar` is set only on success.
    const QString t = metin.trimmed();
    auto hata = [satir](const QString& ne) { return QStringLiteral("Satır %1: %2").arg(satir).arg(ne); };
    if (t.isEmpty())
        return hata(QStringLiteral("miktar boş"));
    QString govde = t;
    bool eksi = false;
    if (govde.startsWith(u'-') || govde.startsWith(u'+')) {
        eksi = govde.startsWith(u'-');
        govde.remove(0, 1);
    }
    QString tam = govde;
    QString kesir;
    // Only the first separator splits. "1.000,00" leaves "000,00" as the fraction, which is not
    // all digits, so it is unreadable.
    const qsizetype ayrac = govde.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    if (ayrac >= 0) {
        tam = govde.left(ayrac);
        kesir = govde.mid(ayrac + 1);
    }
    auto rakamlar = [](const QString& s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!rakamlar(tam) || (ayrac >= 0 && !rakamlar(kesir)))
        return hata(QStringLiteral("miktar okunamadı (%1)").arg(t));
    const bool kesirli = ayrac >= 0 && kesir.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // "5,00" passes as 5, since its fraction is two zeros. "1.000" has three zeros and is refused
    // rather than read as one or a thousand.
    if (ayrac >= 0 && !kesirli && kesir.size() > 2)
        return hata(QStringLiteral("miktar okunamadı (%1)").arg(t));
    // A sign is allowed only on zero. "-0" then fails as 0 below, "-3" is refused here, and "+7"
    // reads as 7.
    if (eksi && (tam.toLongLong() != 0 || kesirli))
        return hata(QStringLiteral("miktar eksi olamaz (%1)").arg(t));
    if (kesirli)
        return hata(QStringLiteral("miktar tam sayı olmalı (%1)").arg(t));
    // The length is checked first so that a very long digit string is refused without relying on
    // its converted value.
    if (tam.size() > 9 || tam.toDouble() > kEnFazlaMiktar)
        return hata(QStringLiteral("miktar en fazla %1 olabilir").arg(kEnFazlaMiktar));
    miktar = tam.toDouble();
    if (miktar == 0)
        return hata(QStringLiteral("miktar 0 olamaz"));
    return {};
}

struct Aday {
    int stokno = 0;
    QString barkod, adi, marka, model;
    int durum = 0;
    bool kampanya = false;
    double kdv = 0, liste = 0, kamp = 0;
    // One bit is set for each code kind through which the part matched the key; see eslesenYazisi.
    int turler = 0;      // bits of KodTuru
    bool kalkti = false; // withdrawn from sale: never put into a basket again
};

// Example: the barcode and OEM bits give "Barkod, OEM". Bits of other kinds add no text.
QString eslesenYazisi(int turler)
{
    QStringList l;
    if (turler & (1 << int(veri::KodTuru::Barkod)))
        l << QStringLiteral("Barkod");
    if (turler & (1 << int(veri::KodTuru::Oem)))
        l << QStringLiteral("OEM");
    if (turler & (1 << int(veri::KodTuru::Uretici)))
        l << QStringLiteral("Üretici Kodu");
    return l.join(QStringLiteral(", "));
}

// For example, 3 gives "?,?,?". The result always has at least one placeholder.
QString yerTutucular(int n)
{
    QString s = QStringLiteral("?");
    for (int i = 1; i < n; ++i)
        s += QStringLiteral(",?");
    return s;
}

// The parts of every key, in part-number order; a few queries of kGrup keys each.
QHash<QString, QList<Aday>> adaylariBul(Veritabani& db, const QStringList& anahtarlar)
{
    QHash<QString, QList<Aday>> sonuc;
    const QString sql = QStringLiteral("SELECT k.kod, k.tur, s.stokno, s.barkod, s.adi, s.marka, s.model, s.durum, "
                                       "s.kampanya, s.kdv, s.listefiyat, s.kampfiyat, "
                                       "CASE WHEN w.stokno IS NULL THEN 0 ELSE 1 END FROM stok_kod k "
                                       "JOIN stok s ON s.stokno = k.stokno "
                                       "LEFT JOIN satistan_kalkan w ON w.stokno = s.stokno WHERE k.kod IN (%1) "
                                       "ORDER BY k.kod, s.stokno")
                            .arg(yerTutucular(kGrup));
    // Each key appears in exactly one group, because the caller passes keys without duplicates.
    for (qsizetype bas = 0; bas < anahtarlar.size(); bas += kGrup) {
        QVariantList grup;
        for (qsizetype i = 0; i < kGrup; ++i)
            grup << anahtarlar[std::min(bas + i, anahtarlar.size() - 1)]; // repeats are harmless in IN
        Sorgu q(db, sql);
        q.calistirListe(grup);
        while (q.sonraki()) {
            QList<Aday>& liste = sonuc[q.metin(0)];
            const int stokno = q.tamsayi(2);
            const int tur = 1 << q.tamsayi(1);
            // Rows are ordered by code and then part number, so a part that matches one key
            // through several code kinds comes in consecutive rows. Those rows are merged into one
            // candidate by OR-ing the kind bits.
            if (!liste.isEmpty() && liste.back().stokno == stokno) {
                liste.back().turler |= tur;
                continue;
            }
            liste.append({stokno, q.metin(3), q.metin(4), q.metin(5), q.metin(6), q.tamsayi(7), q.tamsayi(8) != 0,
                          q.ondalik(9), q.ondalik(10), q.ondalik(11), tur, q.tamsayi(12) != 0});
        }
    }
    return sonuc;
}

QHash<int, double> sepettekiler(Veritabani& db, int carino)
{
    QHash<int, double> m;
    Sorgu q(db, QStringLiteral("SELECT stokno, SUM(miktar) FROM sepet WHERE carino = ? GROUP BY stokno"));
    q.calistir(carino);
    // Summed per part, so a part on several basket lines shows its total.
    while (q.sonraki())
        m.insert(q.tamsayi(0), q.ondalik(1));
    return m;
}

void hizliSiparisEslestir(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    const Oturum o = oturumAc(db, b.bilgi(0), b.tamsayi(1));
    const QList<Girdi> girdiler = girdileriOku(b.metin(2));
    FiyatKurali kural;
    kural.oranlar = cariOranlari(db, o.carino);
    // Sessions of type 4 get no campaign prices.
    kural.kampanyaGorur = o.tip != 4;

    QStringList anahtarlar;
    QSet<QString> gorulen;
    QList<QString> girdiAnahtari;
    girdiAnahtari.reserve(girdiler.size());
    for (const Girdi& g : girdiler) {
        // An empty key, from a code that is too long or that kodAnahtari turns into nothing, marks
        // the line as unreadable below.
        const QString a = g.kod.size() > kEnUzunKod ? QString() : veri::kodAnahtari(g.kod);
        girdiAnahtari.append(a);
        // Each distinct key is looked up once, however many lines use it.
        if (!a.isEmpty() && !gorulen.contains(a)) {
            gorulen.insert(a);
            anahtarlar.append(a);
        }
    }
    const QHash<QString, QList<Aday>> adaylar = adaylariBul(db, anahtarlar);
    const QHash<int, double> sepette = sepettekiler(db, o.carino);

    TabloYazici& t = b.tabloBasla(kEslesme);
    // Writes the list line's five columns. Every candidate row repeats them, so the client groups
    // rows by SATIR.
    auto bas = [&](const Girdi& g, double miktar, Sonuc s, const QString& hata) {
        t.satirBasla();
        t.tamsayi(g.satir);
        t.metin(g.kod.left(kEnUzunKod));
        t.ondalik(miktar);
        t.tamsayi(s);
        t.metin(hata);
    };
    auto parcasiz = [&] {
        for (int i = 0; i < 17; ++i)
            t.bos();
        t.satirBitir();
    };
    for (qsizetype i = 0; i < girdiler.size(); ++i) {
        const Girdi& g = girdiler[i];
        double miktar = 0;
        QString hata = miktarOku(g.satir, g.miktar, miktar);
        // A quantity error is reported before a code error, so a line gets only one message.
        if (hata.isEmpty() && girdiAnahtari[i].isEmpty())
            hata = QStringLiteral("Satır %1: kod okunamadı").arg(g.satir);
        if (!hata.isEmpty()) {
            // Error rows report the quantity as 0.
            bas(g, 0, Hatali, hata);
            parcasiz();
            continue;
        }
        QList<Aday> liste = adaylar.value(girdiAnahtari[i]);
        const qsizetype hepsi = liste.size();
        liste.removeIf([](const Aday& a) { return a.kalkti; });
        // When all matches were withdrawn from sale, the line is an error rather than "not found",
        // so the user learns why.
        if (liste.isEmpty() && hepsi > 0) {
            bas(g, miktar, Hatali, QStringLiteral("Satır %1: parça satıştan kalktı").arg(g.satir));
            parcasiz();
            continue;
        }
        if (liste.isEmpty()) {
            bas(g, miktar, Bulunamadi, QString());
            parcasiz();
            continue;
        }
        // At most kEnFazlaAday rows are written. The result uses the full count, so 25 candidates
        // give 20 rows, all marked Belirsiz, and only exactly one candidate gives Bulundu.
        for (qsizetype a = 0; a < std::min<qsizetype>(liste.size(), kEnFazlaAday); ++a) {
            const Aday& p = liste[a];
            const KatalogFiyati f = katalogFiyati(kural, p.kampanya, p.liste, p.kamp);
            bas(g, miktar, liste.size() == 1 ? Bulundu : Belirsiz, QString());
            t.tamsayi(p.stokno);
            t.metin(p.barkod);
            t.metin(p.adi);
            t.metin(p.marka);
            t.metin(p.model);
            t.metin(eslesenYazisi(p.turler));
            t.tamsayi(p.durum);
            t.tamsayi(f.kampanyali ? 1 : 0);
            t.ondalik(p.kdv);
            t.ondalik(f.fiyat);
            // The net price applies the account's rates to the list or campaign price that
            // katalogFiyati chose.
            t.ondalik(NetFiyat(f.fiyat, f.oranlar));
            for (double r : f.oranlar)
                t.ondalik(r);
            t.metin(IndirimYazisi(f.oranlar));
            // 0 when the part is not in the basket yet.
            t.ondalik(sepette.value(p.stokno, 0.0));
            t.satirBitir();
        }
    }
    t.bitir();
}

void hizliSiparisEkle(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    const int carino = b.tamsayi(1);
    const Oturum o = oturumAc(db, b.bilgi(0), carino);

    // Quantities per part in the order first written; the same part twice is one line.
    QList<int> sira;
    QHash<int, double> miktarlar;
    const QString metin = b.metin(2);
    const QList<QStringView> satirlar = QStringView(metin).split(u'\n', Qt::SkipEmptyParts);
    if (satirlar.size() > kEnFazlaSatir)
        red(QStringLiteral("Hızlı siparişte en fazla %1 satır olabilir").arg(kEnFazlaSatir));
    for (QStringView s : satirlar) {
        const QList<QStringView> alanlar = s.split(u'\t');
        bool a = false, m = false;
        // Each line is "part number TAB quantity". Any bad line refuses the whole list before
        // anything is written.
        const int stokno = alanlar.size() == 2 ? alanlar[0].toInt(&a) : 0;
        const double miktar = alanlar.size() == 2 ? alanlar[1].toDouble(&m) : 0;
        if (!a || !m)
            red(QStringLiteral("Hızlı sipariş listesi okunamadı"));
        // The quantity must be a whole number from 1 to kEnFazlaMiktar; "2.5", "0" and NaN all
        // fail here.
        if (!(miktar >= 1 && miktar <= kEnFazlaMiktar) || miktar != std::floor(miktar))
            red(QStringLiteral("Miktar 1 ile %1 arasında bir tam sayı olmalı").arg(kEnFazlaMiktar));
        if (!miktarlar.contains(stokno))
            sira.append(stokno);
        // Repeated parts are summed into one line in the order first written. Example: "12\t3" and
        // "12\t2" give part 12 with 5.
        miktarlar[stokno] += miktar;
    }
    if (sira.isEmpty())
        red(QStringLiteral("Sepete eklenecek satır yok"));

    FiyatKurali kural;
    kural.oranlar = cariOranlari(db, carino);
    kural.kampanyaGorur = o.tip != 4;

    // The transaction opens before prices and the basket are read, so the reads and the writes
    // belong to one transaction.
    YazmaIslemi islem(db);
    struct Parca {
        QString barkod, adi;
        double kdv = 0, liste = 0, kamp = 0;
        bool kampanya = false;
        int durum = 0;
    };
    QHash<int, Parca> parcalar;
    const QString sql = QStringLiteral("SELECT s.stokno, s.barkod, s.adi, s.kdv, s.listefiyat, s.kampfiyat, "
                                       "s.kampanya, s.durum, CASE WHEN w.stokno IS NULL THEN 0 ELSE 1 END "
                                       "FROM stok s LEFT JOIN satistan_kalkan w ON w.stokno = s.stokno "
                                       "WHERE s.stokno IN (%1)")
                            .arg(yerTutucular(kGrup));
    for (qsizetype bas = 0; bas < sira.size(); bas += kGrup) {
        QVariantList grup;
        // Padded as in adaylariBul, so that every query binds exactly kGrup values.
        for (qsizetype i = 0; i < kGrup; ++i)
            grup << sira[std::min(bas + i, sira.size() - 1)];
        Sorgu q(db, sql);
        q.calistirListe(grup);
        while (q.sonraki())
            if (q.tamsayi(8) == 0)
                parcalar.insert(q.tamsayi(0), {q.metin(1), q.metin(2), q.ondalik(3), q.ondalik(4), q.ondalik(5),
                                               q.tamsayi(6) != 0, q.tamsayi(7)});
    }
    for (int stokno : sira)
        if (!parcalar.contains(stokno))
            red(QStringLiteral("Parça bulunamadı ya da satıştan kalktı: %1; sepete hiçbir satır eklenmedi")
                    .arg(stokno));

    // A part already in the basket gets the quantity added to its (first) line, at that line's
    // own price and rates.
    struct Satir {
        int sirano = 0;
        double miktar = 0, fiyat = 0;
        int kdv = 0;
        Oranlar oranlar{};
    };
    QHash<int, Satir> mevcut;
    {
        // The account's basket rows are read with the lock clause. Ordered by sirano, so the first
        // line of each part is kept when a part appears more than once.
        Sorgu q(db, QStringLiteral("SELECT sirano, stokno, miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4 FROM sepet "
                                   "WHERE carino = ? ORDER BY sirano") +
                        db.kilit());
        q.calistir(carino);
        while (q.sonraki())
            if (!mevcut.contains(q.tamsayi(1)))
                mevcut.insert(q.tamsayi(1), {q.tamsayi(0), q.ondalik(2), q.ondalik(3), q.tamsayi(4),
                                             Oranlar{q.ondalik(5), q.ondalik(6), q.ondalik(7), q.ondalik(8)}});
    }
    // One time stamp for every line this call inserts.
    const QString zaman = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    for (int stokno : sira) {
        const double miktar = miktarlar.value(stokno);
        if (const auto it = mevcut.constFind(stokno); it != mevcut.constEnd()) {
            const double yeni = it->miktar + miktar;
            // Example: 99990 in the basket plus 20 more goes over the limit and refuses the whole
            // call, including parts handled earlier in this loop.
            if (yeni > kEnFazlaMiktar)
                red(QStringLiteral("%1 sepetteki satırıyla birlikte %2 adedi geçiyor; sepete hiçbir satır eklenmedi")
                        .arg(parcalar.value(stokno).barkod)
                        .arg(kEnFazlaMiktar));
            // The existing line keeps its own price, rates and VAT; only its quantity and amounts
            // change.
            const SatirTutarlari t = SatirHesapla(yeni, it->fiyat, it->oranlar, it->kdv);
            Sorgu(db, QStringLiteral("UPDATE sepet SET miktar = ?, tutar = ?, indirimtutar = ?, nettutar = ?, "
                                     "vergitutari = ?, netbirimfiyat = ? WHERE sirano = ?"))
                .calistir(yeni, t.tutar, t.indirimTutar, t.netTutar, t.vergiTutari, t.netBirimFiyat, it->sirano);
            continue;
        }
        const Parca& p = parcalar[stokno];
        const KatalogFiyati f = katalogFiyati(kural, p.kampanya, p.liste, p.kamp);
        // A new line is priced by the same rule the match step shows, with the account's rates and
        // the campaign rule of this session's type.
        const SatirTutarlari t = SatirHesapla(miktar, f.fiyat, f.oranlar, p.kdv);
        Sorgu(db, QStringLiteral("INSERT INTO sepet (carino, stokno, barkod, stokadi, miktar, birimfiyat, kdv, ind1, "
                                 "ind2, ind3, ind4, tutar, indirimtutar, nettutar, vergitutari, netbirimfiyat, sec, "
                                 "kampanya, verenid, tarih, durum, elle) "
                                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,?,?,?,?,0)"))
            .calistir(carino, stokno, p.barkod, p.adi, miktar, f.fiyat, int(std::round(p.kdv)), f.oranlar[0],
                      f.oranlar[1], f.oranlar[2], f.oranlar[3], t.tutar, t.indirimTutar, t.netTutar, t.vergiTutari,
                      t.netBirimFiyat, f.kampanyali ? 1 : 0, o.sirano, zaman, p.durum);
    }
    // Reached only when no part was refused, so the basket changes come as one commit.
    islem.onayla();
    // Returns the number of distinct parts: three list lines naming two parts return 2.
    b.tamsayiDon(int(sira.size()));
}

} // namespace

// The strings are the request names calls are dispatched by.
void hizliSiparisIsleriniKaydet(rpc::Dagitici& d)
{
    d.kaydet("HizliSiparisEslestir", hizliSiparisEslestir);
    d.kaydet("HizliSiparisEkle", hizliSiparisEkle);
}

} // namespace zelvar::is
