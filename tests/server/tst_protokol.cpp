// The server side of the wire protocol, in process: framing, protocol errors, parameter checks
// against the catalogue, handler failures, time-outs and many clients at once.

#include "yardim_istemci.h"

#include "jsonyazici.h"
#include "proxim.h"
#include "rpc/rpcsunucusu.h"
#include "tel.h"

#include <QJsonArray>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

using namespace zelvar;

namespace
{

// Parameter list shared by Yavas, Buyuk and Beklet: one integer named "ms", which each handler
// reads as its argument at index 0, whatever it uses it for.
constexpr ParametreTanimi kYavasGirdi[] = {{"ms", DegerTuru::Integer, {}}};
constexpr MetotTanimi kYavas{"Yavas", kYavasGirdi, DegerTuru::Integer};
constexpr MetotTanimi kPatla{"Patla", {}, DegerTuru::Integer};
// YanlisTur declares an integer result but its handler answers with text, so the server must
// refuse its own handler's answer, not the caller's request.
constexpr MetotTanimi kYanlisTur{"YanlisTur", {}, DegerTuru::Integer};
// Buyuk answers with a string as long as its argument, so 5000 characters produce an answer larger
// than the 4096-byte frame limit set in initTestCase.
constexpr MetotTanimi kBuyuk{"Buyuk", kYavasGirdi, DegerTuru::String};
constexpr MetotTanimi kBeklet{"Beklet", kYavasGirdi, DegerTuru::String};
constexpr MetotTanimi kKimim{"Kimim", {}, DegerTuru::String};

// Builds a fresh dispatcher for each server started here. Handlers given a MetotTanimi take their
// parameters from the descriptors above. Handlers registered by a bare name are checked against
// the catalogue entry of that name, which is why "SepetSecimGuncelle" with one argument is a
// parameter error.
std::shared_ptr<rpc::Dagitici> dagitici()
{
    auto d = std::make_shared<rpc::Dagitici>();
    d->kaydet("KayanYaziGetir", [](rpc::IstekBaglami& b) { b.metinDon(u"kayan yazı"); });
    d->kaydet("SepetSecimGuncelle", [](rpc::IstekBaglami& b) {
        // Index 1 is the selection; any value above 1 becomes an EServerError carrying this exact
        // message, which hataMesajiIstemciye compares word for word.
        if (b.tamsayi(1) > 1)
            throw UzakHata(tel::kSunucuHatasi, QStringLiteral("Seçim 0 ya da 1 olmalı"));
    });
    d->kaydet("StokAraGetir", [](rpc::IstekBaglami& b) {
        // Two columns, KOD as text and SAHIP as integer; the single row echoes the search text and
        // the record's CARINO, or -1 when the record parameter arrived as null.
        static constexpr rpc::SutunTanimi s[] = {{"KOD", AlanTuru::String, 10}, {"SAHIP", AlanTuru::Integer}};
        rpc::TabloYazici& t = b.tabloBasla(s);
        t.satirBasla();
        t.metin(b.metin(0));
        t.tamsayi(b.bilgi(1) ? b.bilgi(1)->CARINO() : -1);
        t.satirBitir();
        t.bitir();
    });
    // Answers a stream of exactly as many 'x' bytes as asked, so the client can compare both the
    // size received and the length reported; 0 gives an empty stream.
    d->kaydet("ResimVer5", [](rpc::IstekBaglami& b) { b.akisDon(QByteArray(b.tamsayi(0), 'x')); });
    d->kaydet(kYavas, [](rpc::IstekBaglami& b) {
        // Sleeps on the worker thread itself, so a slow call occupies one of the three workers for
        // that long.
        QThread::msleep(ulong(b.tamsayi(0)));
        b.tamsayiDon(b.tamsayi(0));
    });
    d->kaydet(kPatla, [](rpc::IstekBaglami&) { throw std::runtime_error("disk dolu"); });
    d->kaydet(kYanlisTur, [](rpc::IstekBaglami& b) { b.metinDon(u"metin"); });
    d->kaydet(kBuyuk, [](rpc::IstekBaglami& b) { b.metinDon(QString(b.tamsayi(0), QLatin1Char('a'))); });
    // Holds its answer back and tells who asked.
    d->kaydet(kBeklet, [](rpc::IstekBaglami& b) {
        b.cevabiBeklet(b.tamsayi(0));
        b.metinDon(b.karsiAdres());
    });
    // Echoes the request's session key; a request without a session gets an empty string.
    d->kaydet(kKimim, [](rpc::IstekBaglami& b) { b.metinDon(b.oturumAnahtari()); });
    return d;
}

// Builds a request body that is not yet framed: istek("Yok", "[]") gives
// {"id":7,"method":"TServerMethods1.Yok","params":[]}. params is pasted in raw, so callers can
// send null, wrong types or too many values.
QByteArray istek(const char* metot, const QByteArray& params, qint64 id = 7)
{
    return QByteArray("{\"id\":") + QByteArray::number(id) + ",\"method\":\"TServerMethods1." + metot +
           "\",\"params\":" + params + "}";
}

// Reads error.class from an answer; an answer with no error object yields an empty string, which
// the tests take to mean the call succeeded.
QString hataSinifi(const QByteArray& cevap)
{
    return jsonNesne(cevap).value(QStringLiteral("error")).toObject().value(QStringLiteral("class")).toString();
}

} // namespace

