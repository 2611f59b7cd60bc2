/*
 * Builds sect maps from small JSON objects and checks the items that land on a ground layer and a
 * layer sorted by foot. The id and theme decide between open grounds, which get a floor and
 * buildings on their obstacles, and an interior, which gets one room and one NPC. Where the
 * fixture holds a picture the item shows it; otherwise a Shape is drawn from coloured parts.
 * Pictures must therefore be written before install or texture_paths is called.
 */
#include "support/map_art_fixture.h"
#include "world/map/map_occlusion_prop.h"
#include "world/map/sect_map_shape.h"
#include "world/map/world_layer.h"
#include "world/map/world_picture.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QtTest>

namespace {

using Item = sect_map_art::Shape::Item;

QJsonObject obstacle(const QString& kind, double x, double y, double w, double h)
{
    return {{"kind", kind}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

struct Layers {
    QGraphicsScene scene;
    WorldLayer* ground = new WorldLayer(WorldLayer::Order::added);
    WorldLayer* sorted = new WorldLayer(WorldLayer::Order::by_foot);
    Layers()
    {
        // The scene owns both layers once they are added and deletes them with itself, so the raw
        // pointers need no cleanup.
        scene.addItem(ground);
        scene.addItem(sorted);
    }
    // Looks at direct children only, first on the ground and then among the sorted items. An item
    // with the right name but another type gives null, which is how the tests tell a picture from
    // a drawn shape.
    template <typename T>
    T* find(const QString& name) const
    {
        for (QGraphicsItem* item : ground->childItems() + sorted->childItems()) {
            auto* object = dynamic_cast<T*>(item);
            if (object && object->objectName() == name) {
                return object;
            }
        }
        return nullptr;
    }
};

QColor lightened(QColor colour, double amount)
{
    return QColor::fromRgbF(colour.redF() + (1 - colour.redF()) * amount,
                            colour.greenF() + (1 - colour.greenF()) * amount,
                            colour.blueF() + (1 - colour.blueF()) * amount);
}

// Scales each channel towards 0: 0.6 darkened by 0.35 becomes 0.6 * 0.65 = 0.39. The result is
// opaque.
QColor darkened(QColor colour, double amount)
{
    return QColor::fromRgbF(colour.redF() * (1 - amount), colour.greenF() * (1 - amount),
                            colour.blueF() * (1 - amount));
}

}  // namespace

class SectMapArtTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void interiors_are_told_by_theme_or_id_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("kind");
        // A third part of the id makes an interior even when the theme is one for open grounds.
        QTest::newRow("third part of the id") << "sect:abc:cangjing"
                                              << "sect_forest"
                                              << "cangjing";
        QTest::newRow("interior theme on two parts") << "sect:abc"
                                                     << "sect_interior_juling"
                                                     << "juling";
        QTest::newRow("grounds") << "sect:abc"
                                 << "sect_snow"
                                 << "";
        QTest::newRow("not a sect id") << "town:abc:hall"
                                       << ""
                                       << "";
        // The kind is passed on as it stands. Whether it may form a file name is decided later, by
        // the path functions, which refuse capitals.
        QTest::newRow("any text is a kind") << "sect:abc:Forge 2"
                                            << ""
                                            << "Forge 2";
    }
    void interiors_are_told_by_theme_or_id()
    {
        QFETCH(QString, id);
        QFETCH(QString, theme);
        QFETCH(QString, kind);
        QCOMPARE(sect_map_art::interior_kind({{"id", id}, {"theme", theme}}), kind);
    }

