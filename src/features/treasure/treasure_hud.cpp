/*
 * Keeps the state of treasure spots and digs reported by the server and shows it as a column of
 * rows, markers in the world and points on the minimap. Spots, running digs, notes and dismissals
 * are stored per item id. Social payloads change them, and _sync() then derives rows, markers,
 * visibility and frame work from them. World frames refresh distance hints and placement, while
 * the frame clock is connected only as long as a dig or note has to advance. Button presses leave
 * as commands through a signal of the player model, so configure() must have supplied one.
 */
#include "features/treasure/treasure_hud.h"

#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "data/game_icon_paths.h"
#include "features/treasure/treasure_hud_row.h"
#include "features/treasure/treasure_marker.h"
#include "hud/circular_minimap.h"
#include "ui/dialogs/game_floating_tip.h"
#include "world/game_world_presenter.h"
#include "world/map/world_layer.h"
#include "world/world_units.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QRegion>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Start and end times of digs and notes are all taken from this clock and may only be compared
// with its values, not with server ticks.
double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

const QString INTERRUPTED = QStringLiteral("挖宝被打断，原地不动可重新挖掘");
const QString TIMED_OUT = QStringLiteral("揭晓超时，请稍后查看背包或重新挖掘");

}  // namespace

// Without a clock argument the shared one is used. _clock is a reference, so a clock passed in
// must outlive the hud.
treasure_hud::treasure_hud(QWidget* parent, FrameClock* clock)
    : QWidget(parent), _clock(clock ? *clock : FrameClock::instance())
{
    setObjectName("TreasureHud");
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(8);
    // Ties the hud's size to the layout's size hint, so it grows and shrinks with its rows.
    _column->setSizeConstraint(QLayout::SetFixedSize);
    hide();
}

// Cuts the signals while the members still exist; QObject would do so only in its own destructor,
// after they are gone. The markers are items of the world's scene, not children of this widget,
// and have to be deleted by hand.
treasure_hud::~treasure_hud()
{
    for (const QMetaObject::Connection& connection : std::as_const(_connections)) {
        disconnect(connection);
    }
    _set_frame_work(false);
    _drop_markers();
}

// Can be called again with other sources. The old connections are cut first, otherwise a source
// passed twice would deliver each payload twice. Known spots, digs and notes are kept, and the
// closing _sync() shows them against the new sources.
void treasure_hud::configure(std::shared_ptr<GamePlayerState> player, GameWorldStream* world_stream,
                             GameWorldPresenter* world_view, circular_minimap* map)
{
    for (const QMetaObject::Connection& connection : std::as_const(_connections)) {
        disconnect(connection);
    }
    _connections.clear();
    _state = std::move(player);
    _stream = world_stream;
    _world = world_view;
    _minimap = map;
    if (_state) {
        _connections << connect(_state.get(), &GamePlayerState::social_received, this, &treasure_hud::receive_social);
    }
    if (_stream) {
        _connections << connect(_stream, &GameWorldStream::frame_received, this, &treasure_hud::_on_world_frame);
        // Taken at once so that spots can be matched to the current map before the next world
        // frame arrives.
        _map_id = json::text(_stream->map_data(), "id");
    }
    _sync();
}

QString treasure_hud::item_name(const QString& item)
{
    if (item == QLatin1String("treasure_map")) {
        return QStringLiteral("藏宝图");
    }
    if (item == QLatin1String("treasure_map_rare")) {
        return QStringLiteral("古修士藏宝图");
    }
    return GameIconPaths::name("items", item, QStringLiteral("藏宝图"));
}

circular_minimap* treasure_hud::minimap() const
{
    return _minimap;
}

// Null when the item has no marker yet or when the scene has already deleted it, which the
// QPointer notices.
treasure_marker* treasure_hud::marker(const QString& item) const
{
    return _markers.value(item).data();
}

// --- social payloads ---------------------------------------------------------------------

void treasure_hud::receive_social(const QJsonObject& payload)
{
    // One payload may carry several parts, and their order counts. A result removes the item's
    // dig, so a dig in the same payload has to be read after it or it would be lost at once.
    if (payload.value("treasure_result").isObject()) {
        _receive_result(payload.value("treasure_result").toObject());
    }
    if (payload.value("treasure_dig").isObject()) {
        _receive_dig(payload.value("treasure_dig").toObject());
    }
    if (payload.value("treasure").isObject()) {
        _receive_spot(payload.value("treasure").toObject());
    }
}

