/*
 * Turns the trial part of world frames into hazards, orbs and their short after-effects, and moves
 * their time on between frames. A frame sets the tick, then compares the new lists with the held
 * ones to start flashes and fades, then replaces them. step_frame advances the tick and the
 * animation clock and drops after-effects that ran out. Both paths end in _refresh_bounds, which
 * keeps the item's rectangle in step with what paint draws and asks for a repaint.
 */
#include "world/effects/tribulation_effects.h"

#include "client/world_stream/world_frame.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "ui/text/hud_font.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {

QFont sized(int pixel_size)
{
    QFont font = hud_font::bold();
    font.setPixelSize(pixel_size);
    return font;
}

// Lays the text out ahead of painting. The caption has to be drawn with the font given here, or Qt
// lays it out again: _tracking and _locked go with _mark_font, _impurity with _pool_font.
QStaticText prepared(const QString& text, const QFont& font)
{
    QStaticText prepared_text(text);
    prepared_text.setTextFormat(Qt::PlainText);
    prepared_text.prepare(QTransform(), font);
    return prepared_text;
}

}  // namespace

tribulation_effects::tribulation_effects(QGraphicsItem* parent)
    : WorldEffectLayer(parent), _mark_font(sized(16)), _pool_font(sized(18))
{
    // The base constructor sets this flag, and the scene would not call paint while it is on.
    setFlag(ItemHasNoContents, false);
    _tracking = prepared(TRACKING, _mark_font);
    _locked = prepared(LOCKED, _mark_font);
    _impurity = prepared(IMPURITY, _pool_font);
}

void tribulation_effects::receive(const WorldFrame& frame)
{
    WorldEffectLayer::receive(frame);
    const bool snapshot = frame.type == QLatin1StringView("snapshot");
    if (!snapshot && frame.type != QLatin1StringView("delta")) {
        return;
    }
    // Emptied before the new lists are read, so that nothing from before the snapshot flashes or
    // fades. _orb_records has to go too: an identical list would otherwise return early and leave
    // _orbs empty.
    if (snapshot) {
        _hazards.clear();
        _orb_records = {};
        _orbs.clear();
        _strikes.clear();
        _fades.clear();
    }
    // Set before _take_hazards, which compares strike ticks with it. This also corrects any drift
    // of the local tick.
    _tick = double(frame.tick);
    const QJsonObject trial = frame.trial.value_or(QJsonObject());
    _take_hazards(json::array(trial, "hazards"));
    _take_orbs(json::array(trial, "orbs"), frame.tick);
    _refresh_bounds();
}

void tribulation_effects::_take_hazards(const QJsonArray& records)
{
    for (const Hazard& held : _hazards) {
        // A hazard with its strike at tick 500 flashes if it is gone at tick 500 or later; gone at
        // 498, it vanishes without a flash. Records are matched whole, not by an id.
        if (_tick >= double(held.place.at) && !records.contains(held.record)) {
            _strikes.push_back({held.place, held.impurity, FLASH_SECONDS});
        }
    }
    _hazards.clear();
    for (const QJsonValue& value : records) {
        const QJsonObject record = value.toObject();
        if (const std::optional<ground_zone> place = ground_zone::read(record)) {
            _hazards.push_back({record, *place, json::text(record, "kind") == "impurity",
                                json::boolean(record, "heavy"), json::boolean(record, "track")});
        }
    }
}

