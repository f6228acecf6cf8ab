// "Bakiye Siparişler" against a scripted server: the totals and their formats, what each change
// sends (and that a refusal sends nothing), the change dialogs' defaults, the user-kind rules,
// the footer of the focused line's order, and the "Bakiyeler" tab built anew on every show.

#include "account/bakiyedegistir.h"
#include "account/bakiyelersayfasi.h"
#include "account/bakiyesiparisler.h"
#include "account/fiyatdegistir.h"
#include "account/kayit.h"
#include "anataklidi.h"
#include "diyalogsenaryosu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "yardim_bakiye.h"
#include "yardim_hesap.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace zelvar;

namespace
{

// Which toolbar action degisiklikler fires: B1 for Sil, B2 for Degistir and F1 for Fiyat.
enum class Islem { Sil, Degistir, Fiyat };

struct Pencere {
    TSonucBilgisi bilgi;
    Baglanti bagc;
    Tbakiyesiparisler w;

    Pencere(quint16 port, int tip, BakiyeAcan acan = BakiyeAcan::Menu)
    {
        bilgi.setCARINO(7);
        bilgi.setSirano(3);
        bilgi.setMusteriTipi(tip);
        // The connection goes to the HesapSunucusu listening on the loopback port passed in.
        bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        bagc.Params()[QStringLiteral("Port")] = QString::number(port);
        w.bagim = &bagc;
        w.bilgi = &bilgi;
        // uyarla settles the columns and actions for how the window was opened and for the user
        // kind before any load runs.
        w.uyarla(acan, tip);
    }

    // Starts one load and waits up to ten seconds for yuklendi. Returns true only when the signal
    // arrived and its first argument, the failure flag, is false.
    bool yukle()
    {
        QSignalSpy bitti(&w, &Tbakiyesiparisler::yuklendi);
        w.BakiyeAlalim();
        return bitti.wait(10000) && !bitti.at(0).at(0).toBool();
    }
};

// The five total labels in the same order as the expected lists in toplamlar_data.
QStringList toplamYazilari(const Tbakiyesiparisler& w)
{
    return {w.aratoplaml->text(), w.indiriml->text(), w.nettutarl->text(), w.vergil->text(), w.geneltoplaml->text()};
}

} // namespace

class TstBakiyeSiparisler : public QObject
{
    Q_OBJECT

    // Any window no test expects fails the test instead of waiting for a click.
    std::unique_ptr<DiyalogSenaryosu> m_beklenmeyen;

private slots:
    // The connection guard's wait gets a function that ignores its argument, so no test sleeps
    // between attempts.
    void initTestCase()
    {
        setBaglantiBeklemesi([](int) {});
    }

    void init()
    {
        // Every test runs with a Turkish default locale, so amounts read with a comma decimal and
        // dot grouping, as the expected strings assume.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // A fresh scenario for each test catches any dialog that no test registered.
        m_beklenmeyen = std::make_unique<DiyalogSenaryosu>();
    }
    void cleanup()
    {
        // Background work must end while the scenario still exists and before the locale returns
        // to C, so a late result cannot meet the next test's state.
        QVERIFY(butunIslerBitsin(10000));
        m_beklenmeyen.reset();
        QLocale::setDefault(QLocale::c());
    }

    void toplamlar_data()
    {
        // Each QPointF carries one row: x becomes TUTAR and y becomes INDIRIMTUTAR.
        QTest::addColumn<QList<QPointF>>("satirlar"); // (TUTAR, INDIRIMTUTAR)
        QTest::addColumn<QStringList>("beklenen");
        // An empty list totals zero everywhere; the grand total still shows two integer digits,
        // 00,00.
        QTest::newRow("boş liste") << QList<QPointF>{} << QStringList{"0,00", "0,00", "0,00", "0,00", "00,00"};
        // 100 less 10 gives a net of 90, the tax of 18 is a fifth of it, and the grand total is
        // 108. The thousands row follows the same path: 12.000 less 300 plus 345,50 less 45,50
        // gives 12.345,50 and 345,50, then a net of 12.000,00, tax of 2.400,00 and 14.400,00.
        QTest::newRow("A 100 D 10") << QList<QPointF>{{100, 10}}
                                    << QStringList{"100,00", "10,00", "90,00", "18,00", "108,00"};
        // V = Yuvarla(0,06) - 0,05.
        QTest::newRow("net 0,05") << QList<QPointF>{{0.05, 0}} << QStringList{"0,05", "0,00", "0,05", "0,01", "00,06"};
        // Rounded after every row: 0,13 then 0,26, not 0,25 once at the end.
        QTest::newRow("her satırda yuvarlanır")
            << QList<QPointF>{{0.125, 0}, {0.125, 0}} << QStringList{"0,26", "0,00", "0,26", "0,05", "00,31"};
        // Every line counts, whatever its remaining balance.
        QTest::newRow("binlikler") << QList<QPointF>{{12000, 300}, {345.5, 45.5}}
                                   << QStringList{"12.345,50", "345,50", "12.000,00", "2.400,00", "14.400,00"};
    }

