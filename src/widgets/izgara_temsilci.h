#pragma once

// The grid's cell painter: the row colours, tick boxes, icons, texts and cut numbers.

#include "izgara_ortak.h"

#include <QStyledItemDelegate>

namespace zelvar
{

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
