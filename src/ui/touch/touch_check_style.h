#pragma once

#include <QProxyStyle>

// The application's style with check boxes drawn for a finger and for dark panels: a large
// rounded box with a gold rim, filled gold with a dark tick when checked. The platform style
// draws a small box in the palette's colours, which vanishes on the game's dark panels and
// leaves only a thin tick to read.
class touch_check_style : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int INDICATOR_SIDE = 30;

    // Wraps the style the application has now.
    static void install();

    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
