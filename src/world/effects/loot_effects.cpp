/*
 * Keeps the drops of loot records and moves them through their life. `receive` filters a record,
 * `_place` lays its items out through `_drop` and rings at most one chime, and `step_frame` ages
 * the drops until they are erased. Age gives the phase: negative while a drop waits its turn, on
 * the ground up to `ground_time`, then in flight for `FLIGHT_TIME`. The flight ends at `player`,
 * so the drops are cleared when there is none. Changes to the drops end in `_refresh_bounds`,
 * which keeps the item's rectangle in step with them.
 */
#include "world/effects/loot_effects.h"

#include "client/state/game_settings.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_equipment_quality.h"
#include "platform/sound_voice.h"
#include "world/actors/game_world_actor.h"
#include "world/actors/outlined_caption.h"
#include "world/effects/loot_chimes.h"
#include "world/plate_text.h"
#include "world/world_units.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

QString caption_text(const QString& name, qint64 count)
{
    return QStringLiteral("%1 ×%2").arg(name, QString::number(count));
}

QString item_name(const QJsonObject& item)
{
    return json::text(item, "name", QStringLiteral("物品"));
}

int item_rank(const QJsonObject& item)
{
    // The result must stay within 1 to 5, because `_drop` indexes `HOLD_BY_RANK` with the rank
    // minus one.
    return int(std::clamp<qint64>(json::integer(item, "rank", 1), GameEquipmentQuality::MIN_RANK,
                                  GameEquipmentQuality::MAX_RANK));
}

}  // namespace

loot_effects::loot_effects(QGraphicsItem* parent) : WorldEffectLayer(parent)
{
    // Qt does not call `paint` on an item that has this flag set.
    setFlag(ItemHasNoContents, false);
    _drops.reserve(MAX_DROPS);
}

// Defined here, where `sound_voice` is a complete type, because the unique_ptr needs that to
// delete it.
loot_effects::~loot_effects() = default;

void loot_effects::receive(const QJsonObject& payload)
{
    const QJsonValue loot = payload.value("loot");
    if (!loot.isObject()) {
        return;
    }
    const QJsonObject record = loot.toObject();
    // Ids are remembered before the map is checked, so a record for another map never shows later.
    if (!_seen.remember(json::text(record, "id"))) {
        return;
    }
    if (json::text(record, "map_id") != map_id || !record.value("items").isArray()) {
        return;
    }
    _place(record);
}

double loot_effects::column_spacing(const QJsonArray& items)
{
    double widest = 0.0;
    for (const QJsonValue& value : items) {
        if (value.isObject()) {
            const QJsonObject item = value.toObject();
            widest = std::max(
                widest, OutlinedCaption::measure(caption_text(item_name(item), json::integer(item, "count")), 13));
        }
    }
    return std::max(70.0, widest + 16.0);
}

void loot_effects::_place(const QJsonObject& record)
{
    const QJsonArray items = record.value("items").toArray();
    const double spacing = column_spacing(items);
    const double columns = items.size() == 1 ? 1.0 : 2.0;
    const QJsonObject position = json::object(record, "position");
    const QPointF start = world_units::project(QPointF(json::number(position, "x"), json::number(position, "y")));
    int k = 0;
    int chime = 0;
    for (const QJsonValue& value : items) {
        // A full layer leaves out the rest of the record; drops already shown are not pushed out
        // for it.
        if (int(_drops.size()) >= MAX_DROPS) {
            break;
        }
        const QJsonObject item = value.toObject();
        if (!value.isObject() || json::integer(item, "count") <= 0) {
            continue;
        }
        // `k` counts only placed items, so skipped ones leave no gap. At a spacing of 70, items 0,
        // 1 and 2 land at x -35, 35 and -35, the third one row lower; the item of a one-item
        // record lands at 0.
        const QPointF offset(((k % 2) - (columns - 1.0) / 2.0) * spacing, (k / 2) * ROW_HEIGHT);
        _drops.push_back(_drop(item, start, offset, k));
        if (_drops.back().gear) {
            chime = std::max(chime, _drops.back().rank);
        }
        ++k;
    }
    if (chime >= 2) {
        _ring(chime);
    }
    _refresh_bounds();
}

