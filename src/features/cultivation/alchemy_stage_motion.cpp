/*
 * Flies herb cards into the product card, raises the pill and animates the flame, by elapsed time
 * handed in by the caller. start_absorb and burst_pill set up a run, and advance steps it and
 * reports the end of the flight. The flame runs separately through step_flame. The stop and reset
 * methods take the transforms and tints off again.
 */
#include "features/cultivation/alchemy_stage_motion.h"

#include "features/cultivation/alchemy_card.h"
#include "features/cultivation/alchemy_stage.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/game_picture_view.h"

#include <QEasingCurve>
#include <QVector4D>
#include <algorithm>
#include <cmath>

namespace {

// Calls on a QTransform apply to a point in reverse: it is shifted so that the anchor is the
// origin, scaled, then shifted back, which leaves the anchor fixed.
QTransform scale_about(QPointF anchor, double sx, double sy)
{
    QTransform transform;
    transform.translate(anchor.x(), anchor.y());
    transform.scale(sx, sy);
    transform.translate(-anchor.x(), -anchor.y());
    return transform;
}

double share(double time, double from, double to)
{
    return std::clamp((time - from) / (to - from), 0.0, 1.0);
}

}  // namespace

void alchemy_stage_motion::start_absorb(const QList<int>& cards)
{
    // An earlier run must end first, as this clears _cards and resets their look. Positions are
    // not restored, so _from records where the cards stand now.
    stop_absorb();
    _cards = cards;
    _from.clear();
    for (int index : cards) {
        _from.append(_stage->card(index)->geometry());
    }
    _absorb_time = 0.0;
    _absorb_running = !cards.isEmpty();
    _swelling = !cards.isEmpty();
}

void alchemy_stage_motion::stop_absorb()
{
    for (int index : std::as_const(_cards)) {
        _stage->card(index)->set_motion(1.0, 1.0);
    }
    _stage->card(alchemy_stage::PRODUCT_CARD)->set_motion(1.0, 1.0);
    _cards.clear();
    _absorb_running = false;
    _swelling = false;
}

void alchemy_stage_motion::_place_absorb()
{
    const QPointF target = _stage->card(alchemy_stage::PRODUCT_CARD)->geometry().center();
    const double t = share(_absorb_time, 0.0, ABSORB_SECONDS);
    // Cubed for a slow start: halfway through the time a card has covered an eighth of the way.
    const double flight = t * t * t;
    for (qsizetype index = 0; index < _cards.size(); ++index) {
        alchemy_card* card = _stage->card(_cards[index]);
        const QPointF start = _from[index].center();
        const QPointF centre = start + (target - start) * flight;
        QRect moved = _from[index];
        moved.moveCenter(centre.toPoint());
        card->move(moved.topLeft());
        card->set_motion(1.0 - 0.7 * t, 1.0 - t);
    }
    // Both branches give 1.12 at ABSORB_SECONDS, so the swell turns back towards 1.0 without a
    // jump.
    const double swell = _absorb_time < ABSORB_SECONDS ? 1.0 + 0.12 * share(_absorb_time, 0.24, ABSORB_SECONDS)
                                                       : 1.12 - 0.12 * share(_absorb_time, ABSORB_SECONDS, SWELL_END);
    _stage->card(alchemy_stage::PRODUCT_CARD)->set_motion(swell, 1.0);
}

void alchemy_stage_motion::burst_pill(bool waste)
{
    stop_pill();
    if (!_stage->geometry().has_value()) {
        return;
    }
    _pill_waste = waste;
    _pill_time = 0.0;
    _pill_running = true;
    _stage->pill()->show();
    _stage->pill()->raise();
    // Placed for time 0 at once, fully transparent, so the pill isn't seen at its resting place
    // first.
    _place_pill();
}

void alchemy_stage_motion::stop_pill()
{
    _pill_running = false;
    _stage->pill()->hide();
    drawing_transform::clear(_stage->pill());
    if (_stage->geometry().has_value()) {
        _stage->pill()->setGeometry(_stage->geometry()->pill.toRect());
    }
}

