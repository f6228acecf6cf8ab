// The previous-orders tab and the order-detail window against a scripted server: the load of
// the list (one at a time, a failure leaves it usable), the detail's totals and footer, and
// ordering an order again.

#include "yardim_hesap.h"

#include "account/ayrinti_siparis.h"
#include "account/cariekstre.h"
#include "account/oncekisiparisler.h"
#include "account/tekrarsiparis.h"
#include "diyalogsenaryosu.h"
#include "remote/sonuctablosu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/izgara.h"
#include "widgets/mesgul.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvar;

namespace
{

using Satirlar = QList<QPair<double, double>>;

// The exact text the list tab and the detail window are expected to show when the server fails or
// cannot be reached. The list tab shows it even when the server sends its own error text.
const QString kBaglantiMesaji = QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");

// Order lines as SiparisAyrintisi2 sends them: (amount, discount) per line.
QByteArray satirlarJson(const Satirlar& satirlar)
{
    // Each pair becomes one row. The quantity is 2 and the unit price is half the amount, so
    // quantity times price gives the amount back. For example, {120, 20} gives a unit price of 60
    // and a net of 100.
    QList<QJsonArray> r;
    // Counts rows from 1, so the first row gets SIRANO 1001 and barcode ZV000001.
    int n = 0;
    for (const auto& [tutar, indirim] : satirlar) {
        ++n;
        r << QJsonArray{QStringLiteral("2024-05-02T10:15:00"),
                        1000 + n,
                        QStringLiteral("ZV%1").arg(n, 6, 10, QLatin1Char('0')),
                        QStringLiteral("PARÇA %1").arg(n),
                        2.0,
                        tutar / 2,
                        tutar,
                        QStringLiteral("10"),
                        indirim,
                        tutar - indirim,
                        (tutar - indirim) * 0.18, // the lines' own tax: not what the totals use
                        18,
                        1.0};
    }
    // The column list must follow the same order as the values in each row array. The detail
    // window reads the lines by these names.
    return tabloJson({{"VERILISTARIHI", "datetime"},
                      {"SIRANO", "integer"},
                      {"BARKOD", "string"},
                      {"STOKADI", "string"},
                      {"MIKTAR", "float"},
                      {"BIRIMFIYAT", "float"},
                      {"TUTAR", "float"},
                      {"INDIRIMYAZI", "string"},
                      {"INDIRIMTUTAR", "float"},
                      {"NETTUTAR", "float"},
                      {"VERGITUTARI", "float"},
                      {"KDV", "integer"},
                      {"KALAN", "float"}},
                     r);
}

// Builds the lines in memory with only the amount and discount columns, without any server. The
// totals test shows that these two columns are enough for the window's sums.
SonucTablosu satirTablosu(const Satirlar& satirlar)
{
    SonucTablosu t;
    // sutunEkle returns the new column's index, which the writes below use.
    const int tutar = t.sutunEkle({QStringLiteral("TUTAR"), AlanTuru::Float});
    const int indirim = t.sutunEkle({QStringLiteral("INDIRIMTUTAR"), AlanTuru::Float});
    for (const auto& [a, d] : satirlar) {
        const int r = t.satirEkle();
        t.yazOndalik(r, tutar, a);
        t.yazOndalik(r, indirim, d);
    }
    return t;
}

// A server with two orders (newest first), three lines, a footer and ordering again.
void siparisSunucusu(HesapSunucusu& s)
{
    // The newest order comes first, so displayed row 0 is order 502 and row 1 is order 501. The
    // double-click and reorder tests rely on this.
    s.sonuc(QStringLiteral("OncekiSiparisler"),
            tabloJson(oncekiKolonlari(),
                      {oncekiSatiri(502, QStringLiteral("Alındı")), oncekiSatiri(501, QStringLiteral("Sevk Edildi"))}));
    // These three lines give 175,50 total, 25,50 discount, 150,00 net, 30,00 tax and 180,00 grand
    // total. The quantity sums to 6 over 3 lines, as the double-click test checks.
    s.sonuc(QStringLiteral("SiparisAyrintisi2"), satirlarJson({{120, 20}, {55.5, 5.5}, {0, 0}}));
    // The method name must match exactly as written. The cargo name carries an ampersand so the
    // test can check that the label shows it unchanged.
    s.sonuc(QStringLiteral("SiparisAytintisiDip"),
            dipJson({{QStringLiteral("Durumu"), QStringLiteral("Sevk Edildi")},
                     {QStringLiteral("TeslimCinsi"), QStringLiteral("Gel Al")},
                     {QStringLiteral("KargoCinsi"), QStringLiteral("Alıcı Ödemeli")},
                     {QStringLiteral("Kargo"), QStringLiteral("Kaya & Oğlu Nakliyat")},
                     {QStringLiteral("Veren"), QStringLiteral("USTA")},
                     {QStringLiteral("SizinMesaj"), QStringLiteral("Acil lütfen")},
                     {QStringLiteral("BizimMesaj"), QStringLiteral("Hazırlandı")}}));
    // The first line comes back with EKLENDI 1 and the second with 0. The 0 makes "ZV000012  BUJİ"
    // appear among the products that could not be added.
    s.sonuc(QStringLiteral("TekrarSiparisVer"),
            tabloJson({{"STOKNO", "integer"},
                       {"BARKOD", "string"},
                       {"STOKADI", "string"},
                       {"MIKTAR", "float"},
                       {"EKLENDI", "integer"},
                       {"SEPETSIRANO", "integer"}},
                      {QJsonArray{11, QStringLiteral("ZV000011"), QStringLiteral("YAĞ FİLTRESİ"), 2.0, 1, 901},
                       QJsonArray{12, QStringLiteral("ZV000012"), QStringLiteral("BUJİ"), 4.0, 0, 0}}));
}

// Focuses the displayed row and double-clicks it as the user does.
void ciftTikla(Izgara* g, int gorunenSatir)
{
    // Column 1 is used only to find a cell inside the wanted row.
    QTableView* v = g->gorunum();
    const QRect r = v->visualRect(v->model()->index(gorunenSatir, 1));
    // A single click first makes the row current, so the double-click opens the order under the
    // mouse.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
}

// Splits on '\n', so an empty memo gives a list with one empty string, not an empty list.
QStringList satirlari(const QPlainTextEdit* m)
{
    return m->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

// Each test builds its own scripted server and main window, so no state carries over between
// tests.
class TstOncekiSiparisler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The Turkish locale gives the comma decimals and dot thousand separators that the
        // expected texts use, such as "13.345,60".
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Replaces the connection wait with an empty callback for the whole run.
        setBaglantiBeklemesi([](int) {});
    }

