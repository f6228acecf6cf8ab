// The pieces under the methods: folding for search, OLE dates, the GIF writer, PDF documents
// and the determinism of the demo data.

#include "is/hesap.h"
#include "veri/demoveri.h"
#include "veri/gifyazici.h"
#include "veri/gorseller.h"
#include "veri/katlama.h"
#include "veri/sema.h"
#include "veri/veritabani.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace zelvar;

// Each private slot is run by QtTest in declaration order, and every slot named with _data feeds
// rows to the slot of the same name; stokOzeti sits above the slots, so QtTest does not run it as
// a test.
class TstModel : public QObject
{
    Q_OBJECT

    QByteArray stokOzeti(const QString& dosya, const QString& ad)
    {
        // Builds a fresh database in the given file, lays out the schema and fills it with 200
        // demo rows dated 2024-05-01, so two calls with different files should hash alike.
        veri::VeritabaniAyari a;
        a.dosya = dosya;
        veri::Veritabani vt(a, ad);
        veri::semaKur(vt);
        veri::demoVeriKur(vt, 200, QDate(2024, 5, 1));
        QCryptographicHash h(QCryptographicHash::Sha256);
        // Ordering by the first column makes the hash independent of storage order, and the 0x1F
        // separator keeps values "ab","c" from hashing like "a","bc".
        for (const char* tablo : {"stok", "cari", "siparis_satir", "cari_hareket", "sepet"}) {
            veri::Sorgu q(vt, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(tablo)));
            q.calistir();
            while (q.sonraki())
                for (int i = 0; i < q.ham().record().count(); ++i)
                    h.addData(q.deger(i).toString().toUtf8() + '\x1f');
        }
        // The result is the 32-byte SHA-256 digest over all five tables.
        return h.result();
    }

