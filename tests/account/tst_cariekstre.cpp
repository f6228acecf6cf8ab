// The statement tab and the two document windows against a scripted server: the running
// balance and its mark, which movement opens which window, the receipt download, and loads
// that fail.

#include "yardim_hesap.h"

#include "account/ayrinti_fatura.h"
#include "account/ayrinti_tahsilat.h"
#include "account/cariekstre.h"
#include "diyalogsenaryosu.h"
#include "remote/sonuctablosu.h"
#include "sahteplatform.h"
#include "widgets/baglantikontrol.h"
#include "widgets/izgara.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvar;

namespace
{

using Hareketler = QList<QPair<double, double>>;

// Checks the account statement tab and its two detail windows against HesapSunucusu, which answers
// each named call with canned JSON tables. The tests cover the running balance and its mark, which
// window a movement opens, the receipt download and failed loads. ekstreSunucusu sets up one
// statement of four movements with their invoice, totals, collection and online-payment answers,
// and most tests share it. The tests recompute balances with BakiyeHesapla, pick a window with
// EvrakTuru, and save receipts through MakbuzKaydet or the collection window. kBaglantiMesaji is
// the text the connection-failure tests expect in their message box.
const QString kBaglantiMesaji = QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");

// One statement movement. tur picks the window, borc and alacak feed the balance, and idno becomes
// both IDNO and the evrak text "E<idno>".
struct Hareket {
    QString tur;
    double borc = 0;
    double alacak = 0;
    int idno = 0;
};

// The statement as the server sends it; its BAKIYE and D are deliberately wrong.
QByteArray ekstreJson(const QList<Hareket>& hareketler)
{
    // Each row has the eleven columns in the order of the column list below. CARINO is 7, which is
    // the single parameter ekstreSekmesi expects CariEkstreVer to be called with.
    QList<QJsonArray> r;
    for (const Hareket& h : hareketler)
        r << QJsonArray{7,        QStringLiteral("2024-05-02"),
                        h.tur,    QStringLiteral("E%1").arg(h.idno),
                        h.borc,   h.alacak,
                        "TL",     999.0,
                        "X",      h.idno,
                        QString()};
    // BAKIYE is always 999 and D is always "X". Because of that, a correct balance in the grid can
    // only come from the client's own recomputation.
    return tabloJson({{"CARINO", "integer"},
                      {"TARIH", "date"},
                      {"TURADI", "string"},
                      {"EVRAK", "string"},
                      {"BORC", "float"},
                      {"ALACAK", "float"},
                      {"KUR", "string"},
                      {"BAKIYE", "float"},
                      {"D", "string"},
                      {"IDNO", "integer"},
                      {"ACIKLAMA", "string"}},
                     r);
}

// Running balance by hand: 500, 500+1200=1700, 1700-900=800, 800-800=0. The marks are therefore B,
// B, B and blank, and debit and credit both add up to 1700.
const QList<Hareket> kHareketler = {{QStringLiteral("Devir"), 500, 0, 40},
                                    {QStringLiteral("Satış Faturası"), 1200, 0, 41},
                                    {QStringLiteral("Tahsilat"), 0, 900, 42},
                                    {QStringLiteral("Tahsilat"), 0, 800, 43}};

// Two invoice lines carrying the header; the second is the one the header is read from.
QByteArray faturaJson()
{
    // Column names only. The second row's date, type, seller, document number and due days are
    // what the window header is expected to show.
    const QList<Kolon> k = {{"OEMNO", "string"},
                            {"STOKADI", "string"},
                            {"STOKHAR_MIKTAR", "float"},
                            {"STOKHAR_NETTLTUTAR", "float"},
                            {"STOKHAR_HAREKETTARIHI", "date"},
                            {"STOKHAR_HAREKETTIPI2", "string"},
                            {"SATICIADI", "string"},
                            {"EVRAKNO", "string"},
                            {"STOKHAR_VADE", "integer"}};
    // The first row has different header values ("İlk", "Eski", "X1", 10). A header read from it
    // instead of the last line would fail faturaPenceresi.
    return tabloJson(k, {QJsonArray{"1A0 111", "FREN DİSKİ", 2.0, 800.0, "2024-04-01", "İlk", "Eski", "X1", 10},
                         QJsonArray{"2B0 222", "BUJİ", 4.0, 200.0, "2024-05-02", "Satış Faturası", "Selma Aydemir",
                                    "ZVF001201", 30}});
}

QByteArray faturaAltJson()
{
    // A single totals row. faturaPenceresi maps TOPLAM, TOPLAMINDIRIM, MATRAH, KDVTUTAR and
    // KDVDAHIL to the subtotal, discount, net, tax and grand total labels.
    return tabloJson({{"TOPLAM", "float"},
                      {"TOPLAMINDIRIM", "float"},
                      {"MATRAH", "float"},
                      {"KDVDAHIL", "float"},
                      {"KDVTUTAR", "float"}},
                     {QJsonArray{1250.0, 250.0, 1000.0, 1200.0, 200.0}});
}

QByteArray tahsilatJson()
{
    // One collection line, matching movement 42's 900 credit.
    return tabloJson({{"Tarih", "date"}, {"Türü", "string"}, {"Cins", "string"}, {"Tutar", "float"}},
                     {QJsonArray{"2024-05-02", "Tahsilat", "Sanal POS", 900.0}});
}

// Scripts every call that the statement tab and its two windows make for the shared fixture.
void ekstreSunucusu(HesapSunucusu& s)
{
    s.sonuc(QStringLiteral("CariEkstreVer"), ekstreJson(kHareketler));
    s.sonuc(QStringLiteral("FaturaGetir"), faturaJson());
    s.sonuc(QStringLiteral("FaturaAltGetir"), faturaAltJson());
    s.sonuc(QStringLiteral("Tahsilat"), tahsilatJson());
    // Movement 42 was paid online (receipt 77), 43 was not.
    s.isle(QStringLiteral("SanalposSiranoVer"), [](const QJsonArray& p) {
        // Any movement other than 42 gets "0", which pdfAlDugmesi expects to hide "PDF Al" and
        // leave sirano at 0.
        return HesapSunucusu::Cevap{p.at(0).toInt() == 42 ? "77" : "0", {}, {}};
    });
}

// Builds a bare table with just BORC, ALACAK, an empty BAKIYE and a D column, so that
// BakiyeHesapla can be tested without a server.
SonucTablosu ekstreTablosu(const Hareketler& hareketler)
{
    SonucTablosu t;
    // The column indices returned here are kept so the debit and credit values can be written by
    // index.
    const int borc = t.sutunEkle({QStringLiteral("BORC"), AlanTuru::Float});
    const int alacak = t.sutunEkle({QStringLiteral("ALACAK"), AlanTuru::Float});
    t.sutunEkle({QStringLiteral("BAKIYE"), AlanTuru::Float});
    t.sutunEkle({QStringLiteral("D"), AlanTuru::String, 1});
    for (const auto& [b, a] : hareketler) {
        const int r = t.satirEkle();
        t.yazOndalik(r, borc, b);
        t.yazOndalik(r, alacak, a);
    }
    return t;
}

// Focuses the statement row of movement `idno`.
void hareketeOdaklan(CariEkstre* e, int idno)
{
    // Goes through every table row and focuses each one whose IDNO matches. If no row matches, the
    // focus is left as it was; if several match, the last one ends up focused.
    const SonucTablosu& t = e->cxGrid5->tablo();
    for (int r = 0; r < t.satirSayisi(); ++r)
        if (t.tamsayi(r, u"IDNO") == idno)
            e->cxGrid5->odakla(r);
}

} // namespace

