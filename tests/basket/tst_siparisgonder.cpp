// Delivery and cargo choices and sending the order: the preselections, the lone company, the
// four checks in their order, the confirmation's summary and what is sent.

#include "yardim_sepet.h"

#include "basket/onaysip.h"
#include "basket/secenekgrubu.h"
#include "basket/sepetsayfasi.h"
#include "diyalogsenaryosu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/izgara.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>

using namespace zelvar;

Q_DECLARE_METATYPE(DegisenSatir)

namespace
{

const QString kKurulamiyor = QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");

QList<KargoFirmasi> firmalar()
{
    return {
        {11, 1, QStringLiteral("Anadolu Kargo"), QStringLiteral("Alıcı ödemeli gönderilerde ücret teslimde alınır.")},
        {12, 1, QStringLiteral("Marmara Lojistik"), QStringLiteral("Cumartesi teslimat yapılmaz.")},
        {31, 3, QStringLiteral("Merkez Ambarı"), QStringLiteral("Ambar teslimleri ertesi iş günü yapılır.")},
        {41, 4, QStringLiteral("Doğu Nakliyat"), QStringLiteral("İlk firma")},
        {42, 4, QStringLiteral("Doğu Nakliyat"), QStringLiteral("İkinci firma")}};
}

// A user's click on a radio entry.
void tikla(SecenekGrubu* g, int sira)
{
    QTest::mouseClick(g->dugme(sira), Qt::LeftButton);
}

// A user's pick in the company list.
void firmaSec(QComboBox* c, int sira)
{
    c->setCurrentIndex(sira);
    emit c->activated(sira);
}

QStringList ucTeslim()
{
    return {QStringLiteral("Gel Al"), QStringLiteral("Kargo ile Gönderim"), QStringLiteral("Servis ile Teslim")};
}

struct Kurulum {
    explicit Kurulum(const QList<SepetSatiri>& satirlar = ornekSepet(2, 1), const QStringList& teslimler = ucTeslim())
        : ana((ayarla(satirlar, teslimler), sunucu.port()))
    {
        ana.sepetiGoster();
        sunucu.cagrilariSil();
    }
    void ayarla(const QList<SepetSatiri>& satirlar, const QStringList& teslimler)
    {
        sunucu.setSatirlar(satirlar);
        sunucu.setTeslimler(teslimler);
        sunucu.setKargoTurleri({QStringLiteral("Alıcı Ödemeli"), QStringLiteral("Gönderici Ödemeli"),
                                QStringLiteral("Anlaşmalı Ambar"), QStringLiteral("Özel Taşıma")});
        sunucu.setFirmalar(firmalar());
        sunucu.setUyari(QStringLiteral("Vadesi geçmiş borcunuz var."));
    }
    // Delivery stays preselected; cargo type and company as given.
    void sec(int tur, int firma)
    {
        tikla(s()->boxkargo, tur);
        if (firma >= 0)
            firmaSec(s()->kargocombo, firma);
    }
    SepetSunucusu sunucu;
    SahteAna ana;
    SepetSayfasi* s() const { return ana.sepet(); }
};

// Expects the confirmation and answers it with its "Evet" or "Hayır", keeping what it showed.
struct Onay {
    Onay(DiyalogSenaryosu& pencereler, bool evet)
    {
        pencereler
            .pencere<TONAYSIP>([this](TONAYSIP& o) {
                ozet = o.ozet();
                etiket = o.Label2->text();
                uyari = o.Label3->text();
                baslik = o.windowTitle();
                soru = o.Label1->text();
                dugmeler = {o.Button1->text(), o.Button2->text()};
            })
            .dugme(evet ? QStringLiteral("Evet") : QStringLiteral("Hayır"));
    }
    QString ozet, etiket, uyari, baslik, soru;
    QStringList dugmeler;
};

} // namespace

