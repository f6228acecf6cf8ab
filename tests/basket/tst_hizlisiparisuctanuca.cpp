// Quick order against the reference server, with real clicks: ten pasted lines, one unknown
// and one matching two parts; the ambiguous one is resolved, the lines are added, and the
// basket holds nine lines at the server's prices. A price the server changes afterwards shows
// in the confirmation, and the order is made at it.

#include "yardim_sepet.h"

#include "basket/hizlisiparis.h"
#include "basket/onaysip.h"
#include "basket/secenekgrubu.h"
#include "basket/sepetsayfasi.h"
#include "diyalogsenaryosu.h"
#include "remote/para.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/izgara.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace zelvar;

namespace
{

// Account number that the station is registered with below and that login must report back in
// CARINO.
constexpr int kCari = 9;
const QString kIstasyon = QStringLiteral("UCTANUCA-HIZLI-01");

// Runs the sqlite3 command-line tool with the database path and one statement, waits up to 30
// seconds, and returns standard output trimmed, with one result row per line. If the tool fails or
// the query has no rows, the result is an empty string, which the callers below check.
QString sqlite(const QString& vt, const QString& sorgu)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {vt, sorgu});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Formats a number with kParaBicimi so the confirmation dialog's cells can be compared as text.
QString para(double v)
{
    return SayiBicimle(v, QString::fromLatin1(kParaBicimi));
}

} // namespace

