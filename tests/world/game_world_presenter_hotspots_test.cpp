/*
 * Checks how portals and NPCs of a town map work inside a whole GameWorldPresenter. A snapshot
 * frame starts a map build that takes several clock steps, so each test first steps the frame
 * clock until the view reports itself ready. The tests then look at the hotspots' place in the
 * scene, send clicks to them directly and through the view, and sample a rendered picture.
 * Commands leave as signals of the view, which are recorded by signal spies.
 */
#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_frame_parser.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/user_data.h"
#include "support/frame_stepping.h"
#include "support/render_check.h"
#include "support/stepped_clock.h"
#include "world/game_world_presenter.h"
#include "world/map/map_art.h"
#include "world/map/world_layer.h"
#include "world/town/town_hotspots.h"
#include "world/town/town_plate_layer.h"
#include "world/world_units.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The snapshot's "self" and the entering player's id are both this string, which is what makes
// that player the own character.
constexpr const char* SELF = "player:1";

QJsonObject player(double x, double y)
{
    return {{"id", SELF},
            {"kind", "player"},
            {"name", "测试角色"},
            {"position", QJsonObject{{"x", x}, {"y", y}}},
            {"attributes", QJsonObject{{"health", 100}}},
            {"health_current", 100}};
}

// The packaged "qingyun" map as the server sends it, with one portal.
QJsonObject qingyun(QPointF portal = {1000, 300})
{
    // Size and obstacles are read from the packaged catalog, so the map in the frame agrees with
    // the art it is built from.
    const QJsonObject entry = json::object(json::object(map_art::catalog(), "maps"), "qingyun");
    const QJsonArray size = entry.value("logical_size").toArray();
    const QJsonArray portals{QJsonObject{{"id", "to_city"},
                                         {"name", "青州城"},
                                         {"to", "qingzhou_city"},
                                         {"position", QJsonObject{{"x", portal.x()}, {"y", portal.y()}}}}};
    return {{"id", "qingyun"},
            {"width", size.at(0)},
            {"height", size.at(1)},
            {"theme", "meadow"},
            {"obstacles", entry.value("obstacles")},
            {"portals", portals}};
}

WorldFrame snapshot(const QJsonObject& map, qint64 sequence)
{
    const QJsonObject json{{"type", "snapshot"},
                           {"instance", "i1"},
                           {"sequence", sequence},
                           {"tick", sequence},
                           {"self", SELF},
                           {"map", map},
                           {"enter", QJsonArray{player(1000, 1000)}}};
    WorldFrameParser parser(1 << 24);
    // The JSON goes through the real parser. If it is rejected, an empty frame results, and the
    // test then fails at its wait for the map instead of crashing here.
    return parser.parse_json(QJsonDocument(json).toJson(QJsonDocument::Compact)).value_or(WorldFrame{});
}

}  // namespace

class GameWorldPresenterHotspotsTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private Q_SLOTS:
    // Runs once before the tests, so every view is created with user data pointing to a temporary
    // directory that is removed along with the test object.
    void initTestCase() { UserData::set_dir(_dir.path()); }

    void map_build_sets_up_portals_and_manifest_npcs()
    {
        // Both clocks are declared before the view, which holds pointers to them. Locals are
        // destroyed in reverse order, so the view goes first.
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        view.push_frame(snapshot(qingyun(), 1));
        QVERIFY(step_frames_until(clock, [&] { return view.map_ready(); }));
        QVERIFY(view.map_ready());
        town_hotspots* hotspots = view.hotspots();
        QCOMPARE(hotspots->portals().size(), 1);
        QVERIFY(hotspots->portals().first().exit);
        // The snapshot names only the player and a portal, so this NPC comes from the map's
        // packaged data.
        QCOMPARE(hotspots->npcs().size(), 1);
        QCOMPARE(hotspots->npcs().first().name(), QString("林长老"));
        // Drawn between the ground and the sorted layer; the plates above the actors.
        const QList<QGraphicsItem*> order = view.scene()->items(Qt::AscendingOrder);
        QVERIFY(order.indexOf(view.ground_layer()) < order.indexOf(hotspots));
        QVERIFY(order.indexOf(hotspots) < order.indexOf(view.sorted_layer()));
        QCOMPARE(hotspots->plate_layer()->scene(), view.scene());
        QCOMPARE(hotspots->plate_layer()->childItems().size(), 3);

        // A new snapshot forgets the old map's hotspots at once.
        view.push_frame(snapshot(QJsonObject{{"id", "arena:1"}, {"width", 800}, {"height", 800}}, 2));
        // No frame is stepped after the push, so the clearing has to happen inside push_frame()
        // and not later during the new build. The hotspots object itself stays the same across
        // maps.
        QVERIFY(!hotspots->active());
        QVERIFY(hotspots->plate_layer()->childItems().isEmpty());
    }

    void hotspot_events_leave_through_the_view()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        QSignalSpy tips(&view, &GameWorldPresenter::tip_requested);
        QSignalSpy npcs(&view, &GameWorldPresenter::npc_selected);
        view.push_frame(snapshot(qingyun(), 1));
        QVERIFY(step_frames_until(clock, [&] { return view.map_ready(); }));
        town_hotspots* hotspots = view.hotspots();
        const TownNpc elder = hotspots->npcs().first();
        // With the elder's own logical point as second argument the click selects at once. With
        // std::nullopt, further down, the same foot point leaves the elder pending.
        QVERIFY(hotspots->handle_click(elder.foot, elder.logical, time.now_ms()));
        QCOMPARE(npcs.size(), 1);
        QCOMPARE(npcs.at(0).at(0).value<TownNpc>().id(), QString("qingyun_elder"));
        // The portal command goes to the stream, which refuses it while not connected.
        QVERIFY(hotspots->handle_click(world_units::project({1000, 300}), QPointF(1000, 300), time.now_ms()));
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.at(0).at(0).toString(), QString("地图尚未连接，请稍候"));
        // Steering gives up a walk toward an NPC.
        QVERIFY(hotspots->handle_click(elder.foot, std::nullopt, time.now_ms()));
        QVERIFY(hotspots->pending_npc());
        // A zero direction is not steering, so the pending NPC must survive it. Only the real
        // direction after it cancels the walk.
        view.predict_own({0, 0});
        QVERIFY(hotspots->pending_npc());
        view.predict_own({1, 0});
        QVERIFY(!hotspots->pending_npc());
        // A tap of the play screen reaches the hotspots before it can select or walk.
        view.resize(720, 1280);
        // A frame is stepped after the resize and before the elder's foot is mapped to view
        // coordinates.
        clock.step(1.0 / 60);
        const QPointF at = view.mapFromScene(elder.foot);
        // The tap is given as fractions of the view: in a 720 by 1280 view, the pixel (360, 640)
        // becomes (0.5, 0.5).
        view.move_player_to({at.x() / view.width(), at.y() / view.height()});
        // Either outcome shows that the hotspots took the tap: the elder is pending again, or was
        // selected a second time.
        QVERIFY(hotspots->pending_npc() || npcs.size() == 2);
    }

    void rings_and_plates_render_over_the_map()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        view.resize(720, 1280);
        // The portal is put 180 units across and 60 down from the player at (1000, 1000), near
        // enough to be in the picture.
        view.push_frame(snapshot(qingyun({1180, 1060}), 1));
        QVERIFY(step_frames_until(
            clock, [&] { return view.entry_ready(); }, 20000));
        // Thirty steps of 1/30 make one second of frames before the picture is taken.
        for (int i = 0; i < 30; ++i) {
            clock.step(1.0 / 30);
        }
        const QStringList problems = render_check::save_and_check(&view, "world_hotspots_qingyun.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The exit's ring shows its pale cyan rim over the meadow.
        const QImage picture = view.grab().toImage();
        // The offset is added after projecting, so the sample lies 56 scene units to the right of
        // the ring's centre, on its rim.
        const QPoint rim = view.mapFromScene(world_units::project({1180, 1060}) + QPointF(56, 0));
        const QColor seen = picture.pixelColor(rim);
        // Blue has to lead red by more than 40: a red of 150 needs a blue of at least 191.
        QVERIFY2(seen.blue() > seen.red() + 40, qPrintable(seen.name()));
    }
};

QTEST_MAIN(GameWorldPresenterHotspotsTest)
#include "game_world_presenter_hotspots_test.moc"
