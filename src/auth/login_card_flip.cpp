/*
 * Advances a progress value towards the target face with the frame clock and reports it by
 * signals. toggle() may come during a turn: it reverses the target and emits turn_started again,
 * with no turn_finished between. The last frame goes through _apply and then _finish.
 */
#include "auth/login_card_flip.h"

#include "core/frame_clock.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

login_card_flip::login_card_flip(FrameClock& clock, QObject* parent) : QObject(parent), _clock(clock) {}

void login_card_flip::set_duration(double seconds)
{
    _duration = std::round(std::clamp(seconds, 0.0, 1.0) * 100.0) / 100.0;
}

double login_card_flip::_destination() const
{
    return _target == FormMode::REGISTER ? 1.0 : 0.0;
}

void login_card_flip::toggle()
{
    _target = _target == FormMode::LOGIN ? FormMode::REGISTER : FormMode::LOGIN;
    disconnect(_frame_connection);
    _flipping = true;
    Q_EMIT turn_started();
    // Only the way still to go counts: turned back at 0.25, a 0.24 s flip needs 0.06 s. A zero
    // duration ends here, before _frame would divide by it.
    const double span = _duration * std::abs(_destination() - _progress);
    if (span <= INSTANT) {
        _apply(_destination());
        _finish();
        return;
    }
    _frame_connection = connect(&_clock, &FrameClock::frame, this, &login_card_flip::_frame);
}

void login_card_flip::_frame(double dt_seconds)
{
    const double destination = _destination();
    const double step = dt_seconds / _duration;
    const double next =
        destination > _progress ? std::min(destination, _progress + step) : std::max(destination, _progress - step);
    _apply(next);
    if (next == destination) {
        _finish();
    }
}

void login_card_flip::_apply(double progress)
{
    _progress = std::clamp(progress, 0.0, 1.0);
    const FormMode face = _progress >= 0.5 ? FormMode::REGISTER : FormMode::LOGIN;
    if (face != _shown) {
        // The face is announced before the progress, so whoever measures the card on
        // progress_changed finds the new face in place.
        _shown = face;
        Q_EMIT face_changed(face);
    }
    Q_EMIT progress_changed(_progress);
}

void login_card_flip::_finish()
{
    disconnect(_frame_connection);
    _flipping = false;
    Q_EMIT turn_finished();
}

double login_card_flip::horizontal_scale(double progress)
{
    return std::max(0.001, std::abs(std::cos(M_PI * progress)));
}

double login_card_flip::smooth(double progress)
{
    return 3.0 * progress * progress - 2.0 * progress * progress * progress;
}
