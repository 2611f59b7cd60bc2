#pragma once

#include <QImage>
#include <QSize>
#include <future>

// A clear picture made ahead on a worker for a scaled holder's first paint. A picture the size
// of the window is a few megabytes that the system hands out page by page as they are first
// touched; made, cleared and touched on a worker while the first screen is built, the first
// paint only draws into it, one tile after another where it is drawn in tiles.
class prepared_picture {
public:
    // Starts making a clear picture of `pixels` on a worker; one already asked for stays.
    void prepare(QSize pixels);
    // For the first paint, once: waits for the picture made ahead, which `corner` then hands
    // out until `release`.
    void take();
    // The top left `pixels` of the taken picture, cleared, at `ratio` device pixels per unit,
    // for one tile: it shares the taken picture's memory, so it is drawn before the next
    // corner is asked for. Null when none was taken or it is smaller.
    QImage corner(QSize pixels, qreal ratio);
    // Lets the taken picture go.
    void release();
    // Whether a prepared picture waits for the first paint.
    bool waiting() const { return _picture.valid(); }

private:
    std::future<QImage> _picture;
    QImage _taken;
    // Whether a corner of the taken picture was drawn into, so the next must be cleared.
    bool _drawn_into = false;
};
