// The reference server as a process, over real TCP, through the client's own proxy: every
// method of the catalogue, the order path, rights, search and bad input.

#include "yardim_istemci.h"

#include "katalog.h"
#include "onaltilik.h"
#include "proxim.h"
#include "tel.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "testveritabani.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <functional>

using namespace zelvar;

namespace
{

// Rounds to two decimals as the tests expect money to be rounded: 7.126 becomes 712.6, then 713,
// then 7.13; std::round sends halves away from zero.
double yuvarla2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Today as an OLE automation date, the number of whole days since 30 December 1899, so 1 January
// 1900 is 2. The report calls below take their dates in this form.
double oleBugun()
{
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

} // namespace

class TstSunucu : public QObject
{
    Q_OBJECT

    TestVeritabani m_vt; // outlives the server
    // Started once in initTestCase and stopped by sonlandirma, the last slot. Every slot in
    // between uses this one process and its data, so carts, orders and balances left by one slot
    // are seen by the next.
    std::unique_ptr<TestSunucusu> m_sunucu;
    TSonucBilgisi m_bayi;             // dealer, kind 0, account 5
    TSonucBilgisi m_personel;         // staff, kind 2
    TSonucBilgisi m_bayi4;            // dealer, kind 4 (no campaigns)
    TSonucBilgisi m_satici;           // staff, kind 1
    // Filled by oturum(); a user whose sign-in gives no session has no entry.
    QHash<int, QString> m_anahtarlar; // session tokens by user number

    // A connection in the session of the user of `kim` (the dealer unless told).
    std::unique_ptr<Baglanti> ac(const TSonucBilgisi* kim = nullptr)
    {
        auto b = baglanti(m_sunucu->rpcPort());
        // An unknown user number gives an empty token through QHash::value, so the connection then
        // has no session.
        b->setOturum(m_anahtarlar.value((kim ? *kim : m_bayi).Sirano()));
        return b;
    }
    std::unique_ptr<Baglanti> ac(const TSonucBilgisi& kim) { return ac(&kim); }

    // An error from the server fails the test with its message instead of ending the program.
    template <typename F> void guvenli(F&& f)
    {
        try {
            f();
        } catch (const UzakHata& h) {
            QFAIL(qPrintable(QStringLiteral("%1: %2").arg(h.sinif(), h.mesaj())));
        }
    }

    // Signs in as the client does; the session's token is kept for ac().
    TSonucBilgisi oturum(const QString& id, const QString& ad, const QString& sifre)
    {
        // A fresh connection for each sign-in; only the session token is kept, not the connection.
        auto b = baglanti(m_sunucu->rpcPort());
        const TSonucBilgisi k = testGirisi(*b, id, ad, sifre);
        // An inactive account signs in without a session, as oturumKaydi shows, so nothing is
        // stored for it.
        if (!b->oturum().isEmpty())
            m_anahtarlar.insert(k.Sirano(), b->oturum());
        return k;
    }

    // Asks BuyukGetir about a workstation through the dealer's session and copies the answer into
    // a value the test holds, so it can be compared as a whole record.
    TSonucBilgisi istasyonKaydi(const QString& id)
    {
        auto b = ac();
        TServerMethods1Client p(*b);
        TSonucBilgisi k;
        k.Kopyala(*p.BuyukGetir(id));
        return k;
    }

    // IDNO of the first order listed for the account, or 0 when the list is empty;
    // katalogunHerMetodu needs a positive one.
    int ilkSiparis(int carino)
    {
        auto b = ac();
        TServerMethods1Client p(*b);
        const SonucTablosu t = p.OncekiSiparisler(carino);
        return t.bosMu() ? 0 : int(t.tamsayi(0, u"IDNO"));
    }

    // The statement row of the first movement of a kind.
    int hareket(int carino, const QString& tur)
    {
        auto b = ac();
        TServerMethods1Client p(*b);
        const SonucTablosu t = p.CariEkstreVer(carino);
        // Scans the rows in statement order and returns the IDNO of the first whose TURADI
        // matches, or 0 when none does.
        for (int r = 0; r < t.satirSayisi(); ++r)
            if (t.metin(r, u"TURADI") == tur)
                return int(t.tamsayi(r, u"IDNO"));
        return 0;
    }

    // IDNO of the first collection row that also has a virtual POS record, found by asking
    // SanalposSiranoVer for each collection in turn; 0 when none has one.
    int sanalPosHareketi(int carino)
    {
        auto b = ac();
        TServerMethods1Client p(*b);
        const SonucTablosu t = p.CariEkstreVer(carino);
        for (int r = 0; r < t.satirSayisi(); ++r)
            if (t.metin(r, u"TURADI") == QLatin1String("Tahsilat") &&
                p.SanalposSiranoVer(int(t.tamsayi(r, u"IDNO"))) > 0)
                return int(t.tamsayi(r, u"IDNO"));
        return 0;
    }

private slots:
    void initTestCase()
    {
        // Wrapped so that a UzakHata during setup fails initTestCase with its class and message; a
        // failed check returns from the lambda and so ends the setup.
        guvenli([&] {
            QVERIFY2(m_vt.hazir(), qPrintable(m_vt.hata()));
            m_sunucu = std::make_unique<TestSunucusu>(400, QMap<QString, QString>{}, m_vt.sunucuArgumanlari());
            QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
            // The two trailing numbers match the kind and account noted on the fields: dealer kind
            // 0 with account 5, staff kind 2, and the second dealer kind 4 with account 6.
            QVERIFY(m_sunucu->kaydet(QStringLiteral("TEST-BAYI"), QStringLiteral("TESTBAYI"), QStringLiteral("PAROLA1"),
                                     0, 5));
            QVERIFY(m_sunucu->kaydet(QStringLiteral("TEST-PERSONEL"), QStringLiteral("TESTYON"),
                                     QStringLiteral("PAROLA2"), 2, 1));
            QVERIFY(m_sunucu->kaydet(QStringLiteral("TEST-BAYI4"), QStringLiteral("TESTBAYI4"),
                                     QStringLiteral("PAROLA4"), 4, 6));
            m_bayi = oturum(QStringLiteral("TEST-BAYI"), QStringLiteral("TESTBAYI"), QStringLiteral("PAROLA1"));
            m_personel = oturum(QStringLiteral("TEST-PERSONEL"), QStringLiteral("TESTYON"), QStringLiteral("PAROLA2"));
            m_bayi4 = oturum(QStringLiteral("TEST-BAYI4"), QStringLiteral("TESTBAYI4"), QStringLiteral("PAROLA4"));
            // Every later slot depends on these three sign-ins returning a user record with a
            // positive Sirano.
            QVERIFY(m_bayi.Sirano() > 0 && m_personel.Sirano() > 0 && m_bayi4.Sirano() > 0);
            // The kind 1 user is registered and signed in after that check, on its own.
            QVERIFY(m_sunucu->kaydet(QStringLiteral("TEST-SATICI"), QStringLiteral("TESTSATICI"),
                                     QStringLiteral("PAROLA5"), 1, 1));
            m_satici = oturum(QStringLiteral("TEST-SATICI"), QStringLiteral("TESTSATICI"), QStringLiteral("PAROLA5"));
        });
    }