private slots:
    void katlama_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("katli");
        QTest::newRow("büyük Türkçe") << QStringLiteral("ÇĞİÖŞÜI") << QStringLiteral("cgiosui");
        QTest::newRow("küçük Türkçe") << QStringLiteral("çğıöşü i") << QStringLiteral("cgiosu i");
        QTest::newRow("başka aksan") << QStringLiteral("Âlî Ûmît") << QStringLiteral("ali umit");
        QTest::newRow("işaretler kalır") << QStringLiteral("1K0-615 301") << QStringLiteral("1k0-615 301");
    }

    void katlama()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, katli);
        QCOMPARE(veri::katla(girdi), katli);
    }

    // Splitting treats hyphens, semicolons, quotes and asterisks as breaks and drops them, so
    // input made only of such marks gives no words; bitisik instead drops every separator and
    // joins the rest.
    void kelimelerVeBitisik()
    {
        QCOMPARE(veri::kelimeler(QStringLiteral("  FREN-DİSKİ;ön\"'*  d3 ")),
                 QStringList({"fren", "diski", "on", "d3"}));
        QCOMPARE(veri::kelimeler(QStringLiteral("'; DROP TABLE --")), QStringList({"drop", "table"}));
        QCOMPARE(veri::kelimeler(QStringLiteral("%%--;;")), QStringList());
        QCOMPARE(veri::bitisik(QStringLiteral("1K0 615-301.AA")), QStringLiteral("1k0615301aa"));
    }

    void aramaSorgusu()
    {
        // A single word whose joined form is the same word gets no OR branch; with two words the
        // AND group of prefixes is offered alongside the joined prefix.
        QCOMPARE(veri::aramaSorgusu({"fren"}, QStringLiteral("fren"), true), QStringLiteral("\"fren\"*"));
        QCOMPARE(veri::aramaSorgusu({"1k0", "615"}, QStringLiteral("1k0615"), true),
                 QStringLiteral("(\"1k0\"* AND \"615\"*) OR \"1k0615\"*"));
        // With false the same query uses the :*, & and | notation, without quotes.
        QCOMPARE(veri::aramaSorgusu({"a", "b"}, QStringLiteral("ab"), false), QStringLiteral("(a:* & b:*) | ab:*"));
    }

    void oleTarihleri()
    {
        // The fraction .75 is the time of day and is dropped, so converting the date back gives
        // the whole day 45000.0.
        QCOMPARE(is::oleTarihi(45000.75), QDate(2023, 3, 15));
        QCOMPARE(is::oleGunu(QDate(2023, 3, 15)), 45000.0);
        // Out-of-range and NaN day counts give an invalid date rather than a wrapped one.
        QVERIFY(!is::oleTarihi(1e300).isValid());
        QVERIFY(!is::oleTarihi(std::numeric_limits<double>::quiet_NaN()).isValid());
    }

    void gifGidisDonus()
    {
        // Larger than one code table, so the writer must start its table over.
        QImage resim(257, 131, QImage::Format_RGB32);
        // Each channel takes one of six levels (0, 51 … 255), at most 6×6×6 = 216 colours, which
        // fit one 256-entry palette, so the round trip can be compared exactly.
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x)
                resim.setPixel(x, y, qRgb(((x * 7 + y) % 6) * 51, ((x / 3 + y * 5) % 6) * 51, ((x * y) % 6) * 51));
        const QByteArray gif = veri::gifYaz({resim});
        QVERIFY(gif.startsWith("GIF89a"));
        QVERIFY(gif.endsWith(';'));
        QImage okunan;
        QVERIFY(okunan.loadFromData(gif, "GIF"));
        QCOMPARE(okunan.size(), resim.size());
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x)
                QCOMPARE(okunan.pixel(x, y) & 0xFFFFFF, resim.pixel(x, y) & 0xFFFFFF);
    }

    void gifKareleri()
    {
        QList<QImage> kareler;
        for (int i = 0; i < 3; ++i) {
            QImage k(40, 20, QImage::Format_RGB32);
            // Red runs 0, 102, 204 and green 255, 153, 51, so the three frames differ and a frame
            // read out of order fails the check.
            k.fill(qRgb(i * 102, 255 - i * 102, 51));
            kareler << k;
        }
        QByteArray gif = veri::gifYaz(kareler, 10);
        QBuffer tampon(&gif);
        QImageReader okuyucu(&tampon, "GIF");
        QCOMPARE(okuyucu.imageCount(), 3);
        QCOMPARE(okuyucu.loopCount(), -1); // for ever
        for (int i = 0; i < 3; ++i) {
            const QImage k = okuyucu.read();
            QVERIFY(!k.isNull());
            QCOMPARE(k.pixel(5, 5) & 0xFFFFFF, kareler[i].pixel(5, 5) & 0xFFFFFF);
        }
        // An empty frame list, or frames of unequal size (40×20 against 10×10), are refused with
        // std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, veri::gifYaz({}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, veri::gifYaz({kareler[0], kareler[0].scaled(10, 10)}));
    }

    void bannerlerVeDuyuru()
    {
        QImage r;
        QVERIFY(r.loadFromData(veri::basBanner(), "GIF"));
        QCOMPARE(r.height(), 100);
        QVERIFY(r.loadFromData(veri::altBanner(), "BMP"));
        QVERIFY(r.loadFromData(veri::duyuruResmi(1, QStringLiteral("Başlık"), QStringLiteral("alt")), "JPEG"));
        QCOMPARE(r.size(), QSize(600, 400));
    }

    // 150 rows are more than one page holds, so the writer must emit at least two page objects.
    void pdfSayfalari()
    {
        veri::PdfBelgesi b;
        b.baslik = QStringLiteral("Deneme Raporu");
        b.bilgiler = {QStringLiteral("Cari: Çağ Oto")};
        b.sutunlar = {QStringLiteral("Kod"), QStringLiteral(">Tutar")};
        for (int i = 0; i < 150; ++i)
            b.satirlar.append({QStringLiteral("K%1").arg(i), QString::number(i)});
        b.dipNot = QStringLiteral("Son");
        const QByteArray pdf = veri::pdfYaz(b);
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // Counting /Type /Page followed by a newline, space or slash leaves /Type /Pages out of
        // the count.
        QVERIFY(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") >= 2);
    }

    void demoVerisiTekrarlanir()
    {
        QTemporaryDir klasor;
        const QByteArray a = stokOzeti(klasor.filePath(QStringLiteral("a.db")), QStringLiteral("demo-a"));
        const QByteArray b = stokOzeti(klasor.filePath(QStringLiteral("b.db")), QStringLiteral("demo-b"));
        QCOMPARE(a.toHex(), b.toHex());
        // A second fill of the same database writes nothing.
        veri::VeritabaniAyari ayar;
        ayar.dosya = klasor.filePath(QStringLiteral("a.db"));
        veri::Veritabani vt(ayar, QStringLiteral("demo-c"));
        // demoVeriKur returns false when the database already holds data, and the stock count
        // stays at the first fill's 200.
        QVERIFY(!veri::demoVeriKur(vt, 200, QDate(2024, 5, 1)));
        veri::Sorgu q(vt, QStringLiteral("SELECT COUNT(*) FROM stok"));
        q.calistir();
        QCOMPARE(q.tek().toInt(), 200);
    }

    void istasyonKaydi()
    {
        QTemporaryDir klasor;
        veri::VeritabaniAyari ayar;
        ayar.dosya = klasor.filePath(QStringLiteral("k.db"));
        veri::Veritabani vt(ayar, QStringLiteral("kayit"));
        veri::semaKur(vt);
        veri::demoVeriKur(vt, 60, QDate(2024, 5, 1));
        // The returned number identifies the user: the same name on workstation X2 gives the same
        // number, while giving X1 to another name gives a new one, which the istasyon row of X1
        // then holds.
        const int a = veri::istasyonKaydet(vt, QStringLiteral("X1"), QStringLiteral("AYSE"), QStringLiteral("1"), 0, 2);
        // The same user on a second workstation, then the first workstation moved to another user.
        QCOMPARE(veri::istasyonKaydet(vt, QStringLiteral("X2"), QStringLiteral("AYSE"), QStringLiteral("2"), 0, 2), a);
        const int b =
            veri::istasyonKaydet(vt, QStringLiteral("X1"), QStringLiteral("FATMA"), QStringLiteral("3"), 1, 1);
        QVERIFY(b != a);
        veri::Sorgu q(vt, QStringLiteral("SELECT kullanici FROM istasyon WHERE bilgisayarid = ?"));
        q.calistir(QStringLiteral("X1"));
        QCOMPARE(q.tek().toInt(), b);
        // A last argument of 999 and a workstation identifier made only of a space are both
        // refused with std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, veri::istasyonKaydet(vt, QStringLiteral("X3"),
                                                                             QStringLiteral("Z"), QString(), 0, 999));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 veri::istasyonKaydet(vt, QStringLiteral(" "), QStringLiteral("Z"), QString(), 0, 1));
    }
};

// QTEST_MAIN supplies main() and runs the slots; the moc include provides the meta-object code
// that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(TstModel)
#include "tst_model.moc"