class TstProtokol : public QObject
{
    Q_OBJECT

    std::unique_ptr<rpc::RpcSunucusu> m_sunucu;

    // Every server built here uses port 0 and three workers, whatever the caller's settings say,
    // so tests always reach it through port() rather than a fixed number. A start failure ends the
    // whole run through qFatal.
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

    // The server still answers a well-formed call on a new connection.
    void halaCevapVeriyor()
    {
        // Opens a fresh connection each time, so it shows that the listener and a worker are still
        // free, not just that an old socket is alive.
        auto b = baglanti(m_sunucu->port());
        TServerMethods1Client p(*b);
        QCOMPARE(p.KayanYaziGetir(), QStringLiteral("kayan yazı"));
    }

private slots:
    void initTestCase()
    {
        rpc::SunucuAyarlari a;
        // A 4096-byte frame limit keeps the too-large cases small, and a 400 ms read time-out
        // keeps the time-out tests short; those tests wait up to 3000 ms for the effect.
        a.cerceveSiniri = 4096;
        a.okumaSuresiMs = 400;
        m_sunucu = sunucu(a);
    }

    void cagriVeTurler()
    {
        auto b = baglanti(m_sunucu->port());
        TServerMethods1Client p(*b);
        // The record goes into the call as an owning pointer; only CARINO is set, and it comes
        // back in the SAHIP column.
        auto bilgi = std::make_unique<TSonucBilgisi>();
        bilgi->setCARINO(42);
        const SonucTablosu t = p.StokAraGetir(QStringLiteral("FREN"), std::move(bilgi));
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(t.metin(0, u"KOD"), QStringLiteral("FREN"));
        QCOMPARE(t.tamsayi(0, u"SAHIP"), 42);
        // Texts in table cells survive the writer's escaping.
        const QString zor = QStringLiteral("a\"b\\c\nd\te\x01f/ğüşİÇ €");
        QCOMPARE(p.StokAraGetir(zor, nullptr).metin(0, u"KOD"), zor);
        // A missing record travels as null and reaches the handler as no object.
        QCOMPARE(p.StokAraGetir(QStringLiteral("X"), nullptr).tamsayi(0, u"SAHIP"), -1);
        qint64 boy = -1;
        // boy receives the length the server reported for the stream, and it must equal the bytes
        // received, both for 2048 bytes and for an empty stream.
        QCOMPARE(p.ResimVer5(2048, boy).size(), 2048);
        QCOMPARE(boy, 2048);
        QCOMPARE(p.ResimVer5(0, boy).size(), 0);
        QCOMPARE(boy, 0);
        p.SepetSecimGuncelle(1, 1); // no result: "result": null
    }