    void toplamlar()
    {
        QFETCH(QList<QPointF>, satirlar);
        QFETCH(QStringList, beklenen);
        HesapSunucusu sunucu;
        // bakiyeCevaplari registers the standard answers; BakiyelerVer2 is then replaced by the
        // rows built here.
        bakiyeCevaplari(sunucu);
        QList<BakiyeSatiri> l;
        for (int i = 0; i < satirlar.size(); ++i) {
            BakiyeSatiri b;
            // sirano runs 1, 2, … so every row is a separate line.
            b.sirano = i + 1;
            b.tutar = satirlar[i].x();
            b.indirimtutar = satirlar[i].y();
            b.kalan = i; // not summed
            l << b;
        }
        sunucu.sonuc(QStringLiteral("BakiyelerVer2"), bakiyeTablosu(l));
        // Kind 0, opened from the menu by Pencere's default.
        Pencere p(sunucu.port(), 0);
        QVERIFY(p.yukle());
        QCOMPARE(toplamYazilari(p.w), beklenen);
        // Exactly one list call is made, and its only argument is the account number 7 that
        // Pencere set.
        QCOMPARE(sunucu.parametreler(QStringLiteral("BakiyelerVer2")), (QList<QJsonArray>{QJsonArray{7}}));
        // The grid footer: lines under the date, sums of the ordered and remaining quantities.
        QCOMPARE(p.w.izgara()->altBilgiMetni(u"VERILISTARIHI"), QString::number(satirlar.size()));
    }

    void degisiklikler_data()
    {
        QTest::addColumn<int>("islem");
        QTest::addColumn<bool>("evet");           // the answer to the question before
        QTest::addColumn<QString>("yeniBakiye");  // typed in the change dialog; empty: untouched
        QTest::addColumn<bool>("enterIle");       // confirmed with Enter in the box
        QTest::addColumn<QString>("metot");       // what is sent; empty: nothing
        QTest::addColumn<QJsonArray>("arguman");  // after the session record
        QTest::addColumn<QString>("bilgiMesaji"); // shown after the change

        // A No to the question must send nothing at all.
        QTest::newRow("silme: Hayır") << int(Islem::Sil) << false << QString() << false << QString() << QJsonArray()
                                      << QString();
        // Row 0 is a default BakiyeSatiri, so these arguments are that line's field values.
        QTest::newRow("silme: Evet") << int(Islem::Sil) << true << QString() << false << QStringLiteral("BakiyeDuzenle")
                                     << QJsonArray{1042, 1, 11, 12, 9.5, QStringLiteral("ZV001042")} << QString();
        QTest::newRow("değiştirme: Hayır, pencere açılmaz")
            << int(Islem::Degistir) << false << QString() << false << QString() << QJsonArray() << QString();
        // Confirming without typing sends the dialog's starting value 1 twice.
        QTest::newRow("değiştirme: dokunmadan")
            << int(Islem::Degistir) << true << QString() << false << QStringLiteral("BakiyeDegistir")
            << QJsonArray{1042, 1, 11, 1, 1, QStringLiteral("ZV001042")} << QStringLiteral("Bakiye Değiştirildi !");
        // Typing 5 and pressing Enter in the box confirms the dialog alone and sends 5 twice.
        QTest::newRow("değiştirme: Enter ile 5")
            << int(Islem::Degistir) << true << QStringLiteral("5") << true << QStringLiteral("BakiyeDegistir")
            << QJsonArray{1042, 1, 11, 5, 5, QStringLiteral("ZV001042")} << QStringLiteral("Bakiye Değiştirildi !");
        // Item number 0, the ordered quantity twice, the boxes' values.
        QTest::newRow("fiyat") << int(Islem::Fiyat) << true << QString() << false
                               << QStringLiteral("BakiyeFiyatDegistir")
                               << QJsonArray{0, 1, 11, 12, 12, QStringLiteral("ZV001042"), 87.5, 12.5}
                               << QStringLiteral("Fiyat Değiştirildi !");
    }

