// "Mail Gönder" against the reference server: the two warnings in their order, the message
// lines in comma-separated form as they reach the server's outbox, two sends giving two mails,
// and an unreachable server, during which the window cannot be closed.

#include "anataklidi.h"
#include "diyalogsenaryosu.h"
#include "messages/kayit.h"
#include "messages/mailform.h"
#include "platform/kimlik.h"
#include "remote/baglanti.h"
#include "sahteplatform.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/kayitliparcalar.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

namespace
{

// Types the text one character at a time through the widget's own key handling. A newline becomes
// a Return key press; any other character is sent as a key event that carries that character as
// its text. An empty string sends nothing, so the field keeps whatever it held.
void yaz(QWidget* kutu, const QString& metin)
{
    for (const QChar c : metin) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(kutu, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Returns a localhost port with nothing listening on it. The listener takes a free port, and its
// number is read. The listener then closes when s is destroyed on return, so connections to that
// port are refused.
quint16 bosPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

class TstMailForm : public QObject
{
    Q_OBJECT

    AtolyePlatformu m_platform;
    // Queues the dialogs a test expects, in order, with mesaj(...).baslik(...) or pencere<...>().
    // bitti() then checks that every queued dialog has been met.
    DiyalogSenaryosu m_pencereler;
    // Built in initTestCase, where hazir() and hata() report a server that failed to start.
    std::unique_ptr<TestSunucusu> m_sunucu;
    // Shared by every form in the test. init points it back at the reference server before each
    // test, and sunucuYokkenKapanmaz moves it to a closed port.
    Baglanti m_bag;
    QString m_oturum; // the session of USTA, signed in once
    // Holds the computer id and the name USTA, the same pair that is registered on the server.
    // Every form is given this pair.
    TSonucBilgisi m_bilgi;
    QSemaphore m_bekliyor; // a held guard wait has begun
    QSemaphore m_devam;    // lets held guard waits end

    // Sets host and port, then attaches the session taken once in initTestCase. No test signs in
    // again.
    void baglan(quint16 port)
    {
        m_bag.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        m_bag.Params()[QStringLiteral("Port")] = QString::number(port);
        m_bag.setOturum(m_oturum);
    }

    // Types subject and message, presses "Gönder" and waits for the send's interface step.
    bool gonder(Tmailform& f, const QString& baslik, const QString& konu)
    {
        // Clears both fields first. On the second call in ikiGonderimIkiPosta, the new text would
        // otherwise be added after the text of the first send.
        f.baslik->clear();
        f.konu->clear();
        yaz(f.baslik, baslik);
        yaz(f.konu, konu);
        // The spy is made before the click, so an emission triggered by the click is recorded.
        QSignalSpy bitti(&f, &Tmailform::gonderimBitti);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        // Succeeds only if the signal came within 20 seconds and its first argument, the success
        // flag, is true.
        return bitti.wait(20000) && bitti.at(0).at(0).toBool();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_sunucu = std::make_unique<TestSunucusu>(100);
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        // This workstation belongs to account 2.
        QVERIFY2(m_sunucu->kaydet(BilgisayarIdAl(), QStringLiteral("USTA"), QStringLiteral("U1"), 0, 2),
                 qPrintable(m_sunucu->hata()));
        {
            // This connection is used only to sign in. Its session string outlives it in m_oturum.
            Baglanti b;
            testBaglantisiKur(b, m_sunucu->rpcPort());
            QVERIFY(testGirisi(b, BilgisayarIdAl(), QStringLiteral("USTA"), QStringLiteral("U1")).Varmi());
            m_oturum = b.oturum();
        }
        // A hook that does nothing, so the guard's waits between connection attempts pass at once
        // in every test.
        setBaglantiBeklemesi([](int) {});
        m_bilgi.setBILGISAYARID(BilgisayarIdAl());
        m_bilgi.setADI(QStringLiteral("USTA"));
    }

    // An empty function restores the default wait.
    void cleanupTestCase() { setBaglantiBeklemesi({}); }

    void init() { baglan(m_sunucu->rpcPort()); }

    // The order matters here. Permits are released first, because a worker blocked in the hook's
    // m_devam.acquire would otherwise keep butunIslerBitsin from ever returning.
    void cleanup()
    {
        // A held send is let go before anything it uses goes away.
        m_devam.release(100);
        QVERIFY(butunIslerBitsin(20000));
        setBaglantiBeklemesi([](int) {});
        // Drains whatever permits are left in both semaphores, such as the unused part of the 100.
        // Each test then starts with both counts at zero.
        m_devam.acquire(m_devam.available());
        m_bekliyor.acquire(m_bekliyor.available());
        QVERIFY(m_pencereler.bitti());
    }

    // The title is checked before the message. With both fields empty, only the title warning
    // appears. baslikta tells which field should hold the focus afterwards.
    void uyarilarSirayla_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("konu");
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<bool>("baslikta");
        QTest::newRow("başlık yalnız boşluk") << "   "
                                              << "metin"
                                              << "Lütfen Başlık Giriniz !" << true;
        QTest::newRow("ikisi de boş: yalnız başlık") << ""
                                                     << ""
                                                     << "Lütfen Başlık Giriniz !" << true;
        QTest::newRow("mesaj boş") << "Sipariş"
                                   << ""
                                   << "Lütfen Konu Giriniz !" << false;
        QTest::newRow("mesaj yalnız boşluk ve satır") << "Sipariş"
                                                      << " \n  \n"
                                                      << "Lütfen Konu Giriniz !" << false;
    }

    void uyarilarSirayla()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, konu);
        QFETCH(QString, uyari);
        QFETCH(bool, baslikta);
        const int once = int(m_sunucu->gidenKutusu().size());
        Tmailform f(nullptr, m_bag, m_bilgi);
        f.show();
        // The window must be active, or the focus checks below could not hold.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        yaz(f.baslik, baslik);
        yaz(f.konu, konu);
        // Queued before the click, because the warning comes up during the click.
        m_pencereler.mesaj(uyari).baslik(QStringLiteral("Uyarı"));
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(!f.gonderiliyor());
        QVERIFY(f.Button2->isEnabled());
        QCOMPARE(f.baslik->hasFocus(), baslikta);
        QCOMPARE(f.konu->hasFocus(), !baslikta);
        // A refused send adds nothing to the server's outbox.
        QCOMPARE(int(m_sunucu->gidenKutusu().size()), once);
    }

