// The server's command line: what it accepts and refuses, its exit codes, registration and
// a clean end on SIGTERM and SIGINT.

#include "baglanti.h"
#include "proxim.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "uygulama/komutsatiri.h"

#include <QBuffer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>

using zelvar::uygulama::Secenekler;

namespace
{

struct Sonuc {
    int kod = -1;
    QString cikti;
    QString hata;
};

Sonuc calistir(const QStringList& argumanlar, const QByteArray& girdi = {})
{
    const QString bin = qEnvironmentVariable("ZELVAR_BIN");
    QProcess p;
    p.start(bin + QStringLiteral("/zelvarb2b-server"), argumanlar);
    p.write(girdi);
    p.closeWriteChannel();
    Sonuc s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    s.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.cikti = QString::fromUtf8(p.readAllStandardOutput());
    s.hata = QString::fromUtf8(p.readAllStandardError());
    return s;
}

} // namespace

class TstKomutSatiri : public QObject
{
    Q_OBJECT

private slots:
    void gecerli()
    {
        Secenekler s;
        QString hata;
        QVERIFY(zelvar::uygulama::komutSatiriCoz({}, s, hata));
        QCOMPARE(s.komut, Secenekler::Komut::Sun);
        QCOMPARE(s.port, quint16(9090));
        QCOMPARE(s.webPort, quint16(8080));
        QCOMPARE(s.adres, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(s.istemciSurumu, 2);

        QVERIFY(
            zelvar::uygulama::komutSatiriCoz({"--data", "/tmp/x", "--port=0", "--web-port", "0", "--demo",
                                              "--demo-items", "200000", "--listen", "0.0.0.0", "--client-version", "3"},
                                             s, hata));
        QCOMPARE(s.veriKlasoru, QStringLiteral("/tmp/x"));
        QCOMPARE(s.port, quint16(0));
        QCOMPARE(s.demoParca, 200000);
        QCOMPARE(s.adres, QHostAddress(QStringLiteral("0.0.0.0")));
        QCOMPARE(s.istemciSurumu, 3);

        QVERIFY(zelvar::uygulama::komutSatiriCoz({"register", "--data", "d", "--id", "ID 1", "--user", "AHMET",
                                                  "--password-stdin", "--kind", "2", "--account", "3"},
                                                 s, hata));
        QCOMPARE(s.komut, Secenekler::Komut::Kaydet);
        QCOMPARE(s.bilgisayarId, QStringLiteral("ID 1"));
        QVERIFY(s.sifreGirdiden);
        QCOMPARE(s.sifreDosyasi, QString());
        QCOMPARE(s.tip, 2);
        QCOMPARE(s.carino, 3);
        QVERIFY(zelvar::uygulama::komutSatiriCoz({"register", "--this-workstation", "--user", "A", "--password-file",
                                                  "/run/parola", "--kind", "0", "--account", "1"},
                                                 s, hata));
        QCOMPARE(s.sifreDosyasi, QStringLiteral("/run/parola"));
        QVERIFY(!s.sifreGirdiden);
        QVERIFY(s.buIstasyon);
    }

    void gecersiz_data()
    {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::newRow("bilinmeyen seçenek") << QStringList{"--portt", "1"};
        QTest::newRow("port büyük") << QStringList{"--port", "70000"};
        QTest::newRow("port sayı değil") << QStringList{"--port", "abc"};
        QTest::newRow("port eksi") << QStringList{"--port=-1"};
        QTest::newRow("değer eksik") << QStringList{"--data"};
        QTest::newRow("az parça") << QStringList{"--demo-items", "10"};
        QTest::newRow("adres") << QStringList{"--listen", "bir.yer"};
        QTest::newRow("iki kez") << QStringList{"--port", "1", "--port", "2"};
        QTest::newRow("aynı port") << QStringList{"--port", "5000", "--web-port", "5000"};
        QTest::newRow("sürüm 0") << QStringList{"--client-version", "0"};
        QTest::newRow("sertifika anahtarsız") << QStringList{"--tls-cert", "s.pem"};
        QTest::newRow("şifresiz ve sertifikalı") << QStringList{"--plain", "--tls-cert", "s.pem", "--tls-key", "a.pem"};
        QTest::newRow("şifresiz değer almaz") << QStringList{"--plain=1"};
        QTest::newRow("kayıtta şifresiz") << QStringList{
            "register", "--id", "X", "--user", "A", "--password-stdin", "--kind", "0", "--account", "1", "--plain"};
        QTest::newRow("bilinmeyen komut") << QStringList{"sil"};
        QTest::newRow("serbest argüman") << QStringList{"--port", "1", "fazla"};
        QTest::newRow("kayıtta kimlik yok")
            << QStringList{"register", "--user", "A", "--password-stdin", "--kind", "0", "--account", "1"};
        QTest::newRow("kayıtta iki kimlik")
            << QStringList{"register",         "--id",   "X", "--this-workstation", "--user", "A",
                           "--password-stdin", "--kind", "0", "--account",          "1"};
        QTest::newRow("kayıtta tip büyük")
            << QStringList{"register", "--id", "X", "--user", "A", "--password-stdin", "--kind", "7", "--account", "1"};
        QTest::newRow("kayıtta şifre yok")
            << QStringList{"register", "--id", "X", "--user", "A", "--kind", "0", "--account", "1"};
        QTest::newRow("şifre komut satırında") << QStringList{
            "register", "--id", "X", "--user", "A", "--password", "GIZLIPAROLA", "--kind", "0", "--account", "1"};
        QTest::newRow("şifre iki yerden")
            << QStringList{"register",        "--id", "X",      "--user", "A",         "--password-stdin",
                           "--password-file", "f",    "--kind", "0",      "--account", "1"};
        QTest::newRow("kayıtta cari yok")
            << QStringList{"register", "--id", "X", "--user", "A", "--password-stdin", "--kind", "0"};
        QTest::newRow("sunucu seçeneği kayıtta") << QStringList{"register", "--port", "1"};
        QTest::newRow("bayrağa değer") << QStringList{"register", "--this-workstation=1"};
        QTest::newRow("sunucu seçeneği giden kutusunda") << QStringList{"outbox", "--port", "1"};
        QTest::newRow("istek numarasız") << QStringList{"apply-request"};
        QTest::newRow("istek numarası sıfır") << QStringList{"apply-request", "--number", "0"};
        QTest::newRow("istek numarası metin") << QStringList{"apply-request", "--number", "on"};
        QTest::newRow("istekte kayıt seçeneği") << QStringList{"apply-request", "--number", "1", "--user", "A"};
    }

    void gecersiz()
    {
        QFETCH(QStringList, argumanlar);
        Secenekler s;
        QString hata;
        QVERIFY(!zelvar::uygulama::komutSatiriCoz(argumanlar, s, hata));
        QVERIFY(!hata.isEmpty());
        // The program itself refuses with exit code 2 and says why.
        const Sonuc sonuc = calistir(argumanlar);
        QCOMPARE(sonuc.kod, 2);
        QVERIFY2(sonuc.hata.contains(hata), qPrintable(sonuc.hata));
        QVERIFY(sonuc.cikti.isEmpty());
        QVERIFY(!sonuc.hata.contains(QStringLiteral("GIZLIPAROLA")));
    }

    // The register password: the first line of standard input or of a file, without its line
    // end, and never empty.
    void sifreOkunur_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("dosyadan");
        QTest::addColumn<QString>("sifre"); // empty: refused
        QTest::newRow("girdi, satır sonu") << QByteArray("ZV1000\n") << false << QStringLiteral("ZV1000");
        QTest::newRow("girdi, satır sonsuz") << QByteArray("ZV1000") << false << QStringLiteral("ZV1000");
        QTest::newRow("windows satır sonu") << QByteArray("ÇĞ 1\r\nikinci") << false << QStringLiteral("ÇĞ 1");
        QTest::newRow("boşluklar korunur") << QByteArray(" A B \n") << true << QStringLiteral(" A B ");
        QTest::newRow("dosyada ilk satır") << QByteArray("P9\nP10\n") << true << QStringLiteral("P9");
        QTest::newRow("boş girdi") << QByteArray() << false << QString();
        QTest::newRow("boş satır") << QByteArray("\nP9\n") << true << QString();
    }

