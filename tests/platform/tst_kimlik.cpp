/*
 * Tests the machine and user identifier functions against a fake platform whose fields supply the
 * raw values that the queries return. Each test builds a SahtePlatform on the stack, fills only
 * the fields it needs and then calls the free function, so the fake is in place during the call.
 * Data-driven rows cover how names are shortened, which internal address and adapter address are
 * chosen, how disk serials are cased, and how the computer identifier falls back from disk serial
 * to adapter address. They also cover how serials found in the configured known-disk table are
 * replaced.
 */
#include "platform/kimlik.h"
#include "platform/yapilandirma.h"

#include "sahteplatform.h"

#include <QTest>

using namespace zelvar;
using zelvar::test::bagdastirici;
using zelvar::test::SahtePlatform;

class TstKimlik : public QObject
{
    Q_OBJECT

private slots:
    // Resets the current configuration before each test, so the table that bilinenDiskler installs
    // does not carry into later tests.
    void init() { Yapilandirma::setGecerli(Yapilandirma()); }

    void bilgisayarAdi_data()
    {
        QTest::addColumn<QString>("ham");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("kısa") << "BAYI-PC"
                              << "BAYI-PC";
        // Only the part before the first dot is kept.
        QTest::newRow("alan adıyla") << "muhasebe01.firma.local"
                                     << "muhasebe01";
        QTest::newRow("15 karakter") << "ABCDEFGHIJKLMNO"
                                     << "ABCDEFGHIJKLMNO";
        // Names over 15 characters are cut to their first 15: 'muhasebe-bilgisayari-03' keeps
        // 'muhasebe-bilgis'.
        QTest::newRow("uzun kesilir") << "muhasebe-bilgisayari-03"
                                      << "muhasebe-bilgis";
        // An empty raw value stands for a failed query and gives an empty result.
        QTest::newRow("sorgu başarısız") << ""
                                         << "";
    }
    void bilgisayarAdi()
    {
        QFETCH(QString, ham);
        QFETCH(QString, beklenen);
        SahtePlatform p;
        p.bilgisayar = ham;
        QCOMPARE(BilgisayarAdiAl(), beklenen);
    }

    void kullaniciAdi_data()
    {
        QTest::addColumn<QString>("ham");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("15 karakter kalır") << "abcdefghijklmno"
                                           << "abcdefghijklmno";
        // Unlike the computer name, a user name over 15 characters is dropped entirely rather than
        // cut.
        QTest::newRow("16 karakter boş") << "abcdefghijklmnop"
                                         << "";
        QTest::newRow("daha uzun boş") << "abcdefghijklmnopqrstu"
                                       << "";
        // Non-ASCII letters pass through unchanged.
        QTest::newRow("Türkçe harfler") << "gülşen"
                                        << "gülşen";
        QTest::newRow("sorgu başarısız") << ""
                                         << "";
    }
    void kullaniciAdi()
    {
        QFETCH(QString, ham);
        QFETCH(QString, beklenen);
        SahtePlatform p;
        p.kullanici = ham;
        QCOMPARE(KullaniciAdiAl(), beklenen);
    }

    void icIp_data()
    {
        QTest::addColumn<QStringList>("makine");
        QTest::addColumn<QStringList>("bagdastirici");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("ilk adres") << QStringList{"192.168.1.5", "10.0.0.2"} << QStringList{} << "192.168.1.5";
        QTest::newRow("127.0.1.1 atlanır") << QStringList{"127.0.1.1", "192.168.1.5"} << QStringList{} << "192.168.1.5";
        // When the host list holds only that entry, an adapter address is used instead.
        QTest::newRow("ad yalnız döngüye") << QStringList{"127.0.1.1"} << QStringList{"10.0.0.7"} << "10.0.0.7";
        // When nothing is found, the result falls back to 127.0.0.1.
        QTest::newRow("hiçbiri") << QStringList{} << QStringList{} << "127.0.0.1";
        // Neither 'abc' nor '::1' is taken, so the fallback applies.
        QTest::newRow("bozuk metin") << QStringList{"abc"} << QStringList{"::1"} << "127.0.0.1";
    }
    void icIp()
    {
        QFETCH(QStringList, makine);
        QFETCH(QStringList, bagdastirici);
        QFETCH(QString, beklenen);
        SahtePlatform p;
        p.makineAdresleri = makine;
        p.bagdastiriciAdresleri = bagdastirici;
        QCOMPARE(IcIpAl(), beklenen);
    }