class TstSiparisGonder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setBaglantiBeklemesi([](int) {});
    }

    void cleanup() { m_pencereler.bitti(); }

    void teslimOnSecimi_data()
    {
        QTest::addColumn<QStringList>("teslimler");
        QTest::addColumn<int>("secili");
        QTest::newRow("üç seçenek: ikincisi") << QStringList{"Gel Al", "Kargo ile Gönderim", "Servis"} << 1;
        QTest::newRow("tek seçenek: o") << QStringList{"Gel Al"} << 0;
        QTest::newRow("seçenek yok") << QStringList{} << -1;
    }

    // Each show rebuilds both groups: the delivery preselected, no cargo type.
    void teslimOnSecimi()
    {
        QFETCH(QStringList, teslimler);
        QFETCH(int, secili);
        Kurulum k(ornekSepet(1, 1), teslimler);
        QCOMPARE(k.s()->teslimbox->sayi(), teslimler.size());
        QCOMPARE(k.s()->teslimbox->secili(), secili);
        if (secili >= 0)
            QCOMPARE(k.s()->teslimbox->kimlik(secili), secili + 1);
        QCOMPARE(k.s()->boxkargo->sayi(), 4);
        QCOMPARE(k.s()->boxkargo->secili(), -1);
        QCOMPARE(k.s()->boxkargo->ad(2), QStringLiteral("Anlaşmalı Ambar"));
    }

    // A cargo type with one company chooses it and shows its warning; with two the list
    // waits for the user; the blank entry clears the warning.
    void kargoFirmalari()
    {
        Kurulum k;
        k.sec(2, -1);
        QCOMPARE(k.sunucu.cagrilar(QStringLiteral("KargolarVer")).value(0).parametreler, (QJsonArray{3}));
        QCOMPARE(k.s()->kargocombo->count(), 2);
        QCOMPARE(k.s()->kargocombo->itemText(0), QStringLiteral(" "));
        QCOMPARE(k.s()->kargocombo->currentIndex(), 1);
        QCOMPARE(k.s()->uyarikargo->text(), QStringLiteral("Ambar teslimleri ertesi iş günü yapılır."));

        k.sec(0, -1);
        QCOMPARE(k.s()->kargocombo->count(), 3);
        QVERIFY(k.s()->kargocombo->currentIndex() <= 0);
        QCOMPARE(k.s()->uyarikargo->text(), QString());
        firmaSec(k.s()->kargocombo, 2);
        QCOMPARE(k.s()->uyarikargo->text(), QStringLiteral("Cumartesi teslimat yapılmaz."));
        firmaSec(k.s()->kargocombo, 0);
        QCOMPARE(k.s()->uyarikargo->text(), QString());
    }

    void kargoTuruSecimYollari_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("secilen");
        QTest::newRow("fare") << QStringLiteral("fare") << 2;
        QTest::newRow("boşluk tuşu") << QStringLiteral("bosluk") << 2;
        QTest::newRow("ok tuşu bir sonrakine geçer") << QStringLiteral("ok") << 2;
        QTest::newRow("erişilebilirlik: değiştir") << QStringLiteral("degistir") << 2;
        QTest::newRow("erişilebilirlik: bas") << QStringLiteral("bas") << 2;
    }

    // However the user picks a cargo type, its companies come: mouse, keyboard, or an assistive
    // tool's actions on the radio button (which check it without a click).
    void kargoTuruSecimYollari()
    {
        QFETCH(QString, yol);
        QFETCH(int, secilen);
        Kurulum k;
        QRadioButton* d = k.s()->boxkargo->dugme(secilen);
        if (yol == QLatin1String("fare")) {
            QTest::mouseClick(d, Qt::LeftButton);
        } else if (yol == QLatin1String("bosluk")) {
            d->setFocus();
            QTest::keyClick(d, Qt::Key_Space);
        } else if (yol == QLatin1String("ok")) {
            // From the entry chosen before (the arrows move a choice, they make none).
            k.s()->boxkargo->setSecili(secilen - 1);
            QRadioButton* onceki = k.s()->boxkargo->dugme(secilen - 1);
            onceki->setFocus();
            QTest::keyClick(onceki, Qt::Key_Down);
        } else {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d);
            QVERIFY(a && a->actionInterface());
            a->actionInterface()->doAction(yol == QLatin1String("bas") ? QAccessibleActionInterface::pressAction()
                                                                       : QAccessibleActionInterface::toggleAction());
        }
        // The press action clicks after a short animation.
        QTRY_COMPARE(k.s()->boxkargo->secili(), secilen);
        QCOMPARE(k.sunucu.cagrilar(QStringLiteral("KargolarVer")).size(), 1);
        QCOMPARE(k.sunucu.cagrilar(QStringLiteral("KargolarVer")).value(0).parametreler, (QJsonArray{secilen + 1}));
        // The type's lone company is chosen with its warning, as after a click.
        QCOMPARE(k.s()->kargocombo->currentIndex(), 1);
        QCOMPARE(k.s()->uyarikargo->text(), QStringLiteral("Ambar teslimleri ertesi iş günü yapılır."));

        // Choosing it again changes nothing; the program's own choice is no user's pick.
        QTest::mouseClick(d, Qt::LeftButton);
        k.s()->boxkargo->setSecili(0);
        QCOMPARE(k.sunucu.cagrilar(QStringLiteral("KargolarVer")).size(), 1);
    }

    void kontrollerSirayla_data()
    {
        QTest::addColumn<int>("isaretli");
        QTest::addColumn<bool>("teslim");
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("firma");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("işaretli satır yok") << 0 << false << -1 << -1 << QStringLiteral("Gönderilecek Parça Yok ");
        QTest::newRow("teslim yok") << 1 << false << -1 << -1 << QStringLiteral("Lütfen Teslim Durumu Seçiniz !");
        QTest::newRow("kargo türü yok") << 1 << true << -1 << -1 << QStringLiteral("Lütfen Kargo Türünü Seçiniz !");
        QTest::newRow("firma yok") << 1 << true << 0 << -1 << QStringLiteral("Lütfen Kargo  Seçiniz !");
        QTest::newRow("boş firma") << 1 << true << 0 << 0 << QStringLiteral("Lütfen Kargo  Seçiniz !");
    }

    // The first failing check warns and ends the action; nothing is asked or sent.
    void kontrollerSirayla()
    {
        QFETCH(int, isaretli);
        QFETCH(bool, teslim);
        QFETCH(int, tur);
        QFETCH(int, firma);
        QFETCH(QString, mesaj);
        Kurulum k(ornekSepet(2, isaretli));
        if (!teslim)
            k.s()->teslimbox->setSecili(-1);
        if (tur >= 0)
            k.sec(tur, firma);
        k.sunucu.cagrilariSil();
        m_pencereler.mesaj(mesaj).baslik(QStringLiteral("Uyarı")); // and no confirmation
        k.s()->Button1->click();
        QVERIFY(m_pencereler.bitti());
        QVERIFY(k.sunucu.cagrilar().isEmpty());
        if (tur >= 0)
            QCOMPARE(k.ana.anaPencere()->focusWidget(), static_cast<QWidget*>(k.s()->kargocombo));
    }

    // The summary: seven lines joined by CR LF, the grand total as shown, the note last, even
    // when empty; the overdue warning under it.
    void onayOzeti()
    {
        Kurulum k(ornekSepet(2, 2));
        k.sec(0, 1);
        Onay onay(m_pencereler, false);
        k.s()->Button1->click();
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(onay.baslik, QStringLiteral("Sipariş Onay"));
        QCOMPARE(onay.soru, QStringLiteral("Yukarıda bilgileri verilen siparişi onaylıyor musunuz ?"));
        QCOMPARE(onay.dugmeler, (QStringList{"Evet", "Hayır"}));
        QCOMPARE(k.s()->geneltoplaml->text(), QStringLiteral("54,00"));
        QCOMPARE(onay.ozet, QStringLiteral("Kullanıcı: Usta Bayi\r\n"
                                           "Cari     : Deneme Otomotiv\r\n"
                                           "Teslim   : Kargo ile Gönderim\r\n"
                                           "Kargo    : Alıcı Ödemeli\r\n"
                                           "Tutar    : 54,00\r\n"
                                           "Kargo    : Anadolu Kargo\r\n"
                                           "Açıklama : "));
        QVERIFY(onay.ozet.endsWith(QStringLiteral("Açıklama : ")));
        QCOMPARE(onay.etiket.count(QLatin1Char('\n')), 6);
        QCOMPARE(onay.uyari, QStringLiteral("Vadesi geçmiş borcunuz var."));
    }

    void yenidenDenetim_data()
    {
        QTest::addColumn<QList<DegisenSatir>>("degisen");
        QTest::addColumn<QStringList>("satir"); // the table's row: barcode, old / new price, old / new stock
        QTest::addColumn<QString>("tutar");
        QTest::newRow("hiçbir şey değişmedi") << QList<DegisenSatir>{} << QStringList{} << QStringLiteral("54,00");
        // Line 101: 1 x 10,00 with 10 % off and 20 % tax; at 12,00 it comes to 12,96 instead of 10,80.
        QTest::newRow("fiyat değişti") << QList<DegisenSatir>{{101, 10, 12, 10, 10, 1, 1}}
                                       << QStringList{"BRK-101", "10,00", "12,00", "Var", "Var"}
                                       << QStringLiteral("56,16");
        QTest::newRow("stok durumu değişti")
            << QList<DegisenSatir>{{102, 20, 20, 10, 10, 1, 0}}
            << QStringList{"BRK-102", "20,00", "20,00", "Var", "Yok"} << QStringLiteral("54,00");
    }

    // Right before the confirmation the ticked lines are checked again: a changed line shows
    // old beside new, and the summary's amount is what the order will come to.
    void yenidenDenetim()
    {
        QFETCH(QList<DegisenSatir>, degisen);
        QFETCH(QStringList, satir);
        QFETCH(QString, tutar);
        Kurulum k(ornekSepet(2, 2));
        k.sunucu.setDegisiklikler({degisen});
        k.sec(0, 1);
        QStringList gorulen;
        QString ozet;
        bool gorunur = false;
        m_pencereler
            .pencere<TONAYSIP>([&](TONAYSIP& o) {
                ozet = o.ozet();
                gorunur = o.degisiklikTablosu->isVisibleTo(&o);
                if (o.degisiklikTablosu->rowCount() > 0)
                    for (int c : {0, 3, 4, 7, 8})
                        gorulen << o.degisiklikTablosu->item(0, c)->text();
            })
            .dugme(QStringLiteral("Hayır"));
        k.s()->Button1->click();
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(k.sunucu.sayi(QStringLiteral("SepetDegisiklikVer")), 1);
        QCOMPARE(gorunur, !degisen.isEmpty());
        QCOMPARE(gorulen, satir);
        QCOMPARE(ozet.section(QStringLiteral("\r\n"), 4, 4), QStringLiteral("Tutar    : ") + tutar);
        QCOMPARE(k.s()->geneltoplaml->text(), QStringLiteral("54,00")); // the basket itself unchanged
    }

    // The figures changed again between the re-check and the order: nothing is ordered, the
    // user is told, and the confirmation comes again with the new figures; its number goes
    // with the order.
    void onaydanSonraYenidenDegisti()
    {
        Kurulum k(ornekSepet(2, 2));
        k.sunucu.setDegisiklikler({{{101, 10, 12, 10, 10, 1, 1}}, {{101, 10, 13, 10, 10, 1, 1}}});
        k.sunucu.setSiparisCevaplari({2, 1});
        k.sec(0, 1);
        QStringList fiyatlar;
        auto oku = [&](TONAYSIP& o) { fiyatlar << o.degisiklikTablosu->item(0, 4)->text(); };
        m_pencereler.pencere<TONAYSIP>(oku).dugme(QStringLiteral("Evet"));
        m_pencereler.mesaj(QRegularExpression(QStringLiteral("yeniden değişti; sipariş gönderilmedi")))
            .baslik(QStringLiteral("Uyarı"));
        m_pencereler.pencere<TONAYSIP>(oku).dugme(QStringLiteral("Evet"));
        m_pencereler.mesaj(QStringLiteral("Siparişiniz Gönderildi !\nSipariş No: 500"));
        k.s()->Button1->click();
        QVERIFY(islerBitsin());
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(fiyatlar, (QStringList{"12,00", "13,00"}));
        const QList<Cagri> c = k.sunucu.cagrilar(QStringLiteral("SiparisKaydet2"));
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0].parametreler.at(7).toInteger(), 1);
        QCOMPARE(c[1].parametreler.at(7).toInteger(), 2);
    }

    // "Hayır" sends nothing and keeps every choice and the note.
    void hayirHicbirSeyGondermez()
    {
        Kurulum k;
        k.sec(0, 1);
        k.s()->aciklamagir->setPlainText(QStringLiteral("acele"));
        Onay onay(m_pencereler, false);
        k.s()->Button1->click();
        QVERIFY(islerBitsin());
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(k.sunucu.sayi(QStringLiteral("SiparisKaydet2")), 0);
        QCOMPARE(k.s()->aciklamagir->toPlainText(), QStringLiteral("acele"));
        QCOMPARE(k.s()->kargocombo->currentIndex(), 1);
        QCOMPARE(k.s()->boxkargo->secili(), 0);
    }

    // "Evet": the order goes with the chosen identifiers and the note; then the notice with the
    // order's number, the reload and an empty note. Two companies of one name send the first.
    void gonderim_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("firma");
        QTest::addColumn<int>("firmaNo");
        QTest::newRow("ikinci firma") << 0 << 2 << 12;
        QTest::newRow("aynı adlı ikinciyi seçince ilki") << 3 << 2 << 41;
    }

    void gonderim()
    {
        QFETCH(int, tur);
        QFETCH(int, firma);
        QFETCH(int, firmaNo);
        Kurulum k(ornekSepet(3, 2));
        tikla(k.s()->teslimbox, 2);
        k.sec(tur, firma);
        k.s()->aciklamagir->setPlainText(QStringLiteral("Öğleden önce\nteslim"));
        k.sunucu.cagrilariSil();
        Onay onay(m_pencereler, true);
        bool yukleniyordu = true;
        m_pencereler.mesaj(QStringLiteral("Siparişiniz Gönderildi !\nSipariş No: 500"))
            .baslik(QStringLiteral("Bilgi"))
            .yap([&](QMessageBox&) { yukleniyordu = k.s()->yukleniyor(); });
        k.s()->Button1->click();
        QVERIFY(m_pencereler.bitti());
        QVERIFY(onay.ozet.endsWith(QStringLiteral("Açıklama : Öğleden önce\nteslim")));
        const QList<Cagri> c = k.sunucu.cagrilar(QStringLiteral("SiparisKaydet2"));
        QCOMPARE(c.size(), 1);
        const QJsonArray p = c[0].parametreler;
        QCOMPARE(p.size(), 8);
        QCOMPARE(p.at(0).toObject().value(QStringLiteral("type")).toString(),
                 QStringLiteral("baglantiu.TSonucBilgisi"));
        QCOMPARE(p.at(1).toInt(), 7);       // carino
        QCOMPARE(p.at(2).toInt(), 3);       // delivery
        QCOMPARE(p.at(3).toInt(), tur + 1); // cargo type
        QCOMPARE(p.at(4).toString(), QStringLiteral("Öğleden önce\nteslim"));
        QCOMPARE(p.at(5).toInt(), 3); // verenid
        QCOMPARE(p.at(6).toInt(), firmaNo);
        QCOMPARE(p.at(7).toInteger(), k.sunucu.sonKontrol()); // the number of the re-check shown
        QCOMPARE(yukleniyordu, false);                        // the notice comes before the reload
        QCOMPARE(k.s()->aciklamagir->toPlainText(), QString());
        QVERIFY(islerBitsin());
        QCOMPARE(k.ana.sekmeBasligi(), QStringLiteral("1=Sepet"));
        QCOMPARE(k.s()->geneltoplaml->text(), QStringLiteral("0,00"));
        // The choices stay for the next order.
        QCOMPARE(k.s()->teslimbox->secili(), 2);
        QCOMPARE(k.s()->kargocombo->currentIndex(), firma);
    }

    // A refused order: the error notice, nothing reloaded, the note stays.
    // The note takes no tab characters: Tab and Shift+Tab move the focus on and back, a
    // pasted tab becomes a space.
    void notSekmeyleTerkEdilir()
    {
        Kurulum k;
        QWidget* pencere = k.ana.anaPencere();
        QApplication::setActiveWindow(pencere);
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        QPlainTextEdit* not_ = k.s()->aciklamagir;
        not_->setFocus();
        QTest::keyClicks(not_, QStringLiteral("acele"));
        QTest::keyClick(not_, Qt::Key_Tab);
        QVERIFY(!not_->hasFocus());
        QWidget* sonraki = QApplication::focusWidget();
        QVERIFY(sonraki);
        QTest::keyClick(sonraki, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(not_->hasFocus());
        QCOMPARE(not_->toPlainText(), QStringLiteral("acele"));
        QGuiApplication::clipboard()->setText(QStringLiteral("\tkapıya\tbırakın"));
        not_->paste();
        QCOMPARE(not_->toPlainText(), QStringLiteral("acele kapıya bırakın"));
    }

    // Ctrl+Enter sends the order from anywhere on the page, the note included, as "Gönder" does.
    void ctrlEnterGonderir_data()
    {
        QTest::addColumn<int>("tus");
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return);
        QTest::newRow("Ctrl+Enter, sayı tuş takımı") << int(Qt::Key_Enter);
    }

    void ctrlEnterGonderir()
    {
        QFETCH(int, tus);
        Kurulum k;
        QWidget* pencere = k.ana.anaPencere();
        QApplication::setActiveWindow(pencere);
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        k.sec(0, 1);
        QVERIFY(k.s()->Button1->toolTip().contains(QStringLiteral("Ctrl+Enter")));
        k.s()->aciklamagir->setFocus();
        QTest::keyClicks(k.s()->aciklamagir, QStringLiteral("acele"));
        Onay onay(m_pencereler, true);
        m_pencereler.mesaj(QStringLiteral("Siparişiniz Gönderildi !\nSipariş No: 500"));
        QTest::keyClick(k.s()->aciklamagir, Qt::Key(tus), Qt::ControlModifier);
        QVERIFY(m_pencereler.bitti());
        const QList<Cagri> c = k.sunucu.cagrilar(QStringLiteral("SiparisKaydet2"));
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].parametreler.at(4).toString(), QStringLiteral("acele"));
        QVERIFY(islerBitsin());
    }

    void sunucuReddeder()
    {
        Kurulum k;
        k.sunucu.setSiparisSonucu(false);
        k.sec(0, 1);
        k.s()->aciklamagir->setPlainText(QStringLiteral("not"));
        Onay onay(m_pencereler, true);
        m_pencereler.mesaj(QStringLiteral("Sipariş Göndermede Hata")).baslik(QStringLiteral("Hata"));
        k.s()->Button1->click();
        QVERIFY(islerBitsin());
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(k.sunucu.sayi(QStringLiteral("SepetVer2")), 0);
        QCOMPARE(k.s()->aciklamagir->toPlainText(), QStringLiteral("not"));
    }

    // An error raised by the call itself is shown with its text; no reload, the note stays.
    void cagriHatasi()
    {
        Kurulum k;
        k.sunucu.setHatali(QStringLiteral("SiparisKaydet2"));
        k.sec(0, 1);
        k.s()->aciklamagir->setPlainText(QStringLiteral("not"));
        Onay onay(m_pencereler, true);
        m_pencereler.mesaj(QStringLiteral("SiparisKaydet2 başarısız"));
        k.s()->Button1->click();
        QVERIFY(islerBitsin());
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(k.sunucu.sayi(QStringLiteral("SepetVer2")), 0);
        QCOMPARE(k.s()->aciklamagir->toPlainText(), QStringLiteral("not"));
    }

    // The connection breaks where the order's answer should come: the list of orders tells
    // whether it arrived, and the dealer is told so; the order is never sent a second time.
    void cevapGelmeden_data()
    {
        QTest::addColumn<int>("kopma");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("ulasti");
        QTest::newRow("kaydedildikten sonra koptu")
            << int(SepetSunucusu::Kopma::KaydedipKoptu)
            << QStringLiteral("^Bağlantı koptu, ancak siparişiniz sunucuya ulaşmış \\(Sipariş No: 500\\)") << true;
        QTest::newRow("kaydedilmeden koptu")
            << int(SepetSunucusu::Kopma::KaydetmedenKoptu)
            << QStringLiteral("^Bağlantı koptuğu için siparişiniz sunucuya ulaşmadı\\. Sepetiniz olduğu gibi") << false;
        QTest::newRow("denetim de yapılamadı")
            << int(SepetSunucusu::Kopma::DenetimYok)
            << QStringLiteral("^Bağlantı koptu ve siparişinizin sunucuya ulaşıp ulaşmadığı anlaşılamadı") << false;
    }

    void cevapGelmeden()
    {
        QFETCH(int, kopma);
        QFETCH(QString, mesaj);
        QFETCH(bool, ulasti);
        Kurulum k;
        k.sunucu.setKopma(SepetSunucusu::Kopma(kopma));
        k.sec(0, 1);
        k.s()->aciklamagir->setPlainText(QStringLiteral("not"));
        Onay onay(m_pencereler, true);
        m_pencereler.mesaj(QRegularExpression(mesaj));
        k.s()->Button1->click();
        QVERIFY(islerBitsin());
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(k.sunucu.sayi(QStringLiteral("SiparisKaydet2")), 1);
        QCOMPARE(k.sunucu.sayi(QStringLiteral("SepetVer2")) > 0, ulasti);
        QCOMPARE(k.s()->aciklamagir->toPlainText(), ulasti ? QString() : QStringLiteral("not"));
    }

    void baglantiYokken_data()
    {
        QTest::addColumn<bool>("onaydan");
        QTest::newRow("denetlerken: onay sorulmaz") << true;
        QTest::newRow("gönderirken: hata bildirilir") << false;
    }

    // The server gone: before the confirmation the re-check cannot be made, so only the guard's
    // message comes; gone after it, the guard's message, then the failure notice.
    void baglantiYokken()
    {
        QFETCH(bool, onaydan);
        Kurulum k;
        k.sec(0, 1);
        QTcpServer t;
        t.listen(QHostAddress::LocalHost, 0);
        const quint16 bos = t.serverPort();
        t.close();
        auto kapat = [&k, bos] { k.ana.baglanti().Params()[QStringLiteral("Port")] = QString::number(bos); };
        if (onaydan) {
            kapat();
            m_pencereler.mesaj(kKurulamiyor);
        } else {
            m_pencereler.pencere<TONAYSIP>([&](TONAYSIP&) { kapat(); }).dugme(QStringLiteral("Evet"));
            m_pencereler.mesaj(kKurulamiyor);
            m_pencereler.mesaj(QStringLiteral("Sipariş Göndermede Hata"));
        }
        k.s()->Button1->click();
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(k.sunucu.sayi(QStringLiteral("SiparisKaydet2")), 0);
    }

    // Showing the tab again clears the cargo type while the old companies stay in the list;
    // "Gönder" stops at the cargo type.
    void sekmeYenidenGosterilince()
    {
        Kurulum k;
        k.sec(0, 1);
        QVERIFY(k.ana.yenidenGoster());
        QCOMPARE(k.s()->boxkargo->secili(), -1);
        QCOMPARE(k.s()->teslimbox->secili(), 1);
        QCOMPARE(k.s()->kargocombo->count(), 3);
        m_pencereler.mesaj(QStringLiteral("Lütfen Kargo Türünü Seçiniz !"));
        k.s()->Button1->click();
        QVERIFY(m_pencereler.bitti());
    }

private:
    DiyalogSenaryosu m_pencereler;
};

QTEST_MAIN(TstSiparisGonder)
#include "tst_siparisgonder.moc"
