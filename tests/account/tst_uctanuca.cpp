// The account windows against the reference server, driven with mouse and keys: a staff user
// changes a balance and a price from the "Bakiyeler" tab and the server's data shows both; a
// dealer opens the order history of one item from the stock list and sees exactly that item's
// lines; a staff user shows both reports for a date range that holds orders.
//
// With ZELVAR_EKRAN_KLASORU set, pictures of the windows are saved there.

#include "account/bakiyedegistir.h"
#include "account/bakiyelersayfasi.h"
#include "account/bakiyesiparisler.h"
#include "account/fiyatdegistir.h"
#include "account/kayit.h"
#include "account/raporform.h"
#include "account/tumsiparisler.h"
#include "anataklidi.h"
#include "catalogue/kayit.h"
#include "catalogue/stoklistesi.h"
#include "diyalogsenaryosu.h"
#include "remote/proxim.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "widgets/kayitliparcalar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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

void ekranKaydet(QWidget* w, const QString& ad)
{
    // Without the variable nothing is saved; otherwise the folder is created as needed and the
    // picture is named inside it.
    const QString klasor = qEnvironmentVariable("ZELVAR_EKRAN_KLASORU");
    if (klasor.isEmpty())
        return;
    QDir().mkpath(klasor);
    w->grab().save(QDir(klasor).filePath(ad));
}

// Signs in as the client does; the session stays on the connection and its copies.
TSonucBilgisi oturumAc(Baglanti& bagc, const QString& istasyon)
{
    // Only the station HESAP-YONETICI gets the staff account; any other name signs in as the
    // dealer, matching the two stations registered in initTestCase.
    const bool yonetici = istasyon == QLatin1String("HESAP-YONETICI");
    return testGirisi(bagc, istasyon, yonetici ? QStringLiteral("HESAPYON") : QStringLiteral("HESAPBAYI"),
                      yonetici ? QStringLiteral("ZV1234") : QStringLiteral("ZV4321"));
}

// The server's data, read past the windows.
SonucTablosu sunucudan(const AnaPencereTaklidi& ana, const std::function<SonucTablosu(TServerMethods1Client&)>& f)
{
    // A fresh clone is opened and closed here, so reading leaves the windows' connection alone;
    // the client is scoped so it is gone before Close.
    std::unique_ptr<Baglanti> b = ana.bagc.Clone();
    b->Open();
    SonucTablosu t;
    {
        TServerMethods1Client p(*b);
        t = f(p);
    }
    b->Close();
    return t;
}

// Returns the first row whose integer field equals deger, or -1 when none does.
int satirBul(const SonucTablosu& t, QStringView alan, qint64 deger)
{
    for (int r = 0; r < t.satirSayisi(); ++r)
        if (t.tamsayi(r, alan) == deger)
            return r;
    return -1;
}

// Right-clicks the grid's row showing table row `satir`, then clicks `metin` in the menu that
// opens.
void baglamMenusundenSec(Izgara* g, QMenu* menu, int satir, const QString& metin)
{
    // The row gets focus and is scrolled into view, so its rectangle lies inside the viewport and
    // the click lands on it.
    g->odakla(satir);
    QTableView* v = g->gorunum();
    v->scrollTo(v->currentIndex());
    const QPoint yer = v->visualRect(v->currentIndex()).center();
    QTest::mouseClick(v->viewport(), Qt::RightButton, {}, yer);
    // What the window system makes of the right button.
    QContextMenuEvent olay(QContextMenuEvent::Mouse, yer, v->viewport()->mapToGlobal(yer));
    QApplication::sendEvent(v->viewport(), &olay);
    // The menu may appear after the event returns, so its visibility is polled.
    QTRY_VERIFY(menu->isVisible());
    QAction* hedef = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == metin)
            hedef = a;
    // The entry must exist, be visible and be enabled, since user-type rules could hide it.
    QVERIFY(hedef && hedef->isVisible() && hedef->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(hedef).center());
}

void tikla(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void sekmeyeTikla(QTabWidget* sekmeler, QWidget* sayfa)
{
    QTabBar* cubuk = sekmeler->tabBar();
    // The click goes to the centre of the tab's rectangle on the bar, and the check confirms that
    // the page really changed.
    QTest::mouseClick(cubuk, Qt::LeftButton, {}, cubuk->tabRect(sekmeler->indexOf(sayfa)).center());
    QCOMPARE(sekmeler->currentWidget(), sayfa);
}

void yaz(QWidget* w, const QString& metin)
{
    w->setFocus();
    // Ctrl+A selects the old text, so the typed text replaces it instead of being appended.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, metin);
}

} // namespace

class TstUctanUca : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSunucusu> m_sunucu;