    void macAdresi_data()
    {
        QTest::addColumn<QStringList>("adresler");
        QTest::addColumn<QString>("beklenen");
        // The first address is taken and upper-cased.
        QTest::newRow("ilk gerçek") << QStringList{"02-fc-00-00-00-01", "aa-bb-cc-dd-ee-ff"} << "02-FC-00-00-00-01";
        // All-zero addresses are skipped.
        QTest::newRow("sıfırdan sonra ikinci")
            << QStringList{"00-00-00-00-00-00", "0A-1B-2C-3D-4E-5F"} << "0A-1B-2C-3D-4E-5F";
        // An unreadable first entry ends the search with an empty result, even though a valid
        // address follows. An unreadable entry after the first is skipped instead, as the next row
        // shows.
        QTest::newRow("ilk okunamaz, arama biter") << QStringList{"!", "0A-1B-2C-3D-4E-5F"} << "";
        QTest::newRow("sonraki okunamaz atlanır")
            << QStringList{"00-00-00-00-00-00", "!", "0A-1B-2C-3D-4E-5F"} << "0A-1B-2C-3D-4E-5F";
        QTest::newRow("hepsi sıfır") << QStringList{"00-00-00-00-00-00", "00-00-00-00-00-00"} << "";
        QTest::newRow("bağdaştırıcı yok") << QStringList{} << "";
    }
    void macAdresi()
    {
        QFETCH(QStringList, adresler);
        QFETCH(QString, beklenen);
        SahtePlatform p;
        for (const QString& a : adresler)
            p.bagdastiricilar << bagdastirici(a);
        QCOMPARE(MacAdresiAl(), beklenen);
    }

