#include "world/map/game_world_prop.h"

#include "world/map/map_art.h"
#include "world/map/map_pictures.h"

#include <QPainter>

namespace {

constexpr QSizeF BAMBOO_SIZE{100, 120};
constexpr QSizeF PINE_SIZE{120, 110};
constexpr double STANDING_EXTRA = 34;

bool forest(const QString& theme)
{
    return theme == "forest";
}

}  // namespace

GameWorldProp::GameWorldProp(QGraphicsItem* parent) : QGraphicsObject(parent) {}

QString GameWorldProp::picture_name() const
{
    if (kind == "water") {
        return QStringLiteral("pond");
    }
    if (kind == "grove") {
        return forest(theme_id) ? QStringLiteral("bamboo") : QStringLiteral("pine");
    }
    return QStringLiteral("rock");
}

QSizeF GameWorldProp::drawn_size() const
{
    if (kind == "grove") {
        return forest(theme_id) ? BAMBOO_SIZE : PINE_SIZE;
    }
    if (kind == "water") {
        return footprint;
    }
    // Anything that is neither grove nor water stands up from its footprint: 80 by 40 becomes 80
    // by 74, with bounds from (-40, -74) to (40, 0).
    return {footprint.width(), footprint.height() + STANDING_EXTRA};
}

QRectF GameWorldProp::boundingRect() const
{
    const QSizeF size = drawn_size();
    return {-size.width() / 2, -size.height(), size.width(), size.height()};
}

QVariant GameWorldProp::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Qt sends this change on leaving a scene too; scene() is null then and the fetch is skipped.
    if (change == ItemSceneHasChanged && scene()) {
        prepareGeometryChange();
        _picture = MapPictures::get(map_art::prop_picture(picture_name()));
    }
    return QGraphicsObject::itemChange(change, value);
}

void GameWorldProp::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF rect = boundingRect();
    if (_picture.isNull()) {
        _draw_stand_in(painter, rect);
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawPixmap(rect, _picture, QRectF(_picture.rect()));
}

void GameWorldProp::_draw_stand_in(QPainter* painter, const QRectF& rect) const
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const QString name = picture_name();
    if (name == "pond") {
        painter->setBrush(QColor(0x3f7fa8));
        painter->drawEllipse(rect);
        return;
    }
    if (name == "rock") {
        painter->setBrush(QColor(0x7d7a72));
        // The rock fills only the lower 70 percent of the rectangle.
        painter->drawRoundedRect(rect.adjusted(0, rect.height() * 0.3, 0, 0), rect.width() * 0.3, rect.height() * 0.25);
        return;
    }
    // A tree: a trunk under a round crown.
    const double trunk = rect.width() * 0.12;
    painter->setBrush(QColor(0x5a4030));
    // The trunk takes the lowest 35 percent and the crown the top 75, so they overlap by a tenth
    // and leave no gap. The crown is drawn later and covers the trunk's top. The rectangle is
    // centred on x = 0, hence -trunk / 2.
    painter->drawRect(QRectF(-trunk / 2, rect.bottom() - rect.height() * 0.35, trunk, rect.height() * 0.35));
    painter->setBrush(name == "bamboo" ? QColor(0x6d9b45) : QColor(0x2f5e3a));
    painter->drawEllipse(QRectF(rect.left(), rect.top(), rect.width(), rect.height() * 0.75));
}
