#include "world/actors/outlined_caption.h"

#include "world/device_scale.h"
#include "world/plate_text.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <memory>

namespace {

QFont caption_font(int pixel_size)
{
    QFont font;
    font.setPixelSize(pixel_size);
    return font;
}

// A crowd shows the same few names, titles and states over and over: each is laid out and
// rendered once and shared by every caption that shows it, in caches of a set size (a
// caption keeps what it holds when its entry goes).
// The font is part of every key: the application's font may change while captions are held.
struct LayoutKey {
    QString source;
    QFont font;
    bool operator==(const LayoutKey&) const = default;
};

size_t qHash(const LayoutKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.source, key.font);
}

struct Layout {
    QString text;
    double width = 0.0;
    QPainterPath path;
};

struct PictureKey {
    QString text;
    QFont font;
    double outline_width;
    quint64 color;
    double scale;
    bool operator==(const PictureKey&) const = default;
};

size_t qHash(const PictureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.outline_width, key.color, key.scale);
}

constexpr int HELD_LAYOUTS = 512;
constexpr int HELD_PICTURE_BYTES = 8 << 20;

QCache<LayoutKey, Layout>& layouts()
{
    static QCache<LayoutKey, Layout> held(HELD_LAYOUTS);
    return held;
}

QCache<PictureKey, QPixmap>& pictures()
{
    static QCache<PictureKey, QPixmap> held(HELD_PICTURE_BYTES);
    return held;
}

Layout laid_out(const QString& source, int pixel_size)
{
    const QFont font = caption_font(pixel_size);
    const LayoutKey key{source, font};
    if (const Layout* held = layouts().object(key)) {
        return *held;
    }
    auto layout = std::make_unique<Layout>();
    layout->text = plate_text::fit(source, font);
    if (!layout->text.isEmpty()) {
        layout->width = QFontMetricsF(font).horizontalAdvance(layout->text);
        layout->path.addText(QPointF(-layout->width / 2.0, 0.0), font, layout->text);
    }
    Layout copy = *layout;
    layouts().insert(key, layout.release());
    return copy;
}

}  // namespace

OutlinedCaption::OutlinedCaption(int pixel_size, double outline_width)
    : _pixel_size(pixel_size), _outline_width(outline_width)
{
}

double OutlinedCaption::measure(const QString& text, int pixel_size)
{
    const QFont font = caption_font(pixel_size);
    return QFontMetricsF(font).horizontalAdvance(plate_text::fit(text, font));
}

void OutlinedCaption::set(const QString& text, const QColor& color)
{
    if (text == _source && color == _color && _recordings > 0) {
        return;
    }
    _source = text;
    _color = color;
    ++_recordings;
    _pixmap = QPixmap();
    _pixmap_scale = 0.0;
    const Layout layout = laid_out(text, _pixel_size);
    _text = layout.text;
    _width = layout.width;
    _path = layout.path;
}

const QPixmap& OutlinedCaption::_pixmap_at(double scale) const
{
    if (scale == _pixmap_scale && !_pixmap.isNull()) {
        return _pixmap;
    }
    const PictureKey key{_text, caption_font(_pixel_size), _outline_width, quint64(_color.rgba64()), scale};
    if (const QPixmap* held = pictures().object(key)) {
        _pixmap = *held;
        _pixmap_scale = scale;
        return _pixmap;
    }
    const QRectF area =
        _path.boundingRect().adjusted(-_outline_width - 1, -_outline_width - 1, _outline_width + 1, _outline_width + 1);
    QImage image((area.size() * scale).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    // The outline is stroked twice as wide as wanted: the fill covers its inner half.
    painter.strokePath(_path, QPen(QColor(OUTLINE), _outline_width * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(_path, _color);
    painter.end();
    _pixmap = device_scale::picture_of(image, scale);
    _pixmap_scale = scale;
    pictures().insert(key, new QPixmap(_pixmap), int(std::min<qint64>(image.sizeInBytes(), HELD_PICTURE_BYTES)));
    return _pixmap;
}

void OutlinedCaption::paint(QPainter* painter, QPointF baseline_centre) const
{
    if (_text.isEmpty()) {
        return;
    }
    const double scale = device_scale::stepped(device_scale::of(painter));
    const QPixmap& pixmap = _pixmap_at(scale);
    const QRectF area = _path.boundingRect().adjusted(-_outline_width - 1, -_outline_width - 1, 0, 0);
    device_scale::draw(painter, baseline_centre + area.topLeft(), pixmap);
}
