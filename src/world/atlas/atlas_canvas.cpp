/*
 * Fits a painted map into the widget, lays clickable plaques over it and reports the one that was
 * tapped. set_mode() rebuilds the plaques from one of two fixed pin tables and takes the art from
 * a cache shared by all canvases, or starts a coroutine that loads it. _layout() derives the map
 * rectangle, and from it the place of plaques, tier labels, annotations and marker. Mouse and
 * touch events, from the canvas and its plaques alike, pass through pointer_input(), whose
 * travelled distance decides in offer_choice() between a tap and a drag.
 */
#include "world/atlas/atlas_canvas.h"

#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "ui/kit/deferred_rebuild.h"
#include "ui/text/game_outlined_label.h"
#include "world/atlas/atlas_plaque.h"
#include "world/map/map_art.h"
#include "world/map/map_preloader.h"

#include <QJsonArray>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>

namespace {

const QColor BACKGROUND(0xc8d7c5);
// Space between plaque and marker before scaling; marker_point() multiplies it by the plaque's
// scale.
constexpr double MARKER_GAP = 11;

// Keyed by "world" or "region". Art enters only after a load has succeeded, so a failed one is
// tried again on the next set_mode().
QHash<QString, atlas_canvas::Art>& art_cache()
{
    static QHash<QString, atlas_canvas::Art> cache;
    return cache;
}

// Splitting on an empty string yields single characters plus empty ends, which are skipped: "安全区"
// becomes three lines of one character.
QString vertical(const QString& text)
{
    return text.split(QString(), Qt::SkipEmptyParts).join('\n');
}

// The colour is kept as a property because scale_label() rewrites the whole style sheet at each
// layout. Mouse events pass through the label, so a drag can start on it.
QLabel* annotation(QWidget* parent, const QString& name, const QString& text, const QString& color)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setProperty("base_color", color);
    return label;
}

void scale_label(QLabel* label, int pixel_size, double scale, const QString& extra = {})
{
    QFont font = label->font();
    font.setPixelSize(std::max(1, qRound(pixel_size * scale)));
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; %2").arg(label->property("base_color").toString(), extra));
    // The label must have its new size before _layout_annotations() tests its geometry against the
    // corners to keep clear.
    label->adjustSize();
}

}  // namespace

// _layout() matches pins to plaques by index, so this order must be the order in which set_mode()
// creates them. The third text is the tier, shown beside the plaque and in its tooltip.
const QList<atlas_canvas::Pin>& atlas_canvas::FIELDS()
{
    static const QList<Pin> pins{
        {"qingyun", "青云郊野", "凡人区", {0.11, 0.64}},
        {"bamboo", "幽竹林", "练气一至三层", {0.25, 0.35}},
        {"redrock", "赤岩谷", "练气四至六层", {0.37, 0.72}},
        {"yunmeng", "云梦泽", "练气七至九层", {0.52, 0.45}},
        {"hansong", "寒松岭", "练气十至十二层", {0.52, 0.15}},
        {"luoxing", "落星原", "筑基前期", {0.72, 0.74}},
        {"qingming", "青冥峰", "筑基中后期", {0.76, 0.24}},
        {"qinglan_cavern", "青岚秘窟", "练气四层副本", {0.12, 0.19}},
        {"qingzhou_city", "青州城", "安全区", {0.23, 0.84}},
    };
    return pins;
}

// The tiers are empty because world mode makes no tier labels. One id must equal HOME_REGION, or
// the world picture loses its marker.
const QList<atlas_canvas::Pin>& atlas_canvas::REGIONS()
{
    static const QList<Pin> pins{
        {"yongzhou", "雍州", "", {0.23, 0.19}}, {"jizhou", "冀州", "", {0.49, 0.16}},
        {"yanzhou", "兖州", "", {0.72, 0.23}},  {"liangzhou", "梁州", "", {0.21, 0.48}},
        {"yuzhou", "豫州", "", {0.48, 0.46}},   {"qingzhou", "青州", "", {0.79, 0.52}},
        {"jingzhou", "荆州", "", {0.26, 0.78}}, {"xuzhou", "徐州", "", {0.53, 0.75}},
        {"yangzhou", "扬州", "", {0.77, 0.82}},
    };
    return pins;
}

