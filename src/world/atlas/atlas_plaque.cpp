/*
 * Draws a map pin as a button with its name written downwards, one character a line, in a
 * stretchable frame. All measures are taken at scale 1: base_size() fits the text, sizeHint()
 * scales the result, and paintEvent() scales the painter by the same factor, so the drawing fills
 * a widget sized by the hint.
 */
#include "world/atlas/atlas_plaque.h"

#include "core/resource_fs.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <qdrawutil.h>

namespace {

const QColor TINT(0xfff0ca);
const QColor TEXT_COLOR(0x26392f);

// Multiplying with an opaque colour also fills the transparent parts, so the second pass cuts the
// result back to the picture's own alpha.
QPixmap tinted(const QPixmap& picture)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(image.rect(), TINT);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawPixmap(0, 0, picture);
    painter.end();
    return QPixmap::fromImage(image);
}

// The plaque picture plain and tinted, read once; null while the picture is missing.
const QPixmap& frame_picture(bool tint)
{
    // Shared by all plaques and read at the first paint. A picture missing then stays missing for
    // the run.
    static const QPixmap plain = QPixmap::fromImage(ResourceFs::instance().read_image(atlas_plaque::PICTURE_PATH));
    static const QPixmap with_tint = plain.isNull() ? QPixmap() : tinted(plain);
    return tint ? with_tint : plain;
}

// A plank of pale wood with a dark rim, in place of the missing picture.
void draw_fallback_frame(QPainter& painter, const QRectF& area, bool tint)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x5b4128), 3));
    painter.setBrush(tint ? QColor(0xf6e6bd) : QColor(0xe2cb98));
    painter.drawRoundedRect(area.adjusted(2, 2, -2, -2), 8, 8);
    painter.setPen(QPen(QColor(0x8c6a43), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(7, 7, -7, -7), 5, 5);
}

}  // namespace

atlas_plaque::atlas_plaque(const QString& pin_id, const QString& name, QSize minimum, QWidget* parent)
    : QPushButton(name.split(QString(), Qt::SkipEmptyParts).join('\n'), parent), _pin_id(pin_id), _minimum(minimum)
{
    setObjectName("Plaque_" + pin_id);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Makes Qt repaint on entering and leaving, which the tint under the mouse needs.
    setAttribute(Qt::WA_Hover);
    QFont font = this->font();
    font.setPixelSize(FONT_SIZE);
    setFont(font);
}

void atlas_plaque::set_selected(bool selected)
{
    _selected = selected;
    update();
}

void atlas_plaque::set_scale(double scale)
{
    _scale = scale;
    // The size hint depends on the scale, so a layout holding the plaque has to be told.
    updateGeometry();
    update();
}

// Unscaled text size plus padding, never below the minimum in either direction. The canvas also
// uses it to place the tier label.
QSize atlas_plaque::base_size() const
{
    const QSize text = fontMetrics().size(0, this->text());
    return QSize(text.width() + 2 * CONTENT_X, text.height() + 2 * CONTENT_Y).expandedTo(_minimum);
}

QSize atlas_plaque::sizeHint() const
{
    const QSize base = base_size();
    // A base of 56x44 at scale 0.85 gives 47.6 and 37.4, rounded to 48x37.
    return QSize(qRound(base.width() * _scale), qRound(base.height() * _scale));
}

void atlas_plaque::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(_scale, _scale);
    const QRect area(QPoint(), base_size());
    const bool tint = _selected || underMouse() || isDown();
    const QPixmap& frame = frame_picture(tint);
    if (frame.isNull()) {
        draw_fallback_frame(painter, area, tint);
    } else {
        // The corners keep their size while edges and middle stretch, so the rim is not distorted
        // by long names.
        qDrawBorderPixmap(&painter, area, QMargins(BORDER_X, BORDER_Y, BORDER_X, BORDER_Y), frame);
    }
    painter.setPen(TEXT_COLOR);
    painter.setFont(font());
    painter.drawText(area.adjusted(CONTENT_X, CONTENT_Y, -CONTENT_X, -CONTENT_Y), Qt::AlignCenter, text());
}
