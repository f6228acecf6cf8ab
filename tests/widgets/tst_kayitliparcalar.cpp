/*
 * Builds an AnaPencereTaklidi from a SayfaKaydi of pages, menu entries, slot widgets and set-up
 * steps, then checks tab order, visibility by user kind, tab show and hide calls, slot placement
 * and service lifetime. Pages are KayitliSayfa objects that append "name:event" strings to a log
 * list owned by the test, so most tests compare that log with the exact sequence of calls
 * expected. The registry is moved into the window, and by the time its constructor returns the
 * pages and slot widgets exist and the set-up steps have run.
 */
#include "anataklidi.h"
#include "widgets/kayitliparcalar.h"
#include "widgets/mesgul.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zelvar;

namespace
{

// A page that records what the main window told it.
class KayitliSayfa : public QWidget, public AnaPencereParcasi
{
public:
    // The log is held by reference, so the test's list must outlive every page built from it.
    KayitliSayfa(QStringList& gunluk, QWidget* ust) : QWidget(ust), m_gunluk(gunluk) {}
    // The prefix is the object name, which the tests expect to equal the page's ad (sekmeler()
    // reads it back as "birinci", "a" and so on).
    void kullaniciTipineUyarla(int tip) override { m_gunluk << objectName() + QStringLiteral(":tip%1").arg(tip); }
    void cariDegisti() override { m_gunluk << objectName() + QStringLiteral(":cari"); }
    void sekmeGosterildi() override { m_gunluk << objectName() + QStringLiteral(":goster"); }
    void sekmeGizlendi() override { m_gunluk << objectName() + QStringLiteral(":gizle"); }

private:
    QStringList& m_gunluk;
};

// An abstract interface used only as the key under which a page registers itself in the window's
// services.
struct Hizmet {
    virtual ~Hizmet() = default;
    virtual int deger() const = 0;
};

// A page offering a service for as long as it lives.
class HizmetliSayfa : public QWidget, public Hizmet
{
public:
    // Registering in the constructor makes the service findable as soon as the page exists, which
    // is why a set-up step can already read 42 from it.
    HizmetliSayfa(AnaBaglam& ana, QWidget* ust) : QWidget(ust), m_ana(ana) { m_ana.hizmetler().kaydet<Hizmet>(this); }
    // Removing it again on destruction is what makes hizmet<Hizmet>() return null once the page is
    // deleted.
    ~HizmetliSayfa() override { m_ana.hizmetler().kaldir<Hizmet>(this); }
    int deger() const override { return 42; }

private:
    AnaBaglam& m_ana;
};

// The caption is the ad in upper case ("birinci" gives "BIRINCI"), and the creator captures the
// log by reference; an empty gorunur leaves the page shown for every kind, as page "a" is in every
// row below.
SayfaTanimi sayfa(QStringList& gunluk, const char* ad, int sira, std::function<bool(int)> gorunur = {})
{
    return {.ad = QString::fromLatin1(ad),
            .baslik = QString::fromLatin1(ad).toUpper(),
            .sira = sira,
            .olustur = [&gunluk](AnaBaglam&, QWidget* ust) -> QWidget* { return new KayitliSayfa(gunluk, ust); },
            .gorunur = std::move(gorunur)};
}

// Object names of the tab widgets in tab order, so a test can compare the tab row with a plain
// list.
QStringList sekmeler(const QTabWidget* t)
{
    QStringList s;
    for (int i = 0; i < t->count(); ++i)
        s << t->widget(i)->objectName();
    return s;
}

} // namespace

