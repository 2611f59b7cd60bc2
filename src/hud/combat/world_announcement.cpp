/*
 * Queues announcement records and scrolls them one at a time through a clipped strip, driven by
 * the frame clock. enqueue() filters a record and queues it; _show_next() moves the first
 * unexpired entry into _current, _frame() scrolls it, and _end_current() starts a gap or hides the
 * strip. An empty _current means idle or in a gap, and an "item" key in it is what makes the strip
 * take presses. The clock is connected only while there is work, so enqueue() has to reconnect it
 * before anything can move.
 */
#include "hud/combat/world_announcement.h"

#include "core/code_points.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/notice_icon.h"
#include "ui/text/game_outlined_label.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

const QString world_announcement::TAP_HINT = QStringLiteral("  点击查看");

world_announcement::Category world_announcement::category(const QString& id)
{
    if (id == "world") return {QStringLiteral("世界"), QColor(0xe7d6a8), false};
    if (id == "rare_drop") return {QStringLiteral("珍宝"), QColor(0xedd09c), true};
    if (id == "lucky_draw") return {QStringLiteral("喜报"), QColor(0xe4b6df), true};
    return {QStringLiteral("公告"), QColor(0xc7dbea), false};
}

QString world_announcement::clean_text(const QString& text)
{
    return code_points::left(code_points::one_line(text).trimmed(), TEXT_LIMIT);
}

