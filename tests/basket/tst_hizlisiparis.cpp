// Quick order: reading a pasted list or a file, guessing its columns, and the matching of its
// lines on the reference server as the preview shows them (found, ambiguous, not found,
// refused with the line's number, the same part summed).

#include "yardim_sepet.h"

#include "basket/hizlisiparis.h"
#include "basket/hizlisiparisonizleme.h"
#include "basket/listeokuma.h"
#include "diyalogsenaryosu.h"
#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

using namespace zelvar;
using D = HizliSiparisOnizleme::Durum;

namespace
{

// The dealer number the quick-order login is registered with and checked against after signing in.
constexpr int kCari = 8;

QString sqlite(const QString& vt, const QString& sorgu)
{
    // Runs the sqlite3 command-line tool, which prints columns separated by '|' and rows on
    // separate lines. If it fails or runs past 30 s the output is empty, which the later size
    // checks reject.
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {vt, sorgu});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A workbook as spreadsheets write it; `sabitBellek` writes its texts inline instead of shared.
void xlsxYaz(const QString& yol, bool sabitBellek)
{
    // Zero-initialized, so constant_memory is the only option that is set.
    lxw_workbook_options secenek{};
    secenek.constant_memory = sabitBellek ? 1 : 0;
    lxw_workbook* kitap = workbook_new_opt(QFile::encodeName(yol).constData(), &secenek);
    lxw_worksheet* sayfa = workbook_add_worksheet(kitap, "Sipariş");
    worksheet_write_string(sayfa, 0, 0, "Açıklama", nullptr);
    worksheet_write_string(sayfa, 0, 1, "Miktar", nullptr);
    worksheet_write_string(sayfa, 0, 2, "Stok Kodu", nullptr);
    // Data starts at zero-based row 1, which is sheet row 2, and the read request carries that
    // sheet row as its line number.
    worksheet_write_string(sayfa, 1, 0, "FREN BALATASI", nullptr);
    worksheet_write_number(sayfa, 1, 1, 2, nullptr);
    worksheet_write_string(sayfa, 1, 2, "ZV000011", nullptr);
    // Row 3 left empty; a code typed as a number keeps its digits.
    worksheet_write_number(sayfa, 3, 1, 5, nullptr);
    // A code stored as a number must come back as its plain digits, "8690000000012", not in
    // exponent form.
    worksheet_write_number(sayfa, 3, 2, 8690000000012.0, nullptr);
    // A quantity of 1.5 passes through reading unchanged; reading does not judge quantities.
    worksheet_write_number(sayfa, 4, 1, 1.5, nullptr);
    worksheet_write_string(sayfa, 4, 2, "ŞÇ-1", nullptr);
    workbook_close(kitap);
}

quint32 crc32(const QByteArray& b)
{
    // A bitwise reflected CRC-32 with polynomial 0xEDB88320, as zip uses. 0u - (c & 1u) is all
    // ones when the low bit is set and zero otherwise, so the polynomial is applied only on odd
    // values.
    quint32 c = 0xFFFFFFFFu;
    for (char ch : b) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A zip archive with one stored file: a package, but no workbook.
QByteArray zipArsivi(const QByteArray& ad, const QByteArray& veri)
{
    // Zip stores its integers little-endian.
    auto u16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray& b, quint32 v) {
        u16(b, quint16(v & 0xFFFF));
        u16(b, quint16(v >> 16));
    };
    const quint32 crc = crc32(veri);
    QByteArray z;
    // Local file header: the signature, version 10, then zero flags, method 0 (stored), and zero
    // time and date. The CRC, two equal sizes (nothing is compressed) and the name length follow.
    u32(z, 0x04034b50);
    u16(z, 10);
    u16(z, 0);
    u16(z, 0);
    u16(z, 0);
    u16(z, 0);
    u32(z, crc);
    u32(z, quint32(veri.size()));
    u32(z, quint32(veri.size()));
    u16(z, quint16(ad.size()));
    u16(z, 0);
    z += ad + veri;
    // The offset of the central directory, needed by the end record.
    const quint32 merkez = quint32(z.size());
    // Central directory entry: made by version 20, needs version 10, and the four zeros are flags,
    // method, time and date. The later zeros are the extra and comment lengths, disk, internal and
    // external attributes, and the local header offset 0.
    u32(z, 0x02014b50);
    u16(z, 20);
    u16(z, 10);
    for (int i = 0; i < 4; ++i)
        u16(z, 0);
    u32(z, crc);
    u32(z, quint32(veri.size()));
    u32(z, quint32(veri.size()));
    u16(z, quint16(ad.size()));
    for (int i = 0; i < 4; ++i)
        u16(z, 0);
    u32(z, 0);
    u32(z, 0);
    z += ad;
    const quint32 boy = quint32(z.size()) - merkez;
    // End record: the disk numbers 0, one entry on this disk and one in total, then the directory
    // size and offset.
    u32(z, 0x06054b50);
    u16(z, 0);
    u16(z, 0);
    u16(z, 1);
    u16(z, 1);
    u32(z, boy);
    u32(z, merkez);
    u16(z, 0);
    return z;
}

} // namespace

