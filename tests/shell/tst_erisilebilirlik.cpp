// What a screen reader meets: signed in against the reference server, every interactive
// control of the main window, of the basket tab and of the item dialog has a name.

#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "sahteplatform.h"
#include "sales/seccari.h"
#include "shell/anaform.h"
#include "shell/girisformu.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "widgets/tarayici.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace zelvar;

namespace
{

void yaz(QWidget* kutu, const QString& metin)
{
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool etkilesimli(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

QString tarif(QAccessibleInterface* a)
{
    QString s = QString::number(a->role(), 16);
    if (QObject* o = a->object())
        s = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName() +
            QStringLiteral(" in ") +
            (o->parent() ? QString::fromLatin1(o->parent()->metaObject()->className()) + QLatin1Char(' ') +
                               o->parent()->objectName()
                         : QString());
    return s;
}

// The visible interactive controls under `kok` that have no name; tables and lists are named
// themselves, their cells are not walked.
void adsizlariTopla(QAccessibleInterface* a, QStringList& adsizlar, int derinlik = 0)
{
    if (!a || !a->isValid() || derinlik > 60)
        return;
    const QAccessible::State s = a->state();
    if (s.invisible || s.offscreen)
        return;
    if (etkilesimli(a->role()) && a->text(QAccessible::Name).trimmed().isEmpty())
        adsizlar << tarif(a);
    if (a->role() == QAccessible::Table || a->role() == QAccessible::List || a->role() == QAccessible::Tree)
        return;
    // The browser's page is the web site's, described by the engine itself.
    if (qobject_cast<Tarayici*>(a->object()))
        return;
    for (int i = 0; i < a->childCount(); ++i)
        adsizlariTopla(a->child(i), adsizlar, derinlik + 1);
}

QStringList adsizlar(QObject* kok)
{
    QStringList r;
    adsizlariTopla(QAccessible::queryAccessibleInterface(kok), r);
    r.removeDuplicates();
    return r;
}

} // namespace

class TstErisilebilirlik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_sunucu = std::make_unique<TestSunucusu>(300);
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        Yapilandirma y;
        y.sunucuHost = QStringLiteral("127.0.0.1");
        y.sunucuPort = m_sunucu->rpcPort();
        y.sunucuTls = false; // the test server speaks plain TCP
        y.webTaban = QStringLiteral("http://127.0.0.1:%1/").arg(m_sunucu->webPort());
        y.guncellemeHost = QStringLiteral("127.0.0.1:%1").arg(m_sunucu->webPort());
        Yapilandirma::setGecerli(y);
        setCikisYakalayici([](int) {});
        setBaglantiBeklemesi([](int) {});
        QAccessible::setActive(true);
    }

    void cleanupTestCase()
    {
        setCikisYakalayici({});
        setBaglantiBeklemesi({});
    }

    void herDenetiminAdiVar_data()
    {
        QTest::addColumn<int>("tip");
        QTest::newRow("bayi") << 0;
        QTest::newRow("personel") << 1;
    }
    void herDenetiminAdiVar()
    {
        QFETCH(int, tip);
        QVERIFY2(
            m_sunucu->kaydet(QStringLiteral("WD-123456"), QStringLiteral("AHMET"), QStringLiteral("GİZLİ"), tip, 1),
            qPrintable(m_sunucu->hata()));
        TForm1 f;
        m_pencereler
            .pencere<Tgirisform>([](Tgirisform& g) {
                g.adi->clear();
                g.sifre->clear();
                yaz(g.adi, QStringLiteral("ahmet"));
                yaz(g.sifre, QStringLiteral("gizli"));
            })
            .gosterilerek()
            .ekranda()
            .yap([](Tgirisform& g) { QTest::mouseClick(g.Button1, Qt::LeftButton); });
        // Staff choose the dealer they act for; that window is walked as well.
        QStringList caride;
        if (tip == 1)
            m_pencereler.pencere<Tseccari>().gosterilerek().ekranda().yap([&](Tseccari& c) {
                caride = adsizlar(&c);
                c.NEdit1->setText(QStringLiteral("AKDENİZ"));
                QTest::keyClick(c.NEdit1, Qt::Key_Return);
                QTest::mouseClick(c.Button1, Qt::LeftButton);
            });
        // The opening banner after sign-in is walked too, then closed.
        QStringList acilista;
        bool reklam = false;
        m_pencereler.pencere<Tacilisreklam>()
            .gosterilerek()
            .ekranda()
            .yap([&](Tacilisreklam& a) {
                acilista = adsizlar(&a);
                reklam = true;
            })
            .sonuc(QDialog::Rejected);
        QVERIFY(f.FormCreate());
        f.resize(1350, 652);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(QTest::qWaitFor([&] { return reklam; }, 20000));
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY2(caride.isEmpty(), qPrintable(QStringLiteral("cari seçimi: ") + caride.join(QStringLiteral("; "))));
        QVERIFY2(acilista.isEmpty(), qPrintable(QStringLiteral("açılış: ") + acilista.join(QStringLiteral("; "))));

        // The main window with the stock list after a search.
        auto* liste = f.findChild<StokListesi*>();
        QVERIFY(liste);
        liste->araedit()->setText(QStringLiteral("ZV"));
        QSignalSpy bitti(liste, &StokListesi::aramaBitti);
        liste->SpeedButton2Click();
        QVERIFY(bitti.wait(20000));
        QVERIFY(liste->izgara()->gorunenSatirSayisi() > 0);
        QStringList eksik = adsizlar(&f);
        QVERIFY2(eksik.isEmpty(), qPrintable(QStringLiteral("ana pencere: ") + eksik.join(QStringLiteral("; "))));

        // Every tab in turn, the basket among them.
        auto* sekmeler = f.findChild<QTabWidget*>();
        QVERIFY(sekmeler);
        for (int i = 0; i < sekmeler->count(); ++i) {
            if (!sekmeler->isTabVisible(i))
                continue;
            sekmeler->setCurrentIndex(i);
            QVERIFY(butunIslerBitsin(20000));
            QTest::qWait(50);
            eksik = adsizlar(&f);
            QVERIFY2(eksik.isEmpty(),
                     qPrintable(sekmeler->tabText(i) + QStringLiteral(": ") + eksik.join(QStringLiteral("; "))));
        }

        // The item dialog, opened from the stock list by a double click.
        sekmeler->setCurrentWidget(liste);
        QStringList diyalogda;
        bool acildi = false;
        m_pencereler
            .pencere<Tstokayarinti>([&](Tstokayarinti& d) {
                acildi = true;
                diyalogda = adsizlar(&d);
            })
            .gosterilerek()
            .ekranda()
            .sonuc(QDialog::Rejected);
        QTableView* g = liste->izgara()->gorunum();
        int sutun = 0;
        while (g->isColumnHidden(sutun))
            ++sutun;
        g->setCurrentIndex(g->model()->index(0, sutun));
        emit g->doubleClicked(g->model()->index(0, sutun));
        QVERIFY(QTest::qWaitFor([&] { return acildi; }, 20000));
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());
        QVERIFY2(diyalogda.isEmpty(), qPrintable(QStringLiteral("kalem: ") + diyalogda.join(QStringLiteral("; "))));
    }

private:
    test::AtolyePlatformu m_platform;
    DiyalogSenaryosu m_pencereler;
    std::unique_ptr<TestSunucusu> m_sunucu;
};

QTEST_MAIN(TstErisilebilirlik)
#include "tst_erisilebilirlik.moc"
