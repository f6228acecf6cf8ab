/*
 * Draws the demo pictures and documents with QPainter and returns them as encoded bytes: part
 * pictures and announcement pictures as JPEG, animated banners as GIF frames handed to gifYaz, a
 * footer strip as BMP, and table reports as A4 PDF. The shared helpers do the common work: yazi
 * builds every font, sigan shrinks a font until a text fits, bannerKaresi draws one banner frame,
 * and kodla encodes an image through an in-memory buffer. No state is shared between calls beyond
 * the two constant colours.
 */
#include "gorseller.h"

#include "gifyazici.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cmath>

namespace zelvar::veri
{

namespace
{

const QColor kLacivert(0, 64, 128);
const QColor kTuruncu(230, 120, 20);

// The image is written into the byte array through a QBuffer. An unknown format or a failed save
// throws instead of returning empty bytes.
QByteArray kodla(const QImage& resim, const char* bicim, int kalite = 85)
{
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    if (!resim.save(&tampon, bicim, kalite))
        throw std::runtime_error(std::string("resim yazılamadı: ") + bicim);
    return b;
}

// The hue comes from the hash of the group name, folded into 0–359. The same group name gives the
// same colour, so every part of a group gets one tint.
QColor grupRengi(const QString& grup)
{
    const uint h = qHash(grup) % 360;
    return QColor::fromHsv(int(h), 120, 200);
}

// The shape is chosen by a case-sensitive search in the group name, so names must be upper case
// with the dotted İ. The checks run in order, and a name containing both FREN and FİLTRE draws the
// brake disc. save/restore hands the caller back its pen and brush. For the 200×200 square used by
// parcaResmi, r = 100 − 6 = 94.
void parcaSekli(QPainter& p, const QString& grup, const QRectF& alan)
{
    p.save();
    p.setPen(QPen(QColor(40, 40, 40), 4));
    const QPointF m = alan.center();
    const double r = std::min(alan.width(), alan.height()) / 2 - 6;
    if (grup.contains(QStringLiteral("FREN"))) {
        p.setBrush(QColor(170, 170, 175));
        p.drawEllipse(m, r, r);
        p.setBrush(QColor(90, 90, 95));
        p.drawEllipse(m, r * 0.35, r * 0.35);
        // Five bolt holes, 72° apart, sit on a circle of 0.55·r.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            p.drawEllipse(QPointF(m.x() + std::cos(a) * r * 0.55, m.y() + std::sin(a) * r * 0.55), 6, 6);
        }
    } else if (grup.contains(QStringLiteral("FİLTRE"))) {
        p.setBrush(QColor(240, 200, 60));
        p.drawRoundedRect(QRectF(m.x() - r * 0.6, m.y() - r, r * 1.2, r * 2), 14, 14);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        // Seven lines split the body's height 2·r into eight equal bands. Starting at 1 keeps
        // lines off the rounded ends.
        for (int i = 1; i < 8; ++i) {
            const double y = m.y() - r + i * r * 2 / 8;
            p.drawLine(QPointF(m.x() - r * 0.6, y), QPointF(m.x() + r * 0.6, y));
        }
    } else if (grup.contains(QStringLiteral("SÜSPANSİYON"))) {
        p.setBrush(QColor(200, 60, 50));
        p.drawRect(QRectF(m.x() - r * 0.18, m.y() - r, r * 0.36, r * 2));
        p.setPen(QPen(QColor(30, 30, 30), 5));
        // The coil lines start at −0.8·r and step 0.26·r. The seventh starts at +0.76·r and slopes
        // down to +0.89·r, which stays inside the body.
        for (int i = 0; i < 7; ++i) {
            const double y = m.y() - r * 0.8 + i * r * 0.26;
            p.drawLine(QPointF(m.x() - r * 0.45, y), QPointF(m.x() + r * 0.45, y + r * 0.13));
        }
    } else {
        QPainterPath disli;
        const int dis = 10;
        // The loop runs 21 points, i = 0…20, at angle i·π/10, so the last point closes the outline
        // back at 2π. Even points lie on r and odd points on 0.8·r, giving ten teeth.
        for (int i = 0; i <= dis * 2; ++i) {
            const double a = i * M_PI / dis;
            const double rr = (i % 2 == 0) ? r : r * 0.8;
            const QPointF n(m.x() + std::cos(a) * rr, m.y() + std::sin(a) * rr);
            if (i == 0)
                disli.moveTo(n);
            else
                disli.lineTo(n);
        }
        p.setBrush(QColor(120, 140, 160));
        p.drawPath(disli);
        p.setBrush(Qt::white);
        p.drawEllipse(m, r * 0.3, r * 0.3);
    }
    p.restore();
}

// Sizes are in pixels, so text keeps its proportion to the picture, and in pdfYaz it keeps its
// proportion to the 150 dpi page.
QFont yazi(int piksel, bool kalin = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(piksel);
    f.setBold(kalin);
    return f;
}

// The largest font up to `piksel` in which `metin` fits into `genislik`.
QFont sigan(const QString& metin, int piksel, bool kalin, int genislik)
{
    QFont f = yazi(piksel, kalin);
    // The size drops one pixel at a time and stops at 8. A text too long even at 8 px is returned
    // at 8 px and still overflows.
    while (piksel > 8 && QFontMetrics(f).horizontalAdvance(metin) > genislik)
        f = yazi(--piksel, kalin);
    return f;
}

// kare is the frame index, from 0 to kareSayisi − 1. An empty alt draws the title alone over the
// full height.
QImage bannerKaresi(int g, int y, int kare, int kareSayisi, const QString& metin, const QString& alt)
{
    QImage r(g, y, QImage::Format_RGB32);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gr(0, 0, g, y);
    gr.setColorAt(0, kLacivert);
    gr.setColorAt(1, QColor(0, 102, 204));
    p.fillRect(r.rect(), gr);
    // A light stripe sweeps across from frame to frame.
    const double x = (g + 200.0) * kare / kareSayisi - 100.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + 60, 0), QPointF(x + 20, y), QPointF(x - 40, y)}));
    p.setPen(Qt::white);
    // The title gets half the height without a subtitle and a third with one, never below 12 px.
    // For a 100 px banner with a subtitle that is 33 px, and for a 40 px strip without one it is
    // 20 px.
    p.setFont(sigan(metin, std::max(12, alt.isEmpty() ? y / 2 : y / 3), true, g - 40));
    p.drawText(QRect(10, 0, g - 20, alt.isEmpty() ? y : y * 6 / 10), Qt::AlignCenter, metin);
    if (!alt.isEmpty()) {
        p.setPen(kTuruncu.lighter(130));
        p.setFont(sigan(alt, std::max(10, y / 5), false, g - 40));
        p.drawText(QRect(10, y * 55 / 100, g - 20, y * 4 / 10), Qt::AlignCenter, alt);
    }
    return r;
}

} // namespace

