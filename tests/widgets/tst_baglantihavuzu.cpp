// Kept connections: an idle connection the server closed is replaced without a word for a call
// that only reads, a call that changes data is never sent twice, a resumed TLS session is held
// to the pin like a new one, and a server that was stopped and started again serves the next
// action after one connection message at most, with nothing sent twice.

#include "widgets/baglantikontrol.h"

#include "diyalogsenaryosu.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "remote/tel.h"
#include "sahtesunucu.h"
#include "testgirisi.h"
#include "testsunucusu.h"

#include <QTest>

#include <memory>

using namespace zelvar;

namespace
{

std::unique_ptr<Baglanti> baglanti(quint16 port)
{
    auto b = std::make_unique<Baglanti>();
    b->Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    b->Params()[QStringLiteral("Port")] = QString::number(port);
    b->setBaglanmaSuresiMs(2000);
    b->setCagriSuresiMs(5000);
    return b;
}

QString metotAdi(const QByteArray& istek)
{
    const int i = istek.indexOf("TServerMethods1.");
    return i < 0 ? QString() : QString::fromLatin1(istek.mid(i + 16, istek.indexOf('"', i) - i - 16));
}

// How the server loses the kept connection: it closes it after the first answer (the client
// finds it closed when it takes it), or it closes it as the next request arrives, unanswered.
enum class Kayip { BostaKapandi, IstekteKapandi };

SahteSunucu::Cevaplayici kaybeden(Kayip kayip)
{
    auto sayac = std::make_shared<int>(0);
    return [kayip, sayac](const QByteArray& istek, bool& kapat) -> QByteArray {
        const int n = ++*sayac;
        if (n == 1 && kayip == Kayip::BostaKapandi)
            kapat = true;
        if (n == 2 && kayip == Kayip::IstekteKapandi) {
            kapat = true;
            return {};
        }
        return metotAdi(istek) == QLatin1String("KayanYaziGetir") ? SahteSunucu::sonucCevabi(istek, "\"duyuru\"")
                                                                  : SahteSunucu::sonucCevabi(istek, "1");
    };
}

} // namespace

class TstBaglantiHavuzu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSunucusu> m_tlsSunucusu;

