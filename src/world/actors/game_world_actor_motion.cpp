// The per-frame half of the world actor: playback or prediction, the animation clocks, the
// pose of the body sprite, the sheet cell it shows and the flying sword.
#include "core/plane_vector.h"
#include "world/actors/actor_body_sprite.h"
#include "world/actors/actor_flight_rig.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_art.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Counts a timer down and stops at zero, so a frame longer than the time left cannot carry it
// below: 0.05 less 0.2 gives 0.
double fall_in(double value, double seconds)
{
    return std::max(0.0, value - seconds);
}

// Poses change at most this often; on a crowded map less often.
constexpr double POSE_INTERVAL = 1.0 / 30.0;
constexpr double CROWDED_POSE_INTERVAL = 1.0 / 12.0;
constexpr double REDRAW_INTERVAL = 0.05;
// Seconds the walking state outlasts the last frame that showed motion, so a short gap in playback
// does not break the stride.
constexpr double MOVE_HOLD = 0.12;
// Used both to draw a sheet body and to work out its walking pace in _follow_motion; the two must
// agree or the feet slide over the ground.
constexpr double SHEET_BODY = 0.78;
// How far (view units) a hidden actor's samples lead it before it is moved to them.
constexpr double UNSEEN_STEP = 4.0;

}  // namespace

// Placement comes first because it yields the motion, which sets the walking state and rate that
// the animation then reads. The time spent hidden goes to the animation alone: step_unseen has
// already advanced the samples by it.
void GameWorldActor::step_frame(double seconds)
{
    // Back in view: the clocks that waited move on with this frame, and the body is posed.
    const double waited = std::exchange(_unseen_seconds, 0.0);
    if (!isVisible()) {
        setVisible(true);
    }
    // Lowered before the motion is looked at, so a frame that moves ends with the full hold.
    _move_hold = fall_in(_move_hold, seconds);
    QPointF motion;
    bool moved = false;
    _place_from_samples(seconds, motion, moved);
    _follow_motion(seconds, motion, moved);
    _animate(seconds + waited, waited > 0.0);
}

// Hidden, the actor costs the scene nothing: Qt neither tracks its moves nor walks it when it
// paints. Its playback and its moving state go on, so it stands where its samples put it.
void GameWorldActor::step_unseen(double seconds)
{
    if (isVisible()) {
        setVisible(false);
    }
    // Adds up until step_frame takes the sum and sets it back to zero.
    _unseen_seconds += seconds;
    _move_hold = fall_in(_move_hold, seconds);
    const QPointF sampled = _samples.advance(seconds);
    const QPointF motion = sampled - _previous_sampled;
    _previous_sampled = sampled;
    _blend = {};
    _note_motion(motion, plane_vector::length(motion) > 0.02);
    // Moving even a hidden item costs Qt some work: it follows its samples in small steps.
    if (plane_vector::length(sampled - pos()) >= UNSEEN_STEP) {
        setPos(sampled);
    }
    // Its pace is taken afresh once it is back in view.
    _ground_speed = 0.0;
}

void GameWorldActor::_place_from_samples(double seconds, QPointF& motion, bool& moved)
{
    const QPointF sampled = _samples.advance(seconds);
    // The simulation step runs before predicting() is asked, so the choice below follows the state
    // that step left.
    const QPointF predicted = _prediction ? _prediction->sim_frame(seconds) : QPointF();
    if (predicting()) {
        motion = predicted;
        moved = plane_vector::length(predicted) > 0.02;
        // The samples keep playing under a prediction. Remembering their last place keeps the
        // first frame after it from taking the whole distance covered meanwhile for one step.
        _previous_sampled = sampled;
        return;
    }
    // The leftover offset fades by elapsed time and not by frame count: after 0.1 s about 30
    // percent remains, however many frames that took.
    _blend *= std::exp(-12.0 * seconds);
    if (plane_vector::length(_blend) < 0.1) {
        _blend = {};
    }
    setPos(sampled + _blend);
    // Measured between samples and not between drawn positions, so a fading blend does not count
    // as walking.
    motion = sampled - _previous_sampled;
    _previous_sampled = sampled;
    moved = plane_vector::length(motion) > 0.02;
}

