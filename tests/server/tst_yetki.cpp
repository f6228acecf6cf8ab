// Who may call what. Every method of the catalogue is called by five callers: no session (with
// a copy of the dealer's session record), the dealer whose data is asked for, another dealer,
// and staff of kind 1 and of kind 2. What each may do is written below, one line per method,
// independently of the server's own table: a method of the catalogue without a line here fails,
// and so does one the server has no rule for.

#include "yardim_istemci.h"

#include "is/yetki.h"
#include "jsonyazici.h"
#include "katalog.h"
#include "proxim.h"
#include "tel.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "testveritabani.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <atomic>
#include <thread>

using namespace zelvar;

namespace
{

// What a caller may do: `izin` the call is answered (and a document it names is found);
// `red` it is refused with an error; `yok` the document it names is treated as a missing one,
// the answer being exactly the answer for a number no document has.
enum Sonuc { izin, red, yok };

struct Beklenen {
    const char* metot;
    // One word per input parameter: kayit (the caller's session record), cari (the dealer's
    // account), kendi (the caller's own account; the dealer's for staff), sifir, kullanici (the
    // caller's user number), istasyon (the dealer's workstation), tarih, metin, a document of
    // the dealer (siparis, satir: an open order line, sepet: a basket line, fatura, tahsilat,
    // makbuz), or a number.
    const char* parametreler;
    // No session, the dealer, another dealer, staff kind 1, staff kind 2.
    Sonuc sonuclar[5];
};

constexpr Beklenen kBeklenenler[] = {
    {"BuyukGetir", "istasyon", {izin, izin, izin, izin, izin}},
    {"OturumAc", "istasyon metin metin", {izin, izin, izin, izin, izin}},
    {"StokAraGetir", "metin kayit", {red, izin, izin, izin, izin}},
    {"YenilerVer2", "cari", {red, izin, red, izin, izin}},
    {"KampanyaliVer2", "cari 0", {red, izin, red, izin, izin}},
    {"AcilisEkranlarVer2", "", {red, izin, izin, izin, izin}},
    {"SepetEkle2", "kayit cari 3 metin metin 1 20 1 0 kullanici 0 0 0 0", {red, izin, red, izin, izin}},
    {"ResimVer5", "1", {red, izin, izin, izin, izin}},
    {"SepetVer2", "cari", {red, izin, red, izin, izin}},
    {"CariVadeGunGecmismiBul", "cari", {red, izin, red, izin, izin}},
    {"SepetGuncelle2", "kayit kendi 3 metin metin 2 20 1 0 kullanici sepet 0 0 0", {red, izin, yok, izin, izin}},
    {"SepetSatirSil", "kayit sepet metin", {red, izin, yok, izin, izin}},
    {"SepetHepsiniSil", "kayit", {red, izin, izin, izin, izin}},
    {"SepetSecimGuncelle", "sepet 1", {red, izin, yok, izin, izin}},
    {"TeslimVer", "", {red, izin, izin, izin, izin}},
    {"KargoVer", "", {red, izin, izin, izin, izin}},
    {"KargolarVer", "1", {red, izin, izin, izin, izin}},
    {"SiparisKaydet", "kayit cari 2 1 metin kullanici 11", {red, izin, red, izin, izin}},
    {"SiparisKaydet2", "kayit cari 2 1 metin kullanici 11 0", {red, izin, red, izin, izin}},
    {"SepetDegisiklikVer", "kayit cari", {red, izin, red, izin, izin}},
    {"HizliSiparisEslestir", "kayit cari eslestir", {red, izin, red, izin, izin}},
    {"HizliSiparisEkle", "kayit cari satirlar", {red, izin, red, izin, izin}},
    {"OncekiSiparisler", "cari", {red, izin, red, izin, izin}},
    {"SiparisAyrintisi2", "cari siparis", {red, izin, red, izin, izin}},
    {"SiparisAytintisiDip", "sifir siparis", {red, izin, yok, izin, izin}},
    {"CariEkstreVer", "cari", {red, izin, red, izin, izin}},
    {"FaturaGetir", "kendi fatura", {red, izin, yok, izin, izin}},
    {"FaturaAltGetir", "fatura", {red, izin, yok, izin, izin}},
    {"Tahsilat", "tahsilat", {red, izin, yok, izin, izin}},
    {"SanalposSiranoVer", "tahsilat", {red, izin, yok, izin, izin}},
    {"SAnalPosPdfVer", "makbuz", {red, izin, yok, izin, izin}},
    {"BakiyelerVer2", "cari", {red, izin, red, izin, izin}},
    {"BakiyeDuzenle", "kayit 0 satir satir 1 1 metin", {red, red, red, izin, izin}},
    {"BakiyeDegistir", "kayit 0 satir satir 2 2 metin", {red, red, red, izin, izin}},
    {"BakiyeFiyatDegistir", "kayit 0 satir satir 1 1 metin 10 5", {red, red, red, red, izin}},
    {"CariDurumVer", "cari", {red, izin, red, izin, izin}},
    {"TumSiparislerVer", "cari 0", {red, izin, red, izin, izin}},
    {"RaporAlinanSiparisler", "kayit tarih tarih", {red, izin, izin, izin, izin}},
    {"RaporEnCokSatilanStoklar", "kayit tarih tarih", {red, izin, izin, izin, izin}},
    {"TekrarSiparisVer", "kayit kendi siparis", {red, izin, yok, izin, izin}},
    {"CariAra", "kayit metin", {red, red, red, izin, izin}},
    {"CariSepetVer", "kayit 2", {red, red, red, izin, izin}},
    {"SepetSayisi", "kayit", {red, red, red, izin, izin}},
    {"TusSonuclariVer", "kayit", {red, red, red, izin, izin}},
    {"RaporGetir", "6 6 kullanici cari metin tarih tarih", {red, red, red, izin, izin}},
    {"KayanYaziGetir", "", {red, izin, izin, izin, izin}},
    {"BannerResimVer", "", {red, izin, izin, izin, izin}},
    {"BannerResimVer2", "", {red, izin, izin, izin, izin}},
    {"BannerResimVer3", "", {red, izin, izin, izin, izin}},
    {"BalonGetir", "kayit", {red, izin, izin, izin, izin}},
    {"AcilisReklamAdet", "", {red, izin, izin, izin, izin}},
    {"AcilisREklamVer", "0", {red, izin, izin, izin, izin}},
    {"MobilCariBilgisiGetir", "cari istasyon", {red, izin, red, izin, izin}},
    {"MailGonserCari",
     "istasyon metin metin metin metin metin metin metin metin metin metin metin metin metin metin "
     "metin",
     {red, izin, izin, izin, izin}},
    {"MailGonserCariNormal",
     "istasyon metin metin metin metin metin metin metin metin metin metin metin metin metin "
     "metin metin metin",
     {red, izin, izin, izin, izin}},
    // Last: it ends the caller's session.
    {"OturumKapat", "", {red, izin, izin, izin, izin}},
};

const char* const kArayanAdlari[] = {"oturumsuz", "bayi", "başka bayi", "personel 1", "personel 2"};
const QStringList kBelgeler = {QStringLiteral("siparis"), QStringLiteral("satir"),    QStringLiteral("sepet"),
                               QStringLiteral("fatura"),  QStringLiteral("tahsilat"), QStringLiteral("makbuz")};
constexpr int kDealerCari = 5;
constexpr int kDigerCari = 6;
constexpr int kYokBelge = 999999;

struct Arayan {
    TSonucBilgisi kayit; // sent as the session record
    QString anahtar;     // empty: no session
    int kendiCari = kDealerCari;
};

double oleBugun()
{
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

} // namespace

class TstYetki : public QObject
{
    Q_OBJECT

