#pragma once

#include "ui/screens/screen_registry.h"

#include <QMutex>
#include <QVariant>
#include <atomic>
#include <memory>
#include <optional>

// One screen being prepared on a loader thread. The main thread polls status() and
// progress() once a frame and, once loaded, creates the screen with take().
class ScreenLoad {
public:
    enum class Status { loading, loaded, failed };

    // Starts preparing the path's screen. A path without a screen fails at once; a screen
    // without a prepare step is loaded at once.
    static std::shared_ptr<ScreenLoad> start(const ScreenRegistry& registry, const QString& path);

    Status status() const { return _status.load(); }
    // Share of the preparation done, 0..1.
    double progress() const { return _progress.load(); }
    // Builds the screen on the main thread; nullptr when it makes none or is not loaded.
    QWidget* take();

private:
    ScreenLoad(QString path, std::optional<ScreenRegistry::Factory> factory);
    void _run();

    QString _path;
    std::optional<ScreenRegistry::Factory> _factory;
    std::atomic<Status> _status{Status::loading};
    std::atomic<double> _progress{0.0};
    QMutex _mutex;
    QVariant _prepared;
};
