/*
 * Runs the strip for one alchemy run: it shows the server's state, moves the picture on between
 * updates and turns slider drags into slide commands. update_status stores the state in _status
 * and works out _running, on which dragging and sending depend. Each frame then advances the
 * estimated tick, eases the progress and redraws through _caption_step. A drag changes _handle at
 * once, while _sender decides when its slot goes out, and a slot held back is tried again on later
 * frames.
 */
#include "features/cultivation/alchemy_hud.h"

#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/cultivation/alchemy_brewing.h"
#include "features/cultivation/alchemy_colours.h"
#include "features/cultivation/alchemy_hud_slider.h"
#include "features/cultivation/alchemy_hud_tube.h"
#include "ui/text/hud_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

QLabel* hud_label(QWidget* parent, const QString& name, int pixel_size, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(alchemy_colours::text_style(colour));
    QFont font = label->font();
    font.setPixelSize(pixel_size);
    label->setFont(font);
    hud_font::apply(label);
    return label;
}

// Rounded to hundredths, as the slider compares what it draws.
double hundredths(double value)
{
    return std::round(value * 100.0) / 100.0;
}

}  // namespace

alchemy_hud::alchemy_hud(bool embedded, QWidget* parent) : QWidget(parent), _embedded(embedded)
{
    setObjectName("BrewingStrip");
    _build();
    hide();
    // Connected once for the widget's whole life; _on_frame itself returns early while there is no
    // run or the strip is not visible.
    connect(&FrameClock::instance(), &FrameClock::frame, this, &alchemy_hud::_on_frame);
}

void alchemy_hud::_build()
{
    const int title_size = _embedded ? 26 : 20;
    const int text_size = _embedded ? 20 : 16;
    const int hint_size = _embedded ? 18 : 15;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* column = new QVBoxLayout;
    column->setSpacing(_embedded ? 8 : 6);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    _title = hud_label(this, "BrewTitle", title_size, alchemy_colours::GOLD);
    // The title's own width is ignored, so a long name cannot push the time and the abort button
    // out of the strip.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _time = hud_label(this, "BrewTime", text_size, alchemy_colours::MUTED);
    _abort = new QPushButton(QStringLiteral("放弃"), this);
    _abort->setObjectName("BrewAbort");
    _abort->setFocusPolicy(Qt::NoFocus);
    _abort->setFixedSize(_embedded ? QSize(96, 56) : QSize(64, 40));
    QFont abort_font = _abort->font();
    abort_font.setPixelSize(text_size);
    _abort->setFont(abort_font);
    hud_font::apply(_abort);
    _abort->setStyleSheet(QStringLiteral(
        "QPushButton { color: #f3e3bd; background-color: #4a2a24; border: 1px solid #b0624f; border-radius: 10px; }"
        "QPushButton:pressed { background-color: #6e3a30; }"));
    connect(_abort, &QPushButton::clicked, this, &alchemy_hud::abort_requested);
    head->addWidget(_title, 1);
    head->addWidget(_time);
    head->addWidget(_abort);
    column->addLayout(head);
    _status_label = hud_label(this, "BrewStatus", text_size, alchemy_colours::LIGHT);
    _forecast = hud_label(this, "BrewForecast", text_size, alchemy_colours::MUTED);
    _slider = new alchemy_hud_slider(this);
    _slider->setFixedHeight(_embedded ? 72 : 56);
    _hint = hud_label(this, "BrewHint", hint_size, alchemy_colours::MUTED);
    _hint->setWordWrap(true);
    column->addWidget(_status_label);
    column->addWidget(_forecast);
    column->addWidget(_slider);
    column->addWidget(_hint);
    column->addStretch(1);
    row->addLayout(column, 1);
    _tube = new alchemy_hud_tube(this);
    _tube->setMinimumSize(_embedded ? QSize(104, 210) : QSize(104, 160));
    row->addWidget(_tube);
    connect(_slider, &alchemy_hud_slider::pressed_at, this, &alchemy_hud::_press);
    // Moves and releases count only after a press that _press accepted. When a run ends in
    // mid-drag, _dragging is cleared and the rest of that gesture has no effect.
    connect(_slider, &alchemy_hud_slider::moved_to, this, [this](double value) {
        if (_dragging) {
            _move(value);
        }
    });
    connect(_slider, &alchemy_hud_slider::released, this, [this] {
        if (_dragging) {
            _end_drag(true);
        }
    });
}