void alchemy_stage_motion::_place_pill()
{
    const QRectF end = _stage->geometry()->pill;
    const QPointF from = _stage->card(alchemy_stage::PRODUCT_CARD)->geometry().center();
    // OutBack passes 1 before it returns to it, so the pill overshoots its end point and its scale
    // briefly exceeds 1.15.
    static const QEasingCurve BACK(QEasingCurve::OutBack);
    const double rise = BACK.valueForProgress(share(_pill_time, 0.0, PILL_RISE));
    QRectF rect = end;
    rect.moveCenter(from + (end.center() - from) * rise);
    _stage->pill()->setGeometry(rect.toRect());
    double scale = 0.3 + (1.15 - 0.3) * rise;
    if (_pill_time > PILL_RISE) {
        scale = 1.15 - 0.15 * share(_pill_time, PILL_RISE, PILL_RISE + PILL_SETTLE);
    }
    const float alpha = static_cast<float>(share(_pill_time, 0.0, PILL_FADE));
    const QVector4D tint = _pill_waste ? QVector4D(0.45f, 0.43f, 0.4f, alpha) : QVector4D(1.0f, 1.0f, 1.0f, alpha);
    drawing_transform::set_tint(_stage->pill(), tint);
    if (drawing_transform* drawing = drawing_transform::on(_stage->pill())) {
        drawing->set_transform(drawing_transform::scale_about_centre(rect.size(), scale));
    }
}

bool alchemy_stage_motion::advance(double dt_seconds)
{
    bool finished = false;
    if (_absorb_running || _swelling) {
        _absorb_time += dt_seconds;
        _place_absorb();
        // True is returned once per run, since the flag falls here, while _swelling keeps the
        // product card moving until SWELL_END.
        if (_absorb_running && _absorb_time >= ABSORB_SECONDS) {
            _absorb_running = false;
            finished = true;
        }
        if (_absorb_time >= SWELL_END) {
            _swelling = false;
            _stage->card(alchemy_stage::PRODUCT_CARD)->set_motion(1.0, 1.0);
        }
    }
    if (_pill_running && _pill_time < PILL_RISE + PILL_SETTLE) {
        _pill_time += dt_seconds;
        _place_pill();
    }
    return finished;
}

void alchemy_stage_motion::step_flame(double dt_seconds, double target, double flicker_time)
{
    // Closes a share of the gap: 0.1 s covers half of it, and the cap makes 0.2 s or more land on
    // the target instead of passing it.
    _flame_level += (target - _flame_level) * std::min(1.0, dt_seconds * 5.0);
    const double flicker = std::sin(10.0 * flicker_time) * 0.05 + std::sin(16.7 * flicker_time + 1.3) * 0.035;
    GamePictureView* flame = _stage->flame();
    flame->show();
    // 70% down the flame picture is the line of the furnace's feet in the stage geometry, so the
    // flame stretches from there.
    const QPointF anchor(flame->width() / 2.0, flame->height() * 0.7);
    const float opacity = static_cast<float>(std::clamp(0.25 + 0.75 * _flame_level + flicker, 0.0, 1.0));
    drawing_transform::set_tint(flame, QVector4D(1.0f, 1.0f, 1.0f, opacity));
    if (drawing_transform* drawing = drawing_transform::on(flame)) {
        drawing->set_transform(
            scale_about(anchor, 1.0 + 0.4 * flicker, (0.55 + 0.55 * _flame_level) * (1.0 + flicker)));
    }
    const float warm = static_cast<float>(_flame_level * 0.6);
    drawing_transform::set_tint(_stage->furnace(),
                                QVector4D(1.0f + 0.18f * warm, 1.0f + 0.1f * warm, 1.0f - 0.08f * warm, 1.0f));
}

void alchemy_stage_motion::reset_flame()
{
    _flame_level = 0.0;
    // step_flame shows the flame on each call and leaves it an opacity near 0.25 at level 0, so
    // putting it out takes this hide.
    _stage->flame()->hide();
    drawing_transform::clear(_stage->flame());
    drawing_transform::clear(_stage->furnace());
}
