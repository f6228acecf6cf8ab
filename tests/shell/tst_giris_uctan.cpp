// Sign-in against the reference server over TLS, its certificate pinned: a registered
// workstation reaches the main window, an unknown one gets the request form, a server that
// asks for another version gets the signed update from the server's download page, and a
// wrong pin is refused with its reason. The server checks name and password and the main
// window then works in the session sign-in opened: its search, an order from its basket, the
// staff's choice of a dealer; a client with only a copy of the session record is refused.

#include "basket/onaysip.h"
#include "basket/secenekgrubu.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/sepeteekle.h"
#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "remote/sertifikapini.h"
#include "remote/tel.h"
#include "sahteplatform.h"
#include "sales/seccari.h"
#include "shell/anaform.h"
#include "shell/ayardosyasi.h"
#include "shell/dosyaindir.h"
#include "shell/formistekyeni.h"
#include "shell/girisformu.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "widgets/tarayici.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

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
void girisBekle(DiyalogSenaryosu& pencereler, const QString& ad, const QString& sifre, Tgirisform** pencere = nullptr)
{
    pencereler
        .pencere<Tgirisform>([ad, sifre, pencere](Tgirisform& g) {
            if (pencere)
                *pencere = &g;
            g.adi->clear();
            g.sifre->clear();
            yaz(g.adi, ad);
            yaz(g.sifre, sifre);
        })
        .gosterilerek()
        .ekranda()
        .yap([](Tgirisform& g) { QTest::mouseClick(g.Button1, Qt::LeftButton); });
}

const QString kHatali = QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !");

// A search typed into the main window's search box, as the user does it; waits until the stock
// list shows its rows.
void ara(TForm1& f, const QString& metin)
{
    QLineEdit* kutu = f.aramaKutusu();
    QVERIFY(kutu);
    kutu->setFocus();
    kutu->clear();
    yaz(kutu, metin);
    QTest::keyClick(kutu, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(f.izgara(QStringLiteral("sstoklistesi"))->gorunenSatirSayisi() > 0, 30000);
    QVERIFY(butunIslerBitsin(20000));
}

} // namespace

