// Sign-in against the reference server: a registered workstation reaches the main window, an
// unknown one gets the request form, and a server that asks for another version gets the
// update from the server's download page.

#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "sahteplatform.h"
#include "sales/seccari.h"
#include "shell/anaform.h"
#include "shell/dosyaindir.h"
#include "shell/formistekyeni.h"
#include "shell/girisformu.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/tarayici.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

namespace
{

void yaz(QWidget* kutu, const QString& metin)
{
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The sign-in window, shown for real and answered the way a user would: types the name and
// password (in lower case; the boxes turn them upper case) and presses "Giriş" once. The
// window then closes by itself.
void girisBekle(DiyalogSenaryosu& pencereler, const QString& ad, const QString& sifre)
{
    pencereler
        .pencere<Tgirisform>([ad, sifre](Tgirisform& g) {
            g.adi->clear();
            g.sifre->clear();
            yaz(g.adi, ad);
            yaz(g.sifre, sifre);
        })
        .gosterilerek()
        .ekranda()
        .yap([](Tgirisform& g) { QTest::mouseClick(g.Button1, Qt::LeftButton); });
}

} // namespace

class TstGirisUctan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_sunucu = std::make_unique<TestSunucusu>(300);
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        ayarla(*m_sunucu);
        setCikisYakalayici([this](int kod) { m_cikislar << kod; });
        setBaglantiBeklemesi([](int) {});
    }

    void init()
    {
        m_cikislar.clear();
        m_platform.acilanlar.clear();
    }

    void cleanup() { m_pencereler.bitti(); }

    void cleanupTestCase()
    {
        setCikisYakalayici({});
        setBaglantiBeklemesi({});
    }

    void kayitliBilgisayarGirer_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<int>("tip");
        QTest::newRow("bayi") << "ahmet"
                              << "gizli" << 0;
        QTest::newRow("personel") << "şükrü"
                                  << "çiçek1" << 1;
    }

    void kayitliBilgisayarGirer()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(int, tip);
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        QVERIFY2(m_sunucu->kaydet(QStringLiteral("WD-123456"), tr.toUpper(ad), tr.toUpper(sifre), tip, 1),
                 qPrintable(m_sunucu->hata()));
        const TSonucBilgisi kayit = sunucudakiKayit(*m_sunucu, QStringLiteral("WD-123456"));
        QVERIFY(!kayit.CariAdi().isEmpty());
        QVERIFY(!kayit.SaticiAdi().isEmpty());

        TForm1 f;
        girisBekle(m_pencereler, ad, sifre);
        if (tip == 1) {
            // Staff choose the dealer they act for: their own account here.
            m_pencereler.pencere<Tseccari>().gosterilerek().ekranda().yap([](Tseccari& c) {
                c.NEdit1->setText(QStringLiteral("AKDENİZ"));
                QTest::keyClick(c.NEdit1, Qt::Key_Return);
                QTest::mouseClick(c.Button1, Qt::LeftButton);
            });
        }
        QVERIFY(f.FormCreate());
        QVERIFY(m_pencereler.bitti());
        // After the start list the demo data's opening screens come; closed at once.
        m_pencereler.pencere<Tacilisreklam>();
        f.show();
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());

        QVERIFY(m_cikislar.isEmpty());
        QCOMPARE(f.bilgi().ADI(), tr.toUpper(ad));
        QCOMPARE(f.bilgi().MusteriTipi(), tip);
        QCOMPARE(f.bilgi().CARINO(), 1);
        QCOMPARE(f.bilgi().BILGISAYARID(), QStringLiteral("WD-123456"));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("kullanicilbl"))->text(), tr.toUpper(ad));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("cariadilbl"))->text(), kayit.CariAdi());
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("saticilbl"))->text(),
                 kayit.SaticiAdi() + QStringLiteral(" Telefonu: ") + kayit.SaticiTelefon() +
                     QStringLiteral(" email: ") + kayit.SaticiMail());
        QCOMPARE(f.findChild<QPushButton*>(QStringLiteral("musteritus"))->isVisibleTo(&f), tip == 1);
    }

    void kayitsizBilgisayarIstekFormuAlir()
    {
        AtolyePlatformu yeni;
        yeni.disk = [] { return QStringLiteral("YENI-DISK-9"); };
        QUrl adres;
        QString baslik;
        QString metin;

        bool sonuc = true;
        {
            TForm1 f;
            girisBekle(m_pencereler, QStringLiteral("ahmet"), QStringLiteral("gizli"));
            m_pencereler
                .pencere<Tformistekyeni>([&](Tformistekyeni& form) {
                    adres = form.sitem->url();
                    baslik = form.windowTitle();
                    // Wait for the page to show what the site made of the address, then close.
                    QSignalSpy yuklendi(form.sitem, &Tarayici::yuklemeBitti);
                    QVERIFY(yuklendi.wait(30000));
                    bool okundu = false;
                    form.sitem->metinIste([&metin, &okundu](const QString& s) {
                        metin = s;
                        okundu = true;
                    });
                    QTRY_VERIFY_WITH_TIMEOUT(okundu, 10000);
                })
                .gosterilerek()
                .dugme(QStringLiteral("Kapat"));
            sonuc = f.FormCreate();
        }
        setPlatform(&m_platform);

        QVERIFY(!sonuc);
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(m_cikislar, QList<int>{0});
        QCOMPARE(baslik, QStringLiteral("Zelvar Otomotiv B2B İstek Formu"));
        QCOMPARE(adres.toString(QUrl::FullyEncoded),
                 QStringLiteral("http://127.0.0.1:%1/formmailgonder.aspx?carino=0&kullanici=%20&id=YENI-DISK-9")
                     .arg(m_sunucu->webPort()));
        QVERIFY2(metin.contains(QStringLiteral("Bilgisayar kimliği: YENI-DISK-9")), qPrintable(metin));
    }

    // A server that expects version 3: the setup program comes from the server's download
    // page, is saved executable and started with "/silent", and the client ends.
    void baskaSurumGuncellemeIndirir()
    {
        TestSunucusu sunucu(300, {}, {QStringLiteral("--client-version"), QStringLiteral("3")});
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        QVERIFY2(sunucu.kaydet(QStringLiteral("WD-123456"), QStringLiteral("AHMET"), QStringLiteral("GİZLİ"), 0, 1),
                 qPrintable(sunucu.hata()));
        ayarla(sunucu);
        const QString yol = Tdosyaindir::yerelDosyaYolu();
        QFile::remove(yol);

        bool sonuc = true;
        {
            TForm1 f;
            girisBekle(m_pencereler, QStringLiteral("ahmet"), QStringLiteral("gizli"));
            m_pencereler.pencere<Tdosyaindir>().gosterilerek();
            sonuc = f.FormCreate();
        }
        ayarla(*m_sunucu);

        QVERIFY(!sonuc);
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(m_cikislar, QList<int>{0});
        QCOMPARE(m_platform.acilanlar, QStringList{QStringLiteral("program:") + yol + QStringLiteral(" /silent")});
        QVERIFY(QFileInfo(yol).isExecutable());

        // The download page's setup program runs here and leaves its mark.
        const QString iz = QFileInfo(yol).absolutePath() + QStringLiteral("/ZelvarB2BSetup.kuruldu");
        QFile::remove(iz);
        QCOMPARE(QProcess::execute(yol, {QStringLiteral("/silent")}), 0);
        QVERIFY(QFile::exists(iz));
    }