    void oturumKaydi()
    {
        guvenli([&] {
            QVERIFY(m_bayi.Varmi());
            QCOMPARE(m_bayi.ADI(), QStringLiteral("TESTBAYI"));
            QCOMPARE(m_bayi.SIFRE(), QString()); // no answer carries a password
            QCOMPARE(m_bayi.CARINO(), 5);
            QCOMPARE(m_bayi.AKTIF(), 1);
            QCOMPARE(m_bayi.MusteriTipi(), 0);
            // Version 2 is reported on each record checked here, whether the workstation is known,
            // unknown or signed in.
            QCOMPARE(m_bayi.Version(), 2);
            QVERIFY(m_bayi.Sirano() > 0);
            QVERIFY(!m_bayi.CariAdi().isEmpty());
            QVERIFY(!m_bayi.carikod().isEmpty());
            QVERIFY(!m_bayi.SaticiAdi().isEmpty());
            QCOMPARE(m_bayi.BILGISAYARID(), QStringLiteral("TEST-BAYI"));
            QCOMPARE(m_personel.MusteriTipi(), 2);

            // Before sign-in a workstation learns only whether it is known and the version.
            const TSonucBilgisi kayitli = istasyonKaydi(QStringLiteral("TEST-BAYI"));
            QVERIFY(kayitli.Varmi());
            QCOMPARE(kayitli.Version(), 2);
            TSonucBilgisi bos;
            bos.setBILGISAYARID(QStringLiteral("TEST-BAYI"));
            bos.setVarmi(true);
            bos.setMusteriTipi(0);
            bos.setVersion(2);
            // Comparing the whole record fails if any field besides these four was filled in.
            QCOMPARE(kayitli, bos);

            // An unknown workstation still gets an answer, with Varmi false, Sirano 0 and its own
            // ID echoed back.
            const TSonucBilgisi yok = istasyonKaydi(QStringLiteral("BILINMEYEN-ISTASYON"));
            QVERIFY(!yok.Varmi());
            QCOMPARE(yok.BILGISAYARID(), QStringLiteral("BILINMEYEN-ISTASYON"));
            QCOMPARE(yok.MusteriTipi(), 0);
            QCOMPARE(yok.Version(), 2);
            QCOMPARE(yok.Sirano(), 0);

            // The right password of an inactive account: its record, no session.
            auto b = baglanti(m_sunucu->rpcPort());
            const TSonucBilgisi pasif =
                testGirisi(*b, QStringLiteral("DEMO-PASIF"), QStringLiteral("OSMAN"), QStringLiteral("ZV0400"));
            QVERIFY(pasif.Varmi());
            QCOMPARE(pasif.ADI(), QStringLiteral("OSMAN"));
            QCOMPARE(pasif.AKTIF(), 0);
            QCOMPARE(pasif.SIFRE(), QString());
            QCOMPARE(b->oturum(), QString());
        });
    }

    void katalogunHerMetodu_data()
    {
        QTest::addColumn<QString>("metot");
        // One row per catalogue method, named after it, so a method added to the catalogue shows
        // up as a new row here.
        for (const MetotTanimi& m : metotKatalogu())
            QTest::newRow(m.ad.data()) << QString::fromUtf8(m.ad.data(), qsizetype(m.ad.size()));
    }

