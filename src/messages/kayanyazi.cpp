/*
 * Scrolls a list of text and picture items from right to left. The items form one strip with kAra
 * pixels between them, and paintEvent puts the strip's left edge at width() - m_kayma. A
 * QBasicTimer ticks every kAdimMs while zamaniAyarla finds it is needed. Each tick measures the
 * real time since the previous one on m_saat, caps it at kEnUzunAdim and passes it to ilerlet,
 * which wraps m_kayma after a full pass.
 */
#include "kayanyazi.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTimerEvent>

#include <cmath>

namespace zelvar
{

namespace
{

constexpr int kAra = 80;        // blank between two items
constexpr int kAdimMs = 16;     // repaint interval while moving
// For example, a 500 ms stall moves the strip only as far as 80 ms would: 7.2 pixels at the
// default 90 px/s.
constexpr int kEnUzunAdim = 80; // a longer stall (a busy machine) is not made up by a jump

} // namespace

KayanYazi::KayanYazi(QWidget* ust) : QWidget(ust)
{
    // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
}

QString KayanYazi::duzMetin(const QString& html)
{
    QString s = QTextDocumentFragment::fromHtml(html).toPlainText();
    // Non-breaking spaces from &nbsp; become ordinary blanks first, so the collapse and trim below
    // treat them like any other. For example, "<b>Yeni</b>&nbsp;&nbsp;ürün\n" becomes "Yeni ürün".
    s.replace(QChar::Nbsp, QLatin1Char(' '));
    static const QRegularExpression bosluklar(QStringLiteral("\\s+"));
    return s.replace(bosluklar, QStringLiteral(" ")).trimmed();
}

void KayanYazi::temizle()
{
    m_ogeler.clear();
    m_kayma = 0;
    erisilebilirlikYaz();
    zamaniAyarla();
    update();
}

void KayanYazi::metinEkle(const QString& metin, bool html)
{
    m_ogeler.append({html ? duzMetin(metin) : metin, {}});
    erisilebilirlikYaz();
    zamaniAyarla();
    update();
}

void KayanYazi::resimEkle(const QPixmap& resim)
{
    // The accessible name is not rewritten, because pictures add nothing to gorunenMetin.
    m_ogeler.append({{}, resim});
    zamaniAyarla();
    update();
}

QString KayanYazi::gorunenMetin() const
{
    QStringList metinler;
    for (const Oge& o : m_ogeler)
        if (o.resim.isNull())
            metinler << o.metin;
    return metinler.join(QStringLiteral("   "));
}

QPixmap KayanYazi::resim(int oge) const
{
    // An index out of range, or an item that is text, gives a null pixmap.
    return oge >= 0 && oge < m_ogeler.size() ? m_ogeler[oge].resim : QPixmap();
}

void KayanYazi::setResimAdi(const QString& ad)
{
    m_resimAdi = ad;
    erisilebilirlikYaz();
}

void KayanYazi::erisilebilirlikYaz()
{
    // Says what it scrolls; a strip of pictures alone keeps the name it was given.
    const QString metin = gorunenMetin();
    setAccessibleName(metin.isEmpty() ? m_resimAdi : metin);
}

void KayanYazi::baslat()
{
    m_calisiyor = true;
    zamaniAyarla();
}

void KayanYazi::durdur()
{
    m_calisiyor = false;
    zamaniAyarla();
}

void KayanYazi::zamaniAyarla()
{
    // Runs only when started, visible and holding items. Each caller re-evaluates this after
    // changing any of the three.
    const bool gerek = m_calisiyor && isVisible() && !m_ogeler.isEmpty();
    if (gerek && !m_zaman.isActive()) {
        // The clock and m_sonMs restart together, so time spent stopped or hidden is never made up
        // by a jump.
        m_saat.start();
        m_sonMs = 0;
        m_zaman.start(kAdimMs, Qt::PreciseTimer, this);
    } else if (!gerek && m_zaman.isActive()) {
        m_zaman.stop();
    }
}

int KayanYazi::ogeGenisligi(const Oge& o) const
{
    // Pictures are measured in logical pixels: a 200-pixel-wide pixmap at ratio 2 takes 100.
    if (!o.resim.isNull())
        return qRound(o.resim.width() / o.resim.devicePixelRatio());
    return fontMetrics().horizontalAdvance(o.metin);
}

int KayanYazi::seritGenisligi() const
{
    int g = 0;
    for (const Oge& o : m_ogeler)
        g += ogeGenisligi(o) + kAra;
    // Every item adds its gap, so the last one is taken back. For example, items of 100 and 50
    // give 100+80+50+80-80 = 230.
    return g > 0 ? g - kAra : 0;
}

void KayanYazi::ilerlet(qint64 ms)
{
    if (ms <= 0 || m_ogeler.isEmpty())
        return;
    m_kayma += double(m_hiz) * double(ms) / 1000.0;
    // One pass: from entering at the right edge until the last item has left at the left.
    const double tur = double(width() + seritGenisligi());
    if (tur > 0 && m_kayma > tur)
        m_kayma = std::fmod(m_kayma, tur);
    update();
}

void KayanYazi::timerEvent(QTimerEvent* olay)
{
    if (olay->timerId() != m_zaman.timerId()) {
        QWidget::timerEvent(olay);
        return;
    }
    const qint64 simdi = m_saat.elapsed();
    // The gap is measured against the previous tick, so an irregular tick rate does not change the
    // speed.
    ilerlet(qMin<qint64>(simdi - m_sonMs, kEnUzunAdim));
    m_sonMs = simdi;
}

void KayanYazi::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    zamaniAyarla();
}

void KayanYazi::hideEvent(QHideEvent* olay)
{
    QWidget::hideEvent(olay);
    zamaniAyarla();
}

void KayanYazi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(backgroundRole()));
    if (m_ogeler.isEmpty())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(palette().color(foregroundRole()));
    double x = width() - m_kayma;
    for (const Oge& o : m_ogeler) {
        const int g = ogeGenisligi(o);
        // Items wholly off either edge are skipped, but their width still advances x.
        if (x + g >= 0 && x <= width()) {
            if (!o.resim.isNull()) {
                const int h = qRound(o.resim.height() / o.resim.devicePixelRatio());
                p.drawPixmap(QPointF(x, (height() - h) / 2.0), o.resim);
            } else {
                // One spare pixel keeps rounding from clipping the last glyph.
                p.drawText(QRectF(x, 0, g + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, o.metin);
            }
        }
        x += g + kAra;
    }
}

QSize KayanYazi::sizeHint() const
{
    return {200, qMax(fontMetrics().height(), 20)};
}

} // namespace zelvar
