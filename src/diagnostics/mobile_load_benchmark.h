#pragma once

#include "diagnostics/stretched_render_view.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class GameWorldPresenter;
class QLabel;
class load_samples;
class world_frame_feed;

// The load benchmark of a `performance_benchmark` build: in place of the game, crowds of 1 to
// 600 synthetic actors stand, circle and fight on the "qingyun" field while display-frame
// times, per-frame work, items drawn and picture memory are measured. Each actor count ends
// in a `VT_PHONE_BENCH` line on standard output and a rewrite of performance.json in the user
// data folder. Nothing is sent to any server; the world stream is never started: the world
// view, in a render view of a phone's size stretched over the window, is handed a snapshot and
// then an update every 0.1 s, each through JSON text as from the network. What the player's
// window costs with the real play screen is measured by benchmarks/play_frame_benchmark.
//
// Qt counts no draw calls and no texture memory: `draw_calls_max` holds the most scene items
// the world view drew in one frame, and `texture_mib` the bytes of the pictures its stores
// hold.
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
    static constexpr double UPDATE_SECONDS = 0.1;

    // Removes itself at once on a build without `performance_benchmark`.
    explicit mobile_load_benchmark(QWidget* parent = nullptr, QSize render_size = stretched_render_view::PHONE_SIZE);
    ~mobile_load_benchmark() override;

    // The schedule; a test shortens it before the run starts (on the next turn of the loop).
    QList<int> actor_counts{1, 20, 50, 100, 300, 600};
    double sample_seconds = 15.0;
    double settle_ms = 3000.0;
    double ready_timeout_us = 20'000'000.0;

    GameWorldPresenter* world = nullptr;
    QJsonArray results;
    QLabel* label = nullptr;

    // The map record both benchmarks give the world view, from the catalog's "qingyun" entry.
    static QJsonObject map_record(const QJsonObject& catalog_entry);
    static QString results_path();

Q_SIGNALS:
    // completed: every actor count was measured.
    void run_ended(bool completed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> _run();
    // false when the run must end here.
    QCoro::Task<bool> _measure(int count, QList<QPointF>& entered);
    QCoro::Task<bool> _wait_ready();
    QCoro::Task<> _sample(const QList<QPointF>& entered, load_samples& samples);
    void _record(const QJsonObject& record);
    void _apply(const QJsonObject& frame);
    qint64 _texture_bytes() const;

    stretched_render_view* _canvas = nullptr;
    std::unique_ptr<world_frame_feed> _feed;
    QJsonObject _map;
    double _apply_ms = 0.0;
};
