#pragma once

#include <QImage>
#include <QSize>
#include <future>

// The picture a scaled holder's proxy draws its content into, kept from paint to paint: a
// picture the size of the window is a few megabytes that the system hands out page by page
// on first touch, and a new one for every paint pays that again and again. The first one can
// be made, cleared and touched on a worker while the first screen is being built.
class proxy_picture_buffer {
public:
    // Starts making a clear picture of `pixels` on a worker; a picture already made stays.
    void prepare(QSize pixels);
    // A clear picture of at least `pixels`, at `ratio` device pixels per unit; the part
    // beyond `pixels` holds whatever was drawn before.
    QImage& clear_picture(QSize pixels, qreal ratio);
    const QImage& picture() const { return _image; }

private:
    void _adopt_prepared();

    QImage _image;
    std::future<QImage> _prepared;
    // Nothing has been drawn into the picture since it was cleared whole.
    bool _clear = false;
};
