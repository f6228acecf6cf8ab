#pragma once

// The connection object: the application server's address and the transport limits, the
// session token once signed in, and while open, one TCP or TLS connection that carries one
// request at a time. A connection belongs to the thread that opens it; background work uses its
// own Clone, which carries the same session and the same transport security.
//
// Connections are kept: Close hands a connection that finished its last exchange cleanly to a
// small process-wide pool of idle ones, and Open takes one from there (for the same server and
// the same transport security) before it dials. A TLS connection the pool cannot serve resumes
// the server's last TLS session when it can; the certificate is checked on every new
// connection, resumed or not.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>

class QTcpSocket;

namespace zelvar
{

class Baglanti
{
public:
    Baglanti();
    ~Baglanti();
    Baglanti(const Baglanti&) = delete;
    Baglanti& operator=(const Baglanti&) = delete;

    // Parameter list: "HostName", "Port", "CommunicationProtocol" ("tcp/ip"), "Filters"
    // ("{}"), and the transport's security: "Tls" ("1": TLS, else plain TCP) and "Pin" (the
    // SHA-256 fingerprint of the server's certificate, hex with or without colons). With a pin
    // the connection is TLS, the certificate must have exactly that fingerprint and nothing is
    // sent to any other; TLS without a pin checks the certificate against the system's
    // authorities and the host name. "Havuz" "0" keeps nothing: every Open dials and every
    // Close drops the connection (for measurements).
    QMap<QString, QString>& Params() { return m_params; }
    const QMap<QString, QString>& Params() const { return m_params; }

    // Same parameters, limits and session, closed.
    std::unique_ptr<Baglanti> Clone() const;

    // The session token sign-in received; every request sends it. Empty before sign-in.
    const QString& oturum() const { return m_oturum; }
    void setOturum(const QString& anahtar) { m_oturum = anahtar; }

    // Takes an idle connection to the same server from the pool, else connects (and completes
    // the TLS handshake) within the connect time-out; throws UzakHata(EConnectionError) on
    // failure, ESecurityError when the certificate is refused.
    void Open();
    // Gives the connection back to the pool when its last exchange ended cleanly, else drops it.
    void Close();
    // Drops the connection: it never goes back to the pool (a stream in an unknown state).
    void Kes();
    bool Connected() const;
    // Whether the open connection came from the pool rather than being dialled by Open.
    bool havuzdan() const { return m_havuzdan; }

    // Drops every idle connection of the pool, and the remembered TLS sessions.
    static void havuzuBosalt();
    // The number of idle connections in the pool, and how many it keeps at most (8: the main
    // connection and the background work of a busy moment).
    static int havuzdakiSayisi();
    static void setHavuzSiniri(int sayi);

    int baglanmaSuresiMs() const { return m_baglanmaSuresiMs; }
    void setBaglanmaSuresiMs(int ms) { m_baglanmaSuresiMs = ms; }
    int cagriSuresiMs() const { return m_cagriSuresiMs; }
    void setCagriSuresiMs(int ms) { m_cagriSuresiMs = ms; }
    quint32 cerceveSiniri() const { return m_cerceveSiniri; }
    void setCerceveSiniri(quint32 bayt) { m_cerceveSiniri = bayt; }

    // One exchange: sends a request body as a frame and returns the answer's body. Any
    // failure (time-out, lost connection, bad frame) closes the connection and throws.
    // `tekrarlanabilir` (a call that only reads): when the connection came from the pool and
    // turns out closed before any byte of the answer, the request is sent once more on a new
    // connection. A call that changes data is never sent twice here.
    QByteArray istekGonder(const QByteArray& govde, bool tekrarlanabilir = false);
    qint64 sonrakiIstekNo() { return ++m_sonIstekNo; }

    // What this process has done so far: TCP connections opened, of which offered a TLS session
    // to resume, and requests sent.
    struct Sayaclar {
        qint64 acilan = 0;
        qint64 devamEden = 0;
        qint64 istek = 0;
    };
    static Sayaclar sayaclar();

    // A fingerprint reduced to lower-case hex without separators; empty when it is not 64
    // hex digits.
    static QString pinNormalle(const QString& pin);
    // Why the last Open refused the server's certificate; empty when it did not.
    const QString& guvenlikHatasi() const { return m_guvenlikHatasi; }

private:
    void ac(bool havuzdanAlabilir);
    QByteArray alisveris(const QByteArray& govde);
    void okuTam(char* hedef, qint64 uzunluk, qint64 bitisMs);
    [[noreturn]] void kapatVeHata(const QString& sinif, const QString& mesaj);

    QMap<QString, QString> m_params;
    QString m_oturum;
    std::unique_ptr<QTcpSocket> m_soket;
    int m_baglanmaSuresiMs = 5000;
    int m_cagriSuresiMs = 60000;
    quint32 m_cerceveSiniri;
    qint64 m_sonIstekNo = 0;
    QString m_guvenlikHatasi;
    QString m_havuzAnahtari;  // server and transport security of the open connection
    QString m_oturumAnahtari; // server whose TLS session the connection may resume
    bool m_havuzdan = false;
    bool m_temiz = false;         // the last exchange ended with the whole answer read
    bool m_kapaliBulundu = false; // the connection was found closed before any byte of an answer
    bool m_yanitBasladi = false;  // a byte of the current answer has arrived
};

} // namespace zelvar