void GameWorldActor::_note_motion(QPointF motion, bool moved)
{
    if (moved) {
        _moving = true;
        _move_hold = MOVE_HOLD;
        // Motion is in view units while facings are logical angles, so it is unprojected before
        // its angle is taken.
        const QPointF logical = unproject(motion);
        _motion_facing = std::atan2(logical.y(), logical.x());
    } else if (_moving && _move_hold <= 0.0) {
        _moving = false;
    }
}

void GameWorldActor::_follow_motion(double seconds, QPointF motion, bool moved)
{
    _note_motion(motion, moved);
    // A frame of zero length would divide by zero here.
    if (moved && seconds > 0.0) {
        const double speed = plane_vector::length(motion) / seconds;
        // Zero stands for no pace yet, so the first speed is taken whole. Later ones are smoothed:
        // a frame of 1/60 s closes about 12 percent of the gap.
        _ground_speed =
            _ground_speed == 0.0 ? speed : _ground_speed + (speed - _ground_speed) * (1.0 - std::exp(-8.0 * seconds));
    } else if (!_moving) {
        // Reached once the hold has run out; during a shorter gap the pace is kept.
        _ground_speed = 0.0;
    }
    const double stride = combat_art::stride(_body_unit);
    if (stride > 0.0 && _ground_speed > 0.0) {
        // The ground speed at which the sheet's steps fit the body at its drawn size. Moving at
        // twice that would ask for a rate of 2, which the clamp holds to 1.8.
        const double pace = stride * combat_art::REFERENCE_BODY * SHEET_BODY * size_multiplier() * combat_art::FPS;
        _walk_rate = std::clamp(_ground_speed / pace, 0.45, 1.8);
    } else {
        const double steps = predicting() ? std::max(0.6, _prediction->command_in_force().speed / 4.0) : 1.0;
        // Without a stride or a measured pace the rate comes from the entity's speed: 160 gives
        // 1.0, and 400 gives 2.5, held to 1.6, before the prediction's factor.
        _walk_rate = std::clamp(std::clamp(data.move_speed(), 1.0, 400.0) / 160.0, 0.7, 1.6) * steps;
    }
}

// caught_up: the seconds include time spent out of view, in which the body was not posed.
void GameWorldActor::_animate(double seconds, bool caught_up)
{
    // Read before it is lowered, since a catching-up frame needs the full length of the stop to
    // subtract it.
    const double stopped = _hit_stop;
    _hit_stop = fall_in(_hit_stop, seconds);
    _hit_flash = fall_in(_hit_flash, seconds);
    _chip_delay = fall_in(_chip_delay, seconds);
    if (_lock_flash > 0.0) {
        _lock_flash = fall_in(_lock_flash, seconds);
        update();
    }
    const double health = health_fraction(data);
    // The chip waits out its delay before it sinks to the health, but rises at once when the
    // health is above it. At 1.3 bars a second, a drop from 0.9 to 0.25 takes half a second.
    if (_chip_delay <= 0.0 || health > _chip) {
        _chip = _chip < health ? std::min(health, _chip + CHIP_RATE * seconds)
                               : std::max(health, _chip - CHIP_RATE * seconds);
    }
    // A hit stop freezes the poses; a frame that catches up on time out of view moves them on
    // by what lay past the stop.
    const double posed = caught_up ? std::max(0.0, seconds - stopped) : (_hit_stop <= 0.0 ? seconds : 0.0);
    // Attack, hit, sway and step clocks stand still during a hit stop; the flight, death and fade
    // clocks below run on.
    if (posed > 0.0) {
        _attack_age += posed;
        _hit_age += posed;
        _phase += (_moving ? 12.0 : 2.0) * posed;
        if (_moving) {
            _walk_time += posed * _walk_rate;
        } else {
            _hold_time += posed;
        }
    }
    _pose_clock += seconds;
    if (_flight.flying) {
        // One period is one full bob, so wrapping here causes no jump.
        _flight.time = std::fmod(_flight.time + seconds, FLIGHT_PERIOD);
    }
    const bool monster = _rank.monster;
    if (_dead()) {
        _death_age = std::min(_death_age + seconds, monster ? MONSTER_CORPSE_HOLD + MONSTER_CORPSE_FADE : DEATH_FALL);
    }
    if (monster) {
        if (_dead()) {
            // The corpse stays opaque for 0.4 s, the time the body needs to fall, and then fades:
            // half gone at 0.7 s, invisible at 1.0 s.
            setOpacity(1.0 - std::clamp((_death_age - MONSTER_CORPSE_HOLD) / MONSTER_CORPSE_FADE, 0.0, 1.0));
        } else {
            _respawn_age = std::min(_respawn_age + seconds, MONSTER_RESPAWN_FADE);
            setOpacity(_respawn_age / MONSTER_RESPAWN_FADE);
        }
    }

    if (caught_up) {
        // It comes into view: the next name layout tells how near; until then it is near.
        visual_detail = true;
        update();
    }
    const bool important = is_self || selected || (!crowded && visual_detail && (_hit_plays() || _attack_plays()));
    const double interval = crowded ? CROWDED_POSE_INTERVAL : POSE_INTERVAL;
    // The own, selected or catching-up actor is posed whatever the clock says. The remainder is
    // kept so that the pose rate holds on average, and a long wait leaves no backlog of poses.
    if (_sprite && (caught_up || important || (visual_detail && _pose_clock >= interval))) {
        _update_pose();
        _pose_clock = std::fmod(_pose_clock, interval);
    }
    _redraw_clock += seconds;
    // Covers a moving health chip on actors that are not being posed. The clock keeps growing
    // while the bar is at rest, so the next change is drawn without delay.
    if (_redraw_clock >= REDRAW_INTERVAL && (std::abs(_chip - health) > 0.001 || _chip_delay > 0.0)) {
        _redraw_clock = 0.0;
        update();
    }
}

