// The staff console: customer lists, order counters by state and the PDF reports.

#include "hesap.h"
#include "ortak.h"
#include "oturum.h"
#include "para.h"
#include "sutunlar.h"
#include "veri/gorseller.h"
#include "veri/katlama.h"

#include <QMap>

namespace zelvar::is
{

namespace
{

using A = AlanTuru;

// Row layout of the customer lists written by carileriYaz; cariSecimi's SELECT must yield its
// columns in exactly this order, position by position.
constexpr SutunTanimi kCari[] = {
    {"CARIKOD", A::String, 25},
    {"CARIADI", A::String, 100},
    {"SATICISI", A::String, 50},
    {"TLBAKIYE", A::Float},
    {"DURUM", A::String, 20},
    {"SEPET", A::Integer},
    {"ALINDI", A::Integer},
    {"ONAYLANDI", A::Integer},
    {"GORULDU", A::Integer},
    {"HAZIRLANDI", A::Integer},
    {"PARCALIHAZIRLANDI", A::Integer},
    {"CARINO", A::Integer},
    {"OZELKOD", A::String, 30},
    {"KOD1", A::String, 30},
    {"KOD2", A::String, 30},
    {"KOD3", A::String, 30},
    {"KOD4", A::String, 30},
    {"KOD5", A::String, 30},
    {"TEL1", A::String, 30},
    {"TEL2", A::String, 30},
    {"ILCE", A::String, 50},
    {"IL", A::String, 50},
    {"GSM", A::String, 30},
    {"YETKILI", A::String, 50},
    {"INDIRIM", A::String, 50},
    {"VADE", A::Integer},
    {"VADEKONTROLGUN", A::Integer},
    {"VADEKONTROLAY", A::Integer},
    {"VERGIDAIRESI", A::String, 50},
    {"VERGINO", A::String, 20},
    {"ADRES1", A::String, 100},
    {"ADRES2", A::String, 100},
    {"ANAGRUP", A::String, 50},
    {"ALTGRUP", A::String, 50},
    {"FAX1", A::String, 30},
    {"FAX2", A::String, 30},
    {"EMAIL", A::String, 100},
};
// Position of INDIRIM in kCari; carileriYaz fills it from the four rate columns that cariSecimi
// puts after the last kCari column.
constexpr int kIndirimSutunu = 24;

// Each column of the SELECT lines up with kCari by position. Column 3 is the balance, the sum of
// debit minus credit over the account's movements, with 0 when there are none. Columns 4 and 24
// are empty placeholders that carileriYaz fills from computed values. The five order counts take
// states 2, 3, 4, 6 and 5 in that order. The query ends without a WHERE so callers can append
// their own filter and ORDER BY.
QString cariSecimi()
{
    return QStringLiteral(
        "SELECT c.carikod, c.cariadi, t.adi, "
        "COALESCE((SELECT SUM(h.borc - h.alacak) FROM cari_hareket h WHERE h.carino = c.carino), 0), '', "
        "(SELECT COUNT(*) FROM sepet p WHERE p.carino = c.carino), "
        "(SELECT COUNT(*) FROM siparis o WHERE o.carino = c.carino AND o.durum = 2), "
        "(SELECT COUNT(*) FROM siparis o WHERE o.carino = c.carino AND o.durum = 3), "
        "(SELECT COUNT(*) FROM siparis o WHERE o.carino = c.carino AND o.durum = 4), "
        "(SELECT COUNT(*) FROM siparis o WHERE o.carino = c.carino AND o.durum = 6), "
        "(SELECT COUNT(*) FROM siparis o WHERE o.carino = c.carino AND o.durum = 5), "
        "c.carino, c.ozelkod, c.kod1, c.kod2, c.kod3, c.kod4, c.kod5, c.tel1, c.tel2, c.ilce, c.il, c.gsm, "
        "c.yetkili, '', c.vade, c.vadekontrolgun, c.vadekontrolay, c.vergidairesi, c.vergino, c.adres1, c.adres2, "
        "c.anagrup, c.altgrup, c.fax1, c.fax2, c.email, c.ind1, c.ind2, c.ind3, c.ind4 "
        "FROM cari c JOIN satici t ON t.saticino = c.saticino ");
}

// Writes one table row per result row. The balance is rounded once and then used twice: column 3
// shows the number and column 4 its label. A positive balance is "(B) Borçlu", a negative one "(A)
// Alacaklı", and zero leaves the label empty. The rates at query positions n to n+3 (37 to 40)
// become the single discount text in column 24. Every other column is copied as it stands.
void carileriYaz(IstekBaglami& b, Sorgu& q)
{
    TabloYazici& t = b.tabloBasla(kCari);
    const int n = int(std::size(kCari));
    while (q.sonraki()) {
        t.satirBasla();
        const double bakiye = Yuvarla(q.ondalik(3));
        for (int i = 0; i < n; ++i) {
            if (i == 3)
                t.ondalik(bakiye);
            else if (i == 4)
                t.metin(bakiye > 0   ? QStringLiteral("(B) Borçlu")
                        : bakiye < 0 ? QStringLiteral("(A) Alacaklı")
                                     : QString());
            else if (i == kIndirimSutunu)
                t.metin(IndirimYazisi({q.ondalik(n), q.ondalik(n + 1), q.ondalik(n + 2), q.ondalik(n + 3)}));
            else
                hucreYaz(t, kCari[i], q.deger(i));
        }
        t.satirBitir();
    }
    t.bitir();
}

void cariAra(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    personelOturumu(db, b.bilgi(0));
    QStringList kelimeler = veri::kelimeler(metinDenetle(b.metin(1), 200, QStringLiteral("Arama metni")));
    if (kelimeler.size() > 8)
        kelimeler = kelimeler.mid(0, 8);
    // "WHERE 1 = 1" lets each word append " AND ..." whether or not it is the first.
    QString sql = cariSecimi() + QStringLiteral("WHERE 1 = 1");
    QVariantList degerler;
    // Words hold only letters and digits, so they need no escaping inside the pattern.
    for (const QString& k : std::as_const(kelimeler)) {
        sql += QStringLiteral(" AND c.arama LIKE ?");
        degerler << QStringLiteral("%%1%").arg(k);
    }
    sql += QStringLiteral(" ORDER BY c.carikod");
    Sorgu q(db, sql);
    q.calistirListe(degerler);
    carileriYaz(b, q);
}

// Lists the accounts that have something in state n. A value of 1 means a non-empty basket, and 2
// to 7 mean at least one order in that siparis.durum. Values outside 1..7 are refused.
void cariSepetVer(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    personelOturumu(db, b.bilgi(0));
    const int n = b.tamsayi(1);
    if (n < 1 || n > 7)
        red(QStringLiteral("Geçersiz sipariş durumu: %1").arg(n));
    Sorgu q(db,
            cariSecimi() +
                (n == 1 ? QStringLiteral("WHERE EXISTS (SELECT 1 FROM sepet p WHERE p.carino = c.carino) AND ? = 1 ")
                        : QStringLiteral("WHERE EXISTS (SELECT 1 FROM siparis o WHERE o.carino = c.carino "
                                         "AND o.durum = ?) ")) +
                QStringLiteral("ORDER BY c.carikod"));
    q.calistir(n);
    carileriYaz(b, q);
}

// Number of distinct accounts with at least one basket line, not the number of lines.
void sepetSayisi(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    personelOturumu(db, b.bilgi(0));
    Sorgu q(db, QStringLiteral("SELECT COUNT(DISTINCT carino) FROM sepet"));
    q.calistir();
    b.tamsayiDon(q.tek(0).toInt());
}

// One grouped query gives the order count per state. States without a case are skipped, and a
// state with no orders has no row, so its field keeps TTusSonuclari's default.
void tusSonuclariVer(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    personelOturumu(db, b.bilgi(0));
    Sorgu q(db, QStringLiteral("SELECT durum, COUNT(*) FROM siparis GROUP BY durum"));
    q.calistir();
    TTusSonuclari s;
    while (q.sonraki()) {
        const int n = q.tamsayi(1);
        switch (q.tamsayi(0)) {
        case Alindi:
            s.setAlindi(n);
            break;
        case Onaylandi:
            s.setOnaylandi(n);
            break;
        case Goruldu:
            s.setGoruldu(n);
            break;
        case ParcaliHazirlandi:
            s.setParcaliHazirlandi(n);
            break;
        case Hazirlandi:
            s.setHazirlandi(n);
            break;
        case SevkEdildi:
            s.setSevkEdildi(n);
            break;
        default:
            break;
        }
    }
    b.kayitDon(s);
}

// Takes the first 10 characters as an ISO date, so "yyyy-MM-ddTHH:mm:ss" becomes "dd.MM.yyyy".
// Text that is not a valid date is returned unchanged.
QString tarihYazisi(const QString& iso)
{
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : iso;
}

// Statement of one account up to and including `tarih`. An unknown account is refused before any
// row is built.
veri::PdfBelgesi cariOzeti(Veritabani& db, int carino, const QDate& tarih)
{
    veri::PdfBelgesi belge;
    belge.baslik = QStringLiteral("Cari Özeti");
    {
        Sorgu q(db, QStringLiteral("SELECT c.carikod, c.cariadi, t.adi, c.vade, c.il FROM cari c "
                                   "JOIN satici t ON t.saticino = c.saticino WHERE c.carino = ?"));
        q.calistir(carino);
        if (!q.sonraki())
            red(QStringLiteral("Cari bulunamadı: %1").arg(carino));
        belge.bilgiler = {QStringLiteral("Cari: %1 - %2 (%3)").arg(q.metin(0), q.metin(1), q.metin(4)),
                          QStringLiteral("Satıcı: %1").arg(q.metin(2)),
                          QStringLiteral("Vade: %1 gün").arg(q.tamsayi(3)),
                          QStringLiteral("Tarih: %1").arg(tarih.toString(QStringLiteral("dd.MM.yyyy")))};
    }
    belge.sutunlar = {QStringLiteral("Tarih"), QStringLiteral("Tür"),     QStringLiteral("Evrak No"),
                      QStringLiteral(">Borç"), QStringLiteral(">Alacak"), QStringLiteral(">Bakiye")};
    Sorgu q(db, QStringLiteral("SELECT tarih, turadi, evrak, borc, alacak FROM cari_hareket "
                               "WHERE carino = ? AND tarih < ? ORDER BY tarih, idno"));
    // The bound is the day after `tarih` with "<", so movements stamped at any time on `tarih`
    // itself are included.
    q.calistir(carino, tarih.addDays(1).toString(Qt::ISODate));
    double bakiye = 0;
    while (q.sonraki()) {
        // Running balance, rounded after each movement so the printed column and the footer agree
        // with the sum of the printed rows.
        bakiye = Yuvarla(bakiye + q.ondalik(3) - q.ondalik(4));
        belge.satirlar.append({tarihYazisi(q.metin(0)), q.metin(1), q.metin(2), paraYazisi(q.ondalik(3)),
                               paraYazisi(q.ondalik(4)), paraYazisi(bakiye)});
    }
    // The footer shows the absolute amount with a (Borçlu) or (Alacaklı) label, and no label at
    // zero.
    belge.dipNot = QStringLiteral("%1 tarihi itibarıyla bakiye: %2 TL %3")
                       .arg(tarih.toString(QStringLiteral("dd.MM.yyyy")), paraYazisi(std::abs(bakiye)),
                            bakiye > 0   ? QStringLiteral("(Borçlu)")
                            : bakiye < 0 ? QStringLiteral("(Alacaklı)")
                                         : QString());
    return belge;
}

// Overdue and total balance for every account, optionally for one salesperson, as of `tarih`. A
// salesperson given as "." (after trimming) means all of them.
veri::PdfBelgesi topluAlacakVadeleri(Veritabani& db, const QString& satici, const QDate& tarih)
{
    veri::PdfBelgesi belge;
    belge.baslik = QStringLiteral("Cari Toplu Alacak Vadeleri");
    const QString filtre = satici.trimmed() == QLatin1String(".") ? QString() : veri::katla(satici.trimmed());
    belge.bilgiler = {QStringLiteral("Tarih: %1").arg(tarih.toString(QStringLiteral("dd.MM.yyyy"))),
                      QStringLiteral("Satıcı: %1").arg(filtre.isEmpty() ? QStringLiteral("Tümü") : satici.trimmed())};
    belge.sutunlar = {QStringLiteral("Cari Kod"),    QStringLiteral("Cari Adı"),      QStringLiteral("Satıcı"),
                      QStringLiteral(">Vade (Gün)"), QStringLiteral(">Vadesi Geçen"), QStringLiteral(">Bakiye")};
    Sorgu q(db, QStringLiteral("SELECT c.carino, c.carikod, c.cariadi, t.adi, c.vade FROM cari c "
                               "JOIN satici t ON t.saticino = c.saticino ORDER BY t.adi, c.carikod"));
    q.calistir();
    struct Satir {
        int carino;
        QStringList hucreler;
    };
    QList<Satir> satirlar;
    while (q.sonraki()) {
        // A salesperson is named by the first word of their name, as staff user names are.
        if (!filtre.isEmpty() && !veri::kelimeler(q.metin(3)).contains(filtre))
            continue;
        satirlar.append({q.tamsayi(0), {q.metin(1), q.metin(2), q.metin(3), QString::number(q.tamsayi(4))}});
    }
    // Releases the list query's result before the per-account queries run on the same connection.
    q.ham().finish();
    double toplam = 0;
    // For each account, debits whose date plus their own movement's term (vade) falls before
    // `tarih` are due. All credits count as paid, and the overdue amount is due minus paid,
    // floored at 0. For example, with debits of 100 due and 50 not yet due, and 30 paid, overdue
    // is 70 and the balance is 120.
    for (Satir& s : satirlar) {
        Sorgu h(db,
                QStringLiteral("SELECT tarih, vade, borc, alacak FROM cari_hareket WHERE carino = ? AND tarih < ?"));
        h.calistir(s.carino, tarih.addDays(1).toString(Qt::ISODate));
        double bakiye = 0, vadesiGelen = 0, odenen = 0;
        while (h.sonraki()) {
            const QDate d = QDate::fromString(h.metin(0).left(10), Qt::ISODate);
            bakiye += h.ondalik(2) - h.ondalik(3);
            odenen += h.ondalik(3);
            if (h.ondalik(2) > 0 && d.addDays(h.tamsayi(1)) < tarih)
                vadesiGelen += h.ondalik(2);
        }
        s.hucreler << paraYazisi(std::max(0.0, Yuvarla(vadesiGelen - odenen))) << paraYazisi(Yuvarla(bakiye));
        belge.satirlar.append(s.hucreler);
        // The total adds unrounded balances and is rounded once for the footer.
        toplam += bakiye;
    }
    belge.dipNot = QStringLiteral("Toplam bakiye: %1 TL").arg(paraYazisi(Yuvarla(toplam)));
    return belge;
}

// Monthly order, invoice and collection totals for one account between `bas` and `son`, both days
// included.
veri::PdfBelgesi alisSatisTablosu(Veritabani& db, int carino, const QDate& bas, const QDate& son)
{
    veri::PdfBelgesi belge;
    belge.baslik = QStringLiteral("Cari Alış Satış Tablosu");
    {
        Sorgu q(db, QStringLiteral("SELECT c.carikod, c.cariadi, t.adi FROM cari c "
                                   "JOIN satici t ON t.saticino = c.saticino WHERE c.carino = ?"));
        q.calistir(carino);
        if (!q.sonraki())
            red(QStringLiteral("Cari bulunamadı: %1").arg(carino));
        belge.bilgiler = {
            QStringLiteral("Cari: %1 - %2").arg(q.metin(0), q.metin(1)), QStringLiteral("Satıcı: %1").arg(q.metin(2)),
            QStringLiteral("Dönem: %1 - %2")
                .arg(bas.toString(QStringLiteral("dd.MM.yyyy")), son.toString(QStringLiteral("dd.MM.yyyy")))};
    }
    struct Ay {
        int siparis = 0;
        double siparisTutari = 0, fatura = 0, tahsilat = 0;
    };
    // Keyed by "yyyy-MM" (the first 7 characters of the stored date). QMap keeps the keys sorted,
    // so the rows come out in month order. Months with no orders or movements get no row.
    QMap<QString, Ay> aylar;
    const QString a = bas.toString(Qt::ISODate);
    const QString z = son.addDays(1).toString(Qt::ISODate);
    {
        // An order's amount is the sum of its lines' net amount plus tax, and 0 for an order with
        // no lines.
        Sorgu q(db, QStringLiteral("SELECT o.tarih, (SELECT COALESCE(SUM(l.nettutar + l.vergitutari), 0) "
                                   "FROM siparis_satir l WHERE l.idno = o.idno) FROM siparis o "
                                   "WHERE o.carino = ? AND o.tarih >= ? AND o.tarih < ?"));
        q.calistir(carino, a, z);
        while (q.sonraki()) {
            Ay& ay = aylar[q.metin(0).left(7)];
            ++ay.siparis;
            ay.siparisTutari += q.ondalik(1);
        }
    }
    {
        Sorgu q(db, QStringLiteral("SELECT tarih, turadi, borc, alacak FROM cari_hareket "
                                   "WHERE carino = ? AND tarih >= ? AND tarih < ?"));
        q.calistir(carino, a, z);
        while (q.sonraki()) {
            Ay& ay = aylar[q.metin(0).left(7)];
            // Any movement type containing "Fatura" adds debit minus credit, so a credit-side
            // invoice lowers the month's figure. Only the exact type "Tahsilat" counts as a
            // collection, by its credit.
            if (q.metin(1).contains(QStringLiteral("Fatura")))
                ay.fatura += q.ondalik(2) - q.ondalik(3);
            else if (q.metin(1) == QLatin1String("Tahsilat"))
                ay.tahsilat += q.ondalik(3);
        }
    }
    belge.sutunlar = {QStringLiteral("Ay"), QStringLiteral(">Sipariş"), QStringLiteral(">Sipariş Tutarı"),
                      QStringLiteral(">Fatura"), QStringLiteral(">Tahsilat")};
    for (auto it = aylar.cbegin(); it != aylar.cend(); ++it)
        belge.satirlar.append({it.key(), QString::number(it->siparis), paraYazisi(Yuvarla(it->siparisTutari)),
                               paraYazisi(Yuvarla(it->fatura)), paraYazisi(Yuvarla(it->tahsilat))});
    return belge;
}

// Parameters: 0 is the report number, 2 the requesting user, 3 the account, 4 the salesperson
// name, and 5 and 6 OLE dates. Only an active user of kind 1 or 2 may take a report.
void raporGetir(IstekBaglami& b)
{
    Veritabani& db = vt(b);
    const int raporno = b.tamsayi(0);
    const int idno = b.tamsayi(2);
    const int carino = b.tamsayi(3);
    const QString satici = metinDenetle(b.metin(4), 100, QStringLiteral("Satıcı adı"));
    {
        Sorgu q(db, QStringLiteral("SELECT tip, aktif FROM kullanici WHERE sirano = ?"));
        q.calistir(idno);
        if (!q.sonraki() || q.tamsayi(1) != 1 || (q.tamsayi(0) != 1 && q.tamsayi(0) != 2))
            red(QStringLiteral("Rapor almaya yetkiniz yok"));
    }
    const QDate t1 = oleTarihi(b.ondalik(5));
    const QDate t2 = oleTarihi(b.ondalik(6));
    if (!t1.isValid() || !t2.isValid())
        red(QStringLiteral("Geçersiz tarih"));
    veri::PdfBelgesi belge;
    // Report 6 is one account's statement when an account is given, and otherwise the bulk overdue
    // list for the salesperson; both use only the first date. Report 7 uses both dates. Any other
    // number is refused before a PDF is built.
    if (raporno == 6 && carino > 0)
        belge = cariOzeti(db, carino, t1);
    else if (raporno == 6)
        belge = topluAlacakVadeleri(db, satici, t1);
    else if (raporno == 7)
        belge = alisSatisTablosu(db, carino, t1, t2);
    else
        red(QStringLiteral("Bilinmeyen rapor: %1").arg(raporno));
    b.akisDon(veri::pdfYaz(belge));
}

} // namespace

// Binds each handler to the method name clients call.
void personelIsleriniKaydet(rpc::Dagitici& d)
{
    d.kaydet("CariAra", cariAra);
    d.kaydet("CariSepetVer", cariSepetVer);
    d.kaydet("SepetSayisi", sepetSayisi);
    d.kaydet("TusSonuclariVer", tusSonuclariVer);
    d.kaydet("RaporGetir", raporGetir);
}

} // namespace zelvar::is
