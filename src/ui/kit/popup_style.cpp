#include "ui/kit/popup_style.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

QColor popup_style::glow_color()
{
    return QColor::fromRgbF(0.94F, 0.96F, 1.0F, 0.17F);
}

void popup_style::apply(QWidget* panel)
{
    if (panel == nullptr || panel->graphicsEffect() != nullptr || panel->property("panel_picture").isValid()) {
        return;
    }
    auto* glow = new QGraphicsDropShadowEffect(panel);
    glow->setColor(glow_color());
    // The blur radius spreads about half its value beyond the edge: twice the glow size.
    glow->setBlurRadius(GLOW_SIZE * 2);
    glow->setOffset(0, GLOW_OFFSET_Y);
    panel->setGraphicsEffect(glow);
}
