/*
 * Runs a chain of coroutines on the GUI thread. _run() takes the actor counts in order, and for
 * each one _measure() applies a snapshot, waits until the world is ready, lets it settle, samples
 * frames and records the result. Snapshots and updates both pass through _apply(), which gathers
 * their cost in _apply_ms until the sampling loop books it on a frame. The widget may be destroyed
 * at any wait, so each coroutine tests a guarded pointer before it touches a member again.
 */
#include "diagnostics/mobile_load_benchmark.h"

#include "core/diagnostic_line.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/log_categories.h"
#include "core/safe_file.h"
#include "core/user_data.h"
#include "diagnostics/benchmark_json.h"
#include "diagnostics/load_samples.h"
#include "diagnostics/stretched_render_view.h"
#include "diagnostics/synthetic_frames.h"
#include "diagnostics/world_frame_feed.h"
#include "platform/platform_info.h"
#include "ui/text/shadowed_label.h"
#include "world/game_world_presenter.h"
#include "world/map/map_art.h"
#include "world/map/map_pictures.h"
#include "world/map/picture_cache.h"

#include <QEvent>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

mobile_load_benchmark::mobile_load_benchmark(QWidget* parent, QSize render_size) : QWidget(parent)
{
    setObjectName("mobile_load_benchmark");
    // Without the feature the constructor stops here: world and label stay null and no run is
    // scheduled. The object still exists until the event loop deletes it.
    if (!PlatformInfo::has_feature("performance_benchmark")) {
        deleteLater();
        return;
    }
    if (parent) {
        setGeometry(parent->rect());
        // No layout of the parent places this widget, so it watches the parent's resize events and
        // follows its size in eventFilter().
        parent->installEventFilter(this);
    }
    FrameClock::instance().set_fps(FPS_CAP);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _canvas = new stretched_render_view(render_size, this);
    layout->addWidget(_canvas);
    world = _canvas->world();
    _feed = std::make_unique<world_frame_feed>(world);
    label = new shadowed_label(QPoint(2, 2), this);
    label->setObjectName("BenchmarkStatus");
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(28);
    label->setFont(font);
    label->setStyleSheet("color: white; background: transparent;");
    label->setGeometry(0, 0, width(), 160);
    // The run starts from the event loop, after the constructor has returned, so the caller can
    // still connect to run_ended. With this object as context the call is dropped if it is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { _run(); });
}

// Defined here because the header only declares world_frame_feed, and the unique_ptr needs the
// full type to delete it.
mobile_load_benchmark::~mobile_load_benchmark() = default;

QJsonObject mobile_load_benchmark::map_record(const QJsonObject& catalog_entry)
{
    const QJsonArray size = json::array(catalog_entry, "logical_size");
    return {{"id", "qingyun"},
            {"width", size.at(0).toDouble()},
            {"height", size.at(1).toDouble()},
            {"obstacles", catalog_entry.value("obstacles")},
            {"theme", "grassland"}};
}

QString mobile_load_benchmark::results_path()
{
    return UserData::path(RESULTS_FILE);
}

bool mobile_load_benchmark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        label->setGeometry(0, 0, width(), 160);
    }
    return QWidget::eventFilter(watched, event);
}

qint64 mobile_load_benchmark::_texture_bytes() const
{
    return PictureCache::shared().held_bytes() + MapPictures::held_bytes();
}

QCoro::Task<> mobile_load_benchmark::_run()
{
    QPointer<mobile_load_benchmark> self(this);
    const QJsonObject entry = json::object(json::object(map_art::catalog(), "maps"), "qingyun");
    // map_record() reads the first two numbers of the size without a check of its own, so a
    // shorter array has to end the run here.
    if (json::array(entry, "logical_size").size() < 2) {
        qCWarning(vt_ui) << "the map art catalog has no usable \"qingyun\" entry; the load benchmark stops";
        label->setText(MAP_FAILED);
        Q_EMIT run_ended(false);
        co_return;
    }
    _map = map_record(entry);
    QList<QPointF> entered;
    for (const int count : std::as_const(actor_counts)) {
        const bool go_on = co_await _measure(count, entered);
        // This test must come first: _measure() also returns false when the widget was destroyed,
        // and then no signal may be emitted.
        if (!self) co_return;
        if (!go_on) {
            Q_EMIT run_ended(false);
            co_return;
        }
    }
    label->setText(DONE_TEXT);
    world->set_frame_processing(false);
    Q_EMIT run_ended(true);
}