class TstGirisUctan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_sunucu = std::make_unique<TestSunucusu>(300, QMap<QString, QString>{}, QStringList{}, true);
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
        const TSonucBilgisi kayit =
            sunucudakiKayit(*m_sunucu, QStringLiteral("WD-123456"), tr.toUpper(ad), tr.toUpper(sifre));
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
        QCOMPARE(f.baglanti().oturum().size(), 43);
    }

    // The server's checks as the user sees them: a wrong password, a stored password with
    // lower-case letters (the boxes type capitals, so it never matches) and an inactive account
    // are all refused with the same warning; only the inactive account's name and password,
    // being right, are saved first. None of them opens a session.
    void reddedilenGirisler_data()
    {
        QTest::addColumn<QString>("istasyon");
        QTest::addColumn<QString>("kayitliSifre"); // empty: the demo data's own user
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("ayarYazilir");
        QTest::newRow("yanlış şifre") << "WD-123456"
                                      << "GİZLİ"
                                      << "ahmet"
                                      << "gizlı" << false;
        QTest::newRow("küçük harfli kayıtlı şifre") << "WD-123456"
                                                    << "gizli"
                                                    << "ahmet"
                                                    << "gizli" << false;
        QTest::newRow("pasif hesap") << "DEMO-PASIF" << QString() << "osman"
                                     << "zv0400" << true;
    }

    void reddedilenGirisler()
    {
        QFETCH(QString, istasyon);
        QFETCH(QString, kayitliSifre);
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(bool, ayarYazilir);
        if (!kayitliSifre.isEmpty())
            QVERIFY2(m_sunucu->kaydet(istasyon, QStringLiteral("AHMET"), kayitliSifre, 0, 1),
                     qPrintable(m_sunucu->hata()));
        AtolyePlatformu platform;
        platform.disk = [istasyon] { return istasyon; };
        const QString ayarDosyasi = ayarDosyasiYolu();
        QFile::remove(ayarDosyasi);

        bool sonuc = true;
        QString oturum = QStringLiteral("-");
        {
            TForm1 f;
            Tgirisform* giris = nullptr;
            girisBekle(m_pencereler, ad, sifre, &giris);
            // After the refusal the user gives up with "Vazgeç".
            m_pencereler.mesaj(kHatali).baslik(QStringLiteral("Uyarı")).yap([&giris](QMessageBox&) {
                QTimer::singleShot(0, giris->Button2, &QPushButton::click);
            });
            sonuc = f.FormCreate();
            oturum = f.baglanti().oturum();
        }
        setPlatform(&m_platform);
        QVERIFY(!sonuc);
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(m_cikislar, QList<int>{0});
        QCOMPARE(oturum, QString());
        QCOMPARE(QFile::exists(ayarDosyasi), ayarYazilir);
    }

    // A dealer signs in through the window; the main window's search and an order sent from
    // its basket run in that session. A second client with a copy of the session record but
    // without the session is refused.
    void bayiOturumuylaAraVeSiparisVer()
    {
        QVERIFY2(m_sunucu->kaydet(QStringLiteral("WD-123456"), QStringLiteral("AHMET"), QStringLiteral("GİZLİ"), 0, 2),
                 qPrintable(m_sunucu->hata()));
        TForm1 f;
        girisBekle(m_pencereler, QStringLiteral("ahmet"), QStringLiteral("gizli"));
        QVERIFY(f.FormCreate());
        QVERIFY(m_pencereler.bitti());
        // After the start list the demo data's opening screens come; closed at once.
        m_pencereler.pencere<Tacilisreklam>();
        f.resize(1350, 652);
        f.show();
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(f.bilgi().CARINO(), 2);
        QCOMPARE(f.bilgi().SIFRE(), QString());

        ara(f, QStringLiteral("fren"));
        Izgara* stok = f.izgara(QStringLiteral("sstoklistesi"));
        const SonucTablosu bulunan = stok->tablo();
        QVERIFY(bulunan.satirSayisi() > 0);

        // One item into the basket as the item dialog adds it, then sent from the basket tab.
        auto* sepet = qobject_cast<SepetSayfasi*>(f.sayfa(QStringLiteral("ssepet")));
        QVERIFY(sepet);
        f.sayfalar()->setCurrentWidget(sepet);
        QVERIFY(butunIslerBitsin(20000));
        const int onceki = sepet->sepet().satirSayisi();
        SepeteEkleGonder(f, bulunan, 0, 2, bulunan.ondalik(0, u"FIYAT"), bulunan.ondalik(0, u"IND1"),
                         bulunan.ondalik(0, u"IND2"), bulunan.ondalik(0, u"IND3"), bulunan.ondalik(0, u"IND4"));
        QVERIFY(butunIslerBitsin(20000));
        QTRY_COMPARE_WITH_TIMEOUT(sepet->sepet().satirSayisi(), onceki + 1, 20000);
        QTest::mouseClick(sepet->boxkargo->dugme(0), Qt::LeftButton);
        sepet->kargocombo->setCurrentIndex(1);
        emit sepet->kargocombo->activated(1);
        m_pencereler.pencere<TONAYSIP>().dugme(QStringLiteral("Evet"));
        m_pencereler.mesaj(QRegularExpression(QStringLiteral("^Siparişiniz Gönderildi !\\nSipariş No: [1-9][0-9]*$")));
        QTest::mouseClick(sepet->Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());

        // The order is on the server, for this dealer, placed by this user.
        {
            std::unique_ptr<Baglanti> b = f.baglanti().Clone();
            QVERIFY(BaglantiKontrol(*b, 0));
            TServerMethods1Client p(*b);
            const SonucTablosu siparisler = p.OncekiSiparisler(2);
            QCOMPARE(siparisler.metin(0, u"VEREN"), QStringLiteral("AHMET"));
            const SonucTablosu satirlar = p.SiparisAyrintisi2(2, int(siparisler.tamsayi(0, u"IDNO")));
            bool var = false;
            for (int r = 0; r < satirlar.satirSayisi(); ++r)
                var |= satirlar.metin(r, u"BARKOD") == bulunan.metin(0, u"BARKOD") &&
                       satirlar.ondalik(r, u"MIKTAR") == 2.0;
            QVERIFY(var);
        }

        // Another client that copied the session record, but not the session, gets nothing.
        Baglanti ikinci;
        testBaglantisiKur(ikinci, m_sunucu->rpcPort(), m_sunucu->pin());
        QVERIFY(BaglantiKontrol(ikinci, 0));
        TServerMethods1Client p(ikinci);
        const auto reddedilir = [](const std::function<void()>& cagri) {
            try {
                cagri();
            } catch (const UzakHata& h) {
                return h.sinif() == QStringLiteral("ESessionError");
            }
            return false;
        };
        const TSonucBilgisi kopya = f.bilgi();
        QVERIFY(reddedilir([&] { p.StokAraGetir(QStringLiteral("FREN"), kopyasi(kopya)); }));
        QVERIFY(reddedilir([&] { p.SepetVer2(kopya.CARINO()); }));
        QVERIFY(reddedilir([&] { p.OncekiSiparisler(kopya.CARINO()); }));
        QVERIFY(
            reddedilir([&] { p.SiparisKaydet(kopyasi(kopya), kopya.CARINO(), 2, 1, QString(), kopya.Sirano(), 11); }));
    }

    // A staff member signs in through the window and acts for the dealer chosen in the
    // console: the console's lists and the chosen dealer's data come in the staff session; a
    // dealer's session cannot do the same.
    void personelSectigiCariIcinCalisir()
    {
        QVERIFY2(m_sunucu->kaydet(QStringLiteral("WD-123456"), QStringLiteral("SELİN"), QStringLiteral("ÇİÇEK"), 1, 1),
                 qPrintable(m_sunucu->hata()));
        TForm1 f;
        girisBekle(m_pencereler, QStringLiteral("selin"), QStringLiteral("çiçek"));
        // The console at sign-in: the staff's own account first.
        m_pencereler.pencere<Tseccari>().gosterilerek().ekranda().yap([](Tseccari& c) {
            c.NEdit1->setText(QStringLiteral("AKDENİZ"));
            QTest::keyClick(c.NEdit1, Qt::Key_Return);
            QTest::mouseClick(c.Button1, Qt::LeftButton);
        });
        QVERIFY(f.FormCreate());
        QVERIFY(m_pencereler.bitti());
        m_pencereler.pencere<Tacilisreklam>();
        f.resize(1350, 652);
        f.show();
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(f.bilgi().MusteriTipi(), 1);

        // The console's search, and the choice it makes: the dealer's number, code and name.
        {
            std::unique_ptr<Baglanti> b = f.baglanti().Clone();
            QVERIFY(BaglantiKontrol(*b, 0));
            TServerMethods1Client p(*b);
            const SonucTablosu cariler = p.CariAra(kopyasi(f.bilgi()), QStringLiteral("çukurova"));
            QCOMPARE(cariler.satirSayisi(), 1);
            f.bilgi().setCARINO(int(cariler.tamsayi(0, u"CARINO")));
            f.bilgi().setcarikod(cariler.metin(0, u"CARIKOD"));
            f.bilgi().setCariAdi(cariler.metin(0, u"CARIADI"));
            QCOMPARE(f.bilgi().CARINO(), 3);
        }
        f.cariDegisti();
        QVERIFY(butunIslerBitsin(20000));
        ara(f, QStringLiteral("fren"));
        {
            std::unique_ptr<Baglanti> b = f.baglanti().Clone();
            QVERIFY(BaglantiKontrol(*b, 0));
            TServerMethods1Client p(*b);
            QVERIFY(p.CariEkstreVer(3).satirSayisi() > 0);
            QVERIFY(p.SepetEkle2(kopyasi(f.bilgi()), 3,
                                 int(f.izgara(QStringLiteral("sstoklistesi"))->tablo().tamsayi(0, u"STOK_STOKNO")),
                                 QString(), QString(), 1, 20, 10, 0, f.bilgi().Sirano(), 0, 0, 0, 0) == 1);
        }

        // A dealer's session cannot make the staff's calls, even with the staff's record.
        Baglanti bayi;
        testBaglantisiKur(bayi, m_sunucu->rpcPort(), m_sunucu->pin());
        const TSonucBilgisi bayiKaydi =
            testGirisi(bayi, QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000"));
        QVERIFY(!bayi.oturum().isEmpty());
        QVERIFY(BaglantiKontrol(bayi, 0));
        TServerMethods1Client p(bayi);
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.CariAra(kopyasi(bayiKaydi), QString()));
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.CariAra(kopyasi(f.bilgi()), QString()));
        QVERIFY_THROWS_EXCEPTION(UzakHata, p.CariEkstreVer(3));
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
                 QStringLiteral("https://127.0.0.1:%1/formmailgonder.aspx?carino=0&kullanici=%20&id=YENI-DISK-9")
                     .arg(m_sunucu->webPort()));
        QVERIFY2(metin.contains(QStringLiteral("Bilgisayar kimliği: YENI-DISK-9")), qPrintable(metin));
    }

    // Another certificate than the pinned one: the sign-in window says so, in its own words,
    // and stays for another try.
    void yanlisPinReddedilir()
    {
        QString yanlis = PinNormalle(m_sunucu->pin());
        QVERIFY(!yanlis.isEmpty());
        yanlis[5] = yanlis[5] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        ayarla(*m_sunucu, yanlis);
        bool gosterildi = false;
        {
            TForm1 f;
            m_pencereler
                .pencere<Tgirisform>([](Tgirisform& g) {
                    g.adi->clear();
                    g.sifre->clear();
                    yaz(g.adi, QStringLiteral("ahmet"));
                    yaz(g.sifre, QStringLiteral("gizli"));
                })
                .gosterilerek()
                .ekranda()
                .yap([&gosterildi](Tgirisform& g) {
                    QTest::mouseClick(g.Button1, Qt::LeftButton);
                    QTRY_VERIFY_WITH_TIMEOUT(gosterildi, 20000);
                    QVERIFY(g.Button1->isEnabled());
                })
                .sonuc(QDialog::Rejected);
            m_pencereler
                .mesaj(QRegularExpression(QStringLiteral("^Sunucunun güvenlik sertifikası beklenen sertifika değil")))
                .yap([&gosterildi](QMessageBox& k) {
                    QCOMPARE(k.icon(), QMessageBox::Critical);
                    gosterildi = true;
                });
            QVERIFY(!f.FormCreate());
        }
        ayarla(*m_sunucu);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(gosterildi);
        QCOMPARE(m_cikislar, QList<int>{0});
    }

    // A server that expects version 3: the setup program comes from the server's download
    // page, is saved executable and started with "/silent", and the client ends.
    void baskaSurumGuncellemeIndirir()
    {
        TestSunucusu sunucu(300, {}, {QStringLiteral("--client-version"), QStringLiteral("3")}, true);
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
    static void ayarla(const TestSunucusu& s, const QString& pin = {})
    {
        Yapilandirma y;
        y.sunucuHost = QStringLiteral("127.0.0.1");
        y.sunucuPort = s.rpcPort();
        y.sunucuPin = pin.isEmpty() ? s.pin() : pin;
        y.webTaban = QStringLiteral("https://127.0.0.1:%1/").arg(s.webPort());
        y.guncellemeHost = QStringLiteral("127.0.0.1:%1").arg(s.webPort());
        y.guncellemeAnahtari = s.guncellemeAnahtari();
        Yapilandirma::setGecerli(y);
    }

    // What the server keeps for a workstation's user, asked by signing in directly.
    static TSonucBilgisi sunucudakiKayit(const TestSunucusu& s, const QString& id, const QString& ad,
                                         const QString& sifre)
    {
        Baglanti b;
        testBaglantisiKur(b, s.rpcPort(), s.pin());
        return testGirisi(b, id, ad, sifre);
    }

    AtolyePlatformu m_platform;
    DiyalogSenaryosu m_pencereler;
    std::unique_ptr<TestSunucusu> m_sunucu;
    QList<int> m_cikislar;
};

QTEST_MAIN(TstGirisUctan)
#include "tst_giris_uctan.moc"