    void degisiklikler()
    {
        QFETCH(int, islem);
        QFETCH(bool, evet);
        QFETCH(QString, yeniBakiye);
        QFETCH(bool, enterIle);
        QFETCH(QString, metot);
        QFETCH(QJsonArray, arguman);
        QFETCH(QString, bilgiMesaji);

        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        BakiyeSatiri ikinci;
        ikinci.idno = 502;
        ikinci.sirano = 2;
        // Two lines, the second with its own idno and sirano, so the focused row 0 is the one
        // whose fields must be sent.
        sunucu.sonuc(QStringLiteral("BakiyelerVer2"), bakiyeTablosu({BakiyeSatiri(), ikinci}));
        // Kind 2 from the menu shows the price action as well (see kullaniciTipleri), so all three
        // actions can fire.
        Pencere p(sunucu.port(), 2);
        QVERIFY(p.yukle());
        // The footer fetch started by the load must finish first, or its call would land among the
        // ones compared below.
        QVERIFY(butunIslerBitsin(10000));
        // A snapshot of the calls so far; only the calls after it belong to the action under test.
        const QStringList once = sunucu.cagrilar();

        {
            // Scoped so that the scenario's expectations end before the server calls are checked.
            DiyalogSenaryosu pencereler;
            const auto soru = static_cast<Islem>(islem) == Islem::Sil
                                  ? QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?")
                                  : QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?");
            // The price action asks no question and opens its dialog directly.
            if (static_cast<Islem>(islem) != Islem::Fiyat) {
                // Deleting preselects "Hayır", changing "Evet".
                const auto varsayilan = static_cast<Islem>(islem) == Islem::Sil ? QMessageBox::No : QMessageBox::Yes;
                pencereler.mesaj(soru)
                    .baslik(QStringLiteral("Soru"))
                    .yap([varsayilan](QMessageBox& k) { QCOMPARE(k.defaultButton(), k.button(varsayilan)); })
                    .dugme(evet ? QMessageBox::Yes : QMessageBox::No);
            }
            // The change dialog opens only after a Yes.
            if (static_cast<Islem>(islem) == Islem::Degistir && evet)
                pencereler.pencere<Tbakiyedegistir>([&](Tbakiyedegistir& d) {
                    QCOMPARE(d.adet->value(), 1);
                    if (yeniBakiye.isEmpty()) {
                        d.Button1->click();
                        return;
                    }
                    // The box is selected first so the typed digits replace the 1 instead of being
                    // added to it.
                    d.adet->selectAll();
                    QTest::keyClicks(d.adet, yeniBakiye);
                    if (enterIle)
                        QTest::keyClick(d.adet, Qt::Key_Return);
                });
            if (static_cast<Islem>(islem) == Islem::Fiyat)
                pencereler.pencere<Tfiyatdegistir>([](Tfiyatdegistir& d) {
                    // The dialog starts from the focused line's price of 100 and discount of 10.
                    QCOMPARE(d._fiyat->value(), 100.0);
                    QCOMPARE(d._iskonto->value(), 10.0);
                    d._fiyat->setValue(87.5);
                    d._iskonto->setValue(12.5);
                    d.Button1->click();
                });
            // The information box appears only when the row expects a change to go through.
            if (!bilgiMesaji.isEmpty())
                pencereler.mesaj(bilgiMesaji).baslik(QStringLiteral("Bilgi")).dugme(QMessageBox::Ok);

            // Row 0 is focused and any work this starts is drained before the action fires.
            p.w.izgara()->odakla(0);
            QVERIFY(butunIslerBitsin(10000));
            switch (static_cast<Islem>(islem)) {
            case Islem::Sil:
                p.w.B1->trigger();
                break;
            case Islem::Degistir:
                p.w.B2->trigger();
                break;
            case Islem::Fiyat:
                p.w.F1->trigger();
                break;
            }
            // Every registered window must have appeared and been handled.
            QVERIFY(pencereler.bitti());
        }
        QVERIFY(butunIslerBitsin(10000));

        // Only the calls made after the snapshot.
        const QStringList sonra = sunucu.cagrilar().mid(once.size());
        if (metot.isEmpty()) {
            QCOMPARE(sonra, QStringList());
            return;
        }
        // One change, then the list again.
        QCOMPARE(sonra.value(0), metot);
        QCOMPARE(sonra.value(1), QStringLiteral("BakiyelerVer2"));
        const QJsonArray gonderilen = sunucu.parametreler(metot).constFirst();
        // A copy of the session record goes first.
        QCOMPARE(gonderilen.at(0).toObject().value(QStringLiteral("fields")).toObject().value(u"FCARINO").toInt(), 7);
        // The session record plus exactly the expected arguments, with nothing after them.
        QCOMPARE(gonderilen.size(), arguman.size() + 1);
        // Each argument after the session record is compared one by one as a QVariant.
        for (int i = 0; i < arguman.size(); ++i)
            QCOMPARE(gonderilen.at(i + 1).toVariant(), arguman.at(i).toVariant());
    }

