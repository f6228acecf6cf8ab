// The item dialog: the live computation, the discount row, the quantity box and Enter, and
// the openings from the lists that fill it and send the basket line.

#include "catalogue/sepeteekle.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "diyalogsenaryosu.h"
#include "platform/yapilandirma.h"
#include "remote/sonuctablosu.h"
#include "widgets/asyncresim.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/sayikutusu.h"
#include "yardim_cevaplar.h"
#include "yardim_sahteana.h"
#include "yardim_webkoku.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace zelvar;

namespace
{

// A list table with one row, the way the lists hold their items.
SonucTablosu kalemTablosu(const StokSatiri& s)
{
    // Builds the columns in a fixed order and fills a single row, mirroring how the lists hold an
    // item. IND1 to IND4 come from the loop.
    SonucTablosu t;
    auto sutun = [&t](const char* ad, AlanTuru tur) { return t.sutunEkle({QString::fromLatin1(ad), tur}); };
    const int cStok = sutun("STOK_STOKNO", AlanTuru::Integer);
    const int cBarkod = sutun("BARKOD", AlanTuru::String);
    const int cAdi = sutun("ADI", AlanTuru::String);
    const int cMarka = sutun("MARKA", AlanTuru::String);
    const int cModel = sutun("MODEL", AlanTuru::String);
    const int cFinish = sutun("FINISHKOD", AlanTuru::String);
    const int cK = sutun("K", AlanTuru::Integer);
    const int cKdv = sutun("KDV", AlanTuru::Float);
    const int cFiyat = sutun("FIYAT", AlanTuru::Float);
    int cInd[4];
    for (int i = 0; i < 4; ++i)
        cInd[i] = t.sutunEkle({QStringLiteral("IND%1").arg(i + 1), AlanTuru::Float});
    const int cYazi = sutun("INDIRIMYAZI", AlanTuru::String);
    // A negative durum leaves the table with no DURUM column at all, which is how
    // stokDurumuMiktarinYaninda models a list that carries no state.
    const int cDurum = s.durum >= 0 ? sutun("DURUM", AlanTuru::Integer) : -1;
    const int r = t.satirEkle();
    if (cDurum >= 0)
        t.yazTamsayi(r, cDurum, s.durum);
    t.yazTamsayi(r, cStok, s.stokno);
    t.yazMetin(r, cBarkod, s.barkod);
    t.yazMetin(r, cAdi, s.adi);
    t.yazMetin(r, cMarka, s.marka);
    t.yazMetin(r, cModel, s.model);
    t.yazMetin(r, cFinish, s.finishkod);
    t.yazTamsayi(r, cK, s.k);
    t.yazOndalik(r, cKdv, s.kdv);
    t.yazOndalik(r, cFiyat, s.fiyat);
    for (int i = 0; i < 4; ++i)
        t.yazOndalik(r, cInd[i], s.ind[i]);
    t.yazMetin(r, cYazi, s.indirimyazi);
    return t;
}

// A 40 x 30 dark-green JPEG used as the server picture when a real picture must arrive.
QByteArray jpegBaytlari()
{
    QImage r(QSize(40, 30), QImage::Format_RGB32);
    r.fill(Qt::darkGreen);
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, "JPEG");
    return b;
}

// Starts from ornekStoklar's first row and overrides the identity, the texts, the VAT of 20 and
// the price of 250. K and the discount rates stay as that row has them; the checks below expect
// rates of 10 and 5.
StokSatiri ornekKalem()
{
    StokSatiri s = ornekStoklar(1).front();
    s.stokno = 1042;
    s.barkod = QStringLiteral("ZV001042");
    s.adi = QStringLiteral("FREN DİSKİ ÖN");
    s.marka = QStringLiteral("FIAT");
    s.model = QStringLiteral("DOBLO");
    s.finishkod = QStringLiteral("F12345");
    s.kdv = 20;
    s.fiyat = 250;
    return s;
}

// What the dialog showed when it opened.
struct Gorulen {
    // The defaults of -1 and false make a dialog that never opened recognisable. sepetteGorunur
    // starts true, so a check that it is false passes only when the dialog really hid the basket
    // quantity.
    bool acildi = false;
    int stokno = -1;
    QString barkod, adi, marka, model, finishkod, label2, indirimoran;
    QString durum; // the stock state beside the quantity, empty when hidden
    bool sepetteGorunur = true;
    double fiyat = -1, kdvoran = -1;
    double oranlar[4] = {-1, -1, -1, -1};
    bool fiyatDuzenlenir = false, oranDuzenlenir = false, panel = false;
};

