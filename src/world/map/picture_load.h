#pragma once

#include <QImage>

// One picture being loaded away from the main thread. The main thread polls status() once a
// frame and, once loaded, takes the picture.
class PictureLoad {
public:
    enum class Status { loading, loaded, failed };

    virtual ~PictureLoad() = default;
    virtual Status status() const = 0;
    // The decoded picture once loaded (a null picture before, or after it was taken).
    virtual QImage take() = 0;
};
