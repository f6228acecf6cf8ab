/*
 * Holds a still or animated picture as raw bytes and paints its current frame. yukle tries the
 * bytes first as a movie and then as a still image, and replaces the kept state only after one of
 * these succeeds. A multi-frame movie gets its own QMovie reading m_bayt through m_tampon, and
 * frameChanged copies each new frame into m_kare for paintEvent. Uyum decides which side of the
 * widget the picture's size fixes.
 */
#include "hareketliresim.h"

#include <QMovie>
#include <QPainter>

namespace zelvar
{

HareketliResim::HareketliResim(Uyum uyum, QWidget* ust) : QWidget(ust), m_uyum(uyum) {}

HareketliResim::~HareketliResim()
{
    if (m_film)
        m_film->stop();
}

bool HareketliResim::yukle(const QByteArray& bayt)
{
    // Read into a trial buffer first, so that bytes that are no picture leave the old one.
    auto veri = std::make_unique<QByteArray>(bayt);
    // The trial buffer and movie read from veri and are freed on return. The movie that is kept is
    // rebuilt over m_bayt instead.
    auto tampon = std::make_unique<QBuffer>(veri.get());
    tampon->open(QIODevice::ReadOnly);
    auto film = std::make_unique<QMovie>(tampon.get());
    film->setCacheMode(QMovie::CacheAll);
    QImage ilk;
    if (film->isValid() && film->jumpToFrame(0))
        ilk = film->currentImage();
    // Formats QMovie cannot open fall back to a plain still image.
    if (ilk.isNull()) {
        film.reset();
        ilk = QImage::fromData(bayt);
        if (ilk.isNull())
            return false;
    }

    // The old movie is stopped and dropped before the buffer it reads from is closed and its bytes
    // are replaced.
    if (m_film)
        m_film->stop();
    m_film.reset();
    m_tampon.close();
    m_bayt = bayt;
    m_kare = ilk;
    m_boyut = ilk.size();
    // A single-frame picture is kept as m_kare alone, without a movie. A frame count of 0, which
    // QMovie reports when the format does not say, still gets a movie.
    if (film && film->frameCount() != 1) {
        // The movie reads from our own copy of the bytes, which lives as long as it does.
        m_tampon.setBuffer(&m_bayt);
        m_tampon.open(QIODevice::ReadOnly);
        m_film = std::make_unique<QMovie>(&m_tampon);
        m_film->setCacheMode(QMovie::CacheAll);
        connect(m_film.get(), &QMovie::frameChanged, this, &HareketliResim::kareDegisti);
        m_film->start();
    }
    if (m_uyum == Uyum::Genislik)
        setFixedWidth(m_boyut.width());
    else
        setFixedHeight(m_boyut.height());
    update();
    return true;
}

void HareketliResim::temizle()
{
    if (m_film)
        m_film->stop();
    m_film.reset();
    m_tampon.close();
    m_bayt.clear();
    m_kare = QImage();
    m_boyut = QSize();
    // Only the top strip collapses. The header banner keeps its last fixed width.
    if (m_uyum == Uyum::Yukseklik)
        setFixedHeight(0);
    update();
}

int HareketliResim::kareSayisi() const
{
    return m_film ? m_film->frameCount() : (m_kare.isNull() ? 0 : 1);
}

bool HareketliResim::oynuyor() const
{
    return m_film && m_film->state() == QMovie::Running;
}

void HareketliResim::kareDegisti()
{
    if (m_film)
        m_kare = m_film->currentImage();
    update();
}

void HareketliResim::paintEvent(QPaintEvent*)
{
    if (m_kare.isNull())
        return;
    QPainter p(this);
    if (m_uyum == Uyum::Genislik) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_kare);
        return;
    }
    const int x = (width() - m_kare.width()) / 2;
    const int y = (height() - m_kare.height()) / 2;
    // The bands beside a narrower frame take the colour of its left and right pixel columns at
    // mid-height. For example, an 800-wide strip with a 600-wide frame gives x = 100, bands 0..100
    // and 700..800.
    if (x > 0) {
        const int orta = m_kare.height() / 2;
        p.fillRect(QRect(0, 0, x, height()), m_kare.pixelColor(0, orta));
        p.fillRect(QRect(x + m_kare.width(), 0, width() - x - m_kare.width(), height()),
                   m_kare.pixelColor(m_kare.width() - 1, orta));
    }
    p.drawImage(QPoint(x, y), m_kare);
}

} // namespace zelvar
