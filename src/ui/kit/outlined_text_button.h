#pragma once

#include <QPushButton>

// A button whose caption is drawn as filled glyphs inside a dark outline, readable over any
// picture: the battle view's own buttons stand on the map with no plate behind them. The rest
// (panel, hover tint, icon) is drawn by the style as for any button.
class outlined_text_button : public QPushButton {
    Q_OBJECT
public:
    static constexpr int OUTLINE = 4;
    static const QColor OUTLINE_COLOR;

    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
