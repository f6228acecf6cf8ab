// The password-change request against the reference server: what is filled in from the
// account, the nine checks in their order with only the first missing field reported, the
// request in the server's outbox as typed, two sends giving two mails, and no server.

#include "anataklidi.h"
#include "diyalogsenaryosu.h"
#include "messages/kayit.h"
#include "messages/kullanicikayit.h"
#include "platform/kimlik.h"
#include "remote/baglanti.h"
#include "sahteplatform.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/kayitliparcalar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

namespace
{

// The text the connection guard shows when the server cannot be reached; sunucuYok expects it both
// on opening and on sending.
const QString kBaglantiMesaji = QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");

// The required fields in the order they are checked.
const char* const kZorunlu[] = {"firmaadi", "adres1",       "ilce",  "sehir", "telefon",
                                "yetkili",  "kullaniciadi", "sifre", "mail"};

// Finds a field by its object name; null when the window has no such child.
QLineEdit* kutu(Tkullanicikayit& w, const QString& ad)
{
    return w.findChild<QLineEdit*>(ad);
}

// Fills every empty line edit with its own object name in capitals, so adres1 gets "ADRES1" and
// every required check passes unless a test clears a field again; fields already filled from the
// account keep their text.
void doldur(Tkullanicikayit& w)
{
    for (QLineEdit* k : w.findChildren<QLineEdit*>())
        if (k->text().isEmpty())
            k->setText(k->objectName().toUpper());
}

// The listener closes when s leaves scope, so the returned port is free and nothing answers on it.
quint16 bosPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

class TstKullaniciKayit : public QObject
{
    Q_OBJECT

    AtolyePlatformu m_platform;
    // Holds the message boxes and windows a test expects; cleanup checks that each of them came.
    DiyalogSenaryosu m_pencereler;
    std::unique_ptr<TestSunucusu> m_sunucu;
    Baglanti m_bag;
    QString m_oturum; // the session of USTA, signed in once
    // The account record handed to every window: workstation, user name and company name, set once
    // in initTestCase.
    TSonucBilgisi m_bilgi;

    void baglan(quint16 port)
    {
        m_bag.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        m_bag.Params()[QStringLiteral("Port")] = QString::number(port);
        // The session token is put back on every call, so each test calls as USTA whichever port
        // it uses.
        m_bag.setOturum(m_oturum);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One server with 100 demo items, shared by all tests along with its outbox.
        m_sunucu = std::make_unique<TestSunucusu>(100);
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        // Registers this machine's workstation for USTA with password U1, kind 0 and account 2.
        QVERIFY2(m_sunucu->kaydet(BilgisayarIdAl(), QStringLiteral("USTA"), QStringLiteral("U1"), 0, 2),
                 qPrintable(m_sunucu->hata()));
        {
            Baglanti b;
            testBaglantisiKur(b, m_sunucu->rpcPort());
            // The returned record must pass Varmi; the token left on b becomes m_oturum for every
            // test.
            QVERIFY(testGirisi(b, BilgisayarIdAl(), QStringLiteral("USTA"), QStringLiteral("U1")).Varmi());
            m_oturum = b.oturum();
        }
        // Replaced with a no-op for the whole run and reset in cleanupTestCase.
        setBaglantiBeklemesi([](int) {});
        m_bilgi.setBILGISAYARID(BilgisayarIdAl());
        m_bilgi.setADI(QStringLiteral("USTA"));
        m_bilgi.setCariAdi(QStringLiteral("Boğaziçi Otomotiv"));
    }

    void cleanupTestCase() { setBaglantiBeklemesi({}); }

    // Every test starts on the running server, since sunucuYok points m_bag at a closed port.
    void init() { baglan(m_sunucu->rpcPort()); }

    void cleanup() { QVERIFY(m_pencereler.bitti()); }

