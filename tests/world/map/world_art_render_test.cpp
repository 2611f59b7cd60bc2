/*
 * Builds small maps out of JSON and hand-made tiles and props, draws them into images without a
 * window, and checks a few telling pixels. Each test puts its items into the two layers of a
 * World, renders the scene, saves the picture and then probes it. Pixel positions follow from two
 * scalings: world heights shrink by 0.65 on screen, and render multiplies scene coordinates by its
 * zoom. The packaged qingyun map is loaded first by stepping a frame clock; the other tests
 * install or add their items directly.
 */
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "world/map/game_terrain_chunk.h"
#include "world/map/game_world_prop.h"
#include "world/map/map_art.h"
#include "world/map/map_preloader.h"
#include "world/map/sect_map_art.h"
#include "world/map/world_layer.h"
#include "world/world_units.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QPainter>
#include <QSet>
#include <QtTest>
#include <optional>

namespace {

// Renders the packaged art of the maps below offscreen and saves each picture under the
// build folder (world_art/), for a person to look at.
struct World {
    // The scene owns both layers once they are added and deletes them with itself, so nothing here
    // frees them.
    QGraphicsScene scene;
    WorldLayer* ground = new WorldLayer(WorldLayer::Order::added);
    WorldLayer* sorted = new WorldLayer(WorldLayer::Order::by_foot);
    World()
    {
        scene.addItem(ground);
        scene.addItem(sorted);
    }
    // The view starts at the scene's origin, so scene point p lands on pixel p * zoom: a 2000 x
    // 1040 view at 0.5 gives a 1000 x 520 image. What no item covers stays black.
    QImage render(QSizeF view, double zoom)
    {
        QImage image((view * zoom).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(), view * zoom), QRectF(QPointF(), view));
        return image;
    }
};

// Returns the path written, or an empty string when saving fails, which also covers a folder that
// could not be made. A picture of the same name is overwritten.
QString saved(const QImage& image, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/world_art";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    return image.save(path) ? path : QString();
}

// Looks at every third pixel both ways, so the result is a lower bound. It tells real art from a
// blank or flat picture.
int colour_count(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours.size();
}

// Green must be strictly the strongest channel; greys and black give false, so an undrawn spot
// does not pass.
bool greenish(QColor colour)
{
    return colour.green() > colour.red() && colour.green() > colour.blue();
}

// Only the obstacles come from the catalogue; the size and theme are fixed here, and the view
// height and probe points in the test rely on them.
QJsonObject qingyun_map()
{
    const QJsonObject entry = map_art::catalog().value("maps").toObject().value("qingyun").toObject();
    return {{"id", "qingyun"},
            {"theme", "meadow"},
            {"width", 2000},
            {"height", 1600},
            {"obstacles", entry.value("obstacles")}};
}

