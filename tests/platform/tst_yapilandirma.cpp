/*
 * Checks how Yapilandirma reads its ini settings: built-in defaults when the file or a key is
 * missing or unusable, a file that fills every section, the order of the known-disk list, which of
 * two candidate files yukle() picks, and that gecerli() reads once and is then replaced only
 * through setGecerli(). Each case writes its ini text with yaz() into a subfolder of the shared
 * temporary root m_kok, or of its own QTemporaryDir. It then reads the text back through oku(),
 * yukle() or gecerli(). The file-choice cases first point a SahtePlatform's ayarTaban and program
 * paths into that directory.
 */
#include "platform/yapilandirma.h"

#include "sahteplatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvar;
using zelvar::test::SahtePlatform;

namespace
{

// Creates the folder with any missing parents and writes icerik to the fixed ini file name inside
// it. Returns the file path, or an empty string when the file cannot be opened for writing.
// Opening WriteOnly truncates an existing file, which gecerliBirKezYuklenir relies on when it
// rewrites the same file between two reads.
QString yaz(const QString& klasor, const QByteArray& icerik)
{
    QDir().mkpath(klasor);
    const QString yol = klasor + QStringLiteral("/zelvarb2b.ini");
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(icerik);
    return yol;
}

} // namespace

// m_kok is one temporary root shared by all slots, so each case writes under its own subfolder
// name to keep the files apart.
class TstYapilandirma : public QObject
{
    Q_OBJECT

    QTemporaryDir m_kok;

private slots:
    void varsayilanlar()
    {
        // Reading a path that does not exist is not an error: oku returns the same defaults that
        // the other cases fall back to key by key.
        const Yapilandirma y = Yapilandirma::oku(m_kok.filePath(QStringLiteral("olmayan.ini")));
        QCOMPARE(y.sunucuHost, QStringLiteral("localhost"));
        QCOMPARE(y.sunucuPort, 9090);
        QCOMPARE(y.webTaban, QStringLiteral("http://localhost:8080/"));
        QCOMPARE(y.guncellemeHost, QStringLiteral("localhost:8080"));
        QVERIFY(y.bilinenDiskler.isEmpty());
        QVERIFY(y.bilinenDiskKimligi.isEmpty());
    }

    void tamDosya()
    {
        // The disk keys come out of order (2, 10, 1, 3) and disk3 is empty. The list check below
        // therefore catches a text sort, which would put disk10 before disk2, as well as a blank
        // entry.
        const QString yol =
            yaz(m_kok.filePath(QStringLiteral("tam")), "[server]\nhost=b2b.zelvar.com.tr\nport=9191\n"
                                                       "[web]\nbase=https://www.zelvar.com.tr/b2b\n"
                                                       "[update]\nhost=indir.zelvar.com.tr:8081\n"
                                                       "[identity]\nid=100200300400\n"
                                                       "disk2=S3Z9NB0K123456X\ndisk10=SONUNCU\n"
                                                       "disk1=0025_3853_81B0_1F21_AB00_1C2D_3E4F_5A6B.\ndisk3=\n");
        const Yapilandirma y = Yapilandirma::oku(yol);
        QCOMPARE(y.sunucuHost, QStringLiteral("b2b.zelvar.com.tr"));
        QCOMPARE(y.sunucuPort, 9191);
        // A base that lacks a trailing slash gains one.
        QCOMPARE(y.webTaban, QStringLiteral("https://www.zelvar.com.tr/b2b/"));
        QCOMPARE(y.guncellemeHost, QStringLiteral("indir.zelvar.com.tr:8081"));
        QCOMPARE(y.bilinenDiskKimligi, QStringLiteral("100200300400"));
        // Number order, not text order; empty entries are left out.
        QCOMPARE(y.bilinenDiskler,
                 (QStringList{"0025_3853_81B0_1F21_AB00_1C2D_3E4F_5A6B.", "S3Z9NB0K123456X", "SONUNCU"}));
    }