class TstKayitliParcalar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registration order does not decide the tab row; equal places keep their order.
    void sayfalarSirasiyla()
    {
        QStringList gunluk;
        SayfaKaydi k;
        k.sayfaEkle(sayfa(gunluk, "ucuncu", 30));
        k.sayfaEkle(sayfa(gunluk, "birinci", 10));
        k.sayfaEkle(sayfa(gunluk, "ikinci_a", 20));
        k.sayfaEkle(sayfa(gunluk, "ikinci_b", 20));
        AnaPencereTaklidi ana(std::move(k));
        // Order follows sira (10, 20, 20, 30), not registration; ikinci_a stays ahead of ikinci_b
        // because it was added first with the same sira.
        QCOMPARE(sekmeler(ana.sekmeler()), (QStringList{"birinci", "ikinci_a", "ikinci_b", "ucuncu"}));
        QCOMPARE(ana.sekmeler()->tabText(0), QStringLiteral("BIRINCI"));
    }

    void kullaniciTipi_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QStringList>("sekmeler");
        QTest::addColumn<bool>("menuGorunur");
        // b's rule hides it only for kind 4, and R1's rule shows it only for kind 1.
        QTest::newRow("bayi") << 0 << QStringList{"a", "b"} << false;
        QTest::newRow("personel") << 1 << QStringList{"a", "b"} << true;
        QTest::newRow("b'siz tip") << 4 << QStringList{"a"} << false;
    }

    // A tab left out for a kind keeps its page, which still follows the session.
    void kullaniciTipi()
    {
        QFETCH(int, tip);
        QFETCH(QStringList, sekmeler);
        QFETCH(bool, menuGorunur);
        QStringList gunluk;
        SayfaKaydi k;
        k.sayfaEkle(sayfa(gunluk, "a", 1));
        k.sayfaEkle(sayfa(gunluk, "b", 2, [](int t) { return t != 4; }));
        k.menuEkle({.ad = QStringLiteral("R1"), .baslik = QStringLiteral("Raporlar"), .sira = 2, .gorunur = [](int t) {
                        return t == 1;
                    }});
        k.menuEkle({.ad = QStringLiteral("M1"), .baslik = QStringLiteral("Mail"), .sira = 1});
        AnaPencereTaklidi ana(std::move(k));
        QMenu menu;
        ana.parcalar().menuyuKur(&menu);
        // Before any kind is given, an entry with a gorunur rule starts hidden.
        QVERIFY(!menu.findChild<QAction*>(QStringLiteral("R1"))->isVisible()); // until the kind is known
        ana.parcalar().kullaniciTipineUyarla(tip);

        // Qualified because the fetched QStringList named sekmeler hides the helper function.
        QCOMPARE(::sekmeler(ana.sekmeler()), sekmeler);
        // The page of a hidden tab is still built and reachable by its ad.
        QVERIFY(ana.sayfa(QStringLiteral("b")));
        // Both pages are told the kind, including b when its tab is left out.
        QCOMPARE(gunluk, (QStringList{QStringLiteral("a:tip%1").arg(tip), QStringLiteral("b:tip%1").arg(tip)}));
        QCOMPARE(menu.findChild<QAction*>(QStringLiteral("R1"))->isVisible(), menuGorunur);
        QVERIFY(menu.findChild<QAction*>(QStringLiteral("M1"))->isVisible());
        QStringList menuSirasi;
        for (QAction* a : menu.actions())
            menuSirasi << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        // Entries follow sira, M1 (1) before R1 (2), with one separator between them.
        QCOMPARE(menuSirasi, (QStringList{"M1", "-", "R1"}));
    }

    void sekmeGecisleriVeCari()
    {
        QStringList gunluk;
        SayfaKaydi k;
        k.sayfaEkle(sayfa(gunluk, "a", 1));
        k.sayfaEkle(sayfa(gunluk, "b", 2));
        AnaPencereTaklidi ana(std::move(k));
        ana.sekmeyiAc(QStringLiteral("b"));
        ana.sekmeyiAc(QStringLiteral("b")); // already active: nothing
        ana.sekmeyiAc(QStringLiteral("yok"));
        ana.sekmeyiAc(QStringLiteral("a"));
        ana.cariDegisti();
        // Page a starts as the current tab, so opening b hides a first; the repeated open and the
        // unknown "yok" log nothing, and the session change reaches both pages in tab order.
        QCOMPARE(gunluk, (QStringList{"a:gizle", "b:goster", "b:gizle", "a:goster", "a:cari", "b:cari"}));
    }

    // Widgets of the places go where their place is, in their order, and follow the session too.
    void yuvalar()
    {
        QStringList gunluk;
        SayfaKaydi k;
        k.sayfaEkle({.ad = QStringLiteral("s"),
                     .sira = 1,
                     .gosterge = QStringLiteral("gifs"),
                     .olustur = [](AnaBaglam&, QWidget* u) { return new QWidget(u); }});
        // ikinci is registered before birinci, yet sira 10 must put birinci first in the bar's
        // row.
        for (const auto& [ad, sira] : {std::pair{"ikinci", 20}, std::pair{"birinci", 10}})
            k.yuvaEkle({.yuva = Yuva::AramaCubugu,
                        .sira = sira,
                        .olustur = [&gunluk, ad = QString::fromLatin1(ad)](AnaBaglam&, QWidget* u) -> QWidget* {
                            auto* w = new KayitliSayfa(gunluk, u);
                            w->setObjectName(ad);
                            return w;
                        }});
        // A creator returning nullptr must not stop construction; it adds nothing to the log.
        k.yuvaEkle({.yuva = Yuva::AltBant, .olustur = [](AnaBaglam&, QWidget*) -> QWidget* { return nullptr; }});
        AnaPencereTaklidi ana(std::move(k));
        QWidget* birinci = ana.findChild<QWidget*>(QStringLiteral("birinci"));
        QWidget* ikinci = ana.findChild<QWidget*>(QStringLiteral("ikinci"));
        QVERIFY(birinci && ikinci);
        QCOMPARE(birinci->parentWidget(), ikinci->parentWidget());
        auto* satir = qobject_cast<QHBoxLayout*>(birinci->parentWidget()->layout());
        QVERIFY(satir->indexOf(birinci) < satir->indexOf(ikinci));
        QVERIFY(ana.gosterge(QStringLiteral("gifs")));
        // The indicator exists from the start but is not shown inside the window.
        QVERIFY(!ana.gosterge(QStringLiteral("gifs"))->isVisibleTo(&ana));
        QVERIFY(!ana.gosterge(QStringLiteral("yok")));
        ana.cariDegisti();
        QCOMPARE(gunluk, (QStringList{"birinci:cari", "ikinci:cari"}));
    }

    // A service is found while its page lives and not after; set-up steps run once, last.
    void hizmetlerVeKurulum()
    {
        SayfaKaydi k;
        // -1 means the set-up step never ran, 0 that it ran without finding the service.
        int kurulumda = -1;
        // Registered before the page, yet it sees the page's service, so set-up steps run after
        // the pages are built.
        k.kurulumEkle([&kurulumda](AnaBaglam& a) { kurulumda = a.hizmet<Hizmet>() ? a.hizmet<Hizmet>()->deger() : 0; });
        k.sayfaEkle({.ad = QStringLiteral("h"),
                     .olustur = [](AnaBaglam& a, QWidget* u) -> QWidget* { return new HizmetliSayfa(a, u); }});
        AnaPencereTaklidi ana(std::move(k));
        QCOMPARE(kurulumda, 42);
        // A type that nobody registered yields null rather than failing.
        QVERIFY(!ana.hizmet<QPushButton>());
        // Deleting the page runs ~HizmetliSayfa, which withdraws the service.
        delete ana.sayfa(QStringLiteral("h"));
        QVERIFY(!ana.hizmet<Hizmet>());
    }
};

QTEST_MAIN(TstKayitliParcalar)
#include "tst_kayitliparcalar.moc"
