/*
 * Runs the framed remote-call server on several threads. A listener thread accepts descriptors;
 * RpcSunucusu::baglantiGeldi applies the global and per-address limits and hands each accepted
 * descriptor to the least loaded RpcIsci. Each worker owns its connections, its resources and one
 * JSON document, all touched on its own thread. An RpcBaglanti reads length-prefixed frames,
 * passes each body to the shared Dagitici and writes the answer back with the same prefix, pausing
 * reads while answers pile up, per connection and across the server through m_toplamBekleyen. A
 * timer per worker enforces the first-frame, read, write, idle and closing deadlines.
 */
#include "rpcsunucusu.h"

#include "guvenlik/olaygunlugu.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <list>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace zelvar::rpc
{

namespace
{

// Large frame bodies are grown as their bytes arrive, so a bare length prefix cannot make the
// server reserve the whole frame limit; a body buffer larger than this is dropped after use.
constexpr qsizetype kIlkAyirma = 64 * 1024;
// What a socket buffers of incoming bytes while its connection is not read.
constexpr qint64 kOkumaTamponu = 256 * 1024;

// The peer's address straight from the descriptor, before a socket object exists.
QByteArray karsiAdres(qintptr tanitici)
{
    // getpeername fills the storage and its length; on failure an empty key is returned.
    sockaddr_storage a{};
    socklen_t boy = sizeof a;
    if (::getpeername(int(tanitici), reinterpret_cast<sockaddr*>(&a), &boy) != 0)
        return {};
    if (a.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        // The raw 4 or 16 address bytes, not text, are the key of the per-address counters.
        return QByteArray(reinterpret_cast<const char*>(&v4->sin_addr), sizeof v4->sin_addr);
    }
    if (a.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        return QByteArray(reinterpret_cast<const char*>(&v6->sin6_addr), sizeof v6->sin6_addr);
    }
    return {};
}

} // namespace

class RpcBaglanti;

// ---- worker --------------------------------------------------------------------------------

class RpcIsci
{
public:
    // The settings are copied into each worker, and the dispatcher is shared read-only by all of
    // them.
    RpcIsci(RpcSunucusu& sunucu, int no, const SunucuAyarlari& ayarlar, std::shared_ptr<const Dagitici> dagitici)
        : m_sunucu(sunucu), m_no(no), m_ayarlar(ayarlar), m_dagitici(std::move(dagitici))
    {
        // The thread name shows the worker number, such as rpc-isci-0.
        m_thread.setObjectName(QStringLiteral("rpc-isci-%1").arg(no));
    }
    ~RpcIsci() { durdur(); }

    bool baslat(const KaynakUretici& uretici, QString& hata);
    void durdur();
    void baglantiVer(qintptr tanitici, const QByteArray& adres);
    // Read by the listener thread when picking a worker, hence atomic.
    int yuk() const { return m_yuk.load(); }

    // Used by connections, on the worker thread.
    const SunucuAyarlari& ayarlar() const { return m_ayarlar; }
    // The accessors below are used by connections on the worker thread.
    const Dagitici& dagitici() const { return *m_dagitici; }
    RpcSunucusu& sunucu() { return m_sunucu; }
    tel::JsonBelge& belge() { return *m_belge; }
    IsciKaynagi* kaynak() { return m_kaynak.get(); }
    void kaldir(RpcBaglanti* b);

private:
    void denetle();

    RpcSunucusu& m_sunucu;
    int m_no;
    SunucuAyarlari m_ayarlar;
    std::shared_ptr<const Dagitici> m_dagitici;
    QThread m_thread;
    // Queued work is posted to this object so that it runs on the worker thread.
    QObject* m_nesne = nullptr; // lives on the worker thread; the target of queued work
    QTimer* m_zamanlayici = nullptr;
    std::unique_ptr<IsciKaynagi> m_kaynak;
    std::unique_ptr<tel::JsonBelge> m_belge;
    std::list<std::unique_ptr<RpcBaglanti>> m_baglantilar;
    // Open or pending connections of this worker: raised by baglantiVer on the calling thread
    // before the socket exists, lowered on the worker thread.
    std::atomic<int> m_yuk{0};
    // Set even when start-up failed, so durdur still tears down the thread and its object.
    bool m_calisiyor = false;
};

// ---- one connection ------------------------------------------------------------------------

class RpcBaglanti
{
public:
    // The socket already carries the descriptor; m_ssl is null for plain TCP.
    RpcBaglanti(RpcIsci& isci, QTcpSocket* soket, QByteArray adres)
        : m_isci(isci), m_soket(soket), m_ssl(qobject_cast<QSslSocket*>(soket)), m_adres(std::move(adres))
    {
        m_saat.start();
        m_sonEtkinlik = m_saat.elapsed();
        // An IPv4 peer on a dual-stack listener counts as its IPv4 address.
        QHostAddress karsi = m_soket->peerAddress();
        bool v4 = false;
        const quint32 adres4 = karsi.toIPv4Address(&v4);
        m_karsiAdres = v4 ? QHostAddress(adres4).toString() : karsi.toString();
        // Low delay sends small answers at once instead of holding them back to gather more bytes.
        m_soket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // With a capped read buffer, a paused connection stops taking bytes from the system and
        // the peer's sending is held back.
        m_soket->setReadBufferSize(kOkumaTamponu);
        // Every handler is tied to the socket as context, so none can fire once the socket is
        // deleted.
        QObject::connect(m_soket, &QTcpSocket::readyRead, m_soket, [this] { oku(); });
        QObject::connect(m_soket, &QTcpSocket::bytesWritten, m_soket, [this](qint64) { yazildi(); });
        // Encrypted writes report progress separately; without this, a TLS connection would look
        // stalled to the write deadline.
        if (m_ssl)
            QObject::connect(m_ssl, &QSslSocket::encryptedBytesWritten, m_ssl, [this](qint64) { yazildi(); });
        QObject::connect(m_soket, &QTcpSocket::disconnected, m_soket, [this] { bitir(); });
        QObject::connect(m_soket, &QTcpSocket::errorOccurred, m_soket, [this](QAbstractSocket::SocketError) {
            // Errors on a socket that is still connected leave the connection open; only one that
            // has lost its connection ends it.
            if (m_soket->state() != QAbstractSocket::ConnectedState)
                bitir();
        });
    }

    ~RpcBaglanti()
    {
        // This connection's pending bytes are taken out of the server total so other connections
        // are not held back by them.
        m_isci.sunucu().m_toplamBekleyen -= m_sayilanBekleyen;
        // Signals are disconnected first, so abort cannot call back into this object while it is
        // being destroyed.
        m_soket->disconnect();
        m_soket->abort();
        delete m_soket;
    }

    void oku();
    void denetle();
    const QByteArray& adres() const { return m_adres; }
    bool oturumlu() const { return m_oturumlu; }
    void kapatHemen()
    {
        // abort may emit disconnected, which also calls bitir; the m_bitti guard makes the second
        // call do nothing.
        m_soket->abort();
        bitir();
    }

private:
    void yaz(const QByteArray& govde);
    void yazildi();
    void protokolHatasi(const QString& mesaj);
    void nazikceKapat();
    void bitir();
    // Answer bytes not yet handed to the system, before and after encryption.
    qint64 bekleyen() const { return m_soket->bytesToWrite() + (m_ssl ? m_ssl->encryptedBytesToWrite() : 0); }
    // Brings this connection's share of the server's total of pending answers up to date.
    qint64 bekleyeniSay()
    {
        // Only the difference since the last count is added, so calling this often never counts
        // the same bytes twice.
        const qint64 simdi = bekleyen();
        m_isci.sunucu().m_toplamBekleyen += simdi - m_sayilanBekleyen;
        m_sayilanBekleyen = simdi;
        return simdi;
    }
    bool durmali(qint64 kalan) const
    {
        const SunucuAyarlari& a = m_isci.ayarlar();
        // Stops above the connection's own limit, or when the server-wide total is over its limit
        // and this connection has anything pending at all.
        return kalan > a.bekleyenCevapSiniri ||
               (kalan > 0 && m_isci.sunucu().m_toplamBekleyen.load() > a.toplamBekleyenSiniri);
    }

    RpcIsci& m_isci;
    QTcpSocket* m_soket;
    QSslSocket* m_ssl; // the same socket when the connection speaks TLS
    QByteArray m_adres;
    QElapsedTimer m_saat;
    char m_onEk[4] = {};
    int m_onEkOkunan = 0;
    bool m_govdede = false;
    quint32 m_beklenen = 0;
    QByteArray m_govde;
    qint64 m_cerceveBasi = -1; // when the first byte of the frame in progress came
    qint64 m_yazmaBasi = -1;   // when the pending answer bytes last made progress
    qint64 m_sonEtkinlik = 0;
    qint64 m_kapanisBasi = -1;
    bool m_kapaniyor = false;
    bool m_bitti = false;
    bool m_ilkCerceve = true; // no whole frame has come yet
    bool m_durakli = false;   // not read until the pending answers go out
    bool m_bekletiliyor = false;
    bool m_oturumlu = false; // a request named a session that holds
    qint64 m_sayilanBekleyen = 0;
    QString m_karsiAdres;
};

void RpcBaglanti::oku()
{
    if (m_bitti)
        return;
    if (m_kapaniyor) {
        // Bytes arriving during a graceful close are discarded so the read buffer never fills.
        m_soket->readAll(); // nothing more is read from a connection being closed
        return;
    }
    // An answer held back: the next request waits in the socket until it has gone out.
    if (m_bekletiliyor)
        return;
    const SunucuAyarlari& a = m_isci.ayarlar();
    for (;;) {
        // Pausing is considered only at a frame boundary, with no body and no prefix bytes read,
        // so a half-read frame is always finished.
        if (!m_govdede && m_onEkOkunan == 0 && durmali(bekleyeniSay())) {
            m_durakli = true;
            return;
        }
        m_durakli = false;
        if (!m_govdede) {
            // The 4-byte prefix may come in pieces; m_onEkOkunan keeps how much has arrived.
            const qint64 n = m_soket->read(m_onEk + m_onEkOkunan, 4 - m_onEkOkunan);
            if (n < 0) {
                kapatHemen();
                return;
            }
            if (n == 0)
                return;
            // The read deadline starts with the first byte of a frame, not when the frame is
            // complete.
            if (m_cerceveBasi < 0)
                m_cerceveBasi = m_saat.elapsed();
            m_onEkOkunan += static_cast<int>(n);
            if (m_onEkOkunan < 4)
                return;
            m_beklenen = tel::uzunlukOku(m_onEk);
            try {
                // A length over istekSiniri is answered with a protocol error and the connection
                // is closed.
                tel::uzunlukDenetle(m_beklenen, a.istekSiniri);
            } catch (const UzakHata& h) {
                protokolHatasi(h.mesaj());
                return;
            }
            m_govde.clear();
            // At most 64 KiB is reserved up front: a 10 MB prefix reserves 64 KiB and the buffer
            // grows only as bytes actually arrive.
            m_govde.reserve(std::min<qsizetype>(qsizetype(m_beklenen), kIlkAyirma));
            m_govdede = true;
        }
        // Only the missing part is read, so bytes of the next frame stay in the socket.
        const qint64 eksik = qint64(m_beklenen) - m_govde.size();
        const qint64 hazir = m_soket->bytesAvailable();
        if (hazir <= 0)
            return;
        const qint64 n = std::min(hazir, eksik);
        const qsizetype eski = m_govde.size();
        m_govde.resize(eski + n);
        const qint64 okunan = m_soket->read(m_govde.data() + eski, n);
        if (okunan < 0) {
            kapatHemen();
            return;
        }
        // The buffer is trimmed to what was actually read, which may be less than requested.
        m_govde.resize(eski + okunan);
        // An incomplete body loops back; the next pass finds no bytes and returns to wait for
        // readyRead.
        if (m_govde.size() < qsizetype(m_beklenen))
            continue;

        // The frame state is reset before dispatch, so a close or a held answer below leaves the
        // reader at a clean boundary.
        m_govdede = false;
        m_onEkOkunan = 0;
        m_cerceveBasi = -1;
        m_ilkCerceve = false;
        bool kapat = false;
        IstekOrtami ortam;
        ortam.karsiAdres = m_karsiAdres;
        const QByteArray cevap = m_isci.dagitici().isle(m_govde.constData(), size_t(m_govde.size()), m_isci.belge(),
                                                        m_isci.kaynak(), a.cerceveSiniri, kapat, &ortam);
        // The worker's shared document is shrunk after each request so one large request does not
        // keep its memory.
        m_isci.belge().kucult(a.ayristiriciSiniri);
        // The server is told once per connection, which moves it out of the sessionless count for
        // its address.
        if (ortam.oturumlu && !m_oturumlu) {
            m_oturumlu = true;
            m_isci.sunucu().oturumAcildi(m_adres);
        }
        // A body buffer that grew past 64 KiB is dropped, leaving small requests to reuse a small
        // one.
        if (m_govde.capacity() > kIlkAyirma)
            m_govde = QByteArray();
        if (ortam.bekletMs > 0) {
            // A timer, not a sleep: the worker serves its other connections meanwhile. The
            // timer belongs to the socket, so a connection that ends first takes it along.
            m_bekletiliyor = true;
            // The answer and the close decision are captured by value because the frame state has
            // already moved on.
            QTimer::singleShot(ortam.bekletMs, m_soket, [this, cevap, kapat] {
                m_bekletiliyor = false;
                yaz(cevap);
                m_sonEtkinlik = m_saat.elapsed();
                if (kapat)
                    nazikceKapat();
                else if (m_soket->bytesAvailable() > 0)
                    oku();
            });
            return;
        }
        yaz(cevap);
        m_sonEtkinlik = m_saat.elapsed();
        // Otherwise the loop continues with the next frame already in the socket.
        if (kapat) {
            nazikceKapat();
            return;
        }
    }
}

void RpcBaglanti::yaz(const QByteArray& govde)
{
    if (m_bitti)
        return;
    // Each answer goes out as a length prefix followed by the body, the same framing as requests.
    m_soket->write(tel::uzunlukOnEki(quint32(govde.size())));
    m_soket->write(govde);
    m_soket->flush();
    // The write deadline starts only when bytes remain unsent and no earlier deadline is running.
    if (bekleyeniSay() > 0 && m_yazmaBasi < 0)
        m_yazmaBasi = m_saat.elapsed();
}

void RpcBaglanti::yazildi()
{
    // Any progress counts as activity and restarts the write deadline, or clears it once
    // everything has gone out.
    m_sonEtkinlik = m_saat.elapsed();
    const qint64 kalan = bekleyeniSay();
    m_yazmaBasi = kalan > 0 ? m_sonEtkinlik : -1;
    // Reading resumes once half the allowance has gone out, not at every written packet.
    if (m_durakli && !m_bitti && !m_kapaniyor && kalan <= m_isci.ayarlar().bekleyenCevapSiniri / 2 && !durmali(kalan))
        oku();
}

void RpcBaglanti::protokolHatasi(const QString& mesaj)
{
    // A protocol error is answered without an id, then the connection closes after the answer has
    // been written.
    yaz(tel::hataCevabi(0, false, tel::kProtokolHatasi, mesaj));
    nazikceKapat();
}

void RpcBaglanti::nazikceKapat()
{
    if (m_kapaniyor || m_bitti)
        return;
    m_kapaniyor = true;
    // The close has its own deadline in denetle: a peer that takes no more bytes is aborted after
    // yazmaSuresiMs.
    m_kapanisBasi = m_saat.elapsed();
    m_soket->readAll();
    // Closes once the answer has been written out; `disconnected` then ends the connection.
    m_soket->disconnectFromHost();
}

void RpcBaglanti::bitir()
{
    if (m_bitti)
        return;
    m_bitti = true;
    // Only marks and queues removal; the object stays valid until the queued call on the worker
    // thread erases it.
    m_isci.kaldir(this);
}

void RpcBaglanti::denetle()
{
    if (m_bitti)
        return;
    const qint64 simdi = m_saat.elapsed();
    const SunucuAyarlari& a = m_isci.ayarlar();
    if (m_kapaniyor) {
        // During a graceful close only the closing deadline applies.
        if (simdi - m_kapanisBasi > a.yazmaSuresiMs)
            kapatHemen();
        return;
    }
    if (m_yazmaBasi >= 0 && simdi - m_yazmaBasi > a.yazmaSuresiMs) {
        kapatHemen();
        return;
    }
    // Idle or half-open sockets must not hold a slot: no first frame in time, no connection.
    if (m_ilkCerceve && simdi > a.ilkCerceveSuresiMs) {
        kapatHemen();
        return;
    }
    if (m_cerceveBasi >= 0 && simdi - m_cerceveBasi > a.okumaSuresiMs) {
        protokolHatasi(QStringLiteral("İstek zamanında tamamlanmadı"));
        return;
    }
    // Idle means no frame in progress, nothing unsent and no held answer. A connection without a
    // session gets the shorter of the two idle limits, for example 60000 and 10000 ms give 10000
    // ms.
    if (m_cerceveBasi < 0 && m_yazmaBasi < 0 && !m_bekletiliyor &&
        simdi - m_sonEtkinlik > (m_oturumlu ? a.bostaSuresiMs : std::min(a.bostaSuresiMs, a.oturumsuzBostaSuresiMs)))
        kapatHemen();
}

// ---- worker --------------------------------------------------------------------------------

bool RpcIsci::baslat(const KaynakUretici& uretici, QString& hata)
{
    // The thread runs first, so the blocking call below has an event loop to run on.
    m_thread.start();
    m_nesne = new QObject;
    m_nesne->moveToThread(&m_thread);
    bool tamam = false;
    // The blocking call waits until the set-up has run on the worker thread, so `tamam` and `hata`
    // can be captured by reference.
    QMetaObject::invokeMethod(
        m_nesne,
        [&] {
            try {
                if (uretici)
                    m_kaynak = uretici(m_no);
                m_belge = std::make_unique<tel::JsonBelge>();
                m_zamanlayici = new QTimer(m_nesne);
                const int enKisa = std::min({m_ayarlar.okumaSuresiMs, m_ayarlar.bostaSuresiMs, m_ayarlar.yazmaSuresiMs,
                                             m_ayarlar.ilkCerceveSuresiMs, m_ayarlar.oturumsuzBostaSuresiMs});
                // The check period is a quarter of the shortest deadline, held between 10 and 1000
                // ms: a shortest deadline of 30000 ms gives 1000 ms, and one of 20 ms gives 10 ms.
                m_zamanlayici->setInterval(std::clamp(enKisa / 4, 10, 1000));
                QObject::connect(m_zamanlayici, &QTimer::timeout, m_nesne, [this] { denetle(); });
                m_zamanlayici->start();
                tamam = true;
            } catch (const std::exception& e) {
                hata = QString::fromUtf8(e.what());
            }
        },
        Qt::BlockingQueuedConnection);
    m_calisiyor = true;
    return tamam;
}

void RpcIsci::durdur()
{
    if (!m_calisiyor)
        return;
    m_calisiyor = false;
    QMetaObject::invokeMethod(
        m_nesne,
        [this] {
            // Connections go first: they may still be using the worker's resources.
            auto baglantilar = std::move(m_baglantilar);
            m_baglantilar.clear();
            baglantilar.clear();
            m_kaynak.reset();
            m_belge.reset();
            // Deleting the object also deletes its child timer, so no check runs after this.
            delete m_nesne; // with its timer
            m_nesne = nullptr;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void RpcIsci::baglantiVer(qintptr tanitici, const QByteArray& adres)
{
    // Raised at once, on the calling thread, so a burst of connections spreads over workers before
    // any of them runs its queued set-up.
    ++m_yuk;
    QMetaObject::invokeMethod(
        m_nesne,
        [this, tanitici, adres] {
            QSslSocket* ssl = m_ayarlar.tls ? new QSslSocket : nullptr;
            QTcpSocket* soket = ssl ? ssl : new QTcpSocket;
            if (ssl)
                ssl->setSslConfiguration(*m_ayarlar.tls);
            // If the descriptor cannot be taken over, every count raised for it is undone; the
            // address is released as sessionless because it was counted that way.
            if (!soket->setSocketDescriptor(tanitici)) {
                delete soket;
                --m_yuk;
                --m_sunucu.m_acikBaglanti;
                m_sunucu.adresBirak(adres, true);
                return;
            }
            m_baglantilar.push_back(std::make_unique<RpcBaglanti>(*this, soket, adres));
            RpcBaglanti* b = m_baglantilar.back().get();
            if (ssl)
                ssl->startServerEncryption();
            else if (soket->bytesAvailable() > 0) // bytes may have come before the socket was watched
                b->oku();
        },
        Qt::QueuedConnection);
}

void RpcIsci::kaldir(RpcBaglanti* b)
{
    // Removal is deferred: the connection may be inside one of its own signal handlers.
    QMetaObject::invokeMethod(
        m_nesne,
        [this, b] {
            auto it =
                std::find_if(m_baglantilar.begin(), m_baglantilar.end(), [b](const auto& p) { return p.get() == b; });
            // A second removal request for the same connection finds nothing and changes no count.
            if (it == m_baglantilar.end())
                return;
            const QByteArray adres = b->adres();
            // Read before erasing, since erasing destroys the connection.
            const bool oturumsuz = !b->oturumlu();
            m_baglantilar.erase(it);
            --m_yuk;
            --m_sunucu.m_acikBaglanti;
            m_sunucu.adresBirak(adres, oturumsuz);
        },
        Qt::QueuedConnection);
}

void RpcIsci::denetle()
{
    if (m_baglantilar.empty())
        return;
    // A connection may end while it is checked; walk a snapshot.
    std::vector<RpcBaglanti*> liste;
    liste.reserve(m_baglantilar.size());
    for (auto& b : m_baglantilar)
        liste.push_back(b.get());
    for (RpcBaglanti* b : liste)
        b->denetle();
}

// ---- listener ------------------------------------------------------------------------------

class RpcDinleyici
{
public:
    explicit RpcDinleyici(RpcSunucusu& sunucu) : m_sunucu(sunucu)
    {
        m_thread.setObjectName(QStringLiteral("rpc-dinleyici"));
    }
    ~RpcDinleyici() { durdur(); }

    bool baslat(const QHostAddress& adres, quint16 port, quint16& verilen, QString& hata)
    {
        m_thread.start();
        m_nesne = new QObject;
        m_nesne->moveToThread(&m_thread);
        bool tamam = false;
        QMetaObject::invokeMethod(
            m_nesne,
            [&] {
                m_soket = new Dinleyici(m_sunucu, m_nesne);
                // Up to 256 accepted connections may wait in the server object before being handed
                // over.
                m_soket->setMaxPendingConnections(256);
                if (m_soket->listen(adres, port)) {
                    verilen = m_soket->serverPort();
                    tamam = true;
                } else {
                    hata = m_soket->errorString();
                }
            },
            Qt::BlockingQueuedConnection);
        m_calisiyor = true;
        return tamam;
    }

    void durdur()
    {
        if (!m_calisiyor)
            return;
        m_calisiyor = false;
        QMetaObject::invokeMethod(
            m_nesne,
            [this] {
                m_soket->close();
                delete m_nesne;
                m_nesne = nullptr;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

private:
    class Dinleyici : public QTcpServer
    {
    public:
        Dinleyici(RpcSunucusu& sunucu, QObject* ebeveyn) : QTcpServer(ebeveyn), m_sunucu(sunucu) {}

    protected:
        // Runs on the listener thread; all limits and the choice of worker happen in
        // baglantiGeldi.
        void incomingConnection(qintptr tanitici) override { m_sunucu.baglantiGeldi(tanitici); }

    private:
        RpcSunucusu& m_sunucu;
    };

    RpcSunucusu& m_sunucu;
    QThread m_thread;
    QObject* m_nesne = nullptr;
    Dinleyici* m_soket = nullptr;
    bool m_calisiyor = false;
};

// ---- server --------------------------------------------------------------------------------

int varsayilanIsciSayisi()
{
    // Four workers per hardware thread, between 4 and 16: 2 threads give 8 workers, 8 threads give
    // 16.
    return std::clamp(QThread::idealThreadCount() * 4, 4, 16);
}

RpcSunucusu::RpcSunucusu(SunucuAyarlari ayarlar, std::shared_ptr<const Dagitici> dagitici, KaynakUretici kaynakUretici)
    : m_ayarlar(std::move(ayarlar)), m_dagitici(std::move(dagitici)), m_kaynakUretici(std::move(kaynakUretici))
{
    // Deadlines and limits are raised to at least 1, so a zero or negative setting cannot close
    // connections at once or refuse every one.
    m_ayarlar.isciSayisi = std::max(1, m_ayarlar.isciSayisi);
    m_ayarlar.okumaSuresiMs = std::max(1, m_ayarlar.okumaSuresiMs);
    m_ayarlar.bostaSuresiMs = std::max(1, m_ayarlar.bostaSuresiMs);
    m_ayarlar.yazmaSuresiMs = std::max(1, m_ayarlar.yazmaSuresiMs);
    m_ayarlar.cerceveSiniri = std::max<quint32>(16, m_ayarlar.cerceveSiniri);
    // The request limit is kept between 16 bytes and the answer frame limit.
    m_ayarlar.istekSiniri = std::clamp<quint32>(m_ayarlar.istekSiniri, 16, m_ayarlar.cerceveSiniri);
    m_ayarlar.ilkCerceveSuresiMs = std::max(1, m_ayarlar.ilkCerceveSuresiMs);
    m_ayarlar.adresBasinaBaglanti = std::max(1, m_ayarlar.adresBasinaBaglanti);
    m_ayarlar.adresBasinaOturumsuz = std::max(1, m_ayarlar.adresBasinaOturumsuz);
    m_ayarlar.oturumsuzBostaSuresiMs = std::max(1, m_ayarlar.oturumsuzBostaSuresiMs);
    // The pending-answer allowance is at least 64 KiB; reading resumes at half of it, 32 KiB at
    // the minimum.
    m_ayarlar.bekleyenCevapSiniri = std::max<qint64>(64 * 1024, m_ayarlar.bekleyenCevapSiniri);
}

RpcSunucusu::~RpcSunucusu()
{
    durdur();
}

bool RpcSunucusu::baslat(QString* hata)
{
    // A second start while running does nothing and reports success.
    if (m_calisiyor)
        return true;
    QString neden;
    for (int i = 0; i < m_ayarlar.isciSayisi; ++i) {
        auto isci = std::make_unique<RpcIsci>(*this, i, m_ayarlar, m_dagitici);
        const bool tamam = isci->baslat(m_kaynakUretici, neden);
        // A worker that failed is still kept, so durdur stops its thread.
        m_isciler.push_back(std::move(isci));
        if (!tamam) {
            durdur();
            if (hata)
                *hata = neden;
            return false;
        }
    }
    m_dinleyici = std::make_unique<RpcDinleyici>(*this);
    // Workers start before the listener, so no connection arrives while there is nowhere to send
    // it.
    if (!m_dinleyici->baslat(m_ayarlar.adres, m_ayarlar.port, m_port, neden)) {
        durdur();
        if (hata)
            *hata =
                QStringLiteral("%1:%2 dinlenemiyor: %3").arg(m_ayarlar.adres.toString()).arg(m_ayarlar.port).arg(neden);
        return false;
    }
    m_calisiyor = true;
    return true;
}

void RpcSunucusu::durdur()
{
    // The listener stops first, so no new connections are handed to workers being stopped.
    if (m_dinleyici)
        m_dinleyici->durdur();
    m_dinleyici.reset();
    for (auto& isci : m_isciler)
        isci->durdur();
    m_isciler.clear();
    m_calisiyor = false;
}

void RpcSunucusu::baglantiGeldi(qintptr tanitici)
{
    const QByteArray adres = karsiAdres(tanitici);
    // The global count is read and raised in separate steps on the listener thread, where
    // baglantiGeldi runs.
    bool yer = !m_isciler.empty() && m_acikBaglanti.load() < m_ayarlar.enFazlaBaglanti;
    if (yer) {
        const std::lock_guard kilit(m_adresKilidi);
        const int sayi = m_adresBaglantilari.value(adres);
        const int oturumsuz = m_adresOturumsuz.value(adres);
        // Both the total and the sessionless count of the address must be below their limits; a
        // new connection is counted as sessionless until it opens a session.
        yer = sayi < m_ayarlar.adresBasinaBaglanti && oturumsuz < m_ayarlar.adresBasinaOturumsuz;
        if (yer) {
            ++m_adresBaglantilari[adres];
            ++m_adresOturumsuz[adres];
        }
    }
    if (!yer) {
        // A refused connection is wrapped only to read its address for the event log and to abort
        // it.
        QTcpSocket fazla;
        if (fazla.setSocketDescriptor(tanitici)) {
            guvenlik::olayYaz({QStringLiteral("limit"),
                               QStringLiteral("refused"),
                               {},
                               {},
                               fazla.peerAddress().toString(),
                               QStringLiteral("connections")});
            fazla.abort();
        }
        return;
    }
    ++m_acikBaglanti;
    // The first worker with the lowest load wins; on a tie the earlier worker is kept.
    RpcIsci* enBos = m_isciler.front().get();
    for (auto& isci : m_isciler)
        if (isci->yuk() < enBos->yuk())
            enBos = isci.get();
    enBos->baglantiVer(tanitici, adres);
}

void RpcSunucusu::adresBirak(const QByteArray& adres, bool oturumsuz)
{
    const std::lock_guard kilit(m_adresKilidi);
    const auto it = m_adresBaglantilari.find(adres);
    // A count reaching zero is erased, so the maps hold only addresses with open connections.
    if (it != m_adresBaglantilari.end() && --it.value() <= 0)
        m_adresBaglantilari.erase(it);
    // Only connections that never opened a session still count as sessionless; the others were
    // already taken out by oturumAcildi.
    if (oturumsuz) {
        const auto o = m_adresOturumsuz.find(adres);
        if (o != m_adresOturumsuz.end() && --o.value() <= 0)
            m_adresOturumsuz.erase(o);
    }
}

void RpcSunucusu::oturumAcildi(const QByteArray& adres)
{
    const std::lock_guard kilit(m_adresKilidi);
    // A connection that opens a session stops counting against the sessionless limit of its
    // address, leaving room for another newcomer from the same address.
    const auto o = m_adresOturumsuz.find(adres);
    if (o != m_adresOturumsuz.end() && --o.value() <= 0)
        m_adresOturumsuz.erase(o);
}

} // namespace zelvar::rpc