QJsonObject obstacle(const QString& kind, double x, double y, double w, double h)
{
    return {{"kind", kind}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

}  // namespace

class WorldArtRenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { map_art::forget_catalog(); }

    void qingyun_floor_with_its_props()
    {
        const QJsonObject map = qingyun_map();
        FrameClock clock;
        map_preloader preloader;
        // Empty means still loading, which keeps a load that ended in false apart from one that
        // has not ended.
        std::optional<bool> loaded;
        preloader.prepare(map, clock, [] { return true; }).then([&](bool ok) { loaded = ok; });
        QVERIFY(step_frames_until(
            clock, [&] { return loaded.has_value(); }, 20000));
        QCOMPARE(loaded, std::optional<bool>(true));
        // An exact count, so it changes with the set of resources this map loads.
        QCOMPARE(preloader.resources().size(), 9);

        World world;
        QVERIFY(map_art::install(map, *world.ground, *world.sorted));
        const QList<TownNpc> npcs = map_art::npc_layout(map);
        QCOMPARE(npcs.size(), 1);
        // 1600 * 0.65 = 1040, so the view holds the whole map.
        const QImage image = world.render({2000, 1040}, 0.5);
        QVERIFY(!saved(image, "qingyun").isEmpty());
        QVERIFY(colour_count(image) > 12);
        QVERIFY(greenish(image.pixelColor(20, 20)));  // meadow
        // The bounds are in scene units; times the zoom of 0.5 they become pixels.
        const QPointF elder = npcs.first().bounds.center() * 0.5;
        QVERIFY(!greenish(image.pixelColor(elder.toPoint())));  // the elder's robe over the grass
        // Pixel (200, 325) is scene point (400, 650), which is y = 1000 in the world.
        const QColor pond = image.pixelColor(400 / 2, (728 - 78) / 2);
        QVERIFY(pond.blue() > pond.red());  // the pond, on the ground layer
    }

    void generic_floor_and_props_of_a_field_map()
    {
        const QJsonObject map{{"id", "field_7"}, {"theme", "forest"}, {"width", 1200}, {"height", 900}};
        World world;
        // Tiles of 512 give columns at 0, 512 and 1024 and rows at 0 and 512, six in all. The last
        // ones reach past the map and are cut to its size.
        for (double y = 0; y < 900; y += GameTerrainChunk::TILE) {
            for (double x = 0; x < 1200; x += GameTerrainChunk::TILE) {
                auto* tile = new GameTerrainChunk;
                // The origin stays in world units while the position is projected: y = 512 is
                // placed at 332.8. The ids have to be set before add, because a tile takes its
                // floor on entering the scene.
                tile->origin = {x, y};
                tile->terrain_size = {1200, 900};
                tile->map_id = "field_7";
                tile->theme_id = "forest";
                tile->setPos(world_units::project(QPointF(x, y)));
                world.ground->add(tile);
            }
        }
        const QList<QPair<QString, QRectF>> props{
            {"water", {200, 500, 240, 120}}, {"rock", {700, 300, 80, 60}}, {"grove", {900, 560, 100, 100}}};
        // Water lies flat and goes to the ground layer; the others stand up and are sorted by
        // their foot.
        for (const auto& [kind, rect] : props) {
            auto* prop = new GameWorldProp;
            prop->kind = kind;
            prop->theme_id = "forest";
            prop->footprint = {rect.width(), rect.height() * world_units::PROJECT_Y};
            // A prop hangs from the middle of its bottom edge. The water's edge is at (320, 620)
            // in the world, so it is placed at (320, 403), with a footprint of 240 x 78.
            prop->setPos(world_units::project(QPointF(rect.center().x(), rect.bottom())));
            (kind == "water" ? world.ground : world.sorted)->add(prop);
        }
        const QImage image = world.render({1200, 585}, 0.5);
        QVERIFY(!saved(image, "field_generic").isEmpty());
        QVERIFY(colour_count(image) > 12);
        // Scene point (1160, 560) lies in the tile that starts at (1024, 332.8); without that tile
        // the pixel would be black.
        QVERIFY(greenish(image.pixelColor(580, 280)));  // the last tile reaches the map's corner
    }

    void drawn_sect_grounds()
    {
        // Four strips 60 thick along the edges, overlapping at the corners.
        QJsonArray obstacles{obstacle("sect_border", 0, 0, 1600, 60), obstacle("sect_border", 0, 1140, 1600, 60),
                             obstacle("sect_border", 0, 0, 60, 1200), obstacle("sect_border", 1540, 0, 60, 1200)};
        const QStringList kinds{"hall", "juling", "renwu", "lingyao", "cangjing"};
        for (int i = 0; i < kinds.size(); ++i) {
            // The buildings zigzag between two rows: x runs 160, 430, 700, 970, 1240, with y at
            // 260 for even i and 560 for odd.
            obstacles.append(obstacle("sect_" + kinds[i], 160 + i * 270, i % 2 ? 560 : 260, 200, 140));
        }
        const QJsonObject map{
            {"id", "sect:demo"},
            {"theme", "sect_forest"},
            {"width", 1600},
            {"height", 1200},
            {"obstacles", obstacles},
            {"portals", QJsonArray{QJsonObject{{"id", "exit"}, {"position", QJsonObject{{"x", 800}, {"y", 1080}}}}}}};
        World world;
        QVERIFY(sect_map_art::install(map, *world.ground, *world.sorted).isEmpty());
        const QImage image = world.render({1600, 780}, 0.5);
        QVERIFY(!saved(image, "sect_grounds").isEmpty());
        // The colours are compared exactly, so these probes must sit on flat paint, away from
        // blended edges. This one is scene point (200, 400), below the first building's foot at
        // 260.
        QCOMPARE(image.pixelColor(100, 200), QColor(0x41603d));  // ground
        QCOMPARE(image.pixelColor(10, 200), QColor(0x2c4229));   // border
        // Scene x = 800 is the centre of the building at i = 2, which spans 700 to 900; its foot
        // is at 400 * 0.65 = 260, and the probe is 70 above that.
        QCOMPARE(image.pixelColor(400, 95), QColor(0x2b211a));   // the door of the middle building
    }

    void drawn_sect_interior()
    {
        // Walls at the top and both sides only; the bottom edge is left open.
        const QJsonObject map{
            {"id", "sect:demo:cangjing"},
            {"theme", "sect_forest"},
            {"width", 1152},
            {"height", 640},
            {"obstacles", QJsonArray{obstacle("sect_wall", 0, 0, 1152, 60), obstacle("sect_wall", 0, 0, 40, 640),
                                     obstacle("sect_wall", 1112, 0, 40, 640)}}};
        World world;
        const QList<TownNpc> npcs = sect_map_art::install(map, *world.ground, *world.sorted);
        QCOMPARE(npcs.size(), 1);
        // At zoom 1.0 pixels and scene units are the same, so the probes below need no scaling.
        const QImage image = world.render({1152, 416}, 1.0);
        QVERIFY(!saved(image, "sect_interior").isEmpty());
        QCOMPARE(image.pixelColor(300, 300), QColor(0x6b5440));        // floor
        // 576 is half the map's width of 1152.
        QCOMPARE(image.pixelColor(576, 187 - 128), QColor(0xe8cfae));  // the NPC's face
        QVERIFY(npcs.first().bounds.contains(QPointF(576, 100)));
    }
};

QTEST_MAIN(WorldArtRenderTest)
#include "world_art_render_test.moc"
