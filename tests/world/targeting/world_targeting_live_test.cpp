/*
 * Runs the real view against a fixture server and records the target and attack commands that
 * arrive there. The world is entered first, then a tap, a target switch and two presses of attack
 * follow, and the recorded list has to match in content and order. Frames are stepped by hand, so
 * waiting means stepping until a condition holds.
 */
#include "core/frame_clock.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/fixture_world_session.h"
#include "support/frame_stepping.h"
#include "support/stepped_clock.h"
#include "world/actors/game_world_actor.h"
#include "world/game_world_presenter.h"
#include "world/targeting/world_targeting.h"

#include <QtTest>

// Against the fixture world: what taps, the switch and the attack button send.
class WorldTargetingLiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void taps_switches_and_attacks_reach_the_server()
    {
        SteppedClock time;
        FrameClock frames;
        FixtureServer server;
        QVERIFY(server.start());
        auto* world = new FixtureWorld(server, &frames);
        QList<QJsonObject> commands;
        // Connected before the view starts, so no early command is missed. Other command types are
        // dropped and the kept ones cut down to two fields, which leaves nothing else to upset the
        // comparison.
        connect(world, &FixtureWorld::command_received, this, [&](const QJsonObject& c) {
            if (c.value("type") == "attack" || c.value("type") == "target") {
                commands << QJsonObject{{"type", c.value("type")}, {"target_id", c.value("target_id")}};
            }
        });
        FixtureWorldSession session;
        session.base = server.base_url();
        GameWorldPresenter view(nullptr, &frames, &time);
        view.resize(720, 1280);
        view.start(&session);
        QVERIFY(step_frames_until(
            frames, [&] { return view.entry_ready(); }, 20000));
        GameWorldActor* wolf = view.actors().value("monster:1");
        QVERIFY(wolf);

        // An actor's position is at its feet; the tap goes to the body above them. move_player_to
        // takes shares of the view's size, hence the division of the mapped pixels.
        const QPointF body = view.viewportTransform().map(wolf->pos() - QPointF(0, WorldTargeting::BODY_HEIGHT));
        view.move_player_to({body.x() / view.contentsRect().width(), body.y() / view.contentsRect().height()});
        QCOMPARE(view.selected(), QString("monster:1"));
        QCOMPARE(view.switch_target(), QString("monster:1"));
        view.attack_selected();
        // No figure has this id, so the attack that follows goes out with an empty target_id.
        view._select_entity("monster:gone");
        view.attack_selected();
        // In order: the tap, the switch, the attack on the wolf and the attack without a figure.
        // The direct _select_entity call adds no entry of its own.
        const QList<QJsonObject> expected{{{"type", "attack"}, {"target_id", "monster:1"}},
                                          {{"type", "target"}, {"target_id", "monster:1"}},
                                          {{"type", "attack"}, {"target_id", "monster:1"}},
                                          {{"type", "attack"}, {"target_id", ""}}};
        QVERIFY(step_frames_until(
            frames, [&] { return commands.size() >= expected.size(); }, 20000));
        QCOMPARE(commands, expected);
    }
};

QTEST_MAIN(WorldTargetingLiveTest)
#include "world_targeting_live_test.moc"
