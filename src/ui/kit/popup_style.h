#pragma once

#include <QColor>

class QWidget;

// The pale blue-white glow around floating panels and dialogs.
class popup_style {
public:
    static constexpr int GLOW_SIZE = 7;
    static constexpr int GLOW_OFFSET_Y = 3;
    static QColor glow_color();

    // Gives a flat panel (one drawn in code) the glow. A panel whose look comes from a
    // picture (marked with the `panel_picture` property) or that already carries a graphics
    // effect is left as it is, so a second call changes nothing.
    static void apply(QWidget* panel);

    popup_style() = delete;
};