// The server, the dealer login and the part codes are prepared once in initTestCase and shared by
// every test function.
class TstHizliSiparis : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSunucusu> m_sunucu;
    // The signed-in dealer's data, copied into each match request.
    TSonucBilgisi m_bilgi;
    QString m_oturum; // the session token of m_bilgi
    // Holds the files dosyaOkuma writes and is removed with the test object.
    QTemporaryDir m_klasor;
    // Codes of the reference parts, read from the server's data.
    QString m_barkodNo, m_oem, m_uretici, m_iOem, m_ortakOem;
    // The stokno of the first part whose oem1 contains a capital I.
    int m_iStok = 0;

    // The server's database, read directly to find real codes instead of fixing them in the test.
    QString vt() const { return m_sunucu->veriKlasoru() + QStringLiteral("/zelvarb2b.db"); }

private Q_SLOTS:
    void initTestCase()
    {
        // Set first, so every later locale-dependent step in these tests uses Turkish rules.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_sunucu = std::make_unique<TestSunucusu>(300);
        // The server's error text is printed if it did not come up.
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        QVERIFY(
            m_sunucu->kaydet(QStringLiteral("HIZLI-TEST"), QStringLiteral("HIZLI"), QStringLiteral("H1"), 0, kCari));
        Baglanti b;
        b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        b.Params()[QStringLiteral("Port")] = QString::number(m_sunucu->rpcPort());
        // The session token is kept so later connections can reuse it through setOturum instead of
        // signing in again.
        m_bilgi.Kopyala(testGirisi(b, QStringLiteral("HIZLI-TEST"), QStringLiteral("HIZLI"), QStringLiteral("H1")));
        m_oturum = b.oturum();
        b.Open();
        TServerMethods1Client p(b);
        // The login must belong to the dealer registered above.
        QCOMPARE(m_bilgi.CARINO(), kCari);

        // Part 12 (ZV000011) by its other codes; a part whose OEM has an I; an OEM two parts share.
        const QStringList p12 =
            sqlite(vt(), QStringLiteral("SELECT barkod_barkodno, oem1, ureticikodu FROM stok WHERE stokno = 12"))
                .split(QLatin1Char('|'));
        QCOMPARE(p12.size(), 3);
        m_barkodNo = p12[0];
        m_oem = p12[1];
        m_uretici = p12[2];
        // GLOB is case-sensitive, so '*I*' only finds a capital I. The lowest stokno is taken so
        // the choice is repeatable.
        const QStringList iOem =
            sqlite(vt(), QStringLiteral("SELECT stokno, oem1 FROM stok WHERE oem1 GLOB '*I*' ORDER BY stokno LIMIT 1"))
                .split(QLatin1Char('|'));
        QCOMPARE(iOem.size(), 2);
        m_iStok = iOem[0].toInt();
        m_iOem = iOem[1];
        // An oem2 that also appears as another part's oem1 matches at least two parts, which gives
        // the ambiguous case.
        m_ortakOem =
            sqlite(vt(), QStringLiteral("SELECT s.oem2 FROM stok s WHERE s.oem2 <> '' AND EXISTS (SELECT 1 "
                                        "FROM stok t WHERE t.oem1 = s.oem2 AND t.stokno <> s.stokno) LIMIT 1"));
        QVERIFY(!m_ortakOem.isEmpty());
    }

    // ---- reading ----------------------------------------------------------------------------

    void metinOkuma_data()
    {
        QTest::addColumn<QString>("metin");
        // The request is one line per entry, "line number, tab, code, tab, quantity", with line
        // numbers counted over the input lines, header and blank lines included.
        QTest::addColumn<QString>("istek"); // what goes to the server: line, code, quantity
        QTest::newRow("sekmeli, başlıklı, boş satır sayılır")
            << QStringLiteral("Parça No\tAdet\nZV1\t2\n\nZV2\t3\n") << QStringLiteral("2\tZV1\t2\n4\tZV2\t3\n");
        // The quantity column comes first here, but the request always puts the code before the
        // quantity. CRLF endings are read like LF.
        QTest::newRow("noktalı virgül, sütunlar ters")
            << QStringLiteral("Miktar;Barkod\r\n5;ZV1\r\n") << QStringLiteral("2\tZV1\t5\n");
        // Quoted cells keep their semicolons and turn doubled quotes into one quote. The
        // description column is dropped.
        QTest::newRow("tırnaklı hücreler")
            << QStringLiteral("\"Kod\";\"Açıklama\";\"Adet\"\n\"AB;1\";\"FREN \"\"ÖN\"\"\";2\n")
            << QStringLiteral("2\tAB;1\t2\n");
        // Turkish capital headers are recognized, and a code with spaces is sent exactly as
        // written.
        QTest::newRow("Türkçe başlıklar")
            << QStringLiteral("SİPARİŞ ADEDİ\tÜRÜN KODU\n3\t1K0 615 301\n") << QStringLiteral("2\t1K0 615 301\t3\n");
        // With no header, numbering starts at 1 and the whole-number column becomes the quantity.
        QTest::newRow("başlıksız: tam sayılar miktar")
            << QStringLiteral("ZV1\t4\nZV2\t1\n") << QStringLiteral("1\tZV1\t4\n2\tZV2\t1\n");
        // A lone code column gives each line quantity 1, and a last line without a newline is
        // still read.
        QTest::newRow("tek sütun: birer adet")
            << QStringLiteral("ZV1\r\nZV2") << QStringLiteral("1\tZV1\t1\n2\tZV2\t1\n");
        // The empty quantity is sent empty; the server then refuses the line as "miktar boş".
        QTest::newRow("miktarı yazılmamış satır gider")
            << QStringLiteral("Kod\tAdet\nZV1\t\n") << QStringLiteral("2\tZV1\t\n");
        // Decimal-comma quantities are sent as written and left for the server to judge.
        QTest::newRow("Excel'in 2,00'ı") << QStringLiteral("ZV1\t2,00\nZV2\t10,00\n")
                                         << QStringLiteral("1\tZV1\t2,00\n2\tZV2\t10,00\n");
        QTest::newRow("noktalı 2.00 ve 3,0")
            << QStringLiteral("ZV1;2.00\nZV2;3,0\n") << QStringLiteral("1\tZV1\t2.00\n2\tZV2\t3,0\n");
        // A single 1,5 among whole numbers keeps the column as the quantity; the server refuses
        // only that line.
        QTest::newRow("bir 1,5 sütunu düşürmez")
            << QStringLiteral("ZV1\t2\nZV2\t1,5\nZV3\t3\nZV4\t1\nZV5\t4\n")
            << QStringLiteral("1\tZV1\t2\n2\tZV2\t1,5\n3\tZV3\t3\n4\tZV4\t1\n5\tZV5\t4\n");
        QTest::newRow("kısa listede bir 1,5 de sütunu düşürmez")
            << QStringLiteral("ZV1;2,00\nZV2;2,00\nZV3;1,5\n")
            << QStringLiteral("1\tZV1\t2,00\n2\tZV2\t2,00\n3\tZV3\t1,5\n");
        // A text note among mostly numbers does not stop the column being the quantity.
        QTest::newRow("çoğu sayı: araya yazılmış not")
            << QStringLiteral("ZV1\t2\nZV2\tacil\nZV3\t3\nZV4\t1\nZV5\t4\n")
            << QStringLiteral("1\tZV1\t2\n2\tZV2\tacil\n3\tZV3\t3\n4\tZV4\t1\n5\tZV5\t4\n");
        // Values like 12,50 read as prices, so there is no quantity column and every line gets 1.
        QTest::newRow("fiyat sütunu miktar sayılmaz")
            << QStringLiteral("ZV1\t12,50\nZV2\t8,75\n") << QStringLiteral("1\tZV1\t1\n2\tZV2\t1\n");
        // 1.000 reads as a thousands-grouped number, so this column is not taken as quantity
        // either.
        QTest::newRow("binlik noktalı sayılar miktar sayılmaz")
            << QStringLiteral("ZV1\t1.000\nZV2\t2.000\n") << QStringLiteral("1\tZV1\t1\n2\tZV2\t1\n");
        // A column that is mostly empty is not taken, even with one number in it.
        QTest::newRow("az satırda dolu not sütunu alınmaz")
            << QStringLiteral("ZV1\t\nZV2\t\nZV3\t5\n") << QStringLiteral("1\tZV1\t1\n2\tZV2\t1\n3\tZV3\t1\n");
        // Whitespace alone gives an empty request.
        QTest::newRow("boş metin") << QStringLiteral(" \n\t\n") << QString();
    }

    void metinOkuma()
    {
        QFETCH(QString, metin);
        QFETCH(QString, istek);
        const ListeTablosu t = listeMetniOku(metin);
        // Only the request built from the read table and the guessed columns is compared.
        QCOMPARE(eslestirmeIstegi(t, sutunlariTahminEt(t)), istek);
    }

    void dosyaOkuma_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QByteArray>("icerik"); // empty: made here
        QTest::addColumn<QString>("istek");
        QTest::addColumn<QString>("hata");
        // The line numbers are sheet rows: the empty sheet row 3 is skipped, the numeric code
        // keeps its digits, and 1.5 keeps its point.
        const QString sayfadan = QStringLiteral("2\tZV000011\t2\n4\t8690000000012\t5\n5\tŞÇ-1\t1.5\n");
        QTest::newRow("xlsx") << QStringLiteral("liste.xlsx") << QByteArray() << sayfadan << QString();
        // The "sabit" prefix makes dosyaOkuma write the workbook with inline strings; the expected
        // request is the same.
        QTest::newRow("xlsx, satır içi metinler")
            << QStringLiteral("sabit.xlsx") << QByteArray() << sayfadan << QString();
        // The BOM is dropped, so the first cell still reads as the header "Kod".
        QTest::newRow("csv, UTF-8 BOM'lu")
            << QStringLiteral("liste.csv") << QByteArray("\xEF\xBB\xBFKod;Adet\r\nŞÇ-1;2\r\n")
            << QStringLiteral("2\tŞÇ-1\t2\n") << QString();
        // The bytes are not valid UTF-8; the expected request gives the text they must be read as.
        QTest::newRow("csv, Windows Türkçe kod sayfası")
            << QStringLiteral("eski.csv") << QByteArray("Kod;Adet\r\n\xDE\xC7\xDD\xFD-1;2\r\n")
            << QStringLiteral("2\tŞÇİı-1\t2\n") << QString();
        // The file starts with eight fixed bytes and 600 zeros, and must be refused with a message
        // containing "(.xls)".
        QTest::newRow("eski xls reddedilir")
            << QStringLiteral("eski.xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 0)
            << QString() << QStringLiteral("(.xls)");
        // A valid zip holding only a text file is refused as having no worksheet.
        QTest::newRow("çalışma kitabı olmayan zip") << QStringLiteral("bos.xlsx") << zipArsivi("merhaba.txt", "merhaba")
                                                    << QString() << QStringLiteral("çalışma sayfası");
        // Image bytes under a .csv name must be refused rather than read as text.
        QTest::newRow("resim dosyası") << QStringLiteral("resim.csv") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                                       << QString() << QStringLiteral("çalışma sayfası");
        // An empty content with a .csv name writes an empty file, which is refused.
        QTest::newRow("boş dosya") << QStringLiteral("bos.csv") << QByteArray() << QString()
                                   << QStringLiteral("okunacak satır yok");
    }

    // A sheet's row numbers stay the line numbers; a file that is no list is refused with a
    // Turkish message, never read as garbage.
    void dosyaOkuma()
    {
        QFETCH(QString, ad);
        QFETCH(QByteArray, icerik);
        QFETCH(QString, istek);
        QFETCH(QString, hata);
        const QString yol = m_klasor.filePath(ad);
        // Only a .xlsx with no bytes given is generated. bos.xlsx carries zip bytes, so it is
        // written as is.
        if (ad.endsWith(QLatin1String(".xlsx")) && icerik.isEmpty()) {
            xlsxYaz(yol, ad.startsWith(QLatin1String("sabit")));
        } else {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        ListeTablosu t;
        QString neden;
        const bool okundu = listeDosyasiOku(yol, t, neden);
        QCOMPARE(okundu, hata.isEmpty());
        if (!okundu) {
            // On refusal the reason must contain the expected fragment and nothing may have been
            // read.
            QVERIFY2(neden.contains(hata), qPrintable(neden));
            QVERIFY(t.satirlar.isEmpty());
            return;
        }
        QCOMPARE(eslestirmeIstegi(t, sutunlariTahminEt(t)), istek);
    }

    // ---- matching -----------------------------------------------------------------------------

    void eslestirme_data()
    {
        // Each expected line: "state|part|quantity|part of the note or the refusal".
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("beklenen");
        // One list line, "code, tab, quantity".
        auto satir = [](const QString& kod, const QString& miktar) { return kod + u'\t' + miktar + u'\n'; };
        const QString b = QStringLiteral("Kod\tAdet\n");
        QTest::newRow("barkod") << b + satir(QStringLiteral("ZV000011"), QStringLiteral("2"))
                                << QStringList{QStringLiteral("Bulundu|12|2|")};
        QTest::newRow("barkod numarası") << b + satir(m_barkodNo, QStringLiteral("1"))
                                         << QStringList{QStringLiteral("Bulundu|12|1|")};
        QTest::newRow("OEM, yazıldığı gibi")
            << b + satir(m_oem, QStringLiteral("3")) << QStringList{QStringLiteral("Bulundu|12|3|")};
        QTest::newRow("üretici kodu") << b + satir(m_uretici, QStringLiteral("1"))
                                      << QStringList{QStringLiteral("Bulundu|12|1|")};
        // Case and spaces inside the OEM are ignored when matching.
        QTest::newRow("küçük harf, boşluksuz OEM")
            << b + satir(m_oem.toLower().remove(QLatin1Char(' ')), QStringLiteral("1"))
            << QStringList{QStringLiteral("Bulundu|12|1|")};
        // Spaces before, inside and after the code are ignored, and the quantity is trimmed.
        QTest::newRow("baştaki, sondaki ve aradaki boşluklar")
            << b + satir(QStringLiteral("  zv 0000 11  "), QStringLiteral(" 2 "))
            << QStringList{QStringLiteral("Bulundu|12|2|")};
        QTest::newRow("Türkçe harfler: ı ve İ")
            << b + satir(QLocale(QLocale::Turkish).toLower(m_iOem), QStringLiteral("1")) +
                   satir(QString(m_iOem).replace(QLatin1Char('I'), QStringLiteral("İ")), QStringLiteral("1"))
            << QStringList{QStringLiteral("Bulundu|%1|2|3. satır").arg(m_iStok),
                           QStringLiteral("Bulundu|%1|1|2. satırla toplandı").arg(m_iStok)};
        QTest::newRow("aynı parça farklı kodlarla: toplanır")
            << b + satir(QStringLiteral("ZV000011"), QStringLiteral("2")) + satir(m_oem, QStringLiteral("3")) +
                   satir(m_uretici, QStringLiteral("4"))
            << QStringList{QStringLiteral("Bulundu|12|9|3., 4. satır"), QStringLiteral("Bulundu|12|3|2. satırla"),
                           QStringLiteral("Bulundu|12|4|2. satırla")};
        // An ambiguous line shows no part but keeps its quantity of 1.
        QTest::newRow("birden çok parça") << b + satir(m_ortakOem, QStringLiteral("1"))
                                          << QStringList{QStringLiteral("Birden çok||1|eşleşti; hangisi")};
        QTest::newRow("bilinmeyen kod") << b + satir(QStringLiteral("YOK-0001"), QStringLiteral("1"))
                                        << QStringList{QStringLiteral("Bulunamadı||1|bulunamadı")};
        QTest::newRow("miktar 0") << b + satir(QStringLiteral("ZV000011"), QStringLiteral("1")) +
                                         satir(QStringLiteral("ZV000012"), QStringLiteral("0"))
                                  << QStringList{QStringLiteral("Bulundu|12|1|"),
                                                 QStringLiteral("Hatalı|||Satır 3: miktar 0 olamaz")};
        QTest::newRow("eksi miktar") << b + satir(QStringLiteral("ZV000011"), QStringLiteral("-3"))
                                     << QStringList{QStringLiteral("Hatalı|||Satır 2: miktar eksi olamaz (-3)")};
        QTest::newRow("ondalık virgüllü miktar")
            << b + satir(QStringLiteral("ZV000011"), QStringLiteral("2,5"))
            << QStringList{QStringLiteral("Hatalı|||Satır 2: miktar tam sayı olmalı (2,5)")};
        QTest::newRow("sıfır kesirli miktar tam sayıdır")
            << b + satir(QStringLiteral("ZV000011"), QStringLiteral("4,00"))
            << QStringList{QStringLiteral("Bulundu|12|4|")};
        QTest::newRow("boş miktar") << b + satir(QStringLiteral("ZV000011"), QString())
                                    << QStringList{QStringLiteral("Hatalı|||Satır 2: miktar boş")};
    }

    // The paste as the window reads it, matched by the server, shown as the preview shows it.
    void eslestirme()
    {
        QFETCH(QString, liste);
        QFETCH(QStringList, beklenen);
        const ListeTablosu t = listeMetniOku(liste);
        const QString istek = eslestirmeIstegi(t, sutunlariTahminEt(t));
        Baglanti b;
        b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        b.Params()[QStringLiteral("Port")] = QString::number(m_sunucu->rpcPort());
        b.setOturum(m_oturum);
        b.Open();
        TServerMethods1Client p(b);
        // The server's match answer is turned into the preview the window shows.
        const HizliSiparisOnizleme o(p.HizliSiparisEslestir(kopyasi(m_bilgi), kCari, istek));
        QCOMPARE(o.satirlar().size(), beklenen.size());
        for (int i = 0; i < beklenen.size(); ++i) {
            const QStringList e = beklenen[i].split(QLatin1Char('|'));
            const HizliSiparisOnizleme::Satir& s = o.satirlar()[i];
            const HizliSiparisOnizleme::Gorunum g = o.gorunum(i);
            QCOMPARE(s.no, i + 2);
            QCOMPARE(HizliSiparisOnizleme::durumYazisi(s.durum), e[0]);
            QCOMPARE(g.parca ? QString::number(g.parca->stokno) : QString(), e[1]);
            // A line that is not merged into an earlier one (birlesenIlk 0) and has a part shows
            // its group's total. Other lines show their own quantity, so 864 gives 9, 3, 4.
            const double miktar = g.birlesenIlk == 0 && g.parca ? g.toplamMiktar : s.miktar;
            // Refused lines are compared with an empty quantity, as the expected strings leave it
            // empty.
            QCOMPARE(s.durum == D::Hatali ? QString() : QString::number(miktar), e[2]);
            QVERIFY2(g.not_.contains(e[3]), qPrintable(g.not_));
        }
    }

    // Resolving an ambiguous line to a part another line has sums the two; unticking a line
    // takes it out; what goes to the basket is one line per part.
    void belirsizSatirSecilince()
    {
        const int sahibi =
            sqlite(vt(), QStringLiteral("SELECT stokno FROM stok WHERE oem1 = '%1' LIMIT 1").arg(m_ortakOem)).toInt();
        const QString barkod = sqlite(vt(), QStringLiteral("SELECT barkod FROM stok WHERE stokno = %1").arg(sahibi));
        Baglanti b;
        b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        b.Params()[QStringLiteral("Port")] = QString::number(m_sunucu->rpcPort());
        b.setOturum(m_oturum);
        b.Open();
        TServerMethods1Client p(b);
        HizliSiparisOnizleme o(p.HizliSiparisEslestir(
            kopyasi(m_bilgi), kCari, QStringLiteral("1\t%1\t2\n2\t%2\t3\n3\tZV000011\t1\n").arg(m_ortakOem, barkod)));
        QCOMPARE(o.satirlar()[0].durum, D::Belirsiz);
        QVERIFY(!o.satirlar()[0].isaretli);
        QCOMPARE(o.eklemeIstegi(), QStringLiteral("%1\t3\n12\t1\n").arg(sahibi));
        // The candidate that is sahibi. If none is found aday stays -1, and sec is expected to
        // fail.
        int aday = -1;
        for (int i = 0; i < o.satirlar()[0].adaylar.size(); ++i)
            if (o.satirlar()[0].adaylar[i].stokno == sahibi)
                aday = i;
        QVERIFY(o.sec(0, aday));
        QCOMPARE(o.gorunum(0).toplamMiktar, 5.0);
        QCOMPARE(o.gorunum(1).birlesenIlk, 1);
        QVERIFY(o.setIsaretli(2, false));
        QCOMPARE(o.eklemeIstegi(), QStringLiteral("%1\t5\n").arg(sahibi));
        const HizliSiparisOnizleme::Parca& parca = o.satirlar()[0].adaylar[aday];
        // The expected amounts are recomputed for quantity 5 from the candidate's price, discount
        // rates and tax. The grand total is the rounded sum of net and tax.
        const SatirTutarlari tutar = SatirHesapla(5, parca.fiyat, parca.oranlar, parca.kdv);
        QCOMPARE(o.gorunum(0).tutarlar.netTutar, tutar.netTutar);
        QCOMPARE(o.toplamlar().genel, Yuvarla(tutar.netTutar + tutar.vergiTutari));
        // Index 3 is past the three lines, so setIsaretli must refuse it.
        QVERIFY(!o.setIsaretli(0 + 3, true)); // no such line
    }

    // ---- the window --------------------------------------------------------------------------

    // Quantities written with decimals, as a sheet formatted for money copies them, are taken;
    // a line whose quantity is no whole number is refused and the others keep theirs.
    void ondalikliMiktarlar_data()
    {
        QTest::addColumn<QString>("miktarlar");    // one per line, for five parts in turn
        QTest::addColumn<QStringList>("beklenen"); // "state|quantity|part of the note"
        QTest::newRow("2,00") << QStringLiteral("2,00 3,00")
                              << QStringList{QStringLiteral("Bulundu|2|"), QStringLiteral("Bulundu|3|")};
        QTest::newRow("2.00") << QStringLiteral("2.00 1.00")
                              << QStringList{QStringLiteral("Bulundu|2|"), QStringLiteral("Bulundu|1|")};
        QTest::newRow("bir satırda 1,5") << QStringLiteral("2 1,5 3 1 4")
                                         << QStringList{QStringLiteral("Bulundu|2|"),
                                                        QStringLiteral("Hatalı||Satır 2: miktar tam sayı olmalı (1,5)"),
                                                        QStringLiteral("Bulundu|3|"), QStringLiteral("Bulundu|1|"),
                                                        QStringLiteral("Bulundu|4|")};
    }

    void ondalikliMiktarlar()
    {
        QFETCH(QString, miktarlar);
        QFETCH(QStringList, beklenen);
        SahteAna ana(m_sunucu->rpcPort());
        QVERIFY(oturumAc(ana));
        // Five codes are needed, one for each quantity in the longest row above.
        const QStringList kodlar = parcaKodlari();
        QString liste;
        const QStringList m = miktarlar.split(u' ');
        for (int i = 0; i < m.size(); ++i)
            liste += kodlar[i] + u'\t' + m[i] + u'\n';
        THizliSiparis h(ana.pencere(), ana.anaPencere());
        QVERIFY(h.metniAl(liste));
        // Column 1, the quantity, must be guessed as the quantity column.
        QCOMPARE(h.sutunSecimi().miktar, 1);
        QVERIFY(eslestir(h));
        const HizliSiparisOnizleme* o = h.onizleme();
        QCOMPARE(o->satirlar().size(), beklenen.size());
        for (int i = 0; i < beklenen.size(); ++i) {
            const QStringList e = beklenen[i].split(u'|');
            const HizliSiparisOnizleme::Satir& s = o->satirlar()[i];
            QCOMPARE(HizliSiparisOnizleme::durumYazisi(s.durum), e[0]);
            QCOMPARE(s.durum == D::Hatali ? QString() : QString::number(s.miktar), e[1]);
            QVERIFY2(o->gorunum(i).not_.contains(e[2]), qPrintable(o->gorunum(i).not_));
        }
        // Every found line, and only those, goes to the basket.
        QCOMPARE(o->eklenecekler().size(), o->sayi(D::Bulundu));
    }

    // Without a quantity column "Sepete Ekle" asks first; "Hayır" adds nothing, "Evet" one
    // piece of each line.
    void adetSutunuYokkenSorar_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("Hayır: eklenmez") << false;
        QTest::newRow("Evet: birer adet") << true;
    }

    void adetSutunuYokkenSorar()
    {
        QFETCH(bool, evet);
        SahteAna ana(m_sunucu->rpcPort());
        QVERIFY(oturumAc(ana));
        const QStringList kodlar = parcaKodlari();
        {
            // The basket is emptied first, so the count afterwards reflects only this test.
            QVERIFY(BaglantiKontrol(ana.baglanti(), 0));
            TServerMethods1Client p(ana.baglanti());
            p.SepetHepsiniSil(kopyasi(ana.bilgi()));
        }
        THizliSiparis h(ana.pencere(), ana.anaPencere());
        // A price beside each code is no quantity.
        QVERIFY(h.metniAl(kodlar[0] + QStringLiteral("\t12,50\n") + kodlar[1] + QStringLiteral("\t8,75\n")));
        // With no quantity column, both the guess and the combo box hold -1.
        QCOMPARE(h.sutunSecimi().miktar, -1);
        QCOMPARE(h.miktarSutunu->currentData().toInt(), -1);
        QVERIFY(eslestir(h));
        // Both codes are found, so both would be added.
        QCOMPARE(h.onizleme()->eklenecekler().size(), 2);

        // The scripted dialogs: the question must appear with this text and title and is answered
        // Yes or No. On Yes, a confirmation follows.
        DiyalogSenaryosu pencereler;
        pencereler
            .mesaj(
                QStringLiteral("Listede adet sütunu bulunamadı; her satır 1 adet olarak eklenecek. Devam edilsin mi?"))
            .baslik(QStringLiteral("Soru"))
            .dugme(evet ? QMessageBox::Yes : QMessageBox::No);
        if (evet)
            pencereler.mesaj(QStringLiteral("2 kalem sepete eklendi."));
        h.ekleClick();
        QVERIFY(islerBitsin());
        // Every scripted dialog must have been shown.
        QVERIFY(pencereler.bitti());
        QCOMPARE(h.eklenenSatir(), evet ? 2 : 0);
        // Yes closes the window accepted and No rejected.
        QCOMPARE(h.result(), evet ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVERIFY(BaglantiKontrol(ana.baglanti(), 0));
        TServerMethods1Client p(ana.baglanti());
        // The basket is read back from the server, so the check does not depend on the window's
        // own count; every line must hold quantity 1.
        const SonucTablosu sepet = p.SepetVer2(kCari);
        QCOMPARE(sepet.satirSayisi(), evet ? 2 : 0);
        for (int r = 0; r < sepet.satirSayisi(); ++r)
            QCOMPARE(sepet.ondalik(r, u"MIKTAR"), 1.0);
        // The basket is left empty for the tests that follow.
        p.SepetHepsiniSil(kopyasi(ana.bilgi()));
    }

private:
    // Signs the stand-in window in as the quick-order dealer.
    bool oturumAc(SahteAna& ana)
    {
        ana.bilgi().Kopyala(
            testGirisi(ana.baglanti(), QStringLiteral("HIZLI-TEST"), QStringLiteral("HIZLI"), QStringLiteral("H1")));
        return ana.bilgi().CARINO() == kCari;
    }

    // Codes of five parts on sale.
    QStringList parcaKodlari()
    {
        // Parts 101 to 105 in stokno order, one barcode per output line.
        return sqlite(vt(), QStringLiteral("SELECT barkod FROM stok WHERE stokno BETWEEN 101 AND 105 ORDER BY stokno"))
            .split(u'\n');
    }

    static bool eslestir(THizliSiparis& h)
    {
        // The spy is made before the click, so a signal sent at once is not missed. Matching must
        // end within 20 s and leave a preview.
        QSignalSpy bitti(&h, &THizliSiparis::eslesmeBitti);
        h.eslestirClick();
        return bitti.wait(20000) && h.onizleme() != nullptr;
    }
};

QTEST_MAIN(TstHizliSiparis)
#include "tst_hizlisiparis.moc"