world_announcement::world_announcement(FrameClock& clock, QWidget* parent)
    : QWidget(parent),
      _clock(clock),
      _icon(new GamePictureView(this)),
      _label(new GameOutlinedLabel(this)),
      _clip(new QWidget(this)),
      _message(new GameOutlinedLabel(_clip)),
      _fade(new QGraphicsOpacityEffect(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_AcceptTouchEvents);
    _icon->set_picture(QPixmap::fromImage(notice_icon::texture()));
    _label->set_pixel_size(16);
    _label->set_colors(Qt::white, Qt::black, 2);
    _label->setAlignment(Qt::AlignCenter);
    _label->hide();
    _message->set_pixel_size(18);
    _message->set_colors(Qt::white, QColor(0, 0, 0, 217), 3);
    _message->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    // The texts must not catch presses themselves: a tap on them has to reach this widget, which
    // holds the tap handling.
    for (QWidget* child : {static_cast<QWidget*>(_label), _clip, static_cast<QWidget*>(_message)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    _fade->setOpacity(0.0);
    setGraphicsEffect(_fade);
    hide();
}

// Returns true once the record is queued or already on screen. The entry on screen has left the
// queue and doesn't count toward MAX_QUEUE, so 20 more can wait behind it.
bool world_announcement::enqueue(const QJsonObject& record)
{
    const QString id = json::text(record, "id");
    const QString text = clean_text(json::text(record, "text"));
    QJsonObject entry{{"id", id},
                      {"text", text},
                      {"category", json::text(record, "category", "system")},
                      {"expires_at", json::integer(record, "expires_at")}};
    if (id.isEmpty() || text.isEmpty() || _seen.contains(id) || _expired(entry)) {
        return false;
    }
    // Refused before it is remembered, so the server's next offer of it can still show.
    if (queued() >= MAX_QUEUE) {
        return false;
    }
    _seen.remember(id);
    const QJsonObject item = json::object(record, "item");
    // Only an item with an id is kept, because the mere presence of the key makes the entry
    // tappable later.
    if (!json::text(item, "id").isEmpty()) {
        entry.insert("item", item);
    }
    _queue.push_back(entry);
    _set_working(true);
    if (_current.isEmpty() && _gap_left <= 0.0) {
        _show_next();
    }
    return true;
}

QString world_announcement::current_id() const
{
    return json::text(_current, "id");
}

QString world_announcement::message_text() const
{
    return _message->text();
}

double world_announcement::opacity() const
{
    return _fade->opacity();
}

bool world_announcement::label_visible() const
{
    return !_label->isHidden();
}

QRect world_announcement::clip_rect() const
{
    return _clip->geometry();
}

bool world_announcement::_expired(const QJsonObject& entry) const
{
    const qint64 expires_at = json::integer(entry, "expires_at");
    // Zero or below means no expiry. Otherwise the entry is over from that very second on: 1000
    // has expired at 1000, not yet at 999.
    return expires_at > 0 && expires_at <= MonotonicClock::instance().wall_time().toSecsSinceEpoch();
}

void world_announcement::_frame(double dt)
{
    // Hidden from outside, for example along with its parent: the entry keeps its place, and its
    // expiry isn't looked at until the strip shows again.
    if (!isVisible() && !_current.isEmpty()) {
        return;
    }
    // The strip stays visible through the gap, and entries queued meanwhile wait for its end.
    if (_gap_left > 0.0) {
        _gap_left = std::max(0.0, _gap_left - dt);
        if (_gap_left <= 0.0) {
            _show_next();
        }
        return;
    }
    // An entry that expires in mid-scroll gives way at once, without a gap.
    if (_current.isEmpty() || _expired(_current)) {
        _show_next();
        return;
    }
    _age += dt;
    _fade->setOpacity(std::min(1.0, _age / FADE_IN));
    _position -= SCROLL_SPEED * dt;
    _message->move(static_cast<int>(std::lround(_position)), 0);
    // Done once the text's right edge has passed the clip's left edge. In a strip 500 wide without
    // a label the clip is 436 wide, so a text of 180 starts at 444 and needs 624 / 78 = 8 seconds.
    if (_position + _message->width() < 0) {
        _end_current();
    }
}

void world_announcement::_show_next()
{
    _current = {};
    while (!_queue.empty() && _current.isEmpty()) {
        const QJsonObject next = _queue.front();
        _queue.pop_front();
        if (!_expired(next)) {
            _current = next;
        }
    }
    if (_current.isEmpty()) {
        _message->clear();
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        _set_active(false);
        _set_working(false);
        return;
    }
    const Category look = category(json::text(_current, "category"));
    _label->setText(look.label);
    _label->set_colors(look.color, Qt::black, 2);
    _label->setVisible(look.label_shown);
    _clip_left = look.label_shown ? CLIP_LEFT_LABELLED : CLIP_LEFT;
    const bool has_item = _current.contains("item");
    _message->set_colors(look.color, QColor(0, 0, 0, 217), 3);
    _message->setText(json::text(_current, "text") + (has_item ? TAP_HINT : QString()));
    setAttribute(Qt::WA_TransparentForMouseEvents, !has_item);
    setCursor(has_item ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Needs _clip_left and the new text set first: it sizes the clip and fits the message to its
    // text, and the start position and the end test in _frame() use those widths.
    _place();
    _position = std::max(0, _clip->width()) + 8;
    _message->move(static_cast<int>(_position), 0);
    _age = 0.0;
    _fade->setOpacity(0.0);
    // Comes last, so a receiver of active_changed finds the new entry fully set up.
    _set_active(true);
}

void world_announcement::_end_current()
{
    _current = {};
    _message->clear();
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (_queue.empty()) {
        // No gap after the last entry, so the next enqueue() can show its own at once.
        _gap_left = 0.0;
        _set_active(false);
        _set_working(false);
        return;
    }
    _gap_left = GAP_SECONDS;
}

void world_announcement::_set_active(bool active)
{
    setVisible(active);
    if (_active != active) {
        _active = active;
        Q_EMIT active_changed(active);
    }
}

void world_announcement::_set_working(bool working)
{
    // The stored connection doubles as the flag: repeated calls can't connect _frame() twice,
    // which would double the scroll speed.
    if (working && !_frame_connection) {
        _frame_connection = connect(&_clock, &FrameClock::frame, this, &world_announcement::_frame);
    } else if (!working && _frame_connection) {
        disconnect(_frame_connection);
        _frame_connection = {};
    }
}

void world_announcement::_place()
{
    const int h = height();
    _icon->setGeometry(8, -4, 38, h + 8);
    _label->setGeometry(48, 0, 40, h);
    _clip->setGeometry(_clip_left, 0, std::max(0, width() - _clip_left - CLIP_RIGHT), h);
    _message->resize(_message->sizeHint().width(), h);
}

void world_announcement::resizeEvent(QResizeEvent*)
{
    _place();
}

void world_announcement::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient backdrop(0, 0, width(), 0);
    const QColor dark = QColor::fromRgbF(0.02f, 0.03f, 0.025f, 0.52f);
    // The same colour with alpha 0, so the edges fade out without a change of hue.
    QColor clear = dark;
    clear.setAlphaF(0.0f);
    backdrop.setColorAt(0.0, clear);
    backdrop.setColorAt(0.12, dark);
    backdrop.setColorAt(0.88, dark);
    backdrop.setColorAt(1.0, clear);
    painter.fillRect(rect(), backdrop);
}

bool world_announcement::_tap()
{
    if (!_current.contains("item")) {
        return false;
    }
    // JSON values copy on write: the receiver may change its copy without touching ours.
    Q_EMIT item_clicked(json::object(_current, "item"));
    return true;
}

// An accepted press makes Qt send the release here as well; an ignored one goes on to the parent.
void world_announcement::mousePressEvent(QMouseEvent* event)
{
    // A tap on an item announcement is the marquee's alone: the view below must not walk there.
    event->setAccepted(event->button() == Qt::LeftButton && _current.contains("item"));
}

void world_announcement::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && _tap()) {
        event->accept();
        return;
    }
    event->ignore();
}

bool world_announcement::event(QEvent* event)
{
    // Qt sends the rest of a touch only to a widget that accepted its begin, and makes no mouse
    // press from an accepted touch, so one tap isn't reported twice.
    if (event->type() == QEvent::TouchBegin && _current.contains("item")) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::TouchEnd && _tap()) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}