// Each item has at most one spot, and a new one replaces the old. A "clear" also removes the dig,
// dismissal and note of the item, so nothing stale returns with its next spot. Payloads without an
// item, or new spots without a map id, are ignored.
void treasure_hud::_receive_spot(const QJsonObject& spot)
{
    const QString item = json::text(spot, "item");
    if (item.isEmpty()) {
        return;
    }
    if (json::boolean(spot, "clear")) {
        _spots.remove(item);
        _digging.remove(item);
        _dismissed.remove(item);
        _notes.remove(item);
    } else {
        const QString map_id = json::text(spot, "map_id");
        if (map_id.isEmpty()) {
            return;
        }
        double radius = json::number(spot, "radius", DEFAULT_RADIUS);
        // Written as a negated comparison so that NaN fails it too; infinity is caught by the
        // second test. A radius of 0, -3 or NaN therefore becomes DEFAULT_RADIUS.
        if (!(radius > 0.0) || !std::isfinite(radius)) {
            radius = DEFAULT_RADIUS;
        }
        const QPointF position(json::number(spot, "x"), json::number(spot, "y"));
        _spots.insert(item,
                      {map_id, json::text(spot, "map_name", map_id),
                       std::isfinite(position.x()) && std::isfinite(position.y()) ? position : QPointF(), radius});
        // A fresh spot brings back a row the player had dismissed.
        _dismissed.remove(item);
    }
    _sync();
}

void treasure_hud::_receive_dig(const QJsonObject& dig)
{
    const QString item = json::text(dig, "item");
    if (item.isEmpty()) {
        return;
    }
    if (json::boolean(dig, "cancelled")) {
        // Has to be asked before the dig is removed, since the dig may be the only trace of the
        // item. A cancellation for an item with neither dig nor spot leaves no note.
        const bool known = _digging.contains(item) || _spots.contains(item);
        _digging.remove(item);
        if (known) {
            _note(item, INTERRUPTED);
        }
    } else {
        // The dig lasts DIG_MS unless both the end tick and the current server tick are known.
        // With until 1060 and tick 1000 it lasts 60 * MS_PER_TICK. The clamp turns an end already
        // passed into 0 and keeps a far too late one from stretching the progress bar beyond
        // DIG_MS + DIG_SLACK_MS.
        double duration = DIG_MS;
        const qint64 until = json::integer(dig, "until");
        const qint64 tick = _stream ? _stream->server_tick() : 0;
        if (until > 0 && tick > 0) {
            duration = std::clamp(double(until - tick) * MS_PER_TICK, 0.0, DIG_MS + DIG_SLACK_MS);
        }
        // Only the length comes from the server; the start is local time, so progress runs
        // smoothly between world frames.
        _digging.insert(item, {now_ms(), duration});
        _notes.remove(item);
        _dismissed.remove(item);
    }
    _sync();
}

// Ends the dig and its note even when the result has no outcome; only a result with one is
// announced with a title and view. The spot itself stays until the server clears it.
void treasure_hud::_receive_result(const QJsonObject& result)
{
    const QString item = json::text(result, "item");
    _digging.remove(item);
    _notes.remove(item);
    if (!json::text(result, "outcome").isEmpty()) {
        Q_EMIT result_ready(result_title(result), build_result_view(result));
    }
    _sync();
}

void treasure_hud::_note(const QString& item, const QString& text)
{
    _notes.insert(item, {text, now_ms() + NOTE_MS});
    // Notes expire in _on_frame, so the frame work must run even when no dig does.
    _set_frame_work(true);
}

// --- world frames and sync ---------------------------------------------------------------

void treasure_hud::_on_world_frame(const WorldFrame& frame)
{
    if (!_stream) {
        return;
    }
    const QString map_id = json::text(_stream->map_data(), "id");
    // In trials, dungeons and arena maps the whole hud is hidden, but its spots and digs stay
    // stored and return afterwards.
    const bool suppressed =
        !_stream->trial().isEmpty() || !_stream->dungeon().isEmpty() || map_id.startsWith(QLatin1String("arena:"));
    // A full sync is needed only when the map or the suppression changes or a snapshot arrives.
    // Other frames can still move the player, which affects only the hints, so a visible hud just
    // refreshes its rows and its place.
    if (map_id != _map_id || suppressed != _suppressed || frame.type == QLatin1String("snapshot")) {
        _map_id = map_id;
        _suppressed = suppressed;
        _sync();
    } else if (isVisible()) {
        _place();
        _refresh_rows();
    }
}

// Derives everything shown from the stored state, and can be called after any change. Rows come
// first because the hud's visibility depends on them. Hints are set before _fit(), since they
// change the height of a row, and placement comes last.
void treasure_hud::_sync()
{
    _sync_rows();
    bool shown = false;
    for (treasure_hud_row* row : std::as_const(_rows)) {
        // isHidden() reads the row's own flag. isVisible() would be false for every row of a
        // hidden hud, which then could never appear again.
        shown = shown || !row->isHidden();
    }
    setVisible(shown && !_suppressed);
    _sync_markers();
    _refresh_rows();
    _fit();
    if (isVisible()) {
        _place();
    }
    _set_frame_work(!_digging.isEmpty() || !_notes.isEmpty());
}