private:
    static void ayarla(const TestSunucusu& s)
    {
        Yapilandirma y;
        y.sunucuHost = QStringLiteral("127.0.0.1");
        y.sunucuPort = s.rpcPort();
        y.webTaban = QStringLiteral("http://127.0.0.1:%1/").arg(s.webPort());
        y.guncellemeHost = QStringLiteral("127.0.0.1:%1").arg(s.webPort());
        Yapilandirma::setGecerli(y);
    }

    // What the server keeps for a workstation, asked directly.
    static TSonucBilgisi sunucudakiKayit(const TestSunucusu& s, const QString& id)
    {
        Baglanti b;
        b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        b.Params()[QStringLiteral("Port")] = QString::number(s.rpcPort());
        TSonucBilgisi sonuc;
        if (!BaglantiKontrol(b, 0))
            return sonuc;
        TServerMethods1Client p(b);
        if (const TSonucBilgisi* k = p.BuyukGetir(id))
            sonuc.Kopyala(*k);
        return sonuc;
    }

    AtolyePlatformu m_platform;
    DiyalogSenaryosu m_pencereler;
    std::unique_ptr<TestSunucusu> m_sunucu;
    QList<int> m_cikislar;
};

QTEST_MAIN(TstGirisUctan)
#include "tst_giris_uctan.moc"
