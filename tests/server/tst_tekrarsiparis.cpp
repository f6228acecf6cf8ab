// Ordering an earlier order again on the reference server: today's catalogue prices with the
// account's own rates, items withdrawn from sale left out and named, all lines or none, and
// nobody orders another account's order.

#include "yardim_istemci.h"

#include "proxim.h"
#include "tel.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "testveritabani.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <cmath>

using namespace zelvar;

namespace
{

double yuvarla2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

struct Parca {
    int stokno = 0;
    double liste = 0;
    double kampanyaFiyati = 0;
};

} // namespace

class TstTekrarSiparis : public QObject
{
    Q_OBJECT

    TestVeritabani m_vt; // outlives the server
    std::unique_ptr<TestSunucusu> m_sunucu;
    QSqlDatabase m_db;
    TSonucBilgisi m_bayi;     // kind 0, account 5
    TSonucBilgisi m_bayi4;    // kind 4, account 7
    TSonucBilgisi m_personel; // kind 2
    Parca m_normal, m_kalkan, m_kampanyali;

    QHash<int, QString> m_anahtarlar; // session tokens by user number

    // A connection in the session of the user of `kim`.
    std::unique_ptr<Baglanti> ac(const TSonucBilgisi& kim)
    {
        auto b = baglanti(m_sunucu->rpcPort());
        b->setOturum(m_anahtarlar.value(kim.Sirano()));
        return b;
    }

    TSonucBilgisi oturum(const QString& id, const QString& ad, const QString& sifre)
    {
        auto b = baglanti(m_sunucu->rpcPort());
        const TSonucBilgisi k = testGirisi(*b, id, ad, sifre);
        m_anahtarlar.insert(k.Sirano(), b->oturum());
        return k;
    }

    QSqlQuery sql(const QString& metin, const QVariantList& degerler = {})
    {
        QSqlQuery q(m_db);
        q.prepare(metin);
        for (int i = 0; i < degerler.size(); ++i)
            q.bindValue(i, degerler[i]);
        if (!q.exec())
            qFatal("%s: %s", qPrintable(metin), qPrintable(q.lastError().text()));
        return q;
    }

    // An order of `carino` with the given lines (item, quantity), written as the order path
    // leaves one; returns its number.
    int siparisYaz(int carino, const QList<QPair<int, double>>& satirlar)
    {
        QSqlQuery o = sql(QStringLiteral("INSERT INTO siparis (carino, tarih, verenid, veren, teslimid, kargoid, "
                                         "kargofirma, durum) VALUES (?, '2020-01-02T10:00:00', 0, 'ESKİ', 1, 1, 11, 7) "
                                         "RETURNING idno"),
                          {carino});
        o.next();
        const int idno = o.value(0).toInt();
        for (const auto& [stokno, miktar] : satirlar)
            // Old prices: 1.00 a piece, whatever the catalogue says today.
            sql(QStringLiteral("INSERT INTO siparis_satir (idno, stokno, barkod, stokadi, miktar, birimfiyat, "
                               "ilkfiyat, kdv, ind1, ind2, ind3, ind4, tutar, indirimtutar, nettutar, vergitutari, "
                               "netbirimfiyat, teslimedilen, kalan) "
                               "SELECT ?, stokno, barkod, adi, ?, 1, 1, 20, 0, 0, 0, 0, ?, 0, ?, 0, 1, ?, 0 "
                               "FROM stok WHERE stokno = ?"),
                {idno, miktar, miktar, miktar, miktar, stokno});
        return idno;
    }

    QList<double> oranlar(int carino)
    {
        QSqlQuery q = sql(QStringLiteral("SELECT ind1, ind2, ind3, ind4 FROM cari WHERE carino = ?"), {carino});
        q.next();
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    }

    SonucTablosu sepet(int carino)
    {
        auto b = ac(carino == m_bayi4.CARINO() ? m_bayi4 : m_bayi);
        TServerMethods1Client p(*b);
        return p.SepetVer2(carino);
    }