    void reddedilenDegisiklikBildirilir()
    {
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        sunucu.sonuc(QStringLiteral("BakiyelerVer2"), bakiyeTablosu({BakiyeSatiri()}));
        // The server refuses the deletion with a message of its own.
        sunucu.hata(QStringLiteral("BakiyeDuzenle"), QStringLiteral("Bu işlem yalnız satış personeli içindir"));
        Pencere p(sunucu.port(), 0);
        QVERIFY(p.yukle());
        DiyalogSenaryosu pencereler;
        pencereler.mesaj(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?")).dugme(QMessageBox::Yes);
        // The server's own words; the list is not reloaded.
        pencereler.mesaj(QStringLiteral("Bu işlem yalnız satış personeli içindir")).baslik(QStringLiteral("Hata"));
        p.w.B1Click();
        QVERIFY(pencereler.bitti());
        // Still a single list load: the refusal triggered no reload.
        QCOMPARE(sunucu.sayi(QStringLiteral("BakiyelerVer2")), 1);
    }

    void degistirmePenceresi_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("elimizdeGorunur");
        // Kind 0 hides the on-hand figure in the change dialog; kinds 1, 2 and 3 show it.
        QTest::newRow("bayi tip 0") << 0 << false;
        QTest::newRow("satıcı tip 1") << 1 << true;
        QTest::newRow("yönetici tip 2") << 2 << true;
        QTest::newRow("bayi tip 3") << 3 << true;
    }

