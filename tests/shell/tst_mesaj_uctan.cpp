// Writing to the distributor end to end: a dealer signs in, sends a mail and a
// password-change request from the general menu, typing and clicking in the windows, and both
// reach the reference server's outbox.

#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "messages/kullanicikayit.h"
#include "messages/mailform.h"
#include "platform/kimlik.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "sahteplatform.h"
#include "shell/anaform.h"
#include "shell/girisformu.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "uctanayari.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

namespace
{

// Each character is sent as a key event carrying only its text, with no key code, as a keyboard
// would type it into the focused field.
void yaz(QWidget* kutu, const QString& metin)
{
    for (const QChar c : metin) {
        // A line break in the text is pressed as the Return key rather than sent as a character,
        // so a multi-line field gets a real new line.
        if (c == QLatin1Char('\n'))
            QTest::keyClick(kutu, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TstMesajUctan : public QObject
{
    Q_OBJECT

    AtolyePlatformu m_platform;
    // The windows the test expects to appear, each with what to do in it. bitti() is checked after
    // every step to confirm every scripted window came and was handled.
    DiyalogSenaryosu m_pencereler;
    // Created in initTestCase so that QVERIFY can report a server that fails to start; the one
    // server then serves the whole test case.
    std::unique_ptr<TestSunucusu> m_sunucu;

private Q_SLOTS:
    void initTestCase()
    {
        // Over TLS with the server's certificate pinned, as a dealer's installation runs.
        m_sunucu = std::make_unique<TestSunucusu>(100, QMap<QString, QString>{}, QStringList{}, true);
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        uctanAyarla(*m_sunucu);
        // Registers this machine's own id as the workstation, with user HAKAN, password H1, kind 0
        // and account 4. The real id is used because both messages must carry it, as checked
        // further down.
        QVERIFY2(m_sunucu->kaydet(BilgisayarIdAl(), QStringLiteral("HAKAN"), QStringLiteral("H1"), 0, 4),
                 qPrintable(m_sunucu->hata()));
    }

    void cleanupTestCase() { uctanBirak(); }

    void mailVeIstekGidenKutusuna()
    {
        // The window is built before the sign-in is scripted; FormCreate below raises the sign-in
        // dialog, which the script fills and confirms.
        TForm1 f;
        m_pencereler
            .pencere<Tgirisform>([](Tgirisform& g) {
                g.adi->clear();
                g.sifre->clear();
                yaz(g.adi, QStringLiteral("hakan"));
                yaz(g.sifre, QStringLiteral("h1"));
            })
            .gosterilerek()
            .ekranda()
            .yap([](Tgirisform& g) { QTest::mouseClick(g.Button1, Qt::LeftButton); });
        QVERIFY(f.FormCreate());
        // After the start list the demo data's opening screens come; closed at once.
        m_pencereler.pencere<Tacilisreklam>();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Waits up to 20000 ms for the start-up's background work, so the opening screens have
        // been shown and handled before bitti() is checked.
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());
        auto* menu = f.findChild<QMenu*>(QStringLiteral("Genelmenu"));
        QVERIFY(menu);

        // "Mail Gönder": typed, sent, confirmed, closed.
        m_pencereler.pencere<Tmailform>().gosterilerek().ekranda().yap([this](Tmailform& m) {
            QVERIFY(m.baslik->hasFocus());
            yaz(m.baslik, QStringLiteral("Teslimat"));
            yaz(m.konu, QStringLiteral("Siparişim ne zaman\ngelir"));
            // The spy is made before the click so that a gonderimBitti emitted quickly is not
            // missed.
            QSignalSpy bitti(&m, &Tmailform::gonderimBitti);
            // The confirmation box is scripted before the click that raises it.
            m_pencereler.mesaj(QStringLiteral("Mail Gönderildi !")).baslik(QStringLiteral("Bilgi"));
            QTest::mouseClick(m.Button2, Qt::LeftButton);
            // The send button stays disabled until the send finishes, which is why the spy's wait
            // comes before Button1 closes the window.
            QVERIFY(!m.Button2->isEnabled());
            QVERIFY(bitti.wait(20000));
            QTest::mouseClick(m.Button1, Qt::LeftButton);
        });
        // The menu action is triggered directly; the scripted mail window is handled while it is
        // open, and bitti() then confirms it closed.
        menu->findChild<QAction*>(QStringLiteral("M1"))->trigger();
        QVERIFY(m_pencereler.bitti());

        // "Şifre Değiştirme İsteği": the missing fields typed, sent, closed.
        m_pencereler.pencere<Tkullanicikayit>().gosterilerek().ekranda().yap([this](Tkullanicikayit& k) {
            // The user name comes filled in from the signed-in account; only the other fields are
            // typed.
            QCOMPARE(k.kullaniciadi->text(), QStringLiteral("HAKAN"));
            yaz(k.yetkili, QStringLiteral("Hakan Er"));
            yaz(k.sifre, QStringLiteral("yeni42"));
            yaz(k.mail, QStringLiteral("hakan@ornek.example"));
            m_pencereler.mesaj(QStringLiteral("İsteğiniz Gönderildi!")).baslik(QStringLiteral("Bilgi"));
            QTest::mouseClick(k.Button2, Qt::LeftButton);
            QTest::mouseClick(k.Button1, Qt::LeftButton);
        });
        menu->findChild<QAction*>(QStringLiteral("N4"))->trigger();
        QVERIFY(m_pencereler.bitti());

        const auto posta = m_sunucu->gidenKutusu();
        QVERIFY2(posta.size() == 2, qPrintable(m_sunucu->hata()));
        QCOMPARE(posta[0].value(QStringLiteral("tur")), QStringLiteral("mail"));
        QCOMPARE(posta[0].value(QStringLiteral("baslik")), QStringLiteral("Teslimat"));
        // The two typed lines arrive joined by a comma, with the first line in quotes.
        QCOMPARE(posta[0].value(QStringLiteral("konu")), QStringLiteral("\"Siparişim ne zaman\",gelir"));
        QCOMPARE(posta[0].value(QStringLiteral("kullaniciadi")), QStringLiteral("HAKAN"));
        QCOMPARE(posta[1].value(QStringLiteral("tur")), QStringLiteral("istek"));
        QCOMPARE(posta[1].value(QStringLiteral("baslik")), QStringLiteral("Şifre Değiştirme İsteği"));
        // The wanted password reaches the server, which keeps only its hash; applied, it signs in.
        QVERIFY(posta[1].value(QStringLiteral("sifre")).startsWith(QStringLiteral("$argon2id$")));
        QCOMPARE(posta[1].value(QStringLiteral("yetkili")), QStringLiteral("Hakan Er"));
        QCOMPARE(posta[0].value(QStringLiteral("bilgisayarid")), BilgisayarIdAl());
        QCOMPARE(posta[1].value(QStringLiteral("bilgisayarid")), BilgisayarIdAl());
        // The request is applied by its sequence number. After that the old password H1 must fail
        // and the new one must work.
        QVERIFY2(m_sunucu->parolaIsteginiUygula(posta[1].value(QStringLiteral("sirano"))),
                 qPrintable(m_sunucu->hata()));
        zelvar::Baglanti b;
        testBaglantisiKur(b, m_sunucu->rpcPort(), m_sunucu->pin());
        QVERIFY(!testGirisi(b, BilgisayarIdAl(), QStringLiteral("HAKAN"), QStringLiteral("H1")).Varmi());
        // The password typed as "yeni42" signs in as "YENİ42", its Turkish upper-case form, where
        // i becomes a dotted İ.
        QVERIFY(testGirisi(b, BilgisayarIdAl(), QStringLiteral("HAKAN"), QStringLiteral("YENİ42")).Varmi());
    }
};

QTEST_MAIN(TstMesajUctan)
#include "tst_mesaj_uctan.moc"
