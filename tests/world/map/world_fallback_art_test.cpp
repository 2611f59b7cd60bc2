/*
 * Checks the ground and prop items used where a map has no picture of its own: which picture they
 * choose, how large they are and what they draw when the picture is absent. Tables of rows drive
 * the geometry tests, while a MapArtFixture supplies a manifest and tiny pictures whose odd sizes
 * show which file was picked. Tiles and props are given their fields first and enter a scene
 * afterwards, since that is when a tile looks up its floor. The theme test compares whole floor
 * textures with each other and saves them on one sheet.
 */
#include "support/map_art_fixture.h"
#include "support/test_paths.h"
#include "world/map/arena_ground.h"
#include "world/map/game_terrain_chunk.h"
#include "world/map/game_world_prop.h"
#include "world/map/map_art.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QPainter>
#include <QtTest>

class WorldFallbackArtTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the function of the same name without _data, then calls that one
    // once per row. The column names and types must match its QFETCH lines.
    void terrain_tiles_draw_their_slice_of_the_floor_data()
    {
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<QSizeF>("map");
        QTest::addColumn<QRectF>("drawn");
        QTest::addColumn<QRectF>("slice");  // fractions of the picture
        // The map ends inside this tile: 1000 - 512 = 488 wide and 700 - 512 = 188 deep, which is
        // 188 * 0.65 = 122.2 on screen. The slice has the same parts as fractions of the map, with
        // no 0.65 in them.
        QTest::newRow("bottom-right of 1000 x 700")
            << QPointF(512, 512) << QSizeF(1000, 700) << QRectF(0, 0, 488, 122.2)
            << QRectF(0.512, 512.0 / 700, 0.488, 188.0 / 700);
        // A full tile, 512 * 0.65 = 332.8 high.
        QTest::newRow("first tile") << QPointF(0, 0) << QSizeF(1000, 700) << QRectF(0, 0, 512, 332.8)
                                    << QRectF(0, 0, 0.512, 512.0 / 700);
        // The map is smaller than one tile, so the tile shrinks to it and takes the whole picture.
        QTest::newRow("small map") << QPointF(0, 0) << QSizeF(300, 200) << QRectF(0, 0, 300, 130) << QRectF(0, 0, 1, 1);
        // The origin lies beyond the width of 1000, so there is nothing to draw.
        QTest::newRow("outside the map") << QPointF(1024, 0) << QSizeF(1000, 700) << QRectF() << QRectF();
        // A width of zero must give empty rectangles and not a division by zero.
        QTest::newRow("no map size") << QPointF(0, 0) << QSizeF(0, 700) << QRectF() << QRectF();
    }
    void terrain_tiles_draw_their_slice_of_the_floor()
    {
        QFETCH(QPointF, origin);
        QFETCH(QSizeF, map);
        QFETCH(QRectF, drawn);
        QFETCH(QRectF, slice);
        GameTerrainChunk tile;
        tile.origin = origin;
        tile.terrain_size = map;
        QCOMPARE(tile.boundingRect(), drawn);
        const QRectF part = tile.slice({1000, 1000});
        // Divided by the picture's size to get fractions back. QRectF compares with a small
        // tolerance, so rounding does not matter.
        QCOMPARE(QRectF(part.x() / 1000, part.y() / 1000, part.width() / 1000, part.height() / 1000), slice);
    }

    void a_tile_takes_its_floor_when_it_enters_the_scene()
    {
        MapArtFixture art;
        // Only qingyun has a picture here, yet the tile belongs to field_1 with the theme volcano:
        // it has to fall back to qingyun's overview.
        QVERIFY(art.write_manifest({{"maps", QJsonObject{{"qingyun", QJsonObject{{"overview", "q.png"}}}}}}));
        QVERIFY(art.write_picture("q.png", Qt::darkGreen, {40, 20}));
        auto* tile = new GameTerrainChunk;
        tile->map_id = "field_1";
        tile->theme_id = "volcano";
        tile->terrain_size = {1000, 700};
        QVERIFY(tile->floor().isNull());
        QGraphicsScene scene;
        scene.addItem(tile);
        // 40 x 20 is the size of the picture written above, so the match shows which file was
        // taken.
        QCOMPARE(tile->floor().size(), QSize(40, 20));
    }

    // Every expected rectangle is centred on x = 0 and ends at y = 0, so a prop's position is the
    // middle of its foot.
    void props_take_their_size_from_kind_and_theme_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QRectF>("drawn");
        QTest::newRow("rock") << "rock"
                              << "forest"
                              << "rock" << QRectF(-40, -60, 80, 60);
        QTest::newRow("unknown kind is a rock") << "statue"
                                                << ""
                                                << "rock" << QRectF(-40, -60, 80, 60);
        // Water alone takes its height from the footprint, 26; the rock above is 60 high on the
        // same footprint.
        QTest::newRow("water is its footprint") << "water"
                                                << "forest"
                                                << "pond" << QRectF(-40, -26, 80, 26);
        // The theme picks the tree, and the tree brings its own size: 100 x 120 for bamboo, 120 x
        // 110 for pine, whatever the footprint.
        QTest::newRow("grove in a forest") << "grove"
                                           << "forest"
                                           << "bamboo" << QRectF(-50, -120, 100, 120);
        QTest::newRow("grove elsewhere") << "grove"
                                         << "snow"
                                         << "pine" << QRectF(-60, -110, 120, 110);
    }
    void props_take_their_size_from_kind_and_theme()
    {
        QFETCH(QString, kind);
        QFETCH(QString, theme);
        QFETCH(QString, picture);
        QFETCH(QRectF, drawn);
        MapArtFixture art;
        // The manifest names just this row's picture, so a prop asking for another one would not
        // get the 16 x 12 image.
        QVERIFY(
            art.write_manifest({{"props", QJsonObject{{picture, QJsonObject{{"image", "p/" + picture + ".png"}}}}}}));
        QVERIFY(art.write_picture("p/" + picture + ".png", Qt::gray, {16, 12}));
        auto* prop = new GameWorldProp;
        prop->kind = kind;
        prop->theme_id = theme;
        prop->footprint = {80, 26};
        // Name and size are checked before the prop enters a scene: they follow from kind, theme
        // and footprint, not from a loaded picture.
        QCOMPARE(prop->picture_name(), picture);
        QCOMPARE(prop->boundingRect(), drawn);
        QGraphicsScene scene;
        scene.addItem(prop);
        QCOMPARE(prop->picture().size(), QSize(16, 12));
    }

    void a_prop_without_its_picture_draws_a_stand_in()
    {
        // The fixture is given no manifest and no pictures, which leaves the rock without one.
        MapArtFixture art;
        auto* prop = new GameWorldProp;
        prop->kind = "rock";
        prop->footprint = {80, 26};
        prop->setPos(50, 70);
        QGraphicsScene scene;
        scene.addItem(prop);
        QVERIFY(prop->picture().isNull());
        QImage shown(100, 80, QImage::Format_ARGB32);
        // Starting from transparent, any alpha above zero means something was painted there.
        shown.fill(Qt::transparent);
        QPainter painter(&shown);
        scene.render(&painter, QRectF(0, 0, 100, 80), QRectF(0, 0, 100, 80));
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        QVERIFY(qAlpha(shown.pixel(50, 60)) > 0);
        QCOMPARE(qAlpha(shown.pixel(2, 2)), 0);
    }

    // A map with no art of its own still reads as its place: every field theme and the
    // dungeons stand on grounds of their own, none of them the default meadow but the meadow.
    void every_theme_stands_on_a_ground_of_its_own()
    {
        // This test has no fixture of its own and runs after some that do, so their catalogue must
        // not carry over.
        map_art::forget_catalog();
        // Pairs of map id and theme. Snow stands here twice, for a field and for a dungeon, and
        // the two must differ, so the theme alone cannot decide the floor.
        const QList<QPair<QString, QString>> maps{{"field_1", ""},
                                                  {"field_1", "forest"},
                                                  {"field_1", "canyon"},
                                                  {"field_1", "marsh"},
                                                  {"field_1", "snow"},
                                                  {"field_1", "ruins"},
                                                  {"field_1", "peak"},
                                                  {"field_1", "city"},
                                                  {"field_1", "hall"},
                                                  {"dungeon:mist_cave:4", "cave"},
                                                  {"dungeon:frost_abyss:2", "snow"}};
        // Four columns and three rows of 128 x 64 cells; eleven floors fill all but the last cell,
        // which stays black.
        QImage sheet(128 * 4, 64 * 3, QImage::Format_ARGB32);
        sheet.fill(Qt::black);
        QPainter painter(&sheet);
        QList<QImage> floors;
        for (const auto& [id, theme] : maps) {
            // One common format, so that the comparison below is about pixels and not about how
            // they are stored.
            const QImage floor = map_art::floor_texture(id, theme).toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!floor.isNull(), qPrintable(id + " " + theme));
            // Each floor is held against those before it, so every pair is compared once. floors
            // and maps share their indices because each pass appends exactly one floor.
            for (int other = 0; other < floors.size(); ++other) {
                QVERIFY2(floor != floors[other], qPrintable(id + " " + theme + " looks like " + maps[other].second));
            }
            // The number of floors so far is this one's cell, so it must be drawn before the
            // append: ruins, at index 5, goes to column 1, row 1, at (128, 64).
            painter.drawImage(QRect(int(floors.size() % 4) * 128, int(floors.size() / 4) * 64, 128, 64), floor);
            floors.append(floor);
        }
        painter.end();
        QVERIFY(sheet.save(test_paths::picture("vt_theme_grounds.png")));
    }

    void the_arena_floor_covers_a_fixed_area()
    {
        // No map, theme or size is set on it, so the area comes from the class itself.
        auto* floor = new arena_ground;
        QGraphicsScene scene;
        scene.addItem(floor);
        QCOMPARE(floor->boundingRect(), QRectF(0, 0, 1280, 624));
        QVERIFY(!floor->picture().isNull());
    }
};

QTEST_MAIN(WorldFallbackArtTest)
#include "world_fallback_art_test.moc"
