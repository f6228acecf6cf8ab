// The embedded browser: its engine comes from a plugin found where the build and the package
// put it, and an address reaches the site as it was written, encoded by the engine alone.

#include "widgets/tarayici.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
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

// A web site of one page that shows the request target it was asked for.
class YankiSitesi : public QObject
{
public:
    YankiSitesi()
    {
        m_sunucu.listen(QHostAddress::LocalHost, 0);
        connect(&m_sunucu, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_sunucu.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { oku(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_sunucu.serverPort(); }
    QByteArrayList hedefler; // request targets, in order

private:
    void oku(QTcpSocket* s)
    {
        QByteArray& tampon = m_tamponlar[s];
        tampon += s->readAll();
        if (!tampon.contains("\r\n\r\n"))
            return;
        const QByteArray hedef = tampon.left(tampon.indexOf("\r\n")).split(' ').value(1);
        tampon.clear();
        if (hedef == "/favicon.ico") {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        hedefler << hedef;
        const QByteArray govde =
            "<html><body><p>ISTEK " + QString::fromLatin1(hedef).toHtmlEscaped().toUtf8() + "</p></body></html>";
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                 QByteArray::number(govde.size()) + "\r\n\r\n" + govde);
    }

    QTcpServer m_sunucu;
    QHash<QTcpSocket*, QByteArray> m_tamponlar;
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
        // A window already on screen, as the main window is when a tab page first shows a page.
        QWidget pencere;
        auto* dikey = new QVBoxLayout(&pencere);
        pencere.resize(400, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        Tarayici* t = TarayiciOlustur(&pencere);
        QVERIFY2(t, qPrintable(TarayiciHatasi()));
        QCOMPARE(t->parentWidget(), &pencere);
        dikey->addWidget(t);
        t->show();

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
