// A dealer's morning against the reference server, with real clicks and keys: the start-up
// shows the ticker, the banners and the counters the server sent; the opening screens come
// after it, and the first one, whose word is a part number, runs that search; then a new item
// goes from the "Yeni Stoklar" tab through the item dialog into the basket.
//
// With ZELVAR_EKRAN_KLASORU set, pictures of the window are saved there.

#include "catalogue/kalemlistesi.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "messages/hareketliresim.h"
#include "messages/kayanyazi.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "shell/anaform.h"
#include "shell/girisformu.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace zelvar;

namespace
{

const QString kIstasyon = QStringLiteral("TANITIM-UCTAN-UCA");
const QString kParcaNo = QStringLiteral("ZV000017");

void ekranKaydet(QWidget* w, const QString& ad)
{
    const QString klasor = qEnvironmentVariable("ZELVAR_EKRAN_KLASORU");
    if (klasor.isEmpty())
        return;
    QDir().mkpath(klasor);
    w->grab().save(QDir(klasor).filePath(ad));
}

std::unique_ptr<Baglanti> baglan(quint16 port)
{
    auto b = std::make_unique<Baglanti>();
    b->Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    b->Params()[QStringLiteral("Port")] = QString::number(port);
    b->Open();
    return b;
}

void ciftTikla(QWidget* w, QPoint yer)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, yer);
    QTest::mouseDClick(w, Qt::LeftButton, {}, yer);
}

void sekmeyeTikla(TForm1& f, const QString& ad)
{
    QTabWidget* s = f.sayfalar();
    QTest::mouseClick(s->tabBar(), Qt::LeftButton, {}, s->tabBar()->tabRect(s->indexOf(f.sayfa(ad))).center());
}

} // namespace