    void sepetiBosalt(const TSonucBilgisi& kim)
    {
        auto b = ac(kim);
        TServerMethods1Client p(*b);
        p.SepetHepsiniSil(kopyasi(kim));
    }

private slots:
    void initTestCase()
    {
        m_sunucu = std::make_unique<TestSunucusu>(300, QMap<QString, QString>{}, m_vt.sunucuArgumanlari());
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("TS-BAYI"), QStringLiteral("TSBAYI"), QStringLiteral("P1"), 0, 5));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("TS-BAYI4"), QStringLiteral("TSBAYI4"), QStringLiteral("P4"), 4, 7));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("TS-PERS"), QStringLiteral("TSPERS"), QStringLiteral("P2"), 2, 1));
        m_bayi = oturum(QStringLiteral("TS-BAYI"), QStringLiteral("TSBAYI"), QStringLiteral("P1"));
        m_bayi4 = oturum(QStringLiteral("TS-BAYI4"), QStringLiteral("TSBAYI4"), QStringLiteral("P4"));
        m_personel = oturum(QStringLiteral("TS-PERS"), QStringLiteral("TSPERS"), QStringLiteral("P2"));
        m_db = m_vt.ac(m_sunucu->veriKlasoru(), QStringLiteral("tekrar"));
        QVERIFY(m_db.isOpen());

        // Three parts whose catalogue has changed since: a new list price, withdrawn from sale,
        // now on campaign.
        m_normal = {101, 250.40, 0};
        m_kalkan = {102, 0, 0};
        m_kampanyali = {103, 300, 255};
        sql(QStringLiteral("UPDATE stok SET listefiyat = ?, kampanya = 0, kdv = 20 WHERE stokno = ?"),
            {m_normal.liste, m_normal.stokno});
        sql(QStringLiteral("INSERT INTO satistan_kalkan (stokno, tarih) VALUES (?, '2024-01-01')"), {m_kalkan.stokno});
        sql(QStringLiteral("UPDATE stok SET listefiyat = ?, kampfiyat = ?, kampanya = 1, kdv = 20 WHERE stokno = ?"),
            {m_kampanyali.liste, m_kampanyali.kampanyaFiyati, m_kampanyali.stokno});
    }

    void cleanupTestCase()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tekrar"));
    }

    // The lines come back ticked, at today's price with the account's rates (a campaign part
    // with the first rate only, except for kind 4, who is not offered campaigns); the withdrawn
    // part is named and left out; a line cancelled to nothing is not part of the order any more.
    void bugunkuFiyatlarla_data()
    {
        QTest::addColumn<bool>("dortTipi");
        QTest::newRow("bayi") << false;
        QTest::newRow("kampanya görmeyen bayi") << true;
    }

    void bugunkuFiyatlarla()
    {
        QFETCH(bool, dortTipi);
        const TSonucBilgisi& kim = dortTipi ? m_bayi4 : m_bayi;
        const int carino = kim.CARINO();
        sepetiBosalt(kim);
        const int idno = siparisYaz(
            carino, {{m_normal.stokno, 3}, {m_kalkan.stokno, 2}, {m_kampanyali.stokno, 4}, {m_normal.stokno, 0}});

        SonucTablosu cevap;
        {
            auto b = ac(kim);
            TServerMethods1Client p(*b);
            cevap = p.TekrarSiparisVer(kopyasi(kim), carino, idno);
        }
        QCOMPARE(cevap.satirSayisi(), 3);
        const int beklenen[][3] = {{m_normal.stokno, 1, 3}, {m_kalkan.stokno, 0, 2}, {m_kampanyali.stokno, 1, 4}};
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(cevap.tamsayi(r, u"STOKNO"), beklenen[r][0]);
            QCOMPARE(cevap.tamsayi(r, u"EKLENDI"), beklenen[r][1]);
            QCOMPARE(cevap.ondalik(r, u"MIKTAR"), double(beklenen[r][2]));
            QVERIFY(!cevap.metin(r, u"STOKADI").isEmpty());
        }
        QCOMPARE(cevap.tamsayi(1, u"SEPETSIRANO"), 0);

        const SonucTablosu s = sepet(carino);
        QCOMPARE(s.satirSayisi(), 2);
        const QList<double> cari = oranlar(carino);
        QVERIFY(cari[0] > 0 && cari[1] > 0);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(s.tamsayi(r, u"SIRANO"), cevap.tamsayi(r == 0 ? 0 : 2, u"SEPETSIRANO"));
            QCOMPARE(s.tamsayi(r, u"SEC"), 1);
        }
        // The ordinary part: the new list price and every rate of the account.
        QCOMPARE(s.tamsayi(0, u"STOKNO"), m_normal.stokno);
        QCOMPARE(s.ondalik(0, u"MIKTAR"), 3.0);
        QCOMPARE(s.ondalik(0, u"BIRIMFIYAT"), m_normal.liste);
        QCOMPARE(s.ondalik(0, u"TUTAR"), yuvarla2(3 * m_normal.liste));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(s.ondalik(0, QStringLiteral("INDIRIMORANI%1").arg(i + 1)), cari[i]);
        double net = 3 * m_normal.liste;
        for (double o : cari)
            net -= net * o / 100.0;
        QCOMPARE(s.ondalik(0, u"NETTUTAR"), yuvarla2(net));
        QCOMPARE(s.ondalik(0, u"VERGITUTARI"), yuvarla2(yuvarla2(net) * 0.2));

        // The campaign part.
        QCOMPARE(s.tamsayi(1, u"STOKNO"), m_kampanyali.stokno);
        QCOMPARE(s.ondalik(1, u"BIRIMFIYAT"), dortTipi ? m_kampanyali.liste : m_kampanyali.kampanyaFiyati);
        QCOMPARE(s.ondalik(1, u"INDIRIMORANI1"), cari[0]);
        QCOMPARE(s.ondalik(1, u"INDIRIMORANI2"), dortTipi ? cari[1] : 0.0);
    }

    // Who may order which order again: the dealer its own account's, staff any account they
    // act for; another account's order and an unknown one are refused alike, and the basket
    // stays as it was.
    void yetki_data()
    {
        QTest::addColumn<int>("kim"); // 0 dealer of account 5, 1 staff, 2 dealer of account 7
        QTest::addColumn<int>("siparisCarisi");
        QTest::addColumn<int>("istenenCari");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("kendi siparişi") << 0 << 5 << 5 << true;
        QTest::newRow("personel bayi adına") << 1 << 5 << 5 << true;
        QTest::newRow("başka bayinin siparişi") << 2 << 5 << 7 << false;
        QTest::newRow("başka cari adına") << 2 << 5 << 5 << false;
        QTest::newRow("bilinmeyen sipariş") << 0 << 0 << 5 << false;
    }

    void yetki()
    {
        QFETCH(int, kim);
        QFETCH(int, siparisCarisi);
        QFETCH(int, istenenCari);
        QFETCH(bool, kabul);
        TSonucBilgisi arayan = kim == 0 ? m_bayi : kim == 1 ? m_personel : m_bayi4;
        arayan.setCARINO(istenenCari);
        sepetiBosalt(m_bayi);
        sepetiBosalt(m_bayi4);
        const int idno = siparisCarisi > 0 ? siparisYaz(siparisCarisi, {{m_normal.stokno, 2}}) : 999999;

        auto b = ac(arayan);
        TServerMethods1Client p(*b);
        try {
            const SonucTablosu t = p.TekrarSiparisVer(kopyasi(arayan), istenenCari, idno);
            QVERIFY2(kabul, "reddedilmeliydi");
            QCOMPARE(t.satirSayisi(), 1);
            QCOMPARE(sepet(istenenCari).satirSayisi(), 1);
        } catch (const UzakHata& h) {
            QVERIFY2(!kabul, qPrintable(h.mesaj()));
            QCOMPARE(h.sinif(), tel::kSunucuHatasi);
            QCOMPARE(sepet(5).satirSayisi(), 0);
            QCOMPARE(sepet(7).satirSayisi(), 0);
        }
    }

    // A line that cannot be written takes the lines before it back with it.
    void hepsiYaDaHicbiri()
    {
        if (!m_db.driverName().contains(QLatin1String("SQLITE")))
            QSKIP("the failing line is made with an SQLite trigger");
        sepetiBosalt(m_bayi);
        const int idno = siparisYaz(5, {{m_normal.stokno, 1}, {m_kampanyali.stokno, 1}});
        sql(QStringLiteral("CREATE TRIGGER tekrar_bozuk BEFORE INSERT ON sepet WHEN NEW.stokno = %1 "
                           "BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END")
                .arg(m_kampanyali.stokno));
        auto b = ac(m_bayi);
        TServerMethods1Client p(*b);
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.TekrarSiparisVer(kopyasi(m_bayi), 5, idno));
        sql(QStringLiteral("DROP TRIGGER tekrar_bozuk"));
        QCOMPARE(sepet(5).satirSayisi(), 0);
        // The same call goes through once the line can be written.
        QCOMPARE(p.TekrarSiparisVer(kopyasi(m_bayi), 5, idno).satirSayisi(), 2);
        QCOMPARE(sepet(5).satirSayisi(), 2);
    }
};

QTEST_GUILESS_MAIN(TstTekrarSiparis)
#include "tst_tekrarsiparis.moc"
