// "Raporlar" against a scripted server: the active tab's report with the two dates, "Göster"
// twice, the orders grouped by salesperson and closed, silence when the server cannot be
// reached, and the menu entry for staff only.

#include "account/kayit.h"
#include "account/raporform.h"
#include "anataklidi.h"
#include "diyalogsenaryosu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "widgets/kayitliparcalar.h"
#include "yardim_bakiye.h"
#include "yardim_hesap.h"

#include <QDateEdit>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvar;

namespace
{

QByteArray siparisler()
{
    // Tax is derived as 0.2 of the net amount and the total as 1.2 times it, so a net of 100 gives
    // tax 20 and total 120.
    auto satir = [](const char* satici, int idno, const char* tarih, double tutar) {
        return QJsonArray{QString::fromUtf8(satici), idno, QString::fromLatin1(tarih), tutar * 0.2, tutar, tutar * 1.2,
                          QStringLiteral("Alındı")};
    };
    // One salesperson owns two rows, with totals 120 and 12.6 summing to 132.6, and the other owns
    // one row of 60; all three make 192.6. That salesperson comes first in the data but is
    // expected in the second group below.
    return tabloJson({{"SATICIADI", "string"},
                      {"IDNO", "float"},
                      {"TARIH", "date"},
                      {"VERGI", "float"},
                      {"NETTUTAR", "float"},
                      {"TUTAR", "float"},
                      {"DURUM", "string"}},
                     {satir("Murat Kılınç", 3, "2024-05-03", 100), satir("Deniz Erkan", 1, "2024-05-01", 50),
                      satir("Murat Kılınç", 2, "2024-05-02", 10.5)});
}

QByteArray stoklar()
{
    // Quantities 5 and 2 sum to 7, and totals 120 and 60 sum to 180, as the stock footers expect.
    return tabloJson({{"BARKOD", "string"},
                      {"ADI", "string"},
                      {"MIKTAR", "float"},
                      {"NETTUTAR", "float"},
                      {"TLVERGI", "float"},
                      {"TUTAR", "float"}},
                     {QJsonArray{QStringLiteral("ZV1"), QStringLiteral("BALATA"), 5, 100, 20, 120},
                      QJsonArray{QStringLiteral("ZV2"), QStringLiteral("DİSK"), 2, 50, 10, 60}});
}

// A report window aimed at a local server, with a session record whose order number 3 is checked
// when it comes back in the request.
struct Pencere {
    TSonucBilgisi bilgi;
    Traporform w;

    // The parameters are set on a local connection and the window gets a clone, so later changes
    // must go through w.bag, as sunucuYoksaSessiz does.
    explicit Pencere(quint16 port)
    {
        bilgi.setCARINO(7);
        bilgi.setSirano(3);
        bilgi.setMusteriTipi(1);
        Baglanti bagc;
        bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        bagc.Params()[QStringLiteral("Port")] = QString::number(port);
        w.bag = bagc.Clone();
        // The window keeps a pointer to the member record; bilgi is declared before w, so it is
        // built first and destroyed after the window.
        w.sbilgi = &bilgi;
    }

    bool goster()
    {
        // The spy exists before the click, so a signal raised during the click itself is still
        // counted; false means no signal within 15 s.
        QSignalSpy bitti(&w, &Traporform::gosterBitti);
        w.Button1->click();
        return bitti.wait(15000);
    }
};

} // namespace

class TstRaporForm : public QObject
{
    Q_OBJECT

    // Any window no test expects fails the test instead of waiting for a click.
    std::unique_ptr<DiyalogSenaryosu> m_beklenmeyen;

private slots:
    void initTestCase()
    {
        setBaglantiBeklemesi([](int) {});
    }
    void init()
    {
        // Turkish formatting is what the footer texts below expect, with a comma before the
        // decimals, for example 192,60.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_beklenmeyen = std::make_unique<DiyalogSenaryosu>();
    }
    void cleanup()
    {
        // Background work must end within 10 s before the unexpected-window guard goes and the
        // locale is reset, so nothing late runs under the next test's setup.
        QVERIFY(butunIslerBitsin(10000));
        m_beklenmeyen.reset();
        QLocale::setDefault(QLocale::c());
    }