QCoro::Task<bool> mobile_load_benchmark::_measure(int count, QList<QPointF>& entered)
{
    QPointer<mobile_load_benchmark> self(this);
    label->setText(QStringLiteral("独立渲染测试 · %1 个角色\n测试数据，不影响游戏资产").arg(count));
    QJsonArray enter;
    // The list is refilled for each count and keeps the entry positions in the order of the
    // actors, from which _sample() builds its updates.
    entered.clear();
    for (int i = 0; i < count; ++i) {
        enter.append(synthetic_frames::entity(PREFIX, i));
        entered.append(synthetic_frames::entry_position(i));
    }
    _apply({{"type", "snapshot"}, {"self", synthetic_frames::id(PREFIX, 0)}, {"map", _map}, {"enter", enter}});
    if (!co_await _wait_ready()) co_return false;
    co_await FrameClock::instance().wait_ms(settle_ms);
    if (!self) co_return false;
    // A view narrower than 640 gives no record at all and ends the whole run, not just this count.
    if (_canvas->render_size().width() < MIN_VIEW_WIDTH) {
        qCCritical(vt_ui).noquote() << TOO_SMALL;
        co_return false;
    }
    load_samples samples;
    co_await _sample(entered, samples);
    if (!self) co_return false;
    const QSize view = _canvas->render_size();
    const QString renderer = benchmark_json::renderer();
    _record(samples.record(count, _texture_bytes(),
                           QStringLiteral("%1x%2").arg(QString::number(view.width()), QString::number(view.height())),
                           renderer));
    co_return true;
}

QCoro::Task<bool> mobile_load_benchmark::_wait_ready()
{
    QPointer<mobile_load_benchmark> self(this);
    const double noted = benchmark_json::now_us();
    while (!world->entry_ready()) {
        co_await FrameClock::instance().wait_frames(1);
        if (!self) co_return false;
        // Both values are in microseconds, so the default limit of 20,000,000 is 20 seconds.
        if (benchmark_json::now_us() - noted > ready_timeout_us) {
            label->setText(MAP_FAILED);
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<> mobile_load_benchmark::_sample(const QList<QPointF>& entered, load_samples& samples)
{
    QPointer<mobile_load_benchmark> self(this);
    double update_clock = 0.0;
    qint64 sequence = 0;
    double previous = benchmark_json::now_us();
    // Drops the cost of the entry snapshot, which would otherwise be booked on the first sampled
    // frame.
    _apply_ms = 0.0;
    while (samples.elapsed < sample_seconds) {
        co_await FrameClock::instance().wait_frames(1);
        if (!self) co_return;
        const double now = benchmark_json::now_us();
        const double interval = (now - previous) / 1.0e6;
        previous = now;
        // The last frame's work: the update applied in it, the view's own step and the redraw.
        samples.add(interval, _apply_ms + world->last_frame_ms() + _canvas->last_paint_ms(), world->drawn_items());
        _apply_ms = 0.0;
        update_clock += interval;
        // The clock restarts from zero and the excess is dropped. With frames of 30 ms it reaches
        // 0.12 s at the fourth frame, so updates then come every 0.12 s. The update's cost is
        // counted with the next frame, since this one is already added.
        if (update_clock >= UPDATE_SECONDS) {
            update_clock = 0.0;
            ++sequence;
            _apply(synthetic_frames::update_frame(PREFIX, entered, sequence, samples.elapsed));
        }
    }
}

void mobile_load_benchmark::_apply(const QJsonObject& frame)
{
    _apply_ms += _feed->apply(frame);
}

void mobile_load_benchmark::_record(const QJsonObject& record)
{
    results.append(record);
    DiagnosticLine::write(MARKER, record);
    // The full list is rewritten after each count, so a run that ends early keeps the counts
    // already measured. A failed write is logged and the run goes on.
    if (!SafeFile::write(results_path(), benchmark_json::indented(QJsonDocument(results)))) {
        qCWarning(vt_ui) << "performance.json could not be written; the results are only on standard output";
    }
}
