/*
 * Adds a two-pixel ring in kOdakRengi on top of a base style. The focus-rectangle primitive is
 * replaced by the ring alone. Line-edit frames, plain frames, push-button panels, combo boxes,
 * spin boxes and tool buttons are drawn by the base style first, and the ring is added when odakta
 * holds.
 */
#include "odakcercevesi.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace zelvar
{

namespace
{

// Two pixels inside `alan`, so the parent's clipping never hides it.
void halkaCiz(QPainter* p, const QRect& alan)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(kOdakRengi, 1));
    // A 1-pixel pen's drawRect covers one pixel past the right and bottom edges, so those edges
    // are pulled in; the second rectangle sits one pixel further inside.
    p->drawRect(alan.adjusted(0, 0, -1, -1));
    p->drawRect(alan.adjusted(1, 1, -2, -2));
    p->restore();
}

// The control drawn is the focused widget itself, not an item or a part drawn for another one.
bool odakta(const QStyleOption* option, const QWidget* widget)
{
    return (option->state & QStyle::State_HasFocus) && widget && widget->hasFocus();
}

} // namespace

OdakCercevesi::OdakCercevesi(QStyle* temel) : QProxyStyle(temel) {}

void OdakCercevesi::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        // Returning here keeps the base style's own focus rectangle from being drawn.
        halkaCiz(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool cerceve = element == PE_FrameLineEdit || element == PE_Frame || element == PE_PanelButtonCommand;
    if (cerceve && odakta(option, widget))
        halkaCiz(painter, option->rect);
}

void OdakCercevesi::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const bool kutu = control == CC_ComboBox || control == CC_SpinBox || control == CC_ToolButton;
    if (kutu && odakta(option, widget))
        halkaCiz(painter, option->rect);
}

} // namespace zelvar
