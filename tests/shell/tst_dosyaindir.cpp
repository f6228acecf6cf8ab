/*
 * Tests for Tdosyaindir, which downloads the setup program, checks its signature, saves it and
 * starts it. KucukHttp, a small local HTTP server, answers each path with scripted raw bytes.
 * Before each test, init points the update configuration at that server with a key pair made once
 * per process. Each test scripts the expected error boxes in DiyalogSenaryosu, shows the window
 * and waits for the captured exit code 0. Results are then read from the recorded requests, the
 * file on disk, the platform's list of started programs, and the progress label and bar.
 */
#include "diyalogsenaryosu.h"
#include "platform/imza.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "sahteplatform.h"
#include "shell/dosyaindir.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

namespace
{

// A download server in a few lines: answers each request by its path with scripted bytes and
// closes the connection, or keeps silent.
class KucukHttp : public QObject
{
public:
    // One scripted answer: ham is written to the socket as it is, status line, headers and body
    // together.
    struct Yanit {
        QByteArray ham;
        bool sessiz = false; // read the request, never answer
    };

    KucukHttp()
    {
        // Port 0 lets the system pick a free port, which port() reads back.
        m_dinleyici.listen(QHostAddress::LocalHost, 0);
        connect(&m_dinleyici, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_dinleyici.nextPendingConnection()) {
                // Sockets become children of the server, so they are deleted with it when each
                // test replaces m_http.
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
            }
        });
    }

    quint16 port() const { return m_dinleyici.serverPort(); }
    void ayarla(const QByteArray& yol, Yanit y) { m_yanitlar[yol] = std::move(y); }
    QList<QByteArray> istekler;

private:
    void oku(QTcpSocket* s)
    {
        // Each socket keeps its own buffer because a request can arrive in pieces. Nothing is
        // answered until the blank line that ends the headers.
        QByteArray& t = m_tamponlar[s];
        t += s->readAll();
        const qsizetype son = t.indexOf("\r\n\r\n");
        if (son < 0)
            return;
        // Only the header block, terminator included, is taken; anything after it stays in the
        // buffer.
        const QByteArray istek = t.left(son + 4);
        t.remove(0, son + 4);
        istekler << istek;
        // The path is the second space-separated token: "GET /exe/ZelvarB2BSetup.exe HTTP/1.1"
        // gives "/exe/ZelvarB2BSetup.exe". Paths with no script get an empty 404.
        const QByteArray yol = istek.split(' ').value(1);
        const Yanit y =
            m_yanitlar.value(yol, Yanit{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"});
        // A silent answer leaves the connection open with no reply, so the client has to time out.
        if (y.sessiz)
            return;
        s->write(y.ham);
        // Closing after the write is what ends a body sent without Content-Length.
        s->disconnectFromHost();
    }

    QTcpServer m_dinleyici;
    QHash<QByteArray, Yanit> m_yanitlar;
    QHash<QTcpSocket*, QByteArray> m_tamponlar;
};

// With boyVar false no Content-Length is sent, so the body ends when the connection closes.
// ekBasliklar must bring its own line endings.
QByteArray yanit(const QByteArray& durum, const QByteArray& govde, bool boyVar = true,
                 const QByteArray& ekBasliklar = {})
{
    QByteArray h = "HTTP/1.1 " + durum + "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
    if (boyVar)
        h += "Content-Length: " + QByteArray::number(govde.size()) + "\r\n";
    return h + ekBasliklar + "\r\n" + govde;
}

QByteArray basliktakiDeger(const QByteArray& istek, const QByteArray& ad)
{
    for (const QByteArray& satir : istek.split('\n')) {
        const QByteArray s = satir.trimmed();
        // The name is matched case-insensitively up to the colon, and the first match wins. With
        // ad "Accept", the line "Accept-Encoding: gzip, deflate" does not match because '-'
        // follows instead of ':'.
        if (s.toLower().startsWith(ad.toLower() + ':'))
            return s.mid(ad.size() + 1).trimmed();
    }
    return {};
}

QByteArray kurulumGovdesi(int boy)
{
    QByteArray b(boy, Qt::Uninitialized);
    // The bytes repeat A to Z, so content is predictable: byte 27 is 'B', because 27 % 26 = 1.
    for (int i = 0; i < boy; ++i)
        b[i] = char('A' + i % 26);
    return b;
}

const QByteArray kYol = "/exe/ZelvarB2BSetup.exe";
const QByteArray kImzaYolu = "/exe/ZelvarB2BSetup.exe.sig";

// The update key of these tests.
struct Anahtar {
    QByteArray gizli;
    QByteArray acik;
    Anahtar() { imzaAnahtariUret(gizli, acik); }
};
const Anahtar& anahtar()
{
    // Made once per process; every test and data row shares this pair.
    static const Anahtar a;
    return a;
}

// The signature of the setup program of version `surum` (the one the windows below are made for).
QByteArray imzaCevabi(const QByteArray& govde, const QByteArray& gizli = anahtar().gizli, int surum = 3)
{
    // The signature covers kurulumImzaVerisi of the version and the body, not the bare body. It is
    // served as base64 text ending in a newline.
    return yanit("200 OK", imzala(kurulumImzaVerisi(surum, govde), gizli).toBase64() + '\n');
}

// The platform's record of a started program.
QString baslatilan(const QString& yol)
{
    // How the platform records a started program: the path followed by " /silent".
    return QStringLiteral("program:") + yol + QStringLiteral(" /silent");
}

} // namespace

