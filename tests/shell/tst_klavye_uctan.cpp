// Ordering by keys alone, against the reference server: a dealer signs in, searches, goes into
// the results with Down, opens a part with Enter and adds it with Enter in the quantity; F3
// brings the search box back for the second part; Ctrl+Tab goes to the basket, the cargo is
// chosen with the arrow keys, Ctrl+Enter sends, Tab and Space confirm. No mouse anywhere.

#include "basket/onaysip.h"
#include "basket/secenekgrubu.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/stokayarinti.h"
#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "platform/kimlik.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "sahteplatform.h"
#include "shell/anaform.h"
#include "shell/girisformu.h"
#include "testsunucusu.h"
#include "uctanayari.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

namespace
{

constexpr int kCari = 5;

// A key to whatever has the focus, as the keyboard sends it.
void tus(int tus, Qt::KeyboardModifiers degistirici = Qt::NoModifier)
{
    QWidget* odak = QApplication::focusWidget();
    QVERIFY2(odak, qPrintable(QStringLiteral("no widget has the focus for key %1").arg(tus)));
    QTest::keyClick(odak, Qt::Key(tus), degistirici);
}

void yaz(const QString& metin)
{
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TstKlavyeUctan : public QObject
{
    Q_OBJECT

    AtolyePlatformu m_platform;
    DiyalogSenaryosu m_pencereler;
    std::unique_ptr<TestSunucusu> m_sunucu;

    // The first displayed result of a search typed into the focused box: its part number,
    // after Down took the focus there and Enter opened it with `adet` pieces.
    qint64 araVeEkle(TForm1& f, const QString& aranan, int adet)
    {
        QLineEdit* kutu = f.aramaKutusu();
        if (!kutu->hasFocus())
            return -1;
        yaz(aranan);
        tus(Qt::Key_Return);
        if (!butunIslerBitsin(20000) || !kutu->hasFocus())
            return -1;
        Izgara* g = f.izgara(QStringLiteral("sstoklistesi"));
        if (g->gorunenSatirSayisi() == 0)
            return -1;
        tus(Qt::Key_Down);
        if (!g->gorunum()->hasFocus())
            return -1;
        const qint64 stokno = g->tablo().tamsayi(g->odakSatiri(), u"STOK_STOKNO");
        m_pencereler.pencere<Tstokayarinti>().gosterilerek().ekranda().yap([adet](Tstokayarinti& d) {
            QVERIFY(d.adet->hasFocus());
            tus(Qt::Key_A, Qt::ControlModifier);
            yaz(QString::number(adet));
            tus(Qt::Key_Return);
        });
        tus(Qt::Key_Return);
        if (!butunIslerBitsin(20000))
            return -1;
        if (!QTest::qWaitFor([this] { return m_pencereler.bekleyen() == 0; }, 20000) || !m_pencereler.bitti())
            return -1;
        // A window system gives the activation back when a modal window closes; this one does not.
        QApplication::setActiveWindow(&f);
        return QTest::qWaitForWindowActive(&f) ? stokno : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_sunucu = std::make_unique<TestSunucusu>(300, QMap<QString, QString>{}, QStringList{}, true);
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        uctanAyarla(*m_sunucu);
        QVERIFY2(m_sunucu->kaydet(BilgisayarIdAl(), QStringLiteral("NURİ"), QStringLiteral("N1"), 0, kCari),
                 qPrintable(m_sunucu->hata()));
    }

    void cleanupTestCase() { uctanBirak(); }

    void araEkleGonder()
    {
        TForm1 f;
        m_pencereler.pencere<Tgirisform>().gosterilerek().ekranda().yap([](Tgirisform& g) {
            g.adi->clear();
            g.sifre->clear();
            g.adi->setFocus();
            yaz(QStringLiteral("nuri"));
            tus(Qt::Key_Return);
            QVERIFY(g.sifre->hasFocus());
            yaz(QStringLiteral("n1"));
            tus(Qt::Key_Return);
        });
        QVERIFY(f.FormCreate());
        m_pencereler.pencere<Tacilisreklam>();
        f.resize(1366, 768);
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(f.bilgi().CARINO(), kCari);
        auto* sepet = qobject_cast<SepetSayfasi*>(f.sayfa(QStringLiteral("ssepet")));
        QVERIFY(sepet);
        QList<qint64> onceki;
        {
            std::unique_ptr<Baglanti> b = f.baglanti().Clone();
            QVERIFY(BaglantiKontrol(*b, 0));
            TServerMethods1Client p(*b);
            const SonucTablosu s = p.OncekiSiparisler(kCari);
            for (int r = 0; r < s.satirSayisi(); ++r)
                onceki << s.tamsayi(r, u"IDNO");
        }

        // Focus starts in the search box.
        QVERIFY(f.aramaKutusu()->hasFocus());
        const qint64 birinci = araVeEkle(f, QStringLiteral("FREN"), 2);
        QVERIFY(birinci > 0);
        tus(Qt::Key_F3);
        QVERIFY(f.aramaKutusu()->hasFocus());
        QCOMPARE(f.aramaKutusu()->selectedText(), f.aramaKutusu()->text());
        const qint64 ikinci = araVeEkle(f, QStringLiteral("FILTRE"), 3);
        QVERIFY(ikinci > 0);
        QVERIFY(ikinci != birinci);

        // To the basket by Ctrl+Tab.
        for (int i = 0; i < f.sayfalar()->count() && f.sayfalar()->currentWidget() != sepet; ++i)
            tus(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.sayfalar()->currentWidget(), sepet);
        // Its load starts once the tab is on the screen; the fields are enabled when it ends.
        QTRY_VERIFY_WITH_TIMEOUT(sepet->yuklendiMi() && !sepet->yukleniyor(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(sepet->teslimbox->sayi() > 0 && sepet->boxkargo->sayi() > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(sepet->boxkargo->dugme(0)->isVisible(), 20000);
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(sepet->isAncestorOf(QApplication::focusWidget()));

        // Tab to the cargo types, the arrows to the one whose single company comes chosen.
        QStringList yol; // where Tab went, for the failure message
        for (int i = 0; i < 60 && !sepet->boxkargo->isAncestorOf(QApplication::focusWidget()); ++i) {
            tus(Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            yol << (w ? QString::fromLatin1(w->metaObject()->className()) + u':' + w->objectName() : QString());
        }
        QVERIFY2(sepet->boxkargo->isAncestorOf(QApplication::focusWidget()), qPrintable(yol.join(u' ')));
        for (int i = 0; i < sepet->boxkargo->sayi(); ++i) {
            tus(Qt::Key_Space);
            QVERIFY(butunIslerBitsin(20000));
            if (QTest::qWaitFor([sepet] { return sepet->kargocombo->count() == 2; }, 2000))
                break; // one company, chosen already
            tus(Qt::Key_Down);
        }
        QCOMPARE(sepet->kargocombo->currentIndex(), 1);

        // The note, then Ctrl+Enter from it; the confirmation and the notice answered by keys.
        for (int i = 0; i < 20 && !sepet->aciklamagir->hasFocus(); ++i)
            tus(Qt::Key_Tab);
        QVERIFY(sepet->aciklamagir->hasFocus());
        yaz(QStringLiteral("Klavyeyle"));
        m_pencereler.pencere<TONAYSIP>().gosterilerek().ekranda().yap([](TONAYSIP& o) {
            for (int i = 0; i < 10 && !o.Button1->hasFocus(); ++i)
                tus(Qt::Key_Tab);
            QVERIFY(o.Button1->hasFocus());
            tus(Qt::Key_Space);
        });
        m_pencereler.mesaj(QRegularExpression(QStringLiteral("^Siparişiniz Gönderildi !\\nSipariş No: [1-9][0-9]*$")))
            .gosterilerek()
            .ekranda()
            .yap([](QMessageBox&) { tus(Qt::Key_Return); });
        tus(Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());

        // The order reached the server with both parts and their quantities.
        std::unique_ptr<Baglanti> b = f.baglanti().Clone();
        QVERIFY(BaglantiKontrol(*b, 0));
        TServerMethods1Client p(*b);
        const SonucTablosu siparisler = p.OncekiSiparisler(kCari);
        int yeni = -1;
        for (int r = 0; r < siparisler.satirSayisi(); ++r)
            if (!onceki.contains(siparisler.tamsayi(r, u"IDNO")))
                yeni = r;
        QVERIFY(yeni >= 0);
        const SonucTablosu satirlar = p.SiparisAyrintisi2(kCari, int(siparisler.tamsayi(yeni, u"IDNO")));
        QMap<qint64, double> miktarlar;
        for (int r = 0; r < satirlar.satirSayisi(); ++r)
            miktarlar.insert(satirlar.tamsayi(r, u"STOKNO"), satirlar.ondalik(r, u"MIKTAR"));
        QCOMPARE(miktarlar.value(birinci), 2.0);
        QCOMPARE(miktarlar.value(ikinci), 3.0);
    }
};

QTEST_MAIN(TstKlavyeUctan)
#include "tst_klavye_uctan.moc"
