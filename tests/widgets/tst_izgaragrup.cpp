// The grid grouped by a column: group order, the group footers over the displayed rows, closed
// groups that keep their footers, focus and exports in data rows, and the ways to open and
// close a group.

#include "remote/sayibicimi.h"
#include "widgets/izgara.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QTest>

using namespace zelvar;

namespace
{

struct Satir {
    const char* satici; // nullptr: an empty cell
    const char* adi;
    double tutar;
    int durum;
};

// Table order; groups and displayed order must never be confused with it.
const Satir kSatirlar[] = {
    {"Murat", "c", 10.0, 1}, {"Ayşe", "a", 2.5, 1},   {"Murat", "b", 7.25, 1},
    {nullptr, "d", 1.0, 1},  {"Ayşe", "e", 100.0, 0}, {"Zeynep", "f", 0.1, 1},
};

SonucTablosu tablo()
{
    SonucTablosu t;
    const int adi = t.sutunEkle({QStringLiteral("ADI"), AlanTuru::String});
    const int tutar = t.sutunEkle({QStringLiteral("TUTAR"), AlanTuru::Float});
    const int satici = t.sutunEkle({QStringLiteral("SATICI"), AlanTuru::String});
    const int durum = t.sutunEkle({QStringLiteral("DURUM"), AlanTuru::Integer});
    for (const Satir& s : kSatirlar) {
        const int r = t.satirEkle();
        t.yazMetin(r, adi, QString::fromUtf8(s.adi));
        t.yazOndalik(r, tutar, s.tutar);
        if (s.satici)
            t.yazMetin(r, satici, QString::fromUtf8(s.satici));
        t.yazTamsayi(r, durum, s.durum);
    }
    SayiFormatla(t);
    return t;
}

enum { C_ADI, C_TUTAR, C_SATICI, C_DURUM };

QList<SutunTanimi> sutunlar()
{
    return {
        {.alan = QStringLiteral("ADI"), .baslik = QStringLiteral("Adı"), .agirlik = 2, .sayac = true},
        {.alan = QStringLiteral("TUTAR"), .agirlik = 1, .tur = GosterimTuru::Sayi, .toplam = true},
        {.alan = QStringLiteral("SATICI"), .agirlik = 1, .gorunur = false},
        {.alan = QStringLiteral("DURUM"), .agirlik = 1},
    };
}

QAction* eylem(QMenu* menu, const QString& metin)
{
    for (QAction* a : menu->actions())
        if (a->text() == metin)
            return a;
    return nullptr;
}

} // namespace

class TstIzgaraGrup : public QObject
{
    Q_OBJECT

    Izgara* izgara = nullptr;

    QAbstractItemModel* m() { return izgara->gorunum()->model(); }

    // The group of each displayed row as "value: footer sum / footer count", "-" for data rows.
    QStringList gorunenSatirlar()
    {
        QStringList r;
        for (int i = 0; i < m()->rowCount(); ++i) {
            const QString baslik = m()->index(i, C_ADI).data(Qt::AccessibleTextRole).toString();
            const QString alt = m()->index(i, C_TUTAR).data(Qt::DisplayRole).toString();
            if (m()->flags(m()->index(i, 0)) & Qt::ItemIsSelectable)
                r << (baslik.isEmpty() ? m()->index(i, C_ADI).data().toString() : baslik);
            else
                r << QStringLiteral("alt ") + alt + QLatin1Char('/') + m()->index(i, C_ADI).data().toString();
        }
        return r;
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        izgara = new Izgara;
        izgara->setSutunlar(sutunlar());
        izgara->yukle(tablo());
    }

    void cleanup()
    {
        delete izgara;
        izgara = nullptr;
        QLocale::setDefault(QLocale::c());
    }