double GameWorldActor::_shown_facing() const
{
    // Played-back actors look where they travel; standing or predicted ones use the stored facing.
    return _moving && !predicting() && _motion_facing ? *_motion_facing : _facing;
}

QPointF GameWorldActor::_flight_offset() const
{
    if (!_flight.flying) {
        return {};
    }
    // Up is negative, so the body floats between 15 and 21 units above its feet.
    return {0.0, -FLIGHT_LIFT - FLIGHT_BOB * std::sin(_flight.time * 2.0 * M_PI / FLIGHT_PERIOD)};
}

// The frames are settled first because they decide whether a sheet shows and whether it is
// mirrored. The effects then build on or replace one another, with death last, and the reach is
// taken after both parts are in place.
void GameWorldActor::_update_pose()
{
    if (!_sprite) {
        return;
    }
    _update_frames();
    const double facing = _shown_facing();
    const QPointF direction = plane_vector::normalised(project(QPointF(std::cos(facing), std::sin(facing))));
    QPointF offset;
    double lean = 0.0;
    QSizeF stretch(1.0, 1.0);
    const double swing = std::sin(_phase);
    // Sway and attack thrust are for a body without a sheet; sheet cells show these movements
    // themselves.
    if (!_sheet_shown) {
        offset = _moving ? QPointF(0, -2.0 * std::abs(swing)) : QPointF(0, 0.45 * swing);
        lean = _moving ? 0.025 * swing : 0.0;
        if (_attack_plays()) {
            double thrust = 0.0;
            // The body draws back up to 4 units in the windup, then springs 11 forward and eases
            // home: halfway through the rest it is 2.75 ahead.
            if (_attack_age < _timing.windup) {
                thrust = -4.0 * _attack_age / std::max(0.001, _timing.windup);
            } else {
                const double span = std::max(0.001, _timing.duration - _timing.windup);
                const double t = std::clamp((_attack_age - _timing.windup) / span, 0.0, 1.0);
                thrust = 11.0 * (1.0 - t) * (1.0 - t);
            }
            const QPointF aim = _attack_direction.isNull() ? direction : _attack_direction;
            offset += aim * thrust;
            lean += aim.x() * thrust * 0.008;
        }
    }
    if (_hit_plays()) {
        // Recoil rises within 0.045 s while a square falloff runs from the start, so at that
        // moment it is about 0.63, a push of some 4.4 units.
        const double recoil =
            std::sin(std::min(1.0, _hit_age / 0.045) * M_PI / 2.0) * std::pow(1.0 - _hit_age / HIT_LENGTH, 2);
        offset += _hit_direction * recoil * 7.0;
        stretch = QSizeF(1.0 + 0.09 * recoil, 1.0 - 0.08 * recoil);
        lean += _hit_direction.x() * recoil * 0.08;
    }
    _sprite->set_mirrored(_sheet_shown ? _flip : !_rank.player && direction.x() < 0.0);
    double tint[3] = {1.0, 1.0, 1.0};
    if (_rank.tinted) {
        const bool treasure = _rank.treasure;
        tint[0] = treasure ? 1.45 : 1.15;
        tint[1] = treasure ? 1.25 : 1.08;
        tint[2] = treasure ? 0.55 : 0.85;
    }
    // Replaces the rank's tint for the length of the flash.
    if (_hit_flash > 0.0) {
        tint[0] = 1.7;
        tint[1] = 1.65;
        tint[2] = 1.45;
    }
    double body_opacity = 1.0;
    if (_dead()) {
        // The fall is fast at first: after 0.2 s it is 75 percent done. It discards the offset,
        // stretch and tint set above.
        const double x = std::clamp(_death_age / DEATH_FALL, 0.0, 1.0);
        const double fall = 1.0 - (1.0 - x) * (1.0 - x);
        lean = 1.25 * fall;
        offset = QPointF(0, 8.0 * fall);
        stretch = QSizeF(1.0, 1.0 - 0.4 * fall);
        tint[0] = tint[1] = tint[2] = 0.65;
        body_opacity = 1.0 - 0.55 * fall;
    }
    _sprite->set_tint(tint[0], tint[1], tint[2]);
    _sprite->set_opacity(body_opacity);
    _place_body(offset, lean, stretch);
    _place_sword();
    _refresh_reach();
    update();
}

