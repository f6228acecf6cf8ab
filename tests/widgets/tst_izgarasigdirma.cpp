// No figure and no caption of the grid is ever cut; a result sorted by a text column keeps
// its order when the order was made beforehand on a worker.

#include "remote/sayibicimi.h"
#include "remote/sonuctablosu.h"
#include "widgets/izgara.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QtConcurrent>

using namespace zelvar;

namespace
{

// A basket-like grid: long texts with weights, figures with a footer sum.
QList<SutunTanimi> sepetSutunlari()
{
    return {
        {.alan = QStringLiteral("KOD"), .baslik = QStringLiteral("Kod"), .agirlik = 1, .sayac = true},
        {.alan = QStringLiteral("ADI"), .baslik = QStringLiteral("Açıklama"), .agirlik = 8},
        {.alan = QStringLiteral("MARKA"), .baslik = QStringLiteral("Marka"), .agirlik = 3},
        {.alan = QStringLiteral("DURUM"), .baslik = QStringLiteral("Durum"), .agirlik = 0, .tur = GosterimTuru::Ikon},
        {.alan = QStringLiteral("MIKTAR"), .baslik = QStringLiteral("Miktar"), .agirlik = 1, .tur = GosterimTuru::Sayi},
        {.alan = QStringLiteral("FIYAT"),
         .baslik = QStringLiteral("Net Birim Fiyat"),
         .agirlik = 1,
         .tur = GosterimTuru::Sayi},
        {.alan = QStringLiteral("TUTAR"),
         .baslik = QStringLiteral("Tutar"),
         .agirlik = 1,
         .tur = GosterimTuru::Sayi,
         .toplam = true},
    };
}

// `buyukSatir` holds the widest amount, far below the rows a sample would read.
SonucTablosu sepetTablosu(int satirlar, int buyukSatir)
{
    SonucTablosu t;
    const int kod = t.sutunEkle({QStringLiteral("KOD"), AlanTuru::String});
    const int adi = t.sutunEkle({QStringLiteral("ADI"), AlanTuru::String});
    const int marka = t.sutunEkle({QStringLiteral("MARKA"), AlanTuru::String});
    const int durum = t.sutunEkle({QStringLiteral("DURUM"), AlanTuru::Integer});
    const int miktar = t.sutunEkle({QStringLiteral("MIKTAR"), AlanTuru::Float});
    const int fiyat = t.sutunEkle({QStringLiteral("FIYAT"), AlanTuru::Float});
    const int tutar = t.sutunEkle({QStringLiteral("TUTAR"), AlanTuru::Float});
    for (int i = 0; i < satirlar; ++i) {
        const int r = t.satirEkle();
        t.yazMetin(r, kod, QStringLiteral("ZV%1").arg(i, 6, 10, QLatin1Char('0')));
        t.yazMetin(r, adi, QStringLiteral("Fren balatası ön takım, seramik, uzun ömürlü"));
        t.yazMetin(r, marka, QStringLiteral("Marka"));
        t.yazTamsayi(r, durum, 1);
        t.yazOndalik(r, miktar, r == buyukSatir ? 120 : 2);
        t.yazOndalik(r, fiyat, r == buyukSatir ? 9.437 : 1.5);
        t.yazOndalik(r, tutar, r == buyukSatir ? 1132.4 : 3);
    }
    SayiFormatla(t);
    return t;
}

int metinGenisligi(const QFont& f, const QString& s, bool kalin = false)
{
    QFont y(f);
    y.setBold(kalin);
    return QFontMetrics(y).horizontalAdvance(s);
}

} // namespace

