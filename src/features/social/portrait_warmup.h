#pragma once

#include <QImage>
#include <QMutex>
#include <QString>
#include <atomic>
#include <memory>

// One picture read from the resources on a loader thread. The main thread polls done() once a
// frame and, when done, turns image() into a picture itself: only the main thread touches the
// picture cache. An abandoned warm-up finishes on its own, since the job holds it.
class portrait_warmup {
public:
    static std::shared_ptr<portrait_warmup> start(const QString& path);

    bool done() const { return _done.load(); }
    // The picture read; null when the read failed or is not done.
    QImage image() const;

private:
    explicit portrait_warmup(QString path) : _path(std::move(path)) {}
    void _run();

    QString _path;
    std::atomic<bool> _done{false};
    mutable QMutex _mutex;
    QImage _image;
};
