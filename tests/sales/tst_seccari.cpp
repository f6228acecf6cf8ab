// The staff console against a scripted server: what the search and the state buttons send,
// the counters, the side panel, choosing (and what cannot be chosen), the balances of the
// focused dealer, the three reports and where they land, "Vazgeç", and an unreachable server.

#include "anataklidi.h"
#include "diyalogsenaryosu.h"
#include "platform/surec.h"
#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "sahteplatform.h"
#include "sales/kayit.h"
#include "sales/seccari.h"
#include "sales/tarihsec.h"
#include "widgets/baglantikontrol.h"
#include "widgets/hizmetler.h"
#include "widgets/izgara.h"
#include "widgets/kayitliparcalar.h"
#include "yardim_konsol.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

namespace
{

// The exact text the connection-failure message box must show, as scripted in DiyalogSenaryosu.
const QString kBaglantiMesaji = QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");

// Builds a dealer row with only its number, code and name set; every other field keeps its
// default.
CariSatiri cari(int carino, const QString& kod, const QString& ad)
{
    CariSatiri c;
    c.carino = carino;
    c.carikod = kod;
    c.cariadi = ad;
    return c;
}

// A PDF-looking stream of `n` bytes.
QByteArray ornekPdf(int n)
{
    // Starts with the PDF header, pads with cycling letters, then truncates so the result is
    // exactly n bytes long. This holds even below the header's length, so ornekPdf(0) is empty.
    QByteArray b("%PDF-1.4\n");
    while (b.size() < n)
        b.append(char('a' + b.size() % 26));
    b.truncate(n);
    return b;
}

// The balances window of the account pages, as the console calls it.
class BakiyeTaklidi : public HesapHizmeti
{
public:
    // Records the connection, a copy of the record and the number of calls, so a test can see what
    // the console passed on.
    void siparisHareketleriniGoster(int) override {}
    void bakiyeleriGoster() override {}
    void cariBakiyeleriniGoster(Baglanti& bag, const TSonucBilgisi& bilgi) override
    {
        baglanti = &bag;
        kayit.Kopyala(bilgi);
        ++cagri;
    }
    Baglanti* baglanti = nullptr;
    TSonucBilgisi kayit;
    int cagri = 0;
};

// A port on which nobody listens.
quint16 bosPort()
{
    // Listens on a port the system picks, and closes it when s is destroyed on return, leaving a
    // port with no listener.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

class TstSecCari : public QObject
{
    Q_OBJECT

    AtolyePlatformu m_platform; // the documents folder is a temporary folder of its own
    // Scripted dialogs and message boxes. cleanup checks that every one of them was used.
    DiyalogSenaryosu m_pencereler;
    // A fresh scripted server is made for each test in init, so recorded requests never carry
    // over.
    std::unique_ptr<KonsolSunucusu> m_sunucu;
    Baglanti m_bag;
    TSonucBilgisi m_bilgi;
    QList<int> m_cikislar;

    // Each call gives a new console wired to the test's shared connection and record. Those two
    // persist across tests and are reset in init.
    std::unique_ptr<Tseccari> konsol()
    {
        auto c = std::make_unique<Tseccari>();
        c->bag = &m_bag;
        c->bilgim = &m_bilgi;
        return c;
    }

    // Points the shared connection at the given local port through its HostName and Port
    // parameters.
    void sunucuyaBagla(quint16 port)
    {
        m_bag.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        m_bag.Params()[QStringLiteral("Port")] = QString::number(port);
    }

    QString belge(const QString& ad) const { return QDir(m_platform.belgeler).filePath(ad); }

private Q_SLOTS:
    void initTestCase()
    {
        // Exit codes are recorded instead of ending the process, so the "Vazgeç" path can be
        // checked. The baglanti wait hook is set to do nothing.
        setCikisYakalayici([this](int kod) { m_cikislar << kod; });
        setBaglantiBeklemesi([](int) {});
    }

    void cleanupTestCase()
    {
        // Empty hooks are put back once every test has run.
        setCikisYakalayici({});
        setBaglantiBeklemesi({});
    }

    void init()
    {
        // The record is reset to sirano 77, user SELMA, customer type 2 and account 1 / C001, so
        // tests can see whether choosing changed it. The documents folder is emptied so file
        // checks only see what this test wrote.
        m_sunucu = std::make_unique<KonsolSunucusu>();
        sunucuyaBagla(m_sunucu->port());
        m_bilgi = TSonucBilgisi();
        m_bilgi.setSirano(77);
        m_bilgi.setADI(QStringLiteral("SELMA"));
        m_bilgi.setMusteriTipi(2);
        m_bilgi.setCARINO(1);
        m_bilgi.setcarikod(QStringLiteral("C001"));
        m_bilgi.setCariAdi(QStringLiteral("AKDENİZ OTO"));
        m_cikislar.clear();
        m_platform.acilanlar.clear();
        for (const QString& f : QDir(m_platform.belgeler).entryList(QDir::Files))
            QFile::remove(belge(f));
    }

    void cleanup() { QVERIFY(m_pencereler.bitti()); }

    void sayaclar_data()
    {
        QTest::addColumn<int>("sepet");
        QTest::addColumn<QString>("yazi");
        // The basket counter text is empty for zero or a negative count, and the number itself
        // otherwise.
        QTest::newRow("sıfır boş") << 0 << "";
        QTest::newRow("eksi boş") << -3 << "";
        QTest::newRow("bir") << 1 << "1";
        QTest::newRow("büyük sayı") << 12345 << "12345";
    }

    void sayaclar()
    {
        QFETCH(int, sepet);
        QFETCH(QString, yazi);
        m_sunucu->setSepetSayisi(sepet);
        // The six state counters, in button order; the fourth is zero.
        m_sunucu->setSayaclar(2, 3, 0, 5, 6, 17);
        auto c = konsol();
        QVERIFY(c->SepetSayisiYaz());
        QVERIFY(c->TusSonuclari());
        QCOMPARE(c->sepettus->text(), yazi);
        // The six states show their numbers, a zero included.
        const QStringList durumlar{c->alinditus->text(),         c->onaylanditus->text(),  c->goruldutus->text(),
                                   c->parcalihazirlandi->text(), c->hazirlanditus->text(), c->sevktus->text()};
        QCOMPARE(durumlar, (QStringList{"2", "3", "0", "5", "6", "17"}));
        QVERIFY(c->sevktus->accessibleName().endsWith(QStringLiteral(": 17")));
        // Both counters took the console's session record.
        const QJsonObject gonderilen = m_sunucu->istekler(QStringLiteral("SepetSayisi")).value(0).at(0).toObject();
        QCOMPARE(gonderilen.value(QStringLiteral("fields")).toObject().value(QStringLiteral("FSirano")).toInt(), 77);
        QCOMPARE(m_sunucu->istekler(QStringLiteral("TusSonuclariVer")).size(), 1);
    }

    void aramaMetni_data()
    {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("gonderilen");
        QTest::newRow("noktasız ı i olur") << "ışıklı oto"
                                           << "işikli oto";
        // Only the dotless ı is replaced. Capital I, dotted İ and every other Turkish letter pass
        // through unchanged.
        QTest::newRow("başka harf değişmez") << "IİiıÇĞÖŞÜçğöşü"
                                             << "IİiiÇĞÖŞÜçğöşü";
        QTest::newRow("uçlar kırpılır") << "  KADIKÖY ıI  "
                                        << "KADIKÖY iI";
        // A box holding only spaces is trimmed to an empty string, which the search treats as
        // "list all".
        QTest::newRow("boşluklar hepsini listeler") << "   "
                                                    << "";
    }

    void aramaMetni()
    {
        QFETCH(QString, kutu);
        QFETCH(QString, gonderilen);
        m_sunucu->setCariler({cari(5, QStringLiteral("C005"), QStringLiteral("BEŞ OTO")),
                              cari(6, QStringLiteral("C006"), QStringLiteral("ALTI OTO"))});
        auto c = konsol();
        c->NEdit1->setText(kutu);
        QTest::keyClick(c->NEdit1, Qt::Key_Return);

        const QList<QJsonArray> istekler = m_sunucu->istekler(QStringLiteral("CariAra"));
        QCOMPARE(istekler.size(), 1);
        // The search text is the second parameter of CariAra.
        QCOMPARE(istekler[0].at(1).toString(), gonderilen);
        QCOMPARE(c->CARILER().satirSayisi(), 2);
        // The first row is focused and fills the side panel; the box's text is selected again.
        QCOMPARE(c->cxGrid1DBTableView1->odakSatiri(), 0);
        QVERIFY(c->GroupBox1->isVisibleTo(c.get()));
        QCOMPARE(c->carikod->text(), QStringLiteral("C005"));
        // The whole box text is selected, so the next typing replaces it.
        QCOMPARE(c->NEdit1->selectedText(), c->NEdit1->text());
    }

    // Enter again on a search that left one dealer chooses it; with several, or with the box
    // changed since, Enter searches again.
    void tekCariEnterIleSecilir_data()
    {
        QTest::addColumn<int>("cariSayisi");
        QTest::addColumn<QString>("ikinciMetin");
        QTest::addColumn<bool>("secildi");
        QTest::newRow("tek cari") << 1 << "C005" << true;
        QTest::newRow("iki cari") << 2 << "C005" << false;
        QTest::newRow("metin değişti") << 1 << "C00" << false;
    }

    void tekCariEnterIleSecilir()
    {
        QFETCH(int, cariSayisi);
        QFETCH(QString, ikinciMetin);
        QFETCH(bool, secildi);
        QList<CariSatiri> cariler{cari(5, QStringLiteral("C005"), QStringLiteral("BEŞ OTO"))};
        if (cariSayisi > 1)
            cariler << cari(6, QStringLiteral("C006"), QStringLiteral("ALTI OTO"));
        m_sunucu->setCariler(cariler);
        auto c = konsol();
        // The console is shown because choosing closes it as an accepted dialog.
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.get()));
        c->NEdit1->setText(QStringLiteral("C005"));
        QTest::keyClick(c->NEdit1, Qt::Key_Return);
        // The first Enter always searches. The second either accepts with dealer 5 copied into the
        // record, or sends a second CariAra.
        QCOMPARE(c->CARILER().satirSayisi(), cariSayisi);
        QVERIFY(c->isVisible());
        c->NEdit1->setText(ikinciMetin);
        QTest::keyClick(c->NEdit1, Qt::Key_Return);
        QCOMPARE(c->result() == QDialog::Accepted, secildi);
        QCOMPARE(m_bilgi.CARINO(), secildi ? 5 : 1);
        QCOMPARE(m_sunucu->istekler(QStringLiteral("CariAra")).size(), secildi ? 1 : 2);
    }