void alchemy_hud::take_rules(const QJsonObject& section)
{
    qualities = alchemy_brew_rules::qualities_of(section);
    thresholds = alchemy_brew_rules::thresholds_of(section);
    aux_caps = alchemy_brew_rules::caps_of(section);
    pass_value = checked_number::to_int(json::integer(section, "pass", 50));
    step_value = checked_number::to_int(json::integer(section, "step", 10));
}

// Both edges belong to the zone: with the target at 50 and a zone of 8, a handle at 58 is inside.
bool alchemy_hud::in_zone() const
{
    return std::abs(_handle - _target) <= _zone;
}

int alchemy_hud::_aux_count() const
{
    return static_cast<int>(json::array(_status, "aux").size());
}

QJsonObject alchemy_hud::_result() const
{
    return json::object(_status, "result");
}

// Takes the whole state each time; an empty object means that no run exists and clears the strip.
// The run key tells a new run from an update of the current one.
void alchemy_hud::update_status(const QJsonObject& alchemy, qint64 server_tick)
{
    if (alchemy.isEmpty()) {
        _status = {};
        _run_key.clear();
        _has_run = false;
        // Must be cleared before hide(), as hideEvent would otherwise end the drag as a release.
        _dragging = false;
        _sender.drop_pending();
        _running = false;
        hide();
        return;
    }
    const QString key = alchemy_brewing::run_key(alchemy);
    const bool new_run = !_has_run || key != _run_key;
    // Stored before _adopt_run and _result, which read _status and not the argument.
    _status = alchemy;
    _tick.receive(static_cast<double>(server_tick), now_ms(), new_run);
    if (new_run) {
        _adopt_run(key);
    }
    show();
    _zone = std::max(0.0, json::number(alchemy, "zone", 8.0));
    // A run is live only while it has no result and is not settling.
    _running = _result().isEmpty() && !json::boolean(alchemy, "settling");
    if (!_running && _dragging) {
        // The run no longer takes slides, so the drag ends without sending and its pending slot is
        // dropped.
        _end_drag(false);
    }
    // A finished run jumps to its final progress instead of easing towards it.
    if (!_result().isEmpty() && _status.contains("progress")) {
        _shown_progress = std::clamp(json::number(_status, "progress"), 0.0, 100.0);
    }
    _apply_texts();
    // A frame proves the link carries again: the slot that was lost goes out once now.
    if (_sender.link_alive() && _running) {
        _try_send(true);
    }
    _caption_step();
}

// Starts from the server's slider and progress. This happens only for a new run; later updates
// leave _handle alone, so a status that lags behind does not pull the slider out of the player's
// hand.
void alchemy_hud::_adopt_run(const QString& key)
{
    _run_key = key;
    _has_run = true;
    _dragging = false;
    _handle = std::clamp(json::number(_status, "slider", 50.0), 0.0, 100.0);
    _sender.reset(alchemy_brew_rules::slot_of(_handle));
    _shown_progress = std::clamp(json::number(_status, "progress"), 0.0, 100.0);
    // No quality is coloured yet, so the forecast gets its style set again.
    _coloured_quality = -1;
}

