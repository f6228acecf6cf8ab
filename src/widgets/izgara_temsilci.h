#pragma once

// The grid's cell painter: the row colours, tick boxes, icons, texts and cut numbers.

#include "izgara_ortak.h"

#include <QStyledItemDelegate>

namespace zelvar
{

// A cell's text as it is drawn: whole lines only, as many as the height holds, the last one
// ending in "…" when text remains.
struct SiganMetin {
    QStringList satirlar;
    bool kesik = false;
};
SiganMetin metniSigdir(const QFont& yazi, const QString& metin, QSize alan);
// Where a cell's text goes inside the cell.
QRect hucreMetinAlani(const QRect& hucre);
// The row height that holds that many lines of the font.
int satirlarIcinYukseklik(const QFontMetrics& fm, int satirlar);

class IzgaraTemsilcisi : public QStyledItemDelegate
{
    Q_OBJECT
public:
    IzgaraTemsilcisi(IzgaraOrtak* ortak, QObject* parent);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    IzgaraOrtak* m_ortak;
};

} // namespace zelvar
