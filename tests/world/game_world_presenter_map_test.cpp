#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_frame_parser.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/user_data.h"
#include "support/frame_stepping.h"
#include "support/map_art_fixture.h"
#include "support/stepped_clock.h"
#include "world/game_world_presenter.h"
#include "world/map/game_terrain_chunk.h"
#include "world/map/game_world_prop.h"
#include "world/map/map_art.h"
#include "world/map/map_occlusion_prop.h"
#include "world/map/obstacle_grid.h"
#include "world/map/world_json.h"
#include "world/map/world_layer.h"

#include <QGraphicsRectItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* SELF = "player:1";

QJsonObject body(const QString& id, const QString& kind, double x, double y)
{
    return {{"id", id},
            {"kind", kind},
            {"name", id},
            {"position", QJsonObject{{"x", x}, {"y", y}}},
            {"attributes", QJsonObject{{"health", 100}}},
            {"health_current", 100}};
}

// The packaged "qingyun" map as the server sends it: its art has see-through props, so its
// build waits one frame for each of their masks.
QJsonObject qingyun()
{
    const QJsonObject entry = json::object(json::object(map_art::catalog(), "maps"), "qingyun");
    const QJsonArray size = entry.value("logical_size").toArray();
    return {{"id", "qingyun"},
            {"width", size.at(0)},
            {"height", size.at(1)},
            {"theme", "meadow"},
            {"obstacles", entry.value("obstacles")}};
}

// Monsters standing below every prop, so the sorted layer lists them after the props.
QJsonArray crowd()
{
    QJsonArray enter{body(SELF, "player", 1000, 1000)};
    for (int index = 0; index < 12; ++index) {
        enter.append(body(QStringLiteral("monster:%1").arg(index), "monster", 100 + 150 * index, 1580));
    }
    return enter;
}

// An item of the sorted layer that scribbles over its memory when freed: a build that still
// reads it after it is gone crashes instead of passing by the luck of memory left as it was.
class Scribbled : public QGraphicsRectItem {
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* memory, std::size_t size)
    {
        std::memset(memory, 0xff, size);
        ::operator delete(memory, size);
    }
};

WorldFrame frame_of(const QJsonObject& json)
{
    WorldFrameParser parser(1 << 24);
    return parser.parse_json(QJsonDocument(json).toJson(QJsonDocument::Compact)).value_or(WorldFrame{});
}

WorldFrame snapshot(const QJsonObject& map, qint64 sequence, const QJsonArray& enter)
{
    return frame_of({{"type", "snapshot"},
                     {"instance", "i1"},
                     {"sequence", sequence},
                     {"self", SELF},
                     {"map", map},
                     {"enter", enter}});
}

WorldFrame leave_all(qint64 sequence)
{
    QJsonArray ids;
    for (int index = 0; index < 12; ++index) {
        ids.append(QStringLiteral("monster:%1").arg(index));
    }
    return frame_of(
        {{"type", "delta"}, {"instance", "i1"}, {"base", sequence - 1}, {"sequence", sequence}, {"leave", ids}});
}

// The build has put the map's props down and is waiting on their masks.
bool building_masks(const GameWorldPresenter& view)
{
    if (view.map_ready()) {
        return false;
    }
    const QList<QGraphicsItem*> children = view.sorted_layer()->childItems();
    return std::any_of(children.begin(), children.end(),
                       [](QGraphicsItem* item) { return dynamic_cast<map_occlusion::Prop*>(item) != nullptr; });
}

template <typename Item>
int count_of(const WorldLayer* layer)
{
    const QList<QGraphicsItem*> children = layer->childItems();
    return int(std::count_if(children.begin(), children.end(),
                             [](QGraphicsItem* item) { return dynamic_cast<Item*>(item) != nullptr; }));
}

// Small rocks in rows across the largest map, one every 300 units.
QJsonArray rocks(int count)
{
    QJsonArray list;
    for (int index = 0; index < count; ++index) {
        list.append(QJsonObject{{"kind", "rock"},
                                {"x", 100 + (index % 100) * 300},
                                {"y", 100 + (index / 100) * 300},
                                {"w", 40},
                                {"h", 40}});
    }
    return list;
}

// Groves of one tree each.
QJsonArray groves(int count)
{
    QJsonArray list;
    for (int index = 0; index < count; ++index) {
        list.append(QJsonObject{{"kind", "grove"}, {"x", 100 + index * 100}, {"y", 100}, {"w", 60}, {"h", 60}});
    }
    return list;
}

// What the view told of the map data it left out, by message.
QHash<QString, int>& told()
{
    static QHash<QString, int> messages;
    return messages;
}

QtMessageHandler passed_on = nullptr;

