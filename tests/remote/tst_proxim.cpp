/*
 * Drives TServerMethods1Client against SahteSunucu, a local scripted server. Its handler receives
 * each raw request and returns the raw reply bytes, and can set its bool argument to have the link
 * closed. baglan opens a Baglanti to the server's port. Each test then calls one method and checks
 * both the typed result and the recorded JSON request: method, params and session. The failure
 * cases check that errors surface as UzakHata with a class constant from tel and a non-empty
 * message, and whether the connection is left open. katalogTam spot-checks the method catalogue's
 * size and several entries.
 */
#include "baglanti.h"
#include "katalog.h"
#include "proxim.h"
#include "sahtesunucu.h"
#include "tel.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

using namespace zelvar;

namespace
{

// Opens at once, so a failed connect throws UzakHata out of the helper before the test body runs.
// The call timeout defaults to 5000 ms and is lowered only for the silent-server row; the connect
// timeout is 2000 ms.
std::unique_ptr<Baglanti> baglan(const SahteSunucu& s, int cagriMs = 5000)
{
    auto b = std::make_unique<Baglanti>();
    b->Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    b->Params()[QStringLiteral("Port")] = QString::number(s.port());
    b->setCagriSuresiMs(cagriMs);
    b->setBaglanmaSuresiMs(2000);
    b->Open();
    return b;
}

// Returns the params array of a recorded request, or an empty array when the bytes are not a JSON
// object or have no params member.
QJsonArray parametreler(const QByteArray& istek)
{
    return QJsonDocument::fromJson(istek).object().value(QStringLiteral("params")).toArray();
}

// A result table: named and typed columns, then rows whose values follow the column order.
const QByteArray kTablo =
    R"({"columns":[{"name":"TESLIMNO","type":"integer"},{"name":"ADI","type":"string"}],"rows":[[1,"Gel Al"],[2,"Kargo"]]})";

} // namespace

