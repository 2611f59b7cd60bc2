#pragma once

#include <QPushButton>

// The round dark-jade button of the world map (the world toggle): a translucent fill with a
// pale rim and a soft shadow, and its caption in light gold with a dark outline.
class atlas_round_button : public QPushButton {
    Q_OBJECT
public:
    static constexpr int SIDE = 64;
    static constexpr int FONT_SIZE = 22;
    static constexpr int RADIUS = 32;
    static constexpr int MARGIN = 3;
    static constexpr int SHADOW = 3;

    explicit atlas_round_button(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
