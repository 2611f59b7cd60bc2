#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <qcoro/qcorotask.h>

class GameClientSession;
class GameMainWindow;
class GameSettings;
class GameWorldPresenter;
class QLabel;
class load_samples;
class local_world_link;
class main_game_screen;

// The load benchmark of a `performance_benchmark` build: in place of the game, crowds of 1 to
// 600 synthetic actors stand, circle and fight on the "qingyun" field while display-frame
// times, per-frame work, items drawn and picture memory are measured. It measures what the
// player sees: the real play screen in the game's window (scaled holder, HUD, the world view
// beneath the holder at the window's size), in portrait and then in landscape, its world
// stream fed at 20 frames a second by a world server of the benchmark's own on the loopback
// address, through the socket and the stream's decoding thread. Nobody signs in: the play
// screen holds an offline character, and nothing is sent to any server. Each actor count ends
// in a `VT_PHONE_BENCH` line on standard output and a rewrite of performance.json in the user
// data folder.
//
// Qt counts no draw calls and no texture memory: `draw_calls_max` holds the most scene items
// the world view drew in one frame, and `texture_mib` the bytes of the pictures its stores
// hold. `cpu_p95_ms` is the main thread's processor time of a display frame: the world frames
// applied in it (world view and HUD), the view's step and the window's paint. Added to each
// record: `orientation`, `frames_drawn` and `drawn_fps` (pictures of the world that reached
// the window), `paint_p95_ms`, `world_frames` (applied in the window), `rss_start_mib`,
// `rss_end_mib`, `process_cpu_percent` and `main_thread_cpu_percent`.
class mobile_load_benchmark : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* PREFIX = "bench";
    static constexpr const char* MARKER = "VT_PHONE_BENCH";
    static constexpr const char* RESULTS_FILE = "performance.json";
    static constexpr const char* MAP_FAILED = "地图加载失败";
    static constexpr const char* DONE_TEXT = "性能测试完成\n结果已保存，可以返回游戏";
    static constexpr const char* TOO_SMALL = "benchmark viewport is too small; measurement rejected";
    static constexpr int FPS_CAP = 60;
    static constexpr int MIN_VIEW_WIDTH = 640;
    static constexpr double UPDATE_SECONDS = 0.05;
    static constexpr int STATUS_LAYER = 1200;

    // Removes itself at once on a build without `performance_benchmark`. The window and the
    // client object must outlive it.
    mobile_load_benchmark(GameMainWindow* window, GameClientSession* session, GameSettings* settings = nullptr);
    ~mobile_load_benchmark() override;

    // The schedule; a test shortens it before the run starts (on the next turn of the loop).
    QList<int> actor_counts{1, 20, 50, 100, 300, 600};
    QStringList orientations{"portrait", "landscape"};
    double sample_seconds = 15.0;
    double settle_ms = 3000.0;
    double ready_timeout_us = 20'000'000.0;

    QPointer<main_game_screen> screen;
    GameWorldPresenter* world = nullptr;
    QJsonArray results;
    QLabel* label = nullptr;

    // The map record both benchmarks give the world view, from the catalog's "qingyun" entry.
    static QJsonObject map_record(const QJsonObject& catalog_entry);
    static QString results_path();

Q_SIGNALS:
    // completed: every actor count was measured.
    void run_ended(bool completed);

private:
    QCoro::Task<> _run();
    QCoro::Task<bool> _start_play();
    // false when the run must end here.
    QCoro::Task<bool> _measure(int count, const QString& orientation, QList<QPointF>& entered);
    QCoro::Task<bool> _wait_ready();
    QCoro::Task<> _sample(const QList<QPointF>& entered, load_samples& samples, QJsonObject& extra);
    void _enter_orientation(const QString& orientation);
    void _record(const QJsonObject& record);
    double _now_us() const;
    qint64 _texture_bytes() const;

    QPointer<GameMainWindow> _window;
    QPointer<GameClientSession> _session;
    GameSettings* _settings = nullptr;
    QPointer<local_world_link> _link;
    QJsonObject _map;
};