    // Each method answers through the client's proxy, which refuses a result of the wrong
    // kind; a few values are checked on the way.
    void katalogunHerMetodu()
    {
        guvenli([&] {
            QFETCH(QString, metot);
            const int carino = m_bayi.CARINO();
            const int siparis = ilkSiparis(carino);
            const int fatura = hareket(carino, QStringLiteral("Satış Faturası"));
            const int tahsilat = sanalPosHareketi(carino);
            QVERIFY(siparis > 0 && fatura > 0 && tahsilat > 0);
            // kopyasi gives every call its own copy of a stored record, since record parameters
            // are passed as owning pointers.
            auto bilgi = [](const TSonucBilgisi& k) { return kopyasi(k); };
            // Three sessions: the dealer, the staff user and the kind 4 dealer; each entry uses
            // the one its method accepts.
            auto b = ac();
            TServerMethods1Client p(*b);
            auto bp = ac(m_personel);
            TServerMethods1Client pp(*bp);
            auto b4 = ac(m_bayi4);
            TServerMethods1Client p4(*b4);
            qint64 boy = -1;
            // Keyed by method name. Some entries change the shared data, adding cart lines and
            // ticking one, and those changes carry over to later slots.
            const QHash<QString, std::function<void()>> cagrilar = {
                {"BuyukGetir", [&] { QVERIFY(p.BuyukGetir(QStringLiteral("TEST-BAYI"))->Varmi()); }},
                {"OturumAc",
                 [&] {
                     QString anahtar;
                     // Signing in again through OturumAc returns the same user as the stored
                     // dealer record and writes the new token into anahtar.
                     QCOMPARE(p.OturumAc("TEST-BAYI", "TESTBAYI", "PAROLA1", anahtar)->Sirano(), m_bayi.Sirano());
                     QCOMPARE(anahtar.size(), 43);
                 }},
                {"StokAraGetir",
                 [&] { QVERIFY(p.StokAraGetir(QStringLiteral("ZV00001"), bilgi(m_bayi)).satirSayisi() == 10); }},
                {"YenilerVer2", [&] { QVERIFY(p.YenilerVer2(carino).sutunBul(u"ESKIFIYAT") >= 0); }},
                {"KampanyaliVer2", [&] { QVERIFY(p.KampanyaliVer2(carino, 0).satirSayisi() > 0); }},
                {"AcilisEkranlarVer2", [&] { QCOMPARE(p.AcilisEkranlarVer2()->Ekranlar().size(), 10); }},
                {"SepetEkle2",
                 [&] {
                     // Adds stock 3 to the dealer's cart; 1 means one line was added.
                     QCOMPARE(p.SepetEkle2(bilgi(m_bayi), carino, 3, "ZV000002", "X", 1, 20, 1, 0, m_bayi.Sirano(), 0,
                                           0, 0, 0),
                              1);
                 }},
                {"ResimVer5",
                 [&] {
                     // Stock 1 through ResimVer5; boy must be set to 0 or more, whether or not the
                     // stock has a picture.
                     p.ResimVer5(1, boy);
                     QVERIFY(boy >= 0);
                 }},
                {"SepetVer2", [&] { QVERIFY(p.SepetVer2(carino).sutunBul(u"SEC") >= 0); }},
                {"CariVadeGunGecmismiBul", [&] { p.CariVadeGunGecmismiBul(carino); }},
                {"SepetGuncelle2",
                 [&] { QCOMPARE(p.SepetGuncelle2(bilgi(m_bayi), carino, 0, "", "", 2, 20, 1, 0, 0, -1, 0, 0, 0), 0); }},
                {"SepetSatirSil", [&] { QCOMPARE(p.SepetSatirSil(bilgi(m_bayi), -1, "yok"), 0); }},
                {"SepetHepsiniSil", [&] { QVERIFY(p4.SepetHepsiniSil(bilgi(m_bayi4)) >= 0); }},
                {"SepetSecimGuncelle",
                 [&] {
                     // The dealer's cart must already hold a line by this row; the first one is
                     // ticked.
                     const SonucTablosu s = p.SepetVer2(carino);
                     QVERIFY(!s.bosMu());
                     p.SepetSecimGuncelle(int(s.tamsayi(0, u"SIRANO")), 1);
                 }},
                {"TeslimVer", [&] { QCOMPARE(p.TeslimVer().satirSayisi(), 3); }},
                {"KargoVer", [&] { QCOMPARE(p.KargoVer().satirSayisi(), 3); }},
                {"KargolarVer", [&] { QCOMPARE(p.KargolarVer(3).satirSayisi(), 1); }},
                {"SiparisKaydet",
                 [&] { QCOMPARE(p4.SiparisKaydet(bilgi(m_bayi4), m_bayi4.CARINO(), 1, 1, "", 0, 11), false); }},
                {"OncekiSiparisler", [&] { QVERIFY(p.OncekiSiparisler(carino).satirSayisi() >= 10); }},
                {"SiparisAyrintisi2", [&] { QVERIFY(p.SiparisAyrintisi2(carino, siparis).satirSayisi() >= 1); }},
                {"SiparisAytintisiDip", [&] { QVERIFY(!p.SiparisAytintisiDip(0, siparis)->Durumu().isEmpty()); }},
                {"TekrarSiparisVer",
                 [&] { QVERIFY(p.TekrarSiparisVer(bilgi(m_bayi), carino, siparis).satirSayisi() >= 1); }},
                {"CariEkstreVer", [&] { QVERIFY(p.CariEkstreVer(carino).satirSayisi() > 3); }},
                {"FaturaGetir", [&] { QVERIFY(p.FaturaGetir(carino, fatura).satirSayisi() >= 1); }},
                {"FaturaAltGetir", [&] { QCOMPARE(p.FaturaAltGetir(fatura).satirSayisi(), 1); }},
                {"Tahsilat", [&] { QCOMPARE(p.Tahsilat(tahsilat).satirSayisi(), 1); }},
                {"SanalposSiranoVer", [&] { QVERIFY(p.SanalposSiranoVer(tahsilat) > 0); }},
                {"SAnalPosPdfVer",
                 [&] { QVERIFY(p.SAnalPosPdfVer(p.SanalposSiranoVer(tahsilat), boy).startsWith("%PDF-")); }},
                {"BakiyelerVer2", [&] { QVERIFY(p.BakiyelerVer2(carino).satirSayisi() >= 1); }},
                {"BakiyeDuzenle", [&] { QCOMPARE(pp.BakiyeDuzenle(bilgi(m_personel), 0, -1, -1, 1, 1, ""), 0); }},
                {"BakiyeDegistir", [&] { QCOMPARE(pp.BakiyeDegistir(bilgi(m_personel), 0, -1, -1, 1, 1, ""), 0); }},
                {"BakiyeFiyatDegistir",
                 [&] { QCOMPARE(pp.BakiyeFiyatDegistir(bilgi(m_personel), 0, -1, -1, 1, 1, "", 10, 0), 0); }},
                {"CariDurumVer", [&] { QVERIFY(p.CariDurumVer(carino).contains(QLatin1Char(','))); }},
                {"TumSiparislerVer", [&] { QVERIFY(p.TumSiparislerVer(carino, 0).satirSayisi() >= 10); }},
                {"RaporAlinanSiparisler",
                 [&] {
                     // The last 200 days up to today, in the day numbering of oleBugun.
                     QVERIFY(pp.RaporAlinanSiparisler(bilgi(m_personel), oleBugun() - 200, oleBugun()).satirSayisi() >
                             0);
                 }},
                {"RaporEnCokSatilanStoklar",
                 [&] {
                     QVERIFY(
                         pp.RaporEnCokSatilanStoklar(bilgi(m_personel), oleBugun() - 200, oleBugun()).satirSayisi() >
                         0);
                 }},
                {"CariAra", [&] { QCOMPARE(pp.CariAra(bilgi(m_personel), "").satirSayisi(), 12); }},
                {"CariSepetVer", [&] { QVERIFY(pp.CariSepetVer(bilgi(m_personel), 2).satirSayisi() > 0); }},
                {"SepetSayisi", [&] { QVERIFY(pp.SepetSayisi(bilgi(m_personel)) > 0); }},
                {"TusSonuclariVer", [&] { QVERIFY(pp.TusSonuclariVer(bilgi(m_personel))->SevkEdildi() > 0); }},
                {"RaporGetir",
                 [&] {
                     // Report kind 6 for today; the length reported must equal the size of the PDF
                     // received.
                     const QByteArray pdf =
                         pp.RaporGetir(6, 6, m_personel.Sirano(), carino, "", oleBugun(), oleBugun(), boy);
                     QVERIFY(pdf.startsWith("%PDF-"));
                     QCOMPARE(boy, pdf.size());
                 }},
                {"KayanYaziGetir", [&] { QVERIFY(p.KayanYaziGetir().contains(QStringLiteral("Zelvar"))); }},
                {"BannerResimVer", [&] { QVERIFY(p.BannerResimVer(boy).startsWith("GIF89a")); }},
                {"BannerResimVer2", [&] { QVERIFY(p.BannerResimVer2(boy).startsWith("GIF89a")); }},
                {"BannerResimVer3", [&] { QVERIFY(p.BannerResimVer3(boy).startsWith("BM")); }},
                {"BalonGetir", [&] { QCOMPARE(p.BalonGetir(bilgi(m_bayi)).satirSayisi(), 1); }},
                {"AcilisReklamAdet", [&] { QCOMPARE(p.AcilisReklamAdet(), 2); }},
                {"AcilisREklamVer", [&] { QVERIFY(p.AcilisREklamVer(0)->Resim().startsWith(QStringLiteral("FFD8"))); }},
                {"MobilCariBilgisiGetir",
                 [&] {
                     // The account card of the dealer's workstation must carry its account and
                     // user name, and no password.
                     const TMobilCariBilgisi* kart = p.MobilCariBilgisiGetir(0, QStringLiteral("TEST-BAYI"));
                     QCOMPARE(kart->CARINO(), carino);
                     QCOMPARE(kart->KULLANICIADI(), m_bayi.ADI());
                     QCOMPARE(kart->SIFRE(), QString());
                 }},
                {"MailGonserCari",
                 [&] {
                     QCOMPARE(
                         p.MailGonserCari("TEST-BAYI", "b", "f", "", "", "", "", "", "", "", "", "", "", "", "", ""),
                         1);
                 }},
                {"HizliSiparisEslestir",
                 [&] {
                     // A pasted line of tab-separated text; the barcode in it must resolve to
                     // stock 3.
                     const SonucTablosu t = p.HizliSiparisEslestir(bilgi(m_bayi), carino, "4\tZV000002\t2\n");
                     QCOMPARE(t.tamsayi(0, u"STOK_STOKNO"), 3);
                 }},
                {"HizliSiparisEkle", [&] { QCOMPARE(p.HizliSiparisEkle(bilgi(m_bayi), carino, "3\t1\n"), 1); }},
                {"SepetDegisiklikVer",
                 [&] {
                     // kontrol is written by the call and must come back as 0 or more, next to a
                     // table that has a YENIFIYAT column.
                     qint64 kontrol = -1;
                     QVERIFY(p.SepetDegisiklikVer(bilgi(m_bayi), carino, kontrol).sutunBul(u"YENIFIYAT") >= 0);
                     QVERIFY(kontrol >= 0);
                 }},
                {"SiparisKaydet2",
                 [&] { QCOMPARE(p4.SiparisKaydet2(bilgi(m_bayi4), m_bayi4.CARINO(), 1, 1, "", 0, 11, 0), 0); }},
                {"MailGonserCariNormal",
                 [&] {
                     QCOMPARE(p.MailGonserCariNormal("TEST-BAYI", "b", "f", "", "", "", "", "", "", "", "", "", "", "",
                                                     "", "", "k"),
                              1);
                 }},
                // On a session of its own: it ends the session it names.
                {"OturumKapat",
                 [&] {
                     // Signs in on a connection of its own, so closing that session leaves the
                     // tokens kept in m_anahtarlar valid for the rows after it.
                     auto kendi = baglanti(m_sunucu->rpcPort());
                     testGirisi(*kendi, QStringLiteral("TEST-BAYI"), QStringLiteral("TESTBAYI"),
                                QStringLiteral("PAROLA1"));
                     // 1 means the named session was closed.
                     QCOMPARE(TServerMethods1Client(*kendi).OturumKapat(), 1);
                 }},
            };
            const auto it = cagrilar.constFind(metot);
            // A catalogue method without an entry here fails its row, with the method's name in
            // the message.
            QVERIFY2(it != cagrilar.constEnd(), qPrintable(QStringLiteral("çağrısı yazılmamış metot: %1").arg(metot)));
            // Remote errors are caught here so they fail this row with the server's class and
            // message.
            try {
                (*it)();
            } catch (const UzakHata& h) {
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(h.sinif(), h.mesaj())));
            }
        });
    }

    void siparisYolu()
    {
        guvenli([&] {
            const int carino = m_bayi.CARINO();
            auto b = ac();
            TServerMethods1Client p(*b);
            // Earlier slots leave lines in the dealer's cart, so the order path starts from an
            // empty cart.
            p.SepetHepsiniSil(kopyasi(m_bayi));
            QCOMPARE(p.SepetVer2(carino).satirSayisi(), 0);

            // This search gives 10 rows; rows 0, 3 and 6 are put in the cart with quantities 2, 3
            // and 4.
            const SonucTablosu stok = p.StokAraGetir(QStringLiteral("ZV00002"), kopyasi(m_bayi));
            QCOMPARE(stok.satirSayisi(), 10);
            const int stoklar[] = {int(stok.tamsayi(0, u"STOK_STOKNO")), int(stok.tamsayi(3, u"STOK_STOKNO")),
                                   int(stok.tamsayi(6, u"STOK_STOKNO"))};
            const double miktarlar[] = {2, 3, 4};
            for (int i = 0; i < 3; ++i) {
                const int r = i * 3;
                // A dealer's own price and discount are ignored: the catalogue's are used.
                QCOMPARE(p.SepetEkle2(kopyasi(m_bayi), carino, stoklar[i], stok.metin(r, u"BARKOD"),
                                      stok.metin(r, u"ADI"), miktarlar[i], stok.ondalik(r, u"KDV"), 0.01, 99,
                                      m_bayi.Sirano(), int(stok.tamsayi(r, u"K")), 0, 0, 0),
                         1);
            }
            SonucTablosu sepet = p.SepetVer2(carino);
            QCOMPARE(sepet.satirSayisi(), 3);
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(sepet.tamsayi(i, u"STOKNO"), stoklar[i]);
                QCOMPARE(sepet.tamsayi(i, u"SEC"), 1);
                // Each unit price is the FIYAT of the chosen stock row, not the 0.01 sent with the
                // line.
                QCOMPARE(sepet.ondalik(i, u"BIRIMFIYAT"), stok.ondalik(i * 3, u"FIYAT"));
                const double tutar = sepet.ondalik(i, u"TUTAR");
                const double net = sepet.ondalik(i, u"NETTUTAR");
                // Each line's totals follow from its unit price: 3 × 12.50 gives TUTAR 37.50; with
                // NETTUTAR 33.75 the discount is 3.75, and at KDV 20 the tax is 6.75.
                QCOMPARE(tutar, yuvarla2(miktarlar[i] * sepet.ondalik(i, u"BIRIMFIYAT")));
                QCOMPARE(sepet.ondalik(i, u"INDIRIMTUTAR"), yuvarla2(tutar - net));
                QCOMPARE(sepet.ondalik(i, u"VERGITUTARI"), yuvarla2(net * double(sepet.tamsayi(i, u"KDV")) / 100.0));
                QCOMPARE(sepet.metin(i, u"INDIRIMYAZI"), stok.metin(i * 3, u"INDIRIMYAZI"));
                QCOMPARE(sepet.metin(i, u"VEREN"), m_bayi.ADI());
            }
            QVERIFY(sepet.ondalik(0, u"NETTUTAR") < sepet.ondalik(0, u"TUTAR")); // account 5 has discounts

            // The second line stays behind; the first gets a new quantity.
            const int kalacak = int(sepet.tamsayi(1, u"SIRANO"));
            // Unticking leaves the line in the cart but keeps it out of the next order.
            p.SepetSecimGuncelle(kalacak, 0);
            QCOMPARE(p.SepetGuncelle2(kopyasi(m_bayi), carino, 0, sepet.metin(0, u"BARKOD"), sepet.metin(0, u"STOKADI"),
                                      5, double(sepet.tamsayi(0, u"KDV")), sepet.ondalik(0, u"BIRIMFIYAT"),
                                      sepet.ondalik(0, u"INDIRIMORANI1"), m_bayi.Sirano(),
                                      int(sepet.tamsayi(0, u"SIRANO")), sepet.ondalik(0, u"INDIRIMORANI2"),
                                      sepet.ondalik(0, u"INDIRIMORANI3"), sepet.ondalik(0, u"INDIRIMORANI4")),
                     1);
            sepet = p.SepetVer2(carino);
            QCOMPARE(sepet.ondalik(0, u"MIKTAR"), 5.0);
            QCOMPARE(sepet.tamsayi(1, u"SEC"), 0);
            double beklenenTutar = 0;
            double beklenenNet = 0;
            for (int i : {0, 2}) {
                beklenenTutar += sepet.ondalik(i, u"TUTAR");
                beklenenNet += sepet.ondalik(i, u"NETTUTAR");
            }

            const SonucTablosu teslim = p.TeslimVer();
            const SonucTablosu turler = p.KargoVer();
            // The cargo kind is read from row 1, column 0, of KargoVer, and its companies come
            // from KargolarVer.
            const int tur = int(turler.tamsayi(1, 0));
            const SonucTablosu firmalar = p.KargolarVer(tur);
            QVERIFY(firmalar.satirSayisi() >= 2);
            // Delivery row 1, that cargo kind, its first company and a note; true means an order
            // was saved.
            QVERIFY(p.SiparisKaydet(kopyasi(m_bayi), carino, int(teslim.tamsayi(1, 0)), tur,
                                    QStringLiteral("Acil lütfen"), m_bayi.Sirano(),
                                    int(firmalar.tamsayi(0, u"SIRANO"))));

            sepet = p.SepetVer2(carino);
            // Only the unticked line stays in the cart.
            QCOMPARE(sepet.satirSayisi(), 1);
            QCOMPARE(sepet.tamsayi(0, u"SIRANO"), kalacak);

            const SonucTablosu siparisler = p.OncekiSiparisler(carino);
            // The test takes row 0 of the order list as the order just saved.
            const int idno = int(siparisler.tamsayi(0, u"IDNO"));
            QCOMPARE(siparisler.metin(0, u"DURUM"), QStringLiteral("Alındı"));
            QCOMPARE(siparisler.metin(0, u"VEREN"), m_bayi.ADI());
            QCOMPARE(siparisler.metin(0, u"VERENINNOTU"), QStringLiteral("Acil lütfen"));
            QCOMPARE(siparisler.metin(0, u"KARGOADI"), firmalar.metin(0, u"ADI"));
            // The order's totals are the rounded sums of its two ticked lines.
            QCOMPARE(siparisler.ondalik(0, u"TUTAR"), yuvarla2(beklenenTutar));
            QCOMPARE(siparisler.ondalik(0, u"NETTUTAR"), yuvarla2(beklenenNet));

            const SonucTablosu satirlar = p.SiparisAyrintisi2(carino, idno);
            // Two lines in cart order: the stock of row 0 with the new quantity 5, then the stock
            // of row 6 with all 4 still open and none delivered.
            QCOMPARE(satirlar.satirSayisi(), 2);
            QCOMPARE(satirlar.tamsayi(0, u"STOKNO"), stoklar[0]);
            QCOMPARE(satirlar.ondalik(0, u"MIKTAR"), 5.0);
            QCOMPARE(satirlar.tamsayi(1, u"STOKNO"), stoklar[2]);
            QCOMPARE(satirlar.ondalik(1, u"KALAN"), 4.0);
            QCOMPARE(satirlar.ondalik(1, u"TESLIMEDILEN"), 0.0);
            // Another account's number does not open the order, not even for staff.
            {
                auto bp = ac(m_personel);
                TServerMethods1Client pp(*bp);
                QCOMPARE(pp.SiparisAyrintisi2(carino + 1, idno).satirSayisi(), 0);
            }

            TSiparisDipAyrinti* dip = p.SiparisAytintisiDip(0, idno);
            QCOMPARE(dip->Durumu(), QStringLiteral("Alındı"));
            QCOMPARE(dip->SizinMesaj(), QStringLiteral("Acil lütfen"));
            // The summary's texts match column 1 of the rows chosen for cargo kind and delivery.
            QCOMPARE(dip->KargoCinsi(), turler.metin(1, 1));
            QCOMPARE(dip->TeslimCinsi(), teslim.metin(1, 1));
            QCOMPARE(dip->Veren(), m_bayi.ADI());

            // Nothing ticked: nothing is ordered.
            QCOMPARE(p.SiparisKaydet(kopyasi(m_bayi), carino, 1, tur, QString(), m_bayi.Sirano(),
                                     int(firmalar.tamsayi(0, u"SIRANO"))),
                     false);
            // The order list still starts with the same order, so no empty order was written.
            QCOMPARE(p.OncekiSiparisler(carino).tamsayi(0, u"IDNO"), idno);

            // Both ordered lines appear as open balances of this order.
            const SonucTablosu bakiyeler = p.BakiyelerVer2(carino);
            int bulunan = 0;
            for (int r = 0; r < bakiyeler.satirSayisi(); ++r)
                bulunan += bakiyeler.tamsayi(r, u"IDNO") == idno;
            QCOMPARE(bulunan, 2);
            // Filtering by the first line's stock finds this order first.
            QCOMPARE(p.TumSiparislerVer(carino, stoklar[0]).tamsayi(0, u"IDNO"), idno);
        });
    }

    void siparisGecersizSecimler()
    {
        guvenli([&] {
            auto b = ac();
            TServerMethods1Client p(*b);
            const int carino = m_bayi.CARINO();
            // Adds a ticked line of stock 7 first, so the refusals below concern the choices and
            // not an empty cart; the line stays in the dealer's cart for later slots.
            QCOMPARE(p.SepetEkle2(kopyasi(m_bayi), carino, 7, "", "", 1, 20, 0, 0, 0, 0, 0, 0, 0), 1);
            // Company 31 belongs to cargo type 3, not 1.
            QVERIFY_THROWS_EXCEPTION(UzakHata, p.SiparisKaydet(kopyasi(m_bayi), carino, 1, 1, QString(), 0, 31));
            // A delivery choice of 99 is refused as well.
            QVERIFY_THROWS_EXCEPTION(UzakHata, p.SiparisKaydet(kopyasi(m_bayi), carino, 99, 3, QString(), 0, 31));
            // Quantities of zero and below are refused with an error.
            QVERIFY_THROWS_EXCEPTION(UzakHata,
                                     p.SepetEkle2(kopyasi(m_bayi), carino, 7, "", "", 0, 20, 0, 0, 0, 0, 0, 0, 0));
            QVERIFY_THROWS_EXCEPTION(UzakHata,
                                     p.SepetEkle2(kopyasi(m_bayi), carino, 7, "", "", -3, 20, 0, 0, 0, 0, 0, 0, 0));
            // An unknown stock number is no error: nothing is added and 0 comes back.
            QCOMPARE(p.SepetEkle2(kopyasi(m_bayi), carino, 999999, "", "", 1, 20, 0, 0, 0, 0, 0, 0, 0), 0);
            // A negative cart line number is refused.
            QVERIFY_THROWS_EXCEPTION(UzakHata, p.SepetSecimGuncelle(-5, 1));
            // None of these errors closes the connection.
            QVERIFY(b->Connected());
        });
    }

    void yetkiler()
    {
        guvenli([&] {
            auto b = ac();
            TServerMethods1Client p(*b);
            // dene runs a call that must be refused with EServerError; success or any other error
            // class fails the test.
            auto dene = [&](const char* ne, const std::function<void()>& f) {
                try {
                    f();
                    QFAIL(qPrintable(QStringLiteral("%1 reddedilmeliydi").arg(QLatin1String(ne))));
                } catch (const UzakHata& h) {
                    QCOMPARE(h.sinif(), QStringLiteral("EServerError"));
                }
            };
            // The record names account 5 but the call asks for account 1.
            dene("başka carinin sepeti",
                 [&] { p.SepetEkle2(kopyasi(m_bayi), 1, 3, "", "", 1, 20, 1, 0, 0, 0, 0, 0, 0); });
            // A null record: the call carries no user at all.
            dene("oturumsuz sepet", [&] { p.SepetEkle2(nullptr, 5, 3, "", "", 1, 20, 1, 0, 0, 0, 0, 0, 0); });
            TSonucBilgisi sahte = m_bayi;
            sahte.setSirano(987654);
            // A user number the server does not know.
            dene("bilinmeyen kullanıcı", [&] { p.SepetHepsiniSil(kopyasi(sahte)); });
            // Staff-only calls: account search, order counters and price changes are refused to a
            // dealer.
            dene("bayi cari arar", [&] { p.CariAra(kopyasi(m_bayi), ""); });
            dene("bayi sayaçları", [&] { p.TusSonuclariVer(kopyasi(m_bayi)); });
            dene("bayi fiyat değiştirir", [&] { p.BakiyeFiyatDegistir(kopyasi(m_bayi), 0, 1, 1, 1, 1, "", 1, 0); });
            // Balances are changed by staff only, and prices only by kind 2.
            {
                // The dealer's first balance line is the target of the refused changes below.
                const SonucTablosu t = p.BakiyelerVer2(m_bayi.CARINO());
                QVERIFY(!t.bosMu());
                const int no = int(t.tamsayi(0, u"SIRANO"));
                dene("bayi bakiye siler", [&] { p.BakiyeDuzenle(kopyasi(m_bayi), 0, no, no, 1, 1, ""); });
                dene("bayi bakiye değiştirir", [&] { p.BakiyeDegistir(kopyasi(m_bayi), 0, no, no, 2, 2, ""); });
                // The kind 1 user acts for the dealer's account; it is staff but not kind 2, so
                // its price change is refused.
                TSonucBilgisi satici = m_satici;
                satici.setCARINO(m_bayi.CARINO());
                auto bs = ac(m_satici);
                TServerMethods1Client ps(*bs);
                dene("tip 1 fiyat değiştirir",
                     [&] { ps.BakiyeFiyatDegistir(kopyasi(satici), 0, no, no, 1, 1, "", 1, 0); });
                // After all refusals the balances are unchanged: same number of lines and the same
                // remaining quantity and unit price on the first.
                const SonucTablosu sonra = p.BakiyelerVer2(m_bayi.CARINO());
                QCOMPARE(sonra.satirSayisi(), t.satirSayisi());
                QCOMPARE(sonra.ondalik(0, u"KALAN"), t.ondalik(0, u"KALAN"));
                QCOMPARE(sonra.ondalik(0, u"BIRIMFIYAT"), t.ondalik(0, u"BIRIMFIYAT"));
            }
            qint64 boy = 0;
            // Reports are refused to a dealer.
            dene("bayi rapor", [&] { p.RaporGetir(6, 6, m_bayi.Sirano(), 5, ".", oleBugun(), oleBugun(), boy); });
            auto bpasif = baglanti(m_sunucu->rpcPort());
            const TSonucBilgisi pasif =
                testGirisi(*bpasif, QStringLiteral("DEMO-PASIF"), QStringLiteral("OSMAN"), QStringLiteral("ZV0400"));
            // The inactive account's record is refused even though it came from a real sign-in.
            dene("pasif kullanıcı", [&] { p.SepetHepsiniSil(kopyasi(pasif)); });
            // Staff act for any account.
            auto bp = ac(m_personel);
            TServerMethods1Client pp(*bp);
            TSonucBilgisi personel = m_personel;
            personel.setCARINO(7);
            // Unlike a dealer, staff keep the price 123.45 and discount 10 they send; the new line
            // is the last one in account 7's cart.
            QCOMPARE(pp.SepetEkle2(kopyasi(personel), 7, 3, "", "", 1, 20, 123.45, 10, 0, 0, 0, 0, 0), 1);
            const SonucTablosu sepet = pp.SepetVer2(7);
            QCOMPARE(sepet.ondalik(sepet.satirSayisi() - 1, u"BIRIMFIYAT"), 123.45);
            QCOMPARE(sepet.ondalik(sepet.satirSayisi() - 1, u"INDIRIMORANI1"), 10.0);
        });
    }

    void kampanyalarTip4()
    {
        guvenli([&] {
            auto b = ac();
            TServerMethods1Client p(*b);
            auto b4 = ac(m_bayi4);
            TServerMethods1Client p4(*b4);
            // The kind 4 dealer gets no campaign lines.
            QCOMPARE(p4.KampanyaliVer2(m_bayi4.CARINO(), 4).satirSayisi(), 0);
            // The kind comes from the session, whatever the request says.
            QCOMPARE(p4.KampanyaliVer2(m_bayi4.CARINO(), 0).satirSayisi(), 0);
            // For the kind 0 dealer an argument of 4 gives the same count as 0, so the argument
            // does not choose the kind.
            QCOMPARE(p.KampanyaliVer2(m_bayi.CARINO(), 4).satirSayisi(),
                     p.KampanyaliVer2(m_bayi.CARINO(), 0).satirSayisi());
            const SonucTablosu hepsi = p.KampanyaliVer2(m_bayi.CARINO(), 0);
            QVERIFY(hepsi.satirSayisi() > 0);
            // The first campaign item's barcode, searched by both dealers.
            const QString kod = hepsi.metin(0, u"BARKOD");
            const SonucTablosu normal = p.StokAraGetir(kod, kopyasi(m_bayi));
            const SonucTablosu tip4 = p4.StokAraGetir(kod, kopyasi(m_bayi4));
            // For kind 0 the item is marked K = 1 and priced at its campaign price; for kind 4 it
            // is unmarked, has no campaign price and costs list price 1.
            QCOMPARE(normal.tamsayi(0, u"K"), 1);
            QCOMPARE(normal.ondalik(0, u"FIYAT"), normal.ondalik(0, u"KAMPFIYAT"));
            QCOMPARE(tip4.tamsayi(0, u"K"), 0);
            QCOMPARE(tip4.ondalik(0, u"KAMPFIYAT"), 0.0);
            QCOMPARE(tip4.ondalik(0, u"FIYAT"), tip4.ondalik(0, u"LISTEFIYAT1"));
        });
    }

    void arama_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // Each pair must find the same number of stock rows: dotted and dotless I, Ş, Ç and Ğ
        // written without marks, a different case, and the start of a word.
        QTest::newRow("Türkçe büyük harf") << QStringLiteral("FREN DİSKİ") << QStringLiteral("fren diski");
        QTest::newRow("noktasız I") << QStringLiteral("FREN DISKI") << QStringLiteral("Fren Dıskı");
        QTest::newRow("ş ç ğ") << QStringLiteral("ŞANZIMAN") << QStringLiteral("sanziman");
        QTest::newRow("marka") << QStringLiteral("DORVEN") << QStringLiteral("dorven");
        QTest::newRow("kelime başı") << QStringLiteral("AMORT") << QStringLiteral("amortisör");
    }

    void arama()
    {
        guvenli([&] {
            QFETCH(QString, a);
            QFETCH(QString, b);
            auto bag = ac();
            TServerMethods1Client p(*bag);
            const SonucTablosu ta = p.StokAraGetir(a, kopyasi(m_bayi));
            const SonucTablosu tb = p.StokAraGetir(b, kopyasi(m_bayi));
            // At least one row, so two empty results cannot pass.
            QVERIFY(ta.satirSayisi() > 0);
            QCOMPARE(ta.satirSayisi(), tb.satirSayisi());
        });
    }

    void oemNumarasiAyraclariylaYaDaBitisik()
    {
        guvenli([&] {
            auto bag = ac();
            TServerMethods1Client p(*bag);
            // One stock row, whose first OEM number contains spaces.
            const SonucTablosu t = p.StokAraGetir(QStringLiteral("ZV000123"), kopyasi(m_bayi));
            QCOMPARE(t.satirSayisi(), 1);
            const QString oem = t.metin(0, u"OEM1");
            QVERIFY(oem.contains(QLatin1Char(' ')));
            QString bitisik = oem;
            bitisik.remove(QLatin1Char(' '));
            // The number must be found as stored, with the spaces removed and with hyphens in
            // their place; the stock must be among the results, not necessarily first.
            for (const QString& aranan : {oem, bitisik, QString(oem).replace(QLatin1Char(' '), QLatin1Char('-'))}) {
                const SonucTablosu s = p.StokAraGetir(aranan, kopyasi(m_bayi));
                bool var = false;
                for (int r = 0; r < s.satirSayisi(); ++r)
                    var |= s.tamsayi(r, u"STOK_STOKNO") == t.tamsayi(0, u"STOK_STOKNO");
                QVERIFY2(var, qPrintable(aranan));
            }
        });
    }

    void sqlGibiAramalar_data()
    {
        QTest::addColumn<QString>("aranan");
        // Inputs shaped like SQL or full-text query syntax; the search must still answer with a
        // normal stock table.
        QTest::newRow("drop") << QStringLiteral("'; DROP TABLE stok; --");
        QTest::newRow("or") << QStringLiteral("\" OR 1=1 --");
        QTest::newRow("fts sözdizimi") << QStringLiteral("FREN* NEAR(a b) ^x \"");
        QTest::newRow("yalnız işaret") << QStringLiteral("%%__--;;");
        QTest::newRow("union") << QStringLiteral("x') UNION SELECT sifre FROM kullanici --");
        QTest::newRow("çok uzun") << QString(190, QLatin1Char('A'));
    }

    void sqlGibiAramalar()
    {
        guvenli([&] {
            QFETCH(QString, aranan);
            auto bag = ac();
            TServerMethods1Client p(*bag);
            const SonucTablosu t = p.StokAraGetir(aranan, kopyasi(m_bayi));
            // The result keeps the shape of the stock table, with an IND1 column, and each row has
            // a name.
            QVERIFY(t.sutunBul(u"IND1") >= 0);
            for (int r = 0; r < t.satirSayisi(); ++r)
                QVERIFY(!t.metin(r, u"ADI").isEmpty());
            // The catalogue is intact afterwards.
            QCOMPARE(p.StokAraGetir(QStringLiteral("ZV00001"), kopyasi(m_bayi)).satirSayisi(), 10);
            auto bp = ac(m_personel);
            TServerMethods1Client pp(*bp);
            // The staff account search still answers with CARINO at column 11 for the same input.
            QCOMPARE(pp.CariAra(kopyasi(m_personel), aranan).sutunBul(u"CARINO"), 11);
        });
    }

    void hataliGirdiSunucuyuDurdurmaz_data()
    {
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<bool>("kapanir");
        // kapanir: frame errors close the connection, call errors leave it open.
        QTest::newRow("uzunluk 0") << QByteArray("\0\0\0\0", 4) << QStringLiteral("EProtocolError") << true;
        QTest::newRow("sınır üstü") << QByteArray("\x04\0\0\x01", 4) << QStringLiteral("EProtocolError") << true;
        QTest::newRow("JSON değil") << cerceve("\x01\x02garbage") << QStringLiteral("EProtocolError") << true;
        QTest::newRow("dizi") << cerceve("[{\"id\":1}]") << QStringLiteral("EProtocolError") << true;
        QTest::newRow("bilinmeyen metot") << cerceve(R"({"id":5,"method":"TServerMethods1.SistemiKapat","params":[]})")
                                          << QStringLiteral("EMethodNotFound") << false;
        QTest::newRow("eksik parametre") << cerceve(R"({"id":5,"method":"TServerMethods1.SepetVer2","params":[]})")
                                         << QStringLiteral("EParameterError") << false;
        QTest::newRow("yanlış tür") << cerceve(R"({"id":5,"method":"TServerMethods1.SepetVer2","params":["1"]})")
                                    << QStringLiteral("EParameterError") << false;
        QTest::newRow("fazla parametre") << cerceve(
                                                R"({"id":5,"method":"TServerMethods1.KayanYaziGetir","params":[1,2]})")
                                         << QStringLiteral("EParameterError") << false;
    }

    void hataliGirdiSunucuyuDurdurmaz()
    {
        guvenli([&] {
            QFETCH(QByteArray, bayt);
            QFETCH(QString, sinif);
            QFETCH(bool, kapanir);
            // Another client is connected all along and keeps being served.
            auto diger = ac();
            // This second client is connected before the bad input and must still be answered
            // after it.
            TServerMethods1Client p(*diger);
            QVERIFY(!p.KayanYaziGetir().isEmpty());

            HamBaglanti h(m_sunucu->rpcPort());
            h.gonder(bayt);
            const QJsonObject cevap = jsonNesne(h.cerceveOku());
            QCOMPARE(cevap.value(QStringLiteral("error")).toObject().value(QStringLiteral("class")).toString(), sinif);
            if (kapanir)
                QVERIFY(h.kapaniyor());
            else
                QVERIFY(h.bagli());

            QVERIFY(!p.KayanYaziGetir().isEmpty());
            QCOMPARE(p.TeslimVer().satirSayisi(), 3);
        });
    }

    void bakiyeDegisiklikleri()
    {
        guvenli([&] {
            // Balances are changed by staff, for the account they act for.
            auto b = ac(m_personel);
            TServerMethods1Client p(*b);
            const int carino = m_bayi.CARINO();
            // Staff acting for the dealer's account.
            TSonucBilgisi personel = m_personel;
            personel.setCARINO(carino);
            SonucTablosu t = p.BakiyelerVer2(carino);
            // At least two balance lines: the first is closed below, and another must remain open
            // for the last check.
            QVERIFY(t.satirSayisi() >= 2);
            const int sirano = int(t.tamsayi(0, u"SIRANO"));
            const int idno = int(t.tamsayi(0, u"IDNO"));
            // Quantity already delivered on the first line; MIKTAR is expected to equal it plus
            // KALAN after each change.
            const double teslim = t.ondalik(0, u"TESLIMEDILEN");
            // Row index of the line with SIRANO no in table s, or -1 when it is not there.
            auto satir = [&](const SonucTablosu& s, int no) {
                for (int r = 0; r < s.satirSayisi(); ++r)
                    if (s.tamsayi(r, u"SIRANO") == no)
                        return r;
                return -1;
            };
            // The order's totals are those of its lines after every change.
            auto siparisToplamiUyar = [&] {
                // Sums the order's line totals and compares them, rounded, with the order's header
                // in the order list.
                const SonucTablosu satirlar = p.SiparisAyrintisi2(carino, idno);
                double tutar = 0, net = 0;
                for (int r = 0; r < satirlar.satirSayisi(); ++r) {
                    tutar += satirlar.ondalik(r, u"TUTAR");
                    net += satirlar.ondalik(r, u"NETTUTAR");
                }
                const SonucTablosu siparisler = p.OncekiSiparisler(carino);
                for (int r = 0; r < siparisler.satirSayisi(); ++r)
                    if (siparisler.tamsayi(r, u"IDNO") == idno) {
                        QCOMPARE(siparisler.ondalik(r, u"TUTAR"), yuvarla2(tutar));
                        QCOMPARE(siparisler.ondalik(r, u"NETTUTAR"), yuvarla2(net));
                        return;
                    }
                // Reached only when the order is missing from the list.
                QFAIL("sipariş listede yok");
            };

            // Sets the first line's remaining quantity to 7; 1 means one line was changed.
            QCOMPARE(p.BakiyeDegistir(kopyasi(personel), int(t.tamsayi(0, u"STOK_STOKNO")), sirano,
                                      int(t.tamsayi(0, u"STOKHAR_NO")), 7, 7, t.metin(0, u"BARKOD")),
                     1);
            SonucTablosu hepsi = p.TumSiparislerVer(carino, 0);
            int r = satir(hepsi, sirano);
            QCOMPARE(hepsi.ondalik(r, u"KALAN"), 7.0);
            // With 2 already delivered, the line now holds 9, and TUTAR is 9 times the unit price.
            QCOMPARE(hepsi.ondalik(r, u"MIKTAR"), teslim + 7);
            QCOMPARE(hepsi.ondalik(r, u"TUTAR"), yuvarla2((teslim + 7) * hepsi.ondalik(r, u"BIRIMFIYAT")));
            siparisToplamiUyar();

            // Price change: kind 2 only; the quantities stay.
            QCOMPARE(p.BakiyeFiyatDegistir(kopyasi(personel), 0, sirano, sirano, 7, 7, "", 50, 10), 1);
            hepsi = p.TumSiparislerVer(carino, 0);
            r = satir(hepsi, sirano);
            QCOMPARE(hepsi.ondalik(r, u"BIRIMFIYAT"), 50.0);
            QCOMPARE(hepsi.ondalik(r, u"INDIRIMORANI1"), 10.0);
            // The one rate sent is the line's only discount, as the price dialog works it out.
            for (const char16_t* oran : {u"INDIRIMORANI2", u"INDIRIMORANI3", u"INDIRIMORANI4"})
                QCOMPARE(hepsi.ondalik(r, oran), 0.0);
            // 50 less 10 % is 45; the amounts use delivered plus 7 as the quantity.
            QCOMPARE(hepsi.ondalik(r, u"NETBIRIMFIYAT"), 45.0);
            QCOMPARE(hepsi.ondalik(r, u"KALAN"), 7.0);
            QCOMPARE(hepsi.ondalik(r, u"TUTAR"), yuvarla2((teslim + 7) * 50));
            QCOMPARE(hepsi.ondalik(r, u"NETTUTAR"), yuvarla2((teslim + 7) * 45));
            // ILKFIYAT keeps the line's earlier price.
            QVERIFY(hepsi.ondalik(r, u"ILKFIYAT") != 50.0);
            siparisToplamiUyar();

            // Deleting the balance closes what was left: the line keeps what was delivered.
            QCOMPARE(p.BakiyeDuzenle(kopyasi(personel), 0, sirano, sirano, 7, 7, ""), 1);
            t = p.BakiyelerVer2(carino);
            // The line is gone from the balances but still in the list of all orders.
            QCOMPARE(satir(t, sirano), -1);
            hepsi = p.TumSiparislerVer(carino, 0);
            r = satir(hepsi, sirano);
            QCOMPARE(hepsi.ondalik(r, u"KALAN"), 0.0);
            QCOMPARE(hepsi.ondalik(r, u"MIKTAR"), teslim);
            siparisToplamiUyar();
            // A closed line is no balance any more; a balance below the smallest is refused.
            QCOMPARE(p.BakiyeDegistir(kopyasi(personel), 0, sirano, sirano, 3, 3, ""), 0);
            QCOMPARE(p.BakiyeFiyatDegistir(kopyasi(personel), 0, sirano, sirano, 3, 3, "", 1, 0), 0);
            // A new remaining quantity of 0 throws rather than returning 0.
            QVERIFY_THROWS_EXCEPTION(UzakHata, p.BakiyeDegistir(kopyasi(personel), 0, sirano, sirano, 0, 0, ""));
            // Another dealer's line is not reached through this account.
            TSonucBilgisi baskasi = m_personel;
            baskasi.setCARINO(carino + 1);
            // t was read again after the deletion, so its row 0 is a line that is still open.
            const int ikinci = int(t.tamsayi(0, u"SIRANO"));
            // With the record naming the next account, the dealer's line is not touched and 0
            // comes back.
            QCOMPARE(p.BakiyeDegistir(kopyasi(baskasi), 0, ikinci, ikinci, 3, 3, ""), 0);
        });
    }

    void ekstreVeBelgeler()
    {
        guvenli([&] {
            auto b = ac();
            TServerMethods1Client p(*b);
            const int carino = m_bayi.CARINO();
            const SonucTablosu e = p.CariEkstreVer(carino);
            double bakiye = 0;
            int faturaSatiri = -1;
            for (int r = 0; r < e.satirSayisi(); ++r) {
                // The running balance is debit minus credit, rounded at each row: a debit of 100
                // then a credit of 40 give 100 then 60, and every row's BAKIYE must match.
                bakiye = yuvarla2(bakiye + e.ondalik(r, u"BORC") - e.ondalik(r, u"ALACAK"));
                QCOMPARE(e.ondalik(r, u"BAKIYE"), bakiye);
                if (faturaSatiri < 0 && e.metin(r, u"TURADI") == QStringLiteral("Satış Faturası"))
                    faturaSatiri = r;
            }
            QVERIFY(faturaSatiri >= 0);
            // The last row's D column is B for a debit balance, A for a credit balance and a space
            // at zero.
            QCOMPARE(e.metin(e.satirSayisi() - 1, u"D"), bakiye > 0   ? QStringLiteral("B")
                                                         : bakiye < 0 ? QStringLiteral("A")
                                                                      : QStringLiteral(" "));
            const int idno = int(e.tamsayi(faturaSatiri, u"IDNO"));
            const SonucTablosu alt = p.FaturaAltGetir(idno);
            // The invoice's total with tax equals its statement debit and its base plus tax.
            QCOMPARE(alt.ondalik(0, u"KDVDAHIL"), e.ondalik(faturaSatiri, u"BORC"));
            QCOMPARE(alt.ondalik(0, u"KDVDAHIL"), yuvarla2(alt.ondalik(0, u"MATRAH") + alt.ondalik(0, u"KDVTUTAR")));
            const SonucTablosu satirlar = p.FaturaGetir(carino, idno);
            QVERIFY(satirlar.satirSayisi() > 0);
            // The invoice's last line carries the document number of its statement row.
            QCOMPARE(satirlar.metin(satirlar.satirSayisi() - 1, u"EVRAKNO"), e.metin(faturaSatiri, u"EVRAK"));
            // The balance text is the statement's last balance in Turkish form.
            QCOMPARE(p.CariDurumVer(carino), QLocale(QLocale::Turkish, QLocale::Turkey).toString(bakiye, 'f', 2));
            // Staff look at any account: another account's number does not open the invoice.
            auto bp = ac(m_personel);
            TServerMethods1Client pp(*bp);
            QCOMPARE(pp.FaturaGetir(carino + 1, idno).satirSayisi(), 0);
            // An unknown account gets an empty balance text.
            QCOMPARE(pp.CariDurumVer(99999), QString());
            // A sound account has no overdue warning, account 1 has.
            QCOMPARE(pp.CariVadeGunGecmismiBul(2), QString());
            // Account 1's warning starts with this fixed text.
            QVERIFY(pp.CariVadeGunGecmismiBul(1).startsWith(QStringLiteral("Vadesi geçmiş")));
        });
    }

    void resimler()
    {
        guvenli([&] {
            auto b = ac();
            TServerMethods1Client p(*b);
            // A prefix broad enough to return items both with and without a picture.
            const SonucTablosu t = p.StokAraGetir(QStringLiteral("ZV0000"), kopyasi(m_bayi));
            int resimli = -1, resimsiz = -1;
            // The RESIM flag decides which variable gets the stock number; the last row of each
            // kind wins.
            for (int r = 0; r < t.satirSayisi(); ++r)
                (t.tamsayi(r, u"RESIM") ? resimli : resimsiz) = int(t.tamsayi(r, u"STOK_STOKNO"));
            QVERIFY(resimli > 0 && resimsiz > 0);
            qint64 boy = -1;
            const QByteArray jpeg = p.ResimVer5(resimli, boy);
            QCOMPARE(boy, jpeg.size());
            QImage resim;
            QVERIFY(resim.loadFromData(jpeg, "JPEG"));
            // Pictures are served as 480 × 360 JPEG.
            QCOMPARE(resim.size(), QSize(480, 360));
            QCOMPARE(p.ResimVer5(resimli, boy), jpeg); // kept, not drawn again
            // A stock without a picture gives empty data and a length of 0; a negative stock
            // number also gives empty data.
            QCOMPARE(p.ResimVer5(resimsiz, boy).size(), 0);
            QCOMPARE(boy, 0);
            QCOMPARE(p.ResimVer5(-4, boy).size(), 0);
        });
    }

    // What the start-up and the announcements tab show: every picture readable, the search
    // words the client acts on, animated banners and counters that match the lists.
    void tanitimlar()
    {
        guvenli([&] {
            auto b = ac();
            TServerMethods1Client p(*b);
            // Ten announcements; each picture comes as hex text, decoded by HexCoz and read as a
            // 600 × 400 image.
            const QList<TAcilisEkran> duyurular = p.AcilisEkranlarVer2()->Ekranlar();
            QCOMPARE(duyurular.size(), 10);
            QStringList kelimeler;
            for (const TAcilisEkran& e : duyurular) {
                QCOMPARE(QImage::fromData(HexCoz(e.Resim())).size(), QSize(600, 400));
                QVERIFY(!e.Baslik().isEmpty());
                kelimeler << e.Arama();
            }
            // Search words: one campaign marker, one new-items marker, one empty word, and the
            // part number checked below.
            QCOMPARE(kelimeler.count(QStringLiteral("#KAMPANYA#")), 1);
            QCOMPARE(kelimeler.count(QStringLiteral("#YENİ#")), 1);
            QCOMPARE(kelimeler.count(QString()), 1);
            // One word is a part number: its search finds that part, a new item.
            const QString parcaNo = QStringLiteral("ZV000017");
            QVERIFY(kelimeler.contains(parcaNo));
            const SonucTablosu parca = p.StokAraGetir(parcaNo, kopyasi(m_bayi));
            QCOMPARE(parca.satirSayisi(), 1);
            QCOMPARE(parca.metin(0, u"BARKOD"), parcaNo);
            QCOMPARE(parca.tamsayi(0, u"Y"), 1);

            // Two opening ads, numbered from 0, so asking for number 2 is an error.
            QCOMPARE(p.AcilisReklamAdet(), 2);
            QStringList acilis;
            for (int i = 0; i < 2; ++i) {
                const TAcilisEkran* e = p.AcilisREklamVer(i);
                QCOMPARE(QImage::fromData(HexCoz(e->Resim()), "JPEG").size(), QSize(600, 400));
                acilis << e->Arama();
            }
            QCOMPARE(acilis, (QStringList{parcaNo, QStringLiteral("#KAMPANYA#")}));
            QVERIFY_THROWS_EXCEPTION(UzakHata, p.AcilisREklamVer(2));

            QVERIFY(!p.KayanYaziGetir().trimmed().isEmpty());
            // Frame count and size of a GIF; more than one frame means the banner is animated.
            auto kareler = [](const QByteArray& gif) {
                QBuffer t;
                t.setData(gif);
                QImageReader r(&t, "GIF");
                return std::pair{r.imageCount(), r.size()};
            };
            qint64 boy = 0;
            const QByteArray bas = p.BannerResimVer(boy);
            QCOMPARE(boy, bas.size());
            QVERIFY(kareler(bas).first > 1);
            QCOMPARE(kareler(bas).second.height(), 100);
            QVERIFY(kareler(p.BannerResimVer2(boy)).first > 1);
            QImage alt;
            QVERIFY(alt.loadFromData(p.BannerResimVer3(boy), "BMP"));

            // Counter row: column 1 counts new items, column 2 campaign items, column 3 is 10; the
            // first two must match the lists the client would load.
            const SonucTablosu sayac = p.BalonGetir(kopyasi(m_bayi));
            QCOMPARE(sayac.tamsayi(0, 1), qint64(p.YenilerVer2(m_bayi.CARINO()).satirSayisi()));
            QCOMPARE(sayac.tamsayi(0, 2), qint64(p.KampanyaliVer2(m_bayi.CARINO(), 0).satirSayisi()));
            QCOMPARE(sayac.tamsayi(0, 3), qint64(10));
            // The kind 4 dealer's campaign counter is 0.
            QCOMPARE(TServerMethods1Client(*ac(m_bayi4)).BalonGetir(kopyasi(m_bayi4)).tamsayi(0, 2), qint64(0));
        });
    }

    void postaGidenKutusunda()
    {
        guvenli([&] {
            auto b = ac();
            TServerMethods1Client p(*b);
            // The subject carries Turkish letters and the body quotes and commas; both are
            // compared with the stored row character for character.
            QCOMPARE(p.MailGonserCariNormal("ID-POSTA", "Başlık ğüşiöç", "Firma", "A1", "A2", "İlçe", "Şehir", "T", "F",
                                            "VD", "VN", "Y", "K", "S", "M", "", "\"satır 1\",satır2"),
                     1);
            // Opens the server's data folder directly under a connection name of its own, after
            // the call has returned.
            QSqlDatabase db = m_vt.ac(m_sunucu->veriKlasoru(), QStringLiteral("test-posta"));
            QVERIFY(db.isOpen());
            {
                // The query lives in its own block so it is gone before close().
                QSqlQuery q(db);
                // The mail is filed under the workstation of the session, not the one the request named.
                QVERIFY(q.exec(QStringLiteral("SELECT baslik, konu, tur, bilgisayarid FROM giden_posta "
                                              "WHERE baslik = 'Başlık ğüşiöç'")));
                QVERIFY(q.next());
                QCOMPARE(q.value(3).toString(), QStringLiteral("TEST-BAYI"));
                QCOMPARE(q.value(0).toString(), QStringLiteral("Başlık ğüşiöç"));
                QCOMPARE(q.value(1).toString(), QStringLiteral("\"satır 1\",satır2"));
                QCOMPARE(q.value(2).toString(), QStringLiteral("mail"));
            }
            // Close, drop the last handle, then remove the named connection; Qt warns if
            // removeDatabase runs while a QSqlDatabase for that name is still alive.
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("test-posta"));
        });
    }

    void personelListeleri()
    {
        guvenli([&] {
            auto b = ac(m_personel);
            TServerMethods1Client p(*b);
            // An empty search lists all 12 accounts.
            const SonucTablosu hepsi = p.CariAra(kopyasi(m_personel), QString());
            QCOMPARE(hepsi.satirSayisi(), 12);
            // Lowercase input finds a name that starts with Ç.
            const SonucTablosu bir = p.CariAra(kopyasi(m_personel), QStringLiteral("çukurova"));
            QCOMPARE(bir.satirSayisi(), 1);
            QCOMPARE(bir.metin(0, u"CARIADI"), QStringLiteral("Çukurova Parça Dünyası"));
            QCOMPARE(p.CariAra(kopyasi(m_personel), QStringLiteral("izmir")).satirSayisi(), 1);
            TTusSonuclari* tus = p.TusSonuclariVer(kopyasi(m_personel));
            const int alindi = tus->Alindi();
            QVERIFY(alindi > 0 && tus->Onaylandi() > 0 && tus->Goruldu() > 0 && tus->ParcaliHazirlandi() > 0 &&
                    tus->Hazirlandi() > 0 && tus->SevkEdildi() > 0);
            // Cart list kind 2 lists all 12 accounts, kind 1 matches SepetSayisi, and kind 9 is
            // refused.
            QCOMPARE(p.CariSepetVer(kopyasi(m_personel), 2).satirSayisi(), 12);
            QCOMPARE(p.CariSepetVer(kopyasi(m_personel), 1).satirSayisi(), p.SepetSayisi(kopyasi(m_personel)));
            QVERIFY_THROWS_EXCEPTION(UzakHata, p.CariSepetVer(kopyasi(m_personel), 9));
            qint64 boy = 0;
            // Reports whose first two arguments are 6 or 7 come back as PDFs; 3 is refused.
            QVERIFY(p.RaporGetir(6, 6, m_personel.Sirano(), 0, ".", oleBugun(), oleBugun(), boy).startsWith("%PDF-"));
            QVERIFY(
                p.RaporGetir(7, 7, m_personel.Sirano(), 5, "x", oleBugun() - 100, oleBugun(), boy).startsWith("%PDF-"));
            QVERIFY_THROWS_EXCEPTION(UzakHata,
                                     p.RaporGetir(3, 3, m_personel.Sirano(), 0, ".", oleBugun(), oleBugun(), boy));
        });
    }

    void sonlandirma()
    {
        guvenli([&] {
            // QtTest runs slots in declaration order, so this one runs last and no slot after it
            // needs the server; the server's log must record the stop.
            QVERIFY(m_sunucu->durdur());
            QVERIFY(m_sunucu->gunluk().contains(QStringLiteral("durduruldu")));
        });
    }
};

QTEST_GUILESS_MAIN(TstSunucu)
#include "tst_sunucu.moc"
