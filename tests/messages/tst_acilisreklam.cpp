// The opening-screen window on its own: browsing by buttons and arrow keys with its counter,
// the keys that close it, a screen that cannot be loaded, the server gone, and the picture
// click with and without a search word.

#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "remote/baglanti.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/mesgul.h"
#include "yardim_tanitim.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace zelvar;

namespace
{

quint16 kapaliPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

class TstAcilisReklam : public QObject
{
    Q_OBJECT

    // A window over the given port, shown and with its first load ended.
    std::unique_ptr<Tacilisreklam> pencere(quint16 port)
    {
        m_bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        m_bagc.Params()[QStringLiteral("Port")] = QString::number(port);
        auto p = std::make_unique<Tacilisreklam>();
        QSignalSpy yuklendi(p.get(), &Tacilisreklam::yuklendi);
        p->Ac(nullptr, m_bagc, TSonucBilgisi());
        p->show();
        if (!QTest::qWaitForWindowExposed(p.get()) || !yuklendi.wait(10000))
            return nullptr;
        return p;
    }

    // Runs `eylem` and waits for the load it starts; false when none ended.
    static bool yuklemeyle(Tacilisreklam& p, const std::function<void()>& eylem)
    {
        QSignalSpy yuklendi(&p, &Tacilisreklam::yuklendi);
        eylem();
        return yuklendi.wait(10000);
    }

