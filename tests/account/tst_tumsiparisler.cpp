// "Sipariş Hareketleri" against a scripted server: the item number it asks for, the user-kind
// column rules, the state images, and the window opened through the account service.

#include "account/kayit.h"
#include "account/tumsiparisler.h"
#include "anataklidi.h"
#include "diyalogsenaryosu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "yardim_bakiye.h"
#include "yardim_hesap.h"

#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace zelvar;

namespace
{

// Each item and state pair becomes one row, numbered from 1 in SIRANO and in the day of the month,
// with the barcode "ZV" plus the item number.
QByteArray hareketler(const QList<std::pair<int, int>>& stoknoVeDurum)
{
    QList<QJsonArray> r;
    int sira = 0;
    for (const auto& [stokno, durum] : stoknoVeDurum) {
        ++sira;
        // For example, the second pair (1042, 3) gives 2024-05-02T10:00:00, SIRANO 2, barcode
        // ZV1042 and state 3.
        r << QJsonArray{QStringLiteral("2024-05-0%1T10:00:00").arg(sira),
                        sira,
                        stokno,
                        QStringLiteral("ZV%1").arg(stokno),
                        2.0,
                        1.0,
                        QStringLiteral("17"),
                        durum};
    }
    return tabloJson({{"VERILISTARIHI", "datetime"},
                      {"SIRANO", "integer"},
                      {"STOK_STOKNO", "integer"},
                      {"BARKOD", "string"},
                      {"MIKTAR", "float"},
                      {"KALAN", "float"},
                      {"ELDEKI", "string"},
                      {"DURUM", "integer"}},
                     r);
}

} // namespace

class TstTumSiparisler : public QObject
{
    Q_OBJECT

    // Any window no test expects fails the test instead of waiting for a click.
    std::unique_ptr<DiyalogSenaryosu> m_beklenmeyen;

private slots:
    void initTestCase()
    {
        // The connection-wait hook does nothing for every test here.
        setBaglantiBeklemesi([](int) {});
    }
    // Each test gets a fresh guard, so a window from an earlier test cannot satisfy it.
    void init() { m_beklenmeyen = std::make_unique<DiyalogSenaryosu>(); }
    void cleanup()
    {
        // Background work must end before the guard is dropped.
        QVERIFY(butunIslerBitsin(10000));
        m_beklenmeyen.reset();
    }

    // "Tüm Siparişler" asks with 0, "Siparişleri Göster" with the stock row's item number; the
    // window lists what comes, through the service the other pages call.
    void hizmetUzerinden_data()
    {
        QTest::addColumn<int>("stokno");
        QTest::newRow("tüm siparişler") << 0;
        QTest::newRow("bir stok") << 1042;
    }

    void hizmetUzerinden()
    {
        QFETCH(int, stokno);
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        sunucu.sonuc(QStringLiteral("TumSiparislerVer"), hareketler({{1042, 1}, {1042, 3}}));
        SayfaKaydi kayit;
        hesapKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        // The main window's connection points at the scripted server; customer 7 goes into the
        // request, and user type 0 applies the dealer column rules.
        ana.sunucu(sunucu.port());
        ana.sbilgi.setCARINO(7);
        ana.sbilgi.setMusteriTipi(0);
        // The service is found among those the page registration made.
        HesapHizmeti* hizmet = ana.hizmet<HesapHizmeti>();
        QVERIFY(hizmet);

        DiyalogSenaryosu pencereler;
        // The checks run while the window is open; Button1 then closes it, and the scenario gives
        // back Accepted.
        pencereler
            .pencere<Ttumsiparisler>([](Ttumsiparisler& w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Sipariş Hareketleri"));
                QTRY_VERIFY(!w.yukleniyor());
                QCOMPARE(w.cxGridDBTableView1->tablo().satirSayisi(), 2);
                // The date column's footer counts rows: 2.
                QCOMPARE(w.cxGridDBTableView1->altBilgiMetni(u"VERILISTARIHI"), QStringLiteral("2"));
                // Its own copy of the connection, not the main one.
                QVERIFY(w.bagim);
                w.Button1->click();
            })
            .sonuc(QDialog::Accepted);
        hizmet->siparisHareketleriniGoster(stokno);
        QVERIFY(pencereler.bitti());
        // Exactly one request, with the customer number first and the item number second, where 0
        // means all items.
        QCOMPARE(sunucu.parametreler(QStringLiteral("TumSiparislerVer")), (QList<QJsonArray>{QJsonArray{7, stokno}}));
        // The main connection is left closed, because the window worked on its own copy.
        QVERIFY(!ana.bagc.Connected());
    }

