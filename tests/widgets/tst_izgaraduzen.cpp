// Grid layouts remembered per user: order, hand-given widths, hidden columns and the sort
// survive a restart; a broken or foreign file gives the default; the user-kind rules win.

#include "platform/duzendeposu.h"
#include "sahteplatform.h"
#include "widgets/izgara.h"

#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>

using namespace zelvar;

namespace
{

QList<SutunTanimi> sutunlar()
{
    return {
        {.alan = QStringLiteral("KOD"), .baslik = QStringLiteral("Kod"), .agirlik = 2},
        {.alan = QStringLiteral("ADI"), .baslik = QStringLiteral("Açıklama"), .agirlik = 4},
        {.alan = QStringLiteral("MALIYET"), .baslik = QStringLiteral("Maliyet"), .agirlik = 1},
        {.alan = QStringLiteral("KALAN"), .baslik = QStringLiteral("Kalan"), .agirlik = 1, .gorunur = false},
    };
}

// A window with one grid, as a page builds it; `kural` plays the user-kind rules.
struct Pencere {
    QWidget w;
    Izgara* g;
    explicit Pencere(const std::function<void(Izgara&)>& kural = {})
    {
        g = new Izgara(&w);
        g->setSutunlar(sutunlar());
        if (kural)
            kural(*g);
        w.resize(700, 300);
        g->resize(700, 300);
        w.show();
    }
    QHeaderView* baslik() { return g->gorunum()->horizontalHeader(); }
    QStringList sira()
    {
        QStringList r;
        for (int v = 0; v < baslik()->count(); ++v)
            r << sutunlar().at(baslik()->logicalIndex(v)).alan;
        return r;
    }
};

// Shows or hides a column through the header's column menu, as the user does.
void menudenSec(Izgara& g, const QString& baslik, bool ac)
{
    std::unique_ptr<QMenu> menu(g.sutunMenusu());
    for (QAction* a : menu->actions())
        if (a->text() == baslik) {
            a->setChecked(ac);
            return;
        }
    QFAIL("menüde yok");
}

// The user's changes: ADI moved first, KOD made wider by hand, MALIYET hidden, KALAN shown,
// sorted by ADI descending.
void kullaniciDegistirir(Pencere& p)
{
    p.baslik()->moveSection(p.baslik()->visualIndex(1), 0);
    QTest::mousePress(p.baslik()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    p.baslik()->resizeSection(0, 211);
    QTest::mouseRelease(p.baslik()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    menudenSec(*p.g, QStringLiteral("Maliyet"), false);
    menudenSec(*p.g, QStringLiteral("Kalan"), true);
    p.g->gorunum()->sortByColumn(1, Qt::DescendingOrder);
}

} // namespace

class TstIzgaraDuzen : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::SahtePlatform> m_platform;
    std::unique_ptr<QTemporaryDir> m_klasor;

    void yenidenBasla(const QString& kullanici)
    {
        DuzenDeposu::ortak().setKullanici(QString());
        DuzenDeposu::ortak().setKullanici(kullanici);
    }

private slots:
    void init()
    {
        m_klasor = std::make_unique<QTemporaryDir>();
        m_platform = std::make_unique<test::SahtePlatform>();
        m_platform->ayarTaban = m_klasor->path();
        DuzenDeposu::ortak().setKullanici(QStringLiteral("ayse@bayi.example"));
    }
    void cleanup()
    {
        DuzenDeposu::ortak().setKullanici(QString());
        m_platform.reset();
        m_klasor.reset();
    }

    void yenidenBaslayincaDuzenKalir()
    {
        {
            Pencere p;
            QVERIFY(QTest::qWaitForWindowExposed(&p.w));
            kullaniciDegistirir(p);
        } // the window closes: what is pending is written
        QVERIFY(QFile::exists(DuzenDeposu::ortak().dosyaYolu()));
        yenidenBasla(QStringLiteral("ayse@bayi.example"));

        Pencere p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.w));
        QCOMPARE(p.sira(), (QStringList{u"ADI"_qs, u"KOD"_qs, u"MALIYET"_qs, u"KALAN"_qs}));
        QCOMPARE(p.g->sutunGenisligi(u"KOD"), 211);
        QVERIFY(!p.g->sutunGorunur(u"MALIYET"));
        QVERIFY(p.g->sutunGorunur(u"KALAN"));
        QCOMPARE(p.baslik()->sortIndicatorSection(), 1);
        QCOMPARE(p.baslik()->sortIndicatorOrder(), Qt::DescendingOrder);
        // The weights share the rest and leave the hand-given width alone.
        p.g->agirligaGoreBoyutla();
        QCOMPARE(p.g->sutunGenisligi(u"KOD"), 211);