    void hataliCerceveler_data()
    {
        // Each row is sent byte for byte, so the first two rows test the four-byte length prefix
        // itself and the rest are correctly framed bodies that are not valid requests.
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<bool>("hataCercevesi");
        // A zero length prefix is refused just as an oversized one is; neither row sends a body.
        QTest::newRow("uzunluk 0") << QByteArray("\0\0\0\0", 4) << true;
        QTest::newRow("sınırın üstünde") << QByteArray("\0\0\x10\x01", 4) << true;
        QTest::newRow("JSON değil") << cerceve("bu json değil") << true;
        QTest::newRow("dizi") << cerceve("[1,2,3]") << true;
        QTest::newRow("yarım JSON") << cerceve("{\"id\":1,\"method\":") << true;
        QTest::newRow("UTF-8 değil") << cerceve("{\"id\":1,\"method\":\"\xff\xfe\"}") << true;
        QTest::newRow("id yok") << cerceve(R"({"method":"TServerMethods1.KayanYaziGetir","params":[]})") << true;
        QTest::newRow("method yok") << cerceve(R"({"id":3,"params":[]})") << true;
        QTest::newRow("params dizi değil")
            << cerceve(R"({"id":3,"method":"TServerMethods1.KayanYaziGetir","params":5})") << true;
        // session must be text when present; a number is an error of the frame, answered like
        // broken JSON, not an error of the call.
        QTest::newRow("oturum metin değil")
            << cerceve(R"({"id":3,"method":"TServerMethods1.KayanYaziGetir","session":5,"params":[]})") << true;
    }

    void hataliCerceveler()
    {
        QFETCH(QByteArray, bayt);
        QFETCH(bool, hataCercevesi);
        // HamBaglanti writes the bytes unchanged, so nothing on the client side repairs the input.
        HamBaglanti h(m_sunucu->port());
        h.gonder(bayt);
        const QByteArray cevap = h.cerceveOku();
        if (hataCercevesi) {
            // The answer must carry an id key whose value is null: the error belongs to no
            // request. After it the server closes the connection.
            QCOMPARE(hataSinifi(cevap), QStringLiteral("EProtocolError"));
            const QJsonObject o = jsonNesne(cevap);
            QVERIFY(o.contains(QStringLiteral("id")));
            QVERIFY(o.value(QStringLiteral("id")).isNull());
        }
        QVERIFY(h.kapaniyor());
        // The bad frame must not have taken down the listener or a worker.
        halaCevapVeriyor();
    }

    // An answer held back goes out later without holding up the worker, and the next request
    // of the same connection is answered after it, in order. The handler sees the peer's
    // address and the request's session.
    void bekletilenCevapSirasiniKorur()
    {
        HamBaglanti h(m_sunucu->port());
        // All three frames go out in one write, so the server reads them together and must still
        // answer them in order behind the 150 ms hold on the first.
        h.gonder(cerceve(istek("Beklet", "[150]", 1)) +
                 cerceve(R"({"id":2,"method":"TServerMethods1.Kimim","session":"anahtar-1","params":[]})") +
                 cerceve(istek("Kimim", "[]", 3)));
        // Meanwhile another connection of the same workers is served.
        halaCevapVeriyor();
        const QJsonObject ilk = jsonNesne(h.cerceveOku());
        QCOMPARE(ilk.value(QStringLiteral("id")).toInt(), 1);
        QCOMPARE(ilk.value(QStringLiteral("result")).toString(), QStringLiteral("127.0.0.1"));
        const QJsonObject ikinci = jsonNesne(h.cerceveOku());
        QCOMPARE(ikinci.value(QStringLiteral("id")).toInt(), 2);
        QCOMPARE(ikinci.value(QStringLiteral("result")).toString(), QStringLiteral("anahtar-1"));
        const QJsonObject ucuncu = jsonNesne(h.cerceveOku());
        QCOMPARE(ucuncu.value(QStringLiteral("id")).toInt(), 3);
        // The third request carries no session, so Kimim answers with an empty string.
        QCOMPARE(ucuncu.value(QStringLiteral("result")).toString(), QString());
        // Holding back an answer does not close the connection.
        QVERIFY(h.bagli());
    }