void count_told(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("map data:")) {
        ++told()[message];
    }
    passed_on(type, context, message);
}

// One world view on stepped time, with frames of its own.
struct Rig {
    SteppedClock time;
    FrameClock clock;
    GameWorldPresenter view{nullptr, &clock, &time};
};

}  // namespace

// The map build runs over several frames while the world goes on: actors leave and new
// snapshots arrive under it, and the server's map size is whatever the server sends.
class GameWorldPresenterMapTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private Q_SLOTS:
    void initTestCase()
    {
        UserData::set_dir(_dir.path());
        passed_on = qInstallMessageHandler(count_told);
    }

    void cleanupTestCase() { qInstallMessageHandler(passed_on); }

    void actors_leaving_while_the_masks_are_built()
    {
        Rig rig;
        GameWorldPresenter& view = rig.view;
        FrameClock& clock = rig.clock;
        view.push_frame(snapshot(qingyun(), 1, crowd()));
        auto* gone = new Scribbled(0, 0, 10, 10);
        gone->setPos(500, 1000);  // below every prop: the build comes to it last
        view.sorted_layer()->add(gone);
        QVERIFY(step_frames_until(clock, [&] { return building_masks(view); }));
        view.push_frame(leave_all(2));
        delete gone;
        clock.step(1.0 / 60);  // the actors that left are freed at the end of this frame
        QVERIFY(step_frames_until(clock, [&] { return view.map_ready(); }));
        QCOMPARE(view.actors().size(), 1);
        QVERIFY(view.entry_ready());
    }

    void a_snapshot_arriving_while_the_masks_are_built()
    {
        Rig rig;
        GameWorldPresenter& view = rig.view;
        FrameClock& clock = rig.clock;
        view.push_frame(snapshot(qingyun(), 1, crowd()));
        QVERIFY(step_frames_until(clock, [&] { return building_masks(view); }));
        const int generation = view.map_generation();
        view.push_frame(snapshot(qingyun(), 2, crowd()));
        QCOMPARE(view.map_generation(), generation + 1);
        QVERIFY(step_frames_until(clock, [&] { return view.map_ready(); }));
        QCOMPARE(view.actors().size(), 13);
        // One map's props, not two.
        const int props = count_of<map_occlusion::Prop>(view.sorted_layer());
        view.push_frame(snapshot(qingyun(), 3, {}));
        QVERIFY(step_frames_until(clock, [&] { return view.map_ready(); }));
        QCOMPARE(count_of<map_occlusion::Prop>(view.sorted_layer()), props);
    }

    // Map art whose picture is missing: the player is told, the map stays unbuilt and the view
    // never reports itself ready; the next snapshot tries again and builds once the picture is
    // there.
    void a_map_whose_pictures_fail_is_toasted_and_tried_again()
    {
        MapArtFixture art;
        const QJsonObject map{
            {"id", "vale"}, {"width", 1024}, {"height", 768}, {"theme", "forest"}, {"obstacles", QJsonArray{}}};
        const QString floor = "assets/maps/vale/floor.png";
        QJsonObject entry = MapArtFixture::entry_for(map);
        entry.insert("chunks",
                     QJsonArray{QJsonObject{{"path", floor}, {"gutter", 0}, {"x", 0}, {"y", 0}, {"w", 8}, {"h", 8}}});
        entry.insert("props", QJsonArray{});
        QVERIFY(art.write_manifest({{"maps", QJsonObject{{"vale", entry}}}}));
        Rig rig;
        GameWorldPresenter& view = rig.view;
        QSignalSpy tips(&view, &GameWorldPresenter::tip_requested);
        view.push_frame(snapshot(map, 1, {body(SELF, "player", 500, 500)}));
        QVERIFY(step_frames_until(rig.clock, [&] { return !tips.isEmpty(); }));
        QCOMPARE(tips.takeFirst().first().toString(), QString(GameWorldPresenter::MAP_LOAD_FAILED));
        for (int frame = 0; frame < 10; ++frame) {
            rig.clock.step(1.0 / 60);
        }
        QVERIFY(!view.map_ready());
        QVERIFY(!view.entry_ready());
        QVERIFY(view.ground_layer()->childItems().isEmpty());
        QVERIFY(art.write_picture(floor, Qt::darkGreen));
        view.push_frame(snapshot(map, 2, {body(SELF, "player", 500, 500)}));
        QVERIFY(step_frames_until(rig.clock, [&] { return view.entry_ready(); }));
        QVERIFY(!view.ground_layer()->childItems().isEmpty());
        QVERIFY(tips.isEmpty());
    }

    // A size far beyond any map is drawn as the largest the view takes: the floor, the
    // camera and the walking grid stop there, and a grove reaching past the map is planted
    // only on it.
    void a_huge_map_is_cut_to_the_largest_side()
    {
        Rig rig;
        GameWorldPresenter& view = rig.view;
        FrameClock& clock = rig.clock;
        const QJsonArray obstacles{QJsonObject{{"kind", "grove"}, {"x", -1e7}, {"y", 0}, {"w", 2e7}, {"h", 100}}};
        const QJsonObject map{
            {"id", "field:vast"}, {"width", 1e7}, {"height", 1e7}, {"theme", "forest"}, {"obstacles", obstacles}};
        view.push_frame(snapshot(map, 1, {body(SELF, "player", 1000, 1000)}));
        QVERIFY(step_frames_until(clock, [&] { return view.map_ready(); }));
        const int tiles = int(world_json::MAX_MAP_SIDE / 512);
        QCOMPARE(count_of<GameTerrainChunk>(view.ground_layer()), tiles * tiles);
        // One row of trees 80 apart from x 24, up to the map's edge.
        QCOMPARE(count_of<GameWorldProp>(view.sorted_layer()), int(std::ceil((world_json::MAX_MAP_SIDE - 24) / 80)));
        QVERIFY(view.camera().limits.has_value());
        QCOMPARE(view.camera().limits->right(), world_json::MAX_MAP_SIDE);
        ObstacleGrid grid;
        grid.configure(map);
        QVERIFY(grid.walkable({world_json::MAX_MAP_SIDE - 100, 5000}));
        QVERIFY(!grid.walkable({world_json::MAX_MAP_SIDE + 100, 5000}));
    }

    // Past its bounds a map loads with what fits: the obstacles after the first
    // MAX_OBSTACLES are left out of the drawing and the walking grid, groves after the first
    // MAX_GROVES are not planted, and planting stops at MAX_PROPS.
    void a_map_past_its_bounds_loads_what_fits_data()
    {
        QTest::addColumn<QJsonArray>("obstacles");
        QTest::addColumn<int>("props");
        QTest::addColumn<int>("kept");  // obstacles the walking grid holds
        const QJsonArray everywhere{QJsonObject{{"kind", "grove"}, {"x", 0}, {"y", 0}, {"w", 1e7}, {"h", 1e7}}};
        const int bound = int(world_json::MAX_OBSTACLES);
        QTest::newRow("a grove over the largest map") << everywhere << int(world_json::MAX_PROPS) << 1;
        QTest::newRow("the same grove again") << everywhere << int(world_json::MAX_PROPS) << 1;
        QTest::newRow("as many rocks as fit") << rocks(bound) << bound << bound;
        QTest::newRow("rocks past the bound") << rocks(3000) << bound << bound;
        QTest::newRow("groves past the bound") << groves(100) << int(world_json::MAX_GROVES) << 100;
    }

    void a_map_past_its_bounds_loads_what_fits()
    {
        QFETCH(QJsonArray, obstacles);
        QFETCH(int, props);
        QFETCH(int, kept);
        Rig rig;
        GameWorldPresenter& view = rig.view;
        const QJsonObject map{
            {"id", "field:vast"}, {"width", 1e7}, {"height", 1e7}, {"theme", "forest"}, {"obstacles", obstacles}};
        view.push_frame(snapshot(map, 1, {body(SELF, "player", 1000, 1000)}));
        QVERIFY(step_frames_until(rig.clock, [&] { return view.map_ready(); }));
        QCOMPARE(count_of<GameWorldProp>(view.sorted_layer()), props);
        ObstacleGrid grid;
        grid.configure(map);
        const auto blocked = [&](int index) {
            const QJsonObject obstacle = obstacles.at(index).toObject();
            const QPointF inside(json::number(obstacle, "x") + 20, json::number(obstacle, "y") + 20);
            return !grid.walkable(inside);
        };
        QVERIFY(blocked(kept - 1));
        if (kept < obstacles.size()) {
            QVERIFY(!blocked(kept));
        }
    }

    // Each bound a map passed is told once on standard error, however often it is passed.
    void each_bound_passed_is_told_once()
    {
        const QStringList expected{
            QStringLiteral("map data: more than %1 props; the rest are left out").arg(world_json::MAX_PROPS),
            QStringLiteral("map data: more than %1 obstacles; the rest are left out").arg(world_json::MAX_OBSTACLES),
            QStringLiteral("map data: more than %1 groves; the rest are not planted").arg(world_json::MAX_GROVES)};
        for (const QString& message : expected) {
            QCOMPARE(told().value(message), 1);
        }
        QCOMPARE(told().size(), expected.size());
    }
};

QTEST_MAIN(GameWorldPresenterMapTest)
#include "game_world_presenter_map_test.moc"