void tribulation_effects::_take_orbs(const QJsonArray& records, qint64 frame_tick)
{
    if (records == _orb_records) {
        return;
    }
    const auto listed = [&records](qint64 id) {
        return std::any_of(records.begin(), records.end(),
                           [id](const QJsonValue& value) { return json::integer(value.toObject(), "id") == id; });
    };
    for (const Orb& held : _orbs) {
        if (!listed(held.id)) {
            // An orb with until 300 that is gone at tick 250 counts as taken; gone at 299, with
            // one tick left, it counts as expired.
            const bool absorbed = checked_number::sub(held.until, frame_tick) > 1;
            const double duration = absorbed ? ABSORB_SECONDS : EXPIRE_SECONDS;
            _fades.push_back({held.point, duration, duration, absorbed});
        }
    }
    _orb_records = records;
    _orbs.clear();
    for (const QJsonValue& value : records) {
        const QJsonObject record = value.toObject();
        if (const std::optional<QPointF> point = ground_zone::position(record)) {
            _orbs.push_back({json::integer(record, "id"), *point, json::integer(record, "until")});
        }
    }
}

void tribulation_effects::step_frame(double seconds)
{
    if (_hazards.empty() && _orbs.empty() && _strikes.empty() && _fades.empty()) {
        return;
    }
    // A step of 0.05 s is one tick. The result may be fractional, which keeps progress smooth
    // between frames.
    _tick += TICKS_PER_SECOND * seconds;
    _clock += seconds;
    for (Strike& strike : _strikes) {
        strike.left -= seconds;
    }
    for (Fade& fade : _fades) {
        fade.left -= seconds;
    }
    std::erase_if(_strikes, [](const Strike& strike) { return strike.left <= 0.0; });
    std::erase_if(_fades, [](const Fade& fade) { return fade.left <= 0.0; });
    _refresh_bounds();
}

double tribulation_effects::progress(const Hazard& hazard) const
{
    // Impurity is tested first, so its 26 ticks apply even to a heavy hazard. A plain thunder
    // strike due in 16 ticks gives 1 - 16 / 32 = 0.5; past its tick the clamp holds it at 1.
    const int warning = hazard.impurity ? IMPURITY_WARN : hazard.heavy ? HEAVY_WARN : THUNDER_WARN;
    return std::clamp(1.0 - (double(hazard.place.at) - _tick) / warning, 0.0, 1.0);
}

double tribulation_effects::orb_strength(const Orb& orb) const
{
    const double remaining = double(orb.until) - _tick;
    if (remaining >= ORB_BLINK) {
        return 1.0;
    }
    // With 12 of 24 ticks left the strength swings between 0.5 * 0.45 = 0.225 and 0.5. The 0.15
    // floor keeps a faint orb visible until the server takes it off the list.
    return std::clamp(remaining / ORB_BLINK, 0.15, 1.0) * (0.45 + 0.55 * std::abs(std::sin(14.0 * _clock)));
}

void tribulation_effects::_refresh_bounds()
{
    QRectF bounds;
    for (const Hazard& hazard : _hazards) {
        // The tracking marks reach 20 past the rim, the caption sits above it.
        bounds |= hazard.place.ellipse(1.0).adjusted(-24, -48, 24, 24);
    }
    for (const Strike& strike : _strikes) {
        // 1.25 is the widest spread of an impurity flash, and 190 leaves room for the 180 high
        // bolt and half its pen.
        bounds |= strike.place.ellipse(1.25).adjusted(-24, -190, 24, 8);
    }
    const auto around = [&bounds](QPointF point, double half, double rise) {
        bounds |= QRectF(point.x() - half, point.y() - rise - half, 2 * half, rise + 2 * half);
    };
    for (const Orb& orb : _orbs) {
        // The extents follow _paint_orb: the halo at its largest pulse plus the collect ring's
        // radius, raised by up to 20 + 3.
        around(orb.point, 2.2 * ORB_RADIUS * 1.12 + ORB_COLLECT, 23);
    }
    for (const Fade& fade : _fades) {
        // Matches _paint_fade: the ring ends at 2.6 orb radii, and the orb rises 20 + 14.
        around(fade.point, ORB_RADIUS * 2.6 + 4, 34);
    }
    if (bounds != _bounds) {
        // Qt needs this call before boundingRect changes, or the scene works with a stale
        // rectangle.
        prepareGeometryChange();
        _bounds = bounds;
    }
    update();
}
