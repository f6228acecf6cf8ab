#pragma once

// The grid's footer: sums and counts under their columns.

#include "izgara_ortak.h"

#include <QWidget>

namespace zelvar
{

class IzgaraAltBilgi : public QWidget
{
    Q_OBJECT
public:
    IzgaraAltBilgi(IzgaraOrtak* ortak, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    IzgaraOrtak* m_ortak;
};

} // namespace zelvar
