// The card-payment tab: the balance fetched each time, the page address built from the
// account, and the three ways out: the embedded browser, Chrome, or the warning.

#include "yardim_hesap.h"

#include "account/sanalpos.h"
#include "diyalogsenaryosu.h"
#include "platform/web.h"
#include "platform/yapilandirma.h"
#include "sahteplatform.h"
#include "widgets/baglantikontrol.h"
#include "widgets/tarayici.h"
#include "widgets/tarayicimotoru.h"

#include <QLabel>
#include <QTest>

using namespace zelvar;

namespace
{

class SahteGorunum : public QWidget, public TarayiciGorunumu
{
public:
    explicit SahteGorunum(QWidget* ust) : QWidget(ust) {}
    QWidget* widget() override { return this; }
    void adresAc(const QUrl& a) override { adresler << a; }
    QUrl adres() const override { return adresler.value(adresler.size() - 1); }
    void metinIste(std::function<void(const QString&)> cevap) override { cevap(QString()); }
    void yuklenince(std::function<void(bool)>) override {}
    QList<QUrl> adresler;
};

class SahteMotor : public TarayiciMotoru
{
public:
    TarayiciGorunumu* gorunumOlustur(QWidget* ust) override
    {
        auto* g = new SahteGorunum(ust);
        gorunumler << g;
        return g;
    }
    QList<SahteGorunum*> gorunumler;
};

// The browser engine for the test's lifetime; null: none, as without the plugin.
struct MotorKur {
    explicit MotorKur(SahteMotor* m)
    {
        setTarayiciMotoru([m]() -> TarayiciMotoru* { return m; });
    }
    ~MotorKur() { setTarayiciMotoru({}); }
};

const QString kTaban = QStringLiteral("http://odeme.zelvar.example:8080/");
const QString kUyari =
    QStringLiteral("Sisteminiz Güvenli Değil\r\nÖdeme Alamıyoruz !\r\nLütfen Windows'u güncelleyiniz");

} // namespace

