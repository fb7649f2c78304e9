/*
 * Zeroes the metrics that would inset or space a tool bar's controls and paints the bar as one
 * filled rectangle, leaving all else to the base style.
 */
#include "FlatToolBarStyle.h"

#include <QPainter>
#include <QStyleOption>

int FlatToolBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const {
    switch (metric) {
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
        case PM_ToolBarHandleExtent:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void FlatToolBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (element == CE_ToolBar) {
        // Returning here keeps the base style from drawing its own bar over the fill.
        painter->fillRect(option->rect, face_);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
