/*
 * Turns combat events into floating numbers and dodge streaks and moves both from frame to frame.
 * add_event sorts an event into _add_number or _add_streak, step_frame ages the two lists and
 * drops what has expired, and paint draws the streaks, while the numbers are child items that draw
 * themselves. A text item is either in _pool or held by one entry of _numbers, so an entry must go
 * through _release before it is erased. _bounds covers the streaks alone and has to be refreshed
 * whenever they change.
 */
#include "world/effects/combat_effects.h"

#include "core/colour_shade.h"
#include "core/json_helpers.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_feedback.h"
#include "world/effects/combat_number_item.h"
#include "world/effects/effect_lists.h"
#include "world/world_units.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QColor INCOMING{0xff, 0x99, 0x8a};
const QColor CRITICAL{0xff, 0xd1, 0x6d};
const QColor PLAIN{0xf4, 0xe7, 0xbe};
// A remote player's numbers are this much darker than one's own.
constexpr double REMOTE_SHADE = 0.15;
const QColor STREAK_COLOUR = QColor::fromRgbF(0.86F, 0.93F, 1.0F);
const QStringList NUMBER_KINDS{"hit", "miss", "heal", "evade", "guard_up", "guard_break"};

bool guard_kind(const QString& kind)
{
    return kind == "guard_up" || kind == "guard_break";
}

}  // namespace

combat_effects::combat_effects(QGraphicsItem* parent) : WorldEffectLayer(parent)
{
    // Qt skips paint() on an item that has this flag set, and the streaks are drawn by the layer
    // itself.
    setFlag(ItemHasNoContents, false);
    generated_impacts = true;
    _numbers.reserve(CAPACITY);
    _streaks.reserve(IMPACT_CAPACITY);
    for (int i = 0; i < CAPACITY; ++i) {
        // The layer is the parent of its texts, so Qt deletes them with it and the bare pointers
        // in _pool need no cleanup.
        _pool.push_back(new combat_number_item(this));
    }
}

int combat_effects::lane(qint64 id)
{
    return combat_feedback::lane(id);
}

void combat_effects::add_event(const QJsonObject& event, const Actors& actors)
{
    WorldEffectLayer::add_event(event, actors);
    const QString target_id = json::text(event, "target");
    const GameWorldActor* target = target_id.isEmpty() ? nullptr : actors.value(target_id);
    if (!target) {
        return;
    }
    const QString kind = json::text(event, "kind");
    const bool incoming = !own_id.isEmpty() && target_id == own_id;
    // Guard texts count as important whoever they concern, so they appear even with show_remote
    // off. The test for an empty own_id keeps events without a source from passing as one's own.
    const bool important = incoming || guard_kind(kind) || (!own_id.isEmpty() && json::text(event, "source") == own_id);
    if (!important && !show_remote) {
        return;
    }
    // Comes before the show_numbers test, so dodge streaks still appear when numbers are switched
    // off.
    if (kind == "dodge") {
        _add_streak(event, *target, important);
        return;
    }
    if ((!show_numbers && !guard_kind(kind)) || !NUMBER_KINDS.contains(kind)) {
        return;
    }
    _add_number(event, *target, incoming, important);
}

combat_effects::Look combat_effects::look(const QJsonObject& event, bool incoming, bool important)
{
    const QString kind = json::text(event, "kind");
    const bool critical = json::boolean(event, "critical");
    Look look;
    look.caption = kind == "miss"    ? QStringLiteral("未命中")
                   : kind == "evade" ? QStringLiteral("闪避")
                                     : QString::number(json::integer(event, "amount"));
    look.colour = incoming ? INCOMING : critical ? CRITICAL : PLAIN;
    // These two branches replace the whole look, which also resets pixel_size to 0; that is why
    // the size is set further down. A blocked hit of 120 takes the last branch and reads "格挡 120".
    if (kind == "guard_up") {
        look = {QStringLiteral("护体罡气"), QColor(0xf0, 0xc7, 0x5a)};
    } else if (kind == "guard_break") {
        look = {QStringLiteral("罡气破碎！"), QColor(0xff, 0xe0, 0x8a)};
    } else if (critical) {
        look.caption.prepend(QStringLiteral("暴击 "));
    } else if (json::boolean(event, "blocked")) {
        look.caption.prepend(QStringLiteral("格挡 "));
    }
    if (kind == "miss") {
        look.colour = QColor(0xc6, 0xd0, 0xd4);
    } else if (kind == "evade") {
        look.colour = QColor(0xbf, 0xe3, 0xff);
    } else if (kind == "heal") {
        look.caption.prepend('+');
        look.colour = QColor(0xa9, 0xe6, 0xb2);
    }
    // An important critical gets 28 and other important events 23; a remote event stays at 16 even
    // when critical.
    look.pixel_size = !important ? 16 : critical ? 28 : 23;
    if (!important) {
        look.colour = colour_shade::darkened(look.colour, REMOTE_SHADE);
    }
    return look;
}

