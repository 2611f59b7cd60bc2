/*
 * Keeps an explicit picture and a profession's ids side by side and settles which of them to show
 * anew at each paint, so the setters only store values and ask for a repaint.
 */
#include "ui/art/profession_portrait.h"

#include "ui/art/game_profession_art.h"

#include <QPainter>

profession_portrait::profession_portrait(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void profession_portrait::set_portrait(const QPixmap& picture)
{
    _portrait = picture;
    update();
}

void profession_portrait::set_profession(const QString& profession_id, const QString& appearance_id)
{
    _profession_id = profession_id;
    _appearance_id = appearance_id.isEmpty() ? QStringLiteral("male") : appearance_id;
    update();
}

QPixmap profession_portrait::picture() const
{
    if (!_portrait.isNull()) return _portrait;
    if (_profession_id.isEmpty()) return {};
    return GameProfessionArt::portrait(_profession_id, _appearance_id);
}

void profession_portrait::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap shown = picture();
    if (shown.isNull()) return;
    // The largest size of the same proportions that fits: a 100 x 200 picture in a 300 x 300
    // widget becomes 150 x 300 and starts at x = 75.
    const QSize fitted = shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(target, shown);
}