atlas_canvas::atlas_canvas(QWidget* parent, FrameClock* clock, MonotonicClock* time)
    : QWidget(parent), _clock(clock ? *clock : FrameClock::instance()), _time(time ? *time : MonotonicClock::instance())
{
    setObjectName("AtlasCanvas");
    setAttribute(Qt::WA_AcceptTouchEvents);
    // The annotations must exist before set_mode(), whose layout dereferences them.
    _add_annotations();
    set_mode(_world_mode);
}

void atlas_canvas::forget_art()
{
    art_cache().clear();
}

void atlas_canvas::_add_annotations()
{
    _title = annotation(this, "AtlasTitle", "青\n州", "#273e36");
    _couplet =
        annotation(this, "AtlasCouplet", "云\u3000竹\n深\u3000影\n见\u3000藏\n仙\u3000幽\n山\u3000径", "#506558");
    _seal = annotation(this, "AtlasSeal", "青\n州", "#a64130");
}

// Null for an id that the current mode does not have, such as a field's id in world mode.
atlas_plaque* atlas_canvas::plaque(const QString& pin_id) const
{
    const auto found =
        std::find_if(_plaques.cbegin(), _plaques.cend(), [&](const atlas_plaque* p) { return p->pin_id() == pin_id; });
    return found == _plaques.cend() ? nullptr : *found;
}

void atlas_canvas::set_mode(bool world_mode)
{
    _world_mode = world_mode;
    _dragging = false;
    for (atlas_plaque* plaque : std::as_const(_plaques)) {
        // The tier label is a child of the canvas, not of its plaque, so it has to be released
        // separately.
        deferred_rebuild::release(plaque->tier);
        deferred_rebuild::release(plaque);
    }
    _plaques.clear();
    const QString key = world_mode ? "world" : "region";
    const QJsonObject entry = json::object(json::object(map_art::catalog(), "atlas"), key);
    const QJsonArray canvas = json::array(entry, "canvas");
    const QSizeF size(canvas.at(0).toDouble(DEFAULT_WIDTH), canvas.at(1).toDouble(DEFAULT_HEIGHT));
    // Zero or negative sizes from the catalog fall back to the default, since _layout() divides by
    // both sides.
    _picture_size = size.width() > 0 && size.height() > 0 ? size : QSizeF(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    _art = {};
    // Outdates every load still running. It has to come before _load_art(), which is given the new
    // number.
    ++_art_revision;
    if (art_cache().contains(key)) {
        _apply_art(key);
    } else {
        // Not awaited: the plaques are laid out without waiting for the pictures, which appear
        // once loaded.
        _load_art(this, key, entry, _art_revision);
    }
    for (const Pin& pin : world_mode ? REGIONS() : FIELDS()) {
        _add_plaque(pin);
    }
    _layout();
}

void atlas_canvas::_add_plaque(const Pin& pin)
{
    const QSize minimum = _world_mode ? QSize(64, 44) : QSize(56, 44);
    auto* plaque = new atlas_plaque(pin.id, pin.name, minimum, this);
    QString tip = pin.name;
    if (!_world_mode) {
        tip += " · " + pin.tier;
    } else {
        tip += pin.id == HOME_REGION ? " · 当前区域" : " · 尚未开放";
    }
    plaque->setToolTip(tip);
    // Lets eventFilter() see the plaque's events first, so a drag that begins on a plaque is
    // measured like one on the bare map.
    plaque->installEventFilter(this);
    // Clicks serve the mouse only; touches choose in eventFilter(). The check drops a click made
    // from a mouse event soon after a touch, which could choose twice.
    connect(plaque, &QPushButton::clicked, this, [this, id = pin.id] {
        if (mouse_counts()) {
            offer_choice(id);
        }
    });
    if (!_world_mode) {
        auto* tier = new GameOutlinedLabel(this);
        tier->setObjectName("Tier");
        tier->setText(vertical(pin.tier));
        tier->setAttribute(Qt::WA_TransparentForMouseEvents);
        plaque->tier = tier;
    }
    // A child added to a parent that is already visible stays hidden until shown, as happens on a
    // mode change.
    plaque->show();
    _plaques.append(plaque);
}

void atlas_canvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _layout();
}