class TstHizliSiparisUctanUca : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The Turkish locale makes amounts show with a decimal comma. The wait hook is replaced by a
    // lambda that ignores its argument and returns at once.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setBaglantiBeklemesi([](int) {});
    }

    // One end-to-end pass: paste, match, resolve, add, check the basket against the server, change
    // a price, confirm and order.
    void yapistirSecEkleGonder()
    {
        TestSunucusu sunucu(300);
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        // Registers the station under kCari so the login below lands on that account.
        QVERIFY(sunucu.kaydet(kIstasyon, QStringLiteral("HIZLIUC"), QStringLiteral("H2"), 0, kCari));
        // The test reads and later changes the server's database file directly through sqlite().
        const QString vt = sunucu.veriKlasoru() + QStringLiteral("/zelvarb2b.db");

        // The block logs in and empties the server-side basket first, so the later line count of
        // nine holds even if an earlier run left lines behind.
        SahteAna ana(sunucu.rpcPort());
        SepetSayfasi* s = ana.sepet();
        {
            Baglanti& b = ana.baglanti();
            ana.bilgi().Kopyala(testGirisi(b, kIstasyon, QStringLiteral("HIZLIUC"), QStringLiteral("H2")));
            QVERIFY(BaglantiKontrol(b, 0));
            TServerMethods1Client p(b);
            p.SepetHepsiniSil(kopyasi(ana.bilgi()));
            b.Close();
        }
        QCOMPARE(ana.bilgi().CARINO(), kCari);
        s->setEkranGenisligi(1366);
        QVERIFY(ana.sepetiGoster());
        // The tab title starts with the basket's line count, so "0=Sepet" means empty.
        QCOMPARE(ana.sekmeBasligi(), QStringLiteral("0=Sepet"));

        // Ten lines as a spreadsheet copies them: codes of every kind, one unknown, one OEM
        // number that two parts replace.
        const QString ortak = sqlite(vt, QStringLiteral("SELECT s.oem2 FROM stok s WHERE s.oem2 <> '' AND EXISTS "
                                                        "(SELECT 1 FROM stok t WHERE t.oem1 = s.oem2 AND "
                                                        "t.stokno <> s.stokno) LIMIT 1"));
        // The ambiguous OEM number matches part s through oem2 and this part through oem1; this
        // part is the one the test will pick. A failed query turns into 0 through toInt().
        const int secilecek =
            sqlite(vt, QStringLiteral("SELECT stokno FROM stok WHERE oem1 = '%1'").arg(ortak)).toInt();
        QVERIFY(!ortak.isEmpty() && secilecek > 0);
        // Each row comes back as "barcode|oem1|maker code" for parts 101 to 108, ordered by stock
        // number.
        const QStringList kodlar = sqlite(vt, QStringLiteral("SELECT barkod || '|' || oem1 || '|' || ureticikodu "
                                                             "FROM stok WHERE stokno BETWEEN 101 AND 108 "
                                                             "ORDER BY stokno"))
                                       .split(QLatin1Char('\n'));
        // Eight rows from a range of eight stock numbers means every number from 101 to 108
        // exists, so row i belongs to part 101 + i.
        QCOMPARE(kodlar.size(), 8);
        // The header row is why baslikVar must be detected. The code sits in column 0 and the
        // quantity in column 2.
        QString pano = QStringLiteral("Parça No\tAçıklama\tAdet\n");
        QMap<int, double> beklenen; // part -> quantity
        for (int i = 0; i < 8; ++i) {
            const QStringList k = kodlar[i].split(QLatin1Char('|'));
            // Rotates the kind of code used: i = 4 gives 4 % 3 = 1, so the lowercased OEM number
            // of part 105 is pasted with quantity 5. The lowercase form checks that matching
            // ignores case.
            const QString kod = i % 3 == 0 ? k[0] : i % 3 == 1 ? k[1].toLower() : k[2];
            pano += QStringLiteral("%1\tparça %2\t%3\n").arg(kod).arg(i).arg(i + 1);
            beklenen.insert(101 + i, i + 1);
        }
        // The unknown line never enters beklenen, so ten pasted lines should leave nine in the
        // basket.
        pano += QStringLiteral("BOYLE-BIR-KOD-YOK\tbilinmeyen\t2\n");
        pano += QStringLiteral("%1\tiki parça\t4\n").arg(ortak);
        beklenen.insert(secilecek, 4);
        // Guards against secilecek being 0 after a failed lookup, which would put a bogus key in
        // the expected map.
        QVERIFY(!beklenen.contains(0));
        QGuiApplication::clipboard()->setText(pano);

        // Handlers are registered before the click that opens each window, and they run when that
        // window appears.
        DiyalogSenaryosu pencereler;
        pencereler
            .pencere<THizliSiparis>([&](THizliSiparis& h) {
                QTest::mouseClick(h.yapistirDugmesi, Qt::LeftButton);
                QCOMPARE(h.sutunSecimi().kod, 0);
                QCOMPARE(h.sutunSecimi().miktar, 2);
                QVERIFY(h.sutunSecimi().baslikVar);
                QSignalSpy bitti(&h, &THizliSiparis::eslesmeBitti);
                QTest::mouseClick(h.eslestirDugmesi, Qt::LeftButton);
                QVERIFY(bitti.wait(20000));
                const HizliSiparisOnizleme* o = h.onizleme();
                QVERIFY(o);
                QCOMPARE(o->satirlar().size(), 10);
                QCOMPARE(o->sayi(HizliSiparisOnizleme::Durum::Bulundu), 8);
                QCOMPARE(o->sayi(HizliSiparisOnizleme::Durum::Bulunamadi), 1);
                QCOMPARE(o->sayi(HizliSiparisOnizleme::Durum::Belirsiz), 1);
                // Either the part selector starts disabled or the focus has already landed on the
                // ambiguous row 9.
                QVERIFY(!h.eslesmeSecimi->isEnabled() || h.onizlemeIzgarasi->odakSatiri() == 9);

                // A click on the ambiguous line, then its part chosen from the list by keyboard.
                QTableView* v = h.onizlemeIzgarasi->gorunum();
                // Moving the focus to row 0 first disables the selector, so the check after the
                // click proves that clicking row 9 enables it.
                v->setCurrentIndex(v->model()->index(0, 0));
                QVERIFY(!h.eslesmeSecimi->isEnabled());
                const QRect hucre = v->visualRect(v->model()->index(9, 2));
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, hucre.center());
                QCOMPARE(h.onizlemeIzgarasi->odakSatiri(), 9);
                QVERIFY(h.eslesmeSecimi->isEnabled());
                // Finds the position of the wanted part among the ambiguous line's candidates.
                int sira = -1;
                const QList<HizliSiparisOnizleme::Parca>& adaylar = o->satirlar()[9].adaylar;
                for (int i = 0; i < adaylar.size(); ++i)
                    if (adaylar[i].stokno == secilecek)
                        sira = i;
                QVERIFY(sira >= 0);
                h.eslesmeSecimi->setFocus();
                // Sends sira + 1 Down presses, for example two when the part is the second
                // candidate. After that, nine lines must be ready to add: eight found plus the
                // resolved one.
                for (int i = 0; i <= sira; ++i)
                    QTest::keyClick(h.eslesmeSecimi, Qt::Key_Down);
                QCOMPARE(o->eklenecekler().size(), 9);
                QVERIFY(h.ozetEtiketi->text().contains(QStringLiteral("Sepete eklenecek: 9 kalem")));
                QTest::mouseClick(h.ekleDugmesi, Qt::LeftButton);
            })
            .gosterilerek();
        pencereler.mesaj(QStringLiteral("9 kalem sepete eklendi.")).baslik(QStringLiteral("Bilgi"));
        // This click opens the quick-order window, whose handler above pastes, matches, resolves
        // and adds. The info message must follow.
        QTest::mouseClick(s->hizliSiparis, Qt::LeftButton);
        QVERIFY(islerBitsin());
        QVERIFY(pencereler.bitti());

        // Nine lines, each at the server's price for this account.
        QCOMPARE(ana.sekmeBasligi(), QStringLiteral("9=Sepet"));
        const SonucTablosu& sepet = s->sepet();
        QCOMPARE(sepet.satirSayisi(), 9);
        // Maps each stock number to its basket row, which is used later to find part 103's row.
        QMap<int, int> satiri;
        {
            Baglanti& b = ana.baglanti();
            QVERIFY(BaglantiKontrol(b, 0));
            TServerMethods1Client p(b);
            for (int r = 0; r < sepet.satirSayisi(); ++r) {
                const int stokno = int(sepet.tamsayi(r, u"STOKNO"));
                satiri.insert(stokno, r);
                QVERIFY2(beklenen.contains(stokno), qPrintable(QString::number(stokno)));
                QCOMPARE(sepet.ondalik(r, u"MIKTAR"), beklenen.value(stokno));
                // A barcode search can return several parts, so the loop scans for the row with
                // this stock number.
                const SonucTablosu arama = p.StokAraGetir(sepet.metin(r, u"BARKOD"), kopyasi(ana.bilgi()));
                int a = 0;
                while (a < arama.satirSayisi() && arama.tamsayi(a, u"STOK_STOKNO") != stokno)
                    ++a;
                QVERIFY(a < arama.satirSayisi());
                QCOMPARE(sepet.ondalik(r, u"BIRIMFIYAT"), arama.ondalik(a, u"FIYAT"));
                const Oranlar o{arama.ondalik(a, u"IND1"), arama.ondalik(a, u"IND2"), arama.ondalik(a, u"IND3"),
                                arama.ondalik(a, u"IND4")};
                // Recomputes the net amount and the tax from the expected quantity, the server's
                // price, its four discount rates and VAT. The basket must match them exactly.
                const SatirTutarlari t =
                    SatirHesapla(beklenen.value(stokno), arama.ondalik(a, u"FIYAT"), o, arama.ondalik(a, u"KDV"));
                QCOMPARE(sepet.ondalik(r, u"NETTUTAR"), t.netTutar);
                QCOMPARE(sepet.ondalik(r, u"VERGITUTARI"), t.vergiTutari);
            }
            b.Close();
        }

        // The server raises a price; the confirmation shows it beside the old one and the order
        // goes at it.
        const int degisen = 103;
        // Row of part 103, the part whose price the server will raise by 25.
        const int ds = satiri.value(degisen);
        const double eski = sepet.ondalik(ds, u"BIRIMFIYAT");
        const QString degisenBarkod = sepet.metin(ds, u"BARKOD");
        // What the order comes to: the changed line at its new price, the others as they are.
        YuruyenToplam toplam;
        // Builds the expected order total. Unchanged rows add their stored amounts; the changed
        // row is recomputed at eski + 25 with its own rates and quantity.
        for (int r = 0; r < sepet.satirSayisi(); ++r) {
            if (r != ds) {
                toplam.ekle(sepet.ondalik(r, u"TUTAR"), sepet.ondalik(r, u"INDIRIMTUTAR"),
                            sepet.ondalik(r, u"VERGITUTARI"));
                continue;
            }
            const Oranlar o{sepet.ondalik(r, u"INDIRIMORANI1"), sepet.ondalik(r, u"INDIRIMORANI2"),
                            sepet.ondalik(r, u"INDIRIMORANI3"), sepet.ondalik(r, u"INDIRIMORANI4")};
            const SatirTutarlari t = SatirHesapla(sepet.ondalik(r, u"MIKTAR"), eski + 25, o, sepet.ondalik(r, u"KDV"));
            toplam.ekle(t.tutar, t.indirimTutar, t.vergiTutari);
        }
        // Keeps the total shown before the change, to prove that the confirmation shows a
        // different one.
        const QString eskiToplam = s->geneltoplaml->text();
        // Raises the list price in the database only, so the basket still holds the old price.
        sqlite(vt, QStringLiteral("UPDATE stok SET listefiyat = listefiyat + 25 WHERE stokno = %1").arg(degisen));
        // A shipping choice seems to be needed before sending. Index 1 in the company list
        // confirms the pick.
        QTest::mouseClick(s->boxkargo->dugme(2), Qt::LeftButton); // a type with one company
        QCOMPARE(s->kargocombo->currentIndex(), 1);
        QString yeniFiyat, eskiFiyat, barkod, tutar;
        pencereler
            .pencere<TONAYSIP>([&](TONAYSIP& o) {
                QVERIFY(o.degisiklikTablosu->isVisibleTo(&o));
                QCOMPARE(o.degisiklikTablosu->rowCount(), 1);
                barkod = o.degisiklikTablosu->item(0, 0)->text();
                eskiFiyat = o.degisiklikTablosu->item(0, 3)->text();
                yeniFiyat = o.degisiklikTablosu->item(0, 4)->text();
                tutar = o.ozet().section(QStringLiteral("\r\n"), 4, 4);
            })
            .dugme(QStringLiteral("Evet"));
        // Expected after "Evet": the sent notice with an order number that has no leading zero.
        pencereler.mesaj(QRegularExpression(QStringLiteral("^Siparişiniz Gönderildi !\\nSipariş No: [1-9][0-9]*$")));
        // Sends the order, which opens the confirmation handled above.
        QTest::mouseClick(s->Button1, Qt::LeftButton);
        QVERIFY(islerBitsin());
        QVERIFY(pencereler.bitti());
        QCOMPARE(barkod, degisenBarkod);
        QCOMPARE(eskiFiyat, para(eski));
        QCOMPARE(yeniFiyat, para(eski + 25));
        // The confirmed amount must equal the total including line taxes computed at the new
        // price.
        QCOMPARE(tutar, QStringLiteral("Tutar    : ") + para(toplam.satirVergileriyle().genel));
        QVERIFY(tutar != QStringLiteral("Tutar    : ") + eskiToplam);

        Baglanti& b = ana.baglanti();
        QVERIFY(BaglantiKontrol(b, 0));
        TServerMethods1Client p(b);
        // Reads the order in row 0 of the account's orders and expects nine lines in it.
        const SonucTablosu siparisler = p.OncekiSiparisler(kCari);
        const SonucTablosu satirlar = p.SiparisAyrintisi2(kCari, int(siparisler.tamsayi(0, u"IDNO")));
        QCOMPARE(satirlar.satirSayisi(), 9);
        for (int r = 0; r < satirlar.satirSayisi(); ++r)
            if (satirlar.tamsayi(r, u"STOKNO") == degisen)
                QCOMPARE(satirlar.ondalik(r, u"BIRIMFIYAT"), eski + 25);
        b.Close();
    }
};

QTEST_MAIN(TstHizliSiparisUctanUca)
#include "tst_hizlisiparisuctanuca.moc"
