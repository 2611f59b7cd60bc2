/*
 * Shows the ground zones that a world frame lists as about to be struck, and a short flash where
 * one has struck. Each snapshot or delta replaces the zones as a whole; between frames
 * `step_frame` runs the tick forward, and `paint` derives a zone's progress from it. Captions are
 * cached by text and shared by zones and flashes. Their widths enter the bounds, so captions are
 * made before `_refresh_bounds` runs.
 */
#include "world/effects/monster_telegraphs.h"

#include "client/world_stream/world_frame.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <QJsonArray>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

constexpr int CAPTION_SIZE = 17;
constexpr double CAPTION_OUTLINE = 4.0;
constexpr double CAPTION_LEFT = 70.0;
constexpr double CAPTION_RISE = 10.0;
const QColor FILL = QColor::fromRgbF(1, 0.16f, 0.08f);
const QColor EDGE = QColor::fromRgbF(1, 0.4f, 0.18f, 0.95f);
const QColor PROGRESS = QColor::fromRgbF(1, 0.8f, 0.4f);
const QColor CAPTION = QColor::fromRgbF(1, 0.85f, 0.7f);

// Qt's arcs run counter-clockwise on screen in sixteenths of a degree; logical angles run
// clockwise on screen (y grows downward).
int qt_angle(double logical)
{
    // A quarter turn clockwise, pi/2, becomes -1440, which is -90 degrees.
    return int(std::lround(-logical * 180.0 / M_PI * 16.0));
}

}  // namespace

monster_telegraphs::monster_telegraphs(QGraphicsItem* parent) : WorldEffectLayer(parent)
{
    setFlag(ItemHasNoContents, false);
}

std::optional<monster_telegraphs::Zone> monster_telegraphs::read(const QJsonObject& record)
{
    const std::optional<ground_zone> place = ground_zone::read(record);
    if (!place) {
        return std::nullopt;
    }
    Zone zone;
    zone.record = record;
    zone.place = *place;
    const QString shape = json::text(record, "shape");
    // An unknown shape falls back to the disc, so the zone is still shown.
    zone.shape = shape == "ring" ? Shape::ring : shape == "cone" ? Shape::cone : Shape::disc;
    zone.facing = json::number(record, "facing");
    // The facing ends up in an angle rounded to an integer, which has no meaningful result for NaN
    // or infinity.
    zone.facing = std::isfinite(zone.facing) ? zone.facing : 0.0;
    // Without its start the zone shows as about to strike.
    zone.start = json::integer(record, "start", place->at);
    zone.caption = json::text(record, "name");
    if (json::text(record, "skill") == INTERRUPTIBLE_SKILL) {
        zone.caption += INTERRUPTIBLE;
    }
    const QRectF outer = zone.place.ellipse();
    if (zone.shape == Shape::cone) {
        zone.area.moveTo(zone.place.centre);
        // arcTo takes whole degrees, hence the division by 16. Starting from the centre, it draws
        // the first straight side itself, and closing the path adds the second.
        zone.area.arcTo(outer, qt_angle(span_start(zone)) / 16.0, qt_angle(span_length(zone)) / 16.0);
        zone.area.closeSubpath();
    } else {
        zone.area.addEllipse(outer);
        if (zone.shape == Shape::ring) {
            // With the path's default odd-even filling, the inner ellipse becomes a hole.
            zone.area.addEllipse(zone.place.ellipse(RING_INNER));
        }
    }
    return zone;
}

void monster_telegraphs::receive(const WorldFrame& frame)
{
    WorldEffectLayer::receive(frame);
    const bool snapshot = frame.type == QLatin1StringView("snapshot");
    if (!snapshot && frame.type != QLatin1StringView("delta")) {
        return;
    }
    // Cleared before the comparison below, so zones held before a snapshot leave no flash behind.
    if (snapshot) {
        _zones.clear();
        _flashes.clear();
    }
    _tick = double(frame.tick);
    const QJsonArray records = json::array(frame.others, "telegraphs");
    // The frame's records as a set, built once, so telling which held zones left the list
    // costs one look-up each however long the list is.
    QSet<QJsonObject> listed;
    listed.reserve(records.size());
    for (const QJsonValue& value : records) {
        listed.insert(value.toObject());
    }
    // A zone flashes only if its strike tick has come and its record is gone. With `at` 500, a
    // zone missing from the frame of tick 498 just disappears, while one missing at 500 flashes.
    // Records are compared in full, so a changed field also counts as gone. The moved-from zones
    // are discarded right after the loop.
    for (Zone& held : _zones) {
        if (_tick >= double(held.place.at) && !listed.contains(held.record) && _flashes.size() < MAX_FLASHES) {
            _flashes.push_back({std::move(held), FLASH_SECONDS});
        }
    }
    _zones.clear();
    for (const QJsonValue& value : records) {
        if (_zones.size() >= MAX_ZONES) {
            break;
        }
        if (std::optional<Zone> zone = read(value.toObject())) {
            _caption(zone->caption);
            _zones.push_back(std::move(*zone));
        }
    }
    // Runs once both lists are final, since a caption is kept as long as either uses it.
    _forget_unused_captions();
    _refresh_bounds();
}

void monster_telegraphs::step_frame(double seconds)
{
    // The tick stands still while nothing is shown; the next snapshot or delta sets it anyway.
    if (_zones.empty() && _flashes.empty()) {
        return;
    }
    // An estimate between frames, fractional so that the progress arc moves smoothly.
    _tick += TICKS_PER_SECOND * seconds;
    for (Flash& flash : _flashes) {
        flash.left -= seconds;
    }
    std::erase_if(_flashes, [](const Flash& flash) { return flash.left <= 0.0; });
    _refresh_bounds();
}

