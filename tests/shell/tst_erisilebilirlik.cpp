// What a screen reader meets: signed in against the reference server, every interactive
// control of the main window, of the basket tab and of the item dialog has a name; every label
// says what it shows (its text, or "caption: text"), the ticker its text; and buttons, tool
// buttons, menu items, check boxes and radio buttons work through their accessibility actions
// as they do by mouse.

#include "basket/hizlisiparis.h"
#include "basket/secenekgrubu.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "diyalogsenaryosu.h"
#include "messages/acilisreklam.h"
#include "messages/kayanyazi.h"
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
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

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

// What a label shows, as Qt reads it out when no name is set.
QString gorunenYazi(const QLabel* l)
{
    QString s = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(s))) {
        QTextDocument d;
        d.setHtml(s);
        s = d.toPlainText();
    }
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return s;
}

struct Bulgular {
    QStringList adsiz;      // interactive controls without a name
    QStringList yanlisAdli; // labels and drawn text whose name is not what they show
};

void yanlisAdliysa(QAccessibleInterface* a, QStringList& yanlis)
{
    const QString ad = a->text(QAccessible::Name);
    if (auto* l = qobject_cast<QLabel*>(a->object())) {
        const QString yazi = gorunenYazi(l).trimmed();
        if (!yazi.isEmpty() && ad.trimmed() != yazi && !ad.endsWith(QStringLiteral(": ") + yazi))
            yanlis << tarif(a) + QStringLiteral(" \"%1\" ≠ \"%2\"").arg(ad, yazi);
    } else if (auto* k = qobject_cast<KayanYazi*>(a->object())) {
        if (!k->gorunenMetin().isEmpty() && ad != k->gorunenMetin())
            yanlis << tarif(a) + QStringLiteral(" \"%1\" ≠ \"%2\"").arg(ad, k->gorunenMetin());
    }
}

// The visible controls under `kok`; tables and lists are named themselves, their cells are not
// walked.
void yuru(QAccessibleInterface* a, Bulgular& b, int derinlik = 0)
{
    if (!a || !a->isValid() || derinlik > 60)
        return;
    const QAccessible::State s = a->state();
    if (s.invisible || s.offscreen)
        return;
    if (etkilesimli(a->role()) && a->text(QAccessible::Name).trimmed().isEmpty())
        b.adsiz << tarif(a);
    yanlisAdliysa(a, b.yanlisAdli);
    if (a->role() == QAccessible::Table || a->role() == QAccessible::List || a->role() == QAccessible::Tree)
        return;
    // The browser's page is the web site's, described by the engine itself.
    if (qobject_cast<Tarayici*>(a->object()))
        return;
    for (int i = 0; i < a->childCount(); ++i)
        yuru(a->child(i), b, derinlik + 1);
}

Bulgular yuru(QObject* kok)
{
    Bulgular b;
    yuru(QAccessible::queryAccessibleInterface(kok), b);
    b.adsiz.removeDuplicates();
    b.yanlisAdli.removeDuplicates();
    return b;
}

QStringList adsizlar(QObject* kok)
{
    return yuru(kok).adsiz;
}

QStringList yanlisAdlilar(QObject* kok)
{
    return yuru(kok).yanlisAdli;
}

// Runs an accessibility action of `nesne` (a widget, or the interface of a menu item), as a
// screen reader or switch access does; false when the control does not offer it.
bool eylemle(QAccessibleInterface* a, const QString& eylem)
{
    if (!a || !a->actionInterface() || !a->actionInterface()->actionNames().contains(eylem))
        return false;
    a->actionInterface()->doAction(eylem);
    return true;
}

bool bas(QObject* nesne)
{
    return eylemle(QAccessible::queryAccessibleInterface(nesne), QAccessibleActionInterface::pressAction());
}

bool degistir(QObject* nesne)
{
    return eylemle(QAccessible::queryAccessibleInterface(nesne), QAccessibleActionInterface::toggleAction());
}