    void templates_and_paths_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ground");
        QTest::addColumn<QString>("building");
        QTest::newRow("snow hall") << "sect_snow"
                                   << "hall"
                                   << "assets/maps/sect/ground_snow.webp"
                                   << "assets/maps/sect/building_hall.webp";
        QTest::newRow("peak") << "sect_peak"
                              << "lingyao"
                              << "assets/maps/sect/ground_peak.webp"
                              << "assets/maps/sect/building_lingyao.webp";
        // An unknown template falls back to the forest ground, as an empty theme does. Digits and
        // underscores are allowed in a kind.
        QTest::newRow("unknown template") << "sect_desert"
                                          << "forge_2"
                                          << "assets/maps/sect/ground_forest.webp"
                                          << "assets/maps/sect/building_forge_2.webp";
        QTest::newRow("no theme") << ""
                                  << "hall"
                                  << "assets/maps/sect/ground_forest.webp"
                                  << "assets/maps/sect/building_hall.webp";
        // This kind gives an empty path instead of one that climbs out of the sect folder.
        QTest::newRow("kind climbing folders") << "sect_snow"
                                               << "../../config/x"
                                               << "assets/maps/sect/ground_snow.webp"
                                               << "";
        QTest::newRow("kind with capitals") << "sect_snow"
                                            << "Hall"
                                            << "assets/maps/sect/ground_snow.webp"
                                            << "";
        QTest::newRow("empty kind") << "sect_snow"
                                    << ""
                                    << "assets/maps/sect/ground_snow.webp"
                                    << "";
    }
    void templates_and_paths()
    {
        QFETCH(QString, theme);
        QFETCH(QString, kind);
        QFETCH(QString, ground);
        QFETCH(QString, building);
        QCOMPARE(sect_map_art::ground_path(theme), ground);
        QCOMPARE(sect_map_art::building_path(kind), building);
        // Rooms and NPCs accept and refuse the same kinds as buildings; only emptiness is
        // compared, not the paths themselves.
        QCOMPARE(sect_map_art::room_path(kind).isEmpty(), building.isEmpty());
        QCOMPARE(sect_map_art::npc_path(kind).isEmpty(), building.isEmpty());
    }

    void drawn_snow_grounds_use_the_template_colours()
    {
        MapArtFixture art;
        const QJsonObject map{
            {"id", "sect:s1"},
            {"theme", "sect_snow"},
            {"width", 1000},
            {"height", 800},
            {"obstacles", QJsonArray{obstacle("sect_border", 0, 0, 1000, 40), obstacle("sect_wall", 0, 0, 5, 5)}},
            {"portals", QJsonArray{QJsonObject{{"id", "exit"}, {"position", QJsonObject{{"x", 500}, {"y", 760}}}},
                                   QJsonObject{{"id", "hall_door"}, {"position", QJsonObject{{"x", 10}, {"y", 10}}}}}}};
        Layers layers;
        QVERIFY(sect_map_art::install(map, *layers.ground, *layers.sorted).isEmpty());
        auto* ground = layers.find<sect_map_art::Shape>("SectGround");
        QVERIFY(ground);
        const std::vector<Item>& items = ground->items();
        // The floor, the border strip, the oval in the middle and the one at the exit. The wall
        // obstacle and hall_door add nothing.
        QCOMPARE(items.size(), size_t(4));
        // Heights on screen are 0.65 of those in the map: 800 * 0.65 = 520, and the border's 40
        // becomes 26.
        QCOMPARE(items[0].box, QRectF(0, 0, 1000, 520));
        QCOMPARE(items[0].colour, QColor(0xd9e2e6));
        QCOMPARE(items[1].box, QRectF(0, 0, 1000, 26));
        QCOMPARE(items[1].colour, QColor(0xa9b9c1));
        QCOMPARE(items[2].kind, Item::Kind::ellipse);
        QCOMPARE(items[2].box, QRectF(500 - 170, 260 - 110.5, 340, 221));
        QCOMPARE(items[2].colour.rgb(), QColor(0xbcc3c0).rgb());
        QCOMPARE(items[2].colour.alphaF(), 0.55f);
        // The exit lies at y 760, drawn at 760 * 0.65 = 494, and the oval is flattened alike: 176
        // * 0.65 = 114.4.
        QCOMPARE(items[3].box, QRectF(500 - 88, 494 - 57.2, 176, 114.4));
        QCOMPARE(items[3].colour, QColor(0xbcc3c0));
        QVERIFY(layers.sorted->childItems().isEmpty());
    }

    void drawn_buildings_stand_on_their_obstacles()
    {
        MapArtFixture art;
        const QJsonObject map{{"id", "sect:s1"},
                              {"theme", "sect_forest"},
                              {"width", 1000},
                              {"height", 800},
                              {"obstacles", QJsonArray{obstacle("sect_hall", 100, 100, 200, 100),
                                                       obstacle("sect_forge", 500, 300, 100, 100),
                                                       obstacle("sect_../x", 700, 300, 100, 100)}}};
        Layers layers;
        sect_map_art::install(map, *layers.ground, *layers.sorted);
        auto* hall = layers.find<sect_map_art::Shape>("SectBuilding_hall");
        QVERIFY(hall);
        QCOMPARE(hall->property("sect_building").toString(), QString("hall"));
        // A building stands on the middle of its obstacle's lower edge: x = 100 + 200 / 2 = 200
        // and y = (100 + 100) * 0.65 = 130. Its parts are measured from that point, with negative
        // y upwards.
        QCOMPARE(hall->pos(), QPointF(200, 130));
        const std::vector<Item>& parts = hall->items();
        QCOMPARE(parts.size(), size_t(4));
        QCOMPARE(parts[0].box, QRectF(-100, -65, 200, 65));
        QCOMPARE(parts[0].colour, QColor(0x8f8a7c));
        // The body ends at -35.75, inside the base, and its top at -35.75 - 84 = -119.75 is where
        // the roof begins.
        QCOMPARE(parts[1].box, QRectF(-80, -35.75 - 84, 160, 84));
        // The body takes the roof colour lightened by a quarter, so a change to the hall's roof
        // colour touches both checks.
        QCOMPARE(parts[1].colour.rgb(), lightened(QColor(0x8c3b2f), 0.25).rgb());
        QCOMPARE(parts[2].kind, Item::Kind::polygon);
        QCOMPARE(parts[2].points.boundingRect(), QRectF(-116, -119.75 - 52, 232, 52));
        QCOMPARE(parts[2].colour, QColor(0x8c3b2f));
        QCOMPARE(parts[3].colour, QColor(0x2b211a));
        auto* forge = layers.find<sect_map_art::Shape>("SectBuilding_forge");
        QVERIFY(forge);
        QCOMPARE(forge->items()[2].colour, QColor(0x6d5a44));
        // This kind has no valid picture path, yet its building is still drawn and keeps the raw
        // text in its name.
        QVERIFY(layers.find<sect_map_art::Shape>("SectBuilding_../x"));
        QCOMPARE(layers.sorted->childItems().size(), 3);
    }

    void a_building_picture_becomes_an_occluding_prop_scaled_to_the_footprint()
    {
        MapArtFixture art;
        QVERIFY(art.write_picture("assets/maps/sect/building_renwu.webp", Qt::red, {400, 300}));
        const QJsonObject map{{"id", "sect:s2"},
                              {"theme", "sect_peak"},
                              {"width", 1000},
                              {"height", 800},
                              {"obstacles", QJsonArray{obstacle("sect_renwu", 100, 100, 200, 100)}}};
        Layers layers;
        sect_map_art::install(map, *layers.ground, *layers.sorted);
        auto* prop = layers.find<map_occlusion::Prop>("SectBuilding_renwu");
        QVERIFY(prop);
        // The picture is scaled to 200 * 1.15 = 230 in width, and its own ratio gives the height:
        // 230 * 300 / 400 = 172.5. The lower edge stays at the foot point, as for a drawn
        // building.
        QCOMPARE(prop->drawn_rect(), QRectF(-115, -172.5, 230, 172.5));
        QCOMPARE(prop->pos(), QPointF(200, 130));
        QCOMPARE(prop->property("sect_building").toString(), QString("renwu"));
    }

    void borders_and_walls_never_become_buildings_and_pictures_are_listed_once()
    {
        MapArtFixture art;
        QVERIFY(art.write_picture("assets/maps/sect/building_hall.webp", Qt::red));
        // With this file present, the wall stays out because of its kind and not for want of a
        // picture.
        QVERIFY(art.write_picture("assets/maps/sect/building_wall.webp", Qt::red));
        QVERIFY(art.write_picture("assets/maps/sect/ground_forest.webp", Qt::green));
        const QJsonObject map{
            {"id", "sect:s3"},
            {"theme", "sect_forest"},
            {"width", 800},
            {"height", 800},
            {"obstacles", QJsonArray{obstacle("sect_hall", 0, 0, 10, 10), obstacle("sect_border", 0, 0, 10, 10),
                                     obstacle("sect_wall", 0, 0, 10, 10), obstacle("sect_hall", 50, 50, 10, 10),
                                     obstacle("sect_juling", 90, 90, 10, 10)}}};
        QCOMPARE(sect_map_art::texture_paths(map),
                 QStringList({"assets/maps/sect/ground_forest.webp", "assets/maps/sect/building_hall.webp"}));
        Layers layers;
        sect_map_art::install(map, *layers.ground, *layers.sorted);
        // Two halls and the juling building, which is drawn since it has no picture. Each of these
        // obstacles gets its own item even when the picture is shared.
        QCOMPARE(layers.sorted->childItems().size(), 3);
        QVERIFY(!layers.find<QGraphicsObject>("SectBuilding_border"));
        QVERIFY(!layers.find<QGraphicsObject>("SectBuilding_wall"));
        auto* ground = layers.find<WorldPicture>("SectGround");
        QVERIFY(ground);
        // The ground picture is fitted to the map's drawn size, 800 wide and 800 * 0.65 = 520
        // high.
        QCOMPARE(ground->drawn_rect(), QRectF(0, 0, 800, 520));
    }

    void an_interior_has_its_room_and_its_npc_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QColor>("wall");
        QTest::newRow("cangjing by id") << "sect:abc:cangjing"
                                        << "sect_forest"
                                        << "藏经阁长老"
                                        << "sect_cangjing" << QColor(0x5d4a7a);
        QTest::newRow("juling by theme") << "sect:abc"
                                         << "sect_interior_juling"
                                         << "阵法长老"
                                         << "sect_juling" << QColor(0x3f6f8c);
        // A kind that is not known gets a fallback name, feature and wall colour, while the NPC's
        // id still uses the kind.
        QTest::newRow("unknown kind") << "sect:abc:forge"
                                      << ""
                                      << "宗门弟子"
                                      << "guide" << QColor(0x5a4636);
    }
    void an_interior_has_its_room_and_its_npc()
    {
        QFETCH(QString, id);
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QFETCH(QString, feature);
        QFETCH(QColor, wall);
        MapArtFixture art;
        const QJsonObject map{
            {"id", id},
            {"theme", theme},
            {"width", 1152},
            {"height", 640},
            {"obstacles", QJsonArray{obstacle("sect_wall", 0, 0, 1152, 40), obstacle("sect_hall", 0, 0, 9, 9)}}};
        Layers layers;
        const QList<TownNpc> npcs = sect_map_art::install(map, *layers.ground, *layers.sorted);
        QCOMPARE(npcs.size(), 1);
        const TownNpc& npc = npcs.first();
        const QString kind = sect_map_art::interior_kind(map);
        QCOMPARE(npc.id(), "sect_" + kind);
        QCOMPARE(npc.name(), name);
        QCOMPARE(npc.feature(), feature);
        // The NPC stands halfway across, 1152 / 2 = 576. logical is in map units, while foot has
        // the drawn height, 288 * 0.65 = 187.2.
        QCOMPARE(npc.logical, QPointF(576, 288));
        QCOMPARE(npc.foot, QPointF(576, 187.2));
        // The box is centred on the foot and stands on it: 576 - 64 / 2 = 544 and 187.2 - 150 =
        // 37.2.
        QCOMPARE(npc.bounds, QRectF(544, 37.2, 64, 150));
        auto* figure = layers.find<sect_map_art::Shape>("Npc_sect_" + kind);
        QVERIFY(figure);
        QCOMPARE(figure->property("npc_id").toString(), npc.id());
        QCOMPARE(figure->pos(), npc.foot);
        QCOMPARE(figure->items().size(), size_t(4));
        auto* room = layers.find<sect_map_art::Shape>("SectRoom");
        QVERIFY(room);
        QCOMPARE(room->items().size(), size_t(2));
        QCOMPARE(room->items()[0].colour, QColor(0x6b5440));
        // The second part takes the kind's wall colour darkened by 0.35; the first has the same
        // colour in every row.
        QCOMPARE(room->items()[1].colour.rgb(), darkened(wall, 0.35).rgb());
        QCOMPARE(layers.sorted->childItems().size(), 1);  // the NPC, no building indoors
    }

    void an_npc_picture_is_scaled_to_its_height()
    {
        MapArtFixture art;
        QVERIFY(art.write_picture("assets/maps/sect/npc_hall.webp", Qt::blue, {30, 60}));
        QVERIFY(art.write_picture("assets/maps/sect/room_hall.webp", Qt::gray, {16, 9}));
        const QJsonObject map{{"id", "sect:abc:hall"}, {"width", 1152}, {"height", 640}};
        QCOMPARE(sect_map_art::texture_paths(map),
                 QStringList({"assets/maps/sect/room_hall.webp", "assets/maps/sect/npc_hall.webp"}));
        Layers layers;
        const QList<TownNpc> npcs = sect_map_art::install(map, *layers.ground, *layers.sorted);
        // The height stays at 150, so a 30 x 60 picture becomes 30 * 150 / 60 = 75 wide, and the
        // box takes that width instead of the drawn figure's 64.
        QCOMPARE(npcs.first().bounds, QRectF(576 - 37.5, 37.2, 75, 150));
        QCOMPARE(npcs.first().title(), QString("大殿执事"));
        auto* figure = layers.find<WorldPicture>("Npc_sect_hall");
        QVERIFY(figure);
        QCOMPARE(figure->drawn_rect(), QRectF(-37.5, -150, 75, 150));
        QVERIFY(layers.find<WorldPicture>("SectRoom"));
    }

    void broken_sect_map_data_builds_without_a_crash()
    {
        MapArtFixture art;
        // Sizes that are absent or text, a list that is text, an obstacle that is a number, a kind
        // with nothing after sect_, and a portal position that is a number.
        const QList<QJsonObject> maps{
            {{"id", "sect:x"}},
            {{"id", "sect:x:hall"}, {"width", "wide"}, {"obstacles", "none"}},
            {{"id", "sect:x"},
             {"width", 100},
             {"height", 100},
             {"obstacles", QJsonArray{3, QJsonObject{{"kind", "sect_"}}}},
             {"portals", QJsonArray{"exit", QJsonObject{{"id", "exit"}, {"position", 4}}}}},
        };
        for (const QJsonObject& map : maps) {
            Layers layers;
            sect_map_art::install(map, *layers.ground, *layers.sorted);
            sect_map_art::texture_paths(map);
            // Even these maps get something on the ground layer. The returned lists are ignored,
            // since the calls only have to come back.
            QVERIFY(!layers.ground->childItems().isEmpty());
        }
    }
};

QTEST_MAIN(SectMapArtTest)
#include "sect_map_art_test.moc"