    void gruplarVeAltBilgiler_data()
    {
        QTest::addColumn<int>("siraSutunu");
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("durumFiltresi");
        QTest::addColumn<QStringList>("gruplar");    // value|count|sum, in group order
        QTest::addColumn<QList<int>>("tabloSirasi"); // data rows group after group
        QTest::addColumn<QString>("genelToplam");

        const QStringList hepsi = {QStringLiteral("|1|1,00"), QStringLiteral("Ayşe|2|102,50"),
                                   QStringLiteral("Murat|2|17,25"), QStringLiteral("Zeynep|1|0,10")};
        // An empty value comes first; the rows keep the table's order inside their group.
        QTest::newRow("sırasız") << -1 << 0 << QString() << hepsi << QList<int>{3, 1, 4, 0, 2, 5}
                                 << QStringLiteral("120,85");
        // Sorting by another column orders the rows inside the groups, not the groups.
        QTest::newRow("tutara göre azalan") << int(C_TUTAR) << int(Qt::DescendingOrder) << QString() << hepsi
                                            << QList<int>{3, 4, 1, 0, 2, 5} << QStringLiteral("120,85");
        // Sorting by the grouped column turns the groups round.
        QTest::newRow("gruba göre azalan")
            << int(C_SATICI) << int(Qt::DescendingOrder) << QString()
            << QStringList{QStringLiteral("Zeynep|1|0,10"), QStringLiteral("Murat|2|17,25"),
                           QStringLiteral("Ayşe|2|102,50"), QStringLiteral("|1|1,00")}
            << QList<int>{5, 0, 2, 1, 4, 3} << QStringLiteral("120,85");
        // The footers count the displayed rows only; the grid footer too.
        QTest::newRow("süzülmüş") << -1 << 0 << QStringLiteral("1")
                                  << QStringList{QStringLiteral("|1|1,00"), QStringLiteral("Ayşe|1|2,50"),
                                                 QStringLiteral("Murat|2|17,25"), QStringLiteral("Zeynep|1|0,10")}
                                  << QList<int>{3, 1, 0, 2, 5} << QStringLiteral("20,85");
        // A group whose rows are all filtered out is gone.
        QTest::newRow("bir grup kalmaz") << -1 << 0 << QStringLiteral("0")
                                         << QStringList{QStringLiteral("Ayşe|1|100,00")} << QList<int>{4}
                                         << QStringLiteral("100,00");
    }