class TstCariEkstre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Turkish formatting gives "1.700,00" for numbers and "02.05.2024" for dates, which is the
        // form the expected label and footer texts are written in.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The connection wait is replaced by one that returns at once, so that the
        // failing-connection tests finish without delay.
        setBaglantiBeklemesi([](int) {});
    }

    // --- The running balance

    void bakiye_data()
    {
        // Each pair is (debit, credit) for one row, in statement order.
        QTest::addColumn<Hareketler>("hareketler"); // (debit, credit)
        QTest::addColumn<QList<double>>("bakiyeler");
        QTest::addColumn<QStringList>("isaretler");
        using L = Hareketler;
        // Rows with zero debit and zero credit, one after the other: the balance is 100 and then
        // 0. A positive balance is marked "B", a zero balance a single space, and a negative one
        // "A", as the next row shows.
        QTest::newRow("borç sonra ödeme") << L{{100, 0}, {0, 100}} << QList<double>{100, 0} << QStringList{"B", " "};
        QTest::newRow("önce alacak") << L{{0, 50}, {20, 0}} << QList<double>{-50, -30} << QStringList{"A", "A"};
        // 0,10 + 0,20 - 0,30 is not exactly 0 in binary; the statement still reads even.
        QTest::newRow("kuruşlar denkleşir")
            << L{{0.1, 0}, {0.2, 0}, {0, 0.3}} << QList<double>{0.1, 0.3, 0} << QStringList{"B", "B", " "};
        // An empty statement gives no balances and no marks, and it must not fail.
        QTest::newRow("boş ekstre") << L{} << QList<double>{} << QStringList{};
    }

    void bakiye()
    {
        QFETCH(Hareketler, hareketler);
        QFETCH(QList<double>, bakiyeler);
        QFETCH(QStringList, isaretler);
        // The balances are read back row by row and compared as whole lists, so a missing row or
        // an extra row fails as well.
        SonucTablosu t = ekstreTablosu(hareketler);
        BakiyeHesapla(t);
        QList<double> b;
        QStringList d;
        for (int r = 0; r < t.satirSayisi(); ++r) {
            b << t.ondalik(r, u"BAKIYE");
            d << t.metin(r, u"D");
        }
        QCOMPARE(b, bakiyeler);
        QCOMPARE(d, isaretler);
    }

    // A statement that never came (no columns) is left alone.
    void yuklenmemisEkstre()
    {
        SonucTablosu t;
        BakiyeHesapla(t);
        // Checks that BakiyeHesapla does not add columns to a table that has none.
        QCOMPARE(t.sutunSayisi(), 0);
    }

    void evrakTuru_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("beklenen");
        // A 1 means collection window, a 2 means invoice window, and a 0 means no window. Matching
        // is case-sensitive and exact for "Tahsilat" and "Tediye": the lowercase row and the
        // trailing-space row both give 0.
        QTest::newRow("Tahsilat") << "Tahsilat" << 1;
        QTest::newRow("Tediye") << "Tediye" << 1;
        QTest::newRow("küçük harfle") << "tahsilat" << 0;
        QTest::newRow("sonunda boşluk") << "Tahsilat " << 0;
        // Any text that contains the capitalised "Faturası" gives 2, even when it is run into
        // other words. A lowercase "faturası" gives 0, and so do "Devir" and an empty type.
        QTest::newRow("Satış Faturası") << "Satış Faturası" << 2;
        QTest::newRow("İade Faturası") << "İade Faturası" << 2;
        QTest::newRow("Fatura içinde") << "Fiyat FarkıFaturasıdır" << 2;
        QTest::newRow("küçük fatura") << "satış faturası" << 0;
        QTest::newRow("Devir") << "Devir" << 0;
        QTest::newRow("boş") << "" << 0;
    }

    void evrakTuru()
    {
        QFETCH(QString, tur);
        QFETCH(int, beklenen);
        QCOMPARE(EvrakTuru(tur), beklenen);
    }

    // --- The tab

    void ekstreSekmesi()
    {
        // ekstreSunucusu gives the four-movement statement that everything else in this test
        // checks against.
        HesapSunucusu s;
        ekstreSunucusu(s);
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("sccariekstre")));
        Izgara* g = ana.ekstre()->cxGrid5;
        const SonucTablosu& t = g->tablo();
        // All four server rows are shown. The server's 999 and "X" values have been overwritten,
        // as the following checks show.
        QCOMPARE(t.satirSayisi(), 4);
        QCOMPARE(s.parametreler(QStringLiteral("CariEkstreVer")), QList<QJsonArray>{QJsonArray{7}});
        // The client's balance, not the server's.
        QCOMPARE(t.ondalik(3, u"BAKIYE"), 0.0);
        QCOMPARE(t.metin(2, u"D"), QStringLiteral("B"));
        QCOMPARE(t.metin(3, u"D"), QStringLiteral(" "));
        // The footers sum each column: debit 500+1200 and credit 900+800, both 1700 in Turkish
        // formatting.
        QCOMPARE(g->altBilgiMetni(u"BORC"), QStringLiteral("1.700,00"));
        QCOMPARE(g->altBilgiMetni(u"ALACAK"), QStringLiteral("1.700,00"));
        // A click on a header does not reorder the movements.
        QTableView* v = g->gorunum();
        // Takes the column that is fourth on screen and clicks inside its header, a quarter of its
        // width left of centre rather than on an edge.
        const int sutun = v->horizontalHeader()->logicalIndex(3);
        const QRect baslik(v->horizontalHeader()->sectionViewportPosition(sutun), 0,
                           v->horizontalHeader()->sectionSize(sutun), v->horizontalHeader()->height());
        QTest::mouseClick(v->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          baslik.center() - QPoint(baslik.width() / 4, 0));
        // tabloSatiri(r) == r for every row shows that the display order is still the table order.
        for (int r = 0; r < 4; ++r)
            QCOMPARE(g->tabloSatiri(r), r);
    }

    void ekstreGelmezse()
    {
        HesapSunucusu s;
        // CariEkstreVer fails with an error text. The test expects the generic connection message
        // titled "Hata" instead.
        s.hata(QStringLiteral("CariEkstreVer"), QStringLiteral("okunamadı"));
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        pencereler.mesaj(kBaglantiMesaji).baslik(QStringLiteral("Hata"));
        QVERIFY(ana.goster(QStringLiteral("sccariekstre")));
        QVERIFY(pencereler.bitti());
        Izgara* g = ana.ekstre()->cxGrid5;
        QCOMPARE(g->tablo().satirSayisi(), 0);
        // The grid stays enabled after the failed load, so the tab can still be used.
        QVERIFY(g->isEnabled());
        ana.ekstre()->H1Click(); // nothing to open, nothing shown
        // The only recorded call is the failed statement load; opening from the empty grid
        // contacts the server no further.
        QCOMPARE(s.cagrilar(), QStringList{QStringLiteral("CariEkstreVer")});
    }

    // An account without movements: zero sums, nothing to open.
    void bosEkstre()
    {
        HesapSunucusu s;
        s.sonuc(QStringLiteral("CariEkstreVer"), ekstreJson({}));
        HesapAna ana(s.port());
        DiyalogSenaryosu hicPencereYok;
        QVERIFY(ana.goster(QStringLiteral("sccariekstre")));
        Izgara* g = ana.ekstre()->cxGrid5;
        // With no rows, both footers read "0,00" rather than empty.
        QCOMPARE(g->altBilgiMetni(u"BORC"), QStringLiteral("0,00"));
        QCOMPARE(g->altBilgiMetni(u"ALACAK"), QStringLiteral("0,00"));
        // The H1 action is triggered here, whereas ekstreGelmezse calls H1Click directly; both
        // paths must stay silent on an empty grid.
        ana.ekstre()->H1->trigger();
        QCOMPARE(s.cagrilar(), QStringList{QStringLiteral("CariEkstreVer")});
    }

    // The movement's kind decides the window; what each window loads.
    void hareketIncele_data()
    {
        QTest::addColumn<int>("idno");
        QTest::addColumn<QStringList>("cagrilar");
        // The invoice loads its lines and then its totals. The collection loads its table and then
        // asks for the online-payment number. The opening balance (Devir) opens nothing and calls
        // nothing.
        QTest::newRow("fatura") << 41 << QStringList{"FaturaGetir", "FaturaAltGetir"};
        QTest::newRow("tahsilat") << 42 << QStringList{"Tahsilat", "SanalposSiranoVer"};
        QTest::newRow("devir") << 40 << QStringList{};
    }

    void hareketIncele()
    {
        QFETCH(int, idno);
        QFETCH(QStringList, cagrilar);
        HesapSunucusu s;
        ekstreSunucusu(s);
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("sccariekstre")));
        hareketeOdaklan(ana.ekstre(), idno);
        // The calls made while loading the tab are cleared, so that cagrilar lists only what
        // opening the movement caused.
        s.temizle();
        if (idno == 41)
            pencereler.pencere<Tayrinti_fatura>().baslik(QStringLiteral("Evrak Ayrıntısı"));
        else if (idno == 42)
            pencereler.pencere<Tayrinti_tahsilat>().baslik(QStringLiteral("Evrak Ayrıntı"));
        ana.ekstre()->H1->trigger();
        // For movement 40 no window is scripted, and bitti() still has to hold.
        QVERIFY(pencereler.bitti());
        QCOMPARE(s.cagrilar(), cagrilar);
        if (idno == 41) {
            // The lines are fetched by account 7 and movement 41, while the totals are fetched by
            // the movement alone.
            QCOMPARE(s.parametreler(QStringLiteral("FaturaGetir")), (QList<QJsonArray>{QJsonArray{7, 41}}));
            QCOMPARE(s.parametreler(QStringLiteral("FaturaAltGetir")), (QList<QJsonArray>{QJsonArray{41}}));
        }
    }

    // Totals from the totals row, the header from the last line.
    void faturaPenceresi()
    {
        HesapSunucusu s;
        ekstreSunucusu(s);
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        // The checks run inside the window that is scripted to open for FaturaGoster(41).
        pencereler.pencere<Tayrinti_fatura>([](Tayrinti_fatura& f) {
            QCOMPARE(f.fatura().satirSayisi(), 2);
            // Expected values: TOPLAM 1250 goes to the subtotal, 250 to the discount, MATRAH 1000
            // to the net, KDVTUTAR 200 to the tax and KDVDAHIL 1200 to the grand total.
            QCOMPARE((QStringList{f.aratoplaml->text(), f.indiriml->text(), f.nettutarl->text(), f.vergil->text(),
                                  f.geneltoplaml->text()}),
                     (QStringList{"1.250,00", "250,00", "1.000,00", "200,00", "1.200,00"}));
            QCOMPARE((QStringList{f._tarih->text(), f._evrakcinsi->text(), f._saticiadi->text(), f._evrakno->text(),
                                  f._vadegun->text()}),
                     (QStringList{"02.05.2024", "Satış Faturası", "Selma Aydemir", "ZVF001201", "30"}));
            // The OEMNO footer counts the lines (2), and the quantity footer sums 2 + 4 = 6.
            QCOMPARE(f.cxGrid1->altBilgiMetni(u"OEMNO"), QStringLiteral("2"));
            QCOMPARE(f.cxGrid1->altBilgiMetni(u"STOKHAR_MIKTAR"), QStringLiteral("6,00"));
        });
        // The window is opened straight from the movement number, without going through the grid.
        ana.ekstre()->FaturaGoster(41);
    }

    // Neither table came: two error texts, then the window opens empty and works.
    void faturaGelmezse()
    {
        HesapSunucusu s;
        s.hata(QStringLiteral("FaturaGetir"), QStringLiteral("satırlar yok"));
        s.hata(QStringLiteral("FaturaAltGetir"), QStringLiteral("toplam yok"));
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        // The two error texts are expected in the order the calls are made: lines first, then
        // totals.
        pencereler.mesaj(QStringLiteral("satırlar yok"));
        pencereler.mesaj(QStringLiteral("toplam yok"));
        pencereler.pencere<Tayrinti_fatura>([](Tayrinti_fatura& f) {
            QCOMPARE(f.fatura().satirSayisi(), 0);
            QCOMPARE(f.geneltoplaml->text(), QString());
            QCOMPARE(f._evrakno->text(), QString());
            // Closing through KapatClick shows that the empty window still responds.
            f.KapatClick();
        });
        ana.ekstre()->FaturaGoster(41);
    }

    // "PDF Al" only for an online payment.
    void pdfAlDugmesi_data()
    {
        QTest::addColumn<int>("idno");
        QTest::addColumn<bool>("gorunur");
        // For 42 the server returns receipt 77, so the button shows. For 43 it returns "0", so the
        // button stays hidden.
        QTest::newRow("sanal pos") << 42 << true;
        QTest::newRow("ödeme numarası 0") << 43 << false;
    }

    void pdfAlDugmesi()
    {
        QFETCH(int, idno);
        QFETCH(bool, gorunur);
        HesapSunucusu s;
        ekstreSunucusu(s);
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        pencereler.pencere<Tayrinti_tahsilat>([&](Tayrinti_tahsilat& t) {
            // isVisibleTo compares against the window itself. This gives the right answer whether
            // or not the window is on screen yet when the callback runs.
            QCOMPARE(t.belgeyaz->isVisibleTo(&t), gorunur);
            QCOMPARE(t.sirano, gorunur ? 77 : 0);
            QCOMPARE(t.TAH().satirSayisi(), 1);
        });
        ana.ekstre()->TahsilatGoster(idno);
    }

    // The receipt: pieces of 1024 bytes, kept only when the count is the announced length.
    void makbuzKaydet_data()
    {
        QTest::addColumn<int>("gelen");
        QTest::addColumn<qint64>("bildirilen");
        QTest::addColumn<bool>("yazilir");
        // 3000 bytes make two full pieces of 1024 and a last piece of 952. 2048 is exactly two
        // pieces, with no short last piece.
        QTest::newRow("3000 bayt") << 3000 << qint64(3000) << true;
        QTest::newRow("1024'ün katı") << 2048 << qint64(2048) << true;
        // Any difference between the bytes received and the announced length, whether one byte
        // short or one byte over, means no file is written.
        QTest::newRow("eksik geldi") << 3000 << qint64(3001) << false;
        QTest::newRow("fazla geldi") << 3000 << qint64(2999) << false;
        // A zero-length receipt is never written, even though the counts match.
        QTest::newRow("uzunluk 0") << 0 << qint64(0) << false;
    }

    void makbuzKaydet()
    {
        QFETCH(int, gelen);
        QFETCH(qint64, bildirilen);
        QFETCH(bool, yazilir);
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("makbuz.pdf"));
        QByteArray akis("%PDF-1.4\n");
        // The third argument truncates, so for 0 the array ends up empty rather than keeping the
        // 9-byte header.
        akis = akis.leftJustified(gelen, 'x', true);
        QCOMPARE(MakbuzKaydet(akis, bildirilen, yol), yazilir);
        QCOMPARE(QFile::exists(yol), yazilir);
        if (yazilir) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), akis);
        }
        // Hidden files are listed too, so any partial or temporary file left behind by a rejected
        // receipt would fail the check.
        QCOMPARE(QDir(klasor.path()).entryList(QDir::Files | QDir::Hidden),
                 yazilir ? QStringList{"makbuz.pdf"} : QStringList{});
    }

    // Through the window: an older receipt of the same number goes first; the new one lands in
    // the documents folder and is opened with the desktop's program. A receipt whose length
    // differs leaves no file, opens nothing and says nothing.
    void makbuzIndir_data()
    {
        QTest::addColumn<int>("bildirilen");
        QTest::addColumn<bool>("yazilir");
        QTest::newRow("tam") << 1500 << true;
        QTest::newRow("uzunluk farklı") << 1499 << false;
    }

    void makbuzIndir()
    {
        QFETCH(int, bildirilen);
        QFETCH(bool, yazilir);
        QTemporaryDir belgeler;
        test::SahtePlatform platform;
        // SahtePlatform's documents folder is pointed at a temporary directory, and the files the
        // code opens are recorded in acilanlar.
        platform.belgeler = belgeler.path();
        const QString yol = QDir(belgeler.path()).filePath(QStringLiteral("sanalposodeme77.pdf"));
        {
            // An older receipt with the same name is written first. On success it must be replaced
            // by the new bytes; on failure the final listing must be empty, so it must be gone as
            // well.
            QFile eski(yol);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski makbuz");
        }
        // 1500 bytes, not truncated: the 9-byte header padded with '-'.
        const QByteArray pdf = QByteArray("%PDF-1.4\n").leftJustified(1500, '-');
        HesapSunucusu s;
        ekstreSunucusu(s);
        s.isle(QStringLiteral("SAnalPosPdfVer"), [&](const QJsonArray&) {
            // The first field is the PDF as a base64 JSON string. The second is a one-element
            // array holding the announced length, which is either 1500 or 1499.
            return HesapSunucusu::Cevap{'"' + pdf.toBase64() + '"', "[" + QByteArray::number(bildirilen) + "]", {}};
        });
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        // Clicking "PDF Al" inside the window starts the download for receipt 77.
        pencereler.pencere<Tayrinti_tahsilat>([](Tayrinti_tahsilat& t) { t.belgeyaz->click(); });
        ana.ekstre()->TahsilatGoster(42);
        QVERIFY(pencereler.bitti());
        // The download asks for the receipt number that SanalposSiranoVer returned for 42.
        QCOMPARE(s.parametreler(QStringLiteral("SAnalPosPdfVer")), QList<QJsonArray>{QJsonArray{77}});
        QCOMPARE(QFile::exists(yol), yazilir);
        // The opened file is recorded with a "dosya:" prefix in front of its path.
        QCOMPARE(platform.acilanlar, yazilir ? QStringList{QStringLiteral("dosya:") + yol} : QStringList{});
        if (yazilir) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), pdf);
        }
        QCOMPARE(QDir(belgeler.path()).entryList(QDir::Files | QDir::Hidden),
                 yazilir ? QStringList{"sanalposodeme77.pdf"} : QStringList{});
    }

    // No connection for the collection: one message, then the window without "PDF Al".
    void tahsilatBaglantisizAcilir()
    {
        HesapSunucusu s;
        HesapAna ana(s.port());
        // The window's connection is pointed at port 1 instead of the scripted server's port.
        ana.pencere().sunucu(1);
        DiyalogSenaryosu pencereler;
        pencereler.mesaj(kBaglantiMesaji);
        pencereler.pencere<Tayrinti_tahsilat>([](Tayrinti_tahsilat& t) {
            // With no receipt number, "PDF Al" stays hidden and the collection table is empty.
            QVERIFY(!t.belgeyaz->isVisibleTo(&t));
            QCOMPARE(t.TAH().satirSayisi(), 0);
        });
        ana.ekstre()->TahsilatGoster(42);
    }
};

QTEST_MAIN(TstCariEkstre)
#include "tst_cariekstre.moc"