    TestVeritabani m_vt; // outlives the server
    std::unique_ptr<TestSunucusu> m_sunucu;
    Arayan m_arayanlar[5];
    QHash<QString, int> m_belge; // the dealer's documents by kind
    QList<int> m_acikSatirlar;   // open order lines of the dealer, each changed once

    std::unique_ptr<Baglanti> ac(const QString& anahtar)
    {
        auto b = baglanti(m_sunucu->rpcPort());
        b->setOturum(anahtar);
        return b;
    }

    Arayan girisYap(const QString& id, const QString& ad, const QString& sifre)
    {
        auto b = baglanti(m_sunucu->rpcPort());
        Arayan a;
        a.kayit = testGirisi(*b, id, ad, sifre);
        a.anahtar = b->oturum();
        a.kendiCari = a.kayit.CARINO();
        return a;
    }

    // A new basket line of the dealer, ticked.
    int yeniSepetSatiri()
    {
        auto b = ac(m_arayanlar[1].anahtar);
        TServerMethods1Client p(*b);
        p.SepetEkle2(kopyasi(m_arayanlar[1].kayit), kDealerCari, 5, QString(), QString(), 1, 20, 0, 0, 0, 0, 0, 0, 0);
        const SonucTablosu t = p.SepetVer2(kDealerCari);
        int sirano = 0;
        for (int r = 0; r < t.satirSayisi(); ++r)
            sirano = std::max(sirano, int(t.tamsayi(r, u"SIRANO")));
        return sirano;
    }

