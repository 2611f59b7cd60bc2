/*
 * Checks how map_art turns a JSON manifest of map pictures into scene items, character layouts and
 * floor pictures. A test makes its own MapArtFixture, writes the manifest and any pictures it
 * needs, and only then calls map_art, because the first manifest with content is kept. meadow_map
 * and meadow_entry agree in geometry, so tests use the pair as it stands or bend one value, and
 * manifest_with wraps entries into a whole manifest. install fills the two layers held by Layers,
 * and children_of picks the built items out by type for comparison.
 */
#include "world/map/map_art.h"
#include "support/map_art_fixture.h"
#include "world/map/map_occlusion_prop.h"
#include "world/map/world_layer.h"
#include "world/map/world_picture.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QtTest>

namespace {

// Both the map and the entry built from it carry this list. Rows that need another geometry change
// a copy; QJsonArray is copy-on-write, so the list stays as it is for the next row.
const QJsonArray OBSTACLES{QJsonObject{{"kind", "rock"}, {"x", 100}, {"y", 80}, {"w", 40}, {"h", 30}},
                           QJsonObject{{"kind", "water"}, {"x", 300}, {"y", 200}, {"w", 120}, {"h", 60}}};

QJsonObject meadow_map()
{
    // Height is squeezed by 0.65 when drawn, so 400 becomes 260 and a canvas 200 high gives 260 /
    // 200 = 1.3. Width is not squeezed: 800 / 400 = 2. Changing a size here shifts nearly all the
    // literal positions expected below.
    return {{"id", "meadow"}, {"width", 800}, {"height", 400}, {"theme", "forest"}, {"obstacles", OBSTACLES}};
}

// Canvas 400 x 200 over a map of 800 x 400: world scale (2, 1.3).
QJsonObject meadow_entry(int revision = 3)
{
    // Built from the same map, so the geometry agrees. The inserts below add art and placement,
    // not geometry, and a test can change them without causing a geometry mismatch.
    QJsonObject entry = MapArtFixture::entry_for(meadow_map());
    entry.insert("canvas", QJsonArray{400, 200});
    entry.insert("art_revision", revision);
    entry.insert("overview", "assets/maps/meadow/overview.png");
    // Chunk positions and sizes are canvas pixels. Two tiles of 200 x 200 side by side cover the
    // 400 x 200 canvas, and the gutter lies outside w and h.
    entry.insert(
        "chunks",
        QJsonArray{
            QJsonObject{
                {"path", "assets/maps/meadow/c0.png"}, {"gutter", 2}, {"x", 0}, {"y", 0}, {"w", 200}, {"h", 200}},
            QJsonObject{
                {"path", "assets/maps/meadow/c1.png"}, {"gutter", 2}, {"x", 200}, {"y", 0}, {"w", 200}, {"h", 200}}});
    // Two ways of placing a prop are mixed. The first names its image and gives rect and pivot in
    // canvas pixels, which are multiplied by the world scale. The ones with a kind find their
    // image in the manifest's props table and give x and y in map units, so the rock's y is only
    // squeezed by 0.65 and its w and h are used unchanged.
    entry.insert("props",
                 QJsonArray{
                     QJsonObject{{"image", "assets/maps/meadow/tree.png"},
                                 {"rect", QJsonArray{100, 20, 128, 64}},
                                 {"pivot", QJsonArray{164, 84}},
                                 {"layer", "sorted"}},
                     QJsonObject{{"kind", "rock"},
                                 {"x", 120},
                                 {"y", 110},
                                 {"w", 80},
                                 {"h", 60},
                                 {"layer", "sorted"},
                                 {"occludes", false}},
                     QJsonObject{{"kind", "pond"}, {"x", 360}, {"y", 260}, {"w", 120}, {"h", 39}, {"layer", "ground"}},
                 });
    // The pivot is the bottom centre of the rect: 40 + 16 / 2 = 48 and 60 + 28 = 88. The mood key
    // is there to show that keys beyond the placement ones survive in the record.
    entry.insert("npcs", QJsonArray{QJsonObject{{"id", "elder"},
                                                {"image", "assets/maps/meadow/elder.png"},
                                                {"rect", QJsonArray{40, 60, 16, 28}},
                                                {"pivot", QJsonArray{48, 88}},
                                                {"name", "长老"},
                                                {"title", "守林人"},
                                                {"feature", "guide"},
                                                {"line", "慢行。"},
                                                {"mood", "calm"}}});
    return entry;
}

QJsonObject manifest_with(const QJsonObject& maps)
{
    // A prop with a kind gets a picture only through this table. The broken-manifest test relies
    // on lantern being absent here; adding it would upset the item count expected there.
    return {{"maps", maps},
            {"props", QJsonObject{{"pond", QJsonObject{{"image", "assets/maps/props/pond.png"}}},
                                  {"rock", QJsonObject{{"image", "assets/maps/props/rock.png"}}},
                                  {"bamboo", QJsonObject{{"image", "assets/maps/props/bamboo.png"}}},
                                  {"pine", QJsonObject{{"image", "assets/maps/props/pine.png"}}}}}};
}

// addItem gives both layers to the scene, which deletes them together with their child items. The
// plain pointers are therefore not owners, and items taken from a layer must not be used once this
// struct is gone.
struct Layers {
    QGraphicsScene scene;
    WorldLayer* ground = new WorldLayer(WorldLayer::Order::added);
    WorldLayer* sorted = new WorldLayer(WorldLayer::Order::by_foot);
    Layers()
    {
        scene.addItem(ground);
        scene.addItem(sorted);
    }
};

// The cast goes by the real type, so asking for WorldPicture also returns the occluding props,
// while asking for Prop returns those alone. The order is that of childItems, which Qt sorts by
// stacking: z value first, then insertion. Index checks in the tests depend on it.
template <typename T>
QList<T*> children_of(WorldLayer* layer)
{
    QList<T*> found;
    for (QGraphicsItem* item : layer->childItems()) {
        if (auto* typed = dynamic_cast<T*>(item)) {
            found.append(typed);
        }
    }
    return found;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table for the slot without the suffix, which then runs once per row; the names and types of its
// QFETCH lines must match the columns.
class MapArtTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalog_is_kept_once_read_and_read_again_while_missing()
    {
        MapArtFixture art;
        // With no manifest written the answer is an empty object. Such an answer is not kept,
        // which is why the later writes in this test are still noticed.
        QCOMPARE(map_art::catalog(), QJsonObject());
        QVERIFY(art.write_text(map_art::MANIFEST_PATH, "[1, 2]"));
        QCOMPARE(map_art::catalog(), QJsonObject());
        // An empty object is valid JSON but counts like a missing manifest: the one written next
        // is still picked up.
        QVERIFY(art.write_text(map_art::MANIFEST_PATH, "{}"));
        QCOMPARE(map_art::catalog(), QJsonObject());
        QVERIFY(art.write_text(map_art::MANIFEST_PATH, R"({"canvas": [10, 10]})"));
        QCOMPARE(map_art::catalog().value("canvas").toArray().size(), 2);
        // From here on the file no longer has a canvas, yet the catalog must still report one,
        // because the previous read gave content and was kept.
        QVERIFY(art.write_text(map_art::MANIFEST_PATH, R"({"maps": {}})"));
        QVERIFY(map_art::catalog().contains("canvas"));
    }

    // Each row sets one map against the unchanged meadow_entry, and all but the first differ from
    // meadow_map in a single place, so a failing row points at the rule that broke.
    void geometry_must_match_exactly_data()
    {
        QTest::addColumn<QJsonObject>("map");
        QTest::addColumn<bool>("matches");
        QJsonObject map = meadow_map();
        QTest::newRow("same") << map << true;
        QJsonArray moved = OBSTACLES;
        QJsonObject rock = moved.at(0).toObject();
        rock.insert("x", 101);
        // A QJsonArray hands out its objects by value, so the changed rock has to be put back;
        // without this the row would compare equal lists.
        moved.replace(0, rock);
        QJsonObject moved_map = map;
        moved_map.insert("obstacles", moved);
        QTest::newRow("one obstacle value differs") << moved_map << false;
        // The four coordinates and the kind still agree here. The mismatch shows that whole
        // obstacle objects are compared, so an added key is a difference too.
        QJsonObject tagged = OBSTACLES.at(1).toObject();
        tagged.insert("name", "pond");
        QJsonArray extra_key = OBSTACLES;
        extra_key.replace(1, tagged);
        QJsonObject with_key = map;
        with_key.insert("obstacles", extra_key);
        QTest::newRow("one obstacle has a key more") << with_key << false;
        QJsonObject fewer = map;
        fewer.insert("obstacles", QJsonArray{OBSTACLES.at(0)});
        QTest::newRow("an obstacle missing") << fewer << false;
        QJsonObject wider = map;
        wider.insert("width", 801);
        QTest::newRow("wider") << wider << false;
        // JSON has a single number type, so 800 and 800.0 are equal, while the text "800" further
        // down is not converted and does not match.
        QJsonObject as_fraction = map;
        as_fraction.insert("width", 800.0);
        QTest::newRow("width written as a fraction") << as_fraction << true;
        QJsonObject text_width = map;
        text_width.insert("width", "800");
        QTest::newRow("width as text") << text_width << false;
        // A missing size is a mismatch; it is not passed over as unknown.
        QJsonObject no_height = map;
        no_height.remove("height");
        QTest::newRow("no height") << no_height << false;
    }
    void geometry_must_match_exactly()
    {
        QFETCH(QJsonObject, map);
        QFETCH(bool, matches);
        // The entry is passed in directly, so this test needs neither a fixture nor a manifest.
        QCOMPARE(map_art::matches_geometry(meadow_entry(), map), matches);
    }

    void missing_obstacle_lists_count_as_empty()
    {
        QJsonObject map = meadow_map();
        map.remove("obstacles");
        // Neither the map nor the entry made from it has obstacles to list, and two missing lists
        // agree.
        QVERIFY(map_art::matches_geometry(MapArtFixture::entry_for(map), map));
        QVERIFY(!map_art::matches_geometry(QJsonObject{{"obstacles", OBSTACLES}}, map));
    }

    // The rows follow the order of choice: the entry's canvas, then the manifest's, then a
    // built-in 2048 x 1152. An unusable value moves the choice on to the next step.
    void world_scale_takes_the_nearest_canvas_data()
    {
        QTest::addColumn<QJsonValue>("entry_canvas");
        QTest::addColumn<QJsonValue>("manifest_canvas");
        QTest::addColumn<QPointF>("scale");
        // Both canvases are usable and the entry's wins: 800 / 400 = 2 and 260 / 200 = 1.3. The
        // manifest's 800 x 800 would have given (1, 0.325).
        QTest::newRow("entry") << QJsonValue(QJsonArray{400, 200}) << QJsonValue(QJsonArray{800, 800})
                               << QPointF(2, 1.3);
        // A default QJsonValue is null, so the entry has a canvas key without a size. The
        // manifest's canvas then gives 800 / 800 = 1 and 260 / 520 = 0.5.
        QTest::newRow("manifest") << QJsonValue() << QJsonValue(QJsonArray{800, 520}) << QPointF(1, 0.5);
        QTest::newRow("default") << QJsonValue() << QJsonValue() << QPointF(800.0 / 2048, 0.65 * 400 / 1152);
        // A zero size cannot be divided by and a text is no canvas, so both are skipped. The
        // built-in size gives 800 / 2048 = 0.390625 and 260 / 1152, about 0.226.
        QTest::newRow("zero canvas falls back")
            << QJsonValue(QJsonArray{0, 0}) << QJsonValue("big") << QPointF(800.0 / 2048, 0.65 * 400 / 1152);
    }
    void world_scale_takes_the_nearest_canvas()
    {
        QFETCH(QJsonValue, entry_canvas);
        QFETCH(QJsonValue, manifest_canvas);
        QFETCH(QPointF, scale);
        MapArtFixture art;
        QVERIFY(art.write_manifest({{"canvas", manifest_canvas}, {"maps", QJsonObject{{"x", 1}}}}));
        QCOMPARE(map_art::world_scale({{"canvas", entry_canvas}}, meadow_map()), scale);
    }

    void chunk_texture_is_the_used_region()
    {
        MapArtFixture art;
        // The used 8 x 6 pixels plus a gutter of 2 on each side make 12 x 10. The gutter is red
        // and the used part blue, so a wrong cut shows up as colour.
        QImage picture(12, 10, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (int y = 2; y < 8; ++y) {
            for (int x = 2; x < 10; ++x) {
                picture.setPixelColor(x, y, QColor(0, 0, 255));
            }
        }
        QVERIFY(art.write_image("assets/maps/c.png", picture));
        const QPixmap tile = map_art::chunk_texture({{"path", "assets/maps/c.png"}, {"gutter", 2}, {"w", 8}, {"h", 6}});
        QCOMPARE(tile.size(), QSize(8, 6));
        const QImage shown = tile.toImage();
        // Opposite corners are enough: a cut shifted by one pixel in any direction would bring red
        // into at least one of them.
        QCOMPARE(shown.pixelColor(0, 0), QColor(0, 0, 255));
        QCOMPARE(shown.pixelColor(7, 5), QColor(0, 0, 255));
    }

    void install_builds_chunks_props_and_npcs()
    {
        MapArtFixture art;
        QVERIFY(art.write_manifest(manifest_with({{"meadow", meadow_entry()}})));
        // The picture's 256 x 256 pixels differ on purpose from the 128 x 64 rect, so a size taken
        // from the picture instead of the rect would fail below.
        QVERIFY(art.write_picture("assets/maps/meadow/tree.png", Qt::green, {256, 256}));
        Layers layers;
        QVERIFY(map_art::install(meadow_map(), *layers.ground, *layers.sorted));

        const QList<WorldPicture*> ground = children_of<WorldPicture>(layers.ground);
        QCOMPARE(ground.size(), 3);  // two chunks, the pond
        // The position carries the chunk's offset, 200 * 2 = 400, and drawn_rect is local to it:
        // 200 x 200 canvas pixels become 400 x 260.
        QCOMPARE(ground.at(1)->pos(), QPointF(400, 0));
        QCOMPARE(ground.at(1)->drawn_rect(), QRectF(0, 0, 400, 260));
        QCOMPARE(dynamic_cast<map_occlusion::Prop*>(ground.at(2)) != nullptr, true);  // occluding, though flat

        // The entry lists the tree before the rock, but the feet lie at y 71.5 for the rock, 109.2
        // for the tree and 114.4 for the character, and that decides the order.
        const QList<WorldPicture*> sorted = children_of<WorldPicture>(layers.sorted);
        QCOMPARE(sorted.size(), 3);  // in depth order: rock, tree, NPC
        // A 256-pixel picture over a 128 x 64 rect: drawn exactly over the scaled rect.
        WorldPicture* tree = sorted.at(1);
        QVERIFY(dynamic_cast<map_occlusion::Prop*>(tree));
        // The item stands at its scaled pivot: 164 * 2 = 328 and 84 * 1.3 = 109.2.
        QCOMPARE(tree->pos(), QPointF(328, 109.2));
        // Moving the local rect by the position gives the place in the layer: (100, 20, 128, 64)
        // times (2, 1.3) is (200, 26, 256, 83.2).
        QCOMPARE(tree->drawn_rect().translated(tree->pos()), QRectF(200, 26, 256, 83.2));
        // The z value equals the foot's y, so what stands lower on the screen is painted over what
        // stands behind it.
        QCOMPARE(tree->zValue(), tree->pos().y());
        // A kind prop: bottom centre at the projected foot, stretched to its view size.
        WorldPicture* rock = sorted.at(0);
        // The entry has art revision 3, but the rock's own "occludes": false still makes it a
        // plain picture.
        QVERIFY(!dynamic_cast<map_occlusion::Prop*>(rock));
        // Map units, not canvas pixels: x stays 120 and y becomes 110 * 0.65 = 71.5. Applying the
        // world scale here would wrongly give x 240.
        QCOMPARE(rock->pos(), QPointF(120, 71.5));
        QCOMPARE(rock->drawn_rect(), QRectF(-40, -60, 80, 60));
        QCOMPARE(rock->picture_path(), QString("assets/maps/props/rock.png"));
        WorldPicture* npc = sorted.at(2);
        QCOMPARE(npc->objectName(), QString("Npc_elder"));
        QCOMPARE(npc->property("npc_id").toString(), QString("elder"));
        QVERIFY(!dynamic_cast<map_occlusion::Prop*>(npc));
    }

    void props_occlude_only_from_art_revision_three()
    {
        MapArtFixture art;
        // The same entry yields occluding props for the tree and the pond at revision 3. With 2
        // the install still succeeds, but neither layer holds a Prop.
        QVERIFY(art.write_manifest(manifest_with({{"meadow", meadow_entry(2)}})));
        Layers layers;
        QVERIFY(map_art::install(meadow_map(), *layers.ground, *layers.sorted));
        QVERIFY(children_of<map_occlusion::Prop>(layers.sorted).isEmpty());
        QVERIFY(children_of<map_occlusion::Prop>(layers.ground).isEmpty());
    }

    void mismatched_geometry_builds_nothing()
    {
        MapArtFixture art;
        QVERIFY(art.write_manifest(manifest_with({{"meadow", meadow_entry()}})));
        QJsonObject moved = meadow_map();
        // One unit more than the entry's 400 is enough to refuse the map.
        moved.insert("height", 401);
        Layers layers;
        QVERIFY(!map_art::install(moved, *layers.ground, *layers.sorted));
        // A refused map must leave both layers untouched, so that a caller can draw something else
        // on them; npc_layout refuses it in the same way.
        QVERIFY(layers.ground->childItems().isEmpty());
        QVERIFY(layers.sorted->childItems().isEmpty());
        QVERIFY(map_art::npc_layout(moved).isEmpty());
        // An id without an entry in the manifest is refused too.
        QVERIFY(!map_art::install(QJsonObject{{"id", "elsewhere"}}, *layers.ground, *layers.sorted));
    }

    void npc_layout_scales_the_figure_and_keeps_every_key()
    {
        MapArtFixture art;
        QVERIFY(art.write_manifest(manifest_with({{"meadow", meadow_entry()}})));
        const QList<TownNpc> npcs = map_art::npc_layout(meadow_map());
        QCOMPARE(npcs.size(), 1);
        const TownNpc& elder = npcs.first();
        QCOMPARE(elder.id(), QString("elder"));
        QCOMPARE(elder.name(), QString("长老"));
        QCOMPARE(elder.record.value("mood").toString(), QString("calm"));
        // The scaled pivot (48 * 2, 88 * 1.3) is the foot, and the rect is scaled likewise to (80,
        // 78, 32, 36.4), whose bottom lies at 114.4, level with the foot.
        QCOMPARE(elder.foot, QPointF(96, 114.4));
        QCOMPARE(elder.bounds, QRectF(80, 78, 32, 36.4));
        // The logical point is in map units, with the squeeze undone: 114.4 / 0.65 = 176, while x
        // stays 96.
        QCOMPARE(elder.logical, QPointF(96, 176));
        // Removing from the returned array must not reach the kept catalog; the second call still
        // finds one character.
        QJsonArray copy = map_art::npcs("meadow");
        QCOMPARE(copy.size(), 1);
        copy.removeAt(0);
        QCOMPARE(map_art::npcs("meadow").size(), 1);
        QVERIFY(map_art::npcs("nowhere").isEmpty());
    }

    // The rows fix an order of choice. A map's own entry comes first, then the ids with a fixed
    // instance picture, then the theme, and finally the qingyun entry. Ids starting with sect: go
    // by a room picture instead.
    void floor_rule_data()
    {
        QTest::addColumn<QJsonObject>("maps");
        QTest::addColumn<QString>("map_id");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("floor");
        // Each entry has a different overview, so the returned path tells which one was chosen.
        const QJsonObject both{{"qingyun", QJsonObject{{"overview", "q.webp"}}},
                               {"bamboo", QJsonObject{{"overview", "b.webp"}}},
                               {"qinglan_cavern", QJsonObject{{"overview", "cave_art.webp"}}}};
        // Without an entry for the cavern its id rule gets a turn; with the list above the entry
        // would win.
        const QJsonObject only_qingyun{{"qingyun", QJsonObject{{"overview", "q.webp"}}}};
        QTest::newRow("own entry, any geometry") << both << "bamboo"
                                                 << "snow"
                                                 << "b.webp";
        QTest::newRow("entry beats the cavern rule") << both << "qinglan_cavern"
                                                     << ""
                                                     << "cave_art.webp";
        QTest::newRow("cavern by id") << only_qingyun << "qinglan_cavern"
                                      << ""
                                      << "assets/maps/instances/cavern.webp";
        QTest::newRow("cavern instance") << only_qingyun << "dungeon:qinglan_cavern:3"
                                         << ""
                                         << "assets/maps/instances/cavern.webp";
        // A run named without its instance number is the cavern too, whatever field theme it
        // carries: it is never drawn as the meadow.
        QTest::newRow("cavern run without a number, field theme") << only_qingyun << "dungeon:qinglan_cavern"
                                                                  << "forest"
                                                                  << "assets/maps/instances/cavern.webp";
        QTest::newRow("tower instance") << only_qingyun << "dungeon:zhenyao_tower:1"
                                        << ""
                                        << "assets/maps/instances/arena.webp";
        QTest::newRow("mire") << only_qingyun << "mire_grotto"
                              << ""
                              << "assets/maps/instances/mire.webp";
        // The snow theme has no say here, because the id already names an instance with its own
        // picture.
        QTest::newRow("frost instance, snow theme") << only_qingyun << "dungeon:frost_abyss:12"
                                                    << "snow"
                                                    << "assets/maps/instances/frost.webp";
        QTest::newRow("star realm") << only_qingyun << "dungeon:star_realm:2"
                                    << ""
                                    << "assets/maps/instances/star.webp";
        QTest::newRow("other dungeon lies underground") << only_qingyun << "dungeon:unknown:2"
                                                        << ""
                                                        << "assets/maps/instances/cavern.webp";
        QTest::newRow("tribulation") << only_qingyun << "tribulation:7"
                                     << ""
                                     << "assets/maps/instances/tribulation.webp";
        QTest::newRow("arena") << only_qingyun << "arena:duel:4"
                               << ""
                               << "assets/maps/instances/arena.webp";
        // field_9 has no entry, so the theme picks one: forest leads to bamboo and its b.webp.
        QTest::newRow("theme picks a field") << both << "field_9"
                                             << "forest"
                                             << "b.webp";
        // A theme whose field is not in the manifest and a theme that is unknown altogether both
        // end at qingyun.
        QTest::newRow("picked field without art") << both << "field_9"
                                                  << "canyon"
                                                  << "q.webp";
        QTest::newRow("theme not in the table") << both << "field_9"
                                                << "volcano"
                                                << "q.webp";
        // This entry has both pictures. Another map that borrows it gets ground, while qingyun
        // itself gets overview, as the two rows below show.
        const QJsonObject grounded{{"qingyun", QJsonObject{{"overview", "q.webp"}, {"ground", "meadow.webp"}}}};
        QTest::newRow("a borrowed floor is the bare ground") << grounded << "valley_3"
                                                             << "valley"
                                                             << "meadow.webp";
        QTest::newRow("the field itself keeps its overview") << grounded << "qingyun"
                                                             << ""
                                                             << "q.webp";
        QTest::newRow("no theme") << both << "field_9"
                                  << ""
                                  << "q.webp";
        QTest::newRow("an unknown dungeon lies underground") << both << "dungeon:mist_cave:3"
                                                             << "cave"
                                                             << "assets/maps/instances/cavern.webp";
        // For a dungeon whose name is not known the theme decides: cave or no theme gives the
        // cavern picture, but forest borrows the bamboo field.
        QTest::newRow("an unknown dungeon in a field theme") << both << "dungeon:mist_cave:3"
                                                             << "forest"
                                                             << "b.webp";
        // Without a manifest even the last resort is missing, so the path is empty.
        QTest::newRow("no manifest") << QJsonObject() << "field_9"
                                     << "forest"
                                     << "";
        // Nothing is borrowed for a sect map without a room picture, although qingyun is
        // available. The next row finds its picture through the id's last part, hall.
        QTest::newRow("sect floor missing") << both << "sect:abc"
                                            << "sect_snow"
                                            << "";
        QTest::newRow("sect floor present") << both << "sect:abc:hall"
                                            << ""
                                            << "assets/maps/sect/room_hall.webp";
    }
    void floor_rule()
    {
        QFETCH(QJsonObject, maps);
        QFETCH(QString, map_id);
        QFETCH(QString, theme);
        QFETCH(QString, floor);
        MapArtFixture art;
        // This is the one floor picture written here. The instance pictures are not written, yet
        // their paths are expected, so those are chosen without looking for the picture.
        QVERIFY(art.write_picture("assets/maps/sect/room_hall.webp", Qt::darkYellow));
        // An empty maps column means that no manifest is written at all.
        if (!maps.isEmpty()) {
            QVERIFY(art.write_manifest({{"maps", maps}}));
        }
        QCOMPARE(map_art::floor_path(map_id, theme), floor);
    }

    void floor_texture_reads_the_picture()
    {
        MapArtFixture art;
        QVERIFY(art.write_manifest(manifest_with({{"meadow", meadow_entry()}})));
        QVERIFY(art.write_picture("assets/maps/meadow/overview.png", QColor(10, 20, 30), {20, 10}));
        QCOMPARE(map_art::floor_texture("meadow", "").size(), QSize(20, 10));
        // The id does lead to a path, but no picture was written for it, and the result is a null
        // pixmap.
        QVERIFY(map_art::floor_texture("arena:1", "").isNull());
    }

    // The built column counts the items of both layers together. An install can succeed and still
    // build 0 items when each listed one is unusable.
    void broken_manifests_load_without_a_crash_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QJsonObject>("map");
        QTest::addColumn<bool>("installs");
        QTest::addColumn<int>("built");
        const QJsonObject map = meadow_map();
        // Turns the entry into manifest text, so these rows pass through the same parsing as the
        // handwritten ones.
        const auto entry_text = [](QJsonObject entry) {
            return QJsonDocument(manifest_with({{"meadow", entry}})).toJson();
        };
        // An absent chunks or props list refuses the whole entry. An empty chunks list does not,
        // as the row with the odd props table shows.
        QJsonObject no_chunks = meadow_entry();
        no_chunks.remove("chunks");
        QJsonObject no_props = meadow_entry();
        no_props.remove("props");
        // The lantern has no picture in the props table and is left out, which leaves two chunks
        // and one character: 3 items.
        QJsonObject odd_kind = meadow_entry();
        odd_kind.insert(
            "props",
            QJsonArray{QJsonObject{{"kind", "lantern"}, {"x", 1}, {"y", 1}, {"w", 4}, {"h", 4}, {"layer", "sorted"}}});
        // Each wrong item is skipped by itself: numbers, texts, short or textual rects, and a
        // character whose id is a number. The lists themselves are there, so the install succeeds.
        QJsonObject broken_items = meadow_entry();
        broken_items.insert("chunks", QJsonArray{7, "x", QJsonObject{{"path", 3}}});
        broken_items.insert(
            "props", QJsonArray{QJsonObject{{"image", "t.png"}, {"rect", QJsonArray{1, 2}}}, QJsonArray{},
                                QJsonObject{{"image", "t.png"}, {"rect", "wide"}, {"pivot", QJsonArray{"a", "b"}}}});
        broken_items.insert("npcs", QJsonArray{QJsonObject{{"id", 5}}, "elder"});
        // A text in place of the npcs list counts as no characters, leaving two chunks and three
        // props: 5 items. The canvas of -5 x 0 and the textual revision do not stop the install.
        QJsonObject odd_lists = meadow_entry();
        odd_lists.insert("npcs", "none");
        odd_lists.insert("canvas", QJsonArray{-5, 0});
        odd_lists.insert("art_revision", "many");
        QTest::newRow("not JSON") << QByteArray("{maps") << map << false << 0;
        QTest::newRow("a list") << QByteArray("[]") << map << false << 0;
        QTest::newRow("maps not an object") << QByteArray(R"({"maps": [1]})") << map << false << 0;
        QTest::newRow("entry not an object") << QByteArray(R"({"maps": {"meadow": 4}})") << map << false << 0;
        QTest::newRow("entry without chunks") << entry_text(no_chunks) << map << false << 0;
        QTest::newRow("entry without props") << entry_text(no_props) << map << false << 0;
        QTest::newRow("prop kind without a picture") << entry_text(odd_kind) << map << true << 3;
        QTest::newRow("broken chunks, props and npcs") << entry_text(broken_items) << map << true << 0;
        QTest::newRow("npcs and canvas of the wrong type") << entry_text(odd_lists) << map << true << 5;
        QTest::newRow("props table not an object")
            << QByteArray(
                   R"({"props": 1, "maps": {"meadow": {"chunks": [], "props": [{"kind": "rock"}], "logical_size": [800, 400]}}})")
            << QJsonObject{{"id", "meadow"}, {"width", 800}, {"height", 400}} << true << 0;
        // The obstacles agree with the entry, so the missing sizes alone cause the refusal.
        QTest::newRow("map data without sizes")
            << entry_text(meadow_entry()) << QJsonObject{{"id", "meadow"}, {"obstacles", OBSTACLES}} << false << 0;
        QTest::newRow("map data with text sizes")
            << entry_text(meadow_entry())
            << QJsonObject{{"id", "meadow"}, {"width", "800"}, {"height", "x"}, {"obstacles", OBSTACLES}} << false << 0;
        QTest::newRow("map data without id") << entry_text(meadow_entry()) << QJsonObject{{"width", 800}} << false << 0;
    }
    void broken_manifests_load_without_a_crash()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(QJsonObject, map);
        QFETCH(bool, installs);
        QFETCH(int, built);
        MapArtFixture art;
        QVERIFY(art.write_text(map_art::MANIFEST_PATH, manifest));
        Layers layers;
        QCOMPARE(map_art::install(map, *layers.ground, *layers.sorted), installs);
        QCOMPARE(layers.ground->childItems().size() + layers.sorted->childItems().size(), built);
        // The results of these calls are dropped; what matters is that they return for broken
        // input, also when install has refused the map.
        map_art::npc_layout(map);
        map_art::floor_texture(map.value("id").toString(), map.value("theme").toString());
        map_art::npcs("meadow");
        QImage shown(200, 100, QImage::Format_ARGB32);
        // Declared after the image and so destroyed before it, as a QPainter must not outlive what
        // it paints on.
        QPainter painter(&shown);
        // Rendering runs the paint code of the built items, many of which have no picture written
        // for them in this test.
        layers.scene.render(&painter);
    }
};

QTEST_MAIN(MapArtTest)
#include "map_art_test.moc"
