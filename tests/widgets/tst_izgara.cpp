/*
 * Tests the Izgara grid widget, which binds declared columns to a result table by field name and
 * stacks filter, sort and group models over it. The cases check that table rows and displayed rows
 * never get mixed up across sorting, filtering, focus, double clicks and custom painters. They
 * also cover the column chooser and filter menus, footer sums, widths by weight, Turkish
 * incremental search and sorting, placeholder text, detached loading, colours, and how text is
 * fitted into rows. Each test starts from init(): a new grid with the Turkish locale as default,
 * loaded with ornekSutunlar() and then ornekTablo(). cleanup() deletes the grid and restores the C
 * locale, so tests share no grid state.
 */
#include "remote/sayibicimi.h"
#include "widgets/izgara.h"
#include "widgets/izgara_basliklar.h"
#include "widgets/izgara_temsilci.h"

#include <QAbstractItemModelTester>
#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace zelvar;

namespace
{

// Declared column positions in the grid.
enum { C_SEC, C_BARKOD, C_ADI, C_MIKTAR, C_NETTUTAR, C_DURUM, C_KALAN, C_OEM1, C_FIYATBILGISI, C_SAYI };

// One sample row. DURUM values include 9 and 10 so numeric and text order differ, and sec is the
// tick value (1 or 0).
struct Satir {
    const char* barkod;
    const char* adi;
    double miktar;
    double nettutar;
    int durum;
    int sec;
};

// Table order; the grid must never confuse it with the displayed order.
const Satir kSatirlar[] = {
    {"B3", "Çanta", 2.0, 10.5, 1, 1},   {"A1", "cam", 1.0, 0.25, 0, 0},  {"C2", "Işık", 3.0, 100.0, 9, 1},
    {"A2", "İnce", 1.5, 1234.5, 10, 0}, {"D9", "çelik", 0.5, 0.0, 1, 1}, {"E5", "ılık", 4.0, 0.0, 9, 0},
};
// Must equal the number of entries in kSatirlar, because ornekTablo reads
// kSatirlar[0..satirSayisi-1] and the tests compare row counts against it.
constexpr int kSatirSayisi = 6;

// Builds a table holding the first satirSayisi sample rows in kSatirlar order; for example
// ornekTablo(3) gives Çanta, cam, Işık. Every value is written through the index sutunEkle
// returned, so the field order here (GIZLI first) can differ freely from the declared column
// order.
SonucTablosu ornekTablo(int satirSayisi = kSatirSayisi)
{
    // Fields are added in an order unlike ornekSutunlar(), and GIZLI is never declared, so binding
    // by name is what the tests exercise.
    SonucTablosu t;
    // Field order differs from the declaration and carries a field nobody declares.
    const int gizli = t.sutunEkle({QStringLiteral("GIZLI"), AlanTuru::String});
    const int adi = t.sutunEkle({QStringLiteral("ADI"), AlanTuru::String});
    const int barkod = t.sutunEkle({QStringLiteral("BARKOD"), AlanTuru::String});
    const int miktar = t.sutunEkle({QStringLiteral("MIKTAR"), AlanTuru::Float});
    const int net = t.sutunEkle({QStringLiteral("NETTUTAR"), AlanTuru::Float});
    const int durum = t.sutunEkle({QStringLiteral("DURUM"), AlanTuru::Integer});
    const int sec = t.sutunEkle({QStringLiteral("SEC"), AlanTuru::Integer});
    for (int i = 0; i < satirSayisi; ++i) {
        const Satir& s = kSatirlar[i];
        const int r = t.satirEkle();
        t.yazMetin(r, gizli, QStringLiteral("gizli"));
        t.yazMetin(r, adi, QString::fromUtf8(s.adi));
        t.yazMetin(r, barkod, QString::fromUtf8(s.barkod));
        t.yazOndalik(r, miktar, s.miktar);
        t.yazOndalik(r, net, s.nettutar);
        t.yazTamsayi(r, durum, s.durum);
        t.yazTamsayi(r, sec, s.sec);
    }
    // Called once every cell is written; the tests then expect display texts such as "1.234,50"
    // for NETTUTAR.
    SayiFormatla(t);
    return t;
}

// Nine declarations, one per enum position C_SEC to C_FIYATBILGISI, so C_SAYI is the expected
// column count. "adi" is lower case against the table's ADI to test case-blind binding. KALAN,
// OEM1 and FIYATBILGISI are absent from the table. KALAN has no caption and is both hidden and
// withdrawn from the chooser. OEM1 starts hidden but can be chosen. SEC is neither offered nor
// searched. MIKTAR and NETTUTAR are summed in the footer, and BARKOD is counted.
QList<SutunTanimi> ornekSutunlar()
{
    return {
        {.alan = QStringLiteral("SEC"),
         .baslik = QStringLiteral("Seç"),
         .agirlik = 1,
         .sunulan = false,
         .tur = GosterimTuru::Onay,
         .aramada = false},
        {.alan = QStringLiteral("BARKOD"), .baslik = QStringLiteral("Barkod"), .agirlik = 2, .sayac = true},
        {.alan = QStringLiteral("adi"), .baslik = QStringLiteral("Açıklama"), .agirlik = 3},
        {.alan = QStringLiteral("MIKTAR"),
         .baslik = QStringLiteral("Miktar"),
         .agirlik = 1,
         .tur = GosterimTuru::Sayi,
         .toplam = true},
        {.alan = QStringLiteral("NETTUTAR"),
         .baslik = QStringLiteral("Net Tutar"),
         .agirlik = 1,
         .tur = GosterimTuru::Sayi,
         .toplam = true},
        {.alan = QStringLiteral("DURUM"), .baslik = QStringLiteral("Durum"), .agirlik = 1, .tur = GosterimTuru::Ikon},
        {.alan = QStringLiteral("KALAN"), .agirlik = 1, .gorunur = false, .sunulan = false, .tur = GosterimTuru::Sayi},
        {.alan = QStringLiteral("OEM1"), .baslik = QStringLiteral("Oem1"), .agirlik = 2, .gorunur = false},
        {.alan = QStringLiteral("FIYATBILGISI"),
         .baslik = QStringLiteral("Fiyat Bilgisi"),
         .agirlik = 2,
         .tur = GosterimTuru::Ozel},
    };
}

// Returns the first action whose text equals metin exactly, or nullptr, so callers must pass the
// caption as displayed, including Turkish letters.
QAction* eylemBul(QMenu* menu, const QString& metin)
{
    for (QAction* a : menu->actions())
        if (a->text() == metin)
            return a;
    return nullptr;
}

// Collects the captions of checkable actions only; the tests treat these as the column choices,
// leaving out commands such as "En İyi Sığdır".
QStringList secimEylemleri(QMenu* menu)
{
    QStringList r;
    for (QAction* a : menu->actions())
        if (a->isCheckable())
            r << a->text();
    return r;
}

// Sends one key press per character with Qt::Key_unknown and the character as the event text, so
// the grid must react to the text, not to a key code. sendEvent delivers synchronously, so results
// can be checked right after the call.
void yaz(QWidget* w, const QString& metin)
{
    for (const QChar c : metin) {
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &bas);
    }
}

