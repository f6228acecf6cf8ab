#include "tlsaktarici.h"

#include "kendindenimzali.h"
#include "sertifikapini.h"

#include <QCryptographicHash>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

namespace zelvar
{

struct TlsAktarici::Ic {
    QString host;
    quint16 port = 0;
    QString pin;
    QSslServer sunucu;
    QSslCertificate sertifika;
    // Counts every channel ever opened and is never decremented. acik counts the channels alive
    // now.
    int hedefBaglantilari = 0;
    int acik = 0;
    int baglanmaSuresiMs = 20000;
};

// One client connection and the relay's connection to the server for it.
class TlsAktarici::Kanal : public QObject
{
public:
    Kanal(QSslSocket* istemci, const TlsAktarici::Ic& ic, TlsAktarici* aktarici)
        : QObject(aktarici), m_istemci(istemci), m_hedef(new QSslSocket(this))
    {
        // The channel now owns the client socket, so it is deleted together with the channel.
        m_istemci->setParent(this);
        // Until the server is known to be the pinned one, what the client sends waits here.
        m_istemci->setReadBufferSize(kEnCokTampon);
        m_hedef->setReadBufferSize(kEnCokTampon);
        m_pin = ic.pin;
        // Each channel's deletion, however it ends, is the only thing that lowers the relay's open
        // count.
        connect(this, &QObject::destroyed, aktarici, &TlsAktarici::kanalBitti);

        QSslConfiguration c = m_hedef->sslConfiguration();
        c.setProtocol(QSsl::TlsV1_2OrLater);
        // The fingerprint alone decides, right after the handshake; the system's authorities
        // play no part.
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        c.setCaCertificates({});
        m_hedef->setSslConfiguration(c);

        for (QSslSocket* s : {m_istemci, m_hedef})
            connect(s, &QAbstractSocket::disconnected, this, [this, s] { kapandi(s); });
        connect(m_istemci, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError h) { hata(h); });
        connect(m_hedef, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError h) { hata(h); });
        connect(m_hedef, &QSslSocket::encrypted, this, &Kanal::sifrelendi);
        // Because the timer has the channel as its context, it is dropped if the channel is
        // already gone. It only ends channels whose server has not yet passed the pin check.
        QTimer::singleShot(ic.baglanmaSuresiMs, this, [this] {
            if (!m_acik)
                bitir();
        });
        m_hedef->connectToHostEncrypted(ic.host, ic.port);
    }

private:
    void sifrelendi()
    {
        // The pin is checked once the TLS handshake is done. Until then no readyRead handler
        // exists, so client bytes stay in the bounded read buffer.
        if (!PinUyar(m_hedef->peerCertificate(), m_pin)) {
            bitir();
            return;
        }
        m_acik = true;
        for (const auto& yon : {std::pair{m_istemci, m_hedef}, std::pair{m_hedef, m_istemci}}) {
            QSslSocket* kaynak = yon.first;
            QSslSocket* hedef = yon.second;
            connect(kaynak, &QIODevice::readyRead, this, [this, kaynak, hedef] { aktar(kaynak, hedef); });
            // When the receiver drains its write queue, this resumes a direction that aktar
            // stopped at the bound.
            connect(hedef, &QIODevice::bytesWritten, this, [this, kaynak, hedef] { aktar(kaynak, hedef); });
        }
        // Data that arrived before these connections were made raised no readyRead that anything
        // heard, so it is moved here at once.
        aktar(m_istemci, m_hedef);
        aktar(m_hedef, m_istemci);
    }

    // As much as the receiving side's bound lets through.
    void aktar(QSslSocket* kaynak, QSslSocket* hedef)
    {
        while (!m_bitti && hedef->state() == QAbstractSocket::ConnectedState && kaynak->bytesAvailable() > 0) {
            // With 200 KiB still queued on the receiver, yer is 262144 - 204800 = 57344, so at
            // most that much is read this round.
            const qint64 yer = kEnCokTampon - hedef->bytesToWrite();
            if (yer <= 0)
                return;
            const QByteArray parca = kaynak->read(yer);
            if (parca.isEmpty())
                return;
            hedef->write(parca);
        }
    }

    void kapandi(QSslSocket* s)
    {
        if (m_bitti)
            return;
        if (!m_acik) {
            bitir();
            return;
        }
        // What the closed side still sent goes on; then the other side is closed after it.
        QSslSocket* diger = s == m_istemci ? m_hedef : m_istemci;
        if (diger->state() == QAbstractSocket::ConnectedState) {
            diger->write(s->readAll());
            // disconnectFromHost waits for the queued bytes to be written. When the other side
            // then disconnects, kapandi runs for it, finds this side unconnected and calls bitir.
            diger->disconnectFromHost();
        }
        if (diger->state() == QAbstractSocket::UnconnectedState)
            bitir();
    }

    void hata(QAbstractSocket::SocketError h)
    {
        // A side that closes in order is handled by kapandi; anything else ends both.
        if (!m_acik || h != QAbstractSocket::RemoteHostClosedError)
            bitir();
    }

    // m_bitti makes repeat calls harmless. The disconnected signals raised by abort return early
    // in kapandi. deleteLater avoids deleting the object inside one of its own signal handlers.
    void bitir()
    {
        if (m_bitti)
            return;
        m_bitti = true;
        m_istemci->abort();
        m_hedef->abort();
        deleteLater();
    }

    QSslSocket* m_istemci;
    QSslSocket* m_hedef;
    QString m_pin;
    bool m_acik = false; // the server's certificate is the pinned one
    bool m_bitti = false;
};

