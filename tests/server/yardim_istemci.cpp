/*
 * Client helpers for the server tests. baglanti opens a library connection to a local port with a
 * 30-second call time. cerceve puts a length prefix in front of a body. HamBaglanti drives a bare
 * TCP socket with blocking waits. cerceveOku reads a four-byte length prefix and then exactly that
 * many body bytes, both through oku, which keeps reading until the count is reached or one shared
 * deadline passes.
 */
#include "yardim_istemci.h"

#include "tel.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

std::unique_ptr<zelvar::Baglanti> baglanti(quint16 port)
{
    auto b = std::make_unique<zelvar::Baglanti>();
    b->Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    b->Params()[QStringLiteral("Port")] = QString::number(port);
    b->setCagriSuresiMs(30000);
    b->Open();
    return b;
}

QByteArray cerceve(const QByteArray& govde)
{
    return zelvar::tel::uzunlukOnEki(quint32(govde.size())) + govde;
}

QJsonObject jsonNesne(const QByteArray& govde)
{
    return QJsonDocument::fromJson(govde).object();
}

HamBaglanti::HamBaglanti(quint16 port)
{
    m_soket.connectToHost(QStringLiteral("127.0.0.1"), port);
    m_soket.waitForConnected(5000);
}

void HamBaglanti::gonder(const QByteArray& bayt)
{
    m_soket.write(bayt);
    while (m_soket.bytesToWrite() > 0 && m_soket.waitForBytesWritten(5000)) {
    }
}

bool HamBaglanti::oku(char* hedef, qint64 n, int beklemeMs)
{
    // One deadline covers the whole read, so several partial reads share beklemeMs instead of each
    // getting it anew.
    const QDeadlineTimer bitis(beklemeMs);
    qint64 okunan = 0;
    while (okunan < n) {
        // The code waits only when nothing is buffered. The remaining time is clamped to at least
        // 1 ms so the wait is never zero.
        if (m_soket.bytesAvailable() == 0 &&
            (bitis.hasExpired() || !m_soket.waitForReadyRead(int(std::max<qint64>(1, bitis.remainingTime())))))
            return false;
        const qint64 r = m_soket.read(hedef + okunan, n - okunan);
        if (r < 0)
            return false;
        okunan += r;
    }
    return true;
}

QByteArray HamBaglanti::cerceveOku(int beklemeMs)
{
    char onEk[4];
    if (!oku(onEk, 4, beklemeMs))
        return {};
    const quint32 n = zelvar::tel::uzunlukOku(onEk);
    // A zero length, or one over 64 MiB, counts as no frame. For example, a prefix of 64 MiB + 1
    // returns empty without reading or allocating the body.
    if (n == 0 || n > 64u * 1024 * 1024)
        return {};
    QByteArray govde(qsizetype(n), Qt::Uninitialized);
    if (!oku(govde.data(), n, beklemeMs))
        return {};
    return govde;
}

bool HamBaglanti::kapaniyor(int beklemeMs)
{
    const QDeadlineTimer bitis(beklemeMs);
    while (!bitis.hasExpired()) {
        if (m_soket.state() != QAbstractSocket::ConnectedState)
            return true;
        // Incoming data is thrown away so the read buffer keeps draining while the code waits for
        // the close.
        m_soket.readAll();
        if (!m_soket.waitForReadyRead(int(std::max<qint64>(1, bitis.remainingTime())))) {
            // A timed-out wait counts as closed only when the socket has left the connected state
            // or the peer closed it. Otherwise the loop waits again until the deadline.
            if (m_soket.state() != QAbstractSocket::ConnectedState ||
                m_soket.error() == QAbstractSocket::RemoteHostClosedError)
                return true;
        }
    }
    return m_soket.state() != QAbstractSocket::ConnectedState;
}