void GameWorldActor::_refresh_reach()
{
    QRectF parts = _sprite ? _sprite->bounds() : QRectF();
    if (_rig) {
        parts |= _rig->bounds();
    }
    // Rounded out to whole steps, so a swaying or stepping body seldom changes the bounds.
    constexpr double STEP = 32.0;
    // A body from -41 to 41 is taken as -64 to 64.
    const QRectF reach = parts.isNull() ? QRectF()
                                        : QRectF(QPointF(std::floor(parts.left() / STEP) * STEP,
                                                         std::floor(parts.top() / STEP) * STEP),
                                                 QPointF(std::ceil(parts.right() / STEP) * STEP,
                                                         std::ceil(parts.bottom() / STEP) * STEP));
    if (reach != _parts_reach) {
        // Qt must hear of the change while boundingRect still returns the old area, or its index
        // goes stale.
        prepareGeometryChange();
        _parts_reach = reach;
        _measure_bounds();
    }
}

void GameWorldActor::_place_body(QPointF offset, double lean, QSizeF stretch)
{
    const double scale = (_sheet_shown ? SHEET_BODY * combat_art::body_scale(_body_unit) : 1.0) * size_multiplier();
    QTransform transform;
    // Qt applies the scale to the points first and the turn after it, so the stretch follows the
    // leaning body's own axes.
    transform.rotateRadians(lean);
    transform.scale(stretch.width() * scale, stretch.height() * scale);
    _sprite->set_placement(transform, offset + _flight_offset());
}