private slots:
    void initTestCase()
    {
        setBaglantiBeklemesi([](int) {});
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_sunucu = std::make_unique<TestSunucusu>(300);
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        // Two stations are registered, the staff one with kind 2 and the dealer one with kind 0,
        // for oturumAc to sign in with.
        QVERIFY(m_sunucu->kaydet(QStringLiteral("HESAP-YONETICI"), QStringLiteral("HESAPYON"), QStringLiteral("ZV1234"),
                                 2, 1));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("HESAP-BAYI"), QStringLiteral("HESAPBAYI"), QStringLiteral("ZV4321"), 0,
                                 1));
    }

    void cleanup() { QVERIFY(butunIslerBitsin(10000)); }

    void personelBakiyeVeFiyatDegistirir()
    {
        SayfaKaydi kayit;
        kayit.sayfaEkle(bosSayfa(QStringLiteral("sstoklistesi"), QStringLiteral("Stok Listesi"), 10));
        hesapKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        ana.sunucu(m_sunucu->rpcPort());
        ana.sbilgi = oturumAc(ana.bagc, QStringLiteral("HESAP-YONETICI"));
        // The kind the server gave at sign-in is the staff kind 2 registered above.
        QCOMPARE(ana.sbilgi.MusteriTipi(), 2);
        ana.parcalar().kullaniciTipineUyarla(2);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));

        auto* sayfa = qobject_cast<BakiyelerSayfasi*>(ana.sayfa(QStringLiteral("sTabbakiyeler")));
        sekmeyeTikla(ana.sekmeler(), sayfa);
        Tbakiyesiparisler* w = sayfa->benimbakiyesiparisler();
        QVERIFY(w);
        // Waits up to 15 s for the balance list to load after the tab is opened.
        QTRY_VERIFY_WITH_TIMEOUT(!w->yukleniyor(), 15000);
        const SonucTablosu& t = w->izgara()->tablo();
        QVERIFY(t.satirSayisi() > 0);
        // A line whose price is still the first one, so that both changes show.
        const int satir = 0;
        // SIRANO finds the line again after each reload, and the delivered amount gives the
        // expected quantity.
        const int sirano = int(t.tamsayi(satir, u"SIRANO"));
        const double teslim = t.ondalik(satir, u"TESLIMEDILEN");
        QTRY_VERIFY(!w->_sipdurun->text().isEmpty());
        ekranKaydet(&ana, QStringLiteral("ekran_bakiyeler.png"));

        {
            DiyalogSenaryosu pencereler;
            // The windows expected from the menu choice: the question answered Yes, the balance
            // dialog, then the confirmation answered OK.
            pencereler.mesaj(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"))
                .dugme(QMessageBox::Yes);
            pencereler.pencere<Tbakiyedegistir>().gosterilerek().ekranda().yap([](Tbakiyedegistir& d) {
                // The box has the focus and holds 1; the typed 4 replaces it.
                QCOMPARE(QApplication::focusWidget(), d.adet);
                QCOMPARE(d.adet->value(), 1);
                QTest::keyClick(d.adet, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(d.adet, QStringLiteral("4"));
                ekranKaydet(&d, QStringLiteral("ekran_bakiyedegistir.png"));
                tikla(d.Button1);
            });
            pencereler.mesaj(QStringLiteral("Bakiye Değiştirildi !")).dugme(QMessageBox::Ok);
            baglamMenusundenSec(w->izgara(), w->PopupMenu1, satir, QStringLiteral("Bakiye Değiştir"));
            QVERIFY(pencereler.bitti());
        }
        // A balance of 4 makes the quantity the delivered amount plus 4, for example 3 delivered
        // gives 7.
        SonucTablosu hepsi = sunucudan(ana, [](TServerMethods1Client& p) { return p.TumSiparislerVer(1, 0); });
        int r = satirBul(hepsi, u"SIRANO", sirano);
        QCOMPARE(hepsi.ondalik(r, u"KALAN"), 4.0);
        QCOMPARE(hepsi.ondalik(r, u"MIKTAR"), teslim + 4);

        // The list came again with the new balance.
        QTRY_VERIFY_WITH_TIMEOUT(!w->yukleniyor(), 15000);
        // The line is found again by SIRANO, because the reloaded list need not keep the same row.
        const int yeniSatir = satirBul(w->izgara()->tablo(), u"SIRANO", sirano);
        QVERIFY(yeniSatir >= 0);
        QCOMPARE(w->izgara()->tablo().ondalik(yeniSatir, u"KALAN"), 4.0);

        {
            DiyalogSenaryosu pencereler;
            pencereler.pencere<Tfiyatdegistir>().gosterilerek().ekranda().yap([](Tfiyatdegistir& d) {
                yaz(d._fiyat, QStringLiteral("250"));
                yaz(d._iskonto, QStringLiteral("5"));
                // 250 less 5% is 237,50, and the total with tax is 237,50 × 1.2 = 285,00.
                QCOMPARE(d.LBLNET->text(), QStringLiteral("237,50"));
                QCOMPARE(d.LABELKDV->text(), QStringLiteral("285,00"));
                ekranKaydet(&d, QStringLiteral("ekran_fiyatdegistir.png"));
                tikla(d.Button1);
            });
            pencereler.mesaj(QStringLiteral("Fiyat Değiştirildi !")).dugme(QMessageBox::Ok);
            baglamMenusundenSec(w->izgara(), w->PopupMenu1, yeniSatir, QStringLiteral("Fiyat Değiştir"));
            QVERIFY(pencereler.bitti());
        }
        hepsi = sunucudan(ana, [](TServerMethods1Client& p) { return p.TumSiparislerVer(1, 0); });
        r = satirBul(hepsi, u"SIRANO", sirano);
        QCOMPARE(hepsi.ondalik(r, u"BIRIMFIYAT"), 250.0);
        QCOMPARE(hepsi.ondalik(r, u"INDIRIMORANI1"), 5.0);
        // The net price the dialog showed.
        QCOMPARE(hepsi.ondalik(r, u"NETBIRIMFIYAT"), 237.5);
        QCOMPARE(hepsi.ondalik(r, u"KALAN"), 4.0);
        // The line total uses the unit price 250, not the net price: with 3 delivered, 7 × 250 =
        // 1750.
        QCOMPARE(hepsi.ondalik(r, u"TUTAR"), (teslim + 4) * 250.0);
        QTRY_VERIFY_WITH_TIMEOUT(!w->yukleniyor(), 15000);
        QCOMPARE(w->izgara()->tablo().ondalik(satirBul(w->izgara()->tablo(), u"SIRANO", sirano), u"BIRIMFIYAT"), 250.0);
    }

    void bayiBirStokunHareketleriniGorur()
    {
        SayfaKaydi kayit;
        // The catalogue pages give the stock list and the search box that this test drives.
        katalogKaydet(kayit);
        hesapKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        ana.sunucu(m_sunucu->rpcPort());
        ana.sbilgi = oturumAc(ana.bagc, QStringLiteral("HESAP-BAYI"));
        ana.parcalar().kullaniciTipineUyarla(0);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));

        // An item this dealer has ordered, and its lines as the server knows them.
        const SonucTablosu hepsi = sunucudan(ana, [](TServerMethods1Client& p) { return p.TumSiparislerVer(1, 0); });
        QVERIFY(hepsi.satirSayisi() > 0);
        // The first line's item is taken, and every line of that item is collected by SIRANO as
        // the expected set.
        const qint64 stokno = hepsi.tamsayi(0, u"STOK_STOKNO");
        const QString barkod = hepsi.metin(0, u"BARKOD");
        QSet<qint64> beklenen;
        for (int r = 0; r < hepsi.satirSayisi(); ++r)
            if (hepsi.tamsayi(r, u"STOK_STOKNO") == stokno)
                beklenen.insert(hepsi.tamsayi(r, u"SIRANO"));
        // At least one line belongs to another item, so the window's filtering is really put to
        // the test.
        QVERIFY(beklenen.size() < hepsi.satirSayisi());

        auto* stoklar = qobject_cast<StokListesi*>(ana.sayfa(QStringLiteral("sstoklistesi")));
        QLineEdit* ara = ana.aramaKutusu();
        QVERIFY(stoklar && ara);
        // The spy exists before Enter, so the end of the search is not missed.
        QSignalSpy bitti(stoklar, &StokListesi::aramaBitti);
        ara->setFocus();
        QTest::keyClicks(ara, barkod);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(ara, &enter);
        QVERIFY(bitti.wait(15000));
        const int satir = satirBul(stoklar->stok(), u"STOK_STOKNO", stokno);
        QVERIFY(satir >= 0);

        QSet<qint64> gorulen;
        DiyalogSenaryosu pencereler;
        // The lambda fills gorulen by reference while the window is open, and every row it shows
        // must belong to the chosen item.
        pencereler.pencere<Ttumsiparisler>().gosterilerek().ekranda().yap([&](Ttumsiparisler& w) {
            QTRY_VERIFY_WITH_TIMEOUT(!w.yukleniyor(), 15000);
            const SonucTablosu& t = w.cxGridDBTableView1->tablo();
            for (int r = 0; r < t.satirSayisi(); ++r) {
                QCOMPARE(t.tamsayi(r, u"STOK_STOKNO"), stokno);
                gorulen.insert(t.tamsayi(r, u"SIRANO"));
            }
            QVERIFY(w.cxGridDBTableView1->sutunGorunur(u"DURUM"));
            // The dealer's type 0 shows DURUM and hides ELDEKI.
            QVERIFY(!w.cxGridDBTableView1->sutunGorunur(u"ELDEKI"));
            ekranKaydet(&w, QStringLiteral("ekran_siparishareketleri.png"));
            tikla(w.Button1);
        });
        baglamMenusundenSec(stoklar->izgara(), stoklar->popstok, satir, QStringLiteral("Siparişleri Göster"));
        QVERIFY(pencereler.bitti());
        // The window showed exactly the item's lines, no more and no fewer.
        QCOMPARE(gorulen, beklenen);
    }

    void personelIkiRaporuGosterir()
    {
        SayfaKaydi kayit;
        hesapKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        ana.sunucu(m_sunucu->rpcPort());
        ana.sbilgi = oturumAc(ana.bagc, QStringLiteral("HESAP-YONETICI"));
        QMenu genel;
        // The general menu is built and then adapted to the staff type 2, so R1 is visible for the
        // click below.
        ana.parcalar().menuyuKur(&genel);
        ana.parcalar().kullaniciTipineUyarla(2);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));

        const QDate bugun = QDate::currentDate();
        // The range runs from 200 days ago to today.
        const QDate bas = bugun.addDays(-200);
        auto direkt = [&](bool siparis) {
            return sunucudan(ana, [&](TServerMethods1Client& p) {
                // The direct calls send a copy of the session and the two dates as day numbers, as
                // the window does, so their results are what the grids should show.
                return siparis ? p.RaporAlinanSiparisler(kopyasi(ana.sbilgi), oleGunu(bas), oleGunu(bugun))
                               : p.RaporEnCokSatilanStoklar(kopyasi(ana.sbilgi), oleGunu(bas), oleGunu(bugun));
            });
        };
        const SonucTablosu siparisler = direkt(true);
        const SonucTablosu stoklar = direkt(false);
        QVERIFY(siparisler.satirSayisi() > 0 && stoklar.satirSayisi() > 0);
        // The total of TUTAR and the set of distinct salespeople are compared with the grid's sum
        // and group count.
        double toplam = 0;
        QSet<QString> saticilar;
        for (int r = 0; r < siparisler.satirSayisi(); ++r) {
            toplam += siparisler.ondalik(r, u"TUTAR");
            saticilar.insert(siparisler.metin(r, u"SATICIADI"));
        }

        DiyalogSenaryosu pencereler;
        pencereler.pencere<Traporform>()
            .gosterilerek()
            .ekranda()
            .yap([&](Traporform& w) {
                // The first date typed day, month, year (each section moves on when full).
                w.tarih1->setFocus();
                // Typing starts in the day section, and each section moves on once it is full, so
                // ddMMyyyy fills day, month and year in turn.
                w.tarih1->setSelectedSection(QDateTimeEdit::DaySection);
                QTest::keyClicks(w.tarih1, bas.toString(QStringLiteral("ddMMyyyy")));
                QCOMPARE(w.tarih1->date(), bas);
                QCOMPARE(w.tarih2->date(), bugun);

                QSignalSpy bitti(&w, &Traporform::gosterBitti);
                tikla(w.Button1);
                QVERIFY(bitti.wait(15000));
                QCOMPARE(w.siparis->tablo().satirSayisi(), siparisler.satirSayisi());
                QCOMPARE(w.siparis->grupSayisi(), int(saticilar.size()));
                QCOMPARE(w.siparis->toplam(u"TUTAR"), toplam);
                for (int g = 0; g < w.siparis->grupSayisi(); ++g)
                    QVERIFY(!w.siparis->grupAcik(g));
                ekranKaydet(&w, QStringLiteral("ekran_rapor_siparisler.png"));

                // The same spy serves again: wait returns on the next signal, this time from the
                // stock report.
                sekmeyeTikla(w.sekmeler, w.tabstok);
                tikla(w.Button1);
                QVERIFY(bitti.wait(15000));
                QCOMPARE(w.stok->tablo().satirSayisi(), stoklar.satirSayisi());
                QCOMPARE(w.stok->tablo().metin(0, u"BARKOD"), stoklar.metin(0, u"BARKOD"));
                // The orders' tab kept its rows.
                QCOMPARE(w.siparis->tablo().satirSayisi(), siparisler.satirSayisi());
                ekranKaydet(&w, QStringLiteral("ekran_rapor_stoklar.png"));
            })
            .sonuc(QDialog::Accepted);
        QAction* r1 = genel.findChild<QAction*>(QStringLiteral("R1"));
        QVERIFY(r1 && r1->isVisible());
        // The menu is opened over the main window, and R1 is clicked where it is drawn.
        genel.popup(ana.mapToGlobal(QPoint(100, 100)));
        QTRY_VERIFY(genel.isVisible());
        QTest::mouseClick(&genel, Qt::LeftButton, {}, genel.actionGeometry(r1).center());
        QVERIFY(pencereler.bitti());
    }
};

QTEST_MAIN(TstUctanUca)
#include "tst_uctanuca.moc"