void atlas_canvas::_layout()
{
    // The smaller ratio fits the picture whole. A 1024x768 widget with a 2048x1152 picture gives
    // min(0.5, 0.667) = 0.5, so an extent of 1024x576 with bands of 96 above and below.
    const double factor = std::min(width() / _picture_size.width(), height() / _picture_size.height());
    const QSizeF extent = _picture_size * factor;
    _map_rect = QRectF(QPointF((width() - extent.width()) / 2, (height() - extent.height()) / 2), extent);
    // Plaques shrink with the map but stop growing at a cap. With an extent 576 high, world mode
    // gives 0.68 and region mode min(0.85, 1.07) = 0.85.
    const double scale =
        _world_mode ? 0.68 * std::min(1.0, extent.height() / 340) : std::min(0.85, extent.height() / 540);
    const auto pins = _world_mode ? REGIONS() : FIELDS();
    for (int i = 0; i < _plaques.size(); ++i) {
        atlas_plaque* plaque = _plaques.at(i);
        // The scale goes first because sizeHint() below depends on it.
        plaque->set_scale(scale);
        plaque->set_selected(plaque->pin_id() == selected_id);
        const QSize size = plaque->sizeHint();
        const QPointF centre = _map_rect.topLeft() + QPointF(extent.width() * pins.at(i).position.x(),
                                                             extent.height() * pins.at(i).position.y());
        plaque->setGeometry(QRectF(centre - QPointF(size.width() / 2.0, size.height() / 2.0), size).toRect());
        // The cast holds because _add_plaque() puts only a GameOutlinedLabel there; world mode
        // leaves it unset. The label stands to the right of the plaque, its foot 4 scaled units
        // below the plaque's.
        if (auto* tier = static_cast<GameOutlinedLabel*>(plaque->tier)) {
            tier->set_pixel_size(std::max(1, qRound(13 * scale)));
            tier->set_colors(QColor(0xfff3d3), QColor(0x18382e), std::max(1, qRound(2 * scale)));
            tier->set_line_spacing(qRound(-2 * scale));
            tier->adjustSize();
            const QSize base = plaque->base_size();
            tier->move(plaque->pos() +
                       QPointF((base.width() + 4) * scale, (base.height() + 4) * scale - tier->height()).toPoint());
            tier->show();
        }
    }
    _layout_annotations(std::min(1.0, extent.height() / 540));
    update();
}

void atlas_canvas::_layout_annotations(double scale)
{
    const auto place = [&](QLabel* label, QPointF at) {
        label->setVisible(!_world_mode);
        label->move((_map_rect.topLeft() + QPointF(_map_rect.width() * at.x(), _map_rect.height() * at.y())).toPoint());
    };
    scale_label(_title, 44, scale);
    scale_label(_couplet, 18, scale);
    const int border = std::max(1, qRound(2 * scale));
    scale_label(_seal, 15, scale,
                QStringLiteral("border: %1px solid #a64130; padding: %2px;")
                    .arg(QString::number(border), QString::number(std::max(1, qRound(4 * scale)))));
    place(_title, {0.925, 0.1});
    place(_couplet, {0.905, 0.36});
    place(_seal, {0.935, 0.7});
    const int gap = std::max(1, qRound(CLEAR_GAP * scale));
    // Tested after placing, against the final size and position. An empty rectangle intersects
    // nothing, so without keep_clear() the labels stay where place() put them.
    if (_title->geometry().intersects(_clear_top)) {
        _title->move(_clear_top.left() - gap - _title->width(), _title->y());
    }
    if (_seal->geometry().intersects(_clear_bottom)) {
        _seal->move(_seal->x(), _clear_bottom.top() - gap - _seal->height());
    }
}

// Both rectangles are in canvas coordinates. Unchanged ones cost no new layout, so it can be
// called on each resize of the owner.
void atlas_canvas::keep_clear(const QRect& top, const QRect& bottom)
{
    if (top != _clear_top || bottom != _clear_bottom) {
        _clear_top = top;
        _clear_bottom = bottom;
        _layout();
    }
}

