// The announcements tab and the search-word rule: pictures in rows of 405 pixels scrolled by
// pixel, an absent list, a picture that cannot be read, no connection, and where a double
// click on an announcement (or an opening screen's word) leads.

#include "catalogue/duyurular.h"
#include "catalogue/kalemlistesi.h"
#include "catalogue/stoklistesi.h"
#include "diyalogsenaryosu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/mesgul.h"
#include "yardim_cevaplar.h"
#include "yardim_sahteana.h"

#include <QBuffer>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

using namespace zelvar;

namespace
{

struct Ekran {
    // Hex text as made by resimHex; an empty string means the row has no picture.
    QString resim; // hexadecimal text
    QString baslik;
    QString arama;
};

QString resimHex(const QColor& renk, QSize boyut = {600, 400})
{
    // A solid-colour JPEG of the given size, turned into upper-case hex text, gives each
    // announcement a real picture that can be decoded.
    QImage r(boyut, QImage::Format_RGB32);
    r.fill(renk);
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    r.save(&t, "JPEG");
    return QString::fromLatin1(b.toHex().toUpper());
}

QJsonObject ekranNesnesi(const Ekran& e, int sira, int id)
{
    // The object form the announcements call answers with: a type name, an id and the fields of
    // one screen.
    return {{QStringLiteral("type"), QStringLiteral("mobilstokunit.TAcilisEkran")},
            {QStringLiteral("id"), id},
            {QStringLiteral("fields"), QJsonObject{{QStringLiteral("FSiraNo"), sira},
                                                   {QStringLiteral("FResim"), e.resim},
                                                   {QStringLiteral("FBaslik"), e.baslik},
                                                   {QStringLiteral("FArama"), e.arama}}}};
}

QByteArray listeJson(const QList<Ekran>& ekranlar)
{
    QJsonArray dizi;
    // Screens are numbered from 1 and get ids from 2, since the outer list object takes id 1; the
    // third screen gets FSiraNo 3 and id 4.
    for (int i = 0; i < ekranlar.size(); ++i)
        dizi.append(ekranNesnesi(ekranlar[i], i + 1, i + 2));
    return jsonMetni(QJsonObject{{QStringLiteral("type"), QStringLiteral("mobilstokunit.TAcilisEkranlariki")},
                                 {QStringLiteral("id"), 1},
                                 {QStringLiteral("fields"), QJsonObject{{QStringLiteral("FEkranlar"), dizi}}}});
}

// The announcements as given (`json` "null" for an absent list), and a stock search and the
// two item lists that answer with one item.
SahteSunucu::Cevaplayici duyuruSunucusu(QByteArray json)
{
    auto liste = [](const QByteArray& i) {
        // The stock search and both item lists share one answer holding a single item.
        return SahteSunucu::sonucCevabi(i, jsonMetni(stokTablosu(ornekStoklar(1))));
    };
    return metotlarla({{QStringLiteral("AcilisEkranlarVer2"),
                        [json](const QByteArray& i) { return SahteSunucu::sonucCevabi(i, json); }},
                       {QStringLiteral("StokAraGetir"), liste},
                       {QStringLiteral("YenilerVer2"), liste},
                       {QStringLiteral("KampanyaliVer2"), liste}});
}

QStringList cagrilar(const SahteSunucu& s, const QString& metot)
{
    QStringList l;
    // Each call's first parameter is kept as JSON text, so a search word appears with its quotes,
    // as in "\"FREN\"" in the data rows.
    for (const QByteArray& i : s.istekler())
        if (istekMetodu(i) == metot)
            l << QString::fromUtf8(jsonMetni(istekParametreleri(i).at(0)));
    return l;
}

quint16 kapaliPort()
{
    // The server closes when s goes out of scope, so the returned port has no listener and a
    // connection to it is refused.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

class TstDuyurular : public QObject
{
    Q_OBJECT

    DuyuruListesi* duyurular(SahteAna& a)
    {
        // Null if the page under that name is not a DuyuruListesi.
        return dynamic_cast<DuyuruListesi*>(a.sayfa(QStringLiteral("sTabSheetduyuru")));
    }

    bool duyurulariAc(SahteAna& a)
    {
        // The spy exists before the tabs change, so a load that finishes at once is still counted.
        QSignalSpy bitti(duyurular(a), &DuyuruListesi::yuklendi);
        // Switching to the stock list first means each call shows the announcements tab anew,
        // which basarisizVeBosYuklemeler relies on when it loads several times.
        a.sekmeyiAc(QStringLiteral("sstoklistesi"));
        a.sekmeyiAc(QStringLiteral("sTabSheetduyuru"));
        // False when no load finished within 10 s.
        return bitti.wait(10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The connection wait is replaced by one that does nothing, and background errors are
        // collected into m_hatalar for the tests to check.
        setBaglantiBeklemesi([](int) {});
        setArkaPlanHataBildirici([this](const QString& m) { m_hatalar << m; });
    }

    void init() { m_hatalar.clear(); }
    // Ends each test's window scenario; unexpected windows fail the test.
    void cleanup() { m_pencereler.bitti(); }

    void cleanupTestCase()
    {
        // Empty callbacks restore the defaults after the last test.
        setArkaPlanHataBildirici({});
        setBaglantiBeklemesi({});
    }

    // Ten announcements: ten rows of 405 pixels, the picture column 605 wide and nothing
    // else shown, scrolled pixel by pixel.
    void onDuyuruOnSatir()
    {
        QList<Ekran> ekranlar;
        for (int i = 0; i < 10; ++i)
            ekranlar << Ekran{resimHex(QColor::fromHsv(i * 30, 200, 200)), QStringLiteral("Duyuru %1").arg(i),
                              QStringLiteral("ARAMA%1").arg(i)};
        SahteSunucu sunucu(duyuruSunucusu(listeJson(ekranlar)));
        SahteAna a;
        a.sunucu(sunucu.port());
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QVERIFY(duyurulariAc(a));
        DuyuruListesi* d = duyurular(a);
        QTableView* v = d->gorunum();
        QCOMPARE(v->model()->rowCount(), 10);
        for (int r = 0; r < 10; ++r)
            QCOMPARE(v->rowHeight(r), 405);
        QCOMPARE(d->satirlar().at(3).resim.size(), QSize(600, 400));
        QCOMPARE(d->satirlar().at(3).arama, QStringLiteral("ARAMA3"));
        QCOMPARE(v->columnWidth(0), 605);
        QVERIFY(v->isColumnHidden(1) && v->isColumnHidden(2));
        QVERIFY(!v->horizontalHeader()->isVisible() && !v->verticalHeader()->isVisible());
        QCOMPARE(v->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!v->isSortingEnabled());
        // By pixel: the scroll range is the rows' height, and any pixel is a position.
        QCOMPARE(v->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        // QTRY_ allows for the layout settling later: the range is the rows' total height less the
        // visible height, 4050 minus the viewport.
        QTRY_COMPARE(v->verticalScrollBar()->maximum(), 10 * 405 - v->viewport()->height());
        // Scrolled 137 pixels, row 0 is still at the top and row 1 starts 405 - 137 = 268 pixels
        // down.
        v->verticalScrollBar()->setValue(137);
        QCOMPARE(v->rowAt(0), 0);
        QCOMPARE(v->visualRect(v->model()->index(1, 0)).top(), 405 - 137);
        QVERIFY(m_hatalar.isEmpty());
    }

    // A null list leaves the grid empty without a failure; no connection and an unreadable
    // picture keep what the grid held, the first with the connection message, the second with
    // the error's own text.
    void basarisizVeBosYuklemeler()
    {
        const Ekran iyi{resimHex(Qt::red), QStringLiteral("Kırmızı"), QStringLiteral("FREN")};
        QByteArray cevap = listeJson({iyi, iyi});
        SahteAna a;
        {
            // The answer captures cevap by reference, so assigning to cevap below changes the next
            // load's answer without a new server.
            SahteSunucu sunucu([&cevap](const QByteArray& i, bool&) { return SahteSunucu::sonucCevabi(i, cevap); });
            a.sunucu(sunucu.port());
            QVERIFY(duyurulariAc(a));
            QCOMPARE(duyurular(a)->satirlar().size(), 2);

            // The second picture's text cannot be read; the load fails, the grid keeps its two
            // rows, and one error naming the bad characters reaches m_hatalar.
            cevap = listeJson({iyi, Ekran{QStringLiteral("FFD8ZZ"), QStringLiteral("Bozuk"), QString()}});
            QVERIFY(duyurulariAc(a));
            QCOMPARE(duyurular(a)->satirlar().size(), 2);
            QCOMPARE(m_hatalar.size(), 1);
            QVERIFY2(m_hatalar[0].contains(QStringLiteral("ZZ")), qPrintable(m_hatalar[0]));

            // A null list empties the grid without reporting another error.
            cevap = "null";
            QVERIFY(duyurulariAc(a));
            QCOMPARE(duyurular(a)->satirlar().size(), 0);
            QCOMPARE(m_hatalar.size(), 1);

            cevap = listeJson({iyi});
            QVERIFY(duyurulariAc(a));
            QCOMPARE(duyurular(a)->satirlar().size(), 1);
        }
        // After the block the server is gone, so the load cannot connect; the expected message box
        // with the Hata title is registered before the load.
        a.sunucu(kapaliPort());
        m_pencereler.mesaj(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"))
            .baslik(QStringLiteral("Hata"));
        QVERIFY(duyurulariAc(a));
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(duyurular(a)->satirlar().size(), 1);
        // After the failure the grid is enabled again and the gifduyuru indicator is hidden.
        QVERIFY(duyurular(a)->gorunum()->isEnabled());
        QVERIFY(!a.gosterge(QStringLiteral("gifduyuru"))->isVisible());
    }

    // A real double click on an announcement: its word as stored, spaces kept; only blanks
    // do nothing; a row without a picture still follows its word.
    void ciftTiklama_data()
    {
        QTest::addColumn<QString>("resim");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("aranan");
        // Expected search parameters are JSON text, so words carry their quotes and inner spaces.
        QTest::newRow("kelime") << resimHex(Qt::blue) << QStringLiteral("FREN") << QStringList{"\"FREN\""};
        QTest::newRow("boşluklu kelime") << resimHex(Qt::blue) << QStringLiteral("  FREN DİSKİ ")
                                         << QStringList{"\"  FREN DİSKİ \""};
        QTest::newRow("yalnız boşluk") << resimHex(Qt::blue) << QStringLiteral("   ") << QStringList{};
        QTest::newRow("boş") << resimHex(Qt::blue) << QString() << QStringList{};
        QTest::newRow("resimsiz") << QString() << QStringLiteral("ZV000017") << QStringList{"\"ZV000017\""};
    }

    void ciftTiklama()
    {
        QFETCH(QString, resim);
        QFETCH(QString, arama);
        QFETCH(QStringList, aranan);
        SahteSunucu sunucu(duyuruSunucusu(listeJson({Ekran{resim, QStringLiteral("Başlık"), arama}})));
        SahteAna a;
        a.sunucu(sunucu.port());
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QVERIFY(duyurulariAc(a));
        DuyuruListesi* d = duyurular(a);
        // A row's picture is null exactly when its hex text was empty.
        QCOMPARE(d->satirlar().at(0).resim.isNull(), resim.isEmpty());
        // The spy is set up before the double click so the search's end is not missed.
        QSignalSpy arandi(a.stokListesi, &StokListesi::aramaBitti);
        QTableView* v = d->gorunum();
        ciftTikla(v->viewport(), v->visualRect(v->model()->index(0, 0)).center());
        if (!aranan.isEmpty()) {
            QVERIFY(arandi.wait(10000));
            QCOMPARE(a.sekmeler()->currentWidget()->objectName(), QStringLiteral("sstoklistesi"));
            QCOMPARE(a.araedit->text(), arama);
        } else {
            // With nothing to search, a short wait shows that the tab stays on the announcements.
            QTest::qWait(50);
            QCOMPARE(a.sekmeler()->currentWidget()->objectName(), QStringLiteral("sTabSheetduyuru"));
        }
        QVERIFY(butunIslerBitsin(10000));
        // An empty expected list means no StokAraGetir call was made at all.
        QCOMPARE(cagrilar(sunucu, QStringLiteral("StokAraGetir")), aranan);
    }

    // The rule the opening screens use too, reached through the catalogue's service: the two
    // words only exactly as written, anything else a search as it stands.
    void aramaYonlendir_data()
    {
        QTest::addColumn<QString>("kelime");
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("listeMetodu");
        QTest::newRow("kampanya") << QStringLiteral("#KAMPANYA#") << QStringLiteral("skampanyali")
                                  << QStringLiteral("KampanyaliVer2");
        QTest::newRow("yeni, noktalı İ") << QStringLiteral("#YENİ#") << QStringLiteral("syeniler")
                                         << QStringLiteral("YenilerVer2");
        QTest::newRow("yeni, küçük harf")
            << QStringLiteral("#yeni#") << QStringLiteral("sstoklistesi") << QStringLiteral("StokAraGetir");
        QTest::newRow("yeni, noktasız I")
            << QStringLiteral("#YENI#") << QStringLiteral("sstoklistesi") << QStringLiteral("StokAraGetir");
        QTest::newRow("kampanya, sonda boşluk")
            << QStringLiteral("#KAMPANYA# ") << QStringLiteral("sstoklistesi") << QStringLiteral("StokAraGetir");
        QTest::newRow("parça numarası") << QStringLiteral("ZV000017") << QStringLiteral("sstoklistesi")
                                        << QStringLiteral("StokAraGetir");
    }

    void aramaYonlendir()
    {
        QFETCH(QString, kelime);
        QFETCH(QString, sekme);
        QFETCH(QString, listeMetodu);
        // With a null announcement list, only the routed word's call remains to be counted.
        SahteSunucu sunucu(duyuruSunucusu("null"));
        SahteAna a;
        a.sunucu(sunucu.port());
        a.sekmeyiAc(QStringLiteral("sTabSheetduyuru"));
        // Waiting here lets the announcements load finish before the word is routed.
        QVERIFY(butunIslerBitsin(10000));
        AramaYonlendirmeHizmeti* h = a.hizmet<AramaYonlendirmeHizmeti>();
        QVERIFY(h);
        h->aramaYonlendir(kelime);
        QVERIFY(butunIslerBitsin(10000));
        QCOMPARE(a.sekmeler()->currentWidget()->objectName(), sekme);
        QStringList metotlar;
        // Every call except the announcements load is collected; exactly one list call is
        // expected.
        for (const QByteArray& i : sunucu.istekler())
            if (istekMetodu(i) != QLatin1String("AcilisEkranlarVer2"))
                metotlar << istekMetodu(i);
        QCOMPARE(metotlar, QStringList{listeMetodu});
        // A plain search gets the word unchanged, e.g. "#KAMPANYA# " with its trailing space.
        if (listeMetodu == QLatin1String("StokAraGetir"))
            QCOMPARE(cagrilar(sunucu, listeMetodu), QStringList{QString::fromUtf8(jsonMetni(kelime))});
    }

private:
    DiyalogSenaryosu m_pencereler; // any window not expected fails the test
    // Background error messages for the current test; init clears them.
    QStringList m_hatalar;
};

QTEST_MAIN(TstDuyurular)
#include "tst_duyurular.moc"