class TstProxim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parametresizMetotSonucuOkur()
    {
        // sonucCevabi builds the reply to the given request around the result JSON passed in.
        SahteSunucu s([](const QByteArray& istek, bool&) { return SahteSunucu::sonucCevabi(istek, kTablo); });
        auto b = baglan(s);
        TServerMethods1Client p(*b);
        const SonucTablosu t = p.TeslimVer();
        QCOMPARE(t.satirSayisi(), 2);
        // metin takes a row index counted from 0 and a column name, so row 1 is the second row,
        // "Kargo".
        QCOMPARE(t.metin(1, u"ADI"), QStringLiteral("Kargo"));
        const QJsonObject istek = QJsonDocument::fromJson(s.istekler().value(0)).object();
        // The method member joins the class name and the method name with a dot.
        QCOMPARE(istek.value(QStringLiteral("method")).toString(), QStringLiteral("TServerMethods1.TeslimVer"));
        QCOMPARE(istek.value(QStringLiteral("params")).toArray().size(), 0);
    }

    void parametrelerBildirilenSirada()
    {
        SahteSunucu s([](const QByteArray& istek, bool&) { return SahteSunucu::sonucCevabi(istek, "7"); });
        auto b = baglan(s);
        TServerMethods1Client p(*b);
        TSonucBilgisi bilgi;
        bilgi.setCARINO(12);
        // Arguments go into params in declaration order: first the record as a typed object, then
        // the thirteen plain values.
        QCOMPARE(p.SepetEkle2(kopyasi(bilgi), 12, 1042, QStringLiteral("BRK"), QStringLiteral("FREN DİSKİ"), 2.0, 20.0,
                              412.5, 10.0, 3, 1, 5.0, 0.0, 0.5),
                 7);
        const QJsonArray pr = parametreler(s.istekler().value(0));
        QCOMPARE(pr.size(), 14);
        QCOMPARE(pr[0].toObject().value(QStringLiteral("type")).toString(), QStringLiteral("baglantiu.TSonucBilgisi"));
        QCOMPARE(pr[1].toInt(), 12);
        QCOMPARE(pr[2].toInt(), 1042);
        QCOMPARE(pr[4].toString(), QStringLiteral("FREN DİSKİ"));
        QCOMPARE(pr[7].toDouble(), 412.5);
        QCOMPARE(pr[10].toInt(), 1);
        QCOMPARE(pr[13].toDouble(), 0.5);
    }

    void eksikNesneNullGider()
    {
        SahteSunucu s([](const QByteArray& istek, bool&) { return SahteSunucu::sonucCevabi(istek, "3"); });
        auto b = baglan(s);
        TServerMethods1Client p(*b);
        // A null record pointer is sent as JSON null in its slot rather than dropped, so the
        // parameter positions do not shift.
        QCOMPARE(p.SepetSayisi(nullptr), 3);
        const QByteArray istek = s.istekler().value(0);
        QVERIFY2(istek.contains("\"params\":[null]"), istek.constData());
    }

    void cikisParametresiVeAkis()
    {
        SahteSunucu s([](const QByteArray& istek, bool&) {
            // The stream result comes as Base64 text, and its length comes as the one output
            // parameter: 14, the byte count of "resim-baytlari".
            return SahteSunucu::sonucCevabi(istek, "\"" + QByteArray("resim-baytlari").toBase64() + "\"", "[14]");
        });
        auto b = baglan(s);
        TServerMethods1Client p(*b);
        // boy starts at -1, so an output parameter that was never written would show.
        qint64 boy = -1;
        QCOMPARE(p.ResimVer5(1042, boy), QByteArray("resim-baytlari"));
        QCOMPARE(boy, 14);
    }

    void bosAkisSifirBoy()
    {
        SahteSunucu s([](const QByteArray& istek, bool&) { return SahteSunucu::sonucCevabi(istek, "\"\"", "[0]"); });
        auto b = baglan(s);
        TServerMethods1Client p(*b);
        qint64 boy = -1;
        QVERIFY(p.BannerResimVer(boy).isEmpty());
        QCOMPARE(boy, 0);
    }

    void nesneSonucuKomutaAittir()
    {
        int n = 0;
        // n counts the calls. The third call gets null and every other call a full record.
        SahteSunucu s([&n](const QByteArray& istek, bool&) {
            ++n;
            if (n == 3)
                return SahteSunucu::sonucCevabi(istek, "null");
            return SahteSunucu::sonucCevabi(
                istek,
                R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FADI":"ALİ","FVarmi":true,"FVersion":2}})");
        });
        auto b = baglan(s);
        TServerMethods1Client p(*b);
        TSonucBilgisi* ilk = p.BuyukGetir(QStringLiteral("ID1"));
        QVERIFY(ilk);
        QCOMPARE(ilk->ADI(), QStringLiteral("ALİ"));
        QCOMPARE(ilk->Version(), 2);
        TSonucBilgisi sakla;
        // The test never frees the returned pointer and copies it into sakla before calling again.
        // After the third call returns null, sakla must still read ALİ.
        sakla.Kopyala(*ilk);
        // komut finds the prepared command by method name. A method never called has none, as
        // TeslimVer shows below.
        const Komut* k = p.komut(u"BuyukGetir");
        QVERIFY(k);
        QVERIFY(p.BuyukGetir(QStringLiteral("ID1")));
        QCOMPARE(p.komut(u"BuyukGetir"), k); // the prepared command is reused
        // calismaSayisi counts runs of the same prepared command: two calls, one object, a count
        // of 2.
        QCOMPARE(k->calismaSayisi(), 2);
        QVERIFY(!p.BuyukGetir(QStringLiteral("ID1"))); // null arrives as no object
        QCOMPARE(sakla.ADI(), QStringLiteral("ALİ"));
        QVERIFY(!p.komut(u"TeslimVer"));
    }

    void sunucuHatasiSinifiVeMesajiyla()
    {
        SahteSunucu s([](const QByteArray& istek, bool&) {
            // The error reply carries the request's id and an error object holding a class and a
            // message in place of a result.
            return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                        R"(,"error":{"class":"EServerError","message":"Stok bulunamadı"}})");
        });
        auto b = baglan(s);
        TServerMethods1Client p(*b);
        try {
            p.StokAraGetir(QStringLiteral("FREN"), nullptr);
            QFAIL("hata bekleniyordu");
        } catch (const UzakHata& h) {
            QCOMPARE(h.sinif(), QStringLiteral("EServerError"));
            QCOMPARE(h.mesaj(), QStringLiteral("Stok bulunamadı"));
        }
        QVERIFY(b->Connected()); // an error answer leaves the connection usable
    }

    // The session travels as a member of every request of the connection and of its copies;
    // a connection without one sends no such member.
    void oturumHerIstekteGider()
    {
        SahteSunucu s([](const QByteArray& istek, bool&) { return SahteSunucu::sonucCevabi(istek, "5"); });
        auto b = baglan(s);
        {
            // This client runs before any session is set, so its request must not contain a
            // session member.
            TServerMethods1Client p(*b);
            p.AcilisReklamAdet();
        }
        b->setOturum(QStringLiteral("T1"));
        {
            TServerMethods1Client p(*b);
            p.AcilisReklamAdet();
            p.AcilisReklamAdet();
        }
        b->Close(); // the scripted server serves one connection at a time
        // Clone copies settings and session but starts closed, so it needs its own Open.
        auto kopya = b->Clone();
        kopya->Open();
        {
            TServerMethods1Client p(*kopya);
            p.AcilisReklamAdet();
        }
        const QList<QByteArray> istekler = s.istekler();
        // Four requests: one without a session, two with it on the first connection, and one from
        // the copy.
        QCOMPARE(istekler.size(), 4);
        QVERIFY(!QJsonDocument::fromJson(istekler[0]).object().contains(QStringLiteral("session")));
        for (int i = 1; i < 4; ++i)
            QCOMPARE(QJsonDocument::fromJson(istekler[i]).object().value(QStringLiteral("session")).toString(),
                     QStringLiteral("T1"));
    }

    void oturumAcmaAnahtariCiktidanOkur_data()
    {
        QTest::addColumn<QByteArray>("sonuc");
        QTest::addColumn<QByteArray>("cikti");
        QTest::addColumn<QString>("anahtar"); // "!" : the answer is refused
        QTest::addColumn<QString>("adi");     // empty: no record
        const QByteArray kayit = R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FADI":"ALİ","FAKTIF":1}})";
        // A successful login returns the record plus the key as the single string output. A
        // refusal returns null with an empty key, and gelen, which starts as "önceki", must be
        // overwritten with it. A missing output, or a number where the key string goes, throws.
        QTest::newRow("oturum açıldı") << kayit << QByteArray(R"(["abc-_"])") << "abc-_"
                                       << "ALİ";
        QTest::newRow("reddedildi") << QByteArray("null") << QByteArray(R"([""])") << QString() << QString();
        QTest::newRow("anahtar yok") << kayit << QByteArray() << "!" << QString();
        QTest::newRow("anahtar sayı") << kayit << QByteArray("[7]") << "!" << QString();
    }

    void oturumAcmaAnahtariCiktidanOkur()
    {
        QFETCH(QByteArray, sonuc);
        QFETCH(QByteArray, cikti);
        QFETCH(QString, anahtar);
        QFETCH(QString, adi);
        // The handler captures the row's data by reference; it runs only while these locals are
        // alive.
        SahteSunucu s([&](const QByteArray& istek, bool&) { return SahteSunucu::sonucCevabi(istek, sonuc, cikti); });
        auto b = baglan(s);
        TServerMethods1Client p(*b);
        QString gelen = QStringLiteral("önceki");
        if (anahtar == QLatin1String("!")) {
            QVERIFY_THROWS_EXCEPTION(UzakHata,
                                     p.OturumAc(QStringLiteral("ID"), QStringLiteral("A"), QStringLiteral("Ş"), gelen));
            return;
        }
        const TSonucBilgisi* k = p.OturumAc(QStringLiteral("ID"), QStringLiteral("A"), QStringLiteral("Ş"), gelen);
        QCOMPARE(gelen, anahtar);
        QCOMPARE(k ? k->ADI() : QString(), adi);
        // The three inputs go out in order as plain strings.
        QCOMPARE(parametreler(s.istekler().value(0)),
                 (QJsonArray{QStringLiteral("ID"), QStringLiteral("A"), QStringLiteral("Ş")}));
    }

    void kapaliBaglantiReddedilir()
    {
        Baglanti b;
        // Building a client on a Baglanti that was never opened throws UzakHata at construction.
        QVERIFY_THROWS_EXCEPTION(UzakHata, TServerMethods1Client{b});
    }

    void kopyaAyniAyarlarlaKapaliBaslar()
    {
        Baglanti b;
        b.Params()[QStringLiteral("HostName")] = QStringLiteral("sunucu.example");
        b.setCagriSuresiMs(1234);
        b.setCerceveSiniri(999);
        b.setOturum(QStringLiteral("oturum-anahtari"));
        // Clone carries Params, call timeout, frame limit and session but not the open state, and
        // a clone of a clone keeps the session.
        const auto k = b.Clone();
        QCOMPARE(k->Params(), b.Params());
        QCOMPARE(k->oturum(), QStringLiteral("oturum-anahtari"));
        QCOMPARE(k->Clone()->oturum(), QStringLiteral("oturum-anahtari"));
        QCOMPARE(k->cagriSuresiMs(), 1234);
        QCOMPARE(k->cerceveSiniri(), 999u);
        QVERIFY(!k->Connected());
        // Port reads 9090 without ever being set, so Params starts with a default port.
        QCOMPARE(b.Params().value(QStringLiteral("Port")), QStringLiteral("9090"));
    }

    // Every malformed answer ends in a clear error and a closed connection, never a hang.
    void bozukCevaplar_data()
    {
        // "Sıfır uzunluk" and "sınır üstü" are rejected from their four-byte headers. "Yarım
        // çerçeve" sends fewer bytes than its header promises and then closes, which is a
        // connection error. "Yanlış tür" is a well-formed reply whose result is a string where an
        // integer is expected. "Cevapsız kapanış" closes without answering. "Sessiz sunucu"
        // neither answers nor closes.
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("kapat");
        QTest::addColumn<QString>("sinif");
        QTest::newRow("sıfır uzunluk") << QByteArray("\0\0\0\0", 4) << false << tel::kProtokolHatasi;
        QTest::newRow("sınır üstü") << QByteArray("\x7f\xff\xff\xff", 4) << false << tel::kProtokolHatasi;
        QTest::newRow("yarım çerçeve") << QByteArray("\0\0\0\x20{\"id\":1", 11) << true << tel::kBaglantiHatasi;
        QTest::newRow("JSON değil") << SahteSunucu::cerceve("bu json degil") << false << tel::kProtokolHatasi;
        QTest::newRow("dizi") << SahteSunucu::cerceve("[1,2,3]") << false << tel::kProtokolHatasi;
        QTest::newRow("yanlış tür") << QByteArray() << false << tel::kProtokolHatasi;
        QTest::newRow("cevapsız kapanış") << QByteArray() << true << tel::kBaglantiHatasi;
        QTest::newRow("sessiz sunucu") << QByteArray() << false << tel::kBaglantiHatasi;
    }

    void bozukCevaplar()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, kapat);
        QFETCH(QString, sinif);
        // These two rows are picked by data tag because their behaviour is not a fixed byte
        // string: a well-formed reply with the wrong result type, and silence with a 300 ms call
        // timeout.
        const bool yanlisTur = QByteArray(QTest::currentDataTag()) == "yanlış tür";
        const bool sessiz = QByteArray(QTest::currentDataTag()) == "sessiz sunucu";
        SahteSunucu s([&](const QByteArray& istek, bool& k) {
            k = kapat;
            if (yanlisTur)
                return SahteSunucu::sonucCevabi(istek, "\"yedi\"");
            return cevap;
        });
        auto b = baglan(s, sessiz ? 300 : 5000);
        // A 1 MiB frame limit, so the "sınır üstü" header is above it.
        b->setCerceveSiniri(1024 * 1024);
        TServerMethods1Client p(*b);
        QElapsedTimer sure;
        sure.start();
        try {
            p.AcilisReklamAdet();
            QFAIL("hata bekleniyordu");
        } catch (const UzakHata& h) {
            QCOMPARE(h.sinif(), sinif);
            QVERIFY(!h.mesaj().isEmpty());
        }
        // Each failure must surface within 4000 ms, which is less than the usual 5000 ms call
        // timeout, so waiting out that timeout would fail the test.
        QVERIFY(sure.elapsed() < 4000);
        // The wrong-type row is exempt from the closed-connection check; every other row must
        // leave the connection closed.
        if (!yanlisTur)
            QVERIFY(!b->Connected());
    }

    void baglanamayincaHata()
    {
        // Listening on port 0 takes a free port from the system. Closing it right away leaves a
        // port where nothing is expected to accept, so Open fails with a connection error.
        QTcpServer bos;
        QVERIFY(bos.listen(QHostAddress::LocalHost, 0));
        const quint16 port = bos.serverPort();
        bos.close();
        Baglanti b;
        b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        b.Params()[QStringLiteral("Port")] = QString::number(port);
        // A short connect timeout keeps this case quick if the connection attempt is not refused
        // at once.
        b.setBaglanmaSuresiMs(500);
        try {
            b.Open();
            QFAIL("hata bekleniyordu");
        } catch (const UzakHata& h) {
            QCOMPARE(h.sinif(), tel::kBaglantiHatasi);
        }
        QVERIFY(!b.Connected());
    }

    void katalogTam()
    {
        // metotBul returns null for an unknown name. Each entry lists its inputs and outputs, with
        // a DegerTuru for each, plus the type of the result.
        QCOMPARE(metotKatalogu().size(), size_t(56));
        const MetotTanimi* giris = metotBul("OturumAc");
        QVERIFY(giris);
        QCOMPARE(giris->girdiler.size(), size_t(3));
        QCOMPARE(giris->ciktilar.size(), size_t(1));
        QCOMPARE(giris->ciktilar[0].tur, DegerTuru::String);
        const MetotTanimi* m = metotBul("RaporGetir");
        QVERIFY(m);
        QCOMPARE(m->girdiler.size(), size_t(7));
        QCOMPARE(m->ciktilar.size(), size_t(1));
        QCOMPARE(m->sonuc, DegerTuru::Akis);
        QCOMPARE(metotBul("SepetEkle2")->girdiler.size(), size_t(14));
        QCOMPARE(metotBul("MailGonserCariNormal")->girdiler.size(), size_t(17));
        QCOMPARE(metotBul("TeslimVer")->girdiler.size(), size_t(0));
        QCOMPARE(metotBul("TekrarSiparisVer")->girdiler.size(), size_t(3));
        QCOMPARE(metotBul("TekrarSiparisVer")->sonuc, DegerTuru::Tablo);
        QCOMPARE(metotBul("OturumKapat")->girdiler.size(), size_t(0));
        QCOMPARE(metotBul("OturumKapat")->sonuc, DegerTuru::Integer);
        QVERIFY(!metotBul("Yok"));
    }
};

QTEST_GUILESS_MAIN(TstProxim)
#include "tst_proxim.moc"