    void kullaniciTipleri_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("durum");
        QTest::addColumn<bool>("eldeki");
        // Per type, whether the DURUM and ELDEKI columns are visible; only type 3 loses DURUM.
        QTest::newRow("bayi") << 0 << true << false;
        QTest::newRow("satıcı") << 1 << true << true;
        QTest::newRow("yönetici") << 2 << true << true;
        QTest::newRow("tip 3") << 3 << false << false;
        QTest::newRow("tip 4") << 4 << true << false;
    }

    void kullaniciTipleri()
    {
        QFETCH(int, tip);
        QFETCH(bool, durum);
        QFETCH(bool, eldeki);
        Ttumsiparisler w;
        w.uyarla(tip);
        Izgara* g = w.cxGridDBTableView1;
        QCOMPARE(g->sutunGorunur(u"DURUM"), durum);
        QCOMPARE(g->sutunGorunur(u"ELDEKI"), eldeki);
        QCOMPARE(g->sutunSunulan(u"ELDEKI"), eldeki);
        // Kind 3 cannot bring "Durum" back from the column chooser.
        QScopedPointer<QMenu> menu(g->sutunMenusu());
        bool sunulan = false;
        for (QAction* a : menu->actions())
            sunulan = sunulan || a->text() == QStringLiteral("Durum");
        QCOMPARE(sunulan, durum);
    }

    // Each known state shows its image in the middle of the cell; a value without one shows
    // only the row's background.
    void durumResimleri()
    {
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        // States 1, 9, 5, -1 and 0 fill rows 0 to 4; rows 0 and 2 should show an image, and rows 1
        // and 3 should not.
        sunucu.sonuc(QStringLiteral("TumSiparislerVer"), hareketler({{1, 1}, {2, 9}, {3, 5}, {4, -1}, {5, 0}}));
        TSonucBilgisi bilgi;
        Baglanti bagc;
        bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        bagc.Params()[QStringLiteral("Port")] = QString::number(sunucu.port());
        Ttumsiparisler w;
        w.bilgi = &bilgi;
        w.bagim = bagc.Clone();
        // The spy is made before Getir so the signal is not missed.
        QSignalSpy bitti(&w, &Ttumsiparisler::yuklendi);
        w.Getir();
        QVERIFY(bitti.wait(10000));
        // The window is shown at a fixed size and exposed, so that grabbing paints real cells.
        w.resize(1300, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Izgara* g = w.cxGridDBTableView1;
        QTableView* v = g->gorunum();
        // The state column is found by its header text rather than by a fixed position.
        int durumSutunu = -1;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            if (v->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Durum"))
                durumSutunu = c;
        QVERIFY(durumSutunu >= 0);
        // Focus on row 4 keeps the selection colour out of the cells examined.
        g->odakla(4); // away from the rows looked at
        v->scrollTo(v->model()->index(0, durumSutunu));
        const QImage resim = v->viewport()->grab().toImage();
        auto resimVar = [&](int satir) {
            // The cell is shrunk by 4 pixels on each side to leave out borders and grid lines; its
            // top-left pixel is taken as the background, and any other colour inside counts as an
            // image.
            const QRect r = v->visualRect(v->model()->index(satir, durumSutunu)).adjusted(4, 4, -4, -4);
            const QRgb arka = resim.pixel(r.topLeft());
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (resim.pixel(x, y) != arka)
                        return true;
            return false;
        };
        QVERIFY(resimVar(0));
        QVERIFY(!resimVar(1));
        QVERIFY(resimVar(2));
        QVERIFY(!resimVar(3));
    }
};

QTEST_MAIN(TstTumSiparisler)
#include "tst_tumsiparisler.moc"
