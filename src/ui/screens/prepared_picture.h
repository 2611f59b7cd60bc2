#pragma once

#include <QImage>
#include <QSize>
#include <future>

// A clear picture made ahead on a worker for a scaled holder's first paint. A picture the size
// of the window is a few megabytes that the system hands out page by page as they are first
// touched; made, cleared and touched on a worker while the first screen is built, the first
// paint only draws into it.
class prepared_picture {
public:
    // Starts making a clear picture of `pixels` on a worker; one already asked for stays.
    void prepare(QSize pixels);
    // For the first paint, once: the prepared picture when it is exactly `pixels`, at `ratio`
    // device pixels per unit; null otherwise, and then the picture is let go.
    QImage take(QSize pixels, qreal ratio);
    // Whether a prepared picture waits for the first paint.
    bool waiting() const { return _picture.valid(); }

private:
    QSize _pixels;
    std::future<QImage> _picture;
};
