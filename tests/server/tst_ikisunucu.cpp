// Two server processes on one PostgreSQL database, as a firm runs them behind one address:
// dealers and staff add basket lines and send orders through both at once, several for the
// same account. Afterwards every added line is exactly once in an order or in the basket, and
// every order's totals are the sums of its lines. Runs only when ZELVAR_TEST_PG is given.

#include "yardim_istemci.h"

#include "proxim.h"
#include "tel.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "testveritabani.h"

#include <QHash>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <barrier>
#include <cmath>
#include <mutex>
#include <thread>

using namespace zelvar;

namespace
{

double yuvarla2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

bool ayni(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

} // namespace

class TstIkiSunucu : public QObject
{
    Q_OBJECT

private slots:
    void ayniVeritabanindaYarisanSiparisler()
    {
        if (!TestVeritabani::pgIstendi())
            QSKIP("iki sunucu bir veritabanını yalnızca PostgreSQL üzerinde paylaşır (ZELVAR_TEST_PG verilmedi)");

        constexpr int kIstemci = 16;
        constexpr int kCari = 3;
        constexpr int kTur = 5;
        constexpr int kSatir = 3;

        TestVeritabani vt;
        QVERIFY2(vt.hazir(), qPrintable(vt.hata()));
        // The first creates the tables and the demo data; the second finds them there.
        TestSunucusu birinci(300, {}, vt.sunucuArgumanlari());
        QVERIFY2(birinci.hazir(), qPrintable(birinci.hata()));
        TestSunucusu ikinci(300, {}, vt.sunucuArgumanlari());
        QVERIFY2(ikinci.hazir(), qPrintable(ikinci.hata()));
        const quint16 portlar[2] = {birinci.rpcPort(), ikinci.rpcPort()};

        // A dealer per account, registered through one server, and a staff member through
        // the other; the staff member acts for every account.
        // Each signs in on the server it was not registered through: a session opened on one
        // server holds on the other.
        QHash<int, TSonucBilgisi> bayiler;
        QHash<int, QString> anahtarlar; // session tokens by account
        QHash<int, int> ilkSiparis;
        for (int c = 1; c <= kCari; ++c) {
            const QString id = QStringLiteral("IKI-BAYI-%1").arg(c);
            QVERIFY2(birinci.kaydet(id, QStringLiteral("IKIBAYI%1").arg(c), QStringLiteral("P"), 0, c),
                     qPrintable(birinci.hata()));
            auto b = baglanti(portlar[1]);
            const TSonucBilgisi k = testGirisi(*b, id, QStringLiteral("IKIBAYI%1").arg(c), QStringLiteral("P"));
            QVERIFY(k.Varmi());
            anahtarlar.insert(c, b->oturum());
            TServerMethods1Client p(*b);
            p.SepetHepsiniSil(kopyasi(k));
            const SonucTablosu siparisler = p.OncekiSiparisler(c);
            ilkSiparis[c] = siparisler.bosMu() ? 0 : int(siparisler.tamsayi(0, u"IDNO"));
            bayiler.insert(c, k);
        }
        QVERIFY2(
            ikinci.kaydet(QStringLiteral("IKI-PERSONEL"), QStringLiteral("IKIPERSONEL"), QStringLiteral("P"), 1, 1),
            qPrintable(ikinci.hata()));
        TSonucBilgisi personel;
        QString personelAnahtari;
        {
            auto b = baglanti(portlar[0]);
            personel =
                testGirisi(*b, QStringLiteral("IKI-PERSONEL"), QStringLiteral("IKIPERSONEL"), QStringLiteral("P"));
            QVERIFY(personel.Varmi());
            personelAnahtari = b->oturum();
        }

        std::barrier baslangic(kIstemci);
        std::atomic<int> kabul{0};
        std::atomic<int> eklenen{0};
        std::mutex kilit;
        QStringList hatalar;
        std::vector<std::thread> isler;
        for (int i = 0; i < kIstemci; ++i) {
            isler.emplace_back([&, i] {
                const int carino = 1 + i % kCari;
                const quint16 port = portlar[i % 2];
                const bool personelMi = (i / 2) % 2 == 1;
                const TSonucBilgisi oturum = personelMi ? personel : bayiler.value(carino);
                const QString anahtar = personelMi ? personelAnahtari : anahtarlar.value(carino);
                baslangic.arrive_and_wait();
                try {
                    for (int tur = 0; tur < kTur; ++tur) {
                        for (int s = 0; s < kSatir; ++s) {
                            // Each call on a new connection, as the client makes them.
                            auto b = baglanti(port);
                            b->setOturum(anahtar);
                            TServerMethods1Client p(*b);
                            // The quantity marks the line: client, round and line.
                            const double miktar = 1 + i * 100 + tur * 10 + s;
                            // Staff set their own price and rates; dealers get the catalogue's.
                            if (p.SepetEkle2(kopyasi(oturum), carino, 1 + (i * 7 + s) % 300, QString(), QString(),
                                             miktar, 20, 12.34 + s, 10, oturum.Sirano(), 0, 5, 0, 0) == 1)
                                ++eklenen;
                        }
                        auto b = baglanti(port);
                        b->setOturum(anahtar);
                        TServerMethods1Client p(*b);
                        if (p.SiparisKaydet(kopyasi(oturum), carino, 2, 1, QStringLiteral("iki %1/%2").arg(i).arg(tur),
                                            oturum.Sirano(), 11))
                            ++kabul;
                    }
                } catch (const UzakHata& h) {
                    std::lock_guard k(kilit);
                    hatalar << QStringLiteral("istemci %1: %2 %3").arg(i).arg(h.sinif(), h.mesaj());
                }
            });
        }
        for (auto& t : isler)
            t.join();
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
        QCOMPARE(eklenen.load(), kIstemci * kTur * kSatir);

        // Every added quantity once: in a new order or still in the basket. Each order's totals
        // are the sums of its lines, and each line's amount is its quantity times its price.
        QHash<int, int> goruldu;
        int yeniSiparis = 0;
        auto b = baglanti(portlar[0]);
        b->setOturum(personelAnahtari);
        TServerMethods1Client p(*b);
        for (int c = 1; c <= kCari; ++c) {
            const SonucTablosu siparisler = p.OncekiSiparisler(c);
            for (int r = 0; r < siparisler.satirSayisi(); ++r) {
                const int idno = int(siparisler.tamsayi(r, u"IDNO"));
                if (idno <= ilkSiparis[c])
                    continue;
                ++yeniSiparis;
                const SonucTablosu satirlar = p.SiparisAyrintisi2(c, idno);
                QVERIFY2(satirlar.satirSayisi() > 0, qPrintable(QStringLiteral("boş sipariş %1").arg(idno)));
                double tutar = 0, net = 0, vergi = 0;
                for (int k = 0; k < satirlar.satirSayisi(); ++k) {
                    ++goruldu[int(satirlar.ondalik(k, u"MIKTAR"))];
                    const double satirTutari = satirlar.ondalik(k, u"TUTAR");
                    QVERIFY(ayni(satirTutari,
                                 yuvarla2(satirlar.ondalik(k, u"MIKTAR") * satirlar.ondalik(k, u"BIRIMFIYAT"))));
                    tutar += satirTutari;
                    net += satirlar.ondalik(k, u"NETTUTAR");
                    vergi += satirlar.ondalik(k, u"VERGITUTARI");
                }
                const QByteArray neden = QStringLiteral("sipariş %1").arg(idno).toUtf8();
                QVERIFY2(ayni(siparisler.ondalik(r, u"TUTAR"), tutar), neden.constData());
                QVERIFY2(ayni(siparisler.ondalik(r, u"NETTUTAR"), net), neden.constData());
                QVERIFY2(ayni(siparisler.ondalik(r, u"VERGI"), vergi), neden.constData());
            }
            const SonucTablosu sepet = p.SepetVer2(c);
            for (int k = 0; k < sepet.satirSayisi(); ++k)
                ++goruldu[int(sepet.ondalik(k, u"MIKTAR"))];
        }
        QCOMPARE(yeniSiparis, kabul.load());
        QVERIFY(kabul.load() > 0);
        QCOMPARE(goruldu.size(), kIstemci * kTur * kSatir);
        for (auto it = goruldu.cbegin(); it != goruldu.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("miktar %1: %2 kez").arg(it.key()).arg(it.value())));

        // The same in the tables: no basket line ordered twice, none both ordered and kept (the
        // demo data's order lines come from no basket line: 0).
        {
            QSqlDatabase db = vt.ac(birinci.veriKlasoru(), QStringLiteral("iki-denetim"));
            QVERIFY(db.isOpen());
            QSqlQuery q(db);
            QVERIFY(q.exec(
                QStringLiteral("SELECT COUNT(*) FROM (SELECT sepetsirano FROM siparis_satir WHERE sepetsirano > 0 "
                               "GROUP BY sepetsirano HAVING COUNT(*) > 1) iki")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QVERIFY(q.exec(
                QStringLiteral("SELECT COUNT(*) FROM siparis_satir l JOIN sepet s ON s.sirano = l.sepetsirano")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("iki-denetim"));

        QVERIFY(birinci.durdur());
        QVERIFY(ikinci.durdur());
    }
};

QTEST_GUILESS_MAIN(TstIkiSunucu)
#include "tst_ikisunucu.moc"