    // Each typed line becomes one comma-separated field. A field containing a space, quote or
    // comma is put in quotes, and inner quotes are doubled. For example, 5" jant and özel give
    // "5"" jant",özel. An empty line stays an empty field, and a final newline adds no field.
    void satirlarVirgulle_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("giden");
        QTest::newRow("boşluklu satır tırnakta, tek kelime yalın") << "iki kelime\nsonra"
                                                                   << "\"iki kelime\",sonra";
        QTest::newRow("tırnak iki kez") << "5\" jant\nözel"
                                        << "\"5\"\" jant\",özel";
        QTest::newRow("virgüllü satır") << "a,b\nc"
                                        << "\"a,b\",c";
        QTest::newRow("boş satır yalın kalır") << "bir\n\niki"
                                               << "bir,,iki";
        QTest::newRow("sondaki satır sonu satır değil") << "tek\n"
                                                        << "tek";
        QTest::newRow("Türkçe harfler yalın") << "ŞĞÜİÖÇışğüöç"
                                              << "ŞĞÜİÖÇışğüöç";
    }

    void satirlarVirgulle()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, giden);
        Tmailform f(nullptr, m_bag, m_bilgi);
        m_pencereler.mesaj(QStringLiteral("Mail Gönderildi !")).baslik(QStringLiteral("Bilgi"));
        QVERIFY(gonder(f, QStringLiteral("Virgül"), yazilan));
        const auto posta = m_sunucu->gidenKutusu();
        QVERIFY2(!posta.isEmpty(), qPrintable(m_sunucu->hata()));
        // The last outbox entry is the mail this row just sent.
        QCOMPARE(posta.last().value(QStringLiteral("konu")), giden);
    }

    // Each press sends one mail with the account's card; the window stays open for the next.
    void ikiGonderimIkiPosta()
    {
        const int once = int(m_sunucu->gidenKutusu().size());
        Tmailform f(nullptr, m_bag, m_bilgi);
        f.show();
        // One success message is queued for each of the two sends.
        m_pencereler.mesaj(QStringLiteral("Mail Gönderildi !"));
        m_pencereler.mesaj(QStringLiteral("Mail Gönderildi !"));
        QVERIFY(gonder(f, QStringLiteral("Fatura sorusu"), QStringLiteral("Merhaba")));
        QVERIFY(f.isVisible());
        QVERIFY(f.Button2->isEnabled());
        QVERIFY(gonder(f, QStringLiteral("Fatura sorusu"), QStringLiteral("Merhaba")));

        const auto posta = m_sunucu->gidenKutusu();
        QCOMPARE(int(posta.size()), once + 2);
        // Checks only the two entries added by this test, found by the count taken before.
        for (const auto& p : {posta[once], posta[once + 1]}) {
            QCOMPARE(p.value(QStringLiteral("tur")), QStringLiteral("mail"));
            QCOMPARE(p.value(QStringLiteral("bilgisayarid")), BilgisayarIdAl());
            QCOMPARE(p.value(QStringLiteral("baslik")), QStringLiteral("Fatura sorusu"));
            QCOMPARE(p.value(QStringLiteral("konu")), QStringLiteral("Merhaba"));
            QCOMPARE(p.value(QStringLiteral("firmaadi")), QStringLiteral("Boğaziçi Otomotiv San. ve Tic. A.Ş."));
            QCOMPARE(p.value(QStringLiteral("kullaniciadi")), QStringLiteral("USTA"));
            // The account card comes without the password, so no mail carries it.
            QCOMPARE(p.value(QStringLiteral("sifre")), QString());
            QCOMPARE(p.value(QStringLiteral("kargoambar")), QString());
            QVERIFY(!p.value(QStringLiteral("adres1")).isEmpty());
        }
    }

    // With the server unreachable: "Gönder" and "Kapat" stay disabled and no way of closing
    // works until the guard has given up; then its message, the send-failure message, and the
    // typed text is still there for another try.
    void sunucuYokkenKapanmaz()
    {
        baglan(bosPort());
        // While a connection attempt is being retried, the hook releases m_bekliyor to tell the
        // test it has begun waiting. It then blocks the worker until m_devam gets a permit.
        setBaglantiBeklemesi([this](int) {
            m_bekliyor.release();
            m_devam.acquire();
        });
        Tmailform f(nullptr, m_bag, m_bilgi);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        yaz(f.baslik, QStringLiteral("Konu"));
        yaz(f.konu, QStringLiteral("Metin"));
        QSignalSpy bitti(&f, &Tmailform::gonderimBitti);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        // Once this succeeds, the worker is held between two attempts, so the form is certainly
        // still sending.
        QVERIFY(m_bekliyor.tryAcquire(1, 10000)); // the worker is between two attempts

        QVERIFY(f.gonderiliyor());
        QVERIFY(!f.Button2->isEnabled());
        QVERIFY(!f.Button1->isEnabled());
        // Escape, close() and reject() are each tried. processEvents lets any deferred close run
        // before visibility is checked.
        QTest::keyClick(&f, Qt::Key_Escape);
        f.close();
        f.reject();
        QCoreApplication::processEvents();
        QVERIFY(f.isVisible());

        // Both error messages are queued in the order they appear: first the guard's connection
        // message, then the form's send failure.
        m_pencereler.mesaj(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"))
            .baslik(QStringLiteral("Hata"));
        m_pencereler.mesaj(QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"))
            .baslik(QStringLiteral("Hata"));
        m_devam.release(20); // every further wait of the guard passes at once
        QVERIFY(bitti.wait(20000));
        // Restored here, so no later attempt in this test blocks again.
        setBaglantiBeklemesi([](int) {});
        QCOMPARE(bitti.at(0).at(0).toBool(), false);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(f.Button2->isEnabled());
        QCOMPARE(f.baslik->text(), QStringLiteral("Konu"));
        QCOMPARE(f.konu->toPlainText(), QStringLiteral("Metin"));
        // With the send over, "Kapat" works again and hides the window.
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QVERIFY(!f.isVisible());
    }

    // The general menu's entry opens the window over the main window with the session's data.
    void menudenAcilir()
    {
        SayfaKaydi kayit;
        mesajlarKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        ana.sbilgi.Kopyala(m_bilgi);
        ana.bagc.setOturum(m_oturum);
        MenuTanimi m1;
        // Finds the entry named M1 among the registered menus. If none is found, m1.eylem stays
        // empty and the check below fails.
        for (const MenuTanimi& m : ana.parcalar().kayit().menuler())
            if (m.ad == QLatin1String("M1"))
                m1 = m;
        QVERIFY(m1.eylem);
        // The expectation is queued before the action runs, because the window opens inside
        // m1.eylem.
        m_pencereler.pencere<Tmailform>([&](Tmailform& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Mail Gönder"));
            QCOMPARE(f.parentWidget(), &ana);
        });
        m1.eylem(ana);
    }
};

// The Q_OBJECT class is declared in this .cpp file, so the moc output must be included here.
QTEST_MAIN(TstMailForm)
#include "tst_mailform.moc"
