/*
 * Queues short messages and shows them as a stack of toasts. show_tip() and show_immediate() put a
 * text in _pending, and _spawn() turns the front entry into an item once there is room and the
 * spawn gate has run out. _advance() runs on each clock frame, moves the items and counts the gate
 * down. A finished item or an expired gate calls _spawn() again, which keeps the queue draining.
 * _visible runs from oldest to newest, and stacking and removal both rely on that order.
 */
#include "ui/dialogs/game_floating_tip.h"

#include "core/frame_clock.h"
#include "core/monotonic_clock.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/dialogs/game_overlay_stack.h"

#include <QResizeEvent>

namespace {
// The pointer turns null when the installed queue is destroyed, and FloatingTips() then creates a
// detached one instead of returning a dangling reference.
QPointer<GameFloatingTip> global_tips;
}

GameFloatingTip::GameFloatingTip(QWidget* host, int layer, FrameClock* clock) : QWidget(host)
{
    setObjectName("GameFloatingTip");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (host != nullptr) {
        GameOverlayStack::of(host).add(this, layer);
        show();
    }
    _window_size = size();
    FrameClock* frames = clock != nullptr ? clock : &FrameClock::instance();
    connect(frames, &FrameClock::frame, this, &GameFloatingTip::_advance);
}

void GameFloatingTip::set_settings(const Settings& settings)
{
    Settings& s = _settings;
    s = settings;
    s.max_visible = qBound(1, s.max_visible, 6);
    s.max_pending = qBound(1, s.max_pending, 64);
    s.spawn_interval = qBound(0.1, s.spawn_interval, 1.0);
    s.repeat_interval = qBound(0.0, s.repeat_interval, 3.0);
    s.item_spacing = qBound(0, s.item_spacing, 40);
    s.stack_move_duration = qBound(0.05, s.stack_move_duration, 0.4);
    s.enter_duration = qBound(0.08, s.enter_duration, 0.5);
    s.read_duration = qBound(0.5, s.read_duration, 4.0);
    // This can still end up below read_duration, as each value is bounded alone; reading_time()
    // allows for that.
    s.max_read_duration = qBound(0.5, s.max_read_duration, 6.0);
    s.exit_duration = qBound(0.1, s.exit_duration, 0.8);
    s.start_height_ratio = qBound(0.0, s.start_height_ratio, 1.0);
    s.float_speed = qBound(20.0, s.float_speed, 180.0);
    s.text_size = qMax(1, s.text_size);
}

bool GameFloatingTip::show_tip(const QString& message)
{
    const QString text = message.trimmed();
    if (text.isEmpty() || _pending.contains(text)) {
        return false;
    }
    const double now = MonotonicClock::instance().now_ms();
    if (text == _last_text && now - _last_text_ms < _settings.repeat_interval * 1000.0) {
        return false;
    }
    // Tested before the text is recorded, so a message refused by a full queue does not count as a
    // repeat when it is sent again.
    if (_pending.size() >= _settings.max_pending) {
        return false;
    }
    _last_text = text;
    _last_text_ms = now;
    _pending.append(text);
    _spawn(false);
    return true;
}

bool GameFloatingTip::show_immediate(const QString& message)
{
    const QString text = message.trimmed();
    if (text.isEmpty()) {
        return false;
    }
    // Opening the gate and freeing a slot first means _spawn() cannot return early, so the text at
    // the front appears within this call. The repeat and queue limits are skipped, and _last_text
    // stays as it was.
    _gate_left = 0.0;
    while (_visible.size() >= _settings.max_visible) {
        _remove_oldest();
    }
    _pending.prepend(text);
    _spawn(true);
    return true;
}

void GameFloatingTip::clear()
{
    _gate_left = 0.0;
    _pending.clear();
    while (!_visible.isEmpty()) {
        _remove_oldest();
    }
    _last_text.clear();
    _last_text_ms = NEVER_ACCEPTED_MS;
}

void GameFloatingTip::_remove_oldest()
{
    GameFloatingTipItem* oldest = _visible.takeFirst();
    // dismiss() does not emit finished, so no waiting toast moves into the slot from here. The
    // list must not be empty.
    oldest->dismiss();
    oldest->deleteLater();
}