void treasure_hud::_sync_rows()
{
    for (auto row = _rows.begin(); row != _rows.end();) {
        if (_spots.contains(row.key())) {
            ++row;
        } else {
            // Out of the list first: the row's last events come back to the mask.
            treasure_hud_row* gone = row.value();
            row = _rows.erase(row);
            delete gone;
        }
    }
    int position = 0;
    // The index of a spot in _spots serves as its row's index in the column. That holds because
    // the loop above has already removed the rows without a spot.
    for (auto spot = _spots.cbegin(); spot != _spots.cend(); ++spot, ++position) {
        treasure_hud_row* row = _rows.value(spot.key());
        if (row == nullptr) {
            row = new treasure_hud_row(spot.key(), this);
            connect(row, &treasure_hud_row::go_requested, this, &treasure_hud::_go);
            connect(row, &treasure_hud_row::dig_requested, this, [this](const QString& item) {
                _send("treasure_dig", {{"ability", item}});
            });
            connect(row, &treasure_hud_row::dismiss_requested, this, &treasure_hud::_dismiss);
            // Lets eventFilter see the row's moves and size changes, which the mask must follow.
            row->installEventFilter(this);
            _rows.insert(spot.key(), row);
            _column->insertWidget(position, row);
        }
        const Spot& value = spot.value();
        row->set_title(QStringLiteral("%1 · %2（%3,%4）")
                           .arg(item_name(spot.key()), value.map_name,
                                QString::number(checked_number::rounded(value.position.x())),
                                QString::number(checked_number::rounded(value.position.y()))));
        // Dismissing only hides the row. _dismiss() runs inside a signal of that row, so deleting
        // it here would destroy the sender during its own call.
        row->setVisible(!_dismissed.value(spot.key()));
    }
}

// Creates a marker once its spot lies on the current map and a scene exists, and afterwards only
// hides it on other maps. Positions of the spots on this map are collected along the way for the
// minimap.
void treasure_hud::_sync_markers()
{
    QList<QPointF> points;
    for (auto spot = _spots.cbegin(); spot != _spots.cend(); ++spot) {
        const bool here = spot->map_id == _map_id && !_suppressed;
        if (here) {
            points.append(spot->position);
        }
        // operator[] adds an empty entry if the item has none; the loop further down removes those
        // that stay without a marker.
        QPointer<treasure_marker>& marker = _markers[spot.key()];
        if (!marker && here && _world && _world->scene()) {
            marker = new treasure_marker(&_clock);
            _world->scene()->addItem(marker);
            // Over the ground, under every actor.
            if (WorldLayer* actors = _world->sorted_layer()) {
                // stackBefore has an effect only between items with the same parent and z value,
                // so giving either of the two its own z value would undo this order.
                marker->stackBefore(actors);
            } else {
                marker->setZValue(1);
            }
        }
        if (marker) {
            // Only the drawn y is scaled by PROJECT_Y; near() measures with the unscaled world
            // position.
            marker->setPos(spot->position.x(), spot->position.y() * world_units::PROJECT_Y);
            marker->setVisible(here);
        }
    }
    for (auto marker = _markers.begin(); marker != _markers.end();) {
        if (_spots.contains(marker.key()) && marker.value()) {
            ++marker;
        } else {
            delete marker.value().data();
            marker = _markers.erase(marker);
        }
    }
    // The minimap is written only when the points differ, so a repeated sync causes no needless
    // update.
    if (_minimap && _minimap->treasure_points() != points) {
        _minimap->set_treasure_points(points);
        ++_minimap_writes;
    }
}

void treasure_hud::_drop_markers()
{
    for (const QPointer<treasure_marker>& marker : std::as_const(_markers)) {
        delete marker.data();
    }
    _markers.clear();
}

// False without a stream, on another map, or while the own entity or its position is unknown. The
// edge counts as near: with the spot at (100,100), radius 5 and the player at (103,104), the
// distance is exactly 5 and the result is true.
bool treasure_hud::near(const QString& item) const
{
    const auto spot = _spots.constFind(item);
    if (!_stream || spot == _spots.cend() || spot->map_id != _map_id) {
        return false;
    }
    const auto own = _stream->entities().constFind(_stream->self_id());
    if (own == _stream->entities().cend() || !own->has_position()) {
        return false;
    }
    return std::hypot(own->x() - spot->position.x(), own->y() - spot->position.y()) <= spot->radius;
}