// Builds a 480×360 card: a tint of the group colour fading to white, the shape centred in the
// upper part, the barcode at the left and brand plus model at the right of the same top strip, the
// wrapped name below, and the stock number at the bottom.
QByteArray parcaResmi(const ParcaGorunumu& parca)
{
    QImage r(480, 360, QImage::Format_RGB32);
    r.fill(Qt::white);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gr(0, 0, 0, 360);
    gr.setColorAt(0, grupRengi(parca.anagrup).lighter(140));
    gr.setColorAt(1, Qt::white);
    p.fillRect(r.rect(), gr);
    parcaSekli(p, parca.anagrup, QRectF(140, 50, 200, 200));
    p.setPen(kLacivert);
    p.setFont(yazi(22, true));
    p.drawText(QRect(10, 8, 460, 34), Qt::AlignLeft | Qt::AlignVCenter, parca.barkod);
    p.setFont(yazi(14));
    p.drawText(QRect(10, 8, 460, 34), Qt::AlignRight | Qt::AlignVCenter, parca.marka + QLatin1Char(' ') + parca.model);
    p.setPen(Qt::black);
    p.setFont(yazi(18, true));
    // The name wraps inside a 56 px band, so about two lines of 18 px bold text fit.
    p.drawText(QRect(10, 262, 460, 56), Qt::AlignCenter | Qt::TextWordWrap, parca.adi);
    p.setPen(QColor(120, 120, 120));
    p.setFont(yazi(12));
    p.drawText(QRect(10, 326, 460, 28), Qt::AlignCenter,
               QStringLiteral("Zelvar Otomotiv · Stok No %1").arg(parca.stokno));
    p.end();
    return kodla(r, "JPEG", 80);
}

