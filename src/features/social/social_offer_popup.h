#pragma once

#include "core/deadline_timers.h"
#include "core/frame_clock.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// The content of a summon or follow popup: a wrapping text over two equal buttons, and a
// repeating half-second tick that the presenter uses to count down. The tick lives inside the
// content, so replacing or closing the popup ends it.
class social_offer_popup : public QWidget {
    Q_OBJECT
public:
    static constexpr double TICK_MS = 500.0;
    static constexpr int BUTTON_HEIGHT = 48;

    social_offer_popup(const QString& accept_caption, const QString& decline_caption, QWidget* parent = nullptr);

    // Runs the tick once now, then every TICK_MS until the content goes.
    void start(std::function<void(social_offer_popup*)> tick);

    QLabel* text() const { return _text; }
    QPushButton* accept_button() const { return _accept; }
    QPushButton* decline_button() const { return _decline; }

Q_SIGNALS:
    void accepted();
    void declined();

private:
    void _beat();

    QLabel* _text = nullptr;
    QPushButton* _accept = nullptr;
    QPushButton* _decline = nullptr;
    std::function<void(social_offer_popup*)> _tick;
    DeadlineTimers _timer;
};
