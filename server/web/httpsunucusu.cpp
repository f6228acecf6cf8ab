/*
 * Accepts TCP or TLS connections and, on each one, reads one HTTP/1.x request, writes one answer
 * and then closes. incomingConnection refuses a socket that is over the total or per-address
 * limit; otherwise it hands it to a Baglanti, which is counted in m_acik and m_adresler for as
 * long as it lives. Baglanti::oku collects the header block, istekBasliginiCoz checks it, and oku
 * then reads exactly the announced body and passes the request to isle. yanitla writes the answer
 * and starts the close, bitir tears the connection down once, and timers limit the handshake, the
 * request and the write.
 */
#include "httpsunucusu.h"

#include "guvenlik/olaygunlugu.h"

#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

namespace zelvar::web
{

namespace
{

// Gives the reason phrase for the status line and for kisaYanit's body; a code not listed, such as
// 302, gets "Status".
QByteArray durumMetni(int durum)
{
    switch (durum) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    default:
        return "Status";
    }
}

// Plain-text answer with no extra headers whose body is the reason phrase and a newline; for
// example, 404 gives "Not Found\n".
HttpYanit kisaYanit(int durum)
{
    return HttpYanit{durum, QByteArrayLiteral("text/plain; charset=utf-8"), durumMetni(durum) + '\n', {}};
}

} // namespace

// One accepted connection. Its parent is the server, so destroying the server also destroys the
// connections still open.
class HttpSunucusu::Baglanti : public QObject
{
public:
    Baglanti(HttpSunucusu& sunucu, QTcpSocket* soket)
        : QObject(&sunucu), m_sunucu(sunucu), m_soket(soket), m_adres(soket->peerAddress())
    {
        // The destructor decrements these counters, so they track live Baglanti objects;
        // incomingConnection compares them against the limits.
        ++m_sunucu.m_acik;
        ++m_sunucu.m_adresler[m_adres];
        // Makes the socket a child of this object, so it is deleted together with the object after
        // bitir's deleteLater.
        m_soket->setParent(this);
        // Bytes beyond what is being looked at stay in the system's buffers.
        m_soket->setReadBufferSize(64 * 1024);
        connect(m_soket, &QTcpSocket::readyRead, this, &Baglanti::oku);
        connect(m_soket, &QTcpSocket::disconnected, this, &Baglanti::bitir);
        // An error ends the connection only once the socket has left ConnectedState; otherwise the
        // disconnected signal or the timers end it.
        connect(m_soket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_soket->state() != QAbstractSocket::ConnectedState)
                bitir();
        });
        // One timer covers two phases. First it limits the whole request to istekSuresiMs; yanitla
        // then restarts it with yazmaSuresiMs so the answer has time to be read.
        m_zaman.setSingleShot(true);
        connect(&m_zaman, &QTimer::timeout, this, [this] {
            if (m_yaniyor || !sifreli())
                bitir(); // the answer was not read away, or there is no channel to answer on
            else
                yanitla(kisaYanit(408));
        });
        m_zaman.start(m_sunucu.m_ayarlar.istekSuresiMs);
        if (auto* ssl = qobject_cast<QSslSocket*>(m_soket)) {
            // A handshake that never completes holds no slot for longer than its own time.
            QTimer::singleShot(m_sunucu.m_ayarlar.elSikismaSuresiMs, this, [this, ssl] {
                // m_bitti is checked because the connection may already have ended. The lambda
                // uses this as its context, so it never runs after the object has been deleted.
                if (!ssl->isEncrypted() && !m_bitti)
                    bitir();
            });
        }
    }
    // Removes an address once its count reaches zero, so m_adresler only holds addresses that
    // still have connections open.
    ~Baglanti() override
    {
        --m_sunucu.m_acik;
        if (--m_sunucu.m_adresler[m_adres] <= 0)
            m_sunucu.m_adresler.remove(m_adres);
    }

    void oku();

private:
    void yanitla(const HttpYanit& y);
    // Ends the connection only once. It stops the timer, cuts every signal from the socket to this
    // object, aborts the socket without flushing, and defers deletion because it is usually called
    // from inside a socket signal.
    void bitir()
    {
        if (m_bitti)
            return;
        m_bitti = true;
        m_zaman.stop();
        m_soket->disconnect(this);
        m_soket->abort();
        deleteLater();
    }
    bool basliklariCoz();
    // True for plain TCP. For TLS it is true only after the handshake, so the timeout never writes
    // a 408 into an unfinished handshake.
    bool sifreli() const
    {
        auto* ssl = qobject_cast<QSslSocket*>(m_soket);
        return !ssl || ssl->isEncrypted();
    }

    HttpSunucusu& m_sunucu;
    QTcpSocket* m_soket;
    QHostAddress m_adres;
    QTimer m_zaman;
    QByteArray m_tampon;
    HttpIstek m_istek;
    qint64 m_govdeBoyu = -1; // known once the headers are read
    // Set when an answer starts. From then on, incoming bytes are discarded and any further answer
    // is ignored.
    bool m_yaniyor = false;
    bool m_bitti = false;
};

