#include "diagnostics/mobile_load_benchmark.h"

#include "client/game_client_session.h"
#include "client/state/game_settings.h"
#include "client/world_stream/game_world_stream.h"
#include "core/diagnostic_line.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/log_categories.h"
#include "core/monotonic_clock.h"
#include "core/safe_file.h"
#include "core/user_data.h"
#include "diagnostics/benchmark_json.h"
#include "diagnostics/load_samples.h"
#include "diagnostics/local_world_link.h"
#include "diagnostics/synthetic_frames.h"
#include "diagnostics/ui_fixture.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "platform/platform_info.h"
#include "platform/process_usage.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/game_main_window.h"
#include "ui/text/shadowed_label.h"
#include "world/game_world_presenter.h"
#include "world/map/map_art.h"
#include "world/map/map_pictures.h"
#include "world/map/picture_cache.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double BYTES_PER_MIB = 1048576.0;

// What the run spends on its own world server (the frames' text and compression) is taken
// off the client's figures.
struct usage_window {
    double wall_us = 0.0;
    qint64 process_us = 0;
    qint64 thread_us = 0;
    qint64 resident = 0;
};

usage_window usage_now(double wall_us)
{
    return {wall_us, process_usage::process_cpu_us(), process_usage::thread_cpu_us(), process_usage::resident_bytes()};
}

double percent(qint64 cpu_us, double wall_us)
{
    return wall_us > 0.0 ? 100.0 * double(cpu_us) / wall_us : 0.0;
}

}  // namespace

mobile_load_benchmark::mobile_load_benchmark(GameMainWindow* window, GameClientSession* session, GameSettings* settings)
    : _window(window), _session(session), _settings(settings)
{
    setObjectName("mobile_load_benchmark");
    if (!PlatformInfo::has_feature("performance_benchmark") || window == nullptr || session == nullptr) {
        deleteLater();
        return;
    }
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FrameClock::instance().set_fps(FPS_CAP);
    label = new shadowed_label(QPoint(2, 2), this);
    label->setObjectName("BenchmarkStatus");
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(28);
    label->setFont(font);
    label->setStyleSheet("color: white; background: transparent;");
    label->setFixedHeight(160);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addStretch(1);
    GameOverlayStack::of(window->view()).add(this, STATUS_LAYER);
    QTimer::singleShot(0, this, [this] { _run(); });
}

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

double mobile_load_benchmark::_now_us() const
{
    return MonotonicClock::instance().now_ms() * 1000.0;
}

qint64 mobile_load_benchmark::_texture_bytes() const
{
    return PictureCache::shared().held_bytes() + MapPictures::held_bytes();
}

QCoro::Task<> mobile_load_benchmark::_run()
{
    QPointer<mobile_load_benchmark> self(this);
    const QJsonObject entry = json::object(json::object(map_art::catalog(), "maps"), "qingyun");
    if (json::array(entry, "logical_size").size() < 2) {
        qCWarning(vt_ui) << "the map art catalog has no usable \"qingyun\" entry; the load benchmark stops";
        label->setText(MAP_FAILED);
        Q_EMIT run_ended(false);
        co_return;
    }
    _map = map_record(entry);
    if (!co_await _start_play()) {
        if (self) Q_EMIT run_ended(false);
        co_return;
    }
    QList<QPointF> entered;
    for (const QString& orientation : std::as_const(orientations)) {
        for (const int count : std::as_const(actor_counts)) {
            const bool go_on = co_await _measure(count, orientation, entered);
            if (!self) co_return;
            if (!go_on) {
                Q_EMIT run_ended(false);
                co_return;
            }
        }
    }
    label->setText(DONE_TEXT);
    world->set_frame_processing(false);
    Q_EMIT run_ended(true);
}

// The play screen in the window, on an offline character, its world stream connected to
// the run's own world server.
QCoro::Task<bool> mobile_load_benchmark::_start_play()
{
    QPointer<mobile_load_benchmark> self(this);
    auto* link = new local_world_link;
    if (!link->listen()) {
        delete link;
        qCWarning(vt_ui) << "the load benchmark found no loopback port for its world server";
        co_return false;
    }
    _session->hold_offline_character(json::object(QJsonDocument::fromJson(ui_fixture::DATA()).object(), "character"));
    main_game_parts parts = main_game_parts::standard();
    parts.world_link = link;
    auto* play =
        new main_game_screen(_session, _settings != nullptr ? _settings : GameSettings::instance(), std::move(parts));
    // The world view's stream holds the link: it goes with the screen, after the world view.
    link->setParent(play);
    _link = link;
    screen = play;
    world = play->presenter();
    _window->change_screen(play);
    const double noted = _now_us();
    while (_link != nullptr && !_link->connected()) {
        co_await FrameClock::instance().wait_frames(1);
        if (!self) co_return false;
        if (_now_us() - noted > ready_timeout_us) break;
    }
    co_return _link != nullptr && _link->connected();
}

void mobile_load_benchmark::_enter_orientation(const QString& orientation)
{
    if (orientation == QLatin1String("landscape") && !screen->landscape()) {
        screen->input()->set_window(_window);
        screen->input()->enter_fullscreen();
    }
}