void alchemy_hud::_apply_texts()
{
    // A missing, zero or negative batch counts as one, and the number is shown from two upwards.
    const qint64 batch = std::max<qint64>(1, json::integer(_status, "batch", 1));
    QString title = json::text(_status, "name", QStringLiteral("炼丹"));
    if (batch > 1) {
        title += QStringLiteral("×%1炉").arg(batch);
    }
    _set_text(_title, title);
    _abort->setVisible(_running);
    const QJsonObject result = _result();
    QString hint = QStringLiteral("拖动滑杆，跟住药力指标");
    // A result outranks the settling flag if both are present.
    if (!result.isEmpty()) {
        hint = json::integer(result, "count") > 0 ? QStringLiteral("已出丹") : QStringLiteral("成了废丹，材料已消耗");
    } else if (json::boolean(_status, "settling")) {
        hint = QStringLiteral("结算中…");
    }
    _set_text(_hint, hint);
}

void alchemy_hud::_set_text(QLabel* label, const QString& text)
{
    // Runs on every frame, so unchanged text must not cause another layout and repaint.
    if (label->text() != text) {
        label->setText(text);
    }
}

void alchemy_hud::_on_frame(double dt_seconds)
{
    if (_status.isEmpty() || !isVisible()) {
        return;
    }
    _tick.advance(dt_seconds, now_ms());
    const double aim = std::clamp(json::number(_status, "progress"), 0.0, 100.0);
    // Covers a share of the remaining gap that grows with the frame's length. A frame of 0.016 s
    // covers 0.128 of it, so 40 moves to 42.56 on the way to 60; from 0.125 s on the share is 1
    // and the value lands on the aim without overshooting.
    _shown_progress += (aim - _shown_progress) * std::clamp(dt_seconds * 8.0, 0.0, 1.0);
    // Easing alone only creeps closer, so the last hundredth is closed in one step.
    if (std::abs(aim - _shown_progress) < 0.01) {
        _shown_progress = aim;
    }
    // Sends a slot that _move could not send at once, even if the handle has been still since.
    if (_sender.pending()) {
        _try_send(false);
    }
    _caption_step();
}

// Counts down to the start, then to the end, and is empty once there is a result. Seconds are
// rounded up, so 2.1 seconds read as 3 and 0 appears only when the end is reached.
QString alchemy_hud::_time_caption() const
{
    if (!_result().isEmpty()) {
        return {};
    }
    const double estimate = _tick.value();
    const double started = json::number(_status, "started");
    if (estimate < started) {
        return QStringLiteral("准备 %1 秒").arg(checked_number::whole(std::ceil((started - estimate) / TICK_RATE)));
    }
    const double left = std::max(0.0, std::ceil((json::number(_status, "ends") - estimate) / TICK_RATE));
    return QStringLiteral("剩余 %1 秒").arg(checked_number::whole(left));
}

QString alchemy_hud::_status_line() const
{
    // The small addition keeps a value just short of a whole number by rounding error, such as
    // 56.99999, from reading as 56.
    const auto percent = static_cast<qint64>(std::floor(_shown_progress + 0.0001));
    const QString suffix = _shown_progress >= pass_value
                               ? QStringLiteral(" · 加成 +%1档")
                                     .arg(alchemy_brew_rules::bonus_steps(_shown_progress, pass_value, step_value))
                               : QStringLiteral(" · 50%成丹");
    return QStringLiteral("进度 %1%").arg(percent) + suffix;
}