    void sifreOkunur()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(bool, dosyadan);
        QFETCH(QString, sifre);
        Secenekler s;
        QBuffer girdi;
        QTemporaryFile dosya;
        if (dosyadan) {
            QVERIFY(dosya.open());
            dosya.write(icerik);
            dosya.close();
            s.sifreDosyasi = dosya.fileName();
        } else {
            girdi.setData(icerik);
            s.sifreGirdiden = true;
        }
        QVERIFY(girdi.open(QIODevice::ReadOnly));
        QString hata;
        QCOMPARE(zelvar::uygulama::sifreOku(s, girdi, hata), !sifre.isEmpty());
        QCOMPARE(s.sifre, sifre);
        QCOMPARE(hata.isEmpty(), !sifre.isEmpty());
    }

    // A database address is printed without its password, whether it cannot be read or the
    // database cannot be reached.
    void veritabaniParolasiYazilmaz_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<int>("kod");
        QTest::newRow("okunamayan") << QStringLiteral("postgresql://kemal:GIZLIPAROLA@") << 2;
        QTest::newRow("bilinmeyen tür") << QStringLiteral("mysql://kemal:GIZLIPAROLA@yer/db") << 2;
        QTest::newRow("ulaşılamayan") << QStringLiteral("postgresql://kemal:GIZLIPAROLA@127.0.0.1:1/db") << 1;
    }

    void veritabaniParolasiYazilmaz()
    {
        QFETCH(QString, adres);
        QFETCH(int, kod);
        QTemporaryDir klasor;
        const Sonuc sonuc = calistir({"--data", klasor.path(), "--port", "0", "--web-port", "0", "--db", adres});
        QCOMPARE(sonuc.kod, kod);
        QVERIFY(!sonuc.hata.isEmpty());
        QVERIFY2(!sonuc.hata.contains(QStringLiteral("GIZLIPAROLA")), qPrintable(sonuc.hata));
        QVERIFY(!sonuc.cikti.contains(QStringLiteral("GIZLIPAROLA")));
        QVERIFY(sonuc.hata.contains(QStringLiteral("kemal")));
    }

    void yardimVeDemoKullanicilari()
    {
        const Sonuc yardim = calistir({"--help"});
        QCOMPARE(yardim.kod, 0);
        QVERIFY(yardim.cikti.contains(QStringLiteral("register")));
        const Sonuc demo = calistir({"demo-users"});
        QCOMPARE(demo.kod, 0);
        QVERIFY(demo.cikti.contains(QStringLiteral("ORHAN\tZV1000\t0\t1\t1\tDEMO-BAYI-0")));
        QVERIFY(demo.cikti.contains(QStringLiteral("MURAT\tZV2200\t2\t")));
    }

    void kayitVeSonlandirma()
    {
        TestSunucusu sunucu(100);
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        const Sonuc kayit = calistir({"register", "--data", sunucu.veriKlasoru(), "--id", "ISTASYON-9", "--user",
                                      "YENI", "--password-stdin", "--kind", "3", "--account", "4"},
                                     "Gizli-Parola-9\n");
        QCOMPARE(kayit.kod, 0);
        QCOMPARE(kayit.cikti, QStringLiteral("ISTASYON-9\n"));
        const Sonuc yanlisCari = calistir({"register", "--data", sunucu.veriKlasoru(), "--id", "ISTASYON-9", "--user",
                                           "YENI", "--password-stdin", "--kind", "3", "--account", "777"},
                                          "Gizli-Parola-9\n");
        QCOMPARE(yanlisCari.kod, 2);
        QVERIFY(yanlisCari.hata.contains(QStringLiteral("777")));
        const Sonuc girdisiz = calistir({"register", "--data", sunucu.veriKlasoru(), "--id", "ISTASYON-9", "--user",
                                         "YENI", "--password-stdin", "--kind", "3", "--account", "4"});
        QCOMPARE(girdisiz.kod, 2);
        // What is stored is a salted hash (a password long enough that the hash cannot
        // hold it by chance): the same password twice gives two different ones.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kayit-denetimi"));
        db.setDatabaseName(sunucu.veriKlasoru() + QStringLiteral("/zelvarb2b.db"));
        QVERIFY(db.open());
        auto ozet = [&db] {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT sifre FROM kullanici WHERE adi = 'YENI'"));
            return q.next() ? q.value(0).toString() : QString();
        };
        const QString ilk = ozet();
        QVERIFY2(ilk.startsWith(QStringLiteral("$argon2id$")), qPrintable(ilk));
        QVERIFY(!ilk.contains(QStringLiteral("Gizli-Parola-9")));
        QCOMPARE(calistir({"register", "--data", sunucu.veriKlasoru(), "--id", "ISTASYON-9", "--user", "YENI",
                           "--password-stdin", "--kind", "3", "--account", "4"},
                          "Gizli-Parola-9\n")
                     .kod,
                 0);
        QVERIFY(ozet() != ilk);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kayit-denetimi"));

        // A taken port is a failure to start, not a bad argument.
        QTcpServer dolu;
        QVERIFY(dolu.listen(QHostAddress::LocalHost));
        const Sonuc mesgul =
            calistir({"--data", sunucu.veriKlasoru(), "--port", QString::number(dolu.serverPort()), "--web-port", "0"});
        QCOMPARE(mesgul.kod, 1);
        QVERIFY(!mesgul.cikti.contains(QStringLiteral("ready")));

        QVERIFY(sunucu.durdur());

        // The version the server expects reaches the client's session record.
        TestSunucusu ikinci(100, {}, {QStringLiteral("--client-version"), QStringLiteral("3")});
        QVERIFY2(ikinci.hazir(), qPrintable(ikinci.hata()));
        {
            zelvar::Baglanti b;
            b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
            b.Params()[QStringLiteral("Port")] = QString::number(ikinci.rpcPort());
            b.Open();
            zelvar::TServerMethods1Client p(b);
            QCOMPARE(p.BuyukGetir(QStringLiteral("DEMO-BAYI-0"))->Version(), 3);
            QCOMPARE(p.BuyukGetir(QStringLiteral("YOK"))->Version(), 3);
        }
        QVERIFY(ikinci.pid() > 0);
        ::kill(pid_t(ikinci.pid()), SIGINT);
        QTRY_VERIFY_WITH_TIMEOUT(ikinci.gunluk().contains(QStringLiteral("durduruldu")), 10000);
        QVERIFY(ikinci.durdur());
    }

    // A plain first start makes no known accounts: the demo users exist only with --demo, and
    // a server without users says so and how to register one.
    void demoVerisiIstenmedenKurulmaz()
    {
        TestSunucusu yeni(0);
        QVERIFY2(yeni.hazir(), qPrintable(yeni.hata()));
        QVERIFY2(yeni.gunluk().contains(QStringLiteral("kayıtlı kullanıcı yok")), qPrintable(yeni.gunluk()));
        QVERIFY(yeni.gunluk().contains(QStringLiteral("zelvarb2b-server register")));
        {
            zelvar::Baglanti b;
            testBaglantisiKur(b, yeni.rpcPort());
            QVERIFY(!testGirisi(b, QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000"))
                         .Varmi());
        }
        QVERIFY(yeni.durdur());

        TestSunucusu demo(100);
        QVERIFY2(demo.hazir(), qPrintable(demo.hata()));
        QVERIFY(!demo.gunluk().contains(QStringLiteral("kayıtlı kullanıcı yok")));
        zelvar::Baglanti b;
        testBaglantisiKur(b, demo.rpcPort());
        QVERIFY(
            testGirisi(b, QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000")).Varmi());

        zelvar::uygulama::Secenekler s;
        QString hata;
        QVERIFY(!zelvar::uygulama::komutSatiriCoz({"--demo-items", "100"}, s, hata));
        QVERIFY(hata.contains(QStringLiteral("--demo")));
        QVERIFY(zelvar::uygulama::komutSatiriCoz({"--demo"}, s, hata));
        QVERIFY(s.demo);
        QVERIFY(zelvar::uygulama::komutSatiriCoz({}, s, hata));
        QVERIFY(!s.demo);
    }

    // "outbox" lists every mail taken, oldest first, one line each, while the server runs.
    void gidenKutusu()
    {
        TestSunucusu sunucu(100);
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        const Sonuc bos = calistir({"outbox", "--data", sunucu.veriKlasoru()});
        QCOMPARE(bos.kod, 0);
        QVERIFY(bos.cikti.startsWith(QStringLiteral("# sirano\ttarih\ttur\tbilgisayarid\tbaslik\tfirmaadi\t")));
        QCOMPARE(bos.cikti.count(QLatin1Char('\n')), 1);
        {
            zelvar::Baglanti b;
            b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
            b.Params()[QStringLiteral("Port")] = QString::number(sunucu.rpcPort());
            // Each mail in the session of its workstation's user.
            zelvar::Baglanti b3;
            testBaglantisiKur(b3, sunucu.rpcPort());
            QVERIFY(testGirisi(b, QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000"))
                        .Varmi());
            QVERIFY(testGirisi(b3, QStringLiteral("DEMO-BAYI-3"), QStringLiteral("KEMAL"), QStringLiteral("ZV3000"))
                        .Varmi());
            b.Open();
            b3.Open();
            zelvar::TServerMethods1Client p(b);
            zelvar::TServerMethods1Client p3(b3);
            QCOMPARE(p.MailGonserCariNormal("DEMO-BAYI-0", "Sekme\tve\nsatır \\ ters", "F", "", "", "", "", "", "", "",
                                            "", "", "", "", "", "", "\"a b\",c"),
                     1);
            QCOMPARE(p3.MailGonserCari("DEMO-BAYI-3", "Şifre Değiştirme İsteği", "Firma", "A1", "", "İlçe", "Şehir",
                                       "T", "", "", "", "Y", "KEMAL", "yeni42", "m@ornek.example", "Ambar"),
                     1);
        }
        const Sonuc iki = calistir({"outbox", "--data", sunucu.veriKlasoru()});
        QCOMPARE(iki.kod, 0);
        const QStringList satirlar = iki.cikti.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 3);
        const QStringList ilk = satirlar[1].split(QLatin1Char('\t'));
        QCOMPARE(ilk.size(), 20);
        QCOMPARE(ilk[2], QStringLiteral("mail"));
        QCOMPARE(ilk[3], QStringLiteral("DEMO-BAYI-0"));
        QCOMPARE(ilk[4], QStringLiteral("Sekme\\tve\\nsatır \\\\ ters"));
        QCOMPARE(ilk[19], QStringLiteral("\"a b\",c"));
        const QStringList ikinci = satirlar[2].split(QLatin1Char('\t'));
        QCOMPARE(ikinci[2], QStringLiteral("istek"));
        // The wanted password is kept only as its hash.
        QVERIFY2(ikinci[16].startsWith(QStringLiteral("$argon2id$")), qPrintable(ikinci[16]));
        QVERIFY(!iki.cikti.contains(QStringLiteral("yeni42"), Qt::CaseInsensitive));
        QCOMPARE(ikinci[18], QStringLiteral("Ambar"));
        QVERIFY(ikinci[0].toInt() > ilk[0].toInt());
        // The test support reads the same list back with the escapes undone.
        const auto posta = sunucu.gidenKutusu();
        QCOMPARE(posta.size(), 2);
        QCOMPARE(posta[0].value(QStringLiteral("baslik")), QStringLiteral("Sekme\tve\nsatır \\ ters"));
    }

    // "apply-request" gives the request's workstation user the wanted name and password, in
    // capitals as the sign-in boxes write them; the request keeps no password afterwards.
    void parolaIsteginiUygula()
    {
        TestSunucusu sunucu(100);
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        const auto istek = [&](const QString& id, const QString& ad, const QString& sifre, const QString& kullanici,
                               const QString& yeniSifre) {
            zelvar::Baglanti b;
            testBaglantisiKur(b, sunucu.rpcPort());
            if (!testGirisi(b, id, ad, sifre).Varmi())
                return false;
            b.Open();
            zelvar::TServerMethods1Client p(b);
            return p.MailGonserCari(id, "Şifre Değiştirme İsteği", "Firma", "", "", "", "", "", "", "", "", "",
                                    kullanici, yeniSifre, "", "") == 1;
        };
        QVERIFY(istek(QStringLiteral("DEMO-BAYI-3"), QStringLiteral("KEMAL"), QStringLiteral("ZV3000"),
                      QStringLiteral("KEMALB"), QStringLiteral("yeni42")));
        // A wanted name another user has is refused, and nothing changes.
        QVERIFY(istek(QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000"),
                      QStringLiteral("KEMALB"), QStringLiteral("X")));
        {
            zelvar::Baglanti b;
            testBaglantisiKur(b, sunucu.rpcPort());
            QVERIFY(testGirisi(b, QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000"))
                        .Varmi());
            b.Open();
            zelvar::TServerMethods1Client p(b);
            QCOMPARE(p.MailGonserCariNormal("DEMO-BAYI-0", "Konu", "F", "", "", "", "", "", "", "", "", "", "", "", "",
                                            "", "metin"),
                     1);
        }
        const auto posta = sunucu.gidenKutusu();
        QCOMPARE(posta.size(), 3);
        const QString kemalinki = posta[0].value(QStringLiteral("sirano"));
        const QString orhaninki = posta[1].value(QStringLiteral("sirano"));
        const QString mail = posta[2].value(QStringLiteral("sirano"));

        const Sonuc uygulandi = calistir({"apply-request", "--number", kemalinki, "--data", sunucu.veriKlasoru()});
        QCOMPARE(uygulandi.kod, 0);
        QCOMPARE(uygulandi.cikti, QStringLiteral("KEMALB\n"));
        zelvar::Baglanti b;
        testBaglantisiKur(b, sunucu.rpcPort());
        QVERIFY(
            !testGirisi(b, QStringLiteral("DEMO-BAYI-3"), QStringLiteral("KEMAL"), QStringLiteral("ZV3000")).Varmi());
        QVERIFY(
            testGirisi(b, QStringLiteral("DEMO-BAYI-3"), QStringLiteral("KEMALB"), QStringLiteral("YENİ42")).Varmi());
        QCOMPARE(sunucu.gidenKutusu().at(0).value(QStringLiteral("sifre")), QString());

        struct Ret {
            QString no;
            QString neden;
        };
        for (const Ret& r :
             {Ret{kemalinki, QStringLiteral("uygulanmış")}, Ret{orhaninki, QStringLiteral("başka")},
              Ret{mail, QStringLiteral("isteği değil")}, Ret{QStringLiteral("9999"), QStringLiteral("yok")}}) {
            const Sonuc ret = calistir({"apply-request", "--number", r.no, "--data", sunucu.veriKlasoru()});
            QCOMPARE(ret.kod, 2);
            QVERIFY2(ret.hata.contains(r.neden), qPrintable(ret.hata));
        }
        QVERIFY(
            testGirisi(b, QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000")).Varmi());
    }
};

QTEST_GUILESS_MAIN(TstKomutSatiri)
#include "tst_komutsatiri.moc"
