// Quick order and the re-check before sending, on the reference server through the client's
// proxy: matching in one call, adding all lines or none at the server's prices, the ticked
// lines whose figures changed since they were added, and an order refused when they changed
// again after the re-check.

#include "yardim_istemci.h"

#include "para.h"
#include "proxim.h"
#include "tel.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "testveritabani.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace zelvar;

namespace
{

// Runs a reference server on a fresh database, registers a dealer and a staff user on the same
// account and keeps each session token, so later calls join a session without signing in again. A
// direct database connection to the server's data folder lets the tests read expected figures and
// change prices, stock states and discounts behind the server's back, then undo them. Before each
// test the dealer's basket is emptied. Quick-order calls take tab-separated lines, and the
// re-check hands back a number that a later order must carry.
constexpr int kCari = 10; // an account no other server test touches

} // namespace

class TstHizliSiparis : public QObject
{
    Q_OBJECT

    TestVeritabani m_vt; // outlives the server
    // Declared after m_vt, so it is destroyed before it: the database outlives the server.
    std::unique_ptr<TestSunucusu> m_sunucu;
    TSonucBilgisi m_bayi;
    TSonucBilgisi m_personel;
    QSqlDatabase m_db;

    // Filled by oturum(); ac() reads it to join a session by the user's number.
    QHash<int, QString> m_anahtarlar; // session tokens by user number

    // A connection in the session of `kim` (the dealer unless told).
    std::unique_ptr<Baglanti> ac(const TSonucBilgisi* kim = nullptr)
    {
        auto b = baglanti(m_sunucu->rpcPort());
        // value() gives an empty string for a number that never signed in, so such a connection
        // carries an empty session.
        b->setOturum(m_anahtarlar.value((kim ? *kim : m_bayi).Sirano()));
        return b;
    }

    TSonucBilgisi oturum(const QString& id, const QString& ad, const QString& sifre)
    {
        auto b = baglanti(m_sunucu->rpcPort());
        const TSonucBilgisi k = testGirisi(*b, id, ad, sifre);
        // The token is read from the connection after sign-in and stored under the user's number.
        // A second sign-in of the same user replaces it.
        m_anahtarlar.insert(k.Sirano(), b->oturum());
        return k;
    }

    void sql(const QString& komut, const QVariantList& degerler = {})
    {
        QSqlQuery q(m_db);
        q.prepare(komut);
        // Values bind by position, so they must follow the order of the "?" placeholders in the
        // command.
        for (int i = 0; i < degerler.size(); ++i)
            q.bindValue(i, degerler[i]);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }

    QVariant tek(const QString& komut, const QVariantList& degerler = {})
    {
        QSqlQuery q(m_db);
        q.prepare(komut);
        for (int i = 0; i < degerler.size(); ++i)
            q.bindValue(i, degerler[i]);
        // An invalid QVariant comes back when the query fails or finds no row, so toInt() or
        // toString() on it then gives 0 or an empty string.
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }

    void sepetiBosalt()
    {
        auto b = ac();
        TServerMethods1Client p(*b);
        p.SepetHepsiniSil(kopyasi(m_bayi));
    }