// The request line must split on single spaces into exactly three parts. "GET / HTTP/1.1" passes,
// but a double space gives 400. Header lines with no colon, or with nothing before it, are
// skipped; a repeated header name keeps its last value.
int istekBasliginiCoz(const QByteArray& baslik, qint64 govdeSiniri, HttpIstek& istek, qint64& govdeBoyu)
{
    // Trimming each line also drops the \r of CRLF line endings.
    const QList<QByteArray> satirlar = baslik.split('\n');
    const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
    if (ilk.size() != 3 || !ilk[2].startsWith("HTTP/1."))
        return 400;
    istek.yontem = ilk[0];
    const QUrl url = QUrl::fromEncoded(ilk[1]);
    istek.yol = url.path();
    istek.sorgu = QUrlQuery(url);
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QByteArray s = satirlar[i].trimmed();
        const qsizetype iki = s.indexOf(':');
        if (iki <= 0)
            continue;
        istek.basliklar.insert(s.left(iki).trimmed().toLower(), s.mid(iki + 1).trimmed());
    }
    if (istek.basliklar.contains("transfer-encoding"))
        return 411; // bodies come with their length or not at all
    // A request with no Content-Length has an empty body, unless it is a POST.
    govdeBoyu = 0;
    if (const auto it = istek.basliklar.constFind("content-length"); it != istek.basliklar.constEnd()) {
        bool sayi = false;
        // "12" gives a length of 12; "12abc" and "-1" both give 400.
        govdeBoyu = it->toLongLong(&sayi);
        if (!sayi || govdeBoyu < 0)
            return 400;
    } else if (istek.yontem == "POST") {
        return 411; // a body's end is known from its length only
    }
    // Refused from the announcement alone: none of a large body is read.
    if (govdeBoyu > govdeSiniri)
        return 413;
    return 0;
}

bool HttpSunucusu::Baglanti::basliklariCoz()
{
    // oku calls this only after it has found the blank line, so son is never -1. Body bytes that
    // were read along with the headers stay in the buffer.
    const qsizetype son = m_tampon.indexOf("\r\n\r\n");
    const QByteArray baslik = m_tampon.left(son);
    m_tampon.remove(0, son + 4);
    qint64 boy = -1;
    if (const int durum = istekBasliginiCoz(baslik, m_sunucu.m_ayarlar.govdeSiniri, m_istek, boy); durum != 0) {
        yanitla(kisaYanit(durum));
        return false;
    }
    m_govdeBoyu = boy;
    return true;
}

// In the header phase the buffer grows to at most baslikSiniri + 4 bytes, so a terminator that
// ends right at the limit still fits: with 16384, that is 16388 bytes. In the body phase only the
// missing bytes are read.
void HttpSunucusu::Baglanti::oku()
{
    if (m_bitti || m_yaniyor) {
        if (!m_bitti)
            m_soket->skip(m_soket->bytesAvailable());
        return;
    }
    const int baslikSiniri = m_sunucu.m_ayarlar.baslikSiniri;
    if (m_govdeBoyu < 0) {
        const qint64 n = std::min<qint64>(m_soket->bytesAvailable(), baslikSiniri + 4 - m_tampon.size());
        m_tampon += m_soket->read(n);
        if (!m_tampon.contains("\r\n\r\n")) {
            // Without a terminator at or past the limit, the headers count as too long.
            if (m_tampon.size() >= baslikSiniri)
                yanitla(kisaYanit(431));
            return;
        }
        if (!basliklariCoz())
            return;
    }
    // For example, with Content-Length 10 and 4 body bytes already buffered, 6 more bytes are
    // read.
    const qint64 eksik = m_govdeBoyu - m_tampon.size();
    if (eksik > 0)
        m_tampon += m_soket->read(eksik);
    if (m_tampon.size() < m_govdeBoyu)
        return;
    // The header read can take more bytes than the body needs, so anything past the announced
    // length is dropped.
    m_tampon.truncate(m_govdeBoyu);
    m_istek.govde = std::move(m_tampon);
    m_tampon.clear();
    yanitla(m_sunucu.isle(m_istek));
}

