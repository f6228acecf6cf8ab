#pragma once

// A focus that shows. The base style marks the focused control in the highlight colour, which
// on this program's pale selection blue is all but invisible, and only after a key moved the
// focus. This style draws a solid frame in a strong colour around the focused edit, button,
// list or grid, and around the focused cell of a grid, however the focus came there.

#include <QColor>
#include <QProxyStyle>

namespace zelvar
{

inline const QColor kOdakRengi(0, 102, 204);

class OdakCercevesi : public QProxyStyle
{
    Q_OBJECT
public:
    // Draws over `temel` (owned from here on).
    explicit OdakCercevesi(QStyle* temel);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

} // namespace zelvar
