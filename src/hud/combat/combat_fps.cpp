/*
 * Shows the measured frame rate as text and stays in a corner of its parent. Each settings change
 * runs _apply_setting, which hides the label or connects _step to the frame clock; _step then
 * renews the text about twice a second. Placement is separate: _place runs at construction, from
 * set_landscape and, through an event filter, on each resize of the parent.
 */
#include "hud/combat/combat_fps.h"

#include "client/state/game_settings.h"
#include "core/frame_clock.h"

#include <QEvent>
#include <cmath>

combat_fps::combat_fps(QWidget* parent, FrameClock* clock, GameSettings* settings)
    : GameOutlinedLabel(parent),
      _clock(clock ? *clock : FrameClock::instance()),
      _settings(settings ? settings : GameSettings::instance())
{
    setObjectName("CombatFps");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    set_colors(QColor(0xc5, 0xe9, 0xc8), QColor(0x15, 0x1b, 0x19), 3);
    set_pixel_size(14);
    setFixedSize(SIZE);
    if (_settings) {
        connect(_settings, &GameSettings::changed, this, &combat_fps::_apply_setting);
    }
    if (parent) {
        // A child is not told of its parent's resize, so the label has to watch for it.
        parent->installEventFilter(this);
    }
    _place();
    _apply_setting();
}

void combat_fps::set_landscape(bool landscape)
{
    _landscape = landscape;
    _place();
}

void combat_fps::_apply_setting()
{
    const bool shown = _settings && _settings->values().value("show_fps").toBool(false);
    setVisible(shown);
    // Dropped first in either case: any settings change lands here, and a second connection would
    // count each frame twice.
    disconnect(_frames);
    _frames = {};
    _gathered = 0.0;
    if (!shown) {
        setText(QString());
        return;
    }
    raise();
    _show_rate();
    _frames = connect(&_clock, &FrameClock::frame, this, &combat_fps::_step);
}

void combat_fps::_step(double seconds)
{
    _gathered += seconds;
    if (_gathered >= REFRESH) {
        _gathered = 0.0;
        _show_rate();
    }
}

void combat_fps::_show_rate()
{
    setText(QString("FPS %1").arg(std::lround(_clock.measured_fps())));
}

bool combat_fps::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        _place();
    }
    return GameOutlinedLabel::eventFilter(watched, event);
}

void combat_fps::_place()
{
    const QWidget* host = parentWidget();
    if (host == nullptr) {
        return;
    }
    if (_landscape) {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A parent 800 wide puts the label at x = 672.
        move(host->width() - 28 - SIZE.width(), 0);
    } else {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        move(PORTRAIT_INSET, host->height() - PORTRAIT_INSET - SIZE.height());
    }
}