    // The call as the client makes it, straight on the wire; the answer without its id.
    QJsonObject cagir(const MetotTanimi& m, const QStringList& parametreler, const Arayan& a, bool yokBelge)
    {
        JsonYazici y;
        auto b = ac(a.anahtar);
        tel::istekBasla(y, b->sonrakiIstekNo(), QString::fromLatin1(m.ad.data(), qsizetype(m.ad.size())), a.anahtar);
        int satir = 0; // one open line per call, however often the call names it
        for (int i = 0; i < parametreler.size(); ++i) {
            const QString& p = parametreler[i];
            const DegerTuru tur = m.girdiler[size_t(i)].tur;
            if (yokBelge && kBelgeler.contains(p))
                y.tamsayi(kYokBelge);
            else if (p == QLatin1String("kayit"))
                y.kayit(a.kayit);
            else if (p == QLatin1String("cari"))
                y.tamsayi(kDealerCari);
            else if (p == QLatin1String("kendi"))
                y.tamsayi(a.kendiCari);
            else if (p == QLatin1String("sifir"))
                y.tamsayi(0);
            else if (p == QLatin1String("kullanici"))
                y.tamsayi(a.kayit.Sirano());
            else if (p == QLatin1String("istasyon"))
                y.metin(QStringLiteral("YETKI-A"));
            else if (p == QLatin1String("metin"))
                y.metin(QStringLiteral("x"));
            else if (p == QLatin1String("eslestir"))
                y.metin(QStringLiteral("1\tZV000011\t1\n")); // line, code, quantity
            else if (p == QLatin1String("satirlar"))
                y.metin(QStringLiteral("5\t1\n")); // a quick order of one part
            else if (p == QLatin1String("tarih"))
                y.ondalik(oleBugun());
            else if (p == QLatin1String("sepet"))
                y.tamsayi(yeniSepetSatiri());
            else if (p == QLatin1String("satir")) {
                if (satir == 0)
                    satir = m_acikSatirlar.isEmpty() ? kYokBelge : m_acikSatirlar.takeFirst();
                y.tamsayi(satir);
            } else if (m_belge.contains(p))
                y.tamsayi(m_belge.value(p));
            else if (tur == DegerTuru::Double)
                y.ondalik(p.toDouble());
            else
                y.tamsayi(p.toInt());
        }
        tel::istekBitir(y);
        QJsonObject cevap = QJsonDocument::fromJson(b->istekGonder(y.veri())).object();
        cevap.remove(QStringLiteral("id"));
        return cevap;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Sign-in failures of this test (OturumAc with a wrong password) must not slow it down.
        m_sunucu = std::make_unique<TestSunucusu>(
            300,
            QMap<QString, QString>{{QStringLiteral("security/login-hold-max-ms"), QStringLiteral("0")},
                                   {QStringLiteral("security/login-free-failures"), QStringLiteral("1000")},
                                   {QStringLiteral("security/login-free-failures-address"), QStringLiteral("1000")}},
            m_vt.sunucuArgumanlari());
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        QVERIFY(
            m_sunucu->kaydet(QStringLiteral("YETKI-A"), QStringLiteral("BAYIA"), QStringLiteral("PA"), 0, kDealerCari));
        QVERIFY(
            m_sunucu->kaydet(QStringLiteral("YETKI-B"), QStringLiteral("BAYIB"), QStringLiteral("PB"), 3, kDigerCari));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("YETKI-P1"), QStringLiteral("PERS1"), QStringLiteral("P1"), 1, 1));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("YETKI-P2"), QStringLiteral("PERS2"), QStringLiteral("P2"), 2, 1));
        m_arayanlar[1] = girisYap(QStringLiteral("YETKI-A"), QStringLiteral("BAYIA"), QStringLiteral("PA"));
        m_arayanlar[2] = girisYap(QStringLiteral("YETKI-B"), QStringLiteral("BAYIB"), QStringLiteral("PB"));
        m_arayanlar[3] = girisYap(QStringLiteral("YETKI-P1"), QStringLiteral("PERS1"), QStringLiteral("P1"));
        m_arayanlar[4] = girisYap(QStringLiteral("YETKI-P2"), QStringLiteral("PERS2"), QStringLiteral("P2"));
        for (int i = 1; i < 5; ++i)
            QVERIFY2(!m_arayanlar[i].anahtar.isEmpty(), kArayanAdlari[i]);
        // Staff act for the dealer; the caller without a session holds the dealer's record.
        for (int i : {3, 4}) {
            m_arayanlar[i].kayit.setCARINO(kDealerCari);
            m_arayanlar[i].kendiCari = kDealerCari;
        }
        m_arayanlar[0].kayit = m_arayanlar[1].kayit;

        // The dealer's documents, and open order lines of a fresh order to change.
        auto b = ac(m_arayanlar[1].anahtar);
        TServerMethods1Client p(*b);
        m_belge.insert(QStringLiteral("siparis"), int(p.OncekiSiparisler(kDealerCari).tamsayi(0, u"IDNO")));
        const SonucTablosu ekstre = p.CariEkstreVer(kDealerCari);
        for (int r = 0; r < ekstre.satirSayisi(); ++r) {
            const int idno = int(ekstre.tamsayi(r, u"IDNO"));
            if (ekstre.metin(r, u"TURADI") == QStringLiteral("Satış Faturası") &&
                !m_belge.contains(QStringLiteral("fatura")))
                m_belge.insert(QStringLiteral("fatura"), idno);
            if (ekstre.metin(r, u"TURADI") == QLatin1String("Tahsilat") &&
                !m_belge.contains(QStringLiteral("makbuz"))) {
                if (const int makbuz = p.SanalposSiranoVer(idno); makbuz > 0) {
                    m_belge.insert(QStringLiteral("tahsilat"), idno);
                    m_belge.insert(QStringLiteral("makbuz"), makbuz);
                }
            }
        }
        QVERIFY2(m_belge.size() == 4, qPrintable(QStringList(m_belge.keys()).join(QLatin1Char(' '))));
        p.SepetHepsiniSil(kopyasi(m_arayanlar[1].kayit));
        for (int i = 0; i < 16; ++i)
            p.SepetEkle2(kopyasi(m_arayanlar[1].kayit), kDealerCari, 10 + i, QString(), QString(), 3, 20, 0, 0, 0, 0, 0,
                         0, 0);
        QVERIFY(p.SiparisKaydet(kopyasi(m_arayanlar[1].kayit), kDealerCari, 2, 1, QString(), 0, 11));
        const SonucTablosu satirlar =
            p.SiparisAyrintisi2(kDealerCari, int(p.OncekiSiparisler(kDealerCari).tamsayi(0, u"IDNO")));
        for (int r = 0; r < satirlar.satirSayisi(); ++r)
            m_acikSatirlar << int(satirlar.tamsayi(r, u"SIRANO"));
        QCOMPARE(m_acikSatirlar.size(), 16);
    }

    // The server's table covers the catalogue exactly, and each check names a parameter of
    // the right kind.
    void kurallarKatalogaUyar()
    {
        const QStringList hatalar = is::kuralHatalari();
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
        QCOMPARE(is::yetkiKurallari().size(), metotKatalogu().size());
    }

    // Another dealer ticks off the next line numbers while the dealer adds lines: a number
    // that names no line at the check may name the dealer's line when the handler runs.
    void sonrakiSatirNumaralariBaskasinaKapali()
    {
        auto a = ac(m_arayanlar[1].anahtar);
        TServerMethods1Client pa(*a);
        pa.SepetHepsiniSil(kopyasi(m_arayanlar[1].kayit));
        const int ilk = yeniSepetSatiri() + 1;
        constexpr int kSatir = 40;
        std::atomic<bool> bitti{false};
        std::atomic<int> deneme{0};
        std::vector<std::thread> baskalari;
        for (int k = 0; k < 3; ++k)
            baskalari.emplace_back([&, k] {
                auto b = baglanti(m_sunucu->rpcPort());
                b->setOturum(m_arayanlar[2].anahtar);
                TServerMethods1Client pb(*b);
                do {
                    for (int n = ilk + k; n < ilk + kSatir && !bitti.load(); n += 3) {
                        try {
                            pb.SepetSecimGuncelle(n, 0);
                        } catch (const std::exception&) {
                            // "not found" is the expected answer
                        }
                        ++deneme;
                    }
                } while (!bitti.load());
            });
        QTRY_VERIFY(deneme.load() > 3); // all at work together
        for (int i = 0; i < kSatir; ++i)
            pa.SepetEkle2(kopyasi(m_arayanlar[1].kayit), kDealerCari, 20 + i, QString(), QString(), 1, 20, 0, 0, 0, 0,
                          0, 0, 0);
        bitti = true;
        for (auto& t : baskalari)
            t.join();
        const SonucTablosu t = pa.SepetVer2(kDealerCari);
        QCOMPARE(t.satirSayisi(), kSatir + 1);
        QStringList secilmemis;
        for (int r = 0; r < t.satirSayisi(); ++r)
            if (t.tamsayi(r, u"SEC") != 1)
                secilmemis << QString::number(t.tamsayi(r, u"SIRANO"));
        QVERIFY2(secilmemis.isEmpty(), qPrintable(secilmemis.join(QLatin1Char(' '))));
    }

    // A deleted line's number is not given to the next line (SQLite reuses the highest one
    // unless told not to).
    void satirNumarasiYenidenVerilmez()
    {
        auto a = ac(m_arayanlar[1].anahtar);
        TServerMethods1Client pa(*a);
        const int son = yeniSepetSatiri();
        QVERIFY(pa.SepetSatirSil(kopyasi(m_arayanlar[1].kayit), son, QString()));
        QVERIFY(yeniSepetSatiri() > son);
    }

    void herMetotHerArayan_data()
    {
        QTest::addColumn<QString>("metot");
        for (const MetotTanimi& m : metotKatalogu())
            QTest::newRow(m.ad.data()) << QString::fromLatin1(m.ad.data(), qsizetype(m.ad.size()));
    }

    void herMetotHerArayan()
    {
        QFETCH(QString, metot);
        const MetotTanimi* m = metotBul(metot.toStdString());
        QVERIFY(m);
        const Beklenen* beklenen = nullptr;
        for (const Beklenen& b : kBeklenenler)
            if (metot == QLatin1String(b.metot))
                beklenen = &b;
        QVERIFY2(beklenen, qPrintable(QStringLiteral("%1 için kimin ne yapabileceği yazılmamış").arg(metot)));
        const QStringList parametreler =
            QString::fromLatin1(beklenen->parametreler).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(size_t(parametreler.size()), m->girdiler.size());
        bool belgeli = false;
        for (const QString& p : parametreler)
            belgeli |= kBelgeler.contains(p);

        for (int i = 0; i < 5; ++i) {
            const QString kim = QString::fromUtf8(kArayanAdlari[i]);
            const QJsonObject cevap = cagir(*m, parametreler, m_arayanlar[i], false);
            const QJsonObject hata = cevap.value(QStringLiteral("error")).toObject();
            const QString ne =
                QStringLiteral("%1, %2: %3")
                    .arg(metot, kim, QString::fromUtf8(QJsonDocument(cevap).toJson(QJsonDocument::Compact).left(300)));
            switch (beklenen->sonuclar[i]) {
            case izin:
                QVERIFY2(hata.isEmpty(), qPrintable(ne));
                if (belgeli)
                    QVERIFY2(cevap != cagir(*m, parametreler, m_arayanlar[i], true),
                             qPrintable(ne + " (belge bulunmadı)"));
                break;
            case red:
                QVERIFY2(!hata.isEmpty(), qPrintable(ne));
                QCOMPARE(hata.value(QStringLiteral("class")).toString(),
                         i == 0 ? QStringLiteral("ESessionError") : QStringLiteral("EServerError"));
                break;
            case yok:
                QVERIFY2(belgeli, "yok yalnız belge alan metotlar için");
                QVERIFY2(cevap == cagir(*m, parametreler, m_arayanlar[i], true), qPrintable(ne));
                break;
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstYetki)
#include "tst_yetki.moc"