// A key press without text, for keys such as Backspace and Escape whose meaning lies in the key
// code.
void tus(QWidget* w, Qt::Key k)
{
    QKeyEvent bas(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &bas);
}

} // namespace

// The grid under test is created in init() and deleted in cleanup() around every test function,
// including each data row.
class TstIzgara : public QObject
{
    Q_OBJECT

    Izgara* izgara = nullptr;

    // The outermost model the table view sees; its row numbers are displayed positions, which
    // differ from table rows once sorting or filtering is active.
    QAbstractItemModel* gorunumModeli() { return izgara->gorunum()->model(); }

private slots:
    // The locale is set before the grid is built and loaded, so the numbers and sorting checked
    // below use Turkish separators and collation.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        izgara = new Izgara;
        izgara->setSutunlar(ornekSutunlar());
        izgara->yukle(ornekTablo());
    }

    // Restoring the C locale keeps the Turkish default from leaking into anything that runs after
    // the test.
    void cleanup()
    {
        delete izgara;
        izgara = nullptr;
        QLocale::setDefault(QLocale::c());
    }

    // The view has one column per declaration (nine), not one per table field (seven), and six
    // rows.
    void sutunlarAlanAdiylaBaglanir()
    {
        QAbstractItemModel* m = gorunumModeli();
        QCOMPARE(m->columnCount(), int(C_SAYI));
        QCOMPARE(m->rowCount(), kSatirSayisi);
        QCOMPARE(m->headerData(C_ADI, Qt::Horizontal).toString(), QStringLiteral("Açıklama"));
        // A declaration without a caption shows its field name.
        QCOMPARE(m->headerData(C_KALAN, Qt::Horizontal).toString(), QStringLiteral("KALAN"));
        // Bound by name, ignoring case and the table's own column order.
        QCOMPARE(m->index(0, C_ADI).data().toString(), QStringLiteral("Çanta"));
        QCOMPARE(m->index(0, C_BARKOD).data().toString(), QStringLiteral("B3"));
        // Table row 3 holds 1234.5, shown with a dot for thousands and a comma for decimals.
        QCOMPARE(m->index(3, C_NETTUTAR).data().toString(), QStringLiteral("1.234,50"));
        // Declared fields the table lacks show empty cells.
        QVERIFY(!m->index(0, C_KALAN).data().isValid());
        QVERIFY(!m->index(0, C_FIYATBILGISI).data().isValid());
        // Undeclared fields are not shown at all.
        for (int c = 0; c < m->columnCount(); ++c)
            QVERIFY(m->headerData(c, Qt::Horizontal).toString() != QStringLiteral("GIZLI"));
        // Visibility is asked by field name, ignoring case: GIZLI is undeclared, "Adi" finds the
        // "adi" declaration, and OEM1 is declared hidden.
        QVERIFY(!izgara->sutunGorunur(u"GIZLI"));
        QVERIFY(izgara->sutunGorunur(u"Adi"));
        QVERIFY(!izgara->sutunGorunur(u"OEM1"));
        // The underlying table keeps every row no matter what the view shows.
        QCOMPARE(izgara->tablo().satirSayisi(), kSatirSayisi);
    }

    // Each QAbstractItemModelTester watches one layer and fails the test on any inconsistent
    // signal or index while the steps below reload, detach, change a row locally, redeclare
    // columns and load an empty table.
    void modellerTutarli()
    {
        // View <- groups (one to one while ungrouped) <- filter and sort <- declared columns.
        auto* grup = qobject_cast<QAbstractProxyModel*>(gorunumModeli());
        QVERIFY(grup);
        auto* suzgec = qobject_cast<QSortFilterProxyModel*>(grup->sourceModel());
        QVERIFY(suzgec);
        QAbstractItemModelTester t0(grup, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t1(suzgec, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(suzgec->sourceModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // This filter stays active across the following loads and detaches, which the count below
        // relies on.
        izgara->setFiltre(u"DURUM", QStringLiteral("1"));
        izgara->gorunum()->sortByColumn(C_ADI, Qt::AscendingOrder);
        izgara->yukle(ornekTablo(3));
        izgara->setAyrik(true);
        izgara->yukle(ornekTablo());
        izgara->setAyrik(false);
        // Table row 1 had DURUM 0. Setting it to 1 and reporting the change with satirDegisti adds
        // it to the filter, so rows 0, 1 and 4 show: three rows.
        izgara->model()->tablo().yazTamsayi(1, izgara->tablo().sutunBul(u"DURUM"), 1);
        izgara->model()->satirDegisti(1);
        QCOMPARE(izgara->gorunenSatirSayisi(), 3);
        izgara->filtreleriTemizle();
        // Redeclaring only the first three columns must shrink the filter and sort layer as well,
        // not only the view.
        izgara->setSutunlar(ornekSutunlar().mid(0, 3));
        QCOMPARE(suzgec->columnCount(), 3);
        izgara->yukle(SonucTablosu());
    }

    // The two flags set visibility and presence in the chooser; false, false hides DURUM and also
    // removes it from the menu.
    void sutunSeciciSunulanlariListeler()
    {
        // The user-kind adaptation: hidden and withdrawn from the chooser.
        izgara->sutunAyarla(u"DURUM", false, false);
        QVERIFY(!izgara->sutunGorunur(u"DURUM"));
        QVERIFY(!izgara->sutunSunulan(u"DURUM"));

        // The menu belongs to the caller, and QScopedPointer deletes it at the end of the scope.
        QScopedPointer<QMenu> menu(izgara->sutunMenusu());
        const QStringList secimler = secimEylemleri(menu.data());
        // DURUM was withdrawn above, and Seç and KALAN are declared as not offered, so none of
        // them appears as a choice.
        QVERIFY(!secimler.contains(QStringLiteral("Durum")));
        QVERIFY(!secimler.contains(QStringLiteral("Seç")));
        QVERIFY(!secimler.contains(QStringLiteral("KALAN")));
        QVERIFY(secimler.contains(QStringLiteral("Barkod")));
        QVERIFY(eylemBul(menu.data(), QStringLiteral("En İyi Sığdır")));
        QAction* oem = eylemBul(menu.data(), QStringLiteral("Oem1"));
        QVERIFY(oem);
        QVERIFY(!oem->isChecked());

        // Each toggle emits once with the field name and the new visibility.
        QSignalSpy degisen(izgara, &Izgara::sutunGorunurlukDegisti);
        oem->trigger();
        QVERIFY(izgara->sutunGorunur(u"OEM1"));
        QCOMPARE(degisen.count(), 1);
        QCOMPARE(degisen.at(0).at(0).toString(), QStringLiteral("OEM1"));
        QCOMPARE(degisen.at(0).at(1).toBool(), true);

        // Staff get a withdrawn column back.
        izgara->sutunAyarla(u"kalan", true, true);
        QScopedPointer<QMenu> menu2(izgara->sutunMenusu());
        QVERIFY(secimEylemleri(menu2.data()).contains(QStringLiteral("KALAN")));
    }

    // All columns but BARKOD and adi are hidden, leaving two visible, so hiding one leaves the
    // other as the last visible column.
    void sonGorunurSutunGizlenmez()
    {
        for (const auto& s : ornekSutunlar())
            if (s.alan != QStringLiteral("BARKOD") && s.alan != QStringLiteral("adi"))
                izgara->setSutunGorunur(s.alan, false);

        QScopedPointer<QMenu> menu(izgara->sutunMenusu());
        QAction* barkod = eylemBul(menu.data(), QStringLiteral("Barkod"));
        QAction* adi = eylemBul(menu.data(), QStringLiteral("Açıklama"));
        QVERIFY(barkod && adi);
        QVERIFY(barkod->isEnabled());
        adi->trigger();
        // adi could be hidden because BARKOD was still visible.
        QVERIFY(!izgara->sutunGorunur(u"adi"));
        // The same open menu cannot take the last one away either.
        barkod->trigger();
        // The menu opened earlier still refuses to hide BARKOD, and its tick is put back.
        QVERIFY(izgara->sutunGorunur(u"BARKOD"));
        QVERIFY(barkod->isChecked());

        // A freshly built menu shows the last visible column ticked and disabled.
        QScopedPointer<QMenu> menu2(izgara->sutunMenusu());
        QAction* son = eylemBul(menu2.data(), QStringLiteral("Barkod"));
        QVERIFY(son->isChecked());
        QVERIFY(!son->isEnabled());
    }

    // After sorting MIKTAR in descending order, displayed positions map to table rows as 0→5, 1→2,
    // 2→0, 3→3, 4→1, 5→4. Each check below feeds one side and expects the other.
    void siraliIzgaradaOdakTabloSatiriVerir()
    {
        izgara->resize(900, 500);
        izgara->show();
        QVERIFY(QTest::qWaitForWindowExposed(izgara));
        // The painter callback records the table row it is given, keyed by the top y of the cell
        // it paints, so rows can be matched to displayed positions later.
        QHash<int, int> cizilenSatirlar; // y of the cell -> table row given to the painter
        izgara->setHucreCizici(u"FIYATBILGISI", [&](QPainter*, const QStyleOptionViewItem& o, int satir) {
            cizilenSatirlar.insert(o.rect.top(), satir);
        });

        QTableView* g = izgara->gorunum();
        g->sortByColumn(C_MIKTAR, Qt::DescendingOrder);
        // Displayed: 5 (4.0), 2 (3.0), 0 (2.0), 3 (1.5), 1 (1.0), 4 (0.5).
        QCOMPARE(izgara->tabloSatiri(0), 5);
        QCOMPARE(izgara->tabloSatiri(3), 3);

        const QRect hucre = g->visualRect(g->model()->index(1, C_ADI));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
        // Clicking displayed row 1 focuses table row 2 (MIKTAR 3.0), and the focused field is the
        // declared name "adi", not the table's ADI.
        QCOMPARE(izgara->odakSatiri(), 2);
        QCOMPARE(izgara->odakAlani(), QStringLiteral("adi"));

        QSignalSpy cift(izgara, &Izgara::satirCiftTiklandi);
        // A single click comes before the double click, as with a real user; the signal fires once
        // with table row 5.
        const QRect ilk = g->visualRect(g->model()->index(0, C_BARKOD));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ilk.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ilk.center());
        QCOMPARE(cift.count(), 1);
        QCOMPARE(cift.at(0).at(0).toInt(), 5);
        QCOMPARE(izgara->odakSatiri(), 5);

        QSignalSpy odak(izgara, &Izgara::odakDegisti);
        // odakla takes a table row: row 1 (MIKTAR 1.0) is displayed fifth, so the view's current
        // row is 4, and odakDegisti reports table row 1.
        izgara->odakla(1);
        QCOMPARE(izgara->odakSatiri(), 1);
        QCOMPARE(g->currentIndex().row(), 4);
        QCOMPARE(odak.count(), 1);
        QCOMPARE(odak.at(0).at(0).toInt(), 1);

        // The custom painter gets table rows, not displayed positions.
        izgara->grab();
        QVERIFY(!cizilenSatirlar.isEmpty());
        QCOMPARE(cizilenSatirlar.value(g->visualRect(g->model()->index(0, C_FIYATBILGISI)).top(), -1), 5);
        QCOMPARE(cizilenSatirlar.value(g->visualRect(g->model()->index(1, C_FIYATBILGISI)).top(), -1), 2);
    }

    // Tab and Shift+Tab leave the grid for the next and previous field; they do not walk its
    // cells.
    void sekmeIzgaradanCikar()
    {
        // The grid is put between two line edits so Tab and Shift+Tab have a next and a previous
        // field to reach.
        QWidget pencere;
        auto* dikey = new QVBoxLayout(&pencere);
        auto* once = new QLineEdit(&pencere);
        auto* sonra = new QLineEdit(&pencere);
        dikey->addWidget(once);
        dikey->addWidget(izgara);
        dikey->addWidget(sonra);
        // cleanup() deletes the grid, the window must not.
        const auto birak = qScopeGuard([this] { izgara->setParent(nullptr); });
        // The tab order goes through the inner table view, which is the widget that holds focus.
        QWidget::setTabOrder(once, izgara->gorunum());
        QWidget::setTabOrder(izgara->gorunum(), sonra);
        pencere.show();
        // The window must be active, or focus changes cannot be observed.
        QApplication::setActiveWindow(&pencere);
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        izgara->odakla(2);
        izgara->gorunum()->setFocus();
        QTest::keyClick(izgara->gorunum(), Qt::Key_Tab);
        QVERIFY(sonra->hasFocus());
        izgara->gorunum()->setFocus();
        QTest::keyClick(izgara->gorunum(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(once->hasFocus());
        // Leaving the grid by keyboard does not move its focused row.
        QCOMPARE(izgara->odakSatiri(), 2);
    }

    // DURUM values are 1, 0, 9, 10, 1, 9; the distinct values come back as 0, 1, 9, 10.
    void filtreler()
    {
        // Numbers are listed in numeric order, not text order ("10" after "9").
        QCOMPARE(izgara->filtreDegerleri(u"DURUM"),
                 (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("10")}));
        // Table rows 2 and 5 have DURUM 9, and they are displayed in table order since no sort is
        // active.
        izgara->setFiltre(u"DURUM", QStringLiteral("9"));
        QVERIFY(izgara->filtreVar(u"DURUM"));
        QCOMPARE(izgara->gorunenSatirSayisi(), 2);
        QCOMPARE(izgara->tabloSatiri(0), 2);
        QCOMPARE(izgara->tabloSatiri(1), 5);
        // Another column offers only the values left by the filter; its own filter is ignored.
        const QStringList adlar = izgara->filtreDegerleri(u"adi");
        QCOMPARE(QSet<QString>(adlar.begin(), adlar.end()),
                 (QSet<QString>{QStringLiteral("Işık"), QStringLiteral("ılık")}));
        QCOMPARE(izgara->filtreDegerleri(u"DURUM").size(), 4);
        QCOMPARE(izgara->toplam(u"MIKTAR"), 7.0);

        // A reload keeps the filter.
        izgara->yukle(ornekTablo());
        QCOMPARE(izgara->gorunenSatirSayisi(), 2);
        QCOMPARE(izgara->odakSatiri(), 2);

        // A header menu for a filtered column offers removing that filter and all filters.
        QScopedPointer<QMenu> baslikMenusu(izgara->sutunMenusu(C_DURUM));
        QVERIFY(eylemBul(baslikMenusu.data(), QStringLiteral("Filtreyi Kaldır")));
        QVERIFY(eylemBul(baslikMenusu.data(), QStringLiteral("Tüm Filtreleri Kaldır")));

        // The filter menu: "(Tümü)" first, then the values; "(Tümü)" removes the filter.
        QScopedPointer<QMenu> menu(izgara->filtreMenusu(C_DURUM));
        auto* liste = menu->findChild<QListWidget*>();
        QVERIFY(liste);
        QCOMPARE(liste->count(), 5);
        QCOMPARE(liste->item(0)->text(), QStringLiteral("(Tümü)"));
        QCOMPARE(liste->currentItem()->text(), QStringLiteral("9"));
        // Item 4 is "10", which only table row 3 has.
        emit liste->itemClicked(liste->item(4));
        QCOMPARE(izgara->gorunenSatirSayisi(), 1);
        QCOMPARE(izgara->tabloSatiri(0), 3);
        // Choosing "(Tümü)" removes the filter and brings back all six rows.
        emit liste->itemClicked(liste->item(0));
        QVERIFY(!izgara->filtreVar(u"DURUM"));
        QCOMPARE(izgara->gorunenSatirSayisi(), kSatirSayisi);

        // Blank cells are a value of their own.
        QCOMPARE(izgara->filtreDegerleri(u"OEM1"), QStringList{QString()});
        izgara->setFiltre(u"OEM1", QString());
        QCOMPARE(izgara->gorunenSatirSayisi(), kSatirSayisi);
        izgara->setFiltre(u"BARKOD", QStringLiteral("A1"));
        QCOMPARE(izgara->gorunenSatirSayisi(), 1);
        izgara->filtreleriTemizle();
        QCOMPARE(izgara->gorunenSatirSayisi(), kSatirSayisi);
    }

    // The footer shows because MIKTAR and NETTUTAR are summed and BARKOD is counted.
    void altBilgiToplamlari()
    {
        QVERIFY(izgara->altBilgiGorunur());
        // Sums in the column's format with Turkish separators; counts as plain numbers.
        QCOMPARE(izgara->altBilgiMetni(u"NETTUTAR"), QStringLiteral("1.345,25"));
        QCOMPARE(izgara->altBilgiMetni(u"MIKTAR"), QStringLiteral("12,00"));
        QCOMPARE(izgara->altBilgiMetni(u"BARKOD"), QStringLiteral("6"));
        QCOMPARE(izgara->altBilgiMetni(u"adi"), QString());
        QCOMPARE(izgara->toplam(u"NETTUTAR"), 1345.25);

        // Only the displayed rows count.
        izgara->setFiltre(u"DURUM", QStringLiteral("1"));
        QCOMPARE(izgara->altBilgiMetni(u"NETTUTAR"), QStringLiteral("10,50"));
        QCOMPARE(izgara->altBilgiMetni(u"BARKOD"), QStringLiteral("2"));

        // A local change of a cell reaches the footer.
        izgara->model()->tablo().yazOndalik(4, izgara->tablo().sutunBul(u"NETTUTAR"), 5.0);
        izgara->model()->satirDegisti(4);
        QCOMPARE(izgara->altBilgiMetni(u"NETTUTAR"), QStringLiteral("15,50"));

        // A grid with no summed or counted column hides its footer.
        Izgara bos;
        bos.setSutunlar({{.alan = QStringLiteral("ADI")}});
        QVERIFY(!bos.altBilgiGorunur());
    }

    // Visible weights are A 1, B 2 and C 3, six in all. Hidden D and weight-0 E add nothing.
    void agirligaGoreGenislikler()
    {
        Izgara g;
        g.setSutunlar({
            {.alan = QStringLiteral("A"), .agirlik = 1},
            {.alan = QStringLiteral("B"), .agirlik = 2},
            {.alan = QStringLiteral("C"), .agirlik = 3},
            {.alan = QStringLiteral("D"), .agirlik = 4, .gorunur = false},
            {.alan = QStringLiteral("E"), .agirlik = 0},
        });
        g.setFixedSize(647, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // D is hidden when given 77, which tests that hidden columns are left out of sizing.
        g.setSutunGenisligi(u"D", 77);

        // One weight unit is the viewport width minus a 30-pixel reserve, split six ways. For
        // example, a width of 630 gives 100, so A, B and C get 100, 200 and 300.
        const int birim = (g.gorunum()->viewport()->width() - 30) / 6;
        QVERIFY(birim > 50);
        g.agirligaGoreBoyutla();
        QCOMPARE(g.sutunGenisligi(u"A"), birim);
        QCOMPARE(g.sutunGenisligi(u"B"), 2 * birim);
        QCOMPARE(g.sutunGenisligi(u"C"), 3 * birim);
        // A shown column of weight 0 stays visible instead of shrinking to nothing: its caption
        // still fits.
        QCOMPARE(g.sutunGenisligi(u"E"), g.sutunTabani(u"E"));
        QVERIFY(g.sutunGenisligi(u"E") >= 20);

        // Hidden columns keep their own width.
        g.setSutunGorunur(u"D", true);
        QCOMPARE(g.sutunGenisligi(u"D"), 77);
        g.setSutunGorunur(u"D", false);

        // Passing 100 replaces the reserve: with the same 630 width the unit would be (630 - 100)
        // / 6 = 88, and C gets 264.
        const int birim2 = (g.gorunum()->viewport()->width() - 100) / 6;
        g.agirligaGoreBoyutla(100);
        QCOMPARE(g.sutunGenisligi(u"C"), 3 * birim2);

        // No visible weight: widths stay.
        for (const char* a : {"A", "B", "C"})
            g.setSutunGorunur(QString::fromLatin1(a), false);
        g.setSutunGenisligi(u"E", 55);
        g.agirligaGoreBoyutla();
        QCOMPARE(g.sutunGenisligi(u"E"), 55);
    }

    // Each row gives the column the search starts in, the typed text, the expected focused table
    // row and the text left in the search.
    void artimliArama_data()
    {
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("kalanMetin");
        // Matching is case-blind in Turkish: ç and Ç both find Çanta (row 0), "çe" and "ÇEL" find
        // çelik (row 4), plain c finds cam (row 1), ı finds Işık (row 2), "ıl" finds ılık (row 5),
        // and i finds İnce (row 3).
        QTest::newRow("ç küçük") << int(C_ADI) << QStringLiteral("ç") << 0 << QStringLiteral("ç");
        QTest::newRow("Ç büyük") << int(C_ADI) << QStringLiteral("Ç") << 0 << QStringLiteral("Ç");
        QTest::newRow("çe") << int(C_ADI) << QStringLiteral("çe") << 4 << QStringLiteral("çe");
        QTest::newRow("ÇEL") << int(C_ADI) << QStringLiteral("ÇEL") << 4 << QStringLiteral("ÇEL");
        QTest::newRow("c ç değil") << int(C_ADI) << QStringLiteral("c") << 1 << QStringLiteral("c");
        QTest::newRow("ı noktasız") << int(C_ADI) << QStringLiteral("ı") << 2 << QStringLiteral("ı");
        QTest::newRow("ıl") << int(C_ADI) << QStringLiteral("ıl") << 5 << QStringLiteral("ıl");
        QTest::newRow("i noktalı") << int(C_ADI) << QStringLiteral("i") << 3 << QStringLiteral("i");
        // x extends no match, so it is dropped: the text stays "ç" and the focus stays on Çanta.
        QTest::newRow("eşleşmeyen harf") << int(C_ADI) << QStringLiteral("çx") << 0 << QStringLiteral("ç");
        // The tick column is not searched: typing goes to the first searchable column.
        QTest::newRow("aranmayan sütun") << int(C_SEC) << QStringLiteral("c2") << 2 << QStringLiteral("c2");
    }

    // Each search starts on the last displayed row, so finding row 0 shows that the search is not
    // limited to rows below the current one.
    void artimliArama()
    {
        QFETCH(int, sutun);
        QFETCH(QString, yazilan);
        QFETCH(int, satir);
        QFETCH(QString, kalanMetin);
        QTableView* g = izgara->gorunum();
        g->setCurrentIndex(g->model()->index(kSatirSayisi - 1, sutun));
        yaz(g, yazilan);
        QCOMPARE(izgara->odakSatiri(), satir);
        QCOMPARE(izgara->aramaMetni(), kalanMetin);
    }

    // Backspace shortens the text and goes back to the first match of what is left; Escape clears
    // the text.
    void artimliAramaDuzeltme()
    {
        QTableView* g = izgara->gorunum();
        g->setCurrentIndex(g->model()->index(0, C_ADI));
        yaz(g, QStringLiteral("çe"));
        QCOMPARE(izgara->odakSatiri(), 4);
        tus(g, Qt::Key_Backspace);
        QCOMPARE(izgara->aramaMetni(), QStringLiteral("ç"));
        QCOMPARE(izgara->odakSatiri(), 0);
        tus(g, Qt::Key_Escape);
        QCOMPARE(izgara->aramaMetni(), QString());
        // After a sort the first match is the first one displayed.
        g->sortByColumn(C_MIKTAR, Qt::AscendingOrder);
        yaz(g, QStringLiteral("Ç"));
        QCOMPARE(izgara->odakSatiri(), 4);
    }

    // The placeholder is empty while rows show. An empty table or a filter that hides every row
    // shows the empty-list text; DURUM 7 matches no row. Detached loading shows "Yükleniyor…" in
    // place of either.
    void yerTutucu_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("filtre"); // a DURUM value to filter by, or none
        QTest::addColumn<bool>("ayrik");
        QTest::addColumn<QString>("beklenen");
        const QString bos = QStringLiteral("Bulunamadı.");
        QTest::newRow("satırlar varken hiçbir şey") << kSatirSayisi << QString() << false << QString();
        QTest::newRow("boş liste: boş metni") << 0 << QString() << false << bos;
        QTest::newRow("süzgeç hepsini gizler") << kSatirSayisi << QStringLiteral("7") << false << bos;
        QTest::newRow("yüklenirken") << kSatirSayisi << QString() << true << QStringLiteral("Yükleniyor…");
        QTest::newRow("boşken yüklenirken") << 0 << QString() << true << QStringLiteral("Yükleniyor…");
    }

    // The empty-list text is set before loading, and filter and detach are applied after, matching
    // the order a window would use.
    void yerTutucu()
    {
        QFETCH(int, satir);
        QFETCH(QString, filtre);
        QFETCH(bool, ayrik);
        izgara->setBosMetin(QStringLiteral("Bulunamadı."));
        izgara->yukle(ornekTablo(satir));
        if (!filtre.isEmpty())
            izgara->setFiltre(u"DURUM", filtre);
        izgara->setAyrik(ayrik);
        QTEST(izgara->yerTutucuMetni(), "beklenen");
        // What is drawn is what a screen reader is told.
        izgara->resize(400, 200);
        // After a real paint, the view's accessible description must equal the placeholder text.
        izgara->grab();
        QTEST(izgara->gorunum()->accessibleDescription(), "beklenen");
        // Without an empty-list text an empty list says nothing.
        izgara->setAyrik(false);
        izgara->setBosMetin(QString());
        QCOMPARE(izgara->yerTutucuMetni(), QString());
    }

    // Detaching disables the grid and empties the view. It reports no focus, while tablo() still
    // holds all six rows.
    void ayrikYukleme()
    {
        izgara->odakla(3);
        izgara->setAyrik(true);
        QVERIFY(izgara->ayrik());
        QVERIFY(!izgara->isEnabled());
        QCOMPARE(izgara->yerTutucuMetni(), QStringLiteral("Yükleniyor…"));
        QCOMPARE(gorunumModeli()->rowCount(), 0);
        QCOMPARE(izgara->odakSatiri(), -1);
        // The table itself stays readable for the window.
        QCOMPARE(izgara->tablo().satirSayisi(), kSatirSayisi);
        // Re-attached without a new table: the focus comes back.
        izgara->setAyrik(false);
        QVERIFY(izgara->isEnabled());
        QVERIFY(izgara->updatesEnabled());
        QCOMPARE(gorunumModeli()->rowCount(), kSatirSayisi);
        QCOMPARE(izgara->odakSatiri(), 3);

        QSignalSpy odak(izgara, &Izgara::odakDegisti);
        // Loading while detached shows nothing and emits no focus change. Re-attaching shows the
        // two new rows, focuses row 0 once, and counts 2 in the footer.
        izgara->setAyrik(true);
        izgara->yukle(ornekTablo(2));
        QCOMPARE(gorunumModeli()->rowCount(), 0);
        QCOMPARE(odak.count(), 0);
        izgara->setAyrik(false);
        QCOMPARE(gorunumModeli()->rowCount(), 2);
        QCOMPARE(izgara->odakSatiri(), 0);
        QCOMPARE(odak.count(), 1);
        QCOMPARE(izgara->altBilgiMetni(u"BARKOD"), QStringLiteral("2"));
    }

    // A user's width, visibility and sort must survive a reload of the same columns.
    void yuklemeDuzeniKorur()
    {
        izgara->setSutunGenisligi(u"BARKOD", 123);
        izgara->setSutunGorunur(u"OEM1", true);
        izgara->gorunum()->sortByColumn(C_MIKTAR, Qt::DescendingOrder);
        QSignalSpy odak(izgara, &Izgara::odakDegisti);
        izgara->yukle(ornekTablo());
        QCOMPARE(izgara->sutunGenisligi(u"BARKOD"), 123);
        QVERIFY(izgara->sutunGorunur(u"OEM1"));
        QCOMPARE(izgara->gorunum()->horizontalHeader()->sortIndicatorSection(), int(C_MIKTAR));
        // After the reload the MIKTAR sort still puts table row 5 first, and focus moves there
        // with exactly one signal.
        QCOMPARE(izgara->tabloSatiri(0), 5);
        // The first displayed row gets the focus, and listeners hear of the new rows.
        QCOMPARE(izgara->odakSatiri(), 5);
        QCOMPARE(odak.count(), 1);

        // An empty table leaves no focus and no footer text.
        izgara->yukle(SonucTablosu());
        QCOMPARE(izgara->odakSatiri(), -1);
        QCOMPARE(izgara->altBilgiMetni(u"MIKTAR"), QString());
    }

    // Text columns sort in Turkish order with empty cells first, and a new table or a local
    // change is sorted on its own values, not on the previous table's.
    void metinSiralamasiYenilenir()
    {
        // Case-blind Turkish order puts c before ç and ı before i. The full table therefore sorts
        // as cam, Çanta, çelik, ılık, Işık, İnce.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        izgara->gorunum()->sortByColumn(C_ADI, Qt::AscendingOrder);
        auto adlar = [this] {
            QStringList l;
            for (int i = 0; i < izgara->gorunenSatirSayisi(); ++i)
                l << izgara->tablo().metin(izgara->tabloSatiri(i), u"ADI");
            return l;
        };
        QCOMPARE(adlar(), (QStringList{QStringLiteral("cam"), QStringLiteral("Çanta"), QStringLiteral("çelik"),
                                       QStringLiteral("ılık"), QStringLiteral("Işık"), QStringLiteral("İnce")}));

        // A new three-row table with row 1 (cam) blanked is sorted on its own values: the blank
        // first, then Çanta and Işık.
        SonucTablosu yeni = ornekTablo(3); // Çanta, cam, Işık in table order
        yeni.yazBos(1, yeni.sutunBul(u"ADI"));
        izgara->yukle(std::move(yeni));
        QCOMPARE(adlar(), (QStringList{QString(), QStringLiteral("Çanta"), QStringLiteral("Işık")}));

        // Renaming Çanta to Zımba and reporting the row re-sorts it to the end.
        izgara->model()->tablo().yazMetin(0, izgara->tablo().sutunBul(u"ADI"), QStringLiteral("Zımba"));
        izgara->model()->satirDegisti(0);
        QCOMPARE(adlar(), (QStringList{QString(), QStringLiteral("Işık"), QStringLiteral("Zımba")}));
        QLocale::setDefault(QLocale::c());
    }

    // A 24×24 red icon for DURUM 1 lets its pixel be probed at the cell centre; DURUM 0 has no
    // icon.
    void gorunus()
    {
        QPixmap kirmizi(24, 24);
        kirmizi.fill(Qt::red);
        izgara->setIkonlar(u"DURUM", {{1, QIcon(kirmizi)}});
        izgara->resize(1000, 400);
        izgara->show();
        QVERIFY(QTest::qWaitForWindowExposed(izgara));
        QTableView* g = izgara->gorunum();
        // 40 pixels, or what the tallest caption needs at its width: the header's font is the
        // machine's choice for its family, so the need comes from that font's metrics.
        QHeaderView* bolumler = g->horizontalHeader();
        // The header's height is the larger of 40 and the tallest wrapped caption plus 6, measured
        // within the text area IzgaraBasligi gives each visible section.
        const QFontMetrics fm(bolumler->font());
        int gereken = 0;
        for (int i = 0; i < bolumler->count(); ++i) {
            if (bolumler->isSectionHidden(i))
                continue;
            const QString metin = g->model()->headerData(i, Qt::Horizontal).toString();
            const QRect alan = IzgaraBasligi::metinAlani(QRect(0, 0, bolumler->sectionSize(i), 1000), metin);
            gereken = qMax(gereken, fm.boundingRect(alan, Qt::AlignCenter | Qt::TextWordWrap, metin).height() + 6);
        }
        QCOMPARE(bolumler->height(), qMax(40, gereken));
        QCOMPARE(g->rowHeight(0), 40);

        const QImage resim = izgara->grab().toImage();
        // Pixels are read from a grab of the whole grid, so cell rectangles are mapped from
        // viewport to grid coordinates.
        auto renk = [&](const QPoint& p) { return QColor(resim.pixel(p)); };
        auto hucre = [&](int satir, int sutun) {
            const QRect r = g->visualRect(g->model()->index(satir, sutun));
            return QRect(g->viewport()->mapTo(izgara, r.topLeft()), r.size());
        };
        const QRect baslik(g->horizontalHeader()->mapTo(izgara, QPoint(0, 0)), g->horizontalHeader()->size());
        QCOMPARE(renk(baslik.topLeft() + QPoint(g->columnViewportPosition(C_ADI) + 3, 3)), QColor(0, 64, 128));
        // Row 0 is focused after the load; then white and light grey alternate.
        QCOMPARE(renk(hucre(0, C_ADI).topLeft() + QPoint(1, 2)), QColor(210, 240, 249));
        QCOMPARE(renk(hucre(1, C_ADI).topLeft() + QPoint(1, 2)), QColor(255, 255, 255));
        QCOMPARE(renk(hucre(2, C_ADI).topLeft() + QPoint(1, 2)), QColor(239, 239, 239));
        const QPoint gosterge = g->verticalHeader()->mapTo(izgara, QPoint(2, g->rowViewportPosition(1) + 2));
        QCOMPARE(renk(gosterge), QColor(66, 66, 66));
        // DURUM 1 has an icon, DURUM 0 none.
        QCOMPARE(renk(hucre(0, C_DURUM).center()), QColor(Qt::red));
        QCOMPARE(renk(hucre(1, C_DURUM).center()), QColor(255, 255, 255));

        // The new selection colours apply to the focused row at the next paint.
        izgara->setSatirYuksekligi(60);
        QCOMPARE(g->rowHeight(0), 60);
        izgara->setSecimRenkleri(QColor(0, 64, 128), Qt::white);
        const QImage resim2 = izgara->grab().toImage();
        QCOMPARE(QColor(resim2.pixel(hucre(0, C_ADI).topLeft() + QPoint(1, 2))), QColor(0, 64, 128));
    }

    void enIyiSigdirIcerigeGore()
    {
        // One long name forces "adi" to grow past its text width, while a 300-pixel BARKOD holding
        // short codes must shrink.
        SonucTablosu t = ornekTablo();
        const int adi = t.sutunBul(u"ADI");
        t.yazMetin(0, adi, QStringLiteral("Çok uzun bir açıklama metni, sütunu genişletmeli"));
        izgara->yukle(std::move(t));
        izgara->setSutunGenisligi(u"adi", 40);
        izgara->setSutunGenisligi(u"BARKOD", 300);
        izgara->enIyiSigdir();
        const QFontMetrics fm(izgara->gorunum()->font());
        QVERIFY(izgara->sutunGenisligi(u"adi") >
                fm.horizontalAdvance(QStringLiteral("Çok uzun bir açıklama metni, sütunu genişletmeli")));
        QVERIFY(izgara->sutunGenisligi(u"BARKOD") < 300);
        // Hidden columns keep their width.
        const int oem = izgara->sutunTabani(u"OEM1") + 7;
        izgara->setSutunGenisligi(u"OEM1", oem);
        izgara->enIyiSigdir();
        izgara->setSutunGorunur(u"OEM1", true);
        QCOMPARE(izgara->sutunGenisligi(u"OEM1"), oem);
    }
    // A cell shows whole lines of its font, the last one cut with "…" and the whole text in the
    // tooltip when it does not fit; a half line would lose the dots and accents of "İ", "Ç", "Ş".
    void metinButunSatirlarla_data()
    {
        // uzun repeats a line of dotted and accented capitals eight times, far more than any row
        // shows. Texts with a line break fit in two lines but are cut in one.
        QTest::addColumn<int>("satirlar");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("kesik");
        const QString uzun = QStringLiteral("İĞNELİ RULMAN ÇİFT SIRALI ŞAFT YATAĞI ÖN SAĞ ").repeated(8).trimmed();
        QTest::newRow("kısa, iki satır") << 2 << QStringLiteral("İnce") << false;
        QTest::newRow("uzun, iki satır") << 2 << uzun << true;
        QTest::newRow("uzun, tek satır") << 1 << uzun << true;
        QTest::newRow("uzun, üç satır") << 3 << uzun << true;
        QTest::newRow("satır sonlu, tek satır") << 1 << QStringLiteral("İnce\nÇanta") << true;
        QTest::newRow("satır ayraçlı, tek satır") << 1 << QStringLiteral("İnce\u2028Çanta") << true;
        QTest::newRow("satır sonlu, iki satır") << 2 << QStringLiteral("İnce\nÇanta") << false;
    }

    // The first row's ADI is replaced before loading, so only that cell's fitting is measured.
    void metinButunSatirlarla()
    {
        QFETCH(int, satirlar);
        QFETCH(QString, metin);
        QFETCH(bool, kesik);
        SonucTablosu t = ornekTablo();
        t.yazMetin(0, t.sutunBul(u"ADI"), metin);
        izgara->yukle(std::move(t));
        izgara->setMetinSatirlari(satirlar);
        izgara->resize(800, 400);
        izgara->show();
        QVERIFY(QTest::qWaitForWindowExposed(izgara));
        QTableView* g = izgara->gorunum();
        const QFontMetrics fm(g->font());
        const QRect hucre = g->visualRect(g->model()->index(0, C_ADI));
        // The text area must fit n whole lines but not n+1: n × lineSpacing − leading ≤ height <
        // (n+1) × lineSpacing − leading. For example, lineSpacing 17 with leading 1 and two lines
        // gives 33 ≤ height < 50.
        const QRect alan = hucreMetinAlani(hucre);
        // The row holds exactly the lines asked for, whatever font the machine has.
        QVERIFY(alan.height() >= satirlar * fm.lineSpacing() - fm.leading());
        QVERIFY(alan.height() < (satirlar + 1) * fm.lineSpacing() - fm.leading());

        // Every fitted line must fit the width. The last line ends with "…" only when the text was
        // cut by width, not when an explicit line break cut it.
        const SiganMetin s = metniSigdir(g->font(), metin, alan.size());
        QCOMPARE(s.kesik, kesik);
        QVERIFY(!s.satirlar.isEmpty());
        QVERIFY(s.satirlar.size() <= satirlar);
        for (const QString& satir : s.satirlar)
            QVERIFY2(fm.horizontalAdvance(satir) <= alan.width(), qPrintable(satir));
        const bool satirli = metin.contains(u'\n') || metin.contains(QChar::LineSeparator);
        QCOMPARE(s.satirlar.constLast().endsWith(QChar(0x2026)), kesik && !satirli);

        // A tooltip event on the cell shows the whole text only when it was cut; otherwise the
        // check waits until no tooltip is visible.
        QHelpEvent olay(QEvent::ToolTip, hucre.center(), g->viewport()->mapToGlobal(hucre.center()));
        QApplication::sendEvent(g->viewport(), &olay);
        if (kesik)
            QCOMPARE(QToolTip::text(), metin);
        else
            QTRY_VERIFY(!QToolTip::isVisible());
    }

    // Row heights follow the grid's font: rows given in lines grow with it, and a height given in
    // pixels never falls below one whole line.
    void satirYuksekligiYaziyaUyar()
    {
        // Doubling the font plus 4 pixels makes a row sized in text lines grow to
        // satirlarIcinYukseklik for two lines of the new font.
        QTableView* g = izgara->gorunum();
        izgara->setMetinSatirlari(2);
        QFont buyuk = g->font();
        buyuk.setPixelSize(QFontInfo(buyuk).pixelSize() * 2 + 4);
        g->setFont(buyuk);
        const QFontMetrics fm(g->font());
        QCOMPARE(g->rowHeight(0), satirlarIcinYukseklik(fm, 2));
        QVERIFY(hucreMetinAlani(QRect(0, 0, 100, g->rowHeight(0))).height() >= 2 * fm.height());

        // A pixel height below one line is raised to one line's height, while ten line spacings
        // are kept as given.
        izgara->setSatirYuksekligi(fm.height() / 2);
        QCOMPARE(g->rowHeight(0), satirlarIcinYukseklik(fm, 1));
        izgara->setSatirYuksekligi(10 * fm.lineSpacing());
        QCOMPARE(g->rowHeight(0), 10 * fm.lineSpacing());
    }
};

// Creates the application object, runs every private slot with its data rows and init/cleanup
// around each, and returns the failure count.
QTEST_MAIN(TstIzgara)
#include "tst_izgara.moc"