        // "Varsayılan Düzen" in the column menu: the declared layout, and it stays after a restart.
        std::unique_ptr<QMenu> menu(p.g->sutunMenusu());
        QAction* varsayilan = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Varsayılan Düzen"))
                varsayilan = a;
        QVERIFY(varsayilan);
        varsayilan->trigger();
        QCOMPARE(p.sira(), (QStringList{u"KOD"_qs, u"ADI"_qs, u"MALIYET"_qs, u"KALAN"_qs}));
        QVERIFY(p.g->sutunGorunur(u"MALIYET"));
        QVERIFY(!p.g->sutunGorunur(u"KALAN"));
        QCOMPARE(p.baslik()->sortIndicatorSection(), -1);
        yenidenBasla(QStringLiteral("ayse@bayi.example"));
        Pencere sonra;
        QVERIFY(QTest::qWaitForWindowExposed(&sonra.w));
        QCOMPARE(sonra.sira(), (QStringList{u"KOD"_qs, u"ADI"_qs, u"MALIYET"_qs, u"KALAN"_qs}));
        QVERIFY(sonra.g->sutunGorunur(u"MALIYET"));
    }

    void bozukYaDaYabanciDosyaVarsayilaniVerir_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("bozuk") << QByteArray("{\"tur\": \"zelvar-izgara-duzen");
        QTest::newRow("ikili") << QByteArray("\x00\xff\x13garbage", 10);
        QTest::newRow("dizi") << QByteArray("[1, 2, 3]");
        QTest::newRow("başka kullanıcının")
            << QByteArray("{\"tur\":\"zelvar-izgara-duzenleri\",\"surum\":1,\"kullanici\":\"mehmet@bayi.example\","
                          "\"izgaralar\":{}}");
        QTest::newRow("saçma değerler") << QByteArray(
            "{\"tur\":\"zelvar-izgara-duzenleri\",\"surum\":1,\"kullanici\":\"ayse@bayi.example\","
            "\"izgaralar\":{\"@\":{\"sutunlar\":[{\"alan\":\"YOK\"},{\"alan\":7},"
            "{\"alan\":\"KOD\",\"genislik\":-5,\"gorunur\":\"evet\"}],\"siralama\":{\"alan\":\"YOK\"}}}}");
    }
    void bozukYaDaYabanciDosyaVarsayilaniVerir()
    {
        QFETCH(QByteArray, icerik);
        QString ad;
        {
            Pencere p;
            QVERIFY(QTest::qWaitForWindowExposed(&p.w));
            ad = p.g->duzenAdi();
            kullaniciDegistirir(p);
        }
        const QString yol = DuzenDeposu::ortak().dosyaYolu();
        QFile dosya(yol);
        QVERIFY(dosya.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dosya.write(QByteArray(icerik).replace("\"@\"", "\"" + ad.toUtf8() + "\""));
        dosya.close();
        yenidenBasla(QStringLiteral("ayse@bayi.example"));

        Pencere p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.w));
        QCOMPARE(p.sira(), (QStringList{u"KOD"_qs, u"ADI"_qs, u"MALIYET"_qs, u"KALAN"_qs}));
        QVERIFY(p.g->sutunGorunur(u"MALIYET"));
        QVERIFY(!p.g->sutunGorunur(u"KALAN"));
        QVERIFY(p.g->sutunGenisligi(u"KOD") > 0);
        QCOMPARE(p.baslik()->sortIndicatorSection(), -1);
        // The user goes on and the file is good again.
        kullaniciDegistirir(p);
    }

    // The user-kind rules win over what was stored, whichever comes first.
    void kullaniciTipiKurallariKazanir()
    {
        {
            Pencere p;
            QVERIFY(QTest::qWaitForWindowExposed(&p.w));
            kullaniciDegistirir(p); // MALIYET hidden, KALAN shown
            menudenSec(*p.g, QStringLiteral("Maliyet"), true);
        }
        yenidenBasla(QStringLiteral("ayse@bayi.example"));
        // This user kind: KALAN not offered and hidden, MALIYET hidden but offered.
        auto kural = [](Izgara& g) {
            g.sutunAyarla(u"KALAN", false, false);
            g.sutunAyarla(u"MALIYET", false, true);
        };
        Pencere once(kural);
        QVERIFY(QTest::qWaitForWindowExposed(&once.w));
        QVERIFY(!once.g->sutunGorunur(u"KALAN"));
        QVERIFY(!once.g->sutunSunulan(u"KALAN"));
        QVERIFY(!once.g->sutunGorunur(u"MALIYET"));
        // The rest of the layout still comes back.
        QCOMPARE(once.g->sutunGenisligi(u"KOD"), 211);
        // "Varsayılan Düzen" keeps the rules too.
        once.g->varsayilanDuzen();
        QVERIFY(!once.g->sutunGorunur(u"KALAN"));
        QVERIFY(!once.g->sutunGorunur(u"MALIYET"));

        // Rules that run after the layout (a sign-in later) win as well.
        {
            Pencere p;
            QVERIFY(QTest::qWaitForWindowExposed(&p.w));
            kullaniciDegistirir(p);
        }
        yenidenBasla(QStringLiteral("ayse@bayi.example"));
        Pencere sonra;
        QVERIFY(QTest::qWaitForWindowExposed(&sonra.w));
        QVERIFY(sonra.g->sutunGorunur(u"KALAN"));
        kural(*sonra.g);
        QVERIFY(!sonra.g->sutunGorunur(u"KALAN"));
        // Nobody signed in: nothing is applied nor written.
        DuzenDeposu::ortak().setKullanici(QString());
        Pencere kimse;
        QVERIFY(QTest::qWaitForWindowExposed(&kimse.w));
        QCOMPARE(kimse.g->sutunGenisligi(u"KOD") == 211, false);
    }
};

QTEST_MAIN(TstIzgaraDuzen)
#include "tst_izgaraduzen.moc"