double GameFloatingTip::reading_time(const QString& message, const Settings& settings)
{
    // Characters, not UTF-16 units: a symbol outside the basic plane reads as one.
    const int characters = static_cast<int>(message.toUcs4().size());
    // With the default settings 20 characters add 8 * 0.045 = 0.36 s, for 1.76 s in all; from 44
    // characters on, the 2.8 s limit applies.
    const double extra = qMax(0, characters - SHORT_TEXT_LENGTH) * SECONDS_PER_EXTRA_CHARACTER;
    const double upper = qMax(settings.read_duration, settings.max_read_duration);
    return qBound(settings.read_duration, settings.read_duration + extra, upper);
}

int GameFloatingTip::message_width(int window_width)
{
    return qMin(MAX_MESSAGE_WIDTH, qMax(0, window_width - WINDOW_MARGIN));
}

double GameFloatingTip::start_height(int window_height, int toast_height, double ratio)
{
    // The outer qMax keeps the bounds in order when the toast is too tall for the window. For a
    // window of 1000, a toast of 60 and a ratio of 0.28, the top is 280, within 32 to 908.
    const double lowest = qMax<double>(EDGE_MARGIN, window_height - toast_height - EDGE_MARGIN);
    return qBound<double>(EDGE_MARGIN, window_height * ratio, lowest);
}

void GameFloatingTip::_spawn(bool immediate)
{
    if (_pending.isEmpty() || _visible.size() >= _settings.max_visible || _gate_left > 0.0) {
        return;
    }
    const QString text = _pending.takeFirst();
    auto* item = new GameFloatingTipItem(_settings.text_color, _settings.text_size, this);
    item->set_message(text, message_width(width()));
    const double top = start_height(height(), item->height(), _settings.start_height_ratio);
    item->place(QPointF((width() - item->width()) / 2.0, top));
    // Has to be read before the append, after which the list is never empty.
    const bool others_visible = !_visible.isEmpty();
    _visible.append(item);
    connect(item, &GameFloatingTipItem::finished, this, [this, item] { _on_finished(item); });
    _arrange();
    // A toast that joins others stays invisible until they have had time to move up.
    const double reveal_delay = others_visible && !immediate ? _settings.stack_move_duration : 0.0;
    const double enter_time = immediate ? 0.0 : _settings.enter_duration;
    item->start_animation(enter_time, reading_time(text, _settings), _settings.exit_duration, _settings.float_speed,
                          reveal_delay);
    _gate_left = _settings.spawn_interval;
}

void GameFloatingTip::_arrange()
{
    // The newest toast stays where it is. Going from newer to older matters: each limit is taken
    // from a neighbour whose own push has already been set.
    for (qsizetype i = _visible.size() - 2; i >= 0; --i) {
        const double bottom_limit = _visible[i + 1]->get_layout_top() - _settings.item_spacing;
        _visible[i]->push_above(bottom_limit, _settings.stack_move_duration);
    }
}

void GameFloatingTip::_on_finished(GameFloatingTipItem* item)
{
    if (!_visible.removeOne(item)) {
        return;
    }
    item->deleteLater();
    _spawn(false);
}

void GameFloatingTip::_advance(double dt_seconds)
{
    // Copy: a toast that finishes leaves the list while the frame runs.
    const QList<GameFloatingTipItem*> items = _visible;
    // The copied pointers stay valid during the loop because finished toasts are freed with
    // deleteLater(). A toast spawned meanwhile gets its first step on the next frame.
    for (GameFloatingTipItem* item : items) {
        item->advance(dt_seconds);
    }
    if (_gate_left > 0.0) {
        _gate_left -= dt_seconds;
        // The tolerance absorbs rounding from repeated subtraction, which could otherwise hold the
        // gate for one more frame.
        if (_gate_left <= 1e-9) {
            _gate_left = 0.0;
            _spawn(false);
        }
    }
}

void GameFloatingTip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize old_size = _window_size;
    _window_size = event->size();
    if (old_size.isEmpty() || old_size == _window_size) {
        return;
    }
    // Toasts follow the start point: shrinking from 1000 to 800 at a ratio of 0.28 moves them by
    // -56.
    const double shift = (_window_size.height() - old_size.height()) * _settings.start_height_ratio;
    for (GameFloatingTipItem* item : _visible) {
        item->reflow(message_width(width()), width() / 2.0, shift);
    }
    // Rewrapping can change the heights and reflow() cancels pushes, so the stack has to be spaced
    // again.
    _arrange();
}

void GameFloatingTip::install_global(GameFloatingTip* tips)
{
    global_tips = tips;
}

GameFloatingTip& FloatingTips()
{
    if (global_tips.isNull()) {
        global_tips = new GameFloatingTip;
    }
    return *global_tips;
}
