/*
 * Lays the content edge to edge in a transparent root and answers Qt's query for the pixel ratio
 * with the render ratio while one is set.
 */
#include "ui/screens/proxy_render_root.h"

#include <QVBoxLayout>

proxy_render_root::proxy_render_root(QWidget* content) : _content(content)
{
    setObjectName("proxy_render_root");
    // What lies beneath the holder shows wherever the content draws nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
}

int proxy_render_root::metric(PaintDeviceMetric metric) const
{
    // Qt passes the fractional ratio as a scaled integer, hence the multiplication and rounding.
    if (metric == PdmDevicePixelRatioScaled && _render_ratio > 0.0) {
        return qRound(_render_ratio * devicePixelRatioFScale());
    }
    return QWidget::metric(metric);
}
