// The new-item and campaign tabs: what the server is asked, the caption after a load, one load
// at a time, a failed load keeping the list, the row stripes, the width rule and the double
// click into the item dialog or the basket line.

#include "catalogue/kalemlistesi.h"
#include "catalogue/stokayarinti.h"
#include "diyalogsenaryosu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "widgets/mesgul.h"
#include "yardim_cevaplar.h"
#include "yardim_sahteana.h"

#include <QLabel>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTest>

#include <atomic>

using namespace zelvar;

Q_DECLARE_METATYPE(KalemListesi::Tur)

namespace
{

constexpr int kCari = 42;

QString sayfaAdi(KalemListesi::Tur tur)
{
    return tur == KalemListesi::Tur::Yeni ? QStringLiteral("syeniler") : QStringLiteral("skampanyali");
}

QString metotAdi(KalemListesi::Tur tur)
{
    return tur == KalemListesi::Tur::Yeni ? QStringLiteral("YenilerVer2") : QStringLiteral("KampanyaliVer2");
}

QByteArray listeCevabi(const QByteArray& istek, const QList<StokSatiri>& satirlar)
{
    return SahteSunucu::sonucCevabi(istek, jsonMetni(stokTablosu(satirlar)));
}

// Both lists answer with `n` items; no item has a picture.
SahteSunucu::Cevaplayici listeSunucusu(int n)
{
    auto liste = [n](const QByteArray& i) { return listeCevabi(i, ornekStoklar(n)); };
    return metotlarla({{QStringLiteral("YenilerVer2"), liste},
                       {QStringLiteral("KampanyaliVer2"), liste},
                       {QStringLiteral("ResimVer5"),
                        [](const QByteArray& i) { return SahteSunucu::sonucCevabi(i, "\"\"", "[0]"); }}});
}

QList<QJsonArray> parametreler(const SahteSunucu& s, const QString& metot)
{
    QList<QJsonArray> l;
    for (const QByteArray& i : s.istekler())
        if (istekMetodu(i) == metot)
            l << istekParametreleri(i);
    return l;
}

quint16 kapaliPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

SonucTablosu sepetSatirlari(const QList<std::pair<int, int>>& stoknoVeSirano)
{
    SonucTablosu t;
    const int sirano = t.sutunEkle({QStringLiteral("SIRANO"), AlanTuru::Integer});
    const int stokno = t.sutunEkle({QStringLiteral("STOKNO"), AlanTuru::Integer});
    for (const auto& [s, n] : stoknoVeSirano) {
        const int r = t.satirEkle();
        t.yazTamsayi(r, stokno, s);
        t.yazTamsayi(r, sirano, n);
    }
    return t;
}

} // namespace

class TstKalemListesi : public QObject
{
    Q_OBJECT

    KalemListesi* liste(SahteAna& a, KalemListesi::Tur tur)
    {
        return dynamic_cast<KalemListesi*>(a.sayfa(sayfaAdi(tur)));
    }

    // Shows the list's tab (which loads it) and waits for the load's end.
    bool sekmeyiAcVeBekle(SahteAna& a, KalemListesi::Tur tur)
    {
        QSignalSpy bitti(liste(a, tur), &KalemListesi::yuklendi);
        a.sekmeyiAc(QStringLiteral("sstoklistesi"));
        a.sekmeyiAc(sayfaAdi(tur));
        return bitti.wait(10000);
    }

    void hazirla(SahteAna& a, quint16 port, int tip = 0)
    {
        a.sunucu(port);
        a.sbilgi.setCARINO(kCari);
        a.sbilgi.setMusteriTipi(tip);
        a.sbilgi.setSaticiNo(77);
    }

private Q_SLOTS:
    void initTestCase()
    {
        setBaglantiBeklemesi([](int) {});
    }
    void cleanup() { m_pencereler.bitti(); }
    void cleanupTestCase() { setBaglantiBeklemesi({}); }

    // The campaign list is asked with the user kind in `satici`, not a salesperson number.
    void kampanyaListesiKullaniciTipiyle_data()
    {
        QTest::addColumn<int>("tip");
        QTest::newRow("bayi 0") << 0;
        QTest::newRow("bayi 3") << 3;
        QTest::newRow("personel 2") << 2;
    }

    void kampanyaListesiKullaniciTipiyle()
    {
        QFETCH(int, tip);
        SahteSunucu sunucu(listeSunucusu(3));
        SahteAna a;
        hazirla(a, sunucu.port(), tip);
        QVERIFY(sekmeyiAcVeBekle(a, KalemListesi::Tur::Kampanya));
        QCOMPARE(parametreler(sunucu, QStringLiteral("KampanyaliVer2")), (QList<QJsonArray>{QJsonArray{kCari, tip}}));
        QCOMPARE(a.sekmeBasligi(QStringLiteral("skampanyali")), QStringLiteral("3=Kampanyalı"));
    }

