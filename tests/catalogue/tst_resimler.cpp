// Product pictures: the server picture read in 1024-byte pieces with its length check, and
// the web picture decoded by its content type, downloaded once per address and dropped when
// it arrives after the control was cancelled.

#include "catalogue/sepeteekle.h"
#include "catalogue/stokayarinti.h"
#include "diyalogsenaryosu.h"
#include "platform/yapilandirma.h"
#include "widgets/asyncresim.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "yardim_cevaplar.h"
#include "yardim_sahteana.h"
#include "yardim_webkoku.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace zelvar;

namespace
{

// Draws a solid image of the given size (8 x 6 red unless told otherwise) and encodes it in the
// named format into a byte array through a QBuffer. The tests use these bytes as the body sent by
// the server or the web site. A decoded result of exactly 8 x 6 therefore shows that the whole
// picture came through.
QByteArray resimBaytlari(const char* bicim, QColor renk = Qt::red, QSize boyut = {8, 6})
{
    QImage r(boyut, QImage::Format_RGB32);
    r.fill(renk);
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, bicim);
    return b;
}

// A JPEG padded after its end marker to exactly `boy` bytes; decoders stop at the marker.
QByteArray jpegBoyunda(qsizetype boy)
{
    // The assertion requires the encoded JPEG to fit in `boy`; the zeros appended after it make up
    // the difference. So every row built from jpegBoyunda(2048) carries exactly 2048 bytes,
    // whatever the encoder produced.
    QByteArray b = resimBaytlari("JPEG");
    Q_ASSERT(b.size() <= boy);
    b.append(QByteArray(boy - b.size(), '\0'));
    return b;
}

// The server picture as SunucuResmiYukle hands it over; none when it never did.
std::optional<QImage> resimYukle(zelvar::AnaBaglam& ana, int stokno)
{
    // `gelen` stays empty unless the callback runs. `sahip` lives until the wait below has ended,
    // so the request is never cut off by its owner going away. A null std::optional therefore
    // means only that the wait timed out, while a callback that ran with a failed picture gives an
    // optional holding a null QImage; the tests tell these two apart.
    std::optional<QImage> gelen;
    QObject sahip;
    zelvar::SunucuResmiYukle(ana, stokno, &sahip, [&gelen](const QImage& r) { gelen = r; });
    if (!zelvar::butunIslerBitsin(30000))
        return std::nullopt;
    return gelen;
}

} // namespace