    static int ekranIstegi(const TanitimSunucusu& s)
    {
        return int(s.metotlar().count(QStringLiteral("AcilisREklamVer")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        setBaglantiBeklemesi([](int) {});
    }
    void cleanup() { m_pencereler.bitti(); }
    void cleanupTestCase() { setBaglantiBeklemesi({}); }

    // Two screens: "previous" on 1 and "next" on 2 do nothing; the counter follows; the keys
    // browse as the buttons do.
    void ikiEkranGezinme()
    {
        TanitimSunucusu sunucu;
        sunucu.degistir([](Senaryo& s) {
            s.ekranlar = {{ornekEkranResmi(Qt::red), QStringLiteral("Bir"), QStringLiteral("FREN")},
                          {ornekEkranResmi(Qt::blue), QStringLiteral("İki"), QStringLiteral("#KAMPANYA#")}};
        });
        auto p = pencere(sunucu.port());
        QVERIFY(p);
        auto goruntu = [&] { return p->Label1->text() + QLatin1Char('|') + p->Label2->text(); };
        QCOMPARE(goruntu(), QStringLiteral("Bir|1 / 2"));
        QCOMPARE(p->cxImage1->resim().pixelColor(300, 200).red() > 200, true);
        QCOMPARE(p->arama, QStringLiteral("FREN"));
        QCOMPARE(ekranIstegi(sunucu), 1);

        QTest::mouseClick(p->Button1, Qt::LeftButton);
        QVERIFY(!p->yukleniyor());
        QCOMPARE(goruntu(), QStringLiteral("Bir|1 / 2"));

        QVERIFY(yuklemeyle(*p, [&] { QTest::mouseClick(p->Button2, Qt::LeftButton); }));
        QCOMPARE(goruntu(), QStringLiteral("İki|2 / 2"));
        QCOMPARE(p->arama, QStringLiteral("#KAMPANYA#"));
        QVERIFY(p->cxImage1->resim().pixelColor(300, 200).blue() > 200);

        QTest::mouseClick(p->Button2, Qt::LeftButton);
        QVERIFY(!p->yukleniyor());
        QCOMPARE(goruntu(), QStringLiteral("İki|2 / 2"));
        QCOMPARE(ekranIstegi(sunucu), 2);

        QVERIFY(yuklemeyle(*p, [&] { QTest::keyClick(p.get(), Qt::Key_Left); }));
        QCOMPARE(goruntu(), QStringLiteral("Bir|1 / 2"));
        QVERIFY(yuklemeyle(*p, [&] { QTest::keyClick(p.get(), Qt::Key_Right); }));
        QCOMPARE(goruntu(), QStringLiteral("İki|2 / 2"));
        QVERIFY(p->isVisible());
        QVERIFY(p->Button1->isEnabled() && p->Button2->isEnabled());
    }

    // While a screen loads the arrow keys do nothing.
    void yuklenirkenOkTuslari()
    {
        TanitimSunucusu sunucu;
        sunucu.degistir([](Senaryo& s) {
            s.ekranlar = {{ornekEkranResmi(Qt::red), QStringLiteral("Bir"), QString()},
                          {ornekEkranResmi(Qt::blue), QStringLiteral("İki"), QString()},
                          {ornekEkranResmi(Qt::green), QStringLiteral("Üç"), QString()}};
        });
        auto p = pencere(sunucu.port());
        QVERIFY(p);
        QSignalSpy yuklendi(p.get(), &Tacilisreklam::yuklendi);
        QTest::keyClick(p.get(), Qt::Key_Right);
        QVERIFY(p->yukleniyor());
        QTest::keyClick(p.get(), Qt::Key_Right);
        QVERIFY(yuklendi.wait(10000));
        QVERIFY(butunIslerBitsin(10000));
        QCOMPARE(p->sirasi, 2);
        QCOMPARE(p->Label2->text(), QStringLiteral("2 / 3"));
        QCOMPARE(ekranIstegi(sunucu), 2);
    }

    // Any other key closes with Cancel, whatever has the focus; a modifier alone does not.
    void kapatanTuslar_data()
    {
        QTest::addColumn<int>("tus");
        QTest::addColumn<bool>("kapanir");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
        QTest::newRow("harf") << int(Qt::Key_A) << true;
        QTest::newRow("aşağı ok") << int(Qt::Key_Down) << true;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << false;
    }

    void kapatanTuslar()
    {
        QFETCH(int, tus);
        QFETCH(bool, kapanir);
        TanitimSunucusu sunucu;
        sunucu.degistir([](Senaryo& s) {
            s.ekranlar = {{ornekEkranResmi(Qt::red), QStringLiteral("Bir"), QStringLiteral("FREN")}};
        });
        auto p = pencere(sunucu.port());
        QVERIFY(p);
        // The key reaches the focusable "Kapat" button first; the window still sees it.
        QTest::keyClick(p->Button1xxx, Qt::Key(tus));
        QCOMPARE(!p->isVisible(), kapanir);
        if (kapanir)
            QCOMPARE(p->result(), int(QDialog::Rejected));
    }

    // A screen whose picture cannot be read leaves the title, picture and word shown before;
    // the counter shows where browsing went; the buttons work again.
    void okunamayanEkran()
    {
        TanitimSunucusu sunucu;
        sunucu.degistir([](Senaryo& s) {
            s.ekranlar = {{ornekEkranResmi(Qt::red), QStringLiteral("Bir"), QStringLiteral("FREN")},
                          {QStringLiteral("FFD8ZZ"), QStringLiteral("Bozuk"), QStringLiteral("BOZUK")}};
        });
        auto p = pencere(sunucu.port());
        QVERIFY(p);
        QVERIFY(yuklemeyle(*p, [&] { QTest::mouseClick(p->Button2, Qt::LeftButton); }));
        QCOMPARE(p->Label1->text(), QStringLiteral("Bir"));
        QVERIFY(p->cxImage1->resim().pixelColor(300, 200).red() > 200);
        QCOMPARE(p->arama, QStringLiteral("FREN"));
        QCOMPARE(p->Label2->text(), QStringLiteral("2 / 2"));
        QVERIFY(p->Button1->isEnabled() && p->Button2->isEnabled());
    }

    // No server: the guard's message, the buttons work again, nothing is shown.
    void sunucuYok()
    {
        m_pencereler.mesaj(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"))
            .baslik(QStringLiteral("Hata"));
        auto p = pencere(kapaliPort());
        QVERIFY(p);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(p->cxImage1->resim().isNull());
        QVERIFY(p->Button1->isEnabled() && p->Button2->isEnabled());
        QVERIFY(!p->gifstokara->isVisible());
        QTest::mouseClick(p->Button1xxx, Qt::LeftButton);
        QCOMPARE(p->result(), int(QDialog::Rejected));
    }

    // A click on the picture: OK only for a word of more than blanks.
    void resimTiklama_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<int>("sonuc");
        QTest::newRow("parça numarası") << QStringLiteral("ZV000017") << int(QDialog::Accepted);
        QTest::newRow("yalnız boşluk") << QStringLiteral("  ") << int(QDialog::Rejected);
        QTest::newRow("boş") << QString() << int(QDialog::Rejected);
    }

    void resimTiklama()
    {
        QFETCH(QString, arama);
        QFETCH(int, sonuc);
        TanitimSunucusu sunucu;
        sunucu.degistir([&](Senaryo& s) { s.ekranlar = {{ornekEkranResmi(Qt::red), QStringLiteral("Bir"), arama}}; });
        auto p = pencere(sunucu.port());
        QVERIFY(p);
        QTest::mouseClick(p->cxImage1, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(!p->isVisible());
        QCOMPARE(p->result(), sonuc);
        QCOMPARE(p->arama, arama);
    }

private:
    Baglanti m_bagc;
    DiyalogSenaryosu m_pencereler; // any window not expected fails the test
};

QTEST_MAIN(TstAcilisReklam)
#include "tst_acilisreklam.moc"
