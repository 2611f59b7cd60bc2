#include "ui/art/profession_portrait.h"

#include "ui/art/game_profession_art.h"

#include <QPainter>
#include <QPainterPath>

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

void profession_portrait::set_fallback_color(const QColor& color)
{
    _fallback_color = color;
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
    if (shown.isNull()) {
        if (!_profession_id.isEmpty()) _draw_figure(painter);
        return;
    }
    const QSize fitted = shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(target, shown);
}

// A standing figure (head, shoulders, robe) in the school colour on a soft disc.
void profession_portrait::_draw_figure(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0);
    QColor halo = _fallback_color;
    halo.setAlphaF(0.18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, side * 0.46, side * 0.46);
    painter.setBrush(_fallback_color.darker(130));
    painter.drawEllipse(QPointF(centre.x(), centre.y() - side * 0.22), side * 0.1, side * 0.1);
    QPainterPath robe;
    robe.moveTo(centre.x() - side * 0.12, centre.y() - side * 0.09);
    robe.lineTo(centre.x() + side * 0.12, centre.y() - side * 0.09);
    robe.lineTo(centre.x() + side * 0.22, centre.y() + side * 0.34);
    robe.lineTo(centre.x() - side * 0.22, centre.y() + side * 0.34);
    robe.closeSubpath();
    painter.drawPath(robe);
}