    void acilista()
    {
        // Nothing is asked of the server here, so port 1 is never reached; only the initial state
        // is read.
        Pencere p(1);
        QCOMPARE(p.w.windowTitle(), QStringLiteral("Raporlar"));
        QCOMPARE(p.w.sekmeler->currentWidget(), p.w.tabsiparis);
        QCOMPARE(p.w.siparis->tablo().satirSayisi(), 0);
        QCOMPARE(p.w.stok->tablo().satirSayisi(), 0);
        QCOMPARE(p.w.tarih1->date(), QDate::currentDate());
        QCOMPARE(p.w.tarih2->date(), QDate::currentDate());
        QCOMPARE(p.w.siparis->grupAlani(), QStringLiteral("SATICIADI"));
    }

    void gosterIkiKez()
    {
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        sunucu.sonuc(QStringLiteral("RaporAlinanSiparisler"), siparisler());
        sunucu.sonuc(QStringLiteral("RaporEnCokSatilanStoklar"), stoklar());
        Pencere p(sunucu.port());
        p.w.tarih1->setDate(QDate(2024, 5, 1));
        p.w.tarih2->setDate(QDate(2024, 5, 31));

        QVERIFY(p.goster());
        // A copy of the session record and the two dates as days since 30.12.1899, as chosen.
        const QList<QJsonArray> cagri = sunucu.parametreler(QStringLiteral("RaporAlinanSiparisler"));
        QCOMPARE(cagri.size(), 1);
        QCOMPARE(cagri[0].at(0).toObject().value(QStringLiteral("fields")).toObject().value(u"FSirano").toInt(), 3);
        // 1 May 2024 is 45413 days after 30.12.1899, and 31 May is 30 days later, 45443.
        QCOMPARE(cagri[0].at(1).toDouble(), 45413.0);
        QCOMPARE(cagri[0].at(2).toDouble(), 45443.0);

        // One closed line per salesperson with its footer; the grid footer over every order.
        Izgara* g = p.w.siparis;
        QCOMPARE(g->grupSayisi(), 2);
        QCOMPARE(g->grupDegeri(0), QStringLiteral("Deniz Erkan"));
        QCOMPARE(g->grupDegeri(1), QStringLiteral("Murat Kılınç"));
        QVERIFY(!g->grupAcik(0) && !g->grupAcik(1));
        // With both groups closed the view holds 4 lines, a header and a footer for each of the
        // two salespeople, and none of the three orders.
        QCOMPARE(g->gorunum()->model()->rowCount(), 4);
        // 120 + 12,60 = 132,60; in that group's footer, the date column counts its 2 rows.
        QCOMPARE(g->grupAltBilgiMetni(1, u"TUTAR"), QStringLiteral("132,60"));
        QCOMPARE(g->grupAltBilgiMetni(1, u"TARIH"), QStringLiteral("2"));
        // 120 + 60 + 12,60 = 192,60 over all 3 orders.
        QCOMPARE(g->altBilgiMetni(u"TUTAR"), QStringLiteral("192,60"));
        QCOMPARE(g->altBilgiMetni(u"TARIH"), QStringLiteral("3"));

        // Again: the table is replaced, not added to, and closed again.
        g->gruplariGenislet();
        QVERIFY(p.goster());
        // 3 rows and not 6: the second answer replaced the first.
        QCOMPARE(g->tablo().satirSayisi(), 3);
        QCOMPARE(g->gorunum()->model()->rowCount(), 4);
        QCOMPARE(sunucu.sayi(QStringLiteral("RaporAlinanSiparisler")), 2);
        // Only the active tab's report was asked for.
        QCOMPARE(sunucu.sayi(QStringLiteral("RaporEnCokSatilanStoklar")), 0);

        // The other tab runs its own report; the first keeps its rows.
        p.w.sekmeler->setCurrentWidget(p.w.tabstok);
        QVERIFY(p.goster());
        QVERIFY(p.goster());
        QCOMPARE(p.w.stok->tablo().satirSayisi(), 2);
        // After the reload the stock grid's focus is on the first row.
        QCOMPARE(p.w.stok->odakSatiri(), 0);
        QCOMPARE(p.w.stok->altBilgiMetni(u"TUTAR"), QStringLiteral("180,00"));
        QCOMPARE(p.w.stok->altBilgiMetni(u"MIKTAR"), QStringLiteral("7,00"));
        QCOMPARE(sunucu.sayi(QStringLiteral("RaporEnCokSatilanStoklar")), 2);
        QCOMPARE(g->tablo().satirSayisi(), 3);
    }

