// The start items of the messages: the ticker, the three banners, the opening-screen count and
// the tab counters, run as the main window's start list runs them against a scripted server;
// the server gone after sign-in; the opening screen chosen at the end of the list.

#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "messages/hareketliresim.h"
#include "messages/kayanyazi.h"
#include "messages/tanitimlar.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "yardim_tanitim.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

using namespace zelvar;

namespace
{

const QString kBaglantiMesaji = QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");

quint16 kapaliPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

QStringList basliklar(const TanitimAna& a)
{
    QStringList l;
    for (const QString& s : kSayacSekmeleri)
        l << a.sekmeBasligi(s);
    return l;
}

const QStringList kTasarimBasliklari = {QStringLiteral("Sepet"), QStringLiteral("Yeni Stoklar"),
                                        QStringLiteral("Kampanyalı Stoklar"), QStringLiteral("Duyurular"),
                                        QStringLiteral("Bakiyeler")};

} // namespace

class TstTanitimlar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setBaglantiBeklemesi([](int) {});
        setArkaPlanHataBildirici([this](const QString& m) { m_hatalar << m; });
    }

    void init()
    {
        m_hatalar.clear();
        QLocale::setDefault(QLocale::c());
    }

    void cleanup()
    {
        m_pencereler.bitti();
        QVERIFY2(m_hatalar.isEmpty(), qPrintable(m_hatalar.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        setArkaPlanHataBildirici({});
        setBaglantiBeklemesi({});
        QLocale::setDefault(QLocale::c());
    }

    // The counter row by position; the balance in its shortest form with the regional
    // separator; no row leaves the captions, the announcements tab keeping the screen count.
    void sayaclar_data()
    {
        QTest::addColumn<QList<QJsonArray>>("satirlar");
        QTest::addColumn<QString>("yerel");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("3 12 0 5 2") << QList<QJsonArray>{{3, 12, 0, 5, 2.0}} << QStringLiteral("tr_TR")
                                    << QStringList{"3=Sepet", "12=Yeni Stoklar", "0=Kampanyalı", "5=Duyurular",
                                                   "2=Bakiyeler"};
        QTest::newRow("bakiye 2,5") << QList<QJsonArray>{{1, 0, 0, 0, 2.5}} << QStringLiteral("tr_TR")
                                    << QStringList{"1=Sepet", "0=Yeni Stoklar", "0=Kampanyalı", "0=Duyurular",
                                                   "2,5=Bakiyeler"};
        QTest::newRow("bakiye 2.5, C") << QList<QJsonArray>{{1, 0, 0, 0, 2.5}} << QStringLiteral("C")
                                       << QStringList{"1=Sepet", "0=Yeni Stoklar", "0=Kampanyalı", "0=Duyurular",
                                                      "2.5=Bakiyeler"};
        QTest::newRow("büyük bakiye, gruplamasız")
            << QList<QJsonArray>{{1234, 0, 0, 0, 1234567.0}} << QStringLiteral("tr_TR")
            << QStringList{"1234=Sepet", "0=Yeni Stoklar", "0=Kampanyalı", "0=Duyurular", "1234567=Bakiyeler"};
        QTest::newRow("satır yok") << QList<QJsonArray>{} << QStringLiteral("tr_TR")
                                   << QStringList{"Sepet", "Yeni Stoklar", "Kampanyalı Stoklar", "2=Duyurular",
                                                  "Bakiyeler"};
    }

    void sayaclar()
    {
        QFETCH(QList<QJsonArray>, satirlar);
        QFETCH(QString, yerel);
        QFETCH(QStringList, beklenen);
        QLocale::setDefault(QLocale(yerel));
        TanitimSunucusu sunucu;
        sunucu.degistir([&](Senaryo& s) {
            s.balonSatirlari = satirlar;
            s.ekranlar = {{ornekEkranResmi(Qt::red), QStringLiteral("Bir"), QString()},
                          {ornekEkranResmi(Qt::blue), QStringLiteral("İki"), QString()}};
        });
        TanitimAna a;
        a.sunucu(sunucu.port());
        m_pencereler.pencere<Tacilisreklam>(); // two screens: the window comes after the list
        QVERIFY(a.baslangiciCalistir());
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(basliklar(a), beklenen);
        // In the order of the start list, each with its own call.
        QCOMPARE(sunucu.metotlar().mid(0, 6), (QStringList{"KayanYaziGetir", "BannerResimVer", "BannerResimVer2",
                                                           "BannerResimVer3", "AcilisReklamAdet", "BalonGetir"}));
        QVERIFY(butunIslerBitsin(10000));
    }

    // Simple HTML is shown as its plain text; a text of only blanks leaves the ticker empty
    // but running.
    void kayanYazi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("biçimli") << QStringLiteral("<b>Fren</b> &amp; <font color=\"red\">balata</font><br>%15")
                                 << QStringLiteral("Fren & balata %15");
        QTest::newRow("düz") << QStringLiteral("Aynı gün kargo") << QStringLiteral("Aynı gün kargo");
        QTest::newRow("boşluklar") << QStringLiteral("  \t ") << QString();
        QTest::newRow("boş") << QString() << QString();
    }

    void kayanYazi()
    {
        QFETCH(QString, metin);
        QFETCH(QString, gorunen);
        TanitimSunucusu sunucu;
        sunucu.degistir([&](Senaryo& s) { s.kayanYazi = metin; });
        TanitimAna a;
        a.sunucu(sunucu.port());
        QVERIFY(a.baslangiciCalistir());
        KayanYazi* k = a.kayanyazi();
        QCOMPARE(k->ogeSayisi(), gorunen.isEmpty() ? 0 : 1);
        QCOMPARE(k->gorunenMetin(), gorunen);
        // A screen reader hears what scrolls.
        if (!gorunen.isEmpty())
            QCOMPARE(k->accessibleName(), gorunen);
        QVERIFY(k->calisiyor());
    }

    // The ticker moves by the clock from the right edge to the left and enters again after
    // its row has left.
    void kayanYaziKayar()
    {
        KayanYazi k;
        k.resize(300, 40);
        k.setHiz(90);
        k.metinEkle(QStringLiteral("FREN BALATASI"), false);
        const int serit = k.fontMetrics().horizontalAdvance(QStringLiteral("FREN BALATASI"));
        k.ilerlet(1000);
        QCOMPARE(k.kayma(), 90.0);
        k.ilerlet(qint64(1000.0 * (300 + serit - 90 + 10) / 90)); // 10 pixels past the end of a pass
        QVERIFY2(k.kayma() < 11.0, qPrintable(QString::number(k.kayma())));
        // Started and shown, its timer moves it.
        const double once = k.kayma();
        k.baslat();
        k.show();
        QTRY_VERIFY(k.kayma() != once);
        k.durdur();
    }

    // Three start-ups in a row: the banners arrive, then streams that end early (nothing
    // changes, nothing said), then announced size 0 (the header keeps its picture, the strip
    // collapses, the band goes back to 40).
    void bannerlar()
    {
        TanitimSunucusu sunucu;
        sunucu.degistir([](Senaryo& s) {
            s.bas = ornekGif();
            s.serit = ornekGif();
            s.alt = ornekBmp({300, 30});
        });
        TanitimAna a;
        a.sunucu(sunucu.port());
        a.show();
        QVERIFY(a.baslangiciCalistir());
        auto durum = [&] {
            return QVariantList{a.basAfisi()->width(), a.basAfisi()->resimVar(), a.serit()->height(),
                                a.altBant()->height(), a.altAfis()->isVisible(), a.altAfis()->height()};
        };
        const QVariantList gelmis{8, true, 6, 70, true, 30};
        QCOMPARE(durum(), gelmis);
        QCOMPARE(a.basAfisi()->height(), 100);
        QCOMPARE(a.serit()->kareSayisi(), 2);
        QVERIFY(a.serit()->oynuyor());
        QVERIFY(a.altAfis()->calisiyor());
        QCOMPARE(a.altAfis()->resim(0).size(), QSize(300, 30));
        QCOMPARE(a.kayanyazi()->height(), 40);

        sunucu.degistir([](Senaryo& s) {
            s.bas = s.serit = ornekGif().left(40);
            s.alt = ornekBmp({300, 60}).left(500);
            s.basBoy = s.seritBoy = ornekGif().size();
            s.altBoy = ornekBmp({300, 60}).size();
        });
        QVERIFY(a.baslangiciCalistir());
        QCOMPARE(durum(), gelmis);

        sunucu.degistir([](Senaryo& s) {
            s.bas = s.serit = s.alt = QByteArray();
            s.basBoy = s.seritBoy = s.altBoy = -1;
        });
        QVERIFY(a.baslangiciCalistir());
        QCOMPARE(durum(), (QVariantList{8, true, 0, 40, true, 30}));
    }

    // A bottom banner of ten bytes or fewer, or bytes that are no bitmap, is passed over
    // without a word.
    void altAfisGosterilmeyenler_data()
    {
        QTest::addColumn<QByteArray>("bayt");
        QTest::newRow("10 bayt") << QByteArray("BM\x0a\0\0\0\0\0\0\0", 10);
        QTest::newRow("11 bayt, bitmap değil") << QByteArray("BMxxxxxxxxx");
        QTest::newRow("bozuk bitmap") << ornekBmp({40, 10}).left(30) + QByteArray(30, 'z');
    }

    void altAfisGosterilmeyenler()
    {
        QFETCH(QByteArray, bayt);
        TanitimSunucusu sunucu;
        sunucu.degistir([&](Senaryo& s) { s.alt = bayt; });
        TanitimAna a;
        a.sunucu(sunucu.port());
        a.show();
        QVERIFY(a.baslangiciCalistir());
        QCOMPARE(a.altBant()->height(), 40);
        QVERIFY(!a.altAfis()->isVisible());
    }

    // The server gone after sign-in: each of the six server items reports once, the surfaces
    // keep their design state, no opening screen, and the list comes to its end.
    void sunucuYok()
    {
        TanitimAna a;
        a.sunucu(kapaliPort());
        a.show();
        for (int i = 0; i < 6; ++i)
            m_pencereler.mesaj(kBaglantiMesaji).baslik(QStringLiteral("Hata"));
        QVERIFY(a.baslangiciCalistir());
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(a.kayanyazi()->ogeSayisi(), 0);
        QVERIFY(!a.basAfisi()->resimVar());
        QCOMPARE(a.serit()->height(), 0);
        QCOMPARE(a.altBant()->height(), 40);
        QCOMPARE(basliklar(a), kTasarimBasliklari);
        QVERIFY(a.isEnabled());
        a.sekmeyiAc(QStringLiteral("ssepet"));
        QCOMPARE(a.sekmeler()->currentWidget()->objectName(), QStringLiteral("ssepet"));
    }

    // An error while counting the screens: no window, the caption left alone, no message.
    void ekranSayisiHatasi()
    {
        TanitimSunucusu sunucu;
        sunucu.degistir([](Senaryo& s) {
            s.sayiHatasi = true;
            s.ekranlar = {{ornekEkranResmi(Qt::red), QStringLiteral("Bir"), QStringLiteral("FREN")}};
        });
        TanitimAna a;
        a.sunucu(sunucu.port());
        QVERIFY(a.baslangiciCalistir());
        QCOMPARE(a.sekmeBasligi(QStringLiteral("sTabSheetduyuru")), QStringLiteral("Duyurular"));
    }

    // After the list: the window shows screen 1; a click on its picture follows the search
    // word, a blank word closes it and nothing follows.
    void acilisEkraniSecimi_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("yonlendirilen");
        QTest::newRow("parça numarası") << QStringLiteral("ZV000017") << QStringList{"ZV000017"};
        QTest::newRow("kampanya") << QStringLiteral("#KAMPANYA#") << QStringList{"#KAMPANYA#"};
        QTest::newRow("boşluklu kelime") << QStringLiteral(" FREN ") << QStringList{" FREN "};
        QTest::newRow("yalnız boşluk") << QStringLiteral("   ") << QStringList{};
        QTest::newRow("boş") << QString() << QStringList{};
    }

    void acilisEkraniSecimi()
    {
        QFETCH(QString, arama);
        QFETCH(QStringList, yonlendirilen);
        TanitimSunucusu sunucu;
        sunucu.degistir([&](Senaryo& s) {
            s.ekranlar = {{ornekEkranResmi(Qt::red), QStringLiteral("Bir"), arama},
                          {ornekEkranResmi(Qt::blue), QStringLiteral("İki"), QStringLiteral("IKI")}};
        });
        TanitimAna a;
        a.sunucu(sunucu.port());
        a.show();
        int sonuc = -1;
        m_pencereler.pencere<Tacilisreklam>().gosterilerek().ekranda().yap([&](Tacilisreklam& p) {
            QTRY_VERIFY_WITH_TIMEOUT(!p.yukleniyor(), 10000);
            QCOMPARE(p.Label1->text(), QStringLiteral("Bir"));
            QTest::mouseClick(p.cxImage1, Qt::LeftButton, {}, QPoint(300, 200));
            sonuc = p.result();
        });
        QVERIFY(a.baslangiciCalistir());
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(sonuc, yonlendirilen.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(a.yonlendirilenler, yonlendirilen);
    }

    void bakiyeSayaci_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("2.0") << 2.0 << QStringLiteral("2");
        QTest::newRow("2.5") << 2.5 << QStringLiteral("2,5");
        QTest::newRow("0") << 0.0 << QStringLiteral("0");
        QTest::newRow("eksi") << -12.25 << QStringLiteral("-12,25");
        QTest::newRow("0.1") << 0.1 << QStringLiteral("0,1");
    }

    void bakiyeSayaci()
    {
        QFETCH(double, deger);
        QFETCH(QString, yazi);
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(BakiyeSayaci(deger), yazi);
    }

private:
    DiyalogSenaryosu m_pencereler; // any window not expected fails the test
    QStringList m_hatalar;
};

QTEST_MAIN(TstTanitimlar)
#include "tst_tanitimlar.moc"
