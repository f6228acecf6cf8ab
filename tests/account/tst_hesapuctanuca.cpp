// A dealer's account pages against the reference server, driven with the mouse: an earlier
// order opened from the previous orders, an invoice and an online collection from the
// statement with the receipt saved as a PDF in the documents folder, an old order ordered
// again, which the basket tab then shows at today's prices, and the payment page in the
// embedded browser.

#include "yardim_hesap.h"

#include "account/ayrinti_fatura.h"
#include "account/ayrinti_siparis.h"
#include "account/ayrinti_tahsilat.h"
#include "account/cariekstre.h"
#include "account/kayit.h"
#include "account/oncekisiparisler.h"
#include "account/sanalpos.h"
#include "basket/kayit.h"
#include "basket/sepetsayfasi.h"
#include "diyalogsenaryosu.h"
#include "platform/yapilandirma.h"
#include "remote/para.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "sahteplatform.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/izgara.h"
#include "widgets/tarayici.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvar;

namespace
{

// Walks a dealer's account pages end to end against TestSunucusu, using real mouse clicks and a
// real login. The test signs in and empties the basket, then opens the oldest previous order and
// compares it with the server's own order details. It opens an invoice and an online collection
// from the statement, saves the receipt and checks the file. It reorders the old order from the
// context menu and checks the basket against today's catalogue prices, then waits for the payment
// page to show the balance. The steps share one main window, one connection and one set of sign-in
// data. They run in order, and the reorder step needs eskiIdno and eskiSatirlar from the first
// step. kCari is the account registered for the workstation, and it is the one passed to the
// direct server calls.
constexpr int kCari = 2;
const QString kIstasyon = QStringLiteral("UCTANUCA-HESAP-01");

// The stock tab as far as the basket uses it.
class AramaTaklidi : public QLineEdit, public AramaHizmeti
{
public:
    // The object name "araedit" lets the text box be found by name.
    explicit AramaTaklidi(QWidget* ust) : QLineEdit(ust) { setObjectName(QStringLiteral("araedit")); }
    // A search writes the text into the box itself.
    void ara(const QString& metin) override { setText(metin); }
    void aramaKutusunuOdakla() override { setFocus(); }
};

SayfaKaydi kayit()
{
    // Registers an empty stock-list page and the search-bar slot, then the basket and account
    // pages.
    SayfaKaydi k;
    k.sayfaEkle(bosSayfa(QStringLiteral("sstoklistesi"), QStringLiteral("Stok Listesi"), 10));
    k.yuvaEkle({.yuva = Yuva::AramaCubugu, .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* {
                    auto* kutu = new AramaTaklidi(ust);
                    // The box that is built is also registered as the AramaHizmeti service, so the
                    // basket's searches end up in it.
                    ana.hizmetler().kaydet<AramaHizmeti>(kutu);
                    return kutu;
                }});
    sepetKaydet(k);
    hesapKaydet(k);
    return k;
}

void sekmeyeTikla(AnaPencereTaklidi& ana, const QString& sayfa)
{
    // Finds the tab from its page widget, then clicks the centre of that tab, the same way a user
    // would.
    QTabBar* cubuk = ana.sekmeler()->tabBar();
    const int i = ana.sekmeler()->indexOf(ana.sayfa(sayfa));
    QTest::mouseClick(cubuk, Qt::LeftButton, {}, cubuk->tabRect(i).center());
}

// The displayed row whose field `alan` satisfies `uyar`; -1 when none.
int satirBul(Izgara* g, const std::function<bool(int tabloSatiri)>& uyar)
{
    // Goes through the displayed rows in screen order and tests the table row behind each one. The
    // result is a display position, not a table row.
    for (int i = 0; i < g->gorunenSatirSayisi(); ++i)
        if (uyar(g->tabloSatiri(i)))
            return i;
    return -1;
}

QPoint satirNoktasi(Izgara* g, int gorunenSatir)
{
    QTableView* v = g->gorunum();
    // Uses the column under x = 10 in the header, which is the leftmost visible column.
    const QModelIndex i = v->model()->index(gorunenSatir, v->horizontalHeader()->logicalIndexAt(10));
    // Scrolls first so that the cell's rectangle lies inside the viewport. This matters for the
    // statement, which is longer than one screen.
    v->scrollTo(i);
    return v->visualRect(i).center();
}

void ciftTikla(Izgara* g, int gorunenSatir)
{
    const QPoint p = satirNoktasi(g, gorunenSatir);
    // A single click first makes the row current, then the double-click at the same point opens
    // it.
    QTest::mouseClick(g->gorunum()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->gorunum()->viewport(), Qt::LeftButton, {}, p);
}

} // namespace