QString atlas_canvas::marker_pin() const
{
    return _world_mode ? QString(HOME_REGION) : current_id;
}

// Empty when current_id names no pin of the region map; paintEvent() then draws no marker. The
// lower edge is top plus height because QRect::bottom() lies one pixel higher. At scale 0.85 the
// marker's centre is 9.35 below it.
std::optional<QPointF> atlas_canvas::marker_point() const
{
    const atlas_plaque* under = plaque(marker_pin());
    if (!under) {
        return std::nullopt;
    }
    const QRect box = under->geometry();
    return QPointF(box.left() + box.width() / 2.0, box.top() + box.height() + MARKER_GAP * under->scale());
}

void atlas_canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Nothing has been laid out with a usable width yet.
    if (_map_rect.width() <= 0) {
        return;
    }
    painter.fillRect(rect(), BACKGROUND);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_art.tiles.isEmpty()) {
        if (!_art.picture.isNull()) {
            painter.drawPixmap(_map_rect, _art.picture, _art.picture.rect());
        }
    }
    // Tile rectangles are in picture pixels. With a picture 2048 wide shown at 1024, a tile at x
    // 1024 and 512 wide lands at 512 with width 256, plus the map's offset.
    const QPointF unit(_map_rect.width() / _picture_size.width(), _map_rect.height() / _picture_size.height());
    for (const Tile& tile : std::as_const(_art.tiles)) {
        const QRectF target(_map_rect.left() + tile.rect.x() * unit.x(), _map_rect.top() + tile.rect.y() * unit.y(),
                            tile.rect.width() * unit.x(), tile.rect.height() * unit.y());
        painter.drawPixmap(target, tile.picture, tile.picture.rect());
    }
    if (const std::optional<QPointF> marker = marker_point()) {
        // Drawn over the art with fixed radii; only its position follows the scale.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xffe2a1));
        painter.drawEllipse(*marker, 5, 5);
        painter.setPen(QPen(QColor(0xf6d389), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(*marker, 9, 9);
    }
}

void atlas_canvas::_apply_art(const QString& key)
{
    _art = art_cache().value(key);
    update();
}

// The canvas is held weakly: a closed dialog is never kept alive by its pictures' load, and a
// load that a later mode change overtook applies nothing.
QCoro::Task<> atlas_canvas::_load_art(QPointer<atlas_canvas> canvas, QString key, QJsonObject entry, int revision)
{
    // Chunks take precedence over a single image. An entry that names no path ends the load here,
    // leaving the plain background.
    const QJsonArray chunks = json::array(entry, "chunks");
    QStringList paths;
    for (const QJsonValue& chunk : chunks) {
        paths << json::text(chunk.toObject(), "path");
    }
    if (chunks.isEmpty()) {
        paths << json::text(entry, "image");
    }
    paths.removeAll(QString());
    if (paths.isEmpty()) {
        co_return;
    }
    // Tests the weak pointer before reading through it. After the co_await below the canvas may be
    // gone, so it is used only once this has returned true.
    const auto valid = [canvas, revision] { return canvas && canvas->_art_revision == revision; };
    map_preloader preloader;
    if (!co_await preloader.prepare_paths(paths, canvas->_clock, valid)) {
        co_return;
    }
    Art art;
    if (chunks.isEmpty()) {
        art.picture = preloader.resources().value(paths.first());
    }
    for (const QJsonValue& value : chunks) {
        const QJsonObject chunk = value.toObject();
        const int gutter = checked_number::to_int(json::integer(chunk, "gutter"));
        // Each chunk picture carries a border of gutter pixels that is cut away: gutter 2 with w
        // and h 512 copies the square from (2, 2), 512 wide. The tile's rectangle on the map has
        // the size without the border.
        const QRect used(gutter, gutter, checked_number::to_int(json::integer(chunk, "w")),
                         checked_number::to_int(json::integer(chunk, "h")));
        const QPixmap picture = preloader.resources().value(json::text(chunk, "path"));
        art.tiles.append({QRectF(json::number(chunk, "x"), json::number(chunk, "y"), used.width(), used.height()),
                          picture.copy(used)});
    }
    // Cached before the check, so art finished after a mode change or a closed dialog still serves
    // the next visit.
    art_cache().insert(key, art);
    if (valid()) {
        canvas->_apply_art(key);
    }
}

// After a touch at 1000 ms, mouse events up to and including 1500 are ignored. The far negative
// start value of _last_touch_ms lets the mouse count before any touch.
bool atlas_canvas::mouse_counts() const
{
    return _time.now_ms() - _last_touch_ms > TOUCH_MOUSE_QUIET_MS;
}

// The distance outlives the release and is reset only by the next press, because a choice is
// offered after the release was handled. Exactly DRAG_LIMIT already counts as a drag.
void atlas_canvas::offer_choice(const QString& pin_id)
{
    if (_drag_distance < DRAG_LIMIT) {
        Q_EMIT location_chosen(pin_id);
    }
}

// The picture itself never moves: the distance only tells a drag from a tap.
void atlas_canvas::_move(QPointF point)
{
    // Sums the path, not the displacement: 6 out and 6 back make 12, a drag, although the pointer
    // ends where it began.
    _drag_distance += QLineF(_last_point, point).length();
    _last_point = point;
}

// Each touch event renews the time that mouse_counts() compares with. That must happen for the end
// of a touch too, since derived mouse events can follow it.
void atlas_canvas::pointer_input(QEvent* event, QPointF point)
{
    switch (event->type()) {
        case QEvent::TouchBegin:
            _last_touch_ms = _time.now_ms();
            _dragging = true;
            _drag_distance = 0;
            _last_point = point;
            return;
        case QEvent::TouchUpdate:
            _last_touch_ms = _time.now_ms();
            _move(point);
            return;
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            _last_touch_ms = _time.now_ms();
            _dragging = false;
            return;
        default:
            break;
    }
    if (!mouse_counts()) {
        return;
    }
    // Callers pass only types accepted by is_pointer(), and the touch types have returned above,
    // so this is a mouse event.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        _dragging = true;
        _drag_distance = 0;
        _last_point = point;
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        // Moves without a held left button no longer add to the distance.
        _dragging = false;
    } else if (event->type() == QEvent::MouseMove && _dragging) {
        _move(point);
    }
}