// On the dialog, shown: note what it shows, then set the quantity and press a button.
void diyalogdaCalis(DiyalogSenaryosu& pencereler, Gorulen& g, int miktar, bool ekle,
                    std::function<void(Tstokayarinti&)> ek = {})
{
    // Registers, ahead of time, the dialog expected next; the callback runs once the dialog is
    // shown and on screen. It copies what the fields show into `g` before anything is changed.
    // `ek` can then act on the dialog, and only after that is the quantity set and a button
    // pressed: ParcaliTus1 is "Sipariş ekle", ParcaliTus2 is "Vazgeç". `g` is captured by
    // reference, so it must outlive the opening call.
    pencereler.pencere<Tstokayarinti>().gosterilerek().ekranda().yap([&g, miktar, ekle, ek](Tstokayarinti& d) {
        g.acildi = true;
        g.stokno = d.stokno();
        g.barkod = d.barkod->text();
        g.adi = d.adi->text();
        g.marka = d.marka->text();
        g.model = d.model->text();
        g.finishkod = d.finishkod->text();
        g.label2 = d.Label2->text();
        g.indirimoran = d.indirimoran->text();
        g.fiyat = d.birimfiyat->deger();
        g.kdvoran = d.kdvoran();
        const SayiKutusu* kutular[] = {d.edindirim1, d.edindirim2, d.edindirim3, d.edindirim4};
        for (int i = 0; i < 4; ++i)
            g.oranlar[i] = kutular[i]->deger();
        g.fiyatDuzenlenir = !d.birimfiyat->saltOkunur();
        g.oranDuzenlenir = !d.edindirim1->saltOkunur();
        g.panel = d.GridPanel2->isVisibleTo(&d);
        g.durum = d.stokDurumu->isVisibleTo(&d) ? d.stokDurumu->text() : QString();
        g.sepetteGorunur = d.sepetteMiktar->isVisibleTo(&d);
        if (ek)
            ek(d);
        // The quantity is set after `ek` runs, so edits made in `ek` cannot overwrite it.
        d.adet->setValue(miktar);
        (ekle ? d.ParcaliTus1 : d.ParcaliTus2)->click();
    });
}

// Opens the item dialog the way list `liste` does: 0 stock list, 1 new items, 2 campaign items.
void listedenAc(int liste, AnaBaglam& ana, const SonucTablosu& t)
{
    // Maps 0, 1 and 2 to the stock-list, new-item and campaign entry points, always using row 0 of
    // `t`.
    if (liste == 0)
        StokSepeteEkle(ana, t, 0);
    else if (liste == 1)
        YeniSepeteEkle(ana, t, 0);
    else
        KampanyaliSepeteEkle(ana, t, 0);
}

// Collects the parameter arrays of the SepetEkle2 requests, in the order the server received them.
QList<QJsonArray> sepetEkleIstekleri(const SahteSunucu& s)
{
    QList<QJsonArray> l;
    for (const QByteArray& i : s.istekler())
        if (istekMetodu(i) == QLatin1String("SepetEkle2"))
            l << istekParametreleri(i);
    return l;
}

// SepetEkle2 answers with `sonuc` as its result. ResimVer5 answers with empty bytes and a reported
// length of 0, so the dialog's server picture stays empty.
SahteSunucu::Cevaplayici ekleyenSunucu(int sonuc)
{
    return metotlarla(
        {{QStringLiteral("SepetEkle2"),
          [sonuc](const QByteArray& i) { return SahteSunucu::sonucCevabi(i, QByteArray::number(sonuc)); }},
         {QStringLiteral("ResimVer5"),
          [](const QByteArray& i) { return SahteSunucu::sonucCevabi(i, "\"\"", "[0]"); }}});
}

} // namespace