// All six frames carry the same text, so only the light stripe moves. With g = 360 the stripe's
// left edge is at 460·k/6 − 100, that is −100, −23, 53, 130, 207 and 283 for k = 0…5.
QByteArray basBanner()
{
    QList<QImage> kareler;
    for (int i = 0; i < 6; ++i)
        kareler << bannerKaresi(360, 100, i, 6, QStringLiteral("ZELVAR OTOMOTİV"),
                                QStringLiteral("Bayi Sipariş Sistemi"));
    return gifYaz(kareler, 25);
}

QByteArray seritBanner()
{
    QList<QImage> kareler;
    const QStringList metinler = {QStringLiteral("Fren grubunda kampanya: liste fiyatına %15 indirim"),
                                  QStringLiteral("Saat 15:00'e kadar verilen siparişler aynı gün kargoda"),
                                  QStringLiteral("Yeni ürünler her hafta Yeni Stoklar sekmesinde")};
    // Each message is its own frame, and its index also places the stripe. With three frames the
    // stripe lands at −100, 367 and 833 px on the 1200 px strip.
    for (int i = 0; i < metinler.size(); ++i)
        kareler << bannerKaresi(1200, 40, i, metinler.size(), metinler[i], QString());
    return gifYaz(kareler, 300);
}

QByteArray altBanner()
{
    // Low strips: the window keeps its height for the lists.
    QImage r(1200, 32, QImage::Format_RGB32);
    QPainter p(&r);
    QLinearGradient gr(0, 0, 1200, 0);
    gr.setColorAt(0, kTuruncu);
    gr.setColorAt(1, kTuruncu.darker(130));
    p.fillRect(r.rect(), gr);
    p.setPen(Qt::white);
    p.setFont(yazi(17, true));
    p.drawText(r.rect(), Qt::AlignCenter,
               QStringLiteral("Zelvar Otomotiv  ·  Müşteri Hizmetleri 0 850 000 00 00  ·  siparis@zelvar.example"));
    p.end();
    return kodla(r, "BMP");
}

// The hue steps by 67° per number, modulo 360: no = 1 gives 67, no = 2 gives 134, and no = 6 gives
// 42. Neighbouring announcements therefore get clearly different colours.
QByteArray duyuruResmi(int no, const QString& baslik, const QString& altYazi)
{
    QImage r(600, 400, QImage::Format_RGB32);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor renk = QColor::fromHsv((no * 67) % 360, 160, 170);
    QLinearGradient gr(0, 0, 600, 400);
    gr.setColorAt(0, renk);
    gr.setColorAt(1, renk.darker(170));
    p.fillRect(r.rect(), gr);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(520, 60), 160, 160);
    p.drawEllipse(QPointF(60, 380), 120, 120);
    p.setPen(Qt::white);
    p.setFont(yazi(40, true));
    p.drawText(QRect(30, 60, 540, 170), Qt::AlignCenter | Qt::TextWordWrap, baslik);
    p.setFont(yazi(22));
    p.drawText(QRect(30, 240, 540, 100), Qt::AlignCenter | Qt::TextWordWrap, altYazi);
    p.setFont(yazi(14, true));
    p.drawText(QRect(30, 350, 540, 30), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("ZELVAR OTOMOTİV"));
    p.end();
    return kodla(r, "JPEG", 85);
}