class TstSanalPos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setBaglantiBeklemesi([](int) {});
        Yapilandirma y;
        y.webTaban = kTaban;
        Yapilandirma::setGecerli(y);
    }

    // Blanks and Turkish letters go into the embedded browser's address as they are; the
    // characters that would cut the query value are escaped.
    void adres_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("bakiye");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("boşluk ve Türkçe harfler")
            << "Öz Şahin Oto Yedek Parça Ltd. Şti."
            << "12.345,67"
            << kTaban +
                   "kelvorkart.html?carino=7&sube=MERKEZ&firmasi=Öz Şahin Oto Yedek Parça Ltd. Şti.&bakiye=12.345,67";
        QTest::newRow("sıfır bakiye") << "Işık Oto"
                                      << "0,00"
                                      << kTaban + "kelvorkart.html?carino=7&sube=MERKEZ&firmasi=Işık Oto&bakiye=0,00";
        QTest::newRow("ve işareti") << "Kaya & Oğlu #2"
                                    << "-1.500,00"
                                    << kTaban + "kelvorkart.html?carino=7&sube=MERKEZ&firmasi=Kaya %26 Oğlu %232"
                                                "&bakiye=-1.500,00";
    }

    void adres()
    {
        QFETCH(QString, firma);
        QFETCH(QString, bakiye);
        QFETCH(QString, beklenen);
        SahteMotor motor;
        MotorKur kur(&motor);
        HesapSunucusu s;
        s.sonuc(QStringLiteral("CariDurumVer"), metinJson(bakiye));
        HesapAna ana(s.port());
        ana.pencere().sbilgi.setCariAdi(firma);
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("ss")));
        QCOMPARE(s.parametreler(QStringLiteral("CariDurumVer")), QList<QJsonArray>{QJsonArray{7}});
        QCOMPARE(ana.sanalPos()->adres(bakiye), beklenen);
        QCOMPARE(motor.gorunumler.size(), 1);
        QCOMPARE(motor.gorunumler[0]->adresler, QList<QUrl>{QUrl(beklenen, QUrl::TolerantMode)});
        QVERIFY(ana.sanalPos()->sitem()->isVisible());
        QCOMPARE(ana.aktifSekme(), QStringLiteral("ss"));

        // Every show fetches the balance and opens the page again, in the same browser.
        QVERIFY(ana.goster(QStringLiteral("sstoklistesi")));
        QVERIFY(ana.goster(QStringLiteral("ss")));
        QCOMPARE(s.sayi(QStringLiteral("CariDurumVer")), 2);
        QCOMPARE(motor.gorunumler.size(), 1);
        QCOMPARE(motor.gorunumler[0]->adresler.size(), 2);
    }

    // Without the embedded browser: an installed Chrome gets the encoded address, maximised;
    // without Chrome either, the warning, and the tab stays.
    void tarayiciYoksa_data()
    {
        QTest::addColumn<bool>("chromeVar");
        QTest::newRow("chrome") << true;
        QTest::newRow("hiçbiri") << false;
    }

    void tarayiciYoksa()
    {
        QFETCH(bool, chromeVar);
        MotorKur tarayiciYok(nullptr);
        test::SahtePlatform platform;
        if (chromeVar)
            platform.yoldakiProgramlar.insert(QStringLiteral("chromium"), QStringLiteral("/usr/bin/chromium"));
        HesapSunucusu s;
        s.sonuc(QStringLiteral("CariDurumVer"), metinJson(QStringLiteral("1.234,50")));
        HesapAna ana(s.port());
        ana.pencere().sbilgi.setCariAdi(QStringLiteral("Çelik Oto"));
        DiyalogSenaryosu pencereler;
        if (!chromeVar)
            pencereler.mesaj(kUyari).baslik(QStringLiteral("Uyarı"));
        QVERIFY(ana.goster(QStringLiteral("ss")));
        QVERIFY(pencereler.bitti());
        const QString adres =
            kTaban + QStringLiteral("kelvorkart.html?carino=7&sube=MERKEZ&firmasi=%C3%87elik%20Oto&bakiye=1.234,50");
        QCOMPARE(UrlKodla(ana.sanalPos()->adres(QStringLiteral("1.234,50"))), adres);
        QCOMPARE(platform.acilanlar,
                 chromeVar ? QStringList{QStringLiteral("program:/usr/bin/chromium --start-maximized ") + adres}
                           : QStringList{});
        QCOMPARE(ana.aktifSekme(), QStringLiteral("ss"));
        QVERIFY(!ana.sanalPos()->sitem());
    }

    // No balance (no connection, an error, or an empty answer): the error and back to the
    // stock list; nothing is opened.
    void bakiyeGelmezse_data()
    {
        QTest::addColumn<int>("durum"); // 0 empty text, 1 server error, 2 no connection
        QTest::newRow("boş metin") << 0;
        QTest::newRow("sunucu hatası") << 1;
        QTest::newRow("bağlantı yok") << 2;
    }

    void bakiyeGelmezse()
    {
        QFETCH(int, durum);
        SahteMotor motor;
        MotorKur kur(&motor);
        HesapSunucusu s;
        if (durum == 1)
            s.hata(QStringLiteral("CariDurumVer"), QStringLiteral("cari yok"));
        else
            s.sonuc(QStringLiteral("CariDurumVer"), metinJson(QString()));
        HesapAna ana(s.port());
        if (durum == 2)
            ana.pencere().sunucu(1);
        DiyalogSenaryosu pencereler;
        pencereler.mesaj(QStringLiteral("Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"))
            .baslik(QStringLiteral("Hata"));
        QVERIFY(ana.goster(QStringLiteral("ss")));
        QVERIFY(pencereler.bitti());
        QCOMPARE(ana.aktifSekme(), QStringLiteral("sstoklistesi"));
        QVERIFY(motor.gorunumler.isEmpty());
    }

    // The user leaves the tab before the balance comes: nothing opens behind their back.
    void sekmedenCikilirsa()
    {
        SahteMotor motor;
        MotorKur kur(&motor);
        HesapSunucusu s;
        s.sonuc(QStringLiteral("CariDurumVer"), metinJson(QStringLiteral("10,00")));
        s.tut(QStringLiteral("CariDurumVer"));
        HesapAna ana(s.port());
        DiyalogSenaryosu hicPencereYok;
        ana.pencere().sekmeyiAc(QStringLiteral("ss"));
        QTRY_COMPARE(s.sayi(QStringLiteral("CariDurumVer")), 1);
        QVERIFY(ana.sanalPos()->yukleniyor());
        ana.pencere().sekmeyiAc(QStringLiteral("sstoklistesi"));
        s.birak();
        QVERIFY(islerBitsin());
        QVERIFY(motor.gorunumler.isEmpty());
        QCOMPARE(ana.aktifSekme(), QStringLiteral("sstoklistesi"));
    }
};

QTEST_MAIN(TstSanalPos)
#include "tst_sanalpos.moc"
