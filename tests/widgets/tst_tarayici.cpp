// The embedded browser: its engine comes from a plugin found where the build and the package
// put it, and an address reaches the site as it was written, encoded by the engine alone.

#include "platform/yapilandirma.h"
#include "remote/kendindenimzali.h"
#include "remote/tlsaktarici.h"
#include "widgets/tarayici.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <unistd.h>

using namespace zelvar;

namespace
{

const QString kEklenti = QStringLiteral("zelvarb2b-tarayici.so");

// A web site of one page that shows the request target it was asked for; over TLS with
// `tls` given, closing each connection after its answer and counting every connection taken.
class YankiSitesi : public QObject
{
public:
    explicit YankiSitesi(const QSslConfiguration& tls = {})
    {
        if (!tls.localCertificate().isNull()) {
            auto* ssl = new SayanSslSunucu;
            ssl->setSslConfiguration(tls);
            ssl->baglantilar = &baglantilar;
            m_sunucu.reset(ssl);
            m_kapat = true;
        } else {
            m_sunucu = std::make_unique<QTcpServer>();
        }
        m_sunucu->listen(QHostAddress::LocalHost, 0);
        connect(m_sunucu.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = m_sunucu->nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { oku(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_sunucu->serverPort(); }
    // The certificate shown from the next connection on.
    void setTls(const QSslConfiguration& tls) { static_cast<QSslServer*>(m_sunucu.get())->setSslConfiguration(tls); }
    QByteArrayList hedefler; // request targets, in order
    int baglantilar = 0;     // with TLS: connections taken, before their handshake

private:
    class SayanSslSunucu : public QSslServer
    {
    public:
        int* baglantilar = nullptr;

    protected:
        void incomingConnection(qintptr tanitici) override
        {
            ++*baglantilar;
            QSslServer::incomingConnection(tanitici);
        }
    };

    void oku(QTcpSocket* s)
    {
        QByteArray& tampon = m_tamponlar[s];
        tampon += s->readAll();
        if (!tampon.contains("\r\n\r\n"))
            return;
        const QByteArray hedef = tampon.left(tampon.indexOf("\r\n")).split(' ').value(1);
        tampon.clear();
        const QByteArray kapat = m_kapat ? "Connection: close\r\n" : "";
        if (hedef == "/favicon.ico") {
            s->write("HTTP/1.1 404 Not Found\r\n" + kapat + "Content-Length: 0\r\n\r\n");
        } else {
            hedefler << hedef;
            const QByteArray govde =
                "<html><body><p>ISTEK " + QString::fromLatin1(hedef).toHtmlEscaped().toUtf8() + "</p></body></html>";
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n" + kapat +
                     "Content-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n" + govde);
        }
        if (m_kapat)
            s->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_sunucu;
    bool m_kapat = false;
    QHash<QTcpSocket*, QByteArray> m_tamponlar;
};

QSslConfiguration tlsKimligi(QString* pin = nullptr)
{
    QByteArray anahtar;
    QByteArray sertifika;
    QString hata;
    if (!kendindenImzaliUret(QStringLiteral("localhost"), 1, anahtar, sertifika, hata))
        qFatal("%s", qPrintable(hata));
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(QSslCertificate(sertifika, QSsl::Pem));
    c.setPrivateKey(QSslKey(anahtar, QSsl::Ec, QSsl::Pem));
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (pin)
        *pin = QString::fromLatin1(c.localCertificate().digest(QCryptographicHash::Sha256).toHex());
    return c;
}

// A window already on screen, as the main window is when a tab page first shows a page, with
// a browser in it.
struct TarayiciPenceresi {
    QWidget pencere;
    Tarayici* t = nullptr;

    bool kur()
    {
        auto* dikey = new QVBoxLayout(&pencere);
        pencere.resize(400, 300);
        pencere.show();
        if (!QTest::qWaitForWindowExposed(&pencere))
            return false;
        t = TarayiciOlustur(&pencere);
        if (!t)
            return false;
        dikey->addWidget(t);
        t->show();
        return true;
    }
};

// Hard link where it can (same disk), a copy otherwise.
bool yerlestir(const QString& kaynak, const QString& hedef)
{
    QDir().mkpath(QFileInfo(hedef).absolutePath());
    return ::link(QFile::encodeName(kaynak).constData(), QFile::encodeName(hedef).constData()) == 0 ||
           QFile::copy(kaynak, hedef);
}

// The child run: asks for the engine once and says what it got.
int cocukCalistir(int argc, char** argv)
{
    QApplication uyg(argc, argv);
    const bool var = TarayiciVarmi();
    std::printf("%s", var ? "var" : qPrintable(QStringLiteral("yok: ") + TarayiciHatasi()));
    return 0;
}

} // namespace

class TstTarayici : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The firm's web site over TLS with its pinned certificate, set before the engine starts:
    // the engine reads where the site's host leads only once.
    void initTestCase()
    {
        QString pin;
        m_pinli = tlsKimligi(&pin);
        m_baska = tlsKimligi();
        m_firma = std::make_unique<YankiSitesi>(m_pinli);
        Yapilandirma y = Yapilandirma::gecerli();
        y.sunucuPin = pin;
        y.webTaban = QStringLiteral("https://localhost:%1/").arg(m_firma->port());
        Yapilandirma::setGecerli(y);
        // A proxy that takes every name, the firm's host too: the engine would hand it the host's
        // name and never ask where the host leads. Only 127.0.0.1 goes without it.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--proxy-server=http://127.0.0.1:9 --proxy-bypass-list=<-loopback>;127.0.0.1");
    }

    // The site is reached through the relay alone, and only while it shows the pinned
    // certificate; the engine's own trust never decides for the firm's host.
    void firmaSitesiAktaricidanGecer_data()
    {
        QTest::addColumn<bool>("pinli");
        QTest::newRow("pinli sertifika") << true;
        QTest::newRow("başka sertifika") << false;
        QTest::newRow("yeniden pinli") << true;
    }

    void firmaSitesiAktaricidanGecer()
    {
        QFETCH(bool, pinli);
        m_firma->setTls(pinli ? m_pinli : m_baska);
        TarayiciPenceresi p;
        QVERIFY2(p.kur(), qPrintable(TarayiciHatasi()));
        const TlsAktarici* aktarici = TarayiciAktaricisi();
        QVERIFY(aktarici);

        const QByteArray yol = "/sayfa-" + QByteArray(QTest::currentDataTag()).toPercentEncoding();
        const qsizetype onceki = m_firma->hedefler.size();
        QSignalSpy yuklendi(p.t, &Tarayici::yuklemeBitti);
        p.t->adresAc(QStringLiteral("https://localhost:%1").arg(m_firma->port()) + QString::fromLatin1(yol));
        QVERIFY(yuklendi.wait(30000));
        QCOMPARE(yuklendi.first().first().toBool(), pinli);
        QCOMPARE(m_firma->hedefler.mid(onceki), pinli ? QByteArrayList{yol} : QByteArrayList{});
        QVERIFY(m_firma->baglantilar > 0);
        // The server takes a connection a moment after the relay opens it.
        QTRY_COMPARE_WITH_TIMEOUT(m_firma->baglantilar, aktarici->hedefBaglantilari(), 10000);
    }

    void adresYazildigiGibiGider_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("giden");
        QTest::newRow("boşluk") << "/formmailgonder.aspx?carino=0&kullanici= &id=WD-1"
                                << QByteArray("/formmailgonder.aspx?carino=0&kullanici=%20&id=WD-1");
        QTest::newRow("Türkçe harfler")
            << "/kelvorkart.html?carino=1234&sube=MERKEZ&firmasi=Demir Oto Parça Şti.&bakiye=1.234,56"
            << QByteArray("/kelvorkart.html?carino=1234&sube=MERKEZ&firmasi=Demir%20Oto%20Par%C3%A7a%20%C5%9Eti.&"
                          "bakiye=1.234,56");
        QTest::newRow("kaçış korunur") << "/sayfa?firmasi=A%26B Ltd" << QByteArray("/sayfa?firmasi=A%26B%20Ltd");
    }