namespace {

// Guards the casts in position_of() and pointer_input(): a type added here must be a
// QPointerEvent, and a QMouseEvent unless the switch there handles it as touch.
bool is_pointer(QEvent::Type type)
{
    switch (type) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
    }
}

bool is_touch(QEvent::Type type)
{
    return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd ||
           type == QEvent::TouchCancel;
}

// Only the first point is followed, so further fingers add no distance. An event without points
// gives the origin.
QPointF position_of(QEvent* event)
{
    auto* pointer = static_cast<QPointerEvent*>(event);
    return pointer->pointCount() > 0 ? pointer->point(0).position() : QPointF();
}

}  // namespace

bool atlas_canvas::event(QEvent* event)
{
    if (is_pointer(event->type())) {
        pointer_input(event, position_of(event));
        if (is_touch(event->type())) {
            // Accepting the begin of a touch is what makes Qt deliver its updates and end here.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// Plaques share the drag handling. A touch on a plaque is taken here whole (no mouse events
// are made from it), so its release inside the plaque is the touch's press of that plaque.
bool atlas_canvas::eventFilter(QObject* watched, QEvent* event)
{
    auto* plaque = qobject_cast<atlas_plaque*>(watched);
    if (!plaque || !is_pointer(event->type())) {
        return QWidget::eventFilter(watched, event);
    }
    const QPointF local = position_of(event);
    // Mapped to the canvas, so that plaque and canvas events measure distance in the same
    // coordinates.
    pointer_input(event, plaque->mapTo(this, local));
    if (!is_touch(event->type())) {
        // Mouse events go on to the button, which shows its pressed state and emits clicked().
        return false;
    }
    if (event->type() == QEvent::TouchEnd && plaque->rect().contains(local.toPoint())) {
        offer_choice(plaque->pin_id());
    }
    event->accept();
    return true;
}
