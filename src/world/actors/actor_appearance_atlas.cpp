/*
 * Paints each appearance through a temporary GameWorldActor into one image, and answers which
 * parts of that image to cut out. Drawing and cutting both place cells through cell(), so they
 * stay aligned.
 */
#include "world/actors/actor_appearance_atlas.h"

#include "world/actors/game_world_actor.h"
#include "world/world_entity_record.h"

#include <QImage>
#include <QPainter>

QRect ActorAppearanceAtlas::cell(int index)
{
    // Index 5 is column 1, row 1, so it starts at (128, 128); an index above 7 falls below the
    // image.
    return {(index % 4) * CELL, (index / 4) * CELL, CELL, CELL};
}

QRect ActorAppearanceAtlas::body_region(int index)
{
    return GameWorldActor::ATLAS_REGION.toRect().translated(cell(index).topLeft());
}

QRect ActorAppearanceAtlas::portrait_region(int index)
{
    return QRect(36, 24, 56, 56).translated(cell(index).topLeft());
}

QPixmap ActorAppearanceAtlas::render(FrameClock& clock)
{
    QImage image(SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QStringList& appearances = GameWorldActor::APPEARANCES;
    for (int index = 0; index < appearances.size(); ++index) {
        GameWorldActor body(clock);
        body.body_only = true;
        body.install(WorldEntityRecord::from_json({{"kind", index < 2 ? "player" : "monster"},
                                                   {"appearance", appearances[index]},
                                                   {"position", QJsonObject{{"x", 0}, {"y", 0}}}}),
                     false);
        // Save and restore keep the shifts of successive cells from adding up.
        painter.save();
        painter.translate(cell(index).topLeft() + FEET);
        body.paint(&painter, nullptr, nullptr);
        painter.restore();
    }
    // Painting has to end before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}