// Lays out the title block, then the information lines, then the table, then the footnote. y is
// the running top of the next item in device pixels. The inner block ends the painter and destroys
// the writer before the buffer's bytes are returned.
QByteArray pdfYaz(const PdfBelgesi& belge)
{
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&tampon);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // More than six columns switch the page to landscape so the columns stay readable.
        pdf.setPageOrientation(belge.sutunlar.size() > 6 ? QPageLayout::Landscape : QPageLayout::Portrait);
        pdf.setResolution(150);
        pdf.setTitle(belge.baslik);
        pdf.setCreator(QStringLiteral("Zelvar Otomotiv B2B"));
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        QPainter p(&pdf);
        const QRect alan = p.viewport();
        const int g = alan.width();
        const int h = alan.height();
        int y = 0;

        // Shared by the first page and every page break. It advances y by 72 px: a 58 px heading
        // and a 14 px gap under the rule.
        auto baslikYaz = [&] {
            p.setPen(kLacivert);
            p.setFont(yazi(34, true));
            p.drawText(QRect(0, y, g, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZELVAR OTOMOTİV"));
            p.setFont(yazi(26, true));
            p.drawText(QRect(0, y, g, 50), Qt::AlignRight | Qt::AlignVCenter, belge.baslik);
            y += 58;
            p.setPen(QPen(kLacivert, 3));
            p.drawLine(0, y, g, y);
            y += 14;
        };
        baslikYaz();
        p.setPen(Qt::black);
        p.setFont(yazi(20));
        for (const QString& satir : belge.bilgiler) {
            p.drawText(QRect(0, y, g, 30), Qt::AlignLeft | Qt::AlignVCenter, satir);
            y += 30;
        }
        y += 12;

        const int n = int(belge.sutunlar.size());
        if (n > 0) {
            const int satirBoyu = 28;
            // The width is divided evenly with integer division, so up to n − 1 pixels stay unused
            // at the right edge.
            const int sutunG = g / n;
            auto sutunBasligi = [&] {
                p.fillRect(QRect(0, y, g, satirBoyu + 4), kLacivert);
                p.setPen(Qt::white);
                p.setFont(yazi(17, true));
                for (int c = 0; c < n; ++c) {
                    QString m = belge.sutunlar[c];
                    // A leading '>' marks a right-aligned column, used for numbers. It is stripped
                    // from the header text here, and the rows look it up again from the column
                    // name.
                    const bool sag = m.startsWith(QLatin1Char('>'));
                    if (sag)
                        m.remove(0, 1);
                    p.drawText(QRect(c * sutunG + 6, y, sutunG - 12, satirBoyu + 4),
                               (sag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, m);
                }
                y += satirBoyu + 6;
            };
            sutunBasligi();
            p.setFont(yazi(16));
            for (int r = 0; r < belge.satirlar.size(); ++r) {
                // A row that would end within 60 px of the bottom starts a new page. That page
                // repeats the document heading and the column headers, then resets the body font,
                // because sutunBasligi left a bold 17 px font set.
                if (y + satirBoyu > h - 60) {
                    pdf.newPage();
                    y = 0;
                    baslikYaz();
                    sutunBasligi();
                    p.setFont(yazi(16));
                }
                if (r % 2 == 1)
                    p.fillRect(QRect(0, y, g, satirBoyu), QColor(239, 239, 239));
                p.setPen(Qt::black);
                const QStringList& hucreler = belge.satirlar[r];
                // Cells beyond the column count are ignored, and a short row leaves its last
                // columns blank.
                for (int c = 0; c < n && c < hucreler.size(); ++c) {
                    const bool sag = belge.sutunlar[c].startsWith(QLatin1Char('>'));
                    p.drawText(QRect(c * sutunG + 6, y, sutunG - 12, satirBoyu),
                               (sag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                               p.fontMetrics().elidedText(hucreler[c], Qt::ElideRight, sutunG - 12));
                }
                y += satirBoyu;
            }
            if (belge.satirlar.isEmpty()) {
                p.setPen(QColor(110, 110, 110));
                p.drawText(QRect(0, y, g, satirBoyu), Qt::AlignCenter, QStringLiteral("Kayıt bulunamadı"));
                y += satirBoyu;
            }
            y += 16;
        }
        if (!belge.dipNot.isEmpty()) {
            // The footnote moves to a new page when less than 80 px remain. It then wraps into
            // whatever height is left.
            if (y + 80 > h) {
                pdf.newPage();
                y = 0;
            }
            p.setPen(QColor(60, 60, 60));
            p.setFont(yazi(17));
            p.drawText(QRect(0, y, g, h - y), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, belge.dipNot);
        }
        p.end();
    }
    return bayt;
}

} // namespace zelvar::veri