    // --- The list

    void listeSekmeGosterilinceGelir()
    {
        HesapSunucusu s;
        siparisSunucusu(s);
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("sonceki")));
        Izgara* g = ana.onceki()->cxGrid3;
        QCOMPARE(g->tablo().satirSayisi(), 2);
        QVERIFY(g->isEnabled());
        // The list is asked for with the single parameter 7. The same 7 leads the detail request's
        // parameters.
        QCOMPARE(s.parametreler(QStringLiteral("OncekiSiparisler")), QList<QJsonArray>{QJsonArray{7}});
        QCOMPARE(g->sutunGenisligi(u"VERENINNOTU"), 200);
        QCOMPARE(g->sutunGenisligi(u"ALANNOTU"), 200);
        // CARIKOD is offered to the user but hidden, while KURTL is not offered at all.
        QVERIFY(!g->sutunGorunur(u"CARIKOD") && g->sutunSunulan(u"CARIKOD"));
        QVERIFY(!g->sutunSunulan(u"KURTL"));
        // The loading indicator is hidden once the load has finished.
        QVERIFY(!ana.pencere().gosterge(QStringLiteral("gifoncekiler"))->isVisible());

        // Shown again: fetched again.
        QVERIFY(ana.goster(QStringLiteral("sstoklistesi")));
        QVERIFY(ana.goster(QStringLiteral("sonceki")));
        // Every showing of the tab fetches again, so two showings make two requests.
        QCOMPARE(s.sayi(QStringLiteral("OncekiSiparisler")), 2);
    }

    // Shown again while its load is on its way, a list tab waits for that load and then loads
    // once more: its list is never written by two loads at once.
    void ikinciYuklemeBirincisiniBekler_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QString>("metot");
        QTest::newRow("önceki siparişler") << "sonceki"
                                           << "OncekiSiparisler";
        QTest::newRow("cari ekstre") << "sccariekstre"
                                     << "CariEkstreVer";
    }

    void ikinciYuklemeBirincisiniBekler()
    {
        QFETCH(QString, sayfa);
        QFETCH(QString, metot);
        HesapSunucusu s;
        siparisSunucusu(s);
        // Gives the statement tab a two-row reply, so both data rows expect the same row count at
        // the end.
        s.sonuc(QStringLiteral("CariEkstreVer"),
                tabloJson({{"BORC", "float"}, {"ALACAK", "float"}}, {QJsonArray{10.0, 0.0}, QJsonArray{0.0, 5.0}}));
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        // The page's own grid is found by type, which works for either tab.
        Izgara* g = ana.pencere().sayfa(sayfa)->findChild<Izgara*>();
        auto yukleniyor = [&] {
            return sayfa == QLatin1String("sonceki") ? ana.onceki()->yukleniyor() : ana.ekstre()->yukleniyor();
        };
        // Holds back the replies for this method until birak, so the first load stays in flight.
        s.tut(metot);
        ana.pencere().sekmeyiAc(sayfa);
        // Waits until the first request has actually reached the server before switching tabs.
        QTRY_COMPARE(s.sayi(metot), 1);
        ana.pencere().sekmeyiAc(QStringLiteral("sstoklistesi"));
        ana.pencere().sekmeyiAc(sayfa);
        // The second showing must not start a load of its own while the first is still running.
        QVERIFY(yukleniyor());
        // Gives a wrongly started second request time to arrive, so the unchanged count of 1 below
        // means something.
        QTest::qWait(200);
        QCOMPARE(s.sayi(metot), 1);
        s.birak();
        // Waits for the released reply and for the load that was waiting behind it.
        QVERIFY(islerBitsin());
        QCOMPARE(s.sayi(metot), 2);
        QVERIFY(!yukleniyor());
        // Two rows, not four: the second load replaced the list rather than adding to it.
        QCOMPARE(g->tablo().satirSayisi(), 2);
        QVERIFY(g->isEnabled());
    }

    // A failed load reports once, keeps what the list held and leaves it working; with no
    // order "Siparişi İncele" does nothing.
    void basarisizYuklemeListeyiKullanilirBirakir()
    {
        HesapSunucusu s;
        siparisSunucusu(s);
        HesapAna ana(s.port());
        {
            DiyalogSenaryosu pencereler;
            s.hata(QStringLiteral("OncekiSiparisler"), QStringLiteral("veritabanı kapalı"));
            // The list shows the connection message under the title "Hata", not the server's text.
            pencereler.mesaj(kBaglantiMesaji).baslik(QStringLiteral("Hata"));
            QVERIFY(ana.goster(QStringLiteral("sonceki")));
        }
        Izgara* g = ana.onceki()->cxGrid3;
        QCOMPARE(g->tablo().satirSayisi(), 0);
        QVERIFY(g->isEnabled());
        {
            // A script with no expected windows. Both menu actions must do nothing when the list
            // holds no order.
            DiyalogSenaryosu hicPencereYok;
            ana.onceki()->S1Click();
            ana.onceki()->TekrarSiparis1Click();
        }
        // Neither action reached the server.
        QCOMPARE(s.sayi(QStringLiteral("SiparisAyrintisi2")), 0);
        QCOMPARE(s.sayi(QStringLiteral("TekrarSiparisVer")), 0);

        // Setting up the server again turns the list reply back into a success.
        siparisSunucusu(s);
        QVERIFY(ana.goster(QStringLiteral("sstoklistesi")));
        {
            DiyalogSenaryosu hicPencereYok;
            // A successful reload shows no dialog.
            QVERIFY(ana.goster(QStringLiteral("sonceki")));
        }
        QCOMPARE(g->tablo().satirSayisi(), 2);
        // The failure comes after rows were loaded, to check that the failure keeps them.
        s.hata(QStringLiteral("OncekiSiparisler"), QStringLiteral("veritabanı kapalı"));
        QVERIFY(ana.goster(QStringLiteral("sstoklistesi")));
        {
            DiyalogSenaryosu pencereler;
            pencereler.mesaj(kBaglantiMesaji);
            QVERIFY(ana.goster(QStringLiteral("sonceki")));
        }
        QCOMPARE(g->tablo().satirSayisi(), 2);
        QVERIFY(g->isEnabled());
    }

    // --- The detail window

    // Each running sum is rounded after every line; the tax is 20 % of the net amount whatever
    // the lines say; the grand total keeps two integer digits.
    void toplamlar_data()
    {
        QTest::addColumn<Satirlar>("satirlar");
        QTest::addColumn<QStringList>("beklenen"); // Toplam, İndirim, Ara Toplam, Vergi, Genel Toplam
        using L = Satirlar;
        // 80+40 gives 120 and 10+10 gives 20, so the net is 100, the tax is 20 and the grand total
        // is 120.
        QTest::newRow("net 100") << L{{80, 10}, {40, 10}}
                                 << QStringList{"120,00", "20,00", "100,00", "20,00", "120,00"};
        // With nothing to sum, the grand total still shows two integer digits: "00,00".
        QTest::newRow("hepsi bedava") << L{{0, 0}, {0, 0}} << QStringList{"0,00", "0,00", "0,00", "0,00", "00,00"};
        QTest::newRow("satır yok") << L{} << QStringList{"0,00", "0,00", "0,00", "0,00", "00,00"};
        // 6,25 net gives 1,25 tax and a grand total of 7,50, padded to "07,50".
        QTest::newRow("yedi buçuk") << L{{6.25, 0}} << QStringList{"6,25", "0,00", "6,25", "1,25", "07,50"};
        // 0,005 three times: 0,01 then 0,02 then 0,03 (rounded once at the end it would be 0,02).
        QTest::newRow("her satırda yuvarlanır")
            << L{{0.005, 0}, {0.005, 0}, {0.005, 0}} << QStringList{"0,03", "0,00", "0,03", "0,01", "00,04"};
        // 12345,6 + 1000 gives 13345,60. Less 345,60 of discount, the net is 13000,00. Its 20 %
        // tax is 2600,00, so the grand total is 15600,00.
        QTest::newRow("binlik ayırıcı") << L{{12345.6, 345.6}, {1000, 0}}
                                        << QStringList{"13.345,60", "345,60", "13.000,00", "2.600,00", "15.600,00"};
    }

    void toplamlar()
    {
        QFETCH(Satirlar, satirlar);
        QFETCH(QStringList, beklenen);
        // Built with no parent and no server. Only the in-memory lines feed the totals.
        Tayrinti_siparis p(nullptr);
        // The lines must be loaded before SepetHesapla, which writes the labels from them.
        p.sepetYukle(satirTablosu(satirlar));
        p.SepetHesapla();
        QCOMPARE((QStringList{p.aratoplaml->text(), p.indiriml->text(), p.nettutarl->text(), p.vergil->text(),
                              p.geneltoplaml->text()}),
                 beklenen);
    }

    // The lines share the window's width by their weights, but no figure, date or code is ever
    // narrower than it reads: on a small screen the grid scrolls, on a large one it is filled.
    void sutunGenislikleri_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("doldurur");
        // At 1250 wide, the columns' minimum widths add up to more than the view, so the grid must
        // scroll.
        QTest::newRow("1350 ekran") << 1250 << false;
        QTest::newRow("geniş ekran") << 1900 << true;
    }

    void sutunGenislikleri()
    {
        QFETCH(int, genislik);
        QFETCH(bool, doldurur);
        HesapSunucusu s;
        siparisSunucusu(s);
        // A seven-digit amount makes the widest figure the columns must fit.
        s.sonuc(QStringLiteral("SiparisAyrintisi2"), satirlarJson({{1234567.89, 234567.8}, {55.5, 5.5}}));
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("sonceki")));
        pencereler
            .pencere<Tayrinti_siparis>([&](Tayrinti_siparis& p) {
                // Short wait after the resize so the column widths are recomputed before they are
                // measured.
                p.resize(genislik, 600);
                QTest::qWait(50);
                Izgara* g = p.cxGrid2;
                const QFontMetrics yazi(g->gorunum()->font());
                int toplam = 0;
                // Sums the widths of the visible columns only, since hidden ones take no room.
                for (const SutunTanimi& t : g->sutunlar()) {
                    if (!t.gorunur)
                        continue;
                    toplam += g->sutunGenisligi(t.alan);
                    // The name columns are left out of the must-fit check. Their widths still
                    // count toward the total.
                    if (t.alan == QLatin1String("STOKADI") || t.alan == QLatin1String("VEREN"))
                        continue;
                    const int sutun = g->tablo().sutunBul(t.alan);
                    // sutun is -1 for a grid column with no column in the table. The loop then
                    // does not run.
                    for (int r = 0; sutun >= 0 && r < g->tablo().satirSayisi(); ++r) {
                        const QString metin = g->model()->metin(r, sutun);
                        QVERIFY2(yazi.horizontalAdvance(metin) < g->sutunGenisligi(t.alan),
                                 qPrintable(t.alan + QStringLiteral(": ") + metin));
                    }
                }
                // The 30 pixels and the 22 pixel tolerance are the margins this test allows when
                // the grid fills the view.
                const int alan = g->gorunum()->viewport()->width() - 30;
                if (doldurur)
                    QVERIFY2(qAbs(toplam - alan) <= 22, qPrintable(QStringLiteral("%1/%2").arg(toplam).arg(alan)));
                else
                    QVERIFY(toplam > alan);
            })
            .gosterilerek()
            .sonuc(QDialog::Rejected);
        // Opens order 502 through "Siparişi İncele". The window script must be set before this
        // call, because the window opens inside it.
        ana.onceki()->cxGrid3->odakla(0);
        ana.onceki()->S1Click();
    }

    void saticiNotu_data()
    {
        QTest::addColumn<QString>("bizim");
        QTest::addColumn<QString>("satici");
        QTest::addColumn<QStringList>("beklenen");
        // An empty seller note adds nothing to our message.
        QTest::newRow("not yok") << "Hazırlandı"
                                 << "" << QStringList{"Hazırlandı"};
        // A note of only spaces counts as no note.
        QTest::newRow("boşluklar") << "Hazırlandı"
                                   << "   " << QStringList{"Hazırlandı"};
        // The note keeps its leading spaces and follows a separator line and a heading.
        QTest::newRow("not var") << "Hazırlandı"
                                 << "  Vade yaklaşıyor"
                                 << QStringList{"Hazırlandı", "----------------------",
                                                "Satıcı Notu:", "  Vade yaklaşıyor"};
        // With no message of ours, the memo starts right at the separator, with no blank line
        // before it.
        QTest::newRow("yalnız satıcı notu")
            << ""
            << "Ödeme bekleniyor" << QStringList{"----------------------", "Satıcı Notu:", "Ödeme bekleniyor"};
    }

    void saticiNotu()
    {
        QFETCH(QString, bizim);
        QFETCH(QString, satici);
        QFETCH(QStringList, beklenen);
        Tayrinti_siparis p(nullptr);
        // Both texts are only written to the memo by SepetHesapla.
        p.asagi().setBizimMesaj(bizim);
        p.asagi().setSaticiNotu(satici);
        p.SepetHesapla();
        QCOMPARE(satirlari(p._bizim), beklenen);
    }

    // A double-click opens the order under the mouse: its lines for the account, the footer
    // asked for with account 0, totals, labels that show an ampersand as it is.
    void ciftTiklamaSiparisiAcar()
    {
        HesapSunucusu s;
        siparisSunucusu(s);
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("sonceki")));
        bool goruldu = false;
        pencereler.pencere<Tayrinti_siparis>([&](Tayrinti_siparis& p) {
            goruldu = true;
            // Displayed row 1 is order 501.
            QCOMPARE(p.siparis(), 501);
            QCOMPARE(p.sepet().satirSayisi(), 3);
            QCOMPARE(p.aratoplaml->text(), QStringLiteral("175,50"));
            QCOMPARE(p.indiriml->text(), QStringLiteral("25,50"));
            QCOMPARE(p.nettutarl->text(), QStringLiteral("150,00"));
            QCOMPARE(p.vergil->text(), QStringLiteral("30,00"));
            QCOMPARE(p.geneltoplaml->text(), QStringLiteral("180,00"));
            QCOMPARE(p._sipdurun->text(), QStringLiteral("Sevk Edildi"));
            QCOMPARE(p._kargo->text(), QStringLiteral("Kaya & Oğlu Nakliyat"));
            // Plain text format makes the label show the ampersand instead of treating it as
            // markup.
            QCOMPARE(p._kargo->textFormat(), Qt::PlainText);
            QCOMPARE(p._sizin->toPlainText(), QStringLiteral("Acil lütfen"));
            // Button3 is the button the refusal test clicks to order again from this window.
            QVERIFY(p.Button3->isVisibleTo(&p));
            // Footer: the count under the order date, the sums of quantity and open balance.
            QCOMPARE(p.cxGrid2->altBilgiMetni(u"VERILISTARIHI"), QStringLiteral("3"));
            // Each of the three lines has quantity 2.
            QCOMPARE(p.cxGrid2->toplam(u"MIKTAR"), 6.0);
        });
        ciftTikla(ana.onceki()->cxGrid3, 1);
        QVERIFY(goruldu);
        // The lines are asked for with 7 and the order number.
        QCOMPARE(s.parametreler(QStringLiteral("SiparisAyrintisi2")), (QList<QJsonArray>{QJsonArray{7, 501}}));
        // The footer is asked for with 0 in place of 7.
        QCOMPARE(s.parametreler(QStringLiteral("SiparisAytintisiDip")), (QList<QJsonArray>{QJsonArray{0, 501}}));
    }

    // Lines that cannot be read: the error's own text, then the window opens with an empty
    // list, zero totals and the footer, and works.
    void satirlarGelmezsePencereBosAcilir()
    {
        HesapSunucusu s;
        siparisSunucusu(s);
        // Only the lines fail. The footer still loads, so the order status below is filled.
        s.hata(QStringLiteral("SiparisAyrintisi2"), QStringLiteral("Satırlar okunamadı"));
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("sonceki")));
        QTemporaryDir klasor;
        const QString dosya = klasor.filePath(QStringLiteral("bos.xlsx"));
        // Unlike the list tab, the window shows the server's own error text under "Hata".
        pencereler.mesaj(QStringLiteral("Satırlar okunamadı")).baslik(QStringLiteral("Hata"));
        pencereler.pencere<Tayrinti_siparis>([&](Tayrinti_siparis& p) {
            QCOMPARE(p.sepet().satirSayisi(), 0);
            QCOMPARE(p.aratoplaml->text(), QStringLiteral("0,00"));
            // The empty grand total keeps two integer digits, as in the totals test.
            QCOMPARE(p.geneltoplaml->text(), QStringLiteral("00,00"));
            QCOMPARE(p._sipdurun->text(), QStringLiteral("Sevk Edildi"));
            // The button asks for a file name, which the script answers with dosya. A file is then
            // written even though there are no lines.
            p.Button2->click();
        });
        pencereler.dosya(dosya);
        ana.onceki()->cxGrid3->odakla(0);
        ana.onceki()->S1Click();
        // Every scripted dialog was used up.
        QVERIFY(pencereler.bitti());
        QVERIFY(QFile::exists(dosya));
    }

    // With no connection for the lines, one message, and the window opens empty.
    void baglantiYoksaTekMesaj()
    {
        HesapSunucusu s;
        siparisSunucusu(s);
        HesapAna ana(s.port());
        QVERIFY(ana.goster(QStringLiteral("sonceki")));
        // Points the connection at port 1 after the list has loaded, so only the detail requests
        // fail.
        ana.pencere().sunucu(1); // nothing listens there
        DiyalogSenaryosu pencereler;
        // The lines and the footer both fail, but only one message is expected.
        pencereler.mesaj(kBaglantiMesaji);
        pencereler.pencere<Tayrinti_siparis>([](Tayrinti_siparis& p) {
            QCOMPARE(p.sepet().satirSayisi(), 0);
            QCOMPARE(p.vergil->text(), QStringLiteral("0,00"));
            // The footer failed as well, so the status stays empty.
            QCOMPARE(p._sipdurun->text(), QString());
        });
        ana.onceki()->cxGrid3->odakla(0);
        ana.onceki()->S1Click();
    }

    // --- Ordering again

    // Asked first; "Hayır" sends nothing. "Evet" sends the order with the session record,
    // reloads the basket and says what came in and what is no longer sold.
    void tekrarSiparis_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("evet") << true;
        QTest::newRow("hayır") << false;
    }

    void tekrarSiparis()
    {
        QFETCH(bool, evet);
        HesapSunucusu s;
        siparisSunucusu(s);
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("sonceki")));
        // Row 1 makes order 501 the one to order again.
        ana.onceki()->cxGrid3->odakla(1);
        // The question names the order and is answered according to the data row.
        pencereler.mesaj(QStringLiteral("501 numaralı siparişin satırları bugünkü fiyatlarla sepetinize eklensin mi ?"))
            .baslik(QStringLiteral("Soru"))
            .dugme(evet ? QMessageBox::Yes : QMessageBox::No);
        if (evet)
            pencereler
                .mesaj(QStringLiteral("1 satır bugünkü fiyatlarıyla sepetinize eklendi.\n\n"
                                      "Satıştan kalktığı için eklenemeyen ürünler:\nZV000012  BUJİ"))
                .baslik(QStringLiteral("Bilgi"));
        // The action is triggered directly, without opening the menu.
        ana.onceki()->TekrarSiparis1->trigger();
        QVERIFY(pencereler.bitti());
        const QList<QJsonArray> p = s.parametreler(QStringLiteral("TekrarSiparisVer"));
        // Answering "Hayır" sends no request at all.
        QCOMPARE(p.size(), evet ? 1 : 0);
        // The basket is reloaded once, and only after a successful reply.
        QCOMPARE(ana.sepet.yenileme, evet ? 1 : 0);
        if (evet) {
            // The first parameter is a typed object carrying the session record, followed by 7 and
            // the order number.
            QCOMPARE(p[0].at(0).toObject().value(QStringLiteral("type")).toString(),
                     QStringLiteral("baglantiu.TSonucBilgisi"));
            QCOMPARE(p[0].at(1).toInt(), 7);
            QCOMPARE(p[0].at(2).toInt(), 501);
        }
    }

    // The server refuses: its text is shown and the basket is not reloaded.
    void tekrarSiparisReddedilirse()
    {
        HesapSunucusu s;
        siparisSunucusu(s);
        s.hata(QStringLiteral("TekrarSiparisVer"), QStringLiteral("Sipariş bulunamadı: 502"));
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("sonceki")));
        // Row 0 is order 502, matching the number in the server's refusal.
        ana.onceki()->cxGrid3->odakla(0);
        // Here the reorder starts from the detail window's button instead of the list's menu.
        pencereler.pencere<Tayrinti_siparis>([](Tayrinti_siparis& p) { p.Button3->click(); });
        // Only the start of the question is matched and answered "Evet".
        pencereler.mesaj(QRegularExpression(QStringLiteral("^502 numaralı"))).dugme(QMessageBox::Yes);
        pencereler.mesaj(QStringLiteral("Sipariş bulunamadı: 502")).baslik(QStringLiteral("Hata"));
        ana.onceki()->S1Click();
        QVERIFY(pencereler.bitti());
        // A refused reorder leaves the basket as it was.
        QCOMPARE(ana.sepet.yenileme, 0);
    }

    void tekrarSiparisSonucu_data()
    {
        QTest::addColumn<QList<int>>("eklendi"); // per line
        QTest::addColumn<QString>("beklenen");
        // When every line was added, the message gives only the count.
        QTest::newRow("hepsi") << QList<int>{1, 1} << "2 satır bugünkü fiyatlarıyla sepetinize eklendi.";
        // Each product that was not added is listed as its barcode, two spaces and its name, with
        // \r\n between lines.
        QTest::newRow("biri kalkmış") << QList<int>{0, 1}
                                      << "1 satır bugünkü fiyatlarıyla sepetinize eklendi.\r\n\r\n"
                                         "Satıştan kalktığı için eklenemeyen ürünler:\r\nZV000001  PARÇA 1";
        // When nothing was added, a different first sentence is used, followed by the full list.
        QTest::newRow("hiçbiri") << QList<int>{0, 0}
                                 << "Sepetinize satır eklenmedi.\r\n\r\nSatıştan kalktığı için eklenemeyen ürünler:\r\n"
                                    "ZV000001  PARÇA 1\r\nZV000002  PARÇA 2";
        // An order with no lines gets its own message.
        QTest::newRow("satırsız sipariş") << QList<int>{} << "Bu siparişte sepete eklenecek satır yok.";
    }

    void tekrarSiparisSonucu()
    {
        QFETCH(QList<int>, eklendi);
        QFETCH(QString, beklenen);
        SonucTablosu t;
        const int barkod = t.sutunEkle({QStringLiteral("BARKOD"), AlanTuru::String});
        const int adi = t.sutunEkle({QStringLiteral("STOKADI"), AlanTuru::String});
        const int e = t.sutunEkle({QStringLiteral("EKLENDI"), AlanTuru::Integer});
        // Barcodes and names are numbered from 1, as in satirlarJson, so the expected texts can
        // name ZV000001 and PARÇA 1.
        for (int i = 0; i < eklendi.size(); ++i) {
            const int r = t.satirEkle();
            t.yazMetin(r, barkod, QStringLiteral("ZV%1").arg(i + 1, 6, 10, QLatin1Char('0')));
            t.yazMetin(r, adi, QStringLiteral("PARÇA %1").arg(i + 1));
            t.yazTamsayi(r, e, eklendi[i]);
        }
        // The result text comes only from the BARKOD, STOKADI and EKLENDI columns.
        QCOMPARE(TekrarSiparisSonucu(t), beklenen);
    }

    // --- The other entries of the context menu

    void baglamMenusu()
    {
        HesapSunucusu s;
        siparisSunucusu(s);
        HesapAna ana(s.port());
        DiyalogSenaryosu pencereler;
        QVERIFY(ana.goster(QStringLiteral("sonceki")));
        OncekiSiparisler* o = ana.onceki();
        QStringList adlar;
        // Separators are recorded as "-" so the order of the menu, including its dividers, is
        // checked.
        for (QAction* a : o->poponceki->actions())
            adlar << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(adlar, (QStringList{"Siparişi İncele", "Tekrar Sipariş Ver", "-", "Sipariş Bakiyeleriniz", "-",
                                     "Tüm Siparişler"}));
        o->SipariBakiyeleriniz1->trigger();
        o->T1->trigger();
        // The balance entry records one call, and the other entry opens the movements with 0.
        QCOMPARE(ana.hesap.bakiyeler, 1);
        QCOMPARE(ana.hesap.hareketler, QList<int>{0});
    }
};

// Supplies main for this test class. The .moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TstOncekiSiparisler)
#include "tst_oncekisiparisler.moc"