class TstTanitimUctan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setBaglantiBeklemesi([](int) {});
    }
    void cleanupTestCase() { setBaglantiBeklemesi({}); }

    void sabahAkisi()
    {
        TestSunucusu sunucu(300);
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        // Account 2: no overdue balance, so the basket tab says nothing.
        QVERIFY(sunucu.kaydet(kIstasyon, QStringLiteral("TANITIMCI"), QStringLiteral("ZV5555"), 0, 2));
        Yapilandirma y;
        y.sunucuHost = QStringLiteral("127.0.0.1");
        y.sunucuPort = sunucu.rpcPort();
        y.webTaban = QStringLiteral("http://127.0.0.1:%1/").arg(sunucu.webPort());
        Yapilandirma::setGecerli(y);

        // What the server sends, asked directly.
        TSonucBilgisi kayit;
        QString oturum;
        SonucTablosu sayaclar;
        {
            auto b = baglan(sunucu.rpcPort());
            kayit.Kopyala(testGirisi(*b, kIstasyon, QStringLiteral("TANITIMCI"), QStringLiteral("ZV5555")));
            oturum = b->oturum();
            TServerMethods1Client p(*b);
            sayaclar = p.BalonGetir(kopyasi(kayit));
        }
        QCOMPARE(sayaclar.satirSayisi(), 1);

        // Sign-in leaves the account record registered for this workstation.
        DiyalogSenaryosu pencereler; // any window not expected fails the test
        pencereler
            .pencere<Tgirisform>([&](Tgirisform& g) {
                g.Bilgim->Kopyala(kayit);
                g.bagim->setOturum(oturum);
            })
            .sonuc(QDialog::Accepted);
        TForm1 f;
        f.resize(1350, 652);
        QVERIFY(f.FormCreate());
        QVERIFY(pencereler.bitti());

        // The opening screens after the start list: to 2 by a click, back by a key, then a click
        // on the first one's picture.
        QStringList ekranlar;
        pencereler.pencere<Tacilisreklam>().gosterilerek().ekranda().yap([&](Tacilisreklam& a) {
            auto goruntu = [&a] { return a.Label1->text() + QLatin1Char('|') + a.Label2->text(); };
            QTRY_VERIFY_WITH_TIMEOUT(!a.yukleniyor(), 10000);
            ekranlar << goruntu();
            QTest::mouseClick(a.Button2, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!a.yukleniyor(), 10000);
            ekranlar << goruntu();
            QTest::keyClick(&a, Qt::Key_Left);
            QTRY_VERIFY_WITH_TIMEOUT(!a.yukleniyor(), 10000);
            ekranlar << goruntu();
            QTest::mouseClick(a.cxImage1, Qt::LeftButton, {}, QPoint(300, 200));
        });
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* stok = dynamic_cast<StokListesi*>(f.sayfa(QStringLiteral("sstoklistesi")));
        QSignalSpy arandi(stok, &StokListesi::aramaBitti);
        QVERIFY(arandi.wait(30000));
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(pencereler.bitti());

        // The surfaces hold what the server sent.
        auto* kayan = f.findChild<KayanYazi*>(QStringLiteral("kayanyazi"));
        QVERIFY(kayan->gorunenMetin().startsWith(QStringLiteral("Zelvar Otomotiv B2B · Fren grubunda %15 kampanya")));
        QVERIFY(kayan->calisiyor());
        auto* bas = f.findChild<HareketliResim*>(QStringLiteral("RxGIFAnimator1"));
        QCOMPARE(bas->size(), QSize(360, 100));
        QVERIFY(bas->oynuyor());
        auto* serit = f.findChild<HareketliResim*>(QStringLiteral("RxGIFAnimator2"));
        QCOMPARE(serit->height(), 40);
        QVERIFY(serit->oynuyor());
        auto* altAfis = f.findChild<KayanYazi*>(QStringLiteral("RealTimeMarquee1"));
        QVERIFY(altAfis->isVisible() && altAfis->calisiyor());
        QCOMPARE(altAfis->height(), 32);
        QCOMPARE(f.findChild<QWidget*>(QStringLiteral("altBant"))->height(), 72);
        const QStringList sekmeler = {QStringLiteral("ssepet"), QStringLiteral("syeniler"),
                                      QStringLiteral("skampanyali"), QStringLiteral("sTabSheetduyuru"),
                                      QStringLiteral("sTabbakiyeler")};
        const QStringList adlar = {QStringLiteral("Sepet"), QStringLiteral("Yeni Stoklar"),
                                   QStringLiteral("Kampanyalı"), QStringLiteral("Duyurular"),
                                   QStringLiteral("Bakiyeler")};
        for (int i = 0; i < 5; ++i) {
            const QString sayi = i < 4
                                     ? QString::number(sayaclar.tamsayi(0, i))
                                     : QLocale().toString(sayaclar.ondalik(0, 4), 'f', QLocale::FloatingPointShortest);
            QCOMPARE(f.sayfalar()->tabText(f.sayfalar()->indexOf(f.sayfa(sekmeler[i]))),
                     sayi + QLatin1Char('=') + adlar[i]);
        }
        QCOMPARE(sayaclar.tamsayi(0, 3), qint64(10));

        // The opening screens came after the list; the first one's part number was searched.
        QCOMPARE(ekranlar,
                 (QStringList{QStringLiteral("Haftanın Parçası|1 / 2"), QStringLiteral("Kampanyalı Ürünler|2 / 2"),
                              QStringLiteral("Haftanın Parçası|1 / 2")}));
        QCOMPARE(arandi.at(0).at(0).toBool(), false);
        QCOMPARE(f.aramaKutusu()->text(), kParcaNo);
        QCOMPARE(f.sayfalar()->currentWidget()->objectName(), QStringLiteral("sstoklistesi"));
        QCOMPARE(stok->stok().satirSayisi(), 1);
        QCOMPARE(stok->stok().metin(0, u"BARKOD"), kParcaNo);
        QCOMPARE(f.sayfalar()->tabText(0), QStringLiteral("1=Stok Listesi"));
        ekranKaydet(&f, QStringLiteral("ekran_baslangic.png"));

        // A new item: its tab by a click, the item by a double click, quantity 2 typed, "Sipariş
        // ekle" clicked.
        auto* yeniler = dynamic_cast<KalemListesi*>(f.sayfa(QStringLiteral("syeniler")));
        QSignalSpy yuklendi(yeniler, &KalemListesi::yuklendi);
        sekmeyeTikla(f, QStringLiteral("syeniler"));
        QVERIFY(yuklendi.wait(20000));
        QCOMPARE(yuklendi.at(0).at(0).toBool(), false);
        const SonucTablosu& liste = yeniler->tablo();
        QCOMPARE(qint64(liste.satirSayisi()), sayaclar.tamsayi(0, 1));
        int satir = -1;
        for (int r = 0; r < liste.satirSayisi(); ++r)
            if (liste.metin(r, u"BARKOD") == kParcaNo)
                satir = r;
        QVERIFY(satir >= 0);
        const int stokno = int(liste.tamsayi(satir, u"STOK_STOKNO"));
        ekranKaydet(&f, QStringLiteral("ekran_yeniler.png"));

        QString diyalogBarkodu;
        pencereler.pencere<Tstokayarinti>().gosterilerek().ekranda().yap([&](Tstokayarinti& d) {
            diyalogBarkodu = d.barkod->text();
            d.adet->selectAll();
            QTest::keyClicks(d.adet, QStringLiteral("2"));
            ekranKaydet(&d, QStringLiteral("ekran_yeni_stokayarinti.png"));
            QTest::mouseClick(d.ParcaliTus1, Qt::LeftButton);
        });
        const QString sepetOnce = f.sayfalar()->tabText(f.sayfalar()->indexOf(f.sayfa(QStringLiteral("ssepet"))));
        QTableView* v = yeniler->izgara()->gorunum();
        yeniler->izgara()->odakla(satir);
        v->scrollTo(v->currentIndex());
        const QModelIndex hucre = v->model()->index(v->currentIndex().row(), v->columnAt(1));
        ciftTikla(v->viewport(), v->visualRect(hucre).center());
        // The dialog comes once the basket is fresh, which may take a load.
        QTRY_COMPARE_WITH_TIMEOUT(pencereler.bekleyen(), 0, 20000);
        QVERIFY(pencereler.bitti());
        QCOMPARE(diyalogBarkodu, kParcaNo);

        // The server's basket holds the line; the basket tab's counter follows.
        SonucTablosu sepet;
        {
            auto b = baglan(sunucu.rpcPort());
            b->setOturum(oturum);
            TServerMethods1Client p(*b);
            sepet = p.SepetVer2(kayit.CARINO());
        }
        int bulunan = 0;
        for (int r = 0; r < sepet.satirSayisi(); ++r)
            if (sepet.tamsayi(r, u"STOKNO") == stokno) {
                ++bulunan;
                QCOMPARE(sepet.ondalik(r, u"MIKTAR"), 2.0);
            }
        QCOMPARE(bulunan, 1);
        QTRY_COMPARE(f.sayfalar()->tabText(f.sayfalar()->indexOf(f.sayfa(QStringLiteral("ssepet")))),
                     QString::number(sepet.satirSayisi()) + QStringLiteral("=Sepet"));
        QVERIFY(sepetOnce != QString::number(sepet.satirSayisi()) + QStringLiteral("=Sepet"));
        QVERIFY(butunIslerBitsin(20000));
    }
};

QTEST_MAIN(TstTanitimUctan)
#include "tst_tanitim_uctan.moc"