    void sunucuYoksaSessiz()
    {
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        sunucu.sonuc(QStringLiteral("RaporAlinanSiparisler"), siparisler());
        Pencere p(sunucu.port());
        // A first, successful run leaves 3 rows that must survive the failed one.
        QVERIFY(p.goster());
        // A port nobody listens on.
        QTcpServer bos;
        // Listening with no port given lets the system choose a free one; after close, nothing
        // listens there.
        QVERIFY(bos.listen(QHostAddress::LocalHost));
        const quint16 kapali = bos.serverPort();
        bos.close();
        p.w.bag->Params()[QStringLiteral("Port")] = QString::number(kapali);
        DiyalogSenaryosu pencereler; // any window fails the test
        // goster still returns true, so gosterBitti comes on a failed connection as well.
        QVERIFY(p.goster());
        QVERIFY(pencereler.bitti());
        QCOMPARE(p.w.siparis->tablo().satirSayisi(), 3);
        // After the failure the rows remain and the button is enabled again.
        QVERIFY(p.w.Button1->isEnabled());
    }

    void sunucuHatasiGosterilir()
    {
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        // A server-side error, unlike a failed connection, is shown in a window titled "Hata".
        sunucu.hata(QStringLiteral("RaporAlinanSiparisler"), QStringLiteral("Geçersiz tarih"));
        Pencere p(sunucu.port());
        DiyalogSenaryosu pencereler;
        pencereler.mesaj(QStringLiteral("Geçersiz tarih")).baslik(QStringLiteral("Hata"));
        QVERIFY(p.goster());
        QVERIFY(pencereler.bitti());
    }

    void excelKaydet()
    {
        HesapSunucusu sunucu;
        bakiyeCevaplari(sunucu);
        sunucu.sonuc(QStringLiteral("RaporEnCokSatilanStoklar"), stoklar());
        Pencere p(sunucu.port());
        p.w.sekmeler->setCurrentWidget(p.w.tabstok);
        QVERIFY(p.goster());
        QTemporaryDir dizin;
        const QString dosya = dizin.filePath(QStringLiteral("stoklar.xlsx"));
        DiyalogSenaryosu pencereler;
        pencereler.dosya(dosya);
        // The save dialog is answered with a path in a temporary folder; an xlsx file is a zip
        // archive, so it starts with "PK".
        p.w.Button2->click();
        QVERIFY(pencereler.bitti());
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(2) == "PK");
    }

    // "Raporlar" is in the general menu for staff only.
    void menude_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("gorunur");
        // Types 0 to 4, where only 1 and 2 should see the entry.
        for (int tip = 0; tip <= 4; ++tip)
            QTest::addRow("tip %d", tip) << tip << (tip == 1 || tip == 2);
    }

    void menude()
    {
        QFETCH(int, tip);
        QFETCH(bool, gorunur);
        SayfaKaydi kayit;
        hesapKaydet(kayit);
        AnaPencereTaklidi ana(std::move(kayit));
        QMenu menu;
        // The menu is built before the user-type adaptation, which then has R1 to show or hide.
        ana.parcalar().menuyuKur(&menu);
        ana.parcalar().kullaniciTipineUyarla(tip);
        QAction* r1 = menu.findChild<QAction*>(QStringLiteral("R1"));
        QVERIFY(r1);
        QCOMPARE(r1->text(), QStringLiteral("Raporlar"));
        QCOMPARE(r1->isVisible(), gorunur);
        // A hidden entry is not triggered.
        if (!gorunur)
            return;
        DiyalogSenaryosu pencereler;
        // The window opened from the menu is checked while it is up: maximised, and holding a
        // connection.
        pencereler.pencere<Traporform>([](Traporform& w) {
            QCOMPARE(w.windowState() & Qt::WindowMaximized, Qt::WindowMaximized);
            QVERIFY(w.bag);
        });
        r1->trigger();
        QVERIFY(pencereler.bitti());
    }
};

QTEST_MAIN(TstRaporForm)
#include "tst_raporform.moc"
