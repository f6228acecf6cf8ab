#pragma once

// The server's TLS identity: a certificate and its private key, either given by the operator
// or made on first start (self-signed, EC P-256) and kept in the data folder with the key
// readable by the server's user only. Clients pin the certificate's SHA-256 fingerprint.

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

namespace zelvar::guvenlik
{

struct TlsKimligi {
    QSslCertificate sertifika;
    QSslKey anahtar;
    bool yeniUretildi = false;

    bool gecerli() const { return !sertifika.isNull() && !anahtar.isNull(); }
    // The server side of a TLS connection with this identity (TLS 1.2 or newer).
    QSslConfiguration sunucuYapilandirmasi() const;
};

// Reads `sertifikaDosyasi` and `anahtarDosyasi` (PEM) when both are given; otherwise uses
// "tls-sertifika.pem" and "tls-anahtar.pem" in `klasor`, making them when missing.
bool tlsKimligiHazirla(const QString& klasor, const QString& sertifikaDosyasi, const QString& anahtarDosyasi,
                       TlsKimligi& kimlik, QString& hata);

// "AB:CD:..." (upper-case hex of the SHA-256 of the certificate's DER form).
QString parmakIzi(const QSslCertificate& sertifika);

// Writes `veri` to `yol` with mode 0600 from the first byte on (no window where others read).
bool ozelDosyaYaz(const QString& yol, const QByteArray& veri, QString& hata);

} // namespace zelvar::guvenlik