// The item of `menu` named `ad`, as assistive technology sees it.
QAccessibleInterface* menuOgesi(QMenu* menu, const QString& ad)
{
    QAccessibleInterface* m = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; m && i < m->childCount(); ++i)
        if (QAccessibleInterface* c = m->child(i); c && c->text(QAccessible::Name) == ad)
            return c;
    return nullptr;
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
        QStringList caride, caridekiAdlar;
        if (tip == 1)
            m_pencereler.pencere<Tseccari>().gosterilerek().ekranda().yap([&](Tseccari& c) {
                caride = adsizlar(&c);
                caridekiAdlar = yanlisAdlilar(&c);
                c.NEdit1->setText(QStringLiteral("AKDENİZ"));
                QTest::keyClick(c.NEdit1, Qt::Key_Return);
                QTest::mouseClick(c.Button1, Qt::LeftButton);
            });
        // The opening banner after sign-in is walked too, then "Sonraki" pressed through its
        // action: the title and the counter it shows are what it says.
        QStringList acilista, acilisAdlari;
        bool reklam = false;
        m_pencereler.pencere<Tacilisreklam>()
            .gosterilerek()
            .ekranda()
            .yap([&](Tacilisreklam& a) {
                acilista = adsizlar(&a);
                // The buttons come back when the first screen is in.
                QVERIFY(QTest::qWaitFor(
                    [&] { return a.Label2->text() == QStringLiteral("1 / 2") && a.Button2->isEnabled(); }, 20000));
                acilisAdlari = yanlisAdlilar(&a);
                const QString ilk = a.Label1->text();
                QVERIFY(bas(a.Button2));
                QVERIFY(QTest::qWaitFor(
                    [&] { return a.Label2->text() == QStringLiteral("2 / 2") && a.Button2->isEnabled(); }, 20000));
                QVERIFY(a.Label1->text() != ilk);
                acilisAdlari += yanlisAdlilar(&a);
                // The window, which draws no caption, says the screen's title and counter.
                const QString pencereAdi = QAccessible::queryAccessibleInterface(&a)->text(QAccessible::Name);
                if (!pencereAdi.contains(a.Label1->text()) || !pencereAdi.contains(a.Label2->text()))
                    acilisAdlari << QStringLiteral("pencere \"%1\"").arg(pencereAdi);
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
        // Labels that do not say what they show are gathered over the whole walk and reported
        // together at its end.
        QStringList yanlislar;
        auto ekle = [&](const QString& nerede, const QStringList& l) {
            for (const QString& x : l)
                yanlislar << nerede + QStringLiteral(": ") + x;
        };
        ekle(QStringLiteral("cari seçimi"), caridekiAdlar);
        ekle(QStringLiteral("açılış"), acilisAdlari);

        // The main window with the stock list after a search, "Ara" pressed through its action.
        auto* liste = f.findChild<StokListesi*>();
        QVERIFY(liste);
        liste->araedit()->setText(QStringLiteral("ZV"));
        QSignalSpy bitti(liste, &StokListesi::aramaBitti);
        QVERIFY(bas(liste->SpeedButton2));
        QVERIFY(bitti.wait(20000));
        QVERIFY(liste->izgara()->gorunenSatirSayisi() > 0);
        QStringList eksik = adsizlar(&f);
        QVERIFY2(eksik.isEmpty(), qPrintable(QStringLiteral("ana pencere: ") + eksik.join(QStringLiteral("; "))));
        // The header's user, company and salesperson, the ticker's text.
        auto* kayan = f.findChild<KayanYazi*>(QStringLiteral("kayanyazi"));
        QVERIFY(kayan);
        QVERIFY(QTest::qWaitFor([&] { return !kayan->gorunenMetin().isEmpty(); }, 20000));
        ekle(QStringLiteral("ana pencere"), yanlisAdlilar(&f));

        // Every tab in turn, the basket among them.
        auto* sekmeler = f.findChild<QTabWidget*>();
        QVERIFY(sekmeler);
        for (int i = 0; i < sekmeler->count(); ++i) {
            if (!sekmeler->isTabVisible(i))
                continue;
            sekmeler->setCurrentIndex(i);
            QVERIFY(butunIslerBitsin(20000));
            QTest::qWait(50);
            const Bulgular b = yuru(&f);
            QVERIFY2(b.adsiz.isEmpty(),
                     qPrintable(sekmeler->tabText(i) + QStringLiteral(": ") + b.adsiz.join(QStringLiteral("; "))));
            ekle(sekmeler->tabText(i), b.yanlisAdli);
            // A cargo type chosen through the radio button's action lists its companies.
            if (auto* sepet = qobject_cast<SepetSayfasi*>(sekmeler->widget(i))) {
                QRadioButton* tur = sepet->boxkargo->dugme(0);
                if (tur && tur->isChecked())
                    tur = sepet->boxkargo->dugme(1);
                QVERIFY(tur && !tur->isChecked());
                sepet->kargocombo->clear();
                QVERIFY(degistir(tur));
                QVERIFY(tur->isChecked());
                QVERIFY(QTest::qWaitFor([&] { return sepet->kargocombo->count() > 1; }, 20000));
            }
        }

        // The quick order, opened through the menu item's action; its buttons and check box
        // pressed through theirs, and it opens centred over the main window.
        const QString barkod = liste->izgara()->tablo().metin(0, u"BARKOD");
        QVERIFY(!barkod.isEmpty());
        QGuiApplication::clipboard()->setText(QStringLiteral("%1\t3\n").arg(barkod));
        QStringList hizlida, hizliAdlari;
        m_pencereler.pencere<THizliSiparis>().gosterilerek(30000).ekranda().yap([&](THizliSiparis& h) {
            // Centred over the main window, as far as the screen leaves room for it.
            QRect ortada(QPoint(), h.frameGeometry().size());
            ortada.moveCenter(f.frameGeometry().center());
            const QRect alan = f.screen()->availableGeometry();
            const QPoint fark = h.frameGeometry().center() - ortada.center();
            if (alan.contains(ortada))
                QVERIFY2(fark.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(fark.x()).arg(fark.y())));
            else
                QVERIFY(alan.contains(h.frameGeometry()));
            QVERIFY(bas(h.yapistirDugmesi));
            QVERIFY(QTest::qWaitFor([&] { return h.eslestirDugmesi->isEnabled(); }, 5000));
            const bool baslikVar = h.baslikKutusu->isChecked();
            QVERIFY(degistir(h.baslikKutusu));
            QCOMPARE(h.baslikKutusu->isChecked(), !baslikVar);
            QCOMPARE(h.sutunSecimi().baslikVar, !baslikVar);
            if (h.sutunSecimi().baslikVar)
                QVERIFY(degistir(h.baslikKutusu));
            QSignalSpy eslesti(&h, &THizliSiparis::eslesmeBitti);
            QVERIFY(bas(h.eslestirDugmesi));
            QVERIFY(eslesti.wait(20000));
            QVERIFY(h.onizleme());
            QVERIFY(QTest::qWaitFor([&] { return h.ekleDugmesi->isEnabled(); }, 5000));
            const Bulgular b = yuru(&h);
            hizlida = b.adsiz;
            hizliAdlari = b.yanlisAdli;
            QVERIFY(bas(h.ekleDugmesi));
        });
        m_pencereler.mesaj(QStringLiteral("1 kalem sepete eklendi.")).baslik(QStringLiteral("Bilgi"));
        QAccessibleInterface* hizliOgesi =
            menuOgesi(f.findChild<QMenu*>(QStringLiteral("Genelmenu")), QStringLiteral("Hızlı Sipariş"));
        QVERIFY(hizliOgesi);
        QVERIFY(eylemle(hizliOgesi, QAccessibleActionInterface::pressAction()));
        QVERIFY(QTest::qWaitFor([&] { return m_pencereler.bitti(); }, 30000));
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY2(hizlida.isEmpty(), qPrintable(QStringLiteral("hızlı sipariş: ") + hizlida.join(QStringLiteral("; "))));
        ekle(QStringLiteral("hızlı sipariş"), hizliAdlari);
        // Adding opened the basket.
        QVERIFY(qobject_cast<SepetSayfasi*>(sekmeler->currentWidget()));

        // The item dialog, opened from the stock list by a double click.
        sekmeler->setCurrentWidget(liste);
        QStringList diyalogda, diyalogAdlari;
        bool acildi = false;
        m_pencereler
            .pencere<Tstokayarinti>([&](Tstokayarinti& d) {
                acildi = true;
                const Bulgular b = yuru(&d);
                diyalogda = b.adsiz;
                diyalogAdlari = b.yanlisAdli;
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
        ekle(QStringLiteral("kalem"), diyalogAdlari);
        yanlislar.removeDuplicates();
        QVERIFY2(yanlislar.isEmpty(), qPrintable(yanlislar.join(QStringLiteral("\n"))));
    }

private:
    test::AtolyePlatformu m_platform;
    DiyalogSenaryosu m_pencereler;
    std::unique_ptr<TestSunucusu> m_sunucu;
};

QTEST_MAIN(TstErisilebilirlik)
#include "tst_erisilebilirlik.moc"