    void gruplarVeAltBilgiler()
    {
        QFETCH(int, siraSutunu);
        QFETCH(int, sira);
        QFETCH(QString, durumFiltresi);
        QFETCH(QStringList, gruplar);
        QFETCH(QList<int>, tabloSirasi);
        QFETCH(QString, genelToplam);

        QAbstractItemModelTester denetci(m(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        izgara->setGrupAlani(u"satici");
        QCOMPARE(izgara->grupAlani(), QStringLiteral("SATICI"));
        if (siraSutunu >= 0)
            izgara->gorunum()->sortByColumn(siraSutunu, Qt::SortOrder(sira));
        if (!durumFiltresi.isEmpty())
            izgara->setFiltre(u"DURUM", durumFiltresi);

        QStringList bulunan;
        for (int g = 0; g < izgara->grupSayisi(); ++g)
            bulunan << QStringLiteral("%1|%2|%3")
                           .arg(izgara->grupDegeri(g))
                           .arg(izgara->grupAltBilgiMetni(g, u"ADI"))
                           .arg(izgara->grupAltBilgiMetni(g, u"TUTAR"));
        QCOMPARE(bulunan, gruplar);
        for (int g = 0; g < izgara->grupSayisi(); ++g)
            QCOMPARE(QString::number(izgara->grupSatirSayisi(g)), gruplar[g].section(QLatin1Char('|'), 1, 1));

        QList<int> sirasi;
        for (int i = 0; i < izgara->gorunenSatirSayisi(); ++i)
            sirasi << izgara->tabloSatiri(i);
        QCOMPARE(sirasi, tabloSirasi);
        // Every group open: a group row, its rows, its footer.
        QCOMPARE(m()->rowCount(), int(2 * gruplar.size() + tabloSirasi.size()));
        QCOMPARE(izgara->altBilgiMetni(u"TUTAR"), genelToplam);
    }

    void gorunenSatirYapisi()
    {
        izgara->setGrupAlani(u"SATICI");
        QCOMPARE(gorunenSatirlar(),
                 (QStringList{QStringLiteral("SATICI: (Boş)"), QStringLiteral("d"), QStringLiteral("alt 1,00/1"),
                              QStringLiteral("SATICI: Ayşe"), QStringLiteral("a"), QStringLiteral("e"),
                              QStringLiteral("alt 102,50/2"), QStringLiteral("SATICI: Murat"), QStringLiteral("c"),
                              QStringLiteral("b"), QStringLiteral("alt 17,25/2"), QStringLiteral("SATICI: Zeynep"),
                              QStringLiteral("f"), QStringLiteral("alt 0,10/1")}));
        // Group and footer rows stand for no table row.
        izgara->gorunum()->setCurrentIndex(m()->index(3, C_ADI));
        QCOMPARE(izgara->odakSatiri(), -1);
        QCOMPARE(izgara->odakGrubu(), 1);
        izgara->gorunum()->setCurrentIndex(m()->index(5, C_ADI));
        QCOMPARE(izgara->odakSatiri(), 4);
        // Footers cannot be stood on.
        QVERIFY(!(m()->flags(m()->index(6, C_ADI)) & Qt::ItemIsEnabled));

        // Ending the grouping gives the plain rows back, the focus on the same row.
        izgara->setGrupAlani(QString());
        QCOMPARE(m()->rowCount(), 6);
        QCOMPARE(izgara->odakSatiri(), 4);
        QCOMPARE(izgara->grupSayisi(), 0);
        // An undeclared field does not group.
        izgara->setGrupAlani(u"YOK");
        QCOMPARE(izgara->grupAlani(), QString());
        QCOMPARE(m()->rowCount(), 6);
    }

    void kapaliGrupAltBilgisiniTutar()
    {
        QAbstractItemModelTester denetci(m(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        izgara->setGrupAlani(u"SATICI");
        izgara->odakla(2); // Murat "b"
        QCOMPARE(izgara->odakGrubu(), 2);

        // Closing the focused row's group leaves the focus on its group row.
        izgara->setGrupAcik(2, false);
        QVERIFY(!izgara->grupAcik(2));
        QCOMPARE(izgara->odakGrubu(), 2);
        QCOMPARE(izgara->odakSatiri(), -1);
        QCOMPARE(m()->rowCount(), 12);
        QVERIFY(gorunenSatirlar().contains(QStringLiteral("alt 17,25/2")));

        // All closed: one group row and one footer per group, the footers' sums still there.
        izgara->gruplariDaralt();
        QCOMPARE(m()->rowCount(), 8);
        QCOMPARE(gorunenSatirlar(), (QStringList{QStringLiteral("SATICI: (Boş)"), QStringLiteral("alt 1,00/1"),
                                                 QStringLiteral("SATICI: Ayşe"), QStringLiteral("alt 102,50/2"),
                                                 QStringLiteral("SATICI: Murat"), QStringLiteral("alt 17,25/2"),
                                                 QStringLiteral("SATICI: Zeynep"), QStringLiteral("alt 0,10/1")}));
        // Exports still see every row.
        QCOMPARE(izgara->gorunenSatirSayisi(), 6);

        // A new load keeps them closed; focusing a row opens its group only.
        izgara->yukle(tablo());
        QCOMPARE(m()->rowCount(), 8);
        izgara->odakla(4);
        QCOMPARE(izgara->odakSatiri(), 4);
        QVERIFY(izgara->grupAcik(1));
        QVERIFY(!izgara->grupAcik(2));
        QCOMPARE(m()->rowCount(), 10);

        izgara->gruplariGenislet();
        QCOMPARE(m()->rowCount(), 14);
        QCOMPARE(izgara->odakSatiri(), 4);
    }

    void fareVeTuslar()
    {
        izgara->setGrupAlani(u"SATICI");
        izgara->resize(700, 700);
        izgara->show();
        QVERIFY(QTest::qWaitForWindowExposed(izgara));
        QTableView* g = izgara->gorunum();
        const int ayse = 1;
        auto grupSatiri = [&] {
            for (int i = 0; i < m()->rowCount(); ++i)
                if (m()->index(i, C_ADI).data(Qt::AccessibleTextRole).toString() == QStringLiteral("SATICI: Ayşe"))
                    return i;
            return -1;
        };
        QRect r = g->visualRect(m()->index(grupSatiri(), C_ADI));

        // A click beside the arrow only focuses; on the arrow it closes; a double click opens.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 60, r.center().y()));
        QCOMPARE(izgara->odakGrubu(), ayse);
        QVERIFY(izgara->grupAcik(ayse));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(8, r.center().y()));
        QVERIFY(!izgara->grupAcik(ayse));
        r = g->visualRect(m()->index(grupSatiri(), C_ADI));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 60, r.center().y()));
        QVERIFY(izgara->grupAcik(ayse));

        // Left and Right on the focused group row.
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Left);
        QVERIFY(!izgara->grupAcik(ayse));
        QTest::keyClick(g, Qt::Key_Right);
        QVERIFY(izgara->grupAcik(ayse));
        // Down goes into the group; a data row's double click is the window's, not a toggle.
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(izgara->odakSatiri(), 1);
        QTest::keyClick(g, Qt::Key_Left);
        QVERIFY(izgara->grupAcik(ayse));
        // Down passes over the footer to the next group's row.
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(izgara->odakSatiri(), 4);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(izgara->odakSatiri(), -1);
        QCOMPARE(izgara->odakGrubu(), 2);

        // Group rows and footers are painted in their own colours.
        izgara->setGrupAcik(3, true);
        const QImage resim = g->viewport()->grab().toImage();
        const int altSatir = grupSatiri() + 3;
        const QRect alt = g->visualRect(m()->index(altSatir, C_DURUM));
        QCOMPARE(QColor(resim.pixel(alt.center())), QColor(235, 239, 244));
    }