private slots:
    void cleanupTestCase() { m_tlsSunucusu.reset(); }

    void init()
    {
        Baglanti::havuzuBosalt();
        setBaglantiBeklemesi([](int) {});
    }
    void cleanup()
    {
        setBaglantiBeklemesi(nullptr);
        Baglanti::havuzuBosalt();
    }

    void kapananBostaBaglantiOkumadaYenilenir_data()
    {
        QTest::addColumn<Kayip>("kayip");
        QTest::newRow("boşta kapandı") << Kayip::BostaKapandi;
        QTest::newRow("istek giderken kapandı") << Kayip::IstekteKapandi;
    }
    void kapananBostaBaglantiOkumadaYenilenir()
    {
        QFETCH(Kayip, kayip);
        SahteSunucu sunucu(kaybeden(kayip));
        auto b = baglanti(sunucu.port());
        b->Open();
        QCOMPARE(TServerMethods1Client(*b).KayanYaziGetir(), QStringLiteral("duyuru"));
        b->Close();
        QCOMPARE(Baglanti::havuzdakiSayisi(), 1);

        const qint64 acilan = Baglanti::sayaclar().acilan;
        b->Open();
        QCOMPARE(TServerMethods1Client(*b).KayanYaziGetir(), QStringLiteral("duyuru"));
        QCOMPARE(Baglanti::sayaclar().acilan, acilan + 1); // one new connection, no more
        b->Close();
        QTRY_COMPARE(sunucu.istekler().size(), kayip == Kayip::IstekteKapandi ? 3 : 2);
    }

    // The same loss on a call that changes the basket: the error reaches the caller, and the
    // server saw the request once. A later call works on a new connection.
    void kayipCevapliYazmaTekrarGonderilmez()
    {
        SahteSunucu sunucu(kaybeden(Kayip::IstekteKapandi));
        auto b = baglanti(sunucu.port());
        b->Open();
        QCOMPARE(TServerMethods1Client(*b).KayanYaziGetir(), QStringLiteral("duyuru"));
        b->Close();

        b->Open();
        QVERIFY(b->havuzdan());
        try {
            TServerMethods1Client(*b).SepetHepsiniSil(std::make_unique<TSonucBilgisi>());
            QFAIL("the lost answer was not reported");
        } catch (const UzakHata& h) {
            QCOMPARE(h.sinif(), tel::kBaglantiHatasi);
        }
        QVERIFY(!b->Connected());
        QTest::qWait(100);
        QCOMPARE(sunucu.istekler().size(), 2);
        QCOMPARE(metotAdi(sunucu.istekler().last()), QStringLiteral("SepetHepsiniSil"));

        QVERIFY(BaglantiKontrol(*b, 1));
        QCOMPARE(TServerMethods1Client(*b).SepetHepsiniSil(std::make_unique<TSonucBilgisi>()), 1);
        b->Close();
        QCOMPARE(sunucu.istekler().size(), 3);
    }

    // A connection that resumes the TLS session of an earlier one still shows the server's
    // certificate: the right pin passes, a wrong one is refused before any request leaves.
    void devamEdenOturumdaPinDenetlenir_data()
    {
        QTest::addColumn<bool>("dogruPin");
        QTest::newRow("doğru pin") << true;
        QTest::newRow("yanlış pin") << false;
    }
    void devamEdenOturumdaPinDenetlenir()
    {
        QFETCH(bool, dogruPin);
        if (!m_tlsSunucusu)
            m_tlsSunucusu = std::make_unique<TestSunucusu>(50, QMap<QString, QString>{}, QStringList{}, true);
        TestSunucusu* sunucu = m_tlsSunucusu.get();
        QVERIFY2(sunucu->hazir(), qPrintable(sunucu->hata()));
        Baglanti ilk;
        testBaglantisiKur(ilk, sunucu->rpcPort(), sunucu->pin());
        ilk.Open();
        TServerMethods1Client(ilk).BuyukGetir(QStringLiteral("WD-1")); // asked before any session
        ilk.Close();                                                   // idle in the pool, its session remembered

        QString yanlis = sunucu->pin();
        yanlis[0] = yanlis[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        Baglanti ikinci;
        testBaglantisiKur(ikinci, sunucu->rpcPort(), dogruPin ? sunucu->pin() : yanlis);
        // A new connection, not the idle one, which offers the remembered session.
        const Baglanti::Sayaclar once = Baglanti::sayaclar();
        if (dogruPin) {
            Baglanti ucuncu;
            testBaglantisiKur(ucuncu, sunucu->rpcPort(), sunucu->pin());
            ucuncu.Open(); // takes the idle one
            QVERIFY(ucuncu.havuzdan());
            ikinci.Open(); // dials, resuming
            QVERIFY(!ikinci.havuzdan());
            TServerMethods1Client(ikinci).BuyukGetir(QStringLiteral("WD-1"));
            QVERIFY(ikinci.Connected());
            ucuncu.Close();
        } else {
            try {
                ikinci.Open();
                QFAIL("a wrong pin was accepted");
            } catch (const UzakHata& h) {
                QCOMPARE(h.sinif(), tel::kGuvenlikHatasi);
            }
            QVERIFY(!ikinci.Connected());
            QCOMPARE(Baglanti::sayaclar().istek, once.istek);
        }
        QCOMPARE(Baglanti::sayaclar().devamEden, once.devamEden + 1);
        QCOMPARE(Baglanti::sayaclar().acilan, once.acilan + 1);
        ikinci.Close();
    }

    // The server stops in the middle of a session and starts again on the same port, at once
    // or only after the client has given up once: the next action works after one connection
    // message at most, and the server sees each request once.
    void sunucuYenidenBaslayincaSonrakiIsCalisir_data()
    {
        QTest::addColumn<bool>("hemen");
        QTest::newRow("hemen başladı") << true;
        QTest::newRow("sonra başladı") << false;
    }
    void sunucuYenidenBaslayincaSonrakiIsCalisir()
    {
        QFETCH(bool, hemen);
        const auto cevap = [](const QByteArray& istek, bool&) { return SahteSunucu::sonucCevabi(istek, "1"); };
        auto sunucu = std::make_unique<SahteSunucu>(cevap);
        const quint16 port = sunucu->port();
        auto b = baglanti(port);
        QVERIFY(BaglantiKontrol(*b, 1));
        QCOMPARE(TServerMethods1Client(*b).SepetSayisi(std::make_unique<TSonucBilgisi>()), 1);
        b->Close();
        QCOMPARE(Baglanti::havuzdakiSayisi(), 1);

        sunucu.reset(); // stopped: the kept connection is closed under the client
        DiyalogSenaryosu pencereler;
        if (!hemen) {
            pencereler.mesaj(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
            QVERIFY(!BaglantiKontrol(*b, 1));
            QVERIFY(pencereler.bitti());
        }
        sunucu = std::make_unique<SahteSunucu>(cevap, port);
        QCOMPARE(sunucu->port(), port);
        QVERIFY(BaglantiKontrol(*b, 1));
        QCOMPARE(TServerMethods1Client(*b).SepetEkle2(std::make_unique<TSonucBilgisi>(), 2, 3, QStringLiteral("B"),
                                                      QStringLiteral("A"), 1, 20, 10, 0, 1, 0, 0, 0, 0),
                 1);
        b->Close();
        QVERIFY(pencereler.bitti());
        QCOMPARE(sunucu->istekler().size(), 1);
        QCOMPARE(metotAdi(sunucu->istekler().front()), QStringLiteral("SepetEkle2"));
    }
};

QTEST_MAIN(TstBaglantiHavuzu)
#include "tst_baglantihavuzu.moc"
