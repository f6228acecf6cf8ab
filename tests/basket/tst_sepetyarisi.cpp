// A quick second double click on an item while the basket is still reloading after the first
// one added it: the decision "add or change the line" waits for the fresh basket, so the item
// is added once and the second double click changes its line.

#include "yardim_sepet.h"

#include "basket/kayit.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/kayit.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "diyalogsenaryosu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/izgara.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace zelvar;

class TstSepetYarisi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setBaglantiBeklemesi([](int) {});
    }

    void ikinciCiftTiklamaTazeSepeteBakar()
    {
        SepetSunucusu sunucu;
        sunucu.setStoklar({1000, 1001});
        SayfaKaydi kayit;
        katalogKaydet(kayit);
        sepetKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        ana.sunucu(sunucu.port());
        ana.sbilgi.setCARINO(7);
        ana.sbilgi.setSirano(3);
        ana.show();
        auto* sepet = dynamic_cast<SepetSayfasi*>(ana.sayfa(QStringLiteral("ssepet")));
        auto* liste = dynamic_cast<StokListesi*>(ana.sayfa(QStringLiteral("sstoklistesi")));
        QVERIFY(sepet && liste);

        // The basket has been loaded once (empty); then a search lists the two items.
        ana.sekmeler()->setCurrentWidget(sepet);
        QVERIFY(islerBitsin());
        QCOMPARE(sepet->sepet().satirSayisi(), 0);
        ana.sekmeler()->setCurrentWidget(liste);
        QSignalSpy arandi(liste, &StokListesi::aramaBitti);
        liste->ara(QStringLiteral("PARÇA"));
        QVERIFY(arandi.wait(10000));
        liste->izgara()->odakla(0);

        // From here on the basket's answers wait: the reload after the add is still running
        // when the second double click comes.
        sunucu.sepetiBeklet();
        DiyalogSenaryosu pencereler;
        int ilk = -1;
        int ikinci = -1;
        pencereler.pencere<Tstokayarinti>([&](Tstokayarinti& d) { ilk = d.stokno(); }).sonuc(QDialog::Accepted);
        pencereler.pencere<Tstokayarinti>([&](Tstokayarinti& d) { ikinci = d.stokno(); }).sonuc(QDialog::Accepted);
        liste->cxGrid1DBTableView1DblClick();
        QCOMPARE(ilk, 1000); // the add dialog knows the item
        QCOMPARE(sunucu.sayi(QStringLiteral("SepetEkle2")), 1);
        QVERIFY(sepet->yukleniyor());

        liste->cxGrid1DBTableView1DblClick();
        QCOMPARE(pencereler.bekleyen(), 1); // nothing decided on the stale basket
        QCOMPARE(sunucu.sayi(QStringLiteral("SepetEkle2")), 1);

        sunucu.bekletmeyiBitir();
        QVERIFY(islerBitsin());
        QVERIFY(pencereler.bitti());
        QCOMPARE(ikinci, 0); // the line's dialog, not another add
        QCOMPARE(sunucu.sayi(QStringLiteral("SepetEkle2")), 1);
        QCOMPARE(sunucu.sayi(QStringLiteral("SepetGuncelle2")), 1);
        QVERIFY(islerBitsin());
        QCOMPARE(sepet->sepet().satirSayisi(), 1);
    }
};

QTEST_MAIN(TstSepetYarisi)
#include "tst_sepetyarisi.moc"