// Not const, because it also recolours the label when the quality changes. Until a result exists
// the quality is worked out from the eased progress, so it can change while the tube is still
// filling.
QString alchemy_hud::_forecast_line()
{
    const QJsonObject result = _result();
    const int aux = _aux_count();
    int index = alchemy_brew_rules::quality_for(_shown_progress, aux, thresholds, aux_caps);
    if (!result.isEmpty()) {
        const qint64 given = json::integer(result, "quality", index);
        // Holds the server's quality to the known names: with five qualities a 7 becomes 4, and
        // with none the index is 0.
        index = static_cast<int>(std::clamp<qint64>(given, 0, std::max<qint64>(0, qualities.size() - 1)));
    }
    // Setting a style sheet is costly, so it is done only on a change and not each frame.
    if (index != _coloured_quality) {
        _coloured_quality = index;
        _forecast->setStyleSheet(
            alchemy_colours::text_style(alchemy_brew_rules::QUALITY_COLORS[std::clamp(index, 0, 4)]));
    }
    // Without caps the best quality is the limit. With more herbs than entries the last cap
    // applies: three caps and five herbs use entry 2.
    const int cap = aux_caps.isEmpty() ? static_cast<int>(qualities.size()) - 1
                                       : aux_caps[std::clamp(aux, 0, static_cast<int>(aux_caps.size()) - 1)];
    const QString lead = result.isEmpty() ? QStringLiteral("预计 %1") : QStringLiteral("出丹 %1");
    return lead.arg(alchemy_brew_rules::quality_name(qualities, index)) +
           QStringLiteral("（辅药 %1 味，最高%2）")
               .arg(QString::number(aux), alchemy_brew_rules::quality_name(qualities, cap));
}

// Brings the target up to date first, since in_zone and the slider's look below depend on it.
// While the run is live the target is computed from its motion and the ticks since the start;
// afterwards the server's own target is used, or the last one kept if none is given.
void alchemy_hud::_caption_step()
{
    if (_running) {
        const QJsonObject motion = json::object(_status, "motion");
        _target = alchemy_brew_rules::target_at(motion, _tick.value() - json::number(_status, "started"));
    } else if (_status.contains("target")) {
        _target = std::clamp(json::number(_status, "target", _target), 0.0, 100.0);
    }
    _set_text(_time, _time_caption());
    _set_text(_status_label, _status_line());
    _set_text(_forecast, _forecast_line());
    alchemy_hud_slider::Look look;
    look.has_status = true;
    look.running = _running;
    look.in_zone = in_zone();
    // Rounding makes targets that differ by less than can be seen count as the same look.
    look.target = hundredths(_target);
    look.zone = _zone;
    look.handle = hundredths(_handle);
    _slider->set_look(look);
    _tube->set_progress(_shown_progress, pass_value);
}

void alchemy_hud::_press(double value)
{
    if (!_running) {
        return;
    }
    _dragging = true;
    // The handle jumps to the pressed point, so a plain click moves it too.
    _move(value);
}

void alchemy_hud::_move(double value)
{
    const double clamped = std::clamp(value, 0.0, 100.0);
    // A move that changes nothing must not mark a slot as pending.
    if (std::abs(clamped - _handle) < 1e-9) {
        return;
    }
    _handle = clamped;
    _sender.mark_pending();
    // Not forced, so the sender may hold it back; the pending mark then lets _on_frame try again.
    _try_send(false);
    _caption_step();
}

// A real release forces the last position out, so the server ends up with where the handle was
// left. Without sending, the pending slot is dropped so that no later frame sends it.
void alchemy_hud::_end_drag(bool send)
{
    _dragging = false;
    if (send && _running) {
        _try_send(true);
    } else {
        _sender.drop_pending();
    }
}

void alchemy_hud::_try_send(bool forced)
{
    // The slot is taken from the handle at the moment of sending, so a delayed send carries the
    // newest position and the ones between are skipped. An empty optional means nothing goes out
    // now.
    const std::optional<int> slot = _sender.take(alchemy_brew_rules::slot_of(_handle), forced, now_ms());
    if (slot) {
        Q_EMIT command_requested({{"type", "alchemy_slide"}, {"slot", *slot}});
    }
}

void alchemy_hud::command_dropped()
{
    _sender.dropped();
}

// A strip hidden in mid-drag can no longer count on a release from the slider, so hiding it is
// treated as one.
void alchemy_hud::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (_dragging) {
        _end_drag(true);
    }
}

// Always five lines: a caption that is empty, like the time after a result, leaves an empty line.
QString alchemy_hud::display_text() const
{
    return QStringList{_title->text(), _time->text(), _status_label->text(), _forecast->text(), _hint->text()}.join(
        '\n');
}