    // The check set on the dispatcher runs before every handler: it refuses, or it changes
    // what a parameter says before the handler reads it.
    void denetciIsleyicidenOnce()
    {
        // A dispatcher with no server around it: isle is called directly with the body bytes and
        // their length, and kapat reports whether the connection would be closed.
        rpc::Dagitici d;
        int calisan = 0;
        d.kaydet("SepetSecimGuncelle", [&calisan](rpc::IstekBaglami& b) {
            ++calisan;
            if (b.tamsayi(0) != 99)
                throw UzakHata(tel::kSunucuHatasi, QStringLiteral("değişmedi"));
        });
        d.kaydet("KayanYaziGetir", [&calisan](rpc::IstekBaglami& b) {
            ++calisan;
            b.metinDon(u"x");
        });
        // The check refuses KayanYaziGetir with a session error and rewrites parameter 0 of every
        // other call to 99; the SepetSecimGuncelle handler above throws unless it sees 99.
        d.setDenetci([](rpc::IstekBaglami& b) {
            if (b.tanim().ad == "KayanYaziGetir")
                throw UzakHata(tel::kOturumHatasi, QStringLiteral("oturum yok"));
            b.tamsayiYerine(0, 99);
        });
        tel::JsonBelge belge;
        bool kapat = false;
        const QByteArray reddedilen = istek("KayanYaziGetir", "[]");
        QCOMPARE(hataSinifi(d.isle(reddedilen.constData(), size_t(reddedilen.size()), belge, nullptr, 4096, kapat)),
                 QStringLiteral("ESessionError"));
        // calisan is still 0, so the refused call's handler never ran.
        QCOMPARE(calisan, 0);
        // A refusal by the check ends the call, not the connection.
        QVERIFY(!kapat);
        const QByteArray degisen = istek("SepetSecimGuncelle", "[5,1]");
        const QByteArray cevap = d.isle(degisen.constData(), size_t(degisen.size()), belge, nullptr, 4096, kapat);
        // [5,1] reached the handler as [99,1], so it did not throw and the answer has no error
        // class.
        QCOMPARE(hataSinifi(cevap), QString());
        QCOMPARE(calisan, 1);
    }

    void yarimCerceveKapatilir()
    {
        // A frame cut short and the connection dropped: the server forgets it and serves on.
        {
            HamBaglanti h(m_sunucu->port());
            // The block ends and the raw connection is gone before the body announced by the
            // prefix has fully arrived.
            h.gonder(QByteArray("\0\0\0\x40{\"id\":1,", 12));
        }
        halaCevapVeriyor();
        // A frame that never completes is refused after the read time-out.
        HamBaglanti h(m_sunucu->port());
        // The same partial frame, kept open: after okumaSuresiMs the server answers with a
        // protocol error and closes; the 3000 ms waits leave room for the 400 ms time-out.
        h.gonder(QByteArray("\0\0\0\x40{\"id\":1,", 12));
        const QByteArray cevap = h.cerceveOku(3000);
        QCOMPARE(hataSinifi(cevap), QStringLiteral("EProtocolError"));
        QVERIFY(jsonNesne(cevap).value(QStringLiteral("id")).isNull());
        QVERIFY(h.kapaniyor(3000));
    }

    void yavasOnEk()
    {
        // Even the four length bytes count against the read time-out.
        HamBaglanti h(m_sunucu->port());
        // Only two of the four prefix bytes arrive; the connection must still be closed once the
        // read time-out passes.
        h.gonder(QByteArray("\0\0", 2));
        QVERIFY(h.kapaniyor(3000));
    }

