// The stock search and the stock list: the box's letter filter, the two-letter rule, the
// background search and its caption, the layout at the 1152-pixel boundary, the price cell,
// and the double click that adds an item or changes its basket line.

#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "diyalogsenaryosu.h"
#include "remote/sayibicimi.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "widgets/mesgul.h"
#include "yardim_cevaplar.h"
#include "yardim_sahteana.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <atomic>

using namespace zelvar;

namespace
{

// Wraps the rows in a result table, turns it into JSON text and builds a result answer for the
// given request. With ind1Var false the table is built without the IND1 field; basarisizArama uses
// that to make a later answer unusable.
QByteArray stokCevabi(const QByteArray& istek, const QList<StokSatiri>& satirlar, bool ind1Var = true)
{
    return SahteSunucu::sonucCevabi(istek, jsonMetni(stokTablosu(satirlar, ind1Var)));
}

// Answers StokAraGetir with `n` items and ResimVer5 with no picture.
SahteSunucu::Cevaplayici stokSunucusu(int n)
{
    // Each answerer gets the raw request so its answer can match it. n is captured by value, so
    // the answerer stays valid after this function returns.
    return metotlarla(
        {{QStringLiteral("StokAraGetir"), [n](const QByteArray& i) { return stokCevabi(i, ornekStoklar(n)); }},
         {QStringLiteral("ResimVer5"),
          [](const QByteArray& i) { return SahteSunucu::sonucCevabi(i, "\"\"", "[0]"); }}});
}

// A basket of (item, line number) pairs.
SonucTablosu sepetSatirlari(const QList<std::pair<int, int>>& satirlar)
{
    // sutunEkle returns the column index that the writes below use. Each pair is (item, line
    // number), but SIRANO is declared first, so pair order and column order differ.
    SonucTablosu t;
    const int sSira = t.sutunEkle({QStringLiteral("SIRANO"), AlanTuru::Integer});
    const int sStok = t.sutunEkle({QStringLiteral("STOKNO"), AlanTuru::Integer});
    // The structured binding takes the item from first and the line from second. The pair {1001,
    // 77} becomes a row with SIRANO 77 and STOKNO 1001.
    for (const auto& [stokno, sirano] : satirlar) {
        const int r = t.satirEkle();
        t.yazTamsayi(r, sSira, sirano);
        t.yazTamsayi(r, sStok, stokno);
    }
    return t;
}

// Searches "FREN" by Enter and sorts the result descending, so that displayed and table rows
// differ.
bool araVeTersSirala(SahteAna& ana)
{
    ana.araedit->setText(QStringLiteral("FREN"));
    QSignalSpy bitti(ana.stokListesi, &StokListesi::aramaBitti);
    enterBas(ana.araedit);
    // Returns false instead of failing here, so the caller's QVERIFY reports the failure in the
    // test itself. The spy is made before Enter so an early emission is not missed.
    if (!bitti.wait(10000))
        return false;
    // The descending sort makes displayed order differ from table order. The callers rely on this:
    // with items 1000..1002, displayed row 0 becomes table row 2 (item 1002).
    ana.stokListesi->izgara()->gorunum()->sortByColumn(4, Qt::DescendingOrder);
    return true;
}

// The warning text expected whenever the trimmed search text has fewer than two characters.
const QString kIkiHarf = QStringLiteral("Lütfen en az 2 harf giriniz !");
// Searches for "FREN" with Enter and waits for the answer.
bool frenAra(SahteAna& ana)
{
    ana.araedit->setText(QStringLiteral("FREN"));
    QSignalSpy bitti(ana.stokListesi, &StokListesi::aramaBitti);
    enterBas(ana.araedit);
    // Returns the wait result for the caller to verify, like araVeTersSirala but without the sort.
    return bitti.wait(10000);
}

// The grid's placeholder after an answered search that returned no rows. Unanswered, cleared or
// dealer-changed lists show an empty placeholder instead.
const QString kBulunamadi = QStringLiteral("Aranan kritere uygun parça bulunamadı.");

// Gathers the first parameter of every StokAraGetir request, in order; other methods such as
// ResimVer5 are skipped. Tests use it to count the searches sent and to check the exact text.
QStringList aramaMetinleri(const SahteSunucu& s)
{
    QStringList l;
    for (const QByteArray& i : s.istekler())
        if (istekMetodu(i) == QLatin1String("StokAraGetir"))
            l << istekParametreleri(i).at(0).toString();
    return l;
}

} // namespace