double monster_telegraphs::progress(const Zone& zone) const
{
    // At least 1, so a zone that starts on its strike tick causes no division by zero. With start
    // 100 and strike 140, tick 110 gives 0.25.
    const qint64 span = std::max<qint64>(1, checked_number::sub(zone.place.at, zone.start));
    return std::clamp((_tick - double(zone.start)) / double(span), 0.0, 1.0);
}

double monster_telegraphs::span_start(const Zone& zone)
{
    // The cone lies evenly around its facing; discs and rings begin at angle 0, to the right. The
    // cone's shape and the progress arc both use this span, so they line up.
    return zone.shape == Shape::cone ? zone.facing - CONE_HALF : 0.0;
}

double monster_telegraphs::span_length(const Zone& zone)
{
    return zone.shape == Shape::cone ? 2 * CONE_HALF : 2 * M_PI;
}

// Captions of zones no longer shown are let go.
void monster_telegraphs::_forget_unused_captions()
{
    QSet<QString> used;
    for (const Zone& zone : _zones) {
        used.insert(zone.caption);
    }
    for (const Flash& flash : _flashes) {
        used.insert(flash.zone.caption);
    }
    for (auto it = _captions.begin(); it != _captions.end();) {
        // erase returns the next entry, so the loop moves on in both cases.
        it = used.contains(it.key()) ? std::next(it) : _captions.erase(it);
    }
}

// Makes the caption on first use. The reference points into `_captions`, so it is to be used
// before that container changes again.
OutlinedCaption& monster_telegraphs::_caption(const QString& text)
{
    auto found = _captions.find(text);
    if (found == _captions.end()) {
        found = _captions.insert(text, OutlinedCaption(CAPTION_SIZE, CAPTION_OUTLINE));
        found->set(text, CAPTION);
    }
    return *found;
}

void monster_telegraphs::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_zones.empty() && _flashes.empty()) {
        return;
    }
    // Hint, pen and brush are put back at the end, so the painter leaves with those settings as it
    // came.
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (const Zone& zone : _zones) {
        const double p = progress(zone);
        _paint_zone(painter, zone, p, fill_opacity(p));
    }
    for (const Flash& flash : _flashes) {
        // A flash has its progress arc complete, and its fill fades with the time left: 0.2 s
        // gives an opacity of 0.4. Values above 1 are clamped in `_paint_zone`.
        _paint_zone(painter, flash.zone, 1.0, 2.0 * flash.left);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    painter->setPen(pen);
    painter->setBrush(brush);
}

void monster_telegraphs::_paint_zone(QPainter* painter, const Zone& zone, double progress, double fill)
{
    QColor fill_colour = FILL;
    fill_colour.setAlphaF(float(std::clamp(fill, 0.0, 1.0)));
    const QRectF outer = zone.place.ellipse();
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill_colour);
    painter->drawPath(zone.area);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(EDGE, 2));
    if (zone.shape == Shape::cone) {
        painter->drawPath(zone.area);  // both straight sides and the arc
    } else {
        painter->drawEllipse(outer);
        if (zone.shape == Shape::ring) {
            painter->drawEllipse(zone.place.ellipse(RING_INNER));
        }
    }
    if (progress > 0.0) {
        painter->setPen(QPen(PROGRESS, 4, Qt::SolidLine, Qt::FlatCap));
        // The arc grows clockwise along the outer edge; for a disc, progress 0.25 covers the
        // quarter from the right to the bottom.
        painter->drawArc(outer, qt_angle(span_start(zone)), qt_angle(progress * span_length(zone)));
    }
    if (!zone.caption.isEmpty()) {
        OutlinedCaption& caption = _caption(zone.caption);
        // Adding half the width keeps the caption's left edge 70 left of the centre however long
        // the text is, which is the span `_refresh_bounds` reserves.
        const QPointF baseline(zone.place.centre.x() - CAPTION_LEFT + caption.width() / 2, outer.top() - CAPTION_RISE);
        caption.paint(painter, baseline);
    }
}

void monster_telegraphs::_refresh_bounds()
{
    QRectF bounds;
    const auto add = [this, &bounds](const Zone& zone) {
        const QRectF outer = zone.place.ellipse();
        // Only looked up, not created: a caption missing from the cache counts as width 0.
        const auto caption = _captions.constFind(zone.caption);
        const double width = caption == _captions.constEnd() ? 0.0 : caption->width();
        // The margin of 6 takes in the outer half of the 2 and 4 wide pens.
        bounds |= outer.adjusted(-6, -6, 6, 6);
        // Reaches from 30 above the caption's baseline to 10 below it, with 8 to spare on either
        // side.
        bounds |= QRectF(zone.place.centre.x() - CAPTION_LEFT - 8, outer.top() - CAPTION_RISE - 30, width + 16, 40);
    };
    for (const Zone& zone : _zones) {
        add(zone);
    }
    for (const Flash& flash : _flashes) {
        add(flash.zone);
    }
    if (bounds != _bounds) {
        // Has to come before `_bounds` changes, as Qt still needs the old rectangle to update its
        // index.
        prepareGeometryChange();
        _bounds = bounds;
    }
    // Progress and fading change the picture even when the bounds stay the same.
    update();
}
