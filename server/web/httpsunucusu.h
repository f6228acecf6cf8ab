#pragma once

// A small HTTP/1.1 server for the web site: one request per connection, the headers and the
// announced body length checked before any of the body is read, every request complete within
// a time limit, optionally over TLS. Lives on the thread that creates it.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace zelvar::web
{

struct HttpIstek {
    QByteArray yontem; // "GET", "POST", ...
    QString yol;       // decoded path
    QUrlQuery sorgu;
    QHash<QByteArray, QByteArray> basliklar; // names in lower case
    QByteArray govde;
};

struct HttpYanit {
    int durum = 200;
    QByteArray tur;
    QByteArray govde;
    QList<QPair<QByteArray, QByteArray>> basliklar;
};

struct HttpAyarlari {
    qint64 govdeSiniri = 64 * 1024; // larger announced bodies are refused unread (413)
    int baslikSiniri = 16 * 1024;   // request line and headers together
    int istekSuresiMs = 10000;      // from the connection to the last byte of the body
    int yazmaSuresiMs = 60000;      // for the answer to be read away
    int enFazlaBaglanti = 256;      // open at once
    int adresBasinaBaglanti = 64;   // open at once from one address (an office shares one)
    int elSikismaSuresiMs = 10000;  // for the TLS handshake
    std::optional<QSslConfiguration> tls;
};

// Reads the request line and the headers (all before the blank line) into `istek` and the
// announced body length into `govdeBoyu`. Returns the status to refuse the request with (400,
// 411, 413), or 0.
int istekBasliginiCoz(const QByteArray& baslik, qint64 govdeSiniri, HttpIstek& istek, qint64& govdeBoyu);

class HttpSunucusu : public QTcpServer
{
public:
    using Isleyici = std::function<HttpYanit(const HttpIstek&)>;

    explicit HttpSunucusu(HttpAyarlari ayarlar, QObject* ebeveyn = nullptr);
    ~HttpSunucusu() override;

    // Requests whose path is exactly `yol` go to `isleyici`; others get 404.
    void yolEkle(const QString& yol, Isleyici isleyici);
    int acikBaglanti() const { return m_acik; }

protected:
    void incomingConnection(qintptr tanitici) override;

private:
    class Baglanti;
    friend class Baglanti;
    HttpYanit isle(const HttpIstek& istek) const;

    HttpAyarlari m_ayarlar;
    QHash<QString, Isleyici> m_yollar;
    int m_acik = 0;
    QHash<QHostAddress, int> m_adresler; // open connections per address
};

} // namespace zelvar::web