// Every path that answers (the timeout, a refused header and a finished request) goes through the
// m_yaniyor guard, so only the first answer is ever written.
void HttpSunucusu::Baglanti::yanitla(const HttpYanit& y)
{
    if (m_bitti || m_yaniyor)
        return;
    m_yaniyor = true;
    QByteArray bas = "HTTP/1.1 " + QByteArray::number(y.durum) + ' ' + durumMetni(y.durum) + "\r\n";
    if (!y.tur.isEmpty())
        bas += "Content-Type: " + y.tur + "\r\n";
    // The pages load nothing from elsewhere, run no script and are framed by no one; answers
    // may carry account data, so no cache keeps them.
    bas += "Content-Security-Policy: default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; "
           "form-action 'self'; base-uri 'none'; frame-ancestors 'none'\r\n"
           "X-Frame-Options: DENY\r\n"
           "X-Content-Type-Options: nosniff\r\n"
           "Referrer-Policy: no-referrer\r\n"
           "Cache-Control: no-store\r\n";
    if (qobject_cast<QSslSocket*>(m_soket))
        bas += "Strict-Transport-Security: max-age=31536000\r\n";
    // Content-Length gives the real body size even for HEAD, where the body itself is not sent.
    bas += "Content-Length: " + QByteArray::number(y.govde.size()) + "\r\n";
    for (const auto& [ad, deger] : y.basliklar)
        bas += ad + ": " + deger + "\r\n";
    bas += "Connection: close\r\n\r\n";
    m_soket->write(bas);
    if (m_istek.yontem != "HEAD")
        m_soket->write(y.govde);
    // The method is logged cut to 16 bytes, or as "-" when the request line was never parsed, as
    // happens with a 408 or 431.
    guvenlik::erisimYaz({m_adres.toString(), m_istek.yontem.isEmpty() ? QByteArray("-") : m_istek.yontem.left(16),
                         m_istek.yol, y.durum, y.govde.size()});
    // From here the timer limits how long the client may take to read the answer; when it expires,
    // the timeout handler aborts the socket.
    m_zaman.start(m_sunucu.m_ayarlar.yazmaSuresiMs);
    // Closes once the answer is out; `disconnected` then ends this object.
    m_soket->disconnectFromHost();
    // Handles a socket that closed immediately; the m_bitti guard makes a second call to bitir
    // harmless.
    if (m_soket->state() == QAbstractSocket::UnconnectedState)
        bitir();
}

HttpSunucusu::HttpSunucusu(HttpAyarlari ayarlar, QObject* ebeveyn) : QTcpServer(ebeveyn), m_ayarlar(std::move(ayarlar))
{
}

HttpSunucusu::~HttpSunucusu() = default;

void HttpSunucusu::yolEkle(const QString& yol, Isleyici isleyici)
{
    m_yollar.insert(yol, std::move(isleyici));
}

// Only GET, HEAD and POST reach a handler. Paths must match exactly, and the query is not part of
// the match. A std::exception thrown by a handler becomes 500.
HttpYanit HttpSunucusu::isle(const HttpIstek& istek) const
{
    if (istek.yontem != "GET" && istek.yontem != "HEAD" && istek.yontem != "POST")
        return kisaYanit(405);
    const auto it = m_yollar.constFind(istek.yol);
    if (it == m_yollar.constEnd())
        return kisaYanit(404);
    try {
        return (*it)(istek);
    } catch (const std::exception&) {
        return kisaYanit(500);
    }
}

// The limits are checked with >= against counts that do not yet include this socket; with
// enFazlaBaglanti 256, the 257th connection is refused.
void HttpSunucusu::incomingConnection(qintptr tanitici)
{
    QSslSocket* ssl = m_ayarlar.tls ? new QSslSocket : nullptr;
    QTcpSocket* soket = ssl ? ssl : new QTcpSocket;
    if (!soket->setSocketDescriptor(tanitici) || m_acik >= m_ayarlar.enFazlaBaglanti ||
        m_adresler.value(soket->peerAddress()) >= m_ayarlar.adresBasinaBaglanti) {
        if (soket->state() == QAbstractSocket::ConnectedState)
            guvenlik::olayYaz({QStringLiteral("limit"),
                               QStringLiteral("refused"),
                               {},
                               {},
                               soket->peerAddress().toString(),
                               QStringLiteral("web connections")});
        soket->abort();
        delete soket;
        return;
    }
    if (ssl)
        ssl->setSslConfiguration(*m_ayarlar.tls);
    // The Baglanti is created before encryption starts, so its timers and signal connections exist
    // before any handshake traffic arrives.
    new Baglanti(*this, soket);
    if (ssl)
        ssl->startServerEncryption();
}

} // namespace zelvar::web