class TstDosyaIndir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setCikisYakalayici([this](int kod) { m_cikislar << kod; });
        // Guards the test setup: the generated public key must have the size kAcikAnahtarBoyu.
        QCOMPARE(anahtar().acik.size(), kAcikAnahtarBoyu);
    }

    void init()
    {
        // The C locale makes progress text use '.' unless a test switches the default.
        QLocale::setDefault(QLocale::c());
        m_cikislar.clear();
        m_platform.acilanlar.clear();
        // Removes the file left by an earlier test, so the existence checks start from nothing.
        QFile::remove(Tdosyaindir::yerelDosyaYolu());
        m_http = std::make_unique<KucukHttp>();
        // Each test gets a new server on a new port, and a new configuration that points at it.
        guncellemeSunucusu(QStringLiteral("127.0.0.1:%1").arg(m_http->port()));
    }

    void cleanup() { m_pencereler.bitti(); }

    void cleanupTestCase()
    {
        QLocale::setDefault(QLocale::c());
        setCikisYakalayici({});
    }

    void ilerlemeMetni_data()
    {
        QTest::addColumn<qint64>("alinan");
        QTest::addColumn<qint64>("boy");
        QTest::addColumn<bool>("turkce");
        QTest::addColumn<QString>("beklenen");
        const qint64 mb = 1024 * 1024;
        // 1.5 MiB of 10 MiB: 1572864 / 10485760 = 0.15, shown as %15 with two decimals, and sizes
        // in MiB with two decimals.
        QTest::newRow("virgüllü ayraç") << qint64(mb * 3 / 2) << 10 * mb << true
                                        << "Bilgi: %15,00  İndirilen: 1,50/10,00 Mb";
        QTest::newRow("noktalı ayraç") << qint64(mb * 3 / 2) << 10 * mb << false
                                       << "Bilgi: %15.00  İndirilen: 1.50/10.00 Mb";
        // No digit grouping, even past a thousand megabytes.
        QTest::newRow("büyük dosya") << 1024 * mb << 2048 * mb << true
                                     << "Bilgi: %50,00  İndirilen: 1024,00/2048,00 Mb";
        // An unknown size (-1) or a zero size gives empty text rather than a percentage.
        QTest::newRow("boy bilinmiyor") << qint64(5000) << qint64(-1) << true << QString();
        QTest::newRow("boş dosya") << qint64(0) << qint64(0) << true << QString();
    }

    void ilerlemeMetni()
    {
        QFETCH(qint64, alinan);
        QFETCH(qint64, boy);
        QFETCH(bool, turkce);
        QFETCH(QString, beklenen);
        const QLocale yerel = turkce ? QLocale(QLocale::Turkish, QLocale::Turkey) : QLocale::c();
        QCOMPARE(Tdosyaindir::ilerlemeMetni(alinan, boy, yerel), beklenen);
    }

    void pencereVeDuyuru()
    {
        std::unique_ptr<Tdosyaindir> p(Tdosyaindir::Yeni(nullptr, 3));
        QCOMPARE(p->windowTitle(), QStringLiteral("Dosya İndir"));
        QCOMPARE(p->size(), QSize(543, 309));
        QCOMPARE(p->sLabel1->text(), QStringLiteral("Zelvar Otomotiv B2B Programının\nYeni versiyonu indirilecektir\n"
                                                    "Lütfen Bekleyiniz...!\nVersion: 3-2"));
        // The address is the configured host followed by the fixed setup path.
        QCOMPARE(Tdosyaindir::indirmeAdresi(),
                 QStringLiteral("http://127.0.0.1:%1/exe/ZelvarB2BSetup.exe").arg(m_http->port()));
        // A host without a scheme is reached over TLS.
        Yapilandirma y = Yapilandirma::gecerli();
        y.guncellemeHost = QStringLiteral("b2b.zelvar.example:8443");
        Yapilandirma::setGecerli(y);
        QCOMPARE(Tdosyaindir::indirmeAdresi(),
                 QStringLiteral("https://b2b.zelvar.example:8443/exe/ZelvarB2BSetup.exe"));
        // Nothing starts before the window is activated.
        QVERIFY(!p->basladi());
        p->reject(); // Escape and the close box lead here: the window stays
        // Rejecting the window does not end the process.
        QVERIFY(!p->surecBitirildi());
    }

    // A redirect is followed, the request carries the fixed headers and no cookie, the old
    // file is replaced, and the saved program is made executable and started silently.
    void indirirKaydederVeBaslatir()
    {
        const QByteArray govde = kurulumGovdesi(300 * 1024);
        m_http->ayarla(
            kYol, {yanit("302 Found", {}, true, "Location: /dosya/kurulum.bin\r\nSet-Cookie: oturum=42; Path=/\r\n")});
        m_http->ayarla("/dosya/kurulum.bin", {yanit("200 OK", govde)});
        m_http->ayarla(kImzaYolu, {imzaCevabi(govde)});
        const QString yol = Tdosyaindir::yerelDosyaYolu();
        {
            QFile eski(yol);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("ESKI KURULUM");
        }

        std::unique_ptr<Tdosyaindir> p(Tdosyaindir::Yeni(nullptr, 3));
        p->show();
        // A finished download ends with exit code 0; the wait allows up to 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(m_cikislar, QList<int>{0}, 10000);

        // Three requests: the redirect, its target and the signature.
        QCOMPARE(m_http->istekler.size(), 3);
        for (const QByteArray& istek : m_http->istekler) {
            QCOMPARE(
                basliktakiDeger(istek, "Accept"),
                QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8"));
            QCOMPARE(basliktakiDeger(istek, "Accept-Encoding"), QByteArray("gzip, deflate"));
            QCOMPARE(basliktakiDeger(istek, "Accept-Language"), QByteArray("en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4"));
            QCOMPARE(basliktakiDeger(istek, "User-Agent"),
                     QByteArray("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                "Chrome/60.0.3112.32 Safari/537.36"));
            QVERIFY2(basliktakiDeger(istek, "Cookie").isEmpty(), istek.constData());
        }

        QFile kayit(yol);
        QVERIFY(kayit.open(QIODevice::ReadOnly));
        QCOMPARE(kayit.readAll(), govde);
        QVERIFY(QFileInfo(yol).isExecutable());
        QCOMPARE(m_platform.acilanlar, QStringList{baslatilan(yol)});
        // 300 KiB is 307200 bytes; 307200 / 1048576 = 0.293, shown as 0.29 with the C locale's
        // point.
        QCOMPARE(p->bilgi->text(), QStringLiteral("Bilgi: %100.00  İndirilen: 0.29/0.29 Mb"));
        QCOMPARE(p->ProgressBar1->value(), p->ProgressBar1->maximum());
        QCOMPARE(p->ProgressBar1->maximum(), int(govde.size()));
        // The window hides once the program has been started.
        QVERIFY(!p->isVisible());
    }

    void ilerlemeTurkceAyraclarla()
    {
        // With the Turkish locale as default, 1536 KiB shows as 1,50 with a comma.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_http->ayarla(kYol, {yanit("200 OK", kurulumGovdesi(1536 * 1024))});
        m_http->ayarla(kImzaYolu, {imzaCevabi(kurulumGovdesi(1536 * 1024))});
        std::unique_ptr<Tdosyaindir> p(Tdosyaindir::Yeni(nullptr, 3));
        p->show();
        QTRY_COMPARE_WITH_TIMEOUT(m_cikislar, QList<int>{0}, 10000);
        QCOMPARE(p->bilgi->text(), QStringLiteral("Bilgi: %100,00  İndirilen: 1,50/1,50 Mb"));
    }

    // Only a whole body with a valid signature under the configured key is saved, marked
    // executable and started; everything else ends with a message and nothing on disk.
    void sonuclar_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QByteArray>("imza"); // the answer at ".sig"; empty: 404
        QTest::addColumn<bool>("baslar");
        QTest::addColumn<QByteArray>("kaydedilen");
        QTest::addColumn<bool>("ilerlemeVar");
        QTest::addColumn<QString>("hata");

        const QByteArray govde = kurulumGovdesi(64 * 1024);
        QByteArray degismis = govde;
        // One byte at offset 1000 changes, while the signature stays that of the original body.
        degismis[1000] = 'x';
        const QString imzaHatasi = QStringLiteral("Hata Oluştu !\nHata: Kurulum dosyasının imzası doğrulanamadı");
        QByteArray baskaGizli;
        QByteArray baskaAcik;
        imzaAnahtariUret(baskaGizli, baskaAcik);

        // Without Content-Length there is no progress text, yet the file is still saved and
        // started.
        QTest::newRow("boy bildirilmedi: ilerleme yok, indirme tamam")
            << yanit("200 OK", govde, false) << imzaCevabi(govde) << true << govde << false << QString();
        QTest::newRow("değiştirilmiş dosya başlatılmaz")
            << yanit("200 OK", degismis) << imzaCevabi(govde) << false << QByteArray() << true << imzaHatasi;
        QTest::newRow("imzasız dosya başlatılmaz")
            << yanit("200 OK", govde) << QByteArray() << false << QByteArray() << true << imzaHatasi;
        QTest::newRow("başka anahtarın imzası")
            << yanit("200 OK", govde) << imzaCevabi(govde, baskaGizli) << false << QByteArray() << true << imzaHatasi;
        // A signed setup program of an earlier version offered as this one.
        QTest::newRow("eski sürümün imzası") << yanit("200 OK", govde) << imzaCevabi(govde, anahtar().gizli, 2) << false
                                             << QByteArray() << true << imzaHatasi;
        // A signature over the bare body, without the version data, must not verify.
        QTest::newRow("imza sürümsüz") << yanit("200 OK", govde)
                                       << yanit("200 OK", imzala(govde, anahtar().gizli).toBase64() + '\n') << false
                                       << QByteArray() << true << imzaHatasi;
        QTest::newRow("bozuk imza metni") << yanit("200 OK", govde) << yanit("200 OK", "%%% imza degil") << false
                                          << QByteArray() << true << imzaHatasi;
        // An error status is refused even when its body carries a matching signature.
        QTest::newRow("hata durumu: gövde başlatılmaz")
            << yanit("404 Not Found", "bulunamadi") << imzaCevabi("bulunamadi") << false << QByteArray() << true
            << QStringLiteral("Hata Oluştu !\nHata: Sunucu kurulum dosyası yerine bir hata döndürdü (HTTP 404).");
        QTest::newRow("sunucu hatası da aynı")
            << yanit("500 Internal Server Error", "x") << imzaCevabi("x") << false << QByteArray() << true
            << QStringLiteral("Hata Oluştu !\nHata: Sunucu kurulum dosyası yerine bir hata döndürdü (HTTP 500).");
        // 100000 bytes are declared but only 1000 are sent before the close. Only the message
        // prefix is fixed, because the network error text follows it.
        QTest::newRow("aktarım yarıda kesildi")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 100000\r\n\r\n") + govde.left(1000)
            << imzaCevabi(govde.left(1000)) << false << QByteArray() << true << QStringLiteral("Hata Oluştu !\nHata: ");
        // sonuclar sets a 200 KiB limit, so a 300 KiB body is refused whether its size is declared
        // or only counted. No progress text is expected.
        QTest::newRow("bildirilen boy sınırı aşıyor")
            << yanit("200 OK", kurulumGovdesi(300 * 1024)) << imzaCevabi(kurulumGovdesi(300 * 1024)) << false
            << QByteArray() << false
            << QStringLiteral("Hata Oluştu !\nHata: Sunucunun gönderdiği dosya izin verilen boyutu aşıyor.");
        QTest::newRow("bildirilmeyen boy sınırı aşıyor")
            << yanit("200 OK", kurulumGovdesi(300 * 1024), false) << imzaCevabi(kurulumGovdesi(300 * 1024)) << false
            << QByteArray() << false
            << QStringLiteral("Hata Oluştu !\nHata: Sunucunun gönderdiği dosya izin verilen boyutu aşıyor.");
        // The body is declared compressed through Content-Encoding and is refused whatever its
        // bytes are.
        QTest::newRow("sıkıştırılmış gövde başlatılmaz")
            << yanit("200 OK", "\x1f\x8b\x08 sikistirilmis", true, "Content-Encoding: gzip\r\n")
            << imzaCevabi("\x1f\x8b\x08 sikistirilmis") << false << QByteArray() << true
            << QStringLiteral("Hata Oluştu !\nHata: Sunucu dosyayı sıkıştırılmış gönderdi (gzip)");
    }

    void sonuclar()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QByteArray, imza);
        QFETCH(bool, baslar);
        QFETCH(QByteArray, kaydedilen);
        QFETCH(bool, ilerlemeVar);
        QFETCH(QString, hata);
        m_http->ayarla(kYol, {cevap});
        // An empty imza leaves ".sig" unscripted, so the server answers 404.
        if (!imza.isEmpty())
            m_http->ayarla(kImzaYolu, {imza});
        // The message is matched as an escaped prefix, and the box must show the critical icon.
        if (!hata.isEmpty())
            m_pencereler.mesaj(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(hata)))
                .yap([](QMessageBox& k) { QCOMPARE(k.icon(), QMessageBox::Critical); });

        std::unique_ptr<Tdosyaindir> p(Tdosyaindir::Yeni(nullptr, 3));
        // Every row runs with the same 200 KiB limit.
        p->setBoySiniri(200 * 1024);
        p->show();
        QTRY_COMPARE_WITH_TIMEOUT(m_cikislar, QList<int>{0}, 10000);

        const QString yol = Tdosyaindir::yerelDosyaYolu();
        QCOMPARE(m_platform.acilanlar.size(), baslar ? 1 : 0);
        // A null kaydedilen (QByteArray()) means no file may exist afterwards.
        if (kaydedilen.isNull()) {
            QVERIFY(!QFile::exists(yol));
        } else {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), kaydedilen);
            QVERIFY(QFileInfo(yol).isExecutable());
        }
        // Progress text must be present exactly when the row expects progress.
        QCOMPARE(!p->bilgi->text().isEmpty(), ilerlemeVar);
        if (!ilerlemeVar)
            QCOMPARE(p->ProgressBar1->value(), 0);
        QVERIFY(m_pencereler.bitti());
    }

    // Without a key there is nothing to check a signature against: even a signed file stays.
    // A version not newer than this program's is not even downloaded, however well signed.
    void geriSurumIndirilmez_data()
    {
        QTest::addColumn<int>("surum");
        // The window is made for kSurum - 1 and for kSurum itself. Either version must stop before
        // any request, with the message from eskiSurumMesaji.
        QTest::newRow("eski") << Tdosyaindir::kSurum - 1;
        QTest::newRow("aynı") << Tdosyaindir::kSurum;
    }

    void geriSurumIndirilmez()
    {
        QFETCH(int, surum);
        const QByteArray govde = kurulumGovdesi(1024);
        m_http->ayarla(kYol, {yanit("200 OK", govde)});
        m_http->ayarla(kImzaYolu, {imzaCevabi(govde, anahtar().gizli, surum)});
        m_pencereler.mesaj(QStringLiteral("Hata Oluştu !\nHata: ") + Tdosyaindir::eskiSurumMesaji(surum));
        std::unique_ptr<Tdosyaindir> p(Tdosyaindir::Yeni(nullptr, surum));
        p->show();
        QTRY_COMPARE_WITH_TIMEOUT(m_cikislar, QList<int>{0}, 10000);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(m_http->istekler.isEmpty());
        QVERIFY(m_platform.acilanlar.isEmpty());
    }

    void anahtarYoksaBaslatilmaz()
    {
        Yapilandirma y = Yapilandirma::gecerli();
        // With the key cleared, a well-signed file must still end with the message, start nothing
        // and leave no file.
        y.guncellemeAnahtari.clear();
        Yapilandirma::setGecerli(y);
        const QByteArray govde = kurulumGovdesi(1000);
        m_http->ayarla(kYol, {yanit("200 OK", govde)});
        m_http->ayarla(kImzaYolu, {imzaCevabi(govde)});
        m_pencereler.mesaj(QRegularExpression(QStringLiteral("^Hata Oluştu !\nHata: Güncellemeyi doğrulayacak")));
        std::unique_ptr<Tdosyaindir> p(Tdosyaindir::Yeni(nullptr, 3));
        p->show();
        QTRY_COMPARE_WITH_TIMEOUT(m_cikislar, QList<int>{0}, 10000);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(m_platform.acilanlar.isEmpty());
        QVERIFY(!QFile::exists(Tdosyaindir::yerelDosyaYolu()));
    }

    void baglantiReddedilirseHataKutusuVeCikis()
    {
        QTcpServer kapali;
        QVERIFY(kapali.listen(QHostAddress::LocalHost, 0));
        const quint16 port = kapali.serverPort();
        // The port is bound and then released, giving a local port nothing listens on, so the
        // connection is refused.
        kapali.close();
        guncellemeSunucusu(QStringLiteral("127.0.0.1:%1").arg(port));

        m_pencereler.mesaj(QStringLiteral("Hata Oluştu !\nHata: Connection refused")).yap([](QMessageBox& k) {
            QCOMPARE(k.icon(), QMessageBox::Critical);
        });
        std::unique_ptr<Tdosyaindir> p(Tdosyaindir::Yeni(nullptr, 3));
        p->show();
        QTRY_COMPARE_WITH_TIMEOUT(m_cikislar, QList<int>{0}, 10000);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(m_platform.acilanlar.isEmpty());
        QVERIFY(!QFile::exists(Tdosyaindir::yerelDosyaYolu()));
    }

    void yanitVermeyenSunucuZamanAsimiylaBiter()
    {
        // The setup path gets the silent answer, so only the 300 ms timeout can end the download.
        m_http->ayarla(kYol, {{}, true});
        m_pencereler.mesaj(QRegularExpression(QStringLiteral("^Hata Oluştu !\nHata: ")));
        std::unique_ptr<Tdosyaindir> p(Tdosyaindir::Yeni(nullptr, 3));
        p->setZamanAsimiMs(300);
        p->show();
        QTRY_COMPARE_WITH_TIMEOUT(m_cikislar, QList<int>{0}, 10000);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(m_platform.acilanlar.isEmpty());
    }

    void ikinciEtkinlesmeYeniIndirmeBaslatmaz()
    {
        m_http->ayarla(kYol, {yanit("200 OK", kurulumGovdesi(1000))});
        m_http->ayarla(kImzaYolu, {imzaCevabi(kurulumGovdesi(1000))});
        std::unique_ptr<Tdosyaindir> p(Tdosyaindir::Yeni(nullptr, 3));
        p->show();
        p->FormActivate();
        QVERIFY(p->basladi());
        // A second activation while the download runs, and a third after it has finished, must not
        // start anything new.
        p->FormActivate();
        QTRY_COMPARE_WITH_TIMEOUT(m_cikislar, QList<int>{0}, 10000);
        p->FormActivate();
        // A short wait lets any stray request arrive before the counts are checked.
        QTest::qWait(50);
        QCOMPARE(m_http->istekler.size(), 2); // the program and its signature, once
        QCOMPARE(m_platform.acilanlar.size(), 1);
        QCOMPARE(m_cikislar, QList<int>{0});
    }

private:
    static void guncellemeSunucusu(const QString& host)
    {
        Yapilandirma y;
        y.guncellemeHost = QStringLiteral("http://") + host;
        y.guncellemeAnahtari = QString::fromLatin1(anahtar().acik.toBase64());
        Yapilandirma::setGecerli(y);
    }

    // Records programs and addresses the window asks the platform to open.
    AtolyePlatformu m_platform;
    // The message boxes each test expects, answered in order.
    DiyalogSenaryosu m_pencereler;
    // Replaced in init, so every test has its own server, port and request list.
    std::unique_ptr<KucukHttp> m_http;
    // Exit codes captured by the hook set in initTestCase.
    QList<int> m_cikislar;
};

QTEST_MAIN(TstDosyaIndir)
#include "tst_dosyaindir.moc"