class TstStokAyrinti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Tests start with a do-nothing connection-wait handler; cleanup restores the empty one.
        setBaglantiBeklemesi([](int) {});
        // No web site: the web picture requests go nowhere.
        Yapilandirma y;
        y.webTaban = QStringLiteral("http://127.0.0.1:1/");
        Yapilandirma::setGecerli(y);
    }

    void cleanup()
    {
        m_pencereler.bitti();
        setBaglantiBeklemesi({});
    }

    // No background thread is left running or parked when the process ends: the leak check at
    // exit stops every thread, and one still winding down can take it with it.
    void cleanupTestCase()
    {
        arkaPlanHavuzu().waitForDone();
        QThreadPool::globalInstance()->waitForDone();
    }

    // Rates apply one after another to the price already reduced. Row one: 100 becomes 90 after
    // 10%, then 85.5 after 5%. The discount is 14.5 per unit, or 29.00 for 2; with 20% VAT the
    // unit price is 102.60 and the total 205.20. Four rates of 10% on 200 leave 131.22, for a
    // discount of 68.78 x 3 = 206.34 and a unit price of 131.22 x 1.18 = 154.84. The 0.5 row shows
    // 1.00 of discount while the discount row stays hidden.
    void hesapla_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<int>("miktar");
        QTest::addColumn<QList<double>>("oranlar");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("kdvDahil");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<bool>("indirimSatiri");
        QTest::newRow("100 x 2, %10 ve %5, KDV 20") << 100.0 << 2 << QList<double>{10, 5, 0, 0} << 20.0 << "29.00"
                                                    << "102.60"
                                                    << "205.20" << true;
        QTest::newRow("0.5 ve 0.5: indirim var, satır gizli")
            << 100.0 << 1 << QList<double>{0.5, 0.5, 0, 0} << 20.0 << "1.00"
            << "118.80"
            << "118.80" << false;
        QTest::newRow("negatif oran atlanır") << 100.0 << 1 << QList<double>{-10, 0, 0, 0} << 0.0 << "0.00"
                                              << "100.00"
                                              << "100.00" << false;
        QTest::newRow("dört oran sırayla") << 200.0 << 3 << QList<double>{10, 10, 10, 10} << 18.0 << "206.34"
                                           << "154.84"
                                           << "464.52" << true;
        QTest::newRow("binlik ayraç") << 1250.0 << 4 << QList<double>{0, 0, 0, 0} << 20.0 << "0.00"
                                      << "1,500.00"
                                      << "6,000.00" << false;
    }

    // All values are set before the dialog is shown. QTEST compares each text against the data
    // column of the same name.
    void hesapla()
    {
        QFETCH(double, fiyat);
        QFETCH(int, miktar);
        QFETCH(QList<double>, oranlar);
        QFETCH(double, kdv);
        Tstokayarinti d(nullptr, 5);
        d.setKdvoran(kdv);
        d.birimfiyat->setDeger(fiyat);
        SayiKutusu* kutular[] = {d.edindirim1, d.edindirim2, d.edindirim3, d.edindirim4};
        for (int i = 0; i < 4; ++i)
            kutular[i]->setDeger(oranlar[i]);
        d.adet->setValue(miktar);
        d.show();
        QTEST(d.indtutar->text(), "indirim");
        QTEST(d.kdvdahiltutar->text(), "kdvDahil");
        QTEST(d.geneltutar->text(), "tutar");
        QTEST(d.indirimoran->isVisibleTo(&d), "indirimSatiri");
        QTEST(d.indtutar->isVisibleTo(&d), "indirimSatiri");
    }

    void miktarDegisinceHesaplanir()
    {
        Tstokayarinti d(nullptr);
        d.setKdvoran(20);
        d.birimfiyat->setDeger(100);
        d.edindirim1->setDeger(10);
        d.edindirim2->setDeger(5);
        d.show();
        QCOMPARE(d.geneltutar->text(), QStringLiteral("102.60"));
        // Typing "2" over the selected quantity changes the total at once: 102.60 x 2. Then
        // stepping to 3 gives 307.80 and setting 4 gives 410.40.
        d.adet->selectAll();
        QTest::keyClicks(d.adet, QStringLiteral("2"));
        QCOMPARE(d.geneltutar->text(), QStringLiteral("205.20"));
        // Stepping and setting the value recompute as well.
        d.adet->stepUp();
        QCOMPARE(d.geneltutar->text(), QStringLiteral("307.80"));
        d.adet->setValue(4);
        QCOMPARE(d.geneltutar->text(), QStringLiteral("410.40"));
        // An emptied box counts as 1 while typing.
        d.adet->selectAll();
        QTest::keyClick(d.adet, Qt::Key_Backspace);
        QCOMPARE(d.hesapMiktari(), 1);
        QCOMPARE(d.geneltutar->text(), QStringLiteral("102.60"));
    }

    // Typed 0 counts as 0, so every amount reads 0.00. Return still accepts the dialog, and the
    // box then holds 1, its minimum.
    void miktarSifir()
    {
        Tstokayarinti d(nullptr);
        d.setKdvoran(20);
        d.birimfiyat->setDeger(100);
        d.show();
        d.adet->selectAll();
        QTest::keyClicks(d.adet, QStringLiteral("0"));
        QCOMPARE(d.hesapMiktari(), 0);
        QCOMPARE(d.kdvdahiltutar->deger(), 0.0);
        QCOMPARE(d.geneltutar->text(), QStringLiteral("0.00"));
        QCOMPARE(d.kdvdahiltutar->text(), QStringLiteral("0.00"));
        // Ending with 0 in the box never sends 0: the nearest allowed quantity is taken.
        QTest::keyClick(d.adet, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.adet->value(), 1);
    }

    // Only Return in the quantity box ends the dialog; in the price and discount boxes it does
    // nothing.
    void enterTusu_data()
    {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<bool>("kapanir");
        QTest::newRow("miktar kutusu: Sipariş ekle") << QStringLiteral("adet") << true;
        QTest::newRow("fiyat kutusu: hiçbir şey") << QStringLiteral("birimfiyat") << false;
        QTest::newRow("iskonto kutusu: hiçbir şey") << QStringLiteral("edindirim2") << false;
    }

    void enterTusu()
    {
        QFETCH(QString, kutu);
        QFETCH(bool, kapanir);
        // The price and discount boxes are made editable and the panel is shown before showing the
        // dialog, so those editors can take the focus and receive the key.
        Tstokayarinti d(nullptr);
        d.birimfiyat->setSaltOkunur(false);
        d.edindirim2->setSaltOkunur(false);
        d.GridPanel2->show();
        d.show();
        QWidget* w = d.findChild<QWidget*>(kutu);
        QVERIFY(w);
        w->setFocus();
        // The key goes where the keyboard sends it: the focused editor inside the box.
        QWidget* odak = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(odak, Qt::Key_Return);
        QCOMPARE(d.isVisible(), !kapanir);
        if (kapanir)
            QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // On showing, the quantity box has the focus; the captions and bold add button are checked,
    // and the quantity range is 1 to 10000.
    void basliktaMiktarSeciliVeOdakta()
    {
        Tstokayarinti d(nullptr);
        d.adet->setValue(12);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.adet));
        QCOMPARE(d.windowTitle(), QStringLiteral("Sepete Ekle"));
        QCOMPARE(d.ParcaliTus1->text(), QStringLiteral("Sipariş ekle"));
        QCOMPARE(d.ParcaliTus2->text(), QStringLiteral("Vazgeç"));
        QVERIFY(d.ParcaliTus1->font().bold());
        QCOMPARE(d.adet->minimum(), 1);
        QCOMPARE(d.adet->maximum(), 10000);
    }

    // Under the Turkish locale a comma is the decimal mark and a dot groups thousands. "12.5" is
    // still read as 12.5, and an empty box is 0; leaving the box shows two decimals.
    void sayiKutusu_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("virgül ondalık") << "12,5" << 12.5 << "12,50";
        QTest::newRow("binlik ve ondalık") << "1.234,5" << 1234.5 << "1.234,50";
        QTest::newRow("düz nokta da ondalık") << "12.5" << 12.5 << "12,50";
        QTest::newRow("boş 0") << "" << 0.0 << "0,00";
    }

    void sayiKutusu()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, deger);
        // The destructor restores the previous default locale even when a failed QCOMPARE returns
        // from the test early.
        struct YerelGeriAl {
            QLocale eski;
            ~YerelGeriAl() { QLocale::setDefault(eski); }
        } geriAl;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QWidget pencere;
        auto* k = new SayiKutusu(&pencere);
        auto* diger = new QLineEdit(&pencere);
        pencere.show();
        pencere.activateWindow();
        // The window must be active so that setFocus really moves the focus, because the box
        // switches between its plain and formatted text on focus changes.
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        diger->setFocus();
        // Set while the other editor has the focus, the value shows grouped with two decimals.
        k->setDeger(1234.5);
        QCOMPARE(k->text(), QStringLiteral("1.234,50"));
        // Editing shows the plain number, all of it selected.
        k->setFocus();
        QCOMPARE(k->text(), QStringLiteral("1234,5"));
        QCOMPARE(k->selectedText(), k->text());
        // Delete clears the whole selected text, so the typed characters replace the value instead
        // of being added to it.
        QTest::keyClick(k, Qt::Key_Delete);
        QTest::keyClicks(k, yazilan);
        QCOMPARE(k->deger(), deger);
        diger->setFocus(); // leaving the box shows the formatted value again
        QTEST(k->text(), "gosterilen");
    }

    // tip is the customer type and k the item's K field. In this data tip 1 opens the price and
    // rates for editing and shows the panel, k = 1 gives the campaign captions, and k = -1 zeroes
    // the price and both rates and leaves only "İndirim:".
    void stokListesindenEkleme_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("duzenlenir");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QString>("indirimoran");
        QTest::addColumn<double>("fiyat");
        QTest::newRow("bayi, sıradan") << 0 << 0 << false << "Fiyat:"
                                       << "İndirim: %10+5" << 250.0;
        QTest::newRow("personel: fiyat ve oranlar açık") << 1 << 0 << true << "Fiyat:"
                                                         << "İndirim: %10+5" << 250.0;
        QTest::newRow("kampanyalı") << 3 << 1 << false << "Kampanyalı Fiyat:"
                                    << "Kampanyalı 10+5" << 250.0;
        QTest::newRow("K eksi: fiyat ve oranlar 0") << 0 << -1 << false << "Fiyat:"
                                                    << "İndirim:" << 0.0;
    }

    // CARINO 7 and Sirano 31 come back as request parameters 1 and 9. The quantity 3 set in the
    // dialog is parameter 5, and an answer of 1 refreshes the basket once.
    void stokListesindenEkleme()
    {
        QFETCH(int, tip);
        QFETCH(int, k);
        QFETCH(bool, duzenlenir);
        QFETCH(double, fiyat);
        SahteSunucu s(ekleyenSunucu(1));
        SahteAna ana;
        ana.sunucu(s.port());
        ana.sbilgi.setMusteriTipi(tip);
        ana.sbilgi.setCARINO(7);
        ana.sbilgi.setSirano(31);
        StokSatiri kalem = ornekKalem();
        kalem.k = k;
        const SonucTablosu t = kalemTablosu(kalem);
        Gorulen g;
        // The expectation is registered first. The checks right after StokSepeteEkle rely on the
        // dialog having run and the request having been sent by the time it returns.
        diyalogdaCalis(m_pencereler, g, 3, true);
        StokSepeteEkle(ana, t, 0);
        QVERIFY(g.acildi);
        QCOMPARE(g.stokno, 1042);
        QCOMPARE(g.barkod, QStringLiteral("ZV001042"));
        QCOMPARE(g.adi, QStringLiteral("FREN DİSKİ ÖN"));
        QCOMPARE(g.marka, QStringLiteral("FIAT"));
        QCOMPARE(g.model, QStringLiteral("DOBLO"));
        QCOMPARE(g.finishkod, QStringLiteral("F12345"));
        QCOMPARE(g.kdvoran, 20.0);
        QTEST(g.label2, "label2");
        QTEST(g.indirimoran, "indirimoran");
        QCOMPARE(g.fiyat, fiyat);
        QCOMPARE(g.oranlar[0], k < 0 ? 0.0 : 10.0);
        QCOMPARE(g.oranlar[1], k < 0 ? 0.0 : 5.0);
        QCOMPARE(g.fiyatDuzenlenir, duzenlenir);
        QCOMPARE(g.oranDuzenlenir, duzenlenir);
        QCOMPARE(g.panel, duzenlenir);
        QVERIFY(!g.sepetteGorunur); // a new line: nothing in the basket to mention

        const QList<QJsonArray> istekler = sepetEkleIstekleri(s);
        QCOMPARE(istekler.size(), 1);
        const QJsonArray p = istekler.front();
        // Fourteen parameters in all; the checks below cover the first twelve by position.
        QCOMPARE(p.size(), 14);
        QCOMPARE(p[0].toObject().value(QStringLiteral("type")).toString(), QStringLiteral("baglantiu.TSonucBilgisi"));
        QCOMPARE(p[1].toInt(), 7);                                  // carino
        QCOMPARE(p[2].toInt(), 1042);                               // stokno
        QCOMPARE(p[3].toString(), QStringLiteral("ZV001042"));      // barkod
        QCOMPARE(p[4].toString(), QStringLiteral("FREN DİSKİ ÖN")); // stokadi
        QCOMPARE(p[5].toDouble(), 3.0);                             // miktar
        QCOMPARE(p[6].toDouble(), 20.0);                            // kdv
        QCOMPARE(p[7].toDouble(), fiyat);                           // fiyat
        QCOMPARE(p[8].toDouble(), k < 0 ? 0.0 : 10.0);              // ind1
        QCOMPARE(p[9].toInt(), 31);                                 // verenid
        QCOMPARE(p[10].toInt(), k);                                 // k
        QCOMPARE(p[11].toDouble(), k < 0 ? 0.0 : 5.0);              // ind2
        QCOMPARE(ana.sepetYenilemeSayisi, 1);
        QVERIFY(!ana.bagc.Connected());
    }

    // With customer type 2 the price and the first rate can be edited. The typed 199.9 and 12 must
    // reach the request as the price (index 7) and ind1 (index 8).
    void personelFiyatiDegistirirse()
    {
        SahteSunucu s(ekleyenSunucu(1));
        SahteAna ana;
        ana.sunucu(s.port());
        ana.sbilgi.setMusteriTipi(2);
        const SonucTablosu t = kalemTablosu(ornekKalem());
        Gorulen g;
        diyalogdaCalis(m_pencereler, g, 2, true, [](Tstokayarinti& d) {
            d.birimfiyat->setFocus();
            d.birimfiyat->selectAll();
            QTest::keyClicks(d.birimfiyat, QStringLiteral("199.9"));
            d.edindirim1->setFocus();
            d.edindirim1->selectAll();
            QTest::keyClicks(d.edindirim1, QStringLiteral("12"));
        });
        StokSepeteEkle(ana, t, 0);
        const QList<QJsonArray> istekler = sepetEkleIstekleri(s);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.front()[7].toDouble(), 199.9);
        QCOMPARE(istekler.front()[8].toDouble(), 12.0);
    }

    // An answer of 1 sends the request and refreshes the basket; 0 sends it without a refresh;
    // Vazgeç sends nothing at all.
    void ekleCevabi_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("vazgec");
        QTest::addColumn<int>("istek");
        QTest::addColumn<int>("yenileme");
        QTest::newRow("1: sepet yenilenir") << 1 << false << 1 << 1;
        QTest::newRow("0: hiçbir şey") << 0 << false << 1 << 0;
        QTest::newRow("Vazgeç: gönderilmez") << 1 << true << 0 << 0;
    }

    void ekleCevabi()
    {
        QFETCH(int, cevap);
        QFETCH(bool, vazgec);
        SahteSunucu s(ekleyenSunucu(cevap));
        SahteAna ana;
        ana.sunucu(s.port());
        Gorulen g;
        diyalogdaCalis(m_pencereler, g, 1, !vazgec);
        StokSepeteEkle(ana, kalemTablosu(ornekKalem()), 0);
        QTEST(int(sepetEkleIstekleri(s).size()), "istek");
        QTEST(ana.sepetYenilemeSayisi, "yenileme");
    }

    // The basket error shows only the server's text under the caption "Hata", without the class
    // name that the picture errors carry. Nothing is refreshed, and the connection is closed
    // again.
    void ekleHatasiMetniyleGosterilir()
    {
        SahteSunucu s(metotlarla({{QStringLiteral("SepetEkle2"),
                                   [](const QByteArray& i) { return hataCevabi(i, "EServerError", "Stok kapalı"); }},
                                  {QStringLiteral("ResimVer5"),
                                   [](const QByteArray& i) { return SahteSunucu::sonucCevabi(i, "\"\"", "[0]"); }}}));
        SahteAna ana;
        ana.sunucu(s.port());
        Gorulen g;
        // The dialog expectation comes before the message, matching the order in which they
        // appear.
        diyalogdaCalis(m_pencereler, g, 1, true);
        m_pencereler.mesaj(QStringLiteral("Stok kapalı")).baslik(QStringLiteral("Hata"));
        StokSepeteEkle(ana, kalemTablosu(ornekKalem()), 0);
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(ana.sepetYenilemeSayisi, 0);
        QVERIFY(!ana.bagc.Connected());
    }

    void sunucuYoksaEklenmez()
    {
        SahteAna ana;
        ana.sunucu(1);
        m_pencereler.mesaj(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"))
            .baslik(QStringLiteral("Hata"));
        // Calls the sending step directly, with no dialog; port 1 has no listener, so only the
        // connection message appears and the basket is not refreshed.
        SepeteEkleGonder(ana, kalemTablosu(ornekKalem()), 0, 1, 100, 0, 0, 0, 0);
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(ana.sepetYenilemeSayisi, 0);
    }

    void yeniVeKampanyaliListeler_data()
    {
        QTest::addColumn<int>("liste"); // 0 new items, 1 campaign items
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QString>("indirimoran");
        QTest::addColumn<bool>("duzenlenir");
        QTest::addColumn<bool>("panel");
        // The new and campaign lists write the discount as "İndirim:  % 10+5", unlike the stock
        // list's "İndirim: %10+5". Personnel see the panel in the new list but not in the campaign
        // list.
        QTest::newRow("yeni, sıradan") << 0 << 0 << 0 << "Fiyat:"
                                       << "İndirim:  % 10+5" << false << false;
        QTest::newRow("yeni, kampanyalı") << 0 << 0 << 1 << "Kampanyalı Fiyat:"
                                          << "Kampanyalı 10+5" << false << false;
        QTest::newRow("yeni, personel") << 0 << 2 << 0 << "Fiyat:"
                                        << "İndirim:  % 10+5" << true << true;
        QTest::newRow("kampanya, bayi") << 1 << 0 << 1 << "Kampanyalı Fiyat:"
                                        << "Kampanyalı 10+5" << false << false;
        QTest::newRow("kampanya, personel: panel yok") << 1 << 1 << 1 << "Kampanyalı Fiyat:"
                                                       << "Kampanyalı 10+5" << true << false;
    }

    void yeniVeKampanyaliListeler()
    {
        QFETCH(int, liste);
        QFETCH(int, tip);
        QFETCH(int, k);
        QFETCH(bool, duzenlenir);
        QFETCH(bool, panel);
        SahteSunucu s(ekleyenSunucu(1));
        SahteAna ana;
        ana.sunucu(s.port());
        ana.sbilgi.setMusteriTipi(tip);
        StokSatiri kalem = ornekKalem();
        kalem.k = k;
        Gorulen g;
        diyalogdaCalis(m_pencereler, g, 1, true);
        if (liste == 0)
            YeniSepeteEkle(ana, kalemTablosu(kalem), 0);
        else
            KampanyaliSepeteEkle(ana, kalemTablosu(kalem), 0);
        QVERIFY(g.acildi);
        // The dialog gets 0 as its stock number from these lists, yet the request still carries
        // 1042 as parameter 2, read from the table row.
        QCOMPARE(g.stokno, 0); // only the stock list passes its number
        QTEST(g.label2, "label2");
        QTEST(g.indirimoran, "indirimoran");
        QCOMPARE(g.fiyat, 250.0);
        QCOMPARE(g.oranlar[0], 10.0);
        QCOMPARE(g.fiyatDuzenlenir, duzenlenir);
        QCOMPARE(g.panel, panel);
        const QList<QJsonArray> istekler = sepetEkleIstekleri(s);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.front()[2].toInt(), 1042);
        QCOMPARE(istekler.front()[10].toInt(), k);
    }

    void webResmiAdresi_data()
    {
        QTest::addColumn<int>("liste");
        QTest::addColumn<QString>("yol");
        // The web picture's id is the dialog's stock number, so the new and campaign lists ask for
        // id=0.
        QTest::newRow("stok listesi: stok numarası") << 0 << "/resimgoster.ashx?id=1042";
        QTest::newRow("yeni stoklar: 0") << 1 << "/resimgoster.ashx?id=0";
        QTest::newRow("kampanyalı: 0") << 2 << "/resimgoster.ashx?id=0";
    }

    void webResmiAdresi()
    {
        QFETCH(int, liste);
        QFETCH(QString, yol);
        WebKoku web;
        Yapilandirma y;
        y.webTaban = web.taban();
        Yapilandirma::setGecerli(y);
        SahteSunucu s(ekleyenSunucu(1));
        SahteAna ana;
        ana.sunucu(s.port());
        Gorulen g;
        QStringList gorulenIstekler;
        // Inside the dialog, waits up to 5 s for the web request to arrive and records it; false
        // then presses Vazgeç, so nothing is sent to the basket.
        diyalogdaCalis(m_pencereler, g, 1, false, [&](Tstokayarinti&) {
            QTRY_VERIFY_WITH_TIMEOUT(!web.istekler().isEmpty(), 5000);
            gorulenIstekler = web.istekler();
        });
        const SonucTablosu t = kalemTablosu(ornekKalem());
        listedenAc(liste, ana, t);
        QCOMPARE(gorulenIstekler, QStringList{yol});
    }

    // The item's stock state stands beside the quantity, in the words of the lists' legend;
    // a list without the state shows none.
    void stokDurumuMiktarinYaninda_data()
    {
        QTest::addColumn<int>("liste"); // 0 stock list, 1 new items, 2 campaign items
        QTest::addColumn<int>("durum"); // -1: the list carries no state
        QTest::addColumn<QString>("gorulen");
        QTest::newRow("stok listesi, var") << 0 << 1 << "Durum: Stok mevcut";
        QTest::newRow("stok listesi, yok") << 0 << 0 << "Durum: Yok";
        QTest::newRow("stok listesi, yolda") << 0 << 3 << "Durum: Yolda";
        QTest::newRow("yeni stoklar, tedarik") << 1 << 5 << "Durum: Tedarik Sürecinde";
        QTest::newRow("kampanyalı, telefon") << 2 << 2 << "Durum: Telefon Açınız";
        // A state outside the known values, or a list with no DURUM column, hides the label;
        // g.durum is then empty.
        QTest::newRow("bilinmeyen durum gösterilmez") << 0 << 9 << "";
        QTest::newRow("durumu olmayan liste") << 0 << -1 << "";
    }

    void stokDurumuMiktarinYaninda()
    {
        QFETCH(int, liste);
        QFETCH(int, durum);
        SahteSunucu s(ekleyenSunucu(1));
        SahteAna ana;
        ana.sunucu(s.port());
        StokSatiri kalem = ornekKalem();
        kalem.durum = durum;
        const SonucTablosu t = kalemTablosu(kalem);
        Gorulen g;
        QString erisimAdi;
        diyalogdaCalis(m_pencereler, g, 1, false,
                       [&](Tstokayarinti& d) { erisimAdi = d.stokDurumu->accessibleName(); });
        listedenAc(liste, ana, t);
        QVERIFY(g.acildi);
        QTEST(g.durum, "gorulen");
        if (!g.durum.isEmpty())
            QCOMPARE(erisimAdi, g.durum);
    }

    // The server holds the picture's answer: the dialog is on the screen at once with
    // "Yükleniyor…" where the picture goes, the interface thread keeps its pace (a heartbeat
    // timer never misses 100 ms), and the picture fills in when the answer comes. Closing the
    // dialog first is safe: the late answer is dropped, with no message.
    void durakSunucudaDiyalogDonmaz_data()
    {
        QTest::addColumn<bool>("onceKapat");
        QTest::newRow("cevap gelince resim dolar") << false;
        QTest::newRow("cevaptan önce kapatılır") << true;
    }

    void durakSunucudaDiyalogDonmaz()
    {
        QFETCH(bool, onceKapat);
        // The first dialog of the process pays for style and font set-up; that is not a wait
        // on the server.
        {
            // A first dialog opened and closed here takes the one-off set-up time, so it is not
            // counted as a pause of the interface.
            Tstokayarinti isinma(nullptr);
            isinma.show();
            QVERIFY(QTest::qWaitForWindowExposed(&isinma));
        }
        // These are atomics because both the answering code and the test thread read and write
        // them.
        std::atomic<bool> birak{false};
        std::atomic<bool> cevaplandi{false};
        const QByteArray jpeg = jpegBaytlari();
        // The server holds ResimVer5 for at most 1000 x 10 ms = 10 s, then answers with the JPEG
        // and its length.
        SahteSunucu s(metotlarla({{QStringLiteral("ResimVer5"), [&, jpeg](const QByteArray& i) {
                                       // Stalled until the test lets go; a bound keeps a faulty
                                       // client from hanging the run.
                                       for (int n = 0; n < 1000 && !birak; ++n)
                                           std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                       cevaplandi = true;
                                       return SahteSunucu::sonucCevabi(i, "\"" + jpeg.toBase64() + "\"",
                                                                       "[" + QByteArray::number(jpeg.size()) + "]");
                                   }}}));
        SahteAna ana;
        ana.sunucu(s.port());

        QElapsedTimer saat;
        // sonVurus starts at 0 and the clock starts just before the timer, so the first gap is
        // measured from the start as well.
        qint64 sonVurus = 0, enUzunAra = 0;
        int vurus = 0;
        QTimer kalp;
        // A 10 ms heartbeat; the widest gap between two beats must stay within 100 ms for the
        // whole run.
        kalp.setInterval(10);
        connect(&kalp, &QTimer::timeout, this, [&] {
            const qint64 simdi = saat.elapsed();
            enUzunAra = std::max(enUzunAra, simdi - sonVurus);
            sonVurus = simdi;
            ++vurus;
        });

        bool yukleniyorGorundu = false, resimGeldi = false, yukleniyorKalkti = false;
        m_pencereler.pencere<Tstokayarinti>().gosterilerek().ekranda().yap([&](Tstokayarinti& d) {
            yukleniyorGorundu = d.resimYukleniyor->isVisibleTo(&d) &&
                                d.resimYukleniyor->text() == QStringLiteral("Yükleniyor…") &&
                                d.resimYukleniyor->accessibleName() == d.resimYukleniyor->text();
            // The dialog lives on while the server says nothing.
            const int once = vurus;
            // Twenty further beats, at least about 200 ms, must pass while the server is still
            // holding its answer.
            QTRY_VERIFY(vurus >= once + 20);
            QVERIFY(!d.Image1->resimVar());
            // When closing first, the dialog is cancelled before the server is released, so the
            // answer arrives after the dialog is gone.
            if (onceKapat) {
                d.ParcaliTus2->click();
                return;
            }
            birak = true;
            QTRY_VERIFY_WITH_TIMEOUT(d.Image1->resimVar(), 10000);
            resimGeldi = true;
            yukleniyorKalkti = !d.resimYukleniyor->isVisibleTo(&d) && d.resimAlaniGorunur();
            d.ParcaliTus2->click();
        });
        saat.start();
        kalp.start();
        StokSepeteEkle(ana, kalemTablosu(ornekKalem()), 0);
        // Releases the server in every case, so its answer ends and the background work can finish
        // before the final checks.
        birak = true;
        QTRY_VERIFY_WITH_TIMEOUT(cevaplandi.load(), 15000);
        QVERIFY(butunIslerBitsin(15000));
        kalp.stop();
        QVERIFY(m_pencereler.bitti());
        QVERIFY(yukleniyorGorundu);
        QCOMPARE(resimGeldi, !onceKapat);
        QCOMPARE(yukleniyorKalkti, !onceKapat);
        QVERIFY2(enUzunAra <= 100, qPrintable(QStringLiteral("arayüz %1 ms durdu").arg(enUzunAra)));
        QVERIFY(!ana.bagc.Connected());
    }

    // An item without a picture leaves no empty area: once the server has said so and the
    // web picture has ended without one, the picture area closes and the dialog shrinks; with
    // a picture the area stays. The dialog fits a 1350 x 652 screen either way.
    void resimsizKalemdeBosAlanKalmaz_data()
    {
        QTest::addColumn<bool>("resimVar");
        QTest::newRow("resim var: alan kalır") << true;
        QTest::newRow("resim yok: alan kapanır") << false;
    }

    void resimsizKalemdeBosAlanKalmaz()
    {
        QFETCH(bool, resimVar);
        // Without a picture the answer carries empty bytes and a length of 0.
        const QByteArray jpeg = resimVar ? jpegBaytlari() : QByteArray();
        SahteSunucu s(metotlarla({{QStringLiteral("ResimVer5"), [jpeg](const QByteArray& i) {
                                       return SahteSunucu::sonucCevabi(i, "\"" + jpeg.toBase64() + "\"",
                                                                       "[" + QByteArray::number(jpeg.size()) + "]");
                                   }}}));
        SahteAna ana;
        ana.sunucu(s.port());
        // Starts out as the opposite of the expected value, so the final comparison fails if the
        // dialog callback never ran.
        bool alan = !resimVar;
        QSize boyut;
        int resimAlaniYuksekligi = -1;
        m_pencereler.pencere<Tstokayarinti>().gosterilerek().ekranda().yap([&](Tstokayarinti& d) {
            // The height is taken before the picture has settled, so shrinking can be measured
            // against it.
            const int tamYukseklik = d.height();
            // Settled: the server has answered and the web picture has ended.
            QTRY_VERIFY_WITH_TIMEOUT(!d.resimYukleniyor->isVisibleTo(&d), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(d.resimAlaniGorunur(), resimVar, 10000);
            alan = d.resimAlaniGorunur();
            boyut = d.size();
            resimAlaniYuksekligi = d.resimAlani->height();
            if (!resimVar)
                QVERIFY(d.height() < tamYukseklik);
            // Nothing is cut by the shrinking: the controls still have their room.
            QVERIFY(d.height() >= d.minimumSizeHint().height());
            d.ParcaliTus2->click();
        });
        StokSepeteEkle(ana, kalemTablosu(ornekKalem()), 0);
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(alan, resimVar);
        // Both sizes must fit a 1350 x 652 screen; with a picture, its area must also stay taller
        // than 100 pixels.
        QVERIFY(boyut.width() <= 1350 && boyut.height() <= 652);
        if (resimVar)
            QVERIFY(resimAlaniYuksekligi > 100);
    }

private:
    // Holds the dialogs and messages each test expects; cleanup runs its check after every test.
    DiyalogSenaryosu m_pencereler;
};

QTEST_MAIN(TstStokAyrinti)
#include "tst_stokayarinti.moc"