QCoro::Task<bool> mobile_load_benchmark::_measure(int count, const QString& orientation, QList<QPointF>& entered)
{
    QPointer<mobile_load_benchmark> self(this);
    if (screen == nullptr || _link == nullptr) co_return false;
    _enter_orientation(orientation);
    label->setText(QStringLiteral("独立渲染测试 · %1 个角色\n测试数据，不影响游戏资产").arg(count));
    QJsonArray enter;
    entered.clear();
    for (int i = 0; i < count; ++i) {
        enter.append(synthetic_frames::entity(PREFIX, i));
        entered.append(synthetic_frames::entry_position(i));
    }
    _link->send({{"type", "snapshot"}, {"self", synthetic_frames::id(PREFIX, 0)}, {"map", _map}, {"enter", enter}});
    if (!co_await _wait_ready()) co_return false;
    co_await FrameClock::instance().wait_ms(settle_ms);
    if (!self || screen == nullptr) co_return false;
    if (world->width() < MIN_VIEW_WIDTH) {
        qCCritical(vt_ui).noquote() << TOO_SMALL;
        co_return false;
    }
    load_samples samples;
    QJsonObject extra{{"orientation", orientation}};
    co_await _sample(entered, samples, extra);
    if (!self || screen == nullptr) co_return false;
    const QString viewport =
        QStringLiteral("%1x%2").arg(QString::number(world->width()), QString::number(world->height()));
    const QString renderer = QStringLiteral("Qt raster (%1)").arg(QGuiApplication::platformName());
    QJsonObject record = samples.record(count, _texture_bytes(), viewport, renderer);
    for (auto it = extra.begin(); it != extra.end(); ++it) record.insert(it.key(), it.value());
    _record(record);
    co_return true;
}

QCoro::Task<bool> mobile_load_benchmark::_wait_ready()
{
    QPointer<mobile_load_benchmark> self(this);
    const double noted = _now_us();
    while (screen != nullptr && !world->entry_ready()) {
        co_await FrameClock::instance().wait_frames(1);
        if (!self) co_return false;
        if (_now_us() - noted > ready_timeout_us) {
            label->setText(MAP_FAILED);
            co_return false;
        }
    }
    co_return screen != nullptr;
}

// Every display frame: its interval, the main thread's work in it and the world's pictures
// that reached the window; a world frame goes out every 50 ms.
QCoro::Task<> mobile_load_benchmark::_sample(const QList<QPointF>& entered, load_samples& samples, QJsonObject& extra)
{
    QPointer<mobile_load_benchmark> self(this);
    QPointer<GameWorldStream> stream(world->stream);
    int applied = 0;
    const QMetaObject::Connection counting =
        connect(stream, &GameWorldStream::frame_received, this, [&applied] { ++applied; });
    double update_clock = 0.0;
    qint64 sequence = 0;
    QList<double> paints;
    qint64 painted = world->painted_frames();
    const qint64 painted_before = painted;
    const usage_window start = usage_now(_now_us());
    qint64 server_us = 0;
    double previous = start.wall_us;
    qint64 thread_before = start.thread_us;
    while (samples.elapsed < sample_seconds) {
        co_await FrameClock::instance().wait_frames(1);
        if (!self || screen == nullptr) co_return;
        const double now = _now_us();
        const double interval = (now - previous) / 1.0e6;
        previous = now;
        const qint64 thread_now = process_usage::thread_cpu_us();
        samples.add(interval, double(thread_now - thread_before) / 1000.0, world->drawn_items());
        thread_before = thread_now;
        if (world->painted_frames() != painted) {
            painted = world->painted_frames();
            paints.append(world->last_paint_ms());
        }
        update_clock += interval;
        if (update_clock >= UPDATE_SECONDS) {
            update_clock = 0.0;
            ++sequence;
            _link->send(synthetic_frames::update_frame(PREFIX, entered, sequence, samples.elapsed));
            const qint64 sent = process_usage::thread_cpu_us();
            server_us += sent - thread_before;
            thread_before = sent;
        }
    }
    disconnect(counting);
    const usage_window end = usage_now(_now_us());
    const double wall = end.wall_us - start.wall_us;
    std::sort(paints.begin(), paints.end());
    extra.insert("frames_drawn", painted - painted_before);
    extra.insert("drawn_fps", samples.elapsed > 0.0 ? double(painted - painted_before) / samples.elapsed : 0.0);
    extra.insert("paint_p95_ms", load_samples::percentile(paints, 0.95));
    extra.insert("world_frames", applied);
    extra.insert("rss_start_mib", double(start.resident) / BYTES_PER_MIB);
    extra.insert("rss_end_mib", double(end.resident) / BYTES_PER_MIB);
    extra.insert("process_cpu_percent", percent(end.process_us - start.process_us - server_us, wall));
    extra.insert("main_thread_cpu_percent", percent(end.thread_us - start.thread_us - server_us, wall));
}

void mobile_load_benchmark::_record(const QJsonObject& record)
{
    results.append(record);
    DiagnosticLine::write(MARKER, record);
    if (!SafeFile::write(results_path(), benchmark_json::indented(QJsonDocument(results)))) {
        qCWarning(vt_ui) << "performance.json could not be written; the results are only on standard output";
    }
}
