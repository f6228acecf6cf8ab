// The transport's defences, in process: TLS with a pinned certificate, the request frame limit
// and the memory it protects, idle sockets, clients that send without reading, internal
// errors kept from the caller; and the real server over TLS.

#include "yardim_istemci.h"

#include "guvenlik/tlskimligi.h"
#include "proxim.h"
#include "remote/sertifikapini.h"
#include "rpc/rpcsunucusu.h"
#include "testsunucusu.h"
#include "testveritabani.h"

#include <QDir>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>
#include <unistd.h>

using namespace zelvar;

namespace
{

constexpr ParametreTanimi kBoyGirdi[] = {{"ms", DegerTuru::Integer, {}}};
constexpr MetotTanimi kBuyuk{"Buyuk", kBoyGirdi, DegerTuru::String};
constexpr MetotTanimi kPatla{"Patla", {}, DegerTuru::Integer};

std::atomic<int> g_cagrilar{0};

std::shared_ptr<rpc::Dagitici> dagitici()
{
    auto d = std::make_shared<rpc::Dagitici>();
    d->kaydet("KayanYaziGetir", [](rpc::IstekBaglami& b) {
        ++g_cagrilar;
        b.metinDon(u"kayan yazı");
    });
    d->kaydet(kBuyuk, [](rpc::IstekBaglami& b) { b.metinDon(QString(b.tamsayi(0), QLatin1Char('a'))); });
    d->kaydet(kPatla, [](rpc::IstekBaglami&) {
        throw std::runtime_error("SELECT * FROM kullanici WHERE sifre = 'gizli' başarısız");
    });
    return d;
}

QByteArray istek(const char* metot, const QByteArray& params, qint64 id = 7)
{
    return QByteArray("{\"id\":") + QByteArray::number(id) + ",\"method\":\"TServerMethods1." + metot +
           "\",\"params\":" + params + "}";
}

qint64 bellekKiB(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:"))
            return satir.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

qint64 bellekMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> alanlar = f.readAll().split(' ');
    return alanlar.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

const guvenlik::TlsKimligi& kimlik()
{
    static guvenlik::TlsKimligi k = [] {
        QTemporaryDir d;
        guvenlik::TlsKimligi sonuc;
        QString hata;
        if (!guvenlik::tlsKimligiHazirla(d.path(), {}, {}, sonuc, hata))
            qFatal("kimlik yok: %s", qPrintable(hata));
        return sonuc;
    }();
    return k;
}

std::unique_ptr<Baglanti> tlsBaglanti(quint16 port, const QString& pin, bool tls = true)
{
    auto b = std::make_unique<Baglanti>();
    b->Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    b->Params()[QStringLiteral("Port")] = QString::number(port);
    b->Params()[QStringLiteral("Tls")] = tls ? QStringLiteral("1") : QStringLiteral("0");
    b->Params()[QStringLiteral("Pin")] = pin;
    b->setBaglanmaSuresiMs(5000);
    b->setCagriSuresiMs(5000);
    return b;
}

// A TLS endpoint on its own thread that only records what it receives after the handshake.
class Kaydedici
{
public:
    Kaydedici()
    {
        m_nesne = new QObject;
        m_nesne->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_nesne,
            [this] {
                m_dinleyici = new Dinleyici(*this, m_nesne);
                m_dinleyici->listen(QHostAddress::LocalHost, 0);
                m_port = m_dinleyici->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~Kaydedici()
    {
        QMetaObject::invokeMethod(
            m_nesne, [this] { delete m_nesne; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    Kaydedici(const Kaydedici&) = delete;
    Kaydedici& operator=(const Kaydedici&) = delete;

    quint16 port() const { return m_port; }
    QByteArray alinan()
    {
        QMutexLocker k(&m_kilit);
        return m_alinan;
    }

private:
    class Dinleyici : public QTcpServer
    {
    public:
        Dinleyici(Kaydedici& k, QObject* ebeveyn) : QTcpServer(ebeveyn), m_k(k) {}

    protected:
        void incomingConnection(qintptr t) override
        {
            auto* s = new QSslSocket(this);
            s->setSslConfiguration(kimlik().sunucuYapilandirmasi());
            s->setSocketDescriptor(t);
            QObject::connect(s, &QSslSocket::readyRead, s, [this, s] {
                QMutexLocker kilit(&m_k.m_kilit);
                m_k.m_alinan += s->readAll();
            });
            s->startServerEncryption();
        }

    private:
        Kaydedici& m_k;
    };

    QThread m_thread;
    QObject* m_nesne = nullptr;
    Dinleyici* m_dinleyici = nullptr;
    quint16 m_port = 0;
    QMutex m_kilit;
    QByteArray m_alinan;
};

} // namespace

class TstGuvenlik : public QObject
{
    Q_OBJECT

    std::unique_ptr<rpc::RpcSunucusu> sunucu(rpc::SunucuAyarlari a = {})
    {
        a.port = 0;
        a.isciSayisi = 3;
        auto s = std::make_unique<rpc::RpcSunucusu>(a, dagitici());
        QString hata;
        if (!s->baslat(&hata))
            qFatal("sunucu başlamadı: %s", qPrintable(hata));
        return s;
    }

    static QString dogruPin() { return guvenlik::parmakIzi(kimlik().sertifika); }

private slots:
    void initTestCase() { QVERIFY(kimlik().gecerli()); }

    // Only the pinned certificate is spoken to; every refusal is in Turkish and leaves before
    // a single request byte does.
    void pinliBaglanti_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("hata"); // empty: the call succeeds
        QString yanlis = dogruPin();
        yanlis[0] = yanlis[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QTest::newRow("doğru pin, iki noktalı") << dogruPin() << true << QString();
        QTest::newRow("doğru pin, küçük harf bitişik")
            << dogruPin().remove(QLatin1Char(':')).toLower() << true << QString();
        QTest::newRow("yanlış pin") << yanlis << true << QStringLiteral("beklenen sertifika değil");
        QTest::newRow("eksik pin") << dogruPin().left(20) << true << QStringLiteral("parmak izi geçersiz");
        // Without a pin the self-made certificate is not trusted by the system.
        QTest::newRow("pinsiz TLS") << QString() << true << QStringLiteral("güvenli bağlantı kurulamadı");
    }

    void pinliBaglanti()
    {
        QFETCH(QString, pin);
        QFETCH(bool, tls);
        QFETCH(QString, hata);
        auto b = tlsBaglanti(m_kaydedici->port(), pin, tls);
        const QByteArray once = m_kaydedici->alinan();
        try {
            b->Open();
            QVERIFY2(hata.isEmpty(), "bağlantı reddedilmeliydi");
            b->setCagriSuresiMs(300);
            try {
                b->istekGonder("{\"gizli\":1}"); // the recorder never answers
            } catch (const UzakHata&) {
            }
            QTRY_VERIFY(m_kaydedici->alinan().size() > once.size());
            QVERIFY(m_kaydedici->alinan().contains("{\"gizli\":1}"));
        } catch (const UzakHata& h) {
            QVERIFY2(!hata.isEmpty(), qPrintable(h.mesaj()));
            QVERIFY2(h.mesaj().contains(hata), qPrintable(h.mesaj()));
            QCOMPARE(h.sinif(), QStringLiteral("ESecurityError"));
            QVERIFY(!b->Connected());
            QTest::qWait(100);
            QCOMPARE(m_kaydedici->alinan(), once);
        }
    }

    // The real dispatcher over TLS: a call goes through; a plain client gets nothing.
    void tlsSunucusu()
    {
        rpc::SunucuAyarlari a;
        a.tls = kimlik().sunucuYapilandirmasi();
        auto s = sunucu(a);
        const int once = g_cagrilar.load();
        auto b = tlsBaglanti(s->port(), dogruPin());
        b->Open();
        TServerMethods1Client p(*b);
        QCOMPARE(p.KayanYaziGetir(), QStringLiteral("kayan yazı"));
        QCOMPARE(g_cagrilar.load(), once + 1);

        auto duz = tlsBaglanti(s->port(), QString(), false);
        duz->setCagriSuresiMs(2000);
        duz->Open();
        QVERIFY_THROWS_EXCEPTION(UzakHata, TServerMethods1Client(*duz).KayanYaziGetir());
        QCOMPARE(g_cagrilar.load(), once + 1);
    }

    // Request frames have their own small limit: an 8 MiB frame is refused from its length
    // alone, answers still may be large, and four such frames at once leave the server's
    // memory where it was. The real server, so its memory is its own.
    void buyukIstekCercevesi()
    {
        TestVeritabani vt; // outlives the server
        QVERIFY2(vt.hazir(), qPrintable(vt.hata()));
        TestSunucusu sunucu(100, {}, vt.sunucuArgumanlari());
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        const quint16 port = sunucu.rpcPort();
        {
            HamBaglanti isinma(port); // the workers and their database connections in use once
            isinma.gonder(cerceve(istek("BuyukGetir", "[\"X\"]")));
            QVERIFY(!isinma.cerceveOku().isEmpty());
        }
        const qint64 once = bellekKiB(sunucu.pid());
        std::vector<std::thread> isler;
        std::atomic<int> reddedilen{0};
        for (int i = 0; i < 4; ++i)
            isler.emplace_back([&] {
                HamBaglanti h(port);
                const QByteArray govde = istek("BuyukGetir", "[\"" + QByteArray(8 * 1024 * 1024 - 64, 'x') + "\"]");
                h.gonder(cerceve(govde));
                // The error answer may be lost to the reset of a socket closed while the
                // client still sends; either way nothing is answered and the connection ends.
                const QJsonObject c = jsonNesne(h.cerceveOku(3000));
                const bool hataCevabi = c.value(QStringLiteral("error")).toObject().value(QStringLiteral("class")) ==
                                        QStringLiteral("EProtocolError");
                if ((c.isEmpty() || hataCevabi) && !c.contains(QStringLiteral("result")) && h.kapaniyor(3000))
                    ++reddedilen;
            });
        for (auto& t : isler)
            t.join();
        QCOMPARE(reddedilen.load(), 4);
        const qint64 sonra = bellekKiB(sunucu.pid());
        QVERIFY2(sonra - once < 100 * 1024, qPrintable(QStringLiteral("%1 -> %2 KiB").arg(once).arg(sonra)));

        // In process: the limit is the request limit, not the answer limit, and an answer far
        // above it still goes out.
        auto s = this->sunucu();
        QCOMPARE(s->ayarlar().istekSiniri, 1024u * 1024u);
        auto b = baglanti(s->port());
        const QByteArray cevap = b->istekGonder(istek("Buyuk", "[3000000]"));
        QVERIFY(cevap.size() > 3000000);
    }

    // Sockets that never send a frame fill their own address's share and are closed after
    // the first-frame time; a client from elsewhere is served meanwhile.
    void bostaSoketler()
    {
        rpc::SunucuAyarlari a;
        a.adresBasinaBaglanti = 50;
        a.ilkCerceveSuresiMs = 4000;
        auto s = sunucu(a);
        std::vector<std::unique_ptr<HamBaglanti>> bostakiler;
        for (int i = 0; i < 300; ++i)
            bostakiler.push_back(std::make_unique<HamBaglanti>(s->port()));
        QTest::qWait(100);
        QVERIFY(s->acikBaglantiSayisi() <= 50);

        HamBaglanti gercek(s->port(), QHostAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(gercek.bagli());
        gercek.gonder(cerceve(istek("KayanYaziGetir", "[]")));
        QVERIFY(jsonNesne(gercek.cerceveOku()).contains(QStringLiteral("result")));

        QTRY_COMPARE_WITH_TIMEOUT(s->acikBaglantiSayisi(), 1, 15000);
        auto b = baglanti(s->port());
        QCOMPARE(TServerMethods1Client(*b).KayanYaziGetir(), QStringLiteral("kayan yazı"));
    }

    // Connections without a session from a few addresses cannot take every slot: each address
    // holds at most its share of them, and a client from elsewhere still gets in.
    void oturumsuzSlotlarAzAdrestenDolmaz()
    {
        rpc::SunucuAyarlari a;
        a.enFazlaBaglanti = 40;
        a.adresBasinaOturumsuz = 8;
        auto s = sunucu(a);
        std::vector<std::unique_ptr<HamBaglanti>> tutulan;
        for (int adres = 2; adres <= 5; ++adres)
            for (int i = 0; i < 20; ++i)
                tutulan.push_back(
                    std::make_unique<HamBaglanti>(s->port(), QHostAddress(QStringLiteral("127.0.0.%1").arg(adres))));
        QTest::qWait(200);
        QVERIFY2(s->acikBaglantiSayisi() <= 32, qPrintable(QString::number(s->acikBaglantiSayisi())));
        auto b = baglanti(s->port());
        QCOMPARE(TServerMethods1Client(*b).KayanYaziGetir(), QStringLiteral("kayan yazı"));
    }

    // Many clients that send and never read: the answers waiting in the whole server stay
    // within its total (8 MiB here) plus one answer per connection, not 4 MiB per connection.
    void bekleyenCevaplarinToplamiSinirli()
    {
        rpc::SunucuAyarlari a;
        a.toplamBekleyenSiniri = 8 * 1024 * 1024;
        a.yazmaSuresiMs = 60000;
        auto s = sunucu(a);
        constexpr int kBaglanti = 20;
        std::vector<std::unique_ptr<HamBaglanti>> baglantilar;
        QByteArray istekler;
        for (int i = 0; i < 10; ++i)
            istekler += cerceve(istek("Buyuk", "[1048576]", i));
        const qint64 once = bellekMiB();
        for (int i = 0; i < kBaglanti; ++i) {
            baglantilar.push_back(std::make_unique<HamBaglanti>(s->port()));
            baglantilar.back()->soket().setReadBufferSize(64 * 1024);
            baglantilar.back()->soket().write(istekler);
        }
        for (int i = 0; i < 40; ++i) {
            for (auto& h : baglantilar)
                h->soket().waitForBytesWritten(1);
            QTest::qWait(25);
        }
        const qint64 sonra = bellekMiB();
        // 8 MiB + 20 answers of 1 MiB, with room for the process's own noise.
        QVERIFY2(sonra - once < 8 + kBaglanti + 16, qPrintable(QStringLiteral("%1 -> %2 MiB").arg(once).arg(sonra)));
    }

    // A client that sends request after request and reads nothing gets its connection read
    // no further once a few MiB of answers wait; the answers all arrive once it reads.
    void okumadanArdisikIstekler_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("düz TCP") << false;
        QTest::newRow("TLS") << true;
    }

    void okumadanArdisikIstekler()
    {
        QFETCH(bool, tls);
        rpc::SunucuAyarlari a;
        a.yazmaSuresiMs = 60000;
        if (tls)
            a.tls = kimlik().sunucuYapilandirmasi();
        auto s = sunucu(a);
        HamBaglanti h(s->port());
        QVERIFY(!tls || h.sifrele());
        h.soket().setReadBufferSize(64 * 1024);
        constexpr int kIstek = 300; // 1 MiB answers each: 300 MiB if nothing held them back
        QByteArray hepsi;
        for (int i = 0; i < kIstek; ++i)
            hepsi += cerceve(istek("Buyuk", "[1048576]", i));
        const qint64 once = bellekMiB();
        h.soket().write(hepsi);
        for (int i = 0; i < 30; ++i) {
            h.soket().waitForBytesWritten(50);
            QTest::qWait(50);
        }
        const qint64 sonra = bellekMiB();
        QVERIFY2(sonra - once < 100, qPrintable(QStringLiteral("%1 -> %2 MiB").arg(once).arg(sonra)));
        h.soket().setReadBufferSize(0);
        for (int i = 0; i < kIstek; ++i) {
            const QByteArray c = h.cerceveOku(20000);
            QVERIFY2(!c.isEmpty(), qPrintable(QString::number(i)));
            QCOMPARE(jsonNesne(c).value(QStringLiteral("id")).toInt(), i);
        }
    }

    // A handler's own failure (a database text, say) reaches the log, not the caller.
    void icHataGenelMesajla()
    {
        auto s = sunucu();
        auto b = baglanti(s->port());
        const QJsonObject hata =
            jsonNesne(b->istekGonder(istek("Patla", "[]"))).value(QStringLiteral("error")).toObject();
        const QString mesaj = hata.value(QStringLiteral("message")).toString();
        QCOMPARE(hata.value(QStringLiteral("class")).toString(), QStringLiteral("EServerError"));
        QVERIFY2(!mesaj.contains(QStringLiteral("SELECT")) && !mesaj.contains(QStringLiteral("gizli")),
                 qPrintable(mesaj));
        QVERIFY2(QRegularExpression(QStringLiteral("Başvuru numarası: \\d{9}$")).match(mesaj).hasMatch(),
                 qPrintable(mesaj));
    }

    // The real server over TLS: the remote call with the printed pin, the web site and its
    // signed setup program with the same certificate.
    void gercekSunucuTls()
    {
        TestVeritabani vt; // outlives the server
        QVERIFY2(vt.hazir(), qPrintable(vt.hata()));
        TestSunucusu s(100, {}, vt.sunucuArgumanlari(), true);
        QVERIFY2(s.hazir(), qPrintable(s.hata()));
        QVERIFY(!PinNormalle(s.pin()).isEmpty());
        QVERIFY(!s.guncellemeAnahtari().isEmpty());
        auto b = tlsBaglanti(s.rpcPort(), s.pin());
        b->Open();
        // A method open before sign-in: the call goes through the pinned connection.
        TServerMethods1Client(*b).BuyukGetir(QStringLiteral("BILINMEYEN-ISTASYON"));

        QNetworkAccessManager ag;
        PinUygula(ag, s.pin());
        QNetworkReply* r = ag.get(QNetworkRequest(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(s.webPort()))));
        QSignalSpy bitti(r, &QNetworkReply::finished);
        QVERIFY(bitti.wait(10000));
        QCOMPARE(r->error(), QNetworkReply::NoError);
        QVERIFY(r->readAll().contains("ZELVAR"));
        delete r;

        // Another pin: the site is not trusted.
        QNetworkAccessManager yabanci;
        PinUygula(yabanci, QString(64, QLatin1Char('0')));
        r = yabanci.get(QNetworkRequest(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(s.webPort()))));
        QSignalSpy bitti2(r, &QNetworkReply::finished);
        QVERIFY(bitti2.wait(10000));
        QCOMPARE(r->error(), QNetworkReply::SslHandshakeFailedError);
        delete r;

        // A certificate the system trusts for the host is not the pinned one either: with a
        // pin nothing else is the firm's site, and the request never leaves.
        const QList<QSslCertificate> sertifika =
            QSslCertificate::fromPath(QDir(s.veriKlasoru()).filePath(QStringLiteral("tls-sertifika.pem")), QSsl::Pem);
        QCOMPARE(sertifika.size(), 1);
        QSslConfiguration guvenilen = QSslConfiguration::defaultConfiguration();
        guvenilen.addCaCertificates(sertifika);
        for (const bool pinli : {false, true}) {
            QNetworkAccessManager sistem;
            if (pinli)
                PinUygula(sistem, QString(64, QLatin1Char('0')));
            QNetworkRequest istek(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(s.webPort())));
            istek.setSslConfiguration(guvenilen);
            r = sistem.get(istek);
            QSignalSpy bitti3(r, &QNetworkReply::finished);
            QVERIFY(bitti3.wait(10000));
            QCOMPARE(r->error() == QNetworkReply::NoError, !pinli);
            delete r;
        }
        // The site answered the pinned request and the trusted one without a pin; the other two
        // never sent theirs.
        QCOMPARE(s.gunluk().count(QStringLiteral("access time=")), 2);
    }

    // Before sign-in nothing of any length is taken: a hundred connections sending long
    // workstation identifiers without an account leave the server within 128 MiB of where it
    // was, and a connection that never names a session is closed within seconds.
    void oturumsuzSinirlar()
    {
        TestVeritabani vt; // outlives the server
        QVERIFY2(vt.hazir(), qPrintable(vt.hata()));
        TestSunucusu sunucu(100,
                            {{QStringLiteral("server/unauthenticated-idle-timeout-ms"), QStringLiteral("500")},
                             {QStringLiteral("server/max-unauthenticated-per-address"), QStringLiteral("200")}},
                            vt.sunucuArgumanlari());
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        const quint16 port = sunucu.rpcPort();
        {
            HamBaglanti isinma(port);
            isinma.gonder(cerceve(istek("BuyukGetir", "[\"X\"]")));
            QVERIFY(!isinma.cerceveOku().isEmpty());
        }
        const qint64 once = bellekKiB(sunucu.pid());
        std::vector<std::thread> isler;
        std::atomic<int> uzunCevap{0};
        for (int t = 0; t < 4; ++t)
            isler.emplace_back([&] {
                std::vector<std::unique_ptr<HamBaglanti>> hepsi;
                const QByteArray govde = istek("BuyukGetir", "[\"" + QByteArray(1000 * 1000, 'x') + "\"]");
                for (int i = 0; i < 25; ++i) {
                    hepsi.push_back(std::make_unique<HamBaglanti>(port));
                    hepsi.back()->soket().setReadBufferSize(16 * 1024);
                    for (int k = 0; k < 3; ++k)
                        hepsi.back()->gonder(cerceve(govde));
                }
                QThread::msleep(1500);
                for (auto& h : hepsi) {
                    h->soket().setReadBufferSize(0);
                    if (h->cerceveOku(2000).size() > 100000)
                        ++uzunCevap;
                }
            });
        for (auto& t : isler)
            t.join();
        const qint64 sonra = bellekKiB(sunucu.pid());
        QCOMPARE(uzunCevap.load(), 0);
        // What stays is the workers' own buffers and the sockets', not the texts: 128 MiB (about
        // 80 measured), where echoing the texts took 300 MiB and more.
#ifdef __SANITIZE_ADDRESS__
        constexpr bool karantina = true;
#else
        constexpr bool karantina = false;
#endif
        // The address sanitizer keeps freed memory in quarantine: there the resident size says
        // nothing of what the server holds.
        if (!karantina)
            QVERIFY2(sonra - once < 128 * 1024, qPrintable(QStringLiteral("%1 -> %2 KiB").arg(once).arg(sonra)));
        QVERIFY(sunucu.gunluk().contains(QStringLiteral("event=limit outcome=refused")));

        // Answered once, then idle without a session: closed after the short time.
        HamBaglanti bosta(port);
        bosta.gonder(cerceve(istek("BuyukGetir", "[\"X\"]")));
        QVERIFY(!bosta.cerceveOku().isEmpty());
        QVERIFY(bosta.kapaniyor(5000));
    }

    void cleanupTestCase()
    {
        m_kaydedici.reset();
    }

    void init()
    {
        if (!m_kaydedici)
            m_kaydedici = std::make_unique<Kaydedici>();
    }

private:
    std::unique_ptr<Kaydedici> m_kaydedici;
};

QTEST_MAIN(TstGuvenlik)
#include "tst_guvenlik.moc"