class TstResimler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Installs a do-nothing handler for the connection wait before every test; cleanup puts back
    // the empty one, so no test depends on the order the tests run in.
    void init()
    {
        setBaglantiBeklemesi([](int) {});
    }

    void cleanup()
    {
        // Runs the scenario's end check after every test, including one that failed before
        // reaching its own bitti call.
        m_pencereler.bitti();
        setBaglantiBeklemesi({});
    }

    // Each row gives the bytes the server returns (as base64 text), the length it reports beside
    // them, whether a picture must come out, and the message expected, if any. For 3000 bytes the
    // read takes two full 1024-byte blocks and a last block of 3000 - 2048 = 952 bytes. A reported
    // length that differs from the stream in either direction yields no picture and no message.
    void sunucuResmi_data()
    {
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<qint64>("boy");
        QTest::addColumn<bool>("gosterilir");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("tam 2048 bayt: iki dolu blok ve boş okuma") << jpegBoyunda(2048) << qint64(2048) << true << "";
        QTest::newRow("tam 1024 bayt") << jpegBoyunda(1024) << qint64(1024) << true << "";
        QTest::newRow("3000 bayt: son blok yarım") << jpegBoyunda(3000) << qint64(3000) << true << "";
        QTest::newRow("boy tutmuyor: sessizce yok") << jpegBoyunda(2048) << qint64(2049) << false << "";
        QTest::newRow("akış boydan uzun") << jpegBoyunda(2048) << qint64(1024) << false << "";
        QTest::newRow("boy 0: resim yok") << QByteArray() << qint64(0) << false << "";
        QTest::newRow("JPEG değil") << QByteArray(2048, 'x') << qint64(2048) << false
                                    << "EResimHatasi: JPEG resmi okunamadı";
        // The PNG bytes are sent with their true length, so the length check passes and only the
        // JPEG decoding fails, which is the one step that produces the message.
        QTest::newRow("PNG baytları JPEG olarak okunamaz")
            << resimBaytlari("PNG") << qint64(resimBaytlari("PNG").size()) << false
            << "EResimHatasi: JPEG resmi okunamadı";
    }

    void sunucuResmi()
    {
        QFETCH(QByteArray, bayt);
        QFETCH(qint64, boy);
        QFETCH(bool, gosterilir);
        QFETCH(QString, mesaj);
        // The stub answers ResimVer5 with the quoted base64 bytes as the result and the reported
        // length in a one-element array as the second part of the answer.
        SahteSunucu s(metotlarla({{QStringLiteral("ResimVer5"), [bayt, boy](const QByteArray& i) {
                                       return SahteSunucu::sonucCevabi(i, "\"" + bayt.toBase64() + "\"",
                                                                       "[" + QByteArray::number(boy) + "]");
                                   }}}));
        SahteAna ana;
        ana.sunucu(s.port());
        if (!mesaj.isEmpty())
            m_pencereler.mesaj(mesaj);
        // 1042 is sent as the stock number; a later check reads it back as the first parameter of
        // the first request.
        const std::optional<QImage> resim = resimYukle(ana, 1042);
        // The callback must have run in every row, success or not; only a good picture is
        // non-null, and then it must be 8 x 6.
        QVERIFY(resim);
        QCOMPARE(!resim->isNull(), gosterilir);
        if (gosterilir)
            QCOMPARE(resim->size(), QSize(8, 6));
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(istekParametreleri(s.istekler().value(0)).at(0).toInt(), 1042);
        // The connection must be closed again after the load, whether it ended well or badly.
        QVERIFY(!ana.bagc.Connected());
    }

    // A server error is shown as the error class and the text joined by ": ", and the callback
    // still runs with a null picture.
    void sunucuResmiHatalari()
    {
        SahteSunucu s(metotlarla({{QStringLiteral("ResimVer5"), [](const QByteArray& i) {
                                       return hataCevabi(i, "EServerError", "Resim tablosu yok");
                                   }}}));
        SahteAna ana;
        ana.sunucu(s.port());
        m_pencereler.mesaj(QStringLiteral("EServerError: Resim tablosu yok"));
        std::optional<QImage> resim = resimYukle(ana, 7);
        QVERIFY(resim && resim->isNull());
        QVERIFY(m_pencereler.bitti());
        QVERIFY(!ana.bagc.Connected());

        // No server at all: the guard's own message, nothing else.
        ana.sunucu(1);
        // Port 1 has no listener, so the connection fails and only this connection message may
        // appear; the callback still hands over a null picture.
        m_pencereler.mesaj(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
        resim = resimYukle(ana, 7);
        QVERIFY(resim && resim->isNull());
        QVERIFY(m_pencereler.bitti());
    }

    // The window the picture was for is gone before the answer: nothing runs, nothing is said.
    void sunucuResmiSahibiGidince()
    {
        SahteSunucu s(metotlarla({{QStringLiteral("ResimVer5"), [](const QByteArray& i) {
                                       return hataCevabi(i, "EServerError", "Resim tablosu yok");
                                   }}}));
        SahteAna ana;
        ana.sunucu(s.port());
        bool calisti = false;
        // The owner is deleted right after the call: the request still reaches the server exactly
        // once, but the callback must not run, and no window may open, because the scenario fails
        // on any window it was not told about.
        auto* sahip = new QObject;
        SunucuResmiYukle(ana, 7, sahip, [&](const QImage&) { calisti = true; });
        delete sahip;
        QVERIFY(butunIslerBitsin(30000));
        QVERIFY(!calisti);
        QCOMPARE(s.istekler().size(), 1);
    }

    // The declared content type chooses the decoder. Case does not matter (image/JPEG), and
    // image/jpg counts as JPEG. A GIF type is refused even with a PNG body, a type with parameters
    // is refused, and so is a missing type. PNG-labelled JPEG bytes fail, which shows the bytes
    // are not sniffed for their real format.
    void icerikTuru_data()
    {
        QTest::addColumn<QByteArray>("tur");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("resim");
        QTest::newRow("image/png") << QByteArray("image/png") << resimBaytlari("PNG") << true;
        QTest::newRow("image/JPEG büyük harf") << QByteArray("image/JPEG") << resimBaytlari("JPEG") << true;
        QTest::newRow("image/jpg") << QByteArray("image/jpg") << resimBaytlari("JPEG") << true;
        QTest::newRow("image/bmp") << QByteArray("image/bmp") << resimBaytlari("BMP") << true;
        QTest::newRow("image/gif yok sayılır") << QByteArray("image/gif") << resimBaytlari("PNG") << false;
        QTest::newRow("parametreli tür yok sayılır")
            << QByteArray("image/jpeg; charset=binary") << resimBaytlari("JPEG") << false;
        QTest::newRow("türü yok") << QByteArray() << resimBaytlari("PNG") << false;
        QTest::newRow("boş gövde") << QByteArray("image/png") << QByteArray() << false;
        QTest::newRow("bozuk içerik") << QByteArray("image/png") << QByteArray("not a picture") << false;
        QTest::newRow("etiketi yanlış") << QByteArray("image/png") << resimBaytlari("JPEG") << false;
    }

    // indirmeBitti's first argument reports success and must match resimVar for every row.
    void icerikTuru()
    {
        QFETCH(QByteArray, tur);
        QFETCH(QByteArray, govde);
        QFETCH(bool, resim);
        WebKoku web;
        web.cevap(QStringLiteral("/r"), tur, govde);
        TAsyncResim r;
        QSignalSpy bitti(&r, &TAsyncResim::indirmeBitti);
        r.setUrl(web.taban() + QStringLiteral("r"));
        QVERIFY(bitti.wait(5000));
        QCOMPARE(bitti.at(0).at(0).toBool(), resim);
        QCOMPARE(r.resimVar(), resim);
    }

    // A body that does not decode leaves the earlier picture in place: the blue pixel survives the
    // "xx" answer.
    void bozukCevapEskiResmiBirakir()
    {
        WebKoku web;
        web.cevap(QStringLiteral("/iyi"), "image/png", resimBaytlari("PNG", Qt::blue));
        web.cevap(QStringLiteral("/bozuk"), "image/png", "xx");
        TAsyncResim r;
        QSignalSpy bitti(&r, &TAsyncResim::indirmeBitti);
        r.setUrl(web.taban() + QStringLiteral("iyi"));
        QVERIFY(bitti.wait(5000));
        QCOMPARE(r.resim().pixelColor(0, 0), QColor(Qt::blue));
        r.setUrl(web.taban() + QStringLiteral("bozuk"));
        QVERIFY(bitti.wait(5000));
        QCOMPARE(r.resim().pixelColor(0, 0), QColor(Qt::blue));
    }

    // The same address set twice before the first answer arrives and once after it leads to one
    // download and one request on the server. A new address downloads again, and an empty address
    // downloads nothing.
    void ayniAdresBirKezIndirilir()
    {
        WebKoku web;
        web.cevap(QStringLiteral("/resimgoster.ashx?id=5"), "image/png", resimBaytlari("PNG"));
        web.cevap(QStringLiteral("/resimgoster.ashx?id=6"), "image/png", resimBaytlari("PNG"));
        TAsyncResim r;
        QSignalSpy bitti(&r, &TAsyncResim::indirmeBitti);
        const QString adres = web.taban() + QStringLiteral("resimgoster.ashx?id=5");
        r.setUrl(adres);
        r.setUrl(adres);
        QVERIFY(bitti.wait(5000));
        r.setUrl(adres);
        // Leaves time for a second request, if one were sent, to reach the web site before the
        // count is checked.
        QTest::qWait(100);
        QCOMPARE(r.indirmeSayisi(), 1);
        QCOMPARE(web.istekler(), QStringList{QStringLiteral("/resimgoster.ashx?id=5")});
        QCOMPARE(r.Url(), adres);
        r.setUrl(web.taban() + QStringLiteral("resimgoster.ashx?id=6"));
        QVERIFY(bitti.wait(5000));
        QCOMPARE(r.indirmeSayisi(), 2);
        // An empty address downloads nothing.
        r.setUrl(QString());
        QCOMPARE(r.indirmeSayisi(), 2);
    }

    // The answer to /yavas is held back until serbestBirak. Once cancelled, the control ignores
    // the late answer: no signal, no picture, and it stays marked as cancelled.
    void iptalSonrasiGelenCevapBirakilir()
    {
        WebKoku web;
        web.cevap(QStringLiteral("/yavas"), "image/png", resimBaytlari("PNG"), true);
        TAsyncResim r;
        QSignalSpy bitti(&r, &TAsyncResim::indirmeBitti);
        r.setUrl(web.taban() + QStringLiteral("yavas"));
        QTRY_COMPARE(web.istekler().size(), 1);
        r.iptalEt();
        web.serbestBirak();
        QTest::qWait(200);
        QCOMPARE(bitti.count(), 0);
        QVERIFY(!r.resimVar());
        QVERIFY(r.iptalEdildi());
    }

    // The old address is answered only after the new one has finished. The late red answer must
    // not raise a second signal or replace the green picture.
    void eskiAdresinGecCevabiYenisiniEzmez()
    {
        WebKoku web;
        web.cevap(QStringLiteral("/eski"), "image/png", resimBaytlari("PNG", Qt::red), true);
        web.cevap(QStringLiteral("/yeni"), "image/png", resimBaytlari("PNG", Qt::green));
        TAsyncResim r;
        QSignalSpy bitti(&r, &TAsyncResim::indirmeBitti);
        r.setUrl(web.taban() + QStringLiteral("eski"));
        QTRY_COMPARE(web.istekler().size(), 1);
        r.setUrl(web.taban() + QStringLiteral("yeni"));
        QVERIFY(bitti.wait(5000));
        web.serbestBirak();
        QTest::qWait(200);
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(r.resim().pixelColor(0, 0), QColor(Qt::green));
    }

    // The dialog, opened for stock 9, requests its web picture under the configured base address.
    // Rejecting it cancels the picture control, and leaving the block destroys the control with
    // the dialog, which the QPointer then reports as null.
    void diyalogIndirmeSurerkenKapanir()
    {
        WebKoku web;
        web.cevap(QStringLiteral("/resimgoster.ashx?id=9"), "image/png", resimBaytlari("PNG"), true);
        Yapilandirma y;
        y.webTaban = web.taban();
        Yapilandirma::setGecerli(y);
        QPointer<TAsyncResim> resim;
        {
            Tstokayarinti d(nullptr, 9);
            resim = d.AsyncResim1;
            d.show();
            QTRY_COMPARE(web.istekler().size(), 1);
            d.reject();
            QVERIFY(resim->iptalEdildi());
        }
        QVERIFY(resim.isNull());
        web.serbestBirak();
        QTest::qWait(200); // nothing left to receive the answer, and nothing breaks
    }

    // Worked numbers for a 200 x 100 box. A 40 x 40 picture is centred at ((200-40)/2, (100-40)/2)
    // = (80, 30). Stretched by min(200/40, 100/40) = 2.5 it becomes 100 x 100 at x = 50. A 400 x
    // 100 picture is scaled by min(0.5, 1) = 0.5 to 200 x 50 at y = 25.
    void resimOrantiliVeOrtada()
    {
        ResimKutusu k;
        k.resize(200, 100);
        QImage r(40, 40, QImage::Format_RGB32);
        r.fill(Qt::red);
        k.setResim(r);
        QCOMPARE(k.cizimAlani(), QRect(80, 30, 40, 40)); // smaller: centred, not enlarged
        k.setBuyut(true);
        QCOMPARE(k.cizimAlani(), QRect(50, 0, 100, 100)); // stretched, proportions kept
        QImage genis(400, 100, QImage::Format_RGB32);
        k.setBuyut(false);
        k.setResim(genis);
        QCOMPARE(k.cizimAlani(), QRect(0, 25, 200, 50)); // larger: shrunk to fit
    }

private:
    // Holds the message boxes and dialogs each test expects; cleanup runs its check after every
    // test.
    DiyalogSenaryosu m_pencereler;
};

QTEST_MAIN(TstResimler)
#include "tst_resimler.moc"
