/*
 * Drives town_hotspots through its public calls and checks the signals, walk targets, dialogs and
 * plates that result. A test builds a map record and NPCs with the helpers below, passes them to
 * setup, then feeds taps to handle_click and positions to track, with times in milliseconds given
 * by hand. Taps arrive in projected coordinates, while own positions and walk targets are logical,
 * which is why the tests call world_units::project for the first and not for the others. Nothing
 * moves by itself: a walk is only recorded, and the test reports the arrival with a later track
 * call.
 */
#include "world/town/town_hotspots.h"
#include "core/frame_clock.h"
#include "support/stepped_clock.h"
#include "world/town/town_plate.h"
#include "world/town/town_plate_layer.h"
#include "world/world_units.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The default target differs from both the default map id and the home town, so a portal made
// without `to` is an ordinary one and not an exit.
QJsonObject portal(const QString& id, double x, double y, double radius = 56, const QString& to = "field_b")
{
    return {
        {"id", id}, {"name", "幽竹林"}, {"position", QJsonObject{{"x", x}, {"y", y}}}, {"radius", radius}, {"to", to}};
}

// The default 2000 by 1600 size is part of the expected numbers in the walkable and approach point
// tests, so changing it shifts their edge cases.
QJsonObject field(const QJsonArray& portals = {}, const QJsonArray& obstacles = {}, bool safe = false,
                  const QString& id = "field_a")
{
    return {{"id", id},     {"width", 2000},      {"height", 1600},
            {"safe", safe}, {"portals", portals}, {"obstacles", obstacles}};
}

TownNpc npc_at(QPointF logical, const QString& feature = "shop", const QString& title = "掌柜")
{
    TownNpc npc;
    // The id is derived from the feature, so "shop" gives "npc_shop"; two NPCs with the same
    // feature would share an id.
    npc.record = {
        {"id", "npc_" + feature}, {"name", "王掌柜"}, {"title", title}, {"feature", feature}, {"line", "客官里面请。"}};
    npc.logical = logical;
    npc.foot = world_units::project(logical);
    // The figure is 32 wide and 60 tall and stands on the projected foot: the foot is the middle
    // of its bottom edge.
    npc.bounds = QRectF(npc.foot.x() - 16, npc.foot.y() - 60, 32, 60);
    return npc;
}

