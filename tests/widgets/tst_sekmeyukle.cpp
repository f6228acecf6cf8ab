/*
 * Tests SekmeYukle, which fetches a server result for a grid in the background and calls back with
 * whether it failed. While it runs, the busy indicator shows and the grid is disabled. SahteSunucu
 * answers requests in the tests, or a port that was just closed makes connecting fail.
 * DiyalogSenaryosu is scripted with the one expected error message, and bitti() must report the
 * script finished. setBaglantiBeklemesi hooks each wait of the connection guard, so every retry is
 * counted in m_bekleme.
 */
#include "diyalogsenaryosu.h"
#include "remote/baglanti.h"
#include "sahtesunucu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "widgets/mesgul.h"
#include "widgets/sekmeyukle.h"

#include <QApplication>
#include <QTcpServer>
#include <QTest>

#include <atomic>

using namespace zelvar;

namespace
{

// Holds an integer, a float and a currency column with two rows. Only the float column TUTAR
// should later get the money format.
const QByteArray kTablo =
    R"({"columns":[{"name":"IDNO","type":"integer"},{"name":"TUTAR","type":"float"},{"name":"KUR","type":"currency"}],)"
    R"("rows":[[1,1234.5,2.5],[2,10,1]]})";

const QString kKurulamiyor = QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");

} // namespace

class TstSekmeYukle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_bekleme = 0;
        // The int argument is ignored, and each wait adds one. The counter is atomic, so a call
        // from another thread is counted without a race.
        setBaglantiBeklemesi([this](int) { ++m_bekleme; });
    }

    void cleanup()
    {
        // Finishing the dialog script and clearing the wait hook after each test keeps one test's
        // expectations out of the next.
        m_pencereler.bitti();
        setBaglantiBeklemesi({});
    }

    void basariliYuklemeTabloyuIzgarayaVerir()
    {
        // Every request is answered with kTablo as its result.
        SahteSunucu s([](const QByteArray& istek, bool&) { return SahteSunucu::sonucCevabi(istek, kTablo); });
        Baglanti bagc;
        bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        bagc.Params()[QStringLiteral("Port")] = QString::number(s.port());
        QWidget pencere;
        auto* izgara = new Izgara(&pencere);
        izgara->setSutunlar(
            {{QStringLiteral("IDNO"), QStringLiteral("No")}, {QStringLiteral("TUTAR"), QStringLiteral("Tutar")}});
        auto* gosterge = new MesgulGostergesi(&pencere);
        bool sonraHata = true;
        SekmeYukle(bagc, {&pencere, izgara, gosterge, [](TServerMethods1Client& p) { return p.OncekiSiparisler(5); },
                          [&](bool hata) { sonraHata = hata; }});
        // These checks run straight after the call, before any events, so the load is still under
        // way: the indicator is visible and the grid disabled.
        QVERIFY(gosterge->isVisibleTo(&pencere));
        QVERIFY(!izgara->isEnabled());
        // Gives the background work up to 10000 ms to finish.
        QVERIFY(butunIslerBitsin(10000));
        QVERIFY(izgara->isEnabled());
        QVERIFY(!gosterge->isVisibleTo(&pencere));
        QVERIFY(!sonraHata);
        QCOMPARE(izgara->tablo().satirSayisi(), 2);
        // Only the plain floating-point column gets the money format.
        QCOMPARE(izgara->tablo().sutun(1).gosterimBicimi, QStringLiteral("#,###,##0.00"));
        QVERIFY(izgara->tablo().sutun(2).gosterimBicimi.isEmpty());
        QVERIFY(!bagc.Connected()); // the main connection is never used by a background load
    }

    void sunucuYoksaGridAcilirVeMesajBirKez()
    {
        QTcpServer bos;
        // Port 0 lets the system pick a free port. Closing it at once leaves a port that refuses
        // connections.
        QVERIFY(bos.listen(QHostAddress::LocalHost, 0));
        const quint16 port = bos.serverPort();
        bos.close();
        Baglanti bagc;
        bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        bagc.Params()[QStringLiteral("Port")] = QString::number(port);
        QWidget pencere;
        auto* izgara = new Izgara(&pencere);
        auto* gosterge = new MesgulGostergesi(&pencere);
        // sonraHata starts false, so the check proves the failure was reported.
        bool sonraHata = false;
        m_pencereler.mesaj(kKurulamiyor).baslik(QStringLiteral("Hata"));
        SekmeYukle(bagc, {&pencere, izgara, gosterge, [](TServerMethods1Client& p) { return p.TeslimVer(); },
                          [&](bool hata) { sonraHata = hata; }});
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(sonraHata);
        QVERIFY(izgara->isEnabled());
        QVERIFY(!gosterge->isVisibleTo(&pencere));
        // The guard's 11 waits all ran before it gave up with the single message.
        QCOMPARE(m_bekleme.load(), 11); // the silent guard tried 11 times
        QVERIFY(m_pencereler.bitti());
    }

    void sunucuHatasiDaBaglantiMesajiVerir()
    {
        // Every request gets a JSON error carrying the request's own id, so the call fails at the
        // server, not while connecting.
        SahteSunucu s([](const QByteArray& istek, bool&) {
            return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                        R"(,"error":{"class":"EServerError","message":"Veritabanı kilitli"}})");
        });
        Baglanti bagc;
        bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        bagc.Params()[QStringLiteral("Port")] = QString::number(s.port());
        QWidget pencere;
        auto* izgara = new Izgara(&pencere);
        m_pencereler.mesaj(kKurulamiyor).baslik(QStringLiteral("Hata"));
        // Both the busy indicator and the done callback are left empty here.
        SekmeYukle(bagc, {&pencere, izgara, nullptr, [](TServerMethods1Client& p) { return p.KargoVer(); }, {}});
        QVERIFY(butunIslerBitsin(10000));
        QVERIFY(m_pencereler.bitti());
        // A server error is not retried: no wait was counted, yet the same connection message
        // still appears once.
        QCOMPARE(m_bekleme.load(), 0);
    }

private:
    DiyalogSenaryosu m_pencereler;
    std::atomic<int> m_bekleme{0};
};

QTEST_MAIN(TstSekmeYukle)
#include "tst_sekmeyukle.moc"
