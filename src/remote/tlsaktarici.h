#pragma once

// A TLS relay on 127.0.0.1 for a client that cannot check the server's certificate against
// the pin itself (the embedded browser's engine). The client speaks TLS to the relay, which
// shows a certificate of its own made at start; the relay opens its own TLS connection to the
// server, and carries bytes between the two only once the server's certificate is the pinned
// one. A server with any other certificate, also one the system trusts, gets no byte and the
// client's connection is closed. Lives on the thread that made it, never blocking it.

#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <memory>

namespace zelvar
{

class TlsAktarici : public QObject
{
    Q_OBJECT

public:
    // Connections at once; more wait in the listen queue until one ends.
    static constexpr int kEnCokBaglanti = 32;
    // Bytes held for one direction of one connection before reading from its sender stops.
    static constexpr qint64 kEnCokTampon = 256 * 1024;

    // Every connection taken is carried to `host`:`port`, whose certificate must be `pin`.
    TlsAktarici(const QString& host, quint16 port, const QString& pin, QObject* ust = nullptr);
    ~TlsAktarici() override;

    // Makes the relay's certificate and listens on a free port of 127.0.0.1. False with a
    // reason when the pin is unusable or either fails.
    bool baslat(QString& hata);

    quint16 port() const;
    // What the client side sees, and its SHA-256 fingerprint (lower-case hex).
    QSslCertificate sertifika() const;
    QString parmakIzi() const;
    // Connections opened to the server so far.
    int hedefBaglantilari() const;
    // Connections being carried or waiting for the server now.
    int acikBaglantilar() const;
    // How long a connection may wait for the server's handshake (tests).
    void setBaglanmaSuresi(int ms);

private:
    class Kanal;
    struct Ic;
    void yeniBaglantilar();
    void kanalBitti();

    std::unique_ptr<Ic> d;
};

} // namespace zelvar
