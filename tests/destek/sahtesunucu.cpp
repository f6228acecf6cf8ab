/*
 * Runs a loopback server on its own thread that splits each connection's byte stream into frames
 * of a 4-byte big-endian length followed by the body. It records every body under m_kilit for
 * istekler() and writes back whatever the responder returns. The constructor blocks until the
 * thread has published its listening port, so port() can be read once construction ends; the
 * destructor raises m_dur and joins the thread. cerceve, istekNo and sonucCevabi build replies in
 * that same frame format.
 */
#include "sahtesunucu.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <vector>

SahteSunucu::SahteSunucu(Cevaplayici c, quint16 port) : m_cevaplayici(std::move(c))
{
    std::mutex m;
    std::condition_variable hazir;
    // The thread owns the listener and every socket, so all socket calls stay on it; m and hazir
    // serve only to hand the listening port back to the constructor.
    m_is = std::thread([this, &m, &hazir, port] {
        QTcpServer dinleyici;
        dinleyici.listen(QHostAddress::LocalHost, port);
        {
            std::lock_guard<std::mutex> l(m);
            m_port = dinleyici.serverPort();
        }
        hazir.notify_one();
        // Clients keep idle connections open between calls, and several may be open at once:
        // every open one is served, each in turn.
        struct Baglanti {
            std::unique_ptr<QTcpSocket> soket;
            QByteArray tampon;
        };
        std::vector<Baglanti> acik;
        // m_dur is checked here and between sockets, so the destructor's join waits at most for
        // the wait or write in progress to end.
        while (!m_dur) {
            while (dinleyici.hasPendingConnections())
                acik.push_back({std::unique_ptr<QTcpSocket>(dinleyici.nextPendingConnection()), {}});
            if (acik.empty()) {
                // With no clients, waits up to 50 ms for one before checking m_dur again.
                dinleyici.waitForNewConnection(50);
                continue;
            }
            // One lone client may be waited on for 20 ms; with several clients, or more queuing,
            // each gets only 2 ms so a silent one does not hold up the rest.
            const int bekleme = acik.size() == 1 && !dinleyici.hasPendingConnections() ? 20 : 2;
            for (size_t i = 0; i < acik.size() && !m_dur; ++i) {
                QTcpSocket* s = acik[i].soket.get();
                QByteArray& tampon = acik[i].tampon;
                if (s->bytesAvailable() == 0)
                    s->waitForReadyRead(bekleme);
                tampon += s->readAll();
                bool kapat = false;
                // Handles every complete frame already buffered; a partial one stays in tampon
                // until more bytes arrive on a later pass.
                while (!kapat && tampon.size() >= 4) {
                    const auto* u = reinterpret_cast<const unsigned char*>(tampon.constData());
                    // Big-endian length: bytes 00 00 01 2C give n = 300, so the frame needs 304
                    // bytes in tampon before it is taken.
                    const quint32 n = (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
                    if (quint32(tampon.size()) < 4 + n)
                        break;
                    const QByteArray istek = tampon.mid(4, n);
                    tampon.remove(0, 4 + n);
                    {
                        QMutexLocker l(&m_kilit);
                        // Recorded before the responder runs, so a request is listed even when its
                        // reply closes the connection.
                        m_istekler.append(istek);
                    }
                    const QByteArray cevap = m_cevaplayici(istek, kapat);
                    // An empty reply writes nothing, which lets a script answer with silence.
                    if (!cevap.isEmpty()) {
                        s->write(cevap);
                        // Flushes synchronously, giving up once a 1 s wait writes nothing, so the
                        // bytes leave before any close below.
                        while (s->bytesToWrite() > 0 && s->waitForBytesWritten(1000)) {
                        }
                    }
                }
                if (!kapat && s->state() != QAbstractSocket::ConnectedState && s->bytesAvailable() == 0)
                    kapat = true; // the client closed it
                if (kapat) {
                    s->disconnectFromHost();
                    if (s->state() != QAbstractSocket::UnconnectedState)
                        s->waitForDisconnected(200);
                    acik.erase(acik.begin() + qsizetype(i));
                    // i is unsigned: at 0 this wraps around, and the loop's ++i brings it back to
                    // 0, the slot the next connection moved into.
                    --i;
                }
            }
            // A zero-timeout poll, so connections that arrived during this pass are queued for the
            // next one.
            dinleyici.waitForNewConnection(0);
        }
        for (Baglanti& b : acik) {
            b.soket->disconnectFromHost();
            if (b.soket->state() != QAbstractSocket::UnconnectedState)
                b.soket->waitForDisconnected(200);
        }
    });
    std::unique_lock<std::mutex> l(m);
    // The predicate also covers a notify that came before this wait started.
    hazir.wait(l, [this] { return m_port != 0; });
}

SahteSunucu::~SahteSunucu()
{
    m_dur = true;
    m_is.join();
}

QList<QByteArray> SahteSunucu::istekler() const
{
    QMutexLocker l(&m_kilit);
    return m_istekler;
}

QByteArray SahteSunucu::cerceve(const QByteArray& govde)
{
    const quint32 n = quint32(govde.size());
    QByteArray b(4, '\0');
    b[0] = char(n >> 24);
    b[1] = char(n >> 16);
    b[2] = char(n >> 8);
    b[3] = char(n);
    return b + govde;
}

qint64 SahteSunucu::istekNo(const QByteArray& istek)
{
    // A request that is not a JSON object, or has no numeric "id", gives 0.
    return QJsonDocument::fromJson(istek).object().value(QStringLiteral("id")).toInteger();
}

QByteArray SahteSunucu::sonucCevabi(const QByteArray& istek, const QByteArray& sonucJson, const QByteArray& ciktiJson)
{
    // For id 7 and sonucJson "true" this builds {"id":7,"result":true}; sonucJson and ciktiJson
    // are inserted as raw JSON text, not quoted.
    QByteArray g = "{\"id\":" + QByteArray::number(istekNo(istek)) + ",\"result\":" + sonucJson;
    if (!ciktiJson.isEmpty())
        g += ",\"out\":" + ciktiJson;
    g += "}";
    return cerceve(g);
}
