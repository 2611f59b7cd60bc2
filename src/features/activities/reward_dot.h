#pragma once

#include "ui/text/game_outlined_label.h"

// The red "●" of a button with a reward waiting: a child of the button that keeps to the
// button's top-right corner as it resizes and lets every press through to the button.
class reward_dot : public GameOutlinedLabel {
    Q_OBJECT
public:
    static constexpr int FONT_SIZE = 18;
    static constexpr int LEFT_OFFSET = -20;
    static const QColor FILL;
    static const QColor OUTLINE;
    static constexpr int OUTLINE_SIZE = 3;

    explicit reward_dot(QWidget* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _place();
};