void GameWorldActor::_update_frames()
{
    if (body_only || !_sprite) {
        return;
    }
    const bool walking = _moving && !_flight.flying;
    // Walking wins over attacking, so an actor on the move shows its steps. A flying one never
    // counts as walking and can strike in motion.
    const bool attacking = !walking && _attack_plays() && !_dead();
    // Also the standing pose: with no strike playing, column 0 of the attack sheet is shown.
    QString action = QStringLiteral("attack");
    if (attacking) {
        action = _action_kind;
    } else if (walking) {
        action = QStringLiteral("walk");
    } else if (!data.casting_skill().isEmpty()) {
        action = QStringLiteral("cast");
    }
    // Compares the action alone, so a new _body_unit gets its sheet only if _sheet_shown was
    // cleared or the action changes.
    if (_sheet_shown && action == _body_action) {
        combat_art::touch(_body_path);
    } else {
        const QString path = combat_art::body_path(_body_unit, action);
        const QPixmap sheet = combat_art::texture(path);
        // The former picture and cell stay, and the next pose tries again.
        if (sheet.isNull()) {
            return;
        }
        _sprite->set_picture(sheet);
        _sprite->set_smooth(true);
        _body_action = action;
        _body_path = path;
        _sheet_shown = true;
    }
    const double facing = _shown_facing();
    const bool strike = attacking && !_attack_direction.isNull();
    // The strike direction is in view units and is turned back to logical ones, as the rows are
    // chosen by logical angle.
    const QPointF aim = strike ? unproject(_attack_direction) : QPointF(std::cos(facing), std::sin(facing));
    int column = 0;
    if (attacking) {
        // Spreads eight columns over the action: 0.3 s into 0.6 s gives column 4. The cap covers
        // rounding at the very end.
        column = std::min(7, int(std::floor(_attack_age / std::max(0.01, _timing.duration) * 8.0)));
    } else if (action == "cast") {
        // Loops through four held frames in half a second: at 0.3 s the index is 2, which is frame
        // 5.
        column = CAST_HOLD_FRAMES[size_t(int(std::floor(_hold_time * 8.0)) % 4)];
    } else if (walking) {
        column = int(std::floor(_walk_time * combat_art::FPS)) % 8;
    }
    const combat_art::AtlasRow row = combat_art::atlas_row(_body_unit, _direction_row(aim, strike));
    _flip = row.mirrored;
    const QSize cell = combat_art::cell_size(_body_unit);
    _sprite->set_cell(QRectF(column * cell.width(), row.row * cell.height(), cell.width(), cell.height()),
                      combat_art::pivot(_body_unit));
}

// Keeps the current row until the aim is clearly past it, so a heading near a border does not
// flicker. With eight rows, one at 0 degrees stays for an aim of 25 and gives way at 35. A strike
// skips this and turns at once.
int GameWorldActor::_direction_row(QPointF aim, bool strike)
{
    const int count = combat_art::direction_count(_body_unit);
    const int wanted = combat_art::direction_row(aim, count);
    if (!strike && _row >= 0 && _row < 8 && _row != wanted && !aim.isNull()) {
        const double tolerance = count == 8 ? 30.0 : 55.0;
        const double angle = qRadiansToDegrees(std::atan2(aim.y(), aim.x()));
        // The remainder measures the short way round: 350 against 0 degrees is 10 apart.
        const double apart = std::abs(std::remainder(angle - combat_art::ROW_ANGLES[size_t(_row)], 360.0));
        if (apart <= tolerance) {
            return _row;
        }
    }
    _row = wanted;
    return _row;
}

void GameWorldActor::_place_sword()
{
    if (!_rig || !_flight.flying) {
        return;
    }
    const double facing = _shown_facing();
    // Snaps to steps of 45 degrees, so small turns do not swing the blade.
    const double sector = std::round(facing / (M_PI / 4.0)) * (M_PI / 4.0);
    const QPointF axis(std::cos(sector), FLIGHT_DEPTH * std::sin(sector));
    // Pointing straight up or down keeps the previous side, since the tiny cosine left by rounding
    // has no useful sign.
    if (axis.x() < -0.01) {
        _flight.left = true;
    } else if (axis.x() > 0.01) {
        _flight.left = false;
    }
    // Seen end on, the axis is only 0.55 long; the floor of 0.7 keeps the blade from looking
    // stunted.
    const double scale = _flight.unit_scale * std::max(FLIGHT_MIN_LENGTH, plane_vector::length(axis));
    QTransform transform;
    transform.rotateRadians(std::atan2(axis.y(), axis.x()));
    // Pointing left turns the blade over; flipping its height keeps its edge up.
    transform.scale(scale, _flight.left ? -_flight.unit_scale : _flight.unit_scale);
    // Shares the body's flight offset, so the rider and the sword bob together.
    _rig->set_placement(transform, _flight_offset() + QPointF(0, 3));
    // The sign decides the order in paint: negative is drawn before the sheet body, positive after
    // it.
    _rig->set_depth(axis.y() < -0.1 ? -1.0 : 1.0);
}

bool GameWorldActor::sword_behind() const
{
    return _rig && _rig->depth() < 0.0;
}
