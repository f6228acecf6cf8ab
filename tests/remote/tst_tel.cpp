/*
 * Exercises the wire layer of the remote calls. tel::JsonBelge parses a body, tablo() turns a
 * member into a SonucTablosu by its declared column types, and tel::tabloYaz with JsonYazici
 * writes one back. Other helpers frame lengths, read requests, and build and read error answers.
 * Every rejection is expected as a UzakHata, and where the kind of failure matters the test also
 * checks its class, such as tel::kProtokolHatasi or tel::kMetotYok.
 */
#include "jsonyazici.h"
#include "tel.h"

#include <QTest>

using namespace zelvar;

namespace
{

// Wraps the table in {"t": …} because coz accepts only objects (a bare array or number is refused
// below). It then reads member t as a table, passing kProtokolHatasi as the class argument.
SonucTablosu tabloOku(const QByteArray& json)
{
    tel::JsonBelge belge;
    belge.coz("{\"t\":" + json + "}");
    return belge.kok().uye("t").tablo(tel::kProtokolHatasi);
}

} // namespace

class TstTel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabloButunTurleriOkur()
    {
        // One row fills each of the twelve types. The second row is null in every column but the
        // first, so each type's null path is read as well.
        const QByteArray json = R"({"columns":[
            {"name":"STOK_STOKNO","type":"integer"},{"name":"ADI","type":"string","size":100},
            {"name":"FIYAT","type":"float"},{"name":"TUTAR","type":"currency"},{"name":"ORAN","type":"bcd"},
            {"name":"SEC","type":"boolean"},{"name":"NOT","type":"memo"},{"name":"TARIH","type":"date"},
            {"name":"SAAT","type":"time"},{"name":"ZAMAN","type":"datetime"},{"name":"RESIM","type":"blob"},
            {"name":"BUYUK","type":"largeint"}],
            "rows":[[1042,"FREN BALATASI ÖN",412.5,10,"-12.3400",true,"çok\nsatır","2026-12-11","08:30:05",
                     "2026-12-11T08:30:05","AAEC/w==",9007199254740992],
                    [1043,null,null,null,null,null,null,null,null,null,null,null]]})";
        const SonucTablosu t = tabloOku(json);
        QCOMPARE(t.sutunSayisi(), 12);
        QCOMPARE(t.satirSayisi(), 2);
        QCOMPARE(t.sutun(1).boyut, 100);
        QCOMPARE(t.sutun(2).tur, AlanTuru::Float);
        QCOMPARE(t.deger(0, 0), QVariant(1042));
        QCOMPARE(t.metin(0, 1), QStringLiteral("FREN BALATASI ÖN"));
        QCOMPARE(t.ondalik(0, 2), 412.5);
        QCOMPARE(t.ondalik(0, 3), 10.0);
        // The bcd value arrives as a string. ondalik yields -12.34, while metin keeps the text
        // "-12.3400" exactly as sent.
        QCOMPARE(t.ondalik(0, 4), -12.34);
        QCOMPARE(t.metin(0, 4), QStringLiteral("-12.3400"));
        QCOMPARE(t.deger(0, 5), QVariant(true));
        QCOMPARE(t.metin(0, 6), QStringLiteral("çok\nsatır"));
        QCOMPARE(t.deger(0, 7).toDate(), QDate(2026, 12, 11));
        QCOMPARE(t.deger(0, 8).toTime(), QTime(8, 30, 5));
        QCOMPARE(t.deger(0, 9).toDateTime(), QDateTime(QDate(2026, 12, 11), QTime(8, 30, 5)));
        QCOMPARE(t.deger(0, 10).toByteArray(), QByteArray("\x00\x01\x02\xff", 4));
        // 9007199254740992 is 2^53 and must come back exact; the "2^53 üstü" row shows that one
        // more is refused.
        QCOMPARE(t.tamsayi(0, 11), Q_INT64_C(9007199254740992));
        for (int c = 1; c < 12; ++c)
            QVERIFY2(t.bosHucre(1, c) && !t.deger(1, c).isValid(), qPrintable(t.sutun(c).ad));
        // Column lookup ignores case, and an unknown name gives -1.
        QCOMPARE(t.sutunBul(u"stok_stokno"), 0);
        QCOMPARE(t.sutunBul(u"YOK"), -1);
    }

    void tabloYazilipOkununcaAyniKalir()
    {
        SonucTablosu t;
        t.sutunEkle({QStringLiteral("NO"), AlanTuru::Integer});
        t.sutunEkle({QStringLiteral("AD"), AlanTuru::String, 40});
        t.sutunEkle({QStringLiteral("F"), AlanTuru::Float});
        t.sutunEkle({QStringLiteral("T"), AlanTuru::DateTime});
        for (int i = 0; i < 3; ++i) {
            const int r = t.satirEkle();
            t.yaz(r, 0, i);
            // Row 1 gets no AD, so a null cell must also survive the round trip. The other names
            // carry quotes and Turkish letters to exercise escaping.
            if (i != 1)
                t.yaz(r, 1, QStringLiteral("Satır \"%1\" ığüşöç").arg(i));
            t.yaz(r, 2, 0.1 * i);
            t.yaz(r, 3, QDateTime(QDate(2026, 1, 1 + i), QTime(23, 59, 59)));
        }
        JsonYazici y;
        tel::tabloYaz(y, t);
        const SonucTablosu geri = tabloOku(y.veri());
        QCOMPARE(geri.satirSayisi(), 3);
        // The declared string size travels with its column.
        QCOMPARE(geri.sutun(1).boyut, 40);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                QCOMPARE(geri.deger(r, c), t.deger(r, c));
    }

    // Each row breaks one rule: the table or row shape, a row length that differs from the column
    // count, a JSON kind that does not match the column type, a number out of range (2147483648 is
    // one past the 32-bit maximum), or text that is not a valid date or base64.
    void bozukTablolarReddedilir_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("tablo değil") << QByteArray("[1,2]");
        QTest::newRow("rows yok") << QByteArray(R"({"columns":[]})");
        QTest::newRow("bilinmeyen tür") << QByteArray(R"({"columns":[{"name":"A","type":"money"}],"rows":[]})");
        QTest::newRow("adsız sütun") << QByteArray(R"({"columns":[{"type":"integer"}],"rows":[]})");
        QTest::newRow("kısa satır") << QByteArray(
            R"({"columns":[{"name":"A","type":"integer"},{"name":"B","type":"integer"}],"rows":[[1]]})");
        QTest::newRow("uzun satır") << QByteArray(R"({"columns":[{"name":"A","type":"integer"}],"rows":[[1,2]]})");
        QTest::newRow("satır dizi değil")
            << QByteArray(R"({"columns":[{"name":"A","type":"integer"}],"rows":[{"A":1}]})");
        QTest::newRow("tamsayıya metin") << QByteArray(R"({"columns":[{"name":"A","type":"integer"}],"rows":[["1"]]})");
        QTest::newRow("tamsayıya kesir") << QByteArray(R"({"columns":[{"name":"A","type":"integer"}],"rows":[[1.5]]})");
        QTest::newRow("32 bit taşması") << QByteArray(
            R"({"columns":[{"name":"A","type":"integer"}],"rows":[[2147483648]]})");
        QTest::newRow("2^53 üstü") << QByteArray(
            R"({"columns":[{"name":"A","type":"largeint"}],"rows":[[9007199254740993]]})");
        QTest::newRow("bozuk tarih") << QByteArray(
            R"({"columns":[{"name":"A","type":"date"}],"rows":[["2026-13-45"]]})");
        QTest::newRow("bozuk base64") << QByteArray(R"({"columns":[{"name":"A","type":"blob"}],"rows":[["!!!"]]})");
        QTest::newRow("bayrağa sayı") << QByteArray(R"({"columns":[{"name":"A","type":"boolean"}],"rows":[[1]]})");
    }

    void bozukTablolarReddedilir()
    {
        QFETCH(QByteArray, json);
        // Every broken table must throw, not yield a partial table.
        QVERIFY_THROWS_EXCEPTION(UzakHata, tabloOku(json));
    }

    void belgeNesneOlmali_data()
    {
        // Anything other than a complete JSON object in valid UTF-8 must fail with the protocol
        // class, and that includes an empty body.
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("JSON değil") << QByteArray("merhaba");
        QTest::newRow("dizi") << QByteArray("[1]");
        QTest::newRow("sayı") << QByteArray("1");
        QTest::newRow("yarım") << QByteArray("{\"id\":1,");
        QTest::newRow("geçersiz UTF-8") << QByteArray("{\"a\":\"\xff\xfe\"}");
        QTest::newRow("boş") << QByteArray();
    }

    void belgeNesneOlmali()
    {
        QFETCH(QByteArray, govde);
        tel::JsonBelge belge;
        try {
            belge.coz(govde);
            QFAIL("hata bekleniyordu");
        } catch (const UzakHata& h) {
            QCOMPARE(h.sinif(), tel::kProtokolHatasi);
        }
    }

    void cerceveUzunlugu_data()
    {
        QTest::addColumn<quint32>("uzunluk");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("sıfır") << 0u << false;
        QTest::newRow("bir") << 1u << true;
        QTest::newRow("sınır") << 1024u << true;
        QTest::newRow("sınır üstü") << 1025u << false;
        // The 4-byte prefix round-trips every 32-bit value, 0xFFFFFFFF included. Only
        // uzunlukDenetle judges validity, and with a limit of 1024 it accepts 1 to 1024 inclusive.
        QTest::newRow("en büyük") << 0xFFFFFFFFu << false;
    }

    void cerceveUzunlugu()
    {
        QFETCH(quint32, uzunluk);
        QFETCH(bool, gecerli);
        const QByteArray onEk = tel::uzunlukOnEki(uzunluk);
        QCOMPARE(onEk.size(), 4);
        QCOMPARE(tel::uzunlukOku(onEk.constData()), uzunluk);
        bool hataVar = false;
        try {
            tel::uzunlukDenetle(uzunluk, 1024);
        } catch (const UzakHata&) {
            hataVar = true;
        }
        QCOMPARE(hataVar, !gecerli);
    }

    void yaziciKacisVeSayilar()
    {
        JsonYazici y;
        y.nesneBasla();
        y.anahtar("s");
        y.metin(QStringLiteral("a\"b\\c\nd\x01 ğ"));
        y.anahtar("d");
        y.ondalik(0.1);
        y.anahtar("n");
        y.ondalik(-2.5e-10);
        y.anahtar("i");
        y.tamsayi(-9007199254740992);
        y.anahtar("b");
        y.diziBasla();
        y.mantiksal(false);
        y.bos();
        y.diziBitir();
        y.nesneBitir();
        QCOMPARE(y.veri(), QByteArray("{\"s\":\"a\\\"b\\\\c\\nd\\u0001 ğ\",\"d\":0.1,\"n\":-2.5e-10,"
                                      "\"i\":-9007199254740992,\"b\":[false,null]}"));
        // JSON has no form for NaN, so ondalik throws instead of writing it.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, y.ondalik(qQNaN()));
    }

    void istekOkunur()
    {
        tel::JsonBelge belge;
        belge.coz(QByteArray(R"({"id":17,"method":"TServerMethods1.StokAraGetir","params":["FREN",null]})"));
        tel::Istek istek;
        tel::istekOku(belge, istek);
        QVERIFY(istek.idVar);
        QCOMPARE(istek.id, 17);
        // The "TServerMethods1." prefix is stripped from the method name.
        QCOMPARE(istek.metot, QStringLiteral("StokAraGetir"));
        QCOMPARE(istek.parametreSayisi(), 2);
        // metin takes the error class and parameter name to report if the value is not a string.
        QCOMPARE(istek.parametre(0).metin(tel::kParametreHatasi, "kod"), QStringLiteral("FREN"));
        QVERIFY(istek.parametre(1).bosMu());
        // Asking past the last parameter gives an invalid value rather than throwing.
        QVERIFY(!istek.parametre(2).gecerli());
    }

    // idVar tells whether a numeric id had been read before the failure; a string id counts as
    // none. It is checked after the throw, against the same Istek.
    void bozukIstekler_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<bool>("idVar");
        QTest::newRow("id yok") << QByteArray(R"({"method":"TServerMethods1.X","params":[]})") << tel::kProtokolHatasi
                                << false;
        QTest::newRow("id metin") << QByteArray(R"({"id":"1","method":"TServerMethods1.X"})") << tel::kProtokolHatasi
                                  << false;
        QTest::newRow("metot yok") << QByteArray(R"({"id":1,"params":[]})") << tel::kProtokolHatasi << true;
        // A method without the prefix is not a protocol error; it fails with kMetotYok.
        QTest::newRow("önek yok") << QByteArray(R"({"id":1,"method":"StokAraGetir","params":[]})") << tel::kMetotYok
                                  << true;
        QTest::newRow("params nesne") << QByteArray(R"({"id":1,"method":"TServerMethods1.X","params":{}})")
                                      << tel::kProtokolHatasi << true;
    }

    void bozukIstekler()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, sinif);
        QFETCH(bool, idVar);
        tel::JsonBelge belge;
        belge.coz(govde);
        tel::Istek istek;
        try {
            tel::istekOku(belge, istek);
            QFAIL("hata bekleniyordu");
        } catch (const UzakHata& h) {
            QCOMPARE(h.sinif(), sinif);
        }
        QCOMPARE(istek.idVar, idVar);
    }

    void hataCevabiVeOkunmasi()
    {
        // hataCevabi writes the class under its wire name, EServerError here, and writes a null id
        // when the flag is false.
        const QByteArray g = tel::hataCevabi(5, true, tel::kSunucuHatasi, QStringLiteral("Stok bulunamadı"));
        QCOMPARE(g, QByteArray(R"({"id":5,"error":{"class":"EServerError","message":"Stok bulunamadı"}})"));
        QCOMPARE(tel::hataCevabi(0, false, tel::kProtokolHatasi, QStringLiteral("x")),
                 QByteArray(R"({"id":null,"error":{"class":"EProtocolError","message":"x"}})"));
        tel::JsonBelge belge;
        belge.coz(g);
        tel::Cevap c;
        try {
            // cevapOku turns an error member carrying the awaited id into a UzakHata with that
            // class and message.
            tel::cevapOku(belge, 5, c);
            QFAIL("hata bekleniyordu");
        } catch (const UzakHata& h) {
            QCOMPARE(h.sinif(), QStringLiteral("EServerError"));
            QCOMPARE(h.mesaj(), QStringLiteral("Stok bulunamadı"));
        }
    }

    void yanlisNumarali_cevap()
    {
        tel::JsonBelge belge;
        belge.coz(QByteArray(R"({"id":4,"result":1})"));
        tel::Cevap c;
        // An answer whose id differs from the awaited one is refused, even though it is well
        // formed.
        QVERIFY_THROWS_EXCEPTION(UzakHata, tel::cevapOku(belge, 5, c));
    }
};

QTEST_APPLESS_MAIN(TstTel)
#include "tst_tel.moc"