    void hesaptanDoldurulur()
    {
        Tkullanicikayit w(nullptr, m_bag, m_bilgi);
        QCOMPARE(w.windowTitle(), QStringLiteral("Şifre Değiştirme İsteği"));
        QCOMPARE(w.lblid->text(), QStringLiteral("Bilgisayar ID: ") + BilgisayarIdAl());
        QCOMPARE(w.kullaniciadi->text(), QStringLiteral("USTA"));
        QCOMPARE(w.firmaadi->text(), QStringLiteral("Boğaziçi Otomotiv"));
        // The address block comes from the account's card; the rest is the user's to write.
        for (QLineEdit* k : {w.adres1, w.ilce, w.sehir, w.telefon, w.vd, w.vn})
            QVERIFY2(!k->text().isEmpty(), qPrintable(k->objectName()));
        for (QLineEdit* k : {w.yetkili, w.sifre, w.mail, w.kargoambar})
            QVERIFY2(k->text().isEmpty(), qPrintable(k->objectName()));
        QCOMPARE(w.sifre->echoMode(), QLineEdit::Normal);
    }

    void ilkEksikAlan_data()
    {
        QTest::addColumn<int>("eksik"); // this required field and every later one are empty
        QTest::addColumn<QString>("uyari");
        const char* const uyarilar[] = {"Firma Adı boş olamaz !",  "Adres boş olamaz !",    "İlçe Adı boş olamaz !",
                                        "Şehir Adı boş olamaz !",  "Telefon  boş olamaz !", "Yetkili  boş olamaz !",
                                        "Kullanıcı  boş olamaz !", "Şifre  boş olamaz !",   "Mail  boş olamaz !"};
        // One row per required field, named after it, carrying the warning expected for that
        // field.
        for (int i = 0; i < 9; ++i)
            QTest::newRow(kZorunlu[i]) << i << QString::fromUtf8(uyarilar[i]);
    }