void combat_effects::_add_number(const QJsonObject& event, const GameWorldActor& target, bool incoming, bool important)
{
    // An entry pushed out to make room hands its text item back through the callback. When no room
    // can be made, the new event is dropped.
    if (!effect_lists::make_room(_numbers, CAPACITY, important, [this](Number& n) { _release(n); })) {
        return;
    }
    const Look shown = look(event, incoming, important);
    Number number;
    number.life = important ? IMPORTANT_LIFE : REMOTE_LIFE;
    number.lane = lane(json::integer(event, "id"));
    number.important = important;
    number.critical = json::boolean(event, "critical");
    // Relies on fewer than CAPACITY entries being live at this point: with one text per entry, at
    // least one is then left in the pool.
    number.text = _pool.back();
    _pool.pop_back();
    number.text->set_text(shown.caption, shown.colour, shown.pixel_size);
    // Needs the width that set_text has just measured. In lane 2 a text 40 wide starts 28 - 20 = 8
    // to the right of the target's position, and 83 above it.
    number.anchor = target.pos() + QPointF(14.0 * number.lane - number.text->text_width() / 2, -83.0);
    number.text->show();
    // Placed at once, because a reused item still has the position, scale and opacity of its last
    // use.
    _place(number);
    _numbers.push_back(number);
}

void combat_effects::_add_streak(const QJsonObject&, const GameWorldActor& target, bool important)
{
    if (!effect_lists::make_room(_streaks, IMPACT_CAPACITY, important)) {
        return;
    }
    // The facing is an angle on the ground, so its direction vector is projected first and the
    // angle measured again on the map. atan2 ignores the length, which the projection may change.
    const QPointF facing = world_units::project(QPointF(std::cos(target.facing()), std::sin(target.facing())));
    _streaks.push_back({0.0, target.pos(), std::atan2(facing.y(), facing.x()), important});
    _refresh_bounds();
}

void combat_effects::_place(const Number& number) const
{
    const double t = number.age / number.life;
    // The rise starts fast and slows down: at t = 0.5 the number has covered 75% of the way, 41.25
    // of 55 units, and in lane 2 has drifted 12 units sideways.
    QPointF at = number.anchor + QPointF(number.lane * 12.0 * t, -55.0 * (1.0 - (1.0 - t) * (1.0 - t)));
    if (ceiling) {
        // y grows downwards, so the larger value is the lower place on screen.
        at.setY(std::max(at.y(), *ceiling));
    }
    number.text->setPos(at);
    // Half a sine wave: a critical number swells to 1.32 at 0.09 s and is back at 1.0 by POP_TIME.
    // The min holds the angle at pi afterwards, so the pop doesn't repeat.
    const double pop =
        std::sin(std::numbers::pi * std::min(1.0, number.age / POP_TIME)) * (number.critical ? 0.32 : 0.18);
    number.text->setScale(number.important ? 1.0 + pop : 1.0);
    // Fully opaque until t = 0.7, then a straight fade; at t = 0.85 the opacity is 0.5.
    number.text->setOpacity(std::min(1.0, (1.0 - t) / 0.3));
}

void combat_effects::_release(Number& number)
{
    number.text->hide();
    _pool.push_back(number.text);
    // The null pointer marks the entry as finished, which step_frame uses to erase it. An entry
    // must not be released twice.
    number.text = nullptr;
}

void combat_effects::step_frame(double seconds)
{
    // Saves repainting while idle. The frame that removes the last entry still reaches
    // _refresh_bounds, so no streak is left on screen.
    if (_numbers.empty() && _streaks.empty()) {
        return;
    }
    for (Number& number : _numbers) {
        number.age += seconds;
        if (number.age >= number.life) {
            _release(number);
        } else {
            _place(number);
        }
    }
    std::erase_if(_numbers, [](const Number& n) { return n.text == nullptr; });
    for (Streak& streak : _streaks) {
        streak.age += seconds;
    }
    std::erase_if(_streaks, [](const Streak& s) { return s.age >= STREAK_LIFE; });
    _refresh_bounds();
}

void combat_effects::clear_effects()
{
    WorldEffectLayer::clear_effects();
    for (Number& number : _numbers) {
        _release(number);
    }
    _numbers.clear();
    _streaks.clear();
    _refresh_bounds();
}

void combat_effects::_refresh_bounds()
{
    QRectF bounds;
    for (const Streak& streak : _streaks) {
        bounds |= QRectF(streak.point - QPointF(160, 160), QSizeF(320, 320));
    }
    if (bounds != _bounds) {
        // Must run before _bounds changes, since boundingRect returns that field and the scene has
        // to learn of the change beforehand.
        prepareGeometryChange();
        _bounds = bounds;
    }
    // Needed even with equal bounds, because the look of a streak changes with its age.
    update();
}

// A squashed ring that widens and three speed lines that run ahead along the facing.
void combat_effects::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    for (const Streak& streak : _streaks) {
        const double t = streak.age / STREAK_LIFE;
        painter->setOpacity(std::pow(1.0 - t, 1.4) * (streak.important ? 1.0 : 0.55));
        const double radius = 18.0 + 22.0 * t;
        painter->setPen(QPen(STREAK_COLOUR, 2.5 * (1.0 - t) + 0.5));
        painter->drawEllipse(streak.point, radius, radius * 0.4);
        const QPointF along(std::cos(streak.angle), std::sin(streak.angle));
        const QPointF across(-along.y(), along.x());
        painter->setPen(QPen(STREAK_COLOUR, 2.5, Qt::SolidLine, Qt::RoundCap));
        for (const int side : {-1, 0, 1}) {
            const QPointF base = streak.point + across * (9.0 * side) - QPointF(0, 20);
            // The far end moves faster than the near one, so the lines stretch as they run: from
            // 10..40 at the start to 40..95 at t = 0.5.
            painter->drawLine(base + along * (10.0 + 60.0 * t), base + along * (40.0 + 110.0 * t));
        }
    }
    painter->setOpacity(1.0);
}