class TstStokListesi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Each test runs with the connection wait hook replaced by a no-op; cleanup passes an
        // empty function back.
        setBaglantiBeklemesi([](int) {});
    }

    void cleanup()
    {
        // The waits and resets run before the QVERIFY. On failure QVERIFY returns at once, and the
        // hook and the expected dialogs must already be reset so the next test starts fresh.
        const bool islerBitti = butunIslerBitsin(10000);
        m_pencereler.bitti();
        setBaglantiBeklemesi({});
        QVERIFY(islerBitti);
    }

    void harfFiltresi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kutuda");
        QTest::newRow("çarşı") << QStringLiteral("çarşı") << QStringLiteral("CARSI");
        QTest::newRow("ı ve İ") << QStringLiteral("ıİ") << QStringLiteral("II");
        QTest::newRow("i de I olur") << QStringLiteral("fiat") << QStringLiteral("FIAT");
        QTest::newRow("büyük Türkçe harfler") << QStringLiteral("ĞÜŞÖÇ") << QStringLiteral("GUSOC");
        QTest::newRow("küçük Türkçe harfler") << QStringLiteral("ğüşöç") << QStringLiteral("GUSOC");
        QTest::newRow("rakam ve işaret aynen") << QStringLiteral("1k0-615 301") << QStringLiteral("1K0-615 301");
    }

    // tusaBas types key by key so the box's filter applies. Turkish letters fold to plain
    // capitals, e.g. "ğüşöç" → "GUSOC" and "ı"/"i" → "I", while digits, hyphen and space pass
    // unchanged.
    void harfFiltresi()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, kutuda);
        SahteAna ana;
        tusaBas(ana.araedit, yazilan);
        QCOMPARE(ana.araedit->text(), kutuda);
    }

    void programinYazdigiSuzulmez()
    {
        SahteAna ana;
        // Text set by the program is not filtered: only typed keys are, so "çarşı" stays as
        // written.
        ana.araedit->setText(QStringLiteral("çarşı"));
        QCOMPARE(ana.araedit->text(), QStringLiteral("çarşı"));
    }

    void ikiHarfKurali_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gonderilir");
        QTest::newRow("boşluklu tek harf") << QStringLiteral("  A  ") << false;
        QTest::newRow("tek harf") << QStringLiteral("A") << false;
        QTest::newRow("boş") << QString() << false;
        QTest::newRow("boşluklu iki harf olduğu gibi gider") << QStringLiteral("  AB ") << true;
        QTest::newRow("arada boşluk") << QStringLiteral("A B") << true;
    }

    // The rule counts characters after trimming, so "  A  " is refused. An accepted text is sent
    // untrimmed: "  AB " goes out with its spaces, and an inner space as in "A B" counts as a
    // character.
    void ikiHarfKurali()
    {
        QFETCH(QString, metin);
        QFETCH(bool, gonderilir);
        SahteSunucu s(stokSunucusu(3));
        SahteAna ana;
        ana.sunucu(s.port());
        ana.araedit->setText(metin);
        QSignalSpy bitti(ana.stokListesi, &StokListesi::aramaBitti);
        // The expected message box is registered before Enter because it opens while enterBas
        // runs.
        if (!gonderilir)
            m_pencereler.mesaj(kIkiHarf).baslik(QStringLiteral("Uyarı"));
        enterBas(ana.araedit);
        if (!gonderilir) {
            QVERIFY(m_pencereler.bitti());
            QVERIFY(ana.araedit->isEnabled());
            QVERIFY(!ana.stokListesi->aramaSuruyor());
            // Background work is waited for before the request list is read, so a late request
            // would still be caught.
            QVERIFY(butunIslerBitsin(5000));
            QVERIFY(s.istekler().isEmpty());
            return;
        }
        QVERIFY(bitti.wait(10000));
        // Exactly one search, carrying the text unchanged.
        QCOMPARE(aramaMetinleri(s), QStringList{metin});
    }

    void aramaSonucuVeBaslik_data()
    {
        QTest::addColumn<int>("satir");
        QTest::newRow("hiçbir şey bulunmadı") << 0;
        QTest::newRow("25 satır") << 25;
    }

    void aramaSonucuVeBaslik()
    {
        QFETCH(int, satir);
        SahteSunucu s(stokSunucusu(satir));
        SahteAna ana;
        ana.sunucu(s.port());
        ana.araedit->setText(QStringLiteral("FREN"));
        QSignalSpy bitti(ana.stokListesi, &StokListesi::aramaBitti);
        // The button starts the same search as Enter. aramaBitti's first argument is false on
        // success; basarisizArama expects true on failure.
        ana.SpeedButton2->click();
        QVERIFY(bitti.wait(10000));
        QCOMPARE(bitti.at(0).at(0).toBool(), false);
        // The caption puts the row count before "=": 25 rows give "25=Stok Listesi", and an
        // answered empty search gives "0=Stok Listesi".
        QCOMPARE(ana.sekmeBasligi(QStringLiteral("sstoklistesi")), QStringLiteral("%1=Stok Listesi").arg(satir));
        Izgara* g = ana.stokListesi->izgara();
        QCOMPARE(g->tablo().satirSayisi(), satir);
        QCOMPARE(g->gorunenSatirSayisi(), satir);
        // An empty result says so in the list itself.
        QCOMPARE(g->yerTutucuMetni(), satir == 0 ? kBulunamadi : QString());
        QVERIFY(g->isEnabled());
        QVERIFY(ana.araedit->isEnabled());
        // After the search the box is enabled again with its whole text selected, so the next
        // typing replaces it.
        QCOMPARE(ana.araedit->selectedText(), QStringLiteral("FREN"));
        QVERIFY(!ana.gifstokara->isVisibleTo(&ana));
        // Floating-point columns get the money format; the footer counts the rows under OEM1.
        const SonucTablosu& t = g->tablo();
        // kParaBicimi is the display format expected on the FIYAT column.
        QCOMPARE(t.sutun(t.sutunBul(u"FIYAT")).gosterimBicimi, QString::fromLatin1(kParaBicimi));
        QCOMPARE(g->altBilgiMetni(u"OEM1"), QString::number(satir));
        // No connection is left open after the search.
        QVERIFY(!ana.bagc.Connected());
    }

    void basarisizArama_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("IND1 alanı yok") << 0;
        QTest::newRow("sunucu hatası") << 1;
        QTest::newRow("sunucu yok") << 2;
    }

    void basarisizArama()
    {
        QFETCH(int, tur);
        // A good search first, so the failure has a list to empty.
        std::atomic<int> cagri{0};
        SahteSunucu s(metotlarla({{QStringLiteral("StokAraGetir"), [&cagri, tur](const QByteArray& i) {
                                       if (cagri++ == 0)
                                           return stokCevabi(i, ornekStoklar(4));
                                       if (tur == 0)
                                           return stokCevabi(i, ornekStoklar(4), false);
                                       return hataCevabi(i, "EServerError", "Veritabanı kilitli");
                                   }}}));
        SahteAna ana;
        ana.sunucu(s.port());
        ana.araedit->setText(QStringLiteral("FREN"));
        QSignalSpy bitti(ana.stokListesi, &StokListesi::aramaBitti);
        enterBas(ana.araedit);
        QVERIFY(bitti.wait(10000));
        QCOMPARE(ana.stokListesi->stok().satirSayisi(), 4);

        // Kind 0 answers without IND1 and kind 1 answers with a server error. Kind 2 points the
        // client at port 1, so no server answers at all.
        if (tur == 2)
            ana.sunucu(1); // nothing listens there
        ana.araedit->setText(QStringLiteral("DISK"));
        // All three failure kinds expect the same connection message with the "Hata" title.
        m_pencereler.mesaj(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"))
            .baslik(QStringLiteral("Hata"));
        enterBas(ana.araedit);
        // This wait is twice the others, which also covers the unreachable-port case.
        QVERIFY(bitti.wait(20000));
        // The second emission carries true, marking the failure. The four earlier rows are gone,
        // and the caption drops the count entirely instead of showing "0=".
        QCOMPARE(bitti.at(1).at(0).toBool(), true);
        QCOMPARE(ana.stokListesi->stok().satirSayisi(), 0);
        QCOMPARE(ana.sekmeBasligi(QStringLiteral("sstoklistesi")), QStringLiteral("Stok Listesi"));
        // A search that was not answered found nothing only in appearance: the list says nothing.
        QCOMPARE(ana.stokListesi->izgara()->yerTutucuMetni(), QString());
        QVERIFY(m_pencereler.bitti());
        QVERIFY(ana.araedit->isEnabled());
        QCOMPARE(ana.araedit->selectedText(), QStringLiteral("DISK"));
        QVERIFY(ana.stokListesi->izgara()->isEnabled());
        QVERIFY(!ana.gifstokara->isVisibleTo(&ana));
    }

    void enterBaskaSekmedeOnceSekmeDegisir_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("uyari");
        QTest::newRow("kısa metin: sekme, sonra uyarı") << QStringLiteral("A") << true;
        QTest::newRow("arama") << QStringLiteral("FREN") << false;
    }

    // Enter in the box while another tab is current switches to the stock list first. The warning
    // callback records the tab current when the box opens, which proves the switch came before the
    // warning.
    void enterBaskaSekmedeOnceSekmeDegisir()
    {
        QFETCH(QString, metin);
        QFETCH(bool, uyari);
        SahteSunucu s(stokSunucusu(2));
        SahteAna ana;
        ana.sunucu(s.port());
        ana.sekmeler()->setCurrentWidget(ana.ssepet);
        ana.araedit->setText(metin);
        QWidget* uyaridakiSekme = nullptr;
        if (uyari)
            m_pencereler.mesaj(kIkiHarf).yap([&](QMessageBox&) { uyaridakiSekme = ana.sekmeler()->currentWidget(); });
        QSignalSpy bitti(ana.stokListesi, &StokListesi::aramaBitti);
        enterBas(ana.araedit);
        QCOMPARE(ana.sekmeler()->currentWidget(), ana.stokListesi);
        if (uyari) {
            QVERIFY(m_pencereler.bitti());
            QCOMPARE(uyaridakiSekme, ana.stokListesi);
        } else {
            QVERIFY(bitti.wait(10000));
            QCOMPARE(ana.stokListesi->stok().satirSayisi(), 2);
        }
    }

    void aramaArayuzuBeklemez()
    {
        // The server takes its time; meanwhile the interface keeps handling events.
        SahteSunucu s(metotlarla({{QStringLiteral("StokAraGetir"), [](const QByteArray& i) {
                                       // The 400 ms sleep is longer than the 200 ms limit below,
                                       // so a search that blocked the interface would fail that
                                       // check.
                                       QThread::msleep(400);
                                       return stokCevabi(i, ornekStoklar(3));
                                   }}}));
        SahteAna ana;
        ana.sunucu(s.port());
        ana.araedit->setText(QStringLiteral("FREN"));
        QSignalSpy bitti(ana.stokListesi, &StokListesi::aramaBitti);
        QElapsedTimer sure;
        sure.start();
        enterBas(ana.araedit);
        // enterBas returns before the answer. While the search runs, the box is disabled, the
        // animation shows, ayrik() is true and the placeholder reads "Yükleniyor…".
        QVERIFY(sure.elapsed() < 200);
        QVERIFY(ana.stokListesi->aramaSuruyor());
        QVERIFY(!ana.araedit->isEnabled());
        QVERIFY(ana.gifstokara->isVisibleTo(&ana));
        QVERIFY(ana.stokListesi->izgara()->ayrik());
        QCOMPARE(ana.stokListesi->izgara()->yerTutucuMetni(), QStringLiteral("Yükleniyor…"));
        // Enter, "Ara" and "Temizle" do nothing while the search runs.
        ana.stokListesi->SpeedButton2Click();
        ana.stokListesi->SpeedButton1Click();
        int tik = 0;
        QTimer zaman;
        connect(&zaman, &QTimer::timeout, [&] { ++tik; });
        zaman.start(10);
        QVERIFY(bitti.wait(10000));
        // The 10 ms timer must tick at least five times during the wait, which shows the event
        // loop kept running.
        QVERIFY(tik >= 5);
        QCOMPARE(aramaMetinleri(s).size(), 1);
        QCOMPARE(ana.stokListesi->stok().satirSayisi(), 3);
    }

    // After a search that found nothing, clearing or another dealer leaves a list that was
    // not searched: it no longer says nothing was found.
    void bulunamadiYazisiSilinir_data()
    {
        QTest::addColumn<bool>("cari");
        QTest::newRow("Temizle") << false;
        QTest::newRow("cari değişti") << true;
    }

    void bulunamadiYazisiSilinir()
    {
        QFETCH(bool, cari);
        SahteSunucu s(stokSunucusu(0));
        SahteAna ana;
        ana.sunucu(s.port());
        QVERIFY(frenAra(ana));
        // The placeholder is set by the empty answered search; both branches below must clear it.
        QCOMPARE(ana.stokListesi->izgara()->yerTutucuMetni(), kBulunamadi);
        if (cari)
            ana.stokListesi->CariDegisti();
        else
            ana.SpeedButton1->click();
        QCOMPARE(ana.stokListesi->izgara()->yerTutucuMetni(), QString());
    }

    void temizle()
    {
        SahteSunucu s(stokSunucusu(5));
        SahteAna ana;
        ana.sunucu(s.port());
        QVERIFY(frenAra(ana));
        // The BARKOD filter and the basket tab set up state that Temizle must undo.
        ana.stokListesi->izgara()->setFiltre(u"BARKOD", QStringLiteral("ZV000001"));
        ana.sekmeler()->setCurrentWidget(ana.ssepet);
        ana.SpeedButton1->click();
        // Temizle empties the rows, drops the count from the caption, brings the stock tab back,
        // removes the filter and empties the box.
        QCOMPARE(ana.stokListesi->stok().satirSayisi(), 0);
        QCOMPARE(ana.sekmeBasligi(QStringLiteral("sstoklistesi")), QStringLiteral("Stok Listesi"));
        QCOMPARE(ana.sekmeler()->currentWidget(), ana.stokListesi);
        QVERIFY(!ana.stokListesi->izgara()->filtreVar(u"BARKOD"));
        QVERIFY(ana.araedit->text().isEmpty());
    }

    void darVeGenisDuzen_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("genis");
        // The boundary is strict: 1152 is still narrow and 1153 is wide.
        QTest::newRow("1152 dar") << 1152 << 0 << false;
        QTest::newRow("1153 geniş") << 1153 << 0 << true;
        QTest::newRow("800 dar") << 800 << 0 << false;
        QTest::newRow("tip 4 geniş: kampanya fiyatı gizli kalır") << 1600 << 4 << true;
    }

    void darVeGenisDuzen()
    {
        QFETCH(int, genislik);
        QFETCH(int, tip);
        QFETCH(bool, genis);
        SahteAna ana;
        Izgara* g = ana.stokListesi->izgara();
        if (tip == 4)
            g->sutunAyarla(u"KAMPFIYAT", false, false); // what sign-in does for kind 4
        g->setSutunGorunur(u"OEM1", true);              // a column the user turned on
        // The injected width function makes the layout use the given number instead of the real
        // window width.
        ana.stokListesi->setPencereGenisligi([genislik] { return genislik; });
        ana.show();
        // A narrow layout has 100-pixel rows and one combined FIYATBILGISI column. A wide layout
        // has 50-pixel rows and separate price columns.
        ana.stokListesi->StokSutunlariAyarla();
        QCOMPARE(ana.stokListesi->genisDuzen(), genis);
        QCOMPARE(g->satirYuksekligi(), genis ? 50 : 100);
        QCOMPARE(g->sutunGorunur(u"FIYATBILGISI"), !genis);
        for (const char16_t* alan : {u"KDVDAHIL", u"NETFIYAT", u"LISTEFIYAT1"})
            QCOMPARE(g->sutunGorunur(alan), genis);
        // With kind 4, KAMPFIYAT was switched off before the layout, and the wide layout does not
        // turn it back on.
        QCOMPARE(g->sutunGorunur(u"KAMPFIYAT"), genis && tip != 4);
        if (!genis) {
            // Narrow widths are fixed: 150 for the combined price cell and 80 for the user-enabled
            // OEM1.
            QCOMPARE(g->sutunGenisligi(u"FIYATBILGISI"), 150);
            QCOMPARE(g->sutunGenisligi(u"OEM1"), 80);
        } else {
            // Widths by weight: "Açıklama" (4) is twice "Barkod" (2).
            QCOMPARE(g->sutunGenisligi(u"ADI"), 2 * g->sutunGenisligi(u"BARKOD"));
        }
    }

    void duzenPencereBoyuylaCalisir()
    {
        SahteAna ana;
        // With the real window instead of an injected width, 1100 pixels is narrow and 1400 is
        // wide.
        ana.resize(1100, 600);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        // QTRY is used because the relayout follows the resize through events rather than at once.
        QTRY_VERIFY(!ana.stokListesi->genisDuzen());
        ana.resize(1400, 600);
        QTRY_VERIFY(ana.stokListesi->genisDuzen());
        QTRY_COMPARE(ana.stokListesi->izgara()->satirYuksekligi(), 50);
    }

    void fiyatBilgisiHucresi_data()
    {
        QTest::addColumn<double>("kampanya");
        QTest::addColumn<QStringList>("satirlar");
        // The list price 1234.5 prints as "1,234.50", with comma thousands and two decimals. The
        // net and VAT figures come from ornekStoklar(1).
        QTest::newRow("kampanya yok") << 0.0
                                      << QStringList{QStringLiteral("Liste Fiyatı: 1,234.50"),
                                                     QStringLiteral("NetFiyat: 85.50"),
                                                     QStringLiteral("KDV li Fiyat: 102.60")};
        // A nonzero campaign price adds its own line between the list price and the net price. At
        // 0.0 the line is left out.
        QTest::newRow("kampanyalı") << 999.0
                                    << QStringList{QStringLiteral("Liste Fiyatı: 1,234.50"),
                                                   QStringLiteral("Kampanyalı Fiyat: 999.00"),
                                                   QStringLiteral("NetFiyat: 85.50"),
                                                   QStringLiteral("KDV li Fiyat: 102.60")};
    }

    void fiyatBilgisiHucresi()
    {
        QFETCH(double, kampanya);
        QFETCH(QStringList, satirlar);
        StokSatiri s = ornekStoklar(1).front();
        s.listefiyat = 1234.5;
        s.kampfiyat = kampanya;
        SahteSunucu sunucu(
            metotlarla({{QStringLiteral("StokAraGetir"), [s](const QByteArray& i) { return stokCevabi(i, {s}); }}}));
        SahteAna ana;
        ana.sunucu(sunucu.port());
        ana.araedit->setText(QStringLiteral("FREN"));
        QSignalSpy bitti(ana.stokListesi, &StokListesi::aramaBitti);
        enterBas(ana.araedit);
        QVERIFY(bitti.wait(10000));
        // fiyatBilgisiSatirlari is called statically with the table and row 0, and returns the
        // cell's text lines.
        QCOMPARE(StokListesi::fiyatBilgisiSatirlari(ana.stokListesi->stok(), 0), satirlar);
        // The narrow grid draws the cell without trouble.
        ana.stokListesi->setPencereGenisligi([] { return 1000; });
        ana.show();
        ana.stokListesi->StokSutunlariAyarla();
        QVERIFY(!ana.stokListesi->izgara()->grab().isNull());
    }

    void ciftTiklama_data()
    {
        QTest::addColumn<bool>("sepetYuklu");
        QTest::addColumn<bool>("sepette");
        QTest::newRow("sepette, sepet yüklü") << true << true;
        QTest::newRow("sepette, sepet önce yüklenir") << false << true;
        QTest::newRow("sepette değil") << true << false;
    }

    void ciftTiklama()
    {
        QFETCH(bool, sepetYuklu);
        QFETCH(bool, sepette);
        SahteSunucu s(stokSunucusu(3));
        SahteAna ana;
        ana.sunucu(s.port());
        const QList<std::pair<int, int>> satirlar =
            sepette ? QList<std::pair<int, int>>{{1000, 5}, {1001, 77}} : QList<std::pair<int, int>>{{1000, 5}};
        // Either the basket is loaded up front, or the loader is handed to the fake main window so
        // the double click has to load it. The refresh count below is 1 only in that second case.
        auto yukle = [satirlar](SahteAna& a) { a.sepet = sepetSatirlari(satirlar); };
        if (sepetYuklu)
            yukle(ana);
        else
            ana.sepetYukleyici = yukle;
        QVERIFY(araVeTersSirala(ana));
        Izgara* g = ana.stokListesi->izgara();
        // The displayed second row is table row 1 (item 1001).
        g->odakla(1);
        // With three reversed rows the middle one is row 1 in both orders, so this check holds
        // whichever index odakla takes.
        QCOMPARE(g->odakSatiri(), 1);

        int diyalogStokNo = -1;
        // The item is not in the basket, so the add dialog opens. The callback records its item
        // number and closes it without an answer.
        if (!sepette) // closed without an answer
            m_pencereler.pencere<Tstokayarinti>([&](Tstokayarinti& d) { diyalogStokNo = d.stokno(); });
        ana.stokListesi->cxGrid1DBTableView1DblClick();
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(ana.sepetYenilemeSayisi, sepetYuklu ? 0 : 1);
        if (sepette) {
            // An item already in the basket edits its basket line (77) and opens no dialog.
            QCOMPARE(ana.duzenlenenSatirlar, QList<int>{77});
        } else {
            QVERIFY(ana.duzenlenenSatirlar.isEmpty());
            QCOMPARE(diyalogStokNo, 1001);
        }
        QVERIFY(!ana.bagc.Connected());
    }

    // By keys alone: Down in the box goes into the results on the first displayed row, Enter
    // there opens it as the double click does; with no result Down stays in the box.
    void klavyeyleSonucaGecipAcar_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("sepette");
        QTest::newRow("sepette değil: ekleme penceresi") << 3 << false;
        QTest::newRow("sepette: satır düzenlenir") << 3 << true;
        QTest::newRow("sonuç yok: kutuda kalır") << 0 << false;
    }

    void klavyeyleSonucaGecipAcar()
    {
        QFETCH(int, satir);
        QFETCH(bool, sepette);
        SahteSunucu s(stokSunucusu(satir));
        SahteAna ana;
        ana.sunucu(s.port());
        ana.sepet = sepetSatirlari({{sepette ? 1002 : 5000, 44}});
        ana.show();
        QApplication::setActiveWindow(&ana);
        QVERIFY(QTest::qWaitForWindowActive(&ana));
        ana.araedit->setFocus();
        QVERIFY(araVeTersSirala(ana));
        Izgara* g = ana.stokListesi->izgara();
        // The first displayed row is the last table row (item 1002).
        g->odakla(0);
        // Focusing a grid row does not take keyboard focus from the box.
        QVERIFY(ana.araedit->hasFocus());

        // With no rows, Down leaves focus in the box. With rows it moves focus into the grid on
        // displayed row 0, which maps through tabloSatiri to table row 2, item 1002.
        QTest::keyClick(ana.araedit, Qt::Key_Down);
        if (satir == 0) {
            QVERIFY(ana.araedit->hasFocus());
            return;
        }
        QVERIFY(g->gorunum()->hasFocus());
        QCOMPARE(g->odakSatiri(), g->tabloSatiri(0));
        QCOMPARE(g->tablo().tamsayi(g->odakSatiri(), u"STOK_STOKNO"), 1002);

        int diyalogStokNo = -1;
        if (!sepette)
            m_pencereler.pencere<Tstokayarinti>([&](Tstokayarinti& d) { diyalogStokNo = d.stokno(); });
        // Return on whatever widget now has focus must act like the double click.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(ana.duzenlenenSatirlar, sepette ? QList<int>{44} : QList<int>{});
        QCOMPARE(diyalogStokNo, sepette ? -1 : 1002);
    }

    void bagMenusu()
    {
        SahteAna ana;
        QMenu* m = ana.stokListesi->popstok;
        QStringList basliklar;
        for (QAction* a : m->actions())
            basliklar << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(basliklar, (QStringList{QStringLiteral("Sepete Ekle"), QStringLiteral("-"),
                                         QStringLiteral("Sipariş Bakiyeleriniz"), QStringLiteral("-"),
                                         QStringLiteral("Siparişleri Göster")}));
    }

    void siparisleriGosterStokNumarasiVerir()
    {
        SahteSunucu s(stokSunucusu(3));
        SahteAna ana;
        ana.sunucu(s.port());
        // The stub records the item number it is asked to show orders for. It is registered as the
        // HesapHizmeti for the list to find.
        struct Hesap : HesapHizmeti {
            int gelen = -1;
            void siparisHareketleriniGoster(int stokno) override { gelen = stokno; }
            void bakiyeleriGoster() override {}
        } hesap;
        ana.hizmetler().kaydet<HesapHizmeti>(&hesap);
        int& gelen = hesap.gelen;
        ana.araedit->setText(QStringLiteral("FREN"));
        QSignalSpy bitti(ana.stokListesi, &StokListesi::aramaBitti);
        enterBas(ana.araedit);
        QVERIFY(bitti.wait(10000));
        // The list is unsorted here, so row 2 holds item 1002.
        ana.stokListesi->izgara()->odakla(2);
        ana.stokListesi->S3->trigger();
        QCOMPARE(gelen, 1002);
    }

    void cariDegisince()
    {
        SahteSunucu s(stokSunucusu(3));
        SahteAna ana;
        ana.sunucu(s.port());
        QVERIFY(frenAra(ana));
        ana.sekmeler()->setCurrentWidget(ana.ssepet);
        // Changing the dealer empties the list but keeps the count in the caption as "0=Stok
        // Listesi", unlike Temizle. It also switches to the stock tab and leaves the search text
        // selected.
        ana.stokListesi->CariDegisti();
        QCOMPARE(ana.stokListesi->stok().satirSayisi(), 0);
        QCOMPARE(ana.sekmeBasligi(QStringLiteral("sstoklistesi")), QStringLiteral("0=Stok Listesi"));
        QCOMPARE(ana.sekmeler()->currentWidget(), ana.stokListesi);
        QCOMPARE(ana.araedit->selectedText(), QStringLiteral("FREN"));
    }

private:
    // Holds the dialogs each test expects, each with its check or action. bitti() is verified
    // after the dialogs should have appeared, and is called again in cleanup.
    DiyalogSenaryosu m_pencereler;
};

// The moc include is needed because this Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(TstStokListesi)
#include "tst_stoklistesi.moc"