    void diskSeriBuyukHarf()
    {
        // Serials are upper-cased the same way whatever the user's language ("i" -> "I", not "İ").
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        SahtePlatform p;
        p.disk = [] { return QStringLiteral("  wd-wcc4n1fi "); };
        // Trimming belongs to the identifier, not to the serial.
        QCOMPARE(DiskSeriNoAl(), QStringLiteral("  WD-WCC4N1FI "));
        // Restores the C locale so that later tests run without the Turkish default.
        QLocale::setDefault(QLocale::c());
        // With no disk query the call throws std::runtime_error rather than returning empty.
        p.disk = nullptr;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, DiskSeriNoAl());
    }

    void bilgisayarId_data()
    {
        QTest::addColumn<QString>("disk"); // "!" = the query fails
        QTest::addColumn<QStringList>("adresler");
        QTest::addColumn<QString>("beklenen");
        // All whitespace is removed, whether leading, inner or tabs: '   WD-WX 41 A8\t2K ' becomes
        // 'WD-WX41A82K'.
        QTest::newRow("baştaki ve aradaki boşluklar")
            << "   WD-WX 41 A8\t2K " << QStringList{"0A-1B-2C-3D-4E-5F"} << "WD-WX41A82K";
        // A failed disk query falls back to the adapter rule, which here skips the all-zero
        // adapter.
        QTest::newRow("disk yok, ikinci bağdaştırıcı")
            << "!" << QStringList{"00-00-00-00-00-00", "0A-1B-2C-3D-4E-5F"} << "0A-1B-2C-3D-4E-5F";
        // A serial made only of spaces counts as missing.
        QTest::newRow("disk boş, bağdaştırıcıya düşer")
            << "   " << QStringList{"0A-1B-2C-3D-4E-5F"} << "0A-1B-2C-3D-4E-5F";
        // The only adapter is unreadable, so both sources fail and the identifier is empty.
        QTest::newRow("ne disk ne bağdaştırıcı") << "!" << QStringList{"!"} << "";
    }
    void bilgisayarId()
    {
        QFETCH(QString, disk);
        QFETCH(QStringList, adresler);
        QFETCH(QString, beklenen);
        SahtePlatform p;
        if (disk != QLatin1String("!"))
            p.disk = [disk] { return disk; };
        for (const QString& a : adresler)
            p.bagdastiricilar << bagdastirici(a);
        QCOMPARE(BilgisayarIdAl(), beklenen);
    }

    void bilinenDiskler_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("beklenen");
        // Serials found in the configured known-disk table are replaced by bilinenDiskKimligi.
        QTest::newRow("40 karakterlik") << "0025_3853_81B0_1F21_AB00_1C2D_3E4F_5A6B."
                                        << "100200300400";
        QTest::newRow("15 karakterlik") << "S3Z9NB0K654321Y"
                                        << "100200300400";
        // Spaces are removed before the serial is matched.
        QTest::newRow("boşluklu yazılmış") << " S3Z9NB0K 654321Y "
                                           << "100200300400";
        // A lower-case report matches the upper-case entry because the serial is upper-cased
        // first.
        QTest::newRow("küçük harfle bildirilen") << "s3z9nb0k654321y"
                                                 << "100200300400";
        // Equal to the table's lower-case entry as reported, but upper-cased before comparing.
        QTest::newRow("yalnız harf büyüklüğü tutan") << "s3z9nb0k123456x"
                                                     << "S3Z9NB0K123456X";
        QTest::newRow("tabloda yok") << "WD-WX41A82K"
                                     << "WD-WX41A82K";
    }
    void bilinenDiskler()
    {
        QFETCH(QString, disk);
        QFETCH(QString, beklenen);
        Yapilandirma y;
        // The table holds a repeated entry and a lower-case entry.
        y.bilinenDiskler = {"0025_3853_81B0_1F21_AB00_1C2D_3E4F_5A6B.", "s3z9nb0k123456x", "S3Z9NB0K654321Y",
                            "S3Z9NB0K654321Y"};
        y.bilinenDiskKimligi = QStringLiteral("100200300400");
        Yapilandirma::setGecerli(y);
        SahtePlatform p;
        p.disk = [disk] { return disk; };
        QCOMPARE(BilgisayarIdAl(), beklenen);
    }

    // The arguments are the disk serial, the adapter address, the known-disk table and the
    // replacement identifier, in that order.
    void bilgisayarIdKurali()
    {
        const QStringList tablo{"ABC123", "abc456"};
        // ' ABC 123 ' loses its spaces, matches 'ABC123' and is replaced by '999'.
        QCOMPARE(bilgisayarIdHesapla(" ABC 123 ", "", tablo, "999"), QStringLiteral("999"));
        // 'ABC456' does not match 'abc456': only the serial is upper-cased, not the table entries.
        QCOMPARE(bilgisayarIdHesapla("ABC456", "", tablo, "999"), QStringLiteral("ABC456"));
        // With an empty serial, the adapter address is the identifier.
        QCOMPARE(bilgisayarIdHesapla("", "AB-CD", tablo, "999"), QStringLiteral("AB-CD"));
        // Without a replacement identifier the table changes nothing.
        QCOMPARE(bilgisayarIdHesapla("ABC123", "", tablo, ""), QStringLiteral("ABC123"));
        // An empty identifier never matches an (empty) entry.
        QCOMPARE(bilgisayarIdHesapla("", "", {""}, "999"), QString());
    }
};

QTEST_GUILESS_MAIN(TstKimlik)
#include "tst_kimlik.moc"
