#pragma once

#include "ui/text/game_outlined_label.h"

#include <QMetaObject>

class FrameClock;
class GameSettings;

// The small "FPS %d" read-out in a corner of the battle view, shown only while the setting
// `show_fps` is on: the top right in landscape, the bottom left in portrait, where the top right
// holds the map and landscape buttons. It follows the settings store by itself, keeps itself in
// its parent's corner, and while hidden it does no per-frame work.
class combat_fps : public GameOutlinedLabel {
    Q_OBJECT
public:
    static constexpr double REFRESH = 0.5;
    static constexpr QSize SIZE{100, 20};
    static constexpr int PORTRAIT_INSET = 12;

    // settings: the store to follow; the shared one when none.
    explicit combat_fps(QWidget* parent = nullptr, FrameClock* clock = nullptr, GameSettings* settings = nullptr);

    void set_landscape(bool landscape);
    bool landscape() const { return _landscape; }
    bool running() const { return bool(_frames); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _apply_setting();
    void _step(double seconds);
    void _show_rate();
    void _place();

    FrameClock& _clock;
    GameSettings* _settings;
    QMetaObject::Connection _frames;
    double _gathered = 0.0;
    bool _landscape = false;
};