class TstHesapUctanUca : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setBaglantiBeklemesi([](int) {});
    }

    void hesapSayfalari()
    {
        TestSunucusu sunucu(300);
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        // Registers the workstation with the user, password and account kCari that the sign-in
        // below uses.
        QVERIFY(sunucu.kaydet(kIstasyon, QStringLiteral("HESAPUC"), QStringLiteral("Gizli.9"), 0, kCari));
        Yapilandirma y;
        // The payment page is loaded from the test server's web port.
        y.webTaban = QStringLiteral("http://127.0.0.1:%1/").arg(sunucu.webPort());
        Yapilandirma::setGecerli(y);
        QTemporaryDir belgeler;
        test::SahtePlatform platform;
        platform.belgeler = belgeler.path();

        AnaPencereTaklidi ana(kayit());
        ana.sunucu(sunucu.rpcPort());
        // Each call may take up to 20 seconds against the test server.
        ana.bagc.setCagriSuresiMs(20000);
        // Signed in: the account registered for the workstation, and its session on the main
        // connection and the copies the pages make of it.
        {
            const TSonucBilgisi k =
                testGirisi(ana.bagc, kIstasyon, QStringLiteral("HESAPUC"), QStringLiteral("Gizli.9"));
            QVERIFY(k.Varmi() && !ana.bagc.oturum().isEmpty());
            // The sign-in data is copied into sbilgi, which the direct calls later pass on through
            // kopyasi.
            ana.sbilgi.Kopyala(k);
            QVERIFY(BaglantiKontrol(ana.bagc, 0));
            TServerMethods1Client p(ana.bagc);
            // The demo basket goes first, so that what comes in is plain to see.
            p.SepetHepsiniSil(kopyasi(ana.sbilgi));
            // The main connection is closed after every direct use.
            ana.bagc.Close();
        }
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        DiyalogSenaryosu pencereler;

        // The previous orders; the oldest (an order of two months ago, lower prices then, and a
        // part withdrawn from sale since) opens with a double-click.
        sekmeyeTikla(ana, QStringLiteral("sonceki"));
        QVERIFY(islerBitsin());
        auto* onceki = dynamic_cast<OncekiSiparisler*>(ana.sayfa(QStringLiteral("sonceki")));
        Izgara* og = onceki->cxGrid3;
        // Ten recent orders in every state and a year of older ones.
        QVERIFY(og->tablo().satirSayisi() > 10);
        // Keeps the smallest IDNO, which is the oldest order. The 0 only marks that no row has
        // been seen yet.
        int eskiIdno = 0;
        for (int r = 0; r < og->tablo().satirSayisi(); ++r)
            if (eskiIdno == 0 || og->tablo().tamsayi(r, u"IDNO") < eskiIdno)
                eskiIdno = int(og->tablo().tamsayi(r, u"IDNO"));
        const int eskiSatir = satirBul(og, [&](int r) { return og->tablo().tamsayi(r, u"IDNO") == eskiIdno; });
        SonucTablosu eskiSatirlar;
        {
            QVERIFY(BaglantiKontrol(ana.bagc, 0));
            TServerMethods1Client p(ana.bagc);
            // The server's own lines for that order are fetched, to check against the window and
            // later against the basket.
            eskiSatirlar = p.SiparisAyrintisi2(kCari, eskiIdno);
            ana.bagc.Close();
        }
        QVERIFY(eskiSatirlar.satirSayisi() >= 1);
        pencereler
            .pencere<Tayrinti_siparis>([&](Tayrinti_siparis& d) {
                QCOMPARE(d.siparis(), eskiIdno);
                QCOMPARE(d.sepet().satirSayisi(), eskiSatirlar.satirSayisi());
                // The window's net total must equal the rounded sum of every line's NETTUTAR,
                // formatted the same way as the labels.
                double net = 0;
                for (int r = 0; r < eskiSatirlar.satirSayisi(); ++r)
                    net += eskiSatirlar.ondalik(r, u"NETTUTAR");
                QCOMPARE(d.nettutarl->text(), SayiBicimle(Yuvarla(net), u"#,###,##0.00"));
                QCOMPARE(d._sipdurun->text(), QStringLiteral("Sevk Edildi"));
                QVERIFY(d.cxGrid2->isVisible());
                QTest::mouseClick(d.Button1, Qt::LeftButton);
            })
            .gosterilerek()
            .ekranda();
        ciftTikla(og, eskiSatir);
        QVERIFY(pencereler.bitti());

        // The statement: an invoice, then an online collection whose receipt is saved.
        sekmeyeTikla(ana, QStringLiteral("sccariekstre"));
        QVERIFY(islerBitsin());
        auto* ekstre = dynamic_cast<CariEkstre*>(ana.sayfa(QStringLiteral("sccariekstre")));
        Izgara* eg = ekstre->cxGrid5;
        const SonucTablosu& et = eg->tablo();
        // A statement longer than one screen makes satirNoktasi actually scroll before clicking.
        QVERIFY2(et.satirSayisi() > 15, "the demo statement is longer than a screen");
        QVERIFY(eg->gorunum()->verticalScrollBar()->maximum() > 0);
        const int fatura = satirBul(eg, [&](int r) { return et.metin(r, u"TURADI") == u"Satış Faturası"; });
        QVERIFY(fatura >= 0);
        // The invoice's grand total must equal the BORC shown on its statement row.
        const QString faturaTutari = SayiBicimle(et.ondalik(eg->tabloSatiri(fatura), u"BORC"), u"#,###,##0.00");
        pencereler
            .pencere<Tayrinti_fatura>([&](Tayrinti_fatura& d) {
                QVERIFY(d.fatura().satirSayisi() > 0);
                QCOMPARE(d.geneltoplaml->text(), faturaTutari);
                QCOMPARE(d._evrakno->text(), et.metin(eg->tabloSatiri(fatura), u"EVRAK"));
                QTest::mouseClick(d.Kapat, Qt::LeftButton);
            })
            .gosterilerek()
            .ekranda();
        ciftTikla(eg, fatura);
        QVERIFY(pencereler.bitti());

        const int pos = satirBul(eg, [&](int r) { return et.metin(r, u"ACIKLAMA").startsWith(u"Sanal POS"); });
        QVERIFY(pos >= 0);
        QString makbuz;
        pencereler
            .pencere<Tayrinti_tahsilat>([&](Tayrinti_tahsilat& d) {
                QVERIFY(d.belgeyaz->isVisible());
                // The receipt path is read before the click, so the saved file can be found after
                // the window has closed.
                makbuz = d.belgeYolu();
                QTest::mouseClick(d.belgeyaz, Qt::LeftButton);
                QTest::mouseClick(d.Kapat, Qt::LeftButton);
            })
            .gosterilerek()
            .ekranda();
        ciftTikla(eg, pos);
        QVERIFY(pencereler.bitti());
        // The receipt must have been saved directly in the documents folder.
        QCOMPARE(QFileInfo(makbuz).absolutePath(), QFileInfo(belgeler.path()).absoluteFilePath());
        QFile pdf(makbuz);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bayt = pdf.readAll();
        QVERIFY(bayt.startsWith("%PDF-"));
        // The header and the "%%EOF" trailer, after trailing whitespace is trimmed, show that the
        // whole PDF arrived.
        QVERIFY(bayt.trimmed().endsWith("%%EOF"));
        QCOMPARE(platform.acilanlar, QStringList{QStringLiteral("dosya:") + makbuz});

        // The old order again, from the context menu: the withdrawn part is named; the basket
        // then holds the other lines at today's catalogue prices.
        sekmeyeTikla(ana, QStringLiteral("sonceki"));
        QVERIFY(islerBitsin());
        const int satir = satirBul(og, [&](int r) { return og->tablo().tamsayi(r, u"IDNO") == eskiIdno; });
        {
            // A right click: the press, then the context menu event the window system makes of it.
            QWidget* alan = og->gorunum()->viewport();
            const QPoint nokta = satirNoktasi(og, satir);
            // QTest's right click sends only mouse press and release events, so the context menu
            // event is sent by hand at the same point.
            QTest::mouseClick(alan, Qt::RightButton, {}, nokta);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, nokta, alan->mapToGlobal(nokta));
            QApplication::sendEvent(alan, &menu);
        }
        // The popup menu must be visible before its action can be clicked.
        QTRY_VERIFY(onceki->poponceki->isVisible());
        pencereler
            .mesaj(QStringLiteral("%1 numaralı siparişin satırları bugünkü fiyatlarla sepetinize eklensin mi ?")
                       .arg(eskiIdno))
            .dugme(QMessageBox::Yes);
        QString bilgi;
        // The information text is kept so the test can see which barcodes it names as not added.
        pencereler.mesaj(QRegularExpression(QStringLiteral("eklenemeyen ürünler")))
            .yap([&](QMessageBox& m) { bilgi = m.text(); })
            .baslik(QStringLiteral("Bilgi"));
        QTest::mouseClick(onceki->poponceki, Qt::LeftButton, {},
                          onceki->poponceki->actionGeometry(onceki->TekrarSiparis1).center());
        QVERIFY(pencereler.bitti());
        QVERIFY(islerBitsin());

        sekmeyeTikla(ana, QStringLiteral("ssepet"));
        QVERIFY(islerBitsin());
        auto* sepet = dynamic_cast<SepetSayfasi*>(ana.sayfa(QStringLiteral("ssepet")));
        const SonucTablosu& st = sepet->sepet();
        int eklenen = 0;
        {
            QVERIFY(BaglantiKontrol(ana.bagc, 0));
            TServerMethods1Client p(ana.bagc);
            for (int r = 0; r < eskiSatirlar.satirSayisi(); ++r) {
                const QString barkod = eskiSatirlar.metin(r, u"BARKOD");
                // Looks for a basket row with the same barcode and quantity. If several rows
                // match, the last one is used.
                int bulunan = -1;
                for (int k = 0; k < st.satirSayisi(); ++k)
                    if (st.metin(k, u"BARKOD") == barkod &&
                        st.ondalik(k, u"MIKTAR") == eskiSatirlar.ondalik(r, u"MIKTAR"))
                        bulunan = k;
                // A barcode named in the information text must not be in the basket.
                if (bilgi.contains(barkod)) {
                    QCOMPARE(bulunan, -1);
                    continue;
                }
                QVERIFY2(bulunan >= 0, qPrintable(barkod));
                ++eklenen;
                // Looks up today's price in the catalogue by the exact barcode among the search
                // results.
                const SonucTablosu katalog = p.StokAraGetir(barkod, kopyasi(ana.sbilgi));
                int k = 0;
                while (k < katalog.satirSayisi() && katalog.metin(k, u"BARKOD") != barkod)
                    ++k;
                QVERIFY(k < katalog.satirSayisi());
                QCOMPARE(st.ondalik(bulunan, u"BIRIMFIYAT"), katalog.ondalik(k, u"FIYAT"));
                // Today's price must equal the catalogue price and be higher than the price in the
                // old order.
                QVERIFY(st.ondalik(bulunan, u"BIRIMFIYAT") > eskiSatirlar.ondalik(r, u"BIRIMFIYAT"));
            }
            ana.bagc.Close();
        }
        // The information text must start with the number of lines added. When nothing was added,
        // it must start with its own sentence instead.
        QVERIFY(bilgi.startsWith(QStringLiteral("%1 satır").arg(eklenen)) ||
                (eklenen == 0 && bilgi.startsWith(QStringLiteral("Sepetinize satır eklenmedi"))));

        // The payment page inside the tab, showing the account and its balance.
        QString bakiye;
        {
            QVERIFY(BaglantiKontrol(ana.bagc, 0));
            TServerMethods1Client p(ana.bagc);
            // The balance text is taken from the server, so the page check does not depend on how
            // it is formatted.
            bakiye = p.CariDurumVer(kCari);
            ana.bagc.Close();
        }
        sekmeyeTikla(ana, QStringLiteral("ss"));
        QVERIFY(islerBitsin());
        auto* pos2 = dynamic_cast<SanalPos*>(ana.sayfa(QStringLiteral("ss")));
        QVERIFY2(pos2->sitem(), "the embedded browser");
        QVERIFY(pos2->sitem()->isVisible());
        QString sayfa;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The page text arrives through a callback, so each try asks for it, waits 100 ms
                // and then checks the text received so far, for up to 30 seconds.
                pos2->sitem()->metinIste([&](const QString& m) { sayfa = m; });
                QTest::qWait(100);
                return sayfa.contains(bakiye + QStringLiteral(" TL"));
            }(),
            30000);
        // The page must also show the signed-in account's name.
        QVERIFY2(sayfa.contains(ana.sbilgi.CariAdi()), qPrintable(sayfa));
    }
};

QTEST_MAIN(TstHesapUctanUca)
#include "tst_hesapuctanuca.moc"