    void siralamaVeAramaVeriSatirlarinda()
    {
        izgara->setGrupAlani(u"SATICI");
        izgara->odakla(2); // Murat "b"
        // Sorting keeps the focused row.
        izgara->gorunum()->sortByColumn(C_TUTAR, Qt::AscendingOrder);
        QCOMPARE(izgara->odakSatiri(), 2);
        QCOMPARE(izgara->tabloSatiri(3), 2); // Murat: b (7,25) before c (10,00)
        // Typing finds data rows only.
        izgara->gorunum()->setCurrentIndex(m()->index(0, C_ADI));
        QVERIFY(izgara->artimliAra(QStringLiteral("e")));
        QCOMPARE(izgara->odakSatiri(), 4);
        QVERIFY(!izgara->artimliAra(QStringLiteral("x")));
    }

    void sayilarKesilmez()
    {
        izgara->setGrupAlani(u"SATICI");
        izgara->setSutunGenisligi(u"TUTAR", 20);
        // A text column is held at its caption only; above that it keeps the width it has.
        const int adiGenisligi = izgara->sutunTabani(u"ADI") + 10;
        izgara->setSutunGenisligi(u"ADI", adiGenisligi);
        izgara->sayilariSigdir();
        // The grid footer's figure, in its bold face, fits; a text column keeps its width.
        QFont kalin = izgara->font();
        kalin.setBold(true);
        QVERIFY(izgara->sutunGenisligi(u"TUTAR") > QFontMetrics(kalin).horizontalAdvance(QStringLiteral("120,85")));
        QCOMPARE(izgara->sutunGenisligi(u"ADI"), adiGenisligi);
        // A number shown as text is a figure too.
        izgara->setSutunGenisligi(u"DURUM", 20);
        izgara->sayilariSigdir();
        QVERIFY(izgara->sutunGenisligi(u"DURUM") > 20);
        // Wide enough already: left alone.
        izgara->setSutunGenisligi(u"TUTAR", 300);
        izgara->sayilariSigdir();
        QCOMPARE(izgara->sutunGenisligi(u"TUTAR"), 300);
    }

