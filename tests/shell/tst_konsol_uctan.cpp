// The staff console end to end, against the reference server, with clicks and keys: a
// salesperson signs in, finds and chooses a dealer and works for it in the main window; then
// "Başka Cari Seç" moves the whole window to another dealer, and a report lands as a PDF in
// the documents folder.

#include "basket/sepetsayfasi.h"
#include "catalogue/stoklistesi.h"
#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "sahteplatform.h"
#include "sales/seccari.h"
#include "sales/tarihsec.h"
#include "shell/anaform.h"
#include "shell/girisformu.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "uctanayari.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

namespace
{

void yaz(QWidget* kutu, const QString& metin)
{
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void girisBekle(DiyalogSenaryosu& pencereler, const QString& ad, const QString& sifre)
{
    pencereler
        .pencere<Tgirisform>([ad, sifre](Tgirisform& g) {
            g.adi->clear();
            g.sifre->clear();
            yaz(g.adi, ad);
            yaz(g.sifre, sifre);
        })
        .gosterilerek()
        .ekranda()
        .yap([](Tgirisform& g) { QTest::mouseClick(g.Button1, Qt::LeftButton); });
}

// Searches the console for `aranan` as a user types it and presses Enter.
void ara(Tseccari& c, const QString& aranan)
{
    c.NEdit1->clear();
    yaz(c.NEdit1, aranan);
    QTest::keyClick(c.NEdit1, Qt::Key_Return);
}

QPoint satirOrtasi(Izgara* g, int gorunenSatir)
{
    QTableView* v = g->gorunum();
    return v->visualRect(v->model()->index(gorunenSatir, 1)).center();
}

// The part numbers of a basket table, in order.
QList<qint64> stoklar(const SonucTablosu& t)
{
    QList<qint64> r;
    for (int i = 0; i < t.satirSayisi(); ++i)
        r << t.tamsayi(i, u"STOKNO");
    return r;
}

} // namespace

class TstKonsolUctan : public QObject
{
    Q_OBJECT

    AtolyePlatformu m_platform;
    DiyalogSenaryosu m_pencereler;
    std::unique_ptr<TestSunucusu> m_sunucu;
    QList<int> m_cikislar;
    QString m_oturum; // a session of the salesperson of its own, for looking at the server

    QList<qint64> sunucudakiSepet(int carino)
    {
        Baglanti b;
        b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        b.Params()[QStringLiteral("Port")] = QString::number(m_sunucu->rpcPort());
        b.Params()[QStringLiteral("Pin")] = m_sunucu->pin();
        b.setOturum(m_oturum);
        if (!BaglantiKontrol(b, 0))
            return {};
        TServerMethods1Client p(b);
        return stoklar(p.SepetVer2(carino));
    }

    // The order numbers of an account's previous orders, as the server has them.
    QList<qint64> sunucudakiSiparisler(int carino)
    {
        Baglanti b;
        b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        b.Params()[QStringLiteral("Port")] = QString::number(m_sunucu->rpcPort());
        b.Params()[QStringLiteral("Pin")] = m_sunucu->pin();
        b.setOturum(m_oturum);
        if (!BaglantiKontrol(b, 0))
            return {};
        TServerMethods1Client p(b);
        return sutun(p.OncekiSiparisler(carino), u"IDNO");
    }

    static QList<qint64> sutun(const SonucTablosu& t, QStringView alan)
    {
        QList<qint64> r;
        for (int i = 0; i < t.satirSayisi(); ++i)
            r << t.tamsayi(i, alan);
        return r;
    }

    // A tab shown by a click on it.
    static void sekmeyeTikla(TForm1& f, const QString& ad)
    {
        QTabBar* cubuk = f.sayfalar()->tabBar();
        QTest::mouseClick(cubuk, Qt::LeftButton, Qt::NoModifier,
                          cubuk->tabRect(f.sayfalar()->indexOf(f.sayfa(ad))).center());
    }