    void adresYazildigiGibiGider()
    {
        QFETCH(QString, yol);
        QFETCH(QByteArray, giden);
        YankiSitesi site;
        TarayiciPenceresi p;
        QVERIFY2(p.kur(), qPrintable(TarayiciHatasi()));
        Tarayici* t = p.t;
        QCOMPARE(t->parentWidget(), &p.pencere);

        QSignalSpy yuklendi(t, &Tarayici::yuklemeBitti);
        const QString taban = QStringLiteral("http://127.0.0.1:%1").arg(site.port());
        t->adresAc(taban + yol);
        QVERIFY(yuklendi.wait(30000));
        QCOMPARE(yuklendi.first().first().toBool(), true);
        QCOMPARE(site.hedefler, QByteArrayList{giden});
        QCOMPARE(t->url().toString(QUrl::FullyEncoded), taban + QString::fromLatin1(giden));

        QString metin;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                t->metinIste([&](const QString& m) { metin = m; });
                return metin.contains(QLatin1String("ISTEK"));
            }(),
            10000);
        QCOMPARE(metin.trimmed(), QStringLiteral("ISTEK ") + QString::fromLatin1(giden));
    }

    // The program, copied into a folder laid out like an installation, looks for the plugin
    // beside itself, in ../lib and in ../lib/zelvarb2b; a file that is no plugin is passed over.
    void eklentiKuruluYerdeBulunur_data()
    {
        QTest::addColumn<QString>("saglam");
        QTest::addColumn<QString>("bozuk");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("paket: lib/zelvarb2b") << "lib/zelvarb2b" << QString() << "var";
        QTest::newRow("derleme: lib") << "lib" << QString() << "var";
        QTest::newRow("programın yanında") << "bin" << QString() << "var";
        QTest::newRow("hiçbir yerde") << QString() << QString() << "yok: zelvarb2b-tarayici.so bulunamadı";
        QTest::newRow("bozuk dosya") << QString() << "lib/zelvarb2b"
                                     << "yok: ";
        QTest::newRow("bozuğu önde, sağlamı sonra") << "lib/zelvarb2b"
                                                    << "bin"
                                                    << "var";
    }

    void eklentiKuruluYerdeBulunur()
    {
        QFETCH(QString, saglam);
        QFETCH(QString, bozuk);
        QFETCH(QString, sonuc);
        const QString buradan = QCoreApplication::applicationDirPath();
        const QString eklenti = QDir::cleanPath(buradan + QStringLiteral("/../lib/") + kEklenti);
        QVERIFY2(QFileInfo::exists(eklenti), qPrintable(eklenti));

        // Beside the build tree, so that a hard link can stand in for a copy.
        QTemporaryDir kok(buradan + QStringLiteral("/kurulum-XXXXXX"));
        QVERIFY(kok.isValid());
        const QString program = kok.filePath(QStringLiteral("bin/zelvarb2b"));
        QVERIFY(yerlestir(QCoreApplication::applicationFilePath(), program));
        if (!saglam.isEmpty())
            QVERIFY(yerlestir(eklenti, kok.filePath(saglam + QLatin1Char('/') + kEklenti)));
        if (!bozuk.isEmpty()) {
            QDir().mkpath(kok.filePath(bozuk));
            QFile f(kok.filePath(bozuk + QLatin1Char('/') + kEklenti));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir kitaplık değil\n");
        }

        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("ZELVAR_TARAYICI_COCUK"), QStringLiteral("1"));
        p.setProcessEnvironment(ortam);
        p.start(program, {});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(cikti.startsWith(sonuc), qPrintable(cikti));
        if (sonuc == QLatin1String("yok: ") && !bozuk.isEmpty())
            QVERIFY2(cikti.contains(kEklenti), qPrintable(cikti)); // the loader's reason names the file
    }

private:
    std::unique_ptr<YankiSitesi> m_firma;
    QSslConfiguration m_pinli;
    QSslConfiguration m_baska;
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("ZELVAR_TARAYICI_COCUK"))
        return cocukCalistir(argc, argv);
    QApplication uyg(argc, argv);
    TstTarayici t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tarayici.moc"