loot_effects::Drop loot_effects::_drop(const QJsonObject& item, QPointF start, QPointF offset, int k) const
{
    Drop drop;
    const int rank = item_rank(item);
    drop.start = start;
    drop.ground = start + offset;
    // The third item (k = 2) starts at -0.16 s and is not painted until its age reaches 0.
    drop.age = -STAGGER * k;
    drop.name = item_name(item);
    drop.count =
        checked_number::to_int(std::min<qint64>(json::integer(item, "count"), std::numeric_limits<int>::max()));
    drop.gear = json::text(item, "kind") == "equipment";
    // A material of rank 5 gets the beam of rank 3, but its colour comes from the uncapped rank.
    drop.rank = drop.gear ? rank : std::min(rank, 3);
    drop.colour = json::text(item, "id") == "coin" ? COIN_COLOUR : GameEquipmentQuality::color_for(rank);
    drop.ground_time = drop.gear ? HOLD_BY_RANK[std::size_t(rank - 1)] : GROUND_TIME;
    drop.caption_size = drop.rank >= 4 ? 15 : 13;
    QFont font;
    font.setPixelSize(drop.caption_size);
    const QString text = plate_text::fit(caption_text(drop.name, drop.count), font);
    drop.caption.addText(-QFontMetricsF(font).horizontalAdvance(text) / 2, 21, font, text);
    return drop;
}

void loot_effects::_ring(int rank)
{
    if (!GameSettings::effects_audible()) {
        // Returning before the counters change means they tell only of chimes that were played.
        return;
    }
    synth_sound& chime = _chimes[std::size_t(rank)];
    if (chime.empty()) {
        chime = loot_chimes::make(rank);
    }
    if (!_voice) {
        _voice = std::make_unique<sound_voice>("Effects", CHIME_DB);
    }
    _voice->play(chime, CHIME_DB);
    _last_chime = rank;
    ++_chimes_rung;
}

void loot_effects::clear_drops()
{
    // The remembered ids stay, so clearing does not make a repeated record show again.
    _drops.clear();
    _refresh_bounds();
}

void loot_effects::clear_effects()
{
    WorldEffectLayer::clear_effects();
    clear_drops();
}

void loot_effects::step_frame(double seconds)
{
    // The clock runs on without drops; the beam's pulse and the turning ring are drawn from it.
    _clock += seconds;
    if (_drops.empty()) {
        return;
    }
    if (!player) {
        clear_drops();
        return;
    }
    for (Drop& drop : _drops) {
        drop.age += seconds;
    }
    // Gear of rank 5 goes 2.6 + 0.65 = 3.25 s after its age passes 0.
    std::erase_if(_drops, [](const Drop& drop) { return drop.age > drop.ground_time + FLIGHT_TIME; });
    _refresh_bounds();
}

QPointF loot_effects::drop_position(const Drop& drop) const
{
    if (drop.age < drop.ground_time || !player) {
        // Halfway through landing, at 0.12 s, the drop is halfway to its place and raised by the
        // full 22; from 0.24 s on it rests on its ground point.
        const double land = std::clamp(drop.age / LAND_TIME, 0.0, 1.0);
        return drop.start + (drop.ground - drop.start) * land - QPointF(0, 22.0 * std::sin(std::numbers::pi * land));
    }
    return _flight_point(drop, std::min(1.0, (drop.age - drop.ground_time) / FLIGHT_TIME));
}

// A cubic from the ground point to just above the character, both inner control points at
// the raised midpoint, taken at progress squared so it starts slowly and speeds into the target.
QPointF loot_effects::_flight_point(const Drop& drop, double progress) const
{
    const QPointF target = player->pos() - QPointF(0, 24);
    const QPointF middle = (drop.ground + target) / 2 - QPointF(0, 50);
    // Progress 0.5 gives s = 0.25 and weights of about 0.42, 0.56 and 0.02 for ground, middle and
    // target. The target is read anew on each call, so the path follows a moving character;
    // `player` must be set.
    const double s = std::max(0.0, progress) * std::max(0.0, progress);
    const double r = 1.0 - s;
    return drop.ground * (r * r * r) + middle * (3 * r * r * s + 3 * r * s * s) + target * (s * s * s);
}

void loot_effects::_refresh_bounds()
{
    QRectF bounds;
    for (const Drop& drop : _drops) {
        // The 200 above has room for the tallest beam, 170, on a drop at the top of its 22 hop.
        bounds |= QRectF(drop.start, drop.ground).normalized().adjusted(-120, -200, 120, 60);
        if (player) {
            bounds |= QRectF(drop.ground, player->pos()).normalized().adjusted(-40, -120, 40, 40);
        }
    }
    if (bounds != _bounds) {
        // Qt needs this call before `boundingRect` starts to return something else, or its scene
        // index goes stale.
        prepareGeometryChange();
        _bounds = bounds;
    }
    // Drops move and pulse inside unchanged bounds too, so a repaint is asked for either way.
    update();
}