TlsAktarici::TlsAktarici(const QString& host, quint16 port, const QString& pin, QObject* ust)
    : QObject(ust), d(std::make_unique<Ic>())
{
    d->host = host;
    d->port = port;
    d->pin = PinNormalle(pin);
    connect(&d->sunucu, &QTcpServer::pendingConnectionAvailable, this, &TlsAktarici::yeniBaglantilar);
}

TlsAktarici::~TlsAktarici()
{
    // The channels go first, while the server they report to is still here.
    const auto kanallar = findChildren<Kanal*>(Qt::FindDirectChildrenOnly);
    for (Kanal* k : kanallar) {
        // Without this, the deletion would call kanalBitti, which resumes accepting and takes new
        // connections while the relay is being torn down. Channels left to QObject's own
        // destructor would be deleted after d is gone.
        disconnect(k, &QObject::destroyed, this, nullptr);
        delete k;
    }
}

bool TlsAktarici::baslat(QString& hata)
{
    if (d->pin.isEmpty()) {
        hata = QStringLiteral("sunucu sertifikası parmak izi geçersiz");
        return false;
    }
    QByteArray anahtarPem;
    QByteArray sertifikaPem;
    // It only lives as long as the process.
    if (!kendindenImzaliUret(d->host, 2, anahtarPem, sertifikaPem, hata))
        return false;
    d->sertifika = QSslCertificate(sertifikaPem, QSsl::Pem);
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(d->sertifika);
    c.setPrivateKey(QSslKey(anahtarPem, QSsl::Ec, QSsl::Pem));
    c.setProtocol(QSsl::TlsV1_2OrLater);
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    c.setCaCertificates({});
    d->sunucu.setSslConfiguration(c);
    d->sunucu.setHandshakeTimeout(d->baglanmaSuresiMs);
    d->sunucu.setMaxPendingConnections(kEnCokBaglanti);
    // Port 0 lets the system pick a free port; port() reads back the one it chose.
    if (!d->sunucu.listen(QHostAddress::LocalHost, 0)) {
        hata = d->sunucu.errorString();
        return false;
    }
    return true;
}

quint16 TlsAktarici::port() const
{
    return d->sunucu.serverPort();
}

QSslCertificate TlsAktarici::sertifika() const
{
    return d->sertifika;
}

QString TlsAktarici::parmakIzi() const
{
    // Empty before a successful baslat. Otherwise 64 lower-case hex characters.
    return d->sertifika.isNull() ? QString()
                                 : QString::fromLatin1(d->sertifika.digest(QCryptographicHash::Sha256).toHex());
}

int TlsAktarici::hedefBaglantilari() const
{
    return d->hedefBaglantilari;
}

int TlsAktarici::acikBaglantilar() const
{
    return d->acik;
}

void TlsAktarici::setBaglanmaSuresi(int ms)
{
    d->baglanmaSuresiMs = ms;
    // Only channels made after this call use the new time; running channels keep the timer they
    // started with.
    d->sunucu.setHandshakeTimeout(ms);
}

void TlsAktarici::yeniBaglantilar()
{
    while (d->acik < kEnCokBaglanti && d->sunucu.hasPendingConnections()) {
        auto* s = qobject_cast<QSslSocket*>(d->sunucu.nextPendingConnection());
        // A pending connection that is not a QSslSocket is taken off the queue and skipped, and it
        // is not counted.
        if (!s)
            continue;
        ++d->acik;
        ++d->hedefBaglantilari;
        new Kanal(s, *d, this);
    }
    // At the bound the rest wait in the queue of the listening socket.
    if (d->acik >= kEnCokBaglanti)
        d->sunucu.pauseAccepting();
}

void TlsAktarici::kanalBitti()
{
    --d->acik;
    if (d->acik < kEnCokBaglanti) {
        d->sunucu.resumeAccepting();
        yeniBaglantilar();
    }
}

} // namespace zelvar