    void metotVeParametreHatalari_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("sinif");
        QTest::newRow("bilinmeyen metot") << istek("Yok", "[]") << QStringLiteral("EMethodNotFound");
        // Without the TServerMethods1. prefix even a known name is not found.
        QTest::newRow("önek yok") << QByteArray(R"({"id":7,"method":"KayanYaziGetir","params":[]})")
                                  << QStringLiteral("EMethodNotFound");
        QTest::newRow("fazla parametre") << istek("KayanYaziGetir", "[1]") << QStringLiteral("EParameterError");
        QTest::newRow("eksik parametre") << istek("SepetSecimGuncelle", "[1]") << QStringLiteral("EParameterError");
        // A null params value is a parameter error of the call, while a number in params is a
        // frame error in hataliCerceveler.
        QTest::newRow("params yok") << istek("SepetSecimGuncelle", "null") << QStringLiteral("EParameterError");
        QTest::newRow("metin yerine sayı") << istek("StokAraGetir", "[5,null]") << QStringLiteral("EParameterError");
        QTest::newRow("tamsayı yerine ondalık")
            << istek("SepetSecimGuncelle", "[1.5,1]") << QStringLiteral("EParameterError");
        // 4294967296 is 2^32, which does not fit a 32-bit integer.
        QTest::newRow("32 biti aşan") << istek("SepetSecimGuncelle", "[4294967296,1]")
                                      << QStringLiteral("EParameterError");
        QTest::newRow("nesne yerine metin")
            << istek("StokAraGetir", R"(["a","b"])") << QStringLiteral("EParameterError");
        // Object parameters carry a type name and fields; a different type name or a field of the
        // wrong kind is refused before the handler runs.
        QTest::newRow("yanlış nesne tipi")
            << istek("StokAraGetir", R"(["a",{"type":"baglantiu.TTusSonuclari","id":1,"fields":{}}])")
            << QStringLiteral("EParameterError");
        QTest::newRow("alan türü yanlış")
            << istek("StokAraGetir", R"(["a",{"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":"x"}}])")
            << QStringLiteral("EParameterError");
        // Failures on the handler's side all come back as EServerError: a UzakHata thrown by the
        // handler, any other exception, a result of the wrong kind, and an answer longer than the
        // frame limit.
        QTest::newRow("işleyici hatası") << istek("SepetSecimGuncelle", "[1,5]") << QStringLiteral("EServerError");
        QTest::newRow("işleyici istisnası") << istek("Patla", "[]") << QStringLiteral("EServerError");
        QTest::newRow("yanlış sonuç türü") << istek("YanlisTur", "[]") << QStringLiteral("EServerError");
        QTest::newRow("çerçeveyi aşan cevap") << istek("Buyuk", "[5000]") << QStringLiteral("EServerError");
    }

    void metotVeParametreHatalari()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, sinif);
        // These are errors of one call, not of the connection: it stays open for the next.
        HamBaglanti h(m_sunucu->port());
        h.gonder(cerceve(govde));
        const QByteArray cevap = h.cerceveOku();
        QCOMPARE(hataSinifi(cevap), sinif);
        // Call errors keep the request's id, 7 here, and carry a message that is not empty.
        QCOMPARE(jsonNesne(cevap).value(QStringLiteral("id")).toInt(), 7);
        QVERIFY(!jsonNesne(cevap)
                     .value(QStringLiteral("error"))
                     .toObject()
                     .value(QStringLiteral("message"))
                     .toString()
                     .isEmpty());
        // A second request, id 8, on the same connection must be answered normally.
        h.gonder(cerceve(istek("KayanYaziGetir", "[]", 8)));
        const QJsonObject sonraki = jsonNesne(h.cerceveOku());
        QCOMPARE(sonraki.value(QStringLiteral("id")).toInt(), 8);
        QCOMPARE(sonraki.value(QStringLiteral("result")).toString(), QStringLiteral("kayan yazı"));
    }

    void hataMesajiIstemciye()
    {
        auto b = baglanti(m_sunucu->port());
        TServerMethods1Client p(*b);
        try {
            // 9 is above 1, so the handler's own UzakHata message must reach the client unchanged.
            p.SepetSecimGuncelle(1, 9);
            QFAIL("hata bekleniyordu");
        } catch (const UzakHata& h) {
            QCOMPARE(h.sinif(), QStringLiteral("EServerError"));
            QCOMPARE(h.mesaj(), QStringLiteral("Seçim 0 ya da 1 olmalı"));
        }
        QVERIFY(b->Connected());
        QCOMPARE(p.KayanYaziGetir(), QStringLiteral("kayan yazı"));
    }

    void sirayla()
    {
        // Requests sent back to back are answered one by one in their order.
        HamBaglanti h(m_sunucu->port());
        QByteArray hepsi;
        for (int i = 0; i < 20; ++i)
            hepsi += cerceve(istek("Yavas", "[" + QByteArray::number((20 - i) % 3) + "]", 100 + i));
        h.gonder(hepsi);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(jsonNesne(h.cerceveOku()).value(QStringLiteral("id")).toInt(), 100 + i);
    }

    void bostaKalanKapatilir()
    {
        rpc::SunucuAyarlari a;
        // A 200 ms idle limit: the connection is closed once no new request has arrived for that
        // long after the answer.
        a.bostaSuresiMs = 200;
        auto s = sunucu(a);
        HamBaglanti h(s->port());
        h.gonder(cerceve(istek("KayanYaziGetir", "[]")));
        QVERIFY(!h.cerceveOku().isEmpty());
        QVERIFY(h.kapaniyor(3000));
        // The open-connection count must fall back to 0, so the closed connection is not left
        // counted.
        QTRY_COMPARE_WITH_TIMEOUT(s->acikBaglantiSayisi(), 0, 3000);
    }

    void baglantiSiniri()
    {
        rpc::SunucuAyarlari a;
        a.enFazlaBaglanti = 2;
        auto s = sunucu(a);
        HamBaglanti b1(s->port());
        HamBaglanti b2(s->port());
        // Waits until both connections are counted, so the third one is certainly over the limit
        // of 2.
        QTRY_COMPARE_WITH_TIMEOUT(s->acikBaglantiSayisi(), 2, 3000);
        HamBaglanti fazla(s->port());
        QVERIFY(fazla.kapaniyor(3000));
        b1.gonder(cerceve(istek("KayanYaziGetir", "[]")));
        // Refusing the third connection leaves the first two usable.
        QVERIFY(!b1.cerceveOku().isEmpty());
    }

    void birlikteCokIstemci()
    {
        // Clients on several threads share the workers; every call gets its own answer.
        constexpr int kIstemci = 12;
        // Twelve threads of 150 calls each, 1800 calls sharing the server's three workers.
        constexpr int kCagri = 150;
        std::atomic<int> hatalar{0};
        std::vector<std::thread> isler;
        const quint16 port = m_sunucu->port();
        for (int i = 0; i < kIstemci; ++i) {
            isler.emplace_back([&, i] {
                try {
                    // Each thread opens its own connection and proxy, so no proxy is shared
                    // between threads.
                    auto b = baglanti(port);
                    TServerMethods1Client p(*b);
                    for (int k = 0; k < kCagri; ++k) {
                        qint64 boy = 0;
                        // Sizes run from 0 to 499 and differ per thread: client 3, call 10 asks
                        // for (450 + 10) % 500 = 460 bytes.
                        const int n = (i * kCagri + k) % 500;
                        if (p.ResimVer5(n, boy).size() != n || boy != n)
                            ++hatalar;
                    }
                } catch (...) {
                    // Every exception, including a failed connection, is counted instead of
                    // leaving the thread, because an exception escaping a std::thread calls
                    // std::terminate.
                    ++hatalar;
                }
            });
        }
        for (auto& t : isler)
            t.join();
        QCOMPARE(hatalar.load(), 0);
    }

    void durdurmaAcikBaglantilarla()
    {
        auto s = sunucu();
        HamBaglanti h(s->port());
        // Five bytes: a length prefix and one body byte, so the connection is in the middle of a
        // frame when the server stops.
        h.gonder(QByteArray("\0\0\0\x10{", 5));
        // Waits until the server has taken the connection, so durdur meets it open.
        QTRY_COMPARE_WITH_TIMEOUT(s->acikBaglantiSayisi(), 1, 3000);
        s->durdur();
        // Stopping must close connections that are still waiting for the rest of a frame.
        QVERIFY(h.kapaniyor(3000));
    }

    // Stops the shared server before the test object is destroyed.
    void cleanupTestCase() { m_sunucu.reset(); }
};

QTEST_GUILESS_MAIN(TstProtokol)
#include "tst_protokol.moc"
