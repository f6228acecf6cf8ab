// Twenty clients order at the same time, several of them for the same account: every basket
// line ends up in exactly one order or stays in the basket, and every accepted order is
// stored once.

#include "yardim_istemci.h"

#include "proxim.h"
#include "tel.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "testveritabani.h"

#include <QHash>
#include <QTest>

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

using namespace zelvar;

// Runs many clients at once against one server and database, checking that concurrent basket
// additions and orders neither lose nor duplicate lines.
class TstYuk : public QObject
{
    Q_OBJECT

private slots:
    // Each account gets one session, shared by every thread for that account. Each thread runs
    // rounds of three basket additions followed by one order, and afterwards every added line is
    // traced through the new orders and the remaining baskets.
    void yirmiIstemciSiparisVerir()
    {
        // Twenty clients over five accounts put four clients on each account: 20 × 4 rounds × 3
        // lines = 240 lines in all.
        constexpr int kIstemci = 20;
        constexpr int kCari = 5;
        constexpr int kTur = 4;
        constexpr int kSatir = 3;

        TestVeritabani vt;
        QVERIFY2(vt.hazir(), qPrintable(vt.hata()));
        TestSunucusu sunucu(300, {}, vt.sunucuArgumanlari());
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        const quint16 port = sunucu.rpcPort();
        QHash<int, TSonucBilgisi> oturumlar;
        QHash<int, QString> anahtarlar;
        QHash<int, int> ilkSiparis;
        for (int c = 1; c <= kCari; ++c) {
            const QString id = QStringLiteral("YUK-%1").arg(c);
            QVERIFY2(sunucu.kaydet(id, QStringLiteral("YUK%1").arg(c), QStringLiteral("P"), 0, c),
                     qPrintable(sunucu.hata()));
            auto b = baglanti(port);
            const TSonucBilgisi k = testGirisi(*b, id, QStringLiteral("YUK%1").arg(c), QStringLiteral("P"));
            QVERIFY(!b->oturum().isEmpty());
            anahtarlar.insert(c, b->oturum());
            TServerMethods1Client p(*b);
            // Starts from an empty basket so that no earlier line is counted as one of the 240 in
            // the final check.
            p.SepetHepsiniSil(kopyasi(k));
            // Row 0's IDNO marks where this run begins; afterwards only orders with a greater IDNO
            // count as new.
            ilkSiparis[c] = int(p.OncekiSiparisler(c).tamsayi(0, u"IDNO"));
            oturumlar.insert(c, k);
        }

        // Holds every thread until all twenty are ready, so their calls overlap as much as
        // possible.
        std::barrier baslangic(kIstemci);
        std::atomic<int> kabul{0};
        std::atomic<int> eklenen{0};
        std::mutex kilit;
        QStringList hatalar;
        std::vector<std::thread> isler;
        for (int i = 0; i < kIstemci; ++i) {
            isler.emplace_back([&, i] {
                // Clients sharing an account have the same index mod 5; for example, clients 2, 7,
                // 12 and 17 all use account 3.
                const int carino = 1 + i % kCari;
                const TSonucBilgisi oturum = oturumlar.value(carino);
                const QString anahtar = anahtarlar.value(carino);
                baslangic.arrive_and_wait();
                try {
                    for (int tur = 0; tur < kTur; ++tur) {
                        // Each call on a new connection, as the client makes them.
                        for (int s = 0; s < kSatir; ++s) {
                            auto b = baglanti(port);
                            b->setOturum(anahtar);
                            TServerMethods1Client p(*b);
                            // The quantity marks the line: client, round and line.
                            const double miktar = 1 + i * 100 + tur * 10 + s;
                            // Only an answer of 1 counts as an added line; the final count
                            // requires all 240 additions to succeed.
                            if (p.SepetEkle2(kopyasi(oturum), carino, 1 + (i * 7 + s) % 300, QString(), QString(),
                                             miktar, 20, 0, 0, oturum.Sirano(), 0, 0, 0, 0) == 1)
                                ++eklenen;
                        }
                        auto b = baglanti(port);
                        b->setOturum(anahtar);
                        TServerMethods1Client p(*b);
                        // A false answer is not an error here; only orders the server accepts are
                        // counted in kabul.
                        if (p.SiparisKaydet(kopyasi(oturum), carino, 2, 1, QStringLiteral("yük %1/%2").arg(i).arg(tur),
                                            oturum.Sirano(), 11))
                            ++kabul;
                    }
                } catch (const UzakHata& h) {
                    // Threads share one error list, so appending to it is guarded by the mutex. An
                    // error ends that client's remaining rounds.
                    std::lock_guard k(kilit);
                    hatalar << QStringLiteral("istemci %1: %2 %3").arg(i).arg(h.sinif(), h.mesaj());
                }
            });
        }
        for (auto& t : isler)
            t.join();
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
        QCOMPARE(eklenen.load(), kIstemci * kTur * kSatir);

        // Every added quantity once: in a new order or still in the basket.
        QHash<int, int> goruldu;
        int yeniSiparis = 0;
        for (int c = 1; c <= kCari; ++c) {
            auto b = baglanti(port);
            b->setOturum(anahtarlar.value(c));
            TServerMethods1Client p(*b);
            const SonucTablosu siparisler = p.OncekiSiparisler(c);
            for (int r = 0; r < siparisler.satirSayisi(); ++r) {
                const int idno = int(siparisler.tamsayi(r, u"IDNO"));
                // Skips orders that existed before the run.
                if (idno <= ilkSiparis[c])
                    continue;
                ++yeniSiparis;
                const SonucTablosu satirlar = p.SiparisAyrintisi2(c, idno);
                QVERIFY2(satirlar.satirSayisi() > 0, "boş sipariş");
                for (int k = 0; k < satirlar.satirSayisi(); ++k)
                    ++goruldu[int(satirlar.ondalik(k, u"MIKTAR"))];
            }
            const SonucTablosu sepet = p.SepetVer2(c);
            for (int k = 0; k < sepet.satirSayisi(); ++k)
                ++goruldu[int(sepet.ondalik(k, u"MIKTAR"))];
        }
        // Each accepted order must appear exactly once among the new orders.
        QCOMPARE(yeniSiparis, kabul.load());
        QVERIFY(kabul.load() > 0);
        // Exactly 240 distinct quantities, each seen once, means no line was lost or placed twice.
        QCOMPARE(goruldu.size(), kIstemci * kTur * kSatir);
        for (auto it = goruldu.cbegin(); it != goruldu.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("miktar %1: %2 kez").arg(it.key()).arg(it.value())));
        QVERIFY(sunucu.durdur());
    }
};

QTEST_GUILESS_MAIN(TstYuk)
#include "tst_yuk.moc"
