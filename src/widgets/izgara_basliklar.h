#pragma once

// The grid's two headers: the column captions with their filter buttons and sort mark, and
// the row indicator at the left.

#include "izgara_ortak.h"

#include <QHeaderView>

namespace zelvar
{

class IzgaraBasligi : public QHeaderView
{
    Q_OBJECT
public:
    IzgaraBasligi(IzgaraOrtak* ortak, QWidget* parent);
    static QFont baslikYazisi();
    // The filter button inside a section's rectangle.
    static QRect filtreDugmesi(const QRect& bolum);
    // The room a caption gets inside its section, as paintSection draws it.
    static QRect metinAlani(const QRect& bolum, const QString& metin);
    // Tall enough for the visible captions at their widths: two lines, or more when a caption
    // needs them.
    void yuksekligiAyarla();
    // Whether the mouse is pressed on the header: a resize now is the user's.
    bool fareBasili() const { return m_fareBasili; }

signals:
    void filtreIstendi(int bolum, const QPoint& global);

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int dugmedekiBolum(const QPoint& konum) const;

    IzgaraOrtak* m_ortak;
    bool m_dugmeBasili = false;
    bool m_fareBasili = false;
};

// The row indicator: a dark strip with a mark at the focused row.
class IzgaraGostergesi : public QHeaderView
{
    Q_OBJECT
public:
    IzgaraGostergesi(IzgaraOrtak* ortak, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override;

private:
    IzgaraOrtak* m_ortak;
};

} // namespace zelvar