    void ilkEksikAlan()
    {
        QFETCH(int, eksik);
        QFETCH(QString, uyari);
        // The outbox is shared by all tests, so only its growth is compared.
        const int once = int(m_sunucu->gidenKutusu().size());
        Tkullanicikayit w(nullptr, m_bag, m_bilgi);
        doldur(w);
        // Blanks only count as empty.
        kutu(w, QString::fromLatin1(kZorunlu[eksik]))->setText(QStringLiteral("   "));
        // Later required fields are emptied too, yet the warning must still name only the first
        // one.
        for (int i = eksik + 1; i < 9; ++i)
            kutu(w, QString::fromLatin1(kZorunlu[i]))->clear();
        // Optional fields may stay empty.
        for (QLineEdit* k : {w.adres2, w.fax, w.vd, w.vn, w.kargoambar})
            k->clear();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // The expected warning is queued before the click that raises it.
        m_pencereler.mesaj(uyari).baslik(QStringLiteral("Uyarı"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QVERIFY(m_pencereler.bitti());
        QLineEdit* ilk = kutu(w, QString::fromLatin1(kZorunlu[eksik]));
        // The first missing field gets the focus with its whole text selected, blanks included.
        QVERIFY(ilk->hasFocus());
        QCOMPARE(ilk->selectedText(), ilk->text());
        // A refused send adds no mail.
        QCOMPARE(int(m_sunucu->gidenKutusu().size()), once);
    }

    // Sent as typed, blanks included, as one mail per press; the window stays open.
    void ikiGonderimIkiPosta()
    {
        const int once = int(m_sunucu->gidenKutusu().size());
        Tkullanicikayit w(nullptr, m_bag, m_bilgi);
        w.yetkili->setText(QStringLiteral(" Ayşe Kaya "));
        w.sifre->setText(QStringLiteral("YeniŞifre1"));
        w.mail->setText(QStringLiteral("ayse@ornek.example"));
        w.kargoambar->setText(QStringLiteral("Aras, Kadıköy"));
        w.show();
        // One expected message per press, both queued before the clicks.
        m_pencereler.mesaj(QStringLiteral("İsteğiniz Gönderildi!")).baslik(QStringLiteral("Bilgi"));
        m_pencereler.mesaj(QStringLiteral("İsteğiniz Gönderildi!")).baslik(QStringLiteral("Bilgi"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(w.isVisible());

        const auto posta = m_sunucu->gidenKutusu();
        QCOMPARE(int(posta.size()), once + 2);
        // The two newest mails sit at once and once + 1, since the list is oldest first.
        for (const auto& p : {posta[once], posta[once + 1]}) {
            QCOMPARE(p.value(QStringLiteral("tur")), QStringLiteral("istek"));
            QCOMPARE(p.value(QStringLiteral("baslik")), QStringLiteral("Şifre Değiştirme İsteği"));
            QCOMPARE(p.value(QStringLiteral("bilgisayarid")), BilgisayarIdAl());
            QCOMPARE(p.value(QStringLiteral("firmaadi")), QStringLiteral("Boğaziçi Otomotiv"));
            QCOMPARE(p.value(QStringLiteral("adres1")), w.adres1->text());
            QCOMPARE(p.value(QStringLiteral("telefon")), w.telefon->text());
            QCOMPARE(p.value(QStringLiteral("yetkili")), QStringLiteral(" Ayşe Kaya "));
            QCOMPARE(p.value(QStringLiteral("kullaniciadi")), QStringLiteral("USTA"));
            // Kept only as its hash: the outbox is read by people and mail programs.
            QVERIFY(p.value(QStringLiteral("sifre")).startsWith(QStringLiteral("$argon2id$")));
            QCOMPARE(p.value(QStringLiteral("mail")), QStringLiteral("ayse@ornek.example"));
            QCOMPARE(p.value(QStringLiteral("kargoambar")), QStringLiteral("Aras, Kadıköy"));
            QCOMPARE(p.value(QStringLiteral("konu")), QString());
        }
    }

    // No server: the guard's message when the window opens (nothing filled from the account)
    // and again on "Gönder"; nothing is sent and the window stays.
    void sunucuYok()
    {
        // A port with no listener, so every call the window makes fails.
        baglan(bosPort());
        m_pencereler.mesaj(kBaglantiMesaji).baslik(QStringLiteral("Hata"));
        Tkullanicikayit w(nullptr, m_bag, m_bilgi);
        QVERIFY(m_pencereler.bitti());
        // The company name comes from m_bilgi, not from the server, so it is there without one.
        QCOMPARE(w.firmaadi->text(), QStringLiteral("Boğaziçi Otomotiv"));
        QVERIFY(w.adres1->text().isEmpty());
        doldur(w);
        w.show();
        m_pencereler.mesaj(kBaglantiMesaji).baslik(QStringLiteral("Hata"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QVERIFY(w.isVisible());
        // Button1 closes the window, with Rejected as its result.
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void menudenAcilir()
    {
        SayfaKaydi kayit;
        mesajlarKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        ana.sunucu(m_sunucu->rpcPort());
        ana.sbilgi.Kopyala(m_bilgi);
        ana.bagc.setOturum(m_oturum);
        MenuTanimi n4;
        // Finds the N4 entry among the registered menus; if none matches, n4.eylem stays empty and
        // the check below fails.
        for (const MenuTanimi& m : ana.parcalar().kayit().menuler())
            if (m.ad == QLatin1String("N4"))
                n4 = m;
        QVERIFY(n4.eylem);
        // Checks the request window when it opens: parented to the main window and filled in for
        // USTA.
        m_pencereler.pencere<Tkullanicikayit>([&](Tkullanicikayit& w) {
            QCOMPARE(w.parentWidget(), &ana);
            QCOMPARE(w.kullaniciadi->text(), QStringLiteral("USTA"));
        });
        n4.eylem(ana);
        // The main window's record is not touched.
        QCOMPARE(ana.sbilgi.CariAdi(), QStringLiteral("Boğaziçi Otomotiv"));
    }
};

QTEST_MAIN(TstKullaniciKayit)
#include "tst_kullanicikayit.moc"
