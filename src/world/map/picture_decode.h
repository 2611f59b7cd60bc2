#pragma once

#include "world/map/picture_load.h"

#include <QMutex>
#include <QString>
#include <atomic>
#include <memory>

// Decodes a picture read through ResourceFs (so a resource pack can replace it) on the
// global thread pool into a QImage; the caller turns it into a QPixmap on the main thread.
class PictureDecode : public PictureLoad {
public:
    // Starts the decode; nullptr when the path names no resource.
    static std::shared_ptr<PictureLoad> start(const QString& path);

    Status status() const override { return _status.load(); }
    QImage take() override;

private:
    explicit PictureDecode(QString path) : _path(std::move(path)) {}
    void _run();

    QString _path;
    std::atomic<Status> _status{Status::loading};
    QMutex _mutex;
    QImage _image;
};
