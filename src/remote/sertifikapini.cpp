#include "sertifikapini.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace zelvar
{

QString PinNormalle(const QString& pin)
{
    QString s;
    for (const QChar c : pin) {
        if (c == QLatin1Char(':') || c.isSpace())
            continue;
        const char16_t k = c.unicode();
        if (!((k >= u'0' && k <= u'9') || (k >= u'a' && k <= u'f') || (k >= u'A' && k <= u'F')))
            return {};
        s += c.toLower();
    }
    return s.size() == 64 ? s : QString();
}

bool PinUyar(const QSslCertificate& sertifika, const QString& pin)
{
    const QString p = PinNormalle(pin);
    return !p.isEmpty() && !sertifika.isNull() &&
           QString::fromLatin1(sertifika.digest(QCryptographicHash::Sha256).toHex()) == p;
}

void PinUygula(QNetworkAccessManager& ag, const QString& pin)
{
    if (PinNormalle(pin).isEmpty())
        return;
    QObject::connect(&ag, &QNetworkAccessManager::sslErrors, &ag,
                     [pin](QNetworkReply* cevap, const QList<QSslError>& hatalar) {
                         if (PinUyar(cevap->sslConfiguration().peerCertificate(), pin))
                             cevap->ignoreSslErrors(hatalar);
                     });
    // A certificate the system trusts is not enough: with a pin only the pinned one is the
    // firm's. The handshake is done, nothing of the request has been sent yet.
    QObject::connect(&ag, &QNetworkAccessManager::encrypted, &ag, [pin](QNetworkReply* cevap) {
        if (!PinUyar(cevap->sslConfiguration().peerCertificate(), pin))
            cevap->abort();
    });
}

} // namespace zelvar