    void degistirmePenceresi()
    {
        QFETCH(int, tip);
        QFETCH(bool, elimizdeGorunur);
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        // One default line, whose fields the dialog is expected to show.
        sunucu.sonuc(QStringLiteral("BakiyelerVer2"), bakiyeTablosu({BakiyeSatiri()}));
        Pencere p(sunucu.port(), tip);
        QVERIFY(p.yukle());
        DiyalogSenaryosu pencereler;
        pencereler.mesaj(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?")).dugme(QMessageBox::Yes);
        pencereler
            .pencere<Tbakiyedegistir>([&](Tbakiyedegistir& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Bakiye Değiştir"));
                QCOMPARE(d.barkod->text(), QStringLiteral("ZV001042"));
                QCOMPARE(d.adi->text(), QStringLiteral("FREN BALATASI ÖN"));
                QCOMPARE(d.finishkod->text(), QStringLiteral("FK-7"));
                QCOMPARE(d.marka->text(), QStringLiteral("RENAULT"));
                QCOMPARE(d.model->text(), QStringLiteral("CLIO"));
                // General number form, the user's decimal separator, no grouping.
                QCOMPARE(d.alinansiparis->text(), QStringLiteral("12"));
                QCOMPARE(d.teslimedilen->text(), QStringLiteral("2,5"));
                QCOMPARE(d.eskibakiye->text(), QStringLiteral("9,5"));
                QCOMPARE(d.elimizde->text(), QStringLiteral("17"));
                // The on-hand value follows the user kind, while its caption is shown for every
                // kind.
                QCOMPARE(d.elimizde->isVisibleTo(&d), elimizdeGorunur);
                QVERIFY(d.elimizdeBaslik->isVisibleTo(&d));
                // The quantity box accepts 1 to 1000.
                QCOMPARE(d.adet->minimum(), 1);
                QCOMPARE(d.adet->maximum(), 1000);
                // Enter with nothing in the box does not confirm.
                d.adet->selectAll();
                QTest::keyClick(d.adet, Qt::Key_Delete);
                QTest::keyClick(d.adet, Qt::Key_Return);
                QVERIFY(d.result() != QDialog::Accepted);
            })
            .dugme(QStringLiteral("Vazgeç"));
        p.w.B2Click();
        QVERIFY(pencereler.bitti());
        QCOMPARE(sunucu.sayi(QStringLiteral("BakiyeDegistir")), 0);
    }

    void fiyatPenceresi_data()
    {
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<QString>("oran");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("kdvDahil");
        // Discount 0: the net price is the price, with tax 1.2 times it.
        QTest::newRow("indirim 0") << QStringLiteral("123,45") << QStringLiteral("0") << QStringLiteral("123,45")
                                   << QStringLiteral("148,14");
        // 100 less 10% gives 90,00, and 1,2 times that gives 108,00.
        QTest::newRow("indirim 10") << QStringLiteral("100") << QStringLiteral("10") << QStringLiteral("90,00")
                                    << QStringLiteral("108,00");
        // At least two integer digits.
        QTest::newRow("küçük fiyat") << QStringLiteral("7,5") << QStringLiteral("0") << QStringLiteral("07,50")
                                     << QStringLiteral("09,00");
        // 1.234,56 less 12,5% gives 1.080,24, and 1,2 times that is 1.296,288, shown as 1.296,29.
        QTest::newRow("binlik") << QStringLiteral("1.234,56") << QStringLiteral("12,5") << QStringLiteral("1.080,24")
                                << QStringLiteral("1.296,29");
        // The tax-inclusive price from the unrounded net 0,875: 1,05, not 1,2 x 0,88 = 1,06.
        QTest::newRow("yuvarlanmamış net")
            << QStringLiteral("1") << QStringLiteral("12,5") << QStringLiteral("00,88") << QStringLiteral("01,05");
        // A box that cannot be read counts as 0.
        QTest::newRow("boş fiyat") << QString() << QStringLiteral("10") << QStringLiteral("00,00")
                                   << QStringLiteral("00,00");
    }

    void fiyatPenceresi()
    {
        QFETCH(QString, fiyat);
        QFETCH(QString, oran);
        QFETCH(QString, net);
        QFETCH(QString, kdvDahil);
        // The price dialog is tested on its own, with no list window and no server.
        Tfiyatdegistir d;
        // The first argument appears in the price box as 55,00 TL.
        d.doldur(55, 5);
        QCOMPARE(d.windowTitle(), QStringLiteral("Fiyat Değiştir"));
        // Both boxes show the amount format while they are edited.
        QCOMPARE(d._fiyat->text(), QStringLiteral("55,00 TL"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The discount is typed before the price, and each box is cleared first, so the labels are
        // recomputed from both edits.
        for (auto [kutu, metin] : {std::pair{d._iskonto, oran}, std::pair{d._fiyat, fiyat}}) {
            kutu->setFocus();
            kutu->selectAll();
            QTest::keyClick(kutu, Qt::Key_Delete);
            QTest::keyClicks(kutu, metin);
        }
        QCOMPARE(d.LBLNET->text(), net);
        QCOMPARE(d.LABELKDV->text(), kdvDahil);
        // An empty box sends nothing, not its last value.
        QCOMPARE(d.Button1->isEnabled(), !fiyat.isEmpty());
        if (!fiyat.isEmpty())
            QVERIFY(d._fiyat->text().endsWith(QLatin1String(" TL")));
    }

    void iskontoYuzuGecmez()
    {
        Tfiyatdegistir d;
        d.doldur(10, 0);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d._iskonto->setFocus();
        d._iskonto->selectAll();
        // Typing 150 must leave both the value and what the box reads at 100 or less.
        QTest::keyClicks(d._iskonto, QStringLiteral("150"));
        QVERIFY(d._iskonto->value() <= 100.0);
        QVERIFY(d._iskonto->okunan() <= 100.0);
    }

    void kullaniciTipleri_data()
    {
        QTest::addColumn<int>("acan");
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("fiyat");   // "İlk Fiyat" shown, "Fiyat Değiştir" visible
        QTest::addColumn<bool>("eldeki");  // ELDEKI shown and offered
        QTest::addColumn<bool>("siparis"); // ALINANSIPARIS and VERILENSIPARIS shown and offered
        QTest::addColumn<bool>("durum");   // DURUM shown and offered
        // Each row gives where the window was opened, the user kind, then what must show.
        const int sekme = int(BakiyeAcan::Sekme), menu = int(BakiyeAcan::Menu), konsol = int(BakiyeAcan::Konsol);
        QTest::newRow("sekme, bayi") << sekme << 0 << false << false << false << true;
        QTest::newRow("sekme, satıcı") << sekme << 1 << false << true << true << true;
        QTest::newRow("sekme, yönetici") << sekme << 2 << true << true << true << true;
        // Kind 3 from a tab or from the menu sees none of these columns.
        QTest::newRow("sekme, tip 3") << sekme << 3 << false << false << false << false;
        QTest::newRow("menü, satıcı") << menu << 1 << false << true << false << true;
        QTest::newRow("menü, yönetici") << menu << 2 << true << true << false << true;
        QTest::newRow("menü, tip 3") << menu << 3 << false << false << false << false;
        // From the menu, kind 4 sees only the status column among these.
        QTest::newRow("menü, tip 4") << menu << 4 << false << false << false << true;
        QTest::newRow("konsol, satıcı") << konsol << 1 << false << true << true << true;
        QTest::newRow("konsol, yönetici") << konsol << 2 << true << true << true << true;
        // From the console, kind 3 gets the same columns as kind 1.
        QTest::newRow("konsol, tip 3 değişmez") << konsol << 3 << false << true << true << true;
    }

    void kullaniciTipleri()
    {
        QFETCH(int, acan);
        QFETCH(int, tip);
        QFETCH(bool, fiyat);
        QFETCH(bool, eldeki);
        QFETCH(bool, siparis);
        QFETCH(bool, durum);
        // No server and no load: uyarla alone settles the columns and the price action.
        Tbakiyesiparisler w;
        w.uyarla(static_cast<BakiyeAcan>(acan), tip);
        Izgara* g = w.izgara();
        QCOMPARE(g->sutunGorunur(u"ILKFIYAT"), fiyat);
        QCOMPARE(g->sutunSunulan(u"ILKFIYAT"), fiyat);
        // The price action's visibility follows the ILKFIYAT column.
        QCOMPARE(w.F1->isVisible(), fiyat);
        // ELDEKI must be both visible and offered, or neither.
        QCOMPARE(g->sutunGorunur(u"ELDEKI") && g->sutunSunulan(u"ELDEKI"), eldeki);
        for (const char16_t* alan : {u"ALINANSIPARIS", u"VERILENSIPARIS"})
            QCOMPARE(g->sutunGorunur(alan) && g->sutunSunulan(alan), siparis);
        QCOMPARE(g->sutunGorunur(u"DURUM"), durum);
        QCOMPARE(g->sutunSunulan(u"DURUM"), durum);
    }

    void odaklananSatirinSiparisi()
    {
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        BakiyeSatiri a, b, c;
        b.sirano = 2;
        c.sirano = 3;
        // a and b share the default order; c belongs to order 502.
        c.idno = 502;
        sunucu.sonuc(QStringLiteral("BakiyelerVer2"), bakiyeTablosu({a, b, c}));
        // The footer answer depends on the order number in the second argument: 502 reads
        // Onaylandı and any other number reads Alındı. SizinMesaj carries the number, so the shown
        // message reveals which order answered.
        sunucu.isle(QStringLiteral("SiparisAytintisiDip"), [](const QJsonArray& p) {
            const int idno = p.at(1).toInt();
            TSiparisDipAyrinti d;
            d.setDurumu(idno == 502 ? QStringLiteral("Onaylandı") : QStringLiteral("Alındı"));
            d.setTeslimCinsi(QStringLiteral("Kargo ile Gönderim"));
            d.setKargoCinsi(QStringLiteral("Alıcı Ödemeli"));
            d.setKargo(QStringLiteral("Anadolu & Kuzey"));
            d.setVeren(QStringLiteral("ORHAN"));
            d.setSizinMesaj(QStringLiteral("Acil %1").arg(idno));
            d.setBizimMesaj(QStringLiteral("Hazırlanıyor"));
            d.setSaticiNotu(QStringLiteral("gizli not"));
            return HesapSunucusu::Cevap{dipKaydi(d), {}, {}};
        });
        Pencere p(sunucu.port(), 0);
        QVERIFY(p.yukle());
        // QTRY waits for the footer that the load fetches for the first line, order 501.
        QTRY_COMPARE(p.w._sizin->toPlainText(), QStringLiteral("Acil 501"));
        QCOMPARE(p.w._sipdurun->text(), QStringLiteral("Alındı"));
        QCOMPARE(p.w._kargo->text(), QStringLiteral("Anadolu & Kuzey"));
        QCOMPARE(p.w._bizim->toPlainText(), QStringLiteral("Hazırlanıyor"));

        // Focusing row 2 moves to order 502 and fetches its footer.
        p.w.izgara()->odakla(2);
        QTRY_COMPARE(p.w._sipdurun->text(), QStringLiteral("Onaylandı"));
        // The footer is asked for with account 0 and the line's order number.
        QCOMPARE(sunucu.parametreler(QStringLiteral("SiparisAytintisiDip")),
                 (QList<QJsonArray>{QJsonArray{0, 501}, QJsonArray{0, 502}}));
        // Another line of an order already fetched costs no call.
        p.w.izgara()->odakla(1);
        // Row 1 belongs to order 501, which was already fetched, so the call count stays at 2.
        QVERIFY(butunIslerBitsin(10000));
        QCOMPARE(p.w._sipdurun->text(), QStringLiteral("Alındı"));
        QCOMPARE(sunucu.sayi(QStringLiteral("SiparisAytintisiDip")), 2);
        // The seller's note in the footer answer must appear in no label.
        for (QLabel* l : p.w.findChildren<QLabel*>())
            QVERIFY(!l->text().contains(QLatin1String("gizli not")));
    }

    void bakiyelerSekmesiHerGosteriste()
    {
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        sunucu.sonuc(QStringLiteral("BakiyelerVer2"), bakiyeTablosu({BakiyeSatiri()}));
        SayfaKaydi kayit;
        // A second page gives the test somewhere to switch to when it leaves the balances tab.
        kayit.sayfaEkle(bosSayfa(QStringLiteral("sstoklistesi"), QStringLiteral("Stok Listesi"), 10));
        hesapKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        ana.sunucu(sunucu.port());
        ana.sbilgi.setCARINO(7);
        // Kind 1, so the tab's staff columns are expected.
        ana.sbilgi.setMusteriTipi(1);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        auto* sayfa = qobject_cast<BakiyelerSayfasi*>(ana.sayfa(QStringLiteral("sTabbakiyeler")));
        QVERIFY(sayfa);
        // No embedded list exists before the tab is opened for the first time.
        QVERIFY(!sayfa->benimbakiyesiparisler());

        ana.sekmeyiAc(QStringLiteral("sTabbakiyeler"));
        // A QPointer lets the test see the list being destroyed once the tab is left.
        QPointer<Tbakiyesiparisler> ilk = sayfa->benimbakiyesiparisler();
        QVERIFY(ilk);
        QTRY_COMPARE(ilk->izgara()->tablo().satirSayisi(), 1);
        // Embedded: no frame of its own, no "Kapat", the staff columns of the tab.
        QVERIFY(!ilk->isWindow());
        QVERIFY(!ilk->Button1->isVisibleTo(ilk));
        QVERIFY(ilk->izgara()->sutunGorunur(u"ALINANSIPARIS"));
        // The list fills the whole page once the layout has settled.
        QTRY_COMPARE(ilk->geometry(), sayfa->rect());
        // Escape does not empty the page.
        QTest::keyClick(static_cast<QWidget*>(ilk->izgara()->gorunum()), Qt::Key_Escape);
        QVERIFY(ilk->isVisible());

        // Leaving the tab destroys the list, and the page forgets it.
        ana.sekmeyiAc(QStringLiteral("sstoklistesi"));
        QVERIFY(!ilk);
        QVERIFY(!sayfa->benimbakiyesiparisler());

        ana.sekmeyiAc(QStringLiteral("sTabbakiyeler"));
        QVERIFY(sayfa->benimbakiyesiparisler());
        // Showing the tab again builds a new list, which loads the balances a second time.
        QTRY_COMPARE(sunucu.sayi(QStringLiteral("BakiyelerVer2")), 2);
        QVERIFY(butunIslerBitsin(10000));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs the private slots in the
// order they are declared.
QTEST_MAIN(TstBakiyeSiparisler)
#include "tst_bakiyesiparisler.moc"