    // Loaded afresh on every showing; a failed load keeps rows and caption, reports once,
    // and leaves the grid usable.
    void yuklemeVeBasarisizYukleme_data()
    {
        QTest::addColumn<KalemListesi::Tur>("tur");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("yeni") << KalemListesi::Tur::Yeni << QStringLiteral("4=Yeni Stoklar");
        QTest::newRow("kampanya") << KalemListesi::Tur::Kampanya << QStringLiteral("4=Kampanyalı");
    }

    void yuklemeVeBasarisizYukleme()
    {
        QFETCH(KalemListesi::Tur, tur);
        QFETCH(QString, baslik);
        SahteAna a;
        {
            SahteSunucu sunucu(listeSunucusu(4));
            hazirla(a, sunucu.port());
            QVERIFY(sekmeyiAcVeBekle(a, tur));
            QVERIFY(sekmeyiAcVeBekle(a, tur));
            QCOMPARE(parametreler(sunucu, metotAdi(tur)).size(), 2);
        }
        KalemListesi* l = liste(a, tur);
        QCOMPARE(a.sekmeBasligi(sayfaAdi(tur)), baslik);
        QCOMPARE(l->tablo().satirSayisi(), 4);

        a.sunucu(kapaliPort());
        m_pencereler.mesaj(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"))
            .baslik(QStringLiteral("Hata"))
            .yap([l](QMessageBox&) {
                // Said after the grid works again.
                QVERIFY(l->izgara()->isEnabled());
            });
        QVERIFY(sekmeyiAcVeBekle(a, tur));
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(a.sekmeBasligi(sayfaAdi(tur)), baslik);
        QCOMPARE(l->tablo().satirSayisi(), 4);
        QVERIFY(l->izgara()->isEnabled());
        QVERIFY(!l->izgara()->ayrik());
        QVERIFY(
            !a.gosterge(tur == KalemListesi::Tur::Yeni ? QStringLiteral("gifyeniler") : QStringLiteral("gifkampanyali"))
                 ->isVisible());
    }

    // Showing the tab again while its load runs starts no second load on the same table.
    void gosterilenSekmeIkinciYuklemeBaslatmaz()
    {
        QSemaphore birak;
        std::atomic<int> istek{0};
        SahteSunucu sunucu(metotlarla({{QStringLiteral("YenilerVer2"), [&](const QByteArray& i) {
                                            ++istek;
                                            birak.acquire();
                                            return listeCevabi(i, ornekStoklar(2));
                                        }}}));
        const auto serbest = qScopeGuard([&] { birak.release(10); }); // never leave the peer waiting
        SahteAna a;
        hazirla(a, sunucu.port());
        a.show();
        KalemListesi* l = liste(a, KalemListesi::Tur::Yeni);
        QSignalSpy bitti(l, &KalemListesi::yuklendi);
        a.sekmeyiAc(QStringLiteral("syeniler"));
        QTRY_COMPARE(istek.load(), 1);
        a.sekmeyiAc(QStringLiteral("sstoklistesi"));
        a.sekmeyiAc(QStringLiteral("syeniler"));
        QVERIFY(l->yukleniyor());
        QVERIFY(!l->izgara()->isEnabled());
        birak.release(2);
        QVERIFY(bitti.wait(10000));
        QVERIFY(butunIslerBitsin(10000));
        QCOMPARE(bitti.size(), 1);
        QCOMPARE(istek.load(), 1);
        QVERIFY(l->izgara()->isEnabled());
        QCOMPARE(l->tablo().satirSayisi(), 2);
    }

    // The new items start their stripes with white, the campaign list with grey; the first
    // row is the selected one.
    void satirRenkleri_data()
    {
        QTest::addColumn<KalemListesi::Tur>("tur");
        QTest::addColumn<QColor>("tek");
        QTest::addColumn<QColor>("cift");
        QTest::newRow("yeni") << KalemListesi::Tur::Yeni << QColor(239, 239, 239) << QColor(Qt::white);
        QTest::newRow("kampanya") << KalemListesi::Tur::Kampanya << QColor(Qt::white) << QColor(239, 239, 239);
    }

    void satirRenkleri()
    {
        QFETCH(KalemListesi::Tur, tur);
        QFETCH(QColor, tek);
        QFETCH(QColor, cift);
        SahteSunucu sunucu(listeSunucusu(3));
        SahteAna a;
        hazirla(a, sunucu.port());
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QVERIFY(sekmeyiAcVeBekle(a, tur));
        QTableView* v = liste(a, tur)->izgara()->gorunum();
        const QImage resim = v->viewport()->grab().toImage();
        auto renk = [&](int satir) {
            const QRect r = v->visualRect(v->model()->index(satir, v->columnAt(1)));
            return resim.pixelColor(r.left() + 2, r.top() + 2);
        };
        QCOMPARE(renk(0), QColor(210, 240, 249));
        QCOMPARE(renk(1), tek);
        QCOMPARE(renk(2), cift);
    }

    // Above 1152 pixels of screen the columns share the width by weight; at 1152 each takes
    // its content's width.
    void sutunGenislikleri_data()
    {
        QTest::addColumn<int>("ekran");
        QTest::addColumn<bool>("agirlikla");
        QTest::newRow("1153") << 1153 << true;
        QTest::newRow("1152") << 1152 << false;
    }

    void sutunGenislikleri()
    {
        QFETCH(int, ekran);
        QFETCH(bool, agirlikla);
        SahteSunucu sunucu(listeSunucusu(3));
        SahteAna a;
        hazirla(a, sunucu.port());
        KalemListesi* l = liste(a, KalemListesi::Tur::Yeni);
        l->setEkranGenisligi([ekran] { return ekran; });
        a.show();
        QVERIFY(sekmeyiAcVeBekle(a, KalemListesi::Tur::Yeni));
        Izgara* g = l->izgara();
        int agirlik = 0;
        for (const SutunTanimi& s : g->sutunlar())
            if (s.gorunur)
                agirlik += s.agirlik;
        const int birim = (g->gorunum()->viewport()->width() - 30) / agirlik;
        // By weight: each column its share, never less than its caption and figures need.
        bool paylasim = true;
        for (const SutunTanimi& s : g->sutunlar())
            if (s.gorunur && s.agirlik > 0)
                paylasim = paylasim && g->sutunGenisligi(s.alan) == qMax(s.agirlik * birim, g->sutunTabani(s.alan));
        QCOMPARE(paylasim, agirlikla);
    }

    // A double click (a real one, on the second row) opens the item dialog filled from that
    // row, or the basket line's dialog when the basket holds the item.
    void ciftTiklama_data()
    {
        QTest::addColumn<KalemListesi::Tur>("tur");
        QTest::addColumn<bool>("sepette");
        QTest::addColumn<QString>("fiyatEtiketi");
        QTest::newRow("yeni") << KalemListesi::Tur::Yeni << false << QStringLiteral("Fiyat:");
        QTest::newRow("kampanya") << KalemListesi::Tur::Kampanya << false << QStringLiteral("Kampanyalı Fiyat:");
        QTest::newRow("yeni, sepette") << KalemListesi::Tur::Yeni << true << QString();
        QTest::newRow("kampanya, sepette") << KalemListesi::Tur::Kampanya << true << QString();
    }

    void ciftTiklama()
    {
        QFETCH(KalemListesi::Tur, tur);
        QFETCH(bool, sepette);
        QFETCH(QString, fiyatEtiketi);
        SahteSunucu sunucu(listeSunucusu(3));
        SahteAna a;
        hazirla(a, sunucu.port());
        if (sepette)
            a.sepet = sepetSatirlari({{1001, 55}});
        else
            a.sepet = sepetSatirlari({{999, 54}});
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QVERIFY(sekmeyiAcVeBekle(a, tur));
        QString diyalog;
        if (!sepette)
            m_pencereler.pencere<Tstokayarinti>(
                [&](Tstokayarinti& s) { diyalog = s.barkod->text() + QLatin1Char('|') + s.Label2->text(); });
        QTableView* v = liste(a, tur)->izgara()->gorunum();
        const QRect r = v->visualRect(v->model()->index(1, v->columnAt(1)));
        ciftTikla(v->viewport(), r.center());
        QVERIFY(m_pencereler.bitti());
        if (sepette) {
            QCOMPARE(a.duzenlenenSatirlar, QList<int>{55});
        } else {
            QVERIFY(a.duzenlenenSatirlar.isEmpty());
            QCOMPARE(diyalog, QStringLiteral("ZV000001|") + fiyatEtiketi);
        }
    }

private:
    DiyalogSenaryosu m_pencereler; // any window not expected fails the test
};

QTEST_MAIN(TstKalemListesi)
#include "tst_kalemlistesi.moc"
