/*
 * Shows one pixmap scaled into a box. set_picture and set_circular store their value and ask for a
 * repaint; paintEvent gets the target from picture_rect and stops when it is empty.
 */
#include "ui/kit/game_picture_view.h"

#include <QPainter>
#include <QPainterPath>

GamePictureView::GamePictureView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GamePictureView::set_picture(const QPixmap& picture)
{
    // HUD refreshes hand the same picture again with every world frame: no repaint for that.
    if (picture.cacheKey() == _picture.cacheKey()) return;
    _picture = picture;
    update();
}

void GamePictureView::set_circular(bool circular)
{
    _circular = circular;
    update();
}

QRect GamePictureView::picture_rect() const
{
    if (_picture.isNull()) {
        return {};
    }
    const QRect box = contentsRect();
    // Gives the largest size that fits with the aspect kept: a 64 x 32 picture in a 100 x 100 box
    // becomes 100 x 50, placed 25 from the top.
    const QSize fitted = _picture.size().scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(QPoint(box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2),
                 fitted);
}

void GamePictureView::paintEvent(QPaintEvent*)
{
    const QRect target = picture_rect();
    if (target.isEmpty()) {
        return;
    }
    QPainter painter(this);
    if (_circular) {
        // The circle is taken from the box, not the picture, so a picture that isn't square leaves
        // part of it unfilled.
        const QRect box = contentsRect();
        const int side = std::min(box.width(), box.height());
        QPainterPath circle;
        circle.addEllipse(QRectF(box.center().x() - side / 2.0 + 0.5, box.center().y() - side / 2.0 + 0.5, side, side));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(circle);
    }
    painter.drawPixmap(target, _picture);
}