    SepetSayfasi* sepetiAc(TForm1& f)
    {
        sekmeyeTikla(f, QStringLiteral("ssepet"));
        return dynamic_cast<SepetSayfasi*>(f.sayfa(QStringLiteral("ssepet")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Over TLS with the server's certificate pinned, as a dealer's installation runs.
        m_sunucu = std::make_unique<TestSunucusu>(300, QMap<QString, QString>{}, QStringList{}, true);
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        uctanAyarla(*m_sunucu);
        // A salesperson (kind 1) on this workstation, starting with account 1.
        QVERIFY2(m_sunucu->kaydet(QStringLiteral("WD-123456"), QStringLiteral("SEVGİ"), QStringLiteral("S1"), 1, 1),
                 qPrintable(m_sunucu->hata()));
        {
            Baglanti b;
            testBaglantisiKur(b, m_sunucu->rpcPort(), m_sunucu->pin());
            QVERIFY(testGirisi(b, QStringLiteral("WD-123456"), QStringLiteral("SEVGİ"), QStringLiteral("S1")).Varmi());
            m_oturum = b.oturum();
        }
        setCikisYakalayici([this](int kod) { m_cikislar << kod; });
    }

    void cleanupTestCase() { uctanBirak(); }

    void cleanup() { QVERIFY(m_pencereler.bitti()); }

    void personelCariSecipOnunIcinCalisir()
    {
        const QList<qint64> cukurovaSepeti = sunucudakiSepet(3);
        const QList<qint64> bogaziciSepeti = sunucudakiSepet(2);
        QVERIFY(!cukurovaSepeti.isEmpty());
        QVERIFY(cukurovaSepeti != bogaziciSepeti);
        QVERIFY(sunucudakiSiparisler(3) != sunucudakiSiparisler(2));

        TForm1 f;
        girisBekle(m_pencereler, QStringLiteral("sevgi"), QStringLiteral("s1"));
        m_pencereler.pencere<Tseccari>().gosterilerek().ekranda().yap([](Tseccari& c) {
            // The counters were read before the window came up.
            QVERIFY(!c.alinditus->text().isEmpty());
            QVERIFY(!c.sevktus->text().isEmpty());
            QVERIFY(c.NEdit1->hasFocus());
            ara(c, QStringLiteral("çukurova"));
            QCOMPARE(c.NEdit1->text(), QStringLiteral("ÇUKUROVA"));
            QCOMPARE(c.CARILER().satirSayisi(), 1);
            QCOMPARE(c.cariadi->text(), QStringLiteral("Çukurova Parça Dünyası"));
            QVERIFY(c.GroupBox1->isVisible());
            QTest::mouseClick(c.Button1, Qt::LeftButton);
        });
        QVERIFY(f.FormCreate());
        QVERIFY(m_pencereler.bitti());
        // After the start list the demo data's opening screens come; closed at once.
        m_pencereler.pencere<Tacilisreklam>();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());
        QVERIFY(m_cikislar.isEmpty());

        QCOMPARE(f.bilgi().CARINO(), 3);
        QCOMPARE(f.bilgi().carikod(), QStringLiteral("120.01.003"));
        QCOMPARE(f.bilgi().ADI(), QStringLiteral("SEVGİ"));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("cariadilbl"))->text(), QStringLiteral("Çukurova Parça Dünyası"));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("kullanicilbl"))->text(), QStringLiteral("SEVGİ"));
        SepetSayfasi* sepet = sepetiAc(f);
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(sepet->yuklendiMi());
        QCOMPARE(stoklar(sepet->sepet()), cukurovaSepeti);
        sekmeyeTikla(f, QStringLiteral("sonceki"));
        QVERIFY(butunIslerBitsin(20000));
        QCOMPARE(sutun(f.izgara(QStringLiteral("sonceki"))->tablo(), u"IDNO"), sunucudakiSiparisler(3));

        // Some items in the stock list, to see them go.
        QLineEdit* araedit = f.aramaKutusu();
        auto* stok = dynamic_cast<StokListesi*>(f.sayfa(QStringLiteral("sstoklistesi")));
        yaz(araedit, QStringLiteral("ZV"));
        QTest::keyClick(araedit, Qt::Key_Return);
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(stok->stok().satirSayisi() > 0);
        QTest::mouseClick(f.sayfalar()->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          f.sayfalar()->tabBar()->tabRect(f.sayfalar()->indexOf(sepet)).center());

        // "Başka Cari Seç": received orders, then another dealer chosen by a double click.
        m_pencereler.pencere<Tseccari>().gosterilerek().ekranda().yap([](Tseccari& c) {
            QTest::mouseClick(c.alinditus, Qt::LeftButton);
            QVERIFY(c.CARILER().satirSayisi() > 0);
            ara(c, QStringLiteral("boğaziçi"));
            QCOMPARE(c.CARILER().satirSayisi(), 1);
            QWidget* alan = c.cxGrid1DBTableView1->gorunum()->viewport();
            const QPoint satir = satirOrtasi(c.cxGrid1DBTableView1, 0);
            QTest::mouseClick(alan, Qt::LeftButton, Qt::NoModifier, satir);
            QTest::mouseDClick(alan, Qt::LeftButton, Qt::NoModifier, satir);
        });
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("musteritus")), Qt::LeftButton);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(butunIslerBitsin(20000));

        QCOMPARE(f.bilgi().CARINO(), 2);
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("cariadilbl"))->text(),
                 QStringLiteral("Boğaziçi Otomotiv San. ve Tic. A.Ş."));
        QCOMPARE(stoklar(sepet->sepet()), bogaziciSepeti);
        QCOMPARE(stok->stok().satirSayisi(), 0);
        QCOMPARE(f.sayfalar()->currentWidget(), stok);
        QCOMPARE(f.sayfalar()->tabText(f.sayfalar()->indexOf(stok)), QStringLiteral("0=Stok Listesi"));
        QCOMPARE(araedit->selectedText(), araedit->text());
        // Every list tab shows the new dealer's rows when it is shown again.
        sekmeyeTikla(f, QStringLiteral("sonceki"));
        QVERIFY(butunIslerBitsin(20000));
        QCOMPARE(sutun(f.izgara(QStringLiteral("sonceki"))->tablo(), u"IDNO"), sunucudakiSiparisler(2));
        QVERIFY(m_cikislar.isEmpty());
    }

    // A report asked for from the row's menu lands as a PDF in the documents folder, and opens.
    void raporBelgelereIner()
    {
        const QString yol = m_platform.belgeler + QStringLiteral("/rapor9.pdf"); // report 6 for account 3
        QFile::remove(yol);
        TForm1 f;
        girisBekle(m_pencereler, QStringLiteral("sevgi"), QStringLiteral("s1"));
        m_pencereler.pencere<Tseccari>().gosterilerek().ekranda().yap([](Tseccari& c) {
            ara(c, QStringLiteral("ADANA"));
            QCOMPARE(c.CARILER().satirSayisi(), 1);
            // Right-click on the row, through the window as the system delivers it (so that it
            // also asks for the context menu), then "Cari Özeti Göster" in that menu.
            QWidget* alan = c.cxGrid1DBTableView1->gorunum()->viewport();
            QTest::mouseClick(c.windowHandle(), Qt::RightButton, Qt::NoModifier,
                              alan->mapTo(&c, satirOrtasi(c.cxGrid1DBTableView1, 0)));
            QTRY_VERIFY(c.PopupMenu1->isVisible());
            QVERIFY(c.C1->isEnabled());
            QTest::mouseClick(c.PopupMenu1, Qt::LeftButton, Qt::NoModifier,
                              c.PopupMenu1->actionGeometry(c.C1).center());
            QTest::mouseClick(c.Button1, Qt::LeftButton);
        });
        m_pencereler.pencere<Ttarihsec>().gosterilerek().ekranda().yap([](Ttarihsec& d) {
            QVERIFY(!d.DateTimePicker2->isVisible());
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        QVERIFY(f.FormCreate());
        QVERIFY(m_pencereler.bitti());
        m_pencereler.pencere<Tacilisreklam>();
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());

        QFile pdf(yol);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray b = pdf.readAll();
        QVERIFY(b.startsWith("%PDF-"));
        QVERIFY(b.trimmed().endsWith("%%EOF"));
        QVERIFY(b.contains("/Type /Page"));
        QVERIFY(m_platform.acilanlar.contains(QStringLiteral("dosya:") + yol));
        QCOMPARE(f.bilgi().CARINO(), 3);
    }
};

QTEST_MAIN(TstKonsolUctan)
#include "tst_konsol_uctan.moc"