    // The part's row as the account sees it in a search.
    SonucTablosu parca(int stokno)
    {
        auto b = ac();
        TServerMethods1Client p(*b);
        // The barcode is the part number minus one, padded to six digits: part 12 gives
        // "ZV000011".
        const QString barkod = QStringLiteral("ZV%1").arg(stokno - 1, 6, 10, QLatin1Char('0'));
        const SonucTablosu t = p.StokAraGetir(barkod, kopyasi(m_bayi));
        // A barcode search may also return other parts, so only the row whose STOK_STOKNO equals
        // stokno is kept, in a table with the same columns.
        SonucTablosu tek;
        for (int c = 0; c < t.sutunSayisi(); ++c)
            tek.sutunEkle(t.sutun(c));
        for (int r = 0; r < t.satirSayisi(); ++r) {
            if (t.tamsayi(r, u"STOK_STOKNO") != stokno)
                continue;
            tek.satirEkle();
            for (int c = 0; c < t.sutunSayisi(); ++c)
                tek.yaz(0, c, t.deger(r, c));
        }
        return tek;
    }

private slots:
    void initTestCase()
    {
        m_sunucu = std::make_unique<TestSunucusu>(400, QMap<QString, QString>{}, m_vt.sunucuArgumanlari());
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("TEST-HIZLI"), QStringLiteral("HIZLIBAYI"), QStringLiteral("P1"), 0,
                                 kCari));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("TEST-HIZLI-P"), QStringLiteral("HIZLIPERSONEL"), QStringLiteral("P2"),
                                 1, kCari));
        m_bayi = oturum(QStringLiteral("TEST-HIZLI"), QStringLiteral("HIZLIBAYI"), QStringLiteral("P1"));
        m_personel = oturum(QStringLiteral("TEST-HIZLI-P"), QStringLiteral("HIZLIPERSONEL"), QStringLiteral("P2"));
        m_db = m_vt.ac(m_sunucu->veriKlasoru(), QStringLiteral("hizli"));
        QVERIFY(m_db.isOpen());
    }

    void cleanupTestCase()
    {
        // The handle is released before its connection name is removed; removing a connection that
        // is still in use makes Qt warn.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("hizli"));
    }

    // Each test starts from an empty basket, so counts and quantities do not carry over between
    // tests.
    void init() { sepetiBosalt(); }

    // One call answers a list: each line by its number, an ambiguous one with every candidate.
    void eslestirmeTekCagrida()
    {
        // An OEM number two parts of different makes replace.
        const int sahibi = tek(QStringLiteral("SELECT s.stokno FROM stok s WHERE s.oem2 <> '' AND EXISTS "
                                              "(SELECT 1 FROM stok t WHERE t.oem1 = s.oem2 AND t.stokno <> s.stokno) "
                                              "ORDER BY s.stokno"))
                               .toInt();
        // Takes the lowest-numbered part whose second OEM number is another part's first OEM
        // number, so that code must match two or more parts.
        const QString paylasilan = tek(QStringLiteral("SELECT oem2 FROM stok WHERE stokno = ?"), {sahibi}).toString();
        QVERIFY(!paylasilan.isEmpty());
        auto b = ac();
        TServerMethods1Client p(*b);
        const SonucTablosu t = p.HizliSiparisEslestir(
            kopyasi(m_bayi), kCari, QStringLiteral("3\tzv000011\t2\n7\t%1\t1\n9\tYOK-BOYLE-KOD\t4\n").arg(paylasilan));
        QCOMPARE(t.tamsayi(0, u"SATIR"), 3);
        QCOMPARE(t.tamsayi(0, u"SONUC"), 1);
        QCOMPARE(t.tamsayi(0, u"STOK_STOKNO"), 12);
        QCOMPARE(t.metin(0, u"ESLESEN"), QStringLiteral("Barkod"));
        const SonucTablosu arama = parca(12);
        QCOMPARE(t.ondalik(0, u"NETFIYAT"), arama.ondalik(0, u"NETFIYAT"));
        QCOMPARE(t.ondalik(0, u"FIYAT"), arama.ondalik(0, u"FIYAT"));
        QCOMPARE(t.metin(0, u"INDIRIMYAZI"), arama.metin(0, u"INDIRIMYAZI"));
        QList<qint64> adaylar;
        for (int r = 1; r < t.satirSayisi() && t.tamsayi(r, u"SATIR") == 7; ++r) {
            QCOMPARE(t.tamsayi(r, u"SONUC"), 2);
            adaylar << t.tamsayi(r, u"STOK_STOKNO");
        }
        QVERIFY2(adaylar.contains(sahibi) && adaylar.size() >= 2, qPrintable(QString::number(adaylar.size())));
        QCOMPARE(t.tamsayi(t.satirSayisi() - 1, u"SATIR"), 9);
        QCOMPARE(t.tamsayi(t.satirSayisi() - 1, u"SONUC"), 0);
    }

    // All lines or none, at the account's prices whatever the list said; the same part twice
    // is one line; a part already in the basket gets the quantity added.
    void ekleHepsiYaDaHicbiri()
    {
        auto b = ac();
        TServerMethods1Client p(*b);
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.HizliSiparisEkle(kopyasi(m_bayi), kCari, "12\t2\n999999\t1\n"));
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.HizliSiparisEkle(kopyasi(m_bayi), kCari, "12\t2\n13\t0\n"));
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.HizliSiparisEkle(kopyasi(m_bayi), kCari, "12\t2\n13\t1.5\n"));
        QCOMPARE(p.SepetVer2(kCari).satirSayisi(), 0);

        // Part 14 goes in first with quantity 3 at a price of 0.01, so the check below shows that
        // the server's price replaces it.
        QCOMPARE(p.SepetEkle2(kopyasi(m_bayi), kCari, 14, "", "", 3, 20, 0.01, 0, 0, 0, 0, 0, 0), 1);
        // Four lines name three parts. Part 12 twice makes one line of 2+3=5, part 14 becomes
        // 3+5=8 and part 13 is 1; the call returns the three distinct parts.
        QCOMPARE(p.HizliSiparisEkle(kopyasi(m_bayi), kCari, "12\t2\n14\t5\n13\t1\n12\t3\n"), 3);
        const SonucTablosu sepet = p.SepetVer2(kCari);
        QCOMPARE(sepet.satirSayisi(), 3);
        QHash<qint64, int> satir;
        for (int r = 0; r < sepet.satirSayisi(); ++r)
            satir.insert(sepet.tamsayi(r, u"STOKNO"), r);
        QCOMPARE(sepet.ondalik(satir[12], u"MIKTAR"), 5.0);
        QCOMPARE(sepet.ondalik(satir[14], u"MIKTAR"), 8.0);
        QCOMPARE(sepet.ondalik(satir[13], u"MIKTAR"), 1.0);
        for (int stokno : {12, 13, 14}) {
            const SonucTablosu arama = parca(stokno);
            const int r = satir[stokno];
            QCOMPARE(sepet.ondalik(r, u"BIRIMFIYAT"), arama.ondalik(0, u"FIYAT"));
            const Oranlar o{arama.ondalik(0, u"IND1"), arama.ondalik(0, u"IND2"), arama.ondalik(0, u"IND3"),
                            arama.ondalik(0, u"IND4")};
            // The expected amounts are computed on the client from the search row's price, four
            // discounts and tax, and must equal the server's to the last digit.
            const SatirTutarlari beklenen =
                SatirHesapla(sepet.ondalik(r, u"MIKTAR"), arama.ondalik(0, u"FIYAT"), o, arama.ondalik(0, u"KDV"));
            QCOMPARE(sepet.ondalik(r, u"NETTUTAR"), beklenen.netTutar);
            QCOMPARE(sepet.ondalik(r, u"VERGITUTARI"), beklenen.vergiTutari);
            QCOMPARE(sepet.tamsayi(r, u"SEC"), 1);
        }
    }

    // A part withdrawn from sale is matched but refused with the line's number, and never added.
    void satistanKalkanParca()
    {
        // Marks part 30 as withdrawn; ZV000029 is its barcode by the rule in parca().
        sql(QStringLiteral("INSERT INTO satistan_kalkan (stokno, tarih) VALUES (30, '2024-01-01')"));
        auto b = ac();
        TServerMethods1Client p(*b);
        const SonucTablosu t = p.HizliSiparisEslestir(kopyasi(m_bayi), kCari, "6\tZV000029\t1\n");
        QCOMPARE(t.tamsayi(0, u"SONUC"), 3);
        QCOMPARE(t.metin(0, u"HATA"), QStringLiteral("Satır 6: parça satıştan kalktı"));
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.HizliSiparisEkle(kopyasi(m_bayi), kCari, "12\t1\n30\t1\n"));
        QCOMPARE(p.SepetVer2(kCari).satirSayisi(), 0);
        sql(QStringLiteral("DELETE FROM satistan_kalkan WHERE stokno = 30"));
    }

    void yetkiler()
    {
        auto b = ac();
        TServerMethods1Client p(*b);
        // kCari + 1 is an account the dealer is not registered on. The last call passes no user at
        // all.
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.HizliSiparisEslestir(kopyasi(m_bayi), kCari + 1, "1\tZV000011\t1\n"));
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.HizliSiparisEkle(kopyasi(m_bayi), kCari + 1, "12\t1\n"));
        qint64 kontrol = 0;
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.SepetDegisiklikVer(kopyasi(m_bayi), kCari + 1, kontrol));
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.HizliSiparisEkle(nullptr, kCari, "12\t1\n"));
    }

    void denetim_data()
    {
        QTest::addColumn<QString>("degisiklik"); // SQL run between adding and sending
        QTest::addColumn<QString>("geriAl");
        QTest::addColumn<bool>("fiyat");
        QTest::addColumn<bool>("durum");
        // A change to the account's discount touches both basket lines, hence 2. A price or state
        // change on part 21 touches only that one.
        QTest::addColumn<int>("degisen"); // changed lines of the two
        QTest::newRow("hiçbir şey değişmedi") << QString() << QString() << false << false << 0;
        QTest::newRow("fiyat değişti")
            << QStringLiteral("UPDATE stok SET listefiyat = listefiyat + 10 WHERE stokno = 21")
            << QStringLiteral("UPDATE stok SET listefiyat = listefiyat - 10 WHERE stokno = 21") << true << false << 1;
        QTest::newRow("stok durumu değişti")
            << QStringLiteral("UPDATE stok SET durum = CASE WHEN durum = 3 THEN 4 ELSE 3 END WHERE stokno = 21")
            << QString() << false << true << 1;
        QTest::newRow("cari indirimi değişti")
            << QStringLiteral("UPDATE cari SET ind1 = ind1 + 5 WHERE carino = 10")
            << QStringLiteral("UPDATE cari SET ind1 = ind1 - 5 WHERE carino = 10") << true << false << 2;
    }

    // The ticked lines that changed are listed old beside new; an order under the number of
    // an earlier re-check is refused untouched, one under the current number is made at the
    // figures shown.
    void denetim()
    {
        QFETCH(QString, degisiklik);
        QFETCH(QString, geriAl);
        QFETCH(bool, fiyat);
        QFETCH(bool, durum);
        QFETCH(int, degisen);
        auto b = ac();
        TServerMethods1Client p(*b);
        QCOMPARE(p.HizliSiparisEkle(kopyasi(m_bayi), kCari, "21\t2\n22\t1\n"), 2);
        qint64 once = 0;
        // With nothing changed yet, the first re-check lists no lines and sets once to the current
        // number.
        QCOMPARE(p.SepetDegisiklikVer(kopyasi(m_bayi), kCari, once).satirSayisi(), 0);
        const double eskiFiyat = p.SepetVer2(kCari).ondalik(0, u"BIRIMFIYAT");
        // Read before the change, so both the comparison and the later restore use the original
        // state.
        const int eskiDurum = tek(QStringLiteral("SELECT durum FROM stok WHERE stokno = 21")).toInt();
        if (!degisiklik.isEmpty())
            sql(degisiklik);

        qint64 sonra = 0;
        const SonucTablosu t = p.SepetDegisiklikVer(kopyasi(m_bayi), kCari, sonra);
        const bool degisti = fiyat || durum;
        QCOMPARE(t.satirSayisi(), degisen);
        // The re-check number moves only when one of the ticked lines' figures moved.
        QCOMPARE(sonra != once, degisti);
        const int siparisler = p.OncekiSiparisler(kCari).satirSayisi();
        if (degisti) {
            QCOMPARE(t.tamsayi(0, u"STOKNO"), 21);
            QCOMPARE(t.ondalik(0, u"ESKIFIYAT"), eskiFiyat);
            QCOMPARE(t.ondalik(0, u"MIKTAR"), 2.0);
            QCOMPARE(t.ondalik(0, u"YENIFIYAT") != eskiFiyat ||
                         t.metin(0, u"ESKIINDIRIMYAZI") != t.metin(0, u"YENIINDIRIMYAZI"),
                     fiyat);
            QCOMPARE(t.tamsayi(0, u"ESKIDURUM"), eskiDurum);
            QCOMPARE(t.tamsayi(0, u"YENIDURUM") != eskiDurum, durum);
            // The number of the re-check before the change no longer orders anything.
            QCOMPARE(p.SiparisKaydet2(kopyasi(m_bayi), kCari, 1, 1, QString(), m_bayi.Sirano(), 11, once), 2);
            QCOMPARE(p.OncekiSiparisler(kCari).satirSayisi(), siparisler);
            QCOMPARE(p.SepetVer2(kCari).satirSayisi(), 2);
        }
        // Under the current number the order is made (result 1) and the basket is emptied.
        QCOMPARE(p.SiparisKaydet2(kopyasi(m_bayi), kCari, 1, 1, QString(), m_bayi.Sirano(), 11, sonra), 1);
        const SonucTablosu siparis = p.OncekiSiparisler(kCari);
        QCOMPARE(siparis.satirSayisi(), siparisler + 1);
        const SonucTablosu satirlar = p.SiparisAyrintisi2(kCari, int(siparis.tamsayi(0, u"IDNO")));
        QCOMPARE(satirlar.satirSayisi(), 2);
        const double siparisFiyati = satirlar.ondalik(0, u"BIRIMFIYAT");
        // The order is made at the new price the re-check showed, not at the price the line had
        // when it was added.
        QCOMPARE(siparisFiyati, degisti ? t.ondalik(0, u"YENIFIYAT") : eskiFiyat);
        QCOMPARE(p.SepetVer2(kCari).satirSayisi(), 0);

        if (!geriAl.isEmpty())
            sql(geriAl);
        // Restores part 21's state from the value read before the change, whichever way it was
        // toggled.
        if (durum)
            sql(QStringLiteral("UPDATE stok SET durum = ? WHERE stokno = 21"), {eskiDurum});
    }

    // A price staff set is kept: a change of the catalogue's price does not show for it.
    void personelFiyatiKalir()
    {
        auto b = ac();
        TServerMethods1Client p(*b);
        auto bp = ac(&m_personel);
        // The staff user puts part 23 into the account's basket at a price of 77.5 that staff
        // chose.
        QCOMPARE(TServerMethods1Client(*bp).SepetEkle2(kopyasi(m_personel), kCari, 23, "", "", 1, 20, 77.5, 0, 0, 0, 0,
                                                       0, 0),
                 1);
        sql(QStringLiteral("UPDATE stok SET listefiyat = listefiyat + 10 WHERE stokno = 23"));
        qint64 kontrol = 0;
        // The dealer's re-check lists nothing even though the catalogue price of part 23 rose by
        // 10.
        QCOMPARE(p.SepetDegisiklikVer(kopyasi(m_bayi), kCari, kontrol).satirSayisi(), 0);
        sql(QStringLiteral("UPDATE stok SET listefiyat = listefiyat - 10 WHERE stokno = 23"));
    }
};

QTEST_GUILESS_MAIN(TstHizliSiparis)
#include "tst_hizlisiparis.moc"
