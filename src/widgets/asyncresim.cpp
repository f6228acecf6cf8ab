/*
 * Shows an image centred in a widget that lets mouse events pass through, and fetches the image
 * over HTTP with the server pin applied. setUrl keeps at most one download running and drops any
 * earlier one. Geldi decodes the reply by its Content-Type, shows the result and emits
 * indirmeBitti. Once iptalEt has run, no further download starts.
 */
#include "asyncresim.h"

#include "platform/yapilandirma.h"
#include "remote/sertifikapini.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QUrl>

namespace zelvar
{

ResimKutusu::ResimKutusu(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ResimKutusu::setResim(const QImage& resim)
{
    m_resim = resim;
    update();
}

void ResimKutusu::temizle()
{
    setResim(QImage());
}

void ResimKutusu::setBuyut(bool buyut)
{
    m_buyut = buyut;
    update();
}

QRect ResimKutusu::cizimAlani() const
{
    if (m_resim.isNull() || width() <= 0 || height() <= 0)
        return {};
    QSize boyut = m_resim.size();
    // Scales to fit, keeping the aspect ratio, when enlarging is on or the image is larger than
    // the widget. For example, a 400x200 image in a 100x100 box becomes 100x50 and is drawn at
    // (0,25).
    if (m_buyut || boyut.width() > width() || boyut.height() > height())
        boyut.scale(size(), Qt::KeepAspectRatio);
    return QRect((width() - boyut.width()) / 2, (height() - boyut.height()) / 2, boyut.width(), boyut.height());
}

void ResimKutusu::paintEvent(QPaintEvent*)
{
    const QRect alan = cizimAlani();
    if (alan.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(alan, m_resim);
}

// ---------------------------------------------------------------------------------------

TAsyncResim::TAsyncResim(QWidget* parent, QNetworkAccessManager* ag) : ResimKutusu(parent), FHTTPClient(ag)
{
    setBuyut(true);
    // Without a shared manager, the widget makes its own as its child.
    if (!FHTTPClient)
        FHTTPClient = new QNetworkAccessManager(this);
    PinUygula(*FHTTPClient, Yapilandirma::gecerli().sunucuPin);
}

TAsyncResim::~TAsyncResim()
{
    iptalEt();
}

void TAsyncResim::iptalEt()
{
    iptal = true;
    if (FHTTPRequest) {
        QNetworkReply* r = FHTTPRequest;
        FHTTPRequest = nullptr;
        // Disconnecting first keeps the finished signal raised by abort from reaching Geldi.
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void TAsyncResim::setUrl(const QString& url)
{
    // Setting the same address again neither restarts nor repeats the download.
    if (url == FUrl)
        return;
    FUrl = url;
    if (FHTTPRequest) {
        QNetworkReply* eski = FHTTPRequest;
        FHTTPRequest = nullptr;
        eski->disconnect(this);
        eski->abort();
        eski->deleteLater();
    }
    if (url.isEmpty() || iptal)
        return;
    QNetworkRequest istek{QUrl(url)};
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    ++m_indirmeSayisi;
    QNetworkReply* cevap = FHTTPClient->get(istek);
    FHTTPRequest = cevap;
    connect(cevap, &QNetworkReply::finished, this, [this, cevap] { Geldi(cevap); });
}

bool TAsyncResim::resimCoz(const QByteArray& icerik, const QString& icerikTuru, QImage& resim)
{
    // Drops the first six characters, the "image/" prefix, so "image/png" gives "png". Any other
    // type, or data that fails to decode, leaves resim untouched and returns false.
    const QString tur = icerikTuru.mid(6).toLower();
    const char* bicim = nullptr;
    if (tur == QLatin1String("png"))
        bicim = "PNG";
    else if (tur == QLatin1String("bmp"))
        bicim = "BMP";
    else if (tur == QLatin1String("jpeg") || tur == QLatin1String("jpg"))
        bicim = "JPEG";
    else
        return false;
    QImage r;
    if (!r.loadFromData(icerik, bicim))
        return false;
    resim = std::move(r);
    return true;
}

void TAsyncResim::Geldi(QNetworkReply* cevap)
{
    // Every reply is freed here, including stale ones whose signal still arrives.
    cevap->deleteLater();
    if (cevap != FHTTPRequest || iptal)
        return; // superseded or cancelled
    FHTTPRequest = nullptr;
    const QByteArray icerik = cevap->readAll();
    bool geldi = false;
    if (!icerik.isEmpty()) {
        QImage r;
        if (resimCoz(icerik, QString::fromLatin1(cevap->rawHeader("Content-Type")), r)) {
            setResim(r);
            geldi = true;
        }
    }
    // Emits false for an empty body or an unknown or undecodable type; in that case the image
    // already shown stays.
    emit indirmeBitti(geldi);
}

} // namespace zelvar