    // A state list of one dealer is not chosen by Enter in the search box.
    void durumListesindeEnterArar()
    {
        m_sunucu->setCariler({cari(5, QStringLiteral("C005"), QStringLiteral("BEŞ OTO"))});
        auto c = konsol();
        // The state list comes from CariSepetVer, so the single CariAra counted below can only
        // come from the Enter.
        QTest::mouseClick(c->alinditus, Qt::LeftButton);
        QCOMPARE(c->CARILER().satirSayisi(), 1);
        QTest::keyClick(c->NEdit1, Qt::Key_Return);
        QVERIFY(c->result() != QDialog::Accepted);
        QCOMPARE(m_sunucu->istekler(QStringLiteral("CariAra")).size(), 1);
    }

    // The shown columns are captioned in words, and each state button says its state beside its
    // count, whole, whatever the fonts.
    void okunurBasliklarVeDurumAdlari()
    {
        // 123456 makes a wide count, to test that the "Hazırlanan" button still fits.
        m_sunucu->setSayaclar(2, 3, 0, 5, 123456, 17);
        auto c = konsol();
        QVERIFY(c->TusSonuclari());
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.get()));
        QStringList basliklar;
        for (const SutunTanimi& t : c->cxGrid1DBTableView1->sutunlar())
            if (t.gorunur)
                basliklar << t.baslik;
        QCOMPARE(basliklar, (QStringList{"Cari Kodu", "Cari Adı", "Satıcısı", "Bakiye (TL)", "Durum", "Sepette",
                                         "Yeni Alınan", "Onaylanan", "Görülen", "Hazırlanan", "Eksik Hazırlanan"}));
        const QList<QPair<QToolButton*, QString>> dugmeler{{c->sepettus, "Sepette"},
                                                           {c->alinditus, "Yeni Alınan"},
                                                           {c->onaylanditus, "Onaylanan"},
                                                           {c->goruldutus, "Görülen"},
                                                           {c->parcalihazirlandi, "Eksik Hazırlanan"},
                                                           {c->hazirlanditus, "Hazırlanan"},
                                                           {c->sevktus, "Sevk Edilen"}};
        // Each button must fit its icon plus the wider of its own text and the state name drawn at
        // 11 px, not bold. Each must also be at least 155 px wide.
        for (const auto& [d, ad] : dugmeler) {
            QFont kucuk = d->font();
            kucuk.setPixelSize(11);
            kucuk.setBold(false);
            const int metin = std::max(QFontMetrics(d->font()).horizontalAdvance(d->text()),
                                       QFontMetrics(kucuk).horizontalAdvance(ad));
            QVERIFY2(d->width() >= d->iconSize().width() + metin, qPrintable(ad));
            QVERIFY2(d->width() >= 155, qPrintable(ad));
        }
    }

    void tumCariler()
    {
        auto c = konsol();
        c->NEdit1->setText(QStringLiteral("AKDENİZ"));
        // sBitBtn2 empties the box and sends an empty search, which lists every dealer.
        QTest::mouseClick(c->sBitBtn2, Qt::LeftButton);
        QCOMPARE(c->NEdit1->text(), QString());
        QCOMPARE(m_sunucu->istekler(QStringLiteral("CariAra")).value(0).at(1).toString(), QString());
    }

    void durumDugmeleri_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("durum");
        // Each button's object name and the state code, 1 to 7, that it sends as the second
        // parameter of CariSepetVer.
        QTest::newRow("sepet") << "sepettus" << 1;
        QTest::newRow("alındı") << "alinditus" << 2;
        QTest::newRow("onaylandı") << "onaylanditus" << 3;
        QTest::newRow("görüldü") << "goruldutus" << 4;
        QTest::newRow("parçalı") << "parcalihazirlandi" << 5;
        QTest::newRow("hazırlandı") << "hazirlanditus" << 6;
        QTest::newRow("sevk") << "sevktus" << 7;
    }

    void durumDugmeleri()
    {
        QFETCH(QString, dugme);
        QFETCH(int, durum);
        m_sunucu->setCariler({cari(5, QStringLiteral("C005"), QStringLiteral("BEŞ OTO"))});
        auto c = konsol();
        c->show();
        // The window must be active for the focus checks to mean anything.
        QVERIFY(QTest::qWaitForWindowActive(c.get()));
        auto* d = c->findChild<QToolButton*>(dugme);
        QVERIFY(d);
        // Focus is put on the button first, so the assertion shows the basket button moving focus
        // to the box rather than focus simply staying there.
        d->setFocus();
        QTest::mouseClick(d, Qt::LeftButton);
        const QList<QJsonArray> istekler = m_sunucu->istekler(QStringLiteral("CariSepetVer"));
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].at(1).toInt(), durum);
        QCOMPARE(c->CARILER().satirSayisi(), 1);
        // Only the basket button hands the focus back to the search box.
        QCOMPARE(c->NEdit1->hasFocus(), durum == 1);
    }

    void bosDurumListesi()
    {
        m_sunucu->setCariler({cari(5, QStringLiteral("C005"), QStringLiteral("BEŞ OTO"))});
        auto c = konsol();
        c->show();
        QTest::mouseClick(c->sBitBtn2, Qt::LeftButton);
        QVERIFY(c->GroupBox1->isVisible());
        // A refill that comes back empty leaves no focused row (-1) and hides the side panel.
        m_sunucu->setCariler({});
        QTest::mouseClick(c->hazirlanditus, Qt::LeftButton);
        QCOMPARE(c->CARILER().satirSayisi(), 0);
        QCOMPARE(c->cxGrid1DBTableView1->odakSatiri(), -1);
        QVERIFY(!c->GroupBox1->isVisible());
        // Choosing from an empty list does nothing.
        QTest::mouseClick(c->Button1, Qt::LeftButton);
        QVERIFY(c->isVisible());
        // The record still holds account 1.
        QCOMPARE(m_bilgi.CARINO(), 1);
    }

    void carinoSifirSecilemez()
    {
        // Row 0 carries carino 0, which neither Button1 nor Enter in the grid may choose. A report
        // is set up so that a stray request would be recorded.
        m_sunucu->setCariler({cari(0, QStringLiteral("TOPLAM"), QStringLiteral("GENEL TOPLAM")),
                              cari(7, QStringLiteral("C007"), QStringLiteral("YEDİ OTO"))});
        m_sunucu->setRapor(ornekPdf(100), 100);
        auto c = konsol();
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.get()));
        QTest::mouseClick(c->sBitBtn2, Qt::LeftButton);
        QCOMPARE(c->cxGrid1DBTableView1->odakSatiri(), 0);

        QTest::mouseClick(c->Button1, Qt::LeftButton);
        QTest::keyClick(c->cxGrid1DBTableView1->gorunum(), Qt::Key_Return);
        QVERIFY(c->isVisible());
        QCOMPARE(m_bilgi.CARINO(), 1);
        QCOMPARE(m_bilgi.carikod(), QStringLiteral("C001"));

        // Its menu offers no report of its own; asking anyway opens no date dialog.
        c->PopupMenu1->popup(c->mapToGlobal(QPoint(10, 10)));
        QVERIFY(!c->C1->isEnabled());
        QVERIFY(!c->CariAlSatTablosuSatcl1->isEnabled());
        QVERIFY(c->CariTopluAlacakVadeleri1->isEnabled());
        c->PopupMenu1->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Calling the handlers directly, past the disabled menu items, still sends no RaporGetir.
        c->C1Click();
        c->CariAlSatTablosuSatcl1Click();
        QVERIFY(m_sunucu->istekler(QStringLiteral("RaporGetir")).isEmpty());

        // The next row is chosen by a double click.
        QTableView* v = c->cxGrid1DBTableView1->gorunum();
        const QRect satir = v->visualRect(v->model()->index(1, 1));
        // The single click focuses row 1 before the double click chooses it.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, satir.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, satir.center());
        QCOMPARE(c->result(), int(QDialog::Accepted));
        QVERIFY(!c->isVisible());
        QCOMPARE(m_bilgi.CARINO(), 7);
        QCOMPARE(m_bilgi.carikod(), QStringLiteral("C007"));
        // Only the dealer fields are copied into the record; ADI stays SELMA.
        QCOMPARE(m_bilgi.CariAdi(), QStringLiteral("YEDİ OTO"));
        QCOMPARE(m_bilgi.ADI(), QStringLiteral("SELMA"));
    }

    void yanPanel()
    {
        const QLocale onceki;
        // The Turkish default locale is active while the panel fills, so the balance reads
        // "1.234,50". It is restored before the checks, since the label already holds the text.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        CariSatiri s = cari(9, QStringLiteral("C009"), QStringLiteral("DOKUZ OTO"));
        s.bakiye = 1234.5;
        s.durum = QStringLiteral("(B) Borçlu");
        s.ilce = QStringLiteral("KADIKÖY");
        s.il = QStringLiteral("İSTANBUL");
        s.vergidairesi = QStringLiteral("KOZYATAĞI");
        s.vergino = QStringLiteral("1234567890");
        s.tel1 = QStringLiteral("0216 000 00 01");
        s.fax2 = QStringLiteral("0216 000 00 09");
        s.indirim = QStringLiteral("25+10");
        s.vade = 60;
        s.yetkili = QStringLiteral("<b>Ayşe</b>");
        m_sunucu->setCariler({s});
        auto c = konsol();
        QTest::mouseClick(c->sBitBtn2, Qt::LeftButton);
        QLocale::setDefault(onceki);
        // District and city are joined with '/', and so are tax office and number.
        QCOMPARE(c->ilce->text(), QStringLiteral("KADIKÖY/İSTANBUL"));
        QCOMPARE(c->vergi->text(), QStringLiteral("KOZYATAĞI/1234567890"));
        QCOMPARE(c->telefon1->text(), QStringLiteral("0216 000 00 01"));
        QCOMPARE(c->fax2->text(), QStringLiteral("0216 000 00 09"));
        QCOMPARE(c->indirim->text(), QStringLiteral("25+10"));
        QCOMPARE(c->vade->text(), QStringLiteral("60"));
        // The balance is followed by the durum text.
        QCOMPARE(c->bakiye->text(), QStringLiteral("1.234,50 (B) Borçlu"));
        // The yetkili label is plain text, so the markup in the name is shown as written and never
        // interpreted.
        QCOMPARE(c->yetkili->textFormat(), Qt::PlainText);
    }

    void bakiyeler()
    {
        m_sunucu->setCariler({cari(7, QStringLiteral("C007"), QStringLiteral("YEDİ OTO"))});
        BakiyeTaklidi hesap;
        auto c = konsol();
        c->hesap = &hesap;
        QTest::mouseClick(c->sBitBtn2, Qt::LeftButton);
        // B1 hands over the console's connection and a copy of the record. The copy carries the
        // focused row's carino 7 but keeps MusteriTipi 2 and Sirano 77 from the console.
        c->B1->trigger();
        QCOMPARE(hesap.cagri, 1);
        QCOMPARE(hesap.baglanti, &m_bag);
        QCOMPARE(hesap.kayit.CARINO(), 7);
        QCOMPARE(hesap.kayit.MusteriTipi(), 2);
        QCOMPARE(hesap.kayit.Sirano(), 77);
        // The console's own record stays with the dealer it was opened for.
        QCOMPARE(m_bilgi.CARINO(), 1);
    }

    void raporlar_data()
    {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<int>("raporno");
        QTest::addColumn<int>("carino");
        QTest::addColumn<QString>("satici");
        QTest::addColumn<bool>("ikiTarih");
        // Per row: action name, customer type, expected file, report number, account sent,
        // salesperson sent, and whether two dates are asked. For the bulk due-dates report, type 1
        // sends the user's name SELMA and type 2 sends ".".
        QTest::newRow("cari özeti") << "C1" << 2 << "rapor1240.pdf" << 6 << 1234 << "AHMET YILMAZ" << false;
        QTest::newRow("toplu vadeler, tip 2")
            << "CariTopluAlacakVadeleri1" << 2 << "rapor6.pdf" << 6 << 0 << "." << false;
        QTest::newRow("toplu vadeler, tip 1")
            << "CariTopluAlacakVadeleri1" << 1 << "rapor6.pdf" << 6 << 0 << "SELMA" << false;
        // The account the console was opened for (1), with the focused row's salesperson.
        QTest::newRow("alış satış tablosu")
            << "CariAlSatTablosuSatcl1" << 2 << "rapor8.pdf" << 7 << 1 << "AHMET YILMAZ" << true;
    }

    void raporlar()
    {
        QFETCH(QString, eylem);
        QFETCH(int, tip);
        QFETCH(QString, dosya);
        QFETCH(int, raporno);
        QFETCH(int, carino);
        QFETCH(QString, satici);
        QFETCH(bool, ikiTarih);
        m_bilgi.setMusteriTipi(tip);
        const QByteArray pdf = ornekPdf(3 * 1024 + 17);
        m_sunucu->setRapor(pdf, pdf.size());
        m_sunucu->setCariler({cari(1234, QStringLiteral("C1234"), QStringLiteral("BİN OTO"))});
        auto c = konsol();
        QTest::mouseClick(c->sBitBtn2, Qt::LeftButton);

        const QDateTime t1(QDate(2024, 3, 1), QTime(18, 0));
        const QDateTime t2(QDate(2024, 3, 31), QTime(6, 0));
        // The date dialog is scripted before the action fires. The callback checks the title,
        // checks that the second picker and its label show only for two-date reports, and sets
        // both pickers; "Seç" then closes it.
        m_pencereler
            .pencere<Ttarihsec>([&](Ttarihsec& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Tarih Seç"));
                QCOMPARE(d.DateTimePicker2->isVisibleTo(&d), ikiTarih);
                QCOMPARE(d.Label2->isVisibleTo(&d), ikiTarih);
                d.DateTimePicker1->setDateTime(t1);
                d.DateTimePicker2->setDateTime(t2);
            })
            .dugme(QStringLiteral("Seç"));
        c->findChild<QAction*>(eylem)->trigger();
        QVERIFY(m_pencereler.bitti());

        const QList<QJsonArray> istekler = m_sunucu->istekler(QStringLiteral("RaporGetir"));
        QCOMPARE(istekler.size(), 1);
        const QJsonArray& p = istekler[0];
        // The report number is sent twice, followed by the session sirano 77, then the account and
        // the salesperson.
        QCOMPARE(p.at(0).toInt(), raporno);
        QCOMPARE(p.at(1).toInt(), raporno);
        QCOMPARE(p.at(2).toInt(), 77);
        QCOMPARE(p.at(3).toInt(), carino);
        QCOMPARE(p.at(4).toString(), satici);
        QCOMPARE(p.at(5).toDouble(), OleTarihi(t1));
        // Dates go as OLE day numbers; with a single date, both ends of the range are t1.
        QCOMPARE(p.at(6).toDouble(), OleTarihi(ikiTarih ? t2 : t1));
        // 45352.75 is 1 March 2024 at 18:00, the .75 being 18 of 24 hours.
        QCOMPARE(OleTarihi(t1), 45352.75);

        QFile f(belge(dosya));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), pdf);
        // In every row the file number is raporno plus carino: 6+1234 gives rapor1240, 6+0 gives
        // rapor6, and 7+1 gives rapor8.
        QCOMPARE(Tseccari::raporYolu(raporno, carino), belge(dosya));
        // The platform was asked to open the saved file once, recorded as "dosya:" followed by its
        // path.
        QCOMPARE(m_platform.acilanlar, QStringList{QStringLiteral("dosya:") + belge(dosya)});
    }

    void raporGelmezse_data()
    {
        QTest::addColumn<int>("fark"); // announced length minus the bytes sent
        QTest::addColumn<bool>("sifir");
        QTest::addColumn<bool>("hata");
        QTest::newRow("eksik geldi") << 1 << false << false;
        QTest::newRow("fazla geldi") << -1 << false << false;
        QTest::newRow("boy sıfır") << 0 << true << false;
        QTest::newRow("sunucu hatası") << 0 << false << true;
    }

    // A report that does not come whole leaves no file (an older one is gone), opens nothing
    // and says nothing.
    void raporGelmezse()
    {
        QFETCH(int, fark);
        QFETCH(bool, sifir);
        QFETCH(bool, hata);
        const QByteArray pdf = ornekPdf(2048);
        // The announced length differs from the bytes by fark, or is 0 when sifir is set.
        m_sunucu->setRapor(pdf, sifir ? 0 : pdf.size() + fark);
        m_sunucu->setCariler({cari(1234, QStringLiteral("C1234"), QStringLiteral("BİN OTO"))});
        auto c = konsol();
        QTest::mouseClick(c->sBitBtn2, Qt::LeftButton);
        // The error is set only after the search, so the list still fills and a row is focused.
        if (hata)
            m_sunucu->setHata(QStringLiteral("Rapor hazırlanamadı"));
        // An older report under the same name is planted first, to show that a failed fetch
        // removes it.
        QFile eski(belge(QStringLiteral("rapor1240.pdf")));
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("ESKİ RAPOR");
        eski.close();

        m_pencereler.pencere<Ttarihsec>().dugme(QStringLiteral("Seç"));
        c->C1->trigger();
        QCOMPARE(m_sunucu->istekler(QStringLiteral("RaporGetir")).size(), 1);
        QVERIFY(!QFile::exists(belge(QStringLiteral("rapor1240.pdf"))));
        QVERIFY(m_platform.acilanlar.isEmpty());
        // Hidden entries are listed too, so no stray file of any kind may remain.
        QCOMPARE(QDir(m_platform.belgeler).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void tarihSorulmazsaRaporYok()
    {
        m_sunucu->setCariler({cari(1234, QStringLiteral("C1234"), QStringLiteral("BİN OTO"))});
        auto c = konsol();
        QTest::mouseClick(c->sBitBtn2, Qt::LeftButton);
        // Rejecting the date dialog stops before any request is sent.
        m_pencereler.pencere<Ttarihsec>().sonuc(QDialog::Rejected);
        c->C1->trigger();
        QVERIFY(m_sunucu->istekler(QStringLiteral("RaporGetir")).isEmpty());
    }

    void parcalarHalindeKaydedilir_data()
    {
        QTest::addColumn<int>("bayt");
        QTest::addColumn<int>("bildirilen");
        QTest::addColumn<bool>("yazildi");
        // Sizes around the 1024-byte boundary that succeed, plus two failures: more bytes than
        // announced, and an empty body announced as 0.
        QTest::newRow("bir parçadan az") << 1023 << 1023 << true;
        QTest::newRow("tam bir parça") << 1024 << 1024 << true;
        QTest::newRow("tam iki parça") << 2048 << 2048 << true;
        QTest::newRow("iki parça ve bir bayt") << 2049 << 2049 << true;
        QTest::newRow("bildirilenden uzun") << 2049 << 2048 << false;
        QTest::newRow("boş") << 0 << 0 << false;
    }

    void parcalarHalindeKaydedilir()
    {
        QFETCH(int, bayt);
        QFETCH(int, bildirilen);
        QFETCH(bool, yazildi);
        const QByteArray veri = ornekPdf(bayt);
        const QString yol = belge(QStringLiteral("deneme.pdf"));
        // RaporKaydet reports whether it wrote, and the file exists exactly when it did.
        QCOMPARE(RaporKaydet(veri, bildirilen, yol), yazildi);
        QCOMPARE(QFile::exists(yol), yazildi);
        if (yazildi) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), veri);
        }
    }

    void anaPenceredenSecim_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<int>("carino");
        QTest::addColumn<int>("yenileme");
        QTest::addColumn<QList<int>>("cikislar");
        // With an empty nasil, no button is scripted. Closing still refreshes the main window once
        // but keeps account 1, while "Vazgeç" refreshes nothing and records exit code 0.
        QTest::newRow("seçilir") << "Seç" << 7 << 1 << QList<int>{};
        QTest::newRow("kapatılır") << "" << 1 << 1 << QList<int>{};
        QTest::newRow("vazgeçilir") << "Vazgeç" << 1 << 0 << QList<int>{0};
    }

    // "Başka Cari Seç": the counters, the console, then the main window follows the dealer;
    // "Vazgeç" ends the program even here.
    void anaPenceredenSecim()
    {
        QFETCH(QString, nasil);
        QFETCH(int, carino);
        QFETCH(int, yenileme);
        QFETCH(QList<int>, cikislar);
        m_sunucu->setSepetSayisi(4);
        m_sunucu->setCariler({cari(7, QStringLiteral("C007"), QStringLiteral("YEDİ OTO"))});
        SayfaKaydi kayit;
        satisKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        ana.sunucu(m_sunucu->port());
        ana.sbilgi.Kopyala(m_bilgi);
        // User type 2 is what makes the musteritus button visible, as checked next.
        ana.parcalar().kullaniciTipineUyarla(2);
        auto* dugme = ana.findChild<QPushButton*>(QStringLiteral("musteritus"));
        QVERIFY(dugme && dugme->isVisibleTo(&ana));

        // The console opens with the basket count of 4 already fetched, then searches for YEDİ,
        // leaving one dealer.
        auto beklenti = m_pencereler.pencere<Tseccari>([](Tseccari& c) {
            QCOMPARE(c.sepettus->text(), QStringLiteral("4"));
            c.NEdit1->setText(QStringLiteral("YEDİ"));
            QTest::keyClick(c.NEdit1, Qt::Key_Return);
        });
        if (!nasil.isEmpty())
            beklenti.dugme(nasil);
        // The click runs the whole chain, dialog included, before the checks that follow.
        QTest::mouseClick(dugme, Qt::LeftButton);

        QCOMPARE(ana.cariDegisiklikSayisi, yenileme);
        QCOMPARE(ana.sbilgi.CARINO(), carino);
        QCOMPARE(m_cikislar, cikislar);
    }

    void sunucuYoksaBirKezSoylenir()
    {
        SayfaKaydi kayit;
        satisKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        // A port with no listener, so every call to the server fails.
        ana.sunucu(bosPort());
        ana.sbilgi.Kopyala(m_bilgi);
        CariSecimHizmeti* secim = ana.hizmet<CariSecimHizmeti>();
        QVERIFY(secim);
        // One message for the counters; the console still opens, and its search says it again.
        m_pencereler.mesaj(kBaglantiMesaji).baslik(QStringLiteral("Hata"));
        m_pencereler.pencere<Tseccari>([](Tseccari& c) {
            QCOMPARE(c.sepettus->text(), QString());
            QTest::mouseClick(c.sBitBtn2, Qt::LeftButton);
            QCOMPARE(c.CARILER().satirSayisi(), 0);
        });
        m_pencereler.mesaj(kBaglantiMesaji).baslik(QStringLiteral("Hata"));
        // The scripted order is message, console, message, and cariSec ends as Kapatildi.
        QCOMPARE(secim->cariSec(&ana, ana.bagc, ana.sbilgi), CariSecimHizmeti::Sonuc::Kapatildi);
    }

    void sunucuHatasiKendiMetniyle()
    {
        m_sunucu->setHata(QStringLiteral("Bu işlem için yetkiniz yok"));
        auto c = konsol();
        // A server error is shown with the server's own text under the title "Hata", and the list
        // stays empty.
        m_pencereler.mesaj(QStringLiteral("Bu işlem için yetkiniz yok")).baslik(QStringLiteral("Hata"));
        QTest::mouseClick(c->alinditus, Qt::LeftButton);
        QCOMPARE(c->CARILER().satirSayisi(), 0);
    }
};

// QTEST_MAIN builds a full application, which the widgets, windows and popups here need.
QTEST_MAIN(TstSecCari)
#include "tst_seccari.moc"
