// The TLS relay: bytes reach a server only once its certificate is the pinned one, flow both
// ways within the relay's bounds, and the client side sees the relay's own certificate.

#include "remote/kendindenimzali.h"
#include "remote/tlsaktarici.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>

using namespace zelvar;

namespace
{

// A certificate with its key. pin() is the lowercase hex SHA-256 of the certificate, the same form
// parmakIzi is compared against below.
struct Kimlik {
    QSslCertificate sertifika;
    QSslKey anahtar;
    QString pin() const { return QString::fromLatin1(sertifika.digest(QCryptographicHash::Sha256).toHex()); }
};

// Each call makes a fresh EC key and certificate through kendindenImzaliUret, with the key PEM in
// a and the certificate PEM in s. Two calls therefore give different pins, and a failure stops the
// whole run.
Kimlik kimlikUret()
{
    QByteArray a;
    QByteArray s;
    QString hata;
    if (!kendindenImzaliUret(QStringLiteral("firma"), 1, a, s, hata))
        qFatal("%s", qPrintable(hata));
    return {QSslCertificate(s, QSsl::Pem), QSslKey(a, QSsl::Ec, QSsl::Pem)};
}

// A TLS server that answers `cevap` once `beklenen` bytes have come, then closes.
class HedefSunucu : public QObject
{
public:
    // Listens on a local port the system picks and asks clients for no certificate. For each
    // connection it gathers bytes, and once at least m_beklenen have come it writes the answer and
    // closes.
    HedefSunucu(const Kimlik& k, qsizetype beklenen, QByteArray cevap) : m_beklenen(beklenen), m_cevap(std::move(cevap))
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(k.sertifika);
        c.setPrivateKey(k.anahtar);
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_sunucu.setSslConfiguration(c);
        m_sunucu.listen(QHostAddress::LocalHost, 0);
        connect(&m_sunucu, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (auto* s = qobject_cast<QSslSocket*>(m_sunucu.nextPendingConnection())) {
                ++baglantilar;
                connect(s, &QIODevice::readyRead, this, [this, s] {
                    gelen += s->readAll();
                    if (gelen.size() >= m_beklenen) {
                        s->write(m_cevap);
                        s->disconnectFromHost();
                    }
                });
            }
        });
    }
    quint16 port() const { return m_sunucu.serverPort(); }

    // Counts accepted TLS connections and collects everything received, for the test to compare.
    int baglantilar = 0;
    QByteArray gelen;

private:
    QSslServer m_sunucu;
    qsizetype m_beklenen;
    QByteArray m_cevap;
};

// Bytes start at tohum and cycle through 251 values, so a lost or misplaced chunk changes the
// content being compared.
QByteArray desen(char tohum, qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(tohum + i % 251);
    return b;
}

} // namespace

class TstTlsAktarici : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aktarim_data()
    {
        QTest::addColumn<bool>("pinliSunucu");
        QTest::addColumn<bool>("sunucuDinler");
        QTest::addColumn<qsizetype>("boyut");
        QTest::newRow("pinli sunucu, kısa") << true << true << qsizetype(5);
        // Several times the relay's bound each way, and the server closes right after it.
        QTest::newRow("pinli sunucu, sınırın katları") << true << true << qsizetype(5 * TlsAktarici::kEnCokTampon + 17);
        QTest::newRow("başka sertifika") << false << true << qsizetype(5);
        QTest::newRow("sunucu yok") << true << false << qsizetype(5);
    }

    void aktarim()
    {
        QFETCH(bool, pinliSunucu);
        QFETCH(bool, sunucuDinler);
        QFETCH(qsizetype, boyut);
        const Kimlik pinli = kimlikUret();
        const Kimlik baska = kimlikUret();
        const QByteArray istek = desen('a', boyut);
        const QByteArray cevap = desen('k', boyut + 3);
        // The target holds the pinned identity only when pinliSunucu is set; otherwise it holds a
        // second, unpinned one.
        HedefSunucu hedef(pinliSunucu ? pinli : baska, istek.size(), cevap);
        QVERIFY(hedef.port());

        quint16 hedefPort = hedef.port();
        // bos is destroyed at the end of this block, which closes its port before the relay dials
        // it.
        if (!sunucuDinler) {
            QTcpServer bos; // a port nobody listens on once it is closed
            QVERIFY(bos.listen(QHostAddress::LocalHost, 0));
            hedefPort = bos.serverPort();
        }
        TlsAktarici aktarici(QStringLiteral("127.0.0.1"), hedefPort, pinli.pin());
        QString hata;
        QVERIFY2(aktarici.baslat(hata), qPrintable(hata));
        QVERIFY(aktarici.port());
        // The fingerprint the relay reports equals the hex SHA-256 of its own certificate.
        QCOMPARE(aktarici.sertifika().digest(QCryptographicHash::Sha256).toHex(), aktarici.parmakIzi().toLatin1());

        QSslSocket istemci;
        QSslConfiguration c = istemci.sslConfiguration();
        // The client accepts any certificate for the handshake, then checks that the one offered
        // is exactly the relay's.
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        istemci.setSslConfiguration(c);
        QByteArray alinan;
        connect(&istemci, &QIODevice::readyRead, this, [&] { alinan += istemci.readAll(); });
        QSignalSpy kapandi(&istemci, &QAbstractSocket::disconnected);
        istemci.connectToHostEncrypted(QStringLiteral("127.0.0.1"), aktarici.port());
        QVERIFY(QSignalSpy(&istemci, &QSslSocket::encrypted).wait(10000));
        QCOMPARE(istemci.peerCertificate(), aktarici.sertifika());
        istemci.write(istek);

        // The disconnect may already have arrived during the waits above, so the spy is checked
        // before waiting again.
        QVERIFY(!kapandi.isEmpty() || kapandi.wait(20000));
        // In every case the relay makes exactly one target connection. With the wrong certificate
        // or no listener, no bytes cross in either direction.
        QCOMPARE(aktarici.hedefBaglantilari(), 1);
        if (pinliSunucu && sunucuDinler) {
            QCOMPARE(hedef.baglantilar, 1);
            QCOMPARE(hedef.gelen.size(), istek.size());
            QVERIFY(hedef.gelen == istek);
            QCOMPARE(alinan.size(), cevap.size());
            QVERIFY(alinan == cevap);
        } else {
            QCOMPARE(hedef.gelen, QByteArray());
            QCOMPARE(alinan, QByteArray());
        }
        // The relay's count of open connections falls to zero once both sides are done;
        // QTRY_COMPARE retries until it does.
        QTRY_COMPARE(aktarici.acikBaglantilar(), 0);
    }

    void gecersizPinleBaslamaz()
    {
        // Given the pin "ab:cd", baslat refuses, fills hata and leaves the port at 0, so nothing
        // is listening.
        TlsAktarici aktarici(QStringLiteral("127.0.0.1"), 443, QStringLiteral("ab:cd"));
        QString hata;
        QVERIFY(!aktarici.baslat(hata));
        QVERIFY(!hata.isEmpty());
        QCOMPARE(aktarici.port(), quint16(0));
    }
};

QTEST_GUILESS_MAIN(TstTlsAktarici)
#include "tst_tlsaktarici.moc"