class TstIzgaraSigdirma : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void rakamlarKesilmezIzgaraKayar_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("kayar");
        QTest::newRow("tasarım genişliği") << 1350 << false;
        QTest::newRow("dar pencere") << 420 << true;
    }
    void rakamlarKesilmezIzgaraKayar()
    {
        QFETCH(int, genislik);
        QFETCH(bool, kayar);
        Izgara g;
        g.setSutunlar(sepetSutunlari());
        g.resize(genislik, 400);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.yukle(sepetTablosu(300, 250));
        QCoreApplication::processEvents(); // the scroll bars settle first, as before a resize
        // The window's own sizing shares the width by weight; the grid keeps its floors.
        g.agirligaGoreBoyutla(30);
        g.sayilariSigdir();
        QCoreApplication::processEvents();

        const QFont yazi = g.gorunum()->font();
        const QString tutar = g.model()->metin(250, g.tablo().sutunBul(u"TUTAR"));
        QCOMPARE(tutar, QStringLiteral("1.132,40"));
        QVERIFY(g.sutunGenisligi(u"TUTAR") >= metinGenisligi(yazi, tutar) + 8);
        QVERIFY(g.sutunGenisligi(u"FIYAT") >= metinGenisligi(yazi, QStringLiteral("9,44")) + 8);
        // The footer's sum, in its bold face, fits too.
        const QString toplam = g.altBilgiMetni(u"TUTAR");
        QVERIFY(!toplam.isEmpty());
        QVERIFY(g.sutunGenisligi(u"TUTAR") >= metinGenisligi(g.font(), toplam, true) + 8);
        // So does a count under a text column.
        QVERIFY(g.sutunGenisligi(u"KOD") >= metinGenisligi(g.font(), g.altBilgiMetni(u"KOD"), true) + 8);
        // Captions are never cut: the widest word fits, and a long caption takes two lines.
        const QFont baslik = g.gorunum()->horizontalHeader()->font();
        QVERIFY(g.sutunGenisligi(u"DURUM") > metinGenisligi(baslik, QStringLiteral("Durum")) + 14);
        QVERIFY(g.sutunGenisligi(u"FIYAT") > metinGenisligi(baslik, QStringLiteral("Birim Fiyat")) + 14);
        QVERIFY(g.gorunum()->horizontalHeader()->height() >= 2 * QFontMetrics(baslik).height());

        // The user cannot drag a figure narrower than its value either.
        g.gorunum()->horizontalHeader()->resizeSection(6, 15);
        QVERIFY(g.sutunGenisligi(u"TUTAR") >= metinGenisligi(yazi, tutar) + 8);

        QScrollBar* yatay = g.gorunum()->horizontalScrollBar();
        QCOMPARE(yatay->maximum() > 0, kayar);
        if (kayar) {
            // Every column can be reached by scrolling.
            yatay->setValue(yatay->maximum());
            const QHeaderView* b = g.gorunum()->horizontalHeader();
            QVERIFY(b->sectionViewportPosition(6) + b->sectionSize(6) <= g.gorunum()->viewport()->width());
        }
    }

    // A result for a grid sorted by a text column gets its order on a worker; the rows come
    // out as the grid's own sort would put them (Turkish letters, blanks first, both ways).
    void hazirSiraAyniSonucuVerir()
    {
        SonucTablosu t;
        const int ad = t.sutunEkle({QStringLiteral("ADI"), AlanTuru::String});
        const int no = t.sutunEkle({QStringLiteral("NO"), AlanTuru::Integer});
        const QStringList adlar{
            QStringLiteral("ılık"), QStringLiteral("Işık"), QStringLiteral("çelik"), QString(),
            QStringLiteral("cam"),  QStringLiteral("İnce"), QStringLiteral("Çanta"), QStringLiteral("cam"),
            QStringLiteral("zar")};
        for (int i = 0; i < adlar.size(); ++i) {
            const int r = t.satirEkle();
            if (adlar[i].isNull())
                t.yazBos(r, ad);
            else
                t.yazMetin(r, ad, adlar[i]);
            t.yazTamsayi(r, no, i);
        }
        const QList<SutunTanimi> sutunlar{{.alan = QStringLiteral("NO")}, {.alan = QStringLiteral("ADI")}};
        for (Qt::SortOrder yon : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            Izgara kendi;
            kendi.setSutunlar(sutunlar);
            kendi.gorunum()->sortByColumn(1, yon);
            kendi.yukle(t);
            Izgara hazir;
            hazir.setSutunlar(sutunlar);
            hazir.gorunum()->sortByColumn(1, yon);
            const Izgara::SiraHazirlayici hazirla = hazir.siraHazirlayici();
            QVERIFY(hazirla);
            auto sira = QtConcurrent::run([&] { return hazirla(t); }).result();
            QVERIFY(sira);
            hazir.yukle(t, sira);
            QCOMPARE(hazir.gorunenSatirSayisi(), adlar.size());
            for (int r = 0; r < adlar.size(); ++r)
                QCOMPARE(hazir.model()->metin(hazir.tabloSatiri(r), ad),
                         kendi.model()->metin(kendi.tabloSatiri(r), ad));
            // A later change of the rows drops the ranks: a new table without them sorts itself.
            SonucTablosu ters = t;
            ters.yazMetin(0, ad, QStringLiteral("aaa"));
            hazir.yukle(ters);
            QCOMPARE(hazir.model()->metin(hazir.tabloSatiri(yon == Qt::AscendingOrder ? 1 : adlar.size() - 2), ad),
                     QStringLiteral("aaa"));
        }
        // Not sorted, or sorted by a number: nothing to prepare on the worker.
        Izgara g;
        g.setSutunlar(sutunlar);
        QVERIFY(!g.siraHazirlayici());
        g.gorunum()->sortByColumn(0, Qt::AscendingOrder);
        QVERIFY(!g.siraHazirlayici()(t));
    }
};

QTEST_MAIN(TstIzgaraSigdirma)
#include "tst_izgarasigdirma.moc"