    // Each row gives ini text and the expected host, port and web base. A key that is missing,
    // empty or unusable falls back to its own default while the other keys still apply. For
    // example, port=70000 lies above the largest TCP port, 65535, and yields 9090.
    void eksikVeBozukAnahtarlar_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("taban");
        QTest::newRow("yalnız host") << QByteArray("[server]\nhost=sunucu\n") << "sunucu" << 9090
                                     << "http://localhost:8080/";
        QTest::newRow("port sayı değil") << QByteArray("[server]\nport=dokuz\n") << "localhost" << 9090
                                         << "http://localhost:8080/";
        QTest::newRow("port aralık dışı")
            << QByteArray("[server]\nport=70000\n") << "localhost" << 9090 << "http://localhost:8080/";
        QTest::newRow("boş değerler") << QByteArray("[server]\nhost=\nport=\n[web]\nbase=\n") << "localhost" << 9090
                                      << "http://localhost:8080/";
        QTest::newRow("taban zaten / ile")
            << QByteArray("[web]\nbase=http://h/\n") << "localhost" << 9090 << "http://h/";
        QTest::newRow("virgüllü adres") << QByteArray("[web]\nbase=http://h/a,b\n") << "localhost" << 9090
                                        << "http://h/a,b/";
    }
    void eksikVeBozukAnahtarlar()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, taban);
        // The row's data tag names the subfolder, so each row writes its own file under m_kok.
        const Yapilandirma y =
            Yapilandirma::oku(yaz(m_kok.filePath(QString::fromUtf8(QTest::currentDataTag())), icerik));
        QCOMPARE(y.sunucuHost, host);
        QCOMPARE(y.sunucuPort, port);
        QCOMPARE(y.webTaban, taban);
        // No row has an [update] section, so the update host keeps its default in every row.
        QCOMPARE(y.guncellemeHost, QStringLiteral("localhost:8080"));
    }

    void dosyaOnceligi_data()
    {
        QTest::addColumn<bool>("ayardaVar");
        QTest::addColumn<bool>("programdaVar");
        QTest::addColumn<QString>("host");
        QTest::newRow("ayar klasörü kazanır") << true << true << "ayardaki";
        QTest::newRow("program klasörü") << false << true << "programdaki";
        QTest::newRow("hiçbiri") << false << false << "localhost";
    }
    void dosyaOnceligi()
    {
        QFETCH(bool, ayardaVar);
        QFETCH(bool, programdaVar);
        QFETCH(QString, host);
        // A fresh temporary root per row keeps files from an earlier row from affecting which file
        // is chosen.
        QTemporaryDir kok;
        SahtePlatform p;
        p.ayarTaban = kok.filePath(QStringLiteral("config"));
        p.program = kok.filePath(QStringLiteral("bin"));
        // The settings-folder file goes under ayarTaban's zelvarotomotiv subfolder and the
        // program-folder file directly under program. yukle() is expected to prefer the first and
        // fall back to the second.
        if (ayardaVar)
            yaz(p.ayarTaban + QStringLiteral("/zelvarotomotiv"), "[server]\nhost=ayardaki\n");
        if (programdaVar)
            yaz(p.program, "[server]\nhost=programdaki\nport=9191\n");
        const Yapilandirma y = Yapilandirma::yukle();
        QCOMPARE(y.sunucuHost, host);
        // The chosen file counts as a whole: nothing is merged from the other one.
        QCOMPARE(y.sunucuPort, ayardaVar || !programdaVar ? 9090 : 9191);
    }

    // Must stay the first use of gecerli() in this program.
    void gecerliBirKezYuklenir()
    {
        QTemporaryDir kok;
        SahtePlatform p;
        p.ayarTaban = kok.filePath(QStringLiteral("config"));
        p.program = kok.filePath(QStringLiteral("bin"));
        yaz(p.program, "[server]\nhost=ilk\n");
        // The first call reads the program-folder file and keeps the result. Rewriting the file
        // afterwards must not change what gecerli() returns.
        QCOMPARE(Yapilandirma::gecerli().sunucuHost, QStringLiteral("ilk"));
        yaz(p.program, "[server]\nhost=sonraki\n");
        QCOMPARE(Yapilandirma::gecerli().sunucuHost, QStringLiteral("ilk"));
        Yapilandirma y;
        y.sunucuHost = QStringLiteral("test");
        // setGecerli replaces the kept value directly, without reading any file.
        Yapilandirma::setGecerli(y);
        QCOMPARE(Yapilandirma::gecerli().sunucuHost, QStringLiteral("test"));
    }
};

QTEST_GUILESS_MAIN(TstYapilandirma)
#include "tst_yapilandirma.moc"
