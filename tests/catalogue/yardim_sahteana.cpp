/*
 * Stands in for the main window: the catalogue pages plus an empty basket page, with the search
 * box and list widgets exposed for tests to drive. It registers itself as the basket service for
 * its lifetime. A basket refresh only counts and calls the optional loader. The free helpers send
 * key presses and mouse clicks the way a user would.
 */
#include "yardim_sahteana.h"

#include "catalogue/kayit.h"
#include "widgets/mesgul.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace zelvar;

namespace
{

SayfaKaydi katalogVeSepet()
{
    SayfaKaydi kayit;
    katalogKaydet(kayit);
    kayit.sayfaEkle(bosSayfa(QStringLiteral("ssepet"), QStringLiteral("Sepet"), 20));
    return kayit;
}

} // namespace

SahteAna::SahteAna() : AnaPencereTaklidi(katalogVeSepet())
{
    // Paired with the removal in the destructor, so the service never points at a destroyed
    // window.
    hizmetler().kaydet<SepetHizmeti>(this);
    araedit = aramaKutusu();
    stokListesi = dynamic_cast<StokListesi*>(sayfa(QStringLiteral("sstoklistesi")));
    SpeedButton2 = stokListesi->SpeedButton2;
    SpeedButton1 = stokListesi->SpeedButton1;
    gifstokara = gosterge(QStringLiteral("gifstokara"));
    ssepet = sayfa(QStringLiteral("ssepet"));
}

SahteAna::~SahteAna()
{
    hizmetler().kaldir<SepetHizmeti>(this);
}

void SahteAna::sepetiYenile()
{
    // The counter rises even with no loader, so a test can check that one add caused exactly one
    // refresh.
    ++sepetYenilemeSayisi;
    if (sepetYukleyici)
        sepetYukleyici(*this);
}

void SahteAna::tazeSepetle(std::function<void(const zelvar::SonucTablosu&)> islem)
{
    // This basket reloads at once: a basket never loaded is loaded, then the call runs.
    if (sepet.sutunSayisi() == 0)
        sepetiYenile();
    islem(sepet);
}

void tusaBas(QWidget* hedef, const QString& metin)
{
    for (QChar c : metin) {
        // Key code 0 with text makes the widget treat each event as a typed character.
        QKeyEvent bas(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(hedef, &bas);
        QKeyEvent birak(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(hedef, &birak);
    }
}

void enterBas(QWidget* hedef)
{
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(hedef, &bas);
    QKeyEvent birak(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(hedef, &birak);
}

void ciftTikla(QWidget* hedef, QPoint yer)
{
    // The single click comes first, as in the event sequence of a real double click.
    QTest::mouseClick(hedef, Qt::LeftButton, {}, yer);
    QTest::mouseDClick(hedef, Qt::LeftButton, {}, yer);
}