    // What the figures take beyond the view comes back from the text columns, not below their
    // captions; with room to spare nothing else changes.
    void sayilarSigdirincaMetinlerDaralir()
    {
        izgara->resize(500, 300);
        izgara->show();
        QVERIFY(QTest::qWaitForWindowExposed(izgara));
        const int gorunum = izgara->gorunum()->viewport()->width();
        izgara->setSutunGenisligi(u"ADI", gorunum - 20);
        izgara->setSutunGenisligi(u"TUTAR", 10);
        izgara->setSutunGenisligi(u"DURUM", 10);
        izgara->sayilariSigdir();
        QVERIFY(izgara->sutunGenisligi(u"TUTAR") > 20);
        QVERIFY(izgara->sutunGenisligi(u"DURUM") > 10);
        const int toplam =
            izgara->sutunGenisligi(u"ADI") + izgara->sutunGenisligi(u"TUTAR") + izgara->sutunGenisligi(u"DURUM");
        QVERIFY(toplam <= gorunum);
        QVERIFY(izgara->sutunGenisligi(u"ADI") < gorunum - 20);

        // A text column already at its caption gives nothing: the figures still win.
        izgara->setSutunGenisligi(u"ADI", 20);
        izgara->setSutunGenisligi(u"TUTAR", gorunum);
        izgara->sayilariSigdir();
        QCOMPARE(izgara->sutunGenisligi(u"TUTAR"), qMin(gorunum, 600));
        QVERIFY(izgara->sutunGenisligi(u"ADI") >= 20);
    }

    void gruplamaMenusu()
    {
        QScopedPointer<QMenu> kapali(izgara->sutunMenusu(C_ADI));
        QVERIFY(!eylem(kapali.data(), QStringLiteral("Bu Sütuna Göre Grupla")));

        izgara->setGruplamaSunulan(true);
        QScopedPointer<QMenu> menu(izgara->sutunMenusu(C_DURUM));
        QAction* grupla = eylem(menu.data(), QStringLiteral("Bu Sütuna Göre Grupla"));
        QVERIFY(grupla);
        QVERIFY(!eylem(menu.data(), QStringLiteral("Gruplamayı Kaldır")));
        grupla->trigger();
        QCOMPARE(izgara->grupAlani(), QStringLiteral("DURUM"));
        QCOMPARE(izgara->grupSayisi(), 2);

        QScopedPointer<QMenu> gruplu(izgara->sutunMenusu(C_DURUM));
        QVERIFY(!eylem(gruplu.data(), QStringLiteral("Bu Sütuna Göre Grupla")));
        eylem(gruplu.data(), QStringLiteral("Tüm Grupları Kapat"))->trigger();
        QCOMPARE(m()->rowCount(), 4);
        eylem(gruplu.data(), QStringLiteral("Tüm Grupları Aç"))->trigger();
        QCOMPARE(m()->rowCount(), 10);
        eylem(gruplu.data(), QStringLiteral("Gruplamayı Kaldır"))->trigger();
        QCOMPARE(izgara->grupAlani(), QString());
        QCOMPARE(m()->rowCount(), 6);
    }
};

QTEST_MAIN(TstIzgaraGrup)
#include "tst_izgaragrup.moc"