void treasure_hud::_refresh_rows()
{
    const double now = now_ms();
    for (auto row = _rows.cbegin(); row != _rows.cend(); ++row) {
        const QString& item = row.key();
        const bool busy = _digging.contains(item);
        const bool close_enough = near(item);
        QString hint;
        bool warning = false;
        const auto note = _notes.constFind(item);
        // One hint per row, by priority: a note, then the running dig, then the distance. The time
        // is checked here as well because an expired note stays stored until the next _on_frame.
        if (note != _notes.cend() && note->end_ms > now) {
            hint = note->text;
            warning = true;
        } else if (busy) {
            hint = QStringLiteral("挖掘中，移动会打断");
        } else if (!close_enough) {
            hint = QStringLiteral("请先前往藏宝点附近");
        }
        row.value()->refresh(busy, close_enough, hint, warning);
    }
}

// Shrinks to the rows.
void treasure_hud::_fit()
{
    // Runs the pending layout now, so that adjustSize() and the mask work with the rows' new
    // geometry instead of the old one.
    _column->activate();
    adjustSize();
    _refit_mask();
}

// A row grows and shrinks with its hint and progress lines long after it was made (a world
// frame, a window resize, a later layout pass): the drawn area follows every change of a
// row's place or size.
bool treasure_hud::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool moved = type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide;
    if (moved && qobject_cast<treasure_hud_row*>(watched) && watched->parent() == this) {
        _refit_mask();
    }
    // The filter only watches; the event still reaches the row.
    return QWidget::eventFilter(watched, event);
}

// Only the rows are drawn and take taps; the gaps between them let taps through to the world.
void treasure_hud::_refit_mask()
{
    QRegion taps;
    for (const treasure_hud_row* row : std::as_const(_rows)) {
        if (!row->isHidden()) {
            // A row's geometry is in the hud's coordinates, the same ones the mask uses.
            taps += row->geometry();
        }
    }
    if (taps.isEmpty()) {
        clearMask();
    } else {
        setMask(taps);
    }
}

void treasure_hud::_place()
{
    // Follows the info panel at a fixed offset if a position source is set, otherwise uses the
    // default place.
    const QPoint anchor = info_position ? info_position() + QPoint(0, INFO_OFFSET) : DEFAULT_PLACE;
    move(anchor);
    raise();
}

// --- per-frame work ----------------------------------------------------------------------

void treasure_hud::_set_frame_work(bool on)
{
    // Repeated calls are harmless: a second connection would run _on_frame twice per tick, so one
    // is made only if none exists.
    if (on && !_frame_connection) {
        _frame_connection = connect(&_clock, &FrameClock::frame, this, &treasure_hud::_on_frame);
    } else if (!on && _frame_connection) {
        disconnect(_frame_connection);
        _frame_connection = {};
    }
}

void treasure_hud::_on_frame()
{
    const double now = now_ms();
    bool forgot = false;
    for (auto dig = _digging.begin(); dig != _digging.end();) {
        const double elapsed = now - dig->start_ms;
        if (treasure_hud_row* row = _rows.value(dig.key())) {
            // The lower bound of 1 ms avoids dividing by a zero duration. The value passes 1 while
            // the result is awaited: 1100 ms into a 1000 ms dig gives 1.1.
            row->set_progress(elapsed / std::max(1.0, dig->duration_ms));
        }
        // The dig is kept for RESULT_WAIT_MS beyond its end to give the result time to arrive,
        // then replaced by a timeout note so the row doesn't stay busy forever.
        if (elapsed > dig->duration_ms + RESULT_WAIT_MS) {
            // Copied, because the key belongs to the entry erased on the next line.
            const QString item = dig.key();
            dig = _digging.erase(dig);
            _notes.insert(item, {TIMED_OUT, now + NOTE_MS});
            forgot = true;
        } else {
            ++dig;
        }
    }
    for (auto note = _notes.begin(); note != _notes.end();) {
        if (note->end_ms <= now) {
            note = _notes.erase(note);
            forgot = true;
        } else {
            ++note;
        }
    }
    if (forgot) {
        _refresh_rows();
    }
    // Stops the per-frame calls once nothing is left to advance; the next dig or note starts them
    // again.
    if (_digging.isEmpty() && _notes.isEmpty()) {
        _set_frame_work(false);
    }
}

// --- commands ----------------------------------------------------------------------------

void treasure_hud::_send(const QString& type, const QJsonObject& fields)
{
    if (!_state) {
        return;
    }
    QJsonObject command = fields;
    // Inserted last, so the command's type wins over a "type" among the fields.
    command.insert("type", type);
    Q_EMIT _state->social_requested(command);
}

// Asked to go where the player already stands, the server has nothing to do and says nothing:
// the press is answered here instead.
void treasure_hud::_go(const QString& item)
{
    if (near(item)) {
        FloatingTips().show_tip(ALREADY_THERE);
        return;
    }
    _send("treasure_go", {{"ability", item}});
}

// Hides the row only: the marker and the minimap point remain, and a new spot or dig for the item
// shows the row again.
void treasure_hud::_dismiss(const QString& item)
{
    _dismissed.insert(item, true);
    _sync();
}