QJsonObject rect(double x, double y, double w, double h, const QString& kind = "rock")
{
    return {{"kind", kind}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

// One hotspots object on stepped time, with its walks recorded.
struct Rig {
    SteppedClock time;
    FrameClock clock;
    // Members are initialised in declaration order, so the two clocks must stay above this one,
    // which is built from them, and the spies below it, since they connect to it.
    town_hotspots hotspots{clock, time};
    QList<QPointF> walks;
    QSignalSpy portals{&hotspots, &town_hotspots::portal_requested};
    QSignalSpy talks{&hotspots, &town_hotspots::npc_activated};
    QSignalSpy tips{&hotspots, &town_hotspots::tip_requested};

    Rig()
    {
        // Answers true as if the walk had started, but only notes the target. The lambda holds
        // `this`, so a Rig has to stay where it was built.
        hotspots.mover = [this](QPointF p) {
            walks.append(p);
            return true;
        };
    }
    // Ids of the requested portals in the order they were emitted, taken from the first signal
    // argument.
    QStringList fired() const
    {
        QStringList ids;
        for (const QList<QVariant>& call : portals) {
            ids << call.at(0).toString();
        }
        return ids;
    }
};

}  // namespace

class TownHotspotsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void portals_read_with_defaults_and_exits()
    {
        Rig rig;
        // Three entries, two survivors: the radius of 3 is raised to the minimum of 8, the bare
        // string is dropped, and the object without position and radius falls back to (0, 0) and
        // 56.
        const QJsonArray portals{portal("a", 100, 200, 3, "qingzhou_city"), QJsonValue("not a portal"),
                                 QJsonObject{{"id", "b"}, {"name", "赤岩谷"}}};
        rig.hotspots.setup(field(portals), {});
        QCOMPARE(rig.hotspots.portals().size(), 2);
        const town_hotspots::Portal exit = rig.hotspots.portals().at(0);
        QCOMPARE(exit.radius, 8.0);
        QVERIFY(exit.exit);
        // An exit shows this fixed label in place of the name its record carries.
        QCOMPARE(exit.label, QString("返回青州城"));
        QCOMPARE(exit.color(), town_hotspots::EXIT_COLOR());
        const town_hotspots::Portal plain = rig.hotspots.portals().at(1);
        QCOMPARE(plain.center, QPointF(0, 0));
        QCOMPARE(plain.radius, 56.0);
        QCOMPARE(plain.label, QString("赤岩谷"));
        // Inside the home town a portal to the home town is no exit.
        rig.hotspots.setup(field({portal("a", 100, 200, 56, "qingzhou_city")}, {}, true, "qingzhou_city"), {});
        QVERIFY(!rig.hotspots.portals().at(0).exit);
    }

    void automatic_triggering_data()
    {
        QTest::addColumn<QList<QPointF>>("path");
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<QStringList>("fired");
        // Portal "a" at (500, 500), "b" at (600, 500), both of radius 56.
        QTest::newRow("arriving inside fires nothing")
            << QList<QPointF>{{500, 500}, {510, 500}} << QList<double>{0, 100} << QStringList{};
        // A portal is armed by being seen from outside and fires on the next step in. At (500,
        // 700) the player is 200 away, which arms "a"; (500, 520) is 20 away and fires it; staying
        // inside at 300 adds nothing.
        QTest::newRow("out and back in fires once") << QList<QPointF>{{500, 500}, {500, 700}, {500, 520}, {505, 520}}
                                                    << QList<double>{0, 100, 200, 300} << QStringList{"a"};
        // "a" fires at 100. At 600 the player stands 20 from "b", which is armed but held back,
        // still so at 1099, and fires at 1100: the cooldown is 1000 ms, and its last moment counts
        // as over.
        QTest::newRow("second portal waits out the cooldown")
            << QList<QPointF>{{500, 700}, {520, 500}, {580, 500}, {585, 500}, {590, 500}}
            << QList<double>{0, 100, 600, 1099, 1100} << QStringList{"a", "b"};
        // The player is inside "b" only at 600, during the cooldown, and is 200 away from it when
        // the cooldown has passed. The held back entry is not made up for later.
        QTest::newRow("stepping into the second portal after leaving it early")
            << QList<QPointF>{{500, 700}, {520, 500}, {580, 500}, {800, 500}} << QList<double>{0, 100, 600, 2000}
            << QStringList{"a"};
    }
    void automatic_triggering()
    {
        QFETCH(QList<QPointF>, path);
        QFETCH(QList<double>, times);
        QFETCH(QStringList, fired);
        Rig rig;
        rig.hotspots.setup(field({portal("a", 500, 500), portal("b", 600, 500)}), {});
        // The path sets the loop length and also indexes the times, so each row needs as many
        // times as points.
        for (int i = 0; i < path.size(); ++i) {
            rig.hotspots.track(path.at(i), times.at(i));
        }
        QCOMPARE(rig.fired(), fired);
    }

    void tapped_portal_beyond_reach_walks_and_fires_on_arrival()
    {
        Rig rig;
        rig.hotspots.setup(field({portal("a", 500, 500)}), {});
        // 106 from the centre, so 50 outside the ring, which is too far to use the portal at once.
        // The next test taps from 90 away and needs no walk, so the reach of a tap lies somewhere
        // between the two.
        const QPointF own(500 + 56 + 50, 500);
        QVERIFY(rig.hotspots.handle_click(world_units::project({500, 500}), own, 0));
        QCOMPARE(rig.walks, QList<QPointF>{QPointF(500, 500)});
        QCOMPARE(rig.hotspots.pending_portal(), QString("a"));
        rig.hotspots.track(QPointF(540, 500), 900);  // never seen outside, so never armed
        QCOMPARE(rig.fired(), QStringList{"a"});
        QVERIFY(rig.hotspots.pending_portal().isEmpty());
    }

    void tapped_portal_within_reach_fires_at_once_unless_cooling_down()
    {
        Rig rig;
        rig.hotspots.setup(field({portal("a", 500, 500), portal("b", 800, 500)}), {});
        QVERIFY(rig.hotspots.handle_click(world_units::project({500, 500}), QPointF(590, 500), 0));
        QCOMPARE(rig.fired(), QStringList{"a"});
        // Only 400 ms after "a" fired, so the cooldown also holds for taps. The tap still counts
        // as handled, and no walk is started in its place.
        QVERIFY(rig.hotspots.handle_click(world_units::project({800, 500}), QPointF(800, 590), 400));
        QCOMPARE(rig.fired(), QStringList{"a"});  // used, but held back
        QVERIFY(rig.walks.isEmpty());
    }

    void pending_walk_is_given_up_after_fifteen_seconds()
    {
        Rig rig;
        rig.hotspots.setup(field({portal("a", 500, 500)}), {});
        // Without an own position no distance can be measured, so even this tap leaves the portal
        // pending.
        QVERIFY(rig.hotspots.handle_click(world_units::project({500, 500}), std::nullopt, 0));
        // Exactly 15000 ms after the tap the walk is still pending; one millisecond more drops it.
        rig.hotspots.track(QPointF(800, 800), 15000);
        QCOMPARE(rig.hotspots.pending_portal(), QString("a"));
        rig.hotspots.track(QPointF(800, 800), 15001);
        QVERIFY(rig.hotspots.pending_portal().isEmpty());
    }

    void tapped_far_npc_walks_and_talks_on_arrival()
    {
        Rig rig;
        const TownNpc npc = npc_at({800, 800});
        rig.hotspots.setup(field(), {npc});
        QVERIFY(rig.hotspots.handle_click(npc.foot, QPointF(800, 1000), 0));
        // The walk goes to the approach point 56 below the NPC at (800, 800), not onto the NPC.
        QCOMPARE(rig.walks, QList<QPointF>{QPointF(800, 856)});
        QVERIFY(rig.talks.isEmpty());
        // 161 away is too far to talk and 160 is enough, so the player need not reach the walk
        // target itself.
        rig.hotspots.track(QPointF(800, 961), 100);
        QVERIFY(rig.talks.isEmpty());
        rig.hotspots.track(QPointF(800, 960), 200);
        QCOMPARE(rig.talks.size(), 1);
        QCOMPARE(rig.talks.at(0).at(0).value<TownNpc>().id(), QString("npc_shop"));
        // Talking uses up the pending NPC, so coming closer afterwards does not talk again.
        rig.hotspots.track(QPointF(800, 900), 300);
        QCOMPARE(rig.talks.size(), 1);
    }

    void steering_cancels_the_npc_walk()
    {
        Rig rig;
        const TownNpc npc = npc_at({800, 800});
        rig.hotspots.setup(field(), {npc});
        QVERIFY(rig.hotspots.handle_click(npc.foot, QPointF(800, 1000), 0));
        rig.hotspots.cancel_pending();
        // 100 away is well within the talk distance of 160, so only the cancelled walk keeps this
        // silent.
        rig.hotspots.track(QPointF(800, 900), 100);
        QVERIFY(rig.talks.isEmpty());
    }

    void npc_within_talk_distance_talks_at_once_and_comes_before_a_portal()
    {
        Rig rig;
        const TownNpc npc = npc_at({500, 500});
        rig.hotspots.setup(field({portal("a", 500, 500)}), {npc});
        // Portal and NPC share the tapped point, and the player is 100 away, inside the talk
        // distance. The NPC is tried first and takes the tap, so the portal neither fires nor
        // becomes pending for a walk.
        QVERIFY(rig.hotspots.handle_click(npc.foot, QPointF(500, 600), 0));
        QCOMPARE(rig.talks.size(), 1);
        QVERIFY(rig.fired().isEmpty());
        QVERIFY(rig.walks.isEmpty());
    }

    void tap_on_nothing_forgets_both_pending_targets()
    {
        Rig rig;
        const TownNpc npc = npc_at({800, 800});
        rig.hotspots.setup(field({portal("a", 300, 300)}), {npc});
        QVERIFY(rig.hotspots.handle_click(npc.foot, std::nullopt, 0));
        QVERIFY(rig.hotspots.pending_npc());
        // The false return says that the tap hit neither an NPC nor a portal, yet the pending NPC
        // walk is dropped all the same.
        QVERIFY(!rig.hotspots.handle_click(world_units::project({1500, 1500}), QPointF(1000, 1000), 10));
        QVERIFY(!rig.hotspots.pending_npc());
        QVERIFY(rig.hotspots.pending_portal().isEmpty());
    }

    void picking_prefers_the_nearest_npc_and_the_first_portal()
    {
        Rig rig;
        TownNpc near = npc_at({540, 500}, "shop");
        TownNpc far = npc_at({450, 500}, "warehouse");
        // The farther NPC is listed first, so a result of "shop" comes from distance (40 against
        // 50) and not from list order.
        rig.hotspots.setup(field({portal("a", 1000, 1000, 40), portal("b", 1010, 1000, 40)}), {far, near});
        QCOMPARE(rig.hotspots.pick_npc(world_units::project({500, 500}))->feature(), QString("shop"));
        // 160 from the nearer foot and outside both figures, so nothing is picked.
        QVERIFY(!rig.hotspots.pick_npc(world_units::project({700, 500})));
        // Inside the figure counts although the foot is farther than 60.
        QCOMPARE(rig.hotspots.pick_npc(near.bounds.center() + QPointF(0, -25))->feature(), QString("shop"));
        // The point is about 55.2 from both centres, so the tie goes to the portal listed first.
        // It is also outside both rings of radius 40: a tap may miss the ring by a little, but 61
        // from the centre, as below, is too much.
        QCOMPARE(rig.hotspots.pick_portal(world_units::project({1005, 1055}))->id, QString("a"));
        QVERIFY(!rig.hotspots.pick_portal(world_units::project({1000, 1061})));
    }

    void approach_point_data()
    {
        QTest::addColumn<QJsonArray>("obstacles");
        QTest::addColumn<QPointF>("npc");
        QTest::addColumn<QPointF>("expected");
        // Length of each component of a diagonal unit step, so a diagonal reach of 56 moves about
        // 39.6 on both axes.
        const double d = std::numbers::sqrt2 / 2;
        QTest::newRow("open ground: in front") << QJsonArray{} << QPointF(800, 800) << QPointF(800, 856);
        // Grown by 16 the rock covers x 764 to 836 and y 814 to 886. That blocks (800, 856), while
        // down-left at about (760.4, 839.6) passes just beside it.
        QTest::newRow("rock right below: down-left")
            << QJsonArray{rect(780, 830, 40, 40)} << QPointF(800, 800) << QPointF(800 - 56 * d, 800 + 56 * d);
        // The grown wall covers x 584 to 1016 from y 814 down, so straight down and both lower
        // diagonals are blocked. Left stays at y 800, above it.
        QTest::newRow("wall below: left")
            << QJsonArray{rect(600, 830, 400, 200)} << QPointF(800, 800) << QPointF(744, 800);
        // Together the grown rocks cover x 684 to 916 and y 684 to 936, so no point 56 away is
        // free. At 136 straight down lands on y 936, the border itself, which still blocks, while
        // left reaches x 664 and is clear.
        QTest::newRow("boxed in at the first reach: farther out")
            << QJsonArray{rect(700, 700, 200, 100), rect(700, 820, 200, 100)} << QPointF(800, 800) << QPointF(664, 800);
        // With the whole map covered the search ends without a free point and gives back the NPC's
        // own position, so the result is not guaranteed to be walkable.
        QTest::newRow("nothing free: the point itself")
            << QJsonArray{rect(0, 0, 2000, 1600, "painted")} << QPointF(800, 800) << QPointF(800, 800);
        // Points must stay 16 from the edge, so y may not pass 1584. Straight down gives 1616 and
        // the diagonals about 1599.6, which leaves left as the first that fits.
        QTest::newRow("near the bottom edge") << QJsonArray{} << QPointF(800, 1560) << QPointF(744, 1560);
    }
    void approach_point()
    {
        QFETCH(QJsonArray, obstacles);
        QFETCH(QPointF, npc);
        QFETCH(QPointF, expected);
        Rig rig;
        rig.hotspots.setup(field({}, obstacles), {npc_at(npc)});
        const QPointF point = rig.hotspots.approach_point(npc);
        // Compared by distance with a small tolerance, because the diagonal results are rounded
        // floating point values.
        QVERIFY2(QLineF(point, expected).length() < 1e-6,
                 qPrintable(QString("(%1, %2)").arg(point.x()).arg(point.y())));
    }

    void walkable_keeps_clear_of_edges_and_grown_obstacles()
    {
        Rig rig;
        rig.hotspots.setup(field({}, {rect(100, 100, 50, 50, "painted")}), {npc_at({500, 500})});
        // A margin of 16 applies at the map edge: 15 is too close and 16 is enough. On the right,
        // 1985 leaves only 15 of the 2000.
        QVERIFY(!rig.hotspots.walkable({15, 500}));
        QVERIFY(rig.hotspots.walkable({16, 500}));
        QVERIFY(!rig.hotspots.walkable({1985, 500}));
        QVERIFY(!rig.hotspots.walkable({166, 125}));  // the grown border counts
        QVERIFY(rig.hotspots.walkable({167, 125}));
    }

    void actions_table_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("alchemy") << "alchemy" << QStringList{"炼丹"} << QStringList{"alchemy"};
        QTest::newRow("enhancement") << "enhancement" << QStringList{"强化装备"} << QStringList{"enhancement"};
        QTest::newRow("shop") << "shop" << QStringList{"商店"} << QStringList{"shop"};
        QTest::newRow("warehouse") << "warehouse" << QStringList{"仓库"} << QStringList{"warehouse"};
        QTest::newRow("teleport") << "teleport" << QStringList{"传送"} << QStringList{"teleport"};
        QTest::newRow("realm") << "realm" << QStringList{"境界"} << QStringList{"realm"};
        QTest::newRow("library") << "library" << QStringList{"参悟功法"} << QStringList{"library"};
        // The one entry with an empty action id; its button is also disabled, as the check in
        // actions_table expects.
        QTest::newRow("closed") << "closed" << QStringList{"敬请期待"} << QStringList{""};
        QTest::newRow("sect_hall") << "sect_hall" << QStringList{"宗门事务", "宗门驻地"}
                                   << QStringList{"sect", "sect_base"};
        QTest::newRow("sect_juling") << "sect_juling" << QStringList{"查看聚灵阵"} << QStringList{"sect_base"};
        QTest::newRow("sect_renwu") << "sect_renwu" << QStringList{"宗门委托"} << QStringList{"sect_tasks"};
        QTest::newRow("sect_lingyao") << "sect_lingyao" << QStringList{"采摘灵药", "查看灵药园"}
                                      << QStringList{"sect_garden", "sect_base"};
        QTest::newRow("sect_cangjing") << "sect_cangjing" << QStringList{"宗门商店", "参悟功法"}
                                       << QStringList{"sect_shop", "library"};
        QTest::newRow("guide") << "guide" << QStringList{"好的"} << QStringList{"close"};
        // A feature the table does not know gets the same single closing button as "guide", so an
        // NPC with a new feature still has a dialog that can be dismissed.
        QTest::newRow("unknown") << "dance" << QStringList{"好的"} << QStringList{"close"};
    }
    void actions_table()
    {
        QFETCH(QString, feature);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, ids);
        QStringList got_captions;
        QStringList got_ids;
        for (const town_hotspots::Action& action : town_hotspots::actions_for(feature)) {
            got_captions << action.caption;
            got_ids << action.action_id;
            QCOMPARE(action.enabled, feature != "closed");
        }
        QCOMPARE(got_captions, captions);
        QCOMPARE(got_ids, ids);
    }

    void dialog_buttons_call_back_with_their_action()
    {
        QStringList chosen;
        // An empty title and a missing line exercise both fallbacks: the title label is hidden and
        // the description shows a quoted ellipsis.
        TownNpc npc = npc_at({500, 500}, "sect_cangjing", "");
        npc.record.remove("line");
        std::unique_ptr<QWidget> body(town_hotspots::build_dialog(npc, [&](const QString& id) { chosen << id; }));
        QCOMPARE(body->objectName(), QString("NpcDialog"));
        QCOMPARE(body->property("npc_id").toString(), QString("npc_sect_cangjing"));
        // The body is never shown, so none of its children would count as visible; isHidden tells
        // whether this label itself was hidden.
        QVERIFY(body->findChild<QLabel*>("Title")->isHidden());
        QCOMPARE(body->findChild<QLabel*>("DialogDescription")->text(), QString("“……”"));
        const QList<QPushButton*> buttons = body->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        // Clicked in reverse order, so the recorded ids show that each button carries its own
        // action.
        buttons.at(1)->click();
        buttons.at(0)->click();
        QCOMPARE(chosen, (QStringList{"library", "sect_shop"}));

        std::unique_ptr<QWidget> closed(
            town_hotspots::build_dialog(npc_at({0, 0}, "closed"), [&](const QString& id) { chosen << id; }));
        auto* button = closed->findChild<QPushButton*>();
        QVERIFY(!button->isEnabled());
        // Qt ignores click() on a disabled button, so the callback does not run and the count
        // stays at two.
        button->click();
        QCOMPARE(chosen.size(), 2);
    }

    void npc_text_from_the_server_stays_plain()
    {
        TownNpc npc = npc_at({0, 0});
        npc.record["title"] = "<b>掌柜</b>";
        npc.record["line"] = "<img src=x>";
        std::unique_ptr<QWidget> body(town_hotspots::build_dialog(npc, {}));
        for (QLabel* label : body->findChildren<QLabel*>()) {
            // A QLabel starts with Qt::AutoText, which would render these tags as markup; each
            // label has to be set to plain text explicitly.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }

    void safe_zone_tip_only_on_entering_from_an_unsafe_map()
    {
        Rig rig;
        rig.hotspots.setup(field(), {});
        // Unsafe to safe gives the tip; the next setup goes from safe to safe under another id and
        // gives none, so the change of safety counts and not the change of map.
        rig.hotspots.setup(field({}, {}, true), {});
        rig.hotspots.setup(field({}, {}, true, "other_town"), {});
        QCOMPARE(rig.tips.size(), 1);
        QCOMPARE(rig.tips.at(0).at(0).toString(), QString("已进入安全区，此地禁止私斗"));
        rig.hotspots.clear();  // the flag outlives a cleared map
        rig.hotspots.setup(field({}, {}, true), {});
        QCOMPARE(rig.tips.size(), 1);
        // An unsafe map in between resets the flag, so the safe map after it counts as entered
        // again.
        rig.hotspots.setup(field(), {});
        rig.hotspots.setup(field({}, {}, true), {});
        QCOMPARE(rig.tips.size(), 2);
    }

    void plates_stand_over_rings_and_figures()
    {
        Rig rig;
        const TownNpc shop = npc_at({800, 800});
        const TownNpc untitled = npc_at({1200, 800}, "guide", "");
        rig.hotspots.setup(field({portal("a", 500, 500, 40, "qingzhou_city")}), {shop, untitled});
        QCOMPARE(rig.hotspots.plate_layer()->objectName(), QString("TownLabels"));
        QCOMPARE(rig.hotspots.plate_layer()->zValue(), 3.0);
        QList<town_plate*> plates;
        for (QGraphicsItem* item : rig.hotspots.plate_layer()->childItems()) {
            // The unchecked cast relies on every child of the layer being a town_plate.
            plates << static_cast<town_plate*>(item);
        }
        // One plate for the portal, then a title and a name for each of the two NPCs, in that
        // order. The indexes below depend on it.
        QCOMPARE(plates.size(), 5);
        QCOMPARE(plates.at(0)->text(), QString("返回青州城"));
        // The vertical axis is scaled by 0.65, so the ring's centre is at 325 and its top 26
        // higher; the plate sits another 6 above that, at 293.
        QCOMPARE(plates.at(0)->pos(), QPointF(500, 500 * 0.65 - 40 * 0.65 - 6));
        QCOMPARE(plates.at(0)->color().name(),
                 QColor::fromRgbF(0.7075f, 0.935f, 0.9675f).name());  // the exit's cyan, lightened
        QCOMPARE(plates.at(0)->pixel_size(), 18);
        QCOMPARE(plates.at(1)->pos(), QPointF(shop.bounds.center().x(), shop.bounds.top() - 2));
        QCOMPARE(plates.at(1)->color(), QColor("#e6cf98"));
        QCOMPARE(plates.at(2)->color(), QColor("#fff6dc"));
        QCOMPARE(plates.at(2)->pixel_size(), 17);
        const double title_height = town_plate::height_of(13);
        QCOMPARE(plates.at(2)->pos(), QPointF(shop.bounds.center().x(), shop.bounds.top() - title_height));
        // An empty title keeps its plate, only invisible, so the name after it is still at index 4
        // and stands as high as a name above a title.
        QVERIFY(!plates.at(3)->isVisible());
        QCOMPARE(plates.at(4)->pos().y(), plates.at(2)->pos().y());
        // The name may overlap the title below it by 2; the extra 0.001 absorbs rounding.
        QVERIFY(plates.at(2)->plate_rect().bottom() <= plates.at(1)->plate_rect().top() + 2.001);
        rig.hotspots.clear();
        QVERIFY(rig.hotspots.plate_layer()->childItems().isEmpty());
        QVERIFY(!rig.hotspots.running());
    }

    // A title sent as an id plates nothing; the name still stands where it would.
    void an_id_for_a_title_shows_no_plate()
    {
        Rig rig;
        rig.hotspots.setup(field(), {npc_at({800, 800}, "shop", "shop")});
        QStringList shown;
        for (QGraphicsItem* item : rig.hotspots.plate_layer()->childItems()) {
            // The rejected title may still have an item in the layer, so only visible plates are
            // collected.
            if (item->isVisible()) shown << static_cast<town_plate*>(item)->text();
        }
        QCOMPARE(shown, QStringList{"王掌柜"});
    }

    void frames_breathe_and_track_only_while_active()
    {
        Rig rig;
        int asked = 0;
        rig.hotspots.own_position = [&]() -> std::optional<QPointF> {
            ++asked;
            return QPointF(1000, 1000);
        };
        rig.hotspots.setup(field(), {});
        // A map without portals and NPCs does not run on frames: the own position is not even
        // asked for.
        rig.clock.step(0.1);
        QCOMPARE(asked, 0);
        rig.hotspots.setup(field({portal("a", 500, 500)}), {});
        rig.clock.step(0.25);
        QCOMPARE(asked, 1);
        // The phase advances by the frame's seconds and holds only this step; the earlier 0.1 on
        // the empty map did not count.
        QCOMPARE(rig.hotspots.phase(), 0.25);
        // The supplied position is far outside the ring, so this one frame is enough to arm the
        // portal.
        QVERIFY(rig.hotspots.armed("a"));
        QVERIFY(!rig.hotspots.boundingRect().isEmpty());
    }
};

// The dialog tests create widgets, which need the application object this macro sets up. The moc
// include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TownHotspotsTest)
#include "town_hotspots_test.moc"
